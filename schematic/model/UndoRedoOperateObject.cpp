/*
 * Replays logged commands on the live sheet in either direction. Undo and Redo take the next
 * command from the log, pass it to Apply and then step the log, repeating this for as many
 * commands as the action's Group counts. Apply switches on the command code and hands the payload
 * to Ops, whose specializations hide the different database calls of each kind. Moves and turns
 * are recomputed from the command's offsets and quarter turns, while changes swap state between
 * the payload and the live object. Objects are looked up by id each time, so re-adding one has to
 * give it back its recorded id.
 */
#include "schematic/model/UndoRedoOperateObject.h"

#include <algorithm>
#include <type_traits>

#include "schematic/model/Arc.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// Passed to each graphics call below to select the container that is searched or changed.
constexpr std::uint8_t kSheet = TBaseToldanDataBase::kSheetGraphics;

// Per kind: delete by id, re-add under the payload's id, exchange, find, and the
// connection refresh after a move or turn. Graphics live in the sheet's own container.
template <class T>
struct Ops;

// ReAdd looks the new object up by the sheet's last id and then puts the payload's id back on it.
// Without that, older and newer commands naming the recorded id would no longer find the object.
// Place is a separate step because only an undone deletion has a former position to restore.
#define SCH_GRAPHIC_OPS(Word, Class)                                                       \
  template <>                                                                              \
  struct Ops<Class> {                                                                      \
    static void Delete(TToldanDataBase& db, const Class& p) { db.Delete##Word##ById(kSheet, p.GetId()); } \
    static void ReAdd(TToldanDataBase& db, const Class& p) {                               \
      db.Add##Word(kSheet, &p);                                                            \
      if (Class* added = db.Find##Word##ById(kSheet, db.GetSheetLast##Word##Id())) added->SetId(p.GetId()); \
    }                                                                                      \
    static void Place(TToldanDataBase& db, std::int32_t place) { db.MoveLast##Word##To(kSheet, place); } \
    static void Exchange(TToldanDataBase& db, Class& p) { db.Exchange##Word(kSheet, &p); }  \
    static Class* Find(TToldanDataBase& db, std::int32_t id) { return db.Find##Word##ById(kSheet, id); } \
    static void Refresh(TToldanDataBase&, Class&) {}                                       \
  };
// Makes one specialization for each kind in the list. Ops itself has no general body, so
// dispatching a kind that has no specialization fails to compile.
TOLDAN_GRAPHIC_KINDS(SCH_GRAPHIC_OPS)
#undef SCH_GRAPHIC_OPS

void RefreshAfterMove(TToldanDataBase& db, TSchComponent& component) {
  // Only the pins of the current part are gone through; without a current part the pin dots are
  // still refreshed.
  if (TPart* part = component.GetCurrentPart())
    for (TPin* pin : part->GetPins()) db.BuildConnectionNode(&pin->GetJunction());
  db.RefreshPinDotsOf(&component);
}
void RefreshAfterMove(TToldanDataBase& db, TBus&) { db.RefreshBusDots(); }
void RefreshAfterMove(TToldanDataBase& db, TJunction& junction) { db.BuildConnectionNode(&junction); }
// Moving a wire can change both the dots between wires and those at pins, so both sets are
// refreshed once the batch has been told of the wire.
void RefreshAfterMove(TToldanDataBase& db, TWire& wire) {
  db.BatchTouched(&wire);
  db.RefreshWireDots();
  db.RefreshPinDots();
}
void RefreshAfterMove(TToldanDataBase& db, TPowerPort& port) { db.BatchTouched(&port); }
void RefreshAfterMove(TToldanDataBase& db, TSheetSymbol& symbol) {
  // The nodes belong to the entries, so a move of the symbol has to rebuild the connection at each
  // one.
  for (std::int32_t i = 0; i < symbol.GetEntryCount(); ++i) db.BuildConnectionNode(&symbol.GetEntry(i)->GetNode());
}
// The fallback for kinds with nothing to refresh. The overloads above win for their own types, but
// only if they are declared before SCH_CONNECT_OPS is expanded; one added further down would not
// be seen there, and its kind would silently end up here.
template <class T>
void RefreshAfterMove(TToldanDataBase&, T&) {}

// The kinds a batch keeps in its grid are taken out of it before they are freed.
void ForgetInBatch(TToldanDataBase& db, const TWire* wire) { db.BatchRemoving(wire); }
void ForgetInBatch(TToldanDataBase& db, const TSchComponent* component) { db.BatchRemoving(component); }
void ForgetInBatch(TToldanDataBase& db, const TPowerPort* port) { db.BatchRemoving(port); }
// Other kinds need no step before deletion. A new overload must likewise stand above the macro
// that calls it.
template <class T>
void ForgetInBatch(TToldanDataBase&, const T*) {}

// Differs from the graphics version in going through the connecting calls, so that adding or
// exchanging an object also updates its connections. In a batch, Delete looks the object up first,
// while it still exists. Wires return early through their own call, which handles the dots as
// well.
#define SCH_CONNECT_OPS(Word, Plural, Class)                                               \
  template <>                                                                              \
  struct Ops<Class> {                                                                      \
    static void Delete(TToldanDataBase& db, const Class& p) {                              \
      if constexpr (std::is_same_v<Class, TWire>) {                                        \
        db.DeleteWireAndRefresh(p.GetId()); /* the dots it gave go with it */              \
        return;                                                                            \
      }                                                                                    \
      if (db.InEditBatch()) ForgetInBatch(db, db.Find##Word##ById(p.GetId()));             \
      db.Delete##Word##ById(p.GetId());                                                    \
    }                                                                                      \
    static void ReAdd(TToldanDataBase& db, const Class& p) {                               \
      db.Add##Word##AndConnect(&p);                                                        \
      if (Class* added = db.Find##Word##ById(db.GetLast##Word##Id())) added->SetId(p.GetId()); \
    }                                                                                      \
    static void Place(TToldanDataBase& db, std::int32_t place) { db.MoveLast##Word##To(place); } \
    static void Exchange(TToldanDataBase& db, Class& p) { db.Exchange##Word##AndConnect(&p); } \
    static Class* Find(TToldanDataBase& db, std::int32_t id) { return db.Find##Word##ById(id); } \
    static void Refresh(TToldanDataBase& db, Class& object) { RefreshAfterMove(db, object); } \
  };
// Here too each listed kind gets one specialization, and its Refresh picks the matching
// RefreshAfterMove overload by type.
TOLDAN_DATABASE_KINDS(SCH_CONNECT_OPS)
#undef SCH_CONNECT_OPS

// A sheet entry lives in the sheet symbol whose id it records as its owner.
template <>
struct Ops<TSheetEntry> {
  // Two ids are needed, the symbol's and then the entry's, because entries are searched for inside
  // one symbol.
  static void Delete(TToldanDataBase& db, const TSheetEntry& p) { db.DeleteSheetEntryById(p.GetOwnerId(), p.GetId()); }
  static void ReAdd(TToldanDataBase& db, const TSheetEntry& p) {
    db.AddSheetEntryAndConnect(&p);
    // The entry just added is found by the symbol's entry id counter and then gets its recorded id
    // back. If the symbol is gone, no id is set.
    if (TSheetSymbol* symbol = db.FindSheetSymbolById(p.GetOwnerId()))
      if (TSheetEntry* added = symbol->FindEntry(symbol->GetEntryIdCounter())) added->SetId(p.GetId());
  }
  // An entry goes back at the end of its symbol's entries.
  static void Place(TToldanDataBase&, std::int32_t) {}
  static void Exchange(TToldanDataBase& db, TSheetEntry& p) { db.ExchangeSheetEntry(&p); }
  // An entry can't be found without its symbol, so this is deleted: using MoveObject or
  // RotateObject on an entry stops at compile time. Entry moves go through ExchangeEntryPlace
  // instead.
  static TSheetEntry* Find(TToldanDataBase& db, std::int32_t) = delete;
  static void Refresh(TToldanDataBase&, TSheetEntry&) {}
};

template <class T>
void MoveObject(TToldanDataBase& db, const T& payload, const TR_Command& command, std::uint8_t undo) {
  // The payload supplies only the id; the distance comes from the command. One record therefore
  // serves both ways: an OffsetX of 100000 adds 100000 on redo and takes it off on undo.
  T* object = Ops<T>::Find(db, payload.GetId());
  if (object == nullptr) return;
  if (undo == 1)
    object->MoveBy(-command.OffsetX, -command.OffsetY);
  else
    object->MoveBy(command.OffsetX, command.OffsetY);
  // Must follow the move, since the connections are worked out from the new place.
  Ops<T>::Refresh(db, *object);
}

// The angle of a replayed turn: 90 x turns forward; 360 - 90 x turns back, so that no
// kind is ever given a negative angle. A whole number of turns is no turn.
std::int32_t ReplayAngle(std::int32_t turns, std::uint8_t undo) {
  // In C++ the remainder keeps the sign of the dividend, so 4 is added before the second
  // remainder. For turns = -1 this gives -1, then 3, then 3; for turns = 5 it gives 1, then 5,
  // then 1.
  const std::int32_t quarter = ((turns % 4) + 4) % 4;
  // One quarter gives 90 on redo and 270 on undo, which add up to a full circle. With quarter 0
  // the undo value 360 is reduced to 0, which callers take as no turn.
  return undo == 1 ? (360 - 90 * quarter) % 360 : 90 * quarter;
}

// A component's Rotate takes a third argument, so it needs its own overload; the template below
// serves the other kinds.
void TurnObject(TSchComponent& component, const TPoint& center, std::int32_t angle) {
  component.Rotate(center, angle, 0);  // about the recorded point, not its own origin
}
template <class T>
void TurnObject(T& object, const TPoint& center, std::int32_t angle) {
  object.Rotate(center, angle);
}

// A component's turn lays its designator and comment out anew beside the part:
// the record's copy keeps the places the replay is to give them, and takes the
// places they leave (the record's copy holds the texts as before the turn).
void TurnAndExchangeTextPlaces(TSchComponent& object, TSchComponent& payload, std::int32_t angle, const TPoint& center) {
  // Read before the turn, which lays the texts out anew and would lose the places they have now.
  const TSchComponent::TTextPlaces left = object.GetTextPlaces();
  if (angle != 0) TurnObject(object, center, angle);
  // The payload's places go in after the turn, so they override the automatic layout. The places
  // saved above then go into the payload, which leaves it ready for a replay in the opposite
  // direction. The swap takes place even when the angle is 0.
  object.SetTextPlaces(payload.GetTextPlaces());
  payload.SetTextPlaces(left);
}
template <class T>
void TurnAndExchangeTextPlaces(T& object, T&, std::int32_t angle, const TPoint& center) {
  // Other kinds keep no text places in the record, so the payload is left untouched and only a
  // real turn is carried out.
  if (angle != 0) TurnObject(object, center, angle);
}

template <class T>
void RotateObject(TToldanDataBase& db, T& payload, const TR_Command& command, std::uint8_t undo) {
  T* object = Ops<T>::Find(db, payload.GetId());
  if (object == nullptr) return;
  // The payload isn't const here because a component's turn writes the replaced text places back
  // into it.
  TurnAndExchangeTextPlaces(*object, payload, ReplayAngle(command.Turns, undo), TPoint{command.CenterX, command.CenterY});
  Ops<T>::Refresh(db, *object);
}

// The owner's text a text command concerns; nil when the owner is gone.
TText* OwnerText(TToldanDataBase& db, const TR_Command& command) {
  // Expects command.Text to be set; Apply checks this before each call. The owner id doesn't say
  // what kind of object it names, so the command code decides whether a component or a sheet
  // symbol is searched.
  const std::int32_t owner = command.Text->GetOwnerId();
  switch (command.Code) {
    case kCodeDesignatorMoved:
    case kCodeDesignatorChanged:
    case kCodeDesignatorRotated:
      if (TSchComponent* component = db.FindComponentById(owner)) return &component->GetDesignatorText();
      return nullptr;
    case kCodeCommentMoved:
    case kCodeCommentChanged:
    case kCodeCommentRotated:
      if (TSchComponent* component = db.FindComponentById(owner)) return &component->GetCommentText();
      return nullptr;
    case kCodeSymbolDesignatorMoved:
    case kCodeSymbolDesignatorChanged:
      if (TSheetSymbol* symbol = db.FindSheetSymbolById(owner)) return &symbol->GetDesignatorText();
      return nullptr;
    case kCodeSymbolFileNameMoved:
    case kCodeSymbolFileNameChanged:
      if (TSheetSymbol* symbol = db.FindSheetSymbolById(owner)) return &symbol->GetFileNameText();
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

void TUndoRedoOperateObject::ExchangeEntryPlace(TSheetEntry& entry) {
  if (DataBase == nullptr) return;
  TSheetSymbol* symbol = DataBase->FindSheetSymbolById(entry.GetOwnerId());
  TSheetEntry* live = symbol != nullptr ? symbol->FindEntry(entry.GetId()) : nullptr;
  if (live == nullptr) return;
  // The live place is saved before it is overwritten, then stored in the payload. Since this is a
  // plain swap, the same call serves undo and redo: each run leaves the payload holding the place
  // to go back to.
  const std::uint8_t side = live->GetSide();
  const std::int32_t position = live->GetPosition();
  const TPoint location = live->GetLocation();
  live->SetSide(entry.GetSide());
  live->SetPosition(entry.GetPosition());
  live->SetLocation(entry.GetLocation());
  entry.SetSide(side);
  entry.SetPosition(position);
  entry.SetLocation(location);
}

void TUndoRedoOperateObject::Apply(TR_Command& command, std::uint8_t undo) {
  // DataBase must be set by now; Undo and Redo check it before calling.
  TToldanDataBase& db = *DataBase;
  switch (command.Code) {
// Three codes per kind are derived from its Added code. Undoing an addition and redoing a deletion
// both delete; the opposite pair re-adds. Only an undone deletion also calls Place, because the
// re-added object stands last and has to return to its recorded position. The changed case makes
// the same exchange in either direction, so it doesn't look at undo.
#define SCH_UNDO_DISPATCH(Slot, Class, Added, Moved, Rotated)                 \
  case Added:                                                                 \
    if (!command.Slot) return;                                                \
    if (undo == 1)                                                            \
      Ops<Class>::Delete(db, *command.Slot);                                  \
    else                                                                      \
      Ops<Class>::ReAdd(db, *command.Slot);                                   \
    return;                                                                   \
  case Added + kDeletedOffset:                                                \
    if (!command.Slot) return;                                                \
    if (undo == 1) {                                                          \
      Ops<Class>::ReAdd(db, *command.Slot);                                   \
      Ops<Class>::Place(db, command.Place);                                   \
    } else {                                                                  \
      Ops<Class>::Delete(db, *command.Slot);                                  \
    }                                                                         \
    return;                                                                   \
  case Added + kChangedOffset:                                                \
    if (command.Slot) Ops<Class>::Exchange(db, *command.Slot);                \
    return;
    // Written once per kind in the list, each with its own payload slot. An empty slot makes the
    // command do nothing.
    SCH_UNDO_KINDS(SCH_UNDO_DISPATCH)
#undef SCH_UNDO_DISPATCH
#define SCH_UNDO_MOVE_DISPATCH(Slot, Class, Added, Moved, Rotated)            \
  case Moved:                                                                 \
    if (command.Slot) MoveObject(db, *command.Slot, command, undo);           \
    return;                                                                   \
  case Rotated:                                                               \
    if (command.Slot) RotateObject(db, *command.Slot, command, undo);         \
    return;
    // Sheet entries (90) move by exchanging places and never turn.
    SCH_UNDO_MOVE_DISPATCH(Line, TLine, 1, 71, 99)
    SCH_UNDO_MOVE_DISPATCH(Arc, TArc, 2, 72, 100)
    SCH_UNDO_MOVE_DISPATCH(EllipticalArc, TEllipticalArc, 3, 73, 101)
    SCH_UNDO_MOVE_DISPATCH(PieChart, TPieChart, 4, 74, 102)
    SCH_UNDO_MOVE_DISPATCH(Rectangle, TRectangle, 5, 75, 103)
    SCH_UNDO_MOVE_DISPATCH(RoundRectangle, TRoundRectangle, 6, 76, 104)
    SCH_UNDO_MOVE_DISPATCH(Polygon, TPolygon, 7, 77, 105)
    SCH_UNDO_MOVE_DISPATCH(Text, TText, 8, 78, 106)
    SCH_UNDO_MOVE_DISPATCH(Elliptical, TElliptical, 9, 79, 107)
    SCH_UNDO_MOVE_DISPATCH(Bus, TBus, 11, 81, 109)
    SCH_UNDO_MOVE_DISPATCH(BusEntry, TBusEntry, 12, 82, 110)
    SCH_UNDO_MOVE_DISPATCH(Component, TSchComponent, 13, 80, 108)
    SCH_UNDO_MOVE_DISPATCH(Junction, TJunction, 14, 83, 111)
    SCH_UNDO_MOVE_DISPATCH(PowerPort, TPowerPort, 15, 84, 112)
    SCH_UNDO_MOVE_DISPATCH(Wire, TWire, 16, 85, 113)
    SCH_UNDO_MOVE_DISPATCH(NetLabel, TNetLabel, 17, 86, 114)
    SCH_UNDO_MOVE_DISPATCH(Port, TPort, 18, 89, 117)
    SCH_UNDO_MOVE_DISPATCH(SheetSymbol, TSheetSymbol, 19, 87, 115)
    SCH_UNDO_MOVE_DISPATCH(NoERC, TNoERC, 21, 88, 116)
#undef SCH_UNDO_MOVE_DISPATCH
    case 90:
      // A swap needs no direction, so undo isn't passed on.
      if (command.SheetEntry) ExchangeEntryPlace(*command.SheetEntry);
      return;
    case kCodeCommentMoved:
    case kCodeDesignatorMoved:
    case kCodeSymbolDesignatorMoved:
    case kCodeSymbolFileNameMoved:
      if (!command.Text) return;
      // The live text is moved by the recorded offset, not set to a stored place. If its owner no
      // longer exists, nothing happens.
      if (TText* text = OwnerText(db, command)) {
        if (undo == 1)
          text->MoveBy(-command.OffsetX, -command.OffsetY);
        else
          text->MoveBy(command.OffsetX, command.OffsetY);
      }
      return;
    case kCodeDesignatorChanged:
    case kCodeCommentChanged:
    case kCodeSymbolDesignatorChanged:
    case kCodeSymbolFileNameChanged:
      if (!command.Text) return;
      // The payload and the owner's live text trade contents, so the next replay of this command,
      // in the other direction, trades them back.
      if (TText* text = OwnerText(db, command)) text->Exchange(*command.Text);
      return;
    case kCodeCommentRotated:
    case kCodeDesignatorRotated:
      if (!command.Text) return;
      if (TText* text = OwnerText(db, command)) {
        // Only component texts have turn codes. Unlike a whole component's turn, this exchanges no
        // places, so the angle alone must reverse the step.
        const std::int32_t angle = ReplayAngle(command.Turns, undo);
        if (angle != 0) text->Rotate(TPoint{command.CenterX, command.CenterY}, angle);
      }
      return;
    // An unknown code changes nothing, but the caller still steps the log past it, so it can't
    // block the commands behind it.
    default:
      return;
  }
}

void TUndoRedoOperateObject::Undo(std::uint8_t enabled, std::int32_t& allowance) {
  if (enabled != 1 || Log == nullptr || DataBase == nullptr || Log->GetCanUndo() != 1) return;
  const TR_Command* newest = Log->GetUndoCommand();
  if (newest == nullptr || allowance <= 0) return;
  // Read before the loop, because each StepBack makes another command the newest. A Group of 0 or
  // less counts as a single step.
  const std::int32_t steps = std::max<std::int32_t>(newest->Group, 1);
  // A batch is opened only for a real group. The loop below leaves by its condition or by break,
  // so the matching EndEditBatch is reached in both cases.
  if (steps > 1) DataBase->BeginEditBatch();
  for (std::int32_t i = 0; i < steps && Log->GetCanUndo() == 1; ++i) {
    TR_Command* command = Log->GetUndoCommand();
    if (command == nullptr) break;
    // Applied before the log moves, while this is still the command the log offers for undo.
    Apply(*command, 1);
    Log->StepBack();
  }
  if (steps > 1) DataBase->EndEditBatch();
  // Counts user actions, not commands: undoing a group of three takes an allowance of 5 to 4.
  --allowance;
}

void TUndoRedoOperateObject::Redo(std::uint8_t enabled, std::int32_t& allowance) {
  if (enabled != 1 || Log == nullptr || DataBase == nullptr || Log->GetCanRedo() != 1) return;
  // The allowance can't be raised beyond the log's undo limit; once it is there, redo does
  // nothing.
  if (allowance >= Log->GetUndoLimit()) return;
  const TR_Command* oldest = Log->GetRedoCommand();
  if (oldest == nullptr) return;
  // Redo takes the count from the oldest command of the group, while Undo takes it from the
  // newest. Both ends must therefore carry the group's size: with 3 on the last but 1 on the
  // first, undo would reverse three commands and redo only one of them.
  const std::int32_t steps = std::max<std::int32_t>(oldest->Group, 1);
  if (steps > 1) DataBase->BeginEditBatch();
  for (std::int32_t i = 0; i < steps && Log->GetCanRedo() == 1; ++i) {
    TR_Command* command = Log->GetRedoCommand();
    if (command == nullptr) break;
    Apply(*command, 0);
    // Moves the log on only after the command has been applied, so that the next pass gets the
    // following one.
    Log->StepForward();
  }
  if (steps > 1) DataBase->EndEditBatch();
  ++allowance;
}

}  // namespace schematic
