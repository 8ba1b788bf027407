/*
 * Shows the objects of a selection set as text rows and reduces the set to what the user clicks.
 * Setup fills the list widget and the `Rows` vector in step, so a clicked row number finds the
 * kind and pointer of its object. The click handler and reject() both change the caller's set
 * directly, and that set is the dialog's real answer. The set is held by pointer, so it and its
 * objects must stay alive until the dialog has closed.
 */
#include "libraries/footprint/editor/FotrelChooseDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "platform/NumberText.h"

namespace fotrel {

namespace {

// The kinds of the rows.
enum : std::uint8_t { kNone, kLine, kRectangle, kPolygon, kText, kArc, kCircle, kPad };

}  // namespace

TFormChooseDialog::TFormChooseDialog(QWidget* owner) : QDialog(owner, Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FormChooseDialog"));
  auto* root = new QVBoxLayout(this);
  // Without margins the list fills the form exactly, which lets Setup give both the same fixed
  // size.
  root->setContentsMargins(0, 0, 0, 0);
  SelectedListBox = board::Named(new QListWidget, "SelectedListBox");
  SelectedListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SelectedListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  root->addWidget(SelectedListBox);
  // This label is never shown: Setup puts the longest row text in it to measure the width the list
  // needs.
  Label1 = board::Named(new QLabel(this), "Label1");
  Label1->hide();
  connect(SelectedListBox, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { SelectedListBoxClick(SelectedListBox->row(item)); });
}

TFormChooseDialog::~TFormChooseDialog() = default;

std::string TFormChooseDialog::Coordinate(std::int32_t value) const {
  // Scaling before rounding fixes the number of decimals: three for mils, four for mm. In mils a
  // value of 123456 gives 1000 * 123456 / 10000 = 12345.6, rounded to 12346 and written as 12.346.
  const double rounded = std::nearbyint(Rounding * static_cast<double>(value) / Factor) / Rounding;
  return platform::FloatToStr(static_cast<platform::Extended>(rounded)) + UnitText;
}

std::string TFormChooseDialog::Point(std::int32_t x, std::int32_t y) const {
  return "(" + Coordinate(x) + "," + Coordinate(y) + ")";
}

// Adds to both containers at once, since index i in `Rows` must describe item i of the list.
// Giving the list to the item's constructor appends the item and makes the list its owner.
void TFormChooseDialog::AddRow(const std::string& text, std::uint8_t kind, void* object) {
  Rows.push_back({kind, object});
  auto* item = new QListWidgetItem(board::Q(text), SelectedListBox);
  item->setSizeHint(QSize(0, kItemHeight));
}

void TFormChooseDialog::Setup(board::TFootprintSelection* selection, const board::TPCBBoardOption& option,
                              std::uint8_t withAll) {
  Selection = selection;
  if (option.GetUnit() == 1) {
    UnitText = "mils";
    Factor = 10000;
    Rounding = 1000;
  } else {
    UnitText = "mm";
    Factor = 393700;
    Rounding = 10000;
  }
  // Both are cleared together so that a repeated Setup leaves no old object pointers behind. A
  // null selection then ends with an empty list and the former size.
  SelectedListBox->clear();
  Rows.clear();
  if (selection == nullptr) return;
  board::TFootprintSelection& s = *selection;
  for (std::int32_t i = 0; i < s.GetArcCount(); ++i) {
    board::TPCBArc* arc = s.GetArc(i);
    AddRow("Arc     PointStart" + Point(arc->GetStartX(), arc->GetStartY()) + "     PointEnd" +
               Point(arc->GetEndX(), arc->GetEndY()),
           kArc, arc);
  }
  for (std::int32_t i = 0; i < s.GetCircleCount(); ++i) {
    board::TPCBCircle* circle = s.GetCircle(i);
    AddRow("Circle     Location" + Point(circle->GetCenterX(), circle->GetCenterY()), kCircle, circle);
  }
  for (std::int32_t i = 0; i < s.GetRectangleCount(); ++i) {
    board::TPCBRectangle* rectangle = s.GetRectangle(i);
    const TPoint a = rectangle->GetCorner1();
    const TPoint b = rectangle->GetCorner2();
    AddRow("Rectangle     Location1" + Point(a.X, a.Y) + "," + "     Location2" + Point(b.X, b.Y), kRectangle,
           rectangle);
  }
  for (std::int32_t i = 0; i < s.GetPolygonCount(); ++i) {
    board::TPCBPolygon* polygon = s.GetPolygon(i);
    AddRow("Polygon    PointNumber" + std::to_string(polygon->GetPointCount()) + ")", kPolygon, polygon);
  }
  for (std::int32_t i = 0; i < s.GetTextCount(); ++i) {
    board::TPCBText* text = s.GetText(i);
    AddRow("Text    Location" + Point(text->GetLocationX(), text->GetLocationY()), kText, text);
  }
  for (std::int32_t i = 0; i < s.GetLineCount(); ++i) {
    board::TPCBLine* line = s.GetLine(i);
    AddRow("Line    StartPoint:    " + Point(line->GetStartPoint().X, line->GetStartPoint().Y) +
               "    EndPoint:    " + Point(line->GetEndPoint().X, line->GetEndPoint().Y),
           kLine, line);
  }
  for (std::int32_t i = 0; i < s.GetPadCount(); ++i) {
    board::TPad* pad = s.GetPad(i);
    AddRow("Pad    Location:    " + Point(pad->GetLocationX(), pad->GetLocationY()), kPad, pad);
  }
  // These two rows carry no object. The click handler tells "All" by its text, while "Cancel"
  // falls through to the kind that puts nothing back.
  if (withAll != 0) {
    AddRow("All", kNone, nullptr);
    AddRow("Cancel", kNone, nullptr);
  }
  // The list as high as its rows and 10 more; as wide as the longest row and 20 more.
  QString longest;
  for (int row = 0; row < SelectedListBox->count(); ++row) {
    const QString text = SelectedListBox->item(row)->text();
    if (text.size() > longest.size()) longest = text;
  }
  Label1->setText(longest);
  Label1->adjustSize();
  // Three rows, for example, give 3 * 13 + 10 = 49 pixels. The scroll bars are off, so the height
  // has to hold all rows.
  const int height = SelectedListBox->count() * kItemHeight + 10;
  const int width = Label1->width() + 20;
  SelectedListBox->setFixedSize(width, height);
  setFixedSize(width, height);
}

std::vector<std::string> TFormChooseDialog::RowTexts() const {
  std::vector<std::string> texts;
  for (int row = 0; row < SelectedListBox->count(); ++row) texts.push_back(board::S(SelectedListBox->item(row)->text()));
  return texts;
}

void TFormChooseDialog::EmptySet() {
  if (Selection == nullptr) return;
  // The flags are cleared first, because after ForgetAll the set no longer leads to its objects.
  Selection->SetSelected(0);
  Selection->ForgetAll();
}

void TFormChooseDialog::SelectedListBoxClick(int row) {
  if (row < 0 || row >= static_cast<int>(Rows.size())) return;
  const std::string text = board::S(SelectedListBox->item(row)->text());
  // The object rows written by Setup hold no "All" with this spelling, so the text is enough to
  // recognise that row. It skips the block and leaves the set as it was.
  if (text.find("All") == std::string::npos && Selection != nullptr) {
    const TRow chosen = Rows[static_cast<std::size_t>(row)];
    // Emptying also clears the chosen object's flag, so `put` has to select it again afterwards.
    // The pointer remains usable because the set forgets its objects without freeing them.
    EmptySet();
    board::TFootprintSelection& s = *Selection;
    const auto put = [](auto* object, auto append) {
      object->SetSelected(1);
      append(object);
    };
    // `Kind` is the only record of the type behind the untyped pointer, so each cast must name the
    // type that Setup passed to AddRow with that kind.
    switch (chosen.Kind) {
      case kLine: put(static_cast<board::TPCBLine*>(chosen.Object), [&s](auto* o) { s.AppendLine(o); }); break;
      case kRectangle:
        put(static_cast<board::TPCBRectangle*>(chosen.Object), [&s](auto* o) { s.AppendRectangle(o); });
        break;
      case kPolygon:
        put(static_cast<board::TPCBPolygon*>(chosen.Object), [&s](auto* o) { s.AppendPolygon(o); });
        break;
      case kText: put(static_cast<board::TPCBText*>(chosen.Object), [&s](auto* o) { s.AppendText(o); }); break;
      case kArc: put(static_cast<board::TPCBArc*>(chosen.Object), [&s](auto* o) { s.AppendArc(o); }); break;
      case kCircle: put(static_cast<board::TPCBCircle*>(chosen.Object), [&s](auto* o) { s.AppendCircle(o); }); break;
      case kPad: put(static_cast<board::TPad*>(chosen.Object), [&s](auto* o) { s.AppendPad(o); }); break;
      default: break;  // "Cancel" puts nothing back
    }
  }
  // Every valid row ends as accepted, "Cancel" included, so the result code does not tell the
  // choices apart. Calling done() directly also avoids reject(), which would empty the set just
  // prepared.
  done(QDialog::Accepted);
}

// QDialog calls this for Esc as well, so emptying the set here covers both the key and
// EscapeClick.
void TFormChooseDialog::reject() {
  EmptySet();
  QDialog::reject();
}

}  // namespace fotrel
