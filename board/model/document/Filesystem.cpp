/*
 * Sets up and tears down the objects that hold the program's settings and clipboards, around one
 * settings file in the program folder. The file is ensured first, because the members read it as
 * they are created, and ensured again before they are freed, because some write back to it then.
 * The remaining methods pass requests on to PCBiniData or Inidata.
 */
#include "board/model/document/Filesystem.h"

#include <filesystem>

#include "board/model/components/EFotrelStack.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Inidata.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/Footprint.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SysConf.h"

namespace board {

namespace {

// An empty folder is replaced by the process's own, and a slash is added only when missing:
// "/opt/app" becomes "/opt/app/", while "/opt/app/" stays as it is.
std::string ProgramFolderWithSeparator(std::string folder) {
  if (folder.empty()) folder = platform::ProgramFolder();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

// The result of EnsureSettingsFile is not checked, so construction goes on without a file.
TFilesystem::TFilesystem(std::uint8_t mode, std::string programFolder)
    : ProgramFolder(ProgramFolderWithSeparator(std::move(programFolder))) {
  EnsureSettingsFile();
  ClipboardDatabase = std::make_unique<TBrevanDatabase>();
  Inidata = std::make_unique<TInidata>(mode, ProgramFolder);
  PCBiniData = std::make_unique<TPCBiniData>(mode, ProgramFolder);
  ClipboardFootprint = std::make_unique<TFootprint>();
  ArraySetup = std::make_unique<TArraySetup>();
  ArraySetup->HorizontalIncrement = 1;
  ArraySetup->VerticalIncrement = 1;
}

TFilesystem::~TFilesystem() {
  // The members below always find a file to update, even when it was deleted meanwhile.
  EnsureSettingsFile();
  // Freed by explicit resets so that the order is fixed here and does not follow the member
  // declarations: Inidata goes before PCBiniData.
  ArraySetup.reset();
  ClipboardDatabase.reset();
  ClipboardFootprint.reset();
  Inidata.reset();
  PCBiniData.reset();
}

std::string TFilesystem::SettingsPath() const { return platform::SysConfPathIn(ProgramFolder); }

bool TFilesystem::EnsureSettingsFile() const {
  // With an error code, a failed lookup returns false and does not throw; this also runs in the
  // destructor, where an escaping exception would end the program.
  std::error_code ec;
  if (std::filesystem::exists(SettingsPath(), ec)) return true;
  std::string error;
  if (platform::WriteDefaultSysConf(ProgramFolder, &error)) return true;
  // The members then find no file: the defaults stay and nothing is written back.
  platform::ShowMessage("The settings file " + SettingsPath() + " cannot be written: " + error);
  return false;
}

std::string TFilesystem::GetLanguageName() const {
  // Falls back to English while PCBiniData does not exist.
  return PCBiniData ? PCBiniData->GetLanguageName() : std::string(kPCBLanguageNames[plEnglish]);
}

void TFilesystem::SetLanguageName(std::string_view name) {
  if (PCBiniData) PCBiniData->SetLanguageName(name);
}

TPCBsystemColor* TFilesystem::GetSystemColor() const { return PCBiniData ? PCBiniData->GetSystemColor() : nullptr; }
TLayerStack* TFilesystem::GetLayerStack() const { return PCBiniData ? PCBiniData->GetLayerStack() : nullptr; }
// Returns a reference, so unlike the two getters above it has no null result and needs Inidata to
// exist.
TEFotrelStack& TFilesystem::GetLibraryStack() const { return Inidata->GetLibraryStack(); }

}  // namespace board
