// Board options and snap grid: the grid boxes from the step lists, the unit
// switch keeping the chosen positions and converting the sheet, OK's checks,
// Cancel, the snap grid dialog in both units.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "board/editor/dialogs/BoardOptionsDialog.h"
#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/shapes/PCBBoardOption.h"

namespace board {
namespace {

using BoardOptionsTest = DialogTest;

// Reads the list entries only, so text typed into an editable box does not show up here.
std::vector<std::string> Items(const QComboBox* box) {
  std::vector<std::string> items;
  for (int index = 0; index < box->count(); ++index) items.push_back(S(box->itemText(index)));
  return items;
}

// Lengths are stored in units of 1/10000 mil, so the sheet X of 100000 must appear as 10mils and
// the stored snap of 50000 as 5mils.
TEST_F(BoardOptionsTest, FillsFromTheOptions) {
  TPCBBoardOption option;
  option.SetSheetX(100000);
  TFrmBoardOptionsDialog dialog;
  dialog.InitDialog(&option, "English");
  EXPECT_EQ(dialog.UnitComboBox->currentText(), QStringLiteral("Imperial"));
  EXPECT_EQ(Items(dialog.SnapXComboBox), (std::vector<std::string>{"1mils", "5mils", "10mils", "20mils", "25mils",
                                                                    "50mils", "100mils"}));
  EXPECT_EQ(dialog.SnapXComboBox->currentText(), QStringLiteral("5mils"));
  // The range of a new board, 8 mils, is no list value: a last item shows it.
  EXPECT_EQ(dialog.RangeComboBox->count(), 8);
  EXPECT_EQ(dialog.RangeComboBox->currentText(), QStringLiteral("8mils"));
  EXPECT_EQ(dialog.Grid2ComboBox->count(), 5);
  EXPECT_EQ(dialog.SheetPositionXEdit->text(), QStringLiteral("10mils"));
  // setChecked does not emit clicked, so the handler is called by hand.
  dialog.ElectricalGridCheckBox->setChecked(false);
  dialog.ElectricalGridCheckBoxClick();
  EXPECT_FALSE(dialog.RangeComboBox->isEnabled());
  EXPECT_FALSE(dialog.SnapToBoardCheckBox->isEnabled());
}

// Goes from mils to millimetres and back, then presses OK, so that any loss on the way would show
// in the stored values. One millimetre is 393700 units.
TEST_F(BoardOptionsTest, UnitSwitchKeepsPositionsAndConvertsTheSheet) {
  TPCBBoardOption option;
  option.SetSheetX(100000);
  option.SetSheetWidth(50000);
  TFrmBoardOptionsDialog dialog;
  dialog.InitDialog(&option, "English");
  // Position 3 must survive both switches: 200000 / 393700 gives 0.508001mm, and OK has to store
  // exactly 200000 again.
  dialog.SnapYComboBox->setCurrentIndex(3);              // 20 mils
  dialog.CompXComboBox->setEditText(QStringLiteral("7"));  // typed, no list item
  dialog.SheetPositionYEdit->setText(QStringLiteral("-3"));  // no positive number: the stored value
  dialog.UnitComboBox->setCurrentIndex(0);
  dialog.UnitComboBoxChange();
  EXPECT_EQ(dialog.SnapYComboBox->currentText(), QStringLiteral("0.508001mm"));
  EXPECT_EQ(dialog.SnapXComboBox->currentText(), QStringLiteral("0.127mm"));
  // The typed 7 matches no list position, so the switch leaves the box empty.
  EXPECT_EQ(dialog.CompXComboBox->currentText(), QString());
  // 100000 / 393700 is 0.2540005, shown as 0.254001mm. That text is worth about 100000.2 units,
  // yet the sheet must come back as 10mils and 100000.
  EXPECT_EQ(dialog.SheetPositionXEdit->text(), QStringLiteral("0.254001mm"));
  EXPECT_EQ(dialog.SheetPositionWidthEdit->text(), QStringLiteral("0.127mm"));
  EXPECT_EQ(dialog.SheetPositionYEdit->text(), Q(LengthText(option.GetAreaY(), BoardOptionsUnit(0))));
  EXPECT_EQ(dialog.RangeComboBox->currentText(), QStringLiteral("0.2032mm"));
  dialog.UnitComboBox->setCurrentIndex(1);
  dialog.UnitComboBoxChange();
  EXPECT_EQ(dialog.SnapYComboBox->currentText(), QStringLiteral("20mils"));
  EXPECT_EQ(dialog.SheetPositionXEdit->text(), QStringLiteral("10mils"));
  dialog.OKButtonClick();
  EXPECT_EQ(option.GetSnapY(), 200000);
  EXPECT_EQ(option.GetComponentX(), TPCBBoardOption().GetComponentX());  // the emptied box keeps the value
  EXPECT_EQ(option.GetAreaX(), 100000);
  EXPECT_EQ(option.GetUnit(), 1);
}

TEST_F(BoardOptionsTest, OkTakesOnlyPositiveLengths) {
  struct Case {
    const char* sheetX;
    const char* grid2;
    std::int32_t expectedX;
    std::int32_t expectedGrid2;
  } cases[] = {
      {"25", "10", 250000, 100000},   {"-5", "5", 777, 1000000}, {"0", "9.9999", 777, 1000000},
      {"", "", 777, 1000000},         {"x", "20mils", 777, 200000}, {"1mm", "0.254mm", 393700, 100000},
  };
  for (const Case& c : cases) {
    TPCBBoardOption option;
    // An odd value that none of the typed texts can produce, so finding 777 afterwards proves that
    // the old value was kept.
    option.SetSheetX(777);
    TFrmBoardOptionsDialog dialog;
    dialog.InitDialog(&option, "English");
    dialog.SheetPositionXEdit->setText(QString::fromLatin1(c.sheetX));
    dialog.Grid2ComboBox->setEditText(QString::fromLatin1(c.grid2));
    // These two settings change in every case, to show that they are stored even when both lengths
    // are refused.
    dialog.MarkersComboBox->setCurrentIndex(1);
    dialog.DisplaySheetCheckBox->setChecked(true);
    dialog.OkEnterClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(option.GetAreaX(), c.expectedX) << c.sheetX;
    EXPECT_EQ(option.GetVisibleGrid2(), c.expectedGrid2) << c.grid2;
    EXPECT_EQ(option.GetGridMarkers(), 1);
    EXPECT_EQ(option.GetDisplaySheet(), 1);
  }
  TPCBBoardOption option;
  TFrmBoardOptionsDialog dialog;
  dialog.InitDialog(&option, "English");
  // Picks 100mils and the other unit, then leaves by Esc; the option must still hold the 50000 and
  // unit 1 of a new board.
  dialog.SnapXComboBox->setCurrentIndex(6);
  dialog.UnitComboBox->setCurrentIndex(0);
  dialog.ESC1Click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(option.GetSnapX(), 50000);
  EXPECT_EQ(option.GetUnit(), 1);
}

// Unlike the board options, this dialog takes zero. Empty or unreadable text leaves the value
// alone, and a suffix beats the board's unit even with blanks behind it: 10mil in a millimetre
// board gives 100000.
TEST_F(BoardOptionsTest, SnapGridDialog) {
  struct Case {
    std::uint8_t unit;
    std::int32_t value;
    const char* shown;
    const char* typed;
    std::int32_t expected;
  } cases[] = {
      {1, 12345, "1.234mils", "", 12345},  {1, 50000, "5mils", "2.5", 25000},  {0, 12345, "0.0314mm", "1", 393700},
      {1, 50000, "5mils", "0", 0},          {1, 50000, "5mils", "abc", 50000}, {0, 393700, "1mm", "10mil  ", 100000},
  };
  for (const Case& c : cases) {
    TPCBBoardOption option;
    option.SetUnit(c.unit);
    // The dialog writes its result into this variable, which is declared first so that it outlives
    // the dialog.
    std::int32_t snap = c.value;
    TFormSetGridDialog dialog;
    dialog.InitDialog(snap, &option, "English");
    // The shown text can be coarser than the value: 12345 units are 1.2345 mils but read
    // 1.234mils. Emptying the field must still give back 12345, not the rounded 12340.
    EXPECT_EQ(dialog.GridEdit->text(), QString::fromLatin1(c.shown));
    dialog.GridEdit->setText(QString::fromLatin1(c.typed));
    dialog.OKButtonClick();
    EXPECT_EQ(snap, c.expected) << c.typed;
  }
  std::int32_t snap = 50000;
  TPCBBoardOption option;
  TFormSetGridDialog dialog;
  dialog.InitDialog(snap, &option, "English");
  // A valid entry, so only the Esc path can be what keeps 50000.
  dialog.GridEdit->setText(QStringLiteral("9"));
  dialog.setGridSizeESCClick();
  EXPECT_EQ(snap, 50000);
}

TEST_F(BoardOptionsTest, Captions) {
  // Each line is an identifier, a tab and the text. The captions have to be written before
  // InitDialog, which applies them for the language named Test; both dialogs draw on the same set.
  WriteCaptions("621\tOptions\n622\tUnits\n1811\tSnap\n502\tBack\n");
  TPCBBoardOption option;
  TFrmBoardOptionsDialog dialog;
  dialog.InitDialog(&option, "Test");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
  EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("MeasurementGroupBox"))->title(), QStringLiteral("Units"));
  EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("Back"));
  std::int32_t snap = 1;
  TFormSetGridDialog grid;
  grid.InitDialog(snap, &option, "Test");
  EXPECT_EQ(grid.windowTitle(), QStringLiteral("Snap"));
}

}  // namespace
}  // namespace board
