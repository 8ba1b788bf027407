/*
 * Checks the geometry, defaults, copying, snapping and drawing of ports, power ports, sheet
 * entries and sheet symbols. The plain tests set properties and compare points, boxes and outlines
 * in world units. The ConnectorDraw tests draw on the fixture's recording canvas and compare its
 * log, where a world point {x, y} appears as 500 + x / 10000 and 500 - y / 10000. A name's size is
 * known only after a draw, so tests of name positions draw twice. The log is shared within a test
 * and has to be cleared before a draw that is checked by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/tests/SchTestView.h"

namespace {

using namespace schematic;
using schtest::HasInOrder;
using schtest::HasLine;

using ConnectorDraw = schtest::SchDrawTest;

// Searching backwards from position 0 can match only at the start of a line, so a line that merely
// contains "TextOut" further on doesn't count.
bool WroteText(const std::vector<std::string>& log) {
  for (const auto& line : log)
    if (line.rfind("TextOut", 0) == 0) return true;
  return false;
}

TEST(Port, LengthOrientationAndEnds) {
  TPort port;
  // The stored length starts at 0 although the end is already 3000000 away; the two agree once a
  // length or an end has been set.
  EXPECT_EQ(port.GetLength(), 0);
  EXPECT_EQ(port.GetEndPoint(), (TPoint{3000000, 0}));
  EXPECT_EQ(port.GetIOType(), kIOInPut);
  EXPECT_EQ(port.GetAlignment(), 1);
  EXPECT_EQ(port.GetNameText().GetText(), "Port");
  EXPECT_EQ(port.GetNode().GetOwnerKind(), 41);
  EXPECT_EQ(port.GetNode().GetVisible(), 0);
  port.SetLength(2000000);
  EXPECT_EQ(port.GetEndPoint(), (TPoint{2000000, 0}));
  // Turning keeps the length and moves the end: what ran along x now runs along y. The name's text
  // turns with it.
  port.SetOrientation(90);
  EXPECT_EQ(port.GetLength(), 2000000);
  EXPECT_EQ(port.GetEndPoint(), (TPoint{0, 2000000}));
  EXPECT_EQ(port.GetNameText().GetOrientation(), 90);
  port.SetLocation({100, 100});
  EXPECT_EQ(port.GetEndPoint(), (TPoint{100, 2000100})) << "the end follows the location";
  port.SetOrientation(270);
  port.SetLength(500000);
  // At 270 the port points down, so the end is 100 - 500000 = -499900.
  EXPECT_EQ(port.GetEndPoint(), (TPoint{100, -499900}));
  port.SetOrientation(45);
  EXPECT_EQ(port.GetEndPoint(), (TPoint{100, -499900})) << "other orientations keep the end";
  port.SetOrientation(0);
  // The end lies left of the location while the orientation is 0. The length is the plain distance
  // |-900 - 100| = 1000, without a sign.
  port.SetEndPoint({-900, 100});
  EXPECT_EQ(port.GetLength(), 1000) << "the distance along the axis";
  // With both ends at {100, 100} the box would have no length, so it becomes a square reaching h =
  // 500000 each way: 100 - 500000 = -499900 and 100 + 500000 = 500100. Boxes are written left,
  // top, right, bottom, with the top at the larger y.
  port.SetEndPoint({100, 100});
  EXPECT_EQ(port.GetBoundRect(0), (TRect{-499900, 500100, 500100, -499900})) << "ends that meet: a square of 2h";

  TPort turned;
  turned.SetLength(3000000);
  turned.Rotate({0, 0}, 90);
  EXPECT_EQ(turned.GetOrientation(), 90);
  EXPECT_EQ(turned.GetEndPoint(), (TPoint{0, 3000000}));
  EXPECT_EQ(turned.GetLength(), 3000000);
  // Orientations wrap at a full turn: 90 + 270 gives 0 and not 360, and the end returns to where
  // it started.
  turned.Rotate({0, 0}, 270);
  EXPECT_EQ(turned.GetOrientation(), 0);
  EXPECT_EQ(turned.GetEndPoint(), (TPoint{3000000, 0}));
  EXPECT_EQ(turned.GetBoundRect(0), (TRect{0, 500000, 3000000, -500000}));
  turned.MoveBy(10, 20);
  EXPECT_EQ(turned.GetEndPoint(), (TPoint{3000010, 20}));
  // The port's mark has to move together with its location.
  EXPECT_EQ(turned.GetMark().GetLocation(), (TPoint{10, 20}));
}

// The six outline points for each I/O type, each type at one orientation. P0 is the location and h
// is 500000. An output narrows to a point at its far end, an input at its location, a
// bidirectional port at both, and an unspecified one is a plain rectangle.
TEST(Port, OutlinesByIOType) {
  struct Case {
    std::uint8_t io;
    std::int32_t orientation;
    TPoint outline[6];
  };
  const Case cases[] = {
      {kIOOutPut, 0, {{0, 0}, {0, -500000}, {2500000, -500000}, {3000000, 0}, {2500000, 500000}, {0, 500000}}},
      {kIOInPut, 0, {{0, 0}, {500000, -500000}, {3000000, -500000}, {3000000, 0}, {3000000, 500000}, {500000, 500000}}},
      {kIOUnspecified, 90, {{0, 0}, {500000, 0}, {500000, 3000000}, {0, 3000000}, {-500000, 3000000}, {-500000, 0}}},
      {kIOBidirectional, 180,
       {{0, 0}, {-500000, 500000}, {-2500000, 500000}, {-3000000, 0}, {-2500000, -500000}, {-500000, -500000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "io " << int(c.io) << " at " << c.orientation);
    TPort port;
    port.SetIOType(c.io);
    port.SetOrientation(c.orientation);
    port.SetLength(3000000);
    // The outline is worked out only on request, from the type, orientation and length set before,
    // so this call comes last.
    port.UpdateOutline();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(port.GetOutline()[k], c.outline[k]) << "P" << k;
  }
  TPort odd;
  odd.SetLength(3000000);
  odd.UpdateOutline();
  // No outline is defined for type 9. The points from the call before stay, so P3 is still at
  // 3000000 although the length is now 1000000.
  odd.SetIOType(9);
  odd.SetLength(1000000);
  odd.UpdateOutline();
  EXPECT_EQ(odd.GetOutline()[3], (TPoint{3000000, 0})) << "an unknown I/O type keeps the outline";
}

TEST(Port, SnapKinds) {
  TPort port;
  // The kinds in the list stand for what is asking to snap. 7 and 44 are refused, and a refusal
  // must leave the caller's point as it was. The others move it onto the port's location.
  for (const std::uint8_t kind : {1, 2, 5, 6, 41, 43, 46, 47, 48, 7, 44}) {
    SCOPED_TRACE(int(kind));
    TPoint p{3, 4};
    const bool wanted = kind != 7 && kind != 44;
    EXPECT_EQ(port.Snap(p, kind, 10, 1), wanted);
    EXPECT_EQ(p, (wanted ? TPoint{0, 0} : TPoint{3, 4}));
  }
  TPoint p{3, 4};
  // The point is 5 units from the location, well within the 10 allowed, yet with 0 as the last
  // argument it isn't caught.
  EXPECT_FALSE(port.Snap(p, 6, 10, 0));
}

TEST_F(ConnectorDraw, PortBannerAndName) {
  TPort port;
  port.SetLength(3000000);
  port.SetSelected(1);
  // The name's position depends on its measured size, which this first draw provides. The log is
  // then cleared so that only the second draw is compared.
  port.Draw(canvas, view, 0, kModeNormal, 0);  // measures the name
  canvas.Clear();
  port.Draw(canvas, view, 0, kModeNormal, 0);
  // Worked in pixels: the outline point {500000, -500000} becomes 550 550 and the tip {3000000, 0}
  // becomes 800 500. The dotted rectangle that follows is the port's box, drawn because the port
  // is selected.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 128 1 Solid Copy", "Brush 8454143 Solid",
                                 "Polygon 500 500 550 550 800 550 800 500 800 450 550 450", "Pen 32768 1 Dot Copy",
                                 "Rectangle 500 450 800 550"}));
  // Aligned left at orientation 0: h to the right of the location, half the text height up.
  const std::int32_t th = port.GetNameText().GetWorldHeight();
  EXPECT_GT(th, 0);
  EXPECT_EQ(port.GetNameText().GetLocation(), (TPoint{500000, th / 2}));
  canvas.Clear();
  port.SetSelected(0);
  // In this mode both pen and brush turn to colour 0. Deselecting also has to remove the dotted
  // box, which the next check looks for.
  port.Draw(canvas, view, 0, kModeBlack, 0);
  EXPECT_TRUE(HasInOrder(Log(), {"Brush 0 Solid", "Pen 0 1 Solid Copy", "Polygon 500 500 550 550 800 550 800 500 800 450 550 450"}));
  EXPECT_FALSE(HasLine(Log(), "Pen 32768 1 Dot Copy"));

  // The measured size can be reused for the ports below because they keep the same default name
  // and font.
  const std::int32_t tw = port.GetNameText().GetWorldWidth();
  struct Case {
    std::int32_t orientation;
    std::uint8_t alignment;
    TPoint anchor;
    std::int32_t textOrientation;
  };
  // The anchors follow from the length 3000000 and a margin of 500000. Centred at 0 degrees the
  // name starts at 1500000 - tw / 2, and aligned to the far end at 3000000 - tw - 500000. At 180
  // the text stays upright, so it starts its own width further left, at -tw - 500000.
  const Case cases[] = {
      {0, 0, {1500000 - tw / 2, th / 2}, 0},          {0, 2, {3000000 - tw - 500000, th / 2}, 0},
      {90, 1, {-th / 2, 500000}, 90},                 {90, 2, {-th / 2, 3000000 - tw - 500000}, 90},
      {180, 1, {-tw - 500000, th / 2}, 0},            {180, 2, {500000 - 3000000, th / 2}, 0},
      {270, 0, {th / 2, th / 2 - 1500000}, 270},      {270, 1, {th / 2, -500000}, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.orientation << " align " << int(c.alignment));
    TPort p;
    p.SetOrientation(c.orientation);
    p.SetLength(3000000);
    p.SetAlignment(c.alignment);
    p.Draw(canvas, view, 0, kModeNormal, 0);  // measures the name
    p.Draw(canvas, view, 0, kModeNormal, 0);
    EXPECT_EQ(p.GetNameText().GetLocation(), c.anchor);
    EXPECT_EQ(p.GetNameText().GetOrientation(), c.textOrientation);
  }
}

TEST(PowerPort, DataDefaultsAndCopies) {
  TPowerPort port;
  EXPECT_EQ(port.GetStyle(), TBasePowerPort::kSignalGround);
  EXPECT_EQ(port.GetColor(), 128u);
  EXPECT_EQ(port.GetOrientation(), 0);
  EXPECT_EQ(port.GetNameText().GetText(), "NoName");
  EXPECT_EQ(port.GetNameText().GetSize(), 500000);
  EXPECT_EQ(port.GetNode().GetOwnerKind(), 5);
  EXPECT_EQ(port.GetNode().GetVisible(), 0);
  EXPECT_EQ(port.GetNode().GetColor(), 255u);
  // A new colour has to reach the name's text as well as the port.
  port.SetColor(255);
  EXPECT_EQ(port.GetNameText().GetColor(), 255u);

  TPowerPort gnd;
  gnd.GetNameText().SetText("GND");
  gnd.SetFontId(3);
  gnd.SetAttachKind(47);
  gnd.SetLocation({5, 6});
  // The copy takes over the name, the font id, the attach kind and the location, together with the
  // mark that goes with it.
  port.Assign(&gnd);
  EXPECT_EQ(port.GetNameText().GetText(), "GND");
  EXPECT_EQ(port.GetFontId(), 3);
  EXPECT_EQ(port.GetAttachKind(), 47);
  EXPECT_EQ(port.GetMark().GetLocation(), (TPoint{5, 6})) << "the mark is copied with its location";
  EXPECT_EQ(port.GetLocation(), (TPoint{5, 6}));

  port.SetOrientation(270);
  // 270 + 90 wraps to 0. The two quarter turns about the origin take {5, 6} to {-6, 5} and then to
  // {-5, -6}.
  port.Rotate({0, 0}, 90);
  EXPECT_EQ(port.GetOrientation(), 0);
  port.Rotate({0, 0}, 90);
  EXPECT_EQ(port.GetOrientation(), 90);
  EXPECT_EQ(port.GetLocation(), (TPoint{-5, -6}));

  // The point is exactly on the port, so it is the kind alone that decides here, even with a reach
  // of 0. Kind 2 is refused, although an ordinary port accepts it.
  for (const std::uint8_t kind : {1, 5, 6, 41, 43, 46, 47, 48, 2, 7}) {
    TPoint p{-5, -6};
    EXPECT_EQ(port.Snap(p, kind, 0, 0), kind != 2 && kind != 7) << int(kind);
  }
}

// The boxes grow from the location in the direction of the orientation. The power ground reaches
// 2500000 along its axis and 1050000 to each side, so at 270 it spans y from 0 down to -2500000.
// An unknown style or a slanted orientation gives an empty box at the origin.
TEST(PowerPort, BoxesOfTheFigureStyles) {
  struct Case {
    std::uint8_t style;
    std::int32_t orientation;
    TRect box;
  };
  const Case cases[] = {
      {TBasePowerPort::kPowerGround, 0, {0, 1050000, 2500000, -1050000}},
      {TBasePowerPort::kPowerGround, 270, {-1050000, 0, 1050000, -2500000}},
      {TBasePowerPort::kSignalGround, 90, {-1050000, 1050000, 1050000, 0}},
      {TBasePowerPort::kEarth, 180, {-2050000, 1300000, 0, -1000000}},
      {TBasePowerPort::kEarth, 90, {-1050000, 2050000, 1300000, 0}},
      {9, 0, {0, 0, 0, 0}},
      {TBasePowerPort::kEarth, 45, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.style) << " at " << c.orientation);
    TPowerPort port;
    port.SetStyle(c.style);
    port.SetOrientation(c.orientation);
    EXPECT_EQ(port.GetBoundRect(0), c.box);
  }
}

TEST_F(ConnectorDraw, PowerPortStylesAndCulling) {
  // The window lies well away from the port at the origin. The first draw must still go through,
  // and only from the second on may the port be skipped.
  SetDrawWindowRect({3000000, 4000000, 4000000, 3000000});
  TPowerPort port;
  port.Draw(canvas, view, 0, kModeNormal, 0);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 128 10 Solid Copy", "MoveTo 500 500", "LineTo 550 500",
                                 "Polygon 550 500 550 430 600 500 550 570"}))
      << "the first draw is never culled";
  EXPECT_FALSE(WroteText(Log())) << "signal ground shows no name";
  EXPECT_EQ(port.GetDrawnOnce(), 1);
  canvas.Clear();
  port.Draw(canvas, view, 0, kModeNormal, 0);
  EXPECT_TRUE(Log().empty()) << "later draws are culled";
  // Takes the window away again, so that culling plays no part in the draws below.
  ClearDrawWindowRect();

  // Bar at orientation 0: the name (6 characters, 48 pixels) starts at 1333333.
  TPowerPort bar;
  bar.SetStyle(TBasePowerPort::kBar);
  bar.SetLocation({1000000, 0});
  bar.Draw(canvas, view, 0, kModeNormal, 0);
  const std::int32_t tw = bar.GetNameText().GetWorldWidth();
  EXPECT_EQ(tw, 480000);
  // The box takes in the measured name, so its right edge is 1000000 + 1333333 + 480000 = 2813333.
  // This holds only after the draw above.
  EXPECT_EQ(bar.GetBoundRect(0), (TRect{1000000, 550000, 1000000 + 1333333 + tw, -550000}));

  struct Case {
    std::uint8_t style;
    std::int32_t orientation;
    std::vector<std::string> lines;
  };
  // Pixel figures for each style, where a stem that ends at 550 is 500000 world units long. At 90
  // degrees y gets smaller on the canvas, so the arrow's tip is at 500 370, which is 1300000 up.
  const Case cases[] = {
      {TBasePowerPort::kArrow, 90, {"MoveTo 500 500", "LineTo 500 450", "Polygon 500 450 475 450 500 370 525 450"}},
      {TBasePowerPort::kCircle, 0, {"LineTo 600 500", "Ellipse 600 455 690 545"}},
      {TBasePowerPort::kCircle, 180, {"LineTo 400 500", "Ellipse 310 455 400 545"}},
      {TBasePowerPort::kPowerGround, 180, {"LineTo 400 500", "MoveTo 400 600", "LineTo 400 400", "MoveTo 300 510", "LineTo 300 490"}},
      {TBasePowerPort::kEarth, 270, {"LineTo 500 600", "MoveTo 600 600", "LineTo 400 600", "MoveTo 400 600", "LineTo 375 700"}},
      {TBasePowerPort::kWave, 0, {"Pen 128 3 Solid Copy", "Arc 510 475 550 500 550 500 510 475", "Arc 550 500 590 525 550 500 590 525"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.style) << " at " << c.orientation);
    canvas.Clear();
    TPowerPort p;
    p.SetStyle(c.style);
    p.SetOrientation(c.orientation);
    p.Draw(canvas, view, 0, kModeNormal, 0);
    EXPECT_TRUE(HasInOrder(Log(), c.lines));
  }

  canvas.Clear();
  TPowerPort selected;
  selected.SetSelected(1);
  // Only the figure loses its colour in this mode; the selection box keeps 32768. Its corners are
  // the signal ground's box: 1050000 units are 105 pixels, which gives 395 and 605.
  selected.Draw(canvas, view, 0, kModeBlack, 0);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 0 10 Solid Copy", "Pen 32768 1 Dot Copy", "Rectangle 500 395 605 605"}))
      << "selected in mode 1 still shows the box";
}

TEST(SheetEntry, DefaultsAndOutlines) {
  TSheetEntry entry;
  EXPECT_EQ(entry.GetNameText().GetText(), "SheetEntry");
  EXPECT_EQ(entry.GetSide(), kSideRight);
  EXPECT_EQ(entry.GetIOType(), kIOUnspecified);
  EXPECT_EQ(entry.GetPosition(), 1);
  EXPECT_EQ(entry.GetLength(), 600000);
  EXPECT_EQ(entry.GetHalfHeight(), 300000);
  EXPECT_EQ(entry.GetNode().GetOwnerKind(), 43);
  EXPECT_EQ(entry.GetNode().GetVisible(), 0);

  struct Case {
    std::uint8_t side, io;
    TPoint outline[6];
    TRect banner;
  };
  // P0 is the entry's location and the banner runs from there into the symbol: to the left for the
  // right side, down for the top. It is 1200000 long, twice the stored length, and 300000 to each
  // side. Side 7 is not a known side and gives a banner that runs upward.
  const Case cases[] = {
      {kSideRight, kIOOutPut,
       {{0, 0}, {-300000, 300000}, {-1200000, 300000}, {-1200000, 0}, {-1200000, -300000}, {-300000, -300000}},
       {-1200000, 300000, 0, -300000}},
      {kSideLeft, kIOInPut,
       {{0, 0}, {0, 300000}, {900000, 300000}, {1200000, 0}, {900000, -300000}, {0, -300000}},
       {0, 300000, 1200000, -300000}},
      {kSideTop, kIOBidirectional,
       {{0, 0}, {-300000, -300000}, {-300000, -900000}, {0, -1200000}, {300000, -900000}, {300000, -300000}},
       {-300000, 0, 300000, -1200000}},
      {7, kIOUnspecified,
       {{0, 0}, {300000, 0}, {300000, 1200000}, {0, 1200000}, {-300000, 1200000}, {-300000, 0}},
       {-300000, 1200000, 300000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << int(c.side) << " io " << int(c.io));
    TSheetEntry e;
    e.SetSide(c.side);
    e.SetIOType(c.io);
    e.UpdateOutline();
    for (int k = 0; k < 6; ++k) EXPECT_EQ(e.GetOutline()[k], c.outline[k]) << "P" << k;
    // The name has not been measured: its box is the widened anchor (0, 0).
    EXPECT_EQ(e.GetBoundRect(), UniteRects(c.banner, TRect{-400000, 400000, 400000, -400000}));
  }
}

TEST_F(ConnectorDraw, SheetEntryNamesBySide) {
  TSheetEntry top;
  top.SetSide(kSideTop);
  top.Draw(canvas, view, 0, kModeNormal, 0);  // measures the name
  top.Draw(canvas, view, 0, kModeNormal, 0);
  const std::int32_t th = top.GetNameText().GetWorldHeight();
  EXPECT_EQ(top.GetNameText().GetOrientation(), 270);
  // The name begins at the inner end of the banner, 1200000 below the entry, and runs down from
  // there.
  EXPECT_EQ(top.GetNameText().GetLocation(), (TPoint{th / 2, -1200000}));
  EXPECT_TRUE(HasInOrder(Log(), {"Brush 8454143 Solid", "Pen 128 1 Solid Copy", "Polygon 500 500 470 500 470 620 500 620 530 620 530 500"}));

  TSheetEntry odd;
  odd.SetSide(7);
  odd.GetNameText().SetLocation({77, 88});
  odd.Draw(canvas, view, 0, kModeNormal, 0);
  EXPECT_EQ(odd.GetNameText().GetLocation(), (TPoint{77, 88})) << "a side beyond 3 leaves the name";

  canvas.Clear();
  TSheetEntry right;
  right.SetSelected(1);
  right.Draw(canvas, view, 0, kModeNormal, 0);  // measures the name
  right.Draw(canvas, view, 0, kModeNormal, 0);
  EXPECT_TRUE(HasLine(Log(), "Pen 255 1 DashDotDot Copy"));
  const std::int32_t tw = right.GetNameText().GetWorldWidth();
  // On the right side the name ends where the banner ends, so its start is moved left by its own
  // width. That is why it needs the measuring draw first.
  EXPECT_EQ(right.GetNameText().GetLocation(), (TPoint{-1200000 - tw, th / 2}));
}

TEST(SheetSymbol, CornersEntriesAndIds) {
  TSheetSymbol symbol;
  EXPECT_EQ(symbol.GetWidth(), 5000000);
  EXPECT_EQ(symbol.GetHeight(), 5000000);
  // A new symbol's box isn't worked out from its width and height yet: it is the small square
  // about the origin.
  EXPECT_EQ(symbol.GetBoundRect(), (TRect{-400000, 400000, 400000, -400000}));
  EXPECT_EQ(symbol.GetDesignatorText().GetLocation(), (TPoint{0, 1000000}));
  EXPECT_EQ(symbol.GetFileNameText().GetText(), "Filename.Toldan");
  EXPECT_EQ(symbol.GetFileNameText().GetSize(), 300000);
  EXPECT_EQ(symbol.GetDrawSolid(), 1);
  symbol.SetLocation({0, 5000000});
  symbol.SetWidth(4000000);
  symbol.SetHeight(5000000);
  // The location is the top left corner, so the other corner is {0 + 4000000, 5000000 - 5000000}.
  // Setting that corner works the other way round and gives the width 3000000 and the height
  // 5000000 - 1000000 = 4000000.
  EXPECT_EQ(symbol.GetBottomRight(), (TPoint{4000000, 0}));
  symbol.SetBottomRight({3000000, 1000000});
  EXPECT_EQ(symbol.GetWidth(), 3000000);
  EXPECT_EQ(symbol.GetHeight(), 4000000);

  TSheetEntry proto;
  for (const char* name : {"A", "B", "C"}) {
    proto.GetNameText().SetText(name);
    symbol.AddEntryCopy(&proto);
  }
  // The argument is an id and not an index: B goes, and A and C keep their ids 1 and 3.
  symbol.DeleteEntry(2);
  ASSERT_EQ(symbol.GetEntryCount(), 2);
  EXPECT_EQ(symbol.GetEntry(0)->GetId(), 1);
  EXPECT_EQ(symbol.GetEntry(1)->GetId(), 3);
  symbol.AddEntryCopy(&proto);
  // Ids are not used again after a deletion, so the new entry gets 4 and not the free 2.
  EXPECT_EQ(symbol.GetEntry(2)->GetId(), 4);
  // The search ignores case and returns the first match. The entry just added is also named "C",
  // because proto still carries that name, but it comes later.
  EXPECT_EQ(symbol.FindEntryByName("c"), symbol.GetEntry(1));
  EXPECT_EQ(symbol.FindEntry(2), nullptr);
  // The symbol's id has to be passed on to its entries and texts as their owner.
  symbol.SetId(12);
  EXPECT_EQ(symbol.GetEntry(2)->GetOwnerId(), 12);
  EXPECT_EQ(symbol.GetDesignatorText().GetOwnerId(), 12);

  TSheetSymbol copy;
  copy.Assign(&symbol);
  ASSERT_EQ(copy.GetEntryCount(), 3);
  EXPECT_EQ(copy.GetEntry(2)->GetId(), 3) << "a copy numbers its entries 1..n";
  EXPECT_EQ(copy.GetEntryIdCounter(), 3);
  EXPECT_EQ(copy.GetBottomRight(), (TPoint{3000000, 1000000}));

  symbol.GetEntry(0)->SetNetName("Net_A");
  // Looks for entries by their present net name, ignoring case, gives them the new one and sets
  // the fixed flag from the last argument.
  symbol.SetEntryNetName("NET_a", "VCC", 1);
  EXPECT_EQ(symbol.GetEntry(0)->GetNetName(), "VCC");
  EXPECT_EQ(symbol.GetEntry(0)->GetNameFixed(), 1);
  symbol.FlagAllEntries();
  symbol.SetFlagged(1);
  // Clears what a check leaves behind: the flags on the symbol and its entries, and the entries'
  // net names.
  symbol.ResetCheckState();
  EXPECT_EQ(symbol.GetFlagged(), 0);
  EXPECT_EQ(symbol.GetEntry(0)->GetNetName(), "");
  EXPECT_EQ(symbol.GetEntry(1)->GetFlagged(), 0);
}

TEST(SheetSymbol, SnapRotateAndMove) {
  TSheetSymbol symbol;
  symbol.SetLocation({0, 2000000});
  symbol.SetBottomRight({2000000, 0});
  TSheetEntry entry;
  entry.SetSide(kSideLeft);
  entry.SetLocation({0, 1000000});
  symbol.AddEntryCopy(&entry);

  // The point is 10 units from the entry and the reach is 100. A hit moves the point onto the
  // entry and hands back the entry's id.
  TPoint p{10, 1000000};
  std::int32_t id = 0;
  EXPECT_FALSE(symbol.Snap(p, id, 7, 100, 1)) << "never for a net label";
  EXPECT_TRUE(symbol.Snap(p, id, 6, 100, 1));
  EXPECT_EQ(id, 1);
  EXPECT_EQ(p, (TPoint{0, 1000000}));
  TSheetSymbol far;
  TPoint q{3000000, 1000000};
  far.SetLocation({0, 2000000});
  far.SetBottomRight({2000000, 0});
  far.AddEntryCopy(&entry);
  // The entry is put at x = 3000000 while the symbol's box ends at 2000000. The point is exactly
  // on the entry, yet it has to be refused.
  far.GetEntry(0)->SetLocation({3000000, 1000000});
  EXPECT_FALSE(far.Snap(q, id, 6, 100, 1)) << "never outside the box";

  symbol.Rotate({0, 0}, 90);
  EXPECT_EQ(symbol.GetLocation(), (TPoint{-2000000, 0}));
  EXPECT_EQ(symbol.GetBottomRight(), (TPoint{0, 2000000}));
  EXPECT_EQ(symbol.GetWidth(), 2000000);
  // The two corners are turned one by one and not sorted again. The location is now the lower one,
  // so the height is 0 - 2000000.
  EXPECT_EQ(symbol.GetHeight(), -2000000);
  // A quarter turn takes the left side to the bottom, in step with the entry's own move from {0,
  // 1000000} to {-1000000, 0}.
  EXPECT_EQ(symbol.GetEntry(0)->GetSide(), kSideBottom);
  EXPECT_EQ(symbol.GetEntry(0)->GetLocation(), (TPoint{-1000000, 0}));
  EXPECT_EQ(symbol.GetDesignatorText().GetLinkPoint(), (TPoint{-2000000, 0}));
  symbol.Rotate({0, 0}, 45);
  EXPECT_EQ(symbol.GetEntry(0)->GetSide(), kSideBottom) << "other angles keep the side";
  // Half a right angle gives 1000000 * 0.7071068 in each direction, rounded to the nearest unit.
  EXPECT_EQ(symbol.GetEntry(0)->GetLocation(), (TPoint{-707107, -707107}));

  symbol.MoveBy(100, 200);
  EXPECT_EQ(symbol.GetEntry(0)->GetLocation(), (TPoint{-707007, -706907}));
  EXPECT_EQ(symbol.GetDesignatorText().GetLinkPoint(), symbol.GetLocation());
}

TEST_F(ConnectorDraw, SheetSymbolDrawsTextsAndEntries) {
  TSheetSymbol symbol;
  symbol.SetLocation({0, 1000000});
  symbol.SetBottomRight({2000000, 0});
  TSheetEntry entry;
  symbol.AddEntryCopy(&entry);
  symbol.GetDesignatorText().SetText("S1");
  symbol.GetDesignatorText().SetSelected(1);
  symbol.Draw(canvas, view, 0, kModeNormal, 0, 0);
  // The order is part of the check: the body comes first, then the file name, and the entries
  // last, so that they lie on top.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 128 5 Solid Copy", "Brush 8454016 Solid", "Rectangle 500 400 700 500",
                                 "TextOut 500 450 Filename.Toldan", "Polygon 500 500 500 470 380 470 380 500 380 530 500 530"}));
  EXPECT_FALSE(HasLine(Log(), "TextOut 500 400 S1")) << "a selected designator needs the show-selected flag";
  canvas.Clear();
  symbol.Draw(canvas, view, 0, kModeNormal, 1, 0);
  bool wroteDesignator = false;
  // Looks for the designator's text anywhere in a line, so the test doesn't depend on where it was
  // placed.
  for (const auto& line : Log()) wroteDesignator = wroteDesignator || line.find(" S1") != std::string::npos;
  EXPECT_TRUE(wroteDesignator);
  canvas.Clear();
  symbol.SetSelected(1);
  symbol.SetDrawSolid(0);
  symbol.Draw(canvas, view, 0, kModeNormal, 0, 0);
  // With solid drawing off the brush keeps its colour but is clear, while selection changes the
  // pen from 128 to 255.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 255 5 Solid Copy", "Brush 8454016 Clear"}));
}

}  // namespace
