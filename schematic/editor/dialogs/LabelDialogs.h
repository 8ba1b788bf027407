#pragma once
// The property dialogs of the objects that name a net or tie sheets together:
// net label, power port, port, sheet symbol and sheet entry. Their names are
// trimmed and never emptied; see DialogFrame.h for what they share.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdint>
#include <string_view>

#include "schematic/editor/dialogs/DialogFrame.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"

namespace schematic {

class TFrmNetLabelDialog : public TSchPropertyDialog {
 public:
  explicit TFrmNetLabelDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* Label2;
  TColorPanel* ColorPanel;
  QLabel* Label14;
  QLineEdit* LocationXEdit;
  QLabel* Label1;
  QLineEdit* LocationYEdit;
  QLabel* Label7;
  QComboBox* OrientationComboBox;
  QGroupBox* GroupBox1;
  QLabel* Label4;
  QLineEdit* NetEdit;
  QLabel* Label5;
  QPushButton* FontButton;
  QPushButton* OK;
  QPushButton* Cancel;
  // The font dialog's font; ModifyInfo reads it.
  TFontChoice FontDialog1;

  // The label is the frame's copy of the one on the sheet.
  void InitInfo(TNetLabel& label, std::int32_t unitScale, std::uint8_t several, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }
  void OKClick() { OKButtonClick(); }
  void FontButtonClick();

 private:
  TNetLabel* label_ = nullptr;
};

class TFrmPowerPortDialog : public TSchPropertyDialog {
 public:
  explicit TFrmPowerPortDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* Label4;
  QComboBox* StyleComboBox;
  QLabel* Label2;
  TColorPanel* ColorPanel;
  QLabel* Label14;
  QLineEdit* LocationXEdit;
  QLabel* Label1;
  QLineEdit* LocationYEdit;
  QComboBox* OrientationComboBox;
  QGroupBox* GroupBox1;
  QLabel* Label5;
  QLineEdit* NetEdit;
  QPushButton* OK;
  QPushButton* Cancel;

  void InitInfo(TPowerPort& port, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }
  void OKClick() { OKButtonClick(); }

 private:
  TPowerPort* port_ = nullptr;
};

class TPortForm : public TSchPropertyDialog {
 public:
  explicit TPortForm(QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QWidget* GraphicalSheet;
  QLabel* Image;
  QLabel* Label1;
  QComboBox* AlignmentComboBox;
  QLabel* Label2;
  TColorPanel* TextColorPanel;
  QLabel* Label3;
  QLineEdit* LengthEdit;
  QLabel* Label4;
  TColorPanel* FillColorPanel;
  QLabel* Label5;
  TColorPanel* BorderColorPanel;
  QLabel* Label8;
  QLineEdit* LocationXEdit;
  QLabel* Label10;
  QLineEdit* LocationYEdit;
  QGroupBox* GroupBox1;
  QLabel* Label7;
  QLineEdit* Edit1;
  QLabel* Label9;
  QComboBox* IOTypeComboBox;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  void InitInfo(TPort& port, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void TextColorPanelClick() { TextColorPanel->Choose(); }
  void FillColorPanelClick() { FillColorPanel->Choose(); }
  void BorderColorPanelClick() { BorderColorPanel->Choose(); }

 private:
  TPort* port_ = nullptr;
};

class TFrmSheetSymbolDialog : public TSchPropertyDialog {
 public:
  explicit TFrmSheetSymbolDialog(QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QWidget* PropertiesSheet;
  QWidget* ParametersSheet;
  QLabel* Image;
  QLabel* Label14;
  QLabel* Label9;
  QLineEdit* LocationX;
  QLabel* Label10;
  QLineEdit* LocationYEdit;
  QLabel* Label5;
  TColorPanel* BorderColorPanel;
  QLabel* Label13;
  QCheckBox* DrawSolidCheckBox;
  QLabel* Label7;
  TColorPanel* FillColorPanel;
  QLabel* Label3;
  QLineEdit* XSizeEdit;
  QLabel* Label2;
  QLineEdit* YSizeEdit;
  QLabel* Label12;
  QComboBox* BorderWidthComboBox;
  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLineEdit* DesignatorEdit;
  QLabel* Label4;
  QLineEdit* FilenameEdit;
  QLabel* Label6;
  QCheckBox* ShowHiddenCheckBox;
  QTreeWidget* ParameterListView;
  QPushButton* AddButton;
  QPushButton* RemoveButton;
  QPushButton* EditButton;
  QPushButton* AddASButton;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  void InitInfo(TSheetSymbol& symbol, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void BorderColorPanelClick() { BorderColorPanel->Choose(); }
  void FillColorPanelClick() { FillColorPanel->Choose(); }

 private:
  TSheetSymbol* symbol_ = nullptr;
};

class TFrmSheetEntryDialog : public TSchPropertyDialog {
 public:
  explicit TFrmSheetEntryDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* Label7;
  TColorPanel* FillCOLORPanel;
  QLabel* Label8;
  TColorPanel* TextColorPanel;
  QLabel* Label1;
  TColorPanel* BordColorPanel;
  QLabel* Label12;
  QComboBox* SideComboBox;
  QLabel* Label2;
  QPushButton* Button1;
  QGroupBox* GroupBox1;
  QLabel* Label3;
  QLineEdit* NameEdit;
  QLabel* Label5;
  QLineEdit* PositionEdit;
  QLabel* Label6;
  QComboBox* IOTypeComboBox;
  QPushButton* OK;
  QPushButton* Cancel;
  // The font dialog's own font; ModifyInfo reads it.
  TFontChoice FontDialog1;

  void InitInfo(TSheetEntry& entry, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void FillCOLORPanelClick() { FillCOLORPanel->Choose(); }
  void TextColorPanelClick() { TextColorPanel->Choose(); }
  void BordColorPanelClick() { BordColorPanel->Choose(); }
  void OKClick() { OKButtonClick(); }
  void Button1Click();

 private:
  TSheetEntry* entry_ = nullptr;
};

// The entry points of the editing frame and the preferences.
TModalResult EditNetLabel(TNetLabel& label, std::int32_t unitScale, std::uint8_t several, std::string_view language,
                          QWidget* owner = nullptr);
TModalResult EditPowerPort(TPowerPort& port, std::int32_t unitScale, std::string_view language,
                           QWidget* owner = nullptr);
TModalResult EditPort(TPort& port, std::int32_t unitScale, std::string_view language, QWidget* owner = nullptr);
TModalResult EditSheetSymbol(TSheetSymbol& symbol, std::int32_t unitScale, std::string_view language,
                             QWidget* owner = nullptr);
// The caller re-places the entry on its symbol's edge after OK.
TModalResult EditSheetEntry(TSheetEntry& entry, std::int32_t unitScale, std::string_view language,
                            QWidget* owner = nullptr);

}  // namespace schematic
