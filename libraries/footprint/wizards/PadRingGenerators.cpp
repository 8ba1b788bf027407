// The generators of the packages with a pad on each of four sides: the quad pack
// and the leadless chip carrier. Both make the same ring of surface-mount pads,
// counter-clockwise from the top of the left side, and number it counter-clockwise
// from the pad the user chose as pad 1; they differ in the outline.

#include <algorithm>

#include "board/model/pads/PadModule.h"
#include "libraries/footprint/wizards/GeneratorSupport.h"
#include "libraries/footprint/wizards/WizardComp.h"
#include "libraries/footprint/wizards/WizardGenerators.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace fotrel {

using namespace wizard;

namespace {

constexpr std::int32_t kQuarterTurn = 900000;

// The ring's values, read once; lengths in 1/10000 mil.
struct TRing {
  std::int64_t CountY, CountX;      // pads on the left and right sides, on the bottom and top
  std::int64_t PitchX, PitchY;      // within the bottom and top rows, within the columns
  std::int64_t OffsetX, OffsetY;    // from a column to its row's first pad, from a row to its column's first pad
  std::int32_t PadX, PadY;
  std::int32_t Larger;              // the larger pad size
  TPoint Origin;                    // the first pad's place

  explicit TRing(const TWizardCompParameter& record)
      : CountY(record.GetPadCountY()),
        CountX(record.GetPadCountX()),
        PitchX(record.GetPadSpacingX()),
        PitchY(record.GetPadSpacingY()),
        OffsetX(record.GetRowOffsetX()),
        OffsetY(record.GetRowOffsetY()),
        PadX(record.GetPadXSize()),
        PadY(record.GetPadYSize()),
        Larger(std::max(record.GetPadXSize(), record.GetPadYSize())),
        Origin{0, 0} {}

  std::int64_t BottomRowY() const { return Origin.Y - (CountY - 1) * PitchY - OffsetY; }
  std::int64_t TopRowY() const { return Origin.Y + OffsetY; }
  std::int64_t RightColumnX() const { return Origin.X + 2 * OffsetX + (CountX - 1) * PitchX; }
  std::int64_t RowX(std::int64_t k) const { return Origin.X + OffsetX + k * PitchX; }
  std::int64_t ColumnY(std::int64_t k) const { return Origin.Y - k * PitchY; }
};

// The creation index (from 1) of pad 1 for the naming order: the corners and side
// middles counter-clockwise from the top-left corner. Any other order starts at 1.
std::int64_t StartPadIndex(const TRing& ring, std::int32_t order) {
  const std::int64_t ny = ring.CountY;
  const std::int64_t nx = ring.CountX;
  switch (order) {
    case 2: return ny / 2 + 1;
    case 3: return ny + 1;
    case 4: return ny + nx / 2 + 1;
    case 5: return ny + nx + 1;
    case 6: return ny + nx + ny / 2 + 1;
    case 7: return 2 * ny + nx + 1;
    case 8: return 2 * ny + nx + nx / 2 + 1;
    default: return 1;
  }
}

// The pad ring: the first pad (already made) and the rest in ring order, each
// surface-mount with its own pad stack shared where equal, pads of the left and
// right sides turned by 90 degrees; then numbered from the start pad on.
void MakePadRing(TFootprint& footprint, TPad& first, const TWizardCompParameter& record, TRing& ring,
                 std::int32_t hole) {
  const std::uint8_t firstKind = platform::SameText(record.GetFirstPadShape(), "Rounded") ? board::kPanRound
                                                                                          : board::kPanRectangle;
  const std::uint8_t otherKind = platform::SameText(record.GetOtherPadShape(), "Rectangular")
                                     ? board::kPanRectangle
                                     : board::kPanRound;
  const std::int64_t start = StartPadIndex(ring, record.GetNamingOrder());
  ring.Origin = first.GetLocation();

  SetHole(first, hole);
  first.SetSMD(1);
  SetPadShape(first, kTopLayer, ring.PadX, ring.PadY, start == 1 ? firstKind : otherKind);
  first.SetRotation(kQuarterTurn);

  std::int64_t index = 1;
  auto add = [&](std::int64_t x, std::int64_t y, bool turned) {
    ++index;
    TPad* pad = footprint.AddNewPad();
    SetHole(*pad, hole);
    if (turned) pad->SetRotation(kQuarterTurn);
    pad->SetSMD(1);
    SetPadShape(*pad, kTopLayer, ring.PadX, ring.PadY, index == start ? firstKind : otherKind);
    ShareEqualPadModule(*pad);
    pad->SetLocation(At(x, y));
  };
  for (std::int64_t k = 1; k < ring.CountY; ++k) add(ring.Origin.X, ring.ColumnY(k), true);
  for (std::int64_t k = 0; k < ring.CountX; ++k) add(ring.RowX(k), ring.BottomRowY(), false);
  for (std::int64_t k = ring.CountY - 1; k >= 0; --k) add(ring.RightColumnX(), ring.ColumnY(k), true);
  for (std::int64_t k = ring.CountX - 1; k >= 0; --k) add(ring.RowX(k), ring.TopRowY(), false);

  const std::int32_t count = footprint.GetPadCount();
  const std::int64_t from = start >= 1 && start <= count ? start - 1 : 0;
  for (std::int32_t q = 0; q < count; ++q) {
    TPad* pad = footprint.GetPad(static_cast<std::int32_t>((from + q) % count));
    NamePad(*pad, platform::IntToStr(q + 1), q + 1);
  }
}

// The body inside the ring; only its left edge moves by half the line width, and
// its top-left corner is cut from beside the first pad.
void QuadBody(TOutlinePen& pen, const TRing& ring, std::int64_t gap, std::int32_t width) {
  const std::int64_t halfPad = RoundHalf(ring.Larger);
  const std::int64_t halfWidth = RoundHalf(width);
  const std::int64_t left = ring.Origin.X + halfPad + gap - halfWidth;
  const std::int64_t bottom = ring.BottomRowY() + halfPad + gap;
  const std::int64_t right = ring.RightColumnX() - halfPad - gap;
  const std::int64_t top = ring.TopRowY() - halfPad - gap;
  pen.Path({At(left, ring.Origin.Y + RoundHalf(ring.PadX)), At(left, bottom), At(right, bottom), At(right, top),
            At(ring.Origin.X + ring.OffsetX - RoundHalf(ring.PadX), top)},
           true);
}

// Four corner brackets outside the ring, open where the rows and columns are; the
// top-left one cut at 45 degrees.
void LccBrackets(TOutlinePen& pen, const TRing& ring, std::int64_t gap, std::int32_t width) {
  const std::int64_t halfPad = RoundHalf(ring.Larger);
  const std::int64_t halfWidth = RoundHalf(width);
  const std::int64_t clearance = RoundHalf(ring.PadX) + gap;
  const std::int64_t x0 = ring.Origin.X;
  const std::int64_t y0 = ring.Origin.Y;
  const std::int64_t left = x0 - halfPad + halfWidth;
  const std::int64_t right = ring.RightColumnX() + halfPad - halfWidth;
  const std::int64_t bottom = ring.BottomRowY() - halfPad + halfWidth;
  const std::int64_t top = ring.TopRowY() + halfPad - halfWidth;
  const std::int64_t rowStart = ring.RowX(0) - clearance;
  const std::int64_t rowEnd = ring.RowX(ring.CountX - 1) + clearance;
  const std::int64_t columnEnd = ring.ColumnY(ring.CountY - 1) - clearance;
  const std::int64_t columnStart = y0 + clearance;
  pen.Path({At(left, columnEnd), At(left, bottom), At(rowStart, bottom)}, false);
  pen.Path({At(rowEnd, bottom), At(right, bottom), At(right, columnEnd)}, false);
  pen.Path({At(right, columnStart), At(right, top), At(rowEnd, top)}, false);
  pen.Path({At(left, columnStart), At(left, ring.TopRowY()), At(x0, top), At(rowStart, top)}, false);
}

}  // namespace

void GenerateQUAD(board::TFootprint* footprint, const TWizardComp& wizard) {
  const TWizardCompParameter& quad = wizard.GetQUAD();
  TRing ring(quad);
  // The gap between the pad ring and the body: 20 mil, or 39.7 mil for any unit
  // text other than exactly "Imperial (mil)".
  const std::int64_t gap = wizard.GetUnits() == kImperialUnits ? 200000 : 397000;
  FillFootprint(footprint, quad, [&](TFootprint& target, TPad& first, TOutlinePen& pen) {
    first.SetStackMode(board::kStackSimple);
    MakePadRing(target, first, quad, ring, quad.GetHoleSize());
    QuadBody(pen, ring, gap, quad.GetOutlineWidth());
  });
}

void GenerateLCC(board::TFootprint* footprint, const TWizardComp& wizard) {
  // The clearance from the outermost pads' centres: half a pad and 25 mil in
  // either unit.
  constexpr std::int64_t kGap = 250000;
  const TWizardCompParameter& lcc = wizard.GetLCC();
  TRing ring(lcc);
  FillFootprint(footprint, lcc, [&](TFootprint& target, TPad& first, TOutlinePen& pen) {
    MakePadRing(target, first, lcc, ring, 0);
    LccBrackets(pen, ring, kGap, lcc.GetOutlineWidth());
  });
}


}  // namespace fotrel
