// The fill and region records of the Protel/Altium writer.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WriteFills(TAsciiOutput& file) { (void)file; }

void TExportPcbToAsscii::WriteRegions(TAsciiOutput& file) { (void)file; }

}  // namespace board
