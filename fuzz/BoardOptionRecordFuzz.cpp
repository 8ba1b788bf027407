// The board option record.
#include "board/model/shapes/PCBBoardOption.h"
#include "fuzz/FuzzContract.h"

// Runs ReadRecord over the whole input on a prepared option object, with WriteRecord giving the
// bytes to compare.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  board::TPCBBoardOption option(board::TPCBBoardOption::kLibraryKind);
  // Set before the read, so a refused record has known values it must leave unchanged.
  option.SetSnapX(123);
  option.SetUnit(0);
  auto read = [](board::TPCBBoardOption& object, platform::RecordReader& reader) { return object.ReadRecord(reader); };
  auto write = [](const board::TPCBBoardOption& object) {
    return fuzz::Written([&](platform::RecordWriter& writer) { object.WriteRecord(writer); });
  };
  fuzz::CheckRecordReader({data, size}, option, read, write, write, 1, "board option record");
  return 0;
}
