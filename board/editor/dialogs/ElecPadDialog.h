#pragma once
// The placed pad dialog: net, electrical type, position (free pads only), the
// mask-expansion sources and the pad stack of one pad placed on the board. The pad
// stack belongs to the footprint pad, so a new one is given to all pads of the old
// pad stack or to this pad only, and - for a real component - in the footprint
// every component shares or in a copy made for this component alone.

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"
#include "board/model/footprints/Footprint.h"
#include "geometry/GeoTypes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace board {

class TElecPad;
class TFotrelDatabase;
class TLayerStack;
class TNetSystem;
class TPCBComponent;

class TElecPadDialog : public QDialog {
 public:
  explicit TElecPadDialog(QWidget* owner = nullptr);
  ~TElecPadDialog() override;

  void InitDialog(TElecPad* pad, TPCBComponent* component, std::string_view languageName, TPoint origin,
                  std::int32_t unitScale, const TLayerStack* layers, TNetSystem* nets, TFotrelDatabase* library);
  void ModuleStackBitBtnClick();
  void OKButtonClick();
  void FillModuleKinds();
  void FillNetList();

  QComboBox* NetComboBox = nullptr;
  QLineEdit* RotationEdit = nullptr;
  QLineEdit* LocationXEdit = nullptr;
  QLineEdit* LocationYEdit = nullptr;
  QComboBox* ElectricalTypeComboBox = nullptr;
  QComboBox* ModuleKindComboBox = nullptr;
  QPushButton* ModuleStackBitBtn = nullptr;
  QLineEdit* FootPrintNameEdit = nullptr;
  QLineEdit* CompDeisgnatorEdit = nullptr;
  QLineEdit* DesignatorEdit = nullptr;
  QLineEdit* NumberEdit = nullptr;
  QCheckBox* PasteExpansionCheckBox = nullptr;
  QCheckBox* SolderExpansionCheckBox = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  // Writes the boxes into the object, its location given as read.
  void ApplyChanges(TPoint at);
  void ReplacePadModule(TFootprint* footprint, std::int32_t oldId, std::int32_t newId);

  TElecPad* Pad = nullptr;
  TPCBComponent* Component = nullptr;
  const TLayerStack* Layers = nullptr;
  TFotrelDatabase* Library = nullptr;
  TFootprint* Footprint = nullptr;
  TNetSystem* Nets = nullptr;
  std::int32_t UnitScale = 10000;
  TDisplayUnit Unit;
  TPoint Origin{0, 0};
  std::string LanguageName;
};

}  // namespace board
