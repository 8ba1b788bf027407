#pragma once
// The two DXF imports whole, as the plug-ins' exports run them: a refused drawing
// gives an empty result and the message the user is shown, never a half-read one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/PCBPlanarSystem.h"
#include "plugins/import/dxf/DXFProgress.h"
#include "schematic/model/PlanarSystem.h"

namespace dxfimport {

struct TBoardDXFResult {
  std::unique_ptr<board::TPCBPlanarSystem> Planar;  // never nil
  std::vector<std::string> Layers;
  std::uint8_t ReducedScale = 0;  // 1: read at 1/100 of the drawing's size
  std::string Message;            // empty when there is nothing to tell
};

struct TSheetDXFResult {
  std::unique_ptr<schematic::TBaseSchPlanarSystem> Planar;  // never nil
  std::string Message;
};

// The board import: read once, and again at 1/100 scale when coordinates did not fit.
TBoardDXFResult ImportBoardDXF(const std::string& fileName, TDXFProgress* progress);
TSheetDXFResult ImportSheetDXF(const std::string& fileName, TDXFProgress* progress);

}  // namespace dxfimport
