#include "board/model/check/PouredCopper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "board/model/pour/Obstacle.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/shapes/BasicLine.h"
#include "geometry/PolygonGeometry.h"
#include "platform/Numerics.h"

namespace board {

namespace {

constexpr double kCoreTwoPi = 2 * std::numbers::pi;

// The nearest pair found so far: its distance and the point halfway between.
struct TCoreNearest {
  double D = std::numeric_limits<double>::infinity();
  double X = 0, Y = 0;
  void Take(double px, double py, double qx, double qy) {
    const double d = std::hypot(px - qx, py - qy);
    if (d >= D) return;
    D = d;
    X = (px + qx) / 2;
    Y = (py + qy) / 2;
  }
};

// The point's direction from an arc's centre lies within the arc's sweep.
bool CoreInSweep(const TStrokeCore& c, double x, double y) {
  double t = std::fmod(std::atan2(y - c.CY, x - c.CX) - c.From, kCoreTwoPi);
  if (t < 0) t += kCoreTwoPi;
  return t <= c.Sweep + 1e-12;
}

// The point of the centre line nearest to p.
void NearestOnCore(const TStrokeCore& c, double px, double py, double& qx, double& qy) {
  if (!c.Arc) {
    const double dx = c.BX - c.AX, dy = c.BY - c.AY, length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((px - c.AX) * dx + (py - c.AY) * dy) / length, 0.0, 1.0) : 0.0;
    qx = c.AX + t * dx;
    qy = c.AY + t * dy;
    return;
  }
  const double vx = px - c.CX, vy = py - c.CY, d = std::hypot(vx, vy);
  if (d > 0 && CoreInSweep(c, px, py)) {
    qx = c.CX + vx / d * c.R;
    qy = c.CY + vy / d * c.R;
    return;
  }
  const bool first = std::hypot(px - c.AX, py - c.AY) <= std::hypot(px - c.BX, py - c.BY);
  qx = first ? c.AX : c.BX;
  qy = first ? c.AY : c.BY;
}

// p as a candidate against the core.
void TryCorePoint(TCoreNearest& n, const TStrokeCore& core, double px, double py) {
  double qx, qy;
  NearestOnCore(core, px, py, qx, qy);
  n.Take(px, py, qx, qy);
}

// Crossings of a straight core with an arc core: distance 0 there.
void LineArcCrossings(TCoreNearest& n, const TStrokeCore& line, const TStrokeCore& arc) {
  const double dx = line.BX - line.AX, dy = line.BY - line.AY;
  const double fx = line.AX - arc.CX, fy = line.AY - arc.CY;
  const double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy), c = fx * fx + fy * fy - arc.R * arc.R;
  const double disc = b * b - 4 * a * c;
  if (a <= 0 || disc < 0) return;
  const double root = std::sqrt(disc);
  for (const double t : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
    if (t < 0 || t > 1) continue;
    const double x = line.AX + t * dx, y = line.AY + t * dy;
    if (CoreInSweep(arc, x, y)) n.Take(x, y, x, y);
  }
}

void ArcArcCrossings(TCoreNearest& n, const TStrokeCore& p, const TStrokeCore& q) {
  const double dx = q.CX - p.CX, dy = q.CY - p.CY, d = std::hypot(dx, dy);
  if (d <= 0 || d > p.R + q.R || d < std::abs(p.R - q.R)) return;
  const double a = (p.R * p.R - q.R * q.R + d * d) / (2 * d);
  const double h = std::sqrt(std::max(0.0, p.R * p.R - a * a));
  const double mx = p.CX + a * dx / d, my = p.CY + a * dy / d;
  for (const double s : {-1.0, 1.0}) {
    const double x = mx - s * h * dy / d, y = my + s * h * dx / d;
    if (CoreInSweep(p, x, y) && CoreInSweep(q, x, y)) n.Take(x, y, x, y);
  }
}

// The points of an arc in the directions +-(ux, uy) from its centre, as
// candidates against the other core.
void TryArcDirection(TCoreNearest& n, const TStrokeCore& arc, double ux, double uy, const TStrokeCore& other) {
  for (const double s : {-1.0, 1.0}) {
    const double x = arc.CX + s * ux * arc.R, y = arc.CY + s * uy * arc.R;
    if (CoreInSweep(arc, x, y)) TryCorePoint(n, other, x, y);
  }
}

}  // namespace

double CoreBoxGap(const TCoreBox& a, const TCoreBox& b) {
  // Along the axis the boxes lie furthest apart on.
  const double gap = std::max({a.Left - b.Right, b.Left - a.Right, a.Bottom - b.Top, b.Bottom - a.Top, 0.0});
  if (!a.Arc || !b.Arc) return gap;
  // Two rings d apart: one lies inside the other's hole, or outside the other.
  const double d = std::hypot(a.CX - b.CX, a.CY - b.CY);
  return std::max({gap, a.Inner - d - b.Outer, b.Inner - d - a.Outer, d - a.Outer - b.Outer});
}

TCoreBox CoreBoxOf(const TStrokeCore& c) {
  TCoreBox b{std::min(c.AX, c.BX), std::min(c.AY, c.BY), std::max(c.AX, c.BX), std::max(c.AY, c.BY)};
  if (!c.Arc) return b;
  const auto take = [&b](double x, double y) {
    b.Left = std::min(b.Left, x), b.Right = std::max(b.Right, x);
    b.Bottom = std::min(b.Bottom, y), b.Top = std::max(b.Top, y);
  };
  // The arc's ends on its circle, and the points of the circle due east,
  // north, west and south of the centre that the sweep holds.
  take(c.CX + c.R * std::cos(c.From), c.CY + c.R * std::sin(c.From));
  take(c.CX + c.R * std::cos(c.From + c.Sweep), c.CY + c.R * std::sin(c.From + c.Sweep));
  const double xs[4] = {c.CX + c.R, c.CX, c.CX - c.R, c.CX}, ys[4] = {c.CY, c.CY + c.R, c.CY, c.CY - c.R};
  for (int i = 0; i < 4; ++i)
    if (CoreInSweep(c, xs[i], ys[i])) take(xs[i], ys[i]);
  // The ends may lie off the circle by the rounding of their points.
  const double a = std::hypot(c.AX - c.CX, c.AY - c.CY), e = std::hypot(c.BX - c.CX, c.BY - c.CY);
  b.Arc = true;
  b.CX = c.CX, b.CY = c.CY;
  b.Inner = std::min({c.R, a, e});
  b.Outer = std::max({c.R, a, e});
  return b;
}

TStrokeCore StrokeCoreOf(TPoint from, TPoint to, bool arc, TPoint centre, std::int32_t radius) {
  TStrokeCore c;
  c.AX = from.X, c.AY = from.Y, c.BX = to.X, c.BY = to.Y;
  if (!arc || radius == 0) return c;
  c.Arc = true;
  c.CX = centre.X, c.CY = centre.Y;
  c.R = std::abs(static_cast<double>(radius));
  c.From = std::atan2(c.AY - c.CY, c.AX - c.CX);
  double sweep = std::atan2(c.BY - c.CY, c.BX - c.CX) - c.From;
  while (sweep <= 0) sweep += kCoreTwoPi;
  c.Sweep = from == to ? kCoreTwoPi : sweep;
  return c;
}

TStrokeCore StrokeCoreOf(const TBasicLine& line) {
  const TPoint s = line.GetStartPoint(), e = line.GetEndPoint();
  if (line.GetIsArc() != 1) return StrokeCoreOf(s, e);
  // Counter-clockwise from the first point to the last.
  const bool forward = line.GetArcDirection() == TDataBasicLine::kCounterClockwise;
  return StrokeCoreOf(forward ? s : e, forward ? e : s, true, line.GetCenterPoint(), line.GetRadius());
}

double CoreDistance(const TStrokeCore& a, const TStrokeCore& b, double& midX, double& midY) {
  TCoreNearest n;
  // The nearest pair lies at an end of one of them, at a crossing, or (with an
  // arc) on the line through the arc's centre square to the other core.
  TryCorePoint(n, b, a.AX, a.AY);
  TryCorePoint(n, b, a.BX, a.BY);
  TryCorePoint(n, a, b.AX, b.AY);
  TryCorePoint(n, a, b.BX, b.BY);
  if (!a.Arc && !b.Arc) {
    const double rx = a.BX - a.AX, ry = a.BY - a.AY, sx = b.BX - b.AX, sy = b.BY - b.AY;
    const double cross = rx * sy - ry * sx;
    if (cross != 0) {
      const double qx = b.AX - a.AX, qy = b.AY - a.AY;
      const double t = (qx * sy - qy * sx) / cross, u = (qx * ry - qy * rx) / cross;
      if (t >= 0 && t <= 1 && u >= 0 && u <= 1) n.Take(a.AX + t * rx, a.AY + t * ry, a.AX + t * rx, a.AY + t * ry);
    }
  } else if (a.Arc != b.Arc) {
    const TStrokeCore& line = a.Arc ? b : a;
    const TStrokeCore& arc = a.Arc ? a : b;
    LineArcCrossings(n, line, arc);
    // The foot of the arc's centre on the straight core.
    const double dx = line.BX - line.AX, dy = line.BY - line.AY, length = dx * dx + dy * dy;
    if (length > 0) {
      const double t = ((arc.CX - line.AX) * dx + (arc.CY - line.AY) * dy) / length;
      if (t > 0 && t < 1) TryCorePoint(n, arc, line.AX + t * dx, line.AY + t * dy);
    }
  } else {
    ArcArcCrossings(n, a, b);
    const double dx = b.CX - a.CX, dy = b.CY - a.CY, d = std::hypot(dx, dy);
    if (d > 0) {
      TryArcDirection(n, a, dx / d, dy / d, b);
      TryArcDirection(n, b, dx / d, dy / d, a);
    }
  }
  midX = n.X;
  midY = n.Y;
  return n.D;
}

TPouredPiece::TPouredPiece(TSmartCopper* pour, const TSmallCopper& piece, std::uint64_t gathering)
    : Pour(pour),
      Source(&piece),
      Gathering(gathering),
      Layer(pour->GetLayer()),
      Half(static_cast<double>(platform::Round(std::abs(static_cast<platform::Extended>(piece.GetLineWidth())) / 2))),
      Grow(static_cast<std::int64_t>(std::ceil(Half)) + 1) {
  std::vector<TRect> boxes;
  boxes.reserve(static_cast<std::size_t>(std::max(0, piece.GetLineCount())));
  Ends.reserve(boxes.capacity());
  for (std::int32_t i = 0; i < piece.GetLineCount(); ++i) {
    const TStrokeCore core = StrokeCoreOf(*piece.GetLine(i));
    const TRect box = StrokeBox(core);
    Box = boxes.empty() ? box : TRect{std::min(Box.Left, box.Left), std::max(Box.Top, box.Top),
                                      std::max(Box.Right, box.Right), std::min(Box.Bottom, box.Bottom)};
    boxes.push_back(box);
    std::uint8_t ends = kFromElement;
    if (!core.Arc) {
      ends = static_cast<std::uint8_t>((core.AX <= core.BX ? kStartLeft : 0) | (core.AY <= core.BY ? kStartBottom : 0));
      // A box clamped at the coordinates' edge does not give the ends back.
      const TStrokeCore back = CoreFromBox(box, ends);
      if (back.AX != core.AX || back.AY != core.AY || back.BX != core.BX || back.BY != core.BY) ends = kFromElement;
    }
    Ends.push_back(ends);
  }
  Strokes = static_cast<std::int32_t>(boxes.size());
  if (Strokes > 0) Grid.Build(std::move(boxes));
}

TStrokeCore TPouredPiece::CoreFromBox(const TRect& box, std::uint8_t ends) const {
  const double left = static_cast<double>(box.Left + Grow), right = static_cast<double>(box.Right - Grow - 1);
  const double bottom = static_cast<double>(box.Bottom + Grow), top = static_cast<double>(box.Top - Grow - 1);
  TStrokeCore c;
  c.AX = ends & kStartLeft ? left : right;
  c.BX = ends & kStartLeft ? right : left;
  c.AY = ends & kStartBottom ? bottom : top;
  c.BY = ends & kStartBottom ? top : bottom;
  return c;
}

TStrokeCore TPouredPiece::Core(std::int32_t id) const {
  const std::uint8_t ends = Ends[static_cast<std::size_t>(id)];
  if (ends == kFromElement) return StrokeCoreOf(*Source->GetLine(id));
  return CoreFromBox(Grid.GetBox(id), ends);
}

TRect TPouredPiece::StrokeBox(const TStrokeCore& c) const {
  double left = std::min(c.AX, c.BX), right = std::max(c.AX, c.BX);
  double bottom = std::min(c.AY, c.BY), top = std::max(c.AY, c.BY);
  if (c.Arc) {
    left = c.CX - c.R, right = c.CX + c.R, bottom = c.CY - c.R, top = c.CY + c.R;
  }
  const auto clamp = [](double v) { return platform::ClampToInt32(static_cast<std::int64_t>(std::floor(v))); };
  return TRect{clamp(left - Grow), clamp(top + Grow + 1), clamp(right + Grow + 1), clamp(bottom - Grow)};
}

void TPouredPiece::Near(const TRect& box, TPieceQuery& query) const {
  if (query.Gathering != Gathering) {
    query.Scratch.clear();
    query.Gathering = Gathering;
  }
  Grid.Query(box, query.Scratch[this], query.Found);
}

void TPieceQuery::Release() {
  Gathering = 0;
  std::unordered_map<const TPouredPiece*, TBoxGrid::TScratch>().swap(Scratch);
  std::vector<std::int32_t>().swap(Found);
  std::vector<TStrokeCore>().swap(Edges);
  std::vector<TCoreBox>().swap(EdgeBoxes);
}

namespace {

TRect PieceGrownBox(const TRect& box, std::int64_t d) {
  return {platform::ClampToInt32(box.Left - d), platform::ClampToInt32(box.Top + d),
          platform::ClampToInt32(box.Right + d), platform::ClampToInt32(box.Bottom - d)};
}

bool PieceBoxesMeet(const TRect& a, const TRect& b) {
  return a.Left <= b.Right && a.Right >= b.Left && a.Bottom <= b.Top && a.Top >= b.Bottom;
}

// The pour rounds the points of its pieces to whole units, so a piece may come
// a unit or two nearer than the gap it kept: a gap short by less than this is
// the rounding, not a clash (a gap equal to the clearance passes too).
constexpr double kRoundingSlack = 2.0;

bool PieceCloser(double d, double reach) { return d < reach - kRoundingSlack; }

// Two centre lines whose boxes lie this far apart cannot be closer than the
// reach (a unit spare for the rounding of the measure), so the measure is spared.
bool PieceBoxesClear(const TCoreBox& a, const TCoreBox& b, double reach) {
  return CoreBoxGap(a, b) >= reach - kRoundingSlack + 1;
}

// A straight centre line meets the box grown by d (clipping the line to it);
// an arc is taken to meet it.
bool CoreMeetsBox(const TStrokeCore& c, const TRect& box, double d) {
  if (c.Arc) return true;
  const double left = box.Left - d, right = box.Right + d, bottom = box.Bottom - d, top = box.Top + d;
  double t0 = 0, t1 = 1;
  const double dx = c.BX - c.AX, dy = c.BY - c.AY;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {c.AX - left, right - c.AX, c.AY - bottom, top - c.AY};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// The least distance between a straight centre line and the box (0 when they meet).
double CoreBoxDistance(const TStrokeCore& c, const TCoreBox& box) {
  const auto toBox = [&box](double x, double y) {
    return std::hypot(std::max({box.Left - x, 0.0, x - box.Right}), std::max({box.Bottom - y, 0.0, y - box.Top}));
  };
  const double ends = std::min(toBox(c.AX, c.AY), toBox(c.BX, c.BY));
  if (ends == 0) return 0;
  // Crossing the box: the line meets one of its sides.
  const double dx = c.BX - c.AX, dy = c.BY - c.AY;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {c.AX - box.Left, box.Right - c.AX, c.AY - box.Bottom, box.Top - c.AY};
  bool meets = true;
  for (int i = 0; i < 4 && meets; ++i) {
    if (p[i] == 0) {
      meets = q[i] >= 0;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    meets = t0 <= t1;
  }
  if (meets) return 0;
  double nearest = ends;
  for (const double x : {box.Left, box.Right})
    for (const double y : {box.Bottom, box.Top}) {
      double qx, qy;
      NearestOnCore(c, x, y, qx, qy);
      nearest = std::min(nearest, std::hypot(qx - x, qy - y));
    }
  return nearest;
}

}  // namespace

bool TPouredPiece::NearPolygon(const std::vector<TPoint>& polygon, std::int32_t clearance, TPieceQuery& query,
                               TPoint& at) const {
  if (Strokes == 0 || polygon.size() < 2) return false;
  const TRect box = BoxOfPoints(polygon);
  if (!PieceBoxesMeet(PieceGrownBox(box, clearance), Box)) return false;
  // The polygon's bounding circle rejects the strokes plainly clear of it.
  const double cx = (static_cast<double>(box.Left) + box.Right) / 2, cy = (static_cast<double>(box.Top) + box.Bottom) / 2;
  double radius = 0;
  for (const TPoint& p : polygon) radius = std::max(radius, std::hypot(p.X - cx, p.Y - cy));
  const double reach = clearance + Half;
  const auto last = static_cast<std::int32_t>(polygon.size()) - 1;
  Near(PieceGrownBox(box, clearance), query);
  for (const std::int32_t id : query.Found) {
    const TStrokeCore core = Core(id);
    double qx, qy;
    NearestOnCore(core, cx, cy, qx, qy);
    if (std::hypot(qx - cx, qy - cy) - radius >= reach + 1 || !CoreMeetsBox(core, box, reach + 1)) continue;
    const TPoint start{platform::ClampToInt32(std::llround(core.AX)), platform::ClampToInt32(std::llround(core.AY))};
    if (IsPiontInPolygon(start.X, start.Y, polygon.data(), last) == 1) {
      at = start;
      return true;
    }
    const TCoreBox coreBox = CoreBoxOf(core);
    for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
      TStrokeCore edge;
      edge.AX = polygon[i].X, edge.AY = polygon[i].Y, edge.BX = polygon[i + 1].X, edge.BY = polygon[i + 1].Y;
      if (PieceBoxesClear(CoreBoxOf(edge), coreBox, reach)) continue;
      double mx, my;
      if (!PieceCloser(CoreDistance(edge, core, mx, my), reach)) continue;
      at = {platform::ClampToInt32(std::llround(mx)), platform::ClampToInt32(std::llround(my))};
      return true;
    }
  }
  return false;
}

bool TPouredPiece::AnyNear(const TRect& box, TPieceQuery& query) const {
  if (Strokes == 0 || !PieceBoxesMeet(box, Box)) return false;
  Near(box, query);
  return !query.Found.empty();
}

bool TPouredPiece::NearContour(TObstacle& contour, TPieceQuery& query, TPoint& at) const {
  if (Strokes == 0 || contour.GetLineCount() == 0) return false;
  const TRect box = contour.GetBox();
  if (!PieceBoxesMeet(box, Box)) return false;
  Near(box, query);
  // The contour's edges, taken once a stroke comes near.
  std::vector<TStrokeCore>& edges = query.Edges;
  std::vector<TCoreBox>& edgeBoxes = query.EdgeBoxes;
  edges.clear();
  edgeBoxes.clear();
  // The least box and a circle about its centre that hold the contour's edges.
  TCoreBox around;
  double radius = 0;
  for (const std::int32_t id : query.Found) {
    const TStrokeCore core = Core(id);
    if (!CoreMeetsBox(core, box, Half + 1)) continue;
    if (edges.empty()) {
      for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
        edgeBoxes.push_back(CoreBoxOf(edges.emplace_back(StrokeCoreOf(*contour.GetLine(i)))));
        const TCoreBox& b = edgeBoxes.back();
        around = i == 0 ? TCoreBox{b.Left, b.Bottom, b.Right, b.Top}
                        : TCoreBox{std::min(around.Left, b.Left), std::min(around.Bottom, b.Bottom),
                                   std::max(around.Right, b.Right), std::max(around.Top, b.Top)};
      }
      around.CX = (around.Left + around.Right) / 2, around.CY = (around.Bottom + around.Top) / 2;
      for (const TStrokeCore& e : edges)
        radius = std::max(radius, e.Arc ? std::hypot(e.CX - around.CX, e.CY - around.CY) + e.R
                                        : std::max(std::hypot(e.AX - around.CX, e.AY - around.CY),
                                                   std::hypot(e.BX - around.CX, e.BY - around.CY)));
    }
    // A centre line that keeps the half width (less the rounding the test
    // allows) off that box or circle keeps it off every edge and lies outside
    // the contour: the edges are spared. Most of the strokes near a pad or via
    // run round the hole the pour left about it, at the clearance exactly.
    const double spare = std::max(Half - 1, 0.0);
    double qx, qy;
    NearestOnCore(core, around.CX, around.CY, qx, qy);
    const double fromCentre = std::hypot(qx - around.CX, qy - around.CY);
    if (fromCentre > radius && fromCentre >= radius + spare) continue;
    if (!core.Arc) {
      const double fromBox = CoreBoxDistance(core, around);
      if (fromBox > 0 && fromBox >= spare) continue;
    }
    const TCoreBox coreBox = CoreBoxOf(core);
    const TPoint start{platform::ClampToInt32(std::llround(core.AX)), platform::ClampToInt32(std::llround(core.AY))};
    for (std::size_t e = 0; e < edges.size(); ++e) {
      const TStrokeCore& edge = edges[e];
      if (PieceBoxesClear(edgeBoxes[e], coreBox, Half)) continue;
      double mx, my;
      if (!PieceCloser(CoreDistance(edge, core, mx, my), Half)) continue;
      at = {platform::ClampToInt32(std::llround(mx)), platform::ClampToInt32(std::llround(my))};
      return true;
    }
    if (contour.IsPointInside(start) == 1) {
      at = start;
      return true;
    }
  }
  return false;
}

bool TPouredPiece::NearCore(const TStrokeCore& core, double reach, TPieceQuery& query, TPoint& at) const {
  if (Strokes == 0) return false;
  const double grow = std::ceil(reach) + 1;
  const auto clamp = [](double v) { return platform::ClampToInt32(static_cast<std::int64_t>(std::floor(v))); };
  const TRect box = core.Arc ? TRect{clamp(core.CX - core.R - grow), clamp(core.CY + core.R + grow + 1),
                                     clamp(core.CX + core.R + grow + 1), clamp(core.CY - core.R - grow)}
                             : TRect{clamp(std::min(core.AX, core.BX) - grow), clamp(std::max(core.AY, core.BY) + grow + 1),
                                     clamp(std::max(core.AX, core.BX) + grow + 1), clamp(std::min(core.AY, core.BY) - grow)};
  if (!PieceBoxesMeet(box, Box)) return false;
  Near(box, query);
  const TCoreBox coreBox = CoreBoxOf(core);
  for (const std::int32_t id : query.Found) {
    const TStrokeCore near = Core(id);
    if (PieceBoxesClear(coreBox, CoreBoxOf(near), reach + Half)) continue;
    double mx, my;
    if (!PieceCloser(CoreDistance(core, near, mx, my), reach + Half)) continue;
    at = {platform::ClampToInt32(std::llround(mx)), platform::ClampToInt32(std::llround(my))};
    return true;
  }
  return false;
}

bool TPouredPiece::NearPiece(const TPouredPiece& other, std::int32_t clearance, TPieceQuery& query,
                             TPoint& at) const {
  if (Strokes == 0 || other.Strokes == 0 || !PieceBoxesMeet(PieceGrownBox(Box, clearance), other.Box)) return false;
  const double reach = clearance + Half + other.Half;
  Near(PieceGrownBox(other.Box, clearance), query);
  const std::vector<std::int32_t> mine = query.Found;
  for (const std::int32_t id : mine) {
    const TStrokeCore core = Core(id);
    const TCoreBox coreBox = CoreBoxOf(core);
    other.Near(PieceGrownBox(StrokeBox(core), clearance), query);
    for (const std::int32_t o : query.Found) {
      const TStrokeCore near = other.Core(o);
      if (PieceBoxesClear(coreBox, CoreBoxOf(near), reach)) continue;
      double mx, my;
      if (!PieceCloser(CoreDistance(core, near, mx, my), reach)) continue;
      at = {platform::ClampToInt32(std::llround(mx)), platform::ClampToInt32(std::llround(my))};
      return true;
    }
  }
  return false;
}

}  // namespace board
