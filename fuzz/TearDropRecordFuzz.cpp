// The teardrop record of a track segment's end, from just after its opening tag.
// It has no writer of its own: its fields written in stored order read back to the
// same bytes, and Present, which is not stored, stays as it was.
#include "board/model/tracks/TearDrop.h"
#include "fuzz/FuzzContract.h"
#include "fuzz/StoredForms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  board::TDataTearDrop drop;
  drop.SetPresent(1);
  drop.SetKind(board::kTearDropArc);
  drop.SetLength(250);
  drop.SetAnchor({-7, 9});
  auto read = [](board::TDataTearDrop& object, platform::RecordReader& reader) {
    return object.ReadFromStream(reader);
  };
  auto write = [](const board::TDataTearDrop& object) {
    return fuzz::Written([&](platform::RecordWriter& writer) { fuzz::WriteTearDrop(object, writer); });
  };
  auto state = [&write](const board::TDataTearDrop& object) {
    fuzz::Bytes bytes = write(object);
    bytes.push_back(object.GetPresent());
    return bytes;
  };
  fuzz::CheckRecordReader({data, size}, drop, read, state, write, 0, "teardrop record");
  fuzz::Check(drop.GetPresent() == 1, "teardrop record: a read changed Present, which is not stored");
  return 0;
}
