/*
 * Runs a whole board or sheet import and turns its outcome into a result with a usable, possibly
 * empty, planar system. Exceptions derived from std::exception stop here and become the message
 * text. The board import may read the file twice, the second time at reduced scale.
 */
#include "plugins/import/dxf/DXFImport.h"

#include "plugins/import/dxf/DXFReader.h"
#include "plugins/import/dxf/PCBDXFReader.h"

namespace dxfimport {

TBoardDXFResult ImportBoardDXF(const std::string& fileName, TDXFProgress* progress) {
  TBoardDXFResult result;
  result.Planar = std::make_unique<board::TPCBPlanarSystem>();
  bool read = false;
  try {
    auto reader = std::make_unique<TPCBDXFReader>(fileName, progress);
    read = reader->ReadFile(*result.Planar, result.Layers);
    if (read && reader->GetReducedScale() == 1) {
      // Coordinates did not fit 32 bits: everything again at 1/100 of the size.
      reader.reset();
      // The first pass has already filled the layers and the planar system, so both start afresh;
      // otherwise its shapes would remain beside the reduced ones.
      result.Layers.clear();
      result.Planar = std::make_unique<board::TPCBPlanarSystem>();
      reader = std::make_unique<TPCBDXFReader>(fileName, progress);
      reader->SetReducedScale(1);
      read = reader->ReadFile(*result.Planar, result.Layers);
      result.ReducedScale = 1;
    }
  } catch (const std::exception& error) {
    read = false;
    result.Message = error.what();
  }
  if (!read) {
    result.Planar = std::make_unique<board::TPCBPlanarSystem>();
    result.Layers.clear();
    result.ReducedScale = 0;
  }
  return result;
}

TSheetDXFResult ImportSheetDXF(const std::string& fileName, TDXFProgress* progress) {
  TSheetDXFResult result;
  result.Planar = std::make_unique<schematic::TBaseSchPlanarSystem>();
  try {
    TDXF_Reader reader(fileName, progress);
    // False means ReadFile has already shown its own message box, so Message stays empty.
    if (!reader.ReadFile(*result.Planar)) result.Planar = std::make_unique<schematic::TBaseSchPlanarSystem>();
  } catch (const std::exception& error) {
    result.Message = error.what();
    result.Planar = std::make_unique<schematic::TBaseSchPlanarSystem>();
  }
  return result;
}

}  // namespace dxfimport
