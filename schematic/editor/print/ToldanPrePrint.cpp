#include "schematic/editor/print/ToldanPrePrint.h"

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/editor/print/PrintParameter.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// Draws the whole sheet through a view of the area. Nothing is culled while it
// draws, and the sheet gets back the canvas and view it had, which belong to its
// editing frame (the preview's own die with the call).
void DrawSheet(TToldanDataBase& sheet, std::uint8_t letter, platform::Canvas& canvas,
               const output::TPrintArea& area) {
  TSchPCBView view;
  view.Init(area.Width, area.Height);
  view.SetViewArea(area.Left, area.Top, area.Right, area.Bottom);
  view.SetClientSize(area.Width, area.Height);
  platform::Canvas* oldCanvas = sheet.GetCanvas();
  const TSchPCBView* oldView = sheet.GetView();
  TRect window{0, 0, 0, 0};
  const bool hadWindow = GetDrawWindowRect(window);
  SetDrawWindowRect({0, 900000000, 900000000, 0});
  sheet.DrawTo(&canvas, &view, letter);
  if (hadWindow)
    SetDrawWindowRect(window);
  else
    ClearDrawWindowRect();
  sheet.SetCanvas(oldCanvas, oldView);
}

}  // namespace

TToldanPrePrintForm::TToldanPrePrintForm(QWidget* parent) : output::TPrePrintForm(parent) {}

void TToldanPrePrintForm::SetSheet(TPrintParameter* settings, TToldanDataBase* sheet, std::uint8_t letter) {
  const output::TDocumentExtent extent{sheet->GetSheetLeft(), sheet->GetSheetRight(), sheet->GetSheetTop(),
                                       sheet->GetSheetBottom()};
  SetDocument(
      extent,
      [sheet, letter](platform::Canvas& canvas, const output::TPrintArea& area) {
        DrawSheet(*sheet, letter, canvas, area);
      },
      &settings->ScaleMode);
}

bool TToldanPrePrintForm::InitInfo(TPrintParameter* settings, TToldanDataBase* sheet, std::uint8_t letter) {
  if (settings == nullptr || sheet == nullptr) return false;
  SetSheet(settings, sheet, letter);
  return OpenPreview();
}

void TToldanPrePrintForm::PrintDirect(TPrintParameter* settings, TToldanDataBase* sheet, std::uint8_t letter) {
  if (settings == nullptr || sheet == nullptr) return;
  SetSheet(settings, sheet, letter);
  output::TPrePrintForm::PrintDirect();
}

}  // namespace schematic
