/*
 * Wraps the board editor's netlist import in a C function, so that it can be looked up by name and
 * no standard exception crosses the library's border.
 */
#include "plugins/reports/Nodrik.h"

#include <exception>

#include "board/editor/netlist/NetListImport.h"
#include "platform/MessageBox.h"

NODRIK_API std::int32_t NetListDeal(void* owner, std::uint8_t* format, board::TFotrelDatabase* library,
                                    board::TComponentSystem* components, board::TNetSystem* nets,
                                    const board::TFootprintLibraries* libraries,
                                    const board::TComponentSystem* openBoard, std::uint8_t matchByDesignator) {
  try {
    // The import works on a local copy, which allows a null `format` and leaves the caller's value
    // unchanged if an exception is thrown.
    std::uint8_t kind = format != nullptr ? *format : 0;
    const std::int32_t result =
        board::NetListDeal(owner, kind, library, components, nets, libraries, openBoard, matchByDesignator);
    if (format != nullptr) *format = kind;
    return result;
  } catch (const std::exception& error) {
    platform::ShowMessageBox(error.what(), {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return 0;
  }
}
