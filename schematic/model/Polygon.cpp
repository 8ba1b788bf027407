/*
 * Keeps the vertex list of a closed figure and moves, turns, mirrors, hit-tests and draws it. The
 * list is resized through SetVertexCount, which holds VertexCount equal to the size of Vertices,
 * so index checks can rely on the count alone. Drawing tests the bounding box against the window
 * first and only then converts the vertices to screen points.
 */
#include "schematic/model/Polygon.h"

#include <algorithm>

#include "geometry/PolygonGeometry.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

void TBasePolygon::Init() {
  InitFlags();
  // Both are emptied first so that SetVertexCount(1) sees a change and makes a new (0, 0) vertex;
  // a polygon that already had one vertex would otherwise keep its old position.
  VertexCount = 0;
  Vertices.clear();
  SetVertexCount(1);
  BorderColor = kBlue;
  LineWidth = 0;
  FillColor = kRed;
  DrawSolid = 0;
  Transparent = 0;
}

void TBasePolygon::GetVertex(std::int32_t index, TPoint& point) const {
  if (index < 0 || index >= VertexCount) return;
  point = Vertices[static_cast<std::size_t>(index)];
}

void TBasePolygon::SetVertexCount(std::int32_t count) {
  count = std::max(count, 0);
  if (count == VertexCount) return;
  Vertices.resize(static_cast<std::size_t>(count), TPoint{0, 0});
  VertexCount = count;
}

void TBasePolygon::SetVertex(std::int32_t index, const TPoint& point) {
  if (index < 0 || index >= VertexCount) return;
  Vertices[static_cast<std::size_t>(index)] = point;
}

void TBasePolygon::Assign(const TBasePolygon* source) {
  if (source == nullptr) return;
  TCloseShape::Assign(source);
  Transparent = source->Transparent;
  SetVertexCount(source->VertexCount);
  Vertices = source->Vertices;
}

void TPolygon::GetBoundRect(TRect& rect) const {
  if (Vertices.empty()) return;
  // Starts from the first vertex, not from (0, 0), so that the origin does not stretch the box of
  // a distant polygon.
  TRect box{Vertices[0].X, Vertices[0].Y, Vertices[0].X, Vertices[0].Y};
  for (const TPoint& p : Vertices) box = IncludePoint(box, p);
  rect = WidenZeroSize(box);
}

void TPolygon::MoveBy(std::int32_t dx, std::int32_t dy) {
  if ((dx == 0 && dy == 0) || VertexCount < 2) return;
  for (TPoint& p : Vertices) p = Offset(p, dx, dy);
}

void TPolygon::Rotate(const TPoint& center, std::int32_t angle) {
  if (VertexCount < 2) return;
  for (TPoint& p : Vertices) p = RotatedPoint(p, center, angle);
}

void TPolygon::Flip(const TPoint& center, std::uint8_t mode) {
  for (TPoint& p : Vertices) p = FlippedPoint(p, center, mode);
}

bool TPolygon::HitTest(const TPoint& point) const {
  if (Vertices.empty()) return false;
  // The last argument is the highest vertex index, 3 for four vertices, not the count.
  return IsPiontInPolygon(point.X, point.Y, Vertices.data(), VertexCount - 1) != 0;
}

void TPolygon::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  if (Vertices.empty()) return;
  TRect box;
  GetBoundRect(box);
  if (!IsInDrawWindow(box)) return;
  std::vector<platform::CanvasPoint> points;
  points.reserve(Vertices.size());
  for (const TPoint& p : Vertices) points.push_back(ScreenPoint(view, p));
  SetFigureStyle(canvas, view, mode, Transparent);
  canvas.Polygon(points);
  if (mode == kModeHatch) HatchFloodFill(canvas, points);
}

}  // namespace schematic
