#pragma once
// The printer service: the installed printers, the program's one current printer
// (its orientation, printable size and resolution stay as set for the whole run),
// whether it answers, the print dialog and one print job per page. The programs use
// the Qt printer (platform/qt/QtPrinter.h); tests use FakePrinter.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace platform {

class RecordingCanvas;

enum class PrinterOrientation : std::uint8_t { Portrait, Landscape };

// What the print dialog offers and what the user chose (pages counted from 1).
enum class PrintRangeKind : std::uint8_t { AllPages, Selection, PageNumbers };
struct PrintDialogRequest {
  std::int32_t MinPage = 1;
  std::int32_t MaxPage = 1;
  std::int32_t FromPage = 1;
  std::int32_t ToPage = 1;
  PrintRangeKind Range = PrintRangeKind::AllPages;  // the range the dialog starts with
};

class PrinterService {
 public:
  virtual ~PrinterService() = default;
  // The names of the installed printers; empty when none is installed.
  virtual std::vector<std::string> Printers() const = 0;
  // Whether the current printer can be opened and its state read (a printer that is
  // listed but does not answer is not ready).
  virtual bool CurrentPrinterAnswers() const = 0;
  virtual PrinterOrientation Orientation() const = 0;
  virtual void SetOrientation(PrinterOrientation orientation) = 0;
  // The printable area of a page in printer pixels, and dots per inch across and
  // down; all 0 without a printer.
  virtual std::int32_t PageWidth() const = 0;
  virtual std::int32_t PageHeight() const = 0;
  virtual std::int32_t DpiX() const = 0;
  virtual std::int32_t DpiY() const = 0;
  // Shows the print dialog; false when it was cancelled. On true, `request` holds
  // the chosen range and page numbers.
  virtual bool ExecutePrintDialog(PrintDialogRequest& request) = 0;
  // Starts a print job of one page and returns the canvas of its printable area
  // (PageWidth x PageHeight pixels), or null when no job could start. EndJob sends
  // the page; every BeginJob that returned a canvas is followed by one EndJob.
  virtual Canvas* BeginJob() = 0;
  virtual void EndJob() = 0;
};

// The process's printer service (nullptr: none, which behaves as no printer
// installed). The caller keeps ownership and keeps it alive while current.
PrinterService* SetPrinterService(PrinterService* service);
PrinterService* CurrentPrinterService();

class ScopedPrinterService {
 public:
  explicit ScopedPrinterService(PrinterService* service) : previous_(SetPrinterService(service)) {}
  ~ScopedPrinterService() { SetPrinterService(previous_); }
  ScopedPrinterService(const ScopedPrinterService&) = delete;
  ScopedPrinterService& operator=(const ScopedPrinterService&) = delete;

 private:
  PrinterService* previous_;
};

// For tests: a printer of a given printable size and resolution (portrait; landscape
// swaps the two sides), a scripted print dialog, and every job kept as the log of a
// recording canvas.
class FakePrinter : public PrinterService {
 public:
  FakePrinter(std::int32_t width, std::int32_t height, std::int32_t dpi);
  ~FakePrinter() override;

  std::vector<std::string> Names{"Fake Printer"};
  bool Answers = true;
  // The dialog's answer: cancelled, or the range and pages it hands back.
  bool DialogAccepts = true;
  PrintRangeKind DialogRange = PrintRangeKind::AllPages;
  std::int32_t DialogFrom = 0;  // 0: keep what the request offered
  std::int32_t DialogTo = 0;
  // What the last dialog was offered, and how many dialogs were shown.
  PrintDialogRequest LastRequest;
  int Dialogs = 0;
  // One log per finished job.
  std::vector<std::vector<std::string>> Jobs;

  std::vector<std::string> Printers() const override { return Names; }
  bool CurrentPrinterAnswers() const override { return !Names.empty() && Answers; }
  PrinterOrientation Orientation() const override { return orientation_; }
  void SetOrientation(PrinterOrientation orientation) override { orientation_ = orientation; }
  std::int32_t PageWidth() const override;
  std::int32_t PageHeight() const override;
  std::int32_t DpiX() const override { return Names.empty() ? 0 : dpi_; }
  std::int32_t DpiY() const override { return Names.empty() ? 0 : dpi_; }
  bool ExecutePrintDialog(PrintDialogRequest& request) override;
  Canvas* BeginJob() override;
  void EndJob() override;

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::int32_t dpi_;
  PrinterOrientation orientation_ = PrinterOrientation::Portrait;
  std::unique_ptr<RecordingCanvas> job_;
};

}  // namespace platform
