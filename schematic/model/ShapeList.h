#pragma once
// An owning list of the objects of one kind with the kind's id counter: the storage of
// every per-kind family of a sheet database. Objects are owned unless detached; the
// list frees them last to first. Lookups by id take the first match in list order.
//
// Lookups go through an id table kept while objects are only added; any removal
// drops it, and it is built again once a few lookups walked the list since (a removal
// and a lookup taking turns never pay for a table). A hit is checked against the
// object's id now, and a miss falls back to the walk, so ids changed by SetId are
// still found.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace schematic {

template <class T>
class TShapeList {
 public:
  TShapeList() = default;
  TShapeList(const TShapeList&) = delete;
  TShapeList& operator=(const TShapeList&) = delete;
  ~TShapeList() { Clear(); }

  std::int32_t Count() const { return static_cast<std::int32_t>(Items.size()); }
  T* At(std::int32_t index) const {
    return index >= 0 && index < Count() ? Items[static_cast<std::size_t>(index)].get() : nullptr;
  }
  T* FindById(std::int32_t id) const {
    if (!TableBuilt && ++WalksSinceDrop <= kWalksBeforeTable) return Walk(id);
    if (!TableBuilt) {
      Table.clear();
      Table.reserve(Items.size());
      for (const auto& item : Items) Table.emplace(item->GetId(), item.get());
      TableBuilt = true;
    }
    const auto hit = Table.find(id);
    if (hit != Table.end() && hit->second->GetId() == id) return hit->second;
    T* found = Walk(id);
    if (found != nullptr) Table[id] = found;
    return found;
  }
  // The next id: the counter is raised first, so the first id is 1.
  std::int32_t NextId() { return ++LastId; }

  // Takes the object over, at the end or before a position (0 .. Count()).
  void Attach(std::unique_ptr<T> object) {
    // An earlier object of the same id keeps the entry: it is the first match.
    if (TableBuilt) Table.emplace(object->GetId(), object.get());
    Items.push_back(std::move(object));
  }
  void InsertAt(std::int32_t position, std::unique_ptr<T> object) {
    DropTable();
    Items.insert(Items.begin() + position, std::move(object));
  }
  // Moves the last object to a position (0 .. Count() - 1), the ones from there on
  // one up; a position out of range leaves the list as it is.
  void MoveLastTo(std::int32_t position) {
    if (position < 0 || position >= Count() - 1) return;
    std::rotate(Items.begin() + position, Items.end() - 1, Items.end());
  }
  void DeleteById(std::int32_t id) {
    for (auto it = Items.begin(); it != Items.end(); ++it)
      if ((*it)->GetId() == id) {
        DropTable();
        Items.erase(it);
        return;
      }
  }
  // As DeleteById for each id in turn (the first object of the id each time), in one
  // pass over the list: the objects go in list order.
  void DeleteByIds(const std::vector<std::int32_t>& ids) {
    if (ids.empty()) return;
    std::unordered_map<std::int32_t, std::int32_t> left;
    for (std::int32_t id : ids) ++left[id];
    DropTable();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < Items.size(); ++i) {
      const auto found = left.find(Items[i]->GetId());
      if (found != left.end() && found->second > 0) {
        --found->second;
        Items[i].reset();
        continue;
      }
      if (kept != i) Items[kept] = std::move(Items[i]);
      ++kept;
    }
    Items.resize(kept);
  }
  // Gives up the object at the index without freeing it.
  void DetachAt(std::int32_t index) {
    if (index < 0 || index >= Count()) return;
    DropTable();
    (void)Items[static_cast<std::size_t>(index)].release();
    Items.erase(Items.begin() + index);
  }
  void DetachAll() {
    DropTable();
    for (auto& item : Items) (void)item.release();
    Items.clear();
  }
  // Frees every object, last to first; the counter stays.
  void Clear() {
    DropTable();
    while (!Items.empty()) Items.pop_back();
  }

  std::int32_t LastId = 0;

 private:
  // A removed object may still be in the table under an id it had before: the
  // whole table goes, never one entry.
  void DropTable() {
    WalksSinceDrop = 0;
    if (!TableBuilt) return;
    Table.clear();
    TableBuilt = false;
  }
  T* Walk(std::int32_t id) const {
    for (const auto& item : Items)
      if (item->GetId() == id) return item.get();
    return nullptr;
  }
  static constexpr std::int32_t kWalksBeforeTable = 4;

  std::vector<std::unique_ptr<T>> Items;
  mutable std::unordered_map<std::int32_t, T*> Table;  // id -> object, first in list order
  mutable bool TableBuilt = false;
  mutable std::int32_t WalksSinceDrop = 0;
};

}  // namespace schematic
