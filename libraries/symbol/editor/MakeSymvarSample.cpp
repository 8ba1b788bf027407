// Writes the sample symbol library (libraries/symbol/model/SampleLibrary.h) to the
// path given.
#include <cstdio>
#include <filesystem>
#include <string>

#include "libraries/symbol/model/SampleLibrary.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/files/SchFileSaver.h"

int main(int argc, char** argv) {
  // Anything but exactly one path ends with code 2, so a caller can tell wrong usage from a failed
  // save, which ends with 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_symvar_sample PATH\n");
    return 2;
  }
  const std::filesystem::path path(argv[1]);
  std::filesystem::create_directories(path.parent_path());
  symvar::TSymvarDataBase library;
  symvar::FillSampleLibrary(library);
  std::string error;
  // SaveLibrary takes the folder with its final slash and the file name apart: out/a.symvar
  // becomes out/ and a.symvar.
  if (!schematic::files::SaveLibrary(library, path.parent_path().string() + "/", path.filename().string(), &error)) {
    std::fprintf(stderr, "make_symvar_sample: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
