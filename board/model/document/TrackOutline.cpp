/*
 * Builds closed outlines around straight track lines, widened by half the line width plus a growth
 * distance. Lines are split into chains whose ends meet, and each chain is turned into a left and
 * a right list of side points, which are then joined into one contour: along the left, across the
 * end, back along the right and across the start. Points that lie on a circle carry its centre and
 * radius, and this decides which contour elements become arcs. Vias taken into a chain are flagged
 * through their pour mark, so the order in which chains are processed decides which chain gets a
 * via. A teardrop passes through the same steps as a chain of two lines.
 */
#include "board/model/document/TrackOutline.h"

#include <algorithm>
#include <cmath>

#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/tracks/DataTrackSeg.h"
#include "board/model/tracks/TearDrop.h"
#include "geometry/Geomira.h"
#include "platform/Numerics.h"

namespace board {
namespace {

// Differences are divided by this before they are multiplied, so the products stay small and the
// rounding in IsCollinear gets its tolerance from this unit.
constexpr double kMil = 10000.0;
constexpr std::int32_t kSnap = 10000;

TPoint Rotated(TPoint p, TPoint about, double degrees) {
  TPoint out{0, 0};
  RotatePoint(&out, p.X, p.Y, about.X, about.Y, degrees);
  return out;
}

std::int32_t Distance(TPoint a, TPoint b) { return GetDistance(a.X, a.Y, b.X, b.Y); }

TSidePoint Plain(TPoint p) {
  TSidePoint s;
  s.Point = p;
  return s;
}

TSidePoint OnCircle(TPoint p, TPoint centre, std::int32_t radius) {
  TSidePoint s;
  s.Point = p;
  s.ArcFlag = 1;
  s.Sense = 0;
  s.Radius = radius;
  s.Centre = centre;
  return s;
}

// The width is halved as an integer, so 7 gives 3; the sum is made in 64 bits and clamped instead
// of wrapping.
std::int32_t HalfWidth(const TRunLine& line, std::int32_t growth) {
  return platform::ClampToInt32(std::int64_t{growth} + line.Width / 2);
}

bool SegmentsCross(TPoint a1, TPoint a2, TPoint b1, TPoint b2, TPoint& at) {
  return GetTwoLineSegMentCrossPointExcludeOnSameLine(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y, b2.X, b2.Y, &at) != 0;
}

// The first via at the point exactly whose pour mark is 0.
TRunVia* FindViaAt(TPoint point, std::vector<TRunVia>* vias) {
  if (vias == nullptr) return nullptr;
  for (TRunVia& via : *vias)
    if (via.Position == point && via.PourMark == 0) return &via;
  return nullptr;
}

// The test is strict: a point exactly on the circle makes it fail.
bool AllFartherThan(TPoint centre, std::int32_t radius, std::initializer_list<TPoint> points) {
  return std::all_of(points.begin(), points.end(), [&](TPoint p) { return Distance(p, centre) > radius; });
}

// The two arc points of one side at a joint J: where the first line's side meets
// the circle on its start's side, then where the second's meets it on its end's.
void JointArcPoints(TPoint firstStart, TPoint firstEnd, TPoint secondStart, TPoint secondEnd, TPoint joint,
                    std::int32_t radius, std::vector<TSidePoint>& side) {
  // Both points carry the same centre, so SameCircle later joins them by an arc around the joint.
  side.push_back(OnCircle(PointOnCircleAlong(firstStart, firstEnd, 0, joint, radius), joint, radius));
  side.push_back(OnCircle(PointOnCircleAlong(secondStart, secondEnd, 1, joint, radius), joint, radius));
}

// The arc's centre, radius and sense come from the point the element leaves, so an arc may only
// start at a point made by OnCircle.
void AddElement(TPCBBoardOutLine& contour, const TSidePoint& from, TPoint to, bool arc) {
  TBasicLine element;
  element.SetStartPoint(from.Point);
  element.SetEndPoint(to);
  if (arc) {
    element.SetIsArc(1);
    element.SetCenterPoint(from.Centre);
    element.SetRadius(from.Radius);
    element.SetArcDirection(from.Sense);
  }
  contour.AddLine(&element);
}

bool SameCircle(const TSidePoint& a, const TSidePoint& b) {
  return a.ArcFlag == 1 && b.ArcFlag == 1 && a.Centre == b.Centre;
}

}  // namespace

// Turns the line flat about its start, shifts it up and down by the distance and turns the four
// ends back. From (0,0) to (100,0) with distance 10, the left side runs from (0,10) to (100,10)
// and the right from (0,-10) to (100,-10).
TSideOffsets SideOffsets(TPoint start, TPoint end, std::int32_t distance) {
  const double theta = GetAngle(start.X, start.Y, end.X, end.Y);
  const TPoint flatEnd = Rotated(end, start, -theta);
  const std::int32_t up = platform::ClampToInt32(std::int64_t{start.Y} + distance);
  const std::int32_t down = platform::ClampToInt32(std::int64_t{start.Y} - distance);
  TSideOffsets o;
  o.LeftStart = Rotated({start.X, up}, start, theta);
  o.LeftEnd = Rotated({flatEnd.X, up}, start, theta);
  o.RightStart = Rotated({start.X, down}, start, theta);
  o.RightEnd = Rotated({flatEnd.X, down}, start, theta);
  return o;
}

// Three points sharing an X or a Y pass at once; otherwise the cross product, in squared units of
// 10000, must round to 0. For (0,0), (100000,0) and (200000,400) it is -0.4, so they count as
// collinear; with 4000 as the last Y it is -4 and they do not.
bool IsCollinear(TPoint p1, TPoint p2, TPoint p3) {
  if ((p1.X == p2.X && p2.X == p3.X) || (p1.Y == p2.Y && p2.Y == p3.Y)) return true;
  const double cross = (static_cast<double>(p3.Y - std::int64_t{p2.Y}) / kMil) *
                           (static_cast<double>(p1.X - std::int64_t{p2.X}) / kMil) -
                       (static_cast<double>(p1.Y - std::int64_t{p2.Y}) / kMil) *
                           (static_cast<double>(p3.X - std::int64_t{p2.X}) / kMil);
  return platform::Round(cross) == 0;
}

// Finds the foot of the perpendicular from the centre, then steps half a chord from it: towards p2
// for side 1, back towards p1 otherwise. For a line from (0,0) to (100000,0), centre (50000,30000)
// and radius 50000, the half chord is 40000, giving (90000,0) or (10000,0).
TPoint PointOnCircleAlong(TPoint p1, TPoint p2, std::uint8_t side, TPoint centre, std::int32_t radius) {
  TPoint foot{0, 0};
  GetVerPoint(&foot, p1.X, p1.Y, p2.X, p2.Y, centre.X, centre.Y);
  // Capping the distance at the radius makes the half chord 0 for a line that misses the circle,
  // so the result is then the foot itself.
  const double d = std::min<double>(Distance(foot, centre), radius);
  const double r = radius / kMil;
  const double t = std::sqrt(std::max(0.0, r * r - (d / kMil) * (d / kMil))) * kMil;
  const TPoint from = side == 1 ? foot : p1;
  const TPoint to = side == 1 ? p2 : foot;
  const double length = std::hypot(static_cast<double>(to.X) - from.X, static_cast<double>(to.Y) - from.Y);
  if (length == 0) return foot;
  const double scale = side == 1 ? t / length : (length - t) / length;
  return {platform::ClampToInt32(platform::Round(from.X + (static_cast<double>(to.X) - from.X) * scale)),
          platform::ClampToInt32(platform::Round(from.Y + (static_cast<double>(to.Y) - from.Y) * scale))};
}

void MarkOddJoints(const std::vector<TRunLine>& lines, std::int32_t growth, std::vector<std::uint8_t>& marks) {
  marks.resize(lines.size(), 0);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const TRunLine& a = lines[i];
    const TRunLine& b = lines[i + 1];
    if (!(a.End == b.Start)) continue;
    const TSideOffsets oa = SideOffsets(a.Start, a.End, HalfWidth(a, growth));
    const TSideOffsets ob = SideOffsets(b.Start, b.End, HalfWidth(b, growth));
    if (IsCollinear(oa.LeftStart, oa.LeftEnd, ob.LeftStart) && IsCollinear(oa.LeftStart, oa.LeftEnd, ob.LeftEnd))
      continue;
    TPoint at{0, 0};
    if (SegmentsCross(oa.LeftStart, oa.LeftEnd, ob.LeftStart, ob.LeftEnd, at) ||
        SegmentsCross(oa.RightStart, oa.RightEnd, ob.RightStart, ob.RightEnd, at))
      continue;
    // The later line takes the mark if there is a line before the pair and it is unmarked;
    // otherwise the earlier line does.
    if (i > 0 && marks[i - 1] == 0) {
      marks[i + 1] = 1;
    } else {
      marks[i] = 1;
    }
  }
}

// Straightens lines that are nearly vertical or horizontal by moving their end. From (0,0) to
// (9000,500000) the end becomes (0,500000), and the next line's start follows it. That start is
// overwritten without a comparison, so the run must be one connected chain.
void SegmentsToLines(std::vector<TRunLine>& run) {
  for (std::size_t i = 0; i < run.size(); ++i) {
    TRunLine& line = run[i];
    if (std::llabs(std::int64_t{line.Start.X} - line.End.X) <= kSnap) {
      line.End.X = line.Start.X;
      if (i + 1 < run.size()) run[i + 1].Start = line.End;
    }
    if (std::llabs(std::int64_t{line.Start.Y} - line.End.Y) <= kSnap) {
      line.End.Y = line.Start.Y;
      if (i + 1 < run.size()) run[i + 1].Start = line.End;
    }
  }
  // A line short in both directions has collapsed to a point by now; its successor already starts
  // there, so erasing it leaves the chain connected.
  run.erase(std::remove_if(run.begin(), run.end(), [](const TRunLine& l) { return l.Start == l.End; }), run.end());
}

// Ends must match exactly, and lines are neither reordered nor reversed, so a chain breaks
// wherever the next line in the list does not start at the last end.
std::vector<std::vector<TRunLine>> SplitIntoChains(const std::vector<TRunLine>& lines) {
  std::vector<std::vector<TRunLine>> runs;
  for (const TRunLine& line : lines) {
    if (runs.empty() || !(runs.back().back().End == line.Start)) runs.emplace_back();
    runs.back().push_back(line);
  }
  return runs;
}

// Fills both sides in order from the chain's start to its end. The first and last point of each
// side lie on a circle, which BuildRunOutline relies on for its caps. An empty run gives two empty
// sides, and a null via list means plain caps and joints.
void ChainSides(const std::vector<TRunLine>& run, std::int32_t growth, std::vector<TRunVia>* vias,
                std::vector<TSidePoint>& left, std::vector<TSidePoint>& right) {
  left.clear();
  right.clear();
  if (run.empty()) return;
  const std::size_t n = run.size() - 1;
  std::vector<TSideOffsets> offsets;
  std::vector<std::int32_t> half;
  for (const TRunLine& line : run) {
    half.push_back(HalfWidth(line, growth));
    offsets.push_back(SideOffsets(line.Start, line.End, half.back()));
  }

  // Start cap: a via taken in widens it to the via's grown circle.
  const TRunLine& first = run.front();
  TRunVia* startVia = FindViaAt(first.Start, vias);
  // The via is taken only if its circle stays short of the line's far end. It is marked even when
  // the cap already covers it, so that no later search finds it again.
  if (startVia != nullptr &&
      AllFartherThan(startVia->Position, startVia->GrownRadius, {offsets[0].LeftEnd, offsets[0].RightEnd})) {
    startVia->PourMark = 1;
  } else {
    startVia = nullptr;
  }
  if (startVia != nullptr && startVia->GrownRadius > half[0]) {
    const std::int32_t rv = startVia->GrownRadius;
    left.push_back(OnCircle(PointOnCircleAlong(offsets[0].LeftStart, offsets[0].LeftEnd, 1, startVia->Position, rv),
                            startVia->Position, rv));
    right.push_back(OnCircle(
        PointOnCircleAlong(offsets[0].RightStart, offsets[0].RightEnd, 1, startVia->Position, rv),
        startVia->Position, rv));
  } else {
    left.push_back(OnCircle(offsets[0].LeftStart, first.Start, half[0]));
    right.push_back(OnCircle(offsets[0].RightStart, first.Start, half[0]));
  }

  for (std::size_t k = 0; k < n; ++k) {
    const TSideOffsets& a = offsets[k];
    const TSideOffsets& b = offsets[k + 1];
    const TPoint joint = run[k].End;
    const bool straight = IsCollinear(a.LeftStart, a.LeftEnd, b.LeftStart) && IsCollinear(a.LeftStart, a.LeftEnd, b.LeftEnd);
    TRunVia* via = k >= 1 ? FindViaAt(joint, vias) : nullptr;
    if (via != nullptr &&
        AllFartherThan(via->Position, via->GrownRadius, {a.LeftStart, a.RightStart, b.LeftEnd, b.RightEnd})) {
      via->PourMark = 1;
    } else {
      via = nullptr;
    }
    // The sides run straight through such a joint and need no point, unless a via wider than the
    // line has to bulge out of them.
    if (straight) {
      if (via != nullptr && via->GrownRadius > half[k]) {
        JointArcPoints(a.LeftStart, a.LeftEnd, b.LeftStart, b.LeftEnd, joint, via->GrownRadius, left);
        JointArcPoints(a.RightStart, a.RightEnd, b.RightStart, b.RightEnd, joint, via->GrownRadius, right);
      }
      continue;
    }
    std::int32_t radius = half[k + 1] > half[k] ? half[k + 1] : half[k];
    if (via != nullptr) radius = std::max(radius, via->GrownRadius);
    // With a via, a crossing closer to the joint than the radius is not kept.
    const std::int32_t keepFrom = via != nullptr ? radius : 0;
    // On the inner side of a bend the crossing replaces both line ends; where there is none, two
    // arc points round the joint. Two lines of half width 50000 at a right angle cross about 70711
    // from the joint, so a via with a grown radius of 100000 turns that crossing into arc points
    // too.
    TPoint at{0, 0};
    if (SegmentsCross(a.LeftStart, a.LeftEnd, b.LeftStart, b.LeftEnd, at) && Distance(at, joint) >= keepFrom) {
      left.push_back(Plain(at));
    } else {
      JointArcPoints(a.LeftStart, a.LeftEnd, b.LeftStart, b.LeftEnd, joint, radius, left);
    }
    if (SegmentsCross(a.RightStart, a.RightEnd, b.RightStart, b.RightEnd, at) && Distance(at, joint) >= keepFrom) {
      right.push_back(Plain(at));
    } else {
      JointArcPoints(a.RightStart, a.RightEnd, b.RightStart, b.RightEnd, joint, radius, right);
    }
  }

  // End cap.
  const TRunLine& last = run.back();
  const TSideOffsets& o = offsets[n];
  TRunVia* endVia = FindViaAt(last.End, vias);
  if (endVia != nullptr && AllFartherThan(endVia->Position, endVia->GrownRadius, {o.LeftStart, o.RightStart})) {
    endVia->PourMark = 1;
  } else {
    endVia = nullptr;
  }
  if (endVia != nullptr && endVia->GrownRadius > half[n]) {
    const std::int32_t rv = endVia->GrownRadius;
    left.push_back(OnCircle(PointOnCircleAlong(o.LeftStart, o.LeftEnd, 0, endVia->Position, rv), endVia->Position, rv));
    right.push_back(
        OnCircle(PointOnCircleAlong(o.RightStart, o.RightEnd, 0, endVia->Position, rv), endVia->Position, rv));
  } else {
    left.push_back(OnCircle(o.LeftEnd, last.End, half[n]));
    right.push_back(OnCircle(o.RightEnd, last.End, half[n]));
  }
}

// A segment with direction 1 has its ends swapped, so the arc is stored in a single direction.
// Angles are stored in ten-thousandths of a degree: 90 degrees becomes 900000.
void SegmentToArc(const TDataTrackSeg& segment, TPCBArc& arc) {
  const bool reversed = segment.GetArcDirection() == 1;
  const TPoint first = reversed ? segment.GetEndPoint() : segment.GetStartPoint();
  const TPoint second = reversed ? segment.GetStartPoint() : segment.GetEndPoint();
  const TPoint c = segment.GetArcCenter();
  const auto angle = [&](TPoint p) {
    return platform::RoundToInt(static_cast<platform::Extended>(GetAngle(c.X, c.Y, p.X, p.Y)) * 10000);
  };
  arc.SetLayer(segment.GetLayer());
  arc.SetWidth(segment.GetWidth());
  arc.SetGeometry(c, segment.GetRadius(), angle(first), angle(second));
  arc.SetEndPoints(first, second);
}

// Appends one element for each side point, so a single line with two points a side gives four: two
// straight sides and two cap arcs. Elements already in the contour stay, and an empty side returns
// false before anything is added.
bool BuildRunOutline(const std::vector<TSidePoint>& left, const std::vector<TSidePoint>& right,
                     TPCBBoardOutLine& contour) {
  if (left.empty() || right.empty()) return false;
  for (std::size_t i = 0; i + 1 < left.size(); ++i)
    AddElement(contour, left[i], left[i + 1].Point, SameCircle(left[i], left[i + 1]));
  AddElement(contour, left.back(), right.back().Point, true);
  for (std::size_t j = right.size() - 1; j >= 1; --j)
    AddElement(contour, right[j], right[j - 1].Point, SameCircle(right[j], right[j - 1]));
  AddElement(contour, right.front(), left.front().Point, true);
  return true;
}

bool TearDropOutline(const TDataTearDrop& drop, std::int32_t segmentWidth, std::int32_t growth,
                     TPCBBoardOutLine& contour) {
  if (drop.GetKind() == 0) return false;
  const TPoint pad = drop.GetAnchor();
  const TPoint tip = drop.GetEndPoint();
  TPoint left = drop.GetStartPoint();
  TPoint right = tip;
  GetTearDropCrossCirclePoint(pad.X, pad.Y, &left, &right, drop.GetWidth(), segmentWidth / 2);
  // A point equal to the tip would give a line of no length, which has no direction to offset.
  if (left == tip || right == tip) return false;
  const std::vector<TRunLine> lines = {{left, tip, segmentWidth}, {tip, right, segmentWidth}};
  std::vector<TSidePoint> leftSide, rightSide;
  ChainSides(lines, growth, nullptr, leftSide, rightSide);
  const std::int32_t first = contour.GetLineCount();
  if (!BuildRunOutline(leftSide, rightSide, contour)) return false;
  // The caps and bends were added as arcs; only the elements appended here are made straight, and
  // earlier ones in the contour are left alone.
  for (std::int32_t i = first; i < contour.GetLineCount(); ++i) contour.GetLine(i)->SetIsArc(0);
  return true;
}

}  // namespace board
