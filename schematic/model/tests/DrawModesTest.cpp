/*
 * Checks the canvas commands that the electrical objects produce in each of three drawing modes,
 * plus the output path of net labels, the moving of attached texts and the full drawing of a
 * component. The mode test is a table: each row pairs a draw call with the command prefixes
 * expected per mode, and one loop runs them all against a recording canvas. Model (0,0) is pixel
 * (500,500), with 10000 units to a pixel and Y flipped. Prefixes leave out details that a check
 * does not care about.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "schematic/model/BusEntry.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"
#include "schematic/model/tests/SchTestView.h"

namespace {

using namespace schematic;

using DrawModes = schtest::SchDrawTest;

// True when lines starting with each prefix occur in the log, in this order.
::testing::AssertionResult HasPrefixesInOrder(const std::vector<std::string>& lines,
                                              const std::vector<std::string>& prefixes) {
  // The position carries over from one prefix to the next and never goes back, so order counts but
  // gaps are allowed. For the log "B", "A", the prefixes "A", "B" fail, because the search for "B"
  // begins after "A".
  std::size_t at = 0;
  for (const std::string& prefix : prefixes) {
    while (at < lines.size() && lines[at].rfind(prefix, 0) != 0) ++at;
    if (at == lines.size()) {
      std::string log;
      for (const std::string& l : lines) log += "  " + l + "\n";
      return ::testing::AssertionFailure() << "missing \"" << prefix << "...\" in order; the log:\n" << log;
    }
    // Steps past the matched line, so a prefix listed twice needs two separate lines.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(DrawModes, EveryElectricalKindInEveryMode) {
  TWire wire;
  TBaseSeg seg;
  seg.SetEndPoint({1000000, 0});
  wire.AppendSegmentCopy(&seg);
  TBus bus;
  bus.AppendSegmentCopy(&seg);
  TBusEntry entry;
  entry.Init();
  TNetLabel label;
  TNoERC marker;
  TPort port;
  port.SetLength(2000000);
  TPowerPort power;
  power.SetStyle(TBasePowerPort::kBar);
  TSheetEntry sheetEntry;
  TSheetSymbol symbol;
  // Negative Y is downwards on screen, so this corner lands on pixel (700,700) and the body is 200
  // pixels square.
  symbol.SetBottomRight({2000000, -2000000});

  struct Row {
    const char* kind;
    // Hides the differing Draw signatures: the mode is the third argument for a wire but the last
    // for a bus entry.
    std::function<void(std::uint8_t)> draw;
    // Indexed by the mode number itself, so the order of the three lists is part of the test. A
    // trailing space, as in "Pen 128 ", ends the colour and leaves the width open.
    std::vector<std::string> modes[3];
  };
  const Row rows[] = {
      {"wire", [&](std::uint8_t m) { wire.Draw(canvas, view, m, 0, 0); },
       {{"Pen 8388608 10 Solid"}, {"Brush 0 Solid", "Pen 0 10 Solid"}, {"Pen 16776960 10 Solid", "FloodFill 500 500"}}},
      {"bus", [&](std::uint8_t m) { bus.Draw(canvas, view, m, 0, 0); },
       {{"Pen 8388608 50 Solid"}, {"Pen 0 50 Solid"}, {"Pen 16776960 50 Solid", "FloodFill 600 500"}}},
      {"bus entry", [&](std::uint8_t m) { entry.Draw(canvas, view, 0, 0, m); },
       {{"Pen 8388608 10 Solid", "LineTo 600 600"}, {"Brush 0 Solid", "Pen 0 10 Solid"},
        {"Pen 16776960 10 Solid", "LineTo 600 600", "WidenPath", "FillPath"}}},
      {"net label", [&](std::uint8_t m) { label.Draw(canvas, view, 0, m); },
       {{"Pen 128 ", "TextOut 500 393 No Name"}, {"Brush 0 Solid", "Pen 0 ", "TextOut"},
        {"Pen 129 ", "TextOut", "Rectangle 500 393 556 500"}}},
      {"no-ERC marker", [&](std::uint8_t m) { marker.Draw(canvas, view, m); },
       {{"Pen 255 8 Solid"}, {"Pen 0 10 Solid"}, {"Pen 255 8 Solid", "Pen 32768 1 Dot", "Rectangle 456 456 544 544"}}},
      {"port", [&](std::uint8_t m) { port.Draw(canvas, view, 0, m, 0); },
       {{"Pen 128 ", "Brush 8454143 Solid", "Polygon 500 500"}, {"Brush 0 Solid", "Pen 0 ", "Polygon 500 500"},
        {"Pen 129 ", "Polygon 500 500", "Pen 32768 1 Dot", "Rectangle 500 450 700 550"}}},
      {"power port", [&](std::uint8_t m) { power.Draw(canvas, view, 0, m, 0); },
       {{"Pen 128 10 Solid", "LineTo 600 500"}, {"Pen 0 10 Solid", "LineTo 600 500"},
        {"Pen 129 10 Solid", "LineTo 600 500", "Pen 32768 1 Dot"}}},
      {"sheet entry", [&](std::uint8_t m) { sheetEntry.Draw(canvas, view, 0, m, 0); },
       {{"Brush 8454143 Solid", "Pen 128 1 Solid", "Polygon 500 500"}, {"Brush 0 Solid", "Pen 0 1 Solid", "Polygon"},
        {"Polygon 500 500", "Pen 255 1 DashDotDot", "Rectangle"}}},
      {"sheet symbol", [&](std::uint8_t m) { symbol.Draw(canvas, view, 0, m, 0, 0); },
       {{"Pen 128 5 Solid", "Brush 8454016 Solid", "Rectangle 500 500 700 700"},
        {"Pen 0 ", "Brush 8454016 Solid", "Rectangle 500 500 700 700"},
        {"Pen 255 5 Solid", "Rectangle 500 500 700 700"}}},
  };
  for (const Row& row : rows) {
    for (std::uint8_t mode = 0; mode < 3; ++mode) {
      // The cast is needed because a std::uint8_t would be streamed as a character rather than a
      // number.
      SCOPED_TRACE(testing::Message() << row.kind << " in mode " << int(mode));
      canvas.Clear();
      canvas.SetPenColor(255);  // what modes that keep the canvas's colours find
      // Drops whatever setting the pen colour logged, so that a row can match only commands from
      // its own draw.
      canvas.Clear();
      row.draw(mode);
      EXPECT_TRUE(HasPrefixesInOrder(Log(), row.modes[mode]));
    }
  }
}

TEST_F(DrawModes, NetLabelOutputPath) {
  TNetLabel label;
  // The turn also changes which way the text is shifted: unturned, the table above expects it at
  // (500,393), 107 pixels up; at 90 degrees it goes to (393,500).
  label.SetOrientation(90);
  label.DrawForOutput(canvas, view);
  // 107 pixels high: written 107 pixels left of the anchor, turned by 900 tenths.
  EXPECT_TRUE(HasPrefixesInOrder(Log(), {"Font \"Liberation Serif\" h=-107 ppi=96 style=- esc=900", "TextOut 393 500 No Name"}));
  EXPECT_EQ(label.GetPixelHeight(), 0) << "printing measures nothing";
}

// Moving an object must carry along everything that keeps its own position: texts, nodes, entries
// and parameters. The unequal signs in (1000,-1000) would expose swapped or negated axes.
TEST_F(DrawModes, AttachedTextsFollowMoves) {
  TPort port;
  port.SetLength(2000000);
  port.GetNameText().SetLocation({100, 100});
  port.MoveBy(1000, -1000);
  EXPECT_EQ(port.GetNameText().GetLocation(), (TPoint{1100, -900}));
  TPowerPort power;
  power.GetNameText().SetLocation({100, 100});
  power.MoveBy(1000, -1000);
  EXPECT_EQ(power.GetNameText().GetLocation(), (TPoint{1100, -900}));
  EXPECT_EQ(power.GetNode().GetLocation(), (TPoint{1000, -1000}));
  TSheetSymbol symbol;
  TSheetEntry entry;
  symbol.AddEntryCopy(&entry);
  symbol.MoveBy(1000, -1000);
  // The file name text does not start at the origin: 499000 is its initial Y of 500000 less 1000.
  EXPECT_EQ(symbol.GetFileNameText().GetLocation(), (TPoint{1000, 499000}));
  // The move passes through two levels here, from the symbol to its entry and from the entry to
  // its node.
  EXPECT_EQ(symbol.GetEntry(0)->GetNode().GetLocation(), (TPoint{1000, -1000}));
  TSchComponent component;
  TParameterText parameter;
  component.AddParameterCopy(&parameter);
  component.MoveBy(1000, -1000);
  EXPECT_EQ(component.GetParameter(0)->GetLocation(), (TPoint{1000, -1000}));
  EXPECT_EQ(component.GetDesignatorText().GetLinkPoint(), (TPoint{1000, -1000}));
}

TEST_F(DrawModes, ComponentFullDrawingAndParameters) {
  TSchComponent component;
  TPart part;
  TRectangle body;
  body.SetCorner({1000000, -1000000});
  part.AddCopyRectangle(&body);
  component.AddPartCopy(&part);
  component.SetPartCount(1);
  component.SetCurrentPart(1);
  component.GetDesignatorText().SetText("R7");
  component.GetDesignatorText().SetLocation({0, 2000000});
  // Being selected is what holds the designator back in the first drawing below; the second passes
  // 1 as the flag after the mode and it appears.
  component.GetDesignatorText().SetSelected(1);
  TParameterText parameter;
  parameter.SetValue("10k");
  parameter.SetValueVisible(1);
  component.AddParameterCopy(&parameter);
  // DrawFull takes only a mode and flags, so the canvas and view have to be set before it is
  // called.
  component.SetCanvas(&canvas, &view);
  component.DrawFull(kModeBlack, 0, 0, 0, 1, 0);
  bool designator = false;
  // Compares the whole line, so a designator with a part suffix, such as "R7A", would not count as
  // found.
  for (const auto& line : Log()) designator = designator || line == "TextOut 500 300 R7";
  EXPECT_FALSE(designator) << "a selected designator waits for the show-selected flag";
  EXPECT_TRUE(HasPrefixesInOrder(Log(), {"Pen 0 ", "Rectangle 500 500 600 600"}));
  canvas.Clear();
  component.DrawFull(kModeNormal, 1, 0, 0, 1, 0);
  // The result is added to the variable from the first pass, which is still false if the check
  // above held. The log was cleared, so a match can only come from the second drawing.
  for (const auto& line : Log()) designator = designator || line == "TextOut 500 300 R7";
  EXPECT_TRUE(designator) << "one part: no suffix";
  // The parameter shows just its value, at its default place on the origin, and is drawn after the
  // designator.
  EXPECT_TRUE(HasPrefixesInOrder(Log(), {"TextOut 500 300 R7", "TextOut 500 500 10k"}));
}

}  // namespace
