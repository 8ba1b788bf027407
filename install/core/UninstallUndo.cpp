#include "install/core/UninstallUndo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "install/core/Registration.h"
#include "install/core/SetupNames.h"
#include "install/core/SpecialFolders.h"
#include "install/core/TextFiles.h"
#include "install/core/UninstallRecords.h"
#include "platform/IniFile.h"
#include "platform/ProgramStart.h"
#include "platform/Texts.h"

namespace setup {

namespace fs = std::filesystem;

namespace {

fs::path Normal(const std::string& path) {
  std::string clean = path;
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  return fs::path(clean).lexically_normal();
}

// Whether `inner` is `outer` or lies below it, comparing whole components.
bool Within(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// A recorded path that lies inside the destination folder: absolute, no ".."
// component, below the destination lexically, and its folder below the
// destination once symbolic links are resolved.
bool InsideDestination(const std::string& path, const std::string& destination) {
  const fs::path recorded(path);
  if (!recorded.is_absolute()) return false;
  for (const fs::path& part : recorded)
    if (part == "..") return false;
  const fs::path root = Normal(destination);
  const fs::path normal = Normal(path);
  if (normal == root || !Within(normal, root)) return false;
  std::error_code error;
  const fs::path realRoot = fs::weakly_canonical(root, error);
  if (error) return false;
  const fs::path realFolder = fs::weakly_canonical(normal.parent_path(), error);
  return !error && Within(realFolder, realRoot);
}

// The suite's own desktop and programs-menu entries.
std::vector<fs::path> OwnEntries() {
  std::vector<fs::path> entries;
  const std::string desktop = GetSpecialFolder(TSpecialFolder::Desktop);
  const std::string menu = GetSpecialFolder(TSpecialFolder::Programs) + "/" + std::string(kSuiteName);
  for (const TModule& module : kShortcutOrder) {
    entries.push_back(Normal(desktop + "/" + std::string(module.Program) + ".desktop"));
    entries.push_back(Normal(menu + "/" + std::string(module.Program) + ".desktop"));
  }
  entries.push_back(Normal(menu + "/" + std::string(kUninstallProgram) + ".desktop"));
  return entries;
}

bool IsOwnEntry(const std::string& path, const std::vector<fs::path>& own) {
  return std::find(own.begin(), own.end(), Normal(path)) != own.end();
}

// Removes a file or symbolic link (never what a link points to).
bool RemoveFile(const std::string& path, TUndoReport& report) {
  if (unlink(path.c_str()) != 0) return false;
  report.Removed.push_back(path);
  return true;
}

// Removes the suite's entry at `path` when it starts this installation, and gives
// back the entry of another installation it replaced while that one's program is
// there; an entry of another installation is kept and reported.
void RemoveOwnEntry(const std::string& path, const std::string& destination, TUndoReport& report) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(path, error))) return;
  if (!EntryStartsInstall(path, destination)) {
    // Named once, though both its record and the menu's list reach it.
    if (std::find(report.Refused.begin(), report.Refused.end(), path) == report.Refused.end())
      report.Refused.push_back(path);
    return;
  }
  if (!RemoveFile(path, report)) return;
  const std::string earlier = ReplacedEntryText(destination, path);
  const std::string program = EntryProgram(earlier);
  if (!earlier.empty() && !program.empty() && IsFile(program) && SaveTextFile(path, earlier))
    ::chmod(path.c_str(), 0755);
}

// Removes the empty folders from `folder` up to, not including, `stop`.
void RemoveEmptyUpTo(fs::path folder, const fs::path& stop) {
  while (folder != stop && Within(folder, stop) && rmdir(folder.c_str()) == 0) folder = folder.parent_path();
}

// Whether a [Made] record is one the install can have made: the user's
// mimeapps.list, or one of the folders it writes into (the registration's and the
// destination) or their parents, never the home folder or a folder above it.
bool IsMadeByInstall(const fs::path& path, const std::string& destination) {
  if (path == Normal(MimeAppsListPath()) || path == Normal(MimeDatabaseCache()) ||
      path == Normal(DesktopDatabaseCache()))
    return true;
  const fs::path home = Normal(HomeFolder());
  if (Within(home, path)) return false;
  const fs::path targets[] = {
      Normal(GetSpecialFolder(TSpecialFolder::Desktop)),
      Normal(GetSpecialFolder(TSpecialFolder::Programs) + "/" + std::string(kSuiteName)),
      Normal(MimePackagesFolder()),
      Normal(ConfigHome()),
      Normal(destination),
  };
  return std::any_of(std::begin(targets), std::end(targets),
                     [&](const fs::path& target) { return Within(target, path); });
}

// A mimeapps.list that holds nothing but section headers and blank lines.
bool HoldsNoLines(const std::string& text) {
  return EachLine(text, [](std::string_view line) {
    line = platform::TrimBlanks(line);
    return line.empty() || line.front() == '[';
  });
}

}  // namespace

void RemoveRecordedFiles(const std::string& destination, const std::vector<std::string>& keep, TUndoReport& report) {
  const fs::path root = Normal(destination);
  const std::vector<fs::path> own = OwnEntries();
  std::vector<fs::path> keptPaths;
  for (const std::string& path : keep) keptPaths.push_back(Normal(path));
  std::vector<fs::path> folders;
  const std::vector<std::string> files = RecordedFiles(destination);
  const std::vector<std::string> sums = RecordedSums(destination);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i];
    if (path.empty()) continue;
    if (std::find(keptPaths.begin(), keptPaths.end(), Normal(path)) != keptPaths.end()) continue;
    const bool inside = InsideDestination(path, destination);
    if (!inside && !IsOwnEntry(path, own)) {
      report.Refused.push_back(path);
      continue;
    }
    if (!inside) {
      RemoveOwnEntry(path, destination, report);
      continue;
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status)) continue;
    if (fs::is_directory(status)) {
      if (inside) folders.push_back(Normal(path));
      continue;
    }
    // A file changed since it was installed is the user's now.
    if (inside && !StillAsInstalled(path, sums[i])) {
      report.Changed.push_back(path);
      continue;
    }
    if (RemoveFile(path, report) && inside) folders.push_back(Normal(path).parent_path());
  }
  // Deepest first, so that a folder emptied by its subfolders goes too.
  std::sort(folders.begin(), folders.end(),
            [](const fs::path& a, const fs::path& b) { return a.string().size() > b.string().size(); });
  for (const fs::path& folder : folders) RemoveEmptyUpTo(folder, root);
}

void RemoveMenuEntries(const std::string& destination, TUndoReport& report) {
  const std::string menu = GetSpecialFolder(TSpecialFolder::Programs) + "/" + std::string(kSuiteName);
  RemoveOwnEntry(menu + "/" + std::string(kUninstallProgram) + ".desktop", destination, report);
  for (const TModule& module : kShortcutOrder)
    RemoveOwnEntry(menu + "/" + std::string(module.Program) + ".desktop", destination, report);
  rmdir(menu.c_str());
}

void RemoveFileTypes(const std::string& destination, TUndoReport& report) {
  // The types are the suite's, whichever installation registered them last: while
  // a program's menu entry is left, they stay with it.
  const std::string menu = GetSpecialFolder(TSpecialFolder::Programs) + "/" + std::string(kSuiteName);
  for (const TModule& module : kFileTypeOrder)
    if (IsFile(menu + "/" + std::string(module.Program) + ".desktop")) return;
  RemoveFile(MimePackagesFolder() + "/" + std::string(kMimePackageName), report);
  const std::string list = MimeAppsListPath();
  bool exists = false;
  const std::string text = ReadTextFile(list, exists);
  if (!exists) return;
  // Still as the install wrote it: the user's list as the install found it.
  platform::TIniFile records;
  records.Load(platform::IniFilePath(destination, kUninstallIniName));
  if (records.HasKey(kMimeAppsSection, kBeforeKey) &&
      records.ReadString(kMimeAppsSection, kAfterKey) == SumText(SumOf(text))) {
    const std::string before = UnescapeLineBreaks(records.ReadString(kMimeAppsSection, kBeforeKey));
    if (before != text) SaveTextFile(list, before);
    return;
  }
  std::vector<std::pair<std::string, std::string>> defaults;
  for (const TModule& module : kFileTypeOrder)
    defaults.emplace_back(std::string(module.MimeType), MenuEntryId(module.Program));
  const std::string edited = RemoveDefaultApplications(text, defaults);
  if (edited != text) SaveTextFile(list, edited);
}

namespace {

// The [Made] records the install can have made, deepest first.
std::vector<fs::path> MadePaths(const std::string& destination) {
  std::vector<fs::path> made;
  for (const std::string& path : MadeRecords(destination))
    if (!path.empty() && fs::path(path).is_absolute() && IsMadeByInstall(Normal(path), destination))
      made.push_back(Normal(path));
  std::sort(made.begin(), made.end(),
            [](const fs::path& a, const fs::path& b) { return a.string().size() > b.string().size(); });
  return made;
}

bool Made(const std::vector<fs::path>& made, const std::string& path) {
  return std::find(made.begin(), made.end(), Normal(path)) != made.end();
}

bool EmptyOrMissing(const std::string& folder) {
  std::error_code error;
  return !fs::exists(folder, error) || fs::is_empty(folder, error);
}

// The database updates after the suite's entries and types are gone. A database
// the install made goes instead, once nothing else is in it: the MIME database
// (every file update-mime-database generates beside packages/) when no package is
// left, the desktop database's cache when it names no type.
void UpdateDatabases(const std::vector<fs::path>& made, TUndoReport& report) {
  const std::string mime = DataHome() + "/mime";
  if (Made(made, MimeDatabaseCache()) && EmptyOrMissing(MimePackagesFolder())) {
    std::error_code error;
    for (auto it = fs::directory_iterator(mime, error); !error && it != fs::directory_iterator(); it.increment(error))
      if (it->path() != fs::path(MimePackagesFolder())) {
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
      }
  } else if (IsFolder(mime)) {
    platform::RunProgram("update-mime-database", {mime});
  }
  const std::string applications = DataHome() + "/applications";
  if (IsFolder(applications)) platform::RunProgram("update-desktop-database", {applications});
  const std::string cache = DesktopDatabaseCache();
  bool exists = false;
  const std::string text = ReadTextFile(cache, exists);
  if (exists && Made(made, cache) && HoldsNoLines(text)) RemoveFile(cache, report);
}

void RemoveMade(const std::vector<fs::path>& made, TUndoReport& report) {
  const fs::path list = Normal(MimeAppsListPath());
  for (const fs::path& path : made) {
    if (path == Normal(MimeDatabaseCache()) || path == Normal(DesktopDatabaseCache())) continue;
    if (path == list) {
      bool exists = false;
      const std::string text = ReadTextFile(path.string(), exists);
      if (exists && HoldsNoLines(text)) RemoveFile(path.string(), report);
      continue;
    }
    rmdir(path.c_str());
  }
}

}  // namespace

void RemoveMadeFolders(const std::string& destination, TUndoReport& report) {
  RemoveMade(MadePaths(destination), report);
}

TUndoReport UndoInstall(const std::string& destination, const std::vector<std::string>& keep) {
  TUndoReport report;
  // Read before "UnInstall.Ini" goes; the folders go last, once the destination
  // may have gone.
  const std::vector<fs::path> made = MadePaths(destination);
  RemoveRecordedFiles(destination, keep, report);
  RemoveMenuEntries(destination, report);
  RemoveFileTypes(destination, report);
  UpdateDatabases(made, report);
  const fs::path root = Normal(destination);
  RemoveFile(platform::IniFilePath(destination, kUninstallIniName), report);
  for (const std::string& path : keep)
    if (InsideDestination(path, destination) && RemoveFile(path, report))
      RemoveEmptyUpTo(Normal(path).parent_path(), root);
  std::error_code error;
  if (rmdir(root.c_str()) != 0 && fs::exists(root, error)) report.KeptFolders.push_back(root.string());
  RemoveMade(made, report);
  return report;
}

}  // namespace setup
