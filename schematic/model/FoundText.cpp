#include "schematic/model/FoundText.h"

namespace schematic {

void TFindTextsys::Add(const TFoundText* record) {
  if (record != nullptr) Items.push_back(*record);
}

const TFoundText* TFindTextsys::GetItem(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return &Items[static_cast<std::size_t>(index)];
}

}  // namespace schematic
