/*
 * Checks the bytes that pins, parameters, wiring objects, parts and components save against bodies
 * spelled out field by field, and checks what the readers make of such bytes. Writers are filled
 * through setters and saved into a TSchFileWriter, whose Out holds the result. A reader's
 * LoadFromStream starts behind the open tag, so that byte is taken first, by hand or inside
 * LoadRecord. Because the expected bytes are mostly built without the writers, a mistake shared by
 * a writer and its reader still shows up. Containers keep child records between their own body and
 * their close tag.
 */
#include <gtest/gtest.h>

#include "schematic/files/ComponentRecords.h"
#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/files/GraphicRecords.h"
#include "schematic/files/WiringRecords.h"
#include "schematic/files/tests/ByteFixture.h"
#include "platform/RecordingCanvas.h"
#include "schematic/model/SchPCBView.h"

namespace schematic::files {
namespace {

using testing::Bytes;
using testing::LoadRecord;

// An embedded text: font id, anchor, mirror, visible, orientation code, colour, string.
Bytes Embedded(int fontId, std::int32_t x, std::int32_t y, int code, std::uint32_t colour, const Bytes& string) {
  // The fixed part is 17 bytes: 2 + 8 + 1 + 1 + 1 + 4. With the count and length bytes of a string
  // of n bytes the whole is 19 + n. The string comes in as ready bytes, not as text, so that a
  // caller controls its count byte too.
  return Bytes().u16(fontId).pt(x, y).u8(0).u8(1).u8(code).i32(colour).raw(string.v);
}

// The literals here mirror the setters of the pin test below and must change together with them.
// The tail is whatever follows the designator text: the connect-to field of a hidden pin, or
// nothing.
Bytes PinBody(int hidden, const Bytes& nameString, const Bytes& tail) {
  return Bytes()
      .u8(hidden)
      .pt(100, 200)
      .u8(1)                // 90 degrees
      .i32(3000000)
      .i32(0)
      .u8(4)                // passive
      .u8(6).u8(1).u8(0).u8(1)
      .text("desc")
      .raw(Embedded(2, 1, 2, 1, 0, nameString).v)  // the texts turn with the pin
      .raw(Embedded(2, 3, 4, 1, 0, Bytes().text("7")).v)
      .raw(tail.v);
}

// Both passes give the pin the same connect-to name and flag, and only the hidden byte differs. A
// visible pin therefore proves that the writer drops values that are set, not merely that it has
// none to write.
TEST(ConnectorRecordsTest, PinsStoreTheConnectToFieldOnlyWhenHidden) {
  for (int hidden : {0, 1}) {
    TSave_Pin pin;
    pin.SetLocation({100, 200});
    pin.SetOrientation(90);
    pin.SetLength(3000000);
    pin.SetInsideSymbol(6);
    pin.SetInsideEdgeSymbol(1);
    pin.SetOutsideSymbol(1);
    pin.SetDescription("desc");
    pin.SetHidden(static_cast<std::uint8_t>(hidden));
    pin.SetConnectTo("GND");
    pin.SetConnectToUsed(1);
    for (TText* text : {&pin.GetNameText(), &pin.GetDesignatorText()}) {
      text->SetFontId(2);
      text->SetColor(0);
    }
    pin.GetNameText().SetLocation({1, 2});
    pin.GetNameText().SetText("CLK");
    pin.GetDesignatorText().SetLocation({3, 4});
    pin.GetDesignatorText().SetText("7");
    TSchFileWriter stream;
    pin.SaveToStream(stream);
    // The hidden tail takes 6 bytes: count 4, length 3, the three letters and the used flag. A
    // visible pin has no placeholder in its place, so a reader has to look at the hidden byte, the
    // first of the body, to know whether to expect it.
    const Bytes tail = hidden ? Bytes().u8(4).u8(3).raw("GND").u8(1) : Bytes();
    const Bytes body = PinBody(hidden, Bytes().text("CLK"), tail);
    // The pin's own fields take 23 bytes and the description 2 + 4, which gives 25 + 4. The name
    // text adds 19 + 3 and the designator 19 + 1, so a visible pin has 71 bytes and a hidden one
    // 77.
    EXPECT_EQ(body.v.size(), 25u + 4u + (19u + 3u) + (19u + 1u) + (hidden ? 6u : 0u));
    EXPECT_EQ(stream.Out.Data(), Bytes().record(0x7C, body).v) << hidden;

    platform::RecordReader in(stream.Out.Data(), kFormatError, "fixture");
    in.U8();
    TOpen_Pin back;
    back.LoadFromStream(in);
    ASSERT_FALSE(in.Failed()) << in.ErrorDetail();
    EXPECT_EQ(back.GetOrientation(), 90);
    EXPECT_EQ(back.GetLocation(), (TPoint{100, 200}));
    // The end point is not in the record. It follows from location, orientation and length: at 90
    // degrees the pin runs along Y, so 200 + 3000000 gives 3000200 and X stays 100.
    EXPECT_EQ(back.GetEndPoint(), (TPoint{100, 3000200}));
    EXPECT_EQ(back.GetNameText().GetLocation(), (TPoint{1, 2}));
    EXPECT_EQ(back.GetNameText().GetText(), "CLK");
    EXPECT_EQ(back.GetDesignatorText().GetText(), "7");
    // For a visible pin the fields keep the values of a new TOpen_Pin, an empty name and flag 0,
    // although the saved pin held GND and 1.
    EXPECT_EQ(back.GetConnectTo(), hidden ? "GND" : "");
    EXPECT_EQ(back.GetConnectToUsed(), hidden);
  }
}

// A count of 0 means that no string is stored and the object's present value stays. Two texts are
// read one after the other, so the name CLK must not leak into the designator behind it.
TEST(ConnectorRecordsTest, ASecondEmbeddedTextWithCountZeroKeepsItsOwnDefault) {
  Bytes body = PinBody(0, Bytes().text("CLK"), Bytes());
  // The designator's string is the last byte pair: make its count 0.
  body.v.resize(body.v.size() - 3);
  // The designator string was three bytes, count 2, length 1 and the digit 7. One byte replaces
  // them, because a count of 0 has no length byte after it. The body shrinks from 71 to 69 bytes,
  // and record() works out the length from that.
  body.u8(0);
  TOpen_Pin pin;
  const Bytes file = Bytes().record(0x7C, body);
  platform::RecordReader in(file.v, kFormatError, "fixture");
  in.U8();
  pin.LoadFromStream(in);
  ASSERT_FALSE(in.Failed()) << in.ErrorDetail();
  EXPECT_EQ(pin.GetNameText().GetText(), "CLK");
  EXPECT_EQ(pin.GetDesignatorText().GetText(), TBasePin().GetDesignatorText().GetText());
}

// A parameter body has no tags and no length of its own, so it goes to a plain RecordWriter and is
// read with ReadBody from the first byte. The orientation code stands behind the colour here,
// while in an embedded text it stands before it; the two layouts can't share a reader. 180 degrees
// gives code 2.
TEST(ConnectorRecordsTest, ParameterBodiesKeepEveryFlag) {
  TSave_ParameterText parameter;
  parameter.SetFontId(3);
  parameter.SetLocation({5, 6});
  parameter.SetOrientation(180);
  parameter.SetValue("10k");
  parameter.SetName("Value");
  parameter.SetValueLocked(1);
  parameter.SetAllowDataBaseSync(0);
  parameter.SetParameterType(3);
  platform::RecordWriter out;
  parameter.WriteBody(out);
  const Bytes expected = Bytes()
                             .u16(3).pt(5, 6).u8(0).u8(0).i32(0xFF0000).u8(2)
                             .text("10k")
                             .u8(0).u8(0).u8(1).u8(0).u8(1).u8(3)
                             .text("Value");
  // The fixed part is 17 bytes up to the orientation code, 2 for the value's count and length, 6
  // for the flags and the type, and 2 for the name's count and length: 27. The strings 10k and
  // Value add 3 and 5.
  EXPECT_EQ(expected.v.size(), 27u + 3u + 5u);
  EXPECT_EQ(out.Data(), expected.v);

  platform::RecordReader in(expected.v, kFormatError, "fixture");
  TOpen_ParameterText back;
  back.ReadBody(in);
  EXPECT_EQ(back.GetValueLocked(), 1);
  EXPECT_EQ(back.GetAllowDataBaseSync(), 0);
  // The test never sets library sync, so 1 is the default carried through the file. Database sync
  // is 0 and the lock is 1, both set by the test, so a reader that mixed up the two sync flags
  // would be caught.
  EXPECT_EQ(back.GetAllowLibrarySync(), 1);
  EXPECT_EQ(back.GetOrientation(), 180);
  EXPECT_EQ(back.GetName(), "Value");
  EXPECT_EQ(back.GetValue(), "10k");
  EXPECT_EQ(back.GetParameterType(), 3);
}

// The negative X checks that coordinates are signed: -5 is stored as FB FF FF FF and must come
// back as -5. The colour 128 is not set here; it is the value the junction has after Init.
TEST(ConnectorRecordsTest, JunctionRecord) {
  TSave_Junction junction;
  junction.Init();
  junction.SetLocation({-5, 7});
  junction.SetSizeIndex(2);
  TSchFileWriter stream;
  junction.SaveToStream(stream);
  const Bytes expected = Bytes().record(0xA0, Bytes().pt(-5, 7).i32(128).u8(2));
  EXPECT_EQ(stream.Out.Data(), expected.v);
  platform::RecordReader in(expected.v, kFormatError, "fixture");
  in.U8();
  TOpen_Junction back;
  back.LoadFromStream(in);
  EXPECT_EQ(back.GetLocation(), (TPoint{-5, 7}));
  EXPECT_EQ(back.GetSizeIndex(), 2);
  EXPECT_EQ(back.GetColor(), 128u);
}

// Serves the records whose SaveToStream takes the stream alone; a component also needs a filter
// and is saved by hand. A failed save is reported with its reason but does not stop the test, so
// the caller still gets whatever bytes were written.
template <class Writer>
std::vector<std::uint8_t> Saved(const Writer& writer) {
  TSchFileWriter stream;
  writer.SaveToStream(stream);
  EXPECT_FALSE(stream.Failed()) << stream.Reason();
  return stream.Out.Data();
}

// One segment object is reused for the three appends, which works because the wire stores copies.
// The segments join end to end from (0, 0) to (3, 0), so a node read from the wrong end or the
// wrong segment gives a different point.
TEST(WiringRecordsTest, WiresAndBusesCarryTheirSegmentsAsChildren) {
  TSave_Wire wire;
  TWireSeg segment;
  for (int i = 0; i < 3; ++i) {
    segment.SetStartPoint({i, 0});
    segment.SetEndPoint({i + 1, 0});
    wire.AppendSegmentCopy(&segment);
  }
  Bytes expected;
  // The length 5 covers only the colour and the width index, not the segments. Those follow as
  // whole records, and the close tag 0x9B comes after the last one. A reader that skipped by the
  // length alone would land on the first segment.
  expected.u8(0x9A).u16(5).i32(0x800000).u8(1);
  for (int i = 0; i < 3; ++i) expected.record(0x9C, Bytes().pt(i, 0).pt(i + 1, 0));
  expected.u8(0x9B);
  EXPECT_EQ(Saved(wire), expected.v);

  TOpen_Wire back;
  ASSERT_TRUE(LoadRecord(expected.v, back));
  ASSERT_EQ(back.GetSegmentCount(), 3);
  // Segments are indexed from 0 but numbered from 1 on loading, so index 2 has id 3. The file
  // holds no ids.
  EXPECT_EQ(back.GetSegment(2)->GetId(), 3);
  EXPECT_EQ(back.GetSegment(2)->GetNode().GetLocation(), (TPoint{2, 0}));  // the node at the start
  EXPECT_EQ(back.GetEndNode().GetLocation(), (TPoint{3, 0}));

  TSave_Bus bus;
  // Without segments the close tag follows the body directly, so the wire's frame becomes an
  // ordinary record. The default width index is 2 for a bus and 1 for a wire.
  EXPECT_EQ(Saved(bus), Bytes().record(0x96, Bytes().i32(0x800000).u8(2)).v);
  // Stray bytes between the segments are skipped.
  const Bytes stray = Bytes().u8(0x96).u16(5).i32(1).u8(3).u8(0x55).record(0x98, Bytes().pt(1, 2).pt(3, 4)).u8(0x97);
  // The byte 0x55 stands where a segment tag or the close tag is expected. The reader has to pass
  // over it and still find the segment at 0x98, and LoadRecord also requires it to stop exactly at
  // the end of the data.
  TOpen_Bus busBack;
  ASSERT_TRUE(LoadRecord(stray.v, busBack));
  EXPECT_EQ(busBack.GetSegmentCount(), 1);
  EXPECT_EQ(busBack.GetWidth(), 3);
}

// Font ids run from 2 to 5, a different one for each kind that has a font, so an id taken from a
// wrong field stands out. Defaults that matter to the layout are spelled out as numbers, while
// other colours, the port's length and the entry's side are asked of the object.
TEST(WiringRecordsTest, GoldenBodiesOfTheSmallKinds) {
  TSave_BusEntry entry;
  entry.Init();
  TSave_PowerPort power;
  power.GetNameText().SetText("GND");
  power.SetFontId(2);
  power.SetOrientation(270);
  TSave_NetLabel label;
  label.SetFontId(3);
  label.SetLocation({7, 8});
  TSave_NoERC noErc;
  TSave_Port port;
  port.SetFontId(4);
  TSave_SheetEntry sheetEntry;
  sheetEntry.SetFontId(5);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> saved;
    int tag;
    Bytes body;
    std::size_t size;
  };
  // Saved runs while this table is built, so the objects must be filled before it. The last column
  // is the fixed size plus the name: the power port has 18 + 3 for GND, and its 270 degrees become
  // code 3.
  const Case cases[] = {
      {"bus entry", Saved(entry), 0x9E, Bytes().pt(0, 0).pt(1000000, -1000000).i32(0x800000).u8(1), 21},
      {"power port", Saved(power), 0xA2, Bytes().i32(128).pt(0, 0).u8(3).u8(5).u16(2).text("GND"), 21},
      {"net label", Saved(label), 0xA4, Bytes().i32(label.GetColor()).u16(3).pt(7, 8).u8(0).text("No Name"), 17 + 7},
      {"no-ERC", Saved(noErc), 0xAA, Bytes().i32(255).pt(0, 0), 12},
      {"port", Saved(port), 0xAC,
       Bytes().i32(port.GetLength()).pt(0, 0).u8(0).i32(port.GetBorderColor()).i32(port.GetFillColor()).u8(2).u8(1)
           .i32(port.GetNameText().GetColor()).u16(4).u8(2).text("Port"),
       32 + 4},
      {"sheet entry", Saved(sheetEntry), 0xA8,
       Bytes().pt(0, 0).u8(sheetEntry.GetSide()).u8(0).i32(sheetEntry.GetBorderColor()).i32(sheetEntry.GetFillColor())
           .i32(sheetEntry.GetTextColor()).i32(1).u16(5).text("SheetEntry"),
       30 + 10},
  };
  for (const Case& c : cases) {
    // Checks the fixture itself against the documented size before it is used to judge the writer.
    // If this line fails, the expected body is wrong, not the saved bytes.
    EXPECT_EQ(c.body.v.size(), c.size) << c.name;
    EXPECT_EQ(c.saved, Bytes().record(c.tag, c.body).v) << c.name;
  }
}

// The far end is not stored, so it can only come out right if the length is applied once location
// and orientation are known. From (0, 0) at 90 degrees a length of 3000000 leads to (0, 3000000);
// with the orientation still at 0 it would lie along X.
TEST(WiringRecordsTest, APortReloadsItsFarEndFromLocationOrientationAndLength) {
  TSave_Port port;
  port.SetLocation({0, 0});
  port.SetOrientation(90);
  port.SetLength(3000000);
  TOpen_Port back;
  ASSERT_TRUE(LoadRecord(Saved(port), back));
  EXPECT_EQ(back.GetOrientation(), 90);
  EXPECT_EQ(back.GetLength(), 3000000);
  EXPECT_EQ(back.GetEndPoint(), (TPoint{0, 3000000}));
}

// The two font ids differ, 6 and 7, as do the two entry names, so swapped ids or entries in the
// wrong order would show. As with wires, the symbol stores copies, which lets one entry object
// serve twice.
TEST(WiringRecordsTest, SheetSymbolsCarryTheirEntries) {
  TSave_SheetSymbol symbol;
  symbol.SetDesignatorFontId(6);
  symbol.SetFileNameFontId(7);
  symbol.GetDesignatorText().SetText("U_Power");
  TSheetEntry entry;
  entry.GetNameText().SetText("VCC");
  symbol.AddEntryCopy(&entry);
  entry.GetNameText().SetText("GND");
  symbol.AddEntryCopy(&entry);
  const std::vector<std::uint8_t> bytes = Saved(symbol);
  const TPoint designator = symbol.GetDesignatorText().GetLocation();
  const TPoint fileName = symbol.GetFileNameText().GetLocation();
  const Bytes body = Bytes()
                         .i32(symbol.GetBorderColor()).u8(symbol.GetLineWidth()).u8(symbol.GetDrawSolid())
                         .i32(symbol.GetFillColor())
                         .pt(symbol.GetLocation().X, symbol.GetLocation().Y)
                         .pt(symbol.GetBottomRight().X, symbol.GetBottomRight().Y)
                         .i32(5000000).i32(5000000).u8(1)
                         .u16(6).pt(designator.X, designator.Y)
                         .u16(7).pt(fileName.X, fileName.Y)
                         .text("U_Power").text("Filename.Toldan");
  // The box and its fields take 35 bytes, the two font ids with their anchors 20, and the counts
  // and lengths of the two strings 4, which makes 59. The designator adds 7 and the default file
  // name 15.
  EXPECT_EQ(body.v.size(), 59u + 7u + 15u);
  Bytes expected;
  // Bytes::record would put the close tag right behind the body. Here the entries have to come
  // between them, so the frame is put together step by step and the length again leaves the
  // children out.
  expected.u8(0xA6).u16(static_cast<int>(body.v.size())).raw(body.v);
  for (std::int32_t i = 0; i < 2; ++i) {
    // The symbol hands out plain entries without a save method. Assign moves one into the saving
    // type, and its record then has to match what the symbol wrote for it.
    TSave_SheetEntry writer;
    writer.Assign(symbol.GetEntry(i));
    expected.raw(Saved(writer));
  }
  expected.u8(0xA7);
  EXPECT_EQ(bytes, expected.v);

  TOpen_SheetSymbol back;
  ASSERT_TRUE(LoadRecord(bytes, back));
  ASSERT_EQ(back.GetEntryCount(), 2);
  EXPECT_EQ(back.GetEntry(1)->GetNameText().GetText(), "GND");
  EXPECT_EQ(back.GetDesignatorText().GetText(), "U_Power");
  EXPECT_EQ(back.GetFileNameText().GetText(), "Filename.Toldan");
  EXPECT_EQ(back.GetDesignatorFontId(), 6);
  EXPECT_EQ(back.GetFileNameText().GetFontId(), 7);
  EXPECT_EQ(back.GetWidth(), symbol.GetWidth());
}

// The corner follows from the top-left point and the size, with X growing to the right and Y
// downwards to smaller values. For (10, 100) with width 50 and height 60 it becomes (10 + 50, 100
// - 60) = (60, 40), whatever corner was stored. A single 0 coordinate is not enough to keep the
// stored corner; both must be 0.
TEST(WiringRecordsTest, AStoredSizeMovesASheetSymbolsCornerUnlessTheCornerIsZero) {
  // Top-left corner, bottom-right corner, width and height as stored; the corner read.
  // A stored corner of (0, 0), that of a symbol never resized, stays with any size.
  struct Case {
    const char* name;
    TPoint topLeft, corner;
    std::int32_t width, height;
    TPoint read;
  };
  const Case cases[] = {
      {"in step", {10, 100}, {40, 20}, 30, 80, {40, 20}},
      {"size apart from the corner", {10, 100}, {40, 20}, 50, 60, {60, 40}},
      {"one coordinate 0", {10, 100}, {40, 0}, 50, 60, {60, 40}},
      {"(0, 0), a new symbol's size", {10000000, 10000000}, {0, 0}, 5000000, 5000000, {0, 0}},
      {"(0, 0), another width", {10000000, 10000000}, {0, 0}, 8604480, 5000000, {0, 0}},
      {"(0, 0), another height", {10000000, 10000000}, {0, 0}, 5000000, 7000000, {0, 0}},
  };
  for (const Case& c : cases) {
    const Bytes body = Bytes()
                           .i32(0x80).u8(0).u8(1).i32(0x80FF80)
                           .pt(c.topLeft.X, c.topLeft.Y).pt(c.corner.X, c.corner.Y).i32(c.width).i32(c.height).u8(1)
                           .u16(0).pt(0, 0).u16(0).pt(0, 0)
                           .text("S1").text("Sub.Toldan");
    TOpen_SheetSymbol back;
    ASSERT_TRUE(LoadRecord(Bytes().record(0xA6, body).v, back)) << c.name;
    EXPECT_EQ(back.GetBottomRight(), c.read) << c.name;
    EXPECT_EQ(back.GetWidth(), c.width) << c.name;
    EXPECT_EQ(back.GetHeight(), c.height) << c.name;
    // A second trip through save and load must not move the corner again. For the (0, 0) cases
    // this also requires that copying and saving keep the stored size rather than work it out from
    // the corner.
    TSave_SheetSymbol writer;
    writer.Assign(&back);
    TOpen_SheetSymbol again;
    ASSERT_TRUE(LoadRecord(Saved(writer), again)) << c.name;
    EXPECT_EQ(again.GetBottomRight(), c.read) << c.name;
  }
}

// A component whose body has the given footprints and parameters, written out field
// by field; description "100", library "", reference "Component_1".
Bytes ComponentBody(const Bytes& texts, const Bytes& footprints, const Bytes& parameters) {
  // Footprints and parameters are passed as finished bytes that include their own counts. An empty
  // parameters argument therefore ends the body right after the footprints, without even a count.
  return Bytes()
      .text("100").u8(0).text("").text("Component_1").u8(0)
      .pt(0, 0).u8(0).u8(0)
      .i32(90)   // orientation in degrees
      .i32(1).i32(1).u8(0)
      .raw(texts.v)
      .i32(0)    // reserved
      .raw(footprints.v)
      .raw(parameters.v);
}

// Saves one component under both filters. Its only parameter has database sync off: the Sheet
// filter leaves it out and writes a count of 0, and the Library filter writes it. Orientation is
// stored as plain degrees in four bytes here, not as a code from 0 to 3.
TEST(ComponentRecordsTest, FootprintsParametersAndTheFilters) {
  TSave_SchComponent component;
  component.AddNewPart();  // part count 1, part 1 shown
  component.SetOrientation(90);
  ASSERT_EQ(component.GetOrientation(), 90);
  component.AddFootprint("DIP8", "Through hole");
  component.AddFootprint("SO8", "");
  TParameterText parameter;
  parameter.SetAllowDataBaseSync(0);
  component.AddParameterCopy(&parameter);

  for (auto filter : {TParameterFilter::Sheet, TParameterFilter::Library}) {
    TSchFileWriter stream;
    component.SaveToStream(stream, filter);
    ASSERT_FALSE(stream.Failed());
    platform::RecordWriter texts;
    WriteEmbeddedText(texts, component.GetCommentText());
    WriteEmbeddedText(texts, component.GetDesignatorText());
    // The layout is by column, not by footprint: the count, the names of both, then the second
    // text of both. The empty text of SO8 still takes its two bytes, otherwise the texts could not
    // be matched to the names.
    const Bytes footprints = Bytes().u8(2).text("DIP8").text("SO8").text("Through hole").text("");
    Bytes parameters;
    if (filter == TParameterFilter::Sheet) {
      parameters.i32(0);
    } else {
      platform::RecordWriter body;
      static_cast<const TSave_ParameterText&>(static_cast<const TBaseParameterText&>(parameter)).WriteBody(body);
      // A parameter has no tags, so the count is followed by a four-byte length in front of the
      // body.
      parameters.i32(1).i32(static_cast<std::int32_t>(body.Size())).raw(body.Data());
    }
    const Bytes body = ComponentBody(Bytes().raw(texts.Data()), footprints, parameters);
    std::vector<std::uint8_t> head = Bytes().u8(0x78).u16(static_cast<int>(body.v.size())).raw(body.v).v;
    // The part record comes after the component's body, so only the leading bytes are compared.
    // This assertion must come first, since std::equal would run past the end of a shorter stream.
    ASSERT_GE(stream.Out.Size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), stream.Out.Data().begin())) << int(filter);
    EXPECT_EQ(stream.Out.Data()[head.size()], 0x7A);  // the part follows the body
    EXPECT_EQ(stream.Out.Data().back(), 0x79);

    TOpen_SchComponent back;
    ASSERT_TRUE(LoadRecord(stream.Out.Data(), back));
    EXPECT_EQ(back.GetOrientation(), 90);
    ASSERT_EQ(back.GetFootprintCount(), 2);
    // Footprints are numbered from 1, so 1 is DIP8 and 2 is SO8 with its empty second text.
    EXPECT_EQ(back.GetFootprintSecond(1), "Through hole");
    EXPECT_EQ(back.GetFootprintSecond(2), "");
    EXPECT_EQ(back.GetParameterCount(), filter == TParameterFilter::Sheet ? 0 : 1);
    EXPECT_EQ(back.GetPartListCount(), 1);
  }
}

TEST(ComponentRecordsTest, APartWritesItsPinsThenItsGraphicsInSetP) {
  TSave_Part part;
  TPin pin;
  for (int i = 0; i < 5; ++i) part.AddCopyPin(&pin);
  TLine line;
  part.AddCopyLine(&line);
  part.AddCopyLine(&line);
  const std::vector<std::uint8_t> bytes = Saved(part);
  platform::RecordReader in(bytes, kFormatError, "fixture");
  std::vector<int> tags;
  EXPECT_EQ(in.U8(), 0x7A);
  EXPECT_EQ(in.U16(), 13);
  // Flag B, location, flag C, flag A, orientation code, show hidden pins.
  EXPECT_EQ(in.Bytes(13), Bytes().u8(1).pt(0, 0).u8(1).u8(0).u8(0).u8(0).v);
  // Walks the children without decoding them: the open tag, a length to skip, then the close tag.
  // The part's own close tag 0x7B has no length behind it, so the loop must stop there before it
  // reads one.
  while (!in.AtEnd()) {
    const std::uint8_t tag = in.U8();
    tags.push_back(tag);
    if (tag == 0x7B) break;
    in.Skip(in.U16());
    tags.push_back(in.U8());
  }
  // Five pins and two lines give seven pairs, and 0x7B is the fifteenth tag. A close tag is one
  // above its open tag, so a wrong child length would break the pattern at once.
  const std::vector<int> expected = {0x7C, 0x7D, 0x7C, 0x7D, 0x7C, 0x7D, 0x7C, 0x7D, 0x7C, 0x7D, 0x83, 0x84, 0x83, 0x84, 0x7B};
  EXPECT_EQ(tags, expected);

  TOpen_Part back;
  ASSERT_TRUE(LoadRecord(bytes, back));
  EXPECT_EQ(back.GetPinCount(), 5);
  EXPECT_EQ(back.GetLineCount(), 2);
  EXPECT_EQ(back.GetPartFlagB(), 1);
  EXPECT_EQ(back.GetPartFlagA(), 0);
}

// Pins whose texts were drawn at some zoom, then moved and turned: the part saved,
// read back and saved again gives the same bytes, and the texts read back where
// they were saved.
TEST(ComponentRecordsTest, PinTextsDrawnMovedAndTurnedReadBackWhereSaved) {
  // The view shows 1400000 units across 1000 pixels, so one pixel is 1400 units and text sizes
  // measured in pixels don't fall on round units.
  schematic::TSchPCBView view;
  view.Init(1000, 1000);
  view.SetViewArea(-700000, 700000, 700000, -700000);
  view.SetClientSize(1000, 1000);
  platform::RecordingCanvas canvas;
  TSave_Part part;
  for (const std::int32_t orientation : {0, 90, 180, 270}) {
    TPin pin;
    pin.GetNameText().SetText("RESET\\");
    pin.GetDesignatorText().SetText(std::to_string(orientation / 90 + 1));
    pin.SetOrientation(orientation);
    pin.SetLength(2000000);
    // The texts are drawn before the pin is moved and turned. The order is the point of the test:
    // whatever drawing leaves in a text has to survive the move, the rotation and the file.
    pin.GetNameText().Draw(canvas, view, 1, 0, 0);
    pin.GetDesignatorText().Draw(canvas, view, 0, 0, 0);
    pin.MoveBy(300000, -100000);
    pin.Rotate({0, 0}, 90);
    part.AddCopyPin(&pin);
  }
  const std::vector<std::uint8_t> bytes = Saved(part);
  TOpen_Part back;
  ASSERT_TRUE(LoadRecord(bytes, back));
  ASSERT_EQ(back.GetPinCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The comparison uses the part's own copies, which are what was saved; the pins of the loop
    // above no longer exist here.
    EXPECT_EQ(back.GetPins()[i]->GetNameText().GetLocation(), part.GetPins()[i]->GetNameText().GetLocation());
    EXPECT_EQ(back.GetPins()[i]->GetDesignatorText().GetLocation(),
              part.GetPins()[i]->GetDesignatorText().GetLocation());
  }
  TSave_Part again;
  for (const TPin* pin : back.GetPins()) again.AddCopyPin(pin);
  // Equal bytes cover the pin fields that the checks above don't name, as far as the record stores
  // them.
  EXPECT_EQ(Saved(again), bytes);
}

TEST(ComponentRecordsTest, BodiesEndingEarlyOverLongOrPastTheData) {
  // A body that ends after the footprints has no parameters.
  platform::RecordWriter texts;
  TBaseText text;
  WriteEmbeddedText(texts, text);
  WriteEmbeddedText(texts, text);
  const Bytes shortBody = ComponentBody(Bytes().raw(texts.Data()), Bytes().u8(0), Bytes());
  const Bytes file = Bytes().u8(0x78).u16(static_cast<int>(shortBody.v.size())).raw(shortBody.v).u8(0x79);
  TOpen_SchComponent component;
  ASSERT_TRUE(LoadRecord(file.v, component));
  EXPECT_EQ(component.GetParameterCount(), 0);

  // A body longer than its length field can hold fails the save.
  TSave_SchComponent huge;
  TParameterText parameter;
  parameter.SetValue(std::string(200, 'v'));
  // The values alone are 300 * 200 = 60000 bytes and would still fit. With at least 27 fixed bytes
  // and a four-byte length for each parameter it is 300 * 231 = 69300, over the 65535 that a
  // two-byte length can hold.
  for (int i = 0; i < 300; ++i) huge.AddParameterCopy(&parameter);
  TSchFileWriter stream;
  huge.SaveToStream(stream, TParameterFilter::Sheet);
  EXPECT_TRUE(stream.Failed());
  EXPECT_NE(stream.Reason().find("65535"), std::string::npos);

  // A length past the data, and parameters counted past the buffer, fail the reader.
  for (const Bytes& damaged : {Bytes().u8(0x78).u16(200).raw(shortBody.v),
                               Bytes().u8(0x78).u16(static_cast<int>(shortBody.v.size()) + 4).raw(shortBody.v)
                                   .i32(200000).u8(0x79)}) {
    // LoadRecord can't be used, since it reports a failed reader as a test error. The first input
    // promises 200 bytes and has fewer; the second counts 200000 parameters with one byte left, so
    // the reader must fail rather than trust the count.
    platform::RecordReader in(damaged.v, kFormatError, "fixture");
    in.U8();
    TOpen_SchComponent reader;
    reader.LoadFromStream(in);
    EXPECT_TRUE(in.Failed());
  }
}

}  // namespace
}  // namespace schematic::files
