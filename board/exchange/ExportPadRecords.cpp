// The pad records of the Protel/Altium writer.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WritePads(TAsciiOutput& file) { (void)file; }

}  // namespace board
