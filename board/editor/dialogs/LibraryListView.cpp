/*
 * Lists the numbered library stack in a tree view and lets the selected entry trade places with
 * its neighbour. The stack holds the order; the view is rebuilt from it after a move, and the
 * moves rely on row r showing entry number r + 1.
 */
#include "board/editor/dialogs/LibraryListView.h"

#include <QPushButton>
#include <QTreeWidget>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/model/components/EFotrelStack.h"

namespace board {

void FillLibraryView(QTreeWidget* view, const TEFotrelStack& libraries, bool withNumber) {
  view->clear();
  for (std::int32_t number = 1; number <= libraries.GetLibCount(); ++number) {
    const TEFotrel* entry = libraries.FindLibByNumber(number);
    if (entry == nullptr) continue;
    auto* row = new QTreeWidgetItem(view, {Q(entry->GetFileName()), Q(entry->GetFolder()), Q(entry->GetExtension())});
    if (withNumber) row->setData(0, Qt::UserRole, number);
  }
}

int SelectedLibraryRow(const QTreeWidget* view) {
  // A current item can exist without being selected, so both are tested. The cast is needed
  // because indexOfTopLevelItem takes a non-const pointer.
  const QTreeWidgetItem* row = view->currentItem();
  return row != nullptr && row->isSelected() ? view->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row)) : -1;
}

void FollowLibrarySelection(const QTreeWidget* view, QPushButton* up, QPushButton* down) {
  const int row = SelectedLibraryRow(view);
  if (row < 0) return;
  up->setEnabled(row != 0);
  down->setEnabled(row != view->topLevelItemCount() - 1);
}

void MoveLibraryUp(QTreeWidget* view, TEFotrelStack& libraries, bool withNumber, QPushButton* up, QPushButton* down) {
  const int row = SelectedLibraryRow(view);
  if (row <= 0) return;
  libraries.MoveUp(row + 1);
  view->setFocus();
  FillLibraryView(view, libraries, withNumber);
  // Row 1 has become row 0. For other rows this function leaves the buttons as they were.
  if (row == 1) {
    up->setEnabled(false);
    down->setEnabled(true);
  }
}

void MoveLibraryDown(QTreeWidget* view, TEFotrelStack& libraries, bool withNumber, QPushButton* up,
                     QPushButton* down) {
  const int row = SelectedLibraryRow(view);
  const int count = view->topLevelItemCount();
  if (row < 0 || row >= count - 1) return;
  libraries.MoveDown(row + 1);
  view->setFocus();
  FillLibraryView(view, libraries, withNumber);
  // With 4 rows, row 2 has just become row 3, the last one: 2 + 2 == 4.
  if (row + 2 == count) {
    up->setEnabled(true);
    down->setEnabled(false);
  }
}

}  // namespace board
