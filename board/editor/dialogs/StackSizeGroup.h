#pragma once
// The "Size And Shape" group that the pad stack dialog, the footprint editor's
// pad dialog and the via style dialog build alike: the stack mode's radio
// buttons "Simple", "Top-Middle-Bottom" and "Full Stack", the column labels, a
// row of X size, Y size and shape ("Round", "Rectangle") for the Top, Middle
// and Bottom layers with its row label, and the full-stack editor's button.
// The controls go into the dialog's own members (the slots), named as its form
// names them.

#include <cstdint>

#include "board/editor/rules/RuleListRows.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace board {

class TPan;

// The members of one row: X size, Y size and shape.
struct TSizeRowSlots {
  QLineEdit*& X;
  QLineEdit*& Y;
  QComboBox*& Shape;
};

struct TStackSizeSlots {
  QRadioButton*& Simple;
  QRadioButton*& TopMiddleBottom;
  QRadioButton*& FullStack;
  QLabel*& XSizeLabel;
  QLabel*& YSizeLabel;
  QLabel*& ShapeLabel;
  QLabel*& TopLabel;
  QLabel*& MiddleLabel;
  QLabel*& BottomLabel;
  TSizeRowSlots Top;
  TSizeRowSlots Middle;
  TSizeRowSlots Bottom;
  QPushButton*& FullStackButton;
};

// The object names in which the forms differ; the labels and the Top and Middle
// rows are named alike in all of them.
struct TStackSizeNames {
  const char* Group;
  const char* Simple;
  const char* TopMiddleBottom;
  const char* FullStack;
  const char* BottomX;
  const char* BottomY;
  const char* BottomShape;
  const char* FullStackButton;
};

// The members that every form names alike: the column and row labels and the
// Top and Middle rows. A dialog holds them and adds the ones its form names in
// its own way.
struct TStackSizeRows {
  TStackSizeSlots SlotsWith(QRadioButton*& simple, QRadioButton*& topMiddleBottom, QRadioButton*& fullStack,
                            const TSizeRowSlots& bottom, QPushButton*& fullStackButton);

  QLabel* XSizeLabel = nullptr;
  QLabel* YSizeLabel = nullptr;
  QLabel* ShapeLabel = nullptr;
  QLabel* TopLabel = nullptr;
  QLabel* MiddleLabel = nullptr;
  QLabel* BottonLabel = nullptr;
  QLineEdit* TopXSizeEdit = nullptr;
  QLineEdit* TopYSizeEdit = nullptr;
  QComboBox* TopShapeComboBox = nullptr;
  QLineEdit* MiddleXSizeEdit = nullptr;
  QLineEdit* MiddleYSizeEdit = nullptr;
  QComboBox* MiddleComboBox = nullptr;
};

// Creates the controls into their slots and returns the group that holds them.
QGroupBox* BuildStackSizeGroup(const TStackSizeNames& names, const TStackSizeSlots& controls);

// The rows of a stack mode: the column labels and the Top row are shown in
// Simple (1) and Top-Middle-Bottom (2); the row labels and the Middle and Bottom
// rows only in Top-Middle-Bottom; the layer editor's button is enabled only in
// Full Stack (3).
void ShowStackModeRows(std::uint8_t mode, const TStackSizeSlots& controls);

// A row shows its layer's shape: the sizes as lengths and the kind - 1 in the
// combo; a row without a shape keeps its texts. `exactBoxes` sets the size boxes
// up to read back the exact sizes while untouched (ShowLengthInBox).
void ShowSizeRow(const TPan* shape, const TSizeRowSlots& row, const TDisplayUnit& unit, bool exactBoxes);
// The row's sizes and kind into its layer's shape (nothing without a shape); an
// untouched exact box gives its exact size back. True when the shape changed.
bool WriteSizeRow(TPan* shape, const TSizeRowSlots& row, const TDisplayUnit& unit);

}  // namespace board
