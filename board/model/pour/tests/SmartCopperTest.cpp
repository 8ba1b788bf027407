#include "board/model/pour/SmartCopper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/model/display/PCBDrawMode.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/tests/ContourFixtures.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

using testing::Fill;
using testing::Square;

TEST(SmartCopperTest, WidthsAndGridsNeverGoBelowFiveMil) {
  TSmartCopper pour;
  Fill(*pour.GetOutLine(), Square(0, 0, 100, 100));
  auto obstacle = std::make_unique<TObstacle>();
  obstacle->AddHole(std::make_unique<TObstacle>());
  pour.AddObstacle(obstacle.get());
  TSmallCopper piece;
  pour.AddSmallCopper(&piece);
  pour.SetTrackWidth(10000);
  EXPECT_EQ(pour.GetTrackWidth(), 50000);
  EXPECT_EQ(pour.GetOutLine()->GetLineWidth(), 50000);
  EXPECT_EQ(pour.GetPourOutLine()->GetLineWidth(), 50000);
  EXPECT_EQ(pour.GetObstacle(0)->GetLineWidth(), 50000);
  EXPECT_EQ(pour.GetObstacle(0)->GetHole(0)->GetLineWidth(), 50000);
  EXPECT_EQ(pour.GetSmallCopper(0)->GetLineWidth(), 50000);
  pour.SetGridSize(100000);
  EXPECT_EQ(pour.GetGridSize(), 100000);
  pour.SetGridSize(0);
  EXPECT_EQ(pour.GetGridSize(), 50000);
}

TEST(SmartCopperTest, NetNameAndAssign) {
  TBaseSmartCopper source;
  source.SetNetName("GND");
  source.SetNetName("gnd");  // the same name in another case keeps the old text
  EXPECT_EQ(source.GetNetName(), "GND");
  source.SetId(7);
  source.AddRingIsland(std::make_unique<TObstacle>().get());
  auto obstacle = std::make_unique<TObstacle>();
  Fill(*obstacle, Square(0, 0, 10, 10));
  source.AddObstacle(obstacle.get());
  source.AddObstacle(obstacle.get());
  TSmallCopper piece;
  piece.SetConnection(1);
  piece.SetAperture(12);
  source.AddSmallCopper(&piece);

  TBaseSmartCopper target;
  target.SetNetName("VCC");
  TBaseSmartCopper unnamed;
  unnamed.SetNetName("");
  target.Assign(&unnamed);
  EXPECT_EQ(target.GetNetName(), "VCC");  // an empty source name keeps the target's
  target.Assign(&source);
  EXPECT_EQ(target.GetNetName(), "GND");
  EXPECT_EQ(target.GetId(), 7);
  EXPECT_EQ(target.GetObstacleCount(), 2);
  EXPECT_EQ(target.GetObstacleCounter(), 2);
  ASSERT_EQ(target.GetSmallCopperCount(), 1);
  EXPECT_EQ(target.GetSmallCopper(0)->GetConnection(), 1);
  EXPECT_EQ(target.GetSmallCopper(0)->GetAperture(), 0);
  EXPECT_EQ(target.GetRingIslandCount(), 0);  // work lists are not copied
  EXPECT_EQ(target.GetSmallCopper(5), nullptr);
}

TEST(SmartCopperTest, CopperMeasureCountsFillDirections) {
  TSmallCopper piece;
  piece.SetLineWidth(100000);  // 10 mil
  EXPECT_EQ(piece.GetCopperMeasure(0), 0);
  TBasicLine line;
  line.SetStartPoint({0, 0});
  line.SetEndPoint({1000000, 0});  // 100 mil along x, no fill direction
  piece.AddLine(&line);
  EXPECT_EQ(piece.GetCopperMeasure(0), 0);
  line.SetFillDirection(2);
  piece.AddLine(&line);
  EXPECT_DOUBLE_EQ(piece.GetCopperMeasure(0), 1000.0);
  line.SetEndPoint({0, 3000000});
  line.SetFillDirection(1);
  piece.AddLine(&line);
  EXPECT_DOUBLE_EQ(piece.GetCopperMeasure(0), 3000.0);
  EXPECT_NEAR(piece.GetCopperMeasure(1), 3000.0 * 1.414, 1e-6);
}

TEST(SmartCopperTest, PadAndViaOutlines) {
  TPan round;
  round.SetShape(kPanRound);
  round.SetXSize(200000);
  round.SetYSize(200000);
  TPourPadShape pad{{1000000, 1000000}, 0, 1, &round};
  auto circle = TSmartCopper::MakePadOutLine(&pad, 50000);
  ASSERT_NE(circle, nullptr);
  ASSERT_EQ(circle->GetLineCount(), 4);
  EXPECT_EQ(circle->GetLine(0)->GetStartPoint(), (TPoint{1150000, 1000000}));
  EXPECT_TRUE(circle->IsClockwise(0));

  TPan oblong;
  oblong.SetShape(kPanRound);
  oblong.SetXSize(400000);
  oblong.SetYSize(200000);
  pad.Pan = &oblong;
  auto slot = TSmartCopper::MakePadOutLine(&pad, 0);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(testing::IsClosedChain(*slot));
  EXPECT_EQ(slot->GetBox(), (TRect{800000, 1100000, 1200000, 900000}));

  TPan rectangle;
  rectangle.SetShape(kPanRectangle);
  rectangle.SetXSize(300000);
  rectangle.SetYSize(100000);
  pad.Pan = &rectangle;
  pad.Rotation = 900000;
  auto turned = TSmartCopper::MakePadOutLine(&pad, 0);
  ASSERT_NE(turned, nullptr);
  turned->UpdateBox();
  EXPECT_EQ(turned->GetBox(), (TRect{950000, 1150000, 1050000, 850000}));

  TPan empty;
  empty.SetXSize(0);
  empty.SetYSize(0);
  pad.Pan = &empty;
  EXPECT_EQ(TSmartCopper::MakePadOutLine(&pad, 0), nullptr);
  TVia via;
  via.ClearPans();
  EXPECT_EQ(TSmartCopper::MakeViaOutLine(&via, {0, 0}, 1, 0), nullptr);
}

void ExpectSameContour(const TObstacle& actual, const TObstacle& expected) {
  ASSERT_EQ(actual.GetLineCount(), expected.GetLineCount());
  for (std::int32_t i = 0; i < actual.GetLineCount(); ++i) {
    const TBasicLine& a = *actual.GetLine(i);
    const TBasicLine& e = *expected.GetLine(i);
    EXPECT_EQ(a.GetStartPoint(), e.GetStartPoint()) << i;
    EXPECT_EQ(a.GetEndPoint(), e.GetEndPoint()) << i;
    EXPECT_EQ(a.GetIsArc(), e.GetIsArc()) << i;
    EXPECT_EQ(a.GetCenterPoint(), e.GetCenterPoint()) << i;
    EXPECT_EQ(a.GetRadius(), e.GetRadius()) << i;
    EXPECT_EQ(a.GetArcDirection(), e.GetArcDirection()) << i;
  }
}

TEST(SmartCopperTest, PlacedPadOutlinesFollowPositionRotationAndSide) {
  const TPoint centre{1000000, 2000000};
  for (const std::uint8_t kind : {kPanRectangle, kPanRound}) {
    FootprintPad footprint({0, 0}, 300000, 100000, kind);
    std::unique_ptr<TObstacle> top;
    for (const std::uint8_t side : {1, 0}) {
      SCOPED_TRACE(::testing::Message() << "shape " << int(kind) << " side " << int(side));
      TElecPad placed;
      Place(placed, footprint.pad, centre, 300000, side);
      const TPourPadShape shape{centre, 300000, side, footprint.pad.GetLayerPan(1, 1)};
      auto outline = TSmartCopper::MakePadOutLine(&placed, 1, 20000);
      auto expected = TSmartCopper::MakePadOutLine(&shape, 20000);
      ASSERT_NE(outline, nullptr);
      ASSERT_NE(expected, nullptr);
      ExpectSameContour(*outline, *expected);
      if (kind != kPanRectangle) continue;
      if (side == 1) {
        top = std::move(outline);
        continue;
      }
      // The bottom rectangle is the top one mirrored about the pad's vertical line.
      for (std::int32_t i = 0; i < 4; ++i) {
        const TPoint p = top->GetLine(i)->GetStartPoint();
        EXPECT_EQ(outline->GetLine(i)->GetStartPoint(), (TPoint{2 * centre.X - p.X, p.Y})) << i;
      }
    }
  }
  EXPECT_EQ(TSmartCopper::MakePadOutLine(static_cast<const TElecPad*>(nullptr), 1, 0), nullptr);
  TElecPad unbound;  // no footprint pad, so no shape on any layer
  EXPECT_EQ(TSmartCopper::MakePadOutLine(&unbound, 1, 0), nullptr);
}

TEST(SmartCopperTest, PlacedViaOutlineIsItsStyleAboutItsCentre) {
  ViaTable vias(Shapes(Shape(0, 200000, 200000)));
  auto via = vias.Via({3000000, -1000000});
  auto outline = TSmartCopper::MakeViaOutLine(via.get(), 1, 50000);
  ASSERT_NE(outline, nullptr);
  ExpectSameContour(*outline, *TSmartCopper::MakeViaOutLine(via->GetVia(), {3000000, -1000000}, 1, 50000));
  EXPECT_EQ(outline->GetLine(0)->GetStartPoint(), (TPoint{3150000, -1000000}));
  EXPECT_EQ(outline->GetBox(), (TRect{2850000, -850000, 3150000, -1150000}));
  EXPECT_EQ(TSmartCopper::MakeViaOutLine(static_cast<const TElecVia*>(nullptr), 1, 0), nullptr);
  TElecVia unstyled;
  EXPECT_EQ(TSmartCopper::MakeViaOutLine(&unstyled, 1, 0), nullptr);
}

TEST(SmartCopperTest, TrackSegmentOutlines) {
  // A quarter arc about the origin from (r, 0) to (0, r); reversed, the same ends
  // bound the other three quarters, cut at the quadrants.
  constexpr std::int32_t r = 1000000;
  struct Case {
    std::uint8_t isArc, reversed;
    std::vector<TPoint> starts;
  };
  const Case cases[] = {
      {0, 0, {{r, 0}}},
      {0, 1, {{r, 0}}},
      {1, 0, {{r, 0}}},
      {1, 1, {{0, r}, {-r, 0}, {0, -r}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "arc " << int(c.isArc) << " reversed " << int(c.reversed));
    TTrackSeg segment;
    segment.SetStartPoint({r, 0});
    segment.SetEndPoint({0, r});
    segment.SetIsArc(c.isArc);
    segment.SetArcCenter({0, 0});
    segment.SetRadius(r);
    segment.SetArcDirection(c.reversed);
    auto outline = TSmartCopper::MakeTrackSegOutLine(&segment);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(testing::Starts(*outline), c.starts);
    const std::int32_t n = outline->GetLineCount();
    ASSERT_GT(n, 0);
    const TPoint last = c.reversed == 1 && c.isArc == 1 ? TPoint{r, 0} : TPoint{0, r};
    EXPECT_EQ(outline->GetLine(n - 1)->GetEndPoint(), last);
    for (std::int32_t i = 0; i < n; ++i) {
      EXPECT_EQ(outline->GetLine(i)->GetIsArc(), c.isArc);
      EXPECT_EQ(outline->GetLine(i)->GetArcDirection(), TDataBasicLine::kCounterClockwise);
    }
    TRect box{};
    ASSERT_TRUE(outline->GetBoundRect(box));
    EXPECT_EQ(outline->GetBox(), box);
  }
  EXPECT_EQ(TSmartCopper::MakeTrackSegOutLine(static_cast<const TTrackSeg*>(nullptr)), nullptr);
}

TEST(SmartCopperTest, DrawingAndHitsFollowPiecesAndShown) {
  FillShapeTestContext context;
  auto drawnCount = [&](TSmartCopper& pour) {
    context.window_.Clear();
    context.buffer_.Clear();
    pour.Draw(1, 0);
    return FillShapeTestContext::Drawn(context.window_).size() + FillShapeTestContext::Drawn(context.buffer_).size();
  };
  TSmartCopper pour;
  pour.SetLayer(kTopLayer);
  Fill(*pour.GetOutLine(), Square(100000, 100000, 900000, 900000));
  Fill(*pour.GetPourOutLine(), Square(100000, 100000, 900000, 900000));
  const std::size_t outline = drawnCount(pour);
  EXPECT_GT(outline, 0u);
  TSmallCopper piece;
  TBasicLine hatch;
  hatch.SetStartPoint({200000, 500000});
  hatch.SetEndPoint({800000, 500000});
  piece.AddLine(&hatch);
  pour.AddSmallCopper(&piece);
  const std::size_t pieces = drawnCount(pour);
  EXPECT_GT(pieces, 0u);
  EXPECT_LT(pieces, outline);  // one hatch line drawn, not the four sides

  std::vector<TPCBBoardOutLine*> hits, pieceHits;
  pour.SelectAt(0, {100000, 500000}, 1000, hits, pieceHits, 0);
  EXPECT_EQ(hits.size(), 1u);
  pour.SetShown(0);
  EXPECT_EQ(drawnCount(pour), 0u);
  hits.clear();
  pour.SelectAt(0, {100000, 500000}, 1000, hits, pieceHits, 0);
  EXPECT_TRUE(hits.empty());
}

// The pen width of every line drawn on a recording canvas, in order.
std::vector<int> LinePens(const platform::RecordingCanvas& canvas) {
  std::vector<int> pens;
  int pen = -1;
  for (const std::string& line : canvas.Lines()) {
    if (line.rfind("Pen ", 0) == 0) pen = std::stoi(line.substr(line.find(' ', 4) + 1));
    if (line.rfind("LineTo", 0) == 0) pens.push_back(pen);
  }
  return pens;
}

// The pours' display mode: Final draws every element of a piece with its width
// (10 pixels here); Draft each fill piece's outline alone - the closed chains
// of its boundary and its hole's that lead its elements, not the hatch lines
// after them - and every line of a piece of connection lines (no closed chain),
// all with a one-pixel pen; Hidden nothing. A hatch line that happens to start
// where the hole's boundary ends is still left out.
TEST(SmartCopperTest, DraftDrawsEachPiecesOutlineWithAOnePixelPen) {
  FillShapeTestContext context;
  TPCBDrawMode drawMode;
  DrawingContext.CurrentDrawMode = &drawMode;
  TSmartCopper pour;
  pour.SetLayer(kTopLayer);
  TSmallCopper fill;
  std::vector<testing::Piece> elements = Square(200000, 200000, 800000, 800000);
  for (const testing::Piece& side : Square(400000, 400000, 600000, 600000)) elements.push_back(side);
  elements.push_back({{400000, 400000}, {800000, 400000}});  // from the hole's last corner
  elements.push_back({{200000, 300000}, {800000, 300000}});
  elements.push_back({{200000, 700000}, {800000, 700000}});
  Fill(fill, elements);
  fill.SetLineWidth(100000);
  pour.AddSmallCopper(&fill);
  TSmallCopper spokes;
  Fill(spokes, {{{1000000, 500000}, {1200000, 500000}}, {{1200000, 500000}, {1200000, 700000}}});
  spokes.SetLineWidth(100000);
  pour.AddSmallCopper(&spokes);
  EXPECT_EQ(pour.GetSmallCopper(0)->DraftShownEnd(1), 4);
  EXPECT_EQ(pour.GetSmallCopper(0)->DraftShownEnd(11), 8);
  EXPECT_EQ(pour.GetSmallCopper(1)->DraftShownEnd(2), 2);
  const struct {
    std::uint8_t Mode;
    std::vector<int> Pens;
  } rows[] = {{dmFinal, std::vector<int>(13, 10)}, {dmDraft, std::vector<int>(10, 1)}, {dmHidden, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.Mode));
    drawMode.SetSmartCopperMode(row.Mode);
    context.window_.Clear();
    context.buffer_.Clear();
    pour.Draw(1, 0);
    EXPECT_TRUE(LinePens(context.window_).empty());
    EXPECT_EQ(LinePens(context.buffer_), row.Pens);
  }
}

// An area redraw draws a piece's elements in strip mode, culled to the strip
// window: every piece with an element reaching into the window is drawn, a
// piece wholly apart from it is not. The arc's piece reaches the window above
// its ends only by its bulge, the line's piece past its end only by its pen.
TEST(SmartCopperTest, AreaRedrawDrawsThePiecesReachingIntoItsStrip) {
  FillShapeTestContext context;
  const auto pourOf = [](TBasicLine& element) {
    auto pour = std::make_unique<TSmartCopper>();
    pour->SetLayer(kTopLayer);
    TSmallCopper piece;
    piece.SetLineWidth(100000);
    piece.AddLine(&element);
    pour->AddSmallCopper(&piece);
    return pour;
  };
  TBasicLine hatch;
  hatch.SetStartPoint({200000, 500000});
  hatch.SetEndPoint({800000, 500000});
  TBasicLine arc;  // the upper half of a circle of radius 200000 about (1400000, 500000)
  arc.SetIsArc(1);
  arc.SetCenterPoint({1400000, 500000});
  arc.SetRadius(200000);
  arc.SetStartPoint({1600000, 500000});
  arc.SetEndPoint({1200000, 500000});
  arc.SetArcDirection(1);
  const auto line = pourOf(hatch), bulge = pourOf(arc);
  const auto drawn = [&](TSmartCopper& pour) {
    context.window_.Clear();
    context.buffer_.Clear();
    pour.Draw(1, 0);
    return !FillShapeTestContext::Drawn(context.window_).empty() || !FillShapeTestContext::Drawn(context.buffer_).empty();
  };
  struct TRow {
    const char* Name;
    TRect Strip;
    bool Line, Arc;
  };
  const TRow rows[] = {
      {"over the line's middle", {400000, 600000, 600000, 400000}, true, false},
      {"past the line's end, within its pen", {820000, 520000, 900000, 480000}, true, false},
      {"over the arc's top, above its ends", {1350000, 720000, 1450000, 660000}, false, true},
      {"apart from both", {900000, 950000, 1100000, 850000}, false, false},
  };
  DrawingContext.StripMode = 1;
  for (const TRow& row : rows) {
    DrawingContext.StripWindow = row.Strip;
    EXPECT_EQ(drawn(*line), row.Line) << row.Name;
    EXPECT_EQ(drawn(*bulge), row.Arc) << row.Name;
  }
  DrawingContext.StripMode = 0;
}

TEST(PourTraceTest, IntersectionWithNothingLeftIsTraced) {
  // Every element of the island already belongs to a result: the island is traced,
  // with no piece left, rather than kept whole as a failure would keep it.
  TObstacle outline, island;
  Fill(outline, Square(0, 0, 100, 100));
  Fill(island, Square(10, 10, 20, 20));
  for (std::int32_t i = 0; i < island.GetLineCount(); ++i) island.GetLine(i)->SetUsed(1);
  TObstacleList results;
  EXPECT_EQ(outline.TraceIntersection(&island, results), 1);
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace board
