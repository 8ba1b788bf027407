/*
 * Checks the arithmetic that maps a world area onto a client of whole pixels and back. The usual
 * path is Init, then SetViewArea, which sets the home size and the shift taking the area's left
 * and bottom edges to zero, then SetClientSize, which derives one scale for both axes and refits
 * the window to the client. The screen conversions add the shift, multiply by the scale and round;
 * the world conversions undo this. ZoomAt replaces the area, so SetClientSize is called again
 * before pixels are compared. Each test builds its own view, and three tables drive the
 * parameterised ones.
 */
#include "schematic/model/SchPCBView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

using schematic::TSchPCBView;

TEST(SchPCBView, NewViewIsAllZero) {
  // Init is not called, so the zeros have to come from default construction alone.
  const TSchPCBView view;
  for (double field : {view.Left, view.Right, view.Top, view.Bottom, view.ViewWidth,
                       view.ViewHeight, view.ScaleY, view.ScaleX, view.ZoomFactor, view.HomeLeft,
                       view.HomeRight, view.HomeTop, view.HomeBottom, view.HomeWidth,
                       view.HomeHeight, view.OriginShiftX, view.OriginShiftY})
    EXPECT_EQ(field, 0.0);
  EXPECT_EQ(view.ClientWidth, 0);
  EXPECT_EQ(view.ClientHeight, 0);
}

TEST(SchPCBView, InitSetsTheBillionSquareAndKeepsTheOriginShift) {
  TSchPCBView view;
  // Set before Init with values it would not produce itself, so the checks below show that Init
  // leaves the shift alone.
  view.OriginShiftX = 7;
  view.OriginShiftY = -3;
  view.Init(800, 600);
  EXPECT_EQ(view.Right, 1e9);
  EXPECT_EQ(view.Top, 1e9);
  EXPECT_EQ(view.HomeWidth, 1e9);
  EXPECT_EQ(view.HomeHeight, 1e9);  // positive after Init, negative after ResetToHome
  EXPECT_EQ(view.ZoomFactor, 1.0);
  EXPECT_EQ(view.ClientWidth, 800);
  EXPECT_EQ(view.ClientHeight, 600);
  EXPECT_EQ(view.OriginShiftX, 7);
  EXPECT_EQ(view.OriginShiftY, -3);

  // The conversions add the shift before scaling. With it cleared, the unit scale set by Init
  // gives back each number unchanged.
  view.OriginShiftX = 0;
  view.OriginShiftY = 0;
  EXPECT_EQ(view.ToScreenX(500000000), 500000000);
  EXPECT_EQ(view.ToScreenY(500000000), 500000000);
  EXPECT_EQ(view.ToScreenLength(12345), 12345);
}

// One rectangle and client size with the edges expected after fitting. The given and the expected
// edges both run left, top, right, bottom.
struct FitCase {
  const char* name;
  std::int32_t clientWidth, clientHeight;
  double left, top, right, bottom;                       // given
  double fitLeft, fitTop, fitRight, fitBottom;           // expected
};

class FitToClientAspect : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToClientAspect, FitsTheRectangle) {
  const FitCase& c = GetParam();
  TSchPCBView view;
  view.Init(c.clientWidth, c.clientHeight);
  // The fit overwrites its arguments, so it works on copies and the table entry stays as given.
  double left = c.left, top = c.top, right = c.right, bottom = c.bottom;
  view.FitToClientAspect(left, top, right, bottom);
  EXPECT_EQ(left, c.fitLeft);
  EXPECT_EQ(top, c.fitTop);
  EXPECT_EQ(right, c.fitRight);
  EXPECT_EQ(bottom, c.fitBottom);
}

// The side that changes does so about the centre. In WideRectTallClientCutToHeight the height 1000
// stays and the width becomes 1000 * 100 / 200 = 500 about x = 1000, hence 750 to 1250.
// InputsRoundedHalvesToEven first becomes 0, 1000, 2000, 2; the height then grows from 998 to 1000
// about 501, giving 1001 and 1. CentreHalvedTowardZero takes -2001 / 2 as -1000. The zero cases
// return before any rounding, so 5.4 and 0.4 survive.
INSTANTIATE_TEST_SUITE_P(
    Table, FitToClientAspect,
    ::testing::Values(
        FitCase{"MatchingRatioKept", 200, 100, 0, 1000, 2000, 0, 0, 1000, 2000, 0},
        FitCase{"WideRectTallClientCutToHeight", 100, 200, 0, 1000, 2000, 0,
                750, 1000, 1250, 0},
        FitCase{"WideRectWiderClientGrowsWidth", 400, 100, 0, 1000, 2000, 0,
                -1000, 1000, 3000, 0},
        FitCase{"WideRectSquarerClientGrowsHeight", 200, 200, 0, 1000, 2000, 0,
                0, 1500, 2000, -500},
        FitCase{"TallRectWideClientGrowsWidth", 200, 100, 0, 1000, 100, 0,
                -950, 1000, 1050, 0},
        FitCase{"TallRectTallerClientGrowsHeight", 100, 400, 0, 1000, 500, 0,
                0, 1500, 500, -500},
        FitCase{"TallRectLessTallClientGrowsWidth", 100, 150, 0, 1000, 500, 0,
                -83, 1000, 583, 0},
        FitCase{"SquareInSquareKept", 50, 50, 10, 30, 30, 10, 10, 30, 30, 10},
        FitCase{"InputsRoundedHalvesToEven", 200, 100, 0.5, 1000.5, 2000.5, 1.5,
                0, 1001, 2000, 1},
        FitCase{"CentreHalvedTowardZero", 100, 200, -2001, 1000, 0, 0,
                -1250, 1000, -750, 0},
        FitCase{"ResultHalfRoundsToEven", 3, 2, 1, 2, 3, 0, 0, 2, 4, 0},
        FitCase{"ZeroWidthUnchanged", 200, 100, 5.4, 1000, 5.4, 0, 5.4, 1000, 5.4, 0},
        FitCase{"ZeroClientWidthUnchanged", 0, 100, 0.4, 1000, 2000, 0, 0.4, 1000, 2000, 0},
        FitCase{"ZeroClientHeightUnchanged", 200, 0, 0, 10, 1000, 0, 0, 10, 1000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchPCBView, SetViewAreaShiftsTheOriginAndNegatesHomeHeight) {
  TSchPCBView view;
  view.Init(200, 100);
  view.SetViewArea(0, 1000, 2000, 0);
  EXPECT_EQ(view.OriginShiftX, 0);
  EXPECT_EQ(view.OriginShiftY, 0);
  EXPECT_EQ(view.HomeWidth, 2000);
  EXPECT_EQ(view.HomeHeight, -1000);
  EXPECT_EQ(view.ZoomFactor, 1.0);
  // The scales follow from fitting the window to the client: 200 pixels / 2000 units = 0.1, and
  // 100 / 1000 gives the same.
  view.SetClientSize(200, 100);
  EXPECT_EQ(view.ScaleX, 0.1);
  EXPECT_EQ(view.ScaleY, 0.1);
  EXPECT_EQ(view.ToScreenX(1000), 100);
  EXPECT_EQ(view.ToScreenY(1000), 100);

  // An area away from the origin. The shift is minus the left edge and minus the bottom edge, so
  // Left is 0 in shifted coordinates, and world x = 1500 lands at (1500 + 500) * 0.1 = 200.
  view.SetViewArea(-500, 2000, 1500, 1000);
  view.SetClientSize(200, 100);
  EXPECT_EQ(view.OriginShiftX, 500);
  EXPECT_EQ(view.OriginShiftY, -1000);
  EXPECT_EQ(view.Left, 0);
  EXPECT_EQ(view.ToScreenX(-500), 0);
  EXPECT_EQ(view.ToScreenY(1000), 0);
  EXPECT_EQ(view.ToScreenX(1500), 200);
  // The way back divides by the scale and takes the shift off: 100 / 0.1 - 500 = 500. A length has
  // no position, so ToWorldLength leaves the shift out.
  EXPECT_DOUBLE_EQ(view.ToWorldX(100), 500);
  EXPECT_DOUBLE_EQ(view.ToWorldY(50), 1500);
  EXPECT_DOUBLE_EQ(view.ToWorldLength(20), 200);
}

struct ClientCase {
  const char* name;
  double left, top, right, bottom;  // window fields before SetClientSize
  std::int32_t width, height;
  double scale;                     // expected scales
  double newLeft, newTop, newRight, newBottom;
};

class SetClientSize : public ::testing::TestWithParam<ClientCase> {};

TEST_P(SetClientSize, FillsTheLongerSide) {
  const ClientCase& c = GetParam();
  TSchPCBView view;
  view.Init(1, 1);  // scales 1.0
  // The edges are written directly, past SetViewArea, so that flat and reversed windows can be
  // tried as well.
  view.Left = c.left;
  view.Top = c.top;
  view.Right = c.right;
  view.Bottom = c.bottom;
  view.SetClientSize(c.width, c.height);
  EXPECT_EQ(view.ClientWidth, c.width);
  EXPECT_EQ(view.ClientHeight, c.height);
  EXPECT_DOUBLE_EQ(view.ScaleX, c.scale);
  // Compared exactly, unlike the scale itself: both axes must hold the very same value, or figures
  // would be distorted.
  EXPECT_EQ(view.ScaleY, view.ScaleX);
  EXPECT_DOUBLE_EQ(view.Left, c.newLeft);
  EXPECT_DOUBLE_EQ(view.Top, c.newTop);
  EXPECT_DOUBLE_EQ(view.Right, c.newRight);
  EXPECT_DOUBLE_EQ(view.Bottom, c.newBottom);
  // Holds in the cases that keep their scales too: the sizes are taken from the edges even when no
  // fit is possible.
  EXPECT_EQ(view.ViewWidth, view.Right - view.Left);
  EXPECT_EQ(view.ViewHeight, view.Top - view.Bottom);
}

// The longer side of the window sets the scale and the other side follows about its centre.
// TallWindowGrowsWidth: 100 / 2000 = 0.05, so the width becomes 200 / 0.05 = 4000 about x = 500,
// from -1500 to 2500. A square window goes by its height: 200 / 100 = 2, width 300 / 2 = 150.
// Where the deciding side or its client size is zero, the scales stay at the 1 from Init.
INSTANTIATE_TEST_SUITE_P(
    Table, SetClientSize,
    ::testing::Values(
        ClientCase{"WideWindowGrowsHeightAboutCentre", 0, 1000, 2000, 0, 200, 200,
                   0.1, 0, 1500, 2000, -500},
        ClientCase{"WideWindowShrinksHeight", 0, 1000, 2000, 0, 200, 50,
                   0.1, 0, 750, 2000, 250},
        ClientCase{"TallWindowGrowsWidth", 0, 2000, 1000, 0, 200, 100,
                   0.05, -1500, 2000, 2500, 0},
        ClientCase{"SquareWindowUsesHeight", 0, 100, 100, 0, 300, 200,
                   2, -25, 100, 125, 0},
        ClientCase{"ZeroWidthWindowKeepsScales", 50, 100, 50, 0, 300, 200,
                   1, 50, 100, 50, 0},
        ClientCase{"ZeroClientWidthKeepsScalesAndWindow", 0, 1000, 2000, 0, 0, 100,
                   1, 0, 1000, 2000, 0},
        ClientCase{"ZeroClientHeightKeepsScalesAndWindow", 0, 2000, 1000, 0, 100, 0,
                   1, 0, 2000, 1000, 0},
        ClientCase{"ReversedFlatWindowKeepsScalesAndWindow", 10, 0, 0, 0, 100, 100,
                   1, 10, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchPCBView, ZoomAtHalvesTheWindowAboutThePoint) {
  TSchPCBView view;
  view.Init(200, 100);
  view.SetViewArea(1000, 2000, 3000, 1000);
  view.SetClientSize(200, 100);
  // Factor 2 halves 2000 x 1000 to 1000 x 500 centred on the point: x from 2000 to 3000, y from
  // 1000 to 1500. That area becomes the new home, so ZoomFactor reads 1.0 rather than 2.
  view.ZoomAt(TPoint{2500, 1250}, 2);
  EXPECT_EQ(view.ZoomFactor, 1.0);
  EXPECT_EQ(view.HomeWidth, 1000);
  EXPECT_EQ(view.HomeHeight, -500);
  EXPECT_EQ(view.OriginShiftX, -2000);
  EXPECT_EQ(view.OriginShiftY, -1000);
  view.SetClientSize(200, 100);
  EXPECT_EQ(view.ScaleX, 0.2);
  // The zoomed point ends at the middle of the client: (2500 - 2000) * 0.2 = 100 and (1250 - 1000)
  // * 0.2 = 50.
  EXPECT_EQ(view.ToScreenX(2500), 100);
  EXPECT_EQ(view.ToScreenY(1250), 50);
}

TEST(SchPCBView, ZoomByZeroChangesNoField) {
  TSchPCBView view;
  view.Init(200, 100);
  view.SetViewArea(1000, 2000, 3000, 1000);
  view.SetClientSize(300, 100);  // the window is widened: a re-applied area would differ
  const TSchPCBView before = view;
  view.ZoomAt(TPoint{2500, 1250}, 0.0);
  // Comparing bytes covers all fields without naming them, and is stricter than ==, which would
  // take -0.0 for 0.0.
  EXPECT_EQ(std::memcmp(&before, &view, sizeof view), 0);
}

// A weaker promise than for factor zero: the home size must stay, and the pixels must agree once
// the client size is set again, but the other fields are not compared. The trace names the factor
// that failed.
TEST(SchPCBView, RefusedZoomKeepsWhatIsShown) {
  for (double factor : {25.0, 20.0, 0.05, 0.01, -2.0}) {
    SCOPED_TRACE(factor);
    TSchPCBView view;
    view.Init(200, 100);
    view.SetViewArea(1000, 2000, 3000, 1000);
    view.SetClientSize(200, 100);
    view.ZoomAt(TPoint{2500, 1250}, factor);
    EXPECT_EQ(view.ZoomFactor, 1.0);
    EXPECT_EQ(view.HomeWidth, 2000);
    EXPECT_EQ(view.HomeHeight, -1000);
    view.SetClientSize(200, 100);
    EXPECT_EQ(view.ToScreenX(1000), 0);
    EXPECT_EQ(view.ToScreenX(3000), 200);
    EXPECT_EQ(view.ToScreenY(1000), 0);
    EXPECT_EQ(view.ToScreenY(2000), 100);
  }
}

struct PixelCase {
  const char* name;
  double scale;
  double value;
  std::int32_t pixel;
};

class ToScreen : public ::testing::TestWithParam<PixelCase> {};

TEST_P(ToScreen, RoundsHalvesToEvenAndSaturates) {
  const PixelCase& c = GetParam();
  TSchPCBView view;
  // A new view has a zero shift and Init keeps it, so positions and lengths convert alike and one
  // expected pixel serves all three calls.
  view.Init(100, 100);
  view.ScaleX = c.scale;
  view.ScaleY = c.scale;
  EXPECT_EQ(view.ToScreenX(c.value), c.pixel);
  EXPECT_EQ(view.ToScreenY(c.value), c.pixel);
  EXPECT_EQ(view.ToScreenLength(c.value), c.pixel);
  // The real variant is neither rounded nor held to the integer range: 1e9 at scale 100 stays 1e11
  // here, while the integer calls saturate.
  EXPECT_EQ(view.ToScreenXReal(c.value), c.value * c.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToScreen,
    ::testing::Values(
        PixelCase{"HalfDownToEven", 0.5, 5, 2},
        PixelCase{"HalfUpToEven", 0.5, 7, 4},
        PixelCase{"NegativeHalfToEven", 0.5, -5, -2},
        PixelCase{"AboveHalf", 0.5, 5.2, 3},
        PixelCase{"LargestInt32", 1, 2147483647, std::numeric_limits<std::int32_t>::max()},
        PixelCase{"BeyondInt32Saturates", 100, 1e9, std::numeric_limits<std::int32_t>::max()},
        PixelCase{"BelowInt32Saturates", 100, -1e9, std::numeric_limits<std::int32_t>::min()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchPCBView, ToScreenRoundsTheProductHeldAsDouble) {
  TSchPCBView view;
  view.Init(100, 100);
  view.ScaleX = 0.1;
  view.ScaleY = 0.1;
  // 25 * 0.1 is 2.5000000000000001387 exactly; as a double it is 2.5, which rounds to 2.
  EXPECT_EQ(view.ToScreenX(25), 2);
  // 35 * 0.1 is 3.5 as a double, a tie that goes up to the even 4. Together with the 2 above, this
  // rules out always rounding halves down.
  EXPECT_EQ(view.ToScreenLength(35), 4);
}

// A window shown on a client is drawn again and again at the same size: the
// second and later fits leave it exactly where the first put it.
TEST(SchPCBView, FittingAgainAtTheSameSizeKeepsTheWindow) {
  // Sizes and edges whose quotients are mostly inexact, so that rounding errors could show. The
  // second window is taller than wide, but its first fit widens it to about 968000 by 760014. The
  // longer side is then the other one, and a later fit must still arrive at the same scale.
  const struct {
    int Width, Height;
    double Left, Top, Right, Bottom;
  } cases[] = {
      {828, 650, 0, 4500000, 1150000, 3650000},
      {828, 650, 9990000, 760001, 10230000, -13},
      {1076, 716, -123457, 99999999, 76000000, 7},
      {333, 977, 17, 45000001, 2500003, 31},
  };
  for (const auto& c : cases) {
    TSchPCBView v;
    v.SetClientSize(c.Width, c.Height);
    v.SetViewArea(c.Left, c.Top, c.Right, c.Bottom);
    v.SetClientSize(c.Width, c.Height);
    // Taken after the first fit, which may move the edges. The comparison is exact, and twenty
    // repeats would let even a tiny drift per fit add up.
    const double first[] = {v.Left, v.Top, v.Right, v.Bottom, v.ScaleY};
    for (int i = 0; i < 20; ++i) v.SetClientSize(c.Width, c.Height);
    const double later[] = {v.Left, v.Top, v.Right, v.Bottom, v.ScaleY};
    for (int f = 0; f < 5; ++f) EXPECT_EQ(later[f], first[f]) << c.Width << " x " << c.Height << ", field " << f;
  }
}

}  // namespace
