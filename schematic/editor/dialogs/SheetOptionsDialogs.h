#pragma once
// The sheet options dialog (size, orientation, title block, zones, border,
// colours, template file, grids, units and the document parameters of one sheet)
// and the parameter dialog that edits one text with the name that labels it
// (document parameters, a component's designator and comment).
//
// The sheet options dialog writes straight into the sheet's own options on OK;
// the document parameter list changes at once with Add, Edit and Remove, and
// Cancel does not take those changes back. See DialogFrame.h for the frame.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schematic/editor/dialogs/DialogFrame.h"
#include "schematic/model/RemarkInfo.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanOption.h"

namespace schematic {

class TSchiniData;

// One text and the name that labels it.
class TFrmParameterDialog : public TSchPropertyDialog {
 public:
  explicit TFrmParameterDialog(QWidget* parent = nullptr);

  QGroupBox* NameGroup;
  QLineEdit* NameEdit;
  QCheckBox* NameVisibleCheckBox;
  QCheckBox* NameLockCheckBox;
  QGroupBox* ValueGroup;
  QLineEdit* ValueEdit;
  QCheckBox* ValueVisibleCheckBox;
  QCheckBox* ValueLockCheckBox;
  QGroupBox* PropertiesGroup;
  QLabel* Label1;
  QLineEdit* LocationXEdit;
  QLabel* Label2;
  QLineEdit* LocationYEdit;
  QLabel* Label3;
  TColorPanel* ColorPanel;
  QLabel* Label4;
  QLabel* Label5;
  QPushButton* FontButton;
  QLabel* Label6;
  QComboBox* OrienationComboBox;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  // What the font dialog shows and gave.
  TFontChoice FontDialog;

  // `name` is read here and written on OK. With `nameEditable` 1 the name can be
  // changed. `parameters` (or none) are the names a new name must differ from;
  // with `skipOwnName` 1 those equal to `name` (letter case ignored) are left out.
  void InitInfo(TBaseText& text, std::string& name, std::uint8_t nameEditable, std::string_view language,
                const TRemarkInfo* parameters, std::uint8_t skipOwnName);
  void SetActiVeLanguage(std::string_view language);
  // Checks the name and the location first; writes only when all are good.
  void OKButtonClick() override;
  void ModifyInfo() override;
  void OkButtonClick() { OKButtonClick(); }
  void ColorPanelClick() { ColorPanel->Choose(); }
  void FontButtonClick();

  // The parameters a new name is compared with.
  const std::vector<const TRemarkText*>& Compared() const { return compared_; }

 private:
  TBaseText* text_ = nullptr;
  std::string* name_ = nullptr;
  std::vector<const TRemarkText*> compared_;
  TPoint location_{0, 0};  // the location read by the check, written by ModifyInfo
};

class TDocumentOptionsDialog : public TSchPropertyDialog {
 public:
  explicit TDocumentOptionsDialog(QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QWidget* SheetOptionsSheet;
  QWidget* UnitsSheet;
  QWidget* ParametersSheet;
  // Sheet options page.
  QGroupBox* TemplateGroupBox;
  QLabel* Label1;
  QLineEdit* FileNameEdit;
  QGroupBox* OptionsGroupBox;
  QLabel* Label2;
  QComboBox* OrientationComboBox;
  QCheckBox* TitleBlockCheckBox;
  QComboBox* TitleSyleComboBox;
  QLabel* Label3;
  QLineEdit* SheetNumberSpacesEdit;
  QCheckBox* ShowReferenceZonesCheckBox;
  QCheckBox* ShowBorderCheckBox;
  QCheckBox* ShowTemplateGraphicsCheckBox;
  QLabel* Label4;
  TColorPanel* BorderColorPalnel;
  QLabel* Label5;
  TColorPanel* SheetColorPanel;
  QGroupBox* GridsGroupBox;
  QCheckBox* SnapCheckBox;
  QLineEdit* SnapEdit;
  QCheckBox* VisbleCheckBox;
  QLineEdit* VisbleEdit;
  QGroupBox* ElectricalGridGroupBox;
  QCheckBox* EnableCheckBox;
  QLabel* Label6;
  QLineEdit* GridRangeEdit;
  QGroupBox* StandardStyleGroupBox;
  QLabel* Label7;
  QComboBox* StandardStyleComboBox;
  QGroupBox* CustomStyleGroupBox;
  QCheckBox* UseCustomStyleCheckBox;
  QLabel* Label8;
  QLineEdit* CustomWidthEdit;
  QLabel* Label9;
  QLineEdit* CustomHeightEdit;
  QLabel* Label11;
  QLineEdit* XRegionCountEdit;
  QLabel* Label12;
  QLineEdit* YRegionCountEdit;
  QLabel* Label13;
  QLineEdit* MargionWidthEdit;
  QPushButton* UpdateButton;
  // Units page.
  QGroupBox* ImperialGroupBox;
  QCheckBox* UseImperialUnitSystemCheckBox1;
  QLabel* ImperialLines[4];
  QLabel* Label14;
  QComboBox* ImperialunitComboBox1;
  QGroupBox* MetricGroupBox;
  QCheckBox* UseMetricCheckBox2;
  QLabel* MetricLines[4];
  QLabel* Label15;
  QComboBox* MetricunitusedComboBox2;
  QGroupBox* UnitSystemGroupBox;
  QLabel* Label10;
  // Parameters page.
  QTreeWidget* ParametersListView;
  QPushButton* AddNameValue;
  QPushButton* RMNameValue;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* OKButton;
  QPushButton* CanelButton;

  // The style names of the list, style number 0 .. 17.
  static const QStringList& StandardStyles();

  // Shows the sheet's options and its parameters; must come before the dialog shows.
  void InitInfo(TToldanOption& option, const TSchiniData* settings, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  // OK: the names first; the dialog stays open when one is empty.
  void OKButtonClick() override;
  void ModifyInfo() override;
  // Every row needs a name; each empty one is told. True when all have one.
  bool CheckParameterNames();
  // Row i's name and value into parameter i of the sheet.
  void WriteParameters();

  void FormCreate();
  void UseCustomStyleCheckBoxClick();
  void TitleBlockCheckBoxClick();
  void TitleSyleComboBoxChange();
  void UseImperialUnitSystemCheckBox1Click();
  void UseMetricCheckBox2Click();
  void BorderColorPalnelClick() { BorderColorPalnel->Choose(); }
  void SheetColorPanelClick() { SheetColorPanel->Choose(); }
  void AddParametersButtonClick();
  void EditParameterButtonClick();
  void RMNameValueClick();
  void FillParameterList();

 private:
  QTreeWidgetItem* FirstSelectedRow() const;
  // Shown and read lengths of the sheet's unit.
  void ShowUnitNote(bool metric);

  TToldanOption* option_ = nullptr;
  TRemarkInfo* parameters_ = nullptr;
  const TSchiniData* settings_ = nullptr;
  std::string language_;
};

}  // namespace schematic
