#pragma once
// The schematic editor's calls into its plug-in libraries. Each routine loads its
// library from System/ of the program folder (never from the working folder), looks
// its export up, calls it once and frees the library before it returns, also when
// the call throws. A missing library shows "Can not find " + its file name
// ("Can not find Kelvane.dll") and changes nothing; a missing export is passed over
// silently, except by ReadSymvarFile. Objects a loader returns belong to the library
// and are only copied here.
//
// Folders end with a path separator; names are file names with their extension.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace dxfimport {
class TDXFProgress;
}
namespace intaker {
class TIntakerProgress;
}
namespace reports {
class TReportListView;
}
namespace symvar {
class TBaseSymvarDataBase;
}

namespace schematic {

class TBaseSchPlanarSystem;
class TBaseToldanDataBase;
class TSchComponent;
class TSchiniData;
class TToldanDataBase;

// The library file names as the suite gives them ("System\" + name is loaded).
inline constexpr std::string_view kLoaderLibrary = "Kelvane.dll";
inline constexpr std::string_view kSaverLibrary = "Welmar.dll";
inline constexpr std::string_view kBillLibrary = "Partova.dll";
inline constexpr std::string_view kQuickBomLibrary = "Brimlet.dll";
inline constexpr std::string_view kForeignExportLibrary = "Vantrel.dll";
inline constexpr std::string_view kForeignImportLibrary = "Intaker.dll";
inline constexpr std::string_view kDxfImportLibrary = "Draxel.dll";
inline constexpr std::string_view kDxfExportLibrary = "Morvane.dll";

inline constexpr std::string_view kLoaderExportMissing = "Can not find original Kelvane.dll";
inline constexpr std::string_view kDxfImportOccupied =
    "You  import DXF files are being occupied by AutoCad or other software, please close them!";
inline constexpr std::string_view kDxfExportOccupied =
    "Your exported file is being occupied by AutoCad or other software, please close them";
inline constexpr std::string_view kForeignImportWait = "The Operation may take a few minutes, please waite patiently";

// "Can not find " + the library's file name.
std::string MissingLibraryText(std::string_view library);

// The symbol library of folder + name copied into `library` (cleared first); a nil
// result of the loader changes nothing. A missing export shows
// "Can not find original Kelvane.dll".
void ReadSymvarFile(const std::string& folder, const std::string& name, symvar::TBaseSymvarDataBase* library);
// The sheet becomes a copy of the file's, with its folder and name handed to the net
// system, the connection dots refreshed and the title-block texts showing their
// parameters' values again. False, with the sheet as it was, for a nil sheet and where
// the file could not be read (the loader has told the user why).
bool ReadToldanFile(TToldanDataBase* sheet, const std::string& folder, const std::string& name);
// templateOnly 0: the sheet becomes a copy of the template file's sheet. Otherwise
// only the template graphics and the sheet size settings (standard size,
// orientation, custom width and height, custom switch) are taken; the sheet keeps
// its objects, folder and name. False where the file could not be read (the loader
// has told the user) and the sheet is as it was.
bool ReadTemplateFile(TToldanDataBase* sheet, const std::string& folder, const std::string& name,
                      std::int32_t templateOnly);
// Saves the sheet with its title-block placeholders ("=" + parameter name) in place
// of the values, which show again afterwards. The sheet takes folder and name only
// when the file was written.
void WriteToldanFile(const std::string& folder, const std::string& name, TToldanDataBase* sheet);
void WriteTemplateFile(TToldanDataBase* sheet, const std::string& folder, const std::string& name,
                       std::int32_t flag);
void WriteSymvarFile(const std::string& folder, const std::string& name, symvar::TBaseSymvarDataBase* library);

// The bill-of-materials dialog of the library over the components (shown modally
// by the library, owned by `owner`).
void ShowBillOfMaterials(reports::TReportListView* columns, std::vector<TSchComponent*>* components,
                         const std::string& programFolder, const std::string& documentPath,
                         const std::string& language, QWidget* owner);
// The plain component list of a sheet; nothing at all for a nil list.
void ShowQuickBom(QWidget* window, std::vector<TSchComponent*>* components, const std::string& folder,
                  const std::string& name);
// Foreign ASCII of the sheet: kind 1 for a target whose extension is ".Sch" in any
// letter case, else kind 0.
void ExportForeignSchematic(const std::string& path, TToldanDataBase* sheet);
// The sheet's own graphics (not the template's) become a copy of the drawing read
// from the DXF file. A file that cannot be opened shows the import's occupied-file
// box and leaves the sheet as it was.
void ImportDxfDrawing(const std::string& path, dxfimport::TDXFProgress* progressBar, TToldanDataBase* sheet);
// The prepared container written as a DXF file; a file that cannot be written shows
// the export's occupied-file box. The caller keeps and frees the container.
void ExportDxfDrawing(const std::string& path, std::int32_t sheetStyle, const TBaseSchPlanarSystem* container);

// The foreign schematic open: after the box "The Operation may take a few minutes,
// please waite patiently", the sheet database read from the file (format 1 for
// ".Sch" and ".asc" in any letter case, else 0), the caller's to keep. Nil when the
// library or its export is missing.
std::unique_ptr<TBaseToldanDataBase> ImportForeignSchematic(const std::string& path,
                                                            intaker::TIntakerProgress* progressBar);
// The schematic preferences file of the preferences dialog, written from and read
// into `settings`. Reading goes through a copy of the settings, so a missing or
// short file keeps what it does not hold. Nothing for nil settings.
void SavePreferencesFile(const std::string& path, const TSchiniData* settings);
// True when the loader's export ran.
bool LoadPreferencesFile(const std::string& path, TSchiniData* settings);

}  // namespace schematic
