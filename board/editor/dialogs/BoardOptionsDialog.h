#pragma once
// "Board Options": the board's display unit, snap, component and electrical
// grids, visible grids and sheet, written into the option object on OK.
// "Set Snap Grid Size": one snap step into the caller's variable.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace board {

class TPCBBoardOption;

// The unit of the board options dialog by the unit index: 0 Metric (mm, six
// decimals), 1 Imperial (mils, four decimals).
TDisplayUnit BoardOptionsUnit(std::int32_t index);

class TFrmBoardOptionsDialog : public QDialog {
 public:
  explicit TFrmBoardOptionsDialog(QWidget* owner = nullptr);

  void InitDialog(TPCBBoardOption* option, std::string_view languageName);
  void SetActiVeLanguage(std::string_view languageName);

  void UnitComboBoxChange();
  void ElectricalGridCheckBoxClick();
  void OKButtonClick();
  void OkEnterClick();
  void ESC1Click();

  const TDisplayUnit& Unit() const { return UnitNow; }

  QComboBox* UnitComboBox = nullptr;
  QComboBox* SnapXComboBox = nullptr;
  QComboBox* SnapYComboBox = nullptr;
  QComboBox* CompXComboBox = nullptr;
  QComboBox* CompYComboBox = nullptr;
  QCheckBox* ElectricalGridCheckBox = nullptr;
  QComboBox* RangeComboBox = nullptr;
  QCheckBox* SnapToBoardCheckBox = nullptr;
  QComboBox* MarkersComboBox = nullptr;
  QComboBox* Grid1ComboBox = nullptr;
  QComboBox* Grid2ComboBox = nullptr;
  QLineEdit* SheetPositionXEdit = nullptr;
  QLineEdit* SheetPositionYEdit = nullptr;
  QLineEdit* SheetPositionWidthEdit = nullptr;
  QLineEdit* SheetPositionHeightEdit = nullptr;
  QCheckBox* DisplaySheetCheckBox = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  // The seven grid boxes in the order of `GridValue`.
  std::array<QComboBox*, 7> GridBoxes() const;
  std::int32_t GridValue(std::size_t box) const;
  std::int32_t GridStep(std::size_t box, std::uint8_t index) const;
  void FillGridBoxes();
  std::array<QLineEdit*, 4> SheetEdits() const;
  std::int32_t SheetValue(std::size_t edit) const;

  TPCBBoardOption* Option = nullptr;
  std::int32_t UnitIndex = 1;
  TDisplayUnit UnitNow;
};

class TFormSetGridDialog : public QDialog {
 public:
  explicit TFormSetGridDialog(QWidget* owner = nullptr);

  // Shows the value in the option's unit (mils with three decimals, or mm with
  // four); OK writes the typed length into `snap`.
  void InitDialog(std::int32_t& snap, const TPCBBoardOption* option, std::string_view languageName);
  void OKButtonClick();
  void OkEnterClick();
  void setGridSizeESCClick();

  QLineEdit* GridEdit = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::int32_t* Snap = nullptr;
  const TPCBBoardOption* Option = nullptr;
  TDisplayUnit UnitNow;
};

}  // namespace board
