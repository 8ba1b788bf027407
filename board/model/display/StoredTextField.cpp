/*
 * Moves texts between UTF-8 strings and their stored bytes in two places of a record: a counted
 * short field and a zero-ended extension. A reader takes the short field first and the extension
 * at the record's end, whose longer text then replaces the short one. For writing, TStoredText
 * converts the text once and both writers take their bytes from it, so they agree on whether the
 * short field was enough.
 */
#include "board/model/display/StoredTextField.h"

#include <algorithm>
#include <span>

#include "board/model/display/StoredName.h"
#include "platform/CodePage936.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// The longest text a counted field can hold: its count n + 1 is one byte.
constexpr std::size_t kMaxCountedText = 254;

}  // namespace

std::optional<std::string> ReadShortFieldBytes(platform::RecordReader& reader, TOverlongLength overlong) {
  const std::uint8_t count = reader.U8();
  if (reader.Failed() || count == 0) return std::nullopt;
  const std::vector<std::uint8_t> field = reader.Bytes(count);
  if (reader.Failed()) return std::nullopt;
  // With a count of 5 and a length byte of 9 the field holds 4 text bytes: Cut returns those 4,
  // Refuse fails the reader.
  if (overlong == TOverlongLength::Refuse && field[0] > field.size() - 1) {
    reader.Fail("short text longer than its count");
    return std::nullopt;
  }
  const std::size_t length = std::min<std::size_t>(field[0], field.size() - 1);
  return std::string(reinterpret_cast<const char*>(field.data()) + 1, length);
}

bool ReadShortField(platform::RecordReader& reader, std::uint8_t enciphered, std::string& text,
                    TOverlongLength overlong) {
  const std::optional<std::string> stored = ReadShortFieldBytes(reader, overlong);
  if (!stored) return false;
  text = DecodeShortName(*stored, enciphered);
  return true;
}

void ReadOptionalExtension(platform::RecordReader& reader, std::uint8_t enciphered, std::string& text) {
  if (reader.BytesLeft() == 0) return;
  std::int32_t length = 0;
  const std::string stored = reader.LongText(platform::TextCoding::Raw, &length);
  // Length 0 means the short field held the whole text, so text keeps what that read gave it.
  if (length > 0) text = DecodeLongName(stored, enciphered);
}

TStoredText::TStoredText(std::string_view utf8, std::size_t shortLimit)
    : Bytes(platform::Utf8ToCp936(utf8)),
      ShortLength(std::min({Bytes.size(), shortLimit, kMaxCountedText})) {}

void WriteShortFieldBytes(platform::RecordWriter& writer, std::string_view bytes) {
  const std::string_view text = bytes.substr(0, kMaxCountedText);
  writer.U8(static_cast<std::uint8_t>(text.size() + 1));
  writer.U8(static_cast<std::uint8_t>(text.size()));
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void WriteShortField(platform::RecordWriter& writer, const TStoredText& text) {
  WriteShortFieldBytes(writer, text.ShortBytes());
}

void WriteExtension(platform::RecordWriter& writer, const TStoredText& text) {
  if (!text.NeedsExtension()) {
    writer.U32(0);
    return;
  }
  // The length counts the closing zero byte too: 200 bytes of text are announced as 201.
  writer.U32(static_cast<std::uint32_t>(text.Bytes.size() + 1));
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.Bytes.data()), text.Bytes.size()));
  writer.U8(0);
}

}  // namespace board
