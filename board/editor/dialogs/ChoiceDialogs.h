#pragma once
// Three small dialogs of the board frame's commands: the new layer of the selected
// graphic primitives ("Planar"), the settings of a serpentine track, and the
// footprint library a component's footprint is saved to ("Select Lib ").

#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/rules/RuleListRows.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace board {

class TLayerStack;
class TNetClass;
class TSnakeTrackSetup;

class TFrmPlanarDialog : public QDialog {
 public:
  explicit TFrmPlanarDialog(QWidget* owner = nullptr);

  // Lists the enabled and visible layers and selects the one named as the layer of
  // `layerCode`. The origin and the net class are kept; nothing reads them.
  void Load(std::int32_t* layerCode, TLayerStack* layerStack, std::string_view language, std::int32_t originX,
            std::int32_t originY, TNetClass* allNets);
  void LayerComboBoxChange();
  void KeepoutCheckBoxClick();
  void OKButtonClick();

  QLabel* PolygonImage = nullptr;
  QGroupBox* PropertiesGroupBox = nullptr;
  QLabel* LayerLabel = nullptr;
  QComboBox* LayerComboBox = nullptr;
  QLabel* NetLabel = nullptr;
  QComboBox* NetComboBox = nullptr;
  QCheckBox* LockedCheckBox = nullptr;
  QCheckBox* KeepoutCheckBox = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::int32_t* layerCode_ = nullptr;
  TLayerStack* layerStack_ = nullptr;
  std::int32_t originX_ = 0, originY_ = 0;
  TNetClass* allNets_ = nullptr;
};

class TSnakeTrackSetupDialog : public QDialog {
 public:
  explicit TSnakeTrackSetupDialog(QWidget* owner = nullptr);

  void Load(TSnakeTrackSetup* setup, std::int32_t unitScale, std::string_view language);
  void OKButtonClick();

  QLineEdit* WidthEdit = nullptr;
  QLineEdit* HeightEdit = nullptr;
  QLineEdit* GapEdit = nullptr;
  QComboBox* AngleModeComboBox = nullptr;
  QComboBox* directionComboBox = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TSnakeTrackSetup* setup_ = nullptr;
  TDisplayUnit unit_;
};

class TFrmSelectLibDlg : public QDialog {
 public:
  explicit TFrmSelectLibDlg(QWidget* owner = nullptr);

  // One row per library path: its file name and its folder (with the closing
  // separator). `chosen` receives the chosen row's path on OK.
  void Load(const std::vector<std::string>& paths, std::string* chosen);
  void OkButtonClick();

  QLabel* Label1 = nullptr;
  QTreeWidget* SelLibraryListView = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  std::string* chosen_ = nullptr;
};

}  // namespace board
