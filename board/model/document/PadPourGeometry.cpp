/*
 * Turns the size, rotation and mirror flag of a pad or via into the shape a pour has to avoid and
 * the relief spokes that bridge the gap. A pad goes through in steps: its shape is built with
 * nominal spoke ends, those ends are laid onto the edge of the grown pad, and each laid end is cut
 * to the pour contour. The mirror flag is not kept in the shape, so the same value has to be
 * passed at every step. Shapes are turned first and mirrored second, and work in the pad's own
 * frame undoes the two in reverse. Coordinate sums run in 64 bits or double and are clamped to 32
 * bits.
 */
#include "board/model/document/PadPourGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "board/model/pads/BasePan.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "geometry/Geomira.h"
#include "platform/Numerics.h"

namespace board {
namespace {

// Takes whole degrees, so callers holding 1/10000 degree divide by 10000 first.
TPoint Turned(TPoint p, TPoint about, double degrees) {
  TPoint out{0, 0};
  RotatePoint(&out, p.X, p.Y, about.X, about.Y, degrees);
  return out;
}

TPoint Mirrored(TPoint p, TPoint about) {
  TPoint out{0, 0};
  FlipPoint(&out, p.X, p.Y, about.X, about.Y);
  return out;
}

// Sums in 64 bits and saturates, so a shape near the edge of the coordinate range is squeezed
// there instead of wrapping to the far side.
std::int32_t Add(std::int64_t a, std::int64_t b) { return platform::ClampToInt32(a + b); }

std::array<TPoint, 4> AxisEnds(TPoint c, std::int64_t reachX, std::int64_t reachY) {
  return {TPoint{Add(c.X, -reachX), c.Y}, TPoint{Add(c.X, reachX), c.Y}, TPoint{c.X, Add(c.Y, reachY)},
          TPoint{c.X, Add(c.Y, -reachY)}};
}

// How far the ray from the pad's centre in the unit direction (ux, uy) runs
// inside the pad grown by `growth`: the circle grown, the rectangle with its
// sides moved out, in its own frame (the mirror undone, then the turn), or the
// slot's centre line grown by its half width and the growth.
double GrownReach(const TPadPourShape& shape, double ux, double uy, std::uint8_t mirror, double growth) {
  // Direction components below this count as zero, so a ray parallel to a side is never divided by
  // its near-zero component.
  constexpr double kTiny = 1e-12;
  if (shape.Kind == TPadPourShape::kCircle) return shape.Radius + growth;
  if (shape.Kind == TPadPourShape::kRectangle) {
    // The shape was turned and then mirrored, so the flip has to be undone before the turn.
    if (mirror == 1) ux = -ux;
    const double turn = -shape.Rotation / 10000.0 * std::numbers::pi / 180;
    const double px = ux * std::cos(turn) - uy * std::sin(turn);
    const double py = ux * std::sin(turn) + uy * std::cos(turn);
    // The ray leaves through whichever pair of sides it meets first. With half sizes 100 and 50,
    // growth 10 and a 45 degree ray, the candidates are 110 / 0.707 = 155.6 and 60 / 0.707 = 84.9,
    // so the reach is 84.9.
    double reach = std::numeric_limits<double>::max();
    if (std::fabs(px) > kTiny) reach = std::min(reach, (shape.HalfX + growth) / std::fabs(px));
    if (std::fabs(py) > kTiny) reach = std::min(reach, (shape.HalfY + growth) / std::fabs(py));
    return reach;
  }
  const double radius = shape.SlotWidth / 2.0 + growth;
  const double ax = static_cast<double>(shape.SlotEnd.X) - shape.SlotStart.X;
  const double ay = static_cast<double>(shape.SlotEnd.Y) - shape.SlotStart.Y;
  const double half = std::hypot(ax, ay) / 2;
  // A slot whose ends coincide is a plain disc; returning here also avoids dividing by zero below.
  if (half == 0) return radius;
  // Cosine and sine of the angle between the ray and the centre line, without sign because the
  // slot is symmetric about its centre. With half 100, radius 50 and a 45 degree ray, 50 / 0.707 =
  // 70.7 lies 50 along the line, within 100, so the ray leaves through a side.
  const double along = std::fabs((ux * ax + uy * ay) / (2 * half));
  const double across = std::fabs((uy * ax - ux * ay) / (2 * half));
  // Out through a side while the point there still lies beside the centre line,
  // else through the cap about the nearer end.
  if (across > kTiny && radius / across * along <= half) return radius / across;
  // Far intersection of the ray with the cap's circle. Straight along the line, along is 1 and
  // across 0, giving half + radius. The floor of zero keeps rounding from handing sqrt a negative
  // number.
  return half * along + std::sqrt(std::max(0.0, radius * radius - half * half * across * across));
}

}  // namespace

std::int32_t HalfRounded(std::int32_t value) { return platform::RoundToInt(value / static_cast<platform::Extended>(2)); }

// The kind and the equality of the sizes pick the branch. A kind that matches none leaves Kind at
// kNone and the spoke ends at their initial values, not at the position.
TPadPourShape PadPourShape(std::uint8_t kind, std::int32_t sizeX, std::int32_t sizeY, TPoint position,
                           std::int32_t rotation, std::uint8_t mirror, std::int32_t growth) {
  TPadPourShape shape;
  shape.Centre = position;
  shape.Rotation = rotation;
  shape.Growth = growth;
  const TPoint c = position;
  if (kind == kPanRound && sizeX == sizeY) {
    shape.Kind = TPadPourShape::kCircle;
    shape.Radius = HalfRounded(sizeX);
    shape.SpokeEnds = AxisEnds(c, std::int64_t{shape.Radius} + growth, std::int64_t{shape.Radius} + growth);
  } else if (kind == kPanRound) {
    shape.Kind = TPadPourShape::kSlot;
    // These halves truncate, unlike the rounded halves of the circle and rectangle: a size of 7
    // gives 3 here and 4 there.
    const std::int32_t hx = sizeX / 2;
    const std::int32_t hy = sizeY / 2;
    // The centre line follows the longer side and stops a half width short of each end. Sizes 60
    // by 100 give halves 30 and 50, a line from 20 above to 20 below the centre and a width of 60,
    // which with its round caps is 100 high again.
    if (sizeX < sizeY) {
      shape.SlotStart = {c.X, Add(c.Y, std::int64_t{hy} - hx)};
      shape.SlotEnd = {c.X, Add(c.Y, std::int64_t{hx} - hy)};
      shape.SlotWidth = Add(hx, hx);
    } else {
      shape.SlotStart = {Add(c.X, std::int64_t{hy} - hx), c.Y};
      shape.SlotEnd = {Add(c.X, std::int64_t{hx} - hy), c.Y};
      shape.SlotWidth = Add(hy, hy);
    }
    shape.SpokeEnds = AxisEnds(c, std::int64_t{hx} + growth, std::int64_t{hy} + growth);
    const double degrees = rotation / 10000.0;
    shape.SlotStart = Turned(shape.SlotStart, c, degrees);
    shape.SlotEnd = Turned(shape.SlotEnd, c, degrees);
    for (TPoint& end : shape.SpokeEnds) end = Turned(end, c, degrees);
    // Only the centre line is flipped here. SpokeEndsLaid flips the spoke ends after its own 45
    // degree turn, so flipping them here as well would cancel out.
    if (mirror == 1) {
      shape.SlotStart = Mirrored(shape.SlotStart, c);
      shape.SlotEnd = Mirrored(shape.SlotEnd, c);
    }
  } else if (kind == kPanRectangle) {
    shape.Kind = TPadPourShape::kRectangle;
    shape.HalfX = HalfRounded(sizeX);
    shape.HalfY = HalfRounded(sizeY);
    // The ends ignore the rotation; SpokeEndsLaid later moves them along their axes onto the
    // turned edge.
    shape.SpokeEnds = AxisEnds(c, std::int64_t{shape.HalfX} + growth, std::int64_t{shape.HalfY} + growth);
  }
  return shape;
}

std::array<TPoint, 4> SpokeEndsLaid(const TPadPourShape& shape, std::uint8_t angleByte, std::uint8_t mirror) {
  std::array<TPoint, 4> ends = shape.SpokeEnds;
  if (angleByte == 0)
    for (TPoint& end : ends) end = Turned(end, shape.Centre, 45.0);
  // A circle reaches equally far in every direction, so its turned ends are already on the edge.
  if (shape.Kind != TPadPourShape::kSlot && shape.Kind != TPadPourShape::kRectangle) return ends;
  if (mirror == 1)
    for (TPoint& end : ends) end = Mirrored(end, shape.Centre);
  for (TPoint& end : ends) {
    const double dx = static_cast<double>(end.X) - shape.Centre.X;
    const double dy = static_cast<double>(end.Y) - shape.Centre.Y;
    const double length = std::hypot(dx, dy);
    // An end on the centre has no direction to move along.
    if (length == 0) continue;
    const double reach = GrownReach(shape, dx / length, dy / length, mirror, shape.Growth);
    // An end exactly on the edge (a shape along the axes) stays as laid. Any
    // other is put two units beyond it: an end left inside by rounding, even by
    // a unit, would meet no copper.
    if (std::fabs(reach - length) < 1e-6) continue;
    // With half sizes 100 and 50 and growth 10, the upper end starts 60 out. Turned 45 degrees it
    // needs 84.9, so it is lengthened to 86.9, while the left end is shortened from 110 to the
    // same distance.
    const double to = reach + 2;
    end = {platform::ClampToInt32(platform::Round(shape.Centre.X + dx / length * to)),
           platform::ClampToInt32(platform::Round(shape.Centre.Y + dy / length * to))};
  }
  return ends;
}

// Cuts the spoke at its meetings with the contour, tests the middle of each piece and joins
// neighbouring inside pieces into runs.
bool SpokeInContour(const TPadPourShape& shape, std::uint8_t mirror, TPoint end, TPCBBoardOutLine& contour,
                    TPoint& from, TPoint& to) {
  const TPoint c = shape.Centre;
  const double dx = static_cast<double>(end.X) - c.X;
  const double dy = static_cast<double>(end.Y) - c.Y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return false;
  // Where the spoke meets the contour, as fractions of its length. The
  // contour's box brings its elements' boxes up to date.
  TRect outlineBox{};
  const TRect box{std::min(c.X, end.X), std::max(c.Y, end.Y), std::max(c.X, end.X), std::min(c.Y, end.Y)};
  if (!contour.GetBoundRect(outlineBox) || !TPCBBoardOutLine::BoxesOverlap(box, outlineBox)) return false;
  // The two ends are seeded so that a spoke crossing nothing still forms one piece to test.
  std::vector<double> cuts = {0.0, 1.0};
  for (std::int32_t i = 0; i < contour.GetLineCount(); ++i) {
    const TBasicLine& element = *contour.GetLine(i);
    if (!TPCBBoardOutLine::BoxesOverlap(box, element.GetBoundRect())) continue;
    TPoint hits[2]{};
    const std::int32_t n = CrossSegment(element, c, end, hits[0], hits[1]);
    for (std::int32_t k = 0; k < n; ++k) {
      // Projects the hit onto the spoke. On a spoke 200 long, a hit 50 out gives 50 * 200 / 40000
      // = 0.25; the clamp absorbs hits rounded past either end.
      const double along = (static_cast<double>(hits[k].X) - c.X) * dx + (static_cast<double>(hits[k].Y) - c.Y) * dy;
      cuts.push_back(std::clamp(along / (length * length), 0.0, 1.0));
    }
  }
  std::sort(cuts.begin(), cuts.end());
  const auto at = [&](double t) {
    return t <= 0 ? c
           : t >= 1 ? end
                    : TPoint{platform::ClampToInt32(platform::Round(c.X + dx * t)),
                             platform::ClampToInt32(platform::Round(c.Y + dy * t))};
  };
  // The stretches inside, joined where they meet; the last one that starts over
  // the pad (within rounding) is the one that leaves it.
  const double overPad = (GrownReach(shape, dx / length, dy / length, mirror, 0) + 2) / length;
  bool found = false, inside = false;
  double start = 0, stop = 0, runStart = 0;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    // Stretches shorter than a unit are rounding between two meetings.
    if ((cuts[i + 1] - cuts[i]) * length < 1) continue;
    // The middle is the point farthest from both cuts, where rounding is least likely to put it on
    // the wrong side.
    const bool in = contour.ContainsPointByNumber(at((cuts[i] + cuts[i + 1]) / 2));
    if (in && !inside) runStart = cuts[i];
    // Tests the start of the whole run, so later pieces of a run that began over the pad still
    // extend it. With overPad 0.4 and runs 0 to 0.2 and 0.3 to 0.8, both qualify and the second
    // replaces the first.
    if (in && runStart <= overPad) {
      found = true;
      start = runStart;
      stop = cuts[i + 1];
    }
    inside = in;
  }
  if (!found) return false;
  from = at(start);
  to = at(stop);
  // Rounding can bring both ends to one point, which is no spoke; from and to have been written by
  // then.
  return !(from == to);
}

std::array<TPoint, 4> PadRectangleCorners(const TPadPourShape& shape, std::uint8_t mirror) {
  const std::int32_t rotation = shape.Rotation;
  const TPoint c = shape.Centre;
  const std::int64_t rx = shape.HalfX, ry = shape.HalfY;
  std::array<TPoint, 4> corners = {TPoint{Add(c.X, -rx), Add(c.Y, ry)}, TPoint{Add(c.X, rx), Add(c.Y, ry)},
                                   TPoint{Add(c.X, rx), Add(c.Y, -ry)}, TPoint{Add(c.X, -rx), Add(c.Y, -ry)}};
  // Mirroring reverses the winding: the corners run clockwise from the upper left when unmirrored
  // and anticlockwise when mirrored.
  for (TPoint& p : corners) {
    p = Turned(p, c, rotation / 10000.0);
    if (mirror == 1) p = Mirrored(p, c);
  }
  return corners;
}

// Sets no spoke ends, rotation or growth, so the result is not meant for SpokeEndsLaid.
TPadPourShape ViaPourShape(std::uint8_t kind, std::int32_t sizeX, std::int32_t sizeY, TPoint position) {
  TPadPourShape shape;
  shape.Centre = position;
  const TPoint c = position;
  if (kind == kPanRound && sizeX == sizeY) {
    shape.Kind = TPadPourShape::kCircle;
    shape.Radius = HalfRounded(sizeX);
  } else if (kind == kPanRound) {
    shape.Kind = TPadPourShape::kSlot;
    const std::int32_t hx = sizeX / 2;
    const std::int32_t hy = sizeY / 2;
    const std::int32_t h = std::min(hx, hy);
    // One formula serves both orientations, since the offset along the shorter side is zero. Sizes
    // 100 by 60 give halves 50 and 30 and h 30: the line runs from 20 left to 20 right at the
    // centre's height, 60 wide.
    shape.SlotStart = {Add(c.X, std::int64_t{h} - hx), Add(c.Y, std::int64_t{hy} - h)};
    shape.SlotEnd = {Add(c.X, std::int64_t{hx} - h), Add(c.Y, std::int64_t{h} - hy)};
    shape.SlotWidth = Add(h, h);
  } else if (kind == kPanRectangle) {
    shape.Kind = TPadPourShape::kRectangle;
    shape.HalfX = HalfRounded(sizeX);
    shape.HalfY = HalfRounded(sizeY);
  }
  return shape;
}

}  // namespace board
