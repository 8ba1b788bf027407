// The symbol editing frame's library files: the loader and saver plug-ins are loaded
// from System/ of the program folder around each call, never from the current folder.
#include <filesystem>
#include <optional>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "platform/PluginLibrary.h"
#include "platform/ProgramFolder.h"
#include "schematic/files/SchFileFrame.h"

namespace symvar {

namespace {
namespace framefiles {

using TLoadSymvarInfo = TBaseSymvarDataBase*(const char* folder, const char* name);
using TReleaseSymvarInfo = void(const TBaseSymvarDataBase* library);
using TSaveSymvarToFile = void(const char* folder, const char* name, TBaseSymvarDataBase* library);

// The module's file name as it is on disk ("Kelvane.so").
std::string ModuleFileName(std::string_view suiteName) {
  const std::optional<std::string> path = platform::ResolveModulePath(suiteName);
  if (!path) return std::string(suiteName);
  return std::filesystem::path(*path).filename().string();
}

// The plug-ins' error box, placed at (400, 400) on the screen.
void ShowError(const std::string& text) {
  platform::ShowMessageBoxAt(text, {}, platform::MsgIcon::Error, platform::MsgButtons::OK, 400, 400);
}

// The plug-in, or nothing after "Can not find <module>".
std::optional<platform::PluginLibrary> LoadPlugin(std::string_view suiteName) {
  std::optional<platform::PluginLibrary> plugin = platform::PluginLibrary::Load(suiteName);
  if (!plugin) ShowError("Can not find " + ModuleFileName(suiteName));
  return plugin;
}

// Folder (with its trailing separator) and file name of a path.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.find_last_of('/');
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr std::string_view kLoader = "System\\Kelvane.dll";
constexpr std::string_view kSaver = "System\\Welmar.dll";

}  // namespace framefiles
}  // namespace

bool TImgSymvarFrame::LoadLibraryInto(TSymvarDataBase& target, const std::string& folder, const std::string& name) {
  const std::optional<platform::PluginLibrary> plugin = framefiles::LoadPlugin(framefiles::kLoader);
  if (!plugin) return false;
  auto* load = plugin->Find<framefiles::TLoadSymvarInfo>("LoadSymvarInfo");
  if (load == nullptr) {
    framefiles::ShowError("Can not find original " + framefiles::ModuleFileName(framefiles::kLoader));
    return false;
  }
  const TBaseSymvarDataBase* loaded = load(folder.substr(0, 255).c_str(), name.substr(0, 255).c_str());
  if (loaded == nullptr) return false;
  // The loader hands a file without a library's header (an empty file, another
  // kind of file) back as a blank library it never marks stored: such a file is
  // refused, never taken for an empty library. A missing file the loader has
  // reported itself.
  const bool library = loaded->GetStored() == 1;
  if (library) target.Assign(loaded);
  // The copy is made: the loader's library goes before the module does.
  if (auto* release = plugin->Find<framefiles::TReleaseSymvarInfo>("ReleaseSymvarInfo")) release(loaded);
  std::error_code error;
  if (!library && std::filesystem::is_regular_file(folder + name, error))
    framefiles::ShowError(schematic::files::FormatErrorOf(folder + name));
  return library;
}

bool TImgSymvarFrame::OpenLibrary(const std::string& path) {
  if (Library == nullptr) return false;
  std::string folder, name;
  framefiles::SplitPath(path, folder, name);
  if (!LoadLibraryInto(*Library, folder, name)) return false;
  Library->UpdateSheetRect();
  UnitFactor = Library->GetUnitSize();
  if (Library->GetComponentCount() == 0) return true;
  CurrentComponentNo = 1;
  CurrentPartNo = 1;
  CurrentComponent = Library->FindComponent(1, 1);
  BindCurrentPart();
  DocumentLoaded = 1;
  return true;
}

bool TImgSymvarFrame::SaveLibrary(const std::string& path) {
  if (Library == nullptr) return false;
  std::string folder, name;
  framefiles::SplitPath(path, folder, name);
  Library->PlaceComponentTexts();
  const std::optional<platform::PluginLibrary> plugin = framefiles::LoadPlugin(framefiles::kSaver);
  if (!plugin) return false;
  auto* save = plugin->Find<framefiles::TSaveSymvarToFile>("SaveSymvarToFile");
  if (save == nullptr) {
    framefiles::ShowError("Can not find original " + framefiles::ModuleFileName(framefiles::kSaver));
    return false;
  }
  // The saver marks the library stored only when the file was written.
  const std::uint8_t wasStored = Library->GetStored();
  Library->SetStored(0);
  save(folder.substr(0, 255).c_str(), name.substr(0, 255).c_str(), Library);
  if (Library->GetStored() != 1) {
    Library->SetStored(wasStored);
    return false;
  }
  return true;
}

bool TImgSymvarFrame::CombineLibrary(const std::string& path) {
  if (Library == nullptr) return false;
  std::string folder, name;
  framefiles::SplitPath(path, folder, name);
  TSymvarDataBase other;
  if (!LoadLibraryInto(other, folder, name)) return false;
  const std::int32_t before = Library->GetComponentCount();
  for (std::int32_t index = 0; index < other.GetComponentCount(); ++index)
    if (const schematic::TSchComponent* component = other.GetComponent(index)) Library->AddComponentUnique(component);
  if (Library->GetComponentCount() != before) Library->SetModified(1);
  return true;
}

}  // namespace symvar
