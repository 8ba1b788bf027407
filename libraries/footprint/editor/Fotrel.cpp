// The footprint editor program: one instance per user; a second start ends at once,
// without a window and without handing its command line on.
#include <QApplication>

#include "libraries/footprint/editor/MainForm.h"
#include "platform/InstanceLock.h"
#include "platform/qt/QtProgram.h"

int main(int argc, char** argv) {
  const platform::InstanceLock lock = platform::InstanceLock::Acquire(fotrel::kInstanceMutexName);
  if (lock.State() == platform::InstanceState::kAlreadyRunning) return 0;

  QApplication application(argc, argv);
  platform::QtProgramServices services(application);
  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  fotrel::TMainForm mainForm(arguments);
  services.SetParent(&mainForm);
  mainForm.showMaximized();
  return QApplication::exec();
}
