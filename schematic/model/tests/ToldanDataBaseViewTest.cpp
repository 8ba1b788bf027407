/*
 * Checks how a sheet draws itself and how the objects on it are selected. The drawing tests record
 * canvas calls as text and compare them with lines built by sending world coordinates through the
 * same view. The selection tests turn world points into client pixels, then look both at the
 * selected flags on the sheet's objects and at a second database that serves as the selection. The
 * drawing window is shared state outside the fixtures, so each fixture clears it before a test.
 * Objects are added to the sheet first and from then on reached through its getters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/RecordingCanvas.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/ToldanDataBase.h"
#include "SchTestView.h"
#include "SheetBuild.h"

namespace schematic {
namespace {

using schtest::MakeComponent;
using schtest::MakeLine;

// A view of `perPixel` world units a pixel, world (0, 0) at the bottom-left of a
// 1000 x 1000 client.
TSchPCBView BottomLeftView(double perPixel) {
  TSchPCBView view;
  view.Init(1000, 1000);
  // The area is given as left, top, right, bottom, with the larger value at the top because world
  // y grows upward. Spreading 1000 * perPixel units over 1000 pixels fixes the scale.
  view.SetViewArea(0, 1000 * perPixel, 1000 * perPixel, 0);
  view.SetClientSize(1000, 1000);
  return view;
}

// Searching backwards from position 0 can match only at the very front of a line, so a prefix
// appearing further along is not counted.
std::size_t CountPrefix(const std::vector<std::string>& log, const std::string& prefix) {
  return static_cast<std::size_t>(
      std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Fixture for drawing. The settings are declared ahead of the sheet that is given their address,
// so they are still alive while the sheet is destroyed. The drawing window is cleared on the way
// out too, because one of the tests narrows it.
class SheetDrawTest : public ::testing::Test {
 protected:
  // A new sheet takes its grid from the settings once; the tests then set their own.
  SheetDrawTest() {
    ClearDrawWindowRect();
    sheet.SetSettings(&settings);
  }
  ~SheetDrawTest() override { ClearDrawWindowRect(); }
  // Draws the sheet area, grid and border, but not the objects on the sheet. The log is cleared on
  // every call, so a test can draw at several scales or settings and count just the last frame.
  void DrawFrame(double perPixel) {
    view = BottomLeftView(perPixel);
    sheet.SetCanvas(&canvas, &view);
    canvas.Clear();
    sheet.DrawSheetArea();
    sheet.DrawGridAndBorder();
  }
  std::int32_t X(std::int32_t x) const { return view.ToScreenX(x); }
  // The view counts y up from the bottom and the canvas counts down from the top, hence the flip.
  // At 100000 units a pixel, world y 1000000 is 10 for the view and 990 on the canvas.
  std::int32_t Y(std::int32_t y) const { return 1000 - view.ToScreenY(y); }
  std::string Move(std::int32_t x, std::int32_t y) const {
    return "MoveTo " + std::to_string(X(x)) + " " + std::to_string(Y(y));
  }
  std::string LineTo(std::int32_t x, std::int32_t y) const {
    return "LineTo " + std::to_string(X(x)) + " " + std::to_string(Y(y));
  }

  TSchiniData settings;
  TToldanDataBase sheet;
  TSchPCBView view;
  platform::RecordingCanvas canvas{1000, 1000};
};

TEST_F(SheetDrawTest, ZoneBandsAndDivisions) {
  struct Case {
    std::uint8_t style;
    std::int32_t band;
  };
  for (const Case c : {Case{4, 4000000}, Case{0, 2000000}, Case{3, 3000000}}) {
    sheet.GetOption()->SetStandardStyle(c.style);
    // With the grid off, its lines cannot enter the MoveTo count at the end of the loop.
    sheet.GetOption()->GetGridGroup()->SetVisibleEnabled(0);
    DrawFrame(1000000);
    const std::int32_t l = sheet.GetSheetLeft(), r = sheet.GetSheetRight();
    const std::int32_t b = sheet.GetSheetBottom(), t = sheet.GetSheetTop();
    const std::int32_t w = c.band;
    // The inner border is one closed polyline: five points from the top left through the top right
    // and back to the start, each moved inwards by the band width.
    const std::string inner = "Polyline " + std::to_string(X(l + w)) + " " + std::to_string(Y(t - w)) + " " +
                              std::to_string(X(r - w)) + " " + std::to_string(Y(t - w)) + " " +
                              std::to_string(X(r - w)) + " " + std::to_string(Y(b + w)) + " " +
                              std::to_string(X(l + w)) + " " + std::to_string(Y(b + w)) + " " +
                              std::to_string(X(l + w)) + " " + std::to_string(Y(t - w));
    EXPECT_TRUE(schtest::HasLine(canvas.Lines(), inner)) << "style " << int(c.style);
    // Three divisions a side: along y from the bottom, along x from the right.
    for (int k = 1; k <= 3; ++k) {
      // The step is a quarter of the side. For style 0 that is 76000000 / 4 = 19000000 upward from
      // the bottom and 115000000 / 4 = 28750000 leftward from the right edge. Each division gives
      // a mark on both opposite sides.
      const std::int32_t y = b + k * ((t - b) / 4);
      const std::int32_t x = r - k * ((r - l) / 4);
      EXPECT_TRUE(schtest::HasInOrder(canvas.Lines(), {Move(l, y), LineTo(l + w, y), Move(r, y), LineTo(r - w, y)}));
      EXPECT_TRUE(schtest::HasInOrder(canvas.Lines(), {Move(x, t), LineTo(x, t - w), Move(x, b + w), LineTo(x, b)}));
    }
    // Three divisions on each of four sides make 12 marks, so an extra or missing one shows up
    // even if the expected ones are in order.
    EXPECT_EQ(CountPrefix(canvas.Lines(), "MoveTo"), 12u) << "style " << int(c.style);
  }
}

TEST_F(SheetDrawTest, NoBorderDrawsNoBorderZonesOrInnerBorder) {
  sheet.GetOption()->SetShowBorder(0);
  sheet.GetOption()->GetGridGroup()->SetVisibleEnabled(0);
  DrawFrame(100000);
  EXPECT_EQ(CountPrefix(canvas.Lines(), "Polyline"), 0u);
  EXPECT_EQ(CountPrefix(canvas.Lines(), "MoveTo"), 0u);
  EXPECT_EQ(CountPrefix(canvas.Lines(), "FillRect"), 1u) << "the sheet area is still filled";
}

TEST_F(SheetDrawTest, GridAsLinesAtThreePixelsAndNotAsDots) {
  // The border is off so that the zone marks, which also begin with MoveTo, do not add to the
  // number of grid lines.
  sheet.GetOption()->SetShowBorder(0);
  sheet.GetOption()->GetGridGroup()->SetVisibleGrid(1000000);
  DrawFrame(1000000.0 / 3);
  ASSERT_EQ(view.ToScreenLength(1000000), 3);
  // A4 landscape, band 2000000: a line per grid step from 2000000 to the band's inside.
  EXPECT_EQ(CountPrefix(canvas.Lines(), "MoveTo"), 112u + 73u);
  // Grid style 0 asks for dots, and the sheet picks up the change without a second SetSettings. A
  // step of 3 pixels gives no dots at all; a step of 4 gives one ellipse per crossing, 112 * 73 =
  // 8176.
  settings.SetGridStyle(0);
  DrawFrame(1000000.0 / 3);
  EXPECT_EQ(CountPrefix(canvas.Lines(), "Ellipse"), 0u);
  DrawFrame(1000000.0 / 4);
  EXPECT_EQ(CountPrefix(canvas.Lines(), "Ellipse"), 112u * 73u) << "dots from 4 pixels on";
}

TEST_F(SheetDrawTest, FirstGridLineAtTheLargestMultipleNotAboveTheBand) {
  sheet.GetOption()->GetGridGroup()->SetVisibleGrid(1500000);
  DrawFrame(100000);
  // Band 2000000: the first vertical line at 1500000, from bottom + band to top - band.
  EXPECT_TRUE(schtest::HasInOrder(canvas.Lines(), {Move(1500000, 2000000), LineTo(1500000, 74000000)}));
  EXPECT_FALSE(schtest::HasLine(canvas.Lines(), Move(0, 2000000)));
}

TEST_F(SheetDrawTest, AGridStepOfZeroOrLessIsNotDrawn) {
  sheet.GetOption()->GetGridGroup()->SetVisibleEnabled(0);
  DrawFrame(100000);
  const std::vector<std::string> without = canvas.Lines();
  for (std::int32_t step : {0, -1000000}) {
    // Visibility is switched back on for both values, so it is the step alone that suppresses the
    // grid. Comparing complete logs also shows that the rest of the frame is unchanged.
    sheet.GetOption()->GetGridGroup()->SetVisibleEnabled(1);
    sheet.GetOption()->GetGridGroup()->SetVisibleGrid(step);
    DrawFrame(100000);
    EXPECT_EQ(canvas.Lines(), without) << step;
  }
}

TEST_F(SheetDrawTest, IncludeSelectedZeroLeavesSelectedObjectsOutButDrawsTheTemplate) {
  sheet.GetOption()->GetGridGroup()->SetVisibleEnabled(0);
  TLine line;
  line.SetStartPoint({1000000, 1000000});
  line.SetEndPoint({5000000, 1000000});
  sheet.AddLine(TBaseToldanDataBase::kTemplateGraphics, &line);
  view = BottomLeftView(100000);
  sheet.SetCanvas(&canvas, &view);
  // The third argument decides whether selected objects are drawn. This first log, taken with
  // nothing but the template line on the sheet, is the reference for the later frame in which the
  // only wire is selected.
  sheet.Draw(0, 1, 0, 0);
  const std::vector<std::string> bare = canvas.Lines();
  sheet.AddWireAndConnect(MakeLine({{0, 0}, {3000000, 3000000}}).get());
  sheet.GetWire(0)->SetSelected(1);
  canvas.Clear();
  sheet.Draw(0, 1, 0, 0);
  EXPECT_EQ(canvas.Lines(), bare);
  EXPECT_TRUE(schtest::HasLine(bare, "MoveTo 10 990")) << "the template line";
  canvas.Clear();
  sheet.Draw(0, 1, 1, 0);
  EXPECT_GT(canvas.Lines().size(), bare.size());
}

TEST_F(SheetDrawTest, OverlayIsSkippedOutsideTheDrawingWindow) {
  sheet.AddWireAndConnect(MakeLine({{0, 0}, {3000000, 0}}).get());
  view = BottomLeftView(100000);
  TToldanDataBase selection;
  selection.AttachWire(sheet.GetWire(0));
  selection.SetCanvas(&canvas, &view);
  // The window begins at 50000000 while the wire ends at 3000000, so nothing is drawn. The second
  // window, from -1000000 to 10000000, holds the whole wire.
  SetDrawWindowRect(TRect{50000000, 60000000, 60000000, 50000000});
  selection.DrawOverlay(0, 1, 1);
  EXPECT_TRUE(canvas.Lines().empty());
  SetDrawWindowRect(TRect{-1000000, 1000000, 10000000, -1000000});
  selection.DrawOverlay(0, 1, 1);
  EXPECT_FALSE(canvas.Lines().empty());
  EXPECT_EQ(selection.MarksFlag, 1);
  // The wire belongs to the sheet, so the borrowed entry is given up before the selection is
  // destroyed.
  selection.DetachAll();
}

// ---- selection ----

class SelectionTest : public ::testing::Test {
 protected:
  SelectionTest() : view(schtest::MakeView()) {
    ClearDrawWindowRect();
    sheet.SetCanvas(&canvas, &view);
  }
  // Runs before the members are destroyed, so the selection has let go of the sheet's objects by
  // then.
  ~SelectionTest() override { selection.DetachAll(); }
  // The client pixel of a world point (the view puts world (0, 0) at pixel (500, 500)).
  std::int32_t SX(std::int32_t x) const { return view.ToScreenX(x); }
  std::int32_t SY(std::int32_t y) const { return view.ClientHeight - view.ToScreenY(y); }
  // Clicks at a world point by converting it to client pixels. With exclusive 1 the hit replaces
  // the selection; with 0 it toggles the object and leaves the others alone.
  void Click(TPoint p, std::uint8_t exclusive) {
    sheet.SelectAtPoint(selection, 0, exclusive, SX(p.X), SY(p.Y), 0);
  }

  TSchPCBView view;
  platform::RecordingCanvas canvas{1000, 1000};
  TToldanDataBase sheet;
  TToldanDataBase selection;
};

TEST_F(SelectionTest, Clicks) {
  sheet.AddWireAndConnect(MakeLine({{0, 0}, {2000000, 0}}).get());
  sheet.AddWireAndConnect(MakeLine({{0, 2000000}, {2000000, 2000000}}).get());
  auto component = MakeComponent({{-3000000, -3000000}});
  component->GetCommentText().SetText("10k");
  component->GetCommentText().SetLocation({-3000000, 3000000});
  sheet.AddComponentAndConnect(component.get());
  sheet.Draw(0, 1, 1, 0);  // texts measure themselves on their first draw
  TWire& lower = *sheet.GetWire(0);
  TWire& upper = *sheet.GetWire(1);

  Click({1000000, 0}, 0);
  Click({1000000, 2000000}, 0);
  EXPECT_EQ(selection.GetWireCount(), 2) << "exclusive 0 adds";
  Click({1000000, 0}, 0);
  EXPECT_EQ(lower.GetSelected(), 0) << "a toggling click deselects";
  EXPECT_EQ(upper.GetSelected(), 1);
  ASSERT_EQ(selection.GetWireCount(), 1);
  EXPECT_EQ(selection.GetWire(0), &upper);

  TText& comment = sheet.GetComponent(0)->GetCommentText();
  const TRect box = comment.GetBoundRect();
  // Aims at the middle of the measured box, which is why the sheet has to be drawn before this
  // click.
  Click({(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2}, 1);
  EXPECT_EQ(selection.PickedComment, &comment);
  EXPECT_EQ(comment.GetSelected(), 1);
  // A picked text is held in its own pointer and not among the objects, so the object count stays
  // 0 while the selection count is 1.
  EXPECT_EQ(selection.GetObjectCount(), 0);
  EXPECT_EQ(selection.GetSelectionCount(), 1);
  EXPECT_EQ(upper.GetSelected(), 0) << "the picked text is the whole selection";

  Click({4000000, 4000000}, 1);
  EXPECT_EQ(selection.PickedComment, nullptr);
  EXPECT_EQ(comment.GetSelected(), 0);
  Click({1000000, 0}, 1);
  Click({1000000, 2000000}, 1);
  EXPECT_EQ(lower.GetSelected(), 0) << "exclusive 1 replaces";
  Click({4000000, -4000000}, 1);
  EXPECT_EQ(upper.GetSelected(), 0) << "a click on empty space deselects everything";
  EXPECT_EQ(selection.GetSelectionCount(), 0);
}

TEST_F(SelectionTest, RubberBandEdgeIsOutside) {
  TJunction junction;
  junction.SetLocation({1000000, 1000000});  // box 850000 .. 1150000
  sheet.AddJunctionAndConnect(&junction);
  // The left edge of the area equals the left edge of the junction's box, and touching does not
  // count as inside. Moving it one unit out, to 849999, takes the junction in.
  sheet.SelectInArea(selection, 850000, 0, 2000000, 2000000, 1, 1);
  EXPECT_EQ(selection.GetJunctionCount(), 0);
  EXPECT_EQ(sheet.GetJunction(0)->GetSelected(), 0);
  sheet.SelectInArea(selection, 849999, 0, 2000000, 2000000, 1, 1);
  EXPECT_EQ(selection.GetJunctionCount(), 1);
  EXPECT_EQ(sheet.GetJunction(0)->GetSelected(), 1);
}

TEST_F(SelectionTest, FirstHitOfCrossingWiresRecordsTheSegment) {
  sheet.AddWireAndConnect(MakeLine({{-2000000, 0}, {-1000000, 0}, {1000000, 0}}).get());
  sheet.AddWireAndConnect(MakeLine({{0, -1000000}, {0, 1000000}}).get());
  sheet.SelectFirstAtPoint(selection, SX(0), SY(0), 0);
  ASSERT_EQ(selection.GetWireCount(), 1);
  EXPECT_EQ(selection.GetWire(0), sheet.GetWire(0));
  // Both wires pass through the clicked point and the one added first wins. The hit lies between
  // -1000000 and 1000000, the wire's second stretch; this number counts from 1, whereas GetSegment
  // counts from 0.
  EXPECT_EQ(sheet.GetWire(0)->GetSelectedSegment(), 2);
  EXPECT_EQ(sheet.GetWire(1)->GetSelected(), 0);
}

TEST_F(SelectionTest, SelectAllBoundsAndTurns) {
  TJunction junction;
  sheet.AddJunctionAndConnect(&junction);
  sheet.AddWireAndConnect(MakeLine({{0, 0}, {1000000, 0}}).get());
  sheet.SelectAll(0);
  EXPECT_EQ(sheet.GetWire(0)->GetSelected(), 1);
  EXPECT_EQ(sheet.GetJunction(0)->GetSelected(), 0) << "junctions are left alone";

  // SelectAll flagged objects on the sheet without touching this selection, which is still empty.
  // The box starts with other values to show that an empty selection overwrites it with zeros.
  TRect box{1, 2, 3, 4};
  selection.GetBoundRect(box);
  EXPECT_EQ(box, (TRect{0, 0, 0, 0}));

  auto component = MakeComponent({{0, 0}});
  sheet.AddComponentAndConnect(component.get());
  TText& designator = sheet.GetComponent(0)->GetDesignatorText();
  const std::int32_t before = designator.GetOrientation();
  selection.PickedDesignator = &designator;
  const TPoint anchor = designator.GetLocation();
  selection.RotateAll({5000000, 5000000}, 180);
  EXPECT_EQ(designator.GetOrientation(), (before + 180) % 360);
  EXPECT_EQ(designator.GetLocation(), anchor) << "a picked designator turns about its own anchor";
  // Three quarter turns more bring it back, as cancelling a carry does.
  selection.RotateAll({5000000, 5000000}, 90);
  selection.RotateAll({5000000, 5000000}, 90);
  // The turns add up to 180 + 90 + 90 = 360, so the orientation is the starting one again.
  EXPECT_EQ(designator.GetOrientation(), before);
  // The pointer was set by hand to a text inside the sheet's component, so it is cleared by hand
  // too.
  selection.PickedDesignator = nullptr;
}

TEST_F(SelectionTest, ComponentsLikeOneByLibraryReferenceOrComment) {
  for (const char* comment : {"10k", "10K", "4k7"}) {
    auto component = MakeComponent({{0, 0}});
    component->GetCommentText().SetText(comment);
    sheet.AddComponentAndConnect(component.get());
  }
  sheet.SelectComponentsLike(&selection, sheet.GetComponent(0), 0);
  // The count includes the reference component itself. "10K" matches "10k" because letter case is
  // ignored, while "4k7" does not match.
  EXPECT_EQ(selection.GetComponentCount(), 2);
  EXPECT_EQ(sheet.GetComponent(2)->GetSelected(), 0);
  // A null selection has to be accepted; this call passes by returning normally.
  sheet.SelectComponentsLike(nullptr, sheet.GetComponent(0), 0);
}

}  // namespace
}  // namespace schematic
