// File > Page Setup, Print Preview and Print, and Edit > CopyImg: each hands the
// command to the active sheet's frame and does nothing while no sheet is active.
#include <QKeySequence>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/ToldanMain.h"

namespace schematic {

void TfrmMain::BuildPrintCommands() {
  AddCommand("File", "Page Set&up...", "PageSetup1", {}, [this] { PageSetup1Click(); });
  AddCommand("File", "Print Pre&view...", "PrintPreview1", {}, [this] { PrintPreview1Click(); });
  AddCommand("File", "Print...", "Print1", QKeySequence("Ctrl+P"), [this] { Print1Click(); });
}

void TfrmMain::PageSetup1Click() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->RunPrintCommand(2);
}

void TfrmMain::PrintPreview1Click() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->RunPrintCommand(0);
}

void TfrmMain::Print1Click() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->RunPrintCommand(1);
}

void TfrmMain::CopyImg1Click() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->CopySheetImage();
}

}  // namespace schematic
