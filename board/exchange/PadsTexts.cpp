// The *TEXT* section: free texts of the board, each from its parameter line,
// an optional font line and the text line.
#include <string>
#include <vector>

#include "board/exchange/PadsIntake.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBText.h"
#include "platform/Canvas.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

std::string TextTokenAt(const std::vector<std::string>& tokens, std::size_t index) {
  return index < tokens.size() ? tokens[index] : std::string();
}

bool IsFontLine(const std::string& line) {
  return line.size() > 5 && platform::SameText(std::string_view(line).substr(line.size() - 5), "Font>");
}

}  // namespace

void TPadsIntake::ReadPadsTexts() {
  const std::vector<std::string>& lines = SectionLines[psText];
  const auto length = [this](const std::string& text) { return PadsToBoardUnits(text, 0); };
  std::size_t i = 0;
  while (i < lines.size()) {
    // The next section's header reaches this buffer while the section is still
    // open; it is no text.
    if (lines[i].empty() || lines[i][0] == '*') {
      ++i;
      continue;
    }
    const std::string& params = lines[i++];
    std::string fontLine;
    std::string value;
    if (i < lines.size()) {
      if (IsFontLine(lines[i])) {
        fontLine = lines[i++];
        if (i < lines.size()) value = lines[i++];
      } else {
        value = lines[i++];
      }
    }
    const std::vector<std::string> t = LineTokens(params);
    TPCBText text;
    text.SetLocation({length(TextTokenAt(t, 0)), length(TextTokenAt(t, 1))});
    platform::Extended degrees = 0;
    text.SetRotation(platform::TryStrToFloat(TextTokenAt(t, 2), degrees) ? platform::RoundToInt(degrees * 10000) : 0);
    // Texts go on a non-copper layer of the board; copper or unplaced levels
    // land on the first mechanical layer.
    std::int32_t level = 0;
    std::int32_t code = 0;
    const bool placed = platform::TryStrToInt(TextTokenAt(t, 3), level) && PadsLevelToLayer(level, code);
    text.SetLayer(placed && code > 48 && code <= 73 ? code : kFirstMechanical);
    if (!fontLine.empty()) {
      platform::CanvasFont font = text.GetFont();
      font.Name = fontLine;
      text.SetFont(font);
    }
    text.SetText(value);
    Database.GetPlanarSystem().AddText(&text, 0);
  }
}

}  // namespace board
