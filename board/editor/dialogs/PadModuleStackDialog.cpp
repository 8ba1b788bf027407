/*
 * Lets the user add, edit and delete a footprint's pad stacks on a working table before anything
 * reaches the footprint. Origin runs parallel to Working: each position holds the identifier the
 * entry has in the footprint's own table, or 0 for an entry added here, so an add or delete has to
 * change both together. On OK, ApplyChanges uses Origin to carry the deletions, edits and
 * additions over to the footprint's table and then rebinds its pads.
 */
#include "board/editor/dialogs/PadModuleStackDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/PadModuleDialog.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

constexpr TCaptionTarget kPadModuleStackCaptions[] = {
    {2841, ""},
    {2842, "PropertiesGroupBox"},
    {2843, "FootPrintLabel"},
    {2844, "ModuleStackGroupBox"},
    {2845, "AddModuleButton"},
    {2846, "EditModuleButton"},
    {2847, "DelModuleButton"},
    {kOkCaptionId, "OKButton"},
    {kCancelCaptionId, "CancelButton"},
};

QPushButton* StackButton(const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromLatin1(text));
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

TPadModuleStackDialog::TPadModuleStackDialog(QWidget* owner)
    : QDialog(owner), Working(std::make_unique<TPadModuleSystem>()) {
  setWindowTitle(QStringLiteral("ModuleStackDialog"));
  auto* root = new QVBoxLayout(this);
  auto* properties = new QGroupBox(QStringLiteral("Properties"));
  properties->setObjectName(QStringLiteral("PropertiesGroupBox"));
  auto* propertiesLayout = new QHBoxLayout(properties);
  auto* footprintLabel = new QLabel(QStringLiteral("FootPrint:"));
  footprintLabel->setObjectName(QStringLiteral("FootPrintLabel"));
  FootPrintEdit = new QLineEdit;
  FootPrintEdit->setObjectName(QStringLiteral("FootPrintEdit"));
  FootPrintEdit->setEnabled(false);
  propertiesLayout->addWidget(footprintLabel);
  propertiesLayout->addWidget(FootPrintEdit);
  root->addWidget(properties);

  auto* stacks = new QGroupBox(QStringLiteral("ModuleStack"));
  stacks->setObjectName(QStringLiteral("ModuleStackGroupBox"));
  auto* stacksLayout = new QGridLayout(stacks);
  ModuleList = new QListWidget;
  ModuleList->setObjectName(QStringLiteral("ModuleList"));
  AddModuleButton = StackButton("AddModuleButton", "AddModule");
  EditModuleButton = StackButton("EditModuleButton", "EditModule");
  DelModuleButton = StackButton("DelModuleButton", "DeleteModule");
  stacksLayout->addWidget(ModuleList, 0, 0, 4, 1);
  stacksLayout->addWidget(AddModuleButton, 0, 1);
  stacksLayout->addWidget(EditModuleButton, 1, 1);
  stacksLayout->addWidget(DelModuleButton, 2, 1);
  root->addWidget(stacks);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKButton = StackButton("OKButton", "OK");
  CancelButton = StackButton("CancelButton", "Cancel");
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  root->addLayout(buttons);

  connect(AddModuleButton, &QPushButton::clicked, this, [this] { AddModuleButtonClick(); });
  connect(EditModuleButton, &QPushButton::clicked, this, [this] { EditModuleButtonClick(); });
  connect(DelModuleButton, &QPushButton::clicked, this, [this] { DelModuleButtonClick(); });
  connect(ModuleList, &QListWidget::itemDoubleClicked, this, [this] { ModuleListDblClick(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  InstallDialogKeys(*this, "ESC1", "OK1", [this] { OKButtonClick(); });
}

TPadModuleStackDialog::~TPadModuleStackDialog() = default;

void TPadModuleStackDialog::InitDialog(TFootprint* footprint, const TLayerStack* layers,
                                       std::string_view languageName, std::int32_t unitScale) {
  ApplyDialogCaptions(*this, languageName, kPadModuleStackCaptions);
  Footprint = footprint;
  Layers = layers;
  LanguageName = std::string(languageName);
  UnitScale = unitScale;
  Origin.clear();
  if (footprint != nullptr) {
    Working->AssignTable(&footprint->GetPadModuleSystem());
    // A table of three entries gives 1, 2, 3; identifiers are taken to run from 1 in table order.
    for (std::int32_t i = 0; i < Working->GetCount(); ++i) Origin.push_back(i + 1);
    FootPrintEdit->setText(Q(footprint->GetName()));
  }
  FillModuleList();
}

// Rows follow the order of Working, but the edit and delete buttons find their entry by the text
// shown, not by row.
void TPadModuleStackDialog::FillModuleList() {
  ModuleList->clear();
  for (std::int32_t i = 0; i < Working->GetCount(); ++i) ModuleList->addItem(Q(Working->GetByIndex(i)->GetName()));
}

void TPadModuleStackDialog::AddModuleButtonClick() {
  if (Footprint == nullptr) return;
  // The new pad stack is edited outside the table, so a Cancel leaves Working and Origin alone.
  auto fresh = std::make_unique<TPadModule>();
  TPadModuleDialog dialog(this);
  dialog.InitDialog(fresh.get(), Working.get(), LanguageName, UnitScale, Layers);
  if (dialog.exec() != QDialog::Accepted) return;
  Working->AddCopy(fresh.get());
  Origin.push_back(0);
  FillModuleList();
}

// On OK the dialog writes straight into the entry in Working. Origin needs no change, since the
// entry keeps its position.
void TPadModuleStackDialog::EditModuleButtonClick() {
  const QListWidgetItem* entry = ModuleList->currentItem();
  if (entry == nullptr) return;
  TPadModule* stack = Working->FindByName(S(entry->text()));
  if (stack == nullptr) return;
  TPadModuleDialog dialog(this);
  dialog.InitDialog(stack, Working.get(), LanguageName, UnitScale, Layers);
  if (dialog.exec() == QDialog::Accepted) FillModuleList();
}

void TPadModuleStackDialog::DelModuleButtonClick() {
  const QListWidgetItem* entry = ModuleList->currentItem();
  if (entry == nullptr || Footprint == nullptr) return;
  const TPadModule* stack = Working->FindByName(S(entry->text()));
  if (stack == nullptr) return;
  const std::int32_t id = stack->GetId();
  // Indexing by identifier minus 1 relies on the identifiers of Working running from 1 without
  // gaps, after deletions too. With Origin 1, 2, 3, deleting entry 2 leaves 1, 3, so the entry
  // that is now number 2 is still checked as 3 in the footprint. An added entry has 0 here and
  // skips the check, as no pad of the footprint can use it yet.
  const std::int32_t original = Origin[static_cast<std::size_t>(id - 1)];
  // The footprint's pads are bound by the identifiers of its own table, which
  // earlier deletions here have not touched.
  if (original != 0 && Footprint->CountPadsOfPadModule(original) > 0) {
    platform::ShowMessageBox("Is being used can not be deleted", "Warning", platform::MsgIcon::Warning);
    return;
  }
  Working->DeleteById(id, 1);
  // Drops the same position, or the later entries would be matched to the wrong identifiers.
  Origin.erase(Origin.begin() + (id - 1));
  FillModuleList();
}

// If the second of three entries was deleted and one was added, Origin is 1, 3, 0: identifier 2 is
// deleted, the two entries left take the first two of Working, and the third is appended. The pads
// are rebound last, once the table is complete. Footprint must not be null.
void TPadModuleStackDialog::ApplyChanges() {
  TPadModuleSystem& table = Footprint->GetPadModuleSystem();
  // Deleted from the highest identifier down, so each deletion sees the numbers
  // of the table as the footprint's pads still store them.
  for (std::int32_t id = table.GetCount(); id >= 1; --id)
    if (std::find(Origin.begin(), Origin.end(), id) == Origin.end()) table.DeleteById(id, 1);
  // Origin only loses entries or gains zeros at its end, so its other identifiers stay in rising
  // order and match the entries left in the table one by one.
  std::int32_t kept = 0;
  for (std::size_t i = 0; i < Origin.size(); ++i) {
    const TPadModule* edited = Working->GetByIndex(static_cast<std::int32_t>(i));
    if (Origin[i] != 0) table.GetByIndex(kept++)->Assign(edited);
  }
  // The zeros are at the end of Origin, so appending in this order gives the table the order of
  // Working.
  for (std::size_t i = 0; i < Origin.size(); ++i)
    if (Origin[i] == 0) table.AddCopy(Working->GetByIndex(static_cast<std::int32_t>(i)));
  Footprint->RebindPadModuleIds();
}

// Without a footprint there is nothing to write, and the dialog still closes as accepted.
void TPadModuleStackDialog::OKButtonClick() {
  if (Footprint != nullptr) ApplyChanges();
  done(QDialog::Accepted);
}

}  // namespace board
