/*
 * Edits a TGerberSetup through a tabbed dialog, along with the plot and mirror flags of the layer
 * stack. Initialize fills the boxes and rebuilds the drill pairs and the setup's aperture list
 * from the board; OK writes the boxes back through ApplyChanges. Apertures are edited in
 * WorkingApertures, a separate list that replaces the setup's list only on OK, and only when
 * embedded apertures are off. UnitText records the unit that list is held in, so a unit change
 * converts the list and UnitText together, and saving or applying converts back to mils.
 */
#include "board/editor/dialogs/GerberSetupDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "board/editor/dialogs/ApertureDialogs.h"
#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/outputs/ApertureList.h"
#include "board/editor/outputs/GerberFormat.h"
#include "board/editor/outputs/GerberSetup.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/RecordWriter.h"

namespace board {

namespace {

// Radio buttons are named after their group and index, so "RadioGroup30" is button 0 of
// RadioGroup3 and "UnitRadioGroup1" is the millimetre button. Reordering the items of a group
// therefore moves their captions.
constexpr TCaptionTarget kGerberSetupCaptions[] = {
    {1911, ""},
    {1912, "GeneralTabSheet"},
    {1913, "LayersTabSheet"},
    {1914, "DrillDrawingTabSheet"},
    {1915, "AperturesTabSheet"},
    {1916, "AdvancedTabSheet"},
    {1917, "UnitRadioGroup"},
    {1918, "UnitRadioGroup0"},
    {1919, "UnitRadioGroup1"},
    {1920, "FormatRadioGroup"},
    {1979, "GeneralMillFormatRadioGroup"},
    {1978, "GeneralLabel"},
    {1922, "ListView3", 0},
    {1923, "ListView3", 1},
    {1924, "ListView3", 2},
    {1926, "PlotlayersLabel"},
    {1927, "MirrorlayersLabel"},
    {1928, "DrillDrawingGroupBox"},
    {1929, "CheckBox2"},
    {1930, "CheckBox3"},
    {1931, "DrillSymbolsGroupBox"},
    {1932, "GraphicsymbolsRadioButton"},
    {1933, "SizeholestringRadioButton"},
    {1934, "CharactersRadioButton"},
    {1935, "SymbolsizeLabel"},
    {1936, "DrillGuideGroupBox"},
    {1937, "CheckBox4"},
    {1938, "CheckBox5"},
    {1939, "EmbeddedApertureCheckBox"},
    {1940, "OptionsGroupBox"},
    {1941, "MaxapertureLabel"},
    {1942, "GeneraeShapesCheckBox"},
    {1943, "FlashPadShapeCheckBox"},
    {1944, "AperturesNewButton"},
    {1945, "AperturesEditButton"},
    {1946, "AperturesRenameButton"},
    {1947, "AperturesDeleteButton"},
    {1948, "AperturesCreatePCBButton"},
    {1949, "AperturesLoadButton"},
    {1950, "AperturesSaveButton"},
    {1951, "AperturesClearButton"},
    {1952, "FilmSizeGroupBox"},
    {1953, "FilmSizeXLabel"},
    {1954, "FilmSizeYLabel"},
    {1955, "FilmBorderLabel"},
    {1956, "RadioGroup3"},
    {1957, "RadioGroup30"},
    {1958, "RadioGroup31"},
    {1959, "RadioGroup32"},
    {1960, "ToleranceGroupBox"},
    {1961, "PlusLabel"},
    {1962, "MinusLabel"},
    {1963, "RadioGroup4"},
    {1964, "RadioGroup40"},
    {1965, "RadioGroup41"},
    {1966, "RadioGroup42"},
    {1967, "RadioGroup2"},
    {1968, "RadioGroup20"},
    {1969, "RadioGroup21"},
    {1970, "RadioGroup5"},
    {1971, "RadioGroup50"},
    {1972, "RadioGroup51"},
    {1973, "OtherGroupBox"},
    {1974, "CheckBox9"},
    {1975, "CheckBox10"},
    {1976, "CheckBox11"},
    {1977, "CheckBox12"},
    {1980, "CamPathLabel"},
    {kOkCaptionId, "OkButton"},
    {kCancelCaptionId, "CancelButton"},
};

// These two texts are more than labels: UnitText is compared with kMm to tell which unit the
// working list is in, so it must be set from these constants.
const QString kMils = QStringLiteral("Mils");
const QString kMm = QStringLiteral("mm");

QString Lines(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list << QString::fromLatin1(line);
  return list.join(QLatin1Char('\n'));
}

// A radio group: a titled frame whose buttons (named after the group and their
// index) exclude one another, their ids their indices.
QGroupBox* RadioGroup(QWidget* owner, const char* name, const char* title, std::initializer_list<const char*> items,
                      QButtonGroup*& buttons) {
  auto* box = Named(new QGroupBox(QString::fromLatin1(title)), name);
  auto* layout = new QVBoxLayout(box);
  // The ids are given by hand from 0, because the setup stores the index itself; ids that Qt
  // assigns are negative. The group object belongs to the dialog, the buttons to the box.
  buttons = new QButtonGroup(owner);
  int id = 0;
  for (const char* item : items) {
    auto* button = new QRadioButton(QString::fromLatin1(item));
    button->setObjectName(QString::fromLatin1(name) + QString::number(id));
    buttons->addButton(button, id++);
    layout->addWidget(button);
  }
  return box;
}

void CheckItem(QButtonGroup* buttons, int index) {
  // An index without a button is ignored and leaves the group as it was. If nothing is checked,
  // StoreSettings later keeps the stored value.
  if (QAbstractButton* button = buttons->button(index)) button->setChecked(true);
}

// The checked item, or -1.
int ItemIndex(const QButtonGroup* buttons) { return buttons->checkedId(); }

QCheckBox* GerberCheck(const char* name, const char* caption) {
  return Named(new QCheckBox(QString::fromLatin1(caption)), name);
}

// The size in the other unit, in its shortest form, with its unit text.
QString SizeTextIn(double number, bool fromMetric, bool toMetric) {
  // 0.254 mm becomes 0.254 * 1000 / 25.4 = 10, shown as "10Mils", and 100 mils become 100 / 1000 *
  // 25.4 = 2.54, shown as "2.54mm". With equal units the number is unchanged.
  double value = number;
  if (fromMetric && !toMetric) value = number * 1000.0 / 25.4;
  if (!fromMetric && toMetric) value = number / 1000.0 * 25.4;
  return Q(platform::FloatToStr(static_cast<platform::Extended>(value))) + (toMetric ? kMm : kMils);
}

// X, Y and hole sizes of an aperture between 1/10000 mil and 1/10000 mm.
void ConvertApertureSizes(TDCode& a, bool toMetric) {
  // 10 mils are stored as 100000, and 100000 / 1000 * 25.4 = 2540, which is 0.254 mm in 1/10000
  // mm. One metric step is about 39 mil steps, so a trip to mm and back can shift a size by up to
  // about 20 steps, or 0.002 mil.
  const auto convert = [toMetric](std::int32_t v) {
    const platform::Extended x = toMetric ? static_cast<platform::Extended>(v) / 1000 * 25.4L
                                          : static_cast<platform::Extended>(v) * 1000 / 25.4L;
    return platform::RoundToInt(x);
  };
  // Only these three sizes are converted. The diameter is left alone; ApplyApertureList sets it
  // from the X size for round apertures.
  a.SetXSize(convert(a.GetXSize()));
  a.SetYSize(convert(a.GetYSize()));
  a.SetHoleSize(convert(a.GetHoleSize()));
}

QWidget* Page(QTabWidget* tabs, const char* name, const char* caption) {
  auto* page = Named(new QWidget, name);
  tabs->addTab(page, QString::fromLatin1(caption));
  return page;
}

// A scroll box whose content is placed by coordinates.
QScrollArea* ScrollBox(const char* name) {
  auto* area = Named(new QScrollArea, name);
  auto* content = new QWidget;
  content->setMinimumSize(200, 40);
  area->setWidget(content);
  // The content is not resized with the frame, so whoever adds boxes must also set the content's
  // size, or the lower ones can't be scrolled to.
  area->setWidgetResizable(false);
  return area;
}

// A group of drill plots: the pairs' scroll box, "Plot all used layer pairs"
// and "Mirror plots".
QGroupBox* PlotsGroup(const char* name, const char* title, const char* scrollName, QScrollArea*& scroll,
                      const char* allName, QCheckBox*& all, const char* mirrorName, QCheckBox*& mirror) {
  // The two check boxes and the scroll box are handed back through the reference parameters, since
  // the drawing and the guide group each keep their own set.
  auto* group = Named(new QGroupBox(QString::fromLatin1(title)), name);
  auto* layout = new QVBoxLayout(group);
  scroll = ScrollBox(scrollName);
  all = GerberCheck(allName, "Plot all used layer pairs");
  mirror = GerberCheck(mirrorName, "Mirror plots");
  layout->addWidget(scroll, 1);
  layout->addWidget(all);
  layout->addWidget(mirror);
  return group;
}

QLineEdit* GridEdit(QGridLayout* grid, int row, const char* labelName, const char* caption, const char* name) {
  return AddGridRow(grid, row, labelName, caption, name);
}

}  // namespace

// Builds the pages and connects the signals without reading any setting; the boxes mean nothing
// until Initialize has run.
TGerberSetupDialog::TGerberSetupDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Gerber Setup"));
  setModal(true);
  PageControl = Named(new QTabWidget, "PageControl");

  // General
  QWidget* general = Page(PageControl, "GeneralTabSheet", "General");
  auto* generalLayout = new QVBoxLayout(general);
  GeneralLabel = NamedLabel("GeneralLabel", "");
  GeneralLabel->setText(Lines({"Specify the units and format to be used in the output in the output file.",
                               "This controls the units (inches or millimeters),and the number of digits before "
                               "and after the ",
                               "decimal point."}));
  generalLayout->addWidget(GeneralLabel);
  UnitRadioGroup = RadioGroup(this, "UnitRadioGroup", "Unit", {"Inches", "Millimeters"}, UnitButtons);
  FormatRadioGroup = RadioGroup(this, "FormatRadioGroup", "Format", {"2:3", "2:4", "2:5"}, FormatButtons);
  // Two format groups share one stored index. ShowUnitTexts shows only the one that fits the
  // chosen unit.
  GeneralMillFormatRadioGroup =
      RadioGroup(this, "GeneralMillFormatRadioGroup", "Format", {"4:2", "4:3", "4:4"}, MillFormatButtons);
  auto* groups = new QHBoxLayout;
  groups->addWidget(UnitRadioGroup);
  groups->addWidget(FormatRadioGroup);
  groups->addWidget(GeneralMillFormatRadioGroup);
  generalLayout->addLayout(groups);
  InchNoteLabel = NamedLabel("InchNoteLabel", "");
  InchNoteLabel->setText(
      Lines({"The number format should be set to suit the requirements of your Project.",
             "The 2:3 format has a 1mil resolution,2:34 has a 0.1 mil resolution , and 2:5 has a 0.01 mil "
             "resolution.",
             "If you are using one of the higher resolutions you should check that the PCB manufacturer supports",
             "that format.",
             "The 2:4 and 2:5 formats only need to be chosen if there are objects on a grid finer than 1 mil."}));
  MillNoteLabel = NamedLabel("MillNoteLabel", "");
  generalLayout->addWidget(InchNoteLabel);
  generalLayout->addWidget(MillNoteLabel);
  DirectoryModel = new QFileSystemModel(this);
  DirectoryModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  DirectoryModel->setRootPath(QString());
  RzDirectoryTree = Named(new QTreeView, "RzDirectoryTree");
  RzDirectoryTree->setModel(DirectoryModel);
  // Column 0 holds the folder name; the other columns of the file model are of no use for picking
  // a path.
  for (int column = 1; column < DirectoryModel->columnCount(); ++column) RzDirectoryTree->hideColumn(column);
  RzDirectoryTree->setHeaderHidden(true);
  generalLayout->addWidget(RzDirectoryTree, 1);
  auto* camRow = new QHBoxLayout;
  camRow->addWidget(NamedLabel("CamPathLabel", "CamPath:"));
  CamPathEdit = Named(new QLineEdit, "CamPathEdit");
  camRow->addWidget(CamPathEdit);
  generalLayout->addLayout(camRow);

  // Layers
  QWidget* layers = Page(PageControl, "LayersTabSheet", "Layers");
  auto* layersLayout = new QVBoxLayout(layers);
  ListView3 = Named(new QTreeWidget, "ListView3");
  ListView3->setColumnCount(3);
  ListView3->setHeaderLabels({QStringLiteral("Layer"), QStringLiteral("Plot"), QStringLiteral("Mirror")});
  ListView3->header()->resizeSection(0, 300);
  ListView3->header()->resizeSection(1, 90);
  // This list is used for its header alone, so its height is cut down to it. The layer rows
  // themselves are placed in ScrollBox1 below, at offsets that suit these column widths.
  ListView3->setMaximumHeight(ListView3->header()->sizeHint().height() + 2);
  layersLayout->addWidget(ListView3);
  ScrollBox1 = ScrollBox("ScrollBox1");
  layersLayout->addWidget(ScrollBox1, 1);
  auto* layerChoices = new QGridLayout;
  PlotlayersComboBox = AddGridRow<QComboBox>(layerChoices, 0, "PlotlayersLabel", "Plot Layers", "PlotlayersComboBox");
  MirrorlayersComboBox =
      AddGridRow<QComboBox>(layerChoices, 1, "MirrorlayersLabel", "Mirror Layers", "MirrorlayersComboBox");
  for (QComboBox* combo : {PlotlayersComboBox, MirrorlayersComboBox}) {
    combo->addItems({QStringLiteral("All on "), QStringLiteral("All off"), QStringLiteral("Use on")});
    // Both boxes start at "All off" without clearing any layer: the rows don't exist yet, and only
    // a user's choice triggers the change.
    combo->setCurrentIndex(1);
  }
  layersLayout->addLayout(layerChoices);
  UnConpadCheckBox1 = GerberCheck("UnConpadCheckBox1", "Include unconnected mid-layer pads");
  layersLayout->addWidget(UnConpadCheckBox1);

  // Drill Drawing
  QWidget* drill = Page(PageControl, "DrillDrawingTabSheet", "Drill Drawing");
  auto* drillLayout = new QGridLayout(drill);
  QGroupBox* drawing =
      PlotsGroup("DrillDrawingGroupBox", "Drill Drawing Plots", "ScrollBox2", ScrollBox2, "CheckBox2", CheckBox2,
                 "CheckBox3", CheckBox3);
  auto* symbols = Named(new QGroupBox(QStringLiteral("Drill Drawing Symbols")), "DrillSymbolsGroupBox");
  auto* symbolsLayout = new QVBoxLayout(symbols);
  GraphicsymbolsRadioButton = Named(new QRadioButton(QStringLiteral("Graphic symbols")), "GraphicsymbolsRadioButton");
  SizeholestringRadioButton =
      Named(new QRadioButton(QStringLiteral("Size of hole string")), "SizeholestringRadioButton");
  CharactersRadioButton = Named(new QRadioButton(QStringLiteral("Characters")), "CharactersRadioButton");
  symbolsLayout->addWidget(GraphicsymbolsRadioButton);
  symbolsLayout->addWidget(SizeholestringRadioButton);
  symbolsLayout->addWidget(CharactersRadioButton);
  auto* symbolRow = new QHBoxLayout;
  symbolRow->addWidget(NamedLabel("SymbolsizeLabel", "Symbol size:     "));
  SymbolsizeEdit = Named(new QLineEdit, "SymbolsizeEdit");
  symbolRow->addWidget(SymbolsizeEdit);
  symbolsLayout->addLayout(symbolRow);
  QGroupBox* guide = PlotsGroup("DrillGuideGroupBox", "Drill Guide Plots", "ScrollBox3", ScrollBox3, "CheckBox4",
                                CheckBox4, "CheckBox5", CheckBox5);
  drillLayout->addWidget(drawing, 0, 0);
  drillLayout->addWidget(symbols, 0, 1);
  drillLayout->addWidget(guide, 1, 0);

  // Apertures
  QWidget* apertures = Page(PageControl, "AperturesTabSheet", "Apertures ");
  auto* aperturesLayout = new QHBoxLayout(apertures);
  auto* left = new QVBoxLayout;
  EmbeddedApertureCheckBox = GerberCheck("EmbeddedApertureCheckBox", "Embedded apertures (RS274X)");
  left->addWidget(EmbeddedApertureCheckBox);
  left->addWidget(NamedLabel("ApertureNoteLabel",
                             "If the Embedded apertures option is \nenabled apertures will automatically\nbe created "
                             "from the PCB each time \nyou generatae the output files using\nthis CAM setup.\n\nIf "
                             "this option is not enablled the aperture\nlist on the right is used.\n\nUse the buttons "
                             "to create or load a \nsuitable aperture list."));
  OptionsGroupBox = Named(new QGroupBox(QStringLiteral("Options")), "OptionsGroupBox");
  auto* options = new QGridLayout(OptionsGroupBox);
  MaxapertureEdit = GridEdit(options, 0, "MaxapertureLabel", "Maximun aperture size   ", "MaxapertureEdit");
  GeneraeShapesCheckBox = GerberCheck("GeneraeShapesCheckBox", "Generate relief shapes  ");
  FlashPadShapeCheckBox = GerberCheck("FlashPadShapeCheckBox", "Flash pad shapes ");
  options->addWidget(GeneraeShapesCheckBox, 1, 0, 1, 2);
  options->addWidget(FlashPadShapeCheckBox, 2, 0, 1, 2);
  left->addWidget(OptionsGroupBox);
  left->addStretch();
  aperturesLayout->addLayout(left);
  ListBox1 = Named(new QListWidget, "ListBox1");
  ListBox1->setMinimumWidth(300);
  aperturesLayout->addWidget(ListBox1, 1);
  auto* buttons = new QVBoxLayout;
  // Captures the layout by reference and adds each button as it is made, so the order of the calls
  // below is the order on screen.
  const auto button = [&](const char* name, const char* caption) {
    auto* b = Named(new QPushButton(QString::fromLatin1(caption)), name);
    buttons->addWidget(b);
    return b;
  };
  AperturesNewButton = button("AperturesNewButton", "New...");
  AperturesEditButton = button("AperturesEditButton", "Edit...");
  AperturesRenameButton = button("AperturesRenameButton", "Rename...");
  AperturesDeleteButton = button("AperturesDeleteButton", "Delete...");
  AperturesCreatePCBButton = button("AperturesCreatePCBButton", "Create List From PCB...");
  AperturesLoadButton = button("AperturesLoadButton", "Load...");
  AperturesSaveButton = button("AperturesSaveButton", "Save...");
  AperturesClearButton = button("AperturesClearButton", "Clear...");
  buttons->addStretch();
  // EmbeddedApertureCheckBoxClick leaves this button out of the set it switches, so it stays
  // disabled for the life of the dialog.
  AperturesLoadButton->setVisible(false);
  AperturesLoadButton->setEnabled(false);
  aperturesLayout->addLayout(buttons);

  // Advanced
  QWidget* advanced = Page(PageControl, "AdvancedTabSheet", "Advanced");
  auto* advancedLayout = new QGridLayout(advanced);
  auto* film = Named(new QGroupBox(QStringLiteral("Film Size")), "FilmSizeGroupBox");
  auto* filmGrid = new QGridLayout(film);
  FilmSizeXEdit = GridEdit(filmGrid, 0, "FilmSizeXLabel", "X(horizontal )", "FilmSizeXEdit");
  FilmSizeYEdit = GridEdit(filmGrid, 1, "FilmSizeYLabel", "Y(vertical)", "FilmSizeYEdit");
  FilmBorderSizeEdit = GridEdit(filmGrid, 2, "FilmBorderLabel", "Border Size", "FilmBorderSizeEdit");
  // These sizes are shown but can't be typed in. StoreSettings still reads the boxes, which then
  // give back the values they were filled with.
  for (QLineEdit* edit : {FilmSizeXEdit, FilmSizeYEdit, FilmBorderSizeEdit}) edit->setEnabled(false);
  auto* tolerance = Named(new QGroupBox(QStringLiteral("Aperture Matching Tolerances")), "ToleranceGroupBox");
  auto* toleranceGrid = new QGridLayout(tolerance);
  AperturePlusEdit = GridEdit(toleranceGrid, 0, "PlusLabel", "Plus", "AperturePlusEdit");
  ApertureMinusEdit = GridEdit(toleranceGrid, 1, "MinusLabel", "Minus", "ApertureMinusEdit");
  RadioGroup2 =
      RadioGroup(this, "RadioGroup2", "Batch Mode", {"Separate file per layer", "panelize layers"}, BatchButtons);
  // The user can't change the batch mode, but Initialize still checks the stored item so that
  // StoreSettings writes the same value back. The plotter type and CheckBox12 are handled the same
  // way.
  RadioGroup2->setEnabled(false);
  RadioGroup3 = RadioGroup(this, "RadioGroup3", "Leading/Trailing zeroes",
                           {"Keep leading and trailing zeroes", "Suppress leading zeroes", "Suppress trailing zeroes"},
                           ZeroButtons);
  RadioGroup4 = RadioGroup(this, "RadioGroup4", "Position on Film",
                           {"Reference to absolute origin", "Reference to relative orifin", "Center on film"},
                           PositionButtons);
  RadioGroup5 =
      RadioGroup(this, "RadioGroup5", "Plotter Type", {"Unsorted(raster)", "Sorted(Vector)"}, PlotterButtons);
  RadioGroup5->setEnabled(false);
  auto* other = Named(new QGroupBox(QStringLiteral("Other")), "OtherGroupBox");
  auto* otherLayout = new QVBoxLayout(other);
  CheckBox9 = GerberCheck("CheckBox9", "G54 on aperture change");
  CheckBox10 = GerberCheck("CheckBox10", "Use software arcs");
  CheckBox11 = GerberCheck("CheckBox11", "Optimize change location commands");
  CheckBox12 = GerberCheck("CheckBox12", "Generate DRC Rules export file(.Rul)");
  CheckBox12->setEnabled(false);
  for (QCheckBox* box : {CheckBox9, CheckBox10, CheckBox11, CheckBox12}) otherLayout->addWidget(box);
  advancedLayout->addWidget(film, 0, 0);
  advancedLayout->addWidget(RadioGroup2, 0, 1);
  advancedLayout->addWidget(tolerance, 1, 0);
  advancedLayout->addWidget(RadioGroup3, 1, 1);
  advancedLayout->addWidget(RadioGroup4, 2, 0);
  advancedLayout->addWidget(RadioGroup5, 2, 1);
  advancedLayout->addWidget(other, 3, 0, 1, 2);

  auto* root = new QVBoxLayout(this);
  root->addWidget(PageControl);
  AddOkCancelRow(*this, root, OkButton, "OkButton", "OK", CancelButton, "CancelButton");
  InstallDialogKeys(*this, "ESC1", "", nullptr);
  PageControl->setCurrentIndex(0);

  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  // idClicked reports only a user's click, so checking the unit in Initialize does not start a
  // conversion.
  connect(UnitButtons, &QButtonGroup::idClicked, this, [this] { UnitRadioGroupClick(); });
  connect(RzDirectoryTree, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { RzDirectoryTreeChange(DirectoryModel->filePath(index)); });
  connect(PlotlayersComboBox, &QComboBox::activated, this, [this] { PlotlayersComboBoxChange(); });
  connect(MirrorlayersComboBox, &QComboBox::activated, this, [this] { MirrorlayersComboBoxChange(); });
  // clicked is not sent for setChecked, so code that sets these boxes must call the handler itself
  // where it needs the effect.
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
  connect(CheckBox4, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
  connect(EmbeddedApertureCheckBox, &QCheckBox::clicked, this, [this] { EmbeddedApertureCheckBoxClick(); });
  // The three sizes in the output unit are checked twice: SizeEditChange follows the typing, and
  // SizeEditExit completes the text when the box is left.
  OnLeavingEdits(this, {MaxapertureEdit, AperturePlusEdit, ApertureMinusEdit},
                 [this](QLineEdit* edit) { SizeEditExit(edit); });
  // textEdited comes from typing only. SizeEditChange rewrites the text itself, and with
  // textChanged it would call itself again.
  for (QLineEdit* edit : {MaxapertureEdit, AperturePlusEdit, ApertureMinusEdit})
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { SizeEditChange(edit); });
  connect(AperturesNewButton, &QPushButton::clicked, this, [this] { AperturesNewButtonClick(); });
  connect(AperturesEditButton, &QPushButton::clicked, this, [this] { AperturesEditButtonClick(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { AperturesEditButtonClick(); });
  connect(AperturesRenameButton, &QPushButton::clicked, this, [this] { AperturesRenameButtonClick(); });
  connect(AperturesDeleteButton, &QPushButton::clicked, this, [this] { AperturesDeleteButtonClick(); });
  connect(AperturesCreatePCBButton, &QPushButton::clicked, this, [this] { AperturesCreatePCBButtonClick(); });
  connect(AperturesClearButton, &QPushButton::clicked, this, [this] { AperturesClearButtonClick(); });
  connect(AperturesSaveButton, &QPushButton::clicked, this, [this] { AperturesSaveButtonClick(); });
  connect(AperturesLoadButton, &QPushButton::clicked, this, [this] { AperturesLoadButtonClick(); });
  resize(640, 480);
}

TGerberSetupDialog::~TGerberSetupDialog() = default;

// Id 1 is the second button, "Millimeters". With no button checked the id is -1 and the unit
// counts as inches.
bool TGerberSetupDialog::MillimetresChosen() const { return ItemIndex(UnitButtons) == 1; }

// Swaps the note and the format group as a pair, so that the digits on offer always belong to the
// unit shown.
void TGerberSetupDialog::ShowUnitTexts(bool metric) {
  InchNoteLabel->setVisible(!metric);
  FormatRadioGroup->setVisible(!metric);
  MillNoteLabel->setVisible(metric);
  GeneralMillFormatRadioGroup->setVisible(metric);
}

// Does nothing when the setup or the database is null. Both are kept as plain pointers, so they
// must outlive the dialog. Call it once per dialog, because BuildLayerRows adds rows without
// removing earlier ones.
void TGerberSetupDialog::Initialize(TGerberSetup* setup, std::int32_t unitScale, std::string_view languageName,
                                    TBrevanDatabase* database) {
  if (setup == nullptr || database == nullptr) return;
  ApplyDialogCaptions(*this, languageName, kGerberSetupCaptions);
  Setup = setup;
  Database = database;
  UnitScale = unitScale;
  const TDisplayUnit boardUnit = UnitOfScale(unitScale);
  Rounding = boardUnit.Precision;
  UnitText = Q(boardUnit.Unit);

  // These stored values are button indices, so they go straight to the groups.
  CheckItem(ZeroButtons, setup->GetZeroSuppression());
  CheckItem(PositionButtons, setup->GetFilmPosition());
  CheckItem(PlotterButtons, setup->GetPlotterType());
  CheckItem(BatchButtons, setup->GetBatchMode());
  // The sizes of the output unit follow the unit chosen here (the working list
  // is still empty, so nothing needs converting yet).
  const bool metric = setup->GetUnits() == 1;
  CheckItem(UnitButtons, metric ? 1 : 0);
  // UnitText must name the output unit before the working list gets its first entry, since from
  // then on it tells how that list is scaled.
  UnitText = metric ? kMm : kMils;
  ShowUnitTexts(metric);
  // The same index means different formats in the two groups: 1 is "2:4" in inches and "4:3" in
  // millimetres. Only the group of the current unit gets a check mark.
  CheckItem(metric ? MillFormatButtons : FormatButtons, setup->GetFormat());

  // The maximum aperture and the two tolerances use the unit of the output, while the film sizes
  // and the symbol size use the unit of the board. StoreSettings must read each box with the same
  // unit it is filled with here.
  const TDisplayUnit outputUnit = UnitOfScale(metric ? kMillimetreScale : kMilScale);
  ShowLengthInBox(MaxapertureEdit, setup->GetMaxApertureSize(), outputUnit);
  ShowLengthInBox(FilmSizeXEdit, setup->GetFilmSizeX(), boardUnit);
  ShowLengthInBox(FilmSizeYEdit, setup->GetFilmSizeY(), boardUnit);
  ShowLengthInBox(FilmBorderSizeEdit, setup->GetFilmBorderSize(), boardUnit);
  ShowLengthInBox(AperturePlusEdit, setup->GetAperturePlusTolerance(), outputUnit);
  ShowLengthInBox(ApertureMinusEdit, setup->GetApertureMinusTolerance(), outputUnit);
  ShowLengthInBox(SymbolsizeEdit, setup->GetDrillSymbolSize(), boardUnit);

  const QString camPath = Q(setup->GetCamPath());
  const QModelIndex folder = DirectoryModel->index(camPath);
  // A folder that doesn't exist leaves the tree without a selection, but its path still appears in
  // the edit below and is kept.
  if (folder.isValid()) {
    RzDirectoryTree->setCurrentIndex(folder);
    RzDirectoryTree->scrollTo(folder);
  }
  CamPathEdit->setText(camPath);

  EmbeddedApertureCheckBox->setChecked(setup->GetEmbeddedApertures() == 1);
  GeneraeShapesCheckBox->setChecked(setup->GetGenerateReliefShapes() == 1);
  FlashPadShapeCheckBox->setChecked(setup->GetFlashPadShapes() == 1);
  CheckBox9->setChecked(setup->GetG54OnApertureChange() == 1);
  CheckBox10->setChecked(setup->GetUseSoftwareArcs() == 1);
  CheckBox11->setChecked(setup->GetOptimizeChangeLocations() == 1);
  CheckBox12->setChecked(setup->GetGenerateRulesExportFile() == 1);
  QRadioButton* symbols[] = {GraphicsymbolsRadioButton, SizeholestringRadioButton, CharactersRadioButton};
  // The test keeps the index inside the array of three. A larger kind leaves the three buttons as
  // they are, and ApplyChanges changes the kind only when one of them is checked.
  if (setup->GetDrillSymbolKind() <= 2) symbols[setup->GetDrillSymbolKind()]->setChecked(true);
  UnConpadCheckBox1->setChecked(setup->GetIncludeUnconnectedMidLayerPads() == 1);
  // Setting the check box above sends no click, so the aperture controls are switched here by
  // hand.
  EmbeddedApertureCheckBoxClick();

  BuildLayerRows();
  BuildLayerPairs();
  // Aperture codes in Gerber files start at D10, so the counter is put back to 9 before the list
  // is built.
  LastDCode = 9;
  // This fills the setup's own list. The working list stays empty until the user adds an aperture
  // or copies the list from the board.
  BuildAperturesFromBoard(*database, *setup);
}

void TGerberSetupDialog::BuildLayerRows() {
  // A setup may carry its own layer stack; otherwise the board's is used. ApplyChanges makes the
  // same choice, so the flags return to the stack they were read from.
  const TLayerStack* stack = Setup->GetLayerStack() != nullptr ? Setup->GetLayerStack() : &Database->GetLayerStack();
  QWidget* content = ScrollBox1->widget();
  int k = 0;
  for (std::int32_t code = 1; code <= stack->GetCount(); ++code) {
    const TLayer* layer = stack->GetLayer(code);
    // A disabled layer gets no row, so its plot and mirror flags are left untouched on OK.
    if (layer == nullptr || layer->GetEnabled() == 0) continue;
    // The record holds bare pointers to the widgets and the layer code to find the layer again.
    // The scroll box content owns the widgets.
    TGerberLayer row;
    row.LayerCode = code;
    row.NameLabel = new QLabel(Q(layer->GetName()), content);
    row.PlotCheckBox = new QCheckBox(content);
    row.MirrorCheckBox = new QCheckBox(content);
    row.PlotCheckBox->setChecked(layer->GetPlot() != 0);
    row.MirrorCheckBox->setChecked(layer->GetMirror() != 0);
    // Rows are 15 apart and start at 9, so the third row (k = 2) stands at 39. k counts rows and
    // not layer codes, so skipped layers leave no gap.
    const int top = k * 15 + 9;
    row.NameLabel->setGeometry(24, top, 290, 15);
    row.PlotCheckBox->setGeometry(324, top, 60, 15);
    row.MirrorCheckBox->setGeometry(413, top, 60, 15);
    LayerRows.push_back(row);
    ++k;
  }
  // Three rows give a height of 69, while the last row ends at 54, which leaves a small margin
  // below it.
  content->setFixedSize(480, k * 15 + 24);
}

// Adds one layer pair to both the drawing and the guide list, each with its own check box. Pair
// and box are pushed together, so index i in one list belongs to index i in the other;
// ApplyChanges relies on this.
void TGerberSetupDialog::AddPairBoxes(std::int32_t first, std::int32_t second) {
  const TLayerStack& stack = Setup->GetLayerStack() != nullptr ? *Setup->GetLayerStack() : Database->GetLayerStack();
  const auto name = [&stack](std::int32_t code) {
    const TLayer* layer = stack.GetLayer(code);
    // A code without a layer gives an empty name, so the caption still has its dash but lacks that
    // side.
    return layer != nullptr ? Q(layer->GetName()) : QString();
  };
  const QString caption = name(first) + QLatin1Char('-') + name(second);
  for (auto [pairs, boxes, area] : {std::tuple(&Setup->DrillDrawingPairs(), &DrawingPairBoxes, ScrollBox2),
                                    std::tuple(&Setup->DrillGuidePairs(), &GuidePairBoxes, ScrollBox3)}) {
    // Taken before the new pair is added, so it is both the index of the new pair and its row.
    const int n = static_cast<int>(pairs->size());
    auto pair = std::make_unique<TGerberLayerPairs>();
    pair->SetFirstLayer(first);
    pair->SetSecondLayer(second);
    pairs->push_back(std::move(pair));
    auto* box = new QCheckBox(caption, area->widget());
    // The first box stands at 5, the second at 1 * 15 + 9 = 24 and the third at 39.
    box->setGeometry(8, n == 0 ? 5 : n * 15 + 9, 200, 15);
    boxes->push_back(box);
    // The content grows with each box: for the third, 2 * 15 + 30 = 60, while that box ends at 54.
    area->widget()->setFixedSize(220, n * 15 + 30);
  }
}

// Rebuilds the pairs from the vias on the board. The setup's lists change right here and not on
// OK, so choices stored with the old pairs are dropped.
void TGerberSetupDialog::BuildLayerPairs() {
  Setup->ClearDrillDrawingPairs();
  Setup->ClearDrillGuidePairs();
  // Deleting a widget also takes it out of its parent, so the scroll box needs no call of its own.
  // The vectors must be cleared afterwards, as they still hold the old addresses.
  for (QCheckBox* box : DrawingPairBoxes) delete box;
  for (QCheckBox* box : GuidePairBoxes) delete box;
  DrawingPairBoxes.clear();
  GuidePairBoxes.clear();
  // The pair from top to bottom is always present and comes first, even on a board without vias.
  AddPairBoxes(kTopLayer, kBottomLayer);
  const TNetClass* nets = Database->GetNetSystem().AllNets();
  if (nets == nullptr) return;
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
    const TSingleNet* net = nets->GetNet(i);
    // The null test sits in the loop condition, so a missing net is passed over without ending the
    // outer loop. The via loop does the same for a missing track.
    for (std::int32_t t = 0; net != nullptr && t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t v = 0; track != nullptr && v < track->GetViaCount(); ++v) {
        const TElecVia* via = track->GetVia(v);
        if (via == nullptr || via->GetVia() == nullptr) continue;
        // AddPairBoxes extends the setup's lists at once, so this test also sees the pairs added
        // earlier in the loop, and a span used by many vias gets one box.
        if (!Setup->HasLayerPair(via->GetStartLayer(), via->GetEndLayer()))
          AddPairBoxes(via->GetStartLayer(), via->GetEndLayer());
      }
    }
  }
}

void TGerberSetupDialog::EmbeddedApertureCheckBoxClick() {
  // With embedded apertures the hand-made list is not used on OK, so the controls that change it
  // are switched off.
  const bool editable = !EmbeddedApertureCheckBox->isChecked();
  OptionsGroupBox->setEnabled(editable);
  for (QPushButton* button : {AperturesNewButton, AperturesEditButton, AperturesRenameButton, AperturesDeleteButton,
                              AperturesCreatePCBButton, AperturesSaveButton, AperturesClearButton})
    button->setEnabled(editable);
}

// Converts the three size boxes and the working list when the unit really changes. Clicking the
// button that is already checked only refreshes the list.
void TGerberSetupDialog::UnitRadioGroupClick() {
  const bool metric = MillimetresChosen();
  ShowUnitTexts(metric);
  // UnitText still names the old unit at this point, while the buttons already show the new one.
  const bool wasMetric = UnitText == kMm;
  if (metric != wasMetric) {
    // Each of the three edits keeps its value in the new unit, whether it shows
    // the old unit or a bare number of it; an edit the user has not touched
    // keeps the exact setting behind its new text.
    for (QLineEdit* edit : {ApertureMinusEdit, AperturePlusEdit, MaxapertureEdit}) {
      const TSizeText size = ParseSizeText(edit->text(), wasMetric);
      // A text that isn't a size is left for SizeEditExit to deal with, and one that already names
      // the new unit needs no change.
      if (!size.Valid || size.Metric == metric) continue;
      // The number is parsed without its sign, so the sign is put back before converting.
      const QString text = SizeTextIn(size.Negative ? -size.Number : size.Number, size.Metric, metric);
      if (!BoxEdited(edit)) {
        ShowTextInBox(edit, text, ReadLengthBox(edit, UnitOfScale(kMilScale), SettingOf(edit)));
      } else {
        edit->setText(text);
      }
    }
    // The working list is held in the chosen unit: it changes with the unit.
    for (auto& aperture : WorkingApertures) ConvertApertureSizes(*aperture, metric);
    // Must come after the conversion and belongs with it: if only one of the two changed, the next
    // conversion would scale the list wrongly by the mil to mm factor.
    UnitText = metric ? kMm : kMils;
  }
  RefreshApertureList();
}

// The edit holds the path that StoreSettings saves; the tree is just a way to fill it.
void TGerberSetupDialog::RzDirectoryTreeChange(const QString& folder) { CamPathEdit->setText(folder); }

namespace {

// The member pointer picks which box of each row is set, so the plot and the mirror choice share
// this loop.
void SetAllBoxes(const std::vector<TGerberLayer>& rows, QComboBox* combo, QCheckBox* TGerberLayer::*box) {
  // "All on " checks every box; "All off" and "Use on" clear them.
  const bool on = combo->currentIndex() == 0;
  for (const TGerberLayer& row : rows) (row.*box)->setChecked(on);
}

// When all pairs are chosen, the single boxes are checked and locked. Clearing the choice unlocks
// them but also unchecks them, so an earlier selection does not come back.
void PlotAllPairs(QCheckBox* all, const std::vector<QCheckBox*>& boxes) {
  const bool on = all->isChecked();
  for (QCheckBox* box : boxes) {
    box->setChecked(on);
    box->setEnabled(!on);
  }
}

}  // namespace

void TGerberSetupDialog::PlotlayersComboBoxChange() {
  SetAllBoxes(LayerRows, PlotlayersComboBox, &TGerberLayer::PlotCheckBox);
}

void TGerberSetupDialog::MirrorlayersComboBoxChange() {
  SetAllBoxes(LayerRows, MirrorlayersComboBox, &TGerberLayer::MirrorCheckBox);
}

void TGerberSetupDialog::CheckBox2Click() { PlotAllPairs(CheckBox2, DrawingPairBoxes); }
void TGerberSetupDialog::CheckBox4Click() { PlotAllPairs(CheckBox4, GuidePairBoxes); }

// Meant for the three size edits only: an edit that is neither of the first two is taken for the
// minus tolerance. Without a setup the result is 0.
std::int32_t TGerberSetupDialog::SettingOf(const QLineEdit* edit) const {
  if (Setup == nullptr) return 0;
  if (edit == MaxapertureEdit) return Setup->GetMaxApertureSize();
  if (edit == AperturePlusEdit) return Setup->GetAperturePlusTolerance();
  return Setup->GetApertureMinusTolerance();
}

namespace {

// The setting in the chosen unit: rounded to 1/1000 mil, in mils or in mm.
QString StoredSizeText(std::int32_t value, bool metric) {
  // A setting of 123456 is 12.3456 mils; times 1000 and rounded this is 12346, so the text shows
  // 12.346 mils, or 0.3135884 mm.
  const platform::Extended mils = static_cast<platform::Extended>(platform::RoundToInt(
                                      static_cast<platform::Extended>(value) / 10000 * 1000)) /
                                  1000;
  return SizeTextIn(static_cast<double>(mils), false, metric);
}

}  // namespace

// Runs on each edit by the user and steps in only when the text is empty or names a unit. With
// millimetres chosen, "10Mils" turns into "0.254mm" as soon as the unit is recognised.
void TGerberSetupDialog::SizeEditChange(QLineEdit* edit) {
  const bool metric = MillimetresChosen();
  const QString text = edit->text();
  // Puts back the stored setting along with its exact value, so the rounding of the shown text
  // does not get into the setting.
  const auto restore = [&] { ShowTextInBox(edit, StoredSizeText(SettingOf(edit), metric), SettingOf(edit)); };
  if (text.isEmpty()) {
    restore();
    return;
  }
  const TSizeText size = ParseSizeText(text, metric);
  // A bare number can't be judged yet, as more digits or a unit may follow. SizeEditExit adds the
  // unit when the box is left.
  if (!size.HasUnit) return;  // still being typed
  if (!size.Valid) {
    restore();
  } else if (size.Metric != metric) {
    // A size typed in the other unit keeps its value, shown in the chosen one.
    edit->setText(SizeTextIn(size.Number, size.Metric, metric));
  } else if (size.Negative) {
    // Keeps what follows the first minus sign, so "-5mm" becomes "5mm".
    edit->setText(text.mid(text.indexOf(QLatin1Char('-')) + 1));
  }
}

// Leaves a complete, positive size in the chosen unit in the box. In mils, "10" becomes "10Mils";
// a text that can't be read gives way to the stored setting.
void TGerberSetupDialog::SizeEditExit(QLineEdit* edit) {
  const bool metric = MillimetresChosen();
  const TSizeText size = ParseSizeText(edit->text(), metric);
  if (!size.Valid) {
    ShowTextInBox(edit, StoredSizeText(SettingOf(edit), metric), SettingOf(edit));
    return;
  }
  // What was typed stays: a bare number takes the unit, another unit is
  // converted, a sign is dropped.
  if (!size.HasUnit || size.Metric != metric || size.Negative) {
    // The number is passed without its sign, which is how a minus gets dropped here.
    const QString text = SizeTextIn(size.Number, size.Metric, metric);
    if (text != edit->text()) edit->setText(text);
  }
}

// Copies the boxes into the setup, except for the layers, the pairs, the symbol kind and the
// mid-layer pads, which ApplyChanges handles.
void TGerberSetupDialog::StoreSettings() {
  const auto index = [](const QButtonGroup* group, auto setter) {
    // The id is -1 when no button is checked, and then the setting keeps its value.
    if (const int i = ItemIndex(group); i >= 0) setter(static_cast<std::uint8_t>(i));
  };
  TGerberSetup& s = *Setup;
  index(ZeroButtons, [&s](std::uint8_t v) { s.SetZeroSuppression(v); });
  index(PositionButtons, [&s](std::uint8_t v) { s.SetFilmPosition(v); });
  index(PlotterButtons, [&s](std::uint8_t v) { s.SetPlotterType(v); });
  index(BatchButtons, [&s](std::uint8_t v) { s.SetBatchMode(v); });
  index(UnitButtons, [&s](std::uint8_t v) { s.SetUnits(v); });
  // Reads the group that is on screen. After a unit change that group may have no button checked,
  // and then the stored index stays.
  index(MillimetresChosen() ? MillFormatButtons : FormatButtons, [&s](std::uint8_t v) { s.SetFormat(v); });

  // Each size by the unit its text names, a bare number in the unit the edit
  // shows; a text that reduces to 0 or to no number keeps the setting.
  const TDisplayUnit outputUnit = UnitOfScale(MillimetresChosen() ? kMillimetreScale : kMilScale);
  // This is the unit of the board given to Initialize. It does not follow the unit chosen in the
  // dialog.
  const TDisplayUnit boardUnit = UnitOfScale(UnitScale);
  const auto read = [](const QLineEdit* edit, const TDisplayUnit& unit, std::int32_t current) {
    const std::string reduced = ReducedNumberText(edit->text());
    // A size of 0 can't be entered through these boxes: such a text keeps the current value, just
    // like one that isn't a number.
    if (reduced == "0" || !IsDecimalText(Q(reduced))) return current;
    return ReadLengthBox(edit, unit, current);
  };
  // Each call passes the current setting as the fallback, so an unreadable box writes back the
  // value that was there.
  s.SetMaxApertureSize(read(MaxapertureEdit, outputUnit, s.GetMaxApertureSize()));
  s.SetFilmSizeX(read(FilmSizeXEdit, boardUnit, s.GetFilmSizeX()));
  s.SetFilmSizeY(read(FilmSizeYEdit, boardUnit, s.GetFilmSizeY()));
  s.SetFilmBorderSize(read(FilmBorderSizeEdit, boardUnit, s.GetFilmBorderSize()));
  s.SetAperturePlusTolerance(read(AperturePlusEdit, outputUnit, s.GetAperturePlusTolerance()));
  s.SetApertureMinusTolerance(read(ApertureMinusEdit, outputUnit, s.GetApertureMinusTolerance()));
  s.SetDrillSymbolSize(read(SymbolsizeEdit, boardUnit, s.GetDrillSymbolSize()));
  s.SetCamPath(S(CamPathEdit->text()));

  const auto flag = [](const QCheckBox* box) -> std::uint8_t { return box->isChecked() ? 1 : 0; };
  s.SetEmbeddedApertures(flag(EmbeddedApertureCheckBox));
  s.SetGenerateReliefShapes(flag(GeneraeShapesCheckBox));
  s.SetFlashPadShapes(flag(FlashPadShapeCheckBox));
  s.SetG54OnApertureChange(flag(CheckBox9));
  s.SetUseSoftwareArcs(flag(CheckBox10));
  s.SetOptimizeChangeLocations(flag(CheckBox11));
  // Only the two choices for all pairs are flags of the setup. Their mirror boxes are written to
  // each pair in ApplyChanges.
  s.SetDrillDrawingAllPairs(flag(CheckBox2));
  s.SetDrillGuideAllPairs(flag(CheckBox4));
  s.SetGenerateRulesExportFile(flag(CheckBox12));
}

// StoreSettings has to run first: the merging below works with the tolerances it stores, and
// ApplyApertureList reads the embedded flag it sets.
void TGerberSetupDialog::ApplyChanges() {
  if (Setup == nullptr || Database == nullptr) return;
  StoreSettings();
  const TLayerStack* stack = Setup->GetLayerStack() != nullptr ? Setup->GetLayerStack() : &Database->GetLayerStack();
  for (const TGerberLayer& row : LayerRows) {
    // The layer is looked up again by its code, and a row whose layer is gone is skipped.
    if (TLayer* layer = stack->GetLayer(row.LayerCode)) {
      layer->SetPlot(row.PlotCheckBox->isChecked() ? 1 : 0);
      layer->SetMirror(row.MirrorCheckBox->isChecked() ? 1 : 0);
    }
  }
  // Each pair takes its plot flag from its own box, but the mirror flag comes from the one mirror
  // box of the group. Boxes and pairs are matched by index, and the loop stops at the shorter
  // list.
  for (auto [pairs, boxes, mirror] :
       {std::tuple(&Setup->DrillDrawingPairs(), &DrawingPairBoxes, CheckBox3),
        std::tuple(&Setup->DrillGuidePairs(), &GuidePairBoxes, CheckBox5)}) {
    for (std::size_t i = 0; i < pairs->size() && i < boxes->size(); ++i) {
      (*pairs)[i]->SetPlot((*boxes)[i]->isChecked() ? 1 : 0);
      (*pairs)[i]->SetMirror(mirror->isChecked() ? 1 : 0);
    }
  }
  // The three buttons exclude one another, so at most one of these lines takes effect. With none
  // checked the stored kind remains.
  if (GraphicsymbolsRadioButton->isChecked()) Setup->SetDrillSymbolKind(0);
  if (SizeholestringRadioButton->isChecked()) Setup->SetDrillSymbolKind(1);
  if (CharactersRadioButton->isChecked()) Setup->SetDrillSymbolKind(2);
  Setup->SetIncludeUnconnectedMidLayerPads(UnConpadCheckBox1->isChecked() ? 1 : 0);
  // Merges the list built from the board. If the user has a working list, the next call replaces
  // this result and merges again.
  MergeApertures(*Setup);
  ApplyApertureList();
}

void TGerberSetupDialog::ApplyApertureList() {
  // An empty working list means that the user made none, so the list built from the board stays in
  // use.
  if (Setup->GetEmbeddedApertures() == 1 || WorkingApertures.empty()) return;
  // The working list becomes the writer's list, in board units, merged within
  // the tolerances. A round aperture is drawn by its diameter, so the X size the
  // user gave it becomes its diameter.
  for (auto& aperture : WorkingApertures) {
    // The sizes must be back in mils before the next line copies one into the diameter: 0.254 mm
    // is held as 2540, becomes 100000, and only then is used.
    if (UnitText == kMm) ConvertApertureSizes(*aperture, false);
    if (aperture->GetShape() == 'C' && aperture->GetIsRelief() == 0) aperture->SetDiameter(aperture->GetXSize());
  }
  // The old entries are dropped first, so the working list replaces them and is not added to them.
  Setup->ClearApertures();
  for (auto& aperture : WorkingApertures) Setup->Apertures().push_back(std::move(aperture));
  // After the moves the list holds only null pointers, which must not be left for other methods to
  // follow.
  WorkingApertures.clear();
  MergeApertures(*Setup);
}

// OK does not refuse bad input: a size that can't be read just keeps its old value.
void TGerberSetupDialog::OkButtonClick() {
  ApplyChanges();
  done(QDialog::Accepted);
}

// ---- the aperture list ----

namespace {

// Each word ends in a space because the list line is put together without separators. An unknown
// shape adds nothing to the line.
const char* ShapeWord(char shape) {
  switch (shape) {
    case 'C': return "Round ";
    case 'R': return "Rectangle ";
    case 'O': return "OCTAGONAL ";
    default: return "";
  }
}

// Built like ShapeWord, with the space at the end, and an unknown usage is left out of the line.
const char* UsageWord(char usage) {
  switch (usage) {
    case 'A': return "MULITIPLE ";
    case 'D': return "STROKEONLY ";
    case 'F': return "FLASHONLY ";
    default: return "";
  }
}

}  // namespace

// Rebuilding the list clears the selection, so a pointer from SelectedAperture has to be fetched
// before this call.
void TGerberSetupDialog::RefreshApertureList() {
  ListBox1->clear();
  for (const auto& a : WorkingApertures) {
    // Relief apertures are not shown, but they stay in the working list and are passed on when it
    // is applied.
    if (a->GetIsRelief() != 0) continue;
    // The line must begin with "D", the number and a space, as in "D10 Round FLASHONLY X:",
    // because SelectedAperture reads the number back from this text.
    ListBox1->addItem(QStringLiteral("D") + QString::number(a->GetDCodeNumber()) + QLatin1Char(' ') +
                      QString::fromLatin1(ShapeWord(a->GetShape())) + QString::fromLatin1(UsageWord(a->GetUsage())) +
                      QStringLiteral("X:") + ApertureSizeText(a->GetXSize(), QString()) + QStringLiteral(" Y:") +
                      ApertureSizeText(a->GetYSize(), QString()) + QStringLiteral(" H:") +
                      ApertureSizeText(a->GetHoleSize(), QString()));
  }
}

// Finds the aperture through the number in the list text, as the items hold no pointer. The first
// match is taken, so the numbers must be unique. The result belongs to WorkingApertures and is
// valid only until that entry is removed.
TDCode* TGerberSetupDialog::SelectedAperture() const {
  const QListWidgetItem* item = ListBox1->currentItem();
  if (item == nullptr) return nullptr;
  const QString text = item->text();
  bool ok = false;
  // In "D12 Round" the first space is at 3, so two characters are taken from position 1, which
  // gives 12.
  const int number = text.mid(1, text.indexOf(QLatin1Char(' ')) - 1).toInt(&ok);
  if (!ok) return nullptr;
  for (const auto& a : WorkingApertures)
    if (a->GetDCodeNumber() == number) return a.get();
  return nullptr;
}

void TGerberSetupDialog::AperturesNewButtonClick() {
  TDCodeDialog dialog(this);
  // The dialog gets the list itself, and the null pointer in place of an aperture tells this call
  // from a rename. The size limit goes in as text together with the unit the list is held in.
  dialog.Initialize(&WorkingApertures, nullptr, MaxapertureEdit->text(), UnitText, true,
                    GeneraeShapesCheckBox->isChecked(), FlashPadShapeCheckBox->isChecked());
  if (dialog.exec() == QDialog::Accepted) RefreshApertureList();
}

void TGerberSetupDialog::AperturesEditButtonClick() {
  if (ListBox1->currentItem() == nullptr) return;
  // The list can hold a current line whose number is no longer found, so the pointer needs its own
  // test.
  TDCode* aperture = SelectedAperture();
  if (aperture == nullptr) return;
  TApertureDialog dialog(this);
  dialog.Initialize(aperture, MaxapertureEdit->text(), UnitText, GeneraeShapesCheckBox->isChecked(),
                    FlashPadShapeCheckBox->isChecked());
  dialog.exec();
  // The dialog works on the aperture itself, so the line is rebuilt whichever way the dialog was
  // closed.
  RefreshApertureList();
}

void TGerberSetupDialog::AperturesRenameButtonClick() {
  TDCode* aperture = SelectedAperture();
  if (aperture == nullptr) return;
  TDCodeDialog dialog(this);
  // Uses the same dialog as a new aperture, but hands over the existing one and false. It still
  // needs the whole list alongside that aperture.
  dialog.Initialize(&WorkingApertures, aperture, MaxapertureEdit->text(), UnitText, false,
                    GeneraeShapesCheckBox->isChecked(), FlashPadShapeCheckBox->isChecked());
  dialog.exec();
  RefreshApertureList();
}

void TGerberSetupDialog::AperturesDeleteButtonClick() {
  QListWidgetItem* item = ListBox1->currentItem();
  if (item == nullptr) return;
  // Must be read before the item is deleted, since the number comes from the text of the current
  // item.
  const TDCode* aperture = SelectedAperture();
  delete item;
  // Compares addresses and not numbers, so exactly the aperture found above is removed.
  const auto found = std::find_if(WorkingApertures.begin(), WorkingApertures.end(),
                                  [aperture](const auto& a) { return a.get() == aperture; });
  if (aperture != nullptr && found != WorkingApertures.end()) WorkingApertures.erase(found);
  RefreshApertureList();
}

// Throws away the working list and fills it again from the list built from the board, so edits
// made so far are lost.
void TGerberSetupDialog::AperturesCreatePCBButtonClick() {
  ListBox1->clear();
  WorkingApertures.clear();
  if (Setup == nullptr) return;
  for (const auto& source : Setup->Apertures()) {
    auto copy = std::make_unique<TDCode>();
    // Works on copies, so later edits leave the setup's list alone until OK.
    copy->Assign(source.get());
    // The setup's list is in mils, so the copies are brought to the unit that UnitText names.
    if (UnitText == kMm) ConvertApertureSizes(*copy, true);
    WorkingApertures.push_back(std::move(copy));
  }
  RefreshApertureList();
}

// Leaves the setup's own list in place. Pressing OK with the working list empty keeps the list
// built from the board.
void TGerberSetupDialog::AperturesClearButtonClick() {
  ListBox1->clear();
  WorkingApertures.clear();
}

// Writes the working list, or after a question the list built from the board, one line per
// aperture.
void TGerberSetupDialog::AperturesSaveButtonClick() {
  if (Setup == nullptr) return;
  std::string text;
  if (!WorkingApertures.empty()) {
    // The file lists sizes in mils whatever the unit the list is shown in.
    for (const auto& a : WorkingApertures) {
      // The conversion is done on a copy, because the working list must stay in the unit that
      // UnitText names.
      TDCode copy;
      copy.Assign(a.get());
      if (UnitText == kMm) ConvertApertureSizes(copy, false);
      text += ApertureListLine(copy);
    }
  } else {
    const platform::MsgResult answer =
        platform::ShowMessageBox("The List is Empty! Do you want to use System create List to Save?", "Confirm",
                                 platform::MsgIcon::Question, platform::MsgButtons::OKCancel);
    // Any answer but OK ends here, before a file name is asked for.
    if (answer != platform::MsgResult::OK) return;
    // These apertures are already in mils, so they are written without conversion.
    for (const auto& a : Setup->Apertures()) text += ApertureListLine(*a);
  }
  platform::SaveFileRequest request;
  request.Filter = "all Files(*.*)|*.*";
  const std::optional<platform::SaveFileAnswer> chosen = platform::ChooseSaveFile(request);
  // A cancelled file dialog gives no answer and an empty path counts the same, so nothing is
  // written.
  if (!chosen || chosen->Path.empty()) return;
  std::string reason;
  // The bytes are passed as they are. On failure the user sees the path and the reason, and the
  // list stays in the dialog for another try.
  if (!platform::SaveFileAtomic(chosen->Path,
                                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), &reason))
    platform::ShowMessageBox("The aperture list could not be saved to " + chosen->Path + ": " + reason, "",
                             platform::MsgIcon::Error, platform::MsgButtons::OK);
}

void TGerberSetupDialog::AperturesLoadButtonClick() {
  // Offered only as a file chooser: no aperture file is read back.
  platform::OpenFileRequest request;
  request.Filter = "Aperture Files (*.apt)|*.apt";
  platform::ChooseOpenFile(request);
}

}  // namespace board
