/*
 * Edits one track segment in place: its end points, width and layer, with the net and length shown
 * in disabled boxes. Init keeps the pointers it is given without owning them and fills the
 * controls from the segment in the display unit. OK and the dialog keys both go through
 * ApplyChanges, which first reads all boxes into locals and then writes to the segment; the dialog
 * closes only when that returns true. Init must run before the controls mean anything, because the
 * unit, the origin and the segment all come from it.
 */
#include "board/editor/dialogs/TrackSegDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/editor/dialogs/TrackWidthRule.h"
#include "board/editor/rules/DesignRuleDialog.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

// These names must stay equal to the object names set in the constructor, or the caption no longer
// finds its control.
constexpr TCaptionTarget kTrackSegCaptions[] = {
    {1591, ""},           {1592, "StartXLabel"},   {1593, "StartYLabel"}, {1594, "WidthLabel"},
    {1595, "EndXLabel"},  {1596, "EndYLabel"},     {1597, "PropertiesGroupBox"},
    {1598, "LayerLabel"}, {1599, "NetLabel"},      {kOkCaptionId, "OkButton"},
    {kCancelCaptionId, "CancelButton"}};

// Points closer than this to the present one, in both x and y, leave it.
constexpr std::int32_t kMoveThreshold = 10;

// The differences are taken in 64 bits, so two coordinates at opposite ends of the 32-bit range
// can't overflow. One axis is enough: from (100, 100), the point (109, 95) has not moved, with
// differences of 9 and 5, while (110, 100) has.
bool Moved(TPoint a, TPoint b) {
  return std::abs(static_cast<std::int64_t>(a.X) - b.X) >= kMoveThreshold ||
         std::abs(static_cast<std::int64_t>(a.Y) - b.Y) >= kMoveThreshold;
}

}  // namespace

TFrmTrackSegDialog::TFrmTrackSegDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("TrackSeg"));
  auto* root = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // Each row holds the address of a member pointer, so the loop below both creates the edit and
  // stores it in the member that the other methods use.
  const struct {
    const char* Label;
    const char* Text;
    QLineEdit** Edit;
    const char* Name;
  } rows[] = {{"StartXLabel", "Start    X:", &StartXEdit, "StartXEdit"},
              {"StartYLabel", "Start    Y:", &StartYEdit, "StartYEdit"},
              {"EndXLabel", "End   X :", &EndXEdit, "EndXEdit"},
              {"EndYLabel", "End   Y :", &EndYEdit, "EndYEdit"},
              {"WidthLabel", "Width:", &WidthEdit, "WidthEdit"},
              {"LengthLabel", "Length:", &LengthEdit, "LengthEdit"}};
  int row = 0;
  for (const auto& r : rows) {
    *r.Edit = Named(new QLineEdit, r.Name);
    // The label uses the row number before the next call raises it, which keeps label and edit on
    // the same grid row.
    grid->addWidget(NamedLabel(r.Label, r.Text), row, 0);
    grid->addWidget(*r.Edit, row++, 1);
  }
  // The length follows from the end points and is never read back, so it can't be typed.
  LengthEdit->setEnabled(false);
  root->addLayout(grid);
  auto* group = Named(new QGroupBox(QStringLiteral("Properties")), "PropertiesGroupBox");
  auto* props = new QGridLayout(group);
  LayerComboBox = Named(new QComboBox, "LayerComboBox");
  NetNameEdit = Named(new QLineEdit, "NetNameEdit");
  NetNameEdit->setEnabled(false);
  RulesBitBtn = Named(new QPushButton(QStringLiteral("...")), "RulesBitBtn");
  props->addWidget(NamedLabel("LayerLabel", "Layer:"), 0, 0);
  props->addWidget(LayerComboBox, 0, 1);
  props->addWidget(NamedLabel("NetLabel", "Net:"), 1, 0);
  props->addWidget(NetNameEdit, 1, 1);
  props->addWidget(NamedLabel("RulesLabel", "Rules"), 2, 0);
  props->addWidget(RulesBitBtn, 2, 1);
  root->addWidget(group);
  AddOkCancelRow(*this, root, OkButton, "OkButton", "Ok", CancelButton, "CancelButton");
  // A refused box makes ApplyChanges return false, and the dialog then stays open for a
  // correction.
  connect(OkButton, &QPushButton::clicked, this, [this] {
    if (ApplyChanges()) done(QDialog::Accepted);
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // The activated signal is sent for a choice by the user only, so filling the list in Init
  // doesn't reach LayerComboBoxChange.
  connect(LayerComboBox, &QComboBox::activated, this, [this] { LayerComboBoxChange(); });
  connect(RulesBitBtn, &QPushButton::clicked, this, [this] { RulesBitBtnClick(); });
  InstallDialogKeys(*this, "ESC1", "Ok1", [this] {
    if (ApplyChanges()) done(QDialog::Accepted);
  });
}

// The unit and origin are stored before SegmentToControls runs, as it converts every value with
// them. Without a segment only the captions and the stored values are set, and the boxes are left
// as they were.
void TFrmTrackSegDialog::Init(TTrackSeg* segment, std::int32_t unitScale, std::string_view language,
                              TBrevanDatabase* database, std::uint8_t onlineCheckMode, TPCBDesignRuleSet* /*rules*/,
                              TPoint origin, const TSingleNet* net, const TLayerStack* layers) {
  ApplyDialogCaptions(*this, language, kTrackSegCaptions);
  // The window title is the program's own text for the three languages.
  if (language == "English") setWindowTitle(QStringLiteral("Track"));
  else if (language == "SimpleChinese") setWindowTitle(QString::fromUtf8("导线段"));
  else if (language == "TraditionalChinese") setWindowTitle(QString::fromUtf8("導線段"));
  Segment = segment;
  Net = net;
  Layers = layers;
  Database = database;
  Language = std::string(language);
  Mode = onlineCheckMode;
  Origin = origin;
  Unit = UnitOfScale(unitScale);
  if (segment == nullptr) return;
  // Layers that are absent or not enabled are skipped, so a list index is not a layer code. The
  // code goes along as item data: with codes 1 and 3 enabled and 2 not, index 1 carries code 3.
  LayerComboBox->clear();
  if (layers != nullptr)
    for (std::int32_t code = 1; code <= kBottomLayer; ++code) {
      const TLayer* layer = layers->GetLayer(code);
      if (layer == nullptr || layer->GetEnabled() != 1) continue;
      LayerComboBox->addItem(Q(layer->GetName()), code);
      if (code == segment->GetLayer()) LayerComboBox->setCurrentIndex(LayerComboBox->count() - 1);
    }
  if (net != nullptr) NetNameEdit->setText(Q(net->GetName()));
  const TPoint a = segment->GetStartPoint();
  const TPoint b = segment->GetEndPoint();
  // Computed once from the stored end points; typing new coordinates doesn't refresh it.
  LengthEdit->setText(LengthQ(GetDistance(a.X, a.Y, b.X, b.Y), Unit));
  SegmentToControls();
}

// Coordinates are shown relative to the origin, the width as a plain length. The segment must not
// be null here; both callers test it first.
void TFrmTrackSegDialog::SegmentToControls() {
  ShowCoordinateInBox(StartXEdit, Segment->GetStartPoint().X, Origin.X, Unit);
  ShowCoordinateInBox(StartYEdit, Segment->GetStartPoint().Y, Origin.Y, Unit);
  ShowCoordinateInBox(EndXEdit, Segment->GetEndPoint().X, Origin.X, Unit);
  ShowCoordinateInBox(EndYEdit, Segment->GetEndPoint().Y, Origin.Y, Unit);
  ShowLengthInBox(WidthEdit, Segment->GetWidth(), Unit);
}

// The end points can be edited only while the segment's own layer is chosen; the width stays open
// on every layer. The boxes are refilled from the segment each time, so text typed before a layer
// choice is dropped, the width included.
void TFrmTrackSegDialog::LayerComboBoxChange() {
  if (Segment == nullptr) return;
  const bool own = LayerComboBox->currentData().toInt() == Segment->GetLayer();
  for (QLineEdit* box : {StartXEdit, StartYEdit, EndXEdit, EndYEdit}) box->setEnabled(own);
  SegmentToControls();
}

// A segment without a net opens the rules with net ID 0.
void TFrmTrackSegDialog::RulesBitBtnClick() {
  if (Database == nullptr) return;
  RunDesignRuleDialog(this, *Database, Net != nullptr ? Net->GetNetID() : 0, Language, kFocusNet);
}

// Works in two phases, reading and checking first and writing second, so a refusal at any box
// can't leave the segment half changed.
bool TFrmTrackSegDialog::ApplyChanges() {
  // With no segment there is nothing to refuse, and OK may close the dialog.
  if (Segment == nullptr) return true;
  // Every box is read before anything is changed: a box refused keeps the
  // dialog open and the segment as it was.
  const TPoint start = Segment->GetStartPoint();
  const TPoint end = Segment->GetEndPoint();
  TPoint newStart = start;
  TPoint newEnd = end;
  std::int32_t width = Segment->GetWidth();
  // The chain stops at the first refused box, so the boxes after it are not read until the next
  // OK.
  if (!TakeCoordinateBox(StartXEdit, Origin.X, Unit, start.X, newStart.X, "Start X") ||
      !TakeCoordinateBox(StartYEdit, Origin.Y, Unit, start.Y, newStart.Y, "Start Y") ||
      !TakeCoordinateBox(EndXEdit, Origin.X, Unit, end.X, newEnd.X, "End X") ||
      !TakeCoordinateBox(EndYEdit, Origin.Y, Unit, end.Y, newEnd.Y, "End Y") ||
      !TakeLengthBox(WidthEdit, Unit, Segment->GetWidth(), width, "Width"))
    return false;
  // A net without a width rule sets no bound.
  if (width != Segment->GetWidth() && !TakeDialogWidth(WidthEdit, Mode, Net, width, Unit)) return false;
  // A point is written whole: when X has moved by 10 or more, a change of 3 in Y goes along with
  // it, though alone it would be ignored.
  if (Moved(newStart, start)) Segment->SetStartPoint(newStart);
  if (Moved(newEnd, end)) Segment->SetEndPoint(newEnd);
  // The width has no such threshold; a difference of 1 is already written.
  if (width != Segment->GetWidth()) Segment->SetWidth(width);
  // An empty list has index -1 and its data would read as 0, so the test keeps the segment's layer
  // in that case.
  if (LayerComboBox->currentIndex() >= 0) Segment->SetLayer(LayerComboBox->currentData().toInt());
  return true;
}

}  // namespace board
