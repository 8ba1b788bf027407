/*
 * Builds and runs a size and shape group whose controls live in the members of whichever dialog
 * uses it. The slots are references to the dialog's pointers, so they can be bound while those are
 * still null; BuildStackSizeGroup then creates the widgets and fills the pointers in. The other
 * functions use the widgets through the same slots and must run after it. ShowSizeRow and
 * WriteSizeRow are a pair that moves one layer's sizes and shape kind to the boxes and back.
 */
#include "board/editor/dialogs/StackSizeGroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <initializer_list>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/pads/Pan.h"

namespace board {

namespace {

// The order of the items carries meaning: index + 1 is the shape kind, so Round is 1 and Rectangle
// is 2. ShowSizeRow and WriteSizeRow both count on it.
QComboBox* ShapeCombo(const char* name) {
  auto* combo = Named(new QComboBox, name);
  combo->addItems({QStringLiteral("Round"), QStringLiteral("Rectangle")});
  return combo;
}

}  // namespace

// The slots are filled by position, so this list must follow the member order of TStackSizeSlots;
// two swapped labels would still compile. The result refers to this object's members and to the
// caller's pointers, and must not outlive either.
TStackSizeSlots TStackSizeRows::SlotsWith(QRadioButton*& simple, QRadioButton*& topMiddleBottom,
                                          QRadioButton*& fullStack, const TSizeRowSlots& bottom,
                                          QPushButton*& fullStackButton) {
  return {simple,
          topMiddleBottom,
          fullStack,
          XSizeLabel,
          YSizeLabel,
          ShapeLabel,
          TopLabel,
          MiddleLabel,
          BottonLabel,
          {TopXSizeEdit, TopYSizeEdit, TopShapeComboBox},
          {MiddleXSizeEdit, MiddleYSizeEdit, MiddleComboBox},
          bottom,
          fullStackButton};
}

// Works on a grid of five columns: radio buttons in column 0, row labels in column 1, and X, Y and
// shape in columns 2 to 4 with their headings in row 0. The slots are const, but their members are
// references, so the dialog's pointers can still be set. The returned group has no parent yet; the
// caller has to place it.
QGroupBox* BuildStackSizeGroup(const TStackSizeNames& names, const TStackSizeSlots& controls) {
  auto* group = Named(new QGroupBox(QStringLiteral("Size And Shape")), names.Group);
  auto* grid = new QGridLayout(group);
  const struct {
    QRadioButton*& radio;
    const char* caption;
    const char* name;
  } modes[] = {{controls.Simple, "Simple", names.Simple},
               {controls.TopMiddleBottom, "Top-Middle-Bottom", names.TopMiddleBottom},
               {controls.FullStack, "Full Stack", names.FullStack}};
  const struct {
    QLabel*& label;
    const char* name;
    const char* caption;
  } columns[] = {{controls.XSizeLabel, "XSizeLabel", "X-Size"},
                 {controls.YSizeLabel, "YSizeLabel", "Y-Size"},
                 {controls.ShapeLabel, "ShapeLabel", "Shape"}};
  for (int i = 0; i < 3; ++i) {
    modes[i].radio = Named(new QRadioButton(QString::fromLatin1(modes[i].caption)), modes[i].name);
    // Adding to the grid makes the group the button's parent. The three buttons thus become
    // siblings, and Qt keeps one of them checked at a time without a QButtonGroup.
    grid->addWidget(modes[i].radio, i, 0);
  }
  for (int i = 0; i < 3; ++i) {
    columns[i].label = NamedLabel(columns[i].name, columns[i].caption);
    grid->addWidget(columns[i].label, 0, i + 2);
  }
  const struct {
    QLabel*& label;
    const char* labelName;
    const char* caption;
    const TSizeRowSlots& row;
    const char* x;
    const char* y;
    const char* shape;
  } rows[] = {
      {controls.TopLabel, "TopLabel", "Top", controls.Top, "TopXSizeEdit", "TopYSizeEdit", "TopShapeComboBox"},
      {controls.MiddleLabel, "MiddleLabel", "Middle", controls.Middle, "MiddleXSizeEdit", "MiddleYSizeEdit",
       "MiddleComboBox"},
      {controls.BottomLabel, "BottonLabel", "Bottom", controls.Bottom, names.BottomX, names.BottomY,
       names.BottomShape},
  };
  for (int i = 0; i < 3; ++i) {
    const auto& row = rows[i];
    row.label = NamedLabel(row.labelName, row.caption);
    row.row.X = Named(new QLineEdit, row.x);
    row.row.Y = Named(new QLineEdit, row.y);
    row.row.Shape = ShapeCombo(row.shape);
    // Row 0 belongs to the headings, so the Top, Middle and Bottom layers take grid rows 1 to 3,
    // and row 4 is left for the button below.
    grid->addWidget(row.label, i + 1, 1);
    grid->addWidget(row.row.X, i + 1, 2);
    grid->addWidget(row.row.Y, i + 1, 3);
    grid->addWidget(row.row.Shape, i + 1, 4);
  }
  controls.FullStackButton =
      Named(new QPushButton(QStringLiteral("Edit Full Layer Definition...")), names.FullStackButton);
  grid->addWidget(controls.FullStackButton, 4, 0, 1, 5);
  return group;
}

// Mode 1 leaves the headings and the Top row without its label, mode 2 shows everything, and mode
// 3 hides all rows and enables the button. Hidden boxes keep their contents.
void ShowStackModeRows(std::uint8_t mode, const TStackSizeSlots& controls) {
  const std::initializer_list<QWidget*> simpleRows = {controls.XSizeLabel, controls.YSizeLabel, controls.ShapeLabel,
                                                      controls.Top.X,      controls.Top.Y,      controls.Top.Shape};
  const std::initializer_list<QWidget*> layeredRows = {controls.TopLabel,     controls.MiddleLabel, controls.BottomLabel,
                                                       controls.Middle.X,     controls.Middle.Y,    controls.Middle.Shape,
                                                       controls.Bottom.X,     controls.Bottom.Y,    controls.Bottom.Shape};
  for (QWidget* w : simpleRows) w->setVisible(mode != 3);
  for (QWidget* w : layeredRows) w->setVisible(mode == 2);
  controls.FullStackButton->setEnabled(mode == 3);
}

void ShowSizeRow(const TPan* shape, const TSizeRowSlots& row, const TDisplayUnit& unit, bool exactBoxes) {
  if (shape == nullptr) return;
  if (exactBoxes) {
    ShowLengthInBox(row.X, shape->GetXSize(), unit);
    ShowLengthInBox(row.Y, shape->GetYSize(), unit);
  } else {
    row.X->setText(LengthQ(shape->GetXSize(), unit));
    row.Y->setText(LengthQ(shape->GetYSize(), unit));
  }
  // A kind other than 1 or 2 has no item, and the combo then stands at no selection (index -1).
  row.Shape->setCurrentIndex(static_cast<int>(shape->GetShape()) - 1);
}

// Returns false for a missing shape, so a caller can combine the results of several rows.
bool WriteSizeRow(TPan* shape, const TSizeRowSlots& row, const TDisplayUnit& unit) {
  if (shape == nullptr) return false;
  const std::int32_t xSize = ReadLengthBox(row.X, unit, shape->GetXSize());
  const std::int32_t ySize = ReadLengthBox(row.Y, unit, shape->GetYSize());
  // Compared before the setters run; afterwards the sizes would be equal and the change would be
  // lost.
  bool changed = xSize != shape->GetXSize() || ySize != shape->GetYSize();
  shape->SetXSize(xSize);
  shape->SetYSize(ySize);
  // Without a selection the shape keeps its kind, so one that the combo cannot show survives a
  // write of the sizes. Otherwise index 1 is stored as kind 2.
  if (row.Shape->currentIndex() >= 0) {
    const auto kind = static_cast<std::uint8_t>(row.Shape->currentIndex() + 1);
    changed = changed || kind != shape->GetShape();
    shape->SetShape(kind);
  }
  return changed;
}

}  // namespace board
