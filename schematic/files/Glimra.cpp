// The print library: the schematic print preview and printing of one sheet, offered
// to another program through two exports. Nil settings or a nil sheet, or a host
// without a running Qt application, show and print nothing.

#include <QApplication>
#include <cstdint>
#include <memory>

#include "platform/Printer.h"
#include "platform/qt/QtPrinter.h"
#include "schematic/editor/print/PrintParameter.h"
#include "schematic/editor/print/ToldanPrePrint.h"
#include "schematic/model/ToldanDataBase.h"

#define GLIMRA_API extern "C" __attribute__((visibility("default")))

namespace {

// The host's printer service when it has one, else a Qt printer for the call.
class TPrinterForCall {
 public:
  TPrinterForCall() {
    if (platform::CurrentPrinterService() != nullptr) return;
    own_ = std::make_unique<platform::QtPrinterService>();
    scope_ = std::make_unique<platform::ScopedPrinterService>(own_.get());
  }

 private:
  std::unique_ptr<platform::QtPrinterService> own_;
  std::unique_ptr<platform::ScopedPrinterService> scope_;
};

bool CanRun(const schematic::TPrintParameter* settings, const schematic::TToldanDataBase* sheet) {
  return settings != nullptr && sheet != nullptr && QApplication::instance() != nullptr;
}

}  // namespace

// Only the mode's low byte is used; it goes unchanged to the sheet's print drawing.
GLIMRA_API void PreViewToldan(schematic::TPrintParameter* settings, schematic::TToldanDataBase* sheet,
                              std::int32_t mode) {
  if (!CanRun(settings, sheet)) return;
  TPrinterForCall printer;
  schematic::TToldanPrePrintForm form;
  if (form.InitInfo(settings, sheet, static_cast<std::uint8_t>(mode & 0xFF))) form.exec();
}

GLIMRA_API void PrintToldan(schematic::TPrintParameter* settings, schematic::TToldanDataBase* sheet,
                            std::int32_t mode) {
  if (!CanRun(settings, sheet)) return;
  TPrinterForCall printer;
  schematic::TToldanPrePrintForm form;
  form.PrintDirect(settings, sheet, static_cast<std::uint8_t>(mode & 0xFF));
}
