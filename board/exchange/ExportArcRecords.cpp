// The arc and circle records of the Protel/Altium writer.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WriteArcs(TAsciiOutput& file) { (void)file; }

}  // namespace board
