/*
 * Turns plain C++ calls into calls of exports found by name in plug-in libraries. The routines
 * share one path: load the library into a local `plugin`, look up the export with a signature from
 * the aliases here or from OutsideExports.h, call it, and let `plugin` go at the end of the scope.
 * Whatever a loader hands back is therefore copied while `plugin` is still alive. The sheet
 * routines add work around the call: reading refreshes dots and title-block texts, and saving
 * swaps placeholders in and uses the sheet's saved mark to learn whether the file was written.
 */
#include "schematic/editor/shell/PluginBinding.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "platform/PluginLibrary.h"
#include "platform/Texts.h"
#include "schematic/exports/OutsideExports.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"

namespace schematic {

// File-local names sit in a namespace of their own: the sources of a library are
// compiled in batches, where anonymous namespaces of neighbours meet.
namespace {
namespace binding {

// The exports of the suite's own plug-ins, as they define them.
using TLoadSymvarInfo = symvar::TBaseSymvarDataBase*(const char* folder, const char* name);
using TLoadToldanInfo = TBaseToldanDataBase*(const char* folder, const char* name);
using TLoadTemplateFile = TBaseToldanDataBase*(const char* folder, const char* name, std::int32_t templateOnly);
using TSaveToldanToFile = void(const char* folder, const char* name, TBaseToldanDataBase* sheet);
using TSaveTemplateFile = void(TBaseToldanDataBase* sheet, const char* folder, const char* name,
                               std::int32_t flag);
using TSaveSymvarToFile = void(const char* folder, const char* name, symvar::TBaseSymvarDataBase* library);
using TPartovaFile = void(reports::TReportListView* view, std::vector<TSchComponent*>* components,
                          const char* programFolder, const char* documentPath, const char* languageName,
                          QWidget* owner);
using TIntakerInfo = TBaseToldanDataBase*(const char* fileName, intaker::TIntakerProgress* progress,
                                          std::uint8_t format);
using TImportAutoCadInfo = TBaseSchPlanarSystem*(const char* fileName, dxfimport::TDXFProgress* progress);
using TSaveRIRUdeFile = void(const char* path, const TSchiniData* settings);
using TLoadRIRUdeInfo = void(const char* path, TSchiniData* settings);

void ShowError(std::string_view text) {
  platform::ShowMessageBox(text, {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

// The library "System\" + name, or nullopt after the missing-library box.
std::optional<platform::PluginLibrary> LoadLibrary(std::string_view name) {
  // The caller has to keep the returned object in a local for as long as it uses the export or
  // anything the library still owns.
  std::optional<platform::PluginLibrary> library = platform::PluginLibrary::Load("System\\" + std::string(name));
  if (!library) ShowError(MissingLibraryText(name));
  return library;
}

bool HasExtension(const std::string& path, std::string_view extension) {
  // The extension includes its dot and is only the last one: "a.v2.sch" gives ".sch", and a name
  // without a dot gives an empty text that does not match ".Sch".
  return platform::SameText(std::filesystem::path(path).extension().string(), extension);
}

// Whether the file can be opened for reading now.
bool CanOpenForReading(const std::string& path) {
  // The file is closed again at once, so the answer holds for this moment only and keeps no hold
  // on the file.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// Puts the title-block values back on the texts when the save is over, whatever it did.
class TPlaceholdersDuringSave {
 public:
  // The constructor puts the placeholders in and the destructor takes them out, so the object must
  // live across the whole save call. It keeps a reference, so the TRemarkInfo has to outlive it.
  explicit TPlaceholdersDuringSave(TRemarkInfo& parameters) : Parameters(parameters) {
    Parameters.RestorePlaceholders();
  }
  ~TPlaceholdersDuringSave() { Parameters.Rebind(0); }
  // A copy would run Rebind(0) at its own end, possibly while the save still needs the
  // placeholders.
  TPlaceholdersDuringSave(const TPlaceholdersDuringSave&) = delete;
  TPlaceholdersDuringSave& operator=(const TPlaceholdersDuringSave&) = delete;

 private:
  TRemarkInfo& Parameters;
};

}  // namespace binding
}  // namespace

std::string MissingLibraryText(std::string_view library) { return "Can not find " + std::string(library); }

void ReadSymvarFile(const std::string& folder, const std::string& name, symvar::TBaseSymvarDataBase* library) {
  const auto plugin = binding::LoadLibrary(kLoaderLibrary);
  if (!plugin) return;
  // The lookup goes by name alone, so the alias given here must match the export's real parameters
  // and their order.
  auto* load = plugin->Find<binding::TLoadSymvarInfo>("LoadSymvarInfo");
  if (load == nullptr) {
    binding::ShowError(kLoaderExportMissing);
    return;
  }
  // The pointer is not freed here because the object stays the library's; Assign has to finish
  // before `plugin` goes out of scope.
  const symvar::TBaseSymvarDataBase* loaded = load(folder.c_str(), name.c_str());
  if (loaded != nullptr && library != nullptr) library->Assign(loaded);
}

bool ReadToldanFile(TToldanDataBase* sheet, const std::string& folder, const std::string& name) {
  // Tested before the library is loaded, so a call without a sheet shows no missing-library box.
  if (sheet == nullptr) return false;
  const auto plugin = binding::LoadLibrary(kLoaderLibrary);
  if (!plugin) return false;
  auto* load = plugin->Find<binding::TLoadToldanInfo>("LoadToldanInfo");
  if (load == nullptr) return false;
  const TBaseToldanDataBase* loaded = load(folder.c_str(), name.c_str());
  // Up to here the sheet has not been touched, which is what lets every false result leave it as
  // it was.
  if (loaded == nullptr) return false;
  sheet->Assign(loaded);
  // Through the net system too, which names the sheet in netlists.
  const std::string copiedFolder = sheet->GetFilePath();
  // Folder and name are both read back from the sheet after Assign, so what is applied is what the
  // loaded sheet carries, not the arguments of this call.
  const std::string copiedName = sheet->GetFileName();
  sheet->ApplyFilePath(copiedFolder);
  sheet->ApplyFileName(copiedName);
  // The stored dots are not trusted: edits work out only the dots around what they
  // change, so the sheet starts with the dots the rules give, the ports' too.
  sheet->RefreshAllDots();
  // Comes after Assign, since the texts to be rebound are the ones just copied in.
  sheet->GetOption()->GetRemarkInfo()->Rebind(0);
  return true;
}

bool ReadTemplateFile(TToldanDataBase* sheet, const std::string& folder, const std::string& name,
                      std::int32_t templateOnly) {
  if (sheet == nullptr) return false;
  const auto plugin = binding::LoadLibrary(kLoaderLibrary);
  if (!plugin) return false;
  auto* load = plugin->Find<binding::TLoadTemplateFile>("LoadTemplateFile");
  if (load == nullptr) return false;
  // Kept before the loader runs; the partial branch at the end applies them again.
  const std::string ownFolder = sheet->GetFilePath();
  const std::string ownName = sheet->GetFileName();
  const TBaseToldanDataBase* loaded = load(folder.c_str(), name.c_str(), templateOnly);
  if (loaded == nullptr) return false;
  // Only 0 takes the whole sheet; every other value goes on to the partial copy below.
  if (templateOnly == 0) {
    sheet->Assign(loaded);
    // Dots as the rules give them, as for a sheet file: a dot stored where no wires
    // meet is not kept, and the edits that follow work out only the dots around them.
    sheet->RefreshAllDots();
    return true;
  }
  // Nothing but the template graphics and the five size settings crosses over from here on; a
  // sheet setting that templates should also carry has to be added to this list.
  sheet->GetTemplateGraphics()->Assign(loaded->GetTemplateGraphics());
  const TToldanOption& from = *loaded->GetOption();
  TToldanOption& to = *sheet->GetOption();
  to.SetStandardSize(from.GetStandardStyle());
  to.SetOrientation(from.GetOrientation());
  to.SetCustomWidth(from.GetCustomWidth());
  to.SetCustomHeight(from.GetCustomHeight());
  to.SetUseCustomStyle(from.GetUseCustomStyle());
  sheet->ApplyFilePath(ownFolder);
  sheet->ApplyFileName(ownName);
  return true;
}

void WriteToldanFile(const std::string& folder, const std::string& name, TToldanDataBase* sheet) {
  if (sheet == nullptr) return;
  const auto plugin = binding::LoadLibrary(kSaverLibrary);
  if (!plugin) return;
  auto* save = plugin->Find<binding::TSaveToldanToFile>("SaveToldanToFile");
  if (save == nullptr) return;
  // The saver marks the sheet saved only when the file was written; the sheet takes
  // the new folder and name only then, so that a failed Save As leaves it naming
  // the file it came from.
  const std::uint8_t wasSaved = sheet->GetSaved();
  // Cleared so that a 1 found after the call can only come from the saver. Without this, a sheet
  // already marked 1 would still read 1 after a failed write and would take the new name.
  sheet->SetSaved(0);
  // Declared after `plugin` and so destroyed before it: the values return to the texts on the
  // early return, on the normal end and when the save throws.
  binding::TPlaceholdersDuringSave placeholders(*sheet->GetOption()->GetRemarkInfo());
  try {
    save(folder.c_str(), name.c_str(), sheet);
  } catch (...) {
    // The mark goes back to its earlier value before the exception travels on, so a sheet that was
    // saved before does not turn unsaved through the failed attempt.
    sheet->SetSaved(wasSaved);
    throw;
  }
  // Any mark other than 1 counts as not written. A sheet that came in with 1 gets its 1 back and
  // keeps its old folder and name.
  if (sheet->GetSaved() != 1) {
    sheet->SetSaved(wasSaved);
    return;
  }
  sheet->SetFilePath(folder);
  sheet->SetFileName(name);
}

void WriteTemplateFile(TToldanDataBase* sheet, const std::string& folder, const std::string& name,
                       std::int32_t flag) {
  if (sheet == nullptr) return;
  const auto plugin = binding::LoadLibrary(kSaverLibrary);
  if (!plugin) return;
  // The sheet is the first argument here but the last one in SaveToldanToFile, so the two calls
  // cannot be modelled on each other.
  if (auto* save = plugin->Find<binding::TSaveTemplateFile>("SaveTemplateFile"))
    save(sheet, folder.c_str(), name.c_str(), flag);
}

void WriteSymvarFile(const std::string& folder, const std::string& name, symvar::TBaseSymvarDataBase* library) {
  const auto plugin = binding::LoadLibrary(kSaverLibrary);
  if (!plugin) return;
  // Nothing is reported back: a caller cannot tell a finished save from a missing export.
  if (auto* save = plugin->Find<binding::TSaveSymvarToFile>("SaveSymvarToFile"))
    save(folder.c_str(), name.c_str(), library);
}

void ShowBillOfMaterials(reports::TReportListView* columns, std::vector<TSchComponent*>* components,
                         const std::string& programFolder, const std::string& documentPath,
                         const std::string& language, QWidget* owner) {
  // The text pointers handed over below belong to the caller's strings, which stay alive until the
  // call returns.
  const auto plugin = binding::LoadLibrary(kBillLibrary);
  if (!plugin) return;
  if (auto* show = plugin->Find<binding::TPartovaFile>("PartovaFile"))
    show(columns, components, programFolder.c_str(), documentPath.c_str(), language.c_str(), owner);
}

void ShowQuickBom(QWidget* window, std::vector<TSchComponent*>* components, const std::string& folder,
                  const std::string& name) {
  // Tested first, so an absent list does not even load the library or show its missing box.
  if (components == nullptr) return;
  const auto plugin = binding::LoadLibrary(kQuickBomLibrary);
  if (!plugin) return;
  // Signature and export name both come from OutsideExports.h. This export takes the window first
  // and folder and name apart, where PartovaFile takes one document path and the owner last.
  if (auto* show = plugin->Find<outside::TBrimletFileExport>(outside::kBrimletFile))
    show(window, components, folder.c_str(), name.c_str());
}

void ExportForeignSchematic(const std::string& path, TToldanDataBase* sheet) {
  const auto plugin = binding::LoadLibrary(kForeignExportLibrary);
  if (!plugin) return;
  // "board.SCH" is written as kind 1 and "board.asc" as kind 0, unlike the import below, where
  // ".asc" also gives 1.
  if (auto* write = plugin->Find<outside::TExportProtelFileExport>(outside::kExportProtelFile))
    write(path.c_str(), sheet, binding::HasExtension(path, ".Sch") ? 1 : 0);
}

void ImportDxfDrawing(const std::string& path, dxfimport::TDXFProgress* progressBar, TToldanDataBase* sheet) {
  if (sheet == nullptr) return;
  const auto plugin = binding::LoadLibrary(kDxfImportLibrary);
  if (!plugin) return;
  auto* import = plugin->Find<binding::TImportAutoCadInfo>("ImportAutoCadInfo");
  if (import == nullptr) return;
  // The library reports no file error to its caller, so the file is tried first.
  if (!binding::CanOpenForReading(path)) {
    // Reached only when library and export were found, so the user sees either the missing-library
    // box or this one, not both.
    binding::ShowError(kDxfImportOccupied);
    return;
  }
  // The drawing is the caller's to free.
  const std::unique_ptr<TBaseSchPlanarSystem> drawing(import(path.c_str(), progressBar));
  // Without a drawing the sheet keeps its graphics. `drawing` was declared after `plugin`, so it
  // is deleted while the library is still loaded.
  if (drawing != nullptr) sheet->GetSheetGraphics()->Assign(drawing.get());
}

void ExportDxfDrawing(const std::string& path, std::int32_t sheetStyle, const TBaseSchPlanarSystem* container) {
  const auto plugin = binding::LoadLibrary(kDxfExportLibrary);
  if (!plugin) return;
  auto* write = plugin->Find<outside::TExportAutoCadInfoExport>(outside::kExportAutoCadInfo);
  if (write == nullptr) return;
  // Only a result of 1 means written. A missing library or export has already returned above, so
  // this box appears only after the export ran.
  if (write(path.c_str(), sheetStyle, container) != 1) binding::ShowError(kDxfExportOccupied);
}

std::unique_ptr<TBaseToldanDataBase> ImportForeignSchematic(const std::string& path,
                                                            intaker::TIntakerProgress* progressBar) {
  const auto plugin = binding::LoadLibrary(kForeignImportLibrary);
  if (!plugin) return nullptr;
  auto* import = plugin->Find<binding::TIntakerInfo>("IntakerInfo");
  if (import == nullptr) return nullptr;
  // Shown after both lookups and before the import starts, so the user is not told to wait for an
  // import that cannot run.
  platform::ShowMessageBox(kForeignImportWait, {}, platform::MsgIcon::Information, platform::MsgButtons::OK);
  // The two tests are joined before the ?: applies: "a.sch" and "a.ASC" give 1, "a.txt" gives 0.
  const std::uint8_t format = binding::HasExtension(path, ".Sch") || binding::HasExtension(path, ".asc") ? 1 : 0;
  return std::unique_ptr<TBaseToldanDataBase>(import(path.c_str(), progressBar, format));
}

void SavePreferencesFile(const std::string& path, const TSchiniData* settings) {
  if (settings == nullptr) return;
  const auto plugin = binding::LoadLibrary(kSaverLibrary);
  if (!plugin) return;
  // The settings go to the saver directly, without the working copy that loading uses, because the
  // export takes them as const.
  if (auto* save = plugin->Find<binding::TSaveRIRUdeFile>("SaveRIRUdeFile")) save(path.c_str(), settings);
}

bool LoadPreferencesFile(const std::string& path, TSchiniData* settings) {
  if (settings == nullptr) return false;
  const auto plugin = binding::LoadLibrary(kLoaderLibrary);
  if (!plugin) return false;
  auto* load = plugin->Find<binding::TLoadRIRUdeInfo>("LoadRIRUdeInfo");
  if (load == nullptr) return false;
  // The working copy starts out equal to the caller's settings, so fields the loader leaves alone
  // come back unchanged, and if the loader throws, the caller's settings have not been touched.
  TSchiniData loaded;
  loaded.Assign(settings);
  load(path.c_str(), &loaded);
  settings->Assign(&loaded);
  return true;
}

}  // namespace schematic
