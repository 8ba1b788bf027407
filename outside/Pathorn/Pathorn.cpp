/*
 * Works out where a leg comes too near an obstacle, where two segments meet, and on which side of
 * a line a point lies. The obstacle routines pass their flat arguments through MakeObstacle, then
 * measure to the resulting core with Distance or Projections. The crossing routines build two
 * Piece values and take the common point nearest to the first start. No state is kept between
 * calls. Routines with output pointers write to them only when they return a non-zero value, so
 * callers must test that first.
 */
#include "outside/Pathorn/Pathorn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Vec {
  double x;
  double y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Len(Vec a) { return std::hypot(a.x, a.y); }

// Side code 1..8 -> direction code and unit vector.
struct SideRow {
  std::uint8_t direction;
  int dx;
  int dy;
};
// Indexed by side code, with row 0 for none. Direction codes run counter-clockwise from 2 for east
// to 9 for south-east, while side codes follow no turning order, so one can't be computed from the
// other. Side 5, for example, is direction 5 and points left and up.
constexpr std::array<SideRow, 9> kSides{{{0, 0, 0},
                                         {4, 0, 1},
                                         {8, 0, -1},
                                         {6, -1, 0},
                                         {2, 1, 0},
                                         {5, -1, 1},
                                         {9, 1, -1},
                                         {3, 1, 1},
                                         {7, -1, -1}}};

Vec SideVector(std::uint8_t side) {
  if (side < 1 || side > 8) return {0, 0};
  const SideRow& r = kSides[side];
  // Diagonal rows have length √2, so they are scaled by √0.5 to give a unit vector like the
  // others.
  double k = (r.dx != 0 && r.dy != 0) ? std::sqrt(0.5) : 1.0;
  return {r.dx * k, r.dy * k};
}

// The side code of the nearest of the eight directions of a vector; 0 for none.
std::uint8_t SideOfVector(Vec v) {
  if (v.x == 0 && v.y == 0) return 0;
  double a = std::atan2(v.y, v.x);
  int octant = static_cast<int>(std::lround(a / (kPi / 4)));
  // atan2 gives -π to π, so the rounded octant runs from -4 to 4 and must be wrapped before it can
  // index the table. Straight down gives -2, which becomes 6, direction 8 and side 2.
  octant = ((octant % 8) + 8) % 8;  // 0 east, counter-clockwise
  static constexpr std::uint8_t kDirections[8] = {2, 3, 4, 5, 6, 7, 8, 9};
  return pathorn::DirectionToSide(kDirections[octant]);
}

// The core shape of an obstacle block, in board coordinates; distances are
// measured to the core and compared with the core's own reach (half width).
struct Obstacle {
  // 0 is a rectangle and 2 a circle; other values are a straight line, or an arc when `arc` is
  // set. The shape decides which of the fields below are filled in.
  std::uint8_t shape;
  std::array<Vec, 4> corners;  // rectangle
  Vec a;                       // line start / circle centre
  Vec b;                       // line end
  double reach = 0;            // radius of a line or circle, half width of an arc
  bool arc = false;
  Vec centre{0, 0};
  double radius = 0;
  double startAngle = 0;  // counter-clockwise sweep
  double sweep = 0;
  std::vector<Vec> arcPoints;
};

Vec Rotate(Vec p, Vec c, double degrees) {
  double r = degrees * kPi / 180.0;
  double cs = std::cos(r);
  double sn = std::sin(r);
  Vec d = p - c;
  return {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
}

// Brings an angle into the range from 0 up to, but not including, 2π.
double NormAngle(double a) {
  while (a < 0) a += 2 * kPi;
  while (a >= 2 * kPi) a -= 2 * kPi;
  return a;
}

// Stores the counter-clockwise turn from `first` to `second`, so swapping the two selects the
// other arc of the same circle. Ends at the same angle give a difference of 0, which is taken as a
// full circle. The centre must be set before the call.
void SetArcSweep(Obstacle& o, Vec first, Vec second) {
  o.startAngle = NormAngle(std::atan2(first.y - o.centre.y, first.x - o.centre.x));
  double end = NormAngle(std::atan2(second.y - o.centre.y, second.x - o.centre.x));
  o.sweep = NormAngle(end - o.startAngle);
  if (o.sweep == 0) o.sweep = 2 * kPi;
}

// Measures the angle from the arc's start, so a sweep that passes through angle 0 needs no special
// case. The small allowance keeps the far end in despite rounding.
bool InSweep(const Obstacle& o, double angle) { return NormAngle(angle - o.startAngle) <= o.sweep + 1e-12; }

// Which of the two arcs between the ends: the one that stays in the body box.
void ChooseArc(Obstacle& o, Vec s, Vec e, double bl, double bt, double br, double bb) {
  // The box is widened by the half width and two more units, so rounded coordinates don't rule out
  // the right arc.
  double slack = o.reach + 2;
  auto fits = [&](Vec first, Vec second) {
    SetArcSweep(o, first, second);
    for (int i = 1; i < 16; ++i) {
      double a = o.startAngle + o.sweep * i / 16;
      Vec p{o.centre.x + o.radius * std::cos(a), o.centre.y + o.radius * std::sin(a)};
      if (p.x < bl - slack || p.x > br + slack || p.y < bb - slack || p.y > bt + slack) return false;
    }
    return true;
  };
  // Each trial of `fits` leaves its sweep in the obstacle, so a successful trial needs no further
  // work. If neither order fits, the sweep is set back to the one from `s` to `e`.
  if (!fits(s, e)) fits(e, s) ? void() : SetArcSweep(o, s, e);
  // The points are built only once the sweep is settled. Projections uses all 33, and Distance
  // takes the first and last as the arc's ends.
  o.arcPoints.clear();
  int n = 32;
  for (int i = 0; i <= n; ++i) {
    double a = o.startAngle + o.sweep * i / n;
    o.arcPoints.push_back({o.centre.x + o.radius * std::cos(a), o.centre.y + o.radius * std::sin(a)});
  }
}

// Turns the flat arguments into the one form that Distance and Projections understand. `mRadius`
// changes meaning with the shape: it is the radius of a circle, the half width of a straight line,
// and the centre-line radius of an arc, whose half width comes from `mWidth` instead.
Obstacle MakeObstacle(std::int32_t bodyL, std::int32_t bodyT, std::int32_t bodyR, std::int32_t bodyB,
                      std::int32_t angle, std::int32_t cx, std::int32_t cy, std::uint8_t shape, std::int32_t msx,
                      std::int32_t msy, std::int32_t mex, std::int32_t mey, std::int32_t mWidth,
                      std::uint8_t mIsArc, std::int32_t mRadius) {
  Obstacle o;
  o.shape = shape;
  Vec c{static_cast<double>(cx), static_cast<double>(cy)};
  // Angles arrive in ten-thousandths of a degree, so 900000 is a quarter turn.
  double degrees = angle / 10000.0;
  if (shape == 0) {
    Vec rc{(static_cast<double>(bodyL) + bodyR) / 2, (static_cast<double>(bodyT) + bodyB) / 2};
    // The body is a box about the centre; it turns about the centre.
    Vec pivot = c;
    // A centre outside the body box can't serve as the pivot, so the middle of the box is used
    // instead.
    if (bodyL > cx || bodyR < cx || bodyB > cy || bodyT < cy) pivot = rc;
    std::array<Vec, 4> raw{Vec{double(bodyL), double(bodyT)}, Vec{double(bodyR), double(bodyT)},
                           Vec{double(bodyR), double(bodyB)}, Vec{double(bodyL), double(bodyB)}};
    for (int i = 0; i < 4; ++i) o.corners[i] = angle == 0 ? raw[i] : Rotate(raw[i], pivot, degrees);
    return o;
  }
  if (shape == 2) {
    o.a = c;
    o.reach = mRadius;
    return o;
  }
  if (mIsArc == 1) {
    o.arc = true;
    o.centre = c;
    o.radius = mRadius;
    o.reach = mWidth / 2.0;
    ChooseArc(o, {double(msx), double(msy)}, {double(mex), double(mey)}, bodyL, bodyT, bodyR, bodyB);
    return o;
  }
  Vec s{double(msx), double(msy)};
  Vec e{double(mex), double(mey)};
  // A track line keeps its ends on the board (its body is the axis, top = bottom);
  // an oblong pad keeps them in its own frame, turned about its centre.
  if (angle != 0 && bodyT != bodyB) {
    s = Rotate(s, c, degrees);
    e = Rotate(e, c, degrees);
  }
  o.a = s;
  o.b = e;
  o.reach = mRadius;
  return o;
}

double DistPointSeg(Vec p, Vec a, Vec b, Vec* nearest = nullptr) {
  Vec ab = b - a;
  double l2 = Dot(ab, ab);
  // Clamping moves a foot that falls beyond the segment to the nearer end, and a segment of zero
  // length is treated as its start. For p (3,4) and a segment from (0,0) to (10,0), t is 0.3, the
  // nearest point (3,0) and the distance 4.
  double t = l2 == 0 ? 0 : std::clamp(Dot(p - a, ab) / l2, 0.0, 1.0);
  Vec q = a + ab * t;
  if (nearest) *nearest = q;
  return Len(p - q);
}

// A point is inside when it lies on the same side of all four edges, whichever way round the
// corners run. A zero product means the point is on an edge's line and decides nothing, so points
// on the border count as inside.
bool InsideConvex(Vec p, const std::array<Vec, 4>& c) {
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    double k = Cross(c[(i + 1) % 4] - c[i], p - c[i]);
    if (k == 0) continue;
    int s = k > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

// Distance from the point to the obstacle's copper (reach taken off); the nearest
// point of the core is written when asked.
double Distance(const Obstacle& o, Vec p, Vec* nearest = nullptr) {
  // Inside a rectangle the result is 0, with no measure of depth. Circles, lines and arcs give
  // negative values once the point is within their copper.
  if (o.shape == 0) {
    if (InsideConvex(p, o.corners)) {
      if (nearest) *nearest = p;
      return 0;
    }
    double best = 1e300;
    for (int i = 0; i < 4; ++i) {
      Vec q;
      double d = DistPointSeg(p, o.corners[i], o.corners[(i + 1) % 4], &q);
      if (d < best) {
        best = d;
        if (nearest) *nearest = q;
      }
    }
    return best;
  }
  if (o.shape == 2) {
    if (nearest) *nearest = o.a;
    return Len(p - o.a) - o.reach;
  }
  if (o.arc) {
    double best = 1e300;
    Vec d = p - o.centre;
    double r = Len(d);
    // Within the sweep the nearest point lies on the ray from the centre through `p`. At the
    // centre itself there is no such ray, but the ends tested below are one radius away, which is
    // the right distance there.
    if (r > 0 && InSweep(o, std::atan2(d.y, d.x))) {
      best = std::fabs(r - o.radius);
      if (nearest) *nearest = o.centre + d * (o.radius / r);
    }
    for (Vec end : {o.arcPoints.front(), o.arcPoints.back()}) {
      double e = Len(p - end);
      if (e < best) {
        best = e;
        if (nearest) *nearest = end;
      }
    }
    return best - o.reach;
  }
  return DistPointSeg(p, o.a, o.b, nearest) - o.reach;
}

// Convex pieces along which the distance from a moving point is convex.
bool IsConvex(const Obstacle& o) { return !o.arc; }

// The smallest t in [0, 1] where the point a + t (b - a) comes strictly within
// need of the obstacle; negative when it never does.
double FirstViolation(const Obstacle& o, Vec a, Vec b, double need) {
  // Negative means too close. An exact touch gives 0 and is allowed.
  auto f = [&](double t) { return Distance(o, a + (b - a) * t) - need; };
  if (f(0) < 0) return 0;
  double lo = 0;
  double hi = 1;
  // Along a straight leg the distance to a convex core falls and then rises, so thirds of the
  // range can be discarded until the minimum remains. If neither the minimum nor the end is too
  // close, nothing on the leg is.
  if (IsConvex(o)) {
    for (int i = 0; i < 80; ++i) {
      double m1 = lo + (hi - lo) / 3;
      double m2 = hi - (hi - lo) / 3;
      if (f(m1) < f(m2)) hi = m2;
      else lo = m1;
    }
    double tm = (lo + hi) / 2;
    if (f(tm) >= 0 && f(1) >= 0) return -1;
    // The search may stop just short of a minimum at the very end, so the end takes over as the
    // known bad point.
    if (f(tm) >= 0) tm = 1;
    lo = 0;
    hi = tm;
  } else {
    // Arcs: sample finely, then refine the first bad sample.
    double length = Len(b - a);
    // Samples lie about a quarter of `need` apart, within the limits of 64 and 4096. A length of
    // 10000 with a need of 400 gives 100 samples.
    int n = std::clamp(static_cast<int>(length / std::max(need / 4, 1.0)), 64, 4096);
    int bad = -1;
    for (int i = 1; i <= n; ++i)
      if (f(double(i) / n) < 0) {
        bad = i;
        break;
      }
    if (bad < 0) return -1;
    // The sample before the first bad one was good, so the boundary lies between the two.
    lo = double(bad - 1) / n;
    hi = double(bad) / n;
  }
  // `lo` stays on the allowed side and `hi` on the violating side throughout. Returning `lo`
  // therefore gives the last position that still keeps the clearance.
  for (int i = 0; i < 80; ++i) {
    double m = (lo + hi) / 2;
    if (f(m) < 0) hi = m;
    else lo = m;
  }
  return lo;
}

// Extreme projections of the obstacle's copper onto a unit direction.
void Projections(const Obstacle& o, Vec origin, Vec u, double& lo, double& hi) {
  lo = 1e300;
  hi = -1e300;
  // Widening each core point by the reach on both sides gives the extent of the copper. The
  // extremes of a rectangle or line along a direction always fall on its corners or ends, so those
  // are enough.
  auto take = [&](Vec p, double reach) {
    double t = Dot(p - origin, u);
    lo = std::min(lo, t - reach);
    hi = std::max(hi, t + reach);
  };
  if (o.shape == 0) {
    for (Vec c : o.corners) take(c, 0);
  } else if (o.shape == 2) {
    take(o.a, o.reach);
  } else if (o.arc) {
    for (Vec p : o.arcPoints) take(p, o.reach);
  } else {
    take(o.a, o.reach);
    take(o.b, o.reach);
  }
}

}  // namespace

namespace pathorn {

std::uint8_t SideToDirection(std::uint8_t side) { return side >= 1 && side <= 8 ? kSides[side].direction : 0; }

std::uint8_t DirectionToSide(std::uint8_t direction) {
  for (std::uint8_t s = 1; s <= 8; ++s)
    if (kSides[s].direction == direction) return s;
  return 0;
}

}  // namespace pathorn

// Finds where the leg first breaks the clearance, then steps back to a whole-unit point that keeps
// it. Returns 0 when the leg stays clear. Otherwise it returns 1 with that point and the side code
// of the direction from the leg towards the obstacle.
PATHORN_API std::uint8_t GetBackPointofSeg2Obstacle(
    std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey, std::int32_t, std::int32_t,
    std::int32_t legWidth, std::uint8_t legIsArc, std::int32_t legRadius, std::int32_t legCx, std::int32_t legCy,
    std::uint8_t legArcDir,
    std::int32_t bodyL, std::int32_t bodyT, std::int32_t bodyR, std::int32_t bodyB, std::int32_t angle,
    std::int32_t cx, std::int32_t cy, std::uint8_t shape, std::int32_t msx, std::int32_t msy, std::int32_t mex,
    std::int32_t mey, std::int32_t mWidth, std::uint8_t mIsArc, std::int32_t mRadius, std::uint8_t,
    std::int32_t clearance, std::uint8_t, std::int32_t* outX, std::int32_t* outY, std::uint8_t* outCode) {
  Obstacle o = MakeObstacle(bodyL, bodyT, bodyR, bodyB, angle, cx, cy, shape, msx, msy, mex, mey, mWidth, mIsArc,
                            mRadius);
  Vec a{double(sx), double(sy)};
  Vec b{double(ex), double(ey)};
  // Distances are taken from the leg's centre line, so half its width is added: a clearance of 100
  // and a width of 50 need 125.
  double need = clearance + legWidth / 2.0;
  const bool arc = legIsArc == 1 && legRadius > 0 && !(sx == ex && sy == ey);
  double t = -1;
  std::int64_t steps = 0;
  // The leg's point at t in [0, 1] from its start, and whole-unit points on it.
  std::function<Vec(double)> at;
  std::function<Vec(std::int64_t)> grid;
  if (arc) {
    // An arc leg is tested along the arc, from its start towards its end.
    const Vec c{double(legCx), double(legCy)};
    const double a0 = std::atan2(a.y - c.y, a.x - c.x);
    double sweep = NormAngle(std::atan2(b.y - c.y, b.x - c.x) - a0);
    if (sweep == 0) sweep = 2 * kPi;
    // The sweep is counter-clockwise, and the clockwise way round is the rest of the circle with a
    // negative sign. A sweep of 90 degrees becomes a turn of -270.
    const double turn = legArcDir == 1 ? -(2 * kPi - sweep) : sweep;  // direction 1: clockwise
    const double r = legRadius;
    at = [=](double u) { return Vec{c.x + r * std::cos(a0 + turn * u), c.y + r * std::sin(a0 + turn * u)}; };
    // About one step per unit of arc length, so neighbouring grid points lie at most about one
    // unit apart.
    steps = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(std::fabs(turn) * r)));
    // This lambda copies `at` and `steps`, so both must have their final values before it is
    // created.
    grid = [=](std::int64_t k) {
      if (k >= steps) return b;
      Vec q = at(double(k) / steps);
      return Vec{std::nearbyint(q.x), std::nearbyint(q.y)};
    };
    // Uses the same sampling and halving as FirstViolation, but with positions taken along the
    // arc.
    int n = std::clamp(static_cast<int>(std::fabs(turn) * r / std::max(need / 4, 1.0)), 64, 4096);
    auto f = [&](double u) { return Distance(o, at(u)) - need; };
    if (f(0) < 0) {
      t = 0;
    } else {
      int bad = -1;
      for (int i = 1; i <= n; ++i)
        if (f(double(i) / n) < 0) {
          bad = i;
          break;
        }
      if (bad < 0) return 0;
      double lo = double(bad - 1) / n;
      double hi = double(bad) / n;
      for (int i = 0; i < 80; ++i) {
        double m = (lo + hi) / 2;
        if (f(m) < 0) hi = m;
        else lo = m;
      }
      t = lo;
    }
  } else {
    t = FirstViolation(o, a, b, need);
    if (t < 0) return 0;
    std::int64_t dx = std::int64_t(ex) - sx;
    std::int64_t dy = std::int64_t(ey) - sy;
    steps = std::max(std::llabs(dx), std::llabs(dy));
    bool octilinear = dx == 0 || dy == 0 || std::llabs(dx) == std::llabs(dy);
    at = [=](double u) { return a + (b - a) * u; };
    grid = [=](std::int64_t k) {
      // On a horizontal, vertical or 45-degree leg each step is -1, 0 or 1 per axis, so the points
      // lie exactly on the leg. `steps` is 0 for a leg of zero length, and `grid` must not be
      // called then.
      return octilinear ? Vec{double(sx + (dx / steps) * k), double(sy + (dy / steps) * k)}
                        : Vec{std::nearbyint(sx + double(dx) * k / steps), std::nearbyint(sy + double(dy) * k / steps)};
    };
  }
  // Round back towards the start until the end point itself keeps the clearance.
  std::int32_t px = sx;
  std::int32_t py = sy;
  if (steps > 0) {
    // Rounding down starts the walk on the near side of the contact. If no later point passes, the
    // leg's start is returned without a test of its own.
    std::int64_t k = static_cast<std::int64_t>(std::floor(t * steps));
    for (; k > 0; --k) {
      Vec q = grid(k);
      if (Distance(o, q) - need >= -1e-9) {
        px = static_cast<std::int32_t>(q.x);
        py = static_cast<std::int32_t>(q.y);
        break;
      }
      // Far from the boundary a bigger step back saves time.
      std::int64_t back = std::max<std::int64_t>(1, static_cast<std::int64_t>(need / 1000)) - 1;
      // The loop's own decrement adds one more step, hence the -1 above. A need of 5000 moves k
      // from 100 to 96 here and to 95 in the loop. The limit of k - 1 stops k from falling below
      // 0.
      k -= std::min(back, k - 1);
    }
  }
  // The side is judged from the exact contact position, as the rounded point may lie further back.
  Vec hit = at(t);
  Vec near{0, 0};
  Distance(o, hit, &near);
  Vec to = near - hit;
  if (Len(to) < 1e-6) {
    // Inside the core: push across the leg, to the side where the core's centre lies.
    Vec u = b - a;
    Vec n{-u.y, u.x};
    Vec centre = o.shape == 0 ? (o.corners[0] + o.corners[2]) * 0.5 : (o.shape == 2 ? o.a : (o.a + o.b) * 0.5);
    to = Dot(centre - hit, n) >= 0 ? n : n * -1.0;
  }
  *outX = px;
  *outY = py;
  *outCode = SideOfVector(to);
  return 1;
}

// Finds the point on the leg's line that just clears the obstacle's whole extent along the leg,
// even where the leg passes beside it. `side` selects the end: a side facing along the leg gives
// the exit and returns 2, one facing against it gives the entry and returns 1. The point may lie
// past the leg's end.
PATHORN_API std::uint8_t GetQieLinePoint(
    std::uint8_t shape, std::int32_t cx, std::int32_t cy, std::int32_t mRadius, std::int32_t bodyL,
    std::int32_t bodyT, std::int32_t bodyR, std::int32_t bodyB, std::int32_t angle, std::uint8_t mIsArc,
    std::int32_t msx, std::int32_t msy, std::int32_t mex, std::int32_t mey, std::int32_t mWidth,
    std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey, std::int32_t legWidth,
    std::int32_t clearance, std::int32_t* outX, std::int32_t* outY, std::uint8_t* side) {
  Vec v = SideVector(*side);
  std::int64_t dx = std::int64_t(ex) - sx;
  std::int64_t dy = std::int64_t(ey) - sy;
  if ((dx == 0 && dy == 0) || (v.x == 0 && v.y == 0)) return 0;
  Vec a{double(sx), double(sy)};
  double length = std::hypot(double(dx), double(dy));
  Vec u{dx / length, dy / length};
  double along = Dot(v, u);
  // A side square to the leg favours neither end, so there is no answer.
  if (std::fabs(along) < 1e-9) return 0;
  Obstacle o = MakeObstacle(bodyL, bodyT, bodyR, bodyB, angle, cx, cy, shape, msx, msy, mex, mey, mWidth, mIsArc,
                            mRadius);
  double lo = 0;
  double hi = 0;
  Projections(o, a, u, lo, hi);
  double need = clearance + legWidth / 2.0;
  // With `hi` at 300 and a need of 125, the exit lies 425 from the start. A result at or behind
  // the start is refused.
  double t = along > 0 ? hi + need : lo - need;
  if (t <= 0) return 0;
  // Whole steps along an octilinear leg keep the point on its line: up for an
  // exit, down for an entry, so the clearance is kept either way.
  std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  bool octilinear = dx == 0 || dy == 0 || std::llabs(dx) == std::llabs(dy);
  if (octilinear) {
    double stepLength = length / steps;
    // A diagonal step is √2 long, so a t of 15 is 10.6 steps: an exit takes 11 and an entry 10.
    double k = along > 0 ? std::ceil(t / stepLength) : std::floor(t / stepLength);
    if (k <= 0) return 0;
    *outX = static_cast<std::int32_t>(sx + (dx / steps) * static_cast<std::int64_t>(k));
    *outY = static_cast<std::int32_t>(sy + (dy / steps) * static_cast<std::int64_t>(k));
  } else {
    *outX = static_cast<std::int32_t>(std::nearbyint(sx + u.x * t));
    *outY = static_cast<std::int32_t>(std::nearbyint(sy + u.y * t));
  }
  return along > 0 ? 2 : 1;
}

namespace {

// Either a straight segment or an arc. `o` holds only the circle and sweep that OnArc and
// CommonPoints need; its `arcPoints` stay empty, so it must not be passed to Distance or
// Projections.
struct Piece {
  bool arc;
  Vec s;
  Vec e;
  Obstacle o;  // the arc
};

Piece MakePiece(std::int32_t sx, std::int32_t sy, std::int32_t ex, std::int32_t ey, std::uint8_t isArc,
                std::int32_t radius, std::int32_t cx, std::int32_t cy, std::uint8_t arcDir) {
  Piece p{isArc == 1 && radius > 0, {double(sx), double(sy)}, {double(ex), double(ey)}, {}};
  if (p.arc) {
    p.o.arc = true;
    p.o.shape = 1;
    p.o.centre = {double(cx), double(cy)};
    p.o.radius = radius;
    // Counter-clockwise from the first end to the second; direction 1 swaps them.
    if (arcDir == 1) SetArcSweep(p.o, p.e, p.s);
    else SetArcSweep(p.o, p.s, p.e);
  }
  return p;
}

// Solves for the positions t where a + t(b - a) is at distance r from c. They aren't limited to
// the segment, so the caller must filter them. From (-10,0) to (10,0) with radius 5 about the
// origin, A is 400, B -400 and C 75, giving t 0.25 and 0.75.
void LineCircle(Vec a, Vec b, Vec c, double r, std::vector<double>& ts) {
  Vec d = b - a;
  Vec f = a - c;
  double A = Dot(d, d);
  if (A == 0) return;
  double B = 2 * Dot(f, d);
  double C = Dot(f, f) - r * r;
  double disc = B * B - 4 * A * C;
  double tol = 1e-9 * std::max(1.0, A);
  // Rounding can push a tangent's discriminant slightly below zero. Such a case is kept and yields
  // the same position twice, which does no harm when the nearest is chosen.
  if (disc < -tol) return;
  disc = std::max(0.0, disc);
  double sq = std::sqrt(disc);
  ts.push_back((-B - sq) / (2 * A));
  ts.push_back((-B + sq) / (2 * A));
}

bool OnArc(const Obstacle& o, Vec p) { return InSweep(o, std::atan2(p.y - o.centre.y, p.x - o.centre.x)); }


// The common points of two segments (straight or arc). overlap: the two run
// along one line, and the only point given is the overlap's point nearest to the
// first start.
std::vector<Vec> CommonPoints(const Piece& p, const Piece& q, bool& overlap) {
  std::vector<Vec> hits;
  overlap = false;
  const double eps = 1e-9;
  if (!p.arc && !q.arc) {
    Vec r = p.e - p.s;
    Vec s = q.e - q.s;
    double den = Cross(r, s);
    Vec qp = q.s - p.s;
    if (den == 0) {
      // The lines are parallel, and a non-zero product here means they are also apart.
      if (Cross(qp, r) != 0) return hits;
      // One line: the overlap's point nearest to the first start.
      double rr = Dot(r, r);
      if (rr == 0) {
        if (DistPointSeg(p.s, q.s, q.e) > 0.5) return hits;
        hits.push_back(p.s);
      } else {
        double t0 = Dot(q.s - p.s, r) / rr;
        double t1 = Dot(q.e - p.s, r) / rr;
        double lo = std::max(0.0, std::min(t0, t1));
        double hi = std::min(1.0, std::max(t0, t1));
        if (lo > hi + eps) return hits;
        // Segments that only touch end to end share a point but don't overlap. From (0,0) to
        // (10,0) against (6,0) to (14,0), lo is 0.6 and hi 1, so this is an overlap starting at
        // (6,0).
        overlap = hi - lo > eps && Dot(s, s) > 0;
        hits.push_back(p.s + r * lo);
      }
    } else {
      // t is the position on the first segment and u on the second, and both must lie within 0 to
      // 1.
      double t = Cross(qp, s) / den;
      double u = Cross(qp, r) / den;
      if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) return hits;
      hits.push_back(p.s + r * t);
    }
  } else if (p.arc != q.arc) {
    const Piece& line = p.arc ? q : p;
    const Piece& arc = p.arc ? p : q;
    std::vector<double> ts;
    LineCircle(line.s, line.e, arc.o.centre, arc.o.radius, ts);
    for (double t : ts)
      if (t >= -eps && t <= 1 + eps) {
        Vec h = line.s + (line.e - line.s) * t;
        if (OnArc(arc.o, h)) hits.push_back(h);
      }
  } else {
    Vec d = q.o.centre - p.o.centre;
    double dist = Len(d);
    double r0 = p.o.radius;
    double r1 = q.o.radius;
    // Circles with one centre give no single crossing point and report none. Half a unit of
    // allowance keeps tangent arcs whose coordinates were rounded.
    if (dist == 0 || dist > r0 + r1 + 0.5 || dist < std::fabs(r0 - r1) - 0.5) return hits;
    // `a` is the distance from the first centre to the line through both crossings, and `h` is
    // half their separation. Two radii of 5 with centres 6 apart give 3 and 4.
    double a = (r0 * r0 - r1 * r1 + dist * dist) / (2 * dist);
    double h = std::sqrt(std::max(0.0, r0 * r0 - a * a));
    Vec m = p.o.centre + d * (a / dist);
    Vec n{-d.y / dist, d.x / dist};
    for (Vec c : {m + n * h, m - n * h})
      if (OnArc(p.o, c) && OnArc(q.o, c)) hits.push_back(c);
  }
  return hits;
}

std::uint8_t NearestCommonPoint(const Piece& p, const Piece& q, double slack, std::int32_t* outX,
                                std::int32_t* outY) {
  bool overlap = false;
  std::vector<Vec> hits = CommonPoints(p, q, overlap);
  // A touch within the slack of the first start is where the first segment
  // leaves, not a crossing; a run along the other segment from there is.
  if (slack >= 0 && !overlap)
    hits.erase(std::remove_if(hits.begin(), hits.end(), [&](Vec h) { return Len(h - p.s) <= slack; }), hits.end());
  if (hits.empty()) return 0;
  Vec best = hits.front();
  for (Vec h : hits)
    if (Len(h - p.s) < Len(best - p.s)) best = h;
  *outX = static_cast<std::int32_t>(std::nearbyint(best.x));
  *outY = static_cast<std::int32_t>(std::nearbyint(best.y));
  return 1;
}

}  // namespace

PATHORN_API std::uint8_t GetCrossPoint2Seg(
    std::int32_t sx1, std::int32_t sy1, std::int32_t ex1, std::int32_t ey1, std::uint8_t isArc1,
    std::int32_t radius1, std::int32_t cx1, std::int32_t cy1, std::uint8_t arcDir1,
    std::int32_t sx2, std::int32_t sy2, std::int32_t ex2, std::int32_t ey2, std::uint8_t isArc2,
    std::int32_t radius2, std::int32_t cx2, std::int32_t cy2, std::uint8_t arcDir2, std::int32_t* outX,
    std::int32_t* outY) {
  Piece p = MakePiece(sx1, sy1, ex1, ey1, isArc1, radius1, cx1, cy1, arcDir1);
  Piece q = MakePiece(sx2, sy2, ex2, ey2, isArc2, radius2, cx2, cy2, arcDir2);
  // A negative slack switches the start filter off, so a touch at the first start counts as a
  // crossing.
  return NearestCommonPoint(p, q, -1, outX, outY);
}

PATHORN_API std::uint8_t GetCrossPoint2SegPastStart(
    std::int32_t sx1, std::int32_t sy1, std::int32_t ex1, std::int32_t ey1, std::uint8_t isArc1,
    std::int32_t radius1, std::int32_t cx1, std::int32_t cy1, std::uint8_t arcDir1,
    std::int32_t sx2, std::int32_t sy2, std::int32_t ex2, std::int32_t ey2, std::uint8_t isArc2,
    std::int32_t radius2, std::int32_t cx2, std::int32_t cy2, std::uint8_t arcDir2, std::int32_t slack,
    std::int32_t* outX, std::int32_t* outY) {
  Piece p = MakePiece(sx1, sy1, ex1, ey1, isArc1, radius1, cx1, cy1, arcDir1);
  Piece q = MakePiece(sx2, sy2, ex2, ey2, isArc2, radius2, cx2, cy2, arcDir2);
  // Raising a negative slack to 0 keeps the filter on; even then a hit exactly at the start is
  // dropped unless the segments overlap.
  return NearestCommonPoint(p, q, std::max(0, slack), outX, outY);
}

PATHORN_API std::uint8_t IsPoint2Obstacle(
    std::int32_t px, std::int32_t py, std::int32_t width, std::int32_t clearance,
    std::int32_t bodyL, std::int32_t bodyT, std::int32_t bodyR, std::int32_t bodyB, std::int32_t angle,
    std::int32_t cx, std::int32_t cy, std::uint8_t shape, std::int32_t msx, std::int32_t msy, std::int32_t mex,
    std::int32_t mey, std::int32_t mWidth, std::uint8_t mIsArc, std::int32_t mRadius, std::uint8_t) {
  Obstacle o = MakeObstacle(bodyL, bodyT, bodyR, bodyB, angle, cx, cy, shape, msx, msy, mex, mey, mWidth, mIsArc,
                            mRadius);
  // The comparison is strict, so a point exactly at the required distance is clear. `width` is a
  // full width and is halved here.
  return Distance(o, {double(px), double(py)}) < clearance + width / 2.0 ? 1 : 0;
}

PATHORN_API std::uint8_t IsPan2Obstacle(
    std::int32_t px, std::int32_t py, std::int32_t halfWidth,
    std::int32_t bodyL, std::int32_t bodyT, std::int32_t bodyR, std::int32_t bodyB, std::int32_t angle,
    std::int32_t cx, std::int32_t cy, std::uint8_t shape, std::int32_t msx, std::int32_t msy, std::int32_t mex,
    std::int32_t mey, std::int32_t mWidth, std::uint8_t mIsArc, std::int32_t mRadius, std::uint8_t,
    std::int32_t clearance) {
  Obstacle o = MakeObstacle(bodyL, bodyT, bodyR, bodyB, angle, cx, cy, shape, msx, msy, mex, mey, mWidth, mIsArc,
                            mRadius);
  // Takes half the width directly, unlike IsPoint2Obstacle. Adding as doubles avoids overflow of
  // the 32-bit sum.
  return Distance(o, {double(px), double(py)}) < double(clearance) + halfWidth ? 1 : 0;
}

// Gives the side code of the normal to the second segment, from (cx,cy) to (x2,y2), that points to
// where the first one came from. For (0,0), (10,0), (10,10) that is west, side 3. Segments in one
// line or of zero length give 0, as no side is defined.
PATHORN_API std::uint8_t GetQieOri(std::int32_t x1, std::int32_t y1, std::int32_t cx, std::int32_t cy,
                                   std::int32_t x2, std::int32_t y2) {
  Vec a{double(x1), double(y1)};
  Vec c{double(cx), double(cy)};
  Vec b{double(x2), double(y2)};
  Vec second = b - c;
  Vec first = c - a;
  if (Len(second) == 0 || Len(first) == 0 || Cross(first, second) == 0) return 0;
  Vec n{-second.y, second.x};
  if (Dot(n, a - c) < 0) n = n * -1.0;
  return SideOfVector(n);
}

// Tells by the sign of a dot product whether (cx,cy) lies ahead of (ax,ay) towards (hx,hy), giving
// 1, or behind it, giving -1. Square to that direction, or with coinciding points, it is 0.
PATHORN_API std::int32_t GetRelaRutePointWithPStartPEnd(std::int32_t cx, std::int32_t cy, std::int32_t ax,
                                                        std::int32_t ay, std::int32_t hx, std::int32_t hy) {
  double d = (double(hx) - ax) * (double(cx) - ax) + (double(hy) - ay) * (double(cy) - ay);
  return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// Returns 1 when the point lies strictly on the side of the line named by the orientation; a point
// on the line gives 0. For a line from (0,0) to (10,0) and side 1, which is up, the point (5,3)
// gives 1.
PATHORN_API std::uint8_t JustPointStartforRoute(std::uint8_t orientation, std::int32_t sx, std::int32_t sy,
                                                std::int32_t ex, std::int32_t ey, std::int32_t px,
                                                std::int32_t py) {
  Vec v = SideVector(orientation);
  if (v.x == 0 && v.y == 0) return 0;
  Vec s{double(sx), double(sy)};
  Vec e{double(ex), double(ey)};
  Vec d = e - s;
  Vec n{-d.y, d.x};
  // A segment of zero length has no normal, so the orientation itself serves as one.
  if (Len(d) == 0) n = v;
  if (Dot(n, v) < 0) n = n * -1.0;
  return Dot(Vec{double(px), double(py)} - s, n) > 0 ? 1 : 0;
}
