#include "schematic/editor/shell/SchSettingsFile.h"

#include <filesystem>
#include <system_error>

#include "outside/Wordane/Wordane.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SysConf.h"
#include "platform/Texts.h"
#include "schematic/model/SchiniData.h"

namespace schematic {

namespace {

// The characters of a sheet style name the string library reads and writes.
constexpr std::int32_t kSheetSizeTextLimit = 13;
constexpr std::string_view kDefinitionName = "Definition";

const char* ElementOf(std::uint8_t mode) {
  switch (mode) {
    case ssmToldan:
      return "toldan";
    case ssmSymvar:
      return "symvar";
    default:
      return nullptr;
  }
}

std::string FolderWithSeparator() {
  std::string folder = platform::ProgramFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The settings file's path, the file written with the defaults first when there is
// none; empty when it can be neither found nor written (the user has been told).
std::string ExistingSettingsFile() {
  std::error_code ec;
  std::string path = platform::SysConfPath();
  if (std::filesystem::exists(path, ec)) return path;
  std::string error;
  if (!platform::WriteDefaultSysConf(FolderWithSeparator(), &error)) {
    platform::ShowMessage("The settings file " + path + " cannot be written: " + error);
    return {};
  }
  return platform::SysConfPath();
}

// A text setter of the settings and the child element it reads.
struct TReadKey {
  const char* Name;
  void (*Read)(TSchiniData&, const std::string&);
};
// A child element the settings write and the text they give it.
struct TWriteKey {
  const char* Name;
  std::string (*Text)(const TSchiniData&);
};

void ReadLanguage(TSchiniData& s, const std::string& t) { s.SetLanguageName(t); }
void ReadFullScreen(TSchiniData& s, const std::string& t) { s.SetFullScreenText(t); }
void ReadLibrary(TSchiniData& s, const std::string& t) { s.SetLibraryPaneText(t); }
void ReadNavigator(TSchiniData& s, const std::string& t) { s.SetNavigatorPaneText(t); }
void ReadProject(TSchiniData& s, const std::string& t) { s.SetProjectPaneText(t); }
void ReadReport(TSchiniData& s, const std::string& t) { s.SetImportReportText(t); }
void ReadMessage(TSchiniData& s, const std::string& t) { s.SetMessagePaneText(t); }
void ReadSheetSize(TSchiniData& s, const std::string& t) { s.SetSheetSize(SheetSizeOfText(t)); }
void ReadTemplate(TSchiniData& s, const std::string& t) { s.SetTemplateFileName(t); }

std::string WriteLanguage(const TSchiniData& s) { return s.GetLanguageName(); }
std::string WriteFullScreen(const TSchiniData& s) { return s.GetFullScreenText(); }
std::string WriteLibrary(const TSchiniData& s) { return s.GetLibraryPaneText(); }
std::string WriteNavigator(const TSchiniData& s) { return s.GetNavigatorPaneText(); }
std::string WriteProject(const TSchiniData& s) { return s.GetProjectPaneText(); }
std::string WriteMessage(const TSchiniData& s) { return s.GetMessagePaneText(); }
std::string WriteReport(const TSchiniData& s) { return s.GetImportReportText(); }
std::string WriteSheetSize(const TSchiniData& s) { return SheetSizeText(s.GetSheetSize()); }
std::string WriteTemplate(const TSchiniData& s) { return s.GetTemplateFileName(); }

// The children in the order they are read and written.
constexpr TReadKey kToldanRead[] = {
    {"language", ReadLanguage}, {"fullscreen", ReadFullScreen}, {"library", ReadLibrary},
    {"navigator", ReadNavigator}, {"project", ReadProject},      {"AssicReport", ReadReport},
    {"message", ReadMessage},     {"SheetSize", ReadSheetSize},  {"TemplateFileName", ReadTemplate},
};
constexpr TWriteKey kToldanWrite[] = {
    {"language", WriteLanguage}, {"fullscreen", WriteFullScreen}, {"library", WriteLibrary},
    {"navigator", WriteNavigator}, {"project", WriteProject},      {"message", WriteMessage},
    {"AssicReport", WriteReport},  {"SheetSize", WriteSheetSize},  {"TemplateFileName", WriteTemplate},
};
constexpr TReadKey kSymvarRead[] = {{"language", ReadLanguage}, {"fullscreen", ReadFullScreen}};
constexpr TWriteKey kSymvarWrite[] = {{"language", WriteLanguage}, {"fullscreen", WriteFullScreen}};

}  // namespace

std::string SheetSizeText(std::uint8_t size) {
  // The string library names the standard styles only; a size of its own template
  // written as an empty text would come back as A4 at the next start.
  if (size == kDefinitionSheetSize) return std::string(kDefinitionName);
  char buffer[kSheetSizeTextLimit + 1] = {};
  Sch_SetStrByByte(buffer, kSheetSizeTextLimit, size);
  return buffer;
}

std::uint8_t SheetSizeOfText(std::string_view text) {
  if (platform::SameText(text, kDefinitionName)) return kDefinitionSheetSize;
  const std::string terminated(text);
  return static_cast<std::uint8_t>(Sch_StrHashTOInt(terminated.c_str(), kSheetSizeTextLimit));
}

bool LoadSysConf(TSchiniData& settings, std::uint8_t mode) {
  const char* name = ElementOf(mode);
  if (name == nullptr) return false;
  const std::string path = ExistingSettingsFile();
  if (path.empty()) return false;
  platform::SysConfDocument document;
  if (document.Load(path) != platform::SysConfState::Loaded) {
    platform::ShowMessage(document.Message());
    return false;
  }
  const pugi::xml_node element = document.FindElement(name);
  if (!element) return true;
  const auto read = [&](const auto& keys) {
    for (const TReadKey& key : keys)
      if (const pugi::xml_node child = element.child(key.Name)) key.Read(settings, platform::ElementText(child));
  };
  if (mode == ssmToldan)
    read(kToldanRead);
  else
    read(kSymvarRead);
  return true;
}

bool SaveSysConf(const TSchiniData& settings, std::uint8_t mode) {
  const char* name = ElementOf(mode);
  if (name == nullptr) return false;
  const std::string path = ExistingSettingsFile();
  if (path.empty()) return false;
  platform::SysConfDocument document;
  if (document.Load(path) != platform::SysConfState::Loaded) {
    // Rewriting a damaged file would lose what the other programs keep in it.
    platform::ShowMessage(document.Message() + " The settings were not saved.");
    return false;
  }
  if (const pugi::xml_node element = document.FindElement(name)) {
    const auto write = [&](const auto& keys) {
      for (const TWriteKey& key : keys)
        if (const pugi::xml_node child = element.child(key.Name)) platform::SetElementText(child, key.Text(settings));
    };
    if (mode == ssmToldan)
      write(kToldanWrite);
    else
      write(kSymvarWrite);
  }
  std::string error;
  if (document.Save(path, &error)) return true;
  platform::ShowMessage("The settings file " + path + " cannot be written: " + error);
  return false;
}

}  // namespace schematic
