#include "schematic/editor/shell/ToldanCon.h"

#include <algorithm>

#include "platform/CodePage936.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"
#include "schematic/model/LogicalSCHDataBase.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// The body of an entry in the project file: the name field (a length byte and 64
// bytes), the folder field (a length byte and 255 bytes), the window index.
constexpr std::size_t kNameField = 0;
constexpr std::size_t kFolderField = kNameField + 1 + TBaseToldanCon::kNameLimit;
constexpr std::size_t kWindowField = kFolderField + 1 + TBaseToldanCon::kFolderLimit;
static_assert(kWindowField + 4 == TToldanCon::kBodyLength);

// A length byte and the text's code page 936 bytes, zero padded to the field's size.
void WriteField(platform::RecordWriter& writer, const std::string& text, std::size_t limit) {
  const std::string bytes = platform::Utf8ToCp936(platform::CutShortText(text, limit));
  writer.ShortText(bytes, platform::TextCoding::Raw);
  writer.Zeros(limit - bytes.size());
}

// The text of a field; a length byte above the field's size reads no further than it.
std::string ReadField(std::span<const std::uint8_t> body, std::size_t offset, std::size_t limit) {
  const std::size_t length = std::min<std::size_t>(body[offset], limit);
  return platform::Cp936ToUtf8(
      std::string_view(reinterpret_cast<const char*>(body.data() + offset + 1), length));
}

}  // namespace

void TBaseToldanCon::SetName(std::string_view name) {
  std::string cut = platform::CutShortText(name, kNameLimit);
  if (!platform::SameText(cut, Name)) Name = std::move(cut);
}

void TBaseToldanCon::SetFolder(std::string_view folder) {
  std::string cut = platform::CutShortText(folder, kFolderLimit);
  if (!platform::SameText(cut, Folder)) Folder = std::move(cut);
}

TToldanCon::TToldanCon() : Sheet(std::make_unique<TToldanDataBase>()) {}

TToldanCon::~TToldanCon() = default;

void TToldanCon::PostProcess() {
  TLogicalSCHDataBase pass(Sheet.get());
  pass.Run(0, 1);
}

void TToldanCon::WriteBody(platform::RecordWriter& writer) const {
  WriteField(writer, GetName(), kNameLimit);
  WriteField(writer, GetFolder(), kFolderLimit);
  const auto index = static_cast<std::uint32_t>(GetWindowIndex());
  for (int shift = 0; shift < 24; shift += 8) writer.U8(static_cast<std::uint8_t>(index >> shift));
}

void TToldanCon::ReadBody(std::span<const std::uint8_t> body) {
  if (body.size() < kBodyLength) return;
  SetName(ReadField(body, kNameField, kNameLimit));
  SetFolder(ReadField(body, kFolderField, kFolderLimit));
  std::uint32_t index = 0;
  for (int i = 3; i >= 0; --i) index = index << 8 | body[kWindowField + static_cast<std::size_t>(i)];
  SetWindowIndex(static_cast<std::int32_t>(index));
}

}  // namespace schematic
