// The symbol library loader on a file that holds the input; the contract is in
// SchematicFiles.h.
#include "fuzz/SchematicFiles.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/files/SchFileSaver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckSchematicLoad<symvar::TBaseSymvarDataBase>(
      {data, size}, "Input.Symvar",
      [](const std::string& name) { return schematic::files::LoadLibrary(fuzz::WorkFolder(), name); },
      schematic::files::BuildLibraryFile, "symbol library");
  return 0;
}
