// The symbol editing frame through its own API: components and parts, the view and
// its limits, the grid, the zoom area, the arrow keys, the pin list with undo, the
// library commands, the search and the plug-in messages.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingCanvas.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/Text.h"

namespace symvar {
namespace {

// Exercises TImgSymvarFrame directly, without the main window except in the arrow-key test. The
// fixture gives each test an empty library on a 400 by 300 canvas and a scripted message box;
// tests fill the library with generated components, call a command and read back the view window,
// the current component and the library's modified mark. Adding components through the fixture
// clears that mark, so a later 1 comes from the command under test. Dialogs are replaced by
// callbacks set on the frame, and a frame must have a document before its view commands have an
// effect.
std::unique_ptr<schematic::TSchComponent> MakeComponent(const std::string& reference, std::int32_t parts = 1,
                                                        std::int32_t pins = 2) {
  auto component = std::make_unique<schematic::TSchComponent>();
  component->SetLibraryRef(reference);
  schematic::TPart part;
  for (std::int32_t i = 0; i < pins; ++i) {
    schematic::TPin pin;
    pin.GetNameText().SetText("P" + std::to_string(i + 1));
    pin.GetDesignatorText().SetText(std::to_string(i + 1));
    // The pins lie one below the other, 1000000 apart, since y grows upward: P1 at 0, P2 at
    // -1000000. Different places let a zoom to one pin be told from the view before it.
    pin.SetLocation({0, -1000000 * i});
    pin.SetLength(300000);
    part.AddCopyPin(&pin);
  }
  schematic::TText label;
  label.SetText("LABEL " + reference);
  label.SetLocation({500000, 500000});
  part.AddCopyText(&label);
  // The same part goes in several times, so each part of a component carries an equal label and
  // equal pins. A text search over a component with two parts thus gives two matches.
  for (std::int32_t k = 0; k < parts; ++k) component->AddPartCopy(&part);
  component->SetPartCount(parts);
  component->SetCurrentPart(1);
  return component;
}

// Widgets need a QApplication, and a process may have only one, so an existing one is kept. Its
// arguments are static because Qt holds on to them for the life of the application; the object
// itself is deliberately left to the end of the process.
void EnsureFrameTestApp() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "symvar_editor_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

struct TFrameFixture : ::testing::Test {
  platform::ScriptedMessageBox Box;
  // Routes message boxes to Box while the fixture lives. The member order matters: Frame is
  // destroyed first, then Settings, then this scope, and Box last.
  platform::ScopedMessageBoxHandler BoxScope{&Box};
  schematic::TSchiniData Settings;
  TImgSymvarFrame Frame;

  static void SetUpTestSuite() { EnsureFrameTestApp(); }
  void SetUp() override {
    Settings.SetGridStyle(0);
    Frame.NewDocument(nullptr, &Settings);
    // 400 by 300 has an aspect of 4:3, so a window of 12000000 by 9000000 fits without being
    // widened, at 30000 units a pixel.
    Frame.panelSchPCBFrameResize(400, 300);
  }
  TSymvarDataBase& Library() { return *Frame.GetLibrary(); }
  void AddComponents(std::initializer_list<const char*> names) {
    // The generated component is destroyed at the end of this statement, so the library has to
    // hold a copy of its own.
    for (const char* name : names) Library().AddComponent(MakeComponent(name).get(), 0);
    // Components and parts are numbered from 1 here, whereas GetComponent counts from 0.
    Frame.ShowComponent(1, 1);
    Library().SetModified(0);
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < Library().GetComponentCount(); ++i)
      names.push_back(Library().GetComponent(i)->GetLibraryRef());
    return names;
  }
  // Works in 64 bits because the edges can come near both ends of the 32-bit range, where their
  // difference would overflow.
  std::int64_t Width() const { return std::int64_t{Frame.GetViewWindow().Right} - Frame.GetViewWindow().Left; }
  std::int64_t Height() const { return std::int64_t{Frame.GetViewWindow().Top} - Frame.GetViewWindow().Bottom; }
};

TEST_F(TFrameFixture, NewDocumentStartsEmptyWithTheFirstWindow) {
  EXPECT_EQ(Frame.GetDocumentLoaded(), 1);
  EXPECT_EQ(Frame.GetCurrentComponentNo(), 0);
  EXPECT_EQ(Frame.GetCurrentComponent(), nullptr);
  // The initial window, fitted to the canvas's 4:3 aspect.
  EXPECT_NEAR(Width(), 12000000, 10);
  EXPECT_NEAR(Height(), 9000000, 10);
  EXPECT_EQ(Frame.GetUnitFactor(), 10000);
}

// Uses a bare frame on which NewDocument was never called. The requests must return without
// touching a library or settings, and must not load a document on their own.
TEST(SymvarFrameLifecycle, WithoutADocumentViewRequestsDoNothing) {
  EnsureFrameTestApp();
  TImgSymvarFrame frame;
  frame.panelSchPCBFrameResize(300, 200);
  frame.ZoomIn(1);
  frame.ZoomOut(1);
  frame.sbLeftRightScroll(10);
  frame.FitDocument();
  frame.Refresh();
  EXPECT_EQ(frame.GetDocumentLoaded(), 0);
}

// Refresh brings the scroll bars up to the view and draws it again: done over
// and over, in window shapes of either aspect and after a zoom, it leaves the
// view window where it was, not one unit wider on every other refresh.
TEST_F(TFrameFixture, RefreshOverAndOverLeavesTheViewWhereItWas) {
  AddComponents({"R"});
  // One landscape shape, one portrait shape and one with uneven sides, where rounding between
  // pixels and units has the most chance to show.
  for (const auto& [width, height] : {std::pair{400, 300}, std::pair{300, 400}, std::pair{397, 251}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Frame.panelSchPCBFrameResize(width, height);
    Frame.ZoomIn(1);
    Frame.Refresh();
    // Taken after one refresh, so a first adjustment to the new canvas size does not count as
    // movement.
    const TRect first = Frame.GetViewWindow();
    int changed = 0;
    for (int i = 0; i < 200; ++i) {
      Frame.Refresh();
      const TRect now = Frame.GetViewWindow();
      // Counts each refresh that differs from the first view. Comparing just the last view would
      // miss a window that moves on one refresh and returns on the next.
      changed += now.Left != first.Left || now.Right != first.Right || now.Top != first.Top || now.Bottom != first.Bottom;
    }
    EXPECT_EQ(changed, 0) << "refreshes that moved the window";
    const TRect last = Frame.GetViewWindow();
    EXPECT_EQ(last.Left, first.Left);
    EXPECT_EQ(last.Top, first.Top);
    EXPECT_EQ(last.Right, first.Right);
    EXPECT_EQ(last.Bottom, first.Bottom);
  }
}

TEST_F(TFrameFixture, AddNewComponentNamesByCountWithBlankTexts) {
  AddComponents({"R", "C", "L"});
  Frame.AddNewComponent();
  ASSERT_EQ(Library().GetComponentCount(), 4);
  ASSERT_NE(Frame.GetCurrentComponent(), nullptr);
  // Three components were there and the new one is the fourth, hence "Comp4".
  EXPECT_EQ(Frame.GetCurrentComponent()->GetLibraryRef(), "Comp4");
  EXPECT_EQ(Frame.GetCurrentComponentNo(), 4);
  EXPECT_EQ(Frame.GetCurrentPartNo(), 1);
  EXPECT_NE(Frame.GetCurrentPart(), nullptr);
  // The text is a single blank, not an empty string.
  EXPECT_EQ(Frame.GetCurrentComponent()->GetDesignatorText().GetText(), " ");
  EXPECT_EQ(Frame.GetCurrentComponent()->GetCommentText().GetText(), " ");
  EXPECT_EQ(Library().GetModified(), 1);
}

TEST_F(TFrameFixture, RemoveCurrentComponentLeavesTheLastButOne) {
  AddComponents({"A"});
  Frame.RemoveCurrentComponent();
  EXPECT_EQ(Frame.GetCurrentComponentNo(), 0);
  EXPECT_EQ(Frame.GetCurrentComponent(), nullptr);
  EXPECT_EQ(Frame.GetCurrentPart(), nullptr);
  EXPECT_EQ(Library().GetModified(), 1);
  Frame.RemoveCurrentComponent();  // nothing current: nothing happens
  // Tries the first, a middle and the last of five. Number 4 is current afterwards in each case,
  // and the pointer held by the frame must be the one the library finds under that number.
  for (std::int32_t removed : {1, 3, 5}) {
    Library().Clear();
    AddComponents({"A", "B", "C", "D", "E"});
    Frame.ShowComponent(removed, 1);
    Frame.RemoveCurrentComponent();
    EXPECT_EQ(Frame.GetCurrentComponentNo(), 4) << removed;
    EXPECT_EQ(Frame.GetCurrentComponent(), Library().FindComponent(4, 1)) << removed;
  }
}

// Each step halves or doubles the window. At 6000000 wide a pixel is 15000 units, so the mouse at
// 300, 75 stands near 1500000, 1125000, and zooming out puts the centre of the new window there.
// The tolerances of 20000 and 40000 are a little more than one pixel at each scale.
TEST_F(TFrameFixture, ZoomAboutTheCentreOrTheCursor) {
  AddComponents({"A"});
  Frame.ShowViewWindow({-6000000, 4500000, 6000000, -4500000});
  // Mouse outside the window: about the canvas centre.
  Frame.ZoomIn(0);
  EXPECT_NEAR(Width(), 6000000, 20000);
  EXPECT_NEAR(Frame.GetViewWindow().Left + Width() / 2, 0, 20000);
  // Mouse inside: about the cursor point.
  Frame.MouseMove({300, 75}, 0);
  const TPoint cursor = Frame.GetCursorPoint();
  Frame.ZoomOut(1);
  EXPECT_NEAR(Width(), 12000000, 40000);
  EXPECT_NEAR(Frame.GetViewWindow().Left + Width() / 2, cursor.X, 40000);
  EXPECT_NEAR(Frame.GetViewWindow().Bottom + Height() / 2, cursor.Y, 40000);
  // Zoom In stops below 500000 wide.
  Frame.ShowViewWindow({-200000, 150000, 200000, -150000});
  // This window is 400000 wide, already under the limit, so the zoom must be refused and leave the
  // window exactly as it was.
  const TRect small = Frame.GetViewWindow();
  Frame.ZoomIn(0);
  EXPECT_EQ(Frame.GetViewWindow(), small);
}

// Window edges are 32-bit. Starting from 12000000, eight doublings give 3072000000, which still
// fits between the two ends of the range, and a ninth would not. So the steps must first double
// and then be refused, long before the fortieth.
TEST_F(TFrameFixture, ZoomOutStopsBeforeTheWindowLeavesTheIntegerRange) {
  AddComponents({"A"});
  std::int64_t previous = Width();
  int doubled = 0;
  for (int step = 0; step < 40; ++step) {
    Frame.ZoomOut(0);
    const TRect w = Frame.GetViewWindow();
    // An edge that wrapped around would swap sides, so the order of the edges shows an overflow.
    ASSERT_LT(w.Left, w.Right) << step;
    ASSERT_GT(w.Top, w.Bottom) << step;
    if (Width() > previous) ++doubled;
    // A refused step keeps the width; it may not shrink the window.
    ASSERT_GE(Width(), previous) << step;
    previous = Width();
  }
  EXPECT_GE(doubled, 7);
  EXPECT_LT(doubled, 40);
  // The picture is still drawn after the last refused step.
  EXPECT_FALSE(Frame.GetFrontImage().isNull());
}

// The bars count in steps of 10000 units, so sheet edges and window positions are divided by that.
// Scrolling 1000 steps past either end must stop with the window's edge on the sheet's edge.
TEST_F(TFrameFixture, ScrollBarsAndScrollingClamps) {
  AddComponents({"A"});
  const TRect sheet = Library().GetSheetRect();
  const TSymvarScrollBar& h = Frame.GetHorizontalBar();
  EXPECT_EQ(h.Enabled, 1);
  EXPECT_EQ(h.Min, sheet.Left / 10000);
  EXPECT_EQ(h.Max, sheet.Right / 10000);
  EXPECT_EQ(h.Position, Frame.GetViewWindow().Left / 10000);
  EXPECT_EQ(h.PageSize, static_cast<std::int32_t>(Width() / 10000));
  Frame.sbLeftRightScroll(h.Min - 1000);
  EXPECT_EQ(Frame.GetViewWindow().Left, sheet.Left);
  // The position stands for the window's left edge, so at the far end it is the right edge that
  // has to stop at the sheet.
  Frame.sbLeftRightScroll(h.Max + 1000);
  EXPECT_EQ(Frame.GetViewWindow().Right, sheet.Right);
  const TSymvarScrollBar& v = Frame.GetVerticalBar();
  EXPECT_EQ(v.Enabled, 1);
  Frame.sbUpDownScroll(v.Min - 1000);  // the bar runs downward: its minimum is the top
  EXPECT_EQ(Frame.GetViewWindow().Top, sheet.Top);
  Frame.sbUpDownScroll(v.Max + 1000);
  EXPECT_EQ(Frame.GetViewWindow().Bottom, sheet.Bottom);
  // The whole sheet in view: the horizontal bar is off with no page.
  Frame.ShowViewWindow({sheet.Left - 10000000, sheet.Top + 30000000, sheet.Right + 10000000,
                              sheet.Bottom - 30000000});
  EXPECT_EQ(Frame.GetHorizontalBar().Enabled, 0);
  EXPECT_EQ(Frame.GetHorizontalBar().PageSize, 0);
}

// A sheet whose edges are off the grid: 2500000 by 1500000, the grid 500000.
TEST_F(TFrameFixture, GridInDotsAndLines) {
  // Builds a sheet around the origin, from -1250000 to 1250000 and from -750000 to 750000. Grid
  // points fall on multiples of 500000 inside it, five across and three up, which makes 15 dots.
  TSymvarOption& option = Library().GetOption();
  option.SetSheetOrientation(0);
  option.SetCustomWidth(2500000);
  option.SetCustomHeight(1500000);
  option.SetUseCustomSize(1);
  // The custom size reaches the sheet rectangle through this call, so it must follow the option
  // changes.
  Library().UpdateSheetRect();
  ASSERT_EQ(Library().GetSheetRect(), (TRect{-1250000, 750000, 1250000, -750000}));
  option.SetVisibleGrid(500000);
  const auto count = [](const platform::RecordingCanvas& canvas, const char* word) {
    // Tests whether the recorded line begins with the word; the blank at the end of the word keeps
    // longer command names out.
    return std::count_if(canvas.Lines().begin(), canvas.Lines().end(),
                         [word](const std::string& line) { return line.rfind(word, 0) == 0; });
  };
  {
    platform::RecordingCanvas canvas;
    Frame.DrawGrid(canvas);
    EXPECT_EQ(count(canvas, "Ellipse "), 5 * 3);  // x -1e6..1e6, y -5e5..5e5, ends included
  }
  Settings.SetGridStyle(1);
  {
    platform::RecordingCanvas canvas;
    Frame.DrawGrid(canvas);
    // Four x positions, -1000000 to 500000, and two y positions, -500000 and 0.
    EXPECT_EQ(count(canvas, "LineTo "), 4 + 2);  // one step short of the upper end
    EXPECT_EQ(count(canvas, "Ellipse "), 0);
  }
  // A step of zero or below would never carry a loop to the far edge, so DrawGrid has to refuse
  // it. The grid style is still lines here.
  for (std::int32_t step : {0, -500000}) {
    option.SetVisibleGrid(step);
    platform::RecordingCanvas canvas;
    Frame.DrawGrid(canvas);  // ends, draws nothing
    EXPECT_EQ(count(canvas, "LineTo "), 0);
  }
}

// Two clicks give the corners of the area. The second click zooms and clears the first-corner flag
// but keeps the state, so the following press starts another area without a new command.
TEST_F(TFrameFixture, ZoomAreaStaysArmed) {
  AddComponents({"A"});
  Frame.ZoomAreaCommand();
  EXPECT_EQ(Frame.GetState(), 19);
  Frame.MouseDown(0, {100, 100}, 8);
  Frame.MouseUp(0, {100, 100});
  const TPoint first = Frame.GetCursorPoint();
  // The second corner is 100 by 75 pixels away, a quarter of the canvas each way and of the same
  // 4:3 shape.
  Frame.MouseMove({200, 175}, 0);
  Frame.MouseDown(0, {200, 175}, 8);
  Frame.MouseUp(0, {200, 175});
  const TPoint second = Frame.CursorToWorld({200, 175});
  EXPECT_EQ(Frame.GetState(), 19);
  EXPECT_EQ(Frame.GetAreaFirstCornerSet(), 0);
  // The rectangle fills the window along its longer side.
  const TRect w = Frame.GetViewWindow();
  EXPECT_LE(w.Left, std::min(first.X, second.X));
  EXPECT_GE(w.Right, std::max(first.X, second.X));
  EXPECT_GE(w.Top, std::max(first.Y, second.Y));
  EXPECT_LE(w.Bottom, std::min(first.Y, second.Y));
  EXPECT_LT(Width(), 3000000);
  Frame.MouseDown(0, {50, 50}, 8);
  EXPECT_EQ(Frame.GetAreaFirstCornerSet(), 1);
}

// Places the canvas at 1000, 500 on the screen, while the pointer is given in screen coordinates.
// A pointer at 1001, 650 is thus one pixel inside the left edge, halfway down.
struct TPointerHost : TSymvarFrameHost {
  platform::CanvasPoint Pointer{0, 0};
  platform::CanvasPoint SurfaceOrigin() const override { return {1000, 500}; }
  platform::CanvasPoint PointerPosition() const override { return Pointer; }
};

TEST_F(TFrameFixture, PanWithTheRightButtonAndWhileAKeyIsHeld) {
  AddComponents({"A"});
  Frame.ShowViewWindow({-6000000, 4500000, 6000000, -4500000});
  // The right button drags the sheet: the anchor stays under the pointer.
  Frame.MouseDown(1, {200, 150}, 16);
  const TPoint anchor = Frame.GetCursorPoint();
  const TRect before = Frame.GetViewWindow();
  // Moving 100 pixels to the left at 30000 units a pixel shifts the window 3000000 to the right,
  // so the point first pressed is under the pointer again.
  Frame.MouseMove({100, 150}, 16);
  const TPoint moved = Frame.CursorToWorld({100, 150});
  EXPECT_EQ(Frame.GetViewWindow().Left, before.Left + (anchor.X - Frame.GetCursorPoint().X));
  EXPECT_GT(Frame.GetViewWindow().Left, before.Left);
  EXPECT_EQ(moved, anchor);
  Frame.MouseUp(1, {100, 150});
  // A held key with the pointer at an edge: left and right by a tenth, Up at the top
  // by a twentieth, another key at the top by a tenth.
  TPointerHost host;
  Frame.SetHost(&host);
  // The edge near the pointer gives the direction and the key affects the amount: key 37 pans left
  // at the left edge, but upward at the top edge.
  const struct {
    std::int16_t Key;
    platform::CanvasPoint Pointer;
    std::int64_t Dx, Dy;  // in tenths of a per cent of the window's width and height
  } cases[] = {{37, {1001, 650}, -100, 0}, {39, {1399, 650}, 100, 0}, {38, {1200, 501}, 0, 50},
               {37, {1200, 501}, 0, 100}, {40, {1200, 799}, 0, -50}};
  for (const auto& c : cases) {
    // Restores the same window for each case, so the shifts do not add up.
    Frame.ShowViewWindow({-6000000, 4500000, 6000000, -4500000});
    const TRect w = Frame.GetViewWindow();
    host.Pointer = c.Pointer;
    Frame.SetHeldKey(c.Key);
    // Calls the timer's handler directly, which gives exactly one panning step without waiting for
    // the timer.
    Frame.DragScreenTimerTimer();
    Frame.ClearHeldKey();
    const std::int64_t width = std::int64_t{w.Right} - w.Left, height = std::int64_t{w.Top} - w.Bottom;
    // With a window of 12000000 by 9000000, 100 stands for a shift of 1200000 across and 50 for
    // one of 450000 up. Two units are allowed for rounding.
    EXPECT_NEAR(Frame.GetViewWindow().Left - w.Left, width * c.Dx / 1000, 2) << c.Key;
    EXPECT_NEAR(Frame.GetViewWindow().Top - w.Top, height * c.Dy / 1000, 2) << c.Key;
  }
  // The host is local to this test while the frame belongs to the fixture and outlives it, so the
  // pointer must be taken back.
  Frame.SetHost(nullptr);
}

TEST_F(TFrameFixture, SnappingNeedsAPositiveGrid) {
  AddComponents({"A"});
  Library().GetOption().SetSnapOn(1);
  Library().GetOption().SetSnapGrid(100000);
  const TPoint snapped = Frame.CursorToWorld({123, 77});
  EXPECT_EQ(snapped.X % 100000, 0);
  EXPECT_EQ(snapped.Y % 100000, 0);
  // With snapping still on, a grid of zero must leave the point as it is, since there is no
  // multiple to round to.
  Library().GetOption().SetSnapGrid(0);
  const TPoint free = Frame.CursorToWorld({123, 77});
  EXPECT_NE(free.X % 100000, 0);
}

// Through the main window: each arrow key puts the pointer one snap step away, and
// the key-held panning timer runs while the key is down.
TEST(SymvarFrameKeys, ArrowKeysMoveThePointerOneSnapStep) {
  testing::TSymvarScenario s;
  ASSERT_TRUE(s.Trigger("File", "New"));
  TImgSymvarFrame* frame = s.Frame();
  ASSERT_NE(frame, nullptr);
  frame->GetLibrary()->AddComponent(MakeComponent("R").get(), 0);
  frame->ShowComponent(1, 1);
  frame->SetKeyMovesEnabled(1);
  const TPoint at{0, 0};
  s.MoveTo(at);
  ASSERT_EQ(frame->GetCursorPoint(), at);
  // Read from the library's options, so the test does not depend on a particular default step.
  const std::int32_t step = frame->GetLibrary()->GetOption().GetSnapGrid();
  const struct {
    int Key;
    TPoint To;
  } cases[] = {{Qt::Key_Left, {-step, 0}}, {Qt::Key_Up, {0, step}}, {Qt::Key_Right, {step, 0}}, {Qt::Key_Down, {0, -step}}};
  for (const auto& c : cases) {
    // Returns to the origin before each key; otherwise the second case would start one step off.
    s.MoveTo(at);
    s.Key(c.Key);
    EXPECT_EQ(s.Pointer(), frame->WorldToDesktop(c.To)) << c.Key;
  }
  // Holding a key starts the timer and clearing it stops the timer; a timer left running would go
  // on panning.
  frame->SetHeldKey(37);
  EXPECT_TRUE(frame->GetDragScreenTimer().isActive());
  frame->ClearHeldKey();
  EXPECT_FALSE(frame->GetDragScreenTimer().isActive());
}

// Follows one pin through the list's actions: 0 zooms to it, 1 edits it and 2 deletes it. The pin
// is named by its id, not by its row, so it can still be looked up after the rows have changed.
TEST_F(TFrameFixture, PinListRowsZoomEditAndDeleteWithUndo) {
  QTreeWidget list;
  list.setColumnCount(5);
  Frame.SetPinListView(&list);
  AddComponents({"U1"});
  Frame.FillPinList();
  ASSERT_EQ(list.topLevelItemCount(), 2);
  EXPECT_EQ(list.topLevelItem(0)->text(0), "1");
  EXPECT_EQ(list.topLevelItem(0)->text(1), "P1");
  EXPECT_EQ(list.topLevelItem(0)->text(2), "Passive");  // a new pin's type
  EXPECT_EQ(list.topLevelItem(0)->text(3), "false");
  // A click zooms to the pin and changes nothing.
  const std::int32_t id = list.topLevelItem(1)->text(4).toInt();
  EXPECT_EQ(id, Frame.GetCurrentPart()->GetPin(1)->GetId());
  EXPECT_EQ(list.topLevelItem(1)->data(0, Qt::UserRole).toInt(), id);
  const TRect before = Frame.GetViewWindow();
  Frame.PinListAction(0, id);
  EXPECT_NE(Frame.GetViewWindow(), before);
  EXPECT_EQ(Frame.GetCurrentPart()->GetPinCount(), 2);
  EXPECT_EQ(Library().GetModified(), 0);
  // Edit: the dialog's change marks the library and one undo takes it back; a
  // cancelled dialog changes nothing.
  for (const bool ok : {false, true}) {
    Frame.RunDialog = [ok](QDialog& dialog) {
      if (!ok) return int{QDialog::Rejected};
      // Casting to a reference throws if some other dialog is opened, which fails the test at
      // once.
      auto& pinDialog = dynamic_cast<schematic::TFrmPinProertiesdialog&>(dialog);
      pinDialog.DisplayNameEdit->setText("RENAMED");
      // Runs the dialog's own OK handling on the edited field; the code returned below tells the
      // frame that the dialog was accepted.
      pinDialog.OKButtonClick();
      return int{QDialog::Accepted};
    };
    Frame.PinListAction(1, id);
    EXPECT_EQ(Frame.GetCurrentPart()->FindPin(id)->GetNameText().GetText(), ok ? "RENAMED" : "P2");
    EXPECT_EQ(Library().GetModified(), ok ? 1 : 0);
  }
  Frame.RunDialog = nullptr;
  EXPECT_EQ(list.topLevelItem(1)->text(1), "RENAMED");
  Frame.UndoStep();
  EXPECT_EQ(Frame.GetCurrentPart()->FindPin(id)->GetNameText().GetText(), "P2");
  // Cleared before the delete and again before each undo or redo below, so that the mark found
  // afterwards was set by that step.
  Library().SetModified(0);
  // Delete: exactly one pin goes, and one undo brings it back.
  Frame.PinListAction(2, id);
  EXPECT_EQ(Frame.GetCurrentPart()->GetPinCount(), 1);
  EXPECT_EQ(Frame.GetCurrentPart()->FindPin(id), nullptr);
  EXPECT_EQ(list.topLevelItemCount(), 1);
  Library().SetModified(0);
  // The step that empties the undo side still refreshes the list and marks the library.
  Frame.UndoStep();
  EXPECT_EQ(Frame.GetCurrentPart()->GetPinCount(), 2);
  EXPECT_NE(Frame.GetCurrentPart()->FindPin(id), nullptr);
  EXPECT_EQ(list.topLevelItemCount(), 2);
  EXPECT_EQ(Library().GetModified(), 1);
  Library().SetModified(0);
  Frame.RedoStep();
  EXPECT_EQ(Frame.GetCurrentPart()->GetPinCount(), 1);
  EXPECT_EQ(list.topLevelItemCount(), 1);
  EXPECT_EQ(Library().GetModified(), 1);
}

TEST_F(TFrameFixture, RemoveDuplicatesKeepsTheFirstOfEachName) {
  // Names are compared with letter case: the later "A" and "B" go, while "a" counts as a name of
  // its own and stays.
  AddComponents({"A", "B", "A", "B", "A", "a"});
  Frame.RemoveDuplicateComponents();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "a"}));
  EXPECT_EQ(Library().GetModified(), 1);
  // The components were cut down around the current one, so the frame's pointer has to be a
  // component that the library still holds.
  EXPECT_EQ(Frame.GetCurrentComponent(), Library().FindComponent(1, 1));
  Library().SetModified(0);
  Frame.RemoveDuplicateComponents();  // nothing to remove: unchanged
  EXPECT_EQ(Library().GetModified(), 0);
}

TEST_F(TFrameFixture, PasteComponentNamesItAfterTheCount) {
  AddComponents({"R", "C", "L"});
  // A component without parts serves as the empty clipboard.
  schematic::TSchComponent clipboard;
  Frame.SetComponentClipboard(&clipboard);
  Frame.PasteComponent();  // empty clipboard: nothing
  EXPECT_EQ(Library().GetComponentCount(), 3);
  // Copying takes the current component, so the one to copy has to be shown first.
  Frame.ShowComponent(1, 1);
  Frame.CopyComponent();
  Frame.PasteComponent();
  ASSERT_EQ(Library().GetComponentCount(), 4);
  // The suffix is the count before the paste plus two: 3 + 2 = 5, although the new component is
  // the fourth.
  EXPECT_EQ(Names().back(), "R_5");
  EXPECT_EQ(Frame.GetCurrentComponentNo(), 4);
  EXPECT_EQ(Library().GetModified(), 1);
}

TEST_F(TFrameFixture, RemovePartOnAOnePartComponentAsksForRemoveComponent) {
  AddComponents({"R"});
  // With one part left the frame refuses and points to the other command. The part stays, yet the
  // library is expected to be marked as modified.
  Frame.RemovePart();
  ASSERT_EQ(Box.Asked().size(), 1u);
  EXPECT_EQ(Box.Asked()[0].Text, "Please Press RemoveComponent Button");
  EXPECT_EQ(Frame.GetCurrentComponent()->GetPartCount(), 1);
  EXPECT_EQ(Library().GetModified(), 1);
  Library().AddComponent(MakeComponent("U", 3).get(), 0);
  Frame.ShowComponent(2, 2);
  Frame.RemovePart();
  EXPECT_EQ(Frame.GetCurrentComponent()->GetPartCount(), 2);
  // The removed part was the one shown, so the frame must have moved on to a part that the
  // component still holds.
  EXPECT_EQ(Frame.GetCurrentPart(), Frame.GetCurrentComponent()->GetCurrentPart());
}

TEST_F(TFrameFixture, ShortcutsSuspendedAndRestored) {
  QAction units, zoomIn, paste, align;
  // One action fills two slots, so restoring the second slot must add its key and not overwrite
  // the first.
  Frame.SetMenuItem(TSymvarMenuSlot::ToggleUnits, &units);
  Frame.SetMenuItem(TSymvarMenuSlot::ToggleUnits2, &units);
  Frame.SetMenuItem(TSymvarMenuSlot::ZoomIn, &zoomIn);
  Frame.SetMenuItem(TSymvarMenuSlot::Paste, &paste);
  Frame.SetMenuItem(TSymvarMenuSlot::Align, &align);
  // A key given to the action from outside, for a slot whose key the frame does not manage; it
  // must survive both restoring and suspending.
  align.setShortcut(QKeySequence("Ctrl+L"));
  Frame.RestoreShortcuts();
  // the item of two slots takes both keys, the first slot's shown
  EXPECT_EQ(units.shortcuts(), (QList<QKeySequence>{QKeySequence("Q"), QKeySequence("Ctrl+G")}));
  EXPECT_EQ(zoomIn.shortcut(), QKeySequence(Qt::Key_PageUp));
  EXPECT_EQ(paste.shortcut(), QKeySequence("Ctrl+V"));
  // Only the keys the library panel uses itself are taken while it has the focus.
  Frame.SuspendShortcuts();
  EXPECT_TRUE(units.shortcut().isEmpty());
  EXPECT_TRUE(zoomIn.shortcut().isEmpty());
  EXPECT_EQ(paste.shortcut(), QKeySequence("Ctrl+V"));
  EXPECT_EQ(align.shortcut(), QKeySequence("Ctrl+L"));  // handed over, never touched
}

TEST_F(TFrameFixture, RenameAndDocumentOptionsMarkTheLibrary) {
  AddComponents({"R"});
  // Stands in for the rename dialog: it changes the component itself and returns true for
  // accepted.
  Frame.RenameDialog = [](schematic::TSchComponent& component) {
    component.SetLibraryRef("R2");
    return true;
  };
  Frame.RenameComponentDialog();
  EXPECT_EQ(Library().GetModified(), 1);
  Library().SetModified(0);
  // The callback returns the dialog's result, 2 for Cancel and 1 for OK, and only the latter may
  // mark the library.
  Frame.DocumentOptionsDialog = [](TSymvarOption&) { return 2; };  // Cancel
  Frame.EditDocumentOptions();
  EXPECT_EQ(Library().GetModified(), 0);
  Frame.DocumentOptionsDialog = [](TSymvarOption& option) {
    option.SetUseImperial(0);
    option.SetUseMetric(1);
    return 1;
  };
  Frame.EditDocumentOptions();
  EXPECT_EQ(Library().GetModified(), 1);
  // Accepting the options also has to renew the frame's unit factor, which was 10000 for the new
  // document.
  EXPECT_EQ(Frame.GetUnitFactor(), 393700);
}

TEST_F(TFrameFixture, FindResultsShowTheirOwnComponent) {
  AddComponents({"R", "C", "L"});
  schematic::TFindTextsys results;
  // Letter case is ignored, so "label c" meets "LABEL C" and not the labels of R and L.
  Frame.CollectFindMatches("label c", 0, 0, &results);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results.GetItem(0)->ComponentNo, 2);
  // Moves away from the component that holds the match, so that showing the match has to switch
  // back to it.
  Frame.ShowComponent(3, 1);
  Frame.ShowFindMatch(0);
  EXPECT_EQ(Frame.GetCurrentComponentNo(), 2);
  EXPECT_EQ(Frame.GetCurrentComponent(), Library().FindComponent(2, 1));
  // Pin texts are found in every component, named by their own component.
  schematic::TFindTextsys pins;
  Frame.CollectFindMatches("P2", 1, 0, &pins);
  // Each of the three components has a pin named P2, so there is one match per component and the
  // last belongs to number 3.
  ASSERT_EQ(pins.GetCount(), 3);
  EXPECT_EQ(pins.GetItem(2)->ComponentNo, 3);
}

// Replacing is limited to the current component: the label of R also contains the word but is not
// collected. The second argument of ShowReplaceMatch decides whether the question is asked.
TEST_F(TFrameFixture, ReplaceAsksAtTheTextAndAnswersAll) {
  AddComponents({"R"});
  Library().AddComponent(MakeComponent("U", 2).get(), 0);
  Frame.ShowComponent(2, 1);
  schematic::TFindTextsys results;
  Frame.CollectReplaceMatches("LABEL", "TAG", 0, &results, 0);
  ASSERT_EQ(results.GetCount(), 2);  // one per part of the current component
  // The search over the parts leaves the part shown (and its pin list) as it was.
  EXPECT_EQ(Frame.GetCurrentPartNo(), 1);
  Box.Push(platform::MsgResult::Yes);
  // The answer comes back as a number, 6 for Yes and 8 for All.
  EXPECT_EQ(Frame.ShowReplaceMatch(0, 1), 6);
  ASSERT_EQ(Box.Asked().size(), 1u);
  EXPECT_EQ(Box.Asked()[0].Text, "Replace this occurrence LABEL ?");
  EXPECT_EQ(Box.Asked()[0].Buttons, platform::MsgButtons::YesNoCancelAll);
  EXPECT_TRUE(Box.Asked()[0].Placed);
  EXPECT_EQ(Frame.GetCurrentPartNo(), 1);
  EXPECT_EQ(Frame.GetCurrentPart()->GetText(0)->GetText(), "TAG U");
  EXPECT_EQ(Library().GetModified(), 1);
  Box.Push(platform::MsgResult::All);
  // All is only reported back here. The text keeps its "LABEL" until the caller repeats the call
  // without a question.
  EXPECT_EQ(Frame.ShowReplaceMatch(1, 1), 8);
  EXPECT_EQ(Frame.GetReplaceAnswer(), 8);
  EXPECT_EQ(Frame.GetCurrentPart()->GetText(0)->GetText(), "LABEL U");
  Frame.ShowReplaceMatch(1, 0);  // the main window's All: no question
  EXPECT_EQ(Box.Asked().size(), 2u);
  EXPECT_EQ(Frame.GetCurrentPart()->GetText(0)->GetText(), "TAG U");
}

// Points the program folder at a place whose System folder is empty, so saving, opening and
// combining each fail with a message. The process id in the folder name keeps test runs in
// parallel apart.
TEST_F(TFrameFixture, MissingPluginsAreNamedAsOnDisk) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("symvar_noplugins_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "System");
  platform::SetProgramFolder(folder.string());
  AddComponents({"R"});
  const std::string path = (folder / "A.Symvar").string();
  EXPECT_FALSE(Frame.SaveLibrary(path));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(Frame.OpenLibrary(path));
  EXPECT_FALSE(Frame.CombineLibrary(path));
  // The program folder is shared by the whole process, so it is reset before the directory goes.
  // The checks that may end the test early come after this cleanup.
  platform::SetProgramFolder({});
  std::filesystem::remove_all(folder);
  ASSERT_EQ(Box.Asked().size(), 3u);
  EXPECT_EQ(Box.Asked()[0].Text, "Can not find Welmar.so");
  EXPECT_EQ(Box.Asked()[1].Text, "Can not find Kelvane.so");
  EXPECT_EQ(Box.Asked()[0].Icon, platform::MsgIcon::Error);
  EXPECT_TRUE(Box.Asked()[0].Placed);
  EXPECT_EQ(Box.Asked()[0].Left, 400);
  EXPECT_EQ(Box.Asked()[0].Top, 400);
  // The failed open and combine must leave the library in the frame as it was.
  EXPECT_EQ(Library().GetComponentCount(), 1);
}

// Saves from one frame and reads the file into two others, so the result is checked on libraries
// that share nothing with the first but the file.
TEST_F(TFrameFixture, SaveOpenAndCombineThroughThePlugins) {
  platform::SetProgramFolder(SUITE_PROGRAM_DIR);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("symvar_plugins_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  AddComponents({"RES", "CAP"});
  Library().AddComponent(MakeComponent("U", 3).get(), 0);
  const std::string path = (folder / "A.Symvar").string();
  ASSERT_TRUE(Frame.SaveLibrary(path));
  EXPECT_EQ(Library().GetModified(), 0);
  TImgSymvarFrame other;
  other.NewDocument(nullptr, &Settings);
  ASSERT_TRUE(other.OpenLibrary(path));
  EXPECT_EQ(other.GetLibrary()->GetComponentCount(), 3);
  EXPECT_EQ(other.GetCurrentComponentNo(), 1);
  EXPECT_EQ(other.GetCurrentPartNo(), 1);
  // Combining the library into itself adds nothing; "res" meets "RES".
  ASSERT_TRUE(other.CombineLibrary(path));
  EXPECT_EQ(other.GetLibrary()->GetComponentCount(), 3);
  TImgSymvarFrame third;
  third.NewDocument(nullptr, &Settings);
  third.GetLibrary()->AddComponent(MakeComponent("res").get(), 0);
  ASSERT_TRUE(third.CombineLibrary(path));
  // The file holds RES, CAP and U. RES is skipped because "res" already stands for it, so 1 + 2 =
  // 3. Combining ignores letter case, unlike the removal of duplicates.
  ASSERT_EQ(third.GetLibrary()->GetComponentCount(), 3);
  EXPECT_EQ(third.GetLibrary()->GetComponent(1)->GetLibraryRef(), "CAP");
  EXPECT_EQ(third.GetLibrary()->GetComponent(2)->GetPartCount(), 3);
  platform::SetProgramFolder({});
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(Box.Asked().empty());
}

}  // namespace
}  // namespace symvar
