#include "board/model/display/StoredTextField.h"

#include <span>

#include "board/model/display/StoredName.h"
#include "platform/CodePage936.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

bool ReadShortField(platform::RecordReader& reader, std::uint8_t enciphered, std::string& text) {
  const std::string stored = reader.ShortText(platform::TextCoding::Raw);
  if (stored.empty()) return false;
  text = DecodeShortName(stored, enciphered);
  return true;
}

void ReadOptionalExtension(platform::RecordReader& reader, std::uint8_t enciphered, std::string& text) {
  if (reader.BytesLeft() == 0) return;
  std::int32_t length = 0;
  const std::string stored = reader.LongText(platform::TextCoding::Raw, &length);
  if (length > 0) text = DecodeLongName(stored, enciphered);
}

TStoredText::TStoredText(std::string_view utf8) : Bytes(platform::Utf8ToCp936(utf8)) {
  if (Bytes.size() <= kShortFieldSize) {
    ShortLength = Bytes.size();
    return;
  }
  // A lead byte 0x81..0xFE starts a two-byte character, which is never split.
  std::size_t at = 0;
  while (at < Bytes.size()) {
    const auto lead = static_cast<unsigned char>(Bytes[at]);
    const std::size_t width = lead >= 0x81 && lead <= 0xFE && at + 1 < Bytes.size() ? 2 : 1;
    if (at + width > kShortFieldSize) break;
    at += width;
  }
  ShortLength = at;
}

void WriteShortField(platform::RecordWriter& writer, const TStoredText& text) {
  writer.ShortText(std::string_view(text.Bytes).substr(0, text.ShortLength), platform::TextCoding::Raw);
}

void WriteExtension(platform::RecordWriter& writer, const TStoredText& text) {
  if (!text.NeedsExtension()) {
    writer.U32(0);
    return;
  }
  writer.U32(static_cast<std::uint32_t>(text.Bytes.size() + 1));
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.Bytes.data()), text.Bytes.size()));
  writer.U8(0);
}

}  // namespace board
