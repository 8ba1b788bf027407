/*
 * Checks the building blocks under the records: the file header, counted short texts, embedded
 * texts with their orientation codes, and the font table. Helpers are called directly on a
 * RecordWriter or RecordReader, and the results are compared with bytes spelled out by hand. The
 * font tests follow one path: texts or fonts are added to a TSaveFontSystem, which hands out ids
 * and writes one record per entry, and a TOpenFontSystem collects such records and gives a text
 * its font back by id. The ids link texts to fonts, so they must be given out before texts are
 * saved and resolved after both are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage936.h"
#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/files/TDFont.h"
#include "schematic/files/tests/ByteFixture.h"
#include "schematic/model/Text.h"

namespace schematic::files {
namespace {

using testing::Bytes;

// The magic is a field of 21 bytes, four characters and 17 zeros. The banner takes 46 bytes, so
// the line feed is at offset 67 and the header has 68 bytes.
Bytes Header() {
  Bytes b;
  b.raw("TLD.");
  for (int i = 0; i < 17; ++i) b.u8(0);
  b.raw("No--1.0.0 File Structure Is Designed By Kelmir").u8(0x0A);
  return b;
}

platform::RecordReader Reader(const std::vector<std::uint8_t>& bytes) {
  return platform::RecordReader(bytes, kFormatError, "fixture");
}

TEST(SchFileFrameTest, HeaderIsTheMagicFieldTheBannerAndALineFeed) {
  platform::RecordWriter out;
  WriteHeader(out);
  EXPECT_EQ(out.Data(), Header().v);
  ASSERT_EQ(out.Size(), kHeaderSize);

  struct Case {
    const char* name;
    std::size_t at;
    int byte;
    bool valid;
  };
  // Each case overwrites one byte of a good header; the first writes back the letter already
  // there. Offset 4 is the first zero after the magic and must stay zero. Offset 30 lies in the
  // banner, which the reader does not compare.
  const Case cases[] = {{"intact", 0, 'T', true},
                        {"magic longer than TLD.", 4, 'X', false},
                        {"wrong letter", 1, 'X', false},
                        {"banner changed", 30, 'x', true},
                        {"no line feed", 67, 0x0D, false}};
  for (const Case& c : cases) {
    Bytes file = Header();
    file.v[c.at] = static_cast<std::uint8_t>(c.byte);
    platform::RecordReader in = Reader(file.v);
    EXPECT_EQ(ReadHeader(in), c.valid) << c.name;
    EXPECT_FALSE(in.Failed()) << c.name;
    // A refused header is not a reader failure: the position goes back to 0 and the bytes can
    // still be read as something else.
    EXPECT_EQ(in.Position(), c.valid ? kHeaderSize : 0u) << c.name;
  }
  // An empty file and one that is a single byte short of the header are refused in the same quiet
  // way.
  for (std::size_t size : {std::size_t{0}, std::size_t{67}}) {
    Bytes file = Header();
    file.v.resize(size);
    platform::RecordReader in = Reader(file.v);
    EXPECT_FALSE(ReadHeader(in)) << size;
    EXPECT_FALSE(in.Failed());
  }
}

// The count byte holds the length plus one, so 255 is reached at 254 bytes. The limit applies to
// the code page 936 bytes, not to the UTF-8 input: 127 of the Chinese characters are 381 bytes in
// memory but 254 in the file and fit exactly. After 253 letters only one byte is free, so a
// two-byte character is dropped whole.
TEST(SchFileFrameTest, ShortTextsAreCountedAndCutTo254BytesOfWholeCharacters) {
  const std::string chinese = "\xE4\xB8\xAD";  // one character, two bytes in code page 936
  std::string chinese127, chinese128;
  for (int i = 0; i < 127; ++i) chinese127 += chinese;
  chinese128 = chinese127 + chinese;
  std::string gb127;
  for (int i = 0; i < 127; ++i) gb127 += "\xD6\xD0";
  struct Case {
    const char* name;
    std::string text;
    std::string stored;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"Text", "Text", "Text"},
      {"254 characters", std::string(254, 'a'), std::string(254, 'a')},
      {"255 characters", std::string(255, 'a'), std::string(254, 'a')},
      {"300 characters", std::string(300, 'a'), std::string(254, 'a')},
      {"127 double-byte characters", chinese127, gb127},
      {"128 double-byte characters", chinese128, gb127},
      {"never inside a character", std::string(253, 'a') + chinese, std::string(253, 'a')},
  };
  for (const Case& c : cases) {
    platform::RecordWriter out;
    WriteShortText(out, c.text);
    EXPECT_EQ(out.Data(), Bytes().text(c.stored).v) << c.name;
    platform::RecordReader in = Reader(out.Data());
    // A value that no case stores, so that a reader which leaves the string alone can't pass, not
    // even for the empty text.
    std::string back = "default";
    EXPECT_TRUE(ReadShortText(in, back)) << c.name;
    EXPECT_EQ(back, platform::Cp936ToUtf8(c.stored)) << c.name;
    EXPECT_EQ(out.Data().size(), c.stored.size() + 2) << c.name;
  }
}

TEST(SchFileFrameTest, ShortTextReadKeepsTheDefaultForCountZeroAndRefusesALengthOverItsCount) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool stored;
    std::string text;
    bool failed;
  };
  // Count 0 keeps the caller's string, while count 1 with length 0 stores an empty one. Count 2
  // allows a length of 1, so a length of 5 is refused. In the case with stray bytes each FF
  // becomes a question mark, and the valid pair D6 D0 between them is still read as one character.
  // A failing read leaves the string unchanged.
  const Case cases[] = {
      {"count 0", Bytes().u8(0).u8(7), false, "default", false},
      {"empty", Bytes().u8(1).u8(0), true, "", false},
      {"GBK", Bytes().u8(3).u8(2).raw("\xD6\xD0"), true, "\xE4\xB8\xAD", false},
      {"bytes of no character", Bytes().u8(6).u8(5).raw("a\xFF\xD6\xD0\xFF"), true, "a?\xE4\xB8\xAD?", false},
      {"length over count", Bytes().u8(2).u8(5).raw("abcdef"), false, "default", true},
      {"data ends", Bytes().u8(6).u8(5).raw("ab"), false, "default", true},
  };
  for (const Case& c : cases) {
    platform::RecordReader in = Reader(c.bytes.v);
    std::string text = "default";
    EXPECT_EQ(ReadShortText(in, text), c.stored) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(in.Failed(), c.failed) << c.name;
  }
}

TEST(SchFileFrameTest, EmbeddedTextsAndOrientationCodes) {
  TBaseText text;
  text.SetFontId(3);
  text.SetLocation({1000000, -2});
  text.SetMirror(1);
  text.SetOrientation(270);
  text.SetColor(0x123456);
  text.SetText("R1");
  platform::RecordWriter out;
  WriteEmbeddedText(out, text);
  const Bytes expected = Bytes().u16(3).pt(1000000, -2).u8(1).u8(1).u8(3).i32(0x123456).text("R1");
  EXPECT_EQ(out.Data(), expected.v);
  EXPECT_EQ(out.Size(), 19u + 2u);

  platform::RecordReader in = Reader(expected.v);
  TBaseText back;
  ReadEmbeddedText(in, back);
  EXPECT_EQ(back.GetFontId(), 3);
  EXPECT_EQ(back.GetLocation(), (TPoint{1000000, -2}));
  EXPECT_EQ(back.GetMirror(), 1);
  EXPECT_EQ(back.GetOrientation(), 270);
  EXPECT_EQ(back.GetColor(), 0x123456u);
  EXPECT_EQ(back.GetText(), "R1");

  // Angles other than the four quarter turns, 360 included, become code 0, and unknown codes
  // become 0 degrees. Neither direction reports an error.
  for (auto [degrees, code] : {std::pair{0, 0}, {90, 1}, {180, 2}, {270, 3}, {45, 0}, {360, 0}})
    EXPECT_EQ(OrientationCode(degrees), code) << degrees;
  for (auto [code, degrees] : {std::pair{0, 0}, {1, 90}, {2, 180}, {3, 270}, {4, 0}, {255, 0}})
    EXPECT_EQ(CodeOrientation(static_cast<std::uint8_t>(code)), degrees) << code;
}

// The default entry's record: body 14 + 15 = 29 bytes.
Bytes DefaultFontRecord(int id, std::int32_t size) {
  // The order is style bits, id, size, charset, colour, pitch and name. The id has one byte, which
  // limits the table to 255 entries.
  return Bytes().record(0xC8, Bytes().u8(0).u8(id).i32(size).u8(50).i32(0).u8(0).text("Times New Roman"));
}

// AddText writes the id into the text itself. The first two match the entry that the table starts
// with and get id 1. The turned text gets its own entry although the record has no orientation
// field, so the two saved records differ only in their id.
TEST(FontTableTest, TheDefaultEntryIsRecordOneAndEqualTextsShareIt) {
  TSaveFontSystem table;
  TBaseText a, b, turned;
  for (TBaseText* text : {&a, &b, &turned}) {
    text->SetFont(DefaultFontEntry(0).Font);
    text->SetSize(500000);
  }
  turned.SetOrientation(90);
  table.AddText(a);
  table.AddText(b);
  table.AddText(turned);
  EXPECT_EQ(a.GetFontId(), 1);
  EXPECT_EQ(b.GetFontId(), 1);
  EXPECT_EQ(turned.GetFontId(), 2);  // the orientation tells entries apart

  TSchFileWriter stream;
  table.SaveToStream(stream);
  Bytes expected = DefaultFontRecord(1, 500000);
  expected.raw(DefaultFontRecord(2, 500000).v);
  EXPECT_EQ(stream.Out.Data(), expected.v);
  EXPECT_EQ(DefaultFontRecord(1, 500000).v.size(), 1u + 2u + 29u + 1u);
}

// Style 5 is bold 1 plus underline 4, and fixed pitch is stored as 2. The name of 70 letters is
// cut to 64, and the record keeps the capital F of the font that created the entry, not the
// spelling of the later match.
TEST(FontTableTest, StyleBitsNameCutAndNameCase) {
  TSaveFontSystem table;
  platform::CanvasFont font;
  font.Name = std::string(70, 'F');
  font.Style = platform::fsBold | platform::fsUnderline;
  font.Charset = 134;
  font.Color = 0x00FF00;
  font.Pitch = platform::FontPitch::Fixed;
  EXPECT_EQ(table.AddFont(font, 800000, 180), 2);
  font.Name = std::string(70, 'f');
  EXPECT_EQ(table.AddFont(font, 800000, 180), 2);  // names compare without case
  font.SetSize(20);
  EXPECT_EQ(table.AddFont(font, 800000, 180), 2);  // the point size is not stored, nor compared

  TSchFileWriter stream;
  table.SaveToStream(stream);
  Bytes expected = DefaultFontRecord(1, 500000);
  expected.record(0xC8, Bytes().u8(5).u8(2).i32(800000).u8(134).i32(0x00FF00).u8(2).text(std::string(64, 'F')));
  EXPECT_EQ(stream.Out.Data(), expected.v);
}

TEST(FontTableTest, More255FontsOverflowInsteadOfWrappingTheId) {
  TSaveFontSystem table;
  platform::CanvasFont font;
  // Sizes from 2 to 255 make the fonts differ, and with the entry present from the start they fill
  // the ids 1 to 255.
  for (int i = 2; i <= 255; ++i) EXPECT_EQ(table.AddFont(font, i, 0), i);
  EXPECT_FALSE(table.Overflowed());
  // Searching comes before the check for a full table, so a known font still gets its id. A new
  // one gets 0, which is no entry's id, and sets the overflow flag.
  EXPECT_EQ(table.AddFont(font, 5, 0), 5);  // an existing entry is still found
  EXPECT_EQ(table.AddFont(font, 256, 0), 0);
  EXPECT_TRUE(table.Overflowed());
  EXPECT_EQ(table.Entries().size(), 255u);
}

TEST(FontTableTest, ReadingAndApplyingEntries) {
  Bytes file = DefaultFontRecord(1, 500000);
  file.record(0xC8, Bytes().u8(2).u8(7).i32(1200000).u8(0).i32(0xFF).u8(1).text("Arial"));
  file.record(0xC8, Bytes().u8(0).u8(8).i32(900000).u8(1).i32(0).u8(9).text(""));  // empty name, unknown pitch
  file.record(0xC8, Bytes().u8(0).u8(7).i32(1).u8(1).i32(0).u8(0).text("Second seven"));
  platform::RecordReader in = Reader(file.v);
  TOpenFontSystem table;
  // The loop goes by the tag alone, as the table has no stored count. The open tag is consumed
  // first because LoadFromStream begins at the length.
  while (in.Peek() == kTagFont) {
    in.U8();
    TOpen_DFont font;
    font.LoadFromStream(in);
    table.Add(font);
  }
  ASSERT_FALSE(in.Failed()) << in.ErrorDetail();
  // The second record with id 7 is kept and counted, though Find returns the earlier one. An empty
  // name and the unknown pitch 9 fall back to the defaults of a CanvasFont.
  ASSERT_EQ(table.Count(), 4u);
  EXPECT_EQ(table.Find(8)->Font.Name, platform::CanvasFont().Name);
  EXPECT_EQ(table.Find(8)->Font.Pitch, platform::FontPitch::Default);
  EXPECT_EQ(table.Find(7)->Font.Name, "Arial");  // the first entry of an id counts
  EXPECT_EQ(table.Find(3), nullptr);

  TBaseText text;
  text.SetFontId(7);
  table.ApplyToText(text);
  EXPECT_EQ(text.GetSize(), 1200000);
  EXPECT_EQ(text.GetFont().Name, "Arial");
  EXPECT_EQ(text.GetFont().Style, platform::fsItalic);
  EXPECT_EQ(text.GetFont().Color, 0xFFu);
  EXPECT_EQ(text.GetFont().Pitch, platform::FontPitch::Variable);
  // The record holds the size in sheet units, which goes to the text's own size. The canvas font's
  // Height is not stored and stays at its default.
  EXPECT_EQ(text.GetFont().Height, platform::CanvasFont().Height);

  // Id 3 has no entry, so the text keeps the font and size it already had instead of being given
  // the default entry.
  TBaseText orphan;
  orphan.SetFontId(3);
  const platform::CanvasFont before = orphan.GetFont();
  table.ApplyToText(orphan);
  EXPECT_EQ(orphan.GetFont(), before);
  EXPECT_EQ(orphan.GetSize(), TBaseText().GetSize());
}

}  // namespace
}  // namespace schematic::files
