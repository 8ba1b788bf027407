#pragma once
// The via dialog: one placed via - its position relative to the origin, its
// locked and test-point flags and its via style, with a button to the via-style
// table. A style is taken only when it fits the via: both through, or both
// partial over the same layers.

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"
#include "geometry/GeoTypes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace board {

class TElecVia;
class TLayerStack;
class TNetSystem;
class TViaGroup;

class TPcbViaDialog : public QDialog {
 public:
  explicit TPcbViaDialog(QWidget* owner = nullptr);
  ~TPcbViaDialog() override;

  void InitDialog(TElecVia* via, TViaGroup* styles, std::string_view languageName, TPoint origin,
                  std::int32_t unitScale, const TLayerStack* layers, TNetSystem* nets);
  void ViaStackBitBtnClick();
  bool OKButtonClick();
  void FillViaStyles();

  QLineEdit* NetNameEdit = nullptr;
  QLineEdit* LocationXEdit = nullptr;
  QLineEdit* LocationYEdit = nullptr;
  QComboBox* ViaNameComboBox = nullptr;
  QPushButton* ViaStackBitBtn = nullptr;
  QCheckBox* LockedCheckBox = nullptr;
  QCheckBox* TestTopEn = nullptr;
  QCheckBox* TestBotEn = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  // Writes the boxes into the object, its location given as read.
  void ApplyChanges(TPoint at);

  TElecVia* Via = nullptr;
  TViaGroup* Styles = nullptr;
  const TLayerStack* Layers = nullptr;
  TNetSystem* Nets = nullptr;
  TPoint Origin{0, 0};
  std::int32_t UnitScale = 10000;
  TDisplayUnit Unit;
  std::string LanguageName;
};

}  // namespace board
