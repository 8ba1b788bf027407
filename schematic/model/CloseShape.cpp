/*
 * Copies the border and fill data that closed figures share, and sets up the pen, brush and pen
 * mode that a figure needs on the canvas before it draws itself.
 */
#include "schematic/model/CloseShape.h"

#include "schematic/model/SchDrawing.h"

namespace schematic {

void TCloseShape::Assign(const TCloseShape* source) {
  if (source == nullptr) return;
  TBaseShape::Assign(source);
  BorderColor = source->BorderColor;
  LineWidth = source->LineWidth;
  FillColor = source->FillColor;
  DrawSolid = source->DrawSolid;
}

void TCloseShape::SetFigureStyle(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode,
                                 std::uint8_t transparent) const {
  using platform::BrushStyle;
  using platform::PenStyle;
  const std::int32_t width = view.ToScreenLength(LineWidthValue(LineWidth));
  // Black mode is tested first, so a selected figure still gets a black pen in it.
  if (mode == kModeBlack) {
    SetBrush(canvas, kBlack, BrushStyle::Solid);
    SetPen(canvas, kBlack, PenStyle::Solid, width);
  } else if (Selected == 1) {
    SetBrush(canvas, kWhite, BrushStyle::Solid);
    SetPen(canvas, kSelectionColor, PenStyle::Solid, width);
  } else {
    SetBrush(canvas, BorderColor, BrushStyle::Solid);
    SetPen(canvas, BorderColor, PenStyle::Solid, width);
  }
  SetBrush(canvas, FillColor, DrawSolid == 1 ? BrushStyle::Solid : BrushStyle::Clear);
  // Not-xor needs both flags: an unfilled figure uses copy mode even when transparent is 1.
  canvas.SetPenMode(UsesNotXor(transparent) ? platform::PenMode::NotXor : platform::PenMode::Copy);
}

}  // namespace schematic
