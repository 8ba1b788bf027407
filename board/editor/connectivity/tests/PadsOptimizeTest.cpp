// The PADS clean-up of one net on fixture nets shaped as the PADS reader leaves
// them: each case lists the resulting tracks.

#include <gtest/gtest.h>

#include <functional>

#include "board/editor/connectivity/PadsOptimizeNet.h"
#include "board/editor/connectivity/tests/ConnectivityFixtures.h"

namespace board {
namespace {

// Every track as "id:start-end figures e<end shape kind> (end x,y)".
std::string Tracks(const TSingleNet& net) {
  std::string text;
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    const TTrack& t = *net.GetTrack(i);
    text += (i ? " | " : "") + std::to_string(t.GetTrackID()) + ":" + FigureKinds(t) + " e" +
            std::to_string(t.GetEndShapeKind()) + " (" + std::to_string(t.GetEndPoint().X / kMil) + "," +
            std::to_string(t.GetEndPoint().Y / kMil) + ")";
  }
  return text;
}

std::string Optimized(const TSingleNet& net, TPADS_OptimizeSingleNet_Net* out = nullptr) {
  TPADS_OptimizeSingleNet_Net worker;
  worker.Assign(&net);
  worker.SetNetID(1);
  worker.Optimize();
  EXPECT_EQ(worker.GetLastTrackID(), worker.GetTrackCount());
  const std::string text = Tracks(worker);
  if (out != nullptr) out->Assign(&worker);
  return text;
}

struct Case {
  const char* name;
  std::function<void(NetBoard&)> build;
  const char* tracks;
};

TPoint Mil(std::int32_t x, std::int32_t y) { return {x * kMil, y * kMil}; }

TEST(PadsOptimizeTest, LooseEndsBoundToShapesAndPads) {
  const Case cases[] = {
      {"route ends on a rectangle's first corner",
       [](NetBoard& b) {
         TElecPad* a = b.Pad(At(0, 0));
         TPCBRectangle r;
         r.SetLayer(1);
         r.SetCorner(At(2, 0), 1);
         r.SetCorner(At(3, 0), 2);
         r.SetCorner(At(3, 1), 3);
         r.SetCorner(At(2, 1), 4);
         b.Net.AddRectangle(&r, 0);
         b.Track(a, nullptr, {{'S', At(0, 0), At(2, 0)}});
       },
       "1:1-- S e4 (200,0)"},
      {"route ends inside a polygon: a flying line to its first vertex",
       [](NetBoard& b) {
         TElecPad* a = b.Pad(At(0, 0));
         TPCBPolygon p;
         p.SetLayer(1);
         p.SetPointCount(4);
         p.GetPoints() = {At(2, -1), At(4, -1), At(4, 1), At(2, 1)};
         b.Net.AddPolygon(&p, 0);
         b.Track(a, nullptr, {{'S', At(0, 0), At(3, 0)}});
       },
       "1:1-- SF e5 (200,-100)"},
      {"route ends in the open: the net's only line on its layer still takes it",
       [](NetBoard& b) {
         TElecPad* a = b.Pad(At(0, 0));
         TPCBLine l;
         l.SetLayer(1);
         l.SetStartPoint(At(9, 9));
         l.SetEndPoint(At(9, 10));
         b.Net.AddLine(&l, 0);
         TPCBLine other;
         other.SetLayer(48);
         other.SetStartPoint(At(1, 0));
         other.SetEndPoint(At(1, 1));
         b.Net.AddLine(&other, 0);
         b.Track(a, nullptr, {{'S', At(0, 0), At(1, 0)}});
       },
       // The line on layer 48 is not accepted; it gets its own flying line from the pad.
       "1:1-- SF e1 (900,900) | 2:1-- F e1 (100,0)"},
      {"route ends in a via: a zero-length flying line moved to a shape the via spans",
       [](NetBoard& b) {
         TElecPad* a = b.Pad(At(0, 0));
         TPCBCircle c;
         c.SetLayer(48);
         c.SetCenter(At(5, 0));
         c.SetRadius(100 * kMil);
         b.Net.AddCircle(&c, 0);
         b.Track(a, nullptr, {{'S', At(0, 0), At(2, 0)}, {'V', At(2, 0)}});
       },
       "1:1-- SVF e3 (400,0)"},
      {"half-open route ends in a flying line: moved onto the nearest other pad",
       [](NetBoard& b) {
         TElecPad* a = b.Pad(At(0, 0));
         b.Pad(At(5, 0));
         b.Pad(At(9, 0));
         b.Track(a, nullptr, {{'S', At(0, 0), At(2, 0)}, {'F', At(2, 0), At(4, 0)}});
       },
       "1:1-2 SF e0 (500,0)"},
      {"route ends on the middle of a routed track from its own start pad: takes the other end's pad",
       [](NetBoard& b) {
         TElecPad* c = b.Pad(At(0, 0));
         TElecPad* d = b.Pad(At(4, 0));
         b.Track(c, d, {{'S', At(0, 0), At(2, 0)}, {'S', At(2, 0), At(4, 0)}});
         b.Track(c, nullptr, {{'S', At(0, 0), At(1, 1)}, {'S', At(1, 1), At(2, 0)}});
       },
       "1:1-2 SS e0 (400,0) | 2:1-2 SS e0 (200,0)"},
      {"open route whose start lies on nothing: a first flying line from the nearest pad",
       [](NetBoard& b) {
         TElecPad* a = b.Pad(At(0, 0));
         TPCBRectangle r;
         r.SetLayer(1);
         r.SetCorner(At(5, 0), 1);
         r.SetCorner(At(6, 0), 2);
         r.SetCorner(At(6, 1), 3);
         r.SetCorner(At(5, 1), 4);
         b.Net.AddRectangle(&r, 0);
         b.Track(nullptr, nullptr, {{'S', At(1, 0), At(5, 0)}});
         (void)a;
       },
       "1:1-- FS e4 (500,0)"},
      {"two flying-line tracks over a routed one: the earlier flying line goes",
       [](NetBoard& b) {
         TElecPad* a = b.Pad(At(0, 0));
         TElecPad* c = b.Pad(At(3, 0));
         b.Track(a, c, {{'S', At(0, 0), At(3, 0)}});
         b.Track(a, c, {{'F', At(0, 0), At(3, 0)}});
         b.Track(a, c, {{'F', At(0, 0), At(3, 0)}});
       },
       "1:1-2 S e0 (300,0) | 2:1-2 F e0 (300,0)"},
  };
  for (const Case& c : cases) {
    NetBoard b;
    c.build(b);
    EXPECT_EQ(Optimized(b.Net), c.tracks) << c.name;
  }
}

TEST(PadsOptimizeTest, DanglingRoutesFromTwoPadsJoinAcrossOneFlyingLine) {
  NetBoard b;
  TElecPad* a = b.Pad(At(0, 0));
  TElecPad* c = b.Pad(At(4, 0));
  const TPoint gapA = Mil(200, 0);
  const TPoint gapB = Mil(202, 0);
  b.Track(a, nullptr, {{'S', At(0, 0), Mil(100, 0)}, {'S', Mil(100, 0), gapA}});
  TTrack* second = b.Track(c, nullptr, {{'S', At(4, 0), Mil(300, 0)}, {'S', Mil(300, 0), gapB}});
  // Its first segment an arc about (350, 0), so the reversal shows in the direction flag.
  TTrackSeg* arc = second->FindSegBySeqNo(1);
  arc->SetIsArc(1);
  arc->SetArcCenter(Mil(350, 0));
  arc->SetRadius(50 * kMil);
  arc->SetArcDirection(0);
  TPADS_OptimizeSingleNet_Net result;
  // The partner search starts from the list's first track: the second route.
  EXPECT_EQ(Optimized(b.Net, &result), "1:2-1 SSFSS e0 (0,0)");
  const TTrack& t = *result.GetTrack(0);
  EXPECT_EQ(t.FindFlyBySeqNo(3)->GetStartPoint(), gapB);
  EXPECT_EQ(t.FindFlyBySeqNo(3)->GetEndPoint(), gapA);
  EXPECT_EQ(t.FindSegBySeqNo(4)->GetStartPoint(), gapA);
  EXPECT_EQ(t.FindSegBySeqNo(5)->GetEndPoint(), At(0, 0));
  EXPECT_EQ(t.FindSegBySeqNo(1)->GetArcDirection(), 0) << "the first route keeps its own direction";

  // The same with the arc on the route that is reversed.
  NetBoard b2;
  TElecPad* a2 = b2.Pad(At(0, 0));
  TElecPad* c2 = b2.Pad(At(4, 0));
  TTrack* first = b2.Track(a2, nullptr, {{'S', At(0, 0), Mil(100, 0)}, {'S', Mil(100, 0), gapA}});
  b2.Track(c2, nullptr, {{'S', At(4, 0), gapB}});
  first->FindSegBySeqNo(1)->SetIsArc(1);
  first->FindSegBySeqNo(1)->SetArcDirection(0);
  TPADS_OptimizeSingleNet_Net result2;
  EXPECT_EQ(Optimized(b2.Net, &result2), "1:2-1 SFSS e0 (0,0)");
  EXPECT_EQ(result2.GetTrack(0)->FindSegBySeqNo(4)->GetArcDirection(), 1);
}

TEST(PadsOptimizeTest, RoutesFromOnePadAreNeverPartners) {
  NetBoard b;
  TElecPad* a = b.Pad(At(0, 0));
  b.Pad(At(9, 0));
  b.Track(a, nullptr, {{'S', At(0, 0), At(1, 0)}});
  b.Track(a, nullptr, {{'S', At(0, 0), At(0, 1)}});
  // Each is ended on the nearest pad other than its start.
  EXPECT_EQ(Optimized(b.Net), "1:1-2 SF e0 (900,0) | 2:1-2 SF e0 (900,0)");
}

// From the last track to the first, a track of flying lines alone goes when the
// tracks after it already end on both its pads; the others keep their order.
TEST(PadsOptimizeTest, FlyingLineTracksBetweenPadsAlreadyJoinedGo) {
  NetBoard b;
  TElecPad* p1 = b.Pad(At(0, 0));
  TElecPad* p2 = b.Pad(At(4, 0));
  TElecPad* p3 = b.Pad(At(8, 0));
  b.Track(p1, p2, {{'F', At(0, 0), At(4, 0)}});  // p1 and p2 joined by the next track: goes
  b.Track(p1, p2, {{'S', At(0, 0), At(4, 0)}});  // copper: stays
  b.Track(p2, p3, {{'F', At(4, 0), At(8, 0)}});  // joined by the last: goes
  b.Track(p2, p3, {{'F', At(4, 0), At(8, 0)}});  // p2 not reached by the track after it: stays
  b.Track(p3, p1, {{'F', At(8, 0), At(0, 0)}});  // the last: stays
  EXPECT_EQ(Optimized(b.Net), "1:1-2 S e0 (400,0) | 2:2-3 F e0 (800,0) | 3:3-1 F e0 (0,0)");
}

}  // namespace
}  // namespace board
