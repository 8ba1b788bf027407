/*
 * Lays out a grid of components first, then strings wires between their pins, so that the pins'
 * locations are known before a course is planned. Each wire number picks a component and one of
 * four shapes, and a helper finds the neighbour whose pin ends the course. The points of a course
 * become the segments of one wire, and the sheet's size is set last from the grid.
 */
#include "bench/SchWiredSheet.h"

#include <vector>

#include "schematic/files/tests/SheetFixture.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace schematic::bench {

namespace {

constexpr std::int32_t kColumns = 100;
constexpr std::int32_t kPitch = 10000000;

TPoint PinOf(const TBaseToldanDataBase& sheet, std::int32_t component, std::int32_t pin) {
  return sheet.GetComponent(component)->GetCurrentPart()->GetPin(pin)->GetLocation();
}

void AddCourse(TBaseToldanDataBase& sheet, const std::vector<TPoint>& points) {
  TWire wire;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Equal neighbouring points would give a segment of no length. They occur when a component is
    // its own neighbour: both bends of the dogleg then coincide.
    if (points[i] == points[i - 1]) continue;
    TWireSeg segment;
    segment.SetStartPoint(points[i - 1]);
    segment.SetEndPoint(points[i]);
    wire.AppendSegmentCopy(&segment);
  }
  if (wire.GetSegmentCount() > 0) sheet.AddWire(&wire);
}

}  // namespace

void FillWiredSheet(TBaseToldanDataBase& sheet, std::int32_t components, std::int32_t wires) {
  files::testing::FillLargeSheet(sheet, components, 0);
  const std::int32_t rows = (components + kColumns - 1) / kColumns;
  // Steps off the grid are mirrored: column 99 plus 1 gives 98, not 100. If the result is still no
  // component, as in a part-filled last row, the component itself is returned.
  auto neighbour = [&](std::int32_t i, std::int32_t dc, std::int32_t dr) {
    std::int32_t c = i % kColumns + dc, r = i / kColumns + dr;
    if (c < 0 || c >= kColumns) c = i % kColumns - dc;
    if (r < 0 || r >= rows) r = i / kColumns - dr;
    const std::int32_t j = r * kColumns + c;
    return j >= 0 && j < components ? j : i;
  };
  for (std::int32_t k = 0; k < wires && components > 0; ++k) {
    // Four wires in a row share a component: k = 6 gives component 1 and shape 2. With 5,000
    // components, wire 20,000 returns to component 0 with lane 200000 instead of 100000.
    const std::int32_t i = k / 4 % components;
    const std::int32_t lane = 100000 * (1 + k / 4 / components % 8);  // a course of its own
    const TPoint a0 = PinOf(sheet, i, 0), a1 = PinOf(sheet, i, 1);
    switch (k % 4) {
      case 0: {  // to the right neighbour, a dogleg below the row
        const TPoint b = PinOf(sheet, neighbour(i, 1, 0), 0);
        const std::int32_t y = std::min(a0.Y, b.Y) - 2000000 - lane;
        AddCourse(sheet, {a0, {a0.X, y}, {b.X, y}, b});
        break;
      }
      case 1: {  // to the neighbour above, a dogleg to the right
        const TPoint b = PinOf(sheet, neighbour(i, 0, 1), 1);
        const std::int32_t x = std::max(a1.X, b.X) + 3000000 + lane;
        AddCourse(sheet, {a1, {x, a1.Y}, {x, b.Y}, b});
        break;
      }
      case 2: {  // to the neighbour up and right, one corner
        const TPoint b = PinOf(sheet, neighbour(i, 1, 1), 1);
        AddCourse(sheet, {a0, {a0.X - lane, a0.Y}, {a0.X - lane, b.Y}, b});
        break;
      }
      default: {  // a stub that ends in the open
        AddCourse(sheet, {a1, {a1.X - 3000000 - lane, a1.Y}, {a1.X - 3000000 - lane, a1.Y - 3000000}});
        break;
      }
    }
  }
  TToldanOption& option = *sheet.GetOption();
  option.SetOrientation(0);
  option.SetCustomWidth(kColumns * kPitch + 20 * kPitch);
  // The height fits 32 bits up to 194 rows.
  option.SetCustomHeight(rows * kPitch + 20 * kPitch);
  option.SetUseCustomStyle(1);
}

}  // namespace schematic::bench
