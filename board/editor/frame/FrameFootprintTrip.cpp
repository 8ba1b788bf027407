// The footprint round trip with the footprint editor (Fotrel) and saving a
// component's footprint into an installed library.
//
// The round trip: the selected component's footprint goes into a temporary
// library beside the program, three shared blocks name it, the footprint editor
// is woken (or started) and the frame locks its window's controls until the
// editor answers. The answer is taken only by the frame whose round trip is open,
// and only for the very file that frame published: the blocks can be written by
// any program of the user, so a path read from them is never loaded or deleted
// on trust.

#include <unistd.h>

#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/editor/connectivity/FootprintReplace.h"
#include "board/editor/dialogs/ChoiceDialogs.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "platform/LinkEndpoint.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramStart.h"
#include "platform/SharedBlock.h"
#include "platform/Texts.h"
#include "platform/qt/QtLinkListener.h"

namespace board {

namespace {

std::string FolderWithSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

void RemoveFile(const std::string& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
}

// Writes the library to folder + fileName, replacing the file atomically; false
// when nothing was written. The snapshot numbers the footprints from 1, as the
// library file's reader does.
bool WriteFootprintLibraryFile(const TFotrelDatabase& library, const std::string& folder,
                               const std::string& fileName) {
  TPureFotrelDatabase snapshot(0);
  library.SaveToSnapshot(snapshot);
  return SaveFotrelLibrary(snapshot, folder, fileName);
}

}  // namespace

std::string TImgBrevanFrame::FootprintTripPath() const {
  return platform::InProgramFolder(kFootprintTripFile);
}

void TImgBrevanFrame::OpenFotrelClick() {
  RemovePopupShortcuts();
  if (DocumentReady != 1 || EditEnabled != 1 || SelectDatabase == nullptr) return;
  if (SelectDatabase->GetObjectCount() != 1 || SelectDatabase->GetSelectedComponentCount() != 1) return;
  TPCBComponent* component = SelectDatabase->GetSelectedComponent(0);
  if (component == nullptr || component->GetFootprint() == nullptr) return;
  TFootprint* footprint = component->GetFootprint();
  if (!PublishFootprintForEdit(footprint)) return;

  SetEditEnabled(0);
  std::optional<platform::LinkPeer> editor = platform::LinkPeer::Find(kFotrelMainClass, kFotrelMainCaption);
  if (editor) {
    // Sent synchronously: the blocks are read before the call returns.
    const std::optional<std::int64_t> answered = LinkListener != nullptr
                                                     ? LinkListener->Send(*editor, kFotrelEditMessage, 0, 0)
                                                     : editor->Send(kFotrelEditMessage, 0, 0);
    if (answered) return;
  }
  // No editor window answers: start the program with the footprint's library.
  std::string why;
  if (StartFootprintEditor(footprint->GetLibrary(), why)) return;
  // Nothing will ever answer this round trip: it is closed at once rather than
  // leaving the window locked with no way back.
  CloseFootprintTrip(1);
  platform::ShowMessage("The footprint editor could not be started: " + why);
}

bool TImgBrevanFrame::StartFootprintEditor(const std::string& libraryText, std::string& why) {
  const std::string program =
      !FotrelProgram.empty() ? FotrelProgram : platform::InProgramFolder(kFotrelProgramFile);
  if (access(program.c_str(), X_OK) != 0) {
    why = program + " (" + std::strerror(errno) + ")";
    return false;
  }
  // The library text is a plain argument: the program is started by argument
  // vector, never through a shell line.
  if (platform::StartProgram(program, {libraryText}) < 0) {
    why = program + " (the program did not start)";
    return false;
  }
  return true;
}

bool TImgBrevanFrame::PublishFootprintForEdit(TFootprint* footprint) {
  if (footprint == nullptr) return false;
  const std::string path = FootprintTripPath();
  // The editor reads the blocks whole: a name or path that does not fit would
  // reach it cut and name another footprint or file, so nothing is published.
  if (footprint->GetName().size() >= kFotrelBlockSize || path.size() >= kFotrelBlockSize) return false;
  {
    // Only the footprint: a library of mode 1 would carry an empty one before it.
    TFotrelDatabase library(0);
    library.AddOrFindFootprint(footprint);
    const std::filesystem::path file(path);
    if (!WriteFootprintLibraryFile(library, FolderWithSeparator(file.parent_path().string()),
                                   file.filename().string()))
      return false;
  }
  std::optional<platform::SharedBlock> name = platform::SharedBlock::Open(kFotrelNameBlock, kFotrelBlockSize);
  std::optional<platform::SharedBlock> filePath = platform::SharedBlock::Open(kFotrelPathBlock, kFotrelBlockSize);
  std::optional<platform::SharedBlock> flag = platform::SharedBlock::Open(kFotrelFlagBlock, 1);
  if (!name || !filePath || !flag) {
    RemoveFile(path);
    return false;
  }
  name->WriteText(footprint->GetName());
  filePath->WriteText(path);
  flag->Bytes()[0] = 0;
  // The named blocks outlive these mappings, so nothing needs to stay open for
  // the editor to read them.
  PublishedFootprintPath = path;
  return true;
}

bool TImgBrevanFrame::ReadFootprintReturn(std::string& path, std::string& name, std::uint8_t& flag) {
  path.clear();
  name.clear();
  flag = 0;
  std::optional<platform::SharedBlock> nameBlock = platform::SharedBlock::Open(kFotrelNameBlock, kFotrelBlockSize);
  std::optional<platform::SharedBlock> pathBlock = platform::SharedBlock::Open(kFotrelPathBlock, kFotrelBlockSize);
  std::optional<platform::SharedBlock> flagBlock = platform::SharedBlock::Open(kFotrelFlagBlock, 1);
  if (!nameBlock || !pathBlock || !flagBlock) return false;
  path = pathBlock->ReadText();
  name = nameBlock->ReadText();
  flag = flagBlock->Bytes()[0];
  return !path.empty() && !name.empty() && flag == 1;
}

void TImgBrevanFrame::FootprintReturned() {
  // Only the frame whose round trip is open takes an answer.
  if (EditEnabled != 0 || PublishedFootprintPath.empty()) return;
  std::string path, name;
  std::uint8_t flag = 0;
  const bool updated = ReadFootprintReturn(path, name, flag);
  // An answer naming another file is none of this round trip's: it is ignored
  // whole, and the file it names is neither read nor removed.
  if (!path.empty() && path != PublishedFootprintPath) return;
  SetEditEnabled(1);
  if (updated && FileExists(path)) {
    const std::filesystem::path file(path);
    TFotrelDatabase library(0);
    if (library.OpenFile(FolderWithSeparator(file.parent_path().string()), file.filename().string())) {
      // The name goes as the editor's short string: at most 255 characters.
      if (TFootprint* footprint = library.FindFootprintByName(std::string_view(name).substr(0, 255))) {
        OfferSameFootprintComponents();
        TFotrelDatabase& boardLibrary = Database->GetFootprintLibrary();
        const TNetClass* nets = Database->GetNetSystem().AllNets();
        // The components the footprint cannot go to, each with its reason.
        std::string refused;
        for (std::int32_t i = 0; i < SelectDatabase->GetSelectedComponentCount(); ++i) {
          TPCBComponent* component = SelectDatabase->GetSelectedComponent(i);
          component->SetSelected(1);
          const std::string refusal = ReplaceRefusal(*component, *footprint);
          if (!refusal.empty()) {
            refused += (refused.empty() ? "" : "\n") + refusal;
            continue;
          }
          // The component and its nets as they were, for the undo: the swap
          // gives the component other pad objects and moves them between nets.
          const std::int32_t lastFootprint = boardLibrary.GetLastFootprintId();
          std::unique_ptr<TComponentNetsState> before =
              nets != nullptr ? TComponentNetsState::Take(component, *nets, TComponentNetsState::NetsOf(*component))
                              : nullptr;
          if (UpdateComponentFootprint(component, Database.get(), footprint, AskPadNets) == 1 && before != nullptr) {
            // The copy the swap appended to the board's library goes before the
            // component on undo, after it on redo.
            if (boardLibrary.GetLastFootprintId() != lastFootprint)
              PendingLog->RecordFootprintAdded(boardLibrary.FindFootprintByID(boardLibrary.GetLastFootprintId()), 1);
            auto command = std::make_unique<TR_Command>();
            command->SetOperationCode(154);
            command->Hold(std::move(before));
            PendingLog->AppendCommand(std::move(command));
          }
        }
        // One undo step for every component the answer changed.
        if (PendingLog->GetCommandCount() > 0) {
          CommitPendingLog(*PendingLog, *UndoLog);
          Database->SetModified(1);
        }
        if (!refused.empty()) platform::ShowMessageBox(refused, "", platform::MsgIcon::Warning, platform::MsgButtons::OK);
      }
    }
    BindDrawingContext();
    RefreshLayerDisplay();
  }
  CloseFootprintTrip(0);
}

void TImgBrevanFrame::CloseFootprintTrip(std::uint8_t unlock) {
  if (!PublishedFootprintPath.empty()) RemoveFile(PublishedFootprintPath);
  PublishedFootprintPath.clear();
  if (unlock != 0) SetEditEnabled(1);
}

std::int32_t TImgBrevanFrame::CountComponentsWithFootprint(const TFootprint* footprint) const {
  const TPCBComponentClass* all = Database != nullptr ? Database->GetComponentSystem().FindClassByID(0) : nullptr;
  if (all == nullptr || footprint == nullptr) return 0;
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    const TPCBComponent* c = all->GetComponent(i);
    if (c != nullptr && c->GetID() != 0 && c->GetFootprint() == footprint) ++count;
  }
  return count;
}

void TImgBrevanFrame::OfferSameFootprintComponents() {
  if (SelectDatabase->GetSelectedComponentCount() != 1 || SelectDatabase->GetObjectCount() != 1) return;
  TPCBComponent* selected = SelectDatabase->GetSelectedComponent(0);
  const TFootprint* footprint = selected->GetFootprint();
  if (CountComponentsWithFootprint(footprint) <= 1) return;
  if (platform::ConfirmYesNo(" Do you wanto Replace AllComponent With Same FootPrint") != platform::MsgResult::Yes)
    return;
  TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  for (std::int32_t i = all->GetComponentCount() - 1; i >= 0; --i) {
    TPCBComponent* c = all->GetComponent(i);
    if (c != nullptr && c->GetID() != 0 && c->GetID() != selected->GetID() && c->GetFootprint() == footprint)
      SelectDatabase->AddSelectedComponent(c);
  }
}

void TImgBrevanFrame::SetToolbarEnabled(QWidget* toolbar, std::uint8_t value) {
  if (toolbar == nullptr) return;
  toolbar->setEnabled(value != 0);
  for (QAction* action : toolbar->actions()) action->setEnabled(value != 0);
}

void TImgBrevanFrame::SetEditEnabled(std::uint8_t value) {
  EditEnabled = value;
  const bool on = value != 0;
  if (MainWindowHandle != nullptr) {
    if (QWidget* dock = MainWindowHandle->findChild<QWidget*>("Dock001")) {
      dock->setEnabled(on);
      for (QToolBar* bar : dock->findChildren<QToolBar*>()) SetToolbarEnabled(bar, value);
    }
    for (const char* name : {"NewPageControl", "LibScrollBox", "PcbScrollBox", "MessageScrollBox", "LPNPageControl",
                             "LibInitComboBox", "MaskComboBox", "LibComListView"})
      if (QWidget* w = MainWindowHandle->findChild<QWidget*>(name)) w->setEnabled(on);
  }
  if (Main.MainMenuItems != nullptr)
    for (QAction* menu : Main.MainMenuItems->actions()) menu->setEnabled(on);
  // The canvas popups: the items that act on the board are switched and hidden;
  // the sub-items and the rest keep their state.
  auto set = [on](TPopupMenu& menu, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
      if (TPopupItem* item = menu.Find(name)) item->Enabled = on;
    for (std::string_view name : names)
      if (TPopupItem* item = menu.Find(name)) item->Visible = on;
  };
  set(TrackMenuItems, {"AddCorner", "AddVia1", "Complete1", "Suspend1", "Backup1", "LayerToggle1", "SuspendViaMode",
                       "Width1", "Layer1", "ViaType1", "IgnoreOnlineDRC", "Cancel1"});
  set(ObjectMenuItems,
      {"QueryModify1", "EditFootPrint1", "QMTeardrop1", "OpenFotrel",   "Delete1",      "Copy2",
       "Cut2",         "RemoveConnection1", "Move1",  "Rotate2",       "RotateComp1",  "SpecialLocation1",
       "Spin2",        "FlipSide1",      "Align1",      "Nudge1",       "Disperse1",    "ShowRules1",
       "Route1",       "DynamicRoute1",  "RouteLoop1",  "Smooth1",      "SnakeTrack1",  "UnRoute1",
       "Split1",       "Stretch1",       "AddVia2",     "AddViaonSMD1", "AddTestPoint1", "SavetoLibrary1",
       "SelectComponent1", "SelectPinPair1", "SelectNet1", "SelecSmartShape", "Turn", "Cancel2"});
  set(SelectMenuItems, {"SelectAnything", "SelectComponents1", "SelectNets1", "SelectConnection",
                        "SelectTracesPadsSigfly1", "SelectTracesPads1", "SelectSigfliesPads1", "SelectPadsViasTraces1",
                        "SelectPlanars1", "SelectDimension1", "SelectShape", "SelectCopper1", "SelectKeepout1",
                        "Filter1", "SelectAll1", "PCBPreferences1", "Cancel3"});
  SyncPopupMenus();
}

void TImgBrevanFrame::ListFootprintLibraries(std::vector<std::string>& list) const {
  if (Filesystem == nullptr) return;
  const TEFotrelStack& libraries = Filesystem->GetLibraryStack();
  for (std::int32_t i = 0; i < libraries.GetLibCount(); ++i) {
    const TEFotrel* entry = libraries.GetLib(i);
    if (entry != nullptr && platform::SameText(entry->GetExtension(), kFootprintLibraryExtension))
      list.push_back(entry->GetFolder() + entry->GetFileName());
  }
}

TEFotrel* TImgBrevanFrame::FindFootprintLibrary(const std::string& path) const {
  if (Filesystem == nullptr) return nullptr;
  const TEFotrelStack& libraries = Filesystem->GetLibraryStack();
  for (std::int32_t i = 0; i < libraries.GetLibCount(); ++i) {
    TEFotrel* entry = libraries.GetLib(i);
    if (entry != nullptr && platform::SameText(entry->GetFolder() + entry->GetFileName(), path)) return entry;
  }
  return nullptr;
}

void TImgBrevanFrame::SavetoLibrary1Click() {
  if (DocumentReady != 1 || SelectDatabase == nullptr) return;
  if (SelectDatabase->GetObjectCount() != 1 || SelectDatabase->GetSelectedComponentCount() != 1) return;
  const TPCBComponent* component = SelectDatabase->GetSelectedComponent(0);
  if (component == nullptr || component->GetFootprint() == nullptr) return;
  std::vector<std::string> libraries;
  ListFootprintLibraries(libraries);
  if (libraries.empty()) return;
  std::string chosen;
  bool accepted = false;
  if (LibraryChoiceDialog) {
    accepted = LibraryChoiceDialog(libraries, chosen);
  } else {
    TFrmSelectLibDlg dialog(MainWindowHandle);
    dialog.Load(libraries, &chosen);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (!accepted) return;
  TEFotrel* entry = FindFootprintLibrary(chosen);
  if (entry == nullptr) return;
  entry->GetFootprintLibrary().AddOrFindFootprint(component->GetFootprint());
  if (!WriteFootprintLibraryFile(entry->GetFootprintLibrary(), entry->GetFolder(), entry->GetFileName())) {
    platform::ShowMessage("The library could not be written to " + entry->GetPath());
    return;
  }
  if (SelectLibraryInPanel) SelectLibraryInPanel(entry->GetNumber());
}

}  // namespace board
