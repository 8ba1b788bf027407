// Symbol libraries made from the components of the active sheet or of the
// current project, saved where the user chooses.
#include <filesystem>
#include <string>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

constexpr const char* kLibraryFilter = "Toldan File(*.Symvar)|*.Symvar";

// A confirmation box.
platform::MsgResult Confirm(const std::string& text, platform::MsgButtons buttons) {
  return platform::ShowMessageBox(text, "Confirm", platform::MsgIcon::Question, buttons);
}

}  // namespace

void TfrmMain::MakeCurrentDocument1Click() {
  TSchPCBFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetSheet() == nullptr) return;
  TToldanDataBase& sheet = *frame->GetSheet();
  if (sheet.GetComponentCount() == 0) {
    Confirm("This File " + sheet.GetFileName() + " Have not Any Component. \r\r" +
                        "So Cannot Create Symvar File!", platform::MsgButtons::OK);
    return;
  }
  symvar::TBaseSymvarDataBase library;
  sheet.AddComponentsToLibrary([&library](const TSchComponent* c) { library.AddComponentUnique(c); });
  std::string folder = sheet.GetFilePath();
  if (folder.empty()) {
    const std::string files = Workspace->GetIniData()->GetDocumentFolder();
    folder = CurrentProject == nullptr || CurrentProject->IsFreeDocuments() || CurrentProject->GetFolder().empty()
                 ? files
                 : CurrentProject->GetFolder();
  }
  SaveLibraryAs(library, folder, std::filesystem::path(sheet.GetFileName()).stem().string() + ".Symvar");
}

void TfrmMain::MakeProjectLibrary1Click() {
  if (CurrentProject == nullptr) return;
  if (CurrentProject->IsFreeDocuments()) {
    Confirm("This Project is Free Documents,so it Cannot be created Project Library!", platform::MsgButtons::OK);
    return;
  }
  symvar::TBaseSymvarDataBase library;
  CurrentProject->CollectComponents(&library);
  const std::string folder =
      CurrentProject->GetFolder().empty() ? Workspace->GetIniData()->GetDocumentFolder() : CurrentProject->GetFolder();
  SaveLibraryAs(library, folder, std::filesystem::path(CurrentProject->GetName()).stem().string() + ".Symvar");
}

void TfrmMain::SaveLibraryAs(symvar::TBaseSymvarDataBase& library, const std::string& folder,
                             const std::string& name) {
  std::string startFolder = folder;
  std::string startName = name;
  while (true) {
    const std::optional<platform::SaveFileAnswer> chosen =
        platform::ChooseSaveFile({{}, kLibraryFilter, 1, startFolder, startName});
    if (!chosen || chosen->Path.empty()) return;
    const std::filesystem::path path(chosen->Path);
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
      const platform::MsgResult answer =
          Confirm("This File Exist ,Do you want to Replace " + path.filename().string(), platform::MsgButtons::YesNoCancel);
      if (answer == platform::MsgResult::Cancel) return;
      if (answer == platform::MsgResult::No) {
        startFolder = path.parent_path().string() + "/";
        startName = path.filename().string();
        continue;
      }
    }
    for (std::int32_t i = 0; i < library.GetComponentCount(); ++i)
      library.GetComponent(i)->SetLibrary(path.filename().string());
    WriteSymvarFile(path.parent_path().string() + "/", path.filename().string(), &library);
    return;
  }
}

}  // namespace schematic
