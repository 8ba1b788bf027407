#pragma once
// The board netlist import library, System/Nodrik.so: the board editor loads it by
// name, looks NetListDeal up, calls it once and frees the library. It is the
// board editor's own import (board/editor/netlist/NetListImport.h) with C linkage.

#include <cstdint>

#include "board/editor/netlist/NetListImportBuild.h"

#define NODRIK_API extern "C" __attribute__((visibility("default")))

// Shows the open dialog and imports the chosen netlist into the target library,
// component system and net system, as board::NetListDeal does; `format` (may be
// nil) receives the kind, 4 binary or 6 Protel text, once the file was read.
// 1 when a netlist was read and imported, 0 otherwise (cancelled, missing,
// unreadable, damaged, nothing to import). No exception leaves the library: one
// is shown as an error and gives 0.
NODRIK_API std::int32_t NetListDeal(void* owner, std::uint8_t* format, board::TFotrelDatabase* library,
                                    board::TComponentSystem* components, board::TNetSystem* nets,
                                    const board::TFootprintLibraries* libraries,
                                    const board::TComponentSystem* openBoard, std::uint8_t matchByDesignator);

// The export's type, for callers that look it up by name.
using TNetListDealExport = decltype(NetListDeal);
