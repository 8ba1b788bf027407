#include "libraries/footprint/editor/testing/FotrelScenario.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>
#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/ProgramFolder.h"

namespace fotrel::testing {

namespace {

void EnsureFotrelApplication() {
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fotrel_scenario";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

// The offscreen platform's notes on size hints and popups say nothing about the scenario.
QtMessageHandler PreviousFotrelHandler = nullptr;
void QuietFotrel(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("propagateSizeHints")) ||
      message.startsWith(QStringLiteral("This plugin does not support")) ||
      message.startsWith(QStringLiteral("QStandardPaths")))
    return;
  if (PreviousFotrelHandler != nullptr) PreviousFotrelHandler(type, context, message);
}

std::string NewScenarioFolder() {
  static std::atomic<int> counter{0};
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("fotrel-scenario-" + std::to_string(::getpid()) + "-" +
                                      std::to_string(counter.fetch_add(1)));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path / "Files");
  return path.string() + "/";
}

QMenu* MenuOfCaptionPath(const QMenuBar* bar, std::string_view path) {
  QList<QAction*> actions = bar->actions();
  QMenu* menu = nullptr;
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t cut = rest.find('/');
    const std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    QMenu* next = nullptr;
    for (QAction* a : actions)
      if (a->menu() != nullptr && a->isVisible() && CleanMenuCaption(a->text()) == part) {
        next = a->menu();
        break;
      }
    if (next == nullptr) return nullptr;
    menu = next;
    actions = menu->actions();
  }
  return menu;
}

}  // namespace

// Answers a modal dialog that shows on its own: once it is up, the scenario's
// handler sets it and its result closes it.
class TFotrelDialogWatcher : public QObject {
 public:
  explicit TFotrelDialogWatcher(std::function<int(QDialog&)> answer) : Answer(std::move(answer)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* dialog = qobject_cast<QDialog*>(watched);
      if (dialog != nullptr && dialog->isModal()) {
        QPointer<QDialog> held(dialog);
        QTimer::singleShot(0, this, [this, held] {
          if (held.isNull() || !held->isVisible()) return;
          const int result = Answer(*held);
          if (!held.isNull() && held->isVisible()) held->done(result);
        });
      }
    }
    return false;
  }

 private:
  std::function<int(QDialog&)> Answer;
};

std::string CleanMenuCaption(const QString& caption) {
  QString text = caption;
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  if (text.endsWith(QStringLiteral("..."))) text.chop(3);
  if (text.endsWith(QChar(0x2026))) text.chop(1);
  return text.trimmed().toStdString();
}

TFotrelScenario::TFotrelScenario(const std::string& libraryFile, TFotrelScenarioOptions options) : Options(options) {
  EnsureFotrelApplication();
  static const QtMessageHandler previous = qInstallMessageHandler(QuietFotrel);
  PreviousFotrelHandler = previous;
  Folder = NewScenarioFolder();
  std::error_code error;
  std::filesystem::create_directory_symlink(std::filesystem::path(SUITE_PROGRAM_DIR) / "System",
                                            std::filesystem::path(Folder) / "System", error);
  platform::SetProgramFolder(Folder);

  MainForm = std::make_unique<TMainForm>(QStringList{}, false, Folder);
  MainForm->RunModal = [this](QDialog& dialog) { return AnswerDialog(dialog); };
  MainForm->resize(Options.Width, Options.Height);
  MainForm->show();
  MainForm->activateWindow();
  (void)QTest::qWaitForWindowActive(MainForm.get(), 2000);
  Watcher = std::make_unique<TFotrelDialogWatcher>([this](QDialog& dialog) { return AnswerDialog(dialog); });
  qApp->installEventFilter(Watcher.get());
  if (libraryFile.empty()) return;

  const std::filesystem::path source(libraryFile);
  OpenedPath = Folder + "Files/" + source.filename().string();
  std::filesystem::copy_file(source, OpenedPath, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return;
  FileDialogs.Push(OpenedPath);
  if (!Trigger("File", "Open")) return;
  Opened = Frame() != nullptr;
  ProcessEvents();
}

TFotrelScenario::~TFotrelScenario() {
  // Questions at the close are answered No.
  for (int i = 0; i < 8; ++i) MessageBoxes.Push(platform::MsgResult::No);
  MainForm.reset();
  if (Watcher) qApp->removeEventFilter(Watcher.get());
  Watcher.reset();
  platform::SetProgramFolder("");
  std::error_code error;
  std::filesystem::remove_all(Folder, error);
}

TImgFotrelFrame* TFotrelScenario::Frame() const { return MainForm->ActiveFrame(); }

TFotrelDatabase* TFotrelScenario::Library() const {
  TImgFotrelFrame* frame = Frame();
  return frame == nullptr ? nullptr : &frame->GetLibrary();
}

TFotrelCanvas& TFotrelScenario::Canvas() const {
  return MainForm->Document(MainForm->ActiveDocumentIndex())->Canvas();
}

QImage TFotrelScenario::Picture() const { return Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32); }

QPoint TFotrelScenario::ToWidget(TPoint world) const {
  const platform::CanvasPoint p = Frame()->WorldToSurface(world);
  return {p.X, p.Y};
}

void TFotrelScenario::MoveTo(TPoint at) {
  QWidget& canvas = Canvas();
  const QPoint pixel = ToWidget(at);
  QMouseEvent event(QEvent::MouseMove, QPointF(pixel), QPointF(canvas.mapToGlobal(pixel)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier, QPointingDevice::primaryPointingDevice());
  QCoreApplication::sendEvent(&canvas, &event);
  ProcessEvents();
}

void TFotrelScenario::Click(TPoint at, Qt::MouseButton button) {
  MoveTo(at);
  QTest::mouseClick(&Canvas(), button, Qt::NoModifier, ToWidget(at));
  ProcessEvents();
}

void TFotrelScenario::Wheel(TPoint at, int delta) {
  MoveTo(at);
  QWidget& canvas = Canvas();
  const QPoint pixel = ToWidget(at);
  QWheelEvent event(QPointF(pixel), QPointF(canvas.mapToGlobal(pixel)), QPoint(0, 0), QPoint(0, delta),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&canvas, &event);
  ProcessEvents();
}

bool TFotrelScenario::ClickFootprintRow(std::string_view name) {
  QTreeWidget* list = MainForm->GetFootprintList();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    if (item->text(0).toStdString() != name) continue;
    list->scrollToItem(item);
    const QRect rect = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    ProcessEvents();
    return true;
  }
  return false;
}

std::vector<std::string> TFotrelScenario::ListedFootprints() const {
  std::vector<std::string> names;
  const QTreeWidget* list = MainForm->GetFootprintList();
  for (int i = 0; i < list->topLevelItemCount(); ++i) names.push_back(list->topLevelItem(i)->text(0).toStdString());
  return names;
}

void TFotrelScenario::TypeFilter(std::string_view text) {
  QLineEdit* edit = MainForm->GetFilterBox()->lineEdit();
  QTest::mouseClick(edit, Qt::LeftButton);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  ProcessEvents();
}

void TFotrelScenario::Key(int key, Qt::KeyboardModifiers keys) {
  if (QApplication::activeWindow() != MainForm.get()) {
    MainForm->activateWindow();
    (void)QTest::qWaitForWindowActive(MainForm.get(), 1000);
  }
  QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : MainForm.get();
  QTest::keyClick(target, static_cast<Qt::Key>(key), keys);
  ProcessEvents();
}

QAction* TFotrelScenario::FindItem(std::string_view menu, std::string_view item) const {
  const QMenu* owner = MenuOfCaptionPath(MainForm->menuBar(), menu);
  if (owner == nullptr) return nullptr;
  for (QAction* a : owner->actions())
    if (!a->isSeparator() && a->menu() == nullptr && CleanMenuCaption(a->text()) == item) return a;
  return nullptr;
}

bool TFotrelScenario::Enabled(std::string_view menu, std::string_view item) const {
  const QAction* a = FindItem(menu, item);
  return a != nullptr && a->isVisible() && a->isEnabled();
}

bool TFotrelScenario::Trigger(std::string_view menu, std::string_view item) {
  QAction* a = FindItem(menu, item);
  if (a == nullptr || !a->isVisible() || !a->isEnabled()) return false;
  a->trigger();
  ProcessEvents();
  return true;
}

bool TFotrelScenario::ToolbarClick(std::string_view hint) {
  for (QToolBar* bar : {MainForm->GetInitToolbar(), MainForm->GetDrawToolbar()}) {
    for (QAction* a : bar->actions()) {
      if (a->toolTip().toStdString() != hint || !a->isEnabled()) continue;
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
      if (button == nullptr || !button->isVisible()) return false;
      QTest::mouseClick(button, Qt::LeftButton);
      ProcessEvents();
      return true;
    }
  }
  return false;
}

int TFotrelScenario::AnswerDialog(QDialog& dialog) {
  if (!DialogHandler) {
    ++Unanswered;
    return QDialog::Rejected;
  }
  return DialogHandler(dialog);
}

void TFotrelScenario::ProcessEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
}

}  // namespace fotrel::testing
