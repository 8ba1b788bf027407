/*
 * Measures finished copper pours against the board's rules and counts the breaks, with a few
 * example texts for each kind. Pads, vias, tracks, keep-outs and pour elements are all reduced to
 * one stroked figure, TCore, so a single set of distance functions serves each comparison.
 * CheckPourInvariants runs a TChecker, which takes the pours in order: it collects a pour's
 * elements under a grid, checks them against the layer's objects and outlines, then against the
 * copper of earlier pours. Objects are cached per layer across pours, while net clearances hold
 * for one pour and are cleared before the next. The pieces must exist beforehand, since nothing
 * here pours; a pour without elements yields no faults.
 */
#include "bench/PourInvariant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "board/model/display/BoxGrid.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PlaneRules.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/NumberText.h"

namespace bench {
namespace {

using board::TBrevanDatabase;

constexpr double kTurn = 2 * std::numbers::pi;
constexpr std::int32_t kKeepOutLayer = 73;
// This and the next constant are slots passed to GetLink; the pointer that comes back is cast by
// slot, so a slot and the rule type it is cast to must be changed together.
constexpr std::uint8_t kPolygonConnectLink = 16;
constexpr std::uint8_t kClearanceToOutlineLink = 13;
// Board units, 10,000 to the mil as Mil() divides them, so this is 10 mil.
constexpr std::int32_t kFallbackClearance = 100000;
// Long piece lines are indexed in pieces of this length, so that a line is
// found only where it runs.
constexpr double kChunk = 400000;

// ---- plane geometry in doubles, board units ----

struct TVec {
  double X = 0, Y = 0;
};
TVec operator-(TVec a, TVec b) { return {a.X - b.X, a.Y - b.Y}; }
TVec operator+(TVec a, TVec b) { return {a.X + b.X, a.Y + b.Y}; }
TVec operator*(TVec a, double k) { return {a.X * k, a.Y * k}; }
double Dot(TVec a, TVec b) { return a.X * b.X + a.Y * b.Y; }
double Cross(TVec a, TVec b) { return a.X * b.Y - a.Y * b.X; }
double Length(TVec a) { return std::hypot(a.X, a.Y); }
TVec ToVec(TPoint p) { return {static_cast<double>(p.X), static_cast<double>(p.Y)}; }

// Turned counter-clockwise by `degrees` about `c`.
TVec Turned(TVec p, TVec c, double degrees) {
  // A positive angle carries (1, 0) about the origin towards +Y: 90 degrees gives s = 1, k = 0 and
  // so (0, 1).
  const double a = degrees * std::numbers::pi / 180.0;
  const double s = std::sin(a), k = std::cos(a);
  const TVec d = p - c;
  return {c.X + d.X * k - d.Y * s, c.Y + d.X * s + d.Y * k};
}

double PointSegment(TVec p, TVec a, TVec b) {
  const TVec ab = b - a;
  const double len2 = Dot(ab, ab);
  // A segment with equal ends is a legal point, as round pads make them; without this test the
  // division below would be 0 / 0.
  if (len2 == 0) return Length(p - a);
  // The foot of the perpendicular as a fraction of the segment, held to its ends. For a = (0, 0),
  // b = (10, 0), p = (13, 4) the raw value is 1.3, clamped to 1, so the distance runs to b and is
  // 5.
  const double t = std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0);
  return Length(p - (a + ab * t));
}

// Positive when p lies left of the direction a to b, negative on the right, 0 on the line. With a
// = (0, 0), b = (10, 0), p = (5, 3) it is 30.
double Side(TVec a, TVec b, TVec p) { return Cross(b - a, p - a); }

bool SegmentsMeet(TVec a, TVec b, TVec c, TVec d) {
  const double d1 = Side(c, d, a), d2 = Side(c, d, b), d3 = Side(a, b, c), d4 = Side(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return false;  // touching and collinear cases give distance 0 through the end tests
}

double SegmentSegment(TVec a, TVec b, TVec c, TVec d) {
  if (SegmentsMeet(a, b, c, d)) return 0;
  // When two segments do not cross, at least one end belongs to a nearest pair, so the four end
  // tests are enough.
  return std::min({PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b), PointSegment(d, a, b)});
}

// A stroked figure: a segment (a point when its ends are equal), a circular arc
// or a convex quadrilateral, widened on every side by Half.
struct TCore {
  // The kind tells which fields count: a segment uses A and B, an arc adds C, R, Start and Sweep,
  // and a quadrilateral uses Q alone.
  enum TKind : std::uint8_t { kSegment, kArc, kQuad };
  TKind Kind = kSegment;
  TVec A, B;                 // segment ends; arc ends
  TVec C;                    // arc centre
  double R = 0;              // arc radius
  double Start = 0;          // arc start angle, radians
  double Sweep = 0;          // counter-clockwise extent, 0..2 pi
  std::array<TVec, 4> Q{};   // quadrilateral corners in order
  double Half = 0;
};

TCore Segment(TVec a, TVec b, double half) {
  TCore c;
  c.A = a;
  c.B = b;
  c.Half = half;
  return c;
}

// The arc counter-clockwise from `from` to `to` about `centre`; equal ends make
// a full circle when `fullWhenClosed`, else a point.
TCore Arc(TVec centre, double radius, TVec from, TVec to, double half, bool fullWhenClosed) {
  // Equal ends are ambiguous, so the caller decides. Track arcs and keep-outs ask for the full
  // circle; contours and pour elements take the arc as a point.
  if (from.X == to.X && from.Y == to.Y && !fullWhenClosed) return Segment(from, to, half);
  TCore c;
  c.Kind = TCore::kArc;
  c.C = centre;
  // A radius of zero or less is replaced by the distance from the centre to the first end.
  c.R = radius > 0 ? radius : Length(from - centre);
  c.Start = std::atan2(from.Y - centre.Y, from.X - centre.X);
  const double end = std::atan2(to.Y - centre.Y, to.X - centre.X);
  // atan2 gives angles from -pi to pi, so the difference can be as low as -2 pi; adding two turns
  // keeps fmod's argument positive. From -90 to 0 degrees: 0 + 90 + 720 = 810, which leaves 90.
  c.Sweep = from.X == to.X && from.Y == to.Y ? kTurn : std::fmod(end - c.Start + 2 * kTurn, kTurn);
  // The ends are recomputed from centre and radius, so they lie exactly on the circle that the
  // distance functions assume, even where the given integer ends are rounded off it.
  c.A = {centre.X + c.R * std::cos(c.Start), centre.Y + c.R * std::sin(c.Start)};
  c.B = {centre.X + c.R * std::cos(c.Start + c.Sweep), centre.Y + c.R * std::sin(c.Start + c.Sweep)};
  c.Half = half;
  return c;
}

bool InSpan(const TCore& arc, double angle) {
  if (arc.Sweep >= kTurn) return true;
  // Measures the angle counter-clockwise from the arc's start, so spans across the atan2 seam need
  // no special case. For a start of -10 degrees and a sweep of 20, an angle of 5 gives 15 and is
  // inside.
  const double t = std::fmod(angle - arc.Start + 2 * kTurn, kTurn);
  // The small slack keeps an angle that is the arc's own end from falling out through rounding.
  return t <= arc.Sweep + 1e-12;
}

TVec ArcPoint(const TCore& arc, double angle) {
  return {arc.C.X + arc.R * std::cos(angle), arc.C.Y + arc.R * std::sin(angle)};
}

double PointArc(TVec p, const TCore& arc) {
  const TVec d = p - arc.C;
  const double r = Length(d);
  // From the centre the whole arc is equally far, and the direction needed below does not exist.
  if (r == 0) return arc.R;
  // Within the arc's span the nearest point lies on the ray from the centre through p; outside the
  // span it is one of the two ends.
  if (InSpan(arc, std::atan2(d.Y, d.X))) return std::abs(r - arc.R);
  return std::min(Length(p - arc.A), Length(p - arc.B));
}

// The nearest pair is an end of one figure, a crossing, or the pair on the
// line through the centre perpendicular to the segment.
double SegmentArc(TVec a, TVec b, const TCore& arc) {
  double best = std::min({PointArc(a, arc), PointArc(b, arc), PointSegment(arc.A, a, b), PointSegment(arc.B, a, b)});
  const TVec ab = b - a;
  const double len2 = Dot(ab, ab);
  // A zero-length segment is already answered by the end tests, and the projection below would
  // divide by zero.
  if (len2 == 0) return best;
  const double t = Dot(arc.C - a, ab) / len2;
  const TVec foot = a + ab * t;
  const TVec f = foot - arc.C;
  const double h = Length(f);
  // The foot counts only when it lies on the segment and its direction is within the arc. With the
  // foot on the centre (h = 0) there is no direction, and nothing is lost: the centre is the
  // farthest inside point from the circle, not the nearest.
  if (t >= 0 && t <= 1 && h > 0 && InSpan(arc, std::atan2(f.Y, f.X))) best = std::min(best, std::abs(h - arc.R));
  if (h <= arc.R) {
    // Half the chord that the circle cuts from the line, as a fraction of the segment. For (-10,
    // 0) to (10, 0), centre (0, 3) and radius 5: t = 0.5, h = 3, half = sqrt(16 / 400) = 0.2, so
    // the crossings are at 0.3 and 0.7, x = -4 and x = 4.
    const double half = std::sqrt(std::max(0.0, arc.R * arc.R - h * h) / len2);
    for (const double s : {t - half, t + half}) {
      // The crossing lies on the line but beyond the segment's end.
      if (s < 0 || s > 1) continue;
      const TVec q = a + ab * s - arc.C;
      if (InSpan(arc, std::atan2(q.Y, q.X))) return 0;
    }
  }
  return best;
}

// The nearest pair is an end of one arc, a crossing, or a pair on the line of
// the centres.
double ArcArc(const TCore& a, const TCore& b) {
  double best = std::min({PointArc(a.A, b), PointArc(a.B, b), PointArc(b.A, a), PointArc(b.B, a)});
  const TVec d = b.C - a.C;
  const double dist = Length(d);
  if (dist == 0) {
    // Concentric arcs have no line of centres. If their spans overlap, the start of one lies in
    // the span of the other and the gap is the difference of the radii; otherwise the end tests
    // above hold the answer.
    if (InSpan(a, b.Start) || InSpan(b, a.Start)) best = std::min(best, std::abs(a.R - b.R));
    return best;
  }
  const double u = std::atan2(d.Y, d.X);
  // Each circle meets the line of the centres on two sides, which gives up to four pairs; a side
  // counts only where the arc really covers it.
  for (const double ua : {u, u + std::numbers::pi}) {
    if (!InSpan(a, ua)) continue;
    for (const double ub : {u, u + std::numbers::pi})
      if (InSpan(b, ub)) best = std::min(best, Length(ArcPoint(a, ua) - ArcPoint(b, ub)));
  }
  // The full circles meet only if the centres are neither too far apart nor so close that one
  // circle lies inside the other.
  if (dist <= a.R + b.R && dist >= std::abs(a.R - b.R)) {
    // Distance from a's centre to the chord joining the crossings, with the crossings `off` to
    // either side of it. Radii 5 and 5 with centres 8 apart give along = 64 / 16 = 4 and off = 3.
    const double along = (a.R * a.R - b.R * b.R + dist * dist) / (2 * dist);
    const double off = std::sqrt(std::max(0.0, a.R * a.R - along * along));
    const TVec m = a.C + d * (along / dist);
    const TVec n{-d.Y / dist, d.X / dist};
    for (const double s : {off, -off}) {
      const TVec q = m + n * s;
      // A crossing of the circles is a contact only when both arcs cover it.
      if (InSpan(a, std::atan2(q.Y - a.C.Y, q.X - a.C.X)) && InSpan(b, std::atan2(q.Y - b.C.Y, q.X - b.C.X))) return 0;
    }
  }
  return best;
}

// A point is inside when it is never left of one edge and right of another. Testing for agreement
// and not for a fixed sign matters because mirroring a pad reverses the order of its corners.
// Points on an edge count as inside.
bool InQuad(const TCore& q, TVec p) {
  bool positive = false, negative = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const double s = Side(q.Q[i], q.Q[(i + 1) % 4], p);
    positive = positive || s > 0;
    negative = negative || s < 0;
  }
  return !(positive && negative);
}

double LineLike(TVec a, TVec b, const TCore& other) {
  return other.Kind == TCore::kArc ? SegmentArc(a, b, other) : SegmentSegment(a, b, other.A, other.B);
}

// The distance between the figures before widening.
double CoreDistance(const TCore& a, const TCore& b) {
  if (a.Kind == TCore::kQuad && b.Kind == TCore::kQuad) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < 4; ++i) {
      // One quadrilateral wholly within the other has no crossing edges, so the edge distances
      // alone would report a gap where the copper overlaps.
      if (InQuad(a, b.Q[i]) || InQuad(b, a.Q[i])) return 0;
      for (std::size_t j = 0; j < 4; ++j)
        best = std::min(best, SegmentSegment(a.Q[i], a.Q[(i + 1) % 4], b.Q[j], b.Q[(j + 1) % 4]));
    }
    return best;
  }
  // Puts the quadrilateral first, so that the branch below handles a mixed pair in either order.
  if (b.Kind == TCore::kQuad) return CoreDistance(b, a);
  if (a.Kind == TCore::kQuad) {
    // One end is enough: a figure that starts outside and enters must cross an edge, and then the
    // loop below finds 0.
    if (InQuad(a, b.A)) return 0;
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < 4; ++i) best = std::min(best, LineLike(a.Q[i], a.Q[(i + 1) % 4], b));
    return best;
  }
  if (a.Kind == TCore::kArc && b.Kind == TCore::kArc) return ArcArc(a, b);
  if (a.Kind == TCore::kArc) return SegmentArc(b.A, b.B, a);
  return LineLike(a.A, a.B, b);
}

// The gap between the copper of the two figures (0 when they meet).
double Gap(const TCore& a, const TCore& b) { return std::max(0.0, CoreDistance(a, b) - a.Half - b.Half); }

// A default box is the point at the origin and Take only widens, so a box must be started with
// BoxOf or by assignment; otherwise it would stretch to (0, 0).
struct TBox {
  double Left = 0, Bottom = 0, Right = 0, Top = 0;
  void Take(TVec p) {
    Left = std::min(Left, p.X);
    Right = std::max(Right, p.X);
    Bottom = std::min(Bottom, p.Y);
    Top = std::max(Top, p.Y);
  }
  void Join(const TBox& o) {
    Take({o.Left, o.Bottom});
    Take({o.Right, o.Top});
  }
  TBox Grown(double d) const { return {Left - d, Bottom - d, Right + d, Top + d}; }
  bool Meets(const TBox& o) const { return Left <= o.Right && o.Left <= Right && Bottom <= o.Top && o.Bottom <= Top; }
  TRect Rect() const {
    // Holds the value within the 32-bit range before the cast, which would be undefined beyond it.
    const auto clamp = [](double v) {
      return static_cast<std::int32_t>(std::clamp(v, -2147483647.0, 2147483647.0));
    };
    // Rounds outwards so that the integer box still covers the real one: Left 10.4 becomes 10 and
    // Right 20.2 becomes 21. Rounding inwards could make the grid miss a neighbour.
    return {clamp(std::floor(Left)), clamp(std::ceil(Top)), clamp(std::ceil(Right)), clamp(std::floor(Bottom))};
  }
};

TBox BoxOf(TVec p) { return {p.X, p.Y, p.X, p.Y}; }

TBox CopperBox(const TCore& c) {
  TBox box;
  if (c.Kind == TCore::kQuad) {
    box = BoxOf(c.Q[0]);
    for (const TVec& p : c.Q) box.Take(p);
  } else {
    box = BoxOf(c.A);
    box.Take(c.B);
    if (c.Kind == TCore::kArc)
      for (int k = 0; k < 4; ++k) {
        // An arc can bulge past both its ends where it crosses an axis direction. From -45 to 45
        // degrees with radius 10 the ends reach x = 7.07, but the point at 0 degrees reaches 10.
        const double a = k * std::numbers::pi / 2;
        if (InSpan(c, a)) box.Take(ArcPoint(c, a));
      }
  }
  return box.Grown(c.Half);
}

// A closed contour as a polygon: its lines, and its arcs cut into chords that
// stray less than a few units from them.
std::vector<TVec> ContourPolygon(const board::TPCBBoardOutLine& contour) {
  std::vector<TVec> points;
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    const board::TBasicLine& e = *contour.GetLine(i);
    const TVec s = ToVec(e.GetStartPoint()), t = ToVec(e.GetEndPoint());
    // Only the start is stored, since in a closed contour the end of an element is the start of
    // the next.
    points.push_back(s);
    if (e.GetIsArc() != 1 || (s.X == t.X && s.Y == t.Y)) continue;
    const bool forward = e.GetArcDirection() == board::TDataBasicLine::kCounterClockwise;
    // Arc() runs counter-clockwise, so a clockwise element is built with its ends swapped; the
    // loop below then walks it backwards to keep the points in contour order.
    const TCore arc = Arc(ToVec(e.GetCenterPoint()), e.GetRadius(), forward ? s : t, forward ? t : s, 0, false);
    // The angle whose chord strays 5 units from the circle, from R * (1 - cos(step / 2)) = 5. For
    // R = 100,000 the step is about 0.02 radians, so a quarter circle takes 79 chords. Radii below
    // 5 are treated as 5 to keep acos in its domain.
    const double step = 2 * std::acos(std::max(0.0, 1 - 5.0 / std::max(arc.R, 5.0)));
    const int n = std::clamp(static_cast<int>(std::ceil(arc.Sweep / std::max(step, 1e-4))), 1, 4096);
    for (int k = 1; k < n; ++k) {
      const double f = static_cast<double>(forward ? k : n - k) / n;
      points.push_back(ArcPoint(arc, arc.Start + arc.Sweep * f));
    }
  }
  return points;
}

// Even-odd rule on a ray towards +X. An empty polygon never enters the loop and gives false.
bool InPolygon(const std::vector<TVec>& poly, TVec p) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const TVec a = poly[i], b = poly[j];
    // Comparing one end with > on both sides counts a vertex at the ray's height once and skips
    // horizontal edges, so the division never meets equal Y values.
    if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

double ToBoundary(const std::vector<TVec>& poly, TVec p) {
  // An empty polygon returns this largest value, which reads as infinitely far from the boundary.
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    best = std::min(best, PointSegment(p, poly[j], poly[i]));
  return best;
}

// ---- the board's copper ----

struct TObject {
  enum TKind : std::uint8_t { kPad, kVia, kSegment, kKeepOut };
  TKind Kind = kPad;
  std::int32_t NetID = 0;
  // Points to the pad, via or track segment, or to the keep-out line or arc. Describe casts it
  // back by Kind, so the two must be set together; the object stays owned by the database.
  const void* Source = nullptr;
  TCore Core;
  TBox Box;
};

// The placed shape of a pad or via on a layer: circle, oblong or rectangle,
// turned by `rotation` (1/10000 degree) about its centre, mirrored about the
// centre's vertical when `mirror`.
bool ShapeCore(const board::TPan* pan, TVec centre, std::int32_t rotation, bool mirror, TCore& core) {
  // False means that there is no shape to check on this layer, and the callers then leave the
  // object out.
  if (pan == nullptr || pan->GetXSize() <= 0 || pan->GetYSize() <= 0) return false;
  const double hx = pan->GetXSize() / 2.0, hy = pan->GetYSize() / 2.0;
  const double degrees = rotation / 10000.0;
  const auto place = [&](TVec local) {
    // Turning comes before mirroring. In the other order a turned bottom pad would lean the wrong
    // way.
    TVec p = Turned(centre + local, centre, degrees);
    if (mirror) p.X = 2 * centre.X - p.X;
    return p;
  };
  if (pan->GetShape() == board::kPanRectangle) {
    // Only Kind, Q and Half are written here, so A, B and C may still hold an earlier object's
    // values; nothing reads them for a quadrilateral.
    core.Kind = TCore::kQuad;
    core.Q = {place({-hx, hy}), place({hx, hy}), place({hx, -hy}), place({-hx, -hy})};
    core.Half = 0;
    return true;
  }
  if (pan->GetShape() != board::kPanRound) return false;
  // An oblong is a segment widened by half its short side. A 60 by 20 shape gives r = 10 and ends
  // 20 from the centre: 40 of segment plus 10 at either end. Equal sides shrink the segment to a
  // point, which is a circle.
  const double r = std::min(hx, hy);
  const TVec axis = hx >= hy ? TVec{hx - r, 0} : TVec{0, hy - r};
  core = Segment(place(axis * -1), place(axis), r);
  return true;
}

TVec PadCentre(const board::TElecPad& pad) {
  return {static_cast<double>(pad.GetPosition().X) + pad.GetOffsetX(),
          static_cast<double>(pad.GetPosition().Y) + pad.GetOffsetY()};
}

TCore SegmentCore(const board::TTrackSeg& seg) {
  const TVec s = ToVec(seg.GetStartPoint()), e = ToVec(seg.GetEndPoint());
  const double half = seg.GetWidth() / 2.0;
  if (seg.GetIsArc() != 1) return Segment(s, e, half);
  // Direction 1 runs the other way round, so the ends are swapped to suit Arc(), which goes
  // counter-clockwise.
  const bool reversed = seg.GetArcDirection() == 1;
  return Arc(ToVec(seg.GetArcCenter()), seg.GetRadius(), reversed ? e : s, reversed ? s : e, half, true);
}

TCore ElementCore(const board::TBasicLine& e, double half) {
  const TVec s = ToVec(e.GetStartPoint()), t = ToVec(e.GetEndPoint());
  if (e.GetIsArc() != 1) return Segment(s, t, half);
  const bool forward = e.GetArcDirection() == board::TDataBasicLine::kCounterClockwise;
  return Arc(ToVec(e.GetCenterPoint()), e.GetRadius(), forward ? s : t, forward ? t : s, half, false);
}

// Halfway along the centreline, used both as a test point and as the place named in reports. It
// does not serve quadrilaterals, whose A and B are unset; pour elements are never of that kind.
TVec Middle(const TCore& c) {
  if (c.Kind == TCore::kArc) return ArcPoint(c, c.Start + c.Sweep / 2);
  return (c.A + c.B) * 0.5;
}

// Board units to mils with two decimals: 125,000 units print as 12.50.
std::string Mil(double units) { return platform::FormatFixed(units / 10000.0, 2); }
std::string At(TVec p) { return "(" + Mil(p.X) + ", " + Mil(p.Y) + ")"; }

struct TElement {
  TCore Core;
  // Counted from 0; the report text adds 1.
  std::int32_t Piece = 0;
  // Set for elements of a connection piece, the spokes that join a relief pad to the fill.
  bool Connection = false;
};

// The elements of a pour's pieces and a grid over them.
struct TPourCopper {
  std::vector<TElement> Elements;
  // Maps a box's number in the grid to its element. A long line owns several boxes, so this list
  // and the boxes given to the grid must grow in step.
  std::vector<std::int32_t> ChunkElement;
  board::TBoxGrid Grid;
  // Covers the copper of all elements and has no meaning while Elements is empty.
  TBox Box;
  bool Empty() const { return Elements.empty(); }
};

void CollectCopper(board::TSmartCopper& pour, TPourCopper& copper) {
  std::vector<TRect> chunks;
  for (std::int32_t p = 0; p < pour.GetSmallCopperCount(); ++p) {
    const board::TSmallCopper& piece = *pour.GetSmallCopper(p);
    const double half = piece.GetLineWidth() / 2.0;
    for (std::int32_t i = 0; i < piece.GetLineCount(); ++i) {
      TElement e{ElementCore(*piece.GetLine(i), half), p, piece.GetConnection() == 1};
      const std::int32_t index = static_cast<std::int32_t>(copper.Elements.size());
      const TBox whole = CopperBox(e.Core);
      if (copper.Elements.empty()) copper.Box = whole;
      else copper.Box.Join(whole);
      // Only straight lines are split; an arc counts as length 0 and goes in as one box. A line of
      // 1,000,000 units gives ceil(2.5) = 3 parts. Boxing a long diagonal whole would make it turn
      // up in searches far from its copper.
      const double length = e.Core.Kind == TCore::kSegment ? Length(e.Core.B - e.Core.A) : 0;
      const int n = std::max(1, static_cast<int>(std::ceil(length / kChunk)));
      if (n == 1) {
        chunks.push_back(whole.Rect());
        copper.ChunkElement.push_back(index);
      } else {
        for (int k = 0; k < n; ++k) {
          TBox part = BoxOf(e.Core.A + (e.Core.B - e.Core.A) * (static_cast<double>(k) / n));
          part.Take(e.Core.A + (e.Core.B - e.Core.A) * (static_cast<double>(k + 1) / n));
          chunks.push_back(part.Grown(half).Rect());
          copper.ChunkElement.push_back(index);
        }
      }
      copper.Elements.push_back(e);
    }
  }
  copper.Grid.Build(chunks, 4);
}

// Visits each element whose indexed box meets the box, once.
class TNearElements {
 public:
  explicit TNearElements(const TPourCopper& copper) : Copper(copper), Seen(copper.Elements.size(), 0) {}
  template <class Visit>
  void Each(const TBox& box, const Visit& visit) {
    if (Copper.Empty() || !box.Meets(Copper.Box)) return;
    Copper.Grid.Query(box.Rect(), Scratch, Chunks);
    // A new stamp marks the whole of Seen as unvisited without clearing it. It is raised before
    // use, so the initial zeros never match.
    ++Stamp;
    for (const std::int32_t chunk : Chunks) {
      const std::int32_t e = Copper.ChunkElement[static_cast<std::size_t>(chunk)];
      if (Seen[static_cast<std::size_t>(e)] == Stamp) continue;
      Seen[static_cast<std::size_t>(e)] = Stamp;
      // The visitor returns false to end the search early.
      if (!visit(Copper.Elements[static_cast<std::size_t>(e)])) return;
    }
  }

 private:
  const TPourCopper& Copper;
  board::TBoxGrid::TScratch Scratch;
  // Refilled by each search and walked while the visitor runs, so a visitor must not start another
  // search on the same object.
  std::vector<std::int32_t> Chunks;
  std::vector<std::uint32_t> Seen;
  std::uint32_t Stamp = 0;
};

class TChecker {
 public:
  TChecker(TBrevanDatabase& db, const TPourInvariantOptions& options, TPourInvariantReport& report)
      : Db(db), Driver(&db), Options(options), Report(report) {
    // The component class with ID 0 may be absent; the pointer is then null and each use tests for
    // it.
    Components = db.GetComponentSystem().FindClassByID(0);
  }

  void Run() {
    board::TSmartCopperSystem& pours = Db.GetSmartCopperSystem();
    const std::int32_t n = pours.GetSmartCopperCount();
    // A pour's copper is kept for the later pours it must keep clear of; the
    // others' is let go once the pour is checked.
    std::vector<std::uint8_t> keep(static_cast<std::size_t>(n), 0);
    // A pour is kept if some later one is paired with it, since pairs are checked from the later
    // pour back to the earlier.
    for (std::int32_t i = 0; i < n; ++i)
      for (std::int32_t j = 0; j < i; ++j)
        if (Paired(pours.GetSmartCopper(j), pours.GetSmartCopper(i))) keep[static_cast<std::size_t>(j)] = 1;
    std::vector<std::unique_ptr<TPourCopper>> copper(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
      board::TSmartCopper* pour = pours.GetSmartCopper(i);
      // Pours off the copper layers are skipped, and their slot in `copper` stays null, which the
      // pair loop tests.
      if (pour == nullptr || pour->GetLayer() < 1 || pour->GetLayer() > board::kBottomLayer) continue;
      auto& own = copper[static_cast<std::size_t>(i)];
      own = std::make_unique<TPourCopper>();
      CollectCopper(*pour, *own);
      if (!own->Empty()) ++Report.Pours;
      Report.Pieces += pour->GetSmallCopperCount();
      Report.Elements += static_cast<std::int64_t>(own->Elements.size());
      CheckPour(*pour, *own);
      // Looking only at earlier pours takes each pair once, at a time when the earlier one's
      // copper has already been collected.
      for (std::int32_t j = 0; j < i; ++j)
        if (copper[static_cast<std::size_t>(j)] != nullptr && Paired(pours.GetSmartCopper(j), pour))
          CheckPourPair(*pours.GetSmartCopper(j), *copper[static_cast<std::size_t>(j)], *pour, *own);
      if (keep[static_cast<std::size_t>(i)] == 0) own.reset();
    }
  }

 private:
  const std::vector<TObject>& ObjectsOn(std::int32_t layer) {
    auto it = Objects.find(layer);
    // Built once per layer. The returned reference stays valid when other layers are added,
    // because an unordered_map does not move its elements on growth.
    if (it != Objects.end()) return it->second;
    std::vector<TObject>& list = Objects[layer];
    // One object is refilled for every entry and copied into the list, so each branch must set all
    // the fields that its kind uses.
    TObject o;
    for (std::int32_t c = 0; Components != nullptr && c < Components->GetComponentCount(); ++c) {
      const board::TPCBComponent* component = Components->GetComponent(c);
      for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
        const board::TElecPad* pad = component->GetPad(p);
        // As the pad is drawn: a bottom pad is mirrored, whoever owns it.
        if (!ShapeCore(pad->GetLayerPan(layer), PadCentre(*pad), pad->GetRotation(), pad->GetSide() == 0, o.Core))
          continue;
        o.Kind = TObject::kPad;
        o.NetID = pad->GetNetID();
        o.Source = pad;
        o.Box = CopperBox(o.Core);
        list.push_back(o);
      }
    }
    const board::TNetClass* all = Db.GetNetSystem().FindClassByID(0);
    for (std::int32_t n = 0; all != nullptr && n < all->GetNetCount(); ++n) {
      const board::TSingleNet* net = all->GetNet(n);
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        const board::TTrack* track = net->GetTrack(t);
        for (std::int32_t s = 0; s < track->GetSegCount(); ++s) {
          const board::TTrackSeg* seg = track->GetSeg(s);
          if (seg->GetLayer() != layer) continue;
          o.Kind = TObject::kSegment;
          o.NetID = net->GetNetID();
          o.Source = seg;
          o.Core = SegmentCore(*seg);
          o.Box = CopperBox(o.Core);
          list.push_back(o);
        }
        for (std::int32_t v = 0; v < track->GetViaCount(); ++v) {
          const board::TElecVia* via = track->GetVia(v);
          if (!ShapeCore(via->GetLayerPan(layer), ToVec(via->GetPosition()), 0, false, o.Core)) continue;
          o.Kind = TObject::kVia;
          o.NetID = net->GetNetID();
          o.Source = via;
          o.Box = CopperBox(o.Core);
          list.push_back(o);
        }
      }
    }
    const auto& free = Db.GetPlanarSystem();
    for (std::int32_t i = 0; i < free.GetLineCount(); ++i) {
      const board::TPCBLine* line = free.GetLine(i);
      // Keep-outs sit on a layer of their own, so the requested layer is not compared: they enter
      // the list of each layer asked for.
      if (line->GetLayer() != kKeepOutLayer) continue;
      o.Kind = TObject::kKeepOut;
      o.NetID = -1;
      o.Source = line;
      o.Core = Segment(ToVec(line->GetStartPoint()), ToVec(line->GetEndPoint()), line->GetWidth() / 2.0);
      o.Box = CopperBox(o.Core);
      list.push_back(o);
    }
    for (std::int32_t i = 0; i < free.GetArcCount(); ++i) {
      const board::TPCBArc* arc = free.GetArc(i);
      if (arc->GetLayer() != kKeepOutLayer) continue;
      o.Kind = TObject::kKeepOut;
      o.NetID = -1;
      o.Source = arc;
      const TVec c = ToVec(arc->GetCenter());
      const double r = arc->GetRadius();
      const auto at = [&](std::int32_t angle) {
        const double a = angle / 10000.0 * std::numbers::pi / 180.0;
        return TVec{c.X + r * std::cos(a), c.Y + r * std::sin(a)};
      };
      const TVec from = at(arc->GetStartAngle());
      // A full circle passes the very same point twice, because Arc() recognises it by exactly
      // equal ends; a second point computed from the end angle could differ by rounding.
      o.Core = Arc(c, r, from, arc->IsFullCircle() ? from : at(arc->GetEndAngle()), arc->GetWidth() / 2.0, true);
      o.Box = CopperBox(o.Core);
      list.push_back(o);
    }
    return list;
  }

  std::string NetName(std::int32_t id) const {
    const board::TSingleNet* net = Db.FindNetById(id);
    return net != nullptr ? net->GetName() : "net " + platform::IntToStr(id);
  }

  std::string Describe(const TObject& o) const {
    switch (o.Kind) {
      case TObject::kPad: {
        const auto* pad = static_cast<const board::TElecPad*>(o.Source);
        const board::TPCBComponent* component =
            Components != nullptr ? Components->FindComponentByID(pad->GetComponentID()) : nullptr;
        const std::string owner = component != nullptr ? component->GetDesignator().GetText() + "-" : std::string();
        return "pad " + owner + pad->GetName() + " of " + NetName(o.NetID) + " at " + At(PadCentre(*pad));
      }
      case TObject::kVia:
        return "via of " + NetName(o.NetID) + " at " +
               At(ToVec(static_cast<const board::TElecVia*>(o.Source)->GetPosition()));
      case TObject::kSegment: {
        const auto* seg = static_cast<const board::TTrackSeg*>(o.Source);
        return std::string(seg->GetIsArc() == 1 ? "arc" : "segment") + " of " + NetName(o.NetID) + " from " +
               At(ToVec(seg->GetStartPoint())) + " to " + At(ToVec(seg->GetEndPoint()));
      }
      case TObject::kKeepOut:
        return "keep-out from " + At(o.Core.A) + " to " + At(o.Core.B);
    }
    return {};
  }

  std::string PourName(board::TSmartCopper& pour) const {
    return "pour " + platform::IntToStr(pour.GetId()) + " (" + NetName(pour.GetNetId()) + ", layer " +
           platform::IntToStr(pour.GetLayer()) + ")";
  }

  void Note(std::vector<std::string>& examples, const std::string& text) {
    // Limits the texts only. The counters are raised by the callers, so with a limit of 5 a sixth
    // fault is still counted.
    if (static_cast<std::int32_t>(examples.size()) < Options.Examples) examples.push_back(text);
  }

  // Answers are remembered by the object's net alone, which holds only while the pour's net stays
  // the same; CheckPour therefore clears the map first.
  std::int32_t ClearanceTo(std::int32_t netID, const board::TSingleNet* pourNet, std::int32_t n0) {
    auto it = Clearances.find(netID);
    if (it != Clearances.end()) return it->second;
    const std::int32_t c = Driver.GetNetClearance(Db.FindNetById(netID), pourNet, n0);
    Clearances.emplace(netID, c);
    return c;
  }

  std::int32_t KeepOutClearance(const board::TSingleNet* pourNet) const {
    std::int32_t c = 0;
    if (pourNet != nullptr)
      if (const auto* rule = static_cast<const board::TClearanceToOutLine*>(pourNet->GetLink(kClearanceToOutlineLink));
          rule != nullptr && rule->GetEnabled() == 1)
        c = rule->GetMinClearance();
    // A missing or disabled rule and a clearance of 0 all lead to the fallback value.
    return c == 0 ? kFallbackClearance : c;
  }

  // The connect style of a pad of the pour's net: its component's enabled
  // polygon-connect rule, else its net's.
  std::uint8_t ConnectStyle(const board::TElecPad& pad, const board::TSingleNet* net) const {
    const board::TPolygonConnect* rule = Driver.NetPolygonConnect(net);
    if (Components != nullptr && pad.GetComponentID() != 0)
      if (const board::TPCBComponent* component = Components->FindComponentByID(pad.GetComponentID()))
        if (const auto* own = static_cast<const board::TPolygonConnect*>(component->GetLink(kPolygonConnectLink));
            own != nullptr && own->GetEnabled() == 1)
          rule = own;
    // With no rule the style is 0. As the checks below read the styles, 0 is relief, 1 is direct
    // and 2 is no connection.
    return rule != nullptr ? rule->GetConnectStyle() : 0;
  }

  // The smallest gap between the object's copper and the elements within
  // `reach` of it that `take` admits.
  template <class Take>
  double NearestGap(TNearElements& near, const TCore& core, const TBox& box, double reach, const Take& take,
                    TVec* where = nullptr) {
    // Stays at the largest value when nothing admitted is near. Elements beyond `reach` may be
    // missed, so the result is good only for comparison with limits up to `reach`.
    double best = std::numeric_limits<double>::max();
    near.Each(box.Grown(reach), [&](const TElement& e) {
      if (!take(e)) return true;
      const double g = Gap(core, e.Core);
      if (g < best) {
        best = g;
        // The middle of the nearest element, not the nearest point on it, so for a long line the
        // reported place can lie far from the contact.
        if (where != nullptr) *where = Middle(e.Core);
      }
      // A gap of 0 cannot be beaten, so the search ends there.
      return best > 0;
    });
    return best;
  }

  void CheckPour(board::TSmartCopper& pour, const TPourCopper& copper) {
    if (copper.Empty()) return;
    const std::int32_t n0 = pour.GetNetId();
    const board::TSingleNet* pourNet = Db.FindNetById(n0);
    const double tol = Options.Tolerance;
    const double width = pour.GetTrackWidth();
    Clearances.clear();
    const std::vector<TVec> outline = ContourPolygon(*pour.GetPourOutLine());
    std::vector<std::vector<TVec>> cuts;
    board::TBoardSystem& boardSystem = Db.GetBoardSystem();
    for (std::int32_t i = 0; i < boardSystem.GetOutLineCutCount(); ++i)
      cuts.push_back(ContourPolygon(*boardSystem.GetOutLineCut(i)));
    // Outlines the pour keeps away from as from an obstacle: the board's cuts and
    // the outlines of other nets' pours on the layer, unless the pour lies
    // inside one (the inner pour is filled, the outer one keeps away from it).
    std::vector<std::vector<TVec>> barriers = cuts;
    board::TSmartCopperSystem& pours = Db.GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      board::TSmartCopper* other = pours.GetSmartCopper(i);
      // Pours of the same net are not barriers to each other, but net 0 means no net, so two pours
      // without a net are.
      if (other == nullptr || other == &pour || other->GetLayer() != pour.GetLayer() ||
          (n0 != 0 && other->GetNetId() == n0))
        continue;
      std::vector<TVec> barrier = ContourPolygon(*other->GetPourOutLine());
      // The pour counts as lying inside when all corners of its outline polygon do.
      if (barrier.empty() || std::all_of(outline.begin(), outline.end(), [&](TVec p) { return InPolygon(barrier, p); }))
        continue;
      barriers.push_back(std::move(barrier));
    }
    TNearElements near(copper);
    // A second searcher for the spoke test, which looks for fill while a search on `near` is still
    // being walked.
    TNearElements spokeNear(copper);
    const auto any = [](const TElement&) { return true; };
    // Neither this nor `any` captures anything, which lets the choice between them further down
    // settle on a common function pointer; a capture would stop it compiling.
    const auto fill = [](const TElement& e) { return !e.Connection; };

    // Own pads are looked for over the whole outline, since one that no copper
    // comes near is unjoined too.
    TBox reach = copper.Box;
    for (const TVec& p : outline) reach.Take(p);
    for (const TObject& o : ObjectsOn(pour.GetLayer())) {
      // Net 0 is no net, so a pour without one owns nothing and keeps clear of every pad, track
      // and via.
      const bool own = n0 != 0 && o.NetID == n0;
      // Copper of the pour may touch tracks and vias of its own net; only pads have a connect
      // style to check.
      if (own && o.Kind != TObject::kPad) continue;
      const double c = o.Kind == TObject::kKeepOut ? KeepOutClearance(pourNet) : ClearanceTo(o.NetID, pourNet, n0);
      // Foreign objects matter only near real copper, own pads anywhere in the outline.
      if (!o.Box.Meets((own ? reach : copper.Box).Grown(c))) continue;
      ++Report.ObjectsNear;
      if (!own) {
        TVec where;
        const double g = NearestGap(near, o.Core, o.Box, c, any, &where);
        if (g < c - tol) {
          ++Report.Clearance;
          ++(o.Kind == TObject::kPad       ? Report.NearPads
             : o.Kind == TObject::kVia     ? Report.NearVias
             : o.Kind == TObject::kSegment ? Report.NearSegments
                                           : Report.NearKeepOuts);
          Note(Report.ClearanceExamples, Describe(o) + ": copper of " + PourName(pour) + " at " + At(where) + " " +
                                             Mil(g) + " mil away, clearance " + Mil(c) + " mil");
        }
        continue;
      }
      const auto& pad = *static_cast<const board::TElecPad*>(o.Source);
      const std::uint8_t style = ConnectStyle(pad, pourNet);
      // A relief pad keeps its clearance from the fill only, since the spokes have to cross the
      // gap; a pad with no connection keeps it from both.
      if (style == 0 || style == 2) {
        TVec where;
        const double g = NearestGap(near, o.Core, o.Box, c, style == 0 ? fill : any, &where);
        if (g < c - tol) {
          ++Report.OwnPadGap;
          Note(Report.OwnPadGapExamples, Describe(o) + (style == 0 ? " (relief)" : " (no connect)") + ": copper of " +
                                             PourName(pour) + " at " + At(where) + " " + Mil(g) +
                                             " mil away, clearance " + Mil(c) + " mil");
        }
      }
      if (style != 0 && style != 1) continue;
      // Only a pad with room for copper all around it, inside the outline and
      // away from the outlines it keeps clear of, must be joined.
      const TVec centre = PadCentre(pad);
      // Space for the pad, its clearance and two track widths. A 60 by 40 mil pad with 10 mil
      // clearance and width needs 60 + 10 + 20 = 90 mil from the centre to the outline; barriers
      // need a further clearance and width, 110 mil.
      const double room = std::max(o.Box.Right - o.Box.Left, o.Box.Top - o.Box.Bottom) + c + 2 * width;
      if (!InPolygon(outline, centre) || ToBoundary(outline, centre) < room) continue;
      if (std::any_of(barriers.begin(), barriers.end(), [&](const std::vector<TVec>& barrier) {
            return !barrier.empty() && (InPolygon(barrier, centre) || ToBoundary(barrier, centre) < room + c + width);
          }))
        continue;
      ++Report.OwnPads;
      bool joined = false;
      if (style == 1) {
        // Fill must touch the pad itself, within the tolerance.
        joined = NearestGap(near, o.Core, o.Box, tol, fill) <= tol;
      } else {
        near.Each(o.Box.Grown(tol), [&](const TElement& e) {
          if (!e.Connection || Gap(o.Core, e.Core) > tol) return true;
          // A spoke counts only if it reaches both ways: it touches the pad, and fill touches that
          // same spoke. One such spoke is enough, and the search then stops.
          joined = NearestGap(spokeNear, e.Core, CopperBox(e.Core), tol, fill) <= tol;
          return !joined;
        });
      }
      if (!joined)
        Note(Report.UnjoinedExamples, Describe(o) + (style == 0 ? " (relief)" : " (direct)") + ": not joined to " +
                                          PourName(pour));
      if (!joined) ++Report.Unjoined;
    }

    for (const TElement& e : copper.Elements) {
      // The points lie on the centreline, so half the element's width may reach past an outline
      // without being counted.
      const TVec points[3] = {e.Core.A, e.Core.B, Middle(e.Core)};
      const char* where = nullptr;
      TVec at;
      double depth = 0;
      for (const TVec& p : points) {
        // Tolerance is measured to the boundary, so points on the outline or just over it pass
        // whatever the inside test says of them.
        if (!InPolygon(outline, p) && ToBoundary(outline, p) > tol) {
          where = "outside the pour outline";
          depth = ToBoundary(outline, p);
        }
        for (const std::vector<TVec>& cut : cuts)
          if (where == nullptr && !cut.empty() && InPolygon(cut, p) && ToBoundary(cut, p) > tol) {
            where = "in a board outline cut";
            depth = ToBoundary(cut, p);
          }
        if (where != nullptr) {
          at = p;
          // The first bad point settles it, so an element adds at most one to the count.
          break;
        }
      }
      if (where == nullptr) continue;
      ++Report.Outside;
      Note(Report.OutsideExamples, std::string(e.Connection ? "spoke" : "fill") + " element of piece " +
                                       platform::IntToStr(e.Piece + 1) + " of " + PourName(pour) + " at " + At(at) +
                                       " lies " + Mil(depth) + " mil " + where);
    }
  }

  // Two pours on one layer whose copper keeps the clearance between their
  // nets: nets of both found, and not one net (unless both have none).
  bool Paired(board::TSmartCopper* a, board::TSmartCopper* b) const {
    if (a == nullptr || b == nullptr || a->GetLayer() != b->GetLayer()) return false;
    // Equal nets may merge, but two pours with net 0 are not one net and go on to the test below.
    if (a->GetNetId() != 0 && a->GetNetId() == b->GetNetId()) return false;
    return Db.FindNetById(a->GetNetId()) != nullptr && Db.FindNetById(b->GetNetId()) != nullptr;
  }

  // Copper of two paired pours keeps the clearance between their nets; each
  // element of the later pour that comes too near is one fault.
  void CheckPourPair(board::TSmartCopper& first, const TPourCopper& firstCopper, board::TSmartCopper& second,
                     const TPourCopper& secondCopper) {
    if (firstCopper.Empty() || secondCopper.Empty()) return;
    const double c = Db.GetNetPairClearance(Db.FindNetById(first.GetNetId()), Db.FindNetById(second.GetNetId()));
    // Cheap rejection before the search tables are set up: boxes farther apart than the clearance
    // cannot hold a fault.
    if (!firstCopper.Box.Meets(secondCopper.Box.Grown(c))) return;
    TNearElements near(firstCopper);
    const auto any = [](const TElement&) { return true; };
    for (const TElement& e : secondCopper.Elements) {
      const TBox box = CopperBox(e.Core);
      if (!box.Meets(firstCopper.Box.Grown(c))) continue;
      TVec where;
      const double g = NearestGap(near, e.Core, box, c, any, &where);
      if (g < c - Options.Tolerance) {
        ++Report.Clearance;
        ++Report.NearPours;
        Note(Report.ClearanceExamples, "copper of " + PourName(second) + " at " + At(Middle(e.Core)) +
                                           ": copper of " + PourName(first) + " at " + At(where) + " " + Mil(g) +
                                           " mil away, clearance " + Mil(c) + " mil");
      }
    }
  }

  TBrevanDatabase& Db;
  // Asked for net clearances and the net's polygon-connect rule, so that those lookups are not
  // repeated here.
  board::TDealSmartCopper Driver;
  // Held by reference, like the database and the report, so the caller's objects must outlive the
  // checker.
  const TPourInvariantOptions& Options;
  TPourInvariantReport& Report;
  const board::TPCBComponentClass* Components = nullptr;
  // Keyed by layer and kept for the whole run, so the board must not change while the checker
  // works.
  std::unordered_map<std::int32_t, std::vector<TObject>> Objects;
  std::unordered_map<std::int32_t, std::int32_t> Clearances;
};

}  // namespace

std::string TPourInvariantReport::Text() const {
  using platform::IntToStr;
  // The bracketed counts split the clearance total: each clearance fault also raises exactly one
  // of them.
  std::string text = "pours " + IntToStr(Pours) + ", pieces " + IntToStr(Pieces) + ", elements " + IntToStr(Elements) +
                     ", objects near " + IntToStr(ObjectsNear) + ", own pads to join " + IntToStr(OwnPads) +
                     "; clearance " + IntToStr(Clearance) + ", own pad gap " + IntToStr(OwnPadGap) + ", unjoined " +
                     IntToStr(Unjoined) + ", outside " + IntToStr(Outside) + " (too near: pads " + IntToStr(NearPads) +
                     ", vias " + IntToStr(NearVias) + ", segments " + IntToStr(NearSegments) + ", keep-outs " +
                     IntToStr(NearKeepOuts) + ", other pours " + IntToStr(NearPours) + ")\n";
  // Examples follow the summary grouped by kind of fault, each on its own indented line.
  for (const auto* list : {&ClearanceExamples, &OwnPadGapExamples, &UnjoinedExamples, &OutsideExamples})
    for (const std::string& line : *list) text += "  " + line + "\n";
  return text;
}

TPourInvariantReport CheckPourInvariants(TBrevanDatabase& db, const TPourInvariantOptions& options) {
  TPourInvariantReport report;
  // The checker lives for this statement only; its findings remain because it writes straight into
  // `report`.
  TChecker(db, options, report).Run();
  return report;
}

}  // namespace bench
