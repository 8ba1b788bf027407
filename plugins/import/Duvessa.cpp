// The board DXF import library: one export that the board editor looks up by name
// and calls once. It returns a new planar system and fills the caller's layer-name
// list and reduced-scale flag; the caller owns all three. A refused drawing is
// explained in a message box and gives an empty planar system, an empty list and
// the flag 0: nothing half-read reaches a board.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/PCBPlanarSystem.h"
#include "platform/MessageBox.h"
#include "plugins/import/dxf/PCBDXFReader.h"

#define DUVESSA_API extern "C" __attribute__((visibility("default")))

namespace {

void Report(const std::string& text) {
  platform::ShowMessageBox(text, {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

}  // namespace

DUVESSA_API board::TPCBPlanarSystem* ImportAutoCadInfo(const char* fileName, dxfimport::TDXFProgress* progress,
                                                       std::uint8_t* reducedScale,
                                                       std::vector<std::string>* layerNames) {
  std::uint8_t scale = 0;
  std::vector<std::string> layers;
  auto planar = std::make_unique<board::TPCBPlanarSystem>();
  try {
    const std::string name = fileName != nullptr ? fileName : "";
    auto reader = std::make_unique<dxfimport::TPCBDXFReader>(name, progress);
    bool read = reader->ReadFile(*planar, layers);
    if (read && reader->GetReducedScale() == 1) {
      // Coordinates did not fit 32 bits: everything again at 1/100 of the size.
      reader.reset();
      layers.clear();
      planar = std::make_unique<board::TPCBPlanarSystem>();
      reader = std::make_unique<dxfimport::TPCBDXFReader>(name, progress);
      reader->SetReducedScale(1);
      read = reader->ReadFile(*planar, layers);
      scale = 1;
    }
    if (!read) {
      planar = std::make_unique<board::TPCBPlanarSystem>();
      layers.clear();
      scale = 0;
    }
  } catch (const std::exception& error) {
    Report(error.what());
    planar = std::make_unique<board::TPCBPlanarSystem>();
    layers.clear();
    scale = 0;
  } catch (...) {
    planar = std::make_unique<board::TPCBPlanarSystem>();
    layers.clear();
    scale = 0;
  }
  if (reducedScale != nullptr) *reducedScale = scale;
  if (layerNames != nullptr) *layerNames = std::move(layers);
  return planar.release();
}
