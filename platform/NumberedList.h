#pragma once
// Lists whose entries carry a 1-based number apart from their list position (the
// installed-library lists): lookups go by number, moving an entry exchanges numbers
// only, and removing one closes the gap in the numbers. Entry has GetNumber and
// SetNumber; the list owns its entries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

template <class Entry>
using NumberedList = std::vector<std::unique_ptr<Entry>>;

// The first entry in list order with that number; nil for a negative number or none.
template <class Entry>
Entry* FindByNumber(const NumberedList<Entry>& list, std::int32_t number) {
  if (number < 0) return nullptr;
  for (const auto& entry : list)
    if (entry->GetNumber() == number) return entry.get();
  return nullptr;
}

// Frees the entry numbered `number`; the entries numbered above it, up to the
// count before, move down by one. Nothing when no entry has the number.
template <class Entry>
void RemoveByNumber(NumberedList<Entry>& list, std::int32_t number) {
  if (number < 0) return;
  const auto countBefore = static_cast<std::int32_t>(list.size());
  const auto it = std::find_if(list.begin(), list.end(), [number](const auto& e) { return e->GetNumber() == number; });
  if (it == list.end()) return;
  list.erase(it);
  for (std::int32_t n = number + 1; n <= countBefore; ++n)
    if (Entry* entry = FindByNumber(list, n)) entry->SetNumber(n - 1);
}

// Exchanges the numbers of the entries numbered `number` and `other`; nothing
// unless both exist.
template <class Entry>
void SwapNumbers(const NumberedList<Entry>& list, std::int32_t number, std::int32_t other) {
  Entry* a = FindByNumber(list, number);
  Entry* b = FindByNumber(list, other);
  if (a == nullptr || b == nullptr) return;
  a->SetNumber(other);
  b->SetNumber(number);
}

// Numbers the entries 1 to n in list order.
template <class Entry>
void RenumberInListOrder(const NumberedList<Entry>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->SetNumber(static_cast<std::int32_t>(i) + 1);
}

}  // namespace platform
