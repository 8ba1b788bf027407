/*
 * Replays one group of logged commands on a footprint, backwards for undo and forwards for redo.
 * UndoGroup and RedoGroup fetch a command, hand it to a TGroupReplay, then step the log, until the
 * group's count is reached or the log runs out. The replay object turns each command into an add,
 * exchange, move or rotation by object id, but holds removals back and carries them out together.
 * They must be flushed before any other change and at the end of the group.
 */
#include "libraries/footprint/model/UndoReplay.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "board/model/pads/PadModule.h"

namespace fotrel {

namespace {

constexpr std::int32_t kFullTurn = 3600000;  // 1/10000 degree

enum class TDirection { Back, Forward };

// Per primitive kind: the footprint's operations by id.
#define FOTREL_REPLAY_PRIMITIVE(Kind, Class)                                                            \
  void Add##Kind##Again(board::TFootprint& footprint, const Class& copy) {                              \
    footprint.Add##Kind(&copy);                                                                          \
    if (Class* added = footprint.Find##Kind##ById(footprint.GetLast##Kind##Id())) added->SetId(copy.GetId()); \
  }                                                                                                     \
  void Exchange##Kind(board::TFootprint& footprint, Class& copy) { footprint.Replace##Kind(&copy); }     \
  void Move##Kind(board::TFootprint& footprint, std::int32_t id, std::int32_t dx, std::int32_t dy,       \
                  std::uint8_t reverse) {                                                               \
    footprint.Move##Kind##ById(id, dx, reverse, 0, TPoint{0, 0}, dy);                                    \
  }                                                                                                     \
  void Rotate##Kind(board::TFootprint& footprint, std::int32_t id, TPoint centre, std::int32_t angle,    \
                    std::uint8_t reverse) {                                                             \
    footprint.Rotate##Kind##ById(id, centre.X, reverse, angle / 10000.0, centre.Y);                      \
  }
// Each line below makes the add, exchange, move and rotate functions of one kind. An object added
// again is looked up through the kind's last id and then given the copy's id, so that other
// commands in the log that name the old id still find it. Angles go from 1/10000 degree to
// degrees: 900000 becomes 90.0.
FOTREL_REPLAY_PRIMITIVE(Line, board::TPCBLine)
FOTREL_REPLAY_PRIMITIVE(Arc, board::TPCBArc)
FOTREL_REPLAY_PRIMITIVE(Rectangle, board::TPCBRectangle)
FOTREL_REPLAY_PRIMITIVE(Polygon, board::TPCBPolygon)
FOTREL_REPLAY_PRIMITIVE(Text, board::TPCBText)
FOTREL_REPLAY_PRIMITIVE(Circle, board::TPCBCircle)
#undef FOTREL_REPLAY_PRIMITIVE

// A pad added again keeps its old id and is bound to its old pad stack.
void AddPadAgain(board::TFootprint& footprint, const board::TPad& copy) {
  // AddPad binds the copy's stored pad-stack id, which the log set to its stack.
  if (board::TPad* added = footprint.AddPad(&copy)) added->SetId(copy.GetId());
}
// The exchange leaves the replaced state in the copy, so the same call serves both undo and redo
// and needs no direction.
void ExchangePad(board::TFootprint& footprint, board::TPad& copy) { footprint.ReplacePad(&copy); }
void MovePad(board::TFootprint& footprint, std::int32_t id, std::int32_t dx, std::int32_t dy,
             std::uint8_t reverse) {
  footprint.MovePadById(id, dx, reverse, dy);
}
// A rotation leaves pads in place and turns their stacks; so do its undo and redo.
void RotatePad(board::TFootprint& footprint, std::int32_t id, TPoint /*centre*/, std::int32_t angle,
               std::uint8_t reverse) {
  // The step changes sign for an undo: a logged 900000 is undone with -900000. A pad that is no
  // longer there is skipped.
  if (board::TPad* pad = footprint.FindPadById(id)) RotatePadStack(footprint, *pad, reverse == 1 ? -angle : angle);
}

using TIdSet = std::unordered_set<std::int32_t>;

// One group's replay. A group may remove thousands of objects (the undo of a
// paste array): removals are gathered while they follow one another and then
// taken out of each list in one pass, and the ids present are kept in a set
// built at the first add again, so a group costs the size of the lists once
// instead of once per command.
class TGroupReplay {
 public:
  explicit TGroupReplay(board::TFootprint& footprint) : Footprint(footprint) {}
  // Carries out removals still held back if the replay is left without Finish. After Finish the
  // pending sets are empty and this changes nothing.
  ~TGroupReplay() { Finish(); }
  TGroupReplay(const TGroupReplay&) = delete;
  TGroupReplay& operator=(const TGroupReplay&) = delete;

  // Replays one command in the given direction. A command without the payload
  // its code asks for changes nothing.
  void Replay(TR_Command& command, TDirection direction) {
    const TCommandType type = CommandTypeOf(command.Code);
    const bool back = direction == TDirection::Back;
    const std::uint8_t reverse = back ? 1 : 0;
    // Added undone and deleted redone remove the object; the other two put it back.
    const bool removes = (type == ctAdded && back) || (type == ctDeleted && !back);
    // Removals held back must reach the lists before any other command runs. Otherwise an object
    // removed and then added again under the same id would still be pending, and the next flush
    // would take out the new one as well.
    if (!removes) Flush();
    switch (CommandKindOf(command.Code)) {
// Moves and rotations read their values from the command's Store; the other types need the stored
// copy of the object. A removal only notes the id, so the command is not needed again when the
// flush comes. An add goes ahead only if the id was not yet in the present set, so an object that
// is already there is not doubled.
#define FOTREL_REPLAY_CASE(Kind, Class, KindCode)                                                           \
  case KindCode: {                                                                                          \
    if (type == ctMoved || type == ctRotated) {                                                             \
      const TCodeStoreObject* store = command.Store.get();                                                  \
      if (store == nullptr) return;                                                                         \
      if (type == ctMoved)                                                                                  \
        Move##Kind(Footprint, store->GetObjectID(), store->GetDX(), store->GetDY(), reverse);               \
      else                                                                                                  \
        Rotate##Kind(Footprint, store->GetObjectID(), store->GetCenter(), store->GetAngle(), reverse);      \
      return;                                                                                               \
    }                                                                                                       \
    Class* copy = command.Kind.get();                                                                       \
    if (copy == nullptr) return;                                                                            \
    if (type == ctModified) {                                                                               \
      Exchange##Kind(Footprint, *copy);                                                                     \
    } else if (removes) {                                                                                   \
      Pending##Kind.insert(copy->GetId());                                                                  \
    } else {                                                                                                \
      TIdSet& present = Present##Kind();                                                                    \
      if (present.insert(copy->GetId()).second) Add##Kind##Again(Footprint, *copy);                         \
    }                                                                                                       \
    return;                                                                                                 \
  }
      FOTREL_COMMAND_KINDS(FOTREL_REPLAY_CASE)
#undef FOTREL_REPLAY_CASE
      default:
        // A code of no listed kind changes nothing itself, though removals gathered before it may
        // have been flushed above.
        return;
    }
  }

  // The gathered removals leave their lists, each list in one pass that keeps
  // the order of what stays.
  void Finish() { Flush(); }

 private:
  void Flush() {
// Taking entries from the last index down keeps the remaining indices valid, and walking the
// gathered entries backwards restores the list order. With ids 1, 2, 3, 4 and 2 and 3 pending, the
// entries are 4, 3, 2, 1, and then 1 and 4 are appended. What is not appended goes away with the
// vector. The removed ids also leave the present set, if it was built, so that a later add of the
// same id is not refused.
#define FOTREL_FLUSH_KIND(Kind, Class, KindCode)                                                 \
  if (!Pending##Kind.empty()) {                                                                  \
    std::vector<decltype(Footprint.Remove##Kind##At(0))> entries;                                \
    for (std::int32_t i = Footprint.Get##Kind##Count() - 1; i >= 0; --i)                         \
      entries.push_back(Footprint.Remove##Kind##At(i));                                          \
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)                                 \
      if (Pending##Kind.count((*it)->GetId()) == 0) Footprint.Append##Kind(std::move(*it));      \
    if (Present##Kind##Ids)                                                                      \
      for (std::int32_t id : Pending##Kind) Present##Kind##Ids->erase(id);                       \
    Pending##Kind.clear();                                                                       \
  }
    FOTREL_COMMAND_KINDS(FOTREL_FLUSH_KIND)
#undef FOTREL_FLUSH_KIND
  }

// The present set is filled from the list on the first add of its kind, so a group that only
// removes never pays for it. After that it is not read from the list again: the adds and the flush
// keep it in step, and any new way of adding or removing objects here must update it too.
#define FOTREL_KIND_STATE(Kind, Class, KindCode)                                                 \
  TIdSet Pending##Kind;                                                                          \
  std::optional<TIdSet> Present##Kind##Ids;                                                      \
  TIdSet& Present##Kind() {                                                                      \
    if (!Present##Kind##Ids) {                                                                   \
      Present##Kind##Ids.emplace();                                                              \
      for (std::int32_t i = 0; i < Footprint.Get##Kind##Count(); ++i)                            \
        Present##Kind##Ids->insert(Footprint.Get##Kind(i)->GetId());                             \
    }                                                                                            \
    return *Present##Kind##Ids;                                                                  \
  }
  FOTREL_COMMAND_KINDS(FOTREL_KIND_STATE)
#undef FOTREL_KIND_STATE

  board::TFootprint& Footprint;
};

}  // namespace

TReplayResult UndoGroup(board::TFootprint& footprint, TCommandManger& log) {
  TReplayResult result;
  if (log.GetCanUndo() != 1) return result;
  const TR_Command* newest = log.GetUndoCommand();
  if (newest == nullptr) return result;
  // A group value below 1 still replays its own command, so the log never sticks.
  const std::int32_t group = std::max<std::int32_t>(newest->Group, 1);
  // Made only after the checks above, and shared by the whole group so that removals in a row can
  // be gathered.
  TGroupReplay replay(footprint);
  for (std::int32_t i = 0; i < group; ++i) {
    TR_Command* command = log.GetUndoCommand();
    // The log may end before the group's count is reached; Replayed then tells how many commands
    // were really taken.
    if (command == nullptr) break;
    replay.Replay(*command, TDirection::Back);
    // Read before the log steps, while the pointer still stands for the command just replayed. The
    // flag depends on the code alone, so it is set even when the replay found nothing to change.
    if (command->Code >= 1 && command->Code <= 20) result.AddedOrDeleted = true;
    // Steps once per command, since the next GetUndoCommand has to return the one before it.
    log.StepBack();
    ++result.Replayed;
  }
  // Removals at the end of the group are still pending here, as no later command has flushed them.
  replay.Finish();
  return result;
}

TReplayResult RedoGroup(board::TFootprint& footprint, TCommandManger& log) {
  TReplayResult result;
  if (log.GetCanRedo() != 1) return result;
  const TR_Command* next = log.GetRedoCommand();
  if (next == nullptr) return result;
  // The count comes from the group's oldest command here, but from its newest in UndoGroup. Both
  // must carry the same value for a redo to cover what the undo took back.
  const std::int32_t group = std::max<std::int32_t>(next->Group, 1);
  TGroupReplay replay(footprint);
  for (std::int32_t i = 0; i < group; ++i) {
    TR_Command* command = log.GetRedoCommand();
    if (command == nullptr) break;
    replay.Replay(*command, TDirection::Forward);
    if (command->Code >= 1 && command->Code <= 20) result.AddedOrDeleted = true;
    log.StepForward();
    ++result.Replayed;
  }
  replay.Finish();
  return result;
}

void RotatePadStack(board::TFootprint& footprint, board::TPad& pad, std::int32_t step) {
  const board::TPadModule* stack = pad.GetPadModule();
  // A pad without a stack has nothing to turn and stays as it is.
  if (stack == nullptr) return;
  // The sum is made in 64 bits so that it cannot overflow. A rotation of 2700000 turned by 1800000
  // gives 4500000 and is brought down to 900000; 900000 turned by -1800000 gives -900000 and is
  // brought up to 2700000. Exactly 3600000 is kept, not changed to 0.
  std::int64_t angle = static_cast<std::int64_t>(stack->GetRotation()) + step;
  while (angle > kFullTurn) angle -= kFullTurn;
  while (angle < 0) angle += kFullTurn;
  // The turn is made on a local copy because other pads may be bound to the same stack in the
  // footprint's table, and changing it in place would turn them too.
  board::TPadModule turned;
  turned.CopyFrom(stack);
  // The loops have brought the angle within 0 to 3600000, so the cast to 32 bits loses nothing.
  turned.SetRotation(static_cast<std::int32_t>(angle));
  pad.SetPadStackId(footprint.GetPadModuleId(&turned));
}

}  // namespace fotrel
