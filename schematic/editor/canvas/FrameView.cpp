// The frame's view: the back and front images, the scroll bars, zooming, the
// grid presets and the conversions between sheet points and canvas pixels.
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Numerics.h"
#include "platform/qt/ImageCopy.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/FrameRounding.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/CursorCross.h"
#include "schematic/model/ErrorInfo.h"
#include "schematic/model/GridStack.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

using platform::Extended;

using frame::kButtonFace;
using frame::RoundInt;
using frame::SnapTo;

// Hands the frame's own window fields to View. UpdateScrollBars goes the other way and reads them
// back from View, so a change to ViewLeft and the others must reach this call before that one
// runs.
void TSchPCBFrame::ShowViewWindow() {
  // The client size gives the window's aspect, and then the scales of the window.
  View.SetClientSize(CanvasWidth(), CanvasHeight());
  View.SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  View.SetClientSize(CanvasWidth(), CanvasHeight());
}

// Only asks the host to show the window's picture again; neither image changes.
void TSchPCBFrame::NotifyWhole() { Host->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()}); }

// Yields 0 without a sheet, so a caller must be ready for a step of 0.
std::int32_t TSchPCBFrame::SnapStep() const {
  return SheetDatabase != nullptr ? SheetDatabase->GetOption()->GetGridGroup()->GetSnapGrid() : 0;
}

// The order matters. Repaint and ShowSelection both copy the back image over the whole front one,
// so the floating objects, which exist on the front image only, have to be drawn last.
void TSchPCBFrame::Redraw() {
  PublishViewWindow();
  if (DocumentAttached == 0) return;
  UpdateScrollBars();
  Repaint(true);
  ShowSelection();
  DrawFloating();
}

void TSchPCBFrame::SettleScreen() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  // Tools and marks draw onto the window's picture in many places (the rubber
  // wire, the hot marks, a scrolled view): the window shows the picture whole.
  NotifyWhole();
  if (!BetweenCommands()) {
    // While a command runs only this flag is dropped, which makes the first call after the command
    // redraw even if the selection is the same.
    SettledBetweenCommands = false;
    return;
  }
  const std::int32_t count = SelectionSet->GetSelectionCount();
  TRect box{0, 0, 0, 0};
  if (count > 0) SelectionSet->GetBoundRect(box);
  // The selection is judged by its count and its bounding box. One object moved from 0..100 to
  // 50..150 keeps the count at 1 but changes the box, so the picture is drawn again.
  const bool changed = !SettledBetweenCommands || count != SettledSelectionCount ||
                       box.Left != SettledSelectionBox.Left || box.Top != SettledSelectionBox.Top ||
                       box.Right != SettledSelectionBox.Right || box.Bottom != SettledSelectionBox.Bottom;
  // The new state is stored before Redraw, so a call that came back here during the redraw would
  // find nothing changed and not start another.
  SettledBetweenCommands = true;
  SettledSelectionCount = count;
  SettledSelectionBox = box;
  if (changed) Redraw();
}

void TSchPCBFrame::ShowSelection() {
  if (!BetweenCommands() || SelectionSet->GetSelectionCount() == 0) return;
  const std::uint8_t letter = UserSettings() != nullptr ? UserSettings()->GetAlphaSuffix() : 0;
  SelectionSet->DrawOverlay(2, 0, letter);
  // This overwrites the whole front image, so anything meant to stay on top of it has to be drawn
  // afterwards.
  CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()});
  // Grips belong to a single selected object with no pin picked; otherwise they are marked as not
  // shown.
  if (SelectionSet->GetSelectionCount() == 1 && SelectionSet->PickedPin == nullptr)
    DrawGrips();
  else
    GripsShown = 0;
}

// Draws the objects being dragged or carried onto the front image, at most one set per call:
// DragSet in state 7, SelectionSet for a pending move. Repaint leaves the selected ones out of the
// back image meanwhile.
void TSchPCBFrame::DrawFloating() {
  const std::uint8_t letter = UserSettings() != nullptr ? UserSettings()->GetAlphaSuffix() : 0;
  if (EditState == 7 && Carrying != 0 && DragSet->GetObjectCount() > 0)
    DrawSetOnFront(*DragSet, letter);
  else if (MovePending != 0 && SelectionSet->GetSelectionCount() > 0 &&
           ((EditState == 3 && Carrying != 0) || (EditState == 0 && LeftDown != 0)))
    DrawSetOnFront(*SelectionSet, letter);
}

void TSchPCBFrame::ClearBackBuffer(bool copyToCanvas) {
  // Drawing still held by the canvas is flushed first, so that it cannot land on the freshly
  // filled image.
  BackCanvas->Flush();
  BackBuffer->fill(kButtonFace);
  if (copyToCanvas) CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()});
}

void TSchPCBFrame::Repaint(bool copyToCanvas) {
  // The blank image is not shown, so the window keeps its old picture until the new one is
  // complete.
  ClearBackBuffer(false);
  DrawMode = 0;
  if (SheetDatabase != nullptr) {
    // Several frames share the model's drawing area: this sheet is culled by
    // this frame's window, whichever frame published last.
    PublishViewWindow();
    // Frames share the model, so another frame's canvas may still be set on it; it is replaced
    // before drawing.
    if (SheetDatabase->GetCanvas() != BackCanvas.get()) SheetDatabase->SetCanvas(BackCanvas.get(), &View);
    const std::uint8_t letter =
        Workspace != nullptr && Workspace->GetSettings() != nullptr ? Workspace->GetSettings()->GetAlphaSuffix() : 0;
    // 0 while something is carried in state 3 or 7 or the left button is down, so the moving
    // objects do not also appear at their old place; DrawFloating puts them on the front image.
    const std::uint8_t includeSelected =
        (EditState == 3 && Carrying != 0) || (EditState == 7 && Carrying != 0) || LeftDown != 0 ? 0 : 1;
    SheetDatabase->Draw(DrawMode, letter, includeSelected, 0);
    // The markers of this sheet's compile messages.
    if (MessageList != nullptr && Workspace != nullptr && Workspace->GetSettings() != nullptr) {
      const TERRWarn& markers = *Workspace->GetSettings()->GetErrorMarkers();
      // The list can hold messages of other documents and empty entries; only those whose document
      // name equals this sheet's file name are drawn.
      for (const std::unique_ptr<TErrorInfo>& message : *MessageList)
        if (message && message->GetDocumentName() == SheetDatabase->GetFileName())
          message->DrawMarker(*BackCanvas, View, markers);
    }
  }
  BackCanvas->Flush();
  if (copyToCanvas) CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()});
  // Edge auto-pan follows the preferences.
  if (Workspace != nullptr && Workspace->GetSettings() != nullptr) {
    const TSchUserSettings& settings = *Workspace->GetSettings();
    // A higher speed gives a shorter interval in milliseconds: speed 0 gives 274, 50 gives 124 and
    // 91 gives 1. From 92 on the result would be negative, so it is held at 1.
    DragScreenTimer->setInterval(std::max(1, 274 - 3 * settings.GetAutoPanSpeed()));
    // The setting's numbers differ from AutoPanStyle's: 0 becomes 1, 2 stays 2, and 1 only stops
    // the timer and leaves AutoPanStyle as it was. Calling start() on a running QTimer restarts
    // its interval.
    switch (settings.GetAutoPanStyle()) {
      case 0:
        AutoPanStyle = 1;
        DragScreenTimer->start();
        break;
      case 1:
        DragScreenTimer->stop();
        break;
      case 2:
        AutoPanStyle = 2;
        DragScreenTimer->start();
        break;
      default:
        break;
    }
  }
}

void TSchPCBFrame::CopyBackToFront(const platform::CanvasRect& rect) {
  // The rectangle is cut to the canvas, so callers may pass edges outside it. On a canvas 800
  // wide, 900..1000 becomes 800..800, which is empty, and nothing is copied or updated.
  const std::int32_t left = std::clamp(rect.Left, 0, CanvasWidth());
  const std::int32_t top = std::clamp(rect.Top, 0, CanvasHeight());
  const std::int32_t right = std::clamp(rect.Right, 0, CanvasWidth());
  const std::int32_t bottom = std::clamp(rect.Bottom, 0, CanvasHeight());
  if (right <= left || bottom <= top) return;
  BackCanvas->Flush();
  if (left == 0 && top == 0 && right == CanvasWidth() && bottom == CanvasHeight()) {
    platform::CopyImageInto(*BackBuffer, *WindowImage);
  } else {
    QPainter painter(WindowImage.get());
    // Source mode replaces the pixels instead of blending them with what the front image held.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect area(left, top, right - left, bottom - top);
    painter.drawImage(area, *BackBuffer, area);
  }
  Host->UpdateRect({left, top, right, bottom});
}

void TSchPCBFrame::RefreshScreenRect(const TRect& rect) {
  const platform::CanvasPoint a = SheetToClient({rect.Left, rect.Top});
  const platform::CanvasPoint b = SheetToClient({rect.Right, rect.Bottom});
  // Sheet y grows upwards and pixel y downwards, so the corners can change places; min and max put
  // them in order again.
  const std::int32_t nearX = std::min(a.X, b.X);
  const std::int32_t nearY = std::min(a.Y, b.Y);
  const std::int32_t farX = std::max(a.X, b.X);
  const std::int32_t farY = std::max(a.Y, b.Y);
  // The margin grows with the distance from the canvas origin and not with the size of the box:
  // 100..200 becomes 80..241, and 1000..1010 becomes 800..1213. A negative near edge moves
  // inwards, but CopyBackToFront cuts it to 0 anyway.
  CopyBackToFront({RoundInt(static_cast<Extended>(nearX) * 0.8L), RoundInt(static_cast<Extended>(nearY) * 0.8L),
                   RoundInt(static_cast<Extended>(farX) * 1.2L) + 1, RoundInt(static_cast<Extended>(farY) * 1.2L) + 1});
}

void TSchPCBFrame::UpdateScrollBars() {
  View.SetClientSize(CanvasWidth(), CanvasHeight());
  const Extended width = View.ViewWidth;
  const Extended height = View.ViewHeight;
  // A window wider than the 32-bit coordinates (a large sheet zoomed out, then
  // its canvas made larger) stops at their ends.
  ViewLeft = platform::ClampToInt32(platform::Round(static_cast<Extended>(View.Left) - View.OriginShiftX));
  // Right is taken from the rounded left, and top from the rounded bottom, so the spans equal the
  // rounded width and height unless an edge is clamped.
  ViewRight = platform::ClampToInt32(std::int64_t{ViewLeft} + platform::Round(width));
  ViewBottom = platform::ClampToInt32(platform::Round(static_cast<Extended>(View.Bottom) - View.OriginShiftY));
  ViewTop = platform::ClampToInt32(std::int64_t{ViewBottom} + platform::Round(height));
  if (SheetDatabase == nullptr) {
    Host->ScrollBarsChanged();
    return;
  }
  const std::int32_t leftLimit = SheetDatabase->GetSheetLeft();
  const std::int32_t rightLimit = SheetDatabase->GetSheetRight();
  const std::int32_t topLimit = SheetDatabase->GetSheetTop();
  const std::int32_t bottomLimit = SheetDatabase->GetSheetBottom();
  // The longer side of the window sets the steps for both bars, which count in units of 10000.
  // With 5000000 the large step is 50 units, a tenth of that side, and the small one 10 units, a
  // fiftieth.
  const std::int64_t step = static_cast<std::int64_t>(std::floor(static_cast<double>(std::max(width, height))));
  const std::int32_t large = static_cast<std::int32_t>(step / 100000);
  const std::int32_t small = static_cast<std::int32_t>(step / 500000);
  // The window is wider than the sheet: the bar is only switched off and its other values stay as
  // they were. The subtraction is done in 64 bits because the difference of two 32-bit edges may
  // not fit in 32.
  if (std::int64_t{rightLimit} - leftLimit < RoundInt(width)) {
    sbLeftRight.Enabled = 0;
  } else {
    sbLeftRight.PageSize = RoundInt(width) / 10000;
    sbLeftRight.Max = rightLimit / 10000;
    sbLeftRight.Min = leftLimit / 10000;
    sbLeftRight.LargeChange = large;
    sbLeftRight.SmallChange = small;
    // The window reaches past the sheet on both sides, so there is nowhere to scroll.
    if (ViewLeft < leftLimit && rightLimit < ViewRight) {
      sbLeftRight.Enabled = 0;
    } else {
      sbLeftRight.Enabled = 1;
      sbLeftRight.Position = ViewLeft / 10000;
    }
  }
  if (std::int64_t{topLimit} - bottomLimit < RoundInt(height)) {
    sbUpDown.Enabled = 0;
  } else {
    sbUpDown.PageSize = RoundInt(height) / 10000;
    sbUpDown.Max = topLimit / 10000;
    sbUpDown.Min = bottomLimit / 10000;
    sbUpDown.LargeChange = large;
    sbUpDown.SmallChange = small;
    if (bottomLimit >= ViewBottom && ViewTop >= topLimit) {
      sbUpDown.Enabled = 0;
    } else {
      sbUpDown.Enabled = 1;
      // The bar counts downwards while sheet y grows upwards, so the position is mirrored. With a
      // sheet from 0 to 10000000 and ViewTop at 4000000 it is 1000 + 0 - 400 = 600. sbUpDownScroll
      // undoes the same sum.
      sbUpDown.Position = sbUpDown.Max + sbUpDown.Min - ViewTop / 10000;
    }
  }
  Host->ScrollBarsChanged();
}

void TSchPCBFrame::sbLeftRightScroll(std::int32_t position) {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  sbLeftRight.Position = position;
  // The product is formed in 64 bits and then narrowed. PlaceWindowX may still move the window to
  // keep it on the sheet, and ShowViewWindow must follow to give the result to View.
  PlaceWindowX(static_cast<std::int32_t>(std::int64_t{position} * 10000));
  ShowViewWindow();
  Repaint(true);
}

void TSchPCBFrame::sbUpDownScroll(std::int32_t position) {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  sbUpDown.Position = position;
  // Turns the mirrored position back into the window's top: on a sheet from 0 to 10000000,
  // position 600 gives 10000000 + 0 - 6000000 = 4000000.
  PlaceWindowY(static_cast<std::int32_t>(std::int64_t{SheetDatabase->GetSheetTop()} + SheetDatabase->GetSheetBottom() -
                                         std::int64_t{position} * 10000));
  ShowViewWindow();
  Repaint(true);
  WarpPending = 0;
}

void TSchPCBFrame::PlaceWindowX(std::int32_t left) {
  // The width comes from View, so scrolling keeps the zoom. On a sheet 0..1000 with width 400, a
  // left of 800 would end at 1200, so the window becomes 600..1000.
  const std::int32_t width = RoundInt(View.ViewWidth);
  ViewLeft = left;
  ViewRight = left + width;
  if (ViewLeft < SheetDatabase->GetSheetLeft()) {
    ViewLeft = SheetDatabase->GetSheetLeft();
    ViewRight = ViewLeft + width;
  }
  // The right edge wins when the sheet is narrower than the window.
  if (ViewRight > SheetDatabase->GetSheetRight()) {
    ViewRight = SheetDatabase->GetSheetRight();
    ViewLeft = ViewRight - width;
  }
}

// The vertical partner of PlaceWindowX. The top is tested last and so wins on a sheet lower than
// the window: for a sheet 0..1000 and height 1400 the window ends as -400..1000.
void TSchPCBFrame::PlaceWindowY(std::int32_t top) {
  const std::int32_t height = std::abs(RoundInt(View.ViewHeight));
  ViewTop = top;
  ViewBottom = top - height;
  if (ViewBottom < SheetDatabase->GetSheetBottom()) {
    ViewBottom = SheetDatabase->GetSheetBottom();
    ViewTop = ViewBottom + height;
  }
  if (ViewTop > SheetDatabase->GetSheetTop()) {
    ViewTop = SheetDatabase->GetSheetTop();
    ViewBottom = ViewTop - height;
  }
}

void TSchPCBFrame::ResizeImages(std::int32_t width, std::int32_t height) {
  // Pending drawing goes out while the old image still exists. The new images are assigned into
  // the existing QImage objects, so pointers to those objects stay valid.
  BackCanvas->Flush();
  *BackBuffer = QImage(width, height, QImage::Format_RGB32);
  *WindowImage = QImage(width, height, QImage::Format_RGB32);
  // A new QImage holds undefined pixels. The back image is not filled here; panelSchPCBFrameResize
  // clears it right after.
  WindowImage->fill(kButtonFace);
  // The pan image is twice the canvas in each direction and is resized only if it already exists.
  if (PanBitmap != nullptr) *PanBitmap = QImage(2 * width, 2 * height, QImage::Format_RGB32);
}

void TSchPCBFrame::panelSchPCBFrameResize(std::int32_t width, std::int32_t height) {
  // A collapsed panel can report 0, and a QImage without width or height is null and cannot be
  // drawn on, so at least one pixel is kept.
  width = std::max(1, width);
  height = std::max(1, height);
  if (width != CanvasWidth() || height != CanvasHeight()) ResizeImages(width, height);
  ClearBackBuffer(true);
  // The view takes the new size first, so that the texts are measured at the
  // scale the picture is drawn at.
  UpdateScrollBars();
  MeasureAtNewScale();
  Redraw();
}

void TSchPCBFrame::ZoomIn(bool aboutCentre, const platform::CanvasPoint* pointer) {
  if (DocumentAttached == 0) return;
  // Both sides must be over 500000 before the zoom halves them: a side of 600000 goes to 300000,
  // and the next call is refused.
  if (!(std::abs(std::int64_t{ViewRight} - ViewLeft) > 500000 && std::abs(std::int64_t{ViewTop} - ViewBottom) > 500000))
    return;
  ZoomBy(2, aboutCentre, pointer);
}

void TSchPCBFrame::ZoomOut(bool aboutCentre, const platform::CanvasPoint* pointer) {
  if (DocumentAttached == 0) return;
  // The window twice as wide and high still holds a point of the present one:
  // it stops where its edges could leave the 32-bit coordinates of the view box.
  const std::int64_t width = std::abs(std::int64_t{ViewRight} - ViewLeft);
  const std::int64_t height = std::abs(std::int64_t{ViewTop} - ViewBottom);
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
  // Tested in 64 bits, as the sums may leave the 32-bit range. With the left edge at -1500000000
  // and a width of 400000000, the reach is -2300000000, below the lowest value, so the zoom is
  // refused.
  if (std::int64_t{std::min(ViewLeft, ViewRight)} - 2 * width < kLowest ||
      std::int64_t{std::max(ViewLeft, ViewRight)} + 2 * width > kHighest ||
      std::int64_t{std::min(ViewBottom, ViewTop)} - 2 * height < kLowest ||
      std::int64_t{std::max(ViewBottom, ViewTop)} + 2 * height > kHighest)
    return;
  ZoomBy(0.5, aboutCentre, pointer);
}

// Zooms about the middle of the canvas or about the cursor point. In the second case the window is
// then shifted so that the sheet point under the pointer stays under the same pixel.
void TSchPCBFrame::ZoomBy(double factor, bool aboutCentre, const platform::CanvasPoint* pointer) {
  const TPoint centre =
      aboutCentre ? ClickToWorld(View, RoundInt(CanvasWidth() / 2.0L), RoundInt(CanvasHeight() / 2.0L)) : CursorPoint;
  // The sheet point under the pointer's pixel before the zoom.
  const platform::CanvasPoint pixel = pointer != nullptr ? *pointer : SheetToClient(CursorPoint);
  // Has to be read before ZoomAt changes the scale. View counts y from the bottom, hence the flip
  // by the canvas height.
  const Extended x = View.ToWorldX(pixel.X);
  const Extended y = View.ToWorldY(CanvasHeight() - pixel.Y);
  View.ZoomAt(centre, factor);
  if (!aboutCentre) {
    // The zoom centred the cursor point: the window goes back by what takes the
    // pointer's point under its pixel again.
    View.SetClientSize(CanvasWidth(), CanvasHeight());
    const Extended scale = View.ScaleX;
    // The shift below divides by the scale, so a scale of 0 skips it.
    if (scale > 0) {
      // How far the point now lies from its pixel, turned into sheet units. At a scale of 0.01, a
      // point landing at 450 for pixel 400 gives 50 / 0.01 = 5000; moving the window right by 5000
      // brings the point back by 50 pixels.
      const Extended dx = (static_cast<Extended>(View.ToScreenXReal(static_cast<double>(x))) - pixel.X) / scale;
      const Extended dy =
          (static_cast<Extended>(View.ToScreenYReal(static_cast<double>(y))) - (CanvasHeight() - pixel.Y)) / scale;
      // The origin shift is taken off the edges, as UpdateScrollBars does, before they go to
      // SetViewArea.
      const Extended left = static_cast<Extended>(View.Left) - View.OriginShiftX + dx;
      const Extended right = static_cast<Extended>(View.Right) - View.OriginShiftX + dx;
      const Extended top = static_cast<Extended>(View.Top) - View.OriginShiftY + dy;
      const Extended bottom = static_cast<Extended>(View.Bottom) - View.OriginShiftY + dy;
      View.SetViewArea(static_cast<double>(left), static_cast<double>(top), static_cast<double>(right),
                       static_cast<double>(bottom));
    }
  }
  UpdateScrollBars();
  // The texts take their sizes at the new scale before the picture is drawn,
  // and the selection shows over it as after any redraw.
  MeasureAtNewScale();
  Repaint(true);
  ShowSelection();
  LimitCursorCross();
  // Read again from the pixel at the new scale, which also snaps it to the grid when snapping is
  // on.
  if (!aboutCentre) CursorPoint = ClientToSheet(pixel.X, pixel.Y);
}

// Sets only the frame's window fields. The view does not change until ShowViewWindow passes them
// on, and an UpdateScrollBars before that would overwrite them with the old window.
void TSchPCBFrame::ViewAllObjects(const TToldanDataBase& database) {
  TRect box{0, 0, 0, 0};
  database.GetBoundRect(box);
  ViewLeft = box.Left;
  ViewRight = box.Right;
  ViewTop = box.Top;
  ViewBottom = box.Bottom;
}

void TSchPCBFrame::CycleSnapGrid() {
  if (SheetDatabase == nullptr || Workspace == nullptr) return;
  TGridGroup& grid = *SheetDatabase->GetOption()->GetGridGroup();
  const TToldanOption& option = *SheetDatabase->GetOption();
  if (option.GetUseImperial() == 1) {
    const TGridStack* list = Workspace->GetImperialGrids();
    if (list != nullptr && list->GetCount() > 1) {
      // The index is checked when it is used, not when it is raised, which also covers a switch to
      // a shorter list. With three entries it runs 0, 1, 2, and the 3 left behind wraps to 0 on
      // the next call.
      if (SnapGridIndex >= list->GetCount()) SnapGridIndex = 0;
      grid.SetSnapGrid(list->GetAt(SnapGridIndex)->GetSnapGrid());
      ++SnapGridIndex;
    }
  }
  if (option.GetUseMetric() == 1) {
    const TGridStack* list = Workspace->GetMetricGrids();
    if (list != nullptr && list->GetCount() >= 2) {
      if (SnapGridIndex >= list->GetCount()) SnapGridIndex = 0;
      // Metric entries are scaled by 39.37 and rounded before they become the snap step: a stored
      // 100 gives 3937.
      grid.SetSnapGrid(RoundInt(static_cast<Extended>(list->GetAt(SnapGridIndex)->GetSnapGrid()) * 39.37L));
      ++SnapGridIndex;
    }
  }
}

void TSchPCBFrame::CycleVisibleGrid() {
  if (SheetDatabase == nullptr || Workspace == nullptr) return;
  TGridGroup& grid = *SheetDatabase->GetOption()->GetGridGroup();
  const TToldanOption& option = *SheetDatabase->GetOption();
  // A list whose unit is not in use is null and gets skipped. VisibleGridIndex is shared by both
  // lists, so it is checked against each one's own count.
  const TGridStack* lists[2] = {option.GetUseImperial() == 1 ? Workspace->GetImperialGrids() : nullptr,
                                option.GetUseMetric() == 1 ? Workspace->GetMetricGrids() : nullptr};
  for (const TGridStack* list : lists) {
    if (list == nullptr || list->GetCount() <= 1) continue;
    if (VisibleGridIndex >= list->GetCount()) VisibleGridIndex = 0;
    grid.SetVisibleGrid(list->GetAt(VisibleGridIndex)->GetVisibleGrid());
    ++VisibleGridIndex;
  }
  Redraw();
}

// The reverse of SheetToClient except for the snap: with snapping on, the result is a grid point,
// so converting it back can give a different pixel.
TPoint TSchPCBFrame::ClientToSheet(std::int32_t x, std::int32_t y) const {
  TPoint point = ClickToWorld(View, x, y);
  if (SheetDatabase != nullptr) {
    const TGridGroup& grid = *SheetDatabase->GetOption()->GetGridGroup();
    if (grid.GetSnapEnabled() != 0) {
      point.X = SnapTo(point.X, grid.GetSnapGrid());
      point.Y = SnapTo(point.Y, grid.GetSnapGrid());
    }
  }
  return point;
}

// Flips y with the canvas height, while SheetToWindow uses the height stored in View; the two
// agree as long as View has been given the current canvas size.
platform::CanvasPoint TSchPCBFrame::SheetToClient(const TPoint& point) const {
  return {View.ToScreenX(point.X), CanvasHeight() - View.ToScreenY(point.Y)};
}

platform::CanvasPoint TSchPCBFrame::SheetToWindow(const TPoint& point) const {
  return {View.ToScreenX(point.X), View.ClientHeight - View.ToScreenY(point.Y)};
}

platform::CanvasPoint TSchPCBFrame::WindowToDesktop(const platform::CanvasPoint& pixel) const {
  // The canvas's own place on the desktop (not the window's frame and caption
  // guessed), so that a warped pointer lands on the pixel meant.
  const platform::CanvasPoint origin = Host->CanvasOrigin();
  return {origin.X + pixel.X, origin.Y + pixel.Y};
}

platform::CanvasPoint TSchPCBFrame::SheetToDesktop(const TPoint& point) const {
  return WindowToDesktop(SheetToWindow(point));
}

// The limits are kept in pixels, so they go stale when the window or scale changes and must be set
// again, as ZoomBy does. The y flip gives the sheet's top the smaller pixel value.
void TSchPCBFrame::LimitCursorCross() {
  if (SheetDatabase == nullptr) return;
  CursorCross->SetLeftLimit(View.ToScreenX(SheetDatabase->GetSheetLeft()));
  CursorCross->SetRightLimit(View.ToScreenX(SheetDatabase->GetSheetRight()));
  CursorCross->SetTopLimit(CanvasHeight() - View.ToScreenY(SheetDatabase->GetSheetTop()));
  CursorCross->SetBottomLimit(CanvasHeight() - View.ToScreenY(SheetDatabase->GetSheetBottom()));
}

}  // namespace schematic
