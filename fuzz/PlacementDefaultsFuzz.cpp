// The schematic editor's placement defaults file, read through the loader plug-in
// of the build's program folder. Input: a selector byte, then either the whole
// file (selector even) or changes to the file the defaults writer writes (odd):
// 3-byte records, a 16-bit little-endian offset (past the end: appended) and the
// byte put there. A file that is refused changes no default and says why; one
// that is taken, written again, reads back into new defaults that write the same
// bytes.
#include <dlfcn.h>

#include <string>

#include "fuzz/InputFile.h"
#include "libraries/symbol/model/SchfigParameter.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordReader.h"
#include "schematic/editor/dialogs/PrimitiveDefaultsFile.h"

namespace {

fuzz::Bytes DefaultsBytes(const symvar::TSchfigParameter& defaults, const std::string& name) {
  const std::string path = fuzz::WorkFolder() + name;
  fuzz::Check(schematic::SavePrimitiveDefaults(defaults, path), "the defaults writer did not write");
  return fuzz::WrittenFileBytes(path, "the written defaults cannot be read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedMessageBox messages;
  static platform::ScopedMessageBoxHandler handler(&messages);
  static const fuzz::Bytes written = [] {
    platform::SetProgramFolder(SUITE_PROGRAM_DIR);
    // The binding unloads a plug-in after each call; libFuzzer's counters of an
    // unloaded module would then be gone, so the plug-ins stay loaded.
    for (const char* plugin : {"/System/Kelvane.so", "/System/Welmar.so"})
      fuzz::Check(dlopen((std::string(SUITE_PROGRAM_DIR) + plugin).c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr,
                  "cannot load a plug-in");
    const symvar::TSchfigParameter defaults;
    return DefaultsBytes(defaults, "Written.Toldan");
  }();
  messages.Clear();
  fuzz::Input input({data, size});
  fuzz::Bytes file;
  if ((input.Byte() & 1) == 0) {
    const auto rest = input.Rest();
    file.assign(rest.begin(), rest.end());
  } else {
    file = written;
    while (!input.Empty()) {
      const std::size_t offset = input.Byte() | (std::size_t{input.Byte()} << 8);
      const std::uint8_t value = input.Byte();
      if (offset < file.size())
        file[offset] = value;
      else
        file.push_back(value);
    }
  }
  const std::string path = fuzz::WriteInputFile(file, "Input.Toldan");

  // New defaults write what the writer wrote at the start.
  symvar::TSchfigParameter defaults;
  const fuzz::Bytes& before = written;
  std::string error;
  if (!schematic::LoadPrimitiveDefaults(defaults, path, &error)) {
    fuzz::Check(!error.empty(), "a refused defaults file without its message");
    fuzz::Check(DefaultsBytes(defaults, "After.Toldan") == before, "a refused defaults file changed a default");
    return 0;
  }
  const fuzz::Bytes taken = DefaultsBytes(defaults, "Taken.Toldan");
  symvar::TSchfigParameter again;
  fuzz::Check(schematic::LoadPrimitiveDefaults(again, fuzz::WorkFolder() + "Taken.Toldan", &error),
              "the written defaults were refused: " + error);
  fuzz::Check(DefaultsBytes(again, "Again.Toldan") == taken, "the written defaults read back otherwise");
  return 0;
}
