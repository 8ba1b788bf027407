#pragma once
// The dimension tests' count of the calls a test canvas recorded.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace board {

// The recorded lines that start with the prefix (a call's name).
inline std::int32_t CountLinesStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<std::int32_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

}  // namespace board
