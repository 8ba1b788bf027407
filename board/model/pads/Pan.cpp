/*
 * Turns a pad shape's kind and two sizes into geometry: an outline about the origin, a closed
 * polygon, the figure to draw and a bounding box. Changing a size or assigning another shape
 * rebuilds the outline at once, while the closed polygon changes only when BuildShapePolygon is
 * called. Draw goes through ComputeDrawPoints to the static ComputeFigure, which places the
 * figure, turns it, then mirrors it. Board mirroring also reads the shared DrawingContext for its
 * axis.
 */
#include "board/model/pads/Pan.h"

#include <algorithm>
#include <limits>
#include <span>

#include "board/model/display/DrawingLayer.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Half of a size rounded to the nearest, halves to even.
std::int32_t RoundHalf(std::int32_t size) { return platform::RoundToInt(static_cast<platform::Extended>(size) / 2); }

void Turn(TPoint& point, TPoint about, double angle) {
  RotatePoint(&point, point.X, point.Y, about.X, about.Y, angle);
}

void Mirror(TPoint& point, std::int32_t axisX) { FlipPoint(&point, point.X, point.Y, axisX, point.Y); }

}  // namespace

// UpdateOutline runs here because the size setters skip equal values; without it, setting a size
// to its default would leave the outline without points.
TPan::TPan() {
  ImportLayer = -3;
  ShapePolygon.clear();
  UpdateOutline();
}

// ShapePolygon is not touched here, so a caller that needs it for the new size has to run
// BuildShapePolygon again.
void TPan::SetXSize(std::int32_t value) {
  if (XSize == value) return;
  XSize = value;
  UpdateOutline();
}

void TPan::SetYSize(std::int32_t value) {
  if (YSize == value) return;
  YSize = value;
  UpdateOutline();
}

void TPan::Assign(const TBasePan* source) {
  if (source == nullptr) return;
  AssignBase(source);
  UpdateOutline();
}

// Assign carries the base part and rebuilds the outline, so ImportLayer and ShapePolygon stay with
// their own object and are not exchanged.
void TPan::Swap(TPan* other) {
  if (other == nullptr) return;
  TPan temporary;
  temporary.Assign(this);
  Assign(other);
  other->Assign(&temporary);
}

void TPan::UpdateOutline() {
  const std::int32_t hx = platform::Half(XSize);
  const std::int32_t hy = platform::Half(YSize);
  Outline.SetPointCount(4);
  Outline.SetPoint(1, {-hx, hy});
  Outline.SetPoint(2, {-hx, -hy});
  Outline.SetPoint(3, {hx, -hy});
  Outline.SetPoint(4, {hx, hy});
}

void TPan::GetOutline(std::vector<TPoint>& points) const {
  if (Outline.GetPointCount() < 4) return;
  points = Outline.GetPoints();
}

// Only a round shape of equal sizes takes the circle branch. The rectangle's corners run the
// opposite way round to those of UpdateOutline, and its halves are rounded, not cut: a size of 7
// gives 4 here but 3 in the outline.
void TPan::BuildShapePolygon() {
  ShapePolygon.clear();
  if (Shape == kPanRound && XSize == YSize) {
    AppendCircumscribedPolygon(ShapePolygon, {0, 0}, RoundHalf(XSize));
  } else {
    const std::int32_t hx = RoundHalf(XSize);
    const std::int32_t hy = RoundHalf(YSize);
    ShapePolygon = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
  }
  // Repeats the first point to close the ring, which needs at least one point to be there already.
  ShapePolygon.push_back(ShapePolygon.front());
}

void TPan::ComputeDrawPoints(TPoint location, std::int32_t rotation, std::uint8_t notMirrored,
                             std::uint8_t boardMirror, TPadFigure& figure) const {
  ComputeFigure(Shape, XSize, YSize, 0, location, rotation, notMirrored, boardMirror, figure);
}

// The order matters: the turn comes before the mirror, so a figure turned by 30 degrees and then
// mirrored looks turned by -30 degrees. A shape kind that is neither round nor rectangular gets no
// new points, yet the given ones are still mirrored.
void TPan::ComputeFigure(std::uint8_t shape, std::int32_t xSize, std::int32_t ySize, std::uint8_t roundAsObround,
                         TPoint location, std::int32_t rotation, std::uint8_t notMirrored, std::uint8_t boardMirror,
                         TPadFigure& figure) {
  // The centre is widened to 64 bits so that adding a half size near the coordinate limits cannot
  // overflow before ClampToInt32 cuts the result.
  const std::int64_t cx = location.X;
  const std::int64_t cy = location.Y;
  const double angle = rotation / 10000.0;
  auto& p = figure.Points;
  if (shape == kPanRound) {
    // A circle has no corners: the caller's points stay as they were.
    const bool circle = xSize == ySize && roundAsObround != 1;
    if (circle) {
      figure.EndA = location;
      figure.EndB = location;
    } else if (ySize <= xSize) {
      // Lying obround (also a hole of equal sizes, with length 0).
      const std::int64_t hx = platform::Half(xSize);
      const std::int64_t hy = platform::Half(ySize);
      // The end centres lie half the height in from each end. Sizes 1000 x 600 at (0, 0) give hx
      // 500 and hy 300, so the centres are (-200, 0) and (200, 0) and the corners have X -200 or
      // 200 and Y 300 or -300.
      figure.EndA = {platform::ClampToInt32(cx - hx + hy), location.Y};
      figure.EndB = {platform::ClampToInt32(cx + hx - hy), location.Y};
      const TPoint a = figure.EndA;
      const TPoint b = figure.EndB;
      p[0] = {a.X, platform::ClampToInt32(a.Y + hy)};
      p[1] = {a.X, platform::ClampToInt32(a.Y - hy)};
      p[2] = {b.X, platform::ClampToInt32(b.Y - hy)};
      p[3] = {b.X, platform::ClampToInt32(b.Y + hy)};
    } else {
      // Standing obround.
      const std::int64_t hx = platform::Half(xSize);
      const std::int64_t halfHeight = platform::Half(ySize);
      // The same with the axes exchanged: 600 x 1000 at (0, 0) gives centres (0, 200) and (0,
      // -200), with corners at X -300 and 300.
      figure.EndA = {location.X, platform::ClampToInt32(cy + halfHeight - hx)};
      figure.EndB = {location.X, platform::ClampToInt32(cy - halfHeight + hx)};
      const TPoint a = figure.EndA;
      const TPoint b = figure.EndB;
      p[0] = {platform::ClampToInt32(cx - hx), a.Y};
      p[1] = {platform::ClampToInt32(cx - hx), b.Y};
      p[2] = {platform::ClampToInt32(b.X + hx), b.Y};
      p[3] = {platform::ClampToInt32(a.X + hx), a.Y};
    }
    // Both centres of a circle are the location itself, so a turn would change nothing, and its
    // corners are not this method's to move.
    if (angle != 0.0 && !circle) {
      for (TPoint& corner : p) Turn(corner, location, angle);
      Turn(figure.EndA, location, angle);
      Turn(figure.EndB, location, angle);
    }
  } else if (shape == kPanRectangle) {
    const std::int64_t hx = RoundHalf(xSize);
    const std::int64_t hy = RoundHalf(ySize);
    p[0] = {platform::ClampToInt32(cx - hx), platform::ClampToInt32(cy + hy)};
    p[1] = {platform::ClampToInt32(cx + hx), platform::ClampToInt32(cy + hy)};
    p[2] = {platform::ClampToInt32(cx + hx), platform::ClampToInt32(cy - hy)};
    p[3] = {platform::ClampToInt32(cx - hx), platform::ClampToInt32(cy - hy)};
    if (angle != 0.0) {
      for (TPoint& corner : p) Turn(corner, location, angle);
    }
  }
  if (notMirrored == 0) {
    for (TPoint& corner : p) Mirror(corner, location.X);
    Mirror(figure.EndA, location.X);
    Mirror(figure.EndB, location.X);
  }
  // Without a current board option there is no axis to mirror about, so boardMirror 1 then has no
  // effect.
  const TPCBBoardOption* option = DrawingContext.CurrentBoardOption;
  if (boardMirror == 1 && option != nullptr) {
    const std::int32_t axis = option->GetMirrorCenter().X;
    for (TPoint& corner : p) Mirror(corner, axis);
    Mirror(figure.EndA, axis);
    Mirror(figure.EndB, axis);
  }
}

void TPan::Draw(const TDrawArgs& style, std::uint8_t notMirrored, std::int32_t rotation, std::uint8_t boardMirror,
                TPoint location) const {
  if (style.Mode == dmHidden) return;
  TPadFigure figure;
  // ComputeFigure leaves the corners of a circle unset but still mirrors them. Starting them at
  // the location keeps them on the circle's centre through both mirrors.
  figure.Points.fill(location);
  if (Shape == kPanRound) {
    ComputeDrawPoints(location, rotation, notMirrored, boardMirror, figure);
    DrawRoundedPad(style, figure.Points, figure.EndB, figure.EndA, XSize, YSize);
  } else if (Shape == kPanRectangle) {
    ComputeDrawPoints(location, rotation, notMirrored, boardMirror, figure);
    DrawPadQuad(style, figure.Points);
  }
}

// The box is that of the turned rectangle, for round shapes too: a circle of size 1000 turned by
// 45 degrees gets a box reaching about 707 from its centre, not 500.
TRect TPan::GetBox(std::int32_t clearance, std::int32_t x, std::int32_t y, std::int32_t rotation,
                   std::uint8_t notMirrored) const {
  double angle = rotation / 10000.0;
  while (angle >= 360) angle -= 360;
  const std::int64_t hx = RoundHalf(XSize);
  const std::int64_t hy = RoundHalf(YSize);
  TPoint corners[4] = {{platform::ClampToInt32(x - hx), platform::ClampToInt32(y + hy)},
                       {platform::ClampToInt32(x + hx), platform::ClampToInt32(y + hy)},
                       {platform::ClampToInt32(x + hx), platform::ClampToInt32(y - hy)},
                       {platform::ClampToInt32(x - hx), platform::ClampToInt32(y - hy)}};
  if (angle > 0) {
    for (TPoint& corner : corners) {
      Turn(corner, {x, y}, angle);
      // Mirroring matters only after a turn, since the unturned rectangle is symmetric about x.
      if (notMirrored == 0) Mirror(corner, x);
    }
  }
  TRect box{};
  GetExtendRect(&box, corners, 3);
  if (clearance != 0) GetExtendDistanceBox(&box, box.Left, box.Top, box.Right, box.Bottom, clearance);
  return box;
}

}  // namespace board
