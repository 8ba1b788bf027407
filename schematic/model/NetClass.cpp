/*
 * Keeps a list of nets that is either owned or merely referenced, finds nets by name, path, number
 * or sheet entry, and writes them out as netlist records or text. An owning group also keeps an
 * index from case-folded name to nets, which adding, renaming and deleting must all update; a
 * referencing group scans its list instead. Both ways return the earliest match in list order.
 * Output goes through a sorted copy, so the list itself is never reordered.
 */
#include "schematic/model/NetClass.h"

#include <algorithm>

#include "platform/CodePage936.h"
#include "platform/RecordWriter.h"
#include "platform/Texts.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SingleNet.h"

namespace schematic {

// The limit is checked on the converted bytes, not on the UTF-8 text, and before the first tag
// goes out, so a refused record leaves no partial data. The first length also counts the 4 bytes
// of the second: a text of 10 bytes is written as tag, 14, 10, the bytes, tag.
bool WriteNetlistRecord(platform::RecordWriter& file, std::uint8_t openTag, std::uint8_t closeTag,
                        std::string_view text, std::string_view what) {
  if (text.empty()) return true;
  const std::string bytes = platform::Utf8ToCp936(text);
  if (bytes.size() > kMaxNetlistRecordText) {
    file.Fail("The netlist record of " + std::string(what) + " holds " + std::to_string(bytes.size()) +
              " bytes, more than the " + std::to_string(kMaxNetlistRecordText) + " bytes a netlist reader takes.");
    return false;
  }
  const auto size = static_cast<std::uint32_t>(bytes.size());
  file.U8(openTag);
  file.U32(size + 4);
  file.U32(size);
  file.Bytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  file.U8(closeTag);
  return !file.Failed();
}

// Ownership is settled here once. A later SetNumber changes the number and name but not who frees
// the nets.
TNetClass::TNetClass(std::int32_t number) : Owning(number == 0) { SetNumber(number); }

TNetClass::~TNetClass() { Clear(); }

void TNetClass::SetNumber(std::int32_t number) {
  Number = number;
  SetName("NewNet" + std::to_string(number));
}

void TNetClass::SetName(std::string_view name) { Name = platform::CutShortText(name, kNetlistNameLimit); }

// A name differing only in case counts as unchanged, so it is neither stored nor passed on to the
// nets.
void TNetClass::SetDocumentName(std::string_view name) {
  const std::string cut = platform::CutShortText(name, kNetlistLongLimit);
  if (platform::SameText(cut, DocumentName)) return;
  DocumentName = cut;
  if (Number == 0)
    for (TSingleNet* net : Nets) net->SetDocumentName(cut);
}

void TNetClass::SetDocumentPath(std::string_view path) {
  const std::string cut = platform::CutShortText(path, kNetlistLongLimit);
  if (platform::SameText(cut, DocumentPath)) return;
  DocumentPath = cut;
  if (Number == 0)
    for (TSingleNet* net : Nets) net->SetDocumentPath(cut);
}

std::string TNetClass::GetPath(std::int32_t index) const {
  if (index < 0 || index >= GetPathCount()) return {};
  return Paths[static_cast<std::size_t>(index)];
}

// A negative count empties the list; added places hold empty texts until SetPath fills them.
void TNetClass::SetPathCount(std::int32_t count) { Paths.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

void TNetClass::SetPath(std::int32_t index, std::string_view path) {
  if (index < 0 || index >= GetPathCount()) return;
  Paths[static_cast<std::size_t>(index)] = platform::CutShortText(path, kNetlistLongLimit);
}

// In a referencing group this changes the very nets that the owning group holds. FindOrAddNet
// passes over a net that has paths.
void TNetClass::AddPath(std::string_view path) {
  Paths.push_back(platform::CutShortText(path, kNetlistLongLimit));
  for (TSingleNet* net : Nets) net->AddPath(path);
}

void TNetClass::IndexNet(TSingleNet* net) {
  auto& bucket = NameIndex[platform::FoldedText(net->GetName())];
  // Buckets stay in list order: nets are appended in sequence, a renamed one is put back at its place.
  const auto at = std::upper_bound(bucket.begin(), bucket.end(), net, [](const TSingleNet* a, const TSingleNet* b) {
    return a->GetSequence() < b->GetSequence();
  });
  bucket.insert(at, net);
}

// Needs the name under which the net was indexed, which after a rename is the old one. An emptied
// bucket is removed, because FindNetNamed takes the front of a found bucket without checking it.
void TNetClass::UnindexNet(TSingleNet* net, std::string_view name) {
  const auto found = NameIndex.find(platform::FoldedText(name));
  if (found == NameIndex.end()) return;
  auto& bucket = found->second;
  bucket.erase(std::remove(bucket.begin(), bucket.end(), net), bucket.end());
  if (bucket.empty()) NameIndex.erase(found);
}

// Must run after the net has its new name: the old entry is found through oldName, the new one
// through GetName.
void TNetClass::NetRenamed(TSingleNet* net, std::string_view oldName) {
  if (!Owning || net->GetOwner() != this) return;
  UnindexNet(net, oldName);
  IndexNet(net);
}

// The name is cut before the search, so a long name finds the net created earlier from its cut
// form instead of adding another.
TSingleNet* TNetClass::FindOrAddNet(std::string_view name, std::uint8_t create) {
  const std::string cut = platform::CutShortText(name, kNetlistNameLimit);
  if (Owning) {
    const auto found = NameIndex.find(platform::FoldedText(cut));
    if (found != NameIndex.end())
      for (TSingleNet* net : found->second)
        if (net->GetPathCount() == 0) return net;
  } else {
    for (TSingleNet* net : Nets)
      if (net->GetPathCount() == 0 && platform::SameText(net->GetName(), cut)) return net;
  }
  if (Number != 0 || !Owning || create != 1) return nullptr;
  auto* net = new TSingleNet();
  net->SetNumber(++NetCounter);
  // Follows SetNumber, which gives the net a default name. AddNet comes last so that the index
  // sees the final name.
  net->SetName(cut);
  net->SetDocumentName(DocumentName);
  net->SetDocumentPath(DocumentPath);
  AddNet(net);
  return net;
}

TSingleNet* TNetClass::FindNetWithPaths(std::string_view name, const TSheetPaths& paths) const {
  if (Owning) {
    const auto found = NameIndex.find(platform::FoldedText(name));
    if (found == NameIndex.end()) return nullptr;
    for (TSingleNet* net : found->second)
      if (SamePaths(net->GetPaths(), paths)) return net;
    return nullptr;
  }
  for (TSingleNet* net : Nets)
    if (platform::SameText(net->GetName(), name) && SamePaths(net->GetPaths(), paths)) return net;
  return nullptr;
}

TSingleNet* TNetClass::FindNetByNumber(std::int32_t number) const {
  for (TSingleNet* net : Nets)
    if (net->GetNumber() == number) return net;
  return nullptr;
}

TSingleNet* TNetClass::FindNetNamed(std::string_view name) const {
  if (Owning) {
    const auto found = NameIndex.find(platform::FoldedText(name));
    return found == NameIndex.end() ? nullptr : found->second.front();
  }
  for (TSingleNet* net : Nets)
    if (platform::SameText(net->GetName(), name)) return net;
  return nullptr;
}

void TNetClass::DeleteNetByNumber(std::int32_t number) { DeleteNet(FindNetByNumber(number)); }

// The list is searched first, so a net from elsewhere is neither unindexed nor freed. Unindexing
// reads the net's name and so precedes the delete. Groups that refer to the net are not told, so
// they must drop it before the owning group frees it.
void TNetClass::DeleteNet(TSingleNet* net) {
  if (net == nullptr) return;
  const auto at = std::find(Nets.begin(), Nets.end(), net);
  if (at == Nets.end()) return;
  Nets.erase(at);
  if (Owning) {
    UnindexNet(net, net->GetName());
    net->SetOwner(nullptr);
    delete net;
  }
}

TSheetEntry* TNetClass::FindSheetEntry(std::string_view entryName, std::string_view ownerDesignator) const {
  const std::string name = platform::CutShortText(entryName, kNetlistNameLimit);
  for (TSheetEntry* entry : SheetEntries)
    if (platform::SameText(entry->GetNameText().GetText(), name) &&
        platform::SameText(entry->GetOwnerDesignator(), ownerDesignator))
      return entry;
  return nullptr;
}

TSingleNet* TNetClass::FindNetBySheetEntry(std::string_view entryName, std::string_view ownerDesignator) const {
  for (auto it = Nets.rbegin(); it != Nets.rend(); ++it)
    if ((*it)->FindSheetEntry(entryName, ownerDesignator) != nullptr) return *it;
  return nullptr;
}

// Nets sharing both name and number are not twins: numbers 3 and 8 both named VCC give 1, two
// entries numbered 3 give 0.
std::uint8_t TNetClass::HasNameTwin(const TSingleNet* net) const {
  if (net == nullptr) return 0;
  if (Owning) {
    const auto found = NameIndex.find(platform::FoldedText(net->GetName()));
    if (found == NameIndex.end()) return 0;
    for (const TSingleNet* other : found->second)
      if (other != net && other->GetNumber() != net->GetNumber()) return 1;
    return 0;
  }
  for (const TSingleNet* other : Nets)
    if (other != net && other->GetNumber() != net->GetNumber() && platform::SameText(other->GetName(), net->GetName()))
      return 1;
  return 0;
}

// The sequence must be set before IndexNet, which orders the bucket by it. An owned net must be in
// the list only once, since Clear frees every entry.
void TNetClass::AddNet(TSingleNet* net) {
  if (net == nullptr) return;
  Nets.push_back(net);
  if (Owning) {
    net->SetOwner(this);
    net->SetSequence(NextSequence++);
    IndexNet(net);
  }
}

TSingleNet* TNetClass::AddNetCopy(const TSingleNet* net) {
  if (net == nullptr) return nullptr;
  if (!Owning) {
    auto* same = const_cast<TSingleNet*>(net);
    AddNet(same);
    return same;
  }
  auto* copy = new TSingleNet();
  copy->Assign(net);
  // Comes after Assign so that the copy ends with a number of its own, and before AddNet so that
  // it is indexed under the resulting name.
  copy->SetNumber(++NetCounter);
  AddNet(copy);
  return copy;
}

namespace {
template <class T>
T* NetAt(const std::vector<T*>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}
}  // namespace

TSingleNet* TNetClass::GetNet(std::int32_t index) const { return NetAt(Nets, index); }
TBus* TNetClass::GetBus(std::int32_t index) const { return NetAt(Buses, index); }
TPort* TNetClass::GetPort(std::int32_t index) const { return NetAt(Ports, index); }
TSheetEntry* TNetClass::GetSheetEntry(std::int32_t index) const { return NetAt(SheetEntries, index); }

// The index is dropped as a whole after the nets are gone, rather than entry by entry.
// NextSequence and NetCounter carry on, so later nets do not reuse numbers given out here.
void TNetClass::Clear() {
  while (!Nets.empty()) {
    TSingleNet* net = Nets.back();
    Nets.pop_back();
    if (Owning) {
      net->SetOwner(nullptr);
      delete net;
    }
  }
  NameIndex.clear();
  Buses.clear();
  Ports.clear();
  SheetEntries.clear();
}

// Names are folded once per net instead of in each comparison. The stable sort leaves nets whose
// names fold alike in list order.
std::vector<TSingleNet*> TNetClass::SortedNets() const {
  std::vector<std::pair<std::string, TSingleNet*>> keyed;
  keyed.reserve(Nets.size());
  for (TSingleNet* net : Nets) keyed.emplace_back(platform::FoldedText(net->GetName()), net);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TSingleNet*> sorted;
  sorted.reserve(keyed.size());
  for (const auto& each : keyed) sorted.push_back(each.second);
  return sorted;
}

// Stops at the first record that fails; those before it have already gone to the writer. A net
// whose text is empty adds nothing and does not stop the run.
bool TNetClass::WriteBinary(platform::RecordWriter& file, std::uint8_t withSheetPaths,
                            std::uint8_t withPinPaths) const {
  for (const TSingleNet* net : SortedNets()) {
    const std::string text = net->BinaryText(HasNameTwin(net), withSheetPaths, withPinPaths);
    if (!WriteNetlistRecord(file, 0xE4, 0xE5, text, "the net \"" + net->GetName() + "\"")) return false;
  }
  return true;
}

// The twin flag is worked out per net within this group, so the same net can get a different flag
// when written from another group.
void TNetClass::WriteText(std::string& out, std::uint8_t withPinPaths) const {
  for (const TSingleNet* net : SortedNets()) out += net->TextBlock(HasNameTwin(net), withPinPaths);
}

}  // namespace schematic
