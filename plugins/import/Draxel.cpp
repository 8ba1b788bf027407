// The sheet DXF import library: one export that the schematic editor looks up by
// name and calls once. It returns a new planar system that the caller owns. A
// refused drawing is explained in a message box and gives an empty planar system:
// nothing half-read reaches a sheet.

#include <memory>
#include <string>

#include "platform/MessageBox.h"
#include "plugins/import/dxf/DXFReader.h"
#include "schematic/model/PlanarSystem.h"

#define DRAXEL_API extern "C" __attribute__((visibility("default")))

DRAXEL_API schematic::TBaseSchPlanarSystem* ImportAutoCadInfo(const char* fileName,
                                                              dxfimport::TDXFProgress* progress) {
  auto planar = std::make_unique<schematic::TBaseSchPlanarSystem>();
  try {
    dxfimport::TDXF_Reader reader(fileName != nullptr ? fileName : "", progress);
    if (!reader.ReadFile(*planar)) planar = std::make_unique<schematic::TBaseSchPlanarSystem>();
  } catch (const std::exception& error) {
    platform::ShowMessageBox(error.what(), {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
    planar = std::make_unique<schematic::TBaseSchPlanarSystem>();
  } catch (...) {
    planar = std::make_unique<schematic::TBaseSchPlanarSystem>();
  }
  return planar.release();
}
