// Tools > "&System Perferences" and "Schematic Perferences...": the preferences
// dialogs on the workspace's settings, and what OK passes on to the auto-save timer
// and the open sheets.

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/SystemPreferencesDialog.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/ToldanForm.h"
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
  SetFrameKeyboardCursor(true);
}

}  // namespace schematic
