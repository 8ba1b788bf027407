#include "schematic/editor/print/ToldanPrePrint.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <array>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/editor/print/PrintParameter.h"
#include "schematic/editor/shell/DialogCaptions.h"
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

bool TToldanPrePrintForm::InitInfo(TPrintParameter* settings, TToldanDataBase* sheet, std::string_view language,
                                   std::uint8_t letter) {
  SetActiVeLanguage(language);
  return InitInfo(settings, sheet, letter);
}

void TToldanPrePrintForm::SetActiVeLanguage(std::string_view language) {
  // The scale mode items are never translated: the window stores them as mode texts.
  const std::array<std::pair<std::uint32_t, QObject*>, 14> captions{{
      {1210, nullptr},
      {1211, Print},
      {1212, ZoomIn},
      {1213, ZoomOut},
      {1214, ShowAll},
      {1215, PrintFormClose},
      {1221, ScaleModeLabel},
      {1222, Label2},
      {1223, Label1},
      {1226, LandscapeButton},
      {1227, PortraitButton},
      {1230, menuView->menuAction()},
      {1231, menuZoomIn},
      {1232, menuZoomOut},
  }};
  std::array<std::uint32_t, captions.size()> ids{};
  for (std::size_t i = 0; i < captions.size(); ++i) ids[i] = captions[i].first;
  ApplyDialogCaptions(language, ids, [&](std::size_t index, const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    QObject* control = captions[index].second;
    if (control == nullptr) {
      setWindowTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(control)) {
      action->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->setText(text);
    }
  });
}

void TToldanPrePrintForm::PrintDirect(TPrintParameter* settings, TToldanDataBase* sheet, std::uint8_t letter) {
  if (settings == nullptr || sheet == nullptr) return;
  SetSheet(settings, sheet, letter);
  output::TPrePrintForm::PrintDirect();
}

}  // namespace schematic
