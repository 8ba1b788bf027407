/*
 * Runs the modal list through which via styles are added, edited and deleted. The table is the
 * only store: the list widget holds just names and is refilled from the table after each change.
 * InitDialog has to come first, since the handlers return at once while Table is null. Adding and
 * editing both go through TViaEditDialog, and a new style reaches the table only when that dialog
 * is accepted. Deleting also renumbers, so the nets and the current style identifier are adjusted
 * in the same step.
 */
#include "board/editor/dialogs/ViaGroupDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/ViaEditDialog.h"
#include "board/model/nets/NetClass.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

// The widget names repeat the object names set in the constructor, so the two must change
// together.
constexpr TCaptionTarget kViaGroupCaptions[] = {
    {1531, ""},
    {1547, "GroupBox1"},
    {1533, "AddViaButton"},
    {1548, "EditViaButton"},
    {1534, "DelViaButton"},
    {1549, "CloseButton"},
    {1546, "HelpButton"},
};

// The button has no parent yet; adding it to the group's layout hands it to the group box, which
// then deletes it.
QPushButton* GroupButton(const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromLatin1(text));
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

TViaGroupDialog::TViaGroupDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("ViaGroupDialog"));
  auto* root = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Via List"));
  group->setObjectName(QStringLiteral("GroupBox1"));
  auto* layout = new QGridLayout(group);
  ViaList = new QListWidget;
  ViaList->setObjectName(QStringLiteral("ViaList"));
  AddViaButton = GroupButton("AddViaButton", "AddVia");
  DelViaButton = GroupButton("DelViaButton", "DeleteVia");
  EditViaButton = GroupButton("EditViaButton", "EditVia");
  CloseButton = GroupButton("CloseButton", "Close");
  HelpButton = GroupButton("HelpButton", "Help");
  layout->addWidget(ViaList, 0, 0, 6, 1);
  layout->addWidget(AddViaButton, 0, 1);
  layout->addWidget(DelViaButton, 1, 1);
  layout->addWidget(EditViaButton, 2, 1);
  layout->addWidget(CloseButton, 3, 1);
  layout->addWidget(HelpButton, 4, 1);
  root->addWidget(group);
  connect(AddViaButton, &QPushButton::clicked, this, [this] { AddViaButtonClick(); });
  connect(DelViaButton, &QPushButton::clicked, this, [this] { DelViaButtonClick(); });
  connect(EditViaButton, &QPushButton::clicked, this, [this] { EditViaButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
  connect(ViaList, &QListWidget::itemDoubleClicked, this, [this] { ViaListDblClick(); });
  // Enter, like Esc, only closes: the dialog has nothing to accept.
  InstallDialogKeys(*this, "setViaGroupESC", "setViaGroupOkEnter", [this] { done(QDialog::Rejected); });
}

TViaGroupDialog::~TViaGroupDialog() = default;

void TViaGroupDialog::SetActiVeLanguage(std::string_view languageName) {
  ApplyDialogCaptions(*this, languageName, kViaGroupCaptions);
}

void TViaGroupDialog::InitDialog(const TLayerStack* layers, TViaGroup* table, std::string_view languageName,
                                 std::int32_t unitScale, TNetClass* allNets) {
  SetActiVeLanguage(languageName);
  Layers = layers;
  Table = table;
  // Kept as a string of its own, because the add and edit handlers pass it on after the caller's
  // view may have ended.
  LanguageName = std::string(languageName);
  UnitScale = unitScale;
  AllNets = allNets;
  FillViaList();
  if (ViaList->count() > 0) ViaList->setCurrentRow(0);
}

// Identifiers start at 1 and rows at 0, so row r shows identifier r + 1 as long as no identifier
// is missing. DelViaButtonClick relies on this.
void TViaGroupDialog::FillViaList() {
  ViaList->clear();
  if (Table == nullptr) return;
  for (std::int32_t id = 1; id <= Table->GetCount(); ++id)
    if (const TVia* style = Table->FindViaByID(id)) ViaList->addItem(Q(style->GetName()));
}

void TViaGroupDialog::AddViaButtonClick() {
  if (Table == nullptr) return;
  // The new style starts as the board's: a copy of the style new vias take (the
  // first when none is set), under a name no style has, so that OK takes it as it
  // stands.
  auto fresh = std::make_unique<TVia>();
  const TVia* current = Table->GetCurrentVia() != nullptr ? Table->GetCurrentVia() : Table->GetVia(0);
  if (current != nullptr) {
    fresh->Assign(current);
    fresh->SetName(Table->FreeName(current->GetName()));
  }
  // The identifier behind the last one: with three styles in the table the new one gets 4.
  fresh->SetID(Table->GetCount() + 1);
  TViaEditDialog dialog(this);
  dialog.InitDialog(fresh.get(), Layers, LanguageName, 1, UnitScale, Table);
  if (dialog.exec() != QDialog::Accepted) return;
  Table->AddCopy(fresh.get());
  FillViaList();
}

void TViaGroupDialog::DelViaButtonClick() {
  const int position = ViaList->currentRow();
  if (Table == nullptr || position < 0) return;
  const std::int32_t id = position + 1;
  // Both refusals come before any change, as usage is asked with the identifier the style still
  // has.
  if ((AllNets != nullptr && AllNets->IsViaStyleUsed(id)) || ViaList->count() < 2) {
    platform::ShowMessageBox("Is being used can not be deleted", "Warning", platform::MsgIcon::Warning);
    return;
  }
  // Deletion closes the gap: with styles 1 to 4, deleting 2 turns 3 into 2 and 4 into 3. A current
  // identifier of 4 therefore becomes 3 below, while 1 stays.
  Table->DeleteByID(id);
  if (AllNets != nullptr) AllNets->FollowViaStyleDelete(id);
  // The style that new vias take moves with the others.
  if (Table->GetCurrentID() > id) Table->SetCurrentID(Table->GetCurrentID() - 1);
  FillViaList();
}

void TViaGroupDialog::EditViaButtonClick() {
  const QListWidgetItem* entry = ViaList->currentItem();
  if (Table == nullptr || entry == nullptr) return;
  TVia* style = Table->FindViaByName(S(entry->text()));
  if (style == nullptr) return;
  TViaEditDialog dialog(this);
  dialog.InitDialog(style, Layers, LanguageName, 0, UnitScale, Table);
  // The edit may have changed the name, so the list is read again.
  if (dialog.exec() == QDialog::Accepted) FillViaList();
}

}  // namespace board
