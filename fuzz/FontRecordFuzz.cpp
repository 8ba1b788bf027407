// The font record of the footprint library file: the stream form for a first byte
// 0 or 1 (the enciphered flag), else the plain body of a record the caller opens.
#include "board/model/shapes/DFont.h"
#include "fuzz/FuzzContract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input({data, size});
  const std::uint8_t form = input.Byte();
  board::TDFont font;
  font.SetDFontID(3);
  font.SetDFontSize(1200000);
  font.Name = "Courier New";
  auto read = [form](board::TDFont& object, platform::RecordReader& reader) {
    if (form <= 1) return object.LoadFromStream(reader, form);
    if (!reader.OpenRecord("font")) return false;
    const bool ok = object.ReadRecordPlain(reader);
    reader.CloseRecord();
    return ok && !reader.Failed();
  };
  auto write = [](const board::TDFont& object) {
    return fuzz::Written([&](platform::RecordWriter& writer) { object.WriteRecord(writer); });
  };
  auto state = [&write](const board::TDFont& object) {
    fuzz::Bytes bytes = write(object);
    const platform::CanvasFont& base = object;
    platform::RecordWriter rest;
    rest.LongText(base.Name, platform::TextCoding::Raw);
    for (std::int32_t value : {base.Height, base.PixelsPerInch, static_cast<std::int32_t>(base.Style),
                               static_cast<std::int32_t>(base.Pitch), static_cast<std::int32_t>(base.Charset),
                               static_cast<std::int32_t>(base.Color)})
      rest.I32(value);
    bytes.insert(bytes.end(), rest.Data().begin(), rest.Data().end());
    return bytes;
  };
  // A record without a name keeps the name the font had, and a font may hold none
  // (its long name was empty): the font read back starts without one too.
  auto nameless = [](board::TDFont& object) { object.Name.clear(); };
  fuzz::CheckRecordReader(input.Rest(), font, read, state, write, 0, "font record", nameless);
  return 0;
}
