// Handle drags of dimensions and contours through the frame's mouse: each handle
// grabbed, dragged and released, its record and group, undo and redo field for
// field (a contour's drag empties the history instead); the copper shape whose
// drag the online check refuses; the re-pour question after a pour outline's drag.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/dimensions/Angular.h"
#include "board/model/dimensions/Baseline.h"
#include "board/model/dimensions/Center.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Linear.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/ElementCrossing.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/testing/BoardComparison.h"
#include "geometry/GeoBasic.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

// Layer number given to the curves, to the dimensions and to the plain lines of the tests that
// need no net.
constexpr std::int32_t kMech = 57;
constexpr std::int32_t kM = 1000000;  // 100 mil: ten pixels of the test view

// Turns grid coordinates into board units, so P(13.5, 13.5) is (13500000, 13500000). With ten
// pixels to a unit, the whole and half coordinates used here fall on whole pixels, which is why
// dropped points can be compared for exact equality after the trip through client coordinates.
TPoint P(double x, double y) { return {static_cast<std::int32_t>(x * kM), static_cast<std::int32_t>(y * kM)}; }

// A free arc and a free circle that the measuring dimensions attach to.
void AddCurves(TBrevanDatabase& db) {
  // A quarter circle about (10, 10) with radius 5. The end points are given besides the angles and
  // must agree with them: angle 0 is (15, 10) and angle 900000 is (10, 15), so one degree counts
  // as 10000. The box is updated once the geometry is complete, before the board receives the arc.
  TPCBArc arc;
  arc.SetLayer(kMech);
  arc.SetGeometry(P(10, 10), 5 * kM, 0, 900000);
  arc.SetEndPoints(P(15, 10), P(10, 15));
  arc.UpdateBox();
  db.AddArc(&arc);
  // A circle about (30, 10) with radius 3, well clear of the arc, so that a drop on one of the two
  // curves cannot be taken for a drop on the other.
  TPCBCircle circle;
  circle.SetLayer(kMech);
  circle.SetCenter(P(30, 10));
  circle.SetRadius(3 * kM);
  circle.UpdateOutline();
  db.AddCircle(&circle);
}

// The board outline with its right side bent out into a half circle.
void OutlineShape(TPCBBoardOutLine& contour) {
  // Elements are numbered from 1: number 1 runs from (8, 6) to (22, 6), number 2 up the right side
  // to (22, 18), and number 4 ends where number 1 starts. The contour cases rely on this order.
  Rectangle(contour, P(8, 6), P(22, 18));
  TBasicLine* right = contour.GetLineByNumber(2);
  // The flag comes first and the half circle is then built over the side's own ends. The chord is
  // 12 long, so the centre is (22, 12), the radius 6 and the middle of the bend (28, 12).
  right->SetIsArc(1);
  right->MakeHalfCircle();
}

// Drives the frame through its mouse handlers as a widget would, and gives the tests grab, move
// and release steps in board coordinates. Its helpers read the current frame at each call, so they
// keep working after Renew has replaced it.
class FrameHandleDragTest : public testing::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    Ready();
  }
  // Shows the board area from (0, 0) to (40, 30), with y growing upwards. The points the tests
  // press and drop on lie inside it, so handles can be reached without scrolling. A replaced frame
  // needs this again, which is why it stands apart from SetUp.
  void Ready() {
    Frame->SetDocumentReady(1);
    Frame->View->SetViewArea(0, 30 * kM, 40 * kM, 0);
    Frame->UpdateScrollBars();
  }
  // A new frame on an empty board.
  void Renew() {
    // The old frame is destroyed before the new one is built. A plain assignment from make_unique
    // would construct the second frame while the first was still alive.
    Frame.reset();
    Frame = std::make_unique<TImgBrevanFrame>();
    Frame->FotrelPanelResize(kWidth, kHeight);
    Frame->BindSettings(Settings.get());
    Ready();
  }
  // The frame's selection. The tests fill it directly with references to the board's live objects,
  // so a handle can be grabbed without a selecting click first.
  TBrevanSelection& Sel() { return *Frame->GetSelectDatabase(); }
  // The press on a handle (the idle click's handle lookup); the grabbed code.
  std::uint8_t Grab(TPoint at) {
    // Pointers to shapes held by a test stay those of the board. This helper works on whatever is
    // selected, so the object must be in the selection before the call; the code it returns is 0
    // when no handle is held.
    const platform::CanvasPoint q = Frame->WorldToClient(at);
    Frame->imgSchPCBFrameMouseMove(0, q.X, q.Y);  // the pointer comes to the handle
    // Set by hand because no selecting click went before. The lookup that follows then runs as it
    // would for a press on an object whose handles are showing.
    Frame->HandleDragActive = 1;
    Frame->StartHandleDrag(q.X, q.Y);
    // The first move of a left drag only takes the press point.
    Frame->imgSchPCBFrameMouseMove(TImgBrevanFrame::ssLeft, q.X, q.Y);
    return Frame->GrabHandle;
  }
  // One step of a drag with the left button held. It must follow Grab, whose own first move has
  // already used up the step that only notes the press point.
  void MoveTo(TPoint to) {
    const platform::CanvasPoint q = Frame->WorldToClient(to);
    Frame->imgSchPCBFrameMouseMove(TImgBrevanFrame::ssLeft, q.X, q.Y);
  }
  // Ends the drag. The tests pass the point of the last move, so that the release itself adds no
  // further movement.
  void Release(TPoint at) {
    const platform::CanvasPoint q = Frame->WorldToClient(at);
    Frame->imgSchPCBFrameMouseUp(TImgBrevanFrame::mbLeft, 0, q.X, q.Y);
  }
  // The board's differences from a reference built alike without the frame.
  std::string Differences(TBrevanDatabase& reference) {
    // Lines containing ": last " are left out, so differences in those fields do not count. The
    // rest need not be empty, since the reference has never been laid out by a frame; the tests
    // compare two such texts with each other instead of expecting none.
    std::string kept;
    for (const std::string& l : testing::CompareBoards(Db(), reference, 1000).Lines)
      if (l.find(": last ") == std::string::npos) kept += l + "\n";
    return kept;
  }
  TPCBLine Scrap;  // a record for the history that a contour's drag clears
  // Declared before ScopedBoxes, which takes its address. Members are destroyed in reverse order,
  // so the handler goes first and never outlives the box it points to.
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler ScopedBoxes{&Boxes};
};

// TCenter measures itself without a canvas or view, unlike the other kinds. The choice has to be
// made with if constexpr, because an ordinary if would compile both calls for each type and one of
// them would not match.
template <class D>
void Measure(TImgBrevanFrame& f, D* d) {
  if constexpr (std::is_same_v<D, TCenter>)
    d->UpdateOutline();
  else
    d->UpdateOutline(&f.BackCanvas(), f.View.get());
}

// A measured dimension's text still stands where its unmeasured box put it;
// the layout its own copy gives it is what undo brings back.
template <class D>
void Settle(TImgBrevanFrame& f, D* d) {
  D copy;
  copy.AssignAll(d);
  d->AssignAll(&copy);
  Measure(f, d);
}

// Brings the dimensions on the board to a settled layout, so that a comparison made before a drag
// and one made after it start from the same footing. The second redraw lets what is placed while
// drawing follow the settled measures.
void Relayout(TImgBrevanFrame& f) {
  f.RedrawBoard(1);  // datums place their texts as they draw
  auto& ds = f.GetDatabase()->GetDimensionSystem();
// BOARD_DB_DIMENSIONS expands this for the dimension kinds it lists, pasting Word into
// Get<Word>Count and Get<Word>. Class and Data are part of the list's shape and are not used here.
// A kind added to that list must therefore offer both getters and suit Settle.
#define MEASURE_KIND(Word, Class, Data) \
  for (std::int32_t i = 0; i < ds.Get##Word##Count(); ++i) Settle(f, ds.Get##Word(i));
  BOARD_DB_DIMENSIONS(MEASURE_KIND)
#undef MEASURE_KIND
  f.RedrawBoard(1);
}

// One handle of one dimension kind: how to build it, where to press, where to drop, and what must
// hold afterwards. The build function runs twice per case, once on the frame's board and once on
// the reference, so it must give the same dimension both times.
struct TDimCase {
  std::string name;
  // Adds the dimension (after the curves) to the board; with a frame, lays it
  // out and selects it.
  std::function<void(TBrevanDatabase&, TImgBrevanFrame*)> build;
  // Reads the handle's place from the live dimension instead of a constant, since places such as
  // arrow tips come out of the layout. It is called again after undo and must then give the very
  // point it gave before the press.
  std::function<TPoint(TBrevanDatabase&)> handle;
  // The value GrabHandle must have after the press. It tells the handles of a dimension apart, for
  // example 32, 33 and 34 for the two points and the arrow tip of a linear one.
  std::uint8_t code;
  std::int32_t vertex;  // GrabVertexIndex after the press, -1 when not a vertex handle
  TPoint target;
  // Operation code of the single undo command that the drag must leave in the log. It goes with
  // the dimension's kind and not with the handle: the linear cases all expect 76.
  std::uint16_t record;
  // Runs twice, after the release and again after redo, so it may only check things that redo
  // restores.
  std::function<void(TBrevanDatabase&)> expect;  // after the drag
  // A datum places its text as it draws, so only its points are compared.
  bool wholeBoard = true;
};

// Adds `d` through the board's Add<Kind>, then lays out and selects its stored copy.
#define DIM_BUILD(Word, Class, setup)                                                    \
  [](TBrevanDatabase& db, TImgBrevanFrame* f) {                                                   \
    Class d;                                                                            \
    d.SetLayer(kMech);                                                                  \
    setup;                                                                              \
    db.Add##Word(&d);                                                                   \
    Class* live = db.Get##Word(0);                                                      \
    if (f == nullptr) return;                                                           \
    Measure(*f, live);                                                                  \
    Settle(*f, live);                                                                   \
    f->GetSelectDatabase()->GetDimensionSystem().Attach##Word(live);                    \
  }

// Each case gets a fresh frame and goes through press, move, release, undo and redo. The board is
// compared with a reference through the text of its differences: undo must bring back the text
// from before the drag, and redo the text from after it.
TEST_F(FrameHandleDragTest, EachDimensionHandleIsDraggedCommittedWithItsRecordAndUndoneAndRedoneFieldForField) {
  // The field that changes is often not the handle that was pressed. A linear dimension's arrow
  // tip sets its location, and a radial's leader end sets its pick point. The centre cross is
  // dragged from its end to (25, 20), 5 away from the centre (20, 20), so its size goes from 6 to
  // 10. Several handles of one kind share the same setup and differ only in handle, code and
  // target.
  const std::vector<TDimCase> cases = {
      {"standard first point", DIM_BUILD(Dimension, TDimension, (d.SetStart(P(5, 25)), d.SetEnd(P(20, 25)))),
       [](TBrevanDatabase& db) { return db.GetDimension(0)->GetStart(); }, 25, -1, P(6, 22), 75,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetDimension(0)->GetStart(), P(6, 22)); }},
      {"standard second point", DIM_BUILD(Dimension, TDimension, (d.SetStart(P(5, 25)), d.SetEnd(P(20, 25)))),
       [](TBrevanDatabase& db) { return db.GetDimension(0)->GetEnd(); }, 26, -1, P(24, 27), 75,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetDimension(0)->GetEnd(), P(24, 27)); }},
      {"centre cross end", DIM_BUILD(Center, TCenter, (d.SetCenter(P(20, 20)), d.SetSize(6 * kM))),
       [](TBrevanDatabase& db) { return db.GetCenter(0)->GetLine1Start(); }, 24, -1, P(25, 20), 82,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetCenter(0)->GetSize(), 10 * kM); }},
      {"linear first point",
       DIM_BUILD(Linear, TLinear, (d.SetPoint1(P(5, 20)), d.SetPoint2(P(25, 20)), d.SetLocation(P(15, 26)))),
       [](TBrevanDatabase& db) { return db.GetLinear(0)->GetPoint1(); }, 32, -1, P(7, 17), 76,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetLinear(0)->GetPoint1(), P(7, 17)); }},
      {"linear second point",
       DIM_BUILD(Linear, TLinear, (d.SetPoint1(P(5, 20)), d.SetPoint2(P(25, 20)), d.SetLocation(P(15, 26)))),
       [](TBrevanDatabase& db) { return db.GetLinear(0)->GetPoint2(); }, 33, -1, P(30, 20), 76,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetLinear(0)->GetPoint2(), P(30, 20)); }},
      {"linear arrow tip",
       DIM_BUILD(Linear, TLinear, (d.SetPoint1(P(5, 20)), d.SetPoint2(P(25, 20)), d.SetLocation(P(15, 26)))),
       [](TBrevanDatabase& db) { return db.GetLinear(0)->GetArrow1Tip(); }, 34, -1, P(15, 12), 76,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetLinear(0)->GetLocation(), P(15, 12)); }},
      {"angular second point",
       DIM_BUILD(Angular, TAngular,
                 (d.SetRef0(P(10, 5)), d.SetRef1(P(25, 5)), d.SetRef2(P(10, 9)), d.SetRef3(P(10, 25)),
                  d.SetLocation(P(17, 12)))),
       [](TBrevanDatabase& db) { return db.GetAngular(0)->GetRef1(); }, 28, -1, P(28, 8), 77,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetAngular(0)->GetRef1(), P(28, 8)); }},
      {"angular fourth point",
       DIM_BUILD(Angular, TAngular,
                 (d.SetRef0(P(10, 5)), d.SetRef1(P(25, 5)), d.SetRef2(P(10, 9)), d.SetRef3(P(10, 25)),
                  d.SetLocation(P(17, 12)))),
       [](TBrevanDatabase& db) { return db.GetAngular(0)->GetRef3(); }, 30, -1, P(6, 27), 77,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetAngular(0)->GetRef3(), P(6, 27)); }},
      {"leader vertex 2",
       DIM_BUILD(Leader, TLeader,
                 (d.SetPointCount(3), d.SetPoint(P(5, 5), 1), d.SetPoint(P(15, 15), 2), d.SetPoint(P(30, 15), 3))),
       [](TBrevanDatabase& db) { return db.GetLeader(0)->GetPoint(2); }, 37, 2, P(12, 22), 79,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetLeader(0)->GetPoint(2), P(12, 22)); }},
      {"datum point 2",
       DIM_BUILD(Datum, TDatum,
                 (d.SetPointCount(2), d.SetPoint(P(5, 10), 1), d.SetPoint(P(20, 10), 2), d.SetAutoBase(0),
                  d.SetBase(P(12, 24)))),
       [](TBrevanDatabase& db) { return db.GetDatum(0)->GetPoint(2); }, 36, 2, P(25, 8), 80,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetDatum(0)->GetPoint(2), P(25, 8)); }, false},
      {"baseline pair point",
       DIM_BUILD(Baseline, TBaseline,
                 (d.SetPointCount(3), d.SetPoint(P(5, 10), 1), d.SetPoint(P(25, 10), 2), d.SetPoint(P(15, 20), 3))),
       [](TBrevanDatabase& db) { return db.GetBaseline(0)->GetMark(2); }, 35, 2, P(30, 12), 81,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetBaseline(0)->GetPoint(2), P(30, 12)); }},
      {"radial rim onto a circle",
       DIM_BUILD(Radial, TRadial,
                 (d.SetArc(db.GetArc(0)), d.SetRimPoint(P(13.5, 13.5)), d.SetPickPoint(P(19, 19)),
                  d.SetTextPoint(P(20, 22)))),
       [](TBrevanDatabase& db) { return db.GetRadial(0)->GetRimPoint(); }, 38, -1, P(30, 11), 78,
       [](TBrevanDatabase& db) {
         // The drop at (30, 11) is inside the circle, only 1 from its centre. The dimension must
         // let go of the arc, take the circle and place its rim point on the curve, 3 from the
         // centre; the tolerance of 1 allows for rounding to whole units.
         const TRadial* d = db.GetRadial(0);
         EXPECT_EQ(d->GetMeasuredArc(), nullptr);
         EXPECT_EQ(d->GetMeasuredCircle(), db.GetCircle(0));
         const TPoint rim = d->GetRimPoint();
         EXPECT_NEAR(GetDistance(rim.X, rim.Y, P(30, 10).X, P(30, 10).Y), 3 * kM, 1);
       }},
      {"radial rim to empty board",
       DIM_BUILD(Radial, TRadial,
                 (d.SetArc(db.GetArc(0)), d.SetRimPoint(P(13.5, 13.5)), d.SetPickPoint(P(19, 19)),
                  d.SetTextPoint(P(20, 22)))),
       [](TBrevanDatabase& db) { return db.GetRadial(0)->GetRimPoint(); }, 38, -1, P(22, 4), 78,
       [](TBrevanDatabase& db) {
         // The drop at (22, 4) is 10 from the circle's centre and about 13.4 from the arc's, far
         // outside both radii. The dimension then measures neither curve, and no pointer to the
         // former arc may remain.
         EXPECT_EQ(db.GetRadial(0)->GetMeasuredArc(), nullptr);
         EXPECT_EQ(db.GetRadial(0)->GetMeasuredCircle(), nullptr);
       }},
      {"radial end point",
       DIM_BUILD(Radial, TRadial,
                 (d.SetArc(db.GetArc(0)), d.SetRimPoint(P(13.5, 13.5)), d.SetPickPoint(P(19, 19)),
                  d.SetTextPoint(P(20, 22)))),
       [](TBrevanDatabase& db) { return db.GetRadial(0)->GetTextPoint(); }, 40, -1, P(24, 25), 78,
       [](TBrevanDatabase& db) {
         // Moving the text must not touch the attachment, so the arc measured before the drag is
         // still the measured one.
         EXPECT_EQ(db.GetRadial(0)->GetTextPoint(), P(24, 25));
         EXPECT_EQ(db.GetRadial(0)->GetMeasuredArc(), db.GetArc(0));
       }},
      {"radial diameter end point",
       DIM_BUILD(RadialDiameter, TRadialDiameter,
                 (d.SetCircle(db.GetCircle(0)), d.SetRimPoint(P(28, 12)), d.SetPickPoint(P(24, 16)),
                  d.SetTextPoint(P(20, 24)))),
       [](TBrevanDatabase& db) { return db.GetRadialDiameter(0)->GetTextPoint(); }, 45, -1, P(15, 26), 84,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetRadialDiameter(0)->GetTextPoint(), P(15, 26)); }},
      {"linear diameter second point",
       DIM_BUILD(LinearDiameter, TLinearDiameter,
                 (d.SetCircle(db.GetCircle(0)), d.SetCenter(P(30, 10)), d.SetLocation(P(30, 20)))),
       [](TBrevanDatabase& db) { return db.GetLinearDiameter(0)->GetExtensionLine1End(); }, 42, -1, P(30, 24), 83,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetLinearDiameter(0)->GetLocation(), P(30, 24)); }},
      {"angular first point", DIM_BUILD(Angular, TAngular,
                 (d.SetRef0(P(10, 5)), d.SetRef1(P(25, 5)), d.SetRef2(P(10, 9)), d.SetRef3(P(10, 25)),
                  d.SetLocation(P(17, 12)))),
       [](TBrevanDatabase& db) { return db.GetAngular(0)->GetRef0(); }, 27, -1, P(7, 3), 77,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetAngular(0)->GetRef0(), P(7, 3)); }},
      {"angular third point", DIM_BUILD(Angular, TAngular,
                 (d.SetRef0(P(10, 5)), d.SetRef1(P(25, 5)), d.SetRef2(P(10, 9)), d.SetRef3(P(10, 25)),
                  d.SetLocation(P(17, 12)))),
       [](TBrevanDatabase& db) { return db.GetAngular(0)->GetRef2(); }, 29, -1, P(6, 9), 77,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetAngular(0)->GetRef2(), P(6, 9)); }},
      {"angular arrow tip", DIM_BUILD(Angular, TAngular,
                 (d.SetRef0(P(10, 5)), d.SetRef1(P(25, 5)), d.SetRef2(P(10, 9)), d.SetRef3(P(10, 25)),
                  d.SetLocation(P(17, 12)))),
       [](TBrevanDatabase& db) { return db.GetAngular(0)->GetArrow2Tip(); }, 31, -1, P(19, 16), 77,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetAngular(0)->GetLocation(), P(19, 16)); }},
      {"datum line end", DIM_BUILD(Datum, TDatum,
                 (d.SetPointCount(2), d.SetPoint(P(5, 10), 1), d.SetPoint(P(20, 10), 2), d.SetAutoBase(0),
                  d.SetBase(P(12, 24)))),
       [](TBrevanDatabase& db) { return db.GetDatum(0)->GetLineEnd(); }, 36, 0, P(14, 27), 80,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetDatum(0)->GetBase(), P(14, 27)); }, false},
      {"radial dimension line end", DIM_BUILD(Radial, TRadial,
                 (d.SetArc(db.GetArc(0)), d.SetRimPoint(P(13.5, 13.5)), d.SetPickPoint(P(19, 19)),
                  d.SetTextPoint(P(20, 22)))),
       [](TBrevanDatabase& db) { return db.GetRadial(0)->GetLeaderEnd(); }, 39, -1, P(6, 22), 78,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetRadial(0)->GetPickPoint(), P(6, 22)); }},
      {"radial diameter curve point onto the arc", DIM_BUILD(RadialDiameter, TRadialDiameter,
                 (d.SetCircle(db.GetCircle(0)), d.SetRimPoint(P(28, 12)), d.SetPickPoint(P(24, 16)),
                  d.SetTextPoint(P(20, 24)))),
       [](TBrevanDatabase& db) { return db.GetRadialDiameter(0)->GetRimPoint(); }, 43, -1, P(13, 14), 84,
       [](TBrevanDatabase& db) {
         // The point (13, 14) lies exactly on the arc: it is 3 and 4 away from the centre (10,
         // 10), which gives the radius 5, and its angle is inside the quarter. Taking the arc must
         // also clear the circle, as a dimension measures one or the other.
         EXPECT_EQ(db.GetRadialDiameter(0)->GetMeasuredArc(), db.GetArc(0));
         EXPECT_EQ(db.GetRadialDiameter(0)->GetMeasuredCircle(), nullptr);
       }},
      {"radial diameter dimension line end", DIM_BUILD(RadialDiameter, TRadialDiameter,
                 (d.SetCircle(db.GetCircle(0)), d.SetRimPoint(P(28, 12)), d.SetPickPoint(P(24, 16)),
                  d.SetTextPoint(P(20, 24)))),
       [](TBrevanDatabase& db) { return db.GetRadialDiameter(0)->GetLeaderEnd(); }, 44, -1, P(36, 26), 84,
       [](TBrevanDatabase& db) { EXPECT_EQ(db.GetRadialDiameter(0)->GetPickPoint(), P(36, 26)); }},
      {"linear diameter first point onto the arc", DIM_BUILD(LinearDiameter, TLinearDiameter,
                 (d.SetCircle(db.GetCircle(0)), d.SetCenter(P(30, 10)), d.SetLocation(P(30, 20)))),
       [](TBrevanDatabase& db) { return db.GetLinearDiameter(0)->GetExtensionLine1Start(); }, 41, -1, P(13, 14), 83,
       [](TBrevanDatabase& db) {
         // The same drop on the arc as for the radial diameter, with the same rule: the new curve
         // replaces the old one instead of standing beside it.
         EXPECT_EQ(db.GetLinearDiameter(0)->GetMeasuredArc(), db.GetArc(0));
         EXPECT_EQ(db.GetLinearDiameter(0)->GetMeasuredCircle(), nullptr);
       }},
  };
  // An ASSERT that fails in here ends the whole test and not just the case, so later cases are not
  // run; the trace names the case that stopped it.
  for (const TDimCase& c : cases) {
    SCOPED_TRACE(c.name);
    Renew();
    AddCurves(Db());
    c.build(Db(), Frame.get());
    Relayout(*Frame);  // a drawn baseline knows its marks
    // Built by the same function but with no frame, so it is neither measured nor selected. It is
    // not touched again and serves as the fixed point for the three comparisons of the case.
    TBrevanDatabase reference;
    AddCurves(reference);
    c.build(reference, nullptr);
    // Taken after the layout and before the press. This is the state that undo must reproduce.
    const std::string before = Differences(reference);

    const TPoint handle = c.handle(Db());
    ASSERT_EQ(Grab(handle), c.code);
    if (c.vertex >= 0) EXPECT_EQ(Frame->GrabVertexIndex, c.vertex);
    MoveTo(c.target);
    // While the button is held, the selection counts as lifted; the release has to clear this
    // together with the grabbed handle.
    EXPECT_EQ(Frame->SelectionLifted, 1);
    Release(c.target);
    c.expect(Db());
    EXPECT_EQ(Frame->GrabHandle, 0);
    EXPECT_EQ(Frame->SelectionLifted, 0);
    // The drag is one step for the user, so it must leave exactly one command holding one action,
    // however many moves it took.
    ASSERT_EQ(Frame->UndoLog->GetCommandCount(), 1);
    EXPECT_EQ(Frame->UndoLog->GetCommand(0)->GetOperationCode(), c.record);
    EXPECT_EQ(Frame->UndoLog->GetCommand(0)->GetActionSize(), 1);
    // Settled in the same way as before the drag, so that the two texts differ through the drag
    // and not through a layout still pending.
    Relayout(*Frame);
    const std::string after = Differences(reference);
    // Guards the checks below: if the drag left no trace in the comparison, undo and redo would
    // pass without proving anything.
    EXPECT_NE(after, before);
    // Undo lays the dimension out again itself: its text and lines stand where
    // they stood, with no redraw in between.
    Frame->Undo();
    // Left out for the datum cases, whose texts are placed while drawing. Their handle point is
    // still compared on the next line.
    if (c.wholeBoard) EXPECT_EQ(Differences(reference), before);
    EXPECT_EQ(c.handle(Db()), handle);
    Frame->Redo();
    if (c.wholeBoard) EXPECT_EQ(Differences(reference), after);
    c.expect(Db());
  }
}

// One kind of contour. The four kinds share the shape and the three handle roles, and differ in
// how the contour is stored and selected and in the first of their three consecutive handle codes.
struct TContourCase {
  std::string name;
  std::uint8_t firstCode;  // start vertex; +1 end vertex, +2 bend
  // The contour of the board, selected.
  std::function<TPCBBoardOutLine*(TImgBrevanFrame&)> make;
};

// Drags the start, the end and the bend handle of each kind of contour in turn. An element shares
// its corners with its neighbours, so the contour must stay closed after each drag, and the
// history must be empty whatever it held before.
TEST_F(FrameHandleDragTest, EachContourHandleMovesTheElementAndItsNeighbourAndEmptiesTheHistory) {
  const std::vector<TContourCase> cases = {
      {"board outline", 46,
       [](TImgBrevanFrame& f) {
         // The board already owns its outline, so this case shapes that object in place. The other
         // kinds build a local one first and then fetch the board's own from the system that
         // received it.
         TPCBBoardOutLine* live = f.GetDatabase()->GetBoardSystem().GetBoardOutLine();
         OutlineShape(*live);
         // The outline is selected element by element, by reference, so that the drag changes the
         // board's elements themselves.
         for (std::int32_t i = 0; i < live->GetLineCount(); ++i)
           f.GetSelectDatabase()->GetBoardSystem().GetBoardOutLine()->AddLineRef(live->GetLine(i));
         return live;
       }},
      {"outline cut", 55,
       [](TImgBrevanFrame& f) {
         // This local contour ends with the lambda. The selection and the returned pointer must
         // therefore use the cut fetched back from the board.
         TPCBBoardOutLine cut;
         OutlineShape(cut);
         TBoardSystem& board = f.GetDatabase()->GetBoardSystem();
         board.AddCut(&cut);
         TPCBBoardOutLine* live = board.GetOutLineCut(0);
         f.GetSelectDatabase()->GetBoardSystem().AddCutRef(live);
         return live;
       }},
      {"pour outline", 49,
       [](TImgBrevanFrame& f) {
         TSmartCopper pour;
         pour.SetLayer(1);
         OutlineShape(*pour.GetOutLine());
         TSmartCopperSystem& pours = f.GetDatabase()->GetSmartCopperSystem();
         pours.AddSmartCopper(&pour);
         TSmartCopper* live = pours.GetSmartCopper(0);
         // A pour has two outlines. They are made equal before the drag, so the pour starts in a
         // consistent state.
         live->CopyOutLineToPourOutLine();
         f.GetSelectDatabase()->AddSelectedPourOutline(live->GetOutLine());
         return live->GetOutLine();
       }},
      {"split plane", 52,
       [](TImgBrevanFrame& f) {
         // The plane goes straight into the selection as an object of its own; its elements are
         // reached through the contour it derives from.
         TPCBSplitMixPlane plane;
         plane.SetLayer(2);
         OutlineShape(plane);
         TSplitMixPlaneSystem& planes = f.GetDatabase()->GetSplitMixPlaneSystem();
         planes.AddPlane(&plane);
         f.GetSelectDatabase()->AddSelectedSplitPlane(planes.GetPlane(0));
         return planes.GetPlane(0);
       }},
  };
  for (const TContourCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::uint8_t role = 0; role < 3; ++role) {
      SCOPED_TRACE(static_cast<int>(role));
      // A new frame for each role, so that each drag starts from the untouched shape and an empty
      // history.
      Renew();
      TPCBBoardOutLine* contour = c.make(*Frame);
      // Something in the history that the contour's drag takes away.
      Frame->UndoLog->RecordLineAdded(&Scrap, 1);
      Boxes.Clear();
      // Held across the drag, so these must stay the same objects. The first two roles read the
      // moved corners through them, while the bend role searches the contour afresh.
      TBasicLine* first = contour->GetLineByNumber(1);
      TBasicLine* arc = contour->GetLineByNumber(2);
      TBasicLine* last = contour->GetLineByNumber(4);
      // The presses land on the corner (8, 6), on the corner (22, 6) and on the middle of the
      // bend, with codes firstCode, firstCode + 1 and firstCode + 2.
      const TPoint from = role == 0 ? first->GetStartPoint() : role == 1 ? first->GetEndPoint() : arc->GetMiddlePoint();
      const TPoint target = role == 0 ? P(6, 4) : role == 1 ? P(23, 4) : P(26, 12);
      Boxes.Push(platform::MsgResult::No);  // the re-pour question of the pour outline
      const std::uint8_t grabbed = Grab(from);
      ASSERT_EQ(grabbed, role == 2 ? c.firstCode + 2 : c.firstCode + role);
      MoveTo(target);
      Release(target);
      if (role == 0) {
        EXPECT_EQ(first->GetStartPoint(), target);
        EXPECT_EQ(last->GetEndPoint(), target);  // element 1's start is element 4's end
      } else if (role == 1) {
        EXPECT_EQ(first->GetEndPoint(), target);
        // The arc's chord now runs from (23, 4) to (22, 18), so the centre expected below is
        // (22.5, 11), the middle of the chord.
        EXPECT_EQ(arc->GetStartPoint(), target);
        // The arc that took a new end is the half circle over its new chord.
        EXPECT_EQ(arc->GetCenterPoint(), (TPoint{(target.X + P(22, 18).X) / 2, (target.Y + P(22, 18).Y) / 2}));
      } else {
        // The arc now runs through the point (a pour may turn its outline round).
        bool through = false;
        // Searches all elements, as the arc's number may have changed. A point is on the arc when
        // its distance from the centre equals the radius, here within 2 units. With the ends still
        // at (22, 6) and (22, 18), an arc through (26, 12) has its centre at (19.5, 12) and radius
        // 6.5.
        for (std::int32_t i = 0; i < contour->GetLineCount(); ++i) {
          const TBasicLine* e = contour->GetLine(i);
          const TPoint m = e->GetCenterPoint();
          through = through || (e->GetIsArc() == 1 && std::abs(GetDistance(m.X, m.Y, target.X, target.Y) -
                                                                e->GetRadius()) <= 2);
        }
        EXPECT_TRUE(through);
      }
      // The scrap record is gone and the drag has added none of its own.
      EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
      EXPECT_EQ(Frame->GrabHandle, 0);
      // Only a pour outline asks whether to pour again.
      EXPECT_EQ(Boxes.Asked().size(), c.firstCode == 49 ? 1u : 0u);
    }
  }
  // A bend with the cursor on the chord's line leaves the element as it was.
  Renew();
  TPCBBoardOutLine* live = Frame->GetDatabase()->GetBoardSystem().GetBoardOutLine();
  OutlineShape(*live);
  for (std::int32_t i = 0; i < live->GetLineCount(); ++i) Sel().GetBoardSystem().GetBoardOutLine()->AddLineRef(live->GetLine(i));
  TBasicLine* arc = live->GetLineByNumber(2);
  // The centre stands for the arc's shape here: with both ends fixed, a different bend would move
  // it.
  const TPoint centre = arc->GetCenterPoint();
  // 48 is the bend handle of the board outline, its first code 46 plus 2.
  ASSERT_EQ(Grab(arc->GetMiddlePoint()), 48);
  // The chord lies on x = 22 from y = 6 to y = 18, and (22, 24) is on the same line beyond its
  // end. Three points on one line determine no circle, so there is no arc to bend to.
  MoveTo(P(22, 24));
  Release(P(22, 24));
  EXPECT_EQ(arc->GetCenterPoint(), centre);
}

// The check speaks at the release and not during the drag. A refused drag restores the line and
// leaves the log empty; a permitted one with the same handle is recorded and can be undone.
TEST_F(FrameHandleDragTest, ACopperLineDragThatTheOnlineCheckRefusesIsPutBackAndRecordsNothing) {
  Frame->PCBiniData->SetOnlineDRCMode(kOnlinePrevent);
  // A board outline wide enough that the two lines and the drop points stay well inside it.
  Rectangle(*Db().GetBoardSystem().GetBoardOutLine(), P(1, 1), P(39, 29));
  TNetClass& all = *Db().GetNetSystem().FindClassByID(0);
  TSingleNet* a = all.AddNewNet();
  a->SetName("A");
  TSingleNet* b = all.AddNewNet();
  b->SetName("B");
  // Two parallel lines on the same copper layer, from x = 5 to x = 15: net A at y = 10 and net B
  // at y = 20. The nets have to differ, or touching would be no conflict.
  for (auto [net, y] : {std::pair{a, 10}, std::pair{b, 20}}) {
    TPCBLine line = LineOn(1, P(5, y), P(15, y));
    line.SetWidth(100000);
    line.SetNetID(net->GetNetID());
    Db().AddLine(&line);
  }
  // Confirms that the line was entered under its net, since the next step fetches it from there.
  ASSERT_EQ(a->GetShapeCount(1), 1);
  TPCBLine* moved = a->GetLine(0);
  Sel().AddLineRef(moved);
  // The end onto the other net's line: refused, the line as it was, no record.
  ASSERT_EQ(Grab(P(15, 10)), 2);
  MoveTo(P(15, 20));
  // During the drag the line follows the pointer even onto the end of net B's line; only the
  // release puts it back.
  EXPECT_EQ(moved->GetEndPoint(), P(15, 20));
  Release(P(15, 20));
  EXPECT_EQ(moved->GetEndPoint(), P(15, 10));
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  // Clear of the other net: kept and recorded as the copper line's change.
  ASSERT_EQ(Grab(P(15, 10)), 2);
  MoveTo(P(25, 10));
  Release(P(25, 10));
  EXPECT_EQ(moved->GetEndPoint(), P(25, 10));
  // No question is expected in this test. If one came up, its text is reported, which explains a
  // failure better than a bare count.
  for (const auto& asked : Boxes.Asked()) ADD_FAILURE() << asked.Text;
  ASSERT_GE(Frame->UndoLog->GetCommandCount(), 1);
  // Looks at the newest command, because the test allows others before it.
  EXPECT_EQ(Frame->UndoLog->GetCommand(Frame->UndoLog->GetCommandCount() - 1)->GetOperationCode(), 21);
  Frame->Undo();
  EXPECT_EQ(moved->GetEndPoint(), P(15, 10));
}

// The window areas the frame tells its widget about, in order.
class TAreaHost : public TFrameHost {
 public:
  void UpdateRect(const platform::CanvasRect& rect) override { Areas.push_back(rect); }
  std::vector<platform::CanvasRect> Areas;
};

// Half open like the pixels of a rectangle: the left and top edges belong to it, the right and
// bottom ones do not. A rectangle from 0 to 10 covers 9 but not 10.
bool Covers(const platform::CanvasRect& r, const platform::CanvasPoint& p) {
  return r.Left <= p.X && p.X < r.Right && r.Top <= p.Y && p.Y < r.Bottom;
}

// Checks the order of the areas passed to the host, not the pixels. For each step, an area around
// the old end must come first and one around the whole new line after it; without the first, the
// previous image of the line would stay on the screen.
TEST_F(FrameHandleDragTest, EachDragStepGivesTheLastImageBackToTheBoardBeforeTheReshapedLineIsShown) {
  TPCBLine line = LineOn(kMech, P(5, 5), P(10, 5));
  Db().AddLine(&line);
  TPCBLine* live = Db().GetLine(0);
  Sel().AddLineRef(live);
  TAreaHost host;
  Frame->SetHost(&host);
  ASSERT_EQ(Grab(P(10, 5)), 2);
  // Each step: first the area of the line as the last step left it, from the
  // back image; then the area of the line as this step draws it.
  TPoint last = P(10, 5);
  // Each target lies outside the box of the line before it, for example (38, 2) against the box
  // from (5, 5) to (30, 25). Without that, an area of the old line could also cover the new end,
  // and the two could not be told apart.
  for (const TPoint to : {P(20, 15), P(30, 25), P(38, 2)}) {
    SCOPED_TRACE(to.X);
    // Forgets the areas of the press and of earlier steps, so that just this move is judged.
    host.Areas.clear();
    MoveTo(to);
    ASSERT_EQ(live->GetEndPoint(), to);
    const platform::CanvasPoint was = Frame->WorldToClient(last), now = Frame->WorldToClient(to),
                                fixed = Frame->WorldToClient(P(5, 5));
    // Both indices start at the size of the list, which means not found; the checks below then
    // read as "found".
    std::size_t erased = host.Areas.size(), shown = host.Areas.size();
    // The first area that holds the old end but not the new one can only belong to the line as it
    // was.
    for (std::size_t i = 0; i < host.Areas.size() && erased == host.Areas.size(); ++i)
      if (Covers(host.Areas[i], was) && !Covers(host.Areas[i], now)) erased = i;
    // Starts at the area just found, so the order is part of the search. If no such area was
    // found, this loop does not run and both checks fail.
    for (std::size_t i = erased; i < host.Areas.size() && shown == host.Areas.size(); ++i)
      if (Covers(host.Areas[i], now) && Covers(host.Areas[i], fixed)) shown = i;
    EXPECT_LT(erased, host.Areas.size());
    EXPECT_LT(shown, host.Areas.size());
    last = to;
  }
  Release(last);
  // The host is a local object, so the frame must let go of it before the test returns. The
  // release above comes first, while the host can still be told.
  Frame->SetHost(nullptr);
}

// Runs the same drag of a locked line's end handle with both answers. They share one line, which
// works because neither answer reshapes it.
TEST_F(FrameHandleDragTest, ALockedObjectsHandleAsksOnceAndNoLeavesItAsItWas) {
  TPCBLine line = LineOn(kMech, P(5, 5), P(10, 5));
  line.SetLocked(1);
  Db().AddLine(&line);
  TPCBLine* live = Db().GetLine(0);
  // A copy by value, to compare with the live line after each round.
  const TPCBLine before = *live;
  for (const auto answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
    SCOPED_TRACE(answer == platform::MsgResult::Yes ? "yes" : "no");
    Boxes.Clear();
    Boxes.Push(answer);
    // The selection is rebuilt for each answer, so the second round does not depend on what the
    // first one left selected.
    Sel().ClearLists(0);
    Sel().AddLineRef(live);
    ASSERT_EQ(Grab(P(10, 5)), 2);
    // Two moves but one question: the answer to the first has to hold for the rest of the press.
    MoveTo(P(20, 15));
    MoveTo(P(25, 15));
    ASSERT_EQ(Boxes.Asked().size(), 1u);
    EXPECT_EQ(Boxes.Asked()[0].Text, "This selection contains locked primitives. Continue?");
    EXPECT_EQ(Boxes.Asked()[0].Icon, platform::MsgIcon::Warning);
    EXPECT_EQ(Boxes.Asked()[0].Buttons, platform::MsgButtons::YesNo);
    // Not reshaped either way; Yes lifts the line for a move instead.
    EXPECT_EQ(live->GetStartPoint(), before.GetStartPoint());
    EXPECT_EQ(live->GetEndPoint(), before.GetEndPoint());
    // The handle is let go with either answer, so later moves cannot reshape the line.
    EXPECT_EQ(Frame->GrabHandle, 0);
    if (answer == platform::MsgResult::No) {
      EXPECT_EQ(Frame->GetEditTool(), 0);
      EXPECT_EQ(Frame->SelectionLifted, 0);
      Release(P(25, 15));
      EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
      EXPECT_EQ(live->GetEndPoint(), before.GetEndPoint());
      // Refusing ends the drag but keeps the line selected.
      EXPECT_EQ(Sel().GetLineCount(), 1);
    } else {
      EXPECT_EQ(Frame->GetEditTool(), static_cast<std::uint8_t>(MoveSelection));
      EXPECT_EQ(Frame->SelectionLifted, 1);
      // After Yes the handle drag is over and the move tool has taken its place; both at once
      // would treat the next move in two ways.
      EXPECT_EQ(Frame->HandleDragActive, 0);
      Release(P(25, 15));
      // The release ends no reshape: nothing was recorded as the line's change.
      EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
    }
  }
}

// A locked object whose handles show, dragged by its body through the mouse:
// the drag asks once for the press; No leaves the object where it was and
// records nothing, Yes lifts it and the next click drops it moved.
TEST_F(FrameHandleDragTest, ALockedObjectsBodyDragWithItsHandlesShownAsksOncePerPress) {
  TPCBLine line = LineOn(1, P(5, 5), P(15, 5));
  line.SetLocked(1);
  Db().GetPlanarSystem().AddLine(&line, 0);
  TPCBLine* live = Db().GetLine(0);
  const TPCBLine before = *live;
  // Unlike Grab, this goes through the real mouse-down handler, so the frame itself decides
  // between a click, a handle and the body.
  const auto press = [&](TPoint at) {
    const platform::CanvasPoint q = Frame->WorldToClient(at);
    Frame->imgSchPCBFrameMouseMove(0, q.X, q.Y);
    Frame->imgSchPCBFrameMouseDown(TImgBrevanFrame::mbLeft, 0, q.X, q.Y);
  };
  for (const auto answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
    SCOPED_TRACE(answer == platform::MsgResult::Yes ? "yes" : "no");
    Boxes.Clear();
    Boxes.Push(answer);
    // A click selects the line and shows its handles.
    press(P(10, 5));
    Release(P(10, 5));
    // Both conditions are needed for the second press to be a body drag with handles showing, so
    // the test stops here if either fails.
    ASSERT_EQ(Sel().GetLineCount(), 1);
    ASSERT_EQ(Frame->HandleDragActive, 1);
    // The body, away from both end handles, pressed and dragged.
    press(P(10, 5));
    // The first move stays on the press point, the middle of the line and 5 from either end. The
    // three that follow do the dragging, and together they may raise one question.
    MoveTo(P(10, 5));
    MoveTo(P(20, 15));
    MoveTo(P(25, 15));
    MoveTo(P(26, 16));
    ASSERT_EQ(Boxes.Asked().size(), 1u);
    EXPECT_EQ(Boxes.Asked()[0].Text, "This selection contains locked primitives. Continue?");
    EXPECT_EQ(Boxes.Asked()[0].Icon, platform::MsgIcon::Warning);
    EXPECT_EQ(Boxes.Asked()[0].Buttons, platform::MsgButtons::YesNo);
    if (answer == platform::MsgResult::No) {
      EXPECT_EQ(Frame->GetEditTool(), 0);
      EXPECT_EQ(Frame->SelectionLifted, 0);
      Release(P(26, 16));
      EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
      EXPECT_EQ(live->GetStartPoint(), before.GetStartPoint());
      EXPECT_EQ(live->GetEndPoint(), before.GetEndPoint());
      EXPECT_EQ(Sel().GetLineCount(), 1);
      // After No nothing has been lifted, so the drop below applies to Yes alone.
      continue;
    }
    EXPECT_EQ(Frame->GetEditTool(), static_cast<std::uint8_t>(MoveSelection));
    EXPECT_EQ(Frame->SelectionLifted, 1);
    // This release does not put the line down. It stays lifted and follows the pointer until the
    // next click.
    Release(P(26, 16));
    // The pointer moves with no button held, and the click that ends the move is then given
    // directly to the move tool.
    const platform::CanvasPoint q = Frame->WorldToClient(P(20, 10));
    Frame->imgSchPCBFrameMouseMove(0, q.X, q.Y);
    Frame->MoveSelectionClick();
    EXPECT_NE(live->GetStartPoint(), before.GetStartPoint());
    // The line has moved as a whole: it still spans 10 in x, as from 5 to 15 before, so neither
    // end was dragged by itself.
    EXPECT_EQ(live->GetEndPoint().X - live->GetStartPoint().X, 10 * kM);
    EXPECT_GT(Frame->UndoLog->GetCommandCount(), 0);
  }
}

// Adds a pour that can really be poured: it has a net, a track width, a grid and a plain
// rectangular outline. The tests drag its first corner, answer the question and then look at both
// outlines and at the number of finished pours.
class FrameHandleRepourTest : public FrameHandleDragTest {
 protected:
  void SetUp() override {
    FrameHandleDragTest::SetUp();
    TNetClass& all = *Db().GetNetSystem().FindClassByID(0);
    TSingleNet* gnd = all.AddNewNet();
    gnd->SetName("GND");
    TSmartCopper pour;
    pour.SetLayer(1);
    pour.SetNetId(gnd->GetNetID());
    pour.SetTrackWidth(100000);
    pour.SetGridSize(100000);
    Rectangle(*pour.GetOutLine(), P(8, 6), P(22, 18));
    TSmartCopperSystem& pours = Db().GetSmartCopperSystem();
    pours.AddSmartCopper(&pour);
    // Points to the pour owned by the board and not to the local one, which ends with SetUp. It is
    // valid only as long as the frame's board is, so these tests must not call Renew.
    Pour = pours.GetSmartCopper(0);
    Pour->CopyOutLineToPourOutLine();
    Sel().AddSelectedPourOutline(Pour->GetOutLine());
  }
  // Waits at most ten seconds for the pour to finish and returns false if it is still busy then.
  // Processing events lets queued calls and timers of this thread run meanwhile, and the short
  // sleep keeps the loop from taking a whole processor.
  bool WaitIdle() {
    QElapsedTimer clock;
    clock.start();
    while (Frame->RepourBusy() && clock.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !Frame->RepourBusy();
  }
  // Code 49 is the start handle of a pour outline's first element. A failed ASSERT here leaves
  // only this helper, so the calling test goes on to its own checks.
  void DragFirstStart(TPoint to) {
    ASSERT_EQ(Grab(P(8, 6)), 49);
    MoveTo(to);
    Release(to);
  }
  TSmartCopper* Pour = nullptr;
};

TEST_F(FrameHandleRepourTest, YesPoursAgainWithinTheNewOutlineAndNoKeepsTheOldPieces) {
  for (const auto answer : {platform::MsgResult::No, platform::MsgResult::Yes}) {
    SCOPED_TRACE(answer == platform::MsgResult::Yes ? "yes" : "no");
    // The counter keeps running over both rounds of the loop, so each round judges the difference
    // from its own start.
    const std::int32_t commits = Frame->GetRepourCommits();
    // The two answers use different targets, so the outline check of the second round cannot pass
    // on what the first one left behind.
    const TPoint target = answer == platform::MsgResult::Yes ? P(6, 4) : P(7, 5);
    Boxes.Clear();
    Boxes.Push(answer);
    Frame->UndoLog->RecordLineAdded(&Scrap, 1);
    // Selects the outline again if the previous round left it unselected, since the handle lookup
    // needs it.
    if (Sel().GetSelectedPourOutlineCount() == 0) Sel().AddSelectedPourOutline(Pour->GetOutLine());
    DragFirstStart(target);
    ASSERT_EQ(Boxes.Asked().size(), 1u);
    EXPECT_EQ(Boxes.Asked()[0].Text, "Do you Wanto Rebuild 0 Polygon");
    EXPECT_EQ(Boxes.Asked()[0].Buttons, platform::MsgButtons::YesNo);
    // The pour's own outline took the edit either way; the history is gone.
    EXPECT_EQ(Pour->GetPourOutLine()->GetLineByNumber(1)->GetStartPoint(), target);
    EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
    // Waited for with No as well, so that a pour started against the answer would have finished
    // and would show in the count below.
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Frame->GetRepourCommits() - commits, answer == platform::MsgResult::Yes ? 1 : 0);
  }
}

TEST_F(FrameHandleRepourTest, AnOutlineDraggedAcrossItselfKeepsItsLargestLoopBeforeTheQuestion) {
  Boxes.Push(platform::MsgResult::No);
  // The first corner dragged past the opposite side: the last side crosses the
  // second at x = 22, leaving a loop on each side of it; the right one is larger.
  DragFirstStart(P(30, 12));
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(Boxes.Asked()[0].Text, "Do you Wanto Rebuild 0 Polygon");
  TPCBBoardOutLine* outline = Pour->GetOutLine();
  TPoint at{};
  // The point is an output that matters only when a crossing is found; here it is just needed for
  // the call.
  EXPECT_FALSE(FindSelfCrossing(*outline, at));
  bool dragged = false;
  for (std::int32_t i = 0; i < outline->GetLineCount(); ++i) {
    const TBasicLine* e = outline->GetLine(i);
    // The kept loop has its leftmost side on x = 22. The slack of 1 allows for rounding at the
    // computed crossing point.
    EXPECT_GE(e->GetStartPoint().X, P(22, 0).X - 1);
    // Each end must be exactly the next start, and the remainder leads the last element back to
    // the first, so this proves that the contour is closed.
    EXPECT_EQ(e->GetEndPoint(), outline->GetLine((i + 1) % outline->GetLineCount())->GetStartPoint());
    // The dragged corner belongs to the loop on the right and must still be one of its vertices,
    // which rules out that the other loop was kept.
    dragged = dragged || e->GetStartPoint() == P(30, 12);
  }
  EXPECT_TRUE(dragged);
  // The pour's second outline has to follow the cut-down one, and it does so even though the
  // answer was No.
  EXPECT_EQ(Pour->GetPourOutLine()->GetLineCount(), outline->GetLineCount());
  EXPECT_EQ(Frame->GetRepourCommits(), 0);
}

}  // namespace
}  // namespace board
