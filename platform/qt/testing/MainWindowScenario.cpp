/*
 * Builds a throwaway program folder, shows a main window over it and drives that window with
 * synthetic Qt events. The constructor makes the folder, ShowWindow takes the window and installs
 * the filter that hands self-shown modal dialogs to AnswerDialog, and the step methods then act
 * and let the event queue run before they return. Key and Trigger also report through AfterStep,
 * while the static surface, list and text helpers leave that to their caller. ShowWindow has to
 * come before Key, Trigger and the item lookups, since these dereference the window pointer it
 * stores.
 */
#include "platform/qt/testing/MainWindowScenario.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/ProgramFolder.h"
#include "platform/qt/testing/ScreenCheck.h"

namespace platform::testing {

MainWindowScenario::MainWindowScenario(const char* applicationName, const std::string& folderPrefix) {
  EnsureScenarioApplication(applicationName);
  Folder = NewScenarioFolder(folderPrefix, "Files");
  // The number of steps whose screen was checked, said once as the tests end.
  static const bool reported = [] {
    // The static initializer registers this once per process, however many scenarios are built.
    // The lambda captures nothing because atexit takes a plain function pointer.
    return std::atexit([] {
      if (ScreenStepsChecked() > 0) std::fprintf(stderr, "screen check: %d scenario steps\n", ScreenStepsChecked());
    }) == 0;
  }();
  (void)reported;
}

MainWindowScenario::~MainWindowScenario() {
  // The filter's callback captures this object, so it comes off the application before the rest of
  // the scenario is torn down.
  if (Watcher) qApp->removeEventFilter(Watcher.get());
  Watcher.reset();
  SetProgramFolder("");
  // The error_code overload keeps a failed delete from throwing out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(Folder, error);
}

void MainWindowScenario::ShowWindow(QMainWindow& window, int width, int height) {
  // Only the pointer is kept. The caller owns the window and must keep it alive for as long as
  // keys and menu items are sent to it.
  Window = &window;
  window.resize(width, height);
  window.show();
  window.activateWindow();
  (void)QTest::qWaitForWindowActive(&window, 2000);
  Watcher = std::make_unique<ModalDialogAnswerer>([this](QDialog& dialog) { return AnswerDialog(dialog); });
  qApp->installEventFilter(Watcher.get());
}

bool MainWindowScenario::OpenThroughFileMenu(const std::string& libraryFile) {
  const std::filesystem::path source(libraryFile);
  // Folder must end in a slash, since the name is appended to it directly.
  OpenedPath = Folder + "Files/" + source.filename().string();
  std::error_code error;
  std::filesystem::copy_file(source, OpenedPath, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return false;
  // The answer is queued before the item fires, because the Open command asks for its file while
  // Trigger is still running.
  FileDialogs.Push(OpenedPath);
  return Trigger("File", "Open");
}

int MainWindowScenario::AnswerDialog(QDialog& dialog) {
  if (!DialogHandler) {
    ++Unanswered;
    return QDialog::Rejected;
  }
  return DialogHandler(dialog);
}

void MainWindowScenario::SurfaceMove(QWidget& surface, QPoint pixel, Qt::MouseButtons held) {
  // QTest::mouseMove takes no button state, so the event is built by hand to carry `held`; without
  // it a drag would look like a plain hover.
  QMouseEvent event(QEvent::MouseMove, QPointF(pixel), QPointF(surface.mapToGlobal(pixel)), Qt::NoButton, held,
                    Qt::NoModifier, QPointingDevice::primaryPointingDevice());
  QCoreApplication::sendEvent(&surface, &event);
  ProcessEvents();
}

void MainWindowScenario::SurfacePress(QWidget& surface, QPoint pixel, Qt::MouseButton button,
                                      Qt::KeyboardModifiers keys) {
  QTest::mousePress(&surface, button, keys, pixel);
  ProcessEvents();
}

void MainWindowScenario::SurfaceRelease(QWidget& surface, QPoint pixel, Qt::MouseButton button,
                                        Qt::KeyboardModifiers keys) {
  QTest::mouseRelease(&surface, button, keys, pixel);
  ProcessEvents();
}

void MainWindowScenario::SurfaceClick(QWidget& surface, QPoint pixel, Qt::MouseButton button,
                                      Qt::KeyboardModifiers keys) {
  QTest::mouseClick(&surface, button, keys, pixel);
  ProcessEvents();
}

void MainWindowScenario::SurfaceDoubleClick(QWidget& surface, QPoint pixel) {
  QTest::mouseDClick(&surface, Qt::LeftButton, Qt::NoModifier, pixel);
  ProcessEvents();
}

void MainWindowScenario::SurfaceWheel(QWidget& surface, QPoint pixel, int delta) {
  QWheelEvent event(QPointF(pixel), QPointF(surface.mapToGlobal(pixel)), QPoint(0, 0), QPoint(0, delta),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&surface, &event);
  ProcessEvents();
}

bool MainWindowScenario::ClickListRow(QTreeWidget& list, std::string_view caption) {
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list.topLevelItem(i);
    if (item->text(0).toStdString() != caption) continue;
    // A row scrolled out of view has a rectangle outside the viewport, so it is brought in before
    // its centre is clicked.
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(item).center());
    ProcessEvents();
    return true;
  }
  return false;
}

std::vector<std::string> MainWindowScenario::ListRows(const QTreeWidget& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i) rows.push_back(list.topLevelItem(i)->text(0).toStdString());
  return rows;
}

void MainWindowScenario::TypeInto(QLineEdit& edit, std::string_view text) {
  QTest::mouseClick(&edit, Qt::LeftButton);
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Backspace);
  // The view need not end in a null character, so its length goes along with the pointer.
  QTest::keyClicks(&edit, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  ProcessEvents();
}

bool MainWindowScenario::ClickToolbarButton(std::initializer_list<QToolBar*> bars, std::string_view hint) {
  for (QToolBar* bar : bars) {
    for (QAction* a : bar->actions()) {
      if (a->toolTip().toStdString() != hint || !a->isEnabled()) continue;
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
      // A disabled action with the same hint is passed over, but the first enabled one decides: if
      // its button is hidden, later matches are not tried.
      if (button == nullptr || !button->isVisible()) return false;
      QTest::mouseClick(button, Qt::LeftButton);
      ProcessEvents();
      return true;
    }
  }
  return false;
}

void MainWindowScenario::Key(int key, Qt::KeyboardModifiers keys) {
  KeyClickWhereFocused(*Window, *Window, key, keys);
  ProcessEvents();
  AfterStep("key " + QKeySequence(QKeyCombination(keys, static_cast<Qt::Key>(key))).toString().toStdString());
}

QAction* MainWindowScenario::FindItem(std::string_view menu, std::string_view item) const {
  return MenuItemOfCaptionPath(Window->menuBar(), menu, item);
}

bool MainWindowScenario::Enabled(std::string_view menu, std::string_view item) const {
  const QAction* a = FindItem(menu, item);
  return a != nullptr && a->isVisible() && a->isEnabled();
}

bool MainWindowScenario::Trigger(std::string_view menu, std::string_view item) {
  QAction* a = FindItem(menu, item);
  if (a == nullptr || !a->isVisible() || !a->isEnabled()) return false;
  a->trigger();
  ProcessEvents();
  AfterStep(std::string(menu) + " > " + std::string(item));
  return true;
}

void MainWindowScenario::ProcessEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
}

}  // namespace platform::testing
