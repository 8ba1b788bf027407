#pragma once
// The records of "UnInstall.Ini" in the destination folder, read and written one
// value at a time as the copy step writes them.

#include <cstdint>
#include <string>
#include <vector>

namespace setup {

// [Count] Count (0 when missing or no number).
std::int64_t RecordCount(const std::string& destination);
// Raises [Count] Count by 1 and, when `path` is not empty, records it as
// [File] <new count>. The new count.
std::int64_t AddRecord(const std::string& destination, const std::string& path);
// The recorded files [File] 1..Count (empty texts for missing keys).
std::vector<std::string> RecordedFiles(const std::string& destination);

// Makes `folder` with its missing parents, recording each folder made in [Made]
// (outermost first). False when it cannot be made. The destination page makes the
// destination with MakeFolderRecorded(destination, destination), so that the
// uninstaller also removes the parents it made.
bool MakeFolderRecorded(const std::string& destination, const std::string& folder);
// Records a file the registration created (the user's mimeapps.list) in [Made].
void AddMadeRecord(const std::string& destination, const std::string& path);
// The paths recorded in [Made].
std::vector<std::string> MadeRecords(const std::string& destination);

}  // namespace setup
