/*
 * Derives a line's box and covering rectangle from its two end points and width, and moves, turns,
 * flips and draws it. Outline is a stored result that HitTest depends on: UpdateOutline builds it,
 * MoveBy and Rotate carry it along, while Flip and MakeRelative leave it behind. Drawing and
 * GetTransformedBox both go through TransformForDraw, so they agree on where the ends lie.
 */
#include "board/model/shapes/PCBLine.h"

#include <algorithm>
#include <utility>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/ExtendPolygon.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/GeoBasic.h"
#include "geometry/PolygonGeometry.h"
#include "platform/Numerics.h"

namespace board {

using platform::Extended;

namespace {

// Dividing by 2.0L keeps the half of an odd width for Round to settle: width 5 is passed on as
// 2.5, where integer division would already have cut it to 2.
std::int32_t RoundHalfWidth(std::int32_t width) { return ClampShapeCoord(platform::Round(width / 2.0L)); }

}  // namespace

double TPCBLine::GetLength() const { return GetDistance(X1, Y1, X2, Y2); }

void TPCBLine::UpdateBox() {
  // A line from (0, 0) to (100, 50) with width 10 has h = 5 and the box left -5, top 55, right
  // 105, bottom -5. The 64-bit h makes the sums 64-bit, so they cannot overflow before the clamp.
  const std::int64_t h = RoundHalfWidth(Width);
  Box = {ClampShapeCoord(std::min(X1, X2) - h), ClampShapeCoord(std::max(Y1, Y2) + h),
         ClampShapeCoord(std::max(X1, X2) + h), ClampShapeCoord(std::min(Y1, Y2) - h)};
}

TRect TPCBLine::GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation, std::uint8_t flip) const {
  TShapeDrawArgs args;
  args.DX = dx;
  args.DY = dy;
  args.Rotation = rotation;
  args.Flip = flip;
  TPoint start{}, end{};
  TransformForDraw(args, start, end);
  TRect box{};
  ::GetBox(&box, start.X, start.Y, end.X, end.Y, platform::Half(Width));
  return box;
}

void TPCBLine::UpdateOutline() {
  TPoint corners[4]{};
  LineToAnyAngleRectangle(X1, Y1, X2, Y2, RoundHalfWidth(Width), corners, 3);
  Outline.SetPointCount(4);
  // The corner array counts from 0 and the Outline from 1, hence i + 1.
  for (std::int32_t i = 0; i < 4; ++i) Outline.SetPoint(i + 1, corners[i]);
  UpdateBox();
}

void TPCBLine::GetOutlinePoints(std::vector<TPoint>& points) const {
  const std::vector<TPoint>& outline = Outline.GetPoints();
  // A longer array keeps its size and its old points after the copied ones, so its size does not
  // tell how many corners were written.
  if (points.size() < outline.size()) points.resize(outline.size());
  std::copy(outline.begin(), outline.end(), points.begin());
}

bool TPCBLine::HitTest(const TPoint& point, std::int32_t extend) const {
  const std::vector<TPoint>& outline = Outline.GetPoints();
  if (outline.size() < 4) return false;
  // The corners are copied so that growing them by extend leaves the stored Outline untouched for
  // the next test.
  TPoint corners[4] = {outline[0], outline[1], outline[2], outline[3]};
  PolygonExtendDistance(corners, 3, extend);
  return IsPiontInPolygon(point.X, point.Y, corners, 3) != 0;
}

void TPCBLine::TransformForDraw(const TShapeDrawArgs& args, TPoint& start, TPoint& end) const {
  start = TransformShapePoint(GetStartPoint(), args);
  end = TransformShapePoint(GetEndPoint(), args);
  if (IsShapeLayerMirrored(Layer)) {
    start = BoardMirrorPoint(start);
    end = BoardMirrorPoint(end);
  }
}

void TPCBLine::Draw(const TShapeDrawArgs& args) {
  TDrawArgs style;
  const TLayer* layer = GetShapeDrawLayer(Layer, args, &style.Overlay);
  if (layer == nullptr) return;
  style.CanvasSel = args.CanvasSel;
  style.Mode = args.Mode;
  style.Colour = layer->GetColor();
  style.Selected = Selected;
  style.AltColour = args.AltColour;
  style.UseAlt = args.UseAlt;
  style.Ghost = args.Ghost;
  TPoint start{}, end{};
  TransformForDraw(args, start, end);
  // Without a transformation the stored Box decides visibility and is not recomputed here, so it
  // must be current. Otherwise the box is built from the transformed ends, as in
  // GetTransformedBox.
  TRect cull = Box;
  if (args.IsTransformed()) ::GetBox(&cull, start.X, start.Y, end.X, end.Y, platform::Half(Width));
  if (!IsShapeInView(args, cull)) return;
  DrawLine(style, start, end, Width);
}

void TPCBLine::RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy, std::int32_t rotation,
                                 std::uint8_t flip) {
  RefreshShapeArea(GetUpdatedBox(), clientHeight, dx, dy, rotation, flip);
}

void TPCBLine::MoveBy(std::int32_t dx, std::int32_t dy) {
  SetEndPoint(OffsetShapePoint(GetEndPoint(), dx, dy));
  SetStartPoint(OffsetShapePoint(GetStartPoint(), dx, dy));
  Outline.MoveBy(dx, dy);
  UpdateBox();
}

void TPCBLine::Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutStart) {
  if (angle == 0) return;
  // The pivot is copied before the start point is set, so both ends and the Outline turn about the
  // same point.
  if (aboutStart != 0) {
    x = X1;
    y = Y1;
  }
  // Degrees to radians: an angle of 90 gives 90 / 180 = 0.5 times pi.
  const Extended radians = angle / 180.0L * kShapePi;
  const double c = static_cast<double>(platform::Cos(radians));
  const double s = static_cast<double>(platform::Sin(radians));
  const TPoint start = RotateShapePoint(X1, Y1, x, y, c, s);
  const TPoint end = RotateShapePoint(X2, Y2, x, y, c, s);
  SetStartPoint(start);
  SetEndPoint(end);
  Outline.Rotate(x, y, c, s);
  UpdateBox();
}

void TPCBLine::Flip(const TPoint& axis) {
  // HitTest reads the Outline, so UpdateOutline has to follow before hit tests can answer for the
  // flipped position.
  SetLayer(GetShapeFlipLayer(Layer));
  TPoint start{}, end{};
  FlipPoint(&start, X1, Y1, axis.X, axis.Y);
  FlipPoint(&end, X2, Y2, axis.X, axis.Y);
  SetStartPoint(start);
  SetEndPoint(end);
  UpdateBox();
}

void TPCBLine::MakeRelative(const TPoint& origin, std::int32_t angle) {
  // The sign is reversed to undo the origin's own turn: an angle of 900000 gives -90 degrees.
  const double degrees = -(angle / 10000.0);
  TPoint start{}, end{};
  RotatePoint(&start, X1, Y1, origin.X, origin.Y, degrees);
  RotatePoint(&end, X2, Y2, origin.X, origin.Y, degrees);
  // The turn comes first because it is about the absolute origin; the subtraction then makes that
  // origin (0, 0). With angle 0 and origin (1000, 1000), an end at (1500, 1200) becomes (500,
  // 200). Box and Outline are not refreshed here; UpdateOutline does both.
  SetStartPoint(OffsetShapePoint(start, -static_cast<std::int64_t>(origin.X), -static_cast<std::int64_t>(origin.Y)));
  SetEndPoint(OffsetShapePoint(end, -static_cast<std::int64_t>(origin.X), -static_cast<std::int64_t>(origin.Y)));
}

void TPCBLine::AddSegmentTo(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  auto segment = std::make_unique<TExtendPolygon>();
  // Both points must exist before SetPoint fills them. Width is not carried over to the segment.
  segment->SetPointCount(2);
  segment->SetPoint(1, GetStartPoint());
  segment->SetPoint(2, GetEndPoint());
  list.push_back(std::move(segment));
}

}  // namespace board
