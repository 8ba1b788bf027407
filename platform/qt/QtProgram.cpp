/*
 * Ends the event loop on SIGTERM, SIGINT or SIGHUP and passes the main window on to the boxes and
 * dialogs. The signal handler only writes a byte to a pipe, since few calls are allowed there; a
 * notifier on the other end calls quit from the event loop.
 */
#include "platform/qt/QtProgram.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// A termination request reaches the event loop through this pipe.
int g_programTerminationPipe[2] = {-1, -1};

void OnProgramTermination(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_programTerminationPipe[1], &byte, 1);
}

}  // namespace

QtProgramServices::QtProgramServices(QApplication& application) {
  // The pipe serves the whole process, so a later object sets up nothing more. Being non-blocking,
  // a full pipe cannot stall the handler.
  if (g_programTerminationPipe[0] >= 0 || ::pipe2(g_programTerminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(g_programTerminationPipe[0], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application, [] { QApplication::quit(); });
  struct sigaction action {};
  action.sa_handler = OnProgramTermination;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

void QtProgramServices::SetParent(QWidget* window) {
  Boxes.SetParent(window);
  Files.SetParent(window);
}

}  // namespace platform
