// The schematic editor's and the symbol editor's elements of "SysConf.xml" ("toldan"
// and "symvar"), read at their start and written at their close, from the bytes of
// the settings file. A file that does not load shows its message, sets nothing and
// is not rewritten; one that loads gives settings that, written, read back to the
// same settings, their texts as the code page keeps them (fuzz/CodePageForm.h: a
// byte that stands for no character loads as U+FFFD and is kept as '?'), and write
// the same bytes again.
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/CodePageForm.h"
#include "fuzz/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"
#include "platform/SysConf.h"
#include "schematic/editor/shell/SchSettingsFile.h"
#include "schematic/model/SchiniData.h"

namespace {

std::vector<std::string> SettingsFields(const schematic::TSchiniData& settings) {
  std::vector<std::string> fields = {
      settings.GetLanguageName(),    settings.GetFullScreenText(), settings.GetNavigatorPaneText(),
      settings.GetLibraryPaneText(), settings.GetProjectPaneText(), settings.GetMessagePaneText(),
      settings.GetImportReportText(), std::to_string(settings.GetSheetSize()), settings.GetTemplateFileName()};
  for (std::string& field : fields) field = fuzz::AsCodePageKeepsIt(field);
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedMessageBox messages;
  static platform::ScopedMessageBoxHandler handler(&messages);
  static const bool placed = [] {
    std::filesystem::create_directories(fuzz::WorkFolder() + "program/Library");
    platform::SetProgramFolder(fuzz::WorkFolder() + "program/");
    return true;
  }();
  (void)placed;
  const fuzz::Bytes input(data, data + size);
  const std::string path = fuzz::WriteInputFile({data, size}, "program/Library/SysConf.xml");
  fuzz::Check(path == platform::SysConfPath(), "the settings file is not where the program reads it");
  platform::SysConfDocument document;
  const bool loads = document.LoadFromBytes({reinterpret_cast<const char*>(data), size}, path) ==
                     platform::SysConfState::Loaded;
  for (const std::uint8_t mode : {schematic::ssmToldan, schematic::ssmSymvar}) {
    messages.Clear();
    const std::string written = fuzz::WriteInputFile({data, size}, "program/Library/SysConf.xml");
    schematic::TSchiniData settings;
    const std::vector<std::string> fresh = SettingsFields(settings);
    const bool read = schematic::LoadSysConf(settings, mode);
    fuzz::Check(read == loads, "the settings were read from a file that does not load, or not from one that does");
    if (!loads) {
      fuzz::Check(SettingsFields(settings) == fresh, "a damaged settings file set a field");
      fuzz::Check(messages.Asked().size() == 1 && messages.Asked()[0].Text == document.Message(),
                  "a damaged settings file without its message");
      fuzz::Check(!schematic::SaveSysConf(settings, mode), "a damaged settings file was saved over");
      fuzz::Check(fuzz::WrittenFileBytes(written, "the settings file cannot be read") == input, "a damaged settings file was rewritten");
      continue;
    }
    fuzz::Check(messages.Asked().empty(), "a settings file that loads showed a message");
    fuzz::Check(schematic::SaveSysConf(settings, mode), "the settings of a file that loads were not saved");
    const fuzz::Bytes saved = fuzz::WrittenFileBytes(written, "the settings file cannot be read");
    schematic::TSchiniData again;
    fuzz::Check(schematic::LoadSysConf(again, mode), "the saved settings do not load");
    fuzz::Check(SettingsFields(again) == SettingsFields(settings), "the saved settings read back otherwise");
    fuzz::Check(schematic::SaveSysConf(again, mode), "the saved settings cannot be saved again");
    fuzz::Check(fuzz::WrittenFileBytes(written, "the settings file cannot be read") == saved, "the saved settings write other bytes again");
  }
  return 0;
}
