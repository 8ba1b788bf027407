#pragma once
// Measures of a built contour that share nothing with the builders or the contour
// code: points sampled along the elements from their own ends, centres, radii and
// directions, each point's distance to the true shape of the object (a circle, a
// slot, a polygon, an arc of some width) computed here in doubles, and whether a
// point lies inside the sampled outline. A contour that encloses the object grown
// by g, and not much more, has every sample between g and a little above g.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "board/model/shapes/BoardOutLine.h"

namespace board::testing {

struct P {
  double X = 0, Y = 0;
};

inline P At(TPoint p) { return {static_cast<double>(p.X), static_cast<double>(p.Y)}; }

inline double Length(P a, P b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

inline double SegmentDistance(P p, P a, P b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double squared = dx * dx + dy * dy;
  const double t = squared > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / squared, 0.0, 1.0) : 0.0;
  return Length(p, {a.X + t * dx, a.Y + t * dy});
}

// Whether p lies inside the closed ring of points (even-odd rule).
inline bool InsideRing(const std::vector<P>& ring, P p) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const P a = ring[i], b = ring[j];
    if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

// The signed distance to the true shape: negative inside it.
using TShapeDistance = std::function<double(P)>;

inline TShapeDistance CircleShape(P centre, double radius) {
  return [=](P p) { return Length(p, centre) - radius; };
}

// A line from a to b drawn with a round pen of the given radius (a slot, a track).
inline TShapeDistance SlotShape(P a, P b, double radius) {
  return [=](P p) { return SegmentDistance(p, a, b) - radius; };
}

inline TShapeDistance PolygonShape(std::vector<P> vertices) {
  return [v = std::move(vertices)](P p) {
    double least = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < v.size(); ++i) least = std::min(least, SegmentDistance(p, v[i], v[(i + 1) % v.size()]));
    return InsideRing(v, p) ? -least : least;
  };
}

// The rectangle of half sizes hx, hy about the centre, turned by `degrees` and then
// mirrored about the centre's vertical when `mirror` is set.
inline std::vector<P> TurnedRectangle(P centre, double hx, double hy, double degrees, bool mirror) {
  const double a = degrees * std::numbers::pi / 180;
  std::vector<P> corners;
  for (const auto& [x, y] : {std::pair{-hx, hy}, std::pair{hx, hy}, std::pair{hx, -hy}, std::pair{-hx, -hy}}) {
    const double tx = x * std::cos(a) - y * std::sin(a), ty = x * std::sin(a) + y * std::cos(a);
    corners.push_back({centre.X + (mirror ? -tx : tx), centre.Y + ty});
  }
  return corners;
}

// The point turned about the centre by `degrees`, then mirrored about its vertical.
inline P Turned(P p, P centre, double degrees, bool mirror) {
  const double a = degrees * std::numbers::pi / 180;
  const double x = p.X - centre.X, y = p.Y - centre.Y;
  const double tx = x * std::cos(a) - y * std::sin(a), ty = x * std::sin(a) + y * std::cos(a);
  return {centre.X + (mirror ? -tx : tx), centre.Y + ty};
}

// The distance to the circular arc from `fromDegrees`, `sweepDegrees` counter-clockwise.
inline double ArcCurveDistance(P p, P centre, double radius, double fromDegrees, double sweepDegrees) {
  const double rad = std::numbers::pi / 180;
  double angle = std::atan2(p.Y - centre.Y, p.X - centre.X) / rad - fromDegrees;
  angle = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
  if (angle <= sweepDegrees) return std::fabs(Length(p, centre) - radius);
  const P start{centre.X + radius * std::cos(fromDegrees * rad), centre.Y + radius * std::sin(fromDegrees * rad)};
  const double to = (fromDegrees + sweepDegrees) * rad;
  const P end{centre.X + radius * std::cos(to), centre.Y + radius * std::sin(to)};
  return std::min(Length(p, start), Length(p, end));
}

// An arc drawn with a round pen of the given radius (its half width).
inline TShapeDistance ArcShape(P centre, double radius, double fromDegrees, double sweepDegrees, double penRadius) {
  return [=](P p) { return ArcCurveDistance(p, centre, radius, fromDegrees, sweepDegrees) - penRadius; };
}

inline TShapeDistance UnionOf(std::vector<TShapeDistance> shapes) {
  return [s = std::move(shapes)](P p) {
    double least = std::numeric_limits<double>::max();
    for (const auto& shape : s) least = std::min(least, shape(p));
    return least;
  };
}

// The sweep of an element that is an arc, in degrees, signed by its direction
// (positive counter-clockwise); 0 for a line or an arc that starts where it ends.
inline double ElementSweep(const TBasicLine& e) {
  if (e.GetIsArc() != 1 || e.GetStartPoint() == e.GetEndPoint()) return 0;
  const P c = At(e.GetCenterPoint()), s = At(e.GetStartPoint()), t = At(e.GetEndPoint());
  double sweep = (std::atan2(t.Y - c.Y, t.X - c.X) - std::atan2(s.Y - c.Y, s.X - c.X)) * 180 / std::numbers::pi;
  sweep = std::fmod(sweep + 720.0, 360.0);
  return e.GetArcDirection() == 1 ? sweep : sweep - 360.0;
}

// Points along every element, in contour order (each element's end left to the next).
inline std::vector<P> SampleContour(const TPCBBoardOutLine& contour, int perElement = 64) {
  std::vector<P> points;
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    const TBasicLine& e = *contour.GetLine(i);
    const P s = At(e.GetStartPoint()), t = At(e.GetEndPoint());
    const double sweep = ElementSweep(e);
    for (int k = 0; k < perElement; ++k) {
      const double f = static_cast<double>(k) / perElement;
      if (sweep == 0) {
        points.push_back({s.X + (t.X - s.X) * f, s.Y + (t.Y - s.Y) * f});
      } else {
        const P c = At(e.GetCenterPoint());
        const double r = e.GetRadius();
        const double a = std::atan2(s.Y - c.Y, s.X - c.X) + sweep * f * std::numbers::pi / 180;
        points.push_back({c.X + r * std::cos(a), c.Y + r * std::sin(a)});
      }
    }
  }
  return points;
}

// The least distance from p to the contour's elements.
inline double ContourDistance(const TPCBBoardOutLine& contour, P p) {
  double least = std::numeric_limits<double>::max();
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    const TBasicLine& e = *contour.GetLine(i);
    const double sweep = ElementSweep(e);
    if (sweep == 0) {
      least = std::min(least, SegmentDistance(p, At(e.GetStartPoint()), At(e.GetEndPoint())));
      continue;
    }
    const P c = At(e.GetCenterPoint()), s = At(e.GetStartPoint());
    double from = std::atan2(s.Y - c.Y, s.X - c.X) * 180 / std::numbers::pi;
    if (sweep < 0) from += sweep;  // the same arc run counter-clockwise
    least = std::min(least, ArcCurveDistance(p, c, e.GetRadius(), from, std::fabs(sweep)));
  }
  return least;
}

struct TGrownMeasure {
  double Least = 0;  // least distance of a contour point from the shape
  double Most = 0;   // greatest distance
  bool Encloses = false;  // the inner point lies inside the contour
};

// How far the contour keeps from the shape, and whether it goes round `inner` (a
// point of the shape).
inline TGrownMeasure MeasureGrown(const TPCBBoardOutLine& contour, const TShapeDistance& shape, P inner) {
  TGrownMeasure m;
  const std::vector<P> points = SampleContour(contour);
  if (points.size() < 3) return m;
  m.Least = std::numeric_limits<double>::max();
  m.Most = std::numeric_limits<double>::lowest();
  for (const P& p : points) {
    const double d = shape(p);
    m.Least = std::min(m.Least, d);
    m.Most = std::max(m.Most, d);
  }
  m.Encloses = InsideRing(points, inner);
  return m;
}

// Empty when the contour goes round `inner` and keeps at least `growth` and at
// most `growth` times `most` from the shape, within the tolerance; else what fails.
inline std::string GrownFault(const TPCBBoardOutLine& contour, const TShapeDistance& shape, P inner, double growth,
                              double most = 1, double tolerance = 5) {
  const TGrownMeasure m = MeasureGrown(contour, shape, inner);
  std::string fault;
  if (!m.Encloses) fault += "does not go round the shape; ";
  if (m.Least < growth - tolerance) fault += "comes within " + std::to_string(m.Least) + " of the shape; ";
  if (m.Most > growth * most + tolerance) fault += "reaches " + std::to_string(m.Most) + " from the shape; ";
  return fault;
}

}  // namespace board::testing
