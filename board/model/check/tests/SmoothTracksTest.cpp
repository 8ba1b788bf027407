#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/model/check/Serpentine.h"
#include "board/model/check/tests/SmoothFixtures.h"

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

}  // namespace
}  // namespace board
