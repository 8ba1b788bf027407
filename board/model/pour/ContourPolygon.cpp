/*
 * Approximates contours of lines and arcs by closed polygons with straight sides. ArcToPolyline
 * supplies the points of one arc, BuildOutline stores them on the element, and BuildVertices
 * strings lines and arc outlines together into the contour's Vertices. The point test and the
 * growing both rebuild the Vertices before they read them, so a caller needs no step beforehand.
 */
#include "board/model/pour/ContourPolygon.h"

#include <algorithm>

#include "board/model/pour/PourHelpers.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/PolygonGeometry.h"

namespace board {

using platform::Extended;
using pour::kPi;
using pour::RoundCoord;

namespace {

TPoint PolarPoint(TPoint centre, Extended distance, Extended angle) {
  return {RoundCoord(centre.X + distance * platform::Cos(angle)), RoundCoord(centre.Y + distance * platform::Sin(angle))};
}

// An arc of radius 0 about a point over a half turn: eight segments a turn make it
// four steps, so its polyline is the point six times (both ends and four corners).
void RepeatPoint(TPoint point, std::vector<TPoint>& target) { target.insert(target.end(), 6, point); }

}  // namespace

void ArcToPolyline(std::int32_t radius, TPoint centre, double fromAngle, double toAngle, std::vector<TPoint>& target) {
  const Extended a = fromAngle;
  const Extended b = toAngle;
  // An end angle not above the start angle means the arc passes 0, so a full turn is added: from
  // 270 to 90 degrees gives 180.
  const Extended sweep = b > a ? b - a : 2 * kPi + b - a;
  if (sweep == 0) return;
  const std::int32_t n = GetSegmentCount(radius);
  const Extended step = 2 * kPi / n;
  const std::int64_t whole = platform::Trunc(sweep / step);
  target.clear();
  target.push_back(PolarPoint(centre, radius, a));
  // An arc of at most one step gets a single corner, the point where the tangents at its two ends
  // meet.
  if (sweep <= step) {
    target.push_back(PolarPoint(centre, radius / platform::Cos(sweep / 2), a + sweep / 2));
  } else {
    const Extended distance = radius / platform::Cos(sweep / n);
    // Corners sit at the middle of each whole step. With eight segments a step is 45 degrees, so a
    // quarter turn gets corners at 22.5 and 67.5 degrees between its two ends.
    for (std::int64_t i = 1; i <= whole; ++i) target.push_back(PolarPoint(centre, distance, a + (2 * i - 1) * kPi / n));
  }
  target.push_back(PolarPoint(centre, radius, b));
}

void BuildOutline(TBasicLine& line) {
  std::vector<TPoint>& outline = line.GetOutlinePoints();
  outline.clear();
  if (line.GetIsArc() != 1) return;
  Extended fromDegrees = line.GetFromAngle();
  Extended toDegrees = line.GetToAngle();
  while (fromDegrees > 360) fromDegrees -= 360;
  while (toDegrees > 360) toDegrees -= 360;
  const Extended a = fromDegrees * kPi / 180;
  const Extended b = toDegrees * kPi / 180;
  // Equal angles give 0 here, where ArcToPolyline would take them as a full turn, so a full circle
  // goes to the ring branch below.
  const Extended sweep = b < a ? 2 * kPi + b - a : b - a;
  const TPoint from = pour::FromEnd(line);
  const TPoint to = pour::ToEnd(line);
  const TPoint centre = line.GetCenterPoint();
  const std::int32_t radius = line.GetRadius();
  if (radius > 0 && sweep > 0 && sweep < 2 * kPi) {
    std::vector<TPoint> arc;
    ArcToPolyline(radius, centre, static_cast<double>(a), static_cast<double>(b), arc);
    // The outline runs from one end to the other and back again, so BuildVertices can find the
    // travelled stretch in either direction. The exact end points are put in because the rounded
    // polyline ends may differ from them, and BuildVertices compares for equality.
    RepeatPoint(from, outline);
    outline.insert(outline.end(), arc.begin(), arc.end());
    RepeatPoint(to, outline);
    outline.insert(outline.end(), arc.rbegin(), arc.rend());
  } else if (radius > 0) {
    const std::int32_t n = GetSegmentCount(radius);
    const Extended distance = radius / platform::Cos(kPi / n);
    for (int ring = 0; ring < 2; ++ring) {
      const std::size_t first = outline.size();
      for (std::int32_t i = 0; i < n; ++i) outline.push_back(PolarPoint(centre, distance, 2 * kPi * i / n));
      outline.push_back(outline[first]);
    }
  } else if (sweep > 0) {
    outline = {from, centre, to};
  } else {
    outline = {centre};
  }
}

void BuildVertices(TPCBBoardOutLine& contour) {
  if (contour.GetLineCount() == 0) return;
  std::vector<TPoint>& vertices = contour.GetVertices();
  vertices.clear();
  bool closing = false;  // the last vertex is the provisional closing point
  // Each element leaves the polygon closed by a copy of the first vertex, and the next element's
  // first point overwrites that copy. Lines starting at A, B and C give A A, then A B A, then A B
  // C A.
  auto append = [&](TPoint point) {
    if (closing) {
      vertices.back() = point;
      closing = false;
    } else {
      vertices.push_back(point);
    }
  };
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    TBasicLine& line = *contour.GetLine(i);
    if (line.GetIsArc() != 1) {
      append(line.GetStartPoint());
    } else {
      BuildOutline(line);
      const std::vector<TPoint>& outline = line.GetOutlinePoints();
      const TPoint start = line.GetStartPoint();
      const TPoint end = line.GetEndPoint();
      const bool forward = line.GetArcDirection() == TDataBasicLine::kCounterClockwise;
      bool started = false;
      const std::size_t count = outline.size();
      for (std::size_t k = 0; k < count; ++k) {
        // A clockwise arc reads its outline backwards. Points before the first match with the
        // start are skipped, and the end itself is left to the next element or to the closing
        // vertex.
        const TPoint point = outline[forward ? k : count - 1 - k];
        if (point == start) {
          append(start);
          started = true;
        } else if (started) {
          if (point == end) break;
          append(point);
        }
      }
    }
    if (!vertices.empty() && !closing) {
      vertices.push_back(vertices.front());
      closing = true;
    }
  }
}

bool ContainsPointPoly(TPCBBoardOutLine& contour, TPoint point) {
  BuildVertices(contour);
  const std::vector<TPoint>& vertices = contour.GetVertices();
  if (vertices.empty()) return false;
  // The last vertex repeats the first, so the count leaves it out.
  return IsPiontInPolygon(point.X, point.Y, vertices.data(), static_cast<std::int32_t>(vertices.size()) - 1) == 1;
}

bool GrowByPolygon(TPCBBoardOutLine& contour, std::int32_t distance) {
  if (contour.GetLineCount() == 0) return false;
  BuildVertices(contour);
  // The polygon has to be built before this, since it is made from the elements freed here.
  contour.ClearAndFree();
  std::vector<TPoint> points;
  for (const TPoint& vertex : contour.GetVertices()) {
    // Arc outlines repeat their end points and the polygon repeats its first vertex; the growing
    // gets each point once, plus the closing one added below.
    if (std::find(points.begin(), points.end(), vertex) == points.end()) points.push_back(vertex);
  }
  if (points.empty()) return false;
  points.push_back(points.front());
  const bool grown =
      PolygonToExtendDistance(points.data(), static_cast<std::int32_t>(points.size()) - 1, distance) == 1;
  if (points.size() >= 2) {
    TBasicLine side;
    // Four distinct corners make five points and so four sides. The sides are added whether or not
    // the growing succeeded; the result just reports it.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      side.SetStartPoint(points[i]);
      side.SetEndPoint(points[i + 1]);
      contour.AddLine(&side);
    }
  }
  return grown;
}

}  // namespace board
