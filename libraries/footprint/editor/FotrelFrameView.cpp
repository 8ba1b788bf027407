// The frame's view window: fitting to the sheet, the footprint and the selection,
// zooming, centring, the scroll bars, scrolling and the drag-screen timer.

#include <QTimer>
#include <algorithm>
#include <cmath>

#include "board/model/display/CursorCross.h"
#include "board/model/display/PCBView.h"
#include "board/model/footprints/Footprint.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/CursorService.h"
#include "platform/Numerics.h"

namespace fotrel {

namespace {

constexpr std::int64_t kMil = 10000;

std::int32_t RoundToInt32(platform::Extended value) { return platform::ClampToInt32(platform::Round(value)); }

}  // namespace

void TImgFotrelFrame::UpdateScrollBars() {
  if (!LibDatabase) return;
  View->SetClientSize(SurfaceW, SurfaceH);
  ViewLeft = View->GetLeft();
  ViewRight = View->GetRight();
  ViewBottom = View->GetBottom();
  ViewTop = View->GetTop();
  const double w = View->GetViewWidth();
  const double h = View->GetViewHeight();
  const std::int64_t longer = static_cast<std::int64_t>(std::floor(std::max(w, h)));
  const TRect& sheet = LibDatabase->GetSheet();
  const std::int64_t sheetWidth = static_cast<std::int64_t>(sheet.Right) - sheet.Left;
  const std::int64_t sheetHeight = static_cast<std::int64_t>(sheet.Top) - sheet.Bottom;

  TFotrelScrollBar across;
  across.PageSize = static_cast<std::int32_t>((sheetWidth < w ? 0 : static_cast<std::int64_t>(w)) / kMil);
  across.Min = static_cast<std::int32_t>(sheet.Left / kMil);
  across.Max = static_cast<std::int32_t>(sheet.Right / kMil);
  across.LargeChange = static_cast<std::int32_t>(longer / 100000);
  across.SmallChange = static_cast<std::int32_t>(longer / 500000);
  if (ViewLeft < sheet.Left && sheet.Right < ViewRight) {
    across.Enabled = 0;
  } else {
    across.Enabled = 1;
    across.Position = static_cast<std::int32_t>(ViewLeft / kMil);
  }

  TFotrelScrollBar down;
  down.PageSize = static_cast<std::int32_t>((sheetHeight < h ? 0 : static_cast<std::int64_t>(h)) / kMil);
  down.Min = static_cast<std::int32_t>(sheet.Bottom / kMil);
  down.Max = static_cast<std::int32_t>(sheet.Top / kMil);
  down.LargeChange = across.LargeChange;
  down.SmallChange = across.SmallChange;
  if (sheet.Bottom < ViewBottom || ViewTop < sheet.Top) {
    down.Enabled = 1;
    down.Position = static_cast<std::int32_t>(down.Max + down.Min - ViewTop / kMil);
  } else {
    down.Enabled = 0;
  }
  HorizontalBar = across;
  VerticalBar = down;
  if (Host != nullptr) Host->ScrollBarsChanged();
}

bool TImgFotrelFrame::ComputeFitWindow(std::uint8_t kind) {
  if (!LibDatabase) return false;
  if (kind == 0) {
    const TRect& sheet = LibDatabase->GetSheet();
    const platform::Extended w = std::max(SurfaceW, 1);
    const platform::Extended h = std::max(SurfaceH, 1);
    const platform::Extended sw = static_cast<platform::Extended>(sheet.Right) - sheet.Left;
    const platform::Extended sh = static_cast<platform::Extended>(sheet.Top) - sheet.Bottom;
    if (sh < sw) {
      ViewLeft = sheet.Left;
      ViewRight = sheet.Right;
      ViewBottom = RoundToInt32(sheet.Bottom - static_cast<platform::Extended>(platform::Round((h / w * sw - sh) / 2)));
      ViewTop = RoundToInt32(ViewBottom + static_cast<platform::Extended>(platform::Round(h / w * sw)));
    } else {
      ViewBottom = sheet.Bottom;
      ViewTop = sheet.Top;
      ViewLeft = RoundToInt32(sheet.Left - static_cast<platform::Extended>(platform::Round((w / h * sh - sw) / 2)));
      ViewRight = RoundToInt32(ViewLeft + static_cast<platform::Extended>(platform::Round(w / h * sh)));
    }
    return true;
  }
  TRect box{0, 0, 0, 0};
  if (kind == 1) {
    if (OperateFootPrint == nullptr) return false;
    OperateFootPrint->UpdateBoundingBox(1);
    if (!OperateFootPrint->GetBox(box)) return false;
  } else {
    if (SelectFootPrint->GetObjectCount() == 0 || !SelectFootPrint->GetBox(box)) return false;
  }
  ViewLeft = std::min(box.Left, box.Right);
  ViewRight = std::max(box.Left, box.Right);
  ViewBottom = std::min(box.Top, box.Bottom);
  ViewTop = std::max(box.Top, box.Bottom);
  return true;
}

void TImgFotrelFrame::FitDocument() {
  if (Ready != 1 || !ComputeFitWindow(0)) return;
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  UpdateScrollBars();
  Paint(1);
}

void TImgFotrelFrame::FitAllObjects() {
  if (Ready != 1) return;
  // A footprint without objects leaves the view as it is, but still repaints.
  if (OperateFootPrint != nullptr && OperateFootPrint->GetObjectCount() > 0 && ComputeFitWindow(1))
    View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  UpdateScrollBars();
  Paint(1);
}

void TImgFotrelFrame::FitSelection() {
  if (Ready != 1 || SelectFootPrint->GetObjectCount() == 0 || !ComputeFitWindow(2)) return;
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  UpdateScrollBars();
  Paint(1);
}

void TImgFotrelFrame::ZoomIn(std::uint8_t atCentre) { ZoomBy(atCentre, 2.0); }

void TImgFotrelFrame::ZoomOut(std::uint8_t atCentre) { ZoomBy(atCentre, 0.5); }

void TImgFotrelFrame::ZoomBy(std::uint8_t atCentre, double factor) {
  if (Ready != 1 || RightPanning != 0) return;
  View->SetClientSize(SurfaceW, SurfaceH);
  // The world point under the surface's centre pixel, or the mouse point.
  const TPoint about = atCentre == 1 ? TPoint{RoundToInt32(View->ToWorldX(RoundToInt32(SurfaceW / 2.0L))),
                                              RoundToInt32(View->ToWorldY(SurfaceH - RoundToInt32(SurfaceH / 2.0L)))}
                                     : MousePoint;
  View->ZoomAt(about, factor);
  UpdateScrollBars();
  Paint(1);
  SetCursorLimits();
}

void TImgFotrelFrame::CentreOn(TPoint point) {
  const std::int64_t width = static_cast<std::int64_t>(ViewRight) - ViewLeft;
  const std::int64_t height = static_cast<std::int64_t>(ViewTop) - ViewBottom;
  ViewLeft = platform::ClampToInt32(point.X - width / 2);
  ViewRight = platform::ClampToInt32(static_cast<std::int64_t>(ViewLeft) + width);
  ViewBottom = platform::ClampToInt32(point.Y - height / 2);
  ViewTop = platform::ClampToInt32(static_cast<std::int64_t>(ViewBottom) + height);
  ShowViewWindow();
  Redraw();
}

void TImgFotrelFrame::PutCursorOnSelection() {
  if (Ready != 1 || SelectFootPrint->GetObjectCount() == 0) return;
  if (Tool == 0 && EditState == 0) return;
  TRect box{0, 0, 0, 0};
  if (!SelectFootPrint->GetBox(box)) return;
  const platform::CanvasPoint screen = WorldToScreen({std::min(box.Left, box.Right), std::max(box.Top, box.Bottom)});
  platform::SetCursorPos(screen.X, screen.Y);
}

// Scrolling keeps the window's size and holds it inside the sheet; the shifted
// picture before the full repaint comes with the scrolling and panning work.
void TImgFotrelFrame::ScrollToX(std::int32_t left, std::uint8_t /*shift*/) {
  if (left == ViewLeft) return;
  const TRect& sheet = LibDatabase->GetSheet();
  const std::int32_t width = RoundToInt32(View->GetViewWidth());
  ViewLeft = left;
  ViewRight = platform::ClampToInt32(static_cast<std::int64_t>(left) + width);
  if (ViewLeft < sheet.Left) {
    ViewLeft = sheet.Left;
    ViewRight = platform::ClampToInt32(static_cast<std::int64_t>(ViewLeft) + width);
  } else if (ViewRight > sheet.Right) {
    ViewRight = sheet.Right;
    ViewLeft = platform::ClampToInt32(static_cast<std::int64_t>(ViewRight) - width);
  }
  ShowViewWindow();
}

void TImgFotrelFrame::ScrollToY(std::int32_t position, std::uint8_t /*shift*/) {
  const TRect& sheet = LibDatabase->GetSheet();
  const std::int32_t top = platform::ClampToInt32(static_cast<std::int64_t>(sheet.Top) + sheet.Bottom - position);
  if (top == ViewTop) return;
  const std::int32_t height = RoundToInt32(View->GetViewHeight());
  ViewTop = top;
  ViewBottom = platform::ClampToInt32(static_cast<std::int64_t>(top) - height);
  if (ViewTop > sheet.Top) {
    ViewTop = sheet.Top;
    ViewBottom = platform::ClampToInt32(static_cast<std::int64_t>(ViewTop) - height);
  } else if (ViewBottom < sheet.Bottom) {
    ViewBottom = sheet.Bottom;
    ViewTop = platform::ClampToInt32(static_cast<std::int64_t>(ViewBottom) + height);
  }
  ShowViewWindow();
}

void TImgFotrelFrame::sbLeftRightScroll(std::int32_t position) {
  const TFotrelScrollBar& bar = HorizontalBar;
  if (Ready != 1 || !(bar.Min < position && static_cast<std::int64_t>(position) + bar.PageSize < bar.Max)) return;
  ScrollToX(platform::ClampToInt32(position * kMil), 1);
  Paint(1);
}

void TImgFotrelFrame::sbUpDownScroll(std::int32_t position) {
  const TFotrelScrollBar& bar = VerticalBar;
  if (Ready != 1 || !(bar.Min < position && static_cast<std::int64_t>(position) + bar.PageSize < bar.Max)) return;
  ScrollToY(platform::ClampToInt32(position * kMil), 1);
  Paint(1);
}

// The automatic panning near the window's edges while a tool places or an arrow
// key moves the pointer comes with the scrolling and panning work.
void TImgFotrelFrame::DragScreenTimerTimer() {}

}  // namespace fotrel
