// Tools > "&System Perferences" and "Schematic Perferences...": the preferences
// dialogs on the workspace's settings, and what OK passes on to the auto-save timer
// and the open sheets.

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SchPreferencesDialog.h"
#include "schematic/editor/dialogs/SystemPreferencesDialog.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/ToldanMain.h"

namespace schematic {

namespace {

void CentreOnScreen(QDialog& dialog) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    dialog.adjustSize();
    dialog.move(area.center() - dialog.rect().center());
  }
}

}  // namespace

void TfrmMain::BuildPreferenceCommands() {
  AddCommand("Tools", "&System Perferences", "SystemPreferences1", {}, [this] { SystemPerferences1Click(); });
  AddCommand("Tools", "Schematic Perferences...", "SchematicPreferences1", {},
             [this] { SchematicPerferences1Click(); });
}

void TfrmMain::SystemPerferences1Click() {
  SetFrameKeyboardCursor(false);
  {
    TFrmDesigndialog dialog(this);
    dialog.InitInfo(Workspace->GetIniData(), Workspace->GetLanguageName());
    CentreOnScreen(dialog);
    const int result = RunModal ? RunModal(dialog) : dialog.exec();
    // The auto-save values reach the timer only through OK; an interval of 0 keeps
    // it stopped.
    if (result == QDialog::Accepted) ApplyAutoSaveSettings();
  }
  // The dialog may have changed the installed libraries.
  FillLibraryPane();
  SetFrameKeyboardCursor(true);
}

void TfrmMain::SchematicPerferences1Click() {
  TSchUserSettings* settings = Workspace->GetSettings();
  if (settings == nullptr) return;
  SetFrameKeyboardCursor(false);
  {
    TFrmPerencesdialog dialog(this);
    dialog.PageControl->setCurrentIndex(0);
    dialog.InitInfo(*settings, Workspace->GetLanguageName());
    dialog.ImportReportBox->setChecked(settings->GetImportReportText() == "True");
    CentreOnScreen(dialog);
    const int result = RunModal ? RunModal(dialog) : dialog.exec();
    if (result == QDialog::Accepted) {
      // Every open sheet takes the new undo limit.
      for (std::int32_t i = 0; i < DocumentCount(); ++i)
        if (TSchPCBFrame* frame = DocumentFrame(i)) frame->ApplyUndoLimit();
      // The texts measured as the new settings write them (a part's letter or
      // number), then drawn afresh with the selection over them.
      if (TSchPCBFrame* frame = ActiveFrame()) {
        frame->MeasureAtNewScale();
        frame->Redraw();
      }
    }
    // The import report switch is taken whether the dialog ended with OK or not.
    settings->SetImportReportText(dialog.ImportReportBox->isChecked() ? "True" : "False");
  }
  SetFrameKeyboardCursor(true);
}

}  // namespace schematic
