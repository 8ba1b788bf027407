// The main window's commands that put the frame into a pick mode (the next
// click does the work), the board origin commands, and the saving and
// restoring of the document's object filter around commands that narrow it.

#include <QDialog>

#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {

// Halved sums truncate toward zero.
TPoint Midpoint(TPoint a, TPoint b) {
  // The sum is formed in 64 bits, so two coordinates near the 32-bit limit cannot overflow, and
  // half of it fits 32 bits again. X values 3 and 6 give 9 / 2 = 4; -3 and -6 give -4.
  return {static_cast<std::int32_t>((std::int64_t{a.X} + b.X) / 2),
          static_cast<std::int32_t>((std::int64_t{a.Y} + b.Y) / 2)};
}

}  // namespace

// DocumentReady is not tested here: the Begin commands test it before the call, and OriginCommand
// does so for the origin pick.
void TImgBrevanFrame::EnterPickMode(std::uint8_t tool) {
  // The object popup's keys leave the menu bar as the tool starts: its Escape
  // item would take the key that ends the pick.
  RemovePopupShortcuts();
  EditTool = tool;
  SetCanvasCursor(kCursorNone);
}

void TImgBrevanFrame::BeginDeletePick() {
  if (DocumentReady != 1) return;
  EditTool = DeletePick;
  TBrevanSelection& sel = *SelectDatabase;
  if (sel.GetObjectCount() > 0) {
    TRect box{0, 0, 0, 0};
    // The box is taken while the selection still holds its objects; once the lists are cleared,
    // the extent RestoreArea has to repaint could no longer be found.
    const bool boxed = sel.GetBoundRect(box, nullptr, nullptr, nullptr, nullptr);
    sel.SetSelectionState(0, Database->GetNetSystem().AllNets());
    sel.ClearLists(1);
    if (boxed) RestoreArea(box);
  }
  SetCanvasCursor(kCursorNone);
}

void TImgBrevanFrame::BeginChangePick() {
  if (DocumentReady == 1) EnterPickMode(ChangePick);
}

void TImgBrevanFrame::BeginZoomArea() {
  if (DocumentReady != 1) return;
  AreaPickActive = 0;
  EnterPickMode(ZoomArea);
}

void TImgBrevanFrame::BeginSelectInside() {
  if (DocumentReady == 1) EnterPickMode(SelectInsideArea);
}

void TImgBrevanFrame::BeginSelectOutside() {
  if (DocumentReady == 1) EnterPickMode(SelectOutsideArea);
}

void TImgBrevanFrame::BeginDeselectInside() {
  if (DocumentReady == 1) EnterPickMode(DeselectInsideArea);
}

void TImgBrevanFrame::BeginDeselectOutside() {
  if (DocumentReady == 1) EnterPickMode(DeselectOutsideArea);
}

void TImgBrevanFrame::BeginFlip() {
  if (DocumentReady != 1) return;
  EndEditToolAfterCommit = 0;
  if (SelectDatabase->GetSelectedComponentCount() > 0) FlipSelectedComponents();
  EnterPickMode(FlipComponentPick);
  // Each further click flips the component under the cursor.
  TFigFilter& filter = Database->GetFilter();
  // The order matters: everything is switched off first and components are let back in after it.
  // The filter is still narrowed on return.
  filter.SelectNothing();
  filter.SetComponentEn(1);
}

// Type 0 puts the origin back to (0, 0), 1 asks for a point and 3 waits for a click. Any other
// value, 2 included, does nothing.
void TImgBrevanFrame::OriginCommand(std::uint8_t type) {
  if (DocumentReady != 1) return;
  switch (type) {
    case 0:
      SetOrigin({0, 0});
      break;
    case 1: {
      TPoint p{0, 0};
      if (AskOriginPoint(p)) SetOrigin(p);
      break;
    }
    case 3:
      BeginSetOriginPick();
      break;
    default:
      break;
  }
}

void TImgBrevanFrame::BeginSetOriginPick() {
  // The placement tool is cleared first, so the next click belongs to the origin pick and not to a
  // tool still armed.
  PlaceTool = 0;
  GrabHandle = 0;
  EnterPickMode(SetOriginPick);
}

bool TImgBrevanFrame::AskOriginPoint(TPoint& point) {
  if (GetSingleObjectLocation(point)) return true;
  // The dialog gets a local point, copied out only on acceptance, so a cancelled dialog leaves the
  // caller's point as it was.
  TPoint typed{0, 0};
  TFrmJumpdialog dialog(MainWindowHandle);
  dialog.Init(typed, &Database->GetBoardOption(), LanguageName());
  if (RunDialog(dialog) != QDialog::Accepted) return false;
  point = typed;
  return true;
}

// Succeeds only with exactly one object selected; the chain then finds which kind it is by asking
// for the count of each. On false the point is left unassigned.
bool TImgBrevanFrame::GetSingleObjectLocation(TPoint& point) const {
  const TBrevanSelection& s = *SelectDatabase;
  if (s.GetObjectCount() != 1) return false;
  if (s.GetSelectedComponentCount() == 1) {
    point = s.GetSelectedComponent(0)->GetPosition();
  } else if (s.GetSelectedViaCount() == 1) {
    point = s.GetSelectedVia(0)->GetPosition();
  } else if (s.GetSelectedPadCount() == 1) {
    point = s.GetSelectedPad(0)->GetPosition();
  } else if (s.GetSelectedTrackSegCount() == 1) {
    const TTrackSeg* seg = s.GetSelectedTrackSeg(0);
    // An arc segment gives its start point, since the middle of its two ends does not lie on the
    // arc. A straight one from (0, 0) to (100, 40) gives (50, 20).
    point = seg->GetIsArc() != 0 ? seg->GetStartPoint() : Midpoint(seg->GetStartPoint(), seg->GetEndPoint());
  } else if (s.GetSelectedSigFlyCount() == 1) {
    point = s.GetSelectedSigFly(0)->GetStartPoint();
  } else if (s.GetTextCount() == 1) {
    point = s.GetText(0)->GetLocation();
  } else if (s.GetCircleCount() == 1) {
    point = s.GetCircle(0)->GetCenter();
  } else if (s.GetLineCount() == 1) {
    point = Midpoint(s.GetLine(0)->GetStartPoint(), s.GetLine(0)->GetEndPoint());
  } else if (s.GetPolygonCount() == 1 && s.GetPolygon(0)->GetPointCount() > 0) {
    // A polygon answers with its first vertex; one without vertices fails the test above and ends
    // in the false branch.
    point = s.GetPolygon(0)->GetPoints().front();
  } else if (s.GetArcCount() == 1) {
    point = s.GetArc(0)->GetStartPoint();
  } else if (s.GetRectangleCount() == 1) {
    point = Midpoint(s.GetRectangle(0)->GetCorner1(), s.GetRectangle(0)->GetCorner2());
  } else {
    return false;
  }
  return true;
}

void TImgBrevanFrame::SetOrigin(TPoint point) {
  if (Database == nullptr) return;
  Database->SetOrigin(point);
  Database->RefreshBoardExtents();
  JumpToPoint(point);
}

// With 0 the filter and its layer stack are saved, with any other value they are put back. There
// is one saved state, so a second save before a restore replaces the first.
void TImgBrevanFrame::SaveOrRestoreFilter(std::uint8_t restore) {
  TFigFilter& filter = Database->GetFilter();
  // The filter's own layer stack is preferred to the database's. It is chosen before either
  // branch, so saving and restoring follow the same rule.
  TLayerStack* stack = filter.GetLayerStack() != nullptr ? filter.GetLayerStack() : &Database->GetLayerStack();
  if (restore == 0) {
    SelectFilter->Assign(&filter);
    FilterLayerStack->Assign(stack);
  } else {
    filter.Assign(SelectFilter.get());
    stack->Assign(FilterLayerStack.get());
  }
}

}  // namespace board
