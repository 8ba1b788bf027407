#pragma once
// What the wizard tests share: lengths written in mil, a footprint generated from
// a wizard input changed by a setup, and the footprint's pads, lines and arcs as
// plain values to compare.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/model/footprints/Footprint.h"
#include "libraries/footprint/wizards/WizardComp.h"
#include "libraries/footprint/wizards/WizardGenerators.h"

namespace fotrel::testing {

// A length in mil as the coordinate units it stands for (37.5 mil is 375000).
inline std::int32_t Mil(double mil) { return static_cast<std::int32_t>(std::llround(mil * 10000)); }

using TSetup = std::function<void(TWizardComp&)>;

// A new footprint filled by the generator of `kind` from a fresh input changed by
// `setup`. The unit is the first item of the kind page's unit list, as the page
// stores it before any generator runs.
inline std::unique_ptr<board::TFootprint> Generated(std::int32_t kind, const TSetup& setup = {}) {
  TWizardComp wizard;
  wizard.SetKind(kind);
  wizard.SetUnits(kImperialUnits);
  if (setup) setup(wizard);
  auto footprint = std::make_unique<board::TFootprint>();
  GenerateWizardFootprint(footprint.get(), wizard);
  return footprint;
}

// A segment, in coordinate units.
struct TSegment {
  std::int32_t X1, Y1, X2, Y2;
  friend bool operator==(const TSegment&, const TSegment&) = default;
};
// A segment written in mil.
inline std::ostream& operator<<(std::ostream& out, const TSegment& s) {
  return out << "(" << s.X1 << ", " << s.Y1 << ")-(" << s.X2 << ", " << s.Y2 << ")";
}
inline TSegment S(double x1, double y1, double x2, double y2) { return {Mil(x1), Mil(y1), Mil(x2), Mil(y2)}; }

inline std::vector<TSegment> LinesOf(const board::TFootprint& footprint) {
  std::vector<TSegment> lines;
  for (std::int32_t i = 0; i < footprint.GetLineCount(); ++i) {
    const board::TPCBLine* line = footprint.GetLine(i);
    lines.push_back({line->GetStartPoint().X, line->GetStartPoint().Y, line->GetEndPoint().X, line->GetEndPoint().Y});
  }
  return lines;
}

// The closed path through the points (mil) as segments.
inline std::vector<TSegment> Closed(const std::vector<std::pair<double, double>>& points) {
  std::vector<TSegment> lines;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& a = points[i];
    const auto& b = points[(i + 1) % points.size()];
    lines.push_back(S(a.first, a.second, b.first, b.second));
  }
  return lines;
}

// A pad as its designator, number and place.
struct TPadPlace {
  std::string Designator;
  std::int32_t Number;
  TPoint Location;
  friend bool operator==(const TPadPlace&, const TPadPlace&) = default;
};
inline std::ostream& operator<<(std::ostream& out, const TPadPlace& p) {
  return out << p.Designator << " #" << p.Number << " at (" << p.Location.X << ", " << p.Location.Y << ")";
}
inline TPadPlace P(std::string designator, std::int32_t number, double x, double y) {
  return {std::move(designator), number, {Mil(x), Mil(y)}};
}
inline TPadPlace PlaceOf(const board::TPad& pad) { return {pad.GetDesignator(), pad.GetNumber(), pad.GetLocation()}; }

inline std::vector<TPadPlace> PadsOf(const board::TFootprint& footprint) {
  std::vector<TPadPlace> pads;
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) pads.push_back(PlaceOf(*footprint.GetPad(i)));
  return pads;
}

}  // namespace fotrel::testing
