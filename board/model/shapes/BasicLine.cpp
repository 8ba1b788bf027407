/*
 * Implements the contour element: copying, hit testing, projection, bending, moving, drawing and
 * loading of a line or arc. Arc code first orders the two ends as from and to, so that the sweep
 * between them runs counter-clockwise whatever ArcDirection says, and the geometry helpers need
 * just that one case. BoundRect is a cache: edits to the points leave it stale until
 * UpdateBoundRect runs. The crossing, touch and outline lists share one block that is allocated on
 * first mutable access.
 */
#include "board/model/shapes/BasicLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>

#include "board/model/display/DrawingLayer.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/display/PCBsystemColor.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/ArcGeometry.h"
#include "geometry/CircleArcCrossing.h"
#include "geometry/GeoBasic.h"
#include "geometry/LineGeometry.h"
#include "geometry/PolygonGeometry.h"
#include "platform/Numerics.h"
#include "platform/RecordReader.h"
#include "board/model/ModelHelpers.h"

namespace board {

namespace {

using platform::Extended;

// Rounded to the nearest unit, halves to even; a result beyond the 32-bit range is
// held at its nearest end rather than wrapped.
std::int32_t RoundCoord(Extended value) {
  // A NaN has no place in the ordering std::clamp relies on, so it is turned into 0 before the
  // clamp.
  if (std::isnan(value)) return 0;
  constexpr Extended kMax = static_cast<Extended>(std::numeric_limits<std::int32_t>::max());
  constexpr Extended kMin = static_cast<Extended>(std::numeric_limits<std::int32_t>::min());
  return platform::ClampToInt32(platform::Round(std::clamp(value, kMin, kMax)));
}

// Halves go to the even neighbour: 1 and 2 give 1.5 and so 2, while 2 and 3 give 2.5 and also 2.
TPoint RoundedMidpoint(TPoint a, TPoint b) {
  return {RoundCoord((static_cast<Extended>(a.X) + b.X) / 2.0L), RoundCoord((static_cast<Extended>(a.Y) + b.Y) / 2.0L)};
}

// Works in integers; the sum is formed in 64 bits because two large coordinates together can
// exceed 32.
TPoint TruncatedMidpoint(TPoint a, TPoint b) {
  return {platform::ClampToInt32(platform::Half64(static_cast<std::int64_t>(a.X) + b.X)),
          platform::ClampToInt32(platform::Half64(static_cast<std::int64_t>(a.Y) + b.Y))};
}

std::int32_t Distance(TPoint a, TPoint b) { return GetDistance(a.X, a.Y, b.X, b.Y); }

double Angle(TPoint from, TPoint to) { return GetAngle(from.X, from.Y, to.X, to.Y); }

// Layout of the stored element body; bytes beyond it are ignored.
constexpr std::size_t kStoredBodySize = 31;

}  // namespace

// ---- TDataBasicLine ----

void TDataBasicLine::AssignData(const TDataBasicLine* source) {
  if (source == nullptr) return;
  Number = source->Number;
  Selected = source->Selected;
  FillDirection = source->FillDirection;
  StartPoint = source->StartPoint;
  EndPoint = source->EndPoint;
  IsArc = source->IsArc;
  CenterPoint = source->CenterPoint;
  ArcDirection = source->ArcDirection;
  Radius = source->Radius;
  Visible = source->Visible;
}

// Each setter touches its own field only. Moving an end this way adjusts neither the centre and
// radius of an arc nor BoundRect, so the caller keeps them consistent.
void TDataBasicLine::SetNumber(std::int32_t value) { StoreChanged(Number, value); }
void TDataBasicLine::SetSelected(std::uint8_t value) { StoreChanged(Selected, value); }
void TDataBasicLine::SetStartPoint(TPoint value) { StoreChanged(StartPoint, value); }
void TDataBasicLine::SetEndPoint(TPoint value) { StoreChanged(EndPoint, value); }
void TDataBasicLine::SetIsArc(std::uint8_t value) { StoreChanged(IsArc, value); }
void TDataBasicLine::SetCenterPoint(TPoint value) { StoreChanged(CenterPoint, value); }
void TDataBasicLine::SetArcDirection(std::uint8_t value) { StoreChanged(ArcDirection, value); }
void TDataBasicLine::SetRadius(std::int32_t value) { StoreChanged(Radius, value); }

// ---- TBaseBasicLine ----

void TBaseBasicLine::AssignBase(const TBaseBasicLine* source) {
  if (source == nullptr) return;
  AssignData(source);
  OverlapKind = source->OverlapKind;
  StartLink = source->StartLink;
  EndLink = source->EndLink;
  StartAtCross = source->StartAtCross;
  EndAtCross = source->EndAtCross;
  OwnerMark = source->OwnerMark;
  Used = source->Used;
  VisitCount = source->VisitCount;
  Overlapping = source->Overlapping;
  HasCross = source->HasCross;
  ListIndex = source->ListIndex;
  BoundRect = source->BoundRect;
}

void TBaseBasicLine::SetOverlapKind(std::uint8_t value) { StoreChanged(OverlapKind, value); }
void TBaseBasicLine::SetStartLink(std::int32_t value) { StoreChanged(StartLink, value); }
void TBaseBasicLine::SetEndLink(std::int32_t value) { StoreChanged(EndLink, value); }
void TBaseBasicLine::SetStartAtCross(std::uint8_t value) { StoreChanged(StartAtCross, value); }
void TBaseBasicLine::SetEndAtCross(std::uint8_t value) { StoreChanged(EndAtCross, value); }
void TBaseBasicLine::SetOwnerMark(std::uint8_t value) { StoreChanged(OwnerMark, value); }
void TBaseBasicLine::SetUsed(std::uint8_t value) { StoreChanged(Used, value); }
void TBaseBasicLine::SetVisitCount(std::int32_t value) { StoreChanged(VisitCount, value); }
void TBaseBasicLine::SetOverlapping(std::uint8_t value) { StoreChanged(Overlapping, value); }
void TBaseBasicLine::SetHasCross(std::uint8_t value) { StoreChanged(HasCross, value); }
void TBaseBasicLine::SetListIndex(std::int32_t value) { StoreChanged(ListIndex, value); }

// ---- TBasicLine ----

TBasicLine::TBasicLine(const TBasicLine& other)
    : TBaseBasicLine(other),
      BulgeSide(other.BulgeSide),
      PointLists(other.PointLists ? std::make_unique<TPointLists>(*other.PointLists) : nullptr) {}

// A full copy, unlike Assign: BulgeSide and all three lists are taken over, and a source without
// lists drops this element's. Each element owns its own block, so later changes to one do not show
// in the other.
TBasicLine& TBasicLine::operator=(const TBasicLine& other) {
  if (this == &other) return *this;
  TBaseBasicLine::operator=(other);
  BulgeSide = other.BulgeSide;
  PointLists = other.PointLists ? std::make_unique<TPointLists>(*other.PointLists) : nullptr;
  return *this;
}

TBasicLine::~TBasicLine() = default;

// The mutable list getters come through here, so even looking at a list of a non-const element
// allocates the block. HasCrossPoints, HasTouchPoints and the const getters do not.
TBasicLine::TPointLists& TBasicLine::Lists() {
  if (!PointLists) PointLists = std::make_unique<TPointLists>();
  return *PointLists;
}

// One shared empty vector that lets the const getters return a reference when an element has no
// lists.
const std::vector<TPoint>& TBasicLine::NoPoints() {
  static const std::vector<TPoint> none;
  return none;
}

void TBasicLine::Assign(const TBasicLine* source) {
  if (source == nullptr) return;
  AssignBase(source);
  // HasCrossPoints also proves that the source's block exists, which makes the dereference valid.
  if (source->HasCrossPoints()) Lists().Cross = source->PointLists->Cross;
}

void TBasicLine::SetCrossCount(std::int32_t n) {
  const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
  // A negative count acts as 0. Emptying an element that has no lists returns here, so no block is
  // allocated just to stay empty.
  if (size == 0 && !PointLists) return;
  // Entries below the new size keep their values; only added ones are (0,0). Lists makes the block
  // if needed, so the next line can use PointLists directly.
  Lists().Cross.resize(size, TPoint{0, 0});
  PointLists->Touch.resize(size, TPoint{0, 0});
}

// OwnerMark, Used, BoundRect and the outline points survive. The block itself is kept too, ready
// for the next pass.
void TBasicLine::ResetTraceState() {
  StartAtCross = 0;
  EndAtCross = 0;
  StartLink = 0;
  EndLink = 0;
  VisitCount = 0;
  OverlapKind = 0;
  Overlapping = 0;
  ListIndex = 0;
  HasCross = 0;
  if (PointLists) {
    PointLists->Cross.clear();
    PointLists->Touch.clear();
  }
}

// For a clockwise arc about (0,0) from (10,0) to (0,10) the from end is the end point at 90
// degrees and the to end is the start at 0, a counter-clockwise sweep of 270 degrees.
double TBasicLine::GetFromAngle() const {
  if (IsArc != 1) return 0.0;
  return Angle(CenterPoint, ArcDirection == 1 ? StartPoint : EndPoint);
}

double TBasicLine::GetToAngle() const {
  if (IsArc != 1) return 0.0;
  return Angle(CenterPoint, ArcDirection == 1 ? EndPoint : StartPoint);
}

void TBasicLine::UpdateBoundRect() {
  if (IsArc == 1) {
    const TPoint from = ArcDirection == 1 ? StartPoint : EndPoint;
    const TPoint to = ArcDirection == 1 ? EndPoint : StartPoint;
    GetArcBox(&BoundRect, from.X, from.Y, to.X, to.Y, CenterPoint.X, CenterPoint.Y, Radius);
    return;
  }
  // Ends (5,1) and (2,8) give left 2, top 8, right 5, bottom 1.
  BoundRect = {std::min(StartPoint.X, EndPoint.X), std::max(StartPoint.Y, EndPoint.Y),
               std::max(StartPoint.X, EndPoint.X), std::min(StartPoint.Y, EndPoint.Y)};
}

bool TBasicLine::HitTest(TPoint point, std::int32_t distance) const {
  // A distance of 10000 gives a reach of 15004, above the 14142 or so that a corner can be away.
  // The limits are formed in 64 bits so that they cannot wrap near the ends of the coordinate
  // range.
  if (IsArc != 1) {
    // The rectangle's corners lie within the distance times the square root of
    // two of the ends (and a unit or two of rounding): a point beyond the ends'
    // box grown by more than that is no hit, with no rectangle to build.
    const std::int64_t reach = std::llabs(std::int64_t{distance}) * 3 / 2 + 4;
    if (point.X < std::int64_t{std::min(StartPoint.X, EndPoint.X)} - reach ||
        point.X > std::int64_t{std::max(StartPoint.X, EndPoint.X)} + reach ||
        point.Y < std::int64_t{std::min(StartPoint.Y, EndPoint.Y)} - reach ||
        point.Y > std::int64_t{std::max(StartPoint.Y, EndPoint.Y)} + reach)
      return false;
    std::array<TPoint, 5> corners{};
    LineToAnyAngleRectangle(StartPoint.X, StartPoint.Y, EndPoint.X, EndPoint.Y, distance, corners.data(), 3);
    // Repeats the first corner to close the ring.
    corners[4] = corners[0];
    return IsPiontInPolygon(point.X, point.Y, corners.data(), 4) == 1;
  }
  const TPoint from = ArcDirection == 1 ? StartPoint : EndPoint;
  const TPoint to = ArcDirection == 1 ? EndPoint : StartPoint;
  TRect box{};
  GetArcBox(&box, from.X, from.Y, to.X, to.Y, CenterPoint.X, CenterPoint.Y, Radius);
  if (IsPointInBox(point.X, point.Y, box.Left, box.Top, box.Right, box.Bottom, 1) != 1) return false;
  const std::int64_t gap = static_cast<std::int64_t>(Distance(CenterPoint, point)) - Radius;
  // The band lies on both sides of the circle and excludes its edge: with radius 50000 and
  // distance 2000, a point 51999 from the centre passes and one at 52000 fails. A distance of 0
  // therefore never hits an arc.
  if (std::llabs(gap) >= distance) return false;
  // Being near the circle is not enough; the direction from the centre must also fall within the
  // arc's sweep.
  return IsAngleInArcStartAndEnd(Angle(CenterPoint, from), Angle(CenterPoint, to), Angle(CenterPoint, point)) == 1;
}

TPoint TBasicLine::ProjectPoint(TPoint point) const {
  if (IsArc == 1) {
    const TPoint from = ArcDirection == 1 ? StartPoint : EndPoint;
    const TPoint to = ArcDirection == 1 ? EndPoint : StartPoint;
    // The ray from the centre has no direction at the centre itself: the nearer end decides.
    if (point != CenterPoint) {
      const Extended dx = static_cast<Extended>(point.X) - CenterPoint.X;
      const Extended dy = static_cast<Extended>(point.Y) - CenterPoint.Y;
      const Extended length = std::sqrt(dx * dx + dy * dy);
      // Stretches the ray to radius plus length, so it passes the circle whether the point is
      // inside or outside. With centre (0,0), radius 50 and point (6,8), length is 10, scale 6 and
      // the far end (36,48), and the circle is crossed at (30,40).
      const Extended scale = (static_cast<Extended>(Radius) + length) / length;
      const TPoint far{RoundCoord(CenterPoint.X + dx * scale), RoundCoord(CenterPoint.Y + dy * scale)};
      TPoint p{0, 0};
      TPoint q{0, 0};
      if (GetArcAndLineSegInterSectPoint(from.X, from.Y, to.X, to.Y, CenterPoint.X, CenterPoint.Y, CenterPoint.X,
                                         CenterPoint.Y, far.X, far.Y, &p, &q) > 0) {
        return p;
      }
    }
    // Reached when the ray misses the arc's sweep or has no direction. Equal distances choose the
    // to end.
    const double toFrom = GetSqrDistance(point.X, point.Y, from.X, from.Y);
    const double toTo = GetSqrDistance(point.X, point.Y, to.X, to.Y);
    return toFrom < toTo ? from : to;
  }
  TPoint foot{0, 0};
  GetVerCrossPoint(&foot, point.X, point.Y, StartPoint.X, StartPoint.Y, EndPoint.X, EndPoint.Y);
  const std::int32_t left = std::min(StartPoint.X, EndPoint.X);
  const std::int32_t right = std::max(StartPoint.X, EndPoint.X);
  const std::int32_t top = std::max(StartPoint.Y, EndPoint.Y);
  const std::int32_t bottom = std::min(StartPoint.Y, EndPoint.Y);
  // The foot lies on the endless line through both ends, so being in their box means being between
  // them. For the line (0,0) to (100,0) and the point (130,40), the foot (130,0) is outside and
  // the end (100,0) is returned.
  if (IsPointInBox(foot.X, foot.Y, left, top, right, bottom, 1) == 1) return foot;
  const double toStart = GetSqrDistance(foot.X, foot.Y, StartPoint.X, StartPoint.Y);
  const double toEnd = GetSqrDistance(foot.X, foot.Y, EndPoint.X, EndPoint.Y);
  return toStart < toEnd ? StartPoint : EndPoint;
}

TPoint TBasicLine::GetMiddlePoint() const {
  if (IsArc == 1) {
    TPoint middle{0, 0};
    // MiddleArcPoint takes its angles as integers in 1/10000 degree, so 90.5 degrees goes in as
    // 905000.
    MiddleArcPoint(&middle, Radius, RoundCoord(static_cast<Extended>(GetFromAngle()) * 10000.0L),
                   RoundCoord(static_cast<Extended>(GetToAngle()) * 10000.0L), CenterPoint.X, CenterPoint.Y);
    return middle;
  }
  return RoundedMidpoint(StartPoint, EndPoint);
}

bool TBasicLine::IsPointInArcSegment(TPoint point) const {
  if (point == StartPoint || point == EndPoint) return true;
  if (Distance(CenterPoint, point) > Radius) return false;
  const double from = GetFromAngle();
  const double to = GetToAngle();
  // A sweep across the zero direction needs a full turn added: from 350 to 10 degrees is 10 + 360
  // - 350 = 20.
  const double sweep = from > to ? to + 360.0 - from : to - from;
  const bool crossesChord = IsIntersectLineSegment(point.X, point.Y, CenterPoint.X, CenterPoint.Y, StartPoint.X,
                                                   StartPoint.Y, EndPoint.X, EndPoint.Y) == 1;
  // Up to 180 degrees the centre lies on the other side of the chord from the segment, so the path
  // from an inside point to the centre must cross the chord. Beyond 180 the centre is itself in
  // the segment, and crossing means the point is outside.
  return crossesChord ? sweep <= 180.0 : sweep > 180.0;
}

// Sums are held at the 32-bit limits instead of wrapping. Radius needs no change, but BoundRect
// and the point lists stay at the old place.
void TBasicLine::MoveBy(std::int32_t dx, std::int32_t dy) {
  const auto moved = [dx, dy](TPoint p) {
    return TPoint{platform::ClampToInt32(static_cast<std::int64_t>(p.X) + dx), platform::ClampToInt32(static_cast<std::int64_t>(p.Y) + dy)};
  };
  StartPoint = moved(StartPoint);
  EndPoint = moved(EndPoint);
  CenterPoint = moved(CenterPoint);
}

// Radius is kept while each point is rounded on its own, so the ends may afterwards lie slightly
// off the exact circle. BoundRect is not updated.
void TBasicLine::Rotate(std::int32_t x, std::int32_t y, double angle) {
  for (TPoint* p : {&StartPoint, &EndPoint, &CenterPoint}) {
    TPoint turned{0, 0};
    RotatePoint(&turned, p->X, p->Y, x, y, angle);
    *p = turned;
  }
}

void TBasicLine::MakeHalfCircle() {
  CenterPoint = RoundedMidpoint(StartPoint, EndPoint);
  // An odd chord is halved to even: 30001 gives 15000.5 and so a radius of 15000.
  Radius = RoundCoord(static_cast<Extended>(Distance(StartPoint, EndPoint)) / 2.0L);
  IsArc = 1;
}

void TBasicLine::BendThroughPoint(TPoint point) {
  const TPoint s = StartPoint;
  const TPoint e = EndPoint;
  const TPoint p = point;
  // Two coinciding points do not determine a circle. Every early return in this method leaves the
  // element as it was.
  if (p == s || p == e) return;
  if (GetLineDirection(p.X, p.Y, s.X, s.Y, e.X, e.Y) == 0) return;

  // The centre equidistant from S, E and P, solved in mils.
  const auto mil = [](std::int32_t v) { return static_cast<Extended>(v) / 10000.0L; };
  const Extended sx = mil(s.X), sy = mil(s.Y), ex = mil(e.X), ey = mil(e.Y), px = mil(p.X), py = mil(p.Y);
  // Setting the distances from the centre to S and E equal cancels the squares of the centre and
  // leaves cx*(ex-sx) + cy*(ey-sy) = t. The same step with S and P gives the second equation, with
  // w.
  const Extended t = (ex * ex + ey * ey - sx * sx - sy * sy) / 2.0L;
  const Extended w = (px * px + py * py - sx * sx - sy * sy) / 2.0L;
  Extended cx = 0;
  Extended cy = 0;
  // The branches single out equal coordinates, because each such difference is zero and would be a
  // divisor in the general formula. There one equation loses an unknown and gives the other
  // directly.
  if (s.X == p.X && p.X == e.X) {
    cx = sx;
    cy = (sy + ey) / 2.0L;
  } else if (s.X == p.X) {
    cy = w / (py - sy);
    cx = (t - (ey - sy) * cy) / (ex - sx);
  } else if (s.X == e.X) {
    cy = t / (ey - sy);
    cx = (w - (py - sy) * cy) / (px - sx);
  } else if (s.Y == p.Y && p.Y == e.Y) {
    cx = (sx + ex) / 2.0L;
    cy = sy;
  } else if (s.Y == p.Y) {
    cx = w / (px - sx);
    cy = (t - (ex - sx) * cx) / (ey - sy);
  } else if (s.Y == e.Y) {
    // With S (0,0), E (4,0) and P (2,2) in mils, t is 8 and w is 4, so cx = 8 / 4 = 2 and cy = (4
    // - 2 * 2) / 2 = 0.
    cx = t / (ex - sx);
    cy = (w - (px - sx) * cx) / (py - sy);
  } else {
    // Dividing each equation by its y difference and subtracting removes cy; dividing by the x
    // differences removes cx in the same way.
    const Extended xDenominator = (ex - sx) / (ey - sy) - (px - sx) / (py - sy);
    const Extended yDenominator = (ey - sy) / (ex - sx) - (py - sy) / (px - sx);
    // Points so nearly on one line that the slopes agree have no finite centre.
    if (xDenominator == 0 || yDenominator == 0) return;
    cx = (t / (ey - sy) - w / (py - sy)) / xDenominator;
    cy = (t / (ex - sx) - w / (px - sx)) / yDenominator;
  }
  CenterPoint = {RoundCoord(cx * 10000.0L), RoundCoord(cy * 10000.0L)};
  Radius = Distance(CenterPoint, s);

  TPoint turned{0, 0};
  // Turning P about S by minus the chord's angle lays the chord along +x, so comparing y tells the
  // side.
  RotatePoint(&turned, p.X, p.Y, s.X, s.Y, -Angle(s, e));
  const std::uint8_t side = turned.Y >= s.Y ? 1 : 0;
  // The sense flips only relative to the stored side, so BulgeSide must match ArcDirection
  // beforehand. The defaults do: counter-clockwise bulges to the right, side 0. Bending (0,0) to
  // (4,0) through (2,2) then gives side 1 and clockwise.
  if (side != BulgeSide) {
    BulgeSide = side;
    ArcDirection = ArcDirection == 1 ? 0 : 1;
  }
}

void TBasicLine::MoveEndPoint(TPoint point) {
  if (IsArc == 1) {
    CenterPoint = RoundedMidpoint(StartPoint, point);
    // The rounded centre can be nearer to one end, so the radius is taken from the from end. A
    // chord from x 0 to 3 has its centre at 2 and, when counter-clockwise, radius 2.
    Radius = Distance(CenterPoint, ArcDirection == 1 ? StartPoint : point);
  }
  EndPoint = point;
}

void TBasicLine::MoveStartPoint(TPoint point) {
  if (IsArc == 1) {
    // Halves in integers, unlike MoveEndPoint, so the centre can differ by a unit for the same
    // chord.
    CenterPoint = TruncatedMidpoint(point, EndPoint);
    Radius = Distance(CenterPoint, ArcDirection == 1 ? point : EndPoint);
  }
  StartPoint = point;
}

void TBasicLine::GetDrawPoints(std::uint8_t mirror, TPoint& start, TPoint& end, TPoint& center) const {
  start = StartPoint;
  end = EndPoint;
  center = CenterPoint;
  const TPCBBoardOption* options = DrawingContext.CurrentBoardOption;
  // Without board options there is no mirror axis, and the points are returned unmirrored.
  if (mirror != 1 || options == nullptr) return;
  const TPoint axis = options->GetMirrorCenter();
  for (TPoint* p : {&start, &end, &center}) {
    TPoint flipped{0, 0};
    FlipPoint(&flipped, p->X, p->Y, axis.X, axis.Y);
    *p = flipped;
  }
  // Mirroring reverses the sense of an arc, while ArcDirection stays as stored; exchanging the
  // ends makes up for it. A counter-clockwise arc from (10,0) to (0,10), mirrored about x = 0,
  // must run from (0,10) to (-10,0).
  if (IsArc == 1) std::swap(start, end);
}

void TBasicLine::Draw(std::uint8_t mode, std::int32_t tag, std::int32_t width, std::uint8_t useColor,
                      TColorValue color, std::uint8_t mirror, std::uint8_t display) const {
  if (Visible != 1 && Selected != 1) return;
  const TPCBsystemColor* colors = DrawingContext.CurrentColors;
  constexpr TColorValue kWhite = 0xFFFFFF;
  TColorValue drawn = useColor == 1 ? color : (colors != nullptr ? colors->GetBoardLineColor() : kWhite);
  // Selection wins even over a colour given by the caller. White stands in when no colour table is
  // set.
  if (Selected == 1) drawn = colors != nullptr ? colors->GetSelectionsColor() : kWhite;
  TPoint start{0, 0};
  TPoint end{0, 0};
  TPoint center{0, 0};
  GetDrawPoints(mirror, start, end, center);
  TDrawArgs args;
  args.CanvasSel = mode;
  args.Mode = display;
  args.AltColour = drawn;
  args.UseAlt = 1;
  args.Overlay = tag == 1 ? 1 : 0;
  DrawContourElement(args, start, end, center, IsArc, Radius, ArcDirection, width, Used);
}

void TBasicLine::RefreshScreenArea(std::int32_t surfaceHeight) {
  // Has to come first, since the copied area is taken from BoundRect and edits leave that stale.
  UpdateBoundRect();
  CopyScreenArea(BoundRect, surfaceHeight, DrawingContext.CurrentView, DrawingContext.WindowCanvas,
                 DrawingContext.BufferCanvas);
}

bool TBasicLine::ReadRecord(platform::RecordReader& reader) {
  if (!reader.OpenRecord("contour element")) return false;
  // The fields sit at fixed offsets; a short body leaves the rest of the layout zero.
  std::array<std::uint8_t, kStoredBodySize> body{};
  // A longer body is cut to the 31 bytes of the layout.
  const std::size_t stored = std::min(reader.BytesLeft(), body.size());
  reader.Bytes(std::span(body.data(), stored));
  reader.CloseRecord(kCloseTag);
  // Checked after the record is closed and before any field is stored, which is what keeps a
  // damaged record from changing the element.
  if (reader.Failed()) return false;

  // The reads follow the stored order: four end coordinates, arc flag, centre, sense, radius and
  // visibility, 16 + 1 + 8 + 1 + 4 + 1 = 31 bytes. A body of 30 bytes leaves Visible at 0, so the
  // element is drawn only while selected.
  platform::RecordReader fields(body, "The File Format Is Error ", "contour element");
  const std::int32_t startX = fields.I32();
  const std::int32_t startY = fields.I32();
  const std::int32_t endX = fields.I32();
  const std::int32_t endY = fields.I32();
  const std::uint8_t isArc = fields.U8();
  const std::int32_t centerX = fields.I32();
  const std::int32_t centerY = fields.I32();
  const std::uint8_t arcDirection = fields.U8();
  const std::int32_t radius = fields.I32();
  const std::uint8_t visible = fields.U8();
  StartPoint = {startX, startY};
  EndPoint = {endX, endY};
  IsArc = isArc;
  CenterPoint = {centerX, centerY};
  ArcDirection = arcDirection;
  Radius = radius;
  Visible = visible;
  return true;
}

}  // namespace board
