// The board editor's installed-library list read from the bytes of "SysConf.xml" at
// its start and written back at its close. A settings file that does not load shows
// its message, installs nothing and is left as it was; one that loads installs, in
// order and numbered from 1, every element under "brevan"/"libref" whose text names
// an existing file, as a footprint library, and what the close writes reads back to
// the same list and writes the same bytes again.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/model/components/EFotrelStack.h"
#include "board/model/footprints/PureFootprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "board/model/pads/BasePad.h"
#include "board/model/pads/PurePadModule.h"
#include "fuzz/InputFile.h"
#include "fuzz/InstalledLibraryFiles.h"
#include "platform/MessageBox.h"
#include "platform/SysConf.h"

namespace {

// Opens the written file on the descriptor that the seeds name.
void HoldOn(const std::string& path, int descriptor) {
  const int opened = open(path.c_str(), O_RDONLY);
  fuzz::Check(opened >= 0 && dup2(opened, descriptor) == descriptor, "cannot hold a library file open");
  close(opened);
}

void MakeLibraryFiles() {
  board::TPureFotrelDatabase library(0);
  auto footprint = std::make_unique<board::TPureFootprint>();
  footprint->SetName("R0805");
  board::TPurePadModule padStack;
  footprint->GetPadStackTable().AddCopy(&padStack);
  board::TBasePad pad;
  pad.SetDesignator("1");
  pad.StorePadModuleID(1);
  footprint->AddPad(&pad);
  library.AddFootprint(std::move(footprint));
  library.AddFootprint(std::make_unique<board::TPureFootprint>());
  fuzz::Check(board::SaveFotrelLibrary(library, fuzz::WorkFolder(), "Installed.Fotrel"),
              "cannot write the installed library");
  HoldOn(fuzz::WorkFolder() + "Installed.Fotrel", fuzz::kInstalledLibraryDescriptor);
  const std::uint8_t damaged[] = {'F', 'T', 'R', '.', 0, 1, 2};
  HoldOn(fuzz::WriteInputFile(damaged, "Damaged.Fotrel"), fuzz::kDamagedLibraryDescriptor);
}

// The program folder, with its Library folder, where the settings file lies.
const std::string& ProgramFolder() {
  static const std::string folder = [] {
    const std::string path = fuzz::WorkFolder() + "program/";
    std::filesystem::create_directories(path + "Library");
    MakeLibraryFiles();
    return path;
  }();
  return folder;
}

std::string SettingsFile() { return platform::SysConfPathIn(ProgramFolder()); }

fuzz::Bytes SettingsBytes() {
  fuzz::Bytes bytes;
  fuzz::Check(platform::ReadFileBytes(SettingsFile(), bytes), "the settings file cannot be read");
  return bytes;
}

std::vector<std::string> Paths(const board::TEFotrelStack& list) {
  std::vector<std::string> paths;
  for (std::int32_t i = 0; i < list.GetLibCount(); ++i) {
    const board::TEFotrel& entry = *list.GetLib(i);
    fuzz::Check(entry.GetNumber() == i + 1, "an installed library numbered out of order");
    fuzz::Check(entry.GetExtension() == board::kFootprintLibraryExtension,
                "an installed library that is no footprint library");
    paths.push_back(entry.GetPath());
  }
  return paths;
}

// What the list must hold, from the settings as a document loads them.
std::vector<std::string> ExpectedPaths(const platform::SysConfDocument& document) {
  std::vector<std::string> paths;
  for (const pugi::xml_node child : document.FindElement("brevan").child("libref").children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string path = platform::ElementText(child);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) paths.push_back(path);
  }
  return paths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedMessageBox messages;
  static platform::ScopedMessageBoxHandler handler(&messages);
  messages.Clear();
  const std::string& program = ProgramFolder();
  fuzz::WriteInputFile({data, size}, "program/Library/SysConf.xml");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::SysConfDocument document;
  const bool loads = document.LoadFromBytes(bytes, SettingsFile()) == platform::SysConfState::Loaded;

  std::vector<std::string> installed;
  {
    board::TEFotrelStack editor(board::efkEditor, program);
    installed = Paths(editor);
    if (!loads) {
      fuzz::Check(installed.empty(), "a damaged settings file installed libraries");
      fuzz::Check(messages.Asked().size() == 1 && messages.Asked()[0].Text == document.Message(),
                  "a damaged settings file without its message");
    } else {
      fuzz::Check(installed == ExpectedPaths(document), "the installed libraries are not the settings' paths");
      for (const platform::MessageRequest& message : messages.Asked())
        fuzz::Check(message.Text.rfind(board::kFootprintLibraryFormatError, 0) == 0,
                    "an installed library with another message");
    }
  }
  if (installed.empty()) {
    fuzz::Check(SettingsBytes() == fuzz::Bytes(data, data + size), "a settings file without libraries was rewritten");
    return 0;
  }

  // The close wrote the list: it reads back to the same list and writes the same bytes.
  const fuzz::Bytes written = SettingsBytes();
  board::TEFotrelStack again(board::efkScratch, program);
  again.ReadFromSettings(program);
  fuzz::Check(Paths(again) == installed, "the written settings install other libraries");
  again.WriteToSettings(program);
  fuzz::Check(SettingsBytes() == written, "the written settings write other bytes");
  return 0;
}
