/*
 * Checks how a text shape on a board stores its fields, lays out its turned and mirrored box,
 * answers hits and selections, and draws itself. The plain tests need no canvas: they set a box
 * size by hand and build the outline from it. The fixture tests first point the global drawing
 * context at a view, a layer stack, colours and two recording canvases, then compare the log lines
 * those canvases keep with the expected ones. Most expected numbers follow from one standard text
 * and a view scale of 10000 units to the pixel, so changing either shifts many of the tables
 * below.
 */
#include "board/model/shapes/PCBText.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/model/shapes/DFont.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "geometry/tests/GeoTestUtil.h"
#include "platform/RecordingCanvas.h"

namespace board {
namespace {

using platform::RecordingCanvas;

// RGB puts red in the lowest byte, so this is 255 + 255 * 256 = 65535, the number that the canvas
// log prints after "Pen".
constexpr TColorValue kOverlayColour = RGB(255, 255, 0);  // 65535
// Blue is the highest byte: 255 * 65536 = 16711680, the pen number expected when a text is drawn
// on the flip layer.
constexpr TColorValue kBottomOverlayColour = RGB(0, 0, 255);
constexpr TColorValue kTextSelectionColour = RGB(0, 255, 0);  // 65280

// The lines of `log` hold `expected` in this order (other lines may come between).
::testing::AssertionResult HasInOrder(const std::vector<std::string>& log, const std::vector<std::string>& expected) {
  // Counts the expected lines found so far. A log line can satisfy one entry at most, so an entry
  // listed twice needs two such lines in the log. An empty expected list succeeds on any log, so
  // this helper cannot show that nothing was drawn.
  std::size_t at = 0;
  for (const std::string& line : log)
    if (at < expected.size() && line == expected[at]) ++at;
  if (at == expected.size()) return ::testing::AssertionSuccess();
  std::string all;
  for (const std::string& line : log) all += "\n  " + line;
  // The index is in range here, since the success return above took the case where it equals the
  // size. The line named may still occur in the log, but before the entries that should precede
  // it.
  return ::testing::AssertionFailure() << "missing \"" << expected[at] << "\" in:" << all;
}

// A text "AB" anchored at (1000000, 2000000) on the top overlay, box 160000 x 480000
// (the size that "AB" measures at 36 pixels on the fixture's view).
TPCBText MakeText(std::int32_t rotation = 0, std::uint8_t mirror = 0) {
  TPCBText text;
  text.SetLayer(kTopOverlay);
  text.SetText("AB");
  text.SetLocation({1000000, 2000000});
  text.SetBoxWidth(160000);
  text.SetBoxHeight(480000);
  text.SetRotation(rotation);
  text.SetMirror(mirror);
  // The setters do not build an outline, so this call must come last, once box, rotation and
  // mirror are in place. With neither canvas nor view it measures nothing and lays the outline out
  // from the box size set above.
  text.UpdateOutline(nullptr, nullptr, 0, 0);
  return text;
}

// The drawing context of one frame: a 1000 x 1000 pixel surface showing 0..10000000
// on both axes, so one pixel is 10000 units and the anchor above is pixel (100, 800).
class PCBTextDrawTest : public ::testing::Test {
 public:
  // DrawCases also calls this by hand before each of its rows, so it has to put every pointer of
  // the context back, including one that a row set to null.
  void SetUp() override {
    view.Init(1000, 1000);
    // The larger y is the top edge, so y runs up on the board and down on the canvas: board y
    // 2000000 becomes pixel (10000000 - 2000000) / 10000 = 800.
    view.SetViewArea(0, 10000000, 10000000, 0);
    view.SetClientSize(1000, 1000);
    // A text on a layer that is either hidden or not enabled draws nothing, so both flags are set
    // on the layers used here.
    for (std::int32_t code : {kTopLayer, kBottomLayer, kTopOverlay, kBottomOverlay}) {
      stack.GetLayer(code)->SetEnabled(1);
      stack.GetLayer(code)->SetVisible(1);
    }
    stack.GetLayer(kTopOverlay)->SetColor(kOverlayColour);
    stack.GetLayer(kBottomOverlay)->SetColor(kBottomOverlayColour);
    colors.SetSelectionColor(kTextSelectionColour);
    // The context is global and takes the addresses of this fixture's own members. A later change
    // to a member, such as the cull edges, is therefore seen by the next draw without setting the
    // pointer again.
    TDrawingContext& dc = DrawingContext;
    dc.WindowCanvas = &window;
    dc.BufferCanvas = &buffer;
    dc.CurrentView = &view;
    dc.CurrentLayerStack = &stack;
    dc.CurrentColors = &colors;
    dc.CurrentDrawMode = &drawMode;
    dc.CurrentBoardOption = &option;
    dc.ViewEdges = &edges;
  }
  // Clears the pointers before the members they refer to are destroyed, so no later test can reach
  // a dead canvas or view through the context.
  void TearDown() override { DrawingContext = TDrawingContext{}; }

  TSchPCBView view{1};
  TLayerStack stack;
  TPCBsystemColor colors;
  TPCBDrawMode drawMode;
  TPCBBoardOption option{TPCBBoardOption::kLibraryKind};  // board area centred on (0, 0)
  // The cull window in the order left, top, right, bottom. It equals the view area at first; some
  // rows move its left edge so that a text drawn at a negative x is not culled.
  TRect edges{0, 10000000, 10000000, 0};
  RecordingCanvas window{1000, 1000};
  RecordingCanvas buffer{1000, 1000};
};

// ---- stored fields ----

TEST(PCBTextTest, NewTextDefaults) {
  // The size fields start at 10000 rather than zero, while the outline starts without points: it
  // stays empty until the text is laid out or measured.
  const TPCBText text;
  EXPECT_EQ(text.GetLayer(), 1);
  EXPECT_EQ(text.GetRotation(), 0);
  EXPECT_EQ(text.GetHeight(), 360000);
  EXPECT_EQ(text.GetWidth(), 10000);
  EXPECT_EQ(text.GetLocation(), (TPoint{0, 0}));
  EXPECT_EQ(text.GetMirror(), 0);
  for (std::int32_t size : {text.GetCharHeight(), text.GetTextHeight(), text.GetTextWidth(), text.GetBoxHeight(),
                            text.GetBoxWidth()})
    EXPECT_EQ(size, 10000);
  EXPECT_EQ(text.GetText(), "");
  EXPECT_EQ(text.GetFontID(), 0);
  EXPECT_EQ(text.GetFont().Name, "Times New Roman");
  EXPECT_EQ(text.GetIsLinked(), 0);
  EXPECT_EQ(text.GetOutline().GetPointCount(), 0);
}

// A full turn is 3600000, so 10000 units make one degree. Too large an angle is reduced by as many
// turns as it takes (7200000 gives 0), but a negative one gets a single turn added: -900000 gives
// 2700000, while -4500000 gives -900000 and stays negative. Callers that pass angles below minus
// one turn must reduce them first.
TEST(PCBTextTest, SettersStoreTheirFieldAndRotationIsNormalised) {
  struct Row {
    const char* name;
    std::function<void(TPCBText&)> set;
    std::function<bool(const TPCBText&)> holds;
  } rows[] = {
      {"Location", [](auto& t) { t.SetLocation({-5, 7}); }, [](auto& t) { return t.GetLocation() == TPoint{-5, 7}; }},
      {"RotationInRange", [](auto& t) { t.SetRotation(3599999); }, [](auto& t) { return t.GetRotation() == 3599999; }},
      {"RotationFullTurn", [](auto& t) { t.SetRotation(3600000); }, [](auto& t) { return t.GetRotation() == 0; }},
      {"RotationTwoTurns", [](auto& t) { t.SetRotation(7200000); }, [](auto& t) { return t.GetRotation() == 0; }},
      {"RotationNegative", [](auto& t) { t.SetRotation(-900000); }, [](auto& t) { return t.GetRotation() == 2700000; }},
      {"RotationOneTurnAddedOnly", [](auto& t) { t.SetRotation(-4500000); },
       [](auto& t) { return t.GetRotation() == -900000; }},
      {"Height", [](auto& t) { t.SetHeight(1); }, [](auto& t) { return t.GetHeight() == 1; }},
      {"Width", [](auto& t) { t.SetWidth(2); }, [](auto& t) { return t.GetWidth() == 2; }},
      {"CharHeight", [](auto& t) { t.SetCharHeight(3); }, [](auto& t) { return t.GetCharHeight() == 3; }},
      {"TextHeight", [](auto& t) { t.SetTextHeight(4); }, [](auto& t) { return t.GetTextHeight() == 4; }},
      {"TextWidth", [](auto& t) { t.SetTextWidth(5); }, [](auto& t) { return t.GetTextWidth() == 5; }},
      {"BoxHeight", [](auto& t) { t.SetBoxHeight(6); }, [](auto& t) { return t.GetBoxHeight() == 6; }},
      {"BoxWidth", [](auto& t) { t.SetBoxWidth(7); }, [](auto& t) { return t.GetBoxWidth() == 7; }},
      {"Text", [](auto& t) { t.SetText("R1"); }, [](auto& t) { return t.GetText() == "R1"; }},
      {"Mirror", [](auto& t) { t.SetMirror(1); }, [](auto& t) { return t.GetMirror() == 1; }},
      {"FontID", [](auto& t) { t.SetFontID(3); }, [](auto& t) { return t.GetFontID() == 3; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A fresh text for each row keeps the rows independent and lets the checks below compare with
    // the untouched defaults.
    TPCBText text;
    r.set(text);
    EXPECT_TRUE(r.holds(text));
    // Setters touch nothing else: no outline is built, no box computed.
    EXPECT_EQ(text.GetOutline().GetPointCount(), 0);
    EXPECT_EQ(text.GetBox(), (TRect{0, 0, 0, 0}));
  }
}

TEST(PCBTextTest, ResetKeepsFontID) {
  // Starts from a turned, mirrored text with a box of its own, so that each value checked after
  // the reset differs from what it was before.
  TPCBText text = MakeText(450000, 1);
  text.SetFontID(4);
  text.Reset();
  EXPECT_EQ(text.GetFontID(), 4);
  EXPECT_EQ(text.GetText(), "");
  EXPECT_EQ(text.GetRotation(), 0);
  EXPECT_EQ(text.GetBoxWidth(), 10000);
}

TEST(PCBTextTest, AssignCopiesAllButSelection) {
  TPCBText source = MakeText(450000, 1);
  source.SetSelected(1);
  source.SetKeepout(1);
  source.SetFontID(2);
  source.SetIsLinked(1);
  source.SetLinkID(9);
  source.SetLinkPoint({3, 4});
  source.SetLinkExtra(5);
  // The font is taken as a copy, changed and handed back with SetFont; changing the local alone
  // would leave the text as it was. Later tests edit the font in the same way.
  platform::CanvasFont font = source.GetFont();
  font.Name = "Arial";
  font.Height = -20;
  font.Color = 0x123456;
  source.SetFont(font);

  TPCBText copy;
  copy.Assign(&source);
  // The source is selected and the copy is not, so this shows that the copy keeps its own
  // selection state while the other fields follow the source.
  EXPECT_EQ(copy.GetSelected(), 0);
  EXPECT_EQ(copy.GetLayer(), kTopOverlay);
  EXPECT_EQ(copy.GetKeepout(), 1);
  EXPECT_EQ(copy.GetText(), "AB");
  EXPECT_EQ(copy.GetRotation(), 450000);
  EXPECT_EQ(copy.GetMirror(), 1);
  EXPECT_EQ(copy.GetLocation(), source.GetLocation());
  EXPECT_EQ(copy.GetBoxWidth(), 160000);
  EXPECT_EQ(copy.GetFontID(), 2);
  EXPECT_EQ(copy.GetLinkPoint(), (TPoint{3, 4}));
  EXPECT_EQ(copy.GetLinkID(), 9);
  EXPECT_EQ(copy.GetLinkExtra(), 5);
  EXPECT_EQ(copy.GetFont(), source.GetFont());
  EXPECT_EQ(copy.GetOutline().GetPoints(), source.GetOutline().GetPoints());
  EXPECT_EQ(copy.GetBox(), source.GetBox());

  // This text was never laid out. Assigning it replaces the string but leaves the four outline
  // points taken from the earlier source, so after such a copy the outline no longer belongs to
  // the new contents until the text is laid out again.
  TPCBText empty;
  copy.Assign(&empty);
  EXPECT_EQ(copy.GetText(), "") << "an empty string is copied too";
  EXPECT_EQ(copy.GetOutline().GetPointCount(), 4) << "an outline without points is not copied";
  copy.Assign(nullptr);
  EXPECT_EQ(copy.GetHeight(), 360000);
}

TEST(PCBTextTest, AssignSetsTheFontSizeAfterItsHeight) {
  // The size in points is copied after the height, so a height that the size
  // cannot express comes back as the size's height: -2 pixels is 1.5 points,
  // which rounds to 2 points, that is -3 pixels at 96 per inch.
  TPCBText source;
  platform::CanvasFont font = source.GetFont();
  font.Height = -2;
  source.SetFont(font);
  TPCBText copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.GetFont().Height, -3);
}

// Text and rotation change places while the selection flag stays with the object. Exchanging with
// null is accepted and leaves the contents alone.
TEST(PCBTextTest, ExchangeSwapsContentsButNotSelection) {
  TPCBText a = MakeText();
  TPCBText b = MakeText(900000);
  b.SetText("XYZ");
  a.SetSelected(1);
  a.Exchange(&b);
  EXPECT_EQ(a.GetText(), "XYZ");
  EXPECT_EQ(a.GetRotation(), 900000);
  EXPECT_EQ(b.GetText(), "AB");
  EXPECT_EQ(b.GetRotation(), 0);
  EXPECT_EQ(a.GetSelected(), 1);
  EXPECT_EQ(b.GetSelected(), 0);
  a.Exchange(nullptr);
  EXPECT_EQ(a.GetText(), "XYZ");
}

TEST(PCBTextTest, MakeRelativeTurnsTheAnchorBackAndKeepsRotation) {
  TPCBText text;
  text.SetLocation({1100000, 2000000});
  text.SetRotation(900000);
  // The offset (100000, 0) turned by -90 degrees gives (0, -100000), and that offset itself is
  // stored as the location. The rotation field is not reduced by the angle, so a caller that wants
  // a relative rotation too must subtract it separately.
  text.MakeRelative({1000000, 2000000}, 900000);  // 100000 right of the origin, turned back by 90 degrees
  EXPECT_EQ(text.GetLocation(), (TPoint{0, -100000}));
  EXPECT_EQ(text.GetRotation(), 900000);
}

TEST(PCBTextTest, DFontAppliesItsSettingsToAText) {
  std::unique_ptr<TDFont> font = CreateDefaultFont();
  font->SetDFontID(3);
  font->Height = -24;
  font->Style = platform::fsBold;
  TPCBText text;
  font->ApplyToText(&text);
  // The text's own height and the pixel height of its font are separate values: -24 reaches the
  // font only, while the text's height becomes 1000000.
  EXPECT_EQ(text.GetHeight(), 1000000);
  EXPECT_EQ(text.GetFontID(), 3);
  EXPECT_EQ(text.GetFont().Name, "Times New Roman");
  EXPECT_EQ(text.GetFont().Height, -24);
  EXPECT_EQ(text.GetFont().Style, platform::fsBold);
  EXPECT_EQ(text.GetFont().Charset, 50);
  // A null text is accepted, so callers need no check of their own.
  font->ApplyToText(nullptr);
}

// ---- geometry ----

TEST(PCBTextTest, CornersAtRotationsAndMirror) {
  // The corners run from the anchor along the base line, then down the cell, then back below the
  // anchor. Mirroring reverses the base line before the turn is applied: at a quarter turn the
  // corner 160000 along lies at y 2160000 plain and at 1840000 mirrored, while the cell reaches
  // right to x 1480000 in both. At 45 degrees the width gives 160000 * 0.7071 = 113137 on each
  // axis.
  struct Row {
    const char* name;
    TPoint anchor;
    std::int32_t width, height, rotation;
    std::uint8_t mirror;
    std::array<TPoint, 4> corners;
    TRect shiftedBox;  // GetShiftedBox(10, -10)
  } rows[] = {
      {"Plain", {1000000, 2000000}, 160000, 480000, 0, 0,
       {{{1000000, 2000000}, {1160000, 2000000}, {1160000, 1520000}, {1000000, 1520000}}},
       {1000010, 1999990, 1160010, 1519990}},
      {"Quarter", {1000000, 2000000}, 160000, 480000, 900000, 0,
       {{{1000000, 2000000}, {1000000, 2160000}, {1480000, 2160000}, {1480000, 2000000}}},
       {1000010, 2159990, 1480010, 1999990}},
      {"Half", {1000000, 2000000}, 160000, 480000, 1800000, 0,
       {{{1000000, 2000000}, {840000, 2000000}, {840000, 2480000}, {1000000, 2480000}}},
       {840010, 2479990, 1000010, 1999990}},
      {"Eighth", {1000000, 2000000}, 160000, 480000, 450000, 0,
       {{{1000000, 2000000}, {1113137, 2113137}, {1452548, 1773726}, {1339411, 1660589}}},
       {1000010, 2113127, 1452558, 1660579}},
      {"MirroredAtOrigin", {0, 0}, 500000, 100000, 0, 1,
       {{{0, 0}, {-500000, 0}, {-500000, -100000}, {0, -100000}}},
       {-499990, -10, 10, -100010}},
      {"MirroredQuarter", {1000000, 2000000}, 160000, 480000, 900000, 1,
       {{{1000000, 2000000}, {1000000, 1840000}, {1480000, 1840000}, {1480000, 2000000}}},
       {1000010, 1999990, 1480010, 1839990}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBText text;
    text.SetLocation(r.anchor);
    text.SetBoxWidth(r.width);
    text.SetBoxHeight(r.height);
    text.SetRotation(r.rotation);
    text.SetMirror(r.mirror);
    // No outline exists yet at this point, so both results are worked out from the stored fields
    // alone.
    EXPECT_EQ(text.GetCorners(), r.corners);
    EXPECT_EQ(text.GetShiftedBox(10, -10), r.shiftedBox);

    // The last two arguments shift the outline and the box made from it, but not the anchor; that
    // is why the expected points are the corners moved by (10, -10).
    text.UpdateOutline(nullptr, nullptr, 10, -10);
    std::vector<TPoint> outline;
    text.GetOutlinePoints(outline);
    // Stops the test here when the count is wrong, because the loop below indexes four points.
    ASSERT_EQ(outline.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(outline[i], (TPoint{r.corners[i].X + 10, r.corners[i].Y - 10}));
    EXPECT_EQ(text.GetBox(), r.shiftedBox);
  }
}

// The second argument is the highest corner index to fill, not a count: 0 writes one point. An
// array passed with index 3 or more needs room for four points. The -1 values show whether
// anything past the asked point was written.
TEST(PCBTextTest, GetCornersFillsOnlyTheAskedPoints) {
  const TPCBText text = MakeText();
  TPoint two[2] = {{-1, -1}, {-1, -1}};
  text.GetCorners(two, 0);
  EXPECT_EQ(two[0], (TPoint{1000000, 2000000}));
  EXPECT_EQ(two[1], (TPoint{-1, -1}));
  TPoint four[4]{};
  text.GetCorners(four, 7);  // never more than the four corners
  EXPECT_EQ(four[3], (TPoint{1000000, 1520000}));
}

// Edges and corners count as inside, and the extend widens the box by that many board units: the
// right edge is 1160000, so with 5000 the point 1165000 hits and 1165001 does not. For a turned
// text the distance counts along the box's own axes. The point (1440000, 2100000) lies (440000,
// 100000) from the anchor, which is about 381838 along a base line of 160000, so it misses
// although the upright bounding box holds it.
TEST(PCBTextTest, HitTestWithExtend) {
  struct Row {
    const char* name;
    std::int32_t rotation;
    TPoint point;
    std::int32_t extend;
    bool hit;
  } rows[] = {
      {"Inside", 0, {1080000, 1700000}, 0, true},
      {"OnCorner", 0, {1160000, 1520000}, 0, true},
      {"JustRight", 0, {1160001, 1700000}, 0, false},
      {"RightWithinExtend", 0, {1165000, 1700000}, 5000, true},
      {"RightBeyondExtend", 0, {1165001, 1700000}, 5000, false},
      {"AboveAnchor", 0, {1080000, 2000001}, 0, false},
      {"TurnedInside", 450000, {1200000, 1900000}, 0, true},
      // Inside the bounding box of the turned corners, outside the turned box.
      {"TurnedBoxCornerOutside", 450000, {1440000, 2100000}, 0, false},
      // 10000 and 30000 beyond the far edge of the turned box, halfway down it.
      {"TurnedWithinExtend", 450000, {1289914, 1950503}, 20000, true},
      {"TurnedBeyondExtend", 450000, {1304056, 1964645}, 20000, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const TPCBText text = MakeText(r.rotation);
    EXPECT_EQ(text.HitTest(r.point, r.extend), r.hit);
  }
}

// The result reaches a full width and a full height to both sides of the anchor: 1000000 - 160000
// = 840000 on the left and 2000000 + 480000 = 2480000 at the top. It is wider than the drawn text,
// so it holds the unturned text whichever way it is mirrored.
TEST(PCBTextTest, TransformedBoxSpansTheBoxOnEverySideOfTheAnchor) {
  const TPCBText text = MakeText();
  EXPECT_EQ(text.GetTransformedBox(0, 0, 0, 0), (TRect{840000, 2480000, 1160000, 1520000}));
  // Moved by (100, 0), turned 90 degrees about (100, 0): the anchor goes to (-1999900, 1000000).
  EXPECT_EQ(text.GetTransformedBox(100, 0, 900000, 0), (TRect{-2159900, 1480000, -1839900, 520000}));
}

// The outline and box move together with the anchor, with no new layout. Point 2 is the corner
// opposite the anchor, (1160000, 1520000) before the move.
TEST(PCBTextTest, MoveByMovesAnchorOutlineAndBox) {
  TPCBText text = MakeText();
  text.MoveBy(-1000000, 500);
  EXPECT_EQ(text.GetLocation(), (TPoint{0, 2000500}));
  EXPECT_EQ(text.GetOutline().GetPoints()[2], (TPoint{160000, 1520500}));
  EXPECT_EQ(text.GetBox(), (TRect{0, 2000500, 160000, 1520500}));
}

// The angle is given in degrees and the stored rotation in ten-thousandths of a degree. With the
// about-anchor flag the centre is ignored and the anchor stays put. The sum is brought back into
// one turn: 0 - 900000 becomes 2700000, and 2700000 + 1800000 = 4500000 becomes 900000.
TEST(PCBTextTest, Rotate) {
  struct Row {
    const char* name;
    TPoint centre;
    double angle;
    std::uint8_t aboutAnchor;
    std::int32_t startRotation;
    TPoint anchor;
    std::int32_t rotation;
    TRect box;
  } rows[] = {
      {"AboutOrigin", {0, 0}, 90, 0, 0, {-2000000, 1000000}, 900000, {-2000000, 1160000, -1520000, 1000000}},
      {"AboutAnchor", {0, 0}, 90, 1, 0, {1000000, 2000000}, 900000, {1000000, 2160000, 1480000, 2000000}},
      {"BackwardWraps", {1000000, 2000000}, -90, 0, 0, {1000000, 2000000}, 2700000,
       {520000, 2000000, 1000000, 1840000}},
      {"PastFullTurn", {1000000, 2000000}, 180, 0, 2700000, {1000000, 2000000}, 900000,
       {1000000, 2160000, 1480000, 2000000}},
      {"ZeroAngleDoesNothing", {0, 0}, 0, 0, 0, {1000000, 2000000}, 0, {1000000, 2000000, 1160000, 1520000}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBText text = MakeText(r.startRotation);
    text.Rotate(r.centre.X, r.centre.Y, r.angle, r.aboutAnchor);
    EXPECT_EQ(text.GetLocation(), r.anchor);
    EXPECT_EQ(text.GetRotation(), r.rotation);
    // This first check sees the box as Rotate left it, before the outline is rebuilt from the
    // fields below, so an outline that drifts from the stored rotation shows up.
    EXPECT_EQ(text.GetBox(), r.box);
    // The turned outline is the box the new rotation gives.
    text.UpdateOutline(nullptr, nullptr, 0, 0);
    EXPECT_EQ(text.GetBox(), r.box);
  }
}

// ---- drawing context needed from here on ----

TEST_F(PCBTextDrawTest, MeasureTakesTheBoxFromTheCanvas) {
  TPCBText text = MakeText();
  text.SetText("ABC");
  // A width that cannot be the measured one, so the check further down shows that measuring
  // replaced it.
  text.SetBoxWidth(1);
  platform::CanvasFont font = text.GetFont();
  font.Style = platform::fsItalic;
  text.SetFont(font);
  // With a canvas and a view given, the call measures the string first and only then lays out the
  // outline; with null for both it would have kept the width of 1.
  text.UpdateOutline(&buffer, &view, 0, 0);
  // Measured at 1000 points at 96 per inch: a font 1333 pixels tall, 8 pixels
  // per character on this canvas; scaled by the height (360000) over 1000.
  EXPECT_TRUE(HasInOrder(buffer.Lines(), {"Font \"Times New Roman\" h=-1333 ppi=96 style=I esc=0 orient=0 color=0 "
                                          "pitch=Default charset=1"}));
  // Three characters of 8 pixels are 24, and 24 * 360000 / 1000 = 8640. The height is 1333 *
  // 360000 / 1000 = 479880, slightly under 480000 because the font height in pixels was rounded
  // down.
  EXPECT_EQ(text.GetBoxWidth(), 8640);
  EXPECT_EQ(text.GetBoxHeight(), 479880);
  EXPECT_EQ(text.GetTextWidth(), 1);  // the box in this view's pixels
  EXPECT_EQ(text.GetTextHeight(), 48);
  EXPECT_EQ(text.GetBox(), (TRect{1000000, 2000000, 1008640, 1520120}));
  // The box does not follow the view: measured again zoomed far out (a whole
  // 1000 pixels for 100 times the area, the text under a pixel tall) it is the same.
  TSchPCBView far{1};
  far.Init(1000, 1000);
  far.SetViewArea(0, 1000000000, 1000000000, 0);
  far.SetClientSize(1000, 1000);
  text.Measure(buffer, far);
  EXPECT_EQ(text.GetBoxWidth(), 8640);
  EXPECT_EQ(text.GetBoxHeight(), 479880);
  EXPECT_EQ(text.GetBox(), (TRect{1000000, 2000000, 1008640, 1520120}));
}

// A text measured alone (as the frame measures one after an edit or an undo)
// is laid out from its new extents: never laid out before, or turned and moved
// since, its outline and box are those of the text as it is drawn now.
TEST_F(PCBTextDrawTest, MeasureLaysTheTextOut) {
  for (const std::uint8_t mirror : {std::uint8_t{0}, std::uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(mirror));
    TPCBText text;
    text.SetLayer(kTopOverlay);
    text.SetText("ABC");
    text.SetLocation({1000000, 2000000});
    text.SetRotation(900000);
    text.SetMirror(mirror);
    EXPECT_EQ(text.GetOutline().GetPointCount(), 0);
    text.Measure(buffer, view);
    // A copy laid out again from the measured box size must give the same points, which shows that
    // Measure finished with a layout from the new size and not from the default one.
    TPCBText expected = text;
    expected.UpdateOutline(nullptr, nullptr, 0, 0);
    ASSERT_EQ(text.GetOutline().GetPointCount(), 4);
    EXPECT_EQ(text.GetOutline().GetPoints(), expected.GetOutline().GetPoints());
    // Turned a quarter: 8640 along the base line goes up, 479880 down the cell
    // goes right (left of the anchor when mirrored).
    const TRect box = mirror == 0 ? TRect{1000000, 2008640, 1479880, 2000000}
                                  : TRect{1000000, 2000000, 1479880, 1991360};
    // Mirroring reverses the base line before the quarter turn, so it runs down from the anchor,
    // 2000000 - 8640 = 1991360, while the cell still reaches right to 1479880.
    EXPECT_EQ(text.GetBox(), box);
  }
}

// The rotations in the table follow two cases. Multiples of a quarter turn are kept as they are;
// any other angle becomes 1800000 minus itself, brought into range: 450000 gives 1350000, and
// 2000000 gives -200000, stored as 3400000. Layers without a partner on the other side stay where
// they are.
TEST_F(PCBTextDrawTest, FlipTakesTheLayerThroughTheFlipMap) {
  struct Row {
    const char* name;
    std::int32_t layer, flippedLayer;
    std::int32_t rotation, flippedRotation;
  } rows[] = {
      {"TopOverlay", kTopOverlay, kBottomOverlay, 450000, 1350000},
      {"BottomOverlay", kBottomOverlay, kTopOverlay, 0, 0},
      {"TopCopper", kTopLayer, kBottomLayer, 1800000, 1800000},
      {"MechanicalStays", kFirstMechanical, kFirstMechanical, 900000, 900000},
      {"KeepoutStays", kKeepoutLayer, kKeepoutLayer, 2700000, 2700000},
      {"OffQuarterWraps", kTopSolder, kBottomSolder, 2000000, 3400000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBText text = MakeText(r.rotation);
    text.SetLayer(r.layer);
    const std::array<TPoint, 4> before = text.GetCorners();
    // The flip mirrors about the vertical line through the given point, so x changes sign here and
    // y is kept.
    text.Flip({0, 0});
    EXPECT_EQ(text.GetLayer(), r.flippedLayer);
    EXPECT_EQ(text.GetRotation(), r.flippedRotation);
    EXPECT_EQ(text.GetLocation(), (TPoint{-1000000, 2000000}));
    EXPECT_EQ(text.GetMirror(), 1);
    // The outline is laid out with the mirror flag turned: it holds the corners of
    // the mirrored text at the new anchor and rotation, on the side where the
    // text is now drawn.
    TPCBText mirrored = MakeText(r.flippedRotation, 1);
    mirrored.SetLocation({-1000000, 2000000});
    mirrored.UpdateOutline(nullptr, nullptr, 0, 0);
    EXPECT_EQ(text.GetOutline().GetPoints(), mirrored.GetOutline().GetPoints());
    TRect box;
    mirrored.GetOutline().GetBox(box);
    EXPECT_EQ(text.GetBox(), box);

    // Flipping about the same point again must undo everything, for example 1800000 - 1350000 =
    // 450000.
    text.Flip({0, 0});
    EXPECT_EQ(text.GetLayer(), r.layer);
    EXPECT_EQ(text.GetRotation(), r.rotation);
    EXPECT_EQ(text.GetLocation(), (TPoint{1000000, 2000000}));
    EXPECT_EQ(text.GetMirror(), 0);
    EXPECT_EQ(text.GetCorners(), before);
  }
}

TEST_F(PCBTextDrawTest, DrawsThroughTheDrawingLayer) {
  TPCBText text = MakeText();
  // CanvasSel 1 sends the drawing to the buffer canvas and 0 to the window. The text height of
  // 360000 is 36 pixels in this view and is used as a font size of 36 points, which at 96 per inch
  // is 36 * 96 / 72 = 48, logged as h=-48.
  text.Draw({.CanvasSel = 1});
  EXPECT_TRUE(HasInOrder(buffer.Lines(), {"Pen 65535 1 Solid Copy", "BkMode Transparent",
                                          "Font \"Times New Roman\" h=-48 ppi=96 style=- esc=0 orient=0 "
                                          "color=65535 pitch=Default charset=1",
                                          "TextOut 100 800 AB"}));
  EXPECT_TRUE(window.Lines().empty());
}

// A linked text draws the dotted leader to its link point only while it is
// selected itself: a selected component draws its texts unselected, in the
// selection colour, and its erase (the same drawing in the board's colour)
// cannot take a black leader away again.
TEST_F(PCBTextDrawTest, TheLeaderOnlyWhileTheTextIsSelected) {
  TPCBText text = MakeText();
  text.SetIsLinked(1);
  text.SetLinkPoint({500000, 1000000});
  for (const std::uint8_t selected : {0, 1}) {
    SCOPED_TRACE(selected == 1 ? "selected" : "its component selected");
    buffer.Clear();
    text.SetSelected(selected);
    // Both rounds pass the same alternate colour, so the text's own selection flag is the one
    // thing that can make the leader appear or not.
    text.Draw({.CanvasSel = 1, .AltColour = RGB(0, 255, 0), .UseAlt = 1});
    EXPECT_TRUE(HasInOrder(buffer.Lines(), {"TextOut 100 800 AB"}));
    // The link point (500000, 1000000) is pixel (50, 900). The leader must be missing in the
    // unselected round, so the result of the search is compared with the flag.
    EXPECT_EQ(HasInOrder(buffer.Lines(), {"Pen 0 1 Dot Copy", "MoveTo 100 800", "LineTo 50 900"}), selected == 1);
  }
}

// Each row changes the fixture, the text or the draw arguments and then draws once. The limit for
// small texts lies at the rounding: 14999 is 1.4999 pixels and becomes 1, which is skipped, while
// 15000 becomes 2 and is drawn. A mirrored text is traced as a path, and its points are reflected
// about the anchor, so two cells of 8 pixels end at x 92 and 84 instead of 108 and 116.
TEST_F(PCBTextDrawTest, DrawCases) {
  struct Row {
    const char* name;
    std::function<void(PCBTextDrawTest&, TPCBText&, TShapeDrawArgs&)> prepare;
    std::vector<std::string> expected;  // in order in the buffer's log; empty: nothing drawn
  } rows[] = {
      {"Turned", [](auto&, auto& t, auto&) { t.SetRotation(900000); },
       {"Font \"Times New Roman\" h=-48 ppi=96 style=- esc=900 orient=900 color=65535 pitch=Default charset=1",
        "TextOut 100 800 AB"}},
      // The anchor turns about (DX, DY) = (0, 0) too: (1000000, 2000000) goes to
      // (-707107, 2121320), which the cull window is widened to hold.
      {"RotationArgumentAddsToOwn",
       [](auto& f, auto& t, auto& a) {
         // The two angles add up to 900000, a quarter turn, so the font is the same as in the row
         // above; the position differs because the argument also turns the anchor.
         t.SetRotation(450000), a.Rotation = 450000;
         f.edges.Left = -10000000;
       },
       {"Font \"Times New Roman\" h=-48 ppi=96 style=- esc=900 orient=900 color=65535 pitch=Default charset=1",
        "TextOut -71 788 AB"}},
      {"Offset", [](auto&, auto&, auto& a) { a.DX = 20000, a.DY = -10000; }, {"TextOut 102 801 AB"}},
      {"Selected", [](auto&, auto& t, auto&) { t.SetSelected(1); }, {"Pen 65280 1 Solid Copy", "TextOut 100 800 AB"}},
      {"AltColour", [](auto&, auto&, auto& a) { a.UseAlt = 1, a.AltColour = RGB(255, 0, 0); },
       {"Pen 255 1 Solid Copy", "TextOut 100 800 AB"}},
      {"Ghost", [](auto&, auto&, auto& a) { a.Ghost = 1; }, {"Pen 16777215 1 Solid Copy", "TextOut 100 800 AB"}},
      {"MirroredTracedAsPath", [](auto&, auto& t, auto&) { t.SetMirror(1); },
       {"Brush 65535 Solid", "BeginPath", "TextOut 100 800 AB", "EndPath", "BeginPath", "MoveTo 100 800",
        "LineTo 92 800", "LineTo 92 848", "LineTo 100 800", "MoveTo 92 800", "LineTo 84 800", "LineTo 84 848",
        "LineTo 92 800", "EndPath", "FillPath"}},
      // Moved to x = 1500000 and mirrored about x = 500000, on the bottom overlay.
      {"FlipArgumentTakesFlipLayer", [](auto&, auto&, auto& a) { a.Flip = 1, a.DX = 500000; },
       {"Pen 16711680 1 Solid Copy", "TextOut -50 800 AB"}},
      {"OutputMirroredLayer",
       [](auto& f, auto&, auto&) {
         f.stack.GetLayer(kTopOverlay)->SetMirror(1);
         // The mirrored text lands at x = -1000000, left of the usual cull window. Without this
         // widening nothing would be drawn, as the next row shows.
         f.edges.Left = -10000000;
       },
       {"TextOut -100 800 AB"}},
      // Mirrored to x = -1000000, out of the cull window: culled where it is drawn.
      {"OutputMirroredCulled", [](auto& f, auto&, auto&) { f.stack.GetLayer(kTopOverlay)->SetMirror(1); }, {}},
      {"CulledByBox", [](auto&, auto& t, auto&) { t.MoveBy(20000000, 0); }, {}},
      {"ForceSkipsCulling", [](auto&, auto& t, auto& a) { t.MoveBy(0, 20000000), a.Force = 1; },
       {"TextOut 100 -1200 AB"}},
      // Drawn moved, a text is culled where it is drawn, not where it stands.
      {"CulledWhereDrawn", [](auto&, auto& t, auto& a) { t.MoveBy(20000000, 0), a.DX = -20000000; },
       {"TextOut 100 800 AB"}},
      {"CulledWhereDrawnAway", [](auto&, auto&, auto& a) { a.DX = 20000000; }, {}},
      {"HiddenStrings", [](auto& f, auto&, auto&) { f.drawMode.SetStringsMode(dmHidden); }, {}},
      {"ModeArgumentNotUsed", [](auto&, auto&, auto& a) { a.Mode = dmHidden; }, {"TextOut 100 800 AB"}},
      {"OnePixelTooSmall", [](auto&, auto& t, auto&) { t.SetHeight(14999); }, {}},
      {"TwoPixelsDrawn", [](auto&, auto& t, auto&) { t.SetHeight(15000); }, {"TextOut 100 800 AB"}},
      {"LayerHidden", [](auto& f, auto&, auto&) { f.stack.GetLayer(kTopOverlay)->SetVisible(0); }, {}},
      {"LayerNotEnabled", [](auto& f, auto&, auto&) { f.stack.GetLayer(kTopOverlay)->SetEnabled(0); }, {}},
      {"NoDrawMode", [](auto&, auto&, auto&) { DrawingContext.CurrentDrawMode = nullptr; }, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Rows may null a context pointer or switch a layer off, so the context is built anew for each
    // row instead of once for the test.
    SetUp();
    buffer.Clear();
    TPCBText text = MakeText();
    TShapeDrawArgs args{.CanvasSel = 1};
    r.prepare(*this, text, args);
    text.Draw(args);
    // An empty list means that the log must hold no line at all. This needs its own check, because
    // the ordered search succeeds on an empty list whatever was drawn.
    if (r.expected.empty()) {
      EXPECT_TRUE(buffer.Lines().empty());
    } else {
      EXPECT_TRUE(HasInOrder(buffer.Lines(), r.expected));
    }
    EXPECT_TRUE(window.Lines().empty());
    TearDown();
    // These three survive SetUp, which does not touch the layer's mirror flag, the strings mode or
    // the cull edges. A new row that changes other fixture state must have it restored here too,
    // or the rows after it will inherit the change.
    stack.GetLayer(kTopOverlay)->SetMirror(0);
    drawMode.SetStringsMode(dmFinal);
    edges = {0, 10000000, 10000000, 0};
  }
}

TEST_F(PCBTextDrawTest, RecordedIntoTheDisplayList) {
  TPCBText text = MakeText(900000, 1);
  stack.SetCurrentLayer(kTopOverlay);
  // While recording is on, the draw adds an item to the current list. The second toggle at the end
  // switches recording off again, so that later tests draw in the normal way.
  ToggleRecording();
  text.Draw({.CanvasSel = 1});
  const TShowAllDoc& list = *DrawingContext.CurrentList;
  ASSERT_EQ(list.GetTopTexts().size(), 1u);
  const TTextDraw& item = list.GetTopTexts()[0];
  EXPECT_EQ(item.Text, "AB");
  // Position and size are kept in the view's pixels, 360000 / 10000 = 36 for the font, while the
  // angle stays in the text's own units.
  EXPECT_EQ(item.X, 100);
  EXPECT_EQ(item.Y, 800);
  EXPECT_EQ(item.Angle, 900000);
  EXPECT_EQ(item.Mirror, 1);
  EXPECT_EQ(item.FontSize, 36);
  ToggleRecording();
}

TEST_F(PCBTextDrawTest, DirectDrawUsesARotatedFontAndKeepsTheCanvasFont) {
  TPCBText text = MakeText(900000);
  // The second argument asks for the direct way of drawing. The offset of 10000 is one pixel,
  // hence 101. The whole log is compared, so an additional line would fail too.
  text.Draw({.CanvasSel = 0, .DX = 10000}, 1);
  EXPECT_EQ(window.Lines(),
            (std::vector<std::string>{
                "BkMode Transparent",
                "Font \"Times New Roman\" h=-48 ppi=96 style=- esc=0 orient=0 color=0 pitch=Default charset=1",
                "Font \"Times New Roman\" h=-48 ppi=96 style=- esc=900 orient=900 color=0 pitch=Default charset=1",
                "TextOut 101 800 AB"}));
  EXPECT_TRUE(buffer.Lines().empty());
  // The text font took the canvas font's settings: its height is now the screen's.
  EXPECT_EQ(text.GetFont().Height, -48);
  // The escapement of 900, in tenths of a degree, belongs to the font used for drawing; the text's
  // own font keeps 0, so the turn is not applied twice on the next draw.
  EXPECT_EQ(text.GetFont().Escapement, 0);
}

TEST_F(PCBTextDrawTest, DirectDrawScalesTheSizeToTheCanvasResolution) {
  TPCBText text = MakeText();
  platform::CanvasFont font = text.GetFont();
  // This resolution belongs to the text's font and differs from the canvas's 96. The size is
  // scaled by the ratio, 36 * 144 / 96 = 54 points, which is 54 * 96 / 72 = 72 pixels.
  font.PixelsPerInch = 144;
  text.SetFont(font);
  // 36 points at 144 per inch, given to a 96 per inch canvas font as 54 points.
  text.Draw({.CanvasSel = 1, .Force = 1}, 1);
  EXPECT_TRUE(HasInOrder(buffer.Lines(), {"Font \"Times New Roman\" h=-72 ppi=96 style=- esc=0 orient=0 color=0 "
                                          "pitch=Default charset=1",
                                          "TextOut 100 800 AB"}));
}

TEST_F(PCBTextDrawTest, DrawOnCanvasRestoresThePenAndBrush) {
  TPCBText text = MakeText();
  text.SetSelected(1);
  text.SetIsLinked(1);
  text.SetLinkPoint({500000, 1000000});
  RecordingCanvas gerber(1000, 1000);
  // All five settings get values that the drawing itself does not leave behind, so a setting that
  // is not restored is noticed.
  gerber.SetPenColor(RGB(1, 2, 3));
  gerber.SetPenWidth(3);
  gerber.SetPenStyle(platform::PenStyle::Dash);
  gerber.SetBrushColor(RGB(4, 5, 6));
  gerber.SetBrushStyle(platform::BrushStyle::Clear);
  // Drops the log lines that the setup produced. The pen and brush stay set: the first expected
  // line still shows the colour 1 + 2 * 256 + 3 * 65536 = 197121 and the dash style.
  gerber.Clear();
  text.DrawOnCanvas(&gerber, &view, 0, 0, {1000000, 2000000}, 0, 0, 0, 0);
  EXPECT_TRUE(HasInOrder(gerber.Lines(), {"Pen 197121 1 Dash Copy",
                                          "Font \"Times New Roman\" h=-48 ppi=96 style=- esc=0 orient=0 "
                                          "color=65280 pitch=Default charset=1",
                                          "Pen 65280 1 Solid Copy", "BkMode Transparent", "TextOut 100 800 AB",
                                          "Pen 0 1 Dot Copy", "MoveTo 100 800", "LineTo 50 900"}));
  EXPECT_EQ(gerber.GetPenColor(), RGB(1, 2, 3));
  EXPECT_EQ(gerber.GetPenWidth(), 3);
  EXPECT_EQ(gerber.GetPenStyle(), platform::PenStyle::Dash);
  EXPECT_EQ(gerber.GetBrushColor(), static_cast<platform::TColor>(RGB(4, 5, 6)));
  EXPECT_EQ(gerber.GetBrushStyle(), platform::BrushStyle::Clear);
  // Unlike the direct way of drawing, which leaves the screen's height in the text's font, this
  // one works without changing it.
  EXPECT_EQ(text.GetFont().Height, -11) << "the text font is left as it was";

  gerber.Clear();
  text.SetSelected(0);
  // The alternate colour wins here over both the ghost's white and the flip layer's own blue, so
  // the pen is 255, plain red.
  text.DrawOnCanvas(&gerber, &view, 1, 0, {1000000, 2000000}, 0, RGB(255, 0, 0), 1, 1);
  EXPECT_TRUE(HasInOrder(gerber.Lines(), {"Pen 255 1 Solid Copy", "TextOut 100 800 AB"}))
      << "a ghost in AltColour, on the flip layer";
  EXPECT_FALSE(HasInOrder(gerber.Lines(), {"MoveTo 100 800"})) << "no link line unless selected";

  gerber.Clear();
  // Without a draw mode the call returns before it touches the canvas, so not even the pen is set
  // or restored in the log.
  DrawingContext.CurrentDrawMode = nullptr;
  text.DrawOnCanvas(&gerber, &view, 0, 0, {1000000, 2000000}, 0, 0, 0, 0);
  EXPECT_TRUE(gerber.Lines().empty());
}

TEST_F(PCBTextDrawTest, RefreshScreenAreaCopiesTheWidenedBox) {
  TPCBText text = MakeText();
  // Box (0, 3000000, 2160000, 520000): pixels (0, 700, 216, 948) scaled by 0.9 and 1.1.
  text.RefreshScreenArea(1000, 0, 0, 0, 0);
  EXPECT_EQ(window.Lines(), (std::vector<std::string>{"CopyRect 0 630 238 1043 from 0 630 238 1043"}));

  window.Clear();
  text.SetIsLinked(1);
  text.RefreshScreenArea(1000, 0, 0, 0, 0);
  EXPECT_EQ(window.Lines().size(), 1u) << "the link box only while selected";

  window.Clear();
  text.SetSelected(1);
  text.SetLinkPoint({3000000, 1000000});
  // The second copy covers the leader. Its pixels (100, 800, 300, 900) are scaled by 0.9 and 1.1
  // but do not get the margin of 1000000, hence (90, 720, 330, 990).
  text.RefreshScreenArea(1000, 0, 0, 0, 0);
  // Box of anchor and link point (1000000, 2000000, 3000000, 1000000).
  EXPECT_EQ(window.Lines(), (std::vector<std::string>{"CopyRect 0 630 238 1043 from 0 630 238 1043",
                                                      "CopyRect 90 720 330 990 from 90 720 330 990"}));
}

// A text that ends up selected is put in the list, even when the point missed it and it was
// selected before. Without the single flag a hit on a selected text switches it off. The all flag
// ignores the point, but a box width of zero still rules the text out, as does a layer that is not
// selectable. The extend of 40000 reaches exactly from the right edge 1160000 to 1200000.
TEST_F(PCBTextDrawTest, SelectAtPoint) {
  struct Row {
    const char* name;
    std::uint8_t selected, allFlag, singleFlag;
    TPoint point;
    std::int32_t extend, boxWidth;
    std::uint8_t selectable;
    std::uint8_t selectedAfter;
    std::size_t listed;
  } rows[] = {
      {"HitSelects", 0, 0, 1, {1080000, 1700000}, 0, 160000, 1, 1, 1},
      {"MissLeavesIt", 0, 0, 1, {1200000, 1700000}, 0, 160000, 1, 0, 0},
      {"ExtendMakesTheMissAHit", 0, 0, 1, {1200000, 1700000}, 40000, 160000, 1, 1, 1},
      {"ToggleOffSelected", 1, 0, 0, {1080000, 1700000}, 0, 160000, 1, 0, 0},
      {"MissKeepsSelectedInList", 1, 0, 0, {0, 0}, 0, 160000, 1, 1, 1},
      {"AllSelects", 0, 1, 0, {0, 0}, 0, 160000, 1, 1, 1},
      {"ZeroBoxWidthNever", 0, 1, 0, {0, 0}, 0, 0, 1, 0, 0},
      {"ZeroBoxWidthHitNever", 0, 0, 1, {1000000, 1700000}, 0, 0, 1, 0, 0},
      {"LayerNotSelectable", 0, 0, 1, {1080000, 1700000}, 0, 160000, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    window.Clear();
    buffer.Clear();
    stack.GetLayer(kTopOverlay)->SetSelectable(r.selectable);
    TPCBText text = MakeText();
    text.SetSelected(r.selected);
    // Set after the text was laid out, so the outline keeps its width while the field says zero;
    // the field is what bars the selection.
    text.SetBoxWidth(r.boxWidth);
    std::vector<TPCBText*> list;
    text.SelectAtPoint(list, r.allFlag, r.point, r.singleFlag, r.extend);
    EXPECT_EQ(text.GetSelected(), r.selectedAfter);
    EXPECT_EQ(list.size(), r.listed);
    if (r.selected == 0 && r.selectedAfter == 1) {
      EXPECT_TRUE(HasInOrder(window.Lines(), {"Pen 65280 1 Solid Copy", "TextOut 100 800 AB"}))
          << "drawn at once on the window in the selection colour";
    }
    // Switching off first redraws the text in its layer's colour on the buffer and then copies
    // that area to the window. The copied rectangle is the one that a refresh with a margin of
    // 1000 gives.
    if (r.selected == 1 && r.selectedAfter == 0) {
      EXPECT_TRUE(HasInOrder(buffer.Lines(), {"Pen 65535 1 Solid Copy", "TextOut 100 800 AB"}));
      EXPECT_TRUE(HasInOrder(window.Lines(), {"CopyRect 0 630 238 1043 from 0 630 238 1043"}));
    }
  }
}

// The inside mode matches a text whose whole box lies in the rectangle, edges included; one unit
// less on the left, 1000001, no longer holds it. With the inside mode off, the texts not held
// match instead. In select mode a match is selected and listed and the others are deselected; in
// deselect mode a match is deselected and the others keep their state without being listed.
TEST_F(PCBTextDrawTest, SelectInRectUsesTheCornerBox) {
  struct Row {
    const char* name;
    std::int32_t rotation;
    TRect rect;
    std::uint8_t insideMode, selectMode, selected;
    std::uint8_t selectedAfter;
    std::size_t listed;
  } rows[] = {
      {"ContainsBox", 0, {1000000, 2000000, 1160000, 1520000}, 1, 1, 0, 1, 1},
      {"CutsBox", 0, {1000001, 2000000, 1160000, 1520000}, 1, 1, 0, 0, 0},
      {"CutsBoxDeselects", 0, {1000001, 2000000, 1160000, 1520000}, 1, 1, 1, 0, 0},
      {"TurnedBoxContained", 900000, {1000000, 2160000, 1480000, 2000000}, 1, 1, 0, 1, 1},
      {"TurnedBoxNotInUnturnedRect", 900000, {1000000, 2000000, 1160000, 1520000}, 1, 1, 0, 0, 0},
      {"OutsideModeSelectsTheOthers", 0, {0, 100, 100, 0}, 0, 1, 0, 1, 1},
      {"DeselectModeDeselectsMatch", 0, {0, 3000000, 3000000, 0}, 1, 0, 1, 0, 0},
      {"DeselectModeLeavesOthers", 0, {0, 100, 100, 0}, 1, 0, 1, 1, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TPCBText text = MakeText(r.rotation);
    text.SetSelected(r.selected);
    // Empty at the start of each row, so its size afterwards tells whether this call added the
    // text.
    std::vector<TPCBText*> list;
    text.SelectInRect(list, r.rect, r.insideMode, r.selectMode);
    EXPECT_EQ(text.GetSelected(), r.selectedAfter);
    EXPECT_EQ(list.size(), r.listed);
  }
}

}  // namespace
}  // namespace board
