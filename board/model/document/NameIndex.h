#pragma once
// The first of a list's items by name, ASCII letter case ignored as
// platform::SameText ignores it: binding the members of a class of thousands to
// class 0 looks each one up by hash rather than walking class 0 for every member.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Texts.h"

namespace board {

template <class T>
class TFirstByName {
 public:
  // itemAt(i) for i in 0 .. count-1, nameOf(item) its name.
  template <class ItemAt, class NameOf>
  TFirstByName(std::int32_t count, ItemAt itemAt, NameOf nameOf) {
    ByName.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (std::int32_t i = 0; i < count; ++i) {
      T* item = itemAt(i);
      if (item != nullptr) ByName.emplace(platform::FoldedText(nameOf(*item)), item);  // the first stays
    }
  }

  // Nil when no item has the name.
  T* Find(std::string_view name) const {
    const auto it = ByName.find(platform::FoldedText(name));
    return it != ByName.end() ? it->second : nullptr;
  }

 private:
  std::unordered_map<std::string, T*> ByName;
};

}  // namespace board
