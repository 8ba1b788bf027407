/*
 * Computes a pad or via contour once in board units and then keeps it as finished points. Build
 * lays the points out unturned about the centre and passes them through Turned; Rotate and MoveBy
 * later change the stored points directly, so the original width, height and angle are not needed
 * again. Kind decides which of the centres, radius and corners are valid, and Draw reads only
 * those while converting them to pixels.
 */
#include "board/model/tracks/ElecPadOutLine.h"

#include "board/model/ModelHelpers.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/Geomira.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Turns first and mirrors second, both about c. The order matters: mirroring first would make a
// bottom contour turn the opposite way.
TPoint Turned(TPoint p, TPoint c, double rotation, std::uint8_t side) {
  TPoint r;
  RotatePoint(&r, p.X, p.Y, c.X, c.Y, rotation);
  if (side == 0) FlipPoint(&r, r.X, r.Y, c.X, c.Y);
  return r;
}

}  // namespace

void TElecPadOutLine::Build(TPoint c, std::int32_t w, std::int32_t h, double rotation, std::uint8_t side,
                            std::uint8_t shape) {
  // Reset first, so that an unknown shape code leaves a contour that Draw skips, whatever older
  // points remain.
  Kind = kNone;
  Vertical = 0;
  Side = side;
  // Sums are formed in 64 bits and clamped by at, so a contour near the edge of the 32-bit range
  // cannot wrap round.
  const std::int64_t x = c.X, y = c.Y;
  auto at = [](std::int64_t px, std::int64_t py) { return TPoint{platform::ClampToInt32(px), platform::ClampToInt32(py)}; };
  if (shape == 1) {
    if (w == h) {
      Kind = kCircle;
      Center1 = c;
      Radius = w / 2;
      return;
    }
    TPoint a, b;
    if (w < h) {
      Vertical = 1;
      // Width 60 and height 100 give r = 30, arc centres at y + 20 and y - 20, and straight sides
      // at x - 30 and x + 30.
      const std::int64_t r = w / 2;
      a = at(x, y + h / 2 - r);
      b = at(x, y + r - h / 2);
      Corners = std::array<TPoint, 4>{at(x - r, a.Y), at(x - r, b.Y), at(x + r, a.Y), at(x + r, b.Y)};
      Radius = static_cast<std::int32_t>(r);
    } else {
      const std::int64_t r = h / 2;
      a = at(x + r - w / 2, y);
      b = at(x + w / 2 - r, y);
      Corners = std::array<TPoint, 4>{at(a.X, y + r), at(b.X, y + r), at(a.X, y - r), at(b.X, y - r)};
      Radius = static_cast<std::int32_t>(r);
    }
    Center1 = Turned(a, c, rotation, side);
    Center2 = Turned(b, c, rotation, side);
    // The corners were derived from the unturned a and b, so they are turned only now, each
    // exactly once.
    for (TPoint& q : Corners) q = Turned(q, c, rotation, side);
    Kind = kObround;
  } else if (shape == 2) {
    const std::int64_t hx = w / 2, hy = h / 2;
    Corners = std::array<TPoint, 4>{at(x - hx, y + hy), at(x + hx, y + hy), at(x + hx, y - hy), at(x - hx, y - hy)};
    for (TPoint& q : Corners) q = Turned(q, c, rotation, side);
    Kind = kRectangle;
  }
}

void TElecPadOutLine::Rotate(TPoint centre, double angle) {
  // The angle is applied as given on both sides, and Side and Vertical keep their values from
  // Build.
  auto turn = [&](TPoint& p) { RotatePoint(&p, p.X, p.Y, centre.X, centre.Y, angle); };
  if (Kind == kCircle) turn(Center1);
  if (Kind == kObround) {
    turn(Center1);
    turn(Center2);
  }
  if (Kind == kObround || Kind == kRectangle)
    for (TPoint& q : Corners) turn(q);
}

void TElecPadOutLine::MoveBy(std::int32_t dx, std::int32_t dy) {
  auto move = [&](TPoint& p) { p = OffsetShapePoint(p, dx, dy); };
  if (Kind == kCircle) move(Center1);
  if (Kind == kObround) {
    move(Center1);
    move(Center2);
  }
  if (Kind == kObround || Kind == kRectangle)
    for (TPoint& q : Corners) move(q);
}

void TElecPadOutLine::Draw(std::uint8_t canvasSel) const {
  platform::Canvas* canvas = canvasSel == 1 ? DrawingContext.BufferCanvas : DrawingContext.WindowCanvas;
  const TSchPCBView* view = DrawingContext.CurrentView;
  if (canvas == nullptr || view == nullptr || Kind == kNone) return;
  auto px = [&](TPoint p) { return WorldToPixel(*view, p.X, p.Y); };
  const std::int32_t r = platform::ClampToInt32(view->ToScreenLength(Radius));
  canvas->SetPenColor(platform::clWhite);
  auto line = [&](TPoint a, TPoint b) {
    const platform::CanvasPoint pa = px(a), pb = px(b);
    canvas->MoveTo(pa.X, pa.Y);
    canvas->LineTo(pb.X, pb.Y);
  };
  if (Kind == kCircle) {
    const platform::CanvasPoint p = px(Center1);
    canvas->SetBrushStyle(platform::BrushStyle::Clear);
    canvas->Ellipse(p.X - r, p.Y - r, p.X + r, p.Y + r);
  } else if (Kind == kObround) {
    line(Corners[0], Corners[1]);
    line(Corners[2], Corners[3]);
    auto arc = [&](TPoint centre, TPoint from, TPoint to) {
      // Mirroring reverses the order of the points round the centre, so the ends are swapped;
      // otherwise the arc would bulge into the obround.
      if (Side == 0) std::swap(from, to);
      const platform::CanvasPoint c = px(centre), f = px(from), t = px(to);
      canvas->Arc(c.X - r, c.Y - r, c.X + r, c.Y + r, f.X, f.Y, t.X, t.Y);
    };
    // Corners 0 and 2 belong to Center1 and 1 and 3 to Center2 in both layouts; only the running
    // direction differs.
    if (Vertical == 1) {
      arc(Center1, Corners[2], Corners[0]);
      arc(Center2, Corners[1], Corners[3]);
    } else {
      arc(Center1, Corners[0], Corners[2]);
      arc(Center2, Corners[3], Corners[1]);
    }
  } else {
    line(Corners[0], Corners[1]);
    line(Corners[1], Corners[2]);
    line(Corners[2], Corners[3]);
    line(Corners[3], Corners[0]);
  }
}

}  // namespace board
