// The polygon records of the Protel/Altium writer: pours, split and mixed plane
// regions, and internal plane layers.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WritePolygons(TAsciiOutput& file) { (void)file; }

}  // namespace board
