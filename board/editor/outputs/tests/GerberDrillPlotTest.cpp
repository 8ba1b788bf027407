// The drill drawing and drill guide plots against hand-written expectations: the
// holes of a pair, size groups and their symbols, the legend rows, the guide
// crosses, mirroring, and the files beside the board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "board/editor/outputs/GerberDrillPlot.h"
#include "board/editor/outputs/GerberSetup.h"
#include "board/editor/outputs/GerberWriter.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/shapes/BasePCBPlanarSystem.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/DataElecVia.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "platform/NullCanvas.h"

namespace board {
namespace {

namespace fs = std::filesystem;

// Every character is a box 500 wide and 1000 high with an advance of 600; the
// region of a text's first letter starts at the text's location.
class BoxGlyphCanvas : public platform::NullCanvas {
 public:
  void TextOut(std::int32_t, std::int32_t, std::string_view text) override { Texts.emplace_back(text); }
  platform::CanvasSize TextExtent(std::string_view) const override { return {600, 1000}; }
  std::vector<platform::PathPoint> GetPath() const override {
    using platform::PathPoint;
    return {PathPoint{{0, 0}, platform::ptMoveTo}, PathPoint{{500, 0}, platform::ptLineTo},
            PathPoint{{500, 1000}, platform::ptLineTo},
            PathPoint{{0, 1000}, static_cast<std::uint8_t>(platform::ptLineTo | platform::ptCloseFigure)}};
  }
  std::vector<std::string> Texts;
};

// Coordinates of a file written with 2:4 inch digits, no zero suppression and no
// optimisation: the value in board units (1000 per digit).
struct Line {
  std::int64_t X = 0, Y = 0;
  std::string D;
};
std::vector<Line> CoordinateLines(const std::string& text) {
  std::vector<Line> lines;
  static const std::regex word(R"(^X(-?\d+)Y(-?\d+)(D0[123])\*\r$)");
  std::istringstream in(text);
  std::string s;
  std::smatch m;
  while (std::getline(in, s))
    if (std::regex_match(s, m, word)) lines.push_back({std::stoll(m[1]) * 1000, std::stoll(m[2]) * 1000, m[3]});
  return lines;
}
// The first vertex of every region.
std::set<std::pair<std::int64_t, std::int64_t>> RegionStarts(const std::string& text) {
  std::set<std::pair<std::int64_t, std::int64_t>> starts;
  std::istringstream in(text);
  std::string s;
  bool next = false;
  std::smatch m;
  static const std::regex word(R"(^X(-?\d+)Y(-?\d+)D02\*\r$)");
  while (std::getline(in, s)) {
    if (next && std::regex_match(s, m, word)) starts.insert({std::stoll(m[1]) * 1000, std::stoll(m[2]) * 1000});
    next = s == "G36*\r";
  }
  return starts;
}

class DrillPlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Board = testing::SmallLiveBoard();
    Setup.SetUnits(0);
    Setup.SetFormat(1);  // 2:4
    Setup.SetZeroSuppression(0);
    Setup.SetOptimizeChangeLocations(0);
    // Two through holes of 30 mil at x 1000 and 2000 mil (the fixture's parts have
    // no pad stacks, so the holes are vias).
    AddVia(30, kTopLayer, kBottomLayer, 300000, {10000000, 0});
    AddVia(31, kTopLayer, kBottomLayer, 300000, {20000000, 0});
  }
  // Holes of 40, 30, 30 and 12 mil at x 0, 1000, 2000 and 3000 mil: through vias
  // at both ends.
  void AddFourHoles() {
    AddVia(40, kTopLayer, kBottomLayer, 400000, {0, 0});
    AddVia(41, kTopLayer, kBottomLayer, 120000, {30000000, 0});
  }
  void AddVia(std::int32_t id, std::int32_t start, std::int32_t end, std::int32_t hole, TPoint at) {
    TVia style;
    style.SetID(id);
    style.SetName("V" + std::to_string(id));
    style.SetHoleSize(hole);
    style.SetStartLayer(start);
    style.SetEndLayer(end);
    Board->GetViaGroup().AddCopy(&style);  // numbered anew by the group
    id = Board->GetViaGroup().GetCount();
    TDataElecVia via;
    via.SetPosition(at);
    TTrack* track = Board->GetNetSystem().AllNets()->FindNetByName("A")->GetTrack(0);
    track->AddVia(&via);
    TElecVia* added = track->GetVia(track->GetViaCount() - 1);
    added->SetViaGroup(&Board->GetViaGroup());
    added->SetViaStyleID(id);
    ASSERT_EQ(added->GetHoleSize(), hole);
  }
  void AddText(const std::string& string, std::int32_t layer, TPoint at) {
    TPCBText text;
    text.SetText(string);
    text.SetLayer(layer);
    text.SetLocation(at);
    Board->GetPlanarSystem().AddText(&text, 0);
  }
  std::string Plot(std::int32_t first, std::int32_t second, bool mirror, int kind, TTextTracer* tracer = nullptr) {
    const TGerberNumberFormat format = TGerberNumberFormat::FromSetup(Setup);
    TDrillPlot plot(*Board, Setup, format, tracer);
    std::string out;
    plot.PlotDrillDrawing(out, first, second, mirror, kind);
    Groups.clear();
    for (const auto& g : plot.HoleGroups()) Groups.emplace_back(g.front().HoleSize, g.size());
    return out;
  }

  std::unique_ptr<TBrevanDatabase> Board;
  TGerberSetup Setup;
  std::vector<std::pair<std::int32_t, std::size_t>> Groups;
};

TEST_F(DrillPlotTest, HolesOfAPairAreGroupedBySizeAndMarkedWithTheirSymbol) {
  AddFourHoles();
  AddVia(20, 2, 5, 200000, {0, 50000000});
  AddVia(21, 5, 2, 250000, {0, 60000000});
  // Outer pair: pads and through vias; vias from 2 to 5 are not its holes.
  const std::string outer = Plot(kTopLayer, kBottomLayer, false, 1);
  EXPECT_EQ(outer.substr(0, 9), "G54D10*\r\n");
  // The fixture's four pads have holes of 25 mil.
  const std::vector<std::pair<std::int32_t, std::size_t>> sizes = {
      {400000, 1}, {300000, 2}, {250000, 4}, {120000, 1}};
  EXPECT_EQ(Groups, sizes);
  // Symbol 1 (square) on the 40 mil hole at (0, 0), H = (50 - 5) / 2 = 22.5 mil.
  const std::vector<Line> lines = CoordinateLines(outer);
  ASSERT_GE(lines.size(), 5u);
  const std::vector<std::array<std::int64_t, 2>> square = {
      {-225000, 225000}, {225000, 225000}, {225000, -225000}, {-225000, -225000}, {-225000, 225000}};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(lines[k].X, square[k][0]);
    EXPECT_EQ(lines[k].Y, square[k][1]);
    EXPECT_EQ(lines[k].D, k == 0 ? "D02" : "D01");
  }
  // Symbol 2 on the 30 mil holes (Q = 11.25 mil is written 11.2 mil), symbol 3 on
  // the pads at (0, 0), symbol 4 (a triangle) on the 12 mil hole.
  EXPECT_EQ(lines[5].X, 10000000 - 225000);
  EXPECT_EQ(lines[5].Y, 112000);
  EXPECT_EQ(lines[15].X, -112000);
  EXPECT_EQ(lines[15].Y, 225000);
  EXPECT_EQ(lines[35].X, 30000000 - 225000);
  EXPECT_EQ(lines[35].Y, -225000);
  EXPECT_EQ(lines.size(), 39u);
  // The pair 2-5: only the via from 2 to 5.
  Plot(2, 5, false, 1);
  EXPECT_EQ(Groups, (std::vector<std::pair<std::int32_t, std::size_t>>{{200000, 1}}));
  Plot(3, 6, false, 1);
  EXPECT_TRUE(Groups.empty());
}

TEST_F(DrillPlotTest, SymbolTableAndTheCircle) {
  EXPECT_EQ(DrillSymbolOffsets(4, 10, 5), (std::vector<TPoint>{{-10, -10}, {10, -10}, {0, 10}, {-10, -10}}));
  EXPECT_EQ(DrillSymbolOffsets(32, 10, 5).size(), 9u);
  EXPECT_EQ(DrillSymbolOffsets(31, 10, 5)[2], (TPoint{-10, 5}));
  EXPECT_TRUE(DrillSymbolOffsets(13, 10, 5).empty());
  EXPECT_TRUE(DrillSymbolOffsets(39, 10, 5).empty());
  EXPECT_TRUE(DrillSymbolOffsets(0, 10, 5).empty());
  // 39 sizes, 63 down to 25 mil: the smallest (the pads at 0 and 100 mil and the via
  // at 43000 mil) gets no symbol; the 13th is a full circle.
  for (int k = 0; k < 39; ++k) AddVia(100 + k, 1, 48, 630000 - k * 10000, {50000000 + k * 10000000, 0});
  const std::string text = Plot(kTopLayer, kBottomLayer, false, 1);
  EXPECT_EQ(Groups.size(), 39u);
  EXPECT_NE(text.find("X170225Y000000D02*\r\nG03*\r\nX170225Y000000I-000225J0D01*\r\nG01*\r\n"),
            std::string::npos);
  const std::vector<Line> lines = CoordinateLines(text);
  for (const Line& l : lines)
    for (std::int64_t x : {0, 1000000, 430000000}) EXPECT_GT(std::llabs(l.X - x), 300000) << "the 39th size is marked";
}

TEST_F(DrillPlotTest, LegendRowsAndTotalStandAboveTheMarker) {
  AddFourHoles();
  AddText(".LEGEND", kDrillDrawing, {50000000, 20000000});
  BoxGlyphCanvas canvas;
  TTextTracer tracer(canvas);
  const std::string text = Plot(kTopLayer, kBottomLayer, false, 1, &tracer);
  const auto starts = RegionStarts(text);
  // The box glyph is an em high and hangs from the line's top at the location: a
  // letter's lower left lies an em (4/3 of the 50 mil height, 66.67 mil in the
  // file's digits) below it.
  const std::int64_t x0 = 50000000, y0 = 20000000, h = -667000;
  const std::vector<std::string> expected = {"1", "12mil", "0.3048mm", "4", "25mil", "0.635mm", "2",
                                             "30mil", "0.762mm", "1", "40mil", "1.016mm", "8", "Total"};
  std::string traced;
  for (const std::string& t : canvas.Texts) traced += t;
  std::string want;
  for (const std::string& t : expected) want += t;
  // Glyphs are traced once each; every character of the legend is among them.
  for (char c : want) EXPECT_NE(traced.find(c), std::string::npos) << c;
  for (const auto& [row, count] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 4}, {4, 1}}) {
    const std::int64_t y = y0 + row * 1500000 + h;
    EXPECT_TRUE(starts.contains({x0 + 2000000, y})) << row;
    EXPECT_TRUE(starts.contains({x0 + 6000000, y})) << row;
    EXPECT_TRUE(starts.contains({x0 + 13000000, y})) << row;
  }
  EXPECT_TRUE(starts.contains({x0 + 2000000, y0 + h}));
  EXPECT_TRUE(starts.contains({x0 + 6000000, y0 + h}));
  // The row's symbol: symbol 1 (the 40 mil group) at 150 mil above the marker.
  const std::vector<Line> lines = CoordinateLines(text);
  bool symbol = false;
  for (const Line& l : lines) symbol = symbol || (l.X == x0 - 225000 && l.Y == y0 + 1500000 + 225000 && l.D == "D02");
  EXPECT_TRUE(symbol);
}

TEST_F(DrillPlotTest, NoLegendWithoutTheMarkerOnTheDrillDrawingLayer) {
  AddText(".Legend", kTopOverlay, {0, 0});
  AddText("Legend", kDrillDrawing, {0, 0});
  BoxGlyphCanvas canvas;
  TTextTracer tracer(canvas);
  const std::string text = Plot(kTopLayer, kBottomLayer, false, 1, &tracer);
  EXPECT_EQ(text.find("G36*"), std::string::npos);
}

TEST_F(DrillPlotTest, TextMarksBySizeAndByLetter) {
  BoxGlyphCanvas canvas;
  TTextTracer tracer(canvas);
  AddFourHoles();
  Setup.SetDrillSymbolSize(300000);
  Setup.SetDrillSymbolKind(1);
  std::string text = Plot(kTopLayer, kBottomLayer, false, 1, &tracer);
  // Each pad hole gets its size in mils at its centre, 30 mil high (its box glyphs
  // an em of 40 mil below the line's top there).
  auto starts = RegionStarts(text);
  for (std::int64_t x : {0, 10000000, 20000000, 30000000}) EXPECT_TRUE(starts.contains({x, -400000})) << x;
  std::string traced;
  for (const std::string& t : canvas.Texts) traced += t;
  for (char c : std::string("40312")) EXPECT_NE(traced.find(c), std::string::npos);
  Setup.SetDrillSymbolKind(2);
  canvas.Texts.clear();
  TTextTracer letters(canvas);
  text = Plot(kTopLayer, kBottomLayer, false, 1, &letters);
  std::set<std::string> seen(canvas.Texts.begin(), canvas.Texts.end());
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c", "d"}));
  // Labels: a..z, then one of its own for each further size.
  EXPECT_EQ(DrillGroupLetter(1), "a");
  EXPECT_EQ(DrillGroupLetter(26), "z");
  std::set<std::string> labels;
  for (std::size_t g = 1; g <= 800; ++g) labels.insert(DrillGroupLetter(g));
  EXPECT_EQ(labels.size(), 800u);
}

TEST_F(DrillPlotTest, GuideCrossesAndMirroring) {
  // Two holes of 30 mil at x 1000 and 3000 mil: the guide's strokes are 30 mil long.
  TTrack* track = Board->GetNetSystem().AllNets()->FindNetByName("A")->GetTrack(0);
  track->GetVia(1)->SetPosition({30000000, 0});
  // Without the fixture's pad holes (one stack for all four pads).
  const TPCBComponentClass* parts = Board->GetComponentSystem().GetClass(0);
  for (std::int32_t c = 0; c < parts->GetComponentCount(); ++c)
    for (std::int32_t p = 0; p < parts->GetComponent(c)->GetPadCount(); ++p)
      parts->GetComponent(c)->GetPad(p)->SetHoleSize(0);
  std::vector<Line> lines = CoordinateLines(Plot(kTopLayer, kBottomLayer, false, 2));
  ASSERT_EQ(lines.size(), 8u);
  const std::vector<std::array<std::int64_t, 2>> cross = {
      {10000000 - 150000, 0}, {10000000 + 150000, 0}, {10000000, 150000}, {10000000, -150000}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(lines[k].X, cross[k][0]);
    EXPECT_EQ(lines[k].Y, cross[k][1]);
    EXPECT_EQ(lines[k].D, k % 2 == 0 ? "D02" : "D01");
  }
  // Mirrored about x = 2000 mil: the marks change places.
  lines = CoordinateLines(Plot(kTopLayer, kBottomLayer, true, 2));
  EXPECT_EQ(lines[2].X, 30000000);
  EXPECT_EQ(lines[6].X, 10000000);
  lines = CoordinateLines(Plot(kTopLayer, kBottomLayer, true, 1));
  EXPECT_EQ(lines[0].X, 30000000 + 225000);  // symbol 1's first corner (-H, +H) mirrored
}

TEST_F(DrillPlotTest, WriterPutsDrillFilesBesideTheBoard) {
  const fs::path folder = fs::temp_directory_path() / ("drill-plot-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  Board->SetDocumentFolder(folder.string());
  for (auto* list : {&Setup.DrillDrawingPairs(), &Setup.DrillGuidePairs()}) {
    for (int plot : {0, 1}) {
      auto pair = std::make_unique<TGerberLayerPairs>();
      pair->SetFirstLayer(kTopLayer);
      pair->SetSecondLayer(kBottomLayer);
      pair->SetPlot(static_cast<std::uint8_t>(plot));
      list->push_back(std::move(pair));
    }
  }
  Setup.SetCamPath((folder / "out").string());
  Setup.SetEmbeddedApertures(0);
  TWriteGerberFiles writer;
  std::string error;
  ASSERT_TRUE(writer.WriteFiles(*Board, Setup, &error)) << error;
  const fs::path cam = folder / "CamFiles";
  for (const char* name : {"small.GD1", "small.AD1", "small.GG1", "small.AG1"}) EXPECT_TRUE(fs::exists(cam / name)) << name;
  EXPECT_FALSE(fs::exists(cam / "small.GD2"));
  std::ifstream in(cam / "small.AD1", std::ios::binary);
  std::stringstream list;
  list << in.rdbuf();
  EXPECT_EQ(list.str(), "D10   ROUNDED            5.000       5.000       5.000  \r\n");
  Setup.SetEmbeddedApertures(1);
  const std::string embedded = writer.DrillFileText(*Board, Setup, *Setup.DrillGuidePairs()[1], 2);
  // The guide cross of the first 25 mil pad hole at (0, 0) comes first.
  const std::string head =
      "%FSDAX24Y24*%\r\n%MOIN*%\r\nG70*\r\nG01*\r\nG75*\r\n%ADD10C,0.005*%\r\nG54D10*\r\n"
      "X-000125Y000000D02*\r\nX000125Y000000D01*\r\nX000000Y000125D02*\r\nX000000Y-000125D01*\r\n";
  EXPECT_EQ(embedded.substr(0, head.size()), head);
  EXPECT_EQ(embedded.substr(embedded.size() - 6), "M02*\r\n");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace board
