// The draw-mode record of the board settings.
#include "board/model/display/PCBDrawMode.h"
#include "fuzz/FuzzContract.h"

// Runs LoadFromFile over the whole input, with SaveToFile as its counterpart.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  board::TPCBDrawMode modes;
  modes.SetPadsMode(board::dmDraft);
  modes.SetViasMode(board::dmHidden);
  auto read = [](board::TPCBDrawMode& object, platform::RecordReader& reader) { return object.LoadFromFile(reader); };
  auto write = [](const board::TPCBDrawMode& object) {
    return fuzz::Written([&](platform::RecordWriter& writer) { object.SaveToFile(writer); });
  };
  // The writer is passed twice: first as the state a refused record must not change, then as the
  // form that is read back.
  fuzz::CheckRecordReader({data, size}, modes, read, write, write, 1, "draw-mode record");
  return 0;
}
