/*
 * Turns the holes of one drill layer pair into Gerber text, drawn throughout with a single
 * aperture. PlotDrillDrawing resets the word state, then collects the holes, which also fixes the
 * mirror axis, and only then draws marks with a legend or plain crosses. Hole and legend positions
 * pass through Placed for mirroring. Strokes go out through Move and Draw and lettering as filled
 * regions, all sharing one word state, so a repeated coordinate can be left out. Holes are grouped
 * by size before a drawing, because a group's index picks both its mark and its legend row.
 */
#include "board/editor/outputs/GerberDrillPlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "board/editor/outputs/GerberSetup.h"
#include "board/editor/outputs/GerberWriter.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

constexpr std::int32_t kDrillAperture = 50000;     // 5 mil
constexpr std::int32_t kMarkHeight = 500000;       // 50 mil
constexpr std::int32_t kLegendRow = 1500000;       // 150 mil
constexpr std::size_t kSymbolCount = 38;

// A half, rounded to the nearest unit with an exact half to the even neighbour.
std::int32_t HalfToEven(std::int64_t v) {
  // Division truncates toward zero, so an odd v leaves h short by a half; h moves away from zero
  // only when it is odd itself. 5 gives 2, 7 gives 4 and -7 gives -4.
  std::int64_t h = v / 2;
  if (v % 2 != 0 && h % 2 != 0) h += v > 0 ? 1 : -1;
  return static_cast<std::int32_t>(h);
}

// The corners of each symbol, two letters a corner: A = -H, B = -Q, 0, C = +Q, D = +H.
constexpr std::array<std::string_view, kSymbolCount> kSymbols = {
    "ADDDDAAAAD", "ACDCDBABAC", "BDCDCABABD", "AADA0DAA", "ADDD0AAD", "DDDAA0DD", "ADAAD0AD", "ADAADAAD",
    "ADAADDAD", "DDDAAADD", "DDDAADDD", "0DA00AD00D", "", "DDA0DA", "ADD0AA", "AD0ADD", "AA0DDA",
    "DDA0DAC0DD", "ADD0AAB0AD", "AD0ADD0CAD", "AA0DDA0BAA", "A0BACAD0CDBDA0", "AADACDBDAA", "ADDDCABAAD",
    "DDDAABACDD", "ADAADBDCAD", "A0AADAD00DA0", "A0ADDDD00AA0", "0DDDDA0AA00D", "0DADAA0AD00D",
    "0DBCACB0AA0BDAC0DCCC0D", "0CADB0AA0BDAC0DD0C", "ADB0AADAC0DDAD", "ADAA0BDADD0CAD", "0DA0AADADD0D",
    "0DADAADAD00D", "ADA00ADADDAD", "ADAA0AD0DDAD"};

// A hole size in mils as the shortest exact decimal ("30", "12.5").
std::string MilText(std::int32_t units) {
  std::string text = std::to_string(std::abs(units) / 10000);
  std::int32_t fraction = std::abs(units) % 10000;
  if (fraction != 0) {
    // Adding 10000 keeps the fraction's leading zeros: 300500 has the fraction 500, "10500"
    // becomes "0500", and the result is "30.05". The fraction is not zero here, so the trimming
    // loop always meets a digit to stop at.
    std::string digits = std::to_string(10000 + fraction).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return units < 0 ? "-" + text : text;
}

// The size mark of a hole: its size in whole mils, an exact half to the even neighbour.
std::string RoundedMilText(std::int32_t units) {
  const std::int64_t whole = units / 10000, rest = units % 10000;
  std::int64_t mils = whole;
  // 125000 is 12 and a half and stays 12; 135000 is 13 and a half and becomes 14.
  if (rest > 5000 || (rest == 5000 && whole % 2 != 0)) ++mils;
  if (rest < -5000 || (rest == -5000 && whole % 2 != 0)) --mils;
  return std::to_string(mils);
}

}  // namespace

std::vector<TPoint> DrillSymbolOffsets(std::size_t number, std::int32_t h, std::int32_t q) {
  std::vector<TPoint> points;
  if (number < 1 || number > kSymbolCount) return points;
  const std::string_view code = kSymbols[number - 1];
  const auto value = [&](char c) {
    switch (c) {
      case 'A': return -h;
      case 'B': return -q;
      case 'C': return q;
      case 'D': return h;
      default: return 0;
    }
  };
  // Two letters make one corner, X then Y: "AD" is (-h, +h). The empty entry of symbol 13 yields
  // no corners.
  for (std::size_t i = 0; i + 1 < code.size(); i += 2) points.push_back({value(code[i]), value(code[i + 1])});
  return points;
}

std::string DrillGroupLetter(std::size_t group) {
  if (group >= 1 && group <= 26) return std::string(1, static_cast<char>('a' + group - 1));
  // Further groups: a lower-case letter and a capital, then the group's number.
  const std::size_t k = group - 27;
  // Group 27 is "aA", 28 is "aB", 53 is "bA" and 702 is "zZ"; from 703 on the number itself is the
  // label. For a group below 27 the unsigned k wraps round, so the test on group has to stay
  // beside the one on k.
  if (group > 26 && k < 26 * 26)
    return {static_cast<char>('a' + k / 26), static_cast<char>('A' + k % 26)};
  return std::to_string(group);
}

// The board, set-up and format are held by reference and the tracer by plain pointer, so all of
// them must outlive this object.
TDrillPlot::TDrillPlot(const TBrevanDatabase& board, const TGerberSetup& setup, const TGerberNumberFormat& format,
                       TTextTracer* tracer)
    : Board(board), Setup(setup), Format(format), Tracer(tracer) {}

void TDrillPlot::CollectHoles(std::int32_t first, std::int32_t second) {
  Pads.clear();
  Vias.clear();
  // Pad holes count for the outer pair in either order, while a via below must match first and
  // second in the order given.
  if ((first == kTopLayer && second == kBottomLayer) || (first == kBottomLayer && second == kTopLayer)) {
    const TComponentSystem& components = Board.GetComponentSystem();
    const TPCBComponentClass* all = components.GetClassCount() > 0 ? components.GetClass(0) : nullptr;
    for (std::int32_t c = 0; all != nullptr && c < all->GetComponentCount(); ++c) {
      const TPCBComponent* component = all->GetComponent(c);
      for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
        const TElecPad* pad = component->GetPad(p);
        if (pad->GetHoleSize() > 0) Pads.push_back({pad->GetHoleSize(), pad->GetPosition()});
      }
    }
  }
  const TNetSystem& nets = Board.GetNetSystem();
  const TNetClass* all = nets.GetClassCount() > 0 ? nets.GetClass(0) : nullptr;
  for (std::int32_t n = 0; all != nullptr && n < all->GetNetCount(); ++n) {
    const TSingleNet* net = all->GetNet(n);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      const TTrack* track = net->GetTrack(t);
      for (std::int32_t v = 0; v < track->GetViaCount(); ++v) {
        const TElecVia* via = track->GetVia(v);
        if (via->GetStartLayer() == first && via->GetEndLayer() == second && via->GetHoleSize() > 0)
          Vias.push_back({via->GetHoleSize(), via->GetPosition()});
      }
    }
  }
  // The mirror axis: the middle of the box of all hole centres.
  AxisX = 0;
  bool any = false;
  std::int32_t low = 0, high = 0;
  for (const auto* list : {&Pads, &Vias}) {
    for (const TPadOrViaInfo& hole : *list) {
      low = any ? std::min(low, hole.Position.X) : hole.Position.X;
      high = any ? std::max(high, hole.Position.X) : hole.Position.X;
      any = true;
    }
  }
  // Summed in 64 bits, since two large coordinates of the same sign could overflow 32. With no
  // holes the axis stays at 0.
  if (any) AxisX = static_cast<std::int32_t>((static_cast<std::int64_t>(low) + high) / 2);
}

void TDrillPlot::GroupHolesBySize() {
  std::vector<TPadOrViaInfo> all = Pads;
  all.insert(all.end(), Vias.begin(), Vias.end());
  // The stable sort keeps pads ahead of vias, and each in collection order, within one size. Equal
  // sizes end up adjacent, so the loop below need only compare each hole with the group it last
  // opened.
  std::stable_sort(all.begin(), all.end(),
                   [](const TPadOrViaInfo& a, const TPadOrViaInfo& b) { return a.HoleSize > b.HoleSize; });
  Groups.clear();
  for (const TPadOrViaInfo& hole : all) {
    if (Groups.empty() || Groups.back().front().HoleSize != hole.HoleSize) Groups.emplace_back();
    Groups.back().push_back(hole);
  }
}

// Reflects X about AxisX, so CollectHoles must have run for this pair: with the axis at 300, X 100
// becomes 500. Y never changes.
TPoint TDrillPlot::Placed(TPoint p) const {
  if (Mirror) p.X = static_cast<std::int32_t>(2 * static_cast<std::int64_t>(AxisX) - p.X);
  return p;
}

void TDrillPlot::Move(TPoint p, bool first) { WriteCoordinate(Setup, Format, Words, p, "D02*", first); }
void TDrillPlot::Draw(TPoint p) { WriteCoordinate(Setup, Format, Words, p, "D01*", false); }

// `centre` is already placed: the symbol's own corners are mirrored with the plot.
void TDrillPlot::PlotSymbol(TPoint centre, std::size_t number) {
  // The stroke adds half an aperture on each side, so the aperture's width is taken off first. A
  // symbol size of 500000 gives h = 225000, and with the stroke's 25000 the mark reaches 250000
  // from its centre.
  const std::int32_t h = HalfToEven(static_cast<std::int64_t>(Setup.GetDrillSymbolSize()) - kDrillAperture);
  const std::int32_t q = HalfToEven(h);
  if (number == 13) {
    std::string& out = *Words.Out;
    Move({centre.X + h, centre.Y}, true);
    out += "G03*";
    out += kGerberLineEnd;
    out += "X" + Format.Number(static_cast<std::int64_t>(centre.X) + h) + "Y" + Format.Number(centre.Y);
    out += (h < 0 ? "I" : "I-") + Format.Number(std::abs(static_cast<std::int64_t>(h))) + "J0D01*";
    out += kGerberLineEnd;
    // G03 stays in force until changed, so linear mode is restored before the next stroke.
    out += "G01*";
    out += kGerberLineEnd;
    // The arc line is not a plain coordinate line: the next line writes its words in full.
    Words.Forget();
    return;
  }
  const std::vector<TPoint> corners = DrillSymbolOffsets(number, h, q);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const std::int32_t dx = Mirror ? -corners[i].X : corners[i].X;
    const TPoint p{centre.X + dx, centre.Y + corners[i].Y};
    if (i == 0) Move(p, true);
    else Draw(p);
  }
}

// Overwrites the location and string of the text passed in, so one object serves many marks. `at`
// must already be placed; Mirror goes to the tracer for the lettering itself.
void TDrillPlot::PlotText(TPCBText& text, TPoint at, const std::string& string) {
  if (Tracer == nullptr || string.empty()) return;
  text.SetLocation(at);
  text.SetText(string);
  for (const auto& polygon : Tracer->Trace(text, Mirror)) {
    // Fewer than three points enclose no area, and WriteRegion reads the first point
    // unconditionally, so an empty outline must not reach it.
    if (polygon.size() >= 3) WriteRegion(Setup, Format, Words, polygon);
  }
}

namespace {

std::unique_ptr<TPCBText> MarkText() {
  auto text = std::make_unique<TPCBText>();
  text->SetLayer(kTopLayer);
  text->SetHeight(kMarkHeight);
  platform::CanvasFont font;
  font.Name = "Times New Roman";
  font.Charset = 50;
  font.Pitch = platform::FontPitch::Default;
  font.Color = platform::clBlack;
  text->SetFont(font);
  text->SetMirror(0);
  return text;
}

}  // namespace

void TDrillPlot::PlotDrawing() {
  // Must come before the marks and the legend: both use index + 1 as the symbol number or letter,
  // which is what ties a mark to its row.
  GroupHolesBySize();
  const std::uint8_t kind = Setup.GetDrillSymbolKind();
  if (kind == 0) {
    // Only as many groups as there are symbols are marked; holes of later, smaller sizes get none
    // here, though their legend rows still list count and size.
    for (std::size_t g = 0; g < Groups.size() && g < kSymbolCount; ++g) {
      for (const TPadOrViaInfo& hole : Groups[g]) PlotSymbol(Placed(hole.Position), g + 1);
    }
  } else {
    auto text = MarkText();
    text->SetHeight(Setup.GetDrillSymbolSize());
    if (kind == 1) {
      for (const auto* list : {&Pads, &Vias})
        for (const TPadOrViaInfo& hole : *list) PlotText(*text, Placed(hole.Position), RoundedMilText(hole.HoleSize));
    } else if (kind == 2) {
      for (std::size_t g = 0; g < Groups.size(); ++g) {
        for (const TPadOrViaInfo& hole : Groups[g])
          if (hole.HoleSize > 0) PlotText(*text, Placed(hole.Position), DrillGroupLetter(g + 1));
      }
    }
  }
  PlotLegend();
}

void TDrillPlot::PlotLegend() {
  if (Groups.empty()) return;
  const TPCBText* marker = nullptr;
  const auto& planar = Board.GetPlanarSystem();
  // The first text on the drill drawing layer that reads ".legend" in any letter case sets the
  // table's origin. The length test comes first so that the comparison can index seven characters.
  for (std::int32_t i = 0; i < planar.GetTextCount() && marker == nullptr; ++i) {
    const TPCBText* t = planar.GetText(i);
    if (t->GetLayer() != kDrillDrawing || t->GetText().size() != 7) continue;
    bool same = true;
    for (std::size_t k = 0; k < 7; ++k)
      same = same && std::tolower(static_cast<unsigned char>(t->GetText()[k])) == ".legend"[k];
    if (same) marker = t;
  }
  if (marker == nullptr) return;
  const TPoint origin = marker->GetLocation();
  const std::uint8_t kind = Setup.GetDrillSymbolKind();
  auto text = MarkText();
  std::size_t total = 0;
  // Runs from the smallest size to the largest; the decrement inside the test lets the unsigned
  // index reach 0 without wrapping.
  for (std::size_t k = Groups.size(); k-- > 0;) {
    const auto& group = Groups[k];
    total += group.size();
    const std::int32_t size = group.front().HoleSize;
    // Row k lies (k + 1) * 150 mil above the marker in Y. With three groups and the marker at Y 0,
    // the rows are at 4500000, 3000000 and 1500000, and the totals take Y 0.
    const std::int32_t y = static_cast<std::int32_t>(origin.Y + static_cast<std::int64_t>(k + 1) * kLegendRow);
    const auto at = [&](std::int32_t dx) { return Placed({origin.X + dx, y}); };
    if (kind == 0) {
      PlotSymbol(at(0), k + 1);
    } else {
      // This height also holds for the row's other columns and for the totals; with graphic
      // symbols they keep MarkText's 50 mil.
      text->SetHeight(Setup.GetDrillSymbolSize());
      PlotText(*text, at(0), kind == 1 ? RoundedMilText(size) : DrillGroupLetter(k + 1));
    }
    // The columns stand 200, 600 and 1300 mil from the marker: hole count, size in mils, size in
    // millimetres. In a mirrored plot they run the other way, as `at` places each point.
    PlotText(*text, at(2000000), std::to_string(group.size()));
    PlotText(*text, at(6000000), MilText(size) + "mil");
    PlotText(*text, at(13000000), ExactLengthText(size, 1) + "mm");
  }
  PlotText(*text, Placed({origin.X + 2000000, origin.Y}), std::to_string(total));
  PlotText(*text, Placed({origin.X + 6000000, origin.Y}), "Total");
}

void TDrillPlot::PlotGuide() {
  for (const auto* list : {&Pads, &Vias}) {
    bool first = true;
    for (const TPadOrViaInfo& hole : *list) {
      // Each arm spans the hole's diameter: a hole of 300000 is crossed from -150000 to +150000
      // about its centre.
      const std::int32_t r = HalfToEven(hole.HoleSize);
      const TPoint c = Placed(hole.Position);
      Move({c.X - r, c.Y}, first);
      Draw({c.X + r, c.Y});
      Move({c.X, c.Y + r}, false);
      Draw({c.X, c.Y - r});
      first = false;
    }
  }
}

void TDrillPlot::PlotDrillDrawing(std::string& out, std::int32_t first, std::int32_t second, bool mirror, int kind) {
  // A fresh word state keeps the first coordinates from being shortened against an earlier plot.
  // Out and Mirror must be set before anything is drawn, and the aperture selected ahead of the
  // first stroke. Text is appended, so what `out` already holds stays.
  Words = TWords{};
  Words.Out = &out;
  Mirror = mirror;
  out += Setup.GetG54OnApertureChange() == 1 ? "G54D10*" : "D10*";
  out += kGerberLineEnd;
  CollectHoles(first, second);
  if (kind == 1) PlotDrawing();
  else PlotGuide();
}

}  // namespace board
