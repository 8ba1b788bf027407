// The auto-save timer of the main window: at each tick a copy of the active
// document goes into the backup folder under one of a few rotating names.
#include <QTimer>
#include <filesystem>

#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

void TfrmMain::ApplyAutoSaveSettings() {
  const TInidata& folders = *Workspace->GetIniData();
  AutoSaveMinutes = folders.GetAutoSaveInterval();
  BackupCount = folders.GetVersionsToKeep();
  BackupFolder = folders.GetRecoveryFolder();
  // An interval of 0 keeps the timer stopped: a timer of 0 ms would fire without pause.
  if (folders.GetAutoSave() != 0 && AutoSaveMinutes > 0) {
    AutoSaveTimer->setInterval(static_cast<int>(folders.GetAutoSaveTimerInterval()));
    AutoSaveTimer->start();
  } else {
    AutoSaveTimer->stop();
  }
}

void TfrmMain::AutoSaveTimerTimer() {
  if (BackupCount <= 0) return;
  std::error_code error;
  if (!std::filesystem::is_directory(BackupFolder, error)) {
    // One folder level is made again; a folder that cannot be made skips the tick.
    if (!std::filesystem::create_directory(BackupFolder, error)) return;
    BackupNumber = 1;
  }
  TSchPCBFrame* frame = ActiveFrame();
  const TToldanDataBase* sheet = frame != nullptr ? frame->GetSheet() : nullptr;
  if (sheet == nullptr) return;
  TToldanDataBase copy;
  copy.AssignFrom(sheet);
  const std::string& own = sheet->GetFileName();
  const std::string extension = std::filesystem::path(own).extension().string();
  std::string name = own;
  if (platform::SameText(extension, ".Toldan"))
    name = "BackUp" + std::to_string(BackupNumber) + ".Toldan";
  else if (platform::SameText(extension, ".Toldot"))
    name = "BackUp" + std::to_string(BackupNumber) + ".Toldot";
  std::string folder = BackupFolder;
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  copy.ApplyFilePath(folder);
  copy.ApplyFileName(name);
  // Written in the sheet format whatever the document is.
  WriteToldanFile(folder, name, &copy);
  if (++BackupNumber > BackupCount) BackupNumber = 1;
}

}  // namespace schematic
