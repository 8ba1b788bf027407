// The dimension and coordinate records of the Protel/Altium writer.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WriteDimensions(TAsciiOutput& file) { (void)file; }

}  // namespace board
