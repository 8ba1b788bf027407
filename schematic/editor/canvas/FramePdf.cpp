// The frame's page of the main window's PDF export.
#include <filesystem>

#include "output/PDF.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/print/SchPDF.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

void TSchPCBFrame::DrawSheetToPdf(output::TPDF& pdf) {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  FitDocument();
  output::TPDFPage* page = pdf.AddPage(std::filesystem::path(SheetDatabase->GetFileName()).stem().string());
  TSchPDF(*page, View, *SheetDatabase).DrawSheet();
  Redraw();
}

}  // namespace schematic
