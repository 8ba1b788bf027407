#pragma once
// "Setup Combine Board": the array of copies of a selected piece of board (a
// panel): counts and distances across and down, whether the distance is shown
// with the mouse instead, and whether the selection goes into another board.

#include <QDialog>

#include <cstdint>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace board {

struct TArraySetup;

class TCombineDialog : public QDialog {
 public:
  explicit TCombineDialog(QWidget* owner = nullptr);

  // Edits `setup` in place; `confirmOnMouse` is the caller's flag.
  void InitInfo(TArraySetup* setup, std::uint8_t* confirmOnMouse, std::int32_t unitScale, std::string_view language);
  // Writes the counts and increments back (OK and Enter).
  void ModifyInfo();
  void GaponMouseClick();
  // Writes the combine flag at once: Cancel does not take it back.
  void OtherPCBEnClick();
  void OkbtnClick();

  QGroupBox* HorizontalGroupBox = nullptr;
  QLineEdit* HorizontalCountEdit = nullptr;
  QLineEdit* HorizontalIncEdit = nullptr;
  QGroupBox* VerticalGroupBox = nullptr;
  QLineEdit* VerticalCountEdit = nullptr;
  QLineEdit* VerticalIncEdit = nullptr;
  QCheckBox* GaponMouse = nullptr;
  QCheckBox* OtherPCBEn = nullptr;
  QPushButton* Okbtn = nullptr;
  QPushButton* Cancelbtn = nullptr;

 private:
  TArraySetup* setup_ = nullptr;
  std::uint8_t* confirmOnMouse_ = nullptr;
  TDisplayUnit unit_;
};

}  // namespace board
