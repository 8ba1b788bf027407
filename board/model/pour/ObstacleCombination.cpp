// The obstacle operations that combine two contours: snapping them together,
// classifying their shared vertices, runs of elements lying on the other contour,
// and the traces of union, difference and intersection. The traces run as loops
// over a small step machine (never recursion), so a long contour cannot exhaust the
// stack; every trace is bounded by twice the two contours' element count.

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "board/model/pour/Obstacle.h"
#include "board/model/pour/ContourCutting.h"
#include "board/model/pour/PourHelpers.h"
#include "geometry/GeoBasic.h"

namespace board {

using platform::Extended;
using pour::NextIndex;
using pour::PrevIndex;

namespace {

// The reach is a square, not a circle: with a reach of 10, an offset of 10 on both axes still
// counts although the true distance is about 14. The differences are taken in 64 bits so
// coordinates far apart cannot overflow.
bool Near(TPoint a, TPoint b, std::int64_t reach) {
  return std::llabs(static_cast<long long>(a.X) - b.X) <= reach && std::llabs(static_cast<long long>(a.Y) - b.Y) <= reach;
}

// An arc whose ends lie less than 2000 apart on both axes is taken as a line.
void FlattenShortArc(TBasicLine& line) {
  if (line.GetIsArc() != 1) return;
  const TPoint s = line.GetStartPoint(), e = line.GetEndPoint();
  if (std::llabs(static_cast<long long>(s.X) - e.X) < 2000 && std::llabs(static_cast<long long>(s.Y) - e.Y) < 2000) {
    line.SetIsArc(0);
    // The box of an arc may bulge past its chord, so it has to be taken again once the element is
    // a line.
    line.UpdateBoundRect();
  }
}

// Swaps the ends and, for an arc, flips the direction as well, because the same curve run from its
// other end turns the other way. Crossing marks and links are not swapped; NormaliseChain clears
// them itself.
void TurnRound(TBasicLine& line) {
  const TPoint s = line.GetStartPoint();
  line.SetStartPoint(line.GetEndPoint());
  line.SetEndPoint(s);
  if (line.GetIsArc() == 1) line.SetArcDirection(line.GetArcDirection() == 1 ? 0 : 1);
}

// The elements of one trace and its bound.
struct TTrace {
  // Borrowed pointers into the two contours, in walking order; the trace owns none of them.
  std::vector<TBasicLine*> Lines;
  std::size_t Limit = 0;
};

// Opens a trace of A with B: A's elements marked 1, B's 0, bounded by twice their count.
TTrace BeginTrace(TObstacle& a, TObstacle& b) {
  // The differing marks let a trace tell later which contour an element came from, so they must be
  // set before the first element is taken. Contours of 4 and 6 elements give a limit of 20.
  a.SetOwnerMark(1);
  b.SetOwnerMark(0);
  TTrace trace;
  trace.Limit = 2 * static_cast<std::size_t>(a.GetLineCount() + b.GetLineCount());
  return trace;
}

// Closes the trace into a result contour of its elements (by reference; zero-length
// ones left out) and marks them used.
void CloseTrace(TTrace& trace, TObstacleList& results) {
  auto result = std::make_unique<TObstacle>();
  for (TBasicLine* line : trace.Lines) {
    if (!pour::IsZeroLength(*line)) result->AddLineRef(line);
    // Zero-length elements are marked too, although they are left out of the result; otherwise
    // FirstUnused would offer them as the start of another loop.
    line->SetUsed(1);
  }
  results.push_back(std::move(result));
  trace.Lines.clear();
}

// CloseTrace, refusing a trace of fewer than two elements or with a zero-length one.
bool CloseTraceChecked(TTrace& trace, TObstacleList& results) {
  // Everything is tested before anything changes, so after a refusal the trace and the results are
  // as they were and the caller can take its last element off again.
  if (trace.Lines.size() < 2) return false;
  for (TBasicLine* line : trace.Lines) {
    if (pour::IsZeroLength(*line)) return false;
  }
  CloseTrace(trace, results);
  return true;
}

// The first element of the contour not used yet, or -1.
std::int32_t FirstUnused(const TPCBBoardOutLine& contour) {
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    if (contour.GetLine(i)->GetUsed() == 0) return i;
  }
  return -1;
}

// Trace steps end with one of these, or with the index of a loop's next start (>= 0).
constexpr std::int32_t kGoOn = -1;
// kDone means a loop was closed and the contour walked last has no unused element left; kStop
// means the trace cannot go on.
constexpr std::int32_t kDone = -2;
constexpr std::int32_t kStop = -3;

}  // namespace

// Only the other contour's vertices move, onto the ends of this one, which stay put. Points are
// applied in this contour's order, so an end already moved by one point may be moved again by a
// later one.
void TObstacle::SnapVertices(TObstacle* other) {
  if (other == nullptr) return;
  for (TObstacle* o : {this, other}) {
    o->CutPoints.clear();
    o->TouchPoints.clear();
    o->InsideMark = 0;
    o->StartIndex = 0;
  }
  // Each SnapToPoint clears the other's tracing state and flattens its short arcs
  // before it moves anything; doing that once and then looking up only the vertices
  // near each point has the same effect without a pass over the other per point.
  const std::int32_t count = other->GetLineCount();
  // The x values are recorded before any end moves and are not refreshed, so they only preselect
  // candidates; SnapElementEnd tests the current position.
  std::vector<std::pair<std::int32_t, std::int32_t>> ends;  // end x as first met, index
  ends.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    TBasicLine& line = *other->GetLine(i);
    line.ResetTraceState();
    FlattenShortArc(line);
    ends.emplace_back(line.GetEndPoint().X, i);
  }
  // A short contour against a long one: only the other's ends near this contour's
  // box can move (an end moves only onto one of our ends, by at most 10 units), so a
  // walk of those per point replaces sorting them all.
  const bool walk = GetLineCount() <= 16;
  std::vector<std::int32_t> near;
  if (walk) {
    TRect reach{};
    GetBoundRect(reach);
    for (std::int32_t j = 0; j < count; ++j) {
      const TPoint e = other->GetLine(j)->GetEndPoint();
      // The margin is added in 64 bits so that a box near the limit of the coordinate range does
      // not wrap. Indices are collected in rising order, which keeps the snaps in contour order.
      if (static_cast<std::int64_t>(e.X) >= static_cast<std::int64_t>(reach.Left) - 20 &&
          static_cast<std::int64_t>(e.X) <= static_cast<std::int64_t>(reach.Right) + 20 &&
          static_cast<std::int64_t>(e.Y) >= static_cast<std::int64_t>(reach.Bottom) - 20 &&
          static_cast<std::int64_t>(e.Y) <= static_cast<std::int64_t>(reach.Top) + 20) {
        near.push_back(j);
      }
    }
  } else {
    std::sort(ends.begin(), ends.end());
  }
  for (std::int32_t i = 0; i < GetLineCount(); ++i) {
    TBasicLine& line = *GetLine(i);
    line.ResetTraceState();
    FlattenShortArc(line);
    const TPoint point = line.GetEndPoint();
    if (walk) {
      for (std::int32_t j : near) other->SnapElementEnd(j, point);
      continue;
    }
    // A vertex moves at most 10 units per snap; 20 covers where it started.
    auto from = std::lower_bound(ends.begin(), ends.end(), std::make_pair(point.X - 20, INT32_MIN));
    std::vector<std::int32_t> close;
    for (auto it = from; it != ends.end() && it->first <= static_cast<std::int64_t>(point.X) + 20; ++it) close.push_back(it->second);
    // The candidates come out ordered by x; sorting by index puts the snaps back into contour
    // order, as in the walk above.
    std::sort(close.begin(), close.end());
    for (std::int32_t j : close) other->SnapElementEnd(j, point);
  }
}

void TObstacle::SnapElementEnd(std::int32_t index, TPoint point) {
  const std::int32_t count = GetLineCount();
  TBasicLine& line = *GetElementList()[static_cast<std::size_t>(index)];
  // An end already on the point needs no work. With the point at (108, 95) an end at (100, 100)
  // moves, being 8 and 5 away, while one at (97, 95) is 11 away in x and stays.
  if (line.GetEndPoint() == point || !Near(line.GetEndPoint(), point, 10)) return;
  TBasicLine& next = *GetLine(NextIndex(index, count));
  // The end and the next element's start are one vertex, so both are written together; moving just
  // one would open the contour.
  line.SetEndPoint(point);
  next.SetStartPoint(point);
  line.UpdateBoundRect();
  next.UpdateBoundRect();
  // The box is only widened here. It still covers the vertex's old place, so it can be larger than
  // the contour until UpdateBox is called.
  Box.Left = std::min(Box.Left, point.X);
  Box.Right = std::max(Box.Right, point.X);
  Box.Bottom = std::min(Box.Bottom, point.Y);
  Box.Top = std::max(Box.Top, point.Y);
}

void TObstacle::SnapToPoint(TPoint point) {
  for (std::int32_t i = 0; i < GetLineCount(); ++i) {
    TBasicLine& line = *GetLine(i);
    line.ResetTraceState();
    FlattenShortArc(line);
    SnapElementEnd(i, point);
  }
}

// Marks the arriving and the leaving element alike, so a trace can recognise the crossing whether
// it walks the contour forwards or backwards.
void TObstacle::MarkCrossingAt(TPoint point) {
  for (std::int32_t i = 0; i < GetLineCount(); ++i) {
    TBasicLine& line = *GetLine(i);
    if (line.GetStartPoint() == point) line.SetStartAtCross(1);
    if (line.GetEndPoint() == point) line.SetEndAtCross(1);
  }
}

void TObstacle::MarkCutPointsOnBoth(TObstacle* other) {
  if (other == nullptr || CutPoints.empty() || other->CutPoints.empty()) return;
  // Both contours are marked at this contour's points; the other's list only has to be non-empty,
  // and ClassifyTouchesCommon fills the two lists alike. Working from a copy keeps the points
  // unchanged while the contours are edited.
  const std::vector<TPoint> points = CutPoints;
  MarkPoints(points, static_cast<std::int32_t>(points.size()) - 1, 0);
  other->MarkPoints(points, static_cast<std::int32_t>(points.size()) - 1, 0);
  CutPoints.clear();
  other->CutPoints.clear();
}

void TObstacle::MarkCutPointsOnBoth2(TObstacle* other) { MarkCutPointsOnBoth(other); }

// Runs hold borrowed pointers in contour order. As a side effect every element gets its current
// position as list index, whether or not it belongs to a run.
void TObstacle::GetOverlapRuns(std::uint8_t kind, TElementRuns& runs) {
  runs.clear();
  const std::int32_t count = GetLineCount();
  bool all = count > 0;
  for (std::int32_t i = 0; i < count; ++i) {
    TBasicLine* line = GetLine(i);
    line->SetListIndex(i);
    if (line->GetOverlapKind() != kind) {
      all = false;
      continue;
    }
    if (i == 0 || GetLine(i - 1)->GetOverlapKind() != kind) runs.emplace_back();
    runs.back().push_back(line);
  }
  // A contour lying wholly on the other has no place where a run begins or ends, so no run is
  // reported; a caller can tell this case from no overlap with CountOverlapKind.
  if (all) {
    runs.clear();
    return;
  }
  // The contour is closed, so a run may pass over the end of the list. With kinds 1, 0, 1, 1 and
  // kind 1 wanted, the loop finds {0} and {2, 3}, which become the single run {2, 3, 0}.
  if (runs.size() >= 2 && GetLine(0)->GetOverlapKind() == kind && GetLine(count - 1)->GetOverlapKind() == kind) {
    runs.back().insert(runs.back().end(), runs.front().begin(), runs.front().end());
    runs.erase(runs.begin());
  }
}

void TObstacle::GetOppositeOverlapRuns(TElementRuns& runs) { GetOverlapRuns(1, runs); }
void TObstacle::GetSameOverlapRuns(TElementRuns& runs) { GetOverlapRuns(2, runs); }

std::int32_t TObstacle::CountOverlapKind(std::uint8_t kind) const {
  // Any kind other than 1 is counted as 2, so passing 0 does not count the elements without
  // overlap.
  const std::uint8_t wanted = kind == 1 ? 1 : 2;
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < GetLineCount(); ++i) count += GetLine(i)->GetOverlapKind() == wanted ? 1 : 0;
  return count;
}

// Two elements start at one point where a zero-length marker sits before the real element. Nil
// when nothing starts there; a third match is ignored.
TBasicLine* TObstacle::FindElementFrom(TPoint point, std::uint8_t choice) {
  TBasicLine* first = nullptr;
  TBasicLine* second = nullptr;
  for (std::int32_t i = 0; i < GetLineCount(); ++i) {
    TBasicLine* line = GetLine(i);
    line->SetListIndex(i);
    if (line->GetStartPoint() != point) continue;
    if (first == nullptr) {
      first = line;
    } else if (second == nullptr) {
      second = line;
    }
  }
  if (second == nullptr) return first;
  // When the list begins between the marker and its element, the real element is met first and the
  // marker second. Testing the second one keeps the meaning of the choice: 1 gives the marker, any
  // other value the real element, in either order.
  if (pour::IsZeroLength(*second)) return choice == 1 ? second : first;
  return choice == 1 ? first : second;
}

void TObstacle::FindTouchPair(TPoint point, TBasicLine*& previous, TBasicLine*& element) {
  previous = nullptr;
  element = nullptr;
  const std::int32_t count = GetLineCount();
  for (std::int32_t i = 0; i < count; ++i) {
    TBasicLine* line = GetLine(i);
    line->SetListIndex(i);
    TBasicLine* before = GetLine(PrevIndex(i, count));
    // The element's own mark goes before that of its predecessor, so a mark other than 0 or 1 on
    // the element hides a 1 on the one before it. Without a match both results stay nil.
    const std::uint8_t marker = line->GetHasCross() != 0 ? line->GetHasCross() : before->GetHasCross();
    if (marker == 1 && line->GetStartPoint() == point) {
      previous = before;
      element = line;
      return;
    }
  }
}

// Elements with length are preferred, and the zero-length markers are tried only when none is
// left. The visit count lets an element be matched twice at most, since a vertex can be passed
// more than once.
std::int32_t TObstacle::TakeElementAt(TPoint point) {
  std::int32_t found = -1;
  for (std::int32_t i = 0; i < GetLineCount(); ++i) {
    TBasicLine& line = *GetLine(i);
    if (line.GetStartPoint() == point && !pour::IsZeroLength(line) && line.GetStartAtCross() == 1 &&
        line.GetVisitCount() < 2) {
      line.SetVisitCount(line.GetVisitCount() + 1);
      found = i;
    }
  }
  if (found >= 0) return found;
  for (std::int32_t i = 0; i < GetLineCount(); ++i) {
    TBasicLine& line = *GetLine(i);
    if (line.GetStartPoint() == point && pour::IsZeroLength(line) && line.GetStartAtCross() == 1 &&
        line.GetVisitCount() < 2) {
      line.SetVisitCount(line.GetVisitCount() + 1);
      return i;
    }
  }
  // 0 stands both for the first element and for no match, so the result alone does not tell that
  // something was found.
  return 0;
}

// Compares geometry, not identity, and in the stored direction: a line from A to B does not match
// one from B to A. Centre and direction matter only between arcs.
std::int32_t TObstacle::FindSameElement(const TBasicLine& line, const TPCBBoardOutLine& contour) {
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    const TBasicLine& other = *contour.GetLine(i);
    if (other.GetStartPoint() != line.GetStartPoint() || other.GetEndPoint() != line.GetEndPoint() ||
        other.GetIsArc() != line.GetIsArc()) {
      continue;
    }
    if (line.GetIsArc() == 1 &&
        (other.GetCenterPoint() != line.GetCenterPoint() || other.GetArcDirection() != line.GetArcDirection())) {
      continue;
    }
    return i;
  }
  return -1;
}

std::uint8_t TObstacle::SameBox(const TRect& a, const TRect& b) {
  // The limit is exclusive: sides at 100 and 109 count as the same, 100 and 110 do not.
  auto close = [](std::int32_t x, std::int32_t y) { return std::llabs(static_cast<long long>(x) - y) < 10; };
  return close(a.Left, b.Left) && close(a.Right, b.Right) && close(a.Bottom, b.Bottom) && close(a.Top, b.Top) ? 1 : 0;
}

namespace {

// A point of the arc's circle at chord distance d from `about`, inside the arc; the
// fallback when the arc is short or d does not fit.
TPoint PointNear(const TBasicLine& arc, std::int32_t d, TPoint about, TPoint fallback) {
  const std::int32_t c = GetDistance(arc.GetStartPoint().X, arc.GetStartPoint().Y, arc.GetEndPoint().X,
                                     arc.GetEndPoint().Y);
  // The distance has to be shorter than the arc's own chord, or the point would lie past the far
  // end. Very short distances and chords are refused too, because rounding to whole units would
  // then sway the direction.
  if (!(d < c && d > 100 && c > 500) || arc.GetRadius() <= 0) return fallback;
  const TPoint m = arc.GetCenterPoint();
  const Extended r = static_cast<Extended>(arc.GetRadius()) / 10000;
  const Extended dm = static_cast<Extended>(d) / 10000;
  // A chord d on radius r spans twice the angle t with sin t = d / 2r. The clamp keeps the square
  // root below real when d is more than the diameter.
  const Extended sinT = std::clamp(dm / (2 * r), -1.0L, 1.0L);
  const Extended cosT = std::sqrt(1 - sinT * sinT);
  const Extended g = GetAngle(m.X, m.Y, about.X, about.Y) * pour::kPi / 180;
  const double from = arc.GetFromAngle(), to = arc.GetToAngle();
  for (const Extended sign : {-1.0L, 1.0L}) {
    // Works with the centre as origin and `about` on the x axis, then turns the result by g. With
    // r = 1 and d = 1, sin t is 0.5 and the candidates are (0.5, -0.87) and (0.5, 0.87), 60
    // degrees to either side; the one within the arc's angles is taken.
    const Extended x = r - dm * sinT, y = sign * dm * cosT;
    const TPoint p{pour::RoundCoord((m.X / 10000.0L + x * platform::Cos(g) - y * platform::Sin(g)) * 10000),
                   pour::RoundCoord((m.Y / 10000.0L + x * platform::Sin(g) + y * platform::Cos(g)) * 10000)};
    if (IsAngleIn(GetAngle(m.X, m.Y, p.X, p.Y), from, to) == 1) return p;
  }
  return fallback;
}

}  // namespace

// The fallback is the opposite end, the same neighbour point a straight element would give.
TPoint TObstacle::PointNearEnd(const TBasicLine& arc, std::int32_t distance) {
  return PointNear(arc, distance, arc.GetEndPoint(), arc.GetStartPoint());
}

TPoint TObstacle::PointNearStart(const TBasicLine& arc, std::int32_t distance) {
  return PointNear(arc, distance, arc.GetStartPoint(), arc.GetEndPoint());
}

void TObstacle::TieBreakAngles(TPoint vertex, TPoint p, std::uint8_t /*flag*/, double& a, double& b, TPoint q) {
  a = GetAngle(vertex.X, vertex.Y, q.X, q.Y);
  b = GetAngle(vertex.X, vertex.Y, p.X, p.Y);
  // Only a near tie is examined further, since such a small difference may be rounding. Equal
  // angles stay equal, and gaps of 0.001 degrees or more are taken as measured.
  const double gap = std::fabs(b - a);
  if (!(gap > 0 && gap < 0.001)) return;
  TPoint pTurned{0, 0}, qTurned{0, 0};
  RotatePoint(&pTurned, p.X, p.Y, vertex.X, vertex.Y, -b);
  RotatePoint(&qTurned, q.X, q.Y, vertex.X, vertex.Y, -b);
  // The swap exchanges the angles and not the points: 45.0000 and 45.0004 become 45.0004 and
  // 45.0000, which reverses the order the sector tests see.
  if ((b > a && pTurned.Y > vertex.Y) || (b < a && qTurned.Y < vertex.Y)) std::swap(a, b);
}

std::uint8_t TObstacle::ClassifyVertex(TPoint vertex, TPoint p1, std::uint8_t flag, TPoint q2, TPoint q1, TPoint p2) {
  double aP1 = 0, aP2 = 0, aQ1 = 0, aQ2 = 0;
  // Each call writes both of its angles afresh, so the order counts: aP1 remains from the second
  // call, aQ1 from the third, and aQ2 and aP2 from the fourth.
  TieBreakAngles(vertex, p1, flag, aQ1, aP1, q1);
  TieBreakAngles(vertex, p1, flag, aQ2, aP1, q2);
  TieBreakAngles(vertex, p2, flag, aQ1, aP2, q1);
  TieBreakAngles(vertex, p2, flag, aQ2, aP2, q2);
  const bool c1 = IsAngleIn(aP1, aQ1, aQ2) == 1;
  const bool c2 = IsAngleIn(aP2, aQ1, aQ2) == 1;
  const bool c3 = IsAngleIn(aQ1, aP1, aP2) == 1;
  const bool c4 = IsAngleIn(aQ2, aP1, aP2) == 1;
  // Each flag tells whether one contour's direction lies in the sector swept between the other's
  // two. No hit is a mere touch, both P directions within Q's sector give 4, both Q directions
  // within P's give 3, and a mixed result is a crossing. The test for 4 comes first and wins when
  // both pairs hold.
  if (!c1 && !c2 && !c3 && !c4) return 1;
  if (c1 && c2) return 4;
  if (c3 && c4) return 3;
  return 2;
}

void TObstacle::ClassifyTouches(TObstacle* other, std::int32_t& crossings, std::uint8_t flag) {
  ClassifyTouchesCommon(other, crossings, flag, false);
}

void TObstacle::ClassifyTouchesFinal(TObstacle* other, std::int32_t& crossings, std::uint8_t flag) {
  ClassifyTouchesCommon(other, crossings, flag, true);
}

void TObstacle::ClassifyTouchesCommon(TObstacle* other, std::int32_t& crossings, std::uint8_t flag, bool final) {
  if (other == nullptr) return;
  // Marks and cut points tell of the latest call only. The crossing count is not reset but added
  // to, so the caller sets its starting value. The touch points survive the first kind of pass and
  // are cleared by the final one.
  InsideMark = 0;
  other->InsideMark = 0;
  CutPoints.clear();
  other->CutPoints.clear();
  if (final) {
    TouchPoints.clear();
    other->TouchPoints.clear();
  }
  const std::int32_t count = GetLineCount();
  if (count == 0 || other->GetLineCount() == 0) return;
  for (std::int32_t i = 0; i < count; ++i) {
    TBasicLine& ei = *GetLine(i);
    TBasicLine& ep = *GetLine(PrevIndex(i, count));
    TBasicLine& en = *GetLine(NextIndex(i, count));
    std::uint8_t marker = ei.GetHasCross();
    // The earlier pass also accepts a vertex whose neighbouring element carries the mark; the
    // final pass goes by the element itself.
    if (!final && marker == 0) marker = ep.GetHasCross() != 0 ? ep.GetHasCross() : en.GetHasCross();
    // Vertices next to an overlapping stretch are left out, as the two contours share a direction
    // there. A start already marked as a crossing is not classified or counted twice.
    if (marker != 1 || ei.GetOverlapKind() != 0 || ei.GetStartAtCross() != 0 || ep.GetOverlapKind() != 0 ||
        en.GetOverlapKind() != 0) {
      continue;
    }
    const TPoint v = ei.GetStartPoint();
    TBasicLine* op = nullptr;
    TBasicLine* on = nullptr;
    other->FindTouchPair(v, op, on);
    if (op == nullptr || on == nullptr) continue;
    TPoint p1 = ep.GetStartPoint(), p2 = ei.GetEndPoint(), q1 = op->GetStartPoint(), q2 = on->GetEndPoint();
    std::int32_t s = 0;
    bool anyArc = false;
    for (const TBasicLine* line : {static_cast<const TBasicLine*>(&ep), static_cast<const TBasicLine*>(&ei),
                                   static_cast<const TBasicLine*>(op), static_cast<const TBasicLine*>(on)}) {
      if (line->GetIsArc() != 1) continue;
      const std::int32_t chord = GetDistance(line->GetStartPoint().X, line->GetStartPoint().Y, line->GetEndPoint().X,
                                             line->GetEndPoint().Y);
      // All arcs are sampled at one common distance from the vertex, the smallest of their radii
      // and chords. Radius 5000 with chord 8000 and radius 9000 with chord 3000 give s = 3000.
      const std::int32_t least = std::min(line->GetRadius(), chord);
      s = anyArc ? std::min(s, least) : least;
      anyArc = true;
    }
    // A shared neighbour vertex would give both contours the same direction, so the final pass
    // skips it. This must precede the sampling below, which replaces the true neighbours by points
    // on the arcs.
    if (final && (p1 == q1 || p1 == q2 || p2 == q1 || p2 == q2)) continue;
    auto moves = [&](const TBasicLine& line) { return line.GetIsArc() == 1 && (final || line.GetRadius() > s); };
    if (moves(ep)) p1 = PointNearEnd(ep, s);
    if (moves(*op)) q1 = PointNearEnd(*op, s);
    if (moves(ei)) p2 = PointNearStart(ei, s);
    if (moves(*on)) q2 = PointNearStart(*on, s);
    switch (ClassifyVertex(v, p1, flag, q2, q1, p2)) {
      case 1:
        if (final) {
          TouchPoints.push_back(v);
          other->TouchPoints.push_back(v);
        } else {
          CutPoints.push_back(v);
          other->CutPoints.push_back(v);
        }
        break;
      case 2:
        // All four elements meeting at the vertex are marked, so that a trace can change contour
        // here from either one and in either walking direction.
        ep.SetEndAtCross(1);
        op->SetEndAtCross(1);
        ei.SetStartAtCross(1);
        on->SetStartAtCross(1);
        ++crossings;
        break;
      // One such vertex is enough to set the inside mark, and later vertices do not clear it.
      case 3:
        other->InsideMark = 1;
        if (final) {
          CutPoints.push_back(v);
          other->CutPoints.push_back(v);
        }
        break;
      default:
        InsideMark = 1;
        if (final) {
          CutPoints.push_back(v);
          other->CutPoints.push_back(v);
        }
        break;
    }
  }
}

void TObstacle::NormaliseChain() {
  SetOwnerMark(0);
  const std::int32_t count = GetLineCount();
  if (count < 2) return;
  TBasicLine& first = *GetLine(0);
  const TBasicLine& second = *GetLine(1);
  // The first element has no predecessor to go by, so it is turned to end where the second begins
  // or ends. A loop of two elements, A to B and B to A, is turned as a whole and still closes.
  if (first.GetStartPoint() == second.GetStartPoint() || first.GetStartPoint() == second.GetEndPoint()) TurnRound(first);
  for (std::int32_t i = 0; i < count; ++i) {
    TBasicLine& line = *GetLine(i);
    line.SetNumber(i + 1);
    line.SetStartLink(0);
    line.SetEndLink(0);
    line.SetStartAtCross(0);
    line.SetEndAtCross(0);
    line.SetUsed(0);
    // The predecessor is already oriented, so sharing its end means this element runs backwards:
    // after (0,0)-(5,0), an element (9,9)-(5,0) becomes (5,0)-(9,9). Neighbours in the list must
    // share an end for this to work.
    if (i > 0 && line.GetEndPoint() == GetLine(i - 1)->GetEndPoint()) TurnRound(line);
  }
}

std::uint8_t TObstacle::TraceUnion(TObstacle* other, TObstacleList& results, const TRect& box) {
  if (other == nullptr || GetLineCount() == 0 || other->GetLineCount() == 0) return 0;
  TObstacle* a = this;
  TObstacle* b = other;
  TTrace trace = BeginTrace(*a, *b);
  if (StartIndex < 0 || StartIndex >= GetLineCount()) return 0;
  // Positions in the trace by start point, so the backward search for the element
  // that starts where E ends is a lookup, not a walk of the whole trace.
  // The search wants the latest position only, and the trace only grows between a
  // closed loop (which empties it) and a stop (which reindexes it).
  std::unordered_map<std::uint64_t, std::int32_t> starts;
  starts.reserve(trace.Limit / 2 + 8);
  auto keyOf = [](TPoint p) {
    // Going through 32 unsigned bits keeps a negative y from spreading its sign over the x half:
    // (1, -1) gives 00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) << 32) | static_cast<std::uint32_t>(p.Y);
  };
  auto push = [&](TBasicLine* line) {
    // A later element with the same start replaces the earlier entry, so the lookup yields the
    // latest position.
    starts[keyOf(line->GetStartPoint())] = static_cast<std::int32_t>(trace.Lines.size());
    trace.Lines.push_back(line);
  };
  auto reindex = [&]() {
    starts.clear();
    for (std::size_t k = 0; k < trace.Lines.size(); ++k) {
      starts[keyOf(trace.Lines[k]->GetStartPoint())] = static_cast<std::int32_t>(k);
    }
  };
  TBasicLine* first = GetLine(StartIndex);
  push(first);

  // The add step of the union; E comes from contour `walked`.
  auto add = [&](TBasicLine* e, TObstacle* walked) -> std::int32_t {
    std::int32_t result = kGoOn;
    if (trace.Lines.empty()) {
      push(e);
      return kGoOn;
    }
    if (trace.Lines.size() >= trace.Limit) {
      result = kStop;
    } else {
      std::int32_t t = -1;
      if (auto hit = starts.find(keyOf(e->GetEndPoint())); hit != starts.end()) t = hit->second;
      if (t < 0) {
        // Nothing in the trace starts where E ends, so E may extend it, provided it continues from
        // the last element without a gap.
        if (e->GetStartPoint() == trace.Lines.back()->GetEndPoint()) {
          push(e);
        } else {
          result = kStop;
        }
      } else if (t == 0) {
        TRect loopBox = e->GetBoundRect();
        for (TBasicLine* line : trace.Lines) {
          const TRect r = line->GetBoundRect();
          loopBox = {std::min(loopBox.Left, r.Left), std::max(loopBox.Top, r.Top), std::max(loopBox.Right, r.Right),
                     std::min(loopBox.Bottom, r.Bottom)};
        }
        // E ends at the trace's first start and so closes the loop. The first loop must fill the
        // expected box, within the tolerance of SameBox; once one loop is stored, later ones are
        // taken without this test.
        if (results.empty() && SameBox(loopBox, box) != 1) {
          result = kStop;
        } else {
          trace.Lines.push_back(e);
          if (!CloseTraceChecked(trace, results)) {
            trace.Lines.pop_back();
            result = kStop;
          } else {
            starts.clear();
            const std::int32_t next = FirstUnused(*walked);
            return next >= 0 ? next : kDone;
          }
        }
      } else {
        TBasicLine* found = trace.Lines[static_cast<std::size_t>(t)];
        if (e->GetOwnerMark() == found->GetOwnerMark()) {
          TObstacle* owner = e->GetOwnerMark() == a->OwnerMark ? a : b;
          const std::int32_t ie = FindSameElement(*e, *owner);
          const std::int32_t it = FindSameElement(*found, *owner);
          // E leads back into the middle of the trace. Running straight on to its own successor
          // there would mean going round the same loop again, so the trace stops.
          if (ie < 0 || it < 0 || it == NextIndex(ie, owner->GetLineCount())) {
            result = kStop;
          } else if (ie != owner->GetLineCount() - 1) {
            push(e);
          }
        }
      }
    }
    if (result == kStop) {
      const std::uint8_t mark = e->GetOwnerMark();
      // Drops every element of the contour that E belongs to and keeps the other contour's. The
      // positions shift, hence the new index.
      std::erase_if(trace.Lines, [&](TBasicLine* line) { return line->GetOwnerMark() == mark; });
      reindex();
    }
    return result;
  };

  // Walks from a here step (the element after `index`) or a switch step (the element at it).
  // A step may go on without taking its element, so the steps are bounded as well
  // as the trace: a walk that neither closes nor grows ends as a stopped trace.
  std::size_t steps = 0;
  // The count is shared by both walks below. Ten elements in all give a limit of 20 and at most 96
  // steps.
  const std::size_t maxSteps = 4 * trace.Limit + 16;
  auto walk = [&](TObstacle* contour, std::int32_t index, bool switching) -> std::int32_t {
    while (++steps <= maxSteps) {
      const std::int32_t count = contour->GetLineCount();
      const std::int32_t at = switching ? index : (index + 1 < count ? index + 1 : 0);
      if (at < 0 || at >= count) return kStop;
      TBasicLine* e = contour->GetLine(at);
      const std::int32_t r = add(e, contour);
      if (r == kGoOn) {
        if (e->GetEndAtCross() == 1) {
          // The link is the position, in the other contour, of the element leaving this crossing,
          // so the next step takes that very element and not the one after it.
          index = e->GetEndLink();
          contour = contour == a ? b : a;
          switching = true;
        } else {
          index = at;
          switching = false;
        }
      } else if (r >= 0) {
        // The next step adds one, so the index is set one short; a new start at 0 becomes -1 and
        // is brought back to 0.
        index = r - 1;
        switching = false;
      } else {
        return r;
      }
    }
    return kStop;
  };

  // Leaving by the crossing is tried first. If that stops, the walk along this contour goes on
  // with whatever the stop left in the trace. Loops closed before a failure stay in the results.
  if (first->GetEndAtCross() == 1 && walk(b, first->GetEndLink(), true) == kDone) return 1;
  return walk(a, StartIndex, false) == kDone ? 1 : 0;
}

std::uint8_t TObstacle::TraceDifference(std::uint8_t& failure, TObstacle* other, TObstacleList& results) {
  failure = 0;
  if (other == nullptr || GetLineCount() == 0 || other->GetLineCount() == 0) return 0;
  TObstacle* a = this;   // walked backwards
  TObstacle* b = other;  // walked forwards
  TTrace trace = BeginTrace(*a, *b);
  if (b->StartIndex < 0 || b->StartIndex >= b->GetLineCount()) return 0;
  TObstacle* contour = b;
  std::int32_t index = b->StartIndex;
  // The element opening a loop is exempt from the test; any later one that is already used means
  // the walk ran into a finished loop, which counts as a failure.
  bool checkUsed = false;
  while (true) {
    TBasicLine* e = contour->GetLine(index);
    if (checkUsed && e->GetUsed() == 1) {
      failure = 1;
      break;
    }
    checkUsed = true;
    trace.Lines.push_back(e);
    const bool onA = contour == a;
    std::int32_t r = kGoOn;
    if (trace.Lines.size() >= 2) {
      if (trace.Lines.size() >= trace.Limit) {
        r = kStop;
      } else {
        const TBasicLine* opener = trace.Lines.front();
        // A's elements are passed from end to start, so the loop's opening point is the end of an
        // A element but the start of a B element. The same reversal gives the point reached. The
        // elements themselves are not turned.
        const TPoint open = opener->GetOwnerMark() == a->OwnerMark ? opener->GetEndPoint() : opener->GetStartPoint();
        const TPoint far = onA ? e->GetStartPoint() : e->GetEndPoint();
        if (far == open) {
          CloseTrace(trace, results);
          const std::int32_t next = FirstUnused(*contour);
          r = next >= 0 ? next : kDone;
        }
      }
    }
    if (r == kDone || r == kStop) break;
    if (r >= 0) {
      index = r;
      checkUsed = false;
      continue;
    }
    const bool crossing = onA ? e->GetStartAtCross() == 1 : e->GetEndAtCross() == 1;
    if (crossing) {
      const std::int32_t link = onA ? e->GetStartLink() : e->GetEndLink();
      contour = onA ? b : a;
      // A link names the element that starts at the crossing. Going forwards on B that element is
      // next, but going backwards on A it is the one before: link 0 in a contour of 6 leads to
      // element 5.
      index = contour == a ? PrevIndex(link, contour->GetLineCount()) : link;
    } else {
      index = onA ? PrevIndex(index, contour->GetLineCount()) : NextIndex(index, contour->GetLineCount());
    }
    if (index < 0 || index >= contour->GetLineCount()) {
      failure = 1;
      break;
    }
  }
  // Loops closed before the failure are dropped too, so no partial difference is handed out.
  if (failure == 1) results.clear();
  return failure == 0 ? 1 : 0;
}

std::uint8_t TObstacle::TraceIntersection(TObstacle* other, TObstacleList& results) {
  if (other == nullptr || GetLineCount() == 0 || other->GetLineCount() == 0) return 0;
  TObstacle* a = this;
  TObstacle* b = other;
  TTrace trace = BeginTrace(*a, *b);
  const std::int32_t countB = b->GetLineCount();
  // A start index out of range is pulled into it here, where the other two traces refuse it.
  const std::int32_t start = std::clamp(b->StartIndex, 0, countB - 1);
  std::int32_t index = -1;
  for (std::int32_t k = 0; k < countB && index < 0; ++k) {
    // The search goes round the contour from the start: with 5 elements and start 3 it tries 3, 4,
    // 0, 1, 2.
    const std::int32_t i = (start + k) % countB;
    if (b->GetLine(i)->GetUsed() == 0) index = i;
  }
  // Nothing of the island is left to trace: it is traced, with no piece inside.
  if (index < 0) return 1;
  TObstacle* contour = b;
  while (true) {
    TBasicLine* e = contour->GetLine(index);
    trace.Lines.push_back(e);
    std::int32_t r = kGoOn;
    if (trace.Lines.size() >= 2) {
      if (trace.Lines.size() >= trace.Limit) {
        r = kStop;
      } else if (e->GetEndPoint() == trace.Lines.front()->GetStartPoint()) {
        CloseTrace(trace, results);
        const std::int32_t next = FirstUnused(*contour);
        r = next >= 0 ? next : kDone;
      }
    }
    if (r == kDone) return 1;
    if (r == kStop) break;
    if (r >= 0) {
      index = r;
      continue;
    }
    // Both contours are walked forwards, so only the end of an element can lead over to the other
    // contour, and the linked element is taken as it is.
    if (e->GetEndAtCross() == 1) {
      index = e->GetEndLink();
      contour = contour == a ? b : a;
    } else {
      index = NextIndex(index, contour->GetLineCount());
    }
    if (index < 0 || index >= contour->GetLineCount()) break;
  }
  // Reached when the limit is hit or a link points outside its contour; loops already closed are
  // given up with the rest.
  results.clear();
  return 0;
}

}  // namespace board
