// The generators of the packages with pads in rows: the dual in-line package,
// the small outline package and the edge connector.

#include "board/model/pads/PadModule.h"
#include "libraries/footprint/wizards/GeneratorSupport.h"
#include "libraries/footprint/wizards/WizardComp.h"
#include "libraries/footprint/wizards/WizardGenerators.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace fotrel {

using namespace wizard;

namespace {

constexpr std::int32_t kHalfTurn = 1800000;
constexpr std::int32_t kFullTurn = 3600000;

// The body between two pad columns X apart, inset from each, from yTop down to
// yBottom: left, bottom and right sides, then the top edge in two pieces beside a
// half-circle notch of radius r dipping into it at the middle. With notchFirst
// the notch is drawn first and the pieces end at its end points (the DIP);
// otherwise the pieces end at the centre's x +- r and the notch follows, its
// radius point set to its centre (the SOP).
void NotchedBody(TOutlinePen& pen, const TPoint& origin, std::int32_t spacingX, std::int32_t inset, std::int32_t yTop,
                 std::int32_t yBottom, std::int32_t radius, bool notchFirst) {
  const std::int32_t left = Coord(static_cast<std::int64_t>(origin.X) + inset);
  const std::int32_t right = Coord(static_cast<std::int64_t>(origin.X) + spacingX - inset);
  const TPoint centre = At(static_cast<std::int64_t>(origin.X) + RoundHalf(spacingX), yTop);
  pen.Path({{left, yTop}, {left, yBottom}, {right, yBottom}, {right, yTop}}, false);
  if (notchFirst) {
    const board::TPCBArc& notch = pen.Arc(centre, radius, kHalfTurn, kFullTurn);
    const TPoint start = notch.GetStartPoint();
    const TPoint end = notch.GetEndPoint();
    pen.Line({right, yTop}, end);
    pen.Line(start, {left, yTop});
    return;
  }
  pen.Line({right, yTop}, At(static_cast<std::int64_t>(centre.X) + radius, yTop));
  pen.Line({left, yTop}, At(static_cast<std::int64_t>(centre.X) - radius, yTop));
  pen.Arc(centre, radius, kHalfTurn, kFullTurn, true);
}

}  // namespace

void GenerateDIP(board::TFootprint* footprint, const TWizardComp& wizard) {
  // Inset of the body from the pad columns and radius of the notch: 80 and 25 mil
  // in either unit.
  constexpr std::int32_t kInset = 800000;
  constexpr std::int32_t kNotchRadius = 250000;
  const TWizardCompParameter& dip = wizard.GetDIP();
  const std::int32_t n = dip.GetPadCount();
  const std::int32_t spacingX = dip.GetPadSpacingX();
  const std::int32_t pitch = dip.GetPadSpacingY();
  const std::int32_t hole = dip.GetHoleSize();
  // Pads per column: an odd count is rounded, halves to even (9 gives 4, 11 gives 6).
  const std::int32_t perColumn = RoundHalf(n);
  FillFootprint(footprint, dip, [&](TFootprint& target, TPad& first, TOutlinePen& pen) {
    first.SetStackMode(board::kStackTopMiddleBottom);
    NamePad(first, "1", 1);
    const TPoint origin = first.GetLocation();
    // The body's bottom follows the unrounded half count, half a pitch above the
    // last row for an odd count.
    const platform::Extended rows = static_cast<platform::Extended>(n) / 2 - 1;
    const std::int32_t yBottom = Coord(static_cast<std::int64_t>(origin.Y) - platform::Round(rows * pitch) - kInset);
    NotchedBody(pen, origin, spacingX, kInset, Coord(static_cast<std::int64_t>(origin.Y) + kInset), yBottom,
                kNotchRadius, true);
    SetHole(first, hole);
    SetLayerShapes(first, dip, board::kPanRectangle);

    // Down the left column, then up the right one: pad 2H stands opposite pad 1.
    auto addPad = [&](std::int32_t number, std::int64_t x, std::int64_t row) {
      TPad* pad = target.AddNewPad();
      pad->SetStackMode(board::kStackTopMiddleBottom);
      SetHole(*pad, hole);
      NamePad(*pad, platform::IntToStr(number), number);
      pad->SetLocation(At(x, static_cast<std::int64_t>(origin.Y) - row * pitch));
      SetLayerShapes(*pad, dip, kKeepShape);
      ShareEqualPadModule(*pad);
    };
    for (std::int32_t i = 0; i <= perColumn - 2; ++i) addPad(i + 2, origin.X, i + 1);
    std::int32_t number = perColumn + 1;
    for (std::int32_t j = perColumn - 1; j >= 0; --j) {
      addPad(number++, static_cast<std::int64_t>(origin.X) + spacingX, j);
    }
  });
}

void GenerateSOP(board::TFootprint* footprint, const TWizardComp& wizard) {
  // The metric constants are 2.159 and 1.27 mm, a little short of 85 and 50 mil.
  constexpr std::int32_t kNotchRadius = 250000;
  const bool imperial = platform::SameText(wizard.GetUnits(), kImperialUnits);
  const std::int32_t inset = imperial ? 850000 : 849998;
  const std::int32_t rise = imperial ? 500000 : 499999;
  const TWizardCompParameter& sop = wizard.GetSOP();
  // An odd pin count loses one pin.
  const std::int32_t half = sop.GetPadCount() / 2;
  const std::int32_t spacingX = sop.GetPadSpacingX();
  const std::int32_t pitch = sop.GetPadSpacingY();
  const std::int32_t hole = sop.GetHoleSize();
  FillFootprint(footprint, sop, [&](TFootprint& target, TPad& first, TOutlinePen& pen) {
    const TPoint origin = first.GetLocation();
    SetHole(first, hole);
    SetPadShape(first, kTopLayer, sop.GetPadXSize(), sop.GetPadYSize(), board::kPanRectangle);
    first.SetDesignator("1");
    first.SetSMD(1);
    first.SetNumber(1);

    // Both columns run downward: pad half + 1 stands opposite pad 1.
    auto addPad = [&](std::int32_t number, std::int64_t x, std::int64_t row) {
      TPad* pad = target.AddNewPad();
      SetHole(*pad, hole);
      pad->SetSMD(1);
      SetPadShape(*pad, kTopLayer, sop.GetPadXSize(), sop.GetPadYSize(), kKeepShape);
      NamePad(*pad, platform::IntToStr(number), number);
      ShareEqualPadModule(*pad);
      pad->SetLocation(At(x, static_cast<std::int64_t>(origin.Y) - row * pitch));
    };
    for (std::int32_t i = 1; i <= half - 1; ++i) addPad(i + 1, origin.X, i);
    for (std::int32_t i = 0; i <= half - 1; ++i)
      addPad(half + 1 + i, static_cast<std::int64_t>(origin.X) + spacingX, i);

    const std::int32_t yBottom =
        Coord(static_cast<std::int64_t>(origin.Y) - static_cast<std::int64_t>(half - 1) * pitch - rise);
    NotchedBody(pen, origin, spacingX, inset, Coord(static_cast<std::int64_t>(origin.Y) + rise), yBottom, kNotchRadius,
                false);
  });
}

void GenerateEdgeConnector(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& edge = wizard.GetEdgeConnector();
  const std::int32_t width = edge.GetPadXSize();
  const std::int32_t height = edge.GetPadYSize();
  const std::int32_t pitch = edge.GetPadSpacingX();
  const std::int32_t n = edge.GetPadCount();
  const bool leftToRight = edge.GetNamingOrder() == 1;
  // The record has no outline width: the pen draws nothing here.
  FillFootprint(footprint, edge, [&](TFootprint& target, TPad& first, TOutlinePen&) {
    first.SetStackMode(board::kStackTopMiddleBottom);
    SetHole(first, 0);
    const TPoint origin = first.GetLocation();

    // A finger on the top layer; fingers 1 and every tenth are rectangular.
    auto topFinger = [&](TPad& pad, std::int32_t number, bool rectangular) {
      pad.SetSMD(0);
      pad.SetStackMode(board::kStackTopMiddleBottom);
      SetHole(pad, 0);
      const std::uint8_t kind = rectangular ? board::kPanRectangle : kKeepShape;
      SetPadShape(pad, kTopLayer, width, height, kind);
      SetPadShape(pad, kBottomLayer, 0, 0, kind);
      SetPadShape(pad, kMiddleLayers, 0, 0, kind);
      NamePad(pad, "A" + platform::IntToStr(number), number);
    };
    auto addFinger = [&](std::int32_t number, std::int64_t offset) {
      TPad* pad = target.AddNewPad();
      topFinger(*pad, number, number == 1 || number % 10 == 0);
      pad->SetLocation(At(static_cast<std::int64_t>(origin.X) + offset * pitch, origin.Y));
      ShareEqualPadModule(*pad);
    };
    if (leftToRight) {
      topFinger(first, 1, true);
      for (std::int32_t c = 0; c <= n - 2; ++c) addFinger(c + 2, c + 1);
    } else {
      // The first pad, at the origin, carries the highest number; number 1 is at the
      // right end.
      topFinger(first, n, n % 10 == 0);
      for (std::int32_t k = 1; k <= n - 1; ++k) addFinger(k, static_cast<std::int64_t>(n) - k);
    }

    // The same fingers on the bottom layer, "B" for "A", numbered on from n.
    std::vector<TPad*> topRow;
    for (std::int32_t i = 0; i < target.GetPadCount(); ++i) topRow.push_back(target.GetPad(i));
    for (const TPad* top : topRow) {
      const board::TPan* topShape = top->GetLayerPan(kTopLayer, 1);
      const std::uint8_t kind = topShape != nullptr ? topShape->GetShape() : board::kPanRound;
      TPad* pad = target.AddNewPad();
      pad->SetSMD(0);
      pad->SetStackMode(board::kStackTopMiddleBottom);
      SetHole(*pad, 0);
      SetPadShape(*pad, kTopLayer, 0, 0, kind);
      SetPadShape(*pad, kMiddleLayers, 0, 0, kind);
      SetPadShape(*pad, kBottomLayer, width, height, kind);
      pad->SetLocation(top->GetLocation());
      pad->SetNumber(Coord(static_cast<std::int64_t>(n) + top->GetNumber()));
      if (!top->GetDesignator().empty()) pad->SetDesignator("B" + top->GetDesignator().substr(1));
      ShareEqualPadModule(*pad);
    }
  });
}

}  // namespace fotrel
