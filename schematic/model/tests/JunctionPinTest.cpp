/*
 * Checks the connection node with its electrical mark, and the pin that carries such a node along
 * with its name and number texts. The plain tests follow how moving, turning or mirroring the
 * owner takes the node, mark and texts with it, and how a point is caught by a node or pin. The
 * drawing tests compare the canvas log as text, with the origin on pixel (500, 500), 10000 units
 * to a pixel and screen Y running downward. Objects and their flags carry over between steps, so a
 * step often depends on what the earlier ones set.
 */
#include <gtest/gtest.h>

#include "schematic/model/Junction.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/tests/SchTestView.h"

namespace {

using namespace schematic;
using schtest::HasInOrder;
using schtest::HasLine;

using JunctionDraw = schtest::SchDrawTest;
using PinDraw = schtest::SchDrawTest;

TEST(Junction, DefaultsSizesAndTouchLists) {
  TJunction j;
  EXPECT_EQ(j.GetRadius(), 150000);
  EXPECT_EQ(j.GetOwnerKind(), TJunction::kOwnerNone);
  // The colour is 0 until Init gives it 128, so a node that skips Init differs from one that went
  // through it.
  EXPECT_EQ(j.GetColor(), 0u);
  EXPECT_EQ(j.TouchCount(), 0);
  j.Init();
  EXPECT_EQ(j.GetColor(), 128u);
  j.SetSizeIndex(3);
  EXPECT_EQ(j.GetRadius(), 900000);
  // Index 7 is stored as given but has no radius of its own, so the radius stays at the 900000
  // that index 3 set.
  j.SetSizeIndex(7);
  EXPECT_EQ(j.GetRadius(), 900000);
  EXPECT_EQ(j.GetSizeIndex(), 7);

  TPin* pin = reinterpret_cast<TPin*>(&j);  // the lists only refer
  // Null entries count as well: two here and one pin make three. Only the length of the lists
  // matters to TouchCount.
  j.Wires = {nullptr, nullptr};
  j.Pins = {pin};
  EXPECT_EQ(j.TouchCount(), 3);
  TJunction copy;
  copy.Assign(&j);
  EXPECT_EQ(copy.TouchCount(), 0) << "Assign never copies the lists";
  EXPECT_EQ(copy.GetRadius(), 900000);
  j.ClearTouching();
  EXPECT_EQ(j.TouchCount(), 0);
}

TEST(Junction, LocationMarkAndSnap) {
  TJunction j;
  j.SetLocation({1000, 2000});
  EXPECT_EQ(j.GetMark().GetLocation(), (TPoint{1000, 2000}));
  j.SetMarked(1);
  EXPECT_EQ(j.GetMark().GetMarked(), 1);
  j.MoveBy(0, 0);
  j.Rotate({0, 0}, 90);
  // A quarter turn about the origin takes (x, y) to (-y, x), so (1000, 2000) becomes (-2000,
  // 1000). The mark has its own location and must be taken along.
  EXPECT_EQ(j.GetLocation(), (TPoint{-2000, 1000}));
  EXPECT_EQ(j.GetMark().GetLocation(), (TPoint{-2000, 1000}));

  TElecMark mark;
  EXPECT_EQ(mark.GetBoundRect(), (TRect{-440000, 440000, 440000, -440000}));
  j.SetLocation({0, 0});
  // The argument picks the box: 0 gives the dot's, its radius on each side, and 1 the larger one
  // of the mark.
  EXPECT_EQ(j.GetBoundRect(0), (TRect{-150000, 150000, 150000, -150000}));
  EXPECT_EQ(j.GetBoundRect(1), (TRect{-440000, 440000, 440000, -440000}));

  struct Case {
    TPoint point;
    std::int32_t distance;
    std::uint8_t useDistance;
    std::uint8_t snapped;
  };
  // With the flag at 0 only the exact location snaps, whatever the distance, so one unit away
  // fails. With the flag at 1 the limit itself still counts: 100000 snaps, 100001 does not, and
  // (60000, 80000) is exactly 100000 away. A negative distance refuses even the node's own
  // location.
  const Case cases[] = {
      {{0, 0}, 0, 0, 1},          {{1, 0}, 100000, 0, 0},      {{100000, 0}, 100000, 1, 1},
      {{100001, 0}, 100000, 1, 0}, {{60000, 80000}, 100000, 1, 1}, {{0, 0}, -5, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.X << "," << c.point.Y << " d " << c.distance);
    // Snap writes to its point, so each case works on a copy. The point becomes the node's
    // location on success and stays as it was on failure.
    TPoint p = c.point;
    EXPECT_EQ(j.Snap(p, c.distance, c.useDistance), c.snapped);
    EXPECT_EQ(p, (c.snapped ? TPoint{0, 0} : c.point));
  }
}

TEST_F(JunctionDraw, DotMarkAndModes) {
  TJunction j;
  j.Init();
  j.Draw(canvas, view, 0, kModeNormal, 0);
  // The radius of 150000 is 15 pixels, hence 485 to 515 around the centre.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 128 1 Solid Copy", "Brush 128 Solid", "Ellipse 485 485 515 515"}));
  // Mode 1 grows the dot by extra.
  canvas.Clear();
  j.Draw(canvas, view, 50000, kModeBlack, 0);
  // 150000 + 50000 makes 20 pixels on each side.
  EXPECT_TRUE(HasLine(Log(), "Ellipse 480 480 520 520"));
  // A hidden junction shows no dot; an owned one drawn on the mark path shows the mark only.
  canvas.Clear();
  j.SetVisible(0);
  j.Draw(canvas, view, 0, kModeNormal, 0);
  EXPECT_TRUE(Log().empty());
  j.SetOwnerKind(TJunction::kOwnerPin);
  j.Draw(canvas, view, 0, kModeNormal, 1);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 8421504 8 Solid Copy", "MoveTo 460 460", "LineTo 540 540",
                                 "MoveTo 540 460", "LineTo 460 540"}));
  EXPECT_FALSE(HasLine(Log(), "Ellipse 485 485 515 515"));
  // A marked X is red in mode 0; mode 2 keeps the pen's colour for the X and leaves a
  // green dash-dot-dot pen, which the dot of a free junction then takes.
  canvas.Clear();
  j.SetMarked(1);
  j.Draw(canvas, view, 0, kModeNormal, 1);
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 255 8 Solid Copy", "LineTo 460 540"}));
  canvas.Clear();
  // Freeing the node from its owner is what lets its dot be drawn after the mark, although it is
  // still hidden. The same call on a pin's node above drew the mark alone.
  j.SetOwnerKind(TJunction::kOwnerNone);
  j.Draw(canvas, view, 0, kModeHatch, 1);
  EXPECT_TRUE(HasInOrder(Log(), {"LineTo 460 540", "Pen 32768 8 DashDotDot Copy", "Brush 0 Clear",
                                 "Pen 32768 1 Solid Copy", "Ellipse 485 485 515 515"}));
  // A selected junction in mode 0 gets a green frame.
  canvas.Clear();
  j.SetVisible(1);
  j.SetSelected(1);
  j.Draw(canvas, view, 0, kModeNormal, 0);
  EXPECT_TRUE(HasInOrder(Log(), {"Ellipse 485 485 515 515", "Pen 32768 1 DashDotDot Copy",
                                 "Brush 128 DiagCross", "Rectangle 485 485 515 515"}));
}

TEST(Pin, DefaultsAndPlacementOfTheTexts) {
  TPin pin;
  EXPECT_EQ(pin.GetLocation(), (TPoint{0, 0}));
  EXPECT_EQ(pin.GetLength(), 3000000);
  EXPECT_EQ(pin.GetEndPoint(), (TPoint{3000000, 0}));
  EXPECT_EQ(pin.GetElectricalType(), TBasePin::kPassive);
  EXPECT_EQ(pin.GetNameText().GetText(), "1");
  EXPECT_EQ(pin.GetDesignatorText().GetText(), "1");
  EXPECT_EQ(pin.GetNameText().GetSize(), 500000);
  EXPECT_EQ(pin.GetJunction().GetOwnerKind(), TJunction::kOwnerPin);
  EXPECT_EQ(pin.GetJunction().GetVisible(), 0);
  EXPECT_EQ(pin.GetJunction().GetColor(), kRed);
  // A full turn is brought back to 0.
  pin.SetOrientation(360);
  EXPECT_EQ(pin.GetOrientation(), 0);
}

// The texts are placed by their own size: 60150 high, 3/5 of it wide per character
// (the name "ABCDEFGHIJ" 360900, the number "12" 72180). Pin at (1000, 2000), length
// 1002000. Drawing the texts at any zoom changes nothing of the placement.
TEST(Pin, LengthPlacesEndAndTextsOnEachSide) {
  // For direction 0 the number starts at the pin's middle, 1000 + 501000, one text height above
  // the line: 2000 + 60150. The name starts half a height past the end, 1003000 + 30075, with its
  // top half a height above the line. At 180 the texts must end where they otherwise start, so
  // their widths come off as well: -500000 - 72180 gives the number's -572180, and -1001000 -
  // 30075 - 360900 the name's -1391975. At 45 the end stays on the location and the box is 400000
  // around it.
  struct Case {
    std::int32_t orientation;
    TPoint end;
    std::int32_t numberOrientation;
    TPoint number;
    std::int32_t nameOrientation;
    TPoint name;
    TRect box;
  };
  const Case cases[] = {
      {0, {1003000, 2000}, 0, {502000, 62150}, 0, {1033075, 32075}, {1000, 62150, 1147360, -28075}},
      {90, {1000, 1004000}, 90, {-59150, 503000}, 90, {-29075, 1034075}, {-59150, 1148360, 31075, 2000}},
      {180, {-1001000, 2000}, 0, {-572180, 62150}, 0, {-1391975, 32075}, {-1145360, 62150, 1000, -28075}},
      {270, {1000, -1000000}, 90, {-59150, -571180}, 90, {-29075, -1390975}, {-59150, 2000, 31075, -1144360}},
      {45, {1000, 2000}, 0, {}, 0, {}, {-399000, 402000, 401000, -398000}},
  };
  schematic::TSchPCBView zoomedIn = schtest::MakeView();
  zoomedIn.SetViewArea(-1250000, 1250000, 1250000, -1250000);
  const schematic::TSchPCBView views[] = {schtest::MakeView(), zoomedIn};
  platform::RecordingCanvas canvas;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    TPin pin;
    pin.GetNameText().SetSize(60150);
    pin.GetNameText().SetText("ABCDEFGHIJ");
    pin.GetDesignatorText().SetSize(60150);
    pin.GetDesignatorText().SetText("12");
    pin.SetOrientation(c.orientation);
    pin.SetLocation({1000, 2000});
    for (const schematic::TSchPCBView& view : views) {
      pin.GetNameText().Draw(canvas, view, 1, 0, kModeNormal);
      pin.GetDesignatorText().Draw(canvas, view, 0, 0, kModeNormal);
      // SetLength comes after the draws and places the texts anew. On the second pass the length
      // is unchanged, so a text size taken over from the zoomed view would show up as a shifted
      // location or box.
      pin.SetLength(1002000);
      EXPECT_EQ(pin.GetEndPoint(), c.end);
      // A direction off the four axes has no text places in the table, so only its end and box are
      // compared.
      if (c.orientation % 90 == 0) {
        EXPECT_EQ(pin.GetDesignatorText().GetOrientation(), c.numberOrientation);
        EXPECT_EQ(pin.GetDesignatorText().GetLocation(), c.number);
        EXPECT_EQ(pin.GetNameText().GetOrientation(), c.nameOrientation);
        EXPECT_EQ(pin.GetNameText().GetLocation(), c.name);
      }
      EXPECT_EQ(pin.GetBoundRect(0), c.box);
    }
  }
}

// A move, a turn and a copy give the texts back exactly when taken back, whatever
// zoom the texts were drawn at in between.
TEST(Pin, MovesAndTurnsTakenBackGiveTheTextsBack) {
  schematic::TSchPCBView zoomedIn = schtest::MakeView();
  zoomedIn.SetViewArea(-1000000, 1000000, 1000000, -1000000);
  platform::RecordingCanvas canvas;
  TPin pin;
  pin.GetNameText().SetText("CLK\\");
  pin.GetDesignatorText().SetText("14");
  // At 180 the places of the texts depend on their widths, so a width that changed with the zoom
  // would spoil the way back.
  pin.SetOrientation(180);
  pin.SetLocation({4000000, -2000000});
  const TPoint name = pin.GetNameText().GetLocation(), number = pin.GetDesignatorText().GetLocation();
  pin.GetNameText().Draw(canvas, zoomedIn, 1, 0, kModeNormal);
  pin.GetDesignatorText().Draw(canvas, zoomedIn, 0, 0, kModeNormal);
  pin.MoveBy(700000, 300000);
  pin.MoveBy(-700000, -300000);
  EXPECT_EQ(pin.GetNameText().GetLocation(), name);
  EXPECT_EQ(pin.GetDesignatorText().GetLocation(), number);
  // Each pair adds up to a full turn, for example 180 + 90 + 270 = 540, which is 180 again. The
  // draw between the two turns uses the other zoom, and an error left by one angle would carry
  // into the next, since the pin is not reset.
  for (const std::int32_t angle : {90, 180, 270}) {
    SCOPED_TRACE(angle);
    pin.Rotate({1000000, 1000000}, angle);
    pin.GetNameText().Draw(canvas, schtest::MakeView(), 1, 0, kModeNormal);
    pin.Rotate({1000000, 1000000}, 360 - angle);
    EXPECT_EQ(pin.GetOrientation(), 180);
    EXPECT_EQ(pin.GetNameText().GetLocation(), name);
    EXPECT_EQ(pin.GetDesignatorText().GetLocation(), number);
  }
  TPin copy;
  copy.Assign(&pin);
  EXPECT_EQ(copy.GetNameText().GetLocation(), name);
  EXPECT_EQ(copy.GetDesignatorText().GetLocation(), number);
}

TEST(Pin, RotateFlipAndHitTest) {
  TPin pin;
  pin.SetOrientation(90);
  pin.SetLength(3000000);
  EXPECT_EQ(pin.GetEndPoint(), (TPoint{0, 3000000}));
  // 90 + 270 makes 360, stored as 0, so the end swings back to the positive X side.
  pin.Rotate({0, 0}, 270);
  EXPECT_EQ(pin.GetOrientation(), 0);
  EXPECT_EQ(pin.GetEndPoint(), (TPoint{3000000, 0}));
  pin.Rotate({1000000, 0}, 90);
  // Relative to the centre the pin starts at (-1000000, 0); the quarter turn makes that (0,
  // -1000000), and adding the centre back gives the result. Node and mark must arrive at the same
  // point.
  EXPECT_EQ(pin.GetLocation(), (TPoint{1000000, -1000000}));
  EXPECT_EQ(pin.GetJunction().GetLocation(), (TPoint{1000000, -1000000}));
  EXPECT_EQ(pin.GetMark().GetLocation(), (TPoint{1000000, -1000000}));
  // Mirrored in x, a horizontal pin turns round and keeps pointing at the body.
  TPin flip;
  flip.SetLocation({1000000, 0});
  flip.Flip({0, 0}, 0);
  EXPECT_EQ(flip.GetLocation(), (TPoint{-1000000, 0}));
  EXPECT_EQ(flip.GetOrientation(), 180);
  EXPECT_EQ(flip.GetEndPoint(), (TPoint{-4000000, 0}));
  flip.Flip({0, 0}, 1);
  EXPECT_EQ(flip.GetOrientation(), 180) << "mirrored in y, a horizontal pin keeps its direction";

  TPin hit;  // (0, 0) to (3000000, 0)
  TPoint p{1500000, 200000};
  // With kind 7 the whole line catches the point, 200000 off it even at distance 0, and the point
  // drops onto the line keeping its X. Kind 6 misses at the same spot and is caught only near the
  // pin's location, within the given distance, where it snaps to (0, 0).
  EXPECT_EQ(hit.HitTest(p, 7, 0, 0), 1);
  EXPECT_EQ(p, (TPoint{1500000, 0})) << "a net label is moved onto the pin's line";
  p = {1500000, 200000};
  EXPECT_EQ(hit.HitTest(p, 6, 0, 0), 0);
  p = {50000, 0};
  EXPECT_EQ(hit.HitTest(p, 6, 100000, 1), 1);
  EXPECT_EQ(p, (TPoint{0, 0}));
}

TEST_F(PinDraw, LineTextsArrowsAndHiddenPins) {
  TPin pin;
  pin.SetElectricalType(TBasePin::kIO);
  pin.Draw(canvas, view, 0, kModeNormal, 0);
  // The number stands at the pin's middle, 1500000 or pixel 650, and 50 pixels up for its size of
  // 500000. The name starts half that size past the end, at pixel 825. An IO pin has two arrows,
  // one with its tip on the end at 800 and one at 640 pointing back to the location.
  EXPECT_TRUE(HasInOrder(Log(), {"Pen 0 10 Solid Copy", "MoveTo 500 500", "LineTo 800 500",
                                 "TextOut 650 450 1", "TextOut 825 475 1", "Pen 0 1 Solid Copy",
                                 "Brush 16777215 Solid", "Polygon 800 500 725 480 725 520",
                                 "Polygon 640 500 715 480 715 520"}));
  canvas.Clear();
  pin.SetElectricalType(TBasePin::kOutPut);
  pin.Draw(canvas, view, 0, kModeNormal, 0);
  // The output arrow has its base on the end and its tip at 725, so it points towards the pin's
  // location.
  EXPECT_TRUE(HasLine(Log(), "Polygon 725 500 800 480 800 520"));
  // Hidden: nothing but the mark when asked for.
  canvas.Clear();
  pin.SetHidden(1);
  pin.Draw(canvas, view, 0, kModeNormal, 1);
  EXPECT_FALSE(HasLine(Log(), "LineTo 800 500"));
  EXPECT_TRUE(HasInOrder(Log(), {"MoveTo 460 460", "LineTo 540 540"}));
  // This flag overrules the hidden one, which is still set. The outline check below needs it too,
  // or no line would be drawn there.
  pin.SetShowHidden(1);
  canvas.Clear();
  pin.SetSelected(1);
  pin.Draw(canvas, view, 0, kModeNormal, 0);
  EXPECT_TRUE(HasInOrder(Log(), {"LineTo 800 500", "Pen 32768 1 Dot Copy", "Brush 16777215 Clear"}));
  // The outline leaves the texts out.
  canvas.Clear();
  pin.DrawOutline(canvas, view, kModeNormal, 0);
  EXPECT_TRUE(HasLine(Log(), "LineTo 800 500"));
  // Searching backwards from position 0 can match only at the start of the line, so this says that
  // no log entry begins with TextOut.
  for (const std::string& line : Log()) EXPECT_EQ(line.rfind("TextOut", 0), std::string::npos) << line;
}

}  // namespace
