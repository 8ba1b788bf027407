#include <gtest/gtest.h>

#include "schematic/files/ComponentRecords.h"
#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/SchFileFrame.h"
#include "schematic/files/WiringRecords.h"
#include "schematic/files/tests/ByteFixture.h"

namespace schematic::files {
namespace {

using testing::Bytes;

// An embedded text: font id, anchor, mirror, visible, orientation code, colour, string.
Bytes Embedded(int fontId, std::int32_t x, std::int32_t y, int code, std::uint32_t colour, const Bytes& string) {
  return Bytes().u16(fontId).pt(x, y).u8(0).u8(1).u8(code).i32(colour).raw(string.v);
}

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
    const Bytes tail = hidden ? Bytes().u8(4).u8(3).raw("GND").u8(1) : Bytes();
    const Bytes body = PinBody(hidden, Bytes().text("CLK"), tail);
    EXPECT_EQ(body.v.size(), 25u + 4u + (19u + 3u) + (19u + 1u) + (hidden ? 6u : 0u));
    EXPECT_EQ(stream.Out.Data(), Bytes().record(0x7C, body).v) << hidden;

    platform::RecordReader in(stream.Out.Data(), kFormatError, "fixture");
    in.U8();
    TOpen_Pin back;
    back.LoadFromStream(in);
    ASSERT_FALSE(in.Failed()) << in.ErrorDetail();
    EXPECT_EQ(back.GetOrientation(), 90);
    EXPECT_EQ(back.GetLocation(), (TPoint{100, 200}));
    EXPECT_EQ(back.GetEndPoint(), (TPoint{100, 3000200}));
    EXPECT_EQ(back.GetNameText().GetLocation(), (TPoint{1, 2}));
    EXPECT_EQ(back.GetNameText().GetText(), "CLK");
    EXPECT_EQ(back.GetDesignatorText().GetText(), "7");
    EXPECT_EQ(back.GetConnectTo(), hidden ? "GND" : "");
    EXPECT_EQ(back.GetConnectToUsed(), hidden);
  }
}

TEST(ConnectorRecordsTest, ASecondEmbeddedTextWithCountZeroKeepsItsOwnDefault) {
  Bytes body = PinBody(0, Bytes().text("CLK"), Bytes());
  // The designator's string is the last byte pair: make its count 0.
  body.v.resize(body.v.size() - 3);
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
  EXPECT_EQ(expected.v.size(), 27u + 3u + 5u);
  EXPECT_EQ(out.Data(), expected.v);

  platform::RecordReader in(expected.v, kFormatError, "fixture");
  TOpen_ParameterText back;
  back.ReadBody(in);
  EXPECT_EQ(back.GetValueLocked(), 1);
  EXPECT_EQ(back.GetAllowDataBaseSync(), 0);
  EXPECT_EQ(back.GetAllowLibrarySync(), 1);
  EXPECT_EQ(back.GetOrientation(), 180);
  EXPECT_EQ(back.GetName(), "Value");
  EXPECT_EQ(back.GetValue(), "10k");
  EXPECT_EQ(back.GetParameterType(), 3);
}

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

}  // namespace
}  // namespace schematic::files
