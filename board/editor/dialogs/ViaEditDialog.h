#pragma once
// The via style dialog: edits one via style through a working copy - name, kind
// (through or partial) and span, hole, tenting, the stack mode and the sizes of
// its Top, Middle and Bottom rows, or of every layer through the via layer editor
// in Full Stack mode. The shape kinds stay as the style has them. OK checks the
// name and the span before the style takes the working copy. There is no hidden
// menu: Esc and Enter do not act.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/editor/dialogs/StackSizeGroup.h"
#include "board/editor/rules/RuleListRows.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace board {

class TLayerStack;
class TPan;
class TVia;
class TViaGroup;

class TViaEditDialog : public QDialog, public TStackSizeRows {
 public:
  explicit TViaEditDialog(QWidget* owner = nullptr);
  ~TViaEditDialog() override;

  // layerEdit 1 lets the kind and span be chosen; 0 locks them.
  void InitDialog(TVia* viaStyle, const TLayerStack* layers, std::string_view languageName, std::uint8_t layerEdit,
                  std::int32_t unitScale, const TViaGroup* table);

  // True when the style took the edited values and the dialog closed with 1.
  bool OKButtonClick();
  void RadioButton1Click() { ApplyStackMode(1); }
  void RadioButton2Click() { ApplyStackMode(2); }
  void RadioButton3Click() { ApplyStackMode(3); }
  void ThroughRadioClick();
  void PartialRadioClick();
  void EditLayerStackButtonClick();

  bool NameExists(std::string_view name) const;
  TVia& Working() { return *WorkingCopy; }

  QLineEdit* ViaNameEdit = nullptr;
  QRadioButton* ThroughRadio = nullptr;
  QRadioButton* PartialRadio = nullptr;
  QComboBox* StartComboBox = nullptr;
  QComboBox* EndComboBox = nullptr;
  QLineEdit* HoleSizeEdit = nullptr;
  QCheckBox* TentTopEn = nullptr;
  QCheckBox* TentBotEn = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QLineEdit* BottomXSizeEdit = nullptr;
  QLineEdit* BottomYSizeEdit = nullptr;
  QComboBox* BottomComboBox = nullptr;
  QPushButton* EditLayerStackButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void BuildForm();
  void ApplyStackMode(std::uint8_t mode);
  TStackSizeSlots SizeSlots();
  void ShowModeRows(std::uint8_t mode);
  void PickLayerShapes();
  void ShowSizes();

  TVia* ViaStyle = nullptr;  // edited; not owned
  const TViaGroup* Table = nullptr;
  const TLayerStack* Layers = nullptr;
  std::int32_t UnitScale = 10000;
  TDisplayUnit Unit;
  std::string LanguageName;
  std::uint8_t LayerEdit = 0;
  std::unique_ptr<TVia> WorkingCopy;
  TPan* TopShape = nullptr;  // parts of the working copy, or nil
  TPan* MiddleShape = nullptr;
  TPan* BottomShape = nullptr;
};

}  // namespace board
