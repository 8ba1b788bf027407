#include "schematic/model/ToldanDataBase.h"

#include "geometry/LineGeometry.h"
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
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

bool PointOnSegment(const TPoint& p, const TBaseSeg& segment) {
  const TPoint a = segment.GetStartPoint();
  const TPoint b = segment.GetEndPoint();
  return IsPointOnLine(p.X, p.Y, a.X, a.Y, b.X, b.Y) != 0;
}

bool PointOnLine(const TPoint& p, const TSegmentedLine& line) {
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i)
    if (PointOnSegment(p, *line.GetSegment(i))) return true;
  return false;
}

// The pins of a component's current part, in order; none without a part.
template <class F>
void ForEachPin(const TSchComponent& component, F&& visit) {
  const TPart* part = component.GetCurrentPart();
  if (part == nullptr) return;
  for (TPin* pin : part->GetPins()) visit(*pin);
}

}  // namespace

TToldanDataBase::TToldanDataBase()
    : EntryHolder(std::make_unique<TSheetSymbol>()),
      NetSys(std::make_unique<TNetSystem>()),
      CompSys(std::make_unique<TCompSystem>()) {
  NetSys->SetDocumentPath(GetFilePath());
  NetSys->SetDocumentName(GetFileName());
  ComputeSheetBox();
}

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
  if (source == nullptr || source == this) return;
  ClearAll();
  Assign(source);
  ComputeSheetBox();
  if (source->PickedSheetEntry != nullptr) {
    EntryHolder->ClearEntries();
    EntryHolder->AddEntryCopy(source->PickedSheetEntry);
    PickedSheetEntry = EntryHolder->GetEntry(0);
  }
}

void TToldanDataBase::ApplyFilePath(std::string_view path) {
  SetFilePath(path);
  NetSys->SetDocumentPath(GetFilePath());
}

void TToldanDataBase::ApplyFileName(std::string_view name) {
  SetFileName(name);
  NetSys->SetDocumentName(GetFileName());
}

void TToldanDataBase::SetSettings(TSchiniData* settings) {
  Settings = settings;
  if (settings == nullptr || GetSaved() != 0 || !GetFileName().empty()) return;
  TGridGroup* grid = GetOption()->GetGridGroup();
  if (GetOption()->GetUseImperial() == 1) {
    if (const TGridGroup* preset = settings->GetImperialGrids()->FindGridGroupByCode(2)) grid->Assign(preset);
  }
  if (GetOption()->GetUseMetric() == 1) {
    if (const TGridGroup* preset = settings->GetMetricGrids()->FindGridGroupByCode(2)) grid->Assign(preset);
  }
}

void TToldanDataBase::SetCanvas(platform::Canvas* canvas, const TSchPCBView* view) {
  Canvas = canvas;
  View = view;
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) GetComponent(i)->SetCanvas(canvas, view);
  GetSheetGraphics()->SetCanvas(canvas, view);
  GetTemplateGraphics()->SetCanvas(canvas, view);
}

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

void TToldanDataBase::ToggleUnitSystem() {
  TToldanOption& option = *GetOption();
  option.SetUseMetric(static_cast<std::uint8_t>(1 - option.GetUseMetric()));
  option.SetUseImperial(static_cast<std::uint8_t>(1 - option.GetUseImperial()));
}

void TToldanDataBase::RemoveTemplate() {
  GetTemplateGraphics()->Clear();
  GetOption()->SetUseCustomStyle(1);
  GetOption()->SetTemplateFile(" ");
  GetOption()->UnbindParameters();
}

// ---- adding and exchanging with connection ----

void TToldanDataBase::RegisterPins(TSchComponent* component) {
  ForEachPin(*component, [this](TPin& pin) {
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
  RefreshBusDots();
}

void TToldanDataBase::AddBusEntryAndConnect(const TBusEntry* entry) {
  if (entry == nullptr) return;
  AddBusEntry(entry);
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
    RefreshConnectorDot(&added->GetNode(), added->GetId());
  }
}

void TToldanDataBase::AddWireAndConnect(const TWire* wire) {
  if (wire == nullptr) return;
  AddWire(wire);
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
  TSheetSymbol* symbol = FindSheetSymbolById(entry->GetOwnerId());
  if (symbol == nullptr) return;
  symbol->AddEntryCopy(entry);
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
  if (FindBusById(object->GetId()) != nullptr) RefreshBusDots();
}

void TToldanDataBase::ExchangeWireAndConnect(TWire* object) {
  if (object == nullptr) return;
  ExchangeWire(object);
  if (FindWireById(object->GetId()) != nullptr) RefreshWireDots();
}

void TToldanDataBase::ExchangeComponentAndConnect(TSchComponent* object) {
  if (object == nullptr) return;
  ExchangeComponent(object);
  if (TSchComponent* stored = FindComponentById(object->GetId())) RegisterPins(stored);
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
  if (object != nullptr) ExchangeBusEntry(object);
}
void TToldanDataBase::ExchangePowerPortAndConnect(TPowerPort* object) {
  if (object != nullptr) ExchangePowerPort(object);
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
  if (other == nullptr || other == this) return;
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

// ---- junction dots ----

void TToldanDataBase::CountWireEndsAt(const TPoint& point, int& counter) const {
  for (std::int32_t i = 0; i < GetWireCount() && counter < 2; ++i) {
    const TWire& wire = *GetWire(i);
    const std::int32_t count = wire.GetSegmentCount();
    if (count == 0) continue;
    if (wire.GetSegment(0)->GetStartPoint() == point || wire.GetSegment(count - 1)->GetEndPoint() == point)
      ++counter;
    else if (PointOnLine(point, wire))
      counter = 2;
  }
}

void TToldanDataBase::CountPinsAt(const TPoint& point, std::int32_t excludedComponentId, int& counter) const {
  for (std::int32_t i = 0; i < GetComponentCount() && counter < 2; ++i) {
    const TSchComponent& component = *GetComponent(i);
    if (excludedComponentId >= 0 && component.GetId() == excludedComponentId) continue;
    ForEachPin(component, [&](const TPin& pin) {
      if (counter < 2 && pin.GetLocation() == point) ++counter;
    });
  }
}

void TToldanDataBase::CountPowerPortsAt(const TPoint& point, std::int32_t excludedPortId, int& counter) const {
  for (std::int32_t i = 0; i < GetPowerPortCount() && counter < 2; ++i) {
    const TPowerPort& port = *GetPowerPort(i);
    if (excludedPortId >= 0 && port.GetId() == excludedPortId) continue;
    if (port.GetLocation() == point) ++counter;
  }
}

bool TToldanDataBase::LiesOnOtherWire(const TPoint& point, std::int32_t ownId) const {
  for (std::int32_t i = 0; i < GetWireCount(); ++i) {
    const TWire& other = *GetWire(i);
    if (ownId >= 0 && other.GetId() == ownId) continue;
    if (PointOnLine(point, other)) return true;
  }
  return false;
}

bool TToldanDataBase::LiesOnOtherBus(const TPoint& point, std::int32_t ownId) const {
  for (std::int32_t i = 0; i < GetBusCount(); ++i) {
    const TBus& other = *GetBus(i);
    if (ownId >= 0 && other.GetId() == ownId) continue;
    if (PointOnLine(point, other)) return true;
  }
  return false;
}

// Each segment's start junction shows a dot where it lies on another line of its kind;
// the end junction also where the end lies on one of the line's own segments before the
// last (three or more segments), so a dot found against the other lines is never lost.
void TToldanDataBase::RefreshLineDots(TSegmentedLine& line, bool bus) {
  const std::int32_t count = line.GetSegmentCount();
  const std::int32_t ownId = line.GetId();
  auto onOther = [&](const TPoint& p) { return bus ? LiesOnOtherBus(p, ownId) : LiesOnOtherWire(p, ownId); };
  if (bus) line.GetEndNode().SetVisible(0);
  for (std::int32_t i = 0; i < count; ++i) {
    TBaseSeg& segment = *line.GetSegment(i);
    segment.GetNode().SetVisible(onOther(segment.GetStartPoint()) ? 1 : 0);
    if (i == count - 1) line.GetEndNode().SetVisible(onOther(segment.GetEndPoint()) ? 1 : 0);
  }
  if (count >= 3) {
    const TPoint end = line.GetSegment(count - 1)->GetEndPoint();
    for (std::int32_t i = 0; i < count - 1; ++i)
      if (PointOnSegment(end, *line.GetSegment(i))) line.GetEndNode().SetVisible(1);
  }
}

void TToldanDataBase::RefreshWireDotsOf(TWire* wire) {
  if (wire != nullptr) RefreshLineDots(*wire, false);
}

void TToldanDataBase::RefreshBusDotsOf(TBus* bus) {
  if (bus != nullptr) RefreshLineDots(*bus, true);
}

void TToldanDataBase::RefreshJunctionDots() {
  RefreshBusDots();
  RefreshWireDots();
}

void TToldanDataBase::RefreshBusDots() {
  for (std::int32_t i = 0; i < GetBusCount(); ++i) RefreshBusDotsOf(GetBus(i));
}

void TToldanDataBase::RefreshWireDots() {
  for (std::int32_t i = 0; i < GetWireCount(); ++i) RefreshWireDotsOf(GetWire(i));
}

void TToldanDataBase::RefreshDotsAroundWire(TWire* wire) {
  if (wire == nullptr) return;
  RefreshWireDotsOf(wire);
  for (std::int32_t w = 0; w < GetWireCount(); ++w) {
    TWire& other = *GetWire(w);
    if (other.GetId() == wire->GetId()) continue;
    const std::int32_t count = other.GetSegmentCount();
    for (std::int32_t i = 0; i < count; ++i) {
      TBaseSeg& segment = *other.GetSegment(i);
      if (segment.GetNode().GetVisible() == 0 && PointOnLine(segment.GetStartPoint(), *wire))
        segment.GetNode().SetVisible(1);
      if (i == count - 1 && other.GetEndNode().GetVisible() == 0 && PointOnLine(segment.GetEndPoint(), *wire))
        other.GetEndNode().SetVisible(1);
    }
  }
}

void TToldanDataBase::RefreshPinDotsOf(TSchComponent* component) {
  if (component == nullptr) return;
  const std::int32_t ownId = component->GetId();
  ForEachPin(*component, [&](TPin& pin) {
    pin.GetJunction().SetVisible(0);
    int counter = 0;
    CountWireEndsAt(pin.GetLocation(), counter);
    CountPinsAt(pin.GetLocation(), ownId, counter);
    if (counter >= 2) pin.GetJunction().SetVisible(1);
  });
}

void TToldanDataBase::RefreshPinDots() {
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) RefreshPinDotsOf(GetComponent(i));
}

void TToldanDataBase::RefreshConnectorDot(TJunction* junction, std::int32_t ownId) {
  if (junction == nullptr) return;
  junction->SetVisible(0);
  const TPoint point = junction->GetLocation();
  int counter = 0;
  CountWireEndsAt(point, counter);
  CountPinsAt(point, -1, counter);
  CountPowerPortsAt(point, junction->GetOwnerKind() == TJunction::kOwnerPowerPort ? ownId : -1, counter);
  if (counter >= 2) junction->SetVisible(1);
}

void TToldanDataBase::RefreshPowerPortDots() {
  for (std::int32_t i = 0; i < GetPowerPortCount(); ++i) {
    TPowerPort& port = *GetPowerPort(i);
    RefreshConnectorDot(&port.GetNode(), port.GetId());
  }
}

void TToldanDataBase::RefreshPortDots() {
  for (std::int32_t i = 0; i < GetPortCount(); ++i) {
    TPort& port = *GetPort(i);
    RefreshConnectorDot(&port.GetNode(), port.GetId());
  }
}

void TToldanDataBase::RefreshSheetEntryDots() {
  for (std::int32_t s = 0; s < GetSheetSymbolCount(); ++s) {
    TSheetSymbol& symbol = *GetSheetSymbol(s);
    for (std::int32_t e = 0; e < symbol.GetEntryCount(); ++e) {
      TSheetEntry& entry = *symbol.GetEntry(e);
      RefreshConnectorDot(&entry.GetNode(), entry.GetId());
    }
  }
}

void TToldanDataBase::HideBusEntryDots() {
  for (std::int32_t i = 0; i < GetBusEntryCount(); ++i) {
    GetBusEntry(i)->GetStartNode().SetVisible(0);
    GetBusEntry(i)->GetEndNode().SetVisible(0);
  }
}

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

void TToldanDataBase::BuildConnectionNode(TJunction* node) {
  if (node == nullptr) return;
  node->ClearTouching();
  const TPoint at = node->GetLocation();
  const std::uint8_t kind = node->GetOwnerKind();
  for (std::int32_t i = 0; i < GetNetLabelCount(); ++i)
    if (GetNetLabel(i)->IsAtLocation(at, kind)) node->NetLabels.push_back(GetNetLabel(i));
  for (std::int32_t i = 0; i < GetPowerPortCount(); ++i) {
    TPoint p = at;
    if (GetPowerPort(i)->Snap(p, kind, 0, 0)) node->PowerPorts.push_back(GetPowerPort(i));
  }
  for (std::int32_t i = 0; i < GetPortCount(); ++i) {
    TPoint p = at;
    if (GetPort(i)->Snap(p, kind, 0, 0)) node->Ports.push_back(GetPort(i));
  }
  for (std::int32_t i = 0; i < GetNoERCCount(); ++i) {
    TPoint p = at;
    if (GetNoERC(i)->Snap(p, kind, 0, 0)) node->NoERCs.push_back(GetNoERC(i));
  }
  for (std::int32_t i = 0; i < GetBusEntryCount(); ++i) {
    TPoint p = at;
    std::int32_t end = 0;
    if (GetBusEntry(i)->Snap(p, end, kind, 0, 0)) node->BusEntries.push_back(GetBusEntry(i));
  }
  for (std::int32_t i = 0; i < GetWireCount(); ++i) {
    TPoint p = at;
    std::int32_t segment = 0;
    if (GetWire(i)->Snap(p, segment, kind, 0, 0, 0)) node->Wires.push_back(GetWire(i));
  }
  for (std::int32_t i = 0; i < GetBusCount(); ++i) {
    TPoint p = at;
    std::int32_t segment = 0;
    if (GetBus(i)->Snap(p, segment, kind, 0, 0, 0)) node->Buses.push_back(GetBus(i));
  }
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) {
    TPoint p = at;
    std::int32_t pinId = 0;
    const TSchComponent& component = *GetComponent(i);
    if (component.Snap(p, pinId, 0, 0, kind) && component.GetCurrentPart() != nullptr)
      if (TPin* pin = component.GetCurrentPart()->FindPin(pinId)) node->Pins.push_back(pin);
  }
  for (std::int32_t i = 0; i < GetSheetSymbolCount(); ++i) {
    TPoint p = at;
    std::int32_t entryId = 0;
    const TSheetSymbol& symbol = *GetSheetSymbol(i);
    if (symbol.Snap(p, entryId, kind, 0, 0))
      if (TSheetEntry* entry = symbol.FindEntry(entryId)) node->SheetEntries.push_back(entry);
  }
}

void TToldanDataBase::BuildConnectionIndex() {
  for (std::int32_t i = 0; i < GetNetLabelCount(); ++i) BuildConnectionNode(&GetNetLabel(i)->GetNode());
  for (std::int32_t i = 0; i < GetNoERCCount(); ++i) {
    GetNoERC(i)->SetVisited(0);
    BuildConnectionNode(&GetNoERC(i)->GetNode());
  }
  for (std::int32_t i = 0; i < GetPowerPortCount(); ++i) {
    GetPowerPort(i)->SetVisited(0);
    BuildConnectionNode(&GetPowerPort(i)->GetNode());
  }
  for (std::int32_t i = 0; i < GetPortCount(); ++i) BuildConnectionNode(&GetPort(i)->GetNode());
  for (std::int32_t i = 0; i < GetBusEntryCount(); ++i) {
    GetBusEntry(i)->SetVisited(0);
    BuildConnectionNode(&GetBusEntry(i)->GetStartNode());
    BuildConnectionNode(&GetBusEntry(i)->GetEndNode());
  }
  auto buildLine = [this](TSegmentedLine& line) {
    if (line.GetSegmentCount() == 0) return;
    for (std::int32_t s = 0; s < line.GetSegmentCount(); ++s) BuildConnectionNode(&line.GetSegment(s)->GetNode());
    BuildConnectionNode(&line.GetEndNode());
  };
  for (std::int32_t i = 0; i < GetWireCount(); ++i) buildLine(*GetWire(i));
  for (std::int32_t i = 0; i < GetBusCount(); ++i) buildLine(*GetBus(i));
  for (std::int32_t i = 0; i < GetJunctionCount(); ++i) BuildConnectionNode(GetJunction(i));
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) {
    TSchComponent& component = *GetComponent(i);
    component.SetHandled(0);
    ForEachPin(component, [this](TPin& pin) {
      pin.SetReported(0);
      BuildConnectionNode(&pin.GetJunction());
    });
  }
  for (std::int32_t i = 0; i < GetSheetSymbolCount(); ++i) {
    TSheetSymbol& symbol = *GetSheetSymbol(i);
    symbol.SetFlagged(0);
    RegisterEntries(&symbol);
  }
}

}  // namespace schematic
