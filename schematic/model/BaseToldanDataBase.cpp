/*
 * Owns the contents of one sheet: a list per kind of electrical object, the sheet and template
 * graphics, and the options. Add stores a copy under a new id, while Attach takes over the
 * caller's object. Most methods are stamped out per kind by macros over a table of kinds and pass
 * straight to the list, or to the graphics picked by a selector. Components and sheet symbols
 * carry texts linked to them by id and location, so their copies are made by overloads that renew
 * these links. Clear and Assign name the lists by hand, so a new kind has to be added there as
 * well as to the table.
 */
#include "schematic/model/BaseToldanDataBase.h"

#include <algorithm>

#include "platform/Texts.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// A new copy of an object under the next id of its kind.
template <class T>
std::unique_ptr<T> CopyOf(const T& object) {
  auto copy = std::make_unique<T>();
  // The root Assign leaves out the id and the selected flag, so the copy has no id of its own
  // until AddedCopy sets one.
  copy->Assign(&object);
  return copy;
}

// Gives a component its id through its own setter (the texts follow) and links its
// designator and comment texts to it.
void LinkComponent(TSchComponent& component, std::int32_t id) {
  component.SetId(id);
  for (TText* text : {&component.GetDesignatorText(), &component.GetCommentText()}) {
    text->SetLinkKind(3);
    text->SetOwnerId(id);
    text->SetLinkPoint(component.GetLocation());
  }
}

// Reads the id from the symbol, so the symbol must have its final id before this call.
void LinkSheetSymbol(TSheetSymbol& symbol) {
  for (TText* text : {&symbol.GetDesignatorText(), &symbol.GetFileNameText()}) {
    text->SetLinkKind(42);
    text->SetOwnerId(symbol.GetId());
    text->SetLinkPoint(symbol.GetLocation());
  }
}

// Kind-specific steps of an add: most kinds take the id as it is; components and sheet
// symbols through their own setters (see AddComponent, AddSheetSymbol).
template <class T>
std::unique_ptr<T> AddedCopy(const T& object, std::int32_t id) {
  // Overload resolution prefers the two non-template versions below for components and sheet
  // symbols. Another kind with linked texts would need its own overload, placed before the code
  // that calls it.
  auto copy = CopyOf(object);
  copy->SetId(id);
  return copy;
}

std::unique_ptr<TSchComponent> AddedCopy(const TSchComponent& object, std::int32_t id) {
  auto copy = CopyOf(object);
  LinkComponent(*copy, id);
  return copy;
}

// The source is changed for a moment although it is passed as const. It must therefore not be an
// object defined const, nor be read elsewhere during the call. With source id 5 and new id 9, the
// source reads 9 while it is copied and 5 again afterwards.
std::unique_ptr<TSheetSymbol> AddedCopy(const TSheetSymbol& object, std::int32_t id) {
  auto copy = std::make_unique<TSheetSymbol>();
  copy->SetId(id);
  // Copied entries take the owner id their source entries record: give the source the
  // new id while its data are copied, then its own back.
  TSheetSymbol& source = const_cast<TSheetSymbol&>(object);
  const std::int32_t sourceId = source.GetId();
  source.SetId(id);
  copy->Assign(&source);
  source.SetId(sourceId);
  copy->SetId(id);
  // Comes after the final SetId, because the links take the id from the copy.
  LinkSheetSymbol(*copy);
  return copy;
}

// Looks at the whole list, since the last object need not have the highest id: ids 2, 7, 4 give 7.
// An empty list gives 0.
template <class T>
std::int32_t HighestId(const TShapeList<T>& list) {
  std::int32_t highest = 0;
  for (std::int32_t i = 0; i < list.Count(); ++i) highest = std::max(highest, list.At(i)->GetId());
  return highest;
}

// Stored up to the first NUL, only when it differs without regard to letter case.
void StoreName(std::string& field, std::string_view value) {
  const std::string text = UpToNul(value);
  // A new value that differs in letter case alone keeps the old spelling: "power.Toldan" does not
  // replace "Power.Toldan".
  if (!platform::SameText(text, field)) field = text;
}

}  // namespace

TBaseToldanDataBase::TBaseToldanDataBase()
    : TemplateGraphics(std::make_unique<TSchPlanarSystem>()), SheetGraphics(std::make_unique<TSchPlanarSystem>()) {
  // Created in the body, when the template graphics whose pointer it is given already exist.
  Option = std::make_unique<TToldanOption>(TemplateGraphics.get());
}

TBaseToldanDataBase::~TBaseToldanDataBase() { Clear(); }

// Any selector other than kSheetGraphics means the template graphics, so an unknown value still
// gives a valid object.
TSchPlanarSystem* TBaseToldanDataBase::Graphics(std::uint8_t selector) const {
  return selector == kSheetGraphics ? SheetGraphics.get() : TemplateGraphics.get();
}

// Empties the sheet's own contents. The template graphics, the options, the file names and the
// Saved and Modified flags stay as they are.
void TBaseToldanDataBase::Clear() {
  Components.Clear();
  Wires.Clear();
  Buses.Clear();
  BusEntries.Clear();
  Junctions.Clear();
  PowerPorts.Clear();
  NetLabels.Clear();
  Ports.Clear();
  SheetSymbols.Clear();
  NoERCs.Clear();
// With the counters back at 0, the numbering of each kind in the table starts over.
#define TOLDAN_RESET_COUNTER(Word, Plural, Class) Plural.LastId = 0;
  TOLDAN_DATABASE_KINDS(TOLDAN_RESET_COUNTER)
#undef TOLDAN_RESET_COUNTER
  SheetGraphics->Clear();
}

void TBaseToldanDataBase::Assign(const TBaseToldanDataBase* source) {
  // Assigning a sheet to itself has to stop here, because the Clear below would empty the source
  // before it is copied.
  if (source == nullptr || source == this) return;
  Clear();
  Option->Assign(source->Option.get());
  // Copies keep their source's ids; each counter ends at the highest id copied.
  const auto copyAll = [](auto& target, const auto& from) {
    for (std::int32_t i = 0; i < from.Count(); ++i) {
      const auto& object = *from.At(i);
      // Goes through AddedCopy with the source's own id, so the texts of components and sheet
      // symbols are linked to the new copies.
      target.Attach(AddedCopy(object, object.GetId()));
    }
    // Without this the counter would not reflect the ids just copied, and a later add could give
    // out one that is in use.
    target.LastId = HighestId(target);
  };
  copyAll(Buses, source->Buses);
  copyAll(BusEntries, source->BusEntries);
  copyAll(Components, source->Components);
  copyAll(Wires, source->Wires);
  copyAll(Junctions, source->Junctions);
  copyAll(NetLabels, source->NetLabels);
  copyAll(NoERCs, source->NoERCs);
  copyAll(PowerPorts, source->PowerPorts);
  copyAll(Ports, source->Ports);
  copyAll(SheetSymbols, source->SheetSymbols);
  // Clear has already emptied the sheet graphics, so an empty source needs no copy.
  if (source->SheetGraphics->GetObjectCount() > 0) SheetGraphics->Assign(source->SheetGraphics.get());
  if (source->TemplateGraphics->GetObjectCount() > 0) TemplateGraphics->Assign(source->TemplateGraphics.get());
  SetFilePath(source->FilePath);
  SetFileName(source->FileName);
  Saved = source->Saved;
  Modified = source->Modified;
}

// Counts the sheet graphics and the objects of each kind in the table. Template graphics are left
// out, and a sheet symbol counts as one whatever entries it has.
std::int32_t TBaseToldanDataBase::GetObjectCount() const {
  std::int32_t count = SheetGraphics->GetObjectCount();
#define TOLDAN_COUNT(Word, Plural, Class) count += Plural.Count();
  TOLDAN_DATABASE_KINDS(TOLDAN_COUNT)
#undef TOLDAN_COUNT
  return count;
}

void TBaseToldanDataBase::SetFilePath(std::string_view value) { StoreName(FilePath, value); }
void TBaseToldanDataBase::SetFileName(std::string_view value) { StoreName(FileName, value); }

// The methods that every kind of electrical object has; Plural is the name of its list. Add leaves
// the caller's object with the caller, while the pointer given to Attach must come from new and
// belongs to the list afterwards. Exchange finds the stored object by the id of the one passed in
// and does nothing when there is none. Null pointers are ignored by all three.
#define TOLDAN_DEFINE_KIND(Word, Plural, Class)                                                      \
  void TBaseToldanDataBase::Add##Word(const Class* object) {                                         \
    if (object != nullptr) Plural.Attach(AddedCopy(*object, Plural.NextId()));                       \
  }                                                                                                  \
  void TBaseToldanDataBase::Attach##Word(Class* object) {                                            \
    if (object != nullptr) Plural.Attach(std::unique_ptr<Class>(object));                           \
  }                                                                                                  \
  Class* TBaseToldanDataBase::Find##Word##ById(std::int32_t id) const { return Plural.FindById(id); } \
  Class* TBaseToldanDataBase::Get##Word(std::int32_t index) const { return Plural.At(index); }        \
  std::int32_t TBaseToldanDataBase::Get##Word##Count() const { return Plural.Count(); }               \
  std::int32_t TBaseToldanDataBase::GetLast##Word##Id() const { return Plural.LastId; }               \
  void TBaseToldanDataBase::Delete##Word##ById(std::int32_t id) { Plural.DeleteById(id); }            \
  void TBaseToldanDataBase::Delete##Word##ByIds(const std::vector<std::int32_t>& ids) {              \
    Plural.DeleteByIds(ids);                                                                         \
  }                                                                                                  \
  void TBaseToldanDataBase::Detach##Word##At(std::int32_t index) { Plural.DetachAt(index); }          \
  void TBaseToldanDataBase::MoveLast##Word##To(std::int32_t position) { Plural.MoveLastTo(position); } \
  void TBaseToldanDataBase::DetachAll##Plural() { Plural.DetachAll(); }                               \
  void TBaseToldanDataBase::Exchange##Word(Class* object) {                                          \
    if (object == nullptr) return;                                                                   \
    if (Class* stored = Plural.FindById(object->GetId())) stored->Exchange(*object);                 \
  }
TOLDAN_DATABASE_KINDS(TOLDAN_DEFINE_KIND)
#undef TOLDAN_DEFINE_KIND

#define TOLDAN_DEFINE_GRAPHIC(Word, Class)                                                           \
  void TBaseToldanDataBase::Add##Word(std::uint8_t selector, const Class* object) {                  \
    Graphics(selector)->Add##Word(object);                                                           \
  }                                                                                                  \
  void TBaseToldanDataBase::Attach##Word(std::uint8_t selector, Class* object) {                     \
    Graphics(selector)->Attach##Word(object);                                                        \
  }                                                                                                  \
  Class* TBaseToldanDataBase::Find##Word##ById(std::uint8_t selector, std::int32_t id) const {       \
    return Graphics(selector)->Find##Word##ById(id);                                                 \
  }                                                                                                  \
  Class* TBaseToldanDataBase::GetGraphic##Word(std::uint8_t selector, std::int32_t index) const {    \
    return Graphics(selector)->Get##Word(index);                                                     \
  }                                                                                                  \
  std::int32_t TBaseToldanDataBase::GetSheet##Word##Count() const {                                  \
    return SheetGraphics->Get##Word##Count();                                                        \
  }                                                                                                  \
  std::int32_t TBaseToldanDataBase::GetSheetLast##Word##Id() const {                                 \
    return SheetGraphics->GetLast##Word##Id();                                                       \
  }                                                                                                  \
  void TBaseToldanDataBase::Delete##Word##ById(std::uint8_t selector, std::int32_t id) {             \
    Graphics(selector)->Delete##Word##ById(id);                                                      \
  }                                                                                                  \
  void TBaseToldanDataBase::Detach##Word##At(std::uint8_t selector, std::int32_t index) {            \
    Graphics(selector)->Detach##Word##At(index);                                                     \
  }                                                                                                  \
  void TBaseToldanDataBase::MoveLast##Word##To(std::uint8_t selector, std::int32_t position) {       \
    Graphics(selector)->MoveLast##Word##To(position);                                                \
  }                                                                                                  \
  void TBaseToldanDataBase::Exchange##Word(std::uint8_t selector, Class* object) {                   \
    if (object != nullptr) Graphics(selector)->Exchange##Word(*object);                              \
  }
TOLDAN_GRAPHIC_KINDS(TOLDAN_DEFINE_GRAPHIC)
#undef TOLDAN_DEFINE_GRAPHIC

std::int32_t TBaseToldanDataBase::GetTemplateTextCount() const { return TemplateGraphics->GetTextCount(); }

// Positions run from 0 to the count, and the count itself appends: with three wires, 3 is the last
// valid position. The list takes over the wire when the position is valid; otherwise the method
// returns before that and the wire still belongs to the caller. The wire keeps the id it came
// with, as none is assigned here.
void TBaseToldanDataBase::InsertWire(std::int32_t position, TWire* wire) {
  if (wire == nullptr || position < 0 || position > Wires.Count()) return;
  Wires.InsertAt(position, std::unique_ptr<TWire>(wire));
}

void TBaseToldanDataBase::DeleteSheetEntryById(std::int32_t sheetSymbolId, std::int32_t entryId) {
  if (TSheetSymbol* symbol = SheetSymbols.FindById(sheetSymbolId)) symbol->DeleteEntry(entryId);
}

// An entry is found in two steps, the symbol by the entry's owner id and then the entry by its own
// id within that symbol. This relies on the owner ids that AddedCopy makes the copied entries
// take. If either is not found, nothing changes.
void TBaseToldanDataBase::ExchangeSheetEntry(TSheetEntry* entry) {
  if (entry == nullptr) return;
  TSheetSymbol* symbol = SheetSymbols.FindById(entry->GetOwnerId());
  if (symbol == nullptr) return;
  if (TSheetEntry* stored = symbol->FindEntry(entry->GetId())) stored->Exchange(*entry);
}

void TBaseToldanDataBase::DetachAll() {
#define TOLDAN_DETACH(Word, Plural, Class) Plural.DetachAll();
  TOLDAN_DATABASE_KINDS(TOLDAN_DETACH)
#undef TOLDAN_DETACH
  SheetGraphics->DetachAll();
  // Includes the template graphics, which Clear leaves alone.
  TemplateGraphics->DetachAll();
}

// Gives the first match in list order, without regard to letter case, so "power.toldan" finds
// "Power.Toldan". An empty name matches a symbol whose file name is empty. The pointer returned
// still belongs to the list.
TSheetSymbol* TBaseToldanDataBase::FindSheetSymbolByFileName(std::string_view name) const {
  for (std::int32_t i = 0; i < SheetSymbols.Count(); ++i) {
    TSheetSymbol* symbol = SheetSymbols.At(i);
    if (platform::SameText(symbol->GetFileNameText().GetText(), name)) return symbol;
  }
  return nullptr;
}

}  // namespace schematic
