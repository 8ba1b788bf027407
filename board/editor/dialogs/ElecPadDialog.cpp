/*
 * Shows and edits one pad placed on the board: its net, electrical type, location, mask rule flags
 * and the pad stack it uses. InitDialog keeps the borrowed model pointers, finds the component's
 * footprint and fills the controls. OKButtonClick reads the location first and then hands over to
 * ApplyChanges, which writes the pad. The pad stack belongs to the pad's counterpart in the
 * footprint, which components may share, so changing it can raise questions about how far the
 * change should reach.
 */
#include "board/editor/dialogs/ElecPadDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/PadModuleStackDialog.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/tracks/ElecPad.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

// The control names repeat those given through Named in the constructor, so a rename has to be
// made in both places.
constexpr TCaptionTarget kElecPadCaptions[] = {
    {2971, ""},
    {2972, "PropertiesGroupBox"},
    {2973, "NetNameLabel"},
    {2974, "CompDesignatorLabel"},
    {2975, "RotationLabel"},
    {2976, "LocationXLabel"},
    {2977, "LocationYLabel"},
    {2978, "ElectricalTypeLabel"},
    {2979, "FootPrintNameLabel"},
    {2980, "DesignatorLabel"},
    {2981, "NumberLabel"},
    {2982, "ModuleKindLabel"},
    {2983, "ModuleStackLabel"},
    {2984, "MaskGroupBox"},
    {2985, "PasteExpansionCheckBox"},
    {2986, "SolderExpansionCheckBox"},
    {kOkCaptionId, "OKButton"},
    {kCancelCaptionId, "CancelButton"},
};

}  // namespace

TElecPadDialog::TElecPadDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("PadDialog"));
  auto* root = new QVBoxLayout(this);
  auto* group = Named(new QGroupBox(QStringLiteral("Properties")), "PropertiesGroupBox");
  auto* grid = new QGridLayout(group);
  NetComboBox = Named(new QComboBox, "NetComboBox");
  RotationEdit = Named(new QLineEdit, "RotationEdit");
  // The rotation is shown but never written back; this dialog has no code that stores it.
  RotationEdit->setEnabled(false);
  LocationXEdit = Named(new QLineEdit, "LocationXEdit");
  LocationYEdit = Named(new QLineEdit, "LocationYEdit");
  ElectricalTypeComboBox = Named(new QComboBox, "ElectricalTypeComboBox");
  // The order is part of the stored value, which is the index plus 1: Load 1, Terminator 2, Source
  // 3.
  ElectricalTypeComboBox->addItems({QStringLiteral("Load"), QStringLiteral("Terminator"), QStringLiteral("Source")});
  ModuleKindComboBox = Named(new QComboBox, "ModuleKindComboBox");
  ModuleStackBitBtn = Named(new QPushButton(QStringLiteral("...")), "ModuleStackBitBtn");
  FootPrintNameEdit = Named(new QLineEdit, "FootPrintNameEdit");
  CompDeisgnatorEdit = Named(new QLineEdit, "CompDeisgnatorEdit");
  DesignatorEdit = Named(new QLineEdit, "DesignatorEdit");
  NumberEdit = Named(new QLineEdit, "NumberEdit");
  for (QLineEdit* e : {FootPrintNameEdit, CompDeisgnatorEdit}) e->setEnabled(false);
  // Each entry becomes one grid row, label left and field right. The fields were created without a
  // parent and get one when the layout takes them.
  const struct {
    const char* label;
    const char* text;
    QWidget* field;
  } rows[] = {
      {"NetNameLabel", "NetName:", NetComboBox},
      {"CompDesignatorLabel", "Componet Designator", CompDeisgnatorEdit},
      {"RotationLabel", "Rotation:", RotationEdit},
      {"LocationXLabel", "LocationX:", LocationXEdit},
      {"LocationYLabel", "LocationY:", LocationYEdit},
      {"ElectricalTypeLabel", "Electrical Type:", ElectricalTypeComboBox},
      {"FootPrintNameLabel", "FootPrint:", FootPrintNameEdit},
      {"DesignatorLabel", "Designator:", DesignatorEdit},
      {"NumberLabel", "Number:", NumberEdit},
      {"ModuleKindLabel", "ModuleKind", ModuleKindComboBox},
      {"ModuleStackLabel", "ModuleStack:", ModuleStackBitBtn},
  };
  int row = 0;
  for (const auto& r : rows) {
    grid->addWidget(Named(new QLabel(QString::fromLatin1(r.text)), r.label), row, 0);
    grid->addWidget(r.field, row++, 1);
  }
  root->addWidget(group);
  auto* mask = Named(new QGroupBox(QStringLiteral("Mask Expansion")), "MaskGroupBox");
  auto* maskLayout = new QVBoxLayout(mask);
  PasteExpansionCheckBox =
      Named(new QCheckBox(QStringLiteral("Paste Expansion Value From Rules")), "PasteExpansionCheckBox");
  SolderExpansionCheckBox =
      Named(new QCheckBox(QStringLiteral("Solder Expansion Value From Rules")), "SolderExpansionCheckBox");
  maskLayout->addWidget(PasteExpansionCheckBox);
  maskLayout->addWidget(SolderExpansionCheckBox);
  root->addWidget(mask);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKButton = Named(new QPushButton(QStringLiteral("OK")), "OKButton");
  CancelButton = Named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  root->addLayout(buttons);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(ModuleStackBitBtn, &QPushButton::clicked, this, [this] { ModuleStackBitBtnClick(); });
  InstallDialogKeys(*this, "ESC1", "OK1", [this] { OKButtonClick(); });
}

TElecPadDialog::~TElecPadDialog() = default;

void TElecPadDialog::InitDialog(TElecPad* pad, TPCBComponent* component, std::string_view languageName,
                                TPoint origin, std::int32_t unitScale, const TLayerStack* layers, TNetSystem* nets,
                                TFotrelDatabase* library) {
  Pad = pad;
  Component = component;
  Layers = layers;
  Library = library;
  // Null if there is no library, no component or no match. The footprint name, the stack list and
  // the stack change on OK all depend on it.
  Footprint = library != nullptr && component != nullptr ? library->FindFootprintByID(component->GetFootprintID())
                                                         : nullptr;
  // This renames the footprint object itself while the dialog opens, not on OK, so Cancel doesn't
  // undo it.
  if (component != nullptr && component->GetID() == 0 && Footprint != nullptr) Footprint->SetName("No FootPrint");
  Nets = nets;
  UnitScale = unitScale;
  LanguageName = std::string(languageName);
  ApplyDialogCaptions(*this, languageName, kElecPadCaptions);
  Unit = UnitOfScale(unitScale);
  Origin = origin;
  // Captions, unit and origin are set even without a pad; the fields stay unfilled and OK then
  // just accepts.
  if (pad == nullptr) return;
  RotationEdit->setText(AngleQ(pad->GetRotation()));
  ShowCoordinateInBox(LocationXEdit, pad->GetPosition().X, origin.X, Unit);
  ShowCoordinateInBox(LocationYEdit, pad->GetPosition().Y, origin.Y, Unit);
  // Component ID 0 marks a pad that belongs to no component. Such a pad may be moved here; for the
  // others the location, designator and number are locked.
  const bool free = pad->GetComponentID() == 0;
  for (QLineEdit* e : {LocationXEdit, LocationYEdit}) e->setEnabled(free);
  if (!free) {
    DesignatorEdit->setEnabled(false);
    NumberEdit->setEnabled(false);
  }
  // A stored 0 gives index -1, an empty selection, and ApplyChanges then keeps the type as it is.
  ElectricalTypeComboBox->setCurrentIndex(static_cast<int>(pad->GetElectricalType()) - 1);
  if (Footprint != nullptr) FootPrintNameEdit->setText(Q(Footprint->GetName()));
  if (const TPad* footprintPad = pad->GetPad()) {
    NumberEdit->setText(QString::number(footprintPad->GetNumber()));
    DesignatorEdit->setText(Q(footprintPad->GetDesignator()));
  }
  if (component != nullptr) CompDeisgnatorEdit->setText(Q(component->GetDesignator().GetText()));
  FillModuleKinds();
  PasteExpansionCheckBox->setChecked(pad->GetPasteFromRules() == 1);
  SolderExpansionCheckBox->setChecked(pad->GetSolderFromRules() == 1);
  FillNetList();
}

// Lists the footprint's pad stacks in table order, so the table index serves as the list index,
// and selects the one the footprint pad uses. If none matches, the first entry stays current, as
// Qt selects it when it is added to an empty box.
void TElecPadDialog::FillModuleKinds() {
  ModuleKindComboBox->clear();
  if (Footprint == nullptr) return;
  const TPadModuleSystem& table = Footprint->GetPadModuleSystem();
  const TPad* footprintPad = Pad != nullptr ? Pad->GetPad() : nullptr;
  for (std::int32_t i = 0; i < table.GetCount(); ++i) {
    const TPadModule* stack = table.GetByIndex(i);
    ModuleKindComboBox->addItem(Q(stack->GetName()));
    if (footprintPad != nullptr && stack->GetId() == footprintPad->GetPadStackId()) ModuleKindComboBox->setCurrentIndex(i);
  }
}

void TElecPadDialog::FillNetList() {
  NetComboBox->clear();
  const TNetClass* all = Nets != nullptr ? Nets->AllNets() : nullptr;
  if (all != nullptr) {
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
      const TSingleNet* net = all->GetNet(i);
      // The net ID travels as item data, so ApplyChanges needs no lookup by name.
      NetComboBox->addItem(Q(net->GetName()), net->GetNetID());
      if (Pad != nullptr && net->GetNetID() == Pad->GetNetID()) NetComboBox->setCurrentIndex(i);
    }
  }
  // Without nets a single entry with ID 0 stands in, so the box is never empty and OK sets net 0.
  if (NetComboBox->count() == 0) {
    NetComboBox->addItem(QStringLiteral("No Net"), 0);
    NetComboBox->setCurrentIndex(0);
  }
}

void TElecPadDialog::ModuleStackBitBtnClick() {
  if (Footprint == nullptr) return;
  TPadModuleStackDialog dialog(this);
  dialog.InitDialog(Footprint, Layers, LanguageName, UnitScale);
  // The stack dialog works on the footprint, so its stacks may differ afterwards. Refilling
  // selects the pad's stored stack again, which drops a choice made in the list but not yet
  // confirmed.
  if (dialog.exec() == QDialog::Accepted) FillModuleKinds();
}

// Moves the pads of this footprint from one stack to another. With old 3 and new 5, pads using 3,
// 4, 3 end up with 5, 4, 5.
void TElecPadDialog::ReplacePadModule(TFootprint* footprint, std::int32_t oldId, std::int32_t newId) {
  for (std::int32_t i = 0; i < footprint->GetPadCount(); ++i) {
    TPad* pad = footprint->GetPad(i);
    if (pad->GetPadStackId() == oldId) pad->SetPadStackId(newId);
  }
}

// Needs a pad; OKButtonClick checks for it. The pad's own values are written first, and the rest
// deals with the stack, leaving early when there is nothing to change.
void TElecPadDialog::ApplyChanges(TPoint at) {
  if (NetComboBox->currentIndex() >= 0) Pad->SetNetID(NetComboBox->currentData().toInt());
  if (ElectricalTypeComboBox->currentIndex() >= 0)
    Pad->SetElectricalType(static_cast<std::uint8_t>(ElectricalTypeComboBox->currentIndex() + 1));
  // A component's pad keeps its position, and an unchanged location doesn't call SetPosition at
  // all.
  if (Pad->GetComponentID() == 0 && (at.X != Pad->GetPosition().X || at.Y != Pad->GetPosition().Y))
    Pad->SetPosition(at);
  Pad->SetPasteFromRules(PasteExpansionCheckBox->isChecked() ? 1 : 0);
  Pad->SetSolderFromRules(SolderExpansionCheckBox->isChecked() ? 1 : 0);

  TPad* footprintPad = Pad->GetPad();
  if (Footprint == nullptr || footprintPad == nullptr) return;
  const TPadModule* chosen = Footprint->GetPadModuleSystem().FindByName(S(ModuleKindComboBox->currentText()));
  if (chosen == nullptr) return;
  const std::int32_t newId = chosen->GetId();
  const std::int32_t oldId = footprintPad->GetPadStackId();
  // The questions below appear only when a different stack was chosen.
  if (newId == oldId) return;
  const platform::MsgResult scope = platform::ShowMessageBox(
      "Do you want to apply the changes to all with " + chosen->GetName() + " or just the selected Pad ? ", "Confirm",
      platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
  // Cancel drops the stack change alone: net, type, location and rule flags are already written,
  // and the dialog still closes as accepted.
  if (scope != platform::MsgResult::Yes && scope != platform::MsgResult::No) return;
  const bool allPads = scope == platform::MsgResult::Yes;
  // A free pad has no component to single out, so its footprint is changed without the second
  // question.
  if (Pad->GetComponentID() == 0) {
    if (allPads) ReplacePadModule(Footprint, oldId, newId);
    else footprintPad->SetPadStackId(newId);
    return;
  }
  const platform::MsgResult shared = platform::ConfirmYesNo("Do you want to apply the changes to all with " +
                                                            Footprint->GetName() + " or just the selected component ? ");
  // Yes edits the footprint in place, so other components that refer to its ID change too.
  if (shared == platform::MsgResult::Yes) {
    if (allPads) ReplacePadModule(Footprint, oldId, newId);
    else footprintPad->SetPadStackId(newId);
  } else if (shared == platform::MsgResult::No && Library != nullptr && Component != nullptr) {
    // No gives this component a footprint of its own: copy, add to the library, point the
    // component at it, then change the stack there. The old footprint keeps its stacks.
    TFootprint copy;
    copy.Assign(Footprint);
    // The name anticipates the next ID: with 7 as the last one it becomes "New FootPrint8".
    copy.SetName("New FootPrint" + std::to_string(Library->GetLastFootprintId() + 1));
    Library->AddFootprint(&copy, 0);
    // The pad's ID is what finds its twin in the copied footprint.
    const std::int32_t padId = footprintPad->GetId();
    Component->SetFootprintID(Library->GetLastFootprintId());
    // The change must go to the footprint the library holds under the new ID; the local copy ends
    // with this block.
    TFootprint* own = Library->FindFootprintByID(Library->GetLastFootprintId());
    if (own == nullptr) return;
    if (allPads) {
      ReplacePadModule(own, oldId, newId);
    } else if (TPad* same = own->FindPadById(padId)) {
      same->SetPadStackId(newId);
    }
    // Keeps the dialog on the footprint the component now uses.
    Footprint = own;
  }
}

void TElecPadDialog::OKButtonClick() {
  if (Pad != nullptr) {
    // The location is read before anything is changed: refused, the dialog
    // stays open and the pad as it was.
    TPoint at = Pad->GetPosition();
    // Both values go into the local point, so a good X followed by a refused Y still leaves the
    // pad untouched. For a component's pad the boxes aren't read at all.
    if (Pad->GetComponentID() == 0 && (!TakeCoordinateBox(LocationXEdit, Origin.X, Unit, at.X, at.X, "Location X") ||
                                       !TakeCoordinateBox(LocationYEdit, Origin.Y, Unit, at.Y, at.Y, "Location Y")))
      return;
    ApplyChanges(at);
  }
  done(QDialog::Accepted);
}

}  // namespace board
