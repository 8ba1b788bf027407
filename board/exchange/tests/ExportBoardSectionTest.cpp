// The board section of the Protel/Altium writer against lines written by hand from
// the record layouts: the board options record, the fifteen layer-stack records
// and TOGGLELAYERS, and the layer keys and file layer numbers of layer codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBBoardOption.h"

namespace board {
namespace {

// Splits text at each end mark, which is dropped, and checks that nothing follows the last one.
// With CR CR LF as the mark, "a" and "b" each ended by it make 8 bytes, and start ends at 8, the
// text size.
std::vector<std::string> Lines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + end.size();
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

std::string BoardSection(TExportPcbToAsscii& writer) {
  TAsciiOutput out;
  writer.WriteBoardSection(out);
  return out.GetText();
}

// The fields of one file layer as the layer-stack records carry them.
struct TLayerRow {
  // The file layer number, 1 to 75, which is not the layer code of the database. The other fields
  // hold the exact text expected in the record.
  int Number;
  std::string Name, Prev, Next, MechEnabled, SheetLinked;
};

// Builds the expected fields of one file layer. Four layers deviate from the common pattern: 1 has
// DIELTYPE 1, 7 has a height fixed in mils whatever the unit, 48 has the height 12.7, and 73 has
// no MECHENABLED field.
std::string Block(const TLayerRow& row, const std::string& unit) {
  const std::string n = "|LAYER" + std::to_string(row.Number);
  std::string text = n + "NAME=" + row.Name + n + "PREV=" + row.Prev + n + "NEXT=" + row.Next;
  if (row.Number != 73) text += n + "MECHENABLED=" + row.MechEnabled;
  text += n + "SHEETLINKED=" + row.SheetLinked + n + "COPTHICK=1.4" + unit + n + "DIELTYPE=" +
          (row.Number == 1 ? "1" : "0") + n + "DIELCONST=4.800" + n + "DIELHEIGHT=" +
          (row.Number == 7 ? "12.6mil" : row.Number == 48 ? "12.7" + unit : "12.6" + unit) + n +
          "DIELMATERIAL=FR-4";
  return text;
}

// The rows of a board whose only enabled copper layers are the top and bottom
// layers, with the default layer names and mechanical layer 1 enabled.
std::vector<TLayerRow> TopAndBottomRows() {
  // Rows must be added in ascending number with no gap, because LayerRecord finds layer n at index
  // n - 1.
  std::vector<TLayerRow> rows;
  auto add = [&](int n, std::string name, std::string prev = "0", std::string next = "0", std::string mech = "FALSE",
                 std::string sheet = "FALSE") { rows.push_back({n, name, prev, next, mech, sheet}); };
  // The neighbour fields link enabled copper layers only: with nothing between them, top points to
  // 32 and bottom back to 1, while the unused layers keep 0 on both sides.
  add(1, "TopLayer", "0", "32");
  for (int n = 2; n <= 31; ++n) add(n, "Mid-Layer " + std::to_string(n - 1));
  add(32, "BottomLayer", "1", "0");
  add(33, "Top Overlay");
  add(34, "Bottom Overlay");
  add(35, "Top Paste");
  add(36, "Bottom Paste");
  add(37, "Top Solder");
  add(38, "Bottom Solder");
  for (int n = 39; n <= 54; ++n) add(n, "Internal Plane " + std::to_string(n - 38));
  add(55, "Drill Guide");
  add(56, "Keepout Layer");
  add(57, "Mechanical1", "0", "0", "FALSE", "TRUE");
  // Mechanical names count from the file number less 56, so 58 is Mechanical2 and 70, in the next
  // loop, is Mechanical14.
  for (int n = 58; n <= 65; ++n) add(n, "Mechanical" + std::to_string(n - 56));
  for (int n = 66; n <= 70; ++n) add(n, "Mechanical" + std::to_string(n - 56));
  // Slots 71 and 72 expect the literal sheet values 0 and True. The comparison is exact, so these
  // must not be evened out to the FALSE and TRUE of the other rows.
  add(71, "Mechanical15", "0", "0", "FALSE", "0");
  add(72, "Mechanical16", "0", "0", "FALSE", "True");
  add(73, "Drill Drawing");
  add(74, "Multi-Layer");
  add(75, "Connections");
  return rows;
}

// Each record carries five layers in a row, first to first + 4; the one that starts at layer 1
// also carries the solder resist and stack style fields ahead of them.
std::string LayerRecord(const std::vector<TLayerRow>& rows, int first, const std::string& unit) {
  std::string text = "|RECORD=Board";
  if (first == 1)
    text += "|TOPTYPE=3|TOPCONST=3.500|TOPHEIGHT=0.4" + unit +
            "|TOPMATERIAL=Solder Resist|BOTTOMTYPE=3|BOTTOMCONST=3.500|BOTTOMHEIGHT=0.4" + unit +
            "|BOTTOMMATERIAL=Solder Resist|LAYERSTACKSTYLE=0|SHOWTOPDIELECTRIC=FALSE|SHOWBOTTOMDIELECTRIC=FALSE";
  for (int n = first; n < first + 5; ++n) text += Block(rows[static_cast<std::size_t>(n - 1)], unit);
  return text;
}

// The record does not scale all values alike: the sheet X of 10000000 is expected as 1000 and the
// electrical range of 80000 as 8, while the snap grid of 50000 is expected as 50000.
void SetBoardOptions(TBrevanDatabase& db) {
  TPCBBoardOption& option = db.GetBoardOption();
  option.SetUnit(1);
  option.SetSnapX(50000);
  option.SetSnapY(60000);
  option.SetComponentX(250000);
  option.SetComponentY(260000);
  option.SetElectricalGrid(1);
  option.SetElectricalRange(80000);
  option.SetGridMarkers(0);
  option.SetVisibleGrid1(200000);
  option.SetVisibleGrid2(1000000);
  option.SetSheetX(10000000);
  option.SetSheetY(20000000);
  option.SetSheetWidth(100000000);
  option.SetSheetHeight(80000000);
  db.SetOrigin({12345, -50000});
  db.SetDocumentFolder("/boards/");
  db.SetDocumentName("demo.Brevan");
}

// A fixed time keeps the DATE and TIME fields repeatable; the one-digit hour, minute and second
// show the zero padding, 04:05:06.
TExportMoment Moment() {
  TExportMoment moment;
  moment.Year = 2026;
  moment.Month = 12;
  moment.Day = 14;
  moment.Hour = 4;
  moment.Minute = 5;
  moment.Second = 6;
  return moment;
}

const std::string kNoPlaneNets =
    "|PLANE1NETNAME=(No Net)|PLANE2NETNAME=(No Net)|PLANE3NETNAME=(No Net)|PLANE4NETNAME=(No Net)"
    "|PLANE5NETNAME=(No Net)|PLANE6NETNAME=(No Net)|PLANE7NETNAME=(No Net)|PLANE8NETNAME=(No Net)"
    "|PLANE9NETNAME=(No Net)|PLANE10NETNAME=(No Net)|PLANE11NETNAME=(No Net)|PLANE12NETNAME=(No Net)"
    "|PLANE13NETNAME=(No Net)|PLANE14NETNAME=(No Net)|PLANE15NETNAME=(No Net)|PLANE16NETNAME=(No Net)";

TEST(ProtelExportBoardSection, AnEmptyBoardGivesTheSeventeenBoardLinesEndingInCrCrLf) {
  TBrevanDatabase db;
  SetBoardOptions(db);
  TExportPcbToAsscii writer(&db);
  writer.SetMoment(Moment());
  const std::vector<std::string> lines = Lines(BoardSection(writer), "\r\r\n");
  ASSERT_EQ(lines.size(), 17u);

  const std::string vertex = "|CX{i}=0mil|CY{i}=0mil|SA{i}=0.000|EA{i}=0.000|R{i}=0mil";
  auto v = [&](int i, const char* x, const char* y) {
    std::string tail = vertex;
    for (std::size_t at = tail.find("{i}"); at != std::string::npos; at = tail.find("{i}"))
      tail.replace(at, 3, std::to_string(i));
    return "|KIND" + std::to_string(i) + "=0|VX" + std::to_string(i) + "=" + x + "|VY" + std::to_string(i) + "=" +
           y + tail;
  };
  // The five vertices walk the sheet rectangle and return to its first corner: X runs from 1000 to
  // 1000 + 10000 and Y from 2000 to 2000 + 8000.
  const std::string options =
      "|RECORD=Board|SELECTION=FALSE|LAYER=UNKNOWN|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE"
      "|FILENAME=/boards/demo.Brevan|KIND=Protel_Advanced_PCB|VERSION=5.00|DATE=2026-12-14|TIME=04:05:06"
      "|ORIGINX=1.2345|ORIGINY=-5|BIGVISIBLEGRIDSIZE=1000000|VISIBLEGRIDSIZE=200000|ELECTRICALGRIDRANGE=8"
      "|ELECTRICALGRIDENABLED=TRUE|SNAPGRIDSIZE=50000|SNAPGRIDSIZEX=50000|SNAPGRIDSIZEY=60000"
      "|TRACKGRIDSIZE=200000.000000|VIAGRIDSIZE=200000.000000|COMPONENTGRIDSIZE=250000"
      "|COMPONENTGRIDSIZEX=250000|COMPONENTGRIDSIZEY=260000|DOTGRID=TRUE|DISPLAYUNIT=1"
      "|DESIGNATORDISPLAYMODE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE"
      "|PRIMITIVELOCK=TRUE|POLYGONTYPE=Polygon|POUROVER=FALSE|REMOVEDEAD=FALSE|GRIDSIZE=10mil|TRACKWIDTH=10mil"
      "|HATCHSTYLE=None|USEOCTAGONS=FALSE|MINPRIMLENGTH=3mil" +
      v(0, "1000", "2000") + v(1, "11000", "2000") + v(2, "11000", "10000") + v(3, "1000", "10000") +
      v(4, "1000", "2000") +
      "|SHEETX=1000|SHEETY=2000|SHEETWIDTH=10000|SHEETHEIGHT=8000|SHOWSHEET=FALSE|LOCKSHEET=TRUE" + kNoPlaneNets;
  EXPECT_EQ(lines[0], options);

  const std::vector<TLayerRow> rows = TopAndBottomRows();
  for (int record = 0; record < 15; ++record)
    EXPECT_EQ(lines[static_cast<std::size_t>(record + 1)], LayerRecord(rows, 1 + 5 * record, "mil"))
        << "layers from " << 1 + 5 * record;

  // Top, bottom, both overlays, keepout and mechanical layer 1 are enabled and shown.
  EXPECT_EQ(lines[16],
            "|RECORD=Board|TOGGLELAYERS="
            "1" "000000000000000000000000000000" "111" "000000000000000000000" "11" "00000000000000" "11110101111");
}

// Codes 2, 3 and 4 follow the top layer, but code 3 is a plane and so leaves the mid-layer
// numbering: the codes map to file layers 2, 39 and 3. The neighbour fields must therefore run 1,
// 2, 39, 3, 32.
TEST(ProtelExportBoardSection, MidLayersAndAPlaneChainTheirNeighboursByFileLayerNumber) {
  TBrevanDatabase db;
  TLayerStack& stack = db.GetLayerStack();
  for (int code : {2, 3, 4}) stack.GetLayer(code)->SetEnabled(1);
  stack.GetLayer(3)->SetLayerType(3);
  stack.GetLayer(3)->SetName("GND plane");
  stack.GetLayer(2)->SetName("Signal A");
  TExportPcbToAsscii writer(&db);
  const std::vector<std::string> lines = Lines(BoardSection(writer), "\r\r\n");
  ASSERT_EQ(lines.size(), 17u);
  auto has = [&](std::size_t line, const std::string& fields) {
    EXPECT_NE(lines[line].find(fields), std::string::npos) << fields;
  };
  has(1, "|LAYER1NAME=TopLayer|LAYER1PREV=0|LAYER1NEXT=2|");
  has(1, "|LAYER2NAME=Signal A|LAYER2PREV=1|LAYER2NEXT=39|");
  // File layer 3 carries code 4 and is expected with the name MidLayer3, while the unused slot 4
  // below has Mid-Layer 3; the hyphen and the space tell an empty slot from a used layer.
  has(1, "|LAYER3NAME=MidLayer3|LAYER3PREV=39|LAYER3NEXT=32|");
  has(1, "|LAYER4NAME=Mid-Layer 3|LAYER4PREV=0|LAYER4NEXT=0|");
  // Layer n stands in line (n - 1) / 5 + 1, in whole numbers: 32 gives 7 and 39 gives 8.
  has(7, "|LAYER32NAME=BottomLayer|LAYER32PREV=3|LAYER32NEXT=0|");
  has(8, "|LAYER39NAME=GND plane|LAYER39PREV=2|LAYER39NEXT=3|");
  has(8, "|LAYER40NAME=Internal Plane 2|LAYER40PREV=0|LAYER40NEXT=0|");
  // The plane's net names: one plane, fifteen placeholders.
  EXPECT_NE(lines[0].find("|PLANE1NETNAME=(No Net)|PLANE2NETNAME=(No Net)"), std::string::npos);
  EXPECT_EQ(lines[0].find("PLANE17NETNAME"), std::string::npos);

  EXPECT_EQ(writer.LayerKeyText(2), "MID1");
  EXPECT_EQ(writer.LayerKeyText(3), "PLANE1");
  EXPECT_EQ(writer.LayerKeyText(4), "MID2");
  EXPECT_EQ(writer.LayerNumber(2), 2);
  EXPECT_EQ(writer.LayerNumber(3), 39);
  EXPECT_EQ(writer.LayerNumber(4), 3);
}

// Kind 4 with more than one net gives Multiple Nets, kind 3 takes the first net whatever follows
// it, and a plane without nets gives the (No Net) placeholder.
TEST(ProtelExportBoardSection, PlaneNetNamesBySplitAndInternalPlanes) {
  struct TCase {
    std::uint8_t Kind;
    std::vector<std::string> Nets;
    std::string Expected;
  };
  const TCase cases[] = {
      {4, {"GND", "VCC"}, "|PLANE1NETNAME=Multiple Nets|PLANE2NETNAME=(No Net)"},
      {4, {"GND"}, "|PLANE1NETNAME=(GND)|PLANE2NETNAME=(No Net)"},
      {3, {"GND", "VCC"}, "|PLANE1NETNAME=(GND)|PLANE2NETNAME=(No Net)"},
      {3, {}, "|PLANE1NETNAME=(No Net)|PLANE2NETNAME=(No Net)"},
  };
  for (const TCase& c : cases) {
    // A new database for each case, since net names are added to the layer and would pile up.
    TBrevanDatabase db;
    TLayer& plane = *db.GetLayerStack().GetLayer(5);
    plane.SetEnabled(1);
    plane.SetLayerType(c.Kind);
    for (const std::string& net : c.Nets) plane.AddNetName(net);
    TExportPcbToAsscii writer(&db);
    TAsciiOutput out;
    writer.WriteBoardOptionsRecord(out);
    EXPECT_NE(out.GetText().find(c.Expected + "|PLANE3NETNAME"), std::string::npos) << c.Expected;
    EXPECT_TRUE(out.GetText().ends_with("|PLANE16NETNAME=(No Net)\r\r\n"));
  }
}

// Only the unit suffix is expected to change: the numbers, such as 1.4 and 10, are those of the
// mil board.
TEST(ProtelExportBoardSection, AMetricBoardWritesMillimetresButLayerSevenStaysInMils) {
  TBrevanDatabase db;
  db.GetBoardOption().SetUnit(0);
  TExportPcbToAsscii writer(&db);
  EXPECT_EQ(writer.GetUnitText(), "mm");
  const std::vector<std::string> lines = Lines(BoardSection(writer), "\r\r\n");
  ASSERT_EQ(lines.size(), 17u);
  const std::vector<TLayerRow> rows = TopAndBottomRows();
  for (int record = 0; record < 15; ++record)
    EXPECT_EQ(lines[static_cast<std::size_t>(record + 1)], LayerRecord(rows, 1 + 5 * record, "mm"));
  EXPECT_NE(lines[2].find("|LAYER7DIELHEIGHT=12.6mil|"), std::string::npos);
  EXPECT_NE(lines[10].find("|LAYER48DIELHEIGHT=12.7mm|"), std::string::npos);
  EXPECT_NE(lines[0].find("|DISPLAYUNIT=0|"), std::string::npos);
  EXPECT_NE(lines[0].find("|GRIDSIZE=10mm|TRACKWIDTH=10mm|"), std::string::npos);

  // The same writer is asked again, so the unit text must follow the board option as it is now,
  // not as it was at construction.
  db.GetBoardOption().SetUnit(1);
  EXPECT_EQ(writer.GetUnitText(), "mil");
}

TEST(ProtelExportBoardSection, ToggleLayersSetOnlyEnabledAndShownLayers) {
  TBrevanDatabase db;
  TLayerStack& stack = db.GetLayerStack();
  // Hiding the layers clears even those that a new board has enabled, so their positions drop to
  // 0; the last eleven characters are expected unchanged.
  for (int code = 1; code <= kLayerCount; ++code) stack.GetLayer(code)->SetVisible(0);
  TExportPcbToAsscii writer(&db);
  TAsciiOutput hidden;
  writer.WriteToggleLayersRecord(hidden);
  const std::string start = "0000000000000000000000000000000000000000000000000000000000000000000000011110101111";
  EXPECT_EQ(hidden.GetText(), "|RECORD=Board|TOGGLELAYERS=" + start + "\r\r\n");

  stack.GetLayer(49)->SetEnabled(1);
  stack.GetLayer(49)->SetVisible(1);
  stack.GetLayer(50)->SetVisible(1);  // shown but not enabled
  TAsciiOutput shown;
  writer.WriteToggleLayersRecord(shown);
  std::string expected = start;
  // Position 56, counted from 0, is file layer 57, the number of code 49. Code 50 was only made
  // visible, so its position 57 stays 0.
  expected[56] = '1';
  EXPECT_EQ(shown.GetText(), "|RECORD=Board|TOGGLELAYERS=" + expected + "\r\r\n");
}

TEST(ProtelExportLayers, LayerKeysAndFileLayerNumbersByCode) {
  TBrevanDatabase db;
  TLayerStack& stack = db.GetLayerStack();
  // The mid number counts enabled signal layers only, so codes 2, 5 and 7 become MID1, MID2 and
  // MID3, with file numbers one higher: 2, 3 and 4.
  for (int code : {2, 5, 7}) stack.GetLayer(code)->SetEnabled(1);
  stack.GetLayer(6)->SetLayerType(3);  // a plane, not enabled
  TExportPcbToAsscii writer(&db);
  struct TCase {
    int Code;
    std::string Key;
    int Number;
  };
  // Codes 0, 74 and -3 have no file layer and give an empty key with number 1. Code 6 gets PLANE1
  // and 39 although it is not enabled.
  const TCase cases[] = {
      {0, "", 1},          {1, "TOP", 1},          {2, "MID1", 2},          {5, "MID2", 3},
      {7, "MID3", 4},      {6, "PLANE1", 39},      {48, "BOTTOM", 32},      {49, "MECHANICAL1", 57},
      {64, "MECHANICAL16", 72}, {65, "TOPPASTE", 35}, {66, "BOTTOMPASTE", 36}, {67, "TOPSOLDER", 37},
      {68, "BOTTOMSOLDER", 38}, {69, "TOPOVERLAY", 33}, {70, "BOTTOMOVERLAY", 34}, {71, "DRILLGUIDE", 55},
      {72, "DRILLDRAWING", 73}, {73, "KEEPOUT", 56}, {74, "", 1},            {-3, "", 1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(writer.LayerKeyText(c.Code), c.Key) << c.Code;
    EXPECT_EQ(writer.LayerNumber(c.Code), c.Number) << c.Code;
  }
  // A layer of another kind among the copper codes has no key and number 1.
  stack.GetLayer(8)->SetLayerType(9);
  EXPECT_EQ(writer.LayerKeyText(8), "");
  EXPECT_EQ(writer.LayerNumber(8), 1);
}

}  // namespace
}  // namespace board
