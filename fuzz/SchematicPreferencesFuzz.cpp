// The schematic preferences file ("RIRUde") as bytes from disk, read into settings that
// differ from the defaults. Whatever was read, written again, reads into new settings
// to the same bytes, and a file cut anywhere reads without going past its end.
#include <string>

#include "fuzz/FuzzContract.h"
#include "schematic/files/PreferencesFile.h"
#include "schematic/model/SchiniData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  schematic::TSchiniData settings;
  settings.SetUndoStackSize(17);
  settings.GetMetricGrids()->Clear();
  schematic::files::ReadPreferences(input, settings);
  const fuzz::Bytes written = schematic::files::WritePreferences(settings);
  schematic::TSchiniData again;
  schematic::files::ReadPreferences(written, again);
  fuzz::Check(schematic::files::WritePreferences(again) == written, "a written file reads back to other bytes");
  if (size > 0) {
    schematic::TSchiniData cut;
    schematic::files::ReadPreferences(input.first(size - 1), cut);
  }
  return 0;
}
