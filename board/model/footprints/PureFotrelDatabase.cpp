/*
 * Keeps an owned list of footprints and numbers them as they arrive. Both ways of adding end in
 * AddFootprint, the one place that raises the counter, so a copied footprint loses its source id.
 */
#include "board/model/footprints/PureFotrelDatabase.h"

namespace board {

TPureFotrelDatabase::TPureFotrelDatabase(std::uint8_t mode) : LastFootprintId(mode == 1 ? -1 : 0), Mode(mode) {}

TPureFotrelDatabase::~TPureFotrelDatabase() {
  FontTable.Clear();
  while (!Footprints.empty()) Footprints.pop_back();
}

void TPureFotrelDatabase::AddFootprint(std::unique_ptr<TPureFootprint> footprint) {
  if (footprint == nullptr) return;
  // In mode 1 the counter runs from -1, giving ids 0, 1, 2; in other modes the first id is 1.
  ++LastFootprintId;
  footprint->SetId(LastFootprintId);
  Footprints.push_back(std::move(footprint));
}

void TPureFotrelDatabase::AddFootprintCopy(const TPureFootprint* footprint) {
  if (footprint == nullptr) return;
  auto copy = std::make_unique<TPureFootprint>();
  copy->Assign(footprint);
  AddFootprint(std::move(copy));
}

TPureFootprint* TPureFotrelDatabase::GetFootprint(std::int32_t index) const {
  if (index < 0 || index >= GetFootprintCount()) return nullptr;
  return Footprints[static_cast<std::size_t>(index)].get();
}

void TPureFotrelDatabase::ClearFootprints() {
  while (!Footprints.empty()) Footprints.pop_back();
  // Unlike a footprint's pad counter, this one restarts, so ids from before the clearing are given
  // out again.
  LastFootprintId = Mode == 1 ? -1 : 0;
}

std::unique_ptr<TDFontSystem> TPureFotrelDatabase::GetFontList() const {
  auto fonts = std::make_unique<TDFontSystem>();
  // The default font is a temporary freed at the end of this statement, so the table must hold its
  // own copy.
  fonts->AddCopy(CreateDefaultFont().get());
  for (const auto& footprint : Footprints) footprint->CollectFonts(*fonts);
  return fonts;
}

}  // namespace board
