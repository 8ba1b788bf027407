// The router module driven by scripted clicks and moves on small boards: starts
// on a pad, a flying line, a segment and a via; corners; joining at the target;
// the commit through the loop removal as one undo group; a refused commit that
// keeps the route; vias and layer changes; step-back; the corner-mode rules.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "board/editor/connectivity/tests/ConnectivityFixtures.h"
#include "board/editor/router/LoopChooser.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/editor/router/RouteLayers.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/testing/BoardComparison.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "board/editor/connectivity/LoopCut.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/TrackRecord.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

class RouteScriptedChooser : public TLoopChooser {
 public:
  explicit RouteScriptedChooser(std::int32_t answer, const TPCBRouteModule* module = nullptr)
      : Answer(answer), Module(module) {}
  std::int32_t Choose(const TLoopChainList& candidates, const TSingleNet&, std::string_view,
                      std::int32_t& current) override {
    ++Asked;
    if (Module != nullptr) BusyWhileAsked = Module->IsInStep();
    current = 0;
    Count = static_cast<std::int32_t>(candidates.size());
    return Answer;
  }
  std::int32_t Answer;
  const TPCBRouteModule* Module;
  int Asked = 0;
  std::int32_t Count = 0;
  bool BusyWhileAsked = false;
};

// A board document with one net, its pads and tracks written figure by figure,
// the hit database the frame fills under the cursor, the frame's undo log and
// settings, and a router bound to them.
struct RouteBoard {
  NetBoard fixture;  // owns the pads and builds the tracks; outlives the document
  TBrevanDatabase doc;
  TBrevanDatabase hits;
  TCommandManger undo;
  TPCBiniData settings{0};
  TSingleNet* net = nullptr;
  TPCBRouteModule router;

  explicit RouteBoard(std::uint8_t drcMode = odOff) {
    net = doc.GetNetSystem().AllNets()->AddNewNet();
    net->SetName("SIG");
    doc.ApplyRules();
    settings.SetOnlineDRCMode(drcMode);
    router.Bind(&doc, &hits, &undo, &settings);
  }
  // The hit database only refers to what the frame put in it.
  ~RouteBoard() {
    hits.ClearSelectedPads();
    hits.ClearSelectedVias();
    hits.ClearSelectedTrackSegs();
    while (hits.GetSelectedSigFlyCount() > 0) hits.DeleteSelectedSigFly(0);
  }
  TElecPad* Pad(TPoint at) {
    TElecPad* p = fixture.Pad(at, net);
    p->SetNetID(net->GetNetID());
    return p;
  }
  TTrack* Track(TElecPad* a, TElecPad* b, const std::vector<Fig>& figures) {
    TTrack* t = fixture.Track(a, b, figures, net);
    t->SetNetID(net->GetNetID());
    t->SetTrackID(t->GetTrackID());
    return t;
  }
  void Hit(TElecPad* p) {
    hits.ClearSelectedPads();
    hits.AddSelectedPad(p);
  }
};

std::string Figures(const TTrack& t) { return FigureKinds(t); }

TEST(RouteModule, ManualRouteFromPadToPadCommitsAsOneUndoGroup) {
  RouteBoard b;
  TElecPad* p1 = b.Pad(At(0, 0));
  TElecPad* p2 = b.Pad(At(4, 2));
  b.Track(p1, p2, {{'F', At(0, 0), At(4, 2)}});
  b.Hit(p1);
  ASSERT_EQ(b.router.StartRoute(At(0, 0)), 1);
  EXPECT_TRUE(b.router.IsActive());
  EXPECT_EQ(b.router.GetNet(), b.net);
  // The flying line points at the other end of the unrouted connection.
  ASSERT_NE(b.router.GetInner().FlyLine, nullptr);
  EXPECT_EQ(b.router.GetInner().FlyLine->GetEndPoint(), At(4, 2));
  EXPECT_EQ(b.router.GetTrack()->GetEndPad(), p2);
  // A second start while routing changes nothing.
  EXPECT_EQ(b.router.StartRoute(At(0, 0)), 0);

  EXPECT_TRUE(b.router.MoveCursor(At(2, 0)));
  EXPECT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteGoesOn);
  EXPECT_EQ(b.router.GetAnchor(), At(2, 0));
  EXPECT_EQ(Figures(*b.router.GetTrack()), "1-2 SF");
  // Both legs up to the click, which lies on the other pad.
  b.router.MoveCursor(At(4, 2));
  EXPECT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteCommitted);
  EXPECT_FALSE(b.router.IsActive());
  EXPECT_EQ(b.router.GetWidth(), 100000);

  // The flying line's connection now holds the route.
  ASSERT_EQ(b.net->GetTrackCount(), 1);
  const TTrack* t = b.net->GetTrack(0);
  EXPECT_EQ(t->GetTrackID(), 1);
  EXPECT_EQ(t->GetFlyCount(), 0);
  EXPECT_GE(t->GetSegCount(), 2);
  EXPECT_EQ(t->GetStartPad(), p1);
  EXPECT_EQ(t->GetEndPad(), p2);
  // Every command of the commit carries the group size; undoing the group puts
  // back the flying line.
  ASSERT_GT(b.undo.GetCommandCount(), 0);
  for (std::int32_t i = 0; i < b.undo.GetCommandCount(); ++i)
    EXPECT_EQ(b.undo.GetCommand(i)->GetActionSize(), b.undo.GetCommandCount());
  const TR_Command* before = b.undo.GetCommand(0);
  ASSERT_EQ(before->GetOperationCode(), 53);
  EXPECT_EQ(before->GetTrack()->GetFigCount(), 1);
  EXPECT_EQ(before->GetTrack()->GetFlyCount(), 1);
}

// After a corner the next leg starts where the committed segment ends: that
// touch is no crossing of the route's own track, in manual and dynamic routing
// whatever the check mode. The route goes on round the corner, and a leg that
// runs back over the segment still cuts the route back.
TEST(RouteModule, RouteGoesOnPastACorner) {
  struct Row {
    const char* name;
    std::uint8_t routeMode;
    std::uint8_t drc;
  };
  const Row rows[] = {{"manual, prevent", 1, odPreventErrors}, {"manual, warn", 1, odWarnErrors},
                      {"manual, off", 1, odOff},                {"dynamic, prevent", 2, odPreventErrors},
                      {"dynamic, off", 2, odOff}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RouteBoard b(row.drc);
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(6, 6));
    b.Track(p1, p2, {{'F', At(0, 0), At(6, 6)}});
    b.Hit(p1);
    b.router.SetRouteMode(row.routeMode);
    b.router.SetCornerMode(1);
    ASSERT_EQ(b.router.StartRoute(At(0, 0)), 1);
    b.router.MoveCursor(At(2, 0));
    ASSERT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteGoesOn);
    ASSERT_EQ(b.router.GetAnchor(), At(2, 0));
    b.router.MoveCursor(At(2, 3));
    ASSERT_EQ(b.router.GetData().FirstLegFlag, 1);
    EXPECT_EQ(b.router.GetInner().FirstLeg->GetEndPoint(), At(2, 3));
    EXPECT_EQ(b.router.GetData().ContactObject, nullptr);
    ASSERT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteGoesOn);
    EXPECT_EQ(b.router.GetAnchor(), At(2, 3));
    EXPECT_EQ(Figures(*b.router.GetTrack()), "1-2 SSF");
    // Straight on from the corner: still no crossing.
    b.router.MoveCursor(At(2, 5));
    EXPECT_EQ(b.router.GetInner().FirstLeg->GetEndPoint(), At(2, 5));
    // Back down over the last segment: the route is cut back to that segment's start.
    b.router.MoveCursor(At(2, 1));
    b.router.AddCorner();
    EXPECT_EQ(b.router.GetAnchor(), At(2, 0));
    EXPECT_EQ(Figures(*b.router.GetTrack()), "1-2 SF");
    b.router.Cancel();
  }
}

TEST(RouteModule, LegsAreDrawnOnTheScreenInTheirColours) {
  FillShapeTestContext context;
  RouteBoard b;
  TElecPad* p1 = b.Pad({200000, 200000});
  TElecPad* p2 = b.Pad({1600000, 800000});
  b.Track(p1, p2, {{'F', {200000, 200000}, {1600000, 800000}}});
  b.Hit(p1);
  ASSERT_EQ(b.router.StartRoute({200000, 200000}), 1);
  b.router.MoveCursor({1200000, 700000});
  ASSERT_EQ(b.router.GetData().SecondLegFlag, 1);
  const auto pens = [](const platform::RecordingCanvas& canvas, TColorValue colour) {
    const std::string pen = "Pen " + std::to_string(colour) + " ";
    return std::count_if(canvas.Lines().begin(), canvas.Lines().end(),
                         [&](const std::string& line) { return line.rfind(pen, 0) == 0; });
  };
  // The second leg in the route's dimmed colour, the rest on the screen only.
  EXPECT_NE(b.router.GetRouteColour(), 0u);
  EXPECT_GT(pens(context.window_, b.router.GetRouteColour()), 0);
  EXPECT_TRUE(context.buffer_.Lines().empty());
}

// While a route runs, the other nets are dimmed on the screen (each layer's
// colour with every component divided by 3) and the routed net's pads are
// highlighted; ending the route shows the back buffer, which the focus left
// alone, on the screen again. "Single Layer Mode" works on the current layer only.
TEST(RouteModule, RouteFocusDimsTheOtherNets) {
  constexpr TColorValue kDimTop = RGB(85, 0, 0);
  constexpr TColorValue kDimBottom = RGB(0, 0, 85);
  for (std::uint8_t single : {0, 1}) {
    SCOPED_TRACE(single == 1 ? "single layer" : "all layers");
    FillShapeTestContext context;
    RouteBoard b;
    // The board's own layers, shown and coloured as the drawing context's.
    TLayerStack& stack = b.doc.GetLayerStack();
    for (std::int32_t code = 1; code <= kLayerCount; ++code) {
      stack.GetLayer(code)->SetEnabled(0);
      stack.GetLayer(code)->SetVisible(0);
    }
    for (auto [code, colour] : {std::pair{kTopLayer, kTopColour}, std::pair{kBottomLayer, kBottomColour}}) {
      stack.GetLayer(code)->SetEnabled(1);
      stack.GetLayer(code)->SetVisible(1);
      stack.GetLayer(code)->SetColor(colour);
    }
    stack.SetCurrentLayer(kTopLayer);
    DrawingContext.CurrentLayerStack = &stack;
    b.settings.SetSingleLayerMode(single);
    TElecPad* p1 = b.Pad({200000, 200000});
    TElecPad* p2 = b.Pad({1600000, 800000});
    b.Track(p1, p2, {{'F', {200000, 200000}, {1600000, 800000}}});
    TSingleNet* other = b.doc.GetNetSystem().AllNets()->AddNewNet();
    TElecPad* g = b.fixture.Pad({1000000, 500000}, other);
    g->SetNetID(other->GetNetID());
    TTrack* t = b.fixture.Track(g, g,
                                {{'S', {1000000, 500000}, {1400000, 500000}, kTopLayer},
                                 {'S', {1400000, 500000}, {1400000, 200000}, kBottomLayer}},
                                other);
    for (std::int32_t i = 0; i < t->GetSegCount(); ++i) t->GetSeg(i)->SetWidth(100000);
    t->UpdateOutlines();  // their boxes, as the board's own segments have them
    const auto used = [](const platform::RecordingCanvas& canvas, TColorValue colour) {
      const std::string pen = "Pen " + std::to_string(colour) + " ";
      const std::string brush = "Brush " + std::to_string(colour) + " ";
      return std::count_if(canvas.Lines().begin(), canvas.Lines().end(), [&](const std::string& line) {
        return line.rfind(pen, 0) == 0 || line.rfind(brush, 0) == 0;
      });
    };

    b.Hit(p1);
    ASSERT_EQ(b.router.StartRoute({200000, 200000}), 1);
    EXPECT_GT(used(context.window_, kDimTop), 0);
    EXPECT_EQ(used(context.window_, kDimBottom) > 0, single == 0);
    // The other net's pad (at pixel 100, 50) is filled in the dimmed colour of each layer drawn and
    // never in a layer's own colour; the routed net's pads are highlighted.
    std::vector<std::string> padBrushes;
    std::string brush;
    for (const std::string& line : context.window_.Lines()) {
      if (line.rfind("Brush ", 0) == 0) brush = line;
      if (line == "Ellipse 90 40 110 60") padBrushes.push_back(brush);
    }
    const std::vector<std::string> dimmed =
        single == 1 ? std::vector<std::string>{"Brush 85 Solid"}
                    : std::vector<std::string>{"Brush 5570560 Solid", "Brush 85 Solid"};
    EXPECT_EQ(padBrushes, dimmed);
    EXPECT_GT(used(context.window_, kSelectionColour), 0);
    EXPECT_TRUE(context.buffer_.Lines().empty());

    // The focus never touched the back buffer: ending the route shows it again
    // on the whole window, one copy, and draws no net anew.
    context.window_.Clear();
    b.router.Cancel();
    EXPECT_EQ(context.window_.Lines(), std::vector<std::string>{"CopyRect 0 0 200 100 from 0 0 200 100"});
    EXPECT_TRUE(context.buffer_.Lines().empty());
    // No route, no net: nothing is drawn.
    context.window_.Clear();
    b.router.ShowRouteFocus(1);
    EXPECT_TRUE(context.window_.Lines().empty());
  }
}

// The frame's undo and redo of one group, written here as state swaps so that
// the log can run both ways: undo from the last command to the first, redo from
// the first to the last. Added (41) and removed (73) tracks come and go by their
// recorded copies; changed tracks (53) and track ends (51) trade places with the
// record.
void SwapReplay(TCommandManger& log, TSingleNet& net, bool undo) {
  const std::int32_t n = log.GetCommandCount();
  for (std::int32_t k = 0; k < n; ++k) {
    TR_Command* command = log.GetCommand(undo ? n - 1 - k : k);
    TTrack* copy = command->GetTrack();
    switch (command->GetOperationCode()) {
      case 41:
      case 73:
        if (copy == nullptr) break;
        if ((command->GetOperationCode() == 41) == undo) {
          net.DeleteTrackByID(copy->GetTrackID());
        } else {
          net.AddTrackCopy(copy, 0);
          net.RelinkTrack(net.FindTrackByID(copy->GetTrackID()));
        }
        break;
      case 53: {
        TTrack* live = copy != nullptr ? net.FindTrackByID(copy->GetTrackID()) : nullptr;
        if (live == nullptr) break;
        TTrack now;
        now.Assign(live);
        live->Assign(copy);
        copy->Assign(&now);
        net.RelinkTrack(live);
        break;
      }
      case 51: {
        TTrackStartAndEndInfo* ends = command->GetTrackEnds();
        TTrack* live = ends != nullptr ? net.FindTrackByID(ends->GetTrackID()) : nullptr;
        if (live != nullptr) SwapTrackEnds(*ends, *live, net);
        break;
      }
      default: break;
    }
  }
}

TEST(RouteModule, UndoingTheCommitRestoresTheBoardFieldForField) {
  RouteBoard routed;
  RouteBoard untouched;
  for (RouteBoard* b : {&routed, &untouched}) {
    TElecPad* p1 = b->Pad(At(0, 0));
    TElecPad* p2 = b->Pad(At(4, 2));
    TElecPad* p3 = b->Pad(At(0, 4));
    b->Track(p1, p2, {{'F', At(0, 0), At(4, 2)}});
    b->Track(p1, p3, {{'S', At(0, 0), At(0, 4)}});
  }
  routed.Hit(routed.net->GetPad(0));
  routed.router.SetCornerMode(3);
  ASSERT_EQ(routed.router.StartRoute(At(0, 0)), 1);
  routed.router.MoveCursor(At(4, 2));
  ASSERT_EQ(routed.router.AddCorner(), TPCBRouteModule::kRouteCommitted);
  EXPECT_FALSE(testing::CompareBoards(routed.doc, untouched.doc).Empty());
  // The frame's undo of the group: every recorded track state put back.
  ReplayLog(routed.undo, nullptr, *routed.net);
  const testing::TBoardDifferences d = testing::CompareBoards(routed.doc, untouched.doc);
  EXPECT_TRUE(d.Empty()) << d.Text();
}

// Undo of a committed route and redo of it, both ways through the same log: the
// board goes back to the unrouted one and then to one routed the same way.
TEST(RouteModule, UndoAndRedoOfTheCommitBothWays) {
  RouteBoard routed;
  RouteBoard untouched;
  RouteBoard twin;
  for (RouteBoard* b : {&routed, &untouched, &twin}) {
    TElecPad* p1 = b->Pad(At(0, 0));
    TElecPad* p2 = b->Pad(At(4, 2));
    TElecPad* p3 = b->Pad(At(0, 4));
    b->Track(p1, p2, {{'F', At(0, 0), At(4, 2)}});
    b->Track(p1, p3, {{'S', At(0, 0), At(0, 4)}});
  }
  for (RouteBoard* b : {&routed, &twin}) {
    b->Hit(b->net->GetPad(0));
    b->router.SetCornerMode(3);
    ASSERT_EQ(b->router.StartRoute(At(0, 0)), 1);
    b->router.MoveCursor(At(4, 2));
    ASSERT_EQ(b->router.AddCorner(), TPCBRouteModule::kRouteCommitted);
  }
  ASSERT_GT(routed.undo.GetCommandCount(), 0);
  ASSERT_FALSE(testing::CompareBoards(twin.doc, untouched.doc).Empty());
  SwapReplay(routed.undo, *routed.net, true);
  testing::TBoardDifferences d = testing::CompareBoards(routed.doc, untouched.doc);
  EXPECT_TRUE(d.Empty()) << d.Text();
  SwapReplay(routed.undo, *routed.net, false);
  d = testing::CompareBoards(routed.doc, twin.doc);
  EXPECT_TRUE(d.Empty()) << d.Text();
}

TEST(RouteModule, LineToolChainsSegmentsAndBacksUp) {
  RouteBoard b;
  b.router.SetRouteMode(3);
  b.router.SetLoopFlag(1);
  b.router.SetCornerMode(3);
  b.doc.GetLayerStack().SetCurrentLayer(48);  // the frame's current layer
  ASSERT_TRUE(b.router.StartLine(At(0, 0), 80000, 0, 48));
  EXPECT_EQ(b.router.GetInner().FlyLine->GetVisible(), 0);
  b.router.MoveCursor(At(2, 0));
  b.router.AddLineCorner();
  b.router.MoveCursor(At(2, 3));
  b.router.AddLineCorner();
  EXPECT_EQ(Figures(*b.router.GetTrack()), "--- SSF");
  EXPECT_EQ(b.router.GetTrack()->FindSegBySeqNo(2)->GetLayer(), 48);
  EXPECT_EQ(b.router.GetTrack()->FindSegBySeqNo(2)->GetWidth(), 80000);
  EXPECT_EQ(b.router.GetAnchor(), At(2, 3));
  b.router.RemoveLastSegment();
  EXPECT_EQ(Figures(*b.router.GetTrack()), "--- SF");
  EXPECT_EQ(b.router.GetAnchor(), At(2, 0));
  // Corners and completion belong to the routing tools only.
  EXPECT_EQ(b.router.Complete(), 0);
  b.router.Cancel();
  EXPECT_FALSE(b.router.IsActive());
}

TEST(RouteModule, CornerModesAndWidth) {
  RouteBoard b;
  EXPECT_TRUE(b.router.SetCornerMode(4));
  b.router.SetRouteMode(2);
  EXPECT_FALSE(b.router.SetCornerMode(4));
  EXPECT_TRUE(b.router.SetCornerMode(1));
  std::string cycle;
  for (int i = 0; i < 4; ++i) {
    b.router.CycleCornerMode();
    cycle += std::to_string(b.router.GetCornerMode());
  }
  EXPECT_EQ(cycle, "2312");
  b.router.SetRouteMode(1);
  b.router.SetCornerMode(3);
  for (int i = 0; i < 2; ++i) b.router.CycleCornerMode();
  EXPECT_EQ(b.router.GetCornerMode(), 1);
  b.router.SetWidth(120000);
  EXPECT_EQ(b.router.GetWidth(), 120000);
  b.router.ResetRoute();
  EXPECT_EQ(b.router.GetWidth(), 100000);
  EXPECT_FALSE(b.router.MoveCursor(At(1, 1)));
  EXPECT_EQ(b.router.Complete(), 0);
}

// Complete right after a click (the second press of a double click, or a click
// on the end pad beside its centre): the legs that click fixed are not fixed
// again, so the route neither doubles a segment nor is cut back over itself; it
// goes on from the click to the pad, under each check.
TEST(RouteModule, CompleteRightAfterAClickGoesOnFromTheClick) {
  for (const std::uint8_t drc : {odPreventErrors, odIgnoreErrors, odOff}) {
    SCOPED_TRACE(static_cast<int>(drc));
    RouteBoard b(drc);
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(4, 2));
    b.Track(p1, p2, {{'F', At(0, 0), At(4, 2)}});
    b.Hit(p1);
    b.router.SetRouteMode(1);
    b.router.SetCornerMode(1);
    ASSERT_EQ(b.router.StartRoute(At(0, 0)), 1);
    b.router.MoveCursor(At(2, 1));
    ASSERT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteGoesOn);
    ASSERT_EQ(b.router.GetAnchor(), At(2, 1));
    ASSERT_EQ(b.router.Complete(), TPCBRouteModule::kRouteCommitted);
    ASSERT_EQ(b.net->GetTrackCount(), 1);
    const TTrack& t = *b.net->GetTrack(0);
    EXPECT_EQ(t.GetFlyCount(), 0);
    EXPECT_EQ(t.GetStartPad(), p1);
    EXPECT_EQ(t.GetEndPad(), p2);
    // From pad to pad through the click, each segment once.
    std::vector<std::pair<TPoint, TPoint>> segs;
    for (std::int32_t i = 0; i < t.GetSegCount(); ++i)
      segs.emplace_back(t.GetSeg(i)->GetStartPoint(), t.GetSeg(i)->GetEndPoint());
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_EQ(segs.front().first, At(0, 0));
    EXPECT_EQ(segs[1].second, At(2, 1));
    EXPECT_EQ(segs.back().second, At(4, 2));
  }
}

// A manual click fixes both legs up to the point clicked, and the next legs
// turn off the leg fixed last rather than running on along it or back over it.
TEST(RouteModule, ManualClickFixesBothLegsAndTheNextLegsTurn) {
  struct Row {
    const char* name;
    std::uint8_t cornerMode, legOrder;
    TPoint bend;       // of the legs to the click (2, 1)
    TPoint nextBend;   // of the legs from there on to (5, 3)
  };
  const Row rows[] = {
      {"orthogonal, level first", 1, 0, At(2, 0), At(5, 1)},
      {"orthogonal, upright first", 1, 1, At(0, 1), At(2, 3)},
      {"diagonal, straight first", 2, 0, At(1, 0), At(3, 1)},
      {"diagonal, diagonal first", 2, 1, At(1, 1), At(4, 3)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RouteBoard b;
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(6, 6));
    b.Track(p1, p2, {{'F', At(0, 0), At(6, 6)}});
    b.Hit(p1);
    std::uint8_t legOrder = row.legOrder;
    b.router.SetLegOrderByte(&legOrder);
    b.router.SetRouteMode(1);
    b.router.SetCornerMode(row.cornerMode);
    ASSERT_EQ(b.router.StartRoute(At(0, 0)), 1);
    legOrder = row.legOrder;
    b.router.MoveCursor(At(2, 1));
    ASSERT_EQ(b.router.GetData().SecondLegFlag, 1);
    EXPECT_EQ(b.router.GetInner().FirstLeg->GetEndPoint(), row.bend);
    ASSERT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteGoesOn);
    EXPECT_EQ(b.router.GetAnchor(), At(2, 1));
    EXPECT_EQ(Figures(*b.router.GetTrack()), "1-2 SSF");
    b.router.MoveCursor(At(5, 3));
    EXPECT_EQ(b.router.GetInner().FirstLeg->GetEndPoint(), row.nextBend);
    b.router.Cancel();
  }
}

// A pad's centre off the snap grid: the corner click lands a few units beside
// the pad's line. In manual routing a point within half the width of the line
// is in line: the leg runs along the line to the point's foot, so the click
// fixes the leg the user sees, the point lies on the track and no jog is made;
// a jog of more than half the width stays a corner, and dynamic routing keeps
// its corner.
TEST(RouteModule, ManualClickBesideTheAnchorsLineFixesTheLegShown) {
  struct Row {
    const char* name;
    std::uint8_t routeMode, cornerMode;
    std::int32_t off;  // the cursor's distance from the anchor's line
    bool straight;
  };
  const Row rows[] = {
      {"manual, diagonal, 5512 off", 1, 2, 5512, true},
      {"manual, orthogonal, 5512 off", 1, 1, 5512, true},
      {"manual, diagonal, half the width off", 1, 2, 50000, false},
      {"dynamic, diagonal, 5512 off", 2, 2, 5512, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RouteBoard b;
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(4, -4));
    b.Track(p1, p2, {{'F', At(0, 0), At(4, -4)}});
    b.Hit(p1);
    b.router.SetRouteMode(row.routeMode);
    b.router.SetCornerMode(row.cornerMode);
    ASSERT_EQ(b.router.StartRoute(At(0, 0)), 1);
    ASSERT_EQ(b.router.GetWidth(), 100000);
    const TPoint click{At(2, 0).X, -row.off};
    b.router.MoveCursor(click);
    EXPECT_EQ(b.router.GetData().SecondLegFlag, row.straight ? 0 : 1);
    ASSERT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteGoesOn);
    if (!row.straight) continue;
    EXPECT_EQ(b.router.GetAnchor(), (TPoint{click.X, 0}));
    // Down from there: one leg, fixed by the next click.
    const TPoint down{click.X, At(0, -3).Y};
    b.router.MoveCursor(down);
    EXPECT_EQ(b.router.GetData().SecondLegFlag, 0);
    ASSERT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteGoesOn);
    EXPECT_EQ(b.router.GetAnchor(), down);
    EXPECT_EQ(Figures(*b.router.GetTrack()), "1-2 SSF");
    b.router.Cancel();
  }
}

TEST(RouteModule, LegsOfEachCornerMode) {
  struct Row {
    std::uint8_t mode;
    std::uint8_t legOrder;
    TPoint cursor;
    std::uint8_t first, second;
    TPoint corner;
  };
  const Row rows[] = {
      {3, 0, At(3, 1), 1, 0, At(3, 1)},  // any angle: one straight leg
      {1, 0, At(3, 0), 1, 0, At(3, 0)},  // on the anchor's line: a single leg
      {1, 0, At(0, 0), 0, 0, At(0, 0)},  // on the anchor: no legs
  };
  for (const Row& row : rows) {
    RouteBoard b;
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(4, 2));
    b.Track(p1, p2, {{'F', At(0, 0), At(4, 2)}});
    b.Hit(p1);
    b.router.SetCornerMode(row.mode);
    ASSERT_EQ(b.router.StartRoute(At(0, 0)), 1);
    b.router.MoveCursor(row.cursor);
    EXPECT_EQ(b.router.GetData().FirstLegFlag, row.first);
    EXPECT_EQ(b.router.GetData().SecondLegFlag, row.second);
    if (row.first == 1) {
      EXPECT_EQ(b.router.GetInner().FirstLeg->GetEndPoint(), row.corner);
    }
  }
  // Orthogonal off the lines: two legs meeting at the corner.
  RouteBoard b;
  TElecPad* p1 = b.Pad(At(0, 0));
  TElecPad* p2 = b.Pad(At(4, 2));
  b.Track(p1, p2, {{'F', At(0, 0), At(4, 2)}});
  b.Hit(p1);
  b.router.SetCornerMode(1);
  ASSERT_EQ(b.router.StartRoute(At(0, 0)), 1);
  b.router.MoveCursor(At(3, 2));
  EXPECT_EQ(b.router.GetData().SecondLegFlag, 1);
  EXPECT_EQ(b.router.GetInner().FirstLeg->GetEndPoint(), b.router.GetInner().SecondLeg->GetStartPoint());
  EXPECT_EQ(b.router.GetInner().SecondLeg->GetEndPoint(), At(3, 2));
}

// The arc mode: a second arc leaves the first one's end along its tangent, going
// on the same way (the arcs share the normal at the joint, and the new arc does
// not turn back over the first).
TEST(RouteModule, ArcLegContinuesAlongTheArcBehindIt) {
  RouteBoard b;
  TElecPad* p1 = b.Pad(At(1, 1));
  TElecPad* p2 = b.Pad(At(9, 1));
  b.Track(p1, p2, {{'F', At(1, 1), At(9, 1)}});
  b.Hit(p1);
  b.router.SetCornerMode(4);
  ASSERT_EQ(b.router.StartRoute(At(1, 1)), 1);
  b.router.MoveCursor(At(3, 4));
  ASSERT_EQ(b.router.GetInner().FirstLeg->GetIsArc(), 1);
  ASSERT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteGoesOn);
  const TTrack& t = *b.router.GetTrack();
  const TTrackSeg* z = nullptr;
  for (std::int32_t n = t.GetFigCount(); n >= 1 && z == nullptr; --n) z = t.FindSegBySeqNo(n);
  ASSERT_NE(z, nullptr);
  ASSERT_EQ(z->GetIsArc(), 1);
  const TPoint a = b.router.GetAnchor();
  ASSERT_EQ(a, z->GetEndPoint());
  b.router.MoveCursor(At(6, 2));
  const TTrackSeg& next = *b.router.GetInner().FirstLeg;
  ASSERT_EQ(next.GetIsArc(), 1);
  const TPoint c1 = z->GetArcCenter();
  const TPoint c2 = next.GetArcCenter();
  const double cross = (double(c1.X) - a.X) * (double(c2.Y) - a.Y) - (double(c1.Y) - a.Y) * (double(c2.X) - a.X);
  const double scale = std::hypot(double(c1.X) - a.X, double(c1.Y) - a.Y) * std::hypot(double(c2.X) - a.X, double(c2.Y) - a.Y);
  EXPECT_LT(std::abs(cross) / scale, 0.01);  // the centres and the joint on one line
  // The way each arc runs at the joint (counter-clockwise from start to end
  // unless its direction flag is 1): the new arc goes on the way the first came.
  const auto travel = [](const TTrackSeg& arc, TPoint q) {
    const double dx = double(q.X) - arc.GetArcCenter().X;
    const double dy = double(q.Y) - arc.GetArcCenter().Y;
    return arc.GetArcDirection() == 0 ? std::pair{-dy, dx} : std::pair{dy, -dx};
  };
  const auto [zx, zy] = travel(*z, a);
  const auto [nx, ny] = travel(next, a);
  EXPECT_GT(zx * nx + zy * ny, 0);
}

// An arc leg is tested along the arc: another net's pad on its bulge, well
// away from its chord, stops it in front of the pad, and what is left of the
// arc keeps the clearance; its end stays on the arc.
TEST(RouteModule, ArcLegStopsAtAnObstacleOnItsBulge) {
  const auto start = [](RouteBoard& b) {
    TElecPad* p1 = b.Pad(At(1, 1));
    TElecPad* p2 = b.Pad(At(5, 1));
    b.Track(p1, p2, {{'F', At(1, 1), At(5, 1)}});
    b.Hit(p1);
    b.router.SetCornerMode(4);
    EXPECT_EQ(b.router.StartRoute(At(1, 1)), 1);
  };
  // The arc's way on an empty board.
  TTrackSeg free;
  {
    RouteBoard b(odPreventErrors);
    start(b);
    b.router.MoveCursor(At(5, 1));
    free.Assign(b.router.GetInner().FirstLeg.get());
  }
  ASSERT_EQ(free.GetIsArc(), 1);
  const TPoint c = free.GetArcCenter();
  const double r = free.GetRadius();
  // The arc's middle: out from the centre through the chord's middle (a minor arc).
  const double mx = (free.GetStartPoint().X + free.GetEndPoint().X) / 2.0 - c.X;
  const double my = (free.GetStartPoint().Y + free.GetEndPoint().Y) / 2.0 - c.Y;
  const double ml = std::hypot(mx, my);
  const TPoint bulge{static_cast<std::int32_t>(std::lround(c.X + mx / ml * r)),
                     static_cast<std::int32_t>(std::lround(c.Y + my / ml * r))};
  ASSERT_GT(r - ml, 40 * kMil);  // the chord passes far from the pad

  RouteBoard b(odPreventErrors);
  TSingleNet* other = b.doc.GetNetSystem().AllNets()->AddNewNet();
  TElecPad* pad = b.fixture.Pad(bulge, other);
  pad->SetNetID(other->GetNetID());
  b.doc.ApplyRules();
  const std::int32_t clearance = b.doc.GetNetPairClearance(b.net, other);
  start(b);
  b.router.MoveCursor(At(5, 1));
  EXPECT_EQ(b.router.GetObstacleHit(), 1);
  ASSERT_EQ(b.router.GetData().FirstLegFlag, 1);
  const TTrackSeg& leg = *b.router.GetInner().FirstLeg;
  ASSERT_EQ(leg.GetIsArc(), 1);
  const TPoint s = leg.GetStartPoint();
  const TPoint e = leg.GetEndPoint();
  EXPECT_NE(e, free.GetEndPoint());
  EXPECT_NEAR(std::hypot(double(e.X) - c.X, double(e.Y) - c.Y), r, 2.0);
  // Along what is left of the arc, from its start the way it turns.
  const double a0 = std::atan2(double(s.Y) - c.Y, double(s.X) - c.X);
  double sweep = std::atan2(double(e.Y) - c.Y, double(e.X) - c.X) - a0;
  while (sweep < 0) sweep += 2 * M_PI;
  const double turn = leg.GetArcDirection() == 1 ? sweep - 2 * M_PI : sweep;
  double gap = 1e300;
  for (int i = 0; i <= 400; ++i) {
    const double a = a0 + turn * i / 400;
    gap = std::min(gap, std::hypot(c.X + r * std::cos(a) - pad->GetPosition().X,
                                   c.Y + r * std::sin(a) - pad->GetPosition().Y) -
                            10 * kMil - leg.GetWidth() / 2.0);
  }
  EXPECT_GE(gap, clearance - 2);
  EXPECT_LT(gap, clearance + 5 * kMil);  // stopped in front of the pad, not short of it
}

TEST(RouteModule, RefusedCommitKeepsTheRoute) {
  // p1-p3 and p3-p2 are routed; a route p1 to p2 closes a loop with two
  // candidates, and the dialog is cancelled.
  RouteBoard b;
  TElecPad* p1 = b.Pad(At(0, 0));
  TElecPad* p2 = b.Pad(At(4, 0));
  TElecPad* p3 = b.Pad(At(2, 3));
  b.Track(p1, p3, {{'S', At(0, 0), At(2, 3)}});
  b.Track(p3, p2, {{'S', At(2, 3), At(4, 0)}});
  RouteScriptedChooser chooser(lcCancel, &b.router);
  b.router.SetLoopChooser(&chooser);
  b.Hit(p1);
  ASSERT_EQ(b.router.StartRoute(At(0, 0)), 1);
  b.router.MoveCursor(At(4, 0));
  const std::int32_t result = b.router.AddCorner();
  EXPECT_EQ(chooser.Asked, 1);
  EXPECT_TRUE(chooser.BusyWhileAsked);  // timers see the module busy while it asks
  EXPECT_FALSE(b.router.IsInStep());
  EXPECT_EQ(result, TPCBRouteModule::kCommitRefused);
  EXPECT_TRUE(b.router.IsActive());
  EXPECT_EQ(b.undo.GetCommandCount(), 0);
  EXPECT_EQ(b.net->GetTrackCount(), 2);
  EXPECT_EQ(Figures(*b.net->FindTrackByID(1)), "1-3 S");
  EXPECT_EQ(Figures(*b.net->FindTrackByID(2)), "3-2 S");
  EXPECT_EQ(b.router.GetTrack()->GetFlyCount(), 1);  // a new flying line to go on from
}

TEST(RouteModule, StartsOnAFlyingLineASegmentAndAVia) {
  // On a flying line: the route starts at the nearer end, at its pad.
  {
    RouteBoard b;
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(4, 0));
    TTrack* t = b.Track(p1, p2, {{'F', At(0, 0), At(4, 0)}});
    b.hits.AddSelectedSigFly(t->FindFlyBySeqNo(1));
    ASSERT_EQ(b.router.StartRoute(At(1, 0)), 1);
    EXPECT_EQ(b.router.GetAnchor(), At(0, 0));
    EXPECT_EQ(b.router.GetTrack()->GetStartPad(), p1);
  }
  // On a segment: the nearest point of the segment to the click, its width.
  {
    RouteBoard b;
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(4, 0));
    TElecPad* p3 = b.Pad(At(2, 4));
    TTrack* t = b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});
    t->FindSegBySeqNo(1)->SetWidth(150000);
    b.Track(p1, p3, {{'F', At(0, 0), At(2, 4)}});
    b.hits.AddSelectedTrackSeg(t->FindSegBySeqNo(1));
    ASSERT_EQ(b.router.StartRoute({2 * 100 * kMil, 30000}), 1);
    EXPECT_EQ(b.router.GetAnchor(), At(2, 0));
    EXPECT_EQ(b.router.GetWidth(), 150000);
    EXPECT_EQ(b.router.GetData().StartSeg, t->FindSegBySeqNo(1));
    // Routed on to p3, the flying line p1-p3 is the loop and is cut.
    b.router.SetCornerMode(3);
    b.router.MoveCursor(At(2, 4));
    EXPECT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteCommitted);
    EXPECT_EQ(b.net->FindTrackByID(2)->GetFlyCount(), 0);
  }
  // On a via of a track.
  {
    RouteBoard b;
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(4, 0));
    TTrack* t = b.Track(p1, p2, {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}, {'S', At(2, 0), At(4, 0), 48}});
    TElecVia* via = t->FindViaBySeqNo(2);
    via->SetNetID(b.net->GetNetID());
    b.hits.AddSelectedVia(via);
    ASSERT_EQ(b.router.StartRoute(At(2, 0)), 1);
    EXPECT_EQ(b.router.GetAnchor(), At(2, 0));
    EXPECT_EQ(b.router.GetData().StartVia, via);
  }
  // Nothing under the click: no route.
  {
    RouteBoard b;
    EXPECT_EQ(b.router.StartRoute(At(0, 0)), 0);
    EXPECT_FALSE(b.router.IsActive());
  }
}

// A connection routed part of the way from its far pad: the flying line of the
// route aims at the end of that copper, and the route takes the connection's pad
// as its end pad and the segment or via there as the figure it lands on.
TEST(RouteModule, TargetAtTheCopperOfAPartlyRoutedConnection) {
  struct Row {
    const char* name;
    std::vector<Fig> figures;
    bool via;
  };
  const Row rows[] = {
      {"segment", {{'S', At(4, 0), At(3, 2)}, {'F', At(3, 2), At(0, 0)}}, false},
      {"via", {{'S', At(4, 0), At(3, 2)}, {'V', At(3, 2)}, {'F', At(3, 2), At(0, 0)}}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RouteBoard b;
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(4, 0));
    TTrack* t = b.Track(p2, p1, row.figures);
    if (row.via) t->FindViaBySeqNo(2)->SetNetID(b.net->GetNetID());
    b.Hit(p1);
    ASSERT_EQ(b.router.StartRoute(At(0, 0)), 1);
    b.router.MoveCursor(At(1, 1));
    ASSERT_NE(b.router.GetInner().FlyLine, nullptr);
    EXPECT_EQ(b.router.GetInner().FlyLine->GetEndPoint(), At(3, 2));
    EXPECT_EQ(b.router.GetTrack()->GetEndPoint(), At(3, 2));
    EXPECT_EQ(b.router.GetTrack()->GetEndPad(), p2);
    EXPECT_EQ(b.router.GetData().EndSeg, row.via ? nullptr : t->FindSegBySeqNo(1));
    EXPECT_EQ(b.router.GetData().EndVia, row.via ? t->FindViaBySeqNo(2) : nullptr);
  }
}

// A copper line of the net: a route starts at its start point with the line as
// the route's end shape and no start pad, and a route from a pad ends on the
// line when its anchor reaches that point.
TEST(RouteModule, StartsAndEndsOnACopperShapeOfTheNet) {
  const auto line = [](RouteBoard& b, TPoint from, TPoint to) {
    TPCBLine l;
    l.SetLayer(1);
    l.SetNetID(b.net->GetNetID());
    l.SetStartPoint(from);
    l.SetEndPoint(to);
    return b.net->AddLine(&l, 0);
  };
  {
    RouteBoard b;
    TElecPad* p1 = b.Pad(At(4, 0));
    TPCBLine* l = line(b, At(0, 0), At(0, 2));
    b.hits.AddSelectedCopperLine(l);
    ASSERT_EQ(b.router.StartRoute(At(0, 1)), 1);
    EXPECT_EQ(b.router.GetAnchor(), At(0, 0));
    EXPECT_EQ(b.router.GetTrack()->GetStartPad(), nullptr);
    EXPECT_EQ(b.router.GetTrack()->GetEndLine(), l);
    EXPECT_EQ(b.router.GetNet(), b.net);
    (void)p1;
    b.hits.ClearSelectedCopperLines();
  }
  {
    RouteBoard b;
    TElecPad* p1 = b.Pad(At(0, 0));
    TElecPad* p2 = b.Pad(At(4, 0));
    b.Track(p1, p2, {{'F', At(0, 0), At(4, 0)}});
    TPCBLine* l = line(b, At(2, 3), At(3, 3));
    b.Hit(p1);
    b.router.SetCornerMode(3);
    ASSERT_EQ(b.router.StartRoute(At(0, 0)), 1);
    b.router.MoveCursor(At(2, 3));
    ASSERT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteCommitted);
    const TTrack* ended = nullptr;
    for (std::int32_t i = 0; i < b.net->GetTrackCount(); ++i)
      if (b.net->GetTrack(i)->GetEndLine() == l) ended = b.net->GetTrack(i);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->GetStartPad(), p1);
    EXPECT_EQ(ended->GetEndPad(), nullptr);
    EXPECT_GE(ended->GetSegCount(), 1);
  }
}

TEST(RouteModule, ViaLayerChangeAndStepBack) {
  RouteBoard b;
  TElecPad* p1 = b.Pad(At(0, 0));
  TElecPad* p2 = b.Pad(At(4, 4));
  b.Track(p1, p2, {{'F', At(0, 0), At(4, 4)}});
  b.Hit(p1);
  b.doc.GetLayerStack().SetCurrentLayer(1);
  ASSERT_EQ(b.router.StartRoute(At(0, 0)), 1);
  b.router.SetCornerMode(3);
  b.router.MoveCursor(At(2, 0));
  std::int32_t result = -1;
  EXPECT_EQ(b.router.AddVia(result, 0), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Figures(*b.router.GetTrack()), "1-2 SVF");
  EXPECT_EQ(b.doc.GetLayerStack().GetCurrentLayerCode(), 48);
  EXPECT_EQ(b.router.GetAnchor(), At(2, 0));
  // Back to the segment's layer: the via goes instead of a second one.
  EXPECT_EQ(b.router.ChangeLayer(1), 1);
  EXPECT_EQ(Figures(*b.router.GetTrack()), "1-2 SF");
  EXPECT_EQ(b.doc.GetLayerStack().GetCurrentLayerCode(), 1);
  // Backup removes the segment and the anchor returns to its start.
  std::uint8_t changed = 9;
  b.router.StepBack(changed);
  EXPECT_EQ(Figures(*b.router.GetTrack()), "1-2 F");
  EXPECT_EQ(b.router.GetAnchor(), At(0, 0));
  EXPECT_EQ(changed, 0);
}

TEST(RouteModule, ViaSpacingQuestionFirstNoRefuses) {
  // In "Warn Errors" the layer permission asks; the answers decide.
  struct Row {
    std::vector<platform::MsgResult> answers;
    bool permitted;
  };
  const Row rows[] = {{{platform::MsgResult::Yes}, true}, {{platform::MsgResult::No}, false}};
  for (const Row& row : rows) {
    platform::ScriptedMessageBox box;
    platform::ScopedMessageBoxHandler scope(&box);
    for (auto a : row.answers) box.Push(a);
    EXPECT_EQ(IsLayerPermitted(5, nullptr, odWarnErrors), row.permitted);
    ASSERT_EQ(box.Asked().size(), 1u);
    EXPECT_EQ(box.Asked()[0].Text, "This has exceed Layer Range, whether Yes or not to continue ?");
  }
  EXPECT_FALSE(IsLayerPermitted(5, nullptr, odPreventErrors));
  EXPECT_TRUE(IsLayerPermitted(5, nullptr, odIgnoreErrors));
  EXPECT_TRUE(IsLayerPermitted(5, nullptr, odOff));
}

}  // namespace
}  // namespace board
