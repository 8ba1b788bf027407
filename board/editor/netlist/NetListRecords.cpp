#include "board/editor/netlist/NetListRecords.h"

#include "platform/RecordReader.h"
#include "platform/Texts.h"

namespace board {

TNetListPin SplitPinText(std::string_view text, char separator) {
  const std::size_t at = text.rfind(separator);
  if (at == std::string_view::npos) return {std::string(), std::string(text)};
  return {std::string(text.substr(0, at)), std::string(text.substr(at + 1))};
}

bool ReadNetListFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* detail) {
  std::string reason;
  if (platform::ReadFileBytes(path, bytes, &reason)) return true;
  if (detail) *detail = path + ": " + reason;
  return false;
}

std::string NetListShortText(std::string_view text) { return platform::CutShortText(text, kNetListShortText); }

}  // namespace board
