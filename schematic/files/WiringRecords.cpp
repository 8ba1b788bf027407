#include "schematic/files/WiringRecords.h"

#include "schematic/files/LoadAndSaveFileFlag.h"
#include "schematic/files/SchFileFrame.h"

namespace schematic::files {

void TSave_Junction::SaveToStream(TSchFileWriter& stream) const {
  const std::size_t body = stream.BeginRecord(kTagJunction);
  WritePoint(stream.Out, Location);
  stream.Out.U32(Color);
  stream.Out.U8(SizeIndex);
  stream.EndRecord(body, "junction", kClose(kTagJunction));
}

void TOpen_Junction::LoadFromStream(platform::RecordReader& in) {
  if (!in.OpenRecord("junction")) return;
  SetLocation(ReadPoint(in));
  SetColor(in.U32());
  SetSizeIndex(in.U8());
  in.CloseRecord(kClose(kTagJunction));
}

}  // namespace schematic::files
