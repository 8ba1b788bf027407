// The choice among the objects a click picked: the choose dialog at the mouse
// pointer narrows the selection set to the object the user keeps; left with
// Escape after a plain click, it gives back the selection the click replaced.
// Closed by Ctrl+Z, it does the same and Edit > Undo follows.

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
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/tracks/SigFly.h"

namespace board {

bool TImgBrevanFrame::ChooseAmongPicked(std::uint8_t withAllAndCancel) {
  if (Database == nullptr || SelectDatabase == nullptr) return true;
  TFormChooseDialog dialog(MainWindowHandle);
  dialog.move(QCursor::pos());
  dialog.Init(SelectDatabase.get(), Database.get(), withAllAndCancel == 1, Database->GetUnitScale());
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Ctrl+Z closed the list: Edit > Undo runs once the handler that opened the
  // list has returned, as when the list was not there.
  if (dialog.UndoAsked() && Main.MainUndo != nullptr) QTimer::singleShot(0, Main.MainUndo, &QAction::trigger);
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

void TImgBrevanFrame::ChooseAmongClickPicked() {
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
    return;
  }
  if (!SelectionBeforePick) return;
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
}

}  // namespace board
