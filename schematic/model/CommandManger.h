#pragma once
// The undo and redo log of one sheet. Each command holds a private copy of the object it
// concerns (as it was when recorded), an operation code, the numbers that reverse the
// edit (an offset, or a centre and quarter turns) and the size of the user action it
// belongs to. The log never touches the sheet; TUndoRedoOperateObject replays it.

#include <cstdint>
#include <memory>
#include <vector>

namespace schematic {

class TLine;
class TArc;
class TEllipticalArc;
class TPieChart;
class TRectangle;
class TRoundRectangle;
class TPolygon;
class TText;
class TElliptical;
class TBus;
class TBusEntry;
class TSchComponent;
class TJunction;
class TPowerPort;
class TWire;
class TNetLabel;
class TPort;
class TSheetSymbol;
class TSheetEntry;
class TNoERC;

// The twenty kinds of the log: payload slot, class, and the codes of the added, moved
// and rotated families (deleted = added + 21, changed = added + 42; 0: no rotation).
#define SCH_UNDO_KINDS(X)                                  \
  X(Line, TLine, 1, 71, 99)                                \
  X(Arc, TArc, 2, 72, 100)                                 \
  X(EllipticalArc, TEllipticalArc, 3, 73, 101)             \
  X(PieChart, TPieChart, 4, 74, 102)                       \
  X(Rectangle, TRectangle, 5, 75, 103)                     \
  X(RoundRectangle, TRoundRectangle, 6, 76, 104)           \
  X(Polygon, TPolygon, 7, 77, 105)                         \
  X(Text, TText, 8, 78, 106)                               \
  X(Elliptical, TElliptical, 9, 79, 107)                   \
  X(Bus, TBus, 11, 81, 109)                                \
  X(BusEntry, TBusEntry, 12, 82, 110)                      \
  X(Component, TSchComponent, 13, 80, 108)                 \
  X(Junction, TJunction, 14, 83, 111)                      \
  X(PowerPort, TPowerPort, 15, 84, 112)                    \
  X(Wire, TWire, 16, 85, 113)                              \
  X(NetLabel, TNetLabel, 17, 86, 114)                      \
  X(Port, TPort, 18, 89, 117)                              \
  X(SheetSymbol, TSheetSymbol, 19, 87, 115)                \
  X(SheetEntry, TSheetEntry, 20, 90, 0)                    \
  X(NoERC, TNoERC, 21, 88, 116)

// Codes of the texts of components and sheet symbols, whose payload is in the text slot.
constexpr std::int32_t kCodeCommentMoved = 91;
constexpr std::int32_t kCodeDesignatorMoved = 92;
constexpr std::int32_t kCodeSymbolDesignatorMoved = 93;
constexpr std::int32_t kCodeSymbolFileNameMoved = 94;
constexpr std::int32_t kCodeDesignatorChanged = 95;
constexpr std::int32_t kCodeCommentChanged = 96;
constexpr std::int32_t kCodeSymbolDesignatorChanged = 97;
constexpr std::int32_t kCodeSymbolFileNameChanged = 98;
constexpr std::int32_t kCodeCommentRotated = 119;
constexpr std::int32_t kCodeDesignatorRotated = 120;
constexpr std::int32_t kDeletedOffset = 21;
constexpr std::int32_t kChangedOffset = 42;

class TR_Command {
 public:
  TR_Command();
  ~TR_Command();
  TR_Command(const TR_Command&) = delete;
  TR_Command& operator=(const TR_Command&) = delete;

  void SetGroup(std::int32_t value) { Group = value; }

  // Exactly one slot holds the payload, owned; the one of the code's kind.
#define SCH_UNDO_SLOT(Slot, Class, Added, Moved, Rotated) std::unique_ptr<Class> Slot;
  SCH_UNDO_KINDS(SCH_UNDO_SLOT)
#undef SCH_UNDO_SLOT
  std::int32_t OffsetX = 0;  // of a moved command, sheet units
  std::int32_t OffsetY = 0;
  std::int32_t CenterX = 0;  // of a rotated command
  std::int32_t CenterY = 0;
  std::int32_t Turns = 0;    // quarter turns, counter-clockwise
  std::int32_t Place = -1;   // of a deleted command: the object's index in its list, -1 unknown
  std::int32_t Code = 0;
  std::int32_t Group = 1;    // size of the user action
};

class TCommandManger {
 public:
  TCommandManger() = default;
  ~TCommandManger() { Clear(); }
  TCommandManger(const TCommandManger&) = delete;
  TCommandManger& operator=(const TCommandManger&) = delete;

  // Frees every command, last to first; positions and flags back to 0.
  void Clear();
  std::int32_t GetCommandCount() const { return static_cast<std::int32_t>(Commands.size()); }
  // Nil outside the list.
  TR_Command* GetCommand(std::int32_t index) const;
  // The command the next undo takes (index current - 1) and the one the next redo
  // takes (index current); nil when there is none.
  TR_Command* GetUndoCommand() const { return GetCommand(CurrentPosition - 1); }
  TR_Command* GetRedoCommand() const { return GetCommand(RedoPosition - 1); }
  // After one command was undone, and after one was recorded or redone.
  void StepBack();
  void StepForward();
  // Frees the commands at and after the current position when any were undone.
  void DropRedoTail();

  std::int32_t GetCurrentPosition() const { return CurrentPosition; }
  std::int32_t GetRedoPosition() const { return RedoPosition; }
  std::uint8_t GetCanUndo() const { return CanUndo; }
  std::uint8_t GetCanRedo() const { return CanRedo; }
  std::int32_t GetUndoLimit() const { return UndoLimit; }
  void SetUndoLimit(std::int32_t value) { UndoLimit = value; }

  // Recording: nil records nothing. The command holds a copy of the object with its id.
#define SCH_UNDO_RECORD(Slot, Class, Added, Moved, Rotated)                                       \
  void RecordAdded(const Class* object, std::int32_t group);                                     \
  /* place: the object's index in its list, put back there on undo (-1: at the end) */          \
  void RecordDeleted(const Class* object, std::int32_t group, std::int32_t place = -1);          \
  void RecordChanged(const Class* object, std::int32_t group);                                   \
  void RecordMoved(const Class* object, std::int32_t offsetX, std::int32_t offsetY, std::int32_t group);
  SCH_UNDO_KINDS(SCH_UNDO_RECORD)
#undef SCH_UNDO_RECORD
#define SCH_UNDO_RECORD_ROTATED(Slot, Class, Added, Moved, Rotated)                                   \
  void RecordRotated(const Class* object, std::int32_t centerX, std::int32_t centerY, std::int32_t turns, \
                     std::int32_t group);
  // A sheet entry has no rotated command: recording one records nothing.
  SCH_UNDO_KINDS(SCH_UNDO_RECORD_ROTATED)
#undef SCH_UNDO_RECORD_ROTATED

  // Texts of components and sheet symbols: moved and rotated keep only the owner's id,
  // changed a full copy of the text.
  void RecordDesignatorMoved(const TText* text, std::int32_t offsetX, std::int32_t offsetY, std::int32_t group);
  void RecordCommentMoved(const TText* text, std::int32_t offsetX, std::int32_t offsetY, std::int32_t group);
  void RecordSymbolDesignatorMoved(const TText* text, std::int32_t offsetX, std::int32_t offsetY,
                                   std::int32_t group);
  void RecordSymbolFileNameMoved(const TText* text, std::int32_t offsetX, std::int32_t offsetY,
                                 std::int32_t group);
  void RecordDesignatorChanged(const TText* text, std::int32_t group);
  void RecordCommentChanged(const TText* text, std::int32_t group);
  void RecordSymbolDesignatorChanged(const TText* text, std::int32_t group);
  void RecordSymbolFileNameChanged(const TText* text, std::int32_t group);
  void RecordDesignatorRotated(const TText* text, std::int32_t centerX, std::int32_t centerY, std::int32_t turns,
                               std::int32_t group);
  void RecordCommentRotated(const TText* text, std::int32_t centerX, std::int32_t centerY, std::int32_t turns,
                            std::int32_t group);

 private:
  void Append(std::unique_ptr<TR_Command> command);
  void RecordTextMoved(const TText* text, std::int32_t code, std::int32_t offsetX, std::int32_t offsetY,
                       std::int32_t group);
  void RecordTextChanged(const TText* text, std::int32_t code, std::int32_t group);
  void RecordTextRotated(const TText* text, std::int32_t code, std::int32_t centerX, std::int32_t centerY,
                         std::int32_t turns, std::int32_t group);

  std::int32_t CurrentPosition = 0;  // commands in effect
  std::int32_t RedoPosition = 0;     // current + 1 after any step
  std::vector<std::unique_ptr<TR_Command>> Commands;
  std::uint8_t CanUndo = 0;
  std::uint8_t CanRedo = 0;
  std::int32_t UndoLimit = 5000;
};

}  // namespace schematic
