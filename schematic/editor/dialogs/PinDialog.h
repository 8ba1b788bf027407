#pragma once
// The pin dialog: name and designator with their visibility, electrical type,
// description, the hidden state with the net the pin connects to, the four
// symbols, location, length, orientation and colour. Unlike the other property
// dialogs it shows coordinates as plain numbers of the display unit (no unit
// text, no rounding) and reads them back as numbers only.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdint>
#include <optional>
#include <string_view>

#include "schematic/editor/dialogs/DialogFrame.h"
#include "schematic/model/Pin.h"

namespace schematic {

// A colour panel whose colour dialog is not preset from the object: it opens at
// the colour last chosen in its form (black at first), which panels of one form
// share.
class TLastChoiceColorPanel : public TColorPanel {
 public:
  TLastChoiceColorPanel(QWidget* parent, platform::TColor* lastChosen) : TColorPanel(parent), last_(lastChosen) {}
  void ChooseFromLast();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  platform::TColor* last_;
};

// A pin coordinate or length shown: value / scale, shortest decimal form.
QString PinLengthText(std::int32_t value, std::int32_t scale);
// A typed pin coordinate (vector: IsLegitimationVectorNumber) or length
// (IsLegitimationNumber): round(scale x number), or none when not a number.
std::optional<std::int32_t> ReadPinLength(const QString& text, std::int32_t scale, bool vector);

class TFrmPinProertiesdialog : public TSchPropertyDialog {
 public:
  explicit TFrmPinProertiesdialog(QWidget* parent = nullptr);

  QTabWidget* PageControl1;
  QWidget* LogicalSheet;
  QWidget* ParametersSheet;
  QLabel* Image;
  QLabel* DisplayNameLabel;
  QLineEdit* DisplayNameEdit;
  QCheckBox* DisplayNameCheckBox;
  QLabel* DesignatorLabel;
  QLineEdit* DesignatorEdit;
  QCheckBox* DesignatorCheckBox;
  QLabel* ElectricalTypeLabel;
  QComboBox* ElectricalTypeComboBox;
  QLabel* DescriptionLabel;
  QLineEdit* DescriptionEdit;
  QLabel* HideLabel;
  QCheckBox* HideCheckBox;
  QLineEdit* ConnectToEdit;
  QLabel* PartNumberLabel;
  QListWidget* PartNumberListBox;
  QGroupBox* SymbolsGroupBox;
  QLabel* InsideLabel;
  QComboBox* InsideComboBox;
  QLabel* InsideEdgeLabel;
  QComboBox* InsideEdgeComboBox;
  QLabel* OutsideLabel;
  QComboBox* OutsideComboBox;
  QLabel* OutsideEdgeLabel;
  QComboBox* OutsideEdgeComboBox;
  QGroupBox* GraphicalGroupBox;
  QLabel* LocationXLabel;
  QLineEdit* LocationXEdit;
  QLabel* LocationYLabel;
  QLineEdit* LocationYEdit;
  QLabel* LengthLabel;
  QLineEdit* LengthEdit;
  QLabel* OrientationLabel;
  QComboBox* OrientationComboBox;
  QLabel* ColorLabel;
  TLastChoiceColorPanel* ColorPanel;
  QTreeWidget* ParameterListView;
  QPushButton* OKButton;
  QPushButton* CanelButton;

  void FormCreate();
  void InitInfo(TPin& pin, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->ChooseFromLast(); }
  void HideCheckBoxClick();
  // The picture turned as the orientation chosen turns the pin.
  void TurnPicture();

 protected:
  void FormShow() override;

 private:
  QPixmap unturned_;  // the picture as loaded, at orientation 0
  TPin* pin_ = nullptr;
  std::int32_t scale_ = 10000;
  platform::TColor lastChosen_ = 0;
};

// The pin dialog for one pin, shown modally.
TModalResult EditPin(TPin& pin, std::int32_t unitScale, std::string_view language, QWidget* owner = nullptr);

}  // namespace schematic
