/*
 * Keeps edits as one linear list of commands and tracks how many are in effect, so that a replayer
 * can step back and forth. Each recorder puts a copy of the object, or of what identifies it, into
 * a new command with an operation code and hands it to Append, which cuts off undone commands,
 * pushes the new one and steps forward. A replayer takes GetUndoCommand, reverses it and then
 * calls StepBack, or takes GetRedoCommand, repeats it and then calls StepForward.
 */
#include "schematic/model/CommandManger.h"

#include "schematic/model/Arc.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// A fresh object of the kind with the given one's data and id.
template <class T>
std::unique_ptr<T> CopyWithId(const T& object) {
  // The id is set apart from Assign, so that the copy can be matched to the sheet object it was
  // made from.
  auto copy = std::make_unique<T>();
  copy->Assign(&object);
  copy->SetId(object.GetId());
  return copy;
}

// Components and sheet entries keep a little more than their Assign copies.
void CompleteCopy(TSchComponent& copy, const TSchComponent& object, std::int32_t code) {
  // 80 and 108 are the moved and rotated codes of a component; its added (13), deleted (13 + 21 =
  // 34) and changed (13 + 42 = 55) copies rest on CopyWithId alone.
  if (code == 80 || code == 108) {
    copy.SetLocation(object.GetLocation());
    copy.SetSelected(object.GetSelected());
    copy.SetVisible(object.GetVisible());
  }
}
// As plain functions, this overload and the component one win over the empty template below, which
// takes the other kinds. The owner id is copied whatever the code.
void CompleteCopy(TSheetEntry& copy, const TSheetEntry& object, std::int32_t) { copy.SetOwnerId(object.GetOwnerId()); }
template <class T>
void CompleteCopy(T&, const T&, std::int32_t) {}

std::unique_ptr<TR_Command> NewCommand(std::int32_t code, std::int32_t group) {
  auto command = std::make_unique<TR_Command>();
  command->Code = code;
  command->Group = group;
  return command;
}

}  // namespace

// Defined here, where the includes make the payload classes complete: the unique_ptr slots need
// that to delete their objects, and the header only declares the classes.
TR_Command::TR_Command() = default;
TR_Command::~TR_Command() = default;

void TCommandManger::Clear() {
  while (!Commands.empty()) Commands.pop_back();
  CurrentPosition = 0;
  RedoPosition = 0;
  CanUndo = 0;
  CanRedo = 0;
}

TR_Command* TCommandManger::GetCommand(std::int32_t index) const {
  // The range test gives the position getters their nil: with nothing recorded both ask for index
  // -1, and with nothing undone the redo getter asks for an index equal to the count.
  return index >= 0 && index < GetCommandCount() ? Commands[static_cast<std::size_t>(index)].get() : nullptr;
}

void TCommandManger::StepBack() {
  // Call only while CanUndo is 1, since the position has no lower bound here. With three commands
  // in effect it goes from 3 to 2 and RedoPosition becomes 3, so the next redo takes index 2, the
  // command just undone.
  --CurrentPosition;
  RedoPosition = CurrentPosition + 1;
  CanRedo = 1;
  if (RedoPosition <= 1) CanUndo = 0;
}

void TCommandManger::StepForward() {
  // Serves both a new record and a redo. A new command must already be in the list, or the end
  // test below would use the old count.
  ++CurrentPosition;
  RedoPosition = CurrentPosition + 1;
  CanUndo = 1;
  if (CurrentPosition >= GetCommandCount()) CanRedo = 0;
}

void TCommandManger::DropRedoTail() {
  if (CanRedo != 1) return;
  // Equals CurrentPosition after any step. With five commands and two undone, RedoPosition is 4
  // and first is 3, so indexes 4 and 3 are freed. CanRedo stays 1 until Append steps forward.
  const std::int32_t first = RedoPosition - 1;
  while (GetCommandCount() > first && GetCommandCount() > 0) Commands.pop_back();
}

void TCommandManger::Append(std::unique_ptr<TR_Command> command) {
  // The tail has to go before the push, so that the new command lands at index CurrentPosition and
  // not behind commands that were undone.
  DropRedoTail();
  Commands.push_back(std::move(command));
  StepForward();
}

// Writes the five recorders of one kind, with Slot pasted in as the member to fill. Append comes
// last because it takes the command over. Rotated is 0 for a sheet entry, so its RecordRotated
// returns before making a command.
#define SCH_UNDO_RECORD_DEFINE(Slot, Class, Added, Moved, Rotated)                                       \
  void TCommandManger::RecordAdded(const Class* object, std::int32_t group) {                            \
    if (object == nullptr) return;                                                                      \
    auto command = NewCommand(Added, group);                                                            \
    command->Slot = CopyWithId(*object);                                                                \
    CompleteCopy(*command->Slot, *object, Added);                                                       \
    Append(std::move(command));                                                                         \
  }                                                                                                     \
  void TCommandManger::RecordDeleted(const Class* object, std::int32_t group, std::int32_t place) {     \
    if (object == nullptr) return;                                                                      \
    auto command = NewCommand(Added + kDeletedOffset, group);                                           \
    command->Place = place;                                                                             \
    command->Slot = CopyWithId(*object);                                                                \
    CompleteCopy(*command->Slot, *object, Added + kDeletedOffset);                                      \
    Append(std::move(command));                                                                         \
  }                                                                                                     \
  void TCommandManger::RecordChanged(const Class* object, std::int32_t group) {                          \
    if (object == nullptr) return;                                                                      \
    auto command = NewCommand(Added + kChangedOffset, group);                                           \
    command->Slot = CopyWithId(*object);                                                                \
    CompleteCopy(*command->Slot, *object, Added + kChangedOffset);                                      \
    Append(std::move(command));                                                                         \
  }                                                                                                     \
  void TCommandManger::RecordMoved(const Class* object, std::int32_t offsetX, std::int32_t offsetY,      \
                                   std::int32_t group) {                                                \
    if (object == nullptr) return;                                                                      \
    auto command = NewCommand(Moved, group);                                                            \
    command->Slot = CopyWithId(*object);                                                                \
    CompleteCopy(*command->Slot, *object, Moved);                                                       \
    command->OffsetX = offsetX;                                                                         \
    command->OffsetY = offsetY;                                                                         \
    Append(std::move(command));                                                                         \
  }                                                                                                     \
  void TCommandManger::RecordRotated(const Class* object, std::int32_t centerX, std::int32_t centerY,    \
                                     std::int32_t turns, std::int32_t group) {                          \
    if (object == nullptr || Rotated == 0) return;                                                      \
    auto command = NewCommand(Rotated, group);                                                          \
    command->Slot = CopyWithId(*object);                                                                \
    CompleteCopy(*command->Slot, *object, Rotated);                                                     \
    command->CenterX = centerX;                                                                         \
    command->CenterY = centerY;                                                                         \
    command->Turns = turns;                                                                             \
    Append(std::move(command));                                                                         \
  }
// For a wire this gives codes 16, 37, 58, 85 and 113 for added, deleted, changed, moved and
// rotated.
SCH_UNDO_KINDS(SCH_UNDO_RECORD_DEFINE)
#undef SCH_UNDO_RECORD_DEFINE

void TCommandManger::RecordTextMoved(const TText* text, std::int32_t code, std::int32_t offsetX,
                                     std::int32_t offsetY, std::int32_t group) {
  if (text == nullptr) return;
  auto command = NewCommand(code, group);
  command->Text = std::make_unique<TText>();
  // The payload gets the owner's id alone, so a replayer must not rely on its string or its own
  // id.
  command->Text->SetOwnerId(text->GetOwnerId());
  command->OffsetX = offsetX;
  command->OffsetY = offsetY;
  Append(std::move(command));
}

void TCommandManger::RecordTextChanged(const TText* text, std::int32_t code, std::int32_t group) {
  if (text == nullptr) return;
  auto command = NewCommand(code, group);
  command->Text = std::make_unique<TText>();
  // A change cannot be reversed from numbers as a move can, so the text itself is copied. No id is
  // set here, unlike in CopyWithId.
  command->Text->Assign(text);
  Append(std::move(command));
}

void TCommandManger::RecordTextRotated(const TText* text, std::int32_t code, std::int32_t centerX,
                                       std::int32_t centerY, std::int32_t turns, std::int32_t group) {
  if (text == nullptr) return;
  auto command = NewCommand(code, group);
  command->Text = std::make_unique<TText>();
  command->Text->SetOwnerId(text->GetOwnerId());
  command->CenterX = centerX;
  command->CenterY = centerY;
  command->Turns = turns;
  Append(std::move(command));
}

void TCommandManger::RecordDesignatorMoved(const TText* text, std::int32_t x, std::int32_t y, std::int32_t group) {
  // The code tells which text is meant, since designators, comments and texts recorded as objects
  // of their own share the Text slot.
  RecordTextMoved(text, kCodeDesignatorMoved, x, y, group);
}
void TCommandManger::RecordCommentMoved(const TText* text, std::int32_t x, std::int32_t y, std::int32_t group) {
  RecordTextMoved(text, kCodeCommentMoved, x, y, group);
}
void TCommandManger::RecordSymbolDesignatorMoved(const TText* text, std::int32_t x, std::int32_t y,
                                                 std::int32_t group) {
  RecordTextMoved(text, kCodeSymbolDesignatorMoved, x, y, group);
}
void TCommandManger::RecordSymbolFileNameMoved(const TText* text, std::int32_t x, std::int32_t y,
                                               std::int32_t group) {
  RecordTextMoved(text, kCodeSymbolFileNameMoved, x, y, group);
}
// The codes do not keep one order across families: a designator is 92 when moved and 95 when
// changed, a comment 91 and 96. One cannot be worked out from another by a fixed offset.
void TCommandManger::RecordDesignatorChanged(const TText* text, std::int32_t group) {
  RecordTextChanged(text, kCodeDesignatorChanged, group);
}
void TCommandManger::RecordCommentChanged(const TText* text, std::int32_t group) {
  RecordTextChanged(text, kCodeCommentChanged, group);
}
void TCommandManger::RecordSymbolDesignatorChanged(const TText* text, std::int32_t group) {
  RecordTextChanged(text, kCodeSymbolDesignatorChanged, group);
}
void TCommandManger::RecordSymbolFileNameChanged(const TText* text, std::int32_t group) {
  RecordTextChanged(text, kCodeSymbolFileNameChanged, group);
}
// x and y are the centre of the rotation here, while the moved recorders take them as an offset.
void TCommandManger::RecordDesignatorRotated(const TText* text, std::int32_t x, std::int32_t y, std::int32_t turns,
                                             std::int32_t group) {
  RecordTextRotated(text, kCodeDesignatorRotated, x, y, turns, group);
}
void TCommandManger::RecordCommentRotated(const TText* text, std::int32_t x, std::int32_t y, std::int32_t turns,
                                          std::int32_t group) {
  RecordTextRotated(text, kCodeCommentRotated, x, y, turns, group);
}

}  // namespace schematic
