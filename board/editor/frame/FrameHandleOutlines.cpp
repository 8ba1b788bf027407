// The grab handles of the contours of the selection: the board outline, its first
// cut, the one selected pour outline and the one selected split plane. Each
// element offers its two ends and, for an arc, its middle: an end moves together
// with the neighbouring element's end, the middle bends the arc through it.

#include <cstdint>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/PcbDrawRect.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "geometry/GeoBasic.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

// The contour, when the selection offers its handles: the main outline with
// elements, the first cut, the one pour outline, the one split plane.
TPCBBoardOutLine* SelectedBoardOutline(const TBrevanSelection& s) {
  TPCBBoardOutLine* outline = s.GetBoardSystem().GetBoardOutLine();
  return outline->GetLineCount() > 0 ? outline : nullptr;
}
// The count is tested before item 0 is read, and two selected outlines give null, so neither of
// them offers handles.
TPCBBoardOutLine* SelectedPourOutline(const TBrevanSelection& s) {
  return s.GetSelectedPourOutlineCount() == 1 && s.GetSelectedPourOutline(0)->GetLineCount() > 0
             ? s.GetSelectedPourOutline(0)
             : nullptr;
}
// The plane serves as a TPCBBoardOutLine in the methods below, so it shares their handle and drag
// code.
TPCBSplitMixPlane* SelectedSplitPlane(const TBrevanSelection& s) {
  return s.GetSelectedSplitPlaneCount() == 1 && s.GetSelectedSplitPlane(0)->GetLineCount() > 0
             ? s.GetSelectedSplitPlane(0)
             : nullptr;
}

}  // namespace

// Wider than the helpers above: two selected pour outlines count here although they offer no
// handles. FinishHandleDrag uses the answer to mark the document modified and to clear the undo
// history.
bool TImgBrevanFrame::SelectionHoldsContour() const {
  const TBrevanSelection& s = *SelectDatabase;
  return s.GetBoardSystem().GetBoardOutLine()->GetLineCount() > 0 || s.GetBoardSystem().GetOutLineCutCount() > 0 ||
         s.GetSelectedPourOutlineCount() > 0 || s.GetSelectedSplitPlaneCount() > 0;
}

bool TImgBrevanFrame::ShowOutlineHandles() {
  const platform::TColor green = platform::RGBColor(0, 255, 0);
  platform::Canvas& canvas = WindowCanvas();
  const auto marks = [&](const TPCBBoardOutLine* contour) {
    if (contour == nullptr) return false;
    // Neighbouring elements that meet share a point, which is then marked twice: a closed contour
    // of four lines draws eight squares on four corners.
    for (std::int32_t i = 0; i < contour->GetLineCount(); ++i) {
      const TBasicLine* e = contour->GetLine(i);
      TPcbDrawRect::DrawSquareMark(e->GetStartPoint(), green, *View, canvas);
      TPcbDrawRect::DrawSquareMark(e->GetEndPoint(), green, *View, canvas);
      if (e->GetIsArc() == 1) TPcbDrawRect::DrawSquareMark(e->GetMiddlePoint(), green, *View, canvas);
    }
    return true;
  };
  const TBrevanSelection& s = *SelectDatabase;
  const TBoardSystem& system = s.GetBoardSystem();
  bool drew = marks(SelectedBoardOutline(s));
  // The call stands left of the or, so a contour already drawn does not keep the next one from
  // being drawn.
  if (system.GetOutLineCutCount() > 0) drew = marks(system.GetOutLineCut(0)) || drew;
  drew = marks(SelectedPourOutline(s)) || drew;
  drew = marks(SelectedSplitPlane(s)) || drew;
  return drew;
}

// Sets GrabHandle and stores the number of the hit element in the field for its contour kind.
// Codes run in threes for start, end and middle, beginning at 46 for the board outline, 49 for the
// pour outline, 52 for the split plane and 55 for the cut; the drag methods subtract the same
// first code to get the role back.
bool TImgBrevanFrame::FindOutlineHandle(std::int32_t x, std::int32_t y) {
  // Each element's start, end and (arcs) middle; a hit on the middle also
  // tells the element on which side of its chord the press lies.
  const auto find = [&](TPCBBoardOutLine* contour, std::uint8_t firstCode, std::int32_t& element) {
    if (contour == nullptr) return false;
    for (std::int32_t i = 0; i < contour->GetLineCount(); ++i) {
      TBasicLine* e = contour->GetLine(i);
      std::uint8_t code = 0;
      // At a corner both neighbours match and the first in the list wins. Which one it is does not
      // matter, since DragContourElement moves the two ends together.
      if (HitsHandle(e->GetStartPoint(), x, y))
        code = firstCode;
      else if (HitsHandle(e->GetEndPoint(), x, y))
        code = static_cast<std::uint8_t>(firstCode + 1);
      else if (e->GetIsArc() == 1 && HitsHandle(e->GetMiddlePoint(), x, y))
        code = static_cast<std::uint8_t>(firstCode + 2);
      if (code == 0) continue;
      GrabHandle = code;
      // The element's own number is kept, not the loop index, because DragContourElement looks the
      // element up by number.
      element = e->GetNumber();
      if (code == firstCode + 2) {
        const TPoint s = e->GetStartPoint(), p = SnappedCursor();
        TPoint turned{0, 0};
        // Turning the press about the start by minus the chord's angle lays the chord level, so
        // comparing Y is enough to tell the side. With a chord from (0,0) to (100,0) the angle is
        // 0: a press at (50,20) gives 1, one at (50,-20) gives 0.
        RotatePoint(&turned, p.X, p.Y, s.X, s.Y, -GetAngle(s.X, s.Y, e->GetEndPoint().X, e->GetEndPoint().Y));
        e->SetBulgeSide(turned.Y >= s.Y ? 1 : 0);
      }
      return true;
    }
    return false;
  };
  const TBrevanSelection& s = *SelectDatabase;
  const TBoardSystem& system = s.GetBoardSystem();
  if (find(SelectedBoardOutline(s), 46, GrabOutlineElement)) return true;
  if (system.GetOutLineCutCount() == 1 && find(system.GetOutLineCut(0), 55, GrabCutElement)) return true;
  if (find(SelectedPourOutline(s), 49, GrabPourElement)) return true;
  return find(SelectedSplitPlane(s), 52, GrabSplitElement);
}

void TImgBrevanFrame::DragContourElement(TPCBBoardOutLine* contour, std::int32_t element, std::uint8_t role) {
  if (contour == nullptr || contour->GetLineCount() == 0) return;
  TBasicLine* e = contour->GetLineByNumber(element);
  if (e == nullptr) return;
  const TPoint p = SnappedCursor();
  const std::int32_t count = contour->GetLineCount();
  if (role == 0) {
    e->MoveStartPoint(p);
    // Numbers are taken to run from 1 to count around a closed contour: with four elements, moving
    // the start of 1 also moves the end of 4, and moving the end of 4 moves the start of 1.
    if (TBasicLine* previous = contour->GetLineByNumber(element == 1 ? count : element - 1)) previous->MoveEndPoint(p);
  } else if (role == 1) {
    e->MoveEndPoint(p);
    if (TBasicLine* next = contour->GetLineByNumber(element == count ? 1 : element + 1)) next->MoveStartPoint(p);
  } else {
    e->BendThroughPoint(p);
  }
  // The contour is already changed at this point; without a ready view only the drawing is left
  // out.
  if (DocumentReady != 1 || View == nullptr || BackImage_ == nullptr) return;
  BindDrawingContext();
  contour->Draw(kOnWindow, 1, 0);
}

void TImgBrevanFrame::DragBoardOutline() {
  // No count of the outline's own kind is passed here: the total is used, so the test is just that
  // one object is selected.
  if (!SingleSelected(SelectDatabase->GetObjectCount())) return;
  DragContourElement(SelectedBoardOutline(*SelectDatabase), GrabOutlineElement,
                     static_cast<std::uint8_t>(GrabHandle - 46));
}

void TImgBrevanFrame::DragPourOutline() {
  if (!SingleSelected(SelectDatabase->GetSelectedPourOutlineCount())) return;
  DragContourElement(SelectedPourOutline(*SelectDatabase), GrabPourElement, static_cast<std::uint8_t>(GrabHandle - 49));
}

void TImgBrevanFrame::DragSplitPlane() {
  if (!SingleSelected(SelectDatabase->GetSelectedSplitPlaneCount())) return;
  DragContourElement(SelectedSplitPlane(*SelectDatabase), GrabSplitElement,
                     static_cast<std::uint8_t>(GrabHandle - 52));
}

void TImgBrevanFrame::DragOutlineCut() {
  const TBoardSystem& system = SelectDatabase->GetBoardSystem();
  if (!SingleSelected(system.GetOutLineCutCount())) return;
  DragContourElement(system.GetOutLineCut(0), GrabCutElement, static_cast<std::uint8_t>(GrabHandle - 55));
}

void TImgBrevanFrame::AskRepourAfterHandleDrag() {
  TBrevanSelection& s = *SelectDatabase;
  if (s.GetSelectedPourOutlineCount() != 1 || PouringId != 0) return;
  TPCBBoardOutLine* outline = s.GetSelectedPourOutline(0);
  // The pour whose edited outline this is.
  const TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  // The owner id is only a first guess: the pour is accepted when its outline is this very object,
  // otherwise the list is searched for one that is.
  TSmartCopper* pour = pours.FindSmartCopperById(outline->GetOwnerId());
  if (pour == nullptr || pour->GetOutLine() != outline)
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount() && (pour == nullptr || pour->GetOutLine() != outline); ++i)
      pour = pours.GetSmartCopper(i);
  if (pour == nullptr || pour->GetOutLine() != outline) return;
  s.DeleteSelectedPourOutline(0);
  outline->SetSelected(0);
  // A drag that made the outline cross itself keeps its largest loop.
  RepairPourOutline(pour);
  TPoint crossing{0, 0};
  if (FindSelfCrossing(*pour->GetOutLine(), crossing)) {
    platform::ShowMessageBox("Sorroy  SmartCopper Out Line Error ,Can not SmartCopper", "Confirm",
                             platform::MsgIcon::Question, platform::MsgButtons::OK);
    // The pour keeps the outline it was poured within.
    pour->CopyPourOutLineToOutLine();
  } else {
    // The new outline is accepted before the question, so a No keeps the new shape and merely
    // skips pouring the copper again.
    pour->CopyOutLineToPourOutLine();
    if (platform::ConfirmYesNo("Do you Wanto Rebuild 0 Polygon") == platform::MsgResult::Yes) {
      RepourSmartCopper(pour, 1);
      return;
    }
  }
  if (DocumentReady == 1 && BackImage_ != nullptr) RedrawBoard(1);
}

}  // namespace board
