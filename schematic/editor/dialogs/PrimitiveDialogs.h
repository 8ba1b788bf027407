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
#include <initializer_list>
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

// The rows the dialogs have in common, each control named after its form's
// field. A dialog makes its controls in its own order, which is their tab order.
struct TColorRow {
  QLabel* ColorLabel = nullptr;
  TColorPanel* ColorPanel = nullptr;
  void ColorPanelClick() { ColorPanel->Choose(); }
};
struct TBorderColorRow {
  QLabel* BorderColorLabel = nullptr;
  TColorPanel* BorderColorPanel = nullptr;
  void BorderColorPanelClick() { BorderColorPanel->Choose(); }
};
struct TFillColorRow {
  QLabel* FillColorLabel = nullptr;
  TColorPanel* FillColorPanel = nullptr;
  void FillColorPanelClick() { FillColorPanel->Choose(); }
};
struct TLineWidthRow {
  QLabel* LineWidthLabel = nullptr;
  QComboBox* LineWidthComboBox = nullptr;
  // "Line Width" and its list of widths.
  void MakeLineWidthRow(QWidget* form);
};
// The figure's reference point.
struct TLocationRows {
  QLabel* LocationXLabel = nullptr;
  QLineEdit* LocationXEdit = nullptr;
  QLabel* LocationYLabel = nullptr;
  QLineEdit* LocationYEdit = nullptr;
  // "Location X:" and "Y:" with their boxes.
  void MakeLocationRows(QWidget* form);
};
// A rectangle's two corners.
struct TCornerRows {
  QLabel* LocationX1Label = nullptr;
  QLineEdit* LocationX1Edit = nullptr;
  QLabel* LocationY1Label = nullptr;
  QLineEdit* LocationY1Edit = nullptr;
  QLabel* LocationX2Label = nullptr;
  QLineEdit* LocationX2Edit = nullptr;
  QLabel* LocationY2Label = nullptr;
  QLineEdit* LocationY2Edit = nullptr;
};
struct TAngleRows {
  QLabel* StartAngleLabel = nullptr;
  QLineEdit* StartAngleEdit = nullptr;
  QLabel* EndAngleLabel = nullptr;
  QLineEdit* EndAngleEdit = nullptr;
};
struct TRadiiRows {
  QLabel* XRadiusLabel = nullptr;
  QLineEdit* XRadiusEdit = nullptr;
  QLabel* YRadiusLabel = nullptr;
  QLineEdit* YRadiusEdit = nullptr;
};

// What the primitives' dialogs share: the titled form with the object's picture
// at the left (the first control), its rows beside it, OK and Cancel last.
class TPrimitiveDialog : public TSchPropertyDialog {
 public:
  QLabel* Image = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CanelButton = nullptr;

 protected:
  TPrimitiveDialog(QWidget* parent, const char* title);
  // Makes OK and Cancel, lays the form out and names its picture (a file of the
  // basic figures' pictures).
  void FinishForm(std::initializer_list<TFormRow> rows, const char* picture, const char* okName = "OKButton",
                  const char* cancelCaption = "Cancel");
};

// Free text.
class TUnitTextStringDialog : public TPrimitiveDialog, public TColorRow, public TLocationRows {
 public:
  explicit TUnitTextStringDialog(QWidget* parent = nullptr);

  QCheckBox* MirrorCheckBox;
  QLabel* OrientationLabel;
  QComboBox* OrientationComboBox;
  QLabel* HorizontalJustificationLabel;
  QComboBox* HorizontalJustificationComboBox;
  QLabel* VerticalJustificationLabel;
  QComboBox* VerticalJustificationComboBox;
  QLabel* PropertiesLabel;
  QLabel* TextLabel;
  QComboBox* TextComboBox;
  QLabel* FontLabel;
  QPushButton* FontButton;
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
  void OKButtonClick() override;
  void FontButtonClick();

 private:
  TText* text_ = nullptr;
};

class TFrmArcDialog : public TPrimitiveDialog,
                      public TColorRow,
                      public TLineWidthRow,
                      public TAngleRows,
                      public TLocationRows {
 public:
  explicit TFrmArcDialog(QWidget* parent = nullptr);

  QLabel* RadiusLabel;
  QLineEdit* RadiusEdit;

  void InitInfo(TArc& arc, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;

 private:
  TArc* arc_ = nullptr;
};

class TFrmEllipticalArcDialog : public TPrimitiveDialog,
                                public TColorRow,
                                public TLineWidthRow,
                                public TAngleRows,
                                public TRadiiRows,
                                public TLocationRows {
 public:
  explicit TFrmEllipticalArcDialog(QWidget* parent = nullptr);

  void InitInfo(TEllipticalArc& arc, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;

 private:
  TEllipticalArc* arc_ = nullptr;
};

class TFrmEllipseDialog : public TPrimitiveDialog,
                          public TLineWidthRow,
                          public TRadiiRows,
                          public TBorderColorRow,
                          public TFillColorRow,
                          public TLocationRows {
 public:
  explicit TFrmEllipseDialog(QWidget* parent = nullptr);

  QCheckBox* DrawSolidCheckBox;
  QCheckBox* TransparentCheckBox;

  void InitInfo(TElliptical& ellipse, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;

 private:
  TElliptical* ellipse_ = nullptr;
};

class TFrmPieChartDialog : public TPrimitiveDialog,
                           public TLineWidthRow,
                           public TAngleRows,
                           public TLocationRows,
                           public TColorRow,
                           public TBorderColorRow {
 public:
  explicit TFrmPieChartDialog(QWidget* parent = nullptr);

  QLabel* RadiusLabel;
  QLineEdit* RadiusEdit;
  QCheckBox* DrawSolidCheckBox;

  void InitInfo(TPieChart& pie, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;

 private:
  TPieChart* pie_ = nullptr;
};

// The line shows no coordinates: width, colour and style only.
class TFrmLinedialog : public TPrimitiveDialog, public TColorRow {
 public:
  explicit TFrmLinedialog(QWidget* parent = nullptr);

  QLabel* LineWidthLabel;
  QComboBox* BusWidthComboBox;
  QLabel* LineStyleLabel;
  QComboBox* LineStyleComboBox;

  void InitInfo(TLine& line, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;
  void FormShow() override;
  void OK1Click() { OKButtonClick(); }

 private:
  TLine* line_ = nullptr;
};

class TFrmRectangleDialog : public TPrimitiveDialog,
                            public TFillColorRow,
                            public TBorderColorRow,
                            public TLineWidthRow,
                            public TCornerRows {
 public:
  explicit TFrmRectangleDialog(QWidget* parent = nullptr);

  QCheckBox* DrawSolidCheckBox;
  QCheckBox* TransparentCheckBox;

  void InitInfo(TRectangle& rectangle, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;

 private:
  TRectangle* rectangle_ = nullptr;
};

class TFrmRoundRectangleDialog : public TPrimitiveDialog,
                                 public TLineWidthRow,
                                 public TFillColorRow,
                                 public TBorderColorRow,
                                 public TCornerRows,
                                 public TRadiiRows {
 public:
  explicit TFrmRoundRectangleDialog(QWidget* parent = nullptr);

  QCheckBox* DrawSolidCheckBox;

  void InitInfo(TRoundRectangle& rectangle, std::int32_t unitScale, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;

 private:
  TRoundRectangle* rectangle_ = nullptr;
};

// The polygon shows no coordinates: its vertices are neither shown nor changed.
class TFrmPolygonDialog : public TPrimitiveDialog, public TFillColorRow, public TBorderColorRow {
 public:
  explicit TFrmPolygonDialog(QWidget* parent = nullptr);

  QLabel* BorderWidthLabel;
  QComboBox* BorderWidthComboBox;
  QCheckBox* DrawSolidCheckBox;
  QCheckBox* TransparentCheckBox;

  void InitInfo(TPolygon& polygon, std::string_view language);
  void SetActiVeLanguage(std::string_view language);
  void ModifyInfo() override;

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
