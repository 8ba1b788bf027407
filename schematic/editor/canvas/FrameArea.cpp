// The two-click rectangle commands: select or deselect inside or outside an area
// and zoom to an area. The first click fixes one corner, the rubber rectangle
// follows the cursor, the second click acts on the rectangle the two corners span
// in whichever order they were given.
#include <algorithm>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// The rectangle the two corners span (top the larger y).
TRect SpannedRect(const TPoint& a, const TPoint& b) {
  return {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
}

}  // namespace

bool TSchPCBFrame::EndEditBeforeAreaCommand() {
  bool ended = PutBackPendingEdit();
  if (EditState == 2) {
    DynamicCheck->Release();
    EditState = 0;
    ended = true;
  }
  return ended;
}

void TSchPCBFrame::StartAreaSelect(std::uint8_t inside) {
  if (DocumentAttached == 0) return;
  if (EndEditBeforeAreaCommand()) Redraw();
  CommandRectStarted = 0;
  EditState = inside != 0 ? 9 : 10;
}

void TSchPCBFrame::StartAreaDeselect(std::uint8_t inside) {
  if (DocumentAttached == 0) return;
  if (EndEditBeforeAreaCommand()) Redraw();
  CommandRectStarted = 0;
  EditState = inside != 0 ? 13 : 14;
}

void TSchPCBFrame::StartZoomArea() {
  if (DocumentAttached == 0) return;
  if (EndEditBeforeAreaCommand()) Redraw();
  CommandRectStarted = 0;
  EditState = 19;
}

void TSchPCBFrame::ClearSelection() {
  // A carry under way moves the selection: it goes back before the selection changes.
  PutBackPendingEdit();
  DeselectAll();
}

void TSchPCBFrame::AreaSelectClick(std::uint8_t inside, std::uint8_t select) {
  if (DocumentAttached == 0) return;
  if (CommandRectStarted == 0) {
    CommandRectStarted = 1;
    CommandRectCorner1 = CursorPoint;
    CommandRectCorner2 = CursorPoint;
  } else {
    const TRect area = SpannedRect(CommandRectCorner1, CursorPoint);
    Host->SetCanvasCursor(0);
    CommandRectStarted = 0;
    EditState = 0;
    SheetDatabase->SelectInArea(*SelectionSet, area.Left, area.Bottom, area.Right, area.Top, select, inside);
    // The selection's marks are drawn with the sheet; the rubber rectangle goes with it.
    Repaint(false);
  }
  HasSelection = SelectionSet->GetSelectionCount() > 0 ? 1 : 0;
  if (CommandStateChanged) CommandStateChanged();
  CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()});
}

void TSchPCBFrame::ZoomAreaClick() {
  if (DocumentAttached == 0) return;
  if (CommandRectStarted == 0) {
    CommandRectStarted = 1;
    CommandRectCorner1 = CursorPoint;
    CommandRectCorner2 = CursorPoint;
    return;
  }
  const TRect area = SpannedRect(CommandRectCorner1, CursorPoint);
  CommandRectStarted = 0;
  // Corners on one line span no area to show: the view stays, the rubber line goes.
  if (area.Left == area.Right || area.Top == area.Bottom) {
    CopyBackToFront({0, 0, CanvasWidth(), CanvasHeight()});
    return;
  }
  ViewLeft = area.Left;
  ViewTop = area.Top;
  ViewRight = area.Right;
  ViewBottom = area.Bottom;
  ShowViewWindow();
  UpdateScrollBars();
  Repaint(true);
  // The state stays: the next two clicks zoom again until the tool is cancelled.
}

void TSchPCBFrame::TrackCommandRect() {
  if (DocumentAttached == 0 || CommandRectStarted == 0) return;
  // The old rectangle's area repaired from the back image, then the new one drawn.
  RefreshScreenRect(SpannedRect(CommandRectCorner1, CommandRectCorner2));
  CommandRectCorner2 = CursorPoint;
  DrawAreaOutline(CommandRectCorner1, CommandRectCorner2);
}

}  // namespace schematic
