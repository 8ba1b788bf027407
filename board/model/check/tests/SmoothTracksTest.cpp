#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/model/check/Serpentine.h"
#include "board/model/check/SnakeTrackSetup.h"
#include "board/model/check/tests/SmoothFixtures.h"
#include "board/model/tracks/SigFly.h"

namespace board {
namespace {

using TEndsList = std::vector<TEnds>;

// Smooths the track through a selection holding it; the output copies are returned.
std::vector<std::unique_ptr<TTrack>> Smooth(TErrorSystem& checker, SmoothBoard& board, TTrack* track,
                                            std::uint8_t mode) {
  TBrevanSelection selection;
  selection.AddSelectedTrack(track);
  std::vector<std::unique_ptr<TTrack>> copies;
  checker.SmoothTracks(&selection, &board.doc, mode, &copies);
  return copies;
}

const TEndsList kDiagonal = {{{0, 0}, {1000000, 1000000}}};

TEST(SmoothTracks, DiagonalBecomesOrthogonalOrGets45DegreeCorners) {
  const TEndsList orthogonal = {{{0, 0}, {1000000, 0}}, {{1000000, 0}, {1000000, 1000000}}};
  // The corner is cut where the shorter leg allows: the vertical leg is split
  // at three quarters and the chamfer runs back from the corner as far.
  const TEndsList chamfered = {
      {{0, 0}, {250000, 0}}, {{250000, 0}, {1000000, 750000}}, {{1000000, 750000}, {1000000, 1000000}}};
  const struct {
    std::uint8_t mode;
    const TEndsList& out;
  } rows[] = {{1, orthogonal}, {2, chamfered}, {0, orthogonal}, {3, orthogonal}, {7, orthogonal}};
  for (const auto& row : rows) {
    SmoothBoard board;
    TTrack* track = board.Track(board.a, kDiagonal);
    TErrorSystem checker;
    auto copies = Smooth(checker, board, track, row.mode);
    EXPECT_EQ(TrackEnds(*track), row.out) << "mode " << int(row.mode);
    EXPECT_EQ(track->GetStoredFigCount(), static_cast<std::int32_t>(row.out.size()));
    for (std::int32_t i = 0; i < track->GetSegCount(); ++i) {
      const TTrackSeg& s = *track->GetSeg(i);
      const std::int64_t dx = std::llabs(s.GetEndPoint().X - s.GetStartPoint().X);
      const std::int64_t dy = std::llabs(s.GetEndPoint().Y - s.GetStartPoint().Y);
      EXPECT_TRUE(dx == 0 || dy == 0 || dx == dy) << "mode " << int(row.mode);
    }
    // The copy for the undo log is the track as it was.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(TrackEnds(*copies[0]), kDiagonal);
    EXPECT_EQ(copies[0]->GetTrackID(), track->GetTrackID());
  }
}

TEST(SmoothTracks, EachTrackIsTakenOnceFromSegmentsTracksAndNets) {
  SmoothBoard board;
  TTrack* t1 = board.Track(board.a, kDiagonal);
  TTrack* t2 = board.Track(board.a, {{{3000000, 0}, {4000000, 1000000}}});
  TBrevanSelection selection;
  selection.AddSelectedTrackSeg(t1->GetSeg(0));
  selection.AddSelectedTrack(t1);
  selection.AddSelectedNet(board.a);
  std::vector<std::unique_ptr<TTrack>> copies;
  TErrorSystem checker;
  checker.SmoothTracks(&selection, &board.doc, 1, &copies);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]->GetTrackID(), t1->GetTrackID());
  EXPECT_EQ(copies[1]->GetTrackID(), t2->GetTrackID());
  EXPECT_EQ(t1->GetSegCount(), 2);
  EXPECT_EQ(t2->GetSegCount(), 2);
}

TEST(SmoothTracks, OtherCopperSteersTheCorner) {
  SmoothBoard board;
  // A segment of the other net beside the lower-right corner.
  board.Track(board.b, {{{900000, 200000}, {1300000, 200000}}}, 20000);
  TTrack* track = board.Track(board.a, kDiagonal);
  TErrorSystem checker;
  Smooth(checker, board, track, 1);
  EXPECT_EQ(TrackEnds(*track), (TEndsList{{{0, 0}, {0, 1000000}}, {{0, 1000000}, {1000000, 1000000}}}));
}

TEST(SmoothTracks, WidestWidthOnlyGrows) {
  // Clear of the other net's segment by 40000: enough for a 100000 track
  // (margin 25000), not after a 400000 track was met (margin 100000).
  auto corner = [](bool thickFirst) {
    SmoothBoard board;
    board.Track(board.b, {{{1050000, 500000}, {1300000, 500000}}}, 20000);
    TErrorSystem checker;
    if (thickFirst) {
      TTrack* thick = board.Track(board.a, {{{5000000, 0}, {6000000, 1000000}}}, 400000);
      Smooth(checker, board, thick, 1);
    }
    TTrack* thin = board.Track(board.a, kDiagonal, 100000);
    Smooth(checker, board, thin, 1);
    EXPECT_EQ(checker.GetWidestWidth(), thickFirst ? 400000 : 100000);
    return thin->FindSegBySeqNo(1)->GetEndPoint();
  };
  EXPECT_EQ(corner(false), (TPoint{1000000, 0}));
  EXPECT_EQ(corner(true), (TPoint{0, 1000000}));
}

TEST(SmoothTracks, SegmentAtAnotherTracksLooseEndStays) {
  SmoothBoard board;
  TTrack* track = board.Track(board.a, {{{0, 0}, {1000000, 1000000}}, {{1000000, 1000000}, {2000000, 3000000}}});
  // Another track of the net leaves from the first segment's start with a loose end there.
  board.Track(board.a, {{{0, 0}, {-1000000, 0}}});
  TErrorSystem checker;
  Smooth(checker, board, track, 1);
  EXPECT_EQ(TrackEnds(*track), (TEndsList{{{0, 0}, {1000000, 1000000}},
                                          {{1000000, 1000000}, {2000000, 1000000}},
                                          {{2000000, 1000000}, {2000000, 3000000}}}));
}

TEST(SmoothTracks, FlyingLineSplitsTheRunsAndKeepsItsPlaceInTheOrder) {
  SmoothBoard board;
  // Segment 1, flying line 2, segment 3: two runs of one diagonal each.
  TTrack* track = board.Track(board.a, {{{0, 0}, {1000000, 1000000}}, {{1500000, 1000000}, {2500000, 2000000}}});
  track->FindSegBySeqNo(2)->SetSeqNo(3);
  TSigFly* fly = track->AppendNewFly();
  fly->SetSeqNo(2);
  fly->SetStartPoint({1000000, 1000000});
  fly->SetEndPoint({1500000, 1000000});
  track->SetFigCount(3);
  TErrorSystem checker;
  Smooth(checker, board, track, 1);
  EXPECT_EQ(TrackEnds(*track), (TEndsList{{{0, 0}, {1000000, 0}},
                                          {{1000000, 0}, {1000000, 1000000}},
                                          {{1500000, 1000000}, {2500000, 1000000}},
                                          {{2500000, 1000000}, {2500000, 2000000}}}));
  ASSERT_EQ(track->GetFlyCount(), 1);
  EXPECT_EQ(track->GetFly(0)->GetSeqNo(), 3);
  EXPECT_EQ(track->GetStoredFigCount(), 5);
}

TEST(SmoothTracks, SegmentsStoredEndFirstAreKeptAtTheRunsEnds) {
  // The same path with its last, then its first, segment stored end first.
  const TEndsList headToTail = {{{0, 0}, {1000000, 1000000}}, {{1000000, 1000000}, {2000000, 1000000}}};
  const TEndsList smoothed = {{{0, 0}, {0, 1000000}}, {{0, 1000000}, {2000000, 1000000}}};
  const TEndsList stored[] = {
      headToTail,
      {{{0, 0}, {1000000, 1000000}}, {{2000000, 1000000}, {1000000, 1000000}}},
      {{{1000000, 1000000}, {0, 0}}, {{1000000, 1000000}, {2000000, 1000000}}},
  };
  for (const TEndsList& segs : stored) {
    SmoothBoard board;
    TTrack* track = board.Track(board.a, segs);
    track->SetStartPoint({0, 0});
    track->SetEndPoint({2000000, 1000000});
    TErrorSystem checker;
    Smooth(checker, board, track, 1);
    TEndsList ends = TrackEnds(*track);
    // Reordering may leave the track running either way.
    if (!ends.empty() && ends.front().A != TPoint{0, 0}) {
      std::reverse(ends.begin(), ends.end());
      for (TEnds& e : ends) std::swap(e.A, e.B);
    }
    EXPECT_EQ(ends, smoothed) << "first segment stored from (" << segs[0].A.X << "," << segs[0].A.Y << ")";
  }
}

TEST(SmoothTracks, RunThatClosesOnItselfIsRemoved) {
  SmoothBoard board;
  TTrack* track = board.Track(board.a, {{{0, 0}, {1000000, 0}},
                                        {{1000000, 0}, {1000000, 1000000}},
                                        {{1000000, 1000000}, {0, 1000000}},
                                        {{0, 1000000}, {0, 0}}});
  TErrorSystem checker;
  Smooth(checker, board, track, 2);
  EXPECT_EQ(track->GetSegCount(), 0);
}

TEST(SmoothTracks, MiddleSegmentIsPushedOutOfOtherCopper) {
  SmoothBoard board;
  // A detour over a circle of the other net, its top run crossing a segment of it.
  const std::int32_t top = board.Circle(board.b, {1000000, 400000}, 400000)->GetBox().Top;
  board.Track(board.b, {{{800000, 1010000}, {1200000, 1010000}}}, 20000);
  TTrack* track = board.Track(board.a, {{{0, 0}, {0, 1000000}},
                                        {{0, 1000000}, {2000000, 1000000}},
                                        {{2000000, 1000000}, {2000000, 0}}});
  TErrorSystem checker;
  Smooth(checker, board, track, 1);
  // The nearest place beside the objects in the way is 1.5 w above the
  // circle's box, nearer than 60000 below the segment (half of each width).
  const std::int32_t y = top + 150000;
  ASSERT_LT(1000000 - y, 60000);
  EXPECT_EQ(TrackEnds(*track),
            (TEndsList{{{0, 0}, {0, y}}, {{0, y}, {2000000, y}}, {{2000000, y}, {2000000, 0}}}));
}

struct TSerpentineRow {
  const char* name;
  TEnds segment;
  std::uint8_t mode;
  bool obstacle;  // a circle of the other net beside the first meander, clear of the segment's own box
  std::size_t made;  // new segments (0: the segment stays)
};

TEST(MakeSerpentine, ReplacesTheSegmentUnlessTheRulesObject) {
  // Defaults: top 800000, height 500000, gap 400000; side 1 stands out to larger x.
  const TEnds vertical{{0, 0}, {0, 3000000}};
  const std::vector<TSerpentineRow> rows = {
      {"vertical, checked, clear", vertical, kOnlinePrevent, false, 9},
      {"vertical, checked, beside another net's copper", vertical, kOnlinePrevent, true, 0},
      {"vertical, warned: placed although it violates", vertical, kOnlineWarn, true, 9},
      {"vertical, ignored", vertical, kOnlineIgnore, true, 9},
      {"shorter than one period: one segment equal to it", {{0, 0}, {0, 1000000}}, kOnlinePrevent, false, 1},
      {"diagonal: never replaced", {{0, 0}, {1000000, 1000000}}, kOnlineIgnore, false, 0},
  };
  for (const auto& row : rows) {
    SmoothBoard board(10000);
    if (row.obstacle) board.Circle(board.b, {600000, 800000}, 100000);
    TTrack* track = board.Track(board.a, {{{0, -1000000}, {0, 0}}, row.segment});
    TSnakeTrackSetup setup;
    setup.SetDirection(TSnakeTrackSetup::kRightDown);
    std::vector<std::unique_ptr<TTrackSeg>> made;
    TErrorSystem checker;
    checker.MakeSerpentine(track->FindSegBySeqNo(2), &board.doc, row.mode, &setup, &made);
    ASSERT_EQ(made.size(), row.made) << row.name;
    if (row.made == 0) {
      EXPECT_EQ(TrackEnds(*track), (TEndsList{{{0, -1000000}, {0, 0}}, row.segment})) << row.name;
      continue;
    }
    // The track holds its first segment and a copy of each new one, numbered on from 2.
    ASSERT_EQ(track->GetSegCount(), static_cast<std::int32_t>(row.made) + 1) << row.name;
    EXPECT_EQ(track->GetSeg(0)->GetEndPoint(), (TPoint{0, 0})) << row.name;
    for (std::size_t k = 0; k < made.size(); ++k) {
      const TTrackSeg& placed = *track->GetSeg(static_cast<std::int32_t>(k) + 1);
      EXPECT_EQ(placed.GetStartPoint(), made[k]->GetStartPoint()) << row.name;
      EXPECT_EQ(placed.GetEndPoint(), made[k]->GetEndPoint()) << row.name;
      EXPECT_EQ(placed.GetSeqNo(), static_cast<std::int32_t>(k) + 2) << row.name;
      EXPECT_EQ(placed.GetTrackID(), track->GetTrackID()) << row.name;
    }
    EXPECT_EQ(made.front()->GetStartPoint(), row.segment.A) << row.name;
    EXPECT_EQ(made.back()->GetEndPoint(), row.segment.B) << row.name;
  }
}

TEST(MakeSerpentine, NothingWithoutItsArgumentsOrTrack) {
  SmoothBoard board;
  TTrack* track = board.Track(board.a, {{{0, 0}, {0, 3000000}}});
  TSnakeTrackSetup setup;
  std::vector<std::unique_ptr<TTrackSeg>> made;
  TErrorSystem checker;
  checker.MakeSerpentine(track->GetSeg(0), &board.doc, kOnlineIgnore, nullptr, &made);
  EXPECT_TRUE(made.empty());
  TTrackSeg stray;
  stray.Assign(track->GetSeg(0));
  stray.SetTrackID(99);
  checker.MakeSerpentine(&stray, &board.doc, kOnlineIgnore, &setup, &made);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(track->GetSegCount(), 1);
}

}  // namespace
}  // namespace board
