/*
 * Declares one form class per object kind, each with a borrowed pointer to the object it edits,
 * null until InitInfo sets it. The controls are public, so code outside the class can read and
 * drive them directly; they are created with a Qt parent, which deletes them. ModifyInfo is the
 * one method here that writes to the object, while the click methods just forward to the colour
 * panel or to the base class. Code that creates a form itself has to call InitInfo before OK; the
 * Edit functions at the end do this for the caller.
 */
#pragma once
// The property dialogs of the wiring objects: bus, bus entry, junction, wire and
// no-ERC mark. Each shows the object's colour and, by kind, its coordinates and
// a width or size list; see DialogFrame.h for what they share.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <string_view>

#include "schematic/editor/dialogs/DialogFrame.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Wire.h"

namespace schematic {

// The control pointers of these classes have no initialisers, so the constructor has to assign
// each one before anything reads it. A control added here needs its creation, its layout row and,
// if it has a caption, its caption number in the .cpp file.
class TFrmBusEntryDialog : public TSchPropertyDialog {
 public:
  explicit TFrmBusEntryDialog(QWidget* parent = nullptr);

  QLabel* Image;
  // Label numbers do not follow the fields: Label14 belongs to X1, Label1 to Y1, Label3 to X2,
  // Label4 to Y2, Label2 to the colour and Label5 to the width.
  QLabel* Label14;
  QLineEdit* LocationXEdit;
  QLabel* Label1;
  QLineEdit* LocationY1Edit;
  QLabel* Label2;
  TColorPanel* ColorPanel;
  QLabel* Label3;
  QLineEdit* LocationX2Edit;
  QLabel* Label4;
  QLineEdit* LocationY2Edit;
  QLabel* Label5;
  // The index of the chosen entry is the stored line width.
  QComboBox* LineWidthComboBox;
  QPushButton* btnOK;
  QPushButton* Button2;

  void InitInfo(TBusEntry& entry, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }
  void btnOKClick() { OKButtonClick(); }

 private:
  // Not owned. Set by InitInfo and dereferenced by ModifyInfo, so the entry must outlive the form.
  TBusEntry* entry_ = nullptr;
};

// No coordinates: colour and width.
class TfrmBusDialog : public TSchPropertyDialog {
 public:
  explicit TfrmBusDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* Label1;
  TColorPanel* ColorPanel;
  QLabel* Label14;
  QComboBox* BusWidthComboBox;
  QPushButton* OK;
  QPushButton* CancelButton;

  // Without a unit scale, as there is no coordinate to convert.
  void InitInfo(TBus& bus, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }
  void OKClick() { OKButtonClick(); }

 private:
  TBus* bus_ = nullptr;
};

class TFrmJunctionDialog : public TSchPropertyDialog {
 public:
  explicit TFrmJunctionDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* Label2;
  TColorPanel* ColorPanel;
  QLabel* Label14;
  QLineEdit* LocationXEdit;
  QLabel* Label3;
  QLineEdit* LocationYEdit;
  // Parent of Label4 and SizeComboBox below, and a caption target itself.
  QGroupBox* GroupBox1;
  QLabel* Label4;
  QComboBox* SizeComboBox;
  QPushButton* btnOK;
  QPushButton* Button2;

  void InitInfo(TJunction& junction, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }
  void btnOKClick() { OKButtonClick(); }

 private:
  // Not owned; the caller's junction, written when ModifyInfo runs.
  TJunction* junction_ = nullptr;
};

// Takes the unit scale and ignores it: colour and width.
class TFrmWireDialog : public TSchPropertyDialog {
 public:
  explicit TFrmWireDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* Label1;
  TColorPanel* ColorPanel;
  QLabel* Label14;
  // Its object name is spelled the same way as the member, so a rename has to cover both.
  QComboBox* WireWidthConboBoc;
  QPushButton* OK;
  QPushButton* Cancel;

  void InitInfo(TWire& wire, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }
  void OKClick() { OKButtonClick(); }

 private:
  TWire* wire_ = nullptr;
};

class TFrmNoERCDialog : public TSchPropertyDialog {
 public:
  explicit TFrmNoERCDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* Label1;
  TColorPanel* ColorPanel;
  QLabel* Label14;
  // Written with a small x here, unlike LocationXEdit in the junction and bus entry forms.
  QLineEdit* LocationxEdit;
  QLabel* Label3;
  QLineEdit* LocationYEdit;
  QPushButton* OK;
  QPushButton* Cancel;

  void InitInfo(TNoERC& mark, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }
  void OKClick() { OKButtonClick(); }

 private:
  // Not owned; ModifyInfo also reads the old location through it.
  TNoERC* mark_ = nullptr;
};

// The entry points of the editing frame and the preferences: the dialog for one
// object, shown modally; the modal result says whether OK wrote it.
TModalResult EditBusEntry(TBusEntry& entry, std::int32_t unitScale, std::string_view language,
                          QWidget* owner = nullptr);
TModalResult EditBus(TBus& bus, std::string_view language, QWidget* owner = nullptr);
TModalResult EditJunction(TJunction& junction, std::int32_t unitScale, std::string_view language,
                          QWidget* owner = nullptr);
// The scale has no effect on this form, so its value does not matter here.
TModalResult EditWire(TWire& wire, std::int32_t unitScale, std::string_view language, QWidget* owner = nullptr);
TModalResult EditNoERC(TNoERC& mark, std::int32_t unitScale, std::string_view language, QWidget* owner = nullptr);

}  // namespace schematic
