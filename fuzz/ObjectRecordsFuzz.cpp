// The stored object records of the six primitives, in both layouts, read as a
// planar section of a tag set; the reference records of the board file; and a text
// embedded in another record's body. A section read in either layout is written
// in layout B, and that reads back to the same bytes.
//
// Input: a mode byte, a flag byte (1: layout A with enciphered texts, else layout
// B), then the records from just after the section's opening tag.
#include "board/model/footprints/Open_PCBArc.h"
#include "board/model/footprints/Open_PCBCircle.h"
#include "board/model/footprints/Open_PCBLine.h"
#include "board/model/footprints/Open_PCBPlanarSystem.h"
#include "board/model/footprints/Open_PCBPolygon.h"
#include "board/model/footprints/Open_PCBRectangle.h"
#include "board/model/footprints/Open_PCBText.h"
#include "board/model/footprints/RecordTags.h"
#include "board/model/footprints/Save_PCBPlanarSystem.h"
#include "fuzz/FuzzContract.h"

namespace {

using board::TPurePCBPlanarSystem;
using platform::RecordReader;

void CheckSection(std::span<const std::uint8_t> records, std::uint8_t flag, std::int32_t set, bool fileForm) {
  auto read = [&](TPurePCBPlanarSystem& container, RecordReader& reader) {
    if (!fileForm) return board::ReadPlanarSection(container, reader, flag, set);
    board::TOpen_PCBPlanarSystem fromFile;
    if (!fromFile.ReadSection(reader, set)) return false;
    container.Assign(fromFile);
    return true;
  };
  // Layout B reads back what the writer wrote, whatever layout the input had.
  auto readBack = [set](TPurePCBPlanarSystem& container, RecordReader& reader) {
    return board::ReadPlanarSection(container, reader, 0, set);
  };
  auto write = [set](const TPurePCBPlanarSystem& container) {
    return fuzz::Written(
        [&](platform::RecordWriter& writer) { board::TSave_PCBPlanarSystem::WriteBlockOf(container, writer, set); });
  };
  // A set other than 1..3 reads nothing and writes nothing, with no tag to skip.
  const std::size_t tagBytes = set >= 1 && set <= 3 ? 1 : 0;
  fuzz::CheckNewObjectReader<TPurePCBPlanarSystem>(records, read, readBack, write, tagBytes, "planar section");
}

template <class Reader>
void CheckReference(std::span<const std::uint8_t> records) {
  RecordReader reader(records, fuzz::kBoardFormatError);
  std::int32_t id = -1;
  fuzz::CheckAgrees(Reader::ReadReference(reader, id), reader, "reference record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input({data, size});
  const std::uint8_t mode = input.Byte();
  const std::uint8_t flag = input.Byte();
  const auto records = input.Rest();
  switch (mode % 10) {
    case 0: case 1: case 2: case 3:  // sets 1..3 and one that holds nothing
      CheckSection(records, flag, mode % 10 + 1, false);
      break;
    case 4:
      CheckSection(records, flag, 1 + flag % 3, true);
      break;
    case 5: CheckReference<board::TOpen_PCBArc>(records); break;
    case 6: CheckReference<board::TOpen_PCBLine>(records); break;
    case 7: CheckReference<board::TOpen_PCBPolygon>(records); break;
    case 8: CheckReference<board::TOpen_PCBCircle>(records); break;
    case 9: {
      RecordReader reader(records, fuzz::kBoardFormatError);
      board::TOpen_PCBText text;
      fuzz::CheckAgrees(text.ReadAt(reader, flag), reader, "embedded text");
      RecordReader again(records, fuzz::kBoardFormatError);
      std::int32_t id = 0;
      fuzz::CheckAgrees(board::TOpen_PCBRectangle::ReadReference(again, id), again, "rectangle reference record");
      break;
    }
  }
  return 0;
}
