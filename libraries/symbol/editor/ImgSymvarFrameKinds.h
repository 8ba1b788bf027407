#pragma once
// The frame's walks over the ten kinds of a part: every object of a part kind by
// kind, and an object's own box whichever way its kind gives it.
#include <cstdint>

#include "geometry/GeoTypes.h"
#include "libraries/symbol/model/CommandManger.h"
#include "schematic/model/Part.h"

namespace symvar::framekinds {

template <class T>
TRect BoxOf(const T& object) {
  if constexpr (requires { object.GetBoundRect(std::uint8_t{0}); }) {
    return object.GetBoundRect(0);
  } else if constexpr (requires { object.GetBoundRect(); }) {
    return object.GetBoundRect();
  } else {
    TRect box{0, 0, 0, 0};
    object.GetBoundRect(box);
    return box;
  }
}

// Calls `visit(object)` for every pin and graphic of `part`, kind by kind.
template <class Part, class Visit>
void ForEachObject(Part& part, Visit&& visit) {
#define SYMVAR_VISIT_KIND(Word, Class, Slot, Field) \
  for (std::int32_t i = 0; i < part.Get##Word##Count(); ++i) visit(*part.Get##Word(i));
  SYMVAR_UNDO_KINDS(SYMVAR_VISIT_KIND)
#undef SYMVAR_VISIT_KIND
}

}  // namespace symvar::framekinds
