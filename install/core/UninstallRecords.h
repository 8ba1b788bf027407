#pragma once
// The records of "UnInstall.Ini" in the destination folder, read and written one
// value at a time as the copy step writes them.

#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// [Count] Count (0 when missing or no number).
std::int64_t RecordCount(const std::string& destination);
// Raises [Count] Count by 1 and, when `path` is not empty, records it as
// [File] <new count>. The new count; for a path recorded already, its number
// (nothing is written).
std::int64_t AddRecord(const std::string& destination, const std::string& path);
// The recorded files [File] 1..Count (empty texts for missing keys).
std::vector<std::string> RecordedFiles(const std::string& destination);

// The size and CRC-32 of an installed file, kept in [Sum] under its record number.
struct TFileSum {
  std::uint64_t Size = 0;
  std::uint32_t Crc = 0;
  bool operator==(const TFileSum&) const = default;
  // Counts bytes into the sum.
  void Add(const void* bytes, std::size_t count);
};
// "<size> <CRC-32 as 8 hexadecimal digits>".
std::string SumText(const TFileSum& sum);
bool ParseSum(std::string_view text, TFileSum& sum);
// The sum of the regular file `name` in the folder open as `folder` (AT_FDCWD: a
// path), never following a symbolic link: false for a link, a folder or a file
// that cannot be read.
bool FileSumAt(int folder, const std::string& name, TFileSum& sum);
// The sum of a text.
TFileSum SumOf(std::string_view text);
// A text as one INI value and back: a backslash, CR and LF escaped with a backslash.
std::string EscapeLineBreaks(std::string_view text);
std::string UnescapeLineBreaks(std::string_view text);
// [Sum] 1..Count beside RecordedFiles (empty texts where none is recorded).
std::vector<std::string> RecordedSums(const std::string& destination);
// Whether the recorded file `path` is still as it was installed: its sum matches
// `sumText`, or no sum was recorded (a record of an earlier setup, taken as
// installed). A missing file is not.
bool StillAsInstalled(const std::string& path, std::string_view sumText);

// Makes `folder` with its missing parents, appending each folder made to `made`
// (outermost first). False when it cannot be made. The destination page makes the
// destination so, and the copy step records those folders in [Made], so that the
// uninstaller removes the parents it made; a setup that installs nothing removes
// them again (RemoveEmptyFolders).
bool MakeFolder(const std::string& folder, std::vector<std::string>& made);
// MakeFolder, recording each folder made in [Made] at once.
bool MakeFolderRecorded(const std::string& destination, const std::string& folder);
// Removes the folders of `made` that are empty, deepest first.
void RemoveEmptyFolders(const std::vector<std::string>& made);
// Records a file the registration created (the user's mimeapps.list) in [Made].
void AddMadeRecord(const std::string& destination, const std::string& path);
// The paths recorded in [Made].
std::vector<std::string> MadeRecords(const std::string& destination);

}  // namespace setup
