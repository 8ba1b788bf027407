// The sheet DXF import library: one export that the schematic editor looks up by
// name and calls once. It returns a new planar system that the caller owns. A
// refused drawing is explained in a message box and gives an empty planar system:
// nothing half-read reaches a sheet.

#include <string>

#include "platform/MessageBox.h"
#include "plugins/import/dxf/DXFImport.h"

#define DRAXEL_API extern "C" __attribute__((visibility("default")))

DRAXEL_API schematic::TBaseSchPlanarSystem* ImportAutoCadInfo(const char* fileName,
                                                              dxfimport::TDXFProgress* progress) {
  try {
    dxfimport::TSheetDXFResult result = dxfimport::ImportSheetDXF(fileName != nullptr ? fileName : "", progress);
    if (!result.Message.empty())
      platform::ShowMessageBox(result.Message, {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return result.Planar.release();
  } catch (...) {
    return new schematic::TBaseSchPlanarSystem();
  }
}
