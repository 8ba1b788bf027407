#pragma once
// Small file helpers of the installer's core.

#include <string>
#include <string_view>

namespace setup {

// The whole file; `exists` tells whether it could be opened.
std::string ReadTextFile(const std::string& path, bool& exists);
// Writes the whole file atomically (a new file renamed over the old).
bool SaveTextFile(const std::string& path, std::string_view text);
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);

}  // namespace setup
