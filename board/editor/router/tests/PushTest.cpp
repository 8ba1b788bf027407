// The push-and-shove: pushed tracks in each mode on fixture tracks, the write of
// new legs into a track, pushed groups and the route undo system. After every
// push no copper of two nets is closer than their clearance, measured by the
// fixtures' own geometry.
#include <gtest/gtest.h>

#include "board/editor/router/PushRuteTrack.h"
#include "board/editor/router/PushedTracksGroup.h"
#include "board/editor/router/RectModel.h"
#include "board/editor/router/RouteDirections.h"
#include "board/editor/router/RouteUndoSystem.h"
#include "board/editor/router/tests/RouterFixtures.h"
#include "board/model/document/CommandManger.h"
#include "board/model/pads/Pan.h"

namespace board {
namespace {

constexpr std::int32_t kClear = 8 * kMil;

std::vector<TPoint> Path(const TTrack& t) {
  std::vector<TPoint> points;
  for (std::int32_t n = 1; n <= t.GetFigCount(); ++n)
    if (const TTrackSeg* s = t.FindSegBySeqNo(n)) {
      if (points.empty()) points.push_back(s->GetStartPoint());
      points.push_back(s->GetEndPoint());
    }
  return points;
}

bool Joined(const TTrack& t) {
  TPoint at{};
  bool first = true;
  for (std::int32_t n = 1; n <= t.GetFigCount(); ++n)
    if (const TTrackSeg* s = t.FindSegBySeqNo(n)) {
      if (!first && s->GetStartPoint() != at) return false;
      at = s->GetEndPoint();
      first = false;
    }
  return true;
}

struct PushBoard : RouterBoard {
  TSingleNet* routed = Net();
  TSingleNet* pushed = Net();
  TRouteUndoSystem undo;
  TTrackSeg leg;
  PushBoard() {
    undo.Bind(&db);
    leg.SetLayer(1);
    leg.SetWidth(10 * kMil);
    leg.SetStartPoint({0, 0});
    leg.SetEndPoint({200 * kMil, 0});
  }
  TNetClass* All() { return db.GetNetSystem().AllNets(); }
};

TEST(Push, AlongTheRoutedLegKeepsTheClearanceAndUndoes) {
  PushBoard b;
  TTrack* t = b.Track(b.pushed, {{-100 * kMil, 15 * kMil}, {50 * kMil, 15 * kMil}, {150 * kMil, 15 * kMil},
                                 {300 * kMil, 15 * kMil}});
  const std::vector<TPoint> before = Path(*t);
  ASSERT_LT(SmallestGap(*b.routed, {&b.leg}, *b.pushed), kClear);
  // Push type 1: the detour passes north, stepping north and running east.
  b.undo.BeginGroup(0, 0, 1, 4, 2, 1);
  TPushRuteTrack* p = b.undo.PushTrack(t, 1, 3, 1, 1);
  ASSERT_NE(p, nullptr);
  p->SetPushMode(kPushAlongLeg);
  ASSERT_EQ(p->SetPushingLeg(&b.leg, b.routed, kClear, 10 * kMil), 1);
  ASSERT_EQ(p->Push(), 1);
  EXPECT_GE(p->GetLegCount(), 3);
  std::vector<TTrack*> touched;
  ASSERT_EQ(b.undo.GetGroup(0)->ApplyAll(b.All(), touched), 1);
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_TRUE(Joined(*t));
  EXPECT_EQ(Path(*t).front(), before.front());
  EXPECT_EQ(Path(*t).back(), before.back());
  EXPECT_GE(SmallestGap(*b.routed, {&b.leg}, *b.pushed), kClear - 1);

  touched.clear();
  b.undo.RestoreAll(b.All(), touched);
  EXPECT_EQ(Path(*t), before);
  EXPECT_EQ(b.undo.GetGroupCount(), 0);
}

// Round a pad: a fresh push, and a track that a chain pushes again round the pad
// its first path ran into, whose new path replaces the first one's legs.
TEST(Push, AroundAFixedObstacle) {
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "pushed again" : "fresh");
    PushBoard b;
    TSingleNet* padNet = b.Net();
    TElecPad* pad = b.Pad(padNet, {150 * kMil, 5 * kMil});
    TTrack* t = b.Track(b.pushed, {{0, 0}, {300 * kMil, 0}});
    TRectModel obstacle;
    obstacle.SetKind(kModelPad);
    obstacle.SetFromPadShape(0, 0, padNet, pad->GetLayerPan(1), 1, 0, 0, pad->GetPosition());
    // Entry side west, detour north running east, back south.
    b.undo.BeginGroup(0, 3, 1, 4, 2, 1);
    TPushRuteTrack* p = b.undo.PushTrack(t, 1, 1, 1, 1);
    ASSERT_NE(p, nullptr);
    TTrackSeg far;
    far.SetStartPoint({0, -500 * kMil});
    far.SetEndPoint({10 * kMil, -500 * kMil});
    far.SetWidth(10 * kMil);
    ASSERT_TRUE(p->SetPushingLegs(&far, nullptr, padNet, kClear, 10 * kMil));
    if (again) {
      // The first path: north from the start, along and back, through the pad.
      for (const auto& [from, to] : {std::pair{TPoint{0, 0}, TPoint{0, 20 * kMil}},
                                     std::pair{TPoint{0, 20 * kMil}, TPoint{300 * kMil, 20 * kMil}},
                                     std::pair{TPoint{300 * kMil, 20 * kMil}, TPoint{300 * kMil, 0}}}) {
        TTrackSeg leg;
        leg.SetLayer(1);
        leg.SetWidth(10 * kMil);
        leg.SetStartPoint(from);
        leg.SetEndPoint(to);
        p->AddLegCopy(&leg, 1);
      }
    }
    p->SetObstacle(&obstacle, kClear);
    p->SetBlocker(&obstacle);
    p->SetPushMode(kPushAroundObstacle);
    ASSERT_EQ(p->Push(), 1);
    std::vector<TTrack*> touched;
    ASSERT_EQ(b.undo.GetGroup(0)->ApplyAll(b.All(), touched), 1);
    const std::vector<TPoint> path = Path(*t);
    ASSERT_GE(path.size(), 4u);
    EXPECT_TRUE(Joined(*t));
    EXPECT_EQ(path.front(), (TPoint{0, 0}));
    EXPECT_EQ(path.back(), (TPoint{300 * kMil, 0}));
    // Every piece keeps the clearance from the round pad (radius 30 mil).
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      const double d = SegSegDistance(path[i], path[i + 1], pad->GetPosition(), pad->GetPosition());
      EXPECT_GE(d - 30 * kMil - 5 * kMil, kClear - 1) << i;
    }
  }
}

// Two stretches of one track pushed in one step: both are numbered as the track
// was before the step, and whichever the chain found first, the track comes out
// whole, each stretch replaced by its detour and numbered 1..n.
TEST(PushedTracksGroup, TwoStretchesOfOneTrackInEitherOrder) {
  const auto detour = [](std::int32_t x0, std::int32_t x1) {
    return std::vector<std::pair<TPoint, TPoint>>{{{x0, 0}, {x0, 20 * kMil}},
                                                  {{x0, 20 * kMil}, {x1, 20 * kMil}},
                                                  {{x1, 20 * kMil}, {x1, 0}}};
  };
  struct Stretch {
    std::int32_t first, last;
    std::uint8_t forward;
    std::int32_t x0, x1;  // the detour's ends, in push direction
  };
  const Stretch low{2, 2, 1, 100 * kMil, 200 * kMil};
  const Stretch high{4, 4, 1, 300 * kMil, 400 * kMil};
  const Stretch highBack{4, 4, 0, 400 * kMil, 300 * kMil};
  struct Case {
    const char* name;
    std::vector<Stretch> order;
  };
  const Case cases[] = {{"low first", {low, high}}, {"high first", {high, low}}, {"high backward last", {low, highBack}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PushBoard b;
    TTrack* t = b.Track(b.pushed, {{0, 0}, {100 * kMil, 0}, {200 * kMil, 0}, {300 * kMil, 0}, {400 * kMil, 0},
                                   {500 * kMil, 0}});
    TPushedTracksGroup group(&b.db);
    for (const Stretch& s : c.order) {
      TPushRuteTrack* p = group.AddPushedTrack(t, s.first, s.last, s.forward, 1);
      ASSERT_NE(p, nullptr);
      for (const auto& [from, to] : detour(s.x0, s.x1)) {
        TTrackSeg leg;
        leg.SetLayer(1);
        leg.SetWidth(10 * kMil);
        leg.SetStartPoint(from);
        leg.SetEndPoint(to);
        p->AddLegCopy(&leg, 1);
      }
    }
    std::vector<TTrack*> touched;
    ASSERT_EQ(group.ApplyAll(b.All(), touched), 1);
    EXPECT_EQ(touched, std::vector<TTrack*>{t});
    const std::vector<TPoint> expected{{0, 0},
                                       {100 * kMil, 0},
                                       {100 * kMil, 20 * kMil},
                                       {200 * kMil, 20 * kMil},
                                       {200 * kMil, 0},
                                       {300 * kMil, 0},
                                       {300 * kMil, 20 * kMil},
                                       {400 * kMil, 20 * kMil},
                                       {400 * kMil, 0},
                                       {500 * kMil, 0}};
    EXPECT_EQ(Path(*t), expected);
    EXPECT_TRUE(Joined(*t));
    EXPECT_EQ(t->GetFigCount(), 9);
    for (std::int32_t n = 1; n <= t->GetFigCount(); ++n) EXPECT_NE(t->FindSegBySeqNo(n), nullptr) << n;
    // Putting the group back gives the track as it was.
    touched.clear();
    group.RestoreAll(b.All(), touched);
    EXPECT_EQ(Path(*t), (std::vector<TPoint>{{0, 0}, {100 * kMil, 0}, {200 * kMil, 0}, {300 * kMil, 0},
                                             {400 * kMil, 0}, {500 * kMil, 0}}));
  }
  // Stretches that share a segment cannot both be written: nothing is.
  PushBoard b;
  TTrack* t = b.Track(b.pushed, {{0, 0}, {100 * kMil, 0}, {200 * kMil, 0}, {300 * kMil, 0}});
  TPushedTracksGroup group(&b.db);
  for (const auto& [first, last] : {std::pair{1, 2}, std::pair{2, 3}}) {
    TPushRuteTrack* p = group.AddPushedTrack(t, first, last, 1, 1);
    ASSERT_NE(p, nullptr);
    TTrackSeg leg;
    leg.SetLayer(1);
    leg.SetStartPoint({0, 0});
    leg.SetEndPoint({0, 5});
    p->AddLegCopy(&leg, 1);
  }
  std::vector<TTrack*> touched;
  EXPECT_EQ(group.ApplyAll(b.All(), touched), 0);
  EXPECT_EQ(Path(*t), (std::vector<TPoint>{{0, 0}, {100 * kMil, 0}, {200 * kMil, 0}, {300 * kMil, 0}}));
}

// A track pushed by the detour of another pushed track: by the detour's run
// alone (one leg) and by its step and run together (two legs). A new path keeps
// its ends, stays joined, keeps the clearance from the whole detour, and the
// group puts it back; a push that finds no sound path is refused, lays nothing
// and leaves the track as it was.
TEST(Push, AlongTheLegsOfAnotherPushedTrack) {
  struct Case {
    const char* name;
    std::uint8_t mode;
    std::vector<std::int32_t> legs;  // sequence numbers in the pushing track
    std::vector<TPoint> pushed;
    std::int32_t first, last;  // the stretch
    std::uint8_t cornerKind;
    bool moves;
  };
  // A track that comes down onto the run from the north, runs along it within
  // the clearance and turns down beyond the run's east end.
  const std::vector<TPoint> hook = {
      {100 * kMil, 150 * kMil}, {100 * kMil, 60 * kMil}, {240 * kMil, 60 * kMil}, {240 * kMil, 20 * kMil}};
  const std::vector<TPoint> westHook = {
      {0, 150 * kMil}, {0, 60 * kMil}, {240 * kMil, 60 * kMil}, {240 * kMil, 20 * kMil}};
  const Case cases[] = {
      // Stopped above the run, along it past its east end and down to the end.
      {"one leg, over the run's end", kPushAlongOneLeg, {3}, hook, 1, 3, 1, true},
      {"one leg, from further west", kPushAlongOneLeg, {3}, westHook, 1, 3, 1, true},
      // The diagonal way down cuts the corner at the run's end: refused.
      {"one leg, diagonal return", kPushAlongOneLeg, {3}, hook, 1, 3, 2, false},
      // A track across the run: its start lies inside the detour, so no path
      // gets back to its end without crossing the run.
      {"one leg, across the run", kPushAlongOneLeg, {3}, {{180 * kMil, 0}, {180 * kMil, 120 * kMil}}, 1, 1, 1,
       false},
      // A track along the run: the way past it runs through the run.
      {"one leg, along the run", kPushAlongOneLeg, {3}, {{-100 * kMil, 60 * kMil}, {300 * kMil, 60 * kMil}}, 1, 1,
       1, false},
      // The straight way from the stretch's start to its end misses the run,
      // though the stretch itself does not: nothing to follow, refused.
      {"one leg, stretch ends short", kPushAlongOneLeg, {3}, hook, 1, 2, 1, false},
      // A track along the run is lifted over the step and the run.
      {"two legs", kPushAlongTwoLegs, {2, 3}, {{-300 * kMil, 60 * kMil}, {300 * kMil, 60 * kMil}}, 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PushBoard b;
    // The detour of a track pushed north: step at x = -16.6 mil, run at 51 mil.
    TTrack* detour = b.Track(b.routed, {{-200 * kMil, 40 * kMil}, {-166 * kMil / 10, 40 * kMil},
                                        {-166 * kMil / 10, 51 * kMil}, {200 * kMil, 51 * kMil},
                                        {200 * kMil, 40 * kMil}});
    TTrack* t = b.Track(b.pushed, c.pushed);
    const std::vector<TPoint> before = Path(*t);
    ASSERT_LT(SmallestGap(*b.routed, {}, *b.pushed), kClear);
    // Push type north, stepping north and running east.
    b.undo.BeginGroup(0, 0, 1, 4, 2, 1);
    TPushRuteTrack* p = b.undo.PushTrack(t, c.first, c.last, 1, c.cornerKind);
    ASSERT_NE(p, nullptr);
    p->SetPushMode(c.mode);
    const TTrackSeg* first = detour->FindSegBySeqNo(c.legs[0]);
    const TTrackSeg* second = c.legs.size() > 1 ? detour->FindSegBySeqNo(c.legs[1]) : nullptr;
    ASSERT_TRUE(p->SetPushingLegs(first, second, b.routed, kClear, 10 * kMil));
    EXPECT_EQ(p->GetObstacleCount(), static_cast<std::int32_t>(c.legs.size()));
    if (!c.moves) {
      EXPECT_EQ(p->Push(), 0);
      EXPECT_EQ(p->GetLegCount(), 0);
      EXPECT_EQ(Path(*t), before);
      continue;
    }
    ASSERT_EQ(p->Push(), 1);
    EXPECT_GE(p->GetLegCount(), 3);
    std::vector<TTrack*> touched;
    ASSERT_EQ(b.undo.GetGroup(0)->ApplyAll(b.All(), touched), 1);
    std::string text;
    for (std::int32_t n = 1; n <= t->GetFigCount(); ++n)
      if (const TTrackSeg* s = t->FindSegBySeqNo(n))
        text += "(" + std::to_string(s->GetStartPoint().X) + "," + std::to_string(s->GetStartPoint().Y) + ">" +
                std::to_string(s->GetEndPoint().X) + "," + std::to_string(s->GetEndPoint().Y) + ")";
    EXPECT_TRUE(Joined(*t)) << text;
    EXPECT_EQ(Path(*t).front(), before.front());
    EXPECT_EQ(Path(*t).back(), before.back());
    EXPECT_GE(SmallestGap(*b.routed, {}, *b.pushed), kClear - 1) << text;
    touched.clear();
    b.undo.RestoreAll(b.All(), touched);
    EXPECT_EQ(Path(*t), before);
  }
}

TEST(Push, BlockedStretchStartAndEmptyObstacles) {
  PushBoard b;
  TTrack* t = b.Track(b.pushed, {{10 * kMil, 5 * kMil}, {300 * kMil, 5 * kMil}});
  b.undo.BeginGroup(0, 0, 1, 4, 2, 1);
  TPushRuteTrack* p = b.undo.PushTrack(t, 1, 1, 1, 1);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->IsPointBlocked({0, 0}, kClear, 10 * kMil));
  // The stretch starts within the clearance of the pushing leg: it cannot move.
  EXPECT_EQ(p->SetPushingLeg(&b.leg, b.routed, kClear, 10 * kMil), 0);
  // No segment 4: the set-up fails and keeps nothing; the group stays.
  EXPECT_EQ(b.undo.PushTrack(t, 1, 4, 1, 1), nullptr);
  EXPECT_EQ(b.undo.GetGroupCount(), 1);
  EXPECT_EQ(b.undo.GetGroup(0)->GetTrackCount(), 1);
}

TEST(Push, ApplyNumbersTheNewLegsForwardAndBackward) {
  PushBoard b;
  std::vector<TPoint> points;
  for (int i = 0; i <= 10; ++i) points.push_back({i * 10 * kMil, 0});
  struct Case {
    const char* name;
    std::int32_t first, last;
    std::uint8_t forward;
    int legs;
    std::vector<std::int32_t> legSeqs;
    std::int32_t figures;
  };
  const Case cases[] = {
      {"forward 3..5, four legs", 3, 5, 1, 4, {3, 4, 5, 6}, 11},
      {"backward 8..6, two legs", 8, 6, 0, 2, {6, 7}, 9},
  };
  for (const Case& c : cases) {
    TTrack* t = b.Track(b.pushed, points);
    TPushedTracksGroup group(&b.db);
    TPushRuteTrack* p = group.AddPushedTrack(t, c.first, c.last, c.forward, 1);
    ASSERT_NE(p, nullptr) << c.name;
    for (int i = 0; i < c.legs; ++i) {
      TTrackSeg leg;
      leg.SetLayer(1);
      leg.SetStartPoint({1000 + i, 7});
      leg.SetEndPoint({1001 + i, 7});
      p->AddLegCopy(&leg, 1);
    }
    ASSERT_EQ(p->ApplyToTrack(t), 1) << c.name;
    EXPECT_EQ(t->GetFigCount(), c.figures) << c.name;
    std::vector<std::int32_t> seqs;
    for (std::int32_t i = 0; i < t->GetSegCount(); ++i)
      if (t->GetSeg(i)->GetStartPoint().Y == 7) seqs.push_back(t->GetSeg(i)->GetSeqNo());
    std::sort(seqs.begin(), seqs.end());
    EXPECT_EQ(seqs, c.legSeqs) << c.name;
    // Numbers stay 1..n without gaps.
    for (std::int32_t n = 1; n <= t->GetFigCount(); ++n) EXPECT_NE(t->FindSegBySeqNo(n), nullptr) << c.name << n;
    if (c.forward == 0) {
      // Reversed into the track's own direction: ascending x.
      EXPECT_EQ(t->FindSegBySeqNo(6)->GetStartPoint().X, 1002);
    }
  }
}

TEST(PushedTracksGroup, DerivedCodesAndFreeRanges) {
  struct Case {
    std::uint8_t side2, direction2, selector, side3, direction3;
  };
  const Case cases[] = {{1, 2, 2, 7, 9}, {1, 2, 1, 4, 8}, {1, 4, 1, 0, 0}, {6, 7, 2, 2, 6}, {0, 2, 1, 0, 0}};
  for (const Case& c : cases) {
    TPushedTracksGroup g(nullptr);
    g.SetUp(0, 0, c.side2, 0, c.direction2, c.selector);
    EXPECT_EQ(g.Side3, c.side3) << int(c.side2) << "/" << int(c.direction2);
    EXPECT_EQ(g.Direction3, c.direction3) << int(c.side2) << "/" << int(c.direction2);
  }
  PushBoard b;
  TTrack* t = b.Track(b.pushed, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
  TPushedTracksGroup g(&b.db);
  EXPECT_EQ(g.GetLastTrack(), nullptr);
  EXPECT_EQ(g.GetStep(), -1);
  g.AddPushedTrack(t, 2, 3, 1, 1);
  EXPECT_TRUE(g.IsRangeFree(b.pushed->GetNetID(), t->GetTrackID(), 2));  // the last one is not examined
  g.AddPushedTrack(t, 4, 4, 1, 1);
  EXPECT_FALSE(g.IsRangeFree(b.pushed->GetNetID(), t->GetTrackID(), 2));
  EXPECT_TRUE(g.IsRangeFree(b.pushed->GetNetID(), t->GetTrackID(), 4));
  EXPECT_TRUE(g.IsRangeFree(-1, t->GetTrackID(), 2));
  EXPECT_EQ(g.AddPushedTrack(t, 1, 9, 1, 1), nullptr);
  EXPECT_EQ(g.GetTrackCount(), 2);
}

TEST(RouteUndoSystem, StepsCloseCommitAndFailures) {
  PushBoard b;
  TTrack* t = b.Track(b.pushed, {{0, 0}, {10, 0}, {20, 0}});
  EXPECT_EQ(b.undo.PushTrack(t, 1, 2, 1, 1), nullptr);  // no group
  for (std::int32_t step : {1, 2, 5}) {
    b.undo.BeginGroup(step, 0, 0, 0, 0, 0);
    ASSERT_NE(b.undo.PushTrack(t, 1, 2, 1, 1), nullptr);
  }
  // A failing set-up in the third group drops nothing: the earlier pushes stay
  // undoable and recordable.
  EXPECT_EQ(b.undo.PushTrack(t, 1, 7, 1, 1), nullptr);
  EXPECT_EQ(b.undo.GetGroupCount(), 3);
  std::vector<TTrack*> touched;
  b.undo.RestoreFrom(b.All(), 2, touched);
  ASSERT_EQ(b.undo.GetGroupCount(), 1);
  EXPECT_EQ(b.undo.GetGroup(0)->GetStep(), 1);
  EXPECT_EQ(touched.size(), 2u);
  b.undo.BeginGroup(3, 0, 0, 0, 0, 0);
  b.undo.CloseGroups();
  EXPECT_EQ(b.undo.GetGroup(0)->GetStep(), -1);
  EXPECT_EQ(b.undo.GetGroup(1)->GetStep(), -1);
  b.undo.BeginGroup(4, 0, 0, 0, 0, 0);
  b.undo.GetGroup(0)->SetUp(7, 0, 0, 0, 0, 0);  // an older open group behind a closed one
  b.undo.CloseGroups();
  EXPECT_EQ(b.undo.GetGroup(2)->GetStep(), -1);
  EXPECT_EQ(b.undo.GetGroup(0)->GetStep(), 7);
  b.undo.Commit(nullptr);
  EXPECT_EQ(b.undo.GetGroupCount(), 0);

  // Commit records one plain track per pushed track.
  TCommandManger log;
  b.undo.BeginGroup(0, 0, 0, 0, 0, 0);
  b.undo.PushTrack(t, 1, 2, 1, 1);
  b.undo.Commit(&log);
  EXPECT_EQ(log.GetCommandCount(), 1);
  b.undo.DropLastGroup();  // empty: nothing happens
}

TEST(RouteDirections, OffsetsCornersAndRays) {
  EXPECT_EQ(OffsetByDirection({0, 0}, 9, 5), (TPoint{5, -5}));
  EXPECT_EQ(OffsetByDirection({0, 0}, 1, 5), (TPoint{0, 0}));
  TPoint c{};
  ASSERT_TRUE(GetTwoLegCorner({0, 0}, {10, 4}, 1, 1, c));
  EXPECT_EQ(c, (TPoint{10, 0}));
  ASSERT_TRUE(GetTwoLegCorner({0, 0}, {10, 4}, 1, 2, c));
  EXPECT_EQ(c, (TPoint{6, 0}));
  EXPECT_FALSE(GetTwoLegCorner({0, 0}, {10, 4}, 3, 3, c));
  EXPECT_EQ(ExtendRayToBox({0, 0}, {10, 0}, {-100, 100, 100, -100}), (TPoint{1000010, 0}));
  EXPECT_EQ(GetDirectionCode({0, 0}, {-3, -3}), 7);
  EXPECT_EQ(GetDirectionCode({0, 0}, {3, 1}), 1);
}

}  // namespace
}  // namespace board
