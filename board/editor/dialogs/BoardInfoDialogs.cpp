/*
 * Shows the statistics of a board in one dialog and edits the options of a design rule check in
 * another. TfrmBoardInformation::Init sets the captions, keeps the database pointer and then fills
 * the three pages, the first of them from the totals that CountBoard gathers.
 * TDRCheckerDialog::Init copies the rule set into the controls, and the run button copies the
 * controls back before the dialog closes as accepted. Cancelling leaves the rule set as it was.
 * Neither dialog owns the object it is given.
 */
#include "board/editor/dialogs/BoardInfoDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdlib>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/DialogForms.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/shapes/BasePCBPlanarSystem.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"

namespace board {

// Adds up what the nets hold and then adds the free shapes to the same totals, so Tracks, Arcs,
// Fills and Polygons each have two sources. Without an all-nets class the result covers the free
// shapes and dimensions alone.
TBoardCounts CountBoard(const TBrevanDatabase& database) {
  TBoardCounts c;
  if (const TNetClass* all = database.GetNetSystem().AllNets())
    for (std::int32_t n = 0; n < all->GetNetCount(); ++n) {
      const TSingleNet* net = all->GetNet(n);
      if (net == nullptr) continue;
      // The pad total is taken from the net's count, while the loop below looks at each pad for a
      // hole. A net with 3 pads, 2 of them with a hole size above 0, adds 3 to Pads and 2 to
      // PadViaHoles.
      c.Pads += net->GetPadCount();
      for (std::int32_t p = 0; p < net->GetPadCount(); ++p)
        if (const TElecPad* pad = net->GetPad(p); pad != nullptr && pad->GetHoleSize() > 0) ++c.PadViaHoles;
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        const TTrack* track = net->GetTrack(t);
        if (track == nullptr) continue;
        c.Vias += track->GetViaCount();
        // Drilled vias go into the same counter as drilled pads, which is why the dialog shows one
        // figure for both.
        for (std::int32_t v = 0; v < track->GetViaCount(); ++v)
          if (const TElecVia* via = track->GetVia(v); via != nullptr && via->GetHoleSize() > 0) ++c.PadViaHoles;
        // A segment and an end line both count as a track: 4 segments and an end line add 5. The
        // tests for the end shapes are independent of each other, so a track that has several of
        // them is counted under each kind.
        c.Tracks += track->GetSegCount();
        if (track->GetEndLine() != nullptr) ++c.Tracks;
        if (track->GetEndArc() != nullptr) ++c.Arcs;
        if (track->GetEndRectangle() != nullptr) ++c.Fills;
        if (track->GetEndPolygon() != nullptr) ++c.Polygons;
        // A fly line marked as connected to a plane is left out of the count.
        for (std::int32_t f = 0; f < track->GetFlyCount(); ++f)
          if (const TSigFly* fly = track->GetFly(f); fly != nullptr && fly->GetPlaneConnected() == 0) ++c.SigFly;
      }
    }
  const auto& planar = database.GetPlanarSystem();
  // These must add and not assign, because the net loop has already put its share into the four
  // totals. Strings, Coordinates and Dimensions have a single source and are assigned.
  c.Tracks += planar.GetLineCount();
  c.Arcs += planar.GetArcCount();
  c.Fills += planar.GetRectangleCount();
  c.Polygons += planar.GetPolygonCount();
  c.Strings = planar.GetTextCount();
  const auto& dimensions = database.GetDimensionSystem();
  c.Coordinates = dimensions.GetCoordinateCount();
  // The object count includes the coordinates, so they are taken off again: 7 objects with 2
  // coordinates leave 5 dimensions. Coordinates must therefore be set first.
  c.Dimensions = dimensions.GetObjectCount() - c.Coordinates;
  return c;
}

// Builds the pages with empty value labels, which the Show methods fill later through the members.
// The names given to the caption labels, group boxes and pages are the keys that Init uses for
// translation, so a renamed widget needs the same change in the table there.
TfrmBoardInformation::TfrmBoardInformation(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("PCB BoardInfomation"));
  auto* root = new QVBoxLayout(this);
  PageControl = Named(new QTabWidget, "PageControl");

  auto* general = Named(new QWidget, "GeneralTabSheet");
  auto* generalColumn = new QVBoxLayout(general);
  auto* primitives = Named(new QGroupBox(QStringLiteral("Primitives")), "PrimitivesGroupBox");
  auto* grid = new QGridLayout(primitives);
  // Each call takes the next grid row through row++, so a line can be inserted without renumbering
  // those below it.
  int row = 0;
  ArcsValueLabel = AddGridRow<QLabel>(grid, row++, "ArcsLabel", "Arcs              :", "ArcsValueLabel");
  FillsValueLabel = AddGridRow<QLabel>(grid, row++, "FillsLabel", "Fills               :", "FillsValueLabel");
  PadsValueLabel = AddGridRow<QLabel>(grid, row++, "PadsLabel", "Pads             :", "PadsValueLabel");
  StringsValueLabel = AddGridRow<QLabel>(grid, row++, "StringsLabel", "Strings          :", "StringsValueLabel");
  TracksValueLabel = AddGridRow<QLabel>(grid, row++, "TracksLabel", "Tracks          :", "TracksValueLabel");
  ViasValueLabel = AddGridRow<QLabel>(grid, row++, "ViasLabel", "Vias             :", "ViasValueLabel");
  PolygonsValueLabel = AddGridRow<QLabel>(grid, row++, "PolygonsLabel", "Polygons      :", "PolygonsValueLabel");
  CoordinatesValueLabel = AddGridRow<QLabel>(grid, row++, "CoordinatesLabel", "Coordinates  :", "CoordinatesValueLabel");
  DimensionsValueLabel = AddGridRow<QLabel>(grid, row++, "DimensionsLabel", "Dimensions  : ", "DimensionsValueLabel");
  SigFlyValueLabel = AddGridRow<QLabel>(grid, row++, "SigFlyLabel", "SigFly          :", "SigFlyValueLabel");
  generalColumn->addWidget(primitives);
  auto* dimension = Named(new QGroupBox(QStringLiteral("Board   Dimension")), "BoardDimensionGroupBox");
  auto* dimensionGrid = new QGridLayout(dimension);
  WidthValueLabel = AddGridRow<QLabel>(dimensionGrid, 0, "WidthLabel", "Width   :", "WidthValueLabel");
  HeightValueLabel = AddGridRow<QLabel>(dimensionGrid, 1, "HeightLabel", "Height  :", "HeightValueLabel");
  generalColumn->addWidget(dimension);
  auto* other = Named(new QGroupBox(QStringLiteral("Other")), "OtherGroupBox");
  auto* otherGrid = new QGridLayout(other);
  PadViaHolesValueLabel = AddGridRow<QLabel>(otherGrid, 0, "PadViaHolesLabel", "Pad/Via Holes :", "PadViaHolesValueLabel");
  DRCViolationsValueLabel =
      AddGridRow<QLabel>(otherGrid, 1, "DRCViolationsLabel", "DRC Violations :", "DRCViolationsValueLabel");
  generalColumn->addWidget(other);
  PageControl->addTab(general, QStringLiteral("General"));

  auto* components = Named(new QWidget, "ComponentsTabSheet");
  auto* componentGrid = new QGridLayout(components);
  TotalComponentValueLabel = AddGridRow<QLabel>(componentGrid, 0, "TotalLabel", "Total:", "TotalComponentValueLabel");
  TopComponentValueLabel = AddGridRow<QLabel>(componentGrid, 1, "TopLabel", "Top:", "TopComponentValueLabel");
  BottomComponentValueLabel = AddGridRow<QLabel>(componentGrid, 2, "BottomLabel", "Bottom:", "BottomComponentValueLabel");
  ComponentListViewListView = Named(new QListWidget, "ComponentListViewListView");
  ComponentListViewListView->setViewMode(QListView::ListMode);
  componentGrid->addWidget(ComponentListViewListView, 3, 0, 1, 2);
  PageControl->addTab(components, QStringLiteral("Components"));

  auto* nets = Named(new QWidget, "NetsTabSheet");
  auto* netGrid = new QGridLayout(nets);
  LoadedValueLabel = AddGridRow<QLabel>(netGrid, 0, "LoadedLabel", "Loaded:", "LoadedValueLabel");
  NetListView = Named(new QListWidget, "NetListView");
  netGrid->addWidget(NetListView, 1, 0, 1, 2);
  PageControl->addTab(nets, QStringLiteral("Nets"));

  // The dialog opens on the Components page; the tabs are numbered from 0 in the order they were
  // added.
  PageControl->setCurrentIndex(1);
  root->addWidget(PageControl);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  CloseButton = Named(new QPushButton(QStringLiteral("Close")), "CloseButton");
  buttons->addWidget(CloseButton);
  root->addLayout(buttons);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  InstallDialogKeys(*this, "ESC1", "Ok1", [this] { accept(); });
}

// The database belongs to the caller, so the pointer is dropped and nothing is deleted.
TfrmBoardInformation::~TfrmBoardInformation() { Database = nullptr; }

void TfrmBoardInformation::Init(const TBrevanDatabase* database, std::string_view language) {
  static constexpr TCaptionTarget kCaptions[] = {
      {3031, ""},                      {3032, "GeneralTabSheet"},       {3033, "ComponentsTabSheet"},
      {3034, "NetsTabSheet"},          {3035, "PrimitivesGroupBox"},    {3036, "ArcsLabel"},
      {3037, "FillsLabel"},            {3038, "PadsLabel"},             {3039, "StringsLabel"},
      {3040, "TracksLabel"},           {3041, "ViasLabel"},             {3042, "PolygonsLabel"},
      {3043, "CoordinatesLabel"},      {3044, "DimensionsLabel"},       {3045, "BoardDimensionGroupBox"},
      {3046, "WidthLabel"},            {3047, "HeightLabel"},           {3048, "OtherGroupBox"},
      {3049, "PadViaHolesLabel"},      {3050, "DRCViolationsLabel"},    {3051, "TotalLabel"},
      {3052, "TopLabel"},              {3053, "BottomLabel"},           {3054, "LoadedLabel"},
      {3055, "CloseButton"}};
  // The captions come before the null test, so the dialog is translated even when there is no
  // board to show.
  ApplyDialogCaptions(*this, language, kCaptions);
  if (database == nullptr) return;
  // The Show methods use Database without testing it, so it has to be set before they run.
  Database = database;
  ShowGeneral();
  ShowComponents();
  ShowNets();
}

// Fills the General page from one CountBoard result, so its figures all describe the same state of
// the board.
void TfrmBoardInformation::ShowGeneral() {
  const TBoardCounts c = CountBoard(*Database);
  // Pairs each label with its total; a new field of TBoardCounts appears in the dialog once it has
  // an entry here.
  const std::pair<QLabel*, std::int32_t> values[] = {
      {ArcsValueLabel, c.Arcs},         {FillsValueLabel, c.Fills},         {PadsValueLabel, c.Pads},
      {StringsValueLabel, c.Strings},   {TracksValueLabel, c.Tracks},       {ViasValueLabel, c.Vias},
      {PolygonsValueLabel, c.Polygons}, {CoordinatesValueLabel, c.Coordinates},
      {DimensionsValueLabel, c.Dimensions}, {SigFlyValueLabel, c.SigFly}, {PadViaHolesValueLabel, c.PadViaHoles}};
  for (const auto& [label, value] : values) label->setText(QString::number(value));
  DRCViolationsValueLabel->setText(QStringLiteral("0"));
  // The sizes are shown in the unit that belongs to the board's own scale.
  const TDisplayUnit unit = UnitOfScale(Database->GetUnitScale());
  const TRect& board = Database->GetBoardRect();
  // The edges are subtracted in 64 bits because the difference of two 32-bit values can exceed 32
  // bits. The absolute value makes the order of the edges irrelevant: Left 500 and Right 200 give
  // a width of 300.
  WidthValueLabel->setText(LengthQ(static_cast<std::int32_t>(std::llabs(static_cast<long long>(board.Right) - board.Left)), unit));
  HeightValueLabel->setText(LengthQ(static_cast<std::int32_t>(std::llabs(static_cast<long long>(board.Bottom) - board.Top)), unit));
}

// Lists the designators and counts the components by side in one loop. The list is cleared first,
// so a second call does not double the entries; without a class of ID 0 it stays empty and the
// labels are not touched.
void TfrmBoardInformation::ShowComponents() {
  ComponentListViewListView->clear();
  const TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  if (all == nullptr) return;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  // The entry with ID 0 is neither listed nor counted by side. Side 1 counts as top and any other
  // value as bottom, so a listed component falls under exactly one of the two.
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    const TPCBComponent* component = all->GetComponent(i);
    if (component == nullptr || component->GetID() == 0) continue;
    (component->GetSide() == 1 ? top : bottom) += 1;
    ComponentListViewListView->addItem(Q(component->GetDesignator().GetText()));
  }
  // One is taken off for the entry with ID 0 that the loop skips. With 12 entries including that
  // one the total reads 11, which equals top plus bottom as long as no entry is null.
  TotalComponentValueLabel->setText(QString::number(all->GetComponentCount() - 1));
  TopComponentValueLabel->setText(QString::number(top));
  BottomComponentValueLabel->setText(QString::number(bottom));
}

// Leaves out the net with ID 0, although CountBoard does include that net's pads and tracks in the
// General page.
void TfrmBoardInformation::ShowNets() {
  NetListView->clear();
  const TNetClass* all = Database->GetNetSystem().AllNets();
  if (all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i)
    if (const TSingleNet* net = all->GetNet(i); net != nullptr && net->GetNetID() != 0)
      NetListView->addItem(Q(net->GetName()));
  // The number is the class's count less the one net with ID 0, matching the list above: 20 nets
  // including it show 19.
  LoadedValueLabel->setText(QString::number(all->GetNetCount() - 1));
}

// ---- rule check options ----

TDRCheckerDialog::TDRCheckerDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Design Rule Checker"));
  auto* root = new QVBoxLayout(this);
  CheckRouteCheckBox = Named(new QCheckBox(QStringLiteral("Check Route")), "CheckRouteCheckBox");
  CheckUnRouteCheckBox = Named(new QCheckBox(QStringLiteral("Check UnRoute")), "CheckUnRouteCheckBox");
  CreateReoprotFile = Named(new QCheckBox(QStringLiteral("Create Reoprot File")), "CreateReoprotFile");
  ShowErrorCheckBox = Named(new QCheckBox(QStringLiteral("Show Error")), "ShowErrorCheckBox");
  for (QCheckBox* box : {CheckRouteCheckBox, CheckUnRouteCheckBox, CreateReoprotFile, ShowErrorCheckBox})
    root->addWidget(box);
  auto* row = new QHBoxLayout;
  row->addWidget(NamedLabel("MaxErrorNumberLabel", "Max Error Number"));
  MaxErrorNumberEdit = Named(new QLineEdit, "MaxErrorNumberEdit");
  row->addWidget(MaxErrorNumberEdit);
  root->addLayout(row);
  root->addWidget(NamedLabel("NoteLabel", "Note: To Generate Report File you must save your PCB document first"));
  const char* notes[] = {"To speed process of rule checking enable only the rules that are required for the task",
                         "being performed. Note:Options are only enabled when corresponding rules have been",
                         "defined.",
                         "On-line DRC tests for design rule violations as your work. Include a Design Rule in the",
                         "Design-Rules dialog to be able to test for a particular ruel type. "};
  const char* noteNames[] = {"Note1Label", "Note2Label", "Note3Label", "Note4Label", "Note5Label"};
  // The two arrays run in parallel, so a note added to or removed from one needs the same in the
  // other and a new loop bound.
  for (int i = 0; i < 5; ++i) root->addWidget(NamedLabel(noteNames[i], notes[i]));
  AddOkCancelRow(*this, root, RunDesignRuleCheckButton, "RunDesignRuleCheckButton", "Run Design Rule Check....",
                 CancelButton, "CancelButton");
  connect(RunDesignRuleCheckButton, &QPushButton::clicked, this, [this] {
    // The options are stored before the dialog closes, so a caller that sees Accepted finds the
    // new values in the rule set.
    ControlsToOptions();
    done(QDialog::Accepted);
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  InstallDialogKeys(*this, "ESC1", "", nullptr);
}

void TDRCheckerDialog::Init(TPCBDesignRuleSet* rules, std::string_view language) {
  static constexpr TCaptionTarget kCaptions[] = {
      {771, ""},           {772, "CreateReoprotFile"}, {790, "CheckUnRouteCheckBox"}, {791, "ShowErrorCheckBox"},
      {792, "MaxErrorNumberLabel"}, {779, "NoteLabel"}, {780, "Note1Label"}, {781, "Note2Label"},
      {782, "Note3Label"}, {783, "Note4Label"},         {784, "Note5Label"},
      {785, "RunDesignRuleCheckButton"},                {kCancelCaptionId, "CancelButton"}};
  // This has to precede the loop below: the table also has an entry for CheckUnRouteCheckBox, and
  // the later text is the one that stays. CheckRouteCheckBox has no entry and depends on the loop
  // alone.
  ApplyDialogCaptions(*this, language, kCaptions);
  // The two route boxes take the program's own texts for the three languages.
  const struct {
    const char* Language;
    const char* Route;
    const char* UnRoute;
  } texts[] = {{"English", "Check Route", "Check UnRoute"},
               {"SimpleChinese", "检查布线错误", "检查未布通的网络"},
               {"TraditionalChinese", "檢查布線錯誤", "檢查未布通的網絡"}};
  // The name must match exactly, letter case included. For another language the first box keeps
  // its text from the constructor, and the second keeps what the caption table gave it.
  for (const auto& t : texts)
    if (language == t.Language) {
      // The Chinese literals are UTF-8 and would be garbled by the Latin-1 conversion used for the
      // plain English names.
      CheckRouteCheckBox->setText(QString::fromUtf8(t.Route));
      CheckUnRouteCheckBox->setText(QString::fromUtf8(t.UnRoute));
    }
  Rules = rules;
  OptionsToControls();
}

// Treats any stored value other than 0 as ticked. Without a rule set the controls keep the state
// they had.
void TDRCheckerDialog::OptionsToControls() {
  if (Rules == nullptr) return;
  CheckRouteCheckBox->setChecked(Rules->GetCheckRoute() != 0);
  CheckUnRouteCheckBox->setChecked(Rules->GetCheckUnrouted() != 0);
  CreateReoprotFile->setChecked(Rules->GetCreateReport() != 0);
  ShowErrorCheckBox->setChecked(Rules->GetShowErrors() != 0);
  MaxErrorNumberEdit->setText(QString::number(Rules->GetMaxErrors()));
}

// Writes the boxes back as 1 or 0, so a stored flag of another non-zero value comes back as 1.
void TDRCheckerDialog::ControlsToOptions() {
  if (Rules == nullptr) return;
  Rules->SetCheckRoute(CheckRouteCheckBox->isChecked() ? 1 : 0);
  Rules->SetCheckUnrouted(CheckUnRouteCheckBox->isChecked() ? 1 : 0);
  Rules->SetCreateReport(CreateReoprotFile->isChecked() ? 1 : 0);
  Rules->SetShowErrors(ShowErrorCheckBox->isChecked() ? 1 : 0);
  bool ok = false;
  const int number = MaxErrorNumberEdit->text().toInt(&ok, 10);
  // An empty text, "5x" or a number too large for an int leaves ok false; the old maximum then
  // stays, and the dialog still closes without a message.
  if (ok) Rules->SetMaxErrors(number);
}

}  // namespace board
