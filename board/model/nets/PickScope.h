#pragma once
// What a point pick visits when it need not walk the whole board: the objects
// near the point and those already selected, found through the drawing index.
// The walks keep their own order and only skip what the scope leaves out, so a
// pick within a scope gives what the whole walk gives as long as everything the
// scope leaves out is neither under the point nor selected.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace board {

struct TPickScope {
  // Places in the list of all nets and of all components, ascending.
  std::vector<std::int32_t> Nets;
  std::vector<std::int32_t> Components;
  // Within those nets: the tracks and pads to visit, and the nets whose copper
  // shapes are visited. A track is also visited when one of its end pads is.
  // Gathered by Take, then put in address order, each once, by Seal: a pick
  // meets some thousands of them, and a sorted list is made and searched far
  // faster than a hash set is filled.
  std::vector<const void*> Visit;

  void Take(const void* object) { Visit.push_back(object); }
  void Seal() {
    std::sort(Visit.begin(), Visit.end(), std::less<const void*>());
    Visit.erase(std::unique(Visit.begin(), Visit.end()), Visit.end());
  }
  // Only once sealed.
  bool Visits(const void* object) const {
    return std::binary_search(Visit.begin(), Visit.end(), object, std::less<const void*>());
  }
};

}  // namespace board
