// The visible window of a frame: the extents the fit commands choose, the zoom
// window dragged out with two clicks, the scroll bars kept in step with the view,
// the zoom steps, scrolling with a redraw of only the uncovered strip, panning
// from the pan buffer, and the grid snap of the cursor.

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/display/LayerStack.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBRectangle.h"
#include "platform/CursorService.h"
#include "platform/Numerics.h"
#include "platform/qt/QtCanvas.h"

namespace board {

namespace {

constexpr std::int64_t kWorldEdge = 1000000000;
// The free primitives on this layer (Mechanical8) frame a board without an outline.
constexpr std::int32_t kFrameLayer = 56;

std::int32_t Saturated(std::int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

// The board option's sheet: the document's stored window.
TRect StoredWindow(const TBrevanDatabase& db) {
  return db.GetBoardOption().GetSheetRect();
}

// Snaps one coordinate toward the origin onto a grid of `step`; a step of 0 or
// less (a snap dialog or a short options record can hold one) leaves it as it is.
std::int32_t SnapAxis(std::int32_t value, std::int32_t origin, std::int32_t step) {
  if (step <= 0) return value;
  const std::int64_t offset = std::int64_t{value} - origin;
  return Saturated(origin + step * (offset / step));
}

}  // namespace

// ---- extents ----

void TImgBrevanFrame::SetViewExtent(std::uint8_t kind) {
  switch (kind) {
    case 0: {
      const TRect window = StoredWindow(*Database);
      ViewLeft = window.Left;
      ViewTop = window.Top;
      ViewRight = window.Right;
      ViewBottom = window.Bottom;
      break;
    }
    case 1: FitExtentToBoard(); break;
    case 2: FitExtentToDatabase(SelectDatabase.get()); break;
    default: break;
  }
}

void TImgBrevanFrame::FitExtentToBoard() {
  if (Database == nullptr) return;
  TRect box{0, 0, 0, 0};
  bool found = Database->GetBoardSystem().GetBoardOutLine()->GetBoundRect(box);
  if (!found) found = Database->GetPlanarSystem().GetLayerBox(kFrameLayer, box);
  if (!found) found = Database->GetContentBox(box);
  if (!found) box = StoredWindow(*Database);
  // Room around the board, a twentieth of its longer side on every side, so
  // that the outline's own line and what stands on the edge show whole; the
  // view then widens the other way to the canvas's shape.
  const std::int64_t margin =
      std::max(std::llabs(std::int64_t{box.Right} - box.Left), std::llabs(std::int64_t{box.Top} - box.Bottom)) / 20;
  ViewLeft = Saturated(std::int64_t{std::min(box.Left, box.Right)} - margin);
  ViewTop = Saturated(std::int64_t{std::max(box.Top, box.Bottom)} + margin);
  ViewRight = Saturated(std::int64_t{std::max(box.Left, box.Right)} + margin);
  ViewBottom = Saturated(std::int64_t{std::min(box.Top, box.Bottom)} - margin);
}

void TImgBrevanFrame::FitExtentToDatabase(TBrevanSelection* db) {
  if (db == nullptr) return;
  TRect box{0, 0, 0, 0};
  if (!db->GetBoundRect(box, nullptr, nullptr, nullptr, nullptr)) return;
  ViewLeft = box.Left;
  ViewTop = box.Top;
  ViewRight = box.Right;
  ViewBottom = box.Bottom;
}

void TImgBrevanFrame::UpdateScrollBars() {
  View->SetClientSize(CanvasW, CanvasH);
  ViewLeft = View->GetLeft();
  ViewRight = View->GetRight();
  ViewBottom = View->GetBottom();
  ViewTop = View->GetTop();
  ViewEdges = TRect{ViewLeft, ViewTop, ViewRight, ViewBottom};
  const std::int64_t c = static_cast<std::int64_t>(std::floor(std::max(View->GetViewWidth(),
                                                                       static_cast<double>(View->GetClientHeight()))));
  const auto large = static_cast<std::int16_t>(c / 100000);
  const auto small = static_cast<std::int16_t>(c / 500000);
  sbLeftRight.Min = -1000;
  sbLeftRight.Max = 100000;
  sbLeftRight.LargeChange = large;
  sbLeftRight.SmallChange = small;
  sbLeftRight.Position = ViewLeft / kUnitScaleMil;
  sbUpDown.Min = 0;
  sbUpDown.Max = 100000;
  sbUpDown.LargeChange = large;
  sbUpDown.SmallChange = small;
  sbUpDown.Position = Saturated((kWorldEdge - ViewTop) / kUnitScaleMil);
  if (Host != nullptr) Host->ScrollBarsChanged();
}

void TImgBrevanFrame::sbLeftRightChange() {
  if (DocumentReady != 1 || View->GetViewWidth() >= static_cast<double>(kWorldEdge)) return;
  const std::int32_t max = Saturated((kWorldEdge - std::llabs(std::int64_t{ViewRight} - ViewLeft)) / kUnitScaleMil);
  if (sbLeftRight.Position < 0)
    sbLeftRight.Position = 0;
  else if (sbLeftRight.Position > max)
    sbLeftRight.Position = max;
}

void TImgBrevanFrame::sbUpDownChange() {
  if (DocumentReady != 1 || View->GetViewHeight() >= static_cast<double>(kWorldEdge)) return;
  const std::int32_t max = Saturated((kWorldEdge - std::llabs(std::int64_t{ViewTop} - ViewBottom)) / kUnitScaleMil);
  if (sbUpDown.Position < 0)
    sbUpDown.Position = 0;
  else if (sbUpDown.Position > max)
    sbUpDown.Position = max;
}

void TImgBrevanFrame::ZoomWindowClick() {
  if (AreaPickActive != 1) {
    AreaPickActive = 1;
    AreaCorner1 = CursorPoint;
    AreaCorner2 = CursorPoint;
    AreaRect = std::make_unique<TPCBRectangle>();
    AreaRect->SetCorner(CursorPoint, 1);
    AreaRect->SetCorner(CursorPoint, 2);
    return;
  }
  const std::int32_t left = std::min(AreaCorner1.X, CursorPoint.X);
  const std::int32_t right = std::max(AreaCorner1.X, CursorPoint.X);
  const std::int32_t bottom = std::min(AreaCorner1.Y, CursorPoint.Y);
  const std::int32_t top = std::max(AreaCorner1.Y, CursorPoint.Y);
  View->SetViewArea(left, top, right, bottom);
  UpdateScrollBars();
  {
    const TViewRedrawScope view(*this);
    RedrawBoard(1);
  }
  AreaPickActive = 0;
  AreaRect.reset();
}

void TImgBrevanFrame::TrackAreaPick() {
  Cursor->Erase();
  if (AreaPickActive == 1) AreaCorner2 = CursorPoint;
  if (AreaRect == nullptr) return;
  const auto boxOf = [](TPoint a, TPoint b) {
    return TRect{std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
  };
  RestoreArea(boxOf(AreaRect->GetCorner1(), AreaRect->GetCorner2()));
  AreaRect->SetCorner(AreaCorner2, 2);
  // The rubber band: a dotted outline xor-ed onto the front image, erased by the
  // restore from the back image at the next move.
  const platform::CanvasPoint a = WorldToClient(AreaRect->GetCorner1());
  const platform::CanvasPoint b = WorldToClient(AreaRect->GetCorner2());
  platform::Canvas& window = *WindowCanvas_;
  window.SetPenMode(platform::PenMode::Xor);
  window.SetPenColor(platform::clWhite);
  window.SetPenStyle(platform::PenStyle::Dot);
  window.SetPenWidth(1);
  window.SetBrushStyle(platform::BrushStyle::Clear);
  window.Rectangle(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1, std::max(a.Y, b.Y) + 1);
  window.SetPenMode(platform::PenMode::Copy);
  window.SetPenStyle(platform::PenStyle::Solid);
  window.SetBrushStyle(platform::BrushStyle::Solid);
  if (Host != nullptr)
    Host->UpdateRect({std::min(a.X, b.X) - 1, std::min(a.Y, b.Y) - 1, std::max(a.X, b.X) + 2, std::max(a.Y, b.Y) + 2});
}

TPoint TImgBrevanFrame::ScreenToBoard(std::int32_t x, std::int32_t y) const {
  const std::int32_t up = View->GetClientHeight() - y;
  if (View == nullptr) return {x, up};
  return {Saturated(platform::Round(View->ToWorldX(x))), Saturated(platform::Round(View->ToWorldY(up)))};
}

// ---- zoom ----

void TImgBrevanFrame::ZoomToSheet(std::uint8_t redraw) {
  if (DocumentReady != 1) return;
  const TViewRedrawScope view(*this);
  SetViewExtent(0);
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  UpdateScrollBars();
  if (redraw == 1) RedrawBoard(1);
}

void TImgBrevanFrame::ZoomToBoard() {
  if (DocumentReady != 1) return;
  const TViewRedrawScope view(*this);
  SetViewExtent(1);
  // The board with its margin in the middle of the canvas, even where that
  // reaches past the board square's corner.
  View->SetViewAreaCentred(ViewLeft, ViewTop, ViewRight, ViewBottom);
  UpdateScrollBars();
  RedrawBoard(1);
}

void TImgBrevanFrame::ZoomToSelection(std::uint8_t zoomOutAfter) {
  if (DocumentReady != 1) return;
  const TViewRedrawScope view(*this);
  SetViewExtent(2);
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  UpdateScrollBars();
  if (SelectDatabase->GetObjectCount() == 0) return;
  if (zoomOutAfter == 1)
    ZoomOut(1);
  else
    RedrawBoard(1);
}

namespace {

bool ZoomAbout(TImgBrevanFrame& frame, std::uint8_t atCentre, double factor, const platform::CanvasPoint* pointer) {
  if (frame.DocumentReady != 1 || FrameScrolling != 0) return false;
  const TSchPCBView& view = *frame.View;
  const double middleX = view.ToWorldX(static_cast<std::int32_t>(platform::Round(frame.CanvasWidth() / 2.0)));
  const double middleY = view.ToWorldY(static_cast<std::int32_t>(platform::Round(frame.CanvasHeight() / 2.0)));
  TPoint centre = frame.CursorPoint;
  if (atCentre == 1) {
    centre = TPoint{Saturated(platform::Round(middleX)), Saturated(platform::Round(middleY))};
  } else if (pointer != nullptr && factor > 0) {
    // The zoom centres the window on its point: the point under the pointer's
    // pixel keeps its place when the new centre lies from it as the old one
    // did, shrunk or grown by the factor.
    const double x = view.ToWorldX(pointer->X);
    const double y = view.ToWorldY(frame.CanvasHeight() - pointer->Y);
    centre = TPoint{Saturated(platform::Round(x + (middleX - x) / factor)),
                    Saturated(platform::Round(y + (middleY - y) / factor))};
  }
  return frame.View->ZoomAt(centre, factor);
}

}  // namespace

void TImgBrevanFrame::ZoomIn(std::uint8_t atCentre, const platform::CanvasPoint* pointer) {
  if (!ZoomAbout(*this, atCentre, 2.0, pointer)) return;
  const TViewRedrawScope view(*this);
  UpdateScrollBars();
  RedrawAtCursor();
}

void TImgBrevanFrame::ZoomOut(std::uint8_t atCentre, const platform::CanvasPoint* pointer) {
  if (!ZoomAbout(*this, atCentre, 0.5, pointer)) return;
  const TViewRedrawScope view(*this);
  UpdateScrollBars();
  RedrawAtCursor();
}

void TImgBrevanFrame::RedrawAtCursor() {
  PointerToCursorPoint = true;
  RedrawBoard(1);
  PointerToCursorPoint = false;
  PanActive = 0;
  const platform::CanvasPoint desktop = WorldToDesktop(CursorPoint);
  platform::SetCursorPos(desktop.X, desktop.Y);
  SetArrowKeysEnabled(1);
  UpdateCursorBounds();
}

void TImgBrevanFrame::RefreshLayerDisplay() {
  if (DocumentReady != 1 || FrameScrolling != 0) return;
  if (PCBiniData != nullptr) Database->GetLayerStack().SetOption(PCBiniData->GetTransparentLayer());
  UpdateScrollBars();
  RedrawBoard(1);
}

// ---- scrolling ----

namespace {

// The position (mils) a scroll bar's step, page or drag takes the view to:
// inside the world, 0 to `last`, or, for a view that already reaches past the
// world's edge (Fit Board centres the board even there), anywhere between
// where it stands and the world, so that it can be brought back. A position
// further out stops at that edge: a page step near the edge moves the view up
// to it.
std::int64_t ScrollPositionWithin(std::int64_t position, std::int64_t current, std::int64_t last) {
  return std::clamp(position, std::min<std::int64_t>(0, current), std::max(last, current));
}

}  // namespace

// A step, page or drag of a scroll bar moves the view by the bar's mils and
// draws the view whole: the strip shift moves the old picture by whole pixels
// while the view moves by whole mils, which leaves seams against a fresh
// redraw. The whole redraw also draws a route under way again. The bars then
// show the view, also where the position stopped at the world's edge.
void TImgBrevanFrame::sbLeftRightScroll(std::int32_t position) {
  if (DocumentReady != 1) return;
  const std::int32_t left = ViewLeft;
  const std::int64_t width = std::llabs(std::int64_t{ViewRight} - ViewLeft);
  const std::int64_t taken =
      ScrollPositionWithin(position, ViewLeft / kUnitScaleMil, (kWorldEdge - width) / kUnitScaleMil);
  FrameScrolling = 1;
  ScrollHorizontally(Saturated(taken * kUnitScaleMil), 0);
  FrameScrolling = 0;
  ShowScrolledView(ViewLeft != left);
}

void TImgBrevanFrame::sbUpDownScroll(std::int32_t position) {
  if (DocumentReady != 1) return;
  const std::int32_t top = ViewTop;
  const std::int64_t height = std::llabs(std::int64_t{ViewTop} - ViewBottom);
  const std::int64_t taken =
      ScrollPositionWithin(position, (kWorldEdge - ViewTop) / kUnitScaleMil, (kWorldEdge - height) / kUnitScaleMil);
  FrameScrolling = 1;
  ScrollVertically(Saturated(taken * kUnitScaleMil), 0);
  FrameScrolling = 0;
  ShowScrolledView(ViewTop != top);
}

void TImgBrevanFrame::ShowScrolledView(bool moved) {
  UpdateScrollBars();
  if (!moved) return;
  const TViewRedrawScope view(*this);
  RedrawBoard(1);
}

void TImgBrevanFrame::ScrollHorizontally(std::int32_t newLeft, std::uint8_t paint) {
  if (DocumentReady != 1 || newLeft == ViewLeft) return;
  const std::int32_t oldLeft = ViewLeft;
  ViewLeft = newLeft;
  ViewRight = Saturated(std::int64_t{newLeft} + platform::Round(View->GetViewWidth()));
  const std::int32_t d = Saturated(std::llabs(std::int64_t{newLeft} - oldLeft));
  const bool movingRight = newLeft > oldLeft;
  const TRect strip = movingRight ? TRect{Saturated(std::int64_t{ViewRight} - d), ViewTop, ViewRight, ViewBottom}
                                  : TRect{ViewLeft, ViewTop, Saturated(std::int64_t{ViewLeft} + d), ViewBottom};
  const std::int32_t pixels = Saturated(std::llabs(View->ToScreenX(newLeft)));
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  View->SetClientSize(CanvasW, CanvasH);
  ViewEdges = TRect{ViewLeft, ViewTop, ViewRight, ViewBottom};
  if (paint == 1) ShiftCanvasImage(pixels, strip, movingRight ? 0 : 1);
}

void TImgBrevanFrame::ScrollVertically(std::int32_t position, std::uint8_t paint) {
  const std::int32_t newTop = Saturated(kWorldEdge - position);
  if (DocumentReady != 1 || newTop == ViewTop) return;
  const std::int32_t oldTop = ViewTop;
  ViewTop = newTop;
  ViewBottom = Saturated(std::int64_t{newTop} - std::llabs(platform::Round(View->GetViewHeight())));
  const std::int32_t d = Saturated(std::llabs(std::int64_t{newTop} - oldTop));
  const bool movingUp = newTop > oldTop;
  const TRect strip = movingUp ? TRect{ViewLeft, ViewTop, ViewRight, Saturated(std::int64_t{ViewTop} - d)}
                               : TRect{ViewLeft, Saturated(std::int64_t{ViewBottom} + d), ViewRight, ViewBottom};
  // The distance of the new top edge from the top of the canvas in the old view.
  const std::int32_t pixels = Saturated(std::llabs(View->ToScreenY(newTop) - View->GetClientHeight()));
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  View->SetClientSize(CanvasW, CanvasH);
  ViewEdges = TRect{ViewLeft, ViewTop, ViewRight, ViewBottom};
  if (paint == 1) ShiftCanvasImage(pixels, strip, movingUp ? 3 : 2);
}

void TImgBrevanFrame::ShiftCanvasImage(std::int32_t pixels, const TRect& strip, std::uint8_t direction) {
  platform::Canvas& window = *WindowCanvas_;
  window.SetPenWidth(1);
  // No clearing of the window first: the strip pass's background covers the
  // whole window in the workspace colour before anything is drawn on it.
  DrawingContext.StripMode = 1;
  DrawingContext.StripWindow = strip;
  RedrawForScroll();
  DrawingContext.StripMode = 0;

  std::int32_t dx = 0;
  std::int32_t dy = 0;
  switch (direction) {
    case 0: dx = -pixels; break;
    case 1: dx = pixels; break;
    case 2: dy = -pixels; break;
    default: dy = pixels; break;
  }
  // Only the part of the old picture that stays on the canvas is copied; the
  // uncovered strip keeps what the strip redraw put there.
  const platform::CanvasRect dest{std::max(dx, 0), std::max(dy, 0), std::min(CanvasW, CanvasW + dx),
                                  std::min(CanvasH, CanvasH + dy)};
  if (dest.Left < dest.Right && dest.Top < dest.Bottom) {
    const platform::CanvasRect source{dest.Left - dx, dest.Top - dy, dest.Right - dx, dest.Bottom - dy};
    window.CopyRect(dest, *BackCanvas_, source);
  }
  const platform::CanvasRect all = window.ClipRect();
  BackCanvas_->CopyRect(all, window, all);
  if (Host != nullptr) Host->UpdateRect(all);
}

void TImgBrevanFrame::RedrawForScroll() {
  if (DrawingContext.BufferCanvas != BackCanvas_.get()) BindDrawingContext();
  ToggleRecording();
  {
    const TViewRedrawScope view(*this);
    DrawBoardPass(PCBiniData != nullptr ? PCBiniData->GetSingleLayerMode() : 0);
  }
  // Over the board, as a whole redraw draws them: the violation markers. The
  // recording replays onto the window in strip mode.
  DrawViolationMarkers();
  ToggleRecording();
}

void TImgBrevanFrame::PanStep() {
  const std::int64_t step = std::int64_t{sbLeftRight.SmallChange} * kUnitScaleMil;
  const std::int64_t dx = std::int64_t{CursorPoint.X} - PanAnchor.X;
  const std::int64_t dy = std::int64_t{CursorPoint.Y} - PanAnchor.Y;
  bool scrolled = false;
  if (std::llabs(dx) >= step) {
    ScrollHorizontally(Saturated(ViewLeft - dx), 0);
    scrolled = true;
  }
  if (std::llabs(dy) >= step) {
    ScrollVertically(Saturated(kWorldEdge - (ViewTop - dy)), 0);
    scrolled = true;
  }
  if (!scrolled) return;
  FrameScrolling = 1;
  UpdateScrollBars();
  if (PanBufferCanvas == nullptr || AuxView == nullptr) return;
  // The window's corners in the pan buffer's pixels.
  const std::int64_t auxHeight = AuxView->GetClientHeight();
  const platform::CanvasRect source{Saturated(AuxView->ToScreenX(ViewLeft)),
                                    Saturated(auxHeight - AuxView->ToScreenY(ViewTop)),
                                    Saturated(AuxView->ToScreenX(ViewRight)),
                                    Saturated(auxHeight - AuxView->ToScreenY(ViewBottom))};
  const platform::CanvasRect all{0, 0, CanvasW, CanvasH};
  WindowCanvas_->CopyRect(all, *PanBufferCanvas, source);
  if (Host != nullptr) Host->UpdateRect(all);
}

void TImgBrevanFrame::DrawSelectionInView(std::uint8_t target, std::uint8_t /*flag*/) {
  if (SelectDatabase->GetObjectCount() == 0 || ToolMoved != 0) return;
  ViewEdges = TRect{ViewLeft, ViewTop, ViewRight, ViewBottom};
  if (DrawingContext.BufferCanvas != BackCanvas_.get()) BindDrawingContext();
  // The selection's objects cull against the visible window as they draw.
  SelectDatabase->DrawSelection(target);
  if (target != 1 && Host != nullptr) Host->UpdateRect({0, 0, CanvasW, CanvasH});
}

// ---- cursor snapping ----

void TImgBrevanFrame::SnapCursorToGrid(std::int32_t wx, std::int32_t wy, std::int32_t sx, std::int32_t sy) {
  const TPoint origin = Database->GetOrigin();
  CursorPoint = SnapPointToGrid({wx, wy}, sx, sy);
  CursorFromOrigin = TPoint{Saturated(std::int64_t{CursorPoint.X} - origin.X),
                            Saturated(std::int64_t{CursorPoint.Y} - origin.Y)};
}

TPoint TImgBrevanFrame::SnapPointToGrid(TPoint p, std::int32_t sx, std::int32_t sy) const {
  const TPoint origin = Database->GetOrigin();
  return TPoint{SnapAxis(p.X, origin.X, sx), SnapAxis(p.Y, origin.Y, sy)};
}

}  // namespace board
