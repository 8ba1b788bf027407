// The placement tools of the editing frame through its API: each tool's clicks
// and commit, the arc's angles, the line tool's legs and modes, the polygon's
// finish, the next pad number, the measure tool, Tab on a template, and the
// frame's undo and redo with the library's modified flag.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "libraries/footprint/editor/FotrelDialogs.h"
#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/tests/FrameTestBase.h"
#include "libraries/footprint/editor/testing/FootprintState.h"
#include "libraries/footprint/model/CommandManger.h"
#include "board/model/document/FigParameter.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"

namespace fotrel {
namespace {

using testing::FootprintState;

// Tab's dialogs answered by script: the line dialog widens the line, the arc
// dialog is cancelled.
class ScriptedToolDialogs : public TFotrelDialogs {
 public:
  using TFotrelDialogs::TFotrelDialogs;
  bool EditLine(board::TPCBLine& line, const board::TLayerStack&, std::int32_t, std::string_view) override {
    ++Calls;
    line.SetWidth(LineWidth);
    return true;
  }
  bool EditArc(board::TPCBArc&, const board::TLayerStack&, std::int32_t, std::string_view) override {
    ++Calls;
    return false;
  }
  std::int32_t EditPad(board::TPad& pad, board::TFootprint&, std::int32_t, const board::TLayerStack&,
                       std::string_view) override {
    ++Calls;
    pad.SetDesignator("X");
    return 1;
  }
  int Calls = 0;
  std::int32_t LineWidth = 123400;
};

// A frame of 800 by 600 pixels at 5000 units a pixel with the lower-left corner
// at the origin, editing a new empty footprint on a snap of 50000.
class ToolsFixture : public frame_tests::TFrameTestBase {
 protected:
  void SetUp() override {
    MakeForm("fotrel_tools_");
    MakeFrame(800, 600, nullptr);
    SetSheet(0, 0, 4000000, 3000000, 50000);
    NewFootprint();
    dialogs_ = std::make_shared<ScriptedToolDialogs>(*frame_);
    frame_->SetDialogs(dialogs_);
    TImgFotrelFrame::FigParameters().SetDefaults();
    Library().SetModified(0);
  }
  // A new empty footprint to edit, the view as it was.
  void NewFootprint() {
    frame_->NewFootprint();
    frame_->GetView().SetViewArea(0, 3000000, 4000000, 0);
    frame_->UpdateScrollBars();
  }
  board::TFootprint& Footprint() const { return *frame_->GetOperateFootPrint(); }
  TCommandManger& Log() const { return frame_->GetUndoLog(); }
  void MoveTo(TPoint at) {
    const platform::CanvasPoint p = frame_->WorldToSurface(at);
    frame_->imgSchPCBFrameMouseMove(p.X, p.Y, 0);
  }
  // The tool's click: the mouse goes there and the left button goes down.
  void Click(TPoint at) {
    MoveTo(at);
    frame_->ToolMouseDown(0);
  }

  std::shared_ptr<ScriptedToolDialogs> dialogs_;
};

// Each tool from its start through its clicks: one object of its kind with the
// template's new identifier and one add record of group 1; the library is
// modified; undo takes the object away and redo brings it back.
TEST_F(ToolsFixture, EachToolCommitsOneObjectWithOneAddRecord) {
  board::TPCBfigParameter& fig = TImgFotrelFrame::FigParameters();
  const struct {
    const char* name;
    std::uint8_t tool;
    std::vector<TPoint> clicks;
    bool endWithEsc;
    std::int32_t code;
    std::function<std::int32_t(const board::TFootprint&)> count;
    std::function<std::int32_t()> templateId;
  } cases[] = {
      {"arc", 17, {{1000000, 1000000}, {1500000, 1000000}, {1000000, 1500000}, {500000, 1000000}}, false, 2,
       [](const board::TFootprint& f) { return f.GetArcCount(); }, [&] { return fig.GetArc().GetId(); }},
      {"line", 20, {{500000, 500000}, {1500000, 1000000}}, false, 1,
       [](const board::TFootprint& f) { return f.GetLineCount(); }, [&] { return fig.GetLine().GetId(); }},
      {"rectangle", 22, {{500000, 500000}, {1500000, 1000000}}, false, 4,
       [](const board::TFootprint& f) { return f.GetRectangleCount(); }, [&] { return fig.GetRectangle().GetId(); }},
      {"polygon", 23, {{500000, 500000}, {1500000, 500000}, {1000000, 1500000}}, true, 6,
       [](const board::TFootprint& f) { return f.GetPolygonCount(); }, [&] { return fig.GetPolygon().GetId(); }},
      {"text", 24, {{700000, 800000}}, false, 7, [](const board::TFootprint& f) { return f.GetTextCount(); },
       [&] { return fig.GetText().GetId(); }},
      {"full circle", 25, {{1000000, 1000000}, {1300000, 1400000}}, false, 10,
       [](const board::TFootprint& f) { return f.GetCircleCount(); }, [&] { return fig.GetCircle().GetId(); }},
      {"pad", 26, {{600000, 600000}}, false, 9, [](const board::TFootprint& f) { return f.GetPadCount(); },
       [&] { return fig.GetPad().GetId(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Library().SetModified(0);
    const auto before = FootprintState(Footprint());
    const std::int32_t records = Log().GetCurrent();
    frame_->StartPlaceTool(c.tool);
    EXPECT_EQ(frame_->GetTool(), c.tool);
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      EXPECT_EQ(c.count(Footprint()), 0) << "committed before the last click";
      Click(c.clicks[i]);
    }
    if (c.endWithEsc) frame_->Cancel();
    ASSERT_EQ(c.count(Footprint()), 1);
    ASSERT_EQ(Log().GetCurrent(), records + 1);
    const TR_Command* record = Log().GetCommand(records);
    EXPECT_EQ(record->Code, c.code);
    EXPECT_EQ(record->Group, 1);
    EXPECT_EQ(c.templateId(), 1);
    EXPECT_EQ(Library().GetModified(), 1);
    if (frame_->GetTool() != 0) frame_->Cancel();
    EXPECT_EQ(frame_->GetTool(), 0);
    const auto after = FootprintState(Footprint());

    Library().SetModified(0);
    frame_->Undo();
    EXPECT_EQ(FootprintState(Footprint()), before);
    EXPECT_EQ(Library().GetModified(), 1) << "undo marks the library modified";
    frame_->Redo();
    EXPECT_EQ(FootprintState(Footprint()), after);
    EXPECT_EQ(padList_->topLevelItemCount(), Footprint().GetPadCount());
    frame_->Undo();
  }
  // Where the clicks put them.
  frame_->Redo();  // the pad, the last undone
  EXPECT_EQ(Footprint().GetPad(0)->GetLocation(), (TPoint{600000, 600000}));
}

// The arc's start and end angles by where the third and fourth clicks fall:
// on the four axes, and on the centre (start 0, end a full turn).
TEST_F(ToolsFixture, ArcAnglesOnTheAxesAndAtTheCentre) {
  const TPoint centre{1000000, 1000000};
  const struct {
    TPoint at;
    std::int32_t start, end;
  } cases[] = {
      // The arc's own rule keeps an end angle of 0 as a full turn.
      {{1500000, 1000000}, 0, 3600000},
      {{1000000, 1500000}, 900000, 900000},
      {{500000, 1000000}, 1800000, 1800000},
      {{1000000, 500000}, 2700000, 2700000},
      {centre, 0, 3600000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.X) + "," + std::to_string(c.at.Y));
    frame_->StartPlaceTool(17);
    Click(centre);
    Click({1400000, 1000000});
    Click(c.at);
    EXPECT_EQ(TImgFotrelFrame::FigParameters().GetArc().GetStartAngle(), c.start);
    Click(c.at);
    const board::TPCBArc* arc = Footprint().GetArc(Footprint().GetArcCount() - 1);
    EXPECT_EQ(arc->GetStartAngle(), c.start);
    EXPECT_EQ(arc->GetEndAngle(), c.end);
    EXPECT_EQ(arc->GetCenter(), centre);
    EXPECT_EQ(arc->GetRadius(), 400000);
    EXPECT_EQ(frame_->GetToolSteps(), 0);
    frame_->Cancel();
  }
}

// The line tool commits only the first leg of its two-leg path; the corner mode
// steps with Shift+Space and the leg order turns with Space.
TEST_F(ToolsFixture, LineToolCommitsTheFirstLegByModeAndOrder) {
  const TPoint a{500000, 500000}, b{1500000, 1000000};
  const struct {
    const char* name;
    int shiftSpaces, spaces;
    std::uint8_t mode, order;
    TPoint corner;
  } cases[] = {
      {"orthogonal, horizontal first", 0, 0, 1, 0, {1500000, 500000}},
      {"orthogonal, vertical first", 0, 1, 1, 1, {500000, 1000000}},
      {"diagonal, straight first", 1, 0, 2, 0, {1000000, 500000}},
      {"diagonal, diagonal first", 1, 1, 2, 1, {1000000, 1000000}},
      {"direct", 2, 0, 3, 0, b},
      {"back to orthogonal", 3, 0, 1, 0, {1500000, 500000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame_->StartPlaceTool(20);
    // Modes and order as they stand are kept between runs: start from 1 and 0.
    while (frame_->GetCornerMode() != 1) frame_->ToolShiftSpace();
    if (frame_->GetLegOrder() != 0) frame_->ToolSpace();
    for (int i = 0; i < c.shiftSpaces; ++i) frame_->ToolShiftSpace();
    for (int i = 0; i < c.spaces; ++i) frame_->ToolSpace();
    EXPECT_EQ(frame_->GetCornerMode(), c.mode);
    EXPECT_EQ(frame_->GetLegOrder(), c.order);
    const std::int32_t lines = Footprint().GetLineCount();
    Click(a);
    Click(a);
    EXPECT_EQ(Footprint().GetLineCount(), lines) << "a click on the start point commits nothing";
    Click(b);
    ASSERT_EQ(Footprint().GetLineCount(), lines + 1);
    const board::TPCBLine* line = Footprint().GetLine(lines);
    EXPECT_EQ((TPoint{line->GetX1(), line->GetY1()}), a);
    EXPECT_EQ((TPoint{line->GetX2(), line->GetY2()}), c.corner);
    // The next segment starts at the corner with the other leg order.
    EXPECT_EQ(frame_->GetLineStart(), c.corner);
    EXPECT_NE(frame_->GetLegOrder(), c.order);
    frame_->Cancel();
    EXPECT_EQ(Footprint().GetLineCount(), lines + 1) << "Esc drops the rubber legs";
  }
}

// The polygon commits at Esc only with three placed vertices, the rubber vertex
// left out; the template goes back to one vertex either way.
TEST_F(ToolsFixture, PolygonNeedsThreePlacedVertices) {
  const struct {
    int clicks;
    std::int32_t polygons, vertices;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 3}, {4, 1, 4}};
  const TPoint corners[] = {{500000, 500000}, {1500000, 500000}, {1500000, 1500000}, {500000, 1500000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clicks);
    NewFootprint();
    frame_->StartPlaceTool(23);
    for (int i = 0; i < c.clicks; ++i) Click(corners[i]);
    MoveTo({2000000, 2000000});
    frame_->Cancel();
    ASSERT_EQ(Footprint().GetPolygonCount(), c.polygons);
    if (c.polygons == 1) {
      const board::TPCBPolygon* polygon = Footprint().GetPolygon(0);
      ASSERT_EQ(polygon->GetPointCount(), c.vertices);
      for (int i = 0; i < c.vertices; ++i) EXPECT_EQ(polygon->GetPoints()[i], corners[i]);
    }
    EXPECT_EQ(TImgFotrelFrame::FigParameters().GetPolygon().GetPointCount(), 1);
    EXPECT_EQ(frame_->GetTool(), 0);
  }
}

// The pad template's next number: the smallest one no pad carries; its
// designator the first such number in text that no pad carries as designator.
TEST_F(ToolsFixture, NextPadNumberFillsTheGapAndSkipsTakenDesignators) {
  const struct {
    const char* name;
    std::vector<std::pair<std::int32_t, std::string>> pads;
    std::int32_t number;
    std::string designator;
  } cases[] = {
      {"empty footprint", {}, 1, "1"},
      {"pads 1, 2, 4", {{1, "1"}, {2, "2"}, {4, "4"}}, 3, "3"},
      {"a pad named 3", {{1, "1"}, {2, "3"}, {4, "4"}}, 3, "5"},
      {"all taken", {{1, "1"}, {2, "2"}}, 3, "3"},
      {"names compared without case", {{2, "1"}, {3, "a"}}, 1, "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewFootprint();
    for (const auto& [number, designator] : c.pads) {
      board::TPad* pad = Footprint().AddNewPad();
      pad->SetNumber(number);
      pad->SetDesignator(designator);
    }
    frame_->NextPadNumber();
    EXPECT_EQ(TImgFotrelFrame::FigParameters().GetPad().GetNumber(), c.number);
    EXPECT_EQ(TImgFotrelFrame::FigParameters().GetPad().GetDesignator(), c.designator);
  }
}

// Each pad placed takes the next free number: three clicks give 1, 2, 3.
TEST_F(ToolsFixture, PadToolNumbersEachPad) {
  frame_->StartPlaceTool(26);
  for (int i = 0; i < 3; ++i) Click({500000 + i * 500000, 500000});
  ASSERT_EQ(Footprint().GetPadCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Footprint().GetPad(i)->GetNumber(), i + 1);
    EXPECT_EQ(Footprint().GetPad(i)->GetDesignator(), std::to_string(i + 1));
    EXPECT_NE(Footprint().GetPad(i)->GetPadModule(), nullptr);
  }
  EXPECT_EQ(padList_->topLevelItemCount(), 3);
}

// The measure tool: its points from the first click on, finished at the second;
// the status text of the distance; Place > Dimension again ends it.
TEST_F(ToolsFixture, MeasureToolPointsAndStatusText) {
  EXPECT_FALSE(frame_->GetMeasurePoints());
  frame_->StartPlaceTool(68);
  EXPECT_EQ(frame_->GetTool(), 68);
  EXPECT_EQ(frame_->GetPlacementRunning(), 0);
  EXPECT_FALSE(frame_->GetMeasurePoints());
  Click({500000, 500000});
  MoveTo({800000, 900000});
  auto points = frame_->GetMeasurePoints();
  ASSERT_TRUE(points);
  EXPECT_EQ(points->first, (TPoint{500000, 500000}));
  EXPECT_EQ(points->second, (TPoint{800000, 900000}));
  Click({800000, 900000});
  MoveTo({2000000, 2000000});
  points = frame_->GetMeasurePoints();
  ASSERT_TRUE(points);
  EXPECT_EQ(points->second, (TPoint{800000, 900000})) << "a finished measurement stays";
  EXPECT_EQ(BuildFotrelStatusTexts(true, 50000, 50000, {0, 0}, points).Measure, " X=30 , Y:40 , l=50");
  EXPECT_EQ(Log().GetCommandCount(), 0);
  // A third click starts the next measurement.
  Click({1000000, 1000000});
  EXPECT_EQ(frame_->GetMeasurePoints()->first, (TPoint{1000000, 1000000}));
  frame_->StartPlaceTool(68);
  EXPECT_EQ(frame_->GetTool(), 0);
  EXPECT_FALSE(frame_->GetMeasurePoints());
}

// Tab edits the running tool's template: the next object takes the edit, no
// undo record is written, and OK marks the library modified (a cancel does not).
TEST_F(ToolsFixture, TabEditsTheTemplateWithoutAnUndoRecord) {
  frame_->StartPlaceTool(17);
  frame_->ToolTab();
  EXPECT_EQ(dialogs_->Calls, 1);
  EXPECT_EQ(Library().GetModified(), 0) << "cancelled";
  frame_->Cancel();

  frame_->StartPlaceTool(20);
  frame_->ToolTab();
  EXPECT_EQ(dialogs_->Calls, 2);
  EXPECT_EQ(Log().GetCommandCount(), 0);
  EXPECT_EQ(Library().GetModified(), 1);
  Click({500000, 500000});
  Click({1500000, 500000});
  ASSERT_EQ(Footprint().GetLineCount(), 1);
  EXPECT_EQ(Footprint().GetLine(0)->GetWidth(), dialogs_->LineWidth);
  frame_->Cancel();

  frame_->StartPlaceTool(26);
  frame_->ToolTab();
  EXPECT_EQ(TImgFotrelFrame::FigParameters().GetPad().GetDesignator(), "X");
  EXPECT_EQ(Log().GetCommandCount(), 1) << "only the line's add record";
  frame_->Cancel();
}

// Undo and redo mark the library modified like any edit: undoing everything
// after a save leaves it modified; nothing to undo leaves the flag alone.
TEST_F(ToolsFixture, UndoAndRedoMarkTheLibraryModified) {
  frame_->StartPlaceTool(26);
  Click({500000, 500000});
  frame_->Cancel();
  Library().SetModified(0);  // as a save leaves it
  frame_->Undo();
  EXPECT_EQ(Footprint().GetPadCount(), 0);
  EXPECT_EQ(padList_->topLevelItemCount(), 0);
  EXPECT_EQ(Library().GetModified(), 1);
  Library().SetModified(0);
  frame_->Undo();  // nothing left
  EXPECT_EQ(Library().GetModified(), 0);
  frame_->Redo();
  EXPECT_EQ(Footprint().GetPadCount(), 1);
  EXPECT_EQ(padList_->topLevelItemCount(), 1);
  EXPECT_EQ(Library().GetModified(), 1);
}

}  // namespace
}  // namespace fotrel
