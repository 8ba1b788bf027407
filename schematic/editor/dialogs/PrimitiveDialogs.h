#pragma once
// The property dialogs of the nine graphic primitives of a sheet or symbol: free
// text, arc, elliptical arc, ellipse, pie, line, rectangle, round rectangle and
// polygon. Each shows its object's values in its fields and writes them back in
// its own order on OK; see DialogFrame.h for what they share.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdint>
#include <string_view>

#include "schematic/editor/dialogs/DialogFrame.h"
#include "schematic/model/Arc.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Line.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/Text.h"

namespace schematic {

// Free text.
class TUnitTextStringDialog : public TSchPropertyDialog {
 public:
  explicit TUnitTextStringDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QCheckBox* MirrorCheckBox;
  QLabel* ColorLabel;
  TColorPanel* ColorPanel;
  QLabel* OrientationLabel;
  QComboBox* OrientationComboBox;
  QLabel* HorizontalJustificationLabel;
  QComboBox* HorizontalJustificationComboBox;
  QLabel* VerticalJustificationLabel;
  QComboBox* VerticalJustificationComboBox;
  QLabel* LocationXLabel;
  QLineEdit* LocationXEdit;
  QLabel* LocationYLabel;
  QLineEdit* LocationYEdit;
  QLabel* PropertiesLabel;
  QLabel* TextLabel;
  QComboBox* TextComboBox;
  QLabel* FontLabel;
  QPushButton* FontButton;
  QPushButton* OKButton;
  QPushButton* CanelButton;
  // The font the font dialog edits; ModifyInfo writes it.
  TFontChoice FontDialog;
  // The editing frame's in-place text editor, set by the caller before InitInfo.
  QPlainTextEdit* InPlaceEditor = nullptr;

  // The items the text list offers, in order.
  static const QStringList& PresetTexts();

  void FormCreate();
  void InitInfo(TText& text, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }
  void OKButtonClick() override;
  void FontButtonClick();

 private:
  TText* text_ = nullptr;
};

class TFrmArcDialog : public TSchPropertyDialog {
 public:
  explicit TFrmArcDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* ColorLabel;
  TColorPanel* ColorPanel;
  QLabel* LineWidthLabel;
  QComboBox* LineWidthComboBox;
  QLabel* EndAngleLabel;
  QLineEdit* EndAngleEdit;
  QLabel* RadiusLabel;
  QLineEdit* RadiusEdit;
  QLabel* StartAngleLabel;
  QLineEdit* StartAngleEdit;
  QLabel* LocationXLabel;
  QLineEdit* LocationXEdit;
  QLabel* LocationYLabel;
  QLineEdit* LocationYEdit;
  QPushButton* okbutton;
  QPushButton* CanelButton;

  void InitInfo(TArc& arc, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }

 private:
  TArc* arc_ = nullptr;
};

class TFrmEllipticalArcDialog : public TSchPropertyDialog {
 public:
  explicit TFrmEllipticalArcDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* LineWidthLabel;
  QComboBox* LineWidthComboBox;
  QLabel* XRadiusLabel;
  QLineEdit* XRadiusEdit;
  QLabel* EndAngleLabel;
  QLineEdit* EndAngleEdit;
  QLabel* YRadiusLabel;
  QLineEdit* YRadiusEdit;
  QLabel* StartAngleLabel;
  QLineEdit* StartAngleEdit;
  QLabel* ColorLabel;
  TColorPanel* ColorPanel;
  QLabel* LocationXLabel;
  QLineEdit* LocationXEdit;
  QLabel* LocationYLabel;
  QLineEdit* LocationYEdit;
  QPushButton* OKButton;
  QPushButton* CanelButton;

  void InitInfo(TEllipticalArc& arc, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }

 private:
  TEllipticalArc* arc_ = nullptr;
};

class TFrmEllipseDialog : public TSchPropertyDialog {
 public:
  explicit TFrmEllipseDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* LineWidthLabel;
  QComboBox* LineWidthComboBox;
  QLabel* XRadiusLabel;
  QLineEdit* XRadiusEdit;
  QLabel* YRadiusLabel;
  QLineEdit* YRadiusEdit;
  QLabel* BorderColorLabel;
  TColorPanel* BorderColorPanel;
  QLabel* FillColorLabel;
  TColorPanel* FillColorPanel;
  QCheckBox* DrawSolidCheckBox;
  QCheckBox* TransparentCheckBox;
  QLabel* LocationXLabel;
  QLineEdit* LocationXEdit;
  QLabel* LocationYLabel;
  QLineEdit* LocationYEdit;
  QPushButton* OKButton;
  QPushButton* CanelButton;

  void InitInfo(TElliptical& ellipse, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void BorderColorPanelClick() { BorderColorPanel->Choose(); }
  void FillColorPanelClick() { FillColorPanel->Choose(); }

 private:
  TElliptical* ellipse_ = nullptr;
};

class TFrmPieChartDialog : public TSchPropertyDialog {
 public:
  explicit TFrmPieChartDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* LineWidthLabel;
  QComboBox* LineWidthComboBox;
  QLabel* EndAngleLabel;
  QLineEdit* EndAngleEdit;
  QLabel* RadiusLabel;
  QLineEdit* RadiusEdit;
  QLabel* StartAngleLabel;
  QLineEdit* StartAngleEdit;
  QLabel* LocationXLabel;
  QLineEdit* LocationXEdit;
  QLabel* LocationYLabel;
  QLineEdit* LocationYEdit;
  QLabel* ColorLabel;
  TColorPanel* ColorPanel;
  QLabel* BorderColorLabel;
  TColorPanel* BorderColorPanel;
  QCheckBox* DrawSolidCheckBox;
  QPushButton* OKButton;
  QPushButton* CanelButton;

  void InitInfo(TPieChart& pie, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }
  void BorderColorPanelClick() { BorderColorPanel->Choose(); }

 private:
  TPieChart* pie_ = nullptr;
};

// The line shows no coordinates: width, colour and style only.
class TFrmLinedialog : public TSchPropertyDialog {
 public:
  explicit TFrmLinedialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* LineWidthLabel;
  QComboBox* BusWidthComboBox;
  QLabel* ColorLabel;
  TColorPanel* ColorPanel;
  QLabel* LineStyleLabel;
  QComboBox* LineStyleComboBox;
  QPushButton* OKButton;
  QPushButton* CanelButton;

  void InitInfo(TLine& line, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void ColorPanelClick() { ColorPanel->Choose(); }
  void FormShow() override;
  void OK1Click() { OKButtonClick(); }

 private:
  TLine* line_ = nullptr;
};

class TFrmRectangleDialog : public TSchPropertyDialog {
 public:
  explicit TFrmRectangleDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QCheckBox* DrawSolidCheckBox;
  QCheckBox* TransparentCheckBox;
  QLabel* FillColorLabel;
  TColorPanel* FillColorPanel;
  QLabel* BorderColorLabel;
  TColorPanel* BorderColorPanel;
  QLabel* LineWidthLabel;
  QComboBox* LineWidthComboBox;
  QLabel* LocationX1Label;
  QLineEdit* LocationX1Edit;
  QLabel* LocationY1Label;
  QLineEdit* LocationY1Edit;
  QLabel* LocationX2Label;
  QLineEdit* LocationX2Edit;
  QLabel* LocationY2Label;
  QLineEdit* LocationY2Edit;
  QPushButton* OKButton;
  QPushButton* CanelButton;

  void InitInfo(TRectangle& rectangle, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void FillColorPanelClick() { FillColorPanel->Choose(); }
  void BorderColorPanelClick() { BorderColorPanel->Choose(); }

 private:
  TRectangle* rectangle_ = nullptr;
};

class TFrmRoundRectangleDialog : public TSchPropertyDialog {
 public:
  explicit TFrmRoundRectangleDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* LineWidthLabel;
  QComboBox* LineWidthComboBox;
  QCheckBox* DrawSolidCheckBox;
  QLabel* FillColorLabel;
  TColorPanel* FillColorPanel;
  QLabel* BorderColorLabel;
  TColorPanel* BorderColorPanel;
  QLabel* LocationX1Label;
  QLineEdit* LocationX1Edit;
  QLabel* LocationY1Label;
  QLineEdit* LocationY1Edit;
  QLabel* LocationX2Label;
  QLineEdit* LocationX2Edit;
  QLabel* LocationY2Label;
  QLineEdit* LocationY2Edit;
  QLabel* YRadiusLabel;
  QLineEdit* YRadiusEdit;
  QLabel* XRadiusLabel;
  QLineEdit* XRadiusEdit;
  QPushButton* OKButton;
  QPushButton* CanelButton;

  void InitInfo(TRoundRectangle& rectangle, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void FillColorPanelClick() { FillColorPanel->Choose(); }
  void BorderColorPanelClick() { BorderColorPanel->Choose(); }

 private:
  TRoundRectangle* rectangle_ = nullptr;
};

// The polygon shows no coordinates: its vertices are neither shown nor changed.
class TFrmPolygonDialog : public TSchPropertyDialog {
 public:
  explicit TFrmPolygonDialog(QWidget* parent = nullptr);

  QLabel* Image;
  QLabel* FillColorLabel;
  TColorPanel* FillColorPanel;
  QLabel* BorderColorLabel;
  TColorPanel* BorderColorPanel;
  QLabel* BorderWidthLabel;
  QComboBox* BorderWidthComboBox;
  QCheckBox* DrawSolidCheckBox;
  QCheckBox* TransparentCheckBox;
  QPushButton* OKButton;
  QPushButton* CanelButton;

  void InitInfo(TPolygon& polygon, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void FillColorPanelClick() { FillColorPanel->Choose(); }
  void BorderColorPanelClick() { BorderColorPanel->Choose(); }

 private:
  TPolygon* polygon_ = nullptr;
};

// The entry points of the editing frame and the preferences: the dialog for one
// object, shown modally; the modal result says whether OK wrote it. The text
// dialog puts the new string into the in-place editor when that is visible.
TModalResult EditText(TText& text, std::int32_t unitScale, std::string_view language, QWidget* owner = nullptr,
                      QPlainTextEdit* inPlaceEditor = nullptr);
TModalResult EditArc(TArc& arc, std::int32_t unitScale, std::string_view language, QWidget* owner = nullptr);
TModalResult EditEllipticalArc(TEllipticalArc& arc, std::int32_t unitScale, std::string_view language,
                               QWidget* owner = nullptr);
TModalResult EditEllipse(TElliptical& ellipse, std::int32_t unitScale, std::string_view language,
                         QWidget* owner = nullptr);
TModalResult EditPieChart(TPieChart& pie, std::int32_t unitScale, std::string_view language, QWidget* owner = nullptr);
TModalResult EditLine(TLine& line, std::string_view language, QWidget* owner = nullptr);
TModalResult EditRectangle(TRectangle& rectangle, std::int32_t unitScale, std::string_view language,
                           QWidget* owner = nullptr);
TModalResult EditRoundRectangle(TRoundRectangle& rectangle, std::int32_t unitScale, std::string_view language,
                                QWidget* owner = nullptr);
TModalResult EditPolygon(TPolygon& polygon, std::string_view language, QWidget* owner = nullptr);

}  // namespace schematic
