/*
 * Turns the suite's names into paths beneath the program folder by walking the disk one component
 * at a time. ResolvePath splits the name, takes its base from ProgramFolder and asks FindEntry for
 * the spelling of each part; ResolveModulePath only changes the ending first. The override folder
 * is shared between threads under a mutex.
 */
#include "platform/ProgramFolder.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/Texts.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::mutex gFolderMutex;
std::string gFolderOverride;  // guarded by gFolderMutex; empty: the executable's folder

std::string ExecutableFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::string();
  return exe.parent_path().string();
}

// The name of the entry of `folder` that `name` designates, or nullopt when the
// folder cannot be read or has no such entry.
std::optional<std::string> FindEntry(const fs::path& folder, const std::string& name) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return std::nullopt;
  std::optional<std::string> best;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    std::string entry = it->path().filename().string();
    if (entry == name) return entry;
    // The order of a directory listing is not defined, so the smallest match is kept to make the
    // result repeatable: for "sysconf.xml", "SYSCONF.xml" wins over "SysConf.xml".
    if (SameText(entry, name) && (!best || entry < *best)) best = std::move(entry);
  }
  return best;
}

// Splits on both separators, dropping empty and "." components; nullopt on "..".
std::optional<std::vector<std::string>> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // `start` may equal the size: after "System\" one last empty part is taken and dropped, and an
  // empty path gives no parts.
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.emplace_back(part);
    start = end + 1;
  }
  return parts;
}

bool EndsWithDll(std::string_view name) {
  return name.size() >= 4 && SameText(name.substr(name.size() - 4), ".dll");
}

}  // namespace

std::string ProgramFolder() {
  {
    std::lock_guard<std::mutex> lock(gFolderMutex);
    if (!gFolderOverride.empty()) return gFolderOverride;
  }
  // Worked out once, on the first call without an override, and outside the lock.
  static const std::string executableFolder = ExecutableFolder();
  return executableFolder;
}

void SetProgramFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(gFolderMutex);
  gFolderOverride = folder;
}

std::optional<std::string> ResolvePath(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  const auto parts = SplitComponents(path);
  if (!parts) return std::nullopt;
  // One copy serves the whole walk, so a SetProgramFolder in another thread cannot mix two folders
  // in one result.
  const std::string base = ProgramFolder();
  if (base.empty()) return std::nullopt;
  fs::path result(base);
  bool onDisk = true;  // false once a component had no match
  for (const std::string& part : *parts) {
    std::optional<std::string> entry;
    // After the first miss the disk is no longer asked: with only Library present,
    // "library\New\a.xml" gives Library/New/a.xml.
    if (onDisk) entry = FindEntry(result, part);
    onDisk = entry.has_value();
    result /= onDisk ? *entry : part;
  }
  return result.string();
}

std::string InProgramFolder(std::string_view name) { return ResolvePath(name).value_or(std::string()); }

std::optional<std::string> ResolveModulePath(std::string_view path) {
  std::string name(path);
  const std::size_t lastSeparator = name.find_last_of("\\/");
  const std::size_t nameStart = lastSeparator == std::string::npos ? 0 : lastSeparator + 1;
  // The ending changes before the lookup, so "system\welmar.DLL" is searched for as "welmar.so"
  // and can find System/Welmar.so.
  if (EndsWithDll(std::string_view(name).substr(nameStart))) name.replace(name.size() - 4, 4, ".so");
  return ResolvePath(name);
}

}  // namespace platform
