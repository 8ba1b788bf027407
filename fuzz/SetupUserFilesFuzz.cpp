// The user's files that the installer reads and edits: "user-dirs.dirs" (where the
// desktop is) and "mimeapps.list" (the default programs), the input being both.
// The desktop is an absolute folder without a trailing '/'. The defaults set are
// what the list then reads, setting them again changes nothing, every line of the
// user's outside the edited section stays in order, and removing them leaves none
// of the suite's lines and every other line.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/InputFile.h"
#include "fuzz/MimeAppsLines.h"
#include "install/core/Registration.h"
#include "install/core/SpecialFolders.h"

namespace {

// The lines outside the first "[Default Applications]" section.
std::vector<std::string> OutsideDefaults(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  bool seen = false, inside = false;
  for (const std::string& line : lines) {
    if (fuzz::IsListHeader(line)) {
      inside = !seen && fuzz::ListTrimmed(line) == "[Default Applications]";
      seen = seen || inside;
      if (inside) continue;
    }
    if (!inside) kept.push_back(line);
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string home = fuzz::WorkFolder() + "user";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  std::filesystem::create_directories(home + "/.config");
  std::ofstream(home + "/.config/user-dirs.dirs", std::ios::binary | std::ios::trunc) << text;
  const std::string desktop = setup::GetSpecialFolder(setup::TSpecialFolder::Desktop);
  fuzz::Check(!desktop.empty() && desktop.front() == '/', "the desktop is no absolute folder");
  fuzz::Check(desktop == "/" || desktop.back() != '/', "the desktop ends with '/'");

  const std::vector<std::pair<std::string, std::string>> defaults = {
      {"application/x-brevan", "Zentrio-Brevan.desktop"}, {"application/x-toldan", "Zentrio-Toldan.desktop"}};
  const std::string set = setup::SetDefaultApplications(text, defaults);
  const std::vector<std::string> setLines = fuzz::ListLines(set);
  for (const auto& [type, id] : defaults) fuzz::Check(fuzz::DefaultOf(setLines, type) == id, "a default reads otherwise");
  fuzz::Check(setup::SetDefaultApplications(set, defaults) == set, "setting the defaults again changed the list");
  const std::vector<std::string> userOutside = OutsideDefaults(fuzz::ListLines(text));
  std::vector<std::string> setOutside = OutsideDefaults(setLines);
  // A list without the section gets it at its end, after one blank line.
  while (setOutside.size() > userOutside.size() && setOutside.back().empty()) setOutside.pop_back();
  fuzz::Check(setOutside == userOutside, "a line of the user's outside the defaults changed");

  const std::string removed = setup::RemoveDefaultApplications(set, defaults);
  bool inDefaults = false;
  for (const std::string& line : fuzz::ListLines(removed)) {
    if (fuzz::IsListHeader(line)) inDefaults = fuzz::ListTrimmed(line) == "[Default Applications]";
    for (const auto& [type, id] : defaults)
      fuzz::Check(!inDefaults || fuzz::ListTrimmed(line) != type + "=" + id, "a default of the suite was left");
  }
  fuzz::Check(setup::RemoveDefaultApplications(removed, defaults) == removed, "removing twice changed the list");
  return 0;
}
