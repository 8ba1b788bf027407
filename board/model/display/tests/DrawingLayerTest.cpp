/*
 * Tests the drawing routines, the display list they record into and the reuse of kept figures, by
 * comparing text logs from recording canvases. The fixture points the global DrawingContext at two
 * canvases, a view and a colour set; a routine then either draws directly or, between two
 * ToggleRecording calls, fills a list that is replayed at the second call. Drawn turns a canvas
 * log into figures with their styles, so direct, recorded and replayed output can be compared line
 * by line. Further tests cover pixel rounding, culling, mirrored text and screen copies.
 */
#include "board/model/display/DrawingLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/display/KeptDrawing.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "geometry/LineGeometry.h"
#include "platform/RecordingCanvas.h"

namespace board {
namespace {

using platform::RecordingCanvas;

// Logs print colours as decimal numbers with red in the lowest byte: these four appear as 255,
// 16711680, 65280 and 65535.
constexpr TColorValue kRed = RGB(255, 0, 0);
constexpr TColorValue kBlue = RGB(0, 0, 255);
constexpr TColorValue kAlt = RGB(0, 255, 0);
constexpr TColorValue kSelection = RGB(255, 255, 0);

// The world point of a pixel of the 200 x 100 test surface (10000 units a pixel).
TPoint WorldAt(std::int32_t px, std::int32_t py) { return {px * 10000, (100 - py) * 10000}; }

// What a canvas log shows was drawn: each figure with the pen (and, for closed
// figures, the brush; for texts, the font and background) it was drawn with. Style
// calls that draw nothing are left out, and so is the pen inside a path, which
// only traces.
std::vector<std::string> Drawn(const RecordingCanvas& canvas) {
  // The question marks stand until the log sets a style, so a figure drawn before any style call
  // is visible as such in a failed comparison.
  std::string pen = "Pen ?", brush = "Brush ?", font = "Font ?", bk = "BkMode ?";
  bool inPath = false;
  std::vector<std::string> drawn;
  const auto starts = [](const std::string& line, const char* word) { return line.rfind(word, 0) == 0; };
  // A clear brush paints nothing, so its colour is left out; otherwise two equal-looking figures
  // could differ in the log by an unused colour.
  const auto fill = [&] { return brush.ends_with("Clear") ? std::string("Brush Clear") : brush; };
  for (const std::string& line : canvas.Lines()) {
    // The order of the tests matters. Style lines are taken first and only remembered; path
    // brackets switch inPath; a text inside a path is listed without its background mode; and
    // other calls inside a path are listed bare. What remains is an outline or closed figure that
    // gets the pen current at that moment.
    if (starts(line, "Pen ")) pen = line;
    else if (starts(line, "Brush ")) brush = line;
    else if (starts(line, "Font ")) font = line;
    else if (starts(line, "BkMode ")) bk = line;
    else if (starts(line, "BeginPath")) inPath = true, drawn.push_back(line);
    else if (starts(line, "EndPath")) inPath = false, drawn.push_back(line);
    else if (starts(line, "TextOut")) drawn.push_back(line + " | " + font + (inPath ? "" : " | " + bk));
    else if (starts(line, "FillPath")) drawn.push_back(line + " | " + fill());
    else if (inPath) drawn.push_back(line);
    else if (starts(line, "Polygon") || starts(line, "Ellipse")) drawn.push_back(line + " | " + pen + " | " + fill());
    else drawn.push_back(line + " | " + pen);
  }
  return drawn;
}

// The view area of 2000000 by 1000000 units on 200 by 100 pixels gives the 10000 units a pixel
// that WorldAt relies on. Buffer and window are separate canvases, so a test can tell which of
// them a routine chose.
class DrawingLayerTest : public ::testing::Test {
 protected:
  DrawingLayerTest() : view_(1), buffer_(200, 100), window_(200, 100) {
    view_.Init(200, 100);
    view_.SetViewArea(0, 1000000, 2000000, 0);
    view_.SetClientSize(200, 100);
    colors_.SetSelectionColor(kSelection);
    font_.Name = "Arial";
    font_.Style = platform::fsBold;
    font_.Charset = 134;
    DrawingContext = TDrawingContext{};
    DrawingContext.BufferCanvas = &buffer_;
    DrawingContext.WindowCanvas = &window_;
    DrawingContext.CurrentView = &view_;
    DrawingContext.CurrentColors = &colors_;
  }
  // Tests share the one global context; emptying it keeps pointers to this fixture's members from
  // outliving them.
  ~DrawingLayerTest() override { DrawingContext = TDrawingContext{}; }

  // The alternative colour is filled in even though UseAlt stays 0, so a routine that picked it
  // without being asked would show green instead of red.
  static TDrawArgs Args(TColorValue colour = kRed, std::uint8_t mode = dmFinal) {
    TDrawArgs args;
    args.Colour = colour;
    args.Mode = mode;
    args.AltColour = kAlt;
    return args;
  }

  // The first toggle starts a list and the second ends it and replays it, so after this call the
  // canvas holds the replayed figures.
  void Record(const std::function<void()>& draw) {
    ToggleRecording();
    draw();
    ToggleRecording();
  }

  // In pixels these corners are (10, 10), (30, 10), (30, 30) and (10, 30), as a world y of 900000
  // is row 100 - 90 = 10.
  static constexpr std::array<TPoint, 4> Quad() { return {TPoint{100000, 900000}, {300000, 900000}, {300000, 700000}, {100000, 700000}}; }

  TSchPCBView view_;
  RecordingCanvas buffer_;
  RecordingCanvas window_;
  TPCBsystemColor colors_;
  platform::CanvasFont font_;
};

// Every routine once, base figures first, then base texts, then the test-point mark
// (which always goes to the top lists), so that direct drawing and the replay order agree.
void DrawScene(const platform::CanvasFont& font) {
  const auto quad = std::array<TPoint, 4>{WorldAt(10, 10), WorldAt(30, 10), WorldAt(30, 20), WorldAt(10, 20)};
  const std::vector<TPoint> polygon = {WorldAt(40, 10), WorldAt(60, 12), WorldAt(50, 30)};
  TDrawArgs a;
  a.Colour = kRed;
  a.AltColour = kAlt;
  DrawLine(a, WorldAt(10, 50), WorldAt(150, 50), 30000);
  DrawArc(a, WorldAt(110, 50), WorldAt(90, 50), WorldAt(100, 50), 100000, 1, 20000);
  // The ends are 3 and 2 pixels apart, so this open arc takes the path that draws a short straight
  // line.
  DrawArc(a, WorldAt(10, 10), WorldAt(13, 12), WorldAt(11, 11), 50000, 1, 10000);
  DrawCircle(a, WorldAt(100, 70), 100000, 10000, 0);
  DrawCircle(a, WorldAt(120, 70), 50000, 10000, 1);
  DrawQuad(a, quad, 0);
  DrawPolygon(a, polygon, 1);
  DrawTrackSegment(a, WorldAt(20, 80), WorldAt(40, 80), WorldAt(30, 80), 1, 100000, 1, 10000);
  DrawPadQuad(a, quad);
  DrawRoundedPad(a, quad, WorldAt(15, 15), WorldAt(25, 15), 100000, 60000);
  DrawContourElement(a, WorldAt(0, 0), WorldAt(50, 50), WorldAt(0, 50), 1, 500000, 0, 10000, 1);
  // Variants are copied from the one base set of arguments, so the ghost and the selected draft
  // differ from it just in the fields set here.
  TDrawArgs ghost = a;
  ghost.Ghost = 1;
  DrawCircle(ghost, WorldAt(60, 60), 50000, 10000, 0);
  TDrawArgs draft = a;
  draft.Mode = dmDraft;
  draft.Selected = 1;
  DrawQuad(draft, quad, 0);
  DrawText(a, "Top", WorldAt(60, 30), 450000, 0, 100000, font, 0, WorldAt(0, 0));
  DrawText(draft, "Mir", WorldAt(100, 40), 0, 1, 120000, font, 0, WorldAt(0, 0));
  DrawText(ghost, "Rot", WorldAt(140, 40), 900000, 1, 80000, font, 0, WorldAt(0, 0));
  DrawTestPointMark(1, dmFinal, WorldAt(170, 70), 50000, WorldAt(160, 60), WorldAt(180, 80));
}

// Every figure's points go through WorldToPixel: it must give the view's own
// rounding (ToScreenX, ClientHeight - ToScreenY) for any view and point, those
// on halves of a pixel included, which a view of half a pixel per unit or of a
// pixel per two units puts there, and far beyond the window.
TEST(WorldToPixelTest, RoundsAsTheView) {
  // A row gives the view area, the client size and an optional zoom. With half a pixel per unit,
  // 3200 units on 1600 pixels, an odd x falls on a half: 3 gives 1.5. OnHalves marks the row that
  // must really meet such points.
  struct Case {
    const char* Name;
    double Left, Top, Right, Bottom;
    std::int32_t Width, Height;
    double Zoom;   // a further zoom about the window's centre, 1 for none
    bool OnHalves;  // some points fall on halves of a pixel
  };
  const Case cases[] = {
      {"a pixel per unit", 0, 1000, 1600, 0, 1600, 1000, 1, false},
      {"two pixels per unit", 100, 600, 900, 100, 1600, 1000, 1, false},
      {"half a pixel per unit", 0, 2000, 3200, 0, 1600, 1000, 1, true},
      {"a 25,000-part board fitted", 3125000, 498437500, 998437500, 3125000, 1600, 1000, 1, false},
      {"odd sizes", 12345, 987654321, 876543210, 54321, 1111, 777, 1, false},
      {"zoomed about a point", 1000000, 500000000, 900000000, 0, 1600, 1000, 7.3, false},
  };
  // A fixed seed with unsigned wraparound gives the same points on each run, so a reported
  // mismatch can be repeated. The sequence runs on from row to row, which means that inserting a
  // row changes the points of those after it.
  std::uint32_t seed = 2718u;
  const auto next = [&seed](std::int64_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::int64_t>(seed >> 4) % n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TSchPCBView view(1);
    view.SetViewArea(c.Left, c.Top, c.Right, c.Bottom);
    view.SetClientSize(c.Width, c.Height);
    if (c.Zoom != 1)
      view.ZoomAt({static_cast<std::int32_t>((c.Left + c.Right) / 2), static_cast<std::int32_t>((c.Top + c.Bottom) / 2)},
                  c.Zoom);
    const auto left = static_cast<std::int64_t>(view.GetLeftEdge()), bottom = static_cast<std::int64_t>(view.GetBottomEdge());
    const auto width = static_cast<std::int64_t>(view.GetViewWidth()) + 1;
    const auto height = static_cast<std::int64_t>(view.GetViewHeight()) + 1;
    int differ = 0, halves = 0;
    for (int i = 0; i < 20000; ++i) {
      // In the window, a little beyond it, and anywhere.
      std::int64_t x = left + next(width), y = bottom + next(height);
      if (i % 4 == 1) {
        x = left - width + next(3 * width);
        y = bottom - height + next(3 * height);
      } else if (i % 4 == 2) {
        x = INT32_MIN + next(std::int64_t{1} << 32);
        y = INT32_MIN + next(std::int64_t{1} << 32);
      }
      // The sums are made in 64 bits because a point beyond a large board's edge may not fit in
      // 32; it is clamped to the range before it is narrowed.
      const auto wx = static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX));
      const auto wy = static_cast<std::int32_t>(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX));
      const platform::CanvasPoint p = WorldToPixel(view, wx, wy);
      // The expected row is the client height less the view's already rounded y. The subtraction
      // is done in 64 bits and clamped afterwards, since a far point's row can exceed 32 bits.
      const platform::CanvasPoint expected{
          platform::ClampToInt32(view.ToScreenX(wx)),
          platform::ClampToInt32(std::int64_t{view.GetClientHeight()} - view.ToScreenY(wy))};
      const double column = view.ToScreenXFloat(wx);
      if (column - std::floor(column) == 0.5) ++halves;
      // The counter is increased on a mismatch alone, and the first five are reported in full; the
      // total is checked after the loop, which keeps a broad failure readable.
      if ((p.X != expected.X || p.Y != expected.Y) && differ++ < 5)
        ADD_FAILURE() << wx << "," << wy << " gives " << p.X << "," << p.Y << ", the view " << expected.X << ","
                      << expected.Y;
    }
    EXPECT_EQ(differ, 0);
    if (c.OnHalves) EXPECT_GT(halves, 0);
  }
}

// The same scene is drawn directly and then through a recording, and the two logs must be equal.
// DrawScene calls its routines in the order in which a replay empties its lists, without which the
// logs would hold the same figures in a different order.
TEST_F(DrawingLayerTest, RecordingAndReplayDrawWhatDirectDrawingDraws) {
  DrawScene(font_);
  const std::vector<std::string> direct = Drawn(buffer_);
  // Two empty logs would compare equal too; this makes sure that the scene really drew something.
  ASSERT_GT(direct.size(), 30u);
  buffer_.Clear();

  ToggleRecording();
  ASSERT_NE(DrawingContext.CurrentList, nullptr);
  DrawScene(font_);
  EXPECT_TRUE(buffer_.Lines().empty()) << "recording draws nothing";
  ToggleRecording();
  EXPECT_EQ(DrawingContext.Recording, 0);
  EXPECT_EQ(DrawingContext.CurrentList, nullptr);

  EXPECT_EQ(Drawn(buffer_), direct);
  EXPECT_TRUE(window_.Lines().empty());
}

// The calls deliberately mix the two layers. Replay groups them as base figures, base texts, top
// figures and top texts, so B1 comes before the overlay line, and T1, recorded first, comes out
// last. Within a group the recorded order holds, as the overlay line and circle show.
TEST_F(DrawingLayerTest, ReplayPutsTheCurrentLayerLast) {
  TDrawArgs top = Args(kBlue);
  top.Overlay = 1;
  const TDrawArgs base = Args(kRed);
  Record([&] {
    DrawText(top, "T1", WorldAt(10, 10), 0, 0, 100000, font_, 0, WorldAt(0, 0));
    DrawLine(top, WorldAt(0, 0), WorldAt(1, 1), 10000);
    DrawText(base, "B1", WorldAt(20, 20), 0, 0, 100000, font_, 0, WorldAt(0, 0));
    DrawCircle(top, WorldAt(50, 50), 10000, 10000, 0);
    DrawLine(base, WorldAt(2, 2), WorldAt(3, 3), 10000);
  });
  std::vector<std::string> order;
  // The style after the first bar is cut off, as this test is about order alone.
  for (const std::string& line : Drawn(buffer_)) order.push_back(line.substr(0, line.find(" | ")));
  EXPECT_EQ(order, (std::vector<std::string>{"MoveTo 2 2", "LineTo 3 3", "TextOut 20 20 B1", "MoveTo 0 0",
                                             "LineTo 1 1", "Ellipse 49 49 51 51", "TextOut 10 10 T1"}));
}

// With StripMode set, the replay goes to the window canvas although the arguments choose the
// buffer. The two expected entries are the line's MoveTo and LineTo.
TEST_F(DrawingLayerTest, RecordingInStripModeReplaysOntoTheWindow) {
  DrawingContext.StripMode = 1;
  Record([&] { DrawLine(Args(), WorldAt(0, 0), WorldAt(5, 5), 10000); });
  EXPECT_TRUE(buffer_.Lines().empty());
  EXPECT_EQ(Drawn(window_).size(), 2u);
}

// The first argument of the Add calls selects the list, 0 for base and 1 for top. Styles are set
// beforehand and copied into the figures added after them, which is why the later text still
// carries the pen width 3 set at the start.
TEST_F(DrawingLayerTest, DisplayListKeepsItsListsAndClearsThemByChoice) {
  TShowAllDoc list;
  list.SetPenStyle(3, 0x0000FF, 0x00FF00, platform::BrushStyle::Clear);
  list.AddLine(0, 1, 2, 3, 4);
  list.AddArc(1, 0, 0, 10, 10, 10, 5, 0, 5);
  list.AddPolygon(0, std::vector<platform::CanvasPoint>{{1, 1}, {5, 1}, {3, 4}});
  list.SetTextStyle(12, 0xFF0000, 0xFF0000, 120, platform::fsItalic, 0xFF0000, "Courier New", 0,
                    platform::FontPitch::Fixed);
  list.AddText(1, "x", 7, 8, 150000, 0);
  list.AddText(0, "y", 9, 9, 0, 1);
  ASSERT_EQ(list.GetBaseFigures().size(), 2u);
  ASSERT_EQ(list.GetTopFigures().size(), 1u);
  const TFigDraw& line = list.GetBaseFigures()[0];
  EXPECT_EQ(line.Kind, fkLine);
  EXPECT_EQ(line.PenWidth, 3);
  EXPECT_EQ(line.PenColor, 0x0000FFu);
  EXPECT_EQ(line.BrushColor, 0x00FF00u);
  EXPECT_EQ(line.BrushStyle, platform::BrushStyle::Clear);
  EXPECT_EQ(line.PenStyle, platform::PenStyle::Solid);
  // An arc is kept as four points: two corners of its box, then its start and its end.
  EXPECT_EQ(list.GetTopFigures()[0].PointCount(), 4);
  const TTextDraw& text = list.GetTopTexts()[0];
  EXPECT_EQ(text.FontName, "Courier New");
  EXPECT_EQ(text.FontSize, 12);
  EXPECT_EQ(text.PenWidth, 3) << "a text takes the recorded pen too";
  EXPECT_EQ(text.Angle, 150000);

  // Clearing one layer must leave the other as it was, so the base counts are checked again before
  // that layer is cleared in turn.
  list.Clear(TShowAllDoc::kClearTop);
  EXPECT_TRUE(list.GetTopFigures().empty());
  EXPECT_TRUE(list.GetTopTexts().empty());
  EXPECT_EQ(list.GetBaseFigures().size(), 2u);
  EXPECT_EQ(list.GetBaseTexts().size(), 1u);
  list.Clear(TShowAllDoc::kClearBase);
  EXPECT_TRUE(list.GetBaseFigures().empty());
  EXPECT_TRUE(list.GetBaseTexts().empty());
  list.DrawAll(nullptr);  // nothing to draw on: nothing happens
}

// Lines of one style recorded one after another are kept as one figure and
// replayed line by line as recorded; another style, another kind of figure or a
// full point block between them starts a new figure.
TEST_F(DrawingLayerTest, DisplayListJoinsLinesOfOneStyle) {
  TShowAllDoc list;
  list.SetPenStyle(1, 255, 255, platform::BrushStyle::Solid);
  list.AddLine(0, 1, 2, 3, 4);
  list.AddLine(0, 5, 6, 7, 8);
  list.AddLine(1, 0, 0, 9, 9);  // the top list: its own figure
  // This line still joins the first base figure: the line added in between went to the top list
  // and does not break the base run. Three lines make the 6 points expected below.
  list.AddLine(0, 9, 9, 9, 9);
  list.SetPenStyle(2, 255, 255, platform::BrushStyle::Solid);
  list.AddLine(0, 1, 1, 2, 2);
  list.AddEllipse(0, 0, 0, 4, 4);
  list.AddLine(0, 3, 3, 4, 4);
  list.AddLine(0, 5, 5, 6, 6);
  // The base figures are the three joined lines, the single line of width 2, the ellipse, and the
  // two lines after it. The ellipse keeps the last pair from joining the earlier line although the
  // pen is the same.
  const TFigureList& base = list.GetBaseFigures();
  ASSERT_EQ(base.size(), 4u);
  EXPECT_EQ(base[0].PointCount(), 6);
  EXPECT_EQ(base[1].PointCount(), 2);
  EXPECT_EQ(base[3].PointCount(), 4);
  EXPECT_EQ(base.Points(base[3])[2], (platform::CanvasPoint{5, 5}));
  EXPECT_EQ(list.GetTopFigures().size(), 1u);
  RecordingCanvas canvas;
  list.DrawAll(&canvas);
  const std::vector<std::string> drawn = Drawn(canvas);
  // The 15 entries are 6 for the first figure, 2 for the second, 1 for the ellipse, 4 for the last
  // pair and 2 for the top line.
  ASSERT_EQ(drawn.size(), 15u);
  EXPECT_EQ(drawn[2], "MoveTo 5 6 | Pen 255 1 Solid Copy");
  EXPECT_EQ(drawn[5], "LineTo 9 9 | Pen 255 1 Solid Copy");
  EXPECT_EQ(drawn[7], "LineTo 2 2 | Pen 255 2 Solid Copy");
  EXPECT_EQ(drawn[12], "LineTo 6 6 | Pen 255 2 Solid Copy");

  // A pass of one style over several point blocks: every line kept, in order.
  TShowAllDoc many;
  // A line takes two points, so three quarters of a block's point count in lines needs one and a
  // half blocks of points. The run must therefore be split, while the upper bound of ten figures
  // shows that lines were still joined.
  const int lines = static_cast<int>(TFigureList::kPointsPerBlock) * 3 / 4;
  for (int i = 0; i < lines; ++i) many.AddLine(0, i, 0, i, 1);
  const TFigureList& runs = many.GetBaseFigures();
  ASSERT_GT(runs.size(), 1u);
  ASSERT_LT(runs.size(), 10u);
  int next = 0;
  for (std::size_t f = 0; f < runs.size(); ++f)
    for (const platform::CanvasPoint p : runs.Points(runs[f])) {
      // Line i has x = i at both ends, so the points read in order must give 0, 0, 1, 1 and so on;
      // a lost or swapped line breaks the sequence.
      EXPECT_EQ(p.X, next / 2) << f;
      ++next;
    }
  EXPECT_EQ(next, 2 * lines);
}

TEST_F(DrawingLayerTest, DisplayListKeepsEveryFigureAndItsPointsAcrossItsBlocks) {
  // Enough lines to fill several blocks, with polygons larger than a point block
  // among them; then, after a clear, a shorter pass reusing the blocks.
  static_assert(TFigureList::kFiguresPerBlock < 70000);
  // The second pass is for reuse: its list first takes 90000 lines and is cleared, and the 20000
  // lines that follow must not show anything of the old ones, whose coordinates were zero or
  // negative.
  for (const int lines : {70000, 20000}) {
    TShowAllDoc list;
    if (lines == 20000) {
      // A list cleared after a longer pass.
      for (int i = 0; i < 90000; ++i) list.AddLine(1, -i, -i, -i, -i);
      list.Clear(TShowAllDoc::kClearAll);
    }
    std::vector<platform::CanvasPoint> big(TFigureList::kPointsPerBlock + 1000);
    for (std::size_t k = 0; k < big.size(); ++k) big[k] = {static_cast<std::int32_t>(k), 7};
    for (int i = 0; i < lines; ++i) {
      // The colour changes with each line, which keeps neighbours from being joined, so that one
      // figure per line can be counted and identified.
      list.SetPenStyle(i % 5, static_cast<platform::TColor>(i), 0, platform::BrushStyle::Solid);
      list.AddLine(1, i, i + 1, i + 2, i + 3);
      if (i % 30000 == 15000) list.AddPolygon(1, big);
    }
    const TFigureList& figures = list.GetTopFigures();
    // Polygons are added at i = 15000 and 45000 within 70000 lines: (70000 - 15001) / 30000 + 1 =
    // 2. For 20000 lines the same sum gives 1.
    ASSERT_EQ(figures.size(), static_cast<std::size_t>(lines + (lines > 15000 ? (lines - 15001) / 30000 + 1 : 0)));
    int line = 0;
    for (std::size_t f = 0; f < figures.size(); ++f) {
      const std::span<const platform::CanvasPoint> points = figures.Points(figures[f]);
      if (figures[f].Kind == fkPolygon) {
        ASSERT_EQ(points.size(), big.size());
        // The polygon has more points than one block; its two ends and a point inside show that
        // Points still gives it as one unbroken span.
        EXPECT_TRUE(points.front().X == 0 && points.back().X == static_cast<std::int32_t>(big.size() - 1) &&
                    points[5000].Y == 7)
            << f;
        continue;
      }
      ASSERT_EQ(points.size(), 2u) << f;
      EXPECT_EQ(figures[f].PenColor, static_cast<platform::TColor>(line)) << f;
      EXPECT_EQ(figures[f].PenWidth, line % 5) << f;
      EXPECT_TRUE(points[0].X == line && points[0].Y == line + 1 && points[1].X == line + 2 && points[1].Y == line + 3)
          << "figure " << f;
      ++line;
    }
    EXPECT_EQ(line, lines);
  }
}

// The canvas is given a dashed pen and a hatched brush first, and its log is cleared so that those
// calls do not count. The figures must appear in the list's styles, the arc without a brush, and
// the canvas must have its own styles back afterwards.
TEST_F(DrawingLayerTest, ReplayDrawsEachKindWithItsOwnPenAndPutsTheCanvasStyleBack) {
  TShowAllDoc list;
  list.SetPenStyle(2, 0x0000FF, 0x00FF00, platform::BrushStyle::Solid);
  list.AddArc(0, 0, 0, 10, 10, 10, 5, 0, 5);
  list.AddEllipse(0, 1, 1, 9, 9);
  list.AddPolygon(0, std::vector<platform::CanvasPoint>{{1, 1}, {5, 1}, {3, 4}});
  buffer_.SetPenColor(0x123456);
  buffer_.SetPenStyle(platform::PenStyle::Dash);
  buffer_.SetBrushStyle(platform::BrushStyle::DiagCross);
  buffer_.Clear();
  list.DrawAll(&buffer_);
  EXPECT_EQ(Drawn(buffer_), (std::vector<std::string>{
                                "Arc 0 0 10 10 10 5 0 5 | Pen 255 2 Solid Copy",
                                "Ellipse 1 1 9 9 | Pen 255 2 Solid Copy | Brush 65280 Solid",
                                "Polygon 1 1 5 1 3 4 | Pen 255 2 Solid Copy | Brush 65280 Solid",
                            }));
  EXPECT_EQ(buffer_.GetPenColor(), 0x123456u);
  EXPECT_EQ(buffer_.GetPenStyle(), platform::PenStyle::Dash);
  EXPECT_EQ(buffer_.GetBrushStyle(), platform::BrushStyle::DiagCross);
}

// How the style arguments choose pen and brush, seen on a filled circle of a
// 3-pixel pen about pixel (100, 70), radius 10 pixels.
TEST_F(DrawingLayerTest, StyleArgumentsChoosePenAndBrush) {
  // Selected wins over UseAlt in a normal figure. A ghost ignores Selected and is white, but takes
  // the alternative colour when UseAlt is set; draft and ghost both reduce the 3-pixel pen to 1
  // and drop the fill. Hidden mode outranks them, ghosts included.
  struct Row {
    const char* name;
    std::uint8_t mode, selected, useAlt, ghost, hollow;
    const char* drawn;  // empty: nothing drawn
  } rows[] = {
      {"FinalFilled", dmFinal, 0, 0, 0, 0, "Ellipse 90 60 110 80 | Pen 255 3 Solid Copy | Brush 255 Solid"},
      {"FinalHollow", dmFinal, 0, 0, 0, 1, "Ellipse 90 60 110 80 | Pen 255 3 Solid Copy | Brush Clear"},
      {"DraftIsAThinOutline", dmDraft, 0, 0, 0, 0, "Ellipse 90 60 110 80 | Pen 255 1 Solid Copy | Brush Clear"},
      {"HiddenDrawsNothing", dmHidden, 0, 0, 0, 0, ""},
      {"AltColour", dmFinal, 0, 1, 0, 0, "Ellipse 90 60 110 80 | Pen 65280 3 Solid Copy | Brush 65280 Solid"},
      {"SelectedBeatsAltColour", dmFinal, 1, 1, 0, 0,
       "Ellipse 90 60 110 80 | Pen 65535 3 Solid Copy | Brush 65535 Solid"},
      {"SelectedDraft", dmDraft, 1, 0, 0, 0, "Ellipse 90 60 110 80 | Pen 65535 1 Solid Copy | Brush Clear"},
      {"GhostIsWhiteAndUnfilled", dmFinal, 1, 0, 1, 0,
       "Ellipse 90 60 110 80 | Pen 16777215 1 Solid Copy | Brush Clear"},
      {"GhostWithAltColour", dmFinal, 0, 1, 1, 0, "Ellipse 90 60 110 80 | Pen 65280 1 Solid Copy | Brush Clear"},
      {"GhostHidden", dmHidden, 0, 0, 1, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row runs directly and through a recording, because the style has to be settled the same
    // way on both routes.
    for (bool recorded : {false, true}) {
      buffer_.Clear();
      TDrawArgs args = Args(kRed, r.mode);
      args.Selected = r.selected;
      args.UseAlt = r.useAlt;
      args.Ghost = r.ghost;
      if (recorded)
        Record([&] { DrawCircle(args, WorldAt(100, 70), 100000, 30000, r.hollow); });
      else
        DrawCircle(args, WorldAt(100, 70), 100000, 30000, r.hollow);
      const std::vector<std::string> drawn = Drawn(buffer_);
      if (*r.drawn == '\0') {
        EXPECT_TRUE(drawn.empty()) << recorded;
      } else {
        ASSERT_EQ(drawn.size(), 1u) << recorded;
        EXPECT_EQ(drawn[0], r.drawn) << recorded;
      }
    }
  }
}

// Values made by SysColor are looked up before they reach the canvas: index 13 gives RGB(0, 120,
// 215), which is 215 x 65536 + 120 x 256 = 14120960. Index 200 comes out black, and without a
// colour set the selection colour falls back to white.
TEST_F(DrawingLayerTest, SystemColoursAreDrawnResolved) {
  EXPECT_EQ(ToCanvasColor(SysColor(4)), platform::RGBColor(240, 240, 240));
  EXPECT_EQ(ToCanvasColor(SysColor(30)), platform::RGBColor(240, 240, 240));
  EXPECT_EQ(ToCanvasColor(SysColor(200)), platform::clBlack);
  EXPECT_EQ(ToCanvasColor(RGB(1, 2, 3)), platform::RGBColor(1, 2, 3));
  DrawLine(Args(SysColor(13)), WorldAt(0, 0), WorldAt(5, 0), 10000);
  EXPECT_EQ(Drawn(buffer_)[0], "MoveTo 0 0 | Pen 14120960 1 Solid Copy");  // RGB(0, 120, 215)
  colors_.SetSelectionColor(SysColor(8));
  EXPECT_EQ(CurrentSelectionColor(), platform::clBlack);
  DrawingContext.CurrentColors = nullptr;
  EXPECT_EQ(CurrentSelectionColor(), platform::clWhite);
}

// Each routine on a canvas, in the table: it draws, and leaves pen colour, pen width,
// brush colour and brush style as they were.
struct RoutineRow {
  const char* name;
  std::function<void(const TDrawArgs&)> draw;
};

// The lambdas run after this function has returned. The quad is static so that they can use it
// without a capture, and the font is captured by value because the caller's reference could end
// sooner.
std::vector<RoutineRow> Routines(const platform::CanvasFont& font) {
  static const std::array<TPoint, 4> quad = {WorldAt(10, 10), WorldAt(30, 10), WorldAt(30, 20), WorldAt(10, 20)};
  return {
      {"Line", [](const TDrawArgs& a) { DrawLine(a, WorldAt(0, 0), WorldAt(50, 50), 30000); }},
      {"Arc", [](const TDrawArgs& a) { DrawArc(a, WorldAt(110, 50), WorldAt(90, 50), WorldAt(100, 50), 100000, 1, 30000); }},
      {"Circle", [](const TDrawArgs& a) { DrawCircle(a, WorldAt(50, 50), 100000, 30000, 0); }},
      {"Quad", [](const TDrawArgs& a) { DrawQuad(a, quad, 0); }},
      {"Polygon", [](const TDrawArgs& a) { DrawPolygon(a, quad, 0); }},
      {"TrackSegment", [](const TDrawArgs& a) { DrawTrackSegment(a, WorldAt(0, 0), WorldAt(50, 0), WorldAt(25, 0), 1, 250000, 0, 30000); }},
      {"PadQuad", [](const TDrawArgs& a) { DrawPadQuad(a, quad); }},
      {"RoundedPad", [](const TDrawArgs& a) { DrawRoundedPad(a, quad, WorldAt(15, 15), WorldAt(25, 15), 100000, 60000); }},
      {"Text", [font](const TDrawArgs& a) { DrawText(a, "A", WorldAt(50, 50), 0, 0, 100000, font, 0, WorldAt(0, 0)); }},
      {"LinkedText", [font](const TDrawArgs& a) { DrawText(a, "A", WorldAt(50, 50), 0, 0, 100000, font, 1, WorldAt(9, 9)); }},
      {"MirroredText", [font](const TDrawArgs& a) { DrawText(a, "A", WorldAt(50, 50), 100000, 1, 100000, font, 0, WorldAt(0, 0)); }},
      {"ContourElement", [](const TDrawArgs& a) { DrawContourElement(a, WorldAt(0, 0), WorldAt(50, 0), WorldAt(25, 0), 1, 250000, 1, 30000, 0); }},
      {"TestPointMark", [](const TDrawArgs& a) { DrawTestPointMark(a.CanvasSel, a.Mode, WorldAt(50, 50), 50000, WorldAt(40, 40), WorldAt(60, 60)); }},
  };
}

TEST_F(DrawingLayerTest, EveryRoutinePutsThePenAndBrushBack) {
  for (const RoutineRow& row : Routines(font_)) {
    SCOPED_TRACE(row.name);
    for (std::uint8_t ghost : {0, 1}) {
      // Pen and brush start with values that the routines do not use themselves, so a style left
      // behind cannot match by chance. The log is cleared afterwards, and the later check that
      // something was drawn rules out a routine that passed by doing nothing.
      buffer_.SetPenColor(0x010203);
      buffer_.SetPenWidth(7);
      buffer_.SetBrushColor(0x040506);
      buffer_.SetBrushStyle(platform::BrushStyle::DiagCross);
      buffer_.SetPenStyle(platform::PenStyle::Solid);
      buffer_.Clear();
      TDrawArgs args = Args();
      args.Ghost = ghost;
      row.draw(args);
      EXPECT_FALSE(Drawn(buffer_).empty());
      EXPECT_EQ(buffer_.GetPenColor(), 0x010203u);
      EXPECT_EQ(buffer_.GetPenWidth(), 7);
      EXPECT_EQ(buffer_.GetBrushColor(), 0x040506u);
      EXPECT_EQ(buffer_.GetBrushStyle(), platform::BrushStyle::DiagCross);
      EXPECT_EQ(buffer_.GetPenStyle(), platform::PenStyle::Solid);  // a linked text's dotted pen does not stay
    }
  }
}

TEST_F(DrawingLayerTest, HiddenModeOrNoCanvasDrawsAndRecordsNothing) {
  for (const RoutineRow& row : Routines(font_)) {
    SCOPED_TRACE(row.name);
    row.draw(Args(kRed, dmHidden));
    ToggleRecording();
    row.draw(Args(kRed, dmHidden));
    // This reference is good only while recording lasts; the next toggle ends the recording and
    // leaves CurrentList null.
    const TShowAllDoc& list = *DrawingContext.CurrentList;
    EXPECT_TRUE(list.GetBaseFigures().empty() && list.GetTopFigures().empty() && list.GetBaseTexts().empty() &&
                list.GetTopTexts().empty());
    ToggleRecording();
    // A null canvas must be skipped quietly. The buffer is put back before its log is checked, so
    // that single check covers the hidden call, the empty replay and this call together.
    DrawingContext.BufferCanvas = nullptr;  // CanvasSel 1 picks a canvas that is not there
    row.draw(Args());
    DrawingContext.BufferCanvas = &buffer_;
    TDrawArgs toWindow = Args();
    toWindow.CanvasSel = 0;
    row.draw(toWindow);
    EXPECT_TRUE(Drawn(buffer_).empty());
    EXPECT_FALSE(Drawn(window_).empty()) << "CanvasSel 0 draws on the window";
    window_.Clear();
  }
}

// An open arc whose ends are 3 and 2 pixels apart becomes a line, as does a segment with ends 4
// apart each way, while 5 apart across stays an arc. A full circle is exempt, since its ends
// coincide by nature. The direction flags run opposite ways: 1 swaps the ends of a track segment,
// whereas 0 swaps those of a contour element.
TEST_F(DrawingLayerTest, ArcsAndSegmentsWhoseEndsNearlyMeetAreLines) {
  struct Row {
    const char* name;
    std::function<void()> draw;
    const char* first;  // the first figure line drawn
  } rows[] = {
      {"OpenArcEndsCloseIsLine", [] { DrawArc(Args(), WorldAt(10, 10), WorldAt(13, 12), WorldAt(0, 0), 150000, 1, 10000); },
       "MoveTo 10 10"},
      {"OpenArcEnds5ApartIsArc", [] { DrawArc(Args(), WorldAt(10, 10), WorldAt(15, 12), WorldAt(0, 0), 150000, 1, 10000); },
       "Arc -15 -15 15 15 10 10 15 12"},
      {"FullCircleWithCoincidentEnds", [] { DrawArc(Args(), WorldAt(20, 10), WorldAt(20, 10), WorldAt(10, 10), 100000, 0, 10000); },
       "Arc 0 0 20 20 20 10 20 10"},
      {"SegmentLine", [] { DrawTrackSegment(Args(), WorldAt(0, 0), WorldAt(40, 0), WorldAt(20, 0), 0, 200000, 0, 10000); },
       "MoveTo 0 0"},
      {"SegmentArc", [] { DrawTrackSegment(Args(), WorldAt(0, 50), WorldAt(40, 50), WorldAt(20, 50), 1, 200000, 0, 10000); },
       "Arc 0 30 40 70 0 50 40 50"},
      {"SegmentArcReversed", [] { DrawTrackSegment(Args(), WorldAt(0, 50), WorldAt(40, 50), WorldAt(20, 50), 1, 200000, 1, 10000); },
       "Arc 0 30 40 70 40 50 0 50"},
      {"SegmentArcEndsClose", [] { DrawTrackSegment(Args(), WorldAt(0, 50), WorldAt(4, 46), WorldAt(2, 48), 1, 20000, 0, 10000); },
       "MoveTo 0 50"},
      {"ContourForward", [] { DrawContourElement(Args(), WorldAt(0, 50), WorldAt(40, 50), WorldAt(20, 50), 1, 200000, 1, 30000, 0); },
       "Arc 0 30 40 70 0 50 40 50"},
      {"ContourBackward", [] { DrawContourElement(Args(), WorldAt(0, 50), WorldAt(40, 50), WorldAt(20, 50), 1, 200000, 0, 30000, 0); },
       "Arc 0 30 40 70 40 50 0 50"},
      {"ContourLine", [] { DrawContourElement(Args(), WorldAt(0, 50), WorldAt(40, 50), WorldAt(20, 50), 0, 200000, 1, 30000, 0); },
       "MoveTo 0 50"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    buffer_.Clear();
    r.draw();
    const std::vector<std::string> drawn = Drawn(buffer_);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].substr(0, drawn[0].find(" | ")), r.first);
  }
}

// Selected or not, in the alternative colour: with the width's pen, 5 pixels
// for a used (thin) element; one pixel in Draft and for a ghost.
TEST_F(DrawingLayerTest, ContourElementsAreAlwaysInAltColour) {
  // UseAlt is left at 0 and Selected is 1, yet green is expected in each of the four draws; a
  // routine with the usual colour choice would give red or yellow.
  TDrawArgs args = Args(kRed, dmFinal);
  args.Selected = 1;
  DrawContourElement(args, WorldAt(0, 50), WorldAt(40, 50), WorldAt(20, 50), 0, 0, 1, 30000, 0);
  DrawContourElement(args, WorldAt(0, 50), WorldAt(40, 50), WorldAt(20, 50), 0, 0, 1, 30000, 1);
  args.Mode = dmDraft;
  DrawContourElement(args, WorldAt(0, 50), WorldAt(40, 50), WorldAt(20, 50), 0, 0, 1, 30000, 1);
  args.Mode = dmFinal;
  args.Ghost = 1;
  DrawContourElement(args, WorldAt(0, 50), WorldAt(40, 50), WorldAt(20, 50), 0, 0, 1, 30000, 1);
  EXPECT_EQ(Drawn(buffer_), (std::vector<std::string>{
                                "MoveTo 0 50 | Pen 65280 3 Solid Copy", "LineTo 40 50 | Pen 65280 3 Solid Copy",
                                "MoveTo 0 50 | Pen 65280 5 Solid Copy", "LineTo 40 50 | Pen 65280 5 Solid Copy",
                                "MoveTo 0 50 | Pen 65280 1 Solid Copy", "LineTo 40 50 | Pen 65280 1 Solid Copy",
                                "MoveTo 0 50 | Pen 65280 1 Solid Copy", "LineTo 40 50 | Pen 65280 1 Solid Copy"}));
}

TEST_F(DrawingLayerTest, ContourElementsOutsideTheViewAreLeftOut) {
  // The view: pixels 0..20 across, 40..60 down (world y grows upward).
  const TRect view{WorldAt(0, 0).X, WorldAt(0, 40).Y, WorldAt(20, 0).X, WorldAt(0, 60).Y};
  // The context keeps a pointer to this local rectangle, so it is set back to null below once the
  // draws are done.
  DrawingContext.ViewEdges = &view;
  const TDrawArgs args = Args(kRed, dmFinal);
  DrawContourElement(args, WorldAt(30, 50), WorldAt(40, 50), WorldAt(0, 0), 0, 0, 1, 10000, 0);  // right of the view
  DrawContourElement(args, WorldAt(0, 80), WorldAt(10, 90), WorldAt(0, 0), 0, 0, 1, 10000, 0);   // below it
  // Its ends are outside, but the arc's circle reaches into the view.
  DrawContourElement(args, WorldAt(30, 30), WorldAt(30, 70), WorldAt(30, 50), 1, 150000, 1, 10000, 0);
  DrawContourElement(args, WorldAt(15, 50), WorldAt(40, 50), WorldAt(0, 0), 0, 0, 1, 10000, 0);  // crossing the edge
  DrawingContext.ViewEdges = nullptr;
  std::vector<std::string> figures;
  for (const std::string& line : Drawn(buffer_)) figures.push_back(line.substr(0, line.find(' ')));
  // One arc and one line survive. The arc's ends are at column 30, but its circle of 15 pixels
  // about that column reaches column 15, inside the view's 0 to 20.
  EXPECT_EQ(figures, (std::vector<std::string>{"Arc", "MoveTo", "LineTo"}));
}

// A step of a recording kept (its figures appended again in later recordings
// while its key is the same): a few contour elements of one object, keyed by
// their values and the drawing context, a line of their style before them (the
// first element's line joins its figure) and a line of the other lists after
// them. Three recordings: one of the step as it was, then two of it changed as
// the row changes it (the first takes its figures anew and keeps them, the
// second replays them); each must draw what the changed step draws with
// nothing kept.
TEST_F(DrawingLayerTest, AKeptStepRecordedAgainDrawsWhatTheStepDraws) {
  // Shift, Overlay and Selected alter the kept figures and so belong in the key. LineBefore is
  // drawn outside the capture and stays out of the key, so kept figures must replay correctly with
  // or without a line to join.
  struct TStep {
    std::int32_t Shift = 0;        // pixels the elements stand to the right
    std::uint8_t Overlay = 0;      // the elements on the current layer
    std::uint8_t Selected = 1;     // the last line selected
    std::uint8_t LineBefore = 1;   // a line of the elements' style drawn before them
  };
  const auto drawStep = [](const TStep& step) {
    TDrawArgs args;
    args.AltColour = kAlt;
    args.UseAlt = 1;
    args.Overlay = step.Overlay;
    if (step.LineBefore == 1) DrawContourElement(args, WorldAt(5, 5), WorldAt(25, 5), {}, 0, 0, 1, 20000, 0);
    TDrawingDigest digest;
    // The three values are packed into separate bits: Selected in the low byte, Overlay in the
    // next and Shift from bit 16 up. The cast to unsigned keeps a negative shift from spreading
    // its sign over the upper bits.
    digest.Add((std::uint64_t{static_cast<std::uint32_t>(step.Shift)} << 16) | (step.Overlay << 8) | step.Selected);
    AddDrawingContext(digest);
    // The static variable's address serves as the owner's identity and stays the same over
    // repeated recordings; a local's address would not be dependable.
    static const int owner = 0;
    const TRecordingKey key{&owner, 0, 4, digest.Value()};
    // A true result means the kept figures have been appended, so drawing them as well would
    // double them. Otherwise the capture is opened before the first figure and Keep is called
    // after the last, with the key used for the lookup.
    if (!ReplayKeptFigures(key)) {
      TFigureCapture capture(key);
      const std::int32_t x = step.Shift;
      for (std::int32_t row = 0; row < 3; ++row)
        DrawContourElement(args, WorldAt(x + 10, 20 + 10 * row), WorldAt(x + 150, 20 + 10 * row), {}, 0, 0, 1,
                           20000, 0);
      DrawContourElement(args, WorldAt(x + 60, 70), WorldAt(x + 100, 70), WorldAt(x + 80, 70), 1, 200000, 1, 20000,
                         1);
      TDrawArgs selected = args;
      selected.Selected = step.Selected;
      DrawLine(selected, WorldAt(x + 10, 90), WorldAt(x + 150, 90), 10000);
      capture.Keep();
    }
    TDrawArgs other = args;
    // This line goes to the base list even when the elements are on the overlay, so a replay that
    // disturbed the lists would show in what follows it.
    other.Overlay = 0;
    other.Colour = kBlue;
    DrawLine(other, WorldAt(0, 95), WorldAt(190, 95), 10000);
  };
  TSchPCBView zoomed(1);
  zoomed.Init(200, 100);
  zoomed.SetViewArea(0, 500000, 1000000, 0);
  zoomed.SetClientSize(200, 100);
  TSchPCBView scrolled(1);
  scrolled.Init(200, 100);
  scrolled.SetViewArea(70000, 1000000, 2070000, 0);
  // The arc's circle spans columns 60 to 100, beyond this window's right edge at 50, so culling
  // removes it. The step therefore draws different figures although its own values are the same.
  scrolled.SetClientSize(200, 100);
  // Left of the arc's circle.
  const TRect leftQuarter{WorldAt(0, 0).X, WorldAt(0, 0).Y, WorldAt(50, 0).X, WorldAt(0, 100).Y};
  // Change alters the step's values and Context alters the surroundings. In the last four rows the
  // step stays as it was, so the key can differ only through what AddDrawingContext puts into the
  // digest.
  struct TRow {
    const char* Name;
    std::function<void(TStep&)> Change;
    std::function<void()> Context;  // the drawing context's change
  } rows[] = {
      {"nothing changed", [](TStep&) {}, [] {}},
      {"the elements moved", [](TStep& s) { s.Shift = 7; }, [] {}},
      {"the elements on the current layer", [](TStep& s) { s.Overlay = 1; }, [] {}},
      {"no line before them to join", [](TStep& s) { s.LineBefore = 0; }, [] {}},
      {"the view scrolled", [](TStep&) {}, [&] { DrawingContext.CurrentView = &scrolled; }},
      {"the view zoomed", [](TStep&) {}, [&] { DrawingContext.CurrentView = &zoomed; }},
      {"a cull window over the left quarter", [](TStep&) {}, [&] { DrawingContext.ViewEdges = &leftQuarter; }},
      {"the selection colour changed", [](TStep&) {}, [&] { colors_.SetSelectionColor(kBlue); }},
  };
  const auto record = [&](const TStep& step) {
    buffer_.Clear();
    Record([&] { drawStep(step); });
    return Drawn(buffer_);
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    const TStep step;
    // The expected log is made with keeping switched off, so it cannot come from kept figures. The
    // context is then put back, because the unchanged step must first be recorded in the starting
    // surroundings.
    SetDrawKeeping(false);
    TStep changed = step;
    row.Change(changed);
    row.Context();
    const std::vector<std::string> want = record(changed);
    ASSERT_GT(want.size(), 8u);
    DrawingContext.CurrentView = &view_;
    DrawingContext.ViewEdges = nullptr;
    colors_.SetSelectionColor(kSelection);

    SetDrawKeeping(true);
    record(step);
    row.Context();
    // The two equal checks test different routes: after a change the first draws and keeps the
    // step, and the second finds it under the same key and replays it.
    EXPECT_EQ(record(changed), want) << "recorded again";
    EXPECT_EQ(record(changed), want) << "replayed";
    DrawingContext.CurrentView = &view_;
    DrawingContext.ViewEdges = nullptr;
    colors_.SetSelectionColor(kSelection);
  }
  // Keeping is a setting outside the fixture, so the test ends with it on whatever the rows did.
  SetDrawKeeping(true);
}

// A step kept in one view, drawn in other views (zoomed in and out about a
// point, scrolled) and then in the first again: each recording, the return to
// a view seen before included, must draw what the step draws there with nothing
// kept, also after more views than a place keeps steps for.
TEST_F(DrawingLayerTest, AKeptStepDrawnInOtherViewsAndBackDrawsWhatItDrawsAfresh) {
  const auto drawStep = [] {
    TDrawArgs args;
    args.AltColour = kAlt;
    args.UseAlt = 1;
    TDrawingDigest digest;
    AddDrawingContext(digest);
    static const int owner = 0;
    const TRecordingKey key{&owner, 0, 3, digest.Value()};
    if (ReplayKeptFigures(key)) return;
    TFigureCapture capture(key);
    DrawContourElement(args, WorldAt(10, 20), WorldAt(150, 20), {}, 0, 0, 1, 20000, 0);
    DrawContourElement(args, WorldAt(150, 20), WorldAt(150, 80), {}, 0, 0, 1, 20000, 0);
    DrawContourElement(args, WorldAt(60, 70), WorldAt(100, 70), WorldAt(80, 70), 1, 200000, 1, 20000, 1);
    capture.Keep();
  };
  // View 0 shows the fixture's area; views 1 to 10 narrower spans about one
  // point, view 11 the first scrolled.
  std::vector<std::unique_ptr<TSchPCBView>> views;
  // The height is half the width, matching the 200 by 100 client area, so both directions have the
  // same scale.
  const auto addView = [&](std::int32_t left, std::int32_t right) {
    auto view = std::make_unique<TSchPCBView>(1);
    view->Init(200, 100);
    view->SetViewArea(left, (right - left) / 2, right, 0);
    view->SetClientSize(200, 100);
    views.push_back(std::move(view));
  };
  addView(0, 2000000);
  // The view for i is 2000000 / i units wide and keeps x = 300000 at 15 percent of its width: i =
  // 2 gives 150000 to 1150000. The loop adds views 1 to 10.
  for (std::int32_t i = 2; i <= 11; ++i) addView(300000 - 300000 / i, 300000 + 1700000 / i);
  addView(70000, 2070000);
  const struct {
    const char* Name;
    std::vector<std::size_t> Visits;  // the views drawn in, in turn, after view 0
  } rows[] = {
      {"zoomed in and back", {2, 0}},
      {"zoomed in twice, out once, then the first view", {2, 3, 2, 0, 3}},
      {"scrolled and back", {11, 0, 11}},
      {"more views than are kept, then the first", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2}},
  };
  const auto record = [&](std::size_t view) {
    // The view is chosen before recording starts, since both the key and the pixels depend on it.
    // Afterwards the context returns to the fixture's view, so that it holds no pointer into the
    // local list.
    DrawingContext.CurrentView = views[view].get();
    buffer_.Clear();
    Record(drawStep);
    DrawingContext.CurrentView = &view_;
    return Drawn(buffer_);
  };
  std::vector<std::vector<std::string>> fresh;
  SetDrawKeeping(false);
  for (std::size_t v = 0; v < views.size(); ++v) fresh.push_back(record(v));
  // If the views produced equal logs, figures replayed from the wrong view would go unnoticed.
  ASSERT_NE(fresh[0], fresh[2]) << "the views draw the step differently";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    SetDrawKeeping(false);
    SetDrawKeeping(true);
    record(0);
    // Each visit is compared with the log made in that same view with keeping off, so a step kept
    // for one scale and wrongly used at another fails here.
    for (const std::size_t v : row.Visits) EXPECT_EQ(record(v), fresh[v]) << "view " << v;
    EXPECT_EQ(record(0), fresh[0]) << "the first view again";
  }
  SetDrawKeeping(true);
}

// The polygon comes first, then a circle at each end; 60000 is the width, so the radius is 3
// pixels and the circle about (30, 10) is 27 7 33 13. When both sizes are 60000 the pad is round:
// the polygon is left out and one circle about the first centre remains.
TEST_F(DrawingLayerTest, RoundedPadDrawsItsEndCircles) {
  const auto quad = Quad();
  TDrawArgs args = Args(kRed);
  args.UseAlt = 1;  // pads take their own colour as the alternative
  DrawRoundedPad(args, quad, WorldAt(10, 10), WorldAt(30, 10), 100000, 60000);
  DrawRoundedPad(args, quad, WorldAt(50, 50), WorldAt(70, 50), 60000, 60000);
  EXPECT_EQ(Drawn(buffer_), (std::vector<std::string>{
                                "Polygon 10 10 30 10 30 30 10 30 | Pen 255 1 Solid Copy | Brush 255 Solid",
                                "Ellipse 27 7 33 13 | Pen 255 1 Solid Copy | Brush 255 Solid",
                                "Ellipse 7 7 13 13 | Pen 255 1 Solid Copy | Brush 255 Solid",
                                "Ellipse 47 47 53 53 | Pen 255 1 Solid Copy | Brush 255 Solid"}));
}

// The mark goes to the top lists without being asked to. It is a clear circle of radius 5 with two
// lines, from one corner to the centre and from there to the other corner, in white with a 5-pixel
// pen.
TEST_F(DrawingLayerTest, TestPointMarkIsAWhiteMarkerOnTop) {
  ToggleRecording();
  DrawTestPointMark(1, dmFinal, WorldAt(50, 50), 50000, WorldAt(40, 40), WorldAt(60, 60));
  const TShowAllDoc& list = *DrawingContext.CurrentList;
  EXPECT_TRUE(list.GetBaseFigures().empty());
  EXPECT_EQ(list.GetTopFigures().size(), 2u) << "the two lines of one style are one figure";
  ToggleRecording();
  EXPECT_EQ(Drawn(buffer_), (std::vector<std::string>{
                                "Ellipse 45 45 55 55 | Pen 16777215 5 Solid Copy | Brush Clear",
                                "MoveTo 40 40 | Pen 16777215 5 Solid Copy", "LineTo 50 50 | Pen 16777215 5 Solid Copy",
                                "MoveTo 50 50 | Pen 16777215 5 Solid Copy", "LineTo 60 60 | Pen 16777215 5 Solid Copy"}));
}

// Angles are in units of 1/10000 degree and the font wants tenths of a degree, so 450000 becomes
// 450. The height is 10 x 96 / 72 = 13.3, rounded to 13. Halves go to the even number, which is
// why 1.5 and 2.5 tenths both give 2. A linked text also gets a dotted line from its anchor to the
// link point.
TEST_F(DrawingLayerTest, TextTakesItsSizeFromTheViewAndItsAngleAsEscapement) {
  TDrawArgs args = Args(kBlue);
  DrawText(args, "Hi", WorldAt(20, 30), 450000, 0, 100000, font_, 1, WorldAt(40, 60));
  // 10 pixels taken as the font's Size: 13 pixels high at 96 pixels per inch.
  EXPECT_EQ(Drawn(buffer_),
            (std::vector<std::string>{
                "TextOut 20 30 Hi | Font \"Arial\" h=-13 ppi=96 style=B esc=450 orient=450 color=16711680 "
                "pitch=Default charset=134 | BkMode Transparent",
                "MoveTo 20 30 | Pen 0 1 Dot Copy", "LineTo 40 60 | Pen 0 1 Dot Copy"}));
  buffer_.Clear();
  DrawText(args, "Hi", WorldAt(20, 30), 1500, 0, 100000, font_, 0, WorldAt(0, 0));
  DrawText(args, "Hi", WorldAt(20, 30), 2500, 0, 100000, font_, 0, WorldAt(0, 0));
  const std::vector<std::string> drawn = Drawn(buffer_);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NE(drawn[0].find(" esc=2 "), std::string::npos) << "1.5 tenths round to 2";
  EXPECT_NE(drawn[1].find(" esc=2 "), std::string::npos) << "2.5 tenths round to 2";
}

// A path point (x, y) lands at (50 - x, 40 + y): (1, 0) gives (49, 40) and (3, 1) gives (47, 41).
// The closing point (3, 3) is replaced by the figure's start, (50, 40). The font stays at angle 0
// because the turn is applied to the path points: with 90 degrees (3, 1) becomes (51, 43).
TEST_F(DrawingLayerTest, MirroredTextIsTheMirroredOutlineFilledInTheTextColour) {
  // One glyph: a line, then a closing Bezier curve.
  buffer_.SetGlyphPath({{{0, 0}, platform::ptMoveTo},
                        {{1, 0}, platform::ptLineTo},
                        {{2, 0}, platform::ptBezierTo},
                        {{3, 1}, platform::ptBezierTo},
                        {{3, 3}, platform::ptBezierTo | platform::ptCloseFigure}});
  buffer_.SetBrushStyle(platform::BrushStyle::Clear);
  buffer_.Clear();
  DrawText(Args(kBlue), "A", WorldAt(50, 40), 0, 1, 100000, font_, 0, WorldAt(0, 0));
  DrawText(Args(kBlue), "A", WorldAt(50, 40), 900000, 1, 100000, font_, 0, WorldAt(0, 0));
  const std::vector<std::string> drawn = Drawn(buffer_);
  const std::string font =
      "Font \"Arial\" h=-13 ppi=96 style=B esc=0 orient=0 color=16711680 pitch=Default charset=134";
  const std::vector<std::string> mirrored = {
      "BeginPath", "TextOut 50 40 A | " + font, "EndPath", "BeginPath", "MoveTo 50 40", "LineTo 49 40",
      "PolyBezierTo 48 40 47 41 50 40", "EndPath", "FillPath | Brush 16711680 Solid"};
  // Turned a quarter counter-clockwise on screen about the anchor.
  const std::vector<std::string> turned = {
      "BeginPath", "TextOut 50 40 A | " + font, "EndPath", "BeginPath", "MoveTo 50 40", "LineTo 50 41",
      "PolyBezierTo 50 42 51 43 50 40", "EndPath", "FillPath | Brush 16711680 Solid"};
  std::vector<std::string> expected = mirrored;
  expected.insert(expected.end(), turned.begin(), turned.end());
  EXPECT_EQ(drawn, expected);
  // Filling the outline needs a solid brush, so this checks that the clear brush set earlier has
  // come back.
  EXPECT_EQ(buffer_.GetBrushStyle(), platform::BrushStyle::Clear);
}

TEST_F(DrawingLayerTest, MirroredTextClosingLineRunsToTheFigureStart) {
  buffer_.SetGlyphPath({});  // the cell: (0, 0), (8, 0), (8, 11), closing (0, 11)
  DrawRotatedText(buffer_, "A", 50, 40, 0, 1);
  const std::vector<std::string> lines = buffer_.Lines();
  // The last six calls are the rebuilt path and its fill. The cell's corners (8, 0) and (8, 11)
  // mirror to (42, 40) and (42, 51); the fourth, (0, 11), would be (50, 51), but as the closing
  // point it is drawn to the start, (50, 40).
  const std::vector<std::string> rebuilt(lines.end() - 6, lines.end());
  EXPECT_EQ(rebuilt, (std::vector<std::string>{"MoveTo 50 40", "LineTo 42 40", "LineTo 42 51", "LineTo 50 40",
                                               "EndPath", "FillPath"}));
}

// The rows show that a box covering the window counts as in view, while one that merely touches an
// edge does not. In strip mode the strip window alone decides, even for a box well inside the
// view.
TEST_F(DrawingLayerTest, CullingUsesTheViewEdgesOrTheStripWindow) {
  const TRect view{0, 1000, 1000, 0};
  const TRect strip{2000, 3000, 3000, 2000};
  struct Row {
    const char* name;
    std::uint8_t stripMode;
    TRect box;
    bool inView;
  } rows[] = {
      {"Inside", 0, {100, 900, 200, 800}, true},
      {"Crossing", 0, {900, 500, 1100, 400}, true},
      {"Covering", 0, {-10, 1010, 1010, -10}, true},
      {"TouchingEdge", 0, {1000, 500, 1100, 400}, false},
      {"Apart", 0, {1100, 500, 1200, 400}, false},
      {"StripInside", 1, {2100, 2900, 2200, 2800}, true},
      {"StripIgnoresView", 1, {100, 900, 200, 800}, false},
  };
  DrawingContext.ViewEdges = &view;
  DrawingContext.StripWindow = strip;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DrawingContext.StripMode = r.stripMode;
    EXPECT_EQ(IsBoxInView(r.box), r.inView);
  }
  DrawingContext.StripMode = 0;
  DrawingContext.ViewEdges = nullptr;
  EXPECT_TRUE(IsBoxInView({1100, 500, 1200, 400})) << "no window: nothing is culled";
}

// The cull test answers boxes apart from the window and boxes well inside it
// before the full rectangle test; every answer must be the full test's. Boxes
// with each edge at, just beside and beyond each window edge, degenerate and
// reversed boxes included.
TEST_F(DrawingLayerTest, CullingAnswersAsTheFullRectangleTest) {
  const TRect window{0, 1000, 1000, 0};
  const std::int32_t xs[] = {-200, -1, 0, 1, 500, 999, 1000, 1001, 1200};
  const std::int32_t ys[] = {-200, -1, 0, 1, 500, 999, 1000, 1001, 1200};
  DrawingContext.ViewEdges = &window;
  DrawingContext.StripMode = 0;
  std::int32_t in = 0, out = 0;
  // Nine positions for each of the four edges give 6561 boxes, reversed ones among them. The quick
  // answers have to agree with the rectangle function in every case, so a change to the shortcuts
  // is checked at the edges themselves.
  for (std::int32_t left : xs)
    for (std::int32_t right : xs)
      for (std::int32_t bottom : ys)
        for (std::int32_t top : ys) {
          const TRect box{left, top, right, bottom};
          const bool full = IsRectCrossRectExcludeOnLine(left, top, right, bottom, window.Left, window.Top,
                                                         window.Right, window.Bottom) == 1;
          ASSERT_EQ(IsBoxInView(box), full) << "box " << left << "," << top << " - " << right << "," << bottom;
          // Counting both answers guards against a loop in which one of them never occurs.
          ++(full ? in : out);
        }
  DrawingContext.ViewEdges = nullptr;
  EXPECT_GT(in, 0);
  EXPECT_GT(out, 0);
}

// The bounding box alone would let too much through. The line from (900, 2000) to (2000, 900) has
// x + y = 2900 and passes outside the corner (1000, 1000), where the sum is 2000, though its box
// overlaps the view. The line with sum 1990 just cuts that corner and must be kept.
TEST_F(DrawingLayerTest, LineCullingTakesTheSegmentNotItsBox) {
  const TRect view{0, 1000, 1000, 0};
  const TRect strip{2000, 3000, 3000, 2000};
  struct Row {
    const char* name;
    std::uint8_t stripMode;
    TPoint a, b;
    bool inView;
  } rows[] = {
      {"Through", 0, {-500, -400}, {1500, 1400}, true},
      {"BoxMeetsLineMisses", 0, {900, 2000}, {2000, 900}, false},
      {"JustInsideTheCorner", 0, {-10, 2000}, {2000, -10}, true},
      {"Horizontal", 0, {-100, 500}, {1100, 500}, true},
      {"Vertical", 0, {500, -100}, {500, 1100}, true},
      {"EndInside", 0, {500, 500}, {5000, 9000}, true},
      {"Apart", 0, {1100, 0}, {1500, 900}, false},
      {"StripBoxMeetsLineMisses", 1, {1000, 2900}, {2100, 4000}, false},
      {"StripThrough", 1, {1000, 1000}, {4000, 4000}, true},
  };
  DrawingContext.ViewEdges = &view;
  DrawingContext.StripWindow = strip;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DrawingContext.StripMode = r.stripMode;
    EXPECT_EQ(IsLineInView(r.a, r.b), r.inView);
    // The ends are swapped as well, since the answer may not depend on the order in which a caller
    // gives them.
    EXPECT_EQ(IsLineInView(r.b, r.a), r.inView) << "either direction";
  }
  DrawingContext.StripMode = 0;
  DrawingContext.ViewEdges = nullptr;
  EXPECT_TRUE(IsLineInView({900, 2000}, {2000, 900})) << "no window: nothing is culled";
}

// Left and top are multiplied by 0.9, right and bottom by 1.1: pixels 50, 20, 150, 80 become 45,
// 18, 165, 88. A left or top edge close to zero is taken to 0, as for pixel 10, whereas 12 gives
// 10.8 and rounds to 11.
TEST_F(DrawingLayerTest, CopyScreenAreaWidensThePixelRectangle) {
  struct Row {
    const char* name;
    TRect box;
    const char* copy;
  } rows[] = {
      {"Scaled", {500000, 800000, 1500000, 200000}, "CopyRect 45 18 165 88 from 45 18 165 88"},
      {"NearTopLeftGoesToZero", {100000, 950000, 200000, 900000}, "CopyRect 0 0 22 11 from 0 0 22 11"},
      {"AboveTenStays", {120000, 880000, 200000, 800000}, "CopyRect 11 11 22 22 from 11 11 22 22"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    window_.Clear();
    CopyScreenArea(r.box, 100, &view_, &window_, &buffer_);
    ASSERT_EQ(window_.Lines().size(), 1u);
    EXPECT_EQ(window_.Lines()[0], r.copy);
  }
  window_.Clear();
  // Without a view there is no scale and without a window no target, so either call must leave the
  // window's log empty.
  CopyScreenArea({0, 10, 10, 0}, 100, nullptr, &window_, &buffer_);
  CopyScreenArea({0, 10, 10, 0}, 100, &view_, nullptr, &buffer_);
  EXPECT_TRUE(window_.Lines().empty());
}

}  // namespace
}  // namespace board
