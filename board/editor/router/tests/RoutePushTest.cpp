// Dynamic routing through the router module: a route whose second leg reaches
// another net's track along it hugs the track (the first leg is laid and the
// anchor moves to the tangent point), and after every move no copper of the two
// nets lies closer than their clearance, measured by the fixtures' own geometry;
// cancelling the route leaves the other net's track as it was.
#include <gtest/gtest.h>

#include "board/editor/router/PCBRouteModule.h"
#include "board/editor/router/RouteLayers.h"
#include "board/editor/router/RouteUndoSystem.h"
#include "board/editor/router/tests/RouterFixtures.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/tracks/SigFly.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

constexpr std::int32_t kClear = 8 * kMil;

std::string Path(const TTrack& t) {
  std::string text;
  for (std::int32_t n = 1; n <= t.GetFigCount(); ++n)
    if (const TTrackSeg* s = t.FindSegBySeqNo(n))
      text += "(" + std::to_string(s->GetStartPoint().X) + "," + std::to_string(s->GetStartPoint().Y) + ">" +
              std::to_string(s->GetEndPoint().X) + "," + std::to_string(s->GetEndPoint().Y) + ")";
  return text;
}

// The copper gap between the track's segments and a 60 mil round pad.
double PadGap(const TTrack& t, const TElecPad& pad) {
  double gap = 1e300;
  for (std::int32_t i = 0; i < t.GetSegCount(); ++i) {
    const TTrackSeg* s = t.GetSeg(i);
    gap = std::min(gap, SegSegDistance(s->GetStartPoint(), s->GetEndPoint(), pad.GetPosition(), pad.GetPosition()) -
                            30 * kMil - s->GetWidth() / 2.0);
  }
  return gap;
}

struct DynamicBoard : RouterBoard {
  TBrevanDatabase hits;
  TCommandManger undo;
  TPCBiniData settings{0};
  TSingleNet* routed = Net();
  TSingleNet* other = Net();
  TPCBRouteModule router;
  std::uint8_t legOrder = 1;
  explicit DynamicBoard(std::int32_t clearance = kClear) : RouterBoard(clearance) {
    settings.SetOnlineDRCMode(odPreventErrors);
    router.Bind(&db, &hits, &undo, &settings);
    router.SetLegOrderByte(&legOrder);
    router.SetRouteMode(2);
    router.SetCornerMode(1);
  }
  ~DynamicBoard() { hits.ClearSelectedPads(); }
  struct Crossing {
    TElecPad* start;
    TSingleNet* crossed;
    TTrack* pushed;
  };
  // A connection of the routed net running north from (0, -100 mil), another
  // net's track ending at x = 50 mil just above its way (y 15 mil), and a third
  // net's track across it at y 40 mil.
  Crossing CrossingScene() {
    TElecPad* a1 = Pad(routed, {0, -100 * kMil});
    TElecPad* a2 = Pad(routed, {0, 300 * kMil});
    AddFlyingLine(routed, a1, a2);
    Track(other, {{50 * kMil, 15 * kMil}, {300 * kMil, 15 * kMil}});
    TSingleNet* crossed = Net();
    return {a1, crossed, Track(crossed, {{-200 * kMil, 40 * kMil}, {200 * kMil, 40 * kMil}})};
  }
};

TEST(RouteModuleDynamic, HugsANeighbourAndKeepsTheClearance) {
  DynamicBoard b;
  TElecPad* a1 = b.Pad(b.routed, {0, -100 * kMil});
  TElecPad* a2 = b.Pad(b.routed, {400 * kMil, 0});
  a1->SetNetID(b.routed->GetNetID());
  a2->SetNetID(b.routed->GetNetID());
  AddFlyingLine(b.routed, a1, a2);
  TTrack* neighbour = b.Track(b.other, {{-100 * kMil, 15 * kMil}, {250 * kMil, 15 * kMil}});
  const std::string before = Path(*neighbour);
  b.hits.AddSelectedPad(a1);
  ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
  for (TPoint cursor : {TPoint{100 * kMil, 0}, TPoint{200 * kMil, 0}, TPoint{200 * kMil, 5 * kMil}}) {
    SCOPED_TRACE(std::to_string(cursor.X) + "," + std::to_string(cursor.Y));
    EXPECT_TRUE(b.router.MoveCursor(cursor));
    std::vector<const TTrackSeg*> route;
    const TTrack& r = *b.router.GetTrack();
    for (std::int32_t i = 0; i < r.GetSavedSegCount(); ++i) route.push_back(r.GetSavedSeg(i));
    for (std::int32_t i = 0; i < r.GetSegCount(); ++i) route.push_back(r.GetSeg(i));
    if (b.router.GetData().FirstLegFlag == 1) route.push_back(b.router.GetInner().FirstLeg.get());
    // Every piece of copper the route has laid or drawn keeps the clearance.
    EXPECT_GE(SmallestGap(*b.routed, route, *b.other), kClear - 1) << Path(*neighbour);
    if (cursor.X == 100 * kMil) {
      // The vertical first leg stops at the clearance below the neighbour and is
      // laid; the route goes on from the tangent point.
      EXPECT_EQ(r.GetSavedSegCount(), 1);
      EXPECT_EQ(b.router.GetAnchor(), (TPoint{0, 15 * kMil - 10 * kMil - kClear}));
    }
  }
  // Cancelling the route puts the pushed track back as it was.
  b.router.Cancel();
  EXPECT_EQ(Path(*b.other->GetTrack(0)), before);
}

// The leg laid by hugging stays when the cursor moves on (the next leg starts
// where it ends, which is no crossing of it), and the route then completes at
// its pad, keeping the clearance to the neighbour.
TEST(RouteModuleDynamic, HuggedLegStaysAndTheRouteCompletes) {
  DynamicBoard b;
  TElecPad* a1 = b.Pad(b.routed, {0, -100 * kMil});
  TElecPad* a2 = b.Pad(b.routed, {400 * kMil, 0});
  AddFlyingLine(b.routed, a1, a2);
  b.Track(b.other, {{-100 * kMil, 15 * kMil}, {250 * kMil, 15 * kMil}});
  b.hits.AddSelectedPad(a1);
  ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
  b.router.MoveCursor({100 * kMil, 0});
  ASSERT_EQ(b.router.GetTrack()->GetSavedSegCount(), 1);
  const TPoint anchor = b.router.GetAnchor();
  b.router.MoveCursor({200 * kMil, 0});
  EXPECT_EQ(b.router.GetTrack()->GetSavedSegCount(), 1);
  EXPECT_EQ(b.router.GetAnchor(), anchor);
  ASSERT_EQ(b.router.GetData().FirstLegFlag, 1);
  EXPECT_EQ(b.router.GetInner().FirstLeg->GetStartPoint(), anchor);
  EXPECT_EQ(b.router.Complete(), TPCBRouteModule::kRouteCommitted);
  EXPECT_FALSE(b.router.IsActive());
  const TTrack* routed = nullptr;
  for (std::int32_t i = 0; i < b.routed->GetTrackCount(); ++i)
    if (b.routed->GetTrack(i)->GetSegCount() > 0) routed = b.routed->GetTrack(i);
  ASSERT_NE(routed, nullptr);
  EXPECT_EQ(routed->GetFlyCount(), 0);
  EXPECT_GE(SmallestGap(*b.routed, {}, *b.other), kClear - 1) << Path(*routed);
}

// A route runs north past the end of one neighbour track and across a second
// one (another net) that lies along the cursor's way: the first leg pushes the
// second track ahead of it, and with a third net's track just beyond, that one
// is pushed on by the second's detour. After every move no copper of two nets
// lies closer than their clearance; moving back and cancelling put every pushed
// track back as it was.
TEST(RouteModuleDynamic, PushesTracksOutOfTheWayAndUndoes) {
  for (const bool third : {false, true}) {
    SCOPED_TRACE(third ? "chain of two" : "one track");
    DynamicBoard b;
    const auto [a1, crossed, pushed] = b.CrossingScene();
    TSingleNet* beyond = third ? b.Net() : nullptr;
    TTrack* further = third ? b.Track(beyond, {{-300 * kMil, 60 * kMil}, {300 * kMil, 60 * kMil}}) : nullptr;
    std::vector<TSingleNet*> nets{b.other, crossed};
    if (third) nets.push_back(beyond);
    const std::string before = Path(*pushed);
    const std::string furtherBefore = third ? Path(*further) : "";
    b.hits.AddSelectedPad(a1);
    ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
    const auto checkGaps = [&] {
      std::vector<const TTrackSeg*> route;
      const TTrack& r = *b.router.GetTrack();
      for (std::int32_t i = 0; i < r.GetSavedSegCount(); ++i) route.push_back(r.GetSavedSeg(i));
      if (b.router.GetData().FirstLegFlag == 1) route.push_back(b.router.GetInner().FirstLeg.get());
      for (TSingleNet* n : nets) EXPECT_GE(SmallestGap(*b.routed, route, *n), kClear - 1) << Path(*n->GetTrack(0));
      for (std::size_t i = 0; i < nets.size(); ++i)
        for (std::size_t k = i + 1; k < nets.size(); ++k) EXPECT_GE(SmallestGap(*nets[i], {}, *nets[k]), kClear - 1);
    };
    b.router.MoveCursor({100 * kMil, -40 * kMil});
    checkGaps();
    // The second leg reaches the first neighbour's end from below: the first leg
    // runs on across the crossed track, which moves north out of its way.
    b.router.MoveCursor({100 * kMil, -2 * kMil});
    checkGaps();
    EXPECT_EQ(b.router.GetTrack()->GetSavedSegCount(), 1);
    EXPECT_EQ(b.router.GetAnchor(), (TPoint{0, 33 * kMil}));
    EXPECT_NE(Path(*pushed), before);
    EXPECT_EQ(pushed->GetStartPoint(), (TPoint{-200 * kMil, 40 * kMil}));
    if (third) {
      EXPECT_NE(Path(*further), furtherBefore);
    }
    EXPECT_EQ(b.router.GetInner().UndoSystem->GetGroupCount(), 1);
    // Back behind the pushed leg's end, against the way the route left it
    // (east): the leg and its pushes are taken back.
    b.router.MoveCursor({-20 * kMil, -1 * kMil});
    checkGaps();
    EXPECT_EQ(b.router.GetTrack()->GetSavedSegCount(), 0);
    EXPECT_EQ(Path(*pushed), before);
    if (third) {
      EXPECT_EQ(Path(*further), furtherBefore);
    }
    // Well back, then pushed again; then the route is cancelled.
    b.router.MoveCursor({100 * kMil, -40 * kMil});
    checkGaps();
    EXPECT_EQ(Path(*pushed), before);
    b.router.MoveCursor({100 * kMil, -2 * kMil});
    checkGaps();
    EXPECT_NE(Path(*pushed), before);
    b.router.Cancel();
    EXPECT_EQ(Path(*pushed), before);
    if (third) {
      EXPECT_EQ(Path(*further), furtherBefore);
    }
  }
}

// A corner clicked right after the move that pushed a track: the leg laid by
// the push is committed once, and the committed legs run on one from another.
TEST(RouteModuleDynamic, CornerAfterAPushCommitsTheLaidLegOnce) {
  DynamicBoard b;
  const auto [a1, crossed, pushed] = b.CrossingScene();
  const std::string before = Path(*pushed);
  b.hits.AddSelectedPad(a1);
  ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
  b.router.MoveCursor({100 * kMil, -40 * kMil});
  b.router.MoveCursor({100 * kMil, -2 * kMil});
  ASSERT_NE(Path(*pushed), before);
  ASSERT_EQ(b.router.GetTrack()->GetSavedSegCount(), 1);
  ASSERT_EQ(b.router.AddCorner(), TPCBRouteModule::kRouteGoesOn);
  const TTrack& r = *b.router.GetTrack();
  std::vector<const TTrackSeg*> segments;
  for (std::int32_t n = 1; n <= r.GetFigCount(); ++n)
    if (const TTrackSeg* s = r.FindSegBySeqNo(n)) segments.push_back(s);
  ASSERT_GE(segments.size(), 2u) << Path(r);
  EXPECT_EQ(segments.front()->GetStartPoint(), a1->GetPosition());
  EXPECT_EQ(segments.front()->GetEndPoint(), (TPoint{0, 33 * kMil}));
  for (std::size_t i = 1; i < segments.size(); ++i)
    EXPECT_EQ(segments[i]->GetStartPoint(), segments[i - 1]->GetEndPoint()) << Path(r);
  EXPECT_EQ(b.router.GetAnchor(), segments.back()->GetEndPoint());
  b.router.Cancel();
}

// A push shows on the screen at once: the pushed track's copper as it was is
// painted over in the board's colour and its new way drawn as the route focus
// draws the other nets; taking the push back shows the track where it was again.
TEST(RouteModuleDynamic, PushedAndRestoredTracksAreRedrawn) {
  FillShapeTestContext context;
  DynamicBoard b;
  b.db.GetLayerStack().GetLayer(kTopLayer)->SetColor(kTopColour);
  const auto [a1, crossed, pushed] = b.CrossingScene();
  // Each stroke drawn on the window with its pen's colour, in pixels (10000 units
  // a pixel, rows down from y = 1000000).
  const auto strokes = [&] {
    std::vector<std::string> out;
    std::string pen, from;
    for (const std::string& line : context.window_.Lines()) {
      if (line.rfind("Pen ", 0) == 0) pen = line.substr(4, line.find(' ', 4) - 4);
      else if (line.rfind("MoveTo ", 0) == 0) from = line.substr(7);
      else if (line.rfind("LineTo ", 0) == 0) out.push_back(pen + ": " + from + " > " + line.substr(7));
    }
    return out;
  };
  const auto shown = [](const TTrack& t, TColorValue colour) {
    const auto px = [](TPoint p) {
      return std::to_string(std::lround(p.X / 10000.0)) + " " + std::to_string(std::lround(100 - p.Y / 10000.0));
    };
    std::vector<std::string> out;
    for (std::int32_t n = 1; n <= t.GetFigCount(); ++n)
      if (const TTrackSeg* s = t.FindSegBySeqNo(n))
        out.push_back(std::to_string(colour) + ": " + px(s->GetStartPoint()) + " > " + px(s->GetEndPoint()));
    return out;
  };
  const auto contains = [](const std::vector<std::string>& all, const std::vector<std::string>& part) {
    for (const std::string& p : part)
      if (std::find(all.begin(), all.end(), p) == all.end()) return false;
    return true;
  };
  const TColorValue dimmed = RGB(85, 0, 0);
  const std::vector<std::string> before = shown(*pushed, dimmed);
  const std::vector<std::string> erasedBefore = shown(*pushed, 0);
  b.hits.AddSelectedPad(a1);
  ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
  b.router.MoveCursor({100 * kMil, -40 * kMil});
  context.window_.Clear();
  b.router.MoveCursor({100 * kMil, -2 * kMil});
  ASSERT_GT(pushed->GetSegCount(), 1);
  std::vector<std::string> drawn = strokes();
  EXPECT_TRUE(contains(drawn, erasedBefore)) << ::testing::PrintToString(drawn);
  EXPECT_TRUE(contains(drawn, shown(*pushed, dimmed))) << ::testing::PrintToString(drawn);
  const std::vector<std::string> erasedPushed = shown(*pushed, 0);
  // Back behind the push: the track is put back and shown where it was.
  context.window_.Clear();
  b.router.MoveCursor({-20 * kMil, -1 * kMil});
  ASSERT_EQ(pushed->GetSegCount(), 1);
  drawn = strokes();
  EXPECT_TRUE(contains(drawn, erasedPushed)) << ::testing::PrintToString(drawn);
  EXPECT_TRUE(contains(drawn, before)) << ::testing::PrintToString(drawn);
  b.router.Cancel();
}

// The crossed track of the scene above has room to move north only into the
// routed net's own copper: a segment of another of its connections, or one of
// its pads. The push is refused as one that would move the track within the
// clearance of any other net; the track stays, and the route keeps clear of it.
TEST(RouteModuleDynamic, PushKeepsClearOfTheRoutedNetsOwnCopper) {
  for (const bool pad : {false, true}) {
    SCOPED_TRACE(pad ? "pad" : "segment");
    DynamicBoard b;
    const auto [a1, crossed, pushed] = b.CrossingScene();
    // Its copper's lower edge 55 mil up; the crossed track's upper edge at 45.
    TElecPad* held = nullptr;
    if (pad) {
      held = b.Pad(b.routed, {0, 85 * kMil});
    } else {
      TElecPad* c1 = b.Pad(b.routed, {-400 * kMil, 60 * kMil});
      TElecPad* c2 = b.Pad(b.routed, {-400 * kMil, 200 * kMil});
      b.Track(b.routed, {{-400 * kMil, 60 * kMil}, {100 * kMil, 60 * kMil}, {100 * kMil, 200 * kMil}});
      b.routed->GetTrack(b.routed->GetTrackCount() - 1)->SetStartPad(c1);
      b.routed->GetTrack(b.routed->GetTrackCount() - 1)->SetEndPad(c2);
    }
    const auto padGap = [&](const TTrack& t) { return PadGap(t, *held); };
    ASSERT_GE(pad ? padGap(*pushed) : SmallestGap(*b.routed, {}, *crossed), kClear);
    b.hits.AddSelectedPad(a1);
    ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
    for (TPoint cursor : {TPoint{100 * kMil, -40 * kMil}, TPoint{100 * kMil, -2 * kMil}}) {
      b.router.MoveCursor(cursor);
      EXPECT_GE(pad ? padGap(*pushed) : SmallestGap(*b.routed, {}, *crossed), kClear - 1) << Path(*pushed);
      std::vector<const TTrackSeg*> route;
      const TTrack& r = *b.router.GetTrack();
      for (std::int32_t i = 0; i < r.GetSavedSegCount(); ++i) route.push_back(r.GetSavedSeg(i));
      if (b.router.GetData().FirstLegFlag == 1) route.push_back(b.router.GetInner().FirstLeg.get());
      EXPECT_GE(SmallestGap(*b.routed, route, *crossed), kClear - 1) << Path(*pushed);
    }
    b.router.Cancel();
  }
}

// The crossed track's detour would step up into a round pad just left of the
// route's way: it steps out before the pad and runs past both the pad and the
// leg that pushes, each at its clearance, whether the pad is of a fourth net or
// of the routed net itself (which the obstacle system leaves out).
TEST(RouteModuleDynamic, APushedTrackGoesRoundAPadInTheWayOfItsDetour) {
  for (const bool ownPad : {false, true}) {
    SCOPED_TRACE(ownPad ? "a pad of the routed net" : "a pad of a fourth net");
    DynamicBoard b;
    const auto [a1, crossed, pushed] = b.CrossingScene();
    TElecPad* pad = b.Pad(ownPad ? b.routed : b.Net(), {-40 * kMil, 85 * kMil});  // 60 mil round
    const auto padGap = [&](const TTrack& t) { return PadGap(t, *pad); };
    ASSERT_GE(padGap(*pushed), kClear);
    const std::string before = Path(*pushed);
    b.hits.AddSelectedPad(a1);
    ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
    b.router.MoveCursor({100 * kMil, -40 * kMil});
    b.router.MoveCursor({100 * kMil, -2 * kMil});
    EXPECT_EQ(b.router.GetAnchor(), (TPoint{0, 33 * kMil}));
    EXPECT_NE(Path(*pushed), before);
    EXPECT_EQ(pushed->GetStartPoint(), (TPoint{-200 * kMil, 40 * kMil}));
    EXPECT_GE(padGap(*pushed), kClear - 1) << Path(*pushed);
    std::vector<const TTrackSeg*> route;
    const TTrack& r = *b.router.GetTrack();
    for (std::int32_t i = 0; i < r.GetSavedSegCount(); ++i) route.push_back(r.GetSavedSeg(i));
    if (b.router.GetData().FirstLegFlag == 1) route.push_back(b.router.GetInner().FirstLeg.get());
    EXPECT_GE(SmallestGap(*b.routed, route, *crossed), kClear - 1) << Path(*pushed);
    b.router.Cancel();
    EXPECT_EQ(Path(*pushed), before);
  }
}

// Dynamic routing with the check set to Ignore or Off after a route under
// Prevent: the obstacles are the board's as it is now. A track deleted since
// stops no leg, and a deleted net leaves nothing behind to read.
TEST(RouteModuleDynamic, ObstaclesAreTheBoardsAsItIsInEveryCheckMode) {
  for (const std::uint8_t mode : {odIgnoreErrors, odOff}) {
    for (const bool wholeNet : {false, true}) {
      SCOPED_TRACE(std::to_string(mode) + (wholeNet ? " net deleted" : " track deleted"));
      DynamicBoard b;
      TElecPad* a1 = b.Pad(b.routed, {0, -100 * kMil});
      TElecPad* a2 = b.Pad(b.routed, {0, 300 * kMil});
      AddFlyingLine(b.routed, a1, a2);
      TSingleNet* gone = b.Net();
      TTrack* across = b.Track(gone, {{-200 * kMil, 40 * kMil}, {200 * kMil, 40 * kMil}});
      b.hits.AddSelectedPad(a1);
      ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
      b.router.MoveCursor({0, 100 * kMil});
      // Under Prevent the track stops the leg.
      EXPECT_LT(b.router.GetInner().FirstLeg->GetEndPoint().Y, 40 * kMil);
      b.router.Cancel();
      if (wholeNet) b.db.GetNetSystem().DeleteNet(gone);
      else gone->DeleteTrackByID(across->GetTrackID());
      b.settings.SetOnlineDRCMode(mode);
      ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
      b.router.MoveCursor({0, 100 * kMil});
      EXPECT_EQ(b.router.GetInner().FirstLeg->GetEndPoint(), (TPoint{0, 100 * kMil}));
      b.router.Cancel();
    }
  }
}

// The route of the test above driven back and forth over the crossed track,
// as a user wavers: every move forward pushes it again, and every move back
// takes the leg and its push back together and draws the legs afresh from the
// start (no leg of the pushed way is left through the restored track). Both
// clearances: at the larger one the leg laid by the push is cut to nothing at
// the anchor on the way back, which takes it back from the contact step.
TEST(RouteModuleDynamic, RepeatedPushAndTakeBackLeaveNoStaleLeg) {
  struct Rules {
    std::int32_t clearance, width;
  };
  // The second: 0.2 mm clearance and 0.25 mm tracks.
  for (const Rules rules : {Rules{kClear, 10 * kMil}, Rules{78740, 98425}}) {
    const std::int32_t clearance = rules.clearance;
    SCOPED_TRACE(clearance);
    DynamicBoard b(clearance);
    if (TRouteWidth* width = b.db.GetDesignRuleSet().GetDefaultRouteWidth()) {
      width->GetWidthRange()->SetMinimum(rules.width);
      width->GetWidthRange()->SetPreferred(rules.width);
    }
    b.db.ApplyRules();
    const auto [a1, crossed, pushed] = b.CrossingScene();
    const std::string before = Path(*pushed);
    b.hits.AddSelectedPad(a1);
    ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
    // Just inside the clearance of the first track's end: the route's half width
    // and the clearance below its lower edge (10 mil).
    const std::int32_t touch = 10 * kMil - rules.width / 2 - clearance + kMil;
    const TPoint back{-100 * kMil, -40 * kMil};
    b.router.MoveCursor(back);
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(round);
      b.legOrder = 1;
      b.router.MoveCursor({100 * kMil, touch});
      EXPECT_EQ(b.router.GetTrack()->GetSavedSegCount(), 1);
      EXPECT_NE(Path(*pushed), before);
      EXPECT_EQ(b.router.GetInner().UndoSystem->GetGroupCount(), 1);
      EXPECT_GE(SmallestGap(*b.other, {}, *crossed), clearance - 1);
      b.legOrder = 1;
      b.router.MoveCursor(back);
      EXPECT_EQ(b.router.GetTrack()->GetSavedSegCount(), 0);
      EXPECT_EQ(Path(*pushed), before);
      EXPECT_EQ(b.router.GetInner().UndoSystem->GetGroupCount(), 0);
      // Whatever legs are drawn start at the pad and keep clear of the restored track.
      if (b.router.GetData().FirstLegFlag == 1) {
        const TTrackSeg* first = b.router.GetInner().FirstLeg.get();
        EXPECT_EQ(first->GetStartPoint(), a1->GetPosition());
        EXPECT_GE(SmallestGap(*b.routed, {first}, *crossed), clearance - 1);
      }
    }
    b.router.Cancel();
    EXPECT_EQ(Path(*pushed), before);
  }
}

// A route whose second leg meets another net's pad goes round it: the first leg
// is laid at the tangent and no route copper comes within the clearance of the
// pad. Moving back down the laid leg takes it back and leaves no leg of the way
// round.
TEST(RouteModuleDynamic, GoesRoundAPadAndTakesTheWayBack) {
  DynamicBoard b;
  TElecPad* a1 = b.Pad(b.routed, {0, -100 * kMil});
  TElecPad* a2 = b.Pad(b.routed, {0, 300 * kMil});
  AddFlyingLine(b.routed, a1, a2);
  TElecPad* pad = b.Pad(b.other, {60 * kMil, 20 * kMil});  // 60 mil round
  b.db.ApplyRules();
  b.hits.AddSelectedPad(a1);
  ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
  // The route's copper against the pad: centre distance less the two half widths.
  const auto gap = [&](const TTrackSeg& s) {
    return SegSegDistance(s.GetStartPoint(), s.GetEndPoint(), pad->GetPosition(), pad->GetPosition()) -
           30 * kMil - s.GetWidth() / 2.0;
  };
  const auto checkGaps = [&] {
    const TTrack& r = *b.router.GetTrack();
    for (std::int32_t i = 0; i < r.GetSavedSegCount(); ++i) EXPECT_GE(gap(*r.GetSavedSeg(i)), kClear - 1);
    if (b.router.GetData().FirstLegFlag == 1) EXPECT_GE(gap(*b.router.GetInner().FirstLeg), kClear - 1);
    // A leg shown is a leg of some length.
    for (const auto& [flag, leg] : {std::pair{b.router.GetData().FirstLegFlag, b.router.GetInner().FirstLeg.get()},
                                    std::pair{b.router.GetData().SecondLegFlag, b.router.GetInner().SecondLeg.get()}})
      if (flag == 1) EXPECT_NE(leg->GetStartPoint(), leg->GetEndPoint());
  };
  const TPoint back{0, -40 * kMil};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    b.legOrder = 1;
    b.router.MoveCursor(back);
    checkGaps();
    b.legOrder = 1;
    // The cursor's row just below the pad's centre: the first leg runs on past
    // the pad's top at the clearance and is laid there.
    b.router.MoveCursor({100 * kMil, -5 * kMil});
    checkGaps();
    EXPECT_EQ(b.router.GetTrack()->GetSavedSegCount(), 1);
    EXPECT_EQ(b.router.GetAnchor(), (TPoint{0, 50 * kMil + kClear + 5 * kMil}));
    b.legOrder = 1;
    b.router.MoveCursor(back);
    checkGaps();
    EXPECT_EQ(b.router.GetTrack()->GetSavedSegCount(), 0);
    if (b.router.GetData().FirstLegFlag == 1) {
      EXPECT_EQ(b.router.GetInner().FirstLeg->GetStartPoint(), a1->GetPosition());
    }
  }
  b.router.Cancel();
}

// A via dropped between two tracks of another net violates the clearance to
// both. In "Warn Errors" each violation asks; the first No refuses the via and no
// later answer can bring it back.
TEST(RouteModuleVia, FirstNoToASpacingViolationRefusesTheVia) {
  struct Row {
    const char* name;
    std::vector<platform::MsgResult> answers;
    std::size_t asked;
    bool placed;
  };
  const Row rows[] = {
      {"No then Yes", {platform::MsgResult::No, platform::MsgResult::Yes}, 1, false},
      {"Yes to both", {platform::MsgResult::Yes, platform::MsgResult::Yes}, 2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DynamicBoard b;
    b.settings.SetOnlineDRCMode(odWarnErrors);
    b.router.SetRouteMode(1);
    b.router.SetCornerMode(3);
    TElecPad* a1 = b.Pad(b.routed, {0, 0});
    TElecPad* a2 = b.Pad(b.routed, {400 * kMil, 0});
    a1->SetNetID(b.routed->GetNetID());
    a2->SetNetID(b.routed->GetNetID());
    AddFlyingLine(b.routed, a1, a2);
    b.Track(b.other, {{-100 * kMil, 25 * kMil}, {300 * kMil, 25 * kMil}});
    b.Track(b.other, {{-100 * kMil, -25 * kMil}, {300 * kMil, -25 * kMil}});
    b.hits.AddSelectedPad(a1);
    ASSERT_EQ(b.router.StartRoute(a1->GetPosition()), 1);
    b.router.MoveCursor({100 * kMil, 0});
    platform::ScriptedMessageBox box;
    platform::ScopedMessageBoxHandler scope(&box);
    for (auto a : row.answers) box.Push(a);
    std::int32_t result = -1;
    b.router.AddVia(result, 0);
    ASSERT_EQ(box.Asked().size(), row.asked);
    EXPECT_EQ(box.Asked()[0].Text, "Where to place spacing rules violations, whether Yes or not to continue ?");
    EXPECT_EQ(b.router.GetTrack()->GetViaCount(), row.placed ? 1 : 0);
    EXPECT_TRUE(b.router.IsActive());
  }
}

}  // namespace
}  // namespace board
