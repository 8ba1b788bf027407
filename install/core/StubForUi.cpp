// TEMPORARY local stub, never committed.
#include <cstdlib>
#include <filesystem>
#include "install/core/CopyStep.h"
#include "install/core/Registration.h"
#include "install/core/SpecialFolders.h"
#include "platform/MessageBox.h"
namespace setup {
void TCopySink::ShowMessage(const std::string& text) { platform::ShowMessage(text); }
// Has the same signature as the function in SpecialFolders.cpp, so a program can link only one of
// the two.
std::string DefaultDestination() {
  const char* d = std::getenv("XDG_DATA_HOME");
  return std::string(d ? d : "/tmp/nohome") + "/Halvorn";
}
// Copies nothing: with SetUp.Ini present it moves the progress to 100 and reports Copied, and
// without it shows the message.
TCopyOutcome RunCopyStep(const TInstallChoices& choices, TCopySink& sink, TCopyState*) {
  if (!std::filesystem::exists(choices.SetupFolder + "/SetUp.Ini")) {
    sink.ShowMessage(kNoSetupIniMessage);
    return TCopyOutcome::NoSetupIni;
  }
  sink.SetProgressPosition(100);
  return TCopyOutcome::Copied;
}
void RegisterAfterFinish(const TInstallChoices&) {}
}
