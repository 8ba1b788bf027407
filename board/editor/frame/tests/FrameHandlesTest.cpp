// The grab handles of one selected primitive: the hit test, each handle's drag
// committed as one undo group that undo takes back field for field, the cancel;
// and the auto-pan at the window edges.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/testing/BoardComparison.h"
#include "geometry/GeoBasic.h"
#include "platform/CursorService.h"
#include "platform/Numerics.h"

namespace board {
namespace {

constexpr std::int32_t kLayer = 57;  // no copper: the shapes stay free primitives

// One of each reshapable primitive, far apart and with handles more than 18 pixels apart, on a layer that is no copper.
void AddShapes(TBrevanDatabase& db) {
  // The Add calls take a pointer to a local, and the tests then reach the board's own object by
  // index, as in GetLine(0). One shape of each kind is added, so index 0 is enough.
  TPCBLine line;
  line.SetLayer(kLayer);
  line.SetStartPoint({1000000, 1000000});
  line.SetEndPoint({5000000, 1000000});
  line.UpdateOutline();
  db.AddLine(&line);
  TPCBCircle circle;
  circle.SetLayer(kLayer);
  circle.SetCenter({10000000, 10000000});
  circle.SetRadius(2000000);
  circle.UpdateOutline();
  db.AddCircle(&circle);
  TPCBArc arc;
  arc.SetLayer(kLayer);
  // Angles count 10000 to the degree, so 0 to 900000 is a quarter turn counterclockwise. The end
  // points set next must agree with it: centre x 20000000 plus radius 8000000 gives the start
  // (28000000, 10000000), and centre y plus the radius gives the end (20000000, 18000000).
  arc.SetGeometry({20000000, 10000000}, 8000000, 0, 900000);
  arc.SetEndPoints({28000000, 10000000}, {20000000, 18000000});
  arc.UpdateBox();
  db.AddArc(&arc);
  TPCBRectangle fill;
  fill.SetLayer(kLayer);
  fill.SetCorner({30000000, 1000000}, 1);
  fill.SetSecondCorner({36000000, 7000000});
  fill.UpdateOutline();
  db.AddRectangle(&fill);
  TPCBPolygon polygon;
  polygon.SetLayer(kLayer);
  polygon.SetPointCount(3);
  // The third vertex, index 2, is the one the polygon case drags; it lies 4000000 above the other
  // two.
  polygon.GetPoints() = {{40000000, 1000000}, {44000000, 1000000}, {42000000, 5000000}};
  polygon.UpdateBox();
  db.AddPolygon(&polygon);
}

class FrameHandlesTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    AddShapes(Db());
    Frame->SetDocumentReady(1);
    // The order is left, top, right, bottom with y growing upward. The area holds all five shapes,
    // so their handles have pixels inside the canvas.
    Frame->View->SetViewArea(0, 30000000, 50000000, 0);
    Frame->UpdateScrollBars();
  }
  // The pixel of a board point on the canvas.
  platform::CanvasPoint Pixel(TPoint p) const { return Frame->WorldToClient(p); }
  // A press on the point, offset by (dx, dy) pixels.
  void PressAt(TPoint p, std::int32_t dx = 0, std::int32_t dy = 0) {
    // Offsets are added after the conversion, so they are true screen pixels whatever the zoom,
    // and a positive dy goes down the screen.
    const platform::CanvasPoint q = Pixel(p);
    // The flag is raised before the hit test, which takes it down again on a miss; the 17-pixel
    // test relies on that to tell a miss from a press that never ran.
    Frame->HandleDragActive = 1;
    Frame->StartHandleDrag(q.X + dx, q.Y + dy);
  }
  // The x step stands for both axes in these tests, so their expected y values hold as long as the
  // y snap equals it.
  std::int32_t Snap() const { return Frame->GetDatabase()->GetBoardOption().GetSnapX(); }
};

// One row of the drag test. The handle is a function because it is read from the board at the time
// of the press and again to derive the target; code is the GrabHandle value the press must yield.
// An empty expect skips the check of the new shape, while the change and undo checks still run.
struct THandleCase {
  std::string name;
  std::function<void(TBrevanSelection&, TBrevanDatabase&)> select;
  std::function<TPoint(TBrevanDatabase&)> handle;  // where the press lands
  std::uint8_t code;
  std::function<void(TBrevanDatabase&, TPoint)> expect;  // after the drag to the target
};

TEST_F(FrameHandlesTest, EachHandleIsGrabbedDraggedCommittedAsOneGroupAndUndoneFieldForField) {
  // These look the object up anew at each call, so no pointer is kept across a drag or an undo.
  const auto line = [](TBrevanDatabase& d) { return d.GetLine(0); };
  const auto arc = [](TBrevanDatabase& d) { return d.GetArc(0); };
  const auto fill = [](TBrevanDatabase& d) { return d.GetRectangle(0); };
  const auto poly = [](TBrevanDatabase& d) { return d.GetPolygon(0); };
  const auto selLine = [&](TBrevanSelection& s, TBrevanDatabase& d) { s.AddLineRef(line(d)); };
  const auto selArc = [&](TBrevanSelection& s, TBrevanDatabase& d) { s.AddArcRef(arc(d)); };
  const auto selCircle = [](TBrevanSelection& s, TBrevanDatabase& d) { s.AddCircleRef(d.GetCircle(0)); };
  const auto selFill = [&](TBrevanSelection& s, TBrevanDatabase& d) { s.AddRectangleRef(fill(d)); };
  const auto selPoly = [&](TBrevanSelection& s, TBrevanDatabase& d) { s.AddPolygonRef(poly(d)); };
  const std::vector<THandleCase> cases = {
      {"line start", selLine, [&](TBrevanDatabase& d) { return line(d)->GetStartPoint(); }, 1,
       [&](TBrevanDatabase& d, TPoint t) { EXPECT_EQ(line(d)->GetStartPoint(), t); }},
      {"line end", selLine, [&](TBrevanDatabase& d) { return line(d)->GetEndPoint(); }, 2,
       [&](TBrevanDatabase& d, TPoint t) { EXPECT_EQ(line(d)->GetEndPoint(), t); }},
      {"circle right", selCircle, [](TBrevanDatabase&) { return TPoint{12000000, 10000000}; }, 3,
       [](TBrevanDatabase& d, TPoint t) {
         // The radius becomes the distance from the unmoved centre to the snapped target, not just
         // the horizontal pull, since the target also lies 5 snap steps up.
         EXPECT_EQ(d.GetCircle(0)->GetRadius(), GetDistance(10000000, 10000000, t.X, t.Y));
       }},
      {"circle below", selCircle, [](TBrevanDatabase&) { return TPoint{10000000, 8000000}; }, 3, nullptr},
      {"arc middle", selArc, [&](TBrevanDatabase& d) { return TImgBrevanFrame::ArcMiddlePoint(*arc(d)); }, 7,
       [&](TBrevanDatabase& d, TPoint) { EXPECT_NE(arc(d)->GetRadius(), 8000000); }},
      {"arc start", selArc, [&](TBrevanDatabase& d) { return arc(d)->GetStartPoint(); }, 5,
       [&](TBrevanDatabase& d, TPoint) { EXPECT_NE(arc(d)->GetStartAngle(), 0); }},
      {"arc end", selArc, [&](TBrevanDatabase& d) { return arc(d)->GetEndPoint(); }, 6,
       [&](TBrevanDatabase& d, TPoint) { EXPECT_NE(arc(d)->GetEndAngle(), 900000); }},
      {"fill corner 1", selFill, [&](TBrevanDatabase& d) { return fill(d)->GetCorner1(); }, 14,
       [&](TBrevanDatabase& d, TPoint t) {
         EXPECT_EQ(fill(d)->GetCorner1(), t);
         // The opposite corner must stay where it was: dragging a corner resizes the fill and does
         // not move it.
         EXPECT_EQ(fill(d)->GetCorner2(), (TPoint{36000000, 7000000}));
       }},
      {"fill corner 2", selFill, [&](TBrevanDatabase& d) { return fill(d)->GetCorner2(); }, 15,
       [&](TBrevanDatabase& d, TPoint t) { EXPECT_EQ(fill(d)->GetCorner2(), t); }},
      {"fill corner 3", selFill, [&](TBrevanDatabase& d) { return fill(d)->GetCorner3(); }, 16,
       [&](TBrevanDatabase& d, TPoint t) { EXPECT_EQ(fill(d)->GetCorner3(), t); }},
      {"fill corner 4", selFill, [&](TBrevanDatabase& d) { return fill(d)->GetCorner4(); }, 17,
       [&](TBrevanDatabase& d, TPoint t) { EXPECT_EQ(fill(d)->GetCorner4(), t); }},
      {"fill rotation", selFill, [&](TBrevanDatabase& d) { return TImgBrevanFrame::FillRotationHandle(*fill(d)); },
       23, [&](TBrevanDatabase& d, TPoint) { EXPECT_NE(fill(d)->GetRotation(), 0); }},
      {"polygon vertex 3", selPoly, [&](TBrevanDatabase& d) { return poly(d)->GetPoints()[2]; }, 4,
       [&](TBrevanDatabase& d, TPoint t) {
         EXPECT_EQ(poly(d)->GetPoints()[2], t);
         // The edit vertex counts from 1 while the point list counts from 0, so index 2 is vertex
         // 3.
         EXPECT_EQ(poly(d)->GetEditVertex(), 3);
       }},
  };
  TBrevanDatabase reference;
  AddShapes(reference);
  // What differs from the unbound reference before any drag (the frame binds the
  // rules): undo must come back to exactly this.
  const auto differences = [&] {
    std::string kept;
    // Report lines containing ": last " are left out on both sides of the comparison, so a
    // difference in them alone neither proves a drag nor fails an undo.
    for (const std::string& l : testing::CompareBoards(Db(), reference, 1000).Lines)
      if (l.find(": last ") == std::string::npos) kept += l + "\n";
    return kept;
  };
  // Must be taken before the first drag, as all the cases are measured against it.
  const std::string baseline = differences();
  // The cases share one board and run in order: each starts from what the previous undo restored,
  // so a failed undo also upsets the rows after it.
  for (const THandleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A handle is grabbed only when a single object is selected, so the previous case's object has
    // to go first.
    Frame->GetSelectDatabase()->ClearLists(0);
    c.select(*Frame->GetSelectDatabase(), Db());
    PressAt(c.handle(Db()));
    ASSERT_EQ(Frame->GrabHandle, c.code);
    // A target on the grid, off every handle.
    const TPoint target{c.handle(Db()).X + 7 * Snap(), c.handle(Db()).Y + 5 * Snap()};
    // The cursor sits a third of a step right of and below the target. With a step of 1000 that is
    // +333 and -333, and rounding to the nearest grid point returns to the target on both axes,
    // while cutting off would land y a step too low.
    Frame->CursorPoint = {target.X + Snap() / 3, target.Y - Snap() / 3};
    Frame->DragGrabHandle();
    EXPECT_EQ(Frame->SelectionLifted, 1);
    // Codes 5, 6 and 23 turn an angle and are given the raw cursor instead of the snapped target.
    // Their checks ignore the point and ask only that the angle has left its first value.
    if (c.expect) c.expect(Db(), c.code == 5 || c.code == 6 || c.code == 23 ? Frame->CursorPoint : target);
    // Without this a drag that did nothing would pass the undo check below.
    EXPECT_NE(differences(), baseline);
    Frame->FinishHandleDrag();
    EXPECT_EQ(Frame->SelectionLifted, 0);
    // One command: the earlier groups were undone and the commit dropped them.
    ASSERT_EQ(Frame->UndoLog->GetCommandCount(), 1);
    Frame->Undo();
    EXPECT_EQ(differences(), baseline);
  }
}

TEST_F(FrameHandlesTest, APressGrabsWithin17PixelsAndOnlyTheSingleSelectedObject) {
  TBrevanSelection& s = *Frame->GetSelectDatabase();
  // Held by value, so it still gives the original position after the drag calls.
  const TPoint start = Db().GetLine(0)->GetStartPoint();
  s.AddLineRef(Db().GetLine(0));
  // 17 pixels is the last distance that grabs and 18 the first that misses. The list has to end
  // with a miss, because the checks after the loop read the state left by the last press.
  for (const auto& [dx, dy, code] : {std::tuple{-17, 0, 1}, std::tuple{0, -17, 1}, std::tuple{0, 17, 1},
                                     std::tuple{0, 18, 0}, std::tuple{0, -18, 0}, std::tuple{-18, 0, 0}}) {
    PressAt(start, dx, dy);
    EXPECT_EQ(Frame->GrabHandle, code) << dx << "," << dy;
  }
  // A miss: no handle, no vertex, and the drag step changes nothing.
  EXPECT_EQ(Frame->GrabVertexIndex, -1);
  EXPECT_EQ(Frame->HandleDragActive, 0);
  // Far from the line's start, so a drag step that still held the handle would show up as a moved
  // point.
  Frame->CursorPoint = {0, 0};
  Frame->DragGrabHandle();
  EXPECT_EQ(Db().GetLine(0)->GetStartPoint(), start);

  // Two objects selected: nothing is grabbed, and the routines change nothing.
  s.AddCircleRef(Db().GetCircle(0));
  PressAt(start);
  EXPECT_EQ(Frame->GrabHandle, 0);
  // The handle is set by hand to get past the failed press; what is tested is that DragLineEnd
  // itself refuses when two objects are selected.
  Frame->GrabHandle = 1;
  Frame->DragLineEnd();
  EXPECT_EQ(Db().GetLine(0)->GetStartPoint(), start);
}

TEST_F(FrameHandlesTest, TheLineEndSnapsToTheGridTheArcAngleFollowsTheRawCursorAndCancelPutsBack) {
  TBrevanSelection& s = *Frame->GetSelectDatabase();
  s.AddLineRef(Db().GetLine(0));
  PressAt(Db().GetLine(0)->GetStartPoint());
  ASSERT_EQ(Frame->GrabHandle, 1);
  // In grid steps the cursor is at (2.25, 2.75), which must round to (2, 3): one axis down, the
  // other up, so neither flooring nor ceiling would pass.
  Frame->CursorPoint = {2 * Snap() + Snap() / 4, 3 * Snap() - Snap() / 4};
  Frame->DragGrabHandle();
  EXPECT_EQ(Db().GetLine(0)->GetStartPoint(), (TPoint{2 * Snap(), 3 * Snap()}));
  Frame->CancelHandleDrag();
  EXPECT_EQ(Db().GetLine(0)->GetStartPoint(), (TPoint{1000000, 1000000}));
  // A cancelled drag leaves no undo group behind.
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);

  s.ClearLists(0);
  s.AddArcRef(Db().GetArc(0));
  PressAt(Db().GetArc(0)->GetStartPoint());
  ASSERT_EQ(Frame->GrabHandle, 5);
  // 30 degrees from the centre, off the grid.
  Frame->CursorPoint = {20000000 + 866025, 10000000 + 500000 + 7};
  Frame->DragGrabHandle();
  // The cursor is about 1000000 from the centre, far inside the radius of 8000000, so only its
  // direction counts. The offset (866025, 500007) gives a little over 30 degrees, about 300003;
  // the tolerance of 100 is a hundredth of a degree.
  EXPECT_NEAR(Db().GetArc(0)->GetStartAngle(), 300000, 100);
}

// ---- auto-pan ----

class TPanHost : public TFrameHost {
 public:
  platform::CanvasRect DocumentWindowRect() const override { return Rect; }
  platform::CanvasPoint PointerPosition() const override { return Pointer; }
  platform::CanvasRect Rect{100, 100, 500, 400};
  platform::CanvasPoint Pointer{300, 250};
};

class FrameAutoPanTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The frame is given the address of a member of this fixture, so TearDown has to detach it
    // before the fixture is destroyed.
    Frame->SetHost(&Host);
    Frame->SetDocumentReady(1);
    TPCBBoardOption& o = Db().GetBoardOption();
    o.SetSheetX(0);
    o.SetSheetY(0);
    // The sheet is much larger than the view set below, which leaves room for a full step in all
    // four directions.
    o.SetSheetWidth(400000000);
    o.SetSheetHeight(300000000);
    Frame->PCBiniData->SetDragScreen(1);
    // A window in the middle of the area.
    Frame->View->SetViewArea(100000000, 200000000, 200000000, 125000000);
    Frame->UpdateScrollBars();
  }
  void TearDown() override {
    Frame->SetHost(nullptr);
    FrameTest::TearDown();
  }
  // Both steps are shares of the view's width, the vertical one too. A view 100000000 wide moves
  // 10000000 sideways or 5000000 up or down.
  std::int32_t Tenth() const { return static_cast<std::int32_t>(platform::Round(Frame->View->GetViewWidth() * 0.1)); }
  std::int32_t Twentieth() const {
    return static_cast<std::int32_t>(platform::Round(Frame->View->GetViewWidth() * 0.05));
  }
  TPanHost Host;
};

TEST_F(FrameAutoPanTest, TheMouseAtEachEdgePansTowardItWhileTheAreaGoesOn) {
  struct TEdge {
    const char* name;
    platform::CanvasPoint pointer;
    std::int32_t dx, dy;  // expected moves of the view's left and top, in tenths / twentieths
  };
  // Computed once, which holds because the loop sets the same view area again before each case.
  const std::int32_t tenth = Tenth(), twentieth = Twentieth();
  // The bands differ by side: the pointer pans at 49 pixels inside the left and right edges, 39
  // inside the top and 59 inside the bottom, while 50 inside the top is already too far. Toward
  // the top the view's top grows, as board y points up.
  for (const TEdge& e : {TEdge{"left", {149, 250}, -tenth, 0}, TEdge{"right", {451, 250}, tenth, 0},
                         TEdge{"top", {300, 139}, 0, twentieth}, TEdge{"bottom", {300, 341}, 0, -twentieth},
                         TEdge{"top 50 px in", {300, 150}, 0, 0}, TEdge{"middle", {300, 250}, 0, 0}}) {
    SCOPED_TRACE(e.name);
    Frame->View->SetViewArea(100000000, 200000000, 200000000, 125000000);
    Frame->UpdateScrollBars();
    const std::int32_t left = Frame->ViewLeft, top = Frame->ViewTop;
    Host.Pointer = e.pointer;
    Frame->ToolMoved = 1;
    Frame->DragScreenTimerTimer();
    EXPECT_EQ(Frame->ViewLeft - left, e.dx);
    EXPECT_EQ(Frame->ViewTop - top, e.dy);
  }
}

TEST_F(FrameAutoPanTest, NoPanWithTheSettingOffWithoutAToolMoveOrAtTheAreasEdge) {
  // 20 pixels inside the left edge, where a pan would be due; the steps below each take away one
  // condition for it.
  Host.Pointer = {120, 250};
  const std::int32_t left = Frame->ViewLeft;
  Frame->ToolMoved = 1;
  Frame->PCBiniData->SetDragScreen(0);
  Frame->DragScreenTimerTimer();
  EXPECT_EQ(Frame->ViewLeft, left);
  Frame->PCBiniData->SetDragScreen(1);
  Frame->ToolMoved = 0;
  Frame->DragScreenTimerTimer();
  EXPECT_EQ(Frame->ViewLeft, left);
  // The view's left edge on the area's left edge.
  Frame->View->SetViewArea(0, 200000000, 100000000, 125000000);
  // Brings the scroll bars in line with the view just set, before the timer step uses them.
  Frame->UpdateScrollBars();
  Frame->ToolMoved = 1;
  Frame->DragScreenTimerTimer();
  EXPECT_EQ(Frame->ViewLeft, 0);
}

TEST_F(FrameAutoPanTest, AnArrowKeyNearItsEdgePansOnlyItsAxisAndPutsThePointerInside) {
  platform::RecordedCursorService cursor;
  platform::ScopedCursorService scoped(&cursor);
  Frame->KeyMovedCursor = 1;
  // 37 is the Windows virtual key code of the left arrow, so the view must move left.
  Frame->SetHeldArrowKey(37);
  Host.Pointer = {101, 398};  // near the bottom too: key mode moves only along the key's axis
  const std::int32_t left = Frame->ViewLeft, top = Frame->ViewTop;
  Frame->DragScreenTimerTimer();
  EXPECT_EQ(Frame->ViewLeft - left, -Tenth());
  EXPECT_EQ(Frame->ViewTop, top);
  // The pointer is put 5 pixels inside the left edge, 100 + 5, and keeps its y although that is 2
  // pixels from the bottom.
  EXPECT_EQ(cursor.Pos(), (platform::CanvasPoint{105, 398}));

  // A step below the scroll bar's small change: the view stays but the pointer
  // still goes inside.
  Frame->sbLeftRight.SmallChange = static_cast<std::int16_t>(Tenth() / 10000 + 1);
  const std::int32_t kept = Frame->ViewLeft;
  cursor.Clear();
  // Host.Pointer is still at (101, 398), since the recorded move does not change it, so this step
  // meets the same edge again.
  Frame->DragScreenTimerTimer();
  EXPECT_EQ(Frame->ViewLeft, kept);
  ASSERT_EQ(cursor.Moves().size(), 1u);
  EXPECT_EQ(cursor.Pos(), (platform::CanvasPoint{105, 398}));

  // Released: no key mode, and no mouse mode without a tool move.
  Frame->SetHeldArrowKey(0);
  Frame->ToolMoved = 0;
  cursor.Clear();
  Frame->DragScreenTimerTimer();
  EXPECT_TRUE(cursor.Moves().empty());
  TPoint p;
  Frame->CursorPoint = {7, 9};
  Frame->GetCursorPoint(p);
  EXPECT_EQ(p, (TPoint{7, 9}));
}

TEST_F(FrameAutoPanTest, APanStepBelowTheScrollBarsSmallChangeScrollsNothing) {
  // The same threshold as in the arrow key test, one unit above the pan step, but here for the
  // mouse mode.
  Frame->sbLeftRight.SmallChange = static_cast<std::int16_t>(Tenth() / 10000 + 1);
  Host.Pointer = {120, 250};
  Frame->ToolMoved = 1;
  const std::int32_t left = Frame->ViewLeft;
  Frame->DragScreenTimerTimer();
  EXPECT_EQ(Frame->ViewLeft, left);
}

}  // namespace
}  // namespace board
