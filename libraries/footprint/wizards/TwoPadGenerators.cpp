// The generators of the two-pad parts: capacitors (axial, radial circle, oval and
// rectangle, surface mount), diodes and resistors, each through hole or surface
// mount. Pad 1 stands at the origin and pad 2 the pad spacing to its right.

#include <algorithm>
#include <functional>
#include <string_view>

#include "board/model/pads/PadModule.h"
#include "geometry/GeoBasic.h"
#include "libraries/footprint/wizards/GeneratorSupport.h"
#include "libraries/footprint/wizards/WizardComp.h"
#include "libraries/footprint/wizards/WizardGenerators.h"
#include "platform/Texts.h"

namespace fotrel {

using namespace wizard;

namespace {

constexpr std::int32_t kTwoPadQuarterTurn = 900000;
constexpr std::int32_t kTwoPadThreeQuarterTurn = 2700000;
constexpr std::int32_t kTwoPadFullTurn = 3600000;

// The widest X size of the three layer groups.
std::int32_t WidestPad(const TWizardCompParameter& record) {
  return std::max({record.GetPadXSize(), record.GetMidPadXSize(), record.GetBottomPadXSize()});
}

// Two Top-Middle-Bottom pads with the record's hole and three shapes; the second
// takes the first one's pad stack.
void MakeThroughHolePair(TFootprint& footprint, TPad& first, const TWizardCompParameter& record,
                         std::string_view firstName, std::string_view secondName) {
  auto setUp = [&record](TPad& pad, std::string_view name, std::int32_t number) {
    pad.SetStackMode(board::kStackTopMiddleBottom);
    SetHole(pad, record.GetHoleSize());
    NamePad(pad, name, number);
    SetLayerShapes(pad, record, kKeepShape);
  };
  setUp(first, firstName, 1);
  TPad* second = footprint.AddNewPad();
  setUp(*second, secondName, 2);
  second->SetLocation(At(static_cast<std::int64_t>(first.GetLocation().X) + record.GetPadSpacingX(),
                         first.GetLocation().Y));
  ShareEqualPadModule(*second);
}

// Two rectangular surface-mount pads of the record's top-layer size; the second
// takes the first one's pad stack when they are equal. With holeAfterFlag the
// first pad's hole is set after its surface-mount flag and so is kept.
void MakeSurfaceMountPair(TFootprint& footprint, TPad& first, const TWizardCompParameter& record,
                          std::string_view firstName, std::string_view secondName, bool holeAfterFlag) {
  const std::int32_t hole = record.GetHoleSize();
  first.SetStackMode(board::kStackSimple);
  if (!holeAfterFlag) SetHole(first, hole);
  first.SetSMD(1);
  if (holeAfterFlag) SetHole(first, hole);
  NamePad(first, firstName, 1);
  SetPadShape(first, kTopLayer, record.GetPadXSize(), record.GetPadYSize(), board::kPanRectangle);

  TPad* second = footprint.AddNewPad();
  SetHole(*second, hole);
  second->SetSMD(1);
  NamePad(*second, secondName, 2);
  SetPadShape(*second, kTopLayer, record.GetPadXSize(), record.GetPadYSize(), board::kPanRectangle);
  second->SetLocation(At(static_cast<std::int64_t>(first.GetLocation().X) + record.GetPadSpacingX(),
                         first.GetLocation().Y));
  ShareEqualPadModule(*second);
}

using TOutlineBody = std::function<void(TOutlinePen&, const TPoint&)>;

// The two-pad generators: both pads built by `pads`, then the outline drawn by
// `outline` from pad 1's place.
void TwoPads(board::TFootprint* footprint, const TWizardCompParameter& record,
             const std::function<void(TFootprint&, TPad&)>& pads, const TOutlineBody& outline) {
  FillFootprint(footprint, record, [&](TFootprint& target, TPad& first, TOutlinePen& pen) {
    const TPoint origin = first.GetLocation();
    pads(target, first);
    outline(pen, origin);
  });
}

void ThroughHolePads(board::TFootprint* footprint, const TWizardCompParameter& record, std::string_view firstName,
                     std::string_view secondName, const TOutlineBody& outline) {
  TwoPads(
      footprint, record,
      [&](TFootprint& target, TPad& first) { MakeThroughHolePair(target, first, record, firstName, secondName); },
      outline);
}

void SurfaceMountPads(board::TFootprint* footprint, const TWizardCompParameter& record, std::string_view firstName,
                      std::string_view secondName, bool holeAfterFlag, const TOutlineBody& outline) {
  TwoPads(
      footprint, record,
      [&](TFootprint& target, TPad& first) {
        MakeSurfaceMountPair(target, first, record, firstName, secondName, holeAfterFlag);
      },
      outline);
}

// The through-hole generator when Mounting is "Through Hole" ignoring case, else
// the surface-mount one.
void ByMounting(board::TFootprint* footprint, const TWizardComp& wizard,
                void (*throughHole)(board::TFootprint*, const TWizardComp&),
                void (*surfaceMount)(board::TFootprint*, const TWizardComp&)) {
  if (platform::SameText(wizard.GetMounting(), kThroughHole)) {
    throughHole(footprint, wizard);
  } else {
    surfaceMount(footprint, wizard);
  }
}

// A body 2L long and 2h high on the pad axis with a lead to either side, as
// eight lines, each body side two lines meeting on the axis. The leads start an
// eighth of the free length D = S - N from the widest pad's edge. Returns L.
std::int32_t AxialBody(TOutlinePen& pen, const TPoint& origin, std::int32_t spacing, std::int32_t widest,
                       std::int32_t halfHeight) {
  const std::int64_t free = static_cast<std::int64_t>(spacing) - widest;
  const std::int32_t gap = RoundQuotient(free, 8);
  const std::int32_t l = RoundQuotient(free - 2 * static_cast<std::int64_t>(gap), 4);
  const std::int64_t a = static_cast<std::int64_t>(origin.X) + RoundHalf(widest) + gap;
  const std::int64_t y = origin.Y;
  const std::int64_t up = y + halfHeight;
  const std::int64_t down = y - halfHeight;
  pen.Path({At(a, y), At(a + l, y), At(a + l, up), At(a + 3 * l, up), At(a + 3 * l, y), At(a + 4 * l, y)}, false);
  pen.Path({At(a + 3 * l, y), At(a + 3 * l, down), At(a + l, down), At(a + l, y)}, false);
  return l;
}

// The rectangle about both pads from `left` (three quarters of the pad width N
// clear of pad 1's outer edge) over Round(N / 2) + 2N + S, 2h high; with a corner
// cut c the two corners on the pad-2 side are cut at 45 degrees.
void RectangleAroundPads(TOutlinePen& pen, const TPoint& origin, std::int32_t widest, std::int32_t spacing,
                         std::int32_t halfHeight, std::int32_t cut) {
  const std::int64_t left = static_cast<std::int64_t>(origin.X) - widest - RoundQuotient(widest, 4);
  const std::int64_t right = left + RoundHalf(widest) + 2 * static_cast<std::int64_t>(widest) + spacing;
  const std::int64_t up = static_cast<std::int64_t>(origin.Y) + halfHeight;
  const std::int64_t down = static_cast<std::int64_t>(origin.Y) - halfHeight;
  if (cut == 0) {
    pen.Path({At(left, up), At(right, up), At(right, down), At(left, down)}, true);
    return;
  }
  pen.Path({At(left, up), At(right - cut, up), At(right, origin.Y + static_cast<std::int64_t>(cut)),
            At(right, origin.Y - static_cast<std::int64_t>(cut)), At(right - cut, down), At(left, down)},
           true);
}

// A plus sign: a horizontal stroke from (x, y) over `length`, then a vertical one
// at x + across from y + across down by `length`.
void PlusMark(TOutlinePen& pen, std::int64_t x, std::int64_t y, std::int32_t length, std::int32_t across) {
  pen.Line(At(x, y), At(x + length, y));
  pen.Line(At(x + across, y + across), At(x + across, y + across - length));
}

bool IsPolarised(const TWizardCompParameter& record) {
  return platform::SameText(record.GetPolarity(), "Polarised");
}

}  // namespace

// ---- capacitors ----

void GenerateCapacitor(board::TFootprint* footprint, const TWizardComp& wizard) {
  if (wizard.GetMounting() == kThroughHole) {
    GenerateCapacitorThroughHole(footprint, wizard);
  } else {
    GenerateCapacitorSurfaceMount(footprint, wizard);
  }
}

void GenerateCapacitorThroughHole(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& capacitor = wizard.GetCapacitorThroughHole();
  const std::string& style = capacitor.GetLeadStyle();
  const std::string& geometry = capacitor.GetOutlineGeometry();
  if (style == "Axial") GenerateCapacitorAxial(footprint, wizard);
  if (style == "Radial" && geometry == "Circle") GenerateCapacitorRadialCircle(footprint, wizard);
  if (style == "Radial" && geometry == "Oval") GenerateCapacitorRadialOval(footprint, wizard);
  if (style == "Radial" && geometry == "Rectangle") GenerateCapacitorRadialRectangle(footprint, wizard);
}

void GenerateCapacitorAxial(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& capacitor = wizard.GetCapacitorThroughHole();
  ThroughHolePads(footprint, capacitor, "1", "2", [&](TOutlinePen& pen, const TPoint& origin) {
    const std::int32_t spacing = capacitor.GetPadSpacingX();
    const std::int32_t l = AxialBody(pen, origin, spacing, WidestPad(capacitor), capacitor.GetOutlineHeight());
    if (!IsPolarised(capacitor)) return;
    // Inside the body, right of its centre, on the pad-2 side.
    const std::int32_t q = RoundQuotient(l, 4);
    PlusMark(pen, static_cast<std::int64_t>(origin.X) + RoundHalf(spacing) + q, origin.Y, RoundHalf(l), q);
  });
}

void GenerateCapacitorRadialCircle(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& capacitor = wizard.GetCapacitorThroughHole();
  ThroughHolePads(footprint, capacitor, "1", "2", [&](TOutlinePen& pen, const TPoint& origin) {
    const std::int32_t radius = capacitor.GetOutlineRadius();
    const std::int64_t centre = static_cast<std::int64_t>(origin.X) + RoundHalf(capacitor.GetPadSpacingX());
    pen.Arc(At(centre, origin.Y), radius, 0, kTwoPadFullTurn);
    if (!IsPolarised(capacitor)) return;
    // Outside the circle on the pad-2 side.
    const std::int32_t t = RoundQuotient(radius, 10);
    PlusMark(pen, centre + radius + t, origin.Y, t, RoundQuotient(radius, 20));
  });
}

void GenerateCapacitorRadialOval(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& capacitor = wizard.GetCapacitorThroughHole();
  ThroughHolePads(footprint, capacitor, "1", "2", [&](TOutlinePen& pen, const TPoint& origin) {
    const std::int32_t spacing = capacitor.GetPadSpacingX();
    const std::int32_t h = capacitor.GetOutlineHeight();
    const std::int64_t x = origin.X;
    const std::int64_t y = origin.Y;
    pen.Line(At(x, y + h), At(x + spacing, y + h));
    pen.Line(At(x, y - h), At(x + spacing, y - h));
    pen.Arc(origin, h, kTwoPadQuarterTurn, kTwoPadThreeQuarterTurn);
    pen.Arc(At(x + spacing, y), h, kTwoPadThreeQuarterTurn, kTwoPadQuarterTurn);
    if (!IsPolarised(capacitor)) return;
    const std::int32_t z = RoundQuotient(spacing, 8);
    PlusMark(pen, x + RoundHalf(spacing) + z, y, z, RoundHalf(z));
  });
}

void GenerateCapacitorRadialRectangle(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& capacitor = wizard.GetCapacitorThroughHole();
  ThroughHolePads(footprint, capacitor, "1", "2", [&](TOutlinePen& pen, const TPoint& origin) {
    const std::int32_t spacing = capacitor.GetPadSpacingX();
    RectangleAroundPads(pen, origin, WidestPad(capacitor), spacing, capacitor.GetOutlineHeight(), 0);
    if (!IsPolarised(capacitor)) return;
    // Centred at eight tenths of the pad distance.
    const std::int64_t x = static_cast<std::int64_t>(origin.X) + RoundQuotient(7 * static_cast<std::int64_t>(spacing), 10);
    PlusMark(pen, x, origin.Y, RoundQuotient(spacing, 5), RoundQuotient(spacing, 10));
  });
}

void GenerateCapacitorSurfaceMount(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& capacitor = wizard.GetCapacitorSurfaceMount();
  SurfaceMountPads(footprint, capacitor, "1", "2", true, [&](TOutlinePen& pen, const TPoint& origin) {
    const std::int32_t h = capacitor.GetOutlineHeight();
    const std::string& design = capacitor.GetOutlineDesign();
    // Any other design text leaves the pads without an outline.
    if (platform::SameText(design, "Non polarised outline")) {
      RectangleAroundPads(pen, origin, capacitor.GetPadXSize(), capacitor.GetPadSpacingX(), h, 0);
    }
    if (platform::SameText(design, "Polarised outline")) {
      RectangleAroundPads(pen, origin, capacitor.GetPadXSize(), capacitor.GetPadSpacingX(), h, RoundHalf(h));
    }
  });
}

// ---- diodes ----

void GenerateDiode(board::TFootprint* footprint, const TWizardComp& wizard) {
  ByMounting(footprint, wizard, GenerateDiodeThroughHole, GenerateDiodeSurfaceMount);
}

void GenerateDiodeThroughHole(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& diode = wizard.GetDiodeThroughHole();
  ThroughHolePads(footprint, diode, "A", "K", [&](TOutlinePen& pen, const TPoint& origin) {
    // At most this quarter of the free length, the outline starts 50 mil from the
    // pad centres whatever the pad size.
    constexpr std::int32_t kNarrowLimit = 250000;
    constexpr std::int32_t kNarrowStart = 500000;
    const std::int64_t spacing = diode.GetPadSpacingX();
    const std::int32_t widest = WidestPad(diode);
    std::int32_t s = RoundQuotient(spacing - 2 * static_cast<std::int64_t>(widest), 4);
    const bool narrow = s <= kNarrowLimit;
    const std::int64_t m = narrow ? kNarrowStart : widest;
    if (narrow) s = RoundQuotient(spacing - 2 * static_cast<std::int64_t>(kNarrowStart), 4);
    const std::int64_t x = origin.X;
    const std::int64_t y = origin.Y;
    const std::int64_t h = diode.GetOutlineHeight();
    const std::int64_t bodyLeft = x + m + s;
    const std::int64_t bodyRight = x + m + 3 * static_cast<std::int64_t>(s);
    // In the narrow case a line whose ends coincide is left out, all but the first.
    auto line = [&](const TPoint& from, const TPoint& to, bool always) {
      if (always || !narrow || !IsPointEquel(from.X, from.Y, to.X, to.Y)) pen.Line(from, to);
    };
    const bool lowerEdgeHasLength = !IsPointEquel(Coord(bodyLeft), Coord(y - h), Coord(bodyRight), Coord(y - h));
    // The cathode band, between the body's middle and its right side.
    const std::int64_t band = narrow && !lowerEdgeHasLength ? bodyLeft : x + RoundHalf(s) + RoundHalf(spacing);
    line(At(x + m, y), At(bodyLeft, y), true);
    line(At(bodyLeft, y - h), At(bodyLeft, y + h), false);
    line(At(bodyLeft, y - h), At(bodyRight, y - h), false);
    line(At(band, y - h), At(band, y + h), false);
    line(At(bodyRight, y - h), At(bodyRight, y + h), false);
    line(At(bodyRight, y), At(x + m + 4 * static_cast<std::int64_t>(s), y), false);
    line(At(bodyLeft, y + h), At(bodyRight, y + h), false);
  });
}

void GenerateDiodeSurfaceMount(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& diode = wizard.GetDiodeSurfaceMount();
  SurfaceMountPads(footprint, diode, "A", "K", false, [&](TOutlinePen& pen, const TPoint& origin) {
    // The rectangle clears the pad centres by 75 mil and a pad width.
    const std::int64_t d = 750000 + static_cast<std::int64_t>(diode.GetPadXSize());
    const std::int64_t x = origin.X;
    const std::int64_t y = origin.Y;
    const std::int64_t h = diode.GetOutlineHeight();
    const std::int64_t far = x + diode.GetPadSpacingX() + d;
    pen.Path({At(x - d, y + h), At(x - d, y - h), At(far, y - h), At(far, y + h)}, true);
  });
}

// ---- resistors ----

void GenerateResistor(board::TFootprint* footprint, const TWizardComp& wizard) {
  ByMounting(footprint, wizard, GenerateResistorThroughHole, GenerateResistorSurfaceMount);
}

void GenerateResistorThroughHole(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& resistor = wizard.GetResistorThroughHole();
  ThroughHolePads(footprint, resistor, "1", "2", [&](TOutlinePen& pen, const TPoint& origin) {
    AxialBody(pen, origin, resistor.GetPadSpacingX(), WidestPad(resistor), resistor.GetOutlineHeight());
  });
}

void GenerateResistorSurfaceMount(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& resistor = wizard.GetResistorSurfaceMount();
  SurfaceMountPads(footprint, resistor, "1", "2", false, [&](TOutlinePen& pen, const TPoint& origin) {
    RectangleAroundPads(pen, origin, resistor.GetPadXSize(), resistor.GetPadSpacingX(), resistor.GetOutlineHeight(),
                        0);
  });
}

}  // namespace fotrel
