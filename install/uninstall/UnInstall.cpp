// The uninstaller: lies in the program folder beside the programs and undoes the
// install recorded there (install/uninstall/UnInstallRun.h). The closing message
// also goes to standard output, for a start from a terminal or a script.
#include <QApplication>
#include <cstdio>
#include <string>

#include "install/setup/SetupTexts.h"
#include "install/uninstall/UnInstallRun.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtMessageBox.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::QtMessageBox boxes;
  platform::ScopedMessageBoxHandler handler(&boxes);
  const std::string folder = platform::ProgramFolder();
  if (folder.empty()) return 1;
  const std::string destination = folder.back() == '/' ? folder : folder + "/";
  const std::string self = destination + "UnInstall";
  std::string closing;
  switch (uninstall::RunUninstall(destination, self, setup::SystemLanguage(), &closing)) {
    case uninstall::TRunResult::Removed:
      std::printf("%s\n", closing.c_str());
      return 0;
    case uninstall::TRunResult::Declined:
      return 0;
    case uninstall::TRunResult::NoRecords:
    case uninstall::TRunResult::Running:
      return 1;
  }
  return 1;
}
