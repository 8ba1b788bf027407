// Placing and deleting as a user does: a footprint picked in the library pane
// and clicked onto the board, or floated over a via; a component put into a user component class
// through Design > Classes and then deleted; a net picked on the board and
// deleted. Each on the small hand-made board and on the 1,000-part synthetic
// board, each ending in the whole-board checker and the undo log's replay.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/KnownFault.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/RuleLinks.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuleFrame.h"
#include "board/model/rules/RuleScopes.h"
#include "board/model/rules/RuteObject.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "platform/qt/QtCanvas.h"

namespace board::testing {
namespace {

// Three routed nets on the small board: A from R1 to R2 in one straight
// segment, B from R3 to R4 with three corners, C from R5 up to R6; R7 on no net.
const std::string kEditBoard =
    SmallBoard({kR0603Pads, kR0603Silk, kR0603Fab, kR0603Courtyard, kR0603Texts}, R"(net A
net B
net C
part R1 R0603 5 10
part R2 R0603 20 10
part R3 R0603 5 20
part R4 R0603 20 20
part R5 R0603 30 10
part R6 R0603 30 20
part R7 R0603 35 25
pin R1 2 A
pin R2 1 A
pin R3 2 B
pin R4 1 B
pin R5 1 C
pin R6 1 C
seg 5.825 10 19.175 10 top 0.25 A
seg 5.825 20 12 20 top 0.25 B
seg 12 20 12 23 top 0.25 B
seg 12 23 19.175 23 top 0.25 B
seg 19.175 23 19.175 20 top 0.25 B
seg 29.175 10 29.175 20 top 0.25 C
)");

// The 1,000-part board's description turns y about 176.5 (outline 20 to 156.5).
TPoint Synth(double x, double y) { return MmPoint(x, y, 176.5); }

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The board file of a case: the hand-made description written to a folder of
// the test's own, or the kept 1,000-part board.
struct TCaseBoard {
  std::unique_ptr<TBoardFile> Own;
  std::string Path;
  std::string Error;
  explicit TCaseBoard(bool large, const std::string& description = kEditBoard) {
    if (large) {
      Path = Synth1000BoardFile(Error);
    } else {
      Own = std::make_unique<TBoardFile>("edit.Brevan", description);
      if (Own->Ok()) Path = Own->Path();
      else Error = Own->Error();
    }
  }
};

// ---- widgets of the panes and dialogs, worked by the mouse ----

void ClickAt(QAbstractItemView& view, const QRect& rect, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(view.viewport(), button, Qt::NoModifier, rect.center());
  TScenario::ProcessEvents();
}

// A click on the tree's row of that text (the first in tree order).
bool ClickTreeRow(QTreeWidget& tree, const QString& text) {
  const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  if (found.isEmpty()) return false;
  tree.scrollToItem(found.front());
  const QRect rect = tree.visualItemRect(found.front());
  if (!rect.isValid()) return false;
  ClickAt(tree, rect);
  return tree.currentItem() == found.front();
}

bool ClickListRow(QListWidget& list, const QString& text) {
  const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  list.scrollToItem(found.front());
  const QRect rect = list.visualItemRect(found.front());
  if (!rect.isValid()) return false;
  ClickAt(list, rect);
  return list.currentItem() == found.front();
}

// A right click on the tree's row: its context menu, then a click on the item
// of that object name.
bool TreePopupChoose(QTreeWidget& tree, const QString& row, const char* item) {
  const QList<QTreeWidgetItem*> found = tree.findItems(row, Qt::MatchExactly | Qt::MatchRecursive);
  if (found.isEmpty()) return false;
  const QPoint at = tree.visualItemRect(found.front()).center();
  QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, at);
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
  QApplication::sendEvent(tree.viewport(), &menuEvent);
  TScenario::ProcessEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return false;
  for (QAction* action : menu->actions())
    if (action->objectName() == QLatin1String(item) && action->isEnabled()) {
      QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
      TScenario::ProcessEvents();
      return true;
    }
  menu->close();
  return false;
}

// Design > Classes: a new component class (added through the tree's popup on
// "Component Classes") with the members given, then OK. The class's name, or
// empty when the dialog did not take the steps.
std::string AddComponentClass(TScenario& s, const std::vector<std::string>& members) {
  std::string made;
  std::string failure;
  s.OnDialog([&](QDialog& dialog) {
    dialog.show();
    (void)QTest::qWaitForWindowExposed(&dialog, 2000);
    auto* tree = dialog.findChild<QTreeWidget*>("LeftTreeView");
    auto* outside = dialog.findChild<QListWidget*>("NonMemberListBox");
    auto* add = dialog.findChild<QPushButton*>("RightBitBtn");
    auto* ok = dialog.findChild<QPushButton*>("OKButton");
    if (tree == nullptr || outside == nullptr || add == nullptr || ok == nullptr) {
      failure = "the class dialog's widgets are not there";
      return static_cast<int>(QDialog::Rejected);
    }
    if (!TreePopupChoose(*tree, "Component Classes", "AddClass1") || tree->currentItem() == nullptr) {
      failure = "no class was added through the tree's popup";
      return static_cast<int>(QDialog::Rejected);
    }
    const QString name = tree->currentItem()->text(0);
    if (!ClickTreeRow(*tree, name)) failure = "the new class's row does not take a click";
    for (const std::string& member : members) {
      if (!ClickListRow(*outside, QString::fromStdString(member))) failure += " " + member + " is not offered";
      QTest::mouseClick(add, Qt::LeftButton);
      TScenario::ProcessEvents();
    }
    QTest::mouseClick(ok, Qt::LeftButton);
    TScenario::ProcessEvents();
    made = name.toStdString();
    return dialog.result();
  });
  const bool triggered = s.Trigger("Design", "Classes");
  s.OnDialog(nullptr);
  EXPECT_TRUE(triggered);
  EXPECT_EQ(failure, "");
  return failure.empty() ? made : std::string();
}

TPCBComponentClass* ClassNamed(TBrevanDatabase& db, const std::string& name) {
  TComponentSystem& system = db.GetComponentSystem();
  for (std::int32_t i = 1; i < system.GetClassCount(); ++i)
    if (system.GetClass(i)->GetName() == name) return system.GetClass(i);
  return nullptr;
}

TSingleNet* NetNamed(TBrevanDatabase& db, const std::string& name) {
  const TNetClass& all = *db.GetNetSystem().AllNets();
  for (std::int32_t i = 0; i < all.GetNetCount(); ++i)
    if (all.GetNet(i)->GetName() == name) return all.GetNet(i);
  return nullptr;
}

std::int32_t SegmentsOf(const TSingleNet& net) {
  std::int32_t n = 0;
  for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) n += net.GetTrack(t)->GetSegCount();
  return n;
}

std::int32_t ComponentsWithFootprint(TBrevanDatabase& db, const std::string& footprint) {
  const TPCBComponentClass& all = *db.GetComponentSystem().FindClassByID(0);
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < all.GetComponentCount(); ++i)
    if (all.GetComponent(i)->GetID() != 0 && all.GetComponent(i)->GetFootprintName() == footprint) ++n;
  return n;
}

// The pours' faults of the board as opened: a board written and opened again
// loses the gaps and spokes of its pours' own relief pads (the 1,000-part board
// has hundreds), which the edits here do not touch. An edit may add no pour
// fault to those, and no fault of another kind at all.
std::int64_t PourFaultsAsOpened(TScenario& s) {
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_EQ(r.Clearance + r.OpenEnds + r.Lists, 0) << "as opened\n" << r.Text();
  return r.PourFaults();
}

void ExpectCleanBoard(TScenario& s, std::int64_t pourFaults, const char* when) {
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_EQ(r.Clearance + r.OpenEnds + r.Lists, 0) << when << "\n" << r.Text();
  EXPECT_LE(r.PourFaults(), pourFaults) << when << "\n" << r.Text();
}

// View > Area and its two corners; the area tool stays on for another box
// until Escape ends it, as a user ends it.
void Zoom(TScenario& s, TPoint corner1, TPoint corner2) {
  s.ZoomArea(corner1, corner2);
  s.Key(Qt::Key_Escape);
}

void ExpectReplay(TScenario& s) {
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

}  // namespace

// ---------------------------------------------------------------- placing

// A second board with a footprint the small board has not: SOT23 beside R0603.
constexpr const char* kOtherBoard = R"(synth-board 1
outline 0 0 20 20
rules clearance 0.2 track 0.25 via 0.6 0.3 pour-clearance 0.25 thermal-gap 0.3 spoke 0.35 min-width 0.2
footprint SOT23
  pad 1 -1.1375 -0.95 roundrect 1.325 0.6 0.25 0
  pad 2 -1.1375 0.95 roundrect 1.325 0.6 0.25 0
  pad 3 1.1375 0 roundrect 1.325 0.6 0.25 0
  line silk -0.3 -1.3 0.3 -1.3 0.12
  line silk -0.5 1.5 0.5 1.5 0.12
  line courtyard -2.05 -1.5 2.05 -1.5 0.05
  line courtyard 2.05 -1.5 2.05 1.5 0.05
  line courtyard 2.05 1.5 -2.05 1.5 0.05
  line courtyard -2.05 1.5 -2.05 -1.5 0.05
  text reference 0 -1.75 0.5 0.08
  text value 0 1.75 0.5 0.08
end
part Q1 SOT23 10 10
)";

namespace {

struct TPlaceCase {
  const char* Name;
  const char* Fault;  // the words of a fault the case shows today, or null
  bool Large;
  TPoint Zoom1, Zoom2;  // the view's area before the placement
  TPoint At;            // where the component is clicked down
  int Turns;            // Space presses while it floats, before the click
};

QImage FrontImage(TScenario& s) {
  return static_cast<platform::QtCanvas&>(s.Frame().WindowCanvas()).Image().copy();
}

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height() + 1;
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

// Design > Make PCB Library writes the board's footprints to a library file
// and installs it; Design > Add/Remove Libraries, closed at once, fills the
// library pane with the installed libraries. In the pane the user clicks the
// footprint's row.
void PickInTheLibraryPane(TScenario& s, const char* footprint) {
  const std::string library = s.ProgramFolder() + "Parts.Fotrel";
  s.Files().PushSave(platform::SaveFileAnswer{library});
  ASSERT_TRUE(s.Trigger("Design", "Make PCB Library"));
  ASSERT_TRUE(std::filesystem::exists(library));
  s.OnDialog([](QDialog& dialog) {
    TScenario::ClickChild(dialog, "CloseButton");
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Design", "Add/Remove Libraries"));
  s.OnDialog(nullptr);
  QTreeWidget& list = *s.Form().GetLibComListView();
  ASSERT_TRUE(list.isVisible()) << "the library pane is not shown";
  ASSERT_TRUE(ClickTreeRow(list, footprint)) << "the pane does not list " << footprint;
}

// R0603 picked in the library pane; then Place, the component moved to the
// point and clicked down; Escape ends the tool.
void PlaceFromTheLibraryPane(const TPlaceCase& c) {
  TCaseBoard board(c.Large);
  ASSERT_FALSE(board.Path.empty()) << board.Error;
  TScenario s(board.Path);
  ASSERT_TRUE(s.Open());
  const std::int64_t pourFaults = PourFaultsAsOpened(s);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_NO_FATAL_FAILURE(PickInTheLibraryPane(s, "R0603"));
  const std::int32_t before = ComponentsWithFootprint(s.Board(), "R0603");
  Zoom(s, c.Zoom1, c.Zoom2);
  ASSERT_TRUE(s.InView(c.At));
  auto* place = s.Form().findChild<QPushButton*>("PSpeedButton");
  ASSERT_NE(place, nullptr);
  s.MoveTo(c.At);
  QTest::mouseClick(place, Qt::LeftButton);
  TScenario::ProcessEvents();
  // The component follows the mouse onto the point; a click puts it down.
  s.MoveTo({c.At.X + 20 * s.UnitsPerPixel(), c.At.Y});
  s.MoveTo(c.At);
  // The component comes turned as the last one placed was.
  ASSERT_NE(s.Frame().NewComponent, nullptr);
  const std::int32_t rotation = s.Frame().NewComponent->GetRotation();
  // Each Space turns the floating component where it is. The canvas then shows
  // the board and the component turned, nothing of it as it was: the picture
  // equals the one View > Refresh and a move away and back draw.
  for (int i = 0; i < c.Turns; ++i) s.Key(Qt::Key_Space);
  {
    const QImage floating = FrontImage(s);
    ASSERT_TRUE(s.Trigger("View", "Refresh"));
    s.MoveTo({c.At.X + 20 * s.UnitsPerPixel(), c.At.Y});
    s.MoveTo(c.At);
    const QImage redrawn = FrontImage(s);
    EXPECT_EQ(DifferingPixels(floating, redrawn), 0) << "the canvas keeps an old picture of the floating component";
  }
  s.Click(c.At);
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(ComponentsWithFootprint(s.Board(), "R0603"), before + 1);
  // The new component lies where it was clicked down (within a snap step).
  const TPCBComponentClass& all = *s.Board().GetComponentSystem().FindClassByID(0);
  const TPCBComponent* placed = all.GetComponent(all.GetComponentCount() - 1);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetFootprintName(), "R0603");
  EXPECT_EQ(placed->GetRotation(), (rotation + c.Turns * 900000) % 3600000);
  EXPECT_LE(std::abs(std::int64_t{placed->GetPosition().X} - c.At.X), 2 * 25400 + 2 * s.UnitsPerPixel());
  EXPECT_LE(std::abs(std::int64_t{placed->GetPosition().Y} - c.At.Y), 2 * 25400 + 2 * s.UnitsPerPixel());
  ExpectCleanBoard(s, pourFaults, "after the placement");
  ExpectReplay(s);
  std::printf("[ TIME ] place from the library pane, %s: %.1f s\n", c.Name, Seconds(started));
}

TEST(PlaceScenario, AFootprintFromTheLibraryPaneClickedOntoTheBoard) {
  const TPlaceCase cases[] = {
      {"hand-made board", nullptr, false, MmPoint(0, 0), MmPoint(40, 30), MmPoint(12, 5), 0},
      {"hand-made board, turned once", nullptr, false, MmPoint(0, 0), MmPoint(40, 30), MmPoint(12, 5), 1},
      // Beside the board's right edge: the whole board lies under its ground pours.
      {"1,000-part board", nullptr, true, Synth(195, 60), Synth(215, 75), Synth(206, 67), 0},
      {"1,000-part board, turned three times", nullptr, true, Synth(195, 60), Synth(215, 75), Synth(206, 67), 3},
  };
  for (const TPlaceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Fault != nullptr) SCENARIO_KNOWN_FAULT(c.Fault, [&] { PlaceFromTheLibraryPane(c); });
    else PlaceFromTheLibraryPane(c);
  }
}

// A via of GND in the top pour of the poured half board. R0603 picked in the
// library pane floats with a pad right over the via: the via's pixels must
// show through it (the pads float as outlines), the cross-hair's lines aside.
// Escape drops the component, and the screen and the board end as opened.
TEST(PlaceScenario, AFloatingComponentOverAViaLeavesTheViaSeen) {
  TBoardFile file("via.Brevan", SmallBoard({kR0603Pads, kR0603Courtyard, kR0603Texts},
                                           std::string(kPouredHalfBody) + "via 20 21 0.6 0.3 GND\n"));
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const std::int64_t pourFaults = PourFaultsAsOpened(s);
  ASSERT_NO_FATAL_FAILURE(PickInTheLibraryPane(s, "R0603"));
  Zoom(s, MmPoint(15, 17), MmPoint(25, 25));
  const TPoint via = MmPoint(20, 21);
  const QImage bare = FrontImage(s);
  const QPoint centre = s.ToWidget(via);
  // The via with the pour's clearance about it: its hole and the bare ring
  // stand out of the pour.
  const int radius = s.ToWidget({via.X + bench::MmToUnits(0.55), via.Y}).x() - centre.x();
  ASSERT_GE(radius, 10) << "the via is too small on the canvas";
  const QRgb pour = bare.pixel(s.ToWidget(MmPoint(20, 18)));
  auto* place = s.Form().findChild<QPushButton*>("PSpeedButton");
  ASSERT_NE(place, nullptr);
  s.MoveTo(MmPoint(17, 18));
  QTest::mouseClick(place, Qt::LeftButton);
  TScenario::ProcessEvents();
  const TPCBComponent* floating = s.Frame().NewComponent;
  ASSERT_NE(floating, nullptr);
  ASSERT_GT(floating->GetPadCount(), 0);
  // The component's first pad onto the via.
  const TPoint offset{floating->GetPad(0)->GetPosition().X - floating->GetPosition().X,
                      floating->GetPad(0)->GetPosition().Y - floating->GetPosition().Y};
  s.MoveTo({via.X - offset.X, via.Y - offset.Y});
  // On the grid's snap, within 0.15 mm of the via's centre.
  const TPoint pad = floating->GetPad(0)->GetPosition();
  ASSERT_LE(std::max(std::abs(std::int64_t{pad.X} - via.X), std::abs(std::int64_t{pad.Y} - via.Y)),
            bench::MmToUnits(0.15))
      << "the pad is not over the via";
  const QImage shown = FrontImage(s);
  const QPoint cross = s.ToWidget(s.Frame().CursorPoint);
  int ofTheVia = 0, seen = 0;
  for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
    for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
      const QPoint p(x, y);
      const QPoint d = p - centre;
      if (d.x() * d.x() + d.y() * d.y() > radius * radius || bare.pixel(p) == pour) continue;
      if (std::abs(x - cross.x()) <= 1 || std::abs(y - cross.y()) <= 1) continue;
      ++ofTheVia;
      seen += shown.pixel(p) == bare.pixel(p);
    }
  ASSERT_GT(ofTheVia, 20);
  EXPECT_GE(seen * 4, ofTheVia * 3) << seen << " of the via's " << ofTheVia << " pixels show under the pad";
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  EXPECT_TRUE(s.CheckScreen("the component dropped"));
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  ExpectCleanBoard(s, pourFaults, "after the drop");
}

// Place > String, the text follows the pointer, Space turns it three times:
// the canvas shows the board and the text as it is turned, nothing of it as it
// was (the picture View > Refresh and a move away and back draw), and all of
// the flying line of net D when the text floats across it. Escape ends the
// tool with the board as opened.
TEST(PlaceScenario, AFloatingStringTurnedBySpace) {
  const struct {
    const char* Name;
    std::string Description;
    TPoint At;
  } cases[] = {
      {"on bare board", kEditBoard, MmPoint(12, 5)},
      {"across a flying line", kEditBoard + "net D\npart R8 R0603 35 5\npin R7 1 D\npin R8 1 D\n", MmPoint(32, 15)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TCaseBoard board(false, c.Description);
    ASSERT_FALSE(board.Path.empty()) << board.Error;
    TScenario s(board.Path);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Trigger("Place", "String"));
    const TPoint at = c.At;
    s.MoveTo({at.X + 20 * s.UnitsPerPixel(), at.Y});
    s.MoveTo(at);
    for (int i = 0; i < 3; ++i) s.Key(Qt::Key_Space);
    const QImage floating = FrontImage(s);
    ASSERT_TRUE(s.Trigger("View", "Refresh"));
    s.MoveTo({at.X + 20 * s.UnitsPerPixel(), at.Y});
    s.MoveTo(at);
    EXPECT_EQ(DifferingPixels(floating, FrontImage(s)), 0) << "the canvas keeps an old picture of the floating text";
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.DifferencesFromOpened(), "");
  }
}

}  // namespace

// A footprint the board's library has not: Design > Make PCB Library on
// another board writes its SOT23 to a library file; on the small board Design >
// Add/Remove Libraries installs that file, and SOT23 is picked in the library
// pane, placed and clicked down. The placement appends SOT23 to the board's
// library, and undoing everything gives the library back as it was opened.
TEST(PlaceScenario, AFootprintNewToTheBoardPlacedAndUndone) {
  TBoardFile other("other.Brevan", kOtherBoard);
  ASSERT_TRUE(other.Ok()) << other.Error();
  const std::string library = (std::filesystem::path(other.Path()).parent_path() / "Other.Fotrel").string();
  {
    TScenario s(other.Path());
    ASSERT_TRUE(s.Open());
    s.Files().PushSave(platform::SaveFileAnswer{library});
    ASSERT_TRUE(s.Trigger("Design", "Make PCB Library"));
  }
  ASSERT_TRUE(std::filesystem::exists(library));

  TCaseBoard board(false);
  ASSERT_FALSE(board.Path.empty()) << board.Error;
  TScenario s(board.Path);
  ASSERT_TRUE(s.Open());
  const std::int64_t pourFaults = PourFaultsAsOpened(s);
  const std::int32_t footprints = s.Board().GetFootprintLibrary().GetFootprintCount();
  ASSERT_EQ(s.Board().GetFootprintLibrary().FindFootprintByName("SOT23"), nullptr);
  s.Files().Push(library);
  s.OnDialog([](QDialog& dialog) {
    TScenario::ClickChild(dialog, "InstallButton");
    TScenario::ClickChild(dialog, "CloseButton");
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Design", "Add/Remove Libraries"));
  s.OnDialog(nullptr);
  QTreeWidget& list = *s.Form().GetLibComListView();
  ASSERT_TRUE(ClickTreeRow(list, "SOT23")) << "the pane does not list SOT23";
  auto* place = s.Form().findChild<QPushButton*>("PSpeedButton");
  ASSERT_NE(place, nullptr);
  const TPoint at = MmPoint(12, 5);
  s.MoveTo(at);
  QTest::mouseClick(place, Qt::LeftButton);
  TScenario::ProcessEvents();
  s.MoveTo({at.X + 20 * s.UnitsPerPixel(), at.Y});
  s.MoveTo(at);
  s.Click(at);
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(ComponentsWithFootprint(s.Board(), "SOT23"), 1);
  EXPECT_EQ(s.Board().GetFootprintLibrary().GetFootprintCount(), footprints + 1);
  ExpectCleanBoard(s, pourFaults, "after the placement");
  ExpectReplay(s);
  EXPECT_EQ(s.Board().GetFootprintLibrary().GetFootprintCount(), footprints + 1) << "after the redo";
}

// ---------------------------------------------------------------- deleting a component of a user class

namespace {

struct TClassCase {
  const char* Name;
  bool Large;
  const char* Member;  // put into the new class, then deleted
  const char* Other;   // put into the class too, stays
  TPoint Zoom1, Zoom2;
  // A click on Body picks the member alone; on the 1,000-part board, where the
  // ground pours lie under everything, only once Design > Filter lets
  // components alone be picked.
  TPoint Body;
  bool ComponentsOnly;
};

const TClassCase kClassCases[] = {
    {"hand-made board", false, "R5", "R7", MmPoint(25, 5), MmPoint(40, 15), MmPoint(30, 10), false},
    {"1,000-part board", true, "R3", "R4", Synth(62, 22), Synth(72, 29), Synth(65.5, 25.25), true},
};

// Design > Classes makes a component class of the member and another
// component; a click on the member picks it; Edit > Clear (Yes to the
// question) deletes it. Then the lists are checked by address, never read
// through, and the whole log undone and redone.
struct TClassDeletion {
  TCaseBoard BoardFile;
  std::unique_ptr<TScenario> S;
  std::string ClassName;
  std::int64_t PourFaults = 0;
  explicit TClassDeletion(const TClassCase& c) : BoardFile(c.Large) {
    if (BoardFile.Path.empty()) return;
    S = std::make_unique<TScenario>(BoardFile.Path);
    if (!S->Open()) return;
    PourFaults = CheckPourFaults(S->Board());
    ClassName = AddComponentClass(*S, {c.Member, c.Other});
    Zoom(*S, c.Zoom1, c.Zoom2);
    if (c.ComponentsOnly) {
      S->OnDialog([](QDialog& dialog) {
        TScenario::ClickChild(dialog, "NothingButton");
        TScenario::ClickChild(dialog, "ComponentEnCheckBox");
        TScenario::ClickChild(dialog, "OKButton");
        return dialog.result();
      });
      S->Trigger("Design", "Filter");
      S->OnDialog(nullptr);
    }
    S->Click(c.Body);
  }
  bool Ready(const TClassCase& c) const {
    if (!S || !S->Open() || ClassName.empty()) return false;
    const TPCBComponentClass* made = ClassNamed(S->Board(), ClassName);
    return made != nullptr && made->GetComponentCount() == 2 && made->HasDesignator(c.Member) &&
           S->Frame().GetSelectDatabase()->GetSelectedComponentCount() == 1 &&
           S->Frame().GetSelectDatabase()->GetObjectCount() == 1;
  }
  void Delete() {
    S->Boxes().Push(platform::MsgResult::Yes);
    S->Trigger("Edit", "Clear");
  }
};

TEST(DeleteScenario, AComponentOfAUserClassThenUndoAndRedoEverything) {
  for (const TClassCase& c : kClassCases) {
    SCOPED_TRACE(c.Name);
    const auto started = std::chrono::steady_clock::now();
    TClassDeletion run(c);
    ASSERT_TRUE(run.Ready(c)) << run.BoardFile.Error << " class " << run.ClassName << " selected "
                              << run.S->Frame().GetSelectDatabase()->GetObjectCount() << " components "
                              << run.S->Frame().GetSelectDatabase()->GetSelectedComponentCount();
    ExpectCleanBoard(*run.S, run.PourFaults, "with the class made");
    run.Delete();
    TBrevanDatabase& db = run.S->Board();
    EXPECT_EQ(db.GetComponentSystem().FindClassByID(0)->FindComponentByDesignator(c.Member), nullptr);
    const TBoardCheckReport r = CheckBoard(db);
    EXPECT_EQ(r.Lists, 0) << r.Text();
    std::printf("[ TIME ] delete a component of a user class, %s (to the check): %.1f s\n", c.Name,
                Seconds(started));
    ExpectCleanBoard(*run.S, run.PourFaults, "after the deletion");
    const TPCBComponentClass* made = ClassNamed(db, run.ClassName);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->HasDesignator(c.Member));
    EXPECT_TRUE(made->HasDesignator(c.Other));
    // Undo puts the member back at its place in both classes, and the class
    // itself goes with the undo of Design > Classes.
    const TScenario::TReplayReport replay = run.S->UndoAllThenRedoAll();
    EXPECT_TRUE(replay.Clean()) << replay.Text();
  }
}

}  // namespace

// ---------------------------------------------------------------- deleting a net

namespace {

enum class TNetDelete {
  SelectNetThenClear,        // a click on a segment, Select Net (F6), Edit > Clear
  RemoveConnectionOfTheNet,  // Design > Netlist > Remove Connection, a click on a segment
};

struct TNetCase {
  const char* Name;
  const char* Fault;  // the words of a fault the case shows today, or null
  bool Large;
  TNetDelete How;
  const char* Net;
  TPoint Zoom1, Zoom2;
  TPoint OnSegment;
};

void DeleteANet(const TNetCase& c) {
  TCaseBoard board(c.Large);
  ASSERT_FALSE(board.Path.empty()) << board.Error;
  TScenario s(board.Path);
  ASSERT_TRUE(s.Open());
  const std::int64_t pourFaults = PourFaultsAsOpened(s);
  const auto started = std::chrono::steady_clock::now();
  TSingleNet* net = NetNamed(s.Board(), c.Net);
  ASSERT_NE(net, nullptr);
  ASSERT_GT(SegmentsOf(*net), 0);
  const std::int32_t pads = net->GetPadCount();
  Zoom(s, c.Zoom1, c.Zoom2);
  if (c.How == TNetDelete::SelectNetThenClear) {
    // Over the pours of the 1,000-part board the click picks the bottom pour's
    // piece and the component under the segment too: the list of what it
    // picked comes up after the double-click time, and the user keeps the
    // segment in it.
    bool chose = false;
    s.OnDialog([&chose](QDialog& dialog) {
      auto* choose = dynamic_cast<TFormChooseDialog*>(&dialog);
      if (choose == nullptr) return int(QDialog::Rejected);
      const auto& lines = choose->Entries();
      for (std::size_t row = 0; row < lines.size(); ++row)
        if (lines[row].Kind == TFormChooseDialog::TKind::TrackSeg) {
          ClickAt(*choose->SelectedListBox, choose->SelectedListBox->visualItemRect(
                                                choose->SelectedListBox->item(static_cast<int>(row))));
          chose = true;
          break;
        }
      return int(QDialog::Accepted);
    });
    s.Click(c.OnSegment);
    if (s.Frame().GetSelectDatabase()->GetObjectCount() > 1)
      for (int waited = 0; waited < 10000 && !chose; waited += 10) QTest::qWait(10);
    s.OnDialog(nullptr);
    ASSERT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 1) << "the segment alone is kept";
    ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedTrackSegCount(), 1);
    // The object popup's keys stand while something is selected.
    s.Key(Qt::Key_F6);
    ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedNetCount(), 1);
    ASSERT_TRUE(s.Trigger("Edit", "Clear"));
    // The net keeps its pads; its copper is gone.
    net = NetNamed(s.Board(), c.Net);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(SegmentsOf(*net), 0);
    EXPECT_EQ(net->GetPadCount(), pads);
  } else {
    ASSERT_TRUE(s.Trigger("Design/Netlist", "Remove Connection"));
    s.Click(c.OnSegment);
    s.Key(Qt::Key_Escape);
    // The net's one connection goes, and with it the net: its pads go to "No Net".
    EXPECT_EQ(NetNamed(s.Board(), c.Net), nullptr);
  }
  ExpectCleanBoard(s, pourFaults, "after the deletion");
  ExpectReplay(s);
  std::printf("[ TIME ] delete a net, %s: %.1f s\n", c.Name, Seconds(started));
}

// The small board with a net class "Signals" of nets A and B and a width rule
// "SignalsWidth" scoped to it. Design > Classes, the class's row, Delete Class
// from the tree's popup, OK: the rule, whose class is gone, keeps its scope and
// reaches no net (it does not widen to the whole board). Undoing everything
// gives the rule its class back.
TEST(DeleteScenario, AClassARuleIsScopedToDeletedThenUndoAndRedoEverything) {
  constexpr std::int32_t kWidth = 1;
  std::string error;
  bench::TSynthDescription description;
  ASSERT_TRUE(bench::ReadSynthDescription(kEditBoard, description, error)) << error;
  const std::string path = bench::ScratchFolder("board-scenario") + "class-rule.Brevan";
  ASSERT_TRUE(WriteSynthBoard(description, path, error, [](TBrevanDatabase& db) {
    TNetClass& made = *db.GetNetSystem().AddNewClass();
    made.SetName("Signals");
    for (const char* name : {"A", "B"}) made.AddNetRef(NetNamed(db, name));
    TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
    rules.AddNewRule(kWidth);
    TRuleFrame& rule = *rules.GetRule(kWidth, rules.GetRuleCount(kWidth) - 1);
    rule.SetName("SignalsWidth");
    rule.GetScope()->SetKind(kScopeNetClass);
    rule.GetScope()->SetName("Signals");
    db.BindRuleScopes();
    db.ApplyRules();
  })) << error;
  TScenario s(path);
  ASSERT_TRUE(s.Open());
  const auto scope = [&s]() -> const TRuteObject* {
    const TRuleFrame* rule = s.Board().GetDesignRuleSet().FindRule(kWidth, "SignalsWidth");
    return rule != nullptr ? rule->GetScopeAt(0) : nullptr;
  };
  ASSERT_NE(scope(), nullptr);
  ASSERT_EQ(scope()->GetKind(), kScopeNetClass);

  std::string failure;
  s.OnDialog([&](QDialog& dialog) {
    dialog.show();
    (void)QTest::qWaitForWindowExposed(&dialog, 2000);
    auto* tree = dialog.findChild<QTreeWidget*>("LeftTreeView");
    auto* ok = dialog.findChild<QPushButton*>("OKButton");
    if (tree == nullptr || ok == nullptr) {
      failure = "the class dialog's widgets are not there";
      return static_cast<int>(QDialog::Rejected);
    }
    if (!ClickTreeRow(*tree, "Signals") || !TreePopupChoose(*tree, "Signals", "DeleteClass1"))
      failure = "the class was not deleted through the tree's popup";
    QTest::mouseClick(ok, Qt::LeftButton);
    TScenario::ProcessEvents();
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Design", "Classes"));
  s.OnDialog(nullptr);
  ASSERT_EQ(failure, "");
  ASSERT_EQ(s.Board().GetNetSystem().FindClassByName("Signals"), nullptr);
  EXPECT_EQ(scope()->GetKind(), kScopeNetClass);
  EXPECT_EQ(scope()->GetName(), "Signals");
  // The nets the rule is bound to.
  const auto boundNets = [&s] {
    std::vector<std::string> names;
    const TNetClass* all = s.Board().GetNetSystem().AllNets();
    for (std::int32_t i = 0; all != nullptr && i < all->GetNetCount(); ++i)
      for (std::uint8_t code = 0; code < kRuleLinkCount; ++code)
        if (const TRuleFrame* link = all->GetNet(i)->GetLink(code); link != nullptr && link->GetName() == "SignalsWidth")
          names.push_back(all->GetNet(i)->GetName());
    return names;
  };
  EXPECT_EQ(boundNets(), std::vector<std::string>{}) << "a rule whose class is gone reaches no net";
  // Checked again (Design Rule Check binds the scopes anew): still no net.
  s.Board().BindRuleScopes();
  s.Board().ApplyRules();
  EXPECT_EQ(scope()->GetKind(), kScopeNetClass);
  EXPECT_EQ(boundNets(), std::vector<std::string>{});
  ExpectReplay(s);
}

// The small board with a width rule "AWidth" scoped to net A and a solder-mask
// rule "R7Mask" scoped to component R7. The user deletes the object (net A by
// Design > Netlist > Remove Connection of its one connection, R7 by a click and
// Edit > Clear), opens Design > Rules and closes it (the scopes are bound anew):
// the rule keeps its scope naming the object and reaches nothing, not the whole
// board. Edit > Undo gives the rule its object back, Edit > Redo takes it away.
struct TGoneScopeCase {
  const char* Name;
  std::int32_t RuleKind;
  std::uint8_t ScopeKind;
  const char* Object;
  TPoint Zoom1, Zoom2;
  TPoint At;
};

TEST(DeleteScenario, ARuleScopedToADeletedNetOrComponentThenUndoAndRedo) {
  constexpr std::int32_t kWidth = 1, kSolderMask = 14;
  const TGoneScopeCase cases[] = {
      {"net A", kWidth, kScopeNet, "A", MmPoint(0, 5), MmPoint(25, 15), MmPoint(12, 10)},
      {"component R7", kSolderMask, kScopeComponent, "R7", MmPoint(25, 18), MmPoint(40, 30), MmPoint(35, 25)},
  };
  for (const TGoneScopeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string ruleName = std::string(c.Object) + "Rule";
    std::string error;
    bench::TSynthDescription description;
    ASSERT_TRUE(bench::ReadSynthDescription(kEditBoard, description, error)) << error;
    const std::string path = bench::ScratchFolder("board-scenario") + "gone-scope-" + c.Object + ".Brevan";
    ASSERT_TRUE(WriteSynthBoard(description, path, error, [&](TBrevanDatabase& db) {
      TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
      rules.AddNewRule(c.RuleKind);
      TRuleFrame& rule = *rules.GetRule(c.RuleKind, rules.GetRuleCount(c.RuleKind) - 1);
      rule.SetName(ruleName);
      rule.GetScope()->SetKind(c.ScopeKind);
      rule.GetScope()->SetName(c.Object);
      db.BindRuleScopes();
      db.ApplyRules();
    })) << error;
    TScenario s(path);
    ASSERT_TRUE(s.Open());
    const auto scope = [&]() -> const TRuteObject* {
      const TRuleFrame* rule = s.Board().GetDesignRuleSet().FindRule(c.RuleKind, ruleName);
      return rule != nullptr ? rule->GetScopeAt(0) : nullptr;
    };
    // The nets and components the rule is bound to, by name.
    const auto bound = [&] {
      std::vector<std::string> names;
      const TNetClass* nets = s.Board().GetNetSystem().AllNets();
      for (std::int32_t i = 0; nets != nullptr && i < nets->GetNetCount(); ++i)
        for (std::uint8_t code = 0; code < kRuleLinkCount; ++code)
          if (const TRuleFrame* link = nets->GetNet(i)->GetLink(code); link != nullptr && link->GetName() == ruleName)
            names.push_back(nets->GetNet(i)->GetName());
      const TPCBComponentClass* parts = s.Board().GetComponentSystem().FindClassByID(0);
      for (std::int32_t i = 0; parts != nullptr && i < parts->GetComponentCount(); ++i)
        for (std::uint8_t code = 0; code < kRuleLinkCount; ++code)
          if (const TRuleFrame* link = parts->GetComponent(i)->GetLink(code);
              link != nullptr && link->GetName() == ruleName)
            names.push_back(parts->GetComponent(i)->GetDesignator().GetText());
      return names;
    };
    const auto rulesDialog = [&s] {
      s.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
      const bool opened = s.Trigger("Design", "Rules");
      s.OnDialog(nullptr);
      return opened;
    };
    const std::vector<std::string> object{c.Object};
    ASSERT_NE(scope(), nullptr);
    ASSERT_EQ(bound(), object);

    Zoom(s, c.Zoom1, c.Zoom2);
    if (c.ScopeKind == kScopeNet) {
      ASSERT_TRUE(s.Trigger("Design/Netlist", "Remove Connection"));
      s.Click(c.At);
      s.Key(Qt::Key_Escape);
      ASSERT_EQ(NetNamed(s.Board(), c.Object), nullptr);
    } else {
      s.Click(c.At);
      ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 1);
      ASSERT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 1);
      s.Boxes().Push(platform::MsgResult::Yes);
      ASSERT_TRUE(s.Trigger("Edit", "Clear"));
      ASSERT_EQ(s.Board().GetComponentSystem().FindClassByID(0)->FindComponentByDesignator(c.Object), nullptr);
    }
    ASSERT_TRUE(rulesDialog());
    ASSERT_NE(scope(), nullptr);
    EXPECT_EQ(scope()->GetKind(), c.ScopeKind) << "the scope of an object that is gone is not widened";
    EXPECT_EQ(scope()->GetName(), c.Object);
    EXPECT_EQ(bound(), std::vector<std::string>{}) << "a rule whose object is gone reaches nothing";

    ASSERT_TRUE(s.Trigger("Edit", "Undo"));
    EXPECT_EQ(scope()->GetKind(), c.ScopeKind);
    EXPECT_EQ(bound(), object) << "the undo gives the rule its object back";
    ASSERT_TRUE(s.Trigger("Edit", "Redo"));
    EXPECT_EQ(bound(), std::vector<std::string>{});
    ASSERT_TRUE(rulesDialog());
    EXPECT_EQ(scope()->GetKind(), c.ScopeKind);
    EXPECT_EQ(bound(), std::vector<std::string>{});
    ExpectReplay(s);
    EXPECT_EQ(bound(), std::vector<std::string>{}) << "after everything undone and redone";
  }
}

TEST(DeleteScenario, ANetPickedOnTheBoardThenUndoAndRedoEverything) {
  const TNetCase cases[] = {
      {"Select Net and Clear, hand-made board", nullptr, false, TNetDelete::SelectNetThenClear, "B", MmPoint(0, 15),
       MmPoint(25, 28), MmPoint(15, 23)},
      {"Remove Connection, hand-made board", nullptr, false, TNetDelete::RemoveConnectionOfTheNet, "A", MmPoint(0, 5),
       MmPoint(25, 15), MmPoint(12, 10)},
      {"Select Net and Clear, 1,000-part board", nullptr, true, TNetDelete::SelectNetThenClear, "N1", Synth(24, 22),
       Synth(32, 29), Synth(28, 25.7)},
      {"Remove Connection, 1,000-part board", nullptr,
       true, TNetDelete::RemoveConnectionOfTheNet, "N9", Synth(64, 22),
       Synth(72, 29), Synth(67.2, 25.25)},
  };
  for (const TNetCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Fault != nullptr) SCENARIO_KNOWN_FAULT(c.Fault, [&] { DeleteANet(c); });
    else DeleteANet(c);
  }
}

}  // namespace
}  // namespace board::testing
