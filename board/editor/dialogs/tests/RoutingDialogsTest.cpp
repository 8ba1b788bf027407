// The net, track and via dialogs driven through their fields offscreen: the width
// rule by online-check mode (a net without a width rule included), the name
// check, the absolute track coordinates, the via's position relative to the
// origin and the via styles it may take.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/PcbNetDialog.h"
#include "board/editor/dialogs/PcbTrackDialog.h"
#include "board/editor/dialogs/PcbViaDialog.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/display/LayerStack.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// Net "GND" (1) with two tracks of one segment each, 10 and 12 mil wide, bound to
// the default width rule (1 to 50 mil); net "VCC" (2) without tracks or rules.
class RoutingDialogTest : public DialogTest {
 protected:
  // Builds the nets from scratch for each test. Only GND is given a rule; VCC has none, which the
  // test for nets without a width rule depends on.
  void SetUp() override {
    DialogTest::SetUp();
    WriteCaptions("");
    Gnd = Nets.AddNewNet();
    Gnd->SetName("GND");
    Vcc = Nets.AddNewNet();
    Vcc->SetName("VCC");
    for (std::int32_t width : {100000, 120000}) {
      TTrack* track = Gnd->AddNewTrack();
      track->SetStartPoint({0, 0});
      track->SetEndPoint({500000, 0});
      TTrackSeg* seg = track->AppendNewSeg();
      seg->SetStartPoint({0, 0});
      seg->SetEndPoint({500000, 0});
      seg->SetWidth(width);
    }
    Gnd->SetRule(&Rules, 2, 1);
  }
  // Collects the widths track by track and segment by segment, so for GND the first entry belongs
  // to track 0 and the second to track 1.
  std::vector<std::int32_t> Widths(const TSingleNet& net) const {
    std::vector<std::int32_t> widths;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
      for (std::int32_t s = 0; s < net.GetTrack(t)->GetSegCount(); ++s)
        widths.push_back(net.GetTrack(t)->GetSeg(s)->GetWidth());
    return widths;
  }
  // Declared before the nets, so it is destroyed after them; GND is given its address in SetUp.
  TPCBDesignRuleSet Rules;
  TNetSystem Nets;
  // Both pointers refer to nets created by the net system above and are not owned here.
  TSingleNet* Gnd = nullptr;
  TSingleNet* Vcc = nullptr;
};

TEST_F(RoutingDialogTest, NetWidthFollowsTheRuleByOnlineCheckMode) {
  {
    TPcbNetDialog dialog;
    dialog.InitDialog(Gnd, kMilScale, "Test", nullptr, 0, &Rules, &Nets);
    EXPECT_TRUE(dialog.WidthEdit->isEnabled());
    // One box cannot show both 10 and 12 mil, so it stays blank. OK then has to read blank as
    // "leave the widths alone", not as 0.
    EXPECT_TRUE(dialog.WidthEdit->text().isEmpty()) << "the widths differ";
    ASSERT_TRUE(dialog.OKButtonClick());
    EXPECT_EQ(Widths(*Gnd), (std::vector<std::int32_t>{100000, 120000})) << "an empty box changes no width";
  }
  // A width refused keeps the dialog open (OK false) and the net as it was;
  // `asked` is the box shown, empty for none (mode 1 asks, and is answered No).
  struct Case {
    std::uint8_t mode;
    const char* width;
    std::int32_t expected;
    const char* asked;
  } cases[] = {
      {0, "60", 100000, "Width 60Mils lies outside the width rule of net GND (1Mils to 50Mils)"},
      {1, "60", 100000, "This Value has exceed Width Range, whether Yes or not to continue ?"},
      {2, "60", 600000, ""},
      {3, "60", 600000, ""},
      {0, "20", 200000, ""},
      {1, "0.5mm", 196850, ""},
      {3, "abc", 100000, "Width: \"abc\" is not a length of 0 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.width);
    // Brings both segments back to 10 mil. That undoes the case before and makes the widths equal,
    // so the box has a value to show.
    for (std::int32_t t = 0; t < 2; ++t) Gnd->GetTrack(t)->GetSeg(0)->SetWidth(100000);
    Gnd->SetVisible(1);
    Script.Clear();
    // Queued for every case, although only the question in mode 1 needs an answer. The Clear at
    // the start of the next round removes one that was not used.
    Script.Push(platform::MsgResult::No);
    TPcbNetDialog dialog;
    dialog.InitDialog(Gnd, kMilScale, "Test", nullptr, c.mode, &Rules, &Nets);
    EXPECT_EQ(S(dialog.WidthEdit->text()), "10Mils");
    dialog.WidthEdit->setText(c.width);
    // A second, unrelated change made in every case. Visibility may drop to 0 only when the width
    // is accepted, which shows that a refused OK writes nothing at all.
    dialog.ShowCheckBox->setChecked(false);
    const bool taken = *c.asked == '\0';
    EXPECT_EQ(dialog.OKButtonClick(), taken);
    EXPECT_EQ(Texts(), taken ? std::vector<std::string>{} : std::vector<std::string>{c.asked});
    EXPECT_EQ(Widths(*Gnd), (std::vector<std::int32_t>{c.expected, c.expected}));
    EXPECT_EQ(Gnd->GetVisible(), taken ? 0 : 1) << "the other changes go with the width";
  }
  Script.Clear();
}

TEST_F(RoutingDialogTest, ANetWithoutWidthRuleTakesAnyWidthInEveryMode) {
  TTrack* track = Vcc->AddNewTrack();
  track->AppendNewSeg()->SetWidth(100000);
  // The widths run from 100 to 103 mil, all above the 50 that limits GND. A different one per mode
  // means no pass can succeed on the value left by the one before.
  for (std::uint8_t mode : {0, 1, 2, 3}) {
    TPcbNetDialog dialog;
    dialog.InitDialog(Vcc, kMilScale, "Test", nullptr, mode, &Rules, &Nets);
    dialog.WidthEdit->setText(QString::number(100 + mode));
    ASSERT_TRUE(dialog.OKButtonClick());
    EXPECT_EQ(Widths(*Vcc), std::vector<std::int32_t>{(100 + mode) * 10000});
  }
  // The track dialog gets the same treatment in mode 0, the mode that refuses a width outside a
  // rule when there is one.
  TPcbTrackDialog dialog;
  dialog.InitDialog(track, kMilScale, "Test", nullptr, 0, &Rules, &Nets);
  dialog.WidthEdit->setText("200");
  ASSERT_TRUE(dialog.OkButtonClick());
  EXPECT_EQ(track->GetSeg(0)->GetWidth(), 2000000);
}

TEST_F(RoutingDialogTest, NetNamesAreUniqueAndANetWithoutSegmentsHasNoWidth) {
  TPcbNetDialog dialog;
  dialog.InitDialog(Vcc, kMilScale, "Test", nullptr, 3, &Rules, &Nets);
  EXPECT_FALSE(dialog.WidthEdit->isEnabled());
  // Differs from the existing name only in case, and that is enough for it to count as taken.
  dialog.NameEdit->setText("gnd");
  // click() is used rather than setChecked so that the clicked signal fires and the colour panel
  // is enabled.
  dialog.ColorEnCheckBox->click();
  EXPECT_TRUE(dialog.ColorPanel->isEnabled());
  EXPECT_FALSE(dialog.OKButtonClick());
  dialog.show();
  // Enter runs through this action, which is found by object name. It must respect the refusal as
  // the button does and not close the dialog on its own.
  dialog.findChild<QAction*>("OK1")->trigger();
  EXPECT_TRUE(dialog.isVisible()) << "Enter keeps it open too";
  EXPECT_EQ(Vcc->GetName(), "VCC");
  // The colour box was ticked before the refused OK, so a 0 here shows that the name is checked
  // before anything is written.
  EXPECT_EQ(Vcc->GetUseOwnColor(), 0);
  EXPECT_TRUE(Script.Asked().empty()) << "no message";
  dialog.NameEdit->setText("VCC2");
  // The own-colour box is still ticked from before, so this OK stores the new name, the colour and
  // the flag together.
  dialog.SetPanelColor(0x0000FF);
  ASSERT_TRUE(dialog.OKButtonClick());
  EXPECT_EQ(Vcc->GetName(), "VCC2");
  EXPECT_EQ(Vcc->GetColor(), 0x0000FF);
  EXPECT_EQ(Vcc->GetUseOwnColor(), 1);
}

TEST_F(RoutingDialogTest, TrackDialogShowsAbsolutePointsAndChangesOnlyItsSegments) {
  TTrack* track = Gnd->GetTrack(1);
  // Moves only the start of the track, not its segment. InitDialog takes no origin here, so the
  // box shows the stored 1500000 as 150 mils.
  track->SetStartPoint({1500000, 20000});
  TPcbTrackDialog dialog;
  dialog.InitDialog(track, kMilScale, "Test", nullptr, 0, &Rules, &Nets);
  EXPECT_EQ(S(dialog.NetNameEdit->text()), "GND");
  EXPECT_EQ(S(dialog.StartXEdit->text()), "150Mils");
  EXPECT_EQ(S(dialog.StartYEdit->text()), "2Mils");
  EXPECT_FALSE(dialog.StartXEdit->isEnabled());
  EXPECT_FALSE(dialog.EndYEdit->isEnabled());
  // Only this track's own segments count. The net as a whole has two widths, and its dialog would
  // show a blank box.
  EXPECT_EQ(S(dialog.WidthEdit->text()), "12Mils");
  dialog.WidthEdit->setText("60");  // outside the rule in mode 0: refused, nothing changed
  dialog.LockedCheckBox->setChecked(true);
  EXPECT_FALSE(dialog.OkButtonClick());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Width 60Mils lies outside the width rule of net GND (1Mils to 50Mils)"});
  EXPECT_EQ(Widths(*Gnd), (std::vector<std::int32_t>{100000, 120000}));
  EXPECT_EQ(track->GetLocked(), 0);
  // Back within the rule. The lock ticked before the refused attempt is still in the dialog and is
  // stored now.
  dialog.WidthEdit->setText("12");
  ASSERT_TRUE(dialog.OkButtonClick());
  EXPECT_EQ(track->GetLocked(), 1);
  // The track is locked by this point, and its width can still be changed. The other track of the
  // net has to stay at 10 mil.
  TPcbTrackDialog again;
  again.InitDialog(track, kMilScale, "Test", nullptr, 0, &Rules, &Nets);
  again.WidthEdit->setText("30");
  ASSERT_TRUE(again.OkButtonClick());
  EXPECT_EQ(Widths(*Gnd), (std::vector<std::int32_t>{100000, 300000}));
}

TEST_F(RoutingDialogTest, ViaDialogPositionFlagsAndFittingStyles) {
  TLayerStack layers;
  TViaGroup styles;  // 1 "Standard", through
  const struct {
    const char* name;
    std::int32_t start, end;
  } partial[] = {{"Blind12", 1, 2}, {"Blind12b", 1, 2}, {"Blind13", 1, 3}};
  for (const auto& p : partial) {
    // AddNew returns a number one above the index that GetVia expects. The three styles follow
    // "Standard", so their style IDs are 2, 3 and 4.
    TVia* style = styles.GetVia(styles.AddNew() - 1);
    style->SetName(p.name);
    style->SetThrough(0);
    style->SetStartLayer(p.start);
    style->SetEndLayer(p.end);
  }
  TTrack* track = Gnd->GetTrack(0);
  auto owned = std::make_unique<TElecVia>();
  // Taken before ownership moves to the track below. The pointer stays valid because the via
  // object itself does not move and the track keeps it alive.
  TElecVia* via = owned.get();
  via->SetViaGroup(&styles);
  via->SetViaStyleID(1);
  via->SetNetID(Gnd->GetNetID());
  via->SetPosition({1500000, 1500000});
  track->AddViaObject(std::move(owned));

  // Runs one complete edit in a new dialog, so each call starts from the via as the last one left
  // it. Y is never typed, and its coordinate must therefore never change.
  const auto run = [&](const char* style, const char* x) {
    TPcbViaDialog dialog;
    dialog.InitDialog(via, &styles, "Test", {1000000, 1000000}, kMilScale, &layers, &Nets);
    EXPECT_EQ(S(dialog.NetNameEdit->text()), "GND");
    dialog.ViaNameComboBox->setCurrentText(style);
    dialog.LocationXEdit->setText(x);
    dialog.TestTopEn->setChecked(true);
    EXPECT_TRUE(dialog.OKButtonClick());
  };
  {
    TPcbViaDialog dialog;
    dialog.InitDialog(via, &styles, "Test", {1000000, 1000000}, kMilScale, &layers, &Nets);
    EXPECT_EQ(S(dialog.LocationXEdit->text()), "50Mils");
    EXPECT_EQ(S(dialog.LocationYEdit->text()), "50Mils");
    EXPECT_EQ(S(dialog.ViaNameComboBox->currentText()), "Standard");
  }
  {
    // Millimetres round the shown position; OK without an edit keeps it.
    via->SetPosition({1500017, 1499983});
    TPcbViaDialog dialog;
    dialog.InitDialog(via, &styles, "Test", {1000000, 1000000}, kMillimetreScale, &layers, &Nets);
    EXPECT_TRUE(dialog.OKButtonClick());
    EXPECT_EQ(via->GetPosition(), (TPoint{1500017, 1499983}));
    // Back to round numbers, which the position checks further down rely on.
    via->SetPosition({1500000, 1500000});
  }
  // 60 mil from the origin at 1000000 gives 1600000. The position and test point are taken even
  // though the chosen style is not.
  run("Blind12", "60");
  EXPECT_EQ(via->GetViaStyleID(), 1) << "a through via keeps its style";
  EXPECT_EQ(via->GetPosition().X, 1600000);
  EXPECT_EQ(via->GetPosition().Y, 1500000);
  EXPECT_EQ(via->GetTestPointTop(), 1);
  // Set on the via directly, since the dialog would not let a through via become a blind one.
  // Style 2 spans layers 1 to 2, as "Blind12b" does, but "Blind13" ends on layer 3.
  via->SetViaStyleID(2);
  run("Blind12b", "");
  EXPECT_EQ(via->GetViaStyleID(), 3) << "same span, taken";
  run("Blind13", "");
  EXPECT_EQ(via->GetViaStyleID(), 3) << "other span, kept";
  EXPECT_EQ(via->GetPosition().X, 1600000) << "an empty box keeps the coordinate";
  {
    // A location that reads as none: refused with a message, the via as it was.
    TPcbViaDialog dialog;
    dialog.InitDialog(via, &styles, "Test", {1000000, 1000000}, kMilScale, &layers, &Nets);
    // The second character is the letter O, not a zero, so the text does not read as a number.
    dialog.LocationYEdit->setText("7O");
    // A further change that must be lost with the refused location: the flag was set by the
    // earlier runs and has to be 1 afterwards.
    dialog.TestTopEn->setChecked(false);
    Script.Clear();
    EXPECT_FALSE(dialog.OKButtonClick());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Location Y: \"7O\" is not a coordinate on the board"});
    EXPECT_EQ(via->GetPosition(), (TPoint{1600000, 1500000}));
    EXPECT_EQ(via->GetTestPointTop(), 1);
  }
}

}  // namespace
}  // namespace board
