// Tracks: numbering through insert, delete with bridging flying lines, split,
// reverse and reorder with branches; end links; held ends on move and rotate;
// plane flags; drawing gates; teardrops.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/testing/FillShapeTestContext.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

// One figure of a track written as text: "S1:0,0>10,0@1" is segment 1 from
// (0, 0) to (10, 0) on layer 1; "V2:10,0" a via; "F3:10,0>20,0" a flying line.
struct Fig {
  // Add tests for 'S' and 'V'; any other letter builds a flying line.
  char Kind;
  // Left at 0 for a figure that is not numbered yet, as the Reorder table does for all of its
  // rows.
  std::int32_t Seq;
  // A via takes its position from A and ignores B.
  TPoint A, B;
  // Read for segments alone; Add passes no layer to a via or a flying line.
  std::int32_t Layer = 1;
};

// Turns lists of Fig into a TTrack and keeps ownership of it. Each Build replaces the track
// before, so a reference from an earlier call on the same builder must not be used after the next
// one.
class TrackBuilder {
 public:
  TrackBuilder() : vias_(Shapes(Shape(0, 200000, 200000))) {}

  TTrack& Build(const std::vector<Fig>& figures, TPoint start, TPoint end) {
    // Starts from an empty track because a default one already holds a flying line numbered 1,
    // which would show up in each Chain.
    track_ = std::make_unique<TTrack>(kEmptyTrack);
    // The track's ends are given apart from the figures and need not match them: many tests pass
    // P4 although the last figure stops short of it.
    track_->SetStartPoint(start);
    track_->SetEndPoint(end);
    for (const Fig& f : figures) Add(f);
    // Brings the stored figure count in line with the figures just added, since the editing tests
    // compare the two after each change.
    track_->SetFigCount(track_->GetFigCount());
    return *track_;
  }
  void Add(const Fig& f) {
    if (f.Kind == 'S') {
      TTrackSeg s;
      s.SetSeqNo(f.Seq);
      s.SetStartPoint(f.A);
      s.SetEndPoint(f.B);
      s.SetLayer(f.Layer);
      s.UpdateOutline();
      // The segment is a local that ends with this block, and so are the via and the flying line
      // below. The builder relies on the track keeping copies of its own.
      track_->AddSeg(static_cast<const TBaseTrackSeg*>(&s));
    } else if (f.Kind == 'V') {
      auto v = vias_.Via(f.A);
      v->SetSeqNo(f.Seq);
      track_->AddVia(static_cast<const TBaseElecVia*>(v.get()));
    } else {
      TSigFly fly;
      fly.SetSeqNo(f.Seq);
      fly.SetStartPoint(f.A);
      fly.SetEndPoint(f.B);
      fly.UpdateOutline();
      track_->AddFly(static_cast<const TBaseSigFly*>(&fly));
    }
  }
  ViaTable& Vias() { return vias_; }

 private:
  // Declared before the track so that it is destroyed after it: vias are given a pointer to this
  // table by ViaTable::Via.
  ViaTable vias_;
  std::unique_ptr<TTrack> track_;
};

// The figures by number: "S" "V" "F" in number order from 1, e.g. "SVS"; a gap
// is "?"; figures left at number 0 follow after "+".
std::string Chain(const TTrack& t) {
  std::map<std::int32_t, std::string> byNumber;
  // Figures with the same number are joined in the order S, V, F, so two segments both numbered 1
  // read "SS", just like numbers 1 and 2. Tests that care about the difference check the numbers
  // themselves.
  for (const auto& s : t.Segments()) byNumber[s->GetSeqNo()] += "S";
  for (const auto& v : t.ViaFigures()) byNumber[v->GetSeqNo()] += "V";
  for (const auto& f : t.FlyLines()) byNumber[f->GetSeqNo()] += "F";
  std::string out;
  std::int32_t expect = 1;
  for (const auto& [n, kinds] : byNumber) {
    // Negative numbers leave no trace in the text; number 0 is handled after the loop.
    if (n <= 0) continue;
    // One "?" for each number skipped: numbers 1, 2, 4, 5 and 6 give two letters, a "?" and three
    // more letters.
    while (expect < n) {
      out += "?";
      ++expect;
    }
    out += kinds;
    expect = n + 1;
  }
  if (byNumber.count(0) != 0) out += "+" + byNumber[0];
  return out;
}

// Five points 100000 apart on one horizontal line, so that neighbouring figures share exact end
// points.
constexpr TPoint P0{0, 0}, P1{100000, 0}, P2{200000, 0}, P3{300000, 0}, P4{400000, 0};

TEST(TrackLists, CreationNumberingAndLookups) {
  TTrack routed;
  // A new track is one unrouted connection: a single flying line that is numbered and counted.
  // kEmptyTrack leaves it out.
  EXPECT_EQ(routed.GetFlyCount(), 1);
  EXPECT_EQ(routed.GetFly(0)->GetSeqNo(), 1);
  EXPECT_EQ(routed.GetStoredFigCount(), 1);
  TTrack empty(kEmptyTrack);
  EXPECT_EQ(empty.GetFigCount(), 0);
  EXPECT_EQ(empty.GetStoredFigCount(), 0);

  TrackBuilder b;
  TTrack& t = b.Build({{'S', 1, P0, P1}, {'S', 2, P1, P2}, {'V', 3, P2}, {'S', 4, P2, P3}, {'F', 5, P3, P4}}, P0, P4);
  t.ShiftSeqNos(3, 1);
  EXPECT_EQ(Chain(t), "SS?VSF");
  t.FindSegBySeqNo(1)->SetSeqNo(-1);
  // Deleting by a negative number does nothing, even though a segment now holds -1: the three
  // segments built above are still there.
  t.DeleteSegBySeqNo(-1);
  EXPECT_EQ(t.GetSegCount(), 3);
  TTrackSeg dot;
  dot.SetStartPoint(P1);
  dot.SetEndPoint(P1);
  dot.SetSeqNo(2);
  // A segment of zero length is turned away, and the segment from P1 to P2 keeps the number 2 that
  // the rejected one also carried.
  t.InsertSeg(&dot);
  EXPECT_EQ(t.GetSegCount(), 3);
  EXPECT_EQ(t.FindSegSeqNo(P1, P2), 2);
  EXPECT_EQ(t.FindFlySeqNo(P3, P4), 6);
  EXPECT_EQ(t.FindSegThroughPoint({150000, 0}, 1), t.FindSegBySeqNo(2));
  // P1 is an end point of segments on layer 1 but lies inside none of them, so no segment runs
  // through it.
  EXPECT_EQ(t.FindSegThroughPoint(P1, 1), nullptr);
}

// Lookups by number in a list kept in order, out of order, and with a number held
// twice in order (the first is found); a number no figure holds finds none.
TEST(TrackLists, LookupsByNumberInAndOutOfOrder) {
  const std::vector<std::vector<std::int32_t>> orders = {{1, 2, 3, 4}, {4, 3, 1, 2}, {2, 4, 1, 3}, {1, 2, 2, 3}};
  for (const auto& order : orders) {
    TrackBuilder b;
    TTrack& t = b.Build({{'S', 1, P0, P1}, {'S', 2, P1, P2}, {'S', 3, P2, P3}, {'S', 4, P3, P4}}, P0, P4);
    // Renumbers in place. The list positions stay as built, so the order of the numbers in the
    // list is exactly that of the row.
    for (std::int32_t i = 0; i < 4; ++i) t.GetSeg(i)->SetSeqNo(order[static_cast<std::size_t>(i)]);
    // 0 and 5 lie below and above the numbers in use, and 4 is missing from the row with the
    // repeated 2.
    for (std::int32_t n = 0; n <= 5; ++n) {
      const TTrackSeg* want = nullptr;
      // A plain scan that stops at its first match gives the reference answer: in {1, 2, 2, 3}
      // number 2 must give position 1, not 2.
      for (std::int32_t i = 0; i < 4 && want == nullptr; ++i)
        if (order[static_cast<std::size_t>(i)] == n) want = t.GetSeg(i);
      EXPECT_EQ(t.FindSegBySeqNo(n), want) << "number " << n << " in order " << ::testing::PrintToString(order);
    }
  }
}

TEST(TrackEnds, PadsShapesAndConnection) {
  FillShapeTestContext context;
  TTrack t(kEmptyTrack);
  TPCBCircle circle;
  circle.SetCenter({0, 0});
  circle.SetRadius(50000);
  circle.SetId(4);
  t.SetEndCircle(&circle);
  EXPECT_EQ(t.GetEndShapeKind(), eskCircle);
  EXPECT_EQ(t.GetEndShapeID(), 4u);
  t.SetEndsFromLinks(0, 1);
  // The end is put on the circle's edge, not its centre: x = 0 - 50000.
  EXPECT_EQ(t.GetEndPoint(), (TPoint{-50000, 0}));

  TPCBLine line;
  line.SetStartPoint({500000, 0});
  line.SetLayer(1);
  line.SetId(2);
  TrackBuilder b;
  TTrack& shapeEnd = b.Build({{'S', 1, P0, {500000, 0}, 48}}, P0, {500000, 0});
  shapeEnd.SetEndLine(&line);
  // Segment and line meet at (500000, 0) but on layers 48 and 1. The same place is not enough;
  // once the segment moves to layer 1 the end counts as connected.
  EXPECT_FALSE(shapeEnd.IsEndConnected(2));
  shapeEnd.FindSegBySeqNo(1)->SetLayer(1);
  EXPECT_TRUE(shapeEnd.IsEndConnected(2));
  EXPECT_FALSE(shapeEnd.IsEndConnected(1));  // no start pad

  TTrack copy(kEmptyTrack);
  copy.Assign(&shapeEnd);
  // Assign brings the segment over but not the link to the end shape. AssignRelinked restores it
  // by looking for the id in the lists it is given.
  EXPECT_EQ(copy.GetEndLine(), nullptr);
  EXPECT_EQ(copy.GetSegCount(), 1);
  TPCBLine other, same;
  other.SetId(1);
  same.SetId(2);
  TEndShapeLists shapes;
  shapes.Lines = {&other, &same};
  copy.AssignRelinked(&shapeEnd, &shapes);
  // Both candidates are new objects, and the one with id 2, the id of the original line, is
  // chosen. The link points into the caller's list, so that shape has to outlive the track's use
  // of it.
  EXPECT_EQ(copy.GetEndLine(), &same);
  copy.SetEndLine(nullptr);
  EXPECT_EQ(copy.GetEndShapeKind(), eskNone);
}

TEST(TrackMarks, LayerRenumberingMovesEachCodeOnce) {
  FillShapeTestContext context;
  TrackBuilder b;
  TTrack& t = b.Build({{'S', 1, P0, P1, 3}, {'S', 2, P1, P2, 2}}, P0, P2);
  // The marks record which figures have been renumbered and must be cleared before a new round.
  // Here layers 3 and 2 swap: without the marks, segment 1 would go from 3 to 2 and then straight
  // back to 3 in the second call.
  t.ClearRenumberMarks(0);
  t.RenumberLayer(3, 2);
  t.RenumberLayer(2, 3);
  EXPECT_EQ(t.FindSegBySeqNo(1)->GetLayer(), 2);
  EXPECT_EQ(t.FindSegBySeqNo(2)->GetLayer(), 3);
  // Lock state, track id and net id are set on the track and must reach its figures, which hold
  // their own copies.
  t.SetLocked(1);
  EXPECT_EQ(t.FindSegBySeqNo(1)->GetLocked(), 1);
  t.SetTrackID(9);
  t.SetNetID(4);
  EXPECT_EQ(t.FindSegBySeqNo(2)->GetTrackID(), 9);
  EXPECT_EQ(t.FindSegBySeqNo(2)->GetNetID(), 4);
}

TEST(TrackEditing, InsertViaSplitsSelectedSegmentIntoTwoEqualHalves) {
  FillShapeTestContext context;
  TrackBuilder b;
  // Segment 2 runs from P1 to P3, so a via at P2 cuts it exactly in half.
  TTrack& t = b.Build({{'S', 1, P0, P1}, {'S', 2, P1, P3, 2}, {'S', 3, P3, P4, 2}}, P0, P4);
  TTrackSeg* middle = t.FindSegBySeqNo(2);
  // Values given on purpose before the split, so that the checks on the second half can tell
  // copied properties from defaults.
  middle->SetWidth(250000);
  middle->SetNetID(7);
  middle->SetTrackID(3);
  middle->SetLocked(1);
  middle->SetSelected(1);
  auto via = b.Vias().Via(P2);
  t.InsertVia(via.get());
  // The first half keeps number 2, the via takes 3 and the new half 4, so the old segment 3 moves
  // up by two and becomes 5.
  EXPECT_EQ(Chain(t), "SSVSS");
  EXPECT_EQ(t.FindViaBySeqNo(3)->GetPosition(), P2);
  const TTrackSeg* half = t.FindSegBySeqNo(4);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->GetStartPoint(), P2);
  EXPECT_EQ(half->GetEndPoint(), P3);
  EXPECT_EQ(t.FindSegBySeqNo(2)->GetEndPoint(), P2);
  // The second half is the same copper as the first.
  EXPECT_EQ(half->GetLayer(), 2);
  EXPECT_EQ(half->GetWidth(), 250000);
  EXPECT_EQ(half->GetNetID(), 7);
  EXPECT_EQ(half->GetTrackID(), 3);
  EXPECT_EQ(half->GetLocked(), 1);
  EXPECT_EQ(t.FindSegBySeqNo(5)->GetStartPoint(), P3);
  EXPECT_EQ(t.GetStoredFigCount(), 5);
}

// One deletion: the figures to build, the kind and number of the figure to remove, and the Chain
// expected afterwards.
struct DeleteCase {
  const char* name;
  std::vector<Fig> figures;
  char kind;
  std::int32_t seq;
  std::string chain;
};

TEST(TrackEditing, DeletingBridgesTheGap) {
  // A removed segment leaves a flying line in its place, unless flying lines lie on both sides;
  // then all three become one and later numbers drop by two. A via between segments on one layer
  // closes up without a bridge, since the copper still meets, while a layer change left without
  // its via needs a flying line.
  const DeleteCase cases[] = {
      {"only segment", {{'S', 1, P0, P1}}, 'S', 1, "F"},
      {"segment between flying lines", {{'F', 1, P0, P1}, {'S', 2, P1, P2}, {'F', 3, P2, P3}, {'S', 4, P3, P4}}, 'S', 2,
       "FS"},
      {"segment between segments", {{'S', 1, P0, P1}, {'S', 2, P1, P2}, {'S', 3, P2, P3}}, 'S', 2, "SFS"},
      {"via between segments on one layer", {{'S', 1, P0, P1}, {'V', 2, P1}, {'S', 3, P1, P2}}, 'V', 2, "SS"},
      {"via between segments on two layers", {{'S', 1, P0, P1}, {'V', 2, P1}, {'S', 3, P1, P2, 2}}, 'V', 2, "SFS"},
      {"last via", {{'S', 1, P0, P1}, {'V', 2, P1}}, 'V', 2, "SF"},
  };
  for (const auto& c : cases) {
    TrackBuilder b;
    TTrack& t = b.Build(c.figures, P0, P4);
    if (c.kind == 'S') {
      t.DeleteSeg(t.FindSegBySeqNo(c.seq));
    } else {
      t.DeleteVia(t.FindViaBySeqNo(c.seq));
    }
    EXPECT_EQ(Chain(t), c.chain) << c.name;
    // Deleting and bridging both change the number of figures, so the stored count has to follow
    // each time.
    EXPECT_EQ(t.GetStoredFigCount(), t.GetFigCount()) << c.name;
  }
  TrackBuilder b;
  TTrack& only = b.Build({{'S', 1, P1, P2}}, P0, P4);
  only.DeleteSeg(only.FindSegBySeqNo(1));
  ASSERT_EQ(only.GetFlyCount(), 1);
  // The bridge takes the ends of the deleted segment, P1 and P2, and not the track's own ends P0
  // and P4.
  EXPECT_EQ(only.GetFly(0)->GetStartPoint(), P1);
  EXPECT_EQ(only.GetFly(0)->GetEndPoint(), P2);
  TTrack& between = b.Build({{'F', 1, P0, P1}, {'S', 2, P1, P2}, {'F', 3, P2, P3}, {'S', 4, P3, P4}}, P0, P4);
  between.DeleteSeg(between.FindSegBySeqNo(2));
  // The first flying line is stretched over the removed segment and the second flying line, from
  // P0 to P3. The segment that was number 4 follows as number 2.
  EXPECT_EQ(between.FindFlyBySeqNo(1)->GetEndPoint(), P3);
  EXPECT_EQ(between.FindSegBySeqNo(2)->GetStartPoint(), P3);
}

TEST(TrackEditing, SplitReverseRangesAndMerges) {
  TrackBuilder b;
  // Two diagonals that cross at (100000, 100000), where neither has an end point.
  TTrack& x = b.Build({{'S', 1, {0, 0}, {200000, 200000}}, {'S', 2, {0, 200000}, {200000, 0}}}, P0, P4);
  x.SplitSegsAtCrossings();
  ASSERT_EQ(x.GetSegCount(), 4);
  // The new halves go to the back of the list and keep the number of the segment they came from,
  // giving 1, 2, 1, 2. The first halves stay in place, shortened to the crossing.
  EXPECT_EQ(x.GetSeg(2)->GetSeqNo(), 1);
  EXPECT_EQ(x.GetSeg(3)->GetSeqNo(), 2);
  EXPECT_EQ(x.GetSeg(0)->GetEndPoint(), (TPoint{100000, 100000}));
  EXPECT_EQ(x.GetSeg(2)->GetStartPoint(), (TPoint{100000, 100000}));

  TTrack& r = b.Build({{'S', 1, P0, P1}, {'V', 2, P1}, {'F', 3, P1, P2}, {'S', 4, P2, P3}}, P0, P3);
  TTrackSeg* first = r.FindSegBySeqNo(1);
  TTrackSeg* last = r.FindSegBySeqNo(4);
  r.Reverse();
  // With four figures, number n becomes 5 - n. The segment pointers taken before the call still
  // refer to the same objects, which now carry swapped numbers and swapped ends.
  EXPECT_EQ(last->GetSeqNo(), 1);
  EXPECT_EQ(first->GetSeqNo(), 4);
  EXPECT_EQ(last->GetStartPoint(), P3);
  EXPECT_EQ(r.GetStartPoint(), P3);
  EXPECT_EQ(Chain(r), "SFVS");

  TTrack& gaps = b.Build({{'S', 1, P0, P1}, {'S', 2, P1, P2}, {'S', 3, P2, P3}, {'S', 4, P3, P4}}, P0, P4);
  gaps.DeleteRange(2, 3);
  // DeleteRange neither bridges nor renumbers, unlike DeleteSeg: the numbers 2 and 3 stay empty
  // until Reorder runs.
  EXPECT_EQ(Chain(gaps), "S??S");
  gaps.Reorder(1);
  EXPECT_EQ(Chain(gaps), "S+S");  // the far segment no longer touches the chain

  TTrack& flies = b.Build({{'F', 1, P0, P1}, {'F', 2, P1, P2}, {'S', 3, P2, P3}, {'S', 4, P3, P4, 2}}, P0, P4);
  flies.MergeFlies();
  // The two flying lines become one from P0 to P2. Segments 3 and 4 meet at P3 on layers 1 and 2
  // with no via between them, so a flying line is put in there as number 3.
  EXPECT_EQ(Chain(flies), "FSFS");
  EXPECT_EQ(flies.FindFlyBySeqNo(1)->GetEndPoint(), P2);
}

TEST(TrackOrdering, ReorderTable) {
  FillShapeTestContext context;
  struct Case {
    const char* name;
    std::vector<Fig> figures;
    // Passed on to Reorder; set to 1 in the rows about branches.
    std::uint8_t flag;
    std::string chain;
  } cases[] = {
      {"reverse list order", {{'S', 0, P2, P3}, {'S', 0, P1, P2}, {'S', 0, P0, P1}}, 0, "SSS"},
      {"layer change through a via", {{'S', 0, P1, P2, 48}, {'V', 0, P1}, {'S', 0, P0, P1, 1}}, 0, "SVS"},
      {"two vias at one point", {{'S', 0, P0, P1}, {'V', 0, P1}, {'V', 0, P1}, {'S', 0, P1, P2}}, 0, "SVS+V"},
      {"segment off the chain", {{'S', 0, P0, P1}, {'S', 0, P3, P4}}, 0, "S+S"},
      {"segment off the chain, branches", {{'S', 0, P0, P1}, {'S', 0, P3, P4}}, 1, "S+S"},
      {"branch from the chain", {{'S', 0, P0, P1}, {'S', 0, P1, P2}, {'S', 0, P1, {100000, 100000}}}, 1, "SSS"},
  };
  for (const auto& c : cases) {
    TrackBuilder b;
    TTrack& t = b.Build(c.figures, P0, P4);
    t.Reorder(c.flag);
    EXPECT_EQ(Chain(t), c.chain) << c.name;
  }
}

TEST(TrackOrdering, OrientTurnsSegmentsToRunFromTheStart) {
  TrackBuilder b;
  TTrack& t = b.Build({{'S', 1, P1, P0}, {'S', 2, P2, P1}, {'F', 3, P3, P2}}, P0, P3);
  // Each figure runs towards the start as built. The walk begins at P0 and turns each one so that
  // it starts where the one before ends, the flying line included; the numbers stay as they were.
  t.Orient(1);
  EXPECT_EQ(t.FindSegBySeqNo(1)->GetStartPoint(), P0);
  EXPECT_EQ(t.FindSegBySeqNo(2)->GetStartPoint(), P1);
  EXPECT_EQ(t.FindFlyBySeqNo(3)->GetStartPoint(), P2);
  TTrack& loose = b.Build({{'S', 1, P0, P1}, {'S', 2, P4, P3}}, P0, P4);
  loose.Orient(1);  // nothing reaches the far segment; the stage still ends
  EXPECT_EQ(loose.FindSegBySeqNo(2)->GetStartPoint(), P4);
}

TEST(TrackQueries, NumbersAtPointsAndPadsAndNearerEnds) {
  FillShapeTestContext context;
  // Both placed pads are bound to this one footprint pad, so it has to stay in scope for the whole
  // test.
  FootprintPad fp({0, 0}, 200000, 200000, kPanRound);
  TElecPad start, end;
  Place(start, fp.pad, P0, 0, 1);
  Place(end, fp.pad, P4, 0, 1);
  start.SetPadID(1);
  end.SetPadID(2);
  TrackBuilder b;
  TTrack& t = b.Build({{'S', 1, P0, P1}, {'V', 2, P1}, {'S', 3, P1, P2, 48}, {'F', 4, P2, P4}}, P0, P4);
  t.SetStartPad(&start);
  t.SetEndPad(&end);
  std::int32_t n = 0;
  ASSERT_TRUE(t.FindPointSeqNo(P1, n, 48));
  EXPECT_EQ(n, 3);
  ASSERT_TRUE(t.FindPointSeqNo(P2, n, 48));
  EXPECT_EQ(n, 4);
  // P3 lies halfway along the flying line from P2 to P4, but no figure has an end there, so
  // nothing is found.
  EXPECT_FALSE(t.FindPointSeqNo(P3, n, 1));
  ASSERT_TRUE(t.FindPadSeqNo(n, &start));
  EXPECT_EQ(n, 1);
  ASSERT_TRUE(t.FindPadSeqNo(n, &end));
  EXPECT_EQ(n, 4);
  // The ends are numbered 1 for the start and 2 for the end, the same codes that IsEndConnected
  // takes.
  EXPECT_EQ(t.GetPadEnd(&end), 2);
  EXPECT_EQ(t.GetNearerEndPad({350000, 0}), &end);
  // (100000, 0) is 100000 from the start pad and 300000 from the end pad; the point before is
  // 50000 from the end pad.
  EXPECT_EQ(t.GetNearerEndPad({100000, 0}), &start);
  EXPECT_TRUE(t.IsPointOnTrack(P1, 48));
  EXPECT_TRUE(t.IsPointOnTrack(P4, 0));
  // As with FindPointSeqNo, the middle of a flying line is not on the track, whereas its end at P4
  // is.
  EXPECT_FALSE(t.IsPointOnTrack(P3, 0));
  EXPECT_TRUE(t.IsEndConnected(1));
  EXPECT_TRUE(t.IsEndConnected(2));  // the last figure is a flying line
  std::int32_t first = 0, last = 0;
  t.FindSeqRange(P1, P4, first, last);
  // The range opens with the segment that leaves P1; the via at the same point, number 2, is left
  // out.
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 4);
}

TEST(TrackTransforms, HeldEndsOnMoveAndRotate) {
  FillShapeTestContext context;
  TrackBuilder b;
  TTrack& t = b.Build({{'F', 1, P0, P1}, {'S', 2, P1, P2}, {'V', 3, P2}, {'F', 4, P2, P3}}, P0, P3);
  t.SetStartHeld(1);
  t.MoveBy(0, 50000);
  EXPECT_EQ(t.GetStartPoint(), P0);
  EXPECT_EQ(t.FindFlyBySeqNo(1)->GetStartPoint(), P0);
  EXPECT_EQ(t.FindSegBySeqNo(2)->GetStartPoint(), (TPoint{100000, 50000}));
  EXPECT_EQ(t.FindViaBySeqNo(3)->GetPosition(), (TPoint{200000, 50000}));
  EXPECT_EQ(t.FindFlyBySeqNo(4)->GetEndPoint(), (TPoint{300000, 50000}));
  EXPECT_EQ(t.GetEndPoint(), (TPoint{300000, 50000}));

  t.SetStartHeld(0);
  t.SetEndHeld(1);
  t.Rotate(0, 0, 90);
  // P0 is the centre of the turn, so the start would stay there even though it is no longer held.
  EXPECT_EQ(t.GetStartPoint(), P0);
  EXPECT_EQ(t.GetEndPoint(), (TPoint{300000, 50000}));
  // The held end keeps the last flying line's end in place while the rest turns by 90 degrees:
  // segment 2 starts at (100000, 50000) and goes to (-50000, 100000).
  EXPECT_EQ(t.FindFlyBySeqNo(4)->GetEndPoint(), (TPoint{300000, 50000}));
  EXPECT_EQ(t.FindSegBySeqNo(2)->GetStartPoint(), (TPoint{-50000, 100000}));
}

TEST(TrackPlanes, FlyingLinesBetweenVIasOnOnePlane) {
  FillShapeTestContext context;
  context.ShowLayer(2, RGB(0, 255, 0));
  context.stack_.GetLayer(2)->SetLayerType(3);
  TrackBuilder b;
  TTrack& t = b.Build({{'S', 1, P0, P1}, {'V', 2, P1}, {'F', 3, P1, P2}, {'V', 4, P2}, {'S', 5, P2, P3}}, P0, P3);
  // The first via alone is joined to layer 2, so the flying line between the two vias is not yet
  // bridged. It needs both vias on the same layer, which the second half of the test supplies.
  t.FindViaBySeqNo(2)->SetLayerConnected(2, 1);
  t.UpdatePlaneFlags();
  EXPECT_EQ(t.FindFlyBySeqNo(3)->GetPlaneConnected(), 0);
  EXPECT_FALSE(t.AllFliesPlaneConnected());
  t.FindViaBySeqNo(4)->SetLayerConnected(2, 1);
  // The flag is stored on the flying line and worked out here, so this call has to follow a change
  // to a via's connections.
  t.UpdatePlaneFlags();
  EXPECT_EQ(t.FindFlyBySeqNo(3)->GetPlaneConnected(), 1);
  EXPECT_TRUE(t.AllFliesPlaneConnected());
}

TEST(TrackDrawing, ViewTestAndShapeEndedTracks) {
  FillShapeTestContext context;
  context.colors_.SetSigflyShow(1);
  TrackBuilder b;
  TTrack& track = b.Build({{'F', 1, {-5000000, -5000000}, {-4000000, -4000000}}}, P0, P4);
  // Fixes the track's box far outside the view. Below, the flying line alone is moved and updated,
  // so the box keeps its old place.
  track.UpdateOutlines();
  // The flying line now crosses the view, but the track's box still lies outside.
  track.GetFly(0)->SetStartPoint({100000, 100000});
  track.GetFly(0)->SetEndPoint({900000, 900000});
  track.GetFly(0)->UpdateOutline();
  context.buffer_.Clear();
  // The first argument decides whether the track's box is tested against the view: 0 drops the
  // whole track because of its old box, 1 goes on to the flying line, which is in view.
  track.Draw(0, 0, 0, 1, 0, 0, 0);
  EXPECT_TRUE(context.buffer_.Lines().empty());
  track.Draw(1, 0, 0, 1, 0, 0, 0);
  EXPECT_FALSE(context.buffer_.Lines().empty());

  TPCBLine endLine;
  endLine.SetLayer(kBottomLayer);
  endLine.SetStartPoint({100000, 100000});
  endLine.SetEndPoint({500000, 100000});
  endLine.UpdateBox();
  TTrack& onLine = b.Build({{'S', 1, {100000, 500000}, {100000, 100000}}}, P0, P4);
  onLine.SetEndLine(&endLine);
  // The segment lies on layer 1 and the end line on the bottom layer, so with the top layer
  // current the two fall on different sides of the filter.
  context.stack_.SetCurrentLayer(kTopLayer);
  context.buffer_.Clear();
  // The sixth argument keeps drawing to the current layer. The number of lines from this run is
  // the base that the unfiltered run must exceed.
  onLine.DrawFigures(1, 0, 0, 1, 0, 1, 0);
  const auto currentOnly = context.buffer_.Lines().size();
  context.buffer_.Clear();
  onLine.DrawFigures(1, 0, 0, 1, 0, 0, 0);
  EXPECT_GT(context.buffer_.Lines().size(), currentOnly);  // the line on layer 48 joins in

  TPCBArc arc;
  arc.SetLayer(1);
  // A track with nothing but a flying line, drawn once linked to an arc and once without.
  TTrack& unrouted = b.Build({{'F', 1, {100000, 100000}, {500000, 500000}}}, P0, P4);
  unrouted.UpdateOutlines();
  unrouted.SetEndArc(&arc);
  context.buffer_.Clear();
  unrouted.DrawFigures(1, 0, 0, 1, 0, 0, 0);
  const auto drawnWithArc = FillShapeTestContext::Drawn(context.buffer_).size();
  unrouted.SetEndArc(nullptr);
  context.buffer_.Clear();
  unrouted.DrawFigures(1, 0, 0, 1, 0, 0, 0);
  EXPECT_GT(FillShapeTestContext::Drawn(context.buffer_).size(), 0u);
  // Requires the two counts to differ without saying which is larger; the end link is all that
  // changed between the runs.
  EXPECT_NE(drawnWithArc, FillShapeTestContext::Drawn(context.buffer_).size());
}

TEST(TrackTearDrops, PadAndViaTable) {
  FillShapeTestContext context;
  FootprintPad round({0, 0}, 600000, 600000, kPanRound);
  FootprintPad oblong({0, 0}, 800000, 400000, kPanRound);
  // One attempt at a teardrop where a segment leaves a pad at the origin, and whether it is
  // expected to be made.
  struct Case {
    const char* name;
    FootprintPad* pad;
    TPoint segEnd;
    std::int32_t width;
    std::uint8_t arc;
    bool made;
  } cases[] = {
      {"round pad", &round, {2000000, 0}, 100000, 0, true},
      {"segment as wide as the teardrop", &round, {2000000, 0}, 600000, 0, false},
      {"arc segment", &round, {2000000, 0}, 100000, 1, false},
      {"oblong pad along its length", &oblong, {2000000, 0}, 100000, 0, true},
      {"oblong pad at an angle", &oblong, {1000000, 1000000}, 100000, 0, false},
  };
  for (const auto& c : cases) {
    TElecPad pad;
    Place(pad, c.pad->pad, {0, 0}, 0, 1);
    TrackBuilder b;
    TTrack& t = b.Build({{'S', 1, P0, c.segEnd}}, P0, c.segEnd);
    t.SetStartPad(&pad);
    TTrackSeg* s = t.FindSegBySeqNo(1);
    // Width and arc flag are changed on the built segment, because Fig has no fields for them.
    s->SetWidth(c.width);
    s->SetIsArc(c.arc);
    t.SetPadTearDrops(kTearDropStraight, 1, 1.0, 1.0);
    EXPECT_EQ(s->GetTearDropAtStart() == 1, c.made) << c.name;
    if (!c.made) continue;
    EXPECT_EQ(s->GetTearDrop(1)->GetPresent(), 1) << c.name;
    const TPoint anchor = s->GetTearDrop(1)->GetAnchor();
    // A mark that the real calculation would not give: if the second call rebuilt the teardrop,
    // the -1 would be overwritten.
    s->GetTearDrop(1)->SetLength(-1);
    t.SetPadTearDrops(kTearDropStraight, 1, 1.0, 1.0);  // already there: unchanged
    EXPECT_EQ(s->GetTearDrop(1)->GetLength(), -1) << c.name;
    t.SetPadTearDrops(kTearDropStraight, 0, 1.0, 1.0);  // removing clears the flag only
    EXPECT_EQ(s->GetTearDropAtStart(), 0) << c.name;
    // The data stays behind after removal, so the flag and not the teardrop's contents tells
    // whether the segment has one.
    EXPECT_EQ(s->GetTearDrop(1)->GetAnchor(), anchor) << c.name;
  }

  TrackBuilder b;
  // Each table is declared before the via made from it, because the via keeps a pointer to its
  // table.
  ViaTable squareVias(Shapes(Shape(0, 600000, 600000, kPanRectangle)));
  auto square = squareVias.Via(P0);
  ViaTable roundVias(Shapes(Shape(0, 600000, 600000)));
  auto roundVia = roundVias.Via(P0);
  TTrack& t = b.Build({{'S', 1, P0, {2000000, 0}}}, P0, {2000000, 0});
  // The vias are passed in and are not figures of this track; they sit at P0, where the segment
  // starts. The square one gives no teardrop, and the round one of the same size does.
  t.SetViaTearDrops(kTearDropArc, 1, {square.get()}, 1.0, 1.0);
  EXPECT_EQ(t.FindSegBySeqNo(1)->GetTearDropAtStart(), 0);
  t.SetViaTearDrops(kTearDropArc, 1, {roundVia.get()}, 1.0, 1.0);
  EXPECT_EQ(t.FindSegBySeqNo(1)->GetTearDropAtStart(), 1);
  EXPECT_EQ(t.FindSegBySeqNo(1)->GetTearDrop(1)->GetKind(), kTearDropArc);
}

}  // namespace
}  // namespace board
