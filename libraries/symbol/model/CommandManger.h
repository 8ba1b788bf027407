#pragma once
// The symbol editor's undo log: one command per edited object of the part being edited,
// each holding its own copy of the object (with the object's id), a code that says what
// happened to which kind, and the size of the user action it belongs to. Every command
// of one action carries the same group size, so that one undo or redo takes them all.
// The log never touches a part; TUndoRedoOperateObject replays it.
//
// Codes: block base + kind slot (line 1 .. pin 10). Bases: placed 0, deleted 10, state
// before a change 20, moved 30, state before a grip edit 40, rotated 50.

#include <cstdint>
#include <memory>
#include <vector>

#include "schematic/model/Arc.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Line.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/Text.h"

namespace symvar {

// The ten kinds: the part's member word, class, slot in a block of codes, payload field.
#define SYMVAR_UNDO_KINDS(X)                                                  \
  X(Line, schematic::TLine, 1, LineCopy)                                      \
  X(Arc, schematic::TArc, 2, ArcCopy)                                         \
  X(EllipticalArc, schematic::TEllipticalArc, 3, EllipticalArcCopy)           \
  X(PieChart, schematic::TPieChart, 4, PieCopy)                               \
  X(Rectangle, schematic::TRectangle, 5, RectangleCopy)                       \
  X(RoundRectangle, schematic::TRoundRectangle, 6, RoundRectangleCopy)        \
  X(Polygon, schematic::TPolygon, 7, PolygonCopy)                             \
  X(Text, schematic::TText, 8, TextCopy)                                      \
  X(Elliptical, schematic::TElliptical, 9, EllipseCopy)                       \
  X(Pin, schematic::TPin, 10, PinCopy)

constexpr std::int32_t kUndoPlaced = 0;
constexpr std::int32_t kUndoDeleted = 10;
constexpr std::int32_t kUndoBefore = 20;
constexpr std::int32_t kUndoMoved = 30;
constexpr std::int32_t kUndoAfterGrip = 40;
constexpr std::int32_t kUndoRotated = 50;

class TR_Command {
 public:
  TR_Command();
  ~TR_Command();
  TR_Command(const TR_Command&) = delete;
  TR_Command& operator=(const TR_Command&) = delete;

  // Only the slot of the code's kind holds a copy; the command owns it.
#define SYMVAR_UNDO_SLOT(Word, Class, Slot, Field) std::unique_ptr<Class> Field;
  SYMVAR_UNDO_KINDS(SYMVAR_UNDO_SLOT)
#undef SYMVAR_UNDO_SLOT
  std::int32_t OffsetX = 0;  // of a move, world units
  std::int32_t OffsetY = 0;
  std::int32_t PivotX = 0;   // of a rotation
  std::int32_t PivotY = 0;
  std::int32_t QuarterTurns = 1;  // counter-clockwise
  std::int32_t Code = 0;          // 1..60
  std::int32_t GroupSize = 1;     // commands in the user action
  // The part the edit was made in, as the log's user names it (nil: not known, or
  // the part is gone).
  const void* Place = nullptr;
  // 1 once the part the edit was made in is gone: a step passes it by.
  std::uint8_t PlaceGone = 0;
};

class TCommandManger {
 public:
  TCommandManger() = default;
  ~TCommandManger();
  TCommandManger(const TCommandManger&) = delete;
  TCommandManger& operator=(const TCommandManger&) = delete;

  // Nothing for nil; otherwise a copy of the object with its id is appended after the
  // commands that could still be redone are dropped.
#define SYMVAR_UNDO_RECORD(Word, Class, Slot, Field)                                                   \
  void RecordPlaced(const Class* object, std::int32_t groupSize);                                     \
  void RecordDeleted(const Class* object, std::int32_t groupSize);                                    \
  void RecordBefore(const Class* object, std::int32_t groupSize);                                     \
  void RecordAfter(const Class* object, std::int32_t groupSize);                                      \
  void RecordMoved(const Class* object, std::int32_t offsetX, std::int32_t offsetY, std::int32_t groupSize); \
  void RecordRotated(const Class* object, std::int32_t pivotX, std::int32_t pivotY, std::int32_t quarterTurns, \
                     std::int32_t groupSize);
  SYMVAR_UNDO_KINDS(SYMVAR_UNDO_RECORD)
#undef SYMVAR_UNDO_RECORD

  // The command the next undo takes (index Position - 1) and the one the next redo
  // takes (index RedoPosition - 1); nil when there is none.
  TR_Command* GetUndoCommand() const { return GetCommand(Position - 1); }
  TR_Command* GetRedoCommand() const { return GetCommand(RedoPosition - 1); }
  TR_Command* GetCommand(std::int32_t index) const;
  std::int32_t GetCommandCount() const { return static_cast<std::int32_t>(Commands.size()); }

  // After one command was undone, and after one was recorded or redone.
  void StepBack();
  void StepForward();
  // Frees the commands from index RedoPosition - 1 on while any can be redone.
  void DropRedo();

  // The part the commands recorded from now on are made in; each command keeps it,
  // so that a step can make that part current before it replays them.
  void SetPlace(const void* place) { Place = place; }
  const void* GetPlace() const { return Place; }
  // The part is gone: its commands keep no place and are marked gone.
  void ForgetPlace(const void* place);

  std::int32_t GetPosition() const { return Position; }
  std::int32_t GetRedoPosition() const { return RedoPosition; }
  std::uint8_t CanUndo() const { return UndoFlag; }
  std::uint8_t CanRedo() const { return RedoFlag; }

 private:
  void Append(std::unique_ptr<TR_Command> command);

  std::int32_t Position = 0;      // commands in effect
  std::int32_t RedoPosition = 0;  // Position + 1 after a forward step
  std::uint8_t UndoFlag = 0;
  std::uint8_t RedoFlag = 0;
  const void* Place = nullptr;
  std::vector<std::unique_ptr<TR_Command>> Commands;
};

}  // namespace symvar
