// The board editor program: one instance per user; a second start ends at once,
// without a window and without handing its command line on.
#include <QApplication>

#include "board/editor/shell/MainForm.h"
#include "platform/InstanceLock.h"
#include "platform/qt/QtProgram.h"

int main(int argc, char** argv) {
  const platform::InstanceLock lock = platform::InstanceLock::Acquire(board::kInstanceMutexName);
  if (lock.State() == platform::InstanceState::kAlreadyRunning) return 0;

  QApplication application(argc, argv);
  platform::QtProgramServices services(application);
  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  board::TMainForm mainForm(arguments);
  services.SetParent(&mainForm);
  mainForm.show();
  return QApplication::exec();
}
