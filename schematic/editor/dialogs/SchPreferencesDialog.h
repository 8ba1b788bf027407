#pragma once
// The schematic preferences: a working copy of the editor's settings record on
// five pages (Schematic, Graphical Editing, Compiler, Default Primitives, Grids),
// copied back only by OK. Save and Load exchange the copy with a preferences file
// ("*.RIRUde") through the saver and loader plug-ins. The line defaults dialog
// edits both default lines at once.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/editor/dialogs/DialogFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTreeWidget;

namespace symvar {
class TSchfigParameter;
}

namespace schematic {

class TGridStack;
class TLine;
class TSchiniData;
class TSchUserSettings;

// The line defaults: shows the second line, OK writes width, colour and style into both.
class TTParamLinedialog : public TSchPropertyDialog {
 public:
  explicit TTParamLinedialog(QWidget* owner = nullptr);
  void InitInfo(TLine& first, TLine& second, std::string_view language);
  void ModifyInfo() override;
  void FormShow() override;

  QComboBox* LineWidthComboBox = nullptr;
  TColorPanel* ColorPanel = nullptr;
  QComboBox* LineStyleComboBox = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  TLine* First = nullptr;
  TLine* Second = nullptr;
  QLabel* Picture = nullptr;
  QLabel* WidthLabel = nullptr;
  QLabel* ColorLabel = nullptr;
  QLabel* StyleLabel = nullptr;
};

// One unit system's four parallel grid lists (snap, electrical, visible, code).
struct TGridLists {
  QTreeWidget* Snap = nullptr;
  QTreeWidget* Electrical = nullptr;
  QTreeWidget* Visible = nullptr;
  QTreeWidget* Code = nullptr;
  bool Imperial = true;
};

class TFrmPerencesdialog : public TSchPropertyDialog {
 public:
  explicit TFrmPerencesdialog(QWidget* owner = nullptr);
  ~TFrmPerencesdialog() override;

  void InitInfo(TSchiniData& settings, std::string_view languageName);
  void SetActiVeLanguage(std::string_view languageName);
  // Fills pages by fill code: 0 all, 1 Schematic, 2 Graphical Editing, 3 Compiler,
  // 4 Default Primitives, 5 Grids.
  void ShowPages(int code);
  void ModifyInfo() override;
  void OKButtonClick() override;

  void SaveButton1Click();
  void loadButton1Click();
  void WriteSchCfgFile(const std::string& fileName);
  void ReadSchCfgFile(const std::string& fileName);
  // "Default(page)" for the tab shown, "Default(ALL)".
  void Defaultpage1Click();
  void DefaultALL1Click();

  // The grids page: operations of a unit system's menus at the selected row of
  // the list whose menu was opened.
  void ShowGridPreset(TGridLists& lists, int preset);
  void AddGridSetting(TGridLists& lists, QTreeWidget* from, const QString& value);
  void RemoveGridSetting(TGridLists& lists, QTreeWidget* from);
  void MoveGridSetting(TGridLists& lists, QTreeWidget* from, int step);
  void ReplicateGridSetting(TGridLists& lists, QTreeWidget* from);
  // The popup menu of a value list.
  QMenu* GridMenu(QTreeWidget* list) const;

  // The default primitives page.
  void EditValuesButtonClick();
  void ResetButtonClick();
  void ResetAllButtonClick();
  // "Save As..." and "Load...": the default objects to and from a file the user picks.
  void SaveAsButtonClick();
  void LoadFigButtonClick();

  TSchUserSettings& Working() const { return *Copy; }

  QTabWidget* PageControl = nullptr;
  QPushButton* DefaultsButton = nullptr;
  QMenu* DefaultsMenu = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* LoadButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  // Schematic
  QCheckBox* DragOrthogonalBox = nullptr;
  QCheckBox* OptimizeWiresBox = nullptr;
  QCheckBox* ComponentsCutWiresBox = nullptr;
  QCheckBox* InPlaceEditingBox = nullptr;
  QCheckBox* CtrlDoubleClickBox = nullptr;
  QCheckBox* ConvertCrossBox = nullptr;
  QCheckBox* DisplayCrossOversBox = nullptr;
  QCheckBox* NoERCMarkersBox = nullptr;
  QLineEdit* IncrementEdit = nullptr;
  QRadioButton* AlphaButton = nullptr;
  QRadioButton* NumericButton = nullptr;
  QLineEdit* PinNameEdit = nullptr;
  QLineEdit* PinNumberEdit = nullptr;
  QLineEdit* PowerGroundEdit = nullptr;
  QLineEdit* SignalGroundEdit = nullptr;
  QLineEdit* EarthEdit = nullptr;
  QComboBox* ScopeComboBox = nullptr;
  QComboBox* SheetSizeComboBox = nullptr;
  QLabel* MilSizeLabel = nullptr;
  QLabel* MmSizeLabel = nullptr;
  QPushButton* TemplatePanel = nullptr;
  QLineEdit* TemplateEdit = nullptr;
  // Graphical Editing
  QCheckBox* ClipboardReferenceBox = nullptr;
  QCheckBox* DoubleClickInspectorBox = nullptr;
  QCheckBox* ClickClearsBox = nullptr;
  QCheckBox* ShiftClickBox = nullptr;
  QCheckBox* AlwaysDragBox = nullptr;
  QCheckBox* ImportReportBox = nullptr;
  QComboBox* AutoPanStyleComboBox = nullptr;
  QScrollBar* AutoPanSpeedBar = nullptr;
  QLineEdit* StepSizeEdit = nullptr;
  QLineEdit* ShiftStepSizeEdit = nullptr;
  QComboBox* CursorTypeComboBox = nullptr;
  QLineEdit* StackSizeEdit = nullptr;
  TColorPanel* SelectionColorPanel = nullptr;
  // Compiler: the disabled list whose columns head the three level rows.
  QTreeWidget* CompilerHeader = nullptr;
  QCheckBox* FatalShownBox = nullptr;
  QCheckBox* ErrorShownBox = nullptr;
  QCheckBox* WarningShownBox = nullptr;
  TColorPanel* FatalColorPanel = nullptr;
  TColorPanel* ErrorColorPanel = nullptr;
  TColorPanel* WarningColorPanel = nullptr;
  QCheckBox* DuplicateNamesBox = nullptr;
  // Default Primitives
  QListWidget* PrimitivesListBox2 = nullptr;
  QPushButton* EditValuesButton = nullptr;
  QPushButton* ResetButton = nullptr;
  QPushButton* ResetAllButton = nullptr;
  QPushButton* SaveAsButton = nullptr;
  QPushButton* LoadFigButton = nullptr;
  QCheckBox* PermanentBox = nullptr;
  // Grids
  QComboBox* LineGrid = nullptr;
  TColorPanel* GridColorPanel = nullptr;
  TGridLists ImperialLists;
  TGridLists MetricLists;

 private:
  void ShowSheetSize(int index);
  void ShowGrids();
  void ShowGridStack(TGridLists& lists, const TGridStack& stack);
  void StoreGrids(TGridLists& lists, TGridStack& stack);
  void BuildGridMenus(TGridLists& lists);

  std::unique_ptr<TSchUserSettings> Copy;
  TSchiniData* Settings = nullptr;  // the opener's, not owned
  std::string LanguageName;
  std::vector<TCaptionTarget> captions_;
};

// The captions of a preferences form: the controls of `targets` (nullptr: the
// title), OK and Cancel, the tabs of `tabs` by `tabIds` and the columns of
// `columns` by `columnIds`. A missing table is named once.
void ApplyPreferenceCaptions(QDialog& dialog, std::string_view language, std::span<const TCaptionTarget> targets,
                             QPushButton* ok, QPushButton* cancel, QTabWidget* tabs,
                             std::span<const std::uint32_t> tabIds, QTreeWidget* columns = nullptr,
                             std::span<const std::uint32_t> columnIds = {});

// The text of the size labels of a sheet size index: mil and mm.
QString SheetSizeMilText(int index);
QString SheetSizeMmText(int index);

}  // namespace schematic
