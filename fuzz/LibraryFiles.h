#pragma once
// What the two harnesses of footprint library files share: the input as a file on
// disk, and the bytes of everything a library holds, to compare before and after.
#include <string>

#include "board/model/display/LayerStack.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "fuzz/FuzzContract.h"
#include "fuzz/InputFile.h"

namespace fuzz {

// The library as its file holds it (the writer's bytes).
inline Bytes LibraryFileBytes(board::TPureFotrelDatabase& library) {
  return Written([&](platform::RecordWriter& writer) { board::WriteLibraryFile(writer, library); });
}

// Everything a read may change: the font table, the board option, every colour,
// every layer (enabled or not), every footprint whatever its id, and the counters.
inline Bytes LibraryState(board::TPureFotrelDatabase& library) {
  return Written([&](platform::RecordWriter& writer) {
    for (std::int32_t i = 0; i < library.GetFontTable().GetCount(); ++i)
      library.GetFontTable().GetFont(i)->WriteRecord(writer);
    library.GetBoardOption().WriteRecord(writer);
    library.GetSystemColor().SaveToFile(writer);
    writer.I32(library.GetSystemColor().GetCopperColor());
    writer.U8(library.GetSystemColor().GetCopperColorEnable());
    for (std::int32_t i = 0; i < library.GetLayerStack().GetCount(); ++i)
      library.GetLayerStack().GetLayerByIndex(i)->SaveToFile(writer);
    for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
      writer.I32(library.GetFootprint(i)->GetId());
      board::WriteFootprintBlock(writer, *library.GetFootprint(i));
    }
    writer.I32(library.GetLastFootprintId());
  });
}

// Write, read, write again settles after one pass: a layer record only updates a
// layer that the library has, and only enabled layers are written, so a library
// read anew may hold a default layer that the first one had switched off.
template <class ReadWrite>
void CheckWrittenSettles(const Bytes& written, ReadWrite&& readWrite, std::string_view what) {
  const Bytes once = readWrite(written);
  Check(readWrite(once) == once, std::string(what) + ": a written library reads back to other bytes");
}

}  // namespace fuzz
