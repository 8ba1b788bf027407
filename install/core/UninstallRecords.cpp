#include "install/core/UninstallRecords.h"

#include <filesystem>
#include <system_error>

#include "install/core/SetupNames.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"

namespace setup {

namespace {

std::int64_t CountOf(std::string_view section, const std::string& destination) {
  std::int32_t count = 0;
  const std::string text = platform::ReadIniValue(section, kCountKey, destination, kUninstallIniName);
  if (!platform::TryStrToInt(text, count) || count < 0) count = 0;
  return count;
}

// The paths of `section` numbered 1..[countSection] Count; keys beyond the count
// are left from an earlier run, not records.
std::vector<std::string> Listed(std::string_view section, std::string_view countSection,
                                const std::string& destination) {
  platform::TIniFile ini;
  ini.Load(platform::IniFilePath(destination, kUninstallIniName));
  std::int32_t count = 0;
  if (!platform::TryStrToInt(ini.ReadString(countSection, kCountKey), count) || count < 0) count = 0;
  std::vector<std::string> paths;
  // Only keys that exist are read, so a huge count costs nothing.
  for (const auto& [key, value] : ini.Entries(section)) {
    std::int32_t number = 0;
    if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!platform::TryStrToInt(key, number) || number < 1 || number > count) continue;
    if (paths.size() < static_cast<std::size_t>(number)) paths.resize(static_cast<std::size_t>(number));
    paths[static_cast<std::size_t>(number) - 1] = value;
  }
  return paths;
}

}  // namespace

std::int64_t RecordCount(const std::string& destination) { return CountOf(kCountSection, destination); }

std::int64_t AddRecord(const std::string& destination, const std::string& path) {
  const std::int64_t count = RecordCount(destination) + 1;
  platform::WriteIniValue(kCountSection, kCountKey, std::to_string(count), kUninstallIniName, destination);
  if (!path.empty()) platform::WriteIniValue(kFileSection, std::to_string(count), path, kUninstallIniName, destination);
  return count;
}

std::vector<std::string> RecordedFiles(const std::string& destination) {
  return Listed(kFileSection, kCountSection, destination);
}

void AddMadeRecord(const std::string& destination, const std::string& path) {
  const std::int64_t count = CountOf(kMadeSection, destination) + 1;
  platform::WriteIniValue(kMadeSection, kCountKey, std::to_string(count), kUninstallIniName, destination);
  platform::WriteIniValue(kMadeSection, std::to_string(count), path, kUninstallIniName, destination);
}

bool MakeFolderRecorded(const std::string& destination, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> missing;
  std::string clean = folder;
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  for (fs::path at = fs::path(clean).lexically_normal(); !at.empty(); at = at.parent_path()) {
    if (fs::exists(at, error)) break;
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) return false;
  for (auto made = missing.rbegin(); made != missing.rend(); ++made) AddMadeRecord(destination, made->string());
  return true;
}

std::vector<std::string> MadeRecords(const std::string& destination) {
  return Listed(kMadeSection, kMadeSection, destination);
}

}  // namespace setup
