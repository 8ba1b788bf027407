#pragma once
// The schematic bill-of-materials library, System/Partova.so: the schematic
// editor loads it by name, looks PartovaFile up, calls it once and frees it.

#include <vector>

#define PARTOVA_API extern "C" __attribute__((visibility("default")))

class QWidget;
namespace reports {
class TReportListView;
}
namespace schematic {
class TSchComponent;
}

// Shows the bill-of-materials dialog over the components, owned by `owner`;
// nothing without an owner. The caller's list loses every component whose
// designator repeats an earlier one (without regard to case). What the user
// stores with OK stays in `view`. No exception leaves the library.
PARTOVA_API void PartovaFile(reports::TReportListView* view, std::vector<schematic::TSchComponent*>* components,
                             const char* programFolder, const char* documentPath, const char* languageName,
                             QWidget* owner);

using TPartovaFileExport = decltype(PartovaFile);
