// The net clean-up after an import: fixture nets as an import leaves them (a pool
// of loose segments, arcs, vias and flying lines, flying-line tracks over routed
// copper, tracks ending at vias, nets of one pad) run through single steps and
// through the whole pipeline, with the resulting tracks as text tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/editor/connectivity/NetCleanup.h"
#include "board/editor/connectivity/tests/ConnectivityFixtures.h"

namespace board {
namespace {

// The net's tracks as "start-end kinds" (see FigureKinds) joined by "; ", then
// the copper lines and arcs the clean-up made.
std::string Tracks(const TSingleNet& net) {
  std::string text;
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i)
    text += (i == 0 ? "" : "; ") + FigureKinds(*net.GetTrack(i));
  if (net.GetShapeCount(1) > 0) text += " | lines " + std::to_string(net.GetShapeCount(1));
  if (net.GetShapeCount(2) > 0) text += " | arcs " + std::to_string(net.GetShapeCount(2));
  return text;
}

struct CleanBoard : NetBoard {
  TOptimizeSingleNet_Net Work;
  CleanBoard() {
    Net.SetDataNetID(5);
    Work.SetLayerStack(nullptr);
  }
  // The import's pool: the first track, identifier 0, without pads.
  TTrack* Pool(const std::vector<Fig>& figures) {
    TTrack* t = figures.empty() ? Net.AddNewTrack() : Track(nullptr, nullptr, figures);
    t->SetTrackID(0);
    return t;
  }
  std::string Run(std::uint8_t mode = 0) {
    CleanUpNet(Net, mode, Work);
    return Tracks(Net);
  }
};

constexpr std::int32_t kHalfPad = 10 * kMil;  // the fixture pads are 20 mil round

TEST(NetCleanupPipeline, ImportShapedNetsBecomeTracksFromPadToPad) {
  struct Case {
    const char* name;
    std::vector<Fig> pool;
    std::vector<Fig> flyTrack;  // a second track between pads 1 and 2
    const char* expected;
  };
  const TPoint p1 = At(0, 0), p2 = At(2, 0), mid = At(1, 0);
  const std::vector<Case> cases = {
      {"two loose segments, one reversed", {{'S', mid, p1}, {'S', mid, p2}}, {}, "1-2 SS"},
      {"start only inside the pad: flying line from the centre",
       {{'S', {p1.X + kHalfPad / 2, 0}, p2}},
       {},
       "1-2 FS"},
      {"end inside the far pad: flying line to its centre", {{'S', p1, {p2.X - kHalfPad / 2, 0}}}, {}, "1-2 SF"},
      {"pool via at the layer change goes between the segments",
       {{'S', p1, mid, 1}, {'S', mid, p2, 48}, {'V', mid}},
       {},
       "1-2 SVS"},
      {"layer change without a via is bridged by a flying line", {{'S', p1, mid, 1}, {'S', mid, p2, 48}}, {}, "1-2 SFS"},
      {"flying-line track over routed copper is dropped", {{'S', p1, p2}}, {{'F', p1, p2}}, "1-2 S"},
      {"loose copper reaching no pad becomes a line; pads get a flying line",
       {{'S', At(1, 3), At(1, 4)}},
       {},
       "1-2 F | lines 1"},
      {"pool flying line between the pads is kept as the connection", {{'F', p1, p2}}, {}, "1-2 F"},
      {"stubs from both pads 1 mil apart: two chains, each half track binds to the other's pad at the joint",
       {{'S', p1, mid}, {'S', {mid.X + kMil, 0}, p2}},
       {},
       "2-1 S; 1-2 S"},
      {"stubs 1 mil and 1 unit apart: no joint; both end on the other pad by a flying line, then the one "
       "examined second closes onto the other's copper with a joining segment",
       {{'S', p1, mid}, {'S', {mid.X + kMil + 1, 0}, p2}},
       {},
       "1-2 SF; 2-1 SS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CleanBoard b;
    TElecPad* a = b.Pad(p1);
    TElecPad* z = b.Pad(p2);
    b.Pool(c.pool);
    if (!c.flyTrack.empty()) b.Track(a, z, c.flyTrack);
    EXPECT_EQ(b.Run(), c.expected);
  }
}

TEST(NetCleanupPipeline, NetsOfOnePadAndEmptyNets) {
  {
    SCOPED_TRACE("one pad: the traced copper has no end pad and becomes lines");
    CleanBoard b;
    b.Pad(At(0, 0));
    b.Pool({{'S', At(0, 0), At(1, 0)}, {'S', At(1, 0), At(1, 1)}});
    EXPECT_EQ(b.Run(), " | lines 2");
  }
  {
    SCOPED_TRACE("empty track list: nothing changes, the counter stays");
    CleanBoard b;
    b.Pad(At(0, 0));
    b.Pad(At(1, 0));
    b.Net.SetLastTrackID(7);
    EXPECT_EQ(b.Run(), "");
    EXPECT_EQ(b.Net.GetLastTrackID(), 7);
  }
  {
    SCOPED_TRACE("pads and an empty pool: the first two pads joined, the rest to the nearer of them");
    CleanBoard b;
    b.Pad(At(0, 0));
    b.Pad(At(1, 0));
    b.Pad(At(5, 0));
    b.Pad(At(-3, 0));
    b.Pool({});
    EXPECT_EQ(b.Run(), "1-2 F; 4-1 F; 3-2 F");
  }
}

TEST(NetCleanupPipeline, TracksAreNumberedOneToNInListOrder) {
  CleanBoard b;
  b.Pad(At(0, 0));
  b.Pad(At(2, 0));
  b.Pad(At(4, 0));
  b.Pool({{'S', At(0, 0), At(2, 0)}, {'S', At(2, 0), At(4, 0)}});
  EXPECT_EQ(b.Run(), "1-2 S; 2-3 S");
  for (std::int32_t i = 0; i < b.Net.GetTrackCount(); ++i) {
    const TTrack* t = b.Net.GetTrack(i);
    EXPECT_EQ(t->GetTrackID(), i + 1);
    for (std::int32_t n = 1; n <= t->GetFigCount(); ++n) {
      const TTrackSeg* s = t->FindSegBySeqNo(n);
      if (s != nullptr) EXPECT_EQ(s->GetTrackID(), i + 1);
    }
  }
  EXPECT_EQ(b.Net.GetLastTrackID(), 2);
}

TEST(NetCleanupSteps, ArcEndsSnapUnderOneMicroMilOnly) {
  for (const std::int32_t d : {999, 1000}) {
    SCOPED_TRACE(d);
    CleanBoard b;
    TSingleNet& net = b.Work;
    TTrack* pool = b.Track(nullptr, nullptr,
                           {{'S', At(0, 0), At(1, 0)}, {'S', At(3, 3), At(4, 4)}}, &net);
    pool->SetTrackID(0);
    TTrackSeg* arc = pool->GetSeg(0);
    arc->SetIsArc(1);
    arc->SetArcCenter(At(0, 1));
    const TPoint target = At(4, 4);
    arc->SetEndPoint({target.X - d, target.Y + d});
    b.Work.SnapPoolArcEnds();
    EXPECT_EQ(arc->GetEndPoint() == target, d < 1000);
    EXPECT_EQ(arc->GetStartPoint(), At(0, 0));
  }
}

TEST(NetCleanupSteps, ZeroLengthStraightSegmentsLeaveThePoolArcsStay) {
  CleanBoard b;
  TTrack* pool = b.Track(nullptr, nullptr, {{'S', At(0, 0), At(0, 0)}, {'S', At(1, 1), At(1, 1)}}, &b.Work);
  pool->GetSeg(1)->SetIsArc(1);
  b.Work.SplitPoolSegments();
  ASSERT_EQ(pool->GetSegCount(), 1);
  EXPECT_EQ(pool->GetSeg(0)->GetIsArc(), 1);
}

TEST(NetCleanupSteps, ARingReachingNoPadStopsBeforeClosingAndTheLastSegmentSeedsItsOwnTrack) {
  CleanBoard b;
  b.Track(nullptr, nullptr, {{'S', At(0, 0), At(1, 0)}, {'S', At(1, 0), At(1, 1)}, {'S', At(1, 1), At(0, 0)}},
          &b.Work);
  TOwnedTracks loops;
  b.Work.TracePoolChains(loops);
  EXPECT_EQ(Tracks(b.Work), "--- SSS; --- SS; --- S");
}

TEST(NetCleanupSteps, TracingFromPads) {
  struct Case {
    const char* name;
    std::vector<Fig> pool;
    std::vector<std::string> traced;  // the tracks after the pool, in list order
    std::size_t loops;
  };
  const TPoint p1 = At(0, 0), p2 = At(3, 0);
  const std::vector<Case> cases = {
      {"a pad with two chains leaving it starts two tracks",
       {{'S', p1, At(0, 2)}, {'S', p1, At(0, -2)}},
       {"1-- S", "1-- S"},
       0},
      {"a far end on the track's own copper makes a loop track",
       {{'S', p1, At(1, 0)}, {'S', At(1, 0), At(1, 1)}, {'S', At(1, 1), At(0, 1)}, {'S', At(0, 1), At(1, 0)}},
       {"1-- SSS"},
       1},
      {"a branch starts a chain of its own: the branch off the pad's chain is traced from the other pad",
       {{'S', p1, At(1, 0)}, {'S', At(1, 0), At(1, 5), 48}, {'S', At(1, 0), p2}},
       {"2-- S", "1-- SS"},
       0},
      {"a chain that changes layer without a via is traced across the change",
       {{'S', p1, At(1, 0)}, {'S', At(1, 0), p2, 48}},
       {"1-2 SS"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CleanBoard b;
    b.Pad(p1, &b.Work);
    b.Pad(p2, &b.Work);
    b.Track(nullptr, nullptr, c.pool, &b.Work);
    TOwnedTracks loops;
    b.Work.TracePoolChains(loops);
    std::vector<std::string> traced;
    for (std::int32_t i = 1; i < b.Work.GetTrackCount(); ++i) {
      const TTrack* t = b.Work.GetTrack(i);
      if (t->GetStartPad() != nullptr) traced.push_back(FigureKinds(*t));
    }
    EXPECT_EQ(traced, c.traced);
    EXPECT_EQ(loops.size(), c.loops);
  }
}

TEST(NetCleanupSteps, LooseViasAreStrungBetweenTheTwoNearestPads) {
  CleanBoard b;
  b.Pad(At(0, 0), &b.Work);
  b.Pad(At(9, 0), &b.Work);
  b.Pad(At(1, 0), &b.Work);
  b.Track(nullptr, nullptr, {{'V', At(0, 5)}, {'V', At(1, 5)}}, &b.Work)->SetTrackID(0);
  b.Work.PlacePoolVias();
  EXPECT_EQ(Tracks(b.Work), "1-3 FVFVF");
}

TEST(NetCleanupSteps, RatsnestKeepsOnlyTheFirstFlyingLineBetweenTwoGroups) {
  CleanBoard b;
  TSingleNet& net = b.Work;
  TElecPad* a = b.Pad(At(0, 0), &net);
  TElecPad* c = b.Pad(At(1, 0), &net);
  TElecPad* d = b.Pad(At(5, 0), &net);
  TElecPad* e = b.Pad(At(6, 0), &net);
  b.Track(a, d, {{'F', At(0, 0), At(5, 0)}}, &net);
  b.Track(c, e, {{'F', At(1, 0), At(6, 0)}}, &net);
  b.Track(a, c, {{'S', At(0, 0), At(1, 0)}}, &net);
  b.Track(d, e, {{'S', At(5, 0), At(6, 0)}}, &net);
  b.Track(a, e, {{'F', At(0, 0), At(6, 0)}}, &net);
  b.Work.RebuildRatsnest();
  EXPECT_EQ(Tracks(b.Work), "1-2 S; 3-4 S; 1-3 F");
}

TEST(NetCleanupSteps, FinalFlyingLineClosesOntoNearbyConnectedCopper) {
  // Track 1-2 ends its copper 0.4 mil from the end of routed track 3-4's
  // segment, both 10 mil wide on one layer: a 0.4 mil joining segment replaces
  // its flying line and its end pad becomes the nearer pad of 3-4.
  CleanBoard b;
  TSingleNet& net = b.Work;
  TElecPad* a = b.Pad(At(0, 0), &net);
  TElecPad* z = b.Pad(At(0, 9), &net);
  TElecPad* c = b.Pad(At(2, 0), &net);
  TElecPad* d = b.Pad(At(4, 0), &net);
  b.Track(a, z, {{'S', At(0, 0), {At(1, 0).X - 4000, 0}}, {'F', {At(1, 0).X - 4000, 0}, At(0, 9)}}, &net);
  b.Track(c, d, {{'S', At(2, 0), At(1, 0)}, {'S', At(1, 0), At(4, 0)}}, &net);
  b.Work.CloseFlyLinesOntoCopper();
  EXPECT_EQ(Tracks(b.Work), "3-4 SS; 1-3 SS");
  EXPECT_EQ(b.Work.GetTrack(1)->GetEndPoint(), At(1, 0));
}

TEST(NetCleanupSteps, ViaEndedTrackJoinsTheTrackWhoseSegmentEndsInItsVia) {
  CleanBoard b;
  TSingleNet& net = b.Work;
  TElecPad* a = b.Pad(At(0, 0), &net);
  TElecPad* z = b.Pad(At(4, 0), &net);
  b.Track(a, z, {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}, {'F', At(2, 0), At(4, 0)}}, &net);
  b.Track(z, a, {{'S', At(4, 0), {At(2, 0).X + 5000, 0}}, {'F', {At(2, 0).X + 5000, 0}, At(0, 0)}}, &net);
  b.Work.JoinViaEndedTracks();
  EXPECT_EQ(Tracks(b.Work), "1-2 SVFS");
}

TEST(NetCopperFlyLines, EveryShapeGetsAFlyingLineFromTheNearestPad) {
  NetBoard b;
  TOptimizeNetCopper_Net net;
  net.SetDataNetID(3);
  b.Pad(At(0, 0), &net);
  b.Pad(At(20, 0), &net);
  b.Pad(At(0, 20), &net);  // as near to the circle's anchor as the first pad: the first wins
  TPCBCircle circle;
  circle.SetNetID(3);
  circle.SetCenter(At(10, 10));
  circle.SetRadius(50 * kMil);
  net.AddCircle(&circle, 0);
  TPCBLine line;
  line.SetStartPoint(At(19, 1));
  line.SetEndPoint(At(19, 5));
  net.AddLine(&line, 0);
  net.SetLastTrackID(4);
  net.AddCopperTracks();
  ASSERT_EQ(net.GetTrackCount(), 2);
  const TTrack* c = net.GetTrack(0);
  EXPECT_EQ(c->GetTrackID(), 5);
  EXPECT_EQ(c->GetStartPad()->GetComponentID(), 1);
  EXPECT_EQ(c->GetEndPoint(), (TPoint{At(10, 10).X - 50 * kMil, At(10, 10).Y}));
  EXPECT_EQ(c->GetEndShapeKind(), eskCircle);
  const TTrack* l = net.GetTrack(1);
  EXPECT_EQ(l->GetStartPad()->GetComponentID(), 2);
  EXPECT_EQ(l->GetEndShapeKind(), eskLine);
  net.AddCopperTracks();
  EXPECT_EQ(net.GetTrackCount(), 4);

  TOptimizeNetCopper_Net noNet;
  b.Pad(At(0, 0), &noNet);
  noNet.AddLine(&line, 0);
  noNet.AddCopperTracks();
  EXPECT_EQ(noNet.GetTrackCount(), 0);
}

}  // namespace
}  // namespace board
