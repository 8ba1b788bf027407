#pragma once
// The installed-library lists of "SysConf.xml": each program's element holds a
// "libref" element whose children's texts are the full paths of its libraries
// (written as "libpath" elements, read whatever their name).

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A listed path cut after its last separator: the folder keeps the separator.
struct LibraryRef {
  std::string Folder;
  std::string FileName;
};
LibraryRef SplitLibraryRef(std::string_view path);

// The paths under `element`'s "libref", in document order; none when the file, the
// element or "libref" is missing. A file that cannot be parsed shows why.
std::vector<std::string> ReadLibraryRefs(const std::string& path, std::string_view element);

// Replaces the children of `element`'s "libref" by one "libpath" per path and saves
// the file. With `create`, a missing element or "libref" is added; without it, a
// file lacking either is left as it is. A damaged file is never rewritten (it would
// lose what else it holds). False, after a message, when the file is damaged or
// cannot be written.
bool WriteLibraryRefs(const std::string& path, std::string_view element, const std::vector<std::string>& paths,
                      bool create);

}  // namespace platform
