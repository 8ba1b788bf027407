#pragma once
// The controls that the pad stack dialog and the footprint editor's pad dialog
// share, under the names their forms give them: the hole, rotation and offset
// boxes, the test point, plated and SMD flags, the "Size And Shape" group and
// the mask expansions. Each dialog lays the boxes out in its own way and builds
// the flags row and the two groups through the routines here.

#include "board/editor/dialogs/StackSizeGroup.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace board {

struct TPadStackControls : TStackSizeRows {
  // The hole, rotation and offset boxes, not yet laid out.
  void CreateHoleBoxes();
  // "TestPoint" with the Top and Bottom test point, plated and SMD boxes.
  QHBoxLayout* BuildFlagsRow();
  QGroupBox* BuildSizeGroup();
  QGroupBox* BuildMaskGroup();
  TStackSizeSlots SizeSlots();

  QLineEdit* HoleSizeEdit = nullptr;
  QLineEdit* HoleYSizeEdit = nullptr;
  QComboBox* HoleShapeComboBox = nullptr;
  QLineEdit* HoleOrientationEdit = nullptr;
  QLineEdit* RotationLabelEdit = nullptr;
  QLineEdit* OfferXEdit = nullptr;
  QLineEdit* OfferEditY = nullptr;
  QLineEdit* SpecifyExpansionValueEdit = nullptr;
  QLineEdit* SolderSpecifyEdit = nullptr;
  QCheckBox* TestpointTopCheckBox = nullptr;
  QCheckBox* TestpointBottonCheckBox = nullptr;
  QCheckBox* PlatedCheckBox = nullptr;
  QCheckBox* SMDCheckBox = nullptr;
  QCheckBox* SolderForceOnTopCheckBox = nullptr;
  QCheckBox* SolderForceOnBottomCheckBox = nullptr;
  QRadioButton* SimpleRadioButton = nullptr;
  QRadioButton* TopMiddleBottomRadioButton = nullptr;
  QRadioButton* FullStackRadioButton = nullptr;
  QLineEdit* BottonXEdit = nullptr;
  QLineEdit* BottonYEdit = nullptr;
  QComboBox* BottonComboBox = nullptr;
  QPushButton* EditFullPadLayerDefinitionButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
};

}  // namespace board
