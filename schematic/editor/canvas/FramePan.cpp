// Moving the frame's window: to a scroll position, by a right- or middle-button
// drag over the pre-drawn pan image, onto a point, and by the edge auto-pan.
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "platform/CursorService.h"
#include "platform/Numerics.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/FrameRounding.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

using platform::Extended;

using frame::RoundInt;

namespace {
// The values index the limits, window and near arrays and the key table below, so those must keep
// the order left, right, top, bottom.
enum TPanEdge { kLeftEdge, kRightEdge, kTopEdge, kBottomEdge };
}  // namespace

void TSchPCBFrame::ScrollToX(std::int32_t left) {
  if (DocumentAttached == 0 || SheetDatabase == nullptr || left == ViewLeft) return;
  PlaceWindowX(left);
  ShowViewWindow();
}

// Scroll positions grow downwards while sheet Y grows upwards, so the position is mirrored within
// the sheet. With the top at 1000 and the bottom at 0, position 300 puts the view's top at 700.
void TSchPCBFrame::ScrollToY(std::int32_t position) {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  const std::int32_t top = static_cast<std::int32_t>(std::int64_t{SheetDatabase->GetSheetTop()} +
                                                     SheetDatabase->GetSheetBottom() - position);
  if (top == ViewTop) return;
  PlaceWindowY(top);
  ShowViewWindow();
}

// Draws the surroundings of PanAnchor into an image twice the canvas in each direction, covering
// twice the view, so its scale matches the view's. A view 4000 wide with the anchor at X 10000
// gives an image from 6000 to 14000. PanByDrag then copies from it instead of drawing the sheet at
// each move.
void TSchPCBFrame::RenderPanBitmap() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr || PanBitmap == nullptr || PanView == nullptr) return;
  const std::int32_t width = 2 * CanvasWidth();
  const std::int32_t height = 2 * CanvasHeight();
  if (PanBitmap->width() != width || PanBitmap->height() != height)
    *PanBitmap = QImage(width, height, QImage::Format_RGB32);
  const std::int64_t w = std::int64_t{ViewRight} - ViewLeft;
  const std::int64_t h = std::int64_t{ViewTop} - ViewBottom;
  PanView->SetClientSize(width, height);
  PanView->SetViewArea(static_cast<double>(PanAnchor.X - w), static_cast<double>(PanAnchor.Y + h),
                       static_cast<double>(PanAnchor.X + w), static_cast<double>(PanAnchor.Y - h));
  PanView->SetClientSize(width, height);
  // The frame's window fields are lent to this drawing and must be put back, since PanByDrag
  // measures its moves from them.
  const std::int32_t saved[4] = {ViewLeft, ViewTop, ViewRight, ViewBottom};
  // Twice the view of a large sheet may reach past the 32-bit coordinates: the
  // window stops at their ends.
  ViewLeft = platform::ClampToInt32(platform::Round(static_cast<Extended>(PanView->Left) - PanView->OriginShiftX));
  ViewRight = platform::ClampToInt32(std::int64_t{ViewLeft} + platform::Round(PanView->ViewWidth));
  ViewBottom = platform::ClampToInt32(platform::Round(static_cast<Extended>(PanView->Bottom) - PanView->OriginShiftY));
  ViewTop = platform::ClampToInt32(std::int64_t{ViewBottom} + platform::Round(PanView->ViewHeight));
  PublishViewWindow();
  // The image may be new, with undefined pixels, or hold the previous pan's drawing, so it is
  // filled first.
  PanBitmap->fill(frame::kButtonFace);
  {
    platform::QtCanvas canvas(*PanBitmap);
    SheetDatabase->SetCanvas(&canvas, PanView);
    const std::uint8_t letter =
        Workspace != nullptr && Workspace->GetSettings() != nullptr ? Workspace->GetSettings()->GetAlphaSuffix() : 0;
    SheetDatabase->Draw(0, letter, 1, 0);
    canvas.Flush();
  }
  // The canvas used above is a local that no longer exists here; the sheet has to be pointed back
  // at the frame's own canvas and view before anything else draws.
  SheetDatabase->SetCanvas(BackCanvas.get(), &View);
  ViewLeft = saved[0];
  ViewTop = saved[1];
  ViewRight = saved[2];
  ViewBottom = saved[3];
}

// Moves the window against the drag, so that the sheet point grabbed at PanAnchor follows the
// pointer. With the anchor at 50000, the cursor at 80000 and the left side at 100000, the new left
// side is 70000. Each axis is judged on its own.
void TSchPCBFrame::PanByDrag() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  const std::int64_t dx = std::int64_t{CursorPoint.X} - PanAnchor.X;
  const std::int64_t dy = std::int64_t{CursorPoint.Y} - PanAnchor.Y;
  // Scroll bar values count units of 10000 sheet units, so a SmallChange of 5 ignores drags
  // shorter than 50000.
  const std::int64_t threshold = std::int64_t{sbLeftRight.SmallChange} * 10000;
  const std::int32_t oldLeft = ViewLeft;
  const std::int32_t oldTop = ViewTop;
  if (std::llabs(dx) >= threshold) {
    const std::int64_t left = ViewLeft - dx;
    const std::int64_t unit = left / 10000;
    // A target outside the scroll range is dropped, not clamped: that axis stays where it is. The
    // test also comes before the narrowing to 32 bits.
    if (unit > sbLeftRight.Min && unit < sbLeftRight.Max - sbLeftRight.PageSize)
      ScrollToX(static_cast<std::int32_t>(left));
  }
  if (std::llabs(dy) >= threshold) {
    // This is the position that ScrollToY mirrors back: sheet top plus bottom minus this value
    // leaves ViewTop - dy.
    const std::int64_t position =
        dy + SheetDatabase->GetSheetTop() + std::int64_t{SheetDatabase->GetSheetBottom()} - ViewTop;
    const std::int64_t unit = position / 10000;
    if (unit > sbUpDown.Min && unit < sbUpDown.Max - sbUpDown.PageSize)
      ScrollToY(static_cast<std::int32_t>(position));
  }
  // The scroll calls return nothing, so comparing the window shows whether either of them took
  // effect.
  if (ViewLeft == oldLeft && ViewTop == oldTop) return;
  PanMoved = 1;
  UpdateScrollBars();
  if (PanBitmap == nullptr || PanView == nullptr || PanBitmap->isNull()) {
    Repaint(true);
    return;
  }
  // The new window's part of the pan image, stretched over the whole canvas.
  const std::int32_t x1 = PanView->ToScreenX(ViewLeft);
  const std::int32_t x2 = PanView->ToScreenX(ViewRight);
  // Rows are subtracted from the client height because image rows count from the top, which makes
  // y1 the smaller of the two.
  const std::int32_t y1 = PanView->ClientHeight - PanView->ToScreenY(ViewTop);
  const std::int32_t y2 = PanView->ClientHeight - PanView->ToScreenY(ViewBottom);
  {
    // The painter lives in its own block so that it has finished with the front image before the
    // host is asked to show it.
    QPainter painter(&FrontImage());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRect(0, 0, CanvasWidth(), CanvasHeight()), *PanBitmap, QRect(x1, y1, x2 - x1, y2 - y1));
  }
  Host->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()});
}

// The image has to be drawn first, because PanByDrag copies its new window out of it.
void TSchPCBFrame::RefreshPanView() {
  RenderPanBitmap();
  PanByDrag();
}

void TSchPCBFrame::CentreViewOn(const TPoint& point) {
  if (DocumentAttached == 0) return;
  // Halving drops the remainder, so a view 1001 wide becomes 1000 wide. The sheet's limits are not
  // consulted here.
  const std::int64_t halfWidth = std::llabs(std::int64_t{ViewRight} - ViewLeft) / 2;
  const std::int64_t halfHeight = std::llabs(std::int64_t{ViewTop} - ViewBottom) / 2;
  ViewLeft = static_cast<std::int32_t>(point.X - halfWidth);
  ViewRight = static_cast<std::int32_t>(point.X + halfWidth);
  ViewTop = static_cast<std::int32_t>(point.Y + halfHeight);
  ViewBottom = static_cast<std::int32_t>(point.Y - halfHeight);
  ShowViewWindow();
  Redraw();
}

void TSchPCBFrame::DragScreenTimerTimer() {
  // The timer may tick while the pan is not armed or no document is attached; such ticks must
  // leave the view alone.
  if (AutoPanArmed == 0 || DocumentAttached == 0 || FrameAlive == 0) return;
  if (AutoPanStyle == 2)
    AutoPanRecentre();
  else
    AutoPanStep();
  // The view drawn after a step is shown whole.
  NotifyWhole();
}

namespace {

// The edge bands in pixels: three grid steps at the sides and the bottom, four
// at the top.
std::int32_t SideBand(const TSchPCBView& view, std::int32_t grid) { return view.ToScreenLength(3.0 * grid); }
std::int32_t TopBand(const TSchPCBView& view, std::int32_t grid) { return view.ToScreenLength(4.0 * grid); }

// Shared by both styles: for the edges left, right, top, bottom, whether the
// pointer is near that edge of the drawing area and the sheet goes on beyond the
// view window on that side. A pointer outside the area is near no edge (a tool
// armed from a menu or a pane leaves it there), and neither is one that has not
// yet stood clear of the bands since the pan was armed (a menu item that drops
// over the top band leaves it there), unless a button is held in a drag, which
// the pan follows beyond the edge.
void FindNearEdges(const TSchPCBView& view, const platform::CanvasRect& window,
                          const platform::CanvasPoint& pointer, bool held, bool ready, std::int32_t grid,
                          const std::int32_t limits[4], const std::int32_t viewWindow[4], bool near[4]) {
  const bool inside =
      pointer.X >= window.Left && pointer.X < window.Right && pointer.Y >= window.Top && pointer.Y < window.Bottom;
  if (!held && (!inside || !ready)) {
    for (int edge = 0; edge < 4; ++edge) near[edge] = false;
    return;
  }
  const std::int32_t side = SideBand(view, grid);
  const std::int32_t top = TopBand(view, grid);
  // With a band of 30 and an area from 100 to 900, pointer 130 is near the left edge, but 870 is
  // not yet near the right one; 871 is. In a held drag a pointer beyond an edge gives a negative
  // distance and so counts as near. The second test ends the pan once the window reaches the
  // sheet's limit.
  near[kLeftEdge] = pointer.X - window.Left <= side && limits[0] < viewWindow[0];
  near[kRightEdge] = window.Right - pointer.X < side && limits[1] > viewWindow[1];
  near[kTopEdge] = pointer.Y - window.Top < top && limits[2] > viewWindow[2];
  near[kBottomEdge] = window.Bottom - pointer.Y < side && limits[3] < viewWindow[3];
}

}  // namespace

// Sets the ready flag the first time the pointer clears all four bands. The comparisons are the
// exact opposites of those in FindNearEdges, so a ready pointer starts out near no edge; a change
// to one must be made in the other. Here x and y are relative to the canvas.
void TSchPCBFrame::NoteEdgePanPointer(std::int32_t x, std::int32_t y) {
  if (EdgePanReady != 0) return;
  const std::int32_t side = SideBand(View, SnapStep());
  const std::int32_t top = TopBand(View, SnapStep());
  if (x > side && CanvasWidth() - x >= side && y >= top && CanvasHeight() - y >= side) EdgePanReady = 1;
}

// Placed at the host's canvas origin so that it can be compared with the host's pointer position;
// right and bottom lie just outside the area.
platform::CanvasRect TSchPCBFrame::DrawingAreaRect() const {
  const platform::CanvasPoint origin = Host->CanvasOrigin();
  return {origin.X, origin.Y, origin.X + CanvasWidth(), origin.Y + CanvasHeight()};
}

void TSchPCBFrame::AutoPanStep() {
  if (SheetDatabase == nullptr) return;
  const std::int32_t limits[4] = {SheetDatabase->GetSheetLeft(), SheetDatabase->GetSheetRight(),
                                  SheetDatabase->GetSheetTop(), SheetDatabase->GetSheetBottom()};
  const std::int32_t window[4] = {ViewLeft, ViewRight, ViewTop, ViewBottom};
  bool near[4];
  FindNearEdges(View, DrawingAreaRect(), Host->PointerPosition(), ButtonHeld != 0, EdgePanReady != 0, SnapStep(),
                limits, window, near);
  if (!(near[0] || near[1] || near[2] || near[3])) return;
  // The size is taken before any side moves, and the opposite sides are derived from it, so a step
  // cannot change the zoom.
  const std::int32_t width = ViewRight - ViewLeft;
  const std::int32_t height = ViewTop - ViewBottom;
  // A tenth of the width or a twentieth of the height for each tick: a view of 8000 by 6000 moves
  // by 800 or 300.
  const std::int32_t stepX = RoundInt(0.1L * width);
  const std::int32_t stepY = RoundInt(0.05L * height);
  // In an area so narrow that both bands hold the pointer, the two steps cancel out.
  if (near[kLeftEdge]) ViewLeft -= stepX;
  if (near[kRightEdge]) ViewLeft += stepX;
  ViewRight = ViewLeft + width;
  if (near[kTopEdge]) ViewTop += stepY;
  if (near[kBottomEdge]) ViewTop -= stepY;
  ViewBottom = ViewTop - height;
  ShowViewWindow();
  UpdateScrollBars();
  Repaint(true);
  // The pointer may have stood still, but after the step it lies over another point of the sheet,
  // so the tool has to follow.
  TrackTool();
}

// For each near edge the view either steps, if the last arrow key belongs to that edge, or is
// centred on the cursor along that axis. Two edges at a corner may be treated differently.
void TSchPCBFrame::AutoPanRecentre() {
  if (SheetDatabase == nullptr) return;
  const std::int32_t limits[4] = {SheetDatabase->GetSheetLeft(), SheetDatabase->GetSheetRight(),
                                  SheetDatabase->GetSheetTop(), SheetDatabase->GetSheetBottom()};
  const std::int32_t window[4] = {ViewLeft, ViewRight, ViewTop, ViewBottom};
  bool near[4];
  FindNearEdges(View, DrawingAreaRect(), Host->PointerPosition(), ButtonHeld != 0, EdgePanReady != 0, SnapStep(),
                limits, window, near);
  // One LastArrowKey value for each edge, in the order of TPanEdge.
  static constexpr std::uint8_t kKeys[4] = {37, 39, 38, 40};
  bool stepped = false;
  bool centred = false;
  const std::int32_t width = ViewRight - ViewLeft;
  const std::int32_t height = ViewTop - ViewBottom;
  for (int edge = 0; edge < 4; ++edge) {
    if (!near[edge]) continue;
    const bool horizontal = edge == kLeftEdge || edge == kRightEdge;
    if (LastArrowKey == kKeys[edge]) {
      stepped = true;
      const std::int32_t step = horizontal ? RoundInt(0.1L * width) : RoundInt(0.05L * height);
      // Sheet coordinates grow to the right and upwards, so only the left and bottom edges step
      // negatively.
      const std::int32_t sign = edge == kLeftEdge || edge == kBottomEdge ? -1 : 1;
      if (horizontal) {
        ViewLeft += sign * step;
        ViewRight = ViewLeft + width;
      } else {
        ViewTop += sign * step;
        ViewBottom = ViewTop - height;
      }
    } else {
      centred = true;
      if (horizontal) {
        // A cursor at 20000 in a view 8000 wide gives a window from 16000 to 24000.
        ViewLeft = CursorPoint.X - width / 2;
        ViewRight = ViewLeft + width;
      } else {
        ViewBottom = CursorPoint.Y - height / 2;
        ViewTop = ViewBottom + height;
      }
    }
  }
  if (!stepped && !centred) return;
  ShowViewWindow();
  // Centring decides the finish even if the other axis only stepped. The pointer is moved to where
  // the cursor's sheet point now appears; left in the band, it would trigger another centring at
  // the next tick. The conversion must follow ShowViewWindow, as it needs the new window.
  if (centred) {
    Redraw();
    const platform::CanvasPoint desktop = SheetToDesktop(CursorPoint);
    platform::SetCursorPos(desktop.X, desktop.Y);
  } else {
    UpdateScrollBars();
    Repaint(true);
    TrackTool();
  }
}

}  // namespace schematic
