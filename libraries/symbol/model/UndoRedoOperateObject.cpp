/*
 * Replays logged commands on one part, backwards for Undo and forwards for Redo. Both take the
 * number of steps from the first command of a group, then pass each command to Apply and move the
 * log. Apply splits the command's code into what happened and which kind of object it concerns,
 * and SymvarUndoApply carries it out through that kind's SymvarUndoOps. Objects are found by id,
 * so one that is put back must get its old id again.
 */
#include "libraries/symbol/model/UndoRedoOperateObject.h"

#include "libraries/symbol/model/CommandManger.h"
#include "schematic/model/Part.h"

namespace symvar {

namespace {

using schematic::TPart;

// Per kind: find by id, delete by id, add a copy under the stored id, exchange the
// stored state, and the angle a replayed turn passes.
template <class T>
struct SymvarUndoOps;

// The kinds that take any angle turn back by minus the quarter turns; the arcs and
// pies by the rest of a full turn, the same turn, which keeps their angles in 0 to
// 360 degrees (an angle taken below 0 would stay there).
#define SYMVAR_GRAPHIC_UNDO_OPS(Word, Class, Slot, Field, Back)                                        \
  template <>                                                                                          \
  struct SymvarUndoOps<Class> {                                                                        \
    static Class* Find(TPart& part, std::int32_t id) { return part.Find##Word(id); }                   \
    static void Delete(TPart& part, std::int32_t id) { part.Delete##Word(id); }                        \
    static void ReAdd(TPart& part, const Class& stored) {                                              \
      part.AddCopy##Word(&stored);                                                                     \
      const std::int32_t count = part.Get##Word##Count();                                              \
      if (Class* added = count > 0 ? part.Get##Word(count - 1) : nullptr) added->SetId(stored.GetId()); \
    }                                                                                                  \
    static void Exchange(TPart& part, Class& stored) { part.GetPlanarSystem().Exchange##Word(stored); } \
    static std::int32_t BackAngle(std::int32_t quarters) { return Back; }                             \
  };
// The last argument is an expression in quarters, the parameter of the generated BackAngle, so the
// name must match. Undoing one quarter turn gives -90 for a line and 270 for an arc.
SYMVAR_GRAPHIC_UNDO_OPS(Line, schematic::TLine, 1, LineCopy, -90 * quarters)
SYMVAR_GRAPHIC_UNDO_OPS(Arc, schematic::TArc, 2, ArcCopy, 360 - 90 * quarters)
SYMVAR_GRAPHIC_UNDO_OPS(EllipticalArc, schematic::TEllipticalArc, 3, EllipticalArcCopy, 360 - 90 * quarters)
SYMVAR_GRAPHIC_UNDO_OPS(PieChart, schematic::TPieChart, 4, PieCopy, 360 - 90 * quarters)
SYMVAR_GRAPHIC_UNDO_OPS(Rectangle, schematic::TRectangle, 5, RectangleCopy, -90 * quarters)
SYMVAR_GRAPHIC_UNDO_OPS(RoundRectangle, schematic::TRoundRectangle, 6, RoundRectangleCopy, -90 * quarters)
SYMVAR_GRAPHIC_UNDO_OPS(Polygon, schematic::TPolygon, 7, PolygonCopy, -90 * quarters)
SYMVAR_GRAPHIC_UNDO_OPS(Elliptical, schematic::TElliptical, 9, EllipseCopy, -90 * quarters)
#undef SYMVAR_GRAPHIC_UNDO_OPS

// Texts take only 90, 180 and 270: they turn back by the rest of a full turn.
template <>
struct SymvarUndoOps<schematic::TText> {
  static schematic::TText* Find(TPart& part, std::int32_t id) { return part.FindText(id); }
  static void Delete(TPart& part, std::int32_t id) { part.DeleteText(id); }
  static void ReAdd(TPart& part, const schematic::TText& stored) {
    schematic::TSchPlanarSystem& graphics = part.GetPlanarSystem();
    graphics.AddText(&stored);
    const std::int32_t count = graphics.GetTextCount();
    // The copy just added is taken to be the last text. It gets the stored id back so that other
    // commands in the log still find it.
    if (schematic::TText* added = count > 0 ? graphics.GetText(count - 1) : nullptr) added->SetId(stored.GetId());
  }
  static void Exchange(TPart& part, schematic::TText& stored) { part.GetPlanarSystem().ExchangeText(stored); }
  static std::int32_t BackAngle(std::int32_t quarters) { return 360 - 90 * quarters; }
};

// Pins too; a pin's Update already exchanges.
template <>
struct SymvarUndoOps<schematic::TPin> {
  static schematic::TPin* Find(TPart& part, std::int32_t id) { return part.FindPin(id); }
  static void Delete(TPart& part, std::int32_t id) { part.DeletePin(id); }
  static void ReAdd(TPart& part, const schematic::TPin& stored) {
    part.AddCopyPin(&stored);
    if (schematic::TPin* added = part.GetPin(part.GetPinCount() - 1)) added->SetId(stored.GetId());
  }
  static void Exchange(TPart& part, schematic::TPin& stored) { part.UpdatePin(stored); }
  static std::int32_t BackAngle(std::int32_t quarters) { return 360 - 90 * quarters; }
};

// Carries out one command in either direction. A move or turn changes the object in the part,
// while an exchange also changes the command's stored copy, which is why both are passed as
// non-const. An object that is no longer in the part is skipped by moves and turns.
template <class T>
void SymvarUndoApply(TPart& part, TR_Command& command, T& stored, std::int32_t block, bool undo) {
  using Ops = SymvarUndoOps<T>;
  const std::int32_t id = stored.GetId();
  switch (block) {
    case kUndoPlaced:
    case kUndoDeleted:
      // Undoing a placement and redoing a deletion remove; the other two put back.
      if (undo == (block == kUndoPlaced)) {
        // The stored copy stays in the command, so the opposite step can add the object again.
        Ops::Delete(part, id);
      } else if (Ops::Find(part, id) == nullptr) {
        Ops::ReAdd(part, stored);
      }
      return;
    case kUndoBefore:
    case kUndoAfterGrip:
      // One call serves both directions: the swap leaves the state just replaced in the command,
      // ready for the opposite step.
      Ops::Exchange(part, stored);
      return;
    case kUndoMoved:
      if (T* object = Ops::Find(part, id)) {
        if (undo)
          object->MoveBy(-command.OffsetX, -command.OffsetY);
        else
          object->MoveBy(command.OffsetX, command.OffsetY);
      }
      return;
    case kUndoRotated: {
      // Whole turns are no turn; the quarters left are 1 to 3.
      const std::int32_t quarters = ((command.QuarterTurns % 4) + 4) % 4;
      if (quarters == 0) return;
      if (T* object = Ops::Find(part, id)) {
        const TPoint pivot{command.PivotX, command.PivotY};
        // The pivot is the same both ways; only the angle differs. For a text turned by one
        // quarter, redo passes 90 and undo 270, together a full turn.
        object->Rotate(pivot, undo ? Ops::BackAngle(quarters) : 90 * quarters);
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace

// Codes come in blocks of ten, one block for each kind of change, with the slot from 1 to 10
// naming the object kind. Code 37 gives block 30 and slot 7. Taking 1 off before dividing keeps
// slot 10 in its own block: 40 gives block 30 and slot 10, not block 40 and slot 0. A command
// whose field for the slot is empty does nothing.
void TUndoRedoOperateObject::Apply(TR_Command& command, bool undo) {
  if (command.Code < 1 || command.Code > 60) return;
  const std::int32_t block = (command.Code - 1) / 10 * 10;
  const std::int32_t slot = command.Code - block;
  switch (slot) {
#define SYMVAR_UNDO_DISPATCH(Word, Class, Slot, Field)                    \
  case Slot:                                                              \
    if (command.Field) SymvarUndoApply(*Part, command, *command.Field, block, undo); \
    return;
    SYMVAR_UNDO_KINDS(SYMVAR_UNDO_DISPATCH)
#undef SYMVAR_UNDO_DISPATCH
    default:
      return;
  }
}

void TUndoRedoOperateObject::Undo(std::uint8_t active) {
  if (active != 1 || Part == nullptr || Log == nullptr || Log->CanUndo() != 1) return;
  const TR_Command* first = Log->GetUndoCommand();
  // Read once, before the loop moves the log. Undo takes the size from the end of the group and
  // Redo from its beginning, so the commands at both ends must carry it.
  std::int32_t steps = first != nullptr ? first->GroupSize : 0;
  while (steps-- > 0) {
    TR_Command* command = Log->GetUndoCommand();
    // Ends the loop early if the log runs out before the group is complete.
    if (command == nullptr) return;
    Apply(*command, true);
    // Steps only after Apply, since the command just replayed is the one the log currently points
    // to. Later changes are therefore undone before the earlier ones they build on.
    Log->StepBack();
  }
}

// The mirror of Undo: the group is replayed in its original order, so a later command finds the
// objects that earlier ones have put back.
void TUndoRedoOperateObject::Redo(std::uint8_t active) {
  if (active != 1 || Part == nullptr || Log == nullptr || Log->CanRedo() != 1) return;
  const TR_Command* first = Log->GetRedoCommand();
  std::int32_t steps = first != nullptr ? first->GroupSize : 0;
  while (steps-- > 0) {
    TR_Command* command = Log->GetRedoCommand();
    if (command == nullptr) return;
    Apply(*command, false);
    Log->StepForward();
  }
}

}  // namespace symvar
