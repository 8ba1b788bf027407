/*
 * Builds an empty five-column, read-only table that fills the dialog; the public MessageList
 * pointer is how other code reaches it to add rows.
 */
#include "schematic/editor/shell/MessageDialogForm.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace schematic {

TMessageDialogForm::TMessageDialogForm(QWidget* owner) : QDialog(owner) {
  setObjectName("MessageDialogForm");
  setWindowTitle("Message");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  MessageList = new QTableWidget(0, 5, this);
  MessageList->setObjectName("MessageList");
  MessageList->setHorizontalHeaderLabels({"Class", "Document", "Source", "Message", "Code"});
  MessageList->setShowGrid(true);
  MessageList->setSelectionBehavior(QAbstractItemView::SelectRows);
  MessageList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MessageList->verticalHeader()->hide();
  // The four visible widths add up to 613, which fits the 640 wide window set below; the fifth
  // column is hidden, so its 0 never shows.
  static constexpr int kWidths[] = {100, 150, 113, 250, 0};
  for (int column = 0; column < 5; ++column) MessageList->setColumnWidth(column, kWidths[column]);
  MessageList->setColumnHidden(4, true);
  layout->addWidget(MessageList);
  resize(640, 240);
}

}  // namespace schematic
