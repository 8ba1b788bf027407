// The *PART* section: each part becomes a component of the board, placed,
// turned, put on its side and bound to the footprint of its decal, with its
// designator and comment texts and the labels that place them.
#include <string>
#include <vector>

#include "board/exchange/PadsIntake.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/shapes/PCBText.h"
#include "platform/Canvas.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// A word the line lacks comes back empty, so callers can ask for trailing fields without counting
// the words first.
std::string PartTokenAt(const std::vector<std::string>& tokens, std::size_t index) {
  return index < tokens.size() ? tokens[index] : std::string();
}

bool StartsLabel(const std::string& line) {
  const std::string word = PartTokenAt(TPadsIntake::LineTokens(line), 0);
  return platform::SameText(word, "VALUE") || platform::SameText(word, "NONE") || platform::SameText(word, "BOTH") ||
         platform::SameText(word, "FULL_BOTH");
}

// Tells ReadPadsParts where a label stops. A font line is passed over only when it is longer than
// 20 characters; a shorter one ends the label early, at two lines, and the label is then dropped.
bool EndsLabel(const std::string& line) {
  return line.size() <= 20 || platform::SameText(line, "Part Type") || platform::SameText(line, "Ref.Des.") ||
         platform::SameText(line, "Comment");
}

// Degrees as a decimal number to 1/10000 degree; 0 for a text that is no number.
std::int32_t Rotation(const std::string& text) {
  // "90.5" becomes 905000.
  platform::Extended value = 0;
  return platform::TryStrToFloat(text, value) ? platform::RoundToInt(value * 10000) : 0;
}

}  // namespace

void TPadsIntake::ReadPadsParts() {
  const std::vector<std::string>& lines = SectionLines[psPart];
  std::size_t i = 1;
  while (i < lines.size() && !lines[i].empty()) ++i;
  if (i + 1 >= lines.size()) return;
  ++i;
  TPCBComponentClass* all = Database.GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  TFotrelDatabase& library = Database.GetFootprintLibrary();
  const auto length = [this](const std::string& text) { return PadsToBoardUnits(text, 0); };
  while (i < lines.size() && !lines[i].empty()) {
    // The component is added before its line is parsed, so a part with missing words or an unknown
    // decal still appears on the board.
    TPCBComponent* component = all->AddNewComponent();
    if (component == nullptr) return;
    const std::vector<std::string> t = LineTokens(lines[i]);
    ++i;
    const std::string name = PartTokenAt(t, 0);
    const std::string typeToken = PartTokenAt(t, 1);
    const TPoint position{length(PartTokenAt(t, 2)), length(PartTokenAt(t, 3))};
    component->MoveTo(position);
    component->SetRotation(Rotation(PartTokenAt(t, 4)));
    if (platform::SameText(PartTokenAt(t, 5), "G")) component->SetLocked(1);
    const bool bottom = platform::SameText(PartTokenAt(t, 6), "M");
    std::int32_t alternate = 0;
    if (!platform::TryStrToInt(PartTokenAt(t, 7), alternate)) alternate = 0;

    std::string partType = typeToken;
    std::string decalName;
    // A decal written into the type word overrides the part type table and the alternate number:
    // "RES@0805" gives part type "RES" and decal "0805". The last '@' splits, so "A@B@C" gives
    // "A@B" and "C".
    const std::size_t at = typeToken.rfind('@');
    if (at != std::string::npos) {
      partType = typeToken.substr(0, at);
      decalName = typeToken.substr(at + 1);
    } else {
      decalName = FindDecalOfPartType(partType, alternate);
    }
    // No decal name binds nothing, not a nameless footprint of the library.
    const TFootprint* footprint = decalName.empty() ? nullptr : library.FindFootprintByName(decalName);
    if (footprint != nullptr) {
      component->SetFootprintID(footprint->GetId());
    }
    component->SetSide(bottom ? 0 : 1);
    // Text and overlay layer are set ahead of the labels, so a part without labels still has both;
    // a label changes only font, place, rotation, height and visibility.
    component->GetDesignator().SetText(name);
    component->GetComment().SetText(partType);
    const std::int32_t overlay = bottom ? kBottomOverlay : kTopOverlay;
    component->GetDesignator().SetLayer(overlay);
    component->GetComment().SetLayer(overlay);

    // Labels: the label line, the font line and the attribute name line. A
    // label that took another number of lines is dropped.
    while (i < lines.size() && StartsLabel(lines[i])) {
      const std::size_t first = i++;
      while (i < lines.size()) {
        const bool last = EndsLabel(lines[i]);
        ++i;
        if (last) break;
      }
      // The closing line has been counted too: with the label line at 10, the font at 11 and
      // "Ref.Des." at 12, i is 13 and the difference is 3. A dropped label's lines stay consumed,
      // so the next part is found.
      if (i - first != 3) continue;
      const std::vector<std::string> label = LineTokens(lines[first]);
      const bool comment = platform::SameText(lines[first + 2], "Part Type");
      TPCBText& text = comment ? component->GetComment() : component->GetDesignator();
      // The font is copied and put back with a new name, which keeps its other properties.
      platform::CanvasFont font = text.GetFont();
      font.Name = lines[first + 1];
      text.SetFont(font);
      // Label coordinates are offsets from the part's position, and the part's rotation is not
      // applied to them. The sum is formed in 64 bits and clamped, because two large 32-bit values
      // could overflow.
      text.SetLocation({platform::ClampToInt32(static_cast<std::int64_t>(position.X) + length(PartTokenAt(label, 1))),
                        platform::ClampToInt32(static_cast<std::int64_t>(position.Y) + length(PartTokenAt(label, 2)))});
      text.SetRotation(Rotation(PartTokenAt(label, 3)));
      const std::int32_t height = length(PartTokenAt(label, 5));
      if (height > 0) text.SetHeight(height);
      // Any label word other than "NONE" shows the text, and where two labels address the same
      // text the later one decides.
      const std::uint8_t hidden = platform::SameText(PartTokenAt(label, 0), "NONE") ? 1 : 0;
      if (comment) {
        component->SetCommentHidden(hidden);
      } else {
        component->SetDesignatorHidden(hidden);
      }
    }
  }
}

}  // namespace board
