#include "geometry/PolygonGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "geometry/GeoBasic.h"
#include "geometry/GeoInternal.h"
#include "geometry/LineGeometry.h"

namespace {

using platform::Extended;

using geo::B;

// Edges between consecutive points only (no closing edge): last is the index of the last point.
template <typename Visit>
bool AnyOpenEdge(const TPoint* points, std::int32_t last, Visit visit) {
  for (std::int32_t i = 0; i < last; ++i) {
    if (visit(points[i], points[i + 1])) return true;
  }
  return false;
}

// Index of the point of least x; among several, the first of greatest y.
std::int32_t LeftmostTopIndex(const TPoint* points, std::int32_t last) {
  std::int32_t best = 0;
  for (std::int32_t i = 1; i <= last; ++i) {
    const TPoint& p = points[i];
    const TPoint& v = points[best];
    if (p.X < v.X || (p.X == v.X && p.Y > v.Y)) best = i;
  }
  return best;
}

// dy >= Round(offset), without letting Round leave the 64-bit range: an offset
// too large for it decides by its sign alone, as every coordinate difference is smaller.
bool AtOrAboveRounded(std::int64_t dy, Extended offset) {
  constexpr Extended kLimit = 4611686018427387904.0L;  // 2^62
  if (offset >= kLimit) return false;
  if (offset <= -kLimit) return true;
  return dy >= platform::Round(offset);
}

// The slope test of the clockwise checks: the offset along the line from v
// through prev over the horizontal distance from v to next, in units of scale.
Extended OffsetAlongPrevLine(const TPoint& v, const TPoint& prev, const TPoint& next, Extended scale) {
  const Extended theta = geo::DegToRad(GetAngle(v.X, v.Y, prev.X, prev.Y));
  const Extended c = platform::Cos(theta);
  const Extended s = platform::Sin(theta);
  // prev.x differs from v.x here and prev lies right of v, so c > 0.
  return s * (static_cast<Extended>(std::llabs(geo::Diff(v.X, next.X))) / c / scale);
}

bool FitsCoord(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// A polygon that is empty when last < 0; a null list counts as empty.
bool Empty(const TPoint* points, std::int32_t last) { return points == nullptr || last < 0; }

}  // namespace

double GetPolyonArea(const TPoint* points, std::int32_t last) {
  if (Empty(points, last)) return 0.0;
  Extended sum = 0.0L;
  for (std::int32_t i = 0; i <= last; ++i) {
    const TPoint& p1 = points[i];
    const TPoint& p2 = points[i == last ? 0 : i + 1];
    sum += GetVectorTriangleArea(0, 0, p1.X, p1.Y, p2.X, p2.Y);
  }
  return static_cast<double>(std::fabs(sum));
}

// Counts the crossings of a horizontal ray from left of the polygon to P; the
// caller's list is only read, so no copy of it is taken.
GBool IsPiontInPolygon(std::int32_t px, std::int32_t py, const TPoint* points, std::int32_t last) {
  if (Empty(points, last)) return 0;
  std::int32_t minX = points[0].X;
  for (std::int32_t i = 1; i <= last; ++i) minX = std::min(minX, points[i].X);
  // 10 units left of the polygon, held at the coordinate range's end.
  const std::int32_t rayX =
      minX >= std::numeric_limits<std::int32_t>::min() + 10 ? minX - 10 : std::numeric_limits<std::int32_t>::min();
  const std::int32_t rayLo = std::min(rayX, px);
  const std::int32_t rayHi = std::max(rayX, px);
  const auto onRay = [&](const TPoint& p) { return p.Y == py && p.X >= rayLo && p.X <= rayHi; };

  bool odd = false;
  for (std::int32_t i = 0; i <= last; ++i) {
    const TPoint& p1 = points[i];
    const TPoint& p2 = points[i == last ? 0 : i + 1];
    const std::int32_t loX = std::min(p1.X, p2.X);
    const std::int32_t hiX = std::max(p1.X, p2.X);
    // Every kind of segment that IsPointOnLine knows requires px within the edge's x extent.
    if (px >= loX && px <= hiX && IsPointOnLine(px, py, p1.X, p1.Y, p2.X, p2.Y)) return 1;
    if (p1.Y == p2.Y) continue;
    // An edge whose y extent misses the ray has no end on it and cannot cross it.
    if (py < std::min(p1.Y, p2.Y) || py > std::max(p1.Y, p2.Y)) continue;
    bool counts;
    if (onRay(p1)) {
      counts = p2.Y < p1.Y;
    } else if (onRay(p2)) {
      counts = p1.Y < p2.Y;
    } else {
      counts = hiX >= rayLo && loX <= rayHi &&
               IsIntersectLineSegment(rayX, py, px, py, p1.X, p1.Y, p2.X, p2.Y) == 1;
    }
    if (counts) odd = !odd;
  }
  return B(odd);
}

void TrunPolygonToRightClock(TPoint* points, std::int32_t last) {
  // The closed list needs a point besides its repeated first one to have neighbours.
  if (Empty(points, last) || last < 1) return;
  const std::int32_t n = last;
  const TPoint v = points[LeftmostTopIndex(points, last)];
  std::int32_t k = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    if (points[i].X == v.X && points[i].Y == v.Y) {
      k = i;
      break;
    }
  }
  TPoint prev;
  TPoint next;
  if (k > 0) {
    prev = points[k - 1];
    next = points[k + 1 == n ? 0 : k + 1];
  } else {
    prev = points[n - 1];
    next = points[1];
  }

  bool clockwise;
  if (prev.X == v.X) {
    clockwise = prev.Y < v.Y;
  } else if (next.X == v.X) {
    clockwise = next.Y >= v.Y;
  } else {
    clockwise = AtOrAboveRounded(geo::Diff(next.Y, v.Y), OffsetAlongPrevLine(v, prev, next, 1.0L));
  }
  if (!clockwise) std::reverse(points, points + n + 1);
}

GBool New_IsRightOrLeftClock(const TPoint* points, std::int32_t last) {
  // A single point has no neighbours and no direction: answered like the empty list.
  if (Empty(points, last) || last < 1) return 1;
  const std::int32_t k = LeftmostTopIndex(points, last);
  const TPoint& v = points[k];
  const TPoint& prev = points[k == 0 ? last : k - 1];
  const TPoint& next = points[k == last ? 0 : k + 1];

  if (prev.X == v.X) return B(prev.Y < v.Y);
  if (prev.Y == v.Y) return B(v.Y < next.Y);
  if (next.X == v.X) return B(next.Y >= v.Y);
  if (next.Y == v.Y) return B(prev.Y < v.Y);
  // The offset is rounded to whole multiples of 100000 units; the comparison is in doubles.
  const Extended offset = OffsetAlongPrevLine(v, prev, next, 100000.0L);
  const double nextY = static_cast<double>(next.Y) / 100000.0;
  const double limit = static_cast<double>(v.Y) / 100000.0 + static_cast<double>(platform::Round(offset));
  return B(nextY > limit);
}

GBool PolygonToExtendDistance(TPoint* points, std::int32_t last, std::int32_t d) {
  if (d == 0 || Empty(points, last) || last < 1) return 1;
  const std::int32_t n = last;
  // Worked on a copy so that a polygon the offsetting gives up on stays as the caller had it.
  std::vector<TPoint> work(points, points + n + 1);
  TrunPolygonToRightClock(work.data(), n);

  std::vector<TPoint> grown(n + 1);
  for (std::int32_t i = 0; i < n; ++i) {
    const TPoint& v = work[i];
    const TPoint& next = work[i + 1];
    const TPoint& prev = work[i == 0 ? n - 1 : i - 1];
    const double a = GetAngle(v.X, v.Y, next.X, next.Y);
    const double b = GetAngle(v.X, v.Y, prev.X, prev.Y);
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    const double h = static_cast<double>((static_cast<Extended>(hi) - lo) / 2.0L);
    // Edges leaving in directions less than 0.0002 degree apart, on either side of 0 degrees:
    // a spike or a repeated point.
    if (h <= 0.0001 || h >= 180.0 - 0.0001) return 1;
    const double s = static_cast<double>(d / platform::Sin(geo::DegToRad(h)));
    const double beta = static_cast<double>(geo::DegToRad(static_cast<Extended>(lo) + h));

    const std::int64_t qx = platform::Round(v.X + platform::Cos(beta) * s);
    const std::int64_t qy = platform::Round(v.Y + platform::Sin(beta) * s);
    const std::int64_t mx = 2 * static_cast<std::int64_t>(v.X) - qx;
    const std::int64_t my = 2 * static_cast<std::int64_t>(v.Y) - qy;
    // A vertex pushed out of the coordinate range cannot be stored: give up as at a spike.
    if (!FitsCoord(qx) || !FitsCoord(qy) || !FitsCoord(mx) || !FitsCoord(my)) return 1;
    const TPoint q{static_cast<std::int32_t>(qx), static_cast<std::int32_t>(qy)};
    const TPoint mirror{static_cast<std::int32_t>(mx), static_cast<std::int32_t>(my)};

    const bool inAngle = IsAngleIn(GetAngle(v.X, v.Y, mirror.X, mirror.Y), a, b) == 1;
    grown[i] = (d > 0) == inAngle ? mirror : q;
  }
  grown[n] = grown[0];
  std::copy(grown.begin(), grown.end(), points);
  return 1;
}

namespace {

// Steps 1 to 3 of the overlap test: a point of one inside the other, or an edge crossing.
bool PolygonsOverlap(const TPoint* a, std::int32_t lastA, const TPoint* b, std::int32_t lastB) {
  for (std::int32_t i = 0; i <= lastA; ++i) {
    if (IsPiontInPolygon(a[i].X, a[i].Y, b, lastB) == 1) return true;
  }
  for (std::int32_t i = 0; i <= lastB; ++i) {
    if (IsPiontInPolygon(b[i].X, b[i].Y, a, lastA) == 1) return true;
  }
  return AnyOpenEdge(a, lastA, [&](const TPoint& a1, const TPoint& a2) {
    return AnyOpenEdge(b, lastB, [&](const TPoint& b1, const TPoint& b2) {
      return IsIntersectLineSegment(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y, b2.X, b2.Y) == 1;
    });
  });
}

// Whether a point of one polygon lies closer than the clearance to an edge of the other.
bool PointsCloserThan(const TPoint* points, std::int32_t last, const TPoint* edges, std::int32_t edgesLast,
                      std::int32_t clearance) {
  for (std::int32_t i = 0; i <= last; ++i) {
    const TPoint& p = points[i];
    const bool close = AnyOpenEdge(edges, edgesLast, [&](const TPoint& e1, const TPoint& e2) {
      return GetMinDistancePointToLineSegMent(p.X, p.Y, e1.X, e1.Y, e2.X, e2.Y) < clearance;
    });
    if (close) return true;
  }
  return false;
}

// The least distance from a point of one polygon to its perpendicular foot on an edge of the other.
std::int32_t LeastFootDistance(const TPoint* points, std::int32_t last, const TPoint* edges,
                               std::int32_t edgesLast, std::int32_t least) {
  for (std::int32_t i = 0; i <= last && least > 0; ++i) {
    const TPoint& p = points[i];
    for (std::int32_t j = 0; j < edgesLast; ++j) {
      const TPoint& e1 = edges[j];
      const TPoint& e2 = edges[j + 1];
      TPoint foot;
      GetVerCrossPoint(&foot, p.X, p.Y, e1.X, e1.Y, e2.X, e2.Y);
      if (IsPointOnLine(foot.X, foot.Y, e1.X, e1.Y, e2.X, e2.Y) == 1) {
        least = std::min(least, GetDistance(p.X, p.Y, foot.X, foot.Y));
      }
    }
  }
  return least;
}

}  // namespace

GBool IsPolygonCrossPolygon(const TPoint* pointsA, std::int32_t lastA, const TPoint* pointsB,
                            std::int32_t lastB) {
  if (Empty(pointsA, lastA) || Empty(pointsB, lastB)) return 0;
  return B(PolygonsOverlap(pointsA, lastA, pointsB, lastB));
}

GBool IsTwoPolygonLessThanMinClearance(const TPoint* pointsA, std::int32_t lastA, const TPoint* pointsB,
                                       std::int32_t lastB, std::int32_t clearance) {
  if (Empty(pointsA, lastA) || Empty(pointsB, lastB)) return 0;
  return B(PolygonsOverlap(pointsA, lastA, pointsB, lastB) ||
           PointsCloserThan(pointsA, lastA, pointsB, lastB, clearance) ||
           PointsCloserThan(pointsB, lastB, pointsA, lastA, clearance));
}

GBool IsTwoPolygonLessThanMinWithOneInPolygon(const TPoint* pointsA, std::int32_t lastA, const TPoint* pointsB,
                                              std::int32_t lastB, std::int32_t clearance) {
  if (Empty(pointsB, lastB) || Empty(pointsA, lastA)) return 0;
  for (std::int32_t i = 0; i <= lastA; ++i) {
    if (IsPiontInPolygon(pointsA[i].X, pointsA[i].Y, pointsB, lastB) == 0) return 1;
  }
  return B(PointsCloserThan(pointsA, lastA, pointsB, lastB, clearance) ||
           PointsCloserThan(pointsB, lastB, pointsA, lastA, clearance));
}

std::int32_t GetMinDistanceFromTwoPolygon(const TPoint* pointsA, std::int32_t lastA, const TPoint* pointsB,
                                          std::int32_t lastB) {
  // With an empty polygon there is no distance to take: the least of none is the largest value.
  std::int32_t least = std::numeric_limits<std::int32_t>::max();
  if (Empty(pointsA, lastA) || Empty(pointsB, lastB)) return least;
  for (std::int32_t i = 0; i <= lastA; ++i) {
    if (IsPiontInPolygon(pointsA[i].X, pointsA[i].Y, pointsB, lastB) == 1) return 0;
  }
  for (std::int32_t i = 0; i <= lastB; ++i) {
    if (IsPiontInPolygon(pointsB[i].X, pointsB[i].Y, pointsA, lastA) == 1) return 0;
  }
  for (std::int32_t i = 0; i <= lastA; ++i) {
    for (std::int32_t j = 0; j <= lastB; ++j) {
      least = std::min(least, GetDistance(pointsA[i].X, pointsA[i].Y, pointsB[j].X, pointsB[j].Y));
    }
  }
  least = LeastFootDistance(pointsA, lastA, pointsB, lastB, least);
  return LeastFootDistance(pointsB, lastB, pointsA, lastA, least);
}

GBool IsIntersectPolygons(const TPoint* pointsA, std::int32_t lastA, const TPoint* pointsB, std::int32_t lastB,
                          std::int32_t unused1, std::int32_t unused2) {
  if (Empty(pointsA, lastA) || Empty(pointsB, lastB)) return 0;
  for (std::int32_t i = 0; i <= lastA; ++i) {
    const TPoint& a1 = pointsA[i];
    const TPoint& a2 = pointsA[i == lastA ? 0 : i + 1];
    for (std::int32_t j = 0; j <= lastB; ++j) {
      const TPoint& b1 = pointsB[j];
      const TPoint& b2 = pointsB[j == lastB ? 0 : j + 1];
      if (QuickRepulsionArithmetic(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y, b2.X, b2.Y, unused1, unused2) == 1 &&
          IsIntersectLineSegment(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y, b2.X, b2.Y) == 1) {
        return 1;
      }
    }
  }
  return 0;
}

GBool GetPolygonsLocalityRelation(const TPoint*, std::int32_t, const TPoint*, std::int32_t, std::int32_t,
                                  std::int32_t) {
  return 0;
}
