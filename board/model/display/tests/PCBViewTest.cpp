#include "board/model/display/PCBView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace board {
namespace {

constexpr double E = TSchPCBView::kBoardEdge;

struct Area {
  double Left, Top, Right, Bottom;
};

void ExpectWindow(const TSchPCBView& view, const Area& expected, double tolerance) {
  EXPECT_NEAR(view.GetLeftEdge(), expected.Left, tolerance);
  EXPECT_NEAR(view.GetTopEdge(), expected.Top, tolerance);
  EXPECT_NEAR(view.GetRightEdge(), expected.Right, tolerance);
  EXPECT_NEAR(view.GetBottomEdge(), expected.Bottom, tolerance);
  EXPECT_DOUBLE_EQ(view.GetViewWidth(), std::fabs(view.GetRightEdge() - view.GetLeftEdge()));
  EXPECT_DOUBLE_EQ(view.GetViewHeight(), std::fabs(view.GetTopEdge() - view.GetBottomEdge()));
}

TEST(PCBViewTest, InitResetsEverythingButKeepsTheClientSize) {
  TSchPCBView view(1);
  view.Init(800, 600);
  view.SetViewArea(100, 5000, 9000, 200);
  view.SetClientSize(400, 300);
  view.Init(640, 480);
  EXPECT_EQ(view.GetClientWidth(), 640);
  EXPECT_EQ(view.GetClientHeight(), 480);
  ExpectWindow(view, {0, E, E, 0}, 0);
  EXPECT_EQ(view.GetHomeLeft(), 0);
  EXPECT_EQ(view.GetHomeTop(), E);
  EXPECT_EQ(view.GetHomeWidth(), E);
  EXPECT_EQ(view.GetHomeHeight(), E);
  EXPECT_EQ(view.GetScaleX(), 1);
  EXPECT_EQ(view.GetScaleY(), 1);
  EXPECT_EQ(view.GetZoom(), 1);
  EXPECT_EQ(view.GetOffsetX(), 0);
  EXPECT_EQ(view.GetOffsetY(), 0);
}

// SetViewArea alone: the area fitted to the client's aspect, then kept on the board.
struct FitCase {
  const char* name;
  std::uint8_t boardMode;
  std::int32_t clientWidth, clientHeight;
  Area area;
  Area window;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PCBViewFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PCBViewFitTest, FitsTheAreaToTheClient) {
  const FitCase& c = GetParam();
  TSchPCBView view(c.boardMode);
  view.Init(c.clientWidth, c.clientHeight);
  view.SetViewArea(c.area.Left, c.area.Top, c.area.Right, c.area.Bottom);
  ExpectWindow(view, c.window, 0);
  EXPECT_EQ(view.GetHomeLeft(), c.area.Left);
  EXPECT_EQ(view.GetHomeTop(), c.area.Top);
  EXPECT_EQ(view.GetHomeWidth(), c.area.Right - c.area.Left);
  EXPECT_EQ(view.GetHomeHeight(), c.area.Top - c.area.Bottom);
  EXPECT_EQ(view.GetZoom(), 1);
  EXPECT_EQ(view.GetScaleX(), 1);  // scales wait for SetClientSize
}

INSTANTIATE_TEST_SUITE_P(
    Table, PCBViewFitTest,
    ::testing::Values(
        // Taller than the client: the height is kept, the width grows about the centre.
        FitCase{"BoardSquareFreeMode", 0, 800, 600, {0, E, E, 0},
                {-166666667, E, 1166666667, 0}},
        FitCase{"BoardSquareShiftedOntoBoard", 1, 800, 600, {0, E, E, 0},
                {0, E, 1333333334, 0}},
        FitCase{"TallAreaKeepsHeight", 0, 800, 600, {0, 4000, 1000, 0}, {-2167, 4000, 3167, 0}},
        // Wider than the client: the width is kept.
        FitCase{"WideAreaKeepsWidth", 0, 800, 600, {0, 1000, 4000, 0}, {0, 2000, 4000, -1000}},
        FitCase{"WideAreaBottomShiftedOntoBoard", 1, 800, 600, {0, 1000, 4000, 0},
                {0, 3000, 4000, 0}},
        FitCase{"WideAreaOnTallClientKeepsWidth", 0, 600, 800, {0, 1000, 4000, 0},
                {0, 3167, 4000, -2167}},
        FitCase{"SameAspectKeepsWidth", 0, 800, 600, {0, 3000, 4000, 0}, {0, 3000, 4000, 0}},
        FitCase{"NegativeLeftShiftedKeepingWidth", 1, 800, 600, {-1000, 6000, 7000, 0},
                {0, 6000, 8000, 0}},
        FitCase{"NegativeLeftKeptInFreeMode", 0, 800, 600, {-1000, 6000, 7000, 0},
                {-1000, 6000, 7000, 0}},
        // The centre is an integer halved toward zero: (-3 + 0) div 2 = -1.
        FitCase{"CentreTruncatesTowardZero", 0, 10, 10, {-3, 10, 0, 0}, {-6, 10, 4, 0}},
        // Edges -2.5 and 2.5 round to the even neighbours.
        FitCase{"EdgesRoundHalvesToEven", 0, 1, 1, {0, 5, 1, 0}, {-2, 5, 2, 0}},
        FitCase{"EdgesAreRoundedFirst", 0, 800, 600, {0.4, 3000.4, 3999.6, -0.3},
                {0, 3000, 4000, 0}},
        FitCase{"ZeroWidthAreaKeepsHeight", 0, 800, 600, {100, 200, 100, 0},
                {-33, 200, 233, 0}},
        FitCase{"PointAreaStaysAPoint", 0, 800, 600, {100, 100, 100, 100},
                {100, 100, 100, 100}},
        FitCase{"NoClientShowsTheAreaAsAsked", 0, 0, 0, {10.5, 90, 70, 20},
                {10.5, 90, 70, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

// SetClientSize after SetViewArea: scale and the window matched to the surface.
struct ClientCase {
  const char* name;
  std::uint8_t boardMode;
  std::int32_t clientWidth, clientHeight;
  Area area;
  Area window;
  double scale;
};

void PrintTo(const ClientCase& c, std::ostream* os) { *os << c.name; }

class PCBViewClientSizeTest : public ::testing::TestWithParam<ClientCase> {};

TEST_P(PCBViewClientSizeTest, MatchesTheWindowToTheSurface) {
  const ClientCase& c = GetParam();
  TSchPCBView view(c.boardMode);
  view.Init(c.clientWidth, c.clientHeight);
  view.SetViewArea(c.area.Left, c.area.Top, c.area.Right, c.area.Bottom);
  view.SetClientSize(c.clientWidth, c.clientHeight);
  ExpectWindow(view, c.window, 1e-6);
  EXPECT_DOUBLE_EQ(view.GetScaleX(), c.scale);
  EXPECT_EQ(view.GetScaleX(), view.GetScaleY());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PCBViewClientSizeTest,
    ::testing::Values(
        // The wider window fills the width; its height grows by a quarter unit on
        // each side, is pushed below the top edge and then back above 0.
        ClientCase{"BoardSquareOnBoard", 1, 800, 600, {0, E, E, 0},
                   {0, 1000000000.5, 1333333334, 0}, 800.0 / 1333333334},
        ClientCase{"BoardSquareFreeMode", 0, 800, 600, {0, E, E, 0},
                   {-166666667, 1000000000.25, 1166666667, -0.25}, 800.0 / 1333333334},
        ClientCase{"WindowWidenedByFitFillsWidth", 0, 800, 600, {0, 4000, 1000, 0},
                   {-2167, 4000.25, 3167, -0.25}, 800.0 / 5334},
        // A tall window whose right edge is past the board is pushed back left.
        ClientCase{"RightEdgePushedBack", 1, 600, 800, {9e8, E, E, 6e8},
                   {7e8, E, E, 6e8}, 800.0 / 4e8},
        // Only the shorter side is matched; a right edge past the board stays.
        ClientCase{"WideWindowRightEdgeStays", 1, 800, 600, {9e8, E, E, 0},
                   {283333333, 1000000000.5, 1616666667, 0}, 800.0 / 1333333334}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame asks for the fit again and again (each scroll bar update) with
// nothing changed: the window and the scale stay exactly as the first fit left
// them. Fitted again, the bottom edge of these windows crept by a few units in
// the last place at every call, and the kept drawings keyed on it were drawn
// anew.
TEST(PCBViewTest, AFitAskedAgainLeavesTheWindowAsItIs) {
  struct Row {
    std::uint8_t boardMode;
    bool centred;
    std::int32_t width, height;
    Area area;
  };
  for (const Row& r : {Row{1, true, 1600, 1000, {-3.1e7, 2.6e8, 3.9e8, 1.07e7}},
                       Row{1, true, 1600, 1000, {-53259841, 282598425, 413889763, -9370078}},
                       Row{0, false, 1357, 911, {123457, 9876543, 7654321, 13}},
                       Row{1, false, 911, 1357, {3e6, 7654321, 4567891, 123457}}}) {
    TSchPCBView view(r.boardMode);
    view.Init(r.width, r.height);
    if (r.centred)
      view.SetViewAreaCentred(r.area.Left, r.area.Top, r.area.Right, r.area.Bottom);
    else
      view.SetViewArea(r.area.Left, r.area.Top, r.area.Right, r.area.Bottom);
    view.SetClientSize(r.width, r.height);
    const Area first{view.GetLeftEdge(), view.GetTopEdge(), view.GetRightEdge(), view.GetBottomEdge()};
    const double scale = view.GetScaleY();
    for (int i = 0; i < 4; ++i) view.SetClientSize(r.width, r.height);
    EXPECT_EQ(view.GetLeftEdge(), first.Left) << r.area.Left;
    EXPECT_EQ(view.GetTopEdge(), first.Top) << r.area.Left;
    EXPECT_EQ(view.GetRightEdge(), first.Right) << r.area.Left;
    EXPECT_EQ(view.GetBottomEdge(), first.Bottom) << r.area.Left;
    EXPECT_EQ(view.GetScaleY(), scale) << r.area.Left;
    // Another size is fitted anew.
    view.SetClientSize(r.width * 2, r.height * 2);
    EXPECT_NE(view.GetScaleY(), scale) << r.area.Left;
  }
}

TEST(PCBViewTest, BoardSquareMapsOriginToTheCorner) {
  TSchPCBView view(1);
  view.Init(800, 600);
  view.SetViewArea(0, E, E, 0);
  view.SetClientSize(800, 600);
  EXPECT_EQ(view.ToScreenX(0), 0);
  EXPECT_EQ(view.ToScreenY(0), 0);
  EXPECT_EQ(view.ToScreenX(1333333334), 800);
  EXPECT_EQ(view.GetLeft(), 0);
  EXPECT_EQ(view.GetRight(), 1333333334);
  EXPECT_EQ(view.GetBottom(), 0);
  EXPECT_EQ(view.GetTop(), 1000000000);  // 1000000000.5 rounds to even
}

// A surface or window without extent has no finite scale; the view keeps what it has.
TEST(PCBViewTest, UnusableSizesKeepTheScale) {
  TSchPCBView emptySurface(0);
  emptySurface.Init(800, 600);
  emptySurface.SetViewArea(0, 3000, 4000, 0);
  emptySurface.SetClientSize(800, 600);
  emptySurface.SetClientSize(0, 600);
  EXPECT_EQ(emptySurface.GetClientWidth(), 0);
  EXPECT_DOUBLE_EQ(emptySurface.GetScaleX(), 0.2);
  ExpectWindow(emptySurface, {0, 3000, 4000, 0}, 1e-9);

  TSchPCBView pointArea(0);
  pointArea.Init(800, 600);
  pointArea.SetViewArea(100, 100, 100, 100);
  pointArea.SetClientSize(800, 600);
  EXPECT_EQ(pointArea.GetScaleX(), 1);
  EXPECT_TRUE(std::isfinite(pointArea.ToWorldX(10)));
}

// A view of 20 x 20 world units on 10 x 10 pixels: half a pixel per unit.
TEST(PCBViewTest, ConversionsRoundHalvesToEven) {
  TSchPCBView view(0);
  view.Init(10, 10);
  view.SetViewArea(0, 20, 20, 0);
  view.SetClientSize(10, 10);
  ASSERT_EQ(view.GetScaleY(), 0.5);
  struct Row {
    double world;
    std::int64_t x, y, length;
  };
  for (const Row& row : {Row{1, 0, 0, 0}, Row{3, 2, 2, 2}, Row{5, 2, 2, 2}, Row{7, 4, 4, 4},
                         Row{-3, -2, -2, -2}, Row{8, 4, 4, 4}}) {
    SCOPED_TRACE(row.world);
    EXPECT_EQ(view.ToScreenX(row.world), row.x);
    EXPECT_EQ(view.ToScreenY(row.world), row.y);
    EXPECT_EQ(view.ToScreenLength(row.world), row.length);
    EXPECT_EQ(view.ToScreenXFloat(row.world), row.world / 2);
    EXPECT_EQ(view.ToScreenYFloat(row.world), row.world / 2);
    EXPECT_EQ(view.ToScreenLengthFloat(row.world), row.world / 2);
  }
  EXPECT_EQ(view.ToWorldX(3), 6);
  EXPECT_EQ(view.ToWorldY(-3), -6);
  EXPECT_EQ(view.ToWorldLength(7), 14);
}

TEST(PCBViewTest, WorldAndScreenRoundTrips) {
  struct Setup {
    const char* name;
    std::uint8_t boardMode;
    std::int32_t width, height;
    Area area;
  };
  for (const Setup& s : {Setup{"Board", 1, 800, 600, {0, E, E, 0}},
                         Setup{"Zoomed", 1, 1024, 768, {12345678, 23456789, 34567890, 12345}},
                         Setup{"FreeNegative", 0, 333, 777, {-5000000, 7000, 3000, -9000000}}}) {
    SCOPED_TRACE(s.name);
    TSchPCBView view(s.boardMode);
    view.Init(s.width, s.height);
    view.SetViewArea(s.area.Left, s.area.Top, s.area.Right, s.area.Bottom);
    view.SetClientSize(s.width, s.height);
    const double halfPixel = 0.5 / view.GetScaleX();
    for (double x : {view.GetLeftEdge(), view.GetRightEdge(), 0.0, 123456.0, 98765432.0,
                     (view.GetLeftEdge() + view.GetRightEdge()) / 2}) {
      const auto px = static_cast<std::int32_t>(view.ToScreenX(x));
      EXPECT_NEAR(view.ToWorldX(px), x, halfPixel * (1 + 1e-9)) << x;
    }
    for (double y : {view.GetBottomEdge(), view.GetTopEdge(), 4321.0, 7654321.0}) {
      const auto py = static_cast<std::int32_t>(view.ToScreenY(y));
      EXPECT_NEAR(view.ToWorldY(py), y, halfPixel * (1 + 1e-9)) << y;
    }
    for (std::int32_t pixel : {0, 1, s.width / 2, s.width - 1, s.width}) {
      EXPECT_EQ(view.ToScreenX(view.ToWorldX(pixel)), pixel);
      EXPECT_EQ(view.ToScreenY(view.ToWorldY(pixel)), pixel);
      EXPECT_EQ(view.ToScreenLength(view.ToWorldLength(pixel)), pixel);
    }
  }
}

// ZoomAt from a set-up view; refused steps leave every value as it was.
struct ZoomCase {
  const char* name;
  std::uint8_t boardMode;
  Area start;  // shown on 800 x 600
  TPoint point;
  double factor;
  bool accepted;
  Area window;  // after the step, before the owner's SetClientSize
};

std::vector<double> Fields(const TSchPCBView& v) {
  return {v.GetHomeLeft(),  v.GetHomeRight(),   v.GetHomeTop(),     v.GetHomeBottom(),
          v.GetHomeWidth(), v.GetHomeHeight(),  v.GetLeftEdge(),    v.GetRightEdge(),
          v.GetTopEdge(),   v.GetBottomEdge(),  v.GetScaleX(),      v.GetScaleY(),
          v.GetZoom(),      v.GetViewWidth(),   v.GetViewHeight(),  v.GetOffsetX(),
          v.GetOffsetY(),   double(v.GetClientWidth()), double(v.GetClientHeight())};
}

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class PCBViewZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(PCBViewZoomTest, ZoomsOrRefuses) {
  const ZoomCase& c = GetParam();
  TSchPCBView view(c.boardMode);
  view.Init(800, 600);
  view.SetViewArea(c.start.Left, c.start.Top, c.start.Right, c.start.Bottom);
  view.SetClientSize(800, 600);
  const TSchPCBView before = view;
  EXPECT_EQ(view.ZoomAt(c.point, c.factor), c.accepted);
  if (!c.accepted) {
    EXPECT_EQ(Fields(view), Fields(before));
    return;
  }
  ExpectWindow(view, c.window, 0);
  EXPECT_EQ(view.GetZoom(), 1);
  EXPECT_EQ(view.GetScaleX(), before.GetScaleX());  // until the owner's SetClientSize
}

INSTANTIATE_TEST_SUITE_P(
    Table, PCBViewZoomTest,
    ::testing::Values(
        ZoomCase{"InByTwoHalvesAboutThePoint", 0, {0, 3000000, 4000000, 0}, {2000000, 1500000},
                 2, true, {1000000, 2250000, 3000000, 750000}},
        ZoomCase{"InByTwoOffCentre", 1, {0, 3000000, 4000000, 0}, {500000, 400000}, 2, true,
                 {0, 1500000, 2000000, 0}},
        ZoomCase{"OutByTwo", 0, {0, 3000000, 4000000, 0}, {2000000, 1500000}, 0.5, true,
                 {-2000000, 4500000, 6000000, -1500000}},
        ZoomCase{"NarrowerThanMinimumRefused", 0, {0, 60000, 80000, 0}, {40000, 30000}, 2,
                 false, {}},
        ZoomCase{"JustAboveMinimumAccepted", 0, {0, 60000, 80000, 0}, {40000, 30000}, 1.4,
                 true, {11428, 51429, 68572, 8571}},
        ZoomCase{"ZeroFactorRefused", 0, {0, 3000000, 4000000, 0}, {0, 0}, 0, false, {}},
        ZoomCase{"StepOfTwentyRefused", 0, {0, 3000000, 4000000, 0}, {0, 0}, 20, false, {}},
        ZoomCase{"StepOfOneTwentiethRefused", 0, {0, 3000000, 4000000, 0}, {0, 0}, 0.05, false,
                 {}},
        ZoomCase{"NegativeFactorRefused", 0, {0, 3000000, 4000000, 0}, {0, 0}, -2, false, {}},
        ZoomCase{"NaNFactorRefused", 0, {0, 3000000, 4000000, 0}, {0, 0}, std::nan(""), false,
                 {}},
        ZoomCase{"OutOfFullBoardRefused", 1, {0, E, E, 0}, {500000000, 500000000}, 0.5, false,
                 {}},
        ZoomCase{"InOnFullBoardAccepted", 1, {0, E, E, 0}, {500000000, 500000000}, 2, true,
                 {166666666, 750000000, 833333334, 250000000}},
        // Too wide: x snaps to the square, y keeps the current window; the refit
        // then opens y to the client's aspect.
        ZoomCase{"OutSnapsWidthToBoard", 1, {0, 450000000, 600000000, 0}, {300000000, 225000000},
                 0.5, true, {0, 750000000, 1000000000, 0}},
        // Both too large: y snaps to the square and x takes the current window.
        ZoomCase{"OutSnapsBothToBoard", 1, {0, 600000000, 800000000, 0}, {400000000, 300000000},
                 0.5, true, {0, 1000000000, 1333333334, 0}},
        ZoomCase{"OutInFreeModeIsNotSnapped", 0, {0, 450000000, 600000000, 0},
                 {300000000, 225000000}, 0.5, true, {-300000000, 675000000, 900000000, -225000000}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace board
