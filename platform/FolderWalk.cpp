/*
 * Walks a folder tree by recursion, with one set of device and inode pairs shared by all levels to
 * recognise folders already entered. A false from either callback passes up through the levels and
 * ends the walk, while a folder that cannot be read returns true, so its siblings are still
 * visited.
 */
#include "platform/FolderWalk.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

namespace platform {

namespace {

namespace fs = std::filesystem;

// A folder as the file system knows it, whatever path reached it.
using TFolderIdentity = std::pair<dev_t, ino_t>;

bool IsDotName(const std::string& name) {
  const std::size_t first = name.find_first_not_of(' ');
  const std::size_t last = name.find_last_not_of(' ');
  if (first == std::string::npos) return false;
  const std::string trimmed = name.substr(first, last - first + 1);
  return trimmed == "." || trimmed == "..";
}

bool WalkFolder(std::string folder, std::set<TFolderIdentity>& walked, const std::function<bool()>& keepGoing,
                const std::function<bool(const std::string& path)>& file) {
  if (folder.empty()) return true;
  if (folder.back() != '/') folder += '/';
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return true;
  // Entered before the listing starts, so a link inside the folder that leads back to it is
  // refused here; stat follows links, so both paths give the same pair.
  if (!walked.insert({info.st_dev, info.st_ino}).second) return true;
  std::error_code error;
  fs::directory_iterator listing(folder, error);
  // increment(error) reports a failure through `error` instead of throwing; it ends this folder's
  // listing, not the walk.
  for (; !error && listing != fs::directory_iterator(); listing.increment(error)) {
    if (!keepGoing()) return false;
    const fs::directory_entry& entry = *listing;
    const std::string name = entry.path().filename().string();
    if (IsDotName(name)) continue;
    const std::string path = folder + name;
    std::error_code kind;
    if (entry.is_directory(kind)) {
      if (!WalkFolder(path, walked, keepGoing, file)) return false;
    } else if (entry.is_regular_file(kind) && !file(path)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool WalkFolderTree(const std::string& folder, const std::function<bool()>& keepGoing,
                    const std::function<bool(const std::string& path)>& file) {
  std::set<TFolderIdentity> walked;
  return WalkFolder(folder, walked, keepGoing, file);
}

}  // namespace platform
