#pragma once
// Undo and redo on a live sheet from its log. Undo reverses the newest user action,
// newest command first; redo applies the next undone one again, oldest first. Objects
// are found again by kind and id, so a command stays valid however often its object
// was removed and re-created.

#include <cstdint>

#include "geometry/GeoTypes.h"

namespace schematic {

class TToldanDataBase;
class TCommandManger;
class TR_Command;
class TSheetEntry;

class TUndoRedoOperateObject {
 public:
  TToldanDataBase* DataBase = nullptr;  // not owned
  TCommandManger* Log = nullptr;        // not owned

  // Nothing unless enabled is 1, both are set and the log can step that way. Undo needs
  // an allowance above 0 and lowers it; redo one below the log's undo limit and raises
  // it. A group larger than what is left on that side stops at the end of the log.
  void Undo(std::uint8_t enabled, std::int32_t& allowance);
  void Redo(std::uint8_t enabled, std::int32_t& allowance);

  // Swaps side, position and location between the payload and the live entry.
  void ExchangeEntryPlace(TSheetEntry& entry);

 private:
  // undo 1 reverses the recorded step, 0 repeats it; an object not found is skipped.
  void Apply(TR_Command& command, std::uint8_t undo);
};

}  // namespace schematic
