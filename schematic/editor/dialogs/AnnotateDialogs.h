#pragma once
// The settings of the two annotation commands: the annotate dialog (numbering
// order with its picture, scope, start number, error range) and the re-annotate
// dialog (scope only). Both are read by the main window after OK.

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "schematic/editor/dialogs/DialogFrame.h"

namespace schematic {

// The order pictures under the program folder, by order 0..3.
std::string AnnotateOrderPicture(int order);

class TCompAnnotateDlg : public TSchPropertyDialog {
 public:
  explicit TCompAnnotateDlg(QWidget* parent = nullptr);

  QGroupBox* rgSelDir;
  std::array<QRadioButton*, 4> OrderButtons{};
  QButtonGroup* Orders;
  QLabel* imgCompAnnotate;
  QLabel* ScopeLabel;
  QComboBox* ComboBox1;
  QLabel* NumberLabel;
  QLineEdit* NumberEidt;
  QLabel* AccuracyLabel;
  QLineEdit* Accuracy;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  void InitInfo(std::string_view language, std::int32_t unitScale);
  void SetActiVeLanguage(std::string_view language);
  // Chooses an order as a click on its item does, with its picture.
  void rgSelDirClick();
  // Loads the picture of the chosen order when its file exists.
  void ShowOrderPicture();
  // Reads the error range.
  void ModifyInfo() override;

  int GetOrder() const;
  int GetScope() const { return ComboBox1->currentIndex(); }
  // 1 for an empty field; otherwise the text as a whole number. A text that is
  // not one throws std::invalid_argument with the toolkit's conversion message.
  std::int32_t GetStartNumber() const;
  std::int32_t GetErrorRange() const { return errorRange_; }
  // The range shown by InitInfo (the main window keeps it between uses).
  void SetErrorRange(std::int32_t range) { errorRange_ = range; }

 private:
  std::int32_t errorRange_ = 0;
};

class TCompReAnnotateDlg : public TSchPropertyDialog {
 public:
  explicit TCompReAnnotateDlg(QWidget* parent = nullptr);

  QLabel* ScopeLabel;
  QComboBox* ComboBox1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  void InitInfo(std::string_view language);
  void ModifyInfo() override {}
  int GetScope() const { return ComboBox1->currentIndex(); }
};

}  // namespace schematic
