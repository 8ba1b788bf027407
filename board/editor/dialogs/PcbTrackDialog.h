#pragma once
// The track dialog: one connection of a net - its end points and length shown,
// its locked flag and the width of its segments edited - and a button to the
// design rule editor. The width follows the net's width rule as in the net dialog.

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"
#include "board/model/document/BrevanDatabase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace board {

class TNetSystem;
class TPCBDesignRuleSet;
class TTrack;

class TPcbTrackDialog : public QDialog {
 public:
  explicit TPcbTrackDialog(QWidget* owner = nullptr);
  ~TPcbTrackDialog() override;

  void InitDialog(TTrack* track, std::int32_t unitScale, std::string_view languageName, TBrevanDatabase* board,
                  std::uint8_t onlineCheckMode, TPCBDesignRuleSet* rules, TNetSystem* nets);
  bool OkButtonClick();
  void RulesBitBtnClick();

  QLineEdit* NetNameEdit = nullptr;
  QLineEdit* StartXEdit = nullptr;
  QLineEdit* StartYEdit = nullptr;
  QLineEdit* EndXEdit = nullptr;
  QLineEdit* EndYEdit = nullptr;
  QLineEdit* LengthEdit = nullptr;
  QCheckBox* LockedCheckBox = nullptr;
  QPushButton* RulesBitBtn = nullptr;
  QLineEdit* WidthEdit = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TTrack* Track = nullptr;
  TNetSystem* Nets = nullptr;
  TBrevanDatabase* Board = nullptr;
  std::uint8_t Mode = 3;
  TDisplayUnit Unit;
  std::string LanguageName;
};

}  // namespace board
