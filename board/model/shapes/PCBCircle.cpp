/*
 * Derives a circle's box, square outline, polygon, Gerber strings and contour from its centre and
 * radius, and moves, turns, flips and draws it. Box, Outline and Points are stored results:
 * UpdateOutline rebuilds the first two, UpdatePoints the third, and a direct change of centre or
 * radius leaves them stale until then. Drawing and GetTransformedBox share TransformCentre, so
 * both place the circle alike.
 */
#include "board/model/shapes/PCBCircle.h"

#include <utility>

#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBDrawMode.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

using platform::Extended;

namespace {

// The square centre +- radius, ordered (Top the larger y), widened by 1.
TRect SquareBox(const TPoint& centre, std::int32_t radius) {
  // The radius is widened before it is negated, because the smallest 32-bit value has no positive
  // counterpart in 32 bits. Centre (100, 200) with radius 50 gives left 49, top 251, right 151,
  // bottom 149.
  const std::int64_t r = radius < 0 ? -static_cast<std::int64_t>(radius) : radius;
  return {ClampShapeCoord(centre.X - r - 1), ClampShapeCoord(centre.Y + r + 1), ClampShapeCoord(centre.X + r + 1),
          ClampShapeCoord(centre.Y - r - 1)};
}

}  // namespace

std::uint8_t TPCBCircle::RedrawMode() {
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  return mode != nullptr ? mode->GetCirclesMode() : 0;
}

void TPCBCircle::UpdateBox() { Box = SquareBox(GetCenter(), Radius); }

TRect TPCBCircle::GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation,
                                    std::uint8_t flip) const {
  TShapeDrawArgs args;
  args.DX = dx;
  args.DY = dy;
  args.Rotation = rotation;
  args.Flip = flip;
  return SquareBox(TransformCentre(args), Radius);
}

bool TPCBCircle::HitTest(const TPoint& point, std::int32_t extend) const {
  // The sum is taken in 64 bits so that a large extend cannot overflow. Radius 100 with extend 5
  // accepts distances up to and including 105; a negative extend shrinks the disc.
  return static_cast<std::int64_t>(extend) + Radius >= GetDistance(point.X, point.Y, CenterX, CenterY);
}

TPoint TPCBCircle::TransformCentre(const TShapeDrawArgs& args) const {
  // The board mirror applies to the point already moved and turned by args; swapping the two steps
  // would generally give a different place.
  const TPoint centre = TransformShapePoint(GetCenter(), args);
  return IsShapeLayerMirrored(Layer) ? BoardMirrorPoint(centre) : centre;
}

void TPCBCircle::Draw(const TShapeDrawArgs& args) {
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
  const TPoint centre = TransformCentre(args);
  // An untransformed draw culls with the stored Box and does not recompute it, so UpdateBox must
  // have run since the last change of centre or radius.
  if (!IsShapeInView(args, args.IsTransformed() ? SquareBox(centre, Radius) : Box)) return;
  // The narrowest pen the surface has.
  DrawCircle(style, centre, Radius, 1, Keepout == 1 ? 1 : 0);
}

void TPCBCircle::RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy,
                                   std::int32_t rotation, std::uint8_t flip) {
  RefreshShapeArea(GetUpdatedBox(), clientHeight, dx, dy, rotation, flip);
}

void TPCBCircle::UpdateOutline() {
  const std::int64_t r = Radius;
  const std::int32_t left = ClampShapeCoord(CenterX - r);
  const std::int32_t right = ClampShapeCoord(CenterX + r);
  const std::int32_t top = ClampShapeCoord(CenterY + r);
  const std::int32_t bottom = ClampShapeCoord(CenterY - r);
  // The four slots are made before they are filled, and SetPoint counts from 1.
  Outline.SetPointCount(4);
  Outline.SetPoint(1, {left, top});
  Outline.SetPoint(2, {right, top});
  Outline.SetPoint(3, {right, bottom});
  Outline.SetPoint(4, {left, bottom});
  UpdateBox();
}

void TPCBCircle::UpdatePoints() {
  Points.clear();
  AppendCircumscribedPolygon(Points, GetCenter(), Radius);
  // Repeating the first vertex closes the polygon. The call to front needs at least one vertex
  // from the step above.
  Points.push_back(Points.front());
}

void TPCBCircle::GetGerberPoints(std::vector<std::string>& strings) {
  UpdatePoints();
  // The array grows but does not shrink, so strings past Points.size() keep their earlier text and
  // its size is not the number of points.
  if (strings.size() < Points.size()) strings.resize(Points.size());
  for (std::size_t i = 0; i < Points.size(); ++i) {
    strings[i] = std::to_string(Points[i].X) + "?" + std::to_string(Points[i].Y) + "?" + (i == 0 ? "D02*?" : "*?");
  }
}

void TPCBCircle::AddContourTo(std::vector<std::unique_ptr<TPCBBoardOutLine>>& list) const {
  auto contour = std::make_unique<TPCBBoardOutLine>();
  const std::int64_t r = Radius;
  const TPoint left{ClampShapeCoord(CenterX - r), CenterY};
  const TPoint right{ClampShapeCoord(CenterX + r), CenterY};
  // One element serves both halves with its ends swapped. Going clockwise, the first half runs
  // from the left point over the top to the right, the second back along the bottom.
  TBasicLine element;
  element.SetIsArc(1);
  element.SetArcDirection(TDataBasicLine::kClockwise);
  element.SetCenterPoint(GetCenter());
  element.SetRadius(Radius);
  element.SetStartPoint(left);
  element.SetEndPoint(right);
  contour->AddLine(&element);
  element.SetStartPoint(right);
  element.SetEndPoint(left);
  contour->AddLine(&element);
  list.push_back(std::move(contour));
}

void TPCBCircle::MoveBy(std::int32_t dx, std::int32_t dy) {
  SetCenter(OffsetShapePoint(GetCenter(), dx, dy));
  Outline.MoveBy(dx, dy);
  UpdateBox();
}

void TPCBCircle::Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutOwnCentre) {
  if (angle == 0) return;
  // With its own centre as pivot the circle stays in place and just the Outline turns.
  if (aboutOwnCentre != 0) {
    x = CenterX;
    y = CenterY;
  }
  const Extended radians = angle / 180.0L * kShapePi;
  const double c = static_cast<double>(platform::Cos(radians));
  const double s = static_cast<double>(platform::Sin(radians));
  SetCenter(RotateShapePoint(CenterX, CenterY, x, y, c, s));
  Outline.Rotate(x, y, c, s);
  UpdateBox();
}

void TPCBCircle::Flip(const TPoint& axis) {
  // Outline still describes the place before the flip; call UpdateOutline when the square is
  // needed afterwards.
  SetLayer(GetShapeFlipLayer(Layer));
  TPoint centre{};
  FlipPoint(&centre, CenterX, CenterY, axis.X, axis.Y);
  SetCenter(centre);
  UpdateBox();
}

}  // namespace board
