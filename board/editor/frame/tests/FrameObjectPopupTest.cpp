// The object popup's items through their menu actions, the selection widening
// commands, the editing keys (Space, Shift+Space, Escape, Q) and the small board
// commands, on the small board: R1 at (0, 0) and R2 at (1000000, 0), their pads
// 1 on net "A" with a routed track between them (R1's pad 2 is on no net once
// the board is opened).
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/dialogs/FootprintChooserDialog.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/check/ErrorInfo.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/display/FigFilter.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/document/tests/BoardFixture.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

// Fixture that opens the small board for a test and replaces the frame's dialog runner with one
// that notes the window title and answers Rejected, so a command that opens a dialog comes back at
// once. The Select overloads do two things that belong together: they set the object's own
// selected flag and enter it in the frame's selection, and the tests check both sides afterwards.
// The table test runs TearDown and SetUp again between its cases, so both have to stay repeatable
// on one fixture object.
class FrameObjectPopupTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    OpenSmallBoard();
    Frame->PCBiniData->SetOnlineDRCMode(kOnlineOff);
    // Titles are appended in the order the dialogs open. SetUp does not empty the list, so a test
    // that calls SetUp again has to clear it itself.
    Frame->ExecDialog = [this](QDialog& dialog) {
      Dialogs.push_back(dialog.windowTitle().toStdString());
      return static_cast<int>(QDialog::Rejected);
    };
  }

  TBrevanSelection& Sel() { return *Frame->SelectDatabase; }
  // The lookup result is dereferenced at once, so the part must exist. A check that a part is gone
  // calls FindComponentByDesignator directly and compares with nullptr, as the Delete1 case does.
  TPCBComponent& Part(const std::string& designator) { return *Frame->FindComponentByDesignator(designator); }
  TElecPad& PadOf(const std::string& designator, const char* pad) { return *Part(designator).FindPadByName(pad); }
  // Same rule as for Part: the net has to exist, and the RemoveConnection1 case therefore looks up
  // the net itself.
  TSingleNet& Net(const char* name) { return *Db().GetNetSystem().AllNets()->FindNetByName(name); }
  TTrack& TrackA() { return *Net("A").GetTrack(0); }

  void Select(TPCBComponent& c) {
    c.SetSelected(1);
    Sel().AddSelectedComponent(&c);
  }
  void Select(TElecPad& p) {
    p.SetSelected(1);
    Sel().AddSelectedPad(&p);
  }
  void Select(TTrack& t) {
    t.SetSelected(1);
    Sel().AddSelectedTrack(&t);
  }
  void Select(TTrackSeg& s) {
    s.SetSelected(1);
    Sel().AddSelectedTrackSeg(&s);
  }
  // Looks the item up by its Qt object name among the popup's children. An unknown name gives
  // nullptr, so the caller asserts before using it.
  QAction* Item(const char* name) { return Frame->Fig2OprateMenu->findChild<QAction*>(name); }

  std::vector<std::string> Dialogs;
  platform::ScriptedMessageBox Script;
  // Declared after Script because it keeps a pointer to it: members are destroyed in reverse
  // order, so the handler is gone before the script it points to.
  platform::ScopedMessageBoxHandler Box{&Script};
};

// Each item of the popup, chosen from the menu, reaches the command it names;
// the items with a key carry it as their shortcut.
TEST_F(FrameObjectPopupTest, EveryItemReachesItsCommand) {
  // The popup's Copy2 and Cut2 are observed through these two actions, handed to the frame as the
  // main window's own, which count how often they are triggered.
  QAction copy, cut;
  int copies = 0, cuts = 0;
  QObject::connect(&copy, &QAction::triggered, [&] { ++copies; });
  QObject::connect(&cut, &QAction::triggered, [&] { ++cuts; });
  Frame->MainControls().MainCopy = &copy;
  Frame->MainControls().MainCut = &cut;

  // Item is the object name of the action and Key its expected shortcut, blank for none. Prepare
  // builds the selection the item works on and must be set; Check may be nullptr, and then the
  // case proves only that the item exists, has its key and can be triggered.
  struct Case {
    const char* Item;
    const char* Key;
    std::function<void(FrameObjectPopupTest&)> Prepare;
    std::function<void(FrameObjectPopupTest&)> Check;
  };
  auto r2 = [this](FrameObjectPopupTest&) { Select(Part("R2")); };
  auto both = [this](FrameObjectPopupTest&) {
    Select(Part("R1"));
    Select(Part("R2"));
  };
  // The board is opened anew for each case, but copy, cut, the counters and Dialogs outlive a
  // round, so what one case does to them reaches the next unless the loop puts it right.
  const std::vector<Case> cases = {
      {"QueryModify1", "Ctrl+Q", [this](FrameObjectPopupTest&) { Select(TrackA()); },
       [this](FrameObjectPopupTest&) { EXPECT_EQ(Dialogs.size(), 1u); }},
      {"EditFootPrint1", "", r2,
       [this](FrameObjectPopupTest&) {
         EXPECT_EQ(Dialogs, std::vector<std::string>{"Modify FootPrint"});
       }},
      {"Delete1", "Del", r2, [this](FrameObjectPopupTest&) { EXPECT_EQ(Frame->FindComponentByDesignator("R2"), nullptr); }},
      {"Copy2", "", r2, [&](FrameObjectPopupTest&) { EXPECT_EQ(copies, 1); }},
      {"Cut2", "", r2, [&](FrameObjectPopupTest&) { EXPECT_EQ(cuts, 1); }},
      {"RemoveConnection1", "", [this](FrameObjectPopupTest&) { Select(TrackA()); },
       [this](FrameObjectPopupTest&) { EXPECT_EQ(Db().GetNetSystem().AllNets()->FindNetByName("A"), nullptr); }},
      {"Move1", "Ctrl+E", r2, [this](FrameObjectPopupTest&) { EXPECT_EQ(Frame->EditTool, MoveSelection); }},
      {"Rotate2", "Ctrl+R", r2, [this](FrameObjectPopupTest&) { EXPECT_NE(Part("R2").GetRotation(), 0); }},
      {"SpecialLocation1", "Shift+R", r2, nullptr},
      {"Spin2", "Ctrl+I", r2, [this](FrameObjectPopupTest&) { EXPECT_EQ(Frame->EditTool, SpinSelection); }},
      {"FlipSide1", "Ctrl+P", r2,
       [this](FrameObjectPopupTest&) {
         // The last command is at count - 1, so an empty log would ask for index -1; the assertion
         // ends the check before that.
         ASSERT_GT(Frame->UndoLog->GetCommandCount(), 0);
         EXPECT_EQ(Frame->UndoLog->GetCommand(Frame->UndoLog->GetCommandCount() - 1)->GetOperationCode(), 150);
       }},
      {"Align1", "Ctrl+L", both, nullptr},
      {"AlignLeft1", "", both, [this](FrameObjectPopupTest&) { EXPECT_EQ(Part("R2").GetPosition().X, 0); }},
      {"AlignRight1", "", both,
       [this](FrameObjectPopupTest&) { EXPECT_EQ(Part("R1").GetPosition().X, 1000000); }},
      {"Disperse1", "", both,
       [this](FrameObjectPopupTest&) { EXPECT_GT(Frame->UndoLog->GetCommandCount(), 0); }},
      {"Route1", "F2", r2, [this](FrameObjectPopupTest&) { EXPECT_EQ(Frame->PlaceTool, RouteManual); }},
      {"DynamicRoute1", "F3",
       [this](FrameObjectPopupTest&) {
         // SetUp chose kOnlineOff, while the routing items are enabled at mode 0 alone, as the
         // test of the routing items shows, so this case sets mode 0 before it triggers the item.
         Frame->PCBiniData->SetOnlineDRCMode(0);
         Select(Part("R2"));
       },
       [this](FrameObjectPopupTest&) { EXPECT_EQ(Frame->PlaceTool, RouteDynamic); }},
      {"RouteLoop1", "Ctrl+J", r2, [this](FrameObjectPopupTest&) { EXPECT_EQ(Frame->PlaceTool, RouteManual); }},
      {"AddVia2", "", r2, [this](FrameObjectPopupTest&) { EXPECT_EQ(Frame->PlaceTool, PlaceVia); }},
      {"AddTestPoint1", "", r2, [this](FrameObjectPopupTest&) { EXPECT_EQ(Frame->PlaceTool, PlaceVia); }},
      {"SelectComponent1", "", [this](FrameObjectPopupTest&) { Select(PadOf("R2", "1")); },
       [this](FrameObjectPopupTest&) {
         // The pad is exchanged for the part that owns it: R2 is listed once and the pad has left
         // the selection.
         ASSERT_EQ(Sel().GetSelectedComponentCount(), 1);
         EXPECT_EQ(Sel().GetSelectedComponent(0), &Part("R2"));
         EXPECT_EQ(Sel().GetSelectedPadCount(), 0);
       }},
      {"SelectPinPair1", "F5", r2,
       [this](FrameObjectPopupTest&) {
         // R2 leads through its pad 1 to the one routed track of net A; the track takes the place
         // of the part in the selection.
         ASSERT_EQ(Sel().GetSelectedTrackCount(), 1);
         EXPECT_EQ(Sel().GetSelectedTrack(0), &TrackA());
         EXPECT_EQ(Sel().GetSelectedComponentCount(), 0);
       }},
      {"SelectNet1", "F6", [this](FrameObjectPopupTest&) { Select(Part("R1")); },
       [this](FrameObjectPopupTest&) {
         // Pad 2's net of one pad was dissolved when the board was opened.
         ASSERT_EQ(Sel().GetSelectedNetCount(), 1);
         EXPECT_EQ(Sel().GetSelectedNet(0), &Net("A"));
         EXPECT_EQ(Sel().GetSelectedComponentCount(), 0);
       }},
      {"Cancel2", "Esc", r2, [this](FrameObjectPopupTest&) { EXPECT_EQ(Sel().GetObjectCount(), 0); }},
      {"AddViaonSMD1", "", r2,
       [this](FrameObjectPopupTest&) {
         // With a part selected the command leaves the selection as it was and records nothing.
         EXPECT_EQ(Sel().GetObjectCount(), 1);
         EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Item);
    // The test framework has already run SetUp once before the body, so a round first takes that
    // board down. The TearDown of the last round is left to the framework.
    TearDown();
    SetUp();
    copies = cuts = 0;
    Dialogs.clear();
    // Set again in each round because SetUp has just run again.
    Frame->MainControls().MainCopy = &copy;
    Frame->MainControls().MainCut = &cut;
    // Looked up after SetUp so that the action belongs to the popup of the current frame.
    QAction* action = Item(c.Item);
    // An assertion leaves the whole test, so a missing item also stops the cases after it.
    ASSERT_NE(action, nullptr);
    // A blank Key makes an empty key sequence, which equals the shortcut of an action that has
    // none.
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.Key)));
    c.Prepare(*this);
    // The pick that opens the popup sets the edit commands to the selection
    // (an earlier case's delete turned Copy and Cut off).
    Frame->UpdateEditCommands();
    // Qt ignores a trigger on an action that was switched off, so a disabled item would show up
    // here as a command that never ran.
    action->trigger();
    if (c.Check) c.Check(*this);
  }
}

// Two selected pieces, pad 2 and the designator, belong to the same part. R1 must come out listed
// once, with the flags of both pieces cleared and its own flag set.
TEST_F(FrameObjectPopupTest, SelectComponentTakesThePadAndTheDesignatorOnce) {
  Select(PadOf("R1", "2"));
  TPCBText& designator = Part("R1").GetDesignator();
  // There is no Select overload for a designator, so its flag and its entry in the selection are
  // set by hand.
  designator.SetSelected(1);
  Sel().AddSelectedDesignator(&designator);
  Frame->SelectComponent1Click();
  ASSERT_EQ(Sel().GetSelectedComponentCount(), 1);
  EXPECT_EQ(Sel().GetSelectedComponent(0), &Part("R1"));
  EXPECT_EQ(Sel().GetObjectCount(), 1);
  EXPECT_EQ(designator.GetSelected(), 0);
  EXPECT_EQ(PadOf("R1", "2").GetSelected(), 0);
  EXPECT_EQ(Part("R1").GetSelected(), 1);
  // The command also narrows the filter to the kind it has just selected: parts on, pads and
  // tracks off.
  const TFigFilter& filter = Db().GetFilter();
  EXPECT_EQ(filter.GetComponentEn(), 1);
  EXPECT_EQ(filter.GetPadEn(), 0);
  EXPECT_EQ(filter.GetTraceEn(), 0);
}

// Pad 2 of R1 is on no net, so there is no track to widen to. The pad leaves the selection all the
// same and the filter still changes over to connections.
TEST_F(FrameObjectPopupTest, SelectConnectionOfAPadWithoutTracksLeavesNothing) {
  Select(PadOf("R1", "2"));
  Frame->SelectPinPair1Click();
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  EXPECT_EQ(Db().GetFilter().GetConnectionEn(), 1);
  EXPECT_EQ(Db().GetFilter().GetComponentEn(), 0);

  // A segment gives its track, which is selected once for two of its pieces.
  Select(*TrackA().GetSeg(0));
  // The segment and its whole track are both selected now, and both lead to the same track, which
  // may be listed once only.
  Select(TrackA());
  Frame->SelectPinPair1Click();
  EXPECT_EQ(Sel().GetSelectedTrackSegCount(), 0);
  ASSERT_EQ(Sel().GetSelectedTrackCount(), 1);
  // Selecting the track has to mark its pieces too, not just enter the track in the selection.
  EXPECT_TRUE(TrackA().IsAllSelected());
}

// Starts from three pieces: a segment on net id 0, a segment of net A and a pad of net A. One net
// comes out, and the two segments stay selected as they are.
TEST_F(FrameObjectPopupTest, SelectNetKeepsPiecesOfNoNetAndOfNetsAlreadySelected) {
  // A segment of "No Net" (net id 0).
  TSingleNet* noNet = Db().FindNetById(0);
  ASSERT_NE(noNet, nullptr);
  TTrack* loose = noNet->AddNewTrack();
  TTrackSeg seg;
  seg.SetSeqNo(1);
  seg.SetStartPoint({0, 500000});
  seg.SetEndPoint({500000, 500000});
  seg.SetLayer(1);
  // The cast hands the segment over as a const pointer to its base type. From here on the test
  // uses the track's own piece from GetSeg(0), not the local variable.
  loose->AddSeg(static_cast<const TBaseTrackSeg*>(&seg));
  loose->SetNetID(0);
  TTrackSeg* looseSeg = loose->GetSeg(0);
  looseSeg->SetNetID(0);
  Select(*looseSeg);
  Select(*TrackA().GetSeg(0));
  // Added last, yet its net is taken first. If the segments went first, A's segment would bring
  // net A and be dropped, leaving one segment instead of the two expected below.
  Select(PadOf("R1", "1"));
  Frame->SelectNet1Click();
  ASSERT_EQ(Sel().GetSelectedNetCount(), 1);
  EXPECT_EQ(Sel().GetSelectedNet(0), &Net("A"));
  EXPECT_EQ(Sel().GetSelectedPadCount(), 0);
  // The pad brought net A first: A's segment stays, as does the "No Net" one.
  EXPECT_EQ(Sel().GetSelectedTrackSegCount(), 2);
  EXPECT_EQ(Db().GetFilter().GetNetEn(), 1);
}

TEST_F(FrameObjectPopupTest, EditFootPrintCancelledChangesNothing) {
  Select(Part("R2"));
  Frame->Rotate2Click();  // something to undo
  // The count is above zero on purpose: with an empty log, a cancel that emptied the history would
  // look the same as one that left it alone.
  const std::int32_t recorded = Frame->UndoLog->GetCommandCount();
  ASSERT_GT(recorded, 0);
  Select(Part("R2"));
  Frame->EditFootPrint1Click();
  EXPECT_EQ(Dialogs.size(), 1u);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), recorded);
  EXPECT_EQ(Part("R2").GetFootprintName(), "R");
}

// ---- keys ----

TEST_F(FrameObjectPopupTest, SpaceSpinsTheSelectionAsOneActionOrTurnsWhatTheToolCarries) {
  // Nothing selected, no tool: nothing turns and nothing is recorded.
  Frame->RotateKey();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);

  // Angles are in ten-thousandths of a degree, so 900000 is a quarter turn.
  Frame->PCBiniData->SetRotationStep(900000);
  Select(Part("R2"));
  Frame->RotateKey();
  EXPECT_EQ(Part("R2").GetRotation(), 900000);
  const std::int32_t n = Frame->UndoLog->GetCommandCount();
  ASSERT_GT(n, 0);
  // Every command of a group carries the size of the whole group, so n commands that each say n
  // are one action, and the single Undo below takes the turn back completely.
  for (std::int32_t i = 0; i < n; ++i) EXPECT_EQ(Frame->UndoLog->GetCommand(i)->GetActionSize(), n);
  Frame->Undo();
  EXPECT_EQ(Part("R2").GetRotation(), 0);

  // A linear dimension being placed at 359 degrees, step 90: 89 degrees.
  Frame->StartLinearDimension();
  ASSERT_EQ(Frame->PlaceTool, PlaceLinearDimension);
  ASSERT_NE(Frame->PlacingLinear, nullptr);
  // 3590000 + 900000 = 4490000, and taking off a full turn of 3600000 leaves 890000.
  Frame->PlacingLinear->SetAngle(3590000);
  Frame->RotateKey();
  EXPECT_EQ(Frame->PlacingLinear->GetAngle(), 890000);
  Frame->EscapeKey();
  EXPECT_EQ(Frame->PlaceTool, 0);

  // The line tool flips the order of its two legs.
  Frame->PlaceTool = PlaceLine;
  // The tool was armed by plain assignment, which is enough here because the key just switches
  // LegOrderFlip between 0 and 1.
  Frame->RotateKey();
  EXPECT_EQ(Frame->LegOrderFlip, 1);
  Frame->RotateKey();
  EXPECT_EQ(Frame->LegOrderFlip, 0);
  Frame->PlaceTool = 0;
}

// For the outline tools the corner mode runs 1, 2, 3, 4 and back to 1. The arc tool and a route
// without a first point keep the mode they had.
TEST_F(FrameObjectPopupTest, ShiftSpaceStepsTheOutlineCornerMode) {
  struct Case {
    std::uint8_t Tool;
    std::uint8_t From;
    std::uint8_t To;
  };
  for (const Case& c : {Case{PlaceBoardOutline, 4, 1}, Case{PlacePourOutline, 1, 2}, Case{PlaceSplitPlane, 3, 4},
                        Case{PlaceArc, 2, 2}, Case{RouteManual, 2, 2}}) {
    Frame->PlaceTool = c.Tool;
    Frame->FirstPointTaken = 0;  // a route before its first point: nothing
    Frame->CornerMode = c.From;
    Frame->CornerKey();
    // The tool code is cast to int because a std::uint8_t would be printed as a character.
    EXPECT_EQ(Frame->CornerMode, c.To) << int(c.Tool);
  }
  Frame->PlaceTool = 0;
}

// One Escape does one thing: the first ends the running tool and leaves R2 selected, the second
// finds no tool and clears the selection.
TEST_F(FrameObjectPopupTest, EscapeEndsTheToolAndKeepsTheSelectionElseClearsIt) {
  Select(Part("R2"));
  Frame->EditTool = ZoomArea;
  Frame->EscapeKey();
  EXPECT_EQ(Frame->EditTool, 0);
  EXPECT_EQ(Frame->PlaceTool, 0);
  EXPECT_GT(Sel().GetObjectCount(), 0);
  Frame->EscapeKey();
  EXPECT_EQ(Sel().GetObjectCount(), 0);
}

// Unit 1 is mil and 0 is mm; the board opens in mil, and two presses lead back to it.
TEST_F(FrameObjectPopupTest, QSwitchesTheUnitBackAndForth) {
  TPCBBoardOption& option = Db().GetBoardOption();
  ASSERT_EQ(option.GetUnit(), 1);
  Frame->ToggleUnit();
  EXPECT_EQ(option.GetUnit(), 0);
  Frame->ToggleUnit();
  EXPECT_EQ(option.GetUnit(), 1);
}

// Both routing actions are enabled at mode 0 and disabled at 1, 2 and 3. The second half adds one
// violation and expects the reset to empty the list.
TEST_F(FrameObjectPopupTest, RoutingItemsFollowTheOnlineCheckModeAndMarkersReset) {
  QAction dynamic, bus;
  Frame->MainControls().MainDynamicRouting = &dynamic;
  Frame->MainControls().MainBusRouting = &bus;
  for (std::uint8_t mode : {0, 1, 2, 3}) {
    Frame->PCBiniData->SetOnlineDRCMode(mode);
    Frame->SetDocumentReady(0);  // not needed for this one
    Frame->UpdateRoutingItems();
    EXPECT_EQ(dynamic.isEnabled(), mode == 0) << int(mode);
    EXPECT_EQ(bus.isEnabled(), mode == 0) << int(mode);
  }
  Frame->SetDocumentReady(1);
  Frame->ErrorSystem->AddViolation(std::make_unique<TErrorInfo>());
  ASSERT_EQ(Frame->ErrorSystem->GetViolationCount(), 1);
  Frame->ResetErrorMarkers();
  EXPECT_EQ(Frame->ErrorSystem->GetViolationCount(), 0);
}

// A key that the popup and the main menu both carry runs the popup's item while
// the popup is put at the head of the menu bar, and the menu's item otherwise.
TEST_F(FrameObjectPopupTest, APopupKeyWinsOverTheMainMenuWhileThePopupIsInstalled) {
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu("&File");
  QMenu* edit = window.menuBar()->addMenu("&Edit");
  int clears = 0;
  QAction* clear = edit->addAction("Clear", [&] { ++clears; });
  // The same key as the popup's Delete1 item, so the two compete for it.
  clear->setShortcut(QKeySequence("Del"));
  Frame->MainControls().MainMenuItems = window.menuBar();
  Frame->MainControls().MainFileMenu = file;
  Frame->MainWindowHandle = &window;

  Select(Part("R2"));
  Frame->InstallPopupShortcuts();
  // First run, popup installed: the popup's item deletes R2 and clears stays 0. In the second run,
  // after the popup is removed, the menu's own action answers and clears becomes 1.
  RunFirstShortcutOwner(&window, QKeySequence("Del"), nullptr);
  EXPECT_EQ(Frame->FindComponentByDesignator("R2"), nullptr);
  EXPECT_EQ(clears, 0);
  Frame->RemovePopupShortcuts();
  RunFirstShortcutOwner(&window, QKeySequence("Del"), nullptr);
  EXPECT_EQ(clears, 1);
  // The window and its menus are locals that go at the end of this body, before the fixture takes
  // the frame down, so the frame must let go of them here.
  Frame->MainControls() = TFrameMainControls();
  Frame->MainWindowHandle = nullptr;
}

}  // namespace
}  // namespace board
