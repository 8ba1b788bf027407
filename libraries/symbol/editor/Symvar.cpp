// The symbol editor program: one instance per user; a second start ends at once,
// without a window and without handing its command line on.
#include "libraries/symbol/editor/MainForm.h"
#include "platform/qt/ProgramMain.h"

int main(int argc, char** argv) {
  return platform::RunProgram(
      argc, argv, symvar::kInstanceMutexName,
      [](const QStringList& arguments) { return std::make_unique<symvar::TfrmMain>(arguments); }, true);
}
