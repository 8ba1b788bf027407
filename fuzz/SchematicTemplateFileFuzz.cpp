// The template loader on a file that holds the input, read both ways: into the
// template graphics (as a sheet takes its template) and into the sheet's own graphics
// (as the template is opened for editing). The contract is in SchematicFiles.h.
#include "fuzz/SchematicFiles.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/model/BaseToldanDataBase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const std::int32_t templateFlag : {1, 0}) {
    fuzz::CheckSchematicLoad<schematic::TBaseToldanDataBase>(
        {data, size}, "Input.Toldot",
        [=](const std::string& name) { return schematic::files::LoadTemplate(fuzz::WorkFolder(), name, templateFlag); },
        [=](schematic::TBaseToldanDataBase& sheet, fuzz::Bytes& bytes, std::string* reason) {
          return schematic::files::BuildTemplateFile(sheet, templateFlag, bytes, reason);
        },
        templateFlag != 0 ? "template" : "template as a sheet");
  }
  return 0;
}
