/*
 * Runs a program from its instance lock to the exit code of its event loop. The lock comes first,
 * then the application, the services with their scoped handlers, the signal handling and the label
 * binder, and last the main window. Locals are destroyed in reverse order, so the window goes
 * first, while the application still exists, and the lock is let go last.
 */
#include "platform/qt/ProgramMain.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

#include "platform/CursorService.h"
#include "platform/FileDialog.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/qt/QtCursorService.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/LabelMnemonics.h"
#include "platform/qt/QtPrinter.h"

namespace platform {

namespace {

// A termination request reaches the event loop through this pipe, so that the
// program ends as when its loop returns: the settings written, the link socket
// and the instance lock let go.
int g_terminationPipe[2] = {-1, -1};

void OnTermination(int) {
  // A signal handler may call only async-signal-safe functions: write is one, quitting Qt is not.
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_terminationPipe[1], &byte, 1);
}

void QuitOnTermination(QApplication& application) {
  // Non-blocking, so that a full pipe can't stall the handler. When no pipe can be made, the
  // signals keep the handling they had.
  if (::pipe2(g_terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(g_terminationPipe[0], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application, [] { QApplication::quit(); });
  struct sigaction action {};
  action.sa_handler = OnTermination;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

int RunProgram(int argc, char** argv, std::string_view instanceName,
               const std::function<std::unique_ptr<QWidget>(const QStringList& arguments)>& makeMainWindow,
               bool maximized) {
  std::optional<InstanceLock> lock;
  if (!instanceName.empty()) {
    lock.emplace(InstanceLock::Acquire(instanceName));
    if (lock->State() == InstanceState::kAlreadyRunning) return 0;
  }

  QApplication application(argc, argv);
  QtMessageBox boxes;
  ScopedMessageBoxHandler boxScope(&boxes);
  QtFileDialog files;
  ScopedFileDialogHandler fileScope(&files);
  QtCursorService pointer;
  ScopedCursorService pointerScope(&pointer);
  // The program's one printer, for its print commands and previews.
  QtPrinterService printer;
  ScopedPrinterService printerScope(&printer);
  // From here on a signal that comes before the event loop runs leaves its byte in the pipe, where
  // the notifier finds it later.
  QuitOnTermination(application);
  // Must precede showing the window, since the binder acts on the show event.
  InstallLabelMnemonicBinder(application);

  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  const std::unique_ptr<QWidget> window = makeMainWindow(arguments);
  boxes.SetParent(window.get());
  files.SetParent(window.get());
  if (maximized)
    window->showMaximized();
  else
    window->show();
  return QApplication::exec();
}

}  // namespace platform
