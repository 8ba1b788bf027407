/*
 * Builds the undo and redo commands of a board document and keeps them in one ordered list with a
 * cursor. A record operation copies the live object through a MakeCopy overload, or fills a
 * compact record through RecordCompact, wraps it in a TR_Command and passes it to Append. Append
 * drops undone commands, counts track records, stores the command and steps the cursor forward.
 * StepBack and StepForward move the cursor by one command and do not touch the board. Position,
 * RedoPosition, the two flags, Generation and the TrackRecords counts are shared state that must
 * change together with the list.
 */
#include "board/model/document/CommandManger.h"

#include "board/model/ModelHelpers.h"

#include <type_traits>
#include <utility>

#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Coordinate.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/document/PureTrack.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// Chosen by the presence of AssignAll, not by a list of classes. A class without that method falls
// back to Assign inside the first MakeCopy template.
template <class T>
concept WholeDimension = requires(T& copy, const T* source) { copy.AssignAll(source); };
// The two exclusions keep this concept apart from the templates that need GetId or GetSeqNo.
// Without them a class offering Assign and GetId would match two MakeCopy templates, neither more
// constrained than the other, and the call would be ambiguous.
template <class T>
concept RecordCopy = requires(T& copy, const T* source) {
  copy.Assign(source);
  requires !requires { copy.GetSeqNo(); };
  requires !requires { copy.GetId(); };
};

// Shapes and dimensions: a whole copy, then the live id (and net, which the
// copy already carries).
template <class T>
std::unique_ptr<T> MakeCopy(const T* live)
  requires requires(const T* t) { t->GetId(); }
{
  auto copy = std::make_unique<T>();
  if constexpr (WholeDimension<T>) {
    copy->AssignAll(live);
  } else {
    copy->Assign(live);
  }
  // Set after the copy, so the live id is the final value whatever the assignment did with that
  // field.
  copy->SetId(live->GetId());
  return copy;
}

// A track's figures keep their sequence number; a via copy is bound to the live
// via's style table first.
template <class T>
std::unique_ptr<T> MakeCopy(const T* live)
  requires requires(const T* t) { t->GetSeqNo(); }
{
  auto copy = std::make_unique<T>();
  if constexpr (std::is_same_v<T, TElecVia>) copy->SetViaGroup(live->GetViaGroup());
  copy->Assign(live);
  copy->SetSeqNo(live->GetSeqNo());
  return copy;
}

// A footprint: a whole copy with its id, its primitives keeping theirs.
std::unique_ptr<TFootprint> MakeCopy(const TFootprint* live) {
  auto copy = std::make_unique<TFootprint>();
  copy->CopyWithIds(*live, 1);
  copy->SetId(live->GetId());
  return copy;
}

// A plain function wins over the constrained templates when both fit, so pads come here whatever
// identifier methods they offer. The pad number is written last, because replay looks pads up by
// it.
std::unique_ptr<TElecPad> MakeCopy(const TElecPad* live) {
  auto copy = std::make_unique<TElecPad>();
  copy->Assign(live);
  copy->SetPadID(live->GetPadID());
  return copy;
}

// The copy never refers to a live pad; its stored pad numbers stay.
std::unique_ptr<TTrack> MakeCopy(const TTrack* live) {
  auto copy = std::make_unique<TTrack>(TEmptyTrack{});
  copy->Assign(live);
  // The links are cleared before the base data is copied again. Anything these two calls change in
  // the TDataTrack part is then overwritten with the live track's values, which is why the second
  // Assign must stay below them.
  copy->SetStartPad(nullptr);
  copy->SetEndPad(nullptr);
  static_cast<TDataTrack&>(*copy).Assign(static_cast<const TDataTrack*>(live));
  copy->SetTrackID(live->GetTrackID());
  return copy;
}

// A component copy in the live one's library, with its own footprint and id.
std::unique_ptr<TPCBComponent> MakeCopy(const TPCBComponent* live) {
  auto copy = std::make_unique<TPCBComponent>();
  copy->SetLibDatabase(live->GetLibDatabase());
  copy->Assign(live, 1, live->GetFootprintID());
  copy->SetID(live->GetID());
  return copy;
}

std::unique_ptr<TSingleNet> MakeCopy(const TSingleNet* live) {
  auto copy = std::make_unique<TSingleNet>();
  copy->Assign(live);
  // The replay gives the tracks back under the ids that other records name.
  copy->TakeTrackIdsFrom(*live);
  copy->SetNetID(live->GetNetID());
  return copy;
}

// Serves the main outline and a cut alike. The caller decides which slot the copy goes into.
std::unique_ptr<TPCBBoardOutLine> MakeCopy(const TPCBBoardOutLine* live) {
  auto copy = std::make_unique<TPCBBoardOutLine>();
  copy->Assign(live);
  return copy;
}

// Records hold no identity of their own beyond their fields.
template <class T>
std::unique_ptr<T> MakeCopy(const T* live)
  requires RecordCopy<T>
{
  auto copy = std::make_unique<T>();
  copy->Assign(live);
  return copy;
}

// Packs both ids into one map key, net in the high half and track in the low half. Net 2 with
// track 5 gives 2 * 4294967296 + 5 = 8589934597. The cast to unsigned matters for a negative track
// id: sign extension would otherwise set all the high bits and wipe out the net.
std::int64_t TrackIdsKey(std::int32_t netID, std::int32_t trackID) {
  return (static_cast<std::int64_t>(netID) << 32) | static_cast<std::uint32_t>(trackID);
}

// Returns a command with no payload yet; the caller must fill a slot before appending it. The
// action size is stored as given, so the caller has to know how many commands its action will
// have, unless JoinNewestAction rewrites the size later.
std::unique_ptr<TR_Command> NewCommand(std::uint16_t code, std::int32_t actionSize) {
  auto command = std::make_unique<TR_Command>();
  command->SetOperationCode(code);
  command->SetActionSize(actionSize);
  return command;
}

// A command holding the payload in its class's slot.
template <class T>
std::unique_ptr<TR_Command> CommandWith(std::uint16_t code, std::int32_t actionSize, std::unique_ptr<T> payload) {
  auto command = NewCommand(code, actionSize);
  // Overload resolution on the payload's class selects the slot, so a new payload class needs an
  // entry in BOARD_UNDO_PAYLOAD_SLOTS before it can be used here.
  command->Hold(std::move(payload));
  return command;
}

// A command holding an outline copy in the main-outline or the cut slot.
std::unique_ptr<TR_Command> OutlineCommand(std::uint16_t code, std::int32_t actionSize,
                                           const TPCBBoardOutLine& outline, bool cut) {
  // Two slots share the outline class, so Hold has no overload for it and the slot has to be
  // picked by the flag.
  auto command = NewCommand(code, actionSize);
  if (cut) {
    command->HoldOutlineCut(MakeCopy(&outline));
  } else {
    command->HoldBoardOutline(MakeCopy(&outline));
  }
  return command;
}

// Which ends the move left in place: 1 start only, 2 end only, 3 both, 4
// neither. This is what the move did, not whether an end touches a pad: a
// track moved with the parts at both its ends is joined at both, yet its end
// points moved, and the undo must move them back.
std::int32_t HeldEnds(const TBaseTrack& track) {
  const bool start = track.GetStartHeld() != 0;
  const bool end = track.GetEndHeld() != 0;
  if (start && end) return 3;
  if (start) return 1;
  if (end) return 2;
  return 4;
}

// Object identifier the id; copper shapes of a net (codes 54..68) their net too.
template <std::uint16_t Code, class T>
void FillIdMove(TCodeStoreObject& record, const T& object) {
  record.SetObjectID(object.GetId());
  // Decided at compile time from the code, not from the class. A TPCBLine moved under code 31
  // stores its id alone, while the same class under code 56 stores its net too. Classes recorded
  // under codes outside the range need no GetNetID, since this call is then not instantiated.
  if constexpr (Code >= 54 && Code <= 68) record.SetNetID(object.GetNetID());
}

}  // namespace

// Defined here because the header only forward declares the payload classes, and a unique_ptr
// needs the complete type to destroy its object. Moving these into the header would break every
// file that lacks the payload headers.
TR_Command::TR_Command() = default;
TR_Command::~TR_Command() = default;
// Out of line: the footprint is complete only here.
std::unique_ptr<TFootprint> TR_Command::ReleaseFootprint() { return std::move(Footprint); }

// Generates one Hold overload per payload class. Assigning to the slot frees a payload already
// there, and the other slots are not cleared, so keeping to one payload per command is up to the
// caller.
#define BOARD_UNDO_DEFINE_HOLD(Class, Slot) \
  void TR_Command::Hold(std::unique_ptr<Class> payload) { Slot = std::move(payload); }
BOARD_UNDO_PAYLOAD_SLOTS(BOARD_UNDO_DEFINE_HOLD)
#undef BOARD_UNDO_DEFINE_HOLD
void TR_Command::HoldBoardOutline(std::unique_ptr<TPCBBoardOutLine> payload) { BoardOutline = std::move(payload); }
void TR_Command::HoldOutlineCut(std::unique_ptr<TPCBBoardOutLine> payload) { OutlineCut = std::move(payload); }

// Resets the list, the counts and the cursor together. The track counts are dropped whole, with no
// need to uncount each command. ClearCount lets a holder tell an emptied log from one that merely
// stepped, since Generation moves in both cases.
void TCommandManger::Clear() {
  FreeEntriesLastToFirst(Commands);
  TrackRecords.clear();
  ++Generation;
  ++ClearCount;
  // Both positions become 0 here, whereas after a step RedoPosition is Position + 1. The next
  // StepForward restores that relation, giving 1 and 2.
  Position = 0;
  RedoPosition = 0;
  CanUndo = 0;
  CanRedo = 0;
  // The destructor empties the hook before it calls Clear, so no callback runs while the log is
  // being destroyed.
  if (ChangeHook) ChangeHook();
}

// The sign is tested before the cast to an unsigned index. Callers may therefore pass a position
// minus one without checking it first.
TR_Command* TCommandManger::GetCommand(std::int32_t index) const {
  if (index < 0 || index >= GetCommandCount()) return nullptr;
  return Commands[static_cast<std::size_t>(index)].get();
}

// Position counts the applied commands, so the newest of them is at Position - 1. With 3 applied
// it is index 2.
TR_Command* TCommandManger::GetLastDoneCommand() const { return CanUndo != 0 ? GetCommand(Position - 1) : nullptr; }

TR_Command* TCommandManger::GetNextRedoCommand() const {
  return CanRedo != 0 ? GetCommand(RedoPosition - 1) : nullptr;
}

// Moves the cursor over one command; undoing an action takes as many calls as its action size.
// There is no guard, so call it only while CanUndo is set. With 3 commands applied, Position goes
// to 2 and RedoPosition to 3, which makes index 2 the next command to redo. When Position reaches
// 0, RedoPosition is 1 and CanUndo is cleared.
void TCommandManger::StepBack() {
  ++Generation;
  --Position;
  RedoPosition = Position + 1;
  CanRedo = 1;
  if (RedoPosition <= 1) CanUndo = 0;
  if (ChangeHook) ChangeHook();
}

// Used both for redoing a command and for counting in one just added. The command must already be
// in the list, because CanRedo is cleared by comparing the list's size with the new Position. With
// 3 commands and Position going from 2 to 3, nothing is left to redo.
void TCommandManger::StepForward() {
  ++Generation;
  ++Position;
  RedoPosition = Position + 1;
  CanUndo = 1;
  if (GetCommandCount() <= Position) CanRedo = 0;
  if (ChangeHook) ChangeHook();
}

// With 5 commands and 2 undone, Position is 3 and RedoPosition 4, so indexes 4 and 3 are freed and
// 3 commands remain. CanRedo is left as it was; in Append the StepForward that follows clears it.
void TCommandManger::DropRedoPart() {
  if (CanRedo == 0) return;
  const std::int32_t first = RedoPosition - 1;
  if (first < 0) return;
  ++Generation;
  while (GetCommandCount() > first) {
    // Uncounting comes before the command is freed, because it reads the key stored in the
    // command.
    UncountTrackRecord(*Commands.back());
    Commands.pop_back();
  }
}

// Neither the positions nor the flags are adjusted and the hook is not called, so the cursor may
// no longer match the list afterwards. Generation still moves, as the contents changed.
void TCommandManger::DeleteCommand(std::int32_t index) {
  if (index < 0 || index >= GetCommandCount()) return;
  UncountTrackRecord(*Commands[static_cast<std::size_t>(index)]);
  ++Generation;
  Commands.erase(Commands.begin() + index);
}

// Compacts the list in place while keeping the order. For three commands with flags 0, 1, 0 the
// first stays, the second is uncounted and freed, the third moves to index 1 and the list shrinks
// to 2. As with DeleteCommand, the cursor is not adjusted; Generation moves even if no flag is
// set.
void TCommandManger::DeleteCommands(const std::vector<std::uint8_t>& drop) {
  ++Generation;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < Commands.size(); ++i) {
    if (i < drop.size() && drop[i] != 0) {
      UncountTrackRecord(*Commands[i]);
      Commands[i].reset();
      continue;
    }
    if (kept != i) Commands[kept] = std::move(Commands[i]);
    ++kept;
  }
  Commands.resize(kept);
}

// The commands are moved out before Clear runs, otherwise Clear would free them. Clear then resets
// the cursor and the track counts. The taken commands keep the keys this log counted them under,
// until another log counts them again.
std::vector<std::unique_ptr<TR_Command>> TCommandManger::TakeCommands() {
  std::vector<std::unique_ptr<TR_Command>> taken = std::move(Commands);
  Commands.clear();
  Clear();
  return taken;
}

void TCommandManger::AppendCommand(std::unique_ptr<TR_Command> command) {
  if (command != nullptr) Append(std::move(command));
}

// Undone commands still in the list count as well; they stop counting once DropRedoPart frees
// them.
bool TCommandManger::IsTrackRecorded(const TBaseTrack* track) const {
  if (track == nullptr) return false;
  const auto it = TrackRecords.find(TrackIdsKey(track->GetNetID(), track->GetTrackID()));
  return it != TrackRecords.end() && (it->second.Copies > 0 || it->second.Ends > 0);
}

void TCommandManger::CountTrackRecord(TR_Command& command) {
  // Reset first, since a command taken from another log still carries that log's mark. Without
  // this, a command that is not counted here could later be subtracted from this log's counts.
  command.CountedCode = 0;
  if (command.GetOperationCode() == 53 && command.GetTrack() != nullptr) {
    // The key is stored in the command so that uncounting uses the ids as they were on appending.
    // The payload can be changed through GetTrack, and a key computed later might then miss the
    // entry.
    command.CountedTrack = TrackIdsKey(command.GetTrack()->GetNetID(), command.GetTrack()->GetTrackID());
    ++TrackRecords[command.CountedTrack].Copies;
  } else if (command.GetOperationCode() == 51 && command.GetTrackEnds() != nullptr) {
    command.CountedTrack = TrackIdsKey(command.GetTrackEnds()->GetNetID(), command.GetTrackEnds()->GetTrackID());
    ++TrackRecords[command.CountedTrack].Ends;
  } else {
    return;
  }
  command.CountedCode = command.GetOperationCode();
}

// Undoes exactly what CountTrackRecord did, using the stored key and code and not the payload.
// Code 0 marks a command that was not counted. The entry is erased when both counts reach 0, so
// the map does not keep tracks that have no record left.
void TCommandManger::UncountTrackRecord(const TR_Command& command) {
  if (command.CountedCode == 0) return;
  const auto it = TrackRecords.find(command.CountedTrack);
  if (it == TrackRecords.end()) return;
  if (command.CountedCode == 53) {
    --it->second.Copies;
  } else {
    --it->second.Ends;
  }
  if (it->second.Copies <= 0 && it->second.Ends <= 0) TrackRecords.erase(it);
}

// Expects a track without figures of its own, since segments, flying lines and vias are added to
// what is already there.
void TCommandManger::CopyTrackFromPlain(TTrack& track, const TPureTrack& plain) {
  static_cast<TDataTrack&>(track).Assign(static_cast<const TDataTrack*>(&plain));
  track.SetMergeMark(plain.GetFirstFlag());
  track.SetCarriedByte(plain.GetSecondFlag());
  for (std::int32_t i = 0; i < plain.GetSegCount(); ++i) track.AddSeg(plain.GetSeg(i));
  for (std::int32_t i = 0; i < plain.GetFlyCount(); ++i) track.AddFly(plain.GetFly(i));
  for (std::int32_t i = 0; i < plain.GetViaCount(); ++i) track.AddVia(plain.GetVia(i));
  track.SetFigCount(track.GetFigCount());
  track.SetStartPad(nullptr);
  track.SetEndPad(nullptr);
  // Repeats the first base copy on purpose: adding figures and clearing the pad links in between
  // may alter base fields, and this puts the plain track's values back. The track id follows last.
  static_cast<TDataTrack&>(track).Assign(static_cast<const TDataTrack*>(&plain));
  track.SetTrackID(plain.GetTrackID());
}

// The common path into the log; the command must not be null. The order matters: the redo part
// goes first so the new command lands right after the applied ones, and the step comes last
// because it compares Position with the list's size. With 5 commands and Position 3, two are
// dropped, the new one gets index 3, Position becomes 4 and CanRedo is cleared.
void TCommandManger::Append(std::unique_ptr<TR_Command> command) {
  DropRedoPart();
  CountTrackRecord(*command);
  Commands.push_back(std::move(command));
  StepForward();
}

void TCommandManger::RecordPourFill(TSmartCopper* pour, std::int32_t actionSize) {
  if (pour != nullptr) Append(CommandWith(155, actionSize, TPourFillState::Take(pour)));
}

// Shares code 155 and the payload slot with RecordPourFill; the difference lies in which
// TPourFillState function builds the state.
void TCommandManger::RecordPourFillOutline(TSmartCopper* pour, std::int32_t actionSize) {
  if (pour != nullptr) Append(CommandWith(155, actionSize, TPourFillState::TakeFillOutline(pour)));
}

// The pour's ownership passes to the record, so the caller must have taken it out of the board's
// list already and has to pass the place it had there.
void TCommandManger::RecordPourDeleted(std::unique_ptr<TSmartCopper> pour, std::int32_t place,
                                       std::int32_t actionSize) {
  if (pour == nullptr) return;
  auto state = std::make_unique<TPourDeletedState>();
  // Read before the pointer is moved, as pour is null after that.
  state->PourID = pour->GetId();
  state->Place = place;
  state->Pour = std::move(pour);
  Append(CommandWith(156, actionSize, std::move(state)));
}

// Merges a second log into the newest action by rewriting sizes. With Position 10, an action of 3
// and a group of 2, the total is 5 and indexes 7 to 9 get that size. By default the group lands at
// 10 and 11; with first it takes 7 and 8 and the old commands shift to 9 to 11. Position ends at
// 12 either way.
bool TCommandManger::JoinNewestAction(TCommandManger& group, bool first) {
  TR_Command* newest = GetLastDoneCommand();
  if (newest == nullptr || CanRedo != 0 || group.GetCommandCount() == 0) return false;
  const std::int32_t size = newest->GetActionSize();
  // The size must cover at least one command and reach no further back than the start of the list,
  // or the loop below would index outside it.
  if (size <= 0 || size > Position) return false;
  // Taken only after every check has passed, so a false result leaves the group as it was. From
  // here on the group is empty and its own cursor is reset.
  std::vector<std::unique_ptr<TR_Command>> joined = group.TakeCommands();
  const std::int32_t total = size + static_cast<std::int32_t>(joined.size());
  for (std::int32_t i = Position - size; i < Position; ++i) Commands[static_cast<std::size_t>(i)]->SetActionSize(total);
  if (first) {
    // Fixed before the loop, because each StepForward raises Position. Adding k keeps the group's
    // commands in their own order.
    const std::int32_t at = Position - size;
    for (std::size_t k = 0; k < joined.size(); ++k) {
      joined[k]->SetActionSize(total);
      // This path inserts directly and bypasses Append, so it must do the counting and the
      // stepping itself. No redo part needs dropping, as CanRedo was checked above.
      CountTrackRecord(*joined[k]);
      Commands.insert(Commands.begin() + at + static_cast<std::int32_t>(k), std::move(joined[k]));
      StepForward();
    }
    return true;
  }
  for (std::unique_ptr<TR_Command>& c : joined) {
    c->SetActionSize(total);
    Append(std::move(c));
  }
  return true;
}

// Builds the shared part of a compact record and appends it at once. Callers fill in the
// identifiers through the returned reference, which happens after the change hook has run for this
// command.
TCodeStoreObject& TCommandManger::RecordCompact(std::uint16_t code, std::int32_t actionSize, std::int32_t dx,
                                                std::int32_t dy, std::int32_t centerX, std::int32_t centerY,
                                                std::int32_t angle) {
  auto command = NewCommand(code, actionSize);
  auto record = std::make_unique<TCodeStoreObject>();
  record->SetDX(dx);
  record->SetDY(dy);
  record->SetCenterX(centerX);
  record->SetCenterY(centerY);
  record->SetAngle(angle);
  // The reference stays valid although the pointers are moved twice, since moving a unique_ptr
  // does not move the object. It ends when the log frees the command.
  TCodeStoreObject& held = *record;
  command->Hold(std::move(record));
  Append(std::move(command));
  return held;
}

// Generates one record operation per table entry. MakeCopy is resolved from the entry's class, so
// adding a copied class needs a matching overload as well as a payload slot.
#define BOARD_UNDO_DEFINE_COPY(Name, Code, Class)                              \
  void TCommandManger::Name(const Class* object, std::int32_t actionSize) {   \
    if (object != nullptr) Append(CommandWith(Code, actionSize, MakeCopy(object))); \
  }
BOARD_UNDO_COPY_RECORDS(BOARD_UNDO_DEFINE_COPY)
#undef BOARD_UNDO_DEFINE_COPY

#define BOARD_UNDO_DEFINE_ID_MOVE(Name, Code, Class)                                                            \
  void TCommandManger::Name(const Class* object, std::int32_t dx, std::int32_t dy, std::int32_t centerX,       \
                            std::int32_t centerY, std::int32_t angle, std::int32_t actionSize) {               \
    if (object == nullptr) return;                                                                             \
    TCodeStoreObject& record = RecordCompact(Code, actionSize, dx, dy, centerX, centerY, angle);               \
    FillIdMove<Code>(record, *object);                                                                         \
  }
BOARD_UNDO_ID_MOVE_RECORDS(BOARD_UNDO_DEFINE_ID_MOVE)
#undef BOARD_UNDO_DEFINE_ID_MOVE

#define BOARD_UNDO_DEFINE_FIGURE_MOVE(Name, Code, Class)                                                        \
  void TCommandManger::Name(const Class* object, std::int32_t dx, std::int32_t dy, std::int32_t centerX,       \
                            std::int32_t centerY, std::int32_t angle, std::int32_t actionSize) {               \
    if (object == nullptr) return;                                                                             \
    TCodeStoreObject& record = RecordCompact(Code, actionSize, dx, dy, centerX, centerY, angle);               \
    record.SetObjectID(object->GetSeqNo());                                                                    \
    record.SetOwnerID(object->GetTrackID());                                                                   \
    record.SetNetID(object->GetNetID());                                                                       \
  }
BOARD_UNDO_FIGURE_MOVE_RECORDS(BOARD_UNDO_DEFINE_FIGURE_MOVE)
#undef BOARD_UNDO_DEFINE_FIGURE_MOVE

void TCommandManger::RecordOwnedMove(std::uint16_t code, std::int32_t objectID, std::int32_t ownerID, std::int32_t dx,
                                     std::int32_t dy, std::int32_t centerX, std::int32_t centerY, std::int32_t angle,
                                     std::int32_t actionSize) {
  // Layout shared by moves of parts that belong to something: the object's own id plus its
  // owner's. No net is stored.
  TCodeStoreObject& record = RecordCompact(code, actionSize, dx, dy, centerX, centerY, angle);
  record.SetObjectID(objectID);
  record.SetOwnerID(ownerID);
}

void TCommandManger::RecordTextMove(const TPCBText* text, std::int32_t ownerID, std::int32_t dx, std::int32_t dy,
                                    std::int32_t centerX, std::int32_t centerY, std::int32_t angle,
                                    std::int32_t actionSize) {
  if (text != nullptr) RecordOwnedMove(37, text->GetId(), ownerID, dx, dy, centerX, centerY, angle, actionSize);
}

// The owner comes from the pad itself, unlike the text moves, where the caller has to supply it.
void TCommandManger::RecordComponentPadMove(const TElecPad* pad, std::int32_t dx, std::int32_t dy,
                                            std::int32_t centerX, std::int32_t centerY, std::int32_t angle,
                                            std::int32_t actionSize) {
  if (pad != nullptr)
    RecordOwnedMove(70, pad->GetPadID(), pad->GetComponentID(), dx, dy, centerX, centerY, angle, actionSize);
}

// Stores the same fields as a free text's move; the code alone tells 37, 116 and 117 apart.
void TCommandManger::RecordDesignatorMove(const TPCBText* text, std::int32_t componentID, std::int32_t dx,
                                          std::int32_t dy, std::int32_t centerX, std::int32_t centerY,
                                          std::int32_t angle, std::int32_t actionSize) {
  if (text != nullptr) RecordOwnedMove(116, text->GetId(), componentID, dx, dy, centerX, centerY, angle, actionSize);
}

void TCommandManger::RecordCommentMove(const TPCBText* text, std::int32_t componentID, std::int32_t dx,
                                       std::int32_t dy, std::int32_t centerX, std::int32_t centerY,
                                       std::int32_t angle, std::int32_t actionSize) {
  if (text != nullptr) RecordOwnedMove(117, text->GetId(), componentID, dx, dy, centerX, centerY, angle, actionSize);
}

// Reads the held flags at the time of the call, so they must already describe this move and not an
// earlier one.
void TCommandManger::RecordTrackMove(const TBaseTrack* track, std::int32_t dx, std::int32_t dy,
                                     std::int32_t centerX, std::int32_t centerY, std::int32_t angle,
                                     std::int32_t actionSize) {
  if (track == nullptr) return;
  TCodeStoreObject& record = RecordCompact(140, actionSize, dx, dy, centerX, centerY, angle);
  record.SetObjectID(track->GetTrackID());
  record.SetNetID(track->GetNetID());
  record.SetValue(HeldEnds(*track));
}

void TCommandManger::RecordComponentMove(const TPCBComponent* component, std::int32_t dx, std::int32_t dy,
                                         std::int32_t centerX, std::int32_t centerY, std::int32_t angle,
                                         std::int32_t actionSize) {
  if (component != nullptr) RecordCompact(52, actionSize, dx, dy, centerX, centerY, angle).SetObjectID(component->GetID());
}

// Offsets, centre and angle are 0 because the component id is the sole information a flip record
// carries.
void TCommandManger::RecordComponentFlip(const TPCBComponent* component, std::int32_t actionSize) {
  if (component != nullptr) RecordCompact(150, actionSize, 0, 0, 0, 0, 0).SetObjectID(component->GetID());
}

// Identifies the move by net alone; the object identifier is not set, so one record stands for the
// whole net.
void TCommandManger::RecordNetMove(const TSingleNet* net, std::int32_t dx, std::int32_t dy, std::int32_t centerX,
                                   std::int32_t centerY, std::int32_t angle, std::int32_t actionSize) {
  if (net != nullptr) RecordCompact(141, actionSize, dx, dy, centerX, centerY, angle).SetNetID(net->GetNetID());
}

void TCommandManger::RecordSplitPlaneMove(const TPCBSplitMixPlane* plane, std::int32_t dx, std::int32_t dy,
                                          std::int32_t centerX, std::int32_t centerY, std::int32_t angle,
                                          std::int32_t actionSize) {
  if (plane == nullptr) return;
  TCodeStoreObject& record = RecordCompact(142, actionSize, dx, dy, centerX, centerY, angle);
  record.SetObjectID(plane->GetOutlineNumber());
  record.SetNetID(plane->GetNetId());
}

// The code itself names the main outline, so the returned record needs no identifier.
void TCommandManger::RecordBoardOutlineMove(std::int32_t dx, std::int32_t dy, std::int32_t centerX,
                                            std::int32_t centerY, std::int32_t angle, std::int32_t actionSize) {
  RecordCompact(121, actionSize, dx, dy, centerX, centerY, angle);
}

void TCommandManger::RecordOutlineCutMove(const TPCBBoardOutLine* cut, std::int32_t dx, std::int32_t dy,
                                          std::int32_t centerX, std::int32_t centerY, std::int32_t angle,
                                          std::int32_t actionSize) {
  if (cut == nullptr) return;
  RecordCompact(122, actionSize, dx, dy, centerX, centerY, angle).SetObjectID(cut->GetOutlineNumber());
}

// Uses the owner's id and not the outline number that a cut's move uses, so the two codes must not
// be replayed through the same lookup.
void TCommandManger::RecordPourOutlineMove(const TPCBBoardOutLine* outline, std::int32_t dx, std::int32_t dy,
                                           std::int32_t centerX, std::int32_t centerY, std::int32_t angle,
                                           std::int32_t actionSize) {
  if (outline == nullptr) return;
  RecordCompact(143, actionSize, dx, dy, centerX, centerY, angle).SetObjectID(outline->GetOwnerId());
}

// The last argument puts the copy into the cut slot; the main outline's operations pass false.
void TCommandManger::RecordOutlineCutAdded(const TPCBBoardOutLine* cut, std::int32_t actionSize) {
  if (cut != nullptr) Append(OutlineCommand(98, actionSize, *cut, true));
}

void TCommandManger::RecordOutlineCutChange(const TPCBBoardOutLine* cut, std::int32_t actionSize) {
  if (cut != nullptr) Append(OutlineCommand(124, actionSize, *cut, true));
}

void TCommandManger::RecordBoardOutlineReplace(const TPCBBoardOutLine* outline, std::int32_t actionSize) {
  if (outline != nullptr) Append(OutlineCommand(97, actionSize, *outline, false));
}

void TCommandManger::RecordBoardOutlineChange(const TPCBBoardOutLine* outline, std::int32_t actionSize) {
  if (outline != nullptr) Append(OutlineCommand(123, actionSize, *outline, false));
}

// The offset fields are reused here: shifting numbers from 4 on by -1 stores DX 4 and DY -1. Code
// that treats DX and DY as distances has to check the operation code first.
void TCommandManger::RecordSeqNoShift(const TBaseTrack* track, std::int32_t firstSeqNo, std::int32_t shift,
                                      std::int32_t actionSize) {
  if (track == nullptr) return;
  TCodeStoreObject& record = RecordCompact(144, actionSize, firstSeqNo, shift, 0, 0, 0);
  record.SetObjectID(track->GetTrackID());
  record.SetNetID(track->GetNetID());
}

// 136 and a width: object = sequence number, owner = track, with the net.
void TCommandManger::RecordWidthValue(std::int32_t seqNo, std::int32_t trackID, std::int32_t netID,
                                      std::int32_t width, std::int32_t actionSize) {
  TCodeStoreObject& record = RecordCompact(136, actionSize, 0, 0, 0, 0, 0);
  record.SetObjectID(seqNo);
  record.SetOwnerID(trackID);
  record.SetNetID(netID);
  record.SetValue(width);
}

// The width is read now, so call this before changing the segment.
void TCommandManger::RecordSegWidth(const TTrackSeg* segment, std::int32_t actionSize) {
  if (segment != nullptr)
    RecordWidthValue(segment->GetSeqNo(), segment->GetTrackID(), segment->GetNetID(), segment->GetWidth(),
                     actionSize);
}

// The source must have the layout RecordWidthValue writes, with the sequence number as object, the
// track as owner and the width as value.
void TCommandManger::CopySegWidthRecord(const TCodeStoreObject* source, std::int32_t actionSize) {
  if (source != nullptr)
    RecordWidthValue(source->GetObjectID(), source->GetOwnerID(), source->GetNetID(), source->GetValue(),
                     actionSize);
}

// Reads the ends from the live track, so it has to run before they change. Append also counts the
// record, which makes IsTrackRecorded true for this track.
void TCommandManger::RecordTrackEnds(const TBaseTrack* track, std::int32_t actionSize) {
  if (track == nullptr) return;
  auto record = std::make_unique<TTrackStartAndEndInfo>();
  record->FillFromLinks(*track);
  Append(CommandWith(51, actionSize, std::move(record)));
}

// Copies ends captured earlier instead of reading the live track, whose ends may have changed
// since.
void TCommandManger::CopyTrackEndsRecord(const TTrackStartAndEndInfo* source, std::int32_t actionSize) {
  if (source != nullptr) Append(CommandWith(51, actionSize, MakeCopy(source)));
}

// The component id goes into the owner field and the object identifier is not set. An id of 0 or
// less returns before anything is appended, so the redo part survives such a call.
void TCommandManger::RecordHiddenFlag(std::uint16_t code, std::int32_t componentID, std::uint8_t flag,
                                      std::int32_t actionSize) {
  if (componentID <= 0) return;
  TCodeStoreObject& record = RecordCompact(code, actionSize, 0, 0, 0, 0, 0);
  record.SetOwnerID(componentID);
  record.SetFlag(flag);
}

void TCommandManger::RecordDesignatorHidden(std::int32_t componentID, std::uint8_t flag, std::int32_t actionSize) {
  RecordHiddenFlag(137, componentID, flag, actionSize);
}

void TCommandManger::RecordCommentHidden(std::int32_t componentID, std::uint8_t flag, std::int32_t actionSize) {
  RecordHiddenFlag(138, componentID, flag, actionSize);
}

// Keeps at most one copy from repeated calls: the first raises Copies to 1 and the next with the
// same net and track returns early, until that command leaves the log. A record of the track's
// ends alone does not prevent the copy, since only Copies is tested.
void TCommandManger::RecordPlainTrack(const TPureTrack* plain) {
  if (plain == nullptr) return;
  const auto it = TrackRecords.find(TrackIdsKey(plain->GetNetID(), plain->GetTrackID()));
  if (it != TrackRecords.end() && it->second.Copies > 0) return;
  auto track = std::make_unique<TTrack>(TEmptyTrack{});
  CopyTrackFromPlain(*track, *plain);
  Append(CommandWith(53, 1, std::move(track)));
}
#undef BOARD_UNDO_DEFINE_COPY

}  // namespace board
