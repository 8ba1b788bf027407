#include "board/exchange/PadsIntake.h"

#include "board/exchange/PADSPartType.h"
#include "board/exchange/PadsRuleObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

struct THeaderLine {
  const char* Text;
  TPadsSection Section;
};

// Compared whole, inner blanks included: a header with other spacing opens nothing.
constexpr THeaderLine kHeaderLines[] = {
    {"*PARTDECAL*  ITEMS", psPartDecal},
    {"*PART*       ITEMS", psPart},
    {"*PARTTYPE*   ITEMS", psPartType},
    {"*PCB*        GENERAL PARAMETERS OF THE PCB DESIGN", psPcb},
    {"*VIA*  ITEMS", psVia},
    {"LAYER DATA", psLayerData},
    {"LAYER MILS", psLayerData},
    {"LAYER INCHES", psLayerData},
    {"LAYER METRIC", psLayerData},
    {"*ROUTE*", psRoute},
    {"*LINES*      LINES ITEMS", psLines},
    {"*POUR*       POUR ITEMS", psPour},
    {"*TEXT*       FREE TEXT", psText},
};

constexpr std::string_view kMiscHeader = "*MISC*      MISCELLANEOUS PARAMETERS";

// The sections converted after the layer block, in conversion order.
constexpr TPadsSection kConvertedSections[] = {psVia,   psPartDecal, psPartType, psPart,
                                               psRoute, psLines,     psPour,     psText};

bool LastEmpty(const std::vector<std::string>& lines, std::size_t count) {
  if (lines.size() < count) return false;
  for (std::size_t i = lines.size() - count; i < lines.size(); ++i) {
    if (!lines[i].empty()) return false;
  }
  return true;
}

bool HasRuleSetStart(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return TPadsIntake::IsRuleSetStart(line); });
}

}  // namespace

TPadsIntake::TPadsIntake(TBrevanDatabase& database) : Database(database) {}

TPadsIntake::~TPadsIntake() = default;

void TPadsIntake::ParsePadsLine(const char* bytes, std::size_t length) {
  LineBytes.assign(bytes, length);
  DispatchPadsLine();
}

void TPadsIntake::DispatchPadsLine() {
  // Every byte is one character; no code page conversion.
  const std::string line = LineBytes;
  if (HeaderParsed == 0) {
    ParsePadsHeader(line);
    HeaderParsed = 1;
  }
  // Readers first, headers after: a header line is never stored by the section it
  // opens, but the sections still active see it, which is how *ROUTE* ends.
  for (std::uint8_t s = psText; s <= psMisc; ++s) {
    const auto section = static_cast<TPadsSection>(s);
    if (SectionActive[section] == 1) ReadSectionLine(section, line);
  }
  OpenSections(line);
}

void TPadsIntake::ParsePadsHeader(const std::string& line) {
  if (line.size() < 2) return;
  const std::size_t bang = line.find('!', 1);
  const std::string text = line.substr(1, bang == std::string::npos ? std::string::npos : bang - 1);
  std::size_t dashes = 0;
  std::size_t pos = 0;
  while (dashes < 3 && pos < text.size()) {
    if (text[pos] == '-') ++dashes;
    ++pos;
  }
  std::string units;
  FileVersion.clear();
  if (dashes == 3) {
    // The word between the second and the third dash.
    const std::size_t second = text.find('-', text.find('-') + 1);
    FileVersion = text.substr(second + 1, pos - 1 - (second + 1));
    for (std::size_t i = pos; i < text.size(); ++i) {
      if (text[i] != '-') units += text[i];
    }
    if (!units.empty() && units.back() == '!') units.pop_back();
  }
  UnitsMode = units;
}

bool TPadsIntake::PiecesHaveLineStyle() const {
  // "V9.4", "V9.0", "V10.1" and the later "VX.2" have the style; the years
  // ("V2005.0", "V2007.0") and versions before 9 do not.
  if (FileVersion.size() < 2 || (FileVersion[0] != 'V' && FileVersion[0] != 'v')) return false;
  if (FileVersion[1] == 'X' || FileVersion[1] == 'x') return true;
  std::int64_t major = 0;
  std::size_t i = 1;
  for (; i < FileVersion.size() && FileVersion[i] >= '0' && FileVersion[i] <= '9' && major < 100000; ++i)
    major = major * 10 + (FileVersion[i] - '0');
  return i > 1 && major >= 9 && major < 1990;
}

void TPadsIntake::OpenSections(const std::string& line) {
  for (const THeaderLine& header : kHeaderLines) {
    if (platform::SameText(line, header.Text)) SectionActive[header.Section] = 1;
  }
  if (!platform::SameText(line, kMiscHeader)) return;
  std::vector<std::string>& misc = SectionLines[psMisc];
  if (misc.empty()) {
    SectionActive[psMisc] = 1;
  } else if (HasRuleSetStart(misc)) {
    // A second *MISC* header inside a rule-set block closes it; its lines stay.
    SectionActive[psMisc] = 0;
  } else {
    ClearSection(psMisc);
    SectionActive[psMisc] = 1;
  }
}

void TPadsIntake::ReadSectionLine(TPadsSection section, const std::string& line) {
  if (section == psPour) {
    ReadPourLine(line);
    return;
  }
  SectionLines[section].push_back(line);
  // The braces are counted as the lines come, so the end test of a long block
  // does not walk the whole buffer again for every line.
  if (line == "{") ++OpenBraces[section];
  if (line == "}") ++CloseBraces[section];
  if (!SectionEnds(section)) return;
  if (section == psLayerData) {
    EndLayerBlock();
  } else if (section == psMisc) {
    EndMiscBlock();
  } else {
    SectionActive[section] = 0;
  }
}

void TPadsIntake::ReadPourLine(const std::string& line) {
  std::vector<std::string>& lines = SectionLines[psPour];
  if (!line.empty()) {
    if (PourItemState == 1) {
      lines.push_back(line);
    } else if (PourItemState == 0) {
      // Only pour outline items are kept; hatch outlines and the rest are dropped whole.
      if (line.find(" POUROUT ") != std::string::npos) {
        lines.push_back(line);
        PourItemState = 1;
      } else {
        PourItemState = 2;
      }
    }
    return;
  }
  if (PourItemState == 0) {
    lines.push_back(line);
    if (SectionEnds(psPour)) SectionActive[psPour] = 0;
  } else if (PourItemState == 1) {
    lines.push_back(line);
    PourItemState = 0;
  } else {
    PourItemState = 0;
  }
}

bool TPadsIntake::SectionEnds(TPadsSection section) const {
  const std::vector<std::string>& lines = SectionLines[section];
  const std::size_t n = lines.size();
  switch (section) {
    case psPartDecal:
    case psPartType:
      return n >= 4 && LastEmpty(lines, 3);
    case psPart:
    case psText:
      return n >= (section == psPart ? 7u : 5u) && LastEmpty(lines, 1);
    case psVia:
      return n >= 3 && LastEmpty(lines, 2);
    case psRoute: {
      if (n < 7 || !lines[n - 2].empty() || lines[n - 1].empty()) return false;
      std::int32_t position = FirstTokenPos(lines[n - 1]);
      std::string token;
      NextToken(lines[n - 1], position, token);
      return token != "*SIGNAL*";
    }
    case psLines:
      return n >= 8 && LastEmpty(lines, 2);
    case psPour:
      return n >= 6 && LastEmpty(lines, 2);
    case psLayerData:
      return BracesBalance(section);
    case psMisc:
      return n >= 11 && BracesBalance(section);
    default:
      return false;
  }
}

void TPadsIntake::ClearSection(TPadsSection section) {
  SectionLines[section].clear();
  OpenBraces[section] = 0;
  CloseBraces[section] = 0;
}

// Equal counts of lines that are exactly "{" and "}", at least one of each.
bool TPadsIntake::BracesBalance(TPadsSection section) const {
  return OpenBraces[section] > 0 && OpenBraces[section] == CloseBraces[section];
}

void TPadsIntake::EndLayerBlock() {
  ++LayerBlocksRead;
  BuildPadsLayers();
  MapPadsLayers();
  ClearSection(psLayerData);
  SectionActive[psLayerData] = 0;
  // The section converters take the buffered lines in this order; what is not
  // converted yet is let go so a second layer block sees only what follows it.
  for (TPadsSection section : kConvertedSections) {
    if (section == psVia) ReadPadsVias();
    if (section == psPartDecal) ReadPadsDecals();
    if (section == psPartType) ReadPadsPartTypes();
    if (section == psPart) ReadPadsParts();
    if (section == psRoute) ReadPadsRoutes();
    if (section == psLines) ReadPadsLines();
    if (section == psPour) ReadPadsPours();
    if (section == psText) ReadPadsTexts();
    ClearSection(section);
  }
}

void TPadsIntake::EndMiscBlock() {
  if (HasRuleSetStart(SectionLines[psMisc])) ReadPadsMiscBlock();
  ClearSection(psMisc);
  SectionActive[psMisc] = 0;
}

const TLayerStack& TPadsIntake::GetLayerStack() const { return Database.GetLayerStack(); }

std::vector<std::string> TPadsIntake::LineTokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::int32_t position = FirstTokenPos(line);
  if (position == 0) return tokens;
  std::string token;
  while (position <= static_cast<std::int32_t>(line.size())) {
    NextToken(line, position, token);
    tokens.push_back(token);
  }
  return tokens;
}

std::int32_t TPadsIntake::FirstTokenPos(std::string_view line) {
  const std::size_t pos = line.find_first_not_of(' ');
  return pos == std::string_view::npos ? 0 : static_cast<std::int32_t>(pos) + 1;
}

void TPadsIntake::NextToken(std::string_view line, std::int32_t& position, std::string& token) {
  token.clear();
  const auto length = static_cast<std::int32_t>(line.size());
  if (position < 1 || position > length) return;
  std::int32_t i = position - 1;
  while (i < length && line[static_cast<std::size_t>(i)] != ' ') token += line[static_cast<std::size_t>(i++)];
  while (i < length && line[static_cast<std::size_t>(i)] == ' ') ++i;
  position = i + 1;
}

std::int32_t TPadsIntake::CountTokens(std::string_view line) {
  std::int32_t position = FirstTokenPos(line);
  if (position == 0) return 0;
  std::int32_t count = 0;
  std::string token;
  const auto length = static_cast<std::int32_t>(line.size());
  while (position <= length) {
    NextToken(line, position, token);
    ++count;
  }
  return count;
}

std::int32_t TPadsIntake::PadsToBoardUnits(std::string_view text, std::uint8_t decal) const {
  platform::Extended value = 0;
  if (!platform::TryStrToFloat(text, value)) return 0;
  platform::Extended factor = 0;
  if (platform::SameText(UnitsMode, "BASIC")) {
    return platform::RoundToInt(value / 38100 * 10000);
  } else if (platform::SameText(UnitsMode, "MILS")) {
    factor = 10000;
  } else if (platform::SameText(UnitsMode, "METRIC")) {
    factor = decal == 1 ? 10000 : 393700;
  } else if (platform::SameText(UnitsMode, "INCHES")) {
    factor = decal == 1 ? 10000 : 1000.0L * 10000;
  }
  return platform::RoundToInt(value * factor);
}

bool TPadsIntake::PadsLevelToLayer(std::int32_t level, std::int32_t& code) const {
  if (level <= 0) return false;
  const TLayerStack& stack = Database.GetLayerStack();
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
    const TLayer* layer = stack.GetLayerByIndex(i);
    if (layer != nullptr && layer->GetEnabled() == 1 && layer->GetImportNumber() == level) {
      code = layer->GetCode();
      return true;
    }
  }
  return false;
}

long double TPadsIntake::ReduceAngle(long double value, long double turn, bool raise) {
  if (!std::isfinite(value)) return 0;
  if (raise && value < 0) value += std::ceil(-value / turn) * turn;
  if (value > turn) value -= std::ceil((value - turn) / turn) * turn;
  return value;
}

bool TPadsIntake::IsRuleSetStart(std::string_view line) {
  constexpr std::string_view kStart = "RULE_SET (";
  if (line.size() < kStart.size() + 2 || !platform::SameText(line.substr(0, kStart.size()), kStart) ||
      line.back() != ')') {
    return false;
  }
  std::int32_t number = 0;
  return platform::TryStrToInt(line.substr(kStart.size(), line.size() - kStart.size() - 1), number);
}

// The board is moved so that its lowest corner lies at 5000000 (500 mil) or more on
// both axes, and the move is kept as the board's origin, so the coordinates shown
// stay those of the file. The move is worked out in 64 bits and never carries the
// far edge past the coordinate range: a board reaching that far moves less.
void TPadsIntake::FinishPadsRead() {
  TRect box{0, 0, 0, 0};
  if (!Database.GetBoundRect(box, nullptr, nullptr, nullptr, nullptr)) return;
  constexpr std::int64_t kLeast = 5000000;
  const auto shift = [](std::int32_t a, std::int32_t b) {
    const std::int64_t low = std::min(a, b);
    const std::int64_t high = std::max(a, b);
    if (low >= kLeast) return std::int32_t{0};
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(kLeast - low, 0, std::int64_t{INT32_MAX} - high));
  };
  const std::int32_t dx = shift(box.Left, box.Right);
  const std::int32_t dy = shift(box.Top, box.Bottom);
  if (dx != 0 || dy != 0) Database.MoveAll(dx, dy);
  Database.SetOrigin({dx, dy});
}

}  // namespace board
