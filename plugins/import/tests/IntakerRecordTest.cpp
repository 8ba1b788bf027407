#include <gtest/gtest.h>

#include <memory>

#include "platform/MessageBox.h"
#include "plugins/import/intaker/IntakerFile.h"
#include "plugins/import/intaker/ReadSCHStream.h"
#include "plugins/import/tests/ImportTestSupport.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace intaker {
namespace {

using schematic::TBaseToldanDataBase;

std::string Fixture() { return importtest::ReadWhole(IMPORT_TEST_DATA "/record_sheet.txt"); }

TIntakerResult Import(const std::string& bytes) { return ImportSchematicBytes(bytes, 0, nullptr); }

std::string WithCrLf(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The hand-written sheet of every record kind, object by object.
class IntakerRecordSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    result = Import(Fixture());
    ASSERT_TRUE(result.Message.empty()) << result.Message;
    db = result.Database.get();
  }
  TIntakerResult result;
  TBaseToldanDataBase* db = nullptr;
};

TEST_F(IntakerRecordSheet, TheSheetRecordSetsOptionsAndFonts) {
  const schematic::TToldanOption& option = *db->GetOption();
  EXPECT_EQ(option.GetUseCustomStyle(), 1);
  EXPECT_EQ(option.GetCustomWidth(), 150000000);
  EXPECT_EQ(option.GetCustomHeight(), 95000000);
  EXPECT_EQ(option.GetShowBorder(), 1);
  EXPECT_EQ(option.GetTitleBlock(), 0);
  EXPECT_EQ(option.GetGridGroup()->GetSnapGrid(), 1000000);
  EXPECT_EQ(option.GetGridGroup()->GetElectricalGridRange(), 400000);
  EXPECT_EQ(option.GetUseMetric(), 1);
  EXPECT_EQ(option.GetMetricUnit(), 0);
}

TEST(IntakerRecordTest, FontKeysActOnlyOnFontsTheSheetRecordMade) {
  TBaseToldanDataBase db;
  TReadSCHStream reader(&db);
  const std::string bytes = Fixture();
  std::size_t start = 0;
  for (int line = 0; line < 2; ++line) {
    const std::size_t end = bytes.find('\n', start);
    EXPECT_TRUE(reader.ReadRecordLine(std::string_view(bytes).substr(start, end - start)));
    start = end + 1;
  }
  const auto& fonts = reader.GetFonts();
  ASSERT_EQ(fonts.size(), 4u);
  EXPECT_EQ(fonts[0].DFontID, 1);
  EXPECT_EQ(fonts[0].DFontSize, 1000000);
  EXPECT_EQ(fonts[0].Font.Name, "Times New Roman");
  EXPECT_EQ(fonts[1].byteOrientation, 1);
  // "SIZE3" 99 came before "FONTIDCOUNT": only the later "SIZE3" 8 counts.
  EXPECT_EQ(fonts[2].DFontSize, 800000);
  EXPECT_EQ(fonts[3].DFontSize, 1400000);
}

TEST_F(IntakerRecordSheet, ComponentsPartsPinsAndTheirTexts) {
  ASSERT_EQ(db->GetComponentCount(), 2);
  const schematic::TSchComponent& gate = *db->GetComponent(0);
  EXPECT_EQ(gate.GetLibraryRef(), "74HC00");
  EXPECT_EQ(gate.GetDescription(), "Quad NAND");
  EXPECT_EQ(gate.GetLibrary(), "Logic.lib");
  // "PARTCOUNT" 3: parts 1 and 2; the field ends at 2 after the component's end.
  ASSERT_EQ(gate.GetPartListCount(), 2);
  EXPECT_EQ(gate.GetPartCount(), 2);
  const schematic::TPart& part1 = *gate.FindPart(1);
  const schematic::TPart& part2 = *gate.FindPart(2);
  // The pin of owner part -1 went into both parts; the one of part 3 nowhere.
  ASSERT_EQ(part1.GetPinCount(), 2);
  ASSERT_EQ(part2.GetPinCount(), 2);
  const schematic::TPin& vcc = *part1.GetPin(0);
  EXPECT_EQ(vcc.GetNameText().GetText(), "VCC");
  EXPECT_EQ(vcc.GetDesignatorText().GetText(), "14");
  // "LOCATION.X" 100 then "_FRAC" 5 is 10000005; turned around by its length 30.
  EXPECT_EQ(vcc.GetLocation(), (TPoint{10000005 + 3000000, 20000000}));
  EXPECT_EQ(vcc.GetOrientation(), 180);
  EXPECT_EQ(vcc.GetElectricalType(), 7);
  EXPECT_EQ(vcc.GetNameText().GetVisible(), 1);
  EXPECT_EQ(vcc.GetDesignatorText().GetVisible(), 1);
  // Pin names take font 1 of the sheet line (10 points) halved.
  EXPECT_EQ(vcc.GetNameText().GetSize(), 500000);
  const schematic::TPin& a = *part1.GetPin(1);
  EXPECT_EQ(a.GetLocation(), (TPoint{9000000, 21000000}));
  EXPECT_EQ(a.GetOrientation(), 270);
  EXPECT_EQ(a.GetConnectTo(), "GND");
  EXPECT_EQ(a.GetConnectToUsed(), 1);
  // Display mode 1 accepted, 2 dropped.
  EXPECT_EQ(part2.GetPin(1)->GetNameText().GetText(), "B");
  // The graphics of part 2: the rectangle without a display mode only.
  EXPECT_EQ(part2.GetPlanarSystem().GetRectangleCount(), 1);
  EXPECT_EQ(part1.GetPlanarSystem().GetRectangleCount(), 0);
  EXPECT_EQ(part2.GetPlanarSystem().GetRectangle(0)->GetDrawSolid(), 1);
  // Designator and comment.
  EXPECT_EQ(gate.GetDesignatorText().GetText(), "U1");
  EXPECT_EQ(gate.GetDesignatorText().GetLocation(), (TPoint{10000000, 21000000}));
  EXPECT_EQ(gate.GetDesignatorText().GetSize(), 660000);
  EXPECT_EQ(gate.GetDesignatorText().GetLinkKind(), 3);
  EXPECT_EQ(gate.GetCommentText().GetText(), "74HC00");
  // Footprint models: only "Fotrel" ones, the current one first.
  ASSERT_EQ(gate.GetFootprintCount(), 2);
  EXPECT_EQ(gate.GetFootprint(1), "DIP14");
  EXPECT_EQ(gate.GetFootprint(2), "SO14");
  EXPECT_EQ(gate.GetFootprintSecond(1), "Logic.lib");

  // A one-part component: the pins after the repeated designator "1" are gone.
  const schematic::TSchComponent& res = *db->GetComponent(1);
  ASSERT_EQ(res.GetPartListCount(), 1);
  const schematic::TPart& only = *res.FindPart(1);
  ASSERT_EQ(only.GetPinCount(), 2);
  EXPECT_EQ(only.GetPin(0)->GetDesignatorText().GetText(), "1");
  EXPECT_EQ(only.GetPin(1)->GetDesignatorText().GetText(), "2");
}

TEST_F(IntakerRecordSheet, GraphicsGoToTheTemplateTheSheetOrAPart) {
  const schematic::TSchPlanarSystem& sheet = *db->GetSheetGraphics();
  const schematic::TSchPlanarSystem& templ = *db->GetTemplateGraphics();
  EXPECT_EQ(templ.GetRectangleCount(), 1);
  EXPECT_EQ(sheet.GetRectangleCount(), 0);
  // Polyline of three points: two lines; points before the count: one line at the
  // origin; the line record: one more.
  ASSERT_EQ(sheet.GetLineCount(), 4);
  EXPECT_EQ(sheet.GetLine(0)->GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(sheet.GetLine(1)->GetEndPoint(), (TPoint{1000000, 1000000}));
  EXPECT_EQ(sheet.GetLine(1)->GetColor(), 128u);
  EXPECT_EQ(sheet.GetLine(2)->GetStartPoint(), (TPoint{0, 0}));
  EXPECT_EQ(sheet.GetLine(2)->GetEndPoint(), (TPoint{0, 0}));
  EXPECT_EQ(sheet.GetLine(3)->GetEndPoint(), (TPoint{300000, 400000}));
  EXPECT_EQ(sheet.GetLine(3)->GetLineWidth(), 1);
  // A polygon of count 3 ignores the vertex beyond its count.
  ASSERT_EQ(sheet.GetPolygonCount(), 1);
  EXPECT_EQ(sheet.GetPolygon(0)->GetVertexCount(), 3);
  // The arc without "ENDANGLE": a full turn at the end.
  ASSERT_EQ(sheet.GetArcCount(), 1);
  EXPECT_EQ(sheet.GetArc(0)->GetRadius(), 1000003);
  EXPECT_EQ(sheet.GetArc(0)->GetStartAngle(), 455000);
  EXPECT_EQ(sheet.GetArc(0)->GetEndAngle(), 3600000);
  ASSERT_EQ(sheet.GetEllipticalArcCount(), 1);
  EXPECT_EQ(sheet.GetEllipticalArc(0)->GetStartAngle(), 900000);
  EXPECT_EQ(sheet.GetEllipticalArc(0)->GetEndAngle(), 3600000);
  ASSERT_EQ(sheet.GetPieChartCount(), 1);
  EXPECT_EQ(sheet.GetPieChart(0)->GetEndAngle(), 200000);
  ASSERT_EQ(sheet.GetEllipticalCount(), 1);
  EXPECT_EQ(sheet.GetElliptical(0)->GetYRadius(), 300000);
  ASSERT_EQ(sheet.GetRoundRectangleCount(), 1);
  EXPECT_EQ(sheet.GetRoundRectangle(0)->GetXRadius(), 200000);
  ASSERT_EQ(sheet.GetTextCount(), 1);
  EXPECT_EQ(sheet.GetText(0)->GetText(), "Note");
  EXPECT_EQ(sheet.GetText(0)->GetSize(), 660000);
  EXPECT_EQ(sheet.GetText(0)->GetOrientation(), 180);
}

TEST_F(IntakerRecordSheet, WiringAndSheetSymbols) {
  // The junction at the wire's end changed its connection junction; the locked one
  // is a free junction.
  ASSERT_EQ(db->GetWireCount(), 1);
  const schematic::TWire& wire = *db->GetWire(0);
  ASSERT_EQ(wire.GetSegmentCount(), 1);
  EXPECT_EQ(wire.GetSegment(0)->GetEndPoint(), (TPoint{10000007, 0}));
  EXPECT_EQ(wire.GetEndNode().GetSizeIndex(), 2);
  EXPECT_EQ(wire.GetEndNode().GetColor(), 255u);
  ASSERT_EQ(db->GetJunctionCount(), 1);
  EXPECT_EQ(db->GetJunction(0)->GetLocation(), (TPoint{500000, 500000}));
  // A bus of one point: no segments.
  ASSERT_EQ(db->GetBusCount(), 1);
  EXPECT_EQ(db->GetBus(0)->GetSegmentCount(), 0);
  // Ports: vertical style 5 with alignment 1 ends at rotation 90, alignment 2;
  // horizontal input (type 2) at rotation 0 as an output.
  ASSERT_EQ(db->GetPortCount(), 2);
  EXPECT_EQ(db->GetPort(0)->GetOrientation(), 90);
  EXPECT_EQ(db->GetPort(0)->GetAlignment(), 2);
  EXPECT_EQ(db->GetPort(0)->GetIOType(), 2);
  EXPECT_EQ(db->GetPort(1)->GetOrientation(), 0);
  EXPECT_EQ(db->GetPort(1)->GetIOType(), 1);
  // The sheet entry on side 1, 2 from the top.
  ASSERT_EQ(db->GetSheetSymbolCount(), 1);
  const schematic::TSheetSymbol& symbol = *db->GetSheetSymbol(0);
  ASSERT_EQ(symbol.GetEntryCount(), 1);
  EXPECT_EQ(symbol.GetEntry(0)->GetLocation(), (TPoint{20000000 + 10000000, 50000000 - 2000000}));
  EXPECT_EQ(symbol.GetDesignatorText().GetText(), "Sub");
  EXPECT_EQ(symbol.GetFileNameText().GetText(), "sub.sch");
  ASSERT_EQ(db->GetNetLabelCount(), 1);
  EXPECT_EQ(db->GetNetLabel(0)->GetNetName(), "CLK");
  EXPECT_EQ(db->GetNetLabel(0)->GetSize(), 900000);
  EXPECT_EQ(db->GetNetLabel(0)->GetOrientation(), 90);
  EXPECT_EQ(db->GetPowerPortCount(), 1);
  EXPECT_EQ(db->GetNoERCCount(), 1);
  EXPECT_EQ(db->GetBusEntryCount(), 1);
}

TEST(IntakerRecordTest, CrLfAndLfFilesGiveTheSameObjects) {
  const TIntakerResult lf = Import(Fixture());
  const TIntakerResult crlf = Import(WithCrLf(Fixture()));
  EXPECT_EQ(lf.Database->GetObjectCount(), crlf.Database->GetObjectCount());
  EXPECT_EQ(lf.Database->GetComponentCount(), crlf.Database->GetComponentCount());
  EXPECT_EQ(crlf.Database->GetWire(0)->GetSegment(0)->GetEndPoint(), (TPoint{10000007, 0}));
}

TEST(IntakerRecordTest, RefusedAndDamagedFiles) {
  // A wrong first line: nothing, quietly.
  const TIntakerResult wrong = Import("|HEADER=Something else\n|RECORD=22|LOCATION.X=1|LOCATION.Y=1\n");
  EXPECT_TRUE(wrong.Message.empty());
  EXPECT_EQ(wrong.Database->GetObjectCount(), 0);
  // A "RECORD" value that is no number: refused, the message names the line.
  const std::string header = "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0\n";
  const TIntakerResult nan =
      Import(header + "|RECORD=22|LOCATION.X=1|LOCATION.Y=1\n|RECORD=2x|LOCATION.X=1\n");
  EXPECT_EQ(nan.Database->GetObjectCount(), 0);
  EXPECT_NE(nan.Message.find("Line 3"), std::string::npos) << nan.Message;
  // A line longer than the buffer: refused.
  const TIntakerResult longLine =
      Import(header + "|RECORD=22|LOCATION.X=1|LOCATION.Y=1\n|RECORD=4|TEXT=" + std::string(kMaxLineBytes, 'a') + "\n");
  EXPECT_EQ(longLine.Database->GetObjectCount(), 0);
  EXPECT_FALSE(longLine.Message.empty());
  // Records that refer to what is not there are skipped; huge counts are refused
  // with their record; vertices beyond the count are ignored.
  const TIntakerResult dangling = Import(
      header +
      "|RECORD=41|NAME=HiddenNetName|TEXT=GND\n|RECORD=34|NAME=Designator|TEXT=U9\n|RECORD=16|SIDE=1|NAME=X\n"
      "|RECORD=32|TEXT=S\n|RECORD=2|OWNERPARTID=1|DESIGNATOR=1\n|RECORD=44\n|RECORD=45|MODELTYPE=Fotrel\n"
      "|RECORD=6|LOCATIONCOUNT=2000000000|X1=1\n|RECORD=27|LOCATIONCOUNT=99999999|X1=1\n"
      "|RECORD=31|FONTIDCOUNT=99999999\n|RECORD=1|PARTCOUNT=2000000000\n|RECORD=2|OWNERPARTID=1|DESIGNATOR=1\n"
      "|RECORD=41|NAME=HiddenNetName|TEXT=GND\n|RECORD=14|OWNERPARTID=5|CORNER.X=1\n|RECORD=44\n"
      "|RECORD=7|LOCATIONCOUNT=2|X9=4|Y9=4|X1=1\n");
  EXPECT_TRUE(dangling.Message.empty()) << dangling.Message;
  EXPECT_EQ(dangling.Database->GetComponentCount(), 1);
  EXPECT_EQ(dangling.Database->GetWireCount(), 0);
  EXPECT_EQ(dangling.Database->GetSheetGraphics()->GetLineCount(), 0);
  ASSERT_EQ(dangling.Database->GetSheetGraphics()->GetPolygonCount(), 1);
  EXPECT_EQ(dangling.Database->GetSheetGraphics()->GetPolygon(0)->GetVertexCount(), 2);
}

// A net label of a 15600-point font (kept among the harness's regressions): three
// quarters of the size, which the 32-bit size times three would have left.
TEST(IntakerRecordTest, ANetLabelOfAHugeFontIsThreeQuartersOfItsSize) {
  const TIntakerResult result =
      Import(importtest::ReadWhole(FUZZ_REGRESSIONS "/intaker_record/net_label_font_size_times_three_overflowed"));
  ASSERT_TRUE(result.Message.empty()) << result.Message;
  ASSERT_EQ(result.Database->GetNetLabelCount(), 1);
  EXPECT_EQ(result.Database->GetNetLabel(0)->GetNetName(), "CLK");
  EXPECT_EQ(result.Database->GetNetLabel(0)->GetSize(), 1170000000);
}

TEST(IntakerRecordTest, CutAndGarbledFilesNeverCrashAndRefuseCleanly) {
  const std::string bytes = Fixture();
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
    const TIntakerResult result = Import(bytes.substr(0, cut));
    ASSERT_NE(result.Database, nullptr);
    if (!result.Message.empty()) {
      EXPECT_EQ(result.Database->GetObjectCount(), 0) << cut;
    }
  }
  std::string garbled = bytes;
  for (std::size_t i = 90; i < garbled.size(); i += 13) garbled[i] = static_cast<char>(i * 37);
  const TIntakerResult result = Import(garbled);
  ASSERT_NE(result.Database, nullptr);
}

TEST(IntakerRecordTest, ThePluginIsLoadedCalledOnceAndFreed) {
  using IntakerFn = TBaseToldanDataBase*(const char*, TIntakerProgress*, std::uint8_t);
  struct TRecorded : TIntakerProgress {
    void SetRange(std::int64_t minimum, std::int64_t maximum) override { Min = minimum, Max = maximum; }
    void SetPosition(std::int64_t position) override { Position = position; }
    std::int64_t Min = -1, Max = -1, Position = -1;
  } progress;
  auto plugin = importtest::LoadPlugin("Intaker.dll");
  ASSERT_TRUE(plugin.has_value());
  const auto intakerInfo = plugin->Find<IntakerFn>("IntakerInfo");
  ASSERT_NE(intakerInfo, nullptr);
  platform::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxHandler scoped(&boxes);
  const std::string path = importtest::WriteScratch("sheet.txt", Fixture());
  std::unique_ptr<TBaseToldanDataBase> db(intakerInfo(path.c_str(), &progress, 0));
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->GetComponentCount(), 2);
  EXPECT_TRUE(boxes.Asked().empty());
  const auto size = static_cast<std::int64_t>(Fixture().size());
  EXPECT_EQ(progress.Min, 0);
  EXPECT_EQ(progress.Max, (size * 12 + 5) / 10);
  EXPECT_LT(progress.Position, size);
  // A file that cannot be read: the message and an empty, non-nil database.
  std::unique_ptr<TBaseToldanDataBase> missing(intakerInfo("/nonexistent/sheet.txt", nullptr, 0));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetObjectCount(), 0);
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].Text, kFileIOException);
}

}  // namespace
}  // namespace intaker
