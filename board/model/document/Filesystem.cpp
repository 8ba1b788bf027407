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
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "platform/SysConf.h"

namespace board {

namespace {

std::string WithSeparator(std::string folder) {
  if (folder.empty()) folder = platform::ProgramFolder();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

void AddText(pugi::xml_node parent, const char* name, const std::string& text) {
  platform::SetElementText(parent.append_child(name), text);
}

// The board editor's part of the default settings file, around the "libref" that
// the file's skeleton already holds. These are the values a first start comes up
// with; several colours differ from the colour table's own defaults.
void AddBoardDefaults(platform::SysConfDocument& document) {
  pugi::xml_node brevan = document.Element("brevan");
  platform::SetElementText(brevan.prepend_child("defaultColorEnable"), "false");
  platform::SetElementText(brevan.prepend_child("Language"), "English");
  pugi::xml_node options = brevan.append_child("pcbinidata");
  AddText(options, "CreateImportReport", "false");
  AddText(options, "displayPadsNet", "true");
  AddText(options, "displayViasNet", "false");
  AddText(options, "displayPadsNumber", "true");
  AddText(options, "DragScreen", "false");
  AddText(options, "mousecusorType", "1");
  pugi::xml_node colors = brevan.append_child("SystemColor");
  const std::pair<const char*, const char*> kColors[] = {
      {"SigflyColor", "8421376"},          {"DRCErrorMarkersColor", "16711680"}, {"SelectionsColor", "16777215"},
      {"VisbleGrid1Color", "-16777212"},   {"VisbleGrid2Color", "-16777213"},    {"PadHoleColor", "15461320"},
      {"ViaHoleColor", "11599871"},        {"HightlightColor", "16777215"},      {"BoardLineColor", "-16777207"},
      {"BoardAreaColor", "0"},             {"SheetLineColor", "-16777186"},      {"SheetAreaColor", "-16777187"},
      {"WorkspaceStartColor", "8421504"},  {"WorkspaceEndColor", "-16777204"},   {"CopperColor", "255"},
      {"Sigflyshow", "True"},              {"DRCerrorMarkersshow", "True"},      {"VisbleGrid1show", "True"},
      {"VisbleGrid2show", "True"},         {"PadHoleshow", "True"},              {"ViaHoleshow", "True"},
      {"DesignatorShow", "True"},          {"CommentShow", "false"},             {"CopperColorEnable", "false"},
  };
  for (const auto& [name, text] : kColors) AddText(colors, name, text);
  pugi::xml_node layers = brevan.append_child("LayerStack");
  const TLayerStack defaults;
  for (std::int32_t k = 0; k < kLayerCount; ++k) {
    const TLayer* layer = defaults.GetLayer(k + 1);
    AddText(layers.append_child(("Layer" + platform::IntToStr(k)).c_str()), "Color",
            platform::IntToStr(layer != nullptr ? layer->GetColor() : 0));
  }
}

}  // namespace

TFilesystem::TFilesystem(std::uint8_t mode, std::string programFolder)
    : ProgramFolder(WithSeparator(std::move(programFolder))) {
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
  ArraySetup.reset();
  ClipboardDatabase.reset();
  ClipboardFootprint.reset();
  Inidata.reset();
  PCBiniData.reset();
}

std::string TFilesystem::SettingsPath() const { return platform::SysConfPathIn(ProgramFolder); }

bool TFilesystem::EnsureSettingsFile() const {
  std::error_code ec;
  if (std::filesystem::exists(SettingsPath(), ec)) return true;
  std::string error;
  if (platform::WriteDefaultSysConf(ProgramFolder, &error, AddBoardDefaults)) return true;
  // The members then find no file: the defaults stay and nothing is written back.
  platform::ShowMessage("The settings file " + SettingsPath() + " cannot be written: " + error);
  return false;
}

std::string TFilesystem::GetLanguageName() const {
  return PCBiniData ? PCBiniData->GetLanguageName() : std::string(kPCBLanguageNames[plEnglish]);
}

void TFilesystem::SetLanguageName(std::string_view name) {
  if (PCBiniData) PCBiniData->SetLanguageName(name);
}

TPCBsystemColor* TFilesystem::GetSystemColor() const { return PCBiniData ? PCBiniData->GetSystemColor() : nullptr; }
TLayerStack* TFilesystem::GetLayerStack() const { return PCBiniData ? PCBiniData->GetLayerStack() : nullptr; }
TEFotrelStack& TFilesystem::GetLibraryStack() const { return Inidata->GetLibraryStack(); }

}  // namespace board
