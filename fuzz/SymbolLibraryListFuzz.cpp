// The schematic editor's and the symbol editor's installed symbol libraries, read
// from the bytes of "SysConf.xml" at their start ("libref" under "toldan" and under
// "symvar") and written back at their close. The libraries go through the loader
// plug-in of the build's program folder; the seeds name them by descriptors this
// harness holds open (the sample library, and a file that is no library). A
// settings file that does not load installs nothing and is left as it was; one
// that loads installs, numbered from 1 in order, each listed path that exists and
// holds a component, and what the close writes reads back to the same list and
// writes the same bytes again.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/InputFile.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"
#include "platform/SysConf.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/PluginBinding.h"

namespace {

// The sample library and a file that is no library, on descriptors the seeds name.
constexpr int kSampleSymbolLibrary = 210;   // "/proc/self/fd/210"
constexpr int kDamagedSymbolLibrary = 211;  // "/proc/self/fd/211"

void HoldSymbolFile(const std::string& path, int descriptor) {
  const int opened = open(path.c_str(), O_RDONLY);
  fuzz::Check(opened >= 0 && dup2(opened, descriptor) == descriptor, "cannot hold a library file open");
  close(opened);
}

// The folder whose Library/ holds the settings file.
const std::string& SymbolSettingsFolder() {
  static const std::string folder = [] {
    // The loader plug-in comes from the build's program folder.
    platform::SetProgramFolder(SUITE_PROGRAM_DIR);
    // The binding unloads a plug-in after each call; libFuzzer's counters of an
    // unloaded module would then be gone, so the plug-ins stay loaded.
    for (const char* plugin : {"/System/Kelvane.so", "/System/Welmar.so"})
      fuzz::Check(dlopen((std::string(SUITE_PROGRAM_DIR) + plugin).c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr,
                  "cannot load a plug-in");
    HoldSymbolFile(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar", kSampleSymbolLibrary);
    const std::uint8_t damaged[] = {'S', 'Y', 'M', 0, 1, 2};
    HoldSymbolFile(fuzz::WriteInputFile(damaged, "Damaged.Symvar"), kDamagedSymbolLibrary);
    const std::string path = fuzz::WorkFolder() + "settings/";
    std::filesystem::create_directories(path + "Library");
    return path;
  }();
  return folder;
}

std::vector<std::string> InstalledPaths(const schematic::TEFotrelStack& list) {
  std::vector<std::string> paths;
  for (std::int32_t i = 0; i < list.GetCount(); ++i) {
    const schematic::TEFotrel& entry = *list.GetEntry(i);
    fuzz::Check(entry.GetNumber() == i + 1, "an installed library numbered out of order");
    fuzz::Check(entry.GetComponentCount() > 0, "an installed library without components");
    paths.push_back(entry.GetPath());
  }
  return paths;
}

// What the list must hold: the listed paths that name the sample library.
std::vector<std::string> ListedSamples(const platform::SysConfDocument& document, const char* element) {
  std::vector<std::string> paths;
  for (const pugi::xml_node child : document.FindElement(element).child("libref").children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string path = platform::ElementText(child);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error) &&
        std::filesystem::equivalent(path, "/proc/self/fd/" + std::to_string(kSampleSymbolLibrary), error))
      paths.push_back(path);
  }
  return paths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedMessageBox messages;
  static platform::ScopedMessageBoxHandler handler(&messages);
  const std::string& folder = SymbolSettingsFolder();
  const fuzz::Bytes input(data, data + size);
  const std::string path = platform::SysConfPathIn(folder);
  platform::SysConfDocument document;
  const bool loads = document.LoadFromBytes({reinterpret_cast<const char*>(data), size}, path) ==
                     platform::SysConfState::Loaded;
  for (const std::uint8_t mode : {schematic::TEFotrelStack::kSchematicSettings, schematic::TEFotrelStack::kSymbolSettings}) {
    const char* element = mode == schematic::TEFotrelStack::kSchematicSettings ? "toldan" : "symvar";
    messages.Clear();
    fuzz::WriteInputFile({data, size}, "settings/Library/SysConf.xml");
    std::vector<std::string> installed;
    {
      schematic::TEFotrelStack list(mode, folder);
      installed = InstalledPaths(list);
      if (!loads) {
        fuzz::Check(installed.empty(), "a damaged settings file installed libraries");
        fuzz::Check(!messages.Asked().empty() && messages.Asked()[0].Text == document.Message(),
                    "a damaged settings file without its message");
      } else {
        fuzz::Check(installed == ListedSamples(document, element), "the installed libraries are not the listed ones");
      }
    }
    if (!loads) {
      fuzz::Check(fuzz::WrittenFileBytes(path, "the settings file cannot be read") == input, "a damaged settings file was rewritten");
      continue;
    }
    const fuzz::Bytes written = fuzz::WrittenFileBytes(path, "the settings file cannot be read");
    {
      schematic::TEFotrelStack again(mode, folder);
      fuzz::Check(InstalledPaths(again) == installed, "the written settings install other libraries");
    }
    fuzz::Check(fuzz::WrittenFileBytes(path, "the settings file cannot be read") == written, "the written settings write other bytes");
  }
  return 0;
}
