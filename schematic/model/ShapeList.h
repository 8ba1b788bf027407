#pragma once
// An owning list of the objects of one kind with the kind's id counter: the storage of
// every per-kind family of a sheet database. Objects are owned unless detached; the
// list frees them last to first. Lookups by id take the first match in list order.

#include <cstdint>
#include <memory>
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
    for (const auto& item : Items)
      if (item->GetId() == id) return item.get();
    return nullptr;
  }
  // The next id: the counter is raised first, so the first id is 1.
  std::int32_t NextId() { return ++LastId; }

  // Takes the object over, at the end or before a position (0 .. Count()).
  void Attach(std::unique_ptr<T> object) { Items.push_back(std::move(object)); }
  void InsertAt(std::int32_t position, std::unique_ptr<T> object) {
    Items.insert(Items.begin() + position, std::move(object));
  }
  void DeleteById(std::int32_t id) {
    for (auto it = Items.begin(); it != Items.end(); ++it)
      if ((*it)->GetId() == id) {
        Items.erase(it);
        return;
      }
  }
  // Gives up the object at the index without freeing it.
  void DetachAt(std::int32_t index) {
    if (index < 0 || index >= Count()) return;
    (void)Items[static_cast<std::size_t>(index)].release();
    Items.erase(Items.begin() + index);
  }
  void DetachAll() {
    for (auto& item : Items) (void)item.release();
    Items.clear();
  }
  // Frees every object, last to first; the counter stays.
  void Clear() {
    while (!Items.empty()) Items.pop_back();
  }

  std::int32_t LastId = 0;

 private:
  std::vector<std::unique_ptr<T>> Items;
};

}  // namespace schematic
