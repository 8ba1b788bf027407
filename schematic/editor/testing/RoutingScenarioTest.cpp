// The commands of the active sheet through the user's path: the real main window
// offscreen, its menu actions, keys and wheel turns sent as Qt test events, and
// the result read back from the frame and the sheet by code of its own.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/CursorService.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {
namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "toldan_editor_tests";
  static char* argv[] = {name, nullptr};
  if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return *running;
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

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
  RoutingScenario() : Form({}, false) {
    Application();
    Form.resize(1100, 760);
    Form.show();
    QApplication::setActiveWindow(&Form);
    QTest::qWait(0);
  }

  // File > New, the way the user opens a sheet; the new window is the active one.
  TToldanForm& NewSheet() {
    Trigger("New1");
    QTest::qWait(0);
    TToldanForm* window = Form.DocumentWindow(Form.DocumentCount() - 1);
    EXPECT_NE(window, nullptr);
    window->Frame().panelSchPCBFrameResize(window->Widget().Canvas().width(), window->Widget().Canvas().height());
    return *window;
  }
  // A sheet holding the sample wires, fitted whole.
  TToldanForm& SampleSheet() {
    TToldanForm& window = NewSheet();
    testing::FillSampleSheet(*window.Frame().GetSheet());
    window.Frame().GetSheet()->ComputeSheetBox();
    Trigger("FitDocument1");
    return window;
  }

  void Trigger(const char* name) {
    QAction* action = Form.MenuAction(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }
  QWidget& Canvas(TToldanForm& window) { return window.Widget().Canvas(); }
  void Key(const QKeySequence& keys) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &Form;
    QTest::keyClick(target, static_cast<Qt::Key>(keys[0].key()), keys[0].keyboardModifiers());
  }
  void Click(TToldanForm& window, QPoint at) {
    QTest::mouseMove(&Canvas(window), at);
    QTest::mouseClick(&Canvas(window), Qt::LeftButton, {}, at);
  }
  void Wheel(TToldanForm& window, QPoint at, int delta) {
    QTest::mouseMove(&Canvas(window), at);
    QWheelEvent event(at, Canvas(window).mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Canvas(window), &event);
  }

  TfrmMain Form;
  platform::RecordedCursorService Cursor;
  platform::ScopedCursorService CursorInUse{&Cursor};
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
  std::vector<QAction*> items;
  for (const char* menu : {"Edit", "View", "Place", "Design"}) {
    QMenu* found = Form.findChild<QMenu*>(menu);
    ASSERT_NE(found, nullptr) << menu;
    CollectItems(found, items);
  }
  ASSERT_GT(items.size(), 50u);
  for (QAction* item : items) {
    // The toolbars and the panes are the window's own, not the sheet's.
    if (item->objectName().startsWith("Toolbar") || item->objectName() == "FullScreen1") continue;
    item->setEnabled(true);
    item->trigger();
  }
  static const char* const kKeys[] = {"Del", "PgUp", "PgDown", "End", "G", "Shift+G", "Q", "Backspace", "Space",
                                      "Shift+Space", "Tab", "Esc", "F", "E", "V", "D", "T", "R", "W", "S", "P", "Z",
                                      "A", "X", "Y", "Shift+R", "O", "F6", "Ctrl+Tab", "Alt+V", "Ctrl+A", "Ctrl+G",
                                      "Left", "Up", "Right", "Down"};
  for (const char* keys : kKeys) Key(QKeySequence(QString::fromLatin1(keys)));
  QTest::qWait(0);
  EXPECT_EQ(Form.DocumentCount(), 0);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(Cursor.Moves().empty());
}

TEST_F(RoutingScenario, CommandsReachTheActiveDocumentNotTheLastOpened) {
  TToldanForm& first = SampleSheet();
  TToldanForm& second = SampleSheet();
  Form.ActivateDocumentWindow(0);
  ASSERT_EQ(Form.GetActiveDocumentIndex(), 0);
  QCursor::setPos(Form.menuBar()->mapToGlobal(QPoint(5, 5)));

  struct {
    const char* Action;
    std::function<bool(const TSchPCBFrame&)> Reached;
  } const kCases[] = {
      {"InsideArea1", [](const TSchPCBFrame& f) { return f.EditState == 9; }},
      {"OutsideArea1", [](const TSchPCBFrame& f) { return f.EditState == 10; }},
      {"DeselectInsideArea1", [](const TSchPCBFrame& f) { return f.EditState == 13; }},
      {"DeselectOutsideArea1", [](const TSchPCBFrame& f) { return f.EditState == 14; }},
      {"ZoomArea1", [](const TSchPCBFrame& f) { return f.EditState == 19; }},
  };
  for (const auto& command : kCases) {
    Trigger(command.Action);
    EXPECT_TRUE(command.Reached(first.Frame())) << command.Action;
    EXPECT_EQ(second.Frame().EditState, 0) << command.Action;
  }
  const double before[2] = {Visible(first.Frame()).Width(), Visible(second.Frame()).Width()};
  Key(QKeySequence(Qt::Key_PageUp));
  EXPECT_NEAR(Visible(first.Frame()).Width(), before[0] / 2, before[0] / 1000);
  EXPECT_DOUBLE_EQ(Visible(second.Frame()).Width(), before[1]);

  // A single key pops the select menu up at the pointer, for the active sheet.
  Key(QKeySequence(Qt::Key_S));
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), "Edit_Select");
  popup->close();
}

// The wheel away from the user zooms in, towards the user out; about the sheet
// point under the pointer, except within 25 pixels of the canvas's top, right and
// bottom edges (the left edge has no margin), where the view centre stays.
TEST_F(RoutingScenario, WheelZoomsAboutTheCursorOrAboutTheCentreNearAnEdge) {
  TToldanForm& window = SampleSheet();
  const int w = Canvas(window).width();
  const int h = Canvas(window).height();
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
    Trigger("FitDocument1");
    const TVisible before = Visible(window.Frame());
    const TSchPCBView& view = window.Frame().GetView();
    const double pointerX = view.ToWorldX(turn.At.x());
    const double pointerY = view.ToWorldY(h - turn.At.y());
    Wheel(window, turn.At, turn.Delta);
    const TVisible after = Visible(window.Frame());
    EXPECT_NEAR(after.Width(), turn.Delta > 0 ? before.Width() / 2 : before.Width() * 2, before.Width() / 1000)
        << turn.At.x() << "," << turn.At.y();
    // Within a snap step and a pixel of the point aimed at.
    const double slack = 100000 + before.Width() / w;
    EXPECT_NEAR(after.CentreX(), turn.AboutCursor ? pointerX : before.CentreX(), slack)
        << turn.At.x() << "," << turn.At.y();
    EXPECT_NEAR(after.CentreY(), turn.AboutCursor ? pointerY : before.CentreY(), slack)
        << turn.At.x() << "," << turn.At.y();
  }
}

TEST_F(RoutingScenario, ZoomInStopsAtAWindowOf500000) {
  TToldanForm& window = SampleSheet();
  QCursor::setPos(Form.menuBar()->mapToGlobal(QPoint(5, 5)));
  for (int i = 0; i < 40; ++i) Key(QKeySequence(Qt::Key_PageUp));
  const TVisible stopped = Visible(window.Frame());
  const double smaller = std::min(stopped.Width(), stopped.Height());
  EXPECT_LE(smaller, 500000);
  EXPECT_GT(smaller, 250000);
  Key(QKeySequence(Qt::Key_PageUp));
  EXPECT_DOUBLE_EQ(Visible(window.Frame()).Width(), stopped.Width());
}

TEST_F(RoutingScenario, ArrowKeysMoveTheCursorOneSnapStepExceptInTheComponentList) {
  TToldanForm& window = SampleSheet();
  const std::int32_t step = window.Frame().GetSheet()->GetOption()->GetGridGroup()->GetSnapGrid();
  QTest::mouseMove(&Canvas(window), QPoint(300, 200));
  const TPoint at = window.Frame().CursorPoint;
  struct {
    Qt::Key Key;
    TPoint To;
  } const kCases[] = {{Qt::Key_Left, {at.X - step, at.Y}},
                      {Qt::Key_Up, {at.X, at.Y + step}},
                      {Qt::Key_Right, {at.X + step, at.Y}},
                      {Qt::Key_Down, {at.X, at.Y - step}}};
  for (const auto& press : kCases) {
    Cursor.Clear();
    Key(QKeySequence(press.Key));
    ASSERT_EQ(Cursor.Moves().size(), 1u) << press.Key;
    EXPECT_EQ(Cursor.Pos(), window.Frame().SheetToDesktop(press.To)) << press.Key;
    EXPECT_EQ(window.Frame().LastArrowKey, 0) << "the key up clears the key";
  }
  // The library pane's list takes its own keys.
  auto* list = qobject_cast<QAbstractItemView*>(Form.Pane(TSchPane::Library)->widget());
  ASSERT_NE(list, nullptr);
  Form.Pane(TSchPane::Library)->show();
  list->setFocus();
  QTest::qWait(0);
  ASSERT_EQ(QApplication::focusWidget(), list);
  Cursor.Clear();
  QTest::keyClick(list, Qt::Key_Right);
  EXPECT_TRUE(Cursor.Moves().empty());
}

TEST_F(RoutingScenario, FitDocumentSpansAWideSheetAcrossAndCentresItUpAndDown) {
  Form.resize(1700, 700);
  QTest::qWait(0);
  TToldanForm& window = NewSheet();
  const TToldanDataBase& sheet = *window.Frame().GetSheet();
  ASSERT_GT(sheet.GetSheetRight() - sheet.GetSheetLeft(), sheet.GetSheetTop() - sheet.GetSheetBottom());
  Trigger("FitDocument1");
  const TVisible fit = Visible(window.Frame());
  const double pixel = fit.Width() / window.Frame().CanvasWidth();
  EXPECT_NEAR(fit.Left, sheet.GetSheetLeft(), 2 * pixel);
  EXPECT_NEAR(fit.Right, sheet.GetSheetRight(), 2 * pixel);
  EXPECT_NEAR(fit.CentreY(), (sheet.GetSheetTop() + sheet.GetSheetBottom()) / 2.0, 2 * pixel);
  // The canvas is wider than the sheet: its top and bottom lie outside the view.
  EXPECT_GT(sheet.GetSheetTop(), fit.Top);
  EXPECT_LT(sheet.GetSheetBottom(), fit.Bottom);
}

TEST_F(RoutingScenario, ZoomToAreaGivesOneViewInEitherCornerOrder) {
  TToldanForm& window = SampleSheet();
  const int w = Canvas(window).width();
  const int h = Canvas(window).height();
  const QPoint a(w / 4, h / 4);
  const QPoint b(w / 2, h / 2);
  const QPoint c(w / 4, h / 2);
  const QPoint d(w / 2, h / 4);
  struct {
    QPoint First, Second;
  } const kCases[] = {{a, b}, {b, a}, {c, d}, {d, c}};
  std::vector<TVisible> views;
  for (const auto& order : kCases) {
    Trigger("FitDocument1");
    const TSchPCBView& view = window.Frame().GetView();
    const double left = view.ToWorldX(a.x());
    const double right = view.ToWorldX(b.x());
    const double top = view.ToWorldY(h - a.y());
    const double bottom = view.ToWorldY(h - b.y());
    Trigger("ZoomArea1");
    Click(window, order.First);
    Click(window, order.Second);
    EXPECT_EQ(window.Frame().EditState, 19) << "the tool stays for the next area";
    const TVisible zoomed = Visible(window.Frame());
    const double slack = 100000 + (right - left) / w;
    // The area shows whole, fitted in one direction.
    EXPECT_LE(zoomed.Left, left + slack);
    EXPECT_GE(zoomed.Right, right - slack);
    EXPECT_GE(zoomed.Top, top - slack);
    EXPECT_LE(zoomed.Bottom, bottom + slack);
    EXPECT_TRUE(std::abs(zoomed.Width() - (right - left)) < 2 * slack ||
                std::abs(zoomed.Height() - (top - bottom)) < 2 * slack);
    views.push_back(zoomed);
  }
  for (const TVisible& view : views) {
    EXPECT_DOUBLE_EQ(view.Left, views[0].Left);
    EXPECT_DOUBLE_EQ(view.Top, views[0].Top);
    EXPECT_DOUBLE_EQ(view.Right, views[0].Right);
    EXPECT_DOUBLE_EQ(view.Bottom, views[0].Bottom);
  }
}

TEST_F(RoutingScenario, FitWithNothingThereLeavesTheView) {
  TToldanForm& window = NewSheet();
  Trigger("FitDocument1");
  Key(QKeySequence(Qt::Key_PageUp));
  const TVisible before = Visible(window.Frame());
  for (const char* command : {"FitAllObjects1", "SelectedObjects1"}) {
    Trigger(command);
    const TVisible after = Visible(window.Frame());
    EXPECT_DOUBLE_EQ(after.Left, before.Left) << command;
    EXPECT_DOUBLE_EQ(after.Top, before.Top) << command;
    EXPECT_DOUBLE_EQ(after.Width(), before.Width()) << command;
  }
  // A sheet with objects but nothing selected: the selection fit leaves it too.
  TToldanForm& sample = SampleSheet();
  Key(QKeySequence(Qt::Key_PageUp));
  const TVisible shown = Visible(sample.Frame());
  Trigger("SelectedObjects1");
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
  // Around the two middle rails and no rung whole; then around the whole ladder.
  const std::vector<testing::TSampleWire> wires = testing::SampleWires();
  struct TArea {
    TPoint A, B;
  };
  const TArea kAreas[] = {{{18000000, 30000000}, {97000000, 46000000}},
                          {{97000000, 18000000}, {18000000, 58000000}},
                          {{50000000, 50000000}, {50000000, 50000000}}};
  struct {
    const char* Command;
    bool Inside, Select;
  } const kCommands[] = {{"InsideArea1", true, true}, {"OutsideArea1", false, true}};
  for (const TArea& area : kAreas)
    for (const auto& command : kCommands) {
      Trigger("DeselectAll1");
      Trigger(command.Command);
      Click(window, QPoint(frame.SheetToClient(area.A).X, frame.SheetToClient(area.A).Y));
      const TPoint first = frame.CursorPoint;
      Click(window, QPoint(frame.SheetToClient(area.B).X, frame.SheetToClient(area.B).Y));
      const TPoint second = frame.CursorPoint;
      EXPECT_EQ(frame.EditState, 0);
      const std::int32_t left = std::min(first.X, second.X), right = std::max(first.X, second.X);
      const std::int32_t bottom = std::min(first.Y, second.Y), top = std::max(first.Y, second.Y);
      auto strictlyInside = [&](const TPoint& p) { return p.X > left && p.X < right && p.Y > bottom && p.Y < top; };
      std::int32_t expected = 0;
      ASSERT_EQ(sheet.GetWireCount(), static_cast<std::int32_t>(wires.size()));
      for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
        const bool inside = strictlyInside(wires[static_cast<std::size_t>(i)].From) &&
                            strictlyInside(wires[static_cast<std::size_t>(i)].To);
        const bool selected = inside == command.Inside;
        expected += selected ? 1 : 0;
        EXPECT_EQ(sheet.GetWire(i)->GetSelected(), selected ? 1 : 0)
            << command.Command << " wire " << i << " area " << left << "," << top << "," << right << "," << bottom;
      }
      EXPECT_EQ(frame.HasSelection != 0, expected > 0 || !command.Inside) << command.Command;
      EXPECT_EQ(Form.MenuAction("Cut1")->isEnabled(), frame.HasSelection != 0);
    }
  // Deselect inside the whole ladder after selecting everything outside nothing.
  Trigger("OutsideArea1");
  Click(window, QPoint(5, 5));
  Click(window, QPoint(5, 5));
  Trigger("DeselectInsideArea1");
  Click(window, QPoint(frame.SheetToClient(kAreas[1].A).X, frame.SheetToClient(kAreas[1].A).Y));
  Click(window, QPoint(frame.SheetToClient(kAreas[1].B).X, frame.SheetToClient(kAreas[1].B).Y));
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) EXPECT_EQ(sheet.GetWire(i)->GetSelected(), 0) << i;
}

}  // namespace
}  // namespace schematic
