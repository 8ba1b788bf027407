/*
 * Runs three dialogs of the schematic editor: one sets up a pasted array, one picks how objects
 * are aligned, and one is a pop-up list for choosing a single object of the sheet. The first two
 * follow the shared property dialog: InitInfo keeps the caller's pointers and fills the controls,
 * and ModifyInfo writes through them after OK, so the targets must outlive the dialog. The pop-up
 * instead acts on the object set itself: choosing a line empties the current selection and
 * attaches that line's object. A parallel entry list links every line to its object, and a busy
 * flag keeps list signals from choosing while it is filled.
 */
#include "schematic/editor/dialogs/EditDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "outside/Wordane/Wordane.h"
#include "schematic/model/Arc.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

QPushButton* Button(const char* caption, QWidget* parent) { return new QPushButton(QString::fromLatin1(caption), parent); }

// round(number x scale), halves to even, of the number the typed text cleans
// up to, either sign, with or without a fraction (the dialog shows fractions);
// none for a text that is no number or whose length leaves the 32-bit range.
std::optional<std::int32_t> TypedIncrement(const QString& text, std::int32_t scale) {
  // The cleaning works on a counted copy, so the box keeps what the user typed. With a scale of
  // 10000, a number of 2.5 gives 25000.
  TCountedText counted(S(text));
  GetString(counted.Bytes);
  SaveNumber(counted.Bytes);
  const std::string number = counted.Text();
  if (IsLegitimationVectorNumber(number.c_str()) == 0) return std::nullopt;
  // nearbyint follows the current rounding mode, by default halves to even: 0.5 goes to 0 and 1.5
  // to 2.
  const double scaled = std::nearbyint(std::strtod(number.c_str(), nullptr) * static_cast<double>(scale));
  // The range has to be tested while the value is still a double, because casting one that does
  // not fit an int is undefined.
  if (!std::isfinite(scaled) || scaled > 2147483647.0 || scaled < -2147483648.0) return std::nullopt;
  return static_cast<std::int32_t>(scaled);
}

// The whole number typed, none for a text the count check does not take.
std::optional<std::int64_t> TypedCount(const QString& text) {
  const std::string typed = S(text);
  if (IsLegitimationIntNumber(typed.c_str()) == 0) return std::nullopt;
  // The 64-bit result lets OKButtonClick compare a very large count with its limit before anything
  // is narrowed; strtoll itself stops at the 64-bit limits.
  return std::strtoll(typed.c_str(), nullptr, 10);
}

}  // namespace

// ---- paste array ----------------------------------------------------------------

TPasteArrayDialog::TPasteArrayDialog(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle(QStringLiteral("Setup Paste Array"));
  HorizontalGroupBox = new QGroupBox(QStringLiteral("Horizontal  Variables"), this);
  // The labels and boxes are children of their group box, so they move and are destroyed with it;
  // the form owns the two groups and the buttons.
  HorizontalCountLabel = new QLabel(QStringLiteral("Horizontal Items Count:"), HorizontalGroupBox);
  HorizontalCountEdit = new QLineEdit(HorizontalGroupBox);
  HorizontalIncLabel = new QLabel(QStringLiteral("Horizontal  Increment"), HorizontalGroupBox);
  HorizontalIncEdit = new QLineEdit(HorizontalGroupBox);
  VerticalGroupBox = new QGroupBox(QStringLiteral("Vertical  Variables"), this);
  VerticalCountLabel = new QLabel(QStringLiteral("Vertical Items Count"), VerticalGroupBox);
  VerticalCountEdit = new QLineEdit(VerticalGroupBox);
  VerticalIncLabel = new QLabel(QStringLiteral("Vertical  Increment"), VerticalGroupBox);
  VerticalIncEdit = new QLineEdit(VerticalGroupBox);
  Okbtn = Button("OK", this);
  Cancelbtn = Button("Canel", this);

  auto* h = new QGridLayout(HorizontalGroupBox);
  h->addWidget(HorizontalCountLabel, 0, 0);
  h->addWidget(HorizontalCountEdit, 0, 1);
  h->addWidget(HorizontalIncLabel, 1, 0);
  h->addWidget(HorizontalIncEdit, 1, 1);
  auto* v = new QGridLayout(VerticalGroupBox);
  v->addWidget(VerticalCountLabel, 0, 0);
  v->addWidget(VerticalCountEdit, 0, 1);
  v->addWidget(VerticalIncLabel, 1, 0);
  v->addWidget(VerticalIncEdit, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Okbtn);
  buttons->addWidget(Cancelbtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(HorizontalGroupBox);
  layout->addWidget(VerticalGroupBox);
  layout->addLayout(buttons);
  // Both buttons have to exist by now, and InitInfo has to come later, because ApplyCaptions gives
  // OK and Cancel their captions only once they are registered.
  SetButtons(Okbtn, Cancelbtn);
}

void TPasteArrayDialog::InitInfo(TArraySetup* setup, std::int32_t scale, std::string_view language) {
  // Caption ids paired with their controls; the null one is the window title.
  const TCaptionTarget targets[] = {{1420, nullptr},          {1960, HorizontalGroupBox}, {1961, HorizontalCountLabel},
                                    {1962, HorizontalIncLabel}, {1963, VerticalGroupBox},   {1964, VerticalCountLabel},
                                    {1965, VerticalIncLabel}};
  ApplyCaptions(language, targets);
  Setup = setup;
  // A scale of zero or less falls back to 10000. The same scale serves showing and reading: 250000
  // is shown as 25 units, and 25 typed again gives 250000.
  Scale = scale > 0 ? scale : 10000;
  SetUnitScale(Scale);
  // Without a setup the captions are in place but the boxes stay empty, and OK then closes without
  // checks or writing.
  if (Setup == nullptr) return;
  HorizontalIncEdit->setText(LengthText(Setup->GetHorizontalIncrement(), Unit()));
  VerticalIncEdit->setText(LengthText(Setup->GetVerticalIncrement(), Unit()));
  // Counts are plain whole numbers, so they get no unit text.
  HorizontalCountEdit->setText(QString::number(Setup->GetHorizontalCount()));
  VerticalCountEdit->setText(QString::number(Setup->GetVerticalCount()));
}

// OK has checked every box (OKButtonClick): each holds a value the setup takes.
void TPasteArrayDialog::ModifyInfo() {
  if (Setup == nullptr) return;
  // The fallbacks keep the old value for a text that cannot be read, which matters if this is
  // called without the checks of OKButtonClick. The casts of the counts below depend on those
  // checks to fit 32 bits.
  Setup->SetHorizontalIncrement(TypedIncrement(HorizontalIncEdit->text(), Scale).value_or(Setup->GetHorizontalIncrement()));
  Setup->SetVerticalIncrement(TypedIncrement(VerticalIncEdit->text(), Scale).value_or(Setup->GetVerticalIncrement()));
  Setup->SetHorizontalCount(static_cast<std::int32_t>(TypedCount(HorizontalCountEdit->text()).value_or(Setup->GetHorizontalCount())));
  Setup->SetVerticalCount(static_cast<std::int32_t>(TypedCount(VerticalCountEdit->text()).value_or(Setup->GetVerticalCount())));
}

// Checks both directions completely before the base class writes anything, so a bad vertical box
// cannot leave the horizontal values already changed.
void TPasteArrayDialog::OKButtonClick() {
  if (Setup != nullptr) {
    struct TWay {
      QLineEdit* Count;
      const QLabel* CountLabel;
      QLineEdit* Increment;
      const QLabel* IncrementLabel;
    };
    // One table lets both directions pass the same checks, horizontal first and the count before
    // its increment; the first failure is the one reported.
    const TWay ways[] = {{HorizontalCountEdit, HorizontalCountLabel, HorizontalIncEdit, HorizontalIncLabel},
                         {VerticalCountEdit, VerticalCountLabel, VerticalIncEdit, VerticalIncLabel}};
    // A box whose text the dialog cannot take is refused, naming it; the setup
    // keeps every value until all four are taken.
    for (const TWay& way : ways) {
      const std::optional<std::int64_t> count = TypedCount(way.Count->text());
      if (!count) {
        RefuseBox(way.Count, way.CountLabel, QStringLiteral("is not a whole number"));
        return;
      }
      // The lower bound of 1 also keeps the factor count minus 1 in the distance check below from
      // going negative.
      if (*count < 1 || *count > kCountLimit) {
        RefuseBox(way.Count, way.CountLabel,
                  QStringLiteral("is out of range (1 to ") + QString::number(kCountLimit) + QStringLiteral(")"));
        return;
      }
      const std::optional<std::int32_t> increment = TypedIncrement(way.Increment->text(), Scale);
      if (!increment) {
        RefuseBox(way.Increment, way.IncrementLabel, QStringLiteral("is not a length"));
        return;
      }
      // The last copy lies count - 1 steps from the first. With an increment of 250000000, 3
      // copies reach exactly 500000000 and pass, while 4 reach 750000000 and are refused. The sign
      // does not matter, and the widening to 64 bits comes before abs, since the lowest 32-bit
      // value has no positive counterpart. A single copy passes with any increment.
      if ((*count - 1) * std::abs(static_cast<std::int64_t>(*increment)) > kTypedLimit) {
        RefuseBox(way.Increment, way.IncrementLabel,
                  QStringLiteral("puts the last of ") + QString::number(*count) + QStringLiteral(" copies farther than ") +
                      LengthText(kTypedLimit, Unit()));
        return;
      }
    }
  }
  // The base class runs the registered range checks, calls ModifyInfo and closes the dialog with
  // mrOk.
  TSchPropertyDialog::OKButtonClick();
}

// ---- align ----------------------------------------------------------------------

TFrmAlign::TFrmAlign(QWidget* parent) : TSchPropertyDialog(parent) {
  setWindowTitle(QStringLiteral("Align Objects"));
  Notebook = new QTabWidget(this);
  auto* page = new QWidget(Notebook);
  Notebook->addTab(page, QStringLiteral("Options"));
  // Builds one column of radio buttons and hands its button group back through the reference. The
  // ids count up from 0 in the order of the captions, and that id is the mode ModifyInfo stores,
  // so reordering the captions changes the meaning of the result.
  auto makeGroup = [page](const char* caption, std::initializer_list<const char*> items, QButtonGroup*& buttons) {
    auto* group = new QGroupBox(QString::fromLatin1(caption), page);
    auto* column = new QVBoxLayout(group);
    // A QButtonGroup is exclusive by default, so one button at most is checked. It is no widget
    // and draws nothing; its parent group box deletes it.
    buttons = new QButtonGroup(group);
    int id = 0;
    for (const char* item : items) {
      auto* radio = new QRadioButton(QString::fromLatin1(item), group);
      buttons->addButton(radio, id++);
      column->addWidget(radio);
    }
    return group;
  };
  // The resulting modes are 0 for no change, 1 for left or top, 2 for centre and 3 for right or
  // bottom.
  HorizontalAlignmentRadioGroup =
      makeGroup("Horizontal Alignment", {"No Change", "Left", "Centre", "Right"}, HorizontalButtons);
  VerticalAlignmentRadioGroup = makeGroup("Vertical Alignment", {"No Change", "Top", "Centre", "Bottom"}, VerticalButtons);
  MovePrimitivestoGirdsCheckBox = new QCheckBox(QStringLiteral("Move primitives to girds"), page);
  auto* pageLayout = new QGridLayout(page);
  pageLayout->addWidget(HorizontalAlignmentRadioGroup, 0, 0);
  pageLayout->addWidget(VerticalAlignmentRadioGroup, 0, 1);
  pageLayout->addWidget(MovePrimitivestoGirdsCheckBox, 1, 0, 1, 2);
  OKButton = Button("OK", this);
  CancelButton = Button("Cancel", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Notebook);
  layout->addLayout(buttons);
  SetButtons(OKButton, CancelButton);
}

void TFrmAlign::InitInfo(std::int32_t* horizontalMode, std::int32_t* verticalMode, std::string_view language,
                         std::uint8_t* moveToGrid) {
  // The page tab takes its caption through a label of its own.
  QLabel page(Notebook->tabText(0));
  std::vector<TCaptionTarget> targets = {{1980, nullptr},
                                         {1981, &page},
                                         {1982, HorizontalAlignmentRadioGroup},
                                         {1983, VerticalAlignmentRadioGroup},
                                         {1988, MovePrimitivestoGirdsCheckBox}};
  // Both directions share the captions at positions 0 and 2 and differ at the other two: position
  // 1 takes 1985 for Left and 1989 for Top.
  const std::uint32_t horizontalIds[] = {1984, 1985, 1986, 1987};
  const std::uint32_t verticalIds[] = {1984, 1989, 1986, 1990};
  for (int i = 0; i < 4; ++i) {
    // button(i) finds the radio button by the id set in the constructor, so both groups need the
    // ids 0 to 3.
    targets.push_back({horizontalIds[i], HorizontalButtons->button(i)});
    targets.push_back({verticalIds[i], VerticalButtons->button(i)});
  }
  ApplyCaptions(language, targets);
  Notebook->setTabText(0, page.text());
  HorizontalMode = horizontalMode;
  VerticalMode = verticalMode;
  MoveToGrid = moveToGrid;
  // The values behind the pointers are not read. The dialog starts from no change with the grid
  // box off, so a plain OK writes zeros.
  HorizontalButtons->button(0)->setChecked(true);
  VerticalButtons->button(0)->setChecked(true);
  MovePrimitivestoGirdsCheckBox->setChecked(false);
}

// checkedId gives -1 when no button is checked, and that reads as 0, no change.
int TFrmAlign::Position(const QButtonGroup* group) { return std::max(0, group->checkedId()); }

// A null pointer means the caller does not want that answer, so it is skipped.
void TFrmAlign::ModifyInfo() {
  if (HorizontalMode != nullptr) *HorizontalMode = Position(HorizontalButtons);
  if (VerticalMode != nullptr) *VerticalMode = Position(VerticalButtons);
  if (MoveToGrid != nullptr) *MoveToGrid = MovePrimitivestoGirdsCheckBox->isChecked() ? 1 : 0;
}

// ---- object chooser -------------------------------------------------------------

namespace {
// Pixels counted per line when the list height is added up, so the pop-up's size follows from the
// number of lines.
constexpr int kItemHeight = 13;
// The kind stored with an entry is the only record of its object's type, and ChooseLine casts by
// it. A new kind therefore needs a fill loop and a case that agree on the class. Object kinds run
// from 1 to 19; the two command lines take 0 and -1, which no object uses.
enum : int {
  kAll = 0,
  kCancel = -1,
  kArc = 1,
  kEllipticalArc,
  kEllipse,
  kPie,
  kRectangle,
  kRoundRectangle,
  kPolygon,
  kText,
  kLine,
  kBus,
  kBusEntry,
  kComponent,
  kJunction,
  kPowerPort,
  kWire,
  kNetLabel,
  kPort,
  kSheetSymbol,
  kNoERC
};
// Graphics are fetched and attached by owner as well as index; this value asks for those of the
// sheet.
constexpr std::uint8_t kSheet = TBaseToldanDataBase::kSheetGraphics;

// The chooser's list. An item view that takes the focus with no current line
// makes its first line current, which would choose that line before the user
// has chosen anything (the pop-up takes the focus as it is shown): here the
// list keeps no current line until a key or a click gives it one.
class TChooserList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    // Once a line is current there is nothing to hold back, and the ordinary handling is enough.
    if (currentRow() >= 0) return QListWidget::focusInEvent(event);
    // The base handler may make the first line current. Blocking the signals hides both that
    // change and the reset to -1, so currentRowChanged never reaches the form and no object is
    // chosen.
    const QSignalBlocker quiet(this);
    QListWidget::focusInEvent(event);
    setCurrentRow(-1);
  }
};

}  // namespace

TFormChooseDialog::TFormChooseDialog(QWidget* parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
  SelectedListBox = new TChooserList(this);
  Label1 = new QLabel(this);
  // The label is never shown; InitInfo uses it to measure the widest line.
  Label1->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SelectedListBox);
  // The filter lets the form handle Esc before the list does.
  SelectedListBox->installEventFilter(this);
  // The list fills the form and takes its keys.
  setFocusProxy(SelectedListBox);
  // An arrow key chooses at once by changing the current row. Rows below 0 mean that no line is
  // current, and Choosing masks the changes made by InitInfo.
  connect(SelectedListBox, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!Choosing && row >= 0) ChooseLine(row);
  });
  // A click on the line that is already current changes no row, so it needs this second signal.
  connect(SelectedListBox, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ChooseLine(SelectedListBox->row(item)); });
}

// Rounds to 1 / RoundingFactor, halves to even by default. With scale 10000 and factor 1000, the
// value 12345 gives 1234.5, rounds to 1234 and reads 1.234Mils.
std::string TFormChooseDialog::Coordinate(std::int32_t value) const {
  const double factor = static_cast<double>(RoundingFactor);
  const double shown =
      std::nearbyint(factor * static_cast<double>(value) / static_cast<double>(UnitScale)) / factor;
  char out[64];
  // A small negative value can round to minus zero, which would print as -0; the comparison
  // replaces it with plain 0. The %.15g format leaves out trailing zeros.
  std::snprintf(out, sizeof out, "%.15g", shown == 0.0 ? 0.0 : shown);
  return out + UnitText;
}

// Writes the closing bracket but not the opening one, because the callers that use it end their
// own word with the bracket. P adds the opening one where they do not.
std::string TFormChooseDialog::Q(const TPoint& point) const {
  return Coordinate(point.X) + "," + Coordinate(point.Y) + ")";
}
std::string TFormChooseDialog::P(const TPoint& point) const { return "(" + Q(point); }

// The entry and the list line are added together, so the row number is also the index into
// EntryList. Any line that went to just one of them would make later rows choose the wrong object.
void TFormChooseDialog::AddLine(const std::string& text, void* object, int kind) {
  EntryList.push_back({object, kind});
  // Inside this class the name Q means the coordinate formatter, which hides the namespace's
  // string function, so the conversion is written out here.
  SelectedListBox->addItem(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
  ListHeight += kItemHeight;
  // The widest line is judged by its number of bytes, not by its pixels, and the first of equal
  // length stays.
  if (text.size() > WidestLine.size()) WidestLine = text;
}

void TFormChooseDialog::InitInfo(TToldanDataBase* set, const TToldanOption* options, std::uint8_t withAll) {
  Set = set;
  Options = options;
  // Without options the unit members keep the values they already have.
  if (options != nullptr) {
    if (options->GetUseImperial() == 1) {
      if (options->GetImperialUnit() == 0) {
        UnitScale = 10000, RoundingFactor = 1000, UnitText = "Mils";
      } else {
        UnitScale = 10000000, RoundingFactor = 1000000, UnitText = "In";
      }
    }
    // Tested after the imperial flag, so metric wins if both are set. At scale 393700 a stored
    // 393700 reads 1mm. A unit code other than 0, 1 or 2 changes nothing.
    if (options->GetUseMetric() == 1) {
      if (options->GetMetricUnit() == 0) {
        UnitScale = 393700, RoundingFactor = 10000, UnitText = "mm";
      } else if (options->GetMetricUnit() == 1) {
        UnitScale = 3937000, RoundingFactor = 100000, UnitText = "cm";
      } else if (options->GetMetricUnit() == 2) {
        UnitScale = 393700000, RoundingFactor = 10000000, UnitText = "m";
      }
    }
  }
  // Clearing and filling the list can change its current row. While this flag is set, neither the
  // signal handler nor ChooseLine acts on that.
  Choosing = true;
  SelectedListBox->clear();
  // Entries, widest text and height are rebuilt along with the list, so calling InitInfo again
  // does not add to an earlier filling.
  EntryList.clear();
  WidestLine.clear();
  ListHeight = 0;
  if (set != nullptr) {
    const std::string s5 = "     ";
    // The loops fix the order of the lines: sheet graphics first, then the electrical objects. An
    // arc reads Arc, five blanks, PointStart(1Mils,2Mils), five blanks, PointEnd(3Mils,4Mils).
    for (std::int32_t i = 0; i < set->GetSheetArcCount(); ++i) {
      TArc* o = set->GetGraphicArc(kSheet, i);
      AddLine("Arc" + s5 + "PointStart(" + Q(o->GetStartPoint()) + s5 + "PointEnd" + P(o->GetEndPoint()), o, kArc);
    }
    for (std::int32_t i = 0; i < set->GetSheetEllipticalArcCount(); ++i) {
      TEllipticalArc* o = set->GetGraphicEllipticalArc(kSheet, i);
      AddLine("EllipticalArc" + s5 + "PointStart(" + Q(o->GetStartPoint()) + s5 + "PointEnd" + P(o->GetEndPoint()), o,
              kEllipticalArc);
    }
    // An ellipse is told apart by its two radius points, as it has no start or end.
    for (std::int32_t i = 0; i < set->GetSheetEllipticalCount(); ++i) {
      TElliptical* o = set->GetGraphicElliptical(kSheet, i);
      AddLine("Elliptical" + s5 + "XRadiusPoint(" + Q(o->GetXRadiusPoint()) + s5 + "YRadiusPoint" +
                  P(o->GetYRadiusPoint()),
              o, kEllipse);
    }
    for (std::int32_t i = 0; i < set->GetSheetPieChartCount(); ++i) {
      TPieChart* o = set->GetGraphicPieChart(kSheet, i);
      AddLine("PieChart" + s5 + "PointStart(" + Q(o->GetStartPoint()) + s5 + "PointEnd" + P(o->GetEndPoint()), o, kPie);
    }
    for (std::int32_t i = 0; i < set->GetSheetRectangleCount(); ++i) {
      TRectangle* o = set->GetGraphicRectangle(kSheet, i);
      AddLine("Rectangle" + s5 + "Location1(" + Q(o->GetLocation()) + s5 + "Location2" + P(o->GetCorner()), o,
              kRectangle);
    }
    for (std::int32_t i = 0; i < set->GetSheetRoundRectangleCount(); ++i) {
      TRoundRectangle* o = set->GetGraphicRoundRectangle(kSheet, i);
      AddLine("RoundRectangle" + s5 + "Location1(" + Q(o->GetLocation()) + s5 + "Location2" + P(o->GetCorner()), o,
              kRoundRectangle);
    }
    // A polygon shows its number of vertices instead of a position, so a triangle reads
    // Polygon(3).
    for (std::int32_t i = 0; i < set->GetSheetPolygonCount(); ++i) {
      TPolygon* o = set->GetGraphicPolygon(kSheet, i);
      AddLine("Polygon(" + std::to_string(o->GetVertexCount()) + ")", o, kPolygon);
    }
    for (std::int32_t i = 0; i < set->GetSheetTextCount(); ++i) {
      TText* o = set->GetGraphicText(kSheet, i);
      AddLine("Text" + s5 + "Location(" + Q(o->GetLocation()), o, kText);
    }
    for (std::int32_t i = 0; i < set->GetSheetLineCount(); ++i) {
      TLine* o = set->GetGraphicLine(kSheet, i);
      AddLine("Line" + s5 + "PointStart(" + Q(o->GetStartPoint()) + s5 + "PointEnd" + P(o->GetEndPoint()), o, kLine);
    }
    // Buses and wires are chains of segments, shown from the start of the first to the end of the
    // last. An empty chain has neither segment to read, so it gets no line, and the list can be
    // shorter than the object counts.
    auto chain = [&](TSegmentedLine* o, const char* word, int kind) {
      if (o->GetSegmentCount() == 0) return;
      AddLine(std::string(word) + s5 + "PointStart(" + Q(o->GetSegment(0)->GetStartPoint()) + s5 + "PointEnd" +
                  P(o->GetSegment(o->GetSegmentCount() - 1)->GetEndPoint()),
              o, kind);
    };
    for (std::int32_t i = 0; i < set->GetBusCount(); ++i) chain(set->GetBus(i), "Bus", kBus);
    for (std::int32_t i = 0; i < set->GetBusEntryCount(); ++i) {
      TBusEntry* o = set->GetBusEntry(i);
      AddLine("BusEntry" + s5 + "PointStart(" + Q(o->GetStartPoint()) + s5 + "PointEnd" + P(o->GetEndPoint()), o,
              kBusEntry);
    }
    for (std::int32_t i = 0; i < set->GetComponentCount(); ++i) {
      TSchComponent* o = set->GetComponent(i);
      // The current part's position is preferred; the component's own serves when there is no
      // current part.
      const TPoint at = o->GetCurrentPart() != nullptr ? o->GetCurrentPart()->GetLocation() : o->GetLocation();
      AddLine("Part :(" + o->GetDesignatorText().GetText() + ")" + "Location:" + P(at), o, kComponent);
    }
    for (std::int32_t i = 0; i < set->GetJunctionCount(); ++i) {
      TJunction* o = set->GetJunction(i);
      AddLine("Junction" + s5 + "Location(" + Q(o->GetLocation()), o, kJunction);
    }
    for (std::int32_t i = 0; i < set->GetPowerPortCount(); ++i) {
      TPowerPort* o = set->GetPowerPort(i);
      AddLine("PowerPort" + s5 + "Location(" + Q(o->GetLocation()), o, kPowerPort);
    }
    for (std::int32_t i = 0; i < set->GetWireCount(); ++i) chain(set->GetWire(i), "Wire", kWire);
    for (std::int32_t i = 0; i < set->GetNetLabelCount(); ++i) {
      TNetLabel* o = set->GetNetLabel(i);
      AddLine("NetLabel" + s5 + "Location(" + Q(o->GetLocation()), o, kNetLabel);
    }
    for (std::int32_t i = 0; i < set->GetPortCount(); ++i) {
      TPort* o = set->GetPort(i);
      AddLine("Port" + s5 + "Location(" + Q(o->GetLocation()), o, kPort);
    }
    for (std::int32_t i = 0; i < set->GetSheetSymbolCount(); ++i) {
      TSheetSymbol* o = set->GetSheetSymbol(i);
      AddLine("SheetSymbol" + s5 + "Location(" + Q(o->GetLocation()), o, kSheetSymbol);
    }
    for (std::int32_t i = 0; i < set->GetNoERCCount(); ++i) {
      TNoERC* o = set->GetNoERC(i);
      AddLine("NoERC" + s5 + "Location(" + Q(o->GetLocation()), o, kNoERC);
    }
  }
  // These two lines carry no object. All leaves the set as it is, while Cancel empties it and
  // attaches nothing.
  if (withAll == 1) {
    AddLine("All", nullptr, kAll);
    AddLine("Cancel", nullptr, kCancel);
  }
  // The row is cleared while Choosing is still set, so this change is not taken for a choice and
  // the list opens with no current line.
  SelectedListBox->setCurrentRow(-1);
  Choosing = false;
  Label1->setText(QString::fromLocal8Bit(WidestLine.data(), static_cast<qsizetype>(WidestLine.size())));
  Label1->adjustSize();
  // The hidden label gives the pixel width of the widest text, and 20 is added to it. The height
  // is 13 per line plus 10, so three lines make 49.
  const int width = Label1->width() + 20;
  SelectedListBox->setFixedSize(width, ListHeight + 10);
  setFixedSize(width, ListHeight + 10);
}

// The texts come back in row order, so an index here is also a row for ChooseLine.
std::vector<std::string> TFormChooseDialog::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < SelectedListBox->count(); ++i) lines.push_back(S(SelectedListBox->item(i)->text()));
  return lines;
}

// Undoes a selection on both sides: the flags on the objects and the set's own record of what is
// picked. ChooseLine relies on this to leave the chosen object as the single one selected.
void TFormChooseDialog::EmptySet() {
  if (Set == nullptr) return;
  TToldanDataBase& set = *Set;
// Expanded once for every kind in the list macro, pasting the word into the accessor names: Wire
// would become a loop up to GetWireCount() over GetWire(i). All objects of a kind are visited,
// whether or not they were selected.
#define SCH_CHOOSER_DESELECT(Word, Plural, Class) \
  for (std::int32_t i = 0; i < set.Get##Word##Count(); ++i) set.Get##Word(i)->SetSelected(0);
  TOLDAN_DATABASE_KINDS(SCH_CHOOSER_DESELECT)
#undef SCH_CHOOSER_DESELECT
#define SCH_CHOOSER_DESELECT_GRAPHIC(Word, Class) \
  for (std::int32_t i = 0; i < set.GetSheet##Word##Count(); ++i) set.GetGraphic##Word(kSheet, i)->SetSelected(0);
  TOLDAN_GRAPHIC_KINDS(SCH_CHOOSER_DESELECT_GRAPHIC)
#undef SCH_CHOOSER_DESELECT_GRAPHIC
  set.ClearPicked();
  set.DetachAll();
  // Parts of objects, such as pins and designators, are picked through single pointers. They are
  // reset so that none from an earlier choice stays picked beside the new object.
  set.PickedSheetEntry = nullptr;
  set.PickedPin = nullptr;
  set.PickedComment = nullptr;
  set.PickedParameter = nullptr;
  set.PickedDesignator = nullptr;
  set.PickedFileName = nullptr;
  set.PickedSymbolDesignator = nullptr;
}

void TFormChooseDialog::ChooseLine(int row) {
  // A row outside the entries is ignored, and the flag stops a second call from starting while one
  // is under way.
  if (Choosing || row < 0 || row >= static_cast<int>(EntryList.size())) return;
  Choosing = true;
  const TEntry entry = EntryList[static_cast<std::size_t>(row)];
  // For All this block is skipped, so the existing selection stays whole. For the rest the set is
  // emptied first; otherwise the new object would join the old ones.
  if (entry.Kind != kAll && Set != nullptr) {
    EmptySet();
    TToldanDataBase& set = *Set;
    void* o = entry.Object;
    // Each object case casts to the class AddLine was given for that kind, sets the selected flag
    // and attaches the object to the set. The two steps belong together, as EmptySet undoes both.
    // The kinds drawn as sheet graphics also pass kSheet.
    switch (entry.Kind) {
      case kArc: static_cast<TArc*>(o)->SetSelected(1), set.AttachArc(kSheet, static_cast<TArc*>(o)); break;
      case kEllipticalArc:
        static_cast<TEllipticalArc*>(o)->SetSelected(1), set.AttachEllipticalArc(kSheet, static_cast<TEllipticalArc*>(o));
        break;
      case kEllipse:
        static_cast<TElliptical*>(o)->SetSelected(1), set.AttachElliptical(kSheet, static_cast<TElliptical*>(o));
        break;
      case kPie: static_cast<TPieChart*>(o)->SetSelected(1), set.AttachPieChart(kSheet, static_cast<TPieChart*>(o)); break;
      case kRectangle:
        static_cast<TRectangle*>(o)->SetSelected(1), set.AttachRectangle(kSheet, static_cast<TRectangle*>(o));
        break;
      case kRoundRectangle:
        static_cast<TRoundRectangle*>(o)->SetSelected(1),
            set.AttachRoundRectangle(kSheet, static_cast<TRoundRectangle*>(o));
        break;
      case kPolygon: static_cast<TPolygon*>(o)->SetSelected(1), set.AttachPolygon(kSheet, static_cast<TPolygon*>(o)); break;
      case kText: static_cast<TText*>(o)->SetSelected(1), set.AttachText(kSheet, static_cast<TText*>(o)); break;
      case kLine: static_cast<TLine*>(o)->SetSelected(1), set.AttachLine(kSheet, static_cast<TLine*>(o)); break;
      case kBus: static_cast<TBus*>(o)->SetSelected(1), set.AttachBus(static_cast<TBus*>(o)); break;
      case kBusEntry: static_cast<TBusEntry*>(o)->SetSelected(1), set.AttachBusEntry(static_cast<TBusEntry*>(o)); break;
      case kComponent:
        static_cast<TSchComponent*>(o)->SetSelected(1), set.AttachComponent(static_cast<TSchComponent*>(o));
        break;
      case kJunction: static_cast<TJunction*>(o)->SetSelected(1), set.AttachJunction(static_cast<TJunction*>(o)); break;
      case kPowerPort: static_cast<TPowerPort*>(o)->SetSelected(1), set.AttachPowerPort(static_cast<TPowerPort*>(o)); break;
      case kWire: static_cast<TWire*>(o)->SetSelected(1), set.AttachWire(static_cast<TWire*>(o)); break;
      case kNetLabel: static_cast<TNetLabel*>(o)->SetSelected(1), set.AttachNetLabel(static_cast<TNetLabel*>(o)); break;
      case kPort: static_cast<TPort*>(o)->SetSelected(1), set.AttachPort(static_cast<TPort*>(o)); break;
      case kSheetSymbol:
        static_cast<TSheetSymbol*>(o)->SetSelected(1), set.AttachSheetSymbol(static_cast<TSheetSymbol*>(o));
        break;
      case kNoERC: static_cast<TNoERC*>(o)->SetSelected(1), set.AttachNoERC(static_cast<TNoERC*>(o)); break;
      default: break;  // "Cancel": the set stays empty
    }
  }
  Choosing = false;
  // Every line ends with Accepted, Cancel included, so the caller has to look at the set to learn
  // what was chosen.
  done(QDialog::Accepted);
}

// Esc in the list drops the whole selection before closing, unlike Esc in FormKeyDown, which
// leaves the set alone.
void TFormChooseDialog::SelectedListBoxKeyDown(int key) {
  if (key != Qt::Key_Escape) return;
  EmptySet();
  done(QDialog::Rejected);
}

void TFormChooseDialog::FormKeyDown(int key) {
  if (key == Qt::Key_Escape) done(QDialog::Rejected);
}

bool TFormChooseDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SelectedListBox && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      SelectedListBoxKeyDown(key);
      // The key ends here, so it does not go on to the form's keyPressEvent and close the dialog a
      // second time.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormChooseDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A pop-up is given no focus by the window system: its keys go to the list,
  // so that the arrows choose a line and Esc empties the set.
  SelectedListBox->setFocus(Qt::PopupFocusReason);
}

// Handles an Esc that arrives at the form itself and not at its list; it closes as rejected
// without emptying the set.
void TFormChooseDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    FormKeyDown(event->key());
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace schematic
