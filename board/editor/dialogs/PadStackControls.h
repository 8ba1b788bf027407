#pragma once
// The controls that the pad stack dialog and the footprint editor's pad dialog
// share, under the names their forms give them: the hole, rotation and offset
// boxes, the test point, plated and SMD flags, the "Size And Shape" group and
// the mask expansions. Each dialog lays the boxes out in its own way and builds
// the flags row and the two groups through the routines here; the pad stack's
// fields and its Top, Middle and Bottom rows are shown and written back here too.

#include <cstdint>
#include <span>
#include <string_view>

#include "board/editor/dialogs/StackSizeGroup.h"

class QCheckBox;
class QDialog;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace board {

class TPadModule;
class TPan;
struct TCaptionTarget;

struct TPadStackControls : TStackSizeRows {
  // The hole, rotation and offset boxes, not yet laid out.
  void CreateHoleBoxes();
  // "TestPoint" with the Top and Bottom test point, plated and SMD boxes.
  QHBoxLayout* BuildFlagsRow();
  QGroupBox* BuildSizeGroup();
  QGroupBox* BuildMaskGroup();
  TStackSizeSlots SizeSlots();

  // The captions of the dialog's title (1031) and of the controls here, with the
  // dialog's own `more`, from the language's table.
  static void ApplyPadStackCaptions(QDialog& dialog, std::string_view language,
                                    std::span<const TCaptionTarget> more);
  // The pad stack's hole, rotation, offsets, mask expansions and flags into their boxes.
  void ShowStackFields(const TPadModule& stack, const TDisplayUnit& unit);
  // Checks the stack mode's radio button; the mode it stands for, Simple (1) for
  // any mode but 1 to 3.
  std::uint8_t CheckStackModeButton(std::uint8_t mode);
  // The shapes the rows of a mode stand for: Simple's Top row is layer 1's shape,
  // Top-Middle-Bottom's rows those of layers 1, 0 and 48; none in Full Stack.
  void PickRowShapes(TPadModule& stack, std::uint8_t mode);
  // The stack takes the mode; the mode's rows show and hold their shapes.
  void ShowStackMode(TPadModule& stack, std::uint8_t mode, const TDisplayUnit& unit, bool exactBoxes);
  // The rows of the stack's mode into their shapes (Top, Bottom, then Middle),
  // chosen again first; true when a shape changed.
  bool WriteStackRows(TPadModule& stack, const TDisplayUnit& unit);
  // Every edited length box that the stack would take refused as TakeLengthBox
  // refuses it, a shape's size of 0 too (a hole of 0 is none, which a stack with
  // a shape may have): the first refusal shown (RefuseBox) and false; true when
  // every box can be taken.
  bool TakeStackBoxes(const TPadModule& stack, const TDisplayUnit& unit);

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
  TPan* TopShape = nullptr;  // the rows' shapes: parts of the edited pad stack, or nil
  TPan* MiddleShape = nullptr;
  TPan* BottomShape = nullptr;
};

}  // namespace board
