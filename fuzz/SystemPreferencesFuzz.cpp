// The system preferences file ("*.SysPrf") as bytes from disk. A refused file
// changes nothing it holds; a file taken, written again, reads back into new
// preferences to the same bytes. Libraries it names are loaded from disk by their
// extension; the folder below holds none, so they stay empty.
#include "board/model/document/Inidata.h"
#include "fuzz/SysPrfContract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::CheckSysPrfFile<board::TInidata>(data, size, "/nonexistent-suite-fuzz/");
}
