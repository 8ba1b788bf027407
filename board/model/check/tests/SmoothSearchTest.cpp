/*
 * Tests the TErrorSystem searches that look for copper in the way of a box or a line on one layer,
 * and the choice of nets they look through. A test places objects on a two-net SmoothBoard, lets
 * CollectNearNets pick the nets near the given tracks, names the track to leave out with
 * SetSearchTrack, and then searches. Several tests run once without BeginIndexedSearches and once
 * with it, and expect the same answers both times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "board/model/check/tests/SmoothFixtures.h"
#include "board/model/nets/NetClass.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

// An L-shaped track of net a around the test area, so that the nets near it
// are the nets of the objects the rows place in the area.
TTrack* Surround(SmoothBoard& board) {
  // The two legs span -500000 to 1000000 on both axes but keep to the left and upper edges, away
  // from the objects placed nearer the origin.
  return board.Track(board.a, {{{-500000, -500000}, {-500000, 1000000}}, {{-500000, 1000000}, {1000000, 1000000}}});
}

// Top is the larger y, as in Box(0, 70000, 100000, 0).
TRect Box(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return TRect{left, top, right, bottom};
}

// A diamond of net b about the origin reaching 100000 along both axes.
void Diamond(SmoothBoard& board) {
  TPCBRectangle r;
  // Corners 1 and 2 are opposite ends of the horizontal diagonal, 3 and 4 of the vertical one, so
  // the sides lie on |x| + |y| = 100000. Angles are in ten-thousandths of a degree: 450000 is 45
  // degrees.
  r.SetCorner({-100000, 0}, 1);
  r.SetCorner({100000, 0}, 2);
  r.SetCorner({0, 100000}, 3);
  r.SetCorner({0, -100000}, 4);
  r.SetRotation(450000);
  r.SetLayer(1);
  r.SetNetID(board.b->GetNetID());
  board.b->AddRectangle(&r, 0)->UpdateBox();
}

// A quarter arc of net b about the origin, radius 100000, width 20000, from 0 to 90 degrees.
void QuarterArc(SmoothBoard& board) {
  TPCBArc arc;
  arc.SetCenter({0, 0});
  arc.SetStartAngle(0);
  arc.SetEndAngle(900000);
  arc.SetRadius(100000);
  arc.SetWidth(20000);
  arc.SetLayer(1);
  arc.SetNetID(board.b->GetNetID());
  board.b->AddArc(&arc, 0);
  TPCBArc* added = board.b->GetArc(board.b->GetShapeCount(2) - 1);
  added->UpdateOutline(0);
  added->UpdateBox();
}

// The current track is passed to place so that a row can add to it. A line row uses only the left,
// right and bottom of its box; the top has no effect.
struct TSearchRow {
  const char* name;
  std::function<void(SmoothBoard&, TTrack* current)> place;
  bool line;  // search C along Box's left-bottom to right-bottom, else search B over Box
  TRect box;
  bool hit;
};

// Net b's level segment at y = 100000 is 20000 wide, so its box starts at 90000 and, grown by the
// clearance, at 70000. A search box with its top at 70000 only touches that and misses; 70001
// hits. The line rows pass on either side of the same edge, at 60000 and 80000.
TEST(SmoothSearch, MarginsAndRefinementsOfTheSearches) {
  // Clearance 20000 between all nets and no width met yet: the margin is the clearance.
  auto bSeg = [](std::int32_t layer) {
    // The layer is captured by value because the returned lambda runs after bSeg has returned.
    return [layer](SmoothBoard& board, TTrack*) {
      board.Track(board.b, {{{0, 100000}, {400000, 100000}}}, 20000, layer);
    };
  };
  // This segment's box fills a 400000 square while its body is a narrow strip along y = x, so a
  // row can overlap the one and miss the other.
  auto bDiagonal = [](SmoothBoard& board, TTrack*) {
    board.Track(board.b, {{{0, 0}, {400000, 400000}}}, 20000);
  };
  // The circle row's nearest corner, (85000, 85000), is about 120208 from the centre, beyond
  // radius plus clearance (120000), so only the boxes can make it hit. The diamond's side is about
  // 28284 from the corner (70000, 70000), a miss, while (40000, 40000) lies inside it. The line at
  // y = 125000 comes within 130000 of the arc's centre at x = 0, but at x = 115000 it is about
  // 169853 away.
  const std::vector<TSearchRow> rows = {
      {"box touching the grown segment box does not count", bSeg(1), false, Box(0, 70000, 100000, 0), false},
      {"box overlapping it does", bSeg(1), false, Box(0, 70001, 100000, 0), true},
      {"another layer is not searched", bSeg(2), false, Box(0, 70001, 100000, 0), false},
      {"another track of the current net is in the way",
       [](SmoothBoard& board, TTrack*) { board.Track(board.a, {{{0, 100000}, {400000, 100000}}}, 20000); }, false,
       Box(0, 70001, 100000, 0), true},
      {"the current track itself is not",
       [](SmoothBoard& board, TTrack* current) {
         // Same ends and width as the row above, but on the current track, so the different result
         // rests on the track alone.
         TTrackSeg* s = current->AppendNewSeg();
         s->SetStartPoint({0, 100000});
         s->SetEndPoint({400000, 100000});
         s->SetWidth(20000);
         current->SetNetID(board.a->GetNetID());
         current->SetTrackID(current->GetTrackID());
         current->UpdateOutlines();
       },
       false, Box(0, 70001, 100000, 0), false},
      {"diagonal segment: box overlap alone is not enough", bDiagonal, false, Box(300000, 100000, 380000, 20000),
       false},
      {"diagonal segment: the box must meet its body", bDiagonal, false, Box(150000, 200000, 250000, 100000), true},
      {"diagonal segment wholly inside the box (no box edge reaches it)", bDiagonal, false,
       Box(-50000, 450000, 450000, -50000), true},
      {"circle counts from its box",
       [](SmoothBoard& board, TTrack*) { board.Circle(board.b, {0, 0}, 100000); }, false,
       Box(85000, 115000, 110000, 85000), true},
      {"turned rectangle: outside its grown outline", [](SmoothBoard& board, TTrack*) { Diamond(board); }, false,
       Box(70000, 90000, 90000, 70000), false},
      {"turned rectangle: a box edge in its grown outline", [](SmoothBoard& board, TTrack*) { Diamond(board); },
       false, Box(40000, 90000, 90000, 40000), true},
      {"line search passes beside the grown box", bSeg(1), true, Box(-50000, 60000, 450000, 60000), false},
      {"line search crosses the grown box", bSeg(1), true, Box(-50000, 80000, 450000, 80000), true},
      {"line search beside a diagonal segment's body", bDiagonal, true, Box(250000, 100000, 400000, 100000), false},
      {"line search across a diagonal segment's body", bDiagonal, true, Box(50000, 100000, 200000, 100000), true},
      // The arc's box reaches 110000; grown by the margin (C, no width met yet) 130000.
      {"line search in the arc's grown box but clear of its outline grown by the margin",
       [](SmoothBoard& board, TTrack*) { QuarterArc(board); }, true, Box(115000, 125000, 125000, 125000), false},
      {"line search within the arc's outline grown by the margin",
       [](SmoothBoard& board, TTrack*) { QuarterArc(board); }, true, Box(-50000, 125000, 50000, 125000), true},
      {"box search in the arc's grown box, the arc's outline out of the box grown by width and C",
       [](SmoothBoard& board, TTrack*) { QuarterArc(board); }, false, Box(121000, 125000, 125000, 121000), false},
      {"box search reaching the arc's outline once grown by width and C",
       [](SmoothBoard& board, TTrack*) { QuarterArc(board); }, false, Box(100000, 125000, 125000, 100000), true},
  };
  // Each row walks the nets whole, then looks them up in the index.
  for (const bool indexed : {false, true})
    for (const TSearchRow& row : rows) {
      SmoothBoard board(20000);
      TTrack* current = Surround(board);
      // Objects go in before CollectNearNets, which picks nets by what lies near the track; an
      // empty net b would not be picked.
      row.place(board, current);
      // For the arc rows, confirms the box their numbers are built on: radius 100000 plus half the
      // width of 20000.
      if (board.b->GetShapeCount(2) > 0) ASSERT_EQ(board.b->GetArc(0)->GetBox().Top, 110000) << row.name;
      TErrorSystem checker;
      checker.CollectNearNets(&board.doc, {current});
      checker.SetSearchTrack(board.a, current->GetTrackID());
      if (indexed) checker.BeginIndexedSearches();
      const bool hit = row.line ? checker.FindFirstLineHit({row.box.Left, row.box.Bottom},
                                                           {row.box.Right, row.box.Bottom}, 1)
                                : checker.FindFirstBoxHit(row.box, 1);
      EXPECT_EQ(hit, row.hit) << row.name << (indexed ? " (indexed)" : "");
    }
}

TEST(SmoothSearch, BoxSearchCollectsEveryObjectIntoTheHitSet) {
  SmoothBoard board(20000);
  TTrack* current = Surround(board);
  board.Track(board.b, {{{0, 100000}, {400000, 100000}}}, 20000);
  board.Circle(board.b, {300000, 300000}, 50000);
  board.Circle(board.b, {900000, 900000}, 10000);  // outside the box
  // A segment of the current net's other track, and one of the current track: exempt.
  board.Track(board.a, {{{100000, 200000}, {200000, 200000}}}, 20000);
  current->AppendNewSeg()->SetStartPoint({0, 300000});
  current->GetSeg(current->GetSegCount() - 1)->SetEndPoint({100000, 300000});
  current->SetTrackID(current->GetTrackID());
  current->UpdateOutlines();
  for (const bool indexed : {false, true}) {
    TErrorSystem checker;
    checker.CollectNearNets(&board.doc, {current});
    checker.SetSearchTrack(board.a, current->GetTrackID());
    if (indexed) checker.BeginIndexedSearches();
    // Net b's segment, its circle at (300000, 300000) and the segment on net a's other track make
    // 3. The current track's segment at y = 300000 lies in the box too but is left out.
    EXPECT_EQ(checker.FindBoxHits(Box(0, 400000, 400000, 0), 1), 3);
    // Net a comes first in the near nets: its track's segment leads.
    ASSERT_EQ(checker.GetHitSet()->GetSelectedTrackSegCount(), 2);
    EXPECT_EQ(checker.GetHitSet()->GetSelectedTrackSeg(0)->GetNetID(), board.a->GetNetID());
    EXPECT_EQ(checker.GetHitSet()->GetSelectedTrackSeg(1)->GetNetID(), board.b->GetNetID());
    EXPECT_EQ(checker.GetHitSet()->GetCircleCount(), 1);
    // The next search starts from an empty hit set.
    EXPECT_FALSE(checker.FindFirstBoxHit(Box(600000, 700000, 700000, 600000), 1));
    // Nothing lies near the second box, so anything left over from the first search would show
    // here.
    EXPECT_EQ(checker.GetHitSet()->GetSelectedTrackSegCount() + checker.GetHitSet()->GetCircleCount(), 0);
  }
}

TEST(SmoothSearch, PadsCountByTheirBoxOnTheLayerWithTheMarginOnlyInSearchB) {
  SmoothBoard board(20000);
  TTrack* current = Surround(board);
  FootprintPad square{{0, 0}, 60000, 60000, kPanRectangle};
  TElecPad pad;
  Place(pad, square.pad, {200000, 200000}, 0, 1);
  board.b->AddPad(&pad);
  TRect bare{};
  ASSERT_TRUE(pad.GetLayerBox(1, bare));
  for (const bool indexed : {false, true}) {
    TErrorSystem checker;
    checker.CollectNearNets(&board.doc, {current});
    checker.SetSearchTrack(board.a, current->GetTrackID());
    if (indexed) checker.BeginIndexedSearches();
    // Within the clearance of the pad's box but clear of the box itself.
    const TRect box{bare.Right + 10000, bare.Top, bare.Right + 50000, bare.Bottom};
    // The distance of 10000 is less than the clearance of 20000, so the search that adds the
    // margin hits. FindBoxHits compares with the bare pad box and counts the pad only once the
    // search box starts 10000 inside it.
    EXPECT_TRUE(checker.FindFirstBoxHit(box, 1));
    EXPECT_EQ(checker.FindBoxHits(box, 1), 0);
    EXPECT_EQ(checker.FindBoxHits(TRect{bare.Right - 10000, bare.Top, bare.Right + 50000, bare.Bottom}, 1), 1);
    EXPECT_EQ(checker.GetHitSet()->GetSelectedPadCount(), 1);
  }
  // The pad is a local declared after board and so is destroyed before it; it is taken off the net
  // while it still exists.
  board.b->RemovePad(&pad);
}

TEST(SmoothSearch, TurnedPadsAreFoundWhereTheirCopperLies) {
  // A 6 x 2 mil pad turned 30 degrees; a small box 2.5 mil out along its long axis
  // as a top pad lies, and the same box mirrored. Only the side the copper is on hits.
  for (const std::uint8_t side : {std::uint8_t{1}, std::uint8_t{0}}) {
    SCOPED_TRACE(side == 1 ? "top" : "bottom");
    SmoothBoard board;
    TTrack* current = Surround(board);
    FootprintPad shape{{0, 0}, 60000, 20000, kPanRectangle};
    TElecPad pad;
    const TPoint at{200000, 200000};
    Place(pad, shape.pad, at, 300000, side);
    board.b->AddPad(&pad);
    const auto small = [&](double dx, double dy) {
      const std::int32_t x = at.X + static_cast<std::int32_t>(std::lround(dx));
      const std::int32_t y = at.Y + static_cast<std::int32_t>(std::lround(dy));
      return Box(x - 1000, y + 1000, x + 1000, y - 1000);
    };
    // The point 25000 out along the 30 degree axis is about (21651, 12500), within the pad's half
    // length of 30000. Its mirror image (-21651, 12500) is about 21651 off that axis, past the
    // half width of 10000, so just one of the two probes meets copper. A pad on the bottom swaps
    // them.
    const double along = 25000 * std::cos(M_PI / 6), across = 25000 * std::sin(M_PI / 6);
    TErrorSystem checker;
    checker.CollectNearNets(&board.doc, {current});
    checker.SetSearchTrack(board.a, current->GetTrackID());
    EXPECT_EQ(checker.FindBoxHits(small(along, across), 1), side == 1 ? 1 : 0);
    EXPECT_EQ(checker.FindBoxHits(small(-along, across), 1), side == 1 ? 0 : 1);
    board.b->RemovePad(&pad);
  }
}

TEST(SmoothSearch, NearNetsMeetTheTracksCombinedBox) {
  struct TRow {
    const char* name;
    std::function<void(SmoothBoard&)> place;
    bool near;
  };
  // The box corner (1000000, 1000000) has x + y = 2000000. The first diagonal runs along x + y =
  // 2100000, about 70711 beyond it with a half width of 10000, so only its box overlaps. The
  // second runs along 1900000 and cuts across the corner. The third has both ends inside, which a
  // test of edge crossings alone would miss.
  const std::vector<TRow> rows = {
      {"nothing of the other net", [](SmoothBoard&) {}, false},
      {"a circle inside", [](SmoothBoard& board) { board.Circle(board.b, {200000, 200000}, 10000); }, true},
      {"a circle far away", [](SmoothBoard& board) { board.Circle(board.b, {5000000, 0}, 10000); }, false},
      {"a diagonal whose box overlaps but whose body passes the corner",
       [](SmoothBoard& board) { board.Track(board.b, {{{1200000, 900000}, {900000, 1200000}}}, 20000); }, false},
      {"a diagonal crossing the box's corner",
       [](SmoothBoard& board) { board.Track(board.b, {{{1100000, 800000}, {800000, 1100000}}}, 20000); }, true},
      {"a diagonal wholly inside the box (no box edge reaches it)",
       [](SmoothBoard& board) { board.Track(board.b, {{{900000, 800000}, {800000, 900000}}}, 20000); }, true},
  };
  for (const TRow& row : rows) {
    SmoothBoard board;
    // Two tracks whose boxes unite to (0, 1000000)-(1000000, 0), width 0.
    TTrack* t1 = board.Track(board.a, {{{0, 0}, {0, 1000000}}}, 0);
    // With width 0 and the tracks on opposite sides, the circle at (200000, 200000) is in neither
    // track's own box; only the united box takes it in.
    TTrack* t2 = board.Track(board.a, {{{1000000, 0}, {1000000, 500000}}}, 0);
    row.place(board);
    TErrorSystem checker;
    checker.CollectNearNets(&board.doc, {t1, t2});
    const TBrevanSelection& nets = *checker.GetNearNets();
    ASSERT_GE(nets.GetSelectedNetCount(), 1) << row.name;
    EXPECT_EQ(nets.GetSelectedNet(0), board.a) << row.name;
    EXPECT_EQ(nets.GetSelectedNetCount(), row.near ? 2 : 1) << row.name;
  }
  TErrorSystem checker;
  SmoothBoard board;
  // With no tracks there is no box to meet, and not even net a is reported.
  checker.CollectNearNets(&board.doc, {});
  EXPECT_EQ(checker.GetNearNets()->GetSelectedNetCount(), 0);
}

}  // namespace
}  // namespace board
