// The installation start menu Launa: its window starts the installer lying beside
// it. It is not limited to one instance.
#include "install/launa/MainStart.h"
#include "platform/qt/ProgramMain.h"

int main(int argc, char** argv) {
  return platform::RunProgram(
      argc, argv, "", [](const QStringList&) { return std::make_unique<launa::TMainForm>(); }, false);
}
