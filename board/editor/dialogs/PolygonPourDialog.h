#pragma once
// The settings of one copper pour ("Polygon Pour"): layer, connected net, hatch
// track width and grid, hatch direction, the treatment of same-net objects and
// the removal of islands and dead copper. Written into the pour on OK only.

#include <QDialog>

#include <cstdint>
#include <string_view>

#include "board/editor/rules/RuleListRows.h"
#include "board/model/document/BrevanDatabase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace board {

class TSmartCopper;

class TPolygonPourForm : public QDialog {
 public:
  explicit TPolygonPourForm(QWidget* owner = nullptr);

  void InitDialog(TSmartCopper* pour, std::int32_t unitScale, std::string_view language, TBrevanDatabase* database);
  // Ticked: both lengths read "20" and the unit and are disabled (a solid pour).
  void AreaCheckBoxClick();
  void OkButtonClick();

  QComboBox* LayerComboBox = nullptr;
  QComboBox* ConnectNetComboBox = nullptr;
  QComboBox* FuGaiComboBox = nullptr;
  QCheckBox* AreaCheckBox = nullptr;
  QLineEdit* AreaEdit = nullptr;
  QCheckBox* DeadCopper = nullptr;
  QRadioButton* Hatch90Radio = nullptr;
  QRadioButton* Hatch45Radio = nullptr;
  QLineEdit* SolidRemoveLessEdit = nullptr;
  QLineEdit* HatchedGridSizeEdit = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TSmartCopper* Pour = nullptr;
  TBrevanDatabase* Database = nullptr;
  std::int32_t Scale = 10000;
  TDisplayUnit Unit;
  double ShownArea = 0;  // the area as shown at set-up, square display units
};

}  // namespace board
