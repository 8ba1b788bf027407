// The frame's small dialogs: line, net-name chooser and test points, track
// segment, board information and rule-check options, jump to component, paste
// array and the help file; through their fields, offscreen.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "board/editor/dialogs/BoardInfoDialogs.h"
#include "board/editor/dialogs/ComponentDialog.h"
#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/JumpPasteArrayDialogs.h"
#include "board/editor/dialogs/LineDialogs.h"
#include "board/editor/dialogs/PolygonPourDialog.h"
#include "board/editor/dialogs/TrackSegDialog.h"
#include "board/editor/dialogs/TrackWidthRule.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/SetTestPoint.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingRules.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/tracks/tests/TrackFixtures.h"

namespace board {
namespace {

// Tests the small dialogs by filling a model object, opening the dialog on it, typing into its
// boxes, running the OK or Cancel path and reading the model back. Lengths in the model are
// integers with 10000 units to the mil, and angles have 10000 units to the degree, so most
// expected values are the typed number times 10000, plus the origin where one is given. Script
// supplies answers to message boxes and Texts returns what the boxes said, which is how refusals
// are checked. Much of the checking is about what must stay unchanged: tiny differences, untouched
// boxes and refused input.
class FrameSmallDialogsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteCaptions("");
  }
  // Saves a picture of the dialog when SUITE_SHOTS names a folder.
  static void Shot(QDialog& dialog, const char* name) {
    dialog.show();
    // The grab comes before the folder is looked at, so the dialog is painted in every run and a
    // null picture fails the test even when nothing is saved.
    const QImage image = dialog.grab().toImage();
    EXPECT_FALSE(image.isNull()) << name;
    const QByteArray folder = qgetenv("SUITE_SHOTS");
    if (!folder.isEmpty()) image.save(QString::fromUtf8(folder) + QStringLiteral("/%1.png").arg(QLatin1String(name)));
    dialog.hide();
  }
};

// ---- test points ----

TEST_F(FrameSmallDialogsTest, TestPointEntries) {
  // The text is in mils and both limits, 0 and 1000, belong to the range: 1000 gives 10000000 and
  // 1500 is refused. Digits may be missing on one side of the point but not on both, so ".5" gives
  // 5000 and "." is refused. A leading blank, a sign or a second point is refused as well.
  const struct {
    const char* Text;
    bool Accepted;
    std::int32_t Value;
  } cases[] = {{" 12", false, 0}, {"1.2.3", false, 0}, {"-5", false, 0},      {".", false, 0},
               {"1500", false, 0}, {"", false, 0},     {"12.", true, 120000}, {".5", true, 5000},
               {"1000", true, 10000000}, {"0", true, 0}, {"12.345", true, 123450}};
  for (const auto& c : cases) {
    // None of the accepted rows expects -1, so a text that is accepted without storing a value
    // fails the comparison.
    std::int32_t value = -1;
    EXPECT_EQ(ReadProbeDistance(QString::fromUtf8(c.Text), value), c.Accepted) << c.Text;
    if (c.Accepted) EXPECT_EQ(value, c.Value) << c.Text;
  }
}

TEST_F(FrameSmallDialogsTest, TestPointDialogShowsMilsAndStopsAtTheFirstRefusedBox) {
  TSetTestPoint settings;
  // 12.3456 mil, shown rounded to two decimals.
  settings.SetProbeToProbe(123456);
  TTestPointDialog dialog;
  dialog.Init(&settings, "Test");
  EXPECT_EQ(S(dialog.ProbeToProbeEdit->text()), "12.35");
  EXPECT_EQ(S(dialog.ViasMaxEdit->text()), "0.00");
  dialog.ProbeViasCheckBox->setChecked(true);
  dialog.ProbeToProbeEdit->setText("10");
  dialog.ProbeToBoardEdit->setText("20");
  dialog.ProbeToCompEdit->setText("30");
  dialog.ProbeToTraceEdit->setText("-5");
  dialog.ProbeToPadEdit->setText("50");
  // Boxes are read and stored one after another, so a refusal leaves the settings half updated. A
  // caller cannot take false to mean that nothing changed.
  EXPECT_FALSE(dialog.OkButtonClick());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Clearance must be between 0 and 1000！"});
  // The flags and the three boxes before the refused one are stored already.
  EXPECT_EQ(settings.GetProbeVias(), 1);
  EXPECT_EQ(settings.GetProbeToProbe(), 100000);
  EXPECT_EQ(settings.GetProbeToBoard(), 200000);
  EXPECT_EQ(settings.GetProbeToComponent(), 300000);
  EXPECT_EQ(settings.GetProbeToTrace(), 0);
  EXPECT_EQ(settings.GetProbeToPad(), 0);
  // Correcting the refused box is enough: the next OK goes on past it and stores the pad distance
  // typed earlier, 50 mil as 500000.
  dialog.ProbeToTraceEdit->setText("40");
  EXPECT_TRUE(dialog.OkButtonClick());
  EXPECT_EQ(settings.GetProbeToPad(), 500000);
  Shot(dialog, "test-point");
}

// ---- line and net-name chooser ----

TEST_F(FrameSmallDialogsTest, LineDialogIgnoresTinyChangesAndLocksGeometryForSeveralLines) {
  TLayerStack layers;
  TNetSystem nets;
  TNetClass& all = *nets.AllNets();
  TSingleNet* gnd = all.AddNewNet();
  gnd->SetName("GND");
  TPCBLine line;
  line.SetLayer(1);
  line.SetStartPoint({1000000, 1000000});
  line.SetEndPoint({2000000, 1000000});
  line.SetWidth(100000);
  line.SetNetID(gnd->GetNetID());
  // Shown coordinates are relative to this origin: the start at x 1000000 less 500000 shows as 50
  // mil. Lengths and widths are not shifted.
  const TPoint origin{500000, 0};
  {
    TFrmLineDialog dialog;
    dialog.Init(&line, kMilScale, 0, "Test", origin, &all, &layers);
    EXPECT_EQ(S(dialog.StartxEdit->text()), "50Mils");
    EXPECT_EQ(S(dialog.LengthEdit->text()), "100Mils");
    EXPECT_EQ(S(dialog.NetComboBox->itemText(0)), "No Net");
    EXPECT_EQ(S(dialog.NetComboBox->currentText()), "GND");
    EXPECT_TRUE(dialog.NetComboBox->isEnabled());
    dialog.StartxEdit->setText("50.0009");  // 9 units away
    // 160 mil plus the origin gives 1600000 + 500000 = 2100000. The end point moves although the
    // start point, 9 units off, is left alone, so the two are judged apart.
    dialog.EndXEdit->setText("160");
    dialog.WidthEdit->setText("10.0005");  // 5 units away
    // Entry 0 is "No Net" and stores net id 0.
    dialog.NetComboBox->setCurrentIndex(0);
    dialog.LockedCheckBox->setChecked(true);
    dialog.ApplyToLine();
    EXPECT_EQ(line.GetStartPoint().X, 1000000);
    EXPECT_EQ(line.GetEndPoint().X, 2100000);
    EXPECT_EQ(line.GetWidth(), 100000);
    EXPECT_EQ(line.GetNetID(), 0);
    EXPECT_EQ(line.GetLocked(), 1);
    Shot(dialog, "line");
  }
  // The last of several lines: the geometry is locked; a mechanical layer
  // disables the net list but never the locked box.
  line.SetLayer(57);
  // The layer is switched on before Init, because the layer list is filled there and the test
  // expects layer 57 as its current entry.
  layers.GetLayer(57)->SetEnabled(1);
  layers.GetLayer(57)->SetVisible(1);
  TFrmLineDialog dialog;
  // The third argument is 1 for several selected lines and 0 for a single one.
  dialog.Init(&line, kMilScale, 1, "Test", origin, &all, &layers);
  for (QWidget* w : std::initializer_list<QWidget*>{dialog.StartxEdit, dialog.StartYEdit, dialog.EndXEdit,
                                                     dialog.EndYEdit, dialog.NetComboBox})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(dialog.LockedCheckBox->isEnabled());
  EXPECT_EQ(S(dialog.LayerComboBox->currentText()), layers.GetLayer(57)->GetName());
  // Choosing a layer of another kind brings the net list back even with several lines selected, so
  // its state follows the layer and not the number of lines.
  dialog.LayerComboBox->setCurrentText(QString::fromStdString(layers.GetLayer(1)->GetName()));
  dialog.LayerComboBoxChange();
  EXPECT_TRUE(dialog.NetComboBox->isEnabled());
}

TEST_F(FrameSmallDialogsTest, NetNameChooserCopiesTheClickedName) {
  TSelNetNamein2Dialog dialog;
  // The first name is longer than the dialog keeps: 70 characters are cut to 64.
  dialog.SetNetNames(std::string(70, 'A'), "VCC");
  EXPECT_EQ(dialog.GetNetName(), std::string(64, 'A'));
  EXPECT_TRUE(dialog.FirstRadio->isChecked());
  EXPECT_FALSE(dialog.NameNetEdit->isEnabled());
  // The click itself copies the name, so GetNetName is already right before OK.
  dialog.SecondRadio->click();
  EXPECT_EQ(dialog.GetNetName(), "VCC");
  dialog.OkButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  Shot(dialog, "net-name");
}

// ---- track segment ----

TEST_F(FrameSmallDialogsTest, TrackSegmentKeepsTinyMovesAndTheNetWidthRule) {
  TLayerStack layers;
  // Switched on so that the layer list has a middle entry; the expected count of 3 and the change
  // to layer 2 further down depend on it.
  layers.GetLayer(2)->SetEnabled(1);
  TBrevanDatabase board;
  TSingleNet* net = board.GetNetSystem().AllNets()->AddNewNet();
  net->SetName("SIG");
  TTrackSeg seg;
  seg.SetLayer(1);
  seg.SetStartPoint({0, 0});
  // A 3-4-5 triangle: 30 and 40 mil give the length of 50 mil checked below.
  seg.SetEndPoint({300000, 400000});
  seg.SetWidth(100000);
  // Mode decides what a width outside the net's rule does: 0 refuses it with the range, 1 asks, 3
  // takes it. A net without a rule has no bound, so 500 mil passes in modes 0 and 1. Text that is
  // no length, or a negative one, is refused even in mode 3, before any question of rules.
  const struct {
    const char* Name;
    std::uint8_t Mode;
    bool Rule;
    const char* Width;
    std::int32_t Expected;
    // The box asked (its text), empty for none; a refused width keeps the
    // dialog open (ApplyChanges false) and the segment as it was.
    const char* Asked;
  } cases[] = {
      {"no rule, prevent errors: no bound", 0, false, "500", 5000000, ""},
      {"no rule, warn errors: no bound", 1, false, "500", 5000000, ""},
      {"rule, prevent errors: refused with the range", 0, true, "500", 100000,
       "Width 500Mils lies outside the width rule of net RULED (5Mils to 30Mils)"},
      {"rule, warn errors: within", 1, true, "20", 200000, ""},
      {"rule, warn errors: outside, No to the question", 1, true, "500", 100000,
       "This Value has exceed Width Range, whether Yes or not to continue ?"},
      {"rule, check off: taken", 3, true, "500", 5000000, ""},
      {"no length: refused", 3, false, "abc", 100000, "Width: \"abc\" is not a length of 0 or more"},
      {"negative: refused", 3, false, "-20", 100000, "Width: \"-20\" is not a length of 0 or more"},
  };
  TPCBDesignRuleSet rules;
  TSingleNet* ruled = board.GetNetSystem().AllNets()->AddNewNet();
  ruled->SetName("RULED");
  ruled->SetRule(&rules, 2, 1);
  // The two nets must differ in exactly this, or the rows with and without a rule would test the
  // same thing.
  ASSERT_NE(NetWidthRule(ruled), nullptr);
  ASSERT_EQ(NetWidthRule(net), nullptr);
  // The lookup returns a const rule, so the test casts that away to set a range of 5 to 30 mil.
  // This has to happen before the loop, since the refusal text quotes both limits.
  auto* range = const_cast<TRouteWidth*>(NetWidthRule(ruled))->GetWidthRange();
  range->SetMinimum(50000);
  range->SetMaximum(300000);
  for (const auto& c : cases) {
    // Rows that are accepted change the segment, so the width goes back to 10 mil for each row;
    // the refused rows expect to find exactly that value.
    seg.SetWidth(100000);
    TFrmTrackSegDialog dialog;
    dialog.Init(&seg, kMilScale, "Test", &board, c.Mode, nullptr, {0, 0}, c.Rule ? ruled : net, &layers);
    dialog.WidthEdit->setText(QString::fromUtf8(c.Width));
    // Clearing also empties the recorded texts, so the comparison below sees just the box raised
    // by this row.
    Script.Clear();
    Script.Push(platform::MsgResult::No);
    // An empty Asked means no box may appear and the change must go through. With a text,
    // ApplyChanges has to return false, also when the box was a question answered No.
    EXPECT_EQ(dialog.ApplyChanges(), *c.Asked == '\0') << c.Name;
    EXPECT_EQ(seg.GetWidth(), c.Expected) << c.Name;
    EXPECT_EQ(Texts(), *c.Asked == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.Asked}) << c.Name;
  }
  Script.Clear();
  TFrmTrackSegDialog dialog;
  // The last row was refused, so the segment still has its first geometry and width. With the
  // origin at x 100000 its start at 0 shows as -10 mil.
  dialog.Init(&seg, kMilScale, "English", &board, 3, nullptr, {100000, 0}, net, &layers);
  EXPECT_EQ(S(dialog.windowTitle()), "Track");
  EXPECT_EQ(S(dialog.LengthEdit->text()), "50Mils");
  EXPECT_EQ(S(dialog.StartXEdit->text()), "-10Mils");
  EXPECT_EQ(S(dialog.NetNameEdit->text()), "SIG");
  ASSERT_EQ(dialog.LayerComboBox->count(), 3);  // top, the enabled mid layer, bottom
  // -99991 + 100000 = 9 units, near enough to 0 for the start point to stay. The end point is
  // changed in the same call and is stored.
  dialog.StartXEdit->setText("-9.9991");  // 9 units away in x, none in y
  dialog.EndYEdit->setText("50");
  dialog.ApplyChanges();
  EXPECT_EQ(seg.GetStartPoint().X, 0);
  EXPECT_EQ(seg.GetEndPoint().Y, 500000);
  // Another layer disables the point boxes and refills them from the segment.
  dialog.EndXEdit->setText("99");
  dialog.LayerComboBox->setCurrentIndex(1);
  dialog.LayerComboBoxChange();
  EXPECT_FALSE(dialog.EndXEdit->isEnabled());
  EXPECT_EQ(S(dialog.EndXEdit->text()), "20Mils");
  // With the point boxes disabled, just the layer changes; the end stays at 300000.
  dialog.ApplyChanges();
  EXPECT_EQ(seg.GetEndPoint().X, 300000);
  EXPECT_EQ(seg.GetLayer(), 2);
  Shot(dialog, "track-segment");
}

// ---- board information and rule-check options ----

TEST_F(FrameSmallDialogsTest, BoardInformationCountsASmallBoard) {
  TBrevanDatabase board;
  TNetClass& all = *board.GetNetSystem().AllNets();
  TSingleNet* gnd = all.AddNewNet();
  gnd->SetName("GND");
  // The last number is the hole size: 200000 for the through pad and 0 for the surface-mount pad,
  // which decides what is counted as a hole.
  FootprintPad through{{0, 0}, 400000, 400000, kPanRound, 200000};
  FootprintPad smd{{0, 0}, 400000, 400000, kPanRound, 0};
  TElecPad a;
  TElecPad b;
  Place(a, through.pad, {0, 0}, 0, 1);
  Place(b, smd.pad, {1000000, 0}, 0, 1);
  b.SetPadID(2);
  gnd->AddPad(&a);
  gnd->AddPad(&b);
  TTrack* track = gnd->AddNewTrack();
  TDataTrackSeg seg;
  seg.SetEndPoint({1000000, 0});
  // The two segments here and the free line added below account for the 3 tracks expected.
  track->AddSeg(&seg);
  track->AddSeg(&seg);
  TDataSigFly open;
  TDataSigFly planed;
  planed.SetPlaneConnected(1);
  track->AddFly(&open);
  track->AddFly(&planed);
  TPCBLine line;
  board.GetPlanarSystem().AddLine(&line, 0);
  TPCBText text;
  board.GetPlanarSystem().AddText(&text, 0);
  TPCBComponentClass& components = *board.GetComponentSystem().FindClassByID(0);
  // A class may hold components before the test adds its own, so the total is checked against this
  // count and not a fixed number.
  const std::int32_t before = components.GetComponentCount();
  TPCBComponent* u1 = components.AddNewComponent();
  u1->GetDesignator().SetText("U1");
  TPCBComponent* r5 = components.AddNewComponent();
  r5->GetDesignator().SetText("R5");
  // Side 0 is the bottom. U1 keeps the side it was created with and is counted on top.
  r5->SetSide(0);

  const TBoardCounts counts = CountBoard(board);
  EXPECT_EQ(counts.Pads, 2);
  EXPECT_EQ(counts.PadViaHoles, 1) << "a surface-mount pad has no hole";
  EXPECT_EQ(counts.Tracks, 3);
  EXPECT_EQ(counts.Strings, 1);
  EXPECT_EQ(counts.SigFly, 1) << "a flying line joined through a plane is not counted";

  TfrmBoardInformation dialog;
  dialog.Init(&board, "Test");
  EXPECT_EQ(dialog.PageControl->currentIndex(), 1);
  EXPECT_EQ(S(dialog.PadsValueLabel->text()), "2");
  EXPECT_EQ(S(dialog.DRCViolationsValueLabel->text()), "0");
  // The total shown is one less than the number of components in the class: before + 2 in the
  // class, before + 1 on the label.
  EXPECT_EQ(S(dialog.TotalComponentValueLabel->text()), std::to_string(before + 2 - 1));
  EXPECT_EQ(S(dialog.TopComponentValueLabel->text()), "1");
  EXPECT_EQ(S(dialog.BottomComponentValueLabel->text()), "1");
  ASSERT_EQ(dialog.ComponentListViewListView->count(), 2);
  // R5 comes second, so the list keeps the order of adding and is not sorted by designator.
  EXPECT_EQ(S(dialog.ComponentListViewListView->item(1)->text()), "R5");
  EXPECT_EQ(S(dialog.LoadedValueLabel->text()), "1");
  ASSERT_EQ(dialog.NetListView->count(), 1);
  EXPECT_EQ(S(dialog.NetListView->item(0)->text()), "GND");
  Shot(dialog, "board-information");

  // A board without nets must show a zero and an empty list.
  TBrevanDatabase empty;
  TfrmBoardInformation none;
  none.Init(&empty, "Test");
  EXPECT_EQ(S(none.LoadedValueLabel->text()), "0");
  EXPECT_EQ(none.NetListView->count(), 0);
}

TEST_F(FrameSmallDialogsTest, RuleCheckOptionsStoreOnRunOnly) {
  TPCBDesignRuleSet rules;
  rules.SetMaxErrors(500);
  rules.SetCheckRoute(0);
  rules.SetShowErrors(0);
  {
    TDRCheckerDialog dialog;
    dialog.Init(&rules, "English");
    EXPECT_EQ(S(dialog.CheckUnRouteCheckBox->text()), "Check UnRoute");
    EXPECT_EQ(S(dialog.MaxErrorNumberEdit->text()), "500");
    // Cancel has to drop both kinds of input, a ticked box and a typed number, since the rules are
    // written on Run alone.
    dialog.CheckRouteCheckBox->setChecked(true);
    dialog.MaxErrorNumberEdit->setText("7");
    dialog.CancelButton->click();
    EXPECT_EQ(rules.GetCheckRoute(), 0);
    EXPECT_EQ(rules.GetMaxErrors(), 500);
  }
  TDRCheckerDialog dialog;
  dialog.Init(&rules, "Test");
  dialog.CheckRouteCheckBox->setChecked(true);
  dialog.ShowErrorCheckBox->setChecked(true);
  // An empty number box keeps the stored limit of 500 and does not stop the run; the ticked boxes
  // are stored all the same.
  dialog.MaxErrorNumberEdit->clear();
  dialog.RunDesignRuleCheckButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(rules.GetCheckRoute(), 1);
  EXPECT_EQ(rules.GetShowErrors(), 1);
  EXPECT_EQ(rules.GetMaxErrors(), 500);
  Shot(dialog, "rule-check");
}

// ---- component ----

class ComponentDialogTest : public FrameSmallDialogsTest {
 protected:
  // Places one component at 100, 100 mil with its designator 20 mil above and its comment 20 mil
  // below. Both texts have the same x as the component, so a turn or a move can be followed by
  // simple sums.
  void SetUp() override {
    FrameSmallDialogsTest::SetUp();
    Part = Board.GetComponentSystem().FindClassByID(0)->AddNewComponent();
    Part->SetPosition({1000000, 1000000});
    Part->GetDesignator().SetText("U1");
    Part->GetDesignator().SetLocation({1000000, 1200000});
    Part->GetComment().SetText("74HC00");
    Part->GetComment().SetLocation({1000000, 800000});
  }
  TBrevanDatabase Board;
  // Points to a component held by Board, so it must not be used after Board is gone.
  TPCBComponent* Part = nullptr;
  std::vector<std::string> Taken{"R1"};
};

TEST_F(ComponentDialogTest, RotationBoxIsBroughtIntoRangeAndTheTextsFollow) {
  // Leaving the box brings a number into one turn: 370 becomes 10 and -90 becomes 270. Text that
  // is no number stays as typed, so that OK can refuse it by name, and an empty box becomes 0.
  const struct {
    const char* Typed;
    const char* Shown;
  } cases[] = {{"370", "10"}, {"-90", "270"}, {"abc", "abc"}, {"12x34", "12x34"}, {"", "0"}};
  for (const auto& c : cases) {
    TFrmComponentDialog dialog;
    dialog.Init(Part, kMilScale, 0, &Taken, "Test", &Board, nullptr, {0, 0}, nullptr);
    dialog.RotationEdit->setText(QString::fromUtf8(c.Typed));
    dialog.RotationEditExit();
    EXPECT_EQ(S(dialog.RotationEdit->text()), c.Shown) << c.Typed;
  }
  TFrmComponentDialog dialog;
  dialog.Init(Part, kMilScale, 0, &Taken, "Test", &Board, nullptr, {0, 0}, nullptr);
  dialog.RotationEdit->setText("90");
  // The handler is called directly in place of a focus change. It updates the boxes of the texts;
  // the component itself is written by ApplyChanges.
  dialog.RotationEditExit();
  EXPECT_EQ(S(dialog.DeRotationEdit->text()), "90");
  // The designator 20 mil above the component turns to 20 mil left of it.
  EXPECT_EQ(S(dialog.DexlocationEdit->text()), "80Mils");
  EXPECT_EQ(S(dialog.DeYLocationEdi->text()), "100Mils");
  dialog.ApplyChanges();
  EXPECT_EQ(Part->GetRotation(), 900000);
  // The offset from the component turns from (0, 200000) to (-200000, 0), which puts the
  // designator at 800000, 1000000.
  EXPECT_EQ(Part->GetDesignator().GetLocation(), (TPoint{800000, 1000000}));
}

// OK with a box that reads as no location or no angle: the message names the
// box, the dialog stays open and the component is as it was.
TEST_F(ComponentDialogTest, OkRefusesALocationOrRotationItCannotRead) {
  const struct {
    const char* Name;
    // A pointer to member, so one loop can type into a different box of a new dialog for each row.
    QLineEdit* TFrmComponentDialog::*Box;
    const char* Typed;
    const char* Refusal;
  } cases[] = {
      {"location", &TFrmComponentDialog::XLocationEdit, "abc",
       "X Location: \"abc\" is not a coordinate on the board"},
      {"designator location", &TFrmComponentDialog::DeYLocationEdi, "1,5",
       "Designator Y: \"1,5\" is not a coordinate on the board"},
      {"comment rotation", &TFrmComponentDialog::ComRotationEdit, "ninety",
       "Comment Rotation: \"ninety\" is not an angle in degrees"},
  };
  for (const auto& c : cases) {
    TFrmComponentDialog dialog;
    dialog.Init(Part, kMilScale, 0, &Taken, "Test", &Board, nullptr, {0, 0}, nullptr);
    // A valid change typed next to the bad one. If boxes were stored as they are read, the
    // component would move to y 1500000 and the position check would fail.
    dialog.yLocationEdit->setText("150");
    (dialog.*c.Box)->setText(c.Typed);
    Script.Clear();
    dialog.OkBrn->click();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted)) << c.Name;
    EXPECT_EQ(Texts(), std::vector<std::string>{c.Refusal}) << c.Name;
    EXPECT_EQ(Part->GetPosition(), (TPoint{1000000, 1000000})) << c.Name;
    EXPECT_EQ(Part->GetDesignator().GetLocation(), (TPoint{1000000, 1200000})) << c.Name;
  }
}

TEST_F(ComponentDialogTest, OkMovesTheComponentAndItsUntouchedTexts) {
  {
    TFrmComponentDialog dialog;
    dialog.Init(Part, kMilScale, 0, &Taken, "Test", &Board, nullptr, {0, 0}, nullptr);
    dialog.XLocationEdit->setText("100.0009");  // 9 units away
    dialog.ApplyChanges();
    EXPECT_EQ(Part->GetPosition(), (TPoint{1000000, 1000000}));
    // The texts take the offset even when the component stays.
    EXPECT_EQ(Part->GetDesignator().GetLocation(), (TPoint{1000009, 1200000}));
    // Puts the texts back after the shift of 9 units, so the next dialog starts from round
    // offsets.
    Part->GetDesignator().SetLocation({1000000, 1200000});
    Part->GetComment().SetLocation({1000000, 800000});
  }
  {
    TFrmComponentDialog dialog;
    dialog.Init(Part, kMilScale, 0, &Taken, "Test", &Board, nullptr, {0, 0}, nullptr);
    // Enter while still in the X box: the component moves, the texts by the
    // same offset because their boxes were left alone.
    dialog.XLocationEdit->setText("150");
    dialog.CoTextEdit->setText("  ");
    dialog.ApplyChanges();
    // 150 mil is 1500000, an offset of 500000 in x, and the designator goes from 1000000 to
    // 1500000 with it.
    EXPECT_EQ(Part->GetPosition(), (TPoint{1500000, 1000000}));
    EXPECT_EQ(Part->GetDesignator().GetLocation(), (TPoint{1500000, 1200000}));
    EXPECT_EQ(Part->GetComment().GetText(), "74HC00") << "an empty text box keeps the text";
  }
  {
    // Leaving the X box shows the texts' new locations first.
    TFrmComponentDialog dialog;
    dialog.Init(Part, kMilScale, 0, &Taken, "Test", &Board, nullptr, {0, 0}, nullptr);
    // From 150 to 200 mil. The designator sits straight above the component, so its x box must
    // show the same 200 mil.
    dialog.XLocationEdit->setText("200");
    dialog.XLocationEditExit();
    EXPECT_EQ(S(dialog.DexlocationEdit->text()), "200Mils");
    // Entry 1 is the bottom side. Both texts have to go along: to layer 70 and mirrored.
    dialog.LayerComboBox->setCurrentIndex(1);
    dialog.ApplyChanges();
    EXPECT_EQ(Part->GetSide(), 0);
    for (const TPCBText* text : {&Part->GetDesignator(), &Part->GetComment()}) {
      EXPECT_EQ(text->GetLayer(), 70);
      EXPECT_EQ(text->GetMirror(), 1);
    }
    Shot(dialog, "component");
  }
  // Several selected: the location and designator boxes are disabled; Cancel
  // changes nothing.
  TFrmComponentDialog dialog;
  // The third argument, 1, marks several selected components. Location and designator belong to
  // one component, so their boxes are closed.
  dialog.Init(Part, kMilScale, 1, &Taken, "Test", &Board, nullptr, {0, 0}, nullptr);
  for (QWidget* w : std::initializer_list<QWidget*>{dialog.XLocationEdit, dialog.yLocationEdit,
                                                     dialog.DesignatorTextEdit, dialog.DexlocationEdit,
                                                     dialog.ComYLocationEdit})
    EXPECT_FALSE(w->isEnabled());
  dialog.LockedCheckBox->setChecked(true);
  dialog.CanceBtn->click();
  EXPECT_EQ(Part->GetLocked(), 0);
}

// ---- polygon pour ----

TEST_F(FrameSmallDialogsTest, PolygonPourSettings) {
  TBrevanDatabase board;
  TSingleNet* gnd = board.GetNetSystem().AllNets()->AddNewNet();
  gnd->SetName("GND");
  TSmartCopper pour;
  pour.SetLayer(1);
  // The area is in square mils, unlike the lengths: 1550 times 0.0254 squared is about 1 square
  // millimetre.
  pour.SetIslandArea(1550);
  pour.SetTrackWidth(100000);
  pour.SetGridSize(200000);
  {
    // Millimetres: the area shows about 1 and comes back exact.
    TPolygonPourForm dialog;
    dialog.InitDialog(&pour, kMillimetreScale, "Test", &board);
    EXPECT_NEAR(dialog.AreaEdit->text().toDouble(), 1.0, 0.001);
    EXPECT_EQ(S(dialog.ConnectNetComboBox->currentText()), "No Net") << "a new pour has net id 0";
    // OK with no box touched must return the stored integers exactly, although the millimetre
    // texts are rounded.
    dialog.OkButtonClick();
    EXPECT_EQ(pour.GetIslandArea(), 1550);
    EXPECT_EQ(pour.GetTrackWidth(), 100000);
    EXPECT_EQ(pour.GetGridSize(), 200000);
    EXPECT_EQ(pour.GetNetId(), 0);
  }
  {
    // Mils: the island box makes a solid 20 mil pour; another net is taken by name.
    TPolygonPourForm dialog;
    dialog.InitDialog(&pour, kMilScale, "Test", &board);
    // Ticking the box sets width and grid to the same 20 mil and closes the width box, so the old
    // width of 10 mil and its text are replaced.
    dialog.AreaCheckBox->click();
    EXPECT_EQ(S(dialog.SolidRemoveLessEdit->text()), "20Mils");
    EXPECT_EQ(S(dialog.HatchedGridSizeEdit->text()), "20Mils");
    EXPECT_FALSE(dialog.SolidRemoveLessEdit->isEnabled());
    dialog.ConnectNetComboBox->setCurrentText(QStringLiteral("GND"));
    dialog.Hatch45Radio->setChecked(true);
    dialog.OkButtonClick();
    EXPECT_EQ(pour.GetTrackWidth(), 200000);
    EXPECT_EQ(pour.GetGridSize(), 200000);
    EXPECT_EQ(pour.GetRemoveIslands(), 1);
    EXPECT_EQ(pour.GetHatchMode(), 1);
    EXPECT_EQ(pour.GetNetId(), gnd->GetNetID());
    EXPECT_EQ(pour.GetNetName(), "GND");
    Shot(dialog, "polygon-pour");
  }
  // A layer no longer enabled: nothing chosen, the layer kept; a typed net that
  // is no item and a width below 5 mil.
  pour.SetLayer(40);
  // The island box closes the width box, so the flag is taken back before a width is typed.
  pour.SetRemoveIslands(0);
  TPolygonPourForm dialog;
  dialog.InitDialog(&pour, kMilScale, "Test", &board);
  EXPECT_EQ(dialog.LayerComboBox->currentIndex(), -1);
  // A name that matches no entry leaves the net as it was, here GND from the dialog before.
  dialog.ConnectNetComboBox->setCurrentText(QStringLiteral("NOPE"));
  // A width below the lower limit is raised and not refused: 2 mil is stored as 5 mil, 50000.
  dialog.SolidRemoveLessEdit->setText("2");
  dialog.OkButtonClick();
  EXPECT_EQ(pour.GetLayer(), 40);
  EXPECT_EQ(pour.GetNetId(), gnd->GetNetID());
  EXPECT_EQ(pour.GetTrackWidth(), 50000);
}

// ---- jump, paste array, help ----

TEST_F(FrameSmallDialogsTest, JumpDialogRefusesAnEmptyDesignator) {
  std::string designator = "old";
  TJumpComponentDlg dialog;
  // The dialog keeps the pointer and writes the string on an accepted OK, so the string must live
  // as long as the dialog is in use.
  dialog.Init(&designator, "Test");
  EXPECT_FALSE(dialog.OkButtonClick());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Please Fill Component Designator!"});
  EXPECT_EQ(designator, "old");
  dialog.EditDesignatorValue->setText("r5");
  EXPECT_TRUE(dialog.OkButtonClick());
  // Stored as typed; the dialog does not change the case.
  EXPECT_EQ(designator, "r5");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  Shot(dialog, "jump-component");
}

TEST_F(FrameSmallDialogsTest, PasteArrayConversions) {
  // The spacing is an angle and reads 22.5 in both scales, while the increment of 1000000 shows as
  // 100 mil or 2.54 mm.
  for (const std::int32_t scale : {kMilScale, kMillimetreScale}) {
    TArraySetup settings;
    settings.HorizontalIncrement = 1000000;
    settings.Spacing = 225000;
    TPasteArrayDialog dialog;
    dialog.Init(&settings, scale, "English");
    EXPECT_EQ(S(dialog.SpacingEdit->text()), "22.5") << scale;
    if (scale == kMilScale) EXPECT_EQ(S(dialog.HorizontalIncrementEdit->text()), "100Mils");
    else EXPECT_EQ(S(dialog.HorizontalIncrementEdit->text()), "2.54mm");
    dialog.StoreSettings();
    EXPECT_EQ(settings.Spacing, 225000) << scale;
    EXPECT_EQ(settings.HorizontalIncrement, 1000000) << "an untouched box keeps its exact value";
    dialog.HorizontalIncrementEdit->setText(scale == kMilScale ? "100mil" : "2.54");
    dialog.StoreSettings();
    // One millimetre is 393700 units, so 2.54 retyped gives 999998, two short of the stored
    // 1000000. That is why a box left alone must not be read back from its text.
    EXPECT_EQ(settings.HorizontalIncrement, scale == kMilScale ? 1000000 : 999998) << scale;
  }
  TArraySetup settings;
  // 4 units are 0.0004 degrees, which shows as 0. The value tells later whether the stored spacing
  // was kept or rewritten from the text.
  settings.Spacing = 4;
  TPasteArrayDialog dialog;
  dialog.Init(&settings, kMilScale, "English");
  EXPECT_EQ(S(dialog.SpacingEdit->text()), "0");
  EXPECT_TRUE(dialog.HorizontalCountEdit->isEnabled());
  EXPECT_FALSE(dialog.SpacingEdit->isEnabled());
  // The type decides which boxes are open: counts for the first type, spacing for the circular
  // one.
  dialog.CircularRadio->click();
  EXPECT_FALSE(dialog.HorizontalCountEdit->isEnabled());
  EXPECT_TRUE(dialog.SpacingEdit->isEnabled());
  // The boxes of the closed type get a mix of readable and unreadable text to show that neither
  // kind blocks OK.
  dialog.HorizontalIncrementEdit->setText("100");
  dialog.VerticalIncrementEdit->setText("abc");
  dialog.HorizontalCountEdit->setText("3");
  dialog.VerticalCountEdit->setText("x");
  dialog.SpacingEdit->setText("bad");
  dialog.ItemCountEdit->setText("6");
  // A box of the chosen type that cannot be read is refused and nothing is
  // stored; the disabled boxes of the other type keep their values.
  EXPECT_FALSE(dialog.StoreSettings());
  // Unlike the test-point dialog, this one checks before it stores: item count and type still have
  // their starting values although 6 was readable.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Spacing(Degrees): \"bad\" is not an angle in degrees"});
  EXPECT_EQ(settings.ItemCount, 1);
  EXPECT_EQ(settings.ArrayType, 0);
  // An empty spacing box is accepted and means no change, so the 4 units survive.
  dialog.SpacingEdit->clear();
  EXPECT_TRUE(dialog.StoreSettings());
  // In the closed boxes, text that can be read is stored, 100 mil and a count of 3, while "abc"
  // and "x" leave the starting values of 100000 and 1.
  EXPECT_EQ(settings.HorizontalIncrement, 1000000);
  EXPECT_EQ(settings.VerticalIncrement, 100000);
  EXPECT_EQ(settings.HorizontalCount, 3);
  EXPECT_EQ(settings.VerticalCount, 1);
  EXPECT_EQ(settings.Spacing, 4);
  EXPECT_EQ(settings.ItemCount, 6);
  EXPECT_EQ(settings.ArrayType, 1);
  Shot(dialog, "paste-array");
}

TEST_F(FrameSmallDialogsTest, HelpFileOpensOnlyWhenItExists) {
  std::vector<std::string> opened;
  // Stands in for the program that shows the file: it records the path and reports success, so
  // nothing is started during the test.
  const auto opener = [&](const std::string& path) {
    opened.push_back(path);
    return true;
  };
  EXPECT_FALSE(OpenHelpFile("help\\PCB_EnglishHelp.chm", opener));
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("PCB_EnglishHelp.chm is missing."), std::string::npos);
  std::filesystem::create_directories(Folder->Path / "help");
  // The unnamed stream closes at the end of the statement, so the file is complete before the next
  // call looks for it.
  std::ofstream(Folder->Path / "help" / "PCB_EnglishHelp.chm") << "help";
  EXPECT_TRUE(OpenHelpFile("help\\PCB_EnglishHelp.chm", opener));
  ASSERT_EQ(opened.size(), 1u);
  // Compares the files and not the path texts, because the name is given with a backslash and may
  // come back in another form.
  EXPECT_TRUE(std::filesystem::equivalent(opened[0], Folder->Path / "help" / "PCB_EnglishHelp.chm"));
  // Still the one message from the first call: opening a file that exists shows no box.
  EXPECT_EQ(Texts().size(), 1u);
}

}  // namespace
}  // namespace board
