/*
 * Keeps the derived connection state of a schematic sheet in step with its objects: which
 * junctions show a dot, and which objects each connection node touches. The add and exchange calls
 * change the sheet first, then look the stored object up by its id and refresh dots or nodes from
 * that one. A refresh answers its questions by scanning the lists, through box indexes built for a
 * single pass, or, inside an edit batch, through a grid that lasts until the batch ends.
 * BeginEditBatch and EndEditBatch nest; between them whole-sheet work is only noted in flags and
 * runs once at the outermost end. Once the grid is filled, a changed wire, component or power port
 * has to be reported to it, and one to be deleted taken out beforehand.
 */
#include "schematic/model/ToldanDataBase.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geometry/LineGeometry.h"
#include "schematic/model/BoxIndex.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// Both ends belong to the segment: with a.X = 100 and b.X = 40, p.X = 40 and p.X = 100 go on to
// the line test while 101 is refused here. The Y range is left to IsPointOnLine.
bool PointOnSegment(const TPoint& p, const TPoint& a, const TPoint& b) {
  // The test never holds outside the segment's x range: most segments end here.
  if (p.X < std::min(a.X, b.X) || p.X > std::max(a.X, b.X)) return false;
  return IsPointOnLine(p.X, p.Y, a.X, a.Y, b.X, b.Y) != 0;
}

bool PointOnSegment(const TPoint& p, const TBaseSeg& segment) {
  return PointOnSegment(p, segment.GetStartPoint(), segment.GetEndPoint());
}

// Stops at the first segment that holds the point; a line without segments holds none.
bool PointOnLine(const TPoint& p, const TSegmentedLine& line) {
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i)
    if (PointOnSegment(p, *line.GetSegment(i))) return true;
  return false;
}

// The pins of a component's current part, in order; none without a part.
template <class F>
void ForEachPin(const TSchComponent& component, F&& visit) {
  // Only the current part is asked, so the dots and nodes worked out through this helper take no
  // account of any other part.
  const TPart* part = component.GetCurrentPart();
  if (part == nullptr) return;
  for (TPin* pin : part->GetPins()) visit(*pin);
}

}  // namespace

// ---- the grid of an edit batch ----

namespace {

// Items by the grid cells their boxes cover, and the cells of each owner, so that an
// owner is taken out without its old geometry.
template <class Item>
struct TPointGrid {
  // The right shift rounds down, also below zero: X = 5000000 falls in column 1 and X = -1 in
  // column -1.
  static constexpr int kShift = 22;         // cells of 4194304 units
  // At looks into a single cell, so an item must also be listed in a neighbouring cell that it
  // nearly reaches. A segment ending at X = 4194300 is listed in column 1 too, since 4194316 lies
  // past the border at 4194304, and a point just over the border still finds it.
  static constexpr std::int32_t kSlack = 16;  // beyond a diagonal segment's tolerance of 10

  std::unordered_map<std::uint64_t, std::vector<Item>> Cells;
  // Holds one key for each entry made in Cells, so a component with two pins in one cell has that
  // key twice; the second pass of Remove then finds nothing left to erase.
  std::unordered_map<const void*, std::vector<std::uint64_t>> Keys;

  // Column in the upper half, row in the lower. The row is cut to 32 bits first, because the sign
  // bits of a negative row would otherwise spill into the column: Key(1, -1) is 0x1FFFFFFFF.
  static std::uint64_t Key(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
  }
  template <class Visit>
  static void ForCells(const TRect& box, Visit visit) {
    // Widened to 64 bits before the slack is applied, so that a box at the limits of the 32-bit
    // range does not overflow. Taking min and max accepts a box with its sides in either order.
    const std::int64_t left = (static_cast<std::int64_t>(std::min(box.Left, box.Right)) - kSlack) >> kShift;
    const std::int64_t right = (static_cast<std::int64_t>(std::max(box.Left, box.Right)) + kSlack) >> kShift;
    const std::int64_t bottom = (static_cast<std::int64_t>(std::min(box.Top, box.Bottom)) - kSlack) >> kShift;
    const std::int64_t top = (static_cast<std::int64_t>(std::max(box.Top, box.Bottom)) + kSlack) >> kShift;
    // Both limits are inclusive. A single point gives one cell, or up to four when it lies within
    // the slack of a cell corner; a long diagonal gives the cells of its whole bounding box.
    for (std::int64_t cx = left; cx <= right; ++cx)
      for (std::int64_t cy = bottom; cy <= top; ++cy) visit(Key(cx, cy));
  }
  // An item is listed once per cell: an owner's items come one after the other.
  void Add(const void* owner, const TRect& box, const Item& item) {
    std::vector<std::uint64_t>& keys = Keys[owner];
    ForCells(box, [&](std::uint64_t key) {
      std::vector<Item>& cell = Cells[key];
      // Two segments of one wire in the same cell leave the wire there once. BatchCountAt relies
      // on this, as it would otherwise count one wire end twice. It holds only while an owner is
      // taken out before it is added again.
      if (!cell.empty() && cell.back() == item) return;
      cell.push_back(item);
      keys.push_back(key);
    });
  }
  // Goes by the recorded keys and compares owners as bare pointers, so the owner's geometry may
  // have changed already. An unknown owner is ignored, and emptied cells stay in the map.
  template <class OwnerOf>
  void Remove(const void* owner, OwnerOf ownerOf) {
    const auto found = Keys.find(owner);
    if (found == Keys.end()) return;
    for (std::uint64_t key : found->second) {
      std::vector<Item>& cell = Cells[key];
      cell.erase(std::remove_if(cell.begin(), cell.end(), [&](const Item& item) { return ownerOf(item) == owner; }),
                 cell.end());
    }
    Keys.erase(found);
  }
  // Gives candidates only: items whose boxes come near the cell of the point, which the caller
  // must still test exactly. Null means that nothing was ever listed there; after removals the
  // list may also be empty.
  const std::vector<Item>* At(const TPoint& point) const {
    const auto found = Cells.find(Key(point.X >> kShift, point.Y >> kShift));
    return found == Cells.end() ? nullptr : &found->second;
  }
};

}  // namespace

// The state of one open batch. The flags note refreshes put off to the end, while the grids answer
// the dot questions that are settled during the batch.
struct TEditBatch {
  // Starts at 1 for the BeginEditBatch call that creates the batch; the EndEditBatch call that
  // brings it to 0 does the work.
  std::int32_t Depth = 1;
  // Set in place of building a single node. At the end all nodes are built anew, so it does not
  // matter which one was asked for.
  bool Nodes = false;
  bool BusDots = false;
  bool WireDots = false;
  bool PinDots = false;
  bool AllDots = false;    // every dot of the sheet, the connectors' too
  bool NodeFlags = false;  // the node build also clears the compile flags
  // False until the first question to the grid. Up to then edits need not be reported, since
  // BatchGrid reads the sheet in its current state.
  bool Filled = false;
  // The segments of the wires removed in the batch, whose dots go at its end.
  TToldanDataBase::TCourse Removed;
  // The grids hold pointers to the sheet's own objects and BatchCountAt follows them, so an object
  // must leave its grid before it is destroyed.
  TPointGrid<TWire*> Wires;
  // The pins are those of the current part at the time of Add, so a component must be added again
  // when its part or pins change.
  TPointGrid<std::pair<const TSchComponent*, const TPin*>> Pins;
  TPointGrid<const TPowerPort*> PowerPorts;

  // Entered segment by segment rather than by the box of the whole wire, so a long wire with a
  // corner does not fill the cells it merely encloses.
  void Add(TWire* wire) {
    for (std::int32_t i = 0; i < wire->GetSegmentCount(); ++i)
      Wires.Add(wire, NormalizedRect(wire->GetSegment(i)->GetStartPoint(), wire->GetSegment(i)->GetEndPoint()), wire);
  }
  void Add(const TSchComponent* component) {
    ForEachPin(*component, [&](const TPin& pin) {
      Pins.Add(component, TRect{pin.GetLocation().X, pin.GetLocation().Y, pin.GetLocation().X, pin.GetLocation().Y}, std::make_pair(component, &pin));
    });
  }
  void Add(const TPowerPort* port) { PowerPorts.Add(port, TRect{port->GetLocation().X, port->GetLocation().Y, port->GetLocation().X, port->GetLocation().Y}, port); }
  void Remove(const TWire* wire) {
    Wires.Remove(wire, [](TWire* item) -> const void* { return item; });
  }
  void Remove(const TSchComponent* component) {
    Pins.Remove(component, [](const std::pair<const TSchComponent*, const TPin*>& item) -> const void* {
      return item.first;
    });
  }
  void Remove(const TPowerPort* port) {
    PowerPorts.Remove(port, [](const TPowerPort* item) -> const void* { return item; });
  }
};

TToldanDataBase::TToldanDataBase()
    : EntryHolder(std::make_unique<TSheetSymbol>()),
      NetSys(std::make_unique<TNetSystem>()),
      CompSys(std::make_unique<TCompSystem>()) {
  // The net system is told the path and name here, and again by ApplyFilePath and ApplyFileName
  // whenever they change.
  NetSys->SetDocumentPath(GetFilePath());
  NetSys->SetDocumentName(GetFileName());
  ComputeSheetBox();
}

// The objects behind the picked pointers and the settings are only let go of here, not deleted.
TToldanDataBase::~TToldanDataBase() {
  ClearAll();
  PickedSheetEntry = nullptr;
  PickedPin = nullptr;
  PickedComment = nullptr;
  PickedParameter = nullptr;
  PickedDesignator = nullptr;
  PickedFileName = nullptr;
  PickedSymbolDesignator = nullptr;
  Settings = nullptr;
}

void TToldanDataBase::ClearAll() {
  Clear();
  NetSys->Clear();
  CompSys->Clear();
}

void TToldanDataBase::AssignFrom(const TToldanDataBase* source) {
  // A sheet assigned to itself has to stop here, because ClearAll would empty the source before it
  // is read.
  if (source == nullptr || source == this) return;
  ClearAll();
  Assign(source);
  // The box is derived from the option, so it is worked out again once the source has been
  // assigned.
  ComputeSheetBox();
  if (source->PickedSheetEntry != nullptr) {
    // The picked entry is put into this sheet's own holder, so that the pointer does not lead into
    // the source, which may go away first. With the holder emptied beforehand, the new entry is
    // number 0.
    EntryHolder->ClearEntries();
    EntryHolder->AddEntryCopy(source->PickedSheetEntry);
    PickedSheetEntry = EntryHolder->GetEntry(0);
  }
}

void TToldanDataBase::ApplyFilePath(std::string_view path) {
  SetFilePath(path);
  // Passes on what the sheet now reports rather than the argument, so that the two cannot differ.
  NetSys->SetDocumentPath(GetFilePath());
}

void TToldanDataBase::ApplyFileName(std::string_view name) {
  SetFileName(name);
  NetSys->SetDocumentName(GetFileName());
}

void TToldanDataBase::SetSettings(TSchiniData* settings) {
  Settings = settings;
  // The grid presets are for a sheet that has neither been saved nor given a file name; any other
  // keeps its own grid. A null pointer is stored as well, which detaches the settings.
  if (settings == nullptr || GetSaved() != 0 || !GetFileName().empty()) return;
  TGridGroup* grid = GetOption()->GetGridGroup();
  if (GetOption()->GetUseImperial() == 1) {
    if (const TGridGroup* preset = settings->GetImperialGrids()->FindGridGroupByCode(2)) grid->Assign(preset);
  }
  // Comes second, so with both unit flags at 1 the metric preset is the one that stays.
  if (GetOption()->GetUseMetric() == 1) {
    if (const TGridGroup* preset = settings->GetMetricGrids()->FindGridGroupByCode(2)) grid->Assign(preset);
  }
}

// Reaches the components on the sheet at the time of the call; one that is added later is not
// covered by it.
void TToldanDataBase::SetCanvas(platform::Canvas* canvas, const TSchPCBView* view) {
  Canvas = canvas;
  View = view;
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) GetComponent(i)->SetCanvas(canvas, view);
  GetSheetGraphics()->SetCanvas(canvas, view);
  GetTemplateGraphics()->SetCanvas(canvas, view);
}

// Orientation 1 swaps width and height, and any value above 1 leaves the old box as it is. A
// custom sheet of 1000 by 700 with margin 20 and orientation 1 gives left 20, bottom 20, right 680
// and top 980. A standard sheet has no margin taken off.
void TToldanDataBase::ComputeSheetBox() {
  const TToldanOption& option = *GetOption();
  const std::uint8_t orientation = option.GetOrientation();
  if (orientation > 1) return;
  if (option.GetUseCustomStyle() == 1) {
    const std::int32_t margin = option.GetMarginWidth();
    const std::int32_t width = orientation == 0 ? option.GetCustomWidth() : option.GetCustomHeight();
    const std::int32_t height = orientation == 0 ? option.GetCustomHeight() : option.GetCustomWidth();
    SheetLeft = margin;
    SheetBottom = margin;
    SheetRight = width - margin;
    SheetTop = height - margin;
  } else {
    SheetLeft = 0;
    SheetBottom = 0;
    SheetRight = orientation == 0 ? option.GetSheetWidth() : option.GetSheetHeight();
    SheetTop = orientation == 0 ? option.GetSheetHeight() : option.GetSheetWidth();
  }
}

// Each flag is flipped by itself, so exactly one unit system is set afterwards only if exactly one
// was set before.
void TToldanDataBase::ToggleUnitSystem() {
  TToldanOption& option = *GetOption();
  option.SetUseMetric(static_cast<std::uint8_t>(1 - option.GetUseMetric()));
  option.SetUseImperial(static_cast<std::uint8_t>(1 - option.GetUseImperial()));
}

void TToldanDataBase::RemoveTemplate() {
  GetTemplateGraphics()->Clear();
  GetOption()->SetUseCustomStyle(1);
  // The name becomes a single blank, not an empty string, which a test for a template has to allow
  // for.
  GetOption()->SetTemplateFile(" ");
  GetOption()->UnbindParameters();
}

// ---- adding and exchanging with connection ----

void TToldanDataBase::RegisterPins(TSchComponent* component) {
  ForEachPin(*component, [this](TPin& pin) {
    // The reported mark is dropped along with the old node, as a pin that is newly connected may
    // need reporting again.
    pin.SetReported(0);
    BuildConnectionNode(&pin.GetJunction());
  });
}

void TToldanDataBase::RegisterEntries(TSheetSymbol* symbol) {
  for (std::int32_t i = 0; i < symbol->GetEntryCount(); ++i) BuildConnectionNode(&symbol->GetEntry(i)->GetNode());
}

void TToldanDataBase::AddBusAndConnect(const TBus* bus) {
  if (bus == nullptr) return;
  AddBus(bus);
  // The new bus may also put dots on buses already there, so the dots of every bus are worked out,
  // not only its own.
  RefreshBusDots();
}

void TToldanDataBase::AddBusEntryAndConnect(const TBusEntry* entry) {
  if (entry == nullptr) return;
  AddBusEntry(entry);
  // The nodes to build belong to the object stored on the sheet, not to the one passed in, so it
  // is fetched by the id given last. If the look-up fails, nothing is connected. The other add
  // calls work the same way.
  if (TBusEntry* added = FindBusEntryById(GetLastBusEntryId())) {
    BuildConnectionNode(&added->GetStartNode());
    BuildConnectionNode(&added->GetEndNode());
  }
}

void TToldanDataBase::AddComponentAndConnect(const TSchComponent* component) {
  if (component == nullptr) return;
  AddComponent(component);
  if (TSchComponent* added = FindComponentById(GetLastComponentId())) {
    RegisterPins(added);
    // Refreshes the dots of the new component's own pins; pins of other components at the same
    // points keep theirs.
    RefreshPinDotsOf(added);
  }
}

void TToldanDataBase::AddJunctionAndConnect(const TJunction* junction) {
  if (junction == nullptr) return;
  AddJunction(junction);
  if (TJunction* added = FindJunctionById(GetLastJunctionId())) BuildConnectionNode(added);
}

void TToldanDataBase::AddPowerPortAndConnect(const TPowerPort* port) {
  if (port == nullptr) return;
  AddPowerPort(port);
  if (TPowerPort* added = FindPowerPortById(GetLastPowerPortId())) {
    BuildConnectionNode(&added->GetNode());
    // A batch's grid, once filled, learns of the new port: the ports stacked on it
    // later in the batch count it.
    BatchTouched(added);
    // The new port counts at every connector that meets it, so each of their dots is
    // worked out again, its own among them.
    const TPoint at = added->GetNode().GetLocation();
    auto refresh = [&](TJunction& node, std::int32_t id) {
      if (node.GetLocation() == at) RefreshConnectorDot(&node, id);
    };
    for (std::int32_t i = 0; i < GetPowerPortCount(); ++i) refresh(GetPowerPort(i)->GetNode(), GetPowerPort(i)->GetId());
    for (std::int32_t i = 0; i < GetPortCount(); ++i) refresh(GetPort(i)->GetNode(), GetPort(i)->GetId());
    for (std::int32_t s = 0; s < GetSheetSymbolCount(); ++s)
      for (std::int32_t e = 0; e < GetSheetSymbol(s)->GetEntryCount(); ++e)
        refresh(GetSheetSymbol(s)->GetEntry(e)->GetNode(), GetSheetSymbol(s)->GetEntry(e)->GetId());
  }
}

void TToldanDataBase::AddWireAndConnect(const TWire* wire) {
  if (wire == nullptr) return;
  AddWire(wire);
  // A wire gets its dots here but no connection node; the nodes of its segments are built by
  // BuildAllNodes.
  if (TWire* added = FindWireById(GetLastWireId())) RefreshDotsAroundWire(added);
}

void TToldanDataBase::AddNetLabelAndConnect(const TNetLabel* label) {
  if (label == nullptr) return;
  AddNetLabel(label);
  if (TNetLabel* added = FindNetLabelById(GetLastNetLabelId())) BuildConnectionNode(&added->GetNode());
}

void TToldanDataBase::AddPortAndConnect(const TPort* port) {
  if (port == nullptr) return;
  AddPort(port);
  if (TPort* added = FindPortById(GetLastPortId())) BuildConnectionNode(&added->GetNode());
}

void TToldanDataBase::AddSheetSymbolAndConnect(const TSheetSymbol* symbol) {
  if (symbol == nullptr) return;
  AddSheetSymbol(symbol);
  if (TSheetSymbol* added = FindSheetSymbolById(GetLastSheetSymbolId())) RegisterEntries(added);
}

void TToldanDataBase::AddSheetEntryAndConnect(const TSheetEntry* entry) {
  if (entry == nullptr) return;
  // The owner id decides which symbol takes the entry. If that symbol is not on the sheet, the
  // entry is not added at all.
  TSheetSymbol* symbol = FindSheetSymbolById(entry->GetOwnerId());
  if (symbol == nullptr) return;
  symbol->AddEntryCopy(entry);
  // Relies on the symbol's id counter still holding the id of the entry just added, so nothing may
  // be added to the symbol in between.
  if (TSheetEntry* added = symbol->FindEntry(symbol->GetEntryIdCounter())) BuildConnectionNode(&added->GetNode());
}

void TToldanDataBase::AddNoERCAndConnect(const TNoERC* marker) {
  if (marker == nullptr) return;
  AddNoERC(marker);
  if (TNoERC* added = FindNoERCById(GetLastNoERCId())) BuildConnectionNode(&added->GetNode());
}

void TToldanDataBase::ExchangeBusAndConnect(TBus* object) {
  if (object == nullptr) return;
  ExchangeBus(object);
  // An id that the sheet does not hold leaves the dots alone. Otherwise all buses are refreshed,
  // since the old course is not known here and dots along it may have to go.
  if (FindBusById(object->GetId()) != nullptr) RefreshBusDots();
}

void TToldanDataBase::ExchangeWireAndConnect(TWire* object) {
  if (object == nullptr) return;
  ExchangeWire(object);
  if (TWire* stored = FindWireById(object->GetId())) {
    // Must be reported even though RefreshWireDots only sets a flag during a batch: pin and
    // connector dots asked for later in the batch read the wire from the grid.
    BatchTouched(stored);
    RefreshWireDots();
  }
}

void TToldanDataBase::ExchangeComponentAndConnect(TSchComponent* object) {
  if (object == nullptr) return;
  ExchangeComponent(object);
  if (TSchComponent* stored = FindComponentById(object->GetId())) {
    // The exchange may have moved or replaced the pins, so the grid has to take them up anew
    // before a later count reads them.
    BatchTouched(stored);
    RegisterPins(stored);
  }
}

void TToldanDataBase::ExchangeJunctionAndConnect(TJunction* object) {
  if (object == nullptr) return;
  ExchangeJunction(object);
  if (TJunction* stored = FindJunctionById(object->GetId())) BuildConnectionNode(stored);
}

void TToldanDataBase::ExchangeSheetSymbolAndConnect(TSheetSymbol* object) {
  if (object == nullptr) return;
  ExchangeSheetSymbol(object);
  if (TSheetSymbol* stored = FindSheetSymbolById(object->GetId())) RegisterEntries(stored);
}

void TToldanDataBase::ExchangeBusEntryAndConnect(TBusEntry* object) {
  // Only the data is exchanged; no node or dot follows. The same holds for the net label, port and
  // no-ERC calls below.
  if (object != nullptr) ExchangeBusEntry(object);
}
void TToldanDataBase::ExchangePowerPortAndConnect(TPowerPort* object) {
  if (object == nullptr) return;
  ExchangePowerPort(object);
  // Without a batch there is no grid to keep and the look-up is spared. A null result is ignored
  // by BatchTouched.
  if (Batch != nullptr) BatchTouched(FindPowerPortById(object->GetId()));
}
void TToldanDataBase::ExchangeNetLabelAndConnect(TNetLabel* object) {
  if (object != nullptr) ExchangeNetLabel(object);
}
void TToldanDataBase::ExchangePortAndConnect(TPort* object) {
  if (object != nullptr) ExchangePort(object);
}
void TToldanDataBase::ExchangeNoERCAndConnect(TNoERC* object) {
  if (object != nullptr) ExchangeNoERC(object);
}

// ---- copying data by id ----

void TToldanDataBase::UpdateFrom(const TToldanDataBase* other) {
  // Objects are matched by id within their kind. One that exists only in the other sheet is not
  // added, one that exists only here stays, and neither dots nor nodes are refreshed.
  if (other == nullptr || other == this) return;
// The word is pasted into three names, so Bus needs GetBusCount, GetBus and FindBusById. A new
// kind can join the list below only if it offers all three.
#define TOLDAN_UPDATE_KIND(Word)                                                  \
  for (std::int32_t i = 0; i < other->Get##Word##Count(); ++i) {                  \
    const auto* theirs = other->Get##Word(i);                                     \
    if (auto* own = Find##Word##ById(theirs->GetId())) own->Assign(theirs);       \
  }
  TOLDAN_UPDATE_KIND(Bus)
  TOLDAN_UPDATE_KIND(Wire)
  TOLDAN_UPDATE_KIND(BusEntry)
  TOLDAN_UPDATE_KIND(Component)
  TOLDAN_UPDATE_KIND(Junction)
  TOLDAN_UPDATE_KIND(SheetSymbol)
  TOLDAN_UPDATE_KIND(PowerPort)
  TOLDAN_UPDATE_KIND(Port)
  TOLDAN_UPDATE_KIND(NetLabel)
  TOLDAN_UPDATE_KIND(NoERC)
#undef TOLDAN_UPDATE_KIND
  if (other->GetSheetGraphics()->GetObjectCount() > 0) GetSheetGraphics()->UpdateFrom(other->GetSheetGraphics());
}

// Appends without clearing, so one list can gather from several sheets. The pointers remain the
// sheet's own. ListWires and ListBuses do the same.
void TToldanDataBase::ListComponents(std::vector<TSchComponent*>* list) const {
  if (list == nullptr) return;
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) list->push_back(GetComponent(i));
}

void TToldanDataBase::ListWires(std::vector<TWire*>* list) const {
  if (list == nullptr) return;
  for (std::int32_t i = 0; i < GetWireCount(); ++i) list->push_back(GetWire(i));
}

void TToldanDataBase::ListBuses(std::vector<TBus*>* list) const {
  if (list == nullptr) return;
  for (std::int32_t i = 0; i < GetBusCount(); ++i) list->push_back(GetBus(i));
}

// ---- indexes of the whole-sheet refreshes ----

// The wires' and buses' segments, the pins and the power ports of a sheet by their
// boxes, built once for a refresh of the whole sheet (dots change no geometry).
struct TDotIndex {
  // Item k is the k-th segment handed in, and WireOf[k] names its wire: wires of 2 and 3 segments
  // give 0, 0, 1, 1, 1. The index therefore holds only as long as the lists do not change.
  TBoxIndex WireSegments;
  std::vector<std::int32_t> WireOf;  // the wire's list index of each segment item
  TBoxIndex BusSegments;
  std::vector<std::int32_t> BusOf;
  TBoxIndex Pins;
  std::vector<std::pair<std::int32_t, const TPin*>> PinOf;  // component index, pin
  // Needs no owner table, because the item number is the power port's list index.
  TBoxIndex PowerPorts;
};

namespace {

// The owner list is appended to while the item numbers start at 0, so it has to be empty on entry
// or the two no longer match.
template <class Lines>
void IndexSegments(std::int32_t count, Lines line, TBoxIndex& index, std::vector<std::int32_t>& owner,
                   std::int32_t margin = 0) {
  std::vector<std::pair<TPoint, TPoint>> segments;
  for (std::int32_t i = 0; i < count; ++i) {
    const TSegmentedLine& each = *line(i);
    for (std::int32_t k = 0; k < each.GetSegmentCount(); ++k) {
      segments.emplace_back(each.GetSegment(k)->GetStartPoint(), each.GetSegment(k)->GetEndPoint());
      owner.push_back(i);
    }
  }
  index.BuildLines(segments, margin);
}

TRect PointBox(const TPoint& p) { return TRect{p.X, p.Y, p.X, p.Y}; }

// Distinct owners of the candidate items, in ascending order (items are numbered in
// list order, so their owners ascend too).
void Owners(const std::vector<std::int32_t>& items, const std::vector<std::int32_t>& ownerOf,
            std::vector<std::int32_t>& owners) {
  owners.clear();
  for (std::int32_t item : items) {
    const std::int32_t owner = ownerOf[static_cast<std::size_t>(item)];
    // Comparing with the last owner is enough because equal owners stand together: with owners 0,
    // 0, 1, 1, 1 the items 0, 1, 4 give 0, 1. Items out of order would let an owner in twice.
    if (owners.empty() || owners.back() != owner) owners.push_back(owner);
  }
}

}  // namespace

// ---- junction dots ----

void TToldanDataBase::CountWireEndsAt(const TPoint& point, int& counter, const TDotIndex* index) const {
  // A wire that starts or ends at the point adds 1, even if it does both. One that passes through,
  // or has a corner there, sets the count to 2 at once, which alone is enough for a dot. The
  // counter is carried on through the pin and power port counts, and callers only ask whether it
  // reached 2.
  auto countWire = [&](const TWire& wire) {
    const std::int32_t count = wire.GetSegmentCount();
    if (count == 0) return;
    if (wire.GetSegment(0)->GetStartPoint() == point || wire.GetSegment(count - 1)->GetEndPoint() == point)
      ++counter;
    else if (PointOnLine(point, wire))
      counter = 2;
  };
  if (index == nullptr) {
    for (std::int32_t i = 0; i < GetWireCount() && counter < 2; ++i) countWire(*GetWire(i));
    return;
  }
  // Each wire counts once, whichever of its segments finds it; the sum does not depend
  // on the order, and it ends at 2.
  std::int32_t lastWire = -1;
  // A wire with a corner at the point is found by two segments and must still count once. The last
  // wire is compared first because neighbouring segments tend to come together; the list catches
  // the others.
  std::vector<std::int32_t> counted;
  index->WireSegments.Any(point, [&](std::int32_t item) {
    const std::int32_t wire = index->WireOf[static_cast<std::size_t>(item)];
    // Returning false lets the search go on to the next candidate; true ends it.
    if (wire == lastWire || std::find(counted.begin(), counted.end(), wire) != counted.end()) return false;
    lastWire = wire;
    counted.push_back(wire);
    countWire(*GetWire(wire));
    return counter >= 2;
  });
}

// The exclusion takes out a whole component, so two pins of one component at the same point do not
// count for each other. A negative id excludes none.
void TToldanDataBase::CountPinsAt(const TPoint& point, std::int32_t excludedComponentId, int& counter,
                                  const TDotIndex* index) const {
  auto excluded = [&](const TSchComponent& component) {
    return excludedComponentId >= 0 && component.GetId() == excludedComponentId;
  };
  if (index == nullptr) {
    for (std::int32_t i = 0; i < GetComponentCount() && counter < 2; ++i) {
      const TSchComponent& component = *GetComponent(i);
      if (excluded(component)) continue;
      ForEachPin(component, [&](const TPin& pin) {
        // ForEachPin cannot be stopped early, so each pin checks the counter itself.
        if (counter < 2 && pin.GetLocation() == point) ++counter;
      });
    }
    return;
  }
  // The counter may come in at 2 already and then go past it here, which callers do not notice
  // since they ask for 2 or more.
  index->Pins.Any(point, [&](std::int32_t item) {
    const auto& [component, pin] = index->PinOf[static_cast<std::size_t>(item)];
    if (!excluded(*GetComponent(component)) && pin->GetLocation() == point) ++counter;
    return counter >= 2;
  });
}

// The excluded id keeps a power port from counting itself at its own point. Other power ports
// stacked there do count.
void TToldanDataBase::CountPowerPortsAt(const TPoint& point, std::int32_t excludedPortId, int& counter,
                                        const TDotIndex* index) const {
  auto count = [&](const TPowerPort& port) {
    if (excludedPortId >= 0 && port.GetId() == excludedPortId) return;
    if (port.GetLocation() == point) ++counter;
  };
  if (index == nullptr) {
    for (std::int32_t i = 0; i < GetPowerPortCount() && counter < 2; ++i) count(*GetPowerPort(i));
    return;
  }
  index->PowerPorts.Any(point, [&](std::int32_t item) {
    count(*GetPowerPort(item));
    return counter >= 2;
  });
}

// Compares like with like: a bus is asked only against buses, a wire only against wires. The
// line's own id has to be left out because each of its junctions lies on itself; a negative id
// leaves none out.
bool TToldanDataBase::LiesOnOtherLine(const TPoint& point, std::int32_t ownId, bool bus,
                                      const TDotIndex* index) const {
  auto line = [&](std::int32_t i) -> const TSegmentedLine& {
    // The two branches have different types, and the cast brings them to the shared base so that
    // the conditional compiles.
    return bus ? static_cast<const TSegmentedLine&>(*GetBus(i)) : *GetWire(i);
  };
  auto onLine = [&](const TSegmentedLine& other) {
    return !(ownId >= 0 && other.GetId() == ownId) && PointOnLine(point, other);
  };
  if (index == nullptr) {
    const std::int32_t count = bus ? GetBusCount() : GetWireCount();
    for (std::int32_t i = 0; i < count; ++i)
      if (onLine(line(i))) return true;
    return false;
  }
  const std::vector<std::int32_t>& ownerOf = bus ? index->BusOf : index->WireOf;
  return (bus ? index->BusSegments : index->WireSegments).Any(point, [&](std::int32_t item) {
    return onLine(line(ownerOf[static_cast<std::size_t>(item)]));
  });
}

namespace {

// Each segment's start junction shows a dot where it lies on another line of its kind;
// the end junction also where the end lies on one of the line's own segments before the
// last (three or more segments), so a dot found against the other lines is never lost.
// onOther is asked with the point and the junction, which still shows its old dot.
template <class OnOther>
void SetLineDots(TSegmentedLine& line, bool bus, OnOther onOther) {
  const std::int32_t count = line.GetSegmentCount();
  // The loop below has nothing to do for a bus without segments, so its end dot is hidden here. A
  // wire without segments keeps its end dot unchanged.
  if (bus && count == 0) line.GetEndNode().SetVisible(0);
  for (std::int32_t i = 0; i < count; ++i) {
    TBaseSeg& segment = *line.GetSegment(i);
    // Sets the dot both ways, so a junction that no longer meets another line loses its old one.
    segment.GetNode().SetVisible(onOther(segment.GetStartPoint(), segment.GetNode()) ? 1 : 0);
    if (i == count - 1) line.GetEndNode().SetVisible(onOther(segment.GetEndPoint(), line.GetEndNode()) ? 1 : 0);
  }
  // A square drawn as (0,0), (100,0), (100,100), (0,100), (0,0) has four segments, and its end
  // lies on the first, so the end junction shows a dot without any other line. This pass only
  // shows dots and comes last, so the loop above cannot undo it.
  if (count >= 3) {
    const TPoint end = line.GetSegment(count - 1)->GetEndPoint();
    for (std::int32_t i = 0; i < count - 1; ++i)
      if (PointOnSegment(end, *line.GetSegment(i))) line.GetEndNode().SetVisible(1);
  }
}

// The other line's junctions (segment starts and the end) that lie on the line show a
// dot; none is hidden.
void ShowDotsOnLine(TSegmentedLine& other, const TSegmentedLine& line) {
  // The junctions of the other line are its segment starts and one end, so the end is asked only
  // together with the last segment. Looking at the visible flag first spares the geometry test for
  // dots that already show.
  const std::int32_t count = other.GetSegmentCount();
  for (std::int32_t i = 0; i < count; ++i) {
    TBaseSeg& segment = *other.GetSegment(i);
    if (segment.GetNode().GetVisible() == 0 && PointOnLine(segment.GetStartPoint(), line))
      segment.GetNode().SetVisible(1);
    if (i == count - 1 && other.GetEndNode().GetVisible() == 0 && PointOnLine(segment.GetEndPoint(), line))
      other.GetEndNode().SetVisible(1);
  }
}

}  // namespace

void TToldanDataBase::RefreshLineDots(TSegmentedLine& line, bool bus, const TDotIndex* index) {
  const std::int32_t ownId = line.GetId();
  SetLineDots(line, bus, [&](const TPoint& p, const TJunction&) { return LiesOnOtherLine(p, ownId, bus, index); });
}

// Works out the dots of this wire alone; junctions of other wires lying on it are left to
// RefreshDotsAroundWire. In a batch the grid is brought up to date first, even if the dots
// themselves wait for the end.
void TToldanDataBase::RefreshWireDotsOf(TWire* wire) {
  if (wire == nullptr) return;
  if (Batch != nullptr) {
    BatchTouched(wire);
    if (!Batch->WireDots) BatchRefreshLineDots(*wire);
    return;
  }
  RefreshLineDots(*wire, false, nullptr);
}

void TToldanDataBase::RefreshBusDotsOf(TBus* bus) {
  if (bus != nullptr) RefreshLineDots(*bus, true, nullptr);
}

void TToldanDataBase::RefreshJunctionDots() {
  RefreshBusDots();
  RefreshWireDots();
}

void TToldanDataBase::RefreshBusDots() {
  if (Batch != nullptr) {
    Batch->BusDots = true;
    return;
  }
  // The index limits each question to the segments near the point instead of every bus against
  // every other. It is built on the spot and dropped afterwards, so it cannot outlive a change of
  // geometry.
  TDotIndex index;
  IndexSegments(GetBusCount(), [this](std::int32_t i) { return GetBus(i); }, index.BusSegments, index.BusOf);
  for (std::int32_t i = 0; i < GetBusCount(); ++i) RefreshLineDots(*GetBus(i), true, &index);
}

void TToldanDataBase::RefreshWireDots() {
  if (Batch != nullptr) {
    Batch->WireDots = true;
    return;
  }
  TDotIndex index;
  IndexSegments(GetWireCount(), [this](std::int32_t i) { return GetWire(i); }, index.WireSegments, index.WireOf);
  for (std::int32_t i = 0; i < GetWireCount(); ++i) RefreshLineDots(*GetWire(i), false, &index);
}

void TToldanDataBase::RefreshDotsAroundWire(TWire* wire) {
  if (wire == nullptr) return;
  if (Batch != nullptr) {
    // The wire has to be in the grid before the questions below, both to be found by later edits
    // and to replace its old course if it was there already.
    BatchTouched(wire);
    if (Batch->WireDots) return;  // the end refreshes every wire
    BatchRefreshLineDots(*wire);
    // Adding a wire can give dots to others but cannot take any away, so showing them is enough
    // here. The dots lost through removed wires are settled at the end of the batch.
    for (TWire* other : BatchWiresNear(*wire))
      if (other->GetId() != wire->GetId()) ShowDotsOnLine(*other, *wire);
    return;
  }
  RefreshWireDotsAround({wire}, {});
}

// Keeps the points by value, so the course can still be used after the wire has been deleted.
void TToldanDataBase::AppendCourse(const TSegmentedLine& line, TCourse& course) {
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i)
    course.emplace_back(line.GetSegment(i)->GetStartPoint(), line.GetSegment(i)->GetEndPoint());
}

// Expects the sheet in its new state: added wires already stored, removed ones gone and present
// only as their courses. The junctions that can change lie on one of these segments, so the rest
// of the sheet is left alone.
void TToldanDataBase::RefreshWireDotsAround(const std::vector<TWire*>& added, const TCourse& removed) {
  if (Batch != nullptr) {
    for (TWire* wire : added) RefreshDotsAroundWire(wire);
    // Only noted during a batch, because a later edit in it may put another wire where this one
    // was, and the dot would then stay.
    Batch->Removed.insert(Batch->Removed.end(), removed.begin(), removed.end());
    return;
  }
  TCourse changed = removed;
  for (const TWire* wire : added)
    if (wire != nullptr) AppendCourse(*wire, changed);
  if (changed.empty()) return;
  // A point on a changed segment lies in its box, and so does a point of another wire
  // that the on-line test finds there; the test reaches 10 units off a diagonal.
  constexpr std::int32_t kReach = 32;
  auto grown = [](const TRect& box) {
    // Worked out in 64 bits and cut back, as a box near the limit of the 32-bit range would
    // overflow when grown. Top is taken as the larger Y, as in the test below.
    auto clamp = [](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
    return TRect{clamp(std::int64_t{box.Left} - kReach), clamp(std::int64_t{box.Top} + kReach),
                 clamp(std::int64_t{box.Right} + kReach), clamp(std::int64_t{box.Bottom} - kReach)};
  };
  // Boxes that only share an edge count as meeting, so a wire that just touches a changed one is
  // kept.
  auto meet = [](const TRect& a, const TRect& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Bottom <= b.Top && b.Bottom <= a.Top;
  };
  std::vector<TRect> boxes;
  TRect reach{};
  for (const auto& [a, b] : changed) {
    boxes.push_back(grown(NormalizedRect(a, b)));
    // The first box starts the union. Uniting with the zero rectangle instead would always draw
    // the origin into the reach.
    reach = boxes.size() == 1 ? boxes.back() : UniteRects(reach, boxes.back());
  }
  // The wires within reach of a changed segment: only they can meet one.
  std::vector<TWire*> near;
  for (std::int32_t w = 0; w < GetWireCount(); ++w) {
    TWire* wire = GetWire(w);
    for (std::int32_t i = 0; i < wire->GetSegmentCount(); ++i) {
      const TRect box = NormalizedRect(wire->GetSegment(i)->GetStartPoint(), wire->GetSegment(i)->GetEndPoint());
      // One cheap test against the union of all boxes turns away distant segments before the
      // changed boxes are tried one by one.
      if (!meet(box, reach)) continue;
      if (std::any_of(boxes.begin(), boxes.end(), [&](const TRect& c) { return meet(box, c); })) {
        near.push_back(wire);
        // One segment is enough, and leaving here keeps each wire in the list once.
        break;
      }
    }
  }
  auto onChanged = [&](const TPoint& p) {
    return std::any_of(changed.begin(), changed.end(),
                       [&](const std::pair<TPoint, TPoint>& c) { return PointOnSegment(p, c.first, c.second); });
  };
  // Only a junction on a changed segment can change (an added wire has all of its own
  // there): it is asked again against the near wires, which hold every wire through
  // it; any other junction keeps its dot.
  for (TWire* wire : near) {
    const std::int32_t count = wire->GetSegmentCount();
    bool touched = false;
    for (std::int32_t i = 0; i < count && !touched; ++i) touched = onChanged(wire->GetSegment(i)->GetStartPoint());
    if (!touched && count > 0) touched = onChanged(wire->GetSegment(count - 1)->GetEndPoint());
    // With no junction on a changed segment each of them would keep its dot, so the wire needs no
    // pass.
    if (!touched) continue;
    const std::int32_t ownId = wire->GetId();
    // Say wire A ends at (50,0) on wire B from (0,0) to (100,0), and B is deleted. A's end lies on
    // B's old course, so it is asked again; the near wires now hold no other wire through it, and
    // the dot goes.
    SetLineDots(*wire, false, [&](const TPoint& p, const TJunction& junction) {
      if (!onChanged(p)) return junction.GetVisible() != 0;
      return std::any_of(near.begin(), near.end(), [&](const TWire* other) {
        return !(ownId >= 0 && other->GetId() == ownId) && PointOnLine(p, *other);
      });
    });
  }
}

void TToldanDataBase::DeleteWireAndRefresh(std::int32_t id) {
  const TWire* wire = FindWireById(id);
  if (wire == nullptr) return;
  TCourse course;
  // The order matters: the course is read and the grid cleared of the wire while it still exists,
  // and the dots are refreshed only once it is off the sheet.
  AppendCourse(*wire, course);
  BatchRemoving(wire);
  DeleteWireById(id);
  RefreshWireDotsAround({}, course);
}

void TToldanDataBase::RefreshPinDotsOf(TSchComponent* component) {
  if (component == nullptr) return;
  if (Batch != nullptr) {
    BatchTouched(component);
    if (Batch->PinDots) return;  // the end refreshes every pin
    const std::int32_t ownId = component->GetId();
    ForEachPin(*component, [&](TPin& pin) {
      pin.GetJunction().SetVisible(0);
      int counter = 0;
      // Asks without power ports, as the count outside a batch does: wires and the pins of other
      // components decide a pin's dot.
      BatchCountAt(pin.GetLocation(), ownId, -1, false, counter);
      if (counter >= 2) pin.GetJunction().SetVisible(1);
    });
    return;
  }
  RefreshPinDotsOf(component, nullptr);
}

// The pin itself is not counted, so a dot needs two further things at its point. One wire end
// gives 1 and no dot; two ends, or one end and a pin of another component, give 2. A wire passing
// through gives 2 by itself. A null index makes the counts scan the whole lists.
void TToldanDataBase::RefreshPinDotsOf(TSchComponent* component, const TDotIndex* index) {
  if (component == nullptr) return;
  const std::int32_t ownId = component->GetId();
  ForEachPin(*component, [&](TPin& pin) {
    pin.GetJunction().SetVisible(0);
    int counter = 0;
    CountWireEndsAt(pin.GetLocation(), counter, index);
    CountPinsAt(pin.GetLocation(), ownId, counter, index);
    if (counter >= 2) pin.GetJunction().SetVisible(1);
  });
}

namespace {

// The index of the dot counts: wire segments, pins and power ports.
void IndexForCounts(const TToldanDataBase& sheet, TDotIndex& index) {
  IndexSegments(sheet.GetWireCount(), [&](std::int32_t i) { return sheet.GetWire(i); }, index.WireSegments,
                index.WireOf);
  std::vector<TRect> pins;
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    ForEachPin(*sheet.GetComponent(i), [&](const TPin& pin) {
      pins.push_back(PointBox(pin.GetLocation()));
      // Pushed together with the box, so that item k of the pin index is PinOf[k]. Components
      // without a current part add nothing to either.
      index.PinOf.emplace_back(i, &pin);
    });
  // No margin is needed, because pins and power ports count only at exactly the asked point.
  index.Pins.Build(pins, 0);
  std::vector<TRect> ports;
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i) ports.push_back(PointBox(sheet.GetPowerPort(i)->GetLocation()));
  index.PowerPorts.Build(ports, 0);
}

}  // namespace

void TToldanDataBase::RefreshPinDots() {
  if (Batch != nullptr) {
    Batch->PinDots = true;
    return;
  }
  TDotIndex index;
  IndexForCounts(*this, index);
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) RefreshPinDotsOf(GetComponent(i), &index);
}

void TToldanDataBase::RefreshConnectorDot(TJunction* junction, std::int32_t ownId) {
  if (junction != nullptr && Batch != nullptr) {
    if (Batch->AllDots) return;  // the end refreshes every dot
    junction->SetVisible(0);
    int counter = 0;
    // Only a power port may leave itself out. The id of a port or sheet entry could equal that of
    // some unrelated power port, so those pass -1. No component is excluded, as a connector has no
    // pins of its own.
    BatchCountAt(junction->GetLocation(), -1, junction->GetOwnerKind() == TJunction::kOwnerPowerPort ? ownId : -1,
                 true, counter);
    if (counter >= 2) junction->SetVisible(1);
    return;
  }
  RefreshConnectorDot(junction, ownId, nullptr);
}

// Wires, pins and power ports add to one counter. A port on a single pin gets 1 and no dot, while
// a pin and a wire end together give 2. The dot is hidden first, so falling below 2 removes it.
void TToldanDataBase::RefreshConnectorDot(TJunction* junction, std::int32_t ownId, const TDotIndex* index) {
  if (junction == nullptr) return;
  junction->SetVisible(0);
  const TPoint point = junction->GetLocation();
  int counter = 0;
  CountWireEndsAt(point, counter, index);
  CountPinsAt(point, -1, counter, index);
  CountPowerPortsAt(point, junction->GetOwnerKind() == TJunction::kOwnerPowerPort ? ownId : -1, counter, index);
  if (counter >= 2) junction->SetVisible(1);
}

// Unlike the wire, bus and pin refreshes, this one does not wait for the end of a batch. It reads
// the sheet's lists directly and not the grid. The port and sheet entry refreshes below behave the
// same.
void TToldanDataBase::RefreshPowerPortDots() {
  TDotIndex index;
  IndexForCounts(*this, index);
  RefreshPowerPortDots(index);
}

void TToldanDataBase::RefreshPowerPortDots(const TDotIndex& index) {
  for (std::int32_t i = 0; i < GetPowerPortCount(); ++i) {
    TPowerPort& port = *GetPowerPort(i);
    RefreshConnectorDot(&port.GetNode(), port.GetId(), &index);
  }
}

void TToldanDataBase::RefreshPortDots() {
  TDotIndex index;
  IndexForCounts(*this, index);
  RefreshPortDots(index);
}

void TToldanDataBase::RefreshPortDots(const TDotIndex& index) {
  for (std::int32_t i = 0; i < GetPortCount(); ++i) {
    TPort& port = *GetPort(i);
    RefreshConnectorDot(&port.GetNode(), port.GetId(), &index);
  }
}

void TToldanDataBase::RefreshSheetEntryDots() {
  TDotIndex index;
  IndexForCounts(*this, index);
  RefreshSheetEntryDots(index);
}

void TToldanDataBase::RefreshSheetEntryDots(const TDotIndex& index) {
  for (std::int32_t s = 0; s < GetSheetSymbolCount(); ++s) {
    TSheetSymbol& symbol = *GetSheetSymbol(s);
    for (std::int32_t e = 0; e < symbol.GetEntryCount(); ++e) {
      TSheetEntry& entry = *symbol.GetEntry(e);
      RefreshConnectorDot(&entry.GetNode(), entry.GetId(), &index);
    }
  }
}

void TToldanDataBase::RefreshAllDots() {
  if (Batch != nullptr) {
    // AllDots alone settles the work at the end. The other flags are set so that single refreshes
    // later in the batch see the whole pass coming and skip their own work.
    Batch->AllDots = Batch->BusDots = Batch->WireDots = Batch->PinDots = true;
    return;
  }
  // Nothing moves meanwhile: one index of the lines, pins and power ports serves all.
  TDotIndex index;
  IndexSegments(GetBusCount(), [this](std::int32_t i) { return GetBus(i); }, index.BusSegments, index.BusOf);
  IndexForCounts(*this, index);
  for (std::int32_t i = 0; i < GetBusCount(); ++i) RefreshLineDots(*GetBus(i), true, &index);
  for (std::int32_t i = 0; i < GetWireCount(); ++i) RefreshLineDots(*GetWire(i), false, &index);
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) RefreshPinDotsOf(GetComponent(i), &index);
  RefreshPowerPortDots(index);
  RefreshPortDots(index);
  RefreshSheetEntryDots(index);
}

// Bus entries take no part in RefreshAllDots, so dots hidden here are not brought back by it.
void TToldanDataBase::HideBusEntryDots() {
  for (std::int32_t i = 0; i < GetBusEntryCount(); ++i) {
    GetBusEntry(i)->GetStartNode().SetVisible(0);
    GetBusEntry(i)->GetEndNode().SetVisible(0);
  }
}

// Reaches further than the flag clearing in BuildAllNodes, which leaves the visited marks of
// wires, buses, net labels and ports and the net names of lines untouched. No dot is refreshed
// here.
void TToldanDataBase::ClearCompileMarks() {
  for (std::int32_t i = GetComponentCount() - 1; i >= 0; --i) GetComponent(i)->ResetCheckState();
  for (std::int32_t i = GetWireCount() - 1; i >= 0; --i) {
    GetWire(i)->SetVisited(0);
    GetWire(i)->SetNetNameFixed("", 0);
  }
  for (std::int32_t i = GetBusCount() - 1; i >= 0; --i) {
    GetBus(i)->SetVisited(0);
    GetBus(i)->SetNetNameFixed("", 0);
  }
  for (std::int32_t i = GetBusEntryCount() - 1; i >= 0; --i) GetBusEntry(i)->SetVisited(0);
  for (std::int32_t i = GetPowerPortCount() - 1; i >= 0; --i) GetPowerPort(i)->SetVisited(0);
  for (std::int32_t i = GetNetLabelCount() - 1; i >= 0; --i) GetNetLabel(i)->SetVisited(0);
  for (std::int32_t i = GetPortCount() - 1; i >= 0; --i) GetPort(i)->SetVisited(0);
  for (std::int32_t i = GetSheetSymbolCount() - 1; i >= 0; --i) GetSheetSymbol(i)->ResetCheckState();
  for (std::int32_t i = GetNoERCCount() - 1; i >= 0; --i) GetNoERC(i)->SetVisited(0);
}

// ---- connection-node index ----

// The sheet's objects by their boxes for building every node at once. The touch tests
// at tolerance 0 reach at most 300000 beyond an object's points (a net label's band
// around a segment or pin line); the boxes are grown further than that.
struct TNodeIndex {
  static constexpr std::int32_t kReach = 400000;
  // How far off a line the on-line test finds a point (10 units off a diagonal), with room.
  static constexpr double kOnLineReach = 32;
  TBoxIndex NetLabels, PowerPorts, Ports, NoERCs, BusEntries, Components, SheetSymbols;
  TBoxIndex WireSegments, BusSegments;
  std::vector<std::int32_t> WireOf, BusOf;

  // Apart from the lines, each object gives exactly one item, in list order, so an item number can
  // be used directly as a list index. Lines are entered by segment and need WireOf and BusOf to
  // get back.
  explicit TNodeIndex(const TToldanDataBase& sheet) {
    auto points = [](std::int32_t count, auto location, TBoxIndex& index) {
      std::vector<TRect> boxes;
      for (std::int32_t i = 0; i < count; ++i) boxes.push_back(PointBox(location(i)));
      index.Build(boxes, kReach);
    };
    points(sheet.GetNetLabelCount(), [&](std::int32_t i) { return sheet.GetNetLabel(i)->GetLocation(); }, NetLabels);
    points(sheet.GetPowerPortCount(), [&](std::int32_t i) { return sheet.GetPowerPort(i)->GetLocation(); },
           PowerPorts);
    points(sheet.GetPortCount(), [&](std::int32_t i) { return sheet.GetPort(i)->GetLocation(); }, Ports);
    points(sheet.GetNoERCCount(), [&](std::int32_t i) { return sheet.GetNoERC(i)->GetLocation(); }, NoERCs);
    std::vector<TRect> boxes;
    for (std::int32_t i = 0; i < sheet.GetBusEntryCount(); ++i)
      boxes.push_back(NormalizedRect(sheet.GetBusEntry(i)->GetStartPoint(), sheet.GetBusEntry(i)->GetEndPoint()));
    BusEntries.Build(boxes, kReach);
    boxes.clear();
    for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) {
      // A component without a current part still gets a box, here at the origin. Skipping it would
      // shift the numbers of all later components.
      TRect box{0, 0, 0, 0};
      if (const TPart* part = sheet.GetComponent(i)->GetCurrentPart()) part->GetBoundRect(box);
      boxes.push_back(box);
    }
    Components.Build(boxes, kReach);
    boxes.clear();
    for (std::int32_t i = 0; i < sheet.GetSheetSymbolCount(); ++i) {
      const TSheetSymbol& symbol = *sheet.GetSheetSymbol(i);
      TRect box = UniteRects(symbol.GetBoundRect(), symbol.GetFullBoundRect());
      // The entries are taken in one by one, so a symbol is found at an entry even if that lies
      // outside both of its rectangles.
      for (std::int32_t e = 0; e < symbol.GetEntryCount(); ++e) box = IncludePoint(box, symbol.GetEntry(e)->GetLocation());
      boxes.push_back(box);
    }
    SheetSymbols.Build(boxes, kReach);
    IndexSegments(sheet.GetWireCount(), [&](std::int32_t i) { return sheet.GetWire(i); }, WireSegments, WireOf,
                  kReach);
    IndexSegments(sheet.GetBusCount(), [&](std::int32_t i) { return sheet.GetBus(i); }, BusSegments, BusOf, kReach);
  }
};

// A point and an owner kind: the nodes that touch the same objects.
struct TNodeSpot {
  std::int32_t X, Y;
  std::uint8_t Kind;
  bool operator==(const TNodeSpot&) const = default;
};

namespace {

// The spot's slot in a table of 2^bits: the high bits of the multiplied key, which mix
// every bit of the point and the kind.
std::size_t NodeSpotSlot(const TNodeSpot& spot, int bits) {
  // The kind is mixed into the top byte of X, so different spots can pack to the same key: X =
  // 0x01000000 with kind 0 equals X = 0 with kind 1 at the same Y. A slot is therefore only a
  // starting place, and the spots themselves must be compared.
  const std::uint64_t packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(spot.X)) << 32) ^
                               static_cast<std::uint32_t>(spot.Y) ^ (static_cast<std::uint64_t>(spot.Kind) << 56);
  return static_cast<std::size_t>((packed * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

}  // namespace

// Outside a batch this fills the lists of the given node only; the nodes it touches are not told
// about it.
void TToldanDataBase::BuildConnectionNode(TJunction* node) {
  if (Batch != nullptr) {
    Batch->Nodes = true;  // the end builds every node
    return;
  }
  BuildConnectionNode(node, nullptr);
}

// Clears the node's lists and fills them anew, kind by kind, by asking each object whether it is
// touched at the node's point. The index merely narrows the candidates; the same tests decide with
// and without it. The node's own owner is not left out, so it is listed wherever its own test
// accepts the point.
void TToldanDataBase::BuildConnectionNode(TJunction* node, const TNodeIndex* index) {
  if (node == nullptr) return;
  node->ClearTouching();
  const TPoint at = node->GetLocation();
  const std::uint8_t kind = node->GetOwnerKind();
  std::vector<std::int32_t> items, owners;
  // Every object of the kind in list order, or only those near the node.
  auto candidates = [&](std::int32_t count, const TBoxIndex* near, auto visit) {
    if (near == nullptr) {
      for (std::int32_t i = 0; i < count; ++i) visit(i);
      return;
    }
    near->Query(at, items);
    for (std::int32_t i : items) visit(i);
  };
  auto lineCandidates = [&](std::int32_t count, const TBoxIndex* near, const std::vector<std::int32_t>* ownerOf,
                            auto visit) {
    if (near == nullptr) {
      for (std::int32_t i = 0; i < count; ++i) visit(i);
      return;
    }
    // Only a net label's band reaches off a line; every other node lies on it.
    if (kind == TJunction::kOwnerNetLabel)
      near->Query(at, items);
    else
      near->QueryNear(at, TNodeIndex::kOnLineReach, items);
    // Several segments of one line may lie near the node. Reducing them to their owners has each
    // line asked, and thus listed, once and in list order.
    Owners(items, *ownerOf, owners);
    for (std::int32_t i : owners) visit(i);
  };
  candidates(GetNetLabelCount(), index ? &index->NetLabels : nullptr, [&](std::int32_t i) {
    if (GetNetLabel(i)->IsAtLocation(at, kind)) node->NetLabels.push_back(GetNetLabel(i));
  });
  candidates(GetPowerPortCount(), index ? &index->PowerPorts : nullptr, [&](std::int32_t i) {
    // Snap takes the point by reference, so each object gets a fresh copy and the node's location
    // stays as it was for the next.
    TPoint p = at;
    if (GetPowerPort(i)->Snap(p, kind, 0, 0)) node->PowerPorts.push_back(GetPowerPort(i));
  });
  candidates(GetPortCount(), index ? &index->Ports : nullptr, [&](std::int32_t i) {
    TPoint p = at;
    if (GetPort(i)->Snap(p, kind, 0, 0)) node->Ports.push_back(GetPort(i));
  });
  candidates(GetNoERCCount(), index ? &index->NoERCs : nullptr, [&](std::int32_t i) {
    TPoint p = at;
    if (GetNoERC(i)->Snap(p, kind, 0, 0)) node->NoERCs.push_back(GetNoERC(i));
  });
  candidates(GetBusEntryCount(), index ? &index->BusEntries : nullptr, [&](std::int32_t i) {
    TPoint p = at;
    std::int32_t end = 0;
    if (GetBusEntry(i)->Snap(p, end, kind, 0, 0)) node->BusEntries.push_back(GetBusEntry(i));
  });
  lineCandidates(GetWireCount(), index ? &index->WireSegments : nullptr, index ? &index->WireOf : nullptr,
                 [&](std::int32_t i) {
                   TPoint p = at;
                   std::int32_t segment = 0;
                   if (GetWire(i)->Snap(p, segment, kind, 0, 0, 0)) node->Wires.push_back(GetWire(i));
                 });
  lineCandidates(GetBusCount(), index ? &index->BusSegments : nullptr, index ? &index->BusOf : nullptr,
                 [&](std::int32_t i) {
                   TPoint p = at;
                   std::int32_t segment = 0;
                   if (GetBus(i)->Snap(p, segment, kind, 0, 0, 0)) node->Buses.push_back(GetBus(i));
                 });
  candidates(GetComponentCount(), index ? &index->Components : nullptr, [&](std::int32_t i) {
    TPoint p = at;
    std::int32_t pinId = 0;
    const TSchComponent& component = *GetComponent(i);
    // Snap names a single pin, so a component adds at most one pin to a node, even with several at
    // the same point. Sheet symbols and their entries work the same way.
    if (component.Snap(p, pinId, 0, 0, kind) && component.GetCurrentPart() != nullptr)
      if (TPin* pin = component.GetCurrentPart()->FindPin(pinId)) node->Pins.push_back(pin);
  });
  candidates(GetSheetSymbolCount(), index ? &index->SheetSymbols : nullptr, [&](std::int32_t i) {
    TPoint p = at;
    std::int32_t entryId = 0;
    const TSheetSymbol& symbol = *GetSheetSymbol(i);
    if (symbol.Snap(p, entryId, kind, 0, 0))
      if (TSheetEntry* entry = symbol.FindEntry(entryId)) node->SheetEntries.push_back(entry);
  });
}

void TToldanDataBase::BuildConnectionIndex() {
  if (Batch != nullptr) {
    Batch->Nodes = Batch->NodeFlags = true;
    return;
  }
  BuildAllNodes(true);
}

// Gathers all nodes first and builds them afterwards. With flags set, the marks left by a compile
// are cleared along the way; a batch that only touched single nodes passes false and keeps them.
void TToldanDataBase::BuildAllNodes(bool flags) {
  // Building nodes moves nothing, so one index of the boxes serves every node. The
  // nodes of one kind at one point touch the same objects: the first of them is built
  // and the others share its lists, so that many ends on one spot cost one list.
  std::vector<TJunction*> nodes;
  const auto take = [&](TJunction* node) { nodes.push_back(node); };
  for (std::int32_t i = 0; i < GetNetLabelCount(); ++i) take(&GetNetLabel(i)->GetNode());
  for (std::int32_t i = 0; i < GetNoERCCount(); ++i) {
    if (flags) GetNoERC(i)->SetVisited(0);
    take(&GetNoERC(i)->GetNode());
  }
  for (std::int32_t i = 0; i < GetPowerPortCount(); ++i) {
    if (flags) GetPowerPort(i)->SetVisited(0);
    take(&GetPowerPort(i)->GetNode());
  }
  for (std::int32_t i = 0; i < GetPortCount(); ++i) take(&GetPort(i)->GetNode());
  for (std::int32_t i = 0; i < GetBusEntryCount(); ++i) {
    if (flags) GetBusEntry(i)->SetVisited(0);
    take(&GetBusEntry(i)->GetStartNode());
    take(&GetBusEntry(i)->GetEndNode());
  }
  auto takeLine = [&](TSegmentedLine& line) {
    // A line without segments has no points to connect, so its end node is left out too and keeps
    // what it had.
    if (line.GetSegmentCount() == 0) return;
    for (std::int32_t s = 0; s < line.GetSegmentCount(); ++s) take(&line.GetSegment(s)->GetNode());
    take(&line.GetEndNode());
  };
  for (std::int32_t i = 0; i < GetWireCount(); ++i) takeLine(*GetWire(i));
  for (std::int32_t i = 0; i < GetBusCount(); ++i) takeLine(*GetBus(i));
  for (std::int32_t i = 0; i < GetJunctionCount(); ++i) take(GetJunction(i));
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) {
    TSchComponent& component = *GetComponent(i);
    if (flags) component.SetHandled(0);
    ForEachPin(component, [&](TPin& pin) {
      if (flags) pin.SetReported(0);
      take(&pin.GetJunction());
    });
  }
  for (std::int32_t i = 0; i < GetSheetSymbolCount(); ++i) {
    TSheetSymbol& symbol = *GetSheetSymbol(i);
    if (flags) symbol.SetFlagged(0);
    for (std::int32_t e = 0; e < symbol.GetEntryCount(); ++e) take(&symbol.GetEntry(e)->GetNode());
  }

  const TNodeIndex index(*this);
  // The first node of each spot, by open addressing over a power-of-two table.
  std::size_t size = 16;
  // Kept as the base-2 logarithm of the size, which NodeSpotSlot needs. For 100 nodes the size
  // goes 16, 32, 64, 128, 256 and the bits end at 8. The table stays at most half full, so the
  // probing below always comes to an empty slot.
  int bits = 4;
  for (; size < nodes.size() * 2; size *= 2) ++bits;
  std::vector<TJunction*> firsts(size, nullptr);
  auto spotOf = [](const TJunction& node) {
    const TPoint at = node.GetLocation();
    return TNodeSpot{at.X, at.Y, node.GetOwnerKind()};
  };
  std::uint32_t groups = 0;
  for (TJunction* node : nodes) {
    const TNodeSpot spot = spotOf(*node);
    // Walks on from the starting slot until it meets this spot or an empty slot. The mask wraps
    // round at the end of the table, which works because the size is a power of two.
    std::size_t slot = NodeSpotSlot(spot, bits);
    while (firsts[slot] != nullptr && !(spotOf(*firsts[slot]) == spot)) slot = (slot + 1) & (size - 1);
    if (firsts[slot] != nullptr) {
      // The first node of the spot was built as soon as it entered the table, so its lists are
      // complete by now.
      node->ShareTouching(*firsts[slot]);
      continue;
    }
    firsts[slot] = node;
    BuildConnectionNode(node, &index);
    // Groups are numbered from 1 in the order in which their first nodes come.
    node->TouchGroup = ++groups;
  }
}

// ---- edit batches ----

void TToldanDataBase::BeginEditBatch() {
  if (Batch != nullptr) {
    // An inner batch joins the open one and shares its flags and grid.
    ++Batch->Depth;
    return;
  }
  Batch = std::make_unique<TEditBatch>();
}

void TToldanDataBase::EndEditBatch() {
  // A call without an open batch does nothing, and an inner one only lowers the depth; nothing
  // noted so far is worked off until the outermost call.
  if (Batch == nullptr || --Batch->Depth > 0) return;
  // Out of the batch first, so that the refreshes run for real.
  const std::unique_ptr<TEditBatch> done = std::move(Batch);
  // The whole pass covers buses, wires and pins, so the single flags and the removed courses need
  // no look. Otherwise a refresh of every wire makes the removed courses superfluous in the same
  // way.
  if (done->AllDots) {
    RefreshAllDots();
  } else {
    if (done->BusDots) RefreshBusDots();
    if (done->WireDots)
      RefreshWireDots();
    else if (!done->Removed.empty())
      RefreshWireDotsAround({}, done->Removed);
    if (done->PinDots) RefreshPinDots();
  }
  // However many nodes were asked for during the batch, they are built in one pass over the final
  // state of the sheet.
  if (done->Nodes) BuildAllNodes(done->NodeFlags);
}

// Needs an open batch, as it uses the pointer unchecked. The first call fills the grid from the
// sheet, edits made so far included; from then on BatchTouched and BatchRemoving keep it current.
TEditBatch& TToldanDataBase::BatchGrid() {
  TEditBatch& batch = *Batch;
  if (!batch.Filled) {
    batch.Filled = true;
    for (std::int32_t i = 0; i < GetWireCount(); ++i) batch.Add(GetWire(i));
    for (std::int32_t i = 0; i < GetComponentCount(); ++i) batch.Add(static_cast<const TSchComponent*>(GetComponent(i)));
    for (std::int32_t i = 0; i < GetPowerPortCount(); ++i) batch.Add(static_cast<const TPowerPort*>(GetPowerPort(i)));
  }
  return batch;
}

// Before the grid is filled there is nothing to keep: the fill reads the sheet as it is.
#define TOLDAN_BATCH_KEEP(Class, Cast)                                             \
  void TToldanDataBase::BatchTouched(const Class* object) {                        \
    if (Batch == nullptr || !Batch->Filled || object == nullptr) return;          \
    Batch->Remove(object);                                                         \
    Batch->Add(Cast(object));                                                      \
  }                                                                                \
  void TToldanDataBase::BatchRemoving(const Class* object) {                       \
    if (Batch != nullptr && Batch->Filled && object != nullptr) Batch->Remove(object); \
  }
// Wires are found in the grid in order to show dots on them, so theirs holds non-const pointers
// and needs the cast; the empty argument of the other two leaves the pointer as it is.
// BatchTouched may come after the geometry has changed, because the old cells are on record.
// BatchRemoving has to come before the object is deleted.
TOLDAN_BATCH_KEEP(TWire, const_cast<TWire*>)
TOLDAN_BATCH_KEEP(TSchComponent, )
TOLDAN_BATCH_KEEP(TPowerPort, )
#undef TOLDAN_BATCH_KEEP

void TToldanDataBase::BatchRefreshLineDots(TWire& wire) {
  const TEditBatch& batch = BatchGrid();
  const std::int32_t ownId = wire.GetId();
  SetLineDots(wire, false, [&](const TPoint& p, const TJunction&) {
    // One cell is enough, since each segment is also listed in cells it only comes within the
    // slack of. The test that follows is the same as outside a batch.
    const std::vector<TWire*>* cell = batch.Wires.At(p);
    if (cell == nullptr) return false;
    for (const TWire* other : *cell)
      if (!(ownId >= 0 && other->GetId() == ownId) && PointOnLine(p, *other)) return true;
    return false;
  });
}

// Returns wires that share a cell with this one, so most need not meet it, and the wire itself is
// among them; the caller has to sort both out.
std::vector<TWire*> TToldanDataBase::BatchWiresNear(const TWire& wire) {
  const TEditBatch& batch = BatchGrid();
  std::vector<TWire*> near;
  for (std::int32_t i = 0; i < wire.GetSegmentCount(); ++i)
    TPointGrid<TWire*>::ForCells(
        NormalizedRect(wire.GetSegment(i)->GetStartPoint(), wire.GetSegment(i)->GetEndPoint()),
        [&](std::uint64_t key) {
          // Looked up without the index operator, which would add an empty cell for every stretch
          // of empty sheet the wire crosses.
          const auto found = batch.Wires.Cells.find(key);
          if (found != batch.Wires.Cells.end()) near.insert(near.end(), found->second.begin(), found->second.end());
        });
  // Sorted by address only so that duplicates stand together; the result is not in list order.
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
  return near;
}

// The grid's counterpart of CountWireEndsAt, CountPinsAt and CountPowerPortsAt. The rules must
// stay equal in both, or a dot would depend on whether the edit was made in a batch. A negative id
// excludes nothing.
void TToldanDataBase::BatchCountAt(const TPoint& point, std::int32_t excludedComponentId,
                                   std::int32_t excludedPortId, bool ports, int& counter) {
  const TEditBatch& batch = BatchGrid();
  if (const std::vector<TWire*>* cell = batch.Wires.At(point))
    for (const TWire* wire : *cell) {
      if (counter >= 2) break;
      const std::int32_t count = wire->GetSegmentCount();
      if (count == 0) continue;
      // Counting each listed wire is right only because Add enters a wire once per cell. As
      // outside a batch, an end adds 1 and a wire passing through settles the question with 2.
      if (wire->GetSegment(0)->GetStartPoint() == point || wire->GetSegment(count - 1)->GetEndPoint() == point)
        ++counter;
      else if (PointOnLine(point, *wire))
        counter = 2;
    }
  if (const auto* cell = batch.Pins.At(point))
    for (const auto& [component, pin] : *cell) {
      if (counter >= 2) break;
      if (excludedComponentId >= 0 && component->GetId() == excludedComponentId) continue;
      if (pin->GetLocation() == point) ++counter;
    }
  // Pin dots stop here, as power ports do not count for them; connector dots go on to the ports.
  if (!ports) return;
  if (const std::vector<const TPowerPort*>* cell = batch.PowerPorts.At(point))
    for (const TPowerPort* port : *cell) {
      if (counter >= 2) break;
      if (excludedPortId >= 0 && port->GetId() == excludedPortId) continue;
      if (port->GetLocation() == point) ++counter;
    }
}

}  // namespace schematic
