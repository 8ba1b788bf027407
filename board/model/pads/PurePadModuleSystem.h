#pragma once
// The data-only pad-stack table of a footprint snapshot. Identifiers are the
// 1-based positions in the list: a pad stack taken from outside gets count + 1.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/pads/PurePadModule.h"

namespace board {

class TPurePadModuleSystem {
 public:
  TPurePadModuleSystem() = default;
  ~TPurePadModuleSystem() { Clear(); }
  TPurePadModuleSystem(const TPurePadModuleSystem&) = delete;
  TPurePadModuleSystem& operator=(const TPurePadModuleSystem&) = delete;

  // Frees every pad stack, last first.
  void Clear();
  std::int32_t GetCount() const { return static_cast<std::int32_t>(Modules.size()); }
  // Nil outside 0..count-1.
  TPurePadModule* GetByIndex(std::int32_t index) const;
  // The first pad stack of that Id; nil for none (and for a negative id).
  TPurePadModule* FindById(std::int32_t id) const;

  // Appends a copy (AssignPure) with Id count + 1. Nothing for nil.
  void AddCopy(const TPurePadModule* padStack);
  // Gives the object Id count + 1 and takes it over. Nothing for nil.
  void AddObject(std::unique_ptr<TPurePadModule> padStack);
  // Frees the last pad stack (the highest id); nothing for an empty table.
  void DeleteLast();
  // Clear, then AddCopy of the source's pad stacks of Id 1, 2, ... count in turn;
  // one whose Id lies outside that range is not copied. Nothing for nil.
  void AssignTable(const TPurePadModuleSystem* source);

 private:
  std::vector<std::unique_ptr<TPurePadModule>> Modules;  // owned
};

}  // namespace board
