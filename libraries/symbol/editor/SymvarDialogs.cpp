/*
 * Builds the symbol editor's Qt dialogs and moves values between their controls and the library's
 * options, components, parts and pins. The rename, options and component forms keep the address of
 * the object given to InitInfo and write their controls back in ModifyInfo, while the pin editor
 * and the part buttons change the component at once. Lengths of the options dialog pass through
 * LengthUnitOf, SymvarLengthText and ReadSymvarLength; the object chooser formats its own. Nested
 * dialogs are run through the RunDialog callable. Rows find their objects by index in rowPins_,
 * copies_ and rowObjects_, so a list and its vector must change together.
 */
#include "libraries/symbol/editor/SymvarDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QListWidget>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "libraries/symbol/model/SymvarOption.h"
#include "outside/Wordane/Wordane.h"
#include "schematic/editor/shell/DialogCaptions.h"
#include "schematic/editor/dialogs/ComponentDialogs.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/model/ParameterText.h"
#include "platform/MessageBox.h"
#include <QAction>
#include "schematic/model/Arc.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Line.h"
#include "schematic/model/Part.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/Text.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"

namespace symvar {

using schematic::Named;
using schematic::NewButton;
using schematic::NewCheck;
using schematic::NewEdit;
using schematic::NewLabel;
using schematic::NewList;
using schematic::NewPanel;

namespace {

QGroupBox* NewGroup(QWidget* parent, const char* name, const char* caption) {
  return Named(new QGroupBox(QString::fromLatin1(caption), parent), name);
}

// The stretch comes first, which pushes both buttons to the right edge. The row has no parent yet;
// the caller must put it into a column with addLayout, which then owns it.
QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace

// ---- rename component ------------------------------------------------------------

TRenameComponentForm::TRenameComponentForm(QWidget* parent) : TSchPropertyDialog(parent) {
  setObjectName("RenameComponentForm");
  setWindowTitle("Rename Component");
  resize(411, 189);
  Label1 = NewLabel(this, "Label1", "Rename Component");
  Label2 = NewLabel(this, "Label2", "Component Name");
  CompenentNameEdit = NewEdit(this, "CompenentNameEdit");
  // The old name is for reading only; what ModifyInfo writes comes from RenameComponentEdit.
  CompenentNameEdit->setReadOnly(true);
  RenameComponentEdit = NewEdit(this, "RenameComponentEdit");
  OkButton = NewButton(this, "OkButton", "Ok");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  auto* grid = new QGridLayout;
  grid->addWidget(Label2, 0, 0);
  grid->addWidget(CompenentNameEdit, 0, 1);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(RenameComponentEdit, 1, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addStretch(1);
  column->addLayout(ButtonRow(OkButton, CancelButton));
  SetButtons(OkButton, CancelButton);
}

// Keeps the address of the component, which must therefore outlive the use of the dialog. The
// field for the new name is not filled here, it only gets the focus.
void TRenameComponentForm::InitInfo(schematic::TSchComponent& component) {
  component_ = &component;
  CompenentNameEdit->setText(schematic::Q(component.GetLibraryRef()));
  RenameComponentEdit->setFocus();
}

// Without an earlier InitInfo there is no component and nothing happens. Otherwise the typed text
// becomes the library reference as it stands, an empty field included.
void TRenameComponentForm::ModifyInfo() {
  if (component_ != nullptr) component_->SetLibraryRef(schematic::S(RenameComponentEdit->text()));
}

// ---- lengths of the options dialog -------------------------------------------------

TSymvarLengthUnit LengthUnitOf(const TSymvarOption& option) {
  // Factor is the number of stored steps in one shown unit, and Rounding is ten to the power of
  // the decimals shown. Inches have 10000000 steps and six decimals, millimetres 393700 and four.
  // Options with neither flag, or imperial ones with a unit other than 1, keep the values that
  // TSymvarLengthUnit starts with.
  TSymvarLengthUnit unit;
  if (option.GetUseImperial() != 0 && option.GetImperialUnit() == 1) unit = {10000000, QStringLiteral("In"), 1000000};
  // Tested second so that metric overrides imperial when both flags are set, the same preference
  // that InitInfo of the options dialog applies to its check boxes.
  if (option.GetUseMetric() != 0) {
    switch (option.GetMetricUnit()) {
      case 1: unit = {3937000, QStringLiteral("cm"), 100000}; break;
      case 2: unit = {393700000, QStringLiteral("m"), 10000000}; break;
      // Any unit number other than 1 and 2 is taken as millimetres, so a number out of range still
      // gets a usable factor.
      default: unit = {393700, QStringLiteral("mm"), 10000}; break;
    }
  }
  return unit;
}

// Divides by the factor, rounds to the decimals of the unit and appends the suffix without a
// space. In millimetres 1000000 gives 2.540005..., which times 10000 rounds to 25400, so the text
// is 2.54mm. The value is made a double first, because an integer division would drop the
// decimals.
QString SymvarLengthText(std::int32_t value, const TSymvarLengthUnit& unit) {
  const double shown = std::round(static_cast<double>(unit.Rounding) * (static_cast<double>(value) / unit.Factor)) /
                       unit.Rounding;
  return QString::number(shown, 'g', 15) + unit.Text;
}

bool ReadSymvarLength(const QString& text, const TSymvarLengthUnit& unit, std::int32_t& value) {
  // GetString and SaveNumber work in place on a counted text: byte 0 holds the length and the
  // characters follow. One byte can count no further than 255, hence the cut before the copy, and
  // the buffer has to hold 256 bytes.
  std::uint8_t counted[kWordaneCountedTextSize] = {};
  const std::string typed = schematic::S(text).substr(0, 255);
  counted[0] = static_cast<std::uint8_t>(typed.size());
  std::memcpy(counted + 1, typed.data(), typed.size());
  GetString(counted);
  SaveNumber(counted);
  // The length is read again from byte 0, since the two calls may have changed it. The copy into a
  // string also supplies the closing zero byte that the check and strtod need.
  const std::string number(reinterpret_cast<const char*>(counted + 1), counted[0]);
  if (number.empty() || IsLegitimationVectorNumber(number.c_str()) == 0) return false;
  // A length rounding to nothing would leave the grids without a step.
  const double scaled = std::round(std::strtod(number.c_str(), nullptr) * static_cast<double>(unit.Factor));
  // The upper bound is the largest 32-bit value, as casting anything larger would be undefined. In
  // metres that is a little over 5.45, so 5.5 is refused. Zero and negative lengths fail the lower
  // bound.
  if (!std::isfinite(scaled) || scaled < 1.0 || scaled > 2147483647.0) return false;
  value = static_cast<std::int32_t>(scaled);
  return true;
}

// ---- document options --------------------------------------------------------------

const QString& TDocumentOptionsDialog::ImperialStatusText() {
  // Made on the first call and kept until the program ends, so the returned reference stays valid.
  static const QString text =
      QStringLiteral("The schematic document\"LedMatrix\"is currently using Dxp Defaults as its base unit.");
  return text;
}

const QString& TDocumentOptionsDialog::MetricStatusText() {
  static const QString text = QStringLiteral(
      "The schematic library document\"Symvar1.Symvar\" is currently \rusing Mils as its base unit.If "
      "committed,itwill be using Millimeters insteadl");
  return text;
}

// The controls hold no option values until InitInfo runs. List rows are added in the order of the
// stored numbers, because InitInfo and ModifyInfo exchange plain list indexes with the option;
// putting a row in between would change the meaning of stored options.
TDocumentOptionsDialog::TDocumentOptionsDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setObjectName("DocumentOptionsDialog");
  setWindowTitle("DocumentOptionsDialog");
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  resize(601, 347);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  // The pages are made without a parent, since addTab moves them into the tab control, which then
  // owns them.
  DefaultSheet = Named(new QWidget, "DefaultSheet");
  UnitsSheet = Named(new QWidget, "UnitsSheet");
  PageControl1->addTab(DefaultSheet, "Default");
  PageControl1->addTab(UnitsSheet, "Units");

  QWidget* page = DefaultSheet;
  GroupBox5 = NewGroup(page, "GroupBox5", "Options");
  Label1 = NewLabel(GroupBox5, "Label1", "Style");
  StyleComboBox = NewList(GroupBox5, "StyleComboBox");
  StyleComboBox->addItems({"Standard", "ANSI"});
  Label2 = NewLabel(GroupBox5, "Label2", "Size");
  SizeComboBox = NewList(GroupBox5, "SizeComboBox");
  // The row number serves as the sheet size number, so the loop has to start at 0 and include
  // kLastSheetSize. Leaving out one size would shift all later ones.
  for (std::uint8_t index = 0; index <= TSymvarOption::kLastSheetSize; ++index)
    SizeComboBox->addItem(schematic::Q(TSymvarOption::SheetSizeName(index)));
  Label3 = NewLabel(GroupBox5, "Label3", "Orientation");
  OrientationComboBox = NewList(GroupBox5, "OrientationComboBox");
  OrientationComboBox->addItems({"Landscape", "Portrait"});
  ShowBorderCheckBox = NewCheck(GroupBox5, "ShowBorderCheckBox", "ShowBorder");
  ShowHiddenPinsCheckBox = NewCheck(GroupBox5, "ShowHiddenPinsCheckBox", "Show Hidden Pins");
  {
    auto* grid = new QGridLayout(GroupBox5);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(StyleComboBox, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(SizeComboBox, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(OrientationComboBox, 2, 1);
    grid->addWidget(ShowBorderCheckBox, 3, 0, 1, 2);
    grid->addWidget(ShowHiddenPinsCheckBox, 4, 0, 1, 2);
  }
  GroupBox6 = NewGroup(page, "GroupBox6", "Custom Size");
  UseCustomSizeCheckBox = NewCheck(GroupBox6, "UseCustomSizeCheckBox", "Use Custom Size");
  Label4 = NewLabel(GroupBox6, "Label4", "X");
  XEdit = NewEdit(GroupBox6, "XEdit");
  Label5 = NewLabel(GroupBox6, "Label5", "Y");
  YEdit = NewEdit(GroupBox6, "YEdit");
  {
    auto* grid = new QGridLayout(GroupBox6);
    grid->addWidget(UseCustomSizeCheckBox, 0, 0, 1, 2);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(XEdit, 1, 1);
    grid->addWidget(Label5, 2, 0);
    grid->addWidget(YEdit, 2, 1);
  }
  GroupBox7 = NewGroup(page, "GroupBox7", "Colors");
  Label6 = NewLabel(GroupBox7, "Label6", "Border");
  BorderPanel = NewPanel(GroupBox7, "BorderPanel");
  Label7 = NewLabel(GroupBox7, "Label7", "Workspace");
  WorkspacePanel = NewPanel(GroupBox7, "WorkspacePanel");
  for (schematic::TColorPanel* panel : {BorderPanel, WorkspacePanel}) panel->setFixedHeight(22);
  {
    auto* grid = new QGridLayout(GroupBox7);
    grid->addWidget(Label6, 0, 0);
    grid->addWidget(BorderPanel, 0, 1);
    grid->addWidget(Label7, 1, 0);
    grid->addWidget(WorkspacePanel, 1, 1);
  }
  GroupBox8 = NewGroup(page, "GroupBox8", "Grids");
  SnapCheckBox = NewCheck(GroupBox8, "SnapCheckBox", "Snap");
  SnapEdit = NewEdit(GroupBox8, "SnapEdit");
  VisibleCheckBox = NewCheck(GroupBox8, "VisibleCheckBox", "Visible");
  VisibleEdit = NewEdit(GroupBox8, "VisibleEdit");
  {
    auto* grid = new QGridLayout(GroupBox8);
    grid->addWidget(SnapCheckBox, 0, 0);
    grid->addWidget(SnapEdit, 0, 1);
    grid->addWidget(VisibleCheckBox, 1, 0);
    grid->addWidget(VisibleEdit, 1, 1);
  }
  GroupBox9 = NewGroup(page, "GroupBox9", "Library Description");
  LibraryDescriptionEdit = NewEdit(GroupBox9, "LibraryDescriptionEdit");
  (new QVBoxLayout(GroupBox9))->addWidget(LibraryDescriptionEdit);
  {
    auto* grid = new QGridLayout(page);
    // Options stands two rows high beside the stacked Custom Size and Grids groups, and the
    // description runs below all three columns.
    grid->addWidget(GroupBox5, 0, 0, 2, 1);
    grid->addWidget(GroupBox6, 0, 1);
    grid->addWidget(GroupBox8, 1, 1);
    grid->addWidget(GroupBox7, 0, 2);
    grid->addWidget(GroupBox9, 2, 0, 1, 3);
  }

  // From here the same local points to the second page, so the groups below become children of
  // UnitsSheet.
  page = UnitsSheet;
  // In spite of its name this group holds the imperial controls; MetricUnitSystemGroupBox6 holds
  // the metric ones. The caption table in SetActiVeLanguage relies on the same pairing.
  MetricUnitSystemGroupBox5 = NewGroup(page, "MetricUnitSystemGroupBox5", "Imperial Unit System");
  UseImperialUnitSystemCheckBox1 =
      NewCheck(MetricUnitSystemGroupBox5, "UseImperialUnitSystemCheckBox1", "Use Imperial Unit System");
  ImperialunitLabel3 = NewLabel(MetricUnitSystemGroupBox5, "ImperialunitLabel3", "Imperial unit used ");
  ImperialunitComboBox1 = NewList(MetricUnitSystemGroupBox5, "ImperialunitComboBox1");
  // Inches must stay row 1, because LengthUnitOf compares the imperial unit with 1.
  ImperialunitComboBox1->addItems({"Mils", "Inches"});
  Label8 = NewLabel(MetricUnitSystemGroupBox5, "Label8", "The available imperial units are mils,inche,DXP default");
  Label12 = NewLabel(MetricUnitSystemGroupBox5, "Label12",
                     "(10 mil),and Auto-Imperial. If Auto-Imperial is selected,the");
  Label13 = NewLabel(MetricUnitSystemGroupBox5, "Label13", "system will swiitch from mils to inches when the value is ");
  Label14 = NewLabel(MetricUnitSystemGroupBox5, "Label14", "greater than 500mils.");
  {
    auto* column = new QVBoxLayout(MetricUnitSystemGroupBox5);
    column->addWidget(UseImperialUnitSystemCheckBox1);
    auto* row = new QHBoxLayout;
    row->addWidget(ImperialunitLabel3);
    row->addWidget(ImperialunitComboBox1, 1);
    column->addLayout(row);
    // One text runs on over the four labels, so they have to be added in reading order.
    for (QLabel* line : {Label8, Label12, Label13, Label14}) column->addWidget(line);
  }
  MetricUnitSystemGroupBox6 = NewGroup(page, "MetricUnitSystemGroupBox6", "Metric Unit System");
  UseMetricCheckBox2 = NewCheck(MetricUnitSystemGroupBox6, "UseMetricCheckBox2", "Use Metric Unit System");
  MetricunitusedLabel5 = NewLabel(MetricUnitSystemGroupBox6, "MetricunitusedLabel5", "Metric unit used");
  MetricunitusedComboBox2 = NewList(MetricUnitSystemGroupBox6, "MetricunitusedComboBox2");
  // The rows match the cases of LengthUnitOf: 1 is centimetres, 2 is metres, and 0 falls to its
  // default, millimetres.
  MetricunitusedComboBox2->addItems({"Millimeters", "Centimeters", "Meters"});
  Label15 = NewLabel(MetricUnitSystemGroupBox6, "Label15", "The available metric units are mm,cm,metres,and");
  Label18 = NewLabel(MetricUnitSystemGroupBox6, "Label18",
                     " Auto-Metric.If Auto-Metric is selected,the system will switch");
  Label16 = NewLabel(MetricUnitSystemGroupBox6, "Label16", "from mm to cm when the value is greater than 100mm and ");
  Label17 = NewLabel(MetricUnitSystemGroupBox6, "Label17", "from cm to metres when the is greater than 100cm.");
  Label9 = NewLabel(MetricUnitSystemGroupBox6, "Label9", "");
  {
    auto* column = new QVBoxLayout(MetricUnitSystemGroupBox6);
    column->addWidget(UseMetricCheckBox2);
    auto* row = new QHBoxLayout;
    row->addWidget(MetricunitusedLabel5);
    row->addWidget(MetricunitusedComboBox2, 1);
    column->addLayout(row);
    // The reading order differs from the numbers here: Label18 continues Label15, then come
    // Label16 and Label17.
    for (QLabel* line : {Label15, Label18, Label16, Label17, Label9}) column->addWidget(line);
  }
  UnitSystemGroupBox7 = NewGroup(page, "UnitSystemGroupBox7", "Unit System");
  Label10 = NewLabel(UnitSystemGroupBox7, "Label10",
                     "The schematic document'LedMatrix'is currently using Dxp Defaults as its base unit.");
  Label10->setWordWrap(true);
  (new QVBoxLayout(UnitSystemGroupBox7))->addWidget(Label10);
  {
    auto* grid = new QGridLayout(page);
    grid->addWidget(MetricUnitSystemGroupBox5, 0, 0);
    grid->addWidget(MetricUnitSystemGroupBox6, 0, 1);
    grid->addWidget(UnitSystemGroupBox7, 1, 0, 1, 2);
  }

  OKButton = NewButton(this, "OKButton", "OK");
  CanelButton = NewButton(this, "CanelButton", "Canel");
  auto* column = new QVBoxLayout(this);
  column->addWidget(PageControl1, 1);
  column->addLayout(ButtonRow(OKButton, CanelButton));
  SetButtons(OKButton, CanelButton);

  // The clicked signal comes from the user and not from setChecked, so each handler can set the
  // other box without starting that box's handler.
  connect(UseImperialUnitSystemCheckBox1, &QCheckBox::clicked, this, [this] { UseImperialUnitSystemCheckBox1Click(); });
  connect(UseMetricCheckBox2, &QCheckBox::clicked, this, [this] { UseMetricCheckBox2Click(); });
  PageControl1->setCurrentIndex(0);
}

// Collects the caption numbers in the order of targets, so the index handed to the callback finds
// the control again. The callback then goes by the kind of control, as a window title, a tab, a
// label, a button and a group box each take their text through a different setter.
void TDocumentOptionsDialog::SetActiVeLanguage(std::string_view language) {
  struct TTarget {
    std::uint32_t Id;
    QWidget* Control;  // nullptr: the form's title
  };
  // Must not become static: it holds pointers to the controls of this one dialog, which would
  // dangle for the next instance.
  const std::vector<TTarget> targets = {
      {671, nullptr},
      {771, Label1},
      {680, ShowBorderCheckBox},
      {685, SnapCheckBox},
      {1800, Label2},
      {730, Label3},
      {702, UseImperialUnitSystemCheckBox1},
      {703, Label8},
      {704, Label12},
      {705, Label13},
      {706, Label14},
      {707, ImperialunitLabel3},
      {708, MetricUnitSystemGroupBox6},
      {709, UseMetricCheckBox2},
      {710, Label15},
      {711, Label18},
      {712, Label16},
      {713, Label17},
      {714, MetricunitusedLabel5},
      {715, UnitSystemGroupBox7},
      {716, Label10},
      {schematic::kOkCaptionId, OKButton},
      {schematic::kCancelCaptionId, CanelButton},
      {675, GroupBox5},
      {787, GroupBox7},
      {484, GroupBox8},
      {686, VisibleCheckBox},
      {1805, GroupBox6},
      {1806, UseCustomSizeCheckBox},
      {1802, Label6},
      {1803, Label7},
      {1801, GroupBox9},
      {1804, ShowHiddenPinsCheckBox},
      {701, MetricUnitSystemGroupBox5},
      {1807, DefaultSheet},
      {700, UnitsSheet},
  };
  std::vector<std::uint32_t> ids;
  for (const TTarget& target : targets) ids.push_back(target.Id);
  schematic::ApplyDialogCaptions(language, ids, [&](std::size_t index, const std::string& caption) {
    QWidget* control = targets[index].Control;
    const QString text = QString::fromStdString(caption);
    if (control == nullptr) {
      setWindowTitle(text);
    } else if (control == DefaultSheet || control == UnitsSheet) {
      // A page is a plain widget without a caption of its own; the text belongs to its tab.
      // Looking the tab up by its page keeps this independent of the tab order.
      PageControl1->setTabText(PageControl1->indexOf(control), text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      // QAbstractButton is the common base of check boxes and push buttons, so one branch serves
      // both.
      button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
      group->setTitle(text);
    }
  });
}

// Loads the option into the controls and keeps its address for ModifyInfo, so it must live until
// the dialog is done. The language comes first, because the last step puts a status text into
// Label10 that a later caption would replace.
void TDocumentOptionsDialog::InitInfo(TSymvarOption& option, std::string_view language) {
  option_ = &option;
  SetActiVeLanguage(language);
  // The unit stays fixed while the dialog is open. Clicking the other unit system does not convert
  // the four length fields, so ModifyInfo has to read them with the unit in which they were shown,
  // whatever the boxes say by then.
  unit_ = LengthUnitOf(option);
  LibraryDescriptionEdit->setText(schematic::Q(option.GetDescription()));
  schematic::SetListIndex(OrientationComboBox, option.GetSheetOrientation());
  schematic::SetListIndex(StyleComboBox, option.GetTitleStyle());
  schematic::SetListIndex(SizeComboBox, option.GetSheetSize());
  schematic::SetCheck(ShowBorderCheckBox, option.GetShowBorder());
  schematic::SetCheck(ShowHiddenPinsCheckBox, option.GetShowHiddenPins());
  BorderPanel->SetStoredColor(option.GetBorderColor());
  WorkspacePanel->SetStoredColor(option.GetWorkspaceColor());
  schematic::SetCheck(SnapCheckBox, option.GetSnapOn());
  schematic::SetCheck(UseCustomSizeCheckBox, option.GetUseCustomSize());
  schematic::SetCheck(VisibleCheckBox, option.GetVisibleGridOn());
  SnapEdit->setText(SymvarLengthText(option.GetSnapGrid(), unit_));
  VisibleEdit->setText(SymvarLengthText(option.GetVisibleGrid(), unit_));
  XEdit->setText(SymvarLengthText(option.GetCustomWidth(), unit_));
  YEdit->setText(SymvarLengthText(option.GetCustomHeight(), unit_));
  schematic::SetListIndex(ImperialunitComboBox1, option.GetImperialUnit());
  schematic::SetListIndex(MetricunitusedComboBox2, option.GetMetricUnit());
  // The two boxes act as a pair with exactly one checked; metric wins when the
  // options have both, imperial when they have neither.
  const bool metric = option.GetUseMetric() != 0;
  UseImperialUnitSystemCheckBox1->setChecked(!metric);
  // setChecked does not emit clicked, so the handler is called by hand. It sets the metric box to
  // the opposite, enables the matching list and shows the status text.
  UseImperialUnitSystemCheckBox1Click();
}

// Stores the controls in the option given to InitInfo, and returns if there was none. The lengths
// are read one by one, so a text that cannot be read keeps the stored value of that field alone
// and does not stop the rest from being saved.
void TDocumentOptionsDialog::ModifyInfo() {
  if (option_ == nullptr) return;
  TSymvarOption& option = *option_;
  std::int32_t value = 0;
  // The setter stands inside the condition because a refusal is reported by the result and not by
  // value. With unit_ in millimetres, 2.54 is stored as 2.54 * 393700 = 999998. The next three
  // lengths follow the same pattern.
  if (value = option.GetSnapGrid(); ReadSymvarLength(SnapEdit->text(), unit_, value)) option.SetSnapGrid(value);
  if (value = option.GetVisibleGrid(); ReadSymvarLength(VisibleEdit->text(), unit_, value))
    option.SetVisibleGrid(value);
  if (value = option.GetCustomWidth(); ReadSymvarLength(XEdit->text(), unit_, value)) option.SetCustomWidth(value);
  if (value = option.GetCustomHeight(); ReadSymvarLength(YEdit->text(), unit_, value))
    option.SetCustomHeight(value);
  option.SetDescription(schematic::S(LibraryDescriptionEdit->text()));
  option.SetSheetOrientation(schematic::ListIndex(OrientationComboBox));
  option.SetTitleStyle(schematic::ListIndex(StyleComboBox));
  option.SetShowBorder(schematic::CheckFlag(ShowBorderCheckBox));
  option.SetShowHiddenPins(schematic::CheckFlag(ShowHiddenPinsCheckBox));
  option.SetBorderColor(BorderPanel->Color());
  option.SetWorkspaceColor(WorkspacePanel->Color());
  option.SetSnapOn(schematic::CheckFlag(SnapCheckBox));
  option.SetVisibleGridOn(schematic::CheckFlag(VisibleCheckBox));
  option.SetSheetSize(schematic::ListIndex(SizeComboBox));
  // The click handlers keep the two boxes opposite, so one of the two flags is stored as set and
  // the other as clear. The unit lists of both systems are stored, the disabled one as well.
  option.SetUseImperial(schematic::CheckFlag(UseImperialUnitSystemCheckBox1));
  option.SetImperialUnit(schematic::ListIndex(ImperialunitComboBox1));
  option.SetUseMetric(schematic::CheckFlag(UseMetricCheckBox2));
  option.SetMetricUnit(schematic::ListIndex(MetricunitusedComboBox2));
  option.SetUseCustomSize(schematic::CheckFlag(UseCustomSizeCheckBox));
}

void TDocumentOptionsDialog::BorderPanelClick() { BorderPanel->Choose(); }
void TDocumentOptionsDialog::WorkspacePanelClick() { WorkspacePanel->Choose(); }

// Keeps the pair exclusive from the imperial side: clearing this box checks the metric one, so the
// user cannot end up with neither. The list of the system not chosen is disabled. The length
// fields are left alone, since unit_ does not change.
void TDocumentOptionsDialog::UseImperialUnitSystemCheckBox1Click() {
  const bool imperial = UseImperialUnitSystemCheckBox1->isChecked();
  UseMetricCheckBox2->setChecked(!imperial);
  MetricunitusedComboBox2->setEnabled(!imperial);
  ImperialunitComboBox1->setEnabled(imperial);
  Label10->setText(imperial ? ImperialStatusText() : MetricStatusText());
}

// The mirror of the imperial handler, for clicks on the metric box. Both set the same controls, so
// a change to one has to be made in the other.
void TDocumentOptionsDialog::UseMetricCheckBox2Click() {
  const bool metric = UseMetricCheckBox2->isChecked();
  UseImperialUnitSystemCheckBox1->setChecked(!metric);
  ImperialunitComboBox1->setEnabled(!metric);
  MetricunitusedComboBox2->setEnabled(metric);
  Label10->setText(metric ? MetricStatusText() : ImperialStatusText());
}

// ---- the pin editor -------------------------------------------------------------------

std::int32_t PinUnitScaleOf(const TSymvarOption& option) { return LengthUnitOf(option).Factor; }

namespace {

// Indexed by the electrical type number of a pin, so the order must not change. FillPinList shows
// an empty text for numbers from 8 up; a further entry needs that limit raised as well.
const char* const kElectricalTypes[] = {"Input", "IO", "OutPut", "OpenCollector", "Passive", "Hiz", "Emitter", "Power"};

QString TrueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

// Add and Remove work on the current part at the click and do not wait for Ok. A double click on a
// row does the same as Edit.
TFrmComponentPinEditor::TFrmComponentPinEditor(QWidget* parent) : TSchPropertyDialog(parent) {
  setObjectName("FrmComponentPinEditor");
  setWindowTitle("Component Pin Editor");
  resize(640, 360);
  CompPinListView = Named(new QTreeWidget(this), "CompPinListView");
  // The last three columns are flags: Show stands for the pin itself, Number for its designator
  // text and the second Name for its name text. FillPinList has to supply its values in this
  // order.
  CompPinListView->setHeaderLabels({"Designator", "Name", "Desc", "Type", "Show", "Number", "Name"});
  CompPinListView->setRootIsDecorated(false);
  AddPin = NewButton(this, "AddPin", "Add...");
  RemovePin = NewButton(this, "RemovePin", "Remove...");
  EditPin = NewButton(this, "EditPin", "Edit...");
  OkButton = NewButton(this, "OkButton", "Ok");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  auto* row = new QHBoxLayout;
  for (QPushButton* button : {AddPin, RemovePin, EditPin}) row->addWidget(button);
  row->addStretch(1);
  row->addWidget(OkButton);
  row->addWidget(CancelButton);
  auto* column = new QVBoxLayout(this);
  column->addWidget(CompPinListView, 1);
  column->addLayout(row);
  SetButtons(OkButton, CancelButton);
  connect(AddPin, &QPushButton::clicked, this, [this] { AddPinClick(); });
  connect(RemovePin, &QPushButton::clicked, this, [this] { RemovePinClick(); });
  connect(EditPin, &QPushButton::clicked, this, [this] { EditPinClick(); });
  connect(CompPinListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditPinClick(); });
}

void TFrmComponentPinEditor::SetActiVeLanguage(std::string_view language) {
  std::vector<schematic::TCaptionTarget> targets = {{414, nullptr}, {1900, AddPin}, {1901, RemovePin}, {1902, EditPin}};
  ApplyCaptions(language, targets);
}

// Keeps the addresses of both objects, which must outlive the dialog: the component is asked for
// its current part at each click, and the option supplies the length scale of the pin dialog. The
// members are set before FillPinList, which reads component_.
void TFrmComponentPinEditor::InitInfo(schematic::TSchComponent& component, const TSymvarOption& option,
                                      std::string_view language) {
  SetActiVeLanguage(language);
  component_ = &component;
  option_ = &option;
  language_ = language;
  FillPinList();
}

// Rebuilds the list and rowPins_ together from the current part. Pin numbers start at 1 and can
// have gaps, so a row number is not a pin number: if 2 is not found, rows 0 and 1 hold pins 1 and
// 3. Without a part both stay empty.
void TFrmComponentPinEditor::FillPinList() {
  CompPinListView->clear();
  rowPins_.clear();
  const schematic::TPart* part = component_ != nullptr ? component_->GetCurrentPart() : nullptr;
  if (part == nullptr) return;
  for (std::int32_t id = 1; id <= part->GetPinCounter(); ++id) {
    const schematic::TPin* pin = part->FindPin(id);
    if (pin == nullptr) continue;
    const std::uint8_t type = pin->GetElectricalType();
    // The item enters the tree through its parent argument and is owned by it, so the pointer need
    // not be kept. The hidden flag is turned round because its column tells whether the pin is
    // shown.
    new QTreeWidgetItem(CompPinListView,
                        {schematic::Q(pin->GetDesignatorText().GetText()), schematic::Q(pin->GetNameText().GetText()),
                         schematic::Q(pin->GetDescription()), type < 8 ? kElectricalTypes[type] : "",
                         TrueFalse(pin->GetHidden() == 0), TrueFalse(pin->GetDesignatorText().GetVisible() != 0),
                         TrueFalse(pin->GetNameText().GetVisible() != 0)});
    // Reached only when a row was added, so position n in rowPins_ belongs to row n.
    rowPins_.push_back(id);
  }
}

// Translates the current row into a pin number through rowPins_. With no current item the row is
// -1 and the result is 0, a number that no row can hold because FillPinList counts from 1.
std::int32_t TFrmComponentPinEditor::SelectedPinId() const {
  const int row = CompPinListView->indexOfTopLevelItem(CompPinListView->currentItem());
  if (row < 0 || row >= static_cast<int>(rowPins_.size())) return 0;
  return rowPins_[static_cast<std::size_t>(row)];
}

// Adds a pin of type 4, Passive in kElectricalTypes, to the current part. The pin built here is a
// local object, so the part has to be given a copy. Rebuilding the list from the part afterwards
// gives the new row its pin number.
void TFrmComponentPinEditor::AddPinClick() {
  schematic::TPart* part = component_ != nullptr ? component_->GetCurrentPart() : nullptr;
  if (part == nullptr) return;
  // Moves 500000 further in Y for each pin added in this dialog, so that a run of new pins does
  // not pile up on one spot: starting from 0 they go to 500000, 1000000 and so on.
  place_ = {0, place_.Y + 500000};
  schematic::TPin pin;
  pin.SetElectricalType(4);
  pin.SetHidden(0);
  pin.SetDescription("");
  pin.SetInsideSymbol(0);
  pin.SetInsideEdgeSymbol(0);
  pin.SetOutsideEdgeSymbol(0);
  pin.SetOutsideSymbol(0);
  pin.SetOrientation(0);
  pin.SetColor(platform::clBlack);
  pin.SetLocation(place_);
  platform::CanvasFont font;
  font.Name = "Times New Roman";
  font.Charset = 50;
  font.Pitch = platform::FontPitch::Default;
  font.Color = platform::clBlack;
  // The name and the designator get the same starting text and look. Both are visible, so the new
  // row shows True in its last two columns.
  for (schematic::TText* text : {&pin.GetNameText(), &pin.GetDesignatorText()}) {
    text->SetText("0");
    text->SetVisible(1);
    text->SetSize(500000);
    text->SetColor(platform::clBlack);
    text->SetFont(font);
  }
  part->AddCopyPin(&pin);
  FillPinList();
}

// Leaves the number of the given part as the sole row of the list, or the list untouched when
// there is no part. EditPinClick calls it after InitInfo, so this row is the one that remains.
void ShowPartOfPin(schematic::TFrmPinProertiesdialog& dialog, const schematic::TPart* part) {
  if (part == nullptr) return;
  dialog.PartNumberListBox->clear();
  dialog.PartNumberListBox->addItem(QString::number(part->GetId()));
}

// Hands the dialog the part's own pin and not a copy. Nothing opens when FindPin finds no pin for
// the current row or when InitInfo has not run.
void TFrmComponentPinEditor::EditPinClick() {
  schematic::TPart* part = component_ != nullptr ? component_->GetCurrentPart() : nullptr;
  schematic::TPin* pin = part != nullptr ? part->FindPin(SelectedPinId()) : nullptr;
  if (pin == nullptr || option_ == nullptr) return;
  schematic::TFrmPinProertiesdialog dialog(this);
  dialog.InitInfo(*pin, PinUnitScaleOf(*option_), language_);
  ShowPartOfPin(dialog, part);
  RunDialog(dialog);
  // The result is asked from the dialog after the run. The list is a set of copied texts, so it
  // has to be rebuilt to show changes to the pin.
  if (dialog.ModalResult() == schematic::mrOk) FillPinList();
}

// Deletes at the click, without a question. The list has to be rebuilt afterwards, because
// rowPins_ would still hold the number of the deleted pin.
void TFrmComponentPinEditor::RemovePinClick() {
  schematic::TPart* part = component_ != nullptr ? component_->GetCurrentPart() : nullptr;
  const std::int32_t id = SelectedPinId();
  if (part == nullptr || id == 0) return;
  part->DeletePin(id);
  FillPinList();
}

// ---- component properties -----------------------------------------------------------

TFrmLibraryComponent::TFrmLibraryComponent(QWidget* parent) : TSchPropertyDialog(parent) {
  setObjectName("FrmLibraryComponent");
  setWindowTitle("Library Component Properties");
  resize(720, 520);
  PropertiesGroupBox = NewGroup(this, "PropertiesGroupBox", "Properties");
  // This local is the parent of the controls that follow and is pointed at the next group further
  // down, so the group of a control depends on where its line stands.
  QWidget* g = PropertiesGroupBox;
  DesignatorLabel = NewLabel(g, "DesignatorLabel", "Designator");
  DesignatorEdit = NewEdit(g, "DesignatorEdit");
  DesignatorVisibleCheckBox = NewCheck(g, "DesignatorVisibleCheckBox", "Visible");
  CommentLabel = NewLabel(g, "CommentLabel", "Comment");
  CommentComboBox = NewList(g, "CommentComboBox");
  // The comment is free text: InitInfo sets it with setEditText and ModifyInfo reads currentText,
  // which works only with an editable box.
  CommentComboBox->setEditable(true);
  CommentVisibleCheckBox = NewCheck(g, "CommentVisibleCheckBox", "Visible");
  DescriptionLabel = NewLabel(g, "DescriptionLabel", "Description");
  DescriptionEdit = NewEdit(g, "DescriptionEdit");
  LibraryRefLabel = NewLabel(g, "LibraryRefLabel", "Library Ref");
  LibraryRefEdit = NewEdit(g, "LibraryRefEdit");
  DefaultLabel = NewLabel(g, "DefaultLabel", "Default");
  BackTopButton = NewButton(g, "BackTopButton", "<<");
  BackButton = NewButton(g, "BackButton", "<");
  PartLabel = NewLabel(g, "PartLabel", "Part 1/1");
  PrcButton = NewButton(g, "PrcButton", ">");
  PrcBottomButton = NewButton(g, "PrcBottomButton", ">>");
  LockedCheckBox = NewCheck(g, "LockedCheckBox", "Locked");
  {
    auto* grid = new QGridLayout(g);
    grid->addWidget(DesignatorLabel, 0, 0);
    grid->addWidget(DesignatorEdit, 0, 1, 1, 5);
    grid->addWidget(DesignatorVisibleCheckBox, 0, 6);
    grid->addWidget(CommentLabel, 1, 0);
    grid->addWidget(CommentComboBox, 1, 1, 1, 5);
    grid->addWidget(CommentVisibleCheckBox, 1, 6);
    grid->addWidget(BackTopButton, 2, 1);
    grid->addWidget(BackButton, 2, 2);
    grid->addWidget(PartLabel, 2, 3);
    grid->addWidget(PrcButton, 2, 4);
    grid->addWidget(PrcBottomButton, 2, 5);
    grid->addWidget(DescriptionLabel, 3, 0);
    grid->addWidget(DescriptionEdit, 3, 1, 1, 6);
    grid->addWidget(LibraryRefLabel, 4, 0);
    grid->addWidget(LibraryRefEdit, 4, 1, 1, 5);
    grid->addWidget(DefaultLabel, 5, 0);
    grid->addWidget(LockedCheckBox, 5, 1);
  }
  GraphicalGroupBox = NewGroup(this, "GraphicalGroupBox", "Graphical");
  g = GraphicalGroupBox;
  ShowAllPinsCheckBox = NewCheck(g, "ShowAllPinsCheckBox", "Show All Pins On Sheet(Even if Hidden)");
  LocalColorsCheckBox = NewCheck(g, "LocalColorsCheckBox", "Local Colors");
  LockPinsCheckBox = NewCheck(g, "LockPinsCheckBox", "Lock Pins");
  FillLabel = NewLabel(g, "FillLabel", "Fill");
  FillColorPanel = NewPanel(g, "FillColorPanel");
  LinesLabel = NewLabel(g, "LinesLabel", "Lines");
  LinesColorPanel = NewPanel(g, "LinesColorPanel");
  PinsLabel = NewLabel(g, "PinsLabel", "Pins");
  PinsColorPanel = NewPanel(g, "PinsColorPanel");
  EditPinButton = NewButton(g, "EditPinButton", "Edit P&ins...");
  {
    auto* grid = new QGridLayout(g);
    grid->addWidget(ShowAllPinsCheckBox, 0, 0, 1, 6);
    grid->addWidget(LocalColorsCheckBox, 1, 0, 1, 6);
    grid->addWidget(FillLabel, 2, 0);
    grid->addWidget(FillColorPanel, 2, 1);
    grid->addWidget(LinesLabel, 2, 2);
    grid->addWidget(LinesColorPanel, 2, 3);
    grid->addWidget(PinsLabel, 2, 4);
    grid->addWidget(PinsColorPanel, 2, 5);
    grid->addWidget(LockPinsCheckBox, 3, 0, 1, 6);
    grid->addWidget(EditPinButton, 4, 0, 1, 2);
  }
  // The caption stays empty until InitInfo copies the designator into it.
  ModelHeaderButton = NewButton(this, "ModelHeaderButton", "");
  ModelsListView = Named(new QTreeWidget(this), "ModelsListView");
  ModelsListView->setHeaderLabels({"Name", "Type"});
  ModelsListView->setRootIsDecorated(false);
  ModelsAddButton13 = NewButton(this, "ModelsAddButton13", "A&dd...");
  ModelsRemoveButton = NewButton(this, "ModelsRemoveButton", "Re&move...");
  ParametersGroupBox = NewGroup(this, "ParametersGroupBox", "Parameters");
  ParametersListView = Named(new QTreeWidget(ParametersGroupBox), "ParametersListView");
  ParametersListView->setHeaderLabels({"Visible", "Name", "Value", "Type"});
  ParametersListView->setRootIsDecorated(false);
  AddParameterButton = NewButton(ParametersGroupBox, "AddParameterButton", "Add...");
  EditParameterButton = NewButton(ParametersGroupBox, "EditParameterButton", "Edit..");
  removeParameterButton = NewButton(ParametersGroupBox, "removeParameterButton", "Remove...");
  {
    auto* column = new QVBoxLayout(ParametersGroupBox);
    column->addWidget(ParametersListView, 1);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {AddParameterButton, EditParameterButton, removeParameterButton}) row->addWidget(button);
    row->addStretch(1);
    column->addLayout(row);
  }
  OKButton = NewButton(this, "OKButton", "OK");
  CanelButton = NewButton(this, "CanelButton", "Cancel");
  auto* left = new QVBoxLayout;
  left->addWidget(PropertiesGroupBox);
  left->addWidget(GraphicalGroupBox);
  auto* right = new QVBoxLayout;
  right->addWidget(ParametersGroupBox, 1);
  right->addWidget(ModelHeaderButton);
  right->addWidget(ModelsListView, 1);
  auto* modelRow = new QHBoxLayout;
  modelRow->addWidget(ModelsAddButton13);
  modelRow->addWidget(ModelsRemoveButton);
  modelRow->addStretch(1);
  right->addLayout(modelRow);
  auto* top = new QHBoxLayout;
  top->addLayout(left);
  top->addLayout(right, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top, 1);
  column->addLayout(ButtonRow(OKButton, CanelButton));
  SetButtons(OKButton, CanelButton);

  connect(BackTopButton, &QPushButton::clicked, this, [this] { BackTopButtonClick(); });
  connect(BackButton, &QPushButton::clicked, this, [this] { BackButtonClick(); });
  connect(PrcButton, &QPushButton::clicked, this, [this] { PrcButtonClick(); });
  connect(PrcBottomButton, &QPushButton::clicked, this, [this] { PrcBottomButtonClick(); });
  connect(LocalColorsCheckBox, &QCheckBox::clicked, this, [this] { LocalColorsCheckBoxClick(); });
  connect(ModelsAddButton13, &QPushButton::clicked, this, [this] { ModelsAddButton13Click(); });
  connect(ModelsRemoveButton, &QPushButton::clicked, this, [this] { ModelsRemoveButtonClick(); });
  connect(EditPinButton, &QPushButton::clicked, this, [this] { EditPinButtonClick(); });
  connect(AddParameterButton, &QPushButton::clicked, this, [this] { AddParameterButtonClick(); });
  connect(EditParameterButton, &QPushButton::clicked, this, [this] { EditParameterButtonClick(); });
  connect(removeParameterButton, &QPushButton::clicked, this, [this] { removeParameterButtonClick(); });
  LocalColorsCheckBoxClick();
}

// Destroying copies_ deletes TParameterText objects, which needs their complete type; it is
// included here.
TFrmLibraryComponent::~TFrmLibraryComponent() = default;

// One number can serve several controls, such as 371 for two group boxes and 373 for both Visible
// boxes, so each control has its own entry and the numbers are not unique keys.
void TFrmLibraryComponent::SetActiVeLanguage(std::string_view language) {
  std::vector<schematic::TCaptionTarget> targets = {
      {1760, nullptr},           {371, PropertiesGroupBox}, {371, ParametersGroupBox},
      {375, CommentLabel},       {379, LibraryRefLabel},    {404, DesignatorLabel},
      {1761, DefaultLabel},      {385, GraphicalGroupBox},  {392, ShowAllPinsCheckBox},
      {393, LocalColorsCheckBox}, {394, LockPinsCheckBox},  {396, LinesLabel},
      {397, PinsLabel},          {373, DesignatorVisibleCheckBox}, {373, CommentVisibleCheckBox},
      {374, LockedCheckBox},     {421, EditPinButton},      {381, DescriptionLabel},
      {352, ModelsAddButton13},  {352, AddParameterButton}, {353, ModelsRemoveButton},
      {353, removeParameterButton}, {354, EditParameterButton},
  };
  ApplyCaptions(language, targets);
}

// Loads the component and keeps the addresses of it, of the option and of refreshItem, which may
// be null. Parameters are edited as copies and reach the component only in ModifyInfo, whereas a
// change of part goes to the component at once.
void TFrmLibraryComponent::InitInfo(schematic::TSchComponent& component, const TSymvarOption& option,
                                    std::int32_t unitSize, std::string_view language, std::string_view libraryFile,
                                    QAction* refreshItem) {
  SetActiVeLanguage(language);
  component_ = &component;
  option_ = &option;
  // A caller without a scale of its own passes 0 or less; the scale then follows the option, for
  // example 393700 for millimetres. The parameter dialogs are given this value.
  unitSize_ = unitSize > 0 ? unitSize : PinUnitScaleOf(option);
  language_ = language;
  modelLibrary_ = libraryFile;
  refreshItem_ = refreshItem;
  DesignatorEdit->setText(schematic::Q(component.GetDesignatorText().GetText()));
  CommentComboBox->setEditText(schematic::Q(component.GetCommentText().GetText()));
  DescriptionEdit->setText(schematic::Q(component.GetDescription()));
  LibraryRefEdit->setText(schematic::Q(component.GetLibraryRef()));
  schematic::SetCheck(LockPinsCheckBox, component.GetLockPins());
  schematic::SetCheck(LocalColorsCheckBox, component.GetLocalColors());
  schematic::SetCheck(ShowAllPinsCheckBox, component.GetShowAllPins());
  schematic::SetCheck(LockedCheckBox, component.GetLocked());
  schematic::SetCheck(DesignatorVisibleCheckBox, component.GetDesignatorText().GetVisible());
  schematic::SetCheck(CommentVisibleCheckBox, component.GetCommentText().GetVisible());
  LocalColorsCheckBoxClick();
  ModelHeaderButton->setText(DesignatorEdit->text());
  ModelsListView->clear();
  // Footprints are counted from 1 up to and including the count, whereas the parameters below are
  // counted from 0.
  for (std::int32_t i = 1; i <= component.GetFootprintCount(); ++i)
    new QTreeWidgetItem(ModelsListView, {schematic::Q(component.GetFootprint(i)), QStringLiteral("FootPrint")});
  // The number equals the current part, so ShowPart skips the switch and the refresh and only
  // writes the label.
  ShowPart(component.GetCurrentPartNo());
  ParametersListView->clear();
  // Has to be emptied together with the list, since a row finds its parameter by its own index in
  // copies_.
  copies_.clear();
  for (std::int32_t i = 0; i < component.GetParameterCount(); ++i) {
    auto copy = std::make_unique<schematic::TParameterText>();
    copy->Assign(component.GetParameter(i));
    AddParameterRow(std::move(copy));
  }
}

// Takes ownership of the parameter. Row and copy are appended in the same call so that both get
// the same index. The row is filled before the move, which leaves the pointer empty.
void TFrmLibraryComponent::AddParameterRow(std::unique_ptr<schematic::TParameterText> parameter) {
  auto* row = new QTreeWidgetItem(ParametersListView, {QString(), schematic::Q(parameter->GetName()),
                                                       schematic::Q(parameter->GetValue()),
                                                       schematic::ParameterTypeText(parameter->GetParameterType())});
  row->setCheckState(0, parameter->GetValueVisible() != 0 ? Qt::Checked : Qt::Unchecked);
  copies_.push_back(std::move(parameter));
}

// Replaces the component's footprints and parameters as a whole with what the lists hold. The
// copies are used up in doing so, which allows one call for each InitInfo: a second one would
// clear the parameters and find no copies to put back.
void TFrmLibraryComponent::ModifyInfo() {
  if (component_ == nullptr) return;
  schematic::TSchComponent& c = *component_;
  c.GetDesignatorText().SetText(schematic::S(DesignatorEdit->text()));
  c.SetLocked(schematic::CheckFlag(LockedCheckBox));
  c.SetLibraryRef(schematic::S(LibraryRefEdit->text()));
  c.SetDescription(schematic::S(DescriptionEdit->text()));
  c.SetShowAllPins(schematic::CheckFlag(ShowAllPinsCheckBox));
  c.SetLocalColors(schematic::CheckFlag(LocalColorsCheckBox));
  c.SetLockPins(schematic::CheckFlag(LockPinsCheckBox));
  c.GetCommentText().SetText(schematic::S(CommentComboBox->currentText()));
  c.GetDesignatorText().SetVisible(schematic::CheckFlag(DesignatorVisibleCheckBox));
  c.GetCommentText().SetVisible(schematic::CheckFlag(CommentVisibleCheckBox));
  c.ClearFootprints();
  for (int i = 0; i < ModelsListView->topLevelItemCount(); ++i) {
    const std::string name = schematic::S(ModelsListView->topLevelItem(i)->text(0));
    // Each model is stored with the library file that was passed to InitInfo, and a row with an
    // empty name is dropped. Only the first column is read, so the type shown in the second has no
    // effect on what is stored.
    if (!name.empty()) c.AddFootprint(name, modelLibrary_);
  }
  // The copies are separate objects owned by this dialog, so clearing the component's own
  // parameters leaves them intact for the loop below.
  c.ClearParameters();
  for (int i = 0; i < ParametersListView->topLevelItemCount() && i < static_cast<int>(copies_.size()); ++i) {
    schematic::TParameterText& parameter = *copies_[static_cast<std::size_t>(i)];
    // A click on the box in the row changes the row alone, so its state has to be carried into the
    // copy before that is handed to the component.
    parameter.SetValueVisible(ParametersListView->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0);
    c.AddParameterCopy(&parameter);
  }
  copies_.clear();
}

// Accepting and rejecting both end here, so ModifyInfo must have run before; afterwards there are
// no copies left for it to write.
void TFrmLibraryComponent::done(int result) {
  // The row copies last only as long as the dialog.
  copies_.clear();
  TSchPropertyDialog::done(result);
}

// Switches the component itself to the part, without waiting for Ok, and then triggers the refresh
// action if one was given. The current number only rewrites the label. The switch also decides
// which part the pin editor works on, as that asks the component for its current part.
void TFrmLibraryComponent::ShowPart(std::int32_t number) {
  if (component_ == nullptr) return;
  if (number != component_->GetCurrentPartNo()) {
    component_->SetCurrentPart(number);
    if (refreshItem_ != nullptr) refreshItem_->trigger();
  }
  // The number is read back from the component instead of being taken from the argument, so the
  // label shows the part that is current after the switch.
  PartLabel->setText(QStringLiteral("Part %1/%2").arg(component_->GetCurrentPartNo()).arg(component_->GetPartCount()));
}

// Parts are counted from 1, so a component without parts has no first one to go to.
void TFrmLibraryComponent::BackTopButtonClick() {
  if (component_ != nullptr && component_->GetPartCount() > 0) ShowPart(1);
}
// On part 1 the click does nothing, which keeps the number from falling to 0.
void TFrmLibraryComponent::BackButtonClick() {
  if (component_ != nullptr && component_->GetCurrentPartNo() >= 2) ShowPart(component_->GetCurrentPartNo() - 1);
}
void TFrmLibraryComponent::PrcButtonClick() {
  // On the last part the click does nothing: with part 3 of 3, 4 <= 3 fails.
  if (component_ != nullptr && component_->GetCurrentPartNo() + 1 <= component_->GetPartCount())
    ShowPart(component_->GetCurrentPartNo() + 1);
}
void TFrmLibraryComponent::PrcBottomButtonClick() {
  if (component_ != nullptr && component_->GetPartCount() > 0) ShowPart(component_->GetPartCount());
}

// The colour controls are visible only while the box is checked. The constructor and InitInfo call
// this as well, because clicked is not emitted when code sets the box.
void TFrmLibraryComponent::LocalColorsCheckBoxClick() {
  const bool shown = LocalColorsCheckBox->isChecked();
  // The element type is spelled out because the pointers are of different classes, from which no
  // common type could be deduced.
  for (QWidget* control : std::initializer_list<QWidget*>{FillLabel, FillColorPanel, LinesLabel, LinesColorPanel,
                                                          PinsLabel, PinsColorPanel})
    control->setVisible(shown);
}

void TFrmLibraryComponent::ModelsAddButton13Click() {
  // With 10 rows a model can still be added, and with 11 the click does nothing, so this button
  // fills the list up to 11 rows.
  if (ModelsListView->topLevelItemCount() > 10) return;
  TFrmAddNewModel dialog(this);
  dialog.SetActiVeLanguage(language_);
  RunDialog(dialog);
  // Set after the dialog has run, so the type text read below is that of the first entry, whatever
  // was chosen.
  dialog.TypeComboBox->setCurrentIndex(0);
  if (dialog.ModalResult() == schematic::mrOk)
    new QTreeWidgetItem(ModelsListView, {dialog.NameEdit->text(), dialog.TypeComboBox->currentText()});
}

// The question shows nothing but the name of the model. Deleting the item also takes it out of the
// list, while the component keeps the footprint until ModifyInfo rebuilds them from the rows.
void TFrmLibraryComponent::ModelsRemoveButtonClick() {
  QTreeWidgetItem* row = ModelsListView->currentItem();
  if (row == nullptr) return;
  // Enter keeps the row.
  if (platform::ShowMessageBox(schematic::S(row->text(0)), "", platform::MsgIcon::Warning,
                               platform::MsgButtons::YesNo, platform::MsgResult::No) == platform::MsgResult::Yes)
    delete row;
}

void TFrmLibraryComponent::EditPinButtonClick() {
  if (component_ == nullptr || option_ == nullptr) return;
  TFrmComponentPinEditor editor(this);
  // Hands on the same way of running dialogs, because the editor opens its pin dialog through its
  // own RunDialog.
  editor.RunDialog = RunDialog;
  editor.InitInfo(*component_, *option_, language_);
  // Set whatever the result of the editor, since that changes pins without waiting for Ok.
  pinsEdited_ = true;
  RunDialog(editor);
}

// The new parameter starts at the location of the component and belongs to this method until Ok,
// when AddParameterRow takes it over. With any other result it is destroyed on return, and neither
// the list nor copies_ changes.
void TFrmLibraryComponent::AddParameterButtonClick() {
  if (component_ == nullptr) return;
  auto parameter = std::make_unique<schematic::TParameterText>();
  parameter->SetLocation(component_->GetLocation());
  schematic::TParameterFormDlg dialog(this);
  dialog.InitInfo(*parameter, unitSize_, language_);
  RunDialog(dialog);
  if (dialog.ModalResult() == schematic::mrOk) AddParameterRow(std::move(parameter));
}

// The dialog works on the copy that belongs to the row, not on the component's parameter. With no
// current row the index is -1 and nothing opens.
void TFrmLibraryComponent::EditParameterButtonClick() {
  const int index = ParametersListView->indexOfTopLevelItem(ParametersListView->currentItem());
  if (index < 0 || index >= static_cast<int>(copies_.size())) return;
  schematic::TParameterText& parameter = *copies_[static_cast<std::size_t>(index)];
  schematic::TParameterFormDlg dialog(this);
  dialog.InitInfo(parameter, unitSize_, language_);
  RunDialog(dialog);
  // The row holds texts of its own that do not follow the parameter, so it is filled again from
  // the copy.
  QTreeWidgetItem* row = ParametersListView->topLevelItem(index);
  row->setText(1, schematic::Q(parameter.GetName()));
  row->setText(2, schematic::Q(parameter.GetValue()));
  row->setText(3, schematic::ParameterTypeText(parameter.GetParameterType()));
  row->setCheckState(0, parameter.GetValueVisible() != 0 ? Qt::Checked : Qt::Unchecked);
}

// Row and copy are removed at the same index, or the later rows would point to the wrong
// parameters. After removing index 1 of three, the former third has index 1 in both.
void TFrmLibraryComponent::removeParameterButtonClick() {
  const int index = ParametersListView->indexOfTopLevelItem(ParametersListView->currentItem());
  if (index < 0 || index >= static_cast<int>(copies_.size())) return;
  // takeTopLevelItem gives up ownership of the item, so it has to be deleted here.
  delete ParametersListView->takeTopLevelItem(index);
  copies_.erase(copies_.begin() + index);
}

// ---- the object chooser ------------------------------------------------------------------

TFormChooseDialog::TFormChooseDialog(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
  // The window has no frame and therefore no close button; it is left by a click on a row or by
  // Escape.
  setObjectName("FormChooseDialog");
  Label1 = NewLabel(this, "Label1", "");
  Label1->hide();  // measures the longest row
  SelectedListBox = Named(new QListWidget(this), "SelectedListBox");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(SelectedListBox);
  // Keys go to the list while it has the focus, so Escape has to be caught there, in eventFilter.
  SelectedListBox->installEventFilter(this);
  connect(SelectedListBox, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { SelectedListBoxClick(SelectedListBox->row(item)); });
}

// Formats with the unit that Fill has chosen, so Fill must have set it before. In mils 12345
// becomes 1234.5, rounds to 1234 and is shown as 1.234mils, while 12355 is shown as 1.236mils.
QString TFormChooseDialog::Length(std::int32_t value) const {
  // Rounded to the unit's decimals, a half step to the even neighbour.
  const double shown = std::nearbyint(static_cast<double>(value) * steps_ / displayUnit_) / steps_;
  return QString::number(shown, 'g', 15) + suffix_;
}

QString TFormChooseDialog::Point(const TPoint& point) const {
  return "(" + Length(point.X) + "," + Length(point.Y) + ")";
}

// Lists the objects of the selection and fits the window to the rows. Each object row gets a
// function at the same index in rowObjects_, which marks the object as selected and puts it back
// into the part. The functions refer to the part after this method has returned, so it must
// outlive the dialog.
void TFormChooseDialog::Fill(schematic::TPart& selection, const TSymvarOption& option) {
  selection_ = &selection;
  // Only the imperial flag counts here, so lengths appear in mils even if the option names inches.
  // Mils have 10000 steps and three decimals, millimetres 393700 and four.
  if (option.GetUseImperial() == 1) {
    suffix_ = QStringLiteral("mils");
    displayUnit_ = 10000;
    steps_ = 1000;
  } else {
    suffix_ = QStringLiteral("mm");
    displayUnit_ = 393700;
    steps_ = 10000;
  }
  SelectedListBox->clear();
  rowObjects_.clear();
  // Texts, pins and lines are listed with their stored integer coordinates, without conversion or
  // suffix.
  const auto whole = [](const TPoint& p) { return QString("(%1,%2)").arg(p.X).arg(p.Y); };
  // The row and its function are added in one place, so that their indexes cannot drift apart.
  const auto row = [&](const QString& text, std::function<void()> select) {
    SelectedListBox->addItem(text);
    rowObjects_.push_back(std::move(select));
  };
  schematic::TPart& part = selection;
  for (std::int32_t i = 0; i < part.GetArcCount(); ++i) {
    schematic::TArc* o = part.GetArc(i);
    // The function runs after SelectedListBoxClick has emptied the part, so it needs the object's
    // pointer, as an index would no longer find it. This also means that the objects have to
    // survive ClearAll. The other kinds below work the same way.
    row("Arc     PointStart" + Point(o->GetStartPoint()) + "     PointEnd" + Point(o->GetEndPoint()),
        [&part, o] { o->SetSelected(1); part.AddArc(o); });
  }
  for (std::int32_t i = 0; i < part.GetEllipticalArcCount(); ++i) {
    schematic::TEllipticalArc* o = part.GetEllipticalArc(i);
    row("EllipticalArc     PointStart" + Point(o->GetStartPoint()) + "     PointEnd" + Point(o->GetEndPoint()),
        [&part, o] { o->SetSelected(1); part.AddEllipticalArc(o); });
  }
  for (std::int32_t i = 0; i < part.GetEllipticalCount(); ++i) {
    schematic::TElliptical* o = part.GetElliptical(i);
    row("Elliptical     Location" + Point(o->GetCenter()) + "'     XRadius" + Length(o->GetXRadius()) + "," +
            "YRadius" + Length(o->GetYRadius()),
        [&part, o] { o->SetSelected(1); part.AddElliptical(o); });
  }
  for (std::int32_t i = 0; i < part.GetPieChartCount(); ++i) {
    schematic::TPieChart* o = part.GetPieChart(i);
    row("PieChart     PointStart" + Point(o->GetStartPoint()) + "     PointEnd" + Point(o->GetEndPoint()),
        [&part, o] { o->SetSelected(1); part.AddPieChart(o); });
  }
  for (std::int32_t i = 0; i < part.GetRectangleCount(); ++i) {
    schematic::TRectangle* o = part.GetRectangle(i);
    row("Rectangle     Location1" + Point(o->GetLocation()) + ",     Location2" + Point(o->GetCorner()),
        [&part, o] { o->SetSelected(1); part.AddRectangle(o); });
  }
  for (std::int32_t i = 0; i < part.GetRoundRectangleCount(); ++i) {
    schematic::TRoundRectangle* o = part.GetRoundRectangle(i);
    row("RoundRectangle     Location1" + Point(o->GetLocation()) + ",     Location2" + Point(o->GetCorner()),
        [&part, o] { o->SetSelected(1); part.AddRoundRectangle(o); });
  }
  for (std::int32_t i = 0; i < part.GetPolygonCount(); ++i) {
    schematic::TPolygon* o = part.GetPolygon(i);
    row(QString("Polygon    PointNumber(%1)").arg(o->GetVertexCount()),
        [&part, o] { o->SetSelected(1); part.AddPolygon(o); });
  }
  for (std::int32_t i = 0; i < part.GetTextCount(); ++i) {
    schematic::TText* o = part.GetText(i);
    row("Text" + whole(o->GetLocation()), [&part, o] { o->SetSelected(1); part.AddText(o); });
  }
  for (schematic::TPin* o : part.GetPins())
    row("Pin" + whole(o->GetLocation()), [&part, o] { o->SetSelected(1); part.AddPin(o); });
  for (std::int32_t i = 0; i < part.GetLineCount(); ++i) {
    schematic::TLine* o = part.GetLine(i);
    row("Line StartPoint: " + whole(o->GetStartPoint()) + "    EndPoint: " + whole(o->GetEndPoint()),
        [&part, o] { o->SetSelected(1); part.AddLine(o); });
  }
  // These two rows come last and have no function, so their indexes lie past the end of
  // rowObjects_: with three objects, All is row 3 and Cancel is row 4.
  SelectedListBox->addItem("All");
  SelectedListBox->addItem("Cancel");

  QString longest;
  int height = 10;
  // The row with the most characters sets the width, which the hidden Label1 measures in its own
  // font, with 20 added as a margin. The height is the sum of the row heights plus 10, so that the
  // rows fit without scrolling.
  for (int i = 0; i < SelectedListBox->count(); ++i) {
    const QString text = SelectedListBox->item(i)->text();
    if (text.size() > longest.size()) longest = text;
    height += SelectedListBox->sizeHintForRow(i);
  }
  Label1->setText(longest);
  const int width = Label1->sizeHint().width() + 20;
  SelectedListBox->setFixedSize(width, height);
  setFixedSize(width, height);
}

// All accepts the part as it is. Any other row empties the part first; the function of an object
// row then puts that one object back, while Cancel has none and leaves the part empty. Cancel ends
// in accept too, so a caller learns of it from the empty part and not from the dialog result.
void TFormChooseDialog::SelectedListBoxClick(int row) {
  if (row < 0 || row >= SelectedListBox->count() || selection_ == nullptr) return;
  if (SelectedListBox->item(row)->text().contains("All")) {
    accept();
    return;
  }
  // Deselecting works on the objects still in the part, so it comes before ClearAll. Both must
  // precede the row's function, whose object they would otherwise remove again.
  selection_->DeselectAll();
  selection_->ClearAll();
  if (row < static_cast<int>(rowObjects_.size())) rowObjects_[static_cast<std::size_t>(row)]();
  accept();
}

// Escape empties the part as Cancel does, but ends in reject. Other keys change nothing.
void TFormChooseDialog::SelectedListBoxKeyDown(int key) {
  if (key != Qt::Key_Escape || selection_ == nullptr) return;
  selection_->DeselectAll();
  selection_->ClearAll();
  reject();
}

// Takes Escape before the list and the dialog can handle it, as the dialog's own handling would
// reject without emptying the part. Returning true ends the event there; other events go on to the
// base class.
bool TFormChooseDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SelectedListBox && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    SelectedListBoxKeyDown(Qt::Key_Escape);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ---- a new model ------------------------------------------------------------------------

TFrmAddNewModel::TFrmAddNewModel(QWidget* parent) : TSchPropertyDialog(parent) {
  setObjectName("FrmAddNewModel");
  setWindowTitle("Add New Model");
  Label1 = NewLabel(this, "Label1", "Name");
  NameEdit = NewEdit(this, "NameEdit");
  Label2 = NewLabel(this, "Label2", "ModeType");
  TypeComboBox = NewList(this, "TypeComboBox");
  // The one type on offer; ModelsAddButton13Click copies its text into the second column of the
  // new row.
  TypeComboBox->addItem("Footprint");
  TypeComboBox->setCurrentIndex(0);
  Button2 = NewButton(this, "Button2", "Ok");
  Button1 = NewButton(this, "Button1", "Cancel");
  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(NameEdit, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(TypeComboBox, 1, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  // Button2 is Ok and Button1 is Cancel, so they are passed against the order of their numbers,
  // here and to SetButtons.
  column->addLayout(ButtonRow(Button2, Button1));
  SetButtons(Button2, Button1);
}

void TFrmAddNewModel::SetActiVeLanguage(std::string_view language) {
  std::vector<schematic::TCaptionTarget> targets = {{419, Label1}, {420, Label2}};
  ApplyCaptions(language, targets);
}

}  // namespace symvar
