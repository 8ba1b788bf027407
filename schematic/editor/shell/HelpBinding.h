#pragma once
// The help binding: the help file (a name relative to the program folder) is
// opened with the desktop's program (xdg-open, by argument vector) where it
// exists; otherwise a message says it is missing. The help commands and context
// numbers of the callers stay as they are; a viewer that cannot go to a topic
// opens the file at its start.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace schematic {

// Help commands.
inline constexpr std::uint32_t kHelpDisplayToc = 1;
inline constexpr std::uint32_t kHelpContext = 15;
inline constexpr std::uint32_t kHelpCloseAll = 18;

// The opening of a help file: its path on disk, the command and its data (the
// context number for kHelpContext). True when the viewer was started.
using THelpOpener = std::function<bool(const std::string& path, std::uint32_t command, std::uint32_t data)>;

class THelpBinding {
 public:
  // The desktop's opener unless a test gives its own.
  THelpOpener Opener;

  // Shows `file` for the command. kHelpCloseAll and unknown commands do nothing
  // (the viewer is a program of its own). A missing file, or a viewer that does
  // not start, is told in a message; false then.
  bool HelpCall(std::string_view file, std::uint32_t command, std::uint32_t data);
};

}  // namespace schematic
