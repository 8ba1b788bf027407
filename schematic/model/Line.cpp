/*
 * Keeps a segment as two end points, adds pen attributes to it in a second layer, and moves,
 * turns, mirrors, hit-tests and paints it in the third. Init and Assign run down the same chain,
 * each layer calling its base first and then setting its own fields. Geometry edits touch only the
 * end points, so bounds, hit band and drawing are worked out afresh from them at each call.
 */
#include "schematic/model/Line.h"

#include "geometry/AnyAngleRect.h"
#include "geometry/PolygonGeometry.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

void TBaseLine::Init() {
  InitFlags();
  StartPoint = {0, 0};
  EndPoint = {0, 0};
}

void TBaseLine::Assign(const TBaseLine* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  StartPoint = source->StartPoint;
  EndPoint = source->EndPoint;
}

void TSrcLine::Init() {
  TBaseLine::Init();
  LineWidth = 1;
  Color = kBlue;
  LineStyle = kSolid;
}

void TSrcLine::Assign(const TSrcLine* source) {
  if (source == nullptr) return;
  TBaseLine::Assign(source);
  LineWidth = source->LineWidth;
  Color = source->Color;
  LineStyle = source->LineStyle;
}

// Built from the end points alone, without the stroke width; Draw culls against this box.
TRect TLine::GetBoundRect() const { return WidenZeroSize(NormalizedRect(StartPoint, EndPoint)); }

void TLine::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  StartPoint = Offset(StartPoint, dx, dy);
  EndPoint = Offset(EndPoint, dx, dy);
}

void TLine::Rotate(const TPoint& center, std::int32_t angle) {
  StartPoint = RotatedPoint(StartPoint, center, angle);
  EndPoint = RotatedPoint(EndPoint, center, angle);
}

void TLine::Flip(const TPoint& center, std::uint8_t mode) {
  StartPoint = FlippedPoint(StartPoint, center, mode);
  EndPoint = FlippedPoint(EndPoint, center, mode);
}

// The tolerance is applied to the finished band rather than added to the half-width beforehand, so
// the corners must be computed before they are extended.
bool TLine::HitTest(const TPoint& point, std::int32_t tolerance) const {
  const std::int32_t half = static_cast<std::int32_t>(platform::Round(LineWidthValue(LineWidth) / 2.0L));
  TPoint corners[4];
  LineToAnyAngleRectangle(StartPoint.X, StartPoint.Y, EndPoint.X, EndPoint.Y, half, corners, 3);
  PolygonExtendDistance(corners, 3, tolerance);
  return IsPiontInPolygon(point.X, point.Y, corners, 3) != 0;
}

void TLine::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  if (!IsInDrawWindow(GetBoundRect())) return;
  // Black mode wins over selection, and selection over the line's own colour.
  canvas.SetPenColor(mode == kModeBlack ? kBlack : Selected == 1 ? kSelectionColor : Color);
  if (LineStyle == kDashed) {
    canvas.SetPenStyle(platform::PenStyle::Dash);
    // Dashed and dotted lines take a pen of width 1 whatever their width index; only the solid
    // style scales with the view.
    canvas.SetPenWidth(1);
  } else if (LineStyle == kDotted) {
    canvas.SetPenStyle(platform::PenStyle::Dot);
    canvas.SetPenWidth(1);
  } else {
    canvas.SetPenStyle(platform::PenStyle::Solid);
    canvas.SetPenWidth(view.ToScreenLength(LineWidthValue(LineWidth)));
  }
  const platform::CanvasPoint ends[] = {ScreenPoint(view, StartPoint), ScreenPoint(view, EndPoint)};
  canvas.MoveTo(ends[0].X, ends[0].Y);
  canvas.LineTo(ends[1].X, ends[1].Y);
  if (mode == kModeHatch) HatchFloodFill(canvas, ends);
  canvas.SetPenMode(platform::PenMode::Copy);
}

}  // namespace schematic
