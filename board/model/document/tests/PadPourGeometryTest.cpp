// Pad and via shapes in a pour: circles, slots along the pad's rotation,
// rectangles whose spokes stay on the axes, the 45-degree spoke turn, and
// spokes cut to the pour outline.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/model/document/PadPourGeometry.h"
#include "board/model/pads/BasePan.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"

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

// A closed contour through the points; an element from a point marked with a
// centre is a clockwise arc about it.
struct Vertex {
  TPoint At;
  bool Arc = false;
  TPoint Centre{0, 0};
};
void BuildContour(const std::vector<Vertex>& vertices, TPCBBoardOutLine& contour) {
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    TBasicLine element;
    element.SetStartPoint(vertices[i].At);
    element.SetEndPoint(vertices[(i + 1) % vertices.size()].At);
    if (vertices[i].Arc) {
      element.SetIsArc(1);
      element.SetCenterPoint(vertices[i].Centre);
      element.SetRadius(static_cast<std::int32_t>(std::hypot(vertices[i].At.X - vertices[i].Centre.X,
                                                             vertices[i].At.Y - vertices[i].Centre.Y)));
      element.SetArcDirection(0);
    }
    contour.AddLine(&element);
  }
}

// A round pad of radius 200000 at the origin, its spoke laid to (600000, 0).
// The spoke keeps the stretch inside the contour that leaves the pad: cut where
// it leaves the contour, begun where it enters it over the pad; past a notch
// that crosses it over the pad the stretch beyond the notch is the one; a
// notch beyond the pad leaves the stretch before it; none when the contour
// begins beyond the pad.
TEST(PadPourGeometry, SpokesAreCutToTheContour) {
  const TPadPourShape pad = PadPourShape(kPanRound, 400000, 400000, {0, 0}, 0, 0, 150000);
  const TPoint end{600000, 0};
  // A rectangle from x = left to right with a notch from the top down past the
  // spoke between x = a and b (none when a == b), clockwise.
  const auto notched = [](std::int32_t left, std::int32_t right, std::int32_t a, std::int32_t b) {
    std::vector<Vertex> v = {{{left, -1000000}}, {{left, 1000000}}};
    if (a != b) {
      v.push_back({{a, 1000000}});
      v.push_back({{a, -100000}});
      v.push_back({{b, -100000}});
      v.push_back({{b, 1000000}});
    }
    v.push_back({{right, 1000000}});
    v.push_back({{right, -1000000}});
    return v;
  };
  const struct {
    const char* Name;
    std::vector<Vertex> Outline;
    bool Kept;
    TPoint From, To;
  } cases[] = {
      {"wholly inside", notched(-1000000, 1000000, 0, 0), true, {0, 0}, end},
      {"leaving at a side", notched(-1000000, 500000, 0, 0), true, {0, 0}, {500000, 0}},
      {"centre outside, the pad reaching in", notched(100000, 1000000, 0, 0), true, {100000, 0}, end},
      {"only beyond the pad", notched(300000, 1000000, 0, 0), false, {}, {}},
      {"a notch over the pad", notched(-1000000, 1000000, 50000, 150000), true, {150000, 0}, end},
      {"a notch beyond the pad", notched(-1000000, 1000000, 300000, 400000), true, {0, 0}, {300000, 0}},
      {"leaving through an arc", {{{-450000, 0}, true, {0, 0}}, {{450000, 0}, true, {0, 0}}}, true, {0, 0},
       {450000, 0}},
  };
  for (const auto& c : cases) {
    TPCBBoardOutLine outline;
    BuildContour(c.Outline, outline);
    TPoint from{-1, -1}, to{-1, -1};
    ASSERT_EQ(SpokeInContour(pad, 0, end, outline, from, to), c.Kept) << c.Name;
    if (!c.Kept) continue;
    EXPECT_EQ(from, c.From) << c.Name;
    EXPECT_EQ(to, c.To) << c.Name;
  }
}

}  // namespace
}  // namespace board
