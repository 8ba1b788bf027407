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

#include "fuzz/FolderSnapshot.h"
#include "fuzz/InputFile.h"
#include "install/core/CopyStep.h"
#include "install/core/SetupNames.h"
#include "install/core/UninstallUndo.h"
#include "platform/IniFile.h"

namespace {

namespace fs = std::filesystem;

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
  fuzz::PutFile(destination + "Toldan", "program");
  fuzz::PutFile(destination + "System/Geomira.so", "library");
  fuzz::PutFile(destination + "Mine/Notes.txt", "the user's");
  fs::create_directory_symlink(outside, destination + "Out");
  fs::create_symlink(outside + "victim", destination + "Victim.txt");
  fuzz::PutFile(outside + "victim", "outside");
  fuzz::PutFile(outside + "sub/victim", "outside");
  fuzz::PutFile(home + ".config/mimeapps.list", "[Default Applications]\ntext/plain=editor.desktop\n");
  fuzz::PutFile(home + "Desktop/Mine.txt", "the user's");
  fs::create_directories(home + ".local/share/applications");

  const std::string text =
      Substituted(std::string(reinterpret_cast<const char*>(data), size), destination, outside);
  CheckIniReadsBack(text);
  fuzz::PutFile(destination + std::string(setup::kUninstallIniName), text);
  fuzz::PutFile(media + std::string(setup::kSetupIniName), text);

  setup::TInstallChoices choices;
  choices.SetupFolder = media;
  choices.Destination = destination;
  choices.Toldan = choices.Symvar = choices.Brevan = choices.Fotrel = true;
  for (const std::string& package : setup::ChosenPackages(choices))
    fuzz::Check(!package.empty(), "an empty package name was chosen");

  const std::map<std::string, std::string> before = fuzz::FolderSnapshot(root);
  // The undo's steps that the records drive (the whole undo also runs the desktop's
  // database tools, which take no input of the records).
  setup::TUndoReport report;
  setup::RemoveRecordedFiles(destination, {destination + "UnInstall"}, report);
  setup::RemoveMadeFolders(destination, report);
  const std::map<std::string, std::string> after = fuzz::FolderSnapshot(root);
  for (const auto& [path, content] : before) {
    const auto kept = after.find(path);
    if (fuzz::PathBelow(path, destination)) continue;
    if (kept == after.end()) {
      fuzz::Check(content == "/" && fuzz::PathBelow(path, home), "the undo removed " + path + ", outside the installation");
      continue;
    }
    fuzz::Check(kept->second == content, "the undo changed " + path + ", outside the installation");
  }
  for (const auto& [path, content] : after)
    fuzz::Check(before.count(path) != 0, "the undo made " + path);
  fuzz::Check(after.count(home + ".config/mimeapps.list") != 0, "the user's mimeapps.list went");
  for (const std::string& removed : report.Removed)
    fuzz::Check(fuzz::PathBelow(removed, destination), "the undo names " + removed + " as removed");
  return 0;
}
