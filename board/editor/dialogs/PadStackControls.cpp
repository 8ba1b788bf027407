/*
 * Builds, captions, fills and checks the pad stack controls that two dialogs have in common. The
 * creating routines come first, since the others go straight to the widgets they leave in the
 * members. ShowStackFields and ShowStackMode then carry a stack into the boxes. On the way back,
 * TakeStackBoxes only checks the boxes and WriteStackRows stores the size rows, so the check
 * belongs before the write. The stack's own mode decides which rows count, and TopShape,
 * MiddleShape and BottomShape point into the stack last shown or written.
 */
#include "board/editor/dialogs/PadStackControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <vector>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Pan.h"

namespace board {

namespace {

// Pairs caption numbers with object names. The names must match those given through Named,
// NamedLabel and BuildStackSizeGroup, so a control renamed there has to be renamed here too.
constexpr TCaptionTarget kPadStackControlCaptions[] = {
    {1031, ""},
    {1032, "HoleSizeLabel"},
    {1033, "RotationLabel"},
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
};

}  // namespace

// The boxes are made without a parent; they get one when the dialog puts them into its layout.
void TPadStackControls::CreateHoleBoxes() {
  HoleSizeEdit = Named(new QLineEdit, "HoleSizeEdit");
  HoleYSizeEdit = Named(new QLineEdit, "HoleYSizeEdit");
  HoleShapeComboBox = Named(new QComboBox, "HoleShapeComboBox");
  // The order of the items matters: ShowStackFields takes hole shape 1 as index 0 and hole shape 2
  // as index 1.
  HoleShapeComboBox->addItems({QStringLiteral("Round"), QStringLiteral("Rectangle")});
  HoleOrientationEdit = Named(new QLineEdit, "HoleOrientationEdit");
  RotationLabelEdit = Named(new QLineEdit, "RotationLabelEdit");
  OfferXEdit = Named(new QLineEdit, "OfferXEdit");
  OfferEditY = Named(new QLineEdit, "OfferEditY");
}

// The row comes back without a parent, so the caller has to add it to a layout of the dialog,
// which then also becomes the parent of the boxes.
QHBoxLayout* TPadStackControls::BuildFlagsRow() {
  auto* flags = new QHBoxLayout;
  flags->addWidget(NamedLabel("TestpointLabel", "TestPoint"));
  TestpointTopCheckBox = Named(new QCheckBox(QStringLiteral("Top")), "TestpointTopCheckBox");
  TestpointBottonCheckBox = Named(new QCheckBox(QStringLiteral("Bottom")), "TestpointBottonCheckBox");
  PlatedCheckBox = Named(new QCheckBox(QStringLiteral("Plated")), "PlatedCheckBox");
  SMDCheckBox = Named(new QCheckBox(QStringLiteral("SMD")), "SMDCheckBox");
  for (QCheckBox* box : {TestpointTopCheckBox, TestpointBottonCheckBox, PlatedCheckBox, SMDCheckBox})
    flags->addWidget(box);
  // The stretch takes the spare width, which keeps the boxes together at the start of the row.
  flags->addStretch();
  return flags;
}

// The radio buttons and size rows are not created here: BuildStackSizeGroup gets their object
// names and, through SizeSlots, the places they belong to.
QGroupBox* TPadStackControls::BuildSizeGroup() {
  return BuildStackSizeGroup({"SizeandShapeGroupBox", "SimpleRadioButton", "TopMiddleBottomRadioButton",
                              "FullStackRadioButton", "BottonXEdit", "BottonYEdit", "BottonComboBox",
                              "EditFullPadLayerDefinitionButton"},
                             SizeSlots());
}

QGroupBox* TPadStackControls::BuildMaskGroup() {
  auto* masks = Named(new QGroupBox(QStringLiteral("Mask Expansions")), "MaskExpansionsGroupBox");
  auto* grid = new QGridLayout(masks);
  SpecifyExpansionValueEdit = Named(new QLineEdit, "SpecifyExpansionValueEdit");
  SolderSpecifyEdit = Named(new QLineEdit, "SolderSpecifyEdit");
  SolderForceOnTopCheckBox =
      Named(new QCheckBox(QStringLiteral("Force complete tenting on top")), "SolderForceOnTopCheckBox");
  SolderForceOnBottomCheckBox =
      Named(new QCheckBox(QStringLiteral("Force complete tenting on bottom")), "SolderForceOnBottomCheckBox");
  grid->addWidget(NamedLabel("SpecifyExpansionLabel", "Specify Expansion Value:"), 0, 0);
  grid->addWidget(SpecifyExpansionValueEdit, 0, 1);
  grid->addWidget(NamedLabel("SolderSpecifyLabel", "Solder Specify Value:"), 1, 0);
  grid->addWidget(SolderSpecifyEdit, 1, 1);
  // Each tenting box spans both columns, because its text has no separate label beside it.
  grid->addWidget(SolderForceOnTopCheckBox, 2, 0, 1, 2);
  grid->addWidget(SolderForceOnBottomCheckBox, 3, 0, 1, 2);
  return masks;
}

// Put together from the members at each call, so that building, showing, checking and writing all
// address the same rows. Only the bottom row is named here; SlotsWith supplies the top and middle
// ones.
TStackSizeSlots TPadStackControls::SizeSlots() {
  return SlotsWith(SimpleRadioButton, TopMiddleBottomRadioButton, FullStackRadioButton,
                   {BottonXEdit, BottonYEdit, BottonComboBox}, EditFullPadLayerDefinitionButton);
}

void TPadStackControls::ApplyPadStackCaptions(QDialog& dialog, std::string_view language,
                                              std::span<const TCaptionTarget> more) {
  // Copied into one list because the shared table is constant and ApplyDialogCaptions takes all
  // targets in a single call; the dialog's own entries follow the shared ones.
  std::vector<TCaptionTarget> targets(std::begin(kPadStackControlCaptions), std::end(kPadStackControlCaptions));
  targets.insert(targets.end(), more.begin(), more.end());
  ApplyDialogCaptions(dialog, language, targets);
}

// Flags are compared with 1, so a stack value other than 1 shows as an unchecked box.
void TPadStackControls::ShowStackFields(const TPadModule& stack, const TDisplayUnit& unit) {
  SolderForceOnTopCheckBox->setChecked(stack.GetTentingTop() == 1);
  SolderForceOnBottomCheckBox->setChecked(stack.GetTentingBottom() == 1);
  // The control names do not tell the two expansions apart: SolderSpecifyEdit holds the solder
  // mask's, SpecifyExpansionValueEdit the paste mask's. TakeStackBoxes names them the same way in
  // its refusals.
  ShowLengthInBox(SolderSpecifyEdit, stack.GetSolderMaskExpansion(), unit);
  ShowLengthInBox(SpecifyExpansionValueEdit, stack.GetPasteMaskExpansion(), unit);
  ShowLengthInBox(HoleSizeEdit, stack.GetHoleSize(), unit);
  ShowLengthInBox(HoleYSizeEdit, stack.GetHoleYSize(), unit);
  // Shapes count from 1 and combo box entries from 0. A shape of 0 gives index -1, which leaves
  // the combo box with no selection.
  HoleShapeComboBox->setCurrentIndex(static_cast<int>(stack.GetHoleShape()) - 1);
  HoleOrientationEdit->setText(AngleQ(stack.GetHoleRotation()));
  PlatedCheckBox->setChecked(stack.GetPlated() == 1);
  TestpointTopCheckBox->setChecked(stack.GetTestpointTop() == 1);
  TestpointBottonCheckBox->setChecked(stack.GetTestpointBottom() == 1);
  RotationLabelEdit->setText(AngleQ(stack.GetRotation()));
  ShowLengthInBox(OfferXEdit, stack.GetOffsetX(), unit);
  ShowLengthInBox(OfferEditY, stack.GetOffsetY(), unit);
}

std::uint8_t TPadStackControls::CheckStackModeButton(std::uint8_t mode) {
  // The mode is unsigned, so below 1 means 0. For example, 0 and 7 both become 1, and the caller
  // should go on with the returned mode, not the one it passed.
  if (mode < 1 || mode > 3) mode = 1;
  (mode == 2 ? TopMiddleBottomRadioButton : mode == 3 ? FullStackRadioButton : SimpleRadioButton)->setChecked(true);
  return mode;
}

void TPadStackControls::PickRowShapes(TPadModule& stack, std::uint8_t mode) {
  // All three are cleared first, so that a row outside the mode does not keep a shape from the
  // previous mode or stack: mode 1 leaves Middle and Bottom null, mode 3 all three.
  TopShape = MiddleShape = BottomShape = nullptr;
  if (mode == 1 || mode == 2) TopShape = stack.GetLayerPan(1, 1);
  if (mode == 2) {
    MiddleShape = stack.GetLayerPan(0, 1);
    BottomShape = stack.GetLayerPan(48, 1);
  }
}

// Changes the stack as well as the display. Rows that the mode does not use are passed to
// ShowSizeRow with a null shape.
void TPadStackControls::ShowStackMode(TPadModule& stack, std::uint8_t mode, const TDisplayUnit& unit,
                                      bool exactBoxes) {
  const TStackSizeSlots rows = SizeSlots();
  ShowStackModeRows(mode, rows);
  // The mode has to be stored in the stack, because WriteStackRows and TakeStackBoxes later read
  // it from there and not from the radio buttons.
  stack.SetStackMode(mode);
  PickRowShapes(stack, mode);
  ShowSizeRow(TopShape, rows.Top, unit, exactBoxes);
  ShowSizeRow(MiddleShape, rows.Middle, unit, exactBoxes);
  ShowSizeRow(BottomShape, rows.Bottom, unit, exactBoxes);
}

bool TPadStackControls::WriteStackRows(TPadModule& stack, const TDisplayUnit& unit) {
  const std::uint8_t mode = stack.GetStackMode();
  // Picked again from this stack, so the write does not depend on pointers left by an earlier
  // ShowStackMode.
  PickRowShapes(stack, mode);
  // Full Stack has no rows here, so there is nothing to write and nothing counts as changed.
  if (mode != 1 && mode != 2) return false;
  const TStackSizeSlots rows = SizeSlots();
  bool changed = WriteSizeRow(TopShape, rows.Top, unit);
  if (mode == 2) {
    // The write stands before the "or" on purpose. With "changed || WriteSizeRow(...)", a changed
    // Top row would end the evaluation early and the Bottom row would never be written.
    changed = WriteSizeRow(BottomShape, rows.Bottom, unit) || changed;
    changed = WriteSizeRow(MiddleShape, rows.Middle, unit) || changed;
  }
  return changed;
}

// Collects the boxes that apply to this stack, then checks them in that order, so the first
// refusal follows the order of the list. The stack is constant here: a refusal leaves it as it
// was.
bool TPadStackControls::TakeStackBoxes(const TPadModule& stack, const TDisplayUnit& unit) {
  struct TBox {
    QLineEdit* Box;
    const char* Field;
    // Set for offsets and mask expansions, clear for hole and shape sizes; it is handed on to
    // LengthBoxRefusal.
    bool Signed;
    bool MoreThanZero;
  };
  // Taken from the stack, not from SMDCheckBox. The hole boxes of an SMD stack are not checked, so
  // text left in them cannot block the dialog.
  const bool drilled = stack.GetIsSMD() != 1;
  std::vector<TBox> boxes;
  if (drilled) {
    boxes.push_back({HoleSizeEdit, "Hole Size", false, false});
    boxes.push_back({HoleYSizeEdit, "Hole Y-Size", false, false});
  }
  boxes.push_back({OfferXEdit, "Offset X", true, false});
  boxes.push_back({OfferEditY, "Offset Y", true, false});
  boxes.push_back({SpecifyExpansionValueEdit, "Paste Mask Expansion", true, false});
  boxes.push_back({SolderSpecifyEdit, "Solder Mask Expansion", true, false});
  const TStackSizeSlots rows = SizeSlots();
  const std::uint8_t mode = stack.GetStackMode();
  if (mode == 1) {
    boxes.push_back({rows.Top.X, "X-Size", false, true});
    boxes.push_back({rows.Top.Y, "Y-Size", false, true});
  } else if (mode == 2) {
    boxes.push_back({rows.Top.X, "Top X-Size", false, true});
    boxes.push_back({rows.Top.Y, "Top Y-Size", false, true});
    boxes.push_back({rows.Middle.X, "Middle X-Size", false, true});
    boxes.push_back({rows.Middle.Y, "Middle Y-Size", false, true});
    boxes.push_back({rows.Bottom.X, "Bottom X-Size", false, true});
    boxes.push_back({rows.Bottom.Y, "Bottom Y-Size", false, true});
  }
  for (const TBox& b : boxes) {
    // A box that was not created is passed over.
    if (b.Box == nullptr) continue;
    std::string refusal = LengthBoxRefusal(b.Box, unit, b.Field, b.Signed);
    // Applies only to an edited, non-blank size box that passed the first check. ReadLengthBox
    // gets 1 and not 0 as its last argument, so that getting this argument back is not mistaken
    // for a typed 0. A Top X-Size of 0 is refused here, while a Hole Size of 0 goes through.
    if (refusal.empty() && b.MoreThanZero && BoxEdited(b.Box) && !b.Box->text().trimmed().isEmpty() &&
        ReadLengthBox(b.Box, unit, 1) == 0)
      refusal = NotReadText(b.Box, b.Field, "a length of more than 0");
    if (!refusal.empty()) return RefuseBox(b.Box, refusal);
  }
  return true;
}

}  // namespace board
