// The installer program setup: the welcome page opens centred on the screen and
// leads through the wizard. It is not limited to one instance.
#include <QCoreApplication>

#include "install/setup/WelcomeDialog.h"
#include "platform/qt/ProgramMain.h"

int main(int argc, char** argv) {
  return platform::RunProgram(
      argc, argv, "",
      [](const QStringList&) {
        auto form = std::make_unique<setup::TMainForm>();
        form->EndProgram = [] { QCoreApplication::quit(); };
        return form;
      },
      false);
}
