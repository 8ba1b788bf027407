/*
 * Answers a help request by finding the help file on disk and handing it to a viewer, with a
 * message box for each way this can fail.
 */
#include "schematic/editor/shell/HelpBinding.h"

#include <filesystem>
#include <system_error>

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramStart.h"

namespace schematic {

bool THelpBinding::HelpCall(std::string_view file, std::uint32_t command, std::uint32_t data) {
  if (command != kHelpDisplayToc && command != kHelpContext) return false;
  const std::optional<std::string> resolved = platform::ResolvePath(file);
  // An unresolved name is kept as given, just so that the message can show it.
  const std::string path = resolved ? *resolved : std::string(file);
  std::error_code error;
  if (!resolved || file.empty() || !std::filesystem::is_regular_file(path, error)) {
    platform::ShowMessageBox("The help file " + path + " is missing.", "", platform::MsgIcon::Warning,
                             platform::MsgButtons::OK);
    return false;
  }
  // The desktop's opener gets the path alone, so command and context number count only for an
  // Opener that was set.
  const bool started = Opener ? Opener(path, command, data) : platform::OpenWithDesktop(path) > 0;
  if (!started)
    platform::ShowMessageBox("The help file " + path + " could not be opened: xdg-open did not start.", "",
                             platform::MsgIcon::Warning, platform::MsgButtons::OK);
  return started;
}

}  // namespace schematic
