// The footprint library file writer: golden bytes of its blocks, the text fields,
// and a written library read back field for field by the board side's reader.

#include "board/model/footprints/SaveFotrelLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/DFont.h"
#include "board/model/footprints/Open_Footprint.h"
#include "board/model/footprints/Open_PCBText.h"
#include "board/model/footprints/Open_Pad.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "board/model/testing/RecordBytes.h"
#include "geometry/tests/GeoTestUtil.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/Save_PCBArc.h"
#include "board/model/footprints/Save_PCBCircle.h"
#include "board/model/footprints/Save_PCBLine.h"
#include "board/model/footprints/Save_PCBPolygon.h"
#include "board/model/footprints/Save_PCBRectangle.h"
#include "board/model/footprints/Save_PCBText.h"
#include "board/model/footprints/Save_Pad.h"
#include "board/model/footprints/Save_PadModule.h"
#include "platform/CodePage936.h"
#include "platform/MessageBox.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

using testing::TRecordBytes;
using testing::TTempFolder;

std::vector<std::uint8_t> Written(const platform::RecordWriter& writer) { return writer.Data(); }

// Checks the fixed frame of a library file by walking it in order: 59 header bytes, font block,
// option block, colour block, layer blocks, end of data. The reader must consume each part in
// turn, so a block that is moved, added or dropped makes a later tag check fail.
TEST(SaveFotrelLibrary, HeaderAndTheSectionsOfALibraryWithoutFootprints) {
  // Declared before the handler that points at it, so the box is still alive when the handler is
  // destroyed at the end of the test.
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler handler(&box);
  TTempFolder folder;
  TPureFotrelDatabase library(0);
  // Turns on a known layer so that at least one layer block must appear in the walk below.
  library.GetLayerStack().GetLayer(5)->SetEnabled(1);
  std::string error;
  ASSERT_TRUE(SaveFotrelLibrary(library, folder.Folder(), "empty.Fotrel", &error)) << error;
  const std::vector<std::uint8_t> bytes = folder.Read("empty.Fotrel");
  // The iterator range and the index 58 below need at least 59 bytes; stopping here prevents a
  // read past the end of a short file.
  ASSERT_GT(bytes.size(), 59u);

  TRecordBytes header;
  // The header length adds up as 4 for the mark, 7 zero bytes, 46 for the sentence and 2 closing
  // bytes, which gives 59.
  header.Raw("FTR.").Raw(std::string(7, '\0')).Raw("No--1.0.0 File Structure Is Designed By Kelmir").U8(0).U8(10);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 59), header.Data);
  EXPECT_EQ(bytes[58], 10);

  // One font block, the board option and colour blocks, a block per enabled layer, then the end.
  platform::RecordReader reader(bytes, "The File Format Is Error ");
  // Skips the header already compared above. The next byte is the font block's opening tag, which
  // the test reads itself because LoadFromStream starts at the record behind it.
  reader.Seek(59);
  EXPECT_EQ(reader.U8(), 0xC8);
  TDFont font;
  ASSERT_TRUE(font.LoadFromStream(reader, 0));
  EXPECT_EQ(font.GetDFontID(), 1);
  EXPECT_EQ(font.GetDFontSize(), 1000000);
  EXPECT_EQ(font.Name, "Times New Roman");
  // Finding the closing tag here shows that LoadFromStream stops right after the font record and
  // leaves the tag to its caller.
  EXPECT_EQ(reader.U8(), 0xC9);
  // The length is that of the record body alone, without the two length bytes and the tags around
  // it.
  struct Block {
    std::uint8_t open;
    std::size_t length;
    std::uint8_t close;
  };
  for (const Block& block : {Block{0x03, 49, 0x04}, Block{0x05, 63, 0x06}}) {
    EXPECT_EQ(reader.U8(), block.open);
    // Taken after the opening tag, so the distance measured below covers the length bytes, the
    // body and the closing tag.
    const std::size_t at = reader.Position();
    ASSERT_TRUE(reader.OpenRecord("block"));
    EXPECT_EQ(reader.BytesLeft(), block.length);
    EXPECT_EQ(reader.CloseRecord(block.close), block.close);
    // The body is never read here, so CloseRecord has to jump over it. For the first block the
    // distance is 2 length bytes, 49 body bytes and 1 closing tag, together 52.
    EXPECT_EQ(reader.Position() - at, block.length + 3);
  }
  // Counts by adding up the flags, which works because an enabled layer carries the value 1. The
  // count comes from the library itself, so the test doesn't depend on which layers are on by
  // default.
  std::int32_t enabled = 0;
  for (std::int32_t i = 0; i < library.GetLayerStack().GetCount(); ++i)
    enabled += library.GetLayerStack().GetLayerByIndex(i)->GetEnabled();
  for (std::int32_t i = 0; i < enabled; ++i) {
    EXPECT_EQ(reader.U8(), 0x01);
    // Only the framing of a layer block is checked here; its fields are compared in the
    // write-and-read test further down.
    ASSERT_TRUE(reader.OpenRecord("layer"));
    EXPECT_EQ(reader.CloseRecord(0x02), 0x02);
  }
  // With no footprints the file must stop after the last layer block, so a stray footprint block
  // or trailing byte would show up here.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.Failed());
}

// The text fields in the short field and extension, through the pad's designator.
TEST(SaveFotrelLibrary, TextFieldsAndTheirExtensions) {
  const std::string chinese = "\xE4\xB8\xAD";  // one character, two bytes in code page 936
  // The text is UTF-8 as the pad holds it, while the two byte columns are code page 936 as the
  // file holds them. The 126-byte limit therefore applies to the converted bytes, not to the UTF-8
  // length.
  struct Row {
    const char* name;
    std::string text;
    std::string shortBytes;
    std::string extension;  // without its zero byte; empty: length 0
  } rows[] = {
      {"empty", "", "", ""},
      {"126 bytes", std::string(126, 'a'), std::string(126, 'a'), ""},
      {"127 bytes", std::string(127, 'b'), std::string(126, 'b'), std::string(127, 'b')},
      // The short form is the first 126 bytes, even when that cuts a character in two.
      {"a double-byte character across the cut", std::string(125, 'c') + chinese, std::string(125, 'c') + "\xD6",
       std::string(125, 'c') + "\xD6\xD0"},
      {"double-byte within the field", chinese + "1", "\xD6\xD0" "1", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TSave_Pad pad;
    pad.SetNumber(3);
    pad.SetLocation({-1, 2});
    pad.SetDesignator(row.text);
    pad.StorePadModuleID(4);
    // BuildRecord gives the length and body without the block's tags, which is why the expected
    // bytes come from Record and not from Block.
    platform::RecordWriter writer;
    pad.BuildRecord(writer);

    TRecordBytes body;
    // The id sits between the short designator and its extension: the extension is at the end of
    // the record, not next to the field it extends.
    body.I32(3).I32(-1).I32(2).Short(row.shortBytes).I32(4).Long(row.extension);
    const std::vector<std::uint8_t> expected = TRecordBytes().Record(body).Data;
    EXPECT_EQ(Written(writer), expected);
    // Without an extension e is 0, not L + 1, so the formula below holds only for the long rows.
    // The constant 21 is number and location (12), the count byte (1), the id (4) and the
    // extension length (4). For 127 bytes: 127 + 21 + 128 = 276.
    if (!row.extension.empty()) {
      // v = c + 21 + e, with c = n + 1 and e = L + 1.
      EXPECT_EQ(body.Size(), row.shortBytes.size() + 1 + 21 + row.extension.size() + 1);
    }

    TRecordBytes block;
    block.Data = Written(writer);
    // LoadFromFile starts at the record's length and also expects the closing tag, so the tag
    // missing from BuildRecord's output is added by hand; the opening tag stays out.
    block.U8(0x3C);
    platform::RecordReader reader(block.Data, "The File Format Is Error ");
    TOpen_Pad read;
    ASSERT_TRUE(read.LoadFromFile(reader));
    // For the character cut in two, the short field holds only half of it, so the full text can
    // come back only if the reader prefers the extension.
    EXPECT_EQ(read.GetDesignator(), row.text);
  }
}

// A text of code page 936 codes from every lead byte, the user-defined areas and the
// codes GBK leaves unassigned among them, reads without a replacement character and
// is written back to the bytes it came from, in the short field and the extension.
TEST(SaveFotrelLibrary, TextRecordKeepsEveryCodePage936Code) {
  std::string stored;
  // Covers 126 lead bytes with two trail bytes each, one from the low and one from the high range,
  // so 252 codes come from this loop.
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    // The low trail byte wraps after 0x60 leads: lead 0x81 gives 0x40, and lead 0xE1 gives 0x40
    // again. Lead 0xC0 lands on 0x7F, which is not a valid trail byte and is replaced in the loop
    // below.
    const int low = 0x40 + (lead - 0x81) % 0x60;  // 0x40-0x9F, 0x7F taken as 0x80
    // The factor 7 spreads the trail bytes over the range instead of moving in step with the lead.
    // For lead 0x81 it is 129 * 7 = 903, 903 % 94 = 57, so the trail is 0xDA.
    const int high = 0xA1 + (lead * 7) % 0x5E;    // 0xA1-0xFE
    for (const int trail : {low == 0x7F ? 0x80 : low, high}) {
      stored += static_cast<char>(lead);
      stored += static_cast<char>(trail);
    }
  }
  // The first six codes are the first and last of the three user-defined areas, AAA1 to AFFE, F8A1
  // to FEFE and A140 to A7A0; two single codes follow.
  stored += "\xAA\xA1\xAF\xFE\xF8\xA1\xFE\xFE\xA1\x40\xA7\xA0\xA2\xE3\xFE\x51";
  // 252 codes from the loop and 8 added by hand, two bytes each, make 520 bytes, far over the
  // short field's limit.
  ASSERT_EQ(stored.size(), 2u * (2 * 126 + 8));

  TRecordBytes body;
  // The order is font id, location, mirror, rotation and layer; after the short text come the lock
  // flag, the box size and the extension.
  body.U8(2).I32(100).I32(-200).U8(0).I32(900000).I32(21);
  // All codes are two bytes long and 126 is even, so the short field ends between two characters
  // here, after 63 of them.
  body.Short(stored.substr(0, 126)).U8(1).I32(5000).I32(6000).Long(stored);
  // Kept apart from the block below, because the writer's output is compared with the record
  // alone, without a closing tag.
  TRecordBytes record = TRecordBytes().Record(body);
  TRecordBytes block = record;
  block.U8(0x44);
  platform::RecordReader reader(block.Data, "The File Format Is Error ");
  TOpen_PCBText read;
  ASSERT_TRUE(read.LoadFromFile(reader)) << reader.ErrorDetail();
  // The next check takes its expected text from the converter, so a replacement character produced
  // on both sides would match there. This search catches that case.
  EXPECT_EQ(read.GetText().find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_EQ(read.GetText(), platform::Cp936ToUtf8(stored));
  EXPECT_NE(read.GetText().find("\xEE\x80\x80"), std::string::npos);  // AAA1, U+E000

  platform::RecordWriter writer;
  WritePCBTextRecord(writer, read);
  // Equality here needs the conversion to be reversible for each code in the text: two codes that
  // read as the same character could not both return to their own bytes.
  EXPECT_EQ(Written(writer), record.Data);
}

// Writes an arc and an empty polygon under each tag set. The record bytes must stay the same and
// only the tags may change; a set outside 1 to 3 gives bare records without tags.
TEST(SaveFotrelLibrary, PrimitiveRecordsInEveryTagSet) {
  TSave_PCBArc arc;
  arc.SetCenterX(1);
  arc.SetCenterY(2);
  arc.SetStartX(3);
  arc.SetStartY(4);
  arc.SetEndX(5);
  arc.SetEndY(6);
  arc.SetStoredRadius(7);
  arc.SetWidth(8);
  // Both angles lie just outside one full turn of 3600000 units, to show that the writer wraps
  // them: 3600000 is written as 0 and -1 as 3599999. The end angle comes before the start angle in
  // the record.
  arc.SetStoredEndAngle(3600000);
  arc.SetStoredStartAngle(-1);
  arc.SetLayer(9);
  arc.SetRadiusPointX(10);
  arc.SetRadiusPointY(11);
  arc.SetLocked(1);
  const TRecordBytes arcBody = TRecordBytes().I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(7).I32(8).I32(0).I32(3599999)
                                   .I32(9).I32(10).I32(11).U8(1);
  // Checks the hand-built body, not the writer: 13 fields of 4 bytes and one flag byte make 53.
  ASSERT_EQ(arcBody.Size(), 53u);

  TSave_PCBPolygon empty;
  // Must be set explicitly, since a new polygon has one point, as the golden bytes of the sample
  // footprint show. With no points the body is just layer, two flags and the count: 4 + 1 + 1 + 4
  // = 10 bytes.
  empty.SetPointCount(0);
  empty.SetLayer(70);
  empty.SetKeepout(1);
  const TRecordBytes polygonBody = TRecordBytes().I32(70).U8(1).U8(0).I32(0);
  ASSERT_EQ(polygonBody.Size(), 10u);

  // Holds opening tags only, because the closing tag is the opening one plus 1, for example 0x5B
  // and 0x5C. A zero marks a set for which no tags are written.
  struct Row {
    std::int32_t set;
    std::uint8_t arcOpen;
    std::uint8_t polygonOpen;
  } rows[] = {{1, 0x5B, 0x63}, {2, 0x45, 0x4D}, {3, 0x1B, 0x13}, {0, 0, 0}, {4, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.set);
    platform::RecordWriter writer;
    arc.WriteBlock(writer, row.set);
    empty.WriteBlock(writer, row.set);
    TRecordBytes expected;
    if (row.arcOpen != 0) {
      expected.Block(row.arcOpen, arcBody, row.arcOpen + 1).Block(row.polygonOpen, polygonBody, row.polygonOpen + 1);
    } else {
      expected.Record(arcBody).Record(polygonBody);
    }
    EXPECT_EQ(Written(writer), expected.Data);
  }
}

// A footprint with one pad stack of two shapes, one pad and one primitive of each kind.
std::unique_ptr<TPureFootprint> SampleFootprint() {
  auto footprint = std::make_unique<TPureFootprint>();
  footprint->SetName("SO8");
  footprint->SetLibrary("lib");
  footprint->SetDefaultName("U?");
  footprint->SetDescription("d");

  TPurePadModule padStack;
  padStack.SetName("P1");
  padStack.SetHoleSize(300);
  padStack.SetHoleYSize(400);
  padStack.SetHoleRotation(900000);
  padStack.SetHoleShape(2);
  padStack.SetStackMode(kStackTopMiddleBottom);
  // Removes the pans a new pad stack starts with, so that exactly the two added below end up in
  // the golden bytes.
  padStack.ClearPans();
  TBasePan shape;
  shape.SetLayer(0);
  padStack.AddPan(&shape);
  // The same object is changed and added again. This relies on AddPan copying its argument; the
  // golden bytes confirm it, with layer 0 and shape 1 in the first pan and layer 48 and shape 2 in
  // the second.
  shape.SetLayer(48);
  shape.SetShape(2);
  padStack.AddPan(&shape);
  footprint->GetPadStackTable().AddCopy(&padStack);

  TBasePad pad;
  pad.SetNumber(1);
  pad.SetDesignator("A1");
  pad.SetLocation({100, -200});
  pad.StorePadModuleID(1);
  footprint->AddPad(&pad);

  TDataPCBText text;
  text.SetText("REF");
  text.SetFontID(1);
  text.SetLocation({5, 6});
  text.SetRotation(900000);
  text.SetMirror(1);
  text.SetLayer(69);
  text.SetBoxWidth(70);
  text.SetBoxHeight(80);
  footprint->GetPlanarSystem().AddText(&text);
  // This line and the four primitives after it keep their constructor values, so the golden bytes
  // also pin those defaults, such as a width of 100000 and layer 1. Changing a default breaks the
  // golden test although the writer is unchanged.
  TDataPCBLine line;
  footprint->GetPlanarSystem().AddLine(&line);
  TDataPCBCircle circle;
  footprint->GetPlanarSystem().AddCircle(&circle);
  TDataPCBRectangle rectangle;
  footprint->GetPlanarSystem().AddRectangle(&rectangle);
  TDataPCBArc arc;
  footprint->GetPlanarSystem().AddArc(&arc);
  TDataPCBPolygon polygon;
  footprint->GetPlanarSystem().AddPolygon(&polygon);
  return footprint;
}

// Pins the nesting and order of a whole footprint block: the footprint record, pad stacks with
// their pans, pads, then the planar block with its primitives.
TEST(SaveFotrelLibrary, FootprintBlockGoldenBytes) {
  const auto footprint = SampleFootprint();
  platform::RecordWriter writer;
  WriteFootprintBlock(writer, *footprint);

  TRecordBytes expected;
  // The four short names come first and the four extension lengths follow together at the end, in
  // the same order. All names fit the short field, so these lengths are 0.
  expected.U8(0x39).Record(TRecordBytes().Short("SO8").Short("lib").Short("U?").Short("d").I32(0).I32(0).I32(0).I32(0));
  TRecordBytes stackBody;
  stackBody.I32(300).U8(2).I32(0).I32(0).I32(0).U8(1).U8(1).U8(1).I32(0).I32(40000).U8(0).U8(0).U8(0).Short("P1")
      .I32(400).I32(900000).U8(2).I32(0);
  ASSERT_EQ(stackBody.Size(), 45u + 3u);  // v = c + 45 + e for "P1": c = 3, e = 0
  // The pan blocks are passed into the pad stack's Block call instead of being chained after it,
  // because they lie inside the pad stack's own tags.
  expected.Block(0x3D, stackBody, 0x3E,
                 TRecordBytes()
                     .Block(0x3F, TRecordBytes().I32(0).I32(620000).I32(620000).U8(1), 0x40)
                     .Block(0x3F, TRecordBytes().I32(48).I32(620000).I32(620000).U8(2), 0x40));
  expected.Block(0x3B, TRecordBytes().I32(1).I32(100).I32(-200).Short("A1").I32(1).I32(0), 0x3C);
  // Opens the planar block. The primitives inside use tag set 2, the one with 0x45 for arcs and
  // 0x4D for polygons in the tag table above.
  expected.U8(0x41);
  expected.Block(0x43,
                 TRecordBytes().U8(1).I32(5).I32(6).U8(1).I32(900000).I32(69).Short("REF").U8(0).I32(70).I32(80).I32(0),
                 0x44);
  // The order in the file is by kind, not by insertion: the sample adds line, circle, rectangle,
  // arc and polygon, but they are written as arc, circle, line, rectangle and polygon.
  expected.Block(0x45, TRecordBytes().I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(100000).I32(0).I32(0).I32(1)
                           .I32(0).I32(0).U8(0),
                 0x46);
  expected.Block(0x47, TRecordBytes().I32(0).I32(0).I32(0).I32(1).U8(0).U8(0), 0x48);
  expected.Block(0x49, TRecordBytes().I32(0).I32(0).I32(0).I32(0).I32(100000).I32(1).U8(0), 0x4A);
  TRecordBytes rectangleBody;
  // Four corners with two coordinates each, all zero by default; layer, rotation and two flags
  // follow.
  for (int i = 0; i < 8; ++i) rectangleBody.I32(0);
  expected.Block(0x4B, rectangleBody.I32(1).I32(0).U8(0).U8(0), 0x4C);
  // A default polygon has one point at the origin, so the count 1 is followed by one coordinate
  // pair and the body is 10 + 8 = 18 bytes.
  expected.Block(0x4D, TRecordBytes().I32(1).U8(0).U8(0).I32(1).I32(0).I32(0), 0x4E);
  // Closes the planar block first and the footprint last, the reverse of the order in which they
  // were opened.
  expected.U8(0x42).U8(0x3A);
  EXPECT_EQ(Written(writer), expected.Data);
}

// Golden bytes written out by hand from the record layouts (not from the writer): a footprint
// whose four texts are of 1, 126 and 127 bytes and empty, pads whose designators are
// of 1, 126 and 127 bytes, and a text primitive with an empty text. Each short text
// field is the count c = n + 1, the length n and the text's first n <= 126 bytes; a
// text over 126 bytes has the extension e = L + 1: the whole text and a zero byte.
TRecordBytes Repeat(char c, std::size_t n) { return TRecordBytes().Raw(std::string(n, c)); }

// Uses the text lengths on both sides of the 126-byte limit and spells the bytes out one by one,
// so lengths and byte order are checked without help from the record builder's integer fields. The
// golden bytes then go through the reader as well.
TEST(SaveFotrelLibrary, TextFieldsGoldenBytesWrittenByHand) {
  TPureFootprint footprint;
  footprint.SetName("X");
  footprint.SetLibrary(std::string(126, 'L'));
  footprint.SetDefaultName(std::string(127, 'D'));
  footprint.SetDescription("");
  const std::string designators[] = {"1", std::string(126, 'a'), std::string(127, 'b')};
  for (std::int32_t i = 0; i < 3; ++i) {
    TBasePad pad;
    pad.SetNumber(i + 1);
    pad.SetDesignator(designators[i]);
    pad.SetLocation({0, 0});
    pad.StorePadModuleID(0);
    footprint.AddPad(&pad);
  }
  TDataPCBText text;
  text.SetText("");
  text.SetFontID(1);
  text.SetLocation({0, 0});
  text.SetRotation(0);
  text.SetMirror(0);
  text.SetLayer(69);
  text.SetBoxWidth(0);
  text.SetBoxHeight(0);
  text.SetLocked(0);
  footprint.GetPlanarSystem().AddText(&text);

  TRecordBytes golden;
  // Footprint record. By its table: (1 + 2) + (1 + 127) + (1 + 127) + (1 + 1) bytes of
  // short fields and (4 + 0) + (4 + 0) + (4 + 128) + (4 + 0) of extensions: 405 (0x0195).
  golden.U8(0x39).U8(0x95).U8(0x01);
  golden.U8(0x02).U8(0x01).Raw("X");
  // The count 0x7F is 127, the length byte plus 126 text bytes. The 127-byte name on the next line
  // has the same two leading bytes, so the short field alone can't tell whether a text was cut.
  golden.U8(0x7F).U8(0x7E).Append(Repeat('L', 126));
  golden.U8(0x7F).U8(0x7E).Append(Repeat('D', 126));
  golden.U8(0x01).U8(0x00);
  golden.U8(0x00).U8(0x00).U8(0x00).U8(0x00);
  golden.U8(0x00).U8(0x00).U8(0x00).U8(0x00);
  // Only the third name has an extension. Its length 0x80 is 128: the 127 text bytes, which repeat
  // the 126 already in the short field, and the zero byte.
  golden.U8(0x80).U8(0x00).U8(0x00).U8(0x00).Append(Repeat('D', 127)).U8(0x00);
  golden.U8(0x00).U8(0x00).U8(0x00).U8(0x00);
  // Pad records, v = c + 21 + e: 23 (0x17), 148 (0x94), 127 + 21 + 128 = 276 (0x0114).
  const auto padHead = [&golden](std::uint8_t number) {
    // The number is written as one byte and three zeros, which is enough for the small pad numbers
    // here; the eight zeros below are the location (0, 0).
    golden.U8(number).U8(0).U8(0).U8(0);
    golden.U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
  };
  const TRecordBytes zero4 = TRecordBytes().U8(0).U8(0).U8(0).U8(0);
  golden.U8(0x3B).U8(0x17).U8(0x00);
  padHead(1);
  // The first group of four zeros is the stored pad stack id, the second the extension length,
  // which is 0 for a text that fits.
  golden.U8(0x02).U8(0x01).Raw("1").Append(zero4).Append(zero4).U8(0x3C);
  golden.U8(0x3B).U8(0x94).U8(0x00);
  padHead(2);
  golden.U8(0x7F).U8(0x7E).Append(Repeat('a', 126)).Append(zero4).Append(zero4).U8(0x3C);
  golden.U8(0x3B).U8(0x14).U8(0x01);
  padHead(3);
  // Only the id is zero here; the next line supplies the extension length that is zero for the
  // other two pads.
  golden.U8(0x7F).U8(0x7E).Append(Repeat('b', 126)).Append(zero4);
  golden.U8(0x80).U8(0x00).U8(0x00).U8(0x00).Append(Repeat('b', 127)).U8(0x00).U8(0x3C);
  // Planar block, tag set 2, with the text record: v = c + 32 + e = 1 + 32 + 0 = 33 (0x21).
  golden.U8(0x41);
  golden.U8(0x43).U8(0x21).U8(0x00);
  golden.U8(0x01);                                        // font id
  golden.Append(zero4).Append(zero4);                     // location
  golden.U8(0x00);                                        // mirrored
  golden.Append(zero4);                                   // rotation
  golden.U8(0x45).U8(0x00).U8(0x00).U8(0x00);             // layer 69
  golden.U8(0x01).U8(0x00);                               // the empty text: count 1, length 0
  golden.U8(0x00).Append(zero4).Append(zero4);            // locked, box width, box height
  golden.Append(zero4);                                   // no extension
  golden.U8(0x44);
  golden.U8(0x42).U8(0x3A);

  platform::RecordWriter writer;
  WriteFootprintBlock(writer, footprint);
  // Checked before the bytes so that a refused record reports the writer's own reason instead of a
  // long byte difference.
  ASSERT_FALSE(writer.Failed()) << writer.ErrorDetail();
  EXPECT_EQ(Written(writer), golden.Data);

  // The same bytes read back through the board side's reader.
  platform::RecordReader reader(golden.Data, "The File Format Is Error ");
  // ReadFootprintFromFile starts behind the footprint's opening tag, so the caller reads that tag.
  // Reaching the end afterwards shows that the function consumes the closing tag itself.
  ASSERT_EQ(reader.U8(), 0x39);
  TPureFootprint read;
  ASSERT_TRUE(ReadFootprintFromFile(read, reader)) << reader.ErrorDetail();
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(read.GetName(), "X");
  // Reading a single block keeps the stored library name. Reading a whole library file is
  // different: there the tests expect the file's path in this field.
  EXPECT_EQ(read.GetLibrary(), std::string(126, 'L'));
  EXPECT_EQ(read.GetDefaultName(), std::string(127, 'D'));
  EXPECT_EQ(read.GetDescription(), "");
  ASSERT_EQ(read.GetPadCount(), 3);
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(read.GetPad(i)->GetDesignator(), designators[i]);
  ASSERT_EQ(read.GetPlanarSystem().GetTextCount(), 1);
  EXPECT_EQ(read.GetPlanarSystem().GetText(0)->GetText(), "");
  EXPECT_EQ(read.GetPlanarSystem().GetText(0)->GetLayer(), 69);
}

// The planar tags are written even with nothing between them, and a default footprint still has
// its complete record with four empty names.
TEST(SaveFotrelLibrary, FootprintWithoutPadsStillGetsItsPlanarBlock) {
  TPureFootprint footprint;
  platform::RecordWriter writer;
  WriteFootprintBlock(writer, footprint);
  TRecordBytes expected;
  expected.U8(0x39).Record(TRecordBytes().Short("").Short("").Short("").Short("").I32(0).I32(0).I32(0).I32(0));
  expected.U8(0x41).U8(0x42).U8(0x3A);
  EXPECT_EQ(Written(writer), expected.Data);
}

// A board's own library starts with its nameless placeholder of id 0 (the free
// pads' footprint, pads and all), which is not written; a fresh board snapshot
// gives id 0 to its first real footprint, which is.
TEST(SaveFotrelLibrary, OnlyTheBoardPlaceholderIsLeftOut) {
  auto placeholderWithPad = std::make_unique<TPureFootprint>();
  // The sample footprint is a temporary that is destroyed at the end of this statement, so the pad
  // must be copied by AddPad, not kept by pointer.
  placeholderWithPad->AddPad(SampleFootprint()->GetPad(0));
  ASSERT_EQ(placeholderWithPad->GetPadCount(), 1);
  auto named = SampleFootprint();
  named->SetName("FIRST");
  // A null first footprint stands for an empty, nameless one, which the loop creates itself.
  struct Case {
    const char* what;
    const TPureFootprint* first;
    bool firstWritten;
  } cases[] = {
      {"empty placeholder", nullptr, false},
      {"placeholder with a free pad", placeholderWithPad.get(), false},
      {"named footprint of id 0", named.get(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPureFotrelDatabase library(1);
    if (c.first != nullptr)
      library.AddFootprintCopy(c.first);
    else
      library.AddFootprint(std::make_unique<TPureFootprint>());
    library.AddFootprint(SampleFootprint());
    // The first footprint has id 0 in all three cases, so the id alone can't decide what is left
    // out. The cases differ in name and pads, and only the named one is expected in the output.
    ASSERT_EQ(library.GetFootprint(0)->GetId(), 0);
    platform::RecordWriter all;
    WriteLibraryFootprints(all, library);
    // The expected bytes come from the block writer itself, so this test covers only which
    // footprints are written and in what order; the golden tests cover the bytes.
    platform::RecordWriter expected;
    if (c.firstWritten) WriteFootprintBlock(expected, *library.GetFootprint(0));
    WriteFootprintBlock(expected, *library.GetFootprint(1));
    EXPECT_EQ(Written(all), Written(expected));
  }
}

// Every stored field of two data-only footprints; `library` is what the reader sets.
void ExpectSameFootprint(const TPureFootprint& a, const TPureFootprint& b, const std::string& library) {
  EXPECT_EQ(a.GetName(), b.GetName());
  // The name stored in the first footprint is not compared, because the reader replaces it with
  // the path that the caller passes in.
  EXPECT_EQ(library, b.GetLibrary());
  EXPECT_EQ(a.GetDefaultName(), b.GetDefaultName());
  EXPECT_EQ(a.GetDescription(), b.GetDescription());

  const TPurePadModuleSystem& sa = a.GetPadModuleSystem();
  const TPurePadModuleSystem& sb = b.GetPadModuleSystem();
  // A failed ASSERT leaves only this helper, not the calling test. The counts need it because the
  // loops index both sides with the first side's count.
  ASSERT_EQ(sa.GetCount(), sb.GetCount());
  for (std::int32_t i = 0; i < sa.GetCount(); ++i) {
    const TPurePadModule* x = sa.GetByIndex(i);
    const TPurePadModule* y = sb.GetByIndex(i);
    EXPECT_EQ(x->GetId(), y->GetId());
    EXPECT_EQ(x->GetName(), y->GetName());
    EXPECT_EQ(x->GetHoleSize(), y->GetHoleSize());
    EXPECT_EQ(x->GetHoleYSize(), y->GetHoleYSize());
    EXPECT_EQ(x->GetHoleRotation(), y->GetHoleRotation());
    EXPECT_EQ(x->GetHoleShape(), y->GetHoleShape());
    EXPECT_EQ(x->GetStackMode(), y->GetStackMode());
    EXPECT_EQ(x->GetOffsetX(), y->GetOffsetX());
    EXPECT_EQ(x->GetOffsetY(), y->GetOffsetY());
    EXPECT_EQ(x->GetRotation(), y->GetRotation());
    EXPECT_EQ(x->GetTestpointTop(), y->GetTestpointTop());
    EXPECT_EQ(x->GetTestpointBottom(), y->GetTestpointBottom());
    EXPECT_EQ(x->GetPlated(), y->GetPlated());
    EXPECT_EQ(x->GetPasteMaskExpansion(), y->GetPasteMaskExpansion());
    EXPECT_EQ(x->GetSolderMaskExpansion(), y->GetSolderMaskExpansion());
    EXPECT_EQ(x->GetTentingTop(), y->GetTentingTop());
    EXPECT_EQ(x->GetTentingBottom(), y->GetTentingBottom());
    EXPECT_EQ(x->GetIsSMD(), y->GetIsSMD());
    ASSERT_EQ(x->GetPanCount(), y->GetPanCount());
    for (std::int32_t k = 0; k < x->GetPanCount(); ++k) {
      EXPECT_EQ(x->GetPan(k)->GetLayer(), y->GetPan(k)->GetLayer());
      EXPECT_EQ(x->GetPan(k)->GetXSize(), y->GetPan(k)->GetXSize());
      EXPECT_EQ(x->GetPan(k)->GetYSize(), y->GetPan(k)->GetYSize());
      EXPECT_EQ(x->GetPan(k)->GetShape(), y->GetPan(k)->GetShape());
    }
  }

  ASSERT_EQ(a.GetPadCount(), b.GetPadCount());
  for (std::int32_t i = 0; i < a.GetPadCount(); ++i) {
    const TBasePad* x = a.GetPad(i);
    const TBasePad* y = b.GetPad(i);
    EXPECT_EQ(x->GetId(), y->GetId());
    EXPECT_EQ(x->GetNumber(), y->GetNumber());
    EXPECT_EQ(x->GetLocation(), y->GetLocation());
    EXPECT_EQ(x->GetDesignator(), y->GetDesignator());
    EXPECT_EQ(x->GetStoredPadStackId(), y->GetStoredPadStackId());
  }

  const TPurePCBPlanarSystem& pa = a.GetPlanarSystem();
  const TPurePCBPlanarSystem& pb = b.GetPlanarSystem();
  // Takes the common base class, so the fields shared by all primitives are compared in one place;
  // each loop below adds only the fields of its own kind.
  const auto base = [](const TBasePCBShape* x, const TBasePCBShape* y) {
    EXPECT_EQ(x->GetId(), y->GetId());
    EXPECT_EQ(x->GetLayer(), y->GetLayer());
    EXPECT_EQ(x->GetLocked(), y->GetLocked());
  };
  ASSERT_EQ(pa.GetTextCount(), pb.GetTextCount());
  for (std::int32_t i = 0; i < pa.GetTextCount(); ++i) {
    const TDataPCBText* x = pa.GetText(i);
    const TDataPCBText* y = pb.GetText(i);
    base(x, y);
    EXPECT_EQ(x->GetText(), y->GetText());
    EXPECT_EQ(x->GetFontID(), y->GetFontID());
    EXPECT_EQ(x->GetLocation(), y->GetLocation());
    EXPECT_EQ(x->GetMirror(), y->GetMirror());
    EXPECT_EQ(x->GetRotation(), y->GetRotation());
    EXPECT_EQ(x->GetBoxWidth(), y->GetBoxWidth());
    EXPECT_EQ(x->GetBoxHeight(), y->GetBoxHeight());
  }
  ASSERT_EQ(pa.GetArcCount(), pb.GetArcCount());
  for (std::int32_t i = 0; i < pa.GetArcCount(); ++i) {
    const TDataPCBArc* x = pa.GetArc(i);
    const TDataPCBArc* y = pb.GetArc(i);
    base(x, y);
    EXPECT_EQ(x->GetWidth(), y->GetWidth());
    EXPECT_EQ(x->GetCenter(), y->GetCenter());
    EXPECT_EQ(x->GetStartPoint(), y->GetStartPoint());
    EXPECT_EQ(x->GetEndPoint(), y->GetEndPoint());
    EXPECT_EQ(x->GetRadiusPoint(), y->GetRadiusPoint());
    EXPECT_EQ(x->GetRadius(), y->GetRadius());
    EXPECT_EQ(x->GetStartAngle(), y->GetStartAngle());
    EXPECT_EQ(x->GetEndAngle(), y->GetEndAngle());
  }
  ASSERT_EQ(pa.GetCircleCount(), pb.GetCircleCount());
  for (std::int32_t i = 0; i < pa.GetCircleCount(); ++i) {
    base(pa.GetCircle(i), pb.GetCircle(i));
    EXPECT_EQ(pa.GetCircle(i)->GetCenter(), pb.GetCircle(i)->GetCenter());
    EXPECT_EQ(pa.GetCircle(i)->GetRadius(), pb.GetCircle(i)->GetRadius());
    EXPECT_EQ(pa.GetCircle(i)->GetKeepout(), pb.GetCircle(i)->GetKeepout());
  }
  ASSERT_EQ(pa.GetLineCount(), pb.GetLineCount());
  for (std::int32_t i = 0; i < pa.GetLineCount(); ++i) {
    const TDataPCBLine* x = pa.GetLine(i);
    const TDataPCBLine* y = pb.GetLine(i);
    base(x, y);
    EXPECT_EQ(x->GetWidth(), y->GetWidth());
    EXPECT_EQ((TPoint{x->GetX1(), x->GetY1()}), (TPoint{y->GetX1(), y->GetY1()}));
    EXPECT_EQ((TPoint{x->GetX2(), x->GetY2()}), (TPoint{y->GetX2(), y->GetY2()}));
  }
  ASSERT_EQ(pa.GetRectangleCount(), pb.GetRectangleCount());
  for (std::int32_t i = 0; i < pa.GetRectangleCount(); ++i) {
    const TDataPCBRectangle* x = pa.GetRectangle(i);
    const TDataPCBRectangle* y = pb.GetRectangle(i);
    base(x, y);
    EXPECT_EQ(x->GetCorner1(), y->GetCorner1());
    EXPECT_EQ(x->GetCorner2(), y->GetCorner2());
    EXPECT_EQ(x->GetCorner3(), y->GetCorner3());
    EXPECT_EQ(x->GetCorner4(), y->GetCorner4());
    EXPECT_EQ(x->GetRotation(), y->GetRotation());
    EXPECT_EQ(x->GetKeepout(), y->GetKeepout());
  }
  ASSERT_EQ(pa.GetPolygonCount(), pb.GetPolygonCount());
  for (std::int32_t i = 0; i < pa.GetPolygonCount(); ++i) {
    const TDataPCBPolygon* x = pa.GetPolygon(i);
    const TDataPCBPolygon* y = pb.GetPolygon(i);
    base(x, y);
    EXPECT_EQ(x->GetKeepout(), y->GetKeepout());
    ASSERT_EQ(x->GetPointCount(), y->GetPointCount());
    for (std::int32_t k = 0; k < x->GetPointCount(); ++k) EXPECT_EQ(x->GetPoints()[k], y->GetPoints()[k]);
  }
}

// A library with every kind of object and value worth a round trip.
void FillLibrary(TPureFotrelDatabase& library) {
  library.GetBoardOption().SetUnit(0);
  library.GetBoardOption().SetSnapX(12345);
  library.GetBoardOption().SetSheetX(-77);
  library.GetSystemColor().SetBoardAreaColor(0x00ABCDEF);
  library.GetSystemColor().SetPadHoleShow(0);
  TLayer* layer = library.GetLayerStack().GetLayer(7);
  layer->SetEnabled(1);
  layer->SetColor(0x00010203);
  layer->SetName("Inner 6");
  layer->AddNetName("GND");

  // At 300 bytes this can't fit a short field, so wherever it is used the text has to return
  // through an extension.
  const std::string longText(300, 'L');
  const std::string chinese = "\xE5\xBC\x95\xE8\x84\x9A";  // two characters
  // The index picks the special values: footprint 0 has an empty description, 1 a long name and
  // text, and 2 a Chinese default name. The library name is left unset, since reading replaces it.
  for (std::int32_t f = 0; f < 3; ++f) {
    auto footprint = std::make_unique<TPureFootprint>();
    footprint->SetName(f == 1 ? longText : "FP" + std::to_string(f));
    footprint->SetDefaultName(f == 2 ? chinese : "U?");
    footprint->SetDescription(f == 0 ? "" : "described");
    for (std::int32_t s = 0; s < 2; ++s) {
      TPurePadModule padStack;
      padStack.SetName(s == 0 ? "Round" : longText);
      padStack.SetHoleSize(100 + s);
      padStack.SetHoleYSize(200 + s);
      // Negative values are used on purpose in several fields; the comparison is exact, so they
      // must come back with their sign and without being wrapped.
      padStack.SetHoleRotation(-5);
      padStack.SetHoleShape(2);
      padStack.SetOffsetX(-7);
      padStack.SetOffsetY(8);
      padStack.SetRotation(450000);
      padStack.SetTestpointTop(0);
      padStack.SetPlated(0);
      padStack.SetPasteMaskExpansion(-9);
      padStack.SetSolderMaskExpansion(11);
      padStack.SetTentingBottom(1);
      padStack.SetStackMode(kStackFull);
      padStack.AddPanForLayer(padStack.GetPan(0), 5);
      // Relies on at least three pans being present once the one for layer 5 has been added above.
      padStack.GetPan(2)->SetShape(2);
      if (s == 1) padStack.SetSMD(1);
      footprint->GetPadStackTable().AddCopy(&padStack);
    }
    for (std::int32_t p = 0; p < 4; ++p) {
      TBasePad pad;
      pad.SetNumber(p + 1);
      pad.SetLocation({p * 1000, -p});
      pad.SetDesignator(p == 3 ? longText : (p == 2 ? chinese : std::to_string(p)));
      // Alternates between 1 and 2, so neighbouring pads refer to different ids and a mix-up
      // between pads would be noticed.
      pad.StorePadModuleID(1 + p % 2);
      footprint->AddPad(&pad);
    }
    TDataPCBText text;
    text.SetText(f == 1 ? longText : "REF" + std::to_string(f));
    text.SetFontID(static_cast<std::uint8_t>(f));
    text.SetLocation({-1, -2});
    text.SetRotation(2700000);
    text.SetMirror(1);
    text.SetLayer(70);
    text.SetLocked(1);
    text.SetBoxWidth(33);
    text.SetBoxHeight(44);
    footprint->GetPlanarSystem().AddText(&text);
    // The same object is added a second time with an empty text and all other fields kept, so an
    // empty text follows a filled one in each footprint.
    text.SetText("");
    footprint->GetPlanarSystem().AddText(&text);
    TDataPCBArc arc;
    arc.SetCenterX(10);
    arc.SetCenterY(20);
    arc.SetStartX(30);
    arc.SetStartY(40);
    arc.SetEndX(50);
    arc.SetEndY(60);
    arc.SetStoredRadius(70);
    arc.SetWidth(80);
    arc.SetStoredStartAngle(100);
    // The largest angle the writer leaves alone: 3600000 would be written as 0 and the exact
    // comparison after reading would fail.
    arc.SetStoredEndAngle(3599999);
    arc.SetRadiusPointX(-3);
    arc.SetRadiusPointY(-4);
    arc.SetLayer(69);
    arc.SetLocked(1);
    footprint->GetPlanarSystem().AddArc(&arc);
    TDataPCBCircle circle;
    circle.SetLayer(71);
    circle.SetKeepout(1);
    footprint->GetPlanarSystem().AddCircle(&circle);
    // Width and layer vary with the index, so a change in the order of the lines shows up in the
    // index-by-index comparison.
    for (std::int32_t l = 0; l < 5; ++l) {
      TDataPCBLine line;
      line.SetWidth(l);
      line.SetLayer(69 + l % 2);
      footprint->GetPlanarSystem().AddLine(&line);
    }
    TDataPCBRectangle rectangle;
    rectangle.SetRotation(300000);
    rectangle.SetKeepout(1);
    footprint->GetPlanarSystem().AddRectangle(&rectangle);
    TDataPCBPolygon polygon;
    polygon.SetPointCount(4);
    // Assigns four points to match the count set above. The last one uses the 32-bit limits, which
    // must pass through the file without overflow or scaling.
    polygon.GetPoints() = {{0, 0}, {10, 0}, {10, 10}, {INT32_MIN, INT32_MAX}};
    polygon.SetLayer(73);
    footprint->GetPlanarSystem().AddPolygon(&polygon);
    library.AddFootprint(std::move(footprint));
  }
}

// Saves a filled library, reads it into a fresh one and compares the two. It checks that writer
// and reader agree; the golden tests are what tie both to fixed bytes.
TEST(SaveFotrelLibrary, WriteThenReadGivesTheSameLibrary) {
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler handler(&box);
  TTempFolder folder;
  TPureFotrelDatabase library(0);
  FillLibrary(library);
  std::string error;
  ASSERT_TRUE(SaveFotrelLibrary(library, folder.Folder(), "round.Fotrel", &error)) << error;

  TPureFotrelDatabase read(0);
  ASSERT_TRUE(ReadFootprintLibraryFile(read, folder.File("round.Fotrel"), 1));
  // The read must finish without putting any question or message to the user.
  EXPECT_TRUE(box.Asked().empty());

  ASSERT_EQ(read.GetFootprintCount(), library.GetFootprintCount());
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.GetFootprint(i)->GetId(), library.GetFootprint(i)->GetId());
    ExpectSameFootprint(*library.GetFootprint(i), *read.GetFootprint(i), folder.File("round.Fotrel"));
  }
  // The saved file carries one font block, so one font is expected, with the size that the header
  // test found.
  ASSERT_EQ(read.GetFontTable().GetCount(), 1);
  EXPECT_EQ(read.GetFontTable().GetFont(0)->GetDFontSize(), 1000000);

  const TPCBBoardOption& a = library.GetBoardOption();
  const TPCBBoardOption& b = read.GetBoardOption();
  EXPECT_EQ(a.GetUnit(), b.GetUnit());
  EXPECT_EQ(a.GetSnapX(), b.GetSnapX());
  EXPECT_EQ(a.GetAreaX(), b.GetAreaX());
  EXPECT_EQ(a.GetAreaHeight(), b.GetAreaHeight());
  EXPECT_EQ(read.GetSystemColor().GetBoardAreaColor(), 0x00ABCDEF);
  EXPECT_EQ(read.GetSystemColor().GetPadHoleShow(), 0);
  for (std::int32_t i = 0; i < library.GetLayerStack().GetCount(); ++i) {
    const TLayer* x = library.GetLayerStack().GetLayerByIndex(i);
    // Looks the layer up by its code, not its index, so the comparison doesn't depend on the
    // position of layers in the stack that was read.
    const TLayer* y = read.GetLayerStack().GetLayer(x->GetCode());
    // The file has blocks for enabled layers only. Any other layer keeps whatever the fresh
    // library gave it, so comparing it would say nothing about the file.
    if (x->GetEnabled() != 1) continue;
    SCOPED_TRACE(x->GetCode());
    EXPECT_EQ(x->GetColor(), y->GetColor());
    EXPECT_EQ(x->GetName(), y->GetName());
    EXPECT_EQ(x->GetVisible(), y->GetVisible());
    EXPECT_EQ(x->GetNetCount(), y->GetNetCount());
  }
  EXPECT_EQ(read.GetLayerStack().GetLayer(7)->GetName(), "Inner 6");
}

// A file cut anywhere loads all of what it holds or nothing; it never half-loads a footprint.
TEST(SaveFotrelLibrary, EveryCutOfAWrittenFileLoadsAllOrNothing) {
  TTempFolder folder;
  TPureFotrelDatabase library(0);
  library.AddFootprint(SampleFootprint());
  ASSERT_TRUE(SaveFotrelLibrary(library, folder.Folder(), "whole.Fotrel"));
  const std::vector<std::uint8_t> whole = folder.Read("whole.Fotrel");
  std::size_t loaded = 0;
  // Runs from an empty file up to and including the full size, so the last pass is the uncut file.
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    const std::string path =
        folder.Write("cut.Fotrel", std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    TPureFotrelDatabase read(0);
    if (!ReadFootprintLibraryFile(read, path, 0)) {
      // A failed read must leave the library untouched. Cuts inside the footprint block come after
      // a complete font block, so the font count shows that blocks read earlier are not kept
      // either.
      EXPECT_EQ(read.GetFootprintCount(), 0) << size;
      EXPECT_EQ(read.GetFontTable().GetCount(), 0) << size;
      continue;
    }
    ++loaded;
    // Only a cut between two blocks reads; the footprint is the last block.
    EXPECT_EQ(read.GetFootprintCount(), size == whole.size() ? 1 : 0) << size;
  }
  // A reader that refused everything would pass the loop, since each pass would take the failure
  // branch. At least two sizes must load: the cut just before the footprint block and the whole
  // file.
  EXPECT_GE(loaded, 2u);
}

// An oversized record must make the save fail without touching the file already there; once the
// record fits, the same call must replace that file.
TEST(SaveFotrelLibrary, ARecordTooLongForTheFormatKeepsTheOldFile) {
  TTempFolder folder;
  folder.Write("old.Fotrel", {1, 2, 3});
  TPureFotrelDatabase library(0);
  auto footprint = std::make_unique<TPureFootprint>();
  TDataPCBPolygon polygon;
  // 1300 points make 10410 bytes, 170 more than the body may hold.
  polygon.SetPointCount(1300);  // 10 + 8 * 1300 bytes: over the 10240-byte body
  footprint->GetPlanarSystem().AddPolygon(&polygon);
  library.AddFootprint(std::move(footprint));
  std::string error;
  EXPECT_FALSE(SaveFotrelLibrary(library, folder.Folder(), "old.Fotrel", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(folder.Read("old.Fotrel"), (std::vector<std::uint8_t>{1, 2, 3}));

  // Removes the oversized polygon first; otherwise it would still be in the footprint and the
  // second save would fail too.
  library.GetFootprint(0)->GetPlanarSystem().FreeObjects();
  // This is the largest count that fits: one more point would give 10 + 8 * 1279 = 10242 bytes.
  polygon.SetPointCount(1278);  // 10 + 8 * 1278 = 10234 bytes: fits
  library.GetFootprint(0)->GetPlanarSystem().AddPolygon(&polygon);
  EXPECT_TRUE(SaveFotrelLibrary(library, folder.Folder(), "old.Fotrel", &error)) << error;
  // Any size other than the three old bytes shows that the file was replaced; the content is
  // covered by the other tests.
  EXPECT_NE(folder.Read("old.Fotrel").size(), 3u);
}

// A folder that doesn't exist must give a false result and an error text, so the caller has
// something to show.
TEST(SaveFotrelLibrary, UnwritableFolderFails) {
  TPureFotrelDatabase library(0);
  std::string error;
  EXPECT_FALSE(SaveFotrelLibrary(library, "/nonexistent-folder-of-the-writer-test/", "x.Fotrel", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace board
