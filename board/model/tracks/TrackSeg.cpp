/*
 * Keeps the geometry of a track segment and uses it for hit tests, nearest points, contours,
 * selection and drawing. The outline and box are derived from the ends, width and arc data, so
 * they must be brought up to date after those change and before a hit test or selection reads
 * them. Moving and turning carry the outline along and then work out the box again. Drawing takes
 * layers, colours, view and canvases from the shared DrawingContext, paints the copper first and
 * then fills the teardrops in rounds of strokes.
 */
#include "board/model/tracks/TrackSeg.h"

#include "board/model/tracks/TearDropRounds.h"

#include <algorithm>
#include <cmath>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/display/PCBView.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/FigureSelection.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/Geomira.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Callers that use Width / 2 instead drop the half unit, so for an odd width the two results can
// differ by one.
std::int32_t HalfWidthRounded(std::int32_t width) { return platform::RoundToInt(width * 0.5L); }

TPoint SegmentRotated(TPoint p, TPoint c, double degrees) {
  TPoint r;
  RotatePoint(&r, p.X, p.Y, c.X, c.Y, degrees);
  return r;
}

// Takes 64-bit values so that a sum can pass the 32-bit range before it is clamped to a legal
// coordinate.
TPoint At(std::int64_t x, std::int64_t y) { return {ClampShapeCoord(x), ClampShapeCoord(y)}; }

// The scratch strokes of a teardrop fill: on the target, unculled, in the colour.
TShapeDrawArgs TearDropDrawArgs(std::uint8_t target, TColorValue colour) {
  TShapeDrawArgs args;
  args.CanvasSel = target;
  args.Force = 1;
  args.AltColour = colour;
  args.UseAlt = 1;
  return args;
}

}  // namespace

std::int32_t MaxTearDropRounds(std::int32_t teardropWidth, std::int32_t h) {
  // Without a positive half width there is no step to count by, so one round is allowed. Otherwise
  // a width of 100 and h of 30 give 100 / 30 + 2 = 5 rounds, whose last inset of 9 * 30 = 270 is
  // well past the width.
  if (h <= 0) return 1;
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::max(teardropWidth, 0) / h + 2, 100000));
}

void TBaseTrackSeg::Assign(const TBaseTrackSeg* source) {
  if (source == nullptr) return;
  TDataTrackSeg::Assign(source);
  RouteMark = source->RouteMark;
  LayerRenumbered = source->LayerRenumbered;
  ClearanceOutline = source->ClearanceOutline;
  DistinctPoints = source->DistinctPoints;
  Outline.Assign(&source->Outline);
  RouterValue = source->RouterValue;
  RouterFlag = source->RouterFlag;
  RouterDirection = source->RouterDirection;
}

// Only a straight segment gets its rectangle rebuilt; an arc leaves Outline alone and is described
// by its box, centre and radius. The box is refreshed in both cases, so this one call is enough
// after a change of ends or width.
void TTrackSeg::UpdateOutline() {
  if (IsArc == 0) {
    TPoint corners[4];
    LineToAnyAngleRectangle(StartPoint.X, StartPoint.Y, EndPoint.X, EndPoint.Y, HalfWidthRounded(Width), corners, 3);
    Outline.SetPointCount(4);
    // SetPoint is given positions 1 to 4 for the corners held at 0 to 3.
    for (std::int32_t i = 0; i < 4; ++i) Outline.SetPoint(i + 1, corners[i]);
  }
  UpdateBox();
}

// Top is the larger Y. Ends (0, 0) and (100, 50) with width 20 give left -10, top 60, right 110
// and bottom -10. The sums are made in 64 bits and then clamped, so ends near the limit do not
// wrap.
void TTrackSeg::UpdateBox() {
  const std::int32_t e = HalfWidthRounded(Width);
  if (IsArc == 0) {
    const std::int64_t l = std::min(StartPoint.X, EndPoint.X), r = std::max(StartPoint.X, EndPoint.X);
    const std::int64_t t = std::max(StartPoint.Y, EndPoint.Y), b = std::min(StartPoint.Y, EndPoint.Y);
    Box = {ClampShapeCoord(l - e), ClampShapeCoord(t + e), ClampShapeCoord(r + e), ClampShapeCoord(b - e)};
    return;
  }
  // GetArcBox is given the ends in counter-clockwise order, so a reversed arc gets the same box.
  // The result bounds the centre line only and is then grown by half the width.
  const TPoint f = FirstEnd(), s = SecondEnd();
  TRect arc{};
  GetArcBox(&arc, f.X, f.Y, s.X, s.Y, ArcCenter.X, ArcCenter.Y, Radius);
  GetExtendDistanceBox(&Box, arc.Left, arc.Top, arc.Right, arc.Bottom, e);
}

double TTrackSeg::GetLength() const { return GetDistance(StartPoint.X, StartPoint.Y, EndPoint.X, EndPoint.Y); }

// A straight segment is tested against its outline grown by the tolerance, an arc by distance from
// its centre, then by its ends, then by angle. The cheap rejections come first.
bool TTrackSeg::HitTest(TPoint p, std::int32_t tolerance) const {
  if (IsArc == 0) {
    // An outline that was never built has too few corners to test, so the answer is a miss.
    if (Outline.GetPointCount() < 4) return false;
    // The outline grown by the tolerance stays within the box grown by twice it
    // (a turned side moves the box edge by at most the tolerance times root two),
    // so points beyond that cannot hit and skip the polygon test.
    const std::int64_t reach = 2LL * std::llabs(static_cast<std::int64_t>(tolerance)) + 2;
    if (p.X < Box.Left - reach || p.X > Box.Right + reach || p.Y < Box.Bottom - reach || p.Y > Box.Top + reach)
      return false;
    // The corners are grown in a local copy, which leaves the stored outline as it is. The fifth
    // entry repeats the first to close the polygon.
    TPoint corners[5];
    std::copy_n(Outline.GetPoints().begin(), 4, corners);
    PolygonExtendDistance(corners, 3, tolerance);
    corners[4] = corners[0];
    return IsPiontInPolygon(p.X, p.Y, corners, 4) != 0;
  }
  if (IsPointInBox(p.X, p.Y, Box.Left, Box.Top, Box.Right, Box.Bottom, 1) == 0) return false;
  const std::int64_t h = HalfWidthRounded(Width);
  const TPCBBoardOption* options = DrawingContext.CurrentBoardOption;
  // With no board options at hand the range falls back to 80000, which is 8 mil.
  const std::int64_t range = options != nullptr ? options->GetElectricalRange() : 80000;
  // This is how far the point lies from the centre line, inside or outside. A point at distance 90
  // from the centre of an arc of radius 100 is off by 10.
  const std::int64_t off = std::llabs(static_cast<std::int64_t>(GetDistance(ArcCenter.X, ArcCenter.Y, p.X, p.Y)) - Radius);
  if (off > h + range) return false;
  const TPoint f = FirstEnd(), s = SecondEnd();
  // The ends are round, so a point within half the width plus the tolerance of either end hits
  // whatever its angle.
  if (GetDistance(f.X, f.Y, p.X, p.Y) <= tolerance + h || GetDistance(s.X, s.Y, p.X, p.Y) <= tolerance + h) return true;
  const double o = GetAngle(ArcCenter.X, ArcCenter.Y, f.X, f.Y);
  const double q = GetAngle(ArcCenter.X, ArcCenter.Y, s.X, s.Y);
  const double t = GetAngle(ArcCenter.X, ArcCenter.Y, p.X, p.Y);
  if (std::fabs(o - q) >= 180) return true;
  auto between = [](double lo, double v, double hi) { return lo <= v && v <= hi; };
  // When the second end has the smaller angle the arc runs through 0, and all but the gap between
  // the ends counts. With o = 30 and q = 10, an angle of 20 misses and 200 hits.
  if (o <= 90) return q >= 180 ? between(o, t, q) : !between(q, t, o);
  if (o <= 180) return q >= 270 ? between(o, t, q) : !between(q, t, o);
  if (o <= 270) return !between(q, t, o);
  return !(q < t && t <= o);
}

bool TTrackSeg::IsPointOnCentreLine(TPoint p) const {
  if (StartPoint == EndPoint) return p == StartPoint;
  if (p == StartPoint || p == EndPoint) return true;
  if (IsArc == 1) {
    // Coordinates are turned into mils here, so the limit of 0.0001 below is one coordinate unit
    // either side of the radius.
    const long double dx = (static_cast<long double>(p.X) - ArcCenter.X) / 10000.0L;
    const long double dy = (static_cast<long double>(p.Y) - ArcCenter.Y) / 10000.0L;
    if (std::fabs(std::sqrt(dx * dx + dy * dy) - Radius / 10000.0L) > 0.0001L) return false;
    const TPoint f = FirstEnd(), s = SecondEnd();
    return IsAngleIn(GetAngle(ArcCenter.X, ArcCenter.Y, p.X, p.Y), GetAngle(ArcCenter.X, ArcCenter.Y, f.X, f.Y),
                     GetAngle(ArcCenter.X, ArcCenter.Y, s.X, s.Y)) != 0;
  }
  const TPoint& s = StartPoint;
  const TPoint& e = EndPoint;
  // Upright and level segments are compared exactly. Taking the upright case out here also lets
  // the slanted case below check the X range alone.
  if (s.X == e.X) return p.X == s.X && p.Y >= std::min(s.Y, e.Y) && p.Y <= std::max(s.Y, e.Y);
  if (s.Y == e.Y) return p.Y == s.Y && p.X >= std::min(s.X, e.X) && p.X <= std::max(s.X, e.X);
  const long double k = 10000.0L;
  // The cross product is the distance from the line times the segment's length, in square mils.
  // The limit therefore allows one unit off a segment 1 mil long, but only a hundredth of a unit
  // off one of 100 mil.
  const long double cross = (e.X / k - p.X / k) * (e.Y / k - s.Y / k) - (e.Y / k - p.Y / k) * (e.X / k - s.X / k);
  return std::fabs(cross) <= 0.0001L && p.X >= std::min(s.X, e.X) && p.X <= std::max(s.X, e.X);
}

// Finds the foot of p on the straight piece, or the point where the ray from the arc's centre
// through p meets the arc. When there is none it returns false and leaves result untouched.
bool TTrackSeg::GetNearestPoint(TPoint p, TPoint& result) const {
  TPoint found{0, 0};
  if (IsArc == 1) {
    // The centre gives no direction to look along, so it has no single nearest point.
    if (p == ArcCenter) return false;
    const double t = GetAngle(ArcCenter.X, ArcCenter.Y, p.X, p.Y);
    const TPoint f = FirstEnd(), s = SecondEnd();
    if (IsAngleIn(t, GetAngle(ArcCenter.X, ArcCenter.Y, f.X, f.Y), GetAngle(ArcCenter.X, ArcCenter.Y, s.X, s.Y)) == 0)
      return false;
    const platform::Extended radians = t / 180.0L * kShapePi;
    // With centre (0, 0), radius 50000 and p at (0, 80000) the angle is 90 and the point found is
    // (0, 50000).
    found = At(platform::Round(ArcCenter.X + Radius * platform::Cos(radians)),
               platform::Round(ArcCenter.Y + Radius * platform::Sin(radians)));
  } else if (GetVerPointLineSegment(p.X, p.Y, StartPoint.X, StartPoint.Y, EndPoint.X, EndPoint.Y, &found) == 0) {
    return false;
  }
  // A point already within 1 mil of the foot on both axes is returned unchanged instead of being
  // shifted slightly.
  if (std::llabs(static_cast<std::int64_t>(found.X) - p.X) <= 10000 &&
      std::llabs(static_cast<std::int64_t>(found.Y) - p.Y) <= 10000)
    found = p;
  result = found;
  return true;
}

void TTrackSeg::BuildClearanceOutline(std::int32_t clearance) {
  // The sum is made in 64 bits, so a large clearance cannot overflow it.
  const std::int64_t r = static_cast<std::int64_t>(clearance) + Width / 2;
  const std::int64_t l = GetDistance(StartPoint.X, StartPoint.Y, EndPoint.X, EndPoint.Y);
  const long double theta = std::atan2(static_cast<long double>(EndPoint.Y) - StartPoint.Y,
                                       static_cast<long double>(EndPoint.X) - StartPoint.X);
  // A segment of no length has no direction, so it is treated as pointing straight up.
  const long double a = StartPoint == EndPoint ? kShapePi / 2 : theta < 0 ? theta + 2 * kShapePi : theta;
  const long double c = std::cos(a), s = std::sin(a);
  const std::int64_t sx = StartPoint.X, sy = StartPoint.Y;
  // Offsets are laid out as if the segment ran along X from its start, then turned by its angle. A
  // length of 100 and reach of 30 put the corners at X -30 and 130 and Y -30 and 30, with further
  // points level with the ends at X 0 and 100.
  const std::int64_t offsets[8][2] = {{0, r}, {-r, r}, {-r, -r}, {0, -r}, {l, -r}, {l + r, -r}, {l + r, r}, {l, r}};
  ClearanceOutline.resize(8);
  for (std::size_t i = 0; i < 8; ++i) {
    const long double dx = offsets[i][0], dy = offsets[i][1];
    ClearanceOutline[i] = At(platform::Round(sx + dx * c - dy * s), platform::Round(sy + dy * c + dx * s));
  }
}

void TTrackSeg::AddDistinctPoint(TPoint p) {
  if (std::find(DistinctPoints.begin(), DistinctPoints.end(), p) == DistinctPoints.end()) DistinctPoints.push_back(p);
}

namespace {

// Appends one element built in the scratch element (the contour keeps a copy).
void AddElement(TPCBBoardOutLine& contour, TBasicLine& scratch, TPoint from, TPoint to, bool arc, TPoint centre,
                std::int32_t radius, std::uint8_t sense) {
  scratch.SetStartPoint(from);
  scratch.SetEndPoint(to);
  // One scratch element serves lines and arcs in turn, so the arc mark is written every time.
  scratch.SetIsArc(arc ? 1 : 0);
  if (arc) {
    scratch.SetCenterPoint(centre);
    scratch.SetRadius(radius);
    scratch.SetArcDirection(sense);
  }
  contour.AddLine(&scratch);
}

}  // namespace

void TTrackSeg::AppendContour(std::vector<std::unique_ptr<TPCBBoardOutLine>>* list) const {
  if (list == nullptr) return;
  auto contour = std::make_unique<TPCBBoardOutLine>();
  // A segment of no length is a round dot. Two half circles, left to right and back again, close
  // its contour; this is checked before IsArc, so it covers arcs with equal ends too.
  if (StartPoint == EndPoint) {
    TBasicLine scratch;
    const std::int64_t h = Width / 2, x = StartPoint.X, y = StartPoint.Y;
    AddElement(*contour, scratch, At(x - h, y), At(x + h, y), true, StartPoint, static_cast<std::int32_t>(h), 0);
    AddElement(*contour, scratch, At(x + h, y), At(x - h, y), true, StartPoint, static_cast<std::int32_t>(h), 0);
  } else if (IsArc == 1) {
    AddArcContour(*contour);
  } else {
    AddLineContour(*contour);
  }
  list->push_back(std::move(contour));
}

// Walks round the copper clockwise with two sides and two half-circle caps, each element starting
// where the one before it ended. Upright, level and slanted segments differ only in how the
// corners are found.
void TTrackSeg::AddLineContour(TPCBBoardOutLine& contour) const {
  TPoint s = StartPoint;
  const TPoint e = EndPoint;
  // Ends that differ by no more than 1 mil on an axis are lined up, in the local copy only. From
  // (0, 0) to (500000, 4000) the start becomes (0, 4000) and the level case applies. If both axes
  // are that close, the ends coincide and the upright case is used.
  if (std::llabs(static_cast<std::int64_t>(s.X) - e.X) <= 10000) s.X = e.X;
  if (std::llabs(static_cast<std::int64_t>(s.Y) - e.Y) <= 10000) s.Y = e.Y;
  const std::int32_t h = Width / 2;
  TBasicLine scratch;
  auto line = [&](TPoint a, TPoint b) { AddElement(contour, scratch, a, b, false, {0, 0}, 0, 0); };
  auto arc = [&](TPoint a, TPoint b, TPoint c) { AddElement(contour, scratch, a, b, true, c, h, 0); };
  if (s.X == e.X) {
    // The lower and upper ends are sorted out first, so the walk has the same sense whichever way
    // the segment was drawn.
    const TPoint b = s.Y <= e.Y ? s : e, t = s.Y <= e.Y ? e : s;
    arc(At(t.X - h, t.Y), At(t.X + static_cast<std::int64_t>(h), t.Y), t);
    line(At(t.X + static_cast<std::int64_t>(h), t.Y), At(b.X + static_cast<std::int64_t>(h), b.Y));
    arc(At(b.X + static_cast<std::int64_t>(h), b.Y), At(b.X - static_cast<std::int64_t>(h), b.Y), b);
    line(At(b.X - static_cast<std::int64_t>(h), b.Y), At(t.X - static_cast<std::int64_t>(h), t.Y));
  } else if (s.Y == e.Y) {
    const TPoint lf = s.X <= e.X ? s : e, r = s.X <= e.X ? e : s;
    arc(At(lf.X, lf.Y - static_cast<std::int64_t>(h)), At(lf.X, lf.Y + static_cast<std::int64_t>(h)), lf);
    line(At(lf.X, lf.Y + static_cast<std::int64_t>(h)), At(r.X, r.Y + static_cast<std::int64_t>(h)));
    arc(At(r.X, r.Y + static_cast<std::int64_t>(h)), At(r.X, r.Y - static_cast<std::int64_t>(h)), r);
    line(At(r.X, r.Y - static_cast<std::int64_t>(h)), At(lf.X, lf.Y - static_cast<std::int64_t>(h)));
  } else {
    // The end is turned back about the start until the segment lies level, the half width is added
    // in Y, and the corners are turned forward again. From (0, 0) to (300000, 400000) with h
    // 100000, the level end is (500000, 0) and p3 and p4 come out at (220000, 460000) and (380000,
    // 340000).
    const double a = GetAngle(s.X, s.Y, e.X, e.Y);
    const TPoint e0 = SegmentRotated(e, s, -a);
    const TPoint p1 = SegmentRotated(At(s.X, s.Y + static_cast<std::int64_t>(h)), s, a);
    const TPoint p2 = SegmentRotated(At(s.X, s.Y - static_cast<std::int64_t>(h)), s, a);
    const TPoint p3 = SegmentRotated(At(e0.X, e0.Y + static_cast<std::int64_t>(h)), s, a);
    const TPoint p4 = SegmentRotated(At(e0.X, e0.Y - static_cast<std::int64_t>(h)), s, a);
    line(p1, p3);
    arc(p3, p4, e);
    line(p4, p2);
    arc(p2, p1, s);
  }
}

void TTrackSeg::AddArcContour(TPCBBoardOutLine& contour) const {
  const std::int32_t h = HalfWidthRounded(Width);
  const TPoint f = FirstEnd(), g = SecondEnd(), c = ArcCenter;
  // Shifts a point along its ray from the centre. Turned level, the point lies straight to the
  // right of the centre, so a change in X alone is a change in radius.
  auto onRay = [&](TPoint p, std::int64_t delta) {
    const double a = GetAngle(c.X, c.Y, p.X, p.Y);
    const TPoint flat = SegmentRotated(p, c, -a);
    return SegmentRotated(At(flat.X + delta, flat.Y), c, a);
  };
  const TPoint fIn = onRay(f, -h), fOut = onRay(f, h), gIn = onRay(g, -h), gOut = onRay(g, h);
  TBasicLine scratch;
  // The order closes the loop: cap at the first end, inner edge, cap at the second end, outer edge
  // back. The two edges are walked in opposite directions round the centre, hence sense 1 for the
  // inner and 0 for the outer. Radius 100 with h 10 gives edges of radius 90 and 110.
  AddElement(contour, scratch, fOut, fIn, true, f, h, 0);
  AddElement(contour, scratch, fIn, gIn, true, c, ClampShapeCoord(static_cast<std::int64_t>(Radius) - h), 1);
  AddElement(contour, scratch, gIn, gOut, true, g, h, 0);
  AddElement(contour, scratch, gOut, fOut, true, c, ClampShapeCoord(static_cast<std::int64_t>(Radius) + h), 0);
}

void TTrackSeg::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  StartPoint = OffsetPoint(StartPoint, dx, dy);
  EndPoint = OffsetPoint(EndPoint, dx, dy);
  if (IsArc == 1) ArcCenter = OffsetPoint(ArcCenter, dx, dy);
  // The outline is shifted rather than rebuilt, so it has to be current before the move. The box
  // is worked out afresh afterwards and needs the new ends and centre.
  Outline.MoveBy(dx, dy);
  if (TearDropAtStart == 1) StartTearDrop.MoveBy(dx, dy);
  if (TearDropAtEnd == 1) EndTearDrop.MoveBy(dx, dy);
  UpdateBox();
}

// The ends, centre and outline share one sine and cosine, which keeps them in step with each
// other. The radius and arc direction are not changed by a turn.
void TTrackSeg::Rotate(std::int32_t cx, std::int32_t cy, double angle) {
  const TTurn turn(angle);
  StartPoint = turn.Apply(StartPoint, cx, cy);
  EndPoint = turn.Apply(EndPoint, cx, cy);
  if (IsArc == 1) ArcCenter = turn.Apply(ArcCenter, cx, cy);
  Outline.Rotate(cx, cy, turn.C, turn.S);
  if (TearDropAtStart == 1) StartTearDrop.Rotate(cx, cy, angle);
  if (TearDropAtEnd == 1) EndTearDrop.Rotate(cx, cy, angle);
  UpdateBox();
}

// With start A, end B and direction 0 the first end is A. Afterwards the start is B, the end is A
// and the direction is 1, so FirstEnd still gives A.
void TTrackSeg::Reverse() {
  std::swap(StartPoint, EndPoint);
  if (IsArc == 1) ArcDirection ^= 1;
}

void TTrackSeg::GetDrawPoints(TPoint& start, TPoint& end, TPoint& centre) const {
  start = StartPoint;
  end = EndPoint;
  // The centre is written for arcs only, so a caller that passes it on must give it a value
  // beforehand, as Draw does.
  if (IsArc == 1) centre = ArcCenter;
  if (!IsShapeLayerMirrored(Layer)) return;
  start = BoardMirrorPoint(start);
  end = BoardMirrorPoint(end);
  if (IsArc == 1) {
    centre = BoardMirrorPoint(centre);
    // Mirroring turns a counter-clockwise arc into a clockwise one. Exchanging the ends restores
    // the sense without touching ArcDirection.
    std::swap(start, end);
  }
}

void TTrackSeg::Draw(TColorValue colour, std::uint8_t useColour, std::uint8_t target, std::uint8_t force,
                     std::uint8_t mode) const {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  const TLayer* layer = stack != nullptr ? stack->GetLayer(Layer) : nullptr;
  // A missing, disabled or hidden layer draws nothing, even when force is 1; force only skips the
  // view test on the next line.
  if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1) return;
  if (force != 1 && !IsBoxInView(Box)) return;
  TPoint start, end, centre{0, 0};
  GetDrawPoints(start, end, centre);
  TDrawArgs args;
  args.CanvasSel = target;
  args.Mode = mode;
  args.Colour = layer->GetColor();
  args.Selected = Selected != 0 ? 1 : 0;
  args.AltColour = colour;
  args.UseAlt = useColour == 1 ? 1 : 0;
  args.Overlay = stack->GetCurrentLayerCode() == Layer ? 1 : 0;
  DrawTrackSegment(args, start, end, centre, IsArc, Radius, ArcDirection, Width);
  const TPCBsystemColor* colours = DrawingContext.CurrentColors;
  // Teardrops are filled with one plain colour, so it is settled here: the selection colour goes
  // before the caller's colour, and that before the layer's.
  TColorValue teardropColour = useColour == 1 ? colour : layer->GetColor();
  if (Selected != 0 && colours != nullptr) teardropColour = colours->GetSelectionsColor();
  DrawTearDrops(target, teardropColour);
}

void TTrackSeg::DrawTearDrops(std::uint8_t target, TColorValue colour) const {
  // Teardrop strokes take the half width of the segment itself, so they are as wide as the track
  // they join.
  const std::int32_t h = HalfWidthRounded(Width);
  auto draw = [&](const TDataTearDrop& t) {
    if (t.GetVisible() != 1) return;
    if (t.GetKind() == kTearDropStraight) FillLineTearDrop(t, target, h, colour);
    if (t.GetKind() == kTearDropArc) FillArcTearDrop(t, target, h, colour);
  };
  if (TearDropAtStart == 1) draw(StartTearDrop);
  if (TearDropAtEnd == 1) draw(EndTearDrop);
}

// Works out the strokes that fill a teardrop, from the outside inwards, and hands each round to
// visit. It returns the number of rounds visited, or 0 for a kind other than straight or arc.
std::int32_t ForEachTearDropRound(const TDataTearDrop& drop, std::uint8_t kind, std::int32_t h,
                                  TTearDropRoundVisit visit, void* context) {
  if (kind != kTearDropStraight && kind != kTearDropArc) return 0;
  const TPoint c = drop.GetAnchor(), a0 = drop.GetStartPoint(), b = drop.GetEndPoint();
  const double a = GetAngle(c.X, c.Y, b.X, b.Y);
  const TPoint r0 = SegmentRotated(a0, c, -a);
  // The edge is turned about the anchor into the frame where the end point lies level with it. The
  // fill is done once the edge, less half a stroke, falls below the start point in that frame.
  auto crossed = [&](TPoint edge) { return static_cast<std::int64_t>(SegmentRotated(edge, c, -a).Y) - h < r0.Y; };
  // Bounded: a fill whose edge computation keeps failing would otherwise never end.
  const std::int32_t limit = MaxTearDropRounds(drop.GetWidth(), h);
  std::int32_t rounds = 0;
  for (std::int32_t k = 0; k < limit; ++k) {
    TTearDropRound round;
    // Each round starts again from the full teardrop, since the calls below work on the edges in
    // place.
    round.Edge1 = a0;
    round.Edge2 = b;
    // Insets are odd multiples of h, so strokes 2h wide lie side by side: with h 5 they are
    // centred at 5, 15 and 25.
    const std::int32_t inset = platform::ClampToInt32(static_cast<std::int64_t>(h) * (2 * k + 1));
    if (kind == kTearDropStraight) {
      GetTearDropCrossCirclePoint(c.X, c.Y, &round.Edge1, &round.Edge2, drop.GetWidth(), inset);
      visit(context, round);
      ++rounds;
      // The straight kind draws the round that crosses and then stops, whereas the arc kind below
      // stops before drawing it.
      if (crossed(round.Edge1)) break;
      continue;
    }
    // A round with no solution is skipped and not counted, but it still uses up one of the allowed
    // rounds.
    if (GetTearDropCrossCircleaArcPoint(c.X, c.Y, &round.Edge1, &round.Edge2, drop.GetWidth(), inset,
                                        &round.Centre1, &round.Centre2) == 0)
      continue;
    if (crossed(round.Edge1)) break;
    visit(context, round);
    ++rounds;
  }
  return rounds;
}

std::int32_t TTrackSeg::FillLineTearDrop(const TDataTearDrop& t, std::uint8_t target, std::int32_t h,
                                         TColorValue colour) const {
  // With no canvas for the target nothing can be drawn, so the rounds are not worked out at all.
  if ((target == 1 ? DrawingContext.BufferCanvas : DrawingContext.WindowCanvas) == nullptr) return 0;
  const TShapeDrawArgs args = TearDropDrawArgs(target, colour);
  TPCBLine line;
  line.SetWidth(platform::ClampToInt32(2LL * h));
  line.SetLayer(Layer);
  const TPoint b = t.GetEndPoint();
  auto draw = [&](const TTearDropRound& round) {
    // Each round is a pair of strokes that fan out from the teardrop's end point to its two edges.
    for (const TPoint& to : {round.Edge1, round.Edge2}) {
      line.SetStartPoint(b);
      line.SetEndPoint(to);
      line.UpdateBox();
      line.Draw(args);
    }
  };
  return ForEachTearDropRound(t, kTearDropStraight, h, draw);
}

std::int32_t TTrackSeg::FillArcTearDrop(const TDataTearDrop& t, std::uint8_t target, std::int32_t h,
                                        TColorValue colour) const {
  if ((target == 1 ? DrawingContext.BufferCanvas : DrawingContext.WindowCanvas) == nullptr) return 0;
  const TShapeDrawArgs args = TearDropDrawArgs(target, colour);
  const TPoint b = t.GetEndPoint();
  auto angle = [](TPoint centre, TPoint p) {
    // Arc angles are handed over in 1/10000 degree, so 90 degrees becomes 900000.
    return platform::RoundToInt(GetAngle(centre.X, centre.Y, p.X, p.Y) * 10000.0);
  };
  auto drawArc = [&](TPoint centre, TPoint from, TPoint to) {
    TPCBArc arc;
    arc.SetWidth(platform::ClampToInt32(2LL * h));
    arc.SetLayer(Layer);
    arc.MoveCenterTo(centre);
    // The radius is measured to the end point, so both arcs of a round pass through it and meet
    // there.
    arc.SetRadius(GetDistance(centre.X, centre.Y, b.X, b.Y));
    arc.SetStartAngle(angle(centre, from));
    arc.SetEndAngle(angle(centre, to));
    arc.UpdateBox();
    arc.Draw(args);
  };
  auto draw = [&](const TTearDropRound& round) {
    drawArc(round.Centre1, round.Edge1, b);
    drawArc(round.Centre2, b, round.Edge2);
  };
  return ForEachTearDropRound(t, kTearDropArc, h, draw);
}

void TTrackSeg::RepaintFromBuffer(std::int32_t clientHeight) {
  // The box decides which area is copied, so it is refreshed first. The segment must already have
  // been drawn in the buffer.
  UpdateBox();
  CopyScreenArea(Box, clientHeight, DrawingContext.CurrentView, DrawingContext.WindowCanvas,
                 DrawingContext.BufferCanvas);
}

// Direct drawing goes straight to the window. Otherwise the segment is drawn in the buffer and its
// box is copied across. The 255 has no effect, because useColour is 0 and the layer or selection
// colour is used.
void TTrackSeg::Redraw(std::uint8_t direct) {
  if (direct == 1) {
    Draw(255, 0, 0, 1, 0);
    return;
  }
  Draw(255, 0, 1, 1, 0);
  RepaintFromBuffer(GetCurrentClientHeight());
}

void TTrackSeg::SelectInBox(std::vector<TTrackSeg*>& list, const TRect& box, std::uint8_t select,
                            std::uint8_t inside) {
  // A segment on a layer that cannot be selected is left out before its box is compared.
  if (!IsShapeLayerSelectable(Layer)) return;
  SelectFigureInBox(*this, list, Box, box, inside, select, [this] { Redraw(0); });
}

void TTrackSeg::SelectAtPoint(std::uint8_t whole, TPoint p, std::uint8_t mode, std::uint8_t redraw,
                              std::vector<TTrackSeg*>& list, std::int32_t tolerance) {
  // The hit test is passed as a callable bound to this point and tolerance, so a straight segment
  // needs its outline built beforehand. Both ways of redrawing are handed over, first direct and
  // then through the buffer.
  SelectFigureAtPoint(
      *this, list, whole, mode, redraw, [&] { return HitTest(p, tolerance); }, [this] { Redraw(1); },
      [this] { Redraw(0); });
}

}  // namespace board
