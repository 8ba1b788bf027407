#pragma once
// What a harness that writes files checks them by: every path below a folder
// with what it holds, and whether one path lies below another.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fuzz {

inline void PutFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every path below `folder` (links not followed), with the file's text ("/" for a
// folder, "->" and the target for a link).
inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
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

inline bool PathBelow(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

}  // namespace fuzz
