#pragma once
// The net dialog: name, colour, show flag and the width of every track segment of
// one net, and a button to the design rule editor. A name another net has already
// keeps the dialog open without a message; a width outside the net's width rule is
// dropped in online rule-check modes 0 and 1.

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"
#include "board/model/document/BrevanDatabase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace board {

class TNetSystem;
class TPCBDesignRuleSet;
class TSingleNet;

class TPcbNetDialog : public QDialog {
 public:
  explicit TPcbNetDialog(QWidget* owner = nullptr);
  ~TPcbNetDialog() override;

  void InitDialog(TSingleNet* net, std::int32_t unitScale, std::string_view languageName, TBrevanDatabase* board,
                  std::uint8_t onlineCheckMode, TPCBDesignRuleSet* rules, TNetSystem* nets);

  // True when the net took the values and the dialog closed with 1.
  bool OKButtonClick();
  void ColorPanelClick();
  void ColorEnCheckBoxClick();
  void RulesBitBtnClick();

  QLineEdit* NameEdit = nullptr;
  QLabel* ColorLabel = nullptr;
  QPushButton* ColorPanel = nullptr;
  QCheckBox* ColorEnCheckBox = nullptr;
  QCheckBox* ShowCheckBox = nullptr;
  QPushButton* RulesBitBtn = nullptr;
  QLineEdit* LengthEdit = nullptr;
  QLineEdit* WidthEdit = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  // The panel's colour, 0x00BBGGRR.
  std::int32_t PanelColor = 0;
  void SetPanelColor(std::int32_t color);

 private:
  TSingleNet* Net = nullptr;
  TNetSystem* Nets = nullptr;
  TPCBDesignRuleSet* Rules = nullptr;
  TBrevanDatabase* Board = nullptr;
  std::uint8_t Mode = 3;
  TDisplayUnit Unit;
  std::string LanguageName;
};

}  // namespace board
