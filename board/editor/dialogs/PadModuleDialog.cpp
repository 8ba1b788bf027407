/*
 * Edits a pad stack's name, hole, offsets, flags and shapes on a private copy, which reaches the
 * caller's pad stack only after the OK checks pass. InitDialog fills WorkingCopy and the boxes.
 * The SMD box and the layer editor change WorkingCopy at once, while the name, hole and offset
 * boxes are read only in OkButtonClick, which checks the name, copies the fields in, checks the
 * shapes and assigns the result. InitDialog has to come first, as OK refuses while no pad stack is
 * set.
 */
#include "board/editor/dialogs/PadModuleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/PadLayerEditor.h"
#include "board/editor/dialogs/PadStackControls.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/pads/Pan.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The captions beyond the shared pad-stack controls'.
constexpr TCaptionTarget kPadModuleCaptions[] = {
    {1075, "NameLabel"},
    {503, "HoleYSizeLabel"},
    {504, "HoleOrientationLabel"},
    {505, "HoleShapeLabel"},
};

}  // namespace

TPadModuleDialog::TPadModuleDialog(QWidget* owner) : QDialog(owner), WorkingCopy(std::make_unique<TPadModule>()) {
  BuildForm();
}

TPadModuleDialog::~TPadModuleDialog() = default;

void TPadModuleDialog::BuildForm() {
  setWindowTitle(QStringLiteral("PadModuleDialog"));
  auto* root = new QVBoxLayout(this);

  auto* top = new QGridLayout;
  NameEdit = Named(new QLineEdit, "NameEdit");
  // Has to run before the table below, which copies the field pointers as they are at that moment.
  CreateHoleBoxes();
  const struct {
    QLabel* label;
    QWidget* field;
  } fields[] = {
      {NamedLabel("NameLabel", "Name:"), NameEdit},
      {NamedLabel("HoleSizeLabel", "Hole Size"), HoleSizeEdit},
      {NamedLabel("HoleYSizeLabel", "Hole Y Size"), HoleYSizeEdit},
      {NamedLabel("HoleShapeLabel", "Hole Shape"), HoleShapeComboBox},
      {NamedLabel("HoleOrientationLabel", "Hole Orientation"), HoleOrientationEdit},
      {NamedLabel("RotationLabel", "Rotation"), RotationLabelEdit},
      {NamedLabel("OfferX", "OfferX"), OfferXEdit},
      {NamedLabel("OfferY", "OfferY"), OfferEditY},
  };
  int row = 0;
  for (const auto& field : fields) {
    top->addWidget(field.label, row / 2, (row % 2) * 2);
    top->addWidget(field.field, row / 2, (row % 2) * 2 + 1);
    ++row;
  }
  root->addLayout(top);

  root->addLayout(BuildFlagsRow());
  root->addWidget(BuildSizeGroup());
  root->addWidget(BuildMaskGroup());
  AddOkCancelRow(*this, root, OkButton, "OkButton", "OK", CancelButton, "CancelButton");

  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // Qt emits clicked for the user's clicks but not for setChecked, so code that sets these buttons
  // has to call the handlers itself.
  connect(SimpleRadioButton, &QRadioButton::clicked, this, [this] { SimpleRadioButtonClick(); });
  connect(TopMiddleBottomRadioButton, &QRadioButton::clicked, this, [this] { TopMiddleBottomRadioButtonClick(); });
  connect(FullStackRadioButton, &QRadioButton::clicked, this, [this] { FullStackRadioButtonClick(); });
  connect(SMDCheckBox, &QCheckBox::clicked, this, [this] { SMDCheckBoxClick(); });
  connect(EditFullPadLayerDefinitionButton, &QPushButton::clicked, this,
          [this] { EditFullPadLayerDefinitionButtonClick(); });
  InstallDialogKeys(*this, "ESC1", "OK1", [this] { OkButtonClick(); });
}

void TPadModuleDialog::InitDialog(TPadModule* padStack, const TPadModuleSystem* table, std::string_view languageName,
                                  std::int32_t unitScale, const TLayerStack* layers) {
  ApplyPadStackCaptions(*this, languageName, kPadModuleCaptions);
  PadStack = padStack;
  Table = table;
  Layers = layers;
  UnitScale = unitScale;
  LanguageName = std::string(languageName);
  Unit = UnitOfScale(unitScale);
  if (padStack == nullptr) return;
  WorkingCopy->Assign(padStack);
  // NameExists skips the table entry with this identifier; without it the pad stack's own name
  // could count as taken.
  WorkingCopy->SetId(padStack->GetId());
  NameEdit->setText(Q(WorkingCopy->GetName()));
  SMDCheckBox->setChecked(WorkingCopy->GetIsSMD() == 1);
  // The SMD handler forces the simple mode, so the stored stack mode is applied only to pad stacks
  // that are not SMD.
  if (WorkingCopy->GetIsSMD() == 1)
    SMDCheckBoxClick();
  else
    ApplyStackMode(CheckStackModeButton(WorkingCopy->GetStackMode()));
  ShowStackFields(*WorkingCopy, Unit);
}

void TPadModuleDialog::ApplyStackMode(std::uint8_t mode) { ShowStackMode(*WorkingCopy, mode, Unit, false); }

void TPadModuleDialog::SMDCheckBoxClick() {
  if (SMDCheckBox->isChecked()) {
    WorkingCopy->SetSMD(1);
    SimpleRadioButton->setChecked(true);
    SimpleRadioButtonClick();
    TopMiddleBottomRadioButton->setEnabled(false);
    FullStackRadioButton->setEnabled(false);
  } else {
    // The simple mode was already applied when the box was ticked, so it is not applied again; the
    // other modes just become available.
    WorkingCopy->SetSMD(0);
    SimpleRadioButton->setChecked(true);
    TopMiddleBottomRadioButton->setEnabled(true);
    FullStackRadioButton->setEnabled(true);
  }
}

void TPadModuleDialog::EditFullPadLayerDefinitionButtonClick() {
  {
    // The editor writes to WorkingCopy and not to PadStack, so cancelling this dialog afterwards
    // also drops what the editor accepted. Its result is not checked: the row shapes are picked
    // again after a Cancel too.
    TPadLayerEditor editor(this);
    editor.InitDialog(WorkingCopy.get(), Layers, LanguageName, UnitScale);
    editor.exec();
  }
  // The editor's OK rebuilt the working copy's shapes.
  PickRowShapes(*WorkingCopy, WorkingCopy->GetStackMode());
}

// Identifiers decide what counts as another entry: with entry 1 named "Rect", entry 2 may not
// become "rect", yet it may keep its own name. Without a table no name is taken.
bool TPadModuleDialog::NameExists(std::string_view name) const {
  if (Table == nullptr) return false;
  for (std::int32_t i = 0; i < Table->GetCount(); ++i) {
    const TPadModule* other = Table->GetByIndex(i);
    if (other->GetId() != WorkingCopy->GetId() && platform::SameText(other->GetName(), name)) return true;
  }
  return false;
}

bool TPadModuleDialog::HasSizedShape() const {
  // Having no shapes at all counts as sized, so OkButtonClick does not refuse such a pad stack.
  if (WorkingCopy->GetPanCount() == 0) return true;
  for (std::int32_t i = 0; i < WorkingCopy->GetPanCount(); ++i)
    if (WorkingCopy->GetPan(i)->IsValid()) return true;
  return false;
}

// The name is checked before anything is copied, so those refusals leave WorkingCopy as it was.
// The size check has to follow the copying, because it judges the shapes as edited; when it fails,
// WorkingCopy keeps the new values, PadStack is unchanged, and the user can correct the fields and
// press OK again.
bool TPadModuleDialog::OkButtonClick() {
  if (PadStack == nullptr) return false;
  const std::string name = S(NameEdit->text());
  if (name.empty()) {
    platform::ShowMessageBox("PadModule Name is nil! Please Fill Name property", "Warning",
                             platform::MsgIcon::Warning);
    return false;
  }
  if (NameExists(name)) {
    platform::ShowMessageBox("The " + name + " has existed! ", "Warning", platform::MsgIcon::Warning);
    return false;
  }
  TPadModule& w = *WorkingCopy;
  w.SetName(name);
  w.SetHoleSize(ReadLengthBox(HoleSizeEdit, Unit, w.GetHoleSize()));
  w.SetHoleYSize(ReadLengthBox(HoleYSizeEdit, Unit, w.GetHoleYSize()));
  std::int32_t angle = 0;
  // An angle that cannot be read leaves the rotation as it was. The variable is used only after a
  // successful read, so both angle fields can share it.
  if (ReadAngle(HoleOrientationEdit->text(), angle)) w.SetHoleRotation(angle);
  // Entry 0 is hole shape 1; no selection (-1) keeps the present shape.
  if (HoleShapeComboBox->currentIndex() >= 0)
    w.SetHoleShape(static_cast<std::uint8_t>(HoleShapeComboBox->currentIndex() + 1));
  if (ReadAngle(RotationLabelEdit->text(), angle)) w.SetRotation(angle);
  w.SetOffsetX(ReadLengthBox(OfferXEdit, Unit, w.GetOffsetX(), true));
  w.SetOffsetY(ReadLengthBox(OfferEditY, Unit, w.GetOffsetY(), true));
  w.SetPasteMaskExpansion(ReadLengthBox(SpecifyExpansionValueEdit, Unit, w.GetPasteMaskExpansion(), true));
  w.SetSolderMaskExpansion(ReadLengthBox(SolderSpecifyEdit, Unit, w.GetSolderMaskExpansion(), true));
  w.SetTestpointTop(TestpointTopCheckBox->isChecked() ? 1 : 0);
  w.SetTestpointBottom(TestpointBottonCheckBox->isChecked() ? 1 : 0);
  w.SetPlated(PlatedCheckBox->isChecked() ? 1 : 0);
  w.SetSMD(SMDCheckBox->isChecked() ? 1 : 0);
  w.SetTentingTop(SolderForceOnTopCheckBox->isChecked() ? 1 : 0);
  w.SetTentingBottom(SolderForceOnBottomCheckBox->isChecked() ? 1 : 0);
  // SetSMD may have dropped shapes: the rows are chosen again before they are written.
  WriteStackRows(w, Unit);
  if (!HasSizedShape()) {
    platform::ShowMessageBox(" At Least One Layer Pan XSize And YSize More than Zero", "Error",
                             platform::MsgIcon::Error);
    return false;
  }
  PadStack->Assign(WorkingCopy.get());
  done(QDialog::Accepted);
  return true;
}

}  // namespace board
