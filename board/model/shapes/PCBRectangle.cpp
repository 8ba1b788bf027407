/*
 * Maintains a rectangle as four corners plus a separate Outline polygon. The corners feed the box,
 * the side lengths and drawing, while hit testing and AddPolygonTo read the Outline, so
 * UpdateOutline must have run before those two give the rectangle's shape. MoveBy and Rotate carry
 * corners and Outline along together; Flip changes the corners alone. Corners 1 and 2 are
 * diagonally opposite, which is why corner lists that go round the shape run 1, 3, 2, 4.
 */
#include "board/model/shapes/PCBRectangle.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "board/model/display/BoxGrid.h"
#include "board/model/display/DrawingLayer.h"
#include "geometry/AnyAngleRect.h"
#include "geometry/GeoBasic.h"
#include "geometry/PolygonGeometry.h"
#include "platform/Canvas.h"
#include "platform/Numerics.h"

namespace board {

using platform::Extended;

namespace {

// Rotation is held in 1/10000 degree, so 360 degrees is 3600000.
constexpr std::int32_t kRectangleFullTurn = 3600000;
constexpr std::int32_t kHalfTurn = 1800000;

std::int32_t WrapRectangleValue(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(value)); }

// Length in whole mil between two points, coordinates truncated to mil first.
std::int64_t SideLength(const TPoint& a, const TPoint& b) {
  // Each coordinate is truncated before subtracting, so the result depends on where the ends lie:
  // 19999 to 20000 counts as 1 mil, 10000 to 19999 as 0.
  const std::int64_t dx = b.X / 10000 - a.X / 10000;
  const std::int64_t dy = b.Y / 10000 - a.Y / 10000;
  const Extended length = std::sqrt(static_cast<Extended>(dx) * dx + static_cast<Extended>(dy) * dy);
  // Scaling before rounding keeps the fraction of a slanted side: dx 1 and dy 1 give 14142.
  return std::llabs(platform::Round(length * 10000));
}

}  // namespace

void TPCBRectangle::UpdateBox() {
  const std::array<TPoint, 4> corners{GetCorner1(), GetCorner2(), GetCorner3(), GetCorner4()};
  Box = BoxOfPoints(corners);
}

std::array<TPoint, 4> TPCBRectangle::TransformedCorners(const TShapeDrawArgs& args, bool boardMirror) const {
  // This is the round 1, 3, 2, 4 started at corner 3. Neighbours must stay adjacent in the list;
  // the order 1, 2, 3, 4 would draw both diagonals as sides.
  std::array<TPoint, 4> corners{GetCorner3(), GetCorner2(), GetCorner4(), GetCorner1()};
  for (TPoint& c : corners) {
    c = TransformShapePoint(c, args);
    if (boardMirror) c = BoardMirrorPoint(c);
  }
  return corners;
}

TRect TPCBRectangle::GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation,
                                       std::uint8_t flip) const {
  TShapeDrawArgs args;
  args.DX = dx;
  args.DY = dy;
  args.Rotation = rotation;
  args.Flip = flip;
  return BoxOfPoints(TransformedCorners(args, false));
}

std::int64_t TPCBRectangle::GetWidth() const { return SideLength(GetCorner1(), GetCorner4()); }

std::int64_t TPCBRectangle::GetHeight() const { return SideLength(GetCorner1(), GetCorner3()); }

void TPCBRectangle::UpdateOutline() {
  Outline.SetPointCount(4);
  Outline.SetPoint(1, GetCorner1());
  Outline.SetPoint(2, GetCorner3());
  Outline.SetPoint(3, GetCorner2());
  Outline.SetPoint(4, GetCorner4());
  UpdateBox();
}

bool TPCBRectangle::HitTest(const TPoint& point, std::int32_t extend) const {
  const std::vector<TPoint>& outline = Outline.GetPoints();
  if (outline.size() < 4) return false;
  // Growing works in place, so it is done on a copy; otherwise each click would enlarge the stored
  // Outline. The 3 passed below is the last index, not the count.
  TPoint corners[4] = {outline[0], outline[1], outline[2], outline[3]};
  PolygonExtendDistance(corners, 3, extend);
  return IsPiontInPolygon(point.X, point.Y, corners, 3) == 1;
}

void TPCBRectangle::Draw(const TShapeDrawArgs& args) {
  std::uint8_t overlay = 0;
  const TLayer* layer = GetShapeDrawLayer(Layer, args, &overlay);
  if (layer == nullptr) return;
  const std::array<TPoint, 4> corners = TransformedCorners(args, IsShapeLayerMirrored(Layer));
  if (!IsShapeInView(args, args.IsTransformed() ? BoxOfPoints(corners) : Box)) return;
  const TDrawArgs draw{args.CanvasSel, args.Mode, layer->GetColor(), Selected, args.AltColour,
                       args.UseAlt,    args.Ghost, overlay};
  DrawQuad(draw, corners, Keepout == 1 ? 1 : 0);
}

void TPCBRectangle::RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy,
                                      std::int32_t rotation, std::uint8_t flip) {
  // Recomputes the Box from the corners first, so the refresh does not depend on an earlier
  // UpdateBox.
  RefreshShapeArea(GetUpdatedBox(), clientHeight, dx, dy, rotation, flip);
}

void TPCBRectangle::MoveBy(std::int32_t dx, std::int32_t dy) {
  // All corners are read before the first one is written, so the result does not depend on what
  // SetCorner changes besides its own corner.
  const TPoint corners[4] = {GetCorner1(), GetCorner2(), GetCorner3(), GetCorner4()};
  for (std::int32_t i = 0; i < 4; ++i)
    SetCorner({WrapRectangleValue(static_cast<std::int64_t>(corners[i].X) + dx), WrapRectangleValue(static_cast<std::int64_t>(corners[i].Y) + dy)},
              i + 1);
  Outline.MoveBy(dx, dy);
  UpdateBox();
}

void TPCBRectangle::Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutFirstCorner) {
  if (angle == 0) return;
  if (aboutFirstCorner != 0) {
    // The pivot is fixed here by value, so the corners and, further down, the Outline turn about
    // the same point.
    x = Corner1X;
    y = Corner1Y;
  }
  SetRotation(WrapRectangleValue(platform::Round(static_cast<Extended>(angle) * 10000) + Rotation));
  const Extended radians = static_cast<Extended>(angle) / 180 * kShapePi;
  // One cosine and sine pair serves both corners and Outline, so the two cannot drift apart
  // through differing coefficients.
  const double c = platform::AsDouble(platform::Cos(radians));
  const double s = platform::AsDouble(platform::Sin(radians));
  // Differences are taken in 64 bits because two far-apart coordinates can exceed 32. For 90
  // degrees about (100, 100), the point (300, 100) has dx 200 and dy 0 and lands on (100, 300).
  const auto turned = [&](const TPoint& p) {
    const Extended dx = static_cast<Extended>(static_cast<std::int64_t>(p.X) - x);
    const Extended dy = static_cast<Extended>(static_cast<std::int64_t>(p.Y) - y);
    return TPoint{platform::RoundToInt(x + (c * dx - s * dy)), platform::RoundToInt(y + (c * dy + s * dx))};
  };
  const TPoint corners[4] = {GetCorner1(), GetCorner2(), GetCorner3(), GetCorner4()};
  for (std::int32_t i = 0; i < 4; ++i) SetCorner(turned(corners[i]), i + 1);
  Outline.Rotate(x, y, c, s);
  UpdateBox();
}

void TPCBRectangle::Flip(const TPoint& axis) {
  SetLayer(GetShapeFlipLayer(Layer));
  // Mirroring left to right turns a direction r into 180 degrees minus r: 450000 becomes 1350000,
  // and 2700000 gives -900000, which the added full turn brings to 2700000.
  std::int64_t rotation = static_cast<std::int64_t>(kHalfTurn) - Rotation;
  if (rotation < 0) rotation += kRectangleFullTurn;
  SetRotation(WrapRectangleValue(rotation));
  const TPoint corners[4] = {GetCorner1(), GetCorner2(), GetCorner3(), GetCorner4()};
  // Corners keep their numbers, so the round 1, 3, 2, 4 runs the opposite way after a flip.
  for (std::int32_t i = 0; i < 4; ++i) {
    TPoint mirrored{};
    FlipPoint(&mirrored, corners[i].X, corners[i].Y, axis.X, axis.Y);
    SetCorner(mirrored, i + 1);
  }
  UpdateBox();
}

void TPCBRectangle::AddPolygonTo(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  auto polygon = std::make_unique<TExtendPolygon>();
  polygon->Assign(&Outline);
  list.push_back(std::move(polygon));
}

void TPCBRectangle::DrawDottedFrame(platform::Canvas* canvas, const TSchPCBView* view) const {
  if (canvas == nullptr || view == nullptr) return;
  canvas->SetPenColor(platform::clWhite);
  canvas->SetPenStyle(platform::PenStyle::Dot);
  canvas->SetPenWidth(1);
  canvas->SetBrushColor(platform::clBlack);
  canvas->SetBrushStyle(platform::BrushStyle::Clear);
  // Just the two diagonal ends are converted, so the frame matches the sides only while the
  // rectangle is parallel to the axes.
  const platform::CanvasPoint a = WorldToPixel(*view, Corner1X, Corner1Y);
  const platform::CanvasPoint b = WorldToPixel(*view, Corner2X, Corner2Y);
  canvas->Rectangle(a.X, a.Y, b.X, b.Y);
}

}  // namespace board
