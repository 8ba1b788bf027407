/*
 * Draws handles and dotted guides for shapes being edited, and locates the middle of a circular
 * arc. World points pass through the view's screen conversion before they reach the canvas. The
 * arc search builds two opposite candidates on the line through the centre and the chord's
 * midpoint, then lets a pixel of a scratch drawing decide between them. That search overwrites the
 * scratch canvas, so it must not be one whose picture is still needed.
 */
#include "schematic/model/EditHandles.h"

#include <cmath>

#include "geometry/LineGeometry.h"
#include "platform/Numerics.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

namespace {

using platform::Extended;

// Enough for any bracket within the 32-bit plane: each round halves it.
constexpr int kMaxBisectRounds = 64;

// The sum is formed in Extended because two large 32-bit coordinates could overflow before the
// halving.
TPoint Midpoint(const TPoint& a, const TPoint& b) {
  return {static_cast<std::int32_t>(platform::Round((static_cast<Extended>(a.X) + b.X) / 2)),
          static_cast<std::int32_t>(platform::Round((static_cast<Extended>(a.Y) + b.Y) / 2))};
}

// The arc of the ellipse with radii (rx, ry) about the centre between the rays through
// two world points, counter-clockwise from the first, with a dotted one-pixel pen.
void DrawGuideArc(platform::Canvas& canvas, const TSchPCBView& view, const TPoint& center, std::int32_t rx,
                  std::int32_t ry, const TPoint& from, const TPoint& to, platform::TColor color) {
  // The two corners span the ellipse's box, while the from and to points only give directions.
  // Swapping from and to therefore yields the complementary part of the ellipse.
  SetPen(canvas, color, platform::PenStyle::Dot, 1);
  const platform::CanvasPoint a = ScreenPoint(view, Offset(center, -rx, -ry));
  const platform::CanvasPoint b = ScreenPoint(view, Offset(center, rx, ry));
  const platform::CanvasPoint f = ScreenPoint(view, from), t = ScreenPoint(view, to);
  canvas.Arc(a.X, a.Y, b.X, b.Y, f.X, f.Y, t.X, t.Y);
  canvas.SetPenStyle(platform::PenStyle::Solid);
}

}  // namespace

platform::CanvasPoint ToScreenPoint(const TPoint& point, const platform::Canvas&, const TSchPCBView& view) {
  return ScreenPoint(view, point);
}

platform::CanvasPoint ToScreenPointUnflipped(const TPoint& point, const platform::Canvas&, const TSchPCBView& view) {
  return {view.ToScreenX(point.X), view.ToScreenY(point.Y)};
}

void DrawHandle(platform::Canvas& canvas, const TSchPCBView& view, const TPoint& point, platform::TColor color) {
  canvas.SetPenColor(color);
  canvas.SetPenWidth(5);
  const platform::CanvasPoint s = ScreenPoint(view, point);
  // The rectangle reaches only one pixel to each side of the point; the 5-pixel pen gives the
  // handle its visible size.
  canvas.Rectangle(s.X - 1, s.Y + 1, s.X + 1, s.Y - 1);
}

void DrawDottedLine(platform::Canvas& canvas, const TSchPCBView& view, const TPoint& a, platform::TColor color,
                    const TPoint& b) {
  SetPen(canvas, color, platform::PenStyle::Dot, 1);
  const platform::CanvasPoint sa = ScreenPoint(view, a), sb = ScreenPoint(view, b);
  canvas.MoveTo(sa.X, sa.Y);
  canvas.LineTo(sb.X, sb.Y);
  canvas.SetPenStyle(platform::PenStyle::Solid);
}

void DrawPieGuide(platform::Canvas& canvas, const TSchPCBView& view, const TPieChart& pie, platform::TColor color) {
  // The end point goes in before the start point, so the counter-clockwise arc covers what the pie
  // leaves out: for a pie from 0 to 90 degrees the guide runs from 90 round to 360.
  DrawGuideArc(canvas, view, pie.GetCenter(), pie.GetRadius(), pie.GetRadius(), pie.GetEndPoint(),
               pie.GetStartPoint(), color);
}

void DrawEllipticalArcGuide(platform::Canvas& canvas, const TSchPCBView& view, const TEllipticalArc& arc,
                            platform::TColor color) {
  DrawGuideArc(canvas, view, arc.GetCenter(), arc.GetXRadius(), arc.GetYRadius(), arc.GetEndPoint(),
               arc.GetStartPoint(), color);
}

void PointsAtDoubleRadius(std::int32_t r, const TPoint& p1, const TPoint& p2, TPoint& first, TPoint& second) {
  GetArcOutPoint(r, p1.X, p1.Y, p2.X, p2.Y, &first, &second);
}

// Each round keeps a on the far side of the distance and b on the near side. With c at (0, 0), d =
// 1000, a = (2000, 0) and b = (400, 0), the midpoint 1200 replaces a, the next midpoint 800
// replaces b, and the third, 1000, is returned.
TPoint BisectToDistance(TPoint a, TPoint b, const TPoint& c, std::int32_t d) {
  TPoint m = Midpoint(a, b);
  for (int round = 0; round < kMaxBisectRounds; ++round) {
    // Scaling down by 1000 keeps the squares small; the root is scaled back up before it is
    // compared with d.
    const Extended dx = (static_cast<Extended>(m.X) - c.X) / 1000;
    const Extended dy = (static_cast<Extended>(m.Y) - c.Y) / 1000;
    const Extended distance = std::sqrt(dx * dx + dy * dy) * 1000;
    // Midpoints are whole numbers and may never hit d exactly, hence the tolerance of less than 1.
    if (distance == d || std::fabs(distance - d) < 1) return m;
    if (d < distance)
      a = m;
    else
      b = m;
    const TPoint next = Midpoint(a, b);
    if (next == m) return m;
    m = next;
  }
  return m;
}

TPoint FindArcMiddle(std::int32_t r, const TPoint& startPoint, const TPoint& endPoint, const TPoint& center,
                     const TSchPCBView& view, platform::Canvas& scratch) {
  const TPoint m = Midpoint(startPoint, endPoint);
  SetBrush(scratch, kWhite, platform::BrushStyle::Solid);
  SetPen(scratch, kWhite, platform::PenStyle::Solid, scratch.GetPenWidth());
  // Clearing to white matters because the final test reads any black pixel as part of the arc. The
  // pen width stays as the caller set it.
  scratch.FillRect(scratch.ClipRect());
  SetBrush(scratch, kBlack, platform::BrushStyle::Solid);
  SetPen(scratch, kBlack, platform::PenStyle::Solid, scratch.GetPenWidth());
  const platform::CanvasPoint a = ScreenPoint(view, Offset(center, -r, -r));
  const platform::CanvasPoint b = ScreenPoint(view, Offset(center, r, r));
  const platform::CanvasPoint s = ScreenPoint(view, startPoint), e = ScreenPoint(view, endPoint);
  scratch.Arc(a.X, a.Y, b.X, b.Y, s.X, s.Y, e.X, e.Y);

  TPoint q1, q2;
  // The chord's midpoint is level with the centre, so the candidates lie straight to the right and
  // left.
  if (m.Y == center.Y) {
    q1 = Offset(center, r, 0);
    q2 = Offset(center, -r, 0);
  } else if (m.X == center.X) {
    // Handled apart because PointsAtDoubleRadius needs two points with different x.
    q1 = Offset(center, 0, r);
    q2 = Offset(center, 0, -r);
  } else {
    TPoint e1, e2;
    // Measured from m, both points lie outside the circle while m lies inside, which is the
    // bracket the bisection needs. With r = 1000000 and m 600000 from the centre, they are about
    // 2600000 and 1400000 from the centre.
    PointsAtDoubleRadius(r, center, m, e1, e2);
    q1 = BisectToDistance(e1, m, center, r);
    q2 = BisectToDistance(e2, m, center, r);
  }
  const platform::CanvasPoint p = ScreenPoint(view, q1);
  // Only q1 is tested. If its pixel is not black, for instance because the point falls outside the
  // canvas, q2 is returned unchecked.
  return scratch.Pixel(p.X, p.Y) == kBlack ? q1 : q2;
}

}  // namespace schematic
