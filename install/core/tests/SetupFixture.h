#pragma once
// Fixtures of the installer core's tests: a temporary home that HOME and the XDG
// variables point at, packages made with libzip, and a copy page that records
// what the copy step shows.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "install/core/CopyStep.h"

namespace setup::testing {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A temporary folder with home/ (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME under it),
// media/ (the setup program's folder) and outside/ (where nothing may be written).
// The variables are put back when it goes.
class TempHome {
 public:
  TempHome() {
    std::string pattern = (fs::temp_directory_path() / "setup-core-XXXXXX").string();
    Root = mkdtemp(pattern.data());
    Home = Root / "home";
    Media = Root / "media";
    Outside = Root / "outside";
    for (const fs::path& folder : {Home, Media, Outside}) fs::create_directories(folder);
    Set("HOME", Home.string());
    Set("XDG_DATA_HOME", (Home / ".local/share").string());
    Set("XDG_CONFIG_HOME", (Home / ".config").string());
  }
  ~TempHome() {
    for (auto& [name, value] : saved_)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    std::error_code error;
    fs::permissions(Root, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(Root, error);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  void Set(const std::string& name, const std::string& value) {
    if (!saved_.count(name)) {
      const char* old = getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name.c_str(), value.c_str(), 1);
  }

  // Every path below `folder`, relative to it.
  static std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> paths;
    std::error_code error;
    if (!fs::exists(folder, error)) return paths;
    for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator();
         it.increment(error))
      paths.insert(it->path().lexically_relative(folder).string());
    return paths;
  }

  fs::path Root, Home, Media, Outside;

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// One entry of a hand-made package.
struct ZipEntry {
  std::string Name;
  std::string Content;
  std::uint32_t Mode = 0100644;  // the stored Unix mode, file type included
};

// A file entry with a stored mode (0100000 | permissions).
inline ZipEntry FileEntry(std::string name, std::string content = "x", std::uint32_t permissions = 0644) {
  return {std::move(name), std::move(content), 0100000u | permissions};
}
inline ZipEntry FolderEntry(std::string name) { return {std::move(name), {}, 0040755}; }
inline ZipEntry LinkEntry(std::string name, std::string target) {
  return {std::move(name), std::move(target), 0120777};
}

// Writes a zip archive of the entries in order, stored uncompressed, so that a test
// can damage an entry's bytes in place.
inline void MakeZip(const fs::path& path, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << path;
  for (const ZipEntry& entry : entries) {
    zip_int64_t index;
    if ((entry.Mode & 0170000) == 0040000) {
      std::string name = entry.Name;
      if (name.back() == '/') name.pop_back();
      index = zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* source = zip_source_buffer(archive, entry.Content.data(), entry.Content.size(), 0);
      index = zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (index >= 0) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    ASSERT_GE(index, 0) << entry.Name << ": " << zip_strerror(archive);
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, entry.Mode << 16);
  }
  ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

// Packages of n small files named <prefix><i>.txt.
inline std::vector<ZipEntry> NumberedFiles(const std::string& prefix, int count) {
  std::vector<ZipEntry> entries;
  for (int i = 0; i < count; ++i) entries.push_back(FileEntry(prefix + std::to_string(i) + ".txt", std::to_string(i)));
  return entries;
}

// The copy page as the tests see it: every call recorded.
class RecordingSink : public TCopySink {
 public:
  void SetSourceLabel(const std::string& text) override { SourceLabels.push_back(text); }
  void SetDestinationLabel(const std::string& text) override { DestinationLabels.push_back(text); }
  void SetProgressPosition(std::int32_t position) override { Positions.emplace_back(Entries, position); }
  bool Cancelled() override {
    ++Entries;
    return CancelAfter >= 0 && Entries > CancelAfter;
  }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }

  std::vector<std::string> SourceLabels, DestinationLabels, Messages;
  // (entries begun so far, position) at each move of the bar.
  std::vector<std::pair<int, std::int32_t>> Positions;
  int Entries = 0;
  int CancelAfter = -1;
};

}  // namespace setup::testing
