#pragma once
// The live sheet database of the schematic editor. One class in four roles: a document's
// sheet (owns its objects), the editing frame's selection set and drag set (refer to a
// sheet's objects through the attach operations and are emptied with the detach ones,
// never with Clear) and copies made with AssignFrom (own copies keeping the ids).
//
// On top of the data-only database it keeps the canvas and view, the sheet box, the
// picked texts and entry, the sheet's net and component systems, and the operations
// that keep connection nodes and junction dots up to date as objects are added or
// exchanged. A junction's visible flag is its dot.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/GeoTypes.h"
#include "schematic/model/BaseToldanDataBase.h"

namespace platform {
class Canvas;
}

namespace schematic {

class TSchPCBView;
class TSchiniData;
class TNetSystem;
class TCompSystem;
class TSheetEntry;
class TPin;
class TParameterText;
class TJunction;
class TSegmentedLine;
class TFindTextsys;
struct TDotIndex;
struct TNodeIndex;
struct TEditBatch;
class TBaseSeg;

class TToldanDataBase : public TBaseToldanDataBase {
 public:
  TToldanDataBase();
  ~TToldanDataBase();

  // Clear, then the net and component systems' Clear.
  void ClearAll();
  // A copy of source with every id kept; a picked sheet entry of source is copied into
  // this database's entry holder and picked. Nothing for nil.
  void AssignFrom(const TToldanDataBase* source);
  // SetFilePath / SetFileName, then hand the stored text to the net system.
  void ApplyFilePath(std::string_view path);
  void ApplyFileName(std::string_view name);

  TSchiniData* GetSettings() const { return Settings; }
  // A sheet never saved nor read takes the grid preset with code 2 of the imperial and
  // then of the metric list, as its unit switches say (metric wins).
  void SetSettings(TSchiniData* settings);
  TNetSystem* GetNetSystem() const { return NetSys.get(); }
  TCompSystem* GetCompSystem() const { return CompSys.get(); }
  platform::Canvas* GetCanvas() const { return Canvas; }
  const TSchPCBView* GetView() const { return View; }
  // Stored and handed to every component and both graphics containers.
  void SetCanvas(platform::Canvas* canvas, const TSchPCBView* view);

  // The sheet box from the options; an orientation other than 0 or 1 keeps it.
  void ComputeSheetBox();
  std::int32_t GetSheetLeft() const { return SheetLeft; }
  std::int32_t GetSheetRight() const { return SheetRight; }
  std::int32_t GetSheetTop() const { return SheetTop; }
  std::int32_t GetSheetBottom() const { return SheetBottom; }
  void ToggleUnitSystem();
  // Frees the template graphics, goes to the custom style, template file " ", and
  // unbinds the document parameters from the texts that are gone.
  void RemoveTemplate();

  // The add of the kind (a copy under the next id), then the new object's connection
  // nodes and the dots around it. Nothing for nil; the caller keeps its object.
  void AddBusAndConnect(const TBus* bus);
  void AddBusEntryAndConnect(const TBusEntry* entry);
  void AddComponentAndConnect(const TSchComponent* component);
  void AddJunctionAndConnect(const TJunction* junction);
  void AddPowerPortAndConnect(const TPowerPort* port);
  void AddWireAndConnect(const TWire* wire);
  void AddNetLabelAndConnect(const TNetLabel* label);
  void AddPortAndConnect(const TPort* port);
  void AddSheetSymbolAndConnect(const TSheetSymbol* symbol);
  // A copy goes to the sheet symbol whose id the entry records as its owner, with the
  // symbol's next entry id; nothing when there is no such symbol.
  void AddSheetEntryAndConnect(const TSheetEntry* entry);
  void AddNoERCAndConnect(const TNoERC* marker);

  // The exchange of the kind, then, when the stored object exists, its refresh.
#define TOLDAN_DECLARE_EXCHANGE_CONNECT(Word, Plural, Class) void Exchange##Word##AndConnect(Class* object);
  TOLDAN_DATABASE_KINDS(TOLDAN_DECLARE_EXCHANGE_CONNECT)
#undef TOLDAN_DECLARE_EXCHANGE_CONNECT

  // Each own object of the same kind and id takes the other's data; then the sheet
  // graphics likewise when other has any. Used to undo a cancelled drag.
  void UpdateFrom(const TToldanDataBase* other);
  void ListComponents(std::vector<TSchComponent*>* list) const;
  void ListWires(std::vector<TWire*>* list) const;
  void ListBuses(std::vector<TBus*>* list) const;

  // Junction dots.
  void RefreshJunctionDots();
  void RefreshBusDots();
  void RefreshWireDots();
  void RefreshWireDotsOf(TWire* wire);
  void RefreshBusDotsOf(TBus* bus);
  void RefreshDotsAroundWire(TWire* wire);
  // The segments of a line as start and end points, taken before it is removed or
  // reshaped so that the dots it gave can be taken back.
  using TCourse = std::vector<std::pair<TPoint, TPoint>>;
  static void AppendCourse(const TSegmentedLine& line, TCourse& course);
  // The wire dots after the added wires came and the removed courses went: the added
  // wires' own dots and those of every wire with a junction on an added or removed
  // segment are worked out again, the others are left. The sheet's wire dots end as
  // RefreshWireDots leaves them when they were so before (a sheet read from a file has
  // its dots worked out on reading). In a batch the removed courses wait for its end.
  void RefreshWireDotsAround(const std::vector<TWire*>& added, const TCourse& removed);
  // The wire of the id deleted, and the dots it gave taken back.
  void DeleteWireAndRefresh(std::int32_t id);
  void RefreshPinDots();
  void RefreshPinDotsOf(TSchComponent* component);
  // For a power port (owner kind 5) its own id excludes it from the power port count.
  void RefreshConnectorDot(TJunction* junction, std::int32_t ownId);
  void RefreshPowerPortDots();
  void RefreshPortDots();
  void RefreshSheetEntryDots();
  void HideBusEntryDots();
  // Every dot of the sheet worked out again: buses and wires, then pins, power
  // ports, ports and sheet entries (after edits that may touch any of them:
  // delete, undo and redo, moves that keep their wires). In a batch, at its end.
  void RefreshAllDots();
  // Resets what the last compile marked on the sheet's objects.
  void ClearCompileMarks();

  // Connection-node index: the node's nine lists, filled from every object of the sheet
  // that touches its point at tolerance 0; the whole index in the compiler's order (in
  // a batch, at its end).
  void BuildConnectionNode(TJunction* node);
  void BuildConnectionIndex();

  // A batch of many edits (an undo group replayed, a paste). Meanwhile the single
  // nodes are not built: the end builds every node of the sheet once. The dots of an
  // added wire, component or power port are counted from a grid of the wire, pin and
  // power-port points that the batch keeps current, and the whole-sheet dot refreshes
  // asked for run once at the end. Whoever moves, turns, reshapes or removes a wire,
  // component or power port inside the batch says so (BatchTouched, BatchRemoving).
  // Batches nest; the outermost end finishes.
  void BeginEditBatch();
  void EndEditBatch();
  bool InEditBatch() const { return Batch != nullptr; }
  void BatchTouched(const TWire* wire);
  void BatchTouched(const TSchComponent* component);
  void BatchTouched(const TPowerPort* port);
  void BatchRemoving(const TWire* wire);
  void BatchRemoving(const TSchComponent* component);
  void BatchRemoving(const TPowerPort* port);

  // ---- selection (screen points are client pixels of the view; y counted down) ----
  // A click: a picked text or entry first, else the objects at the point.
  void SelectAtPoint(TToldanDataBase& selection, std::uint8_t all, std::uint8_t exclusive, std::int32_t sx,
                     std::int32_t sy, std::int32_t tolerance);
  // all 1 with exclusive 1 clears, with exclusive 0 selects everything; otherwise a hit
  // replaces the selection (exclusive 1) or toggles (exclusive 0).
  void SelectObjectsAtPoint(TToldanDataBase& selection, std::uint8_t all, std::uint8_t exclusive, std::int32_t sx,
                            std::int32_t sy, std::int32_t tolerance);
  // The first object hit of each kind; a hit wire or bus records the hit segment.
  void SelectFirstAtPoint(TToldanDataBase& selection, std::int32_t sx, std::int32_t sy, std::int32_t tolerance);
  // Objects strictly inside (inside 1) or not strictly inside (0) the world area are
  // selected (select 1) or deselected (0).
  void SelectInArea(TToldanDataBase& selection, std::int32_t left, std::int32_t bottom, std::int32_t right,
                    std::int32_t top, std::uint8_t select, std::uint8_t inside);
  // Flags only: clear 1 deselects, any other value selects; junctions are not touched.
  void SelectAll(std::uint8_t clear);
  // Components whose library reference (byLibraryRef 1) or comment equals the given
  // one's, letter case ignored; nothing for a nil selection or component.
  void SelectComponentsLike(TToldanDataBase* selection, const TSchComponent* component, std::uint8_t byLibraryRef);
  TParameterText* PickParameterText(std::int32_t sx, std::int32_t sy);
  TText* PickComponentText(std::int32_t sx, std::int32_t sy, std::uint8_t commentFirst);
  TSheetEntry* PickSheetEntry(std::int32_t sx, std::int32_t sy);
  TText* PickSheetSymbolText(std::int32_t sx, std::int32_t sy, std::uint8_t designator);
  // On a selection set: the picked text of the kind (1 comment, 2 designator, 3 sheet
  // entry, 4 symbol designator, 5 file name, 6 parameter) becomes the whole selection.
  void KeepPickedText(std::uint8_t kind);
  // Objects referenced plus 1 when anything is picked.
  std::int32_t GetSelectionCount() const;
  // Whether the point lies in the box of an object the database holds, or of its
  // picked text or entry.
  bool AnyBoxHolds(const TPoint& point) const;
  // On a selection set: the picked pin, texts and entry let go (their selected
  // flags cleared).
  void ClearPicked();
  // Over everything the database holds; (0, 0, 0, 0) when it holds nothing.
  void GetBoundRect(TRect& rect) const;
  void MoveAllBy(std::int32_t dx, std::int32_t dy);
  // A picked designator turns by the angle about its own anchor, a picked
  // parameter text by as many quarter turns.
  void RotateAll(const TPoint& center, std::int32_t angle);

  // ---- drawing ----
  // Sheet area, grid and border, the objects (selected ones with includeSelected 1),
  // the sheet graphics and the template graphics. letter 1 shows a part as a letter.
  void Draw(std::uint8_t colorMode, std::uint8_t letter, std::uint8_t includeSelected, std::uint8_t textFlag);
  // Printing: canvas and view stored and handed to the graphics, then Draw(0, letter, 1, 1).
  void DrawTo(platform::Canvas* canvas, const TSchPCBView* view, std::uint8_t letter);
  // A selection or drag set over the picture; nothing outside the drawing window.
  void DrawOverlay(std::uint8_t colorMode, std::uint8_t marksFlag, std::uint8_t letter);
  void DrawSheetArea();
  // A visible grid step of 0 or less is not drawn.
  void DrawGridAndBorder();

  // ---- dragging, run on a drag set: the dragged object first in its kind's list, the
  // objects attached to it after; every step moves by the offset since the last ----
  void DragGraphics(std::int32_t dx, std::int32_t dy);
  void DragBusSegment(std::int32_t dx, std::int32_t dy);
  void DragWireSegment(std::int32_t dx, std::int32_t dy);
  void DragBusEntry(std::int32_t dx, std::int32_t dy);
  void DragJunction(std::int32_t dx, std::int32_t dy);
  void DragPowerPort(std::int32_t dx, std::int32_t dy);
  void DragSheetSymbol(std::int32_t dx, std::int32_t dy);
  // `labels`: the points where net labels stand. An orthogonal end segment on a
  // pin that carries one is split there, so that the stretch from the pin stops
  // at the label and the part that names the net keeps its direction.
  void DragComponent(std::int32_t dx, std::int32_t dy, const std::vector<TPoint>& labels = {});
  void DragPort(std::int32_t dx, std::int32_t dy);
  void DragNoERC(std::int32_t dx, std::int32_t dy);
  void DragNetLabel(std::int32_t dx, std::int32_t dy);

  // ---- queries ----
  // A record for every object whose text matches: blanks trimmed from both ends, letter
  // case ignored, equal (exact 1) or containing; one record per object.
  void FindText(std::string_view search, std::uint8_t exact, TFindTextsys& results, std::int32_t documentIndex,
                std::int32_t secondaryNo);
  // While found is 0: the electrical hot spot of an existing object near the point for
  // an object of the kind being placed, the nearest one when several reach it (the
  // first by kind and list order among equally near). snapped gets the point or the
  // hot spot; a sheet entry is reported with code 46 like a pin.
  void FindHotSpot(const TPoint& point, std::uint8_t& found, TPoint& snapped, std::int32_t excludedId,
                   std::uint8_t testMode, std::uint8_t kind, std::int32_t& objectId, std::int32_t& subId,
                   std::uint8_t& kindCode) const;
  // The designator to give the next component: the prefix of a taken designator with the
  // first free number 1, 1 + step, ...; the designator itself when it ends in "?", the
  // step is 0 or no component bears it.
  std::string NextFreeDesignator(std::string_view designator, std::int32_t step) const;
  // Hands each component to the library's add, its designator shown as its letters and
  // "?" meanwhile (the library keeps one component per library reference).
  void AddComponentsToLibrary(const std::function<void(const TSchComponent*)>& addToLibrary);
  // One entry per port of this sheet: inputs and bidirectionals on the left, the others
  // on the right, 800000 apart from the top; the symbol grows to hold them.
  void FillSheetSymbolFromPorts(TSheetSymbol& symbol, TSheetEntry& entry) const;

  // Picked under the cursor; at most one is set after a pick.
  TSheetEntry* PickedSheetEntry = nullptr;
  TPin* PickedPin = nullptr;
  TText* PickedComment = nullptr;
  TParameterText* PickedParameter = nullptr;
  TText* PickedDesignator = nullptr;
  TText* PickedFileName = nullptr;
  TText* PickedSymbolDesignator = nullptr;
  // Colour mode of the drawing: 0 own colours, 1 black, 2 selection highlight.
  std::uint8_t ColorMode = 0;
  // Electrical-mark flag of junctions, wires and buses.
  std::uint8_t MarksFlag = 0;

 private:
  // Counts of what meets at a point, carried from one to the next and ending at 2. The
  // whole-sheet refreshes pass an index of the sheet's boxes; single objects scan.
  void CountWireEndsAt(const TPoint& point, int& counter, const TDotIndex* index) const;
  void CountPinsAt(const TPoint& point, std::int32_t excludedComponentId, int& counter,
                   const TDotIndex* index) const;
  void CountPowerPortsAt(const TPoint& point, std::int32_t excludedPortId, int& counter,
                         const TDotIndex* index) const;
  bool LiesOnOtherLine(const TPoint& point, std::int32_t ownId, bool bus, const TDotIndex* index) const;
  void RefreshLineDots(TSegmentedLine& line, bool bus, const TDotIndex* index);
  void RefreshPinDotsOf(TSchComponent* component, const TDotIndex* index);
  void RefreshConnectorDot(TJunction* junction, std::int32_t ownId, const TDotIndex* index);
  void RefreshPowerPortDots(const TDotIndex& index);
  void RefreshPortDots(const TDotIndex& index);
  void RefreshSheetEntryDots(const TDotIndex& index);
  void BuildConnectionNode(TJunction* node, const TNodeIndex* index);
  // Every node of the sheet from one index; flags 1 also clears the compile flags.
  void BuildAllNodes(bool flags);
  // The batch's grid filled from the sheet when it has not been yet.
  TEditBatch& BatchGrid();
  void BatchRefreshLineDots(TWire& wire);
  // The wires listed in the grid cells the wire's segments cover, each once.
  std::vector<TWire*> BatchWiresNear(const TWire& wire);
  void BatchCountAt(const TPoint& point, std::int32_t excludedComponentId, std::int32_t excludedPortId,
                    bool ports, int& counter);
  void RegisterPins(TSchComponent* component);
  // World point of a client pixel of the view.
  TPoint ClickPoint(std::int32_t sx, std::int32_t sy) const;
  // The object drawn now in the colour mode through the canvas and view, if set.
  template <class T>
  void DrawNow(T& object, std::uint8_t mode);
  // Bus entries on the dragged segment (index i) of a bus or wire follow its ends.
  void DragEntriesWithSegment(const TBaseSeg& segment, std::int32_t index, const TPoint& s, const TPoint& e,
                              const TPoint& s2, const TPoint& e2);
  void RegisterEntries(TSheetSymbol* symbol);

  platform::Canvas* Canvas = nullptr;
  const TSchPCBView* View = nullptr;
  std::int32_t SheetLeft = 0;
  std::int32_t SheetTop = 0;
  std::int32_t SheetRight = 0;
  std::int32_t SheetBottom = 0;
  std::unique_ptr<TSheetSymbol> EntryHolder;  // holds the copy of a picked sheet entry
  TSchiniData* Settings = nullptr;
  std::unique_ptr<TNetSystem> NetSys;
  std::unique_ptr<TCompSystem> CompSys;
  std::unique_ptr<TEditBatch> Batch;
};

}  // namespace schematic
