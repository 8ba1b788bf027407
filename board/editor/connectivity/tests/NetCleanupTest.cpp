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
std::string CleanedTracks(const TSingleNet& net) {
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
    return CleanedTracks(Net);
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
      if (s != nullptr) {
        EXPECT_EQ(s->GetTrackID(), i + 1);
      }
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
  EXPECT_EQ(CleanedTracks(b.Work), "--- SSS; --- SS; --- S");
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
  EXPECT_EQ(CleanedTracks(b.Work), "1-3 FVFVF");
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
  EXPECT_EQ(CleanedTracks(b.Work), "1-2 S; 3-4 S; 1-3 F");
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
  EXPECT_EQ(CleanedTracks(b.Work), "3-4 SS; 1-3 SS");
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
  EXPECT_EQ(CleanedTracks(b.Work), "1-2 SVFS");
}

// Two half-routes from pads A and B that each dive into a via and finish with
// a flying line: the pairing of a plane net joins them into one track that ends
// on the other's start pad; a lone via-ended track is left alone.
TEST(NetCleanupSteps, PlaneNetJoinsTwoViaEndedTracks) {
  {
    CleanBoard b;
    TSingleNet& net = b.Work;
    TElecPad* a = b.Pad(At(0, 0), &net);
    TElecPad* z = b.Pad(At(6, 0), &net);
    b.Track(a, z, {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}, {'F', At(2, 0), At(6, 0)}}, &net);
    b.Track(z, a, {{'S', At(6, 0), At(4, 0)}, {'V', At(4, 0)}, {'F', At(4, 0), At(0, 0)}}, &net);
    b.Work.JoinPlaneViaTracks();
    // The tracks wait in a list taken from the last; the first of it (from B)
    // takes the one from A, walked back from its via.
    EXPECT_EQ(CleanedTracks(b.Work), "2-1 SVFVS");
    const TTrack* t = b.Work.GetTrack(0);
    EXPECT_EQ(t->GetEndPoint(), At(0, 0));
    EXPECT_EQ(t->FindFlyBySeqNo(3)->GetEndPoint(), At(2, 0));
  }
  {
    CleanBoard b;
    TSingleNet& net = b.Work;
    TElecPad* a = b.Pad(At(0, 0), &net);
    TElecPad* z = b.Pad(At(6, 0), &net);
    b.Track(a, z, {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}, {'F', At(2, 0), At(6, 0)}}, &net);
    b.Work.JoinPlaneViaTracks();
    EXPECT_EQ(CleanedTracks(b.Work), "1-2 SVF");
  }
}

// A segment end under 1 mil from another track's via in x and y is pulled onto
// the via and the final flying line goes; at 1 mil it stays.
TEST(NetCleanupSteps, SegmentEndSnapsOntoAViaUnderOneMil) {
  for (const std::int32_t d : {9999, 10000}) {
    SCOPED_TRACE(d);
    CleanBoard b;
    TSingleNet& net = b.Work;
    TElecPad* a = b.Pad(At(0, 0), &net);
    TElecPad* z = b.Pad(At(0, 9), &net);
    TElecPad* c = b.Pad(At(4, 0), &net);
    TElecPad* e = b.Pad(At(4, 4), &net);
    const TPoint near{At(2, 0).X - d, At(2, 0).Y - d};
    b.Track(a, z, {{'S', At(0, 0), near}, {'F', near, At(0, 9)}}, &net)->SetEndPoint(At(0, 9));
    b.Track(c, e, {{'S', At(4, 0), At(2, 0)}, {'V', At(2, 0)}, {'S', At(2, 0), At(4, 4), 48}}, &net);
    b.Work.SnapSegmentEndsToVias();
    const TTrack* t = b.Work.GetTrack(1);
    EXPECT_EQ(FigureKinds(*t), d < 10000 ? "1-3 S" : "1-2 SF");
    if (d < 10000) {
      EXPECT_EQ(t->GetEndPoint(), At(2, 0));
    }
  }
}

// A half track (from pad 1) whose end lies strictly inside a segment of another
// track: that segment is split at the junction and the half track takes the
// other track's pad. On another half track (from pad 2) the pad is its start
// pad; when a second half track (from pad 4) crosses there as well, the first in
// list order is split and the second is later closed onto its nearest pad. On a
// routed track (pads 2 and 3) the nearer of its two pads is taken, the start
// pad on a tie.
TEST(NetCleanupSteps, HalfTrackEndingAtATJunction) {
  struct Case {
    const char* name;
    std::int32_t junctionX;  // x of the half track's end, in 100 mil
    bool routed;             // the other track runs from pad 2 to pad 3
    bool crossing;           // a second half track (from pad 4) crosses there too
    std::string tracks;
  };
  const std::vector<Case> cases = {
      {"on a half track", 2, false, false, "1-2 SS; 2-3 SSSS"},
      {"on two crossing half tracks: the first in list order", 2, false, true, "1-2 SS; 2-3 SSSS; 4-3 SSF"},
      {"on a routed track, both pads as near: its start pad", 2, true, false, "2-3 SS; 1-2 SS"},
      {"on a routed track, its end pad strictly nearer", 3, true, false, "2-3 SS; 1-3 SS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CleanBoard b;
    TSingleNet& net = b.Work;
    TElecPad* p1 = b.Pad(At(0, 3), &net);
    TElecPad* p2 = b.Pad(At(0, 0), &net);
    TElecPad* p3 = b.Pad(At(4, 0), &net);
    const TPoint junction = At(c.junctionX, 0);
    b.Track(p1, nullptr, {{'S', At(0, 3), {junction.X, At(0, 3).Y}}, {'S', {junction.X, At(0, 3).Y}, junction}},
            &net);
    // A half track whose every segment touches a pad would be dropped first, so
    // the half tracks' copper between the pads runs clear of them.
    if (c.routed) {
      b.Track(p2, p3, {{'S', At(0, 0), At(4, 0)}}, &net);
    } else {
      b.Track(p2, nullptr, {{'S', At(0, 0), At(1, 0)}, {'S', At(1, 0), At(3, 0)}, {'S', At(3, 0), At(4, 0)}}, &net);
    }
    if (c.crossing) {
      TElecPad* p4 = b.Pad(At(1, -2), &net);
      b.Track(p4, nullptr, {{'S', At(1, -2), At(1, -1)}, {'S', At(1, -1), At(3, 1)}}, &net);
    }
    TOwnedTracks loops;
    b.Work.RebuildConnectionGroups(loops);
    EXPECT_EQ(CleanedTracks(b.Work), c.tracks);
  }
}

// Pad-less tracks grown from loose copper (no pads, identifier not 0) attached to
// the routed copper they touch or to the nearest pads, or turned into plain copper.
TEST(NetCleanupSteps, PadLessTracksAttachByWhatTheirEndsTouch) {
  struct Case {
    const char* name;
    bool routed;  // pads at 0, 2, 4, 6 and routed tracks 1-2 (0,0)>(2,0), 4-3 (6,0)>(4,0)
    std::vector<Fig> free;
    std::string tracks;
    TPoint start;  // the last track's start point afterwards
  };
  const std::vector<Case> cases = {
      {"a segment joining the ends of two routed tracks exactly: their nearer pads, no flying line",
       true,
       {{'S', At(2, 0), At(4, 0)}},
       "1-2 S; 4-3 S; 2-3 S",
       At(2, 0)},
      {"flying lines at both ends: the nearest pads, the first of two as near",
       false,
       {{'F', At(2, 1), At(2, 2)}, {'S', At(2, 2), At(3, 2)}, {'F', At(3, 2), At(4, 1)}},
       "1-2 FSF",
       At(0, 0)},
      {"a track starting with a via is not attached: its segment stays as copper",
       false,
       {{'V', At(1, 3)}, {'S', At(1, 3), At(3, 3)}},
       "1-2 F | lines 1",
       At(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CleanBoard b;
    TSingleNet& net = b.Work;
    TElecPad* p1 = b.Pad(At(0, 0), &net);
    TElecPad* p2 = b.Pad(c.routed ? At(2, 0) : At(4, 0), &net);
    if (c.routed) {
      TElecPad* p3 = b.Pad(At(4, 0), &net);
      TElecPad* p4 = b.Pad(At(6, 0), &net);
      b.Track(p1, p2, {{'S', At(0, 0), At(2, 0)}}, &net);
      b.Track(p4, p3, {{'S', At(6, 0), At(4, 0)}}, &net);
    }
    ASSERT_NE(b.Track(nullptr, nullptr, c.free, &net)->GetTrackID(), 0);
    TOwnedTracks loops;
    b.Work.RebuildConnectionGroups(loops);
    EXPECT_EQ(CleanedTracks(b.Work), c.tracks);
    ASSERT_GT(b.Work.GetTrackCount(), 0);
    EXPECT_EQ(b.Work.GetTrack(b.Work.GetTrackCount() - 1)->GetStartPoint(), c.start);
  }
}

// A flying-line track 1-2 over routed copper. Rerouted through a third track
// 3-4 that touches pad 1's stub and pad 2's stub: its middle becomes the 1-2
// connection and its outer pieces stay. Shortened through touching tracks from
// pads 1 and 2: when they touch at the end of the track from pad 1, that track
// is re-padded to pad 2 and the flying line goes; when they touch inside both,
// the flying line takes over the copper from pad 1 to the touch point.
TEST(NetCleanupSteps, FlyingLineTracksOverRoutedCopper) {
  struct Case {
    const char* name;
    std::vector<std::vector<Fig>> routed;  // from pads 1, 2, 3 to pads -, -, 4 or 3, 4, -
    bool third;
    std::string tracks;
  };
  const std::vector<Case> cases = {
      {"rerouted through a third track",
       {{{'S', At(0, 0), At(1, 0)}},
        {{'S', At(4, 0), At(3, 0)}},
        {{'S', At(1, -2), At(1, 0)}, {'S', At(1, 0), At(3, 0)}, {'S', At(3, 0), At(3, -2)}}},
       true,
       "1-2 S; 3-4 S; 1-- S; 2-- S; 3-4 S"},
      {"touching at the end of the track from pad 1",
       {{{'S', At(0, 0), At(2, 0)}}, {{'S', At(4, 0), At(2, 0)}, {'S', At(2, 0), At(3, -2)}}},
       false,
       "1-2 S; 2-4 SS"},
      {"touching inside both tracks",
       {{{'S', At(0, 0), At(2, 0)}, {'S', At(2, 0), At(2, 2)}}, {{'S', At(4, 0), At(2, 0)}, {'S', At(2, 0), At(3, -2)}}},
       false,
       "1-2 S; 1-3 S; 2-4 SS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CleanBoard b;
    TSingleNet& net = b.Work;
    TElecPad* p1 = b.Pad(At(0, 0), &net);
    TElecPad* p2 = b.Pad(At(4, 0), &net);
    TElecPad* p3 = b.Pad(c.third ? At(1, -2) : c.routed[0].back().B, &net);
    TElecPad* p4 = b.Pad(c.third ? At(3, -2) : c.routed[1].back().B, &net);
    b.Track(p1, p2, {{'F', At(0, 0), At(4, 0)}}, &net);
    if (c.third) {
      b.Track(p1, nullptr, c.routed[0], &net);
      b.Track(p2, nullptr, c.routed[1], &net);
      b.Track(p3, p4, c.routed[2], &net);
    } else {
      b.Track(p1, p3, c.routed[0], &net);
      b.Track(p2, p4, c.routed[1], &net);
    }
    b.Work.RemoveRedundantFlyTracks();
    EXPECT_EQ(CleanedTracks(b.Work), c.tracks);
  }
}

// A routed track passing exactly through another routed track's via is split
// there into two tracks that end at the via track's pad nearer to the via (its
// start pad on a tie); the flying line that the routed copper now makes
// redundant goes.
TEST(NetCleanupSteps, RatsnestSplitsARoutedTrackAtAnotherTracksVia) {
  struct Case {
    std::int32_t viaX;  // in 100 mil; pads 1 and 2 lie at 0 and 4
    std::string tracks;
  };
  for (const Case& c : {Case{2, "1-2 SSVS; 3-1 S; 4-1 S"}, Case{3, "1-2 SSVS; 3-2 S; 4-2 S"}}) {
    SCOPED_TRACE(c.viaX);
    CleanBoard b;
    TSingleNet& net = b.Work;
    TElecPad* a = b.Pad(At(0, 0), &net);
    TElecPad* z = b.Pad(At(4, 0), &net);
    TElecPad* up = b.Pad(At(c.viaX, 3), &net);
    TElecPad* down = b.Pad(At(c.viaX, -3), &net);
    const TPoint via = At(c.viaX, 0);
    b.Track(up, down, {{'F', At(c.viaX, 3), At(c.viaX, -3)}}, &net);
    b.Track(a, z, {{'S', At(0, 0), At(1, 0)}, {'S', At(1, 0), via}, {'V', via}, {'S', via, At(4, 0), 48}}, &net);
    b.Track(up, down, {{'S', At(c.viaX, 3), via}, {'S', via, At(c.viaX, -3), 48}}, &net);
    b.Work.RebuildRatsnest();
    EXPECT_EQ(CleanedTracks(b.Work), c.tracks);
  }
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
