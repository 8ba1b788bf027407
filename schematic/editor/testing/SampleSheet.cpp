/*
 * Builds small schematic sheets in memory from fixed coordinates and, for two of them, writes them
 * to disk. Each fill routine sets the sheet options first, then makes primitives and hands them by
 * address to a sheet that belongs to the caller. SaveSampleSheet and SaveUserSheet create a sheet
 * of their own, fill it and pass it on to SaveSheetFile, which calls the file saver. The
 * coordinates depend on each other: a wire meets a pin or another wire only because the numbers
 * agree, so moving one item means moving what touches it.
 */
#include "schematic/editor/testing/SampleSheet.h"

#include <utility>

#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/ParameterText.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Port.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/tests/SheetBuild.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/Text.h"
#include "schematic/model/Wire.h"

namespace schematic::testing {

// The rails lie at y = 20, 32, 44 and 56 million, the rungs at x = 25, 41, 57, 73 and 89 million.
// The result holds the four rails first and then the five rungs.
std::vector<TSampleWire> SampleWires() {
  std::vector<TSampleWire> wires;
  // Four rails across and five rungs between the outer two.
  for (std::int32_t i = 0; i < 4; ++i)
    wires.push_back({{20000000, 20000000 + i * 12000000}, {95000000, 20000000 + i * 12000000}});
  // A rung ends on the last rail, 20000000 + 3 * 12000000 = 56000000, so another rail count or
  // spacing needs a new end value here too.
  for (std::int32_t i = 0; i < 5; ++i)
    wires.push_back({{25000000 + i * 16000000, 20000000}, {25000000 + i * 16000000, 56000000}});
  return wires;
}

void FillSampleSheet(TBaseToldanDataBase& sheet) {
  sheet.GetOption()->SetOrientation(0);
  sheet.GetOption()->SetStandardStyle(0);
  for (const TSampleWire& sample : SampleWires()) {
    // The wire and its segment live for one pass only, so this relies on nothing keeping the
    // addresses passed below.
    TWire wire;
    TWireSeg segment;
    segment.SetStartPoint(sample.From);
    segment.SetEndPoint(sample.To);
    wire.AppendSegmentCopy(&segment);
    wire.SetColor(kSampleWireColor);
    wire.SetWidth(kSampleWireWidth);
    sheet.AddWire(&wire);
  }
  // The frame spans y = 64 to 70 million, above the top rail at 56 million, and the title starts
  // inside it, so neither touches the ladder.
  TRectangle frame;
  frame.SetLocation({15000000, 64000000});
  frame.SetCorner({60000000, 70000000});
  frame.SetBorderColor(0x000080);
  sheet.GetSheetGraphics()->AddRectangle(&frame);
  TText title;
  title.SetText("Toldan sample sheet");
  title.SetLocation({16000000, 65500000});
  title.SetColor(0x000000);
  sheet.GetSheetGraphics()->AddText(&title);
}

void FillWiredPart(TBaseToldanDataBase& sheet) {
  constexpr std::int32_t u = 1000000;
  sheet.GetOption()->SetOrientation(0);
  sheet.GetOption()->SetStandardStyle(0);
  TPart part;
  TRectangle body;
  body.SetLocation({0, 0});
  body.SetCorner({6 * u, 4 * u});
  part.AddCopyRectangle(&body);
  // Pin positions are relative to the component. With the component at (40, 46), the pin at (-3,
  // 2) lands on (37, 48) and the one at (9, 2) on (49, 48), which are the inner ends of the two
  // wires below.
  for (const TPoint at : {TPoint{-3 * u, 2 * u}, TPoint{9 * u, 2 * u}}) {
    TPin pin;
    pin.SetLocation(at);
    part.AddCopyPin(&pin);
  }
  TSchComponent component;
  component.AddPartCopy(&part);
  component.SetPartCount(1);
  component.SetCurrentPart(1);
  component.GetDesignatorText().SetText("R1");
  component.GetDesignatorText().SetLocation({0, 5 * u});
  component.SetLocation({40 * u, 46 * u});
  sheet.AddComponent(&component);
  for (const auto& [from, to] : {std::pair{TPoint{30 * u, 48 * u}, TPoint{37 * u, 48 * u}},
                                 std::pair{TPoint{49 * u, 48 * u}, TPoint{56 * u, 48 * u}}}) {
    TWire wire;
    TWireSeg segment;
    segment.SetStartPoint(from);
    segment.SetEndPoint(to);
    wire.AppendSegmentCopy(&segment);
    wire.SetColor(kSampleWireColor);
    wire.SetWidth(kSampleWireWidth);
    sheet.AddWire(&wire);
  }
  TPort port = schtest::MakePort({60 * u, 52 * u});
  port.GetNameText().SetText("OUT");
  port.SetLength(6 * u);
  sheet.AddPort(&port);
}

void FillUserSheet(TBaseToldanDataBase& sheet) {
  constexpr std::int32_t g = 1000000;
  sheet.GetOption()->SetOrientation(0);
  sheet.GetOption()->SetStandardStyle(0);
  // The two points are the pins, and the texts are placed from the first one: for U1 at (30, 50)
  // the designator goes to (24, 52) and the value to (22, 56).
  auto component = [&](const char* designator, TPoint a, TPoint b, bool parameter) {
    auto made = schtest::MakeComponent({a, b});
    made->GetDesignatorText().SetText(designator);
    made->GetDesignatorText().SetLocation({a.X - 6 * g, a.Y + 2 * g});
    if (parameter) {
      TParameterText value;
      value.SetName("Value");
      value.SetValue("10k");
      value.SetValueVisible(1);
      value.SetLocation({a.X - 8 * g, a.Y + 6 * g});
      made->AddParameterCopy(&value);
    }
    sheet.AddComponent(made.get());
  };
  component("U1", {30 * g, 50 * g}, {30 * g, 46 * g}, true);
  component("U2", {60 * g, 50 * g}, {60 * g, 46 * g}, false);
  auto wire = [&](std::initializer_list<TPoint> points) {
    auto made = schtest::MakeLine(points);
    made->SetColor(kSampleWireColor);
    made->SetWidth(kSampleWireWidth);
    sheet.AddWire(made.get());
  };
  wire({{30 * g, 50 * g}, {60 * g, 50 * g}});
  wire({{30 * g, 46 * g}, {40 * g, 46 * g}, {40 * g, 36 * g}});
  // Both ends fall inside a vertical run, 46 down to 36 on W2 and on W5, and not on a corner or an
  // end. That is what makes them T-joints.
  wire({{40 * g, 40 * g}, {55 * g, 40 * g}});
  wire({{60 * g, 46 * g}, {55 * g, 46 * g}, {55 * g, 36 * g}});
  wire({{78 * g, 30 * g}, {70 * g, 30 * g}});
  wire({{60 * g, 50 * g}, {70 * g, 50 * g}});
  wire({{40 * g, 36 * g}, {40 * g, 30 * g}});
  TNetLabel label;
  label.SetLocation({50 * g, 50 * g});
  label.SetNetName("CLK");
  sheet.AddNetLabel(&label);
  TJunction junction;
  junction.SetLocation({45 * g, 50 * g});
  junction.SetOwnerKind(TJunction::kOwnerNone);
  sheet.AddJunction(&junction);
  TPowerPort power = schtest::MakePowerPort({40 * g, 36 * g});
  sheet.AddPowerPort(&power);
  TPort port = schtest::MakePort({70 * g, 30 * g});
  sheet.AddPort(&port);
  TNoERC mark;
  mark.SetLocation({80 * g, 36 * g});
  sheet.AddNoERC(&mark);
  TSheetSymbol symbol;
  symbol.SetLocation({85 * g, 60 * g});
  symbol.SetWidth(10 * g);
  symbol.SetHeight(8 * g);
  TSheetEntry entry;
  entry.SetNetName("IN");
  entry.SetSide(kSideLeft);
  // The position counts down from the symbol's location: 60 - 3 = 57 is the y given to the entry
  // on the next line, so the two values must change together.
  entry.SetPosition(3 * g);
  entry.SetLocation({85 * g, 57 * g});
  symbol.AddEntryCopy(&entry);
  sheet.AddSheetSymbol(&symbol);
  auto bus = schtest::MakeLine<TBus>({{20 * g, 20 * g}, {35 * g, 20 * g}, {35 * g, 28 * g}});
  sheet.AddBus(bus.get());
  // The entry starts on the bus's first run, which covers x = 20 to 35 at y = 20, and leaves it
  // diagonally by one step each way.
  TBusEntry busEntry;
  busEntry.SetStartPoint({28 * g, 20 * g});
  busEntry.SetEndPoint({29 * g, 21 * g});
  sheet.AddBusEntry(&busEntry);
}

}  // namespace schematic::testing

#include "schematic/files/SchFileSaver.h"

namespace schematic::testing {

// The saver's error text ends with this call; a caller learns only whether the save succeeded.
bool SaveSheetFile(TBaseToldanDataBase& sheet, const std::string& folder, const std::string& name) {
  std::string error;
  return files::SaveSheet(sheet, folder, name, &error);
}

bool SaveSampleSheet(const std::string& folder, const std::string& name) {
  TBaseToldanDataBase sheet;
  FillSampleSheet(sheet);
  return SaveSheetFile(sheet, folder, name);
}

}  // namespace schematic::testing

namespace schematic::testing {

bool SaveUserSheet(const std::string& folder, const std::string& name) {
  TBaseToldanDataBase sheet;
  FillUserSheet(sheet);
  return SaveSheetFile(sheet, folder, name);
}

}  // namespace schematic::testing
