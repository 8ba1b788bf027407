/*
 * Collects nets and buses and folds those of a sub-sheet into the system of its parent. Group 0
 * owns the nets; the bus groups behind it only point at them, which fixes the order in which
 * things are cleared or deleted. A net from a sub-sheet either joins a parent net or is stored as
 * a copy marked with the sheet's path. Bus merging later finds these copies by name and paths, so
 * a sheet's nets have to be merged before its bus groups. ExpandBuses then attaches existing nets
 * to the buses by member name.
 */
#include "schematic/model/NetSystem.h"

#include <cstdlib>
#include <unordered_map>

#include "outside/Wordane/Wordane.h"
#include "platform/CodePage936.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/SheetEntry.h"

namespace schematic {

// On failure the range is left untouched. First and Last keep the order in which they were
// written, so First may be the larger; callers rely on this to tell the direction of the bus.
bool SplitBusRange(std::string_view name, TBusRange& range) {
  // Wordane takes code page 936 texts; the base name comes back in the same form.
  const std::string bytes = platform::Utf8ToCp936(name);
  char base[kWordaneCountedTextSize] = {};
  std::int32_t first = 0, last = 0;
  if (DisposeBusName(bytes.c_str(), &first, &last, base, static_cast<std::int32_t>(sizeof(base))) != 1) return false;
  range.Base = platform::Cp936ToUtf8(base);
  range.First = first;
  range.Last = last;
  return true;
}

namespace {

// Base "D" with index 3 gives "D3".
std::string MemberName(const std::string& base, std::int64_t index) {
  return platform::CutShortText(base + std::to_string(index), kNetlistNameLimit);
}

}  // namespace

// Group 0 exists from here until the destructor, and AllNets relies on that when it takes the
// front group without a check.
TNetSystem::TNetSystem() {
  Groups.push_back(std::make_unique<TNetClass>(0));
  Groups.front()->SetName("All Nets");
}

// Clear removes the bus groups while the nets they point at still exist; a plain vector
// destruction promises no such order.
TNetSystem::~TNetSystem() {
  Clear();
  Groups.clear();
}

void TNetSystem::SetDocumentPath(std::string_view value) {
  if (platform::SameText(value, DocumentPath)) return;
  DocumentPath = std::string(value);
  for (auto it = Groups.rbegin(); it != Groups.rend(); ++it) (*it)->SetDocumentPath(value);
}

void TNetSystem::SetDocumentName(std::string_view value) {
  if (platform::SameText(value, DocumentName)) return;
  DocumentName = std::string(value);
  for (auto it = Groups.rbegin(); it != Groups.rend(); ++it) (*it)->SetDocumentName(value);
}

TNetClass* TNetSystem::GetGroupAt(std::int32_t index) const {
  if (index < 0 || index >= GetGroupCount()) return nullptr;
  return Groups[static_cast<std::size_t>(index)].get();
}

TNetClass* TNetSystem::GetGroup(std::int32_t number) const {
  for (const auto& group : Groups)
    if (group->GetNumber() == number) return group.get();
  return nullptr;
}

// Groups with paths are passed over: they belong to a sub-sheet, and a bus of the same name there
// is a different bus. The new number equals the list position, because groups are appended and
// removed only at the end.
TNetClass* TNetSystem::FindOrAddBusGroup(std::string_view name, std::uint8_t create) {
  const std::string cut = platform::CutShortText(name, kNetlistNameLimit);
  for (const auto& group : Groups)
    if (group->GetPathCount() == 0 && platform::SameText(group->GetName(), cut)) return group.get();
  if (create != 1) return nullptr;
  auto group = std::make_unique<TNetClass>(GetGroupCount());
  group->SetName(cut);
  group->SetDocumentName(DocumentName);
  group->SetDocumentPath(DocumentPath);
  Groups.push_back(std::move(group));
  return Groups.back().get();
}

TNetClass* TNetSystem::FindGroupBySheetEntry(std::string_view entryName, std::string_view ownerDesignator) const {
  for (const auto& group : Groups)
    if (group->FindSheetEntry(entryName, ownerDesignator) != nullptr) return group.get();
  return nullptr;
}

void TNetSystem::Clear() {
  // Bus groups first: they only refer to nets of group 0.
  while (Groups.size() > 1) Groups.pop_back();
  Groups.front()->Clear();
}

// Looks up but never creates: a member name without a net is left out of the group. A group with
// paths accepts only a net with the same paths, so it does not pick up a net of that name from
// another sheet.
void TNetSystem::AttachBusMember(std::string_view name, TNetClass& group) {
  TSingleNet* net =
      group.GetPathCount() > 0 ? AllNets().FindNetWithPaths(name, group.GetPaths()) : AllNets().FindOrAddNet(name, 0);
  if (net != nullptr) group.AddNet(net);
}

// Starts at 1 because group 0 is no bus. Groups whose name is no range are skipped. Members are
// attached in ascending order whatever the direction written: First 3 and Last 0 look up indices
// 0, 1, 2, 3.
void TNetSystem::ExpandBuses() {
  for (std::size_t g = 1; g < Groups.size(); ++g) {
    TNetClass& group = *Groups[g];
    TBusRange range;
    if (!SplitBusRange(group.GetName(), range)) continue;
    // The 64-bit counter lets the loop end even when the upper index is the largest 32-bit value.
    const std::int64_t low = std::min(range.First, range.Last);
    const std::int64_t high = std::max(range.First, range.Last);
    for (std::int64_t index = low; index <= high; ++index) AttachBusMember(MemberName(range.Base, index), group);
  }
}

// A net with paths that is no power net is kept as a separate copy, since its name is unique only
// together with its paths. Any other net is merged by name into one net of group 0, created when
// needed.
void TNetSystem::MergeNet(const TSingleNet& net) {
  TSingleNet* target = nullptr;
  if (net.GetPathCount() > 0 && net.GetPowerFlag() == 0) {
    target = AllNets().AddNetCopy(&net);
    target->SetName(net.GetName());
  } else {
    target = AllNets().FindOrAddNet(net.GetName(), 1);
    for (std::int32_t i = 0; i < net.GetPinCount(); ++i) {
      const TPinNet* pin = net.GetPin(i);
      // Pins already marked as reported are not added to the merged net.
      if (pin->GetPin() != nullptr && pin->GetPin()->GetReported() == 1) continue;
      target->AddPinCopy(pin, {});
    }
  }
  if (target == nullptr) return;
  target->SetPowerFlag(net.GetPowerFlag());
  for (std::int32_t i = 0; i < net.GetPortCount(); ++i) target->AddPort(net.GetPort(i));
  for (std::int32_t i = 0; i < net.GetSheetEntryCount(); ++i)
    if (net.GetSheetEntry(i)->GetFlagged() == 0) target->AddSheetEntry(net.GetSheetEntry(i));
  for (std::int32_t i = 0; i < net.GetWireCount(); ++i) target->AddWire(net.GetWire(i));
}

// Tries three ways in order. A power net joins the net of its name across all sheets. A net with a
// port joins the parent net holding the sheet entry that matches the port's name and this path,
// and takes that net's name. Anything else is copied with the path added, so equal names on
// different sheets stay apart.
void TNetSystem::MergeNetWithPath(const TSingleNet& net, std::string_view path) {
  if (net.GetPowerFlag() == 1) {
    TSingleNet* target = AllNets().FindOrAddNet(net.GetName(), 1);
    target->SetPowerFlag(1);
    for (std::int32_t i = 0; i < net.GetPinCount(); ++i) target->AddPinCopy(net.GetPin(i), path);
    return;
  }
  if (net.GetPortCount() > 0) {
    // The first port alone decides; when no entry matches it, the net falls through to the copy
    // below.
    TSingleNet* target = AllNets().FindNetBySheetEntry(net.GetPort(0)->GetNameText().GetText(), path);
    if (target != nullptr) {
      for (std::int32_t i = 0; i < net.GetPinCount(); ++i) target->AddPinCopy(net.GetPin(i), path);
      return;
    }
  }
  TSingleNet* copy = AllNets().AddNetCopy(&net);
  copy->SetName(net.GetName());
  // The path goes behind those the net already had. JoinMember builds its list in the same order
  // to find this copy again.
  copy->AddPath(path);
}

void TNetSystem::MergeBusGroup(const TNetClass& group) {
  // Group 0 holds the plain nets, which are merged singly by MergeNet.
  if (group.GetNumber() == 0) return;
  TNetClass* target = nullptr;
  if (group.GetPathCount() > 0) {
    MergeBusGroupWithPath(group, {});
    target = GetGroup(GetGroupCount() - 1);
  } else {
    target = FindOrAddBusGroup(group.GetName(), 1);
  }
  if (target == nullptr) return;
  target->SetName(group.GetName());
  for (std::int32_t i = 0; i < group.GetPortCount(); ++i) target->AddPort(group.GetPort(i));
  for (std::int32_t i = 0; i < group.GetSheetEntryCount(); ++i)
    if (group.GetSheetEntry(i)->GetFlagged() == 0) target->AddSheetEntry(group.GetSheetEntry(i));
  for (std::int32_t i = 0; i < group.GetBusCount(); ++i) target->AddBus(group.GetBus(i));
}

// When the first port matches a sheet entry of a parent bus, the members are joined to that bus
// and no group is added. Otherwise the bus becomes a group of its own, told apart by its paths. No
// nets are attached here; ExpandBuses can do that from the name and paths.
void TNetSystem::MergeBusGroupWithPath(const TNetClass& group, std::string_view path) {
  if (group.GetPortCount() > 0) {
    TNetClass* parent = FindGroupBySheetEntry(group.GetPort(0)->GetNameText().GetText(), path);
    if (parent != nullptr) {
      JoinBusMembers(group, *parent, path);
      return;
    }
  }
  auto added = std::make_unique<TNetClass>(GetGroupCount());
  added->SetName(group.GetName());
  // Takes the child's document name, not that of this system.
  added->SetDocumentName(group.GetDocumentName());
  added->SetPathCount(0);
  for (const std::string& each : group.GetPaths()) added->AddPath(each);
  if (!path.empty()) added->AddPath(path);
  Groups.push_back(std::move(added));
}

// Pairs members by their place in the written range, not by index. For a child 7 to 0 and a parent
// 15 to 8, the loop starts at child index 0 with position 8, which JoinMember turns into parent
// index 8, and ends at child index 7 with position 1, parent index 15.
void TNetSystem::JoinBusMembers(const TNetClass& child, TNetClass& parent, std::string_view path) {
  if (child.GetNetCount() == 0) return;
  TBusRange range;
  if (!SplitBusRange(child.GetName(), range)) return;
  const bool ascending = range.First <= range.Last;
  // Widened before subtracting, as the distance between two 32-bit indices may not fit in 32 bits.
  const std::int64_t width = std::llabs(static_cast<std::int64_t>(range.Last) - range.First) + 1;
  std::int64_t position = ascending ? 1 : width;
  const std::int64_t low = std::min(range.First, range.Last);
  const std::int64_t high = std::max(range.First, range.Last);
  TBusRange parentRange;
  const bool parentIsRange = SplitBusRange(parent.GetName(), parentRange);
  // The child's path-less members by name, the first of each, looked up once per index.
  std::unordered_map<std::string, const TSingleNet*> members;
  for (std::int32_t i = 0; i < child.GetNetCount(); ++i) {
    const TSingleNet* net = child.GetNet(i);
    if (net->GetPathCount() == 0) members.emplace(platform::FoldedText(net->GetName()), net);
  }
  for (std::int64_t index = low; index <= high; ++index) {
    const auto found = members.find(platform::FoldedText(MemberName(range.Base, index)));
    if (found != members.end() && parentIsRange)
      JoinMember(*found->second, path, static_cast<std::int32_t>(position), parent, parentRange);
    // Moves on even when the index has no net, so a gap in the child does not shift the members
    // after it.
    position += ascending ? 1 : -1;
  }
}

// Entry for a single member; position counts from 1 at the first index written. A parent whose
// name is no range is left unchanged.
void TNetSystem::JoinBusMember(const TSingleNet& childNet, std::string_view path, std::int32_t position,
                               TNetClass& parent) {
  TBusRange range;
  if (SplitBusRange(parent.GetName(), range)) JoinMember(childNet, path, position, parent, range);
}

void TNetSystem::JoinMember(const TSingleNet& childNet, std::string_view path, std::int32_t position,
                            TNetClass& parent, const TBusRange& range) {
  // Position 2 gives index 5 in a parent range 4 to 7, and index 6 in a range 7 to 4.
  const std::int64_t index = range.First <= range.Last ? static_cast<std::int64_t>(range.First) + position - 1
                                                       : static_cast<std::int64_t>(range.First) - position + 1;
  const std::string name = MemberName(range.Base, index);
  // The parent's own member is preferred; failing that, the net is found or created in group 0 and
  // attached to the bus, so group 0 stays the owner.
  TSingleNet* target = parent.FindNetWithPaths(name, {});
  if (target == nullptr) {
    target = AllNets().FindOrAddNet(name, 1);
    parent.AddNet(target);
  }
  // Rebuilds the paths under which MergeNetWithPath stored the child's net: its own, then this
  // one.
  TSheetPaths paths = childNet.GetPaths();
  paths.push_back(platform::CutShortText(path, kNetlistLongLimit));
  TSingleNet* copy = AllNets().FindNetWithPaths(childNet.GetName(), paths);
  // Without a copy there are no pins to bring over. If copy and target were the same net, the code
  // below would add its pins to itself and then delete it.
  if (copy == nullptr || copy == target) return;
  for (std::int32_t i = 0; i < copy->GetPinCount(); ++i) target->AddPinCopy(copy->GetPin(i), {});
  // No bus group may keep a reference to the net that is freed.
  for (std::size_t g = 1; g < Groups.size(); ++g) Groups[g]->DeleteNet(copy);
  AllNets().DeleteNet(copy);
}

bool TNetSystem::WriteBinary(platform::RecordWriter& file, std::uint8_t withSheetPaths,
                             std::uint8_t withPinPaths) const {
  file.U8(0xE2);
  // A failure returns before the closing 0xE3, so the section is left unterminated and the caller
  // has to heed the result.
  if (!AllNets().WriteBinary(file, withSheetPaths, withPinPaths)) return false;
  file.U8(0xE3);
  return !file.Failed();
}

// Bus groups are not written themselves; they show only through the pins that JoinMember has moved
// into nets of group 0.
void TNetSystem::WriteText(std::string& out, std::uint8_t, std::uint8_t withPinPaths) const {
  AllNets().WriteText(out, withPinPaths);
}

}  // namespace schematic
