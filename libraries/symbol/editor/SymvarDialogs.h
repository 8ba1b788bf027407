#pragma once
// The symbol editor's own dialogs on the schematic dialog frame: renaming the
// current component, and the library's document options (sheet, grids, colours,
// description and unit system). Each edits its object in place on OK only;
// Cancel, Esc and the close box leave it untouched.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/GeoTypes.h"

#include "schematic/editor/dialogs/DialogFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QListWidget;
class QTreeWidgetItem;
class QAction;
class QComboBox;

namespace schematic {
class TSchComponent;
class TPin;
class TParameterText;
class TPart;
class TFrmPinProertiesdialog;
}

namespace symvar {

class TSymvarOption;

class TRenameComponentForm : public schematic::TSchPropertyDialog {
 public:
  explicit TRenameComponentForm(QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* CompenentNameEdit;
  QLineEdit* RenameComponentEdit;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  // Keeps the component and shows its name.
  void InitInfo(schematic::TSchComponent& component);
  // The new name as typed, empty included.
  void ModifyInfo() override;
  void OkButtonClick() { OKButtonClick(); }

 private:
  schematic::TSchComponent* component_ = nullptr;
};

// The display unit of the options dialog: world units per unit, its text and the
// rounding of shown values.
struct TSymvarLengthUnit {
  std::int32_t Factor = 10000;
  QString Text = QStringLiteral("mils");
  std::int32_t Rounding = 1000;
};
// The unit of the options' unit system: imperial first, metric winning when both
// are on; with neither on, mils.
TSymvarLengthUnit LengthUnitOf(const TSymvarOption& option);
// round(Rounding x value / Factor) / Rounding in the shortest form, then the unit.
QString SymvarLengthText(std::int32_t value, const TSymvarLengthUnit& unit);
// A typed length: cut to 255 characters, its unit letters dropped, read as a
// decimal number and scaled by the factor. False, with `value` untouched, for a
// text that is no number or whose length rounds to 0 or less or past 32 bits.
bool ReadSymvarLength(const QString& text, const TSymvarLengthUnit& unit, std::int32_t& value);

// The pin dialog's part box: the part the pin belongs to (a pin keeps no part
// number of its own in a library), or, for a pin not yet placed, the part it will
// be placed in.
void ShowPartOfPin(schematic::TFrmPinProertiesdialog& dialog, const schematic::TPart* part);

class TDocumentOptionsDialog : public schematic::TSchPropertyDialog {
 public:
  explicit TDocumentOptionsDialog(QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QWidget* DefaultSheet;
  QWidget* UnitsSheet;
  // "Default" page
  QGroupBox* GroupBox5;
  QLabel* Label1;
  QComboBox* StyleComboBox;
  QLabel* Label2;
  QComboBox* SizeComboBox;
  QLabel* Label3;
  QComboBox* OrientationComboBox;
  QCheckBox* ShowBorderCheckBox;
  QCheckBox* ShowHiddenPinsCheckBox;
  QGroupBox* GroupBox6;
  QCheckBox* UseCustomSizeCheckBox;
  QLabel* Label4;
  QLineEdit* XEdit;
  QLabel* Label5;
  QLineEdit* YEdit;
  QGroupBox* GroupBox7;
  QLabel* Label6;
  schematic::TColorPanel* BorderPanel;
  QLabel* Label7;
  schematic::TColorPanel* WorkspacePanel;
  QGroupBox* GroupBox8;
  QCheckBox* SnapCheckBox;
  QLineEdit* SnapEdit;
  QCheckBox* VisibleCheckBox;
  QLineEdit* VisibleEdit;
  QGroupBox* GroupBox9;
  QLineEdit* LibraryDescriptionEdit;
  // "Units" page
  QGroupBox* MetricUnitSystemGroupBox5;
  QCheckBox* UseImperialUnitSystemCheckBox1;
  QLabel* ImperialunitLabel3;
  QComboBox* ImperialunitComboBox1;
  QLabel* Label8;
  QLabel* Label12;
  QLabel* Label13;
  QLabel* Label14;
  QGroupBox* MetricUnitSystemGroupBox6;
  QCheckBox* UseMetricCheckBox2;
  QLabel* MetricunitusedLabel5;
  QComboBox* MetricunitusedComboBox2;
  QLabel* Label15;
  QLabel* Label18;
  QLabel* Label16;
  QLabel* Label17;
  QLabel* Label9;
  QGroupBox* UnitSystemGroupBox7;
  QLabel* Label10;
  QPushButton* OKButton;
  QPushButton* CanelButton;

  static const QString& ImperialStatusText();
  static const QString& MetricStatusText();

  // Keeps the options and shows them in the unit of their unit system.
  void InitInfo(TSymvarOption& option, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  // Writes the controls back; a length that is refused keeps its option's value.
  void ModifyInfo() override;
  void BorderPanelClick();
  void WorkspacePanelClick();
  void UseImperialUnitSystemCheckBox1Click();
  void UseMetricCheckBox2Click();
  void OK1Click() { OKButtonClick(); }
  void Cancel1Click() { ESC1Click(); }

  const TSymvarLengthUnit& LengthUnit() const { return unit_; }

 private:
  TSymvarOption* option_ = nullptr;
  TSymvarLengthUnit unit_;
};

// The pins of a component's current part, added, edited and removed in place: the
// dialog's own Ok and Cancel only close it.
class TFrmComponentPinEditor : public schematic::TSchPropertyDialog {
 public:
  explicit TFrmComponentPinEditor(QWidget* parent = nullptr);

  QTreeWidget* CompPinListView;
  QPushButton* AddPin;
  QPushButton* RemovePin;
  QPushButton* EditPin;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  // The pin properties dialog; tests answer it.
  std::function<int(QDialog&)> RunDialog = [](QDialog& dialog) { return dialog.exec(); };

  void InitInfo(schematic::TSchComponent& component, const TSymvarOption& option, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override {}
  // A passive pin "0" at x 0, each 500000 above the last one added.
  void AddPinClick();
  void EditPinClick();
  void RemovePinClick();
  void FillPinList();
  // The pin id of each row.
  const std::vector<std::int32_t>& RowPinIds() const { return rowPins_; }

 private:
  std::int32_t SelectedPinId() const;

  schematic::TSchComponent* component_ = nullptr;
  const TSymvarOption* option_ = nullptr;
  std::string language_;
  TPoint place_{0, 0};
  std::vector<std::int32_t> rowPins_;
};

// The name and type of a new footprint model.
class TFrmAddNewModel : public schematic::TSchPropertyDialog {
 public:
  explicit TFrmAddNewModel(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* NameEdit;
  QLabel* Label2;
  QComboBox* TypeComboBox;
  QPushButton* Button2;  // Ok
  QPushButton* Button1;  // Cancel

  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override {}
};

// The properties of one library component: its texts, flags, footprint models and
// parameters, written on OK only; the part buttons move among its parts at once.
class TFrmLibraryComponent : public schematic::TSchPropertyDialog {
 public:
  explicit TFrmLibraryComponent(QWidget* parent = nullptr);
  ~TFrmLibraryComponent() override;

  QGroupBox* PropertiesGroupBox;
  QLabel* DesignatorLabel;
  QLineEdit* DesignatorEdit;
  QCheckBox* DesignatorVisibleCheckBox;
  QLabel* CommentLabel;
  QComboBox* CommentComboBox;
  QCheckBox* CommentVisibleCheckBox;
  QLabel* DescriptionLabel;
  QLineEdit* DescriptionEdit;
  QLabel* LibraryRefLabel;
  QLineEdit* LibraryRefEdit;
  QLabel* DefaultLabel;
  QPushButton* BackTopButton;
  QPushButton* BackButton;
  QLabel* PartLabel;
  QPushButton* PrcButton;
  QPushButton* PrcBottomButton;
  QCheckBox* LockedCheckBox;
  QGroupBox* GraphicalGroupBox;
  QCheckBox* ShowAllPinsCheckBox;
  QCheckBox* LocalColorsCheckBox;
  QCheckBox* LockPinsCheckBox;
  QLabel* FillLabel;
  schematic::TColorPanel* FillColorPanel;
  QLabel* LinesLabel;
  schematic::TColorPanel* LinesColorPanel;
  QLabel* PinsLabel;
  schematic::TColorPanel* PinsColorPanel;
  QPushButton* EditPinButton;
  QPushButton* ModelHeaderButton;
  QTreeWidget* ModelsListView;
  QPushButton* ModelsAddButton13;
  QPushButton* ModelsRemoveButton;
  QGroupBox* ParametersGroupBox;
  QTreeWidget* ParametersListView;
  QPushButton* AddParameterButton;
  QPushButton* EditParameterButton;
  QPushButton* removeParameterButton;
  QPushButton* OKButton;
  QPushButton* CanelButton;

  // The dialogs it opens (new model, parameter, pin editor); tests answer them.
  std::function<int(QDialog&)> RunDialog = [](QDialog& dialog) { return dialog.exec(); };

  void InitInfo(schematic::TSchComponent& component, const TSymvarOption& option, std::int32_t unitSize,
                std::string_view language, std::string_view libraryFile, QAction* refreshItem);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void BackTopButtonClick();
  void BackButtonClick();
  void PrcButtonClick();
  void PrcBottomButtonClick();
  void LocalColorsCheckBoxClick();
  void ModelsAddButton13Click();
  void ModelsRemoveButtonClick();
  void EditPinButtonClick();
  void AddParameterButtonClick();
  void EditParameterButtonClick();
  void removeParameterButtonClick();

  const std::vector<std::unique_ptr<schematic::TParameterText>>& ParameterCopies() const { return copies_; }
  // Whether the pin editor was opened: its changes stand even after Cancel.
  bool PinsEdited() const { return pinsEdited_; }

 protected:
  void done(int result) override;

 private:
  void ShowPart(std::int32_t number);
  void AddParameterRow(std::unique_ptr<schematic::TParameterText> parameter);

  schematic::TSchComponent* component_ = nullptr;
  const TSymvarOption* option_ = nullptr;
  std::int32_t unitSize_ = 10000;
  std::string language_;
  std::string modelLibrary_;
  QAction* refreshItem_ = nullptr;
  std::vector<std::unique_ptr<schematic::TParameterText>> copies_;
  bool pinsEdited_ = false;
};

// Which of several selected objects a click meant: one row per object of the
// selection part with its kind and place, then "All" and "Cancel". A row leaves
// only its object selected, "All" the whole selection; "Cancel" and Esc none.
class TFormChooseDialog : public QDialog {
 public:
  explicit TFormChooseDialog(QWidget* parent = nullptr);

  QLabel* Label1;
  QListWidget* SelectedListBox;

  // Lists the selection part's objects in the unit of the options (mils with the
  // imperial switch on, else millimetres).
  void Fill(schematic::TPart& selection, const TSymvarOption& option);
  void SelectedListBoxClick(int row);
  void SelectedListBoxKeyDown(int key);
  std::int32_t DisplayUnit() const { return displayUnit_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString Length(std::int32_t value) const;
  QString Point(const TPoint& point) const;

  schematic::TPart* selection_ = nullptr;
  std::int32_t displayUnit_ = 10000;
  std::int32_t steps_ = 1000;
  QString suffix_ = QStringLiteral("mils");
  // What each object row puts back into the selection part.
  std::vector<std::function<void()>> rowObjects_;
};

// The display unit of the library's options for the pin dialog: mils when neither
// unit system is on.
std::int32_t PinUnitScaleOf(const TSymvarOption& option);

}  // namespace symvar
