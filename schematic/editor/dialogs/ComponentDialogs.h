#pragma once
// The component properties dialog with its two smaller forms: the parameter
// dialog (one parameter of a component or of the sheet) and the pin list of the
// part shown. The part buttons and pin edits made through the pin list take
// effect at once; models, parameters and every other field reach the component
// only on OK. See DialogFrame.h for what every property dialog shares.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/editor/dialogs/DialogFrame.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"

namespace schematic {

// The type texts of a parameter, by its stored code ("STRING" .. "FLOAT").
QString ParameterTypeText(std::uint8_t type);
// The electrical type texts of the pin list, by the pin's stored byte.
QString PinListTypeText(std::uint8_t type);

// ---- parameter dialog -------------------------------------------------------------

class TParameterFormDlg : public TSchPropertyDialog {
 public:
  explicit TParameterFormDlg(QWidget* parent = nullptr);
  ~TParameterFormDlg() override;

  QGroupBox* NameGroupBox;
  QLineEdit* NameEdit;
  QCheckBox* nameVisibleCheckBox;
  QCheckBox* nameLockCheckBox;
  QGroupBox* ValueGroupBox;
  QLineEdit* ValueEdit;
  QCheckBox* valueVisibleCheckBox;
  QCheckBox* valueLockCheckBox;
  QGroupBox* ParameterPropertiesGroupBox;
  QLabel* LocationXLabel;
  QLineEdit* LocationXEdit;
  QLabel* LocationYLabel;
  QLineEdit* LocationYEdit;
  QLabel* ColorLabel;
  TColorPanel* ColorPanel;
  QLabel* FontLabel;
  QPushButton* FontPanel;
  QLabel* TypeLabel;
  QComboBox* typeComboBox;
  QLabel* OrientationLabel;
  QComboBox* OrientationComboBox;
  QCheckBox* AllowDataBaseCheckBox;
  QCheckBox* AllowLibararyCheckBox;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  // The font the font dialog edits; ModifyInfo writes it.
  TFontChoice FontDialog;

  void InitInfo(TParameterText& parameter, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ShowParameter();
  void ModifyInfo() override;
  void OkButtonClick() { OKButtonClick(); }
  void nameLockCheckBoxClick();
  void valueLockCheckBoxClick();
  void FontPanelClick();

 private:
  TParameterText* parameter_ = nullptr;
};

// ---- pin list ------------------------------------------------------------------------

class TFrmComponentPinSchEditor : public TSchPropertyDialog {
 public:
  explicit TFrmComponentPinSchEditor(QWidget* parent = nullptr);

  QTreeWidget* ComponentPinSchListView;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  void InitInfo(TPart& part, std::int32_t unitScale, std::string_view language, std::string_view libraryRef);
  void SetActiVeLanguage(std::string_view language);
  void FillPinList();
  // Opens the pin dialog for the pin of a row; refills the list after OK.
  void ComponentPinSchListViewDblClick(int row);
  void OkButtonClick() { done(QDialog::Accepted); }
  // Nothing to write: the pin dialog writes each pin on its own OK.
  void ModifyInfo() override {}

 private:
  TPart* part_ = nullptr;
  std::int32_t scale_ = 10000;
  std::string language_;
  std::string libraryRef_;
};

// ---- component dialog --------------------------------------------------------------

class TComponentPropertiesForm : public TSchPropertyDialog {
 public:
  explicit TComponentPropertiesForm(QWidget* parent = nullptr);
  ~TComponentPropertiesForm() override;

  // Properties
  QGroupBox* PropertiesGroupBox;
  QLabel* DesignatorLabel;
  QLineEdit* DesignatorEdit;
  QCheckBox* DesignatorVisbleCheckBox;
  QCheckBox* LockedCheckBox;
  QLabel* CommentLabel;
  QComboBox* CommentComboBox;
  QCheckBox* CommentVisbleCheckBox;
  QLabel* PartLabel;
  QPushButton* BackBottomButton;
  QPushButton* BackButton;
  QPushButton* PrevButton;
  QPushButton* PrevTopButton;
  QCheckBox* ConnentLockedCheckBox;
  QLabel* LibraryRefLabel;
  QLineEdit* LibraryRefEdit;
  QPushButton* SpeedButton2;
  QLabel* Label2;
  QLineEdit* LibraryEdit;
  QLabel* DescriptionLabel;
  QLineEdit* DescriptionEdit;
  QLabel* UniqueIDLabel;
  QLineEdit* UniqueIDEdit;
  QPushButton* SpeedButton3;
  // Graphical
  QGroupBox* GraphicalGroupBox;
  QLabel* LocationXLabel;
  QLineEdit* LocationXEdit;
  QLabel* LocationYLabel;
  QLineEdit* LocationYEdit;
  QLabel* OrientationLabel;
  QComboBox* OrientationComboBox;
  QLabel* Degree;
  QCheckBox* MirroredCheckBox;
  QLabel* ModeLabel;
  QComboBox* ModeComboBox;
  QCheckBox* ShowAllPinsCheckBox;
  QCheckBox* LocalColorsCheckBox;
  QCheckBox* LockPinsCheckBox;
  QLabel* FillsLabel;
  TLastChoiceColorPanel* FillsPanel;
  QLabel* LinesLabel;
  TLastChoiceColorPanel* LinesPanel;
  QLabel* PinsLabel;
  TLastChoiceColorPanel* PinsPanel;
  // Models
  QPushButton* ModelsButton;
  QTreeWidget* ModelsListView;
  QPushButton* ModAddSpeedButton;
  QPushButton* EditButton1;
  QPushButton* ModRemoveSpeedButton;
  QPushButton* MoveUpButton;
  QPushButton* MoveDownButton;
  // Parameters
  QPushButton* ParametersButton;
  QTreeWidget* ParametersListView;
  QPushButton* AddParameterButton;
  QPushButton* EditParameterButton;
  QPushButton* removeParameterButton;
  QPushButton* EditPinsSpeedButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  // The main window's refresh command, set by the owner after InitInfo; the part
  // buttons trigger it so the sheet is redrawn with the new part.
  QAction* Refresh1 = nullptr;

  void FormCreate();
  void InitInfo(TSchComponent& component, std::int32_t unitScale, std::uint8_t several, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void FillsPanelClick() { FillsPanel->ChooseFromLast(); }
  void LinesPanelClick() { LinesPanel->ChooseFromLast(); }
  void PinsPanelClick() { PinsPanel->ChooseFromLast(); }
  void OkButtonClick() { OKButtonClick(); }
  void CancelButtonClick();
  void LocalColorsCheckBoxClick();
  void BackBottomButtonClick();
  void BackButtonClick();
  void PrevButtonClick();
  void PrevTopButtonClick();
  void ConnentLockedCheckBoxClick();
  void ModAddSpeedButtonClick();
  void EditButton1Click();
  void ModelsListViewDblClick() { EditButton1Click(); }
  void ModRemoveSpeedButtonClick();
  void MoveUpButtonClick();
  void MoveDownButtonClick();
  void AddParameterButtonClick();
  void EditParameterButtonClick();
  void ParametersListViewDblClick() { EditParameterButtonClick(); }
  void removeParameterButtonClick();
  void EditPinsSpeedButtonClick();

  // The row copies of the parameter list, in row order; owned by the dialog.
  const std::vector<std::unique_ptr<TParameterText>>& ParameterCopies() const { return parameterCopies_; }

 protected:
  void done(int result) override;

 private:
  void FillParameterList();
  void StoreParameters();
  void FreeParameterCopies();
  void AddParameterRow(const TParameterText& parameter);
  void ShowPartLabel();
  void ShowPart(std::int32_t target);
  void StoreFootprints();
  void MoveModel(int step);
  bool ModelNameTaken(const QString& name, const QTreeWidgetItem* except) const;

  TSchComponent* component_ = nullptr;
  std::string language_;
  std::vector<std::unique_ptr<TParameterText>> parameterCopies_;
  // The one colour dialog of the three panels opens at the colour last chosen.
  platform::TColor lastChosen_ = 0;
};

// ---- entry points -------------------------------------------------------------------

// The component dialog for one component (several: 1 when more than one is
// selected and the caller copies the result to the others).
TModalResult EditComponent(TSchComponent& component, std::int32_t unitScale, std::uint8_t several,
                           std::string_view language, QAction* refresh = nullptr, QWidget* owner = nullptr);
// The parameter dialog for a parameter on the sheet.
TModalResult EditParameter(TParameterText& parameter, std::int32_t unitScale, std::string_view language,
                           QWidget* owner = nullptr);

}  // namespace schematic
