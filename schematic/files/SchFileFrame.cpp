/*
 * Writes and reads the pieces that the schematic file formats have in common: the header, the
 * record envelope, and the encodings of texts, points and orientations. Each write function has a
 * read function that takes the same bytes in the same order, so the two must change together. The
 * writer class keeps the first reason for a failure, while read faults are held by the reader,
 * which callers test after their reads.
 */
#include "schematic/files/SchFileFrame.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "geometry/GeoBasic.h"
#include "outside/Wordane/Wordane.h"
#include "platform/CodePage936.h"
#include "platform/Texts.h"
#include "schematic/model/Text.h"

namespace schematic::files {

namespace {

// U+FFFD in UTF-8: what the code page conversion gives for bytes it cannot read.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsAscii(std::string_view text) {
  // The cast matters where char is signed: a byte such as 0xE4 would be negative and pass as below
  // 0x80.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The stored bytes of a text, cut to whole characters within the limit. Most texts
// are ASCII, whose bytes are the same in both code pages.
std::string StoredBytes(std::string_view text) {
  if (IsAscii(text)) return std::string(text.substr(0, kMaxShortText));
  return platform::Utf8ToCp936(platform::CutShortText(text, kMaxShortText));
}

}  // namespace

void TSchFileWriter::Fail(std::string reason) {
  // Later reasons are dropped, so the message names the first cause. The reason must not be empty,
  // since an empty reason_ counts as no failure.
  if (reason_.empty()) reason_ = std::move(reason);
}

std::size_t TSchFileWriter::BeginRecord(std::uint8_t openTag) {
  Out.U8(openTag);
  Out.BeginRecord();
  // Taken after the length is reserved, so the difference in EndBody counts body bytes alone.
  return Out.Size();
}

void TSchFileWriter::EndBody(std::size_t bodyStart, std::string_view kind) {
  const std::size_t length = Out.Size() - bodyStart;
  // A body of 10239 bytes passes and one of 10240 fails the save. The record is still closed
  // below, and writing can go on until the caller tests Failed.
  if (length > kMaxBody)
    Fail("the " + std::string(kind) + " record needs " + std::to_string(length) + " bytes, more than " +
         std::to_string(kMaxBody));
  Out.EndBody();
}

void WriteHeader(platform::RecordWriter& out) {
  std::array<std::uint8_t, kMagicFieldSize> magic{};
  std::copy(kMagic.begin(), kMagic.end(), magic.begin());
  out.Bytes(magic);
  // The banner is 46 bytes and gets no padding, so 21 + 46 puts the line feed at byte 67. A banner
  // of another length would move it.
  out.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(kBanner.data()), kBanner.size()));
  out.U8(0x0A);
}

bool ReadHeader(platform::RecordReader& in) {
  if (in.BytesLeft() < kHeaderSize) return false;
  const std::size_t start = in.Position();
  std::array<std::uint8_t, kHeaderSize> header{};
  in.Bytes(header);
  // The zero after the magic is required, so a longer word that starts with "TLD." is refused. The
  // banner is not compared.
  const bool magic = std::equal(kMagic.begin(), kMagic.end(), header.begin()) && header[kMagic.size()] == 0;
  if (magic && header[kHeaderSize - 1] == 0x0A) return true;
  in.Seek(start);
  return false;
}

void WriteShortText(platform::RecordWriter& out, std::string_view text) {
  const std::string bytes = StoredBytes(text);
  std::array<std::uint8_t, kWordaneCountedTextSize> counted{};
  // "AB" is stored as 3, 2, 'A', 'B', and an empty text as 1, 0. The limit in StoredBytes keeps
  // the length within this one byte.
  counted[0] = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(counted.data() + 1, bytes.data(), bytes.size());
  const std::uint8_t count = GetStrLen(counted.data());
  out.U8(count);
  out.Bytes(std::span<const std::uint8_t>(counted.data(), count));
}

bool ReadShortText(platform::RecordReader& in, std::string& text) {
  const std::string image = in.ShortText(platform::TextCoding::Raw);
  if (image.empty()) return false;
  const auto length = static_cast<std::uint8_t>(image[0]);
  // With a count of 3 the image holds the length byte and two more, so a length of 2 passes and 3
  // fails. A smaller length is accepted and the rest ignored.
  if (length > image.size() - 1) {
    in.Fail("a short text longer than its count");
    return false;
  }
  const std::string_view bytes = std::string_view(image).substr(1, length);
  if (IsAscii(bytes)) {
    text = std::string(bytes);
    return true;
  }
  // A damaged character (U+FFFD) is held as the '?' that a save writes for it, so that
  // a document compares and sorts alike before and after it is saved.
  text = platform::Cp936ToUtf8(bytes);
  for (std::size_t at = text.find(kReplacement); at != std::string::npos; at = text.find(kReplacement, at + 1))
    text.replace(at, kReplacement.size(), "?");
  return true;
}

void WritePoint(platform::RecordWriter& out, const TPoint& point) {
  out.I32(point.X);
  out.I32(point.Y);
}

TPoint ReadPoint(platform::RecordReader& in) {
  const std::int32_t x = in.I32();
  return TPoint{x, in.I32()};
}

std::uint8_t OrientationCode(std::int32_t degrees) { return SetOrientationToSpecialByte(degrees); }

std::int32_t CodeOrientation(std::uint8_t code) { return code <= 3 ? SetSpecialByteToOrientation(code) : 0; }

void WriteEmbeddedText(platform::RecordWriter& out, const TBaseText& text) {
  out.I16(text.GetFontId());
  WritePoint(out, text.GetLocation());
  out.U8(text.GetMirror());
  out.U8(text.GetVisible());
  out.U8(OrientationCode(text.GetOrientation()));
  out.U32(text.GetColor());
  WriteShortText(out, text.GetText());
}

void ReadEmbeddedText(platform::RecordReader& in, TBaseText& text) {
  // Fields are set as they are read, with no test for a fault here, so the caller must test the
  // reader before it uses the text.
  text.SetFontId(in.I16());
  text.SetLocation(ReadPoint(in));
  text.SetMirror(in.U8());
  text.SetVisible(in.U8());
  text.SetOrientation(CodeOrientation(in.U8()));
  text.SetColor(in.U32());
  std::string string;
  if (ReadShortText(in, string)) text.SetText(string);
}

}  // namespace schematic::files
