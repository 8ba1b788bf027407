// Selection of the board frame: the click pick, the left-drag rectangle, the
// two-click area, lifting the selection off the board image, the locked test and
// the floating copy that follows the cursor.
#include <QMenu>
#include <algorithm>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Original.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/DrawingLayer.h"
#include "platform/qt/QtCanvas.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasePCBPlanarSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/SigFly.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// The box spanned by two points, top the larger y.
TRect BoxOf(TPoint a, TPoint b) {
  return {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
}

}  // namespace

void TImgBrevanFrame::PickAtCursor(std::uint8_t mode, std::uint8_t fresh, std::vector<TRect>* piecesLeft) {
  if (SelectDatabase->GetObjectCount() > 1 && CanvasPopup == Fig2OprateMenu.get()) CanvasPopup = nullptr;
  const std::uint8_t busy = PlaceTool != 0 || EditTool != 0 || PendingPick != 0 ? 1 : 0;
  const std::vector<TFlaggedPiece> flagged = FlaggedPourPieces();
  Database->PickAt(*SelectDatabase, mode, CursorPoint, fresh, busy);
  const std::int32_t count = SelectDatabase->GetObjectCount();
  if (count > 0) InstallPopupShortcuts();
  if (count > 1) {
    PendingPick = 0;
    GrabHandle = 0;
  }
  // Before the selection is taken out of the back image, as after a whole redraw.
  RedrawDeselectedPieces(flagged, piecesLeft);
  EraseSelectionImage(1);
  if (count == 1) LastPickPoint = CursorPoint;
}

std::vector<TImgBrevanFrame::TFlaggedPiece> TImgBrevanFrame::FlaggedPourPieces() const {
  std::vector<TFlaggedPiece> flagged;
  const TSmartCopperSystem& pours = Database->GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    for (const auto& piece : pours.GetSmartCopper(i)->GetPieceList()) {
      TRect box{0, 0, 0, 0};
      if (piece->GetSelected() != 1 || !piece->GetBoundRect(box)) continue;
      // Its elements are drawn LineWidth wide about the contour.
      const std::int64_t half = std::abs(std::int64_t{piece->GetLineWidth()}) / 2 + 1;
      const auto grown = [](std::int64_t v) { return platform::ClampToInt32(v); };
      box = {grown(box.Left - half), grown(box.Top + half), grown(box.Right + half), grown(box.Bottom - half)};
      flagged.push_back({piece.get(), box});
    }
  }
  return flagged;
}

void TImgBrevanFrame::RedrawDeselectedPieces(const std::vector<TFlaggedPiece>& before,
                                             std::vector<TRect>* piecesLeft) {
  std::vector<TRect> boxes;
  for (const TFlaggedPiece& f : before)
    if (f.Piece->GetSelected() != 1) boxes.push_back(f.Box);
  if (piecesLeft != nullptr)
    piecesLeft->insert(piecesLeft->end(), boxes.begin(), boxes.end());
  else if (!boxes.empty())
    RedrawChangedArea(boxes);
}

std::vector<TRect> TImgBrevanFrame::SelectedFlyBoxes() const {
  std::vector<TRect> boxes;
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedSigFlyCount(); ++i)
    boxes.push_back(SelectDatabase->GetSelectedSigFly(i)->GetBox());
  return boxes;
}

bool TImgBrevanFrame::AddSelectionArea(std::vector<TRect>& boxes) const {
  const std::vector<TRect> flies = SelectedFlyBoxes();
  boxes.insert(boxes.end(), flies.begin(), flies.end());
  if (SelectDatabase->GetObjectCount() == 0) return true;
  TRect box{0, 0, 0, 0};
  if (!SelectDatabase->GetBoundRect(box, nullptr, nullptr, nullptr, nullptr)) return false;
  boxes.push_back(box);
  return true;
}

void TImgBrevanFrame::BeginDragSelect() {
  DragSelectRect->SetCorner({0, 0}, 1);
  DragSelectRect->SetSecondCorner({0, 0});
  DragSelectActive = 1;
  DragSelectRect->MoveFirstCornerTo(CursorPoint);
  DragSelectRect->SetSecondCorner(CursorPoint);
  DragSelectRect->UpdateOutline();
}

void TImgBrevanFrame::TrackDragSelect() {
  RestoreArea(DragSelectRect->GetUpdatedBox());
  DragSelectRect->SetSecondCorner(CursorPoint);
  DragSelectRect->UpdateOutline();
  DragSelectRect->DrawDottedFrame(&WindowCanvas(), View.get());
  if (GetHost() != nullptr) GetHost()->UpdateRect({0, 0, CanvasWidth(), CanvasHeight()});
}

bool TImgBrevanFrame::BandReachesFillingPour(const TRect& band) {
  if (!RepourBusy()) return false;
  TSmartCopper* pour = Database->GetSmartCopperSystem().FindSmartCopperById(PouringId);
  TRect box{};
  if (pour == nullptr || !pour->GetOutLine()->GetBoundRect(box)) return true;
  const auto meet = [](std::int32_t a0, std::int32_t a1, std::int32_t b0, std::int32_t b1) {
    return std::max(std::min(a0, a1), std::min(b0, b1)) <= std::min(std::max(a0, a1), std::max(b0, b1));
  };
  return meet(box.Left, box.Right, band.Left, band.Right) && meet(box.Top, box.Bottom, band.Top, band.Bottom);
}

void TImgBrevanFrame::EndDragSelect() {
  if (Cursor) Cursor->Erase();
  const TRect box = DragSelectRect->GetUpdatedBox();
  RestoreArea(box);
  const bool hadSelection = SelectDatabase->GetObjectCount() > 0;
  // A pour filling on the worker is hidden, and the sweep would pass it over:
  // when the band reaches its outline it is taken over first, so that the band
  // takes it with the rest; a band elsewhere does not wait for the fill.
  if (BandReachesFillingPour(box)) CompleteBackgroundRepour();
  Database->SelectInRect(*SelectDatabase, box, 1, 1, 0);
  DragSelectActive = 0;
  if (SelectDatabase->GetObjectCount() > 0) InstallPopupShortcuts();
  MoveBox->Clear();
  // From a settled window the release draws the areas that changed once the
  // sweep has ended (ShowReplacedSelection).
  if (hadSelection || !PressFromSettled) ShowSweepOutcome(hadSelection, 1);
  UpdateHoverText();
  SetCanvasCursor(kCursorArrow);
}

void TImgBrevanFrame::ShowReplacedSelection() {
  // What the press let go keeps the selection colour in the back image, and
  // what the click picked was taken out of it (or drawn on the window only);
  // the band of a sweep was drawn on the window only. All of it lies within the
  // selection's areas at the press and now, which are drawn anew (a selected
  // object drawn over the picture would cover what a redraw draws over it). A
  // selection that gives no box is drawn with the whole view.
  std::vector<TRect> before = std::move(PressSelectionBoxes);
  PressSelectionBoxes.clear();
  PressFromSettled = false;
  std::vector<TRect> after;
  if (!AddSelectionArea(after)) {
    RedrawBoard(1);
    return;
  }
  // Apart, each area is drawn by itself: a click away from a large selection
  // would else draw all the board between them.
  const auto unionOf = [](const std::vector<TRect>& boxes) {
    TBoxUnion all;
    for (const TRect& b : boxes) all.Take(b);
    TRect box{0, 0, 0, 0};
    all.Result(box);
    return box;
  };
  if (!before.empty() && !after.empty() && !TPCBBoardOutLine::BoxesOverlap(unionOf(before), unionOf(after))) {
    RedrawChangedArea(before);
    RedrawChangedArea(after);
  } else {
    before.insert(before.end(), after.begin(), after.end());
    if (!before.empty()) RedrawChangedArea(before);
  }
  NoteScreenSettled();
}

void TImgBrevanFrame::PickArea(std::uint8_t inside, std::uint8_t select) {
  if (AreaPickActive == 0) {
    AreaPickActive = 1;
    AreaCorner1 = CursorPoint;
    AreaCorner2 = CursorPoint;
    AreaRect = std::make_unique<TPCBRectangle>();
    AreaRect->MoveFirstCornerTo(CursorPoint);
    AreaRect->SetSecondCorner(CursorPoint);
    AreaRect->UpdateOutline();
    return;
  }
  AreaCorner2 = CursorPoint;
  const TRect box = BoxOf(AreaCorner1, AreaCorner2);
  if (AreaRect) {
    RestoreArea(AreaRect->GetUpdatedBox());
    AreaRect.reset();
  }
  SetCanvasCursor(kCursorArrow);
  AreaPickActive = 0;
  const bool hadSelection = SelectDatabase->GetObjectCount() > 0;
  Database->SelectInRect(*SelectDatabase, box, inside, select, EditTool == CombineBoardPick ? 1 : 0);
  ShowSweepOutcome(hadSelection, select);
  EditTool = 0;
  if (Cursor) Cursor->Erase();
}

void TImgBrevanFrame::ShowSweepOutcome(bool hadSelection, std::uint8_t select) {
  // The sweep draws nothing. What it selected out of an empty selection is drawn
  // once, over the picture; when objects may have lost the selection, the board
  // is drawn again so that they take their own colours back.
  if (select == 1 && !hadSelection) {
    if (DrawingContext.BufferCanvas != BackCanvas_.get()) BindDrawingContext();
    SelectDatabase->DrawSelection(1);
    ShowWholeBackBuffer();
  } else {
    RedrawBoard(1);
  }
}

void TImgBrevanFrame::EraseSelectionImage(std::uint8_t bufferOnly) {
  if (SelectDatabase->GetObjectCount() == 0) return;
  // Selected objects draw in the selection colour: drawn in the board's area
  // colour they vanish from the image.
  TPCBsystemColor& colours = Database->GetSystemColor();
  const TColorValue saved = colours.GetSelectionsColor();
  colours.SetSelectionColor(colours.GetBoardAreaColor());
  SelectDatabase->DrawSelection(1);
  if (bufferOnly == 0) SelectDatabase->DrawSelection(0);
  colours.SetSelectionColor(saved);
}

bool TImgBrevanFrame::SelectionHasLocked() const {
  const TBrevanSelection& sel = *SelectDatabase;
  for (std::int32_t i = 0; i < sel.GetSelectedComponentCount(); ++i)
    if (sel.GetSelectedComponent(i)->GetLocked() == 1) return true;
#define BOARD_LOCKED_KIND(Word)                                 \
  for (std::int32_t i = 0; i < sel.Get##Word##Count(); ++i)     \
    if (sel.Get##Word(i)->GetLocked() == 1) return true;
  BOARD_LOCKED_KIND(Text)
  BOARD_LOCKED_KIND(Arc)
  BOARD_LOCKED_KIND(Circle)
  BOARD_LOCKED_KIND(Line)
  BOARD_LOCKED_KIND(Rectangle)
  BOARD_LOCKED_KIND(Polygon)
  BOARD_LOCKED_KIND(Coordinate)
  for (std::int32_t i = 0; i < sel.GetDimensionSystem().GetDimensionCount(); ++i)
    if (sel.GetDimension(i)->GetLocked() == 1) return true;
  BOARD_LOCKED_KIND(Baseline)
  BOARD_LOCKED_KIND(Linear)
  BOARD_LOCKED_KIND(Angular)
  BOARD_LOCKED_KIND(Datum)
  BOARD_LOCKED_KIND(Leader)
  BOARD_LOCKED_KIND(Radial)
  BOARD_LOCKED_KIND(Center)
  BOARD_LOCKED_KIND(LinearDiameter)
  BOARD_LOCKED_KIND(RadialDiameter)
  BOARD_LOCKED_KIND(Original)
#undef BOARD_LOCKED_KIND
  return false;
}

void TImgBrevanFrame::FollowMoveBox() {
  // A copy from the clipboard is drawn where the pointer holds it, away from
  // the box it was copied from (which the move box keeps): the board's picture
  // is put back whole under it.
  const bool fromClipboard = (EditTool == PasteFloating || EditTool == ModuleCopyPick) && ClipboardDatabase != nullptr;
  if (fromClipboard)
    ShowWholeBackBuffer();
  else
    RestoreArea(MoveBox->GetDrawBox());
  if ((EditTool == MoveSelection && MoveStarted == 1) || (EditTool == EditNone && DragMoving == 1)) {
    if (MoveBox->GetActive() != 0) MoveBox->MoveBy(MoveOffset.X, MoveOffset.Y);
  } else if (fromClipboard) {
    ClipboardDatabase->MoveSelection(MoveOffset.X, MoveOffset.Y, 1, 0);
    ClipboardDatabase->DrawSelection(0);
  }
}

void TImgBrevanFrame::GetDatabaseCentre(TBrevanDatabase& db, TPoint& p) const {
  TRect box{0, 0, 0, 0};
  db.GetBoundRect(box, nullptr, nullptr, nullptr, nullptr);
  p.X = platform::RoundToInt((static_cast<platform::Extended>(box.Left) + box.Right) / 2);
  p.Y = platform::RoundToInt((static_cast<platform::Extended>(box.Top) + box.Bottom) / 2);
}

}  // namespace board
