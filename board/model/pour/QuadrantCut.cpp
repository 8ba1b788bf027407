/*
 * Prepares contours for merging by changing their elements in place. The two arc splitters first
 * snap arc ends that nearly reach a quadrant point, then collect the quadrant points within an
 * arc's range and cut there; one finds neighbours by list position, the other by Number.
 * RemoveLoops splits a contour where its own elements meet and walks the pieces from an outermost
 * point, skipping stretches that return to where they began.
 */
#include "board/model/pour/QuadrantCut.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "board/model/pour/ContourCutting.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/PourHelpers.h"
#include "board/model/shapes/BoardOutLine.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

// E, N, W, S of the arc's circle, in that order.
std::vector<TPoint> QuadrantPoints(const TBasicLine& arc) {
  const TPoint c = arc.GetCenterPoint();
  const std::int32_t r = arc.GetRadius();
  return {{c.X + r, c.Y}, {c.X, c.Y + r}, {c.X - r, c.Y}, {c.X, c.Y - r}};
}

// The quadrant points that lie inside the arc's angular range (0, 90, 180, 270 degrees).
std::vector<std::pair<int, TPoint>> QuadrantsInside(const TBasicLine& arc) {
  std::vector<std::pair<int, TPoint>> inside;
  const std::vector<TPoint> points = QuadrantPoints(arc);
  const double from = arc.GetFromAngle(), to = arc.GetToAngle();
  for (int q = 0; q < 4; ++q) {
    if (IsAngleIn(90.0 * q, from, to) == 1) inside.emplace_back(q, points[static_cast<std::size_t>(q)]);
  }
  return inside;
}

// Snaps an arc's two ends together with the neighbouring elements' joining ends. An
// arc alone in its contour (an open arc outline) is its own neighbour: snapping one
// end must not move the other.
void SnapArcEnds(TBasicLine& arc, TBasicLine& previous, TBasicLine& next) {
  TPoint start = arc.GetStartPoint();
  if (SnapToQuadrantPoint(arc, start)) {
    arc.SetStartPoint(start);
    // The neighbour's joining end moves along, otherwise the snap would open a gap in the chain.
    if (&previous != &arc) previous.SetEndPoint(start);
  }
  TPoint end = arc.GetEndPoint();
  if (SnapToQuadrantPoint(arc, end)) {
    arc.SetEndPoint(end);
    if (&next != &arc) next.SetStartPoint(end);
  }
}

// Whether one of the arc's ends already lies at quadrant q of its circle.
bool EndAtQuadrant(const TBasicLine& arc, int q) {
  // Only the axis and the side of the centre are compared, not the distance, so an end whose
  // radius is a little off through rounding still counts.
  const TPoint c = arc.GetCenterPoint();
  for (const TPoint p : {arc.GetStartPoint(), arc.GetEndPoint()}) {
    if ((q == 0 && p.Y == c.Y && p.X > c.X) || (q == 1 && p.X == c.X && p.Y > c.Y) ||
        (q == 2 && p.Y == c.Y && p.X < c.X) || (q == 3 && p.X == c.X && p.Y < c.Y)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool SnapToQuadrantPoint(const TBasicLine& arc, TPoint& point) {
  for (const TPoint& candidate : QuadrantPoints(arc)) {
    // The differences are taken in 64 bits because two 32-bit coordinates can lie further apart
    // than 32 bits hold. With centre (0, 0) and radius 1000, an end at (996, 87) is 4 and 87 away
    // from E and becomes (1000, 0).
    if (std::llabs(static_cast<long long>(candidate.X) - point.X) <= 100 &&
        std::llabs(static_cast<long long>(candidate.Y) - point.Y) <= 100) {
      point = candidate;
      return true;
    }
  }
  return false;
}

void SplitArcsAtQuadrants(TPCBBoardOutLine& contour) {
  const std::int32_t count = contour.GetLineCount();
  if (count == 0) return;
  // Snapping runs over the whole contour before any cut, while the list still holds the original
  // elements and the neighbours are simply i - 1 and i + 1, wrapping at the ends.
  for (std::int32_t i = 0; i < count; ++i) {
    TBasicLine& line = *contour.GetLine(i);
    if (line.GetIsArc() != 1) continue;
    SnapArcEnds(line, *contour.GetLine(pour::PrevIndex(i, count)), *contour.GetLine(pour::NextIndex(i, count)));
  }
  // Goes backwards because the pieces are inserted in place: the elements still to be visited keep
  // their indices.
  for (std::int32_t i = count - 1; i >= 0; --i) {
    TBasicLine& line = *contour.GetLine(i);
    line.SetCrossCount(0);
    if (line.GetIsArc() != 1) continue;
    const auto inside = QuadrantsInside(line);
    for (const auto& [q, point] : inside) AddTouchPoint(line, point);
    if (!inside.empty()) SplitInPlace(contour, line, i);
  }
  if (contour.GetLineCount() > count) contour.Renumber();
}

void SplitArcsAtQuadrantsByNumber(TPCBBoardOutLine& contour) {
  ClearCrossState(contour, 0);
  const std::int32_t count = contour.GetLineCount();
  if (count == 0) return;
  for (std::int32_t number = 1; number <= count; ++number) {
    TBasicLine* line = contour.GetLineByNumber(number);
    if (line == nullptr || line->GetIsArc() != 1) continue;
    TBasicLine* previous = contour.GetLineByNumber(number == 1 ? count : number - 1);
    TBasicLine* next = contour.GetLineByNumber(number == count ? 1 : number + 1);
    // Takes the snapped end when no element carries the neighbouring number, and is then
    // discarded.
    TBasicLine spare;
    SnapArcEnds(*line, previous != nullptr ? *previous : spare, next != nullptr ? *next : spare);
  }
  bool added = false;
  for (std::int32_t i = count - 1; i >= 0; --i) {
    TBasicLine& line = *contour.GetLine(i);
    if (line.GetIsArc() != 1) continue;
    for (const auto& [q, point] : QuadrantsInside(line)) {
      // A cut at an existing end would only produce a zero-length piece.
      if (EndAtQuadrant(line, q)) continue;
      AddCrossPoint(line, point);
      added = true;
    }
  }
  if (!added) return;
  SplitAllAtPoints(contour, 0);
  contour.SortByNumber();
}

void RemoveLoops(TPCBBoardOutLine& contour) {
  const std::int32_t count = contour.GetLineCount();
  bool anyPoints = false;
  for (std::int32_t i = 0; i < count; ++i) {
    for (std::int32_t j = i + 1; j < count; ++j) CrossElement(*contour.GetLine(i), contour.GetLine(j));
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const TBasicLine& line = *contour.GetLine(i);
    anyPoints = anyPoints || line.HasCrossPoints() || line.HasTouchPoints();
  }
  if (anyPoints) SplitAllAtPoints(contour, 0);
  // No additional pieces means nothing was cut, so there is no loop to remove. An empty contour
  // also leaves here, before GetLine(0) is used.
  if (contour.GetLineCount() <= count) return;

  // The anchor: leftmost, then topmost, of all start and end points; it lies on the
  // outer boundary.
  TPoint anchor = contour.GetLine(0)->GetStartPoint();
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    for (const TPoint p : {contour.GetLine(i)->GetStartPoint(), contour.GetLine(i)->GetEndPoint()}) {
      if (p.X < anchor.X || (p.X == anchor.X && p.Y > anchor.Y)) anchor = p;
    }
  }
  contour.SortByNumber();
  const std::int32_t total = contour.GetLineCount();
  std::int32_t first = -1;
  for (std::int32_t i = 0; i < total; ++i) {
    const TBasicLine& line = *contour.GetLine(i);
    if (line.GetStartPoint() == anchor && !pour::IsZeroLength(line)) first = i;
  }
  if (first >= 0) {
    const std::int32_t k = contour.GetLine(first)->GetNumber() - 1;
    if (k > 0) {
      for (std::int32_t i = 0; i < total; ++i) {
        // Rotates the numbers so that the element starting at the anchor becomes 1. With 5
        // elements and k = 2, indices 0 to 4 get the numbers 4, 5, 1, 2, 3. This relies on the
        // sorted list holding number n at index n - 1.
        contour.GetLine(i)->SetNumber(i >= k ? i - k + 1 : total - k + i + 1);
      }
      contour.SortByNumber();
    }
  }
  std::vector<std::unique_ptr<TBasicLine>> kept;
  for (std::int32_t i = 0; i < total;) {
    const TPoint start = contour.GetLine(i)->GetStartPoint();
    std::int32_t loopEnd = -1;
    // A later element with the same start means the path came back here, so everything from i up
    // to that element is a loop and is skipped. With starts A, B, C, D, B, E the walk keeps
    // elements 0, 4 and 5, giving A, B, E.
    for (std::int32_t j = i + 1; j < total; ++j) {
      if (contour.GetLine(j)->GetStartPoint() == start) {
        loopEnd = j;
        break;
      }
    }
    const std::int32_t take = loopEnd >= 0 ? loopEnd : i;
    auto copy = std::make_unique<TBasicLine>();
    copy->Assign(contour.GetLine(take));
    kept.push_back(std::move(copy));
    i = take + 1;
  }
  // The kept elements are copies, so the contour can be emptied before it takes them over.
  // Renumbering then closes the gaps the dropped elements left.
  contour.ClearAndFree();
  for (auto& line : kept) contour.AttachLine(std::move(line));
  contour.Renumber();
}

void ResetTraceState(TPCBBoardOutLine& contour) {
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) contour.GetLine(i)->ResetTraceState();
}

}  // namespace board
