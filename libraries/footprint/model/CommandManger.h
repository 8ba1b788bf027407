#pragma once
// The footprint editor's undo and redo log. Each recorded command holds one
// payload for one object of the footprint in hand: a whole copy of the object
// (added, deleted, modified) or a compact record of a move or a rotation. The
// editing frame replays commands backwards for undo and forwards for redo, a whole
// group (the commands of one user action) at a time. The board editor keeps a log
// of its own (board/model/document), whose compact record this log shares.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/document/UndoRecords.h"
#include "board/model/pads/Pad.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"

namespace fotrel {

// The compact payload of a move or rotation is the board log's record: the
// object's id with the offset applied (DX, DY), or the centre and the angle
// (1/10000 degree) applied.
using board::TCodeStoreObject;

// Operation codes: a block of ten per record type, the kind's place in the block.
enum TCommandType : std::int32_t { ctAdded = 0, ctDeleted = 10, ctModified = 20, ctMoved = 30, ctRotated = 40 };
enum TCommandKind : std::int32_t { ckLine = 1, ckArc = 2, ckRectangle = 4, ckPolygon = 6, ckText = 7, ckPad = 9, ckCircle = 10 };

constexpr std::int32_t CommandCode(TCommandType type, TCommandKind kind) {
  return static_cast<std::int32_t>(type) + static_cast<std::int32_t>(kind);
}
// The record type and object kind of a code 1..50 (codes of unused places give
// a kind that is none of TCommandKind).
constexpr TCommandType CommandTypeOf(std::int32_t code) { return TCommandType((code - 1) / 10 * 10); }
constexpr std::int32_t CommandKindOf(std::int32_t code) { return code - (code - 1) / 10 * 10; }

// The object kinds with their classes; the log's per-kind operations are declared
// from this list.
#define FOTREL_COMMAND_KINDS(X)      \
  X(Line, board::TPCBLine, ckLine)   \
  X(Arc, board::TPCBArc, ckArc)      \
  X(Rectangle, board::TPCBRectangle, ckRectangle) \
  X(Polygon, board::TPCBPolygon, ckPolygon)       \
  X(Text, board::TPCBText, ckText)   \
  X(Pad, board::TPad, ckPad)         \
  X(Circle, board::TPCBCircle, ckCircle)

// One recorded command: its code, its group value (the number of commands the
// same user action recorded) and exactly one payload.
class TR_Command {
 public:
  TR_Command() = default;  // no payload, code 0, group 1
  TR_Command(const TR_Command&) = delete;
  TR_Command& operator=(const TR_Command&) = delete;

  std::int32_t Code = 0;
  std::int32_t Group = 1;
  std::unique_ptr<board::TPad> Pad;
  std::unique_ptr<board::TPCBLine> Line;
  std::unique_ptr<board::TPCBText> Text;
  std::unique_ptr<board::TPCBArc> Arc;
  std::unique_ptr<board::TPCBPolygon> Polygon;
  std::unique_ptr<board::TPCBRectangle> Rectangle;
  std::unique_ptr<board::TPCBCircle> Circle;
  std::unique_ptr<TCodeStoreObject> Store;
};

class TCommandManger {
 public:
  TCommandManger() = default;
  TCommandManger(const TCommandManger&) = delete;
  TCommandManger& operator=(const TCommandManger&) = delete;

  // Per kind: added, deleted and modified record a whole copy of the object with
  // its id (the added object, the one about to go, the one before its change);
  // moved records the offset applied, rotated the centre and the angle applied (in
  // degrees, stored in 1/10000 degree rounded). A nil object records nothing. A pad
  // copy of added and deleted shares the footprint's pad-stack table and is bound
  // to the same pad stack; that of modified holds the stored pad fields only.
#define FOTREL_DECLARE_RECORDS(Kind, Class, Code)                                                        \
  void Record##Kind##Added(const Class* object, std::int32_t group);                                   \
  void Record##Kind##Deleted(const Class* object, std::int32_t group);                                 \
  void Record##Kind##Modified(const Class* object, std::int32_t group);                                \
  void Record##Kind##Moved(const Class* object, std::int32_t dx, std::int32_t group, std::int32_t dy); \
  void Record##Kind##Rotated(const Class* object, std::int32_t cx, std::int32_t group, double angle,   \
                             std::int32_t cy);
  FOTREL_COMMAND_KINDS(FOTREL_DECLARE_RECORDS)
#undef FOTREL_DECLARE_RECORDS

  // Frees every command; both positions and both flags 0.
  void Clear();
  // The command at index current - 1 / redo position - 1; nil outside the list.
  TR_Command* GetUndoCommand() const;
  TR_Command* GetRedoCommand() const;
  // After one command was undone: redo position := current, current - 1, can-redo
  // 1; can-undo 0 once the redo position is 1 or less.
  void StepBack();
  // After one command was recorded or redone: current + 1, redo position :=
  // current + 1, can-undo 1; can-redo 0 once current reaches the command count.
  void StepForward();
  // With can-redo 1, frees every command from index redo position - 1 to the end.
  void DropRedoTail();

  std::int32_t GetCurrent() const { return Current; }
  std::int32_t GetRedoPosition() const { return RedoPosition; }
  std::uint8_t GetCanUndo() const { return CanUndo; }
  std::uint8_t GetCanRedo() const { return CanRedo; }
  std::int32_t GetCommandCount() const { return static_cast<std::int32_t>(Commands.size()); }
  TR_Command* GetCommand(std::int32_t index) const;

 private:
  void Record(std::unique_ptr<TR_Command> command);

  std::int32_t Current = 0;
  std::int32_t RedoPosition = 0;
  std::uint8_t CanUndo = 0;
  std::uint8_t CanRedo = 0;
  std::vector<std::unique_ptr<TR_Command>> Commands;  // oldest first
};

}  // namespace fotrel
