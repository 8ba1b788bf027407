// The record of one installed library in the system preferences file, from its
// body length on: file name, folder and extension as length-byte texts, and the number.
#include "board/model/components/EFotrelStack.h"
#include "fuzz/FuzzContract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  board::TEFotrel entry;
  entry.SetNumber(3);
  entry.SetFileName("Old.Fotrel");
  entry.SetFolder("/old/");
  entry.SetExtension(".Fotrel");
  auto read = [](board::TEFotrel& object, platform::RecordReader& reader) { return object.ReadRecord(reader); };
  auto write = [](const board::TEFotrel& object) {
    const fuzz::Bytes bytes = fuzz::Written([&](platform::RecordWriter& writer) { object.WriteRecord(writer); });
    fuzz::Check(static_cast<std::size_t>(object.GetRecordSize()) == bytes.size(),
                "installed library record: its size disagrees with what is written");
    return bytes;
  };
  fuzz::CheckRecordReader({data, size}, entry, read, write, write, 0, "installed library record");
  return 0;
}
