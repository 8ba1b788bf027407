/*
 * Fills components and sheets with fixed contents whose coordinates and texts follow from a few
 * arguments, and ties a temporary directory to the lifetime of an object. Each object is set up as
 * a local and passed by pointer to an Add method; the database stores its own copy, so a local has
 * to be complete before it is added and can be changed and added again afterwards. FillSheet and
 * FillLargeSheet both take their component from FillComponent, and AddGraphics serves a
 * component's part as well as the sheet's graphics.
 */
#include "schematic/files/tests/SheetFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic::files::testing {

namespace {

// Builds one set of shapes near the given x and passes it to whichever container the caller has.
// The y values differ from shape to shape, so a shape read back in the wrong place can be told
// from its neighbours.
template <class Target>
void AddGraphics(Target& target, std::int32_t x) {
  TLine line;
  line.SetStartPoint({x, 0});
  line.SetEndPoint({x + 1000000, 0});
  TArc arc;
  arc.SetCenter({x, 100});
  arc.SetRadius(200000);
  // The start angle stays at the 400000 set by Init, so the arc sweeps from 40 to 180 degrees.
  arc.SetEndAngle(1800000);
  TEllipticalArc ellipticalArc;
  ellipticalArc.SetCenter({x, 300});
  TElliptical ellipse;
  ellipse.SetCenter({x, 400});
  TPieChart pie;
  pie.SetCenter({x, 500});
  pie.SetRadius(300000);
  TRectangle rectangle;
  rectangle.SetLocation({x, 600});
  rectangle.SetCorner({x + 700, 900});
  TRoundRectangle round;
  round.SetLocation({x, 1000});
  round.SetCorner({x + 500, 1500});
  TPolygon polygon;
  polygon.SetVertexCount(3);
  polygon.SetVertex(1, {x, 7});
  polygon.SetVertex(2, {x + 9, 7});
  TText text;
  text.SetText("Graphic text");
  text.SetLocation({x, 2000});
  text.SetOrientation(90);
  platform::CanvasFont font = text.GetFont();
  font.Name = "Courier New";
  text.SetFont(font);
  // The presence of AddCopyLine alone picks the branch at compile time, so a target that has it
  // must have the other eight AddCopy methods as well. The discarded branch is not instantiated,
  // which lets the two kinds of target have different method names.
  if constexpr (requires { target.AddCopyLine(&line); }) {
    target.AddCopyLine(&line);
    target.AddCopyArc(&arc);
    target.AddCopyEllipticalArc(&ellipticalArc);
    target.AddCopyElliptical(&ellipse);
    target.AddCopyPieChart(&pie);
    target.AddCopyRectangle(&rectangle);
    target.AddCopyRoundRectangle(&round);
    target.AddCopyPolygon(&polygon);
    target.AddCopyText(&text);
  } else {
    target.AddLine(&line);
    target.AddArc(&arc);
    target.AddEllipticalArc(&ellipticalArc);
    target.AddElliptical(&ellipse);
    target.AddPieChart(&pie);
    target.AddRectangle(&rectangle);
    target.AddRoundRectangle(&round);
    target.AddPolygon(&polygon);
    target.AddText(&text);
  }
}

}  // namespace

void FillComponent(TSchComponent& component, const std::string& reference, std::int32_t x) {
  component.SetLibraryRef(reference);
  component.SetDescription("Quad gate");
  component.AddNewPart();
  component.AddNewPart();
  // The parts have to exist before this loop, which fills as many as the component reports.
  for (std::int32_t p = 0; p < component.GetPartListCount(); ++p) {
    TPart& part = *component.GetPart(p);
    for (int i = 0; i < 3; ++i) {
      TPin pin;
      pin.SetLocation({x + i * 1000000, -1000000});
      pin.SetOrientation(270);
      pin.SetLength(2000000);
      pin.GetNameText().SetText(i == 0 ? "A\\" : "B");
      // Pin numbers run on across the parts: part 0 gets 1 to 3, part 1 gets 4 to 6.
      pin.GetDesignatorText().SetText(std::to_string(p * 3 + i + 1));
      // The third pin of each part is the hidden one and names the net it connects to, so hidden
      // pins occur in every part.
      if (i == 2) {
        pin.SetHidden(1);
        pin.SetConnectTo("GND");
        pin.SetElectricalType(7);
      }
      part.AddCopyPin(&pin);
    }
    // The first part alone gets graphics, so parts with and without them both occur.
    if (p == 0) AddGraphics(part, x);
  }
  component.SetLocation({x, 0});
  component.SetOrientation(90);
  // One number per 10000000 units of x, by integer division: x = 0 gives U1 and x = 20000000 gives
  // U3.
  component.GetDesignatorText().SetText("U" + std::to_string(x / 10000000 + 1));
  component.GetCommentText().SetText("74HC00");
  component.AddFootprint("DIP14", "Through hole");
  component.AddFootprint("SO14", "");
  TParameterText value;
  value.SetName("Value");
  value.SetValue("10k");
  value.SetValueLocked(1);
  platform::CanvasFont arial = value.GetFont();
  arial.Name = "Arial";
  value.SetFont(arial);
  value.SetSize(700000);
  component.AddParameterCopy(&value);
  TParameterText sheetOnly;
  sheetOnly.SetName("Placed");
  sheetOnly.SetAllowLibrarySync(0);
  component.AddParameterCopy(&sheetOnly);
  TParameterText libraryOnly;
  libraryOnly.SetName("Source");
  libraryOnly.SetAllowDataBaseSync(0);
  component.AddParameterCopy(&libraryOnly);
}

void FillSheet(TBaseToldanDataBase& sheet) {
  TToldanOption& option = *sheet.GetOption();
  option.SetStandardStyle(3);
  option.SetOrientation(1);
  option.GetGridGroup()->SetSnapGrid(50000);
  TRemarkText title;
  title.SetName("Title");
  title.SetValue("Amplifier");
  option.GetRemarkInfo()->AddCopy(title);

  TBus bus;
  TBusSeg busSegment;
  busSegment.SetEndPoint({0, 5000000});
  bus.AppendSegmentCopy(&busSegment);
  sheet.AddBus(&bus);
  // A bus without segments covers the empty segment list.
  TBus emptyBus;
  sheet.AddBus(&emptyBus);
  TWire wire;
  TWireSeg segment;
  // Three segments laid end to end from (0, 0) to (3000000, 0). The junction and the net label
  // below sit on the two inner joints, at x = 1000000 and 2000000, and the no-ERC mark sits on the
  // far end.
  for (int i = 0; i < 3; ++i) {
    segment.SetStartPoint({i * 1000000, 0});
    segment.SetEndPoint({(i + 1) * 1000000, 0});
    wire.AppendSegmentCopy(&segment);
  }
  wire.SetColor(0x123456);
  sheet.AddWire(&wire);
  TBusEntry entry;
  entry.Init();
  entry.SetStartPoint({0, 1000000});
  sheet.AddBusEntry(&entry);
  TJunction junction;
  junction.Init();
  junction.SetLocation({1000000, 0});
  junction.SetSizeIndex(2);
  sheet.AddJunction(&junction);
  TPowerPort power;
  power.GetNameText().SetText("VCC");
  power.SetStyle(1);
  power.SetOrientation(180);
  sheet.AddPowerPort(&power);
  TNetLabel label;
  label.SetNetName("CLK");
  label.SetLocation({2000000, 0});
  label.SetOrientation(90);
  sheet.AddNetLabel(&label);
  TSheetSymbol symbol;
  symbol.SetLocation({10000000, 10000000});
  symbol.GetFileNameText().SetText("Power.Toldan");
  TSheetEntry sheetEntry;
  sheetEntry.GetNameText().SetText("VIN");
  // The entry goes in before the symbol is added, because the sheet keeps a copy of the symbol as
  // it is at that moment.
  symbol.AddEntryCopy(&sheetEntry);
  sheet.AddSheetSymbol(&symbol);
  TNoERC noErc;
  noErc.SetLocation({3000000, 0});
  sheet.AddNoERC(&noErc);
  TPort port;
  port.SetLocation({0, -3000000});
  port.SetOrientation(90);
  port.SetLength(3000000);
  port.GetNameText().SetText("OUT");
  sheet.AddPort(&port);
  TSchComponent component;
  FillComponent(component, "7400", 20000000);
  sheet.AddComponent(&component);
  AddGraphics(*sheet.GetSheetGraphics(), 30000000);
  TText placeholder;
  // The text after the equals sign is the name of the document parameter added at the top.
  placeholder.SetText("=Title");
  sheet.GetTemplateGraphics()->AddText(&placeholder);
  TLine frame;
  frame.SetEndPoint({115000000, 0});
  sheet.GetTemplateGraphics()->AddLine(&frame);
}

void FillLargeSheet(TBaseToldanDataBase& sheet, std::int32_t components, std::int32_t wires) {
  TSchComponent component;
  FillComponent(component, "7400", 0);
  for (std::int32_t i = 0; i < components; ++i) {
    // Rows of 100, 10000000 apart: component 250 lands at (500000000, 20000000). The y value fits
    // 32 bits up to row 214, so the count must not exceed 21500.
    component.SetLocation({(i % 100) * 10000000, (i / 100) * 10000000});
    component.GetDesignatorText().SetText("U" + std::to_string(i + 1));
    sheet.AddComponent(&component);
  }
  TWire wire;
  TWireSeg segment;
  segment.SetEndPoint({1000000, 0});
  wire.AppendSegmentCopy(&segment);
  segment.SetStartPoint({1000000, 0});
  segment.SetEndPoint({1000000, 1000000});
  wire.AppendSegmentCopy(&segment);
  // The wires are identical and lie on top of each other; their ids alone differ, since every add
  // takes a new one.
  for (std::int32_t i = 0; i < wires; ++i) sheet.AddWire(&wire);
}

TScratchFolder::TScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "schfileXXXXXX").string();
  // mkdtemp writes the name it chose over the six X characters, so it needs the writable buffer of
  // the string. When it fails, the path stays empty.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern + "/";
}

TScratchFolder::~TScratchFolder() {
  std::error_code ignored;
  // An empty path means that no folder was made and nothing may be removed. The error code keeps a
  // failed removal from throwing a filesystem error out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace schematic::files::testing
