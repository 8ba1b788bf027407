/*
 * Runs the track-smoothing steps on small hand-made runs and compares the resulting geometry
 * exactly with tables of expected end points. A row's plain end points become owned segments
 * through Seg, the step edits that run in place, and Ends turns it back into values for the
 * comparison. Obstacles are simulated by callbacks that test a box or a diagonal against the row's
 * data, so no board is needed. The escape-point test differs: it works on a start point and an
 * obstacle list and has no run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "board/model/check/TrackSmoothing.h"

namespace board {
namespace {

// Plain value form of a segment, so that expected runs can be written as literals and compared
// whole. Direction counts: {A, B} and {B, A} are unequal, which lets the tables check the
// orientation of pieces as well as their place.
struct TSegEnds {
  TPoint A;
  TPoint B;
  friend bool operator==(const TSegEnds&, const TSegEnds&) = default;
};

std::unique_ptr<TTrackSeg> Seg(TSegEnds e) {
  auto s = std::make_unique<TTrackSeg>();
  s->SetStartPoint(e.A);
  s->SetEndPoint(e.B);
  return s;
}

// Reads only the end points. Arc flags, centres and radii do not take part in the comparisons made
// through this.
std::vector<TSegEnds> Ends(const TSegRun& run) {
  std::vector<TSegEnds> out;
  for (const auto& s : run) out.push_back({s->GetStartPoint(), s->GetEndPoint()});
  return out;
}

// A search that objects to every diagonal longer (along x) than the limit.
TLineHitSearch HitsLongerThan(std::int32_t limit) {
  // The width argument is ignored. A limit of -1 makes every query a hit, because the absolute x
  // distance is at least 0; a diagonal exactly as long as the limit is still clear.
  return [limit](TPoint a, TPoint b, std::int32_t) { return std::abs(b.X - a.X) > limit; };
}

// w goes to CutCorners as the track width, while hitLimit only configures the fake search.
struct TCornerCase {
  const char* name;
  std::vector<TSegEnds> in;
  std::int32_t w;
  std::int32_t hitLimit;
  std::vector<TSegEnds> out;
};

TEST(TrackSmoothing, CutCornersGives45DegreeChamfers) {
  // Far beyond any x distance in the table, so the search never reports a hit in the rows that use
  // it.
  const std::int32_t kNoHit = 1 << 30;
  // The expected cut is three quarters of the shorter leg. With legs 1000 and 2000 it is 750, so
  // the chamfer runs from (250, 0) to (1000, 750). In the hit row 750 exceeds the limit of 200 and
  // the chamfer shrinks to 188, yet the split at (2000, 750) remains. Rows without a chamfer also
  // keep the three-quarter split of their last leg, as at 60 of 80 or at 700 between 400 and 800.
  const std::vector<TCornerCase> cases = {
      {"short first leg: split at a quarter, chamfer across the rest",
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 2000}}}, 100, kNoHit,
       {{{0, 0}, {250, 0}}, {{250, 0}, {1000, 750}}, {{1000, 750}, {1000, 2000}}}},
      {"long first leg: second split at three quarters",
       {{{0, 0}, {2000, 0}}, {{2000, 0}, {2000, 1000}}}, 100, kNoHit,
       {{{0, 0}, {1250, 0}}, {{1250, 0}, {2000, 750}}, {{2000, 750}, {2000, 1000}}}},
      {"vertical then horizontal, going left",
       {{{0, 0}, {0, -400}}, {{0, -400}, {-400, -400}}}, 100, kNoHit,
       {{{0, 0}, {0, -100}}, {{0, -100}, {-300, -400}}, {{-300, -400}, {-400, -400}}}},
      {"a hit brings the cut to a quarter (562.5 rounds to 562)",
       {{{0, 0}, {2000, 0}}, {{2000, 0}, {2000, 1000}}}, 100, 200,
       {{{0, 0}, {1812, 0}}, {{1812, 0}, {2000, 188}}, {{2000, 188}, {2000, 750}}, {{2000, 750}, {2000, 1000}}}},
      {"legs shorter than half the width get no chamfer",
       {{{0, 0}, {80, 0}}, {{80, 0}, {80, 80}}}, 200, kNoHit,
       {{{0, 0}, {80, 0}}, {{80, 0}, {80, 60}}, {{80, 60}, {80, 80}}}},
      {"every diagonal hit with zero width: the search stops, nothing changes",
       {{{0, 0}, {2000, 0}}, {{2000, 0}, {2000, 1000}}}, 0, -1,
       {{{0, 0}, {2000, 0}}, {{2000, 0}, {2000, 750}}, {{2000, 750}, {2000, 1000}}}},
      {"collinear pair only: no corner to cut",
       {{{0, 0}, {400, 0}}, {{400, 0}, {800, 0}}}, 100, kNoHit,
       {{{0, 0}, {400, 0}}, {{400, 0}, {700, 0}}, {{700, 0}, {800, 0}}}},
  };
  for (const auto& c : cases) {
    TSegRun run;
    for (const auto& e : c.in) run.push_back(Seg(e));
    CutCorners(run, c.w, HitsLongerThan(c.hitLimit));
    EXPECT_EQ(Ends(run), c.out) << c.name;
    for (const auto& s : run) {
      TPoint a = s->GetStartPoint(), b = s->GetEndPoint();
      // Independent of the expected table: a piece that is neither horizontal nor vertical must
      // span equal distances in x and y. Axis-parallel pieces are skipped because one of their
      // spans is 0.
      if (a.X != b.X && a.Y != b.Y) EXPECT_EQ(std::abs(b.X - a.X), std::abs(b.Y - a.Y)) << c.name;
    }
  }
}

// p and q are the points the normalised run must start and end at. An empty out means the step is
// expected to clear the run.
struct TNormaliseCase {
  const char* name;
  std::vector<TSegEnds> in;
  TPoint p;
  TPoint q;
  std::vector<TSegEnds> out;
  std::vector<std::size_t> arcs = {};  // entries of `in` that are arc segments (centre mid-chord)
};

TEST(TrackSmoothing, NormaliseRunChainsFromStartToEnd) {
  // Several rows combine effects. In the T-junction row the horizontal is cut at (500, 0), the
  // spur to (500, 600) is dropped and the two halves join again into one piece from 0 to 1000. In
  // the detour row the way through (400, 400) ends at (400, 0), so only the two verticals survive,
  // merged from 0 to 900.
  const std::vector<TNormaliseCase> cases = {
      {"reversed pieces are turned and collinear ones merged",
       {{{500, 0}, {0, 0}}, {{500, 0}, {1000, 0}}, {{1000, 0}, {1000, 800}}}, {0, 0}, {1000, 800},
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 800}}}},
      {"a T-junction splits the crossed segment; the dead-end spur goes",
       {{{0, 0}, {1000, 0}}, {{500, 0}, {500, 600}}, {{1000, 0}, {1000, 300}}}, {0, 0}, {1000, 300},
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 300}}}},
      {"duplicates in either direction are dropped",
       {{{0, 0}, {0, 400}}, {{0, 400}, {0, 0}}, {{0, 400}, {300, 400}}}, {0, 0}, {300, 400},
       {{{0, 0}, {0, 400}}, {{0, 400}, {300, 400}}}},
      {"a dead-end detour is walked back out of",
       {{{0, 0}, {0, 400}}, {{0, 400}, {400, 400}}, {{400, 400}, {400, 0}}, {{0, 400}, {0, 900}}},
       {0, 0}, {0, 900}, {{{0, 0}, {0, 900}}}},
      {"45-degree pieces merge only on one line",
       {{{0, 0}, {100, 100}}, {{100, 100}, {200, 200}}, {{200, 200}, {300, 100}}}, {0, 0}, {300, 100},
       {{{0, 0}, {200, 200}}, {{200, 200}, {300, 100}}}},
      {"start equal to end empties the run",
       {{{0, 0}, {0, 400}}, {{0, 400}, {0, 0}}}, {0, 0}, {0, 0}, {}},
      {"nothing leads on from the start: the run is emptied",
       {{{10, 0}, {0, 400}}, {{0, 400}, {0, 800}}}, {0, 0}, {0, 800}, {}},
      {"an arc with a horizontal chord is not merged with the horizontal after it",
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {2000, 0}}}, {0, 0}, {2000, 0},
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {2000, 0}}}, {0}},
  };
  for (const auto& c : cases) {
    TSegRun run;
    for (const auto& e : c.in) run.push_back(Seg(e));
    // Arcs must be marked before NormaliseRun, since the indices refer to the input order and the
    // step may drop, turn or merge pieces.
    for (std::size_t k : c.arcs) {
      TTrackSeg& arc = *run[k];
      arc.SetIsArc(1);
      const TPoint a = arc.GetStartPoint(), b = arc.GetEndPoint();
      arc.SetArcCenter({(a.X + b.X) / 2, (a.Y + b.Y) / 2});
      // Half the sum of both spans equals half the chord only for a horizontal or vertical chord.
      // For the chord from (0, 0) to (1000, 0) it gives radius 500 about (500, 0), a half circle.
      arc.SetRadius((std::abs(b.X - a.X) + std::abs(b.Y - a.Y)) / 2);
    }
    NormaliseRun(run, c.p, c.q);
    EXPECT_EQ(Ends(run), c.out) << c.name;
  }
}

// Obstacles are single points, hit when a queried box contains them. The jog test uses the same
// row type.
struct TExpandCase {
  const char* name;
  std::vector<TSegEnds> in;
  std::vector<TPoint> obstacles;
  std::vector<TSegEnds> out;
};

TEST(TrackSmoothing, ExpandDiagonalsPicksTheCorner) {
  // The obstacle positions are chosen with care: (900, 100) lies inside the bounding box of the
  // diagonal but on neither leg through (0, 500), while (0, 200) lies on the vertical leg of that
  // corner. In the last row the first diagonal ends with a horizontal leg into (0, 0), which is
  // what makes the second one leave horizontally.
  const std::vector<TExpandCase> cases = {
      {"lone diagonal, clear: leaves horizontally", {{{0, 0}, {1000, 500}}}, {},
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 500}}}},
      {"lone diagonal, hit: only the vertical corner is tried", {{{0, 0}, {1000, 500}}}, {{900, 100}},
       {{{0, 0}, {0, 500}}, {{0, 500}, {1000, 500}}}},
      {"lone diagonal, both legs hit: stays", {{{0, 0}, {1000, 500}}}, {{900, 100}, {0, 200}},
       {{{0, 0}, {1000, 500}}}},
      {"after a horizontal: continues horizontally", {{{-500, 0}, {0, 0}}, {{0, 0}, {1000, 500}}}, {},
       {{{-500, 0}, {0, 0}}, {{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 500}}}},
      {"after a vertical: continues vertically", {{{0, -500}, {0, 0}}, {{0, 0}, {1000, 500}}}, {},
       {{{0, -500}, {0, 0}}, {{0, 0}, {0, 500}}, {{0, 500}, {1000, 500}}}},
      {"first, before a horizontal: meets it horizontally", {{{0, 0}, {1000, 500}}, {{1000, 500}, {1500, 500}}},
       {}, {{{0, 0}, {0, 500}}, {{0, 500}, {1000, 500}}, {{1000, 500}, {1500, 500}}}},
      {"after a horizontal, hit on its corner: the other corner",
       {{{-500, 0}, {0, 0}}, {{0, 0}, {1000, 500}}}, {{1000, 100}},
       {{{-500, 0}, {0, 0}}, {{0, 0}, {0, 500}}, {{0, 500}, {1000, 500}}}},
      {"two diagonals: the first turns vertical, the second follows the new horizontal",
       {{{-100, -100}, {0, 0}}, {{0, 0}, {1000, 500}}}, {},
       {{{-100, -100}, {-100, 0}}, {{-100, 0}, {0, 0}}, {{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 500}}}},
  };
  for (const auto& c : cases) {
    TSegRun run;
    for (const auto& e : c.in) run.push_back(Seg(e));
    const auto obstacles = c.obstacles;
    ExpandDiagonals(run, [&obstacles](const TRect& box, std::int32_t) {
      // Edges count as inside, so a point exactly on a leg is hit even when the box has no
      // thickness. Top is the larger y here.
      for (TPoint o : obstacles)
        if (o.X >= box.Left && o.X <= box.Right && o.Y >= box.Bottom && o.Y <= box.Top) return true;
      return false;
    });
    EXPECT_EQ(Ends(run), c.out) << c.name;
  }
}

TEST(TrackSmoothing, RemoveJogsStraightensZones) {
  // In the first row the rise at x = 1000 moves back to x = 0. The point (0, 300) blocks that
  // place and sends the rise forward to x = 2000, and (2000, 300) blocks that one too. The
  // staircase needs repeated folding: moving its first rise to x = 0 leaves another jog, whose
  // rise then joins the same line.
  const std::vector<TExpandCase> cases = {
      {"horizontal jog, clear: the rise moves back to the start",
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 500}}, {{1000, 500}, {2000, 500}}}, {},
       {{{0, 0}, {0, 500}}, {{0, 500}, {2000, 500}}}},
      {"vertical jog, clear", {{{0, 0}, {0, 1000}}, {{0, 1000}, {500, 1000}}, {{500, 1000}, {500, 2000}}}, {},
       {{{0, 0}, {500, 0}}, {{500, 0}, {500, 2000}}}},
      {"blocked behind: the rise moves forward to the end",
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 500}}, {{1000, 500}, {2000, 500}}}, {{0, 300}},
       {{{0, 0}, {2000, 0}}, {{2000, 0}, {2000, 500}}}},
      {"moving forward with a segment after: it starts at the new corner",
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 500}}, {{1000, 500}, {2000, 500}}, {{2000, 500}, {2000, 900}}},
       {{0, 300}}, {{{0, 0}, {2000, 0}}, {{2000, 0}, {2000, 900}}}},
      {"blocked both ways: unchanged",
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 500}}, {{1000, 500}, {2000, 500}}}, {{0, 300}, {2000, 300}},
       {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 500}}, {{1000, 500}, {2000, 500}}}},
      {"a staircase folds into one corner",
       {{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}, {{100, 100}, {200, 100}}, {{200, 100}, {200, 200}},
        {{200, 200}, {300, 200}}},
       {}, {{{0, 0}, {0, 200}}, {{0, 200}, {300, 200}}}},
  };
  for (const auto& c : cases) {
    TSegRun run;
    for (const auto& e : c.in) run.push_back(Seg(e));
    const auto obstacles = c.obstacles;
    RemoveJogs(run, [&obstacles](const TRect& box, std::int32_t) {
      for (TPoint o : obstacles)
        if (o.X >= box.Left && o.X <= box.Right && o.Y >= box.Bottom && o.Y <= box.Top) return true;
      return false;
    });
    EXPECT_EQ(Ends(run), c.out) << c.name;
  }
}

struct TEscapeCase {
  const char* name;
  TPoint start;
  bool vertical;
  std::vector<TEscapeObstacle> obstacles;
  std::int32_t w;
  bool found;
  TPoint escape;
};

// In the first row the offset is 150 + 20 = 170 from the left side at 900. In the row with several
// obstacles, the sides at 980 and 1020 are both 20 away from 1000, so the earlier entry wins and
// gives 980 - 150 = 830.
TEST(TrackSmoothing, EscapePointBesideTheNearestSide) {
  // w = 100: G = [150] = 150, [w/2] = 50.
  const std::vector<TEscapeCase> cases = {
      {"vertical, obstacle mostly right: escape to its left", {1000, 0}, true,
       {{{900, 500, 2000, 300}, 20, false, 0}}, 100, true, {900 - 170, 0}},
      {"vertical, obstacle mostly left: escape to its right", {1000, 0}, true,
       {{{0, 500, 1100, 300}, 20, false, 0}}, 100, true, {1100 + 170, 0}},
      {"vertical, tie: the right-hand side", {1000, 0}, true, {{{900, 500, 1100, 300}, 0, false, 0}}, 100,
       true, {1250, 0}},
      {"horizontal, tie: the lower side", {0, 1000}, false, {{{-50, 1100, 50, 900}, 0, false, 0}}, 100, true,
       {0, 750}},
      {"horizontal, track segment uses its own half width", {0, 1000}, false,
       {{{-50, 1200, 50, 980}, 10, true, 40}}, 100, true, {0, 980 - 80}},
      {"the nearest of several; the earlier on a tie", {1000, 0}, true,
       {{{950, 10, 3000, 0}, 0, false, 0}, {{980, 10, 3000, 0}, 0, false, 0}, {{-900, 10, 1020, 0}, 0, false, 0}},
       100, true, {830, 0}},
      {"no obstacles: no escape", {0, 0}, true, {}, 100, false, {0, 0}},
  };
  for (const auto& c : cases) {
    // The row without obstacles expects this start value back along with the false result.
    TPoint escape{0, 0};
    EXPECT_EQ(FindEscapePoint(c.start, c.vertical, c.obstacles, c.w, escape), c.found) << c.name;
    EXPECT_EQ(escape, c.escape) << c.name;
  }
}

struct TPushCase {
  const char* name;
  std::vector<TSegEnds> in;
  std::vector<TRect> obstacles;
  std::vector<TSegEnds> out;
};

// Grows b by the given distance on all four sides and counts touching edges as overlap. Both
// rectangles need Left <= Right and Bottom <= Top.
bool Overlap(const TRect& a, const TRect& b, std::int32_t grow) {
  return a.Left <= b.Right + grow && b.Left - grow <= a.Right && a.Bottom <= b.Top + grow &&
         b.Bottom - grow <= a.Top;
}

TEST(TrackSmoothing, PushOutMovesTheMiddleSegmentAside) {
  const std::vector<TSegEnds> jog = {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}, {{1000, 1000}, {2000, 1000}}};
  // The pad's left side at 1050 less 150 puts the rise at x = 900. In the second row the extra
  // rectangle, grown by 100, reaches down to y = 1000 and right to x = 1050, so it touches the
  // moved corner (900, 1000) and the move is refused.
  const std::vector<TPushCase> cases = {
      {"pad close on the right: the rise steps left", jog, {{1050, 600, 1200, 400}},
       {{{0, 0}, {900, 0}}, {{900, 0}, {900, 1000}}, {{900, 1000}, {2000, 1000}}}},
      {"the new place is not clear: unchanged", jog, {{1050, 600, 1200, 400}, {-500, 1200, 950, 1100}}, jog},
      {"nothing in the way: unchanged", jog, {}, jog},
  };
  for (const auto& c : cases) {
    TSegRun run;
    for (const auto& e : c.in) run.push_back(Seg(e));
    const auto rects = c.obstacles;
    // The two callbacks differ in reach: the first lists rectangles that touch the box itself, the
    // second tests for clearance with the rectangles grown by 100, the same value as the width
    // passed in.
    PushOutRun(
        run, c.in.front().A, c.in.back().B, 100,
        [&rects](const TRect& box, std::int32_t) {
          std::vector<TEscapeObstacle> found;
          for (const TRect& r : rects)
            if (Overlap(box, r, 0)) found.push_back({r, 0, false, 0});
          return found;
        },
        [&rects](const TRect& box, std::int32_t) {
          for (const TRect& r : rects)
            if (Overlap(box, r, 100)) return true;
          return false;
        });
    EXPECT_EQ(Ends(run), c.out) << c.name;
  }
}

}  // namespace
}  // namespace board
