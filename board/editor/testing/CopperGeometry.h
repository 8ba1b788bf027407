#pragma once
// The plane geometry of the board checkers, in doubles and board units, of
// their own: no clearance, outline or obstacle routine of the model is used.
// Copper is a stroked figure (TCore): a segment, a circular arc or a convex
// quadrilateral, widened on every side by its half width; the gap between two
// figures is what separates their copper. Test support, not a feature of the
// editor.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {
class TLayerStack;
class TPan;
class TElecPad;
class TTrackSeg;
class TBasicLine;
class TPCBBoardOutLine;
}  // namespace board

namespace board::testing::copper {

struct TVec {
  double X = 0, Y = 0;
};

// A stroked figure: a segment (a point when its ends are equal), a circular arc
// or a convex quadrilateral, widened on every side by Half.
struct TCore {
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
    const auto clamp = [](double v) {
      return static_cast<std::int32_t>(std::clamp(v, -2147483647.0, 2147483647.0));
    };
    return {clamp(std::floor(Left)), clamp(std::ceil(Top)), clamp(std::ceil(Right)), clamp(std::floor(Bottom))};
  }
};

TVec operator-(TVec a, TVec b);
TVec operator+(TVec a, TVec b);
TVec operator*(TVec a, double k);
double Dot(TVec a, TVec b);
double Cross(TVec a, TVec b);
double Length(TVec a);
TVec ToVec(TPoint p);
// Turned counter-clockwise by `degrees` about `c`.
TVec Turned(TVec p, TVec c, double degrees);
double PointSegment(TVec p, TVec a, TVec b);
double SegmentSegment(TVec a, TVec b, TVec c, TVec d);

TCore Segment(TVec a, TVec b, double half);
// The arc counter-clockwise from `from` to `to` about `centre`; equal ends make
// a full circle when `fullWhenClosed`, else a point.
TCore Arc(TVec centre, double radius, TVec from, TVec to, double half, bool fullWhenClosed);
TVec ArcPoint(const TCore& arc, double angle);
// The distance between the figures before widening, and the gap between
// their copper (0 when they meet).
double CoreDistance(const TCore& a, const TCore& b);
double Gap(const TCore& a, const TCore& b);
// Whether a point lies on the figure's copper (within `slack`).
bool OnCopper(const TCore& core, TVec p, double slack);

TBox BoxOf(TVec p);
TBox CopperBox(const TCore& c);

// A closed contour as a polygon: its lines, and its arcs cut into chords that
// stray less than a few units from them.
std::vector<TVec> ContourPolygon(const board::TPCBBoardOutLine& contour);
bool InPolygon(const std::vector<TVec>& poly, TVec p);
double ToBoundary(const std::vector<TVec>& poly, TVec p);

// The placed shape of a pad or via on a layer: circle, oblong or rectangle,
// turned by `rotation` (1/10000 degree) about its centre, mirrored about the
// centre's vertical when `mirror`. False for no shape there.
bool ShapeCore(const board::TPan* pan, TVec centre, std::int32_t rotation, bool mirror, TCore& core);
TVec PadCentre(const board::TElecPad& pad);
// A pad's shape on a copper layer of the board with this stack: a pad on the
// bottom side has there what its footprint has on the other side (top and
// bottom exchanged, the inner layers in use taken in reverse order).
const board::TPan* PadShapeOn(const board::TElecPad& pad, std::int32_t layer, const board::TLayerStack& stack);
// A track segment's line or arc stroked with its width.
TCore SegmentCore(const board::TTrackSeg& seg);
// A line or arc element stroked with `half` on each side.
TCore ElementCore(const board::TBasicLine& e, double half);
TVec Middle(const TCore& c);

// Lengths in mil with two decimals, and a point as "(x, y)" in mil.
std::string Mil(double units);
std::string At(TVec p);

}  // namespace board::testing::copper
