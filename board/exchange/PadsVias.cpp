// The *VIA* section: each via definition becomes a via style of the board's
// via group, with its drill, its layer span and its stack of round shapes.
#include <set>
#include <string>
#include <vector>

#include "board/exchange/PadsIntake.h"
#include "board/exchange/PadsStackShapes.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "platform/NumberText.h"

namespace board {

namespace {

std::string ViaTokenAt(const std::vector<std::string>& tokens, std::size_t index) {
  return index < tokens.size() ? tokens[index] : std::string();
}

}  // namespace

void TPadsIntake::ReadPadsVias() {
  const std::vector<std::string>& lines = SectionLines[psVia];
  if (lines.size() < 2) return;
  TViaGroup& group = Database.GetViaGroup();
  const auto length = [this](const std::string& text) { return PadsToBoardUnits(text, 0); };
  // The layer of a level token; 1 when it is no integer or no layer carries it.
  const auto layerOf = [this](const std::string& text) {
    std::int32_t level = 0;
    std::int32_t code = 0;
    return platform::TryStrToInt(text, level) && PadsLevelToLayer(level, code) ? code : 1;
  };
  // The styles this file has defined: a definition named like a style of the
  // board that the file has not defined yet (a new board's built-in "Standard")
  // takes that style over instead of adding a second of the name, so that every via
  // that names it, found by name, has the size the file gives.
  std::set<std::int32_t> defined;
  const auto takeOver = [&group, &defined](const std::string& name) -> TVia* {
    for (std::int32_t k = 0; k < group.GetCount(); ++k) {
      TVia* existing = group.GetVia(k);
      if (existing->GetName() != name || defined.count(existing->GetID()) != 0) continue;
      TVia fresh;
      fresh.SetID(existing->GetID());
      existing->Assign(&fresh);
      return existing;
    }
    return nullptr;
  };
  TVia* via = nullptr;
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string& line = lines[i];
    if (via == nullptr) {
      const std::vector<std::string> t = LineTokens(line);
      if (!line.empty()) via = takeOver(ViaTokenAt(t, 0));
      if (via == nullptr) via = group.FindViaByID(group.AddNew());
      if (via == nullptr) return;
      if (!line.empty()) {
        defined.insert(via->GetID());
        via->SetName(ViaTokenAt(t, 0));
        via->SetHoleSize(length(ViaTokenAt(t, 1)));
        if (t.size() > 3) {
          via->SetThrough(0);
          via->SetStartLayer(layerOf(ViaTokenAt(t, 3)));
          via->SetEndLayer(layerOf(ViaTokenAt(t, 4)));
        }
      }
      ++i;
      continue;
    }
    if (line.empty()) {
      via = nullptr;
      if (i + 1 < lines.size() && lines[i + 1].empty()) break;
      ++i;
      continue;
    }
    std::vector<TPadsStackShape> shapes;
    for (; i < lines.size() && !lines[i].empty(); ++i) {
      const std::vector<std::string> t = LineTokens(lines[i]);
      TPadsStackShape shape;
      std::int32_t level = 0;
      shape.Level = platform::TryStrToInt(ViaTokenAt(t, 0), level) ? level : 0;
      const std::int32_t size = length(ViaTokenAt(t, 1));
      shape.Pan.SetXSize(size);
      shape.Pan.SetYSize(size);
      shape.Pan.SetShape(kPanRound);
      shapes.push_back(shape);
    }
    ApplyPadsStackShapes(*this, shapes, *via);
  }
}

}  // namespace board
