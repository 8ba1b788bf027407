// Writes the sample sheet that ./run.sh toldan opens, through the sheet saver.
#include <cstdio>
#include <filesystem>
#include <string>

#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/model/BaseToldanDataBase.h"

// Takes one path argument, fills an empty sheet with the sample content and saves it there, ending
// with 2 for wrong usage, 1 for a failed save and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_sheet <path of the .Toldan file>\n");
    return 2;
  }
  const std::filesystem::path path(argv[1]);
  std::error_code made;
  // The error code form does not throw, and its result is left unread: the save decides the exit
  // code.
  std::filesystem::create_directories(path.parent_path(), made);
  schematic::TBaseToldanDataBase sheet;
  schematic::testing::FillSampleSheet(sheet);
  std::string error;
  if (!schematic::files::SaveSheet(sheet, path.parent_path().string() + "/", path.filename().string(), &error)) {
    std::fprintf(stderr, "make_sample_sheet: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
