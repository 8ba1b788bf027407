#pragma once
// "String": one board text, edited on a private copy that OK writes back over
// the given text in one step and Cancel drops. The font chooser works on the
// copy too. For a component designator (mode 1) a click on the text opens the
// designator chooser.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/rules/RuleListRows.h"
#include "geometry/GeoTypes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace board {

class TLayerStack;
class TPCBText;

// Modes of the string dialog.
constexpr std::uint8_t kStringFree = 0;
constexpr std::uint8_t kStringDesignator = 1;
constexpr std::uint8_t kStringComment = 2;
constexpr std::uint8_t kStringFootprintText = 4;

class TFrmStringDialog : public QDialog {
 public:
  explicit TFrmStringDialog(QWidget* owner = nullptr);
  ~TFrmStringDialog() override;

  void InitDialog(TPCBText* text, std::int32_t scale, std::uint8_t mode, const std::vector<std::string>* designators,
                  std::string_view languageName, std::uint8_t positionLocked, const TPoint& origin,
                  const TLayerStack* layers);
  void OkButtonClick();
  void OK1Click() { OkButtonClick(); }
  void ESC1Click();
  void FontButtonClick();
  void TextComboBoxMouseDown();

  TPCBText& Copy() { return *Working; }

  QLineEdit* LocationXEdit = nullptr;
  QLineEdit* LocationYEdit = nullptr;
  QLineEdit* RotationEdit = nullptr;
  QGroupBox* ProperitesGroupBox = nullptr;
  QLineEdit* TextComboBox = nullptr;
  QComboBox* LayerComboBox = nullptr;
  QCheckBox* LockedCheckBox = nullptr;
  QCheckBox* MirrorCheckBox = nullptr;
  QPushButton* FontButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowProperties();
  // The boxes into the working copy; false, the copy unchanged, when a box was refused.
  bool SaveProperties();

  TPCBText* Given = nullptr;
  std::unique_ptr<TPCBText> Working;
  std::uint8_t Mode = kStringFree;
  const std::vector<std::string>* Designators = nullptr;
  std::string Language;
  TDisplayUnit UnitNow;
  TPoint Origin{0, 0};
  const TLayerStack* Layers = nullptr;
};

}  // namespace board
