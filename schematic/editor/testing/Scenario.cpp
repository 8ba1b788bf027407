#include "schematic/editor/testing/Scenario.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "platform/ProgramFolder.h"
#include "schematic/editor/canvas/SchFrameWidget.h"
#include "schematic/editor/testing/ModalAnswer.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/SchDrawing.h"

namespace schematic::testing {

namespace {

// The offscreen platform's notes on size hints, keyboard grabs and raising a
// popup say nothing about the scenario.
QtMessageHandler PreviousHandler = nullptr;
void Quiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("propagateSizeHints")) ||
      message.startsWith(QStringLiteral("This plugin does not support")) ||
      message.contains(QStringLiteral("not accepted by receiving widget")))
    return;
  if (PreviousHandler != nullptr) PreviousHandler(type, context, message);
}

std::string NewFolder() {
  static std::atomic<int> counter{0};
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("toldan-scenario-" + std::to_string(::getpid()) + "-" +
                                      std::to_string(counter.fetch_add(1)));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path / "sheets");
  return path.string() + "/";
}

std::string CleanCaption(const QString& caption) {
  QString text = caption;
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  if (text.endsWith(QStringLiteral("..."))) text.chop(3);
  return text.trimmed().toStdString();
}

const QMenu* MenuOfPath(const QMenuBar* bar, std::string_view path) {
  QList<QAction*> actions = bar->actions();
  const QMenu* menu = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    const QMenu* next = nullptr;
    for (const QAction* a : actions)
      if (a->menu() != nullptr && a->isVisible() && CleanCaption(a->text()) == part) {
        next = a->menu();
        break;
      }
    if (next == nullptr) return nullptr;
    menu = next;
    actions = menu->actions();
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return menu;
}

}  // namespace

void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "toldan_scenario";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
  static const QtMessageHandler previous = qInstallMessageHandler(Quiet);
  PreviousHandler = previous;
}

TScenario::TScenario(const std::string& sheetFile, TScenarioOptions options) : Options(options) {
  EnsureApplication();
  Folder = NewFolder();
  // The built libraries (the sheet loader and saver among them) stand in the
  // program folder's System/.
  std::error_code error;
  std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "System",
                                            std::filesystem::path(Folder) / "System", error);
  platform::SetProgramFolder(Folder);
  MainForm = std::make_unique<TfrmMain>(Options.Arguments, false);
  MainForm->resize(Options.Width, Options.Height);
  MainForm->show();
  MainForm->activateWindow();
  (void)QTest::qWaitForWindowActive(MainForm.get(), 2000);
  ProcessEvents();
  if (sheetFile.empty()) return;
  const std::filesystem::path source(sheetFile);
  OpenedPath = Folder + "sheets/" + source.filename().string();
  std::filesystem::copy_file(source, OpenedPath, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return;
  FileDialogs.Push(OpenedPath);
  if (!Trigger("File", "Open")) return;
  ProcessEvents();
  Opened = MainForm->ActiveFrame() != nullptr && MainForm->ActiveFrame()->GetSheet() != nullptr;
}

TScenario::~TScenario() {
  // Questions at the close are answered No.
  for (int i = 0; i < 8; ++i) MessageBoxes.Push(platform::MsgResult::No);
  MainForm.reset();
  ProcessEvents();
  platform::SetProgramFolder("");
  std::error_code error;
  std::filesystem::remove_all(Folder, error);
}

void TScenario::ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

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

QImage TScenario::CanvasImage() const { return Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32); }

void TScenario::MoveTo(TPoint at, Qt::MouseButtons held) {
  const QPoint pixel = ToWidget(at);
  QMouseEvent event(QEvent::MouseMove, QPointF(pixel), QPointF(Canvas().mapToGlobal(pixel)), Qt::NoButton, held,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&Canvas(), &event);
  ProcessEvents();
}

void TScenario::Press(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  QTest::mousePress(&Canvas(), button, keys, ToWidget(at));
  ProcessEvents();
}

void TScenario::Release(TPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
  QTest::mouseRelease(&Canvas(), button, keys, ToWidget(at));
  ProcessEvents();
}

void TScenario::Click(TPoint at, Qt::KeyboardModifiers keys, Qt::MouseButton button) {
  Press(at, button, keys);
  Release(at, button, keys);
}

int TScenario::RightClick(TPoint at) {
  TModalAnswer closing({}, [](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
  Click(at, Qt::NoModifier, Qt::RightButton);
  return closing.Menus;
}

void TScenario::DoubleClick(TPoint at) {
  Press(at);
  Release(at);
  QTest::mouseDClick(&Canvas(), Qt::LeftButton, Qt::NoModifier, ToWidget(at));
  ProcessEvents();
  Release(at);
}

void TScenario::Drag(TPoint from, TPoint to, Qt::MouseButton button, int steps) {
  DragPixels(ToWidget(from), ToWidget(to), button, steps);
}

void TScenario::DragPixels(QPoint from, QPoint to, Qt::MouseButton button, int steps) {
  QWidget& canvas = Canvas();
  QTest::mousePress(&canvas, button, Qt::NoModifier, from);
  ProcessEvents();
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    const QPoint at = from + (to - from) * i / steps;
    QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(canvas.mapToGlobal(at)), Qt::NoButton, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &event);
    ProcessEvents();
  }
  QTest::mouseRelease(&canvas, button, Qt::NoModifier, to);
  ProcessEvents();
}

void TScenario::Wheel(QPoint at, int delta) {
  QWidget& canvas = Canvas();
  QWheelEvent event(QPointF(at), QPointF(canvas.mapToGlobal(at)), QPoint(0, 0), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&canvas, &event);
  ProcessEvents();
}

void TScenario::Key(int key, Qt::KeyboardModifiers keys) {
  // An open menu takes the keys, as the desktop hands them to it.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    QTest::keyClick(popup, static_cast<Qt::Key>(key), keys);
    ProcessEvents();
    return;
  }
  if (QApplication::activeWindow() != MainForm.get()) {
    MainForm->activateWindow();
    (void)QTest::qWaitForWindowActive(MainForm.get(), 1000);
  }
  QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : MainForm.get();
  QTest::keyClick(target, static_cast<Qt::Key>(key), keys);
  ProcessEvents();
}

QAction* TScenario::FindItem(std::string_view menu, std::string_view item) const {
  const QMenu* owner = MenuOfPath(MainForm->menuBar(), menu);
  if (owner == nullptr) return nullptr;
  for (QAction* a : owner->actions())
    if (!a->isSeparator() && a->menu() == nullptr && CleanCaption(a->text()) == item) return a;
  return nullptr;
}

bool TScenario::Enabled(std::string_view menu, std::string_view item) const {
  const QAction* a = FindItem(menu, item);
  return a != nullptr && a->isVisible() && a->isEnabled();
}

bool TScenario::Trigger(std::string_view menu, std::string_view item) {
  QAction* a = FindItem(menu, item);
  if (a == nullptr || !a->isVisible() || !a->isEnabled()) return false;
  a->trigger();
  ProcessEvents();
  return true;
}

bool TScenario::ToolbarClick(std::string_view text) {
  for (QToolBar* bar : MainForm->findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* a : bar->actions()) {
      if (a->toolTip().toStdString() != text && CleanCaption(a->text()) != text) continue;
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
      if (button == nullptr || !button->isVisible() || !a->isEnabled()) return false;
      QTest::mouseClick(button, Qt::LeftButton);
      ProcessEvents();
      return true;
    }
  }
  return false;
}

}  // namespace schematic::testing
