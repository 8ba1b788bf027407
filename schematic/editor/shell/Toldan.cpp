// The schematic editor program: one instance per user; a second start ends at
// once, without a window and without handing its command line on.
#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/CursorService.h"
#include "platform/FileDialog.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtCursorService.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtMessageBox.h"
#include "schematic/editor/shell/ToldanMain.h"

namespace {

// A termination request (the session ending, kill) reaches the event loop
// through this pipe, so that the program ends as when its loop returns: the
// settings written, the link socket and the instance lock let go.
int g_terminationPipe[2] = {-1, -1};

void OnTermination(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_terminationPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
  const platform::InstanceLock lock = platform::InstanceLock::Acquire(schematic::kInstanceMutexName);
  if (lock.State() == platform::InstanceState::kAlreadyRunning) return 0;

  QApplication application(argc, argv);
  platform::QtMessageBox boxes;
  platform::ScopedMessageBoxHandler boxScope(&boxes);
  platform::QtFileDialog files;
  platform::ScopedFileDialogHandler fileScope(&files);
  platform::QtCursorService pointer;
  platform::ScopedCursorService pointerScope(&pointer);

  if (::pipe2(g_terminationPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    auto* notifier = new QSocketNotifier(g_terminationPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] { QApplication::quit(); });
    struct sigaction action {};
    action.sa_handler = OnTermination;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
  }

  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  schematic::TfrmMain mainForm(arguments);
  boxes.SetParent(&mainForm);
  files.SetParent(&mainForm);
  mainForm.showMaximized();
  return QApplication::exec();
}
