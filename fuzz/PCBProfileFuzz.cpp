// The board preference profile ("*.PCBProf") as bytes from disk. A refused profile
// changes no setting it holds; a profile taken, written again, reads back into new
// settings to the same bytes.
#include <string>

#include "board/model/document/PCBiniData.h"
#include "fuzz/FuzzContract.h"
#include "platform/MessageBox.h"

namespace {

// A program folder without a settings file: the settings are the defaults.
constexpr const char* kNoFolder = "/nonexistent-suite-fuzz/";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::ScriptedMessageBox messages;
  static platform::ScopedMessageBoxHandler handler(&messages);
  messages.Clear();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  board::TPCBiniData settings(0, kNoFolder);
  settings.SetRotationStep(123);  // something a load must replace or keep
  const std::string before = settings.ProfileBytes();
  if (!settings.LoadProfileBytes(bytes, "Input.PCBProf")) {
    fuzz::Check(settings.ProfileBytes() == before, "a refused profile changed the settings");
    fuzz::Check(messages.Asked().size() <= 1, "a refused profile showed more than one message");
    return 0;
  }
  fuzz::Check(messages.Asked().empty(), "a profile taken showed a message");
  const std::string written = settings.ProfileBytes();
  fuzz::Check(written.size() == board::kProfileSize, "a written profile is not 132 bytes");
  board::TPCBiniData again(0, kNoFolder);
  fuzz::Check(again.LoadProfileBytes(written, "Written.PCBProf"), "a written profile was refused");
  fuzz::Check(again.ProfileBytes() == written, "a written profile reads back to other bytes");
  return 0;
}
