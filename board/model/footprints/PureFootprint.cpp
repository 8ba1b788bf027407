/*
 * Holds a footprint's pads, pad stacks and free primitives and copies them between footprints.
 * Pads are numbered by a counter that survives Clear, so an id given earlier is not given again
 * while the counter grows. Assign builds on this by clearing first and then passing each source
 * pad through AddPad, which makes the copies and numbers them.
 */
#include "board/model/footprints/PureFootprint.h"

namespace board {

void TPureFootprint::Clear() {
  PlanarSystem.FreeObjects();
  PadModuleSystem.Clear();
  while (!Pads.empty()) Pads.pop_back();
}

void TPureFootprint::SetId(std::int32_t value) {
  if (Id != value) Id = value;
}
void TPureFootprint::SetName(std::string_view value) {
  if (Name != value) Name = value;
}
void TPureFootprint::SetLibraryPath(std::string_view value) {
  if (LibraryPath != value) LibraryPath = value;
}
void TPureFootprint::SetDescription(std::string_view value) {
  if (Description != value) Description = value;
}
void TPureFootprint::SetExtraText(std::string_view value) {
  if (ExtraText != value) ExtraText = value;
}
void TPureFootprint::SetHeight(std::int32_t value) {
  if (Height != value) Height = value;
}

TBasePad* TPureFootprint::GetPad(std::int32_t index) const {
  if (index < 0 || index >= GetPadCount()) return nullptr;
  return Pads[static_cast<std::size_t>(index)].get();
}

TBasePad* TPureFootprint::FindPadById(std::int32_t id) const {
  // Searches in list order; an id is not an index, since deleting a pad shifts positions but not
  // ids.
  for (const auto& pad : Pads)
    if (pad->GetId() == id) return pad.get();
  return nullptr;
}

void TPureFootprint::AddPad(const TBasePad* pad) {
  if (pad == nullptr) return;
  ++PadCounter;
  auto copy = std::make_unique<TBasePad>();
  copy->Assign(pad);
  // Set after Assign so that the counter's number wins over whatever id the copy received.
  copy->SetId(PadCounter);
  Pads.push_back(std::move(copy));
}

void TPureFootprint::DeletePadAt(std::int32_t index) {
  if (index < 0 || index >= GetPadCount()) return;
  Pads.erase(Pads.begin() + index);
}

void TPureFootprint::Assign(const TPureFootprint* source) {
  // Assigning to itself must stop here, because Clear would destroy the pads about to be copied.
  if (source == nullptr || source == this) return;
  Clear();
  SetId(source->Id);
  SetHeight(source->Height);
  if (!source->Name.empty()) SetName(source->Name);
  if (!source->LibraryPath.empty()) SetLibraryPath(source->LibraryPath);
  if (!source->Description.empty()) SetDescription(source->Description);
  if (!source->ExtraText.empty()) SetExtraText(source->ExtraText);
  PadModuleSystem.AssignTable(&source->PadModuleSystem);
  // Numbering goes on from this footprint's own counter: with the counter at 3, two source pads
  // become 4 and 5.
  for (const auto& pad : source->Pads) AddPad(pad.get());
  PlanarSystem.Assign(source->PlanarSystem);
}

void TPureFootprint::CollectFonts(TDFontSystem& /*fonts*/) const {}

}  // namespace board
