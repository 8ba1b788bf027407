// The placement tools of a bound frame on a 200 x 100 pixel canvas that shows the
// board from (0, 0) to (2000000, 1000000): each tool from its start to its commit
// with the undo group it leaves, the outline tools with their crossing refusals,
// every dimension kind, and the right click and Escape ending every tool.
#include <gtest/gtest.h>

#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "board/editor/dialogs/DimensionDialogs.h"
#include "board/editor/dialogs/MarkerDialogs.h"
#include "board/editor/dialogs/PlaceComponentDialog.h"
#include "board/editor/dialogs/StringDialog.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/Datum.h"
#include "board/model/dimensions/Leader.h"
#include "board/model/dimensions/Dimension.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/display/FigFilter.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/shapes/BasicLine.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/testing/RecordBytes.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/document/FigParameter.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

using Frame = TImgBrevanFrame;
// (code, group) of recorded commands, oldest first.
using TCommandList = std::vector<std::pair<int, int>>;

// Fixture with a new frame for each test, bound to settings in a temporary folder, with dialogs,
// message boxes and the pointer replaced by scripted ones. ClickAt drives the tool functions
// directly with board points, while RightClick goes through the mouse handlers of the canvas. The
// prototypes the tools draw with come from BoardPlacementDefaults, which outlives the frame, so
// they are reset both before and after a test; otherwise one test's layer, width or name would
// show up in the next.
class FramePlaceToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    platform::SetProgramFolder(Folder.Path.string());
    BoardPlacementDefaults().SetDefaults();
    // Made before the frame is bound to it and, in TearDown, released after the frame.
    Settings = std::make_unique<TFilesystem>(fsmBoardEditor, Folder.Folder());
    F = std::make_unique<TImgBrevanFrame>();
    F->FotrelPanelResize(200, 100);
    F->BindSettings(Settings.get());
    F->View->Init(200, 100);
    // The area is given as left, top, right, bottom, with y growing upwards: 2000000 units over
    // 200 pixels are 10000 units to a pixel, and pixel row 0 lies at y = 1000000.
    F->View->SetViewArea(0, 1000000, 2000000, 0);
    F->View->SetClientSize(200, 100);
    // The placement dialogs are answered OK as they stand.
    F->ExecDialog = [](QDialog&) { return int(QDialog::Accepted); };
    Bar.addMenu(&FileMenu);
    F->MainControls().MainMenuItems = &Bar;
    F->MainControls().MainFileMenu = &FileMenu;
    // Every point of these tests lies on the 10-mil grid.
    Db().GetBoardOption().SetSnapX(100000);
    Db().GetBoardOption().SetSnapY(100000);
    Db().GetLayerStack().SetCurrentLayer(1);
  }
  void TearDown() override {
    // The frame goes first because it is still bound to the settings.
    F.reset();
    Settings.reset();
    BoardPlacementDefaults().SetDefaults();
    platform::SetProgramFolder("");
  }
  TBrevanDatabase& Db() { return *F->GetDatabase(); }
  TCommandManger& Log() { return *F->UndoLog; }

  // The cursor moves to the board point, then the tool takes a click there.
  void ClickAt(TPoint p, bool isDouble = false) {
    F->CursorPoint = p;
    // The move has to come before the click: it brings the tool's moving point or leg to the
    // cursor, and the click then fixes what the move has set.
    F->PlaceToolMove();
    F->PlaceToolClick(isDouble);
  }
  // The right click of the canvas.
  void RightClick() {
    // Pixel (100, 50) is the middle of the canvas, board point (1000000, 500000). Press and
    // release are both sent, as a real right click would.
    F->imgSchPCBFrameMouseDown(Frame::mbRight, Frame::ssRight, 100, 50);
    F->imgSchPCBFrameMouseUp(Frame::mbRight, 0, 100, 50);
  }
  // (code, group) of every recorded command, oldest first.
  std::vector<std::pair<int, int>> Commands() {
    // The group size is repeated on each command of a group: a group of two reads {64, 2}, {41,
    // 2}, while two separate placements read {9, 1}, {9, 1}.
    std::vector<std::pair<int, int>> list;
    for (std::int32_t i = 0; i < Log().GetCommandCount(); ++i)
      list.emplace_back(Log().GetCommand(i)->GetOperationCode(), Log().GetCommand(i)->GetActionSize());
    return list;
  }
  // A net named `name` with one free pad at the point (the net's nearest pad).
  TSingleNet* NetWithPad(const char* name, TPoint at) {
    TSingleNet* net = Db().GetNetSystem().AllNets()->AddNewNet();
    net->SetName(name);
    // Component id 0 is the holder of the free pads, the pads that belong to no placed part.
    TPCBComponent* holder = Db().GetComponentSystem().FindComponentByID(0);
    TElecPad* pad = holder->AddNewFreePad();
    pad->SetPosition(at);
    net->AddPad(pad);
    return net;
  }
  // A footprint with two pads 200 mil apart, not yet in the board's library.
  std::unique_ptr<TFootprint> TwoPadFootprint(const char* name) {
    auto footprint = std::make_unique<TFootprint>();
    footprint->SetName(name);
    for (int i = 0; i < 2; ++i) {
      TPad* pad = footprint->AddNewPad();
      pad->SetDesignator(std::to_string(i + 1));
      // The pads lie at -1000000 and 1000000, 2000000 units apart; at 10000 units to a mil that is
      // the 200 mil.
      pad->SetLocation({i == 0 ? -1000000 : 1000000, 0});
    }
    // Called once both pads are in, so that the box covers the two of them.
    footprint->UpdateBoundingBox(0);
    return footprint;
  }
  TPCBComponentClass& Components() { return *Db().GetComponentSystem().AllComponents(); }

  // Runs while the members are being built, ahead of SetUp. The menu bar and the menu below are
  // widgets and need the Qt application to exist, so this member must stay above them.
  bool App = (EnsureQtApp(), true);
  testing::TTempFolder Folder;
  platform::ScriptedMessageBox Script;
  // Holds a pointer to Script and is therefore declared after it, so that it is destroyed first.
  platform::ScopedMessageBoxHandler Box{&Script};
  platform::RecordedCursorService Pointer;
  // While this scope lives, pointer moves go to the recorder, so the desktop pointer stays put and
  // a test can read where it was sent.
  platform::ScopedCursorService PointerScope{&Pointer};
  std::unique_ptr<TFilesystem> Settings;
  QMenuBar Bar;
  QMenu FileMenu;
  std::unique_ptr<TImgBrevanFrame> F;
};

// Fills, solid circles, arcs and full circles: the clicks that commit and the
// commands left, by layer and net.
TEST_F(FramePlaceToolsTest, PrimitivesCommitWithTheirUndoGroups) {
  // Clicks holds the points in order, and just the last one may commit. Expected is the complete
  // log afterwards; OnNet gives the prototype a net that has a pad to connect to.
  struct Case {
    const char* Name;
    std::uint8_t Tool;
    std::int32_t Layer;
    bool OnNet;
    std::vector<TPoint> Clicks;
    TCommandList Expected;
  };
  // The code follows the layer: a fill records 64 on layer 1 but 4 on layer 69. A net adds a
  // second command, 41, for the connection, which turns both entries into a group of two.
  const std::vector<Case> cases = {
      {"fill, TopLayer, No Net", PlaceFill, 1, false, {{200000, 200000}, {500000, 400000}}, {{64, 1}}},
      {"fill, TopLayer, a net", PlaceFill, 1, true, {{200000, 200000}, {500000, 400000}}, {{64, 2}, {41, 2}}},
      {"fill, Top Overlay", PlaceFill, 69, false, {{200000, 200000}, {500000, 400000}}, {{4, 1}}},
      {"solid circle, Top Overlay", PlaceSolidCircle, 69, false, {{500000, 500000}, {700000, 500000}}, {{10, 1}}},
      {"solid circle, a net", PlaceSolidCircle, 1, true, {{500000, 500000}, {700000, 500000}}, {{61, 2}, {41, 2}}},
      {"arc, Top Overlay", PlaceArc, 69, false,
       {{500000, 500000}, {700000, 500000}, {500000, 700000}, {300000, 500000}}, {{2, 1}}},
      {"arc, TopLayer, No Net", PlaceArc, 1, false,
       {{500000, 500000}, {700000, 500000}, {500000, 700000}, {300000, 500000}}, {{58, 1}}},
      {"full circle, Top Overlay", PlaceFullCircle, 69, false, {{500000, 500000}, {800000, 500000}}, {{2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Emptied in each round so that Commands() holds this case's records alone; the shapes
    // themselves stay on the board and are counted after the loop.
    Log().Clear();
    std::int32_t netId = 0;
    if (c.OnNet) netId = NetWithPad("N1", {1500000, 800000})->GetNetID();
    Db().GetLayerStack().SetCurrentLayer(c.Layer);
    // The net is set after the start, because the prototype is at hand only once the tool has been
    // started.
    switch (c.Tool) {
      case PlaceFill: F->StartFill(0); F->NewFill->SetNetID(netId); break;
      case PlaceSolidCircle: F->StartSolidCircle(0); F->NewSolidCircle->SetNetID(netId); break;
      default: F->StartArc(c.Tool == PlaceFullCircle ? 1 : 0); F->NewArc->SetNetID(netId); break;
    }
    ASSERT_EQ(F->PlaceTool, c.Tool);
    // Written as i + 1 < size so that the last click is left out without subtracting from an
    // unsigned size.
    for (std::size_t i = 0; i + 1 < c.Clicks.size(); ++i) {
      ClickAt(c.Clicks[i]);
      EXPECT_EQ(Log().GetCommandCount(), 0) << "click " << i;
    }
    ClickAt(c.Clicks.back());
    EXPECT_EQ(Commands(), c.Expected);
    // The flags are 0 or 1, so a sum of 0 means that none is set and the tool waits for a first
    // point again.
    EXPECT_EQ(F->FirstPointTaken + F->SecondPointTaken + F->ThirdPointTaken, 0);
    EXPECT_EQ(F->PlaceTool, c.Tool) << "the tool goes on for the next object";
    RightClick();
    EXPECT_EQ(F->PlaceTool, 0);
  }
  // The shapes landed where they were drawn.
  ASSERT_EQ(Db().GetRectangleCount(), 1);
  EXPECT_EQ(Db().GetRectangle(0)->GetCorner1(), (TPoint{200000, 200000}));
  EXPECT_EQ(Db().GetRectangle(0)->GetLayer(), 69);
  // Three cases drew arcs, but just the two on layer 69 are counted here; the one on TopLayer was
  // recorded under another code.
  ASSERT_EQ(Db().GetArcCount(), 2);
  const TPCBArc* full = Db().GetArc(1);
  // The centre is at x = 500000 and the second click at x = 800000, which gives 300000.
  EXPECT_EQ(full->GetRadius(), 300000);
  EXPECT_TRUE(full->IsFullCircle());
  // Seen from the centre (500000, 500000), the third click lies straight up, 90 degrees or 900000,
  // and the fourth straight left, 180 degrees or 1800000.
  EXPECT_EQ(Db().GetArc(0)->GetStartAngle(), 900000);
  EXPECT_EQ(Db().GetArc(0)->GetEndAngle(), 1800000);
}

TEST_F(FramePlaceToolsTest, ArcMovesThePointerOntoTheArcAndStoresAZeroEndAsAFullTurn) {
  Db().GetLayerStack().SetCurrentLayer(69);
  F->StartArc(0);
  // Each of the first three clicks puts the pointer where the next phase starts:
  // on the circle at angle 0, on the start point, on the end point.
  ClickAt({500000, 500000});
  // After the centre click the pointer jumps to angle 0 of the circle as the prototype has it, so
  // the next phase begins without a sudden change of radius.
  EXPECT_EQ(Pointer.Pos(), F->WorldToDesktop({500000 + F->NewArc->GetRadius(), 500000}));
  ClickAt({700000, 500000});
  // The second click fixes the radius: 700000 - 500000 = 200000.
  EXPECT_EQ(F->NewArc->GetRadius(), 200000);
  EXPECT_EQ(Pointer.Pos(), F->WorldToDesktop(F->NewArc->GetStartPoint()));
  ClickAt({500000, 700000});
  EXPECT_EQ(F->NewArc->GetStartPoint(), (TPoint{500000, 700000}));
  EXPECT_EQ(Pointer.Pos(), F->WorldToDesktop(F->NewArc->GetEndPoint()));
  EXPECT_EQ(Pointer.Moves().size(), 3u);
  // The point is straight right of the centre, direction 0. Stored as 3600000, the arc runs from
  // 900000 up to the full turn; stored as 0, its end would lie before its start.
  ClickAt({900000, 500000});  // the end direction comes out as 0
  ASSERT_EQ(Db().GetArcCount(), 1);
  EXPECT_EQ(Db().GetArc(0)->GetEndAngle(), 3600000);
  EXPECT_EQ(Db().GetArc(0)->GetStartAngle(), 900000);
}

TEST_F(FramePlaceToolsTest, PolygonIsClosedByTheCancelStepAndRefusesCrossings) {
  Db().GetLayerStack().SetCurrentLayer(69);
  // Two fixed vertices and the moving one: dropped, the vertex count back to 1.
  F->StartPolygon(0);
  ClickAt({200000, 200000});
  ClickAt({600000, 200000});
  F->CursorPoint = {600000, 600000};
  F->PlaceToolMove();
  RightClick();
  EXPECT_EQ(Db().GetPolygonCount(), 0);
  // The polygon prototype keeps one vertex that follows the cursor, so a count of 1 means that no
  // vertex has been fixed.
  EXPECT_EQ(F->NewPolygon->GetPointCount(), 1);
  EXPECT_EQ(F->PlaceTool, 0);

  // A new edge across an earlier one is refused.
  F->StartPolygon(0);
  ClickAt({200000, 200000});
  ClickAt({600000, 200000});
  ClickAt({200000, 600000});
  // The edge from (200000, 600000) to here meets the first edge, y = 200000, at about x = 333333,
  // between its ends at 200000 and 600000, so it is a crossing.
  ClickAt({400000, 0});
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(Script.Asked()[0].Text, "Sorroy  Cross Point");
  // Three fixed vertices and the moving one: the refused click has added nothing.
  EXPECT_EQ(F->NewPolygon->GetPointCount(), 4);
  // With the moving vertex the polygon is a bow tie: the cancel step refuses to close.
  F->CursorPoint = {600000, 600000};
  // The edge from (600000, 200000) to (200000, 600000) and the closing edge from (600000, 600000)
  // back to (200000, 200000) cross at (400000, 400000).
  F->PlaceToolMove();
  RightClick();
  ASSERT_EQ(Script.Asked().size(), 2u);
  EXPECT_EQ(Script.Asked()[1].Text, "Sorry! Have Cross Point");
  // The refusal leaves the tool running and sets PolygonCrossed, so the user can move the vertex
  // and try again.
  EXPECT_EQ(F->PlaceTool, PlacePolygon);
  EXPECT_EQ(F->PolygonCrossed, 1);
  EXPECT_EQ(Db().GetPolygonCount(), 0);
  // The offending vertex moved: the next right click commits the fixed vertices.
  F->CursorPoint = {200000, 400000};
  // At (200000, 400000) the moving vertex lies on the straight way from the third vertex back to
  // the first, and nothing crosses any more.
  F->PlaceToolMove();
  RightClick();
  EXPECT_EQ(F->PlaceTool, 0);
  EXPECT_EQ(F->PolygonCrossed, 0);
  ASSERT_EQ(Db().GetPolygonCount(), 1);
  // The moving vertex is dropped at the commit, which leaves the three that were clicked.
  EXPECT_EQ(Db().GetPolygon(0)->GetPointCount(), 3);
  EXPECT_EQ(Commands(), (TCommandList{{6, 1}}));
}

TEST_F(FramePlaceToolsTest, TextIsOneClick) {
  Db().GetLayerStack().SetCurrentLayer(69);
  F->StartText();
  ASSERT_EQ(F->PlaceTool, PlaceText);
  // The text is set on the prototype after the start, and the click copies it to the board
  // together with the position.
  F->NewText->SetText("HELLO");
  ClickAt({300000, 300000});
  ASSERT_EQ(Db().GetTextCount(), 1);
  EXPECT_EQ(Db().GetText(0)->GetText(), "HELLO");
  EXPECT_EQ(Db().GetText(0)->GetLocation(), (TPoint{300000, 300000}));
  EXPECT_EQ(Commands(), (TCommandList{{7, 1}}));
}

TEST_F(FramePlaceToolsTest, FreePadsAreNumberedOnAndNeverRepeatAnIdAfterADeletion) {
  F->StartPad();
  ASSERT_EQ(F->PlaceTool, PlacePad);
  ClickAt({300000, 300000});
  ClickAt({500000, 300000});
  ClickAt({700000, 300000});
  TPCBComponent* holder = Db().GetComponentSystem().FindComponentByID(0);
  ASSERT_EQ(holder->GetPadCount(), 3);
  EXPECT_EQ(holder->GetPad(0)->GetPadName(), "1");
  EXPECT_EQ(holder->GetPad(1)->GetPadName(), "2");
  EXPECT_EQ(holder->GetPad(1)->GetPosition(), (TPoint{500000, 300000}));
  EXPECT_EQ(Commands(), (TCommandList{{9, 1}, {9, 1}, {9, 1}}));
  // The first pad goes: the count is 2 again, but the next id must not be 3.
  const std::int32_t firstId = holder->GetPad(0)->GetPadID();
  // Leaves two pads. An id made from the count, 2 + 1, would repeat the id of the third pad, so
  // the new id has to come from the highest one in use.
  Db().DeleteFreePad(firstId);
  ClickAt({900000, 300000});
  ASSERT_EQ(holder->GetPadCount(), 3);
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < holder->GetPadCount(); ++i) ids.push_back(holder->GetPad(i)->GetPadID());
  EXPECT_EQ(ids[2], std::max(ids[0], ids[1]) + 1);
  EXPECT_NE(ids[2], ids[0]);
  EXPECT_NE(ids[2], ids[1]);
  // Index 3 is the fourth record: the three placements took 0 to 2, and deleting the pad directly
  // on the database added none.
  EXPECT_EQ(Log().GetCommand(3)->GetPad()->GetPadID(), ids[2]) << "the undo record names the new pad";
  // The name goes on from the last name given, not from the number of pads, so it is 4 although
  // three pads remain.
  EXPECT_EQ(holder->GetPad(2)->GetPadName(), "4");
}

TEST_F(FramePlaceToolsTest, ComponentTakesTheNextFreeDesignator) {
  const auto footprint = TwoPadFootprint("DIP2");
  for (const char* name : {"U1", "U2"}) {
    TPCBComponent* c = Components().AddNewComponent();
    c->GetDesignator().SetText(name);
  }
  // The board's library is counted before the start because starting the tool, not the click,
  // copies the footprint in.
  const std::int32_t libraryBefore = Db().GetFootprintLibrary().GetFootprintCount();
  F->CursorPoint = {1000000, 500000};
  F->StartComponentWithFootprint(footprint.get());
  ASSERT_EQ(F->PlaceTool, TPlaceTool::PlaceComponent);
  EXPECT_EQ(F->NewComponent->GetDesignator().GetText(), "U") << "an empty designator shows U";
  EXPECT_EQ(F->NewComponent->GetComment().GetText(), "Comment");
  EXPECT_EQ(Db().GetFootprintLibrary().GetFootprintCount(), libraryBefore + 1);
  // A taken name is put on the prototype on purpose: U1 and U2 exist, so the placed part becomes
  // U3 and the prototype moves on to U4 for the next click.
  F->NewComponent->GetDesignator().SetText("U1");
  ClickAt({1000000, 500000});
  // A new part has the highest id, so the last id finds the one just placed.
  TPCBComponent* placed = Components().FindComponentByID(Components().GetLastComponentID());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetDesignator().GetText(), "U3");
  EXPECT_EQ(F->NewComponent->GetDesignator().GetText(), "U4");
  EXPECT_EQ(placed->GetPosition(), (TPoint{1000000, 500000}));
  EXPECT_EQ(placed->GetPadCount(), 2);
  EXPECT_EQ(placed->GetPad(0)->GetNetID(), 0);
  // Code 153 is the append to the library and 85 the placement; both say 2, so one undo takes them
  // back together.
  EXPECT_EQ(Commands(), (TCommandList{{153, 2}, {85, 2}})) << "the footprint's append goes with the placement";
  // The same footprint again is found in the library, not copied once more.
  F->StartComponentWithFootprint(footprint.get());
  EXPECT_EQ(Db().GetFootprintLibrary().GetFootprintCount(), libraryBefore + 1);
}

TEST_F(FramePlaceToolsTest, OverlappingComponentIsRefusedOnlyWhileTheCheckPreventsOrWarns) {
  const auto footprint = TwoPadFootprint("R2");
  F->CursorPoint = {1000000, 500000};
  F->StartComponentWithFootprint(footprint.get());
  // Puts down the part that the clicks in the loop run into.
  ClickAt({1000000, 500000});
  const std::int32_t placed = Components().GetComponentCount();
  struct Case {
    std::uint8_t Mode;
    bool Placed;
  };
  // Modes 0 and 1 refuse the overlapping part, 2 and 3 let it through. The refusing modes come
  // first, so they are tried against the first part alone.
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
    SCOPED_TRACE(int(c.Mode));
    Settings->GetPCBiniData().SetOnlineDRCMode(c.Mode);
    // Counted anew in each round because the cases that place a part leave it on the board.
    const std::int32_t before = Components().GetComponentCount();
    // Ten mils to the right of the first part, whose pads are 200 mil apart, so the two overlap.
    ClickAt({1100000, 500000});
    EXPECT_EQ(Components().GetComponentCount(), before + (c.Placed ? 1 : 0));
  }
  EXPECT_GT(Components().GetComponentCount(), placed);
  EXPECT_TRUE(Script.Asked().empty()) << "a refusal shows nothing";
}

// Each click changes the state: the first sets the start, the second freezes the line
// (FirstPointTaken 0, SecondPointTaken 1), and the third drops the frozen line and starts a new
// one at its own point.
TEST_F(FramePlaceToolsTest, MeasureFreezesTheLineAndStartsAgain) {
  F->ToggleMeasure();
  ASSERT_EQ(F->PlaceTool, MeasureDistance);
  ClickAt({200000, 200000});
  EXPECT_EQ(F->FirstPointTaken, 1);
  F->CursorPoint = {500000, 600000};
  F->PlaceToolMove();
  F->PlaceToolClick(false);
  EXPECT_EQ(F->FirstPointTaken, 0);
  EXPECT_EQ(F->SecondPointTaken, 1);
  EXPECT_EQ(F->RubberFly->GetStartPoint(), (TPoint{200000, 200000}));
  EXPECT_EQ(F->RubberFly->GetEndPoint(), (TPoint{500000, 600000}));
  ClickAt({900000, 100000});
  EXPECT_EQ(F->SecondPointTaken, 0);
  EXPECT_EQ(F->FirstPointTaken, 1);
  EXPECT_EQ(F->RubberFly->GetStartPoint(), (TPoint{900000, 100000}));
  F->ToggleMeasure();
  EXPECT_EQ(F->PlaceTool, 0);
  // Switching the tool off resets the line, so no old measurement is left for the next start.
  EXPECT_EQ(F->RubberFly->GetEndPoint(), (TPoint{0, 0}));
  // Measuring changes nothing on the board, so nothing may reach the undo log.
  EXPECT_EQ(Log().GetCommandCount(), 0);
}

// ---- outlines ----

TEST_F(FramePlaceToolsTest, BoardOutlineOfLineAndArcLegsReplacesTheOldOne) {
  TPCBBoardOutLine* board = Db().GetBoardSystem().GetBoardOutLine();
  TBasicLine old;
  old.SetStartPoint({0, 0});
  old.SetEndPoint({100000, 0});
  // Gives the board a one-line outline, which the undo record checked further down must still
  // hold.
  board->AddLine(&old);
  F->StartBoardOutline();
  ASSERT_EQ(F->PlaceTool, PlaceBoardOutline);
  EXPECT_EQ(F->CornerMode, 1);
  F->CornerMode = 3;  // direct legs
  ClickAt({200000, 200000});
  ClickAt({800000, 200000});
  ClickAt({800000, 600000});
  // Three clicks make two legs: the first click sets just the starting point.
  EXPECT_EQ(F->OutlineBuilder->GetLineCount(), 2);
  // An arc leg tangent to the last line.
  F->CornerMode = 4;
  // The last line runs straight up, and the arc has to leave in that direction. From (800000,
  // 600000) to (400000, 600000) this gives a half circle of radius 200000 around (600000, 600000).
  ClickAt({400000, 600000});
  ASSERT_EQ(F->OutlineBuilder->GetLineCount(), 3);
  EXPECT_EQ(F->OutlineBuilder->GetLine(2)->GetIsArc(), 1);
  EXPECT_EQ(F->OutlineBuilder->GetLine(2)->GetEndPoint(), (TPoint{400000, 600000}));
  F->CornerMode = 3;
  // A double click takes this point as the end of one more leg and then closes the outline.
  ClickAt({200000, 600000}, true);
  EXPECT_EQ(F->FirstPointTaken, 0);
  ASSERT_EQ(Commands(), (TCommandList{{97, 1}}));
  // The record holds the outline as it was; the board holds the new closed one.
  EXPECT_EQ(Log().GetCommand(0)->GetBoardOutline()->GetLineCount(), 1);
  // Two lines, the arc, the leg of the double click and the closing line back to (200000, 200000)
  // make five.
  ASSERT_EQ(board->GetLineCount(), 5);
  EXPECT_EQ(board->GetLine(4)->GetEndPoint(), (TPoint{200000, 200000}));
  // The builder is shared by the outline tools, so it has to be empty for the next outline.
  EXPECT_EQ(F->OutlineBuilder->GetLineCount(), 0);
}

TEST_F(FramePlaceToolsTest, ArcLegInLineWithTheLastElementFallsBackToADirectLeg) {
  F->StartBoardOutline();
  F->CornerMode = 3;
  ClickAt({200000, 200000});
  ClickAt({600000, 200000});
  F->CornerMode = 4;
  // The last leg runs along y = 200000 and the cursor is on the same line further right. No circle
  // touches a line and also passes through another point of it, so the arc becomes a straight leg.
  F->CursorPoint = {900000, 200000};
  F->PlaceToolMove();
  // The fallback holds for this one leg: the chosen mode stays 4 and makes arcs again once the
  // cursor leaves the line.
  EXPECT_EQ(F->CornerMode, 4);
  EXPECT_EQ(F->OutlineLeg1->GetIsArc(), 0);
  EXPECT_EQ(F->OutlineLeg1->GetEndPoint(), (TPoint{900000, 200000}));
}

// In mode 1, the one the tool starts with, two legs are shown that meet in a corner. A click keeps
// the first leg alone, so the second can still change with the cursor.
TEST_F(FramePlaceToolsTest, CornerModeOneFixesOnlyTheFirstOfTwoLegs) {
  F->StartBoardOutline();
  ClickAt({0, 0});
  F->CursorPoint = {300000, 100000};
  F->PlaceToolMove();
  EXPECT_EQ(F->Leg1Shown, 1);
  EXPECT_EQ(F->Leg2Shown, 1);
  const TPoint corner = F->OutlineLeg1->GetEndPoint();
  EXPECT_EQ(F->OutlineLeg2->GetStartPoint(), corner);
  EXPECT_EQ(F->OutlineLeg2->GetEndPoint(), (TPoint{300000, 100000}));
  F->PlaceToolClick(false);
  ASSERT_EQ(F->OutlineBuilder->GetLineCount(), 1);
  EXPECT_EQ(F->OutlineBuilder->GetLine(0)->GetEndPoint(), corner);
  // The next leg starts at the corner, not at the clicked point; with the clicked point there
  // would be a gap in the outline.
  EXPECT_EQ(F->LegStart, corner);
}

TEST_F(FramePlaceToolsTest, CrossingLegsAreRefusedWithTheToolsTexts) {
  struct Case {
    std::uint8_t Tool;
    const char* Text;
  };
  for (const Case c : {Case{PlaceBoardOutline, "Sorry  Line Cross  "},
                       Case{PlaceBoardOutlineCut, "Sorry  Line Cross  "}, Case{PlacePourOutline, "Sorry Line Cross"}}) {
    SCOPED_TRACE(int(c.Tool));
    // Starts the round with an empty script; it is emptied again after the start, so the single
    // message expected below can come from the crossing alone.
    Script.Clear();
    if (c.Tool == PlacePourOutline)
      F->StartPour();
    else if (c.Tool == PlaceBoardOutlineCut)
      F->StartBoardOutlineCut();
    else
      F->StartBoardOutline();
    ASSERT_EQ(F->PlaceTool, c.Tool);
    Script.Clear();  // the pour dialog's note on its caption table
    F->CornerMode = 3;
    ClickAt({200000, 200000});
    ClickAt({800000, 200000});
    ClickAt({800000, 600000});
    // From (800000, 600000) to (500000, 100000) the leg passes y = 200000 at x = 560000, which is
    // on the first leg.
    ClickAt({500000, 100000});  // back across the first leg
    ASSERT_EQ(Script.Asked().size(), 1u);
    EXPECT_EQ(Script.Asked()[0].Text, c.Text);
    // The refused leg is not added; the two before it stay.
    EXPECT_EQ(F->OutlineBuilder->GetLineCount(), 2);
    RightClick();
    EXPECT_EQ(F->PlaceTool, 0);
    EXPECT_EQ(F->OutlineBuilder->GetLineCount(), 0);
    if (c.Tool == PlaceBoardOutline) {
      // The board outline closes over the two legs clicked; the next tools start
      // on a board without an outline again.
      TPCBBoardOutLine& outline = *F->GetDatabase()->GetBoardSystem().GetBoardOutLine();
      // The two legs and the line that closes them.
      EXPECT_EQ(outline.GetLineCount(), 3);
      outline.ClearAndFree();
    }
  }
}

TEST_F(FramePlaceToolsTest, OutlineCutIsAddedAsOneCommand) {
  F->StartBoardOutlineCut();
  // Each outline tool sets its own line width on the shared builder when it starts.
  EXPECT_EQ(F->OutlineBuilder->GetLineWidth(), 1000);
  F->CornerMode = 3;
  ClickAt({200000, 200000});
  ClickAt({800000, 200000});
  ClickAt({800000, 600000});
  ClickAt({200000, 600000}, true);
  ASSERT_EQ(Db().GetBoardSystem().GetOutLineCutCount(), 1);
  // Four corners give three legs between them and one closing line.
  EXPECT_EQ(Db().GetBoardSystem().GetOutLineCut(0)->GetLineCount(), 4);
  EXPECT_EQ(Commands(), (TCommandList{{98, 1}}));
}

TEST_F(FramePlaceToolsTest, PourOutlineClosedOutsideTheBoardDoesNothingAndKeepsTheUndoLog) {
  TPCBBoardOutLine* board = Db().GetBoardSystem().GetBoardOutLine();
  const TPoint corners[] = {{100000, 100000}, {1000000, 100000}, {1000000, 900000}, {100000, 900000}};
  for (int i = 0; i < 4; ++i) {
    TBasicLine side;
    side.SetStartPoint(corners[i]);
    // The index wraps round, so the fourth side ends at the first corner and the board outline is
    // closed.
    side.SetEndPoint(corners[(i + 1) % 4]);
    board->AddLine(&side);
  }
  F->StartPour();
  ASSERT_EQ(F->PlaceTool, PlacePourOutline);
  F->CornerMode = 3;
  ClickAt({1500000, 500000});  // outside: no first point
  EXPECT_EQ(F->FirstPointTaken, 0);
  ClickAt({200000, 200000});
  EXPECT_EQ(F->FirstPointTaken, 1);
  ClickAt({800000, 200000});
  ClickAt({800000, 600000});
  EXPECT_EQ(F->OutlineBuilder->GetLineCount(), 2);
  TPCBText text;
  // Puts one record into the log, so that a close which emptied the history could be told from one
  // that left it alone.
  Log().RecordTextAdded(&text, 1);
  ASSERT_EQ(Log().GetCommandCount(), 1);
  // x = 1500000 is beyond the right side of the board at 1000000, so the double click is refused,
  // and the text's record must survive it.
  ClickAt({1500000, 600000}, true);
  EXPECT_EQ(Log().GetCommandCount(), 1) << "a refused close emptied the history";
  EXPECT_EQ(Db().GetSmartCopperSystem().GetSmartCopperCount(), 0);
  EXPECT_EQ(F->OutlineBuilder->GetLineCount(), 2) << "the outline stays to be finished";
}

TEST_F(FramePlaceToolsTest, SplitPlaneWithoutAChosenNetEndsTheTool) {
  F->PlaceTool = PlaceSplitPlane;
  // The tool is armed by hand, without its start method, so the builder and the two legs are
  // pointed at the shared prototypes here and the builder is emptied.
  F->OutlineBuilder = &BoardPlacementDefaults().GetBoardOutline();
  F->OutlineBuilder->ClearAndFree();
  F->OutlineLeg1 = &BoardPlacementDefaults().GetContourElement(0);
  F->OutlineLeg2 = &BoardPlacementDefaults().GetContourElement(1);
  F->CornerMode = 3;
  std::int32_t asked = 0;
  // Counts its calls: the net has to be asked for once, when the outline closes, and not at each
  // click.
  F->ChooseSplitNet = [&asked](std::int32_t) {
    ++asked;
    return std::string();
  };
  ClickAt({200000, 200000});
  ClickAt({800000, 200000});
  ClickAt({800000, 600000});
  ClickAt({200000, 600000}, true);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(F->PlaceTool, 0);
  EXPECT_EQ(Db().GetSplitMixPlaneSystem().GetPlaneCount(), 0);
  // Giving up also empties the builder, so the drawn legs do not turn up in the next outline.
  EXPECT_EQ(F->OutlineBuilder->GetLineCount(), 0);
}

// Mixed Plane Split through the mouse on a frame whose outline tools never ran,
// then after the board outline tool: each time the four clicks and the double
// click make one plane on the plane layer, drawn in a new outline's width
// whatever width the tool before it used.
TEST_F(FramePlaceToolsTest, SplitPlaneDrawnByMouseOnAFreshFrameAndAfterAnotherOutlineTool) {
  TLayerStack& stack = Db().GetLayerStack();
  stack.GetLayer(2)->SetEnabled(1);
  stack.GetLayer(2)->SetVisible(1);
  // Layer type 4 makes layer 2 the plane layer, and it is then chosen as the current layer before
  // the tool starts.
  stack.GetLayer(2)->SetLayerType(4);
  stack.SetCurrentLayer(2);
  // The chooser on the next line answers P1, so a net of that name has to be on the board.
  NetWithPad("P1", {1500000, 500000});
  F->ChooseSplitNet = [](std::int32_t) { return std::string("P1"); };
  // Turns a board point into a pixel, the reverse of the view set in SetUp: (800000, 600000)
  // becomes x = 80 and y = 100 - 60 = 40. The three events go through the handlers of the canvas.
  const auto press = [&](TPoint p, std::uint16_t shift) {
    const std::int32_t x = p.X / 10000, y = 100 - p.Y / 10000;
    F->imgSchPCBFrameMouseMove(0, x, y);
    F->imgSchPCBFrameMouseDown(Frame::mbLeft, shift, x, y);
    F->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, x, y);
  };
  const auto drawPlane = [&] {
    F->StartSplitPlane();
    // An assertion inside the lambda leaves the lambda only; the plane counts checked after each
    // call catch a start that failed.
    ASSERT_EQ(F->PlaceTool, PlaceSplitPlane);
    ASSERT_NE(F->OutlineBuilder, nullptr);
    EXPECT_EQ(F->OutlineBuilder->GetLineCount(), 0);
    F->CornerMode = 3;
    press({200000, 200000}, 0);
    press({800000, 200000}, 0);
    press({800000, 600000}, 0);
    // The double click reaches the handler as a flag among the shift states, on the press of the
    // fourth corner.
    press({200000, 600000}, Frame::ssDouble);
  };
  TSplitMixPlaneSystem& planes = Db().GetSplitMixPlaneSystem();
  drawPlane();
  ASSERT_EQ(planes.GetPlaneCount(), 1);
  EXPECT_EQ(planes.GetPlane(0)->GetLineCount(), 4);
  EXPECT_EQ(planes.GetPlane(0)->GetLayer(), 2);
  EXPECT_EQ(planes.GetPlane(0)->GetLineWidth(), TPCBBoardOutLine::kDefaultLineWidth);

  // The board outline tool, cancelled halfway, leaves its own width on the
  // outline prototype the tools share.
  F->StartBoardOutline();
  F->CornerMode = 3;
  press({1000000, 100000}, 0);
  press({1500000, 100000}, 0);
  RightClick();
  ASSERT_EQ(F->PlaceTool, 0);
  drawPlane();
  ASSERT_EQ(planes.GetPlaneCount(), 2);
  EXPECT_EQ(planes.GetPlane(1)->GetLineCount(), 4);
  // Would differ if the tool took over the width the board outline tool had set, so this shows
  // that starting the split plane resets it.
  EXPECT_EQ(planes.GetPlane(1)->GetLineWidth(), TPCBBoardOutLine::kDefaultLineWidth);
}

// ---- dimensions ----

TEST_F(FramePlaceToolsTest, EveryDimensionKindIsPlacedWithItsCode) {
  // Start is a pointer to the frame's start method, Clicks the number of clicks up to and
  // including the one that commits, and Code the operation code expected in the log.
  struct Case {
    const char* Name;
    void (Frame::*Start)();
    std::uint8_t Tool;
    int Clicks;
    int Code;
  };
  const std::vector<Case> cases = {
      {"coordinate", &Frame::StartCoordinateDimension, PlaceCoordinateDimension, 1, 86},
      {"standard", &Frame::StartStandardDimension, PlaceStandardDimension, 2, 87},
      {"linear", &Frame::StartLinearDimension, PlaceLinearDimension, 3, 88},
      {"angular", &Frame::StartAngularDimension, PlaceAngularDimension, 5, 89},
      {"radial", &Frame::StartRadialDimension, PlaceRadialDimension, 3, 90},
      {"center", &Frame::StartCenterDimension, PlaceCenterDimension, 2, 94},
      {"linear diameter", &Frame::StartLinearDiameterDimension, PlaceLinearDiameterDimension, 2, 95},
      {"radial diameter", &Frame::StartRadialDiameterDimension, PlaceRadialDiameterDimension, 3, 96},
  };
  // Five points, as many as the angular dimension needs; a kind with fewer clicks uses the first
  // ones. A new kind with more clicks would need more points here.
  const TPoint points[] = {{200000, 200000}, {600000, 200000}, {600000, 500000}, {300000, 700000}, {900000, 800000}};
  Db().GetLayerStack().SetCurrentLayer(49);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Log().Clear();
    (F.get()->*c.Start)();
    ASSERT_EQ(F->PlaceTool, c.Tool);
    // All clicks but the committing one; until that one the log has to stay empty.
    for (int i = 0; i < c.Clicks - 1; ++i) ClickAt(points[i]);
    EXPECT_EQ(Log().GetCommandCount(), 0);
    ClickAt(points[c.Clicks - 1]);
    EXPECT_EQ(Commands(), (TCommandList{{c.Code, 1}}));
    EXPECT_EQ(F->FirstPointTaken + F->SecondPointTaken + F->ThirdPointTaken + F->FourthPointTaken, 0);
    RightClick();
    EXPECT_EQ(F->PlaceTool, 0);
  }
  // The log is emptied in each round but the board is not, so one dimension of each kind must have
  // gathered.
  EXPECT_EQ(Db().GetDimensionCount(), static_cast<std::int32_t>(cases.size()));
}

TEST_F(FramePlaceToolsTest, APlacedDimensionsTextIsLaidOutAtItsMeasuredSize) {
  Db().GetLayerStack().SetCurrentLayer(49);
  // The click that commits a standard dimension also sets the point that gives
  // its value, so its text changes at that very click; the second length has
  // one digit more than the first.
  for (const std::int32_t length : {4000000, 12500000}) {
    SCOPED_TRACE(length);
    F->StartStandardDimension();
    ClickAt({100000, 200000});
    // The ends lie far outside the visible 2000000 units. That works because ClickAt hands over
    // board points and no pixel is involved.
    ClickAt({100000 + length, 200000});
    ASSERT_GT(Db().GetDimensionCount(), 0);
    // New dimensions are added at the end, so the last one is the one just placed.
    TDimension* placed = Db().GetDimension(Db().GetDimensionCount() - 1);
    // The value it shows is the one a dimension at these points computes.
    TDimension fresh;
    // Copies the dimension, after which setting start and end again makes the copy work out its
    // value from the points instead of showing the copied text.
    fresh.AssignAll(placed);
    fresh.SetStart(placed->GetStart());
    fresh.SetEnd(placed->GetEnd());
    EXPECT_EQ(placed->GetText()->GetText(), fresh.GetText()->GetText());
    // Laid out afresh from its own measured text, the dimension stays as it is:
    // its text was placed at the size it shows, not at the last one measured.
    EXPECT_GT(placed->GetText()->GetBoxWidth(), 0);
    TDimension again;
    again.AssignAll(placed);
    // Uses the frame's own canvas and view, because the measured size of the text, and with it the
    // layout, depends on both.
    again.UpdateOutline(&F->BackCanvas(), F->View.get());
    // Parts are numbered from 1, so the loop includes kPartCount.
    for (std::int32_t part = 1; part <= TDimension::kPartCount; ++part) {
      std::vector<TPoint> placedPart, againPart;
      placed->GetPartOutline(part, placedPart);
      again.GetPartOutline(part, againPart);
      EXPECT_EQ(placedPart, againPart) << "part " << part;
    }
    EXPECT_EQ(placed->GetText()->GetLocationX(), again.GetText()->GetLocationX());
    EXPECT_EQ(placed->GetText()->GetLocationY(), again.GetText()->GetLocationY());
    RightClick();
  }
}

// The board and the dimension number their units the other way round: board 0 (mm) is 1 in the
// dimension, and board 1 (mil) is 0.
TEST_F(FramePlaceToolsTest, LinearDimensionTakesTheBoardUnit) {
  Db().GetLayerStack().SetCurrentLayer(49);
  Db().GetBoardOption().SetUnit(0);  // "mm"
  F->StartLinearDimension();
  EXPECT_EQ(F->PlacingLinear->GetUnit(), 1);
  // Ends the tool so that the second start reads the board unit again.
  F->CancelCurrentTool();
  Db().GetBoardOption().SetUnit(1);  // "mil"
  F->StartLinearDimension();
  EXPECT_EQ(F->PlacingLinear->GetUnit(), 0);
}

TEST_F(FramePlaceToolsTest, LeaderIsFinishedByTheCancelStep) {
  Db().GetLayerStack().SetCurrentLayer(49);
  F->StartLeaderDimension();
  ClickAt({200000, 200000});
  RightClick();  // one click: nothing
  EXPECT_EQ(Log().GetCommandCount(), 0);
  // Just the point that follows the cursor is left; the clicked one was thrown away.
  EXPECT_EQ(F->PlacingLeader->GetPointCount(), 1);
  EXPECT_EQ(F->PlaceTool, 0);
  F->StartLeaderDimension();
  ClickAt({200000, 200000});
  ClickAt({600000, 200000});
  F->CursorPoint = {600000, 600000};
  F->PlaceToolMove();
  // The leader has two clicked points and the moving one. The right click drops the moving one and
  // commits the two.
  RightClick();
  EXPECT_EQ(Commands(), (TCommandList{{91, 1}}));
  ASSERT_EQ(Db().GetLeaderCount(), 1);
  EXPECT_EQ(Db().GetLeader(0)->GetPointCount(), 2);
  EXPECT_EQ(F->PlacingLeader->GetPointCount(), 1);
}

// A right click ends the tool either way. With two clicked points the baseline is dropped without
// a record; with three it is committed, without the point that follows the cursor.
TEST_F(FramePlaceToolsTest, BaselineCommitsOnlyFromThreePoints) {
  Db().GetLayerStack().SetCurrentLayer(49);
  F->StartBaselineDimension();
  ClickAt({200000, 200000});
  ClickAt({400000, 200000});
  RightClick();
  EXPECT_EQ(Log().GetCommandCount(), 0);
  EXPECT_EQ(F->PlaceTool, 0);
  F->StartBaselineDimension();
  ClickAt({200000, 200000});
  ClickAt({400000, 200000});
  ClickAt({400000, 400000});
  F->CursorPoint = {600000, 600000};
  F->PlaceToolMove();
  RightClick();
  EXPECT_EQ(Commands(), (TCommandList{{93, 1}}));
  ASSERT_EQ(Db().GetBaselineCount(), 1);
  EXPECT_EQ(Db().GetBaseline(0)->GetPointCount(), 3);
  EXPECT_EQ(F->PlaceTool, 0);
}

// The datum needs one point more after its list of points. The first right click closes the list
// and sets FourthPointTaken, and the next click places that final point and commits.
TEST_F(FramePlaceToolsTest, DatumStepsBackToItsFinalPointThenAbandonsAndEnds) {
  Db().GetLayerStack().SetCurrentLayer(49);
  F->StartDatumDimension();
  ClickAt({200000, 200000});
  ClickAt({400000, 200000});
  RightClick();  // the final point's step
  EXPECT_EQ(F->PlaceTool, PlaceDatumDimension);
  EXPECT_EQ(F->FourthPointTaken, 1);
  ClickAt({400000, 600000});
  EXPECT_EQ(Commands(), (TCommandList{{92, 1}}));
  // After the commit the prototype is back to its moving point alone, while the tool stays ready
  // for another datum.
  EXPECT_EQ(F->PlacingDatum->GetPointCount(), 1);
  // Two points and two right clicks: abandoned, the tool stays.
  ClickAt({200000, 200000});
  ClickAt({400000, 200000});
  // The first of the two asks for the final point, the second gives up. No record is added, so the
  // count below stays at the 1 of the earlier datum.
  RightClick();
  RightClick();
  EXPECT_EQ(F->PlaceTool, PlaceDatumDimension);
  EXPECT_EQ(F->FourthPointTaken, 0);
  EXPECT_EQ(Log().GetCommandCount(), 1);
  // No point: the tool ends.
  RightClick();
  EXPECT_EQ(F->PlaceTool, 0);
}

// ---- ending every tool ----
// (The datum keeps its tool through a right click after a point: its own test.)

TEST_F(FramePlaceToolsTest, EscapeAndTheRightClickEndEveryTool) {
  // Declared before the cases because their lambdas refer to it and the component case runs in
  // both passes.
  const auto footprint = TwoPadFootprint("R2");
  struct Case {
    const char* Name;
    std::function<void()> Start;
  };
  // The text and dimension cases choose their layer before they start, because the loop sets layer
  // 1 in front of each case.
  const std::vector<Case> cases = {
      {"arc", [&] { F->StartArc(0); }},
      {"full circle", [&] { F->StartArc(1); }},
      {"fill", [&] { F->StartFill(0); }},
      {"solid circle", [&] { F->StartSolidCircle(0); }},
      {"polygon", [&] { F->StartPolygon(0); }},
      {"text", [&] { Db().GetLayerStack().SetCurrentLayer(69); F->StartText(); }},
      {"pad", [&] { F->StartPad(); }},
      {"component", [&] { F->StartComponentWithFootprint(footprint.get()); }},
      {"board outline", [&] { F->StartBoardOutline(); }},
      {"outline cut", [&] { F->StartBoardOutlineCut(); }},
      {"pour outline", [&] { F->StartPour(); }},
      {"measure", [&] { F->ToggleMeasure(); }},
      {"linear", [&] { Db().GetLayerStack().SetCurrentLayer(49); F->StartLinearDimension(); }},
      {"coordinate", [&] { Db().GetLayerStack().SetCurrentLayer(49); F->StartCoordinateDimension(); }},
      {"standard", [&] { Db().GetLayerStack().SetCurrentLayer(49); F->StartStandardDimension(); }},
      {"angular", [&] { Db().GetLayerStack().SetCurrentLayer(49); F->StartAngularDimension(); }},
      {"radial", [&] { Db().GetLayerStack().SetCurrentLayer(49); F->StartRadialDimension(); }},
      {"leader", [&] { Db().GetLayerStack().SetCurrentLayer(49); F->StartLeaderDimension(); }},
      {"baseline", [&] { Db().GetLayerStack().SetCurrentLayer(49); F->StartBaselineDimension(); }},
      {"center", [&] { Db().GetLayerStack().SetCurrentLayer(49); F->StartCenterDimension(); }},
      {"linear diameter", [&] { Db().GetLayerStack().SetCurrentLayer(49); F->StartLinearDiameterDimension(); }},
      {"radial diameter", [&] { Db().GetLayerStack().SetCurrentLayer(49); F->StartRadialDiameterDimension(); }},
  };
  // The whole table runs twice, ended once by the right click and once through CancelCurrentTool.
  for (const bool escape : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (escape ? " (Escape)" : " (right click)"));
      Db().GetLayerStack().SetCurrentLayer(1);
      c.Start();
      ASSERT_NE(F->PlaceTool, 0);
      // The canvas cursor is -1 while a tool runs and must be back at 0 when it ends.
      EXPECT_EQ(F->GetCanvasCursor(), -1);
      // One click and a move bring the tools that need several points to the middle of their work,
      // so the cancel is tried on a half-drawn object and not on an idle tool.
      ClickAt({300000, 300000});
      F->CursorPoint = {500000, 500000};
      F->PlaceToolMove();
      if (escape)
        F->CancelCurrentTool();
      else
        RightClick();
      EXPECT_EQ(F->PlaceTool, 0);
      EXPECT_EQ(F->GetCanvasCursor(), 0);
      EXPECT_EQ(F->FirstPointTaken, 0);
      // Tools that need one click have committed by now, and closing an outline may record as
      // well; the next case starts with an empty log.
      Log().Clear();
    }
  }
}

TEST_F(FramePlaceToolsTest, CancelReachesTheRoutingViaAndConnectionTools) {
  // No via styles: the via tool is refused with its message.
  TViaGroup& styles = Db().GetViaGroup();
  while (styles.GetCount() > 0) styles.DeleteByID(styles.GetVia(0)->GetID());
  F->StartVia(0);
  EXPECT_EQ(F->PlaceTool, 0);
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(Script.Asked()[0].Text, "You Must Set ViaGroup  Kind");
  // With a style: armed, and a cancel with no via placed changes only the tool,
  // the cursor and the filter.
  Db().GetViaGroup().AddNew();
  F->StartVia(1);
  ASSERT_EQ(F->PlaceTool, PlaceVia);
  EXPECT_EQ(F->CurrentVia->GetTestPointTop(), 1);
  // The via tool switches pads off in the filter while it runs, and the cancel has to switch them
  // on again, as checked below.
  EXPECT_EQ(Db().GetFilter().GetPadEn(), 0);
  RightClick();
  EXPECT_EQ(F->PlaceTool, 0);
  EXPECT_EQ(F->GetCanvasCursor(), 0);
  EXPECT_EQ(Db().GetFilter().GetPadEn(), 1);
  EXPECT_EQ(Log().GetCommandCount(), 0);

  F->StartConnection();
  ASSERT_EQ(F->PlaceTool, PlaceConnection);
  // The connection starts as a single line that follows the cursor, with no pad at its start yet.
  EXPECT_EQ(F->ConnectionTrack->GetFlyCount(), 1);
  EXPECT_EQ(F->ConnectionTrack->GetStartPad(), nullptr);
  F->CancelCurrentTool();
  EXPECT_EQ(F->PlaceTool, 0);

  // A route under way (it keeps PolygonCrossed set) is left to the route's own
  // cancel; before its first point the routing tool ends.
  for (const std::uint8_t tool : {RouteManual, RouteDynamic}) {
    SCOPED_TRACE(int(tool));
    // The state is set by hand, so the cancel is tested without a real route: first as if a route
    // were under way, then as if no point had been taken.
    F->PlaceTool = tool;
    F->FirstPointTaken = 1;
    F->PolygonCrossed = 1;
    F->CancelCurrentTool();
    EXPECT_EQ(F->PlaceTool, tool);
    F->FirstPointTaken = 0;
    F->PolygonCrossed = 0;
    F->CancelCurrentTool();
    EXPECT_EQ(F->PlaceTool, 0);
  }
}

// Undo takes each placement back as one group and redo brings it again with its ids.
TEST_F(FramePlaceToolsTest, UndoAndRedoTakeEachPlacementAsOneGroup) {
  const auto footprint = TwoPadFootprint("R2");
  TSingleNet* net = NetWithPad("N1", {1500000, 800000});
  // Counted before the fill, which adds one connection track from the fill to the net.
  const std::int32_t tracksBefore = net->GetTrackCount();
  // A fill on a net: the fill and its connection are one group.
  F->StartFill(0);
  F->NewFill->SetNetID(net->GetNetID());
  ClickAt({200000, 200000});
  ClickAt({500000, 400000});
  RightClick();
  ASSERT_EQ(net->GetShapeCount(4), 1);
  ASSERT_EQ(net->GetTrackCount(), tracksBefore + 1);
  // A component.
  F->CursorPoint = {1000000, 500000};
  F->StartComponentWithFootprint(footprint.get());
  ClickAt({1000000, 500000});
  RightClick();
  const std::int32_t components = Components().GetComponentCount();
  // Kept to show after the redo that the part comes back under the same id and not as a new one.
  const std::int32_t placedId = Components().GetLastComponentID();
  // Three free pads, the middle one deleted: the last one placed must be the one undone.
  F->StartPad();
  ClickAt({300000, 700000});
  ClickAt({500000, 700000});
  RightClick();
  TPCBComponent* holder = Db().GetComponentSystem().FindComponentByID(0);
  const std::int32_t padsBefore = holder->GetPadCount();
  // The holder has the pad of net N1 and the two just placed, so padsBefore is 3 and index 1 is
  // the pad at (300000, 700000), the middle one.
  Db().DeleteFreePad(holder->GetPad(padsBefore - 2)->GetPadID());
  F->StartPad();
  ClickAt({700000, 700000});
  RightClick();
  const TElecPad* newest = holder->GetPad(holder->GetPadCount() - 1);
  // The second newest, the pad at (500000, 700000), which has to survive the first undo.
  const TPoint kept = holder->GetPad(holder->GetPadCount() - 2)->GetPosition();
  ASSERT_EQ(newest->GetPosition(), (TPoint{700000, 700000}));

  F->Undo();
  // Three pads less the deleted one are 2: the pad placed after the deletion is gone again.
  ASSERT_EQ(holder->GetPadCount(), padsBefore - 1);
  EXPECT_EQ(holder->GetPad(holder->GetPadCount() - 1)->GetPosition(), kept) << "the older pad stays";
  F->Undo();  // the second pad
  // That pad was deleted by hand before, so its record has nothing left to remove; the step still
  // counts as one undo and must not touch the others.
  F->Undo();  // the first pad
  F->Undo();  // the component
  EXPECT_EQ(Components().GetComponentCount(), components - 1);
  F->Undo();  // the fill and its connection
  // A single undo has removed the fill and its track, because the two records form one group.
  EXPECT_EQ(net->GetShapeCount(4), 0);
  EXPECT_EQ(net->GetTrackCount(), tracksBefore);

  // Redo goes forward from the oldest group, so the fill and its connection come first and the
  // component second.
  F->Redo();
  EXPECT_EQ(net->GetShapeCount(4), 1);
  EXPECT_EQ(net->GetTrackCount(), tracksBefore + 1);
  F->Redo();
  EXPECT_EQ(Components().GetComponentCount(), components);
  EXPECT_NE(Components().FindComponentByID(placedId), nullptr) << "the component keeps its id";
}

// A footprint the component tool appended to the board's library leaves it
// again when the tool ends with no placement, and with the undo of the first
// placement, which recorded the append; the redo puts it back under its id.
TEST_F(FramePlaceToolsTest, AFootprintAppendedForAPlacementLeavesTheLibraryWithItsUndo) {
  const auto footprint = TwoPadFootprint("DIP2");
  TFotrelDatabase& library = Db().GetFootprintLibrary();
  const std::int32_t before = library.GetFootprintCount();
  F->CursorPoint = {1000000, 500000};
  F->StartComponentWithFootprint(footprint.get());
  ASSERT_EQ(library.GetFootprintCount(), before + 1);
  // Nothing was placed, so ending the tool has to take the footprint out of the library again.
  RightClick();
  EXPECT_EQ(library.GetFootprintCount(), before) << "the tool ended with nothing placed";
  EXPECT_EQ(F->NewComponent->GetFootprint(), nullptr) << "the prototype still holds the footprint taken out";
  EXPECT_TRUE(Commands().empty());

  F->StartComponentWithFootprint(footprint.get());
  // The id the footprint has now; after undo and redo it has to be found under the same one.
  const std::int32_t id = library.GetLastFootprintId();
  ClickAt({600000, 500000});
  ClickAt({1400000, 500000});
  RightClick();
  // The append is grouped with the first placement. The second finds the footprint in the library
  // and stands alone with size 1.
  EXPECT_EQ(Commands(), (TCommandList{{153, 2}, {85, 2}, {85, 1}}));
  EXPECT_EQ(library.GetFootprintCount(), before + 1);

  F->Undo();
  // The undone placement was the second one, whose group holds no append.
  EXPECT_EQ(library.GetFootprintCount(), before + 1) << "the first placement still uses it";
  F->Undo();
  EXPECT_EQ(library.GetFootprintCount(), before);
  EXPECT_EQ(library.FindFootprintByID(id), nullptr);
  F->Redo();
  // The first redo brings back the footprint and the first part, the second the other part.
  F->Redo();
  ASSERT_EQ(library.GetFootprintCount(), before + 1);
  const TFootprint* back = library.FindFootprintByID(id);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetName(), "DIP2");
  // The two parts placed again are the last two in the list; both must point at the footprint that
  // was put back.
  for (const std::int32_t k : {Components().GetComponentCount() - 2, Components().GetComponentCount() - 1})
    EXPECT_EQ(Components().GetComponent(k)->GetFootprint(), back) << "a component placed again is bound to it";
}

TEST_F(FramePlaceToolsTest, DialogsStartTheComponentAndPourToolsAndTabEditsThePrototype) {
  const auto footprint = TwoPadFootprint("SO8");
  // Cancelled: nothing is armed.
  F->ExecDialog = [](QDialog&) { return int(QDialog::Rejected); };
  F->PlaceComponent(0);
  EXPECT_EQ(F->PlaceTool, 0);
  F->StartPour();
  EXPECT_EQ(F->PlaceTool, 0);
  // The footprint chosen in the dialog follows the cursor.
  F->ExecDialog = [&footprint](QDialog& dialog) {
    // The runner receives every dialog, so the cast picks out the placement dialog and hands it
    // the footprint as if the user had chosen it.
    if (auto* place = dynamic_cast<TFrmPlaceComponentDialog*>(&dialog)) place->TakeFootprint(footprint.get());
    return int(QDialog::Accepted);
  };
  F->PlaceComponent(0);
  ASSERT_EQ(F->PlaceTool, TPlaceTool::PlaceComponent);
  // The footprint chosen in the dialog has reached the prototype that follows the cursor.
  EXPECT_EQ(F->NewComponent->GetFootprintName(), "SO8");
  F->CancelCurrentTool();
  // Tab on a fill keeps every change of its dialog but the rotation.
  F->StartFill(0);
  F->NewFill->SetRotation(0);
  F->ExecDialog = [this](QDialog&) {
    // Changes the prototype while the dialog is open: 450000 is 45 degrees. Afterwards the
    // rotation must be back at 0, while the new layer stays.
    F->NewFill->SetRotation(450000);
    F->NewFill->SetLayer(2);
    return int(QDialog::Accepted);
  };
  F->EditToolDefaults();
  EXPECT_EQ(F->NewFill->GetRotation(), 0);
  EXPECT_EQ(F->NewFill->GetLayer(), 2);
}

// Tab on the text tool and on every dimension tool opens that kind's dialog on
// the tool's own prototype, and changes nothing else.
TEST_F(FramePlaceToolsTest, TabOpensTheDialogOfTheRunningTextOrDimensionTool) {
  struct Case {
    const char* Name;
    std::function<void()> Start;
    std::function<bool(QDialog&)> IsItsDialog;
  };
  // Makes a check for one dialog type. The argument is a null pointer that is never read; it is
  // there to carry the type, which decltype picks up for the dynamic_cast.
  const auto is = [](auto* typed) {
    return [](QDialog& d) { return dynamic_cast<std::remove_pointer_t<decltype(typed)>*>(&d) != nullptr; };
  };
  const std::vector<Case> cases = {
      {"text", [&] { F->StartText(); }, is(static_cast<TFrmStringDialog*>(nullptr))},
      {"linear", [&] { F->StartLinearDimension(); }, is(static_cast<TLinearDialog*>(nullptr))},
      {"coordinate", [&] { F->StartCoordinateDimension(); }, is(static_cast<TCoordinateDialogue*>(nullptr))},
      {"standard", [&] { F->StartStandardDimension(); }, is(static_cast<TFrmDimensionDialog*>(nullptr))},
      {"angular", [&] { F->StartAngularDimension(); }, is(static_cast<TFrmAngularDialog*>(nullptr))},
      {"radial", [&] { F->StartRadialDimension(); }, is(static_cast<TFrmRadialDialog*>(nullptr))},
      {"leader", [&] { F->StartLeaderDimension(); }, is(static_cast<TFrmLeaderDialog*>(nullptr))},
      {"datum", [&] { F->StartDatumDimension(); }, is(static_cast<TFrmDatumDialog*>(nullptr))},
      {"baseline", [&] { F->StartBaselineDimension(); }, is(static_cast<TFrmBaselineDialog*>(nullptr))},
      {"center", [&] { F->StartCenterDimension(); }, is(static_cast<TFrmCenterDialog*>(nullptr))},
      {"linear diameter", [&] { F->StartLinearDiameterDimension(); },
       is(static_cast<TFrmLinearDiameterDialog*>(nullptr))},
      {"radial diameter", [&] { F->StartRadialDiameterDimension(); },
       is(static_cast<TFrmRadialDiameterDialog*>(nullptr))},
  };
  Db().GetLayerStack().SetCurrentLayer(69);  // texts and dimensions go on an overlay
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Put back for each case because the one below, which counts, is still installed from the case
    // before; a dialog opened by the start must not count as Tab's.
    F->ExecDialog = [](QDialog&) { return int(QDialog::Accepted); };
    c.Start();
    ASSERT_NE(F->PlaceTool, 0);
    // Remembered to show that opening the dialog neither ends nor changes the running tool.
    const std::uint8_t tool = F->PlaceTool;
    int opened = 0;
    bool right = false;
    F->ExecDialog = [&](QDialog& d) {
      ++opened;
      right = c.IsItsDialog(d);
      // Answers Rejected, so the prototype stays as it was.
      return int(QDialog::Rejected);
    };
    F->EditToolDefaults();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(right);
    EXPECT_EQ(F->PlaceTool, tool) << "the tool keeps running";
    EXPECT_EQ(Log().GetCommandCount(), 0) << "editing a prototype records nothing";
    F->CancelCurrentTool();
  }
  // A tool with no dialog of its own: nothing opens.
  int opened = 0;
  // The comma counts the call before the answer is returned; the count has to stay 0, as the
  // measure tool has no dialog.
  F->ExecDialog = [&](QDialog&) { return ++opened, int(QDialog::Rejected); };
  F->ToggleMeasure();
  F->EditToolDefaults();
  EXPECT_EQ(opened, 0);
}

TEST_F(FramePlaceToolsTest, PadStackNameClashGetsTheNextFreeNumber) {
  // The pad stacks of the free pads are kept with the footprint of their holder, component id 0.
  TPadModuleSystem& table = Db().GetComponentSystem().FindComponentByID(0)->GetFootprint()->GetPadStackTable();
  TPadModule* prototype = BoardPlacementDefaults().GetPad().GetPadModule();
  ASSERT_NE(prototype, nullptr);
  struct Case {
    const char* Name;
    std::vector<const char*> Taken;  // stacks of other content in the table
    const char* Expected;
  };
  // Names are compared without regard to case, so pad7 blocks PAD7. A number at the end counts up
  // to the first free one, 7 past 8 and 9 to 10; a name without a number gets 1, and a free name
  // stays.
  const std::vector<Case> cases = {
      {"PAD7", {"pad7"}, "PAD8"},
      {"PAD7", {"PAD7", "PAD8", "PAD9"}, "PAD10"},
      {"Round", {"ROUND"}, "Round1"},
      {"Free", {"Other"}, "Free"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    table.Clear();
    for (const char* taken : c.Taken) {
      TPadModule* other = table.FindById(table.AddNew());
      other->SetName(taken);
      // Makes the content differ from the prototype's, since a stack with the same name and
      // content would be used again instead of counting as a clash.
      other->SetHoleSize(prototype->GetHoleSize() + 10000);
    }
    // Set in each round because the start of the round before may have renamed the shared
    // prototype.
    prototype->SetName(c.Name);
    F->StartPad();
    EXPECT_EQ(prototype->GetName(), c.Expected);
    F->CancelCurrentTool();
  }
  // A stack of the same name and content is used as it is.
  table.Clear();
  prototype->SetName("Same");
  // An exact copy under the same name, so the start has no reason to rename the prototype.
  table.AddCopy(prototype);
  F->StartPad();
  EXPECT_EQ(prototype->GetName(), "Same");
}

}  // namespace
}  // namespace board
