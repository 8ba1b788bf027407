// The colour settings record: the file form for a first byte 0, else the stream
// form, which also takes the copper colour and its switch.
#include "board/model/display/PCBsystemColor.h"
#include "fuzz/FuzzContract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input({data, size});
  const std::uint8_t form = input.Byte();
  board::TPCBsystemColor colours;
  colours.SetSelectionColor(board::RGB(9, 8, 7));
  colours.SetCopperColor(board::RGB(200, 100, 0));
  colours.SetCopperColorEnable(1);
  auto read = [form](board::TPCBsystemColor& object, platform::RecordReader& reader) {
    return form == 0 ? object.LoadFromFile(reader) : object.LoadFromStream(reader, form & 1);
  };
  auto write = [](const board::TPCBsystemColor& object) {
    return fuzz::Written([&](platform::RecordWriter& writer) { object.SaveToFile(writer); });
  };
  // The writer leaves out the copper colour and its switch; the state has them.
  auto state = [&write](const board::TPCBsystemColor& object) {
    fuzz::Bytes bytes = write(object);
    platform::RecordWriter copper;
    copper.I32(object.GetCopperColor());
    copper.U8(object.GetCopperColorEnable());
    bytes.insert(bytes.end(), copper.Data().begin(), copper.Data().end());
    return bytes;
  };
  fuzz::CheckRecordReader(input.Rest(), colours, read, state, write, 1, "colour record");
  return 0;
}
