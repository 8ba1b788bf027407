// The frame's view window: fitting to the sheet, the footprint and the selection,
// zooming, centring, the scroll bars, scrolling and the drag-screen timer.

#include <QImage>
#include <QMenu>
#include <QTimer>
#include <memory>
#include <algorithm>
#include <cmath>

#include "board/model/display/CursorCross.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/display/DrawingLayer.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/CursorService.h"
#include "platform/Numerics.h"
#include "platform/qt/QtCanvas.h"

namespace fotrel {

namespace {

// Scroll bars count in steps of this many world units, so world 1,234,567 is bar value 123. The
// scroll handlers multiply by it to get back to world units.
constexpr std::int64_t kMil = 10000;

std::int32_t RoundToInt32(platform::Extended value) { return platform::ClampToInt32(platform::Round(value)); }

}  // namespace

// Reloads the four view fields from View and rebuilds both bars from them. A window held only in
// the fields is lost here, so callers hand it to View first.
void TImgFotrelFrame::UpdateScrollBars() {
  if (!LibDatabase) return;
  View->SetClientSize(SurfaceW, SurfaceH);
  ViewLeft = View->GetLeft();
  ViewRight = View->GetRight();
  ViewBottom = View->GetBottom();
  ViewTop = View->GetTop();
  const double w = View->GetViewWidth();
  const double h = View->GetViewHeight();
  // The longer side sets the steps of both bars. With 5,000,000 units LargeChange is 50 and
  // SmallChange 10, which is a tenth and a fiftieth of that side.
  const std::int64_t longer = static_cast<std::int64_t>(std::floor(std::max(w, h)));
  const TRect& sheet = LibDatabase->GetSheet();
  const std::int64_t sheetWidth = static_cast<std::int64_t>(sheet.Right) - sheet.Left;
  // World Y grows upwards, so Top is the larger value and the height is Top minus Bottom.
  const std::int64_t sheetHeight = static_cast<std::int64_t>(sheet.Top) - sheet.Bottom;

  TFotrelScrollBar across;
  // A view wider than the sheet gets page size 0; otherwise the page is the view's width in bar
  // steps.
  across.PageSize = static_cast<std::int32_t>((sheetWidth < w ? 0 : static_cast<std::int64_t>(w)) / kMil);
  across.Min = static_cast<std::int32_t>(sheet.Left / kMil);
  across.Max = static_cast<std::int32_t>(sheet.Right / kMil);
  across.LargeChange = static_cast<std::int32_t>(longer / 100000);
  across.SmallChange = static_cast<std::int32_t>(longer / 500000);
  // The bar is switched off only when the view reaches past the sheet on both sides. Position then
  // keeps its default value.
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
  // One sheet edge outside the view is enough to enable this bar. Edges that coincide do not count
  // as outside.
  if (sheet.Bottom < ViewBottom || ViewTop < sheet.Top) {
    down.Enabled = 1;
    // The bar runs downwards while world Y runs upwards, so the value is mirrored. With Min 0, Max
    // 1000 and ViewTop 6,000,000 the position is 1000 + 0 - 600 = 400. ScrollToY mirrors it back.
    down.Position = static_cast<std::int32_t>(down.Max + down.Min - ViewTop / kMil);
  } else {
    down.Enabled = 0;
  }
  HorizontalBar = across;
  VerticalBar = down;
  if (Host != nullptr) Host->ScrollBarsChanged();
}

// Works out a window for the sheet (0), the edited footprint (1) or the selection (any other kind)
// and stores it in the view fields only; the caller passes it to View. Every false return comes
// before the first write, so the old window survives a failure.
bool TImgFotrelFrame::ComputeFitWindow(std::uint8_t kind) {
  if (!LibDatabase) return false;
  if (kind == 0) {
    const TRect& sheet = LibDatabase->GetSheet();
    // At least one pixel each way keeps the ratios below from dividing by zero while the surface
    // has no size.
    const platform::Extended w = std::max(SurfaceW, 1);
    const platform::Extended h = std::max(SurfaceH, 1);
    const platform::Extended sw = static_cast<platform::Extended>(sheet.Right) - sheet.Left;
    const platform::Extended sh = static_cast<platform::Extended>(sheet.Top) - sheet.Bottom;
    // A sheet wider than tall keeps its full width, and the height follows the surface's
    // proportions, centred on the sheet. Surface 800 x 600 and sheet 2000 x 1000 with Bottom 0
    // give height 1500 and margin 250, so the window runs from -250 to 1250.
    if (sh < sw) {
      ViewLeft = sheet.Left;
      ViewRight = sheet.Right;
      ViewBottom = RoundToInt32(sheet.Bottom - static_cast<platform::Extended>(platform::Round((h / w * sw - sh) / 2)));
      ViewTop = RoundToInt32(ViewBottom + static_cast<platform::Extended>(platform::Round(h / w * sw)));
    } else {
      // A square or taller sheet keeps its height instead. Surface 800 x 600 and sheet 900 x 1200
      // with Left 0 give width 1600 and margin 350, so the window runs from -350 to 1250.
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
  // The box may come with its corners in either order; the window needs Left below Right and
  // Bottom below Top. Its proportions are not matched to the surface here, unlike those of the
  // sheet.
  ViewLeft = std::min(box.Left, box.Right);
  ViewRight = std::max(box.Left, box.Right);
  ViewBottom = std::min(box.Top, box.Bottom);
  ViewTop = std::max(box.Top, box.Bottom);
  return true;
}

void TImgFotrelFrame::FitDocument() {
  if (Ready != 1 || !ComputeFitWindow(0)) return;
  // SetViewArea must come before UpdateScrollBars, which overwrites the fields with whatever
  // window View holds.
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
  // An empty selection or one without a box leaves both the view and the picture untouched.
  if (Ready != 1 || SelectFootPrint->GetObjectCount() == 0 || !ComputeFitWindow(2)) return;
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  UpdateScrollBars();
  Paint(1);
}

void TImgFotrelFrame::ZoomIn(std::uint8_t atCentre) { ZoomBy(atCentre, 2.0); }

void TImgFotrelFrame::ZoomOut(std::uint8_t atCentre) { ZoomBy(atCentre, 0.5); }

// Factor 2 zooms in and 0.5 zooms out. Zooming is refused during a right-button pan, because the
// pan bitmap was drawn for the view size at its preparation and would no longer match the scale.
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
  // A running tool's figure stays on the picture, at the mouse for a zoom about it.
  if (Tool != 0) DrawToolRubber();
  SetCursorLimits();
}

// Moves the window around the point without changing its size. A width of 1000 centred on X 3000
// gives 2500 to 3500.
void TImgFotrelFrame::CentreOn(TPoint point) {
  const std::int64_t width = static_cast<std::int64_t>(ViewRight) - ViewLeft;
  const std::int64_t height = static_cast<std::int64_t>(ViewTop) - ViewBottom;
  ViewLeft = platform::ClampToInt32(point.X - width / 2);
  // The far edge is derived from the already clamped near edge, so both move together when the
  // near edge hits the 32-bit limit.
  ViewRight = platform::ClampToInt32(static_cast<std::int64_t>(ViewLeft) + width);
  ViewBottom = platform::ClampToInt32(point.Y - height / 2);
  ViewTop = platform::ClampToInt32(static_cast<std::int64_t>(ViewBottom) + height);
  ShowViewWindow();
  Redraw();
}

void TImgFotrelFrame::PutCursorOnSelection() {
  if (Ready != 1 || SelectFootPrint->GetObjectCount() == 0) return;
  // The pointer is moved only while a tool or an edit is running.
  if (Tool == 0 && EditState == 0) return;
  TRect box{0, 0, 0, 0};
  if (!SelectFootPrint->GetBox(box)) return;
  // Smallest X and largest Y give the upper left corner of the box, since world Y grows upwards.
  const platform::CanvasPoint screen = WorldToScreen({std::min(box.Left, box.Right), std::max(box.Top, box.Bottom)});
  platform::SetCursorPos(screen.X, screen.Y);
}

// Scrolling keeps the window's size and holds it inside the sheet. With shift 1
// the surface shows the old picture moved and the newly visible strip gridded
// before the full repaint that the caller runs.
void TImgFotrelFrame::ScrollToX(std::int32_t left, std::uint8_t shift) {
  // An unchanged left edge returns at once, with no shifted picture and no update of the host.
  if (!LibDatabase || left == ViewLeft) return;
  const TRect& sheet = LibDatabase->GetSheet();
  const std::int32_t width = RoundToInt32(View->GetViewWidth());
  const std::int32_t oldLeft = ViewLeft, oldRight = ViewRight;
  ViewLeft = left;
  ViewRight = platform::ClampToInt32(static_cast<std::int64_t>(left) + width);
  // Whichever edge overruns the sheet is put on the sheet's edge and the other is recomputed from
  // the width. With sheet 0 to 1000 and width 400, a left of 800 ends as the window 600 to 1000.
  if (ViewLeft < sheet.Left) {
    ViewLeft = sheet.Left;
    ViewRight = platform::ClampToInt32(static_cast<std::int64_t>(ViewLeft) + width);
  } else if (ViewRight > sheet.Right) {
    ViewRight = sheet.Right;
    ViewLeft = platform::ClampToInt32(static_cast<std::int64_t>(ViewRight) - width);
  }
  ShowViewWindow();
  if (shift != 1) return;
  // Positive dx means the window went left, so the old picture moves right on the surface.
  const std::int64_t dx = View->ToScreenLength(static_cast<double>(oldLeft) - ViewLeft);
  // Going from 0..400 to 100..500 uncovers 400..500. The max and min handle a jump longer than the
  // window: going to 600..1000 makes the strip the whole window.
  const TRect strip = ViewLeft > oldLeft ? TRect{std::max(oldRight, ViewLeft), ViewTop, ViewRight, ViewBottom}
                                         : TRect{ViewLeft, ViewTop, std::min(oldLeft, ViewRight), ViewBottom};
  ShowShiftedPicture(dx, 0, strip);
}

// Takes a position in world units counted from the sheet's top, as the vertical bar does, and
// keeps the window's height.
void TImgFotrelFrame::ScrollToY(std::int32_t position, std::uint8_t shift) {
  if (!LibDatabase) return;
  const TRect& sheet = LibDatabase->GetSheet();
  // Mirrors the position into a world Y: with a sheet from 0 to 1000, position 300 puts the
  // window's top at 700.
  const std::int32_t top = platform::ClampToInt32(static_cast<std::int64_t>(sheet.Top) + sheet.Bottom - position);
  if (top == ViewTop) return;
  const std::int32_t height = RoundToInt32(View->GetViewHeight());
  const std::int32_t oldTop = ViewTop, oldBottom = ViewBottom;
  ViewTop = top;
  ViewBottom = platform::ClampToInt32(static_cast<std::int64_t>(top) - height);
  // With sheet 0 to 1000 and height 400, position 800 asks for top 200 and bottom -200; the bottom
  // is put at 0 and the top becomes 400.
  if (ViewTop > sheet.Top) {
    ViewTop = sheet.Top;
    ViewBottom = platform::ClampToInt32(static_cast<std::int64_t>(ViewTop) - height);
  } else if (ViewBottom < sheet.Bottom) {
    ViewBottom = sheet.Bottom;
    ViewTop = platform::ClampToInt32(static_cast<std::int64_t>(ViewBottom) + height);
  }
  ShowViewWindow();
  if (shift != 1) return;
  // A window moved up shows the old picture lower down.
  const std::int64_t dy = View->ToScreenLength(static_cast<double>(ViewTop) - oldTop);
  const TRect strip = ViewTop > oldTop ? TRect{ViewLeft, ViewTop, ViewRight, std::max(oldTop, ViewBottom)}
                                       : TRect{ViewLeft, std::min(oldBottom, ViewTop), ViewRight, ViewBottom};
  ShowShiftedPicture(0, dy, strip);
}

// Builds a provisional picture from the background colour, the grid in the strip and the old
// picture moved by dx and dy pixels. BackCanvas_ must still hold the picture last shown, and View
// must already have the new window, because the grid is drawn through it.
void TImgFotrelFrame::ShowShiftedPicture(std::int64_t dx, std::int64_t dy, const TRect& strip) {
  if (!IsBound()) BindDrawGlobals();
  platform::Canvas& surface = *WindowCanvas_;
  surface.SetBrushStyle(platform::BrushStyle::Solid);
  surface.SetBrushColor(board::ToCanvasColor(LibDatabase->GetSystemColor().GetWorkspaceStartColor()));
  // The whole surface is cleared first; the old picture then covers all but the part the move has
  // uncovered.
  surface.FillRect({0, 0, SurfaceW, SurfaceH});
  LibDatabase->DrawGridInArea(surface, *View, strip);
  // The part of the old picture that stays on the surface.
  const std::int64_t left = std::max<std::int64_t>(0, dx), top = std::max<std::int64_t>(0, dy);
  // On an 800-pixel surface dx 100 copies source 0..700 to 100..800, and dx -100 copies 100..800
  // to 0..700.
  const std::int64_t right = std::min<std::int64_t>(SurfaceW, SurfaceW + dx);
  const std::int64_t bottom = std::min<std::int64_t>(SurfaceH, SurfaceH + dy);
  // A shift of a full surface or more leaves nothing of the old picture to copy.
  if (left < right && top < bottom) {
    const platform::CanvasRect dest{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                                    static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    const platform::CanvasRect source{static_cast<std::int32_t>(left - dx), static_cast<std::int32_t>(top - dy),
                                      static_cast<std::int32_t>(right - dx), static_cast<std::int32_t>(bottom - dy)};
    surface.CopyRect(dest, *BackCanvas_, source);
  }
  const platform::CanvasRect whole{0, 0, SurfaceW, SurfaceH};
  // The moved picture becomes the new back picture, so a following scroll shifts from what is now
  // on the surface.
  BackCanvas_->CopyRect(whole, surface, whole);
  if (Host != nullptr) Host->UpdateRect(whole);
}

void TImgFotrelFrame::sbLeftRightScroll(std::int32_t position) {
  const TFotrelScrollBar& bar = HorizontalBar;
  // Both ends are excluded: with Min 0, Max 1000 and page 400, positions 1 to 599 scroll and the
  // rest are ignored. The sum is taken in 64 bits so that it cannot overflow.
  if (Ready != 1 || !(bar.Min < position && static_cast<std::int64_t>(position) + bar.PageSize < bar.Max)) return;
  ScrollToX(platform::ClampToInt32(position * kMil), 1);
  Paint(1);
}

void TImgFotrelFrame::sbUpDownScroll(std::int32_t position) {
  const TFotrelScrollBar& bar = VerticalBar;
  if (Ready != 1 || !(bar.Min < position && static_cast<std::int64_t>(position) + bar.PageSize < bar.Max)) return;
  // The bar's position goes on unmirrored, because ScrollToY does the mirroring.
  ScrollToY(platform::ClampToInt32(position * kMil), 1);
  Paint(1);
}

// ---- panning ----

namespace {

// Canvas draws on Image, so it is declared after it and is destroyed before it.
struct TPanBitmap {
  QImage Image{1, 1, QImage::Format_RGB32};
  std::unique_ptr<platform::QtCanvas> Canvas;
};

// One bitmap serves all frames of the process. It is created on the first call and lives until the
// program ends.
TPanBitmap& SharedPanBitmap() {
  static TPanBitmap bitmap;
  return bitmap;
}

// Applies the limits of the scroll handlers to a world value, converting it to bar steps first.
// For the vertical bar the caller must pass the mirrored position.
bool InsideRange(const TFotrelScrollBar& bar, std::int64_t value) {
  const std::int64_t position = value / kMil;
  return bar.Min < position && position + bar.PageSize < bar.Max;
}

}  // namespace

// Before the first preparation there is no canvas, and the caller gets the 1 x 1 image.
QImage& TImgFotrelFrame::PanBitmap() {
  TPanBitmap& bitmap = SharedPanBitmap();
  if (bitmap.Canvas) bitmap.Canvas->Image();  // finishes its drawing
  return bitmap.Image;
}

// Draws the background around PanAnchor at twice the view's size into a bitmap of twice the
// surface's size, so its scale equals the view's. A view 400 wide with the anchor at X 1000 gives
// a window from 600 to 1400.
void TImgFotrelFrame::PreparePanBitmap() {
  TPanBitmap& bitmap = SharedPanBitmap();
  const std::int32_t width = SurfaceW * 2, height = SurfaceH * 2;
  // The old canvas must go before the image it draws on is replaced.
  bitmap.Canvas.reset();
  bitmap.Image = QImage(width, height, QImage::Format_RGB32);
  bitmap.Image.fill(QColor(0xF0, 0xF0, 0xF0));
  bitmap.Canvas = std::make_unique<platform::QtCanvas>(bitmap.Image);
  const std::int64_t w = static_cast<std::int64_t>(std::fabs(View->GetViewWidth()));
  const std::int64_t h = static_cast<std::int64_t>(std::fabs(View->GetViewHeight()));
  PanWindow = TRect{platform::ClampToInt32(PanAnchor.X - w), platform::ClampToInt32(PanAnchor.Y + h),
                    platform::ClampToInt32(PanAnchor.X + w), platform::ClampToInt32(PanAnchor.Y - h)};
  // A separate view does the drawing, so View keeps the window shown on the surface.
  PanView->Init(width, height);
  PanView->SetViewArea(PanWindow.Left, PanWindow.Top, PanWindow.Right, PanWindow.Bottom);
  PanView->SetClientSize(width, height);
  if (!IsBound()) BindDrawGlobals();
  LibDatabase->DrawBackground(*bitmap.Canvas, *PanView);
  PanPrepared = 1;
  ++PanPrepareCount;
}

// Rebuilds the bitmap when a view-sized window centred on PanAnchor no longer fits in PanWindow.
// With a view 400 wide and PanWindow 600..1400, an anchor at 1200 still fits and one at 1201 does
// not.
void TImgFotrelFrame::CheckPanBitmap() {
  const std::int64_t halfW = (static_cast<std::int64_t>(ViewRight) - ViewLeft) / 2;
  const std::int64_t halfH = (static_cast<std::int64_t>(ViewTop) - ViewBottom) / 2;
  const bool inside = PanAnchor.X - halfW >= PanWindow.Left && PanAnchor.X + halfW <= PanWindow.Right &&
                      PanAnchor.Y - halfH >= PanWindow.Bottom && PanAnchor.Y + halfH <= PanWindow.Top;
  if (!inside) PreparePanBitmap();
}

void TImgFotrelFrame::PanButtonDown() {
  if (Ready != 1 || !LibDatabase || CanvasCursor == -1) return;
  SetToolCursor(-12);
  // Only the first press takes the anchor; further calls keep it until PanButtonUp clears the
  // flag.
  if (PanAnchorTaken == 0) {
    PanAnchor = MousePoint;
    PanAnchorTaken = 1;
  }
  // With both bars off there is nothing to pan, so no bitmap is drawn. The anchor stays taken and
  // PanButtonUp still has to release it.
  if (HorizontalBar.Enabled == 0 && VerticalBar.Enabled == 0) return;
  if (PanPrepared == 0)
    PreparePanBitmap();
  else
    CheckPanBitmap();
}

// Moves the window against the pointer's travel, which brings the anchored world point back under
// the pointer. The anchor itself therefore stays the same during the pan.
void TImgFotrelFrame::PanMouseMove() {
  if (Ready != 1 || !LibDatabase || PanAnchorTaken == 0 || Tool != 0 || EditState != 0) return;
  if (HorizontalBar.Enabled == 0 && VerticalBar.Enabled == 0) return;
  const std::int64_t dx = static_cast<std::int64_t>(MousePoint.X) - PanAnchor.X;
  const std::int64_t dy = static_cast<std::int64_t>(MousePoint.Y) - PanAnchor.Y;
  // Travel below one small step is ignored, on each axis separately. SmallChange 10 means 100,000
  // world units, and both bars share the same value.
  const std::int64_t least = static_cast<std::int64_t>(HorizontalBar.SmallChange) * kMil;
  const TRect before = GetViewWindow();
  if (std::llabs(dx) >= least) {
    const std::int64_t left = ViewLeft - dx;
    // Shift 0 leaves out the moved picture, since the pan bitmap supplies the provisional one
    // below.
    if (InsideRange(HorizontalBar, left)) ScrollToX(platform::ClampToInt32(left), 0);
  }
  if (std::llabs(dy) >= least) {
    const std::int64_t top = ViewTop - dy;
    const TRect& sheet = LibDatabase->GetSheet();
    // ScrollToY takes the bar's position counted from the sheet's top.
    const std::int64_t position = static_cast<std::int64_t>(sheet.Top) + sheet.Bottom - top;
    if (InsideRange(VerticalBar, position)) ScrollToY(platform::ClampToInt32(position), 0);
  }
  // RightPanning is set only once the window has really moved, so a press without movement does
  // not count as a pan.
  if (GetViewWindow() == before) return;
  RightPanning = 1;
  UpdateScrollBars();
  if (PanPrepared == 1) CheckPanBitmap();
  if (PanPrepared == 1) {
    // The prepared picture first: the part of the pan bitmap the view now shows.
    const double scaleX = SurfaceW * 2.0 / std::max<std::int64_t>(1, std::int64_t{PanWindow.Right} - PanWindow.Left);
    const double scaleY = SurfaceH * 2.0 / std::max<std::int64_t>(1, std::int64_t{PanWindow.Top} - PanWindow.Bottom);
    // Turns the distance between the two windows into bitmap pixels. With PanWindow.Left 600,
    // ViewLeft 900 and 1600 pixels over 800 units, x is 300 * 2 = 600. The y offset counts down
    // from the top edge.
    const std::int32_t x = RoundToInt32((static_cast<double>(ViewLeft) - PanWindow.Left) * scaleX);
    const std::int32_t y = RoundToInt32((static_cast<double>(PanWindow.Top) - ViewTop) * scaleY);
    const platform::CanvasRect whole{0, 0, SurfaceW, SurfaceH};
    WindowCanvas_->CopyRect(whole, *SharedPanBitmap().Canvas, {x, y, x + SurfaceW, y + SurfaceH});
    if (Host != nullptr) Host->UpdateRect(whole);
  }
  // The full repaint then replaces the copied background.
  Paint(1);
}

void TImgFotrelFrame::PanButtonUp() {
  if (PanAnchorTaken == 0 && RightPanning == 0) return;
  PopupMenu1->hide();
  const platform::CanvasRect whole{0, 0, SurfaceW, SurfaceH};
  // The final surface is saved as the back picture, which the next shifted scroll starts from.
  BackCanvas_->CopyRect(whole, *WindowCanvas_, whole);
  SetToolCursor(0);
  PanAnchorTaken = 0;
  // Clearing this makes the next press draw a new bitmap around its own anchor.
  PanPrepared = 0;
  RightPanning = 0;
}

// ---- the drag-screen timer ----

void TImgFotrelFrame::DragPanLeft() {
  const std::int32_t width = RoundToInt32(View->GetViewWidth());
  // One step is a tenth of the view's width, and the right edge follows from the new left. The
  // sheet's edge is not applied here; the timer checks it before calling.
  ViewLeft = platform::ClampToInt32(static_cast<std::int64_t>(ViewLeft) - RoundToInt32(0.1 * View->GetViewWidth()));
  ViewRight = platform::ClampToInt32(static_cast<std::int64_t>(ViewLeft) + width);
  AfterDragPan();
}

void TImgFotrelFrame::DragPanRight() {
  const std::int32_t width = RoundToInt32(View->GetViewWidth());
  // The right edge leads here and the left is derived from it, the mirror image of DragPanLeft.
  ViewRight = platform::ClampToInt32(static_cast<std::int64_t>(ViewRight) + RoundToInt32(0.1 * View->GetViewWidth()));
  ViewLeft = platform::ClampToInt32(static_cast<std::int64_t>(ViewRight) - width);
  AfterDragPan();
}

void TImgFotrelFrame::DragPanUp() {
  // Vertical steps are a twentieth of the height, and adding the same step to both edges keeps the
  // height.
  const std::int32_t step = RoundToInt32(0.05 * View->GetViewHeight());
  ViewTop = platform::ClampToInt32(static_cast<std::int64_t>(ViewTop) + step);
  ViewBottom = platform::ClampToInt32(static_cast<std::int64_t>(ViewBottom) + step);
  AfterDragPan();
}

void TImgFotrelFrame::DragPanDown() {
  const std::int32_t step = RoundToInt32(0.05 * View->GetViewHeight());
  ViewTop = platform::ClampToInt32(static_cast<std::int64_t>(ViewTop) - step);
  ViewBottom = platform::ClampToInt32(static_cast<std::int64_t>(ViewBottom) - step);
  AfterDragPan();
}

void TImgFotrelFrame::AfterDragPan() {
  // ShowViewWindow has to run before UpdateScrollBars, which would otherwise replace the moved
  // fields with View's old window.
  ShowViewWindow();
  UpdateScrollBars();
  Paint(1);
}

// Every 200 ms: near the document window's edges the view follows a running
// placement tool, or the pointer that a held arrow key moves.
void TImgFotrelFrame::DragScreenTimerTimer() {
  if (Ready != 1 || !LibDatabase || PCBiniData == nullptr || Host == nullptr) return;
  if (PCBiniData->GetDragScreen() == 0) return;
  // The two modes exclude each other: a recorded arrow key rules out the placement mode, even when
  // the key is no longer held.
  const bool placing = LastArrowKey == 0 && Tool != 0;
  const bool arrow = LastArrowKey != 0 && HeldArrow != 0;
  if (!placing && !arrow) return;
  const platform::CanvasRect r = Host->DocumentWindowRect();
  const platform::CanvasPoint cursor = Host->PointerPosition();
  const std::int64_t cx = cursor.X, cy = cursor.Y;
  // Margins are given in snap steps and converted to pixels, so they widen on the surface as the
  // view zooms in.
  const auto px = [this](std::int64_t v) { return View->ToScreenLength(static_cast<double>(v)); };
  const std::int64_t sx = LibDatabase->GetBoardOption().GetSnapX();
  const std::int64_t sy = LibDatabase->GetBoardOption().GetSnapY();
  const TRect& sheet = LibDatabase->GetSheet();
  if (placing) {
    // If 15 snap steps make 30 pixels and the window starts at 100, the view pans once the pointer
    // is left of 130. The four tests are independent, so a pointer in a corner pans both ways in
    // one tick. Each stops when no sheet remains beyond that edge.
    if (cx - px(15 * sx) < r.Left && sheet.Left < ViewLeft) DragPanLeft();
    if (r.Right < cx + px(20 * sx) && sheet.Right > ViewRight) DragPanRight();
    if (cy - px(20 * sy) < r.Top && sheet.Top > ViewTop) DragPanUp();
    if (r.Bottom < cy + px(20 * sy) && sheet.Bottom < ViewBottom) DragPanDown();
    return;
  }
  switch (LastArrowKey) {
    case kKeyLeft:
      // The distance counts on both sides of the edge, so a pointer that has just crossed it still
      // pans.
      if (std::llabs(cx - r.Left) <= px(30 * sx) && sheet.Left < ViewLeft) {
        DragPanLeft();
        // The pointer is put back just inside the edge, because the held key would otherwise carry
        // it on out of the window.
        platform::SetCursorPos(r.Left + 5, cursor.Y);
      }
      break;
    case kKeyRight:
      if (std::llabs(cx - r.Right) < px(30 * sx) && sheet.Right > ViewRight) {
        DragPanRight();
        platform::SetCursorPos(r.Right - 24, cursor.Y);
      }
      break;
    case kKeyUp:
      if (std::llabs(cy - r.Top) < px(30 * sy) && sheet.Top > ViewTop) {
        DragPanUp();
        platform::SetCursorPos(cursor.X, r.Top + 30);
      }
      break;
    case kKeyDown:
      if (std::llabs(cy - r.Bottom) < px(30 * sy) && sheet.Bottom < ViewBottom) {
        DragPanDown();
        platform::SetCursorPos(cursor.X, r.Bottom - 40);
      }
      break;
    default: break;
  }
}

}  // namespace fotrel
