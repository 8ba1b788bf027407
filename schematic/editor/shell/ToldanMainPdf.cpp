// File > CreatePDF: the active sheet, the current project's sheets or every open
// sheet as one PDF document, one page per sheet.
#include <QDialog>
#include <filesystem>

#include "output/PDF.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SchPDFDialog.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanCon.h"
#include "schematic/editor/shell/ToldanMain.h"

namespace schematic {

namespace {

// Collects the scope and the document details from one dialog and the target path from another,
// and only then writes. The writing keeps a fixed order on one TPDF: OpenFile, WriteHeader, a
// DrawSheetToPdf for each sheet, EndDoc. Cancelling a dialog or refusing the replacement returns
// before a file is opened, and a PdfFileError during the writing ends in a message box.
constexpr const char* kPdfFilter = "PDF(*.PDF)|*.PDF|";

}  // namespace

void TfrmMain::CreatePDF1Click() {
  TSchPCBFrame* active = ActiveFrame();
  if (active == nullptr) return;
  TTSchPDFDlg dialog(this);
  dialog.SetCaptions(Workspace->GetLanguageName());
  if (RunModal(dialog) != QDialog::Accepted) return;
  const int scope = dialog.GetScope();
  const std::optional<platform::SaveFileAnswer> chosen =
      platform::ChooseSaveFile({{}, kPdfFilter, 1, SaveFolder, {}});
  if (!chosen || chosen->Path.empty()) return;
  // The file written is the chosen name with the extension ".pdf"; the question
  // is asked about that file, not about the name as typed.
  const std::string target = std::filesystem::path(chosen->Path).replace_extension(".pdf").string();
  if (!ConfirmReplaceFile(target)) return;

  output::TPDF pdf;
  pdf.Info.Author = dialog.GetAuthor();
  pdf.Info.Title = dialog.GetTitle();
  pdf.Info.Keywords = dialog.GetKeywords();
  pdf.FileName = target;
  try {
    pdf.OpenFile();
    pdf.WriteHeader();
    auto addPage = [this, &pdf](std::int32_t slot) {
      // A slot without a frame adds no page.
      if (TSchPCBFrame* frame = DocumentFrame(slot)) {
        ActivateDocumentWindow(slot);
        frame->DrawSheetToPdf(pdf);
      }
    };
    switch (scope) {
      case 0:
        active->DrawSheetToPdf(pdf);
        break;
      case 1:
        if (CurrentProject != nullptr && !CurrentProject->IsFreeDocuments()) {
          TSchProject& project = *CurrentProject;
          // Two passes: the first shows every entry in a window, because a page is drawn from a
          // window's frame. The second reads the window indexes after that, since an entry that
          // was not open has a valid one only then.
          for (std::int32_t i = 0; i < project.GetEntryCount(); ++i) {
            TToldanCon* entry = project.GetEntry(i);
            ShowProjectDocument(project.GetFolder(), project.GetName(), entry->GetName(), entry->GetFolder());
          }
          for (std::int32_t i = 0; i < project.GetEntryCount(); ++i) addPage(project.GetEntry(i)->GetWindowIndex());
        }
        break;
      case 2:
        // Pages follow the order of the window slots, whichever project a sheet belongs to.
        for (std::int32_t slot = 0; slot < DocumentCount(); ++slot) addPage(slot);
        break;
      default:
        break;
    }
    pdf.EndDoc();
  } catch (const output::PdfFileError& error) {
    platform::ShowMessageBox(error.what(), "Error", platform::MsgIcon::Error, platform::MsgButtons::OK);
  }
}

}  // namespace schematic
