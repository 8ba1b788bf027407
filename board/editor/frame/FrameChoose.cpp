// The choice among the objects a click picked: the choose dialog at the mouse
// pointer narrows the selection set to the object the user keeps; left with
// Escape after a plain click, it gives back the selection the click replaced.
// Closed by Ctrl+Z or Ctrl+Y, it does the same and Edit > Undo or Redo follows.

#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QTimer>
#include <memory>
#include <vector>

#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/tracks/SigFly.h"

namespace board {

bool TImgBrevanFrame::ChooseAmongPicked(std::uint8_t withAllAndCancel) {
  if (Database == nullptr || SelectDatabase == nullptr) return true;
  TFormChooseDialog dialog(MainWindowHandle);
  dialog.move(QCursor::pos());
  dialog.Init(SelectDatabase.get(), Database.get(), withAllAndCancel == 1, Database->GetUnitScale());
  dialog.CloseOnKeysOf({Main.MainUndo, Main.MainRedo});
  // A poured piece is a whole poured area: marked selected while the list is
  // up, the pieces of every pour under the click would paint the board in the
  // selection colour under it. They are marked once kept; the other
  // candidates stay marked.
  const std::vector<TFlaggedPiece> flagged = FlaggedPourPieces();
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedPourPieceCount(); ++i)
    SelectDatabase->GetSelectedPourPiece(i)->SetSelected(0);
  RedrawDeselectedPieces(flagged);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // A chosen piece was marked by the choice; after "All" every piece is, and
  // the board is drawn afresh (a piece drawn alone would lie over what the
  // board draws after the pours).
  bool marked = false;
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedPourPieceCount(); ++i) {
    TSmallCopper* piece = SelectDatabase->GetSelectedPourPiece(i);
    if (piece->GetSelected() == 1) continue;
    piece->SetSelected(1);
    marked = true;
  }
  if (marked) RedrawBoard(1);
  // Ctrl+Z or Ctrl+Y closed the list: Edit > Undo or Redo runs once the
  // handler that opened the list has returned, as when the list was not there.
  if (QAction* command = dialog.CommandAsked()) QTimer::singleShot(0, command, &QAction::trigger);
  return accepted;
}

void TImgBrevanFrame::KeepSelectionBeforePick() {
  if (Database == nullptr || SelectDatabase == nullptr) return;
  if (!SelectionBeforePick) SelectionBeforePick = std::make_unique<TBrevanSelection>();
  SelectionBeforePick->ClearLists(0);
  SelectionBeforePick->AppendReferences(*SelectDatabase);
  SelectionBeforePickBoard = Database.get();
  SelectionBeforePickChange = Database->GetChangeCount();
}

bool TImgBrevanFrame::ChooseAmongClickPicked() {
  // Where the candidates lie, their flying lines included: the list draws the
  // ones let go again one by one, over whatever the board draws after them
  // (pads over a flying line), so a choice is followed by that area drawn
  // afresh in the board's order.
  std::vector<TRect> candidates;
  if (TRect box{}; SelectDatabase->GetBoundRect(box, nullptr, nullptr, nullptr, nullptr)) candidates.push_back(box);
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedSigFlyCount(); ++i)
    candidates.push_back(SelectDatabase->GetSelectedSigFly(i)->GetBox());
  if (ChooseAmongPicked(1)) {
    if (!candidates.empty()) RedrawChangedArea(candidates);
    return true;
  }
  if (!SelectionBeforePick) return false;
  // Left with Escape: the click chose nothing. Whatever its pick flagged is let
  // go (the deselecting pick visits every flagged object, an outline's
  // elements included), and what was selected before it is selected again,
  // unless the board changed since (its objects may be gone); the board is
  // drawn afresh, as after Escape on a selection.
  PickAtCursor(1, 1);
  SelectDatabase->ClearLists(0);
  const bool same =
      SelectionBeforePickBoard == Database.get() && SelectionBeforePickChange == Database->GetChangeCount();
  if (same && SelectionBeforePick->GetObjectCount() > 0) {
    SelectDatabase->AppendReferences(*SelectionBeforePick);
    SelectDatabase->SetSelectionState(1, Database->GetNetSystem().AllNets());
    // The listed outline elements are the board's own outline's.
    if (SelectDatabase->GetBoardSystem().GetBoardOutLine()->GetLineCount() > 0)
      Database->GetBoardSystem().GetBoardOutLine()->SetSelected(1);
    InstallPopupShortcuts();
  }
  SelectionBeforePick->ClearLists(0);
  RedrawBoard(1);
  return false;
}

}  // namespace board
