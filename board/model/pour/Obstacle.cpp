/*
 * Builds closed contours of lines and arcs around circles, tracks, rectangles, polygons and arcs,
 * grown by the clearance plus half the pour width and, for tracks and arcs, half their own width.
 * The usual build clears the contour, appends the elements in travel order and ends in
 * FinishBuild, which derives the vertices from them. An arc may also leave a free circle in its
 * middle, which goes into a separate hole object. Each object owns its holes and extra lines, and
 * copies them deeply. The builders do not call UpdateBox, so it has to run after a change of shape
 * and before IsPointInside or BoxesOverlap, which read the stored Box.
 */
#include "board/model/pour/Obstacle.h"

#include <cmath>
#include <cstdlib>

#include "board/model/ModelHelpers.h"
#include "board/model/pour/ContourCutting.h"
#include "board/model/pour/ContourPolygon.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/pour/QuadrantCut.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "geometry/GeoBasic.h"
#include "geometry/PolygonGeometry.h"

namespace board {

using platform::Extended;
using pour::RoundCoord;

namespace {

TBasicLine Line(TPoint start, TPoint end) { return pour::ContourElement(start, end); }

TBasicLine Arc(TPoint start, TPoint end, TPoint centre, std::int32_t radius, std::uint8_t direction) {
  return pour::ContourElement(start, end, 1, centre, radius, direction);
}

TPoint Rotated(TPoint p, TPoint about, double angle) {
  TPoint result{0, 0};
  RotatePoint(&result, p.X, p.Y, about.X, about.Y, angle);
  return result;
}

// The point moved by `by` along the ray from the centre through it (negative: toward
// the centre).
TPoint AlongRadius(TPoint p, TPoint centre, std::int32_t by) {
  // The point is turned onto the horizontal ray to the right of the centre, where a radial move is
  // just a change of X, and then turned back. With centre (0,0), point (0,100) and by = 10 it
  // becomes (100,0), then (110,0), then (0,110).
  const double angle = GetAngle(centre.X, centre.Y, p.X, p.Y);
  TPoint turned = Rotated(p, centre, -angle);
  turned.X = platform::ClampToInt32(static_cast<std::int64_t>(turned.X) + by);
  return Rotated(turned, centre, angle);
}

// Four clockwise quarter arcs of the circle, from its leftmost point.
void AppendCircle(TPCBBoardOutLine& contour, TPoint c, std::int32_t r) {
  // Neighbouring quarters share the same end point value, so the contour closes without a rounding
  // gap.
  const TPoint w{c.X - r, c.Y}, n{c.X, c.Y + r}, e{c.X + r, c.Y}, s{c.X, c.Y - r};
  for (const auto& [from, to] : {std::pair{w, n}, std::pair{n, e}, std::pair{e, s}, std::pair{s, w}}) {
    const TBasicLine arc = Arc(from, to, c, r, TDataBasicLine::kClockwise);
    contour.AddLine(&arc);
  }
}

// The polygon of the vertices grown by the distance, as lines between its
// consecutive points. The vertices are taken open, each once: a list closed by
// hand, or a point given twice in a row, would meet the growth as a side of no
// direction and bend the outline into a sliver.
void AppendGrownPolygon(TPCBBoardOutLine& contour, const std::vector<TPoint>& vertices, std::int32_t distance) {
  std::vector<TPoint> closed;
  closed.reserve(vertices.size() + 1);
  for (const TPoint& p : vertices)
    if (closed.empty() || closed.back() != p) closed.push_back(p);
  while (closed.size() > 1 && closed.back() == closed.front()) closed.pop_back();
  if (closed.empty()) return;
  // The first vertex is repeated at the end so that the loop below also yields the closing side.
  // The count passed on leaves the repeat out: A, A, B, C, A is reduced to A, B, C, stored as A,
  // B, C, A and passed with count 3.
  closed.push_back(closed.front());
  PolygonToExtendDistance(closed.data(), static_cast<std::int32_t>(closed.size()) - 1, distance);
  for (std::size_t i = 0; i + 1 < closed.size(); ++i) {
    const TBasicLine side = Line(closed[i], closed[i + 1]);
    contour.AddLine(&side);
  }
}

// Growth of an arc's band: clearance + (pour width + arc width) / 2.
Extended ArcGrowth(std::int32_t clearance, std::int32_t pourWidth, const TPCBArc& arc) {
  // Halving in floating point keeps the half of an odd sum until the caller rounds. Clearance 100,
  // pour width 20 and arc width 30 give 125.
  return clearance + (static_cast<Extended>(pourWidth) + arc.GetWidth()) / 2;
}

}  // namespace

TObstacle::~TObstacle() {
  ClearExtraLines();
  ClearHoles();
}

// Assigning an object to itself must stop here, because the copy below frees the holes and extra
// lines before it reads the source's. A null source empties both lists and passes null on to the
// base class. Working values such as InsideMark, StartIndex and MergeFailed are not among the
// fields copied here.
void TObstacle::Assign(const TObstacle* source) {
  if (source == this) return;
  if (source == nullptr) {
    ClearHoles();
    ClearExtraLines();
    TPCBBoardOutLine::Assign(nullptr);
    return;
  }
  KeepClear = source->KeepClear;
  Isolated = source->Isolated;
  OwnNet = source->OwnNet;
  ShapeKind = source->ShapeKind;
  Box = source->Box;
  AssignHoles(source);
  AssignExtraLines(source);
  TPCBBoardOutLine::Assign(source);
}

// Replaces the holes by deep copies; Assign on each copy brings along the holes of that hole too.
// The source has to be another object, since the own list is freed first.
void TObstacle::AssignHoles(const TObstacle* source) {
  ClearHoles();
  if (source == nullptr) return;
  for (const auto& hole : source->Holes) {
    auto copy = std::make_unique<TObstacle>();
    copy->Assign(hole.get());
    AddHole(std::move(copy));
  }
}

void TObstacle::AssignExtraLines(const TObstacle* source) {
  ClearExtraLines();
  if (source == nullptr) return;
  for (const auto& line : source->ExtraLines) AddExtraLine(line.get());
}

// Stores a copy, so the caller keeps its line. The number is set after the insertion and replaces
// the copied one: the first line gets 1, the next 2.
void TObstacle::AddExtraLine(const TBasicLine* line) {
  if (line == nullptr) return;
  auto copy = std::make_unique<TBasicLine>();
  copy->Assign(line);
  ExtraLines.push_back(std::move(copy));
  ExtraLines.back()->SetNumber(GetExtraLineCount());
}

void TObstacle::ClearHoles() { FreeEntriesLastToFirst(Holes); }
void TObstacle::ClearExtraLines() { FreeEntriesLastToFirst(ExtraLines); }

// Takes ownership and ignores null. The outline number is the position counted from 1, while
// GetHole counts from 0.
void TObstacle::AddHole(std::unique_ptr<TObstacle> hole) {
  if (hole == nullptr) return;
  Holes.push_back(std::move(hole));
  Holes.back()->SetOutlineNumber(GetHoleCount());
}

// An index out of range gives null. The hole stays owned by this object, so the pointer is valid
// only until the holes are cleared.
TObstacle* TObstacle::GetHole(std::int32_t index) const {
  return index >= 0 && index < GetHoleCount() ? Holes[static_cast<std::size_t>(index)].get() : nullptr;
}

TBasicLine* TObstacle::GetExtraLine(std::int32_t index) const {
  return index >= 0 && index < GetExtraLineCount() ? ExtraLines[static_cast<std::size_t>(index)].get() : nullptr;
}

void TObstacle::SetKeepClear(std::uint8_t value) { StoreChanged(KeepClear, value); }
void TObstacle::SetIsolated(std::uint8_t value) { StoreChanged(Isolated, value); }
void TObstacle::SetOwnNet(std::uint8_t value) { StoreChanged(OwnNet, value); }
void TObstacle::SetInsideMark(std::uint8_t value) { StoreChanged(InsideMark, value); }
void TObstacle::SetMergeFailed(std::uint8_t value) { StoreChanged(MergeFailed, value); }
void TObstacle::SetStartIndex(std::int32_t value) { StoreChanged(StartIndex, value); }
void TObstacle::SetShapeKind(std::uint8_t value) { StoreChanged(ShapeKind, value); }

// Passes the mark on to the lines present now; lines added later need another call.
void TObstacle::SetOwnerMark(std::uint8_t value) {
  OwnerMark = value;
  for (std::int32_t i = 0; i < GetLineCount(); ++i) GetLine(i)->SetOwnerMark(value);
}

// A contour without lines keeps its previous Box. Holes are updated recursively, each with its own
// Box.
void TObstacle::UpdateBox() {
  if (GetLineCount() > 0) GetBoundRect(Box);
  for (auto& hole : Holes) hole->UpdateBox();
}

std::uint8_t TObstacle::BoxesOverlap(const TObstacle* other) const {
  if (other == nullptr) return 0;
  return pour::BoxesTouch(Box, other->Box) ? 1 : 0;
}

// Reaches the direct holes only, not the holes inside them; SetWidthAll works the same way.
void TObstacle::SetSelectedAll(std::uint8_t value) {
  SetSelected(value);
  for (auto& hole : Holes) hole->SetSelected(value);
}

void TObstacle::SetWidthAll(std::int32_t value) {
  SetLineWidth(value);
  for (auto& hole : Holes) hole->SetLineWidth(value);
}

// The box test rejects distant points before the costlier contour test. Points exactly on the box
// edge still go on to ContainsPoint. An outdated Box would give wrong rejections here.
std::uint8_t TObstacle::IsPointInside(TPoint point) {
  if (point.X < Box.Left || point.X > Box.Right || point.Y < Box.Bottom || point.Y > Box.Top) return 0;
  return ContainsPoint(point) ? 1 : 0;
}

std::uint8_t TObstacle::IsPointInsideNumbered(TPoint point) { return ContainsPointByNumber(point) ? 1 : 0; }

std::uint8_t TObstacle::IsSelfCrossing() {
  TPoint at{0, 0};
  return FindSelfCrossing(*this, at) ? 1 : 0;
}

// Drops the results of earlier cutting and tracing; the elements, holes and Box are left alone by
// the assignments here.
void TObstacle::ResetWork() {
  CutPoints.clear();
  TouchPoints.clear();
  InsideMark = 0;
  StartIndex = 0;
  ResetTraceState(*this);
}

std::uint8_t TObstacle::Grow(std::int32_t distance) { return GrowByPolygon(*this, distance) ? 1 : 0; }

void TObstacle::SplitArcsAtQuadrants() { board::SplitArcsAtQuadrants(*this); }

void TObstacle::PrepareArcs() {
  if (HasArc()) SplitArcsAtQuadrantsByNumber(*this);
}

void TObstacle::RemoveLoops() {
  if (GetLineCount() > 0) board::RemoveLoops(*this);
}

std::int32_t TObstacle::SplitAgainst(TObstacle* other, std::uint8_t& overlap, std::uint8_t flag) {
  // Set before the null test, so the caller reads a defined value even when there is nothing to
  // cut against.
  overlap = 0;
  if (other == nullptr) return 0;
  return board::SplitAgainst(*this, *other, overlap, flag);
}

// The parameter last is an inclusive index: 2 takes three points, -1 takes none, and an index
// beyond the list takes the whole list.
void TObstacle::MarkPoints(const std::vector<TPoint>& points, std::int32_t last, std::uint8_t /*flag*/) {
  const std::size_t count = std::min(points.size(), static_cast<std::size_t>(std::max(last + 1, 0)));
  InsertCrossMarks(*this, std::vector<TPoint>(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count)));
}

void TObstacle::ClearContourForBuild() { ClearAndFree(); }

// Has to follow the last AddLine, since the vertices are built from the elements in the contour at
// that moment.
void TObstacle::FinishBuild(std::uint8_t kind) {
  BuildVertices(*this);
  ShapeKind = kind;
}

// A null circle leaves the existing contour as it was. Clearance 100, pour width 40 and radius 200
// give a contour radius of 320.
void TObstacle::BuildCircle(std::int32_t clearance, std::int32_t pourWidth, const TPCBCircle* circle) {
  if (circle == nullptr) return;
  ClearContourForBuild();
  AppendCircle(*this, circle->GetCenter(), clearance + platform::Half(pourWidth) + circle->GetRadius());
  FinishBuild(kCircle);
}

void TObstacle::BuildLine(std::int32_t clearance, std::int32_t pourWidth, std::uint8_t keepShort, const TPCBLine* line) {
  if (line == nullptr) return;
  BuildLineFrom(clearance, pourWidth, keepShort, line->GetStartPoint(), line->GetEndPoint(), line->GetWidth());
}

void TObstacle::BuildLineFrom(std::int32_t clearance, std::int32_t pourWidth, std::uint8_t keepShort, TPoint start,
                              TPoint end, std::int32_t width) {
  TPoint s = start;
  const TPoint e = end;
  // Differences of up to 10000 on an axis are flattened by moving the start onto the end's
  // coordinate, so nearly straight tracks take the exact branches below without rotation. If both
  // axes are that close, the track shrinks to a point.
  if (std::llabs(static_cast<long long>(s.X) - e.X) <= 10000) s.X = e.X;
  if (std::llabs(static_cast<long long>(s.Y) - e.Y) <= 10000) s.Y = e.Y;
  ClearContourForBuild();
  // A track shrunk to a point becomes a circle. With keepShort set it goes on into the vertical
  // branch instead, where low and high coincide and the two caps together form the circle.
  if (s == e && keepShort == 0) {
    const TPoint centre{RoundCoord((static_cast<Extended>(s.X) + e.X) / 2), RoundCoord((static_cast<Extended>(s.Y) + e.Y) / 2)};
    AppendCircle(*this, centre, clearance + platform::Half(pourWidth) + platform::Half(width));
    FinishBuild(kCircle);
    return;
  }
  // The widths are added in 64 bits before halving, so their sum cannot overflow.
  const std::int32_t g = clearance + static_cast<std::int32_t>(platform::Half64(static_cast<std::int64_t>(width) + pourWidth));
  std::vector<TBasicLine> parts;
  if (s.X == e.X) {
    const TPoint low = s.Y < e.Y ? s : (e.Y < s.Y ? e : e);
    const TPoint high = s.Y < e.Y ? e : (e.Y < s.Y ? s : s);
    // Runs clockwise: over the top cap from left to right, down the right side, round the bottom
    // cap and up the left side. Each element starts where the one before it ends.
    parts = {Arc({high.X - g, high.Y}, {high.X + g, high.Y}, high, g, 0), Line({high.X + g, high.Y}, {low.X + g, low.Y}),
             Arc({low.X + g, low.Y}, {low.X - g, low.Y}, low, g, 0), Line({low.X - g, low.Y}, {high.X - g, high.Y})};
  } else if (s.Y == e.Y) {
    const TPoint low = s.X < e.X ? s : e;
    const TPoint high = s.X < e.X ? e : s;
    // The same clockwise round, starting with the left cap from bottom to top.
    parts = {Arc({low.X, low.Y - g}, {low.X, low.Y + g}, low, g, 0), Line({low.X, low.Y + g}, {high.X, high.Y + g}),
             Arc({high.X, high.Y + g}, {high.X, high.Y - g}, high, g, 0), Line({high.X, high.Y - g}, {low.X, low.Y - g})};
  } else {
    // The track is turned about its start into the horizontal, offset by g up and down, and the
    // four corners are turned back. For (0,0) to (30000,40000) and g = 5000, m is (50000,0), a
    // becomes (-4000,3000) and b (26000,43000), each 5000 from its track end.
    const double theta = GetAngle(s.X, s.Y, e.X, e.Y);
    const TPoint m = Rotated(e, s, -theta);
    const TPoint a = Rotated({s.X, s.Y + g}, s, theta);
    const TPoint b = Rotated({m.X, m.Y + g}, s, theta);
    const TPoint d = Rotated({m.X, m.Y - g}, s, theta);
    const TPoint f = Rotated({s.X, s.Y - g}, s, theta);
    // The centre of the end cap goes through the same two turns as b and d, so that it carries
    // similar rounding to theirs.
    const TPoint mBack = Rotated(m, s, theta);
    parts = {Line(a, b), Arc(b, d, mBack, g, 0), Line(d, f), Arc(f, a, s, g, 0)};
  }
  for (const TBasicLine& part : parts) AddLine(&part);
  FinishBuild(kSlot);
}

void TObstacle::BuildRectangle(std::int32_t clearance, std::int32_t pourWidth, const TPCBRectangle* rectangle) {
  if (rectangle == nullptr) return;
  ClearContourForBuild();
  // Consecutive points become sides, which is why the corners are passed in the order 1, 4, 2, 3.
  AppendGrownPolygon(*this,
                     {rectangle->GetCorner1(), rectangle->GetCorner4(), rectangle->GetCorner2(), rectangle->GetCorner3()},
                     clearance + platform::Half(pourWidth));
  FinishBuild(kRectangle);
}

void TObstacle::BuildPolygon(std::int32_t clearance, std::int32_t pourWidth, const TPCBPolygon* polygon) {
  if (polygon == nullptr) return;
  std::vector<TPoint> points = polygon->GetPoints();
  // The polygon's own point count decides how many entries are used; a negative count is taken as
  // 0.
  points.resize(static_cast<std::size_t>(std::max(polygon->GetPointCount(), 0)));
  BuildPolygonFrom(clearance, pourWidth, points);
}

void TObstacle::BuildPolygonFrom(std::int32_t clearance, std::int32_t pourWidth, const std::vector<TPoint>& points) {
  ClearContourForBuild();
  // Without points the contour stays empty and ShapeKind keeps its previous value.
  if (points.empty()) return;
  AppendGrownPolygon(*this, points, clearance + platform::Half(pourWidth));
  FinishBuild(kPolygon);
}

// Chooses the outline by sweep and by the growth g compared with the arc. Up to 180 degrees, g
// below the radius gives a band with an inner arc, otherwise a filled shape. Above 180 degrees, g
// below half the chord gives a band; otherwise the end caps meet across the gap and BuildArcWide
// closes it. A null arc changes neither the contour nor holeFlag.
void TObstacle::BuildArc(TObstacle* hole, std::int32_t clearance, std::uint8_t& holeFlag, const TPCBArc* arc,
                         std::int32_t pourWidth) {
  if (arc == nullptr) return;
  holeFlag = 0;
  ClearContourForBuild();
  if (hole != nullptr) hole->ClearAndFree();
  Extended sweep = static_cast<Extended>(arc->GetEndAngle()) / 10000 - static_cast<Extended>(arc->GetStartAngle()) / 10000;
  // Angles are held in 1/10000 degree and may pass through zero: from 350 to 10 gives -340,
  // corrected to 20.
  if (sweep < 0) sweep += 360;
  const std::int64_t chord = GetDistance(arc->GetStartPoint().X, arc->GetStartPoint().Y, arc->GetEndPoint().X,
                                         arc->GetEndPoint().Y);
  // Both sides of the comparisons are doubled to stay in whole numbers. Clearance 100, arc width
  // 40 and pour width 60 give 300, so a radius of 200, doubled to 400, leaves room for the inner
  // arc.
  const std::int64_t twoG = 2LL * clearance + arc->GetWidth() + pourWidth;
  const std::int64_t twoR = 2LL * arc->GetRadius();
  // Equal start and end angles count as a full circle. This case needs a hole object; without one
  // the contour stays empty and holeFlag 0.
  if (sweep == 0 || sweep == 360) {
    if (hole != nullptr) holeFlag = BuildArcWide(hole, clearance, 1, arc, pourWidth);
    return;
  }
  if (sweep <= 180) {
    if (twoG < twoR) {
      BuildArcBand(clearance, pourWidth, arc);
    } else {
      BuildArcFilled(clearance, pourWidth, arc);
    }
  } else if (twoG < chord) {
    BuildArcBand(clearance, pourWidth, arc);
  } else {
    if (hole != nullptr) holeFlag = BuildArcWide(hole, clearance, 0, arc, pourWidth);
    // BuildArcWide has already called FinishBuild, so the common ending is skipped.
    return;
  }
  FinishBuild(kArc);
}

// Walks the start cap inward, the inner arc from start to end, the end cap outward and the outer
// arc back. The inner arc has radius r - g, so g has to be smaller than r. Clearing and finishing
// are left to BuildArc.
void TObstacle::BuildArcBand(std::int32_t clearance, std::int32_t pourWidth, const TPCBArc* arc) {
  if (arc == nullptr) return;
  const std::int32_t g = RoundCoord(ArcGrowth(clearance, pourWidth, *arc));
  const TPoint c = arc->GetCenter(), ps = arc->GetStartPoint(), pe = arc->GetEndPoint();
  const std::int32_t r = arc->GetRadius();
  const TPoint inS = AlongRadius(ps, c, -g), outS = AlongRadius(ps, c, g);
  const TPoint inE = AlongRadius(pe, c, -g), outE = AlongRadius(pe, c, g);
  const TBasicLine parts[] = {Arc(outS, inS, ps, g, 0), Arc(inS, inE, c, r - g, 1), Arc(inE, outE, pe, g, 0)};
  for (const TBasicLine& part : parts) AddLine(&part);
  TBasicLine outer = Arc(outE, outS, c, r + g, 0);
  SplitOuterArc(outer, arc, g);
}

// Finds where the two end caps of radius growth cross, on the perpendicular bisector of the chord.
// The chord is turned to the horizontal, the height above its middle follows from Pythagoras, and
// the point is turned back. A chord of 60000 and a growth of 50000 give halves and radii of 3 and
// 5, so a height of 40000. The flag fromChord takes half the chord from the distance of the end
// points instead of from the turned point.
TPoint TObstacle::ArcCornerX(const TPCBArc& arc, std::int32_t growth, bool fromChord) const {
  const TPoint ps = arc.GetStartPoint(), pe = arc.GetEndPoint();
  const double t = GetAngle(ps.X, ps.Y, pe.X, pe.Y);
  const TPoint peTurned = Rotated(pe, ps, -t);
  const Extended halfChord = fromChord ? static_cast<Extended>(GetDistance(ps.X, ps.Y, pe.X, pe.Y)) / 2
                                       : std::fabs(static_cast<Extended>(ps.X) - peTurned.X) / 2;
  const Extended gm = static_cast<Extended>(growth) / 10000;
  const Extended hm = halfChord / 10000;
  // The absolute value keeps the root real when rounding pushes the difference slightly below
  // zero.
  const std::int32_t h = RoundCoord(std::sqrt(std::fabs(gm * gm - hm * hm)) * 10000);
  const TPoint x{static_cast<std::int32_t>(platform::Half64(static_cast<std::int64_t>(ps.X) + peTurned.X)),
                 platform::ClampToInt32(static_cast<std::int64_t>(ps.Y) + h)};
  return Rotated(x, ps, t);
}

// Used when the growth reaches the radius and no inner arc is left: the two end caps meet directly
// at the corner x, and the outer arc closes the shape.
void TObstacle::BuildArcFilled(std::int32_t clearance, std::int32_t pourWidth, const TPCBArc* arc) {
  if (arc == nullptr) return;
  const std::int32_t g = RoundCoord(ArcGrowth(clearance, pourWidth, *arc));
  const TPoint c = arc->GetCenter(), ps = arc->GetStartPoint(), pe = arc->GetEndPoint();
  const TPoint outS = AlongRadius(ps, c, g), outE = AlongRadius(pe, c, g);
  const TPoint x = ArcCornerX(*arc, g, false);
  const TBasicLine parts[] = {Arc(outS, x, ps, g, 0), Arc(x, outE, pe, g, 0)};
  for (const TBasicLine& part : parts) AddLine(&part);
  TBasicLine outer = Arc(outE, outS, c, arc->GetRadius() + g, 0);
  SplitOuterArc(outer, arc, g);
}

// Draws the outer boundary, a full circle or the outer arc closed by two caps meeting in the gap,
// and returns 1 when a free circle remains in the middle. With r = 500 and g = 150 the outer
// radius is 650 and the free one 350.
std::uint8_t TObstacle::BuildArcWide(TObstacle* hole, std::int32_t clearance, std::uint8_t full, const TPCBArc* arc,
                                     std::int32_t pourWidth) {
  if (arc == nullptr) return 0;
  const std::int32_t g = RoundCoord(ArcGrowth(clearance, pourWidth, *arc));
  const TPoint c = arc->GetCenter(), ps = arc->GetStartPoint(), pe = arc->GetEndPoint();
  const std::int32_t r = arc->GetRadius();
  if (full == 0) {
    const TPoint outS = AlongRadius(ps, c, g), outE = AlongRadius(pe, c, g);
    const TPoint x = ArcCornerX(*arc, g, true);
    const TBasicLine parts[] = {Arc(outS, x, ps, g, 0), Arc(x, outE, pe, g, 0), Arc(outE, outS, c, g + r, 0)};
    for (const TBasicLine& part : parts) AddLine(&part);
  } else if (hole != nullptr) {
    AddCircleTo(g + r, c, this);
  }
  FinishBuild(kArc);
  // Once the growth reaches the radius, the middle is covered completely and there is no hole.
  if (g >= r) return 0;
  if (hole != nullptr) AddCircleTo(r - g, c, hole);
  return 1;
}

// Appends to the target without clearing it; BuildArc empties both contours beforehand. ShapeKind
// is set on this object, not on the target.
void TObstacle::AddCircleTo(std::int32_t radius, TPoint centre, TPCBBoardOutLine* target) {
  if (target == nullptr) return;
  AppendCircle(*target, centre, radius);
  BuildVertices(*target);
  ShapeKind = kCircle;
}

// Adds the outer arc in pieces of step degrees. The step is chosen so that the chord of a piece
// just touches the inner circle: (r + g) * cos(step / 2) = r - g. With r = 300 and g = 100 the
// ratio is 0.5 and the step 120 degrees.
void TObstacle::SplitOuterArc(TBasicLine& element, const TPCBArc* arc, std::int32_t growth) {
  if (arc == nullptr) return;
  const Extended r = arc->GetRadius();
  const Extended ratio = std::clamp((r - growth) / (r + growth), -1.0L, 1.0L);
  const double step = static_cast<double>(2 * std::acos(ratio) * 180 / pour::kPi);
  // The limit is the open angle of the arc, 360 minus its sweep, and h is what remains of the full
  // turn after each piece. For a sweep of 270 and a step of 120, h runs 240, 120, 0 against a
  // limit of 90: two full pieces, then a rest of 30.
  Extended limit = static_cast<Extended>(arc->GetStartAngle()) / 10000 - static_cast<Extended>(arc->GetEndAngle()) / 10000;
  if (limit < 0) limit += 360;
  const TPoint end = element.GetEndPoint();
  const TPoint centre = arc->GetCenter();
  // A step of 0 (no growth) would never finish; the arc then stays whole.
  for (Extended h = 360 - step; step > 0 && h > limit; h -= step) {
    // The negative angle moves clockwise from the arc's end back to its start. After each piece
    // the element is set to run from the cut to the original end, so the call after the loop adds
    // exactly the rest.
    const TPoint p = Rotated(element.GetStartPoint(), centre, -step);
    element.SetEndPoint(p);
    AddLine(&element);
    element.SetStartPoint(p);
    element.SetEndPoint(end);
  }
  AddLine(&element);
}

}  // namespace board
