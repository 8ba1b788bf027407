// The commands of the active sheet through the user's path: the real main window
// offscreen, its menu actions, keys and wheel turns sent as Qt test events, and
// the result read back from the frame and the sheet by code of its own.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QToolBar>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "platform/CursorService.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {
namespace {

// The visible sheet window of a frame, read off its view: left, top, right,
// bottom of the canvas in sheet units.
struct TVisible {
  double Left, Top, Right, Bottom;
  double Width() const { return Right - Left; }
  double Height() const { return Top - Bottom; }
  double CentreX() const { return (Left + Right) / 2; }
  double CentreY() const { return (Top + Bottom) / 2; }
};

TVisible Visible(const TSchPCBFrame& frame) {
  const TSchPCBView& view = frame.GetView();
  return {view.ToWorldX(0), view.ToWorldY(frame.CanvasHeight()), view.ToWorldX(frame.CanvasWidth()),
          view.ToWorldY(0)};
}

class RoutingScenario : public ::testing::Test {
 protected:
  explicit RoutingScenario(TScenarioOptions options = {}) : S("", options) {}

  // File > New, the way the user opens a sheet; the new window is the active one.
  TToldanForm& NewSheet() {
    EXPECT_TRUE(S.Trigger("File", "New"));
    TScenario::ProcessEvents();
    TToldanForm* window = S.Form().DocumentWindow(S.Form().DocumentCount() - 1);
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // A sheet holding the sample wires, fitted whole.
  TToldanForm& SampleSheet() {
    TToldanForm& window = NewSheet();
    FillSampleSheet(*window.Frame().GetSheet());
    window.Frame().GetSheet()->ComputeSheetBox();
    EXPECT_TRUE(S.Trigger("View", "Fit Document"));
    return window;
  }
  // Two left clicks on the active canvas.
  void Click(TPoint at) {
    S.Press(at);
    S.Release(at);
  }
  // The pointer over the menu bar, away from every canvas.
  void PointerOffCanvas() { QCursor::setPos(S.Form().menuBar()->mapToGlobal(QPoint(5, 5))); }

  TScenario S;
};

// Every item of a menu and its submenus.
void CollectItems(QMenu* menu, std::vector<QAction*>& items) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (action->menu() != nullptr)
      CollectItems(action->menu(), items);
    else
      items.push_back(action);
  }
}

TEST_F(RoutingScenario, WithNoDocumentEveryCommandAndSingleKeyDoesNothing) {
  // Every item, the ones a frame enables with its selection included.
  std::vector<QAction*> items;
  for (const char* menu : {"Edit", "View", "Place", "Design"}) {
    QMenu* found = S.Form().findChild<QMenu*>(menu);
    ASSERT_NE(found, nullptr) << menu;
    CollectItems(found, items);
  }
  ASSERT_GT(items.size(), 50u);
  for (QAction* item : items) {
    // The toolbars, the panes and the installed libraries are the window's own,
    // not the sheet's.
    if (item->objectName().startsWith("Toolbar") || item->objectName() == "FullScreen1" ||
        item->objectName() == "AddRemoveLibrary1")
      continue;
    item->setEnabled(true);
    item->trigger();
  }
  static const char* const kKeys[] = {"Del", "PgUp", "PgDown", "End", "G", "Shift+G", "Q", "Backspace", "Space",
                                      "Shift+Space", "Tab", "Esc", "F", "E", "V", "D", "T", "R", "W", "S", "P", "Z",
                                      "A", "X", "Y", "Shift+R", "O", "F6", "Ctrl+Tab", "Alt+V", "Ctrl+A", "Ctrl+G",
                                      "Alt+C", "Shift+Ctrl+L", "Left", "Up", "Right", "Down"};
  for (const char* keys : kKeys) {
    const QKeyCombination key = QKeySequence(QString::fromLatin1(keys))[0];
    S.Key(key.key(), key.keyboardModifiers());
  }
  EXPECT_EQ(S.Form().DocumentCount(), 0);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(S.Pointer().Moves().empty());
}

TEST_F(RoutingScenario, CommandsReachTheActiveDocumentNotTheLastOpened) {
  TToldanForm& first = SampleSheet();
  TToldanForm& second = SampleSheet();
  // The first sheet's tab chosen: it becomes the active one.
  QTabBar* tabs = S.Form().GetPageControl();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  TScenario::ProcessEvents();
  ASSERT_EQ(S.Form().GetActiveDocumentIndex(), 0);
  PointerOffCanvas();

  struct {
    const char* Menu;
    const char* Item;
    std::uint8_t State;
  } const kCases[] = {{"Edit/Select", "Inside Area", 9},    {"Edit/Select", "Outside Area", 10},
                      {"Edit/Deselect", "Inside Area", 13}, {"Edit/Deselect", "Outside Area", 14},
                      {"View", "Area", 19}};
  for (const auto& command : kCases) {
    ASSERT_TRUE(S.Trigger(command.Menu, command.Item)) << command.Item;
    EXPECT_EQ(first.Frame().EditState, command.State) << command.Menu << " " << command.Item;
    EXPECT_EQ(second.Frame().EditState, 0) << command.Menu << " " << command.Item;
  }
  const double before[2] = {Visible(first.Frame()).Width(), Visible(second.Frame()).Width()};
  S.Key(Qt::Key_PageUp);
  EXPECT_NEAR(Visible(first.Frame()).Width(), before[0] / 2, before[0] / 1000);
  EXPECT_DOUBLE_EQ(Visible(second.Frame()).Width(), before[1]);

  // Edit > Jump > Origin: the first sheet's origin at the view's centre, the pointer on it.
  ASSERT_TRUE(S.Trigger("Edit/Jump", "Origin"));
  EXPECT_NEAR(Visible(first.Frame()).CentreX(), 0, before[0] / 100);
  EXPECT_NEAR(Visible(first.Frame()).CentreY(), 0, before[0] / 100);
  EXPECT_EQ(S.Pointer().Pos(), first.Frame().SheetToDesktop({0, 0}));

  // A single key pops the select menu up at the pointer, for the active sheet.
  S.Key(Qt::Key_S);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), "Edit_Select");
  popup->close();
}

// The single keys come off while a filter box takes typing and come back as they were.
TEST_F(RoutingScenario, SingleKeysComeOffAndBackOn) {
  TToldanForm& window = SampleSheet();
  PointerOffCanvas();
  const auto zoomsIn = [&] {
    const double before = Visible(window.Frame()).Width();
    S.Key(Qt::Key_PageUp);
    return Visible(window.Frame()).Width() < before;
  };
  const auto popsSelectMenu = [&] {
    S.Key(Qt::Key_S);
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) return false;
    popup->close();
    return true;
  };
  EXPECT_TRUE(zoomsIn());
  EXPECT_TRUE(popsSelectMenu());
  S.Form().CancleTitleShortCut();
  EXPECT_FALSE(zoomsIn());
  EXPECT_FALSE(popsSelectMenu());
  EXPECT_TRUE(S.Form().MenuAction("Clear1")->shortcut().isEmpty());
  S.Form().ResumeTitleShortCut();
  EXPECT_TRUE(zoomsIn());
  EXPECT_TRUE(popsSelectMenu());
  EXPECT_EQ(S.Form().MenuAction("Clear1")->shortcut(), QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(S.Form().MenuAction("ToggleVisibleGrid1")->shortcut(), QKeySequence("Shift+G"));
}

// While a menu is open its letters choose its items, whatever single keys the window
// has: Alt+P then O starts the power port (not Document Options), Alt+P then W the
// wire; Alt+V fits the sheet; and no two keys of the window are the same.
TEST_F(RoutingScenario, MenuLettersWinWhileAMenuIsOpen) {
  TToldanForm& window = SampleSheet();
  TSchPCBFrame& frame = window.Frame();
  PointerOffCanvas();
  struct {
    Qt::Key Letter;
    std::uint8_t Tool;
  } const kCases[] = {{Qt::Key_O, 5}, {Qt::Key_W, 6}};
  for (const auto& c : kCases) {
    S.Key(Qt::Key_P, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), "Place");
    // A dialog the letter opens instead is shut at once and noted.
    TNextModal<QDialog> wrongDialog{[](QDialog&) {}};
    wrongDialog.Arm();
    S.Key(c.Letter);
    TScenario::ProcessEvents();
    EXPECT_FALSE(wrongDialog.Seen) << c.Letter;
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.Letter;
    EXPECT_EQ(frame.ToolMode, c.Tool) << c.Letter;
    S.Key(Qt::Key_Escape);
  }
  // The power port tool places one where the user clicks.
  const std::int32_t ports = S.Sheet().GetPowerPortCount();
  S.Key(Qt::Key_P, Qt::AltModifier);
  TNextModal<QDialog> wrongDialog{[](QDialog&) {}};
  wrongDialog.Arm();
  S.Key(Qt::Key_O);
  S.Press({60000000, 40000000});
  S.Release({60000000, 40000000});
  S.Key(Qt::Key_Escape);
  EXPECT_EQ(S.Sheet().GetPowerPortCount(), ports + 1);

  const double fitted = Visible(frame).Width();
  S.Key(Qt::Key_PageUp);
  ASSERT_LT(Visible(frame).Width(), fitted);
  S.Key(Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_DOUBLE_EQ(Visible(frame).Width(), fitted);

  // Every key of the window's commands (each named; the document windows' system
  // menus are Qt's own) and the menu bar's letters, each once.
  std::map<QString, QStringList> owners;
  for (const QAction* action : S.Form().findChildren<QAction*>())
    if (!action->shortcut().isEmpty() && !action->objectName().isEmpty())
      owners[action->shortcut().toString()] << action->objectName();
  for (const QAction* title : S.Form().menuBar()->actions())
    if (const QKeySequence letter = QKeySequence::mnemonic(title->text()); !letter.isEmpty())
      owners[letter.toString()] << title->text();
  for (const auto& [key, names] : owners) EXPECT_EQ(names.size(), 1) << key.toStdString() << ": " << names.join(", ").toStdString();
}

// View > Toolbars: Standard shows and hides the standard toolbar, Draw Tools the
// drawing and the wiring toolbars; the item is ticked while they show.
TEST_F(RoutingScenario, ToolbarItemsShowAndHideTheirToolbars) {
  struct {
    const char* Item;
    std::vector<QToolBar*> Bars;
  } const kCases[] = {{"Standard", {S.Form().GetStandardToolbar()}},
                      {"Draw Tools", {S.Form().GetDrawToolbar(), S.Form().GetWiringToolbar()}}};
  for (const auto& item : kCases) {
    for (bool shown : {false, true}) {
      ASSERT_TRUE(S.Trigger("View/Toolbars", item.Item));
      for (QToolBar* bar : item.Bars) EXPECT_EQ(bar->isVisible(), shown) << item.Item;
      EXPECT_EQ(S.Form().MenuAction(item.Item[0] == 'S' ? "ToolbarStandard1" : "ToolbarDraw1")->isChecked(), shown);
    }
  }
}

// The wheel away from the user zooms in, towards the user out; about the sheet
// point under the pointer, which stays under it, except within 25 pixels of the
// canvas's top, right and bottom edges (the left edge has no margin), where the
// view centre stays.
TEST_F(RoutingScenario, WheelZoomsAboutTheCursorOrAboutTheCentreNearAnEdge) {
  TToldanForm& window = SampleSheet();
  const int w = S.Canvas().width();
  const int h = S.Canvas().height();
  struct {
    QPoint At;
    int Delta;
    bool AboutCursor;
  } const kCases[] = {
      {{w / 3, h / 3}, 120, true},   {{w / 3, h / 3}, -120, true},   {{2, h / 2}, 120, true},
      {{w / 2, 10}, 120, false},     {{w - 10, h / 2}, 120, false},  {{w / 2, h - 10}, -120, false},
      {{w - 26, h - 26}, 120, true}, {{w / 2, 24}, 120, false},
  };
  for (const auto& turn : kCases) {
    ASSERT_TRUE(S.Trigger("View", "Fit Document"));
    const TVisible before = Visible(window.Frame());
    const TSchPCBView& view = window.Frame().GetView();
    const double pointerX = view.ToWorldX(turn.At.x());
    const double pointerY = view.ToWorldY(h - turn.At.y());
    S.Wheel(turn.At, turn.Delta);
    const TVisible after = Visible(window.Frame());
    EXPECT_NEAR(after.Width(), turn.Delta > 0 ? before.Width() / 2 : before.Width() * 2, before.Width() / 1000)
        << turn.At.x() << "," << turn.At.y();
    // Within a pixel of where it was.
    const double slack = before.Width() / w;
    if (turn.AboutCursor) {
      EXPECT_NEAR(view.ToWorldX(turn.At.x()), pointerX, slack) << turn.At.x() << "," << turn.At.y();
      EXPECT_NEAR(view.ToWorldY(h - turn.At.y()), pointerY, slack) << turn.At.x() << "," << turn.At.y();
    } else {
      EXPECT_NEAR(after.CentreX(), before.CentreX(), slack) << turn.At.x() << "," << turn.At.y();
      EXPECT_NEAR(after.CentreY(), before.CentreY(), slack) << turn.At.x() << "," << turn.At.y();
    }
  }
}

TEST_F(RoutingScenario, ZoomInStopsAtAWindowOf500000) {
  TToldanForm& window = SampleSheet();
  PointerOffCanvas();
  for (int i = 0; i < 40; ++i) S.Key(Qt::Key_PageUp);
  const TVisible stopped = Visible(window.Frame());
  const double smaller = std::min(stopped.Width(), stopped.Height());
  EXPECT_LE(smaller, 500000);
  EXPECT_GT(smaller, 250000);
  S.Key(Qt::Key_PageUp);
  EXPECT_DOUBLE_EQ(Visible(window.Frame()).Width(), stopped.Width());
}

TEST_F(RoutingScenario, ArrowKeysMoveTheCursorOneSnapStepExceptInTheComponentListOrADialog) {
  SampleSheet();
  TToldanForm& window = SampleSheet();
  const std::int32_t step = window.Frame().GetSheet()->GetOption()->GetGridGroup()->GetSnapGrid();
  // Zoomed in until a snap step spans several pixels: the warped pointer's move
  // comes back as the pixel it stands on, which names one grid point only when
  // the grid points are pixels apart (at fit a step is about one pixel).
  PointerOffCanvas();
  while (window.Frame().SheetToWindow({step, 0}).X - window.Frame().SheetToWindow({0, 0}).X < 4) {
    const std::int32_t before = window.Frame().ViewRight - window.Frame().ViewLeft;
    S.Key(Qt::Key_PageUp);
    ASSERT_LT(window.Frame().ViewRight - window.Frame().ViewLeft, before);
  }
  // A click on the canvas: the sheet cursor there (on the grid), the keys to the main window.
  const TPoint middle{(window.Frame().ViewLeft + window.Frame().ViewRight) / 2,
                      (window.Frame().ViewBottom + window.Frame().ViewTop) / 2};
  Click(middle);
  const TPoint at = window.Frame().CursorPoint;
  struct {
    Qt::Key Key;
    TPoint To;
  } const kCases[] = {// The pointer's move brings the sheet cursor along: the keys go round a square.
                      {Qt::Key_Left, {at.X - step, at.Y}},
                      {Qt::Key_Up, {at.X - step, at.Y + step}},
                      {Qt::Key_Right, {at.X, at.Y + step}},
                      {Qt::Key_Down, {at.X, at.Y}}};
  for (const auto& press : kCases) {
    S.Pointer().Clear();
    S.Key(press.Key);
    ASSERT_EQ(S.Pointer().Moves().size(), 1u) << press.Key;
    EXPECT_EQ(S.Pointer().Pos(), window.Frame().SheetToDesktop(press.To)) << press.Key;
    EXPECT_EQ(window.Frame().CursorPoint, press.To) << press.Key;
    EXPECT_EQ(window.Frame().LastArrowKey, 0) << "the key up clears the key";
    // The key moved the sheet cursor only: the second sheet stays the active one.
    EXPECT_EQ(S.Form().GetActiveDocumentIndex(), 1);
    EXPECT_EQ(S.Form().GetPageControl()->currentIndex(), 1);
  }
  // The library pane's list takes its own keys.
  QDockWidget* library = S.Form().Pane(TSchPane::Library);
  auto* list = library->findChild<QAbstractItemView*>("ComponentList");
  ASSERT_NE(list, nullptr);
  library->show();
  list->setFocus();
  TScenario::ProcessEvents();
  ASSERT_EQ(QApplication::focusWidget(), list);
  S.Pointer().Clear();
  S.Key(Qt::Key_Right);
  EXPECT_TRUE(S.Pointer().Moves().empty());
  // A modal dialog takes its own keys.
  {
    QDialog dialog(&S.Form());
    auto* field = new QLineEdit(&dialog);
    dialog.setModal(true);
    dialog.show();
    field->setFocus();
    TScenario::ProcessEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    S.Pointer().Clear();
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_TRUE(S.Pointer().Moves().empty());
  }
}

class WideWindowScenario : public RoutingScenario {
 protected:
  WideWindowScenario() : RoutingScenario(TScenarioOptions{1700, 700, {}}) {}
};

TEST_F(WideWindowScenario, FitDocumentSpansAWideSheetAcrossAndCentresItUpAndDown) {
  TToldanForm& window = NewSheet();
  const TToldanDataBase& sheet = *window.Frame().GetSheet();
  ASSERT_GT(sheet.GetSheetRight() - sheet.GetSheetLeft(), sheet.GetSheetTop() - sheet.GetSheetBottom());
  PointerOffCanvas();
  S.Key(Qt::Key_PageUp);
  ASSERT_TRUE(S.Trigger("View", "Fit Document"));
  const TVisible fit = Visible(window.Frame());
  ASSERT_GT(S.Canvas().width() * static_cast<double>(sheet.GetSheetTop() - sheet.GetSheetBottom()),
            S.Canvas().height() * static_cast<double>(sheet.GetSheetRight() - sheet.GetSheetLeft()))
      << "the canvas is wider than the sheet's proportions";
  const double pixel = fit.Width() / window.Frame().CanvasWidth();
  EXPECT_NEAR(fit.Left, sheet.GetSheetLeft(), 2 * pixel);
  EXPECT_NEAR(fit.Right, sheet.GetSheetRight(), 2 * pixel);
  EXPECT_NEAR(fit.CentreY(), (sheet.GetSheetTop() + sheet.GetSheetBottom()) / 2.0, 2 * pixel);
  // The sheet's top and bottom therefore lie outside the view.
  EXPECT_GT(sheet.GetSheetTop(), fit.Top);
  EXPECT_LT(sheet.GetSheetBottom(), fit.Bottom);
}

TEST_F(RoutingScenario, ZoomToAreaGivesOneViewInEitherCornerOrder) {
  TToldanForm& window = SampleSheet();
  const TPoint a{30000000, 50000000};
  const TPoint b{60000000, 30000000};
  const TPoint c{30000000, 30000000};
  const TPoint d{60000000, 50000000};
  struct {
    TPoint First, Second;
  } const kCases[] = {{a, b}, {b, a}, {c, d}, {d, c}};
  std::vector<TVisible> views;
  for (const auto& order : kCases) {
    ASSERT_TRUE(S.Trigger("View", "Fit Document"));
    ASSERT_TRUE(S.Trigger("View", "Area"));
    Click(order.First);
    Click(order.Second);
    EXPECT_EQ(window.Frame().EditState, 19) << "the tool stays for the next area";
    const TVisible zoomed = Visible(window.Frame());
    const double slack = 2 * zoomed.Width() / S.Canvas().width();
    // The area shows whole, fitted in one direction.
    EXPECT_LE(zoomed.Left, a.X + slack);
    EXPECT_GE(zoomed.Right, b.X - slack);
    EXPECT_GE(zoomed.Top, a.Y - slack);
    EXPECT_LE(zoomed.Bottom, b.Y + slack);
    EXPECT_TRUE(std::abs(zoomed.Width() - (b.X - a.X)) < 2 * slack ||
                std::abs(zoomed.Height() - (a.Y - b.Y)) < 2 * slack);
    views.push_back(zoomed);
  }
  for (const TVisible& view : views) {
    EXPECT_DOUBLE_EQ(view.Left, views[0].Left);
    EXPECT_DOUBLE_EQ(view.Top, views[0].Top);
    EXPECT_DOUBLE_EQ(view.Right, views[0].Right);
    EXPECT_DOUBLE_EQ(view.Bottom, views[0].Bottom);
  }
}

// Two clicks at one point, or on one level or upright line, span no area: the
// view stays as it was (the view would otherwise slide to put the first corner
// at its left edge) and the tool waits for the next area.
TEST_F(RoutingScenario, ZoomToAnEmptyAreaLeavesTheView) {
  TToldanForm& window = SampleSheet();
  const TVisible before = Visible(window.Frame());
  for (const TPoint& second : {TPoint{40000000, 40000000}, TPoint{40000000, 20000000}, TPoint{70000000, 40000000}}) {
    ASSERT_TRUE(S.Trigger("View", "Area"));
    Click({40000000, 40000000});
    Click(second);
    const TVisible after = Visible(window.Frame());
    EXPECT_DOUBLE_EQ(after.Left, before.Left) << second.X << "," << second.Y;
    EXPECT_DOUBLE_EQ(after.Width(), before.Width()) << second.X << "," << second.Y;
    EXPECT_DOUBLE_EQ(after.Height(), before.Height()) << second.X << "," << second.Y;
    EXPECT_EQ(window.Frame().EditState, 19);
    EXPECT_EQ(window.Frame().CommandRectStarted, 0);
  }
}

// With nothing selected View > Selected Objects is greyed, as the sheet's
// selection has it from the start; the selection fit behind it, reached anyway
// (the view popup's twin), leaves the view as it is.
TEST_F(RoutingScenario, FitWithNothingThereLeavesTheView) {
  TToldanForm& window = NewSheet();
  PointerOffCanvas();
  S.Key(Qt::Key_PageUp);
  const TVisible before = Visible(window.Frame());
  EXPECT_FALSE(S.Enabled("View", "Selected Objects"));
  ASSERT_TRUE(S.Trigger("View", "Fit All Objects"));
  window.Frame().FitSelection();
  const TVisible after = Visible(window.Frame());
  EXPECT_DOUBLE_EQ(after.Left, before.Left);
  EXPECT_DOUBLE_EQ(after.Top, before.Top);
  EXPECT_DOUBLE_EQ(after.Width(), before.Width());
  // A sheet with objects but nothing selected: the selection fit leaves it too.
  TToldanForm& sample = SampleSheet();
  S.Key(Qt::Key_PageUp);
  const TVisible shown = Visible(sample.Frame());
  EXPECT_FALSE(S.Enabled("View", "Selected Objects"));
  sample.Frame().FitSelection();
  EXPECT_DOUBLE_EQ(Visible(sample.Frame()).Left, shown.Left);
  EXPECT_DOUBLE_EQ(Visible(sample.Frame()).Width(), shown.Width());
}

// Edit > Select > Inside Area and Outside Area, and Deselect, spanned by two
// clicks in either order; which wires end up selected is worked out here from
// the wires' own points.
TEST_F(RoutingScenario, AreaSelectionSelectsWhatLiesInside) {
  TToldanForm& window = SampleSheet();
  TSchPCBFrame& frame = window.Frame();
  const TToldanDataBase& sheet = *frame.GetSheet();
  const std::vector<TSampleWire> wires = SampleWires();
  struct TArea {
    TPoint A, B;
  };
  // Around the two middle rails and no rung whole; around the whole ladder,
  // corners the other way round; two clicks at one point.
  const TArea kAreas[] = {{{18000000, 30000000}, {97000000, 46000000}},
                          {{97000000, 18000000}, {18000000, 58000000}},
                          {{50000000, 50000000}, {50000000, 50000000}}};
  struct {
    const char* Item;
    bool Inside;
  } const kCommands[] = {{"Inside Area", true}, {"Outside Area", false}};
  for (const TArea& area : kAreas)
    for (const auto& command : kCommands) {
      ASSERT_TRUE(S.Trigger("Edit/Deselect", "All"));
      ASSERT_TRUE(S.Trigger("Edit/Select", command.Item));
      Click(area.A);
      Click(area.B);
      EXPECT_EQ(frame.EditState, 0);
      const std::int32_t left = std::min(area.A.X, area.B.X), right = std::max(area.A.X, area.B.X);
      const std::int32_t bottom = std::min(area.A.Y, area.B.Y), top = std::max(area.A.Y, area.B.Y);
      auto strictlyInside = [&](const TPoint& p) { return p.X > left && p.X < right && p.Y > bottom && p.Y < top; };
      std::int32_t expected = 0;
      ASSERT_EQ(sheet.GetWireCount(), static_cast<std::int32_t>(wires.size()));
      for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
        const TSampleWire& wire = wires[static_cast<std::size_t>(i)];
        const bool selected = (strictlyInside(wire.From) && strictlyInside(wire.To)) == command.Inside;
        expected += selected ? 1 : 0;
        EXPECT_EQ(sheet.GetWire(i)->GetSelected(), selected ? 1 : 0) << command.Item << " wire " << i;
      }
      // The sheet's rectangle and text lie outside every area.
      EXPECT_EQ(frame.HasSelection != 0, expected > 0 || !command.Inside) << command.Item;
      EXPECT_EQ(S.Enabled("Edit", "Cut"), frame.HasSelection != 0) << command.Item;
    }
  // Everything selected, then Deselect > Inside Area around the ladder.
  ASSERT_TRUE(S.Trigger("Edit/Select", "Outside Area"));
  Click({0, 0});
  Click({0, 0});
  ASSERT_TRUE(S.Trigger("Edit/Deselect", "Inside Area"));
  Click(kAreas[1].A);
  Click(kAreas[1].B);
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) EXPECT_EQ(sheet.GetWire(i)->GetSelected(), 0) << i;
  EXPECT_NE(frame.HasSelection, 0) << "the rectangle and the text stay selected";
  EXPECT_TRUE(CheckSheet(sheet).Clean()) << CheckSheet(sheet).Text();
}

}  // namespace
}  // namespace schematic::testing
