// Writes the sample footprint library that the footprint editor's start line and
// tests open: one footprint of each wizard kind, made by the wizard's generators
// from their default parameters (which name them) and saved by the library writer to the path given.
#include <cstdio>
#include <filesystem>
#include <string>

#include "board/model/footprints/Footprint.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/wizards/WizardComp.h"
#include "libraries/footprint/wizards/WizardGenerators.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_library <library file>\n");
    return 2;
  }
  fotrel::TFotrelDatabase library(0);
  for (std::int32_t kind = fotrel::wkDIP; kind <= fotrel::wkEdgeConnector; ++kind) {
    fotrel::TWizardComp wizard;
    wizard.SetKind(kind);
    wizard.SetUnits(fotrel::kImperialUnits);
    const std::int32_t id = library.NewFootprint();
    board::TFootprint* footprint = library.FindFootprintByID(id);
    fotrel::GenerateWizardFootprint(footprint, wizard);
    fotrel::FinishWizardFootprint(library, footprint);
  }
  const std::filesystem::path target(argv[1]);
  std::error_code made;
  std::filesystem::create_directories(target.parent_path(), made);
  std::string error;
  if (!library.SaveToFile(target.parent_path().string() + "/", target.filename().string(), &error)) {
    std::fprintf(stderr, "make_sample_library: %s was not written: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
