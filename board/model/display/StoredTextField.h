#pragma once
// The short text field and the text extension of every binary record that holds a
// text (footprints, pad stacks, pads, texts, fonts, layer names and net names, and the
// board file's records after them); every such record reads and writes its texts here.
//
// Short text field: a byte count c, then c bytes that are a counted string: a length
// byte n = c - 1 and the n bytes of the text (code page 936), the text cut to its first
// kShortFieldSize bytes, so c <= 127. A reader that sees a length byte of L and L bytes
// sees this field: the L bytes are the counted string. An empty text is written as
// c = 1 and n = 0; c = 0 with nothing after it reads as an empty text too.
//
// Text extension, at the end of the record: a 4-byte length e and e bytes. e = 0 when
// the short field holds the whole text; otherwise e = L + 1 for a text of L bytes, and
// the e bytes are the whole text and a zero byte. A reader takes the bytes up to the
// first zero byte. Readers decipher the stored bytes when the record's flag says so.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

namespace platform {
class RecordReader;
class RecordWriter;
}  // namespace platform

namespace board {

// Bytes of the text that the short field holds; a longer text also gets its extension.
constexpr std::size_t kShortFieldSize = 126;

// Reads a short field and gives the stored bytes of its text: the counted string's n
// bytes, at most c - 1 of them (a length byte that claims more is cut to what the field
// holds). nullopt when the count c is 0 (the field stores nothing); c = 1 gives an
// empty text.
// What a reader does with a length byte that claims more than its field holds: cut
// it to the field (the object records), or refuse the record (the rule records).
enum class TOverlongLength { Cut, Refuse };

std::optional<std::string> ReadShortFieldBytes(platform::RecordReader& reader,
                                               TOverlongLength overlong = TOverlongLength::Cut);
// Reads a short field. Returns true and sets `text` (decoded, deciphered when
// `enciphered` is 1) when its count is not 0; a record leaves a field whose count is 0
// at the value it had.
bool ReadShortField(platform::RecordReader& reader, std::uint8_t enciphered, std::string& text,
                    TOverlongLength overlong = TOverlongLength::Cut);
// Reads an extension while the record body has bytes left; a length above 0
// replaces `text`.
void ReadOptionalExtension(platform::RecordReader& reader, std::uint8_t enciphered, std::string& text);

// A text as the writers store it: its code page 936 bytes and how many of them the
// short field takes (the first `shortLimit` bytes).
struct TStoredText {
  std::string Bytes;
  std::size_t ShortLength = 0;

  explicit TStoredText(std::string_view utf8, std::size_t shortLimit = kShortFieldSize);
  bool NeedsExtension() const { return ShortLength < Bytes.size(); }
  std::string_view ShortBytes() const { return std::string_view(Bytes).substr(0, ShortLength); }
};

// The short field of stored bytes (at most 254): the count n + 1, the length n and the
// bytes.
void WriteShortFieldBytes(platform::RecordWriter& writer, std::string_view bytes);
// The short field of a text: its first ShortLength bytes.
void WriteShortField(platform::RecordWriter& writer, const TStoredText& text);
// The extension: length 0 when the short field holds the whole text, else the
// length of the text plus one, the whole text and a zero byte.
void WriteExtension(platform::RecordWriter& writer, const TStoredText& text);

}  // namespace board
