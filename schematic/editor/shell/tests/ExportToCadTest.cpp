/*
 * Checks how TExportToCad turns a schematic sheet into plain drawing objects. Each test builds a
 * small sheet in memory, runs Prepare into a planar container and compares the object counts, then
 * the exact coordinates, widths and texts. Prepare's third argument decides whether the template
 * graphics come along. Many checks fetch objects by index, so they also fix the order in which the
 * export emits them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "schematic/editor/shell/ExportToCad.h"
#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic {
namespace {

// Collects the corners in their stored order, so comparing two outlines also fails when the
// starting corner or the direction differs.
std::vector<TPoint> Vertices(const TPolygon& polygon) {
  std::vector<TPoint> points(static_cast<std::size_t>(polygon.GetVertexCount()));
  for (std::size_t i = 0; i < points.size(); ++i) polygon.GetVertex(static_cast<std::int32_t>(i), points[i]);
  return points;
}

// Expected values are written in this field order, so {2, 0, 0, 0, 1} means two lines and one
// text. Rectangles are not part of the tally; tests that produce them check their number
// separately.
struct TCounts {
  std::int32_t Lines, Ellipses, Polygons, Arcs, Texts;
  bool operator==(const TCounts&) const = default;
};
TCounts Count(const TBaseSchPlanarSystem& planar) {
  return {planar.GetLineCount(), planar.GetEllipticalCount(), planar.GetPolygonCount(), planar.GetArcCount(),
          planar.GetTextCount()};
}
// GoogleTest finds this overload by argument lookup and uses it to show both tallies in words when
// a comparison fails.
void PrintTo(const TCounts& c, std::ostream* out) {
  *out << c.Lines << " lines, " << c.Ellipses << " ellipses, " << c.Polygons << " polygons, " << c.Arcs
       << " arcs, " << c.Texts << " texts";
}


// The sheet holds a mark, so the call without a container has something to export. That call is
// checked just by returning normally; the count at the end speaks for the call without a sheet.
TEST(ExportToCad, NilSheetOrContainerDoesNothing) {
  TBaseToldanDataBase sheet;
  TNoERC mark;
  sheet.AddNoERC(&mark);
  TBaseSchPlanarSystem planar;
  TExportToCad().Prepare(nullptr, &planar, 1);
  TExportToCad().Prepare(&sheet, nullptr, 1);
  EXPECT_EQ(planar.GetObjectCount(), 0);
}

TEST(ExportToCad, NoErcMarkIsTwoCrossingLinesOfWidthZero) {
  TBaseToldanDataBase sheet;
  TNoERC mark;
  mark.SetLocation({0, 0});
  sheet.AddNoERC(&mark);
  TBaseSchPlanarSystem planar;
  TExportToCad().Prepare(&sheet, &planar, 0);
  // A fatal assertion is used because the next checks fetch lines by index and would have nothing
  // to read if the count were wrong.
  ASSERT_EQ(Count(planar), (TCounts{2, 0, 0, 0, 0}));
  // With the mark at the origin the coordinates are the offsets themselves: both diagonals reach
  // 400000 to each side, and both start at the upper end.
  EXPECT_EQ(planar.GetLine(0)->GetStartPoint(), (TPoint{-400000, 400000}));
  EXPECT_EQ(planar.GetLine(0)->GetEndPoint(), (TPoint{400000, -400000}));
  EXPECT_EQ(planar.GetLine(1)->GetStartPoint(), (TPoint{400000, 400000}));
  EXPECT_EQ(planar.GetLine(1)->GetEndPoint(), (TPoint{-400000, -400000}));
  EXPECT_EQ(planar.GetLine(0)->GetLineWidth(), 0);
  EXPECT_EQ(planar.GetLine(1)->GetLineWidth(), 0);
}

TEST(ExportToCad, PowerPortStylesAndTheirText) {
  // Styles 4 to 6 never export their text, visible or not; 0 to 3 always do.
  const struct {
    std::uint8_t Style;
    TCounts Expected;
  } cases[] = {
      {0, {1, 1, 0, 0, 1}}, {1, {1, 0, 1, 0, 1}}, {2, {2, 0, 0, 0, 1}}, {3, {1, 0, 0, 2, 1}},
      {4, {5, 0, 0, 0, 0}}, {5, {1, 0, 1, 0, 0}}, {6, {5, 0, 0, 0, 0}}, {7, {0, 0, 0, 0, 0}},
  };
  // Sheet and container are built anew for each combination, so no count carries over from the
  // round before. Style 7 stands for a value without a figure and is expected to give nothing, not
  // even the text.
  for (const auto& c : cases) {
    for (const std::uint8_t textVisible : {0, 1}) {
      TBaseToldanDataBase sheet;
      TPowerPort power;
      power.SetStyle(c.Style);
      power.GetNameText().SetText("VCC");
      power.GetNameText().SetVisible(textVisible);
      sheet.AddPowerPort(&power);
      TBaseSchPlanarSystem planar;
      TExportToCad().Prepare(&sheet, &planar, 0);
      EXPECT_EQ(Count(planar), c.Expected) << "style " << int(c.Style) << " text visible " << int(textVisible);
      if (planar.GetTextCount() == 1) EXPECT_EQ(planar.GetText(0)->GetText(), "VCC");
    }
  }
}

TEST(ExportToCad, PowerPortFiguresFollowTheRotation) {
  // The sheet and the port are gone when this lambda returns, so the figures left in planar must
  // not depend on them.
  const auto prepare = [](std::uint8_t style, std::int32_t rotation, TBaseSchPlanarSystem& planar) {
    TBaseToldanDataBase sheet;
    TPowerPort power;
    power.SetStyle(style);
    power.SetOrientation(rotation);
    power.SetLocation({0, 0});
    sheet.AddPowerPort(&power);
    TExportToCad().Prepare(&sheet, &planar, 0);
  };
  {
    TBaseSchPlanarSystem planar;  // circle, pointing up
    prepare(0, 90, planar);
    // At 90 degrees the figure extends along positive y. The line ends at the circle's centre,
    // 1000000 from the port's location, not at its rim.
    EXPECT_EQ(planar.GetLine(0)->GetEndPoint(), (TPoint{0, 1000000}));
    EXPECT_EQ(planar.GetElliptical(0)->GetCenter(), (TPoint{0, 1000000}));
    EXPECT_EQ(planar.GetElliptical(0)->GetXRadius(), 450000);
    EXPECT_EQ(planar.GetElliptical(0)->GetYRadius(), 450000);
  }
  {
    TBaseSchPlanarSystem planar;  // wave, pointing up: arcs about S ± 400000 along d
    prepare(3, 90, planar);
    ASSERT_EQ(planar.GetArcCount(), 2);
    // The two centres lie at 1000000 and 200000, so the midpoint S is at 600000 on the axis.
    EXPECT_EQ(planar.GetArc(0)->GetCenter(), (TPoint{0, 1000000}));
    EXPECT_EQ(planar.GetArc(0)->GetRadius(), 400000);
    EXPECT_EQ(planar.GetArc(1)->GetCenter(), (TPoint{0, 200000}));
    EXPECT_EQ(planar.GetArc(1)->GetStartAngle(), 900000);
    EXPECT_EQ(planar.GetArc(1)->GetEndAngle(), 1800000);
    EXPECT_EQ(planar.GetArc(1)->GetLineWidth(), 0);
  }
  {
    TBaseSchPlanarSystem planar;  // earth, pointing right
    prepare(6, 0, planar);
    ASSERT_EQ(planar.GetLineCount(), 5);
    // At rotation 0 the axis is x, and the crossbar stands at 1000000, reaching 1000000 to both
    // sides. The stroke from its middle runs 1000000 onward and drops 250000; the next stroke ends
    // 1000000 higher, at 750000.
    EXPECT_EQ(planar.GetLine(1)->GetStartPoint(), (TPoint{1000000, 1000000}));
    EXPECT_EQ(planar.GetLine(1)->GetEndPoint(), (TPoint{1000000, -1000000}));
    EXPECT_EQ(planar.GetLine(2)->GetStartPoint(), (TPoint{1000000, 0}));
    EXPECT_EQ(planar.GetLine(2)->GetEndPoint(), (TPoint{2000000, -250000}));
    EXPECT_EQ(planar.GetLine(3)->GetEndPoint(), (TPoint{2000000, 750000}));
  }
  {
    TBaseSchPlanarSystem planar;  // power ground: bars of falling length
    prepare(4, 0, planar);
    ASSERT_EQ(planar.GetLineCount(), 5);
    // The comparison has no tolerance: the last bar, 200000 long, must sit at 1999999 and not at
    // 2000000, so a change in how the spacing is rounded shows up here.
    EXPECT_EQ(planar.GetLine(4)->GetStartPoint(), (TPoint{1999999, 100000}));
    EXPECT_EQ(planar.GetLine(4)->GetEndPoint(), (TPoint{1999999, -100000}));
  }
}

// A component with one part holding the given pin and one line.
void AddComponent(TBaseToldanDataBase& sheet, const TPin& pin, std::uint8_t commentVisible) {
  // The component is a local that ends with this function, so the sheet has to keep a copy of its
  // own for the later export. AddNewPart comes before GetCurrentPart because the pin and the line
  // need a part to go into.
  TSchComponent component;
  component.AddNewPart();
  TPart& part = *component.GetCurrentPart();
  part.AddCopyPin(&pin);
  TLine line;
  line.SetStartPoint({0, 0});
  line.SetEndPoint({0, 5000000});
  part.AddCopyLine(&line);
  component.GetDesignatorText().SetText("U1");
  component.GetCommentText().SetText("74HC00");
  // This decides the text count the callers expect: the designator alone with 0, designator and
  // comment with 1, besides the texts of the pin.
  component.GetCommentText().SetVisible(commentVisible);
  sheet.AddComponent(&component);
}

TEST(ExportToCad, PinsByElectricalType) {
  // The pin runs from the origin to x = 3000000, so the triangle coordinates below can be read as
  // distances along it. Hiding its number leaves the name as its one text.
  const auto pinOf = [](std::uint8_t type) {
    TPin pin;
    pin.SetLocation({0, 0});
    pin.SetOrientation(0);
    pin.SetLength(3000000);
    pin.SetElectricalType(type);
    pin.GetNameText().SetText("A");
    pin.GetDesignatorText().SetText("1");
    pin.GetDesignatorText().SetVisible(0);
    return pin;
  };
  // Each triangle lists its tip first and is 750000 long and 400000 wide. Input points at the
  // pin's far end and output back from it. IO adds a second one pointing the other way, with a gap
  // of 100000 between the bases at 2250000 and 2150000. Passive and the value 7 give none.
  const struct {
    std::uint8_t Type;
    std::vector<std::vector<TPoint>> Triangles;
  } cases[] = {
      {TBasePin::kInput, {{{3000000, 0}, {2250000, 200000}, {2250000, -200000}}}},
      {TBasePin::kIO,
       {{{3000000, 0}, {2250000, 200000}, {2250000, -200000}}, {{1400000, 0}, {2150000, 200000}, {2150000, -200000}}}},
      {TBasePin::kOutPut, {{{2250000, 0}, {3000000, 200000}, {3000000, -200000}}}},
      {TBasePin::kPassive, {}},
      {7, {}},
  };
  for (const auto& c : cases) {
    TBaseToldanDataBase sheet;
    AddComponent(sheet, pinOf(c.Type), 0);
    TBaseSchPlanarSystem planar;
    TExportToCad().Prepare(&sheet, &planar, 0);
    // The part's line, the pin's line; the pin name (its number hidden), the designator
    // (the comment hidden).
    ASSERT_EQ(planar.GetLineCount(), 2) << int(c.Type);
    // Index 1 is the pin, since the part's own line is exported first.
    EXPECT_EQ(planar.GetLine(1)->GetStartPoint(), (TPoint{0, 0}));
    EXPECT_EQ(planar.GetLine(1)->GetEndPoint(), (TPoint{3000000, 0}));
    EXPECT_EQ(planar.GetLine(1)->GetLineWidth(), 1);
    // The cast avoids comparing signed with unsigned. The assertion also protects the loop, which
    // takes its bound from the expected list and indexes the exported polygons.
    ASSERT_EQ(planar.GetPolygonCount(), static_cast<std::int32_t>(c.Triangles.size())) << int(c.Type);
    for (std::size_t i = 0; i < c.Triangles.size(); ++i) {
      EXPECT_EQ(Vertices(*planar.GetPolygon(static_cast<std::int32_t>(i))), c.Triangles[i]) << int(c.Type);
      EXPECT_EQ(planar.GetPolygon(static_cast<std::int32_t>(i))->GetLineWidth(), 0);
    }
    ASSERT_EQ(planar.GetTextCount(), 2);
    EXPECT_EQ(planar.GetText(0)->GetText(), "A");
    EXPECT_EQ(planar.GetText(1)->GetText(), "U1");
  }
}

// The pin is of the input type, so if it were exported it would add a triangle as well as a line
// and a name.
TEST(ExportToCad, HiddenPinExportsNothingNotEvenItsTexts) {
  TPin pin;
  pin.SetLength(3000000);
  pin.SetElectricalType(TBasePin::kInput);
  pin.SetHidden(1);
  pin.GetNameText().SetText("GND");
  TBaseToldanDataBase sheet;
  AddComponent(sheet, pin, 1);
  TBaseSchPlanarSystem planar;
  TExportToCad().Prepare(&sheet, &planar, 0);
  EXPECT_EQ(Count(planar), (TCounts{1, 0, 0, 0, 2}));  // the part's line, designator and comment
  // The total of two texts alone could not tell a pin name that took the place of another text, so
  // the contents are checked as well.
  for (const TText* text : planar.GetTextTexts()) EXPECT_NE(text->GetText(), "GND");
}

TEST(ExportToCad, SheetWithoutObjectsGivesItsGraphicsAndTheTemplateWhenAsked) {
  TBaseToldanDataBase sheet;
  TLine line;
  sheet.AddLine(TBaseToldanDataBase::kSheetGraphics, &line);
  sheet.AddLine(TBaseToldanDataBase::kSheetGraphics, &line);
  // Removing the first line leaves just id 2. That gap shows whether the export keeps ids:
  // renumbering from the start would give 1.
  sheet.DeleteLineById(TBaseToldanDataBase::kSheetGraphics, 1);
  TText title;
  title.SetText("Title");
  sheet.AddText(TBaseToldanDataBase::kTemplateGraphics, &title);
  TRectangle frame;
  sheet.AddRectangle(TBaseToldanDataBase::kTemplateGraphics, &frame);
  sheet.AddLine(TBaseToldanDataBase::kTemplateGraphics, &line);
  {
    TBaseSchPlanarSystem planar;
    TExportToCad().Prepare(&sheet, &planar, 0);
    EXPECT_EQ(planar.GetObjectCount(), 1);
    ASSERT_EQ(planar.GetLineCount(), 1);
    EXPECT_EQ(planar.GetLine(0)->GetId(), 2);  // the sheet's own ids are kept
  }
  {
    TBaseSchPlanarSystem planar;
    TExportToCad().Prepare(&sheet, &planar, 1);
    // The one remaining sheet line plus the template's text, rectangle and line make four.
    EXPECT_EQ(planar.GetObjectCount(), 4);
    ASSERT_EQ(planar.GetLineCount(), 2);
    EXPECT_EQ(planar.GetLine(1)->GetId(), 3);  // the template's come under the next ids
    EXPECT_EQ(planar.GetText(0)->GetText(), "Title");
    EXPECT_EQ(planar.GetRectangleCount(), 1);
  }
}

TEST(ExportToCad, WiresBusesAndLabels) {
  TBaseToldanDataBase sheet;
  TWire wire;
  wire.SetWidth(2);
  // The two segments form an L that meets at (1000000, 0). They are expected as two separate lines
  // and not as one joined path.
  for (const auto& [from, to] : {std::pair<TPoint, TPoint>{{0, 0}, {1000000, 0}}, {{1000000, 0}, {1000000, 2000000}}}) {
    TWireSeg segment;
    segment.SetStartPoint(from);
    segment.SetEndPoint(to);
    wire.AppendSegmentCopy(&segment);
  }
  sheet.AddWire(&wire);
  // The second segment is hidden on the sheet's own wire, after adding. Unlike a hidden pin it is
  // still exported, as a line whose visible flag is 0.
  sheet.GetWire(0)->GetSegment(1)->SetVisible(0);
  TBus bus;
  TBusSeg busSegment;
  busSegment.SetEndPoint({0, 3000000});
  bus.AppendSegmentCopy(&busSegment);
  sheet.AddBus(&bus);
  TNetLabel label;
  label.SetNetName("DATA0");
  label.SetLocation({500000, 0});
  label.SetOrientation(90);
  label.SetSize(700000);
  sheet.AddNetLabel(&label);
  TBaseSchPlanarSystem planar;
  TExportToCad().Prepare(&sheet, &planar, 0);
  // One bus segment and two wire segments make the three lines; the label gives the text.
  ASSERT_EQ(Count(planar), (TCounts{3, 0, 0, 0, 1}));
  // Buses come first, then wires.
  EXPECT_EQ(planar.GetLine(0)->GetLineWidth(), 2);
  EXPECT_EQ(planar.GetLine(0)->GetEndPoint(), (TPoint{0, 3000000}));
  EXPECT_EQ(planar.GetLine(2)->GetEndPoint(), (TPoint{1000000, 2000000}));
  EXPECT_EQ(planar.GetLine(1)->GetVisible(), 1);
  EXPECT_EQ(planar.GetLine(2)->GetVisible(), 0);
  const TText& text = *planar.GetText(0);
  EXPECT_EQ(text.GetText(), "DATA0");
  // Location, orientation and size have to arrive unchanged from the label.
  EXPECT_EQ(text.GetLocation(), (TPoint{500000, 0}));
  EXPECT_EQ(text.GetOrientation(), 90);
  EXPECT_EQ(text.GetSize(), 700000);
}

TEST(ExportToCad, SheetEntryAndPortOutlines) {
  TBaseToldanDataBase sheet;
  TSheetSymbol symbol;
  symbol.SetLocation({0, 10000000});
  symbol.SetBottomRight({5000000, 5000000});
  TSheetEntry entry;
  entry.SetSide(kSideLeft);
  entry.SetIOType(kIOOutPut);
  entry.SetLocation({0, 9000000});
  symbol.AddEntryCopy(&entry);
  // The same entry object is altered and added again, which works because AddEntryCopy stored a
  // copy of its earlier state.
  entry.SetSide(kSideTop);
  entry.SetIOType(kIOBidirectional);
  entry.SetLocation({2000000, 10000000});
  symbol.AddEntryCopy(&entry);
  sheet.AddSheetSymbol(&symbol);
  TPort port;
  port.SetIOType(kIOInPut);
  port.SetLocation({0, 0});
  port.SetLength(3000000);
  sheet.AddPort(&port);
  TBaseSchPlanarSystem planar;
  TExportToCad().Prepare(&sheet, &planar, 0);
  // Designator, file name, then per entry its outline and name; the port's name last.
  ASSERT_EQ(Count(planar), (TCounts{0, 0, 3, 0, 5}));
  // The rectangle is the symbol's body, from its location to its bottom right corner.
  ASSERT_EQ(planar.GetRectangleCount(), 1);
  EXPECT_EQ(planar.GetRectangle(0)->GetLocation(), (TPoint{0, 10000000}));
  EXPECT_EQ(planar.GetRectangle(0)->GetCorner(), (TPoint{5000000, 5000000}));
  // The output entry on the left has its point on the symbol's border at x = 0 and a flat end
  // 1200000 inside. The middle of that flat end is still listed as a corner, so the outline has
  // six points like the one pointed at both ends.
  EXPECT_EQ(Vertices(*planar.GetPolygon(0)),
            (std::vector<TPoint>{{0, 9000000}, {300000, 9300000}, {1200000, 9300000}, {1200000, 9000000},
                                 {1200000, 8700000}, {300000, 8700000}}));
  // The top side points down into the symbol; both ends pointed.
  EXPECT_EQ(Vertices(*planar.GetPolygon(1)),
            (std::vector<TPoint>{{2000000, 10000000}, {1700000, 9700000}, {1700000, 9100000}, {2000000, 8800000},
                                 {2300000, 9100000}, {2300000, 9700000}}));
  // Pins down the port's far end, location plus length, on which the flat end of the outline below
  // depends.
  ASSERT_EQ(port.GetEndPoint(), (TPoint{3000000, 0}));
  // The input port is pointed at its location and flat at the far end. It reaches 500000 to each
  // side, and its slanted edges take up the first 500000 of its length.
  EXPECT_EQ(Vertices(*planar.GetPolygon(2)),
            (std::vector<TPoint>{{0, 0}, {500000, 500000}, {3000000, 500000}, {3000000, 0}, {3000000, -500000},
                                 {500000, -500000}}));
  // Index 4 is the last of the five texts. The test sets no port name, so the comparison is with
  // whatever the port itself reports.
  EXPECT_EQ(planar.GetText(4)->GetText(), port.GetNameText().GetText());
}

}  // namespace
}  // namespace schematic
