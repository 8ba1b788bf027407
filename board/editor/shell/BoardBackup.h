#pragma once
// Writing a copy of a live board as a native board file without touching the
// board: its name, folder, flags and undo log stay as they are (the auto-save).
#include <string>

#include "board/model/document/BrevanDatabase.h"

namespace board {

// Copies the board into a snapshot and hands it to the saver library
// ("System\Tovrin.dll", loaded for this call only). False when the library is
// missing or wrote nothing; no message either way.
bool SaveBoardBackup(TBrevanDatabase& db, const std::string& folder, const std::string& fileName);

}  // namespace board
