/*
 * Turns edits of footprint objects into undo and redo entries and keeps the position between them.
 * The macro-made methods build a command with a copy or a compact store, and Record drops any
 * undone tail, appends the command and steps forward. Current counts the commands in effect, so
 * the undo command sits at index Current - 1 and the redo command at RedoPosition - 1. Nothing
 * here changes the footprint: the caller applies a command and then steps once for it.
 */
#include "libraries/footprint/model/CommandManger.h"

#include "board/model/ModelHelpers.h"
#include "platform/Numerics.h"

namespace fotrel {

namespace {

template <class Shape>
std::unique_ptr<Shape> CopyOf(const Shape& object) {
  return std::make_unique<Shape>(object);
}

// A pad copy bound to the same pad stack of the same table.
std::unique_ptr<board::TPad> CopyOf(const board::TPad& pad) {
  auto copy = std::make_unique<board::TPad>(pad.GetPadStackTable());
  // The qualified call uses TBasePad's own Assign and bypasses one that TPad may have. It comes
  // before SetPadStackId so that the id chosen there has the last word.
  copy->TBasePad::Assign(&pad);
  // The bound pad stack is the one the pad shows, even after its table renumbered.
  copy->SetPadStackId(pad.GetPadModule() != nullptr ? pad.GetPadStackId() : pad.GetStoredPadStackId());
  return copy;
}

// The stored pad fields alone, pad-stack id included, without a table.
std::unique_ptr<board::TPad> StoredFieldsOf(const board::TPad& pad) {
  auto copy = std::make_unique<board::TPad>(nullptr);
  copy->TBasePad::Assign(&pad);
  return copy;
}
template <class Shape>
std::unique_ptr<Shape> StoredFieldsOf(const Shape& object) {
  return CopyOf(object);
}

std::unique_ptr<TR_Command> NewCommand(std::int32_t code, std::int32_t group) {
  auto command = std::make_unique<TR_Command>();
  command->Code = code;
  command->Group = group;
  return command;
}

// A command holding a whole copy of an object in its kind's member.
template <class Object>
std::unique_ptr<TR_Command> WithPayload(std::int32_t code, std::int32_t group,
                                        std::unique_ptr<Object> TR_Command::*member, std::unique_ptr<Object> copy) {
  // The member pointer picks the payload slot. Object is deduced from both slot and copy, so a
  // copy of one kind cannot compile into the slot of another.
  auto command = NewCommand(code, group);
  (*command).*member = std::move(copy);
  return command;
}

std::unique_ptr<TR_Command> StoreCommand(std::int32_t code, std::int32_t group, std::int32_t id) {
  auto command = NewCommand(code, group);
  command->Store = std::make_unique<TCodeStoreObject>();
  command->Store->SetObjectID(id);
  return command;
}

}  // namespace

// Kind forms the method names and also names the payload member of TR_Command, so the two must
// match. A code is the sum of type and kind: a deleted arc gets 10 + 2 = 12, a rotated pad 40 + 9
// = 49. An angle of 22.5 degrees is stored as 225000. The group stands between the two coordinates
// in the moved and rotated parameter lists, and swapped integers would compile unnoticed.
#define FOTREL_DEFINE_RECORDS(Kind, Class, KindCode)                                                          \
  void TCommandManger::Record##Kind##Added(const Class* object, std::int32_t group) {                      \
    if (object != nullptr)                                                                                  \
      Record(WithPayload(CommandCode(ctAdded, KindCode), group, &TR_Command::Kind, CopyOf(*object)));       \
  }                                                                                                         \
  void TCommandManger::Record##Kind##Deleted(const Class* object, std::int32_t group) {                    \
    if (object != nullptr)                                                                                  \
      Record(WithPayload(CommandCode(ctDeleted, KindCode), group, &TR_Command::Kind, CopyOf(*object)));     \
  }                                                                                                         \
  void TCommandManger::Record##Kind##Modified(const Class* object, std::int32_t group) {                   \
    if (object != nullptr)                                                                                  \
      Record(WithPayload(CommandCode(ctModified, KindCode), group, &TR_Command::Kind, StoredFieldsOf(*object))); \
  }                                                                                                         \
  void TCommandManger::Record##Kind##Moved(const Class* object, std::int32_t dx, std::int32_t group,       \
                                           std::int32_t dy) {                                               \
    if (object == nullptr) return;                                                                          \
    auto command = StoreCommand(CommandCode(ctMoved, KindCode), group, object->GetId());                    \
    command->Store->SetDX(dx);                                                                           \
    command->Store->SetDY(dy);                                                                           \
    Record(std::move(command));                                                                             \
  }                                                                                                         \
  void TCommandManger::Record##Kind##Rotated(const Class* object, std::int32_t cx, std::int32_t group,     \
                                             double angle, std::int32_t cy) {                               \
    if (object == nullptr) return;                                                                          \
    auto command = StoreCommand(CommandCode(ctRotated, KindCode), group, object->GetId());                  \
    command->Store->SetCenterX(cx);                                                                           \
    command->Store->SetCenterY(cy);                                                                           \
    command->Store->SetAngle(platform::RoundToInt(platform::Extended(angle) * 10000));                        \
    Record(std::move(command));                                                                             \
  }
FOTREL_COMMAND_KINDS(FOTREL_DEFINE_RECORDS)
#undef FOTREL_DEFINE_RECORDS

void TCommandManger::Record(std::unique_ptr<TR_Command> command) {
  // The tail must go before the append, or the new command would be dropped with it. With three
  // commands and one undone, Current is 2 and RedoPosition 3: index 2 is freed, the new command
  // takes its place and StepForward ends at Current 3 with nothing to redo.
  DropRedoTail();
  Commands.push_back(std::move(command));
  StepForward();
}

void TCommandManger::Clear() {
  board::FreeEntriesLastToFirst(Commands);
  Current = 0;
  RedoPosition = 0;
  CanUndo = 0;
  CanRedo = 0;
}

TR_Command* TCommandManger::GetCommand(std::int32_t index) const {
  if (index < 0 || index >= GetCommandCount()) return nullptr;
  return Commands[static_cast<std::size_t>(index)].get();
}

TR_Command* TCommandManger::GetUndoCommand() const { return GetCommand(Current - 1); }
TR_Command* TCommandManger::GetRedoCommand() const { return GetCommand(RedoPosition - 1); }

void TCommandManger::StepBack() {
  // RedoPosition takes Current before that is lowered: from 3 it becomes 3 while Current becomes
  // 2, so the command just undone is the next one to redo.
  RedoPosition = Current;
  Current = Current - 1;
  CanRedo = 1;
  // At 1 the oldest command has just been undone.
  if (RedoPosition <= 1) CanUndo = 0;
}

void TCommandManger::StepForward() {
  Current = Current + 1;
  RedoPosition = Current + 1;
  CanUndo = 1;
  // After a redo in the middle of the list CanRedo keeps its 1, as commands still follow.
  if (Current >= GetCommandCount()) CanRedo = 0;
}

void TCommandManger::DropRedoTail() {
  if (CanRedo != 1) return;
  const std::int32_t first = RedoPosition - 1 < 0 ? 0 : RedoPosition - 1;
  while (GetCommandCount() > first) Commands.pop_back();
}

}  // namespace fotrel
