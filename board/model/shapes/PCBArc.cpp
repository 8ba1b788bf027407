/*
 * Derives boxes, hits, drawing and outlines from an arc stored as centre, radius, two end points
 * and two angles in 1/10000 degree, running counter-clockwise from start to end. HitTest and
 * untransformed drawing read the stored Box, so a change of geometry must be followed by
 * UpdateBox, as MoveBy, Rotate and Flip do. UpdateOutline and UpdateCenterline both replace
 * OutlinePoints, building it from the scratch Piece vectors. GetGerberPoints then formats
 * whichever of the two was built last.
 */
#include "board/model/shapes/PCBArc.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/display/DrawingLayer.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/ArcGeometry.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

using platform::Extended;

namespace {

// Arcs of less sweep whose chord is at most this long are taken as a straight band.
constexpr double kFlatSweepDegrees = 22;
constexpr Extended kFlatChord = 370630;

// Dividing in floating point keeps the half unit of an odd width for the rounding, whereas Half
// drops it; the stored Box and GetBoundRect can therefore differ by one unit.
std::int32_t RoundHalfWidth(std::int32_t width) { return platform::ClampToInt32(platform::Round(width / 2.0L)); }

// No angles are passed on, so the order of start and end alone tells which part of the circle is
// boxed. Callers must hand them over in counter-clockwise order.
TRect ArcBox(const TPoint& start, const TPoint& end, const TPoint& centre, std::int32_t radius, std::int32_t grow) {
  TRect box{};
  GetArcBox(&box, start.X, start.Y, end.X, end.Y, centre.X, centre.Y, radius);
  TRect grown{};
  GetExtendDistanceBox(&grown, box.Left, box.Top, box.Right, box.Bottom, grow);
  return grown;
}

// Radians in [0, 2 pi) of the direction from p to q; 0 when they coincide.
double Direction(const TPoint& p, const TPoint& q) {
  // Taken in 64 bits, because the difference of two int32 coordinates can exceed int32.
  const std::int64_t dx = static_cast<std::int64_t>(q.X) - p.X;
  const std::int64_t dy = static_cast<std::int64_t>(q.Y) - p.Y;
  const double pi = static_cast<double>(kShapePi);
  if (dx == 0) {
    if (dy == 0) return 0;
    return dy > 0 ? pi / 2 : 3 * pi / 2;
  }
  if (dy == 0) return dx > 0 ? 0 : pi;
  // atan only covers -pi/2 to pi/2, so the quadrant is restored from the signs. From (0, 0) to
  // (-1, -1) it gives pi/4, and adding pi makes 5 pi/4. A vertical direction has returned above,
  // which keeps dx from being a zero divisor.
  Extended angle = std::atan(static_cast<Extended>(dy) / dx);
  if (dx < 0) {
    angle += kShapePi;
  } else if (dy < 0) {
    angle += 2 * kShapePi;
  }
  return static_cast<double>(angle);
}

// Turns a direction by half a turn. For input from 0 to 2 pi the result stays in that range: pi/2
// gives 3 pi/2, and 3 pi/2 gives pi/2.
double Opposite(double angle) {
  const double pi = static_cast<double>(kShapePi);
  return angle >= 0 && angle <= pi ? angle + pi : angle - pi;
}

// A negative grow gives the inner edge of the band; the sum is clamped to int32 instead of
// wrapping.
std::int32_t AddRadius(std::int32_t radius, std::int64_t grow) {
  return platform::ClampToInt32(static_cast<std::int64_t>(radius) + grow);
}

// Degrees of the stored angle, reduced by 360 while above 360.
double ReducedDegrees(std::int32_t angle) {
  // Exactly 360 is kept, so an arc from 0 to 3600000 has a sweep of 360 and not 0; 3700000 becomes
  // 10.
  double degrees = angle / 10000.0;
  while (degrees > 360) degrees -= 360;
  return degrees;
}

}  // namespace

// ---- boxes ----

void TPCBArc::UpdateBox() { Box = ArcBox(GetStartPoint(), GetEndPoint(), GetCenter(), Radius, RoundHalfWidth(Width)); }

TRect TPCBArc::GetBoundRect() const {
  return ArcBox(GetStartPoint(), GetEndPoint(), GetCenter(), Radius, platform::Half(Width));
}

TRect TPCBArc::GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation, std::uint8_t flip) const {
  TShapeDrawArgs args;
  args.DX = dx;
  args.DY = dy;
  args.Rotation = rotation;
  args.Flip = flip;
  TPoint centre{}, start{}, end{};
  TransformForDraw(args, centre, start, end);
  // Offset, rotation and mirroring keep lengths, so the radius needs no transformation.
  return ArcBox(start, end, centre, Radius, platform::Half(Width));
}

// ---- hit test ----

bool TPCBArc::HitTest(const TPoint& point, std::int32_t extend) const {
  if (!IsPointInBox(point.X, point.Y, Box.Left, Box.Top, Box.Right, Box.Bottom, 1)) return false;
  const std::int64_t reach = static_cast<std::int64_t>(extend) + RoundHalfWidth(Width);
  // Distance from the arc's centre line, negative on the inner side; its absolute value is what
  // counts against the reach.
  const std::int64_t off = static_cast<std::int64_t>(GetDistance(CenterX, CenterY, point.X, point.Y)) - Radius;
  if (std::llabs(off) > reach) return false;
  // The arc has round ends: a point within reach of either end point hits, whatever its angle.
  // This has to come before the angle tests, since the cap extends beyond the sweep.
  if (reach >= GetDistance(StartX, StartY, point.X, point.Y) || reach >= GetDistance(EndX, EndY, point.X, point.Y))
    return true;
  const double g = GetAngle(CenterX, CenterY, point.X, point.Y);
  const double s = StartAngle / 10000.0;
  const double e = EndAngle / 10000.0;
  auto between = [](double low, double value, double high) { return low <= value && value <= high; };
  if (std::fabs(s - e) >= 180) return true;
  if (s <= 90) return e >= 180 ? between(s, g, e) : !between(e, g, s);
  if (s <= 180) return e >= 270 ? between(s, g, e) : !between(e, g, s);
  if (s <= 270) return !between(e, g, s);
  if (s <= 360) return !(e < g && g <= s);
  return false;
}

// ---- drawing ----

void TPCBArc::TransformForDraw(const TShapeDrawArgs& args, TPoint& centre, TPoint& start, TPoint& end) const {
  centre = TransformShapePoint(GetCenter(), args);
  start = TransformShapePoint(GetStartPoint(), args);
  end = TransformShapePoint(GetEndPoint(), args);
  // Mirroring reverses the sense, so start and end change places to keep it
  // counter-clockwise.
  if (args.Flip == 1) std::swap(start, end);
  // A flipped arc on a mirrored layer is mirrored twice. The two exchanges then cancel, which
  // matches the sense, as a second mirroring restores it.
  if (IsShapeLayerMirrored(Layer)) {
    centre = BoardMirrorPoint(centre);
    start = BoardMirrorPoint(start);
    end = BoardMirrorPoint(end);
    std::swap(start, end);
  }
}

void TPCBArc::Draw(const TShapeDrawArgs& args) {
  TDrawArgs style;
  // Also fills style.Overlay, so the style has to exist before the layer is looked up. Without a
  // layer nothing is drawn.
  const TLayer* layer = GetShapeDrawLayer(Layer, args, &style.Overlay);
  if (layer == nullptr) return;
  style.CanvasSel = args.CanvasSel;
  style.Mode = args.Mode;
  style.Colour = layer->GetColor();
  style.Selected = Selected;
  style.AltColour = args.AltColour;
  style.UseAlt = args.UseAlt;
  style.Ghost = args.Ghost;
  if (IsFullCircle()) {
    // A full circle is drawn about its centre alone; the mirrored-layer step is not applied.
    const TPoint centre = TransformShapePoint(GetCenter(), args);
    TRect cull = Box;
    // The stored Box describes the arc at its own place, so it serves for culling only when the
    // arguments move nothing; otherwise a box is made around the transformed centre. Top is the
    // larger y.
    if (args.IsTransformed()) {
      cull = {platform::ClampToInt32(static_cast<std::int64_t>(centre.X) - Radius - 1),
              platform::ClampToInt32(static_cast<std::int64_t>(centre.Y) + Radius + 1),
              platform::ClampToInt32(static_cast<std::int64_t>(centre.X) + Radius + 1),
              platform::ClampToInt32(static_cast<std::int64_t>(centre.Y) - Radius - 1)};
    }
    if (!IsShapeInView(args, cull)) return;
    DrawCircle(style, centre, Radius, Width, 1);
    return;
  }
  TPoint centre{}, start{}, end{};
  TransformForDraw(args, centre, start, end);
  const TRect cull = args.IsTransformed() ? ArcBox(start, end, centre, Radius, RoundHalfWidth(Width)) : Box;
  if (!IsShapeInView(args, cull)) return;
  // An arc that passes through angle 0 has a smaller end than start: 3500000 to 100000 gives
  // -3400000, and one added turn makes it 200000, or 20 degrees.
  std::int64_t sweep = static_cast<std::int64_t>(EndAngle) - StartAngle;
  if (sweep < 0) sweep += 3600000;
  // 1 for a sweep below 100 degrees: 999999 gives 1, 1000000 gives 0.
  const std::uint8_t partial = sweep < 1000000 ? 1 : 0;
  DrawArc(style, start, end, centre, Radius, partial, Width);
}

void TPCBArc::RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy, std::int32_t rotation,
                                std::uint8_t flip) {
  RefreshShapeArea(GetBoundRect(), clientHeight, dx, dy, rotation, flip);
}

// ---- moves ----

void TPCBArc::MoveBy(std::int32_t dx, std::int32_t dy) {
  // Summed in 64 bits and clamped, so a coordinate moved past the int32 range stops at the limit
  // instead of changing sign.
  auto moved = [dx, dy](std::int32_t x, std::int32_t y) {
    return TPoint{platform::ClampToInt32(static_cast<std::int64_t>(x) + dx), platform::ClampToInt32(static_cast<std::int64_t>(y) + dy)};
  };
  SetCenter(moved(CenterX, CenterY));
  SetEndPoint(moved(EndX, EndY));
  SetStartPoint(moved(StartX, StartY));
  // Must come last, since it reads the centre and end points just moved. Radius and angles do not
  // change in a move.
  UpdateBox();
}

void TPCBArc::Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutOwnCentre) {
  if (angle == 0) return;
  if (aboutOwnCentre == 0) {
    const double radians = static_cast<double>(angle * kShapePi / 180);
    const double c = static_cast<double>(platform::Cos(radians));
    const double s = static_cast<double>(platform::Sin(radians));
    const Extended rx = static_cast<Extended>(CenterX) - x;
    const Extended ry = static_cast<Extended>(CenterY) - y;
    // Counter-clockwise turn about (x, y): a centre at (10, 0) turned by 90 about the origin goes
    // to (0, 10). The centre must be set before the end points, because onCircle adds the current
    // centre.
    SetCenter({platform::ClampToInt32(platform::Round(rx * c - ry * s + x)), platform::ClampToInt32(platform::Round(ry * c + rx * s + y))});
  }
  const std::int64_t turn = platform::Round(static_cast<Extended>(angle) * 10000);
  // End points are recomputed from angle and radius rather than turned from their old positions,
  // so rounding errors do not build up over repeated rotations.
  auto onCircle = [this](std::int32_t a) {
    const Extended radians = a / 10000.0L * kShapePi / 180;
    return TPoint{platform::ClampToInt32(platform::Round(platform::Cos(radians) * Radius) + CenterX),
                  platform::ClampToInt32(platform::Round(platform::Sin(radians) * Radius) + CenterY)};
  };
  // Whole turns come off in 64 bits, so a large angle cannot wrap the sum.
  auto turned = [turn](std::int32_t a) {
    // For example 3500000 turned by 20 degrees gives 3700000, stored as 100000.
    const std::int64_t sum = turn + a;
    return platform::ClampToInt32(sum >= 3600000 ? sum % 3600000 : sum);
  };
  // Each angle is stored before its point, as the point is computed from the stored angle.
  SetEndAngleValue(turned(EndAngle));
  SetEndPoint(onCircle(EndAngle));
  SetStartAngleValue(turned(StartAngle));
  SetStartPoint(onCircle(StartAngle));
  UpdateBox();
}

void TPCBArc::Flip(const TPoint& axis) {
  SetLayer(GetShapeFlipLayer(Layer));
  TPoint centre{}, start{}, end{};
  FlipPoint(&centre, CenterX, CenterY, axis.X, axis.Y);
  FlipPoint(&start, StartX, StartY, axis.X, axis.Y);
  FlipPoint(&end, EndX, EndY, axis.X, axis.Y);
  SetGeometry(centre, Radius, StartAngle, EndAngle);
  // Mirroring reverses the sense of travel, so the mirrored end becomes the new start.
  SetEndPoints(end, start);
  UpdateBox();
}

// ---- outlines ----

void TPCBArc::UpdateOutline(std::int32_t extend) {
  // Cleared before the radius test, so an arc of radius 0 leaves an empty outline and not the
  // previous one.
  OutlinePoints.clear();
  const double pi = static_cast<double>(kShapePi);
  // Half the band's width, and the radius of the round caps. Its relation to r picks the shape
  // below: b < r leaves an inner edge, at b == r that edge shrinks to the centre, and for b > r
  // there is none.
  const std::int64_t b = static_cast<std::int64_t>(platform::Half(Width)) + extend;
  const std::int64_t r = Radius;
  const double s = ReducedDegrees(StartAngle);
  const double e = ReducedDegrees(EndAngle);
  const Extended chord = Chord();
  if (Radius == 0) return;
  const double sweepDegrees = s <= e ? e - s : e + 360 - s;
  // The test for different angles keeps a full circle with equal angles, whose sweep computes as
  // 0, out of the straight case.
  if (StartAngle != EndAngle && sweepDegrees < kFlatSweepDegrees && chord <= kFlatChord) {
    TPoint corners[4]{};
    LineToAnyAngleRectangle(StartX, StartY, EndX, EndY, platform::Half(Width), corners, 3);
    OutlinePoints.assign(corners, corners + 4);
    // Repeats the first corner, so the outline closes explicitly with five points.
    OutlinePoints.push_back(corners[0]);
    return;
  }
  // The sweep, decided in degrees so that a full turn compares exactly.
  const double c = e >= s ? e - s : e - s + 360;
  const double sr = s * pi / 180;
  const double er = e * pi / 180;
  const TPoint centre = GetCenter();
  const TPoint start = GetStartPoint();
  const TPoint end = GetEndPoint();
  const std::int32_t cap = platform::ClampToInt32(b);
  const std::int32_t outer = AddRadius(Radius, b);
  const std::int32_t inner = AddRadius(Radius, -b);
  // Direction from the centre away from the middle of the arc.
  const double mid = (s + e) / 2 * pi / 180;
  // Normally the mean angle plus or minus half a turn: 0 to 90 has its middle at 45 and gives 225.
  // When the arc passes through 0 the mean already points away: 350 to 10 has a mean of 180 while
  // its middle lies at 0.
  const double t = e < s ? mid : ((s == e || mid < pi) ? mid + pi : mid - pi);

  auto append = [this](const std::vector<TPoint>& piece, bool reversed) {
    if (reversed) {
      OutlinePoints.insert(OutlinePoints.end(), piece.rbegin(), piece.rend());
    } else {
      OutlinePoints.insert(OutlinePoints.end(), piece.begin(), piece.end());
    }
  };
  auto banana = [&](bool withInner) {
    // The last argument selects the Piece vector that is filled. The start cap runs from the inner
    // to the outer edge, the outer arc follows, and the end cap returns to the inner edge. The
    // inner arc is built from start to end, so it is appended reversed to lead back to the first
    // point.
    AddArcPoints(cap, start, Opposite(sr), sr, 1);
    AddArcPoints(outer, centre, sr, er, 2);
    AddArcPoints(cap, end, er, Opposite(er), 3);
    append(Piece1, false);
    append(Piece2, false);
    append(Piece3, false);
    if (withInner) {
      AddArcPoints(inner, centre, sr, er, 4);
      append(Piece4, true);
    }
  };
  auto crossing = [&](const TPoint& x) {
    // For caps that overlap across the gap: the start cap begins and the end cap finishes at their
    // crossing x, so the parts lying inside the other cap are left out.
    AddArcPoints(cap, start, Direction(start, x), sr, 1);
    AddArcPoints(outer, centre, sr, er, 2);
    AddArcPoints(cap, end, er, Direction(end, x), 3);
    append(Piece1, false);
    append(Piece2, false);
    append(Piece3, false);
  };
  auto disc = [&] {
    AddArcPoints(outer, centre, 0, 2 * pi, 2);
    if (!Piece2.empty()) OutlinePoints = Piece2;
  };
  // Distance of the caps' crossing points from the chord's middle.
  auto capCrossing = [&]() {
    // Half the chord and h are the legs of a right triangle with hypotenuse b. With b = 50000 and
    // chord 60000: 0.25 - 0.09 = 0.16, root 0.4, so h = 40000. Caps that do not overlap give 0.
    const Extended bb = b / 100000.0L;
    const Extended cc = chord / 100000;
    const Extended square = bb * bb - cc * cc / 4;
    return square > 0 ? std::sqrt(square) * 100000 : 0.0L;
  };
  const Extended middleX = (static_cast<Extended>(StartX) + EndX) / 2;
  const Extended middleY = (static_cast<Extended>(StartY) + EndY) / 2;

  if (b < r) {
    // Up to half a turn the caps face away from each other. Beyond that they approach across the
    // gap, which stays open only while the chord is longer than two cap radii.
    if ((c > 0 && c <= 180) || (c > 180 && c < 360 && chord > 2 * b)) {
      banana(true);
    } else if (c > 180 && c < 360) {
      // The gap is closed. The caps cross at two points on the line through the chord's middle
      // along t: x1 away from the centre and x2 towards it. Pieces 1 to 3 form the outer edge,
      // starting and ending at x1.
      const Extended h = capCrossing();
      const TPoint x1{platform::ClampToInt32(platform::Round(middleX + h * platform::Cos(t))),
                      platform::ClampToInt32(platform::Round(middleY + h * platform::Sin(t)))};
      const TPoint x2{platform::ClampToInt32(platform::Round(middleX - h * platform::Cos(t))),
                      platform::ClampToInt32(platform::Round(middleY - h * platform::Sin(t)))};
      AddArcPoints(cap, start, Direction(start, x1), sr, 1);
      AddArcPoints(outer, centre, sr, er, 2);
      AddArcPoints(cap, end, er, Direction(end, x1), 3);
      AddArcPoints(cap, start, Direction(start, x2), Opposite(sr), 4);
      AddArcPoints(inner, centre, sr, er, 5);
      AddArcPoints(cap, end, Direction(end, x2), Opposite(er), 6);
      append(Piece1, false);
      append(Piece2, false);
      append(Piece3, false);
      append(Piece4, true);
      append(Piece5, false);
      append(Piece6, true);
    } else if (c == 0 || c >= 360) {
      std::vector<TPoint> ring;
      AppendCircumscribedPolygon(OutlinePoints, centre, outer);
      OutlinePoints.push_back(OutlinePoints.front());
      // The inner polygon is built in its own vector so that front() yields its first point for
      // closing; in OutlinePoints, front() is the outer polygon's. Both rings end up one after the
      // other in the same list.
      AppendCircumscribedPolygon(ring, centre, inner);
      ring.push_back(ring.front());
      append(ring, false);
    }
  } else if (b == r) {
    if (c > 0 && c <= 180) {
      // With b equal to r both caps reach the centre, so they meet there and no inner arc is
      // needed.
      banana(false);
    } else if (c > 180 && c < 360) {
      // Both cap circles pass through the centre, and their other crossing lies along t at 2r
      // cos(t - er). For an arc from 0 to 270, t is 315, the difference 45 degrees and the reach
      // about 1.414 r.
      const Extended reach = 2 * static_cast<Extended>(r) * platform::Cos(t - er);
      crossing({platform::ClampToInt32(platform::Round(centre.X + reach * platform::Cos(t))),
                platform::ClampToInt32(platform::Round(centre.Y + reach * platform::Sin(t)))});
    } else {
      disc();
    }
  } else if (c > 0 && c < 360) {
    // The chord is at most 2r and so shorter than 2b: the caps overlap for every sweep handled
    // here. Only the crossing on the side away from the arc belongs to the outline.
    const Extended h = capCrossing();
    crossing({platform::ClampToInt32(platform::Round(middleX + h * platform::Cos(t))),
              platform::ClampToInt32(platform::Round(middleY + h * platform::Sin(t)))});
  } else {
    disc();
  }
}

void TPCBArc::UpdateCenterline(std::int32_t extend) {
  OutlinePoints.clear();
  if (Radius == 0) return;
  const double pi = static_cast<double>(kShapePi);
  const double s = ReducedDegrees(StartAngle);
  const double e = ReducedDegrees(EndAngle);
  const double sweepDegrees = s <= e ? e - s : e + 360 - s;
  // The same test as in UpdateOutline, so both treat the same arcs as straight.
  if (StartAngle != EndAngle && sweepDegrees < kFlatSweepDegrees && Chord() <= kFlatChord) {
    OutlinePoints.push_back(GetStartPoint());
    OutlinePoints.push_back(GetEndPoint());
    return;
  }
  const double c = e >= s ? e - s : e - s + 360;
  const std::int32_t radius = AddRadius(Radius, extend);
  if (static_cast<std::int64_t>(extend) + platform::Half(Width) < Radius && (c == 0 || c == 360)) {
    AppendCircumscribedPolygon(OutlinePoints, GetCenter(), radius);
    // A full circle is closed by repeating its first point; a partial arc below stays open.
    OutlinePoints.push_back(OutlinePoints.front());
    return;
  }
  AddArcPoints(radius, GetCenter(), s * pi / 180, e * pi / 180, 2);
  OutlinePoints = Piece2;
}

Extended TPCBArc::Chord() const {
  // Differences are taken in floating point and scaled down before squaring, then scaled back:
  // offsets of 300000 and 400000 become 3 and 4, the root is 5 and the result 500000.
  const Extended dx = (static_cast<Extended>(StartX) - EndX) / 100000;
  const Extended dy = (static_cast<Extended>(StartY) - EndY) / 100000;
  return std::fabs(std::sqrt(dx * dx + dy * dy) * 100000);
}

void TPCBArc::GetGerberPoints(std::vector<std::string>& strings) const {
  // The array only grows. With 10 strings and an outline of 4 points, strings 4 to 9 keep their
  // earlier text, so the number of valid entries has to be taken from OutlinePoints.
  if (strings.size() < OutlinePoints.size()) strings.resize(OutlinePoints.size());
  for (std::size_t i = 0; i < OutlinePoints.size(); ++i) {
    const TPoint& p = OutlinePoints[i];
    strings[i] = std::to_string(p.X) + "?" + std::to_string(p.Y) + "?" + (i == 0 ? "D02*?" : "*?");
  }
}

void TPCBArc::AddContourTo(std::vector<std::unique_ptr<TPCBBoardOutLine>>& list) const {
  auto contour = std::make_unique<TPCBBoardOutLine>();
  TBasicLine element;
  element.SetStartPoint(GetStartPoint());
  element.SetEndPoint(GetEndPoint());
  element.SetCenterPoint(GetCenter());
  element.SetRadius(Radius);
  // Fixed, because the stored start and end are already in counter-clockwise order.
  element.SetArcDirection(TDataBasicLine::kCounterClockwise);
  element.SetIsArc(1);
  contour->AddLine(&element);
  // The list takes over ownership of the contour.
  list.push_back(std::move(contour));
}

}  // namespace board
