/*
 * Gathers components, sheet symbols and ports into entries, reports clashing designators on the
 * way in, and writes the component entries out as netlist records or text. A component or symbol
 * is first checked against what is already filed; one that clashes is marked and gets no entry.
 * AddEntry files an entry in the list and in the indexes that the checks and Find methods read.
 * The list numbered 0 owns its entries, while other lists only borrow theirs. Both writers take
 * their entries, thinned out and sorted, from EntriesToWrite.
 */
#include "schematic/model/CompClass.h"

#include <algorithm>

#include "platform/RecordWriter.h"
#include "platform/Texts.h"
#include "schematic/model/NetClass.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"

namespace schematic {

bool SameDesignatorAllowed(const TSchComponent& a, const TSchComponent& b) {
  if (!platform::SameText(a.GetDesignatorText().GetText(), b.GetDesignatorText().GetText())) return true;
  // Parts of one multi-part component may share a designator. With four parts each and the same
  // library reference, U1 part 1 and U1 part 2 pass, while a second U1 part 1 clashes.
  return a.GetPartCount() == b.GetPartCount() && a.GetPartCount() > 1 &&
         platform::SameText(a.GetLibraryRef(), b.GetLibraryRef()) && a.GetCurrentPartNo() != b.GetCurrentPartNo();
}

// Number 0 alone makes a list the owner, whose Clear deletes the entries. Any other list has an
// empty name until SetName.
TCompClass::TCompClass(std::int32_t number) : Number(number), Owning(number == 0) {
  Name = number == 0 ? "All Comps" : "";
}

TCompClass::~TCompClass() { Clear(); }

void TCompClass::SetName(std::string_view name) { Name = platform::CutShortText(name, kNetlistNameLimit); }

TCompInfo* TCompClass::GetEntry(std::int32_t index) const {
  if (index < 0 || index >= GetEntryCount()) return nullptr;
  return Entries[static_cast<std::size_t>(index)];
}

// The index keys are worked out once, here, so the entry's object, designator and port must be set
// before the call; later changes are not refiled.
void TCompClass::AddEntry(TCompInfo* entry) {
  if (entry == nullptr) return;
  Entries.push_back(entry);
  ObjectIndex[platform::FoldedText(entry->ObjectDesignator())].push_back(entry);
  DesignatorIndex[platform::FoldedText(entry->GetDesignator())].push_back(entry);
  // emplace keeps the first entry when two ports have the same id.
  if (entry->GetPort() != nullptr) PortIndex.emplace(entry->GetPort()->GetId(), entry);
}

void TCompClass::Clear() {
  while (!Entries.empty()) {
    TCompInfo* entry = Entries.back();
    Entries.pop_back();
    if (Owning) delete entry;
  }
  ObjectIndex.clear();
  DesignatorIndex.clear();
  PortIndex.clear();
}

TCompInfo* TCompClass::FindByDesignator(std::string_view designator) const {
  const auto found = DesignatorIndex.find(platform::FoldedText(platform::CutShortText(designator, kNetlistNameLimit)));
  // Among equal designators the entry added first is returned. A key is made only together with an
  // entry, so front() has something to return.
  return found == DesignatorIndex.end() ? nullptr : found->second.front();
}

TCompInfo* TCompClass::FindByPortId(std::int32_t id) const {
  const auto found = PortIndex.find(id);
  return found == PortIndex.end() ? nullptr : found->second;
}

// The result points into the index, so use it up before the next AddEntry or Clear.
const std::vector<TCompInfo*>* TCompClass::EntriesOf(std::string_view objectDesignator) const {
  const auto found = ObjectIndex.find(platform::FoldedText(objectDesignator));
  return found == ObjectIndex.end() ? nullptr : &found->second;
}

void TCompClass::CheckComponent(TSchComponent* component, std::string_view documentName, std::int32_t symbolLevel,
                                std::int32_t duplicateLevel, std::int32_t& counter,
                                TDesignatorMessages* messages) const {
  // Only entries whose object has the same designator can conflict.
  const auto* entries = EntriesOf(component->GetDesignatorText().GetText());
  if (entries == nullptr) return;
  for (const TCompInfo* entry : *entries) {
    bool conflict = false;
    if (entry->GetKind() == kCompInfoComponent && entry->GetComponent() != nullptr)
      conflict = !SameDesignatorAllowed(*component, *entry->GetComponent());
    else if (entry->GetKind() == kCompInfoSheetSymbol && entry->GetSheetSymbol() != nullptr)
      conflict = true;  // same designator by the index
    if (!conflict) continue;
    // The mark is set even when the level is 0 or there is no receiver for messages, because
    // AddComponent reads it to turn the component away.
    component->SetHandled(1);
    component->FlagAllPins();
    const bool isComponent = entry->GetKind() == kCompInfoComponent;
    const std::int32_t level = isComponent ? duplicateLevel : symbolLevel;
    if (level > 0 && messages != nullptr) {
      TDesignatorMessage message;
      message.Number = ++counter;
      message.Kind = kCompInfoComponent;
      // 3 when the other object is a component, 4 when it is a sheet symbol; CheckSheetSymbol uses
      // 3 and 2 for the same two cases.
      message.Type = isComponent ? 3 : 4;
      message.Level = level;
      message.Component = component;
      message.OtherComponent = isComponent ? entry->GetComponent() : nullptr;
      message.OtherSheetSymbol = isComponent ? nullptr : entry->GetSheetSymbol();
      message.Location = component->GetDesignatorText().GetLocation();
      message.DocumentName = std::string(documentName);
      messages->AddDesignatorMessage(message);
    }
    // The first clash ends the search, so one call sends at most one message.
    return;
  }
}

void TCompClass::CheckSheetSymbol(TSheetSymbol* symbol, std::string_view documentName, std::int32_t symbolLevel,
                                  std::int32_t symbolNameLevel, std::int32_t& counter,
                                  TDesignatorMessages* messages) const {
  const auto* entries = EntriesOf(symbol->GetDesignatorText().GetText());
  if (entries == nullptr) return;
  // Unlike CheckComponent, this goes on after a clash: a symbol whose designator two entries share
  // gets two messages. There is no exception for multi-part components.
  for (const TCompInfo* entry : *entries) {
    const bool isSymbol = entry->GetKind() == kCompInfoSheetSymbol && entry->GetSheetSymbol() != nullptr;
    const bool isComponent = entry->GetKind() == kCompInfoComponent && entry->GetComponent() != nullptr;
    if (!isSymbol && !isComponent) continue;
    symbol->SetFlagged(1);
    symbol->FlagAllEntries();
    const std::int32_t level = isSymbol ? symbolNameLevel : symbolLevel;
    if (level > 0 && messages != nullptr) {
      TDesignatorMessage message;
      message.Number = ++counter;
      message.Kind = kCompInfoSheetSymbol;
      message.Type = isSymbol ? 2 : 3;
      message.Level = level;
      message.SheetSymbol = symbol;
      message.OtherComponent = isComponent ? entry->GetComponent() : nullptr;
      message.OtherSheetSymbol = isSymbol ? entry->GetSheetSymbol() : nullptr;
      message.Location = symbol->GetDesignatorText().GetLocation();
      message.DocumentName = std::string(documentName);
      messages->AddDesignatorMessage(message);
    }
  }
}

void TCompClass::AddComponent(TSchComponent* component, std::string_view documentName, std::int32_t symbolLevel,
                              std::int32_t duplicateLevel, std::uint8_t sameSheetOnly, TCompClass* crossSheetList,
                              std::int32_t& counter, TDesignatorMessages* messages) {
  if (component == nullptr) return;
  CheckComponent(component, documentName, symbolLevel, duplicateLevel, counter, messages);
  if (sameSheetOnly == 0 && crossSheetList != nullptr)
    crossSheetList->CheckComponent(component, documentName, symbolLevel, duplicateLevel, counter, messages);
  // The checks above set this mark, but one set before the call keeps the component out too.
  if (component->GetHandled() == 1) return;
  auto* entry = new TCompInfo();
  entry->SetKind(kCompInfoComponent);
  entry->SetPartNumber(component->GetCurrentPartNo());
  entry->SetDocumentName(documentName);
  entry->SetDesignator(ComponentEntryDesignator(*component));
  entry->SetComponent(component);
  AddEntry(entry);
  // Both lists now hold the same pointer, so at most one of them may be numbered 0, or the entry
  // would be deleted twice. The owner must also keep its entries for as long as the other list is
  // searched.
  if (sameSheetOnly == 0 && crossSheetList != nullptr) crossSheetList->AddEntry(entry);
}

void TCompClass::AddSheetSymbol(TSheetSymbol* symbol, std::string_view documentName, std::int32_t symbolLevel,
                                std::int32_t symbolNameLevel, std::int32_t& counter, TDesignatorMessages* messages) {
  if (symbol == nullptr) return;
  CheckSheetSymbol(symbol, documentName, symbolLevel, symbolNameLevel, counter, messages);
  // A symbol turned away here gets neither an entry nor a compile name.
  if (symbol->GetFlagged() == 1) return;
  auto* entry = new TCompInfo();
  entry->SetKind(kCompInfoSheetSymbol);
  entry->SetDocumentName(documentName);
  entry->SetDesignator(symbol->GetDesignatorText().GetText());
  entry->SetSheetSymbol(symbol);
  symbol->SetCompileName(documentName);
  AddEntry(entry);
}

void TCompClass::AddPort(TPort* port, std::string_view documentName) {
  // Ports are not checked for equal names; each one not marked visited gets an entry.
  if (port == nullptr || port->GetVisited() == 1) return;
  auto* entry = new TCompInfo();
  entry->SetKind(kCompInfoPort);
  entry->SetDocumentName(documentName);
  entry->SetDesignator(port->GetNameText().GetText());
  entry->SetPort(port);
  AddEntry(entry);
}

void TCompClass::MergeInfo(const TCompInfo* info, TDesignatorMessages* messages, std::int32_t& counter,
                           std::int32_t duplicateLevel, std::int32_t symbolNameLevel, std::int32_t symbolLevel) {
  if (info == nullptr) return;
  // Only an entry without paths is checked for clashes. The check runs before the copy because
  // AddInfoCopy leaves out objects already reported.
  if (info->GetPathCount() == 0) {
    if (info->GetKind() == kCompInfoSheetSymbol && info->GetSheetSymbol() != nullptr)
      CheckSheetSymbol(info->GetSheetSymbol(), info->GetDocumentName(), symbolLevel, symbolNameLevel, counter,
                       messages);
    else if (info->GetKind() == kCompInfoComponent && info->GetComponent() != nullptr)
      CheckComponent(info->GetComponent(), info->GetDocumentName(), symbolLevel, duplicateLevel, counter, messages);
  }
  AddInfoCopy(info, {});
}

void TCompClass::AddInfoCopy(const TCompInfo* info, std::string_view path) {
  // Copies are made only in list 0, since no other list would delete them.
  if (info == nullptr || Number != 0) return;
  bool copy = false;
  // A component is copied with or without a path, a sheet symbol or port only without one.
  if (info->GetKind() == kCompInfoComponent)
    copy = info->GetComponent() != nullptr && info->ObjectReported() == 0;
  else if (path.empty() && (info->GetKind() == kCompInfoSheetSymbol || info->GetKind() == kCompInfoPort))
    copy = info->ObjectReported() == 0 && (info->GetSheetSymbol() != nullptr || info->GetPort() != nullptr);
  if (!copy) return;
  auto* entry = new TCompInfo();
  entry->Assign(info);
  // Read before the entry is added, so the number is its index in the list, 0 for the first.
  entry->SetNumber(GetEntryCount());
  if (!path.empty()) entry->AddPath(path);
  AddEntry(entry);
}

std::vector<const TCompInfo*> TCompClass::EntriesToWrite(std::uint8_t withPinPaths) const {
  std::vector<const TCompInfo*> chosen;
  // Chosen entries by the case-folded designator of their component.
  std::unordered_map<std::string, std::vector<const TCompInfo*>> byDesignator;
  for (const TCompInfo* entry : Entries) {
    if (entry->GetKind() != kCompInfoComponent || entry->GetComponent() == nullptr) continue;
    const TSchComponent& component = *entry->GetComponent();
    auto& same = byDesignator[platform::FoldedText(component.GetDesignatorText().GetText())];
    bool skip = false;
    for (const TCompInfo* other : same) {
      const bool sameDescription =
          platform::SameText(other->GetComponent()->GetDescription(), component.GetDescription());
      // With withPinPaths 0, one entry per designator is enough. Otherwise a repeat needs the same
      // description and either no paths on both sides or, for 1, the same document. With 1, U1 in
      // documents A and B, described alike, is kept twice if one of them has a path and once if
      // neither has.
      if (withPinPaths == 0 || (other->GetPathCount() == 0 && entry->GetPathCount() == 0 && sameDescription) ||
          (withPinPaths == 1 && platform::SameText(other->GetDocumentName(), entry->GetDocumentName()) &&
           sameDescription)) {
        skip = true;
        break;
      }
    }
    if (skip) continue;
    same.push_back(entry);
    chosen.push_back(entry);
  }
  std::vector<std::pair<std::string, const TCompInfo*>> keyed;
  keyed.reserve(chosen.size());
  for (const TCompInfo* entry : chosen) keyed.emplace_back(platform::FoldedText(entry->ObjectDesignator()), entry);
  // The order goes by characters, not by number, so R10 comes before R2. A stable sort keeps
  // entries with equal designators in list order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) chosen[i] = keyed[i].second;
  return chosen;
}

bool TCompClass::WriteBinary(platform::RecordWriter& file, std::uint8_t withSheetPaths,
                             std::uint8_t withPinPaths) const {
  for (const TCompInfo* entry : EntriesToWrite(withPinPaths)) {
    const std::string what = "the component \"" + entry->ObjectDesignator() + "\"";
    // Writing stops at the first record that fails; the ones before it have already gone to the
    // writer.
    if (!WriteNetlistRecord(file, 0xE0, 0xE1, entry->BinaryText(withSheetPaths, withPinPaths), what)) return false;
  }
  return true;
}

void TCompClass::WriteText(std::string& out, std::uint8_t withSheetPaths, std::uint8_t withPinPaths) const {
  // Text is appended, so what out already holds is kept.
  for (const TCompInfo* entry : EntriesToWrite(withPinPaths)) out += entry->TextBlock(withSheetPaths, withPinPaths);
}

}  // namespace schematic
