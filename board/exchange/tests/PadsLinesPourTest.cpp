// PADS drawn items and pours: board outlines, outline cuts and keep-outs from
// *LINES*, copper pours and split planes from *POUR*, on files written by hand;
// and a synthetic board whose every drawn item and pour must be found again.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/exchange/PadsIntake.h"
#include "board/exchange/tests/PadsFeed.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBPolygon.h"

namespace board {
namespace {

using testing::Feed;
using testing::Import;

// Levels 1 top copper, 2 an inner plane, 3 bottom copper, 4 silk; the nets GND
// and VCC; then the given *LINES* and *POUR* sections, ahead of the layer block.
std::string Board(const std::string& lines, const std::string& pours,
                  const std::string& header = "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0") {
  return header + "\n"
         "*ROUTE*\n\n*SIGNAL* GND\n\n*SIGNAL* VCC\n\n*SIGNAL* AUX\n\n"
         "*LINES*      LINES ITEMS\n\n*REMARK* NAME TYPE XLOC YLOC PIECES TEXT SIGSTR\n\n" +
         lines + "\n\n*POUR*       POUR ITEMS\n\n*REMARK* NAME TYPE XLOC YLOC PIECES FLAGS\n\n" + pours +
         "\n\n*END*\nLAYER MILS\n{\n"
         "LAYER 1\n{\nLAYER_NAME Top\nLAYER_TYPE ROUTING\nPLANE NONE\n}\n"
         "LAYER 2\n{\nLAYER_NAME Gnd\nLAYER_TYPE ROUTING\nPLANE CAM\n}\n"
         "LAYER 3\n{\nLAYER_NAME Bot\nLAYER_TYPE ROUTING\nPLANE NONE\n}\n"
         "LAYER 4\n{\nLAYER_NAME Silk\nLAYER_TYPE SILK_SCREEN\nPLANE NONE\n}\n}\n";
}

struct Element {
  TPoint Start;
  TPoint End;
  bool Arc;
  TPoint Centre;
  std::int32_t Radius;
  std::uint8_t Direction;
};

void ExpectContour(const TPCBBoardOutLine& contour, const std::vector<Element>& expected) {
  ASSERT_EQ(contour.GetLineCount(), static_cast<std::int32_t>(expected.size()));
  for (std::int32_t k = 0; k < contour.GetLineCount(); ++k) {
    SCOPED_TRACE(k);
    const TBasicLine* e = contour.GetLine(k);
    const Element& x = expected[static_cast<std::size_t>(k)];
    EXPECT_EQ(e->GetStartPoint(), x.Start);
    EXPECT_EQ(e->GetEndPoint(), x.End);
    EXPECT_EQ(e->GetIsArc() == 1, x.Arc);
    if (!x.Arc) continue;
    EXPECT_EQ(e->GetCenterPoint(), x.Centre);
    EXPECT_EQ(e->GetRadius(), x.Radius);
    EXPECT_EQ(e->GetArcDirection(), x.Direction);
  }
}

constexpr std::int32_t M = 10000;  // a mil
constexpr std::uint8_t kCcw = TBasicLine::kCounterClockwise;
constexpr std::uint8_t kCw = TBasicLine::kClockwise;

TEST(PadsLinesPourTest, BoardOutlinesAndKeepOuts) {
  Import import;
  Feed(*import.Intake,
       Board("BRD BOARD 0 0 1 0\nCLOSED 5 10 0\n0 0\n4000 0\n4000 3000\n0 3000\n0 0\n\n"
             "CUT BOARD 1000 1000 1 0\nBRDCLS 3 10 0\n0 0\n200 0 0 -1800 0 -100 200 100\n0 0\n\n"
             "KO KEEPOUT 100 100 2 0\nKPTCLS 3 10 1\n0 0\n200 0 0 1800 0 -100 200 100\n0 0\n"
             "KPTOPN 2 10 1\n0 0\n5 5\n",
             ""));
  TBoardSystem& board = import.Database->GetBoardSystem();
  ExpectContour(*board.GetBoardOutLine(), {{{0, 0}, {4000 * M, 0}, false, {}, 0, 0},
                                           {{4000 * M, 0}, {4000 * M, 3000 * M}, false, {}, 0, 0},
                                           {{4000 * M, 3000 * M}, {0, 3000 * M}, false, {}, 0, 0},
                                           {{0, 3000 * M}, {0, 0}, false, {}, 0, 0}});
  // The cut's arc turns clockwise (negative sweep) about the middle of its box;
  // the keep-out takes its arc corner the same way. A keep-out piece of another
  // word makes nothing.
  ASSERT_EQ(board.GetOutLineCutCount(), 2);
  const TPoint cut{1000 * M, 1000 * M};
  ExpectContour(*board.GetOutLineCut(0),
                {{cut, {1200 * M, 1000 * M}, false, {}, 0, 0},
                 {{1200 * M, 1000 * M}, cut, true, {1100 * M, 1000 * M}, 100 * M, kCw}});
  const TPoint ko{100 * M, 100 * M};
  ExpectContour(*board.GetOutLineCut(1), {{ko, {300 * M, 100 * M}, false, {}, 0, 0},
                                          {{300 * M, 100 * M}, ko, true, {200 * M, 100 * M}, 100 * M, kCcw}});
  EXPECT_NE(board.GetOutLineCut(0)->GetOutlineNumber(), board.GetOutLineCut(1)->GetOutlineNumber());
}

TEST(PadsLinesPourTest, Pours) {
  Import import;
  const std::string square = "0 0\n100 0\n100 100\n0 100\n";
  Feed(*import.Intake,
       Board("",
             "P1 POUROUT 1000 2000 1 0 P1 gnd 10 5 0\nPOLY 4 0 2 1\n" + square +
                 "\nP1 HATOUT 1000 2000 1 0 P1 GND\nSEG 2 0 10 1\n0 0\n1 1\n"
                 "\nP2 POUROUT 0 0 1 0 P2 VCC\nPOLY 4 1 12 3\n0 0\n200 0\n100 0 0 -1800\n0 0\n"
                 "\nP3 POUROUT 0 0 1 0 P3 GND\nPOLY 4 0 10 2\n" + square +
                 "\nP4 POUROUT 0 0 1 0 P4 NOSUCH\nPOLY 4 0 10 1\n" + square +
                 "\nP5 POUROUT 0 0 1 0 P5 GND\nPOLY 4 0 10 9\n" + square +
                 "\nP6 POUROUT 0 0 1 0 P6 GND\nPOLY 1 0 10 1\n0 0\n"));
  const TNetClass* nets = import.Database->GetNetSystem().AllNets();
  TSmartCopperSystem& pours = import.Database->GetSmartCopperSystem();
  ASSERT_EQ(pours.GetSmartCopperCount(), 2);
  const TSmartCopper* top = pours.GetSmartCopper(0);
  EXPECT_EQ(top->GetLayer(), kTopLayer);
  EXPECT_EQ(top->GetNetName(), "GND");  // the board's spelling
  EXPECT_EQ(top->GetNetId(), nets->FindNetByName("GND")->GetNetID());
  EXPECT_EQ(top->GetTrackWidth(), 50000);  // raised to the least pour width
  const TPoint o{1000 * M, 2000 * M};
  const TPoint a{1100 * M, 2000 * M}, b{1100 * M, 2100 * M}, c{1000 * M, 2100 * M};
  // Three sides: the last corner starts nothing.
  const std::vector<Element> sides{{o, a, false, {}, 0, 0}, {a, b, false, {}, 0, 0}, {b, c, false, {}, 0, 0}};
  ExpectContour(*const_cast<TSmartCopper*>(top)->GetOutLine(), sides);
  ExpectContour(*const_cast<TSmartCopper*>(top)->GetPourOutLine(), sides);
  // A pour arc corner is the centre: the arc runs from the corner before it to
  // the one after it, clockwise for a negative sweep.
  const TSmartCopper* bottom = pours.GetSmartCopper(1);
  EXPECT_EQ(bottom->GetLayer(), kBottomLayer);
  EXPECT_EQ(bottom->GetTrackWidth(), 120000);
  ExpectContour(*const_cast<TSmartCopper*>(bottom)->GetOutLine(),
                {{{0, 0}, {200 * M, 0}, false, {}, 0, 0}, {{200 * M, 0}, {0, 0}, true, {100 * M, 0}, 100 * M, kCw}});
  // The plane level becomes a split plane; unknown nets, unplaced levels and
  // pieces of one corner make nothing, nor does the hatch outline.
  TSplitMixPlaneSystem& planes = import.Database->GetSplitMixPlaneSystem();
  ASSERT_EQ(planes.GetPlaneCount(), 1);
  const TPCBSplitMixPlane* plane = planes.GetPlane(0);
  EXPECT_EQ(plane->GetLayer(), 2);
  EXPECT_EQ(plane->GetNetName(), "GND");
  EXPECT_EQ(plane->GetLineCount(), 3);
}

// Lines per layer of one drawing written as a version 9.4 file (a line style
// ahead of the level, the items back to back as an outside writer leaves them)
// and as a version 2005 file (no style): both land on the layers of their
// levels. A version 9 file's piece of the older four-word form keeps its level.
TEST(PadsLinesPourTest, LinePiecesByFileVersion) {
  struct Case {
    const char* name;
    const char* header;
    const char* lines;
  };
  const Case cases[] = {
      {"V9.4", "!PADS-POWERPCB-V9.4-MILS! DESIGN DATABASE ASCII FILE 1.0",
       "lines_lid_1    LINES    0      0      2\nOPEN 2   8 0 1\n0 0\n100 0\nOPEN 3   8 1 1\n0 50\n100 50\n100 90\n"
       "lines_lid_3    LINES    0      0      1\nOPEN 2   12 0 3\n0 200\n300 200\n"
       "lines_lid_4    LINES    0      0      1\nOPEN 4   6 2 4\n0 300\n50 300\n50 350\n0 350\n"
       "lines_nonsignal    LINES    0      0      0\n\n"},
      {"V2005", "!PADS-POWERPCB-V2005.0-MILS! DESIGN DATABASE ASCII FILE 1.0",
       "lines_lid_1    LINES    0      0      2\nOPEN 2   8 1\n0 0\n100 0\nOPEN 3   8 1\n0 50\n100 50\n100 90\n\n"
       "lines_lid_3    LINES    0      0      1\nOPEN 2   12 3\n0 200\n300 200\n\n"
       "lines_lid_4    LINES    0      0      1\nOPEN 4   6 4\n0 300\n50 300\n50 350\n0 350\n\n"},
      {"V9.0, older pieces", "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0",
       "A LINES 0 0 2\nOPEN 2 8 1\n0 0\n100 0\nOPEN 3 8 1\n0 50\n100 50\n100 90\n\n"
       "B LINES 0 0 1\nOPEN 2 12 3\n0 200\n300 200\n\nC LINES 0 0 1\nOPEN 4 6 4\n0 300\n50 300\n50 350\n0 350\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Import import;
    Feed(*import.Intake, Board(c.lines, "", c.header));
    std::map<std::int32_t, std::int32_t> perLayer;
    std::map<std::int32_t, std::int32_t> widths;
    const auto count = [&](const TPCBLine* line) {
      ++perLayer[line->GetLayer()];
      widths[line->GetLayer()] = line->GetWidth();
    };
    const auto& planar = import.Database->GetPlanarSystem();
    for (std::int32_t i = 0; i < planar.GetLineCount(); ++i) count(planar.GetLine(i));
    const TNetClass* nets = import.Database->GetNetSystem().AllNets();
    for (std::int32_t n = 0; n < nets->GetNetCount(); ++n)
      for (std::int32_t i = 0; i < nets->GetNet(n)->GetShapeCount(1); ++i) count(nets->GetNet(n)->GetLine(i));
    const std::int32_t silk = import.Database->GetLayerStack().FindLayerByName("Silk")->GetCode();
    EXPECT_EQ(perLayer, (std::map<std::int32_t, std::int32_t>{{kTopLayer, 3}, {kBottomLayer, 1}, {silk, 3}}));
    EXPECT_EQ(widths[kBottomLayer], 12 * M);
    EXPECT_EQ(perLayer.count(kFirstMechanical), 0u);
  }
  // The version word of the header and whether it carries the style.
  const std::pair<const char*, bool> versions[] = {
      {"V9.4", true},     {"V9.0", true},      {"VX.2", true},  {"V10.1", true}, {"V2005.0", false},
      {"V2007.0", false}, {"V5.0", false},     {"", false},     {"9.4", false},
  };
  for (const auto& [version, styled] : versions) {
    Import import;
    const std::string header = std::string("!PADS-POWERPCB-") + version + "-BASIC! DESIGN DATABASE ASCII FILE 1.0";
    import.Intake->ParsePadsLine(header.data(), header.size());
    EXPECT_EQ(import.Intake->GetFileVersion(), version);
    EXPECT_EQ(import.Intake->PiecesHaveLineStyle(), styled) << version;
  }
}

// Every drawn item and pour of a synthetic file is on the board: the test
// writes each object from its own list and looks each one up again by its
// geometry, so nothing the file holds is dropped or doubled.
TEST(PadsLinesPourTest, EveryObjectOfTheFile) {
  struct Piece {
    const char* type;   // item type
    const char* word;   // piece word
    int level;
    const char* signal;
    int corners;
  };
  const Piece pieces[] = {
      {"LINES", "OPEN", 4, "", 3},     {"LINES", "CLOSED", 4, "", 4},   {"LINES", "CIRCLE", 4, "", 2},
      {"DRAFT", "OPEN", 1, "", 2},     {"DRAFT", "CLOSED", 3, "", 5},   {"COPPER", "COPOPN", 1, "GND", 4},
      {"COPPER", "COPCLS", 3, "VCC", 5}, {"COPPER", "COPCIR", 1, "AUX", 2}, {"BOARD", "BRDCLS", 4, "", 5},
      {"KEEPOUT", "KPTCLS", 1, "", 4}, {"BOARD", "BRDCLS", 4, "", 3},
  };
  std::string lines;
  std::int32_t expectLines = 0, expectPolygons = 0, expectCircles = 0, expectCuts = 0;
  std::vector<TPoint> starts;  // the first corner of each piece, shifted
  for (std::size_t k = 0; k < std::size(pieces); ++k) {
    const Piece& p = pieces[k];
    const int x = 100 + static_cast<int>(k) * 300;
    const int y = 50 + static_cast<int>(k) * 17;
    lines += "I" + std::to_string(k) + " " + p.type + " " + std::to_string(x) + " " + std::to_string(y) + " 1 0 " +
             p.signal + "\n" + p.word + " " + std::to_string(p.corners) + " 8 " + std::to_string(p.level) + "\n";
    for (int c = 0; c < p.corners; ++c) {
      lines += std::to_string(c * 10) + " " + std::to_string((c % 2) * 20 + c) + "\n";
    }
    lines += "\n";
    const std::string word = p.word;
    if (word == "OPEN" || word == "COPOPN") expectLines += p.corners - 1;
    if (word == "CLOSED" || word == "COPCLS") ++expectPolygons;
    if (word == "CIRCLE" || word == "COPCIR") ++expectCircles;
    if (word == "BRDCLS" || word == "KPTCLS") ++expectCuts;
    starts.push_back({x * M, y * M});
  }
  std::string pours;
  const int pourLevels[] = {1, 3, 2, 1};
  for (std::size_t k = 0; k < std::size(pourLevels); ++k) {
    pours += "Q" + std::to_string(k) + " POUROUT " + std::to_string(k * 500) + " 9000 1 0 Q GND\nPOLY 4 0 10 " +
             std::to_string(pourLevels[k]) + "\n0 0\n300 0\n300 300\n0 300\n\n";
  }
  Import import;
  Feed(*import.Intake, Board(lines, pours));

  const auto& planar = import.Database->GetPlanarSystem();
  std::int32_t madeLines = planar.GetLineCount(), madePolygons = planar.GetPolygonCount();
  std::int32_t madeCircles = planar.GetCircleCount();
  const TNetClass* nets = import.Database->GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets->GetNetCount(); ++n) {
    const TSingleNet* net = nets->GetNet(n);
    madeLines += net->GetShapeCount(1);
    madeCircles += net->GetShapeCount(3);
    madePolygons += net->GetShapeCount(5);
  }
  EXPECT_EQ(madeLines, expectLines);
  EXPECT_EQ(madePolygons, expectPolygons);
  EXPECT_EQ(madeCircles, expectCircles);
  TBoardSystem& board = import.Database->GetBoardSystem();
  ASSERT_EQ(board.GetOutLineCutCount(), expectCuts);
  // Each cut starts at its own piece's first corner.
  std::size_t cut = 0;
  for (std::size_t k = 0; k < std::size(pieces); ++k) {
    const std::string word = pieces[k].word;
    if (word != "BRDCLS" && word != "KPTCLS") continue;
    const TPCBBoardOutLine* contour = board.GetOutLineCut(static_cast<std::int32_t>(cut++));
    ASSERT_EQ(contour->GetLineCount(), pieces[k].corners - 1) << k;
    EXPECT_EQ(contour->GetLine(0)->GetStartPoint(), starts[k]) << k;
  }
  TSmartCopperSystem& copper = import.Database->GetSmartCopperSystem();
  TSplitMixPlaneSystem& planes = import.Database->GetSplitMixPlaneSystem();
  ASSERT_EQ(copper.GetSmartCopperCount() + planes.GetPlaneCount(), static_cast<std::int32_t>(std::size(pourLevels)));
  for (std::size_t k = 0; k < std::size(pourLevels); ++k) {
    const TPoint origin{static_cast<std::int32_t>(k) * 500 * M, 9000 * M};
    bool found = false;
    for (std::int32_t i = 0; i < copper.GetSmartCopperCount(); ++i) {
      found = found || copper.GetSmartCopper(i)->GetOutLine()->GetLine(0)->GetStartPoint() == origin;
    }
    for (std::int32_t i = 0; i < planes.GetPlaneCount(); ++i) {
      found = found || planes.GetPlane(i)->GetLine(0)->GetStartPoint() == origin;
    }
    EXPECT_TRUE(found) << k;
  }
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// Arc angles from the file are brought into one turn in a single step, so a wild
// begin angle or sweep costs no more than an ordinary one.
TEST(PadsLinesPourTest, AnglesIntoOneTurn) {
  struct Case {
    long double value;
    bool raise;
    long double expected;
  };
  const Case cases[] = {
      {3600, false, 3600},  {3601, false, 1},     {7200, false, 3600}, {7300, false, 100}, {-1, false, -1},
      {-1, true, 3599},     {-3600, true, 0},     {-7300, true, 3500},  {1e30L, false, 0},  {0, true, 0},
      {std::numeric_limits<long double>::infinity(), true, 0}, {std::numeric_limits<long double>::quiet_NaN(), true, 0},
  };
  for (const Case& c : cases) {
    const long double got = TPadsIntake::ReduceAngle(c.value, 3600, c.raise);
    EXPECT_GE(got, c.raise ? 0.0L : -3600.0L) << static_cast<double>(c.value);
    EXPECT_LE(got, 3600.0L) << static_cast<double>(c.value);
    if (c.value < 1e20L) {
      EXPECT_EQ(got, c.expected) << static_cast<double>(c.value);
    }
  }
}

}  // namespace
}  // namespace board
