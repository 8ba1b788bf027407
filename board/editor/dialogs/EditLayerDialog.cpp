/*
 * Edits one row of the layer stack: its name, its type and the nets tied to it. InitDialog fills
 * the controls from the row and splits the nets between two sorted lists, untied on the left and
 * tied on the right. The move buttons shift names between the lists and touch nothing but the
 * widgets; the row changes in OKButtonClick alone, once the name has passed the check against the
 * other rows. EnableNetControls links the type to the net controls, which work for the two plane
 * types. The row, nets and rows are borrowed pointers and must outlive the dialog.
 */
#include "board/editor/dialogs/EditLayerDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/LayerEditControl.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Auto-default is turned off because QDialog would otherwise let Enter in the name box press one
// of these buttons.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// Sorting places each added name at once, so an item's row can change with any insertion. Callers
// ask the list for the row just before a move.
QListWidget* NetList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setSortingEnabled(true);
  return list;
}

// Moves the item at `row` of one list to the other.
void MoveItem(QListWidget* from, QListWidget* to, int row) {
  // takeItem hands the item over to the caller, hence the delete below, and gives null for a row
  // out of range. Only the text travels to the other list.
  QListWidgetItem* item = from->takeItem(row);
  if (item == nullptr) return;
  to->addItem(item->text());
  delete item;
}

}  // namespace

TFrmEditLayerDialog::TFrmEditLayerDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmEditLayerDialog"));
  setWindowTitle(QStringLiteral("Edit Layer"));
  auto* layout = new QVBoxLayout(this);

  EditLayerGroup = new QGroupBox(QStringLiteral("Edit Layer"), this);
  auto* top = new QGridLayout(EditLayerGroup);
  NameEdit = new QLineEdit(EditLayerGroup);
  NameEdit->setObjectName(QStringLiteral("NameEdit"));
  TypeComboBox = new QComboBox(EditLayerGroup);
  TypeComboBox->setObjectName(QStringLiteral("TypeComboBox"));
  // The order is part of the stored value: OKButtonClick writes the index plus 2 as the row's
  // type, and InitDialog maps the plane types back to 1 and 2.
  TypeComboBox->addItems({QStringLiteral("SignalLayer"), QStringLiteral("PlaneLayer"),
                          QStringLiteral("MixedPlaneLayer")});
  top->addWidget(new QLabel(QStringLiteral("Name:"), EditLayerGroup), 0, 0);
  top->addWidget(NameEdit, 0, 1);
  top->addWidget(new QLabel(QStringLiteral("Type:"), EditLayerGroup), 1, 0);
  top->addWidget(TypeComboBox, 1, 1);
  layout->addWidget(EditLayerGroup);

  EditNetNamesGroup = new QGroupBox(QStringLiteral("Edit NetNames"), this);
  auto* nets = new QGridLayout(EditNetNamesGroup);
  AllNetsListBox = NetList(EditNetNamesGroup, "AllNetsListBox");
  SelectNetsListBox = NetList(EditNetNamesGroup, "SelectNetsListBox");
  AddButton = Button(EditNetNamesGroup, "AddButton", "Add >>");
  RemoveButton = Button(EditNetNamesGroup, "RemoveButton", "Remove <<");
  AddAllButton = Button(EditNetNamesGroup, "AddAllButton", "AddAll >>");
  RemoveAllButton = Button(EditNetNamesGroup, "RemoveAllButton", "RemoveAll <<");
  auto* moves = new QVBoxLayout;
  for (QPushButton* button : {AddButton, RemoveButton, AddAllButton, RemoveAllButton}) moves->addWidget(button);
  moves->addStretch();
  nets->addWidget(new QLabel(QStringLiteral("All Nets"), EditNetNamesGroup), 0, 0);
  nets->addWidget(new QLabel(QStringLiteral("SelectNets"), EditNetNamesGroup), 0, 2);
  nets->addWidget(AllNetsListBox, 1, 0);
  nets->addLayout(moves, 1, 1);
  nets->addWidget(SelectNetsListBox, 1, 2);
  layout->addWidget(EditNetNamesGroup);

  OKButton = Button(this, "OKButton", "Ok");
  CancelButton = Button(this, "CancelButton", "Cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  // Nothing is selected yet. These two are switched on by a click on a net, not by
  // EnableNetControls.
  AddButton->setEnabled(false);
  RemoveButton->setEnabled(false);

  // activated fires for a choice by the user, not for setCurrentIndex, so InitDialog has to call
  // EnableNetControls itself.
  connect(TypeComboBox, &QComboBox::activated, this, [this] { TypeComboBoxChange(); });
  connect(AllNetsListBox, &QListWidget::itemClicked, this, [this] { AllNetsListBoxClick(); });
  connect(SelectNetsListBox, &QListWidget::itemClicked, this, [this] { SelectNetsListBoxClick(); });
  connect(AddButton, &QPushButton::clicked, this, [this] { AddButtonClick(); });
  connect(AddAllButton, &QPushButton::clicked, this, [this] { AddAllButtonClick(); });
  connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveButtonClick(); });
  connect(RemoveAllButton, &QPushButton::clicked, this, [this] { RemoveAllButtonClick(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TFrmEditLayerDialog::InitDialog(TLayerEditControl* row, const TNetSystem* nets,
                                     const std::vector<std::unique_ptr<TLayerEditControl>>* rows) {
  Row = row;
  Nets = nets;
  Rows = rows;
  if (Row == nullptr) return;
  NameEdit->setText(Q(Row->Text()));
  const std::int16_t type = Row->GetType();
  // Any type other than the two planes, the outer layers' included, shows as "SignalLayer".
  TypeComboBox->setCurrentIndex(type == kRowPlane ? 1 : type == kRowMixedPlane ? 2 : 0);

  AllNetsListBox->clear();
  SelectNetsListBox->clear();
  // The class with ID 0 supplies the candidates; without a net system or that class the left list
  // stays empty.
  if (const TNetClass* all = Nets != nullptr ? Nets->FindClassByID(0) : nullptr) {
    for (std::int32_t index = 0; index < all->GetNetCount(); ++index) {
      const TSingleNet* net = all->GetNet(index);
      // Net ID 0 is left out, so it can't be tied to a layer from here.
      if (net == nullptr || net->GetNetID() == 0) continue;
      bool tied = false;
      for (std::int32_t held = 0; held < Row->GetNetCount() && !tied; ++held) {
        tied = platform::SameText(Row->GetNetName(held), net->GetName());
      }
      if (!tied) AllNetsListBox->addItem(Q(net->GetName()));
    }
  }
  // These names come from the row, not from the net system, so a tied name is listed even if no
  // net bears it now.
  for (std::int32_t held = 0; held < Row->GetNetCount(); ++held) SelectNetsListBox->addItem(Q(Row->GetNetName(held)));

  const bool plane = type == kRowPlane || type == kRowMixedPlane;
  EnableNetControls(plane);
  const std::int16_t code = Row->GetCode();
  // The rows with codes 1 and 48 have a fixed type; OKButtonClick gives them kRowTop and
  // kRowBottom whatever the box shows.
  TypeComboBox->setEnabled(code != 1 && code != 48);
}

// For a plane, each "all" button is on if its source list has entries. Add and Remove are left as
// they are: after a switch from signal to plane they stay off until a net is clicked.
void TFrmEditLayerDialog::EnableNetControls(bool plane) {
  AllNetsListBox->setEnabled(plane);
  SelectNetsListBox->setEnabled(plane);
  if (!plane) {
    for (QPushButton* button : {AddButton, RemoveButton, AddAllButton, RemoveAllButton}) button->setEnabled(false);
    return;
  }
  AddAllButton->setEnabled(AllNetsListBox->count() > 0);
  RemoveAllButton->setEnabled(SelectNetsListBox->count() > 0);
}

void TFrmEditLayerDialog::TypeComboBoxChange() { EnableNetControls(TypeComboBox->currentIndex() > 0); }

void TFrmEditLayerDialog::AllNetsListBoxClick() {
  // A clicked item can be current yet unselected, as after a Ctrl+click that deselects it, so both
  // are checked.
  const bool onItem = AllNetsListBox->currentItem() != nullptr && AllNetsListBox->currentItem()->isSelected();
  AddButton->setEnabled(onItem);
  if (!onItem) return;
  // A selection on one side clears the other, so at most one of Add and Remove offers a move.
  RemoveButton->setEnabled(false);
  SelectNetsListBox->clearSelection();
}

void TFrmEditLayerDialog::SelectNetsListBoxClick() {
  const bool onItem = SelectNetsListBox->currentItem() != nullptr && SelectNetsListBox->currentItem()->isSelected();
  RemoveButton->setEnabled(onItem);
  if (!onItem) return;
  AddButton->setEnabled(false);
  AllNetsListBox->clearSelection();
}

void TFrmEditLayerDialog::AddButtonClick() {
  QListWidgetItem* item = AllNetsListBox->currentItem();
  if (item == nullptr || !item->isSelected()) return;
  MoveItem(AllNetsListBox, SelectNetsListBox, AllNetsListBox->row(item));
  // Qt makes a neighbour current when the item is taken. Dropping it means a second press on Add
  // returns early instead of moving a net the user never clicked.
  AllNetsListBox->setCurrentItem(nullptr);
  RemoveAllButton->setEnabled(true);
  if (AllNetsListBox->count() == 0) {
    AddButton->setEnabled(false);
    AddAllButton->setEnabled(false);
  }
  SelectNetsListBox->clearSelection();
}

// Mirror of AddButtonClick with the lists swapped; a change to one usually belongs in the other.
void TFrmEditLayerDialog::RemoveButtonClick() {
  QListWidgetItem* item = SelectNetsListBox->currentItem();
  if (item == nullptr || !item->isSelected()) return;
  MoveItem(SelectNetsListBox, AllNetsListBox, SelectNetsListBox->row(item));
  SelectNetsListBox->setCurrentItem(nullptr);
  AddAllButton->setEnabled(true);
  if (SelectNetsListBox->count() == 0) {
    RemoveButton->setEnabled(false);
    RemoveAllButton->setEnabled(false);
  }
  AllNetsListBox->clearSelection();
}

void TFrmEditLayerDialog::AddAllButtonClick() {
  // Going from the last row down keeps the rows still to be moved at their places: for three nets,
  // rows 2, 1, 0. Counting up would skip names as the list shrinks.
  for (int row = AllNetsListBox->count() - 1; row >= 0; --row) MoveItem(AllNetsListBox, SelectNetsListBox, row);
  AddAllButton->setEnabled(false);
  AddButton->setEnabled(false);
  RemoveAllButton->setEnabled(true);
}

void TFrmEditLayerDialog::RemoveAllButtonClick() {
  for (int row = SelectNetsListBox->count() - 1; row >= 0; --row) MoveItem(SelectNetsListBox, AllNetsListBox, row);
  RemoveAllButton->setEnabled(false);
  RemoveButton->setEnabled(false);
  AddAllButton->setEnabled(true);
}

void TFrmEditLayerDialog::OKButtonClick() {
  // InitDialog was given no row, so there is nothing to check or write.
  if (Row == nullptr) {
    done(QDialog::Accepted);
    return;
  }
  const std::string name = S(NameEdit->text());
  if (Rows != nullptr) {
    for (const auto& other : *Rows) {
      // The row itself is skipped, as is any row with the same code, so keeping the old name is
      // not a clash.
      if (other.get() == Row || other->GetCode() == Row->GetCode()) continue;
      if (platform::SameText(other->Text(), name)) {
        platform::ShowMessageBox(name + " has existed", "", platform::MsgIcon::Error, platform::MsgButtons::OK);
        // Restores the old name and leaves before the first write, so a refused name changes
        // nothing in the row.
        NameEdit->setText(Q(Row->Text()));
        return;
      }
    }
  }
  Row->SetText(name);
  const std::int16_t code = Row->GetCode();
  // For an inner row "PlaneLayer" has index 1 and is stored as 3.
  Row->SetType(code == 1 ? kRowTop : code == 48 ? kRowBottom : static_cast<std::int16_t>(TypeComboBox->currentIndex() + 2));
  // The list holds the full set of tied nets, so the old names are cleared first; adding without
  // this would repeat them and keep the removed ones.
  Row->ClearNetNames();
  for (int item = 0; item < SelectNetsListBox->count(); ++item) Row->AddNetName(S(SelectNetsListBox->item(item)->text()));
  done(QDialog::Accepted);
}

}  // namespace board
