/*
 * Finds where elements meet and files the points on both of them. A geometry call suited to the
 * two kinds fills a TMeeting, and the recording helpers sort its points into crossings and touches
 * and set the cross and overlap marks. The lists grow from test to test, so code that wants the
 * answer for one pair clears them first, while code that cuts afterwards lets them add up. The
 * contour routines at the end use both ways: one looks for a first self-crossing, the other
 * gathers all points and replaces the elements by their pieces.
 */
#include "board/model/pour/ElementCrossing.h"

#include <algorithm>

#include "board/model/pour/PourHelpers.h"
#include "board/model/shapes/BoardOutLine.h"
#include "geometry/ArcGeometry.h"
#include "geometry/ArcRouting.h"
#include "geometry/CircleArcCrossing.h"
#include "geometry/GeoBasic.h"
#include "geometry/SegmentCrossing.h"

namespace board {

namespace {

// Compares exact coordinates, so a point found again through another element doesn't cause a
// second cut at the same place.
void AddUnique(std::vector<TPoint>& list, TPoint point) {
  if (std::find(list.begin(), list.end(), point) == list.end()) list.push_back(point);
}

bool IsEndOf(const TBasicLine& line, TPoint point) {
  return point == line.GetStartPoint() || point == line.GetEndPoint();
}

// Files one meeting point on both elements: a touch at any of their ends, else a crossing.
void RecordPoint(TBasicLine& a, TBasicLine& b, TPoint point) {
  // An end of either element makes the point a touch for both, so neighbours that share a joint
  // don't count as crossing.
  if (IsEndOf(a, point) || IsEndOf(b, point)) {
    AddTouchPoint(a, point);
    AddTouchPoint(b, point);
  } else {
    AddCrossPoint(a, point);
    AddCrossPoint(b, point);
  }
}

// What one geometry call answered.
struct TMeeting {
  // RecordMeeting reads P1 from a count of 1 on and P2 from 2 on.
  std::int32_t Count = 0;
  TPoint P1{0, 0};
  TPoint P2{0, 0};
  // Set by the tests that involve an arc; two lines leave it false.
  bool Tangent = false;
  // Two lines or two arcs that share a stretch, with P1 and P2 as its ends. An arc against a line
  // leaves it false.
  bool Overlap = false;
};

TMeeting MeetLines(const TBasicLine& a, const TBasicLine& b) {
  TMeeting m;
  GBool overlap = 0;
  const TPoint s1 = a.GetStartPoint(), e1 = a.GetEndPoint(), s2 = b.GetStartPoint(), e2 = b.GetEndPoint();
  m.Count = GetTwoLineSegMentCrossPointIncludeSameLine(s1.X, s1.Y, e1.X, e1.Y, s2.X, s2.Y, e2.X, e2.Y, &m.P1, &m.P2,
                                                       &overlap);
  m.Overlap = overlap == 1;
  return m;
}

TMeeting MeetArcs(const TBasicLine& a, const TBasicLine& b) {
  TMeeting m;
  GBool touching = 0, same = 0;
  // The geometry call gets the ends in angle order, not in travel order, so the arc's direction
  // plays no part.
  const TPoint c1 = a.GetCenterPoint(), f1 = pour::FromEnd(a), t1 = pour::ToEnd(a);
  const TPoint c2 = b.GetCenterPoint(), f2 = pour::FromEnd(b), t2 = pour::ToEnd(b);
  m.Count = GetTwoArcCrossPoint(a.GetRadius(), c1.X, c1.Y, f1.X, f1.Y, t1.X, t1.Y, b.GetRadius(), c2.X, c2.Y, f2.X,
                                f2.Y, t2.X, t2.Y, &m.P1, &m.P2, &touching, &same);
  m.Tangent = touching == 1;
  m.Overlap = same == 1;
  return m;
}

TMeeting MeetArcLine(const TBasicLine& arc, const TBasicLine& line) {
  TMeeting m;
  GBool touching = 0;
  const TPoint c = arc.GetCenterPoint(), f = pour::FromEnd(arc), t = pour::ToEnd(arc);
  const TPoint s = line.GetStartPoint(), e = line.GetEndPoint();
  m.Count = GetArcAndLineSegMentCrossPoint(arc.GetRadius(), c.X, c.Y, f.X, f.Y, t.X, t.Y, s.X, s.Y, e.X, e.Y, &m.P1,
                                           &m.P2, &touching);
  m.Tangent = touching == 1;
  return m;
}

// Records the points of one test on both elements (steps 2 to 5 of every unsorted test).
void RecordMeeting(TBasicLine& a, TBasicLine& b, const TMeeting& m, bool setHasCross) {
  if (m.Count < 1) return;
  // The cross mark is set for any meeting, a mere touch included.
  if (setHasCross) {
    a.SetHasCross(1);
    b.SetHasCross(1);
  }
  // A tangent point is filed as a touch even in the middle of both elements, and P2 is ignored.
  if (m.Tangent) {
    AddTouchPoint(a, m.P1);
    AddTouchPoint(b, m.P1);
    return;
  }
  RecordPoint(a, b, m.P1);
  if (m.Count >= 2) RecordPoint(a, b, m.P2);
}

// Angle of the point past the arc's start, in (0, 360].
double TurnFromStart(const TBasicLine& arc, TPoint point) {
  const TPoint c = arc.GetCenterPoint();
  const TPoint s = arc.GetStartPoint();
  double d = GetAngle(c.X, c.Y, point.X, point.Y) - GetAngle(c.X, c.Y, s.X, s.Y);
  // Start at 350 degrees and point at 10 gives -340, which becomes 20. The start itself gives 360
  // and not 0, so it ranks behind the other points.
  if (d <= 0) d += 360.0;
  return d;
}

TMeeting MeetByKinds(TBasicLine& self, TBasicLine& other) {
  const bool selfArc = self.GetIsArc() == 1;
  const bool otherArc = other.GetIsArc() == 1;
  if (!selfArc && !otherArc) return MeetLines(self, other);
  if (selfArc && otherArc) return MeetArcs(self, other);
  // The arc has to go first. The points found hold for both elements, so nothing needs swapping
  // back.
  return selfArc ? MeetArcLine(self, other) : MeetArcLine(other, self);
}

}  // namespace

void AddCrossPoint(TBasicLine& line, TPoint point) { AddUnique(line.GetCrossPoints(), point); }
void AddTouchPoint(TBasicLine& line, TPoint point) { AddUnique(line.GetTouchPoints(), point); }

namespace {

// The Ex forms: overlap ends out, the other's Overlapping set to 1 or 0, points recorded.
void RecordMeetingEx(TBasicLine& self, TBasicLine& other, const TMeeting& m, TPoint& p1, TPoint& p2) {
  // p1 and p2 are written just for an overlap; otherwise they keep the caller's values.
  if (m.Overlap) {
    p1 = m.P1;
    p2 = m.P2;
  }
  // Both outcomes are written, so a mark left on the other element by an earlier pair is replaced.
  // The element itself gets no overlap mark.
  other.SetOverlapping(m.Overlap ? 1 : 0);
  RecordMeeting(self, other, m, true);
}

}  // namespace

void CrossLineLineEx(TBasicLine& self, TBasicLine& other, TPoint& p1, TPoint& p2) {
  RecordMeetingEx(self, other, MeetLines(self, other), p1, p2);
}

// Unlike the Ex form it leaves the cross marks and the overlap marks alone and files just the
// points.
void CrossLineLine(TBasicLine& self, TBasicLine& other) { RecordMeeting(self, other, MeetLines(self, other), false); }

void CrossArcArcEx(TBasicLine& self, TBasicLine& other, TPoint& p1, TPoint& p2) {
  RecordMeetingEx(self, other, MeetArcs(self, other), p1, p2);
}

void CrossArcArc(TBasicLine& self, TBasicLine& other) {
  const TMeeting m = MeetArcs(self, other);
  // Sets the mark but never takes it back, so a caller that reads it afterwards has to clear it
  // before the test.
  if (m.Overlap) other.SetOverlapping(1);
  RecordMeeting(self, other, m, false);
}

// Serves both the plain and the Ex dispatch. It sets the cross marks in either case and doesn't
// touch the overlap marks.
void CrossArcLine(TBasicLine& arc, TBasicLine& line) { RecordMeeting(arc, line, MeetArcLine(arc, line), true); }

std::int32_t CrossElementSorted(TBasicLine& self, TBasicLine& other, TPoint& p1, TPoint& p2) {
  const TMeeting m = MeetByKinds(self, other);
  // Written in every case, unlike in the Ex forms, so after a count of 0 they hold whatever the
  // meeting holds.
  p1 = m.P1;
  p2 = m.P2;
  if (m.Count >= 1) {
    self.SetHasCross(1);
    other.SetHasCross(1);
    for (std::int32_t k = 0; k < std::min<std::int32_t>(m.Count, 2); ++k) {
      const TPoint point = k == 0 ? m.P1 : m.P2;
      // Each element is judged by its own ends alone. A line from (5,0) to (5,8) standing on one
      // from (0,0) to (10,0) puts (5,0) on the long line and nothing on itself, so the long one is
      // later cut there.
      if (!IsEndOf(self, point)) InsertCrossPointSorted(self, point);
      if (!IsEndOf(other, point)) InsertCrossPointSorted(other, point);
    }
  }
  return m.Count;
}

namespace {

// Calls the routine that fits the two elements' kinds; an arc goes first against a line.
template <class LineLine, class ArcArc>
void Dispatch(TBasicLine& self, TBasicLine& other, LineLine lineLine, ArcArc arcArc) {
  const bool selfArc = self.GetIsArc() == 1;
  const bool otherArc = other.GetIsArc() == 1;
  if (!selfArc && !otherArc) {
    lineLine(self, other);
  } else if (selfArc && otherArc) {
    arcArc(self, other);
  } else if (selfArc) {
    CrossArcLine(self, other);
  } else {
    CrossArcLine(other, self);
  }
}

}  // namespace

void CrossElementEx(TBasicLine& self, TBasicLine* other, TPoint& p1, TPoint& p2) {
  if (other == nullptr) return;
  Dispatch(
      self, *other, [&](TBasicLine& a, TBasicLine& b) { CrossLineLineEx(a, b, p1, p2); },
      [&](TBasicLine& a, TBasicLine& b) { CrossArcArcEx(a, b, p1, p2); });
}

void CrossElement(TBasicLine& self, TBasicLine* other) {
  if (other == nullptr) return;
  Dispatch(self, *other, CrossLineLine, CrossArcArc);
}

// Keeps the list in travel order by inserting the point before the first one that lies further
// along; equal ones stay ahead of it. SplitAtCrossings relies on this order.
void InsertCrossPointSorted(TBasicLine& line, TPoint point) {
  std::vector<TPoint>& list = line.GetCrossPoints();
  std::size_t at = list.size();
  const TPoint s = line.GetStartPoint();
  const TPoint e = line.GetEndPoint();
  auto firstWhere = [&](auto before) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (before(list[i])) return i;
    }
    return list.size();
  };
  if (line.GetIsArc() == 1) {
    const double d = TurnFromStart(line, point);
    const bool ccw = line.GetArcDirection() == TDataBasicLine::kCounterClockwise;
    // Turns are measured counter-clockwise, so they fall along a clockwise arc. Starting at 90
    // degrees, the points at 60 and 30 have turns of 330 and 300 and stay in that order.
    at = firstWhere([&](TPoint p) { return ccw ? TurnFromStart(line, p) > d : TurnFromStart(line, p) < d; });
  } else if (e.X > s.X) {
    at = firstWhere([&](TPoint p) { return p.X > point.X; });
  } else if (e.X < s.X) {
    at = firstWhere([&](TPoint p) { return p.X < point.X; });
  } else if (e.Y > s.Y) {
    at = firstWhere([&](TPoint p) { return p.Y > point.Y; });
  } else if (e.Y < s.Y) {
    at = firstWhere([&](TPoint p) { return p.Y < point.Y; });
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), point);
}

// Wipes the points and overlap marks of both elements first, so the answer concerns this pair
// alone, but points gathered earlier are lost and the new ones remain. A touch without overlap
// answers false.
bool TouchesElement(TBasicLine& self, TBasicLine& other) {
  self.SetCrossCount(0);
  other.SetCrossCount(0);
  self.SetOverlapping(0);
  other.SetOverlapping(0);
  TPoint p1{0, 0}, p2{0, 0};
  CrossElementEx(self, &other, p1, p2);
  return self.GetOverlapping() == 1 || other.GetOverlapping() == 1 || self.HasCrossPoints() ||
         other.HasCrossPoints();
}

// Reads the element without recording anything on it. Points that pass the range checks are packed
// from the front, so a sole accepted second hit comes out in first. Outputs beyond the returned
// count keep their old values.
std::int32_t CrossSegment(const TBasicLine& line, TPoint a, TPoint b, TPoint& first, TPoint& second) {
  TPoint found[2]{};
  std::int32_t accepted = 0;
  auto accept = [&](TPoint p) {
    if (accepted < 2) found[accepted++] = p;
  };
  if (line.GetIsArc() == 1) {
    if (a == b) return 0;
    const TPoint c = line.GetCenterPoint();
    TPoint hits[2]{};
    const std::int32_t count =
        GetCircleAndLineCrossPoint(c.X, c.Y, static_cast<double>(line.GetRadius()), a.X, a.Y, b.X, b.Y, &hits[0], &hits[1]);
    // Turning about a lays the segment along the X axis, so X alone tells whether a hit lies
    // between its ends. With a at (0,0) and b at (30,40), b turns to (50,0) and hits with a turned
    // X from 0 to 50 pass.
    const double turn = GetAngle(a.X, a.Y, b.X, b.Y);
    TPoint turnedB{0, 0};
    RotatePoint(&turnedB, b.X, b.Y, a.X, a.Y, -turn);
    const std::int32_t low = std::min(a.X, turnedB.X), high = std::max(a.X, turnedB.X);
    const double from = line.GetFromAngle(), to = line.GetToAngle();
    for (std::int32_t i = 0; i < std::min<std::int32_t>(count, 2); ++i) {
      TPoint turned{0, 0};
      RotatePoint(&turned, hits[i].X, hits[i].Y, a.X, a.Y, -turn);
      if (turned.X < low || turned.X > high) continue;
      // The hit was computed on the whole circle, so it must also lie within the arc's angles.
      if (IsAngleInArcStartAndEnd(from, to, GetAngle(c.X, c.Y, hits[i].X, hits[i].Y)) != 1) continue;
      accept(hits[i]);
    }
  } else {
    const TPoint s = line.GetStartPoint(), e = line.GetEndPoint();
    if (s == e || a == b) return 0;
    TPoint p{0, 0}, q{0, 0};
    GBool overlap = 0;
    const std::int32_t count =
        GetTwoLineSegMentCrossPointIncludeSameLine(a.X, a.Y, b.X, b.Y, s.X, s.Y, e.X, e.Y, &p, &q, &overlap);
    for (std::int32_t i = 0; i < std::min<std::int32_t>(count, 2); ++i) {
      const TPoint h = i == 0 ? p : q;
      // On a vertical segment X is the same everywhere and can't separate points, so Y is compared
      // there.
      const bool inRange = a.X == b.X ? (h.Y >= std::min(a.Y, b.Y) && h.Y <= std::max(a.Y, b.Y))
                                      : (h.X >= std::min(a.X, b.X) && h.X <= std::max(a.X, b.X));
      if (inRange) accept(h);
    }
  }
  if (accepted > 0) first = found[0];
  if (accepted > 1) second = found[1];
  return accepted;
}

void ClearCrossState(TPCBBoardOutLine& contour, std::int32_t n) {
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    TBasicLine* line = contour.GetLine(i);
    line->SetCrossCount(n);
    line->SetOverlapping(0);
    line->SetHasCross(0);
  }
}

bool TouchesElement(TPCBBoardOutLine& contour, TBasicLine& line) {
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    // Stops at the first hit. The elements tested up to then have lost their earlier points and
    // marks, and so has the line.
    if (TouchesElement(*contour.GetLine(i), line)) return true;
  }
  return false;
}

bool FindSelfCrossing(TPCBBoardOutLine& contour, TPoint& point) {
  ClearCrossState(contour, 0);
  const std::int32_t count = contour.GetLineCount();
  if (count == 0) return false;
  // Elements whose boxes are apart cannot meet; the box test keeps long contours cheap.
  std::vector<TRect> boxes(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    // The boxes must be fresh before the pair loop, since an outdated one could rule out a pair
    // that does meet.
    contour.GetLine(i)->UpdateBoundRect();
    boxes[static_cast<std::size_t>(i)] = contour.GetLine(i)->GetBoundRect();
  }
  for (std::int32_t i = 0; i < count; ++i) {
    for (std::int32_t j = i + 1; j < count; ++j) {
      if (!pour::BoxesTouch(boxes[static_cast<std::size_t>(i)], boxes[static_cast<std::size_t>(j)])) continue;
      TBasicLine& a = *contour.GetLine(i);
      TBasicLine& b = *contour.GetLine(j);
      // Cleared for each pair, so points from an earlier pair can't pass for a crossing of this
      // one.
      a.SetCrossCount(0);
      b.SetCrossCount(0);
      a.SetOverlapping(0);
      b.SetOverlapping(0);
      TPoint p1{0, 0}, p2{0, 0};
      CrossElementEx(a, &b, p1, p2);
      if (a.HasCrossPoints() || b.HasCrossPoints() || b.GetOverlapping() == 1) {
        // Answers the start of the later element, not the place where the two meet.
        point = b.GetStartPoint();
        return true;
      }
    }
  }
  return false;
}

// Returns false and keeps the elements when no crossing point was filed; otherwise the contour is
// rebuilt from pieces in the old order of travel.
bool ResolveSelfCrossings(TPCBBoardOutLine& contour) {
  ClearCrossState(contour, 0);
  const std::int32_t count = contour.GetLineCount();
  for (std::int32_t i = 0; i < count; ++i) contour.GetLine(i)->UpdateBoundRect();
  for (std::int32_t i = 0; i < count; ++i) {
    for (std::int32_t j = i + 1; j < count; ++j) {
      TBasicLine& a = *contour.GetLine(i);
      TBasicLine& b = *contour.GetLine(j);
      if (!pour::BoxesTouch(a.GetBoundRect(), b.GetBoundRect())) continue;
      // The overlap marks are reset here but not the points, which have to add up over all pairs
      // before the cutting below.
      a.SetOverlapping(0);
      b.SetOverlapping(0);
      TPoint p1{0, 0}, p2{0, 0};
      CrossElementSorted(a, b, p1, p2);
    }
  }
  bool crossed = false;
  for (std::int32_t i = 0; i < count; ++i) crossed = crossed || contour.GetLine(i)->HasCrossPoints();
  if (!crossed) return false;
  std::vector<std::unique_ptr<TBasicLine>> pieces;
  // Pieces are copied from the elements, so all of them must exist before the contour frees its
  // elements.
  for (std::int32_t i = 0; i < count; ++i) SplitAtCrossings(*contour.GetLine(i), pieces);
  contour.ClearAndFree();
  for (auto& piece : pieces) contour.AttachLine(std::move(piece));
  return true;
}

void SplitAtCrossings(const TBasicLine& line, std::vector<std::unique_ptr<TBasicLine>>& list) {
  const std::vector<TPoint>& cuts = line.GetCrossPoints();
  TPoint from = line.GetStartPoint();
  // Runs once more than there are cuts, the last piece ending at the element's own end. A line
  // from 0 to 100 with cuts at 30 and 70 gives 0-30, 30-70 and 70-100; without cuts the result is
  // one whole copy.
  for (std::size_t k = 0; k <= cuts.size(); ++k) {
    auto piece = std::make_unique<TBasicLine>();
    piece->Assign(&line);
    piece->SetCrossCount(0);  // the points are consumed by the cut
    piece->SetStartPoint(from);
    piece->SetEndPoint(k < cuts.size() ? cuts[k] : line.GetEndPoint());
    if (k < cuts.size()) from = cuts[k];
    list.push_back(std::move(piece));
  }
}

}  // namespace board
