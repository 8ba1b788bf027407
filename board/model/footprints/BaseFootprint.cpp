/*
 * Implements a footprint template in two forms: one owns its pads and destroys them, the other
 * only points at pads held elsewhere. Pads sit in one list, and lookups walk it from the front and
 * return the first match. In the owning form, new pads are built against the footprint's own
 * pad-module table, so a whole-footprint Assign fills that table before it adds pads. Copying
 * clears the target first, then rebuilds header fields, pads and planar shapes.
 */
#include "board/model/footprints/BaseFootprint.h"

#include <utility>

#include "board/model/pads/BasePad.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Footprint lookups compare names and designators as 32-byte short texts.
constexpr std::size_t kDesignatorShortSize = 32;

}  // namespace

template <TShapeOwnership Ownership>
TBaseFootprintOf<Ownership>::~TBaseFootprintOf() {
  // Clear exists only in the owning form, so the call must be discarded at compile time for the
  // referring one, whose pads outlive the footprint.
  if constexpr (kOwns) Clear();
}

template <TShapeOwnership Ownership>
TPad* TBaseFootprintOf<Ownership>::RawPad(const PadEntry& entry) {
  if constexpr (kOwns) return entry.get();
  else return entry;
}

template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::SetId(std::int32_t value) {
  // This setter and the ones below write only on a real change, which for texts avoids copying
  // characters that are already there.
  if (Id != value) Id = value;
}
template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::SetName(std::string_view value) {
  if (Name != value) Name = value;
}
template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::SetLibraryPath(std::string_view value) {
  if (LibraryPath != value) LibraryPath = value;
}
template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::SetDescription(std::string_view value) {
  if (Description != value) Description = value;
}
template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::SetExtraText(std::string_view value) {
  if (ExtraText != value) ExtraText = value;
}
template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::SetHeight(std::int32_t value) {
  if (Height != value) Height = value;
}

// Checks only the alternative names, not the main Name; an empty list gives false.
template <TShapeOwnership Ownership>
bool TBaseFootprintOf<Ownership>::HasAlternativeName(std::string_view name) const {
  for (const std::string& alternative : AlternativeNames)
    if (platform::SameText(alternative, name)) return true;
  return false;
}

template <TShapeOwnership Ownership>
TPad* TBaseFootprintOf<Ownership>::AddPad(const TBasePad* pad)
  requires(kOwnsShapes<Ownership>)
{
  if constexpr (kOwnsShapes<Ownership>) {
    if (pad == nullptr) return nullptr;
    // The id comes from a running counter that goes up before use: at 4, the new pad gets 5. Clear
    // does not reset it, so ids keep rising after the list has been emptied.
    ++PadCounter;
    auto added = std::make_unique<TPad>(&PadModuleSystem);
    added->TBasePad::Assign(pad);
    std::int32_t stackId = pad->GetStoredPadStackId();
    // The stack is looked up by stored id in this footprint's table. An id not found there is
    // replaced by the table's count: with 3 entries and a missing id 7, the pad is given 3.
    if (PadModuleSystem.FindById(stackId) == nullptr) stackId = PadModuleSystem.GetCount();
    added->SetPadStackId(stackId);
    // Set after Assign, so the pad carries this footprint's numbering whatever the source pad's id
    // was.
    added->SetId(PadCounter);
    Pads.push_back(std::move(added));
    return Pads.back().get();
  } else {
    return nullptr;
  }
}

template <TShapeOwnership Ownership>
TPad* TBaseFootprintOf<Ownership>::AddPadCopy(const TPad* pad)
  requires(kOwnsShapes<Ownership>)
{
  if constexpr (kOwnsShapes<Ownership>) {
    if (pad == nullptr) return nullptr;
    ++PadCounter;
    auto added = std::make_unique<TPad>(&PadModuleSystem);
    // Uses TPad's own Assign rather than the base one AddPad calls, and does no table lookup or
    // fallback for the pad stack here.
    added->Assign(pad);
    added->SetId(PadCounter);
    Pads.push_back(std::move(added));
    return Pads.back().get();
  } else {
    return nullptr;
  }
}

// Takes the entry as it is: the pad keeps its id and PadCounter does not move. Null is dropped
// because the loops over Pads dereference entries unchecked.
template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::AppendPad(PadEntry pad) {
  if (pad == nullptr) return;
  Pads.push_back(std::move(pad));
}

template <TShapeOwnership Ownership>
typename TBaseFootprintOf<Ownership>::PadEntry TBaseFootprintOf<Ownership>::RemovePadAt(std::int32_t index) {
  if (index < 0 || index >= GetPadCount()) return PadEntry{};
  // In the owning form the caller receives ownership. The move leaves a null slot behind, so the
  // erase must follow at once. A bad index yields an empty entry and leaves the list alone.
  PadEntry entry = std::move(Pads[static_cast<std::size_t>(index)]);
  Pads.erase(Pads.begin() + index);
  return entry;
}

template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::DeletePadById(std::int32_t id)
  requires(kOwnsShapes<Ownership>)
{
  if constexpr (kOwnsShapes<Ownership>) {
    for (auto it = Pads.begin(); it != Pads.end(); ++it) {
      if ((*it)->GetId() == id) {
        Pads.erase(it);
        // Erasing invalidates the iterator, so the loop must stop here; a second pad with the same
        // id would stay.
        return;
      }
    }
  }
}

template <TShapeOwnership Ownership>
TPad* TBaseFootprintOf<Ownership>::GetPad(std::int32_t index) const {
  if (index < 0 || index >= GetPadCount()) return nullptr;
  return RawPad(Pads[static_cast<std::size_t>(index)]);
}

template <TShapeOwnership Ownership>
TPad* TBaseFootprintOf<Ownership>::FindPadById(std::int32_t id) const {
  for (const PadEntry& pad : Pads)
    if (pad->GetId() == id) return RawPad(pad);
  return nullptr;
}

template <TShapeOwnership Ownership>
TPad* TBaseFootprintOf<Ownership>::FindPadByNumber(std::int32_t number) const {
  for (const PadEntry& pad : Pads)
    if (pad->GetNumber() == number) return RawPad(pad);
  return nullptr;
}

template <TShapeOwnership Ownership>
TPad* TBaseFootprintOf<Ownership>::FindPadByDesignator(std::string_view designator) const {
  const std::string key = platform::CutShortText(designator, kDesignatorShortSize);
  for (const PadEntry& pad : Pads)
    if (platform::SameText(pad->GetDesignator(), key)) return RawPad(pad);
  return nullptr;
}

// Sets each pad's stack id from the module it is bound to, for use after module ids change: if a
// bound module now has id 3, its pads are given 3. Pads without a module are skipped.
template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::RebindPadModuleIds() {
  for (const PadEntry& pad : Pads)
    if (const TPadModule* stack = pad->GetPadModule()) pad->SetPadStackId(stack->GetId());
}

// A pad with no bound module is not counted, even if its stack id matches.
template <TShapeOwnership Ownership>
std::int32_t TBaseFootprintOf<Ownership>::CountPadsOfPadModule(std::int32_t padStackId) const {
  std::int32_t count = 0;
  for (const PadEntry& pad : Pads)
    if (pad->GetPadModule() != nullptr && pad->GetPadStackId() == padStackId) ++count;
  return count;
}

template <TShapeOwnership Ownership>
std::int32_t TBaseFootprintOf<Ownership>::GetPadModuleId(const TPadModule* padStack) {
  // Goes through FindOrAdd, so this call can change the table despite its getter name.
  return PadModuleSystem.FindOrAdd(padStack);
}

template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::Clear()
  requires(kOwnsShapes<Ownership>)
{
  if constexpr (kOwnsShapes<Ownership>) {
    Planar.FreeObjects();
    PadModuleSystem.Clear();
    while (!Pads.empty()) Pads.pop_back();
  }
}

// Drops the pointers without destroying the pads, which still belong to their owner.
template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::ForgetAll()
  requires(!kOwnsShapes<Ownership>)
{
  if constexpr (!kOwnsShapes<Ownership>) {
    Pads.clear();
    Planar.ClearLists();
  }
}

template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::Assign(TBaseFootprintOf<TShapeOwnership::Owns>* source)
  requires(kOwnsShapes<Ownership>)
{
  if constexpr (kOwnsShapes<Ownership>) {
    // The self check must come before Clear, which would otherwise empty the source as well.
    if (source == nullptr || source == this) return;
    Clear();
    SetId(source->GetId());
    // An empty source text leaves the target's current text in place, unlike CopyFromImpl, which
    // overwrites it.
    if (!source->GetName().empty()) SetName(source->GetName());
    if (!source->GetLibraryPath().empty()) SetLibraryPath(source->GetLibraryPath());
    if (!source->GetDescription().empty()) SetDescription(source->GetDescription());
    if (!source->GetExtraText().empty()) SetExtraText(source->GetExtraText());
    SetHeight(source->GetHeight());
    // Must precede the pad loop, because AddPad searches this table for each pad's stored stack
    // id.
    PadModuleSystem.AssignTable(&source->GetPadModuleSystem());
    // Every pad in list order (a footprint whose ids have gaps loses none); its stored
    // pad-stack id follows its binding first, since renumbering the table rebinds nothing.
    for (std::int32_t i = 0; i < source->GetPadCount(); ++i) {
      TPad* pad = source->GetPad(i);
      // Writes to the source's pad, which is why the source is not const.
      if (pad->GetPadModule() != nullptr) pad->StorePadModuleID(pad->GetPadStackId());
      AddPad(pad);
    }
    Planar.Assign(source->GetPlanarSystem(), 0);
  }
}

template <TShapeOwnership Ownership>
template <TShapeOwnership Source>
void TBaseFootprintOf<Ownership>::CopyFromImpl(const TBaseFootprintOf<Source>& source, std::uint8_t keepIds)
  requires(kOwnsShapes<Ownership>)
{
  if constexpr (kOwnsShapes<Ownership>) {
    // The two sides may be different template types, so their addresses are compared as untyped
    // pointers.
    if (static_cast<const void*>(&source) == static_cast<const void*>(this)) return;
    // Destroys this footprint's pads before the source is read, so a referring source must not
    // point at them.
    Clear();
    SetId(source.GetId());
    SetName(source.GetName());
    SetLibraryPath(source.GetLibraryPath());
    SetDescription(source.GetDescription());
    SetExtraText(source.GetExtraText());
    SetHeight(source.GetHeight());
    // Pads are numbered afresh by AddPadCopy; keepIds reaches only the planar shapes.
    for (std::int32_t i = 0; i < source.GetPadCount(); ++i) AddPadCopy(source.GetPad(i));
    Box = source.GetStoredBox();
    Planar.Assign(source.GetPlanarSystem(), keepIds);
  }
}

template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::CopyFrom(const TBaseFootprintOf<TShapeOwnership::Owns>& source,
                                           std::uint8_t keepIds)
  requires(kOwnsShapes<Ownership>)
{
  if constexpr (kOwnsShapes<Ownership>) {
    CopyFromImpl(source, keepIds);
  }
}

template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::CopyFrom(const TBaseFootprintOf<TShapeOwnership::Refers>& source,
                                           std::uint8_t keepIds)
  requires(kOwnsShapes<Ownership>)
{
  if constexpr (kOwnsShapes<Ownership>) {
    CopyFromImpl(source, keepIds);
  }
}

template <TShapeOwnership Ownership>
void TBaseFootprintOf<Ownership>::SetSelected(std::uint8_t flag) {
  for (const PadEntry& pad : Pads) pad->SetSelected(flag);
  // The planar system's own switch leaves texts alone; a footprint selects them too.
  Planar.SetSelectedAll(flag);
  for (std::int32_t i = 0; i < Planar.GetTextCount(); ++i) Planar.GetText(i)->SetSelected(flag);
}

// The member definitions live in this source file, so other files can link only against the two
// forms instantiated here. Members whose requires clause fails for a form are left out of it.
template class TBaseFootprintOf<TShapeOwnership::Owns>;
template class TBaseFootprintOf<TShapeOwnership::Refers>;

}  // namespace board
