// The fit views: the whole sheet, all objects, the selection. Each draws the
// window as View > Refresh does: the sheet, then the selection and whatever the
// cursor carries on top.
//
// Texts keep the size they were last drawn at, and a port places its name by
// that size before drawing it: at a new scale the first drawing would place the
// names by the old size. A drawing into the back buffer alone measures them
// first, so the window shows what a fresh redraw shows.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "schematic/editor/canvas/FrameRounding.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// Around a fitted box: a twentieth of its larger side on each side, at least
// 200 mil, so that pens, marks and texts at the box's edges are whole on screen.
constexpr std::int64_t kFitMarginMin = 2000000;

void WidenByMargin(std::int32_t& left, std::int32_t& top, std::int32_t& right, std::int32_t& bottom) {
  const std::int64_t width = std::int64_t{right} - left;
  const std::int64_t height = std::int64_t{top} - bottom;
  const std::int64_t margin = std::max(kFitMarginMin, std::max(width, height) / 20);
  auto clamp = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  left = clamp(left - margin);
  right = clamp(right + margin);
  bottom = clamp(bottom - margin);
  top = clamp(top + margin);
}

}  // namespace

void TSchPCBFrame::ComputeFitWindow(std::uint8_t mode) {
  if (SheetDatabase == nullptr) return;
  if (mode == 1 || mode == 2) {
    ViewAllObjects(mode == 1 ? *SheetDatabase : *SelectionSet);
    WidenByMargin(ViewLeft, ViewTop, ViewRight, ViewBottom);
    return;
  }
  const platform::Extended h = CanvasHeight();
  const platform::Extended w = CanvasWidth();
  const TToldanOption& option = *SheetDatabase->GetOption();
  platform::Extended e = option.GetSheetWidth();
  platform::Extended f = option.GetSheetHeight();
  if (option.GetOrientation() == 1) std::swap(e, f);
  if (f < e) {
    ViewLeft = SheetDatabase->GetSheetLeft();
    ViewRight = SheetDatabase->GetSheetRight();
    ViewBottom = SheetDatabase->GetSheetBottom() - frame::RoundInt((h / w * e - f) / 2);
    ViewTop = frame::RoundInt(h / w * e) + ViewBottom;
  } else {
    ViewBottom = SheetDatabase->GetSheetBottom();
    ViewTop = SheetDatabase->GetSheetTop();
    ViewLeft = SheetDatabase->GetSheetLeft() - frame::RoundInt((w / h * f - e) / 2);
    ViewRight = frame::RoundInt(w / h * f) + ViewLeft;
  }
}

void TSchPCBFrame::MeasureAtNewScale() {
  if (DocumentAttached != 0) Repaint(false);
}

void TSchPCBFrame::FitDocument() {
  if (DocumentAttached == 0) return;
  ComputeFitWindow(0);
  ShowViewWindow();
  MeasureAtNewScale();
  Redraw();
}

void TSchPCBFrame::FitAllObjects() {
  if (DocumentAttached == 0 || SheetDatabase->GetObjectCount() == 0) return;
  ComputeFitWindow(1);
  ShowViewWindow();
  MeasureAtNewScale();
  Redraw();
}

void TSchPCBFrame::FitSelection() {
  if (DocumentAttached == 0 || SelectionSet->GetSelectionCount() == 0) return;
  ComputeFitWindow(2);
  ShowViewWindow();
  MeasureAtNewScale();
  Redraw();
}

}  // namespace schematic
