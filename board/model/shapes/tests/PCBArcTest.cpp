/*
 * Checks how a board arc stores its data, builds its outline and centre line, and moves, draws,
 * selects and exports itself. Lengths are integer board units and stored angles count 1/10000
 * degree, counterclockwise. Most tests build an arc with MakeArc, or with RawArc when the end
 * points must not follow from the angles, call one operation and compare a snapshot from FieldsOf.
 * Tests that depend on a view, layers or canvases run in the PCBArcContext fixture, which points
 * the global DrawingContext at its own members and reads back the calls recorded by two canvases.
 */
#include "board/model/shapes/PCBArc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/BoardOutLine.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/display/PCBView.h"
#include "geometry/GeoBasic.h"
#include "geometry/tests/GeoTestUtil.h"
#include "platform/RecordingCanvas.h"

namespace board {
namespace {

// An arc through the angle setters: centre, radius, start and end (1/10000 degree).
TPCBArc MakeArc(TPoint centre, std::int32_t radius, std::int32_t start, std::int32_t end,
                std::int32_t width = 100000) {
  TPCBArc arc;
  // The centre and angles go in while the radius is still 0. SetRadius comes after them because it
  // recomputes both end points from the centre and the angles.
  arc.SetCenter(centre);
  arc.SetStartAngle(start);
  arc.SetEndAngle(end);
  arc.SetRadius(radius);
  arc.SetWidth(width);
  // No setter refreshes the box, and the box includes half the width, so this has to follow all
  // the setters.
  arc.UpdateBox();
  return arc;
}

// An arc whose stored fields are set as given, points included.
TPCBArc RawArc(TPoint centre, std::int32_t radius, std::int32_t start, std::int32_t end, TPoint startPoint,
               TPoint endPoint, std::int32_t width) {
  TPCBArc arc;
  // SetGeometry neither normalises the angles nor derives points. The points given next may
  // therefore lie off the circle, which lets a test set a chord length to the exact unit.
  arc.SetGeometry(centre, radius, start, end);
  arc.SetEndPoints(startPoint, endPoint);
  arc.SetWidth(width);
  arc.UpdateBox();
  return arc;
}

// Snapshot of the geometric fields, compared as a whole, so a test also notices a field that
// changed when it should have stayed. Layer, width, selection and box are left out and need their
// own checks.
struct ArcFields {
  TPoint centre, radiusPoint, start, end;
  std::int32_t radius, startAngle, endAngle;
  bool operator==(const ArcFields&) const = default;
};
// Takes the data base class, so it serves both TDataPCBArc and TPCBArc. The order of the values
// must match the declaration order in ArcFields, because the aggregate is filled by position.
ArcFields FieldsOf(const TDataPCBArc& a) {
  return {a.GetCenter(), a.GetRadiusPoint(), a.GetStartPoint(), a.GetEndPoint(),
          a.GetRadius(), a.GetStartAngle(),  a.GetEndAngle()};
}
// GoogleTest finds this by argument-dependent lookup and calls it when a comparison fails. Without
// it the struct would be shown as raw bytes.
void PrintTo(const ArcFields& f, std::ostream* os) {
  *os << "c(" << f.centre.X << "," << f.centre.Y << ") rp(" << f.radiusPoint.X << "," << f.radiusPoint.Y << ") s("
      << f.start.X << "," << f.start.Y << ") e(" << f.end.X << "," << f.end.Y << ") r" << f.radius << " a"
      << f.startAngle << ".." << f.endAngle;
}

// ---- data and setters ----

TEST(PCBArcData, CreatedEmptyAndAssignDataCopiesStoredFieldsButNotSelection) {
  TPCBArc arc;
  EXPECT_EQ(FieldsOf(arc), (ArcFields{{0, 0}, {0, 0}, {0, 0}, {0, 0}, 0, 0, 0}));
  EXPECT_EQ(arc.GetLayer(), 1);
  EXPECT_EQ(arc.GetWidth(), 100000);
  EXPECT_TRUE(arc.GetOutlinePoints().empty());

  TPCBArc source = MakeArc({10, 20}, 1000000, 0, 900000, 30000);
  // The point lies 2000000 above the centre (10, 20), so the radius becomes 2000000 and the
  // remembered radius point differs from its default. A copy that dropped either field would show.
  source.SetRadiusByPoint({10, 2000020});
  source.SetLayer(69);
  source.SetSelected(1);
  // Fills the outline and its pieces before the copies, so that the comparison with Assign below
  // works on real points.
  source.UpdateOutline(0);
  TDataPCBArc data;
  data.AssignData(&source);
  EXPECT_EQ(FieldsOf(data), FieldsOf(source));
  EXPECT_EQ(data.GetLayer(), 69);
  EXPECT_EQ(data.GetWidth(), 30000);
  EXPECT_EQ(data.GetSelected(), 0);
  // Assigning from null leaves the earlier contents in place.
  data.AssignData(nullptr);
  EXPECT_EQ(FieldsOf(data), FieldsOf(source));

  TPCBArc copy;
  // Unlike AssignData, this copy is checked for the computed outline and its pieces too. Selection
  // again stays behind.
  copy.Assign(&source);
  EXPECT_EQ(copy.GetOutlinePoints(), source.GetOutlinePoints());
  EXPECT_EQ(copy.GetPiece(2), source.GetPiece(2));
  EXPECT_EQ(copy.GetSelected(), 0);
}

// One angle passed to a setter and the value that must be stored, both in 1/10000 degree, so
// 3600000 is a full turn.
struct AngleRow {
  const char* name;
  bool end;  // SetEndAngle, else SetStartAngle
  std::int32_t value, stored;
};

// Whole turns are removed, but the two ends treat the remainder 0 differently: a start becomes 0
// and an end becomes 3600000. An arc set from 0 to 0 is thus a full circle. Negative values within
// one turn are kept as given.
TEST(PCBArcSetters, AnglesAreNormalisedAndOnlyTheirPointFollows) {
  const AngleRow rows[] = {
      {"start full turn is 0", false, 3600000, 0},
      {"start two turns and a bit", false, 7200005, 5},
      {"start negative kept", false, -900000, -900000},
      {"end 0 is a full turn", true, 0, 3600000},
      {"end two turns is a full turn", true, 7200000, 3600000},
      {"end negative kept", true, -900000, -900000},
      {"end quarter", true, 900000, 900000},
  };
  for (const AngleRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts from 180 to 270 degrees, so each row changes the stored angle and moves its point.
    // Only the changed end is altered in the expected snapshot, which also proves that the other
    // end stays put.
    TPCBArc arc = MakeArc({0, 0}, 1000000, 1800000, 2700000);
    const ArcFields before = FieldsOf(arc);
    ArcFields expected = before;
    if (row.end) {
      arc.SetEndAngle(row.value);
      expected.endAngle = row.stored;
      // Converts to radians from the stored value. For 900000 this is 90 degrees, and the rounded
      // point is (0, 1000000). Here nearbyint rounds to the nearest integer, with halves going to
      // even in the default mode.
      const double a = row.stored / 10000.0 * M_PI / 180;
      expected.end = {static_cast<std::int32_t>(std::nearbyint(std::cos(a) * 1000000)),
                      static_cast<std::int32_t>(std::nearbyint(std::sin(a) * 1000000))};
    } else {
      arc.SetStartAngle(row.value);
      expected.startAngle = row.stored;
      const double a = row.stored / 10000.0 * M_PI / 180;
      expected.start = {static_cast<std::int32_t>(std::nearbyint(std::cos(a) * 1000000)),
                        static_cast<std::int32_t>(std::nearbyint(std::sin(a) * 1000000))};
    }
    EXPECT_EQ(FieldsOf(arc), expected);

    // The value setters normalise alike but leave the points.
    TPCBArc values = MakeArc({0, 0}, 1000000, 1800000, 2700000);
    if (row.end) {
      values.SetEndAngleValue(row.value);
    } else {
      values.SetStartAngleValue(row.value);
    }
    ArcFields valueExpected = before;
    (row.end ? valueExpected.endAngle : valueExpected.startAngle) = row.stored;
    // The points must still be those of 180 and 270 degrees, so after a value setter the angles
    // and the points can disagree until something recomputes them.
    EXPECT_EQ(FieldsOf(values), valueExpected);
  }
}

TEST(PCBArcSetters, RadiusSettersIgnoreZeroAndTheCurrentRadius) {
  TPCBArc arc = MakeArc({100, 200}, 1000000, 0, 900000);
  const ArcFields before = FieldsOf(arc);
  // Zero is ignored, so an arc cannot be collapsed through this setter.
  arc.SetRadius(0);
  arc.SetRadius(1000000);
  EXPECT_EQ(FieldsOf(arc), before);

  // The centre: the point is remembered, the radius kept.
  arc.SetRadiusByPoint({100, 200});
  ArcFields expected = before;
  expected.radiusPoint = {100, 200};
  EXPECT_EQ(FieldsOf(arc), expected);

  // A point at the current distance changes only the remembered point.
  arc.SetRadiusByPoint({100, 1000200});
  expected.radiusPoint = {100, 1000200};
  EXPECT_EQ(FieldsOf(arc), expected);

  // The offsets 300000 and 400000 give a distance of 500000. That becomes the radius, and both end
  // points move to it along their unchanged angles: (500100, 200) and (100, 500200).
  arc.SetRadiusByPoint({100 + 300000, 200 + 400000});
  expected = {{100, 200}, {300100, 400200}, {500100, 200}, {100, 500200}, 500000, 0, 900000};
  EXPECT_EQ(FieldsOf(arc), expected);

  // Setting the radius by value moves the end points but leaves the remembered radius point at
  // (300100, 400200).
  arc.SetRadius(2000000);
  expected.radius = 2000000;
  expected.start = {2000100, 200};
  expected.end = {100, 2000200};
  EXPECT_EQ(FieldsOf(arc), expected);
}

TEST(PCBArcSetters, PointAndGeometrySettersStoreOnlyWhatTheyAreGiven) {
  TPCBArc arc = MakeArc({0, 0}, 1000000, 0, 900000);
  // Kept from before the changes, to compare with the box after the setters have run.
  const TRect box = arc.GetBox();
  arc.SetCenter({5, 6});
  arc.SetStartPoint({7, 8});
  arc.SetEndPoint({9, 10});
  EXPECT_EQ(FieldsOf(arc), (ArcFields{{5, 6}, {0, 0}, {7, 8}, {9, 10}, 1000000, 0, 900000}));
  // SetStartAngle would turn 7200000 into 0 and SetEndAngle would turn 0 into 3600000. Here both
  // must come back exactly as passed.
  arc.SetGeometry({1, 2}, 3, 7200000, 0);  // not normalised
  arc.SetEndPoints({4, 5}, {6, 7});
  EXPECT_EQ(FieldsOf(arc), (ArcFields{{1, 2}, {0, 0}, {4, 5}, {6, 7}, 3, 7200000, 0}));
  EXPECT_EQ(arc.GetBox(), box);  // no setter refreshes the box

  arc = MakeArc({0, 0}, 1000000, 0, 900000);
  // In contrast to SetCenter, this carries the end points along: (1000000, 0) becomes (1000050,
  // -50). The remembered radius point stays where it was.
  arc.MoveCenterTo({50, -50});
  EXPECT_EQ(FieldsOf(arc), (ArcFields{{50, -50}, {0, 0}, {1000050, -50}, {50, 999950}, 1000000, 0, 900000}));
}

TEST(PCBArcSetters, MakeRelativeTurnsThenSubtractsTheOrigin) {
  TPCBArc arc = MakeArc({1000000, 0}, 1000000, 0, 900000);  // start (2000000, 0), end (1000000, 1000000)
  // Turns by minus the given angle. Measured from the new origin, the start (1000000, 0) goes to
  // (0, -1000000) and the end (0, 1000000) to (1000000, 0). The start angle 0 - 900000 wraps to
  // 2700000, while the end angle comes out as 0 and is not raised to a full turn.
  arc.MakeRelative({1000000, 0}, 900000);
  EXPECT_EQ(FieldsOf(arc), (ArcFields{{0, 0}, {0, 0}, {0, -1000000}, {1000000, 0}, 1000000, 2700000, 0}));
}

// ---- segment counts and arc pieces ----

TEST(PCBArcPieces, SegmentCountsByRadius) {
  // Each pair of rows sits on both sides of a limit, and the limits belong to the lower count:
  // radius 500000 still gives 16 sides and 500001 gives 24. Smaller circles get fewer sides.
  const std::pair<std::int32_t, std::int32_t> rows[] = {{0, 8},        {100000, 8},   {100001, 16},
                                                        {500000, 16},  {500001, 24},  {1000000, 24},
                                                        {1000001, 32}, {1500000, 32}, {1500001, 40}};
  for (const auto& [radius, count] : rows) EXPECT_EQ(GetSegmentCount(radius), count) << radius;
}

TEST(PCBArcPieces, AddArcPoints) {
  TPCBArc arc;
  const TPoint centre{1000, 2000};
  // A sweep below one step (45 degrees at radius 100000): three points, the middle
  // one on the bisector at r / cos(sweep / 2).
  arc.AddArcPoints(100000, centre, 0, M_PI / 6, 3);
  const std::vector<TPoint>& small = arc.GetPiece(3);
  ASSERT_EQ(small.size(), 3u);
  EXPECT_EQ(small[0], (TPoint{101000, 2000}));
  EXPECT_EQ(small[2], (TPoint{1000 + 86603, 2000 + 50000}));
  const double rm = 100000 / std::cos(M_PI / 12);
  EXPECT_EQ(small[1], (TPoint{1000 + static_cast<std::int32_t>(std::nearbyint(std::cos(M_PI / 12) * rm)),
                              2000 + static_cast<std::int32_t>(std::nearbyint(std::sin(M_PI / 12) * rm))}));

  // A half turn at radius 100000 (8 sides): P0, the corners at 22.5 and 67.5 ...
  // degrees, P1; the sweep may land one step short of 4 whole steps.
  arc.AddArcPoints(100000, centre, 0, M_PI, 1);
  const std::vector<TPoint>& half = arc.GetPiece(1);
  // The count is a range because the number of steps comes from floating-point division. The two
  // ends are checked exactly, since they must not depend on it.
  ASSERT_GE(half.size(), 5u);
  ASSERT_LE(half.size(), 6u);
  EXPECT_EQ(half.front(), (TPoint{101000, 2000}));
  EXPECT_EQ(half.back(), (TPoint{-99000, 2000}));

  // A start above the end wraps through 0.
  arc.AddArcPoints(100000, centre, 3 * M_PI / 2, M_PI / 2, 2);
  EXPECT_EQ(arc.GetPiece(2).front(), (TPoint{1000, -98000}));
  EXPECT_EQ(arc.GetPiece(2).back(), (TPoint{1000, 102000}));

  // Piece numbers outside 1..6 store nothing; a zero sweep leaves the piece empty.
  arc.AddArcPoints(100000, centre, 0, M_PI, 7);
  EXPECT_TRUE(arc.GetPiece(7).empty());
  // The start is one full turn ahead of the end, so wrapping leaves no sweep. Piece 1 still holds
  // the half turn from above, and finding it empty shows that the old points were dropped.
  arc.AddArcPoints(100000, centre, 2 * static_cast<double>(kShapePi), 0, 1);
  EXPECT_TRUE(arc.GetPiece(1).empty());
}

// ---- outlines ----

double MaxDistance(const std::vector<TPoint>& points, TPoint c) {
  double d = 0;
  for (const TPoint& p : points) d = std::max(d, std::hypot(p.X - c.X, p.Y - c.Y));
  return d;
}
// Distance of the nearest point from c. An empty list gives 1e300, so a lower limit holds for it
// trivially and the size has to be checked separately.
double MinDistance(const std::vector<TPoint>& points, TPoint c) {
  double d = 1e300;
  for (const TPoint& p : points) d = std::min(d, std::hypot(p.X - c.X, p.Y - c.Y));
  return d;
}
// An outline is its pieces joined end to end with shared points kept, so the plain sum of the
// sizes is the expected length. No pieces listed means 0.
std::size_t PieceSizes(const TPCBArc& arc, std::initializer_list<int> pieces) {
  std::size_t n = 0;
  for (int p : pieces) n += arc.GetPiece(p).size();
  return n;
}

TEST(PCBArcOutline, FlatArcIsARectangleUpToTheChordLimit) {
  // 15 degrees, the chord along the x axis from the origin.
  TPCBArc flat = RawArc({0, -2000000}, 2000000, 900000, 1050000, {0, 0}, {370630, 0}, 100000);
  // Half the width, 50000, is added beyond both ends and on both sides, giving x from -50000 to
  // 420630 and y from -50000 to 50000. The first corner is repeated to close the shape.
  flat.UpdateOutline(40000);  // extend is not applied to the rectangle
  EXPECT_EQ(flat.GetOutlinePoints(),
            (std::vector<TPoint>{{-50000, 50000}, {420630, 50000}, {420630, -50000}, {-50000, -50000}, {-50000, 50000}}));

  TPCBArc longer = RawArc({0, -2000000}, 2000000, 900000, 1050000, {0, 0}, {370631, 0}, 100000);
  longer.UpdateOutline(0);
  EXPECT_EQ(longer.GetOutlinePoints().size(), PieceSizes(longer, {1, 2, 3, 4}));  // banana
}

// The outline goes round the start cap, along the outer arc, round the end cap and back along the
// inner arc. Here b is half the width plus the extend, so the edges lie at radius 900000 and
// 1100000.
TEST(PCBArcOutline, BananaRunsCapOuterCapInnerAndCloses) {
  // Half circle of radius 1000000, width 200000: b = 100000 < R.
  TPCBArc arc = MakeArc({0, 0}, 1000000, 0, 1800000, 200000);
  arc.UpdateOutline(0);
  const std::vector<TPoint>& out = arc.GetOutlinePoints();
  // Stops the test on a wrong size, since front() and back() below need at least one point.
  ASSERT_EQ(out.size(), PieceSizes(arc, {1, 2, 3, 4}));
  EXPECT_EQ(out.front(), (TPoint{900000, 0}));  // start cap from the inner side
  EXPECT_EQ(out.back(), (TPoint{900000, 0}));   // inner arc, reversed, ends at the start
  EXPECT_EQ(arc.GetPiece(2).front(), (TPoint{1100000, 0}));
  EXPECT_GE(MinDistance(out, {0, 0}), 900000 - 1);
  // Corners of the segmented outer arc stand outside the true circle by 1 / cos(half a step).
  // Using 24 sides is coarser than the 32 that radius 1100000 gets, so the limit leaves some room;
  // the final 1 covers rounding.
  EXPECT_LE(MaxDistance(out, {0, 0}), 1100000 / std::cos(M_PI / 24) + 1);

  // Extend widens both sides.
  arc.UpdateOutline(50000);
  EXPECT_EQ(arc.GetOutlinePoints().front(), (TPoint{850000, 0}));
}

// An arc and the size its outline must have, given either as a fixed count or as the pieces it is
// made of. The choice of pieces is what tells the outline shapes apart.
struct OutlineRow {
  const char* name;
  std::int32_t radius, start, end, width, extend;
  std::size_t expectedSize;      // 0: the sum of `pieces`
  std::initializer_list<int> pieces;
};

// The shape depends on how b, half the width plus the extend, compares with the radius R, and on
// the sweep. Once b reaches R there is no inner edge left, so the inner arc is missing from the
// pieces and a full circle turns into a plain disc.
TEST(PCBArcOutline, ShapesByRadiiAndSweep) {
  const OutlineRow rows[] = {
      // b < R, a full turn: outer 32-gon + vertex 0, inner 24-gon + vertex 0.
      {"ring", 1000000, 0, 3600000, 100000, 0, 33 + 25, {}},
      {"ring from equal angles", 1000000, 900000, 900000, 100000, 0, 33 + 25, {}},
      // b = R (width 200000, radius 100000).
      {"b = R half circle: three pieces", 100000, 0, 1800000, 200000, 0, 0, {1, 2, 3}},
      {"b = R large sweep: crossing point", 100000, 0, 2700000, 200000, 0, 0, {1, 2, 3}},
      {"b = R full circle: disc", 100000, 0, 3600000, 200000, 0, 0, {2}},
      // b > R.
      {"thick arc", 100000, 0, 900000, 400000, 0, 0, {1, 2, 3}},
      {"thick full circle: disc", 100000, 0, 3600000, 400000, 0, 0, {2}},
      // b < R, more than half a turn and a chord within the caps.
      {"overlapping caps", 1000000, 100000, 3500000, 1000000, 0, 0, {1, 2, 3, 4, 5, 6}},
      {"wide sweep, long chord: banana", 1000000, 0, 2700000, 100000, 0, 0, {1, 2, 3, 4}},
      {"radius 0: empty", 0, 0, 900000, 100000, 0, 0, {}},
  };
  for (const OutlineRow& row : rows) {
    SCOPED_TRACE(row.name);
    // SetRadius ignores 0, so the zero radius is stored directly through RawArc.
    TPCBArc arc = row.radius == 0 ? RawArc({0, 0}, 0, row.start, row.end, {0, 0}, {0, 0}, row.width)
                                  : MakeArc({0, 0}, row.radius, row.start, row.end, row.width);
    arc.UpdateOutline(row.extend);
    // Read after UpdateOutline, because that call fills the pieces. The radius 0 row has no count
    // and no pieces, which makes the expected size 0.
    const std::size_t expected = row.expectedSize != 0 ? row.expectedSize : PieceSizes(arc, row.pieces);
    EXPECT_EQ(arc.GetOutlinePoints().size(), expected);
    if (row.radius != 0) {
      // The loosest case is an 8-sided circle, whose corners lie 1 / cos(22.5 degrees), about
      // 1.082 times, beyond the radius. For the thick arc this is 100000 + 200000 = 300000, so
      // points may reach about 324720.
      const double outer = row.radius + row.width / 2 + row.extend;
      EXPECT_LE(MaxDistance(arc.GetOutlinePoints(), {0, 0}), outer / std::cos(M_PI / 8) + 2);
    }
  }
}

TEST(PCBArcOutline, RingVerticesAndDisc) {
  TPCBArc ring = MakeArc({1000, -1000}, 1000000, 0, 3600000, 100000);
  ring.UpdateOutline(0);
  const std::vector<TPoint>& out = ring.GetOutlinePoints();
  // 33 outer points and 25 inner ones. The fixed indices below rely on this.
  ASSERT_EQ(out.size(), 58u);
  // Vertex 0 of the circumscribed 32-gon about radius 1050000 on the +x axis,
  // then clockwise; each polygon closes on its vertex 0.
  const auto v0 = [](double d, int n) { return static_cast<std::int32_t>(std::nearbyint(d / std::cos(M_PI / n))); };
  EXPECT_EQ(out[0], (TPoint{1000 + v0(1050000, 32), -1000}));
  // The second vertex lies below the centre, which fixes the direction as clockwise.
  EXPECT_LT(out[1].Y, -1000);
  EXPECT_EQ(out[32], out[0]);
  // The inner polygon starts right after the 33 outer points, at indices 0 to 32, and runs to
  // index 57.
  EXPECT_EQ(out[33], (TPoint{1000 + v0(950000, 24), -1000}));
  EXPECT_EQ(out[57], out[33]);

  // Half the width equals the radius, so there is no hole. The outline is the outer arc alone, and
  // its first point lies on the circle itself at 100000 + 100000, not at a circumscribed vertex.
  TPCBArc disc = MakeArc({0, 0}, 100000, 0, 3600000, 200000);
  disc.UpdateOutline(0);
  EXPECT_EQ(disc.GetOutlinePoints(), disc.GetPiece(2));
  EXPECT_EQ(disc.GetOutlinePoints().front(), (TPoint{200000, 0}));
}

// ---- centre line and Gerber strings ----

TEST(PCBArcCenterline, PolylineAndGerberStrings) {
  // A flat arc is reduced to the straight line between its stored end points. The end at y = -5
  // shows that the points are taken as they are.
  TPCBArc flat = RawArc({0, -2000000}, 2000000, 900000, 1050000, {0, 0}, {370600, -5}, 100000);
  flat.UpdateCenterline(0);
  EXPECT_EQ(flat.GetOutlinePoints(), (std::vector<TPoint>{{0, 0}, {370600, -5}}));
  // The list starts with an old entry, which must be replaced and not appended to.
  std::vector<std::string> strings(1, "old");
  flat.GetGerberPoints(strings);
  // The first point carries D02, the Gerber code for a move without drawing. The second has no
  // code of its own.
  EXPECT_EQ(strings, (std::vector<std::string>{"0?0?D02*?", "370600?-5?*?"}));

  TPCBArc circle = MakeArc({0, 0}, 1000000, 0, 3600000, 100000);
  circle.UpdateCenterline(0);
  ASSERT_EQ(circle.GetOutlinePoints().size(), 25u);  // 24-gon and vertex 0 again
  EXPECT_EQ(circle.GetOutlinePoints().front(), circle.GetOutlinePoints().back());

  // A full circle too wide for its radius, and an open arc: the arc's points.
  TPCBArc wide = MakeArc({0, 0}, 100000, 0, 3600000, 400000);
  wide.UpdateCenterline(0);
  EXPECT_EQ(wide.GetOutlinePoints(), wide.GetPiece(2));
  TPCBArc open = MakeArc({0, 0}, 1000000, 0, 1800000, 100000);
  // For a centre line the extend is added to the radius, so the ends move from 1000000 to 1010000.
  open.UpdateCenterline(10000);
  EXPECT_EQ(open.GetOutlinePoints().front(), (TPoint{1010000, 0}));
  EXPECT_EQ(open.GetOutlinePoints().back(), (TPoint{-1010000, 0}));

  open.ClearOutline();
  EXPECT_TRUE(open.GetOutlinePoints().empty());
}

// ---- boxes and hit test ----

TEST(PCBArcBoxes, BoxAndBoundRect) {
  // Boxes are written as left, top, right, bottom with top above bottom. The centre line covers 0
  // to 1000000 on both axes and is widened by half the width. An odd width is used because the two
  // boxes round the half differently.
  TPCBArc arc = MakeArc({0, 0}, 1000000, 0, 900000, 100001);
  EXPECT_EQ(arc.GetBox(), (TRect{-50000, 1050000, 1050000, -50000}));       // Round(100001 / 2)
  EXPECT_EQ(arc.GetBoundRect(), (TRect{-50000, 1050000, 1050000, -50000}));  // 100001 div 2
  // 100003 / 2 is 50001.5, which rounds to the even 50002 in the stored box and is cut to 50001 in
  // the bound rectangle. The earlier 100001 gives 50000 either way, so that width alone would not
  // separate them.
  arc.SetWidth(100003);
  arc.UpdateBox();
  EXPECT_EQ(arc.GetBox(), (TRect{-50002, 1050002, 1050002, -50002}));
  EXPECT_EQ(arc.GetBoundRect(), (TRect{-50001, 1050001, 1050001, -50001}));
}

// A point to test against the arc, with the extra reach allowed around it.
struct HitRow {
  const char* name;
  TPoint point;
  std::int32_t extend;
  bool hit;
};

// A point is hit when it is inside the stored box and either in the band within T of the radius
// along the sweep, or within T of an end point. The box is not widened by the extend: x = -60000
// misses its left edge at -50000 although T is 150000. The point (1000000, -40000) lies before the
// sweep begins and counts through its distance of 40000 from the start point.
TEST(PCBArcHitTest, BandEndsAndBox) {
  // Quarter arc 0..90 degrees, radius 1000000, width 100000: T = extend + 50000.
  const TPCBArc arc = MakeArc({0, 0}, 1000000, 0, 900000, 100000);
  const HitRow rows[] = {
      {"on the arc", {707107, 707107}, 0, true},
      {"inner edge", {570000, 760000}, 0, true},  // 950000 from the centre
      {"beyond the band", {630003, 840004}, 0, false},  // 1050005 from the centre
      {"beyond the band, reached by extend", {630003, 840004}, 10000, true},
      {"outside the box", {-60000, 1000000}, 100000, false},
      {"near the start point", {1000000, -40000}, 0, true},
      {"centre", {0, 0}, 0, false},
  };
  for (const HitRow& row : rows) EXPECT_EQ(arc.HitTest(row.point, row.extend), row.hit) << row.name;

  // The quadrant rules: 90 < s <= 180 with e >= 270 take s <= g <= e.
  const TPCBArc lower = MakeArc({0, 0}, 1000000, 1000000, 2800000, 100000);
  EXPECT_TRUE(lower.HitTest({0, -1000000}, 0));  // 270 degrees
}

// ---- the drawing context ----

class PCBArcContext : public ::testing::Test {
 protected:
  // The view shows 10000000 units on 1000 pixels, so one pixel is 10000 units and y runs downwards
  // on the screen. A board point (5000000, 6000000) appears at pixel (500, 400).
  void SetUp() override {
    view.Init(1000, 1000);
    view.SetViewArea(0, 10000000, 10000000, 0);
    view.SetClientSize(1000, 1000);
    edges = {0, 10000000, 10000000, 0};
    // Layers 2 and 3 are enabled so that the flip test has two mid layers in use that can swap.
    stack.GetLayer(2)->SetEnabled(1);
    stack.GetLayer(3)->SetEnabled(1);
    TDrawingContext& dc = DrawingContext;
    dc.WindowCanvas = &window;
    dc.BufferCanvas = &buffer;
    dc.CurrentCanvas = nullptr;
    dc.CurrentView = &view;
    dc.CurrentLayerStack = &stack;
    dc.CurrentBoardOption = &option;
    dc.ViewEdges = &edges;
  }
  // DrawingContext is global and holds plain pointers to members of this fixture. They are cleared
  // here so that none outlives the fixture and reaches the next test.
  void TearDown() override {
    TDrawingContext& dc = DrawingContext;
    dc.WindowCanvas = dc.BufferCanvas = dc.CurrentCanvas = nullptr;
    dc.CurrentView = nullptr;
    dc.CurrentLayerStack = nullptr;
    dc.CurrentBoardOption = nullptr;
    dc.ViewEdges = nullptr;
  }
  // The drawing calls of a canvas, without pen and brush lines.
  static std::vector<std::string> Figures(const platform::RecordingCanvas& canvas) {
    // Calling rfind with position 0 tests for a prefix. Pen and brush lines are dropped so that
    // figure comparisons do not depend on colours or widths.
    std::vector<std::string> out;
    for (const std::string& line : canvas.Lines())
      if (line.rfind("Pen", 0) != 0 && line.rfind("Brush", 0) != 0) out.push_back(line);
    return out;
  }

  // These members must live as long as DrawingContext points at them, which is why they belong to
  // the fixture and are not locals of SetUp.
  TSchPCBView view{0};
  TRect edges{};
  TLayerStack stack;
  TPCBBoardOption option{TPCBBoardOption::kBoardKind};  // mirror centre (60000000, 50000000)
  platform::RecordingCanvas window, buffer;
};

// ---- move, rotate, flip ----

TEST_F(PCBArcContext, MoveAndRotate) {
  TPCBArc arc = MakeArc({1000000, 0}, 1000000, 0, 900000);
  // The point is exactly one radius from the centre, so the radius stays and only the remembered
  // point changes. The move below leaves that point where it is.
  arc.SetRadiusByPoint({1000000, 1000000});
  arc.MoveBy(10, -10);
  EXPECT_EQ(FieldsOf(arc), (ArcFields{{1000010, -10}, {1000000, 1000000}, {2000010, -10}, {1000010, 999990}, 1000000,
                                   0, 900000}));
  // Moving refreshes the box, unlike the setters. Its left edge is 1000010 - 50000.
  EXPECT_EQ(arc.GetBox(), (TRect{950010, 1049990, 2050010, -50010}));

  arc = MakeArc({1000000, 0}, 1000000, 0, 900000);
  // Rotate takes whole degrees, while the stored angles change by 900000. The centre (1000000, 0)
  // turns about the origin to (0, 1000000).
  arc.Rotate(0, 0, 90, 0);
  EXPECT_EQ(FieldsOf(arc), (ArcFields{{0, 1000000}, {0, 0}, {0, 2000000}, {-1000000, 1000000}, 1000000, 900000, 1800000}));
  EXPECT_EQ(arc.GetBox(), (TRect{-1050000, 2050000, 50000, 950000}));

  arc.Rotate(0, 0, 0, 0);  // nothing for 0
  // With the last argument set, the given point (5, 5) is ignored and the centre stays fixed.
  arc.Rotate(5, 5, -90, 1);  // about its own centre
  EXPECT_EQ(FieldsOf(arc), (ArcFields{{0, 1000000}, {0, 0}, {1000000, 1000000}, {0, 2000000}, 1000000, 0, 900000}));

  // Turning back may leave an angle negative.
  TPCBArc back = MakeArc({0, 0}, 1000000, 3000000, 3600000);
  // The angles 300 and 360 become 400 and 460, which are stored as 40 and 100. Turning back gives
  // -60, which is kept, and 0, which as an end angle becomes 360. The start point still lands
  // correctly at (500000, -866025).
  back.Rotate(0, 0, 100, 0);
  back.Rotate(0, 0, -100, 0);
  EXPECT_EQ(back.GetStartAngle(), -600000);
  EXPECT_EQ(back.GetEndAngle(), 3600000);
  EXPECT_EQ(back.GetStartPoint(), (TPoint{500000, -866025}));
}

struct FlipRow {
  const char* name;
  std::int32_t layer, flipped;
};

// A flip mirrors x about the given point and exchanges the two ends, so the arc still runs
// counterclockwise: the old end (300000, 1050000) becomes the new start (-300000, 1050000). The
// angles stay 0 and 900000, so after a flip the stored points tell where the arc lies and the
// angles do not.
TEST_F(PCBArcContext, FlipUsesTheLayerStacksFlipMapAndKeepsTheAngles) {
  const FlipRow rows[] = {
      {"top overlay", kTopOverlay, kBottomOverlay},
      {"bottom overlay", kBottomOverlay, kTopOverlay},
      {"top copper", kTopLayer, kBottomLayer},
      {"solder", kTopSolder, kBottomSolder},
      {"used mid layers swap", 2, 3},
      {"mechanical stays", 55, 55},
      {"keep-out stays", kKeepoutLayer, kKeepoutLayer},
      {"unused mid layer stays", 10, 10},
  };
  for (const FlipRow& row : rows) {
    SCOPED_TRACE(row.name);
    TPCBArc arc = MakeArc({300000, 50000}, 1000000, 0, 900000);
    arc.SetLayer(row.layer);
    const ArcFields before = FieldsOf(arc);
    arc.Flip({0, 0});
    EXPECT_EQ(arc.GetLayer(), row.flipped);
    EXPECT_EQ(FieldsOf(arc), (ArcFields{{-300000, 50000}, {0, 0}, {-300000, 1050000}, {-1300000, 50000}, 1000000, 0,
                                     900000}));
    // The box follows the mirrored points: the left edge is -1300000 - 50000 and the right edge is
    // -300000 + 50000.
    EXPECT_EQ(arc.GetBox(), (TRect{-1350000, 1100000, -250000, 0}));
    // A second flip about the same point must undo the first completely, layer included.
    arc.Flip({0, 0});
    EXPECT_EQ(arc.GetLayer(), row.layer);
    EXPECT_EQ(FieldsOf(arc), before);
  }
}

// Without a layer stack in the drawing context, a flip takes the flip map of a new
// stack of the 73 default layers (only the top and bottom copper layers in use).
TEST_F(PCBArcContext, FlipWithoutALayerStackUsesTheDefaultStacksMap) {
  // Removes the stack that SetUp installed. Layers 2 and 47 now map to themselves, as do 0 and 74,
  // which lie outside the 73 layers.
  DrawingContext.CurrentLayerStack = nullptr;
  const struct {
    std::int32_t from, to;
  } rows[] = {
      {1, 48},  {48, 1},  {2, 2},   {47, 47}, {49, 49}, {64, 64}, {65, 66}, {66, 65},
      {67, 68}, {68, 67}, {69, 70}, {70, 69}, {71, 71}, {72, 72}, {73, 73}, {0, 0}, {74, 74},
  };
  // Every kind flips through the same rule; flipping back restores the layer.
  const auto flipped = [](auto shape, std::int32_t from) {
    // The shape is a by-value copy, so each call starts from a fresh object and leaves nothing
    // behind for the next row.
    shape.SetLayer(from);
    shape.Flip({100, 0});
    const std::int32_t once = shape.GetLayer();
    shape.Flip({100, 0});
    EXPECT_EQ(shape.GetLayer(), from);
    return once;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.from);
    const std::vector<std::int32_t> layers = {
        flipped(MakeArc({0, 0}, 1000000, 0, 900000), row.from), flipped(TPCBCircle(), row.from),
        flipped(TPCBLine(), row.from), flipped(TPCBRectangle(), row.from), flipped(TPCBPolygon(), row.from),
        flipped(TPCBText(), row.from)};
    // All six kinds must give the same layer, so one comparison covers the whole row.
    EXPECT_EQ(layers, std::vector<std::int32_t>(6, row.to));
  }
  // The geometry is mirrored without a layer stack too: the centre goes from 0 to 2 * 100 - 0 =
  // 200.
  TPCBArc arc = MakeArc({0, 0}, 1000000, 0, 900000);
  arc.Flip({100, 0});
  EXPECT_EQ(arc.GetCenter(), (TPoint{200, 0}));
}

TEST_F(PCBArcContext, TransformedBoxMirrorsAboutTheBoardCentreOnMirroredLayers) {
  // Its bound rectangle is 950000, 1050000, 2050000, -50000, from which the boxes below follow.
  // The arguments are the offset in x and y, the angle in 1/10000 degree, unlike Rotate, and the
  // flip flag. For the quarter turn about (100, 0), x becomes 100 - y, so it runs from 100 -
  // 1050000 = -1049900 to 50100.
  TPCBArc arc = MakeArc({1000000, 0}, 1000000, 0, 900000);
  EXPECT_EQ(arc.GetTransformedBox(0, 0, 0, 0), arc.GetBoundRect());
  // Offset, quarter turn about the offset, then mirrored about x = offset.
  EXPECT_EQ(arc.GetTransformedBox(100, 0, 900000, 0), (TRect{-1049900, 2050000, 50100, 950000}));
  EXPECT_EQ(arc.GetTransformedBox(0, 0, 0, 1), (TRect{-2050000, 1050000, -950000, -50000}));

  // Marks the arc's own layer as mirrored, which adds a mirror at the board centre from the option
  // object to the transformed box.
  stack.GetLayer(kTopLayer)->SetMirror(1);
  // About x = 60000000: x becomes 120000000 - x.
  EXPECT_EQ(arc.GetTransformedBox(0, 0, 0, 0), (TRect{120000000 - 2050000, 1050000, 120000000 - 950000, -50000}));
  // Flip and the mirrored layer together give the arc back where it was, moved.
  EXPECT_EQ(arc.GetTransformedBox(0, 0, 0, 1), (TRect{120000000 + 950000, 1050000, 120000000 + 2050000, -50000}));
}

// ---- drawing ----

TEST_F(PCBArcContext, DrawsArcsCirclesAndNothingWhereItMustNot) {
  // At 10000 units per pixel the circle spans pixels 400 to 600 on both axes. The recorded arc
  // lists this square, then the start at (600, 500) and the end at (500, 400).
  TPCBArc arc = MakeArc({5000000, 5000000}, 1000000, 0, 900000);
  TShapeDrawArgs args;
  // A value of 1 selects the buffer canvas and 0 the window canvas.
  args.CanvasSel = 1;
  arc.Draw(args);
  EXPECT_EQ(Figures(buffer), (std::vector<std::string>{"Arc 400 400 600 600 600 500 500 400"}));
  EXPECT_TRUE(window.Lines().empty());

  // A case is an angle pair, an optional change to the arguments or layers, and the figures
  // expected on the buffer canvas. An empty list means that nothing may be drawn there.
  struct Row {
    const char* name;
    std::int32_t start, end;
    std::function<void(TShapeDrawArgs&, TLayerStack&)> change;
    std::vector<std::string> figures;
  };
  const Row rows[] = {
      {"full turn is a circle", 0, 3600000, nullptr, {"Ellipse 400 400 600 600"}},
      {"equal angles are a circle", 900000, 900000, nullptr, {"Ellipse 400 400 600 600"}},
      {"0 to 10 is an arc, drawn as a line", 0, 10, nullptr, {"MoveTo 600 500", "LineTo 600 500"}},
      {"window canvas", 0, 900000, [](TShapeDrawArgs& a, TLayerStack&) { a.CanvasSel = 0; }, {}},
      {"hidden mode", 0, 900000, [](TShapeDrawArgs& a, TLayerStack&) { a.Mode = 2; }, {}},
      {"layer not visible", 0, 900000, [](TShapeDrawArgs&, TLayerStack& s) { s.GetLayer(1)->SetVisible(0); }, {}},
      {"flip layer not enabled", 0, 900000,
       [](TShapeDrawArgs& a, TLayerStack& s) {
         // A flipped arc is drawn as if on the opposite copper layer, so disabling the bottom
         // layer hides it although its own layer is still enabled.
         a.Flip = 1;
         s.GetLayer(kBottomLayer)->SetEnabled(0);
       },
       {}},
      {"offset out of view", 0, 900000, [](TShapeDrawArgs& a, TLayerStack&) { a.DX = 20000000; }, {}},
      {"offset out of view, forced", 0, 900000,
       [](TShapeDrawArgs& a, TLayerStack&) {
         // The offset moves the arc 2000 pixels to the right, beyond the 1000 pixel view. Force
         // skips the visibility test, so the same arc appears at 2400.
         a.DX = 20000000;
         a.Force = 1;
       },
       {"Arc 2400 400 2600 600 2600 500 2500 400"}},
      {"flipped about (DX, DY)", 0, 900000,
       [](TShapeDrawArgs& a, TLayerStack&) {
         // The centre is first moved to x = 11000000 and then mirrored about 6000000 to 1000000,
         // which is pixel 100. The ends are exchanged as in Flip, so the arc starts at (100, 400).
         a.DX = 6000000;
         a.Flip = 1;
       },
       {"Arc 0 400 200 600 100 400 0 500"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own layers, so that a change such as hiding a layer does not carry over to
    // the next.
    TLayerStack local;
    DrawingContext.CurrentLayerStack = &local;
    buffer.Clear();
    window.Clear();
    TShapeDrawArgs a;
    a.CanvasSel = 1;
    // Rows without a change hold an empty std::function, and calling one would throw.
    if (row.change) row.change(a, local);
    TPCBArc shape = MakeArc({5000000, 5000000}, 1000000, row.start, row.end);
    shape.Draw(a);
    EXPECT_EQ(Figures(buffer), row.figures);
  }
  // The local stack is gone after the loop, so the pointer goes back to the fixture's stack.
  DrawingContext.CurrentLayerStack = &stack;
}

TEST_F(PCBArcContext, DrawColoursFollowSelectionAltColourAndFlipLayer) {
  // A width of 20000 is 2 pixels, which is what the search for the pens below matches.
  TPCBArc arc = MakeArc({5000000, 5000000}, 1000000, 0, 900000, 20000);
  stack.GetLayer(kTopLayer)->SetColor(RGB(1, 2, 3));
  stack.GetLayer(kBottomLayer)->SetColor(RGB(4, 5, 6));
  TShapeDrawArgs args;
  args.CanvasSel = 1;
  arc.Draw(args);
  args.Flip = 1;
  // Without an offset the flipped arc would be centred at x = -5000000, out of view. With it the
  // centre lands at 2 * 5000000 - 10000000 = 0, where the arc still touches the view and is drawn.
  args.DX = 5000000;
  arc.Draw(args);
  // Clears the flip and the offset, so the alternative colour is tested on the plain arc.
  args = {};
  args.CanvasSel = 1;
  args.UseAlt = 1;
  args.AltColour = RGB(7, 8, 9);
  arc.Draw(args);
  std::vector<std::string> pens;
  // Collects just the 2 pixel solid pens, as other pens may be recorded around the drawing.
  for (const std::string& line : buffer.Lines())
    if (line.rfind("Pen ", 0) == 0 && line.find(" 2 Solid") != std::string::npos) pens.push_back(line);
  ASSERT_GE(pens.size(), 3u);
  EXPECT_NE(std::find(pens.begin(), pens.end(), "Pen " + std::to_string(RGB(1, 2, 3)) + " 2 Solid Copy"), pens.end());
  EXPECT_NE(std::find(pens.begin(), pens.end(), "Pen " + std::to_string(RGB(4, 5, 6)) + " 2 Solid Copy"), pens.end());
  EXPECT_NE(std::find(pens.begin(), pens.end(), "Pen " + std::to_string(RGB(7, 8, 9)) + " 2 Solid Copy"), pens.end());
}

TEST_F(PCBArcContext, RefreshCopiesTheTransformedBoundRect) {
  TPCBArc arc = MakeArc({5000000, 5000000}, 1000000, 0, 900000);  // bound rect 495..605 pixels
  // The bound rectangle covers pixels 495 to 605 across and 395 to 505 down. Left and top are
  // multiplied by 0.9 and right and bottom by 1.1: 495 * 0.9 = 445.5 becomes 446 and 605 * 1.1 =
  // 665.5 becomes 666.
  arc.RefreshScreenArea(1000, 0, 0, 0, 0);
  // Pixel edges scaled by 0.9 and 1.1, halves to even.
  arc.RefreshScreenArea(1000, 6000000, 0, 0, 1);  // x mirrored about 6000000: -5..105 pixels
  arc.RefreshScreenArea(1000, 0, 0, 1800000, 0);  // a half turn about the origin: off the surface
  // A negative left edge is cut to 0, while the right edge is not limited: in the third copy it is
  // -605 to -495 pixels across, so the right becomes -544 and the rectangle is still passed on.
  EXPECT_EQ(window.Lines(), (std::vector<std::string>{"CopyRect 446 356 666 556 from 446 356 666 556",
                                                      "CopyRect 0 356 116 556 from 0 356 116 556",
                                                      "CopyRect 0 1346 -544 1766 from 0 1346 -544 1766"}));
  // With no current view the call does nothing, so the count stays at 3.
  DrawingContext.CurrentView = nullptr;
  arc.RefreshScreenArea(1000, 0, 0, 0, 0);
  EXPECT_EQ(window.Lines().size(), 3u);
}

// ---- selection ----

struct PointRow {
  const char* name;
  // A nonzero all makes the point irrelevant. The value single is a mode: on a hit, 0 toggles and
  // 1 selects; on a miss, 1 deselects, while 2 leaves a selected arc selected and lists it again.
  std::uint8_t all, single;
  bool hit, selectedBefore;
  bool selectedAfter, listed;
  const char* canvas;  // "window" drawn at once, "buffer" redrawn and refreshed, "" nothing
};

// An arc that becomes selected is drawn straight onto the window. One that is deselected is
// redrawn in the buffer and its area is copied to the window.
TEST_F(PCBArcContext, SelectAtPoint) {
  const PointRow rows[] = {
      {"all, single, selected: deselect", 1, 1, false, true, false, false, "buffer"},
      {"all, single, clear: nothing", 1, 1, false, false, false, false, ""},
      {"all, clear: select whatever the point", 1, 0, false, false, true, true, "window"},
      {"all, selected: nothing", 1, 0, false, true, true, false, ""},
      {"miss, clear: nothing", 0, 0, false, false, false, false, ""},
      {"miss, multiple, selected: listed again", 0, 2, false, true, true, true, ""},
      {"miss, single, selected: deselect", 0, 1, false, true, false, false, "buffer"},
      {"hit, single: select", 0, 1, true, true, true, true, "window"},
      {"hit, toggle, clear: select", 0, 0, true, false, true, true, "window"},
      {"hit, toggle, selected: deselect", 0, 0, true, true, false, false, "buffer"},
  };
  for (const PointRow& row : rows) {
    SCOPED_TRACE(row.name);
    window.Clear();
    buffer.Clear();
    TPCBArc arc = MakeArc({5000000, 5000000}, 1000000, 0, 900000);
    arc.SetSelected(row.selectedBefore ? 1 : 0);
    // The list holds plain pointers to arcs owned elsewhere, here the local arc.
    std::vector<TPCBArc*> list;
    // The hit is the arc's start point, and the miss lies far outside its box.
    const TPoint point = row.hit ? TPoint{6000000, 5000000} : TPoint{0, 0};
    arc.SelectAtPoint(list, row.all, point, row.single, 0);
    EXPECT_EQ(arc.GetSelected(), row.selectedAfter ? 1 : 0);
    EXPECT_EQ(list, row.listed ? std::vector<TPCBArc*>{&arc} : std::vector<TPCBArc*>{});
    // Converted to std::string so that the comparisons below compare text and not pointers.
    const std::string canvas = row.canvas;
    EXPECT_EQ(!Figures(buffer).empty(), canvas == "buffer");
    // A redraw into the buffer is followed by its copy to the window.
    const std::vector<std::string> shown = Figures(window);
    if (canvas == "window") {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].rfind("Arc ", 0), 0u);
    } else if (canvas == "buffer") {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].rfind("CopyRect ", 0), 0u);
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
}

// A rectangle with its two modes, and the selection state before and after.
struct RectRow {
  const char* name;
  TRect rect;
  std::uint8_t insideMode, selectMode;
  bool selectedBefore, selectedAfter, listed;
};

// The first mode decides what matches: 1 takes arcs wholly inside the rectangle, 0 those that are
// not. The second decides what follows: with 1 a match is selected and listed and a non-match is
// deselected, with 0 a match is deselected and anything else stays as it was.
TEST_F(PCBArcContext, SelectInRect) {
  const TRect around{3000000, 7000000, 7000000, 3000000};
  const TRect exact{4950000, 6050000, 6050000, 4950000};  // GetBoundRect, edges included
  const TRect apart{0, 1000000, 1000000, 0};
  const RectRow rows[] = {
      {"inside: select", around, 1, 1, false, true, true},
      {"inside, edges touching: select", exact, 1, 1, false, true, true},
      {"inside, already selected: listed", around, 1, 1, true, true, true},
      {"not inside: deselect", apart, 1, 1, true, false, false},
      {"outside mode: select what is not inside", apart, 0, 1, false, true, true},
      {"outside mode, inside: deselect", around, 0, 1, true, false, false},
      {"deselect mode, match", around, 1, 0, true, false, false},
      {"deselect mode, no match: unchanged", apart, 1, 0, true, true, false},
  };
  for (const RectRow& row : rows) {
    SCOPED_TRACE(row.name);
    TPCBArc arc = MakeArc({5000000, 5000000}, 1000000, 0, 900000);
    arc.SetSelected(row.selectedBefore ? 1 : 0);
    std::vector<TPCBArc*> list;
    arc.SelectInRect(list, row.rect, row.insideMode, row.selectMode);
    EXPECT_EQ(arc.GetSelected(), row.selectedAfter ? 1 : 0);
    EXPECT_EQ(list.size(), row.listed ? 1u : 0u);
  }
}

TEST_F(PCBArcContext, SelectionNeedsASelectableLayer) {
  stack.GetLayer(kTopLayer)->SetSelectable(0);
  TPCBArc arc = MakeArc({5000000, 5000000}, 1000000, 0, 900000);
  std::vector<TPCBArc*> list;
  // Both calls would select the arc on a selectable layer: the first takes it whatever the point,
  // and the second rectangle covers the whole view. The layer has to stop them before they change,
  // list or draw anything.
  arc.SelectAtPoint(list, 1, {0, 0}, 0, 0);
  arc.SelectInRect(list, {0, 10000000, 10000000, 0}, 1, 1);
  EXPECT_EQ(arc.GetSelected(), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(buffer.Lines().empty());
  EXPECT_TRUE(window.Lines().empty());
}

// ---- exchange and contour ----

TEST(PCBArcExchange, SwapsContentsButNotSelection) {
  // The two arcs differ in geometry, width, layer and selection, so any field that is not swapped
  // can be seen. Selection belongs to the object and stays with it.
  TPCBArc a = MakeArc({1, 2}, 1000000, 0, 900000);
  TPCBArc b = MakeArc({3, 4}, 2000000, 900000, 1800000, 30000);
  a.SetSelected(1);
  b.SetLayer(70);
  const ArcFields fa = FieldsOf(a), fb = FieldsOf(b);
  a.Exchange(&b);
  EXPECT_EQ(FieldsOf(a), fb);
  EXPECT_EQ(FieldsOf(b), fa);
  EXPECT_EQ(a.GetLayer(), 70);
  EXPECT_EQ(a.GetWidth(), 30000);
  EXPECT_EQ(a.GetSelected(), 1);
  EXPECT_EQ(b.GetSelected(), 0);
  // Exchanging with null changes nothing.
  a.Exchange(nullptr);
  EXPECT_EQ(FieldsOf(a), fb);
}

TEST(PCBArcContour, OneCounterClockwiseArcElement) {
  const TPCBArc arc = MakeArc({10, 20}, 1000000, 0, 900000);
  std::vector<std::unique_ptr<TPCBBoardOutLine>> list;
  // Appends one new outline, owned by the list, that holds a single arc element. The arc itself is
  // const and is not altered.
  arc.AddContourTo(list);
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(list[0]->GetLineCount(), 1);
  // A plain pointer into the outline held by the list, valid while the list is unchanged.
  const TBasicLine* element = list[0]->GetLine(0);
  EXPECT_EQ(element->GetStartPoint(), arc.GetStartPoint());
  EXPECT_EQ(element->GetEndPoint(), arc.GetEndPoint());
  EXPECT_EQ(element->GetCenterPoint(), (TPoint{10, 20}));
  EXPECT_EQ(element->GetRadius(), 1000000);
  EXPECT_EQ(element->GetIsArc(), 1);
  EXPECT_EQ(element->GetArcDirection(), TDataBasicLine::kCounterClockwise);
}

}  // namespace
}  // namespace board
