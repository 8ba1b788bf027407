// The main window's commands on the active sheet, auto-save, language captions,
// pane arrangement and window arrangement.
#include <QCursor>
#include <QDockWidget>
#include <QMdiArea>
#include <QTimer>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"

namespace schematic {

// ---- command routing ----

// The frame enables and disables the Edit, View and File items with its selection.
void TfrmMain::HandFrameMenuItems(TSchPCBFrame& /*frame*/) {}

namespace {

// Whether the mouse pointer is over the active document's canvas, at least 25
// pixels within its edges: the zoom commands then turn about the cursor point.
bool PointerInsideCanvas(const TToldanForm* window) {
  if (window == nullptr) return false;
  const QWidget& canvas = window->Widget().Canvas();
  const QPoint at = canvas.mapFromGlobal(QCursor::pos());
  return at.x() >= 25 && at.y() >= 25 && at.x() <= canvas.width() - 25 && at.y() <= canvas.height() - 25;
}

}  // namespace

void TfrmMain::ZoomInClick() {
  if (TSchPCBFrame* frame = ActiveFrame())
    frame->ZoomIn(!PointerInsideCanvas(DocumentWindow(GetActiveDocumentIndex())));
}

void TfrmMain::ZoomOutClick() {
  if (TSchPCBFrame* frame = ActiveFrame())
    frame->ZoomOut(!PointerInsideCanvas(DocumentWindow(GetActiveDocumentIndex())));
}

void TfrmMain::FitDocumentClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->FitDocument();
}

void TfrmMain::FitAllObjectsClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->FitAllObjects();
}

void TfrmMain::SelectedObjectsClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->FitSelection();
}

void TfrmMain::RefreshClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->Redraw();
}

void TfrmMain::ToggleSnapGridClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->CycleSnapGrid();
}

void TfrmMain::ToggleVisibleGridClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->CycleVisibleGrid();
}

void TfrmMain::MouseWheelZoom(int delta, bool aboutCentre) {
  TSchPCBFrame* frame = ActiveFrame();
  if (frame == nullptr || delta == 0) return;
  if (delta > 0)
    frame->ZoomIn(aboutCentre);
  else
    frame->ZoomOut(aboutCentre);
}

void TfrmMain::RouteToFrame(const char* /*command*/) {
  TSchPCBFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
}

}  // namespace schematic
