// The list of the objects under a click and the pick commands that wait for
// their click, as a user meets them: a double click on overlapping objects and
// Tools > UnRoute > Connection on a pad with two connections open the list, which must
// show every line and no blank rows; Edit > Change says in the status bar and
// by the cross-hair that it waits, stays armed over its clicks, and Escape
// ends it; every such prompt shows whole in the window's first size. Each ends
// in the whole-board checker and the undo log's replay.
#include <gtest/gtest.h>

#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/dialogs/PolygonPourDialog.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/KnownFault.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "platform/qt/testing/ScreenCheck.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board::testing {
namespace {

constexpr std::int32_t kPickMechanical = 57;

std::int32_t PickMm(double mm) { return bench::MmToUnits(mm); }
// A point of the board's description (millimetres, y downward) on the board.
TPoint PickAt(double x, double y) { return MmPoint(x, y, 30); }

// Net SIG routed from R1 to R2 in five segments (34.35 mm of copper, the long
// middle one across the top at y 25) and R9 of SIG left unrouted beside R1; net
// A straight from R3 to R4 (y 16). A line on a mechanical layer crosses SIG's
// middle segment at x 20.
const std::string kPickBoard =
    SmallBoard({kR0603Pads, kR0603Courtyard, kR0603Texts},
               std::string(R"(net SIG
net A
part R1 R0603 5 22
pin R1 2 SIG
part R2 R0603 35 22
pin R2 1 SIG
part R9 R0603 5 19
pin R9 2 SIG
)") +
                   std::string(kSigOverTheTopAndA));

const std::string& PickBoardFile(std::string& error) {
  static std::string path, failure;
  static bool tried = false;
  if (!tried) {
    tried = true;
    bench::TSynthDescription description;
    const std::string file = bench::ScratchFolder("board-scenario") + "pick-commands.Brevan";
    if (bench::ReadSynthDescription(kPickBoard, description, failure) &&
        WriteSynthBoard(description, file, failure, [](TBrevanDatabase& db) {
          TLayer* layer = db.GetLayerStack().GetLayer(kPickMechanical);
          layer->SetEnabled(1);
          layer->SetVisible(1);
          TPCBLine line;
          line.SetLayer(kPickMechanical);
          line.SetWidth(PickMm(0.2));
          line.SetStartPoint(PickAt(20, 23));
          line.SetEndPoint(PickAt(20, 27));
          line.UpdateOutline();
          db.AddLine(&line);
        }))
      path = file;
  }
  error = failure;
  return path;
}

// What the list of picked objects showed when it came up.
struct TListSeen {
  std::vector<std::string> Lines;
  std::vector<TFormChooseDialog::TKind> Kinds;
  std::vector<std::string> Hidden;  // lines not wholly inside the list's view
  int BlankBelow = 0;               // pixels of the view below the last line
  bool Scrolls = false;             // a scroll bar shows
};

TListSeen LookAtList(TFormChooseDialog& list) {
  TListSeen seen;
  QListWidget& box = *list.SelectedListBox;
  const QRect view = box.viewport()->rect();
  int bottom = 0;
  for (int row = 0; row < box.count(); ++row) {
    const QRect rect = box.visualItemRect(box.item(row));
    const std::string text = box.item(row)->text().toStdString();
    seen.Lines.push_back(text);
    seen.Kinds.push_back(list.Entries()[static_cast<std::size_t>(row)].Kind);
    const int textWidth = box.fontMetrics().horizontalAdvance(box.item(row)->text());
    if (!view.contains(rect) || textWidth > view.width()) seen.Hidden.push_back(text);
    bottom = std::max(bottom, rect.bottom());
  }
  seen.BlankBelow = view.bottom() - bottom;
  seen.Scrolls = box.verticalScrollBar()->isVisible() || box.horizontalScrollBar()->isVisible();
  return seen;
}

// Clicks the list's first line of that kind, as the user does.
void ClickLineOfKind(TFormChooseDialog& list, TFormChooseDialog::TKind kind) {
  QListWidget& box = *list.SelectedListBox;
  for (int row = 0; row < box.count(); ++row)
    if (list.Entries()[static_cast<std::size_t>(row)].Kind == kind) {
      QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, box.visualItemRect(box.item(row)).center());
      return;
    }
}

// A key on the list as the desktop hands it over: the desktop makes the new
// modal window the active one, and keys go to its line box.
void KeyClickOnList(TFormChooseDialog& list, int key) {
  (void)QTest::qWaitForWindowExposed(&list, 2000);
  list.activateWindow();
  (void)QTest::qWaitForWindowActive(&list, 2000);
  QTest::keyClick(list.SelectedListBox, static_cast<Qt::Key>(key));
}

// The list must show each line whole and leave no blank rows: at most the
// list's own margin of 10 pixels stays below the last line.
void ExpectListFitsItsLines(const TListSeen& seen) {
  EXPECT_TRUE(seen.Hidden.empty()) << "first line cut off: " << seen.Hidden.front();
  EXPECT_FALSE(seen.Scrolls);
  EXPECT_LE(seen.BlankBelow, 12) << "blank rows below the last of " << seen.Lines.size() << " lines";
}

void ExpectCleanBoardAndReplay(TScenario& s) {
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

// Properties left as they were change nothing: nothing to undo.
void ExpectUnchangedCleanBoard(TScenario& s) {
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
  EXPECT_FALSE(s.Enabled("Edit", "Undo"));
}

std::int64_t SegmentsOfNet(TBrevanDatabase& db, const std::string& name) {
  std::int64_t count = 0;
  for (std::int32_t i = 0; i < db.GetNetSystem().AllNets()->GetNetCount(); ++i) {
    const TSingleNet* net = db.GetNetSystem().AllNets()->GetNet(i);
    if (net->GetName() != name) continue;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) count += net->GetTrack(t)->GetSegCount();
  }
  return count;
}

// The number before "mils" at the end of a line, or -1.
double TrailingMils(const std::string& line) {
  const std::size_t unit = line.rfind("mils");
  const std::size_t from = line.rfind(' ', unit);
  if (unit == std::string::npos || from == std::string::npos) return -1;
  return std::stod(line.substr(from + 1, unit - from - 1));
}

TEST(PickListScenario, ADoubleClickOnOverlappingObjectsListsThemInAWindowThatFitsTheLines) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  std::vector<TListSeen> lists;
  std::vector<std::string> dialogs;
  s.OnDialog([&](QDialog& dialog) {
    dialogs.push_back(dialog.windowTitle().toStdString());
    if (auto* list = dynamic_cast<TFormChooseDialog*>(&dialog)) {
      lists.push_back(LookAtList(*list));
      ClickLineOfKind(*list, TFormChooseDialog::TKind::TrackSeg);
      return int(QDialog::Accepted);
    }
    return int(QDialog::Rejected);  // the segment's properties, left as they are
  });
  // SIG's long segment and the mechanical line cross there.
  s.DoubleClick(PickAt(20, 25));
  // On a loaded machine the double-click time may pass between the two
  // clicks: the first click's list (with "All" and "Cancel") comes up too.
  ASSERT_GE(lists.size(), 1u) << "no list of the picked objects";
  ASSERT_LE(lists.size(), 2u);
  for (const TListSeen& seen : lists) {
    const auto objects = std::count_if(seen.Kinds.begin(), seen.Kinds.end(), [](TFormChooseDialog::TKind k) {
      return k != TFormChooseDialog::TKind::All && k != TFormChooseDialog::TKind::Cancel;
    });
    EXPECT_EQ(objects, 2);
    ExpectListFitsItsLines(seen);
  }
  // The segment kept is the one whose properties come up.
  ASSERT_EQ(dialogs.size(), lists.size() + 1);
  EXPECT_EQ(dialogs.back(), "Track");
  EXPECT_EQ(s.Frame().EditTool, 0);
  s.Key(Qt::Key_Escape);
  ExpectUnchangedCleanBoard(s);
}

// Every line, track segment, component and component pad of the board looks
// selected exactly when the selection set holds it.
void ExpectSelectedFlagsFollowTheSet(TScenario& s, const char* when) {
  SCOPED_TRACE(when);
  const TBrevanSelection& set = *s.Frame().SelectDatabase;
  TBrevanDatabase& db = s.Board();
  const TPCBComponentClass& components = *db.GetComponentSystem().GetClass(0);
  for (std::int32_t c = 0; c < components.GetComponentCount(); ++c) {
    const TPCBComponent* component = components.GetComponent(c);
    bool held = false;
    for (std::int32_t k = 0; k < set.GetSelectedComponentCount(); ++k)
      held = held || set.GetSelectedComponent(k) == component;
    EXPECT_EQ(component->GetSelected() == 1, held) << "component " << c;
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
      const TElecPad* pad = component->GetPad(p);
      bool padHeld = false;
      for (std::int32_t k = 0; k < set.GetSelectedPadCount(); ++k) padHeld = padHeld || set.GetSelectedPad(k) == pad;
      EXPECT_EQ(pad->GetSelected() == 1, padHeld) << "component " << c << " pad " << p;
    }
  }
  for (std::int32_t i = 0; i < db.GetPlanarSystem().GetLineCount(); ++i) {
    const TPCBLine* line = db.GetPlanarSystem().GetLine(i);
    bool held = false;
    for (std::int32_t k = 0; k < set.GetLineCount(); ++k) held = held || set.GetLine(k) == line;
    EXPECT_EQ(line->GetSelected() == 1, held) << "line " << i;
  }
  for (std::int32_t n = 0; n < db.GetNetSystem().AllNets()->GetNetCount(); ++n) {
    const TSingleNet* net = db.GetNetSystem().AllNets()->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
      for (std::int32_t g = 0; g < net->GetTrack(t)->GetSegCount(); ++g) {
        const TTrackSeg* seg = net->GetTrack(t)->GetSeg(g);
        bool held = false;
        for (std::int32_t k = 0; k < set.GetSelectedTrackSegCount(); ++k)
          held = held || set.GetSelectedTrackSeg(k) == seg;
        EXPECT_EQ(seg->GetSelected() == 1, held) << net->GetName() << " segment " << g;
      }
  }
}

// The first click on the crossing is held, or followed by a pause, past the
// double-click time: the list comes up on its own and the segment is kept.
// The screen then shows that choice, the flags agree with the selection, and
// the double click that follows still lists both and opens the segment's
// properties.
TEST(PickListScenario, AListOpenedByTheDoubleClickTimeKeepsFlagsAndScreenWithTheChoice) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "list while the button is held" : "list after the release");
    TScenario s(file);
    ASSERT_TRUE(s.Open());
    std::vector<TListSeen> lists;
    std::vector<std::string> dialogs;
    s.OnDialog([&](QDialog& dialog) {
      dialogs.push_back(dialog.windowTitle().toStdString());
      if (auto* list = dynamic_cast<TFormChooseDialog*>(&dialog)) {
        lists.push_back(LookAtList(*list));
        ClickLineOfKind(*list, TFormChooseDialog::TKind::TrackSeg);
        return int(QDialog::Accepted);
      }
      return int(QDialog::Rejected);  // the segment's properties, left as they are
    });
    const TPoint at = PickAt(20, 25);
    s.MoveTo(at);
    s.Press(at);
    if (held) {
      s.Pause(600);
      // The list ended the press: no drag of the picked objects waits on the button.
      EXPECT_EQ(s.Frame().DragMoving, 0);
    }
    s.Release(at);
    if (!held) s.Pause(600);
    ASSERT_EQ(lists.size(), 1u) << "no list when the double-click time ran out";
    const TBrevanSelection& set = *s.Frame().SelectDatabase;
    EXPECT_EQ(set.GetObjectCount(), 1);
    EXPECT_EQ(set.GetSelectedTrackSegCount(), 1);
    ExpectSelectedFlagsFollowTheSet(s, "after the list");
    // The release after a choice made while held moved nothing.
    EXPECT_FALSE(s.Enabled("Edit", "Undo"));

    // The double click's first click lands on the kept segment: its release
    // picks both again and lists them; the second lists them for the properties.
    s.DoubleClick(at);
    ASSERT_EQ(lists.size(), 3u);
    for (const TListSeen& seen : lists) ExpectListFitsItsLines(seen);
    ASSERT_EQ(dialogs.size(), 4u);
    EXPECT_EQ(dialogs.back(), "Track");
    EXPECT_EQ(s.Frame().EditTool, 0);
    ExpectSelectedFlagsFollowTheSet(s, "after the double click");
    s.Key(Qt::Key_Escape);
    ExpectUnchangedCleanBoard(s);
  }
}

// A click on R2 and, within the double-click time, a Shift+click on R4: the
// Shift press ends the first click's wait, so no list of the two comes up when
// that time runs out and both stay selected, as the user picked them.
TEST(PickListScenario, AShiftClickWithinTheDoubleClickTimeAddsWithoutAList) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  int lists = 0;
  s.OnDialog([&](QDialog& dialog) {
    if (dynamic_cast<TFormChooseDialog*>(&dialog) != nullptr) ++lists;
    return int(QDialog::Rejected);
  });
  const TBrevanSelection& set = *s.Frame().SelectDatabase;
  s.Click(PickAt(35, 22));
  ASSERT_EQ(set.GetObjectCount(), 1) << "the click on R2 took more than R2";
  s.Click(PickAt(35, 16), Qt::LeftButton, Qt::ShiftModifier);
  s.Pause(600);
  EXPECT_EQ(lists, 0) << "the first click's wait listed what the Shift+click added";
  EXPECT_EQ(set.GetSelectedComponentCount(), 2);
  ExpectSelectedFlagsFollowTheSet(s, "after the Shift+click");
  EXPECT_TRUE(s.CheckScreen("after the wait"));
  ExpectUnchangedCleanBoard(s);
}

// Edit > Select > Inside Area taken right after a click on the crossing (two
// objects picked): the click's double-click time running out neither ends the
// command nor lists the objects, and the area's two clicks select inside it.
TEST(PickListScenario, AnAreaSelectTakenWithinTheDoubleClickTimeStaysArmed) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  // The command must be taken before the wait runs out: on a loaded machine
  // the click's own steps may outlast it, and the scenario begins again.
  std::unique_ptr<TScenario> taken;
  int lists = 0;
  for (int attempt = 0; attempt < 3 && !taken; ++attempt) {
    auto opened = std::make_unique<TScenario>(file);
    ASSERT_TRUE(opened->Open());
    lists = 0;
    opened->OnDialog([&](QDialog& dialog) {
      if (dynamic_cast<TFormChooseDialog*>(&dialog) != nullptr) ++lists;
      return int(QDialog::Rejected);
    });
    opened->Click(PickAt(20, 25));
    ASSERT_EQ(opened->Frame().SelectDatabase->GetObjectCount(), 2);
    ASSERT_TRUE(opened->Trigger("Edit/Select", "Inside Area"));
    if (lists == 0 && opened->Frame().TimerofDbClick->isActive()) taken = std::move(opened);
  }
  if (!taken) GTEST_SKIP() << "the machine never took the command within the double-click time";
  TScenario& s = *taken;
  s.Pause(600);
  EXPECT_EQ(lists, 0);
  EXPECT_EQ(s.Frame().EditTool, SelectInsideArea);
  // Around net A's segment and R3 and R4 at its ends.
  s.Click(PickAt(2, 13));
  s.Click(PickAt(38, 18.5));
  const TBrevanSelection& set = *s.Frame().SelectDatabase;
  EXPECT_EQ(lists, 0);
  // The area's objects replace the click's: net A's segment, not SIG's nor the line.
  ASSERT_EQ(set.GetSelectedTrackSegCount(), 1);
  EXPECT_EQ(set.GetSelectedTrackSeg(0)->GetStartPoint().Y, PickAt(0, 16).Y);
  EXPECT_EQ(set.GetLineCount(), 0);
  EXPECT_EQ(s.Frame().EditTool, 0);
  ExpectSelectedFlagsFollowTheSet(s, "after the area");
  s.Key(Qt::Key_Escape);
  ExpectUnchangedCleanBoard(s);
}

// Escape with nothing armed deselects: after a band around net A's segment and
// the pads at its ends nothing is held and nothing is flagged selected, so the
// screen agrees with a fresh redraw (checked by each step).
TEST(PickListScenario, EscapeAfterABandSelectionClearsTheSetAndTheFlags) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  s.Drag(PickAt(2, 13), PickAt(38, 18.5));
  const TBrevanSelection& set = *s.Frame().SelectDatabase;
  ASSERT_EQ(set.GetSelectedTrackSegCount(), 1);
  ASSERT_GE(set.GetObjectCount(), 2);
  ExpectSelectedFlagsFollowTheSet(s, "after the band");
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(set.GetObjectCount(), 0);
  ExpectSelectedFlagsFollowTheSet(s, "after Escape");
  ExpectUnchangedCleanBoard(s);
}

// A plain click that takes one object deselects every other one, a part too:
// after R4 was dragged, a click on R3's body and then one on SIG's top segment
// leave only the segment selected, Escape deselects it, and Ctrl+Z takes the
// drag back with nothing flagged selected. (The click on the segment took no
// part, and so left R3 flagged, drawn selected, unlisted: Escape and the undo
// never found it.)
TEST(PickListScenario, AClickOnASegmentAfterAPartDeselectsThePartThroughEscapeAndTheUndo) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  s.Drag(PickAt(35.6, 16.6), PickAt(35.6, 8));
  ASSERT_TRUE(s.Enabled("Edit", "Undo"));
  const TBrevanSelection& set = *s.Frame().SelectDatabase;
  s.Click(PickAt(4.4, 16.6));
  ASSERT_EQ(set.GetSelectedComponentCount(), 1);
  s.Click(PickAt(15, 25));
  ASSERT_EQ(set.GetObjectCount(), 1);
  ASSERT_EQ(set.GetSelectedTrackSegCount(), 1);
  ExpectSelectedFlagsFollowTheSet(s, "after the click on the segment");
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(set.GetObjectCount(), 0);
  ExpectSelectedFlagsFollowTheSet(s, "after Escape");
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  const std::string flags = s.FlagDifferencesFromOpened();
  EXPECT_TRUE(flags.empty()) << flags;
  const std::string differences = s.DifferencesFromOpened();
  EXPECT_TRUE(differences.empty()) << differences;
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// A Shift+click toggles what is under it and keeps the rest selected, a part
// too: after a click on R3's body, a Shift+click on SIG's top segment holds
// both, flagged and listed; Escape deselects both, and so do a plain click
// elsewhere and, after a drag, Escape and Ctrl+Z, leaving nothing flagged. The
// screen agrees with a fresh redraw after each step. (The Shift+click took the
// segment alone and dropped R3 from the list, flagged: drawn selected through
// Escape and the click, 245 pixels unlike a fresh redraw.)
void ShiftClickAfterAClick(TPoint first, TPoint shifted) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  enum class TEnd { Escape, Click, Undo };
  for (const TEnd end : {TEnd::Escape, TEnd::Click, TEnd::Undo}) {
    SCOPED_TRACE(end == TEnd::Escape ? "Escape" : end == TEnd::Click ? "a plain click" : "Ctrl+Z");
    TScenario s(file);
    ASSERT_TRUE(s.Open());
    if (end == TEnd::Undo) s.Drag(PickAt(35.6, 16.6), PickAt(35.6, 8));
    const TBrevanSelection& set = *s.Frame().SelectDatabase;
    s.Click(first);
    ASSERT_EQ(set.GetObjectCount(), 1);
    s.Click(shifted, Qt::LeftButton, Qt::ShiftModifier);
    s.Pause(600);
    EXPECT_EQ(set.GetSelectedTrackSegCount(), 1);
    EXPECT_EQ(set.GetSelectedComponentCount(), 1);
    ExpectSelectedFlagsFollowTheSet(s, "after the Shift+click");
    if (end == TEnd::Escape) s.Key(Qt::Key_Escape);
    if (end == TEnd::Click) s.Click(PickAt(20, 5));
    if (end == TEnd::Undo) {
      s.Key(Qt::Key_Escape);
      s.Key(Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(set.GetObjectCount(), 0);
    ExpectSelectedFlagsFollowTheSet(s, "at the end");
    const std::string flags = s.FlagDifferencesFromOpened();
    EXPECT_TRUE(flags.empty()) << flags;
    EXPECT_TRUE(s.CheckScreen("at the end"));
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
}

TEST(PickListScenario, AShiftClickOnASegmentAfterAPartKeepsThePartListed) {
  ShiftClickAfterAClick(PickAt(4.4, 16.6), PickAt(15, 25));
}

// The other way round: SIG's top segment clicked, then R3's body with Shift.
// The Shift+click takes the part as a miss when exactly one object is listed
// before the components are visited (here the segment selected before), so R3
// is not added; nothing is left flagged outside the selection.
TEST(PickListScenario, AShiftClickOnAPartAfterASegmentAddsThePart) {
  SCENARIO_KNOWN_FAULT("a Shift+click on a part's body does not add it when one segment is selected", [&] {
    ShiftClickAfterAClick(PickAt(15, 25), PickAt(4.4, 16.6));
  });
}

// A pad picked alone and dragged: R9's pad 1 (of no net) pressed and dragged
// down, dropped, then Escape. The pad alone is held, no flag outlives the
// selection and the screen agrees with a fresh redraw; the board is as opened
// (after Ctrl+Z if the drag changed anything).
TEST(PickListScenario, APadPickedAloneAndDraggedKeepsNoFlagAfterEscape) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  const TBrevanSelection& set = *s.Frame().SelectDatabase;
  s.Drag(PickAt(4.175, 19), PickAt(4.175, 12));
  ASSERT_EQ(set.GetObjectCount(), 1);
  ASSERT_EQ(set.GetSelectedPadCount(), 1) << "the press took more than the pad";
  ExpectSelectedFlagsFollowTheSet(s, "after the drop");
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(set.GetObjectCount(), 0);
  ExpectSelectedFlagsFollowTheSet(s, "after Escape");
  EXPECT_TRUE(s.CheckScreen("after Escape"));
  if (s.Enabled("Edit", "Undo")) s.Key(Qt::Key_Z, Qt::ControlModifier);
  const std::string flags = s.FlagDifferencesFromOpened();
  EXPECT_TRUE(flags.empty()) << flags;
  const std::string differences = s.DifferencesFromOpened();
  EXPECT_TRUE(differences.empty()) << differences;
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// What a set holds, object by object, to compare two selections.
std::vector<const void*> HeldObjects(const TBrevanSelection& set) {
  std::vector<const void*> held;
  for (std::int32_t k = 0; k < set.GetSelectedTrackSegCount(); ++k) held.push_back(set.GetSelectedTrackSeg(k));
  for (std::int32_t k = 0; k < set.GetSelectedPadCount(); ++k) held.push_back(set.GetSelectedPad(k));
  for (std::int32_t k = 0; k < set.GetSelectedComponentCount(); ++k) held.push_back(set.GetSelectedComponent(k));
  for (std::int32_t k = 0; k < set.GetLineCount(); ++k) held.push_back(set.GetLine(k));
  std::sort(held.begin(), held.end());
  return held;
}

// A click on the crossing lists SIG's segment and the mechanical line once the
// double-click time has passed; Escape on the list chooses nothing and leaves
// the selection as it was before the click, with the flags and the screen
// (checked by each step) agreeing: nothing, a band's selection elsewhere, or
// the segment itself (the press then lands on the selection, and the list
// comes at the release).
TEST(PickListScenario, EscapeOnTheListLeavesTheSelectionAsBeforeTheClick) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  const TPoint crossing = PickAt(20, 25);
  struct Case {
    const char* Name;
    std::function<void(TScenario&)> Before;
    int Objects;  // held before the click: at least these
  };
  const auto chooseSegment = [](QDialog& dialog) {
    if (auto* list = dynamic_cast<TFormChooseDialog*>(&dialog))
      ClickLineOfKind(*list, TFormChooseDialog::TKind::TrackSeg);
    return int(QDialog::Accepted);
  };
  const Case cases[] = {
      {"nothing selected", [](TScenario&) {}, 0},
      {"a band around net A", [](TScenario& s) { s.Drag(PickAt(2, 13), PickAt(38, 18.5)); }, 2},
      {"the segment chosen at the crossing",
       [&](TScenario& s) {
         s.OnDialog(chooseSegment);
         s.Click(crossing);
         s.Pause(600);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s(file);
    ASSERT_TRUE(s.Open());
    c.Before(s);
    const TBrevanSelection& set = *s.Frame().SelectDatabase;
    const std::vector<const void*> before = HeldObjects(set);
    const std::int32_t held = set.GetObjectCount();
    ASSERT_GE(held, c.Objects);
    int lists = 0;
    s.OnDialog([&](QDialog& dialog) {
      if (dynamic_cast<TFormChooseDialog*>(&dialog) == nullptr) return int(QDialog::Rejected);
      ++lists;
      platform::testing::KeyClickWhereFocused(dialog, dialog, Qt::Key_Escape, Qt::NoModifier);
      return int(QDialog::Rejected);
    });
    s.Click(crossing);
    s.Pause(600);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(set.GetObjectCount(), held);
    EXPECT_EQ(HeldObjects(set), before);
    ExpectSelectedFlagsFollowTheSet(s, "after Escape on the list");
    ExpectUnchangedCleanBoard(s);
  }
}

TEST(PickListScenario, UnrouteConnectionOnAPadOfTwoConnectionsListsBothWithTheirLengths) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  ASSERT_EQ(SegmentsOfNet(s.Board(), "SIG"), 5);
  std::vector<TListSeen> lists;
  s.OnDialog([&](QDialog& dialog) {
    auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
    if (list == nullptr) return int(QDialog::Rejected);
    lists.push_back(LookAtList(*list));
    // The routed connection: the line with a length above nothing.
    QListWidget& box = *list->SelectedListBox;
    for (int row = 0; row < box.count(); ++row)
      if (TrailingMils(box.item(row)->text().toStdString()) > 0) {
        QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier,
                          box.visualItemRect(box.item(row)).center());
        break;
      }
    return int(QDialog::Accepted);
  });
  ASSERT_TRUE(s.Trigger("Tools/UnRoute", "Connection"));
  s.Click(PickAt(5.825, 22));  // R1's pad 2: SIG's routed connection and R9's flying line
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(lists.size(), 1u) << "no list of the picked connections";
  const TListSeen& seen = lists[0];
  ASSERT_EQ(seen.Lines.size(), 2u);
  ExpectListFitsItsLines(seen);
  // The routed connection's length is its copper, summed here from the
  // board's description: 4.175 + 3 + 20 + 3 + 4.175 mm. The unrouted one has
  // no copper.
  const double routed = 34.35 / 0.0254;
  std::vector<double> lengths;
  for (const std::string& line : seen.Lines) {
    EXPECT_NE(line.find("Name: SIG  Connection  Pad "), std::string::npos) << line;
    EXPECT_NE(line.find("  Pad R1.2"), std::string::npos) << line;
    lengths.push_back(TrailingMils(line));
  }
  std::sort(lengths.begin(), lengths.end());
  EXPECT_EQ(lengths[0], 0);
  EXPECT_NEAR(lengths[1], routed, 0.01);
  // The routed connection was unrouted.
  EXPECT_EQ(SegmentsOfNet(s.Board(), "SIG"), 0);
  ExpectCleanBoardAndReplay(s);
}

// The most canvas pixels of the cross-hair's colour, as the screen shows
// them, in a row within 30 pixels of the pointer (the cross-hair stands on
// the snapped point, a pixel or two off the pointer).
int CrossHairPixelsAt(TScenario& s, TPoint at) {
  const QImage shown = s.Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
  const TColorValue c = s.Frame().Cursor != nullptr ? 0xFFFFFF - (s.Board().GetSystemColor().GetBoardAreaColor() & 0xFFFFFF) : 0;
  const QRgb colour = qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
  const QPoint p = s.ToWidget(at);
  int most = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    int count = 0;
    for (int dx = -30; dx <= 30; ++dx)
      if (shown.valid(p.x() + dx, p.y() + dy) && shown.pixel(p.x() + dx, p.y() + dy) == colour) ++count;
    most = std::max(most, count);
  }
  return most;
}

TEST(PickCommandScenario, EditChangeSaysItWaitsStaysArmedOverItsClicksAndEscapeEndsIt) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  std::vector<std::string> dialogs;
  s.OnDialog([&](QDialog& dialog) {
    dialogs.push_back(dialog.windowTitle().toStdString());
    return int(QDialog::Rejected);
  });
  QLabel* status = s.Form().GetStatusPanel(3);
  ASSERT_NE(status, nullptr);
  const auto pointer = [&s] { return s.Canvas().cursor().shape(); };
  const std::string prompt = "Change: click the object whose properties to edit   (Esc or a right click ends the command)";
  const TPoint empty = PickAt(20, 8);      // no object near
  const TPoint onA = PickAt(20, 16);       // net A's segment
  const TPoint onR3 = PickAt(5, 16);       // R3's body

  ASSERT_TRUE(s.Trigger("Edit", "Change"));
  EXPECT_EQ(status->text().toStdString(), prompt);
  s.MoveTo(empty);
  EXPECT_EQ(pointer(), Qt::BlankCursor);
  EXPECT_GE(CrossHairPixelsAt(s, empty), 40) << "no cross-hair at the pointer";

  // Each click opens the properties of what it hits, and the command waits
  // for the next, saying so.
  for (const TPoint at : {onA, onR3}) {
    const std::size_t before = dialogs.size();
    s.Click(at);
    EXPECT_EQ(dialogs.size(), before + 1);
    EXPECT_EQ(status->text().toStdString(), prompt);
    EXPECT_EQ(pointer(), Qt::BlankCursor);
    EXPECT_GE(CrossHairPixelsAt(s, at), 40) << "no cross-hair at the pointer after the properties";
  }
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0], "Track");

  s.Key(Qt::Key_Escape);
  EXPECT_EQ(status->text().toStdString(), "");
  EXPECT_EQ(pointer(), Qt::ArrowCursor);
  s.MoveTo(empty);
  EXPECT_EQ(CrossHairPixelsAt(s, empty), 0);
  // A plain click selects; it opens nothing.
  s.Click(onA);
  EXPECT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(s.Frame().GetSelectDatabase()->GetSelectedTrackSegCount(), 1);
  // The prompt leaves the description of the selection alone.
  EXPECT_NE(status->text().toStdString(), prompt);
  s.Key(Qt::Key_Escape);
  ExpectUnchangedCleanBoard(s);
}

// Each command that waits for a click says so in the status bar, and its
// prompt shows whole in the main window at the size it first opens at: the
// text's right end lies within the window and within its panel. Nothing is
// selected (a description of the selection would keep the panel); Escape ends
// each.
TEST(PickCommandScenario, EachPickCommandsPromptShowsWholeInTheWindowsFirstSize) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenarioOptions firstSize;  // as the main window first opens
  firstSize.Width = 1100;
  firstSize.Height = 760;
  TScenario s(file, firstSize);
  ASSERT_TRUE(s.Open());
  const struct {
    const char* Menu;
    const char* Item;
  } commands[] = {
      {"Edit", "Delete"},
      {"Edit", "Change"},
      {"Edit/Component", "Flip"},
      {"Edit/Origin", "Set On Mouse"},
      {"View/Connections", "Show Net"},
      {"View/Connections", "Show Component Nets"},
      {"View/Connections", "Hide Net"},
      {"View/Connections", "Hide Component Nets"},
      {"Design/Netlist", "Remove Connection"},
      {"Tools/UnRoute", "Net"},
      {"Tools/UnRoute", "Connection"},
      {"Tools/UnRoute", "Component"},
  };
  QLabel* status = s.Form().GetStatusPanel(3);
  ASSERT_NE(status, nullptr);
  for (const auto& command : commands) {
    SCOPED_TRACE(std::string(command.Menu) + " > " + command.Item);
    ASSERT_TRUE(s.Trigger(command.Menu, command.Item));
    const QString prompt = status->text();
    EXPECT_TRUE(prompt.endsWith("(Esc or a right click ends the command)")) << prompt.toStdString();
    const QRect room = status->contentsRect();
    const int width = status->fontMetrics().horizontalAdvance(prompt);
    const int right = status->mapTo(&s.Form(), room.topLeft()).x() + width;
    EXPECT_LE(right, firstSize.Width) << "\"" << prompt.toStdString() << "\" ends at " << right;
    EXPECT_LE(width, room.width()) << "\"" << prompt.toStdString() << "\" in a panel " << room.width() << " wide";
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(status->text().toStdString(), "");
  }
  ExpectUnchangedCleanBoard(s);
}

// The poured half board with a second pour of GND on the bottom layer under
// the first, so that a click on bare copper there picks a piece of each.
const std::string kTwoPoursBoard = SmallBoard({kR0603Pads, kR0603Courtyard, kR0603Texts},
                                              std::string(kPouredHalfBody) + "pour bottom GND 2 15 38 28\n");

// Every poured piece looks selected exactly when the selection set holds it.
void ExpectPieceFlagsFollowTheSet(TScenario& s, const char* when) {
  SCOPED_TRACE(when);
  const TBrevanSelection& set = *s.Frame().SelectDatabase;
  TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i)
    for (const auto& piece : pours.GetSmartCopper(i)->GetPieceList()) {
      bool held = false;
      for (std::int32_t k = 0; k < set.GetSelectedPourPieceCount(); ++k)
        held = held || set.GetSelectedPourPiece(k) == piece.get();
      EXPECT_EQ(piece->GetSelected() == 1, held) << "pour " << i;
    }
}

// The two poured halves with J1, a through-hole pad of GND, between R3 and R4:
// both pours reach its pad by their thermal spokes.
const std::string kThermalPadBoard =
    SmallBoard({kR0603Pads, kR0603Courtyard, kR0603Texts}, std::string(R"(footprint TH
  pad 1 0 0 circle 1.7 1.7 0 1.0
end
)") + std::string(kPouredHalfBody) + "pour bottom GND 2 15 38 28\npart J1 TH 20 22\npin J1 1 GND\n");

// A click in the drill hole of J1's pad, plain or with Shift, takes the pad:
// the poured copper about it is picked only where nothing else lies. No list
// comes up, and nothing but the pad looks selected.
TEST(PickListScenario, AClickInAThermalPadsDrillHoleTakesThePadNotThePours) {
  TBoardFile file("thermal-pad.Brevan", kThermalPadBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  const struct {
    const char* Name;
    Qt::KeyboardModifiers Keys;
  } cases[] = {{"a plain click", Qt::NoModifier}, {"a Shift+click", Qt::ShiftModifier}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    ASSERT_GT(s.Board().GetSmartCopperSystem().GetSmartCopper(1)->GetSmallCopperCount(), 0);
    int lists = 0;
    s.OnDialog([&](QDialog& dialog) {
      if (dynamic_cast<TFormChooseDialog*>(&dialog) != nullptr) ++lists;
      return int(QDialog::Rejected);
    });
    s.Click(PickAt(20, 22), Qt::LeftButton, c.Keys);
    s.Pause(600);
    const TBrevanSelection& set = *s.Frame().SelectDatabase;
    EXPECT_EQ(lists, 0);
    EXPECT_EQ(set.GetSelectedPourPieceCount(), 0);
    EXPECT_EQ(set.GetObjectCount(), 1);
    ASSERT_EQ(set.GetSelectedPadCount(), 1);
    EXPECT_EQ(set.GetSelectedPad(0)->GetPosition(), PickAt(20, 22));
    ExpectSelectedFlagsFollowTheSet(s, "after the click");
    ExpectPieceFlagsFollowTheSet(s, "after the click");
    s.Key(Qt::Key_Escape);
    ExpectUnchangedCleanBoard(s);
  }
}

// A click on bare copper where the two pours overlap lists a piece of each.
// While the list is up the pours look as before the click (a piece is marked
// selected only once chosen, else the whole poured area shows in the
// selection colour under the list), and the screen is what a fresh redraw
// draws. The choice then marks what it keeps: one piece, both, or nothing.
TEST(PickListScenario, ThePoursStayDrawnWhileTheListOfTheirPiecesIsUp) {
  TBoardFile file("two-pours.Brevan", kTwoPoursBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  using K = TFormChooseDialog::TKind;
  const struct {
    const char* Name;
    K Line;  // Cancel: Escape
    std::int32_t Kept;
  } cases[] = {{"a piece chosen", K::PourPiece, 1}, {"All", K::All, 2}, {"Escape", K::Cancel, 0}};
  const TPoint at = PickAt(20, 18);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    s.MoveTo(at);
    const QImage before = platform::testing::GrabShown(s.Canvas());
    int lists = 0;
    platform::testing::ScreenDifference under;
    s.OnDialog([&](QDialog& dialog) {
      auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
      if (list == nullptr) return int(QDialog::Rejected);
      ++lists;
      EXPECT_EQ(LookAtList(*list).Kinds, (std::vector<K>{K::PourPiece, K::PourPiece, K::All, K::Cancel}));
      under = platform::testing::ComparePictures(before, platform::testing::GrabShown(s.Canvas()));
      EXPECT_TRUE(s.CheckScreenUnder("the list of the pieces"));
      if (c.Line == K::Cancel) {
        platform::testing::KeyClickWhereFocused(dialog, dialog, Qt::Key_Escape, Qt::NoModifier);
        return int(QDialog::Rejected);
      }
      ClickLineOfKind(*list, c.Line);
      return int(QDialog::Accepted);
    });
    s.Click(at);
    s.Pause(600);
    ASSERT_EQ(lists, 1);
    EXPECT_TRUE(under.Equal()) << "the pours changed under the list: " << under.Text();
    const TBrevanSelection& set = *s.Frame().SelectDatabase;
    EXPECT_EQ(set.GetObjectCount(), c.Kept);
    EXPECT_EQ(set.GetSelectedPourPieceCount(), c.Kept);
    ExpectPieceFlagsFollowTheSet(s, "after the list");
    s.Key(Qt::Key_Escape);
    ExpectPieceFlagsFollowTheSet(s, "after Escape");
    ExpectUnchangedCleanBoard(s);
  }
}

// The top pour dragged a little by its copper (the list's top piece chosen)
// and dropped, answered No: its copper stays where it was poured, a strip of
// it outside the moved outline. A click on bare copper lists a piece of each
// pour, and the top one is kept; a drag from the pour's edge then lists the
// bottom pour's outline and that piece, and the piece chosen lifts its pour
// by the outline. The piece is let go: its copper outside the outline's box
// is drawn unselected again, as a fresh redraw draws it (each step checks the
// screen). Undo gives back the board as opened.
TEST(PickListScenario, APieceLeftBehindItsMovedPourIsDrawnAgainWhenThePourIsLifted) {
  TBoardFile file("two-pours.Brevan", kTwoPoursBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  using K = TFormChooseDialog::TKind;
  const TPoint edge = PickAt(20, 15);
  const struct {
    const char* Name;
    std::function<void(TScenario&)> Press;
  } cases[] = {
      {"dragged a little", [&](TScenario& s) { s.Drag(edge, PickAt(20, 15.2), 3); }},
      {"moved away and back",
       [&](TScenario& s) {
         s.MoveTo(edge);
         s.Press(edge);
         s.MoveTo(PickAt(20, 15.05));
         s.MoveTo(edge);
         s.Release(edge);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    std::vector<std::vector<K>> lists;
    s.OnDialog([&](QDialog& dialog) {
      auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
      if (list == nullptr) return int(QDialog::Rejected);
      lists.push_back(LookAtList(*list).Kinds);
      ClickLineOfKind(*list, K::PourPiece);
      return int(QDialog::Accepted);
    });
    for (int i = 0; i < 4; ++i) s.Boxes().Push(platform::MsgResult::No);
    s.Drag(PickAt(8, 24), PickAt(12, 23));
    s.Click(PickAt(12, 23));
    ASSERT_EQ(s.Boxes().Asked().size(), 1u) << "no question whether to pour the moved pour again";
    s.Key(Qt::Key_Escape);
    s.Click(PickAt(20, 18));
    s.Pause(600);
    const TBrevanSelection& set = *s.Frame().SelectDatabase;
    ASSERT_EQ(set.GetSelectedPourPieceCount(), 1);
    c.Press(s);
    s.Pause(600);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[2], (std::vector<K>{K::PourOutline, K::PourPiece, K::All, K::Cancel}));
    EXPECT_EQ(set.GetSelectedPourPieceCount(), 0);
    EXPECT_EQ(set.GetSelectedPourOutlineCount(), 1);
    ExpectPieceFlagsFollowTheSet(s, "after the pour was lifted");
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    while (s.Trigger("Edit", "Undo")) {
    }
    EXPECT_EQ(s.DifferencesFromOpened(), "");
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
}

// A double click on bare copper where the two pours overlap lists a piece of
// each; a double click on the top piece's line keeps it and opens its pour's
// dialog. Cancel, or OK and No to the question, leave the copper as it was;
// OK and Yes pour the top pour again, alone. The top pour moved before by its
// copper and answered No (its copper left where it was poured) is poured
// again within its moved outline. Neither pour is left without copper, and
// the board and the screen (each step) are as a fresh look finds them.
TEST(PickListScenario, APoursDialogFromTheListOfTwoPoursLeavesBothPoursTheirCopper) {
  TBoardFile file("two-pours.Brevan", kTwoPoursBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  using K = TFormChooseDialog::TKind;
  const struct {
    const char* Name;
    bool MovedFirst;  // the top pour dragged by its copper and dropped, No
    bool Ok;          // the pour's dialog
    bool Pour;        // the answer to the question after OK
  } cases[] = {{"Cancel", false, false, false},
               {"OK, No", false, true, false},
               {"OK, Yes", false, true, true},
               {"moved, OK, Yes", true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
    ASSERT_EQ(pours.GetSmartCopperCount(), 2);
    int forms = 0;
    s.OnDialog([&](QDialog& dialog) {
      if (dynamic_cast<TPolygonPourForm*>(&dialog) != nullptr) {
        ++forms;
        return int(c.Ok ? QDialog::Accepted : QDialog::Rejected);
      }
      auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
      if (list == nullptr) return int(QDialog::Rejected);
      // The top pour's piece, listed first, taken by a double click on its line.
      QListWidget& box = *list->SelectedListBox;
      const QPoint centre = box.visualItemRect(box.item(0)).center();
      EXPECT_EQ(list->Entries()[0].Kind, K::PourPiece);
      QTest::mousePress(box.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
      QTest::mouseRelease(box.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
      QTest::mouseDClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
      QTest::mouseRelease(box.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
      (void)QTest::qWaitFor([list] { return !list->isVisible(); }, 2000);
      return int(QDialog::Accepted);
    });
    if (c.MovedFirst) {
      s.Boxes().Push(platform::MsgResult::No);
      s.Drag(PickAt(8, 24), PickAt(12, 23));
      s.Click(PickAt(12, 23));
      ASSERT_EQ(s.Boxes().Asked().size(), 1u) << "no question whether to pour the moved pour again";
      s.Key(Qt::Key_Escape);
    }
    const std::size_t asked = s.Boxes().Asked().size();
    const bool undoBefore = s.Enabled("Edit", "Undo");
    s.Boxes().Push(c.Pour ? platform::MsgResult::Yes : platform::MsgResult::No);
    s.DoubleClick(PickAt(22, 19));
    ASSERT_TRUE(s.WaitForRepour());
    s.MoveTo(PickAt(25, 20));
    EXPECT_EQ(forms, 1);
    std::vector<std::string> questions;
    for (std::size_t i = asked; i < s.Boxes().Asked().size(); ++i) questions.push_back(s.Boxes().Asked()[i].Text);
    EXPECT_EQ(questions, c.Ok ? std::vector<std::string>{"Do you Wanto Rebuild 1 Polygon"} : std::vector<std::string>{});
    EXPECT_EQ(s.Frame().GetRepourCommits(), c.Pour ? 1 : 0);
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      EXPECT_EQ(pours.GetSmartCopper(i)->GetShown(), 1) << "pour " << i;
      EXPECT_GT(pours.GetSmartCopper(i)->GetSmallCopperCount(), 0) << "pour " << i << " lost its copper";
    }
    // A pour poured again through its dialog takes the history with it.
    EXPECT_EQ(s.Enabled("Edit", "Undo"), c.Pour ? false : undoBefore);
    if (!c.Pour) EXPECT_EQ(s.DifferencesFromOpened(), "");
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
}

// The list opens with its first line current: Enter takes the current line,
// the first or the one the arrow keys went to, and a double click takes the
// line under it. At SIG's crossing with the mechanical line the list holds the
// line first, then the segment.
TEST(PickListScenario, EnterTakesTheCurrentLineAndADoubleClickTheLineUnderIt) {
  std::string error;
  const std::string& file = PickBoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  using K = TFormChooseDialog::TKind;
  const struct {
    const char* Name;
    std::function<void(TFormChooseDialog&)> Take;
    K Kept;
  } cases[] = {
      {"Enter", [](TFormChooseDialog& list) { KeyClickOnList(list, Qt::Key_Return); }, K::Line},
      {"Down and Enter",
       [](TFormChooseDialog& list) {
         KeyClickOnList(list, Qt::Key_Down);
         KeyClickOnList(list, Qt::Key_Enter);
       },
       K::TrackSeg},
      {"a double click on the segment's line",
       [](TFormChooseDialog& list) {
         QListWidget& box = *list.SelectedListBox;
         for (int row = 0; row < box.count(); ++row)
           if (list.Entries()[static_cast<std::size_t>(row)].Kind == K::TrackSeg) {
             const QPoint centre = box.visualItemRect(box.item(row)).center();
             // As the window system sends it: press, release, double-click press, release.
             QTest::mousePress(box.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
             QTest::mouseRelease(box.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
             QTest::mouseDClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
             QTest::mouseRelease(box.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
             return;
           }
       },
       K::TrackSeg},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s(file);
    ASSERT_TRUE(s.Open());
    int lists = 0;
    int current = -1;
    bool openAfter = true;
    s.OnDialog([&](QDialog& dialog) {
      auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
      if (list == nullptr) return int(QDialog::Rejected);
      ++lists;
      current = list->SelectedListBox->currentRow();
      c.Take(*list);
      // The choice closes the list 100 ms after it is made.
      (void)QTest::qWaitFor([list] { return !list->isVisible(); }, 2000);
      openAfter = list->isVisible();
      return int(QDialog::Rejected);
    });
    s.Click(PickAt(20, 25));
    s.Pause(600);
    ASSERT_EQ(lists, 1);
    EXPECT_EQ(current, 0) << "no current line when the list came up";
    EXPECT_FALSE(openAfter) << "the list stayed up";
    const TBrevanSelection& set = *s.Frame().SelectDatabase;
    EXPECT_EQ(set.GetObjectCount(), 1);
    EXPECT_EQ(set.GetLineCount(), c.Kept == K::Line ? 1 : 0);
    EXPECT_EQ(set.GetSelectedTrackSegCount(), c.Kept == K::TrackSeg ? 1 : 0);
    ExpectSelectedFlagsFollowTheSet(s, "after the choice");
    s.Key(Qt::Key_Escape);
    ExpectUnchangedCleanBoard(s);
  }
}

// A click on bare copper where a top and a bottom pour overlap picks two
// objects, so the list of them comes up. Ctrl+Z and Ctrl+Y pressed while it is
// up are the board's Undo and Redo: the list closes as on Escape (nothing
// chosen, the selection as before the click) and the command runs. The last
// edit is a deleted segment: Undo brings it back; after an Undo of it, Redo
// deletes it again.
TEST(PickListScenario, CtrlZAndCtrlYWhileTheListIsUpCloseItAndUndoOrRedo) {
  TBoardFile file("two-pours.Brevan", kTwoPoursBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  struct Case {
    const char* Name;
    Qt::Key Key;
    bool UndoFirst;          // Edit > Undo of the deletion before the click
    std::int64_t Segments;   // of net A after the key
  };
  const Case cases[] = {{"Ctrl+Z", Qt::Key_Z, false, 1}, {"Ctrl+Y", Qt::Key_Y, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    s.Click(PickAt(20, 8));
    ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedTrackSegCount(), 1);
    ASSERT_TRUE(s.Trigger("Edit", "Clear"));
    ASSERT_EQ(SegmentsOfNet(s.Board(), "A"), 0);
    if (c.UndoFirst) {
      ASSERT_TRUE(s.Trigger("Edit", "Undo"));
      ASSERT_EQ(SegmentsOfNet(s.Board(), "A"), 1);
    }

    std::vector<TFormChooseDialog::TKind> kinds;
    bool openAfterTheKey = true;
    s.OnDialog([&](QDialog& dialog) {
      auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
      if (list == nullptr) return int(QDialog::Rejected);
      kinds = LookAtList(*list).Kinds;
      // The desktop makes the new modal window the active one, and keys go to it.
      (void)QTest::qWaitForWindowExposed(list, 2000);
      list->activateWindow();
      (void)QTest::qWaitForWindowActive(list, 2000);
      QTest::keyClick(list->SelectedListBox, c.Key, Qt::ControlModifier);
      openAfterTheKey = list->isVisible();
      return int(QDialog::Rejected);
    });
    s.Click(PickAt(20, 18));
    for (int waited = 0; waited < 10000 && kinds.empty(); waited += 10) QTest::qWait(10);
    s.OnDialog(nullptr);
    TScenario::ProcessEvents();
    using K = TFormChooseDialog::TKind;
    ASSERT_EQ(kinds, (std::vector<K>{K::PourPiece, K::PourPiece, K::All, K::Cancel}));
    EXPECT_FALSE(openAfterTheKey) << "the key went to the list";
    EXPECT_EQ(SegmentsOfNet(s.Board(), "A"), c.Segments) << "the command did not run";
    if (c.Segments == 1) EXPECT_EQ(s.DifferencesFromOpened(), "");
    EXPECT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 0);
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << report.Text();
    EXPECT_TRUE(s.CheckScreen(std::string(c.Name) + " on the list"));
  }
}

// On the 1,000-part board a click on U1's body picks U1 and the flying lines
// of +3V3 that cross it, and the list of them comes up. Choosing the Component
// line keeps U1; the flying lines let go are drawn again as the board draws
// them (they were drawn in their net's colour, which a fresh redraw does not
// show, since the net does not use its own colour).
TEST(PickListScenario, TheComponentLineChosenOnTheLargeBoardLeavesWhatAFreshRedrawShows) {
  std::string error;
  const std::string& file = Synth1000BoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  TScenario s(file);
  ASSERT_TRUE(s.Open());
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  s.ZoomArea(at(22, 22), at(50, 40));
  s.Key(Qt::Key_Escape);
  std::vector<TFormChooseDialog::TKind> kinds;
  s.OnDialog([&](QDialog& dialog) {
    auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
    if (list == nullptr) return int(QDialog::Rejected);
    kinds = LookAtList(*list).Kinds;
    ClickLineOfKind(*list, TFormChooseDialog::TKind::Component);
    return int(QDialog::Accepted);
  });
  s.Click(at(31.2, 26.7));
  for (int waited = 0; waited < 10000 && kinds.empty(); waited += 10) QTest::qWait(10);
  s.OnDialog(nullptr);
  const auto count = [&kinds](TFormChooseDialog::TKind k) { return std::count(kinds.begin(), kinds.end(), k); };
  ASSERT_EQ(count(TFormChooseDialog::TKind::Component), 1);
  ASSERT_GT(count(TFormChooseDialog::TKind::SigFly), 0);
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  EXPECT_EQ(held.GetObjectCount(), 1);
  EXPECT_EQ(held.GetSelectedComponentCount(), 1);
  EXPECT_TRUE(s.CheckScreen("the Component line chosen"));
  ExpectUnchangedCleanBoard(s);
}

// On the 1,000-part board a press on U1's body picks U1 and the flying lines
// of +3V3 that cross it. A press-drag of a few pixels brings the list of them
// up at its first step, and the button is let go while the list is up; a plain
// click brings it up once the double-click time has passed. Escape on the list
// chooses nothing: the selection is as before the click (none), the window
// shows what a fresh redraw shows and the board is as opened (the release
// drew the held candidates, U1's outline and texts, over the canvas, and the
// press had taken them out of the picture under it). Enter after the drag
// keeps the list's current line, U1, which then follows the pointer as a
// dragged block does, until Escape puts it back.
TEST(PickListScenario, EscapeOrEnterOnTheListAfterAPressDragOnTheLargeBoard) {
  std::string error;
  const std::string& file = Synth1000BoardFile(error);
  ASSERT_FALSE(file.empty()) << error;
  const auto at = [](double x, double y) { return MmPoint(x, y, 176.5); };
  const TPoint press = at(31.2, 26.7);
  struct Case {
    const char* Name;
    int Pixels;  // dragged with the button held; 0 for a plain click
    int Key;
    bool Lifted;  // the line kept follows the pointer
  };
  const Case cases[] = {
      {"a press-drag of 3 pixels, then Escape", 3, Qt::Key_Escape, false},
      {"a press-drag of 12 pixels, then Escape", 12, Qt::Key_Escape, false},
      {"a plain click, then Escape", 0, Qt::Key_Escape, false},
      {"a press-drag of 3 pixels, then Enter on U1's line", 3, Qt::Key_Return, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TScenario s(file);
    ASSERT_TRUE(s.Open());
    s.ZoomArea(at(22, 22), at(50, 40));
    s.Key(Qt::Key_Escape);
    const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
    const std::int32_t px = s.UnitsPerPixel();
    const TPoint to{press.X + c.Pixels * px, press.Y};
    std::vector<TFormChooseDialog::TKind> kinds;
    bool openAfter = true;
    s.OnDialog([&](QDialog& dialog) {
      auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
      if (list == nullptr) return int(QDialog::Rejected);
      kinds = LookAtList(*list).Kinds;
      if (c.Pixels > 0) s.Release(to);
      KeyClickOnList(*list, c.Key);
      (void)QTest::qWaitFor([list] { return !list->isVisible(); }, 2000);
      openAfter = list->isVisible();
      return int(QDialog::Rejected);
    });
    if (c.Pixels == 0) {
      s.Click(press);
      s.Pause(600);
    } else {
      s.MoveTo(press);
      s.Press(press);
      s.MoveTo({press.X + c.Pixels / 2 * px, press.Y});
      s.MoveTo(to);
    }
    s.OnDialog(nullptr);
    const auto count = [&kinds](TFormChooseDialog::TKind k) { return std::count(kinds.begin(), kinds.end(), k); };
    ASSERT_EQ(count(TFormChooseDialog::TKind::Component), 1);
    ASSERT_GT(count(TFormChooseDialog::TKind::SigFly), 0);
    EXPECT_FALSE(openAfter) << "the list stayed up";
    if (c.Lifted) {
      EXPECT_EQ(held.GetObjectCount(), 1);
      EXPECT_EQ(held.GetSelectedComponentCount(), 1);
      s.MoveTo({to.X + 20 * px, to.Y - 10 * px});
      EXPECT_TRUE(s.BlockFollowingThePointer());
      s.Key(Qt::Key_Escape);
      EXPECT_FALSE(s.BlockFollowingThePointer());
    } else {
      EXPECT_EQ(held.GetObjectCount(), 0);
      ExpectSelectedFlagsFollowTheSet(s, "after Escape on the list");
      s.MoveTo({to.X + 5 * px, to.Y});
    }
    EXPECT_EQ(s.DifferencesFromOpened(), "");
    EXPECT_FALSE(s.Enabled("Edit", "Undo"));
    s.Pause(600);
    EXPECT_TRUE(s.CheckScreen("at the end"));
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }
}

}  // namespace
}  // namespace board::testing
