#pragma once
// The undo and redo log of a board document. Every edit is recorded as one or
// more commands; a command holds an operation code and exactly one payload, a
// whole copy of the object or a small record (UndoRecords.h). The commands of
// one user action are consecutive and each carries the action's size, the
// number of commands it is made of; one undo or redo steps over that many.
//
// The log only stores and navigates; its owner applies a command forwards or
// backwards by its code. There is one line of history: recording after undos
// first drops the undone commands. Replay finds live objects by the identifiers
// the copies carry, never by address, so every copy is given the live object's
// identifiers when it is made (shapes and dimensions their id, copper shapes
// also their net, pads their pad number, figures their sequence number, tracks
// their track id with their links to live pads cleared).
//
// Operation codes (1..155) are the values of TUndoCode; the record operations
// carry the event names. Codes 3, 5, 8, 13, 15, 18, 23, 25, 28, 29, 33, 35, 38,
// 39, 42, 44 and 45 are never recorded; 72 and 154 have no record operation.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"

namespace board {

template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
class TElecPad;
class TPCBLine;
class TPCBText;
class TPCBArc;
class TPCBPolygon;
class TPCBRectangle;
class TPCBCircle;
class TElecVia;
class TSigFly;
class TTrack;
class TBaseTrack;
class TTrackSeg;
class TCodeStoreObject;
class TTrackStartAndEndInfo;
class TModifyPadInfo;
class TCoordinate;
class TDimension;
class TLinear;
class TAngular;
class TRadial;
class TLeader;
class TDatum;
class TBaseline;
class TCenter;
class TLinearDiameter;
class TRadialDiameter;
class TStackNet;
class TDelNeadleInNetClass;
class TElecPadInfo;
class TPCBBoardOutLine;
class TPureTrack;
class TPCBComponent;
class TSingleNet;
class TPCBSplitMixPlane;
class TUserClasses;
class TComponentNetsState;
class TPourFillState;
class TPourDeletedState;
class TSmartCopper;

// The payload slots one class each: (class, slot).
#define BOARD_UNDO_PAYLOAD_SLOTS(X)                                                                          \
  X(TElecPad, Pad) X(TPCBLine, Line) X(TPCBText, Text) X(TPCBArc, Arc) X(TPCBPolygon, Polygon)               \
  X(TPCBRectangle, Rectangle) X(TPCBCircle, Circle) X(TElecVia, Via) X(TSigFly, Fly) X(TTrack, Track)        \
  X(TTrackSeg, Seg) X(TCodeStoreObject, CodeStore) X(TTrackStartAndEndInfo, TrackEnds)                      \
  X(TModifyPadInfo, ModifyPad) X(TCoordinate, Coordinate) X(TDimension, Dimension) X(TLinear, Linear)       \
  X(TAngular, Angular) X(TRadial, Radial) X(TLeader, Leader) X(TDatum, Datum) X(TBaseline, Baseline)        \
  X(TCenter, Center) X(TLinearDiameter, LinearDiameter) X(TRadialDiameter, RadialDiameter)                  \
  X(TStackNet, StackNet) X(TDelNeadleInNetClass, NetClassRemoval) X(TElecPadInfo, PadNet)                   \
  X(TPCBComponent, Component) X(TSingleNet, Net) X(TUserClasses, UserClasses) X(TFootprint, Footprint)      \
  X(TComponentNetsState, ComponentNets) X(TPourFillState, PourFill) X(TPourDeletedState, PourDeleted)

// One recorded edit: an operation code, the action size and one payload.
class TR_Command {
 public:
  TR_Command();
  ~TR_Command();
  TR_Command(const TR_Command&) = delete;
  TR_Command& operator=(const TR_Command&) = delete;

  std::uint16_t GetOperationCode() const { return OperationCode; }
  void SetOperationCode(std::uint16_t code) { OperationCode = code; }
  std::int32_t GetActionSize() const { return ActionSize; }
  void SetActionSize(std::int32_t size) { ActionSize = size; }

  // The payload slots; a recorded command fills exactly one.
  TElecPad* GetPad() const { return Pad.get(); }
  TPCBLine* GetLine() const { return Line.get(); }
  TPCBText* GetText() const { return Text.get(); }
  TPCBArc* GetArc() const { return Arc.get(); }
  TPCBPolygon* GetPolygon() const { return Polygon.get(); }
  TPCBRectangle* GetRectangle() const { return Rectangle.get(); }
  TPCBCircle* GetCircle() const { return Circle.get(); }
  TElecVia* GetVia() const { return Via.get(); }
  TSigFly* GetFly() const { return Fly.get(); }
  TTrack* GetTrack() const { return Track.get(); }
  TTrackSeg* GetSeg() const { return Seg.get(); }
  TPCBComponent* GetComponent() const { return Component.get(); }
  TSingleNet* GetNet() const { return Net.get(); }
  TCodeStoreObject* GetCodeStore() const { return CodeStore.get(); }
  TTrackStartAndEndInfo* GetTrackEnds() const { return TrackEnds.get(); }
  TModifyPadInfo* GetModifyPad() const { return ModifyPad.get(); }
  TCoordinate* GetCoordinate() const { return Coordinate.get(); }
  TDimension* GetDimension() const { return Dimension.get(); }
  TLinear* GetLinear() const { return Linear.get(); }
  TAngular* GetAngular() const { return Angular.get(); }
  TRadial* GetRadial() const { return Radial.get(); }
  TLeader* GetLeader() const { return Leader.get(); }
  TDatum* GetDatum() const { return Datum.get(); }
  TBaseline* GetBaseline() const { return Baseline.get(); }
  TCenter* GetCenter() const { return Center.get(); }
  TLinearDiameter* GetLinearDiameter() const { return LinearDiameter.get(); }
  TRadialDiameter* GetRadialDiameter() const { return RadialDiameter.get(); }
  TStackNet* GetStackNet() const { return StackNet.get(); }
  TDelNeadleInNetClass* GetNetClassRemoval() const { return NetClassRemoval.get(); }
  TElecPadInfo* GetPadNet() const { return PadNet.get(); }
  TUserClasses* GetUserClasses() const { return UserClasses.get(); }
  // 154: the other state of a component that took another footprint, with its
  // nets; no record operation makes it (the caller holds it in a command).
  TComponentNetsState* GetComponentNets() const { return ComponentNets.get(); }
  TFootprint* GetFootprint() const { return Footprint.get(); }
  // 155: a pour's poured copper before it was filled again.
  TPourFillState* GetPourFill() const { return PourFill.get(); }
  // 156: a pour deleted whole.
  TPourDeletedState* GetPourDeleted() const { return PourDeleted.get(); }
  // The footprint slot's payload handed over (code 153 swaps it with the
  // library's footprint while that is out of the library).
  std::unique_ptr<TFootprint> ReleaseFootprint();
  TPCBBoardOutLine* GetBoardOutline() const { return BoardOutline.get(); }
  TPCBBoardOutLine* GetOutlineCut() const { return OutlineCut.get(); }
  // A component that left the board (codes 85 and 113): its places in the
  // component classes (PlacesOf), to be put back at when it returns.
  const std::vector<std::int32_t>& GetComponentClassIDs() const { return ComponentClassIDs; }
  void SetComponentClassIDs(std::vector<std::int32_t> ids) { ComponentClassIDs = std::move(ids); }

  // Takes the payload into its slot (the two outline slots by name).
#define BOARD_UNDO_DECLARE_HOLD(Class, Slot) void Hold(std::unique_ptr<Class> payload);
  BOARD_UNDO_PAYLOAD_SLOTS(BOARD_UNDO_DECLARE_HOLD)
#undef BOARD_UNDO_DECLARE_HOLD
  void HoldBoardOutline(std::unique_ptr<TPCBBoardOutLine> payload);
  void HoldOutlineCut(std::unique_ptr<TPCBBoardOutLine> payload);

 private:
  friend class TCommandManger;

  std::unique_ptr<TElecPad> Pad;
  std::unique_ptr<TPCBLine> Line;
  std::unique_ptr<TPCBText> Text;
  std::unique_ptr<TPCBArc> Arc;
  std::unique_ptr<TPCBPolygon> Polygon;
  std::unique_ptr<TPCBRectangle> Rectangle;
  std::unique_ptr<TPCBCircle> Circle;
  std::unique_ptr<TElecVia> Via;
  std::unique_ptr<TSigFly> Fly;
  std::unique_ptr<TTrack> Track;
  std::unique_ptr<TTrackSeg> Seg;
  std::unique_ptr<TPCBComponent> Component;
  std::unique_ptr<TSingleNet> Net;
  std::unique_ptr<TCodeStoreObject> CodeStore;
  std::unique_ptr<TTrackStartAndEndInfo> TrackEnds;
  std::unique_ptr<TModifyPadInfo> ModifyPad;  // no operation records it
  std::unique_ptr<TCoordinate> Coordinate;
  std::unique_ptr<TDimension> Dimension;
  std::unique_ptr<TLinear> Linear;
  std::unique_ptr<TAngular> Angular;
  std::unique_ptr<TRadial> Radial;
  std::unique_ptr<TLeader> Leader;
  std::unique_ptr<TDatum> Datum;
  std::unique_ptr<TBaseline> Baseline;
  std::unique_ptr<TCenter> Center;
  std::unique_ptr<TLinearDiameter> LinearDiameter;
  std::unique_ptr<TRadialDiameter> RadialDiameter;
  std::unique_ptr<TStackNet> StackNet;
  std::unique_ptr<TDelNeadleInNetClass> NetClassRemoval;
  std::unique_ptr<TElecPadInfo> PadNet;
  std::unique_ptr<TUserClasses> UserClasses;
  std::unique_ptr<TFootprint> Footprint;
  std::unique_ptr<TComponentNetsState> ComponentNets;
  std::unique_ptr<TPourFillState> PourFill;
  std::unique_ptr<TPourDeletedState> PourDeleted;
  std::unique_ptr<TPCBBoardOutLine> BoardOutline;  // the main board outline
  std::unique_ptr<TPCBBoardOutLine> OutlineCut;    // one board outline cut
  std::vector<std::int32_t> ComponentClassIDs;
  std::int32_t ActionSize = 1;
  std::uint16_t OperationCode = 0;
  // The track the holding log counted this command under (codes 53 and 51):
  // its net and track ids as they were when it was appended, and the code.
  std::int64_t CountedTrack = 0;
  std::uint16_t CountedCode = 0;
};

// Whole copies: (record operation, code, class of the copy). 152 holds the
// user classes before a change; 153 a footprint a placement appended to the
// board's footprint library, with its id (the last one then).
#define BOARD_UNDO_COPY_RECORDS(X)                                                                           \
  X(RecordLineAdded, 1, TPCBLine) X(RecordArcAdded, 2, TPCBArc) X(RecordRectangleAdded, 4, TPCBRectangle)    \
  X(RecordPolygonAdded, 6, TPCBPolygon) X(RecordTextAdded, 7, TPCBText) X(RecordFreePadAdded, 9, TElecPad)   \
  X(RecordCircleAdded, 10, TPCBCircle) X(RecordLineDeleted, 11, TPCBLine) X(RecordArcDeleted, 12, TPCBArc)    \
  X(RecordRectangleDeleted, 14, TPCBRectangle) X(RecordPolygonDeleted, 16, TPCBPolygon)                      \
  X(RecordTextDeleted, 17, TPCBText) X(RecordFreePadDeleted, 19, TElecPad) X(RecordCircleDeleted, 20, TPCBCircle) \
  X(RecordLineChange, 21, TPCBLine) X(RecordArcChange, 22, TPCBArc) X(RecordRectangleChange, 24, TPCBRectangle) \
  X(RecordPolygonChange, 26, TPCBPolygon) X(RecordTextChange, 27, TPCBText) X(RecordCircleChange, 30, TPCBCircle) \
  X(RecordNetLineRemoved, 54, TPCBLine) X(RecordNetLineAdded, 55, TPCBLine) X(RecordNetArcRemoved, 57, TPCBArc) \
  X(RecordNetArcAdded, 58, TPCBArc) X(RecordNetCircleRemoved, 60, TPCBCircle)                                \
  X(RecordNetCircleAdded, 61, TPCBCircle) X(RecordNetRectangleRemoved, 63, TPCBRectangle)                    \
  X(RecordNetRectangleAdded, 64, TPCBRectangle) X(RecordNetPolygonRemoved, 66, TPCBPolygon)                  \
  X(RecordNetPolygonAdded, 67, TPCBPolygon) X(RecordTrackAdded, 41, TTrack) X(RecordTrackDeleted, 73, TTrack) \
  X(RecordTrack, 53, TTrack) X(RecordSegAdded, 47, TTrackSeg) X(RecordSegRemoved, 46, TTrackSeg)             \
  X(RecordSegChange, 146, TTrackSeg) X(RecordViaAdded, 48, TElecVia) X(RecordViaRemoved, 49, TElecVia)       \
  X(RecordViaTrimmed, 71, TElecVia) X(RecordViaChange, 151, TElecVia) X(RecordFlyAdded, 43, TSigFly)         \
  X(RecordFlyRemoved, 50, TSigFly) X(RecordFlyChange, 145, TSigFly) X(RecordDesignatorChange, 118, TPCBText)  \
  X(RecordCommentChange, 119, TPCBText) X(RecordNetDeleted, 110, TStackNet) X(RecordNetAdded, 114, TStackNet) \
  X(RecordNetPropertiesChange, 120, TStackNet) X(RecordNetClassRemoval, 111, TDelNeadleInNetClass)           \
  X(RecordPadLeftNet, 112, TElecPadInfo) X(RecordPadJoinedNet, 115, TElecPadInfo)                            \
  X(RecordCoordinateChange, 74, TCoordinate) X(RecordDimensionChange, 75, TDimension)                        \
  X(RecordLinearChange, 76, TLinear) X(RecordAngularChange, 77, TAngular) X(RecordRadialChange, 78, TRadial) \
  X(RecordLeaderChange, 79, TLeader) X(RecordDatumChange, 80, TDatum) X(RecordBaselineChange, 81, TBaseline) \
  X(RecordCenterChange, 82, TCenter) X(RecordLinearDiameterChange, 83, TLinearDiameter)                      \
  X(RecordRadialDiameterChange, 84, TRadialDiameter) X(RecordCoordinateAdded, 86, TCoordinate)               \
  X(RecordDimensionAdded, 87, TDimension) X(RecordLinearAdded, 88, TLinear) X(RecordAngularAdded, 89, TAngular) \
  X(RecordRadialAdded, 90, TRadial) X(RecordLeaderAdded, 91, TLeader) X(RecordDatumAdded, 92, TDatum)        \
  X(RecordBaselineAdded, 93, TBaseline) X(RecordCenterAdded, 94, TCenter)                                    \
  X(RecordLinearDiameterAdded, 95, TLinearDiameter) X(RecordRadialDiameterAdded, 96, TRadialDiameter)        \
  X(RecordCoordinateDeleted, 99, TCoordinate) X(RecordDimensionDeleted, 100, TDimension)                     \
  X(RecordLinearDeleted, 101, TLinear) X(RecordAngularDeleted, 102, TAngular) X(RecordRadialDeleted, 103, TRadial) \
  X(RecordLeaderDeleted, 104, TLeader) X(RecordDatumDeleted, 105, TDatum) X(RecordBaselineDeleted, 106, TBaseline) \
  X(RecordCenterDeleted, 107, TCenter) X(RecordLinearDiameterDeleted, 108, TLinearDiameter)                 \
  X(RecordRadialDiameterDeleted, 109, TRadialDiameter) X(RecordComponentAdded, 85, TPCBComponent)          \
  X(RecordComponentDeleted, 113, TPCBComponent) X(RecordComponentChange, 69, TPCBComponent)                 \
  X(RecordNetChange, 139, TSingleNet) X(RecordUserClassesChange, 152, TUserClasses)                         \
  X(RecordFootprintAdded, 153, TFootprint)

// Moves of one object kept as a compact record whose object identifier is the
// object's id: (record operation, code, class).
#define BOARD_UNDO_ID_MOVE_RECORDS(X)                                                                       \
  X(RecordLineMove, 31, TPCBLine) X(RecordArcMove, 32, TPCBArc) X(RecordRectangleMove, 34, TPCBRectangle)   \
  X(RecordPolygonMove, 36, TPCBPolygon) X(RecordCircleMove, 40, TPCBCircle)                                 \
  X(RecordNetLineMove, 56, TPCBLine) X(RecordNetArcMove, 59, TPCBArc) X(RecordNetCircleMove, 62, TPCBCircle) \
  X(RecordNetRectangleMove, 65, TPCBRectangle) X(RecordNetPolygonMove, 68, TPCBPolygon)                     \
  X(RecordLinearMove, 125, TLinear) X(RecordAngularMove, 126, TAngular) X(RecordRadialMove, 127, TRadial)   \
  X(RecordLeaderMove, 128, TLeader) X(RecordDatumMove, 129, TDatum) X(RecordBaselineMove, 130, TBaseline)   \
  X(RecordCenterMove, 131, TCenter) X(RecordLinearDiameterMove, 132, TLinearDiameter)                       \
  X(RecordRadialDiameterMove, 133, TRadialDiameter) X(RecordCoordinateMove, 134, TCoordinate)               \
  X(RecordDimensionMove, 135, TDimension)

// Moves of a track's figure: object identifier its sequence number, owner its
// track, with its net.
#define BOARD_UNDO_FIGURE_MOVE_RECORDS(X) \
  X(RecordSegMove, 147, TTrackSeg) X(RecordViaMove, 148, TElecVia) X(RecordFlyMove, 149, TSigFly)

class TCommandManger {
 public:
  TCommandManger() = default;
  ~TCommandManger() {
    ChangeHook = nullptr;
    Clear();
  }
  TCommandManger(const TCommandManger&) = delete;
  TCommandManger& operator=(const TCommandManger&) = delete;

  // Frees every command with its payload, last first; position and redo
  // position 0, both flags false.
  void Clear();
  // How many times the log has been emptied.
  std::uint64_t GetClearCount() const { return ClearCount; }
  std::int32_t GetCommandCount() const { return static_cast<std::int32_t>(Commands.size()); }
  // Nil outside 0..count-1.
  TR_Command* GetCommand(std::int32_t index) const;
  std::int32_t GetPosition() const { return Position; }
  std::int32_t GetRedoPosition() const { return RedoPosition; }
  bool GetCanUndo() const { return CanUndo != 0; }
  // Moves with every step, clear and removal of commands: what is kept about
  // the board beside the log (the router's obstacle models) is valid while it
  // has not moved.
  std::uint64_t GetGeneration() const { return Generation; }
  bool GetCanRedo() const { return CanRedo != 0; }
  // Called after every step and clear, when what can be undone or redone may
  // have changed; nil for none.
  void SetChangeHook(std::function<void()> hook) { ChangeHook = std::move(hook); }
  // The newest applied command (index position - 1) and the next one to apply
  // again (index redo position - 1); nil while the matching flag is false.
  TR_Command* GetLastDoneCommand() const;
  TR_Command* GetNextRedoCommand() const;
  void StepBack();
  void StepForward();
  // While redo is possible, frees the commands from index redo position - 1 to
  // the end, last first.
  void DropRedoPart();
  // Frees the command at the index and removes it; the positions stay (scratch
  // logs only). Nothing outside the list.
  void DeleteCommand(std::int32_t index);
  // DeleteCommand of every index whose flag is set, in one pass (flags past
  // the given ones are clear).
  void DeleteCommands(const std::vector<std::uint8_t>& drop);
  // Moves every command out of the log, oldest first; the log is then cleared.
  std::vector<std::unique_ptr<TR_Command>> TakeCommands();
  // Records a command made elsewhere (drops the redo part, appends, steps
  // forward). Nothing for nil.
  void AppendCommand(std::unique_ptr<TR_Command> command);
  // True when a command of code 53 whose track copy, or of code 51 whose end
  // record, has the track's net and track ids (a look-up in the counts kept
  // with the commands, not a walk of the log).
  bool IsTrackRecorded(const TBaseTrack* track) const;
  // Fills a live track from a plain copy: base data, the two flag bytes, copies
  // of the segments, flying lines and vias, figure count the number copied, no
  // links to live pads, the plain copy's track id.
  static void CopyTrackFromPlain(TTrack& track, const TPureTrack& plain);

  // Every record operation ignores a nil object and takes the action size last.
#define BOARD_UNDO_DECLARE_COPY(Name, Code, Class) void Name(const Class* object, std::int32_t actionSize);
  BOARD_UNDO_COPY_RECORDS(BOARD_UNDO_DECLARE_COPY)
#undef BOARD_UNDO_DECLARE_COPY
#define BOARD_UNDO_DECLARE_MOVE(Name, Code, Class)                                                        \
  void Name(const Class* object, std::int32_t dx, std::int32_t dy, std::int32_t centerX, std::int32_t centerY, \
            std::int32_t angle, std::int32_t actionSize);
  BOARD_UNDO_ID_MOVE_RECORDS(BOARD_UNDO_DECLARE_MOVE)
  BOARD_UNDO_FIGURE_MOVE_RECORDS(BOARD_UNDO_DECLARE_MOVE)
#undef BOARD_UNDO_DECLARE_MOVE

  // 37: a text's move; the owner is the component that owns the text, 0 for a
  // free text (the text itself does not know its owner).
  void RecordTextMove(const TPCBText* text, std::int32_t ownerID, std::int32_t dx, std::int32_t dy,
                      std::int32_t centerX, std::int32_t centerY, std::int32_t angle, std::int32_t actionSize);
  // 70: object = the pad's number, owner = its component.
  void RecordComponentPadMove(const TElecPad* pad, std::int32_t dx, std::int32_t dy, std::int32_t centerX,
                              std::int32_t centerY, std::int32_t angle, std::int32_t actionSize);
  // 116, 117: object = the text's id, owner = the component.
  void RecordDesignatorMove(const TPCBText* text, std::int32_t componentID, std::int32_t dx, std::int32_t dy,
                            std::int32_t centerX, std::int32_t centerY, std::int32_t angle, std::int32_t actionSize);
  void RecordCommentMove(const TPCBText* text, std::int32_t componentID, std::int32_t dx, std::int32_t dy,
                         std::int32_t centerX, std::int32_t centerY, std::int32_t angle, std::int32_t actionSize);
  // 52: object = the component's id. 150: the component flipped.
  void RecordComponentMove(const TPCBComponent* component, std::int32_t dx, std::int32_t dy, std::int32_t centerX,
                           std::int32_t centerY, std::int32_t angle, std::int32_t actionSize);
  void RecordComponentFlip(const TPCBComponent* component, std::int32_t actionSize);
  // 141: every object of the net moved; 142: a split plane region (its number
  // and net).
  void RecordNetMove(const TSingleNet* net, std::int32_t dx, std::int32_t dy, std::int32_t centerX,
                     std::int32_t centerY, std::int32_t angle, std::int32_t actionSize);
  void RecordSplitPlaneMove(const TPCBSplitMixPlane* plane, std::int32_t dx, std::int32_t dy, std::int32_t centerX,
                            std::int32_t centerY, std::int32_t angle, std::int32_t actionSize);
  // 140: object = the track id, its net, value = the ends the move left in
  // place, from the track's held flags (1 start only, 2 end only, 3 both, 4
  // neither).
  void RecordTrackMove(const TBaseTrack* track, std::int32_t dx, std::int32_t dy, std::int32_t centerX,
                       std::int32_t centerY, std::int32_t angle, std::int32_t actionSize);
  // 121: the main board outline; no object.
  void RecordBoardOutlineMove(std::int32_t dx, std::int32_t dy, std::int32_t centerX, std::int32_t centerY,
                              std::int32_t angle, std::int32_t actionSize);
  // 122 (a cut, by its number) and 143 (a pour's outline, by the number of its pour).
  void RecordOutlineCutMove(const TPCBBoardOutLine* cut, std::int32_t dx, std::int32_t dy, std::int32_t centerX,
                            std::int32_t centerY, std::int32_t angle, std::int32_t actionSize);
  void RecordPourOutlineMove(const TPCBBoardOutLine* outline, std::int32_t dx, std::int32_t dy, std::int32_t centerX,
                             std::int32_t centerY, std::int32_t angle, std::int32_t actionSize);
  // 98, 124: a board outline cut (the copy keeps its number).
  void RecordOutlineCutAdded(const TPCBBoardOutLine* cut, std::int32_t actionSize);
  void RecordOutlineCutChange(const TPCBBoardOutLine* cut, std::int32_t actionSize);
  // 97, 123: the main board outline before it is redrawn or an element changes.
  void RecordBoardOutlineReplace(const TPCBBoardOutLine* outline, std::int32_t actionSize);
  void RecordBoardOutlineChange(const TPCBBoardOutLine* outline, std::int32_t actionSize);
  // 144: the track, the first number shifted (dx field) and the shift (dy field).
  void RecordSeqNoShift(const TBaseTrack* track, std::int32_t firstSeqNo, std::int32_t shift,
                        std::int32_t actionSize);
  // 136: the segment before its width changes; value = the width.
  void RecordSegWidth(const TTrackSeg* segment, std::int32_t actionSize);
  void CopySegWidthRecord(const TCodeStoreObject* record, std::int32_t actionSize);
  // 51: the track's ends before they change.
  void RecordTrackEnds(const TBaseTrack* track, std::int32_t actionSize);
  void CopyTrackEndsRecord(const TTrackStartAndEndInfo* record, std::int32_t actionSize);
  // 137, 138: the component and the flag before; nothing for an id of 0 or less.
  void RecordDesignatorHidden(std::int32_t componentID, std::uint8_t flag, std::int32_t actionSize);
  void RecordCommentHidden(std::int32_t componentID, std::uint8_t flag, std::int32_t actionSize);
  // 53 from a plain copy, once per net and track; action size 1.
  void RecordPlainTrack(const TPureTrack* plain);
  // 155: the pour's poured copper before it is filled again.
  void RecordPourFill(TSmartCopper* pour, std::int32_t actionSize);
  // 155: the pour's fill outline before it takes another shape.
  void RecordPourFillOutline(TSmartCopper* pour, std::int32_t actionSize);
  // 156: a pour taken off the board whole, at its place in the board's list;
  // the record keeps it.
  void RecordPourDeleted(std::unique_ptr<TSmartCopper> pour, std::int32_t place, std::int32_t actionSize);
  // Moves the group's commands, oldest first, onto the end of the newest
  // applied action, which takes them into its size: one undo then takes back
  // the action with what the group adds to it. False, with nothing moved, when
  // the log has no action to take them (nothing applied, or something to redo).
  // With `first` they go before the action's own commands instead: undone after
  // them, done again before them.
  bool JoinNewestAction(TCommandManger& group, bool first = false);

 private:
  // Drops the redo part, appends, steps forward.
  void Append(std::unique_ptr<TR_Command> command);
  // Records a compact command with the offsets, centre and angle; the caller
  // fills the rest of the record it gets back.
  TCodeStoreObject& RecordCompact(std::uint16_t code, std::int32_t actionSize, std::int32_t dx, std::int32_t dy,
                                  std::int32_t centerX, std::int32_t centerY, std::int32_t angle);
  void RecordOwnedMove(std::uint16_t code, std::int32_t objectID, std::int32_t ownerID, std::int32_t dx,
                       std::int32_t dy, std::int32_t centerX, std::int32_t centerY, std::int32_t angle,
                       std::int32_t actionSize);
  void RecordWidthValue(std::int32_t seqNo, std::int32_t trackID, std::int32_t netID, std::int32_t width,
                        std::int32_t actionSize);
  void RecordHiddenFlag(std::uint16_t code, std::int32_t componentID, std::uint8_t flag, std::int32_t actionSize);
  // The counts of the track records follow every command appended and every
  // command freed, so that asking for a track costs no walk of the log.
  void CountTrackRecord(TR_Command& command);
  void UncountTrackRecord(const TR_Command& command);

  std::uint64_t Generation = 0;
  std::uint64_t ClearCount = 0;
  std::int32_t Position = 0;      // commands applied
  std::int32_t RedoPosition = 0;  // index + 1 of the next command to apply again
  std::vector<std::unique_ptr<TR_Command>> Commands;
  // Per (net id, track id): the commands of code 53 and of code 51 in the log.
  struct TTrackRecordCount {
    std::int32_t Copies = 0;
    std::int32_t Ends = 0;
  };
  std::unordered_map<std::int64_t, TTrackRecordCount> TrackRecords;
  std::uint8_t CanUndo = 0;
  std::uint8_t CanRedo = 0;
  std::function<void()> ChangeHook;
};

}  // namespace board
