// The main window's own work for the View, Edit > Jump, Tools, Reports and Help
// commands: zooming about the pointer or the centre, the jumps, the snap dialog,
// the component commands with the library panel's refill, the reports and help.
#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QTreeWidget>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/SymvarDialogs.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/ProgramStart.h"
#include "platform/qt/DocumentMainWindow.h"
#include "platform/RuntimeFolder.h"
#include "schematic/editor/dialogs/FindDialogs.h"
#include "schematic/editor/dialogs/SchPreferencesDialog.h"
#include "schematic/editor/dialogs/SmallDialogs.h"
#include "schematic/editor/shell/HelpBinding.h"
#include "schematic/model/SchiniData.h"

namespace symvar {

namespace {

// Whether the pointer counts as outside the document window for zooming: left of
// it, less than 25 pixels below its top, or less than 25 pixels from its right or
// bottom edge.
bool PointerOutside(const TSymvarImgForm& window) {
  const QPoint topLeft = window.mapToGlobal(QPoint(0, 0));
  const QPoint at = QCursor::pos();
  return at.x() < topLeft.x() || at.y() < topLeft.y() + 25 || at.x() > topLeft.x() + window.width() - 25 ||
         at.y() > topLeft.y() + window.height() - 25;
}

}  // namespace

void TfrmMain::ZoomInClick() {
  TSymvarImgForm* window = Document(ActiveDocumentIndex());
  if (window == nullptr) return;
  window->Frame().ZoomIn(PointerOutside(*window) ? 0 : 1);
  window->Frame().SetFirstDragStep(1);
  window->Frame().KeepCursorOnSelection();
}

void TfrmMain::ZoomOutClick() {
  TSymvarImgForm* window = Document(ActiveDocumentIndex());
  if (window == nullptr) return;
  window->Frame().ZoomOut(PointerOutside(*window) ? 0 : 1);
  window->Frame().SetFirstDragStep(1);
  window->Frame().KeepCursorOnSelection();
}

void TfrmMain::JumpOriginClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  frame->CentreViewOn({0, 0});
  const platform::CanvasPoint at = frame->WorldToDesktop({0, 0});
  platform::SetCursorPos(at.X, at.Y);
}

void TfrmMain::NewLocationClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetLibrary() == nullptr) return;
  TPoint point{0, 0};
  schematic::TFrmJumpdialog dialog(this);
  dialog.InitInfo(point, frame->GetLibrary()->GetUnitSize(), "EngLish");
  RunModal(dialog);
  if (dialog.ModalResult() != schematic::mrOk || ActiveFrame() != frame) return;
  frame->CentreViewOn(point);
  const platform::CanvasPoint at = frame->WorldToDesktop(point);
  platform::SetCursorPos(at.X, at.Y);
}

void TfrmMain::SetSnapClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetLibrary() == nullptr) return;
  std::int32_t step = frame->GetLibrary()->GetOption().GetSnapGrid();
  schematic::TFormSetGridDialog dialog(this);
  dialog.InitInfo(step, frame->GetLibrary()->GetUnitSize(), "EngLish");
  RunModal(dialog);
  if (dialog.ModalResult() != schematic::mrOk || ActiveFrame() != frame) return;
  frame->SetSnapGrid(step);
}

void TfrmMain::NewComponentClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  frame->AddNewComponent();
  RefreshComponentList();
  frame->Refresh();
}

void TfrmMain::RemoveComponentClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame != nullptr) RemoveCurrentComponentAsked(*frame);
}

void TfrmMain::RemoveDuplicatesClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  frame->RemoveDuplicateComponents();
  RefreshComponentList();
  frame->Refresh();
}

void TfrmMain::RenameComponentClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  frame->RenameComponentDialog();
  if (ActiveFrame() == frame) RefreshComponentList();
}

void TfrmMain::CopyComponentClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  // The component on the canvas, as the Delete button takes it.
  if (frame == nullptr) return;
  frame->CopyComponent();
}

void TfrmMain::PasteComponentClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  frame->PasteComponent();
  RefreshComponentList();
  // The pasted component is shown whole, as a click on its row shows it.
  frame->ShowComponent(frame->GetCurrentComponentNo(), frame->GetCurrentPartNo());
}

void TfrmMain::NewPartClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetLibrary() == nullptr || frame->GetLibrary()->GetComponentCount() < 1) return;
  frame->AddNewPart();
  RefreshComponentList();
  frame->Refresh();
}

void TfrmMain::RemovePartClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  frame->RemovePart();
  RefreshComponentList();
  frame->Refresh();
}

void TfrmMain::ComponentPropertiesClick() {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetLibrary() == nullptr || frame->GetLibrary()->GetComponentCount() < 1 ||
      frame->GetCurrentComponent() == nullptr)
    return;
  {
    TSymvarDataBase& library = *frame->GetLibrary();
    TFrmLibraryComponent dialog(this);
    dialog.RunDialog = RunModal;
    // The dialog's part buttons change the component's current part: the frame
    // follows it and shows that part while the dialog is still open.
    QAction showPart(&dialog);
    connect(&showPart, &QAction::triggered, &showPart, [frame] {
      frame->SyncCurrentPart();
      frame->Refresh();
    });
    dialog.InitInfo(*frame->GetCurrentComponent(), library.GetOption(), library.GetUnitSize(),
                    SchiniData->GetLanguageName(), library.GetFileName(), &showPart);
    // The panel's Edit button comes here without the menu's guard.
    SetArrowKeysEnabled(0);
    RunModal(dialog);
    if (ActiveFrame() == frame) SetArrowKeysEnabled(1);
    // The pin editor changes the part at once, whatever ends the dialog.
    if (dialog.ModalResult() == schematic::mrOk || dialog.PinsEdited()) library.SetModified(1);
  }
  frame->SyncCurrentPart();
  RefreshComponentList();
  frame->FillPinList();
  frame->Refresh();
}

void TfrmMain::SchematicPreferencesClick() {
  schematic::TFrmPerencesdialog dialog(this);
  dialog.InitInfo(*SchiniData, SchiniData->GetLanguageName());
  RunModal(dialog);
  if (TImgSymvarFrame* frame = ActiveFrame()) {
    frame->Refresh();
    RefreshComponentList();
  }
}

bool TfrmMain::WriteAndOpenReport(bool (TImgSymvarFrame::*write)(const std::string&)) {
  TImgSymvarFrame* frame = ActiveFrame();
  if (frame == nullptr) return false;
  std::string error;
  const std::string folder = platform::UserReportFolder(&error);
  if (folder.empty()) {
    platform::ShowMessageBox("The report folder cannot be made: " + error, "", platform::MsgIcon::Error,
                             platform::MsgButtons::OK);
    return false;
  }
  // The frame shows its own write error.
  if (!(frame->*write)(folder)) return false;
  const std::string path = folder + "Symvar2.txt";
  return platform::OpenReportFile(path, DesktopOpener);
}

void TfrmMain::ComponentReportClick() { WriteAndOpenReport(&TImgSymvarFrame::WriteComponentPinReport); }

void TfrmMain::LibraryListClick() { WriteAndOpenReport(&TImgSymvarFrame::WriteLibraryReport); }

void TfrmMain::HelpContentsClick() {
  schematic::THelpBinding help;
  if (HelpOpener) help.Opener = HelpOpener;
  help.HelpCall(HelpFile, schematic::kHelpDisplayToc, 0);
}

}  // namespace symvar
