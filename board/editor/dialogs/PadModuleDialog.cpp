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

#include <array>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/PadLayerEditor.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/pads/Pan.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

constexpr TCaptionTarget kPadModuleCaptions[] = {
    {1031, ""},
    {1032, "HoleSizeLabel"},
    {1033, "RotationLabel"},
    {1075, "NameLabel"},
    {1040, "OfferX"},
    {1041, "OfferY"},
    {1043, "TestpointLabel"},
    {1044, "TestpointTopCheckBox"},
    {1045, "TestpointBottonCheckBox"},
    {1046, "PlatedCheckBox"},
    {1047, "SMDCheckBox"},
    {1048, "SizeandShapeGroupBox"},
    {1049, "SimpleRadioButton"},
    {1050, "TopMiddleBottomRadioButton"},
    {1051, "FullStackRadioButton"},
    {1052, "XSizeLabel"},
    {1053, "YSizeLabel"},
    {1054, "ShapeLabel"},
    {1055, "TopLabel"},
    {1056, "MiddleLabel"},
    {1057, "BottonLabel"},
    {1058, "EditFullPadLayerDefinitionButton"},
    {1059, "MaskExpansionsGroupBox"},
    {1061, "SpecifyExpansionLabel"},
    {1062, "SolderSpecifyLabel"},
    {1065, "SolderForceOnTopCheckBox"},
    {1066, "SolderForceOnBottomCheckBox"},
    {kOkCaptionId, "OkButton"},
    {kCancelCaptionId, "CancelButton"},
    {503, "HoleYSizeLabel"},
    {504, "HoleOrientationLabel"},
    {505, "HoleShapeLabel"},
};

QComboBox* ShapeCombo(const char* name) {
  auto* combo = Named(new QComboBox, name);
  combo->addItems({QStringLiteral("Round"), QStringLiteral("Rectangle")});
  return combo;
}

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
  HoleSizeEdit = Named(new QLineEdit, "HoleSizeEdit");
  HoleYSizeEdit = Named(new QLineEdit, "HoleYSizeEdit");
  HoleShapeComboBox = Named(new QComboBox, "HoleShapeComboBox");
  HoleShapeComboBox->addItems({QStringLiteral("Round"), QStringLiteral("Rectangle")});
  HoleOrientationEdit = Named(new QLineEdit, "HoleOrientationEdit");
  RotationLabelEdit = Named(new QLineEdit, "RotationLabelEdit");
  OfferXEdit = Named(new QLineEdit, "OfferXEdit");
  OfferEditY = Named(new QLineEdit, "OfferEditY");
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

  auto* flags = new QHBoxLayout;
  flags->addWidget(NamedLabel("TestpointLabel", "TestPoint"));
  TestpointTopCheckBox = Named(new QCheckBox(QStringLiteral("Top")), "TestpointTopCheckBox");
  TestpointBottonCheckBox = Named(new QCheckBox(QStringLiteral("Bottom")), "TestpointBottonCheckBox");
  PlatedCheckBox = Named(new QCheckBox(QStringLiteral("Plated")), "PlatedCheckBox");
  SMDCheckBox = Named(new QCheckBox(QStringLiteral("SMD")), "SMDCheckBox");
  for (QCheckBox* box : {TestpointTopCheckBox, TestpointBottonCheckBox, PlatedCheckBox, SMDCheckBox})
    flags->addWidget(box);
  flags->addStretch();
  root->addLayout(flags);

  auto* sizes = Named(new QGroupBox(QStringLiteral("Size And Shape")), "SizeandShapeGroupBox");
  auto* sizesLayout = new QGridLayout(sizes);
  SimpleRadioButton = Named(new QRadioButton(QStringLiteral("Simple")), "SimpleRadioButton");
  TopMiddleBottomRadioButton =
      Named(new QRadioButton(QStringLiteral("Top-Middle-Bottom")), "TopMiddleBottomRadioButton");
  FullStackRadioButton = Named(new QRadioButton(QStringLiteral("Full Stack")), "FullStackRadioButton");
  sizesLayout->addWidget(SimpleRadioButton, 0, 0);
  sizesLayout->addWidget(TopMiddleBottomRadioButton, 1, 0);
  sizesLayout->addWidget(FullStackRadioButton, 2, 0);
  XSizeLabel = NamedLabel("XSizeLabel", "X-Size");
  YSizeLabel = NamedLabel("YSizeLabel", "Y-Size");
  ShapeLabel = NamedLabel("ShapeLabel", "Shape");
  sizesLayout->addWidget(XSizeLabel, 0, 2);
  sizesLayout->addWidget(YSizeLabel, 0, 3);
  sizesLayout->addWidget(ShapeLabel, 0, 4);
  TopLabel = NamedLabel("TopLabel", "Top");
  MiddleLabel = NamedLabel("MiddleLabel", "Middle");
  BottonLabel = NamedLabel("BottonLabel", "Bottom");
  TopXSizeEdit = Named(new QLineEdit, "TopXSizeEdit");
  TopYSizeEdit = Named(new QLineEdit, "TopYSizeEdit");
  TopShapeComboBox = ShapeCombo("TopShapeComboBox");
  MiddleXSizeEdit = Named(new QLineEdit, "MiddleXSizeEdit");
  MiddleYSizeEdit = Named(new QLineEdit, "MiddleYSizeEdit");
  MiddleComboBox = ShapeCombo("MiddleComboBox");
  BottonXEdit = Named(new QLineEdit, "BottonXEdit");
  BottonYEdit = Named(new QLineEdit, "BottonYEdit");
  BottonComboBox = ShapeCombo("BottonComboBox");
  const std::array<std::array<QWidget*, 4>, 3> rows = {{
      {TopLabel, TopXSizeEdit, TopYSizeEdit, TopShapeComboBox},
      {MiddleLabel, MiddleXSizeEdit, MiddleYSizeEdit, MiddleComboBox},
      {BottonLabel, BottonXEdit, BottonYEdit, BottonComboBox},
  }};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) sizesLayout->addWidget(rows[r][c], r + 1, c + 1);
  EditFullPadLayerDefinitionButton = Named(new QPushButton(QStringLiteral("Edit Full Layer Definition...")),
                                           "EditFullPadLayerDefinitionButton");
  sizesLayout->addWidget(EditFullPadLayerDefinitionButton, 4, 0, 1, 5);
  root->addWidget(sizes);

  auto* masks = Named(new QGroupBox(QStringLiteral("Mask Expansions")), "MaskExpansionsGroupBox");
  auto* masksLayout = new QGridLayout(masks);
  SpecifyExpansionValueEdit = Named(new QLineEdit, "SpecifyExpansionValueEdit");
  SolderSpecifyEdit = Named(new QLineEdit, "SolderSpecifyEdit");
  SolderForceOnTopCheckBox =
      Named(new QCheckBox(QStringLiteral("Force complete tenting on top")), "SolderForceOnTopCheckBox");
  SolderForceOnBottomCheckBox =
      Named(new QCheckBox(QStringLiteral("Force complete tenting on bottom")), "SolderForceOnBottomCheckBox");
  masksLayout->addWidget(NamedLabel("SpecifyExpansionLabel", "Specify Expansion Value:"), 0, 0);
  masksLayout->addWidget(SpecifyExpansionValueEdit, 0, 1);
  masksLayout->addWidget(NamedLabel("SolderSpecifyLabel", "Solder Specify Value:"), 1, 0);
  masksLayout->addWidget(SolderSpecifyEdit, 1, 1);
  masksLayout->addWidget(SolderForceOnTopCheckBox, 2, 0, 1, 2);
  masksLayout->addWidget(SolderForceOnBottomCheckBox, 3, 0, 1, 2);
  root->addWidget(masks);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OkButton = Named(new QPushButton(QStringLiteral("OK")), "OkButton");
  CancelButton = Named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  root->addLayout(buttons);

  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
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
  ApplyDialogCaptions(*this, languageName, kPadModuleCaptions);
  PadStack = padStack;
  Table = table;
  Layers = layers;
  UnitScale = unitScale;
  LanguageName = std::string(languageName);
  Unit = UnitOfScale(unitScale);
  if (padStack == nullptr) return;
  WorkingCopy->Assign(padStack);
  WorkingCopy->SetId(padStack->GetId());
  NameEdit->setText(Q(WorkingCopy->GetName()));
  SMDCheckBox->setChecked(WorkingCopy->GetIsSMD() == 1);
  if (WorkingCopy->GetIsSMD() == 1) {
    SMDCheckBoxClick();
  } else {
    const std::uint8_t mode = WorkingCopy->GetStackMode();
    QRadioButton* radio = mode == 2 ? TopMiddleBottomRadioButton : mode == 3 ? FullStackRadioButton : SimpleRadioButton;
    radio->setChecked(true);
    ApplyStackMode(mode >= 1 && mode <= 3 ? mode : 1);
  }
  SolderForceOnTopCheckBox->setChecked(WorkingCopy->GetTentingTop() == 1);
  SolderForceOnBottomCheckBox->setChecked(WorkingCopy->GetTentingBottom() == 1);
  ShowLengthInBox(SolderSpecifyEdit, WorkingCopy->GetSolderMaskExpansion(), Unit);
  ShowLengthInBox(SpecifyExpansionValueEdit, WorkingCopy->GetPasteMaskExpansion(), Unit);
  ShowLengthInBox(HoleSizeEdit, WorkingCopy->GetHoleSize(), Unit);
  ShowLengthInBox(HoleYSizeEdit, WorkingCopy->GetHoleYSize(), Unit);
  HoleShapeComboBox->setCurrentIndex(static_cast<int>(WorkingCopy->GetHoleShape()) - 1);
  HoleOrientationEdit->setText(AngleQ(WorkingCopy->GetHoleRotation()));
  PlatedCheckBox->setChecked(WorkingCopy->GetPlated() == 1);
  TestpointTopCheckBox->setChecked(WorkingCopy->GetTestpointTop() == 1);
  TestpointBottonCheckBox->setChecked(WorkingCopy->GetTestpointBottom() == 1);
  RotationLabelEdit->setText(AngleQ(WorkingCopy->GetRotation()));
  ShowLengthInBox(OfferXEdit, WorkingCopy->GetOffsetX(), Unit);
  ShowLengthInBox(OfferEditY, WorkingCopy->GetOffsetY(), Unit);
}

void TPadModuleDialog::ShowModeLayout(std::uint8_t mode) {
  ShowStackModeRows(mode, {XSizeLabel, YSizeLabel, ShapeLabel, TopXSizeEdit, TopYSizeEdit, TopShapeComboBox},
                    {TopLabel, MiddleLabel, BottonLabel, MiddleXSizeEdit, MiddleYSizeEdit, MiddleComboBox, BottonXEdit,
                     BottonYEdit, BottonComboBox},
                    EditFullPadLayerDefinitionButton);
}

void TPadModuleDialog::PickRowShapes(std::uint8_t mode) {
  TopShape = MiddleShape = BottomShape = nullptr;
  if (mode == 1) {
    TopShape = WorkingCopy->GetLayerPan(1, 1);
  } else if (mode == 2) {
    TopShape = WorkingCopy->GetLayerPan(1, 1);
    MiddleShape = WorkingCopy->GetLayerPan(0, 1);
    BottomShape = WorkingCopy->GetLayerPan(48, 1);
  }
}

void TPadModuleDialog::FillRow(const TPan* shape, QLineEdit* x, QLineEdit* y, QComboBox* kind) {
  if (shape == nullptr) return;
  x->setText(LengthQ(shape->GetXSize(), Unit));
  y->setText(LengthQ(shape->GetYSize(), Unit));
  kind->setCurrentIndex(static_cast<int>(shape->GetShape()) - 1);
}

void TPadModuleDialog::ApplyStackMode(std::uint8_t mode) {
  ShowModeLayout(mode);
  WorkingCopy->SetStackMode(mode);
  PickRowShapes(mode);
  FillRow(TopShape, TopXSizeEdit, TopYSizeEdit, TopShapeComboBox);
  FillRow(MiddleShape, MiddleXSizeEdit, MiddleYSizeEdit, MiddleComboBox);
  FillRow(BottomShape, BottonXEdit, BottonYEdit, BottonComboBox);
}

void TPadModuleDialog::SMDCheckBoxClick() {
  if (SMDCheckBox->isChecked()) {
    WorkingCopy->SetSMD(1);
    SimpleRadioButton->setChecked(true);
    SimpleRadioButtonClick();
    TopMiddleBottomRadioButton->setEnabled(false);
    FullStackRadioButton->setEnabled(false);
  } else {
    WorkingCopy->SetSMD(0);
    SimpleRadioButton->setChecked(true);
    TopMiddleBottomRadioButton->setEnabled(true);
    FullStackRadioButton->setEnabled(true);
  }
}

void TPadModuleDialog::EditFullPadLayerDefinitionButtonClick() {
  {
    TPadLayerEditor editor(this);
    editor.InitDialog(WorkingCopy.get(), Layers, LanguageName, UnitScale);
    editor.exec();
  }
  // The editor's OK rebuilt the working copy's shapes.
  PickRowShapes(WorkingCopy->GetStackMode());
}

bool TPadModuleDialog::NameExists(std::string_view name) const {
  if (Table == nullptr) return false;
  for (std::int32_t i = 0; i < Table->GetCount(); ++i) {
    const TPadModule* other = Table->GetByIndex(i);
    if (other->GetId() != WorkingCopy->GetId() && platform::SameText(other->GetName(), name)) return true;
  }
  return false;
}

bool TPadModuleDialog::HasSizedShape() const {
  if (WorkingCopy->GetPanCount() == 0) return true;
  for (std::int32_t i = 0; i < WorkingCopy->GetPanCount(); ++i)
    if (WorkingCopy->GetPan(i)->IsValid()) return true;
  return false;
}

void TPadModuleDialog::WriteRow(TPan* shape, QLineEdit* x, QLineEdit* y, QComboBox* kind) {
  if (shape == nullptr) return;
  shape->SetXSize(ReadLength(x->text(), Unit, shape->GetXSize()));
  shape->SetYSize(ReadLength(y->text(), Unit, shape->GetYSize()));
  if (kind->currentIndex() >= 0) shape->SetShape(static_cast<std::uint8_t>(kind->currentIndex() + 1));
}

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
  if (ReadAngle(HoleOrientationEdit->text(), angle)) w.SetHoleRotation(angle);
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
  PickRowShapes(w.GetStackMode());
  if (w.GetStackMode() == 1) {
    WriteRow(TopShape, TopXSizeEdit, TopYSizeEdit, TopShapeComboBox);
  } else if (w.GetStackMode() == 2) {
    WriteRow(TopShape, TopXSizeEdit, TopYSizeEdit, TopShapeComboBox);
    WriteRow(BottomShape, BottonXEdit, BottonYEdit, BottonComboBox);
    WriteRow(MiddleShape, MiddleXSizeEdit, MiddleYSizeEdit, MiddleComboBox);
  }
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
