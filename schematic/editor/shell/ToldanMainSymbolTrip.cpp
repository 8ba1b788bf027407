// The symbol editor's answer at the end of a round trip, and symbol libraries
// made from the components of the active sheet or of the current project, saved
// where the user chooses.
#include <filesystem>
#include <string>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "platform/RoundTripRequest.h"
#include "platform/SharedBlock.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanForm.h"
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

// Reads the three named blocks through which the answer arrives. The outputs are reset first, so a
// missing block leaves both strings empty and flag 0. The result is true just when all three
// blocks open, path and name can be read and the flag byte is 1; flag keeps the raw byte even when
// the result is false.
bool TfrmMain::ReadSymbolBlocks(std::string& path, std::string& name, std::uint8_t& flag) {
  path.clear();
  name.clear();
  flag = 0;
  std::optional<platform::SharedBlock> nameBlock = platform::SharedBlock::Open("SymvarMapName", 512);
  std::optional<platform::SharedBlock> pathBlock = platform::SharedBlock::Open("SymvarMapFilePath", 512);
  std::optional<platform::SharedBlock> flagBlock = platform::SharedBlock::Open("ToldanMapUpdateLib", 1);
  if (!nameBlock || !pathBlock || !flagBlock) return false;
  flag = flagBlock->Bytes()[0];
  return platform::ReadRoundTripRequest(*pathBlock, *nameBlock, path, name) && flag == 1;
}

// Matches the answer to the open trip, loads the returned part, then puts it into the active frame
// or the whole project. Without an active window nothing happens at all. Past that point both ways
// out enable the active frame's workspace again; the trip closes with false when the answer is
// refused and with true once the file was read.
void TfrmMain::WMSymbolEdited() {
  TToldanForm* activeWindow = DocumentWindow(GetActiveDocumentIndex());
  if (activeWindow == nullptr) return;
  TSchPCBFrame& active = activeWindow->Frame();
  // The frame whose trip is open: an answer while none is, or for a file other
  // than the one that trip wrote, is no answer of this program's; it only
  // unlocks, and the file it names is neither read nor removed.
  TSchPCBFrame* trip = nullptr;
  // The loop has no break, so if several frames have an open trip the last one in window order is
  // taken. It may be another frame than the active one.
  for (std::int32_t i = 0; i < DocumentCount(); ++i)
    if (!DocumentWindow(i)->Frame().GetOpenSymbolTrip().empty()) trip = &DocumentWindow(i)->Frame();
  std::string path, name;
  std::uint8_t flag = 0;
  const bool updated = ReadSymbolBlocks(path, name, flag);
  std::error_code error;
  // The null test on trip must stay first, because the next operand dereferences it. The error
  // code makes a failed file lookup count as no file instead of throwing.
  if (trip == nullptr || path != trip->GetOpenSymbolTrip() || !updated ||
      !std::filesystem::is_regular_file(path, error)) {
    active.SetWorkspaceEnabled(1);
    if (trip != nullptr) trip->CloseSymbolTrip(false);
    return;
  }
  {
    // The part found below points into this library, so it must not be used after this block ends.
    symvar::TBaseSymvarDataBase library;
    const std::filesystem::path file(path);
    ReadSymvarFile(file.parent_path().string() + "/", file.filename().string(), &library);
    // The first component whose library reference matches wins. If none does, nothing is replaced
    // and the user is not asked, yet the trip still closes with true.
    const TSchComponent* part = nullptr;
    for (std::int32_t i = 0; i < library.GetComponentCount() && part == nullptr; ++i)
      if (platform::SameText(library.GetComponent(i)->GetLibraryRef(), name)) part = library.GetComponent(i);
    if (part != nullptr) {
      TSchProject* project = CurrentProject;
      const bool all = platform::ConfirmYesNo("Do you wanto to Replace All Project") == platform::MsgResult::Yes;
      if (all && project != nullptr && !project->IsFreeDocuments()) {
        const TSchComponent* sent =
            active.GetSelectionSet().GetComponentCount() > 0 ? active.GetSelectionSet().GetComponent(0) : nullptr;
        // Names and folders are copied out first, so the loop that shows the documents walks its
        // own strings and not the project's entries.
        std::vector<std::pair<std::string, std::string>> documents;
        for (std::int32_t i = 0; i < project->GetEntryCount(); ++i)
          documents.emplace_back(project->GetEntry(i)->GetName(), project->GetEntry(i)->GetFolder());
        const std::string projectFolder = project->GetFolder();
        const std::string projectName = project->GetName();
        for (const auto& [document, folder] : documents) ShowProjectDocument(projectFolder, projectName, document, folder);
        // This has to follow the showing of the documents, because an entry is reached through its
        // window index. The active window is left out here and handled once below, with a last
        // argument of 1 instead of 0.
        for (std::int32_t i = 0; i < project->GetEntryCount(); ++i) {
          TToldanForm* window = DocumentWindow(project->GetEntry(i)->GetWindowIndex());
          if (window != nullptr && window != activeWindow) window->Frame().ReplaceFromSymbolEditor(part, sent, 0);
        }
        active.ReplaceFromSymbolEditor(part, sent, 1);
      } else {
        // The answer No, a missing project and free documents all end here, with just the active
        // frame changed.
        active.ReplaceFromSymbolEditor(part, nullptr, 1);
      }
    }
  }
  active.SetWorkspaceEnabled(1);
  trip->CloseSymbolTrip(true);
}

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
  // A sheet without a path starts the dialog in the project's folder. With no project, free
  // documents or an empty project folder, the document folder from the ini data is used.
  if (folder.empty()) {
    const std::string files = Workspace->GetIniData()->GetDocumentFolder();
    folder = CurrentProject == nullptr || CurrentProject->IsFreeDocuments() || CurrentProject->GetFolder().empty()
                 ? files
                 : CurrentProject->GetFolder();
  }
  // stem drops just the last extension, so a sheet named main.v2.sch is offered as main.v2.Symvar.
  SaveLibraryAs(library, folder, std::filesystem::path(sheet.GetFileName()).stem().string() + ".Symvar");
}

// Free documents are refused with a message, while a missing project ends the command silently.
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

// Repeats the dialog until a file is written or the user cancels. The answer No reopens it at the
// folder and name just refused.
void TfrmMain::SaveLibraryAs(symvar::TBaseSymvarDataBase& library, const std::string& folder,
                             const std::string& name) {
  std::string startFolder = folder;
  std::string startName = name;
  while (true) {
    const std::optional<platform::SaveFileAnswer> chosen =
        platform::ChooseSaveFile({{}, kLibraryFilter, 1, startFolder, startName});
    if (!chosen || chosen->Path.empty()) return;
    // The extension is added before the existence test, so the overwrite question concerns the
    // file that will really be written: typing amp checks for amp.Symvar.
    const std::filesystem::path path(platform::AddMissingExtension(chosen->Path, ".Symvar"));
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
    // This waits until the target is final and precedes the write, so the components carry the new
    // library's path when saved. It changes the caller's library.
    for (std::int32_t i = 0; i < library.GetComponentCount(); ++i)
      library.GetComponent(i)->SetLibrary(path.string());
    WriteSymvarFile(path.parent_path().string() + "/", path.filename().string(), &library);
    return;
  }
}

}  // namespace schematic
