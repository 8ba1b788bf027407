#pragma once
// The exports of the three outside libraries that the schematic editor loads for one
// call each (PluginBinding.h): System/Brimlet.so (a plain list of a sheet's
// components), System/Vantrel.so (a sheet written as foreign ASCII) and
// System/Morvane.so (a prepared planar container written as a DXF file). Each library
// defines its export extern "C" with exactly the type given here; no exception may
// leave an export.

#include <cstdint>
#include <vector>

class QWidget;

namespace schematic {
class TBaseSchPlanarSystem;
class TBaseToldanDataBase;
class TSchComponent;
}  // namespace schematic

namespace schematic::outside {

// Shows the components (the sheet's, in list order) in a modal list owned by `window`
// (the sheet's editing frame); folder ends with a separator, name is the sheet's file
// name. The caller keeps the list and the components.
using TBrimletFileExport = void(QWidget* window, std::vector<schematic::TSchComponent*>* components,
                                const char* folder, const char* name);
inline constexpr const char* kBrimletFile = "BrimletFile";

// Writes the sheet to `path` as foreign ASCII: kind 1 the format that the foreign
// import reads for ".Sch" files, kind 0 the other one. 1 when the file was written;
// 0 when it was not, after the library has shown why (a nil sheet writes nothing).
// The file is written beside the target and renamed into place.
using TExportProtelFileExport = std::int32_t(const char* path, const schematic::TBaseToldanDataBase* sheet,
                                             std::int32_t kind);
inline constexpr const char* kExportProtelFile = "ExportProtelFile";

// Writes the container to `path` as a DXF drawing on a sheet of standard style
// `sheetStyle` (0 to 17). 1 when the file was written; 0 when the file could not be
// created or written, with no message of the library's own (the caller shows that
// the file is occupied). The file is written beside the target and renamed into
// place, so a failure leaves an existing file as it was. A nil container writes an
// empty drawing.
using TExportAutoCadInfoExport = std::int32_t(const char* path, std::int32_t sheetStyle,
                                              const schematic::TBaseSchPlanarSystem* container);
inline constexpr const char* kExportAutoCadInfo = "ExportAutoCadInfo";

}  // namespace schematic::outside
