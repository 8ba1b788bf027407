// The class, net, component and connection records of the Protel/Altium writer.
#include "board/exchange/ExportPcbToAsscii.h"

namespace board {

void TExportPcbToAsscii::WriteClassRecords(TAsciiOutput& file) { (void)file; }
void TExportPcbToAsscii::WriteNetRecords(TAsciiOutput& file) { (void)file; }
void TExportPcbToAsscii::WriteComponentRecords(TAsciiOutput& file) { (void)file; }
void TExportPcbToAsscii::WriteConnectionRecords(TAsciiOutput& file) { (void)file; }

}  // namespace board
