// The frame's construction, binding to the settings holder and the drawing layer,
// resizing, the whole redraw into the back image and the copies to the front image.

#include "libraries/footprint/editor/ImgFotrelFrame.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "board/editor/dialogs/BoardOptionsDialog.h"
#include "board/editor/dialogs/LayerStackManagerDialog.h"
#include "board/editor/dialogs/LayersAndColorsDialog.h"
#include "board/editor/dialogs/PreferencesDialog.h"
#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/Inidata.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/CursorService.h"
#include "platform/Numerics.h"
#include "platform/qt/QtCanvas.h"

namespace fotrel {

namespace {

// The window system's button-face colour, which the back image is cleared to.
constexpr platform::TColor kButtonFace = platform::RGBColor(0xF0, 0xF0, 0xF0);
// The red of a finished measurement.
constexpr board::TColorValue kMeasureColour = board::RGB(255, 0, 0);

// Saturates instead of wrapping, so a point far off the surface stays on its own side: 3000000000
// becomes 2147483647, where a plain cast would turn it negative.
std::int32_t NarrowPixel(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// While one lives, only the layers the pass draws are visible: the current layer
// alone, or every layer but the current one. The layers' own flags come back after.
class TLayerPassMask {
 public:
  // Saves the flag of each layer before hiding any that the pass leaves out. A pass only ever
  // hides: a layer the user has switched off stays off even when it belongs to the pass.
  TLayerPassMask(board::TLayerStack& stack, bool currentOnly) : Stack(stack) {
    const std::int32_t current = stack.GetCurrentLayerCode();
    for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
      board::TLayer* layer = stack.GetLayerByIndex(i);
      if (layer == nullptr) continue;
      // A null slot saves nothing, so Saved is packed and shorter than the stack when slots are
      // empty. The destructor has to skip the same slots to keep the two in step.
      Saved.push_back(layer->GetVisible());
      const bool isCurrent = layer->GetCode() == current;
      // With currentOnly true, the current layer gives true != true and keeps its flag, while any
      // other gives false != true and is hidden. With currentOnly false the two cases swap.
      if (isCurrent != currentOnly) layer->SetVisible(0);
    }
  }
  // Puts the flags back by position, not by layer code, so no layer may be added, removed or
  // reordered while a mask lives. k advances only on a layer that exists, matching how Saved was
  // filled.
  ~TLayerPassMask() {
    std::size_t k = 0;
    for (std::int32_t i = 0; i < Stack.GetCount(); ++i)
      if (board::TLayer* layer = Stack.GetLayerByIndex(i)) layer->SetVisible(Saved[k++]);
  }
  // A copy would write the saved flags back a second time when it is destroyed, possibly in the
  // middle of another pass.
  TLayerPassMask(const TLayerPassMask&) = delete;
  TLayerPassMask& operator=(const TLayerPassMask&) = delete;

 private:
  board::TLayerStack& Stack;
  std::vector<std::uint8_t> Saved;
};

}  // namespace

// Builds a frame that can be resized and cleared but has no library yet: Ready stays 0, so Redraw
// does nothing until InitLibrary has run.
TImgFotrelFrame::TImgFotrelFrame()
    : View(std::make_unique<board::TSchPCBView>(0)),
      PanView(std::make_unique<board::TSchPCBView>(0)),
      CursorCross(std::make_unique<board::TCursorCross>()),
      CommandManger(std::make_unique<TCommandManger>()),
      SelectFootPrint(std::make_unique<board::TFootprintSelection>()),
      PopupMenu1(std::make_unique<QMenu>()),
      DragScreenTimer(std::make_unique<QTimer>()),
      TimeofDuble(std::make_unique<QTimer>()) {
  // Gives the frame real canvases from the start, since BackCanvas, WindowCanvas and
  // ClearBackBuffer dereference them without a test.
  ResizeImages(1, 1);
  BuildPopupMenu();
  ConnectEditActions();
  DragScreenTimer->setInterval(kDragScreenInterval);
  // The slot captures this without a context object. That holds because the frame owns the timer,
  // so the connection cannot outlast it.
  QObject::connect(DragScreenTimer.get(), &QTimer::timeout, [this] { DragScreenTimerTimer(); });
  DragScreenTimer->start();
  TimeofDuble->setInterval(kDoubleClickInterval);
  // One timeout per start: whoever begins the double-click wait must start the timer again. Unlike
  // the drag-screen timer, it is not started here.
  TimeofDuble->setSingleShot(true);
  QObject::connect(TimeofDuble.get(), &QTimer::timeout, [this] { TimeofDubleTimer(); });
}

TImgFotrelFrame::~TImgFotrelFrame() {
  DragScreenTimer->stop();
  TimeofDuble->stop();
  // The drawing layer must not keep this frame's objects current.
  if (IsBound()) board::DrawingContext = board::TDrawingContext{};
  // The selection refers to the library's objects: it goes first.
  SelectFootPrint.reset();
  // Has to follow the IsBound test above, which compares the drawing context with this very
  // pointer. The canvases hold painters on the images, so they are released while the images still
  // exist.
  BackCanvas_.reset();
  WindowCanvas_.reset();
}

void TImgFotrelFrame::BuildPopupMenu() {
  QMenu& menu = *PopupMenu1;
  menu.setObjectName("PopupMenu1");
  const auto item = [](QMenu& into, const char* name, const char* caption) {
    QAction* action = into.addAction(QString::fromLatin1(caption));
    action->setObjectName(name);
  };
  item(menu, "PopupMenuMove", "Move");
  item(menu, "PopupMenuRotate", "Rotate ");
  item(menu, "PopupMenuDelete", "Delete");
  menu.addSeparator()->setObjectName("N2");
  item(menu, "Copy1", "Copy");
  item(menu, "Paste1", "Paste");
  item(menu, "Cut1", "Cut");
  menu.addSeparator()->setObjectName("N3");
  QMenu* align = menu.addMenu("Align");
  align->menuAction()->setObjectName("PopupMenuAlign");
  item(*align, "PopupMenuLeft", "Left");
  item(*align, "PopupMenuRight", "Right");
  item(*align, "PopupMenuTop", "Top");
  item(*align, "PopupMenuBottom", "Bottom");
  item(menu, "PopupMenuProperties", "Properties");
}

// Keeps bare pointers to the file system object and to the settings it hands out, so these must
// outlive the frame. Nothing is bound or drawn here; the first DrawDocument does the binding if it
// is still needed.
void TImgFotrelFrame::InitLibrary(board::TFilesystem& filesystem) {
  LibDatabase = std::make_unique<TFotrelDatabase>(0);
  Filesystem = &filesystem;
  Inidata = &filesystem.GetInidata();
  PCBiniData = &filesystem.GetPCBiniData();
  ViewLeft = kInitialLeft;
  ViewBottom = kInitialBottom;
  ViewRight = kInitialRight;
  ViewTop = kInitialTop;
  View->Init(SurfaceW, SurfaceH);
  ShowViewWindow();
  OperateFootPrintCode = 0;
  OperateFootPrint = nullptr;
  Tool = 0;
  EditState = 0;
  BuildLayerTabs();
  // Raised only once the library, the view window and the layer tabs are set up, because from here
  // on Redraw goes through.
  Ready = 1;
  CursorCross->SetStyle(PCBiniData->GetCursorType());
}

void TImgFotrelFrame::ShowViewWindow() {
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  View->SetClientSize(SurfaceW, SurfaceH);
}

// The back canvas alone stands for the whole binding, as each frame owns its own. Since
// ResizeImages replaces that canvas, the question must be asked before a resize, as
// FotrelPanelResize does.
bool TImgFotrelFrame::IsBound() const { return board::DrawingContext.BufferCanvas == BackCanvas_.get(); }

void TImgFotrelFrame::BindDrawGlobals() {
  board::TDrawingContext& context = board::DrawingContext;
  context.WindowCanvas = WindowCanvas_.get();
  context.BufferCanvas = BackCanvas_.get();
  context.CurrentCanvas = BackCanvas_.get();
  context.CurrentView = View.get();
  if (LibDatabase) {
    context.CurrentLayerStack = &LibDatabase->GetLayerStack();
    context.CurrentColors = &LibDatabase->GetSystemColor();
    context.CurrentFilter = &LibDatabase->GetFilter();
    context.CurrentBoardOption = &LibDatabase->GetBoardOption();
  }
  context.CurrentDrawMode = PCBiniData != nullptr ? PCBiniData->GetDrawMode() : nullptr;
  // The context receives the address of this member, not a copy. DrawDocument can therefore bring
  // the window up to date by assigning to ViewEdges, without binding again.
  ViewEdges = TRect{ViewLeft, ViewTop, ViewRight, ViewBottom};
  context.ViewEdges = &ViewEdges;
  // The cross-hair is handed the canvases here as well, so binding again after a resize also
  // replaces the pointers it was given earlier.
  CursorCross->SetCanvases(WindowCanvas_.get(), BackCanvas_.get());
}

// The reference is good only until the next resize, which destroys the canvas and makes another.
platform::Canvas& TImgFotrelFrame::BackCanvas() const { return *BackCanvas_; }
platform::Canvas& TImgFotrelFrame::WindowCanvas() const { return *WindowCanvas_; }

// Replaces both images and their canvases; the old picture is lost, so the caller has to draw
// again. Sizes below 1 are raised to 1, because an empty QImage is null and cannot be painted on.
void TImgFotrelFrame::ResizeImages(std::int32_t width, std::int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  SurfaceW = width;
  SurfaceH = height;
  // The canvases keep a painter open on their image: they go before the images.
  BackCanvas_.reset();
  WindowCanvas_.reset();
  BackImage_ = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
  WindowImage_ = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
  // A QImage made from a size alone has undefined pixels, so both are filled before anything can
  // show them.
  BackImage_->fill(QColor(0xF0, 0xF0, 0xF0));
  WindowImage_->fill(QColor(0xF0, 0xF0, 0xF0));
  BackCanvas_ = std::make_unique<platform::QtCanvas>(*BackImage_);
  WindowCanvas_ = std::make_unique<platform::QtCanvas>(*WindowImage_);
}

void TImgFotrelFrame::FotrelPanelResize(std::int32_t width, std::int32_t height) {
  const bool bound = IsBound();
  ResizeImages(width, height);
  // The images are new: a frame that was the drawing target takes the new ones.
  if (bound || Ready == 1) BindDrawGlobals();
  // Copies the plain background to the front image at once, so it has defined content even when
  // Redraw returns early because the frame is not ready or a pan is running.
  ClearBackBuffer(1);
  Redraw();
}

void TImgFotrelFrame::ClearBackBuffer(std::uint8_t copy) {
  platform::Canvas& back = *BackCanvas_;
  back.SetPenWidth(1);
  back.SetPenStyle(platform::PenStyle::Solid);
  back.SetBrushStyle(platform::BrushStyle::Solid);
  back.SetBrushColor(kButtonFace);
  back.FillRect(back.ClipRect());
  // Paint passes 0 here because it has more to draw: copying now would send the host an empty
  // picture before the finished one.
  if (copy == 1) CopyBackToWindow({0, 0, SurfaceW, SurfaceH});
}

void TImgFotrelFrame::DrawDocument() {
  if (!LibDatabase) return;
  if (!IsBound()) BindDrawGlobals();
  // A frame that is already bound skips BindDrawGlobals, yet its view window may have moved since
  // then, so the edges are refreshed on each draw.
  ViewEdges = TRect{ViewLeft, ViewTop, ViewRight, ViewBottom};
  LibDatabase->DrawBackground(*BackCanvas_, *View);
  if (OperateFootPrintCode != 0 && OperateFootPrint != nullptr) DrawFootprintLayers();
}

// Draws the footprint in two passes, first the objects of the current layer, then those of the
// other layers. In single-layer mode the second pass is left out. Layer visibility is the only
// thing that differs between the passes.
void TImgFotrelFrame::DrawFootprintLayers() {
  board::TPlanarDrawArgs args;
  args.Shape.CanvasSel = 1;
  board::TLayerStack& stack = LibDatabase->GetLayerStack();
  const bool single = PCBiniData != nullptr && PCBiniData->GetSingleLayerMode() == 1;
  {
    // The braces end this mask before the next one starts. If both lived at once, the other layers
    // would still be hidden during the second pass and it would draw nothing.
    const TLayerPassMask mask(stack, true);
    OperateFootPrint->Draw(args, 0, 0);
  }
  if (single) {
    ++SingleLayerPasses;
    return;
  }
  const TLayerPassMask mask(stack, false);
  OperateFootPrint->Draw(args, 0, 0);
}

// Adds the current layer on top of what the back image already holds, without clearing it or
// drawing the sheet. It does not bind either, so the frame must already be the drawing target.
void TImgFotrelFrame::DrawLayerOverPicture() {
  if (!LibDatabase || OperateFootPrint == nullptr) return;
  board::TPlanarDrawArgs args;
  args.Shape.CanvasSel = 1;
  {
    const TLayerPassMask mask(LibDatabase->GetLayerStack(), true);
    OperateFootPrint->Draw(args, 0, 0);
  }
  CopyBackToWindow({0, 0, SurfaceW, SurfaceH});
  ShowHandlesInUse();
}

// Builds the whole picture in the back image first: background, document, then the measuring line.
// The front image and the host see it only through the single copy at the end; with copy 0 the
// result stays in the back image.
void TImgFotrelFrame::Paint(std::uint8_t copy) {
  ClearBackBuffer(0);
  DrawDocument();
  if (const auto measure = GetMeasurePoints()) {
    board::TDrawArgs args;
    args.CanvasSel = 1;
    args.Colour = kMeasureColour;
    board::DrawLine(args, measure->first, measure->second, 0);
  }
  if (copy == 1) {
    CopyBackToWindow({0, 0, SurfaceW, SurfaceH});
    // Comes after the copy, which replaces the whole front image.
    ShowHandlesInUse();
  }
}

// The single selection's handles take a press while nothing else is in hand:
// every picture shown then shows them, not only the one after the click.
void TImgFotrelFrame::ShowHandlesInUse() {
  if (HandleEdit == 1 && Tool == 0 && EditState == 0 && SelectFootPrint->GetObjectCount() == 1) DrawHandles();
}

void TImgFotrelFrame::Redraw() {
  if (Ready != 1 || RightPanning != 0) return;
  UpdateScrollBars();
  Paint(1);
}

void TImgFotrelFrame::RefreshWorldBox(const TRect& box) {
  const platform::CanvasPoint a = WorldToSurface({box.Left, box.Top});
  const platform::CanvasPoint b = WorldToSurface({box.Right, box.Bottom});
  // The margin is a tenth of each pixel coordinate, not of the box size: edges at 100 and 200
  // become 90 and 220, while an edge at 0 gets no margin. Whatever falls outside the surface is
  // cut off by CopyBackToWindow.
  const platform::CanvasRect rect{NarrowPixel(platform::Round(a.X * 0.9)), NarrowPixel(platform::Round(a.Y * 0.9)),
                                  NarrowPixel(platform::Round(b.X * 1.1)), NarrowPixel(platform::Round(b.Y * 1.1))};
  CopyBackToWindow(rect);
}

void TImgFotrelFrame::CopyBackToWindow(const platform::CanvasRect& rect) {
  // Clips to the surface, with right and bottom exclusive: on an 800 by 600 surface {-20, 10, 900,
  // 50} becomes {0, 10, 800, 50}. A rectangle left empty is neither copied nor reported to the
  // host.
  const platform::CanvasRect clipped{std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, SurfaceW),
                                     std::min(rect.Bottom, SurfaceH)};
  if (clipped.Left >= clipped.Right || clipped.Top >= clipped.Bottom) return;
  WindowCanvas_->CopyRect(clipped, *BackCanvas_, clipped);
  if (Host != nullptr) Host->UpdateRect(clipped);
}

platform::CanvasPoint TImgFotrelFrame::WorldToSurface(TPoint point) const {
  const std::int64_t x = View->ToScreenX(point.X);
  // The view counts y upwards from the bottom and the surface downwards from the top: with a
  // height of 600, a view y of 150 lands on row 450. SnapSurfacePoint applies the same flip in
  // reverse.
  const std::int64_t y = static_cast<std::int64_t>(SurfaceH) - View->ToScreenY(point.Y);
  return {NarrowPixel(x), NarrowPixel(y)};
}

platform::CanvasPoint TImgFotrelFrame::WorldToScreen(TPoint point) const {
  const platform::CanvasPoint p = WorldToSurface(point);
  // Without a host the origin is taken as 0, 0, so the result is simply the surface pixel.
  const platform::CanvasPoint origin = Host != nullptr ? Host->SurfaceOrigin() : platform::CanvasPoint{0, 0};
  return {NarrowPixel(static_cast<std::int64_t>(origin.X) + p.X), NarrowPixel(static_cast<std::int64_t>(origin.Y) + p.Y)};
}

TPoint TImgFotrelFrame::SnapSurfacePoint(std::int32_t x, std::int32_t y) const {
  const auto snap = [](double world, std::int32_t step) {
    const std::int64_t v = platform::Round(world);
    if (step <= 0) return platform::ClampToInt32(v);
    // Picks the nearest multiple, not the one below: with step 100, 270 gives 2.7, then 3, then
    // 300. The product is formed in 64 bits because rounding up can leave the 32-bit range: with
    // step 100000, 2147483647 becomes 2147500000. It is then clamped, and the result is no longer
    // a multiple.
    const std::int64_t k = platform::Round(static_cast<double>(v) / step);
    return platform::ClampToInt32(k * step);
  };
  // Steps of 0 switch snapping off, so without a library the point is only rounded to whole units.
  std::int32_t sx = 0, sy = 0;
  if (LibDatabase) {
    sx = LibDatabase->GetBoardOption().GetSnapX();
    sy = LibDatabase->GetBoardOption().GetSnapY();
  }
  return {snap(View->ToWorldX(x), sx), snap(View->ToWorldY(platform::ClampToInt32(std::int64_t{SurfaceH} - y)), sy)};
}

std::optional<std::pair<TPoint, TPoint>> TImgFotrelFrame::GetMeasurePoints() const {
  // A measurement shows from its first point while the tool runs, and once finished.
  if (MeasureDone != 1 && !(Tool == 68 && MeasureFirst == 1)) return std::nullopt;
  return std::make_pair(MeasureStart, MeasureEnd);
}

std::int32_t TImgFotrelFrame::GetSelectedCount() const { return SelectFootPrint->GetObjectCount(); }

// ---- view and settings commands ----

void TImgFotrelFrame::ToggleVisibleGridKind() {
  board::TPCBBoardOption& option = LibDatabase->GetBoardOption();
  // Swaps 0 and 1 and leaves any other value alone. The else matters: two separate tests would
  // turn 0 into 1 and straight back.
  if (option.GetGridMarkers() == 0)
    option.SetGridMarkers(1);
  else if (option.GetGridMarkers() == 1)
    option.SetGridMarkers(0);
  Redraw();
}

// Does not redraw, unlike SetSnap. The new steps count from the next mouse point, since
// SnapSurfacePoint reads them afresh on each call.
void TImgFotrelFrame::CycleSnapGrid() { LibDatabase->GetBoardOption().StepSnapGrids(); }

void TImgFotrelFrame::SetSnap(std::int32_t step) {
  LibDatabase->GetBoardOption().SetSnapX(step);
  LibDatabase->GetBoardOption().SetSnapY(step);
  Redraw();
}

void TImgFotrelFrame::ToggleUnits() { LibDatabase->ToggleUnit(); }

void TImgFotrelFrame::ToggleSingleLayer() {
  if (PCBiniData == nullptr) return;
  PCBiniData->SetSingleLayerMode(PCBiniData->GetSingleLayerMode() == 1 ? 0 : 1);
  Redraw();
}

void TImgFotrelFrame::JumpReference() { JumpToLocation({0, 0}); }

void TImgFotrelFrame::JumpToLocation(TPoint point) {
  // Centring must come first: WorldToScreen uses the current view, so a pixel computed before it
  // would put the pointer where the point used to be.
  CentreOn(point);
  const platform::CanvasPoint screen = WorldToScreen(point);
  platform::SetCursorPos(screen.X, screen.Y);
}

// The area zoom runs through the mouse handlers' edit states.
void TImgFotrelFrame::AreaZoomClick() {
  // A move still following the mouse is finished, with its records written, before EditState is
  // overwritten.
  EndRunningMove();
  EditState = 12;
  SetToolCursor(-1);
}

int TImgFotrelFrame::RunModalDialog(QDialog& dialog) {
  CursorKeysEnabled = 0;
  const int result = RunDialog ? RunDialog(dialog) : dialog.exec();
  // Turns the arrow-key moves on whatever they were before the dialog, rather than restoring an
  // earlier setting.
  CursorKeysEnabled = 1;
  return result;
}

std::string TImgFotrelFrame::LanguageName() const {
  return Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string("English");
}

// None out of sight stays selected for Del or a move to take.
void TImgFotrelFrame::ForgetHiddenSelection() {
  ClearSelection();
  HandleEdit = 0;
  HandleKind = 0;
}

void TImgFotrelFrame::LayerStackManagerClick() {
  board::TLayerStackManagerForm form;
  form.InitDialog(&LibDatabase->GetLayerStack(), nullptr, board::kBottomLayer, LanguageName());
  // On Cancel the selection, the tabs and the picture all stay as they are.
  if (RunModalDialog(form) != QDialog::Accepted) return;
  ForgetHiddenSelection();
  BuildLayerTabs();
  Redraw();
}

void TImgFotrelFrame::LayersAndColorsClick() {
  board::TLayerandColorForm form;
  form.InitDialog(&LibDatabase->GetLayerStack(), &LibDatabase->GetSystemColor(), LanguageName());
  if (RunModalDialog(form) == QDialog::Accepted) ForgetHiddenSelection();
  BuildLayerTabs();
  // Runs after Cancel too, as do the tabs and the modified mark; only dropping the selection
  // depends on OK. Paint leaves the scroll bars alone and skips the ready and pan tests of Redraw.
  Paint(1);
  LibDatabase->SetModified(1);
}

void TImgFotrelFrame::LibraryOptionsClick() {
  board::TFrmBoardOptionsDialog dialog;
  dialog.InitDialog(&LibDatabase->GetBoardOption(), LanguageName());
  RunModalDialog(dialog);
  // The dialog's result is not looked at, so everything from here on also runs after Cancel. The
  // extents are updated before Redraw so that the picture is drawn from the current sheet.
  LibDatabase->UpdateSheetExtents();
  Redraw();
  // A list without rows is left empty rather than filled for the first time here.
  if (PadList != nullptr && PadList->topLevelItemCount() > 0) FillPadList();
  LibDatabase->SetModified(1);
}

void TImgFotrelFrame::PCBPreferencesClick() {
  std::uint8_t changed = 1;
  board::TFrmPreferencesDialog dialog;
  dialog.Init(PCBiniData, &changed, LanguageName());
  if (RunModalDialog(dialog) == QDialog::Accepted) SetCursorLimits();
  Redraw();
}

void TImgFotrelFrame::SetSnapClick() {
  // Only the X step seeds the dialog, but OK writes the answer to both axes, so steps that
  // differed become equal.
  std::int32_t snap = LibDatabase->GetBoardOption().GetSnapX();
  board::TFormSetGridDialog dialog;
  dialog.InitDialog(snap, &LibDatabase->GetBoardOption(), LanguageName());
  if (RunModalDialog(dialog) == QDialog::Accepted) SetSnap(snap);
}

void TImgFotrelFrame::NewLocationClick() {
  TPoint point{0, 0};
  board::TFrmJumpdialog dialog;
  dialog.Init(point, &LibDatabase->GetBoardOption(), LanguageName());
  if (RunModalDialog(dialog) == QDialog::Accepted) JumpToLocation(point);
}

// ---- cursor ----

void TImgFotrelFrame::SetToolCursor(std::int32_t cursor) {
  CanvasCursor = cursor;
  if (Host != nullptr) Host->SetCanvasCursor(cursor);
  // A cursor type changed in the preferences reaches the cross-hair here, at the next cursor
  // change, and not at the moment the dialog closes.
  if (PCBiniData != nullptr && PCBiniData->GetCursorType() != CursorCross->GetStyle())
    CursorCross->SetStyle(PCBiniData->GetCursorType());
}

// Turns the sheet's corners into pixel limits for the cross-hair. They fit only the view and
// surface size of this moment, so they must be set again once either changes. The top left corner
// gives the minimum on both axes because surface y grows downwards.
void TImgFotrelFrame::SetCursorLimits() {
  if (!LibDatabase) return;
  const TRect& sheet = LibDatabase->GetSheet();
  const platform::CanvasPoint a = WorldToSurface({sheet.Left, sheet.Top});
  const platform::CanvasPoint b = WorldToSurface({sheet.Right, sheet.Bottom});
  CursorCross->SetMinX(a.X);
  CursorCross->SetMaxX(b.X);
  CursorCross->SetMinY(a.Y);
  CursorCross->SetMaxY(b.Y);
}

}  // namespace fotrel
