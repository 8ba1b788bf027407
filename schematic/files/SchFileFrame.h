#pragma once
// The frame that every schematic sheet, symbol library and template file shares: the
// 68-byte header, the record envelope (open tag, 2-byte body length, body, children,
// close tag) and the value encodings that every record uses (short texts, orientation
// codes, embedded texts).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "geometry/GeoTypes.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace schematic {
class TBaseText;
}

namespace schematic::files {

constexpr std::size_t kHeaderSize = 68;
constexpr std::size_t kMagicFieldSize = 21;
constexpr std::string_view kMagic = "TLD.";
constexpr std::string_view kBanner = "No--1.0.0 File Structure Is Designed By Kelmir";

// A record's length and body are assembled in a buffer of 10241 bytes: a body holds at
// most 10239. A component's body is bounded by its 16-bit length field alone.
constexpr std::size_t kMaxBody = 10239;
constexpr std::size_t kMaxComponentBody = 65535;
// The buffer a component body is read into; reads past a short body give zeros there.
constexpr std::size_t kComponentBodyBuffer = 102401;
// A short text holds at most 254 bytes, so that its count byte (n + 1) fits.
constexpr std::size_t kMaxShortText = 254;

// What the loader refuses a damaged file with: the read error of the stream.
constexpr const char* kFormatError = "Stream read error";
// The message of a file refused as damaged: the read error and the file it was met in.
inline std::string FormatErrorOf(std::string_view path) { return std::string(kFormatError) + ": " + std::string(path); }

// The saver's stream: the record writer and the first reason a save cannot go on
// (a record that the format cannot hold). A failed stream is never saved.
class TSchFileWriter {
 public:
  platform::RecordWriter Out;

  void Fail(std::string reason);
  bool Failed() const { return !reason_.empty() || Out.Failed(); }
  std::string Reason() const { return reason_.empty() ? Out.ErrorDetail() : reason_; }

  // Open tag and the reserved length; returns where the body starts.
  std::size_t BeginRecord(std::uint8_t openTag);
  // Fills in the length; a body over kMaxBody fails the save, naming the record kind.
  void EndBody(std::size_t bodyStart, std::string_view kind);
  void EndRecord(std::size_t bodyStart, std::string_view kind, std::uint8_t closeTag) {
    EndBody(bodyStart, kind);
    Out.U8(closeTag);
  }

 private:
  std::string reason_;
};

void WriteHeader(platform::RecordWriter& out);
// The magic field up to its first zero byte is "TLD." and byte 67 is a line feed.
// Reads the header when it holds; leaves the reader where it was when not.
bool ReadHeader(platform::RecordReader& in);

// Short text: a count byte m = n + 1 (the string library's count), then the length
// byte n and n bytes of code page 936. Texts are cut to 254 bytes, never inside a
// character.
void WriteShortText(platform::RecordWriter& out, std::string_view text);
// False, with `text` untouched, for a count byte of 0 (no text stored). A length byte
// that claims more than its count holds fails the reader. Bytes that are no code page
// 936 character read as '?', as a save writes them.
bool ReadShortText(platform::RecordReader& in, std::string& text);

// A point: x then y, 4 bytes each.
void WritePoint(platform::RecordWriter& out, const TPoint& point);
TPoint ReadPoint(platform::RecordReader& in);

// 0, 1, 2, 3 for 0, 90, 180, 270 degrees; any other angle 0.
std::uint8_t OrientationCode(std::int32_t degrees);
// The angle of a stored code; codes above 3 read as 0.
std::int32_t CodeOrientation(std::uint8_t code);

// A text stored without tags or length inside another record's body: font id,
// anchor, mirror, visible, orientation code, colour, the string (19 + n bytes).
void WriteEmbeddedText(platform::RecordWriter& out, const TBaseText& text);
// Applies the fields to `text`; a string with count byte 0 keeps the text's own.
void ReadEmbeddedText(platform::RecordReader& in, TBaseText& text);

// Reads bytes up to a close tag: each byte that is one of the child open tags calls
// child(tag), which reads that record; every other byte is skipped. Stops at the first
// fault, and at data that ends before the close tag.
template <class Child>
void ReadChildRecords(platform::RecordReader& in, std::uint8_t closeTag, std::span<const std::uint8_t> childTags,
                      Child child) {
  std::uint8_t wanted[16] = {closeTag};
  std::size_t count = 1;
  for (std::uint8_t tag : childTags)
    if (count < std::size(wanted)) wanted[count++] = tag;
  for (;;) {
    const std::uint8_t tag = in.SkipToTag(std::span<const std::uint8_t>(wanted, count));
    if (in.Failed() || tag == closeTag) return;
    child(tag);
  }
}

// After a container record's body: its children up to its close tag, then the record
// is closed.
template <class Child>
void ReadChildren(platform::RecordReader& in, std::uint8_t closeTag, std::span<const std::uint8_t> childTags,
                  Child child) {
  in.EndBody();
  ReadChildRecords(in, closeTag, childTags, child);
  if (!in.Failed()) in.CloseRecord();
}

}  // namespace schematic::files
