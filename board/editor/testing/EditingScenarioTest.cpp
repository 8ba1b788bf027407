// Editing as a user edits: a component dragged, spun and copied, a track
// segment stretched and split from the canvas popup, the handles of each kind
// of shape dragged, paste, paste array and the Combine Board array, a split
// plane drawn on a freshly opened board, a pour reshaped and poured again, and
// the Edit menu's entries after each pick. Each runs on a small board made by
// hand and on the 1,000-part synthetic board, only through the canvas's mouse,
// the menus and the dialogs' answers, and ends in the whole-board checker and
// the undo log's replay.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/dialogs/CombineDialog.h"
#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/JumpPasteArrayDialogs.h"
#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/editor/dialogs/StringDialog.h"
#include "board/editor/dialogs/TrackSegDialog.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/qt/testing/ScreenCheck.h"

namespace board::testing {
namespace {

constexpr std::int32_t kShapeLayer = 57;  // a mechanical layer: the shapes are no copper
constexpr std::int32_t kPlaneLayer = 2;   // made a split plane layer of net GND

// Board units of millimetres.
std::int32_t Mm(double mm) { return bench::MmToUnits(mm); }
TPoint Offset(TPoint p, double dxMm, double dyMm) { return {p.X + Mm(dxMm), p.Y + Mm(dyMm)}; }

// ---------------------------------------------------------------- the boards

// Net SIG from R1 to R2 in five segments with a long middle one across the
// top (y 25), net A straight from R3 to R4 (y 16), net M from R5 to R6
// (y 11), and a pour of GND joining R7 and R8 along the bottom.
const std::string kEditBoard =
    SmallBoard({kR0603Pads, kR0603Silk, kR0603Courtyard, kR0603Texts},
               std::string(R"(net SIG
net A
net M
net GND
part R1 R0603 5 22
pin R1 2 SIG
part R2 R0603 35 22
pin R2 1 SIG
)") +
                   std::string(kSigOverTheTopAndA) + R"(part R5 R0603 15 11
pin R5 2 M
part R6 R0603 25 11
pin R6 1 M
seg 15.825 11 24.175 11 top 0.25 M
part R7 R0603 12 4
pin R7 1 GND
part R8 R0603 28 4
pin R8 2 GND
pour top GND 2 1.5 38 7
)");

// One shape of each kind with handles, in a row from `origin` (board units,
// the row 32 mm long and 1.6 mm high upward), on the mechanical layer; and
// the split plane layer of net GND.
struct TShapeRow {
  TPoint Origin;
  TPoint At(double x, double y) const { return Offset(Origin, x, y); }
  TPoint LineEnd() const { return At(3, 0.8); }
  TPoint CircleCentre() const { return At(5, 0.8); }
  double CircleRadius() const { return 0.7; }
  TPoint ArcCentre() const { return At(8.5, 0); }
  double ArcRadius() const { return 1.4; }
  TPoint RectangleCorner1() const { return At(11, 0); }
  TPoint RectangleCorner2() const { return At(13.5, 1.6); }
  TPoint PolygonTop() const { return At(16.5, 1.6); }
  TPoint DimensionStart() const { return At(20, 0.8); }
  // Long enough that the arrows, of a fixed size, lie between its ends.
  TPoint DimensionEnd() const { return At(32, 0.8); }
};

void AddShapesAndPlane(TBrevanDatabase& db, const TShapeRow& row) {
  TLayerStack& stack = db.GetLayerStack();
  for (const std::int32_t code : {kShapeLayer, kPlaneLayer}) {
    TLayer* layer = stack.GetLayer(code);
    layer->SetEnabled(1);
    layer->SetVisible(1);
  }
  stack.GetLayer(kPlaneLayer)->SetLayerType(4);
  stack.GetLayer(kPlaneLayer)->AddNetName("GND");

  TPCBLine line;
  line.SetLayer(kShapeLayer);
  line.SetWidth(Mm(0.2));
  line.SetStartPoint(row.At(0, 0.8));
  line.SetEndPoint(row.LineEnd());
  line.UpdateOutline();
  db.AddLine(&line);
  TPCBCircle circle;
  circle.SetLayer(kShapeLayer);
  circle.SetCenter(row.CircleCentre());
  circle.SetRadius(Mm(row.CircleRadius()));
  circle.UpdateOutline();
  db.AddCircle(&circle);
  TPCBArc arc;
  arc.SetLayer(kShapeLayer);
  arc.SetWidth(Mm(0.2));
  const TPoint c = row.ArcCentre();
  const double r = row.ArcRadius(), k = std::sqrt(0.5);
  arc.SetGeometry(c, Mm(r), 450000, 1350000);
  arc.SetEndPoints(Offset(c, r * k, r * k), Offset(c, -r * k, r * k));
  arc.UpdateBox();
  db.AddArc(&arc);
  TPCBRectangle fill;
  fill.SetLayer(kShapeLayer);
  fill.SetCorner(row.RectangleCorner1(), 1);
  fill.SetSecondCorner(row.RectangleCorner2());
  fill.UpdateOutline();
  db.AddRectangle(&fill);
  TPCBPolygon polygon;
  polygon.SetLayer(kShapeLayer);
  polygon.SetPointCount(3);
  polygon.GetPoints() = {row.At(15, 0), row.At(18, 0), row.PolygonTop()};
  polygon.UpdateBox();
  db.AddPolygon(&polygon);
  TDimension dimension;
  dimension.SetLayer(kShapeLayer);
  dimension.SetStart(row.DimensionStart());
  dimension.SetEnd(row.DimensionEnd());
  db.AddDimension(&dimension);
}

// Where each scenario works on one board, in board units.
struct TEditSite {
  const char* Name;
  std::string File;
  double FlipY;  // description y to board y, as MmPoint takes it
  TPoint P(double x, double y) const { return MmPoint(x, y, FlipY); }

  // A component with a track to one of its pads, dragged from its centre to `MoveTo`.
  std::string MoveRef;
  TPoint MoveTo;
  // A component spun until it points at `SpinToward` (90 degrees).
  std::string SpinRef;
  // The middle segment of a track of three or more (net, point on it), stretched to `StretchTo`.
  std::string StretchNet;
  TPoint StretchOn, StretchTo;
  // A single straight segment (net, point), bent out to `SplitTo`.
  std::string SplitNet;
  TPoint SplitOn, SplitTo;
  // A component copied and pasted at `PasteAt`; the array's step in x.
  std::string CopyRef;
  TPoint PasteAt;
  double ArrayStepMm;
  // The row of shapes.
  TShapeRow Shapes;
  // A free area: the split plane's corners, and the Combine Board's module and step.
  TPoint PlaneCorner1, PlaneCorner2;
  TPoint ModuleCorner1, ModuleCorner2;
  TPoint CombineStep;
  // The pour: a corner of its outline and where it is dragged.
  TPoint PourCorner, PourCornerTo;
  // Poured copper covers the whole board, on both sides: a component moved
  // or pasted lands on it.
  bool PouredEverywhere = false;
};

TEditSite SmallSite(const std::string& file) {
  TEditSite s{"small", file, 30};
  s.MoveRef = "R5";
  s.MoveTo = s.P(15, 13);
  s.SpinRef = "R6";
  s.StretchNet = "SIG";
  s.StretchOn = s.P(20, 25);
  s.StretchTo = s.P(20, 26.5);
  s.SplitNet = "A";
  s.SplitOn = s.P(20, 16);
  s.SplitTo = s.P(20, 18.5);
  s.CopyRef = "R3";
  s.PasteAt = s.P(8, 9);
  s.ArrayStepMm = 3.5;
  s.Shapes.Origin = s.P(2, 29.3);
  s.PlaneCorner1 = s.P(2, 8);
  s.PlaneCorner2 = s.P(38, 14);
  s.ModuleCorner1 = s.P(0.5, 12.5);
  s.ModuleCorner2 = s.P(9.5, 19.5);
  s.CombineStep = {Mm(0), Mm(-8.5)};  // more than the module's height: the copies clear it
  s.PourCorner = s.P(38, 7);
  s.PourCornerTo = s.P(38, 8.5);
  return s;
}

// On the 1,000-part board: the first row of parts (y 25.25) and the free strip
// above the last row.
TEditSite SynthSite(const std::string& file) {
  TEditSite s{"synth1000", file, 176.5};
  s.MoveRef = "R1";
  s.MoveTo = s.P(25.5, 24.0);
  s.SpinRef = "R2";
  s.StretchNet = "N1";
  s.StretchOn = s.P(28, 25.7);
  s.StretchTo = s.P(27.6, 25.7);
  // Between R1's pad and the corner, clear of both.
  s.SplitNet = "N1";
  s.SplitOn = s.P(27.3, 25.25);
  s.SplitTo = s.P(27.3, 24.6);
  s.CopyRef = "C1";
  s.PasteAt = s.P(60, 154.8);
  s.ArrayStepMm = 4;
  s.Shapes.Origin = s.P(30, 155.9);
  s.PlaneCorner1 = s.P(22, 22);
  s.PlaneCorner2 = s.P(60, 60);
  s.ModuleCorner1 = s.P(43.5, 23);
  s.ModuleCorner2 = s.P(47.5, 27.5);
  s.CombineStep = {Mm(0), Mm(-130)};
  s.PourCorner = s.P(200.5, 156);
  s.PourCornerTo = s.P(199.5, 155);
  s.PouredEverywhere = true;
  return s;
}

// The board files, each written once per run.
const std::string& SmallEditBoardFile(std::string& error) {
  static std::string path, failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    bench::TSynthDescription description;
    const std::string file = bench::ScratchFolder("board-scenario") + "edit-small.Brevan";
    const TEditSite site = SmallSite(file);
    if (bench::ReadSynthDescription(kEditBoard, description, failure) &&
        WriteSynthBoard(description, file, failure,
                        [&site](TBrevanDatabase& db) { AddShapesAndPlane(db, site.Shapes); }))
      path = file;
  }
  error = failure;
  return path;
}

const std::string& SynthEditBoardFile(std::string& error) {
  static std::string path, failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    bench::TSynthDescription description;
    const std::string file = bench::ScratchFolder("board-scenario") + "edit-synth-1000.Brevan";
    const TEditSite site = SynthSite(file);
    if (bench::ReadSynthFile(SUITE_SYNTH_DATA_DIR "/synth-1000-tiles1.txt", description, failure) &&
        WriteSynthBoard(description, file, failure,
                        [&site](TBrevanDatabase& db) { AddShapesAndPlane(db, site.Shapes); }))
      path = file;
  }
  error = failure;
  return path;
}

TEditSite Site(const std::string& name) {
  std::string error;
  if (name == "small") return SmallSite(SmallEditBoardFile(error));
  return SynthSite(SynthEditBoardFile(error));
}

// ---------------------------------------------------------------- reading the board

TPCBComponent* Component(TScenario& s, const std::string& ref) {
  return s.Board().GetComponentSystem().FindComponentByDesignator(ref);
}

TSingleNet* Net(TScenario& s, const std::string& name) {
  return s.Board().GetNetSystem().AllNets()->FindNetByName(name);
}

// The ends of every segment of a net's tracks.
std::vector<std::pair<TPoint, TPoint>> Segments(TScenario& s, const std::string& name) {
  std::vector<std::pair<TPoint, TPoint>> ends;
  if (TSingleNet* net = Net(s, name))
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
      for (std::int32_t i = 0; i < net->GetTrack(t)->GetSegCount(); ++i) {
        const TTrackSeg* seg = net->GetTrack(t)->GetSeg(i);
        ends.emplace_back(seg->GetStartPoint(), seg->GetEndPoint());
      }
  return ends;
}

std::int64_t Distance(TPoint a, TPoint b) {
  return static_cast<std::int64_t>(std::llround(std::hypot(double(a.X) - b.X, double(a.Y) - b.Y)));
}

// Within a snap step and a pixel of where the mouse was.
::testing::AssertionResult Near(TScenario& s, TPoint got, TPoint want, const char* what) {
  const std::int64_t slack = std::int64_t{s.UnitsPerPixel()} * 2 + s.Board().GetBoardOption().GetSnapX() +
                             s.Board().GetBoardOption().GetComponentX();
  if (Distance(got, want) <= slack) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " is at (" << got.X << ", " << got.Y << "), "
                                       << Distance(got, want) << " from (" << want.X << ", " << want.Y << ")";
}

// Some segment end of the net lies at the point (within the slack of Near).
::testing::AssertionResult NetHasPointNear(TScenario& s, const std::string& net, TPoint want) {
  std::int64_t best = -1;
  TPoint bestAt{0, 0};
  for (const auto& [a, b] : Segments(s, net))
    for (const TPoint p : {a, b})
      if (best < 0 || Distance(p, want) < best) {
        best = Distance(p, want);
        bestAt = p;
      }
  if (best < 0) return ::testing::AssertionFailure() << "net " << net << " has no segments";
  return Near(s, bestAt, want, ("the nearest end of a segment of " + net).c_str());
}

// ---------------------------------------------------------------- the endings

// The pours of a board written and opened again keep copper on their own
// relief pads (below): the edits may add no pour fault to those of the board
// as opened, and no fault of any other kind.
std::int64_t OpenedPourFaults(const std::string& file) {
  static std::map<std::string, std::int64_t> counted;
  auto found = counted.find(file);
  if (found != counted.end()) return found->second;
  TScenario s(file);
  const std::int64_t n = s.Open() ? CheckPourFaults(s.Board()) : 0;
  return counted[file] = n;
}

void ExpectCleanBoard(TScenario& s, const std::string& file) {
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_EQ(report.Clearance + report.OpenEnds + report.Lists, 0) << report.Text();
  EXPECT_LE(report.PourFaults(), OpenedPourFaults(file)) << report.Text();
}

void ExpectReplay(TScenario& s) {
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

// ---------------------------------------------------------------- dialog answers

// Types into a box as a user does: the text replaces what it shows.
void TypeInto(QLineEdit* box, const std::string& text) {
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QString::fromStdString(text));
}

// A length in the board's display unit.
std::string InUnit(TScenario& s, std::int32_t units) {
  std::ostringstream text;
  text << double(units) / s.Board().GetUnitScale();
  return text.str();
}

// A length as the dialogs show it, in the board's display unit.
std::string Shown(TScenario& s, std::int32_t units) {
  return S(LengthQ(units, UnitOfScale(s.Board().GetUnitScale())));
}

// ---------------------------------------------------------------- the scenarios

class EditingScenario : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string error;
    const std::string& file =
        std::string(GetParam()) == "small" ? SmallEditBoardFile(error) : SynthEditBoardFile(error);
    if (file.empty()) GTEST_SKIP() << "the board was not written: " << error;
    W = Site(GetParam());
  }
  TEditSite W;
};

// The board as opened is clean: what the scenarios find, their edits made.
TEST_P(EditingScenario, OpenedBoardIsClean) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// A drag of a component from its centre: it lands where the mouse let it go
// and the track on its pad follows. A press on a component standing on poured
// copper takes the component, not the pour under it on either side. With the
// online check Off the move is made whatever it meets: on the 1,000-part board
// its pads land on the ground pour (which stays as poured until the next
// re-pour), and the whole-board check finds those pads too near that copper
// and nothing else. Undone, the board is as opened. Under Prevent Errors the
// same drag is refused there, and allowed on the small board, where the
// component lands clear of everything.
TEST_P(EditingScenario, MoveAComponent) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  ASSERT_EQ(s.OnlineCheck(), TOnlineCheck::Off);
  const TPCBComponent* part = Component(s, W.MoveRef);
  ASSERT_NE(part, nullptr);
  const TPoint from = part->GetPosition();
  const TBrevanSelection& picked = *s.Frame().GetSelectDatabase();
  // The drag as Drag makes it, the press's pick looked at.
  const auto drag = [&] {
    s.MoveTo(from);
    s.Press(from);
    EXPECT_EQ(picked.GetObjectCount(), 1) << "the press took more than the component";
    EXPECT_EQ(picked.GetSelectedComponentCount(), 1);
    for (int k = 1; k <= 8; ++k)
      s.MoveTo({static_cast<std::int32_t>(from.X + (std::int64_t{W.MoveTo.X} - from.X) * k / 8),
                static_cast<std::int32_t>(from.Y + (std::int64_t{W.MoveTo.Y} - from.Y) * k / 8)});
    s.Release(W.MoveTo);
  };

  drag();
  EXPECT_TRUE(Near(s, Component(s, W.MoveRef)->GetPosition(), W.MoveTo, W.MoveRef.c_str()));
  if (W.PouredEverywhere) {
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_GT(report.Clearance, 0) << "pads on another net's copper, found by no check: " << report.Text();
    EXPECT_EQ(report.OpenEnds + report.Lists, 0) << report.Text();
    EXPECT_LE(report.PourFaults(), OpenedPourFaults(W.File)) << report.Text();
  } else {
    ExpectCleanBoard(s, W.File);
  }
  ExpectReplay(s);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(Component(s, W.MoveRef)->GetPosition(), from);
  ExpectCleanBoard(s, W.File);

  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  drag();
  if (W.PouredEverywhere) {
    EXPECT_EQ(Component(s, W.MoveRef)->GetPosition(), from) << "the check let the pads onto the pour";
  } else {
    EXPECT_TRUE(Near(s, Component(s, W.MoveRef)->GetPosition(), W.MoveTo, W.MoveRef.c_str()));
    ExpectCleanBoard(s, W.File);
    ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  }
  EXPECT_EQ(Component(s, W.MoveRef)->GetPosition(), from);
  ExpectCleanBoard(s, W.File);
}

// Edit > Component > Spin, the mouse taken round to straight above the
// component, a click: the component turns to point where the mouse went, a
// quarter turn, though it stands off the component grid. On the small board
// the component is picked first; on the 1,000-part board Spin starts with
// nothing picked and its own click picks the component. The spin tool waits
// for the next pick: Undo ends it.
TEST_P(EditingScenario, SpinAComponent) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  const TPCBComponent* part = Component(s, W.SpinRef);
  ASSERT_NE(part, nullptr);
  const TPoint centre = part->GetPosition();
  const std::int32_t before = part->GetRotation();
  ASSERT_EQ(before % 3600000, 0);
  const std::int32_t grid = s.Board().GetBoardOption().GetComponentX();
  ASSERT_NE(centre.X % grid, 0) << "the component stands on the grid: the case shows nothing";
  if (W.PouredEverywhere) {
    // Turned in place, its pads would meet the pour of another net: the
    // online check refuses the spin at the commit.
    ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
    ASSERT_TRUE(s.Trigger("Edit/Component", "Spin"));
    s.Click(centre);
  } else {
    s.Click(centre);
    ASSERT_TRUE(s.Trigger("Edit/Component", "Spin"));
  }
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 1);
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 1);
  // Round from the right to straight above: a quarter turn.
  for (const double degrees : {10.0, 30.0, 60.0, 90.0}) {
    const double a = degrees * M_PI / 180;
    s.MoveTo(Offset(centre, 1.5 * std::cos(a), 1.5 * std::sin(a)));
  }
  EXPECT_EQ(Component(s, W.SpinRef)->GetRotation(), (before + 900000) % 3600000) << "the spin follows the mouse";
  s.Click(Offset(centre, 0, 1.5));
  if (W.PouredEverywhere) {
    EXPECT_EQ(Component(s, W.SpinRef)->GetRotation(), before) << "a refused spin turns the component back";
    ExpectCleanBoard(s, W.File);
    EXPECT_EQ(s.UndoAllThenRedoAll().Undos, 0);
    return;
  }
  EXPECT_EQ(Component(s, W.SpinRef)->GetRotation(), (before + 900000) % 3600000) << "a spin commits its angle";
  ExpectCleanBoard(s, W.File);
  ExpectReplay(s);
}

// A click on the middle segment, Stretch from the popup, the mouse moved
// across it and a click: the segment runs through the click, its neighbours
// still meet it. On the 1,000-part board the click takes the segment, not the
// poured copper under it, and the popup offers Stretch and Split; the place
// the segment is stretched to lies on the poured copper of GND: under
// "Prevent Errors" the click is refused and the stretch runs on until Escape
// puts the segments back.
TEST_P(EditingScenario, StretchASegment) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  if (W.PouredEverywhere) ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  const auto opened = Segments(s, W.StretchNet);
  s.Click(W.StretchOn);
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedTrackSegCount(), 1);
  ASSERT_TRUE(s.PopupChoose(W.StretchOn, "Stretch"));
  s.MoveTo(Offset(W.StretchOn, 0, 0));
  s.MoveTo(W.StretchTo);
  s.Click(W.StretchTo);
  if (W.PouredEverywhere) {
    EXPECT_EQ(s.Frame().EditTool, StretchTrack) << "a refused stretch runs on";
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.Frame().EditTool, EditNone);
    EXPECT_EQ(Segments(s, W.StretchNet), opened) << "Escape did not put the stretched segments back";
    ExpectCleanBoard(s, W.File);
    EXPECT_EQ(s.UndoAllThenRedoAll().Undos, 0);
    return;
  }
  // The stretched segment lies on the line through the click.
  bool through = false;
  for (const auto& [a, b] : Segments(s, W.StretchNet)) {
    const bool vertical = W.StretchOn.X == W.StretchTo.X;
    through = through || (vertical ? (std::abs(a.Y - W.StretchTo.Y) <= s.UnitsPerPixel() * 2 &&
                                      std::abs(b.Y - W.StretchTo.Y) <= s.UnitsPerPixel() * 2 && a.X != b.X)
                                   : (std::abs(a.X - W.StretchTo.X) <= s.UnitsPerPixel() * 2 &&
                                      std::abs(b.X - W.StretchTo.X) <= s.UnitsPerPixel() * 2 && a.Y != b.Y));
  }
  EXPECT_TRUE(through) << "no segment of " << W.StretchNet << " runs through the click";
  ExpectCleanBoard(s, W.File);
  ExpectReplay(s);
}

// A stretch moved and then left with Escape, no click: the segments are back
// as they were and there is nothing to undo.
TEST_P(EditingScenario, StretchLeftWithEscape) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  const auto opened = Segments(s, W.StretchNet);
  s.Click(W.StretchOn);
  ASSERT_TRUE(s.PopupChoose(W.StretchOn, "Stretch"));
  s.MoveTo(W.StretchTo);
  ASSERT_NE(Segments(s, W.StretchNet), opened) << "the stretch did not follow the mouse";
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(s.Frame().EditTool, EditNone);
  EXPECT_EQ(Segments(s, W.StretchNet), opened);
  ExpectCleanBoard(s, W.File);
  EXPECT_EQ(s.UndoAllThenRedoAll().Undos, 0);
}

// A click on a straight segment, Split from the popup, the mouse moved off it
// and a click: the segment bends at the click. On the 1,000-part board the
// bend lies on the poured copper of GND: under "Prevent Errors" the click is
// refused, the split runs on, and Escape puts the segment back.
TEST_P(EditingScenario, SplitASegment) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  if (W.PouredEverywhere) ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  const auto opened = Segments(s, W.SplitNet);
  s.Click(W.SplitOn);
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedTrackSegCount(), 1);
  ASSERT_TRUE(s.PopupChoose(W.SplitOn, "Split"));
  s.MoveTo(W.SplitTo);
  s.Click(W.SplitTo);
  if (W.PouredEverywhere) {
    EXPECT_EQ(s.Frame().EditTool, SplitTrack) << "a refused split runs on";
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.Frame().EditTool, EditNone);
    EXPECT_EQ(Segments(s, W.SplitNet), opened) << "Escape did not put the split segment back";
    ExpectCleanBoard(s, W.File);
    EXPECT_EQ(s.UndoAllThenRedoAll().Undos, 0);
    return;
  }
  EXPECT_EQ(Segments(s, W.SplitNet).size(), opened.size() + 2);
  EXPECT_TRUE(NetHasPointNear(s, W.SplitNet, W.SplitTo));
  for (const auto& [a, b] : Segments(s, W.SplitNet)) EXPECT_NE(a, b) << "a segment of no length";
  ExpectCleanBoard(s, W.File);
  ExpectReplay(s);
}

// Each kind of handle of the shapes, grabbed and dragged: the shape takes the
// handle's new place; then every drag is undone and redone.
TEST_P(EditingScenario, DragEachKindOfHandle) {
  if (W.PouredEverywhere) GTEST_SKIP() << "the shapes lie on poured copper of both sides: a click picks its pieces too";
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  const TShapeRow& row = W.Shapes;
  // Close enough that the handles lie well apart on the screen.
  s.ZoomArea(row.At(-1, -2), row.At(33, 3.5));
  TBrevanDatabase& db = s.Board();
  ASSERT_EQ(db.GetLineCount(), 1);
  const TPoint empty = row.At(-0.5, -1.5);
  struct TDrag {
    const char* Name;
    TPoint Pick, Handle, To;
    std::function<TPoint()> Moved;  // the handle's point after the drag
  };
  const double k = std::sqrt(0.5), r = row.ArcRadius();
  const std::vector<TDrag> drags = {
      {"line end", row.At(1.5, 0.8), row.LineEnd(), row.At(3.4, 1.4), [&] { return db.GetLine(0)->GetEndPoint(); }},
      {"circle radius", Offset(row.CircleCentre(), row.CircleRadius() * 0.6, 0),
       Offset(row.CircleCentre(), row.CircleRadius(), 0), Offset(row.CircleCentre(), 1.0, 0),
       [&] { return TPoint{db.GetCircle(0)->GetCenter().X + db.GetCircle(0)->GetRadius(), db.GetCircle(0)->GetCenter().Y}; }},
      {"arc end", Offset(row.ArcCentre(), 0, r), Offset(row.ArcCentre(), -r * k, r * k),
       Offset(row.ArcCentre(), -r, 0), [&] { return db.GetArc(0)->GetEndPoint(); }},
      {"fill corner", row.At(12, 0.8), row.RectangleCorner2(), row.At(14, 2), [&] {
         return db.GetRectangle(0)->GetCorner2();
       }},
      {"polygon vertex", row.At(16.5, 0.5), row.PolygonTop(), row.At(16.5, 2.2),
       [&] { return db.GetPolygon(0)->GetPoints()[2]; }},
      {"dimension end", row.DimensionEnd(), row.DimensionEnd(), row.At(32.5, 0.8),
       [&] { return db.GetDimension(0)->GetEnd(); }},
  };
  for (const TDrag& d : drags) {
    SCOPED_TRACE(d.Name);
    s.Click(empty);
    s.Click(d.Pick);
    ASSERT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 1) << "the click did not pick the shape alone";
    s.Drag(d.Handle, d.To);
    EXPECT_TRUE(Near(s, d.Moved(), d.To, d.Name));
  }
  s.Click(empty);
  ExpectCleanBoard(s, W.File);
  ExpectReplay(s);
}

// Escape while a handle is held puts the shape back as it was before the
// press, records nothing, and lets the selection go; the release that follows
// commits nothing.
TEST_P(EditingScenario, EscapeDuringAHandleDragPutsTheShapeBack) {
  if (W.PouredEverywhere) GTEST_SKIP() << "the shapes lie on poured copper of both sides: a click picks its pieces too";
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  const TShapeRow& row = W.Shapes;
  s.ZoomArea(row.At(-1, -2), row.At(33, 3.5));
  TBrevanDatabase& db = s.Board();
  const TPoint empty = row.At(-0.5, -1.5);
  struct TDrag {
    const char* Name;
    TPoint Pick, Handle, To;
    std::function<std::vector<TPoint>()> Shape;  // the points that place the shape
  };
  const std::vector<TDrag> drags = {
      {"line end", row.At(1.5, 0.8), row.LineEnd(), row.At(3.4, 1.4),
       [&] { return std::vector<TPoint>{db.GetLine(0)->GetStartPoint(), db.GetLine(0)->GetEndPoint()}; }},
      {"dimension end", row.DimensionEnd(), row.DimensionEnd(), row.At(32.5, 0.8),
       [&] { return std::vector<TPoint>{db.GetDimension(0)->GetStart(), db.GetDimension(0)->GetEnd()}; }},
  };
  for (const TDrag& d : drags) {
    SCOPED_TRACE(d.Name);
    s.Click(empty);
    s.Click(d.Pick);
    ASSERT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 1) << "the click did not pick the shape alone";
    const std::vector<TPoint> before = d.Shape();
    s.MoveTo(d.Handle);
    s.Press(d.Handle);
    // The first move with the button down takes the press point; the next drags.
    s.MoveTo(d.Handle);
    s.MoveTo(d.To);
    ASSERT_NE(d.Shape(), before) << "the handle did not follow the pointer";
    s.Key(Qt::Key_Escape);
    s.Release(d.To);
    EXPECT_EQ(d.Shape(), before);
    EXPECT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 0);
    EXPECT_FALSE(s.Enabled("Edit", "Undo"));
  }
  s.Click(empty);
  ExpectCleanBoard(s, W.File);
}

// The board outline's corner dragged out: the outline takes it (its history
// goes, as for every contour).
TEST_P(EditingScenario, DragABoardOutlineCorner) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  TPCBBoardOutLine& outline = *s.Board().GetBoardSystem().GetBoardOutLine();
  ASSERT_GT(outline.GetLineCount(), 0);
  // The corner farthest from the board's origin, clear of what lies about it.
  std::int32_t at = 0;
  for (std::int32_t i = 1; i < outline.GetLineCount(); ++i)
    if (Distance(outline.GetLine(i)->GetStartPoint(), {0, 0}) > Distance(outline.GetLine(at)->GetStartPoint(), {0, 0}))
      at = i;
  const TPoint corner = outline.GetLine(at)->GetStartPoint();
  const TPoint next = outline.GetLine(at)->GetEndPoint();
  s.ZoomArea(Offset(corner, -4, -4), Offset(corner, 4, 4));
  // Picked on its edge, a millimetre from the corner.
  s.Click(next.X == corner.X ? Offset(corner, 0, next.Y > corner.Y ? 1 : -1)
                             : Offset(corner, next.X > corner.X ? 1 : -1, 0));
  const TPCBBoardOutLine& picked = *s.Frame().GetSelectDatabase()->GetBoardSystem().GetBoardOutLine();
  ASSERT_EQ(picked.GetLineCount(), outline.GetLineCount()) << "the click did not pick the outline";
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 1) << "the click picked more than the outline";
  // Out of the board, away from its middle.
  TRect box{0, 0, 0, 0};
  ASSERT_TRUE(outline.GetBoundRect(box));
  const TPoint to = Offset(corner, corner.X > (box.Left + box.Right) / 2 ? 1 : -1,
                           corner.Y > (box.Top + box.Bottom) / 2 ? 1 : -1);
  s.Drag(corner, to);
  TPoint nearest = outline.GetLine(0)->GetStartPoint();
  for (std::int32_t i = 1; i < outline.GetLineCount(); ++i)
    if (Distance(outline.GetLine(i)->GetStartPoint(), to) < Distance(nearest, to))
      nearest = outline.GetLine(i)->GetStartPoint();
  EXPECT_TRUE(Near(s, nearest, to, "the outline's nearest corner"));
  ExpectCleanBoard(s, W.File);
}

// A click on the middle of each edge of the board outline, the whole board in
// view: the outline alone is picked.
TEST_P(EditingScenario, ClickTheBoardOutlineEdges) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  const TPCBBoardOutLine& outline = *s.Board().GetBoardSystem().GetBoardOutLine();
  ASSERT_GT(outline.GetLineCount(), 0);
  for (std::int32_t i = 0; i < outline.GetLineCount(); ++i) {
    SCOPED_TRACE(i);
    const TPoint a = outline.GetLine(i)->GetStartPoint(), b = outline.GetLine(i)->GetEndPoint();
    s.Click({a.X / 2 + b.X / 2, a.Y / 2 + b.Y / 2});
    EXPECT_EQ(s.Frame().GetSelectDatabase()->GetBoardSystem().GetBoardOutLine()->GetLineCount(),
              outline.GetLineCount());
    EXPECT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 1);
  }
}

// Copy, the reference click, Paste, the mouse to the new place and a click:
// one more component there.
TEST_P(EditingScenario, CopyAndPaste) {
  if (W.PouredEverywhere) GTEST_SKIP() << "no place off poured copper of another net to paste to";
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  TPCBComponent* part = Component(s, W.CopyRef);
  ASSERT_NE(part, nullptr);
  const TPoint centre = part->GetPosition();
  const std::int32_t count = s.Board().GetComponentSystem().AllComponents()->GetComponentCount();
  s.Click(centre);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(centre);  // the reference point
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  s.MoveTo(Offset(centre, 0.5, 0.5));
  s.MoveTo(W.PasteAt);
  s.Click(W.PasteAt);
  s.Key(Qt::Key_Escape);  // the paste stays on for more copies
  ASSERT_EQ(s.Board().GetComponentSystem().AllComponents()->GetComponentCount(), count + 1);
  const TPCBComponent* pasted = s.Board().GetComponentSystem().AllComponents()->GetComponent(count);
  ASSERT_NE(pasted, nullptr);
  EXPECT_TRUE(Near(s, pasted->GetPosition(), W.PasteAt, "the pasted component"));
  ExpectCleanBoard(s, W.File);
  ExpectReplay(s);
}

// Space while a block floats at `at` turns it where it stands. The canvas then
// shows the board and the block turned, nothing of the block as it was. Each
// step's screen check compares the canvas with View > Refresh about the block;
// where the block's flying lines reach over the whole board (the 1,000-part
// board), that check has no ground left, so the picture is also compared with
// the one a move away and back draws: the move puts the board's picture back
// over the block's box and its flying lines and draws the block again.
::testing::AssertionResult TurnedWithoutATrace(TScenario& s, TPoint at) {
  const QImage turned = platform::testing::GrabShown(s.Canvas());
  s.MoveTo({at.X + 20 * s.UnitsPerPixel(), at.Y});
  s.MoveTo(at);
  const platform::testing::ScreenDifference d =
      platform::testing::ComparePictures(turned, platform::testing::GrabShown(s.Canvas()));
  if (d.Equal()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the canvas keeps an old picture of the turned block: " << d.Text();
}

// The block dropped turned half round: the board is whole (on the 1,000-part
// board the pads land on the ground pour, which stays as poured until the next
// re-pour: too near that copper, and nothing else), and Edit > Undo gives the
// board as opened.
void ExpectDroppedTurnedThenUndone(TScenario& s, const TEditSite& w, const TPCBComponent& part,
                                   std::int32_t rotation) {
  EXPECT_EQ(part.GetRotation(), (rotation + 1800000) % 3600000) << "two presses of Space turn by two steps";
  const TBoardCheckReport report = CheckBoard(s.Board());
  if (w.PouredEverywhere) {
    EXPECT_EQ(report.OpenEnds + report.Lists, 0) << report.Text();
    EXPECT_LE(report.PourFaults(), OpenedPourFaults(w.File)) << report.Text();
  } else {
    ExpectCleanBoard(s, w.File);
  }
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  EXPECT_FALSE(s.Enabled("Edit", "Undo")) << "the turned drop was undone in more than one step";
}

// A click on the site's moved component and a Shift+click on its spun one: a
// block of two. Returns the moved one, null when the two were not picked.
const TPCBComponent* PickTwoComponents(TScenario& s, const TEditSite& w) {
  const TPCBComponent* moved = Component(s, w.MoveRef);
  const TPCBComponent* other = Component(s, w.SpinRef);
  if (moved == nullptr || other == nullptr) return nullptr;
  s.Click(moved->GetPosition());
  s.Click(other->GetPosition(), Qt::LeftButton, Qt::ShiftModifier);
  return s.Frame().GetSelectDatabase()->GetSelectedComponentCount() == 2 ? moved : nullptr;
}

// Two components picked (a click and a Shift+click) and dragged stay lifted,
// following the pointer; Space twice turns the block half round there, and a
// click puts it down turned.
TEST_P(EditingScenario, SpaceTurnsABlockThatFollowsThePointer) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  const TPCBComponent* part = PickTwoComponents(s, W);
  ASSERT_NE(part, nullptr);
  const TPoint from = part->GetPosition();
  const std::int32_t rotation = part->GetRotation();
  s.Drag(from, W.MoveTo, 8);
  s.MoveTo(W.MoveTo);
  ASSERT_TRUE(s.BlockFollowingThePointer());
  s.Key(Qt::Key_Space);
  s.Key(Qt::Key_Space);
  EXPECT_TRUE(TurnedWithoutATrace(s, W.MoveTo));
  s.Click(W.MoveTo);
  s.Key(Qt::Key_Escape);
  part = Component(s, W.MoveRef);
  ASSERT_NE(part, nullptr);
  EXPECT_GT(Distance(part->GetPosition(), from), Distance(W.MoveTo, from) / 2) << "the block stayed where it was";
  ExpectDroppedTurnedThenUndone(s, W, *part, rotation);
}

// The same two components copied, the reference click, Paste: the copy follows
// the pointer; Space twice turns it half round there, and a click puts it down
// turned.
TEST_P(EditingScenario, SpaceTurnsAPasteThatFloats) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  const std::int32_t count = s.Board().GetComponentSystem().AllComponents()->GetComponentCount();
  const TPCBComponent* part = PickTwoComponents(s, W);
  ASSERT_NE(part, nullptr);
  const TPoint centre = part->GetPosition();
  const std::int32_t rotation = part->GetRotation();
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(centre);
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  s.MoveTo(Offset(centre, 0.5, 0.5));
  s.MoveTo(W.PasteAt);
  s.Key(Qt::Key_Space);
  s.Key(Qt::Key_Space);
  EXPECT_TRUE(TurnedWithoutATrace(s, W.PasteAt));
  s.Click(W.PasteAt);
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(s.Board().GetComponentSystem().AllComponents()->GetComponentCount(), count + 2);
  const TPCBComponent* pasted = s.Board().GetComponentSystem().AllComponents()->GetComponent(count);
  ASSERT_NE(pasted, nullptr);
  EXPECT_TRUE(Near(s, pasted->GetPosition(), W.PasteAt, "the pasted component"));
  ExpectDroppedTurnedThenUndone(s, W, *pasted, rotation);
}

// Copy and Paste of a component whose footprint the board's library lacks (as
// from another board: the clipboard's footprint under another name): the paste
// appends the footprint; Edit > Undo takes component and footprint away, Edit >
// Redo brings both back.
TEST_P(EditingScenario, UndoAndRedoAPasteThatAddsAFootprint) {
  if (W.PouredEverywhere) GTEST_SKIP() << "no place off poured copper of another net to paste to";
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  TPCBComponent* part = Component(s, W.CopyRef);
  ASSERT_NE(part, nullptr);
  const TPoint centre = part->GetPosition();
  const auto components = [&] { return s.Board().GetComponentSystem().AllComponents()->GetComponentCount(); };
  const auto footprints = [&] { return s.Board().GetFootprintLibrary().GetFootprintCount(); };
  const std::int32_t count = components(), library = footprints(), objects = s.Board().GetObjectCount();
  s.Click(centre);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(centre);
  TBrevanDatabase* clipboard = s.Frame().ClipboardDatabase;
  ASSERT_NE(clipboard, nullptr);
  ASSERT_EQ(clipboard->GetSelectedComponentCount(), 1);
  ASSERT_NE(clipboard->GetSelectedComponent(0)->GetFootprint(), nullptr);
  clipboard->GetSelectedComponent(0)->GetFootprint()->SetName("FROM-ANOTHER-BOARD");
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  s.MoveTo(W.PasteAt);
  s.Click(W.PasteAt);
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(components(), count + 1);
  ASSERT_EQ(footprints(), library + 1);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(components(), count);
  EXPECT_EQ(footprints(), library) << "the footprint the paste appended stays in the library";
  EXPECT_EQ(s.Board().GetObjectCount(), objects);
  EXPECT_FALSE(s.Enabled("Edit", "Undo")) << "the paste was undone in more than one step";
  ExpectCleanBoard(s, W.File);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(components(), count + 1);
  EXPECT_EQ(footprints(), library + 1);
  EXPECT_EQ(s.Board().GetComponentSystem().AllComponents()->GetComponent(count)->GetFootprintName(),
            "FROM-ANOTHER-BOARD");
  ExpectCleanBoard(s, W.File);
}

// Copy, then Paste Array with three in a column: two copies above the
// component, one step apart.
TEST_P(EditingScenario, PasteArrayImmediate) {
  if (W.PouredEverywhere) GTEST_SKIP() << "no place off poured copper of another net to paste to";
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  TPCBComponent* part = Component(s, W.CopyRef);
  ASSERT_NE(part, nullptr);
  const TPoint centre = part->GetPosition();
  const std::int32_t count = s.Board().GetComponentSystem().AllComponents()->GetComponentCount();
  s.Click(centre);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(centre);
  s.Click(centre);  // picked again: the array copies the selection
  const std::int32_t step = Mm(W.ArrayStepMm);
  s.OnDialog([&](QDialog& dialog) {
    auto* array = dynamic_cast<TPasteArrayDialog*>(&dialog);
    if (array == nullptr) return int(QDialog::Rejected);
    array->LinearRadio->click();
    TypeInto(array->HorizontalCountEdit, "1");
    TypeInto(array->HorizontalIncrementEdit, "0");
    TypeInto(array->VerticalCountEdit, "3");
    TypeInto(array->VerticalIncrementEdit, InUnit(s, step));
    array->Okbtn->click();
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Edit", "Paste Array"));
  ASSERT_EQ(s.Board().GetComponentSystem().AllComponents()->GetComponentCount(), count + 2);
  for (std::int32_t i = 0; i < 2; ++i)
    EXPECT_TRUE(Near(s, s.Board().GetComponentSystem().AllComponents()->GetComponent(count + i)->GetPosition(),
                     {centre.X, centre.Y + step * (i + 1)}, "a copy"));
  // Every designator on the board once: the copies do not repeat the source's.
  std::set<std::string> designators;
  const auto* all = s.Board().GetComponentSystem().AllComponents();
  for (std::int32_t i = 1; i < all->GetComponentCount(); ++i) {
    std::string text = all->GetComponent(i)->GetDesignator().GetText();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_TRUE(designators.insert(text).second) << "designator " << text << " twice";
  }
  EXPECT_EQ(s.UnansweredDialogs(), 0);
  ExpectCleanBoard(s, W.File);
  ExpectReplay(s);
}

// Paste Array with a box that cannot be read, a negative count or a step
// longer than the board square: OK refuses it naming the box, the dialog stays
// open and the board is untouched; put right, the array is placed with the
// values typed.
TEST_P(EditingScenario, PasteArrayRefusesBoxesItCannotTake) {
  if (W.PouredEverywhere) GTEST_SKIP() << "no place off poured copper of another net to paste to";
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  TPCBComponent* part = Component(s, W.CopyRef);
  ASSERT_NE(part, nullptr);
  const TPoint centre = part->GetPosition();
  const auto components = [&s] { return s.Board().GetComponentSystem().AllComponents()->GetComponentCount(); };
  const std::int32_t count = components();
  s.Click(centre);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(centre);
  s.Click(centre);
  const std::int32_t step = Mm(W.ArrayStepMm);
  const std::string twiceTheBoard = InUnit(s, 2000000000);  // twice the board square's edge
  std::vector<std::string> asked;
  std::vector<int> results;
  bool unchangedWhileOpen = true;
  s.OnDialog([&](QDialog& dialog) {
    auto* array = dynamic_cast<TPasteArrayDialog*>(&dialog);
    if (array == nullptr) return int(QDialog::Rejected);
    array->LinearRadio->click();
    TypeInto(array->HorizontalCountEdit, "1");
    TypeInto(array->HorizontalIncrementEdit, "0");
    TypeInto(array->VerticalCountEdit, "3");
    TypeInto(array->VerticalIncrementEdit, InUnit(s, step));
    const struct {
      QLineEdit* Box;
      std::string Bad;
      std::string Good;
    } cases[] = {
        {array->HorizontalIncrementEdit, "abc", "0"},
        {array->VerticalCountEdit, "x2", "3"},
        {array->HorizontalCountEdit, "99999999999", "1"},
        {array->VerticalIncrementEdit, "999999999", InUnit(s, step)},
        {array->VerticalCountEdit, "-3", "3"},
        {array->HorizontalIncrementEdit, twiceTheBoard, "0"},
    };
    for (const auto& c : cases) {
      TypeInto(c.Box, c.Bad);
      array->Okbtn->click();
      results.push_back(dialog.result());
      unchangedWhileOpen = unchangedWhileOpen && components() == count;
      TypeInto(c.Box, c.Good);
    }
    for (const auto& request : s.Boxes().Asked()) asked.push_back(request.Text);
    array->Okbtn->click();
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Edit", "Paste Array"));
  EXPECT_EQ(results, std::vector<int>(6, int(QDialog::Rejected))) << "the dialog closed on a value it cannot read";
  EXPECT_TRUE(unchangedWhileOpen);
  const std::string reach = Shown(s, 1000000000);
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "Horizontal Increment: \"abc\" is not a length",
                       "Vertical Items Count: \"x2\" is not a whole number",
                       "Horizontal Items Count: \"99999999999\" is out of range (0 to 2147483647)",
                       "Vertical Increment: \"999999999\" is out of range (-" + reach + " to " + reach + ")",
                       "Vertical Items Count: \"-3\" is not a whole number of 0 or more",
                       "Horizontal Increment: \"" + twiceTheBoard + "\" is out of range (-" + reach + " to " + reach +
                           ")"}));
  ASSERT_EQ(components(), count + 2);
  for (std::int32_t i = 0; i < 2; ++i)
    EXPECT_TRUE(Near(s, s.Board().GetComponentSystem().AllComponents()->GetComponent(count + i)->GetPosition(),
                     {centre.X, centre.Y + step * (i + 1)}, "a copy"));
  ExpectCleanBoard(s, W.File);
  ExpectReplay(s);
}

// Copy, its reference point, Edit > Deselect All, File > Save, then a linear
// Paste Array: with nothing selected there is nothing to copy. The board stays
// as opened and unmodified, and the status bar says why.
TEST_P(EditingScenario, PasteArrayWithNothingSelected) {
  if (W.PouredEverywhere) GTEST_SKIP() << "a click on the component opens the list of picked objects";
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  TPCBComponent* part = Component(s, W.CopyRef);
  ASSERT_NE(part, nullptr);
  s.Click(part->GetPosition());
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(part->GetPosition());  // the copy's reference point
  ASSERT_TRUE(s.Trigger("Edit/Deselect", "All"));
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 0);
  // Copy marks the board modified: File > Save clears the mark first.
  ASSERT_TRUE(s.Trigger("File", "Save"));
  ASSERT_EQ(s.Board().GetModified(), 0);
  s.OnDialog([&](QDialog& dialog) {
    auto* array = dynamic_cast<TPasteArrayDialog*>(&dialog);
    if (array == nullptr) return int(QDialog::Rejected);
    array->LinearRadio->click();
    TypeInto(array->HorizontalCountEdit, "1");
    TypeInto(array->VerticalCountEdit, "3");
    TypeInto(array->VerticalIncrementEdit, InUnit(s, Mm(W.ArrayStepMm)));
    array->Okbtn->click();
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Edit", "Paste Array"));
  EXPECT_EQ(s.DialogsSeen().size(), 1u);
  EXPECT_EQ(s.Board().GetModified(), 0) << "Paste Array with nothing selected marked the board modified";
  const std::string status = s.Form().GetStatusPanel(3)->text().toStdString();
  EXPECT_NE(status.find("nothing is selected"), std::string::npos) << "the status bar says: " << status;
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  ExpectCleanBoard(s, W.File);
}

// Picks the module by Place > Combine Board's area pick and answers the
// combine dialog with two copies stacked in y (on the mouse, or for another
// board: the next Paste places them).
void CombineModule(TScenario& s, const TEditSite& w, bool onMouse, bool otherBoard) {
  s.OnDialog([&](QDialog& dialog) {
    auto* combine = dynamic_cast<TCombineDialog*>(&dialog);
    if (combine == nullptr) return int(QDialog::Rejected);
    TypeInto(combine->HorizontalCountEdit, "1");
    TypeInto(combine->VerticalCountEdit, "2");
    TypeInto(combine->VerticalIncEdit, InUnit(s, w.CombineStep.Y));
    if (combine->GaponMouse->isChecked() != onMouse) combine->GaponMouse->click();
    if (combine->OtherPCBEn->isChecked() != otherBoard) combine->OtherPCBEn->click();
    combine->Okbtn->click();
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Place", "Combine Board"));
  s.Click(w.ModuleCorner1);
  s.MoveTo(w.ModuleCorner2);
  s.Click(w.ModuleCorner2);
  ASSERT_EQ(s.DialogsSeen().size(), 1u) << "the area pick did not bring up the combine dialog";
}

// The components placed in a box: what a copy of a module adds.
std::int32_t ComponentsIn(TScenario& s, TPoint a, TPoint b) {
  const std::int32_t x0 = std::min(a.X, b.X), x1 = std::max(a.X, b.X);
  const std::int32_t y0 = std::min(a.Y, b.Y), y1 = std::max(a.Y, b.Y);
  std::int32_t n = 0;
  const auto* all = s.Board().GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    const TPoint p = all->GetComponent(i)->GetPosition();
    n += p.X >= x0 && p.X <= x1 && p.Y >= y0 && p.Y <= y1 ? 1 : 0;
  }
  return n;
}

// Combine Board for another board, then Paste: the array's outline follows the
// mouse and the copies land where the click puts it.
TEST_P(EditingScenario, PasteArrayFloating) {
  if (W.PouredEverywhere) GTEST_SKIP() << "no place off poured copper of another net for the copies";
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  CombineModule(s, W, false, true);
  if (HasFatalFailure()) return;
  const TPoint target = W.PasteAt;
  // The module's copies are components and their copper: counted by the components placed in the array's reach.
  const std::int32_t before = ComponentsIn(s, target, Offset(target, 10, -17));
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  s.MoveTo(Offset(target, -1, 1));
  s.MoveTo(target);
  ASSERT_NE(s.Frame().ArrayOutline, nullptr);
  EXPECT_TRUE(Near(s, s.Frame().ArrayOutline->GetCorner1(), target, "the array's outline"));
  s.Click(target);
  EXPECT_GT(ComponentsIn(s, target, Offset(target, 10, -17)), before)
      << "nothing was pasted where the click put the array";
  ExpectCleanBoard(s, W.File);
}

// Combine Board on the mouse: the first click takes the reference point, the
// outline follows the mouse, the second click gives the step.
TEST_P(EditingScenario, CombineBoardArray) {
  if (W.PouredEverywhere) GTEST_SKIP() << "no place off poured copper of another net for the copies";
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  const std::int32_t count = s.Board().GetComponentSystem().AllComponents()->GetComponentCount();
  const TPoint centre = Component(s, W.CopyRef)->GetPosition();
  CombineModule(s, W, true, false);
  if (HasFatalFailure()) return;
  const TPoint reference = W.ModuleCorner1;
  const TPoint second{reference.X + W.CombineStep.X, reference.Y + W.CombineStep.Y};
  s.MoveTo(reference);
  s.Click(reference);
  s.MoveTo(Offset(second, 0.5, 0.5));
  s.MoveTo(second);
  ASSERT_NE(s.Frame().ArrayOutline, nullptr);
  const TPoint corner = s.Frame().ArrayOutline->GetCorner1();
  const TPoint start{std::min(W.ModuleCorner1.X, W.ModuleCorner2.X),
                     std::max(W.ModuleCorner1.Y, W.ModuleCorner2.Y)};
  EXPECT_NE(corner, start) << "the array's outline did not follow the mouse";
  s.Click(second);
  // Two in the column: the module and one copy of its component, a step below.
  ASSERT_EQ(s.Board().GetComponentSystem().AllComponents()->GetComponentCount(), count + 1) << "no copy was placed";
  EXPECT_TRUE(Near(s, s.Board().GetComponentSystem().AllComponents()->GetComponent(count)->GetPosition(),
                   {centre.X + W.CombineStep.X, centre.Y + W.CombineStep.Y}, "the copy"));
  ExpectCleanBoard(s, W.File);
  ExpectReplay(s);
}

// Design > Mixed Plane Split on the board just opened: four corners and a
// double click, the net chosen in its dialog: one split plane more.
TEST_P(EditingScenario, MixedPlaneSplitOnAFreshBoard) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  const std::int32_t planes = s.Board().GetSplitMixPlaneSystem().GetPlaneCount();
  s.OnDialog([](QDialog& dialog) {
    auto* choose = dynamic_cast<TChooseSplitFrm*>(&dialog);
    if (choose == nullptr) return int(QDialog::Rejected);
    choose->NetComboBox->setCurrentIndex(choose->NetComboBox->findText("GND"));
    choose->OKButton->click();
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Design", "Mixed Plane Split"));
  EXPECT_TRUE(s.Boxes().Asked().empty()) << s.Boxes().Asked()[0].Text;
  const TPoint a = W.PlaneCorner1, c = W.PlaneCorner2;
  const std::vector<TPoint> corners = {a, {c.X, a.Y}, c, {a.X, c.Y}};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    s.MoveTo(corners[i]);
    if (i + 1 < corners.size())
      s.Click(corners[i]);
    else
      s.DoubleClick(corners[i]);
  }
  ASSERT_EQ(s.Board().GetSplitMixPlaneSystem().GetPlaneCount(), planes + 1);
  const TPCBSplitMixPlane* plane = s.Board().GetSplitMixPlaneSystem().GetPlane(planes);
  EXPECT_EQ(plane->GetNetName(), "GND");
  EXPECT_GE(plane->GetLineCount(), 4);
  ExpectCleanBoard(s, W.File);

}

// The pour's outline corner dragged and the pour poured again at the
// question: its copper keeps inside the new outline and clear of everything.
TEST_P(EditingScenario, EditAPourAndPourAgain) {
  if (W.PouredEverywhere) GTEST_SKIP() << "the pours of both sides share their outline: a click picks both";
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
  ASSERT_GT(pours.GetSmartCopperCount(), 0);
  s.ZoomArea(Offset(W.PourCorner, -4, -4), Offset(W.PourCorner, 4, 4));
  // The pour outline is picked on its edge, next to the corner.
  s.Click(Offset(W.PourCorner, -1, 0));
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedPourOutlineCount(), 1) << "the click did not pick the pour";
  s.Boxes().Push(platform::MsgResult::Yes);
  s.Drag(W.PourCorner, W.PourCornerTo);
  ASSERT_TRUE(s.WaitForRepour()) << "the pour is still being poured";
  ASSERT_FALSE(s.Boxes().Asked().empty()) << "no question to pour again";
  EXPECT_EQ(s.Boxes().Asked().back().Text, "Do you Wanto Rebuild 0 Polygon");
  bool moved = false;
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    const TPCBBoardOutLine* outline = pours.GetSmartCopper(i)->GetOutLine();
    for (std::int32_t k = 0; k < outline->GetLineCount(); ++k)
      moved = moved || Distance(outline->GetLine(k)->GetStartPoint(), W.PourCornerTo) <=
                           std::int64_t{s.UnitsPerPixel()} * 2 + s.Board().GetBoardOption().GetSnapX();
  }
  EXPECT_TRUE(moved) << "no pour outline has its corner where the drag left it";
  ExpectCleanBoard(s, W.File);
}

// The Edit menu after each pick: Copy, Cut and Clear (the delete of the
// selection) with a selection only, Paste and Paste Array with a clipboard
// only; on the board just opened, none of them.
TEST_P(EditingScenario, EditMenuFollowsThePicks) {
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  // Where the click picks more than the component (a track beside it), the
  // list of picked objects comes up: the user keeps them all.
  s.OnDialog([](QDialog& dialog) {
    auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
    if (list == nullptr) return int(QDialog::Rejected);
    for (std::size_t row = 0; row < list->Entries().size(); ++row)
      if (list->Entries()[row].Kind == TFormChooseDialog::TKind::All) {
        list->SelectedListBoxClick(static_cast<int>(row));
        return int(QDialog::Accepted);
      }
    return int(QDialog::Rejected);
  });
  const TPoint centre = Component(s, W.CopyRef)->GetPosition();
  const TPoint empty = W.Shapes.At(-0.5, -1.5);
  const auto expect = [&](const char* step, bool selection, bool clipboard) {
    SCOPED_TRACE(step);
    EXPECT_EQ(s.Enabled("Edit", "Copy"), selection);
    EXPECT_EQ(s.Enabled("Edit", "Cut"), selection);
    EXPECT_EQ(s.Enabled("Edit", "Clear"), selection);
    EXPECT_EQ(s.Enabled("Edit", "Paste"), clipboard);
    EXPECT_EQ(s.Enabled("Edit", "Paste Array"), clipboard);
  };
  expect("opened", false, false);
  const auto picks = [&] {
    s.Click(centre);
    expect("a component picked", true, false);
    s.Click(empty);
    expect("nothing picked", false, false);
    s.Click(centre);
    ASSERT_TRUE(s.Trigger("Edit", "Copy"));
    s.Click(centre);
    expect("copied", true, true);
    s.Click(empty);
    expect("copied, nothing picked", false, true);
    s.Click(W.StretchOn);
    expect("a segment picked", true, true);
    s.Click(empty);
    expect("nothing picked again", false, true);
  };
  picks();
}

// Everything in one session: a move, a copy pasted, an array, a shape
// reshaped; then undone to the opened board and redone to the edited one.
TEST_P(EditingScenario, UndoAndRedoEverything) {
  if (W.PouredEverywhere)
    GTEST_SKIP() << "poured all over: a component moved or pasted lands on another net's copper, and a click on a shape "
                    "picks pour pieces too";
  TScenario s(W.File);
  ASSERT_TRUE(s.Open());
  const TPoint moveFrom = Component(s, W.MoveRef)->GetPosition();
  s.Drag(moveFrom, W.MoveTo);
  const TPoint centre = Component(s, W.CopyRef)->GetPosition();
  s.Click(centre);
  ASSERT_TRUE(s.Trigger("Edit", "Copy"));
  s.Click(centre);
  ASSERT_TRUE(s.Trigger("Edit", "Paste"));
  s.MoveTo(W.PasteAt);
  s.Click(W.PasteAt);
  s.Key(Qt::Key_Escape);  // the paste stays on for more copies
  s.Click(W.Shapes.At(-0.5, -1.5));
  s.ZoomArea(W.Shapes.At(-1, -2), W.Shapes.At(33, 3.5));
  s.Click(W.Shapes.At(1.5, 0.8));
  s.Drag(W.Shapes.LineEnd(), W.Shapes.At(3.4, 1.4));
  s.Click(W.Shapes.At(-0.5, -1.5));
  ExpectCleanBoard(s, W.File);
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
  EXPECT_GE(replay.Undos, 3);
  ExpectCleanBoard(s, W.File);
}

INSTANTIATE_TEST_SUITE_P(Boards, EditingScenario, ::testing::Values("small", "synth1000"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Answers the list of the objects under a click with its first entry of the
// kind; false when it has none.
bool PickFromList(TFormChooseDialog& list, TFormChooseDialog::TKind kind) {
  QListWidget& box = *list.SelectedListBox;
  for (int row = 0; row < box.count(); ++row)
    if (list.Entries()[static_cast<std::size_t>(row)].Kind == kind) {
      QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, box.visualItemRect(box.item(row)).center());
      return true;
    }
  return false;
}

// The segment dialog ("Track"), reached by Edit > Change and a click on a
// segment: a width it cannot read, or one no board can hold, is refused with a
// message naming the box, and the dialog stays open with the segment as it
// was; a width it reads is taken, and Undo and Redo give the board back as
// opened and as edited.
TEST(EditingScenarioDialogs, TheSegmentDialogRefusesAWidthItCannotReadOrHold) {
  TBoardFile file("width.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const auto wallWidths = [&s] {
    std::vector<std::int32_t> widths;
    const TSingleNet* wall = s.Board().GetNetSystem().AllNets()->FindNetByName("W1");
    for (std::int32_t t = 0; wall != nullptr && t < wall->GetTrackCount(); ++t)
      for (std::int32_t i = 0; i < wall->GetTrack(t)->GetSegCount(); ++i)
        widths.push_back(wall->GetTrack(t)->GetSeg(i)->GetWidth());
    return widths;
  };
  const std::vector<std::int32_t> opened = wallWidths();
  ASSERT_EQ(opened.size(), 1u);
  const std::int32_t wanted = opened[0] + opened[0] / 5;
  // 99999999999 in the board's unit reads as the 32-bit maximum; 200000 mil is
  // twice the board square's edge.
  const std::string twiceTheBoard = InUnit(s, 2000000000);
  const std::string range = "(" + Shown(s, 0) + " to " + Shown(s, 1000000000) + ")";
  const std::string bad[] = {"abc", "99999999999", twiceTheBoard};
  std::vector<int> resultsAfterRefusal;
  std::vector<std::string> asked;
  bool unchangedWhileOpen = true;
  s.OnDialog([&](QDialog& dialog) {
    if (auto* list = dynamic_cast<TFormChooseDialog*>(&dialog))
      return int(PickFromList(*list, TFormChooseDialog::TKind::TrackSeg) ? QDialog::Accepted : QDialog::Rejected);
    auto* segment = dynamic_cast<TFrmTrackSegDialog*>(&dialog);
    if (segment == nullptr) return int(QDialog::Rejected);
    for (const std::string& text : bad) {
      TypeInto(segment->WidthEdit, text);
      segment->OkButton->click();
      resultsAfterRefusal.push_back(dialog.result());
      unchangedWhileOpen = unchangedWhileOpen && wallWidths() == opened;
    }
    for (const auto& request : s.Boxes().Asked()) asked.push_back(request.Text);
    TypeInto(segment->WidthEdit, InUnit(s, wanted));
    segment->OkButton->click();
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Edit", "Change"));
  s.Click(MmPoint(20.825, 15));
  ASSERT_FALSE(resultsAfterRefusal.empty()) << "the segment dialog did not come up";
  EXPECT_EQ(resultsAfterRefusal, std::vector<int>(std::size(bad), int(QDialog::Rejected)))
      << "the dialog closed on a width it cannot take";
  EXPECT_EQ(asked, (std::vector<std::string>{"Width: \"abc\" is not a length of 0 or more",
                                             "Width: \"99999999999\" is out of range " + range,
                                             "Width: \"" + twiceTheBoard + "\" is out of range " + range}));
  EXPECT_TRUE(unchangedWhileOpen) << "a refused width reached the segment";
  ASSERT_EQ(wallWidths().size(), 1u);
  EXPECT_LE(std::abs(wallWidths()[0] - wanted), s.Board().GetUnitScale() / 100) << "the width read was not taken";
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
  EXPECT_TRUE(s.CheckScreen("after the dialog"));
  ExpectReplay(s);
}

// A string put down by Place > String, then its dialog by Edit > Change and a
// click on it: a Location X off the board square is refused naming the box,
// the dialog staying open and the string where it was; an empty Text leaves
// the string's text (nothing is taken from an empty box); a location on the
// board is taken.
TEST(EditingScenarioDialogs, TheStringDialogRefusesALocationOffTheBoard) {
  TBoardFile file("string.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.Trigger("Place", "String"));
  s.MoveTo(MmPoint(28, 8));
  s.Click(MmPoint(28, 8));
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  const TPCBText* text = s.Board().FindTextById(s.Board().GetLastAddedTextId());
  ASSERT_NE(text, nullptr) << "no string put down";
  const TPoint placed = text->GetLocation();
  const std::string words = text->GetText();
  ASSERT_FALSE(words.empty());
  const TPoint origin = s.Board().GetOrigin();
  const std::string range = "(" + Shown(s, -origin.X) + " to " + Shown(s, 1000000000 - origin.X) + ")";
  // Beyond the 32-bit range, past the square's far edge, before its near edge.
  const std::string past = InUnit(s, 1000000000 - origin.X + 10000000);
  const std::string before = InUnit(s, -origin.X - 10000000);
  const std::string bad[] = {"99999999999", past, before};
  std::vector<int> resultsAfterRefusal;
  std::vector<std::string> asked;
  bool unchangedWhileOpen = true;
  const TPoint moved{placed.X + 500000, placed.Y};
  s.OnDialog([&](QDialog& dialog) {
    if (auto* list = dynamic_cast<TFormChooseDialog*>(&dialog))
      return int(PickFromList(*list, TFormChooseDialog::TKind::Text) ? QDialog::Accepted : QDialog::Rejected);
    auto* form = dynamic_cast<TFrmStringDialog*>(&dialog);
    if (form == nullptr) return int(QDialog::Rejected);
    for (const std::string& typed : bad) {
      TypeInto(form->LocationXEdit, typed);
      form->OkButton->click();
      resultsAfterRefusal.push_back(dialog.result());
      unchangedWhileOpen = unchangedWhileOpen && text->GetLocation() == placed;
    }
    for (const auto& request : s.Boxes().Asked()) asked.push_back(request.Text);
    TypeInto(form->LocationXEdit, InUnit(s, moved.X - origin.X));
    form->TextComboBox->clear();
    form->OkButton->click();
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Edit", "Change"));
  s.Click(placed);
  ASSERT_FALSE(resultsAfterRefusal.empty()) << "the string dialog did not come up";
  EXPECT_EQ(resultsAfterRefusal, std::vector<int>(std::size(bad), int(QDialog::Rejected)))
      << "the dialog closed on a location off the board";
  std::vector<std::string> expected;
  for (const std::string& typed : bad) expected.push_back("Location X: \"" + typed + "\" is out of range " + range);
  EXPECT_EQ(asked, expected);
  EXPECT_TRUE(unchangedWhileOpen) << "a refused location reached the string";
  EXPECT_LE(std::abs(text->GetLocationX() - moved.X), s.Board().GetUnitScale() / 100) << "the location was not taken";
  EXPECT_EQ(text->GetLocationY(), placed.Y);
  EXPECT_EQ(text->GetText(), words) << "an empty Text box changed the string";
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
  EXPECT_TRUE(s.CheckScreen("after the dialog"));
  ExpectReplay(s);
}

// Tools > Disperse Components builds every net's connections again after the
// move: a net with a via placed on its pad keeps other flying lines than the
// move's records name. The disperse is one action that Undo takes back and Redo
// brings again whole, with what came before it, on the sample board.
TEST(EditingScenario, DisperseAfterAViaOnAPadIsUndoneAndRedoneWhole) {
  TScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan");
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.Trigger("Place", "Via"));
  s.Click({9852362, 13858268});  // the edge of Q1's pad 1
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  ASSERT_TRUE(s.Trigger("Tools", "Disperse Components"));
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_EQ(replay.Undos, 2) << "the via and the disperse, each undone";
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

}  // namespace
}  // namespace board::testing
