#pragma once
// What the two harnesses of footprint library files share: the input as a file on
// disk, and the bytes of everything a library holds, to compare before and after.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/model/display/LayerStack.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/SaveFotrelLibrary.h"
#include "fuzz/FuzzContract.h"

namespace fuzz {

// The folder (ending in a separator) where this process keeps its input files;
// removed when the process ends.
inline const std::string& WorkFolder() {
  static const std::string folder = [] {
    std::string pattern = "/tmp/suite-fuzz-XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr, "no work folder");
    return pattern + "/";
  }();
  static const bool removedAtExit = [] {
    return std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }) == 0;
  }();
  (void)removedAtExit;
  return folder;
}

// Writes the bytes to the file of that name in the work folder; returns its path.
inline std::string WriteInputFile(std::span<const std::uint8_t> bytes, const std::string& name) {
  const std::string path = WorkFolder() + name;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Check(file.good(), "cannot write the input file");
  return path;
}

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
