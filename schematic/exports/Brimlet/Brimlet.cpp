// The quick component list library: one export that the schematic editor looks up by
// name and calls once, showing the sheet's components in a modal list.

#include <QApplication>
#include <QDialog>
#include <type_traits>

#include "schematic/exports/Brimlet/BrimletList.h"
#include "schematic/exports/OutsideExports.h"

extern "C" __attribute__((visibility("default"))) void BrimletFile(
    QWidget* window, std::vector<schematic::TSchComponent*>* components, const char* folder, const char* name) {
  static_assert(std::is_same_v<decltype(BrimletFile), schematic::outside::TBrimletFileExport>);
  // Without a list or a running application there is nothing to show.
  if (components == nullptr || QApplication::instance() == nullptr) return;
  try {
    const auto dialog = brimlet::MakeBrimletWindow(window, brimlet::BrimletRows(*components), folder ? folder : "",
                                                   name ? name : "");
    dialog->exec();
  } catch (...) {
  }
}
