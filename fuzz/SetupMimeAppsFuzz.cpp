// The installer's steps on the user's mimeapps.list, as files: the registration's
// (install/core/Registration.cpp, RegisterFileTypes) and the uninstaller's
// (install/core/UninstallUndo.cpp, RemoveFileTypes and RemoveMadeFolders), in a
// home of their own. The first byte chooses the case: bit 0, a list exists (the
// rest of the input); bit 1, a second setup adds the board editor; bit 2, the user
// adds a line to the list after the install. After the registration the list reads
// the suite's defaults. After the uninstaller, a list no one changed since (and that
// did not read the suite's defaults already, nor was too large to keep) is back as
// it was, byte for byte, and a list the install made is gone with the folder made
// for it; a list the user changed keeps the user's new line and names none of the
// suite's entries as a default.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FolderSnapshot.h"
#include "fuzz/InputFile.h"
#include "fuzz/MimeAppsLines.h"
#include "install/core/Registration.h"
#include "install/core/SetupNames.h"
#include "install/core/SpecialFolders.h"
#include "install/core/TextFiles.h"
#include "install/core/UninstallUndo.h"

namespace {

namespace fs = std::filesystem;

// The lines of every "[Default Applications]" section, trimmed.
std::vector<std::string> DefaultLines(const std::string& text) {
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : fuzz::ListLines(text)) {
    if (fuzz::IsListHeader(line))
      inside = fuzz::ListTrimmed(line) == "[Default Applications]";
    else if (inside)
      lines.push_back(fuzz::ListTrimmed(line));
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t flags = size > 0 ? data[0] : 0;
  const bool listExists = (flags & 1) != 0;
  const bool secondSetup = (flags & 2) != 0;
  const bool userAdds = (flags & 4) != 0;
  const std::string before = size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : "";

  const std::string root = fuzz::WorkFolder() + "mimeapps/";
  std::error_code error;
  fs::remove_all(root, error);
  const std::string home = root + "home";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  const std::string list = setup::MimeAppsListPath();
  fs::create_directories(home);
  if (listExists) fuzz::PutFile(list, before);
  setup::TInstallChoices choices;
  choices.Destination = home + "/Halvorn/";
  fuzz::PutFile(choices.Destination + "Toldan", "");

  setup::RegisterFileTypes(choices);
  if (secondSetup) {
    fuzz::PutFile(choices.Destination + "Brevan", "");
    setup::RegisterFileTypes(choices);
  }
  bool exists = false;
  std::string registered = setup::ReadTextFile(list, exists);
  fuzz::Check(exists, "the registration left no list");
  fuzz::Check(fuzz::DefaultOf(fuzz::ListLines(registered), "application/x-toldan") == setup::MenuEntryId("Toldan"),
              "the list does not read the suite's default");
  if (secondSetup)
    fuzz::Check(fuzz::DefaultOf(fuzz::ListLines(registered), "application/x-brevan") == setup::MenuEntryId("Brevan"),
                "the second setup's default is missing");
  const std::string added = "image/png=viewer.desktop";
  if (userAdds) {
    registered += "\n" + added + "\n";
    fuzz::PutFile(list, registered);
  }

  setup::TUndoReport report;
  setup::RemoveFileTypes(choices.Destination, report);
  setup::RemoveMadeFolders(choices.Destination, report);
  const std::string after = setup::ReadTextFile(list, exists);
  if (userAdds) {
    fuzz::Check(exists, "the list the user changed is gone");
    for (const std::string& line : DefaultLines(after))
      for (const setup::TModule& module : setup::kFileTypeOrder)
        fuzz::Check(line != std::string(module.MimeType) + "=" + setup::MenuEntryId(module.Program),
                    "a default names the suite's entry after the uninstaller");
    fuzz::Check(after.find(added) != std::string::npos, "the user's new line is gone");
    return 0;
  }
  if (!listExists) {
    fuzz::Check(!exists, "the list the install made is left");
    fuzz::Check(!fs::exists(home + "/.config", error), "the folder made for the list is left");
    return 0;
  }
  // A list that read the suite's defaults already was not the install's to keep.
  const std::string once = setup::SetDefaultApplications(before, {{"application/x-toldan", "Zentrio-Toldan.desktop"}});
  if (once == before || before.size() > setup::kMimeAppsKeptBytes) return 0;
  fuzz::Check(exists && after == before, "the list is not back as the install found it");
  return 0;
}
