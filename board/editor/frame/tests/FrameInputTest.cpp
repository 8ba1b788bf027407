// Canvas input of a bound frame on a 200 x 100 pixel canvas that shows the board
// from (0, 0) to (2000000, 1000000), one pixel 10000 units (1 mil): clicks,
// Shift-clicks, the rectangle and area selections, the popup chosen for the
// state, cursor snapping, layer tabs and layer checks, search by designator.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/testing/RecordBytes.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

using Frame = TImgBrevanFrame;

class FrameInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    std::filesystem::create_directories(Folder.Path / "System" / "languages");
    std::ofstream(Folder.Path / "System" / "languages" / "Tessaravonk_English.cap") << "3154\tDelete\n";
    platform::SetProgramFolder(Folder.Path.string());
    Settings = std::make_unique<TFilesystem>(fsmBoardEditor, Folder.Folder());
    F = std::make_unique<TImgBrevanFrame>();
    F->FotrelPanelResize(200, 100);
    F->BindSettings(Settings.get());
    ShowWindow(0, 1000000, 2000000, 0);
    Bar.addMenu(&FileMenu);
    FileMenu.setTitle("File");
    F->MainControls().MainMenuItems = &Bar;
    F->MainControls().MainFileMenu = &FileMenu;
    // The main window lays the panels out; the frame only fills panel 3.
    HoverPanel->setObjectName("StatusPanel3");
    Status.addWidget(HoverPanel);
    F->MainControls().MainStatusBar = &Status;
  }
  void TearDown() override {
    F.reset();
    Settings.reset();
    platform::SetProgramFolder("");
  }
  void ShowWindow(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    F->ViewLeft = left;
    F->ViewTop = top;
    F->ViewRight = right;
    F->ViewBottom = bottom;
    F->View->Init(200, 100);
    F->View->SetViewArea(left, top, right, bottom);
    F->View->SetClientSize(200, 100);
  }
  TBrevanDatabase& Db() { return *F->GetDatabase(); }
  TBrevanSelection& Sel() { return *F->GetSelectDatabase(); }
  // A 10-mil line on the top layer across the board at height y.
  TPCBLine* AddLine(std::int32_t y, std::int32_t x1 = 200000, std::int32_t x2 = 1800000) {
    TPCBLine line;
    line.SetLayer(1);
    line.SetStartPoint({x1, y});
    line.SetEndPoint({x2, y});
    line.SetWidth(100000);
    line.UpdateOutline();
    Db().GetPlanarSystem().AddLine(&line, 0);
    return Db().GetLine(Db().GetLineCount() - 1);
  }
  // Pixel of a board point.
  static std::int32_t Px(std::int32_t x) { return x / 10000; }
  static std::int32_t Py(std::int32_t y) { return 100 - y / 10000; }
  void Click(std::int32_t x, std::int32_t y, std::uint16_t shift = 0) {
    F->imgSchPCBFrameMouseMove(shift, Px(x), Py(y));
    F->imgSchPCBFrameMouseDown(Frame::mbLeft, shift, Px(x), Py(y));
    F->imgSchPCBFrameMouseUp(Frame::mbLeft, shift, Px(x), Py(y));
  }
  std::string HoverText() const {
    auto* panel = Status.findChild<QLabel*>("StatusPanel3");
    return panel != nullptr ? panel->text().toStdString() : std::string("<none>");
  }

  // The application comes before the widgets below.
  bool App = (EnsureQtApp(), true);
  testing::TTempFolder Folder;
  platform::ScriptedMessageBox Script;
  platform::ScopedMessageBoxHandler Box{&Script};
  std::unique_ptr<TFilesystem> Settings;
  QMenuBar Bar;
  QMenu FileMenu;
  QStatusBar Status;
  QLabel* HoverPanel = new QLabel(&Status);
  std::unique_ptr<TImgBrevanFrame> F;
};

TEST_F(FrameInputTest, ClickShiftClickAndEmptyClick) {
  TPCBLine* a = AddLine(200000);
  TPCBLine* b = AddLine(600000);
  Click(1000000, 200000);
  ASSERT_EQ(Sel().GetObjectCount(), 1);
  EXPECT_EQ(Sel().GetLine(0), a);
  EXPECT_EQ(F->LastPickPoint, (TPoint{1000000, 200000}));
  EXPECT_EQ(HoverText(), "   Net:  No Net;   Width  10;   Routed  160;");
  // The hidden copy of the selection popup heads the main menu.
  ASSERT_EQ(Bar.actions().size(), 2);
  EXPECT_EQ(Bar.actions().first(), F->Fig2OprateMenu->menuAction());
  EXPECT_FALSE(Bar.actions().first()->isVisible());

  Click(1000000, 600000, Frame::ssShift);  // adds
  EXPECT_EQ(Sel().GetObjectCount(), 2);
  EXPECT_EQ(HoverText(), "");
  EXPECT_EQ(Bar.actions().size(), 2);  // the copy is replaced, not added twice
  Click(1000000, 200000, Frame::ssShift);  // takes a selected object out
  ASSERT_EQ(Sel().GetObjectCount(), 1);
  EXPECT_EQ(Sel().GetLine(0), b);

  // A plain click on empty board empties the selection and starts a drag selection.
  F->imgSchPCBFrameMouseMove(0, Px(1000000), Py(400000));
  F->imgSchPCBFrameMouseDown(Frame::mbLeft, 0, Px(1000000), Py(400000));
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  EXPECT_EQ(F->DragSelectActive, 1);
  F->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, Px(1000000), Py(400000));
  EXPECT_EQ(F->DragSelectActive, 0);
  EXPECT_EQ(Sel().GetObjectCount(), 0);

  // Nothing happens while editing is switched off.
  F->EditEnabled = 0;
  Click(1000000, 600000);
  EXPECT_EQ(Sel().GetObjectCount(), 0);
}

TEST_F(FrameInputTest, RectangleSelectionByLeftDrag) {
  AddLine(200000, 200000, 800000);
  AddLine(600000, 200000, 800000);
  AddLine(600000, 1200000, 1800000);  // outside the rectangle
  F->imgSchPCBFrameMouseMove(0, Px(100000), Py(900000));
  F->imgSchPCBFrameMouseDown(Frame::mbLeft, 0, Px(100000), Py(900000));
  ASSERT_EQ(F->DragSelectActive, 1);
  // The first move records the start; the next ones draw the band.
  F->imgSchPCBFrameMouseMove(Frame::ssLeft, Px(100000), Py(900000));
  F->imgSchPCBFrameMouseMove(Frame::ssLeft, Px(500000), Py(500000));
  F->imgSchPCBFrameMouseMove(Frame::ssLeft, Px(1000000), Py(100000));
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  F->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, Px(1000000), Py(100000));
  EXPECT_EQ(F->DragSelectActive, 0);
  EXPECT_EQ(Sel().GetObjectCount(), 2);
  EXPECT_EQ(F->GetCanvasCursor(), 0);
}

// A sweep from a settled window with nothing selected draws anew the area of
// what it took, not the whole view: a mark in the back and window images away
// from it stays (a whole redraw takes it away, and on a large board costs most
// of the release). Elsewhere the window is a fresh redraw.
TEST_F(FrameInputTest, SweepFromNothingSelectedRedrawsOnlyTheAreaItTook) {
  AddLine(200000, 200000, 800000);
  AddLine(600000, 200000, 800000);
  AddLine(600000, 1200000, 1800000);  // outside the band
  F->RedrawBoard(1);
  F->SettleScreen();
  const QPoint mark{195, 3};
  const QRgb colour = qRgb(1, 2, 3);
  F->BackImage().setPixel(mark, colour);
  F->WindowImage().setPixel(mark, colour);

  const auto canvas = [&](auto&& handler) {
    handler();
    F->SettleScreen();
  };
  F->imgSchPCBFrameMouseMove(0, Px(100000), Py(900000));
  canvas([&] { F->imgSchPCBFrameMouseDown(Frame::mbLeft, Frame::ssLeft, Px(100000), Py(900000)); });
  for (const std::int32_t x : {100000, 500000, 1000000}) {
    F->imgSchPCBFrameMouseMove(Frame::ssLeft, Px(x), Py(1000000 - x));
    F->NoteCommandRunning();
  }
  canvas([&] { F->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, Px(1000000), Py(100000)); });
  EXPECT_EQ(Sel().GetObjectCount(), 2);
  EXPECT_EQ(F->WindowImage().pixel(mark), colour);

  QImage shown = F->WindowImage().copy();
  F->RedrawBoard(1);
  shown.setPixel(mark, F->WindowImage().pixel(mark));
  EXPECT_TRUE(shown == F->WindowImage());
}

// Edit > Deselect All on a settled window draws anew the area of the selection
// it lets go, not the whole view: a mark in the back and window images away
// from it stays (a whole redraw takes it away, and on a large board costs most
// of the command). Elsewhere the window is a fresh redraw. The selections: a
// line picked by a click, both lines (a Shift click adds one), nothing.
TEST_F(FrameInputTest, DeselectAllRedrawsOnlyTheAreaItLetsGo) {
  AddLine(200000, 200000, 800000);
  AddLine(600000, 200000, 800000);
  const QPoint mark{195, 3};
  const QRgb colour = qRgb(1, 2, 3);
  const auto canvas = [&](auto&& handler) {
    handler();
    F->SettleScreen();
  };
  const auto click = [&](std::int32_t x, std::int32_t y, std::uint16_t shift) {
    F->imgSchPCBFrameMouseMove(shift, Px(x), Py(y));
    canvas([&] { F->imgSchPCBFrameMouseDown(Frame::mbLeft, shift, Px(x), Py(y)); });
    canvas([&] { F->imgSchPCBFrameMouseUp(Frame::mbLeft, shift, Px(x), Py(y)); });
  };
  struct TRow {
    const char* Name;
    std::function<void()> Pick;
    std::int32_t Picked;
  };
  const TRow rows[] = {
      {"a line picked by a click", [&] { click(500000, 200000, 0); }, 1},
      {"both lines, the second added by a Shift click",
       [&] {
         click(500000, 200000, 0);
         click(500000, 600000, Frame::ssShift);
       },
       2},
      {"nothing", [] {}, 0},
  };
  for (const TRow& row : rows) {
    F->RedrawBoard(1);
    F->SettleScreen();
    row.Pick();
    ASSERT_EQ(Sel().GetObjectCount(), row.Picked) << row.Name;
    F->BackImage().setPixel(mark, colour);
    F->WindowImage().setPixel(mark, colour);
    canvas([&] {
      F->DeselectAllCommand();
      F->ShowPickPrompt();
    });
    EXPECT_EQ(Sel().GetObjectCount(), 0) << row.Name;
    EXPECT_EQ(F->WindowImage().pixel(mark), colour) << row.Name;
    QImage shown = F->WindowImage().copy();
    F->RedrawBoard(1);
    shown.setPixel(mark, F->WindowImage().pixel(mark));
    EXPECT_TRUE(shown == F->WindowImage()) << row.Name;
  }
}

// A sweep that replaces a held selection (or a click on nothing, which lets go
// of it) draws anew the areas of the selection as it was and as it is, not the
// whole view: a mark in the back and
// window images away from them stays (a whole redraw takes it away, and on a
// large board costs most of the release). Elsewhere the window is a fresh
// redraw. Each handler is followed by what the canvas runs after it.
TEST_F(FrameInputTest, ReplacingTheSelectionRedrawsOnlyItsAreas) {
  const auto settled = [&](auto&& handler) {
    handler();
    F->SettleScreen();
  };
  const auto press = [&](std::int32_t x, std::int32_t y) {
    F->imgSchPCBFrameMouseMove(0, Px(x), Py(y));
    F->SettleScreen();
    settled([&] { F->imgSchPCBFrameMouseDown(Frame::mbLeft, Frame::ssLeft, Px(x), Py(y)); });
  };
  const auto release = [&](std::int32_t x, std::int32_t y) {
    settled([&] { F->imgSchPCBFrameMouseUp(Frame::mbLeft, 0, Px(x), Py(y)); });
  };
  const auto click = [&](TPoint p) {
    press(p.X, p.Y);
    release(p.X, p.Y);
  };
  const auto sweep = [&](TPoint from, TPoint to) {
    press(from.X, from.Y);
    for (const TPoint at : {from, TPoint{(from.X + to.X) / 2, (from.Y + to.Y) / 2}, to}) {
      F->imgSchPCBFrameMouseMove(Frame::ssLeft, Px(at.X), Py(at.Y));
      F->NoteCommandRunning();
    }
    release(to.X, to.Y);
  };
  const TPoint onA{500000, 200000};
  const auto selectA = [&] { click(onA); };
  const auto selectBoth = [&] { sweep({100000, 900000}, {900000, 100000}); };
  const auto sweepB = [&] { sweep({100000, 750000}, {900000, 450000}); };
  const auto clickEmpty = [&] { click({1000000, 400000}); };
  const struct {
    const char* Name;
    std::function<void()> Held;
    std::function<void()> Replace;
    bool SelectsB;
  } rows[] = {
      {"a sweep over b with a held", selectA, sweepB, true},
      {"a sweep over b with a and b held", selectBoth, sweepB, true},
      {"a click on nothing with a held", selectA, clickEmpty, false},
  };
  AddLine(200000, 200000, 800000);
  TPCBLine* b = AddLine(600000, 200000, 800000);
  F->RedrawBoard(1);
  F->SettleScreen();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    row.Held();
    ASSERT_GT(Sel().GetObjectCount(), 0);
    const QPoint mark{195, 3};
    const QRgb colour = qRgb(1, 2, 3);
    F->BackImage().setPixel(mark, colour);
    F->WindowImage().setPixel(mark, colour);

    row.Replace();
    if (row.SelectsB) {
      ASSERT_EQ(Sel().GetObjectCount(), 1);
      EXPECT_EQ(Sel().GetLine(0), b);
    } else {
      EXPECT_EQ(Sel().GetObjectCount(), 0);
    }
    EXPECT_EQ(F->WindowImage().pixel(mark), colour);
    QImage shown = F->WindowImage().copy();
    F->RedrawBoard(1);
    shown.setPixel(mark, F->WindowImage().pixel(mark));
    EXPECT_TRUE(shown == F->WindowImage());
  }
}

TEST_F(FrameInputTest, TwoClickAreasSelectAndDeselect) {
  TPCBLine* lines[] = {AddLine(200000, 200000, 800000), AddLine(600000, 200000, 800000),
                       AddLine(600000, 1200000, 1800000)};
  struct Step {
    std::uint8_t Tool;
    TPoint A, B;
    std::int32_t Held;  // lines the selection holds
    std::uint8_t Flags[3];
  };
  const Step steps[] = {
      {16, {100000, 900000}, {1000000, 100000}, 2, {1, 1, 0}},  // select inside: the two on the left
      {17, {100000, 900000}, {1000000, 100000}, 1, {0, 0, 1}},  // select outside: only the right one
      {16, {0, 1000000}, {2000000, 0}, 3, {1, 1, 1}},
      // Deselect inside: the upper left goes; the set keeps the two still
      // selected, so that its lists and the flags agree.
      {24, {100000, 900000}, {1000000, 500000}, 2, {1, 0, 1}},
      {24, {0, 1000000}, {2000000, 0}, 0, {0, 0, 0}},
  };
  for (const Step& s : steps) {
    F->EditTool = s.Tool;
    Click(s.A.X, s.A.Y);
    EXPECT_EQ(F->AreaPickActive, 1);
    EXPECT_EQ(F->EditTool, s.Tool);
    Click(s.B.X, s.B.Y);
    EXPECT_EQ(F->AreaPickActive, 0);
    EXPECT_EQ(F->EditTool, 0);
    EXPECT_EQ(Sel().GetLineCount(), s.Held) << int(s.Tool);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i]->GetSelected(), s.Flags[i]) << int(s.Tool) << " line " << i;
    for (std::int32_t i = 0; i < Sel().GetLineCount(); ++i)
      EXPECT_EQ(Sel().GetLine(i)->GetSelected(), 1) << int(s.Tool) << " listed line " << i;
  }
  // A Shift press in a select-area mode makes the same calls.
  F->EditTool = 16;
  Click(100000, 900000, Frame::ssShift);
  Click(1000000, 100000, Frame::ssShift);
  EXPECT_EQ(Sel().GetLineCount(), 2);
  EXPECT_EQ(F->EditTool, 0);
}

TEST_F(FrameInputTest, PopupChosenForTheState) {
  AddLine(200000);
  auto rightClick = [&](TPoint p) {
    F->imgSchPCBFrameMouseMove(0, Px(p.X), Py(p.Y));
    F->imgSchPCBFrameMouseDown(Frame::mbRight, 0, Px(p.X), Py(p.Y));
    F->imgSchPCBFrameMouseUp(Frame::mbRight, 0, Px(p.X), Py(p.Y));
  };
  rightClick({1000000, 500000});
  EXPECT_EQ(F->CanvasPopup, F->SelFilterMenu.get());

  Click(1000000, 200000);
  rightClick({1000000, 200000});
  ASSERT_EQ(F->CanvasPopup, F->Fig2OprateMenu.get());
  // The menu's actions show the table: a line off copper? no, on copper: net items.
  auto* split = F->Fig2OprateMenu->findChild<QAction*>("Split1");
  auto* del = F->Fig2OprateMenu->findChild<QAction*>("Delete1");
  ASSERT_NE(split, nullptr);
  ASSERT_NE(del, nullptr);
  EXPECT_FALSE(split->isVisible());
  EXPECT_TRUE(del->isVisible());
  EXPECT_EQ(F->Fig2OprateMenu->findChild<QAction*>("Rotate2")->text().toStdString(), "Rotate 90 Degree");

  // A pick tool with nothing selected: no popup.
  Sel().SetSelectionState(0, nullptr);
  Sel().ClearLists(0);
  F->EditTool = 8;
  F->ChoosePopupMenu();
  EXPECT_EQ(F->CanvasPopup, nullptr);
  F->EditTool = 0;

  // Routing with a first point: the track menu, its check items by the check mode.
  Settings->GetPCBiniData().SetOnlineDRCMode(2);
  F->PlaceTool = 30;
  F->FirstPointTaken = 1;
  F->ChoosePopupMenu();
  ASSERT_EQ(F->CanvasPopup, F->TrackMenu.get());
  QAction* ignore = F->TrackMenu->findChild<QAction*>("IgnoreOnlineDRC");
  ASSERT_NE(ignore, nullptr);
  EXPECT_TRUE(ignore->isVisible());
  EXPECT_TRUE(ignore->isChecked());
  F->PlaceTool = 31;
  F->ChoosePopupMenu();
  EXPECT_FALSE(ignore->isVisible());

  // The shortcuts' copy goes once; a second removal leaves the File menu.
  F->PlaceTool = 30;
  F->InstallPopupShortcuts();
  EXPECT_EQ(Bar.actions().first(), F->TrackMenu->menuAction());
  F->RemovePopupShortcuts();
  F->RemovePopupShortcuts();
  ASSERT_EQ(Bar.actions().size(), 1);
  EXPECT_EQ(Bar.actions().first(), FileMenu.menuAction());
  EXPECT_EQ(F->CanvasPopup, nullptr);
}

TEST_F(FrameInputTest, CursorSnapsTowardTheOriginOnlyWhileAToolRuns) {
  // One pixel is 100 units; the board origin stands at x = 10000, so that
  // points on both sides of it are in view.
  ShowWindow(0, 10000, 20000, 0);
  Db().SetOrigin({10000, 0});
  TPCBBoardOption& option = Db().GetBoardOption();
  option.SetSnapX(1000);
  option.SetSnapY(1000);
  // The pixel of a point x relative to the origin; CursorPoint is read relative too.
  const auto pixelOf = [](std::int32_t x) { return (x + 10000) / 100; };
  struct Case {
    std::uint8_t Tool;
    std::int32_t SnapX;
    std::int32_t X;
    std::int32_t Expected;
  };
  const Case cases[] = {
      {0, 1000, 1900, 1900},     // idle: to the unit
      {8, 1000, 1900, 1000},     // a pick tool: toward the origin
      {8, 1000, -1900, -1000},
      {8, 0, 1900, 1900},        // no grid: the point as it is
      {8, -500, -1900, -1900},
  };
  for (const Case& c : cases) {
    option.SetSnapX(c.SnapX);
    F->EditTool = c.Tool;
    F->UpdateCursorPoint(pixelOf(c.X), 50);
    EXPECT_EQ(F->CursorPoint.X - 10000, c.Expected) << int(c.Tool) << " " << c.SnapX << " " << c.X;
    EXPECT_EQ(F->GetCursorFromOrigin().X, c.Expected);
  }
  // Only components selected: the component grid.
  TPCBComponent* u1 = Db().AddNewComponent();
  Sel().AddSelectedComponent(u1);
  option.SetSnapX(1000);
  option.SetComponentX(2500);
  F->EditTool = 8;
  F->UpdateCursorPoint(pixelOf(5900), 50);
  EXPECT_EQ(F->CursorPoint.X - 10000, 5000);
  Sel().ClearLists(0);
}

TEST_F(FrameInputTest, ElectricalSnapToSegmentsAndEnds) {
  TSingleNet* net = Db().GetNetSystem().FindClassByID(0)->AddNewNet();
  TTrack* track = net->AddNewTrack();
  const TPoint points[] = {{100000, 100000}, {500000, 100000}, {900000, 500000}};
  for (int i = 0; i < 2; ++i) {
    TTrackSeg* seg = track->AppendNewSeg();
    seg->SetStartPoint(points[i]);
    seg->SetEndPoint(points[i + 1]);
    seg->SetLayer(1);
    seg->SetWidth(100000);
  }
  Db().GetLayerStack().SetCurrentLayer(1);
  TPCBBoardOption& option = Db().GetBoardOption();
  option.SetElectricalGrid(0);
  option.SetElectricalRange(20000);
  struct Case {
    std::uint8_t Grid;
    TPoint At, Expected;
    std::uint8_t Kind;
  };
  const Case cases[] = {
      {0, {300000, 100000}, {300000, 100000}, 1},  // exactly on the horizontal segment
      {0, {300000, 110000}, {300000, 110000}, 0},  // off it, range 0
      {1, {300000, 110000}, {300000, 100000}, 1},  // within range: onto it
      {1, {890000, 495000}, {900000, 500000}, 1},  // near the diagonal's end: the end
      {1, {700000, 310000}, {705000, 305000}, 1},  // on the diagonal's side: the foot
      {1, {700000, 400000}, {700000, 400000}, 0},  // too far
  };
  for (const Case& c : cases) {
    option.SetElectricalGrid(c.Grid);
    TPoint p = c.At;
    EXPECT_EQ(F->FindElectricalPoint(p, false), c.Kind) << c.At.X << "," << c.At.Y;
    EXPECT_EQ(p, c.Expected) << c.At.X << "," << c.At.Y;
  }
  // Only on the current layer unless any layer is asked for.
  Db().GetLayerStack().SetCurrentLayer(48);
  TPoint p{300000, 100000};
  EXPECT_EQ(F->FindElectricalPoint(p, false), 0);
  EXPECT_EQ(F->FindElectricalPoint(p, true), 1);
}

TEST_F(FrameInputTest, LayerTabsChangeTheCurrentLayer) {
  TLayerStack& stack = Db().GetLayerStack();
  F->UpdateLayerTabs();
  ASSERT_GE(F->LayerTabs.size(), 2u);
  const std::string second = F->LayerTabs[1];
  const std::int32_t secondCode = stack.FindCodeByName(second);
  const std::int32_t firstCode = stack.GetCurrentLayerCode();
  ASSERT_NE(firstCode, secondCode);

  // While a split plane is drawn the tab snaps back.
  F->PlaceTool = 67;
  EXPECT_TRUE(F->SelectLayerTab(1));
  EXPECT_EQ(stack.GetCurrentLayerCode(), firstCode);
  EXPECT_EQ(F->ActiveLayerTab, 0);
  F->PlaceTool = 0;
  // A route in progress refuses the change.
  F->LayerChangeAllowed = 0;
  EXPECT_FALSE(F->SelectLayerTab(1));
  EXPECT_EQ(stack.GetCurrentLayerCode(), firstCode);
  F->LayerChangeAllowed = 1;
  EXPECT_TRUE(F->SelectLayerTab(1));
  EXPECT_EQ(stack.GetCurrentLayerCode(), secondCode);

  // Single-layer mode: only the current layer can be picked.
  Settings->GetPCBiniData().SetSingleLayerMode(1);
  EXPECT_TRUE(F->SelectLayerTab(0));
  EXPECT_EQ(stack.GetLayer(firstCode)->GetSelectable(), 1);
  EXPECT_EQ(stack.GetLayer(secondCode)->GetSelectable(), 0);
}

TEST_F(FrameInputTest, LayerChecksOfThePlacementTools) {
  TLayerStack& stack = Db().GetLayerStack();
  for (std::int32_t code = 49; code <= 73; ++code) stack.GetLayer(code)->SetVisible(0);
  for (std::int32_t code = 1; code <= 48; ++code) stack.GetLayer(code)->SetLayerType(1);
  stack.SetCurrentLayer(1);
  EXPECT_FALSE(F->CheckDimensionLayer());
  std::int32_t textLayer = 0;
  EXPECT_FALSE(F->CheckTextLayer(textLayer));
  EXPECT_FALSE(F->CheckSplitPlaneLayer());
  EXPECT_TRUE(F->CheckKeepOutLayer());
  // A plane layer in use but hidden.
  stack.GetLayer(2)->SetEnabled(1);
  stack.GetLayer(2)->SetVisible(0);
  stack.GetLayer(2)->SetLayerType(4);
  EXPECT_FALSE(F->CheckSplitPlaneLayer());
  std::vector<std::string> texts;
  for (const auto& r : Script.Asked()) texts.push_back(r.Text);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Please Open Mechanical One Layer");
  EXPECT_EQ(texts[1], "Please Open One Layer Not Bettween  In Top Layer-Bottom Layer");
  EXPECT_EQ(texts[2], "Have Not Mixed Plane Layer!");
  EXPECT_EQ(texts[3], "Please Show " + stack.GetLayer(2)->GetName() + " Layer First!");
  EXPECT_EQ(F->PlaceTool, 0);
  // A string goes on the first open layer after the copper; the current layer stays.
  stack.GetLayer(70)->SetVisible(1);
  EXPECT_TRUE(F->CheckTextLayer(textLayer));
  EXPECT_EQ(textLayer, 70);
  EXPECT_EQ(stack.GetCurrentLayerCode(), 1);
}

TEST_F(FrameInputTest, SearchByDesignator) {
  platform::RecordedCursorService pointer;
  platform::ScopedCursorService cursor(&pointer);
  AddLine(200000);
  Click(1000000, 200000);
  ASSERT_EQ(Sel().GetObjectCount(), 1);
  TPCBComponent* u1 = Db().AddNewComponent();
  u1->GetDesignator().SetText("U1");
  u1->SetPosition({1500000, 600000});

  F->SearchComponent("u2");
  ASSERT_EQ(Script.Asked().size(), 1u);
  EXPECT_EQ(Script.Asked()[0].Text, "Search Component \"u2\" not Found");
  EXPECT_EQ(Sel().GetObjectCount(), 1);  // left as it was

  F->SearchComponent("u1");
  ASSERT_EQ(Sel().GetObjectCount(), 1);
  EXPECT_EQ(Sel().GetSelectedComponent(0), u1);
  EXPECT_EQ(u1->GetSelected(), 1);
  EXPECT_EQ(Db().GetLine(0)->GetSelected(), 0);
  // The view keeps its size, centred on the component; the pointer stands on it.
  EXPECT_EQ(F->ViewLeft, 500000);
  EXPECT_EQ(F->ViewRight, 2500000);
  EXPECT_EQ(F->ViewTop, 1100000);
  EXPECT_EQ(F->ViewBottom, 100000);
  ASSERT_FALSE(pointer.Moves().empty());
  const platform::CanvasPoint expected = F->WorldToDesktop({1500000, 600000});
  EXPECT_EQ(pointer.Pos(), expected);

  F->SearchComponent("");
  EXPECT_EQ(Script.Asked().size(), 1u);
}

}  // namespace
}  // namespace board

namespace board {
namespace {

TEST_F(FrameInputTest, LockedSelectionAndDatabaseCentre) {
  TPCBLine* line = AddLine(200000);
  TSingleNet* net = Db().GetNetSystem().FindClassByID(0)->AddNewNet();
  TTrack* track = net->AddNewTrack();
  TTrackSeg* seg = track->AppendNewSeg();
  Sel().AddSelectedNet(net);
  Sel().AddSelectedTrack(track);
  Sel().AddSelectedTrackSeg(seg);
  EXPECT_FALSE(F->SelectionHasLocked());  // routing carries no locked flag
  Sel().AddLineRef(line);
  EXPECT_FALSE(F->SelectionHasLocked());
  line->SetLocked(1);
  EXPECT_TRUE(F->SelectionHasLocked());
  Sel().ClearLists(0);

  // The centre of the box 5..12 rounds half to even.
  TBrevanDatabase clipboard;
  TPCBLine a;
  a.SetLayer(57);
  a.SetStartPoint({5, 5});
  a.SetEndPoint({12, 12});
  a.SetWidth(0);
  a.UpdateOutline();
  clipboard.GetPlanarSystem().AddLine(&a, 0);
  TPoint centre{0, 0};
  F->GetDatabaseCentre(clipboard, centre);
  TRect box{0, 0, 0, 0};
  ASSERT_TRUE(clipboard.GetBoundRect(box, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(box.Left + box.Right, 17) << box.Left << " " << box.Right;
  EXPECT_EQ(centre.X, 8);  // 8.5 to the even 8
  EXPECT_EQ(box.Top + box.Bottom, 17);
  EXPECT_EQ(centre.Y, 8);
}

}  // namespace
}  // namespace board

namespace board {
namespace {

TEST_F(FrameInputTest, RightDragPansWithoutPopupAndRightClickKeepsIt) {
  F->UpdateScrollBars();
  ASSERT_TRUE(F->sbLeftRight.Enabled != 0 || F->sbUpDown.Enabled != 0);
  // A right click without a scroll: the popup stays chosen.
  F->imgSchPCBFrameMouseMove(0, 100, 50);
  F->imgSchPCBFrameMouseDown(Frame::mbRight, Frame::ssRight, 100, 50);
  EXPECT_EQ(F->PanActive, 1);
  EXPECT_EQ(F->GetCanvasCursor(), -12);
  F->imgSchPCBFrameMouseUp(Frame::mbRight, 0, 100, 50);
  EXPECT_EQ(F->PanActive, 0);
  EXPECT_EQ(F->CanvasPopup, F->SelFilterMenu.get());
  EXPECT_EQ(F->GetCanvasCursor(), 0);

  // A right drag that scrolls: no popup at the release, the flag is cleared.
  const std::int32_t left = F->ViewLeft;
  F->imgSchPCBFrameMouseMove(0, 100, 50);
  F->imgSchPCBFrameMouseDown(Frame::mbRight, Frame::ssRight, 100, 50);
  F->imgSchPCBFrameMouseMove(Frame::ssRight, 60, 50);
  EXPECT_EQ(FrameScrolling, 1);
  EXPECT_NE(F->ViewLeft, left);
  F->imgSchPCBFrameMouseUp(Frame::mbRight, 0, 60, 50);
  EXPECT_EQ(F->CanvasPopup, nullptr);
  EXPECT_EQ(FrameScrolling, 0);
  EXPECT_EQ(F->PanActive, 0);
  EXPECT_EQ(F->PanAnchorSet, 0);

  // With the pointer hidden by a tool no pan starts.
  F->SetCanvasCursor(-1);
  F->imgSchPCBFrameMouseDown(Frame::mbMiddle, Frame::ssMiddle, 100, 50);
  EXPECT_EQ(F->PanActive, 0);
}

}  // namespace
}  // namespace board
