/*
 * Keeps an owned list of pad stacks whose ids follow list position. Both ways of adding take the
 * id from the count before the push, so the first pad stack gets 1. AssignTable rebuilds the list
 * through FindById and AddCopy, so the new order follows the source's ids, not its positions.
 */
#include "board/model/pads/PurePadModuleSystem.h"

#include <utility>

namespace board {

void TPurePadModuleSystem::Clear() {
  while (!Modules.empty()) Modules.pop_back();
}

TPurePadModule* TPurePadModuleSystem::GetByIndex(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Modules[static_cast<std::size_t>(index)].get();
}

TPurePadModule* TPurePadModuleSystem::FindById(std::int32_t id) const {
  if (id < 0) return nullptr;
  for (const auto& module : Modules) {
    if (module->GetId() == id) return module.get();
  }
  return nullptr;
}

void TPurePadModuleSystem::AddCopy(const TPurePadModule* padStack) {
  if (padStack == nullptr) return;
  auto copy = std::make_unique<TPurePadModule>();
  copy->AssignPure(padStack);
  // Must follow AssignPure, which copies the source's Id as well.
  copy->SetId(GetCount() + 1);
  Modules.push_back(std::move(copy));
}

void TPurePadModuleSystem::AddObject(std::unique_ptr<TPurePadModule> padStack) {
  if (padStack == nullptr) return;
  padStack->SetId(GetCount() + 1);
  Modules.push_back(std::move(padStack));
}

void TPurePadModuleSystem::DeleteLast() {
  if (!Modules.empty()) Modules.pop_back();
}

void TPurePadModuleSystem::AssignTable(const TPurePadModuleSystem* source) {
  if (source == nullptr || source == this) return;
  Clear();
  // A source of two with ids 1 and 3 yields one copy: id 2 is not found, and AddCopy ignores nil.
  for (std::int32_t id = 1; id <= source->GetCount(); ++id) AddCopy(source->FindById(id));
}

}  // namespace board
