// The schematic editor program: one instance per user; a second start ends at
// once, without a window and without handing its command line on.
#include "platform/qt/ProgramMain.h"
#include "schematic/editor/shell/ToldanMain.h"

int main(int argc, char** argv) {
  return platform::RunProgram(
      argc, argv, schematic::kInstanceMutexName,
      [](const QStringList& arguments) { return std::make_unique<schematic::TfrmMain>(arguments); }, true);
}
