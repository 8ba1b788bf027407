/*
 * Keeps the unit, grid and area settings in plain fields and carries them to and from a
 * fixed-length binary record. Writing runs from WriteRecord through BuildRecord; reading runs from
 * ReadRecord through ParseRecord into a copy, which Assign commits once the reader reports no
 * failure. Assign, BuildRecord and ParseRecord name the same sixteen fields, so a new stored field
 * has to be added to the three together. The step lists are filled by the constructor, stay out of
 * the record and feed the step getters, on which StepSnapGrids relies.
 */
#include "board/model/shapes/PCBBoardOption.h"

#include <algorithm>
#include <limits>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "platform/Numerics.h"
#include "board/model/ModelHelpers.h"

namespace board {

namespace {

// Steps in mil: 1, 5, 10, 20, 25, 50, 100 for the grids and the range; 10, 20, 25, 50,
// 100 for the visible grids.
constexpr std::array<std::int32_t, 7> kLongStepValues{10000, 50000, 100000, 200000, 250000, 500000, 1000000};
constexpr std::array<std::int32_t, 5> kShortStepValues{100000, 200000, 250000, 500000, 1000000};

// The index is tested against both the list's count and the array size, so a count larger than the
// array cannot lead to a read past its end. With seven steps, index 6 gives 1000000 and index 7
// gives 0, which StepSnapGrids takes as the end of the list.
template <std::size_t N>
std::int32_t StepAt(const std::array<std::int32_t, N>& steps, std::int32_t count, std::uint8_t index) {
  if (index >= count || index >= N) return 0;
  return steps[index];
}

}  // namespace

TPCBBoardOption::TPCBBoardOption(std::int32_t kind) {
  // The corner is minus half the default size, so the centre comes out at zero: -50000000 +
  // 100000000 / 2 = 0 and -40000000 + 80000000 / 2 = 0. A change to the default width or height
  // needs a matching change here.
  if (kind == kLibraryKind) {
    AreaX = -50000000;
    AreaY = -40000000;
  } else if (kind == kBoardKind) {
    AreaX = 10000000;
    AreaY = 10000000;
  }
  SnapXSteps = kLongStepValues;
  SnapYSteps = kLongStepValues;
  ComponentXSteps = kLongStepValues;
  ComponentYSteps = kLongStepValues;
  RangeSteps = kLongStepValues;
  VisibleGridSteps = kShortStepValues;
  VisibleGrid2Steps = kShortStepValues;
  // The order is fixed by the getters: snap X, snap Y, component X, component Y, range, first
  // visible grid, second visible grid. Each count must match the length of its list.
  StepCounts = {7, 7, 7, 7, 7, 5, 5};
}

void TPCBBoardOption::Assign(const TPCBBoardOption* source) {
  // A null source leaves the options as they are.
  if (source == nullptr) return;
  Unit = source->Unit;
  SnapX = source->SnapX;
  SnapY = source->SnapY;
  ComponentX = source->ComponentX;
  ComponentY = source->ComponentY;
  ElectricalGrid = source->ElectricalGrid;
  ElectricalRange = source->ElectricalRange;
  SnapToOutline = source->SnapToOutline;
  GridMarkers = source->GridMarkers;
  VisibleGrid1 = source->VisibleGrid1;
  VisibleGrid2 = source->VisibleGrid2;
  AreaX = source->AreaX;
  AreaY = source->AreaY;
  AreaWidth = source->AreaWidth;
  AreaHeight = source->AreaHeight;
  DisplaySheet = source->DisplaySheet;
}

std::string TPCBBoardOption::GetUnitName() const {
  if (Unit == 0) return "mm";
  if (Unit == 1) return "mil";
  return std::string();
}

TPoint TPCBBoardOption::GetMirrorCenter() const {
  // The size is halved before the addition, so an odd width of 5 adds 2. The sum is formed in 64
  // bits because corner plus half size can leave the 32-bit range before the clamp.
  return {platform::ClampToInt32(static_cast<std::int64_t>(AreaX) + AreaWidth / 2),
          platform::ClampToInt32(static_cast<std::int64_t>(AreaY) + AreaHeight / 2)};
}

TRect TPCBBoardOption::GetSheetRect() const {
  // The y axis points up here: Top is the larger y and Bottom is AreaY itself.
  return {AreaX, platform::ClampToInt32(static_cast<std::int64_t>(AreaY) + AreaHeight),
          platform::ClampToInt32(static_cast<std::int64_t>(AreaX) + AreaWidth), AreaY};
}

void TPCBBoardOption::SetUnit(std::uint8_t value) { StoreChanged(Unit, value); }
void TPCBBoardOption::SetSnapX(std::int32_t value) { StoreChanged(SnapX, value); }
void TPCBBoardOption::SetSnapY(std::int32_t value) { StoreChanged(SnapY, value); }
void TPCBBoardOption::SetComponentX(std::int32_t value) { StoreChanged(ComponentX, value); }
void TPCBBoardOption::SetComponentY(std::int32_t value) { StoreChanged(ComponentY, value); }
void TPCBBoardOption::SetElectricalGrid(std::uint8_t value) { StoreChanged(ElectricalGrid, value); }
void TPCBBoardOption::SetElectricalRange(std::int32_t value) { StoreChanged(ElectricalRange, value); }
void TPCBBoardOption::SetSnapToOutline(std::uint8_t value) { StoreChanged(SnapToOutline, value); }
void TPCBBoardOption::SetGridMarkers(std::uint8_t value) { StoreChanged(GridMarkers, value); }
void TPCBBoardOption::SetVisibleGrid1(std::int32_t value) { StoreChanged(VisibleGrid1, value); }
void TPCBBoardOption::SetVisibleGrid2(std::int32_t value) { StoreChanged(VisibleGrid2, value); }
void TPCBBoardOption::SetSheetX(std::int32_t value) { StoreChanged(AreaX, value); }
void TPCBBoardOption::SetSheetY(std::int32_t value) { StoreChanged(AreaY, value); }
void TPCBBoardOption::SetSheetWidth(std::int32_t value) { StoreChanged(AreaWidth, value); }
void TPCBBoardOption::SetSheetHeight(std::int32_t value) { StoreChanged(AreaHeight, value); }
void TPCBBoardOption::SetDisplaySheet(std::uint8_t value) { StoreChanged(DisplaySheet, value); }

std::int32_t TPCBBoardOption::GetSnapStep(std::uint8_t index) const { return StepAt(SnapXSteps, StepCounts[0], index); }
std::int32_t TPCBBoardOption::GetSnapYStep(std::uint8_t index) const { return StepAt(SnapYSteps, StepCounts[1], index); }
// X and Y advance independently through their own lists. With the default lists 50000 becomes
// 100000, 1000000 wraps to 10000, and an unlisted 70000 also becomes 10000.
void TPCBBoardOption::StepSnapGrids() {
  const auto next = [](std::int32_t current, auto step) {
    // Counts the entries before the first 0. The limit of 255 keeps the indexes passed to step at
    // 254 or below, so the casts to uint8_t in the calls below cannot wrap.
    std::int32_t count = 0;
    while (count < 255 && step(count) != 0) ++count;
    if (count == 0) return current;
    for (std::int32_t i = 0; i < count; ++i)
      if (step(i) == current) return i + 1 < count ? step(i + 1) : step(0);
    return step(0);
  };
  SetSnapX(next(SnapX, [&](std::int32_t i) { return GetSnapStep(static_cast<std::uint8_t>(i)); }));
  SetSnapY(next(SnapY, [&](std::int32_t i) { return GetSnapYStep(static_cast<std::uint8_t>(i)); }));
}
std::int32_t TPCBBoardOption::GetComponentXStep(std::uint8_t index) const {
  return StepAt(ComponentXSteps, StepCounts[2], index);
}
std::int32_t TPCBBoardOption::GetComponentYStep(std::uint8_t index) const {
  return StepAt(ComponentYSteps, StepCounts[3], index);
}
std::int32_t TPCBBoardOption::GetRangeStep(std::uint8_t index) const { return StepAt(RangeSteps, StepCounts[4], index); }
std::int32_t TPCBBoardOption::GetVisibleGridStep(std::uint8_t index) const {
  return StepAt(VisibleGridSteps, StepCounts[5], index);
}

void TPCBBoardOption::WriteRecord(platform::RecordWriter& writer) const {
  // The tags lie outside the length-prefixed record, so BuildRecord can also be used alone where
  // no tags are wanted.
  writer.U8(kOpenTag);
  BuildRecord(writer);
  writer.U8(kCloseTag);
}

// The field order and widths are the stored format and must mirror ParseRecord. Five one-byte and
// eleven four-byte fields make 5 + 44 = 49 bytes, the value of kBodyLength.
void TPCBBoardOption::BuildRecord(platform::RecordWriter& writer) const {
  writer.BeginRecord();
  writer.U8(Unit);
  writer.I32(SnapX);
  writer.I32(SnapY);
  writer.I32(ComponentX);
  writer.I32(ComponentY);
  writer.U8(ElectricalGrid);
  writer.I32(ElectricalRange);
  writer.U8(SnapToOutline);
  writer.U8(GridMarkers);
  writer.I32(VisibleGrid1);
  writer.I32(VisibleGrid2);
  writer.I32(AreaX);
  writer.I32(AreaY);
  writer.I32(AreaWidth);
  writer.I32(AreaHeight);
  writer.U8(DisplaySheet);
  writer.EndBody();
}

void TPCBBoardOption::ParseRecord(platform::RecordReader& reader) {
  // Fields are overwritten directly and the reader's state is not tested here, so a direct caller
  // has to check Failed itself.
  Unit = reader.U8();
  SnapX = reader.I32();
  SnapY = reader.I32();
  ComponentX = reader.I32();
  ComponentY = reader.I32();
  ElectricalGrid = reader.U8();
  ElectricalRange = reader.I32();
  SnapToOutline = reader.U8();
  GridMarkers = reader.U8();
  VisibleGrid1 = reader.I32();
  VisibleGrid2 = reader.I32();
  AreaX = reader.I32();
  AreaY = reader.I32();
  AreaWidth = reader.I32();
  AreaHeight = reader.I32();
  DisplaySheet = reader.U8();
}

bool TPCBBoardOption::ReadRecord(platform::RecordReader& reader) {
  if (!reader.OpenRecord("board option")) return false;
  // Parsed into a copy so that a damaged record changes nothing.
  TPCBBoardOption parsed(*this);
  // One check after CloseRecord covers errors from the fields as well as from the closing tag.
  // Until then the values live in the copy alone.
  parsed.ParseRecord(reader);
  reader.CloseRecord(kCloseTag);
  if (reader.Failed()) return false;
  Assign(&parsed);
  return true;
}

}  // namespace board
