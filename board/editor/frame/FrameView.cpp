// The frame's drawing: binding the program's drawing context, the whole-board
// redraw into the back image, restores from it, the cross-hair's colour, style and
// limits, the display switches and the conversions between board, window and
// desktop.

#include <QImage>

#include <cstring>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/check/ErrorInfo.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/check/PushRecords.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DrawIndex.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/SigFly.h"
#include "platform/Numerics.h"
#include "platform/qt/QtCanvas.h"

namespace board {

namespace {

// The system's button-face colour, which the back image is cleared to.
constexpr platform::TColor kButtonFace = platform::RGBColor(0xF0, 0xF0, 0xF0);
// The measure tool's running placement tool value.
constexpr std::uint8_t kMeasureDistance = 68;
constexpr std::uint8_t kSpinEditTool = 13;

std::int32_t Narrow(std::int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

}  // namespace

void TImgBrevanFrame::BindDrawingContext() {
  DrawingContext.WindowCanvas = WindowCanvas_.get();
  DrawingContext.BufferCanvas = BackCanvas_.get();
  DrawingContext.CurrentCanvas = BackCanvas_.get();
  DrawingContext.CurrentView = View.get();
  DrawingContext.CurrentLayerStack = &Database->GetLayerStack();
  DrawingContext.CurrentColors = &Database->GetSystemColor();
  DrawingContext.CurrentFilter = &Database->GetFilter();
  DrawingContext.CurrentBoardOption = &Database->GetBoardOption();
  DrawingContext.CurrentDrawMode = PCBiniData != nullptr ? PCBiniData->GetDrawMode() : nullptr;
  // The cull window: the four view fields as one rectangle, kept current by each redraw.
  ViewEdges = TRect{ViewLeft, ViewTop, ViewRight, ViewBottom};
  DrawingContext.ViewEdges = &ViewEdges;
  Cursor->SetCanvases(WindowCanvas_.get(), BackCanvas_.get());
}

std::vector<std::int64_t> TImgBrevanFrame::LayerDisplayState() const {
  const TLayerStack& stack = Database->GetLayerStack();
  std::vector<std::int64_t> state;
  state.reserve(static_cast<std::size_t>(stack.GetCount()) * 4 + 4);
  for (std::int32_t i = 0; i < stack.GetCount(); ++i)
    if (const TLayer* l = stack.GetLayerByIndex(i))
      state.insert(state.end(), {l->GetCode(), l->GetEnabled(), l->GetVisible(), std::int64_t{l->GetColor()}});
  state.insert(state.end(), {stack.GetOption(), stack.GetCurrentLayerCode(),
                             PCBiniData != nullptr ? PCBiniData->GetTransparentLayer() : -1,
                             PCBiniData != nullptr ? PCBiniData->GetSingleLayerMode() : -1});
  return state;
}

void TImgBrevanFrame::RedrawBoard(std::uint8_t show) {
  // The cull window is the frame's view fields, kept current before each pass.
  ViewEdges = TRect{ViewLeft, ViewTop, ViewRight, ViewBottom};
  LayerDisplayDrawn = LayerDisplayState();
  if (DrawingContext.BufferCanvas != BackCanvas_.get()) BindDrawingContext();
  ToggleRecording();
  // No clearing of the back image first: the pass's background fills all of it
  // in the workspace colour before anything is drawn.
  DrawBoardPass(PCBiniData != nullptr ? PCBiniData->GetSingleLayerMode() : 0);
  // A block that follows the pointer draws its flying lines with it, on the window.
  const bool floating = BlockFloating();
  if ((MoveBox->GetActive() == 1 && !floating) ||
      (EditTool == kSpinEditTool && !MoveBox->GetFlyRecords().empty())) {
    for (const auto& record : MoveBox->GetFlyRecords()) {
      if (record->GetMode() != kLinkFollowNearest && record->GetMode() != kLinkFixed) continue;
      TSigFly* fly = record->GetFly();
      if (fly == nullptr) continue;
      TDrawArgs args;
      args.CanvasSel = 1;
      args.Colour = Database->GetSystemColor().GetSigflyColor();
      DrawLine(args, fly->GetStartPoint(), fly->GetEndPoint(), 0);
    }
  }
  DrawViolationMarkers();
  if (PlaceTool == kMeasureDistance && SecondPointTaken == 1) {
    TDrawArgs args;
    args.CanvasSel = 1;
    args.Colour = RGB(255, 0, 0);
    DrawLine(args, RubberFly->GetStartPoint(), RubberFly->GetEndPoint(), 0);
  }
  ToggleRecording();
  // The lifted objects and the flying lines the block's flying lines stand
  // for stay off the board's picture, as the lift left it, and the block is
  // drawn over it where the pointer holds it.
  if (floating) {
    EraseSelectionImage(1);
    ErrorSystem->HideMoveLinks(&MoveBox->GetFlyRecords());
  }
  if (show == 1) {
    ShowWholeBackBuffer();
    RestoreHeldHandles();
    if (floating) MoveBox->DrawFloating();
    // Kept for SettleScreen: a copy of the image, so that any later drawing
    // into the back image shows as a difference.
    WholeDrawn = WholeDrawStamp();
    if (WholeDrawnBack_ && WholeDrawnBack_->size() == BackImage_->size() &&
        WholeDrawnBack_->format() == BackImage_->format()) {
      for (int y = 0; y < BackImage_->height(); ++y)
        std::memcpy(WholeDrawnBack_->scanLine(y), BackImage_->constScanLine(y),
                    static_cast<std::size_t>(BackImage_->bytesPerLine()));
    } else {
      WholeDrawnBack_ = std::make_unique<QImage>(BackImage_->copy());
    }
    WholeDrawKept = true;
    // A route under way shows over the new picture as the pointer's next move
    // draws it (a refresh, a zoom or a fit left its legs and the cross-hair off
    // the window until then). A step of the router's own redraws it itself.
    if (RouteModule && !RouteModule->IsInStep()) RedrawPendingRoute();
  }
}

bool TImgBrevanFrame::BlockFloating() const {
  return SelectionLifted == 1 && MoveBox->GetActive() == 1 &&
         ((EditTool == MoveSelection && MoveStarted == 1) || (EditTool == EditNone && DragMoving == 1));
}

TImgBrevanFrame::TWholeDrawStamp TImgBrevanFrame::WholeDrawStamp() const {
  TWholeDrawStamp stamp;
  stamp.Document = Database.get();
  stamp.ChangeCount = Database != nullptr ? Database->GetChangeCount() : 0;
  stamp.View = TRect{ViewLeft, ViewTop, ViewRight, ViewBottom};
  stamp.Layers = LayerDisplayState();
  stamp.SelectionCount = SelectDatabase->GetObjectCount();
  stamp.EditTool = EditTool;
  stamp.PlaceTool = PlaceTool;
  return stamp;
}

void TImgBrevanFrame::DrawBoardPass(std::uint8_t singleLayer) {
  if (ViewRedraw == 0) IndexCurrent = false;
  const TDrawIndex* index = nullptr;
  if (ViewRedraw != 0 && singleLayer == 0) {
    if (!DrawIndex) DrawIndex = std::make_unique<TDrawIndex>();
    if (IndexCurrent && IndexChangeCount == Database->GetChangeCount() && DrawIndex->Fits(*Database) &&
        !DrawIndex->GetMissed()) {
      index = DrawIndex.get();
    } else if (!ViewHoldsBoard()) {
      // A view over the whole board walks it as cheaply as the index would; a
      // narrower one pays for the index once.
      DrawIndex->Build(*Database);
      IndexChangeCount = Database->GetChangeCount();
      IndexCurrent = true;
      index = DrawIndex.get();
    }
  }
  Database->Draw(1, SelectionLifted, 0, singleLayer, index);
}

bool TImgBrevanFrame::ViewHoldsBoard() const {
  const auto holds = [this](const TRect& box) {
    return ViewLeft <= box.Left && ViewRight >= box.Right && ViewBottom <= box.Bottom && ViewTop >= box.Top;
  };
  TRect outline{0, 0, 0, 0};
  return holds(Database->GetBoardRect()) ||
         (Database->GetBoardSystem().GetBoardOutLine()->GetBoundRect(outline) && holds(outline));
}

void TImgBrevanFrame::ClearBackBuffer(std::uint8_t show) {
  platform::Canvas& back = *BackCanvas_;
  back.SetPenWidth(1);
  back.SetPenStyle(platform::PenStyle::Solid);
  back.SetBrushStyle(platform::BrushStyle::Solid);
  back.SetBrushColor(kButtonFace);
  back.FillRect(back.ClipRect());
  if (show == 1) ShowWholeBackBuffer();
}

void TImgBrevanFrame::RestoreArea(const TRect& box) { CopyBackToWindow(WindowAreaOf(box)); }

platform::CanvasRect TImgBrevanFrame::WindowAreaOf(const TRect& box) const {
  const std::int64_t h = CanvasH;
  return platform::CanvasRect{
      Narrow(platform::Round(static_cast<double>(View->ToScreenX(box.Left)) * 0.9)),
      Narrow(platform::Round(static_cast<double>(h - View->ToScreenY(box.Top)) * 0.9)),
      Narrow(platform::Round(static_cast<double>(View->ToScreenX(box.Right)) * 1.1)),
      Narrow(platform::Round(static_cast<double>(h - View->ToScreenY(box.Bottom)) * 1.1))};
}

void TImgBrevanFrame::DrawViolationMarkers() {
  const std::int32_t count = ErrorSystem->GetViolationCount();
  for (std::int32_t i = 0; i < count; ++i) {
    const TErrorInfo* info = ErrorSystem->GetViolation(i);
    if (info != nullptr && info->GetFileName() == Database->GetDocumentName()) info->DrawMarker(RGB(255, 0, 0), 1);
  }
}

void TImgBrevanFrame::MeasureText(TPCBText* text) {
  if (text == nullptr) return;
  text->Measure(*BackCanvas_, *View);
}

void TImgBrevanFrame::SetCanvasCursor(std::int32_t cursor) {
  CanvasCursor = cursor;
  if (Host != nullptr) Host->SetCanvasCursor(cursor);
  if (PCBiniData != nullptr && PCBiniData->GetCursorType() != Cursor->GetStyle())
    Cursor->SetStyle(PCBiniData->GetCursorType());
}

void TImgBrevanFrame::UpdateCursorColor() {
  Cursor->SetColor(0xFFFFFF - (Database->GetSystemColor().GetBoardAreaColor() & 0xFFFFFF));
}

void TImgBrevanFrame::UpdateCursorBounds() {
  const TRect& area = Database->GetBoardRect();
  const std::int64_t h = View->GetClientHeight();
  Cursor->SetMinX(Narrow(View->ToScreenX(area.Left)));
  Cursor->SetMaxX(Narrow(View->ToScreenX(area.Right)));
  Cursor->SetMinY(Narrow(h - View->ToScreenY(area.Top)));
  Cursor->SetMaxY(Narrow(h - View->ToScreenY(area.Bottom)));
}

void TImgBrevanFrame::ApplyDefaultLayersAndColors() {
  if (Filesystem == nullptr || PCBiniData == nullptr || PCBiniData->GetDefaultColorEnable() != 1) return;
  TLayerStack& stack = Database->GetLayerStack();
  if (const TLayerStack* settings = PCBiniData->GetLayerStack(); settings != nullptr) {
    for (std::int32_t i = 0; i < settings->GetCount(); ++i) {
      const TLayer* from = settings->GetLayerByIndex(i);
      if (from == nullptr) continue;
      if (TLayer* to = stack.GetLayer(from->GetCode()); to != nullptr) to->SetColor(from->GetColor());
    }
  }
  if (const TPCBsystemColor* colours = PCBiniData->GetSystemColor(); colours != nullptr)
    Database->GetSystemColor().Assign(colours);
  RefreshLayerDisplay();
}

void TImgBrevanFrame::ApplyAngleModeSetting() {
  if (PCBiniData == nullptr) return;
  switch (PCBiniData->GetLineAngleMode()) {
    case 0: CornerMode = 2; break;
    case 1: CornerMode = 1; break;
    case 2: CornerMode = 3; break;
    default: break;
  }
  if (CornerMode >= 1 && CornerMode <= 3) RouteModule->SetCornerMode(CornerMode);
}

void TImgBrevanFrame::ApplySingleLayerDisplay() {
  TLayerStack& stack = Database->GetLayerStack();
  if (PCBiniData != nullptr && PCBiniData->GetSingleLayerMode() == 1) {
    stack.SetAllSelectable(0);
    if (TLayer* current = stack.GetCurrentLayer(); current != nullptr) current->SetSelectable(1);
  } else {
    stack.SetAllSelectable(1);
  }
}

void TImgBrevanFrame::CycleSnapGrid() { Database->GetBoardOption().StepSnapGrids(); }

void TImgBrevanFrame::ToggleVisibleGridKind() {
  TPCBBoardOption& option = Database->GetBoardOption();
  if (option.GetGridMarkers() == 0)
    option.SetGridMarkers(1);
  else if (option.GetGridMarkers() == 1)
    option.SetGridMarkers(0);
  RedrawBoard(1);
}

void TImgBrevanFrame::ToggleElectricalGrid() {
  TPCBBoardOption& option = Database->GetBoardOption();
  option.SetElectricalGrid(option.GetElectricalGrid() == 0 ? 1 : 0);
}

void TImgBrevanFrame::RebuildLayerTabs() {
  LayerTabs.clear();
  ActiveLayerTab = -1;
  const TLayerStack& stack = Database->GetLayerStack();
  for (std::int32_t code = 1; code <= stack.GetCount(); ++code) {
    const TLayer* layer = stack.GetLayer(code);
    if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1) continue;
    LayerTabs.push_back(layer->GetName());
    ActiveLayerTab = static_cast<std::int32_t>(LayerTabs.size()) - 1;
  }
  CurrentLayerFromFirstTab();
}

void TImgBrevanFrame::CurrentLayerFromFirstTab() {
  if (LayerTabs.empty()) {
    if (Host != nullptr) Host->LayerTabsChanged();
    return;
  }
  ActiveLayerTab = 0;
  TLayerStack& stack = Database->GetLayerStack();
  for (std::int32_t code = 1; code <= stack.GetCount(); ++code) {
    const TLayer* layer = stack.GetLayer(code);
    if (layer != nullptr && layer->GetName() == LayerTabs[0]) {
      stack.SetCurrentLayer(code);
      break;
    }
  }
  if (Host != nullptr) Host->LayerTabsChanged();
}

void TImgBrevanFrame::ShowCurrentLayerTab() {
  const TLayer* current = Database->GetLayerStack().GetCurrentLayer();
  if (current == nullptr) return;
  for (std::size_t i = 0; i < LayerTabs.size(); ++i) {
    if (LayerTabs[i] == current->GetName()) {
      ActiveLayerTab = static_cast<std::int32_t>(i);
      if (Host != nullptr) Host->LayerTabsChanged();
      return;
    }
  }
}

platform::CanvasPoint TImgBrevanFrame::WorldToClient(TPoint p) const {
  return {Narrow(View->ToScreenX(p.X)), Narrow(View->GetClientHeight() - View->ToScreenY(p.Y))};
}

platform::CanvasPoint TImgBrevanFrame::ClientToDesktop(platform::CanvasPoint p) const {
  const platform::CanvasPoint canvas = Host != nullptr ? Host->CanvasOnDesktop() : platform::CanvasPoint{5, 30};
  return {canvas.X + p.X, canvas.Y + p.Y};
}

platform::CanvasPoint TImgBrevanFrame::WorldToDesktop(TPoint p) const { return ClientToDesktop(WorldToClient(p)); }

void TImgBrevanFrame::SetArrowKeysEnabled(std::uint8_t value) {
  if (ArrowKeysEnabled != value) ArrowKeysEnabled = value;
}

void TImgBrevanFrame::SetKeyMovedCursor(std::uint8_t value) {
  if (KeyMovedCursor != value) KeyMovedCursor = value;
}

}  // namespace board

namespace board {

bool TImgBrevanFrame::BetweenCommands() const {
  return IsIdle() && MoveBox->GetActive() == 0 && DragMoving == 0 && AreaPickActive == 0 && DragSelectActive == 0 &&
         PanActive == 0 && SelectionLifted == 0;
}

void TImgBrevanFrame::RestoreHeldHandles() {
  if (HandleDragActive == 1 && BetweenCommands() && SelectDatabase->GetObjectCount() == 1) ShowGrabHandles();
}

bool TImgBrevanFrame::WindowShowsSettledBoard() const {
  return SettledBetweenCommands && FrameScrolling == 0 && LayerDisplayDrawn == LayerDisplayState() &&
         (PCBiniData == nullptr || Database->GetLayerStack().GetOption() == PCBiniData->GetTransparentLayer());
}

void TImgBrevanFrame::NoteScreenSettled() {
  TRect box{0, 0, 0, 0};
  const std::int32_t count = SelectDatabase->GetObjectCount();
  SettledBetweenCommands = true;
  SettledSelectionCount = count;
  SettledSelectionHeld = count > 0 && SelectDatabase->GetBoundRect(box, nullptr, nullptr, nullptr, nullptr);
  SettledSelectionBox = box;
}

void TImgBrevanFrame::SettleScreen() {
  EndNoticeAfterAction();
  // A whole redraw counts for this settling only.
  const bool wholeDrawn = WholeDrawKept;
  WholeDrawKept = false;
  if (DocumentReady != 1 || Database == nullptr || !BackCanvas_ || !WindowCanvas_) return;
  if (!BetweenCommands()) {
    SettledBetweenCommands = false;
    return;
  }
  if (Host != nullptr) Host->BoardSettled();
  TRect box{0, 0, 0, 0};
  const std::int32_t count = SelectDatabase->GetObjectCount();
  const bool held = count > 0 && SelectDatabase->GetBoundRect(box, nullptr, nullptr, nullptr, nullptr);
  const bool commandEnded = !SettledBetweenCommands;
  const bool selectionChanged = count != SettledSelectionCount || held != SettledSelectionHeld ||
                                (held && (box.Left != SettledSelectionBox.Left || box.Top != SettledSelectionBox.Top ||
                                          box.Right != SettledSelectionBox.Right ||
                                          box.Bottom != SettledSelectionBox.Bottom));
  const bool hadSelection = SettledSelectionHeld;
  const TRect hadBox = SettledSelectionBox;
  SettledBetweenCommands = true;
  SettledSelectionCount = count;
  SettledSelectionHeld = held;
  SettledSelectionBox = box;
  if (commandEnded) {
    // The handler ended with the board drawn whole (the commit of a move) and
    // nothing changed or drawn into the back image since: the window is made
    // equal to that image again, which takes off whatever was drawn on the
    // window alone, without drawing the board a second time.
    if (wholeDrawn && WholeDrawnBack_ && WholeDrawn == WholeDrawStamp() && *WholeDrawnBack_ == *BackImage_) {
      ShowWholeBackBuffer();
      RestoreHeldHandles();
      return;
    }
    RedrawBoard(1);
    return;
  }
  if (!selectionChanged) return;
  std::vector<TRect> boxes;
  if (hadSelection) boxes.push_back(hadBox);
  if (held) boxes.push_back(box);
  // A selection with no box known (objects that give none) is settled whole.
  if (boxes.empty())
    RedrawBoard(1);
  else
    RedrawChangedArea(boxes);
}

}  // namespace board
