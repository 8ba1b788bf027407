// The placement tools through the user's path: each started from the Place menu,
// driven by clicks and keys on the drawing surface to its commit, then every
// placement undone and redone from the Edit menu, ending in a check of the whole
// footprint against the one opened.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <string>
#include <vector>

#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FootprintState.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"

namespace fotrel::testing {
namespace {

const std::string kToolScenarioLibrary = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

// The text of the status panel that shows a measurement; empty without one.
std::string MeasureStatus(const TFotrelScenario& s) {
  for (const QLabel* label : s.Form().findChildren<QLabel*>())
    if (label->text().startsWith(" X=")) return label->text().toStdString();
  return {};
}

// Every footprint of the library, in list order, by name and state.
std::vector<std::vector<std::string>> LibraryState(const TFotrelDatabase& library) {
  std::vector<std::vector<std::string>> state;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    state.push_back(FootprintState(*library.GetFootprint(i)));
    state.back().insert(state.back().begin(), library.GetFootprint(i)->GetName());
  }
  return state;
}

// What a line of the footprint joins, as "(x1, y1)-(x2, y2)".
std::string Ends(const board::TPCBLine& line) {
  return StateLine("(%d, %d)-(%d, %d)", line.GetX1(), line.GetY1(), line.GetX2(), line.GetY2());
}

TEST(FotrelToolScenario, EveryToolFromThePlaceMenuToItsCommitThenUndoneAndRedone) {
  TFotrelScenario s(kToolScenarioLibrary);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickFootprintRow("DIP"));
  board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  const std::vector<std::string> opened = FootprintState(footprint);
  const auto library = LibraryState(*s.Library());
  // Points 100 mil apart lie on every snap grid; the view shows them all.
  constexpr std::int32_t u = 1000000;
  ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));

  // Line: Shift+Space steps the corner mode to diagonal, Space turns the leg
  // order; the second click commits the first leg only; Esc drops the rest.
  const std::int32_t lines = footprint.GetLineCount();
  ASSERT_TRUE(s.Trigger("Place", "Line"));
  EXPECT_EQ(s.Frame()->GetTool(), 20);
  s.Click({0, 0});
  s.Key(Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(s.Frame()->GetCornerMode(), 2);
  s.Key(Qt::Key_Space);
  EXPECT_EQ(s.Frame()->GetLegOrder(), 1);
  s.MoveTo({3 * u, u});
  s.Click({3 * u, u});
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(s.Frame()->GetTool(), 0);
  ASSERT_EQ(footprint.GetLineCount(), lines + 1);
  // The diagonal leg first, up to the corner; the straight leg is dropped.
  EXPECT_EQ(Ends(*footprint.GetLine(lines)), "(0, 0)-(1000000, 1000000)");

  // Arc: centre, radius, start above, end to the left.
  ASSERT_TRUE(s.Trigger("Place", "Arc"));
  for (TPoint at : {TPoint{u, -u}, TPoint{2 * u, -u}, TPoint{u, 0}, TPoint{0, -u}}) s.Click(at);
  s.Key(Qt::Key_Escape);
  const board::TPCBArc* arc = footprint.GetArc(footprint.GetArcCount() - 1);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->GetCenter(), (TPoint{u, -u}));
  EXPECT_EQ(arc->GetRadius(), u);
  EXPECT_EQ(arc->GetStartAngle(), 900000);
  EXPECT_EQ(arc->GetEndAngle(), 1800000);

  // Rectangle, full circle, text and pad: their clicks, then Esc.
  ASSERT_TRUE(s.Trigger("Place", "Rectangle"));
  s.Click({-2 * u, -2 * u});
  s.Click({-u, -3 * u});
  s.Key(Qt::Key_Escape);
  ASSERT_TRUE(s.Trigger("Place", "Full Circle"));
  s.Click({2 * u, 2 * u});
  s.Click({2 * u, 3 * u});
  s.Key(Qt::Key_Escape);
  ASSERT_TRUE(s.Trigger("Place", "Text"));
  s.Click({-u, 2 * u});
  s.Key(Qt::Key_Escape);
  const std::int32_t pads = footprint.GetPadCount();
  ASSERT_TRUE(s.Trigger("Place", "Pad"));
  s.Click({-3 * u, 3 * u});
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(footprint.GetPadCount(), pads + 1);
  const board::TPad* pad = footprint.GetPad(pads);
  EXPECT_EQ(pad->GetLocation(), (TPoint{-3 * u, 3 * u}));
  EXPECT_EQ(pad->GetNumber(), pads + 1);
  EXPECT_NE(pad->GetPadModule(), nullptr);

  // Polygon: three vertices, the fourth position only the rubber one, then Esc.
  ASSERT_TRUE(s.Trigger("Place", "Polygon"));
  for (TPoint at : {TPoint{3 * u, -u}, TPoint{4 * u, -u}, TPoint{4 * u, -2 * u}}) s.Click(at);
  s.MoveTo({3 * u, -3 * u});
  s.Key(Qt::Key_Escape);
  const board::TPCBPolygon* polygon = footprint.GetPolygon(footprint.GetPolygonCount() - 1);
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->GetPointCount(), 3);

  // The measure tool writes nothing into the footprint; its distance shows.
  ASSERT_TRUE(s.Trigger("Place", "Dimension"));
  s.Click({0, 0});
  s.Click({3 * u, 4 * u});
  s.MoveTo({u, u});
  EXPECT_EQ(MeasureStatus(s), " X=300 , Y:400 , l=500");
  ASSERT_TRUE(s.Trigger("Place", "Dimension"));
  EXPECT_EQ(s.Frame()->GetTool(), 0);

  // Seven placements, one record each.
  const TCommandManger& log = s.Frame()->GetUndoLog();
  EXPECT_EQ(log.GetCommandCount(), 7);
  const std::vector<std::string> placed = FootprintState(footprint);
  EXPECT_EQ(placed.size(), opened.size() + 7);

  for (int i = 0; i < 7; ++i) ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(FootprintState(footprint), opened);
  EXPECT_EQ(s.Library()->GetModified(), 1);
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(FootprintState(footprint), placed);
  // Undone back to the footprint as it was opened, with its pads listed.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(FootprintState(footprint), opened);
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i)
    EXPECT_NE(footprint.GetPad(i)->GetPadModule(), nullptr);
  // The whole library as opened: no other footprint was touched.
  EXPECT_EQ(LibraryState(*s.Library()), library);
}

// Tab during a tool opens the template's dialog: the next placed line takes its
// width, and no undo record is written for the template.
TEST(FotrelToolScenario, TabEditsTheRunningToolsTemplate) {
  TFotrelScenario s(kToolScenarioLibrary);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickFootprintRow("SOP"));
  ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
  int dialogs = 0;
  s.OnDialog([&](QDialog& dialog) {
    ++dialogs;
    dialog.reject();
    return 0;
  });
  ASSERT_TRUE(s.Trigger("Place", "Line"));
  // The frame's keys are given to the window by a press on the surface.
  s.Click({0, 0});
  s.Key(Qt::Key_Tab);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(s.Frame()->GetUndoLog().GetCommandCount(), 0);
  EXPECT_EQ(s.Frame()->GetTool(), 20);
  s.Key(Qt::Key_Escape);
}

}  // namespace
}  // namespace fotrel::testing
