// Print, preview and page set-up of the frame's sheet, and the sheet's picture on
// the clipboard. The preview draws the sheet through its own canvas and view; the
// frame takes the sheet back afterwards.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "output/qt/PrePrintForm.h"
#include "platform/Printer.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/print/CompositePropertiesForm.h"
#include "schematic/editor/print/ToldanPrePrint.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

bool PrinterInstalled() {
  const platform::PrinterService* printer = platform::CurrentPrinterService();
  return printer != nullptr && !printer->Printers().empty();
}

}  // namespace

void TSchPCBFrame::PrintSheet(std::uint8_t mode) { RunPrintCommand(mode); }
void TSchPCBFrame::CopyImage() { CopySheetImage(); }

void TSchPCBFrame::RunPrintCommand(std::uint8_t kind) {
  if (SheetDatabase == nullptr || DocumentAttached == 0 || kind > 2) return;
  // Without a printer there is nothing to preview, print or set up: the user is
  // told so, as the preview window tells it, rather than nothing happening.
  if (!PrinterInstalled()) {
    output::TPrePrintForm::CheckPrinter();
    return;
  }
  // The whole sheet space while the sheet is printed or previewed.
  const TDrawAreaRefs before = GetDrawAreaRefs();
  std::int32_t left = 0, right = 900000000, top = 900000000, bottom = 0;
  SetDrawAreaRefs(&left, &right, &top, &bottom);
  const std::uint8_t input = GetInputEnabled();
  const std::uint8_t armed = AutoPanArmed;
  SetInputEnabled(0);
  AutoPanArmed = 0;
  const std::uint8_t letter =
      Workspace != nullptr && Workspace->GetSettings() != nullptr ? Workspace->GetSettings()->GetAlphaSuffix() : 0;
  switch (kind) {
    case 0:
      ShowSheetPreview(PrintSettings, *SheetDatabase, letter);
      break;
    case 1:
      PrintSheet(PrintSettings, *SheetDatabase, letter);
      break;
    default:
      ShowPageSetup();
      break;
  }
  AutoPanArmed = armed;
  SetInputEnabled(input);
  // A frame closed meanwhile has let its sheet go.
  if (SheetDatabase != nullptr && DocumentAttached != 0) {
    SheetDatabase->SetCanvas(BackCanvas.get(), &View);
    Redraw();
  }
  SetDrawAreaRefs(before);
}

void TSchPCBFrame::ShowSheetPreview(TPrintParameter& settings, TToldanDataBase& sheet, std::uint8_t letter) {
  TToldanPrePrintForm form;
  if (form.InitInfo(&settings, &sheet, DialogLanguage(), letter)) form.exec();
}

void TSchPCBFrame::PrintSheet(TPrintParameter& settings, TToldanDataBase& sheet, std::uint8_t letter) {
  TToldanPrePrintForm form;
  form.PrintDirect(&settings, &sheet, letter);
}

void TSchPCBFrame::ShowPageSetup() {
  if (SheetDatabase == nullptr || DocumentAttached == 0) return;
  TCompositePropertiesForm dialog(static_cast<QWidget*>(WindowHandle));
  dialog.SetPrintParameter(&PrintSettings);
  dialog.exec();
}

void TSchPCBFrame::CopySheetImage() {
  if (SheetDatabase == nullptr || DocumentAttached == 0) return;
  // The outline in canvas pixels (rows count down from the top).
  const std::int64_t x1 = View.ToScreenX(SheetDatabase->GetSheetLeft());
  const std::int64_t x2 = View.ToScreenX(SheetDatabase->GetSheetRight());
  const std::int64_t y1 = CanvasHeight() - std::int64_t{View.ToScreenY(SheetDatabase->GetSheetTop())};
  const std::int64_t y2 = CanvasHeight() - std::int64_t{View.ToScreenY(SheetDatabase->GetSheetBottom())};
  std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
  std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Zoomed far in, the outline may be many times the canvas: the picture then
  // holds the outline's part on the canvas, not a blank of any size.
  if ((right - left) * (bottom - top) > kMaxSheetImagePixels) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, CanvasWidth());
    bottom = std::min<std::int64_t>(bottom, CanvasHeight());
  }
  if (right <= left || bottom <= top) return;
  QImage picture(static_cast<int>(right - left), static_cast<int>(bottom - top), QImage::Format_RGB32);
  if (picture.isNull()) return;
  picture.fill(Qt::white);
  // The sheet as drawn, where the outline lies on the canvas.
  const QRect shown = QRect(static_cast<int>(left), static_cast<int>(top), picture.width(), picture.height())
                          .intersected(QRect(0, 0, CanvasWidth(), CanvasHeight()));
  if (!shown.isEmpty()) {
    BackCanvas->Flush();
    QPainter painter(&picture);
    painter.drawImage(QPoint(shown.left() - static_cast<int>(left), shown.top() - static_cast<int>(top)),
                      *BackBuffer, shown);
  }
  QGuiApplication::clipboard()->setImage(picture);
}

}  // namespace schematic
