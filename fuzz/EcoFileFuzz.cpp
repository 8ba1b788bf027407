// The ECO file reader. A refused file leaves the caller's file as it was and says
// why; a taken one holds only records of the file's kinds whose fields can be
// written again, and what it holds, written, reads back to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "board/editor/netlist/EcoFile.h"
#include "fuzz/FuzzContract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  board::TEcoFile file;
  file.DocumentPath = "before";
  file.Entries.resize(1);
  const board::TEcoFile before = file;
  std::string error;
  const bool ok = board::ParseEcoFile(bytes, file, &error);
  if (!ok) {
    fuzz::Check(!error.empty(), "a refused file without its reason");
    fuzz::Check(file == before, "a refused file changed what was read before");
    return 0;
  }
  for (const auto& entry : file.Entries) {
    if (!entry.IsSortBlock) {
      fuzz::Check(board::CheckEcoRecord(entry.Record), "a record that cannot be written again");
      fuzz::Check(!entry.Record.GetKeyword().empty(), "a keyword record without its keyword");
    }
    for (const auto& line : entry.SortLines) {
      fuzz::Check(board::CheckEcoRecord(line), "a renumbering line that cannot be written again");
      fuzz::Check(line.GetKeyword().empty(), "a renumbering line with a keyword");
    }
  }
  const std::string written = board::EcoFileBytes(file);
  board::TEcoFile again;
  fuzz::Check(board::ParseEcoFile(written, again, &error), "the written file was refused: " + error);
  fuzz::Check(again.Entries.size() == file.Entries.size(), "the written file reads back to other entries");
  fuzz::Check(board::EcoFileBytes(again) == written, "the written file reads back to other bytes");
  return 0;
}
