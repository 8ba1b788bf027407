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
  // The whole sheet space, in fields of its own: the frame's area stays as it is.
  const TDrawAreaRefs frameArea = GetDrawAreaRefs();
  std::int32_t left = 0, right = 900000000, top = 900000000, bottom = 0;
  SetDrawAreaRefs(&left, &right, &top, &bottom);
  sheet.DrawTo(&canvas, &view, letter);
  SetDrawAreaRefs(frameArea);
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
