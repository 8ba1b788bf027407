// The library panel's footprint list: its rows from the active library, the
// filter, the current row and the moves between rows, and the footprint commands'
// follow-up in the list.

#include <QComboBox>
#include <QTreeWidget>

#include "board/model/footprints/Footprint.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace fotrel {

namespace {

// The footprint identifier a row carries (the zero-width "Code" column).
std::int32_t RowCode(const QTreeWidgetItem* item) { return item == nullptr ? 0 : item->data(0, Qt::UserRole).toInt(); }

TFootprintRow RowOf(const TFootprint& footprint) {
  return {footprint.GetName(), std::to_string(footprint.GetPadCount()), std::to_string(footprint.GetObjectCount()),
          std::to_string(footprint.GetId())};
}

}  // namespace

void TMainForm::FillListRows(const std::vector<std::size_t>& rows) {
  ComponentsListView->clear();
  CurrentRow = -1;
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<int>(rows.size()));
  for (const std::size_t position : rows) {
    const TFootprintRow& row = FootprintRows[position];
    auto* item = new QTreeWidgetItem({QString::fromStdString(row.Name), QString::fromStdString(row.Pads),
                                      QString::fromStdString(row.Primitives)});
    item->setData(0, Qt::UserRole, QString::fromStdString(row.Code).toInt());
    items.push_back(item);
  }
  const bool choosing = ChoosingRow;
  ChoosingRow = true;
  ComponentsListView->addTopLevelItems(items);
  ComponentsListView->setCurrentItem(nullptr);
  ChoosingRow = choosing;
}

void TMainForm::RefreshFootprintList() {
  const bool choosing = ChoosingRow;
  ChoosingRow = true;
  ComponentsListView->clear();
  ChoosingRow = choosing;
  FootprintRows.clear();
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame != nullptr) {
    const TFotrelDatabase& library = frame->GetLibrary();
    FootprintRows.reserve(static_cast<std::size_t>(library.GetFootprintCount()));
    for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i)
      FootprintRows.push_back(RowOf(*library.GetFootprint(i)));
  }
  std::vector<std::size_t> all(FootprintRows.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  FillListRows(all);
  // The pad list shows the edited footprint of the active library, whatever the list held before.
  if (frame != nullptr)
    frame->FillPadList();
  else
    CompPrimitivesListView->clear();
}

void TMainForm::RefreshFootprintCounts(const TImgFotrelFrame& frame) {
  const TFootprint* footprint = frame.GetOperateFootPrint();
  if (footprint == nullptr) return;
  const TFootprintRow now = RowOf(*footprint);
  for (TFootprintRow& row : FootprintRows)
    if (row.Code == now.Code) row = now;
  const int shown = RowOfFootprint(footprint->GetId());
  if (QTreeWidgetItem* item = ComponentsListView->topLevelItem(shown)) {
    item->setText(0, QString::fromStdString(now.Name));
    item->setText(1, QString::fromStdString(now.Pads));
    item->setText(2, QString::fromStdString(now.Primitives));
  }
}

void TMainForm::FilterFootprintList(const std::string& pattern) {
  FillListRows(FilterFootprintRows(pattern, FootprintRows));
}

void TMainForm::FilterEnter() {
  const QString pattern = ComboBox1->currentText();
  if (ComboBox1->findText(pattern) < 0) ComboBox1->addItem(pattern);
  const int count = ComponentsListView->topLevelItemCount();
  CurrentRow = count > 0 ? count - 1 : -1;
  if (CurrentRow >= 0) {
    const bool choosing = ChoosingRow;
    ChoosingRow = true;
    QTreeWidgetItem* item = ComponentsListView->topLevelItem(CurrentRow);
    ComponentsListView->setCurrentItem(item);
    ChoosingRow = choosing;
    // The current row is the footprint edited, as after a click on it: edits
    // never go to one the list does not show.
    if (TImgFotrelFrame* frame = ActiveFrame()) frame->SelectFootprintByID(RowCode(item));
  }
}

void TMainForm::MoveToRow(int row) {
  QTreeWidgetItem* item = ComponentsListView->topLevelItem(row);
  if (item == nullptr) return;
  const bool choosing = ChoosingRow;
  ChoosingRow = true;
  // The keyboard focus stays where it was: in the list PgUp, PgDn and End move
  // its rows, and a command that shows a footprint would take them from the view.
  ComponentsListView->clearSelection();
  ComponentsListView->setCurrentItem(item);
  item->setSelected(true);
  ChoosingRow = choosing;
  CurrentRow = row;
  if (TImgFotrelFrame* frame = ActiveFrame()) frame->SelectFootprintByID(RowCode(item));
}

int TMainForm::RowOfFootprint(std::int32_t code) const {
  for (int i = 0; i < ComponentsListView->topLevelItemCount(); ++i)
    if (RowCode(ComponentsListView->topLevelItem(i)) == code) return i;
  return -1;
}

void TMainForm::ComponentsListViewClick(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  MoveToRow(ComponentsListView->indexOfTopLevelItem(item));
}

void TMainForm::SelectFootprintByName(const std::string& name) {
  for (int i = 0; i < ComponentsListView->topLevelItemCount(); ++i)
    if (platform::SameText(ComponentsListView->topLevelItem(i)->text(0).toStdString(), name)) {
      MoveToRow(i);
      return;
    }
}

// What Next and Prev do while no row is current: they start from the first and
// the last row.
void TMainForm::NextComponentClick() {
  const int count = ComponentsListView->topLevelItemCount();
  if (count < 2) return;
  MoveToRow(CurrentRow < 0 || CurrentRow >= count - 1 ? 0 : CurrentRow + 1);
}

void TMainForm::PrevComponentClick() {
  const int count = ComponentsListView->topLevelItemCount();
  if (count < 1) return;
  MoveToRow(CurrentRow <= 0 || CurrentRow >= count ? count - 1 : CurrentRow - 1);
}

void TMainForm::FirstComponentClick() {
  if (ComponentsListView->topLevelItemCount() >= 1) MoveToRow(0);
}

void TMainForm::LastComponentClick() {
  const int count = ComponentsListView->topLevelItemCount();
  if (count >= 1) MoveToRow(count - 1);
}

void TMainForm::NewComponetClick() {
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  frame->NewFootprint();
  RefreshFootprintList();
  if (frame->GetOperateFootPrintCode() != 0) MoveToRow(RowOfFootprint(frame->GetOperateFootPrintCode()));
  frame->UpdateScrollBars();
  frame->Paint(1);
}

void TMainForm::CopyComponentClick() {
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  frame->CopyFootprint();
  RefreshFootprintList();
  if (frame->GetOperateFootPrintCode() != 0) MoveToRow(RowOfFootprint(frame->GetOperateFootPrintCode()));
}

// The removal cannot be undone: it is asked first, naming the footprint, and
// Enter answers No.
void TMainForm::RemoveComponentClick() {
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetOperateFootPrint() == nullptr) return;
  if (platform::ShowMessageBox("Do you want to delete the footprint " + frame->GetOperateFootPrint()->GetName() +
                                   "? The deletion cannot be undone.",
                               "Confirm", platform::MsgIcon::Question, platform::MsgButtons::YesNo,
                               platform::MsgResult::No) != platform::MsgResult::Yes)
    return;
  frame->RemoveFootprint();
  RefreshFootprintList();
  if (frame->GetOperateFootPrintCode() != 0)
    MoveToRow(RowOfFootprint(frame->GetOperateFootPrintCode()));
  else
    frame->Redraw();
}

void TMainForm::CompPrimitivesListViewClick(QTreeWidgetItem* item) {
  TImgFotrelFrame* frame = ActiveFrame();
  if (item == nullptr || frame == nullptr) return;
  bool whole = false;
  const std::int32_t code = item->data(0, Qt::UserRole).toString().toInt(&whole);
  if (whole) frame->SelectObjectByCode(code);
}

}  // namespace fotrel
