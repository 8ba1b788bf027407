// The track records of the Protel/Altium writer.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WriteTracks(TAsciiOutput& file) { (void)file; }

}  // namespace board
