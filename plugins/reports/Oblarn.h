#pragma once
// The board report library, System/Oblarn.so: the board editor loads it by name,
// looks PCBReport up, calls it once and frees the library.

#include <cstdint>

#include "board/model/shapes/ShapeOwnership.h"

#define OBLARN_API extern "C" __attribute__((visibility("default")))

namespace board {
template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
}

// The board's reports over the live board, which is only read. Mode 1 shows the
// bill-of-materials dialog, mode 2 writes the component list and mode 3 the net
// report to `documentPath` followed by ".txt" and opens it in the text editor;
// any other mode does nothing. Modes 1 to 3 need a database. No exception leaves
// the library.
OBLARN_API void PCBReport(const char* documentPath, std::uint8_t mode, const board::TBrevanDatabase* database,
                          void* parentWindow, const char* languageName);

using TPCBReportExport = decltype(PCBReport);
