/*
 * Parses one footprint record in two phases: the body with its texts, then a loop that hands each
 * nested record to its own reader until the closing tag. Both public functions share ReadFootprint
 * and differ in clearing first and in the nested readers' form. A false result can leave the
 * footprint partly filled.
 */
#include "board/model/footprints/Open_Footprint.h"

#include <array>
#include <string>

#include "board/model/footprints/Open_PCBPlanarSystem.h"
#include "board/model/footprints/Open_Pad.h"
#include "board/model/footprints/Open_PadModule.h"
#include "board/model/footprints/RecordTags.h"
#include "board/model/display/StoredTextField.h"
#include "board/model/footprints/PureFootprint.h"
#include "platform/RecordReader.h"

namespace board {

namespace {

// The record; `fromFile` selects the file forms of the nested readers.
bool ReadFootprint(TPureFootprint& footprint, platform::RecordReader& reader, std::uint8_t flag, bool fromFile) {
  if (!reader.OpenRecord("footprint")) return false;
  // The order here must match the setters below, which pick the texts by index.
  std::array<std::string, 4> texts{footprint.GetName(), footprint.GetLibrary(), footprint.GetDefaultName(),
                                   footprint.GetDescription()};
  // All four short fields come before the first extension, so these two loops cannot be merged.
  for (std::string& text : texts) ReadShortField(reader, flag, text);
  for (std::string& text : texts) ReadOptionalExtension(reader, flag, text);
  // Checked before the setters, so a fault in the body leaves the four texts unchanged.
  if (reader.Failed()) return false;
  footprint.SetName(texts[0]);
  footprint.SetLibrary(texts[1]);
  footprint.SetDefaultName(texts[2]);
  footprint.SetDescription(texts[3]);
  reader.EndBody();

  constexpr std::array<std::uint8_t, 4> kExpected{tags::kPadStackOpen, tags::kPadOpen, tags::kTagSet2.SectionOpen,
                                                  tags::kFootprintClose};
  // Only the closing tag ends this loop with success; tag 0 means none of the expected tags was
  // found.
  for (;;) {
    const std::uint8_t tag = reader.SkipToTag(kExpected);
    if (tag == 0) return false;
    if (tag == tags::kFootprintClose) break;
    if (tag == tags::kPadStackOpen) {
      TOpen_PadModule padStack;
      if (!(fromFile ? padStack.LoadFromFile(reader) : padStack.LoadFromStream(reader, flag))) return false;
      footprint.GetPadStackTable().AddCopy(&padStack);
    } else if (tag == tags::kPadOpen) {
      TOpen_Pad pad;
      if (!(fromFile ? pad.LoadFromFile(reader) : pad.LoadFromStream(reader, flag))) return false;
      footprint.AddPad(&pad);
    } else {
      // Read straight into the footprint's container: the same as assigning a section read apart.
      if (!ReadPlanarSection(footprint.GetPlanarSystem(), reader, flag, 2)) return false;
    }
  }
  reader.CloseRecord();
  return !reader.Failed();
}

}  // namespace

bool ReadFootprintFromFile(TPureFootprint& footprint, platform::RecordReader& reader) {
  // Without this, pad stacks and pads would be appended to those already present.
  footprint.Clear();
  return ReadFootprint(footprint, reader, 0, true);
}

bool ReadFootprintFromStream(TPureFootprint& footprint, platform::RecordReader& reader, std::uint8_t flag) {
  return ReadFootprint(footprint, reader, flag, false);
}

}  // namespace board
