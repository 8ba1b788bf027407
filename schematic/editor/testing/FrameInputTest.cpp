// The frame's mouse dispatch, click and area selection, grips, the in-place text
// editor, the selection commands and the undo entry, through the frame's own API
// on small sheets built here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/testing/FittedSheetFrame.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/model/Arc.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/Line.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Port.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace schematic {
namespace {

using testing::EnsureApplication;

constexpr std::int32_t M = 1000000;

// Points of the input sheet.
const TPoint kOnlyR1{15 * M, 15 * M};
const TPoint kOnlyR2{35 * M, 35 * M};
const TPoint kR1AndR2{25 * M, 25 * M};
const TPoint kOnR3{70 * M, 20 * M};
const TPoint kEmpty{50 * M, 5 * M};

void AddRectangle(TToldanDataBase& sheet, TPoint a, TPoint b) {
  TRectangle rectangle;
  rectangle.SetLocation(a);
  rectangle.SetCorner(b);
  sheet.GetSheetGraphics()->AddRectangle(&rectangle);
}

void AddWire(TToldanDataBase& sheet, TPoint a, TPoint b) {
  TWire wire;
  TWireSeg segment;
  segment.SetStartPoint(a);
  segment.SetEndPoint(b);
  wire.AppendSegmentCopy(&segment);
  sheet.AddWireAndConnect(&wire);
}

// An A4 sheet, snapping off, in a 1000 x 800 frame fitted whole (about 115000
// sheet units a pixel), the frame's host counting popups and the frame's chooser
// and properties replaced by recorders. `fill` builds the sheet; the default one
// holds rectangles R1 (10..30 M square) and R2 (20..40 M) overlapping, R3 apart
// (60..80 M by 10..30 M), the text "Memo" at (60 M, 50 M), a line and a short wire.
struct TInputFrame : TSchFrameHost {
  TSchiniData Settings;
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  int Popups = 0;
  std::vector<std::uint8_t> Chooser;
  int Properties = 0;

  explicit TInputFrame(const std::function<void(TToldanDataBase&)>& fill = FillDefault) {
    Frame = testing::FitFrameOnSheet(Settings, Sheet, fill, this);
    Frame->ChooserHook = [this](std::uint8_t flag) { Chooser.push_back(flag); };
    Frame->PropertiesHook = [this] { ++Properties; };
  }
  ~TInputFrame() override { Frame.reset(); }

  static void FillDefault(TToldanDataBase& sheet) {
    AddRectangle(sheet, {10 * M, 10 * M}, {30 * M, 30 * M});
    AddRectangle(sheet, {20 * M, 20 * M}, {40 * M, 40 * M});
    AddRectangle(sheet, {60 * M, 10 * M}, {80 * M, 30 * M});
    TText text;
    text.SetText("Memo");
    text.SetLocation({60 * M, 50 * M});
    text.SetSize(1000000);
    sheet.GetSheetGraphics()->AddText(&text);
    TLine line;
    line.SetStartPoint({10 * M, 60 * M});
    line.SetEndPoint({40 * M, 60 * M});
    sheet.GetSheetGraphics()->AddLine(&line);
    AddWire(sheet, {60 * M, 60 * M}, {62 * M, 60 * M});
  }

  void ShowCanvasPopup(const platform::CanvasPoint&) override { ++Popups; }

  platform::CanvasPoint Px(TPoint p) const { return Frame->SheetToClient(p); }
  void Press(TPoint p, TSchShift shift = {}, TSchButton button = TSchButton::Left) {
    const platform::CanvasPoint c = Px(p);
    Frame->imgSchPCBFrameMouseDown(button, shift, c.X, c.Y);
  }
  void Release(TPoint p, TSchShift shift = {}, TSchButton button = TSchButton::Left) {
    const platform::CanvasPoint c = Px(p);
    Frame->imgSchPCBFrameMouseUp(button, shift, c.X, c.Y);
  }
  void MovePixel(platform::CanvasPoint c, TSchShift shift = {}) { Frame->imgSchPCBFrameMouseMove(shift, c.X, c.Y); }
  void Click(TPoint p, TSchShift shift = {}) {
    Press(p, shift);
    Release(p, shift);
  }
  void DoubleClick(TPoint p) {
    Click(p);
    TSchShift twice;
    twice.Double = true;
    Press(p, twice);
    Release(p);
  }
  // Press at one point, move there in steps with the left button held, release.
  void DragLeft(TPoint from, TPoint to) {
    Press(from);
    TSchShift held;
    held.LeftHeld = true;
    const platform::CanvasPoint a = Px(from);
    const platform::CanvasPoint b = Px(to);
    for (int i = 1; i <= 4; ++i) MovePixel({a.X + (b.X - a.X) * i / 4, a.Y + (b.Y - a.Y) * i / 4}, held);
    Release(to);
  }
  TText& Text() { return *Sheet.GetSheetGraphics()->GetText(0); }
  std::array<std::int32_t, 4> Window() const {
    return {Frame->ViewLeft, Frame->ViewTop, Frame->ViewRight, Frame->ViewBottom};
  }

  // The selection as names (rectangles R<id>, then T, L, W), after checking that
  // the set and the objects' selected flags agree.
  std::string Selected() {
    const TToldanDataBase& set = Frame->GetSelectionSet();
    const TSchPlanarSystem& chosen = *set.GetSheetGraphics();
    const TSchPlanarSystem& all = *Sheet.GetSheetGraphics();
    std::string names;
    auto add = [&](const std::string& name) { names += (names.empty() ? "" : " ") + name; };
    for (std::int32_t i = 0; i < all.GetRectangleCount(); ++i) {
      const TRectangle* r = all.GetRectangle(i);
      bool inSet = false;
      for (std::int32_t k = 0; k < chosen.GetRectangleCount(); ++k) inSet |= chosen.GetRectangle(k) == r;
      EXPECT_EQ(inSet, r->GetSelected() == 1) << "rectangle " << r->GetId();
      if (inSet) add("R" + std::to_string(r->GetId()));
    }
    auto flagged = [&](bool inSet, std::uint8_t selected, const char* name) {
      EXPECT_EQ(inSet, selected == 1) << name;
      if (inSet) add(name);
    };
    if (all.GetTextCount() > 0) flagged(chosen.GetTextCount() > 0, all.GetText(0)->GetSelected(), "T");
    if (all.GetLineCount() > 0) flagged(chosen.GetLineCount() > 0, all.GetLine(0)->GetSelected(), "L");
    if (Sheet.GetWireCount() > 0) flagged(set.GetWireCount() > 0, Sheet.GetWire(0)->GetSelected(), "W");
    return names;
  }
};

// Starts the wire tool as its command does (the mode alone where the tools are not there).
void StartWire(TInputFrame& f) {
  f.Frame->StartPlaceTool(6);
  if (f.Frame->ToolMode == 0) f.Frame->ToolMode = 6;
}

TSchShift With(bool shift, bool ctrl = false) {
  TSchShift s;
  s.Shift = shift;
  s.Ctrl = ctrl;
  return s;
}

// The press, move and release rules of the idle state, the pending edit command
// and a running tool, case by case on a fresh sheet.
TEST(FrameInput, PressMoveReleaseRules) {
  const struct {
    const char* what;
    bool zoomFirst;
    std::function<void(TInputFrame&)> act;
    const char* selection;
    std::uint8_t editState;
    std::vector<std::uint8_t> chooser;
    int properties;
    int popups;
    bool viewMoved;
  } cases[] = {
      {"a plain click replaces the selection", false,
       [](TInputFrame& f) {
         f.Click(kOnlyR1);
         f.Click(kOnR3);
       },
       "R3", 0, {}, 0, 0, false},
      {"a Shift-click adds to the selection", false,
       [](TInputFrame& f) {
         f.Click(kOnlyR1);
         f.Click(kOnR3, With(true));
       },
       "R1 R3", 0, {}, 0, 0, false},
      {"a Shift-click on a selected object deselects it and keeps the rest", false,
       [](TInputFrame& f) {
         f.Click(kOnlyR1);
         f.Click(kOnR3, With(true));
         f.Click(kOnlyR1, With(true));
       },
       "R3", 0, {}, 0, 0, false},
      {"a press on a selected object keeps the selection until the release", false,
       [](TInputFrame& f) {
         f.Click(kOnlyR1);
         f.Click(kOnR3, With(true));
         f.Press(kOnR3);
         EXPECT_EQ(f.Selected(), "R1 R3");
         EXPECT_EQ(f.Frame->PressedOnSelection, 1);
         f.Release(kOnR3);
       },
       "R3", 0, {}, 0, 0, false},
      {"a double click on one object opens its properties", false, [](TInputFrame& f) { f.DoubleClick(kOnR3); },
       "R3", 0, {}, 1, 0, false},
      {"a double click on two overlapping objects asks which one first", false,
       [](TInputFrame& f) { f.DoubleClick(kR1AndR2); }, "R1 R2", 0, {1}, 1, 0, false},
      {"a press on two overlapping objects held still asks after 300 ms", false,
       [](TInputFrame& f) {
         f.Click(kR1AndR2);
         EXPECT_TRUE(f.Frame->GetDbClickTimer()->isActive());
         EXPECT_TRUE(f.Chooser.empty());
         QTest::qWait(450);
       },
       "R1 R2", 0, {1}, 0, 0, false},
      {"a move right after a press on two objects picks them up", false,
       [](TInputFrame& f) {
         f.Press(kR1AndR2);
         TSchShift held;
         held.LeftHeld = true;
         const platform::CanvasPoint at = f.Px(kR1AndR2);
         f.MovePixel({at.X + 6, at.Y}, held);
         EXPECT_EQ(f.Frame->Carrying, 1);
         EXPECT_FALSE(f.Frame->GetDbClickTimer()->isActive());
       },
       "R1 R2", 3, {1}, 0, 0, false},
      {"a right drag pans and opens no popup", true,
       [](TInputFrame& f) {
         f.Frame->imgSchPCBFrameMouseDown(TSchButton::Right, {}, 500, 400);
         TSchShift held;
         held.RightHeld = true;
         f.MovePixel({560, 400}, held);
         f.MovePixel({600, 400}, held);
         f.Frame->imgSchPCBFrameMouseUp(TSchButton::Right, {}, 600, 400);
       },
       "", 0, {}, 0, 0, true},
      {"a right drag under the cross-hair pans by the drag alone", true,
       [](TInputFrame& f) {
         // A tool runs with the canvas cursor hidden; the pointer was far away before.
         StartWire(f);
         f.Frame->SetCursorCode(-1);
         f.MovePixel({100, 100});
         const std::int32_t left = f.Frame->ViewLeft;
         const std::int32_t top = f.Frame->ViewTop;
         const double unitsPerPixel = static_cast<double>(f.Frame->ViewRight - f.Frame->ViewLeft) / 1000;
         f.Frame->imgSchPCBFrameMouseDown(TSchButton::Right, {}, 500, 400);
         TSchShift held;
         held.RightHeld = true;
         f.MovePixel({540, 400}, held);
         f.Frame->imgSchPCBFrameMouseUp(TSchButton::Right, {}, 540, 400);
         EXPECT_NEAR(left - f.Frame->ViewLeft, 40 * unitsPerPixel, 2 * unitsPerPixel);
         EXPECT_EQ(f.Frame->ViewTop, top);
       },
       "", 0, {}, 0, 0, true},
      {"a right click without a move opens the popup", true,
       [](TInputFrame& f) {
         f.Frame->imgSchPCBFrameMouseDown(TSchButton::Right, {}, 500, 400);
         f.Frame->imgSchPCBFrameMouseUp(TSchButton::Right, {}, 500, 400);
       },
       "", 0, {}, 0, 1, false},
      {"a Ctrl-click starts Drag and picks nothing", false,
       [](TInputFrame& f) {
         f.Click(kOnR3, With(false, true));
         EXPECT_EQ(f.Sheet.GetModified(), 1);
       },
       "", 7, {}, 0, 0, false},
      {"the Change command's click on empty sheet opens nothing", false,
       [](TInputFrame& f) {
         f.Frame->EditState = 6;
         f.Click(kEmpty);
       },
       "", 6, {}, 0, 0, false},
      {"the Change command's click on two objects asks, then opens the properties", false,
       [](TInputFrame& f) {
         f.Frame->EditState = 6;
         f.Click(kR1AndR2);
       },
       "R1 R2", 6, {0}, 1, 0, false},
      {"edit state 11 ignores presses", false,
       [](TInputFrame& f) {
         f.Frame->EditState = 11;
         f.Click(kOnR3);
         f.DoubleClick(kOnlyR1);
       },
       "", 11, {}, 0, 0, false},
      {"a running tool does not see a Shift-click, which toggles the selection", false,
       [](TInputFrame& f) {
         StartWire(f);
         f.Click(kOnR3, With(true));
         EXPECT_EQ(f.Frame->ToolMode, 6);
         EXPECT_EQ(f.Sheet.GetWireCount(), 1);
         EXPECT_EQ(f.Frame->GetUndoLog().GetCommandCount(), 0);
       },
       "R3", 0, {}, 0, 0, false},
      {"a right press ends a running tool and a pending command", false,
       [](TInputFrame& f) {
         StartWire(f);
         f.Frame->imgSchPCBFrameMouseDown(TSchButton::Right, {}, 500, 400);
         EXPECT_EQ(f.Frame->ToolMode, 0);
         EXPECT_EQ(f.Frame->CanvasPopup, 0);  // the click that ended the tool gets no menu
         f.Frame->imgSchPCBFrameMouseUp(TSchButton::Right, {}, 500, 400);
         f.Frame->StartAreaSelect(1);
         f.Frame->imgSchPCBFrameMouseDown(TSchButton::Right, {}, 500, 400);
         EXPECT_EQ(f.Frame->ToolWasRunning, 0);
         f.Frame->imgSchPCBFrameMouseUp(TSchButton::Right, {}, 500, 400);
       },
       // Only the second right click opens a menu.
       "", 0, {}, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TInputFrame f;
    if (c.zoomFirst) {
      f.Frame->ZoomIn(true);
      f.Frame->ZoomIn(true);
    }
    const auto before = f.Window();
    c.act(f);
    EXPECT_EQ(f.Selected(), c.selection);
    EXPECT_EQ(f.Frame->EditState, c.editState);
    EXPECT_EQ(f.Chooser, c.chooser);
    EXPECT_EQ(f.Properties, c.properties);
    EXPECT_EQ(f.Popups, c.popups);
    EXPECT_EQ(f.Window() != before, c.viewMoved);
    EXPECT_EQ(f.Frame->Panning, 0);
    EXPECT_EQ(f.Frame->HasSelection, std::string(c.selection).empty() ? 0 : 1);
  }
}

// Before a sheet is attached and after it is let go, presses, moves and releases
// change nothing and reach no hook.
TEST(FrameInput, NothingWithoutASheet) {
  EnsureApplication();
  TSchPCBFrame frame(400, 300);
  int asked = 0;
  frame.ChooserHook = [&](std::uint8_t) { ++asked; };
  frame.PropertiesHook = [&] { ++asked; };
  TSchShift twice;
  twice.Double = true;
  frame.imgSchPCBFrameMouseDown(TSchButton::Left, twice, 10, 10);
  frame.imgSchPCBFrameMouseMove({}, 20, 20);
  frame.imgSchPCBFrameMouseUp(TSchButton::Left, {}, 20, 20);
  frame.SelectAll();
  frame.UndoStep();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(frame.EditState, 0);
  EXPECT_EQ(frame.LeftDown, 0);
  EXPECT_EQ(frame.GetSelectionSet().GetSelectionCount(), 0);
}

// A sheet of one object, the whole selection.
struct TOneObject : TInputFrame {
  explicit TOneObject(const std::function<void(TToldanDataBase&)>& fill) : TInputFrame(fill) {
    Frame->SelectAll();
    EXPECT_EQ(Frame->GetSelectionSet().GetSelectionCount(), 1);
  }
  // The grip code after a test at a pixel offset from a sheet point (y up).
  std::uint8_t GripAt(TPoint at, int right, int up) {
    Frame->GripCode = 24;
    const platform::CanvasPoint c = Px(at);
    Frame->HitTestGrips(c.X + right, c.Y - up);
    return Frame->GripCode;
  }
};

TEST(FrameGrips, ReachAndOrder) {
  const auto line = [](TToldanDataBase& sheet) {
    TLine l;
    l.SetStartPoint({10 * M, 60 * M});
    l.SetEndPoint({40 * M, 60 * M});
    sheet.GetSheetGraphics()->AddLine(&l);
  };
  const auto shortWire = [](TToldanDataBase& sheet) { AddWire(sheet, {60 * M, 60 * M}, {62 * M, 60 * M}); };
  const auto rectangle = [](TToldanDataBase& sheet) { AddRectangle(sheet, {10 * M, 10 * M}, {30 * M, 40 * M}); };
  const auto polygon = [](TToldanDataBase& sheet) {
    TPolygon p;
    p.SetVertexCount(3);
    p.SetVertex(0, {10 * M, 10 * M});
    p.SetVertex(1, {50 * M, 10 * M});
    p.SetVertex(2, {30 * M, 40 * M});
    sheet.GetSheetGraphics()->AddPolygon(&p);
  };
  const auto arc = [](TToldanDataBase& sheet) {
    TArc a;
    a.SetCenter({30 * M, 30 * M});
    a.SetRadius(10 * M);
    a.SetStartAngle(0);
    a.SetEndAngle(900000);
    sheet.GetSheetGraphics()->AddArc(&a);
  };
  const auto ellipse = [](TToldanDataBase& sheet) {
    TElliptical e;
    e.SetCenter({30 * M, 30 * M});
    e.SetXRadius(10 * M);
    e.SetYRadius(5 * M);
    sheet.GetSheetGraphics()->AddElliptical(&e);
  };
  const auto port = [](TToldanDataBase& sheet) {
    TPort p;
    p.SetLocation({60 * M, 30 * M});
    p.SetOrientation(0);
    p.SetLength(5 * M);
    sheet.AddPortAndConnect(&p);
  };
  const auto symbol = [](TToldanDataBase& sheet) {
    TSheetSymbol s;
    s.SetLocation({60 * M, 50 * M});
    s.SetBottomRight({80 * M, 40 * M});
    sheet.AddSheetSymbolAndConnect(&s);
  };
  const struct {
    const char* what;
    std::function<void(TToldanDataBase&)> fill;
    TPoint at;
    int right, up;
    std::uint8_t code;
  } cases[] = {
      {"37 pixels right and above a line's start", line, {10 * M, 60 * M}, 37, 37, 25},
      {"38 pixels right and above a line's start", line, {10 * M, 60 * M}, 38, 38, 24},
      {"37 right but 38 above", line, {10 * M, 60 * M}, 37, 38, 24},
      {"37 left and below", line, {10 * M, 60 * M}, -37, -37, 25},
      {"on a line's end", line, {40 * M, 60 * M}, 0, 0, 26},
      {"a short wire: the start grip wins", shortWire, {61 * M, 60 * M}, 0, 0, 22},
      {"a short wire beyond its end", shortWire, {62 * M, 60 * M}, 30, 0, 23},
      {"a rectangle's right middle", rectangle, {30 * M, 25 * M}, 0, 0, 50},
      {"a rectangle's top middle", rectangle, {20 * M, 40 * M}, 0, 0, 48},
      {"a polygon's third vertex", polygon, {30 * M, 40 * M}, 2, 2, 3},
      {"an arc's middle", arc, {37071068, 37071068}, 0, 0, 38},
      {"an arc's start", arc, {40 * M, 30 * M}, 0, 0, 36},
      {"an arc's end", arc, {30 * M, 40 * M}, 0, 0, 37},
      {"an ellipse's x radius", ellipse, {40 * M, 30 * M}, 0, 0, 62},
      {"an ellipse's y radius", ellipse, {30 * M, 35 * M}, 0, 0, 63},
      {"a port's end", port, {65 * M, 30 * M}, 0, 0, 27},
      {"a sheet symbol's top left", symbol, {60 * M, 50 * M}, 0, 0, 28},
      {"a sheet symbol's top right", symbol, {80 * M, 50 * M}, 0, 0, 34},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TOneObject f(c.fill);
    EXPECT_EQ(f.GripAt(c.at, c.right, c.up), c.code);
    if (c.code == 3) EXPECT_EQ(f.Sheet.GetSheetGraphics()->GetPolygon(0)->GetEditVertex(), 3);
  }
}

// With one selected object whose grips are shown, a press on a grip begins the
// reshaping (a copy of the object kept); a press away from every grip hides them.
TEST(FrameGrips, PressOnAGripKeepsTheObject) {
  TInputFrame f([](TToldanDataBase& sheet) { AddRectangle(sheet, {10 * M, 10 * M}, {30 * M, 40 * M}); });
  f.Click({20 * M, 25 * M});
  ASSERT_EQ(f.Selected(), "R1");
  EXPECT_EQ(f.Frame->GripsShown, 1);
  // Just inside the border: the press lands on the selected object and on its grip.
  f.Press({29800000, 25 * M});
  EXPECT_EQ(f.Frame->GripCode, 50);
  EXPECT_EQ(f.Frame->GetEditSnapshot().GetSheetGraphics()->GetRectangleCount(), 1);
  f.Release({29800000, 25 * M});
  EXPECT_EQ(f.Frame->GetEditSnapshot().GetObjectCount(), 0);
  f.Press({20 * M, 25 * M});
  EXPECT_EQ(f.Frame->GripCode, 24);
  EXPECT_EQ(f.Frame->GripsShown, 0);
  f.Release({20 * M, 25 * M});
}

// The centre of the text's box: until the text is drawn selected, a small square
// about its anchor.
TPoint TextCentre(const TText& text) {
  const TRect box = text.GetBoundRect();
  return {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
}

// The first click on the only selected text arms it, the second opens the editor
// over it (with in-place editing on), a click elsewhere closes it; with in-place
// editing off the editor never shows.
TEST(FrameTextEditor, ClickTwiceToEdit) {
  for (const std::uint8_t inPlace : {1, 0}) {
    SCOPED_TRACE(inPlace);
    TInputFrame f;
    f.Settings.SetInPlaceEditing(inPlace);
    const TPoint centre = TextCentre(f.Text());
    f.Click(centre);
    ASSERT_EQ(f.Selected(), "T");
    EXPECT_EQ(f.Text().GetEditReady(), 1);
    EXPECT_FALSE(f.Frame->TextMemo.Visible);
    f.Click(centre);
    EXPECT_EQ(f.Selected(), "T");
    EXPECT_EQ(f.Frame->TextMemo.Visible, inPlace == 1);
    if (inPlace == 1) {
      const platform::CanvasPoint at = f.Px(f.Text().GetLocation());
      EXPECT_EQ(f.Frame->TextMemo.Left, at.X);
      EXPECT_EQ(f.Frame->TextMemo.Top, at.Y);
      EXPECT_EQ(f.Frame->TextMemo.Width, f.Text().GetPixelWidth());
      EXPECT_EQ(f.Frame->TextMemo.Height, f.Text().GetPixelHeight());
      EXPECT_EQ(f.Frame->TextMemo.Text, "Memo");
      EXPECT_EQ(f.Frame->TextMemo.Font.Size(), 10);
      EXPECT_EQ(f.Text().GetEditReady(), 0);
    }
    f.Click(kOnR3);
    EXPECT_FALSE(f.Frame->TextMemo.Visible);
    EXPECT_EQ(f.Text().GetEditReady(), 0);
  }
}

// The editor's place by the text's orientation; a slanted text leaves it where it was.
TEST(FrameTextEditor, PlaceByOrientation) {
  TInputFrame f;
  f.Click(TextCentre(f.Text()));
  ASSERT_EQ(f.Selected(), "T");
  const std::int32_t w = f.Text().GetPixelWidth();
  const std::int32_t h = f.Text().GetPixelHeight();
  ASSERT_GT(w, h);
  const platform::CanvasPoint at = f.Px(f.Text().GetLocation());
  const struct {
    std::int32_t degrees;
    std::int32_t top, left, height, width;
  } cases[] = {
      {0, at.Y, at.X, h, w},
      {90, at.Y - w, at.X, w, h},
      {180, at.Y - h, at.X - w, h, w},
      {270, at.Y, at.X - h, w, h},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    f.Text().SetOrientation(c.degrees);
    f.Frame->PlaceTextEditor();
    EXPECT_EQ(f.Frame->TextMemo.Top, c.top);
    EXPECT_EQ(f.Frame->TextMemo.Left, c.left);
    EXPECT_EQ(f.Frame->TextMemo.Height, c.height);
    EXPECT_EQ(f.Frame->TextMemo.Width, c.width);
  }
  // Turned by 450 tenths of a degree and moved: the memo stays.
  const TSchTextMemo before = f.Frame->TextMemo;
  f.Text().SetOrientation(45);
  f.Text().SetLocation({70 * M, 55 * M});
  f.Frame->PlaceTextEditor();
  EXPECT_EQ(f.Frame->TextMemo.Top, before.Top);
  EXPECT_EQ(f.Frame->TextMemo.Left, before.Left);
  EXPECT_EQ(f.Frame->TextMemo.Height, before.Height);
  EXPECT_EQ(f.Frame->TextMemo.Width, before.Width);
}

// Select all, deselect all, area selection both ways, the snap step and the
// edit popup's default state.
TEST(FrameSelectionCommands, AllNoneAndArea) {
  TInputFrame f;
  f.Frame->SelectAll();
  EXPECT_EQ(f.Selected(), "R1 R2 R3 T L W");
  EXPECT_EQ(f.Frame->HasSelection, 1);
  f.Frame->DeselectAll();
  EXPECT_EQ(f.Selected(), "");
  EXPECT_EQ(f.Frame->HasSelection, 0);
  // A picked-up text does not outlive select all and deselect all.
  f.Click(TextCentre(f.Text()));
  f.Frame->DeselectAll();
  EXPECT_EQ(f.Frame->GetSelectionSet().GetSelectionCount(), 0);

  const TPoint low{5 * M, 5 * M};
  const TPoint high{45 * M, 45 * M};
  const TPoint lowRight{45 * M, 5 * M};
  const TPoint highLeft{5 * M, 45 * M};
  const struct {
    const char* what;
    TPoint from, to;
  } drags[] = {{"left to right", low, high}, {"right to left", high, low}, {"across", highLeft, lowRight}};
  for (const auto& d : drags) {
    SCOPED_TRACE(d.what);
    f.Click(kEmpty);
    EXPECT_EQ(f.Selected(), "");
    f.DragLeft(d.from, d.to);
    EXPECT_EQ(f.Selected(), "R1 R2");
    EXPECT_EQ(f.Frame->AreaSelecting, 0);
    EXPECT_EQ(f.Frame->HasSelection, 1);
  }
  // A click on empty sheet selects nothing and leaves no rectangle behind.
  f.Click(kEmpty);
  EXPECT_EQ(f.Selected(), "");
  EXPECT_EQ(f.Frame->AreaSelecting, 0);

  // With snapping on, the rectangle starts at the nearest grid point.
  f.Sheet.GetOption()->GetGridGroup()->SetSnapEnabled(1);
  f.Frame->SetSnapGridStep(1000000);
  const platform::CanvasPoint between = f.Px({12400000, 17600000});
  f.Frame->StartAreaRect(between.X, between.Y);
  EXPECT_EQ(f.Frame->AreaRectCorner1, (TPoint{12 * M, 18 * M}));
  EXPECT_EQ(f.Frame->AreaRectCorner2, f.Frame->AreaRectCorner1);
  f.Frame->AreaSelecting = 0;
  f.Sheet.GetOption()->GetGridGroup()->SetSnapEnabled(0);

  f.Frame->SetSnapGridStep(250000);
  EXPECT_EQ(f.Sheet.GetOption()->GetGridGroup()->GetSnapGrid(), 250000);
  f.Frame->SetSnapGridStep(0);
  EXPECT_EQ(f.Sheet.GetOption()->GetGridGroup()->GetSnapGrid(), 100000);

  f.Frame->ResetEditPopup();
  for (const char* caption : {"Properties", "Align", "Edit Part", "mirroredX", "mirroredY", "Open Symvar",
                              "Find All Comps Same  Lib Ref", "Find All Comps Same  Comment", "Display Pin Designator",
                              "Display Pin Name", "Find Complete Net", "Add FootPrint", "EditComment",
                              "Find Comp In Pcb"}) {
    SCOPED_TRACE(caption);
    const TSchMenuItemState* item = f.Frame->FindEditPopupItem(caption);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Visible, std::string(caption) == "Properties" || std::string(caption) == "Align");
    EXPECT_EQ(item->Enabled, std::string(caption) == "Properties");
  }
  ASSERT_NE(f.Frame->FindEditPopupItem("Find All Comps Same  Lib Ref"), nullptr);
}

TEST(FrameSelectionCommands, ComponentsShareLibRef) {
  TInputFrame f([](TToldanDataBase& sheet) {
    for (const char* ref : {"RES", "res", "CAP"}) {
      TSchComponent component;
      component.SetLibraryRef(ref);
      sheet.AddComponent(&component);
    }
  });
  TToldanDataBase& set = f.Frame->GetSelectionSet();
  EXPECT_EQ(f.Frame->SelectedComponentsShareLibRef(), 1);
  set.AttachComponent(f.Sheet.GetComponent(0));
  EXPECT_EQ(f.Frame->SelectedComponentsShareLibRef(), 1);
  set.AttachComponent(f.Sheet.GetComponent(1));
  EXPECT_EQ(f.Frame->SelectedComponentsShareLibRef(), 1);
  set.AttachComponent(f.Sheet.GetComponent(2));
  EXPECT_EQ(f.Frame->SelectedComponentsShareLibRef(), 0);
  set.DetachAll();
}

// Undo on an empty log changes nothing; undoing the only recorded step marks the
// sheet modified, and so does redoing it; the selection is let go first.
TEST(FrameUndoEntry, EveryReplayedStepMarksTheSheet) {
  TInputFrame f;
  f.Frame->SelectAll();
  f.Frame->UndoStep();
  EXPECT_EQ(f.Selected(), "");
  EXPECT_EQ(f.Sheet.GetModified(), 0);
  f.Frame->RedoStep();
  EXPECT_EQ(f.Sheet.GetModified(), 0);
  EXPECT_EQ(f.Frame->GetUndoLog().GetCurrentPosition(), 0);

  // One step: a wire added and recorded as the tools record it.
  AddWire(f.Sheet, {70 * M, 60 * M}, {90 * M, 60 * M});
  ASSERT_EQ(f.Sheet.GetWireCount(), 2);
  f.Frame->GetUndoLog().RecordAdded(f.Sheet.GetWire(1), 1);
  f.Sheet.SetModified(0);
  f.Frame->SelectAll();
  f.Frame->UndoStep();
  EXPECT_EQ(f.Sheet.GetWireCount(), 1);
  EXPECT_EQ(f.Frame->GetUndoLog().GetCanUndo(), 0);
  EXPECT_EQ(f.Sheet.GetModified(), 1);
  EXPECT_EQ(f.Frame->GetSelectionSet().GetSelectionCount(), 0);
  f.Sheet.SetModified(0);
  f.Frame->RedoStep();
  EXPECT_EQ(f.Sheet.GetWireCount(), 2);
  EXPECT_EQ(f.Sheet.GetModified(), 1);
  EXPECT_TRUE(testing::CheckSheet(f.Sheet).Clean()) << testing::CheckSheet(f.Sheet).Text();
  f.Frame->UndoStep();
  EXPECT_EQ(f.Sheet.GetWireCount(), 1);
  EXPECT_TRUE(testing::CheckSheet(f.Sheet).Clean()) << testing::CheckSheet(f.Sheet).Text();
}

// Through the main window: a sheet saved after one recorded step, that step
// undone with Edit > Undo, then closed: the close asks to write the changes and
// the file loses the step.
TEST(FrameUndoEntry, ClosingAfterUndoingTheLastStepSaves) {
  testing::TScenario s("");
  ASSERT_TRUE(testing::SaveSampleSheet(s.ProgramFolder() + "sheets/", "Undone.Toldan"));
  testing::TScenario t(s.ProgramFolder() + "sheets/Undone.Toldan");
  ASSERT_TRUE(t.Open());
  TToldanDataBase& sheet = t.Sheet();
  const std::int32_t wires = sheet.GetWireCount();
  AddWire(sheet, {70 * M, 70 * M}, {90 * M, 70 * M});
  t.Frame().GetUndoLog().RecordAdded(sheet.GetWire(wires), 1);
  ASSERT_TRUE(t.Trigger("File", "Save"));
  ASSERT_EQ(sheet.GetModified(), 0);
  ASSERT_TRUE(t.Trigger("Edit", "Undo"));
  EXPECT_EQ(sheet.GetWireCount(), wires);
  EXPECT_EQ(sheet.GetModified(), 1);
  // The close asks whether to save, then, the sheet being modified, whether to
  // write its changes; both answered Yes.
  t.Boxes().Clear();
  t.Boxes().Push(platform::MsgResult::Yes);
  t.Boxes().Push(platform::MsgResult::Yes);
  ASSERT_TRUE(t.Trigger("File", "Close"));
  testing::TScenario::ProcessEvents();
  ASSERT_EQ(t.Boxes().Asked().size(), 2u);
  EXPECT_EQ(t.Boxes().Asked()[1].Text.rfind("Sava changes to ", 0), 0u);
  EXPECT_EQ(t.Form().DocumentCount(), 0);
  TToldanDataBase reread;
  const std::string path = t.SheetPath();
  const std::size_t slash = path.rfind('/');
  ReadToldanFile(&reread, path.substr(0, slash + 1), path.substr(slash + 1));
  EXPECT_EQ(reread.GetWireCount(), wires);
}

}  // namespace
}  // namespace schematic
