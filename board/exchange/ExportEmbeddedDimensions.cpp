// The embedded dimension records of the Protel/Altium writer.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WriteEmbeddedDimensions(TAsciiOutput& file) { (void)file; }

}  // namespace board
