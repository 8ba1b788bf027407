/*
 * Measures how far apart two pieces of board copper lie. Pads, track segments and line or arc
 * elements are first turned into TCore figures by ShapeCore, SegmentCore and ElementCore.
 * CoreDistance then picks the routine for the pair of kinds, and Gap takes both half widths off
 * the result. Arcs run counter-clockwise in every figure, so builders swap the ends of clockwise
 * ones. Contours take a separate path: ContourPolygon flattens them to points, which InPolygon and
 * ToBoundary then query.
 */
#include "board/editor/testing/CopperGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/NumberText.h"

namespace board::testing::copper {

namespace {
constexpr double kTurn = 2 * std::numbers::pi;
}  // namespace

// ---- plane geometry in doubles, board units ----

TVec operator-(TVec a, TVec b) { return {a.X - b.X, a.Y - b.Y}; }
TVec operator+(TVec a, TVec b) { return {a.X + b.X, a.Y + b.Y}; }
TVec operator*(TVec a, double k) { return {a.X * k, a.Y * k}; }
double Dot(TVec a, TVec b) { return a.X * b.X + a.Y * b.Y; }
double Cross(TVec a, TVec b) { return a.X * b.Y - a.Y * b.X; }
double Length(TVec a) { return std::hypot(a.X, a.Y); }
TVec ToVec(TPoint p) { return {static_cast<double>(p.X), static_cast<double>(p.Y)}; }

// Turned counter-clockwise by `degrees` about `c`.
TVec Turned(TVec p, TVec c, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  const double s = std::sin(a), k = std::cos(a);
  const TVec d = p - c;
  return {c.X + d.X * k - d.Y * s, c.Y + d.X * s + d.Y * k};
}

// Projects p on the line and clamps the parameter to the segment. With a = (0, 0), b = (10, 0) and
// p = (13, 4), t is 1.3, clamped to 1, so the distance is 5, measured to b. Equal ends are handled
// first because len2 would be a zero divisor.
double PointSegment(TVec p, TVec a, TVec b) {
  const TVec ab = b - a;
  const double len2 = Dot(ab, ab);
  if (len2 == 0) return Length(p - a);
  const double t = std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0);
  return Length(p - (a + ab * t));
}

// Positive when p lies left of the direction a to b, negative on the right, zero on the line.
double Side(TVec a, TVec b, TVec p) { return Cross(b - a, p - a); }

bool SegmentsMeet(TVec a, TVec b, TVec c, TVec d) {
  const double d1 = Side(c, d, a), d2 = Side(c, d, b), d3 = Side(a, b, c), d4 = Side(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return false;  // touching and collinear cases give distance 0 through the end tests
}

// Two segments that do not cross have their nearest pair at an end of one of them, so four point
// distances are enough.
double SegmentSegment(TVec a, TVec b, TVec c, TVec d) {
  if (SegmentsMeet(a, b, c, d)) return 0;
  return std::min({PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b), PointSegment(d, a, b)});
}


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
  if (from.X == to.X && from.Y == to.Y && !fullWhenClosed) return Segment(from, to, half);
  TCore c;
  c.Kind = TCore::kArc;
  c.C = centre;
  // A radius that is zero or negative is replaced by the distance from the centre to the start.
  c.R = radius > 0 ? radius : Length(from - centre);
  c.Start = std::atan2(from.Y - centre.Y, from.X - centre.X);
  const double end = std::atan2(to.Y - centre.Y, to.X - centre.X);
  // The added turns keep the fmod argument positive, as atan2 differences can be negative. From
  // 350 to 10 degrees: 10 - 350 + 720 = 380, which leaves a sweep of 20.
  c.Sweep = from.X == to.X && from.Y == to.Y ? kTurn : std::fmod(end - c.Start + 2 * kTurn, kTurn);
  // The ends are recomputed from the angles, so they lie on the circle of radius R even when the
  // given points are slightly off it.
  c.A = {centre.X + c.R * std::cos(c.Start), centre.Y + c.R * std::sin(c.Start)};
  c.B = {centre.X + c.R * std::cos(c.Start + c.Sweep), centre.Y + c.R * std::sin(c.Start + c.Sweep)};
  c.Half = half;
  return c;
}

// Measures the angle counter-clockwise from the arc's start, so spans that pass the atan2 jump at
// pi need no special case. The small slack absorbs rounding at the far end.
bool InSpan(const TCore& arc, double angle) {
  if (arc.Sweep >= kTurn) return true;
  const double t = std::fmod(angle - arc.Start + 2 * kTurn, kTurn);
  return t <= arc.Sweep + 1e-12;
}

TVec ArcPoint(const TCore& arc, double angle) {
  return {arc.C.X + arc.R * std::cos(angle), arc.C.Y + arc.R * std::sin(angle)};
}

double PointArc(TVec p, const TCore& arc) {
  const TVec d = p - arc.C;
  const double r = Length(d);
  // At the centre the direction is undefined, and every point of the arc is R away.
  if (r == 0) return arc.R;
  if (InSpan(arc, std::atan2(d.Y, d.X))) return std::abs(r - arc.R);
  return std::min(Length(p - arc.A), Length(p - arc.B));
}

// The nearest pair is an end of one figure, a crossing, or the pair on the
// line through the centre perpendicular to the segment.
double SegmentArc(TVec a, TVec b, const TCore& arc) {
  double best = std::min({PointArc(a, arc), PointArc(b, arc), PointSegment(arc.A, a, b), PointSegment(arc.B, a, b)});
  const TVec ab = b - a;
  const double len2 = Dot(ab, ab);
  if (len2 == 0) return best;
  // t places the foot of the perpendicular from the centre along the segment, 0 at a and 1 at b.
  // It is left unclamped because the crossings below are found relative to it.
  const double t = Dot(arc.C - a, ab) / len2;
  const TVec foot = a + ab * t;
  const TVec f = foot - arc.C;
  const double h = Length(f);
  // The foot counts only when it lies on the segment and the arc covers its direction. With h at 0
  // there is no direction, and the crossing test below handles a line through the centre.
  if (t >= 0 && t <= 1 && h > 0 && InSpan(arc, std::atan2(f.Y, f.X))) best = std::min(best, std::abs(h - arc.R));
  if (h <= arc.R) {
    // Half the chord the circle cuts from the line, as a fraction of the segment's length. For R =
    // 5, h = 3 and length 10 it is sqrt(16 / 100) = 0.4, so the crossings are at t - 0.4 and t +
    // 0.4.
    const double half = std::sqrt(std::max(0.0, arc.R * arc.R - h * h) / len2);
    for (const double s : {t - half, t + half}) {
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
    // With a shared centre the radii differ by the same amount in every direction, so that
    // difference counts once the spans overlap. They overlap exactly when one arc's start lies in
    // the other's span.
    if (InSpan(a, b.Start) || InSpan(b, a.Start)) best = std::min(best, std::abs(a.R - b.R));
    return best;
  }
  const double u = std::atan2(d.Y, d.X);
  // Each circle meets the line of centres at two points, so up to four pairs are tried, limited to
  // points the arcs really cover.
  for (const double ua : {u, u + std::numbers::pi}) {
    if (!InSpan(a, ua)) continue;
    for (const double ub : {u, u + std::numbers::pi})
      if (InSpan(b, ub)) best = std::min(best, Length(ArcPoint(a, ua) - ArcPoint(b, ub)));
  }
  // The full circles meet only under this condition. With both radii 5 and centres 6 apart, along
  // is 3 and off is 4: the crossings lie 3 along the line of centres and 4 to either side.
  if (dist <= a.R + b.R && dist >= std::abs(a.R - b.R)) {
    const double along = (a.R * a.R - b.R * b.R + dist * dist) / (2 * dist);
    const double off = std::sqrt(std::max(0.0, a.R * a.R - along * along));
    const TVec m = a.C + d * (along / dist);
    const TVec n{-d.Y / dist, d.X / dist};
    for (const double s : {off, -off}) {
      const TVec q = m + n * s;
      if (InSpan(a, std::atan2(q.Y - a.C.Y, q.X - a.C.X)) && InSpan(b, std::atan2(q.Y - b.C.Y, q.X - b.C.X))) return 0;
    }
  }
  return best;
}

// Inside means never strictly on both sides of the edges. Either winding works, which matters
// because mirroring in ShapeCore reverses the corner order; a point on the border counts as
// inside.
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
      // Catches one quadrilateral lying within the other, where no edges cross. Overlaps without a
      // contained corner show up as crossing edges, at distance 0.
      if (InQuad(a, b.Q[i]) || InQuad(b, a.Q[i])) return 0;
      for (std::size_t j = 0; j < 4; ++j)
        best = std::min(best, SegmentSegment(a.Q[i], a.Q[(i + 1) % 4], b.Q[j], b.Q[(j + 1) % 4]));
    }
    return best;
  }
  if (b.Kind == TCore::kQuad) return CoreDistance(b, a);
  if (a.Kind == TCore::kQuad) {
    // One end is enough: a figure wholly inside has its end inside, and one only partly inside
    // crosses an edge, which LineLike reports as 0.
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

bool OnCopper(const TCore& core, TVec p, double slack) {
  return CoreDistance(core, Segment(p, p, 0)) <= core.Half + slack;
}


// Starts a box at a real point; growing a default TBox would always include the origin.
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
        // An arc can reach beyond its ends only where it passes a quarter direction. From 45 to
        // 135 degrees with radius 10, the ends reach about 7.07 above the centre but the top is
        // 10, at 90 degrees.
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
    // Only the start is added, since the next element's start supplies the end. The elements must
    // therefore follow one another round the contour.
    points.push_back(s);
    if (e.GetIsArc() != 1 || (s.X == t.X && s.Y == t.Y)) continue;
    const bool forward = e.GetArcDirection() == board::TDataBasicLine::kCounterClockwise;
    const TCore arc = Arc(ToVec(e.GetCenterPoint()), e.GetRadius(), forward ? s : t, forward ? t : s, 0, false);
    // The angle whose chord strays 5 units from the arc. For R = 1000 it is about 0.2 radians, so
    // a quarter circle gets 8 chords. Raising small radii to 5 keeps the acos argument from going
    // below 0.
    const double step = 2 * std::acos(std::max(0.0, 1 - 5.0 / std::max(arc.R, 5.0)));
    const int n = std::clamp(static_cast<int>(std::ceil(arc.Sweep / std::max(step, 1e-4))), 1, 4096);
    for (int k = 1; k < n; ++k) {
      // The arc is stored counter-clockwise, so a clockwise element is walked from its far end to
      // keep the points in contour order.
      const double f = static_cast<double>(forward ? k : n - k) / n;
      points.push_back(ArcPoint(arc, arc.Start + arc.Sweep * f));
    }
  }
  return points;
}

// Counts the edges crossed by a ray to the right; an odd count is inside. The uneven comparison
// counts a shared corner once and skips horizontal edges, which would divide by zero. An empty
// polygon contains nothing.
bool InPolygon(const std::vector<TVec>& poly, TVec p) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const TVec a = poly[i], b = poly[j];
    if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X) inside = !inside;
  }
  return inside;
}

// Includes the closing edge from the last point to the first. An empty polygon gives the largest
// double.
double ToBoundary(const std::vector<TVec>& poly, TVec p) {
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    best = std::min(best, PointSegment(p, poly[j], poly[i]));
  return best;
}

// ---- the board's copper ----


bool ShapeCore(const board::TPan* pan, TVec centre, std::int32_t rotation, bool mirror, TCore& core) {
  // On a false return the caller's core is left untouched.
  if (pan == nullptr || pan->GetXSize() <= 0 || pan->GetYSize() <= 0) return false;
  const double hx = pan->GetXSize() / 2.0, hy = pan->GetYSize() / 2.0;
  const double degrees = rotation / 10000.0;
  // Turns first and mirrors afterwards; the other order would reverse the sense of the rotation.
  const auto place = [&](TVec local) {
    TVec p = Turned(centre + local, centre, degrees);
    if (mirror) p.X = 2 * centre.X - p.X;
    return p;
  };
  if (pan->GetShape() == board::kPanRectangle) {
    core.Kind = TCore::kQuad;
    core.Q = {place({-hx, hy}), place({hx, hy}), place({hx, -hy}), place({-hx, -hy})};
    core.Half = 0;
    return true;
  }
  if (pan->GetShape() != board::kPanRound) return false;
  // An oblong is a centre line stroked by its smaller half size. For 60 by 20, r is 10 and the
  // line runs from -20 to 20; equal sizes shrink the line to a point, giving a circle.
  const double r = std::min(hx, hy);
  const TVec axis = hx >= hy ? TVec{hx - r, 0} : TVec{0, hy - r};
  core = Segment(place(axis * -1), place(axis), r);
  return true;
}

TVec PadCentre(const board::TElecPad& pad) {
  return {static_cast<double>(pad.GetPosition().X) + pad.GetOffsetX(),
          static_cast<double>(pad.GetPosition().Y) + pad.GetOffsetY()};
}

const board::TPan* PadShapeOn(const board::TElecPad& pad, std::int32_t layer, const board::TLayerStack& stack) {
  const board::TPad* own = pad.GetPad();
  if (own == nullptr) return nullptr;
  std::int32_t code = layer;
  if (pad.GetSide() == 0) {
    std::vector<std::int32_t> inner;
    // The inner layers in use are taken as an unbroken run, ending at the first one absent or not
    // enabled.
    for (std::int32_t c = board::kFirstMidLayer; c <= board::kLastMidLayer; ++c) {
      const board::TLayer* l = stack.GetLayer(c);
      if (l == nullptr || l->GetEnabled() != 1) break;
      inner.push_back(c);
    }
    if (layer == board::kTopLayer) {
      code = board::kBottomLayer;
    } else if (layer == board::kBottomLayer) {
      code = board::kTopLayer;
    } else {
      const auto at = std::find(inner.begin(), inner.end(), layer);
      if (at == inner.end()) return nullptr;
      // Reverses the position in the run: with three inner layers the first maps to the third and
      // the middle to itself. An inner layer outside the run has no shape.
      code = inner[inner.size() - 1 - static_cast<std::size_t>(at - inner.begin())];
    }
  }
  return own->GetLayerPan(code, 1, &stack);
}

TCore SegmentCore(const board::TTrackSeg& seg) {
  const TVec s = ToVec(seg.GetStartPoint()), e = ToVec(seg.GetEndPoint());
  const double half = seg.GetWidth() / 2.0;
  if (seg.GetIsArc() != 1) return Segment(s, e, half);
  const bool reversed = seg.GetArcDirection() == 1;
  // Equal ends make a full circle here, whereas ElementCore treats them as a point.
  return Arc(ToVec(seg.GetArcCenter()), seg.GetRadius(), reversed ? e : s, reversed ? s : e, half, true);
}

TCore ElementCore(const board::TBasicLine& e, double half) {
  const TVec s = ToVec(e.GetStartPoint()), t = ToVec(e.GetEndPoint());
  if (e.GetIsArc() != 1) return Segment(s, t, half);
  const bool forward = e.GetArcDirection() == board::TDataBasicLine::kCounterClockwise;
  return Arc(ToVec(e.GetCenterPoint()), e.GetRadius(), forward ? s : t, forward ? t : s, half, false);
}

// Expects a segment or an arc, because ShapeCore fills only Q for a quadrilateral and leaves A and
// B at zero.
TVec Middle(const TCore& c) {
  if (c.Kind == TCore::kArc) return ArcPoint(c, c.Start + c.Sweep / 2);
  return (c.A + c.B) * 0.5;
}

// One mil is 10000 board units, so 125000 gives 12.50.
std::string Mil(double units) { return platform::FormatFixed(units / 10000.0, 2); }
std::string At(TVec p) { return "(" + Mil(p.X) + ", " + Mil(p.Y) + ")"; }

}  // namespace board::testing::copper
