/*
 * Empties and copies the dimension lists by expanding the kind table, so a kind added to the table
 * is covered here too.
 */
#include "board/model/document/PureDimensionSystem.h"

namespace board {

void TPurePCBDimensionSystem::Clear() {
#define BOARD_CLEAR_KIND(Name, Class) Name##List.Clear();
  BOARD_PURE_DIMENSION_KINDS(BOARD_CLEAR_KIND)
#undef BOARD_CLEAR_KIND
}

void TPurePCBDimensionSystem::Assign(const TPurePCBDimensionSystem* other) {
  if (other == nullptr || other == this) return;
  Clear();
// AddCopy numbers the copies 1, 2 and so on; SetId then restores the source's identifiers, so 4
// and 9 stay 4 and 9.
#define BOARD_ASSIGN_KIND(Name, Class)                                   \
  for (std::int32_t i = 0; i < other->Name##List.Count(); ++i) {         \
    const Class* source = other->Name##List.Get(i);                      \
    if (Class* copy = Name##List.AddCopy(source)) copy->SetId(source->GetId()); \
  }
  BOARD_PURE_DIMENSION_KINDS(BOARD_ASSIGN_KIND)
#undef BOARD_ASSIGN_KIND
}

}  // namespace board
