#pragma once
// The pad-stack table of a footprint: the pad stacks its pads use, identified by
// their 1-based position (adding gives the next number, deleting may renumber the
// ones after it), unique names ("Standard", "Standard1", ...), lookups, recognition
// of equal pad stacks and merging of duplicates.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "board/model/pads/PadModule.h"

namespace board {

class TPurePadModuleSystem;

class TPadModuleSystem {
 public:
  TPadModuleSystem() = default;
  ~TPadModuleSystem() { Clear(); }
  TPadModuleSystem(const TPadModuleSystem&) = delete;
  TPadModuleSystem& operator=(const TPadModuleSystem&) = delete;

  // Frees every pad stack, last first.
  void Clear();
  std::int32_t GetCount() const { return static_cast<std::int32_t>(Modules.size()); }
  // Nil outside 0..count-1.
  TPadModule* GetByIndex(std::int32_t index) const;
  // The first pad stack of that Id; nil for none (and for a negative id).
  TPadModule* FindById(std::int32_t id) const;

  // A pad stack's name equals the name (cut to 64 characters) ignoring case.
  bool NameExists(std::string_view name) const;
  // The first pad stack whose name equals the name ignoring case; else nil.
  TPadModule* FindByName(std::string_view name) const;

  // Appends a default pad stack with Id count + 1 and a free name ("Standard",
  // else "Standard" and the smallest free number from 1); returns its Id.
  std::int32_t AddNew();
  // Append a copy (AssignFromPure, Assign) with Id count + 1. Nothing for nil.
  void AddCopyFromPure(const TPurePadModule* padStack);
  void AddCopy(const TPadModule* padStack);
  // Clear, then AddCopy of the source's pad stacks of Id 1, 2, ... count in turn.
  // Nothing for nil.
  void AssignTable(const TPadModuleSystem* source);

  // Equal stack mode, hole (both sizes, shape, and rotation up to a half turn),
  // flags, expansions and offsets; on every layer 0..48 both without a shape or
  // both with shapes of equal kind and sizes, mid layers taken as if every one
  // were in use; every other shape (a surface-mount stack's beyond its top one,
  // Full Stack's of other layers) of equal layer, kind and sizes in both; copper
  // rotations equal or a half turn apart. False for nil.
  static bool IsSameStack(const TPadModule* a, const TPadModule* b);
  // The first pad stack that IsSameStack finds equal to the given one; nil for nil.
  TPadModule* FindSame(const TPadModule* padStack) const;

  // Takes the entry at a position out of the table and hands it to the caller;
  // nil out of range.
  std::unique_ptr<TPadModule> RemoveAt(std::int32_t index);
  // Frees and removes the first pad stack of that Id; with renumber 1 every Id
  // above it goes down by one. Pads bound by Id are not touched.
  void DeleteById(std::int32_t id, std::uint8_t renumber);
  // When the table has more than one pad stack and another one (scanned from the
  // last) equals the pad stack of `id`, that one is deleted (DeleteById) and `id`
  // becomes the found one's Id after the deletion; otherwise `id` is unchanged.
  void MergeDuplicate(std::int32_t& id, std::uint8_t renumber);
  // The Id of an equal pad stack, or of a new one (AddNew, then CopyFrom, which also
  // takes a non-empty name of the given one).
  std::int32_t FindOrAdd(const TPadModule* padStack);

 private:
  std::vector<std::unique_ptr<TPadModule>> Modules;  // owned
};

// Clears the data-only table and appends a ConvertToPure copy of each live pad
// stack in list order. Nothing when either is nil.
void ConvertTableToPure(const TPadModuleSystem* live, TPurePadModuleSystem* pure);
// Clears the live table and appends an AddCopyFromPure copy of each data-only pad
// stack in list order. Nothing when either is nil.
void ConvertTableFromPure(TPadModuleSystem* live, const TPurePadModuleSystem* pure);

}  // namespace board
