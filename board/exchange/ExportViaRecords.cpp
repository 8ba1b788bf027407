// The via records of the Protel/Altium writer.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WriteVias(TAsciiOutput& file) { (void)file; }

}  // namespace board
