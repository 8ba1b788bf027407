// A stand-in for the foreign schematic importer, copied into a test's own System/
// as Intaker.so: it writes the format byte it was given next to the file
// (path + ".format") and returns an empty sheet holding one text.
#include <cstdint>
#include <fstream>
#include <string>

#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/Text.h"

namespace intaker {
class TIntakerProgress;
}

extern "C" __attribute__((visibility("default"))) schematic::TBaseToldanDataBase* IntakerInfo(
    const char* fileName, intaker::TIntakerProgress* /*progress*/, std::uint8_t format) {
  std::ofstream(std::string(fileName) + ".format", std::ios::binary | std::ios::trunc) << int{format};
  auto* sheet = new schematic::TBaseToldanDataBase();
  schematic::TText text;
  sheet->AddText(schematic::TBaseToldanDataBase::kSheetGraphics, &text);
  return sheet;
}
