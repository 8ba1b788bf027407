/*
 * Builds and runs two property dialogs: one edits a single text with its name, place, colour and
 * font, the other a sheet's options, units and parameter list. In both, InitInfo must follow the
 * constructor, as it keeps pointers to the caller's objects and fills the controls; OKButtonClick
 * checks the entries and ModifyInfo writes them back. The sheet dialog opens the text dialog on a
 * scratch text and name and takes the results over itself. Adding, renaming and removing a
 * parameter change the sheet's parameter record at once, while the listed values and the other
 * pages are stored by ModifyInfo. The list and the record must keep the same order, since they are
 * matched by position.
 */
#include "schematic/editor/dialogs/SheetOptionsDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QVBoxLayout>

#include <iterator>
#include <optional>
#include <tuple>

#include <cmath>
#include <cstring>
#include <limits>

#include "outside/Wordane/Wordane.h"
#include "platform/MessageBox.h"
#include "schematic/editor/shell/DialogCaptions.h"
#include "schematic/model/TextShape.h"

namespace schematic {

namespace {

// Text sizes are divided by this for display: 1,000,000 world units show as 10 points.
constexpr std::int32_t kWorldPerPoint = 100000;
// 100 mils are 1,000,000 world units, so a 32-bit length holds at most 214,748 whole mils.
constexpr std::int32_t kWorldPerMil = 10000;
// One mil, the smallest snap or visible step that ModifyInfo stores.
constexpr std::int32_t kMinimumGridStep = 10000;
// The custom sheet is at least 3500 mils wide and, by the next constant, 600 mils high.
constexpr std::int32_t kMinimumCustomWidth = 35000000;
constexpr std::int32_t kMinimumCustomHeight = 6000000;

constexpr const char* kEmptyNameMessage = "The Name Can not been Empty!";
constexpr const char* kDuplicateNameMessage = "The Name is Duplicated,Please Fill it Again!";

void Inform(const char* text) {
  platform::ShowMessageBox(text, "", platform::MsgIcon::Information, platform::MsgButtons::OK);
}

// The folder of a stored file name, with the separator that ends it.
std::string FolderOf(const std::string& path) {
  // Both helpers change their buffers in place: the first cuts `name` down to the file name, the
  // second takes that name off `folder`. That is why the path is copied twice.
  TCountedText name(path);
  GetFileName(name.Bytes);
  TCountedText folder(path);
  DeleteFileName(folder.Bytes, name.Bytes);
  return folder.Text();
}

std::string FileNameOf(const std::string& path) {
  TCountedText name(path);
  GetFileName(name.Bytes);
  return name.Text();
}

// A whole number of mils as the toolkit's integer conversion reads it (blanks
// around it allowed), in world units; none when it is no such number or its
// world length does not fit.
std::optional<std::int32_t> WholeMils(const QString& text) {
  bool read = false;
  // Only whole numbers are read, so an empty field, "abc" or "12.5" gives no value.
  const qlonglong mils = text.trimmed().toLongLong(&read);
  if (!read) return std::nullopt;
  const qlonglong world = mils * kWorldPerMil;
  // The range is tested in mils: 2,147,483,647 / 10,000 is 214,748, so 214,748 passes and 214,749
  // is refused, with the same bound on the negative side.
  if (mils > std::numeric_limits<std::int32_t>::max() / kWorldPerMil ||
      mils < std::numeric_limits<std::int32_t>::min() / kWorldPerMil)
    return std::nullopt;
  return static_cast<std::int32_t>(world);
}

// Whole mils shown: the world length divided by 10000, halves to even.
QString MilsText(std::int32_t value) {
  // 25,000 shows as 2 and 35,000 as 4. The part below one mil is not kept: a coordinate of
  // 12,345,678 shows as 1235, and the parameter dialog stores 12,350,000 on OK.
  return QString::number(static_cast<qlonglong>(std::nearbyint(static_cast<double>(value) / kWorldPerMil)));
}

// Name, style, pitch, character set and colour of a font into a text's font;
// its size stays.
void TakeFontFields(TTextShape& text, const platform::CanvasFont& from) {
  // Starts from the text's present font, so whatever else the font record holds keeps its value.
  platform::CanvasFont font = text.GetFont();
  font.Name = from.Name;
  font.Style = from.Style;
  font.Pitch = from.Pitch;
  font.Charset = from.Charset;
  font.Color = from.Color;
  text.SetFont(font);
}

// A caption onto a label, button, check box or group box; nil is the form's title.
void SetCaption(QWidget* form, QWidget* control, const QString& text) {
  // The kinds are tried in turn, and a control of some other kind is left unchanged without a
  // message. Check boxes and push buttons are both covered by QAbstractButton.
  if (control == nullptr) {
    form->setWindowTitle(text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(text);
  }
}

QGroupBox* NewGroup(QWidget* parent, const char* name, const char* caption) {
  return Named(new QGroupBox(QString::fromLatin1(caption), parent), name);
}

}  // namespace

// ---- the parameter dialog ---------------------------------------------------------

TFrmParameterDialog::TFrmParameterDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("Parameter Property");
  NameGroup = NewGroup(this, "NameGroup", "Name");
  NameEdit = NewEdit(NameGroup, "NameEdit");
  // The name starts locked in two ways, disabled and read-only; InitInfo lifts both together when
  // the caller allows a new name.
  NameEdit->setEnabled(false);
  NameEdit->setReadOnly(true);
  NameVisibleCheckBox = NewCheck(NameGroup, "NameVisibleCheckBox", "Visible");
  NameLockCheckBox = NewCheck(NameGroup, "NameLockCheckBox", "Lock");
  NameLockCheckBox->setEnabled(false);
  NameLockCheckBox->setTristate(true);
  NameLockCheckBox->setCheckState(Qt::PartiallyChecked);
  ValueGroup = NewGroup(this, "ValueGroup", "Value");
  ValueEdit = NewEdit(ValueGroup, "ValueEdit");
  ValueVisibleCheckBox = NewCheck(ValueGroup, "ValueVisibleCheckBox", "Visible");
  ValueLockCheckBox = NewCheck(ValueGroup, "ValueLockCheckBox", "Lock");
  PropertiesGroup = NewGroup(this, "PropertiesGroup", "Properties");
  Label1 = NewLabel(PropertiesGroup, "Label1", "Location  X");
  LocationXEdit = NewEdit(PropertiesGroup, "LocationXEdit");
  Label2 = NewLabel(PropertiesGroup, "Label2", "Location  Y");
  LocationYEdit = NewEdit(PropertiesGroup, "LocationYEdit");
  Label3 = NewLabel(PropertiesGroup, "Label3", "Color");
  ColorPanel = NewPanel(PropertiesGroup, "ColorPanel");
  Label4 = NewLabel(PropertiesGroup, "Label4", "Font");
  Label5 = NewLabel(PropertiesGroup, "Label5", "");
  FontButton = NewButton(PropertiesGroup, "FontButton", "Change...");
  Label6 = NewLabel(PropertiesGroup, "Label6", "Orienation");
  OrienationComboBox = NewList(PropertiesGroup, "OrienationComboBox");
  // The position in this list times 90 is the stored angle, which both InitInfo and ModifyInfo
  // count on, so the entries must stay in this order.
  OrienationComboBox->addItems({"0 Degrees", "90 Degrees", "180 Degrees", "270 Degrees"});
  OkButton = NewButton(this, "OkButton", "Ok");
  CancelButton = NewButton(this, "CancelButton", "Cancel");

  for (auto [group, edit, visible, lock] : {std::tuple{NameGroup, NameEdit, NameVisibleCheckBox, NameLockCheckBox},
                                            std::tuple{ValueGroup, ValueEdit, ValueVisibleCheckBox, ValueLockCheckBox}}) {
    auto* row = new QHBoxLayout(group);
    row->addWidget(edit, 1);
    row->addWidget(visible);
    row->addWidget(lock);
  }
  auto* grid = new QGridLayout(PropertiesGroup);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(LocationXEdit, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(LocationYEdit, 1, 1);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(ColorPanel, 2, 1);
  grid->addWidget(Label4, 3, 0);
  grid->addWidget(Label5, 3, 1);
  grid->addWidget(FontButton, 3, 2);
  grid->addWidget(Label6, 4, 0);
  grid->addWidget(OrienationComboBox, 4, 1);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(NameGroup);
  outer->addWidget(ValueGroup);
  outer->addWidget(PropertiesGroup);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  outer->addLayout(buttons);
  SetButtons(OkButton, CancelButton);
  connect(FontButton, &QPushButton::clicked, this, [this] { FontButtonClick(); });
}

void TFrmParameterDialog::SetActiVeLanguage(std::string_view language) {
  // The two Visible boxes share caption 724 and the two Lock boxes share 725. The window title has
  // no entry and keeps the text set in the constructor.
  const TCaptionTarget targets[] = {{722, NameGroup},           {723, ValueGroup},         {724, NameVisibleCheckBox},
                                    {724, ValueVisibleCheckBox}, {725, NameLockCheckBox},   {725, ValueLockCheckBox},
                                    {726, PropertiesGroup},      {727, Label1},             {1668, Label2},
                                    {1666, Label3},              {728, Label4},             {729, FontButton},
                                    {730, Label6}};
  ApplyCaptions(language, targets);
}

// Fills the controls and keeps the addresses of `text` and `name` for ModifyInfo, so both must
// live until the dialog is done. The name can be edited only when nameEditable is 1. `parameters`
// may be null, and then no name counts as a duplicate; otherwise its names are collected for the
// check in OKButtonClick.
void TFrmParameterDialog::InitInfo(TBaseText& text, std::string& name, std::uint8_t nameEditable,
                                   std::string_view language, const TRemarkInfo* parameters,
                                   std::uint8_t skipOwnName) {
  SetActiVeLanguage(language);
  text_ = &text;
  name_ = &name;
  if (nameEditable == 1) {
    NameEdit->setEnabled(true);
    NameEdit->setReadOnly(false);
  }
  NameEdit->setText(Q(name));
  // Emptied first, so that filling the dialog a second time does not compare against names of an
  // earlier call.
  compared_.clear();
  if (parameters != nullptr) {
    const std::string own = FoldedText(name);
    for (std::int32_t i = 0; i < parameters->GetCount(); ++i) {
      const TRemarkText* parameter = parameters->GetItem(i);
      // Without this skip, a parameter edited under its unchanged name would be reported as a
      // duplicate of itself.
      if (skipOwnName == 1 && FoldedText(parameter->GetName()) == own) continue;
      // Only pointers are kept, so the parameter record must not change while the dialog is open.
      compared_.push_back(parameter);
    }
  }
  ValueEdit->setText(Q(text.GetText()));
  ColorPanel->SetStoredColor(text.GetColor());
  SetCheck(NameVisibleCheckBox, text.GetVisible());
  SetCheck(ValueVisibleCheckBox, text.GetVisible());
  LocationXEdit->setText(MilsText(text.GetLocation().X));
  LocationYEdit->setText(MilsText(text.GetLocation().Y));
  // 270 degrees gives entry 3. The division drops any rest, so 100 degrees would show as 90 and be
  // stored as 90 on OK.
  SetListIndex(OrienationComboBox, text.GetOrientation() / 90);
  FontDialog.Font = text.GetFont();
  // Whole points only: a size of 1,250,000 shows as 12 and is stored as 1,200,000 on OK.
  FontDialog.Points = text.GetSize() / kWorldPerPoint;
  Label5->setText(Q(FontDialog.Font.Name) + QStringLiteral(" %1").arg(FontDialog.Points));
}

void TFrmParameterDialog::FontButtonClick() {
  // The chooser works on FontDialog, not on the text. The text receives the choice in ModifyInfo,
  // so cancelling the parameter dialog drops it.
  if (CurrentChooserDialogs().ChooseFont(this, FontDialog))
    Label5->setText(Q(FontDialog.Font.Name) + QStringLiteral(" %1").arg(FontDialog.Points));
}

// The name is tested first, for being empty and then for being taken, and the coordinates after
// it. The first failure shows a message and returns, which leaves the dialog open and the caller's
// text and name untouched.
void TFrmParameterDialog::OKButtonClick() {
  if (NameEdit->text().isEmpty()) {
    Inform(kEmptyNameMessage);
    return;
  }
  // Both sides of the comparison go through FoldedText, as in InitInfo; folding only one would let
  // duplicates pass.
  const std::string folded = FoldedText(S(NameEdit->text()));
  for (const TRemarkText* parameter : compared_) {
    if (FoldedText(parameter->GetName()) == folded) {
      Inform(kDuplicateNameMessage);
      return;
    }
  }
  // Both coordinates are read before anything is written, so that a bad one
  // leaves the whole text as it was.
  for (QLineEdit* edit : {LocationXEdit, LocationYEdit}) {
    // The values go into location_, a buffer of the dialog's own, so a valid X followed by a bad Y
    // still changes nothing in the text.
    const std::optional<std::int32_t> value = WholeMils(edit->text());
    if (!value) {
      platform::ShowMessageBox("'" + S(edit->text()) + "' is not a valid integer value", "",
                               platform::MsgIcon::Error, platform::MsgButtons::OK);
      edit->setFocus();
      return;
    }
    (edit == LocationXEdit ? location_.X : location_.Y) = *value;
  }
  TSchPropertyDialog::OKButtonClick();
}

// Takes the place from location_, which OKButtonClick fills just before, and not from the edit
// fields. Calling this without that step would store an old or unset place.
void TFrmParameterDialog::ModifyInfo() {
  TBaseText& text = *text_;
  *name_ = S(NameEdit->text());
  text.SetText(S(ValueEdit->text()));
  text.SetColor(ColorPanel->Color());
  text.SetVisible(CheckFlag(NameVisibleCheckBox));
  text.SetLocation(location_);
  text.SetOrientation(ListIndex(OrienationComboBox) * 90);
  // The size is set separately because TakeFontFields leaves it out.
  text.SetSize(FontDialog.Points * kWorldPerPoint);
  TakeFontFields(text, FontDialog.Font);
}

// ---- the sheet options dialog -----------------------------------------------------

const QStringList& TDocumentOptionsDialog::StandardStyles() {
  // The position in this list is the number stored as the sheet's standard style: "A4" is 0, "A3"
  // is 1 and "OrCAD E" is 17. The words themselves become the stem of the template file name in
  // ModifyInfo. Reordering or rewording an entry therefore changes what stored sheets mean.
  static const QStringList styles = {"A4",    "A3",      "A2",      "A1",      "A0",      "A",
                                     "B",     "C",       "D",       "E",       "Letter",  "Legal",
                                     "Tabloid", "OrCAD A", "OrCAD B", "OrCAD C", "OrCAD D", "OrCAD E"};
  return styles;
}

TDocumentOptionsDialog::TDocumentOptionsDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle("DocumentOptionsDialog");
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  SheetOptionsSheet = Named(new QWidget, "SheetOptionsSheet");
  UnitsSheet = Named(new QWidget, "UnitsSheet");
  ParametersSheet = Named(new QWidget, "ParametersSheet");
  PageControl1->addTab(SheetOptionsSheet, "Sheet Options");
  PageControl1->addTab(UnitsSheet, "Units");
  PageControl1->addTab(ParametersSheet, "Parameters");

  // Sheet options page.
  QWidget* page = SheetOptionsSheet;
  TemplateGroupBox = NewGroup(page, "TemplateGroupBox", "Template");
  Label1 = NewLabel(TemplateGroupBox, "Label1", "File Name");
  FileNameEdit = NewEdit(TemplateGroupBox, "FileNameEdit");
  // For display only: ModifyInfo derives the template file from the chosen style and never reads
  // this field.
  FileNameEdit->setEnabled(false);
  auto* templateRow = new QHBoxLayout(TemplateGroupBox);
  templateRow->addWidget(Label1);
  templateRow->addWidget(FileNameEdit, 1);

  OptionsGroupBox = NewGroup(page, "OptionsGroupBox", "Options");
  Label2 = NewLabel(OptionsGroupBox, "Label2", "Orientation");
  OrientationComboBox = NewList(OptionsGroupBox, "OrientationComboBox");
  // Portrait has to stay entry 1, since ModifyInfo tests for that number when it builds the
  // template name.
  OrientationComboBox->addItems({"Landscape", "Portrait"});
  TitleBlockCheckBox = NewCheck(OptionsGroupBox, "TitleBlockCheckBox", "Title Block");
  TitleSyleComboBox = NewList(OptionsGroupBox, "TitleSyleComboBox");
  // The click handlers compare these two words, and InitInfo tests for entry 0, so the list and
  // those tests have to change together. The caption table does not translate list entries.
  TitleSyleComboBox->addItems({"Standard", "ANSI"});
  Label3 = NewLabel(OptionsGroupBox, "Label3", "Sheet Number Spaces");
  SheetNumberSpacesEdit = NewEdit(OptionsGroupBox, "SheetNumberSpacesEdit");
  ShowReferenceZonesCheckBox = NewCheck(OptionsGroupBox, "ShowReferenceZonesCheckBox", "Show Reference Zones");
  ShowBorderCheckBox = NewCheck(OptionsGroupBox, "ShowBorderCheckBox", "Show Border");
  ShowTemplateGraphicsCheckBox =
      NewCheck(OptionsGroupBox, "ShowTemplateGraphicsCheckBox", "Show Template Graphics");
  Label4 = NewLabel(OptionsGroupBox, "Label4", "Border Color");
  BorderColorPalnel = NewPanel(OptionsGroupBox, "BorderColorPalnel");
  Label5 = NewLabel(OptionsGroupBox, "Label5", "Sheet Color");
  SheetColorPanel = NewPanel(OptionsGroupBox, "SheetColorPanel");
  for (TColorPanel* panel : {BorderColorPalnel, SheetColorPanel}) panel->setFixedHeight(22);
  {
    auto* grid = new QGridLayout(OptionsGroupBox);
    int row = 0;
    grid->addWidget(Label2, row, 0);
    grid->addWidget(OrientationComboBox, row++, 1);
    grid->addWidget(TitleBlockCheckBox, row, 0);
    grid->addWidget(TitleSyleComboBox, row++, 1);
    grid->addWidget(Label3, row, 0);
    grid->addWidget(SheetNumberSpacesEdit, row++, 1);
    grid->addWidget(ShowReferenceZonesCheckBox, row++, 0, 1, 2);
    grid->addWidget(ShowBorderCheckBox, row++, 0, 1, 2);
    grid->addWidget(ShowTemplateGraphicsCheckBox, row++, 0, 1, 2);
    grid->addWidget(Label4, row, 0);
    grid->addWidget(BorderColorPalnel, row++, 1);
    grid->addWidget(Label5, row, 0);
    grid->addWidget(SheetColorPanel, row++, 1);
  }

  GridsGroupBox = NewGroup(page, "GridsGroupBox", "Grids");
  SnapCheckBox = NewCheck(GridsGroupBox, "SnapCheckBox", "Snap");
  SnapEdit = NewEdit(GridsGroupBox, "SnapEdit");
  VisbleCheckBox = NewCheck(GridsGroupBox, "VisbleCheckBox", "Visble");
  VisbleEdit = NewEdit(GridsGroupBox, "VisbleEdit");
  {
    auto* grid = new QGridLayout(GridsGroupBox);
    grid->addWidget(SnapCheckBox, 0, 0);
    grid->addWidget(SnapEdit, 0, 1);
    grid->addWidget(VisbleCheckBox, 1, 0);
    grid->addWidget(VisbleEdit, 1, 1);
  }
  ElectricalGridGroupBox = NewGroup(page, "ElectricalGridGroupBox", "Electrical Grid");
  EnableCheckBox = NewCheck(ElectricalGridGroupBox, "EnableCheckBox", "Enable");
  Label6 = NewLabel(ElectricalGridGroupBox, "Label6", "Grid Range");
  GridRangeEdit = NewEdit(ElectricalGridGroupBox, "GridRangeEdit");
  {
    auto* grid = new QGridLayout(ElectricalGridGroupBox);
    grid->addWidget(EnableCheckBox, 0, 0, 1, 2);
    grid->addWidget(Label6, 1, 0);
    grid->addWidget(GridRangeEdit, 1, 1);
  }
  StandardStyleGroupBox = NewGroup(page, "StandardStyleGroupBox", "Standard style");
  Label7 = NewLabel(StandardStyleGroupBox, "Label7", "Standard style");
  StandardStyleComboBox = NewList(StandardStyleGroupBox, "StandardStyleComboBox");
  // Filled from the same list that gives the style numbers, so an entry's position and its stored
  // number agree.
  StandardStyleComboBox->addItems(StandardStyles());
  {
    auto* row = new QHBoxLayout(StandardStyleGroupBox);
    row->addWidget(Label7);
    row->addWidget(StandardStyleComboBox, 1);
  }
  CustomStyleGroupBox = NewGroup(page, "CustomStyleGroupBox", "Custom Style");
  UseCustomStyleCheckBox = NewCheck(CustomStyleGroupBox, "UseCustomStyleCheckBox", "Use Custom Style");
  Label8 = NewLabel(CustomStyleGroupBox, "Label8", "Custom Width");
  CustomWidthEdit = NewEdit(CustomStyleGroupBox, "CustomWidthEdit");
  Label9 = NewLabel(CustomStyleGroupBox, "Label9", "Custom Height");
  CustomHeightEdit = NewEdit(CustomStyleGroupBox, "CustomHeightEdit");
  Label11 = NewLabel(CustomStyleGroupBox, "Label11", "X Region Count");
  XRegionCountEdit = NewEdit(CustomStyleGroupBox, "XRegionCountEdit");
  Label12 = NewLabel(CustomStyleGroupBox, "Label12", "Y Region Count");
  YRegionCountEdit = NewEdit(CustomStyleGroupBox, "YRegionCountEdit");
  Label13 = NewLabel(CustomStyleGroupBox, "Label13", "Margion Width");
  MargionWidthEdit = NewEdit(CustomStyleGroupBox, "MargionWidthEdit");
  UpdateButton = NewButton(CustomStyleGroupBox, "UpdateButton", "Update From  Standard");
  {
    auto* grid = new QGridLayout(CustomStyleGroupBox);
    int row = 0;
    grid->addWidget(UseCustomStyleCheckBox, row++, 0, 1, 2);
    for (auto [label, edit] : {std::pair{Label8, CustomWidthEdit}, std::pair{Label9, CustomHeightEdit},
                               std::pair{Label11, XRegionCountEdit}, std::pair{Label12, YRegionCountEdit},
                               std::pair{Label13, MargionWidthEdit}}) {
      grid->addWidget(label, row, 0);
      grid->addWidget(edit, row++, 1);
    }
    grid->addWidget(UpdateButton, row++, 0, 1, 2);
  }
  {
    auto* grid = new QGridLayout(page);
    grid->addWidget(TemplateGroupBox, 0, 0, 1, 3);
    grid->addWidget(OptionsGroupBox, 1, 0, 2, 1);
    grid->addWidget(GridsGroupBox, 1, 1);
    grid->addWidget(ElectricalGridGroupBox, 2, 1);
    grid->addWidget(StandardStyleGroupBox, 1, 2);
    grid->addWidget(CustomStyleGroupBox, 2, 2);
  }

  // Units page.
  ImperialGroupBox = NewGroup(UnitsSheet, "ImperialGroupBox", "Imperial Unit System");
  UseImperialUnitSystemCheckBox1 =
      NewCheck(ImperialGroupBox, "UseImperialUnitSystemCheckBox1", "Use Imperial Unit System");
  // The fourth line is empty until SetActiVeLanguage applies captions 706 and 713.
  const char* imperialLines[4] = {"Imperial units are mils and inches.",
                                  "Mils switch to inches automatically", "above 500 mils.", ""};
  const char* metricLines[4] = {"Metric units are mm, cm and metres.", "mm switch to cm above 100 mm,",
                                "cm switch to metres above 100 cm.", ""};
  Label14 = NewLabel(ImperialGroupBox, "Label14", "Imperial unit used ");
  ImperialunitComboBox1 = NewList(ImperialGroupBox, "ImperialunitComboBox1");
  ImperialunitComboBox1->addItems({"Mils", "Inches"});
  MetricGroupBox = NewGroup(UnitsSheet, "MetricGroupBox", "Metric Unit System");
  UseMetricCheckBox2 = NewCheck(MetricGroupBox, "UseMetricCheckBox2", "Use Metric Unit System");
  Label15 = NewLabel(MetricGroupBox, "Label15", "Metric unit used");
  MetricunitusedComboBox2 = NewList(MetricGroupBox, "MetricunitusedComboBox2");
  MetricunitusedComboBox2->addItems({"Millimeters", "CenterMeters", "Meters"});
  for (int i = 0; i < 4; ++i) {
    ImperialLines[i] = Named(new QLabel(QString::fromLatin1(imperialLines[i]), ImperialGroupBox),
                             ("ImperialLabel" + std::to_string(i + 1)).c_str());
    MetricLines[i] = Named(new QLabel(QString::fromLatin1(metricLines[i]), MetricGroupBox),
                           ("MetricLabel" + std::to_string(i + 1)).c_str());
  }
  // Has to follow the loop above, as it places the labels made there.
  for (auto [group, use, lines, label, list] :
       {std::tuple{ImperialGroupBox, UseImperialUnitSystemCheckBox1, ImperialLines, Label14, ImperialunitComboBox1},
        std::tuple{MetricGroupBox, UseMetricCheckBox2, MetricLines, Label15, MetricunitusedComboBox2}}) {
    auto* column = new QVBoxLayout(group);
    column->addWidget(use);
    for (int i = 0; i < 4; ++i) column->addWidget(lines[i]);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(list, 1);
    column->addLayout(row);
  }
  UnitSystemGroupBox = NewGroup(UnitsSheet, "UnitSystemGroupBox", "Unit System");
  Label10 = NewLabel(UnitSystemGroupBox, "Label10", "");
  Label10->setWordWrap(true);
  (new QVBoxLayout(UnitSystemGroupBox))->addWidget(Label10);
  {
    auto* grid = new QGridLayout(UnitsSheet);
    grid->addWidget(ImperialGroupBox, 0, 0);
    grid->addWidget(MetricGroupBox, 0, 1);
    grid->addWidget(UnitSystemGroupBox, 1, 0, 1, 2);
  }

  // Parameters page.
  ParametersListView = Named(new QTreeWidget(ParametersSheet), "ParametersListView");
  ParametersListView->setColumnCount(2);
  ParametersListView->setHeaderLabels({"Name", "Value"});
  ParametersListView->setRootIsDecorated(false);
  ParametersListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  ParametersListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ParametersListView->setStyleSheet("QTreeView::item { border: 1px solid #d0d0d0; }");
  AddNameValue = NewButton(ParametersSheet, "AddNameValue", "Add.....");
  RMNameValue = NewButton(ParametersSheet, "RMNameValue", "Remove.....");
  Button3 = NewButton(ParametersSheet, "Button3", "Edit.....");
  Button4 = NewButton(ParametersSheet, "Button4", "Add As Rule...");
  Button4->setVisible(false);
  Button4->setEnabled(false);
  {
    auto* column = new QVBoxLayout(ParametersSheet);
    column->addWidget(ParametersListView, 1);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {AddNameValue, RMNameValue, Button3, Button4}) {
      // Push buttons in a QDialog are auto-default, so without this the Enter key could press Add
      // or Remove instead of OK.
      button->setAutoDefault(false);
      row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
  }

  OKButton = NewButton(this, "OKButton", "OK");
  CanelButton = NewButton(this, "CanelButton", "Canel");
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(PageControl1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKButton);
  buttons->addWidget(CanelButton);
  outer->addLayout(buttons);
  SetButtons(OKButton, CanelButton);

  // clicked and activated are sent for the user's actions and not for changes made by code.
  // InitInfo and the unit handlers can therefore set boxes and lists without setting off these
  // calls.
  connect(UseCustomStyleCheckBox, &QCheckBox::clicked, this, [this] { UseCustomStyleCheckBoxClick(); });
  connect(TitleBlockCheckBox, &QCheckBox::clicked, this, [this] { TitleBlockCheckBoxClick(); });
  connect(TitleSyleComboBox, &QComboBox::activated, this, [this] { TitleSyleComboBoxChange(); });
  connect(UseImperialUnitSystemCheckBox1, &QCheckBox::clicked, this,
          [this] { UseImperialUnitSystemCheckBox1Click(); });
  connect(UseMetricCheckBox2, &QCheckBox::clicked, this, [this] { UseMetricCheckBox2Click(); });
  connect(AddNameValue, &QPushButton::clicked, this, [this] { AddParametersButtonClick(); });
  connect(Button3, &QPushButton::clicked, this, [this] { EditParameterButtonClick(); });
  connect(ParametersListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditParameterButtonClick(); });
  connect(RMNameValue, &QPushButton::clicked, this, [this] { RMNameValueClick(); });
  // Comes last because it uses the controls built above.
  FormCreate();
}

// The custom fields start disabled; InitInfo then sets them for the sheet through
// UseCustomStyleCheckBoxClick.
void TDocumentOptionsDialog::FormCreate() {
  for (QLineEdit* edit : {CustomWidthEdit, CustomHeightEdit, XRegionCountEdit, YRegionCountEdit, MargionWidthEdit})
    edit->setEnabled(false);
  PageControl1->setCurrentIndex(0);
}

void TDocumentOptionsDialog::SetActiVeLanguage(std::string_view language) {
  const TCaptionTarget targets[] = {
      {671, nullptr},
      {673, TemplateGroupBox},
      {674, Label1},
      {675, OptionsGroupBox},
      {676, Label2},
      {677, TitleBlockCheckBox},
      {678, Label3},
      {679, ShowReferenceZonesCheckBox},
      {680, ShowBorderCheckBox},
      {681, ShowTemplateGraphicsCheckBox},
      {682, Label4},
      {683, Label5},
      {684, GridsGroupBox},
      {685, SnapCheckBox},
      {686, VisbleCheckBox},
      {687, ElectricalGridGroupBox},
      {688, EnableCheckBox},
      {689, Label6},
      {690, StandardStyleGroupBox},
      {691, Label7},
      {692, CustomStyleGroupBox},
      {693, UseCustomStyleCheckBox},
      {694, Label8},
      {695, Label9},
      {696, Label11},
      {697, Label12},
      {698, Label13},
      {699, UpdateButton},
      {701, ImperialGroupBox},
      {702, UseImperialUnitSystemCheckBox1},
      {703, ImperialLines[0]},
      {704, ImperialLines[1]},
      {705, ImperialLines[2]},
      {706, ImperialLines[3]},
      {707, Label14},
      {708, MetricGroupBox},
      {709, UseMetricCheckBox2},
      {710, MetricLines[0]},
      {711, MetricLines[1]},
      {712, MetricLines[2]},
      {713, MetricLines[3]},
      {714, Label15},
      {715, UnitSystemGroupBox},
      {716, Label10},
      {719, AddNameValue},
      {720, RMNameValue},
      {721, Button3},
  };
  // One reading of the table for the controls, the page tabs and the list
  // columns (which are no controls of their own), and OK and Cancel.
  std::vector<std::uint32_t> ids;
  for (const TCaptionTarget& target : targets) ids.push_back(target.Id);
  // The first three ids are the page tabs in order, the last two the columns of the parameter
  // list. The callback below tells them apart by position alone.
  const std::uint32_t pagesAndColumns[] = {672, 700, 717, 722, 723};
  ids.insert(ids.end(), std::begin(pagesAndColumns), std::end(pagesAndColumns));
  ids.push_back(kOkCaptionId);
  ids.push_back(kCancelCaptionId);
  const std::size_t controls = std::size(targets);
  // The index runs over `ids`: with the 47 entries of `targets`, 0 to 46 are controls, 47 to 49
  // tabs, 50 and 51 columns, 52 OK and 53 Cancel. Adding a tab or column id means adjusting the
  // offsets 3 and 5 below; adding a control does not.
  ApplyDialogCaptions(language, ids, [&](std::size_t index, const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    if (index < controls) {
      SetCaption(this, targets[index].Control, text);
    } else if (index < controls + 3) {
      PageControl1->setTabText(static_cast<int>(index - controls), text);
    } else if (index < controls + 5) {
      ParametersListView->headerItem()->setText(static_cast<int>(index - controls - 3), text);
    } else {
      (index == controls + 5 ? OKButton : CanelButton)->setText(text);
    }
  });
}

void TDocumentOptionsDialog::ShowUnitNote(bool metric) {
  // InitInfo calls this after the captions have been applied, so this note replaces caption 716 on
  // the label.
  Label10->setText(metric ? QStringLiteral("A symbol library document now measured in Mils would be measured in "
                                           "Millimeters once committed.")
                          : QStringLiteral("The schematic document uses the program's defaults as its base unit."));
}

// Keeps pointers to the sheet's option record and its parameters, which must outlive the dialog's
// use. The order counts: captions first, then the pointers and the unit scale, then the values,
// and last the enabling that depends on those values.
void TDocumentOptionsDialog::InitInfo(TToldanOption& option, const TSchiniData* settings,
                                      std::string_view language) {
  SetActiVeLanguage(language);
  // Kept for the parameter dialogs opened later from the list.
  language_ = language;
  settings_ = settings;
  option_ = &option;
  parameters_ = option.GetRemarkInfo();
  // A sheet with neither unit system on shows its lengths in mils.
  const std::int32_t scale = option.GetUnitFactor();
  // Must come before the ShowLength calls, which show lengths in this scale. The unit boxes do not
  // change it, so the fields stay in the unit the dialog opened with, whatever is clicked
  // meanwhile.
  SetUnitScale(scale > 0 ? scale : kWorldPerMil);

  // A custom sheet shows its template path as stored. A standard one shows "\Templates\" and the
  // file name, whatever its real folder is.
  if (option.GetUseCustomStyle() == 1)
    FileNameEdit->setText(Q(option.GetTemplateFile()));
  else
    FileNameEdit->setText(QStringLiteral("\\Templates\\") + Q(FileNameOf(option.GetTemplateFile())));
  SetListIndex(OrientationComboBox, option.GetOrientation());
  SetCheck(TitleBlockCheckBox, option.GetTitleBlock());
  SetListIndex(TitleSyleComboBox, option.GetTitleStyle());
  SheetNumberSpacesEdit->setText(QString::number(option.GetSheetNumberSpaces()));
  SetCheck(ShowReferenceZonesCheckBox, option.GetShowReferenceZones());
  SetCheck(ShowBorderCheckBox, option.GetShowBorder());
  SetCheck(ShowTemplateGraphicsCheckBox, option.GetShowTemplateGraphics());
  BorderColorPalnel->SetStoredColor(option.GetBorderColor());
  SheetColorPanel->SetStoredColor(option.GetSheetColor());
  // The count can be edited only with a title block on and title style 0, which is Standard.
  SheetNumberSpacesEdit->setEnabled(option.GetTitleBlock() == 1 && option.GetTitleStyle() == 0);

  const TGridGroup& grids = *option.GetGridGroup();
  SetCheck(SnapCheckBox, grids.GetSnapEnabled());
  ShowLength(SnapEdit, grids.GetSnapGrid());
  SetCheck(VisbleCheckBox, grids.GetVisibleEnabled());
  ShowLength(VisbleEdit, grids.GetVisibleGrid());
  SetCheck(EnableCheckBox, grids.GetElectricalEnabled());
  ShowLength(GridRangeEdit, grids.GetElectricalGridRange());

  ShowLength(CustomWidthEdit, option.GetCustomWidth());
  ShowLength(CustomHeightEdit, option.GetCustomHeight());
  ShowLength(MargionWidthEdit, option.GetMarginWidth());
  XRegionCountEdit->setText(QString::number(option.GetXRegionCount()));
  YRegionCountEdit->setText(QString::number(option.GetYRegionCount()));

  SetCheck(UseImperialUnitSystemCheckBox1, option.GetUseImperial());
  SetListIndex(ImperialunitComboBox1, option.GetImperialUnit());
  SetCheck(UseMetricCheckBox2, option.GetUseMetric());
  SetListIndex(MetricunitusedComboBox2, option.GetMetricUnit());
  SetListIndex(StandardStyleComboBox, option.GetStandardStyle());
  SetCheck(UseCustomStyleCheckBox, option.GetUseCustomStyle());
  // The enabling rules hold for the state shown.
  ImperialunitComboBox1->setEnabled(UseImperialUnitSystemCheckBox1->isChecked());
  MetricunitusedComboBox2->setEnabled(UseMetricCheckBox2->isChecked());
  ShowUnitNote(UseMetricCheckBox2->isChecked());
  // Called directly, because checking the box from code does not send clicked. It opens either the
  // custom fields or the standard style list.
  UseCustomStyleCheckBoxClick();
  FillParameterList();
}

// Makes one row per parameter in the order of the record; WriteParameters later takes row i to
// stand for item i. A sheet without a parameter record leaves the list empty.
void TDocumentOptionsDialog::FillParameterList() {
  ParametersListView->clear();
  if (parameters_ == nullptr) return;
  for (std::int32_t i = 0; i < parameters_->GetCount(); ++i) {
    const TRemarkText* parameter = parameters_->GetItem(i);
    // An empty value is shown as "*". WriteParameters stores what the row shows, so after OK the
    // parameter's value is "*" as well.
    const QString value = parameter->GetValue().empty() ? QStringLiteral("*") : Q(parameter->GetValue());
    new QTreeWidgetItem(ParametersListView, {Q(parameter->GetName()), value});
  }
}

void TDocumentOptionsDialog::UseCustomStyleCheckBoxClick() {
  // Custom fields and standard list exclude each other, so exactly one side is open at a time.
  const bool custom = UseCustomStyleCheckBox->isChecked();
  for (QLineEdit* edit : {CustomWidthEdit, CustomHeightEdit, XRegionCountEdit, YRegionCountEdit, MargionWidthEdit})
    edit->setEnabled(custom);
  StandardStyleComboBox->setEnabled(!custom);
}

void TDocumentOptionsDialog::TitleBlockCheckBoxClick() {
  SheetNumberSpacesEdit->setEnabled(TitleBlockCheckBox->isChecked() &&
                                    TitleSyleComboBox->currentText() == QStringLiteral("Standard"));
}

void TDocumentOptionsDialog::TitleSyleComboBoxChange() {
  SheetNumberSpacesEdit->setEnabled(TitleSyleComboBox->currentText() != QStringLiteral("ANSI"));
}

// The two unit boxes work as a pair: switching one off switches the other on. setChecked sends no
// clicked signal, so the other handler is called here for its enabling and its note. A sheet
// opened with neither system on stays that way until the first click.
void TDocumentOptionsDialog::UseImperialUnitSystemCheckBox1Click() {
  if (UseImperialUnitSystemCheckBox1->isChecked()) {
    UseMetricCheckBox2->setChecked(false);
    MetricunitusedComboBox2->setEnabled(false);
    ImperialunitComboBox1->setEnabled(true);
    ShowUnitNote(false);
  } else {
    UseMetricCheckBox2->setChecked(true);
    UseMetricCheckBox2Click();
  }
}

// The same from the metric side. Unchecking metric checks imperial and calls its handler, which
// finds its box checked and takes its first branch, so the two never call each other in a circle.
void TDocumentOptionsDialog::UseMetricCheckBox2Click() {
  if (UseMetricCheckBox2->isChecked()) {
    UseImperialUnitSystemCheckBox1->setChecked(false);
    ImperialunitComboBox1->setEnabled(false);
    MetricunitusedComboBox2->setEnabled(true);
    ShowUnitNote(true);
  } else {
    UseImperialUnitSystemCheckBox1->setChecked(true);
    UseImperialUnitSystemCheckBox1Click();
  }
}

// The list allows several selected rows, but Edit and Remove act on the topmost one only. Null
// means that nothing is selected.
QTreeWidgetItem* TDocumentOptionsDialog::FirstSelectedRow() const {
  for (int i = 0; i < ParametersListView->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = ParametersListView->topLevelItem(i);
    if (row->isSelected()) return row;
  }
  return nullptr;
}

void TDocumentOptionsDialog::AddParametersButtonClick() {
  if (parameters_ == nullptr) return;
  TBaseText scratch;
  std::string name;
  TFrmParameterDialog dialog(this);
  // The name may be typed (1), and no existing parameter is exempt from the duplicate check (0),
  // since a new name must differ from them all.
  dialog.InitInfo(scratch, name, 1, language_, parameters_, 0);
  // Up to here only the scratch text and name have changed, so a cancelled dialog leaves list and
  // record alone.
  if (dialog.ShowModal() != mrOk) return;
  const QString value = scratch.GetText().empty() ? QStringLiteral("*") : Q(scratch.GetText());
  // The row and the parameter are added in the same call; one without the other would break the
  // match of row i with item i.
  new QTreeWidgetItem(ParametersListView, {Q(name), value});
  TRemarkText added;
  added.SetName(name);
  added.SetValue(S(value));
  // Marks the parameter as not from the template, which lets it be renamed and removed later.
  added.SetFromTemplate(0);
  parameters_->AddCopy(added);
}

void TDocumentOptionsDialog::EditParameterButtonClick() {
  QTreeWidgetItem* row = FirstSelectedRow();
  if (row == nullptr || parameters_ == nullptr) return;
  // The parameter is found by the name its row shows, so row and record must carry the same name
  // at all times.
  TRemarkText* parameter = parameters_->FindByName(S(row->text(0)));
  if (parameter == nullptr) return;
  TBaseText scratch;
  // A parameter bound to a text lends that text with its colour and font to the dialog; an unbound
  // one supplies only its value.
  if (TText* bound = parameter->GetBoundText())
    scratch.Assign(bound);
  else
    scratch.SetText(parameter->GetValue());
  std::string name = parameter->GetName();
  TFrmParameterDialog dialog(this);
  // A template parameter keeps its name, as nameEditable is then 0. The last argument leaves the
  // parameter itself out of the duplicate check.
  dialog.InitInfo(scratch, name, parameter->GetFromTemplate() == 0 ? 1 : 0, language_, parameters_, 1);
  if (dialog.ShowModal() != mrOk) return;
  // Stored together with the row's text below, because the next edit or removal looks the
  // parameter up by that text.
  parameter->SetName(name);
  row->setText(0, Q(name));
  // Only the row takes the new value now; WriteParameters passes it to the parameter on OK.
  row->setText(1, Q(scratch.GetText()));
  if (TText* bound = parameter->GetBoundText()) {
    // The bound text takes colour and font at once, while its size stays, as TakeFontFields leaves
    // that out.
    bound->SetColor(scratch.GetColor());
    TakeFontFields(*bound, scratch.GetFont());
  }
}

void TDocumentOptionsDialog::RMNameValueClick() {
  QTreeWidgetItem* row = FirstSelectedRow();
  if (row == nullptr || parameters_ == nullptr) return;
  const std::string name = S(row->text(0));
  const TRemarkText* parameter = parameters_->FindByName(name);
  // Parameters that come from the template cannot be removed; the click then does nothing and
  // shows no message.
  if (parameter == nullptr || parameter->GetFromTemplate() != 0) return;
  parameters_->RemoveByName(name);
  // Deleting a QTreeWidgetItem also takes it out of its tree, so the list shrinks together with
  // the record.
  delete row;
}

// Does not stop at the first empty name: two nameless rows bring up two messages, and a single one
// is enough for false.
bool TDocumentOptionsDialog::CheckParameterNames() {
  bool named = true;
  for (int i = 0; i < ParametersListView->topLevelItemCount(); ++i) {
    if (ParametersListView->topLevelItem(i)->text(0).isEmpty()) {
      Inform(kEmptyNameMessage);
      named = false;
    }
  }
  return named;
}

void TDocumentOptionsDialog::OKButtonClick() {
  // Returning before the base class's handler keeps the dialog open, so the name can be filled in.
  if (!CheckParameterNames()) return;
  TSchPropertyDialog::OKButtonClick();
}

void TDocumentOptionsDialog::WriteParameters() {
  if (parameters_ == nullptr) return;
  // Row i is written to item i. The smaller of the two counts ends the loop, so neither side is
  // read past its end.
  const int rows = std::min(ParametersListView->topLevelItemCount(), static_cast<int>(parameters_->GetCount()));
  for (int i = 0; i < rows; ++i) {
    const QTreeWidgetItem* row = ParametersListView->topLevelItem(i);
    TRemarkText* parameter = parameters_->GetItem(i);
    parameter->SetName(S(row->text(0)));
    parameter->SetValue(S(row->text(1)));
    // Keeps the bound text equal to the parameter, whose value an edit had so far changed only in
    // the row.
    if (TText* bound = parameter->GetBoundText()) bound->SetText(parameter->GetValue());
  }
}

void TDocumentOptionsDialog::ModifyInfo() {
  TToldanOption& option = *option_;
  option.SetOrientation(ListIndex(OrientationComboBox));
  option.SetTitleBlock(CheckFlag(TitleBlockCheckBox));
  option.SetTitleStyle(ListIndex(TitleSyleComboBox));
  {
    // The blanks at the end are taken off in the buffer itself, before the text is tested for
    // being a whole number.
    TCountedText spaces(S(SheetNumberSpacesEdit->text()));
    DeleteStringLastAllSpace(spaces.Bytes);
    const std::string typed = spaces.Text();
    // A count is taken only up to the one stored.
    if (!typed.empty() && IsLegitimationIntNumber(typed.c_str()) == 1) {
      const std::int32_t count = QString::fromStdString(typed).trimmed().toInt();
      // With 4 stored, 0 to 4 are accepted, while 5 leaves the 4 in place.
      if (count >= 0 && count <= option.GetSheetNumberSpaces()) option.SetSheetNumberSpaces(count);
    }
  }
  option.SetShowReferenceZones(CheckFlag(ShowReferenceZonesCheckBox));
  option.SetShowBorder(CheckFlag(ShowBorderCheckBox));
  option.SetShowTemplateGraphics(CheckFlag(ShowTemplateGraphicsCheckBox));
  option.SetBorderColor(BorderColorPalnel->Color());
  option.SetSheetColor(SheetColorPanel->Color());

  TGridGroup& grids = *option.GetGridGroup();
  grids.SetSnapEnabled(CheckFlag(SnapCheckBox));
  // A smaller step, zero and negative ones included, is raised to one mil: 5,000 becomes 10,000.
  // The visible step is treated alike, but the electrical range below has no lower limit.
  grids.SetSnapGrid(std::max(kMinimumGridStep, ReadEditLength(SnapEdit, grids.GetSnapGrid())));
  grids.SetVisibleEnabled(CheckFlag(VisbleCheckBox));
  grids.SetVisibleGrid(std::max(kMinimumGridStep, ReadEditLength(VisbleEdit, grids.GetVisibleGrid())));
  grids.SetElectricalEnabled(CheckFlag(EnableCheckBox));
  grids.SetElectricalGridRange(ReadEditLength(GridRangeEdit, grids.GetElectricalGridRange()));

  option.SetStandardStyle(ListIndex(StandardStyleComboBox));
  if (!UseCustomStyleCheckBox->isChecked()) {
    // The new template stays in the folder of the present one. Style "A3" gives "A3.Toldot", or
    // "A3_portrait.Toldot" when the orientation is 1. The orientation is read back from the option
    // record, so it has to be set before this point.
    std::string file = FolderOf(option.GetTemplateFile()) + S(StandardStyleComboBox->currentText());
    if (option.GetOrientation() == 1) file += "_portrait";
    option.SetTemplateFile(file + ".Toldot");
  }
  option.SetUseCustomStyle(CheckFlag(UseCustomStyleCheckBox));
  // The lower limits apply whether or not the custom style is on: a width of 10,000,000, which is
  // 1000 mils, is stored as 35,000,000.
  option.SetCustomWidth(std::max(kMinimumCustomWidth, ReadEditLength(CustomWidthEdit, option.GetCustomWidth())));
  option.SetCustomHeight(std::max(kMinimumCustomHeight, ReadEditLength(CustomHeightEdit, option.GetCustomHeight())));
  option.SetMarginWidth(ReadEditLength(MargionWidthEdit, option.GetMarginWidth()));
  // Reads a region count and falls back to the stored one when the entry is empty, is no number or
  // has seven or more characters. Six plain digits reach 999,999 at most, well within 32 bits.
  auto readCount = [](const QLineEdit* edit, std::int32_t current) {
    const std::string typed = S(edit->text());
    if (typed.empty() || IsLegitimationVectorNumber(typed.c_str()) == 0 || typed.size() >= 7) return current;
    bool read = false;
    // Read with the C locale, so the decimal sign is a point whatever the user's settings are.
    const double value = QLocale::c().toDouble(QString::fromStdString(typed).trimmed(), &read);
    if (!read) return current;
    // A fraction is rounded, halves to even, so 4.5 would become 4 and 5.5 would become 6.
    return static_cast<std::int32_t>(std::nearbyint(value));
  };
  option.SetXRegionCount(readCount(XRegionCountEdit, option.GetXRegionCount()));
  option.SetYRegionCount(readCount(YRegionCountEdit, option.GetYRegionCount()));
  // The lengths above were read in the scale set by InitInfo, so a unit system chosen now counts
  // from the next time the dialog is filled.
  option.SetUseImperial(CheckFlag(UseImperialUnitSystemCheckBox1));
  option.SetImperialUnit(ListIndex(ImperialunitComboBox1));
  option.SetUseMetric(CheckFlag(UseMetricCheckBox2));
  option.SetMetricUnit(ListIndex(MetricunitusedComboBox2));
  // Added and removed parameters are already in the record; this stores the names and values that
  // the rows show.
  WriteParameters();
}

}  // namespace schematic
