#include "schematic/model/SchFontFaces.h"

#include "platform/Texts.h"

namespace schematic {

std::string MeasuringFace(std::string_view face) {
  struct Pair {
    const char* Face;
    const char* Measured;
  };
  static constexpr Pair kFaces[] = {
      {"Times New Roman", "Liberation Serif"},
      {"Arial", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},
  };
  for (const Pair& pair : kFaces)
    if (platform::SameText(face, pair.Face)) return pair.Measured;
  // Only whole names match, so "Arial Narrow" or an empty face ends here.
  return "DejaVu Sans";
}

}  // namespace schematic
