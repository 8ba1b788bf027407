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

// Length and body of Sample()'s record.
const Bytes kSampleRecord = {
    0x16, 0x00,              // body length 22
    0x07,                    // DFontID
    0x40, 0xE2, 0x01, 0x00,  // DFontSize 123456
    0x86,                    // character set
    0x33, 0x22, 0x11, 0x00,  // colour
    0x02,                    // fixed pitch
    0x03,                    // bold, italic
    0x05, 'A', 'r', 'i', 'a', 'l',
    0x00, 0x00, 0x00, 0x00,  // no extension of the name
};

void ExpectSameStored(const TDFont& a, const TDFont& b) {
  EXPECT_EQ(a.GetDFontID(), b.GetDFontID());
  EXPECT_EQ(a.GetDFontSize(), b.GetDFontSize());
  EXPECT_EQ(a.Charset, b.Charset);
  EXPECT_EQ(a.Color, b.Color);
  EXPECT_EQ(a.Pitch, b.Pitch);
  EXPECT_EQ(a.Style, b.Style);
  EXPECT_EQ(a.Name, b.Name);
}

// A record whose head is Sample()'s, with the given short name bytes and `rest` after them.
Bytes SampleWith(const std::string& shortName, const std::function<void(RecordWriter&)>& rest = {}) {
  RecordWriter w;
  w.BeginRecord();
  w.U8(7);
  w.I32(123456);
  w.U8(134);
  w.U32(0x00112233);
  w.U8(2);
  w.U8(3);
  w.ShortText(shortName, platform::TextCoding::Raw);
  if (rest) rest(w);
  w.EndBody();
  return w.Data();
}

TEST(DFontTest, WritesTheRecordByteForByte) {
  RecordWriter writer;
  Sample().WriteRecord(writer);
  ASSERT_FALSE(writer.Failed()) << writer.ErrorDetail();
  EXPECT_EQ(writer.Data(), kSampleRecord);
}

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
    return [=](RecordWriter& w) {
      w.I32(length);
      w.Bytes(Bytes(bytes.begin(), bytes.end()));
    };
  };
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
      {"CodePage936Name", SampleWith("\xCB\xCE\xCC\xE5"), 0, "\xE5\xAE\x8B\xE4\xBD\x93"},
      {"EncipheredNamesPassHushel", SampleWith("Arial", ext(7, "Verdana")), 1, "Verdana"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RecordReader reader(r.data, kMessage);
    TDFont font;
    font.Name = "Keep";
    ASSERT_TRUE(font.LoadFromStream(reader, r.enciphered)) << reader.ErrorDetail();
    EXPECT_EQ(font.Name, r.fontName);
    EXPECT_EQ(font.GetDFontSize(), 123456);
  }
}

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
  overLimit.resize(2 + 10241);
  Bytes cutBody = kSampleRecord;
  cutBody.resize(10);
  struct Row {
    const char* name;
    Bytes data;
  } rows[] = {
      {"ExtensionOverTheLongTextLimit", SampleWith("Arial", [](RecordWriter& w) { w.I32(102401); })},
      {"ExtensionLengthCutShort", SampleWith("Arial", [](RecordWriter& w) { w.U16(0); })},
      {"ExtensionRunsPastTheBody", SampleWith("Arial", [](RecordWriter& w) { w.I32(10); w.U8('x'); })},
      {"ShortNameRunsPastTheBody", SampleWith("", [](RecordWriter& w) { w.Bytes(Bytes{0}); })},
      {"BodyOverTheLimit", overLimit},
      {"DataEndsInsideTheBody", cutBody},
      {"NoData", {}},
  };
  // The short name's length byte claims more bytes than the body has left.
  rows[3].data[2 + 12] = 20;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RecordReader reader(r.data, kMessage);
    TDFont font = Sample();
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
  TDFont second = first;
  second.Name = "Second";
  fonts.AddCopy(&first);
  fonts.AddCopy(&second);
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
