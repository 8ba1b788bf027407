/*
 * Keeps the process's current printer service and implements the test printer. A job's canvas
 * belongs to FakePrinter from BeginJob until EndJob, which files its log in Jobs and destroys it,
 * so the pointer handed out ends there.
 */
#include "platform/Printer.h"

#include "platform/RecordingCanvas.h"

namespace platform {

namespace {
PrinterService* g_printer = nullptr;
}  // namespace

PrinterService* SetPrinterService(PrinterService* service) {
  PrinterService* previous = g_printer;
  g_printer = service;
  return previous;
}

PrinterService* CurrentPrinterService() { return g_printer; }

FakePrinter::FakePrinter(std::int32_t width, std::int32_t height, std::int32_t dpi)
    : width_(width), height_(height), dpi_(dpi) {}

// Defined here, where RecordingCanvas is a complete type, because destroying job_ needs its
// destructor.
FakePrinter::~FakePrinter() = default;

std::int32_t FakePrinter::PageWidth() const {
  if (Names.empty()) return 0;
  return orientation_ == PrinterOrientation::Portrait ? width_ : height_;
}

std::int32_t FakePrinter::PageHeight() const {
  if (Names.empty()) return 0;
  return orientation_ == PrinterOrientation::Portrait ? height_ : width_;
}

bool FakePrinter::ExecutePrintDialog(PrintDialogRequest& request) {
  ++Dialogs;
  // Copied before the scripted answer is written, so it shows what the caller offered even when
  // the dialog is then cancelled.
  LastRequest = request;
  if (!DialogAccepts) return false;
  request.Range = DialogRange;
  if (DialogFrom != 0) request.FromPage = DialogFrom;
  if (DialogTo != 0) request.ToPage = DialogTo;
  return true;
}

Canvas* FakePrinter::BeginJob() {
  if (!CurrentPrinterAnswers() || job_ != nullptr) return nullptr;
  job_ = std::make_unique<RecordingCanvas>(PageWidth(), PageHeight());
  return job_.get();
}

void FakePrinter::EndJob() {
  if (job_ == nullptr) return;
  Jobs.push_back(job_->Lines());
  job_.reset();
}

}  // namespace platform
