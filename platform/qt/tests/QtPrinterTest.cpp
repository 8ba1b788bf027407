/*
 * Checks the printer service in two parts: the orientation is set and read back on every machine,
 * the answers without a printer only where Qt lists none.
 */
#include <gtest/gtest.h>

#include <QPrinterInfo>

#include "platform/qt/QtPrinter.h"
#include "platform/qt/tests/QtTestApp.h"

namespace platform {
namespace {

TEST(QtPrinter, OrientationStaysSetAndNoPrinterGivesNoPageOrJob) {
  EnsureQtApp();
  QtPrinterService printer;
  printer.SetOrientation(PrinterOrientation::Landscape);
  EXPECT_EQ(printer.Orientation(), PrinterOrientation::Landscape);
  printer.SetOrientation(PrinterOrientation::Portrait);
  EXPECT_EQ(printer.Orientation(), PrinterOrientation::Portrait);
  // The expectations below hold only with no printer installed; the orientation checks above have
  // already run.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed here";
  EXPECT_TRUE(printer.Printers().empty());
  EXPECT_FALSE(printer.CurrentPrinterAnswers());
  EXPECT_EQ(printer.PageWidth(), 0);
  EXPECT_EQ(printer.DpiX(), 0);
  EXPECT_EQ(printer.BeginJob(), nullptr);
  printer.EndJob();
}

}  // namespace
}  // namespace platform
