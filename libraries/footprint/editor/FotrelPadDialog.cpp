/*
 * Lets the user edit one pad and its pad stack, and works out how far the edit reaches. Setup
 * copies the pad's stack into WorkingStack and fills the boxes. The mode buttons, the SMD box and
 * the full-stack editor act on WorkingStack at once, while the text boxes are read when OK is
 * pressed. OkButtonClick first checks the boxes, then reads them, then binds the pad to a stack of
 * the footprint. Two marks carry the outcome: ResultValue for the pad's own fields and the final
 * reach, Changed for the stack.
 */
#include "libraries/footprint/editor/FotrelPadDialog.h"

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

#include <algorithm>
#include <cmath>
#include <string>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/PadLayerEditor.h"
#include "board/editor/dialogs/PadStackControls.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Pan.h"
#include "libraries/footprint/editor/FotrelPrimitiveDialogs.h"
#include "platform/MessageBox.h"

namespace fotrel {

using board::Named;
using board::NamedLabel;

namespace {

// The captions beyond the shared pad-stack controls'.
constexpr board::TCaptionTarget kFotrelPadCaptions[] = {
    {1034, "DegreeLabel"},
    {1035, "LocationXLabel"},
    {1036, "LocationYLabel"},
    {1037, "PropertiesGroupBox"},
    {1038, "DesignatorLabel"},
    {1039, "NumberLabel"},
};

// Half a size, rounded to the nearest integer, a half to the even one.
std::int32_t Half(std::int32_t size) { return static_cast<std::int32_t>(std::nearbyint(size / 2.0)); }

}  // namespace

// The working stack exists before the form is built, since the handlers connected there use it
// without a null check.
TFrmPadDialog::TFrmPadDialog(QWidget* owner) : QDialog(owner), WorkingStack(std::make_unique<board::TPadModule>()) {
  BuildForm();
}

// Defined here because the header only declares TPadModule, and the unique_ptr needs the complete
// type to delete it.
TFrmPadDialog::~TFrmPadDialog() = default;

void TFrmPadDialog::BuildForm() {
  setObjectName(QStringLiteral("FrmPadDialog"));
  setWindowTitle(QStringLiteral("Pad"));
  auto* root = new QVBoxLayout(this);

  auto* top = new QGridLayout;
  LocationXEdit = Named(new QLineEdit, "LocationXEdit");
  LocationYEdit = Named(new QLineEdit, "LocationYEdit");
  // Makes shared controls that the rows below place in the grid, so it has to come before them.
  CreateHoleBoxes();
  top->addWidget(NamedLabel("LocationXLabel", "LocationX:"), 0, 0);
  top->addWidget(LocationXEdit, 0, 1);
  top->addWidget(NamedLabel("LocationYLabel", "LocationY:"), 0, 2);
  top->addWidget(LocationYEdit, 0, 3);
  top->addWidget(NamedLabel("RotationLabel", "Rotation"), 1, 0);
  top->addWidget(RotationLabelEdit, 1, 1);
  top->addWidget(NamedLabel("DegreeLabel", "Degree"), 1, 2);
  top->addWidget(NamedLabel("HoleSizeLabel", "Hole X Size"), 2, 0);
  top->addWidget(HoleSizeEdit, 2, 1);
  top->addWidget(NamedLabel("HoleYSizeLabel", "Hole Y Size"), 2, 2);
  top->addWidget(HoleYSizeEdit, 2, 3);
  top->addWidget(NamedLabel("HoleOrientationLabel", "Hole Orientation"), 3, 0);
  top->addWidget(HoleOrientationEdit, 3, 1);
  top->addWidget(NamedLabel("HoleShapeLabel", "Hole Shape"), 3, 2);
  top->addWidget(HoleShapeComboBox, 3, 3);
  root->addLayout(top);

  PropertiesGroupBox = Named(new QGroupBox(QStringLiteral("Properties")), "PropertiesGroupBox");
  auto* properties = new QGridLayout(PropertiesGroupBox);
  DesignatorEdit = Named(new QLineEdit, "DesignatorEdit");
  NumberEdit = Named(new QLineEdit, "NumberEdit");
  properties->addWidget(NamedLabel("DesignatorLabel", "Designator:"), 0, 0);
  properties->addWidget(DesignatorEdit, 0, 1);
  properties->addWidget(NamedLabel("NumberLabel", "Number:"), 0, 2);
  properties->addWidget(NumberEdit, 0, 3);
  properties->addWidget(NamedLabel("OfferX", "OfferX"), 1, 0);
  properties->addWidget(OfferXEdit, 1, 1);
  properties->addWidget(NamedLabel("OfferY", "OfferY"), 1, 2);
  properties->addWidget(OfferEditY, 1, 3);
  properties->addLayout(BuildFlagsRow(), 2, 0, 1, 4);
  root->addWidget(PropertiesGroupBox);

  root->addWidget(BuildSizeGroup());
  root->addWidget(BuildMaskGroup());

  board::AddOkCancelRow(*this, root, OkButton, "OkButton", "OK", CancelButton, "CancelButton");

  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // The buttons are wired to clicked, which setChecked does not emit. Setup and SMDCheckBoxClick
  // can therefore set a button without running its handler, and must call ApplyStackMode
  // themselves.
  connect(SimpleRadioButton, &QRadioButton::clicked, this, [this] { SimpleRadioButtonClick(); });
  connect(TopMiddleBottomRadioButton, &QRadioButton::clicked, this, [this] { TopMiddleBottomRadioButtonClick(); });
  connect(FullStackRadioButton, &QRadioButton::clicked, this, [this] { FullStackRadioButtonClick(); });
  connect(SMDCheckBox, &QCheckBox::clicked, this, [this] { SMDCheckBoxClick(); });
  connect(EditFullPadLayerDefinitionButton, &QPushButton::clicked, this,
          [this] { EditFullPadLayerDefinitionButtonClick(); });
  board::InstallDialogKeys(*this, "ESC1", "", {});
}

void TFrmPadDialog::Setup(board::TPad* pad, std::int32_t unitFactor, std::string_view languageName,
                          board::TFootprint* footprint, const board::TLayerStack* layers) {
  ApplyPadStackCaptions(*this, languageName, kFotrelPadCaptions);
  Pad = pad;
  Footprint = footprint;
  Layers = layers;
  UnitFactor = unitFactor;
  Unit = board::UnitOfScale(unitFactor);
  // Without a pad the boxes stay unfilled, and OkButtonClick ends the dialog as rejected.
  if (pad == nullptr) return;
  // The edits go to this copy, so the stack that other pads may share is untouched while the
  // dialog is open. A pad without a stack starts from the newly made one.
  if (const board::TPadModule* stack = pad->GetPadModule()) WorkingStack->Assign(stack);
  // Both values are taken before ApplyStackMode runs, as they are what OkButtonClick and
  // ReadStackFields later compare with to find a change.
  SMDAtOpening = WorkingStack->GetIsSMD();
  ModeAtOpening = WorkingStack->GetStackMode();
  SMDCheckBox->setChecked(SMDAtOpening == 1);
  // An SMD pad is shown in Simple whatever mode its stack had, and the two other mode buttons are
  // locked until the SMD box is cleared.
  if (SMDAtOpening == 1) {
    SimpleRadioButton->setChecked(true);
    ApplyStackMode(1);
    TopMiddleBottomRadioButton->setEnabled(false);
    FullStackRadioButton->setEnabled(false);
  } else {
    ApplyStackMode(CheckStackModeButton(ModeAtOpening));
  }
  ShowStackFields(*WorkingStack, Unit);
  board::ShowLengthInBox(LocationXEdit, pad->GetLocationX(), Unit);
  board::ShowLengthInBox(LocationYEdit, pad->GetLocationY(), Unit);
  DesignatorEdit->setText(board::Q(pad->GetDesignator()));
  NumberEdit->setText(QString::number(pad->GetNumber()));
}

// Mode 1 is Simple, 2 is top, middle and bottom, 3 is the full stack. The three buttons, the SMD
// box and Setup come through here.
void TFrmPadDialog::ApplyStackMode(std::uint8_t mode) {
  // In Simple the row labels stay hidden while the top row shows.
  ShowStackMode(*WorkingStack, mode, Unit, true);
}

void TFrmPadDialog::SMDCheckBoxClick() {
  const bool smd = SMDCheckBox->isChecked();
  WorkingStack->SetSMD(smd ? 1 : 0);
  SimpleRadioButton->setChecked(true);
  ApplyStackMode(1);
  // The stack has just lost its hole by becoming SMD, so the hole boxes are filled again from it
  // and do not go on showing the old sizes.
  if (smd) {
    board::ShowLengthInBox(HoleSizeEdit, WorkingStack->GetHoleSize(), Unit);
    board::ShowLengthInBox(HoleYSizeEdit, WorkingStack->GetHoleYSize(), Unit);
  }
  TopMiddleBottomRadioButton->setEnabled(!smd);
  FullStackRadioButton->setEnabled(!smd);
}

void TFrmPadDialog::EditFullPadLayerDefinitionButtonClick() {
  board::TPadLayerEditor editor(this);
  // The editor gets the working stack itself and not a further copy, so what it writes is in
  // WorkingStack when it returns.
  editor.InitDialog(WorkingStack.get(), Layers, "EngLish", UnitFactor);
  const int result = RunNested ? RunNested(editor) : editor.exec();
  // Accepting counts as a change without comparing the stacks; OkButtonClick then takes the path
  // that writes the stack even when the boxes here are as they were.
  if (result == QDialog::Accepted) Changed = 1;
  PickRowShapes(*WorkingStack, WorkingStack->GetStackMode());
}

// A stack without shapes on these layers gives 0. ReadStackFields uses the result to limit the
// pad's offset from its hole.
std::int32_t TFrmPadDialog::LargestSize(bool x) const {
  std::int32_t largest = 0;
  for (std::int32_t layer = 0; layer <= 48; ++layer)
    if (const board::TPan* shape = WorkingStack->GetLayerPan(layer, 1))
      largest = std::max(largest, x ? shape->GetXSize() : shape->GetYSize());
  return largest;
}

// One valid shape on some layer is enough. Failing that, the X size of the hole decides; the Y
// size is not asked.
bool TFrmPadDialog::StackUsable() const {
  for (std::int32_t i = 0; i < WorkingStack->GetPanCount(); ++i)
    if (WorkingStack->GetPan(i)->IsValid()) return true;
  return WorkingStack->GetHoleSize() > 0;
}

void TFrmPadDialog::ReadPadFields() {
  // A blank box keeps its coordinate, so X can be changed alone; the pad is written once, with
  // both.
  TPoint point = Pad->GetLocation();
  if (!EditIsBlank(LocationXEdit)) point.X = board::ReadLengthBox(LocationXEdit, Unit, point.X, true);
  if (!EditIsBlank(LocationYEdit)) point.Y = board::ReadLengthBox(LocationYEdit, Unit, point.Y, true);
  if (point.X != Pad->GetLocationX() || point.Y != Pad->GetLocationY()) {
    Pad->SetLocation(point);
    ResultValue = 1;
  }
  // A text that is no whole number, zero, a negative number or one too large for an int
  // (3000000000, say) is passed over without a message, and the pad keeps its number.
  if (!EditIsBlank(NumberEdit) && board::IsWholeText(NumberEdit->text())) {
    bool ok = false;
    const int number = NumberEdit->text().trimmed().toInt(&ok);
    if (ok && number > 0 && number != Pad->GetNumber()) {
      Pad->SetNumber(number);
      ResultValue = 1;
    }
  }
  // The designator text as typed, trailing blanks aside; the comparison is exact.
  QString designator = DesignatorEdit->text();
  while (!designator.isEmpty() && designator.back().isSpace()) designator.chop(1);
  // A pad cannot lose its designator here: an empty box, or one with nothing but blanks, leaves
  // the old one.
  if (!designator.isEmpty() && board::S(designator) != Pad->GetDesignator()) {
    const std::string before = Pad->GetDesignator();
    Pad->SetDesignator(board::S(designator));
    // The designator is read back after the setter, so the edit counts only when the pad's text
    // has really become different.
    if (Pad->GetDesignator() != before) ResultValue = 1;
  }
}

// Copies the boxes into WorkingStack and marks Changed where a value differs. The comparison has
// to stand before the setter each time; after it the two would be equal and the change would be
// lost.
void TFrmPadDialog::ReadStackFields() {
  board::TPadModule& w = *WorkingStack;
  auto mark = [this](bool differs) {
    if (differs) Changed = 1;
  };
  // An SMD pad has no hole (its stack loses one when it becomes SMD, and
  // the library file keeps none): the hole boxes are not read for it.
  const bool drilled = w.GetIsSMD() != 1;
  if (drilled && !EditIsBlank(HoleSizeEdit)) {
    const std::int32_t v = board::ReadLengthBox(HoleSizeEdit, Unit, w.GetHoleSize());
    mark(v != w.GetHoleSize());
    w.SetHoleSize(v);
  }
  if (drilled && !EditIsBlank(HoleYSizeEdit)) {
    const std::int32_t v = board::ReadLengthBox(HoleYSizeEdit, Unit, w.GetHoleYSize());
    mark(v != w.GetHoleYSize());
    w.SetHoleYSize(v);
  }
  // Shared by both angle boxes, and used only where ReadAngle has succeeded. An angle outside 0 to
  // 3600000, both ends allowed, leaves the stack's own value.
  std::int32_t angle = 0;
  if (!EditIsBlank(HoleOrientationEdit) && board::ReadAngle(HoleOrientationEdit->text(), angle) && angle >= 0 &&
      angle <= 3600000) {
    mark(angle != w.GetHoleRotation());
    w.SetHoleRotation(angle);
  }
  if (!EditIsBlank(RotationLabelEdit) && board::ReadAngle(RotationLabelEdit->text(), angle) && angle >= 0 &&
      angle <= 3600000) {
    mark(angle != w.GetRotation());
    w.SetRotation(angle);
  }
  if (HoleShapeComboBox->currentIndex() >= 0) {
    // The list counts from 0 and the stack's hole shapes from 1, so the first entry is shape 1.
    // With nothing chosen the index is -1 and the shape stays.
    const auto shape = static_cast<std::uint8_t>(HoleShapeComboBox->currentIndex() + 1);
    mark(shape != w.GetHoleShape());
    w.SetHoleShape(shape);
  }
  if (!EditIsBlank(OfferXEdit)) {
    const std::int32_t v = board::ReadLengthBox(OfferXEdit, Unit, w.GetOffsetX(), true);
    // The offset may go as far as half the largest shape less half the hole. A shape of 600000 and
    // a hole of 300000 leave 300000 - 150000 = 150000 on either side; an offset of 200000 is
    // passed over and the old one kept. The hole size must already have been read above, since it
    // is part of the sum.
    const std::int32_t room = Half(LargestSize(true)) - Half(w.GetHoleSize());
    if (v >= -room && v <= room) {
      mark(v != w.GetOffsetX());
      w.SetOffsetX(v);
    }
  }
  if (!EditIsBlank(OfferEditY)) {
    const std::int32_t v = board::ReadLengthBox(OfferEditY, Unit, w.GetOffsetY(), true);
    // Where the hole is larger than the shape the room is negative and no offset fits: a shape of
    // 200000 with a hole of 300000 gives -50000, and no value is both at least 50000 and at most
    // -50000.
    const std::int32_t room = Half(LargestSize(false)) - Half(w.GetHoleYSize());
    if (v >= -room && v <= room) {
      mark(v != w.GetOffsetY());
      w.SetOffsetY(v);
    }
  }
  if (!EditIsBlank(SpecifyExpansionValueEdit)) {
    const std::int32_t v = board::ReadLengthBox(SpecifyExpansionValueEdit, Unit, w.GetPasteMaskExpansion(), true);
    mark(v != w.GetPasteMaskExpansion());
    w.SetPasteMaskExpansion(v);
  }
  if (!EditIsBlank(SolderSpecifyEdit)) {
    const std::int32_t v = board::ReadLengthBox(SolderSpecifyEdit, Unit, w.GetSolderMaskExpansion(), true);
    mark(v != w.GetSolderMaskExpansion());
    w.SetSolderMaskExpansion(v);
  }
  const auto flag = [](const QCheckBox* box) -> std::uint8_t { return box->isChecked() ? 1 : 0; };
  mark(flag(TestpointTopCheckBox) != w.GetTestpointTop());
  w.SetTestpointTop(flag(TestpointTopCheckBox));
  mark(flag(TestpointBottonCheckBox) != w.GetTestpointBottom());
  w.SetTestpointBottom(flag(TestpointBottonCheckBox));
  mark(flag(PlatedCheckBox) != w.GetPlated());
  w.SetPlated(flag(PlatedCheckBox));
  mark(flag(SolderForceOnTopCheckBox) != w.GetTentingTop());
  w.SetTentingTop(flag(SolderForceOnTopCheckBox));
  mark(flag(SolderForceOnBottomCheckBox) != w.GetTentingBottom());
  w.SetTentingBottom(flag(SolderForceOnBottomCheckBox));
  // Compared with the value at opening and not with the stack, because SMDCheckBoxClick has
  // already written the new one there. Ticking the box and clearing it again sets no mark here.
  mark(flag(SMDCheckBox) != SMDAtOpening);
}

void TFrmPadDialog::OkButtonClick() {
  // Changed is not cleared along with the result, since the full-stack editor may have set it
  // before OK was pressed.
  ResultValue = 0;
  if (Pad == nullptr || Footprint == nullptr) {
    done(QDialog::Rejected);
    return;
  }
  // The pad lies about the reference point no farther than the board's edge, and the
  // stack takes no length the board cannot hold; a box that cannot be taken is
  // refused before anything changes, the dialog staying open.
  std::int32_t location = 0;
  // The first refused box ends the check, so one message is shown at a time. The value put into
  // location is not used; ReadPadFields reads the boxes again.
  if ((!EditIsBlank(LocationXEdit) &&
       !board::TakeCoordinateBox(LocationXEdit, 0, Unit, Pad->GetLocationX(), location, "Location X",
                                 board::TCoordinateWorld::Footprint)) ||
      (!EditIsBlank(LocationYEdit) &&
       !board::TakeCoordinateBox(LocationYEdit, 0, Unit, Pad->GetLocationY(), location, "Location Y",
                                 board::TCoordinateWorld::Footprint)) ||
      !TakeStackBoxes(*WorkingStack, Unit))
    return;
  ReadPadFields();
  ReadStackFields();
  const std::uint8_t mode = WorkingStack->GetStackMode();
  if (WriteStackRows(*WorkingStack, Unit)) Changed = 1;
  // Another mode counts as a change even when no size differs.
  if (mode != ModeAtOpening) Changed = 1;
  bool stackWritten = false;
  if (Changed == 1) {
    // An unusable stack is reported and not bound to the pad, yet the dialog still closes:
    // accepted if ReadPadFields changed the pad, rejected otherwise.
    if (!StackUsable()) {
      platform::ShowMessageBox(kNoShapeText, "Error", platform::MsgIcon::Error);
    } else {
      const std::int32_t id = Footprint->GetPadModuleId(WorkingStack.get());
      // Counted for the pad's old stack id, so this has to run before SetPadStackId below replaces
      // it.
      const std::int32_t sharing = Footprint->CountPadsOfPadModule(Pad->GetPadStackId());
      if (sharing == 1) {
        ResultValue = 1;
      } else if (sharing > 1) {
        const platform::MsgResult answer = platform::ShowMessageBox(kChangeAllText, "",
                                                                    platform::MsgIcon::Information,
                                                                    platform::MsgButtons::YesNo);
        // With 8 pads on the old stack, Yes gives 8 and No gives 1. A count of 0 asks nothing and
        // leaves the result as ReadPadFields set it.
        ResultValue = answer == platform::MsgResult::Yes ? sharing : 1;
      }
      Pad->SetPadStackId(id);
      stackWritten = true;
    }
  }
  // The result alone does not decide: with a sharing count of 0 it can still be 0 after the stack
  // was bound, and the dialog must then end as accepted.
  done(ResultValue == 0 && !stackWritten ? QDialog::Rejected : QDialog::Accepted);
}

}  // namespace fotrel
