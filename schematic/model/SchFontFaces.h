#pragma once
// The faces the schematic side draws and measures its texts with. Stored fonts keep
// the face names of the documents ("Times New Roman"); only the canvas is given the
// face that stands in for it, so that text extents, and with them boxes and pin text
// places, are the same on every machine. The faces come from Debian's
// fonts-liberation2 (metric-compatible with the Windows faces) and fonts-dejavu-core.

#include <string>
#include <string_view>

namespace schematic {

// "Times New Roman" -> "Liberation Serif", "Arial" -> "Liberation Sans",
// "Courier New" -> "Liberation Mono" (letter case ignored); every other face ->
// "DejaVu Sans".
std::string MeasuringFace(std::string_view face);

}  // namespace schematic
