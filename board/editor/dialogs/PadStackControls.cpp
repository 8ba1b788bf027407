#include "board/editor/dialogs/PadStackControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "board/editor/dialogs/DialogForms.h"

namespace board {

void TPadStackControls::CreateHoleBoxes() {
  HoleSizeEdit = Named(new QLineEdit, "HoleSizeEdit");
  HoleYSizeEdit = Named(new QLineEdit, "HoleYSizeEdit");
  HoleShapeComboBox = Named(new QComboBox, "HoleShapeComboBox");
  HoleShapeComboBox->addItems({QStringLiteral("Round"), QStringLiteral("Rectangle")});
  HoleOrientationEdit = Named(new QLineEdit, "HoleOrientationEdit");
  RotationLabelEdit = Named(new QLineEdit, "RotationLabelEdit");
  OfferXEdit = Named(new QLineEdit, "OfferXEdit");
  OfferEditY = Named(new QLineEdit, "OfferEditY");
}

QHBoxLayout* TPadStackControls::BuildFlagsRow() {
  auto* flags = new QHBoxLayout;
  flags->addWidget(NamedLabel("TestpointLabel", "TestPoint"));
  TestpointTopCheckBox = Named(new QCheckBox(QStringLiteral("Top")), "TestpointTopCheckBox");
  TestpointBottonCheckBox = Named(new QCheckBox(QStringLiteral("Bottom")), "TestpointBottonCheckBox");
  PlatedCheckBox = Named(new QCheckBox(QStringLiteral("Plated")), "PlatedCheckBox");
  SMDCheckBox = Named(new QCheckBox(QStringLiteral("SMD")), "SMDCheckBox");
  for (QCheckBox* box : {TestpointTopCheckBox, TestpointBottonCheckBox, PlatedCheckBox, SMDCheckBox})
    flags->addWidget(box);
  flags->addStretch();
  return flags;
}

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
  grid->addWidget(SolderForceOnTopCheckBox, 2, 0, 1, 2);
  grid->addWidget(SolderForceOnBottomCheckBox, 3, 0, 1, 2);
  return masks;
}

TStackSizeSlots TPadStackControls::SizeSlots() {
  return SlotsWith(SimpleRadioButton, TopMiddleBottomRadioButton, FullStackRadioButton,
                   {BottonXEdit, BottonYEdit, BottonComboBox}, EditFullPadLayerDefinitionButton);
}

}  // namespace board
