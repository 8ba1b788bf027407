/*
 * Keeps the list of open projects and decides what happens when a project or document is opened
 * that may already be open elsewhere. Opening a project reads its file, settles its entries one by
 * one and only then puts it in the list, so lookups made meanwhile see just the projects opened
 * before it. Lookups by folder and name go through the list from the front and ignore letter case
 * in project names. The list owns the projects, while the current project is a plain pointer into
 * it that must be reset whenever its project goes.
 */
#include "schematic/editor/shell/Filesystem.h"

#include <filesystem>

#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

constexpr std::size_t kLanguageNameLimit = 32;

void ShowRefusal(std::string_view text) {
  platform::ShowMessageBox(text, "Confirm", platform::MsgIcon::Question, platform::MsgButtons::OK);
}

// A document without a folder is never looked for in the working folder.
bool DocumentExists(const TToldanCon& entry) {
  std::error_code error;
  // Folder and name are joined as they stand, so the folder has to end with its separator. With
  // the error code passed, a path that cannot be examined counts as missing instead of throwing.
  return !entry.GetFolder().empty() && std::filesystem::is_regular_file(entry.GetFolder() + entry.GetName(), error);
}

}  // namespace

TFilesystem::TFilesystem(std::uint8_t mode)
    : ClipboardSheet(std::make_unique<TToldanDataBase>()),
      IniData(std::make_unique<TInidata>(mode)),
      Settings(std::make_unique<TSchUserSettings>(mode)) {}

TFilesystem::~TFilesystem() {
  ClipboardSheet.reset();
  Current = nullptr;
  // Each project leaves the list before it is destroyed at the end of the round, so the list never
  // holds a project that is being destroyed.
  while (!Projects.empty()) {
    std::unique_ptr<TSchProject> last = std::move(Projects.back());
    Projects.pop_back();
  }
  IniData.reset();
  Settings.reset();
}

std::string TFilesystem::GetLanguageName() const {
  // Without user settings the language is English, and setting one does nothing.
  if (Settings == nullptr) return "English";
  return platform::CutShortText(Settings->GetLanguageName(), kLanguageNameLimit);
}

void TFilesystem::SetLanguageName(std::string_view name) {
  if (Settings != nullptr) Settings->SetLanguageName(platform::CutShortText(name, kLanguageNameLimit));
}

TSchProject* TFilesystem::GetProject(std::int32_t index) const {
  return index >= 0 && index < GetProjectCount() ? Projects[static_cast<std::size_t>(index)].get() : nullptr;
}

TEFotrelStack* TFilesystem::GetLibraryStack() const { return &IniData->GetLibraryStack(); }

symvar::TSchfigParameter* TFilesystem::GetDefaultParameters() const { return Settings->GetPrimitiveDefaults(); }

TGridStack* TFilesystem::GetImperialGrids() const { return Settings->GetImperialGrids(); }

TGridStack* TFilesystem::GetMetricGrids() const { return Settings->GetMetricGrids(); }

TSchProject* TFilesystem::Append(std::unique_ptr<TSchProject> project) {
  // The pointer is taken before the move empties the parameter. It stays valid when the vector
  // grows, since only the owning pointers move and not the projects.
  Current = project.get();
  Projects.push_back(std::move(project));
  return Current;
}

TSchProject* TFilesystem::NewProject() {
  std::string name;
  // Only names are compared, whatever the folder: with "PrjPCB1.pcf" and "prjpcb3.pcf" open, n = 1
  // is taken and the new project becomes "PrjPCB2.pcf".
  for (std::int32_t n = 1;; ++n) {
    name = "PrjPCB" + std::to_string(n) + ".pcf";
    bool taken = false;
    for (const auto& project : Projects) taken = taken || platform::SameText(project->GetName(), name);
    if (!taken) break;
  }
  auto project = std::make_unique<TSchProject>();
  project->SetName(name);
  return Append(std::move(project));
}

TSchProject* TFilesystem::AddFreeDocuments() {
  auto project = std::make_unique<TSchProject>();
  project->SetName(kFreeDocuments);
  return Append(std::move(project));
}

TSchProject* TFilesystem::FindProject(std::string_view folder, std::string_view name) const {
  for (const auto& project : Projects)
    if (platform::SameText(project->GetName(), name) && platform::SameText(project->GetFolder(), folder))
      return project.get();
  return nullptr;
}

TSchProject* TFilesystem::FindProjectOfDocument(std::string_view folder, std::string_view name) const {
  for (const auto& project : Projects) {
    if (TToldanCon* entry = project->FindEntry(name, folder)) {
      // The lookup changes the project it finds: OpenEntry relies on this when it detaches the
      // holder's current entry.
      project->SetCurrent(entry);
      return project.get();
    }
  }
  return nullptr;
}

TSchProject* TFilesystem::OpenProject(const std::string& folder, const std::string& name, std::string* error) {
  // A project already open is returned as it is in memory. Its file is not read again and error is
  // left untouched.
  if (TSchProject* open = FindProject(folder, name)) {
    Current = open;
    return open;
  }
  auto project = std::make_unique<TSchProject>();
  if (!project->ReadProjectFile(folder, name, error)) return nullptr;
  OpenProjectEntries(*project);
  project->SetFileBound(1);
  // Cleared after the entries are settled, so a project that lost or relocated entries on opening
  // still starts out unmodified.
  project->SetModified(0);
  return Append(std::move(project));
}

void TFilesystem::OpenProjectEntries(TSchProject& project) {
  for (std::int32_t i = project.GetEntryCount() - 1; i >= 0; --i) {
    // Moving a free document appends it: the entries before i stay where they were,
    // but a dropped duplicate may have shortened the list.
    TToldanCon* entry = project.GetEntry(i);
    if (entry == nullptr) continue;
    if (!DocumentExists(*entry)) {
      // The entry keeps the project's folder from here on, and OpenEntry reads the document from
      // there.
      entry->SetFolder(project.GetFolder());
      if (!DocumentExists(*entry)) {
        // Copied first, because the message needs the name after the entry has been deleted.
        const std::string name = entry->GetName();
        project.DeleteEntry(entry);
        ShowRefusal(std::string(kCannotOpenFile) + name);
        continue;
      }
    }
    OpenEntry(entry, project);
  }
}

void TFilesystem::OpenEntry(TToldanCon* entry, TSchProject& project) {
  if (entry == nullptr) return;
  // Name and folder are copies, since the entry may be gone from the project by the time they are
  // used again.
  const std::string name = entry->GetName();
  const std::string folder = entry->GetFolder();
  TSchProject* holder = FindProjectOfDocument(folder, name);
  if (holder == nullptr || holder == &project) {
    // A sheet that cannot be read leaves the project, as a missing one does; the
    // loader has named it.
    if (!entry->LoadFromFile(folder, name)) project.DeleteEntryByName(name, folder);
  } else if (holder->IsFreeDocuments()) {
    // The old entry is deleted before the moved one is added. Both bear the same name and folder,
    // so the other way round the deletion by name could hit the moved document.
    std::unique_ptr<TToldanCon> moved = holder->DetachEntry(holder->GetCurrent());
    project.DeleteEntryByName(name, folder);
    project.AddEntry(std::move(moved));
  } else {
    ShowRefusal(kCannotOpenThisFile);
    project.DeleteEntryByName(name, folder);
  }
}

void TFilesystem::CloseProject(std::string_view folder, std::string_view name) {
  for (auto it = Projects.begin(); it != Projects.end(); ++it) {
    if (!platform::SameText((*it)->GetName(), name) || !platform::SameText((*it)->GetFolder(), folder)) continue;
    // Holding the project here keeps it alive until the return, so it is destroyed only after it
    // has left the list and Current points elsewhere. The erase invalidates the iterator, which is
    // why the loop ends here.
    std::unique_ptr<TSchProject> closed = std::move(*it);
    Projects.erase(it);
    Current = Projects.empty() ? nullptr : Projects.front().get();
    return;
  }
}

}  // namespace schematic
