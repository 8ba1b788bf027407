// The sheet DXF import whole: a refused drawing gives an empty planar system with
// its reason.
#include <cstdint>
#include <span>

#include "fuzz/FuzzContract.h"
#include "fuzz/InputFile.h"
#include "plugins/import/dxf/DXFImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInputFile(std::span(data, size), "sheet.dxf");
  const dxfimport::TSheetDXFResult result = dxfimport::ImportSheetDXF(path, nullptr);
  fuzz::Check(result.Planar != nullptr, "no planar system");
  if (!result.Message.empty())
    fuzz::Check(result.Planar->GetObjectCount() == 0, "a refused drawing left primitives behind");
  return 0;
}
