/*
 * Keeps a mark's junction in step with its start point and shown flag, and draws a dotted line
 * from start to end with the junction on top.
 */
#include "schematic/model/ShortMark.h"

#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchDrawing.h"

namespace schematic {

void TBaseShortMark::SetShown(std::uint8_t value) {
  if (value == Shown) return;
  Shown = value;
  Junction.SetVisible(value);
}

void TBaseShortMark::SetStartPoint(const TPoint& point) {
  if (point == StartPoint) return;
  StartPoint = point;
  Junction.SetLocation(point);
}

// The junction sits at the start, so its box alone would miss the line's far end and Draw could
// skip a visible mark.
TRect TShortMark::GetBoundRect() const { return IncludePoint(Junction.GetBoundRect(0), EndPoint); }

void TShortMark::Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode) const {
  if (!IsInDrawWindow(GetBoundRect())) return;
  SetPen(canvas, kSelectionColor, platform::PenStyle::Dot, view.ToScreenLength(LineWidthValue(LineWidth)));
  const platform::CanvasPoint a = ScreenPoint(view, StartPoint), b = ScreenPoint(view, EndPoint);
  canvas.MoveTo(a.X, a.Y);
  canvas.LineTo(b.X, b.Y);
  Junction.Draw(canvas, view, 0, mode, 0);
}

}  // namespace schematic
