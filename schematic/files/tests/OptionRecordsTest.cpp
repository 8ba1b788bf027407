/*
 * Checks how sheet options and library options are saved and read back, byte by byte. Sheet
 * options are a 0x62 record whose body is followed by a nested parameter record, 0xDC to 0xDD,
 * before the closing 0x63. Library options are a single plain record with the same outer tags. The
 * reading tests start from a default body and change single bytes by index, so they depend on the
 * field order laid down in the body builders.
 */
#include <gtest/gtest.h>

#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/OptionRecords.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/files/tests/ByteFixture.h"

namespace schematic::files {
namespace {

using testing::Bytes;

// The body of the default options, field by field; snap and template file given.
Bytes DefaultOptionsBody(std::int32_t snap = 100000, const Bytes& templateFile = Bytes().text("Templates\\A4.Toldot")) {
  // The fields before the template file take 61 bytes. The default file name has 19 characters
  // plus a count and a length byte, which makes 82 in all. A new field shifts the indexes that the
  // reading test patches.
  return Bytes()
      .i32(0)          // border colour
      .i32(6000000)    // custom height
      .i32(200000)     // margin width
      .i32(35000000)   // custom width
      .i32(6)          // x zones
      .i32(4)          // y zones
      .u8(1).u8(0)     // imperial, metric
      .i32(0xFFFFFF)   // sheet colour
      .i32(4)          // sheet number spaces
      .u8(1).u8(1).u8(1).u8(1).u8(0)  // border, zones, template graphics, title block, custom
      .u16(0)          // font id
      .u8(1).i32(1000000)  // electrical grid
      .u8(1).i32(1000000)  // visible grid
      .u8(1).i32(snap)     // snap grid
      .u8(0).u8(0).u8(0).u8(0).u8(0)  // imperial unit, metric unit, orientation, style, title style
      .raw(templateFile.v);
}

std::vector<std::uint8_t> Saved(const TToldanOption& option) {
  TSave_ToldanOption writer;
  // The writer works from its own object, filled by Assign, so the option passed in is left as it
  // is.
  writer.Assign(&option);
  TSchFileWriter stream;
  writer.SaveToStream(stream);
  EXPECT_FALSE(stream.Failed());
  return stream.Out.Data();
}

TEST(OptionRecordsTest, DefaultOptionsAreAn82ByteBodyAndAnEmptyParameterRecord) {
  TToldanOption option;
  const Bytes body = DefaultOptionsBody();
  EXPECT_EQ(body.v.size(), 82u);
  // The length 82 covers the options body alone and not the parameter record after it. That record
  // is written even when there are no parameters, with length 0.
  const Bytes expected = Bytes().u8(0x62).u16(82).raw(body.v).u8(0xDC).u16(0).u8(0xDD).u8(0x63);
  EXPECT_EQ(Saved(option), expected.v);
}

TEST(OptionRecordsTest, ParametersAreNameValueAndFlag) {
  TToldanOption option;
  TRemarkText title, blank;
  title.SetName("Title");
  blank.SetValue("x");
  blank.SetFromTemplate(1);
  option.GetRemarkInfo()->AddCopy(title);
  option.GetRemarkInfo()->AddCopy(blank);
  // The title was given no value, so it is saved with "*". The second has an empty name and still
  // gets an entry. The sizes are 7 + 3 + 1 = 11 and 2 + 3 + 1 = 6.
  const Bytes parameters = Bytes().text("Title").text("*").u8(0).text("").text("x").u8(1);
  EXPECT_EQ(parameters.v.size(), 11u + 6u);
  const Bytes expected = Bytes().u8(0x62).u16(82).raw(DefaultOptionsBody().v).record(0xDC, parameters).u8(0x63);
  EXPECT_EQ(Saved(option), expected.v);
}

void Load(TOpen_ToldanOption& option, platform::RecordReader& in) {
  // The reader expects the open tag to be consumed already.
  in.U8();
  option.LoadFromStream(in);
}

TEST(OptionRecordsTest, ReadingAppliesTheSettersAndReplacesTheParameters) {
  // Snap 0 and a template file with count 0 are both values the reader replaces with its defaults.
  Bytes body = DefaultOptionsBody(0, Bytes().u8(0));
  // Index 38 is the last of the five flags: 34 bytes of sizes, units, colours and counts come
  // before them.
  body.v[38] = 1;  // custom size
  body.v[59] = 2;  // A2
  // The middle entry has a value count of 0, so its flag follows directly. The third entry shows
  // that the reader is still in step afterwards, and the empty first name shows that a blank does
  // not end the list.
  const Bytes parameters = Bytes().text("").text("v").u8(1).text("Rev").u8(0).u8(1).text("Last").text("9").u8(0);
  // The 0x55 between the body and the parameter record belongs to neither, and the reader has to
  // pass over it.
  const Bytes file = Bytes().u8(0x62).u16(static_cast<int>(body.v.size())).raw(body.v).u8(0x55)
                         .record(0xDC, parameters).u8(0x63);
  platform::RecordReader in(file.v, kFormatError, "fixture");
  TOpen_ToldanOption option(nullptr);
  TRemarkText old;
  old.SetName("Old");
  option.GetRemarkInfo()->AddCopy(old);
  Load(option, in);
  ASSERT_FALSE(in.Failed()) << in.ErrorDetail();
  // Reaching the end shows that the closing 0x63 was consumed too.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(option.GetGridGroup()->GetSnapGrid(), 100000);        // stored 0
  EXPECT_EQ(option.GetTemplateFile(), "Templates\\A4.Toldot");    // count 0: the default
  EXPECT_EQ(option.GetStandardStyle(), 2);
  EXPECT_EQ(option.GetSheetWidth(), 35000000);                    // the custom size rules
  const TRemarkInfo& list = *option.GetRemarkInfo();
  // Three entries and no "Old": reading replaces the list instead of adding to it.
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetItem(0)->GetName(), "");
  EXPECT_EQ(list.GetItem(0)->GetValue(), "v");
  EXPECT_EQ(list.GetItem(1)->GetName(), "Rev");
  EXPECT_EQ(list.GetItem(1)->GetValue(), "*");  // value count 0 keeps "*"
  EXPECT_EQ(list.GetItem(1)->GetFromTemplate(), 1);
  EXPECT_EQ(list.GetItem(2)->GetValue(), "9");
}

TEST(OptionRecordsTest, AnOptionsRecordWithoutItsCloseTagFails) {
  const Bytes body = DefaultOptionsBody();
  // The parameter record is whole, but the data ends where the outer 0x63 should be.
  const Bytes file = Bytes().u8(0x62).u16(82).raw(body.v).record(0xDC, Bytes());
  platform::RecordReader in(file.v, kFormatError, "fixture");
  TOpen_ToldanOption option(nullptr);
  Load(option, in);
  EXPECT_TRUE(in.Failed());
}

TEST(OptionRecordsTest, LibraryOptionsRecordAndItsSizeRules) {
  TSave_SymvarOption option;
  TSchFileWriter stream;
  option.SaveToStream(stream);
  const Bytes body = Bytes()
                         .u8(1).u8(0).u8(1).u8(0).u8(0)  // orientation, style, border, hidden pins, custom
                         .i32(0).i32(0xFFFFFF)           // border, workspace colour
                         .u8(1).i32(100000)              // snap
                         .u8(1).i32(1000000)             // visible grid
                         .u8(0).i32(1500000).i32(9000000)  // size index, custom width and height
                         .u8(1).u8(0).u8(0).u8(0)        // units
                         .text("   ");
  // 36 bytes of fixed fields and the two string prefix bytes make 38, and the description adds
  // three spaces.
  EXPECT_EQ(body.v.size(), 38u + 3u);
  EXPECT_EQ(stream.Out.Data(), Bytes().record(0x62, body).v);

  struct Case {
    int custom, size;
    std::int32_t width;
  };
  // Both cases store size index 3 and custom width 1500000. With the custom flag set the stored
  // width applies, and without it the width comes from the size index.
  for (const Case& c : {Case{1, 3, 1500000}, Case{0, 3, 315000000}}) {
    Bytes changed = body;
    // Index 4 is the custom flag, the last of the five leading bytes, and index 23 is the size
    // index after the two grids.
    changed.v[4] = static_cast<std::uint8_t>(c.custom);
    changed.v[23] = static_cast<std::uint8_t>(c.size);
    const Bytes file = Bytes().record(0x62, changed);
    platform::RecordReader in(file.v, kFormatError, "fixture");
    in.U8();
    TOpen_SymvarOption back;
    back.LoadFromStream(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(back.GetSheetWidth(), c.width) << c.custom;
    // The spaces must come back untrimmed.
    EXPECT_EQ(back.GetDescription(), "   ");
  }
}

}  // namespace
}  // namespace schematic::files
