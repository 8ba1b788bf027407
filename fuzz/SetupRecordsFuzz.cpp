// The installer's INI files as it reads them: the input is "UnInstall.Ini" in an
// installation folder and "SetUp.Ini" beside the setup program, where "@D/" stands
// for the installation folder and "@O/" for a folder outside it (so that records
// can name both). The text written back by the INI reader reads to the same
// document; the packages chosen are named; and the uninstaller's undo removes
// nothing outside the installation folder but empty folders below the home: the
// files outside, reached through a link in the installation folder or by a path
// that climbs out of it, are all left.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "fuzz/InputFile.h"
#include "install/core/CopyStep.h"
#include "install/core/SetupNames.h"
#include "install/core/UninstallUndo.h"
#include "platform/IniFile.h"

namespace {

namespace fs = std::filesystem;

void PutFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every path below `folder` (links not followed), with the file's text ("/" for a
// folder, "->" and the target for a link).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> paths;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path& path = it->path();
    if (fs::is_symlink(it->symlink_status()))
      paths[path.string()] = "->" + fs::read_symlink(path, error).string();
    else if (it->is_directory())
      paths[path.string()] = "/";
    else {
      std::ifstream in(path, std::ios::binary);
      paths[path.string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return paths;
}

bool Below(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

std::string Substituted(std::string text, const std::string& destination, const std::string& outside) {
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"@D/", destination}, {"@O/", outside}}) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

void CheckIniReadsBack(const std::string& text) {
  platform::TIniFile ini;
  ini.Parse(text);
  const std::string written = ini.Text();
  platform::TIniFile again;
  again.Parse(written);
  fuzz::Check(again.Text() == written, "an INI document written back reads to another document");
  for (const char* section : {"Count", "File", "Made"})
    for (const auto& [key, value] : again.Entries(section))
      fuzz::Check(ini.ReadString(section, key) == again.ReadString(section, key), "a value reads otherwise back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string root = fuzz::WorkFolder() + "records/";
  const std::string home = root + "home/";
  const std::string destination = home + ".local/share/Halvorn/";
  const std::string outside = root + "outside/";
  const std::string media = root + "media/";
  std::error_code error;
  fs::remove_all(root, error);
  setenv("HOME", (root + "home").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + ".local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + ".config").c_str(), 1);
  // An installation with a link out of it, the user's files beside it, and files
  // outside the home.
  PutFile(destination + "Toldan", "program");
  PutFile(destination + "System/Geomira.so", "library");
  PutFile(destination + "Mine/Notes.txt", "the user's");
  fs::create_directory_symlink(outside, destination + "Out");
  fs::create_symlink(outside + "victim", destination + "Victim.txt");
  PutFile(outside + "victim", "outside");
  PutFile(outside + "sub/victim", "outside");
  PutFile(home + ".config/mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop\n");
  PutFile(home + "Desktop/Mine.txt", "the user's");
  fs::create_directories(home + ".local/share/applications");

  const std::string text =
      Substituted(std::string(reinterpret_cast<const char*>(data), size), destination, outside);
  CheckIniReadsBack(text);
  PutFile(destination + std::string(setup::kUninstallIniName), text);
  PutFile(media + std::string(setup::kSetupIniName), text);

  setup::TInstallChoices choices;
  choices.SetupFolder = media;
  choices.Destination = destination;
  choices.Toldan = choices.Symvar = choices.Brevan = choices.Fotrel = true;
  for (const std::string& package : setup::ChosenPackages(choices))
    fuzz::Check(!package.empty(), "an empty package name was chosen");

  const std::map<std::string, std::string> before = Snapshot(root);
  // The undo's steps that the records drive (the whole undo also runs the desktop's
  // database tools, which take no input of the records).
  setup::TUndoReport report;
  setup::RemoveRecordedFiles(destination, {destination + "UnInstall"}, report);
  setup::RemoveMadeFolders(destination, report);
  const std::map<std::string, std::string> after = Snapshot(root);
  for (const auto& [path, content] : before) {
    const auto kept = after.find(path);
    if (Below(path, destination)) continue;
    if (kept == after.end()) {
      fuzz::Check(content == "/" && Below(path, home), "the undo removed " + path + ", outside the installation");
      continue;
    }
    fuzz::Check(kept->second == content, "the undo changed " + path + ", outside the installation");
  }
  for (const auto& [path, content] : after)
    fuzz::Check(before.count(path) != 0, "the undo made " + path);
  fuzz::Check(after.count(home + ".config/mimeapps.list") != 0, "the user's mimeapps.list went");
  for (const std::string& removed : report.Removed)
    fuzz::Check(Below(removed, destination), "the undo names " + removed + " as removed");
  return 0;
}
