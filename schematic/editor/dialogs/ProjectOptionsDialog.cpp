/*
 * Shows and edits a project's rule check settings on two tabs: a tree of violations, each with a
 * report mode, and a triangular matrix of levels for pairs of connection kinds. Static tables list
 * the rows and cells; the constructor builds the controls from them, and later calls find a
 * violation by its exact text and a cell by its index. InitInfo supplies the rules that the other
 * methods read and write. Modes chosen for tree rows live in the row icons until ModifyInfo stores
 * them, while matrix clicks and the defaults button change the rules at once.
 */
#include "schematic/editor/dialogs/ProjectOptionsDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "schematic/model/RuleSystem.h"

namespace schematic {

namespace {

// Indexed by the stored mode. The drop-down's item positions follow the same order, so its current
// index can be used directly as a mode.
constexpr const char* kModeNames[4] = {"No Report", "Warning", "Error", "Fatal Error"};
// One past the last real mode, so ModePicture gives it the fallback colour and a frame. Headings
// and rows without a known mode carry it.
constexpr int kNeutralIcon = 4;
// Item data role for the icon's number; a QIcon can't be turned back into a mode, so RowIcon reads
// this instead.
constexpr int kIconRole = Qt::UserRole + 1;

// Selects which of the rule system's six level sets a violation belongs to; StoredMode and
// StoreMode switch on it.
enum class TGroup { Buses, Components, Documents, Nets, Others, Parameters };

// One violation. Group and Field together locate its level, so a row found by its text alone is
// enough to read or write the rules.
struct TViolationRow {
  const char* Text;  // compared exactly: case and trailing blanks count
  TGroup Group;
  // The number inside the group's level set, not the position on the page: "Illegal bus
  // definitions" is the fourth bus row but has field 3.
  std::int32_t Field;
};

// A heading of the tree with its violations in display order. The heading's own text is not a
// violation, so ViolationOf finds nothing for it.
struct TGroupRow {
  const char* Text;
  std::vector<TViolationRow> Rows;
};

// The table is built on the first call and lives until the program ends, so pointers to its rows,
// as ViolationOf hands out, stay valid.
const std::vector<TGroupRow>& Groups() {
  static const std::vector<TGroupRow> groups = {
      {"Violations Associated with Buses",
       {{"Bus indices out of range", TGroup::Buses, 1},
        {"Bus range syntax errors", TGroup::Buses, 2},
        {"Mismatched Bus\\Wire object on Wire\\Bus", TGroup::Buses, 5},
        {"Illegal bus definitions", TGroup::Buses, 3},
        {"Mismatched electrical types on bus", TGroup::Buses, 6},
        {"Mixed generic and numeric bus labeling", TGroup::Buses, 7},
        {"Mismatched bus label ordering", TGroup::Buses, 4}}},
      {"Violations Associated with Components",
       {{"Component containing duplicate sub-parts", TGroup::Components, 1},
        {"Component with duplicate pins", TGroup::Components, 2},
        {"Duplicate Component Footprint", TGroup::Components, 4},
        {"Duplicate Part Designators", TGroup::Components, 5},
        {"Mismatched hidden pin connections", TGroup::Components, 7},
        {"Sheet Symbol with duplicate entries", TGroup::Components, 3},
        {"Duplicate Designators With Sheet Symbol", TGroup::Components, 6}}},
      {"Violations Associated with Documents",
       {{"Duplicate sheet numbers", TGroup::Documents, 1},
        {"Duplicate Sheet Symbol Names", TGroup::Documents, 3},
        {"Missing child sheet for sheet symbol", TGroup::Documents, 2},
        {"Multiple Top-Level Documents ", TGroup::Documents, 4},
        {"Sheet Entry not linked to child sheet ", TGroup::Documents, 5}}},
      {"Violations Associated with Nets",
       {{"Floating net labels", TGroup::Nets, 4},
        {"Floating power objects", TGroup::Nets, 6},
        {"Nets with multiple names", TGroup::Nets, 9},
        {"Floating Errors", TGroup::Nets, 5},
        {"Unconnected Pin", TGroup::Nets, 13},
        {"Unconnected SheetEntry", TGroup::Nets, 14},
        {"Bus Label on Pin", TGroup::Nets, 15},
        {"PowerPort with Bus Name", TGroup::Nets, 16},
        {"Bus Label on Wire", TGroup::Nets, 17},
        {"Floating Ports", TGroup::Nets, 18}}},
      {"Violations Associated with Others",
       {{"Object not completely within sheet boundaries", TGroup::Others, 1},
        {"Off-grid object", TGroup::Others, 2}}},
      {"Violations Associated with Parameters",
       {{"Same Parameter containing different types", TGroup::Parameters, 2},
        {"Same parameter containing different value", TGroup::Parameters, 1}}},
  };
  return groups;
}

// Linear search by exact text across the groups; the first match wins. Null means a heading or an
// unknown text, and callers use that to skip such rows.
const TViolationRow* ViolationOf(const QString& text) {
  for (const TGroupRow& group : Groups())
    for (const TViolationRow& row : group.Rows)
      if (text == QLatin1String(row.Text)) return &row;
  return nullptr;
}

// Reads the level as the rules hold it, without a range check; callers that need a drop-down index
// or a mode icon test for 0..3 themselves.
std::int32_t StoredMode(const TRuleSystem& rules, const TViolationRow& row) {
  switch (row.Group) {
    case TGroup::Buses: return rules.Buses().GetLevel(row.Field);
    case TGroup::Components: return rules.Components().GetLevel(row.Field);
    case TGroup::Documents: return rules.Documents().GetLevel(row.Field);
    case TGroup::Nets: return rules.Nets().GetLevel(row.Field);
    case TGroup::Others: return rules.Others().GetLevel(row.Field);
    case TGroup::Parameters: return rules.Parameters().GetLevel(row.Field);
  }
  // Each group returns from the switch, so this is reached only by a value outside the
  // enumeration.
  return 0;
}

// The writing counterpart of StoredMode. A new group needs a case in both switches.
void StoreMode(TRuleSystem& rules, const TViolationRow& row, std::int32_t mode) {
  // An unchanged level is not set again, so storing the whole tree calls SetLevel only for rows
  // whose mode differs.
  if (StoredMode(rules, row) == mode) return;
  switch (row.Group) {
    case TGroup::Buses: rules.Buses().SetLevel(row.Field, mode); break;
    case TGroup::Components: rules.Components().SetLevel(row.Field, mode); break;
    case TGroup::Documents: rules.Documents().SetLevel(row.Field, mode); break;
    case TGroup::Nets: rules.Nets().SetLevel(row.Field, mode); break;
    case TGroup::Others: rules.Others().SetLevel(row.Field, mode); break;
    case TGroup::Parameters: rules.Parameters().SetLevel(row.Field, mode); break;
  }
}

// Red sits in the lowest byte of a TColor, then green, then blue. For example 0x2C57E5 gives red
// 229, green 87 and blue 44.
QColor ToQColor(platform::TColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// Draws the 16 by 16 swatch used for row icons, the drop-down, the legends and the matrix cells,
// so one mode looks the same everywhere.
QPixmap ModePicture(int mode) {
  QPixmap picture(16, 16);
  picture.fill(ToQColor(ReportModeColor(mode)));
  // Numbers outside 0..3 share one fallback colour, and the grey frame marks them as no real mode.
  // A one-pixel pen on a 15 by 15 rectangle covers pixels 0 to 15, the swatch's outer edge.
  if (mode < 0 || mode > 3) {
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 15, 15);
  }
  return picture;
}

// The model numbers the kinds from Unconnected (0) to Input Pin (16); the page
// from Input Pin (1) to Unconnected (17).
std::int32_t KindIndex(int number) { return TConnectionMatrixRule::kKinds - number; }

// The kinds as the matrix's headings name them, by page number - 1.
constexpr const char* kKindHeadings[17] = {
    "Input Pin",         "IO Pin",           "Output Pin",         "Open Collector Pin",
    "Passive Pin",       "HiZ Pin",          "Open Emitter Pin",   "Power Pin",
    "Input Port",        "Output Port",      "Bidirectional Port", "Unspecified Port",
    "Input Sheet Entry", "Output Sheet Entry", "Bidirectional Sheet Entry", "Unspecified Sheet Entry",
    "Unconnected"};

// A column heading: the kind's name written upwards, as wide as a cell.
QPixmap ColumnHeading(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  // The text's width becomes the picture's height; the 4 extra pixels leave a little room at the
  // end of the name.
  const int length = metrics.horizontalAdvance(text) + 4;
  QPixmap picture(16, length);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setFont(font);
  // The origin moves to the bottom left before the turn by -90 degrees. After that x runs upwards
  // and y to the right, so the rectangle of length by 16 drawn below covers the picture exactly.
  // Turning first would send the text outside it.
  painter.translate(0, length);
  painter.rotate(-90);
  painter.drawText(QRect(0, 0, length, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
  return picture;
}

}  // namespace

// Gives the swatch colour of a mode; numbers outside 0..3, such as the neutral icon 4, get the
// default colour.
platform::TColor ReportModeColor(int mode) {
  // Packs the bytes in the order ToQColor unpacks them, red lowest.
  const auto rgb = [](unsigned r, unsigned g, unsigned b) { return platform::TColor(r | (g << 8) | (b << 16)); };
  switch (mode) {
    case 0: return rgb(173, 219, 173);
    case 1: return rgb(255, 239, 117);
    case 2: return rgb(236, 177, 61);
    case 3: return rgb(229, 87, 44);
    default: return rgb(255, 255, 153);
  }
}

// The cells of the upper triangle, row r holding columns r to 17, which makes 17 * 18 / 2 = 153.
// The position in this table is the cell's index everywhere: row 1 takes 0 to 16, so {2, 2} is
// cell 17. Names become the labels' object names and must keep their exact spelling for Cell to
// find them.
const std::array<TMatrixCell, 153>& MatrixCells() {
  static const std::array<TMatrixCell, 153> cells = {{
    // Input Pin
    {1, 1, "InputPintoInputPinImage"},
    {1, 2, "IOPintoInputPinImage"},
    {1, 3, "OutputPintoInputPinImage"},
    {1, 4, "OpenCollectortoInputPinImage"},
    {1, 5, "PassiveToInputPinImage"},
    {1, 6, "HizToInputPintImage"},
    {1, 7, "OpenEmitterToInputPinImage"},
    {1, 8, "PowerToInputPinImage"},
    {1, 9, "InputPortToInputPinImage"},
    {1, 10, "OutputPortToInputPinImage"},
    {1, 11, "BidirectionalToInputPinImage"},
    {1, 12, "UnspecifiedPortToInputPinImage"},
    {1, 13, "InputSheetToInputPinImage"},
    {1, 14, "OutputSheetToInputPinImage"},
    {1, 15, "BidirectionalSheetToInputPinImage"},
    {1, 16, "UnspecifiedSheetToInputPinImage"},
    {1, 17, "UnconnectedToInputPinImage"},
    // IO Pin
    {2, 2, "IOPinToIOPinImage"},
    {2, 3, "OutputToIOPinImage"},
    {2, 4, "OpenCollectorToIOPinImage"},
    {2, 5, "PassiveToIOPinImage"},
    {2, 6, "HizToIOPinImage"},
    {2, 7, "OpenEmitterToIOpinImage"},
    {2, 8, "PowerToIOPinImage"},
    {2, 9, "InputPortToIOPinImage"},
    {2, 10, "OutputPortToIOPinImage"},
    {2, 11, "BidirectionPortToIOPinImage"},
    {2, 12, "UnspecifiedPortToIOPinImage"},
    {2, 13, "InputSheetToIOPinImage"},
    {2, 14, "OutputSheetToIOPinImage"},
    {2, 15, "BidirectionalSheetToIOPinImage"},
    {2, 16, "UnspecifiedSheetToIOPinImage"},
    {2, 17, "UnconnectedToIOPinImage"},
    // Output Pin
    {3, 3, "OutputToOutputPinImage"},
    {3, 4, "OpenCollectorToOutputPinImage"},
    {3, 5, "PassiveToOutputPinImage"},
    {3, 6, "HizToOutputPinImage"},
    {3, 7, "OpenEmitterToOutputPinImage"},
    {3, 8, "PowerToOutputPinImage"},
    {3, 9, "InputPortToOutputPinImage"},
    {3, 10, "OutputPortToOutputPinImage"},
    {3, 11, "BidirectionalPortToOutputPinImage"},
    {3, 12, "UnspecifiedPortToOutputPinImage"},
    {3, 13, "InputSheetToOutputPinImage"},
    {3, 14, "OutputSheetToOutputPinImage"},
    {3, 15, "BidirctionalSheetToOutputPinImage"},
    {3, 16, "UnspecifiedSheetToOutputPinImage"},
    {3, 17, "UnconnectedToOutputPinImage"},
    // Open Collector Pin
    {4, 4, "OpenCollectorToOpenCollectotImage"},
    {4, 5, "PassiveToOpenCollectorPinImage"},
    {4, 6, "HizToOpenCollectorPinImage"},
    {4, 7, "OpenEmiterToOpenCollectorPinImage"},
    {4, 8, "PowerToOpenCollectorPinImage"},
    {4, 9, "InputPortToOpenCollectorPinImage"},
    {4, 10, "OutputPorToOpenCollectorPinImage"},
    {4, 11, "BidirectionalPorToOpenCollectorPinImage"},
    {4, 12, "UnspecifiedPortToOpenCollectorImage"},
    {4, 13, "InputSheetToOpenCollectorImage"},
    {4, 14, "OutputSheetOpenCollectorImage"},
    {4, 15, "BidirctionalSheetToOpenCollectorImage"},
    {4, 16, "UnspecifiedSheetToOpenCollectorImage"},
    {4, 17, "UnconnectedToOpenCollectetorImage"},
    // Passive Pin
    {5, 5, "PassiveToPassiveImage"},
    {5, 6, "HizToPassivePinImage"},
    {5, 7, "OpenEmitterToPassiveImage"},
    {5, 8, "PowerToPassiveImage"},
    {5, 9, "InputPortToPassiveImage"},
    {5, 10, "OutputPortToPassiveImage"},
    {5, 11, "BidirectionalPortToPassvieImage"},
    {5, 12, "UnspecifiedPortToPassiveImage"},
    {5, 13, "InputSheetToPassiveImage"},
    {5, 14, "OutputSheetToPassiveImage"},
    {5, 15, "BidirectionalSheetToPassiveImage"},
    {5, 16, "UnspecifiedSheetToPassiveImage"},
    {5, 17, "UnconnectedToPassiveImage"},
    // HiZ Pin
    {6, 6, "HizToHizImage"},
    {6, 7, "OpenEmitterToHizImage"},
    {6, 8, "PowerToHizImage"},
    {6, 9, "InputportToHizImage"},
    {6, 10, "OutputPortToHizImage"},
    {6, 11, "BidirectionalPortToHizImage"},
    {6, 12, "UnspecifiedPortToHizImage"},
    {6, 13, "InputSheetToHizImage"},
    {6, 14, "OutputSheetToHizImage"},
    {6, 15, "BidirectionalToHizPinImage"},
    {6, 16, "UnspeciedSheetToHizImage"},
    {6, 17, "UnconnectedToHizImage"},
    // Open Emitter Pin
    {7, 7, "OpenEmittterToOpenEmittERImage"},
    {7, 8, "PowerToOpenEmitterImage"},
    {7, 9, "InputToOpenEmitterImage"},
    {7, 10, "OutputPortToOpenEmitterImage"},
    {7, 11, "BidirectionalPortToOpenEmitterImage"},
    {7, 12, "UnspecifiedprotToOpenEmitterImage"},
    {7, 13, "InputSheetToOpenEmitterImage"},
    {7, 14, "OutputSheetToOpenEmitterImage"},
    {7, 15, "BidirectiedSheetToOpenEmitterImage"},
    {7, 16, "UnspecifiedSheetToOpenEmitterImage"},
    {7, 17, "UnconnectedToOpenEmitterImage"},
    // Power Pin
    {8, 8, "PowerToPowerImage"},
    {8, 9, "InputPortToPowerImage"},
    {8, 10, "OutputPortToPorImage"},
    {8, 11, "BidirectionalSheetToPowerImage"},
    {8, 12, "UnspecitiedPortToPowerImage"},
    {8, 13, "InputSheetToPowerImage"},
    {8, 14, "OutputSheetToPowerImage"},
    {8, 15, "BiDirecitionalSheetToPowerPinImage"},
    {8, 16, "UnspecifideToPowerImage"},
    {8, 17, "UnconnectedToPowerImage"},
    // Input Port
    {9, 9, "InputfToInputImage"},
    {9, 10, "OutputPortToInputImage"},
    {9, 11, "BidirectionalToInputImage"},
    {9, 12, "UnspecifideToInputImage"},
    {9, 13, "InputSheetToInputImage"},
    {9, 14, "OutputSheetToInputImage"},
    {9, 15, "BidirectionalSheetToInputfImage"},
    {9, 16, "UnspecifiedSheetToInputImage"},
    {9, 17, "UnconnectedToInputImage"},
    // Output Port
    {10, 10, "OutputPortToOutputPortImage"},
    {10, 11, "BidirectionlPortToOutputPortImage"},
    {10, 12, "UnspecifiedPortToOutputPortImage"},
    {10, 13, "InputSheetToOutputPortImage"},
    {10, 14, "OutputSheetToOutputPortImage"},
    {10, 15, "BidirectionalSheetToOutputPortImage"},
    {10, 16, "UnspecifiedSheetToOutputPortImage"},
    {10, 17, "UnconnectedToOutputPortImage"},
    // Bidirectional Port
    {11, 11, "BidirectionalPortToBidirectionalPortImage"},
    {11, 12, "UnspecitidePortToBidirectionalPortImage"},
    {11, 13, "InputPortToBidirectionalPortImage"},
    {11, 14, "OutputSheetToBidirectionalPortImage"},
    {11, 15, "BidirectionalSheetToBidirectionalPortImage"},
    {11, 16, "UnspecitideSheetToBidirectionalPortImage"},
    {11, 17, "UnconnecctedToBidirectionPortImage"},
    // Unspecified Port
    {12, 12, "UnspecitiedPortToUnspecitiedPortImage"},
    {12, 13, "InputSheetToUnspecitiedPortImage"},
    {12, 14, "OutputPortToUnspecitiedPortImage"},
    {12, 15, "BidirectionalPortToUnspecitiedPortImage"},
    {12, 16, "UnspecitiedSheetToUnspecitiedPortImage"},
    {12, 17, "UnconnectedToUnspecitiedPortImage"},
    // Input Sheet Entry
    {13, 13, "InputSheetToInputSheetImage"},
    {13, 14, "OutputSheetToInputSheetImage"},
    {13, 15, "BidirectionalSheetToInputSheetImage"},
    {13, 16, "UnspecitiedSheetToInputSheetImage"},
    {13, 17, "UnconnectedToInputSheetImage"},
    // Output Sheet Entry
    {14, 14, "OutputSheetToOutputSheetImage"},
    {14, 15, "BidirectionalSheetToOutputSheetImage"},
    {14, 16, "UnspectiedSheetToOutputSheetImage"},
    {14, 17, "UnconnectedToOutputSheetImage"},
    // Bidirectional Sheet Entry
    {15, 15, "BidirectionalSheetToBidirectionalSheetImage"},
    {15, 16, "UnspeciteidSheetToBidirectionalSheetImage"},
    {15, 17, "UnconnededToBidirectionalSheetImage"},
    // Unspecified Sheet Entry
    {16, 16, "UnspeciteedSheetToUnspecitiedSheetImage"},
    {16, 17, "UnconnectedToUnspecitiedSheetImage"},
    // Unconnected
    {17, 17, "UnconnectedToUnconnectedImage"},
  }};
  return cells;
}

// Builds both pages from the static tables. No rules are known yet, so the rows get the neutral
// icon and the cells no picture until InitInfo runs.
TOptionsForPCBProjectForm::TOptionsForPCBProjectForm(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle(QStringLiteral("Options for PCB Project PCB_Project1.prjPCB"));
  Notebook = Named(new QTabWidget(this), "Notebook");

  // Error reporting.
  auto* errors = new QWidget;
  DescriptionLabel = NewLabel(errors, "DescriptionLabel", "Violation Type Description");
  ErrorReportingTreeView = Named(new QTreeWidget(errors), "ErrorReportingTreeView");
  ErrorReportingTreeView->setHeaderHidden(true);
  ErrorReportingTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
  ErrorReportingTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Without this policy the tree would not emit customContextMenuRequested, which the lambda below
  // answers.
  ErrorReportingTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
  // The row texts double as the keys for ViolationOf, so they must stay exactly as in the table; a
  // translated or trimmed text would cut the row off from its level.
  for (const TGroupRow& group : Groups()) {
    auto* groupRow = new QTreeWidgetItem(ErrorReportingTreeView, {QString::fromLatin1(group.Text)});
    for (const TViolationRow& row : group.Rows) new QTreeWidgetItem(groupRow, {QString::fromLatin1(row.Text)});
  }
  ErrorReportingTreeView->expandAll();
  // The context menu offers the modes; choosing one changes nothing.
  QObject::connect(ErrorReportingTreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    for (int mode = 0; mode < 4; ++mode) menu.addAction(QIcon(ModePicture(mode)), QString::fromLatin1(kModeNames[mode]));
    // The position arrives in viewport coordinates, so the viewport, not the tree, maps it to the
    // screen.
    menu.exec(ErrorReportingTreeView->viewport()->mapToGlobal(at));
  });
  // Mouse presses over the rows go to the viewport, so the filter must sit there; one installed on
  // the tree itself would not see them.
  ErrorReportingTreeView->viewport()->installEventFilter(this);
  ReportModeLabel = NewLabel(errors, "ReportModeLabel", "Report Mode");
  ReportModeComboBox = NewList(errors, "ReportModeComboBox");
  for (int mode = 0; mode < 4; ++mode)
    ReportModeComboBox->addItem(QIcon(ModePicture(mode)), QString::fromLatin1(kModeNames[mode]));
  ReportModeComboBox->setCurrentIndex(0);
  // The activated signal fires only on a user's choice. Calls to setCurrentIndex from this code
  // therefore don't reach ReportModeComboBoxChange and can't alter the selected row's icon.
  QObject::connect(ReportModeComboBox, &QComboBox::activated, this, [this](int) { ReportModeComboBoxChange(); });
  auto* errorsLayout = new QVBoxLayout(errors);
  errorsLayout->addWidget(DescriptionLabel);
  errorsLayout->addWidget(ErrorReportingTreeView);
  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(ReportModeLabel);
  modeRow->addWidget(ReportModeComboBox);
  for (int mode = 0; mode < 4; ++mode) {
    auto* icon = new QLabel(errors);
    icon->setPixmap(ModePicture(mode));
    // Kept by mode number, because SetActiVeLanguage translates these labels and then copies their
    // texts into the drop-down.
    LegendLabels[mode] = new QLabel(QString::fromLatin1(kModeNames[mode]), errors);
    modeRow->addWidget(icon);
    modeRow->addWidget(LegendLabels[mode]);
  }
  errorsLayout->addLayout(modeRow);
  Notebook->addTab(errors, QStringLiteral("Error Reporting"));

  // Connection matrix: row r has its cells in columns r..17.
  // The headings name the kinds above the columns and to the right of the rows
  // (each row ends in the Unconnected column), so every cell reads as a pair.
  auto* matrix = new QWidget;
  auto* grid = new QGridLayout(matrix);
  grid->setSpacing(1);
  // Grid row 0 holds the column headings and grid column 17 the row headings. Kind 0, Input Pin,
  // heads grid column 0 and labels grid row 1.
  for (int kind = 0; kind < 17; ++kind) {
    const QString name = QString::fromLatin1(kKindHeadings[kind]);
    auto* column = new QLabel(matrix);
    column->setPixmap(ColumnHeading(name, font()));
    column->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    grid->addWidget(column, 0, kind, Qt::AlignBottom);
    auto* row = new QLabel(name, matrix);
    row->setContentsMargins(4, 0, 0, 0);
    grid->addWidget(row, kind + 1, 17);
  }
  for (const TMatrixCell& cell : MatrixCells()) {
    auto* label = Named(new QLabel(matrix), cell.Name);
    label->setFixedSize(16, 16);
    label->setCursor(Qt::PointingHandCursor);
    // The labels have no click signal of their own; eventFilter turns a press on one into
    // CellClick.
    label->installEventFilter(this);
    // Rows match the page numbers because the headings take grid row 0, while columns shift by
    // one: cell {3, 5} goes to grid row 3, column 4.
    grid->addWidget(label, cell.Row, cell.Column - 1);
    // Added in table order, so Cells[i] and MatrixCells()[i] describe the same cell. The drawing
    // and click code relies on this.
    Cells.push_back(label);
  }
  // The legend in the empty lower left, within the rows' height.
  const char* legend[4] = {"Fatal Error", "Error", "Warning", "No Report"};
  auto* legendColumn = new QVBoxLayout;
  legendColumn->setSpacing(2);
  legendColumn->addStretch();
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(QString::fromLatin1(legend[i]), matrix);
    // The legend runs from the gravest mode down, so entry 0, Fatal Error, takes picture 3 and
    // entry 3 takes picture 0.
    button->setIcon(QIcon(ModePicture(3 - i)));
    legendColumn->addWidget(button);
  }
  // Spans grid rows 10 to 17 and columns 0 to 7. The first cell of row 10 stands in grid column 9
  // and later rows start further right, so nothing overlaps.
  grid->addLayout(legendColumn, 10, 0, 8, 8);
  // Column and row 18 are empty and take up the spare space, which keeps the cells packed together
  // when the form grows.
  grid->setColumnStretch(18, 1);
  grid->setRowStretch(18, 1);
  Notebook->addTab(matrix, QStringLiteral("Connection Matrix"));

  SetDefaultButton = NewButton(this, "SetDefaultButton", "Set To &Default");
  OkButton = NewButton(this, "OkButton", "Ok");
  CancelButton = NewButton(this, "CancelButton", "Cancel");
  SetButtons(OkButton, CancelButton);
  QObject::connect(SetDefaultButton, &QPushButton::clicked, this, [this] { SetDefaultButtonClick(); });
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(Notebook);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SetDefaultButton);
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  outer->addLayout(buttons);

  // Every row starts with the neutral icon.
  for (QTreeWidgetItemIterator it(ErrorReportingTreeView); *it; ++it) SetRowIcon(*it, kNeutralIcon);
}

// Keeps a pointer, not a copy, so the rules must outlive the dialog's use of them. The pointer
// must be set before the two Show calls, which otherwise find no rules to show.
void TOptionsForPCBProjectForm::InitInfo(TRuleSystem& rules, std::string_view language) {
  SetActiVeLanguage(language);
  rules_ = &rules;
  ShowRuleModes();
  ShowConnectionMatrix();
}

// Translates the tabs, buttons and labels. The tree rows, matrix headings and matrix legend are
// not in the list and keep their texts.
void TOptionsForPCBProjectForm::SetActiVeLanguage(std::string_view language) {
  // The tab texts have no control of their own: two hidden labels carry them.
  auto* errorsTab = new QLabel(Notebook->tabText(0), this);
  auto* matrixTab = new QLabel(Notebook->tabText(1), this);
  errorsTab->hide();
  matrixTab->hide();
  // Pairs each caption number with the control that receives it. The legend labels stand at their
  // mode numbers, so their entries must keep that order.
  const TCaptionTarget targets[] = {
      {2010, errorsTab},       {2011, matrixTab},       {2012, SetDefaultButton}, {2013, ReportModeLabel},
      {2015, DescriptionLabel}, {2014, LegendLabels[0]}, {819, LegendLabels[1]},   {818, LegendLabels[2]},
      {817, LegendLabels[3]},
  };
  const QString title = windowTitle();
  ApplyCaptions(language, targets);
  setWindowTitle(title);  // the form's caption is fixed
  Notebook->setTabText(0, errorsTab->text());
  Notebook->setTabText(1, matrixTab->text());
  // Only the texts are replaced; the items keep their icons and positions, so an index still
  // equals a mode.
  for (int mode = 0; mode < 4; ++mode) ReportModeComboBox->setItemText(mode, LegendLabels[mode]->text());
  // The texts have been copied by now. As children of the form, the two labels would otherwise
  // pile up with each change of language.
  delete errorsTab;
  delete matrixTab;
  ReportModeComboBox->setCurrentIndex(0);
}

// Sets number and picture together; changing a row's icon any other way would let RowIcon report a
// mode that isn't shown.
void TOptionsForPCBProjectForm::SetRowIcon(QTreeWidgetItem* row, int icon) {
  row->setData(0, kIconRole, icon);
  row->setIcon(0, QIcon(ModePicture(icon)));
}

// A row without a stored number would read as 0, the same as No Report, which is why the
// constructor gives each row the neutral icon.
int TOptionsForPCBProjectForm::RowIcon(const QTreeWidgetItem* row) { return row->data(0, kIconRole).toInt(); }

// Finds the first row with exactly this text in tree order, headings included, or null.
QTreeWidgetItem* TOptionsForPCBProjectForm::Row(const QString& text) const {
  for (QTreeWidgetItemIterator it(ErrorReportingTreeView); *it; ++it)
    if ((*it)->text(0) == text) return *it;
  return nullptr;
}

// Reloads the icons from the rules, which drops choices not yet stored by ModifyInfo.
void TOptionsForPCBProjectForm::ShowRuleModes() {
  for (QTreeWidgetItemIterator it(ErrorReportingTreeView); *it; ++it) {
    // Set first, so headings, rows without rules and levels outside 0..3 end up neutral instead of
    // keeping an earlier icon.
    SetRowIcon(*it, kNeutralIcon);
    const TViolationRow* row = ViolationOf((*it)->text(0));
    if (row == nullptr || rules_ == nullptr) continue;
    const std::int32_t mode = StoredMode(*rules_, *row);
    if (mode >= 0 && mode <= 3) SetRowIcon(*it, mode);
  }
}

// Does nothing for a null row, before InitInfo, or for a heading, whose text matches no violation.
void TOptionsForPCBProjectForm::SetRuleMode(QTreeWidgetItem* row, std::int32_t mode) {
  if (row == nullptr || rules_ == nullptr) return;
  if (const TViolationRow* violation = ViolationOf(row->text(0))) StoreMode(*rules_, *violation, mode);
}

// Stores the mode shown by each violation's icon. Headings pass through SetRuleMode without
// effect, and the matrix needs no step here because CellClick has already written its levels.
void TOptionsForPCBProjectForm::ModifyInfo() {
  for (QTreeWidgetItemIterator it(ErrorReportingTreeView); *it; ++it) SetRuleMode(*it, RowIcon(*it));
}

// Brings the drop-down in line with the current row, using the level held in the rules. A heading
// or a level outside 0..3 leaves the drop-down as it was.
void TOptionsForPCBProjectForm::ErrorReportingTreeViewMouseDown() {
  QTreeWidgetItem* selected = ErrorReportingTreeView->currentItem();
  if (selected == nullptr || rules_ == nullptr) return;
  const TViolationRow* row = ViolationOf(selected->text(0));
  if (row == nullptr) return;
  const std::int32_t mode = StoredMode(*rules_, *row);
  if (mode >= 0 && mode <= 3) ReportModeComboBox->setCurrentIndex(mode);
}

// Changes only the selected row's icon; the rules get the mode when ModifyInfo runs.
void TOptionsForPCBProjectForm::ReportModeComboBoxChange() {
  QTreeWidgetItem* selected = ErrorReportingTreeView->currentItem();
  if (selected == nullptr) return;
  SetRowIcon(selected, ReportModeComboBox->currentIndex());
}

// Resets the rules themselves, not just the page, then reloads the tree so that its icons agree
// with them again.
void TOptionsForPCBProjectForm::SetDefaultButtonClick() {
  if (rules_ == nullptr) return;
  rules_->SetDefaults();
  ShowRuleModes();
}

// Searches all descendants of the form by object name, so it reaches labels inside the tab page;
// null if no label has the name.
QLabel* TOptionsForPCBProjectForm::Cell(const char* name) const {
  return findChild<QLabel*>(QString::fromLatin1(name));
}

// Returns -1 for a cell that has no mode yet or was just cleared. The index is not checked and
// must lie within Cells.
int TOptionsForPCBProjectForm::CellPicture(int cell) const {
  return Cells[cell]->property("mode").isValid() ? Cells[cell]->property("mode").toInt() : -1;
}

// The property keeps the level as given, even outside 0..3, since the pixmap alone can't be read
// back as a number.
void TOptionsForPCBProjectForm::SetCellPicture(int cell, int mode) {
  Cells[cell]->setProperty("mode", mode);
  Cells[cell]->setPixmap(ModePicture(mode));
}

void TOptionsForPCBProjectForm::ShowConnectionMatrix() {
  if (rules_ == nullptr) return;
  const TConnectionMatrixRule& matrix = rules_->Matrix();
  for (int i = 0; i < static_cast<int>(Cells.size()); ++i) {
    const TMatrixCell& cell = MatrixCells()[i];
    // Page numbers are turned into the model's here: cell 16, {1, 17}, pairs Input Pin with
    // Unconnected and reads level (16, 0). As a cell's row never exceeds its column, the first
    // index is never the smaller one.
    SetCellPicture(i, matrix.GetLevel(KindIndex(cell.Row), KindIndex(cell.Column)));
  }
}

// Moves a cell to its next level and writes it to the rules at once: 0, 1, 2, 3, then 0 again, as
// 3 + 1 = 4 is out of range.
void TOptionsForPCBProjectForm::CellClick(int cell) {
  if (rules_ == nullptr || cell < 0 || cell >= static_cast<int>(Cells.size())) return;
  const TMatrixCell& at = MatrixCells()[cell];
  TConnectionMatrixRule& matrix = rules_->Matrix();
  const std::int32_t a = KindIndex(at.Row), b = KindIndex(at.Column);
  Cells[cell]->clear();
  // An invalid value removes the dynamic property, so CellPicture gives -1 until the redraw at the
  // end sets it again.
  Cells[cell]->setProperty("mode", QVariant());
  std::int32_t value = matrix.GetLevel(a, b) + 1;
  // A stored value outside 0..3 also starts the cycle again.
  if (value < 0 || value > 3) value = 0;
  matrix.SetLevel(a, b, value);
  ShowConnectionMatrix();
}

// Handles presses on the tree's viewport and on the matrix cells, with whichever mouse button;
// other events go to the base class.
bool TOptionsForPCBProjectForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == ErrorReportingTreeView->viewport()) {
      // The tree selects the row under the mouse first, then the drop-down follows.
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The filter runs before the tree handles the press, so the current item would still be the
      // previous row. A press on empty space finds no item and leaves the current row alone.
      if (QTreeWidgetItem* row = ErrorReportingTreeView->itemAt(mouse->position().toPoint()))
        ErrorReportingTreeView->setCurrentItem(row);
      ErrorReportingTreeViewMouseDown();
      // The press goes on to the tree, which still does its own handling, such as expanding and
      // collapsing groups.
      return false;
    }
    for (int i = 0; i < static_cast<int>(Cells.size()); ++i)
      if (watched == Cells[i]) {
        CellClick(i);
        // The click is used up here, so the label doesn't get the press as well.
        return true;
      }
  }
  return TSchPropertyDialog::eventFilter(watched, event);
}

}  // namespace schematic
