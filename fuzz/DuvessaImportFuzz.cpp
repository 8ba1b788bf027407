// The board DXF import whole: a refused drawing gives an empty planar system, no
// layers and the flag 0, with its reason.
#include <cstdint>
#include <span>

#include "fuzz/FuzzContract.h"
#include "fuzz/InputFile.h"
#include "plugins/import/dxf/DXFImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInputFile(std::span(data, size), "board.dxf");
  const dxfimport::TBoardDXFResult result = dxfimport::ImportBoardDXF(path, nullptr);
  fuzz::Check(result.Planar != nullptr, "no planar system");
  if (!result.Message.empty()) {
    fuzz::Check(result.Planar->GetObjectCount() == 0, "a refused drawing left primitives behind");
    fuzz::Check(result.Layers.empty() && result.ReducedScale == 0, "a refused drawing left layers or the flag");
  }
  for (std::int32_t i = 0; i < result.Planar->GetLineCount(); ++i) {
    const std::int32_t layer = result.Planar->GetLine(i)->GetLayer();
    fuzz::Check(layer == 0 || (layer > 0 && layer < static_cast<std::int32_t>(result.Layers.size())),
                "a line on a layer the list does not have");
  }
  return 0;
}
