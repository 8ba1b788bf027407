/*
 * Prints through a single QPrinter whose orientation and page range persist between calls.
 * BeginJob makes a white image the size of the printable area and hands out a canvas over it;
 * EndJob sends that image to the printer and frees both. A job is open exactly while canvas_ is
 * set. The page size is read when the job begins, so the orientation has to be chosen before
 * BeginJob.
 */
#include "platform/qt/QtPrinter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/qt/QtCanvas.h"

namespace platform {

QtPrinterService::QtPrinterService() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtPrinterService::~QtPrinterService() = default;

std::vector<std::string> QtPrinterService::Printers() const {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

// Needs an installed printer, a valid QPrinter and a printer found under its name that is not in
// the error state; BeginJob starts no job otherwise.
bool QtPrinterService::CurrentPrinterAnswers() const {
  if (QPrinterInfo::availablePrinterNames().isEmpty() || !printer_->isValid()) return false;
  const QPrinterInfo info = QPrinterInfo::printerInfo(printer_->printerName());
  return !info.isNull() && info.state() != QPrinter::Error;
}

PrinterOrientation QtPrinterService::Orientation() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? PrinterOrientation::Landscape
                                                                         : PrinterOrientation::Portrait;
}

void QtPrinterService::SetOrientation(PrinterOrientation orientation) {
  printer_->setPageOrientation(orientation == PrinterOrientation::Landscape ? QPageLayout::Landscape
                                                                             : QPageLayout::Portrait);
}

std::int32_t QtPrinterService::PageWidth() const {
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return 0;
  // The printable area in device pixels: 8 inches at 600 dots per inch give 4800. It follows the
  // orientation, and 0 stands for no printer.
  return printer_->pageLayout().paintRectPixels(printer_->resolution()).width();
}

std::int32_t QtPrinterService::PageHeight() const {
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return 0;
  return printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
}

std::int32_t QtPrinterService::DpiX() const {
  return QPrinterInfo::availablePrinterNames().isEmpty() ? 0 : printer_->logicalDpiX();
}

std::int32_t QtPrinterService::DpiY() const {
  return QPrinterInfo::availablePrinterNames().isEmpty() ? 0 : printer_->logicalDpiY();
}

bool QtPrinterService::ExecutePrintDialog(PrintDialogRequest& request) {
  QPrintDialog dialog(printer_.get(), QApplication::activeWindow());
  dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection);
  dialog.setMinMax(request.MinPage, request.MaxPage);
  // The dialog works on printer_ itself, so the request's range is stored there before it opens
  // and read back from there after it is accepted.
  printer_->setFromTo(request.FromPage, request.ToPage);
  printer_->setPrintRange(request.Range == PrintRangeKind::Selection     ? QPrinter::Selection
                          : request.Range == PrintRangeKind::PageNumbers ? QPrinter::PageRange
                                                                          : QPrinter::AllPages);
  // A cancelled dialog leaves the request as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  switch (printer_->printRange()) {
    case QPrinter::Selection: request.Range = PrintRangeKind::Selection; break;
    case QPrinter::PageRange:
      request.Range = PrintRangeKind::PageNumbers;
      // The page numbers are copied back only for a page range; with the other choices the request
      // keeps its old ones.
      request.FromPage = printer_->fromPage();
      request.ToPage = printer_->toPage();
      break;
    default: request.Range = PrintRangeKind::AllPages; break;
  }
  return true;
}

Canvas* QtPrinterService::BeginJob() {
  // One job at a time: a second call before EndJob gets null and leaves the open job alone.
  if (canvas_ != nullptr || !CurrentPrinterAnswers()) return nullptr;
  const std::int32_t width = PageWidth();
  const std::int32_t height = PageHeight();
  if (width <= 0 || height <= 0) return nullptr;
  page_ = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
  // A QImage that cannot get its memory is null. At four bytes a pixel, 4800 by 6000 pixels take
  // 115,200,000 bytes.
  if (page_->isNull()) {
    page_.reset();
    return nullptr;
  }
  page_->fill(Qt::white);
  canvas_ = std::make_unique<QtCanvas>(*page_);
  // The canvas stays owned by the service, and the pointer is valid only until EndJob.
  return canvas_.get();
}

void QtPrinterService::EndJob() {
  if (canvas_ == nullptr) return;
  // Drawing the canvas still holds back must reach page_ before the image is sent.
  canvas_->Flush();
  // One QPainter on the printer is one job of one page.
  QPainter painter;
  if (painter.begin(printer_.get())) {
    painter.drawImage(QPoint(0, 0), *page_);
    painter.end();
  }
  // Done even when the painter could not begin, so that the next BeginJob can start. The canvas
  // was built over the image and goes first.
  canvas_.reset();
  page_.reset();
}

}  // namespace platform
