// The board section of the Protel/Altium writer: the board options record, the
// fifteen layer-stack records and the TOGGLELAYERS record.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WriteBoardSection(TAsciiOutput& file) { (void)file; }

}  // namespace board
