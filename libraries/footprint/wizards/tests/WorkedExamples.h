/*
 * Builds a table of named footprints with literal expected values and finds one by name. An
 * entry's kind and setup can go straight to Generated, and the resulting footprint is turned into
 * plain values by PadsOf, LinesOf and ArcsOf, which compare with the entry's own by exact
 * equality. The helpers S, P, A and Closed take mil and store coordinate units, so both sides use
 * the same integers. Because vectors are compared element by element, the order of lines and arcs
 * and the direction of each line are part of what is expected.
 */
#pragma once
// The generators' worked examples and edge cases: for each, the kind, the change
// to a fresh wizard input, and the footprint expected (pads by list index, every
// line and arc). The generator tests check the generators against them; the
// wizard page tests check whole wizard runs against the defaults' examples.

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "libraries/footprint/wizards/tests/WizardTesting.h"

namespace fotrel::testing {

// An arc: centre, radius (mil) and angles (1/10000 degree).
struct TArcShape {
  // Centre and radius are held in coordinate units, 10000 to the mil, as A converts them; the
  // angles are kept as given, so 900000 is 90 degrees.
  std::int32_t X, Y, Radius, Start, End;
  friend bool operator==(const TArcShape&, const TArcShape&) = default;
  friend std::ostream& operator<<(std::ostream& out, const TArcShape& a) {
    return out << "(" << a.X << ", " << a.Y << ") r " << a.Radius << " " << a.Start << ".." << a.End;
  }
};
// Only the lengths are converted: A(300, 80, 25, 1800000, 3600000) stores 3000000, 800000 and
// 250000 and leaves both angles alone.
inline TArcShape A(double x, double y, double radius, std::int32_t start, std::int32_t end) {
  return {Mil(x), Mil(y), Mil(radius), start, end};
}
// Angles are taken as the footprint holds them, without reducing a whole turn, so an end angle of
// 3600000 does not equal one of 0.
inline std::vector<TArcShape> ArcsOf(const board::TFootprint& footprint) {
  std::vector<TArcShape> arcs;
  for (std::int32_t i = 0; i < footprint.GetArcCount(); ++i) {
    const board::TPCBArc* arc = footprint.GetArc(i);
    arcs.push_back({arc->GetCenterX(), arc->GetCenterY(), arc->GetRadius(), arc->GetStartAngle(), arc->GetEndAngle()});
  }
  return arcs;
}

// An empty Pads map only means that no pad is spelled out, as in SopMetricInsets with its ten
// pads. Empty Lines or Arcs mean that the footprint has none.
struct TExample {
  std::string Name;
  std::int32_t Kind;
  // Empty when the kind's defaults are the example; test it before calling, as Generated does.
  TSetup Setup;
  // Kept apart from Pads, which may name a few pads or none of them.
  std::int32_t PadCount;
  std::map<std::int32_t, TPadPlace> Pads;  // by list index; the pads worth naming
  std::vector<TSegment> Lines;             // all lines in order
  std::vector<TArcShape> Arcs;             // all arcs in order
};

// Keys start at 0 while pad numbers usually start at 1, so P("1", ...) lands under key 0.
inline std::map<std::int32_t, TPadPlace> AllPads(const std::vector<TPadPlace>& pads) {
  std::map<std::int32_t, TPadPlace> byIndex;
  for (std::size_t i = 0; i < pads.size(); ++i) byIndex.emplace(static_cast<std::int32_t>(i), pads[i]);
  return byIndex;
}

// With five rows from 0 to -400 the body ends 80 mil past the outer pads, at 80 and -480, and lies
// 80 mil inside the columns at 0 and 600. The top edge leaves 275 to 325 open, which is the width
// of the notch arc of radius 25 around x 300.
inline const std::vector<TSegment> kDipOutline = {S(80, 80, 80, -480), S(80, -480, 520, -480), S(520, -480, 520, 80),
                                          S(520, 80, 325, 80), S(275, 80, 80, 80)};
// The same idea with 50 mil past the rows and 85 mil inside the columns. The last segment runs
// from the corner to the notch, where the DIP's runs from the notch to the corner; turning it
// round would break the comparison.
inline const std::vector<TSegment> kSopOutline = {S(85, 50, 85, -450), S(85, -450, 515, -450), S(515, -450, 515, 50),
                                          S(515, 50, 325, 50), S(85, 50, 275, 50)};
// The capacitor's default axial body.
inline const std::vector<TSegment> kAxialBody = {
    S(81.25, 0, 165.625, 0),     S(165.625, 0, 165.625, 100),   S(165.625, 100, 334.375, 100),
    S(334.375, 100, 334.375, 0), S(334.375, 0, 418.75, 0),       S(334.375, 0, 334.375, -100),
    S(334.375, -100, 165.625, -100), S(165.625, -100, 165.625, 0)};

// Takes the lines by value, so the shared outline stays as it is. The polarity mark goes to the
// end, where the expected order has it: the eight lines of kAxialBody become ten.
inline std::vector<TSegment> Plus(std::vector<TSegment> lines, std::initializer_list<TSegment> mark) {
  lines.insert(lines.end(), mark);
  return lines;
}

// Builds the whole table anew on each call. Names must be unique, since Example returns the first
// match. In the grid kinds a pad's number counts empty places too: in BgaDefaults B3 is 13 at
// index 12, and the next pad in the list is B5 with number 15. In the staggered kinds one grid
// comes first in the list and the other follows, so pad 2 of SbgaDefaults is at index 32.
inline std::vector<TExample> Examples() {
  // Leaves the mounting alone, as a fresh input is already through hole. The examples show that
  // case matters for the lead style, where "radial" makes no pads, but not for the polarity, where
  // "polarised" still draws the mark.
  auto capacitor = [](const char* style, const char* geometry, const char* polarity) {
    return [=](TWizardComp& w) {
      w.GetCapacitorThroughHole().SetLeadStyle(style);
      w.GetCapacitorThroughHole().SetOutlineGeometry(geometry);
      w.GetCapacitorThroughHole().SetPolarity(polarity);
    };
  };
  // Straight sides from pad to pad at 100 mil above and below; the arcs below close the two ends.
  const std::vector<TSegment> oval = {S(0, 100, 500, 100), S(0, -100, 500, -100)};
  // Half circles around the pads at 0 and 500. The second runs from 2700000 through zero to
  // 900000, so an end angle smaller than its start is normal here.
  const std::vector<TArcShape> ovalArcs = {A(0, 0, 100, 900000, 2700000), A(500, 0, 100, 2700000, 900000)};
  // The body reaches 62.5 mil past the pads at 0 and 500. Closed adds the fourth side, back from
  // the last point to the first.
  const std::vector<TSegment> radialRectangle = Closed({{-62.5, 100}, {562.5, 100}, {562.5, -100}, {-62.5, -100}});
  const TPadPlace pad1 = P("1", 1, 0, 0);
  const TPadPlace pad2 = P("2", 2, 500, 0);
  // Odd pad counts differ by kind. For a DIP the half count is rounded with ties to even: 11 gives
  // 5.5, so 6 a side and 12 pads, while 9 gives 4.5, so 4 a side and 8 pads. The body's bottom
  // still fits the count asked for: 11 pads give (5.5 - 1) * 100 + 80 = 530 mil down, 9 give 430.
  // A SOP drops the odd pin, so 11 give 10 pads and the default outline, but a single pin stays.
  return {
      {"DipDefaults", wkDIP, {}, 10,
       AllPads({P("1", 1, 0, 0), P("2", 2, 0, -100), P("3", 3, 0, -200), P("4", 4, 0, -300), P("5", 5, 0, -400),
                P("6", 6, 600, -400), P("7", 7, 600, -300), P("8", 8, 600, -200), P("9", 9, 600, -100),
                P("10", 10, 600, 0)}),
       kDipOutline, {A(300, 80, 25, 1800000, 3600000)}},
      {"DipTwoPadsBodyBottomAtTheInset", wkDIP, [](TWizardComp& w) { w.GetDIP().SetPadCount(2); }, 2,
       AllPads({P("1", 1, 0, 0), P("2", 2, 600, 0)}),
       {S(80, 80, 80, -80), S(80, -80, 520, -80), S(520, -80, 520, 80), S(520, 80, 325, 80), S(275, 80, 80, 80)},
       {A(300, 80, 25, 1800000, 3600000)}},
      {"DipElevenPadsRoundToTwelve", wkDIP, [](TWizardComp& w) { w.GetDIP().SetPadCount(11); }, 12,
       {{5, P("6", 6, 0, -500)}, {6, P("7", 7, 600, -500)}, {11, P("12", 12, 600, 0)}},
       {S(80, 80, 80, -530), S(80, -530, 520, -530), S(520, -530, 520, 80), S(520, 80, 325, 80), S(275, 80, 80, 80)},
       {A(300, 80, 25, 1800000, 3600000)}},
      {"DipNinePadsRoundToEight", wkDIP, [](TWizardComp& w) { w.GetDIP().SetPadCount(9); }, 8,
       {{3, P("4", 4, 0, -300)}, {4, P("5", 5, 600, -300)}},
       {S(80, 80, 80, -430), S(80, -430, 520, -430), S(520, -430, 520, 80), S(520, 80, 325, 80), S(275, 80, 80, 80)},
       {A(300, 80, 25, 1800000, 3600000)}},
      {"SopDefaults", wkSOP, {}, 10,
       AllPads({P("1", 1, 0, 0), P("2", 2, 0, -100), P("3", 3, 0, -200), P("4", 4, 0, -300), P("5", 5, 0, -400),
                P("6", 6, 600, 0), P("7", 7, 600, -100), P("8", 8, 600, -200), P("9", 9, 600, -300),
                P("10", 10, 600, -400)}),
       kSopOutline, {A(300, 50, 25, 1800000, 3600000)}},
      {"SopMetricInsets", wkSOP, [](TWizardComp& w) { w.SetUnits(kMetricUnits); }, 10, {},
       {S(84.9998, 49.9999, 84.9998, -449.9999), S(84.9998, -449.9999, 515.0002, -449.9999),
        S(515.0002, -449.9999, 515.0002, 49.9999), S(515.0002, 49.9999, 325, 49.9999),
        S(84.9998, 49.9999, 275, 49.9999)},
       {A(300, 49.9999, 25, 1800000, 3600000)}},
      {"SopOddCountLosesAPin", wkSOP, [](TWizardComp& w) { w.GetSOP().SetPadCount(11); }, 10,
       {{9, P("10", 10, 600, -400)}}, kSopOutline, {A(300, 50, 25, 1800000, 3600000)}},
      {"SopOnePinAlone", wkSOP, [](TWizardComp& w) { w.GetSOP().SetPadCount(1); }, 1, {{0, P("1", 1, 0, 0)}},
       {S(85, 50, 85, 50), S(85, 50, 515, 50), S(515, 50, 515, 50), S(515, 50, 325, 50), S(85, 50, 275, 50)},
       {A(300, 50, 25, 1800000, 3600000)}},
      {"EdgeConnectorNoFingers", wkEdgeConnector, [](TWizardComp& w) { w.GetEdgeConnector().SetPadCount(0); }, 2,
       AllPads({P("A0", 0, 0, 0), P("B0", 0, 0, 0)}), {}, {}},
      {"EdgeConnectorDefaults", wkEdgeConnector, {}, 50,
       {{0, P("A25", 25, 0, 0)}, {1, P("A1", 1, 2400, 0)}, {2, P("A2", 2, 2300, 0)}, {24, P("A24", 24, 100, 0)},
        {25, P("B25", 50, 0, 0)}, {26, P("B1", 26, 2400, 0)}, {49, P("B24", 49, 100, 0)}},
       {}, {}},
      {"EdgeConnectorLeftToRight", wkEdgeConnector, [](TWizardComp& w) { w.GetEdgeConnector().SetNamingOrder(1); },
       50, {{0, P("A1", 1, 0, 0)}, {9, P("A10", 10, 900, 0)}, {24, P("A25", 25, 2400, 0)}, {25, P("B1", 26, 0, 0)}},
       {}, {}},
      {"EdgeConnectorOneFinger", wkEdgeConnector, [](TWizardComp& w) { w.GetEdgeConnector().SetPadCount(1); }, 2,
       AllPads({P("A1", 1, 0, 0), P("B1", 2, 0, 0)}), {}, {}},
      {"BgaDefaults", wkBGA, {}, 56,
       {{0, P("A1", 1, 0, 0)}, {9, P("A10", 10, 900, 0)}, {10, P("B1", 11, 0, -100)}, {12, P("B3", 13, 200, -100)},
        {13, P("B5", 15, 400, -100)}, {55, P("K10", 100, 900, -900)}},
       Closed({{-75, 37.5}, {-75, -975}, {975, -975}, {975, 75}, {-37.5, 75}}), {}},
      {"BgaOneRow", wkBGA, [](TWizardComp& w) { w.GetBGA().SetPadCount(1); }, 1, {{0, P("A1", 1, 0, 0)}},
       Closed({{-75, 37.5}, {-75, -75}, {75, -75}, {75, 75}, {-37.5, 75}}), {}},
      {"SbgaDefaults", wkSBGA, {}, 48,
       {{0, P("1", 1, 0, 0)}, {1, P("3", 3, 100, 0)}, {5, P("11", 11, 500, 0)}, {6, P("12", 12, 0, -100)},
        {32, P("2", 2, 50, -50)}, {47, P("54", 54, 450, -450)}},
       Closed({{-75, 37.5}, {-75, -575}, {575, -575}, {575, 75}, {-37.5, 75}}), {}},
      {"PgaDefaults", wkPGA, {}, 56,
       {{0, P("1", 1, 0, 0)}, {10, P("11", 11, 0, -100)}, {12, P("13", 13, 200, -100)}, {13, P("15", 15, 400, -100)},
        {55, P("100", 100, 900, -900)}},
       Closed({{-75, 37.5}, {-75, -975}, {975, -975}, {975, 75}, {-37.5, 75}}), {}},
      {"SpgaDefaults", wkSPGA, {}, 48,
       {{0, P("1", 1, 0, 0)}, {1, P("3", 3, 100, 0)}, {32, P("2", 2, 50, -50)}},
       Closed({{-75, 37.5}, {-75, -575}, {575, -575}, {575, 75}, {-37.5, 75}}), {}},
      {"QuadDefaults", wkQUAD, {}, 40,
       {{0, P("1", 1, 0, 0)}, {9, P("10", 10, 0, -450)}, {10, P("11", 11, 150, -600)}, {19, P("20", 20, 600, -600)},
        {20, P("21", 21, 750, -450)}, {29, P("30", 30, 750, 0)}, {30, P("31", 31, 600, 150)},
        {39, P("40", 40, 150, 150)}},
       Closed({{65, 12.5}, {65, -530}, {680, -530}, {680, 80}, {137.5, 80}}), {}},
      {"QuadMetricGap", wkQUAD, [](TWizardComp& w) { w.SetUnits(kMetricUnits); }, 40, {},
       Closed({{84.7, 12.5}, {84.7, -510.3}, {660.3, -510.3}, {660.3, 60.3}, {137.5, 60.3}}), {}},
      {"QuadStartAtTheMiddleOfTheBottom", wkQUAD, [](TWizardComp& w) { w.GetQUAD().SetNamingOrder(4); }, 40,
       {{15, P("1", 1, 400, -600)}, {16, P("2", 2, 450, -600)}, {39, P("25", 25, 150, 150)}, {0, P("26", 26, 0, 0)},
        {14, P("40", 40, 350, -600)}},
       Closed({{65, 12.5}, {65, -530}, {680, -530}, {680, 80}, {137.5, 80}}), {}},
      {"QuadNamingOrderOutsideTheEightStartsTopLeft", wkQUAD, [](TWizardComp& w) { w.GetQUAD().SetNamingOrder(9); },
       40, {{0, P("1", 1, 0, 0)}, {39, P("40", 40, 150, 150)}},
       Closed({{65, 12.5}, {65, -530}, {680, -530}, {680, 80}, {137.5, 80}}), {}},
      {"QuadStartAtTheMiddleOfTheTop", wkQUAD,
       [](TWizardComp& w) {
         // The naming order moves the numbers, not the pads in the list. With one pad on the left
         // and right and four on the bottom and top, the list is left 0, bottom 1 to 4, right 5,
         // top 6 to 9. Half of the four top pads are passed over, so number 1 falls on index 8 and
         // 2 on index 9, and the count goes on with 3 at index 0.
         w.GetQUAD().SetNamingOrder(8);
         w.GetQUAD().SetPadCountY(1);
         w.GetQUAD().SetPadCountX(4);
       },
       10, {{8, P("1", 1, 200, 150)}, {9, P("2", 2, 150, 150)}, {0, P("3", 3, 0, 0)}},
       Closed({{65, 12.5}, {65, -80}, {380, -80}, {380, 80}, {137.5, 80}}), {}},
      {"LccDefaults", wkLCC, {}, 26,
       {{0, P("1", 1, 0, 0)}, {3, P("4", 4, 0, -150)}, {4, P("5", 5, 70, -220)}, {12, P("13", 13, 470, -220)},
        {13, P("14", 14, 540, -150)}, {16, P("17", 17, 540, 0)}, {17, P("18", 18, 470, 70)}, {25, P("26", 26, 70, 70)}},
       {S(-45, -187.5, -45, -265), S(-45, -265, 32.5, -265), S(507.5, -265, 585, -265), S(585, -265, 585, -187.5),
        S(585, 37.5, 585, 115), S(585, 115, 507.5, 115), S(-45, 37.5, -45, 70), S(-45, 70, 0, 115),
        S(0, 115, 32.5, 115)},
       {}},
      {"LccMetricKeepsTheGap", wkLCC, [](TWizardComp& w) { w.SetUnits(kMetricUnits); }, 26, {},
       {S(-45, -187.5, -45, -265), S(-45, -265, 32.5, -265), S(507.5, -265, 585, -265), S(585, -265, 585, -187.5),
        S(585, 37.5, 585, 115), S(585, 115, 507.5, 115), S(-45, 37.5, -45, 70), S(-45, 70, 0, 115),
        S(0, 115, 32.5, 115)},
       {}},
      {"QuadOnePadPerSide", wkQUAD,
       [](TWizardComp& w) {
         // With one pad a side there is no later pad on the left to start from, so number 1 stays
         // at (0, 0) and the others follow by way of the bottom, right and top.
         w.GetQUAD().SetPadCountX(1);
         w.GetQUAD().SetPadCountY(1);
         w.GetQUAD().SetNamingOrder(2);
       },
       4, AllPads({P("1", 1, 0, 0), P("2", 2, 150, -150), P("3", 3, 300, 0), P("4", 4, 150, 150)}),
       Closed({{65, 12.5}, {65, -80}, {230, -80}, {230, 80}, {137.5, 80}}), {}},
      {"CapacitorAxial", wkCapacitor, {}, 2, AllPads({pad1, pad2}), kAxialBody, {}},
      {"CapacitorAxialPolarised", wkCapacitor, capacitor("Axial", "Circle", "polarised"), 2, {},
       Plus(kAxialBody, {S(271.0938, 0, 313.2813, 0), S(292.1876, 21.0938, 292.1876, -21.0937)}), {}},
      {"CapacitorCircle", wkCapacitor, capacitor("Radial", "Circle", "No Polarised"), 2, AllPads({pad1, pad2}), {},
       {A(250, 0, 600, 0, 3600000)}},
      {"CapacitorCirclePolarised", wkCapacitor, capacitor("Radial", "Circle", "Polarised"), 2, {},
       {S(910, 0, 970, 0), S(940, 30, 940, -30)}, {A(250, 0, 600, 0, 3600000)}},
      {"CapacitorOval", wkCapacitor, capacitor("Radial", "Oval", "No Polarised"), 2, {}, oval, ovalArcs},
      {"CapacitorOvalPolarised", wkCapacitor, capacitor("Radial", "Oval", "Polarised"), 2, {},
       Plus(oval, {S(312.5, 0, 375, 0), S(343.75, 31.25, 343.75, -31.25)}), ovalArcs},
      {"CapacitorRectangle", wkCapacitor, capacitor("Radial", "Rectangle", "No Polarised"), 2, {}, radialRectangle,
       {}},
      {"CapacitorRectanglePolarised", wkCapacitor, capacitor("Radial", "Rectangle", "Polarised"), 2, {},
       Plus(radialRectangle, {S(350, 0, 450, 0), S(400, 50, 400, -50)}), {}},
      {"CapacitorStyleInAnotherCaseMakesNothing", wkCapacitor, capacitor("radial", "Circle", "No Polarised"), 0, {},
       {}, {}},
      {"CapacitorSurfaceMount", wkCapacitor, [](TWizardComp& w) { w.SetMounting(kSurfaceMount); }, 2,
       AllPads({pad1, pad2}), Closed({{-125, 100}, {625, 100}, {625, -100}, {-125, -100}}), {}},
      {"CapacitorSurfaceMountPolarised", wkCapacitor,
       [](TWizardComp& w) {
         w.SetMounting(kSurfaceMount);
         // Written in capitals, this must still give the polarised body, whose two corners at the
         // second pad are cut by 50 mil: (575, 100) to (625, 50) and its mirror image.
         w.GetCapacitorSurfaceMount().SetOutlineDesign("POLARISED OUTLINE");
       },
       2, {}, Closed({{-125, 100}, {575, 100}, {625, 50}, {625, -50}, {575, -100}, {-125, -100}}), {}},
      {"CapacitorMountingComparedExactly", wkCapacitor, [](TWizardComp& w) {
         w.SetMounting(kSurfaceMount);
         // In lower case this does not bring back the through-hole body: the rectangle expected is
         // that of CapacitorSurfaceMount.
         w.SetMounting("through hole");
       }, 2, {},
       Closed({{-125, 100}, {625, 100}, {625, -100}, {-125, -100}}), {}},
      {"DiodeThroughHole", wkDiode, {}, 2, AllPads({P("A", 1, 0, 0), P("K", 2, 500, 0)}),
       {S(50, 0, 150, 0), S(150, -100, 150, 100), S(150, -100, 350, -100), S(300, -100, 300, 100),
        S(350, -100, 350, 100), S(350, 0, 450, 0), S(150, 100, 350, 100)},
       {}},
      {"DiodeNarrowSkipsLinesWithoutLength", wkDiode,
       [](TWizardComp& w) { w.GetDiodeThroughHole().SetPadSpacingX(Mil(100)); }, 2, {{1, P("K", 2, 100, 0)}},
       {S(50, 0, 50, 0), S(50, -100, 50, 100), S(50, -100, 50, 100), S(50, -100, 50, 100)}, {}},
      {"DiodeNarrowAtExactlyTwentyFiveMil", wkDiode,
       [](TWizardComp& w) { w.GetDiodeThroughHole().SetPadSpacingX(Mil(200)); }, 2, {},
       {S(50, 0, 75, 0), S(75, -100, 75, 100), S(75, -100, 125, -100), S(112.5, -100, 112.5, 100),
        S(125, -100, 125, 100), S(125, 0, 150, 0), S(75, 100, 125, 100)},
       {}},
      {"DiodeMountingIgnoresCase", wkDiode, [](TWizardComp& w) {
         // A fresh input is through hole already, so starting from surface mount is what makes the
         // next call tell: the expected lines are those of DiodeThroughHole, although the text is
         // in capitals.
         w.SetMounting(kSurfaceMount);
         w.SetMounting("THROUGH HOLE");
       }, 2, {},
       {S(50, 0, 150, 0), S(150, -100, 150, 100), S(150, -100, 350, -100), S(300, -100, 300, 100),
        S(350, -100, 350, 100), S(350, 0, 450, 0), S(150, 100, 350, 100)},
       {}},
      {"DiodeSurfaceMount", wkDiode, [](TWizardComp& w) { w.SetMounting(kSurfaceMount); }, 2,
       AllPads({P("A", 1, 0, 0), P("K", 2, 500, 0)}), Closed({{-175, 100}, {-175, -100}, {675, -100}, {675, 100}}),
       {}},
      {"ResistorThroughHole", wkResistor, {}, 2, AllPads({P("1", 1, 0, 0), P("2", 2, 600, 0)}),
       {S(93.75, 0, 196.875, 0), S(196.875, 0, 196.875, 100), S(196.875, 100, 403.125, 100),
        S(403.125, 100, 403.125, 0), S(403.125, 0, 506.25, 0), S(403.125, 0, 403.125, -100),
        S(403.125, -100, 196.875, -100), S(196.875, -100, 196.875, 0)},
       {}},
      {"ResistorWithoutFreeLengthDrawsEveryLine", wkResistor,
       [](TWizardComp& w) { w.GetResistorThroughHole().SetPadSpacingX(Mil(50)); }, 2, {{1, P("2", 2, 50, 0)}},
       {S(25, 0, 25, 0), S(25, 0, 25, 100), S(25, 100, 25, 100), S(25, 100, 25, 0), S(25, 0, 25, 0),
        S(25, 0, 25, -100), S(25, -100, 25, -100), S(25, -100, 25, 0)},
       {}},
      {"ResistorSurfaceMount", wkResistor, [](TWizardComp& w) { w.SetMounting(kSurfaceMount); }, 2,
       AllPads({P("1", 1, 0, 0), P("2", 2, 600, 0)}), Closed({{-125, 100}, {725, 100}, {725, -100}, {-125, -100}}),
       {}},
  };
}

// The example of that name.
inline TExample Example(const std::string& name) {
  // The loop keeps the temporary table alive until it ends, and the match is returned as a copy,
  // so nothing refers to the table afterwards.
  for (TExample& example : Examples())
    if (example.Name == name) return example;
  // An unknown name gives an empty example: no name or setup, Kind and PadCount 0, and no pads,
  // lines or arcs.
  return {};
}

}  // namespace fotrel::testing
