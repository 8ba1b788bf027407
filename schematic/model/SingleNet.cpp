/*
 * Collects what belongs to one net and writes it out as netlist text. The name and document
 * setters cut their input and compare the result with the stored text, so an unchanged value stops
 * there, while a new name is reported to the owner. Pins are owned records; wires, ports and sheet
 * entries are bare pointers that Clear merely drops. Set the document texts before AddPin, because
 * a new pin copies them at that moment and a later path change does not reach it. BinaryText and
 * TextBlock read the name, paths and pins without changing the net.
 */
#include "schematic/model/SingleNet.h"

#include "platform/Texts.h"
#include "schematic/model/CompInfo.h"
#include "schematic/model/NetClass.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"

namespace schematic {

TSingleNet::TSingleNet() = default;

TSingleNet::~TSingleNet() { Clear(); }

// Goes through SetName, so an owner hears of the rename: 7 gives "NewNet7".
void TSingleNet::SetNumber(std::int32_t number) {
  Number = number;
  SetName("NewNet" + std::to_string(number));
}

void TSingleNet::SetName(std::string_view name) {
  std::string cut = platform::CutShortText(name, kNetlistNameLimit);
  // The cut text is compared, so a name that differs only beyond the limit counts as unchanged and
  // the owner is not called.
  if (cut == Name) return;
  std::string old = std::move(Name);
  Name = std::move(cut);
  // Called once the new name is in place: the owner reads the new name from the net and gets the
  // old one as an argument, which it needs to find the entry it indexed before.
  if (Owner != nullptr) Owner->NetRenamed(this, old);
}

void TSingleNet::SetDocumentName(std::string_view name) {
  std::string cut = platform::CutShortText(name, kNetlistLongLimit);
  if (cut == DocumentName) return;
  DocumentName = std::move(cut);
  for (const auto& pin : Pins) pin->SetDocumentName(DocumentName);
}

void TSingleNet::SetDocumentPath(std::string_view path) {
  std::string cut = platform::CutShortText(path, kNetlistLongLimit);
  if (cut != DocumentPath) DocumentPath = std::move(cut);
}

std::string TSingleNet::GetPath(std::int32_t index) const {
  if (index < 0 || index >= GetPathCount()) return {};
  return Paths[static_cast<std::size_t>(index)];
}

// A negative count empties the list; growing it adds empty paths, shrinking it drops the last
// ones.
void TSingleNet::SetPathCount(std::int32_t count) { Paths.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }

void TSingleNet::AddPath(std::string_view path) {
  Paths.push_back(platform::CutShortText(path, kNetlistLongLimit));
  // Reaches the pins present now; one added later by AddPin starts without this path.
  for (const auto& pin : Pins) pin->AddPath(path);
}

void TSingleNet::AddPin(TPin* pin, const TCompInfo* info) {
  if (pin == nullptr || info == nullptr || info->GetComponent() == nullptr) return;
  auto pinNet = std::make_unique<TPinNet>();
  pinNet->SetComponentDesignator(info->GetComponent()->GetDesignatorText().GetText());
  pinNet->SetTaggedDesignator(info->GetDesignator());
  pinNet->SetDocumentName(DocumentName);
  pinNet->SetDocumentPath(DocumentPath);
  pinNet->SetPinDesignator(pin->GetDesignatorText().GetText());
  // The key joins the entry's designator, not the component's own text, with the pin's: "U1" and
  // "3" give "U1_3".
  pinNet->SetPinKey(info->GetDesignator() + "_" + pin->GetDesignatorText().GetText());
  pinNet->SetPin(pin);
  Pins.push_back(std::move(pinNet));
}

void TSingleNet::AddPinCopy(const TPinNet* pinNet, std::string_view path) {
  if (pinNet == nullptr) return;
  auto copy = std::make_unique<TPinNet>();
  copy->Assign(pinNet);
  if (!path.empty()) copy->AddPath(path);
  Pins.push_back(std::move(copy));
}

namespace {
// Shared bounds check of the borrowed lists; an index equal to the size already gives nullptr.
template <class T>
T* At(const std::vector<T*>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}
}  // namespace

TPinNet* TSingleNet::GetPin(std::int32_t index) const {
  if (index < 0 || index >= GetPinCount()) return nullptr;
  return Pins[static_cast<std::size_t>(index)].get();
}
TWire* TSingleNet::GetWire(std::int32_t index) const { return At(Wires, index); }
TPort* TSingleNet::GetPort(std::int32_t index) const { return At(Ports, index); }
TSheetEntry* TSingleNet::GetSheetEntry(std::int32_t index) const { return At(SheetEntries, index); }

TSheetEntry* TSingleNet::FindSheetEntry(std::string_view entryName, std::string_view ownerDesignator) const {
  // The entry name is cut like a stored net name before comparing; the owner designator is
  // compared whole.
  const std::string name = platform::CutShortText(entryName, kNetlistNameLimit);
  for (TSheetEntry* entry : SheetEntries)
    if (platform::SameText(entry->GetNameText().GetText(), name) &&
        platform::SameText(entry->GetOwnerDesignator(), ownerDesignator))
      return entry;
  return nullptr;
}

void TSingleNet::Assign(const TSingleNet* source) {
  if (source == nullptr) return;
  SetName(source->Name);
  PowerFlag = source->PowerFlag;
  SetDocumentName(source->DocumentName);
  SetDocumentPath(source->DocumentPath);
  // Copied directly, since AddPath would also append each path to the pins.
  Paths = source->Paths;
  // Copies are appended behind the pins already held; the empty path means they gain none.
  for (const auto& pin : source->Pins) AddPinCopy(pin.get(), {});
}

// Pins are destroyed one by one from the back. Number, name, paths, document texts and owner stay
// as they are.
void TSingleNet::Clear() {
  while (!Pins.empty()) Pins.pop_back();
  Wires.clear();
  Ports.clear();
  SheetEntries.clear();
}

std::string TSingleNet::BinaryText(std::uint8_t nameTwin, std::uint8_t withSheetPaths,
                                   std::uint8_t withPinPaths) const {
  if (Pins.size() < 2) return {};
  std::string text = "*" + Name;
  if (nameTwin == 1 && withSheetPaths == 1) text += PathSuffix(Paths);
  text += '/';
  for (std::size_t i = 0; i < Pins.size(); ++i) {
    const TPinNet& pin = *Pins[i];
    text += pin.GetComponentDesignator();
    if (withPinPaths == 1 && withSheetPaths == 1) text += PathSuffix(pin.GetPaths());
    text += '.';
    text += pin.GetPinDesignator();
    text += i + 1 == Pins.size() ? '#' : '@';
  }
  return text;
}

// The same net gives the lines "(", "GND", "U1-3", "R2-1" and ")". A single pin is enough here,
// and the path suffixes depend on no sheet path switch.
std::string TSingleNet::TextBlock(std::uint8_t nameTwin, std::uint8_t withPinPaths) const {
  if (Pins.empty()) return {};
  std::string out = "(\r\n" + Name;
  if (nameTwin == 1) out += PathSuffix(Paths);
  out += "\r\n";
  for (const auto& pin : Pins) {
    out += pin->GetComponentDesignator();
    if (withPinPaths == 1) out += PathSuffix(pin->GetPaths());
    out += '-';
    out += pin->GetPinDesignator();
    out += "\r\n";
  }
  out += ")\r\n";
  return out;
}

}  // namespace schematic
