/*
 * Edits the schematic preferences on five pages, working on a private record, Copy, that reaches
 * the caller's settings only on OK. InitInfo has to come first: it remembers the settings, fills
 * Copy and calls ShowPages, which moves Copy into the controls. ModifyInfo moves the controls back
 * into Copy, and OKButtonClick then assigns Copy to the settings. Save, Load, the default commands
 * and the primitive editors act on Copy as well. The grid page holds each unit's presets in
 * parallel lists, where one row index is one preset. A small second dialog gives two default lines
 * the same look.
 */
#include "schematic/editor/dialogs/SchPreferencesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

#include "libraries/symbol/model/SchfigParameter.h"
#include "outside/Wordane/Wordane.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/dialogs/LabelDialogs.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/editor/dialogs/PrimitiveDefaultsFile.h"
#include "schematic/editor/dialogs/PrimitiveDialogs.h"
#include "schematic/editor/dialogs/WiringDialogs.h"
#include "schematic/editor/shell/DialogCaptions.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/GridStack.h"
#include "schematic/model/Line.h"

namespace schematic {

namespace {

// Stored grid lengths count 10000 units to the mil, so 100000 is 10 mil.
constexpr std::int32_t kMilScale = 10000;
// One millimetre is 39.37 mil, hence 39.37 * 10000 = 393700 units. Both scales measure the same
// stored unit, so 1000000 units read as 100 mil or 2.54 mm.
constexpr std::int32_t kMmScale = 393700;
constexpr const char* kPreferencesFilter = "RIRUde File(*.RIRUde)|*.RIRUde|All Files Format(*.*)|*.*";
constexpr const char* kDefaultsFilter = "Primitives Default Files(*.dft)|*.dft|All Files Format(*.*)|*.*";

// One row of the sheet size list. Both size texts are plain labels; nothing is calculated from
// them or converted between them.
struct TSheetSizeText {
  const char* Name;
  const char* Mil;
  const char* Mm;
};
// The position in this table is the sheet size number kept in the settings and also the row of
// SheetSizeComboBox. Reordering or inserting rows would change the meaning of stored numbers and
// move kDefinition.
constexpr TSheetSizeText kSheetSizes[] = {
    {"A4", "11500mil x 7600mil", "293.7mm x 193.04mm"},       {"A3", "15500mil x 11100mil", "393.7mm x 281.78mm"},
    {"A2", "22300mil x 15700mil", "566.42mm x 398.78mm"},     {"A1", "31500mil x 22300mil", "800.1mm x 566.42mm"},
    {"A0", "44600mil x 31500mil", "1132.84mm x 800.1mm"},     {"A", "9500mil x 7500mil", "241.3mm x 190.5mm"},
    {"B", "15000mil x 9500mil", "381mm x 241.3mm"},           {"C", "20000mil x 15000mil", "508mm x 381mm"},
    {"D", "32000mil x 20000mil", "812.8mm x 508mm"},          {"E", "42000mil x 32000mil", "1066.8mm x 812.8mm"},
    {"Letter", "11000mil x 8500mil", "279.4mm x 215.9mm"},    {"Legal", "14000mil x 8500mil", "355.6mm x 215.9mm"},
    {"Tabloid", "17000mil x 11000mil", "431.8mm x 279.4mm"},  {"OrCAD A", "9900mil x 7900mil", "251.46mm x 200.66mm"},
    {"OrCAD B", "15400mil x 9900mil", "391.16mm x 251.46mm"}, {"OrCAD C", "20600mil x 15600mil", "523.24mm x 396.24mm"},
    {"OrCAD D", "32600mil x 20600mil", "828.04mm x 523.24mm"}, {"OrCAD E", "42800mil x 32800mil", "1087.12mm x 833.12mm"},
    // The size a template file defines: the labels say so.
    {"Definition", "Template size", "Template size"},
};
// The index of the last row of kSheetSizes, counted from 0. It doubles as the upper bound of the
// two size text functions, so it must move along when a row is added.
constexpr int kDefinition = 18;

// The default primitives rows: the text, the reset code. The dialog is chosen by row.
struct TPrimitiveRow {
  // Shown in the list and later used as the key: EditValuesButtonClick compares the row's text
  // with the same spellings, "Text Sring" included, so a name has to change in both places.
  const char* Name;
  // Passed to Reset of the primitive defaults to name the kind that goes back to its defaults; it
  // is unrelated to the row number.
  std::uint8_t Code;
};
constexpr TPrimitiveRow kPrimitiveRows[] = {
    {"Arc", 8},           {"Bus", 1},          {"Bus Entry", 2},   {"Elliptical Arc", 9},   {"Junction", 4},
    {"Line", 12},         {"Net Label", 7},    {"No ERC", 44},     {"Pin", 46},             {"Polygon", 15},
    {"Port", 41},         {"Power Port", 5},   {"Rectangle", 14},  {"Round Rectangle", 13}, {"Sheet Entry", 43},
    {"Sheet Symbol", 42}, {"Text Sring", 16},  {"Wire", 6},
};

// Hands the widget back with its own type, so that creating, naming and storing it fit in one
// expression.
template <class W>
W* PrefName(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Takes at most 255 characters and strips spaces from the end only; leading spaces and tabs stay.
// "12  " becomes "12", and a text of nothing but spaces becomes empty.
std::string WithoutTrailingBlanks(const QString& text) {
  std::string s = S(text.left(255));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// An integer edit: taken when what is left without trailing blanks is a number.
std::int32_t ReadInteger(const QLineEdit* edit, std::int32_t current) {
  const std::string text = WithoutTrailingBlanks(edit->text());
  // An empty or unreadable text is no error here: the caller passes the stored value as current
  // and simply gets it back.
  if (text.empty() || IsLegitimationNumber(text.c_str()) == 0) return current;
  // Rounds to the nearest whole number with halves going away from zero, so an accepted 2.5 gives
  // 3 and -2.5 gives -3.
  return static_cast<std::int32_t>(std::lround(std::strtod(text.c_str(), nullptr)));
}

// StoreGrids reads the length back from this text, so number and unit must stay readable as a
// length. Mils drop needless zeros, 100000 giving "10Mils"; millimetres keep four decimals, 196850
// giving "0.5000mm".
QString GridText(std::int32_t value, bool imperial) {
  if (imperial) return QString::number(value / double(kMilScale), 'g', 12) + QStringLiteral("Mils");
  return QString::number(value / double(kMmScale), 'f', 4) + QStringLiteral("mm");
}

// Makes a grid row whose text can be typed over in place and whose check mark switches that grid
// on. The item has no owner yet; the caller must insert it into a list, which then deletes it.
QTreeWidgetItem* CheckedRow(const QString& text, bool checked) {
  auto* item = new QTreeWidgetItem({text});
  item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  return item;
}

// A tree dressed as a plain one-column list. The custom context menu policy is what makes the list
// emit the signal that BuildGridMenus answers; without it the grid menus would not open.
QTreeWidget* GridList(const char* name) {
  auto* list = PrefName(new QTreeWidget, name);
  list->setRootIsDecorated(false);
  list->setHeaderHidden(true);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  return list;
}

// A box made with enabled false still takes part in the data flow: where ShowPages sets it, the
// user can't change it and ModifyInfo writes the shown state back.
QCheckBox* Box(const char* caption, const char* name, bool enabled = true) {
  auto* box = PrefName(new QCheckBox(QString::fromLatin1(caption)), name);
  box->setEnabled(enabled);
  return box;
}

}  // namespace

// Looks up all captions in one call by joining the ids into one list: targets, OK, Cancel, tabs,
// columns. The index handed to the callback tells which part a caption belongs to. With 10
// targets, 5 tabs and 3 columns, 0 to 9 are targets, 10 is OK, 11 is Cancel, 12 to 16 are tabs and
// 17 to 19 are columns.
void ApplyPreferenceCaptions(QDialog& dialog, std::string_view language, std::span<const TCaptionTarget> targets,
                             QPushButton* ok, QPushButton* cancel, QTabWidget* tabs,
                             std::span<const std::uint32_t> tabIds, QTreeWidget* columns,
                             std::span<const std::uint32_t> columnIds) {
  std::vector<TCaptionTarget> all(targets.begin(), targets.end());
  // Neither button may be null, since a null control stands for the dialog's title and the
  // button's caption would replace it.
  all.push_back({kOkCaptionId, ok});
  all.push_back({kCancelCaptionId, cancel});
  std::vector<std::uint32_t> ids;
  for (const TCaptionTarget& t : all) ids.push_back(t.Id);
  ids.insert(ids.end(), tabIds.begin(), tabIds.end());
  ids.insert(ids.end(), columnIds.begin(), columnIds.end());
  ApplyDialogCaptions(language, ids, [&](std::size_t index, const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    // The ranges are tested from the end backwards, which keeps the unsigned subtractions below
    // from going under zero. In the example above, index 18 gives 18 - 12 - 5 = column 1.
    if (index >= all.size() + tabIds.size()) {
      if (columns != nullptr) columns->headerItem()->setText(int(index - all.size() - tabIds.size()), text);
      return;
    }
    if (index >= all.size()) {
      // Tab ids are matched by position, so they must be listed in the order the pages were added.
      if (tabs != nullptr) tabs->setTabText(int(index - all.size()), text);
      return;
    }
    QWidget* control = all[index].Control;
    // The type of the control decides which property takes the text. QAbstractButton covers push
    // buttons, check boxes and radio buttons alike; a group box is not one of them and needs its
    // own case.
    if (control == nullptr) dialog.setWindowTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control)) group->setTitle(text);
  });
}

QString SheetSizeMilText(int index) {
  // Any index outside the table, such as the -1 of a list without a choice, gives an empty text,
  // which blanks the label.
  return index >= 0 && index <= kDefinition ? QString::fromLatin1(kSheetSizes[index].Mil) : QString();
}
QString SheetSizeMmText(int index) {
  return index >= 0 && index <= kDefinition ? QString::fromLatin1(kSheetSizes[index].Mm) : QString();
}

// ---- the line defaults ----------------------------------------------------------

TTParamLinedialog::TTParamLinedialog(QWidget* owner) : TSchPropertyDialog(owner) {
  setWindowTitle(QStringLiteral("Line"));
  auto* grid = new QGridLayout(this);
  Picture = new QLabel;
  WidthLabel = new QLabel(QStringLiteral("Line Width"));
  ColorLabel = new QLabel(QStringLiteral("Color"));
  StyleLabel = new QLabel(QStringLiteral("Line Style"));
  LineWidthComboBox = PrefName(new QComboBox, "LineWidthComboBox");
  FillWidthList(LineWidthComboBox);
  ColorPanel = PrefName(new TColorPanel, "ColorPanel");
  LineStyleComboBox = PrefName(new QComboBox, "LineStyleComboBox");
  // The row position is what ModifyInfo stores as the line style, so these texts have to keep
  // their order.
  LineStyleComboBox->addItems({QStringLiteral("Solid"), QStringLiteral("Dashed"), QStringLiteral("Dotted")});
  OKButton = PrefName(new QPushButton(QStringLiteral("OK")), "OKButton");
  CancelButton = PrefName(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  grid->addWidget(Picture, 0, 0, 1, 2);
  grid->addWidget(WidthLabel, 1, 0);
  grid->addWidget(LineWidthComboBox, 1, 1);
  grid->addWidget(ColorLabel, 2, 0);
  grid->addWidget(ColorPanel, 2, 1);
  grid->addWidget(StyleLabel, 3, 0);
  grid->addWidget(LineStyleComboBox, 3, 1);
  grid->addWidget(OKButton, 4, 0);
  grid->addWidget(CancelButton, 4, 1);
  SetButtons(OKButton, CancelButton);
  SetPicture(Picture, "Images\\Toldan\\BasicLineSys\\Line.JPG");
}

// Binds the dialog to two lines it does not own; both must live until the dialog is done with
// them, because ModifyInfo writes through the kept pointers.
void TTParamLinedialog::InitInfo(TLine& first, TLine& second, std::string_view language) {
  const TCaptionTarget captions[] = {{572, WidthLabel}, {573, ColorLabel}, {574, StyleLabel}};
  ApplyCaptions(language, captions);
  First = &first;
  Second = &second;
  // Both lines go through the same controls and the second goes last, so its values are the ones
  // that remain. With widths 1 and 2 the list ends up on 2.
  for (const TLine* line : {First, Second}) {
    SetListIndex(LineStyleComboBox, line->GetLineStyle());
    SetListIndex(LineWidthComboBox, line->GetLineWidth());
    ColorPanel->SetStoredColor(line->GetColor());
  }
}

void TTParamLinedialog::FormShow() { TSchPropertyDialog::FormShow(); }

// Gives both lines the same width, colour and style, so after it runs they look alike even if they
// differed when the dialog opened.
void TTParamLinedialog::ModifyInfo() {
  for (TLine* line : {First, Second}) {
    if (line == nullptr) continue;
    line->SetLineWidth(ListIndex(LineWidthComboBox));
    line->SetColor(ColorPanel->Color());
    line->SetLineStyle(ListIndex(LineStyleComboBox));
  }
}

// ---- the preferences --------------------------------------------------------------

TFrmPerencesdialog::TFrmPerencesdialog(QWidget* owner)
    : TSchPropertyDialog(owner), Copy(std::make_unique<TSchUserSettings>(ssmCopy)) {
  // From here on the constructor only builds and connects controls. No setting is shown until
  // InitInfo has filled Copy, which at this point is a fresh record.
  setWindowTitle(QStringLiteral("Preferences"));
  auto* root = new QVBoxLayout(this);
  // The order in which the pages are added matters: tab index + 1 is the page code of ShowPages
  // and SetToDefaults, and SetActiVeLanguage lists the tab captions in the same order.
  PageControl = PrefName(new QTabWidget, "PageControl");
  root->addWidget(PageControl);

  // Schematic
  auto* schematicPage = new QWidget;
  auto* sch = new QGridLayout(schematicPage);
  auto* options = new QGroupBox(QStringLiteral("Options"));
  auto* optionsLayout = new QVBoxLayout(options);
  DragOrthogonalBox = Box("Drag Orthogonal", "DragOrthogonalBox", false);
  OptimizeWiresBox = Box("Optimi&ze Wires  Buses ", "OptimizeWiresBox");
  ComponentsCutWiresBox = Box("Components C&ut Wires", "ComponentsCutWiresBox");
  InPlaceEditingBox = Box("&Enable In-Place Editing", "InPlaceEditingBox");
  CtrlDoubleClickBox = Box("CTRL+Double Click Opens Sheet", "CtrlDoubleClickBox", false);
  ConvertCrossBox = Box("Convert Cross-Junctions", "ConvertCrossBox", false);
  DisplayCrossOversBox = Box("Display Cross-Overs", "DisplayCrossOversBox", false);
  for (QCheckBox* b : {DragOrthogonalBox, OptimizeWiresBox, ComponentsCutWiresBox, InPlaceEditingBox,
                       CtrlDoubleClickBox, ConvertCrossBox, DisplayCrossOversBox})
    optionsLayout->addWidget(b);
  sch->addWidget(options, 0, 0, 3, 1);
  auto* clipboard = new QGroupBox(QStringLiteral("Include with Clipboard and Prints"));
  NoERCMarkersBox = Box("No-ERC Markers", "NoERCMarkersBox", false);
  (new QVBoxLayout(clipboard))->addWidget(NoERCMarkersBox);
  sch->addWidget(clipboard, 3, 0);
  auto* increment = new QGroupBox(QStringLiteral("Auto-Increment During Placement"));
  auto* incrementLayout = new QHBoxLayout(increment);
  auto* incrementLabel = new QLabel(QStringLiteral("Increment"));
  IncrementEdit = PrefName(new QLineEdit, "IncrementEdit");
  incrementLayout->addWidget(incrementLabel);
  incrementLayout->addWidget(IncrementEdit);
  sch->addWidget(increment, 4, 0);
  auto* suffix = new QGroupBox(QStringLiteral("Alpha Numeric Suffix"));
  auto* suffixLayout = new QHBoxLayout(suffix);
  AlphaButton = PrefName(new QRadioButton(QStringLiteral("Alpha")), "AlphaButton");
  NumericButton = PrefName(new QRadioButton(QStringLiteral("Numeric")), "NumericButton");
  suffixLayout->addWidget(AlphaButton);
  suffixLayout->addWidget(NumericButton);
  sch->addWidget(suffix, 0, 1);
  auto* margin = new QGroupBox(QStringLiteral("Pin Margin"));
  auto* marginLayout = new QGridLayout(margin);
  auto* nameLabel = new QLabel(QStringLiteral("Name"));
  auto* numberLabel = new QLabel(QStringLiteral("Number"));
  PinNameEdit = PrefName(new QLineEdit, "PinNameEdit");
  PinNumberEdit = PrefName(new QLineEdit, "PinNumberEdit");
  marginLayout->addWidget(nameLabel, 0, 0);
  marginLayout->addWidget(PinNameEdit, 0, 1);
  marginLayout->addWidget(numberLabel, 1, 0);
  marginLayout->addWidget(PinNumberEdit, 1, 1);
  // The whole numbers ModifyInfo reads: OK refuses a text that is none.
  const auto whole = [](const QString& text) -> std::optional<std::int64_t> {
    // Follows the same steps as ReadInteger, so what the check accepts is what gets stored, but it
    // returns 64 bits. That way 3000000000 arrives at the range test as itself and not already cut
    // to 32 bits.
    const std::string typed = WithoutTrailingBlanks(text);
    if (IsLegitimationNumber(typed.c_str()) == 0) return std::nullopt;
    return std::llround(std::strtod(typed.c_str(), nullptr));
  };
  // The limits are those of the 32-bit setting itself; the check adds no narrower range for the
  // increment or the two margins.
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
  LimitBox(IncrementEdit, incrementLabel, kLowest, kHighest, whole);
  LimitBox(PinNameEdit, nameLabel, kLowest, kHighest, whole);
  LimitBox(PinNumberEdit, numberLabel, kLowest, kHighest, whole);
  sch->addWidget(margin, 1, 1);
  auto* power = new QGroupBox(QStringLiteral("Default Power Object Names"));
  auto* powerLayout = new QGridLayout(power);
  auto* groundLabel = new QLabel(QStringLiteral("Power Ground"));
  auto* signalLabel = new QLabel(QStringLiteral("Signal Ground"));
  auto* earthLabel = new QLabel(QStringLiteral("Earth"));
  PowerGroundEdit = PrefName(new QLineEdit, "PowerGroundEdit");
  SignalGroundEdit = PrefName(new QLineEdit, "SignalGroundEdit");
  EarthEdit = PrefName(new QLineEdit, "EarthEdit");
  powerLayout->addWidget(groundLabel, 0, 0);
  powerLayout->addWidget(PowerGroundEdit, 0, 1);
  powerLayout->addWidget(signalLabel, 1, 0);
  powerLayout->addWidget(SignalGroundEdit, 1, 1);
  powerLayout->addWidget(earthLabel, 2, 0);
  powerLayout->addWidget(EarthEdit, 2, 1);
  sch->addWidget(power, 2, 1);
  auto* scope = new QGroupBox(QStringLiteral("Document scope for filterring and selection"));
  ScopeComboBox = PrefName(new QComboBox, "ScopeComboBox");
  // The rows run against the stored number: row 0 is stored as 1 and row 1 as 0. ShowPages and
  // ModifyInfo both turn it round and have to stay in step.
  ScopeComboBox->addItems({QStringLiteral("Current Document"), QStringLiteral("Open Documents")});
  (new QVBoxLayout(scope))->addWidget(ScopeComboBox);
  sch->addWidget(scope, 3, 1);
  auto* size = new QGroupBox(QStringLiteral("Default Blank Sheet Size"));
  auto* sizeLayout = new QGridLayout(size);
  auto* areaLabel = new QLabel(QStringLiteral("Drawing Area"));
  SheetSizeComboBox = PrefName(new QComboBox, "SheetSizeComboBox");
  // Filling the list straight from the table keeps row and stored sheet size equal, so no mapping
  // is needed in ShowPages, ModifyInfo or ShowSheetSize.
  for (const TSheetSizeText& s : kSheetSizes) SheetSizeComboBox->addItem(QString::fromLatin1(s.Name));
  MilSizeLabel = PrefName(new QLabel(QStringLiteral("11500mil x 7600mil")), "MilSizeLabel");
  MmSizeLabel = PrefName(new QLabel(QStringLiteral("293.7mm x 193.04mm")), "MmSizeLabel");
  // The button and the edit beside it belong to the "Definition" size; ShowPages hides both for
  // the other sizes.
  TemplatePanel = PrefName(new QPushButton(QStringLiteral(".....")), "TemplatePanel");
  TemplateEdit = PrefName(new QLineEdit, "TemplateEdit");
  sizeLayout->addWidget(SheetSizeComboBox, 0, 0);
  sizeLayout->addWidget(areaLabel, 0, 1);
  sizeLayout->addWidget(MilSizeLabel, 1, 0);
  sizeLayout->addWidget(MmSizeLabel, 1, 1);
  sizeLayout->addWidget(TemplatePanel, 2, 0);
  sizeLayout->addWidget(TemplateEdit, 2, 1);
  sch->addWidget(size, 4, 1);
  PageControl->addTab(schematicPage, QStringLiteral("Schematic"));

  // Graphical Editing
  auto* editingPage = new QWidget;
  auto* edit = new QGridLayout(editingPage);
  auto* option = new QGroupBox(QStringLiteral("Option"));
  auto* optionLayout = new QVBoxLayout(option);
  ClipboardReferenceBox = Box("Clipboard Reference", "ClipboardReferenceBox", false);
  DoubleClickInspectorBox = Box("Double Click Runs Inspector", "DoubleClickInspectorBox", false);
  ClickClearsBox = Box("Click Clears Selection", "ClickClearsBox", false);
  ShiftClickBox = Box("Shift Click To Select", "ShiftClickBox", false);
  AlwaysDragBox = Box("AlwaysDrag", "AlwaysDragBox", false);
  ImportReportBox = Box("Create Import ASSIC Report", "ImportReportBox");
  for (QCheckBox* b : {ClipboardReferenceBox, DoubleClickInspectorBox, ClickClearsBox, ShiftClickBox, AlwaysDragBox,
                       ImportReportBox})
    optionLayout->addWidget(b);
  edit->addWidget(option, 0, 0, 2, 1);
  auto* pan = new QGroupBox(QStringLiteral("Auto Pan Options"));
  auto* panLayout = new QGridLayout(pan);
  auto* styleLabel = new QLabel(QStringLiteral("Style"));
  auto* speedLabel = new QLabel(QStringLiteral("Speed"));
  auto* slower = new QLabel(QStringLiteral("Slower"));
  auto* faster = new QLabel(QStringLiteral("Faster"));
  auto* stepLabel = new QLabel(QStringLiteral("Step Size"));
  auto* shiftLabel = new QLabel(QStringLiteral("Shift Step Size"));
  AutoPanStyleComboBox = PrefName(new QComboBox, "AutoPanStyleComboBox");
  // ModifyInfo stores the chosen row as the auto pan style, so the order of these texts is part of
  // the settings' meaning. The cursor types further down work the same way.
  AutoPanStyleComboBox->addItems(
      {QStringLiteral("Auto Pan Fixed Jump"), QStringLiteral("Auto Pan Off"), QStringLiteral("Auto Pan ReCenter")});
  AutoPanSpeedBar = PrefName(new QScrollBar(Qt::Horizontal), "AutoPanSpeedBar");
  // The bar also limits the setting: a scroll bar clamps what it is given, so a stored speed of
  // 150 would be shown as 100 and stored as 100 by the next ModifyInfo.
  AutoPanSpeedBar->setRange(0, 100);
  StepSizeEdit = PrefName(new QLineEdit, "StepSizeEdit");
  ShiftStepSizeEdit = PrefName(new QLineEdit, "ShiftStepSizeEdit");
  // The step sizes are for display only. ModifyInfo still reads them, which returns the number
  // ShowPages wrote.
  StepSizeEdit->setEnabled(false);
  ShiftStepSizeEdit->setEnabled(false);
  panLayout->addWidget(styleLabel, 0, 0);
  panLayout->addWidget(AutoPanStyleComboBox, 0, 1, 1, 3);
  panLayout->addWidget(speedLabel, 1, 0);
  panLayout->addWidget(slower, 1, 1);
  panLayout->addWidget(AutoPanSpeedBar, 1, 2);
  panLayout->addWidget(faster, 1, 3);
  panLayout->addWidget(stepLabel, 2, 0);
  panLayout->addWidget(StepSizeEdit, 2, 1, 1, 3);
  panLayout->addWidget(shiftLabel, 3, 0);
  panLayout->addWidget(ShiftStepSizeEdit, 3, 1, 1, 3);
  edit->addWidget(pan, 0, 1);
  auto* cursor = new QGroupBox(QStringLiteral("Cursor Options"));
  auto* cursorLayout = new QHBoxLayout(cursor);
  auto* cursorLabel = new QLabel(QStringLiteral("CursorType"));
  CursorTypeComboBox = PrefName(new QComboBox, "CursorTypeComboBox");
  CursorTypeComboBox->addItems({QStringLiteral("Large Cursor 90"), QStringLiteral("Small Cursor 90"),
                                QStringLiteral("Small Cursor 45"), QStringLiteral("Tiny Cursor 45")});
  cursorLayout->addWidget(cursorLabel);
  cursorLayout->addWidget(CursorTypeComboBox);
  edit->addWidget(cursor, 1, 1);
  auto* undo = new QGroupBox(QStringLiteral("Undo/Redo"));
  auto* undoLayout = new QHBoxLayout(undo);
  auto* stackLabel = new QLabel(QStringLiteral("Stack Size"));
  StackSizeEdit = PrefName(new QLineEdit, "StackSizeEdit");
  undoLayout->addWidget(stackLabel);
  undoLayout->addWidget(StackSizeEdit);
  edit->addWidget(undo, 2, 0);
  auto* colors = new QGroupBox(QStringLiteral("Color Option"));
  auto* colorsLayout = new QHBoxLayout(colors);
  auto* selectionsLabel = new QLabel(QStringLiteral("Selections"));
  SelectionColorPanel = PrefName(new TColorPanel, "SelectionColorPanel");
  colorsLayout->addWidget(selectionsLabel);
  colorsLayout->addWidget(SelectionColorPanel);
  edit->addWidget(colors, 2, 1);
  PageControl->addTab(editingPage, QStringLiteral("Graphical Editing"));

  // Compiler
  auto* compilerPage = new QWidget;
  auto* comp = new QGridLayout(compilerPage);
  auto* errorsLabel = new QLabel(QStringLiteral("Errors & Warming"));
  comp->addWidget(errorsLabel, 0, 0, 1, 4);
  // A tree without rows serves as a heading strip: it is disabled and kept so low that little more
  // than its header shows. It is kept in a member because its column titles are translated too.
  auto* header = CompilerHeader = new QTreeWidget;
  header->setHeaderLabels({QStringLiteral("Level"), QStringLiteral("Display"), QStringLiteral("Color")});
  header->setEnabled(false);
  header->setMaximumHeight(24);
  comp->addWidget(header, 1, 0, 1, 4);
  auto* fatalLabel = new QLabel(QStringLiteral("FatalError"));
  auto* errorLabel = new QLabel(QStringLiteral("Error"));
  auto* warningLabel = new QLabel(QStringLiteral("Warning"));
  FatalShownBox = Box("", "FatalShownBox");
  ErrorShownBox = Box("", "ErrorShownBox");
  WarningShownBox = Box("", "WarningShownBox");
  FatalColorPanel = PrefName(new TColorPanel, "FatalColorPanel");
  ErrorColorPanel = PrefName(new TColorPanel, "ErrorColorPanel");
  WarningColorPanel = PrefName(new TColorPanel, "WarningColorPanel");
  // Keeps the three controls of a level together, so that they land in one layout row. Level i
  // goes to row 2 + i, below the label in row 0 and the heading in row 1.
  const struct {
    QLabel* Label;
    QCheckBox* Shown;
    TColorPanel* Panel;
  } levels[] = {{fatalLabel, FatalShownBox, FatalColorPanel},
                {errorLabel, ErrorShownBox, ErrorColorPanel},
                {warningLabel, WarningShownBox, WarningColorPanel}};
  for (int i = 0; i < 3; ++i) {
    comp->addWidget(levels[i].Label, 2 + i, 0);
    comp->addWidget(levels[i].Shown, 2 + i, 1);
    comp->addWidget(levels[i].Panel, 2 + i, 2);
  }
  DuplicateNamesBox = Box("Allow Duplicated Component Name between Son Sheets  ", "DuplicateNamesBox");
  comp->addWidget(DuplicateNamesBox, 5, 0, 1, 4);
  // The rows sit under the heading's columns, at the top of the page.
  const int columnWidths[3] = {160, 100, 160};
  for (int c = 0; c < 3; ++c) {
    comp->setColumnMinimumWidth(c, columnWidths[c]);
    // The layout leaves a gap between its columns and the header does not, so each header section
    // is widened by that gap. With a gap of 6, the first section is 160 + 6 = 166 wide and the
    // second starts where layout column 1 does.
    header->setColumnWidth(c, columnWidths[c] + comp->horizontalSpacing());
  }
  // The empty column 3 and row 6 take up all spare room, which keeps the level rows in the top
  // left corner under their headings.
  comp->setColumnStretch(3, 1);
  comp->setRowStretch(6, 1);
  PageControl->addTab(compilerPage, QStringLiteral("Compiler"));

  // Default Primitives
  auto* primitivesPage = new QWidget;
  auto* prim = new QGridLayout(primitivesPage);
  auto* primitives = new QGroupBox(QStringLiteral("Primitives"));
  auto* primitivesLayout = new QVBoxLayout(primitives);
  PrimitivesListBox2 = PrefName(new QListWidget, "PrimitivesListBox2");
  for (const TPrimitiveRow& row : kPrimitiveRows) PrimitivesListBox2->addItem(QString::fromLatin1(row.Name));
  // Two blank rows follow the 18 names, as rows 18 and 19. The button handlers stop at row 19 by
  // its position; row 18 gets past that test but its empty text matches no name, so neither does
  // anything.
  PrimitivesListBox2->addItem(QString());
  PrimitivesListBox2->addItem(QString());
  EditValuesButton = PrefName(new QPushButton(QStringLiteral("Edit &Values...")), "EditValuesButton");
  ResetButton = PrefName(new QPushButton(QStringLiteral("&Reset")), "ResetButton");
  ResetAllButton = PrefName(new QPushButton(QStringLiteral("Reset All")), "ResetAllButton");
  primitivesLayout->addWidget(PrimitivesListBox2);
  for (QPushButton* b : {EditValuesButton, ResetButton, ResetAllButton}) primitivesLayout->addWidget(b);
  prim->addWidget(primitives, 0, 0, 2, 1);
  auto* information = new QGroupBox(QStringLiteral("Information"));
  auto* help = new QLabel(QStringLiteral(
      "Select a primitive and press Edit Values to change the values it is placed with. Pressing TAB while "
      "placing an object edits its defaults as well. With Permanent the values edited during placement stay "
      "the defaults."));
  help->setWordWrap(true);
  (new QVBoxLayout(information))->addWidget(help);
  prim->addWidget(information, 0, 1);
  PermanentBox = Box("&Permanent", "PermanentBox");
  SaveAsButton = PrefName(new QPushButton(QStringLiteral("Save As...")), "SaveAsButton");
  LoadFigButton = PrefName(new QPushButton(QStringLiteral("Load...")), "LoadFigButton");
  auto* fileButtons = new QHBoxLayout;
  fileButtons->addWidget(SaveAsButton);
  fileButtons->addWidget(LoadFigButton);
  fileButtons->addStretch();
  fileButtons->addWidget(PermanentBox);
  prim->addLayout(fileButtons, 1, 1);
  PageControl->addTab(primitivesPage, QStringLiteral("Default Primitives"));

  // Grids
  auto* gridsPage = new QWidget;
  auto* grids = new QGridLayout(gridsPage);
  auto* gridOptions = new QGroupBox(QStringLiteral("Grid Options"));
  auto* gridOptionsLayout = new QHBoxLayout(gridOptions);
  auto* visibleLabel = new QLabel(QStringLiteral("Visible Grid"));
  auto* colorLabel = new QLabel(QStringLiteral("Grid Color"));
  LineGrid = PrefName(new QComboBox, "LineGrid");
  LineGrid->addItems({QStringLiteral("Dot Grid"), QStringLiteral("Line Grid")});
  GridColorPanel = PrefName(new TColorPanel, "GridColorPanel");
  gridOptionsLayout->addWidget(visibleLabel);
  gridOptionsLayout->addWidget(LineGrid);
  gridOptionsLayout->addWidget(colorLabel);
  gridOptionsLayout->addWidget(GridColorPanel);
  grids->addWidget(gridOptions, 0, 0);
  // The members are filled by position: snap, electrical, visible and code list, then the flag
  // that tells mils from millimetres. Snap, Electrical and Visible must differ only in what they
  // show, since the grid commands treat them alike.
  ImperialLists = {GridList("SnapGridListView2"), GridList("ElectticalGridListView3"),
                   GridList("VisibleGridListView4"), GridList("VisibleGridCodeListView4"), true};
  MetricLists = {GridList("SnapGridListView5"), GridList("ElectricalGridListView6"), GridList("VisibleGridListView7"),
                 GridList("VisibleGridCodeListView7"), false};
  const char* groupNames[] = {"Imperial Grid Presets", "Metric Grid Presetw"};
  const char* unitNames[] = {"(Unit: Mils)", "(Unit: mm)"};
  TGridLists* both[] = {&ImperialLists, &MetricLists};
  std::vector<QWidget*> gridCaptions;
  for (int u = 0; u < 2; ++u) {
    // Refers to a member of the dialog, not to something local to the loop. The menu actions below
    // capture it by reference and run long after the constructor has returned.
    TGridLists& lists = *both[u];
    // The code list is filled row by row along with the other three but is never meant to be seen.
    // Hiding it explicitly keeps it hidden when the page is shown.
    lists.Code->setVisible(false);
    lists.Code->setEnabled(false);
    auto* group = new QGroupBox(QString::fromLatin1(groupNames[u]));
    auto* layout = new QGridLayout(group);
    auto* presets = PrefName(new QPushButton(QStringLiteral("Presets")), u == 0 ? "ImperialPresets" : "MetricPresets");
    layout->addWidget(new QLabel(QString::fromLatin1(unitNames[u])), 0, 0);
    layout->addWidget(presets, 0, 2);
    auto* snapLabel = new QLabel(QStringLiteral("Snap Grid"));
    auto* electricalLabel = new QLabel(QString::fromLatin1(u == 0 ? "Eelctrical Grid" : "Electrical Grid"));
    auto* visibleGridLabel = new QLabel(QStringLiteral("Visible Grid"));
    layout->addWidget(snapLabel, 1, 0);
    layout->addWidget(electricalLabel, 1, 1);
    layout->addWidget(visibleGridLabel, 1, 2);
    layout->addWidget(lists.Snap, 2, 0);
    layout->addWidget(lists.Electrical, 2, 1);
    layout->addWidget(lists.Visible, 2, 2);
    layout->addWidget(lists.Code, 2, 3);
    grids->addWidget(group, 1 + u, 0);
    // Collects five widgets per unit in a fixed order, which the id list at the end of the
    // constructor repeats.
    gridCaptions.insert(gridCaptions.end(), {group, presets, snapLabel, electricalLabel, visibleGridLabel});
    auto* menu = new QMenu(presets);
    const char* items[] = {"Defaults", "Coarse(2 Setting)", "Coarse(3 Setting)", "Fine(2 Setting)", "Fine(3 Setting)",
                           "Electrical"};
    // The position p is the preset number that ShowGridPreset switches on, from 0 for the defaults
    // to 5 for the electrical preset. The context menus built in BuildGridMenus use the same
    // numbering.
    for (int p = 0; p < 6; ++p)
      menu->addAction(QString::fromLatin1(items[p]), this, [this, &lists, p] { ShowGridPreset(lists, p); });
    connect(presets, &QPushButton::clicked, this, [menu] { menu->popup(QCursor::pos()); });
    BuildGridMenus(lists);
  }
  PageControl->addTab(gridsPage, QStringLiteral("Grids"));

  // Buttons
  auto* buttons = new QHBoxLayout;
  DefaultsButton = PrefName(new QPushButton(QStringLiteral("Set To Defaults")), "DefaultsButton");
  DefaultsMenu = new QMenu(DefaultsButton);
  DefaultsMenu->addAction(QStringLiteral("Default(page)"), this, [this] { Defaultpage1Click(); });
  DefaultsMenu->addAction(QStringLiteral("Default(ALL)"), this, [this] { DefaultALL1Click(); });
  SaveButton = PrefName(new QPushButton(QStringLiteral("Save")), "SaveButton");
  LoadButton = PrefName(new QPushButton(QStringLiteral("Load")), "LoadButton");
  OKButton = PrefName(new QPushButton(QStringLiteral("OK")), "OKButton");
  CancelButton = PrefName(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
  for (QPushButton* b : {DefaultsButton, SaveButton, LoadButton, OKButton, CancelButton}) buttons->addWidget(b);
  root->addLayout(buttons);
  SetButtons(OKButton, CancelButton);

  connect(DefaultsButton, &QPushButton::clicked, this, [this] { DefaultsMenu->popup(QCursor::pos()); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton1Click(); });
  connect(LoadButton, &QPushButton::clicked, this, [this] { loadButton1Click(); });
  // Cutting wires depends on optimizing them, so clearing the first box disables the second. Its
  // check mark is left as it is, and ModifyInfo stores it even while the box is disabled.
  connect(OptimizeWiresBox, &QCheckBox::clicked, this,
          [this] { ComponentsCutWiresBox->setEnabled(OptimizeWiresBox->isChecked()); });
  // The activated signal comes only from a choice by the user. ShowPages sets the row from code,
  // which does not raise it, and therefore updates the size labels itself.
  connect(SheetSizeComboBox, &QComboBox::activated, this, [this](int index) { ShowSheetSize(index); });
  connect(TemplatePanel, &QPushButton::clicked, this, [this] {
    // The stored template name is where the file dialog starts. Cancelling gives an empty text and
    // leaves the edit alone; a chosen file goes into the edit only and reaches Copy with
    // ModifyInfo.
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), Q(Copy->GetTemplateFileName()));
    if (!chosen.isEmpty()) TemplateEdit->setText(chosen);
  });
  connect(EditValuesButton, &QPushButton::clicked, this, [this] { EditValuesButtonClick(); });
  connect(PrimitivesListBox2, &QListWidget::itemDoubleClicked, this, [this] { EditValuesButtonClick(); });
  connect(ResetButton, &QPushButton::clicked, this, [this] { ResetButtonClick(); });
  connect(ResetAllButton, &QPushButton::clicked, this, [this] { ResetAllButtonClick(); });
  connect(SaveAsButton, &QPushButton::clicked, this, [this] { SaveAsButtonClick(); });
  connect(LoadFigButton, &QPushButton::clicked, this, [this] { LoadFigButtonClick(); });

  // The null control of id 731 stands for the window title. Ids 785 to 787 and 812 to 816 are left
  // out because they belong to the heading columns and tabs, which SetActiVeLanguage passes
  // separately; OK and Cancel are added by ApplyPreferenceCaptions.
  captions_ = {{731, nullptr},
               {732, options},
               {733, DragOrthogonalBox},
               {734, OptimizeWiresBox},
               {735, ComponentsCutWiresBox},
               {736, InPlaceEditingBox},
               {737, CtrlDoubleClickBox},
               {738, ConvertCrossBox},
               {739, DisplayCrossOversBox},
               {740, suffix},
               {741, AlphaButton},
               {742, NumericButton},
               {743, margin},
               {744, nameLabel},
               {745, numberLabel},
               {746, power},
               {747, groundLabel},
               {748, signalLabel},
               {749, earthLabel},
               {750, clipboard},
               {751, NoERCMarkersBox},
               {752, scope},
               {753, increment},
               {754, incrementLabel},
               {755, size},
               {756, areaLabel},
               {763, option},
               {764, ClipboardReferenceBox},
               {765, DoubleClickInspectorBox},
               {766, ClickClearsBox},
               {767, ShiftClickBox},
               {768, AlwaysDragBox},
               {770, pan},
               {771, styleLabel},
               {772, speedLabel},
               {773, slower},
               {774, faster},
               {775, stepLabel},
               {776, shiftLabel},
               {777, cursor},
               {778, cursorLabel},
               {780, undo},
               {781, stackLabel},
               {782, colors},
               {783, selectionsLabel},
               {784, errorsLabel},
               {788, primitives},
               {789, information},
               {790, SaveAsButton},
               {791, LoadFigButton},
               {792, ResetAllButton},
               {793, PermanentBox},
               {794, EditValuesButton},
               {795, ResetButton},
               {796, gridOptions},
               {797, visibleLabel},
               {798, colorLabel},
               {809, DefaultsButton},
               {810, SaveButton},
               {811, LoadButton},
               {817, fatalLabel},
               {818, errorLabel},
               {819, warningLabel},
               {820, help},
               {821, DuplicateNamesBox},
               {822, ImportReportBox}};
  // Matches gridCaptions by position: group, presets button, snap, electrical and visible label,
  // first for mils, then for millimetres. The third id, 803, therefore goes to the imperial snap
  // label. Both lists must have ten entries.
  const std::uint32_t gridIds[] = {799, 800, 803, 804, 805, 801, 802, 806, 807, 808};
  for (std::size_t i = 0; i < gridCaptions.size(); ++i) captions_.push_back({gridIds[i], gridCaptions[i]});
}

// Defined here, where TSchUserSettings is a complete type, as deleting the record held by Copy
// requires.
TFrmPerencesdialog::~TFrmPerencesdialog() = default;

// The tab ids follow the order of the pages and the column ids that of Level, Display and Color,
// since both are applied by position.
void TFrmPerencesdialog::SetActiVeLanguage(std::string_view languageName) {
  const std::uint32_t tabIds[] = {812, 813, 814, 815, 816};
  const std::uint32_t columnIds[] = {785, 786, 787};
  ApplyPreferenceCaptions(*this, languageName, captions_, OKButton, CancelButton, PageControl, tabIds,
                          CompilerHeader, columnIds);
}

// Must run before the dialog is used. The settings are only remembered as the target for OK and
// have to outlive the dialog; their content is taken over into Copy, which everything else works
// on.
void TFrmPerencesdialog::InitInfo(TSchiniData& settings, std::string_view languageName) {
  SetActiVeLanguage(languageName);
  // Kept as a string of its own, because the argument is only a view and the primitive editors
  // need the language later, when a button is pressed.
  LanguageName = std::string(languageName);
  Settings = &settings;
  Copy->Assign(&settings);
  ShowPages(0);
}

// Reacts to a size picked by the user. The labels follow each choice; row 18 also brings up the
// template controls and refills the edit from Copy, so a name typed there but not yet taken over
// by ModifyInfo is replaced.
void TFrmPerencesdialog::ShowSheetSize(int index) {
  MilSizeLabel->setText(SheetSizeMilText(index));
  MmSizeLabel->setText(SheetSizeMmText(index));
  if (index == kDefinition) {
    TemplatePanel->setVisible(true);
    TemplateEdit->setVisible(true);
    TemplateEdit->setText(Q(Copy->GetTemplateFileName()));
  }
}

// Moves Copy into the controls. Code 0 fills all pages, 1 to 5 one page in tab order: 1 Schematic,
// 2 Graphical Editing, 3 Compiler, 4 Default Primitives, 5 Grids. Entries of a page that is filled
// are overwritten, so anything worth keeping must have gone through ModifyInfo before.
void TFrmPerencesdialog::ShowPages(int code) {
  const TSchUserSettings& c = *Copy;
  if (code == 0 || code == 1) {
    SetCheck(DragOrthogonalBox, c.GetDragOrthogonal());
    SetCheck(OptimizeWiresBox, c.GetOptimizeWires());
    SetCheck(ComponentsCutWiresBox, c.GetComponentsCutWires());
    SetCheck(InPlaceEditingBox, c.GetInPlaceEditing());
    SetCheck(CtrlDoubleClickBox, c.GetCtrlDoubleClickOpensSheet());
    SetCheck(ConvertCrossBox, c.GetConvertCrossJunctions());
    SetCheck(DisplayCrossOversBox, c.GetDisplayCrossOvers());
    SetCheck(NoERCMarkersBox, c.GetNoERCInPrints());
    IncrementEdit->setText(QString::number(c.GetAutoIncrement()));
    PinNameEdit->setText(QString::number(c.GetPinNameMargin()));
    PinNumberEdit->setText(QString::number(c.GetPinNumberMargin()));
    // Only 1 means letters; any other stored number shows as Numeric and is written back as 0.
    AlphaButton->setChecked(c.GetAlphaSuffix() == 1);
    NumericButton->setChecked(c.GetAlphaSuffix() != 1);
    PowerGroundEdit->setText(Q(c.GetPowerGroundName()));
    SignalGroundEdit->setText(Q(c.GetSignalGroundName()));
    EarthEdit->setText(Q(c.GetEarthName()));
    // Turned round as the list is built: a stored 1 selects row 0, everything else row 1.
    ScopeComboBox->setCurrentIndex(c.GetDocumentScope() == 1 ? 0 : 1);
    SetListIndex(SheetSizeComboBox, c.GetSheetSize());
    MilSizeLabel->setText(SheetSizeMilText(c.GetSheetSize()));
    MmSizeLabel->setText(SheetSizeMmText(c.GetSheetSize()));
    const bool definition = c.GetSheetSize() == kDefinition;
    TemplatePanel->setVisible(definition);
    TemplateEdit->setVisible(definition);
    // For the other sizes the edit keeps its old text. That does no harm, as ModifyInfo reads it
    // only for the "Definition" size.
    if (definition) TemplateEdit->setText(Q(c.GetTemplateFileName()));
  }
  if (code == 0 || code == 5) ShowGrids();
  if (code == 0 || code == 2) {
    SetCheck(ClipboardReferenceBox, c.GetClipboardReference());
    SetCheck(DoubleClickInspectorBox, c.GetDoubleClickRunsInspector());
    SetCheck(ClickClearsBox, c.GetClickClearsSelection());
    SetCheck(ShiftClickBox, c.GetShiftClickToSelect());
    SetCheck(AlwaysDragBox, c.GetAlwaysDrag());
    SetListIndex(AutoPanStyleComboBox, c.GetAutoPanStyle());
    SetListIndex(CursorTypeComboBox, c.GetCursorType());
    AutoPanSpeedBar->setValue(c.GetAutoPanSpeed());
    StepSizeEdit->setText(QString::number(c.GetAutoPanStep()));
    ShiftStepSizeEdit->setText(QString::number(c.GetAutoPanShiftStep()));
    StackSizeEdit->setText(QString::number(c.GetUndoStackSize()));
    SelectionColorPanel->SetStoredColor(c.GetSelectionColor());
  }
  if (code == 0 || code == 4) PermanentBox->setEnabled(c.GetPermanent() != 0);
  if (code == 0 || code == 3) {
    // The colours and display flags of the three levels live in a record of their own that is
    // reached through Copy; ModifyInfo writes to it the same way.
    const TERRWarn& m = *c.GetErrorMarkers();
    SetCheck(FatalShownBox, m.GetFatalShown());
    SetCheck(ErrorShownBox, m.GetErrorShown());
    SetCheck(WarningShownBox, m.GetWarningShown());
    FatalColorPanel->SetStoredColor(m.GetFatalColor());
    ErrorColorPanel->SetStoredColor(m.GetErrorColor());
    WarningColorPanel->SetStoredColor(m.GetWarningColor());
    SetCheck(DuplicateNamesBox, c.GetAllowDuplicateNames());
  }
}

// Moves the controls of all pages into Copy, whichever tab is open, and leaves the caller's
// settings alone. Both OKButtonClick and SaveButton1Click rely on it. An entry that can't be read
// as a number keeps the value Copy already had.
void TFrmPerencesdialog::ModifyInfo() {
  // An empty list leaves its stack as it was, which is how a metric stack without presets passes
  // through unchanged.
  StoreGrids(ImperialLists, *Copy->GetImperialGrids());
  StoreGrids(MetricLists, *Copy->GetMetricGrids());
  Copy->SetGridStyle(ListIndex(LineGrid));
  Copy->SetGridColor(GridColorPanel->Color());

  TSchUserSettings& c = *Copy;
  c.SetDragOrthogonal(CheckFlag(DragOrthogonalBox));
  c.SetOptimizeWires(CheckFlag(OptimizeWiresBox));
  c.SetComponentsCutWires(CheckFlag(ComponentsCutWiresBox));
  c.SetInPlaceEditing(CheckFlag(InPlaceEditingBox));
  c.SetCtrlDoubleClickOpensSheet(CheckFlag(CtrlDoubleClickBox));
  c.SetConvertCrossJunctions(CheckFlag(ConvertCrossBox));
  c.SetDisplayCrossOvers(CheckFlag(DisplayCrossOversBox));
  c.SetNoERCInPrints(CheckFlag(NoERCMarkersBox));
  c.SetAutoIncrement(ReadInteger(IncrementEdit, c.GetAutoIncrement()));
  c.SetAlphaSuffix(AlphaButton->isChecked() ? 1 : 0);
  c.SetPinNameMargin(ReadInteger(PinNameEdit, c.GetPinNameMargin()));
  c.SetPinNumberMargin(ReadInteger(PinNumberEdit, c.GetPinNumberMargin()));
  // Starts from the stored name, and the setter is called only when ReadName answers true, so a
  // refused text leaves the old name in place. The variable is loaded afresh before each of the
  // three names.
  std::string name = c.GetPowerGroundName();
  if (ReadName(PowerGroundEdit->text(), name)) c.SetPowerGroundName(name);
  name = c.GetSignalGroundName();
  if (ReadName(SignalGroundEdit->text(), name)) c.SetSignalGroundName(name);
  name = c.GetEarthName();
  if (ReadName(EarthEdit->text(), name)) c.SetEarthName(name);
  // The reverse of the mapping in ShowPages: row 0 is stored as 1, and anything else, a list
  // without a choice included, as 0.
  c.SetDocumentScope(ScopeComboBox->currentIndex() == 0 ? 1 : 0);
  c.SetSheetSize(ListIndex(SheetSizeComboBox));
  // Needs the size stored on the line before, because the test reads it back from Copy. With any
  // other size the template name in Copy survives, so it is offered again when "Definition" is
  // chosen later.
  if (c.GetSheetSize() == kDefinition) c.SetTemplateFileName(S(TemplateEdit->text()));

  c.SetClipboardReference(CheckFlag(ClipboardReferenceBox));
  c.SetDoubleClickRunsInspector(CheckFlag(DoubleClickInspectorBox));
  c.SetClickClearsSelection(CheckFlag(ClickClearsBox));
  c.SetShiftClickToSelect(CheckFlag(ShiftClickBox));
  c.SetAlwaysDrag(CheckFlag(AlwaysDragBox));
  c.SetAutoPanStyle(ListIndex(AutoPanStyleComboBox));
  c.SetCursorType(ListIndex(CursorTypeComboBox));
  c.SetAutoPanSpeed(AutoPanSpeedBar->value());
  c.SetAutoPanStep(ReadInteger(StepSizeEdit, c.GetAutoPanStep()));
  c.SetAutoPanShiftStep(ReadInteger(ShiftStepSizeEdit, c.GetAutoPanShiftStep()));
  c.SetUndoStackSize(ReadInteger(StackSizeEdit, c.GetUndoStackSize()));
  c.SetSelectionColor(SelectionColorPanel->Color());

  TERRWarn& m = *c.GetErrorMarkers();
  m.SetFatalShown(CheckFlag(FatalShownBox));
  m.SetErrorShown(CheckFlag(ErrorShownBox));
  m.SetWarningShown(CheckFlag(WarningShownBox));
  m.SetFatalColor(FatalColorPanel->Color());
  m.SetErrorColor(ErrorColorPanel->Color());
  m.SetWarningColor(WarningColorPanel->Color());
  c.SetAllowDuplicateNames(CheckFlag(DuplicateNamesBox));

  c.SetPermanent(PermanentBox->isEnabled() ? 1 : 0);
}

// Runs all checks before anything is stored, so a refusal leaves both Copy and the settings as
// they were and the dialog open for correction.
void TFrmPerencesdialog::OKButtonClick() {
  if (!BoxesInRange()) return;
  if (SheetSizeComboBox->currentIndex() == kDefinition) {
    const std::string extension = std::filesystem::path(S(TemplateEdit->text())).extension().string();
    // Only the last extension counts and case does not: "frame.TOLDOT" passes, while
    // "frame.Toldot.bak" and an empty name are refused. The test reads the edit, as Copy does not
    // have the new name yet.
    if (QString::fromStdString(extension).compare(QStringLiteral(".Toldot"), Qt::CaseInsensitive) != 0) {
      platform::ShowMessageBox(" Sorroy the TempPlate File Format Is Error ", {}, platform::MsgIcon::Error,
                               platform::MsgButtons::OK);
      return;
    }
  }
  ModifyInfo();
  // The single place where the caller's settings change. ModifyInfo has to come first, or the
  // entries on the pages would be missing from the record handed over.
  if (Settings != nullptr) Settings->Assign(Copy.get());
  done(QDialog::Accepted);
}

// ---- preferences file -------------------------------------------------------------

void TFrmPerencesdialog::WriteSchCfgFile(const std::string& fileName) { SavePreferencesFile(fileName, Copy.get()); }

// Changes Copy only and does not touch the controls, so the caller has to show the pages again
// afterwards.
void TFrmPerencesdialog::ReadSchCfgFile(const std::string& fileName) {
  // The file fills a record at the built-in defaults, so what it does not hold (the
  // template and the default objects) comes back at the defaults.
  // Without the loader plug-in nothing changes.
  TSchUserSettings loaded(ssmCopy);
  // Reading into a separate record means that a load that reports failure leaves Copy exactly as
  // it was.
  if (LoadPreferencesFile(fileName, &loaded)) Copy->Assign(&loaded);
}

// Writes the values now on the pages to a file without closing the dialog. The loop exists for one
// case: answering No to the overwrite question brings the file dialog back for another name.
void TFrmPerencesdialog::SaveButton1Click() {
  while (true) {
    // Comes before the file dialog, so Copy takes over the entries even when no file is chosen in
    // the end. The caller's settings still wait for OK.
    ModifyInfo();
    platform::SaveFileRequest request;
    request.Filter = kPreferencesFilter;
    const std::optional<platform::SaveFileAnswer> answer = platform::ChooseSaveFile(request);
    if (!answer || answer->Path.empty()) return;
    // The extension is added before the existence test, so that the question is about the file
    // that will really be written. Typing "office" where "office.RIRUde" exists must still ask.
    const std::string file = platform::AddMissingExtension(answer->Path, ".RIRUde");
    std::error_code error;
    // With the error code argument a failed lookup does not throw; it counts as "does not exist"
    // and the saving goes on without a question.
    if (std::filesystem::exists(file, error)) {
      const platform::MsgResult reply =
          platform::ShowMessageBox(file + " already exist. \r\rDo you want to replace them?", "Confirm",
                                   platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
      if (reply == platform::MsgResult::No) continue;
      // After No has been dealt with, everything but Yes, so also closing the question with
      // Cancel, gives up saving.
      if (reply != platform::MsgResult::Yes) return;
    }
    WriteSchCfgFile(file);
    return;
  }
}

void TFrmPerencesdialog::loadButton1Click() {
  platform::OpenFileRequest request;
  request.Filter = kPreferencesFilter;
  const std::optional<std::string> file = platform::ChooseOpenFile(request);
  std::error_code error;
  // A cancelled dialog and a name that does not exist both end here without a message and without
  // a change.
  if (!file || !std::filesystem::exists(*file, error)) return;
  ReadSchCfgFile(*file);
  // All pages are filled again from Copy, which replaces entries made since the last ModifyInfo.
  ShowPages(0);
}

// Resets one page. The tab index counts from 0 and the page codes from 1, because 0 means all
// pages: the Grids tab has index 4 and gives code 5. The other pages keep their entries, even
// those not yet in Copy.
void TFrmPerencesdialog::Defaultpage1Click() {
  const int page = PageControl->currentIndex() + 1;
  Copy->SetToDefaults(static_cast<std::uint8_t>(page));
  ShowPages(page);
}

// Code 0 stands for everything in both calls, so all pages lose their entries and show the
// defaults.
void TFrmPerencesdialog::DefaultALL1Click() {
  Copy->SetToDefaults(0);
  ShowPages(0);
}

// ---- grids ------------------------------------------------------------------------

void TFrmPerencesdialog::ShowGridStack(TGridLists& lists, const TGridStack& stack) {
  // All four lists are emptied and refilled together, which keeps the same row number pointing at
  // the same grid group in each of them.
  for (QTreeWidget* list : {lists.Snap, lists.Electrical, lists.Visible, lists.Code}) list->clear();
  // Codes count from 1 up to the size of the stack. A code without a group is skipped in all four
  // lists at once, so a stack with codes 1 and 3 found gives rows 0 and 1.
  for (std::int32_t code = 1; code <= stack.GetCount(); ++code) {
    const TGridGroup* g = stack.FindGridGroupByCode(code);
    if (g == nullptr) continue;
    lists.Snap->addTopLevelItem(CheckedRow(GridText(g->GetSnapGrid(), lists.Imperial), g->GetSnapEnabled() != 0));
    lists.Electrical->addTopLevelItem(
        CheckedRow(GridText(g->GetElectricalGridRange(), lists.Imperial), g->GetElectricalEnabled() != 0));
    lists.Visible->addTopLevelItem(
        CheckedRow(GridText(g->GetVisibleGrid(), lists.Imperial), g->GetVisibleEnabled() != 0));
    lists.Code->addTopLevelItem(new QTreeWidgetItem({QString::number(g->GetCode())}));
  }
}

void TFrmPerencesdialog::ShowGrids() {
  ShowGridStack(ImperialLists, *Copy->GetImperialGrids());
  // An empty metric stack leaves the metric lists as they are instead of clearing them.
  if (Copy->GetMetricGrids()->GetCount() > 0) ShowGridStack(MetricLists, *Copy->GetMetricGrids());
  GridColorPanel->SetStoredColor(Copy->GetGridColor());
  SetListIndex(LineGrid, Copy->GetGridStyle());
}

// Replaces the rows of one unit with one of the ready-made presets. Only the lists change; Copy's
// stack takes the rows over when ModifyInfo runs, so a preset can still be adjusted by hand first.
void TFrmPerencesdialog::ShowGridPreset(TGridLists& lists, int preset) {
  const TGridStack& stack = lists.Imperial ? *Copy->GetImperialGrids() : *Copy->GetMetricGrids();
  // A metric stack without groups offers no presets, so the lists stay untouched rather than being
  // emptied.
  if (!lists.Imperial && stack.GetCount() == 0) return;
  for (QTreeWidget* list : {lists.Snap, lists.Electrical, lists.Visible, lists.Code}) list->clear();
  // The number of rows of each preset, by preset number: preset 2, the coarse one with three
  // settings, looks up codes 1 to 3. Nothing checks the index, so preset has to lie in 0 to 5.
  const int sizes[] = {3, 2, 3, 2, 3, 2};
  for (int code = 1; code <= sizes[preset]; ++code) {
    const TGridGroup* g = nullptr;
    switch (preset) {
      case 0: g = stack.FindDefaults(code); break;
      case 1: g = stack.FindCoarseTwo(code); break;
      case 2: g = stack.FindCoarseThree(code); break;
      case 3: g = stack.FindFineTwo(code); break;
      case 4: g = stack.FindFineThree(code); break;
      // Stands for preset 5, the electrical one; the lookups above cover 0 to 4.
      default: g = stack.FindElectrical(code); break;
    }
    // A missing group leaves out the whole row in all four lists, so they stay the same length.
    if (g == nullptr) continue;
    lists.Snap->addTopLevelItem(CheckedRow(GridText(g->GetSnapGrid(), lists.Imperial), g->GetSnapEnabled() != 0));
    lists.Electrical->addTopLevelItem(
        CheckedRow(GridText(g->GetElectricalGridRange(), lists.Imperial), g->GetElectricalEnabled() != 0));
    lists.Visible->addTopLevelItem(
        CheckedRow(GridText(g->GetVisibleGrid(), lists.Imperial), g->GetVisibleEnabled() != 0));
    lists.Code->addTopLevelItem(new QTreeWidgetItem({QString::number(code)}));
  }
}

namespace {
// Answers -1 when nothing is selected, which the grid commands below treat as "do nothing".
int SelectedRowOf(const QTreeWidget* list) {
  const QList<QTreeWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}
}  // namespace

// Inserts a new preset above the selected row, with the same value switched on for snap,
// electrical and visible grid, whichever list the menu was opened on. With row 2 selected the new
// one becomes row 2 and the old one moves to 3. Without a selection nothing is added.
void TFrmPerencesdialog::AddGridSetting(TGridLists& lists, QTreeWidget* from, const QString& value) {
  const int row = SelectedRowOf(from);
  if (row < 0) return;
  for (QTreeWidget* list : {lists.Snap, lists.Electrical, lists.Visible}) {
    QTreeWidgetItem* item = CheckedRow(value, true);
    list->insertTopLevelItem(row, item);
    // Makes the new row current in each list, so that a following command acts on it.
    list->setCurrentItem(item);
  }
  // The row needs a partner here too, or the hidden list would fall out of step. It gets 0, which
  // is not among the codes ShowGridStack looks up, as those start at 1.
  lists.Code->insertTopLevelItem(row, new QTreeWidgetItem({QStringLiteral("0")}));
}

void TFrmPerencesdialog::RemoveGridSetting(TGridLists& lists, QTreeWidget* from) {
  // Tested before the selection, so the message appears even if no row is selected. The last row
  // must stay because StoreGrids takes an empty snap list to mean that there is nothing to store.
  if (from->topLevelItemCount() < 2) {
    platform::ShowMessageBox("At Least 1 grid preset must exist. Deletion aborted", {}, platform::MsgIcon::None,
                             platform::MsgButtons::OK);
    return;
  }
  const int row = SelectedRowOf(from);
  if (row < 0) return;
  // One row is one preset, so it goes from all four lists at once. Taking an item out of a list
  // passes its ownership to the caller, hence the delete; a list too short to have the row is left
  // alone.
  for (QTreeWidget* list : {lists.Snap, lists.Electrical, lists.Visible, lists.Code})
    if (row < list->topLevelItemCount()) delete list->takeTopLevelItem(row);
}

// Moves a preset one place up (step -1) or down (step 1) by swapping contents with its neighbour;
// the items themselves stay where they are. The hidden codes are not swapped and so stay with
// their positions.
void TFrmPerencesdialog::MoveGridSetting(TGridLists& lists, QTreeWidget* from, int step) {
  const int row = SelectedRowOf(from);
  const int other = row + step;
  // Checks the row by itself as well: without a selection row is -1, and a step of 1 would give
  // the valid looking neighbour 0. At the top, 0 - 1 = -1 ends the call, at the bottom the count
  // does.
  if (row < 0 || other < 0 || other >= from->topLevelItemCount()) return;
  for (QTreeWidget* list : {lists.Snap, lists.Electrical, lists.Visible}) {
    QTreeWidgetItem* a = list->topLevelItem(row);
    QTreeWidgetItem* b = list->topLevelItem(other);
    if (a == nullptr || b == nullptr) continue;
    // Text and check mark are saved first, since both are overwritten by the neighbour's before
    // they are needed again.
    const QString text = a->text(0);
    const Qt::CheckState state = a->checkState(0);
    a->setText(0, b->text(0));
    a->setCheckState(0, b->checkState(0));
    b->setText(0, text);
    b->setCheckState(0, state);
  }
}

// Doubles the selected preset. Unlike AddGridSetting, which puts one value everywhere, each list
// copies its own text and check mark, so a snap of 10 mil with an electrical range of 4 mil is
// repeated as it stands.
void TFrmPerencesdialog::ReplicateGridSetting(TGridLists& lists, QTreeWidget* from) {
  const int row = SelectedRowOf(from);
  if (row < 0) return;
  for (QTreeWidget* list : {lists.Snap, lists.Electrical, lists.Visible}) {
    const QTreeWidgetItem* source = list->topLevelItem(row);
    if (source == nullptr) continue;
    // The copy goes in at the same index and pushes its source down to row + 1.
    list->insertTopLevelItem(row, CheckedRow(source->text(0), source->checkState(0) == Qt::Checked));
  }
  lists.Code->insertTopLevelItem(row, new QTreeWidgetItem({QStringLiteral("0")}));
}

// Rebuilds one unit's stack from the rows of its lists. The number of snap rows decides how many
// groups there are, and the hidden code list is not read.
void TFrmPerencesdialog::StoreGrids(TGridLists& lists, TGridStack& stack) {
  // Leaving before Clear is what preserves the stored groups when the lists were never filled.
  if (lists.Snap->topLevelItemCount() == 0) return;
  // The lists of each unit are read with their own scale, the same one GridText used to write
  // them.
  const TUnitData unit = UnitDataOf(lists.Imperial ? kMilScale : kMmScale);
  stack.Clear();
  for (int row = 0; row < lists.Snap->topLevelItemCount(); ++row) {
    // A new group for each row also supplies the fallback: where a text is empty or can't be read,
    // the value a fresh group starts with is used, not that of the row before.
    TGridGroup group;
    const auto value = [&](QTreeWidget* list, std::int32_t current) {
      const QTreeWidgetItem* item = list->topLevelItem(row);
      // Covers a list with fewer rows than the snap list; the group then keeps its starting value,
      // and in the next lambda the grid counts as switched off.
      if (item == nullptr) return current;
      const std::string text = WithoutTrailingBlanks(item->text(0));
      return text.empty() ? current : ReadLength(Q(text), unit, current);
    };
    const auto checked = [&](QTreeWidget* list) -> std::uint8_t {
      const QTreeWidgetItem* item = list->topLevelItem(row);
      return item != nullptr && item->checkState(0) == Qt::Checked ? 1 : 0;
    };
    group.SetSnapGrid(value(lists.Snap, group.GetSnapGrid()));
    group.SetSnapEnabled(checked(lists.Snap));
    group.SetElectricalGridRange(value(lists.Electrical, group.GetElectricalGridRange()));
    group.SetElectricalEnabled(checked(lists.Electrical));
    group.SetVisibleGrid(value(lists.Visible, group.GetVisibleGrid()));
    group.SetVisibleEnabled(checked(lists.Visible));
    stack.Add(&group);
  }
}

// Gives each of the three visible lists of a unit its own context menu. The actions remember the
// list they belong to, because the selected row is taken from there, while their effect covers all
// lists of that unit.
void TFrmPerencesdialog::BuildGridMenus(TGridLists& lists) {
  const char* imperialValues[] = {"10", "15", "20", "25", "50", "75", "100"};
  const char* metricValues[] = {"0.5", "1.0", "1.5", "2.0", "2.5", "5.0"};
  for (QTreeWidget* list : {lists.Snap, lists.Electrical, lists.Visible}) {
    auto* menu = new QMenu(list);
    // GridMenu finds the menu again by this name, so the two must agree.
    menu->setObjectName(QStringLiteral("GridMenu"));
    QMenu* add = menu->addMenu(QStringLiteral("AddGridSetting"));
    const bool snap = list == lists.Snap;
    if (lists.Imperial) {
      for (const char* v : imperialValues) {
        const QString caption = snap ? QString::fromLatin1(v) + QStringLiteral(" mil")
                                     : QString::fromLatin1(v) + QStringLiteral("mils");
        // The pointer v may be captured by value: it points to a string literal, which outlives
        // the local array. The value handed on carries its unit, "10Mil" for instance, since
        // StoreGrids will read it as a length.
        add->addAction(caption, this, [this, &lists, list, v] {
          AddGridSetting(lists, list, QString::fromLatin1(v) + QStringLiteral("Mil"));
        });
      }
    } else {
      for (const char* v : metricValues) {
        const QString caption = QString::fromLatin1(v) + (snap ? QStringLiteral(" mm") : QStringLiteral("mm"));
        add->addAction(caption, this, [this, &lists, list, v] {
          AddGridSetting(lists, list, QString::fromLatin1(v) + QStringLiteral("mm"));
        });
      }
    }
    menu->addAction(QStringLiteral("Remove"), this, [this, &lists, list] { RemoveGridSetting(lists, list); });
    menu->addAction(QStringLiteral("Move up"), this, [this, &lists, list] { MoveGridSetting(lists, list, -1); });
    menu->addAction(QStringLiteral("Move down"), this, [this, &lists, list] { MoveGridSetting(lists, list, 1); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Replicate"), this, [this, &lists, list] { ReplicateGridSetting(lists, list); });
    QMenu* presets = menu->addMenu(QStringLiteral("Presets"));
    const char* items[] = {"Defaults", "Coarse(2 Setting)", "Coarse(3 Setting)", "Fine  (2 Setting)",
                           "Fine  (3 Setting)", "Electrical"};
    // The texts differ slightly from those of the Presets button, but the positions have to mean
    // the same preset numbers.
    for (int p = 0; p < 6; ++p)
      presets->addAction(QString::fromLatin1(items[p]), this, [this, &lists, p] { ShowGridPreset(lists, p); });
    menu->addSeparator();
    // The position arrives in coordinates of the list's viewport, so it is mapped from there;
    // mapping from the list itself could shift the menu by the frame.
    connect(list, &QTreeWidget::customContextMenuRequested, menu,
            [menu, list](const QPoint& at) { menu->popup(list->viewport()->mapToGlobal(at)); });
  }
}

// Searches only the direct children of the list, where BuildGridMenus put the menu. The result is
// null for a list without one, such as the hidden code lists.
QMenu* TFrmPerencesdialog::GridMenu(QTreeWidget* list) const {
  return list->findChild<QMenu*>(QStringLiteral("GridMenu"), Qt::FindDirectChildrenOnly);
}

// ---- default primitives -----------------------------------------------------------

void TFrmPerencesdialog::EditValuesButtonClick() {
  const int row = PrimitivesListBox2->currentRow();
  // No selection gives -1 and is refused, as is the last blank row. The other blank row passes but
  // matches none of the texts below.
  if (row < 0 || row >= PrimitivesListBox2->count() - 1) return;
  const QString text = PrimitivesListBox2->item(row)->text();
  // The editors work directly on the prototypes in Copy, without going through ModifyInfo. Their
  // changes therefore reach the settings together with everything else when OK assigns Copy.
  symvar::TSchfigParameter& d = *Copy->GetPrimitiveDefaults();
  const std::string_view l = LanguageName;
  // The defaults show their lengths in mil, whatever the open sheet's unit.
  const std::int32_t mil = kMilScale;
  if (text == "Arc") EditArc(*d.GetArcProto(), mil, l, this);
  else if (text == "Bus") EditBus(*d.GetBusProto(), l, this);
  else if (text == "Bus Entry") EditBusEntry(*d.GetBusEntryProto(), mil, l, this);
  else if (text == "Elliptical Arc") EditEllipticalArc(*d.GetEllipticalArcProto(), mil, l, this);
  else if (text == "Junction") EditJunction(*d.GetJunctionProto(), mil, l, this);
  else if (text == "Line") {
    // Lines have two prototypes, and this dialog writes the same width, colour and style to both
    // of them.
    TTParamLinedialog dialog(this);
    dialog.InitInfo(*d.GetLineProto(), *d.GetSecondLineProto(), l);
    dialog.ShowModal();
  } else if (text == "Net Label") EditNetLabel(*d.GetNetLabelProto(), mil, 0, l, this);
  else if (text == "No ERC") EditNoERC(*d.GetNoErcProto(), mil, l, this);
  else if (text == "Pin") EditPin(*d.GetPinProto(), mil, l, this);
  else if (text == "Polygon") EditPolygon(*d.GetPolygonProto(), l, this);
  else if (text == "Port") EditPort(*d.GetPortProto(), mil, l, this);
  else if (text == "Power Port") EditPowerPort(*d.GetPowerPortProto(), mil, l, this);
  else if (text == "Rectangle") EditRectangle(*d.GetRectangleProto(), mil, l, this);
  else if (text == "Round Rectangle") EditRoundRectangle(*d.GetRoundRectangleProto(), mil, l, this);
  else if (text == "Sheet Entry") EditSheetEntry(*d.GetSheetEntryProto(), mil, l, this);
  else if (text == "Sheet Symbol") EditSheetSymbol(*d.GetSheetSymbolProto(), mil, l, this);
  else if (text == "Text Sring") EditText(*d.GetTextProto(), mil, l, this);
  else if (text == "Wire") EditWire(*d.GetWireProto(), mil, l, this);
}

// Puts the selected primitive back to its defaults inside Copy. The row's text is looked up in
// kPrimitiveRows to get the code, so "Wire" leads to Reset(6). The names differ from one another,
// so at most one matches, and a blank row matches none.
void TFrmPerencesdialog::ResetButtonClick() {
  const int row = PrimitivesListBox2->currentRow();
  if (row < 0 || row >= PrimitivesListBox2->count() - 1) return;
  const QString text = PrimitivesListBox2->item(row)->text();
  for (const TPrimitiveRow& r : kPrimitiveRows)
    if (text.compare(QString::fromLatin1(r.Name), Qt::CaseInsensitive) == 0)
      Copy->GetPrimitiveDefaults()->Reset(r.Code);
}

// Acts on the defaults in Copy, so it takes effect in the settings only with OK. The list shows
// names and no values, so there is nothing to refresh.
void TFrmPerencesdialog::ResetAllButtonClick() {
  Copy->GetPrimitiveDefaults()->Reset(symvar::TSchfigParameter::kResetAll);
}

// Both file dialogs show the defaults files, so that what Save As writes, Load finds.
void TFrmPerencesdialog::SaveAsButtonClick() {
  platform::SaveFileRequest request;
  request.Filter = kDefaultsFilter;
  const std::optional<platform::SaveFileAnswer> answer = platform::ChooseSaveFile(request);
  if (!answer || answer->Path.empty()) return;
  // As with the preferences file, the extension has to be in place before the existence test, so
  // that the question concerns the file really written.
  const std::string file = platform::AddMissingExtension(answer->Path, ".dft");
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    const platform::MsgResult reply = platform::ShowMessageBox(
        std::filesystem::path(file).filename().string() + " already exist. \r\rDo you want to replace them?",
        "Confirm", platform::MsgIcon::Question, platform::MsgButtons::YesNo);
    // Here No simply ends the command; there is no way back to the file dialog as there is in
    // SaveButton1Click.
    if (reply != platform::MsgResult::Yes) return;
  }
  // Writes the defaults as they stand in Copy, including edits that have not been confirmed with
  // OK.
  SavePrimitiveDefaults(*Copy->GetPrimitiveDefaults(), file);
}

// Reads a defaults file into Copy. On failure the message text comes from LoadPrimitiveDefaults
// through error; a cancelled file dialog ends the command silently.
void TFrmPerencesdialog::LoadFigButtonClick() {
  platform::OpenFileRequest request;
  request.Filter = kDefaultsFilter;
  const std::optional<std::string> file = platform::ChooseOpenFile(request);
  if (!file || file->empty()) return;
  std::string error;
  if (!LoadPrimitiveDefaults(*Copy->GetPrimitiveDefaults(), *file, &error))
    platform::ShowMessageBox(error, {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

}  // namespace schematic
