// The sheet's half of the round trip with the symbol editor (Symvar): the
// selected component goes out through a temporary library beside the program and
// three shared blocks, the main window's controls lock, and the edited part comes
// back onto the placed components. The blocks can be written by any program of
// the user, so the main window takes an answer only for the very file an open
// trip of this program wrote.
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/LinkEndpoint.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramStart.h"
#include "platform/Texts.h"
#include "platform/qt/QtLinkListener.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SmallDialogs.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

constexpr const char* kSymvarNameBlock = "SymvarMapName";
constexpr const char* kSymvarPathBlock = "SymvarMapFilePath";
constexpr const char* kSymvarFlagBlock = "ToldanMapUpdateLib";
constexpr std::size_t kSymvarBlockSize = 512;
constexpr std::uint32_t kSymvarEditMessage = 1024 + 1;
constexpr const char* kSymvarMainClass = "TFrmMain";
constexpr const char* kSymvarMainCaption = "Symvar2.0";
constexpr const char* kSymvarProgramFile = "Symvar";
constexpr const char* kSymbolTripFile = "Temp.Symvar";

// The edit popup's items that follow the lock.
constexpr const char* kLockedPopupItems[] = {"Properties",    "Align",       "Open Symvar",           "Add FootPrint",
                                             "EditComment",   "Edit Part",   "Display Pin Designator", "Display Pin Name"};

// The main window's named controls that follow the lock, where it has them.
constexpr const char* kLockedControls[] = {"PageControl2",     "SchLibPane",        "NavigatorPane",     "ProjectPane",
                                           "MessagePane",      "MessageListView",   "ComponentListView", "LibSpeedButton",
                                           "PlaceSpeedButton", "SearchSpeedButton", "SchMarkComboBox",   "SchFileComboBox"};

bool SameLibraryPart(const TSchComponent& a, const TSchComponent& b) {
  return platform::SameText(a.GetLibrary(), b.GetLibrary()) && platform::SameText(a.GetLibraryRef(), b.GetLibraryRef());
}

}  // namespace

std::string TSchPCBFrame::SymbolTripPath() {
  return platform::InProgramFolder(kSymbolTripFile);
}

bool TSchPCBFrame::PrepareSymbolRoundTrip(const TSchComponent& component) {
  const std::string path = SymbolTripPath();
  const std::string& name = component.GetLibraryRef();
  // The editor reads the blocks whole: a text that does not fit would reach it
  // cut and name another part or file, so nothing is sent.
  if (name.empty() || name.size() >= kSymvarBlockSize || path.size() >= kSymvarBlockSize) return false;
  {
    symvar::TBaseSymvarDataBase library;
    library.AddComponent(&component, 0);
    const std::filesystem::path trip(path);
    WriteSymvarFile(trip.parent_path().string() + "/", trip.filename().string(), &library);
  }
  TripNameBlock = platform::SharedBlock::Open(kSymvarNameBlock, kSymvarBlockSize);
  TripPathBlock = platform::SharedBlock::Open(kSymvarPathBlock, kSymvarBlockSize);
  TripFlagBlock = platform::SharedBlock::Open(kSymvarFlagBlock, 1);
  if (!TripNameBlock || !TripPathBlock || !TripFlagBlock) return false;
  TripNameBlock->WriteText(name);
  TripPathBlock->WriteText(path);
  TripFlagBlock->Bytes()[0] = 0;
  OpenTripPath = path;
  return true;
}

void TSchPCBFrame::OpenSymvar1Click() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr || FrameAlive == 0) return;
  if (SelectionSet->GetSelectionCount() != 1 || SelectionSet->GetComponentCount() != 1) return;
  // One trip at a time: another document's open trip keeps the main window's
  // menus locked, and a second would take over its blocks and file.
  QWidget* window = WindowHandle != nullptr ? static_cast<QWidget*>(WindowHandle)->window() : nullptr;
  if (auto* main = qobject_cast<QMainWindow*>(window))
    if (!main->menuBar()->actions().empty() && !main->menuBar()->actions().front()->isEnabled()) return;
  const TSchComponent* component = SelectionSet->GetComponent(0);
  if (component == nullptr || !PrepareSymbolRoundTrip(*component)) return;
  SetWorkspaceEnabled(0);
  if (std::optional<platform::LinkPeer> editor = platform::LinkPeer::Find(kSymvarMainClass, kSymvarMainCaption)) {
    // Sent synchronously, this window answering what comes meanwhile: the editor
    // reads the blocks before the call returns.
    QWidget* main = WindowHandle != nullptr ? static_cast<QWidget*>(WindowHandle)->window() : nullptr;
    // The listener has no meta-object of its own: it is told apart by its type.
    platform::QtLinkListener* listener = nullptr;
    if (main != nullptr)
      for (QObject* child : main->children())
        if (auto* found = dynamic_cast<platform::QtLinkListener*>(child)) listener = found;
    const std::optional<std::int64_t> answered =
        listener != nullptr ? listener->Send(*editor, kSymvarEditMessage, 0, 0) : editor->Send(kSymvarEditMessage, 0, 0);
    if (answered) return;
  }
  // No editor window answers: the program is started by argument vector; it
  // reads the blocks when it starts.
  const std::string program =
      !SymvarProgram.empty() ? SymvarProgram : platform::InProgramFolder(kSymvarProgramFile);
  std::string why;
  if (access(program.c_str(), X_OK) != 0)
    why = program + " (" + std::strerror(errno) + ")";
  else if (platform::StartProgram(program, {}) < 0)
    why = program + " (the program did not start)";
  if (why.empty()) return;
  // Nothing will ever answer this trip: it ends at once rather than leaving the
  // window locked with no way back.
  CloseSymbolTrip(true);
  platform::ShowMessage("The symbol editor could not be started: " + why);
}

void TSchPCBFrame::CloseSymbolTrip(bool removeFile) {
  if (removeFile && !OpenTripPath.empty()) {
    std::error_code error;
    std::filesystem::remove(OpenTripPath, error);
  }
  OpenTripPath.clear();
  SetWorkspaceEnabled(1);
}

void TSchPCBFrame::SetWorkspaceEnabled(std::uint8_t enabled) {
  FrameAlive = enabled;
  const bool on = enabled != 0;
  for (const char* caption : kLockedPopupItems)
    if (TSchMenuItemState* item = FindEditPopupItem(caption)) {
      item->Enabled = on;
      item->Visible = on;
    }
  QWidget* main = WindowHandle != nullptr ? static_cast<QWidget*>(WindowHandle)->window() : nullptr;
  if (main == nullptr) return;
  if (QWidget* dock = main->findChild<QWidget*>("Dock001")) {
    dock->setEnabled(on);
    for (QToolBar* bar : dock->findChildren<QToolBar*>()) {
      bar->setEnabled(on);
      for (QAction* action : bar->actions()) action->setEnabled(on);
    }
  }
  for (const char* name : kLockedControls)
    if (QWidget* control = main->findChild<QWidget*>(name)) control->setEnabled(on);
  if (auto* window = qobject_cast<QMainWindow*>(main))
    for (QAction* menu : window->menuBar()->actions()) menu->setEnabled(on);
}

void TSchPCBFrame::ReplaceComponentBody(TSchComponent& target, const TSchComponent& part) {
  const TPoint location = target.GetLocation();
  const std::int32_t orientation = target.GetOrientation();
  const std::string designator = target.GetDesignatorText().GetText();
  const std::string comment = target.GetCommentText().GetText();
  TSchComponent body;
  body.Assign(&part);
  body.SetId(target.GetId());
  body.SetLocation(location);
  body.GetDesignatorText().SetText(designator);
  body.GetCommentText().SetText(comment);
  body.SetOrientation(orientation);
  body.SetSelected(target.GetSelected());
  // The stored component takes the new body in place (the selection keeps
  // pointing at it) and its pins are registered anew.
  SheetDatabase->ExchangeComponentAndConnect(&body);
}

void TSchPCBFrame::ReplaceFromSymbolEditor(const TSchComponent* part, const TSchComponent* edited,
                                           std::uint8_t activeSheet) {
  if (part == nullptr || SheetDatabase == nullptr || DocumentAttached == 0) return;
  bool replace = true;
  if (activeSheet == 1) {
    if (SelectionSet->GetSelectionCount() == 1 && SelectionSet->GetComponentCount() == 1) {
      const TSchComponent& selected = *SelectionSet->GetComponent(0);
      std::int32_t same = 0;
      for (std::int32_t i = 0; i < SheetDatabase->GetComponentCount(); ++i)
        if (SameLibraryPart(*SheetDatabase->GetComponent(i), selected)) ++same;
      if (same > 1 &&
          platform::ConfirmYesNo(" Do you wanto Replace AllComponent With Same FootPrint") == platform::MsgResult::Yes)
        for (std::int32_t i = 0; i < SheetDatabase->GetComponentCount(); ++i) {
          TSchComponent* other = SheetDatabase->GetComponent(i);
          if (other != &selected && SameLibraryPart(*other, selected)) {
            other->SetSelected(1);
            SelectionSet->AttachComponent(other);
          }
        }
    }
    // Only the sheet whose trip is open takes the part.
    replace = FrameAlive == 0;
    if (replace) SetWorkspaceEnabled(1);
  } else {
    // Whatever was selected here before stays as it is: only the components of
    // the edited library part are gathered and replaced.
    SelectAt(1, 0, 1, 0);
    if (edited != nullptr)
      for (std::int32_t i = SheetDatabase->GetComponentCount() - 1; i >= 0; --i) {
        TSchComponent* component = SheetDatabase->GetComponent(i);
        if (SameLibraryPart(*component, *edited)) {
          component->SetSelected(1);
          SelectionSet->AttachComponent(component);
        }
      }
  }
  if (replace && SelectionSet->GetComponentCount() > 0) {
    for (std::int32_t i = 0; i < SelectionSet->GetComponentCount(); ++i)
      ReplaceComponentBody(*SelectionSet->GetComponent(i), *part);
    SheetDatabase->SetModified(1);
  }
  Redraw();
}

// ---- library edits of placed components ----

void TSchPCBFrame::ReplaceKeepingPlace(TSchComponent& target, const TSchComponent& chosen) {
  const TPoint location = target.GetLocation();
  const std::int32_t orientation = target.GetOrientation();
  const std::uint8_t mirrored = target.GetMirrored();
  TSchComponent body;
  body.Assign(&chosen);
  body.SetId(target.GetId());
  body.SetLocation(location);
  body.SetOrientation(orientation);
  body.SetMirrored(mirrored);
  body.SetSelected(1);
  SheetDatabase->ExchangeComponentAndConnect(&body);
}

void TSchPCBFrame::EditPart1Click() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  const std::int32_t count = SelectionSet->GetComponentCount();
  if (count == 0 || SelectionSet->GetSelectionCount() != count) return;
  if (count > 1 && SelectedComponentsShareLibRef() == 0) return;
  // The browser opens on the first component of the first installed library.
  TSchComponent chosen;
  if (Workspace != nullptr && Workspace->GetLibraryStack() != nullptr)
    if (const TEFotrel* first = Workspace->GetLibraryStack()->FindByNumber(1))
      if (const TSchComponent* offered = first->FindComponent(1, 1)) chosen.Assign(offered);
  if (!BrowseForPartHook || !BrowseForPartHook(chosen)) return;
  const std::string reference = SelectionSet->GetComponent(0)->GetLibraryRef();
  const std::string all = " Do you Replace All Component From Component(" + reference + ")" + " to Component(" +
                          chosen.GetLibraryRef() + ")";
  bool replaced = false;
  if (count == 1) {
    const std::string one = " Do you Replace  Component(" + reference + ")" + " From Component(" + reference + ")" +
                            " to Component(" + chosen.GetLibraryRef() + ")";
    if (platform::ShowMessageBox(one, "Information", platform::MsgIcon::Information, platform::MsgButtons::YesNo) ==
        platform::MsgResult::Yes) {
      if (platform::ShowMessageBox(all, "Information", platform::MsgIcon::Information, platform::MsgButtons::YesNo) ==
          platform::MsgResult::Yes)
        SheetDatabase->SelectComponentsLike(SelectionSet.get(), SelectionSet->GetComponent(0), 1);
      for (std::int32_t i = 0; i < SelectionSet->GetComponentCount(); ++i)
        ReplaceKeepingPlace(*SelectionSet->GetComponent(i), chosen);
      replaced = true;
    }
  } else if (platform::ShowMessageBox(all, "Information", platform::MsgIcon::Information,
                                      platform::MsgButtons::YesNo) == platform::MsgResult::Yes) {
    for (std::int32_t i = 0; i < SelectionSet->GetComponentCount(); ++i)
      ReplaceKeepingPlace(*SelectionSet->GetComponent(i), chosen);
    replaced = true;
  }
  // A replacement is not recorded: the steps before it could no longer be taken
  // back safely. Nothing replaced, nothing is lost.
  if (replaced) {
    UndoLog->Clear();
    SheetDatabase->SetModified(1);
  }
  Redraw();
}

void TSchPCBFrame::AddFootPrintClick() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr || SelectionSet->GetComponentCount() == 0) return;
  std::string name;
  bool accepted = false;
  if (AddFootprintDialogHook) {
    accepted = AddFootprintDialogHook(name);
  } else {
    TFrmAddNewSchModel dialog(static_cast<QWidget*>(WindowHandle));
    dialog.ModeTypeComboBox->setCurrentIndex(0);
    accepted = dialog.exec() == QDialog::Accepted;
    name = dialog.FootPrintNameEdit->text().toStdString();
  }
  if (!accepted || name.empty()) return;
  const std::int32_t count = SelectionSet->GetComponentCount();
  for (std::int32_t i = 0; i < count; ++i) UndoLog->RecordChanged(SelectionSet->GetComponent(i), count);
  for (std::int32_t i = 0; i < count; ++i) {
    TSchComponent& component = *SelectionSet->GetComponent(i);
    const std::int32_t before = component.GetFootprintCount();
    component.AddFootprint(name, "");
    const std::int32_t after = component.GetFootprintCount();
    if (after > before && after > 1) {
      const std::string first = component.GetFootprint(1);
      component.SetFootprint(1, component.GetFootprint(after));
      component.SetFootprint(after, first);
    }
  }
  SheetDatabase->SetModified(1);
}

void TSchPCBFrame::EditComment1Click() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr || SelectionSet->GetComponentCount() == 0) return;
  std::string comment;
  bool accepted = false;
  if (CommentDialogHook) {
    accepted = CommentDialogHook(comment);
  } else {
    TCommentEdit dialog(static_cast<QWidget*>(WindowHandle));
    dialog.InitInfo(comment);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (!accepted) return;
  const std::int32_t count = SelectionSet->GetComponentCount();
  for (std::int32_t i = 0; i < count; ++i)
    UndoLog->RecordCommentChanged(&SelectionSet->GetComponent(i)->GetCommentText(), count);
  for (std::int32_t i = 0; i < count; ++i) SelectionSet->GetComponent(i)->GetCommentText().SetText(comment);
  SheetDatabase->SetModified(1);
  Redraw();
}

}  // namespace schematic
