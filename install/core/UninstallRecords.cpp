/*
 * Keeps numbered lists of paths and file sums in an INI file of the destination folder, makes and
 * removes folders, and computes the sums that tell whether a file has changed. Recorded files and
 * their sums share one counter and numbering, while made paths are counted in their own section.
 * Writers read the counter back, raise it and store the path under the new number; Listed turns
 * number n into index n - 1. Nothing is held in memory between calls, so the records must be read
 * before the INI file is removed.
 */
#include "install/core/UninstallRecords.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "install/core/SetupNames.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"

namespace setup {

namespace {

// A negative count is taken as 0 too, so the next record gets number 1.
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
  // The result ends at the highest number present, not at the count: with Count 5 and keys 1, 2
  // and 4 it has four texts, the third empty.
  platform::TIniFile ini;
  ini.Load(platform::IniFilePath(destination, kUninstallIniName));
  std::int32_t count = 0;
  if (!platform::TryStrToInt(ini.ReadString(countSection, kCountKey), count) || count < 0) count = 0;
  std::vector<std::string> paths;
  // Only keys that exist are read, so a huge count costs nothing.
  for (const auto& [key, value] : ini.Entries(section)) {
    std::int32_t number = 0;
    // The made paths share their section with its counter, so keys that are not all digits must be
    // passed over.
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
  // A path an earlier setup into this folder recorded stays under its number.
  if (!path.empty()) {
    const std::vector<std::string> recorded = RecordedFiles(destination);
    const auto found = std::find(recorded.begin(), recorded.end(), path);
    // Numbers start at 1, so a match at index 0 returns 1.
    if (found != recorded.end()) return (found - recorded.begin()) + 1;
  }
  const std::int64_t count = RecordCount(destination) + 1;
  // The count goes first: a run that stops between the two writes leaves a number without a path,
  // which readers see as missing or empty, and the next record takes a fresh number.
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

bool MakeFolder(const std::string& folder, std::vector<std::string>& made) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> missing;
  // A trailing slash would make the parent of "a/b/" come out as "a/b" and list that folder twice.
  std::string clean = folder;
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  // Walks upwards before anything is made, since afterwards new and old folders look alike. With
  // only /home/u there, "/home/u/a/b" collects a/b, then a; the reversed loop below appends a
  // first.
  for (fs::path at = fs::path(clean).lexically_normal(); !at.empty(); at = at.parent_path()) {
    // symlink_status does not follow links, so a link counts as existing even when its target is
    // gone.
    if (fs::exists(fs::symlink_status(at, error))) break;
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) return false;
  for (auto at = missing.rbegin(); at != missing.rend(); ++at) made.push_back(at->string());
  return true;
}

bool MakeFolderRecorded(const std::string& destination, const std::string& folder) {
  std::vector<std::string> made;
  if (!MakeFolder(folder, made)) return false;
  for (const std::string& path : made) AddMadeRecord(destination, path);
  return true;
}

void RemoveEmptyFolders(const std::vector<std::string>& made) {
  std::vector<std::string> deepestFirst = made;
  // A folder's path is longer than its parent's, so sorting by length puts children first and lets
  // a parent emptied by them go too.
  std::sort(deepestFirst.begin(), deepestFirst.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  // rmdir fails on a folder that still holds something, which is what keeps such folders.
  for (const std::string& folder : deepestFirst) rmdir(folder.c_str());
}

// Can be called piece by piece: the CRC continues from the last call, and the starting 0 is zlib's
// own initial value. With a count of 0 crc32 is not called, so a null pointer cannot reset the
// CRC.
void TFileSum::Add(const void* bytes, std::size_t count) {
  const auto* at = static_cast<const Bytef*>(bytes);
  Size += count;
  // zlib counts in uInt pieces.
  while (count > 0) {
    const uInt piece = static_cast<uInt>(std::min<std::size_t>(count, 1u << 30));
    Crc = static_cast<std::uint32_t>(crc32(Crc, at, piece));
    at += piece;
    count -= piece;
  }
}

std::string SumText(const TFileSum& sum) {
  char crc[9];
  // Padded to eight digits because ParseSum demands exactly that many. The text "123456789" gives
  // "9 cbf43926".
  std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(sum.Crc));
  return std::to_string(sum.Size) + " " + crc;
}

bool ParseSum(std::string_view text, TFileSum& sum) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos || text.size() - blank - 1 != 8) return false;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  const char* end = text.data() + blank;
  if (std::from_chars(text.data(), end, size).ptr != end || blank == 0) return false;
  const char* hex = end + 1;
  const std::from_chars_result read = std::from_chars(hex, hex + 8, crc, 16);
  if (read.ptr != hex + 8 || read.ec != std::errc()) return false;
  // Assigned only after both parts are read, so a rejected text leaves the caller's sum as it was.
  sum.Size = size;
  sum.Crc = crc;
  return true;
}

bool FileSumAt(int folder, const std::string& name, TFileSum& sum) {
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the S_ISREG check then
  // turns it away.
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat status {};
  bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  sum = TFileSum();
  std::vector<char> buffer(1 << 16);
  while (ok) {
    const ssize_t read = ::read(fd, buffer.data(), buffer.size());
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) {
      // A read of 0 is the end of the file and success; a negative one is an error, and the sum
      // then covers only part of the file.
      ok = read == 0;
      break;
    }
    sum.Add(buffer.data(), static_cast<std::size_t>(read));
  }
  close(fd);
  return ok;
}

TFileSum SumOf(std::string_view text) {
  TFileSum sum;
  sum.Add(text.data(), text.size());
  return sum;
}

std::string EscapeLineBreaks(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // The backslash is escaped as well, or a text holding a real backslash followed by n would
    // come back as a line break.
    if (c == '\\')
      escaped += "\\\\";
    else if (c == '\r')
      escaped += "\\r";
    else if (c == '\n')
      escaped += "\\n";
    else
      escaped += c;
  }
  return escaped;
}

std::string UnescapeLineBreaks(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the end has nothing to escape and is kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      plain += text[i];
      continue;
    }
    const char next = text[++i];
    plain += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
  }
  return plain;
}

std::vector<std::string> RecordedSums(const std::string& destination) {
  std::vector<std::string> sums = Listed(kSumSection, kCountSection, destination);
  // Brought to the length of RecordedFiles so that callers can use one index for both lists, even
  // when the last files have no sum.
  sums.resize(RecordedFiles(destination).size());
  return sums;
}

bool StillAsInstalled(const std::string& path, std::string_view sumText) {
  TFileSum now;
  // Runs before the empty-sum case, so a missing file or a link in its place fails even when no
  // sum was recorded.
  if (!FileSumAt(AT_FDCWD, path, now)) return false;
  if (sumText.empty()) return true;
  TFileSum installed;
  // A sum text that cannot be parsed counts as a changed file, which the uninstaller keeps.
  return ParseSum(sumText, installed) && installed == now;
}

std::vector<std::string> MadeRecords(const std::string& destination) {
  return Listed(kMadeSection, kMadeSection, destination);
}

}  // namespace setup
