/*
 * Drives the schematic editor's real main window the way a user would, with mouse, wheel, keys,
 * menus and toolbars, for use in tests. A scenario sets up a folder of its own, starts the form
 * there and may open a copy of a sheet through the File menu. Input methods turn sheet points into
 * canvas pixels, deliver Qt events, drain the event queue and end in AfterStep, which can compare
 * the screen with what the frame drew. The held buttons and the count of modal dialogs are shared
 * between the input methods, the cursor service and the screen check. Differences collect in
 * ScreenFaults, and the destructor reports those still there as a test failure.
 */
#include "schematic/editor/testing/Scenario.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRegion>
#include <QTabWidget>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"
#include "platform/qt/testing/ScenarioSupport.h"
#include "platform/qt/testing/ScreenCheck.h"
#include "schematic/editor/canvas/SchFrameWidget.h"
#include "schematic/editor/dialogs/SchPreferencesDialog.h"
#include "schematic/editor/dialogs/tests/NextModal.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/CursorCross.h"
#include "schematic/model/SchDrawing.h"

namespace schematic::testing {

// Turns a pointer warp by the program into the mouse move that a real desktop would produce. The
// event is posted, not sent, so it arrives when the queue is next processed and not inside the
// handler that is still calling SetPos. With a button held it goes to the target even when the
// point lies outside it, as a mouse grab would do.
void TWarpingCursorService::SetPos(std::int32_t x, std::int32_t y) {
  RecordedCursorService::SetPos(x, y);
  QWidget* target = Target ? Target() : nullptr;
  if (target == nullptr) return;
  const QPoint global(x, y);
  const QPoint local = target->mapFromGlobal(global);
  // Without a button held the move goes to the window under the pointer.
  if (Held == Qt::NoButton && !target->rect().contains(local)) return;
  QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseMove, QPointF(local), QPointF(global),
                                                      Qt::NoButton, Held, Qt::NoModifier));
  // Counts moves put in the queue; a warp dropped above leaves the number as it was.
  ++Delivered;
}

void EnsureApplication() { platform::testing::EnsureScenarioApplication("toldan_scenario"); }

namespace {

// Counts the modal dialogs as they are shown.
class TModalWatch : public QObject {
 public:
  explicit TModalWatch(int& shown) : Shown(shown) {}
  // Installed on the application object, so it sees events for the other objects too. It returns
  // false so that each event still reaches its receiver. A dialog shown twice counts twice.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && widget->isWindow() && widget->isModal())
        ++Shown;
    return false;
  }

 private:
  // Refers to the scenario's own counter, which therefore has to outlive this watch.
  int& Shown;
};

}  // namespace

// The order matters: the application must exist before the event filter, and the program folder
// must be filled and selected before the main form starts. Opened is set only on the last line, so
// any earlier return leaves it at its initial value, and a test should look at it before using the
// frame or canvas.
TScenario::TScenario(const std::string& sheetFile, TScenarioOptions options) : Options(options) {
  EnsureApplication();
  ModalWatch = std::make_unique<TModalWatch>(ModalsShown);
  qApp->installEventFilter(ModalWatch.get());
  Folder = platform::testing::NewScenarioFolder("toldan-scenario", "sheets");
  // The built libraries (the sheet loader and saver among them) stand in the
  // program folder's System/.
  std::error_code error;
  // With an error_code a failed link does not throw, and the result is not looked at here.
  std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "System",
                                            std::filesystem::path(Folder) / "System", error);
  if (Options.ShippedLibraries) {
    const std::filesystem::path shipped = std::filesystem::path(SUITE_PROGRAM_DIR) / "Library";
    std::filesystem::create_directories(std::filesystem::path(Folder) / "Library");
    // If the shipped folder cannot be opened, the iterator starts at its end and nothing is
    // copied.
    for (const auto& entry : std::filesystem::directory_iterator(shipped, error)) {
      const std::string extension = entry.path().extension().string();
      if (extension == ".Symvar" || extension == ".Fotrel")
        std::filesystem::copy_file(entry.path(), std::filesystem::path(Folder) / "Library" / entry.path().filename(),
                                   error);
    }
  }
  platform::testing::UseProgramFolder(Folder);
  // Looked up anew at each warp, so the move follows whichever document is active. Without a form
  // or an active frame the answer is null and the warp is only recorded.
  PointerMoves.Target = [this]() -> QWidget* {
    if (!MainForm || MainForm->ActiveFrame() == nullptr) return nullptr;
    return &Canvas();
  };
  MainForm = std::make_unique<TfrmMain>(Options.Arguments, false);
  MainForm->resize(Options.Width, Options.Height);
  MainForm->show();
  // The wait's result is dropped: a window that does not become active within 2000 ms does not
  // stop the scenario.
  MainForm->activateWindow();
  (void)QTest::qWaitForWindowActive(MainForm.get(), 2000);
  ProcessEvents();
  if (sheetFile.empty()) return;
  const std::filesystem::path source(sheetFile);
  // The test works on a copy, so saving leaves the source file as it was. The plain concatenation
  // needs Folder to end in a separator.
  OpenedPath = Folder + "sheets/" + source.filename().string();
  std::filesystem::copy_file(source, OpenedPath, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return;
  // The answer has to be queued first, because the file dialog is asked for while Trigger is still
  // running.
  FileDialogs.Push(OpenedPath);
  if (!Trigger("File", "Open")) return;
  ProcessEvents();
  Opened = MainForm->ActiveFrame() != nullptr && MainForm->ActiveFrame()->GetSheet() != nullptr;
}

// Reports first and then takes things down: the warp target and event filter go before the form,
// and the form before its folder is deleted. ADD_FAILURE does not throw or return, so the cleanup
// still runs.
TScenario::~TScenario() {
  if (!ScreenFaults.empty()) {
    std::string text;
    for (const std::string& fault : ScreenFaults) text += "  " + fault + "\n";
    ADD_FAILURE() << ScreenFaults.size() << " of " << ScreenStepsChecked
                  << " steps left the canvas other than it should be:\n"
                  << text;
  }
  PointerMoves.Target = nullptr;
  qApp->removeEventFilter(ModalWatch.get());
  // Questions at the close are answered No.
  for (int i = 0; i < 8; ++i) MessageBoxes.Push(platform::MsgResult::No);
  MainForm.reset();
  ProcessEvents();
  platform::SetProgramFolder("");
  std::error_code error;
  std::filesystem::remove_all(Folder, error);
}

// Deferred deletes are sent explicitly because processEvents, called outside a running event loop,
// may leave objects given to deleteLater alive.
void TScenario::ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Frame, Sheet and Canvas dereference without a check, so a document must be open and active when
// they or the input methods built on them are called.
TSchPCBFrame& TScenario::Frame() const { return *MainForm->ActiveFrame(); }
TToldanDataBase& TScenario::Sheet() const { return *Frame().GetSheet(); }
TSchCanvas& TScenario::Canvas() const {
  return MainForm->DocumentWindow(MainForm->GetActiveDocumentIndex())->Widget().Canvas();
}

QPoint TScenario::ToWidget(TPoint sheet) const {
  const platform::CanvasPoint p = Frame().SheetToClient(sheet);
  return {p.X, p.Y};
}

TPoint TScenario::ToSheet(QPoint widget) const { return ClickToWorld(Frame().GetView(), widget.x(), widget.y()); }

// Renders the canvas widget into an image and does not read the screen. The fixed pixel format
// lets pictures be compared without regard to alpha.
QImage TScenario::CanvasImage() const { return Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The held buttons travel in this event only; PointerMoves.Held stays as the presses and releases
// left it.
void TScenario::MoveTo(TPoint at, Qt::MouseButtons held) {
  const QPoint pixel = ToWidget(at);
  QMouseEvent event(QEvent::MouseMove, QPointF(pixel), QPointF(Canvas().mapToGlobal(pixel)), Qt::NoButton, held,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&Canvas(), &event);
  ProcessEvents();
  AfterStep("move");
}

// Held is set before the event goes out, so a warp made by the press handler already carries the
// button. The modal count is noted for Release to compare with.
void TScenario::Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  PointerMoves.Held |= button;
  ModalsAtPress = ModalsShown;
  QTest::mousePress(&Canvas(), button, keys, ToWidget(at));
  ProcessEvents();
  AfterStep("press");
}

void TScenario::Release(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  PointerMoves.Held &= ~Qt::MouseButtons(button);
  // If a modal dialog came up since the press, the canvas gets no release, since the dialog would
  // have taken the mouse by then.
  if (ModalsShown == ModalsAtPress) QTest::mouseRelease(&Canvas(), button, keys, ToWidget(at));
  ProcessEvents();
  AfterStep("release");
}

void TScenario::Click(TPoint at, Qt::KeyboardModifiers keys, Qt::MouseButton button) {
  Press(at, button, keys);
  Release(at, button, keys);
}

int TScenario::RightClick(TPoint at) {
  // Must be in place before the click, because a context menu can run its own event loop inside it
  // and would otherwise wait for a user.
  TModalAnswer closing({}, [](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
  Click(at, Qt::NoModifier, Qt::RightButton);
  return closing.Menus;
}

void TScenario::DoubleClick(TPoint at) {
  Press(at);
  Release(at);
  // The double click stands in for a second press, so what Press would record is set by hand for
  // the Release that follows.
  PointerMoves.Held |= Qt::LeftButton;
  ModalsAtPress = ModalsShown;
  QTest::mouseDClick(&Canvas(), Qt::LeftButton, Qt::NoModifier, ToWidget(at));
  ProcessEvents();
  AfterStep("double click");
  Release(at);
}

// Both ends become pixels before the press, so a view that scrolls during the drag does not shift
// the path of the hand.
void TScenario::Drag(TPoint from, TPoint to, Qt::MouseButton button, int steps) {
  DragPixels(ToWidget(from), ToWidget(to), button, steps);
}

void TScenario::DragPixels(QPoint from, QPoint to, Qt::MouseButton button, int steps) {
  QWidget& canvas = Canvas();
  PointerMoves.Held |= button;
  ModalsAtPress = ModalsShown;
  QTest::mousePress(&canvas, button, Qt::NoModifier, from);
  ProcessEvents();
  AfterStep("drag press");
  // Keeps the division below from having a zero divisor and makes sure at least one move is sent.
  if (steps < 1) steps = 1;
  // The hand moves the mouse by steps; a warp puts the pointer elsewhere, and the
  // hand's next steps go on from there.
  QPoint pointer = from;
  std::size_t warps = PointerMoves.Moves().size();
  for (int i = 1; i <= steps; ++i) {
    // Each step is the difference of two rounded totals, so rounding never adds up. Ten pixels in
    // four steps give totals of 3, 5, 8 and 10, that is moves of 3, 2, 3 and 2.
    const QPoint step = (to - from) * i / steps - (to - from) * (i - 1) / steps;
    if (PointerMoves.Moves().size() != warps) {
      warps = PointerMoves.Moves().size();
      pointer = canvas.mapFromGlobal(QPoint(PointerMoves.Pos().X, PointerMoves.Pos().Y));
    }
    pointer += step;
    QMouseEvent event(QEvent::MouseMove, QPointF(pointer), QPointF(canvas.mapToGlobal(pointer)), Qt::NoButton, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &event);
    ProcessEvents();
    AfterStep("drag move");
  }
  PointerMoves.Held &= ~Qt::MouseButtons(button);
  // Released where the pointer really is, which differs from the planned end once a warp has moved
  // it.
  if (ModalsShown == ModalsAtPress) QTest::mouseRelease(&canvas, button, Qt::NoModifier, pointer);
  ProcessEvents();
  AfterStep("drag release");
}

// The delta goes in as the vertical angle, in Qt's eighths of a degree, so 120 is one notch of a
// common wheel.
void TScenario::Wheel(QPoint at, int delta, Qt::KeyboardModifiers keys) {
  QWidget& canvas = Canvas();
  QWheelEvent event(QPointF(at), QPointF(canvas.mapToGlobal(at)), QPoint(0, 0), QPoint(0, delta), Qt::NoButton, keys,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&canvas, &event);
  ProcessEvents();
  AfterStep("wheel");
}

// A key handed to a popup returns without a screen check, even if it closes the menu.
void TScenario::Key(int key, Qt::KeyboardModifiers keys) {
  // An open menu takes the keys, as the desktop hands them to it.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    QTest::keyClick(popup, static_cast<Qt::Key>(key), keys);
    ProcessEvents();
    return;
  }
  platform::testing::KeyClickWhereFocused(*MainForm, *MainForm, key, keys);
  ProcessEvents();
  AfterStep(("key " + std::to_string(key)).c_str());
}

QAction* TScenario::FindItem(std::string_view menu, std::string_view item) const {
  // The item's name is taken with or without its ellipsis; a user opens only a
  // shown and enabled menu.
  const std::string name =
      platform::testing::CleanMenuCaption(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  return platform::testing::MenuItemOfCaptionPath(MainForm->menuBar(), menu, name, true);
}

bool TScenario::Enabled(std::string_view menu, std::string_view item) const {
  const QAction* a = FindItem(menu, item);
  return a != nullptr && a->isVisible() && a->isEnabled();
}

// True only if the menu item could be triggered and the dialog was seen and closed again. The
// handler is armed first because the modal dialog runs inside Trigger.
bool TScenario::SetWireOptimization(bool on) {
  TNextModal<TFrmPerencesdialog> preferences{[on](TFrmPerencesdialog& d) {
    QCheckBox* box = d.OptimizeWiresBox;
    // Brings up the tab page holding the box, since a click needs a visible widget.
    for (int page = 0; page < d.PageControl->count(); ++page)
      if (d.PageControl->widget(page)->isAncestorOf(box)) d.PageControl->setCurrentIndex(page);
    if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
  }};
  preferences.Arm();
  return Trigger("Tools", "Schematic Perferences") && preferences.Seen && !preferences.LeftOpen;
}

// Returns false without doing anything if the item is not found, hidden or disabled. The action
// runs to its end inside trigger(), so answers for any dialog it opens must be prepared
// beforehand.
bool TScenario::Trigger(std::string_view menu, std::string_view item) {
  QAction* a = FindItem(menu, item);
  if (a == nullptr || !a->isVisible() || !a->isEnabled()) return false;
  a->trigger();
  ProcessEvents();
  AfterStep((std::string(menu) + " > " + std::string(item)).c_str());
  return true;
}

// Matches the tooltip or the cleaned caption and clicks the button itself. The first match in a
// visible toolbar decides: if its button is hidden or disabled the result is false and no further
// bar is searched.
bool TScenario::ToolbarClick(std::string_view text) {
  for (QToolBar* bar : MainForm->findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* a : bar->actions()) {
      if (a->toolTip().toStdString() != text && platform::testing::CleanMenuCaption(a->text()) != text) continue;
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
      if (button == nullptr || !button->isVisible() || !a->isEnabled()) return false;
      QTest::mouseClick(button, Qt::LeftButton);
      ProcessEvents();
      AfterStep(("toolbar " + std::string(text)).c_str());
      return true;
    }
  }
  return false;
}

// ---- the screen ----

void TScenario::AfterStep(const char* step) {
  if (Options.CheckScreen) CheckScreen(step);
}

// True means no difference was found or that the step could not be checked. The flag stops a
// nested check when handling events during a comparison leads back here.
bool TScenario::CheckScreen(const std::string& step) {
  if (InScreenCheck || !MainForm || MainForm->ActiveFrame() == nullptr || MainForm->ActiveFrame()->GetSheet() == nullptr)
    return true;
  // A modal dialog or a popup still open: the step is not over for the user.
  if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) return true;
  QWidget& canvas = Canvas();
  QAction* refresh = FindItem("View", "Refresh");
  // A canvas reaching out of the main window (its document window arranged past
  // the window's edge) cannot be taken from the screen whole.
  const QRect inWindow(canvas.mapTo(canvas.window(), QPoint(0, 0)), canvas.size());
  if (!canvas.isVisible() || !canvas.window()->rect().contains(inWindow) || refresh == nullptr ||
      !refresh->isEnabled())
    return true;
  InScreenCheck = true;
  ++ScreenStepsChecked;
  bool right = true;
  // What the frame drew is on screen, whatever runs (the frame's timers, the edge
  // pan among them, may draw while the screen is taken: each look takes the
  // frame's picture anew).
  // The in-place text editor, a window of its own over the canvas, is left out.
  std::vector<QRect> editors;
  for (const QWidget* child : canvas.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisible()) editors.push_back(child->geometry());
  // So is what the user cannot see: a document window placed partly outside the
  // document area is clipped there, and what lies over it shows instead.
  for (const QRect& hidden : QRegion(canvas.rect()) - canvas.visibleRegion()) editors.push_back(hidden);
  const platform::testing::ScreenDifference shown = platform::testing::CheckShownBecomes(
      canvas, [&] { return Frame().FrontImage().copy(); }, editors, "toldan " + step + " drawn");
  if (!shown.Equal()) {
    right = false;
    ScreenFaults.push_back(step + " (not what the frame drew): " + shown.Text());
  }
  // Between commands it is also what a fresh redraw of the view shows. While a
  // command runs the picture carries the command's own feedback over the sheet
  // (the area band, what follows a tool or the carried selection), which only
  // the command draws and takes off again.
  if (BetweenCommands()) {
    const TCursorCross& cross = Frame().GetCursorCross();
    std::vector<QRect> excluded =
        platform::testing::CrossHairBands(QPoint(cross.GetX(), cross.GetY()), canvas.size(), 1);
    excluded.insert(excluded.end(), editors.begin(), editors.end());
    // Calls the action directly, as going through Trigger would count the refresh as a step of its
    // own.
    const platform::testing::ScreenDifference fresh = platform::testing::CheckShownEqualsFresh(
        canvas, [&] { refresh->trigger(); }, excluded, "toldan " + step);
    if (!fresh.Equal()) {
      right = false;
      ScreenFaults.push_back(step + ": " + fresh.Text());
    }
  }
  // Any return added after the flag is set must clear it too, or later steps would pass unchecked.
  InScreenCheck = false;
  return right;
}

// A button held in the scenario counts as a running command, even if the frame itself reports
// none.
bool TScenario::BetweenCommands() const {
  return Frame().BetweenCommands() && PointerMoves.Held == Qt::NoButton;
}

// Empties the list, so a test that expects faults can take them and the destructor will not report
// them.
std::vector<std::string> TScenario::TakeScreenFaults() {
  std::vector<std::string> faults;
  faults.swap(ScreenFaults);
  return faults;
}

}  // namespace schematic::testing
