/*
 * Checks the binary record of a TDFont, byte for byte and field for field, and then how fonts are
 * compared, filled from a text font and kept in a list. Sample() and kSampleRecord describe the
 * same font, one as an object and one as bytes, so a change to either needs the same change in the
 * other. kSampleHead is cut out of kSampleRecord and has to stay defined after it. The tests build
 * records from these pieces or with a RecordWriter, feed them to a RecordReader and compare the
 * loaded font with the expected one.
 */
#include "board/model/shapes/DFont.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::RecordReader;
using platform::RecordWriter;

// Each reader here is given this text, and a failed read must return it unchanged from Error(),
// trailing space included.
const std::string kMessage = "The File Format Is Error ";

TDFont Sample() {
  TDFont f;
  f.SetDFontID(7);
  f.SetDFontSize(123456);
  f.Charset = 134;
  f.Color = 0x00112233;
  f.Pitch = platform::FontPitch::Fixed;
  f.Style = platform::fsBold | platform::fsItalic;
  f.Name = "Arial";
  return f;
}

// Length and body of Sample()'s record, written out by hand: v = c + 17 + e
// = 6 + 17 + 0 = 23.
const Bytes kSampleRecord = {
    0x17, 0x00,              // body length 23
    0x07,                    // DFontID
    0x40, 0xE2, 0x01, 0x00,  // DFontSize 123456
    0x86,                    // character set
    0x33, 0x22, 0x11, 0x00,  // colour
    0x02,                    // fixed pitch
    0x03,                    // bold, italic
    0x06, 0x05, 'A', 'r', 'i', 'a', 'l',  // short text field: count 6, length 5, the name
    0x00, 0x00, 0x00, 0x00,  // no extension of the name
};

// Compares just the seven values that the record carries. Escapement, size and resolution are not
// in it, so a loaded font need not match its source there. EXPECT rather than ASSERT lets one run
// report each field that differs.
void ExpectSameStored(const TDFont& a, const TDFont& b) {
  EXPECT_EQ(a.GetDFontID(), b.GetDFontID());
  EXPECT_EQ(a.GetDFontSize(), b.GetDFontSize());
  EXPECT_EQ(a.Charset, b.Charset);
  EXPECT_EQ(a.Color, b.Color);
  EXPECT_EQ(a.Pitch, b.Pitch);
  EXPECT_EQ(a.Style, b.Style);
  EXPECT_EQ(a.Name, b.Name);
}

// A record whose head is Sample()'s, with the given short name bytes in a short text
// field (count n + 1, length n, the bytes) and `rest` after them.
Bytes SampleWith(const std::string& shortName, const std::function<void(RecordWriter&)>& rest = {}) {
  // BeginRecord and EndBody bracket the body so that the writer supplies the length prefix. With
  // "Arial" and no rest, the body is 12 + 2 + 5 = 19 bytes.
  RecordWriter w;
  w.BeginRecord();
  w.U8(7);
  w.I32(123456);
  w.U8(134);
  w.U32(0x00112233);
  w.U8(2);
  w.U8(3);
  // Count and length are single bytes, so names here must stay at or below 254 bytes; at 255 the
  // count would wrap to 0.
  w.U8(static_cast<std::uint8_t>(shortName.size() + 1));
  w.U8(static_cast<std::uint8_t>(shortName.size()));
  w.Bytes(Bytes(shortName.begin(), shortName.end()));
  // An empty std::function throws when called, and the default argument is empty, hence the test.
  // Without rest, the body ends right after the short name.
  if (rest) rest(w);
  w.EndBody();
  return w.Data();
}

// The head of Sample()'s body, the twelve bytes before the name.
const Bytes kSampleHead(kSampleRecord.begin() + 2, kSampleRecord.begin() + 14);

// Joins the parts in order. In the calls, a braced pair such as {0x1F, 0x00} becomes a Bytes of
// those two values, because braces prefer the initializer-list constructor to the one taking a
// count and a fill value.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
Bytes Str(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Comparing with bytes written by hand catches a layout mistake that writer and reader share,
// which a round trip would let through.
TEST(DFontTest, WritesTheRecordByteForByte) {
  RecordWriter writer;
  Sample().WriteRecord(writer);
  ASSERT_FALSE(writer.Failed()) << writer.ErrorDetail();
  EXPECT_EQ(writer.Data(), kSampleRecord);
}

// The font record for a font without a name and for one of 200 bytes,
// written out by hand from the Part and compared byte for byte.
TEST(DFontTest, EmptyAndLongNamesByteForByte) {
  std::string name200;
  // The letters change from byte to byte, so a shifted or wrongly cut name cannot compare equal,
  // as a run of one letter might.
  for (int i = 0; i < 200; ++i) name200 += static_cast<char>('a' + i % 26);
  struct Row {
    const char* name;
    std::string fontName;
    Bytes record;
    std::string readBack;
  } rows[] = {
      // "Ms Sans Serif" (13 bytes): c = 14, v = 14 + 17 + 0 = 31.
      {"EmptyName", "",
       Cat({{0x1F, 0x00}, kSampleHead, {0x0E, 0x0D}, Str("Ms Sans Serif"), {0x00, 0x00, 0x00, 0x00}}),
       "Ms Sans Serif"},
      // The first 126 bytes (c = 127), then e = 201: the 200 bytes and a zero byte;
      // v = 127 + 17 + 201 = 345.
      {"TwoHundredBytes", name200,
       Cat({{0x59, 0x01}, kSampleHead, {0x7F, 0x7E}, Str(std::string_view(name200).substr(0, 126)),
            {0xC9, 0x00, 0x00, 0x00}, Str(name200), {0x00}}),
       name200},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TDFont font = Sample();
    font.Name = r.fontName;
    RecordWriter writer;
    font.WriteRecord(writer);
    ASSERT_FALSE(writer.Failed()) << writer.ErrorDetail();
    EXPECT_EQ(writer.Data(), r.record);
    // The reader gets the expected bytes, not the writer's output, so reading is checked
    // independently of writing.
    RecordReader reader(r.record, kMessage);
    TDFont read;
    ASSERT_TRUE(read.LoadFromStream(reader, 0)) << reader.ErrorDetail();
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.Name, r.readBack);
    EXPECT_EQ(read.GetDFontSize(), 123456);
  }
}

// 300 bytes do not fit the short field, so the second font takes the extension path: c = 127 and e
// = 301, giving v = 127 + 17 + 301 = 445.
TEST(DFontTest, WrittenRecordReadsBack) {
  TDFont longName = Sample();
  longName.Name = std::string(300, 'x');
  for (const TDFont& source : {Sample(), longName}) {
    SCOPED_TRACE(source.Name.size());
    RecordWriter writer;
    source.WriteRecord(writer);
    ASSERT_FALSE(writer.Failed()) << writer.ErrorDetail();
    RecordReader reader(writer.Data(), kMessage);
    TDFont target;
    ASSERT_TRUE(target.LoadFromStream(reader, 0)) << reader.ErrorDetail();
    EXPECT_TRUE(reader.AtEnd());
    ExpectSameStored(target, source);
  }
}

TEST(DFontTest, ReadsNames) {
  const auto ext = [](std::int32_t length, std::string bytes) {
    // Captures by value because the returned function runs after length and bytes have gone out of
    // scope. The length is passed separately from the bytes so that a row can state a zero,
    // negative or otherwise chosen value.
    return [=](RecordWriter& w) {
      w.I32(length);
      w.Bytes(Bytes(bytes.begin(), bytes.end()));
    };
  };
  // Each row pairs a record with the name expected after loading into a font called "Keep". An
  // extension that announces 10 bytes but holds one is filled up with zeros and then cut at the
  // first zero, which leaves "x". In the code page 936 row, four bytes become two characters, six
  // bytes in UTF-8.
  struct Row {
    const char* name;
    Bytes data;
    std::uint8_t enciphered;
    std::string fontName;
  } rows[] = {
      {"BodyEndsAfterShortName", SampleWith("Arial"), 0, "Arial"},
      {"ZeroExtensionKeepsShortName", SampleWith("Arial", ext(0, "")), 0, "Arial"},
      {"NegativeExtensionKeepsShortName", SampleWith("Arial", ext(-5, "")), 0, "Arial"},
      {"ExtensionReplacesName", SampleWith("Arial", ext(9, "Helvetica")), 0, "Helvetica"},
      {"ExtensionUpToFirstZero", SampleWith("Arial", ext(6, std::string("Cour\0x", 6))), 0, "Cour"},
      {"ExtensionOfZerosSetsEmptyName", SampleWith("Arial", ext(2, std::string(2, '\0'))), 0, ""},
      {"EmptyShortNameKeepsName", SampleWith(""), 0, "Keep"},
      {"CountZeroKeepsName", Cat({{0x11, 0x00}, kSampleHead, {0x00}, {0x00, 0x00, 0x00, 0x00}}), 0, "Keep"},
      // Short bodies read as a zero-filled buffer.
      {"ExtensionLengthCutShortReadsZero", SampleWith("Arial", [](RecordWriter& w) { w.U16(0); }), 0, "Arial"},
      {"ExtensionRunsPastTheBody", SampleWith("Arial", [](RecordWriter& w) { w.I32(10); w.U8('x'); }), 0, "x"},
      {"ShortNameRunsPastTheBody", Cat({{0x0E, 0x00}, kSampleHead, {0x14, 0x00}}), 0, "Keep"},
      {"CodePage936Name", SampleWith("\xCB\xCE\xCC\xE5"), 0, "\xE5\xAE\x8B\xE4\xBD\x93"},
      {"EncipheredNamesPassHushel", SampleWith("Arial", ext(7, "Verdana")), 1, "Verdana"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RecordReader reader(r.data, kMessage);
    TDFont font;
    // No record contains this name, so finding it afterwards proves that the load stored no name.
    font.Name = "Keep";
    ASSERT_TRUE(font.LoadFromStream(reader, r.enciphered)) << reader.ErrorDetail();
    EXPECT_EQ(font.Name, r.fontName);
    EXPECT_EQ(font.GetDFontSize(), 123456);
  }
}

// A body that ends after DFontSize (another version's shorter record): character set,
// colour, pitch and style read as zero, the name field stores nothing and the name
// stays.
TEST(DFontTest, ShortBodyReadsZerosPastItsEnd) {
  // The body is 5 bytes long: the id and the four bytes of the size. 0xC9 already belongs to
  // whatever follows, so zero filling must not consume it.
  const Bytes record = {0x05, 0x00, 0x07, 0x40, 0xE2, 0x01, 0x00, 0xC9};
  RecordReader reader(record, kMessage);
  // Starting from nonzero values shows that the missing fields are really overwritten with zero
  // and not merely left alone.
  TDFont font = Sample();
  font.Name = "Keep";
  ASSERT_TRUE(font.LoadFromStream(reader, 0)) << reader.ErrorDetail();
  EXPECT_EQ(reader.Peek(), std::optional<std::uint8_t>(0xC9)) << "the font reader stops after the body";
  EXPECT_EQ(font.GetDFontID(), 7);
  EXPECT_EQ(font.GetDFontSize(), 123456);
  EXPECT_EQ(font.Charset, 0);
  EXPECT_EQ(font.Color, 0u);
  EXPECT_EQ(font.Pitch, platform::FontPitch::Default);
  EXPECT_EQ(font.Style, 0);
  EXPECT_EQ(font.Name, "Keep");
}

// ReadRecordPlain does not take the length prefix itself: OpenRecord consumes it first, and
// CloseRecord ends the body afterwards.
TEST(DFontTest, ReadRecordPlainParsesAnOpenBody) {
  RecordReader reader(kSampleRecord, kMessage);
  ASSERT_TRUE(reader.OpenRecord("font"));
  TDFont font;
  EXPECT_TRUE(font.ReadRecordPlain(reader));
  reader.CloseRecord();
  EXPECT_FALSE(reader.Failed());
  ExpectSameStored(font, Sample());
}

TEST(DFontTest, DamagedRecordFailsAndChangesNothing) {
  Bytes overLimit = {0x01, 0x28};  // 10241
  // All 10241 body bytes are present, so the length itself is the only reason for the failure, not
  // missing data.
  overLimit.resize(2 + 10241);
  Bytes cutBody = kSampleRecord;
  // Leaves the prefix announcing 23 bytes but only 8 of them.
  cutBody.resize(10);
  struct Row {
    const char* name;
    Bytes data;
  } rows[] = {
      {"ExtensionOverTheLongTextLimit", SampleWith("Arial", [](RecordWriter& w) { w.I32(102401); })},
      {"ExtensionPastTheBuffer", SampleWith("Arial", [](RecordWriter& w) { w.I32(20000); })},
      {"BodyOverTheLimit", overLimit},
      {"DataEndsInsideTheBody", cutBody},
      {"NoData", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RecordReader reader(r.data, kMessage);
    TDFont font = Sample();
    // Differs from the "Arial" in the records, so a name stored before the failure was detected
    // would show up below.
    font.Name = "Keep";
    EXPECT_FALSE(font.LoadFromStream(reader, 0));
    EXPECT_EQ(reader.Error(), kMessage);
    TDFont expected = Sample();
    expected.Name = "Keep";
    ExpectSameStored(font, expected);
  }
}

TEST(DFontTest, SameFont) {
  TDFont base = Sample();
  base.SetSize(10);
  struct Row {
    const char* name;
    std::function<void(TDFont&)> change;
    bool same;
  } rows[] = {
      {"Identical", [](TDFont&) {}, true},
      {"NameInOtherCase", [](TDFont& f) { f.Name = "ARIAL"; }, true},
      {"OtherId", [](TDFont& f) { f.SetDFontID(9); }, true},
      {"OtherEscapement", [](TDFont& f) { f.Escapement = 900; }, true},
      {"SameSizeAtOtherResolution", [](TDFont& f) { f.PixelsPerInch = 72; f.SetSize(10); }, true},
      {"OtherName", [](TDFont& f) { f.Name = "Arial Black"; }, false},
      {"OtherDFontSize", [](TDFont& f) { f.SetDFontSize(1); }, false},
      {"OtherCharset", [](TDFont& f) { f.Charset = 0; }, false},
      {"OtherColour", [](TDFont& f) { f.Color = 0; }, false},
      {"OtherPitch", [](TDFont& f) { f.Pitch = platform::FontPitch::Variable; }, false},
      {"OtherStyle", [](TDFont& f) { f.Style = platform::fsBold; }, false},
      {"OtherSize", [](TDFont& f) { f.SetSize(11); }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TDFont other = base;
    r.change(other);
    EXPECT_EQ(base.SameFont(other), r.same);
    // Asked both ways round, since the comparison must be symmetric.
    EXPECT_EQ(other.SameFont(base), r.same);
  }
}

TEST(DFontTest, AssignFromTextSetsIdOne) {
  platform::CanvasFont textFont;
  textFont.Name = "Courier New";
  textFont.Charset = 0;
  textFont.Color = 0x0000FF;
  textFont.Pitch = platform::FontPitch::Fixed;
  textFont.Style = platform::fsUnderline;
  textFont.PixelsPerInch = 120;
  textFont.Height = -25;
  textFont.Escapement = 450;
  TDFont font = Sample();
  font.AssignFromText(500000, textFont);
  EXPECT_EQ(font.GetDFontID(), 1);
  EXPECT_EQ(font.GetDFontSize(), 500000);
  platform::CanvasFont expected = textFont;
  expected.Escapement = 0;  // a drawing-time setting, not a property of the face
  // The cast limits the comparison to the CanvasFont part; id and size were checked above.
  EXPECT_EQ(static_cast<const platform::CanvasFont&>(font), expected);
}

TEST(DFontTest, DefaultFont) {
  const auto font = CreateDefaultFont();
  EXPECT_EQ(font->GetDFontID(), 1);
  EXPECT_EQ(font->GetDFontSize(), 1000000);
  EXPECT_EQ(font->Color, platform::clBlack);
  EXPECT_EQ(font->Name, "Times New Roman");
  EXPECT_EQ(font->Charset, 50);
  EXPECT_EQ(font->Pitch, platform::FontPitch::Default);
}

TEST(DFontTest, FontSystem) {
  TDFontSystem fonts;
  EXPECT_EQ(fonts.GetCount(), 0);
  EXPECT_EQ(fonts.FindByID(1), nullptr);
  fonts.AddCopy(nullptr);
  EXPECT_EQ(fonts.GetCount(), 0);

  TDFont first = Sample();
  first.SetDFontID(3);
  first.Escapement = 900;
  // Shares id 3 with the first font. The list keeps both, and FindByID returns the one added
  // first.
  TDFont second = first;
  second.Name = "Second";
  fonts.AddCopy(&first);
  fonts.AddCopy(&second);
  // The list holds its own copies, so this change must not reach the stored font. The copies also
  // have their escapement reset from 900 to 0.
  first.Name = "Changed after the copy";
  ASSERT_EQ(fonts.GetCount(), 2);
  EXPECT_EQ(fonts.FindByID(3), fonts.GetFont(0));
  EXPECT_EQ(fonts.FindByID(3)->Name, "Arial");
  EXPECT_EQ(fonts.GetFont(0)->Escapement, 0);
  EXPECT_EQ(fonts.FindByID(7), nullptr);
  EXPECT_EQ(fonts.GetFont(-1), nullptr);
  EXPECT_EQ(fonts.GetFont(2), nullptr);
  fonts.Clear();
  EXPECT_EQ(fonts.GetCount(), 0);
}

}  // namespace
}  // namespace board
