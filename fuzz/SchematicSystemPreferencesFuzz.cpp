// The schematic editor's system preferences file ("*.SysPrf") as bytes from disk. A
// refused file changes nothing it holds; a file taken, written again, reads back into
// new preferences to the same bytes. The libraries it names go through the loader
// plug-in, which the harness's program folder does not hold: none is installed.
#include "schematic/editor/shell/Inidata.h"
#include "fuzz/SysPrfContract.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::CheckSysPrfFile<schematic::TInidata>(data, size, "/nonexistent-suite-fuzz/");
}
