#pragma once
// The contract of a system preferences file ("*.SysPrf") reader, for the board and
// the schematic preferences alike: a refused file changes nothing the preferences
// hold and says no more than the format message; a file taken, written again, reads
// back into new preferences to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzContract.h"
#include "platform/MessageBox.h"
#include "platform/SysPrfFile.h"

namespace fuzz {

// `Preferences` is made as Preferences(0, folder): mode 0 touches no settings file.
template <class Preferences>
int CheckSysPrfFile(const std::uint8_t* data, std::size_t size, const char* folder) {
  static platform::ScriptedMessageBox messages;
  static platform::ScopedMessageBoxHandler handler(&messages);
  messages.Clear();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Preferences preferences(0, folder);
  preferences.SetAutoSaveInterval(17);
  const std::string before = preferences.FileBytes();
  Check(!before.empty(), "the preferences before the load cannot be written");
  if (!preferences.LoadFromBytes(bytes, "Input.SysPrf")) {
    Check(preferences.FileBytes() == before, "a refused file changed the preferences");
    Check(messages.Asked().empty() || messages.Asked()[0].Text == platform::kSysPrfFormatError,
          "a refused file without the format message");
    return 0;
  }
  std::string error;
  const std::string written = preferences.FileBytes(&error);
  Check(!written.empty(), "preferences read from a file cannot be written: " + error);
  Preferences again(0, folder);
  Check(again.LoadFromBytes(written, "Written.SysPrf"), "a written file was refused");
  Check(again.FileBytes() == written, "a written file reads back to other bytes");
  return 0;
}

}  // namespace fuzz
