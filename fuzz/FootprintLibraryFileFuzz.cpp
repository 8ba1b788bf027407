// The footprint library file reader, on a file holding the input. All or nothing: a
// refused file leaves the library as it was; a file taken is written back by the
// library file writer, and that reads back to the same bytes.
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "fuzz/LibraryFiles.h"

namespace {

// Reads the file into a new library; its file bytes when taken, else nothing.
fuzz::Bytes ReadIntoNew(std::span<const std::uint8_t> file) {
  const std::string path = fuzz::WriteInputFile(file, "Library.Fotrel");
  board::TPureFotrelDatabase library(0);
  fuzz::Check(board::ReadFootprintLibraryFile(library, path, 0), "a written library file was refused");
  return fuzz::LibraryFileBytes(library);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteInputFile({data, size}, "Library.Fotrel");
  board::TPureFotrelDatabase library(1);
  library.AddFootprint(std::make_unique<board::TPureFootprint>());
  library.GetFootprint(0)->SetName("Kept");
  const fuzz::Bytes before = fuzz::LibraryState(library);
  if (!board::ReadFootprintLibraryFile(library, path, 0)) {
    fuzz::Check(fuzz::LibraryState(library) == before, "a refused library file changed the library");
    return 0;
  }
  fuzz::CheckWrittenSettles(fuzz::LibraryFileBytes(library), ReadIntoNew, "footprint library file");
  return 0;
}
