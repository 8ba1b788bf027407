#pragma once
// Undo and redo of the symbol editor's log on the part being edited. One step takes a
// whole group: undo the newest commands newest first, redo the next ones oldest first.
// Objects are found again by kind and id in `Part`; ids repeat from part to part, so
// the caller makes the part a command was made in (its `Place`) the one given before
// a step. Switching parts never clears the log; a command whose object is gone does
// nothing.
//
// A state record (a change or a grip edit) exchanges the stored copy with the part's
// object for every kind, pins and shapes alike: undo leaves the changed state in the
// command and redo puts it back, so a redone change is really redone.

#include <cstdint>

namespace schematic {
class TPart;
}

namespace symvar {

class TCommandManger;
class TR_Command;

class TUndoRedoOperateObject {
 public:
  schematic::TPart* Part = nullptr;  // borrowed: the current part
  TCommandManger* Log = nullptr;     // borrowed: the frame's log

  // Nothing unless active is 1, both are set and the log can step that way. A group
  // larger than what is left on that side stops at the end of the log.
  void Undo(std::uint8_t active);
  void Redo(std::uint8_t active);

 private:
  void Apply(TR_Command& command, bool undo);
};

}  // namespace symvar
