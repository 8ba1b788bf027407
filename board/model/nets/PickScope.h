#pragma once
// What a point pick visits when it need not walk the whole board: the objects
// near the point and those already selected, found through the drawing index.
// The walks keep their own order and only skip what the scope leaves out, so a
// pick within a scope gives what the whole walk gives as long as everything the
// scope leaves out is neither under the point nor selected.

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace board {

struct TPickScope {
  // Places in the list of all nets and of all components, ascending.
  std::vector<std::int32_t> Nets;
  std::vector<std::int32_t> Components;
  // Within those nets: the tracks and pads to visit, and the nets whose copper
  // shapes are visited. A track is also visited when one of its end pads is.
  std::unordered_set<const void*> Visit;

  bool Visits(const void* object) const { return Visit.contains(object); }
};

}  // namespace board
