#pragma once
// The installed-library list as the two library dialogs show it: one row per entry
// in number order (file name, folder, extension), and the Up and Down buttons that
// follow the selected row.

#include <cstdint>

class QPushButton;
class QTreeWidget;

namespace board {

class TEFotrelStack;

// Clears the view and lists entries 1..count by number; an entry that cannot be
// found by its number is skipped. With `withNumber` the number is kept as a
// fourth value that no column shows.
void FillLibraryView(QTreeWidget* view, const TEFotrelStack& libraries, bool withNumber);
// The selected row, from 0; -1 without one.
int SelectedLibraryRow(const QTreeWidget* view);
// Up is enabled unless the first row is selected, Down unless the last one is;
// without a selected row both stay as they are.
void FollowLibrarySelection(const QTreeWidget* view, QPushButton* up, QPushButton* down);
// Moves the selected row up or down by exchanging numbers, then refills the view
// (which clears the selection) and sets the buttons as the move leaves them.
void MoveLibraryUp(QTreeWidget* view, TEFotrelStack& libraries, bool withNumber, QPushButton* up, QPushButton* down);
void MoveLibraryDown(QTreeWidget* view, TEFotrelStack& libraries, bool withNumber, QPushButton* up,
                     QPushButton* down);

}  // namespace board
