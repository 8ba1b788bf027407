// The layer record: the file form (plain names, the layer cleared first) for a
// first byte 0, else the stream form with that byte's low bit as the enciphered flag.
#include <string>

#include "board/model/display/Layer.h"
#include "fuzz/FuzzContract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input({data, size});
  const std::uint8_t form = input.Byte();
  board::TLayer layer;
  layer.SetCode(5);
  layer.SetName("Inner 1");
  layer.SetColor(board::RGB(1, 2, 3));
  layer.AddNetName("GND");
  auto read = [form](board::TLayer& object, platform::RecordReader& reader) {
    return form == 0 ? object.LoadFromFile(reader) : object.LoadFromStream(reader, form & 1);
  };
  auto state = [](const board::TLayer& object) {
    return fuzz::Written([&](platform::RecordWriter& writer) { object.SaveToFile(writer); });
  };
  // A name with bytes that stand for no character holds U+FFFD, which is written as
  // '?': it may then equal another net name and read back as one net with it. Such
  // layers are left out of the round trip, as are those that a stream record took past
  // the 255 names a layer record can count (their writer refuses them).
  auto write = [&state](const board::TLayer& object) {
    if (object.GetNetCount() > 255) return fuzz::Bytes();
    for (std::int32_t i = 0; i < object.GetNetCount(); ++i) {
      std::string name;
      object.GetNetName(i, name);
      if (name.find("\xEF\xBF\xBD") != std::string::npos) return fuzz::Bytes();
    }
    return state(object);
  };
  fuzz::CheckRecordReader(input.Rest(), layer, read, state, write, 1, "layer record");
  return 0;
}
