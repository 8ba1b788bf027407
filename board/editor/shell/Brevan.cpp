// The board editor program: one instance per user; a second start ends at once,
// without a window and without handing its command line on.
#include <QApplication>

#include "board/editor/shell/MainForm.h"
#include "platform/CursorService.h"
#include "platform/FileDialog.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtCursorService.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtMessageBox.h"

int main(int argc, char** argv) {
  const platform::InstanceLock lock = platform::InstanceLock::Acquire(board::kInstanceMutexName);
  if (lock.State() == platform::InstanceState::kAlreadyRunning) return 0;

  QApplication application(argc, argv);
  platform::QtMessageBox boxes;
  platform::ScopedMessageBoxHandler boxScope(&boxes);
  platform::QtFileDialog files;
  platform::ScopedFileDialogHandler fileScope(&files);
  platform::QtCursorService pointer;
  platform::ScopedCursorService pointerScope(&pointer);

  QStringList arguments = QApplication::arguments();
  if (!arguments.isEmpty()) arguments.removeFirst();
  board::TMainForm mainForm(arguments);
  boxes.SetParent(&mainForm);
  files.SetParent(&mainForm);
  mainForm.show();
  return QApplication::exec();
}
