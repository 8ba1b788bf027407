// The schematic editor's system preferences file ("*.SysPrf") as bytes from disk. A
// refused file changes nothing it holds; a file taken, written again, reads back into
// new preferences to the same bytes. The libraries it names go through the loader
// plug-in, which the harness's program folder does not hold: none is installed.
#include <string>

#include "fuzz/FuzzContract.h"
#include "platform/MessageBox.h"
#include "platform/SysPrfFile.h"
#include "schematic/editor/shell/Inidata.h"

namespace {

constexpr const char* kNoFolder = "/nonexistent-suite-fuzz/";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedMessageBox messages;
  static platform::ScopedMessageBoxHandler handler(&messages);
  messages.Clear();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  schematic::TInidata preferences(0, kNoFolder);
  preferences.SetAutoSaveInterval(17);
  const std::string before = preferences.FileBytes();
  fuzz::Check(!before.empty(), "the preferences before the load cannot be written");
  if (!preferences.LoadFromBytes(bytes, "Input.SysPrf")) {
    fuzz::Check(preferences.FileBytes() == before, "a refused file changed the preferences");
    fuzz::Check(messages.Asked().empty() || messages.Asked()[0].Text == platform::kSysPrfFormatError,
                "a refused file without the format message");
    return 0;
  }
  std::string error;
  const std::string written = preferences.FileBytes(&error);
  fuzz::Check(!written.empty(), "preferences read from a file cannot be written: " + error);
  schematic::TInidata again(0, kNoFolder);
  fuzz::Check(again.LoadFromBytes(written, "Written.SysPrf"), "a written file was refused");
  fuzz::Check(again.FileBytes() == written, "a written file reads back to other bytes");
  return 0;
}
