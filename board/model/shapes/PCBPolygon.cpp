/*
 * Keeps a polygon's vertices and its stored Box in step through edits, and answers drawing, hit
 * and crossing queries from them. MoveBy, Rotate and Flip rewrite the counted vertices in place
 * and end with UpdateBox, because an untransformed Draw and RefreshScreenArea rely on the stored
 * Box. Draw and GetTransformedBox work on a transformed copy, so the stored vertices stay
 * unchanged. MakeRelative changes Points only, so UpdateBox has to follow before the Box is used
 * again.
 */
#include "board/model/shapes/PCBPolygon.h"

#include <algorithm>
#include <span>

#include "board/model/display/BoxGrid.h"
#include "board/model/display/DrawingLayer.h"
#include "geometry/GeoBasic.h"
#include "geometry/PolygonGeometry.h"
#include "geometry/SegmentCrossing.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Keeps the low 32 bits, so a sum past the range wraps: 2147483647 + 1 gives -2147483648.
std::int32_t WrapPolygonCoordinate(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(value)); }

// Adjoining edges meet at their shared vertex, so a meeting point that equals one of the four ends
// must not count as a crossing.
bool IsEnd(const TPoint& p, const TPoint& a, const TPoint& b, const TPoint& c, const TPoint& d) {
  for (const TPoint* q : {&a, &b, &c, &d})
    if (IsPointEquel(p.X, p.Y, q->X, q->Y) == 1) return true;
  return false;
}

}  // namespace

TPCBPolygon::TPCBPolygon() {
  Layer = 0;
  PointCount = 0;
  Points.clear();
}

void TPCBPolygon::UpdateBox() {
  if (Points.size() >= 2) Box = BoxOfPoints(Points);
}

std::vector<TPoint> TPCBPolygon::TransformedPoints(const TShapeDrawArgs& args) const {
  const bool boardMirror = IsShapeLayerMirrored(Layer);
  std::vector<TPoint> points(Points.size());
  for (std::size_t i = 0; i < Points.size(); ++i) {
    points[i] = TransformShapePoint(Points[i], args);
    // The board mirror has to follow the offset: mirroring first and then adding DX would put the
    // point 2 * DX away in x.
    if (boardMirror) points[i] = BoardMirrorPoint(points[i]);
  }
  return points;
}

void TPCBPolygon::GetTransformedBox(std::int32_t dx, std::int32_t dy, std::int32_t rotation, std::uint8_t flip,
                                    TRect& box) const {
  TShapeDrawArgs args;
  args.DX = dx;
  args.DY = dy;
  args.Rotation = rotation;
  args.Flip = flip;
  const std::vector<TPoint> points = TransformedPoints(args);
  if (points.size() >= 2) box = BoxOfPoints(points);
}

bool TPCBPolygon::HitTest(const TPoint& point, std::int32_t /*extend*/) const {
  // The last argument is the index of the last vertex, not the count: four vertices pass 3.
  return IsPiontInPolygon(point.X, point.Y, Points.data(), static_cast<std::int32_t>(Points.size()) - 1) == 1;
}

bool TPCBPolygon::CrossesItself(std::uint8_t closing) const {
  const std::size_t n = Points.size();
  if (n <= 2) return false;
  // With vertices P0 to P3, closing tries P3-P0 against the three edges P0-P1, P1-P2 and P2-P3;
  // otherwise P2-P3 is tried against P0-P1 and P1-P2 only, so an edge is not compared with itself.
  const TPoint& a = closing != 0 ? Points[n - 1] : Points[n - 2];
  const TPoint& b = closing != 0 ? Points[0] : Points[n - 1];
  // The closing edge is tried against every edge of the chain, the last edge
  // against every edge before it.
  const std::size_t edges = closing != 0 ? n - 1 : n - 2;
  for (std::size_t i = 0; i < edges; ++i) {
    const TPoint& c = Points[i];
    const TPoint& d = Points[i + 1];
    TPoint crossing{};
    if (GetIntersectPoint(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y, &crossing) == 1 && !IsEnd(crossing, a, b, c, d))
      return true;
  }
  return false;
}

void TPCBPolygon::Draw(const TShapeDrawArgs& args) {
  if (Points.empty()) return;
  std::uint8_t overlay = 0;
  const TLayer* layer = GetShapeDrawLayer(Layer, args, &overlay);
  if (layer == nullptr) return;
  const std::vector<TPoint> points = TransformedPoints(args);
  // A stale Box can cull a visible polygon here, since the vertices are consulted only for a
  // transformed draw.
  if (!IsShapeInView(args, args.IsTransformed() ? BoxOfPoints(points) : Box)) return;
  const TDrawArgs draw{args.CanvasSel, args.Mode, layer->GetColor(), Selected, args.AltColour,
                       args.UseAlt,    args.Ghost, overlay};
  DrawPolygon(draw, points, Keepout == 1 ? 1 : 0);
}

void TPCBPolygon::RefreshScreenArea(std::int32_t clientHeight, std::int32_t dx, std::int32_t dy,
                                    std::int32_t rotation, std::uint8_t flip) {
  RefreshShapeArea(Box, clientHeight, dx, dy, rotation, flip);
}

void TPCBPolygon::MoveBy(std::int32_t dx, std::int32_t dy) {
  // The count bounds the indexing of Points below, so it must not exceed Points.size().
  const std::int32_t n = CountedVertices();
  for (std::int32_t i = 0; i < n; ++i)
    Points[i] = {WrapPolygonCoordinate(static_cast<std::int64_t>(Points[i].X) + dx), WrapPolygonCoordinate(static_cast<std::int64_t>(Points[i].Y) + dy)};
  UpdateBox();
}

void TPCBPolygon::Rotate(std::int32_t x, std::int32_t y, double angle, std::uint8_t aboutFirstVertex) {
  if (angle == 0) return;
  const std::int32_t n = CountedVertices();
  if (aboutFirstVertex != 0 && n > 0) {
    x = Points[0].X;
    y = Points[0].Y;
  }
  for (std::int32_t i = 0; i < n; ++i) {
    TPoint turned{};
    RotatePoint(&turned, Points[i].X, Points[i].Y, x, y, angle);
    Points[i] = turned;
  }
  UpdateBox();
}

void TPCBPolygon::Flip(const TPoint& axis) {
  SetLayer(GetShapeFlipLayer(Layer));
  const std::int32_t n = CountedVertices();
  for (std::int32_t i = 0; i < n; ++i) {
    TPoint mirrored{};
    FlipPoint(&mirrored, Points[i].X, Points[i].Y, axis.X, axis.Y);
    Points[i] = mirrored;
  }
  UpdateBox();
}

void TPCBPolygon::MakeRelative(const TPoint& origin, std::int32_t angle) {
  // Converts to degrees and reverses the turn. With angle 900000 and origin (1000, 2000), vertex
  // (1000, 2500) turns by -90 degrees to (1500, 2000) and is stored as (500, 0).
  const double back = -platform::AsDouble(static_cast<platform::Extended>(angle) / 10000);
  for (TPoint& p : Points) {
    TPoint turned{};
    RotatePoint(&turned, p.X, p.Y, origin.X, origin.Y, back);
    p = {WrapPolygonCoordinate(static_cast<std::int64_t>(turned.X) - origin.X), WrapPolygonCoordinate(static_cast<std::int64_t>(turned.Y) - origin.Y)};
  }
}

void TPCBPolygon::AddPolygonTo(std::vector<std::unique_ptr<TExtendPolygon>>& list) const {
  auto polygon = std::make_unique<TExtendPolygon>();
  const std::int32_t n = CountedVertices();
  polygon->SetPointCount(n);
  // SetPoint counts from 1, Points from 0.
  for (std::int32_t i = 0; i < n; ++i) polygon->SetPoint(i + 1, Points[i]);
  list.push_back(std::move(polygon));
}

}  // namespace board
