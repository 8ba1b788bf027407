// The sheet loader on a file that holds the input; the contract is in SchematicFiles.h.
#include "fuzz/SchematicFiles.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/model/BaseToldanDataBase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckSchematicLoad<schematic::TBaseToldanDataBase>(
      {data, size}, "Input.Toldan",
      [](const std::string& name) { return schematic::files::LoadSheet(fuzz::WorkFolder(), name); },
      schematic::files::BuildSheetFile, "sheet");
  return 0;
}
