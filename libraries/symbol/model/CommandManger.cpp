/*
 * Keeps the undo history as one list with a cursor: commands before Position are in effect, and
 * those from there on can be redone. Recording copies the object, stamps the current place and
 * appends, which first cuts off the redoable tail and then moves the cursor forward. For undo and
 * redo only the cursor moves here; the command is fetched and replayed elsewhere, then StepBack or
 * StepForward is called. The two flags mirror the cursor and must change with it, because DropRedo
 * relies on RedoFlag.
 */
#include "libraries/symbol/model/CommandManger.h"

namespace symvar {

namespace {

// The id is set last, so the copy ends up with the source's id whatever Assign does to it.
template <class T>
std::unique_ptr<T> SymvarUndoCopy(const T& object) {
  auto copy = std::make_unique<T>();
  copy->Assign(&object);
  copy->SetId(object.GetId());
  return copy;
}

std::unique_ptr<TR_Command> SymvarUndoCommand(std::int32_t code, std::int32_t groupSize) {
  auto command = std::make_unique<TR_Command>();
  command->Code = code;
  command->GroupSize = groupSize;
  return command;
}

}  // namespace

TR_Command::TR_Command() = default;
TR_Command::~TR_Command() = default;

// Frees the newest command first; a vector left to itself promises no such order.
TCommandManger::~TCommandManger() {
  while (!Commands.empty()) Commands.pop_back();
}

TR_Command* TCommandManger::GetCommand(std::int32_t index) const {
  // At Position 0 the undo lookup asks for index -1, and with all of 3 commands in effect the redo
  // lookup asks for index 3; both give null here, so those accessors need no check of their own.
  return index >= 0 && index < GetCommandCount() ? Commands[static_cast<std::size_t>(index)].get() : nullptr;
}

// Does not check bounds, so Position must be at least 1, as CanUndo reports. From Position 3,
// RedoPosition becomes 3 and Position 2: the next redo takes index 2, the command just undone, and
// the next undo index 1.
void TCommandManger::StepBack() {
  RedoPosition = Position;
  --Position;
  RedoFlag = 1;
  // RedoPosition holds the old Position, so 1 means the first command was just undone and nothing
  // is left before it.
  if (RedoPosition <= 1) UndoFlag = 0;
}

void TCommandManger::StepForward() {
  ++Position;
  RedoPosition = Position + 1;
  UndoFlag = 1;
  // Position equal to the count means the newest command is in effect, so no redo remains.
  if (Position >= GetCommandCount()) RedoFlag = 0;
}

// With 5 commands and 2 undone, RedoPosition is 4, so indexes 4 and 3 are freed and the three
// commands in effect stay.
void TCommandManger::DropRedo() {
  if (RedoFlag != 1) return;
  const std::int32_t first = RedoPosition - 1 < 0 ? 0 : RedoPosition - 1;
  while (GetCommandCount() > first) Commands.pop_back();
}

void TCommandManger::ForgetPlace(const void* place) {
  // Commands with no known place also hold null, so a null argument would wrongly mark them as
  // gone.
  if (place == nullptr) return;
  for (const std::unique_ptr<TR_Command>& command : Commands)
    if (command->Place == place) {
      // Without the pointer, a later part at the same address cannot match this command; PlaceGone
      // tells this null from a place that was never known.
      command->Place = nullptr;
      command->PlaceGone = 1;
    }
}

void TCommandManger::Append(std::unique_ptr<TR_Command> command) {
  command->Place = Place;
  // Must come before the push: the cut counts from the end of the list, so it would otherwise free
  // the new command too.
  DropRedo();
  Commands.push_back(std::move(command));
  // Needs the new command in the list, since it compares Position with the count; the two are now
  // equal, which clears RedoFlag.
  StepForward();
}

// Each recorder copies the object as it is at the call, so calling before or after a change
// decides which state is logged. A null object returns before Append, leaving the redoable
// commands in place. Slots run from 1 to 10, so the blocks never overlap: a moved pin is 30 + 10 =
// 40, a line from RecordAfter 40 + 1 = 41. The group size is stored as given, so the caller must
// pass the same total for every command of one action.
#define SYMVAR_UNDO_RECORD_DEFINE(Word, Class, Slot, Field)                                               \
  void TCommandManger::RecordPlaced(const Class* object, std::int32_t groupSize) {                        \
    if (object == nullptr) return;                                                                       \
    auto command = SymvarUndoCommand(kUndoPlaced + Slot, groupSize);                                     \
    command->Field = SymvarUndoCopy(*object);                                                            \
    Append(std::move(command));                                                                          \
  }                                                                                                      \
  void TCommandManger::RecordDeleted(const Class* object, std::int32_t groupSize) {                       \
    if (object == nullptr) return;                                                                       \
    auto command = SymvarUndoCommand(kUndoDeleted + Slot, groupSize);                                    \
    command->Field = SymvarUndoCopy(*object);                                                            \
    Append(std::move(command));                                                                          \
  }                                                                                                      \
  void TCommandManger::RecordBefore(const Class* object, std::int32_t groupSize) {                        \
    if (object == nullptr) return;                                                                       \
    auto command = SymvarUndoCommand(kUndoBefore + Slot, groupSize);                                     \
    command->Field = SymvarUndoCopy(*object);                                                            \
    Append(std::move(command));                                                                          \
  }                                                                                                      \
  void TCommandManger::RecordAfter(const Class* object, std::int32_t groupSize) {                         \
    if (object == nullptr) return;                                                                       \
    auto command = SymvarUndoCommand(kUndoAfterGrip + Slot, groupSize);                                  \
    command->Field = SymvarUndoCopy(*object);                                                            \
    Append(std::move(command));                                                                          \
  }                                                                                                      \
  void TCommandManger::RecordMoved(const Class* object, std::int32_t offsetX, std::int32_t offsetY,       \
                                   std::int32_t groupSize) {                                             \
    if (object == nullptr) return;                                                                       \
    auto command = SymvarUndoCommand(kUndoMoved + Slot, groupSize);                                      \
    command->OffsetX = offsetX;                                                                          \
    command->OffsetY = offsetY;                                                                          \
    command->Field = SymvarUndoCopy(*object);                                                            \
    Append(std::move(command));                                                                          \
  }                                                                                                      \
  void TCommandManger::RecordRotated(const Class* object, std::int32_t pivotX, std::int32_t pivotY,      \
                                     std::int32_t quarterTurns, std::int32_t groupSize) {                \
    if (object == nullptr) return;                                                                       \
    auto command = SymvarUndoCommand(kUndoRotated + Slot, groupSize);                                    \
    command->PivotX = pivotX;                                                                            \
    command->PivotY = pivotY;                                                                            \
    command->QuarterTurns = quarterTurns;                                                                \
    command->Field = SymvarUndoCopy(*object);                                                            \
    Append(std::move(command));                                                                          \
  }
SYMVAR_UNDO_KINDS(SYMVAR_UNDO_RECORD_DEFINE)
#undef SYMVAR_UNDO_RECORD_DEFINE

}  // namespace symvar
