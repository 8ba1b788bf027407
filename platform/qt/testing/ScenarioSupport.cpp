#include "platform/qt/testing/ScenarioSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace platform::testing {

namespace {

QtMessageHandler PreviousScenarioHandler = nullptr;

void QuietScenarioNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QStringLiteral("propagateSizeHints")) ||
      message.startsWith(QStringLiteral("This plugin does not support")) ||
      message.contains(QStringLiteral("not accepted by receiving widget")) ||
      message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR")))
    return;
  if (PreviousScenarioHandler != nullptr) PreviousScenarioHandler(type, context, message);
}

}  // namespace

void EnsureScenarioApplication(const char* name) {
  static const QtMessageHandler previous = qInstallMessageHandler(QuietScenarioNotes);
  PreviousScenarioHandler = previous;
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static std::string program = name;
  static char* argv[] = {program.data(), nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

std::string NewScenarioFolder(const std::string& prefix, const std::string& subfolder) {
  static std::atomic<int> counter{0};
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path / subfolder);
  return path.string() + "/";
}

std::string CleanMenuCaption(const QString& caption) {
  QString text = caption;
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  if (text.endsWith(QStringLiteral("..."))) text.chop(3);
  if (text.endsWith(QChar(0x2026))) text.chop(1);
  return text.trimmed().toStdString();
}

QMenu* MenuOfCaptionPath(const QMenuBar* bar, std::string_view path) {
  if (bar == nullptr) return nullptr;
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

bool ModalDialogAnswerer::eventFilter(QObject* watched, QEvent* event) {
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

}  // namespace platform::testing
