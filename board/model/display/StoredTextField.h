#pragma once
// The text fields of the pad, pad-stack, text and footprint records: a short text
// (a length byte and that many code page 936 bytes, at most kShortFieldSize), and,
// at the end of the record, an optional extension (a 4-byte length and the bytes up
// to the first zero byte) that holds the whole text when the short field had to cut
// it. Readers decipher the stored bytes when the record's flag says so.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

// Bytes a writer puts in the short field; a longer text also gets its extension.
constexpr std::size_t kShortFieldSize = 126;

// Reads a short field. Returns true and sets `text` only when its length is not 0
// (a record leaves a field that it stores empty at the value it had).
bool ReadShortField(platform::RecordReader& reader, std::uint8_t enciphered, std::string& text);
// Reads an extension while the record body has bytes left; a length above 0
// replaces `text`.
void ReadOptionalExtension(platform::RecordReader& reader, std::uint8_t enciphered, std::string& text);

// A text as the writers store it: its code page 936 bytes and how many of them the
// short field takes (whole characters only).
struct TStoredText {
  std::string Bytes;
  std::size_t ShortLength = 0;

  explicit TStoredText(std::string_view utf8);
  bool NeedsExtension() const { return ShortLength < Bytes.size(); }
};

// The short field: the length byte and the first ShortLength bytes.
void WriteShortField(platform::RecordWriter& writer, const TStoredText& text);
// The extension: length 0 when the short field holds the whole text, else the
// length of the text plus one, the whole text and a zero byte.
void WriteExtension(platform::RecordWriter& writer, const TStoredText& text);

}  // namespace board
