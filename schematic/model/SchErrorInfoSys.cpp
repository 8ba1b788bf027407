/*
 * Compiles one schematic sheet into numbered findings and a net list. CompileSheet runs four
 * passes in a fixed order: NodePass checks connection points and spreads net and bus names,
 * ComponentPass registers components, sheet symbols and ports, NetPass gathers named objects into
 * nets and bus groups, and MatrixPass tests which kinds of points meet on a net. The passes pass
 * on their results as marks and names stored on the sheet's own objects, so an object marked early
 * can be left out later. Names, an index by folded name, lives for one compile and lets a rename
 * reach a whole group without searching the sheet.
 */
#include "schematic/model/SchErrorInfoSys.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "outside/Wordane/Wordane.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/CompInfo.h"
#include "schematic/model/CompSystem.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetClass.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NetSystem.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Part.h"
#include "schematic/model/PinNet.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/SingleNet.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// Text beyond this length plays no part in a comparison: two names that agree up to the cut count
// as the same name.
constexpr std::size_t kNameCut = 64;

std::string Cut(std::string_view text) { return platform::CutShortText(text, kNameCut); }
// Cuts before folding, and Same cuts both of its sides too, so the index and the direct
// comparisons look at the same stretch of a name.
std::string Key(std::string_view text) { return platform::FoldedText(Cut(text)); }
bool Same(std::string_view a, std::string_view b) { return platform::SameText(Cut(a), Cut(b)); }
std::int32_t NetlabelKind(const std::string& text) { return GetNetlabelKind(text.c_str()); }

// The base name of a bus range, or the whole name when it is none.
std::string BaseName(const std::string& name) {
  TBusRange range;
  return SplitBusRange(name, range) ? range.Base : name;
}

// A pin's and a sheet entry's compile marks under the names the compiler uses.
std::uint8_t PinReported(const TPin& p) { return p.GetReported(); }
// CheckNode writes this mark through SetNetted when a no-ERC mark sits on the pin's node; from
// then on NodePass and NetPass skip the pin.
std::uint8_t PinNoERC(const TPin& p) { return p.GetNetted(); }
std::uint8_t EntryReported(const TSheetEntry& e) { return e.GetFlagged(); }
// On a sheet entry Visited carries the no-ERC mark and Flagged the reported one. Wires, buses,
// labels and ports have no such pair: their Visited means reported.
std::uint8_t EntryNoERC(const TSheetEntry& e) { return e.GetVisited(); }

// The connection matrix's kind of a pin by its electrical type (input, I/O, output,
// open collector, passive, high impedance, emitter, power), and of a port or sheet
// entry by its I/O type (unspecified, output, input, bidirectional).
std::int32_t PinMatrixKind(const TPin& pin) {
  using M = TConnectionMatrixRule;
  // The electrical type is the position in this table, so the order must stay as it is: type 2
  // gives kOutputPin. A type past the end counts as passive instead of reading beyond the array.
  constexpr std::int32_t kinds[] = {M::kInputPin, M::kIOPin,  M::kOutputPin,     M::kOpenCollectorPin,
                                    M::kPassivePin, M::kHizPin, M::kOpenEmitterPin, M::kPowerPin};
  return pin.GetElectricalType() < std::size(kinds) ? kinds[pin.GetElectricalType()] : M::kPassivePin;
}
std::int32_t PortMatrixKind(std::uint8_t io) {
  using M = TConnectionMatrixRule;
  // Indexed by the I/O type, in the same order as the table for sheet entries: 1 is output and 2
  // is input. A value above 3 falls back to unspecified.
  constexpr std::int32_t kinds[] = {M::kUnspecifiedPort, M::kOutputPort, M::kInputPort, M::kBidirectionalPort};
  return io < std::size(kinds) ? kinds[io] : M::kUnspecifiedPort;
}
std::int32_t EntryMatrixKind(std::uint8_t io) {
  using M = TConnectionMatrixRule;
  constexpr std::int32_t kinds[] = {M::kUnspecifiedSheetEntry, M::kOutputSheetEntry, M::kInputSheetEntry,
                                    M::kBidirectionalSheetEntry};
  return io < std::size(kinds) ? kinds[io] : M::kUnspecifiedSheetEntry;
}

// A finding names at most this many points of a kind; the rest are counted.
constexpr std::size_t kMatrixPointsNamed = 8;

}  // namespace

// A named sheet object in the index. The pointer is untyped and NameOf and StoreName cast it by
// Kind alone, so Kind must match the object's real class. The entry does not own the object.
struct TSchErrorInfoSys::TNamed {
  std::uint8_t Kind;  // 6 wire, 1 bus, 46 pin, 43 sheet entry
  void* Object;
};

TSchErrorInfoSys::TSchErrorInfoSys() = default;
TSchErrorInfoSys::~TSchErrorInfoSys() = default;

// CompileSheet hands CrossSheet to the component check and does not empty it, so what it holds
// carries over from one sheet to the next until this call.
void TSchErrorInfoSys::EndRun() { CrossSheet.Clear(); }

// Restarts the numbering along with the list: the next finding is number 1 and the next generated
// name NewNet1. CompileSheet does not do this itself, so without this call the findings and
// generated names of a second sheet continue from those of the first.
void TSchErrorInfoSys::ClearMessages() {
  while (!Messages.empty()) Messages.pop_back();
  MessageCounter = 0;
  NetCounter = 0;
  BusCounter = 0;
}

// Takes ownership and gives the message its number. A null message is dropped before the counter
// moves, so it leaves no gap.
void TSchErrorInfoSys::AddMessage(std::unique_ptr<TErrorInfo> message) {
  if (message == nullptr) return;
  message->SetNumber(++MessageCounter);
  Messages.push_back(std::move(message));
}

// Searches from the front and returns null when no message has the number. The pointer still
// belongs to Messages and ends with ClearMessages.
TErrorInfo* TSchErrorInfoSys::FindMessage(std::int32_t number) const {
  for (const auto& m : Messages)
    if (m->GetNumber() == number) return m.get();
  return nullptr;
}

void TSchErrorInfoSys::FillListView(std::vector<TMessageRow>& view) const {
  // The time and date are read at this call, so they tell when the list was filled, not when a
  // finding was made.
  FillMessageRows(Messages, view, CurrentTimeText(), CurrentDateText());
}

// Builds a finding that arrives with its number already given. It goes straight into Messages,
// because AddMessage would count MessageCounter up and overwrite that number. Unit and rounding
// are those of the sheet compiled last, or being compiled now.
void TSchErrorInfoSys::AddDesignatorMessage(const TDesignatorMessage& message) {
  auto m = std::make_unique<TErrorInfo>();
  m->SetNumber(message.Number);
  m->SetDocumentName(message.DocumentName);
  m->SetUnit(UnitValue, Rounding);
  m->SetLocation(message.Location);
  m->Kind = message.Kind;
  m->Component = message.Component;
  m->SheetSymbol = message.SheetSymbol;
  m->OtherComponent = message.OtherComponent;
  m->OtherSheetSymbol = message.OtherSheetSymbol;
  m->Compose(message.Type, message.Level);
  Messages.push_back(std::move(m));
}

// Makes one finding at a point, or returns null when the rule's level is 0 or below. Callers set
// an object's reported mark only on a non-null result, so an object whose rule is switched off
// stays unmarked and goes on into the later passes. Sheet must be set, which CompileSheet does.
TErrorInfo* TSchErrorInfoSys::Report(std::uint8_t kind, std::int32_t type, std::int32_t level, const TPoint& at,
                                     const std::function<void(TErrorInfo&)>& fill) {
  if (level <= 0) return nullptr;
  auto m = std::make_unique<TErrorInfo>();
  m->SetDocumentName(Sheet->GetFileName());
  m->SetUnit(UnitValue, Rounding);
  m->SetLocation(at);
  m->Kind = kind;
  // The caller's objects go in before Compose, so they are in place when the message is composed.
  fill(*m);
  m->Compose(type, level);
  // Fetched before the move, which leaves m empty. Messages owns the finding from then on.
  TErrorInfo* made = m.get();
  AddMessage(std::move(m));
  return made;
}

// ---- names ----

std::string TSchErrorInfoSys::NewNetName(std::int32_t& counter) const {
  // The counter goes up first, so the first name is NewNet1. Nets and buses count separately and
  // may arrive at the same generated name; the group argument of Rename keeps wires and buses
  // apart in that case.
  return "NewNet" + platform::IntToStr(++counter);
}

// Fills Names from the names the objects carry at the start of the compile. Objects without a name
// are left out and enter through SetName when they get one. Of a component only the pins of its
// current part are taken.
void TSchErrorInfoSys::IndexNames() {
  Names.clear();
  const auto add = [this](std::uint8_t kind, void* object, const std::string& name) {
    if (!name.empty()) Names[Key(name)].Members.push_back({kind, object});
  };
  for (std::int32_t i = 0; i < Sheet->GetWireCount(); ++i) add(6, Sheet->GetWire(i), Sheet->GetWire(i)->GetNetName());
  for (std::int32_t i = 0; i < Sheet->GetBusCount(); ++i) add(1, Sheet->GetBus(i), Sheet->GetBus(i)->GetNetName());
  for (std::int32_t i = 0; i < Sheet->GetComponentCount(); ++i) {
    const TPart* part = Sheet->GetComponent(i)->GetCurrentPart();
    if (part == nullptr) continue;
    for (TPin* pin : part->GetPins()) add(46, pin, pin->GetConnectTo());
  }
  for (std::int32_t i = 0; i < Sheet->GetSheetSymbolCount(); ++i) {
    TSheetSymbol* symbol = Sheet->GetSheetSymbol(i);
    for (std::int32_t e = 0; e < symbol->GetEntryCount(); ++e)
      add(43, symbol->GetEntry(e), symbol->GetEntry(e)->GetNetName());
  }
}

namespace {

// Returns a reference into the object, and StoreName may change the text behind it. The spread
// helpers of NameWireNode and NameBusNode therefore pass Rename a copy. A kind other than 6, 1 or
// 46 is taken for a sheet entry.
const std::string& NameOf(std::uint8_t kind, void* object) {
  switch (kind) {
    case 6: return static_cast<TWire*>(object)->GetNetName();
    case 1: return static_cast<TBus*>(object)->GetNetName();
    case 46: return static_cast<TPin*>(object)->GetConnectTo();
    default: return static_cast<TSheetEntry*>(object)->GetNetName();
  }
}

// Writes name and named state together. The state is 1 for a name that was given, by a label or
// port for instance, and 0 for a generated one; a pin keeps it as ConnectToUsed, the others as
// NameFixed.
void StoreName(std::uint8_t kind, void* object, const std::string& name, std::uint8_t named) {
  switch (kind) {
    case 6: static_cast<TWire*>(object)->SetNetNameFixed(name, named); break;
    case 1: static_cast<TBus*>(object)->SetNetNameFixed(name, named); break;
    case 46:
      static_cast<TPin*>(object)->SetConnectTo(name);
      static_cast<TPin*>(object)->SetConnectToUsed(named);
      break;
    default:
      static_cast<TSheetEntry*>(object)->SetNetName(name);
      static_cast<TSheetEntry*>(object)->SetNameFixed(named);
      break;
  }
}

}  // namespace

// Names a single object and keeps the index in step: it leaves the group of its old name if the
// key changes and joins that of the new one. Rename does the same for whole groups.
void TSchErrorInfoSys::SetName(const TNamed& object, const std::string& name, std::uint8_t named) {
  const std::string& old = NameOf(object.Kind, object.Object);
  if (!old.empty() && !platform::SameText(Key(old), Key(name))) {
    auto found = Names.find(Key(old));
    if (found != Names.end())
      std::erase_if(found->second.Members, [&](const TNamed& n) { return n.Object == object.Object; });
  }
  // old refers into the object itself, so this has to be worked out before StoreName can change
  // the text.
  const bool wasIndexed = !old.empty() && Key(old) == Key(name);
  StoreName(object.Kind, object.Object, name, named);
  if (name.empty()) return;
  TNameGroup& group = Names[Key(name)];
  // An object whose key stays the same is in the group already; adding it again would list it
  // twice.
  if (!wasIndexed) group.Members.push_back(object);
  group.Joined(name, named);
}

// Every object of the group named `oldName` (ignoring case, cut to 64) takes the new
// name and named state: wires, pins and sheet entries for a net, buses and sheet
// entries for a bus.
void TSchErrorInfoSys::Rename(TGroup group, const std::string& oldName, const std::string& newName,
                              std::uint8_t named) {
  const std::string from = Key(oldName);
  const std::string to = Key(newName);
  auto found = Names.find(from);
  if (found == Names.end()) return;
  const auto inGroup = [group](const TNamed& n) {
    if (n.Kind == 43) return true;
    return group == TGroup::Net ? n.Kind != 1 : n.Kind == 1;
  };
  // Keys can be equal while spelling or state differs: renaming "clk" to "CLK" stays within one
  // group, yet the members are still rewritten.
  if (from == to) {
    // Every wire end of a net renames the net to its own name: once the whole group
    // carries the name and state, the next time changes nothing.
    TNameGroup& same = found->second;
    if (same.Uniform && same.UniformNamed == named && same.UniformName == newName) return;
    // Uniform may be set only if the whole group was rewritten. A bus that shares its key with the
    // wires of a net is passed over in a net rename and may carry another spelling, so the
    // shortcut above must not apply to the group.
    bool all = true;
    for (const TNamed& n : same.Members)
      if (inGroup(n))
        StoreName(n.Kind, n.Object, newName, named);
      else
        all = false;
    same.Uniform = all;
    same.UniformName = newName;
    same.UniformNamed = named;
    return;
  }
  // One key can hold both wires and buses. Renaming the net moves wires, pins and sheet entries
  // and leaves the buses under the old key; renaming the bus moves buses and sheet entries and
  // leaves wires and pins.
  std::vector<TNamed> moved;
  std::vector<TNamed> kept;
  for (const TNamed& n : found->second.Members) (inGroup(n) ? moved : kept).push_back(n);
  if (kept.empty())
    Names.erase(found);
  else
    found->second.Members = std::move(kept);  // the objects left keep their names
  if (moved.empty()) return;
  for (const TNamed& n : moved) StoreName(n.Kind, n.Object, newName, named);
  // With an empty new name the objects drop out of the index; SetName brings them back once they
  // are named again.
  if (newName.empty()) return;
  // When the new name is already in use the two groups merge here, and a later rename of that name
  // moves the members of both.
  TNameGroup& target = Names[to];
  target.Members.insert(target.Members.end(), moved.begin(), moved.end());
  target.Joined(newName, named);
}

// ---- compiling ----

void TSchErrorInfoSys::CompileSheet(TToldanDataBase* sheet) {
  // Without a sheet nothing happens, and the findings made so far stay.
  if (sheet == nullptr) return;
  Sheet = sheet;
  UnitValue = sheet->GetUnitFactor();
  char unitName[64] = {};
  std::int32_t rounding = 0;
  GetUnitName(unitName, sizeof unitName, &rounding, UnitValue);
  Rounding = rounding;
  // Marks left from an earlier compile would silence checks that skip a marked object, so they go
  // first. IndexNames comes before NodePass because Rename finds the objects to change only
  // through the index.
  sheet->ClearCompileMarks();
  sheet->BuildConnectionIndex();
  IndexNames();
  NodePass();
  ComponentPass();
  NetPass();
  MatrixPass();
  // The index holds bare pointers to sheet objects, so it must not outlive the compile: the sheet
  // may be edited before the next one.
  Names.clear();
}

// Walks the sheet's connection points and has each checked by CheckNode. Nodes in the same touch
// group are checked once, so the order of these loops decides which object's node stands for the
// group.
void TSchErrorInfoSys::NodePass() {
  TToldanDataBase& s = *Sheet;
  CheckedGroups.clear();
  // No-ERC marks go first: their check marks the pins and sheet entries on the spot, and the loops
  // below skip those before they could be reported as unconnected.
  for (std::int32_t i = 0; i < s.GetNoERCCount(); ++i) CheckNodeOnce(s.GetNoERC(i)->GetNode());
  for (std::int32_t i = 0; i < s.GetNetLabelCount(); ++i) CheckNodeOnce(s.GetNetLabel(i)->GetNode());
  for (std::int32_t i = 0; i < s.GetPowerPortCount(); ++i) CheckNodeOnce(s.GetPowerPort(i)->GetNode());
  for (std::int32_t i = 0; i < s.GetPortCount(); ++i) CheckNodeOnce(s.GetPort(i)->GetNode());
  // Each segment gives its own node and the line adds its end node, so a wire of three segments
  // has four nodes to check.
  const auto line = [this](TSegmentedLine& l) {
    for (std::int32_t g = 0; g < l.GetSegmentCount(); ++g) CheckNodeOnce(l.GetSegment(g)->GetNode());
    CheckNodeOnce(l.GetEndNode());
  };
  for (std::int32_t i = 0; i < s.GetWireCount(); ++i) line(*s.GetWire(i));
  for (std::int32_t i = 0; i < s.GetBusCount(); ++i) line(*s.GetBus(i));
  for (std::int32_t i = 0; i < s.GetJunctionCount(); ++i) CheckNodeOnce(*s.GetJunction(i));
  for (std::int32_t i = 0; i < s.GetComponentCount(); ++i) {
    TSchComponent& component = *s.GetComponent(i);
    CheckComponent(component);
    const TPart* part = component.GetCurrentPart();
    if (part == nullptr) continue;
    for (TPin* pin : part->GetPins()) {
      if (PinNoERC(*pin) == 1) continue;
      // CheckNode and MatrixPass look up the pin's component by this id when they make a finding.
      pin->SetOwnerComponentId(component.GetId());
      pin->SetOwnerDesignator(component.GetDesignatorText().GetText());
      // A hidden pin counts as connected by name exactly when it has a ConnectTo text, so its used
      // state is brought in line with that text before the node check reads it.
      if (pin->GetHidden() == 1) {
        const std::uint8_t used = pin->GetConnectTo().empty() ? 0 : 1;
        if (used != pin->GetConnectToUsed()) {
          pin->SetConnectToUsed(used);
          // The state was changed here without StoreName, so the group may no longer be uniform.
          // Clearing the flag stops Rename from taking its shortcut and passing this pin over.
          if (const auto found = Names.find(Key(pin->GetConnectTo())); found != Names.end())
            found->second.Uniform = false;
        }
      }
      CheckNodeOnce(pin->GetJunction());
    }
  }
  for (std::int32_t i = 0; i < s.GetSheetSymbolCount(); ++i) {
    TSheetSymbol& symbol = *s.GetSheetSymbol(i);
    CheckSheetSymbol(symbol);
    for (std::int32_t e = 0; e < symbol.GetEntryCount(); ++e) {
      TSheetEntry& entry = *symbol.GetEntry(e);
      // An entry belongs to the symbol it stands on, as a pin to its component: the
      // sheet file keeps no owner designator, and the symbol may have been renamed
      // since the entry was placed. The project merge finds the entry by it.
      entry.SetOwnerId(symbol.GetId());
      entry.SetOwnerDesignator(symbol.GetDesignatorText().GetText());
      if (EntryNoERC(entry) == 0) CheckNodeOnce(entry.GetNode());
    }
  }
  for (std::int32_t i = 0; i < s.GetBusEntryCount(); ++i) {
    CheckNodeOnce(s.GetBusEntry(i)->GetStartNode());
    CheckNodeOnce(s.GetBusEntry(i)->GetEndNode());
  }
}

// The nodes of one kind at one point share their lists (one group): what the first of
// them finds holds for all, and checking each again would only repeat its work, once
// per end on the spot. Pins are checked each: the pass readies each pin just before.
void TSchErrorInfoSys::CheckNodeOnce(TJunction& node) {
  if (const std::uint32_t group = node.TouchGroup; group != 0 && node.GetOwnerKind() != TJunction::kOwnerPin) {
    // Growing at least twofold keeps rising group numbers from resizing every time: with 8 places,
    // group 20 makes it 21 and group 21 then makes it 42. Group 0 is not remembered, so such a
    // node is checked at every call.
    if (group >= CheckedGroups.size()) CheckedGroups.resize(std::max<std::size_t>(group + 1, CheckedGroups.size() * 2));
    if (CheckedGroups[group]) return;
    CheckedGroups[group] = true;
  }
  CheckNode(node);
}

// Looks for sub-parts with equal ids and for pins with equal designators. Handled is set with the
// first finding and stops the rest, so a component gets at most one finding here, and
// ComponentPass then leaves it out.
void TSchErrorInfoSys::CheckComponent(TSchComponent& component) {
  const std::int32_t subParts = Rules.Components().GetLevel(TComponentsRule::kDuplicateSubParts);
  if (component.GetPartListCount() > 1) {
    for (std::int32_t a = 0; a < component.GetPartListCount(); ++a)
      for (std::int32_t b = a + 1; b < component.GetPartListCount(); ++b) {
        // Each pair is compared once: parts 0, 1 and 2 give the pairs 0-1, 0-2 and 1-2.
        if (component.GetPart(a)->GetId() != component.GetPart(b)->GetId() || component.GetHandled() == 1) continue;
        if (Report(TErrorInfo::kComponent, 1, subParts, component.GetLocation(),
                   [&](TErrorInfo& m) { m.Component = &component; }))
          component.SetHandled(1);
      }
  }
  const TPart* part = component.GetCurrentPart();
  if (part == nullptr) return;
  // Pins by folded designator: each pin is paired with every earlier pin of its name.
  const std::int32_t pinsLevel = Rules.Components().GetLevel(TComponentsRule::kDuplicatePins);
  std::unordered_map<std::string, std::vector<TPin*>> seen;
  for (TPin* pin : part->GetPins()) {
    std::vector<TPin*>& same = seen[platform::FoldedText(pin->GetDesignatorText().GetText())];
    for (TPin* first : same) {
      // The mark may come from the sub-part check above or from an earlier pair of pins.
      if (component.GetHandled() == 1) break;
      if (Report(TErrorInfo::kComponent, 2, pinsLevel, pin->GetJunction().GetLocation(), [&](TErrorInfo& m) {
            m.Component = &component;
            m.Pin = first;
            m.OtherPin = pin;
          }))
        component.SetHandled(1);
    }
    // Added after the comparison, so a pin is not paired with itself.
    same.push_back(pin);
  }
}

// Reports a symbol that refers to the very sheet it stands on, then entries that share a name.
// Flagged allows one finding per symbol, so a symbol reported for its file name is not searched
// for duplicate entries, and ComponentPass leaves a flagged symbol out.
void TSchErrorInfoSys::CheckSheetSymbol(TSheetSymbol& symbol) {
  if (platform::SameText(symbol.GetFileNameText().GetText(), Sheet->GetFileName()) && symbol.GetFlagged() == 0) {
    if (Report(TErrorInfo::kSheetSymbol, 4, Rules.Documents().GetLevel(TDocumentsRule::kMultipleTopLevel),
               symbol.GetLocation(), [&](TErrorInfo& m) { m.SheetSymbol = &symbol; }))
      symbol.SetFlagged(1);
  }
  const std::int32_t level = Rules.Components().GetLevel(TComponentsRule::kDuplicateEntries);
  std::unordered_map<std::string, std::vector<TSheetEntry*>> seen;
  for (std::int32_t e = 0; e < symbol.GetEntryCount(); ++e) {
    TSheetEntry* entry = symbol.GetEntry(e);
    // Folded names are the key, so entries that differ only in case count as duplicates.
    std::vector<TSheetEntry*>& same = seen[platform::FoldedText(entry->GetNameText().GetText())];
    for (TSheetEntry* first : same) {
      if (symbol.GetFlagged() == 1) break;
      if (Report(TErrorInfo::kSheetSymbol, 1, level, entry->GetNode().GetLocation(), [&](TErrorInfo& m) {
            m.SheetSymbol = &symbol;
            m.SheetEntry = first;
            m.OtherSheetEntry = entry;
          }))
        symbol.SetFlagged(1);
    }
    same.push_back(entry);
  }
}

// Works through numbered cases in order of priority. The first that settles the node reports or
// names and returns, so later cases can build on earlier ones: by case 10 a node with a bus has no
// wires, pins or power ports left to deal with. Reorder the cases only with that in mind.
void TSchErrorInfoSys::CheckNode(TJunction& node) {
  const TPoint at = node.GetLocation();
  const TBusesRule& buses = Rules.Buses();
  const TNetsRule& nets = Rules.Nets();
  const bool alone = node.TouchCount() == 1;

  // 1. No-ERC marks.
  if (!node.NoERCs.empty()) {
    // These marks keep the pins and entries out of the rest of NodePass and out of NetPass.
    for (TPin* pin : node.Pins) pin->SetNetted(1);
    for (TSheetEntry* entry : node.SheetEntries) entry->SetVisited(1);
    // The no-ERC mark itself is reported when it touches neither a pin nor a sheet entry, as it
    // then has nothing to silence.
    if (node.Pins.empty() && node.SheetEntries.empty())
      for (TNoERC* mark : node.NoERCs)
        if (mark->GetVisited() == 0 &&
            Report(TErrorInfo::kNoERC, 1, nets.GetLevel(TNetsRule::kFloatingErrors), mark->GetLocation(),
                   [&](TErrorInfo& m) { m.NoERC = mark; }))
          mark->SetVisited(1);
    return;
  }
  // 2, 3. A lonely pin or sheet entry.
  if (alone && node.Pins.size() == 1) {
    TPin* pin = node.Pins.front();
    // A pin with ConnectToUsed set has its net by name, so standing alone is no error for it. The
    // return follows in either case, and the node gets no generated name.
    if (PinNoERC(*pin) == 0 && pin->GetConnectToUsed() == 0 && PinReported(*pin) == 0 &&
        Report(TErrorInfo::kPin, 1, nets.GetLevel(TNetsRule::kUnconnectedPin), pin->GetJunction().GetLocation(),
               [&](TErrorInfo& m) {
                 m.Pin = pin;
                 m.Component = Sheet->FindComponentById(pin->GetOwnerComponentId());
               }))
      pin->SetReported(1);
    return;
  }
  if (alone && node.SheetEntries.size() == 1) {
    TSheetEntry* entry = node.SheetEntries.front();
    if (EntryNoERC(*entry) == 0 && entry->GetNameFixed() == 0 && EntryReported(*entry) == 0 &&
        Report(TErrorInfo::kSheetEntry, 1, nets.GetLevel(TNetsRule::kUnconnectedSheetEntry),
               entry->GetNode().GetLocation(), [&](TErrorInfo& m) { m.SheetEntry = entry; }))
      entry->SetFlagged(1);
    return;
  }
  // 4. A wire meets a bus.
  if (!node.Wires.empty() && !node.Buses.empty()) {
    // Both sides get a finding, and the marks then keep the wires and buses out of NetPass. With
    // the rule off nothing is marked, but the return below still leaves the node unnamed.
    const std::int32_t level = buses.GetLevel(TBusesRule::kMismatchedBusWire);
    for (TWire* wire : node.Wires)
      if (wire->GetVisited() == 0 && Report(TErrorInfo::kWire, 3, level, at, [&](TErrorInfo& m) { m.Wire = wire; }))
        wire->SetVisited(1);
    for (TBus* bus : node.Buses)
      if (bus->GetVisited() == 0 && Report(TErrorInfo::kBus, 1, level, at, [&](TErrorInfo& m) { m.Bus = bus; }))
        bus->SetVisited(1);
    return;
  }
  // 5. Sheet entries whose net is not of their own kind.
  for (TSheetEntry* entry : node.SheetEntries) {
    if (entry->GetNameText().GetText().empty()) {
      // The level is a fixed 1 here, so no rule setting switches off the finding for an entry
      // without a name.
      if (EntryReported(*entry) == 0 &&
          Report(TErrorInfo::kSheetEntry, 2, 1, at, [&](TErrorInfo& m) { m.SheetEntry = entry; }))
        entry->SetFlagged(1);
      return;
    }
    // An entry whose net name was not given by anything has no kind to compare yet.
    if (entry->GetNameFixed() == 0) continue;
    if (NetlabelKind(entry->GetNameText().GetText()) == NetlabelKind(entry->GetNetName())) continue;
    if (EntryReported(*entry) == 0 &&
        Report(TErrorInfo::kSheetEntry, 3, buses.GetLevel(TBusesRule::kMismatchedBusWire), at,
               [&](TErrorInfo& m) { m.SheetEntry = entry; }))
      entry->SetFlagged(1);
    return;
  }
  // 6, 7. Pins or power ports on a bus.
  const std::int32_t types = buses.GetLevel(TBusesRule::kMismatchedElectricalTypes);
  if (!node.Pins.empty() && !node.Buses.empty()) {
    for (TPin* pin : node.Pins)
      if (PinReported(*pin) == 0 && Report(TErrorInfo::kPin, 2, types, at, [&](TErrorInfo& m) {
            m.Pin = pin;
            m.Component = Sheet->FindComponentById(pin->GetOwnerComponentId());
          }))
        pin->SetReported(1);
    for (TBus* bus : node.Buses)
      if (bus->GetVisited() == 0 && Report(TErrorInfo::kBus, 2, types, at, [&](TErrorInfo& m) { m.Bus = bus; }))
        bus->SetVisited(1);
    return;
  }
  if (!node.PowerPorts.empty() && !node.Buses.empty()) {
    for (TPowerPort* port : node.PowerPorts)
      if (port->GetVisited() == 0 &&
          Report(TErrorInfo::kPowerPort, 4, types, at, [&](TErrorInfo& m) { m.PowerPort = port; }))
        port->SetVisited(1);
    for (TBus* bus : node.Buses)
      if (bus->GetVisited() == 0 && Report(TErrorInfo::kBus, 3, types, at, [&](TErrorInfo& m) { m.Bus = bus; }))
        bus->SetVisited(1);
    return;
  }
  // 8, 9. A lonely net label or port.
  if (alone && node.NetLabels.size() == 1) {
    TNetLabel* label = node.NetLabels.front();
    if (label->GetVisited() == 0 &&
        Report(TErrorInfo::kNetLabel, 1, nets.GetLevel(TNetsRule::kFloatingNetLabels), label->GetLocation(),
               [&](TErrorInfo& m) { m.NetLabel = label; }))
      label->SetVisited(1);
    return;
  }
  if (alone && node.Ports.size() == 1) {
    TPort* port = node.Ports.front();
    if (port->GetVisited() == 0 &&
        Report(TErrorInfo::kPort, 3, nets.GetLevel(TNetsRule::kFloatingPorts), port->GetLocation(),
               [&](TErrorInfo& m) { m.Port = port; }))
      port->SetVisited(1);
    return;
  }
  // 10. No name given here.
  if (node.NetLabels.empty() && node.Ports.empty() && node.PowerPorts.empty()) {
    // With no given name, the names that wires, buses, pins and sheet entries already carry
    // decide, or a generated one does.
    if (!node.Wires.empty() || !node.Pins.empty()) NameWireNode(node, "");
    if (!node.Buses.empty()) NameBusNode(node, "");
    return;
  }
  // 11. A name given by labels, ports or power ports.
  bool conflict = false;
  const std::string given = ResolveGivenName(node, conflict);
  if (given.empty()) {
    ReportNodeConflict(node);
    return;
  }
  // Kind 6 is a single net and kind 1 a bus. The name's kind must suit what lies at the point: a
  // net name on a bus and a bus name on a wire or pin are reported and not spread. Any other kind
  // leaves the node as it is.
  switch (NetlabelKind(given)) {
    case 6:
      if (!node.Buses.empty()) {
        for (TBus* bus : node.Buses)
          Report(TErrorInfo::kBus, 4, buses.GetLevel(TBusesRule::kIllegalDefinitions), at,
                 [&](TErrorInfo& m) { m.Bus = bus; });
        return;
      }
      NameWireNode(node, given);
      return;
    case 1:
      // A node of sheet entries without a bus also comes this way, which is why NameBusNode copes
      // with an empty bus list.
      if (node.Wires.empty() && node.Pins.empty()) {
        NameBusNode(node, given);
        return;
      }
      for (TWire* wire : node.Wires)
        Report(TErrorInfo::kWire, 2, nets.GetLevel(TNetsRule::kBusLabelOnWire), at,
               [&](TErrorInfo& m) { m.Wire = wire; });
      for (TPin* pin : node.Pins)
        Report(TErrorInfo::kPin, 4, nets.GetLevel(TNetsRule::kBusLabelOnPin), at, [&](TErrorInfo& m) {
          m.Pin = pin;
          m.Component = Sheet->FindComponentById(pin->GetOwnerComponentId());
        });
      return;
    default: return;
  }
}

// Reads labels, then ports, then power ports, and returns the one name they agree on. An empty
// text or a second, different name sets conflict and gives an empty result, which CheckNode
// answers with ReportNodeConflict.
std::string TSchErrorInfoSys::ResolveGivenName(TJunction& node, bool& conflict) {
  std::string candidate;
  conflict = false;
  const auto take = [&](const std::string& text) {
    if (!candidate.empty() && !platform::SameText(text, candidate)) {
      conflict = true;
      return;
    }
    // Names equal but for case are no conflict and the latest spelling stays: a label "clk" and a
    // port "CLK" give "CLK".
    candidate = text;
  };
  for (TNetLabel* label : node.NetLabels) {
    const std::string text = Cut(label->GetNetName());
    if (text.empty()) {
      if (label->GetVisited() == 0 &&
          Report(TErrorInfo::kNetLabel, 2, 1, label->GetLocation(), [&](TErrorInfo& m) { m.NetLabel = label; }))
        label->SetVisited(1);
      conflict = true;
    } else {
      take(text);
    }
    if (conflict) return {};
  }
  for (TPort* port : node.Ports) {
    const std::string text = Cut(port->GetNameText().GetText());
    if (text.empty()) {
      if (port->GetVisited() == 0 &&
          Report(TErrorInfo::kPort, 1, 1, port->GetLocation(), [&](TErrorInfo& m) { m.Port = port; }))
        port->SetVisited(1);
      conflict = true;
    } else {
      take(text);
    }
    if (conflict) return {};
  }
  for (TPowerPort* power : node.PowerPorts) {
    const std::string text = Cut(power->GetNameText().GetText());
    if (text.empty()) {
      if (power->GetVisited() == 0 &&
          Report(TErrorInfo::kPowerPort, 1, 1, power->GetLocation(), [&](TErrorInfo& m) { m.PowerPort = power; }))
        power->SetVisited(1);
      conflict = true;
    } else if (NetlabelKind(text) == 1) {
      // A power port must name a single net. With the rule on, a bus name makes the node a
      // conflict; with it off, the loop ends and the candidate found so far stands.
      const std::int32_t level = Rules.Nets().GetLevel(TNetsRule::kPowerPortWithBusName);
      if (power->GetVisited() == 0 &&
          Report(TErrorInfo::kPowerPort, 3, level, power->GetLocation(), [&](TErrorInfo& m) { m.PowerPort = power; }))
        power->SetVisited(1);
      if (level > 0) conflict = true;
      break;
    } else {
      take(text);
    }
    if (conflict) return {};
  }
  return conflict ? std::string() : candidate;
}

// Settles one name for wires, pins and sheet entries at a point and spreads it to everything that
// shares their old names. A fixed name beats a generated one, two different fixed names are a
// conflict, and the given name is taken only if nothing here has a fixed one.
void TSchErrorInfoSys::NameWireNode(TJunction& node, const std::string& given) {
  if (node.Wires.empty() && node.Pins.empty() && node.SheetEntries.empty()) return;
  std::string work;
  std::uint8_t named = 0;
  if (node.Wires.empty()) {
    work = NewNetName(NetCounter);
  } else if (node.Wires.front()->GetVisited() == 0) {
    const TWire& first = *node.Wires.front();
    if (first.GetNameFixed() == 1) {
      work = first.GetNetName();
      named = 1;
    } else {
      // A generated name from an earlier node is kept, so the far end of the same wire does not
      // use up another number.
      work = first.GetNetName().empty() ? NewNetName(NetCounter) : first.GetNetName();
    }
  }
  bool conflict = false;
  // The first fixed name becomes the working name and the rest are held against it: "A" and "a"
  // agree, "A" and "B" conflict. A generated name in work is simply replaced, so the generated
  // numbers in the final net list can have gaps.
  const auto collect = [&](const std::string& name) {
    if (named == 1) {
      if (!Same(name, work)) conflict = true;
    } else {
      work = name;
      named = 1;
    }
  };
  for (TWire* wire : node.Wires)
    if (wire->GetVisited() == 0 && wire->GetNameFixed() == 1) collect(wire->GetNetName());
  for (TPin* pin : node.Pins)
    if (PinReported(*pin) == 0 && PinNoERC(*pin) == 0 && pin->GetConnectToUsed() == 1) collect(pin->GetConnectTo());
  for (TSheetEntry* entry : node.SheetEntries)
    if (EntryReported(*entry) == 0 && EntryNoERC(*entry) == 0 && entry->GetNameFixed() == 1)
      collect(entry->GetNetName());
  // Returns before anything is spread, so the objects keep the names they had.
  if (conflict) {
    ReportNodeConflict(node);
    return;
  }
  if (!given.empty()) {
    if (named == 1) {
      // Unlike the conflict above this does not return: the clash is reported and the carried name
      // still spreads.
      if (!Same(work, given)) ReportNodeConflict(node);
    } else {
      work = given;
      named = 1;
    }
  }
  // An object that has a name takes its whole group along: if a wire of NewNet3 gets the label
  // CLK, the other members of NewNet3 become CLK too, wherever they lie on the sheet. An object
  // without a name has no group and is named alone.
  const auto spread = [&](std::uint8_t kind, void* object) {
    const std::string& old = NameOf(kind, object);
    if (!old.empty())
      Rename(TGroup::Net, std::string(old), work, named);
    else
      SetName({kind, object}, work, named);
  };
  for (TWire* wire : node.Wires) spread(6, wire);
  for (TPin* pin : node.Pins) spread(46, pin);
  for (TSheetEntry* entry : node.SheetEntries) spread(43, entry);
}

// Follows the scheme of NameWireNode for buses and the sheet entries on them. Bus names also agree
// when only their base names do, so two ranges of different width over one base can meet without a
// conflict.
void TSchErrorInfoSys::NameBusNode(TJunction& node, const std::string& given) {
  if (node.Buses.empty() && node.SheetEntries.empty()) return;
  std::string work;
  std::uint8_t named = 0;
  bool conflict = false;
  if (!node.Buses.empty()) {
    const TBus& first = *node.Buses.front();
    if (first.GetVisited() == 0) {
      if (first.GetNameFixed() == 1) {
        work = first.GetNetName();
        named = 1;
      } else {
        work = NewNetName(BusCounter);
      }
    }
    for (TBus* bus : node.Buses) {
      if (bus->GetVisited() == 1 || bus->GetNameFixed() == 0) continue;
      if (named == 0) {
        work = bus->GetNetName();
        // A base of D with the range 0 to 7 and the same base with 0 to 3 pass here, though the
        // full names differ. The name that was found first stays the working name.
        named = 1;
      } else if (!Same(bus->GetNetName(), work) && !platform::SameText(BaseName(bus->GetNetName()), BaseName(work))) {
        conflict = true;
      }
    }
  } else {
    // Only sheet entries lie here, so the name starts as a generated one until an entry's fixed
    // name or the given name replaces it.
    work = NewNetName(BusCounter);
  }
  for (TSheetEntry* entry : node.SheetEntries) {
    if (EntryReported(*entry) == 1 || EntryNoERC(*entry) == 1 || entry->GetNameFixed() == 0) continue;
    if (named == 1) {
      // Sheet entries are held to the full name; an equal base is not enough for them.
      if (!Same(entry->GetNetName(), work)) conflict = true;
    } else {
      work = entry->GetNetName();
      named = 1;
    }
  }
  if (conflict) {
    ReportNodeConflict(node);
    return;
  }
  if (!given.empty()) {
    if (named == 1) {
      if (!Same(work, given) && !platform::SameText(BaseName(work), BaseName(given))) ReportNodeConflict(node);
    } else {
      work = given;
      named = 1;
    }
  }
  const auto spread = [&](std::uint8_t kind, void* object) {
    const std::string& old = NameOf(kind, object);
    if (!old.empty())
      Rename(TGroup::Bus, std::string(old), work, named);
    else
      SetName({kind, object}, work, named);
  };
  for (TBus* bus : node.Buses) spread(1, bus);
  for (TSheetEntry* entry : node.SheetEntries) spread(43, entry);
}

// Reports a clash of names on every kind of object at the point, each under its own message type,
// and marks what was reported so that NetPass leaves those wires, buses, pins and entries out of
// the nets. Buses follow a rule of their own, so they can be silent while the rest is reported, or
// the reverse.
void TSchErrorInfoSys::ReportNodeConflict(TJunction& node) {
  const TPoint at = node.GetLocation();
  const std::int32_t level = Rules.Nets().GetLevel(TNetsRule::kMultipleNames);
  const std::int32_t busLevel = Rules.Buses().GetLevel(TBusesRule::kMismatchedLabelOrdering);
  for (TWire* wire : node.Wires)
    if (wire->GetVisited() == 0 && Report(TErrorInfo::kWire, 1, level, at, [&](TErrorInfo& m) { m.Wire = wire; }))
      wire->SetVisited(1);
  for (TBus* bus : node.Buses)
    if (bus->GetVisited() == 0 && Report(TErrorInfo::kBus, 5, busLevel, at, [&](TErrorInfo& m) { m.Bus = bus; }))
      bus->SetVisited(1);
  for (TPin* pin : node.Pins)
    if (PinNoERC(*pin) == 0 &&
        Report(TErrorInfo::kPin, 3, level, pin->GetJunction().GetLocation(), [&](TErrorInfo& m) {
          m.Pin = pin;
          m.Component = Sheet->FindComponentById(pin->GetOwnerComponentId());
        }))
      pin->SetReported(1);
  for (TSheetEntry* entry : node.SheetEntries)
    if (EntryNoERC(*entry) == 0 && Report(TErrorInfo::kSheetEntry, 4, level, entry->GetNode().GetLocation(),
                                          [&](TErrorInfo& m) { m.SheetEntry = entry; }))
      entry->SetFlagged(1);
  for (TNetLabel* label : node.NetLabels)
    if (label->GetVisited() == 0 &&
        Report(TErrorInfo::kNetLabel, 3, level, label->GetLocation(), [&](TErrorInfo& m) { m.NetLabel = label; }))
      label->SetVisited(1);
  for (TPort* port : node.Ports)
    if (port->GetVisited() == 0 &&
        Report(TErrorInfo::kPort, 2, level, port->GetLocation(), [&](TErrorInfo& m) { m.Port = port; }))
      port->SetVisited(1);
  for (TPowerPort* power : node.PowerPorts)
    if (power->GetVisited() == 0 &&
        Report(TErrorInfo::kPowerPort, 2, level, power->GetLocation(), [&](TErrorInfo& m) { m.PowerPort = power; }))
      power->SetVisited(1);
}

// Refills the component system with the objects that no earlier check has marked. NetPass walks
// its AllComps list to reach pins, sheet entries and ports, so this pass has to come before it.
void TSchErrorInfoSys::ComponentPass() {
  TCompSystem& comps = *Sheet->GetCompSystem();
  comps.Clear();
  const std::string document = Sheet->GetFileName();
  const std::int32_t symbolLevel = Rules.Components().GetLevel(TComponentsRule::kDesignatorWithSheetSymbol);
  const std::int32_t duplicateLevel = Rules.Components().GetLevel(TComponentsRule::kDuplicateDesignators);
  const std::int32_t symbolNameLevel = Rules.Documents().GetLevel(TDocumentsRule::kDuplicateSheetSymbolNames);
  for (std::int32_t i = 0; i < Sheet->GetComponentCount(); ++i) {
    TSchComponent* component = Sheet->GetComponent(i);
    if (component->GetHandled() == 0)
      comps.AddComponent(component, document, symbolLevel, duplicateLevel, SheetOnly, &CrossSheet, MessageCounter,
                         this);
  }
  for (std::int32_t i = 0; i < Sheet->GetSheetSymbolCount(); ++i) {
    TSheetSymbol* symbol = Sheet->GetSheetSymbol(i);
    if (symbol->GetFlagged() == 0)
      comps.AddSheetSymbol(symbol, document, symbolLevel, symbolNameLevel, MessageCounter, this);
  }
  for (std::int32_t i = 0; i < Sheet->GetPortCount(); ++i) {
    TPort* port = Sheet->GetPort(i);
    if (port->GetVisited() == 0) comps.AddPort(port, document);
  }
}

// Sorts the objects that came through unmarked into nets and bus groups by the names NodePass left
// on them. Wires and buses come straight from the sheet, pins, entries and ports through the
// component system.
void TSchErrorInfoSys::NetPass() {
  TNetSystem& nets = *Sheet->GetNetSystem();
  nets.Clear();
  for (std::int32_t i = 0; i < Sheet->GetWireCount(); ++i) {
    TWire* wire = Sheet->GetWire(i);
    if (wire->GetVisited() == 1 || wire->GetNetName().empty()) continue;
    nets.FindOrAddNet(wire->GetNetName(), 1)->AddWire(wire);
  }
  const std::int32_t labeling = Rules.Buses().GetLevel(TBusesRule::kMissingLabeling);
  for (std::int32_t i = 0; i < Sheet->GetBusCount(); ++i) {
    TBus* bus = Sheet->GetBus(i);
    if (bus->GetVisited() == 1) continue;
    // A bus with only a generated name says nothing about the nets it carries, so it is reported
    // as unlabelled and joins no group.
    if (bus->GetNameFixed() == 1 && !bus->GetNetName().empty())
      nets.FindOrAddBusGroup(bus->GetNetName(), 1)->AddBus(bus);
    else
      Report(TErrorInfo::kBus, 6, labeling, bus->GetEndNode().GetLocation(), [&](TErrorInfo& m) { m.Bus = bus; });
  }
  const std::string document = Sheet->GetFileName();
  const std::int32_t rangeLevel = Rules.Buses().GetLevel(TBusesRule::kIndicesOutOfRange);
  const TCompClass& all = Sheet->GetCompSystem()->AllComps();
  for (std::int32_t i = 0; i < all.GetEntryCount(); ++i) {
    const TCompInfo* info = all.GetEntry(i);
    if (TSchComponent* component = info->GetComponent(); component != nullptr) {
      const TPart* part = component->GetCurrentPart();
      if (part == nullptr) continue;
      for (TPin* pin : part->GetPins()) {
        // A pin without a net name (alone, its report switched off) joins no net.
        if (PinNoERC(*pin) == 1 || PinReported(*pin) == 1 || pin->GetConnectTo().empty()) continue;
        nets.FindOrAddNet(pin->GetConnectTo(), 1)->AddPin(pin, info);
      }
    } else if (TSheetSymbol* symbol = info->GetSheetSymbol(); symbol != nullptr) {
      std::int32_t nameWidth = 0;
      std::int32_t netWidth = 0;
      for (std::int32_t e = 0; e < symbol->GetEntryCount(); ++e) {
        TSheetEntry* entry = symbol->GetEntry(e);
        if (EntryReported(*entry) == 1 || EntryNoERC(*entry) == 1) continue;
        entry->SetNamePart(document);
        entry->SetNamePart2(Sheet->GetFilePath());
        const std::string& name = entry->GetNameText().GetText();
        switch (NetlabelKind(name)) {
          case 6:
            if (!entry->GetNetName().empty()) nets.FindOrAddNet(entry->GetNetName(), 1)->AddSheetEntry(entry);
            break;
          case 1: {
            TBusRange range;
            if (SplitBusRange(name, range)) nameWidth = std::abs(range.Last - range.First);
            if (SplitBusRange(entry->GetNetName(), range)) netWidth = std::abs(range.Last - range.First);
            // Widths are compared, not the indices themselves: 0 to 7 and 8 to 15 both give 7 and
            // match, while 0 to 7 against 0 to 3 gives 7 and 3 and is reported. Taking the
            // absolute value lets a range run either way.
            if (nameWidth == netWidth) {
              if (!entry->GetNetName().empty())
                nets.FindOrAddBusGroup(entry->GetNetName(), 1)->AddSheetEntry(entry);
            } else {
              Report(TErrorInfo::kSheetEntry, 5, rangeLevel, entry->GetNode().GetLocation(),
                     [&](TErrorInfo& m) { m.SheetEntry = entry; });
            }
            break;
          }
          default: break;
        }
      }
    } else if (TPort* port = info->GetPort(); port != nullptr) {
      // A port joins by its own text, cut the same way as in ResolveGivenName, so it meets the
      // wires that were named from it.
      const std::string name = Cut(port->GetNameText().GetText());
      switch (NetlabelKind(name)) {
        case 6: nets.FindOrAddNet(name, 1)->AddPort(port); break;
        case 1: nets.FindOrAddBusGroup(name, 1)->AddPort(port); break;
        default: break;
      }
    }
  }
  // Comes after wires, buses, pins, entries and ports have been added, so the bus groups are
  // complete by now.
  nets.ExpandBuses();
  for (std::int32_t i = 0; i < Sheet->GetPowerPortCount(); ++i) {
    TPowerPort* power = Sheet->GetPowerPort(i);
    if (power->GetVisited() == 1) continue;
    // A power port only flags a net and is not added as a member. The second argument is 0 here,
    // unlike in the calls above, and the result may be null, in which case the port is passed
    // over.
    if (TSingleNet* net = nets.FindOrAddNet(power->GetNameText().GetText(), 0); net != nullptr) net->SetPowerFlag(1);
  }
}

// Sorts the points of each net by matrix kind and reports each pair of kinds that meets, at the
// level the matrix holds for it. It reads the finished nets, so it must follow NetPass.
void TSchErrorInfoSys::MatrixPass() {
  // One point of a net: what a message names, selects and marks.
  struct TNetPoint {
    std::string Called;
    TPin* Pin = nullptr;
    TSchComponent* Component = nullptr;
    TPort* Port = nullptr;
    TSheetEntry* Entry = nullptr;
    TPoint At{0, 0};
  };
  const TConnectionMatrixRule& matrix = Rules.Matrix();
  const TNetClass& all = Sheet->GetNetSystem()->AllNets();
  for (std::int32_t n = 0; n < all.GetNetCount(); ++n) {
    const TSingleNet& net = *all.GetNet(n);
    // The net's points by kind, in the net's order.
    std::vector<std::vector<TNetPoint>> byKind(TConnectionMatrixRule::kKinds);
    for (std::int32_t i = 0; i < net.GetPinCount(); ++i) {
      TPin* pin = net.GetPin(i)->GetPin();
      if (pin == nullptr) continue;
      TSchComponent* component = Sheet->FindComponentById(pin->GetOwnerComponentId());
      byKind[PinMatrixKind(*pin)].push_back(
          {PinCalled(component, *pin), pin, component, nullptr, nullptr, pin->GetJunction().GetLocation()});
    }
    for (std::int32_t i = 0; i < net.GetPortCount(); ++i) {
      TPort* port = net.GetPort(i);
      byKind[PortMatrixKind(port->GetIOType())].push_back(
          {"port " + port->GetNameText().GetText(), nullptr, nullptr, port, nullptr, port->GetLocation()});
    }
    for (std::int32_t i = 0; i < net.GetSheetEntryCount(); ++i) {
      TSheetEntry* entry = net.GetSheetEntry(i);
      byKind[EntryMatrixKind(entry->GetIOType())].push_back({"sheet entry " + entry->GetNameText().GetText() + " of " +
                                                                  entry->GetOwnerDesignator(),
                                                              nullptr, nullptr, nullptr, entry,
                                                              entry->GetNode().GetLocation()});
    }
    const auto names = [](const std::vector<TNetPoint>& points) {
      std::string text;
      // Keeps the text short on large nets: ten points give eight names followed by "and 2 more".
      for (std::size_t i = 0; i < points.size() && i < kMatrixPointsNamed; ++i)
        text += (i == 0 ? "" : ", ") + points[i].Called;
      if (points.size() > kMatrixPointsNamed)
        text += " and " + std::to_string(points.size() - kMatrixPointsNamed) + " more";
      return text;
    };
    // One finding for each cell the net's points meet in, at the level of that cell.
    for (std::int32_t a = 1; a < TConnectionMatrixRule::kKinds; ++a) {
      if (byKind[a].empty()) continue;
      for (std::int32_t b = 1; b <= a; ++b) {
        // A kind meets itself only if the net has at least two points of it; the pick of
        // byKind[a][1] below depends on this.
        if (byKind[b].empty() || (a == b && byKind[a].size() < 2)) continue;
        const std::int32_t level = matrix.GetLevel(a, b);
        const TNetPoint& first = byKind[a].front();
        const TNetPoint& second = a == b ? byKind[a][1] : byKind[b].front();
        const std::uint8_t kind = first.Pin != nullptr    ? TErrorInfo::kPin
                                  : first.Port != nullptr ? TErrorInfo::kPort
                                                          : TErrorInfo::kSheetEntry;
        // One finding stands for the whole cell. It points at the first point of each kind, or the
        // first two of one kind, and Detail lists the others. A level of 0 makes Report drop it
        // before any text is built.
        Report(kind, TErrorInfo::kConnectionType, level, first.At, [&](TErrorInfo& m) {
          m.Pin = first.Pin;
          m.Component = first.Component;
          m.Port = first.Port;
          m.SheetEntry = first.Entry;
          m.OtherPin = second.Pin;
          m.OtherComponent = second.Component;
          m.OtherSheetEntry = second.Entry;
          m.Detail = std::string(TConnectionRow::KindName(a)) + " - " + std::string(TConnectionRow::KindName(b)) +
                     " on net " + net.GetName() + ": " + names(byKind[a]) +
                     (a == b ? std::string() : " with " + names(byKind[b]));
        });
      }
    }
  }
}

}  // namespace schematic
