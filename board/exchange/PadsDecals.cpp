// The *PARTDECAL* section: each decal becomes a footprint of the board's library,
// with one pad per terminal and its outline lines and circles on the top overlay.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/exchange/PadsIntake.h"
#include "board/exchange/PadsStackShapes.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/display/Layer.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// Splits the line from a one-based position on. The loop ends because NextToken moves the position
// past what it read; a start of 0 or past the end gives an empty list.
std::vector<std::string> Tokens(const std::string& line, std::int32_t position) {
  std::vector<std::string> tokens;
  std::string token;
  while (position >= 1 && position <= static_cast<std::int32_t>(line.size())) {
    TPadsIntake::NextToken(line, position, token);
    tokens.push_back(token);
  }
  return tokens;
}

// A missing token reads as empty text, so the readers below can ask for operands by index on a
// line that is too short.
std::string TokenAt(const std::vector<std::string>& tokens, std::size_t index) {
  return index < tokens.size() ? tokens[index] : std::string();
}

std::int32_t IntegerOf(const std::string& text) {
  std::int32_t value = 0;
  return platform::TryStrToInt(text, value) ? value : 0;
}

// The x coordinate follows the T without a space, as in "T-100 200", so the second character tells
// a terminal from a word that starts with T.
bool IsTerminal(const std::string& line) {
  return line.size() >= 2 && line[0] == 'T' && (line[1] == '-' || (line[1] >= '0' && line[1] <= '9'));
}

}  // namespace

// A decal length by the decal's own unit letter: "M" millimetres, "I" mils. A
// BASIC file writes its decals in basic units whatever the letter, and a decal
// without a known letter is read as the file's decal lengths are.
std::int32_t TPadsIntake::DecalToBoardUnits(std::string_view text) const {
  // The unit letter comes from the decal's header line, so the result depends on which decal is
  // being read. With "M" the text 0.5 gives 196850 board units, and with "I" the text 10 gives
  // 100000. Text that is no number gives 0 in both cases.
  if (platform::SameText(UnitsMode, "BASIC") || DecalUnit.size() != 1) return PadsToBoardUnits(text, 1);
  platform::Extended value = 0;
  if (!platform::TryStrToFloat(text, value)) return 0;
  if (DecalUnit == "M" || DecalUnit == "m") return platform::RoundToInt(value * 393700);
  if (DecalUnit == "I" || DecalUnit == "i") return platform::RoundToInt(value * 10000);
  return PadsToBoardUnits(text, 1);
}

// An arc corner: x, y, begin angle and sweep in tenths of a degree, then the box
// of the arc's circle. A negative sweep (zero too on an open outline) is stored
// the other way round so the arc always runs counter-clockwise.
void TPadsIntake::AddDecalArc(TFootprint& footprint, const std::vector<std::string>& corner, bool closed,
                              std::int32_t width) const {
  const auto decal = [this](const std::string& text) { return DecalToBoardUnits(text); };
  const platform::Extended begin = IntegerOf(TokenAt(corner, 2)) / platform::Extended(10);
  const platform::Extended sweep = IntegerOf(TokenAt(corner, 3)) / platform::Extended(10);
  platform::Extended start = begin;
  platform::Extended end = 0;
  // With begin 900 and sweep 900 the arc runs from 90 to 180 degrees. With begin 900 and sweep
  // -1800 the other branch gives start 90 - 180 = -90, kept as 270, and end 90, which is the same
  // half circle drawn counter-clockwise.
  if (sweep > 0 || (closed && sweep == 0)) {
    end = begin + sweep;
    end = ReduceAngle(end, 360, false);
  } else {
    start = begin + sweep;
    start = ReduceAngle(start, 360, true);
    end = begin;
  }
  const std::int32_t x1 = decal(TokenAt(corner, 4));
  const std::int32_t y1 = decal(TokenAt(corner, 5));
  const std::int32_t x2 = decal(TokenAt(corner, 6));
  const std::int32_t y2 = decal(TokenAt(corner, 7));
  // The sum is formed in the wide type because two large 32-bit coordinates could overflow before
  // the division.
  const TPoint centre{platform::RoundToInt((static_cast<platform::Extended>(x1) + x2) / 2),
                      platform::RoundToInt((static_cast<platform::Extended>(y1) + y2) / 2)};
  // The radius is the distance from the box centre to the corner point itself, not half the box,
  // so the arc passes through the point where the outline arrives.
  const platform::Extended dx = static_cast<platform::Extended>(decal(TokenAt(corner, 0))) - centre.X;
  const platform::Extended dy = static_cast<platform::Extended>(decal(TokenAt(corner, 1))) - centre.Y;
  TPCBArc arc;
  arc.SetGeometry(centre, platform::RoundToInt(std::sqrt(dx * dx + dy * dy)), platform::RoundToInt(start * 10000),
                  platform::RoundToInt(end * 10000));
  arc.SetWidth(width);
  arc.SetLayer(kTopOverlay);
  footprint.AddArc(&arc);
}

// The stack lines of a PAD piece: level, size, shape word and its operands. Pin
// "0" is the footprint's default stack (identifier 1, shared by the terminals);
// any other pin gives the pad of that name a stack of its own.
void TPadsIntake::ReadDecalPadStack(TFootprint& footprint, const std::string& pin,
                                    const std::vector<std::string>& lines, std::size_t first,
                                    std::size_t last) const {
  TPadModuleSystem& table = footprint.GetPadModuleSystem();
  TPad* namedPad = nullptr;
  TPadModule* stack = nullptr;
  if (pin == "0") {
    stack = table.FindById(1);
  } else {
    // The pad must already be in the footprint, so the terminal lines have to come before the PAD
    // pieces; a piece for an unknown pin is ignored.
    namedPad = footprint.FindPadByDesignator(pin);
    if (namedPad == nullptr) return;
    // The new stack is assigned before the pad is asked for its stack. In the other order the
    // sizes below would be written to the stack that the terminals share.
    namedPad->SetPadStackId(table.AddNew());
    stack = namedPad->GetPadModule();
  }
  if (stack == nullptr) return;

  const auto decal = [this](const std::string& text) { return DecalToBoardUnits(text); };
  const auto degrees = [](const std::string& text) {
    platform::Extended value = 0;
    return platform::TryStrToFloat(text, value) ? value : platform::Extended(0);
  };
  std::vector<TPadsStackShape> shapes;
  std::int32_t drill = 0;
  // The largest orientation of the finger shapes, negative ones included; 0 when none.
  std::optional<platform::Extended> orientation;
  for (std::size_t k = first; k < last; ++k) {
    const std::vector<std::string> t = Tokens(lines[k], FirstTokenPos(lines[k]));
    TPadsStackShape shape;
    shape.Level = IntegerOf(TokenAt(t, 0));
    std::int32_t xSize = decal(TokenAt(t, 1));
    // The height is taken before the finger shapes replace xSize by their length. The line "-2 60
    // RF 90 120 0 30" gives height 60, length 120, orientation 90 and drill 30.
    const std::int32_t ySize = xSize;
    const std::string kind = TokenAt(t, 2);
    std::uint8_t pan = kPanRound;
    std::string drillText;
    bool known = true;
    if (platform::SameText(kind, "R") || platform::SameText(kind, "o")) {
      drillText = TokenAt(t, 3);
    } else if (platform::SameText(kind, "A")) {
      drillText = TokenAt(t, 4);
    } else if (platform::SameText(kind, "OF") || platform::SameText(kind, "RF")) {
      if (platform::SameText(kind, "RF")) pan = kPanRectangle;
      const platform::Extended read = degrees(TokenAt(t, 3));
      // The first angle is taken as it is and later ones compete with it. Starting from 0 instead
      // would lose negative angles: -90 and -45 must give -45, not 0.
      orientation = orientation ? std::max(*orientation, read) : read;
      xSize = decal(TokenAt(t, 4));
      drillText = TokenAt(t, 6);
    } else if (platform::SameText(kind, "S")) {
      pan = kPanRectangle;
      drillText = TokenAt(t, 3);
    } else {
      // An unknown shape word adds no drill and sets no shape, but the entry is still stored with
      // its level and its size.
      known = false;
    }
    if (known) {
      drill = std::max(drill, decal(drillText));
      shape.Pan.SetShape(pan);
    }
    shape.Pan.SetXSize(xSize);
    shape.Pan.SetYSize(ySize);
    shapes.push_back(shape);
  }
  if (!shapes.empty()) {
    // Without a drill and without one valid shape, each level gets 500000 units, which is 50 mil
    // at 10000 units per mil.
    if (drill == 0 && std::none_of(shapes.begin(), shapes.end(), [](const TPadsStackShape& s) { return s.Pan.IsValid(); })) {
      for (TPadsStackShape& s : shapes) {
        s.Pan.SetXSize(500000);
        s.Pan.SetYSize(500000);
      }
    }
    ApplyPadsStackShapes(*this, shapes, *stack);
  }
  stack->SetHoleSize(drill);
  stack->SetHoleYSize(drill);
  // A turn the other way round is kept as its equal within one turn (-90 as 270).
  const std::int32_t rotation = platform::RoundToInt(ReduceAngle(orientation.value_or(0), 360, true) * 10000);
  if (namedPad != nullptr) {
    namedPad->SetRotation(rotation);
    return;
  }
  // Pin "0" turns the pads that the footprint holds at this moment, those with a stack of their
  // own included. A PAD piece for a named pin that comes later replaces the angle for its pad.
  for (std::int32_t p = 0; p < footprint.GetPadCount(); ++p) footprint.GetPad(p)->SetRotation(rotation);
}

// Walks the section as a small state machine. While footprint is null, the next line that is not
// empty is a header and opens a decal; after that, terminals, outline pieces and PAD pieces fill
// it until an empty line hands it to the library. Each branch moves i past the lines it used, so a
// piece takes its corner or stack lines with it.
void TPadsIntake::ReadPadsDecals() {
  const std::vector<std::string>& lines = SectionLines[psPartDecal];
  TFotrelDatabase& library = Database.GetFootprintLibrary();
  std::unique_ptr<TFootprint> footprint;
  std::int32_t firstStack = 0;
  const auto decal = [this](const std::string& text) { return DecalToBoardUnits(text); };
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string& line = lines[i];
    if (footprint == nullptr) {
      // The section starts with an empty line after its header: it opens no decal.
      if (line.empty()) {
        ++i;
        continue;
      }
      footprint = std::make_unique<TFootprint>();
      const std::vector<std::string> header = Tokens(line, FirstTokenPos(line));
      footprint->SetName(TokenAt(header, 0));
      DecalUnit = TokenAt(header, 1);
      firstStack = 0;
      ++i;
      continue;
    }
    if (line.empty()) {
      library.AddOrFindFootprint(footprint.get());
      footprint.reset();
      DecalUnit.clear();
      // The line that closed the decal and two more empty ones after it end the section; a single
      // empty line only separates decals.
      if (i + 2 < lines.size() && lines[i + 1].empty() && lines[i + 2].empty()) break;
      ++i;
      continue;
    }
    if (IsTerminal(line)) {
      // Position 2 skips the T. "T-100 200 -100 200 3" gives the tokens -100, 200, -100, 200 and
      // 3, so the location is the first pair and the pin name is at index 4.
      const std::vector<std::string> t = Tokens(line, 2);
      const TPoint location{decal(TokenAt(t, 0)), decal(TokenAt(t, 1))};
      const std::string pin = TokenAt(t, 4);
      TPad* pad = nullptr;
      // The first terminal creates the stack, and the later ones are added with its identifier, so
      // one PAD piece for pin "0" sets the shapes of them all.
      if (firstStack == 0) {
        pad = footprint->AddNewPad();
        firstStack = pad->GetPadStackId();
      } else {
        TBasePad shared;
        shared.StorePadModuleID(firstStack);
        pad = footprint->AddPad(&shared);
      }
      pad->SetLocation(location);
      pad->SetDesignator(pin.empty() ? platform::IntToStr(pad->GetId()) : pin);
      std::int32_t number = 0;
      // A pin such as "A1" keeps its text as designator but cannot be a number, so the pad's
      // identifier stands in.
      pad->SetNumber(platform::TryStrToInt(pin, number) ? number : pad->GetId());
      ++i;
      continue;
    }
    const std::vector<std::string> header = Tokens(line, FirstTokenPos(line));
    const std::string word = TokenAt(header, 0);
    const std::int32_t corners = IntegerOf(TokenAt(header, 1));
    if (platform::SameText(word, "OPEN") || platform::SameText(word, "CLOSED") || platform::SameText(word, "CIRCLE")) {
      std::vector<std::vector<std::string>> points;
      std::size_t next = i + 1;
      // The count in the piece header is limited by the lines that exist, so a count that is too
      // large ends at the section's last line.
      for (std::int32_t k = 0; k < corners && next < lines.size(); ++k, ++next) {
        points.push_back(Tokens(lines[next], FirstTokenPos(lines[next])));
      }
      if (platform::SameText(word, "CIRCLE")) {
        if (points.size() >= 2) {
          // The two corners are the ends of a horizontal diameter: x values of -50 and 50 give
          // centre 0 and radius 50. The y value comes from the first corner.
          const std::int32_t x1 = decal(TokenAt(points[0], 0));
          const std::int32_t x2 = decal(TokenAt(points[1], 0));
          TPCBCircle circle;
          circle.SetCenter({platform::RoundToInt((static_cast<platform::Extended>(x1) + x2) / 2),
                            decal(TokenAt(points[0], 1))});
          circle.SetRadius(platform::RoundToInt(std::abs(static_cast<platform::Extended>(x2) - x1) / 2));
          circle.SetLayer(kTopOverlay);
          circle.SetKeepout(1);
          footprint->AddCircle(&circle);
        }
      } else {
        const std::int32_t width = decal(TokenAt(header, 2));
        const bool closed = platform::SameText(word, "CLOSED");
        // Each corner is joined to the next, so n corners give n - 1 lines or arcs. No closing
        // line is added; a closed outline has to repeat its first corner as its last.
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
          const std::vector<std::string>& p = points[k];
          // More than two tokens mark an arc corner. Its end follows from the sweep, so the next
          // corner is not needed to draw it.
          if (p.size() > 2) {
            AddDecalArc(*footprint, p, closed, width);
            continue;
          }
          TPCBLine segment;
          segment.SetStartPoint({decal(TokenAt(points[k], 0)), decal(TokenAt(points[k], 1))});
          segment.SetEndPoint({decal(TokenAt(points[k + 1], 0)), decal(TokenAt(points[k + 1], 1))});
          segment.SetWidth(width);
          segment.SetLayer(kTopOverlay);
          footprint->AddLine(&segment);
        }
      }
      i = next;
      continue;
    }
    if (platform::SameText(word, "PAD")) {
      // The stack lines run to the next PAD line, an empty line or the end.
      std::size_t next = i + 1;
      while (next < lines.size() && !lines[next].empty() &&
             !platform::SameText(TokenAt(Tokens(lines[next], FirstTokenPos(lines[next])), 0), "PAD")) {
        ++next;
      }
      ReadDecalPadStack(*footprint, TokenAt(header, 1), lines, i + 1, next);
      i = next;
      continue;
    }
    // Lines that belong to no known piece are passed over one at a time.
    ++i;
  }
}

}  // namespace board
