#pragma once
// Pieces of the binding, installed-library and folder-settings tests: scratch
// folders, the program folder for one test, symbol library files to install and
// files read whole.

#include <cstdint>
#include <string>
#include <string_view>

namespace schematic::librarytest {

class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  std::string Path;  // with its trailing separator
};

// The program folder for one scope (the build's own folder by default), put back
// to the executable's folder afterwards.
class TProgramFolder {
 public:
  explicit TProgramFolder(const std::string& folder = SUITE_PROGRAM_DIR);
  ~TProgramFolder();
};

// A symbol library file of `components` components saved through the saver plug-in
// (the program folder must hold it).
void WriteLibraryFile(const std::string& folder, const std::string& name, std::int32_t components);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

}  // namespace schematic::librarytest
