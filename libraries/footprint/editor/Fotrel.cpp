// The footprint editor program: one instance per user; a second start ends at once,
// without a window and without handing its command line on.
#include "libraries/footprint/editor/MainForm.h"
#include "platform/qt/ProgramMain.h"

int main(int argc, char** argv) {
  return platform::RunProgram(
      argc, argv, fotrel::kInstanceMutexName,
      [](const QStringList& arguments) { return std::make_unique<fotrel::TMainForm>(arguments); }, true);
}
