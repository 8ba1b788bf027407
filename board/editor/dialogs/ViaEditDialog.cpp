/*
 * Edits a via style on a private working copy and hands the result to the caller's style in one
 * Assign on OK. InitDialog fills the copy and the controls; from then on the stack mode selects
 * which of the copy's layer shapes the size rows show. Choosing a mode and the layer editor both
 * change the copy directly, while the other boxes are read only in OKButtonClick. That method
 * checks the name and the layer span before it takes anything from the boxes, so a refusal leaves
 * the caller's style as it was. TopShape, MiddleShape and BottomShape point to shapes obtained
 * from the copy and must be picked again after its mode or layers change.
 */
#include "board/editor/dialogs/ViaEditDialog.h"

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
#include "board/editor/dialogs/StackSizeGroup.h"
#include "board/editor/dialogs/ViaLayerEditor.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "platform/CaptionTable.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The targets are object names set in BuildForm, with StartLayer and EndLayer naming labels and
// not the combo boxes beside them.
constexpr TCaptionTarget kViaEditCaptions[] = {
    {2711, ""},
    {2712, "SizeAndShapeGroup"},
    {2713, "RadioButton1"},
    {2714, "RadioButton2"},
    {2715, "RadioButton3"},
    {2716, "XSizeLabel"},
    {2717, "YSizeLabel"},
    {2718, "ShapeLabel"},
    {2719, "TopLabel"},
    {2720, "MiddleLabel"},
    {2721, "BottonLabel"},
    {2722, "EditLayerStackButton"},
    {2723, "GroupBox3"},
    {2724, "Label1"},
    {2725, "HoleSizeLabel"},
    {2726, "ThroughRadio"},
    {2727, "PartialRadio"},
    {2728, "StartLayer"},
    {2729, "EndLayer"},
    {kOkCaptionId, "OKButton"},
    {kCancelCaptionId, "CancelButton"},
};

// Each edit of a row copies its text into the other one; only a differing text
// is copied, which ends the echo.
void LinkEdits(QLineEdit* a, QLineEdit* b) {
  // The edit being written to is also the context object, so Qt drops the connection when either
  // edit is destroyed.
  QObject::connect(a, &QLineEdit::textChanged, b, [b](const QString& text) {
    if (b->text() != text) b->setText(text);
  });
  QObject::connect(b, &QLineEdit::textChanged, a, [a](const QString& text) {
    if (a->text() != text) a->setText(text);
  });
}

}  // namespace

TViaEditDialog::TViaEditDialog(QWidget* owner) : QDialog(owner), WorkingCopy(std::make_unique<TVia>()) {
  BuildForm();
}

TViaEditDialog::~TViaEditDialog() = default;

void TViaEditDialog::BuildForm() {
  setWindowTitle(QStringLiteral("ViaEditDialog"));
  auto* root = new QVBoxLayout(this);

  auto* vias = Named(new QGroupBox(QStringLiteral("Vias")), "GroupBox3");
  auto* viasLayout = new QGridLayout(vias);
  ViaNameEdit = Named(new QLineEdit, "ViaNameEdit");
  ThroughRadio = Named(new QRadioButton(QStringLiteral("Thro&ugh")), "ThroughRadio");
  PartialRadio = Named(new QRadioButton(QStringLiteral("Pa&rtial")), "PartialRadio");
  StartComboBox = Named(new QComboBox, "StartComboBox");
  EndComboBox = Named(new QComboBox, "EndComboBox");
  HoleSizeEdit = Named(new QLineEdit, "HoleSizeEdit");
  QLabel* nameLabel = NamedLabel("Label1", "&Name:");
  nameLabel->setBuddy(ViaNameEdit);
  viasLayout->addWidget(nameLabel, 0, 0);
  viasLayout->addWidget(ViaNameEdit, 0, 1);
  viasLayout->addWidget(ThroughRadio, 1, 0);
  viasLayout->addWidget(PartialRadio, 1, 1);
  viasLayout->addWidget(NamedLabel("StartLayer", "Start Layer:"), 2, 0);
  viasLayout->addWidget(StartComboBox, 2, 1);
  viasLayout->addWidget(NamedLabel("EndLayer", "End Layer:"), 3, 0);
  viasLayout->addWidget(EndComboBox, 3, 1);
  viasLayout->addWidget(NamedLabel("HoleSizeLabel", "HoleSize"), 4, 0);
  viasLayout->addWidget(HoleSizeEdit, 4, 1);
  TentTopEn = Named(new QCheckBox(QStringLiteral("Force complete tenting on top")), "TentTopEn");
  TentBotEn = Named(new QCheckBox(QStringLiteral("Force complete tenting on bottom")), "TentBotEn");
  viasLayout->addWidget(TentTopEn, 5, 0, 1, 2);
  viasLayout->addWidget(TentBotEn, 6, 0, 1, 2);
  root->addWidget(vias);

  // The slots are taken before the group exists and used again after it is built, so they have to
  // lead to the widgets that BuildStackSizeGroup creates.
  const TStackSizeSlots rows = SizeSlots();
  root->addWidget(BuildStackSizeGroup({"SizeAndShapeGroup", "RadioButton1", "RadioButton2", "RadioButton3",
                                       "BottomXSizeEdit", "BottomYSizeEdit", "BottomComboBox", "EditLayerStackButton"},
                                      rows));
  // The shape kinds stay as the style has them; the sizes of a row are one.
  for (const TSizeRowSlots* row : {&rows.Top, &rows.Middle, &rows.Bottom}) {
    // A via's X and Y size are kept equal by the link, so typing 20 in one box puts 20 in the
    // other.
    row->Shape->setEnabled(false);
    LinkEdits(row->X, row->Y);
  }
  EditLayerStackButton->setEnabled(false);
  ShowModeRows(1);

  AddOkCancelRow(*this, root, OKButton, "OKButton", "OK", CancelButton, "CancelButton");
  // Push buttons in a QDialog are auto-default, and Enter in an edit would press one of them. The
  // loop has to follow the creation of all buttons, as findChildren sees only those already there.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
  connect(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
  connect(ThroughRadio, &QRadioButton::clicked, this, [this] { ThroughRadioClick(); });
  connect(PartialRadio, &QRadioButton::clicked, this, [this] { PartialRadioClick(); });
  connect(EditLayerStackButton, &QPushButton::clicked, this, [this] { EditLayerStackButtonClick(); });
}

// The order matters: the copy is filled first, then the unit is set, then the shapes are picked
// and shown, and the locking by layerEdit comes near the end. The caller's style, layers and table
// are kept by pointer and must outlive the dialog's use.
void TViaEditDialog::InitDialog(TVia* viaStyle, const TLayerStack* layers, std::string_view languageName,
                                std::uint8_t layerEdit, std::int32_t unitScale, const TViaGroup* table) {
  LanguageName = std::string(languageName);
  ApplyDialogCaptions(*this, languageName, kViaEditCaptions);
  platform::CaptionTable captions;
  // The table is loaded here only to learn whether it is available; the texts below then replace
  // some of the captions just applied, so this has to come after ApplyDialogCaptions. When loading
  // fails, none of these replacements is made.
  if (platform::LoadCaptionTable(platform::CaptionFamily::Board, languageName, captions) == platform::CaptionLoad::Loaded) {
    if (platform::SameText(languageName, "SimpleChinese") || platform::SameText(languageName, "TraditionalChinese")) {
      const bool simple = platform::SameText(languageName, "SimpleChinese");
      TentTopEn->setText(simple ? QStringLiteral("在顶层上强制生成突起") : QStringLiteral("在頂層上強制生成突起"));
      TentBotEn->setText(simple ? QStringLiteral("在底层上强制生成突起") : QStringLiteral("在底層上強制生成突起"));
      ThroughRadio->setText(QStringLiteral("通孔"));
      PartialRadio->setText(QStringLiteral("盲孔或者埋孔"));
    } else if (platform::SameText(languageName, "English")) {
      PartialRadio->setText(QStringLiteral("Pa&rtial"));
      // The label has no member and is found by the object name from BuildForm; changing that name
      // there would make this lookup return null.
      findChild<QLabel*>(QStringLiteral("StartLayer"))->setText(QStringLiteral("Start Layer:"));
    }
  }
  LayerEdit = layerEdit;
  ViaStyle = viaStyle;
  Layers = layers;
  Table = table;
  // Without a style the form keeps its captions only, and OKButtonClick refuses to close it.
  if (viaStyle == nullptr) return;
  WorkingCopy->Assign(viaStyle);
  // NameExists uses the ID to leave the edited style out of its search, so the copy must carry the
  // same one.
  WorkingCopy->SetID(viaStyle->GetID());
  UnitScale = unitScale;
  Unit = UnitOfScale(unitScale);
  PickLayerShapes();
  ShowSizes();
  const std::uint8_t mode = WorkingCopy->GetStackMode();
  QRadioButton* radio = mode == 2 ? RadioButton2 : mode == 3 ? RadioButton3 : RadioButton1;
  radio->setChecked(true);
  // A mode outside 1 to 3 is shown and stored in the copy as 1: a mode of 0 or 7 ticks
  // RadioButton1 and becomes 1, while 2 and 3 stay.
  ApplyStackMode(mode >= 1 && mode <= 3 ? mode : 1);
  if (WorkingCopy->GetThrough() == 1) {
    ThroughRadio->setChecked(true);
    // setChecked doesn't send clicked, so the handler is called by hand to set the state of the
    // two layer boxes.
    ThroughRadioClick();
  } else {
    PartialRadio->setChecked(true);
    PartialRadioClick();
  }
  ViaNameEdit->setText(Q(WorkingCopy->GetName()));
  StartComboBox->clear();
  EndComboBox->clear();
  // Both lists get the same enabled layers in rising code order. OKButtonClick relies on this when
  // it compares list positions in place of layer codes.
  for (std::int32_t code = kTopLayer; code <= kBottomLayer; ++code) {
    const TLayer* layer = layers != nullptr ? layers->GetLayer(code) : nullptr;
    if (layer == nullptr || layer->GetEnabled() != 1) continue;
    StartComboBox->addItem(Q(layer->GetName()), code);
    EndComboBox->addItem(Q(layer->GetName()), code);
  }
  // A layer that isn't listed gives -1 from findData, which leaves the box without a choice.
  StartComboBox->setCurrentIndex(StartComboBox->findData(WorkingCopy->GetStartLayer()));
  EndComboBox->setCurrentIndex(EndComboBox->findData(WorkingCopy->GetEndLayer()));
  // This must follow the radio handlers above, since PartialRadioClick would enable the layer
  // boxes again.
  if (layerEdit == 0) {
    for (QWidget* w : {static_cast<QWidget*>(ThroughRadio), static_cast<QWidget*>(PartialRadio),
                       static_cast<QWidget*>(StartComboBox), static_cast<QWidget*>(EndComboBox)})
      w->setEnabled(false);
  }
  TentTopEn->setChecked(WorkingCopy->GetTentTop() == 1);
  TentBotEn->setChecked(WorkingCopy->GetTentBottom() == 1);
}

TStackSizeSlots TViaEditDialog::SizeSlots() {
  return SlotsWith(RadioButton1, RadioButton2, RadioButton3, {BottomXSizeEdit, BottomYSizeEdit, BottomComboBox},
                   EditLayerStackButton);
}

void TViaEditDialog::ShowModeRows(std::uint8_t mode) { ShowStackModeRows(mode, SizeSlots()); }

// Mode 1 has a single shape, taken from the top layer. Mode 2 has three, the middle one under code
// 0. Any other mode leaves all three null, so no pointer from an earlier mode remains.
void TViaEditDialog::PickLayerShapes() {
  TopShape = MiddleShape = BottomShape = nullptr;
  const std::uint8_t mode = WorkingCopy->GetStackMode();
  if (mode == 1) {
    TopShape = WorkingCopy->GetLayerPan(kTopLayer);
  } else if (mode == 2) {
    TopShape = WorkingCopy->GetLayerPan(kTopLayer);
    MiddleShape = WorkingCopy->GetLayerPan(0);
    BottomShape = WorkingCopy->GetLayerPan(kBottomLayer);
  }
}

void TViaEditDialog::ShowSizes() {
  ShowLengthInBox(HoleSizeEdit, WorkingCopy->GetHoleSize(), Unit);
  const TStackSizeSlots rows = SizeSlots();
  ShowSizeRow(TopShape, rows.Top, Unit, false);
  ShowSizeRow(MiddleShape, rows.Middle, Unit, false);
  ShowSizeRow(BottomShape, rows.Bottom, Unit, false);
}

// The mode is stored before the shapes are picked, because PickLayerShapes reads it from the copy.
// The boxes are then refilled from the copy, so sizes typed but not yet confirmed are lost on a
// change of mode.
void TViaEditDialog::ApplyStackMode(std::uint8_t mode) {
  ShowModeRows(mode);
  WorkingCopy->SetStackMode(mode);
  PickLayerShapes();
  ShowSizes();
}

// Only locks the boxes; their choices stay and are still read on OK, also for a through via.
void TViaEditDialog::ThroughRadioClick() {
  StartComboBox->setEnabled(false);
  EndComboBox->setEnabled(false);
}

void TViaEditDialog::PartialRadioClick() {
  StartComboBox->setEnabled(true);
  EndComboBox->setEnabled(true);
}

// The editor works on the copy itself, so its changes reach the caller's style only when this
// dialog is confirmed. The inner block destroys the editor first, and the shapes are then picked
// again whatever exec returned, since the layers may have changed.
void TViaEditDialog::EditLayerStackButtonClick() {
  {
    TViaLayerEditor editor(this);
    editor.InitDialog(WorkingCopy.get(), Layers, LanguageName, UnitScale);
    editor.exec();
  }
  PickLayerShapes();
}

// The style's own entry is skipped by ID, so keeping the name unchanged is no clash. Without a
// table no name counts as taken.
bool TViaEditDialog::NameExists(std::string_view name) const {
  if (Table == nullptr) return false;
  for (std::int32_t i = 0; i < Table->GetCount(); ++i) {
    const TVia* other = Table->GetVia(i);
    if (other->GetID() != WorkingCopy->GetID() && platform::SameText(other->GetName(), name)) return true;
  }
  return false;
}

// Returns true only after the style was written and the dialog closed as Accepted; each refusal
// returns false and keeps the dialog open.
bool TViaEditDialog::OKButtonClick() {
  if (ViaStyle == nullptr) return false;
  const std::string name = S(ViaNameEdit->text());
  if (name.empty()) {
    platform::ShowMessageBox("Via Name is nil! Please Fill Name property", "Warning", platform::MsgIcon::Warning);
    return false;
  }
  if (NameExists(name)) {
    platform::ShowMessageBox("The " + name + " has existed! ", "Warning", platform::MsgIcon::Warning);
    return false;
  }
  // Applies to partial vias only. Positions stand for layer order here: start 0 and end 1 pass,
  // start 2 and end 2 are refused, and so are two boxes without a choice, both at -1.
  if (PartialRadio->isChecked() && StartComboBox->currentIndex() >= EndComboBox->currentIndex()) {
    platform::ShowMessageBox("Layer must be greater than the beginning of the end layer!", "Error",
                             platform::MsgIcon::Error);
    return false;
  }
  TVia& w = *WorkingCopy;
  // Picked afresh so that the rows are written to the shapes of the copy's present mode.
  PickLayerShapes();
  const TStackSizeSlots rows = SizeSlots();
  WriteSizeRow(TopShape, rows.Top, Unit);
  WriteSizeRow(MiddleShape, rows.Middle, Unit);
  WriteSizeRow(BottomShape, rows.Bottom, Unit);
  w.SetName(name);
  w.SetThrough(ThroughRadio->isChecked() ? 1 : 0);
  // The layer code is looked up from the shown name; without a layer stack both ends become 0.
  w.SetStartLayer(Layers != nullptr ? Layers->FindCodeByName(S(StartComboBox->currentText())) : 0);
  w.SetEndLayer(Layers != nullptr ? Layers->FindCodeByName(S(EndComboBox->currentText())) : 0);
  w.SetHoleSize(ReadLengthBox(HoleSizeEdit, Unit, w.GetHoleSize()));
  w.SetTentTop(TentTopEn->isChecked() ? 1 : 0);
  w.SetTentBottom(TentBotEn->isChecked() ? 1 : 0);
  // The one place where the caller's style changes, after every value has been put into the copy.
  ViaStyle->Assign(WorkingCopy.get());
  done(QDialog::Accepted);
  return true;
}

}  // namespace board
