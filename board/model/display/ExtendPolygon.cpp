/*
 * Keeps an outline as a list of world points, transforms it in place and draws it straight onto a
 * canvas. A maker sizes the list with SetPointCount and then fills it with SetPoint, which never
 * grows it. PointCount and the length of Points must stay equal: the index checks and Draw go by
 * the count, while the transforms and GetBox walk the list itself.
 */
#include "board/model/display/ExtendPolygon.h"

#include <algorithm>

#include "board/model/display/DrawingLayer.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"
#include "board/model/ModelHelpers.h"

namespace board {

namespace {

// Coordinates wrap as the 32-bit arithmetic they stand for.
std::int32_t WrapExtendedCoordinate(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace

// Shrinking drops the tail for good: going from 4 points to 2 and back to 4 leaves points 3 and 4
// at (0, 0).
void TExtendPolygon::SetPointCount(std::int32_t count) {
  count = std::max(count, 0);
  if (count == PointCount) return;
  PointCount = count;
  Points.resize(static_cast<std::size_t>(count), TPoint{0, 0});
}

void TExtendPolygon::SetPoint(std::int32_t index, TPoint point) {
  if (index < 1 || index > PointCount) return;
  Points[static_cast<std::size_t>(index - 1)] = point;
}

bool TExtendPolygon::GetPoint(std::int32_t index, TPoint& point) const {
  if (index < 1 || index > PointCount) return false;
  point = Points[static_cast<std::size_t>(index - 1)];
  return true;
}

void TExtendPolygon::SetShow(std::uint8_t value) { StoreChanged(Show, value); }
void TExtendPolygon::SetLayer(std::int16_t value) { StoreChanged(Layer, value); }
void TExtendPolygon::SetNetID(std::int32_t value) { StoreChanged(NetID, value); }
void TExtendPolygon::SetKind(std::uint8_t value) { StoreChanged(Kind, value); }

void TExtendPolygon::Assign(const TExtendPolygon* source) {
  // An empty source leaves the old points in place, so Assign cannot be used to clear a polygon.
  if (source == nullptr || source == this || source->PointCount == 0 ||
      source->Points.size() != static_cast<std::size_t>(source->PointCount))
    return;
  PointCount = source->PointCount;
  Points = source->Points;
  Show = source->Show;
}

void TExtendPolygon::MoveBy(std::int32_t dx, std::int32_t dy) {
  for (TPoint& p : Points) {
    // The sum is made in 64 bits because signed 32-bit overflow is undefined; 2147483647 moved by
    // 1 becomes -2147483648.
    p.X = WrapExtendedCoordinate(static_cast<std::int64_t>(p.X) + dx);
    p.Y = WrapExtendedCoordinate(static_cast<std::int64_t>(p.Y) + dy);
  }
}

void TExtendPolygon::Rotate(std::int32_t cx, std::int32_t cy, double c, double s) {
  using platform::Extended;
  for (TPoint& p : Points) {
    // Both differences are taken before p is overwritten, since each new coordinate needs both old
    // ones. With c 0 and s 1, (30, 10) about (10, 10) gives dx 20, dy 0 and so (10, 30).
    const Extended dx = static_cast<Extended>(static_cast<std::int64_t>(p.X) - cx);
    const Extended dy = static_cast<Extended>(static_cast<std::int64_t>(p.Y) - cy);
    p = {platform::RoundToInt(c * dx - s * dy + cx), platform::RoundToInt(c * dy + s * dx + cy)};
  }
}

void TExtendPolygon::Flip(TPoint about) {
  for (TPoint& p : Points) FlipPoint(&p, p.X, p.Y, about.X, about.Y);
}

void TExtendPolygon::GetBox(TRect& box) const {
  if (Points.empty()) return;
  // Starting from the first point instead of zeros keeps the origin out of the box of a distant
  // polygon.
  TRect b{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
  for (const TPoint& p : Points) {
    b.Left = std::min(b.Left, p.X);
    b.Right = std::max(b.Right, p.X);
    b.Top = std::max(b.Top, p.Y);
    b.Bottom = std::min(b.Bottom, p.Y);
  }
  box = b;
}

void TExtendPolygon::Draw(std::uint8_t canvasSel, std::uint8_t hollow) const {
  const TDrawingContext& dc = DrawingContext;
  // The canvas is picked locally, so CurrentCanvas is untouched and the polygon is painted at once
  // even during a recording.
  platform::Canvas* canvas = canvasSel == 1 ? dc.BufferCanvas : dc.WindowCanvas;
  if (Show != 1 || PointCount <= 0 || canvas == nullptr || dc.CurrentView == nullptr) return;
  std::vector<platform::CanvasPoint> pixels;
  pixels.reserve(Points.size());
  for (const TPoint& p : Points) pixels.push_back(WorldToPixel(*dc.CurrentView, p.X, p.Y));
  const platform::TColor color = CurrentSelectionColor();
  canvas->SetBrushColor(color);
  canvas->SetBrushStyle(hollow == 1 ? platform::BrushStyle::Clear : platform::BrushStyle::DiagCross);
  canvas->SetPenColor(color);
  canvas->SetPenStyle(platform::PenStyle::Solid);
  canvas->SetPenWidth(1);
  canvas->Polygon(pixels);
}

}  // namespace board
