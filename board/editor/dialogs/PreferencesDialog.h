#pragma once
// The board editor preferences: editing options, display switches, the display
// mode of every object kind and the teardrop defaults, on a working copy of the
// user settings that Apply, OK, Enter and Save copy back into the caller's
// settings (setting the caller's changed flag). Save and Load write and read a
// preference file ("*.PCBProf"), which holds a selection of the settings.

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace board {

class TColorPanel;
class TPCBiniData;

class TFrmPreferencesDialog : public QDialog {
 public:
  // The twelve object kinds of the "Show / Hide" page, in the form's order.
  static constexpr int kKindCount = 12;

  explicit TFrmPreferencesDialog(QWidget* owner = nullptr);
  ~TFrmPreferencesDialog() override;

  // Captions, the caller's settings and changed flag; the working copy becomes a
  // copy of the settings and is shown.
  void Init(TPCBiniData* settings, std::uint8_t* changedFlag, std::string_view language);
  void SetActiveLanguage(std::string_view language);

  void SettingsToControls(const TPCBiniData& settings);
  void ControlsToSettings(TPCBiniData& settings);
  // Controls to the working copy, the working copy to the caller's settings, flag 1.
  void ApplySettings();
  void OKButtonClick();
  void SetToDefaultsButtonClick();
  void AllModesClick(int mode);
  void TeardropShapeClick(int shape);
  // An up-down arrow of a ratio: the edit's integer moves by `step`; the length
  // ratio's down arrow stops at 0 (`floorZero`). An unreadable text is left alone.
  void RatioArrowClick(QLineEdit* edit, int step, bool floorZero);
  void SystemPanelClick();
  void LeftBGColorPanelClick();
  // Apply, then the file chosen by SaveFileChooser; an existing file is replaced
  // only after a Yes, and No asks for a file again.
  void SaveButtonClick();
  void LoadButtonClick();
  // Loads a preference file into the working copy and shows it; false when the file
  // was refused.
  bool LoadPreferenceFile(const std::string& path);

  TPCBiniData& Working() { return *WorkingCopy; }
  int SelectedTeardropShape() const { return TeardropShape; }

  // The save dialog; returns nullopt when the user cancels. Tests replace it.
  std::function<std::optional<std::string>()> SaveFileChooser;
  // The colour dialog: true, with the colour chosen, on OK. Tests replace it.
  std::function<bool(std::int32_t&)> ChooseColor;

  QTabWidget* PageControl = nullptr;
  QComboBox* CursorTypeComboBox = nullptr;
  QLineEdit* RotationStepEdit = nullptr;
  QCheckBox* PlowThroughPolygonsCheckBox = nullptr;
  QCheckBox* RestrictCheckBox = nullptr;
  QCheckBox* SmartComponentNudgeCheckBox = nullptr;
  QCheckBox* StretchTracesCheckBox = nullptr;
  QComboBox* RepourComboBox = nullptr;
  QCheckBox* SnapToCenterCheckBox = nullptr;
  QCheckBox* GenralProtectCheckBox = nullptr;
  QCheckBox* GenralClickCheckBox = nullptr;
  QButtonGroup* OnlineDRCRadioGroup = nullptr;
  QButtonGroup* LineAngleRadioGroup = nullptr;
  QCheckBox* RmDup = nullptr;
  QCheckBox* ShowTestPointsCheckBox = nullptr;
  QCheckBox* ShowOriginMarkerCheckBox = nullptr;
  QCheckBox* ShowStatusCheckBox = nullptr;
  QCheckBox* ShowPadNetsCheckBox = nullptr;
  QCheckBox* ShowPadNumbersCheckBox = nullptr;
  QCheckBox* ShowViaNetsCheckBox = nullptr;
  QCheckBox* DisplaySingleCheckBox = nullptr;
  QCheckBox* DisplayTransparentCheckBox = nullptr;
  QCheckBox* DragScreenDisplayCheckBox = nullptr;
  QCheckBox* ShowAllPinsCheckBox = nullptr;
  QCheckBox* LayerDefaultColorCheckBox = nullptr;
  TColorPanel* LeftBGColorPanel = nullptr;
  QCheckBox* CreateImportReportCheckBox = nullptr;
  QPushButton* SystemPanel = nullptr;
  std::array<QButtonGroup*, kKindCount> ModeGroups{};
  QCheckBox* DisplayTeardrop = nullptr;
  QCheckBox* AutoAdjust = nullptr;
  std::array<QPushButton*, 3> ShapePanels{};
  std::array<QLabel*, 3> ShapeImages{};
  QLineEdit* LengthRatioEdit = nullptr;
  QLineEdit* WidthRatioEdit = nullptr;
  QToolButton* LengthRatioUpButton = nullptr;
  QToolButton* LengthRatioDownButton = nullptr;
  QToolButton* WidthRatioUpButton = nullptr;
  QToolButton* WidthRatioDownButton = nullptr;
  QPushButton* SetToDefaultsButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* LoadButton = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  void BuildForm();
  QWidget* BuildGeneralPage();
  QWidget* BuildDisplayPage();
  QWidget* BuildShowHidePage();
  QWidget* BuildTeardropPage();

  std::unique_ptr<TPCBiniData> WorkingCopy;
  TPCBiniData* Target = nullptr;         // the caller's settings; not owned
  std::uint8_t* ChangedFlag = nullptr;   // the caller's; not owned
  std::string Language;
  int TeardropShape = 0;
};

}  // namespace board
