// The rule records of the Protel/Altium writer.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WriteRules(TAsciiOutput& file) { (void)file; }

}  // namespace board
