// The system preferences file ("*.SysPrf") as bytes from disk. A refused file
// changes nothing it holds; a file taken, written again, reads back into new
// preferences to the same bytes. Libraries it names are loaded from disk by their
// extension; the folder below holds none, so they stay empty.
#include <string>

#include "board/model/document/Inidata.h"
#include "fuzz/FuzzContract.h"
#include "platform/MessageBox.h"

namespace {

constexpr const char* kNoFolder = "/nonexistent-suite-fuzz/";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedMessageBox messages;
  static platform::ScopedMessageBoxHandler handler(&messages);
  messages.Clear();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  board::TInidata preferences(0, kNoFolder);
  preferences.SetAutoSaveInterval(17);
  const std::string before = preferences.FileBytes();
  fuzz::Check(!before.empty(), "the preferences before the load cannot be written");
  if (!preferences.LoadFromBytes(bytes, "Input.SysPrf")) {
    fuzz::Check(preferences.FileBytes() == before, "a refused file changed the preferences");
    fuzz::Check(messages.Asked().empty() || messages.Asked()[0].Text == board::kSysPrfFormatError,
                "a refused file without the format message");
    return 0;
  }
  std::string error;
  const std::string written = preferences.FileBytes(&error);
  fuzz::Check(!written.empty(), "preferences read from a file cannot be written: " + error);
  board::TInidata again(0, kNoFolder);
  fuzz::Check(again.LoadFromBytes(written, "Written.SysPrf"), "a written file was refused");
  fuzz::Check(again.FileBytes() == written, "a written file reads back to other bytes");
  return 0;
}
