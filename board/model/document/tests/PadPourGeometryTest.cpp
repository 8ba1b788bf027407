// Pad and via shapes in a pour: circles, slots along the pad's rotation,
// rectangles whose spokes stay on the axes, and the 45-degree spoke turn.
#include <gtest/gtest.h>

#include "board/model/document/PadPourGeometry.h"
#include "board/model/pads/BasePan.h"

namespace board {
namespace {

TEST(PadPourGeometry, CircleSpokesReachTheGrowthBeyondTheRim) {
  const TPadPourShape pad = PadPourShape(kPanRound, 600000, 600000, {1000000, 1000000}, 0, 0, 150000);
  EXPECT_EQ(pad.Kind, TPadPourShape::kCircle);
  EXPECT_EQ(pad.Radius, 300000);
  EXPECT_EQ(pad.SpokeEnds[0], (TPoint{550000, 1000000}));
  EXPECT_EQ(pad.SpokeEnds[3], (TPoint{1000000, 550000}));
  // 45 Angle: the ends turn about the centre onto the diagonals.
  const auto laid = SpokeEndsLaid(pad, 0, 0);
  EXPECT_EQ(laid[1], (TPoint{1318198, 1318198}));
  EXPECT_EQ(HalfRounded(5), 2);  // halves to even
  EXPECT_EQ(HalfRounded(7), 4);
}

TEST(PadPourGeometry, SlotFollowsRotationAndMirror) {
  // An oblong pad 400000 x 1000000 turned by 90 degrees lies along x.
  const TPadPourShape slot = PadPourShape(kPanRound, 400000, 1000000, {0, 0}, 900000, 0, 100000);
  EXPECT_EQ(slot.Kind, TPadPourShape::kSlot);
  EXPECT_EQ(slot.SlotWidth, 400000);
  EXPECT_EQ(slot.SlotStart, (TPoint{-300000, 0}));
  EXPECT_EQ(slot.SlotEnd, (TPoint{300000, 0}));
  const TPadPourShape flipped = PadPourShape(kPanRound, 400000, 1000000, {0, 0}, 900000, 1, 100000);
  EXPECT_EQ(flipped.SlotStart, (TPoint{300000, 0}));
}

TEST(PadPourGeometry, RectangleSpokesStayOnTheAxes) {
  const TPadPourShape rect = PadPourShape(kPanRectangle, 400000, 200000, {0, 0}, 300000, 0, 100000);
  EXPECT_EQ(rect.Kind, TPadPourShape::kRectangle);
  EXPECT_EQ(rect.SpokeEnds[1], (TPoint{300000, 0}));
  EXPECT_EQ(rect.SpokeEnds[2], (TPoint{0, 200000}));
  EXPECT_EQ(PadPourShape(7, 1, 1, {0, 0}, 0, 0, 0).Kind, TPadPourShape::kNone);

  const TPadPourShape via = ViaPourShape(kPanRound, 1000000, 400000, {0, 0});
  EXPECT_EQ(via.SlotStart, (TPoint{-300000, 0}));
  EXPECT_EQ(via.SlotEnd, (TPoint{300000, 0}));
  EXPECT_EQ(via.SlotWidth, 400000);
}

}  // namespace
}  // namespace board
