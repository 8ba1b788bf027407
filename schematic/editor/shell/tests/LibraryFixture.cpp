/*
 * Supplies the shell tests with scratch folders, a program folder set for one scope, symbol
 * libraries built in memory and saved through the binding, and whole-file reading and writing in
 * binary mode.
 */
#include "schematic/editor/shell/tests/LibraryFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/model/SchComponent.h"

namespace schematic::librarytest {

TTempFolder::TTempFolder() {
  char pattern[] = "/tmp/toldan-shell-XXXXXX";
  // When the folder cannot be made, Path stays empty and the destructor removes nothing.
  if (mkdtemp(pattern) != nullptr) Path = std::string(pattern) + "/";
}

TTempFolder::~TTempFolder() {
  std::error_code error;
  if (!Path.empty()) std::filesystem::remove_all(Path, error);
}

TProgramFolder::TProgramFolder(const std::string& folder) { platform::SetProgramFolder(folder); }

TProgramFolder::~TProgramFolder() { platform::SetProgramFolder({}); }

void WriteLibraryFile(const std::string& folder, const std::string& name, std::int32_t components) {
  symvar::TBaseSymvarDataBase library;
  for (std::int32_t i = 0; i < components; ++i) {
    TSchComponent component;
    // Numbered from 1: two components in "A.Symvar" are called "A.Symvar-1" and "A.Symvar-2".
    component.SetLibraryRef(name + "-" + std::to_string(i + 1));
    component.AddNewPart();
    library.AddComponent(&component, 0);
  }
  WriteSymvarFile(folder, name, &library);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace schematic::librarytest
