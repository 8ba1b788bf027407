#pragma once
// How the installer's harnesses read a mimeapps.list, as a desktop does and apart
// from the installer's own code: its lines, its section headers and the default a
// "[Default Applications]" section gives a type.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The lines of a text, each without its line end (LF, or CR LF).
inline std::vector<std::string> ListLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

// A line without the blanks and tabs around it.
inline std::string ListTrimmed(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

inline bool IsListHeader(const std::string& line) {
  const std::string bare = ListTrimmed(line);
  return !bare.empty() && bare.front() == '[';
}

// The value the first "[Default Applications]" section gives `type`, as a desktop
// reads it (the first line of the key).
inline std::string DefaultOf(const std::vector<std::string>& lines, const std::string& type) {
  bool inside = false;
  for (const std::string& line : lines) {
    if (IsListHeader(line)) {
      if (inside) return {};
      inside = ListTrimmed(line) == "[Default Applications]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (inside && equals != std::string::npos && ListTrimmed(line.substr(0, equals)) == type)
      return line.substr(equals + 1);
  }
  return {};
}

}  // namespace fuzz
