#pragma once
// The printer service on Qt's printing: one QPrinter for the whole program (so an
// orientation chosen in one preview stays for the next), the installed printers
// from QPrinterInfo, QPrintDialog, and one print job per page. A page is drawn on a
// QtCanvas over an image of the printable area at the printer's resolution, and the
// image is sent as the job's one page.

#include <memory>

#include "platform/Printer.h"

class QImage;
class QPrinter;

namespace platform {

class QtCanvas;

class QtPrinterService : public PrinterService {
 public:
  QtPrinterService();
  ~QtPrinterService() override;
  QtPrinterService(const QtPrinterService&) = delete;
  QtPrinterService& operator=(const QtPrinterService&) = delete;

  std::vector<std::string> Printers() const override;
  bool CurrentPrinterAnswers() const override;
  PrinterOrientation Orientation() const override;
  void SetOrientation(PrinterOrientation orientation) override;
  std::int32_t PageWidth() const override;
  std::int32_t PageHeight() const override;
  std::int32_t DpiX() const override;
  std::int32_t DpiY() const override;
  bool ExecutePrintDialog(PrintDialogRequest& request) override;
  Canvas* BeginJob() override;
  void EndJob() override;

 private:
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QImage> page_;
  std::unique_ptr<QtCanvas> canvas_;
};

}  // namespace platform
