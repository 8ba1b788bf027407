// The text records of the Protel/Altium writer.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WriteTexts(TAsciiOutput& file) { (void)file; }

}  // namespace board
