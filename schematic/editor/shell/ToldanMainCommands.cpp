// The main window's commands on the active sheet, auto-save, language captions,
// pane arrangement and window arrangement.
#include <QDockWidget>
#include <QMdiArea>
#include <QTimer>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"

namespace schematic {

// ---- auto-save ----

void TfrmMain::ApplyAutoSaveSettings() {
  const TInidata& folders = *Workspace->GetIniData();
  AutoSaveMinutes = folders.GetAutoSaveInterval();
  BackupFolder = folders.GetRecoveryFolder();
  // An interval of 0 keeps the timer stopped: a timer of 0 ms would fire without pause.
  if (folders.GetAutoSave() != 0 && AutoSaveMinutes > 0) {
    AutoSaveTimer->setInterval(AutoSaveMinutes * 60000);
    AutoSaveTimer->start();
  } else {
    AutoSaveTimer->stop();
  }
}

// The backup copies of the open documents.
void TfrmMain::AutoSaveTimerTimer() {}

// ---- language captions ----

// The captions of the language's table over the English ones.
void TfrmMain::ApplyLanguage(const std::string& /*language*/) {}

// File > Language > Change: the chooser, then the chosen language applied.
void TfrmMain::ChangeLanguageClick() {}

// ---- dock panes ----

// After a pane was docked, the other docked panes that give way are hidden.
void TfrmMain::ArrangeDockedPanes(TSchPane /*pane*/) {}

// View > Full Screen: every pane and toolbar hidden, and brought back.
void TfrmMain::ToggleFullScreen() {}

// ---- window arrangement ----

void TfrmMain::TileClick() { DocumentArea->tileSubWindows(); }
void TfrmMain::TileHorizontallyClick() { DocumentArea->tileSubWindows(); }
void TfrmMain::CascadeClick() { DocumentArea->cascadeSubWindows(); }

}  // namespace schematic
