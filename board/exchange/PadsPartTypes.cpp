// The *PARTTYPE* section: part types with their decal names, and the
// alphanumeric pin names that rename the pads of a part type's decal.
#include <string>
#include <vector>

#include "board/exchange/PADSPartType.h"
#include "board/exchange/PadsIntake.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/pads/Pad.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace board {

namespace {

bool IsInteger(const std::string& text) {
  std::int32_t value = 0;
  return platform::TryStrToInt(text, value);
}

// Gate lines, signal pins and lines with a dot carry no pin names.
bool IsPinNameLine(const std::string& line, const std::vector<std::string>& tokens) {
  // The dot test covers the whole line, so one name with a dot drops its neighbours too, and none
  // of them advances the pad counter in ReadPadsPartTypes.
  if (tokens.empty() || line.find('.') != std::string::npos) return false;
  if (platform::SameText(tokens[0], "SIGPIN")) return false;
  // Only the full shape makes a gate line: "G 0 4" is skipped, while "G H J" has no integers after
  // its first word and names three pads.
  const bool gate = (platform::SameText(tokens[0], "G") || platform::SameText(tokens[0], "S")) && tokens.size() == 3 &&
                    IsInteger(tokens[1]) && IsInteger(tokens[2]);
  return !gate;
}

}  // namespace

void TPadsIntake::ReadPadsPartTypes() {
  const std::vector<std::string>& lines = SectionLines[psPartType];
  const std::size_t count = lines.size();
  TFotrelDatabase& library = Database.GetFootprintLibrary();
  std::size_t current = 0;
  while (current < count) {
    const std::string& header = lines[current];
    if (!header.empty()) {
      const std::vector<std::string> tokens = TPadsIntake::LineTokens(header);
      auto type = std::make_unique<TPADSPartType>();
      type->SetName(tokens.empty() ? std::string() : tokens[0]);
      if (tokens.size() > 1) {
        const std::string& decals = tokens[1];
        std::size_t start = 0;
        // The bound is inclusive so that an empty last part is passed on as well: "A:B" gives "A"
        // and "B", while "A:" gives "A" and an empty name.
        while (start <= decals.size()) {
          const std::size_t colon = decals.find(':', start);
          const std::size_t end = colon == std::string::npos ? decals.size() : colon;
          type->AddDecalName(std::string_view(decals).substr(start, end - start));
          start = end + 1;
        }
      }
      // The last decal listed is the one whose pads are renamed. The lookup has to come before the
      // move below, which leaves type null.
      TFootprint* footprint =
          type->GetDecalCount() > 0 ? library.FindFootprintByName(type->GetDecalName(type->GetDecalCount() - 1)) : nullptr;
      PadsPartTypes.push_back(std::move(type));
      if (footprint != nullptr) {
        // Numbering runs on across the lines of one part type: after a first line of three names,
        // the second line starts at pad 4.
        std::int32_t padId = 1;
        std::size_t next = current + 1;
        for (; next < count && !lines[next].empty(); ++next) {
          const std::vector<std::string> pins = TPadsIntake::LineTokens(lines[next]);
          if (!IsPinNameLine(lines[next], pins)) continue;
          for (const std::string& pin : pins) {
            // Pads that do not exist are passed over; the counter still advances.
            if (TPad* pad = footprint->FindPadById(padId)) pad->SetDesignator(pin);
            ++padId;
          }
        }
        current = next < count ? next : count - 1;
      }
    }
    if (current + 2 < count && lines[current + 1].empty() && lines[current + 2].empty()) break;
    ++current;
  }
}

// The first part type of that name wins, in file order. An unknown one gives an empty text, which
// ReadPadsParts takes as no footprint, so the part types must be read before the parts.
std::string TPadsIntake::FindDecalOfPartType(std::string_view partType, std::int32_t index) const {
  for (const auto& type : PadsPartTypes) {
    if (platform::SameText(type->GetName(), partType)) return type->GetDecalName(index);
  }
  return {};
}

}  // namespace board
