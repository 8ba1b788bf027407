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

// Calls `line` with each line of the text, its "\r\n" or "\n" taken off, until
// it returns false; false when it stopped there.
template <typename LineFn>
bool EachLine(std::string_view text, LineFn line) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view one = text.substr(start, end - start);
    start = end + 1;
    if (one.ends_with('\r')) one.remove_suffix(1);
    if (!line(one)) return false;
  }
  return true;
}

}  // namespace setup
