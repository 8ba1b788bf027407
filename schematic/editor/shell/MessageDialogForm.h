#pragma once
// The message window "Message": the compile messages in a report list with grid
// lines and whole-row selection, columns "Class", "Document", "Source",
// "Message" and the hidden "Code". Esc closes it.
#include <QDialog>

class QTableWidget;

namespace schematic {

class TMessageDialogForm : public QDialog {
 public:
  explicit TMessageDialogForm(QWidget* owner = nullptr);

  QTableWidget* MessageList = nullptr;
};

}  // namespace schematic
