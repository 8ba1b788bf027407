// The board DXF import library: one export that the board editor looks up by name
// and calls once. It returns a new planar system and fills the caller's layer-name
// list and reduced-scale flag; the caller owns all three. A refused drawing is
// explained in a message box and gives an empty planar system, an empty list and
// the flag 0: nothing half-read reaches a board.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "plugins/import/dxf/DXFImport.h"

#define DUVESSA_API extern "C" __attribute__((visibility("default")))

DUVESSA_API board::TPCBPlanarSystem* ImportAutoCadInfo(const char* fileName, dxfimport::TDXFProgress* progress,
                                                       std::uint8_t* reducedScale,
                                                       std::vector<std::string>* layerNames) {
  try {
    dxfimport::TBoardDXFResult result = dxfimport::ImportBoardDXF(fileName != nullptr ? fileName : "", progress);
    if (!result.Message.empty())
      platform::ShowMessageBox(result.Message, {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
    if (reducedScale != nullptr) *reducedScale = result.ReducedScale;
    if (layerNames != nullptr) *layerNames = std::move(result.Layers);
    return result.Planar.release();
  } catch (...) {
    if (reducedScale != nullptr) *reducedScale = 0;
    if (layerNames != nullptr) layerNames->clear();
    return new board::TPCBPlanarSystem();
  }
}
