// A stand-in for the three outside libraries in the binding tests: copied into a
// test's own System/ as Brimlet.so, Vantrel.so and Morvane.so, each export writes
// what it was given into a small text file for the test to read.

#include <cstdint>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "schematic/exports/OutsideExports.h"

#define STAND_IN_API extern "C" __attribute__((visibility("default")))

namespace {

std::int32_t WriteLine(const std::string& path, const std::string& line) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return 0;
  out << line << '\n';
  return out.good() ? 1 : 0;
}

}  // namespace

STAND_IN_API void BrimletFile(QWidget* window, std::vector<schematic::TSchComponent*>* components, const char* folder,
                              const char* name) {
  WriteLine(std::string(folder) + name + ".list",
            "window " + std::to_string(window != nullptr) + " components " + std::to_string(components->size()));
}

STAND_IN_API std::int32_t ExportProtelFile(const char* path, const schematic::TBaseToldanDataBase* sheet,
                                           std::int32_t kind) {
  return WriteLine(path, "kind " + std::to_string(kind) + " sheet " + std::to_string(sheet != nullptr));
}

STAND_IN_API std::int32_t ExportAutoCadInfo(const char* path, std::int32_t sheetStyle,
                                            const schematic::TBaseSchPlanarSystem* container) {
  return WriteLine(path, "style " + std::to_string(sheetStyle) + " container " + std::to_string(container != nullptr));
}

static_assert(std::is_same_v<decltype(BrimletFile), schematic::outside::TBrimletFileExport>);
static_assert(std::is_same_v<decltype(ExportProtelFile), schematic::outside::TExportProtelFileExport>);
static_assert(std::is_same_v<decltype(ExportAutoCadInfo), schematic::outside::TExportAutoCadInfoExport>);
