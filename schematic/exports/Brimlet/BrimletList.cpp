/*
 * Turns a sheet's components into plain text rows and lays those rows out in a dialog. The rows
 * hold their own strings, so the window never reaches back to the components. The dialog is
 * returned unshown, and the caller decides when to run it.
 */
#include "schematic/exports/Brimlet/BrimletList.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "schematic/model/SchComponent.h"

namespace brimlet {

std::vector<TBrimletRow> BrimletRows(const std::vector<schematic::TSchComponent*>& components) {
  std::vector<TBrimletRow> rows;
  for (const schematic::TSchComponent* component : components) {
    // Skipped entries leave no gap, so a row's index can differ from the list index: {A, null, B}
    // gives B row 1.
    if (component == nullptr) continue;
    rows.push_back({component->GetDesignatorText().GetText(), component->GetCommentText().GetText(),
                    component->GetCurrentFootprintName(), component->GetLibraryRef(), component->GetDescription()});
  }
  return rows;
}

std::unique_ptr<QDialog> MakeBrimletWindow(QWidget* owner, const std::vector<TBrimletRow>& rows,
                                           const std::string& folder, const std::string& name) {
  auto window = std::make_unique<QDialog>(owner);
  window->setObjectName("BrimletWindow");
  window->setWindowTitle(QString::fromStdString("Components of " + folder + name));
  // Widgets parented to the window are deleted with it. The window itself has a parent too, so the
  // returned pointer must be released before the owner is destroyed.
  auto* list = new QTreeWidget(window.get());
  list->setObjectName("ComponentList");
  list->setRootIsDecorated(false);
  QStringList captions;
  for (const char* caption : kBrimletColumns) captions << QString::fromUtf8(caption);
  list->setHeaderLabels(captions);
  for (const TBrimletRow& row : rows) {
    auto* item = new QTreeWidgetItem(list);
    // Same order and count as kBrimletColumns; a new column needs both, and the loop bound of 5.
    const std::string* cells[] = {&row.Designator, &row.Comment, &row.Footprint, &row.LibraryRef, &row.Description};
    for (int column = 0; column < 5; ++column) item->setText(column, QString::fromStdString(*cells[column]));
  }
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* close = new QPushButton(QStringLiteral("Close"), window.get());
  close->setObjectName("CloseButton");
  // Accepting ends the dialog's exec(), which returns control to the caller.
  QObject::connect(close, &QPushButton::clicked, window.get(), &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(window.get());
  layout->addWidget(list);
  layout->addLayout(buttons);
  window->resize(640, 400);
  return window;
}

}  // namespace brimlet
