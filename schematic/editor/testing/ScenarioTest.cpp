// Scenarios of the schematic editor's view, driven as a user drives it.
#include <gtest/gtest.h>

#include <QImage>
#include <QTabBar>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "schematic/editor/canvas/SchFrameWidget.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/editor/testing/SheetChecker.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/GridStack.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/Wire.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/Port.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/NetLabel.h"

namespace schematic::testing {
namespace {

constexpr QRgb kWirePixel = 0xFF000080;  // the sample wires' colour, 0x800000 as 0x00BBGGRR

// The canvas pixel of a sheet point, given the window shown (left, bottom) and
// the pixels per sheet unit: computed here, not through the editor's view.
struct TMapping {
  double Left, Bottom, Scale;
  int Height;
  QPoint operator()(TPoint p) const {
    return {static_cast<int>(std::lround((p.X - Left) * Scale)),
            Height - static_cast<int>(std::lround((p.Y - Bottom) * Scale))};
  }
};

// Whether a wire-coloured pixel lies within one pixel of the point.
bool WireNear(const QImage& image, QPoint at) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p = at + QPoint(dx, dy);
      if (image.rect().contains(p) && image.pixel(p) == kWirePixel) return true;
    }
  return false;
}

// Checks the canvas against the sample's wires: each wire's visible middle
// points are wire-coloured, and no wire-coloured pixel lies away from every
// wire. Returns the number of points checked on wires.
int CheckWires(const QImage& image, const TMapping& map) {
  int checked = 0;
  const std::vector<TSampleWire> wires = SampleWires();
  for (const TSampleWire& wire : wires)
    for (int k = 1; k < 20; k += 2) {
      // Points between the rungs and rails, off every crossing.
      const TPoint p{wire.From.X + static_cast<std::int32_t>((std::int64_t{wire.To.X} - wire.From.X) * k / 20),
                     wire.From.Y + static_cast<std::int32_t>((std::int64_t{wire.To.Y} - wire.From.Y) * k / 20)};
      const QPoint pixel = map(p);
      if (!image.rect().adjusted(2, 2, -2, -2).contains(pixel)) continue;
      EXPECT_TRUE(WireNear(image, pixel)) << "no wire at " << pixel.x() << "," << pixel.y();
      ++checked;
    }
  int stray = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != kWirePixel) continue;
      bool onWire = false;
      for (const TSampleWire& wire : wires) {
        const QPoint a = map(wire.From);
        const QPoint b = map(wire.To);
        const bool horizontal = a.y() == b.y();
        if (horizontal ? std::abs(y - a.y()) <= 2 && x >= std::min(a.x(), b.x()) - 2 && x <= std::max(a.x(), b.x()) + 2
                       : std::abs(x - a.x()) <= 2 && y >= std::min(a.y(), b.y()) - 2 && y <= std::max(a.y(), b.y()) + 2)
          onWire = true;
      }
      if (!onWire) ++stray;
    }
  EXPECT_EQ(stray, 0) << "wire-coloured pixels away from the wires";
  return checked;
}

// Open a small sheet, fit, zoom in, pan by a right drag, fit again: each time
// the canvas shows the wires where they are.
TEST(ViewScenario, OpenZoomPanFit) {
  TScenario s("");
  ASSERT_TRUE(SaveSampleSheet(s.ProgramFolder() + "sheets/", "Ladder.Toldan"));
  TScenario opened(s.ProgramFolder() + "sheets/Ladder.Toldan");
  ASSERT_TRUE(opened.Open());
  TScenario& t = opened;
  EXPECT_TRUE(CheckSheet(t.Sheet()).Clean()) << CheckSheet(t.Sheet()).Text();
  ASSERT_TRUE(t.Trigger("View", "Fit Document"));
  const QImage fitted = t.CanvasImage();
  // Fitted, the A4 sheet (wider than high) spans the canvas's width, centred
  // vertically.
  const double scale = static_cast<double>(fitted.width()) / 115000000.0;
  const double visibleHeight = fitted.height() / scale;
  const TMapping fit{0, -(visibleHeight - 76000000.0) / 2, scale, fitted.height()};
  EXPECT_GT(CheckWires(fitted, fit), 40);

  // Zoom in about the centre: the wires at twice the scale.
  ASSERT_TRUE(t.ToolbarClick("Zoom In (PgUp)"));
  const TSchPCBFrame& frame = t.Frame();
  const double zoomedScale = static_cast<double>(t.Canvas().width()) / (frame.ViewRight - frame.ViewLeft);
  EXPECT_NEAR(zoomedScale, 2 * scale, scale * 0.01);
  const TMapping zoomed{static_cast<double>(frame.ViewLeft), static_cast<double>(frame.ViewBottom), zoomedScale,
                        t.Canvas().height()};
  EXPECT_GT(CheckWires(t.CanvasImage(), zoomed), 10);

  // A right drag of 120 pixels to the right moves the window left by as much.
  const std::int32_t leftBefore = frame.ViewLeft;
  const QPoint centre(t.Canvas().width() / 2, t.Canvas().height() / 2);
  t.DragPixels(centre, centre + QPoint(120, 0), Qt::RightButton);
  EXPECT_LT(frame.ViewLeft, leftBefore);
  EXPECT_NEAR(leftBefore - frame.ViewLeft, 120 / zoomedScale, 2 / zoomedScale);
  const TMapping panned{static_cast<double>(frame.ViewLeft), static_cast<double>(frame.ViewBottom), zoomedScale,
                        t.Canvas().height()};
  EXPECT_GT(CheckWires(t.CanvasImage(), panned), 10);

  // Fit again: the first view.
  ASSERT_TRUE(t.Trigger("View", "Fit Document"));
  EXPECT_EQ(frame.ViewLeft, 0);
  EXPECT_EQ(frame.ViewRight, 115000000);
  EXPECT_GT(CheckWires(t.CanvasImage(), fit), 40);
  EXPECT_TRUE(CheckSheet(t.Sheet()).Clean());
}

}  // namespace
}  // namespace schematic::testing

namespace schematic::testing {
namespace {

// The wheel zooms about the point under the pointer, which stays under it notch
// after notch, and about the canvas centre when the pointer is within 25 pixels of
// the top, right or bottom edge.
TEST(ViewScenario, WheelZoomAboutTheCursorOrTheCentre) {
  TScenario s("");
  ASSERT_TRUE(SaveSampleSheet(s.ProgramFolder() + "sheets/", "Wheel.Toldan"));
  TScenario t(s.ProgramFolder() + "sheets/Wheel.Toldan");
  ASSERT_TRUE(t.Open());
  const TSchPCBFrame& frame = t.Frame();
  const QSize size = t.Canvas().size();
  // Over the canvas, away from the edges: three notches in, and the point under
  // the pointer is under it after each, within a pixel.
  const QPoint inside(size.width() / 3, size.height() / 3);
  const TPoint under = t.ToSheet(inside);
  t.MoveTo(under);
  const std::int32_t width = frame.ViewRight - frame.ViewLeft;
  for (int notch = 1; notch <= 3; ++notch) {
    t.Wheel(inside, 120);
    EXPECT_NEAR(frame.ViewRight - frame.ViewLeft, width >> notch, 2) << notch;
    const double pixel = static_cast<double>(frame.ViewRight - frame.ViewLeft) / size.width();
    EXPECT_NEAR(t.ToSheet(inside).X, under.X, pixel) << notch;
    EXPECT_NEAR(t.ToSheet(inside).Y, under.Y, pixel) << notch;
  }
  for (int notch = 2; notch >= 1; --notch) t.Wheel(inside, -120);
  // Near the top edge: about the canvas centre, which stays.
  const std::int64_t centreX = (std::int64_t{frame.ViewLeft} + frame.ViewRight) / 2;
  const std::int64_t centreY = (std::int64_t{frame.ViewTop} + frame.ViewBottom) / 2;
  t.Wheel(QPoint(size.width() / 2, 10), 120);
  EXPECT_NEAR((std::int64_t{frame.ViewLeft} + frame.ViewRight) / 2, centreX, width / 1000);
  EXPECT_NEAR((std::int64_t{frame.ViewTop} + frame.ViewBottom) / 2, centreY, width / 1000);
  EXPECT_NEAR(frame.ViewRight - frame.ViewLeft, width / 4, 2);
  // Towards the user: out again.
  t.Wheel(inside, -120);
  EXPECT_NEAR(frame.ViewRight - frame.ViewLeft, width / 2, 2);
}

// The window side of the real document window with the pointer where the test
// puts it (the desktop's pointer cannot be moved offscreen).
struct TPointerHost : TSchFrameHost {
  explicit TPointerHost(TSchFrameHost& real) : Real(real) {}
  void UpdateRect(const platform::CanvasRect& rect) override { Real.UpdateRect(rect); }
  void ScrollBarsChanged() override { Real.ScrollBarsChanged(); }
  void SetCanvasCursor(std::int32_t cursor) override { Real.SetCanvasCursor(cursor); }
  platform::CanvasRect DocumentWindowRect() const override { return Real.DocumentWindowRect(); }
  platform::CanvasPoint CanvasOrigin() const override { return Real.CanvasOrigin(); }
  platform::CanvasPoint PointerPosition() const override { return Pointer; }
  void TextMemoChanged() override { Real.TextMemoChanged(); }
  void ShowCanvasPopup(const platform::CanvasPoint& pixel) override { Real.ShowCanvasPopup(pixel); }
  TSchFrameHost& Real;
  platform::CanvasPoint Pointer{0, 0};
};

// A tool armed from the Place menu leaves the pointer where the menu was, over the
// window's top band, beyond the drawing area or (Power Port, whose item drops over
// the canvas) inside its top band: the view stays put however long the pointer
// rests there. Once the mouse has moved the pointer clear of the edges, the edge
// pan runs with the pointer inside the drawing area near its top edge.
TEST(ViewScenario, EdgePanOnlyWithThePointerInsideTheDrawingArea) {
  TScenario s("");
  ASSERT_TRUE(SaveSampleSheet(s.ProgramFolder() + "sheets/", "Pan.Toldan"));
  TScenario t(s.ProgramFolder() + "sheets/Pan.Toldan");
  ASSERT_TRUE(t.Open());
  TSchPCBFrame& frame = t.Frame();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(t.Trigger("View", "Zoom In"));
  const std::string opened = WholeSheet(t.Sheet());
  TToldanForm& window = *t.Form().DocumentWindow(t.Form().GetActiveDocumentIndex());
  TPointerHost host(window.Widget());
  frame.SetHost(&host);
  const platform::CanvasPoint origin = host.CanvasOrigin();
  const QSize size = t.Canvas().size();
  const platform::CanvasPoint topEdge{origin.X + size.width() / 2, origin.Y + 2};
  const struct {
    const char* Name;
    platform::CanvasPoint Pointer;
    bool Aimed;  // the mouse moved the pointer to the canvas's middle first
    bool Pans;
  } cases[] = {
      {"above the drawing area", {origin.X + size.width() / 2, origin.Y - 12}, false, false},
      {"left of it", {origin.X - 30, origin.Y + size.height() / 2}, false, false},
      {"below it", {origin.X + size.width() / 2, origin.Y + size.height() + 20}, false, false},
      {"inside, at its top edge, where the menu item dropped it", topEdge, false, false},
      {"inside, at its top edge, moved there by the mouse", topEdge, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    host.Pointer = c.Pointer;
    ASSERT_TRUE(t.Trigger("Place", "Power Port"));
    ASSERT_NE(frame.ToolMode, 0);
    if (c.Aimed) {
      host.Pointer = {origin.X + size.width() / 2, origin.Y + size.height() / 2};
      t.MoveTo(t.ToSheet(QPoint(size.width() / 2, size.height() / 2)));
      t.MoveTo(t.ToSheet(QPoint(size.width() / 2, 2)));
      host.Pointer = c.Pointer;
    }
    const std::int32_t top = frame.ViewTop, left = frame.ViewLeft;
    QTest::qWait(700);
    EXPECT_EQ(frame.ViewTop != top || frame.ViewLeft != left, c.Pans);
    t.Key(Qt::Key_Escape);
    ASSERT_EQ(frame.ToolMode, 0);
  }
  frame.SetHost(&window.Widget());
  EXPECT_EQ(WholeSheet(t.Sheet()), opened);
  const TSheetReport report = CheckSheet(t.Sheet());
  EXPECT_TRUE(report.Clean()) << report.Text();
  EXPECT_TRUE(t.CheckScreen("after the edge pans"));
}

// View > Fit All Objects shows every object whole: on a part with wires, a port
// and a ground symbol below them, and on a user's sheet (parts with texts and a
// parameter, a label, a zero-length port, a sheet symbol), the box of each part
// (its texts with it), power port, port and wire lies inside the canvas with room
// to spare for the pens and marks at the edges; the canvas shows what a fresh
// redraw shows (the scenario's screen check).
TEST(ViewScenario, FitAllObjectsShowsEveryObjectWhole) {
  const auto wiredPartAndGround = [](TBaseToldanDataBase& drawn) {
    FillWiredPart(drawn);
    TPowerPort ground;
    ground.SetStyle(TPowerPort::kPowerGround);
    ground.SetLocation({43000000, 40000000});
    drawn.AddPowerPort(&ground);
  };
  const std::vector<std::pair<const char*, std::function<void(TBaseToldanDataBase&)>>> sheets = {
      {"a wired part and a ground symbol", wiredPartAndGround}, {"a user's sheet", FillUserSheet}};
  for (const auto& [name, fill] : sheets) {
    SCOPED_TRACE(name);
    TScenario t("");
    TBaseToldanDataBase drawn;
    fill(drawn);
    const std::string folder = t.ProgramFolder() + "sheets/";
    ASSERT_TRUE(SaveSheetFile(drawn, folder, "Fit.Toldan"));
    t.Files().Push(folder + "Fit.Toldan");
    ASSERT_TRUE(t.Trigger("File", "Open"));
    ASSERT_TRUE(t.Trigger("View", "Fit All Objects"));
    const TToldanDataBase& sheet = t.Sheet();
    std::vector<std::pair<std::string, TRect>> boxes;
    for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
      boxes.push_back({"part " + std::to_string(i), sheet.GetComponent(i)->GetBoundRect()});
    for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i)
      boxes.push_back({"power port " + std::to_string(i), sheet.GetPowerPort(i)->GetBoundRect(1)});
    for (std::int32_t i = 0; i < sheet.GetPortCount(); ++i)
      boxes.push_back({"port " + std::to_string(i), sheet.GetPort(i)->GetBoundRect(1)});
    for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i)
      boxes.push_back({"label " + std::to_string(i), sheet.GetNetLabel(i)->GetBoundRect(1)});
    for (std::int32_t i = 0; i < sheet.GetSheetSymbolCount(); ++i)
      boxes.push_back({"sheet symbol " + std::to_string(i), sheet.GetSheetSymbol(i)->GetBoundRect()});
    for (std::int32_t i = 0; i < sheet.GetNoERCCount(); ++i)
      boxes.push_back({"no-ERC mark " + std::to_string(i), sheet.GetNoERC(i)->GetBoundRect()});
    for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i)
      boxes.push_back({"wire " + std::to_string(i), sheet.GetWire(i)->GetBoundRect()});
    const QSize size = t.Canvas().size();
    constexpr int kRoom = 4;
    for (const auto& [object, box] : boxes) {
      const QPoint a = t.ToWidget({box.Left, box.Top});
      const QPoint b = t.ToWidget({box.Right, box.Bottom});
      EXPECT_GE(std::min(a.x(), b.x()), kRoom) << object;
      EXPECT_GE(std::min(a.y(), b.y()), kRoom) << object;
      EXPECT_LE(std::max(a.x(), b.x()), size.width() - 1 - kRoom) << object;
      EXPECT_LE(std::max(a.y(), b.y()), size.height() - 1 - kRoom) << object;
    }
    const std::vector<std::string> faults = t.TakeScreenFaults();
    EXPECT_TRUE(faults.empty()) << faults.front();
  }
}

// View > Toggle Snap Grid steps through the imperial presets and starts again
// after the last; nothing is drawn anew meanwhile. Toggle Visible Grid likewise.
TEST(ViewScenario, ToggleSnapAndVisibleGridCycleThePresets) {
  TScenario s("");
  ASSERT_TRUE(SaveSampleSheet(s.ProgramFolder() + "sheets/", "Grids.Toldan"));
  TScenario t(s.ProgramFolder() + "sheets/Grids.Toldan");
  ASSERT_TRUE(t.Open());
  const TGridStack& presets = *t.Form().GetWorkspace().GetImperialGrids();
  ASSERT_GT(presets.GetCount(), 1);
  const TGridGroup& grid = *t.Sheet().GetOption()->GetGridGroup();
  for (std::int32_t round = 0; round < 2; ++round)
    for (std::int32_t i = 0; i < presets.GetCount(); ++i) {
      ASSERT_TRUE(t.Trigger("View/Grids", "Toggle Snap Grid"));
      EXPECT_EQ(grid.GetSnapGrid(), presets.GetAt(i)->GetSnapGrid()) << "preset " << i;
      ASSERT_TRUE(t.Trigger("View/Grids", "Toggle Visible Grid"));
      EXPECT_EQ(grid.GetVisibleGrid(), presets.GetAt(i)->GetVisibleGrid()) << "preset " << i;
    }
}

}  // namespace
}  // namespace schematic::testing

namespace schematic::testing {
namespace {

// With two sheets open, View commands reach the active one only; a click on the
// other's tab makes it the active one.
TEST(ViewScenario, CommandsReachTheActiveSheet) {
  TScenario s("");
  ASSERT_TRUE(SaveSampleSheet(s.ProgramFolder() + "sheets/", "First.Toldan"));
  ASSERT_TRUE(SaveSampleSheet(s.ProgramFolder() + "sheets/", "Second.Toldan"));
  TScenario t(s.ProgramFolder() + "sheets/First.Toldan");
  ASSERT_TRUE(t.Open());
  TSchPCBFrame& first = t.Frame();
  t.Files().Push(s.ProgramFolder() + "sheets/Second.Toldan");
  ASSERT_TRUE(t.Trigger("File", "Open"));
  ASSERT_EQ(t.Form().DocumentCount(), 2);
  TSchPCBFrame& second = t.Frame();
  ASSERT_NE(&first, &second);
  const std::int32_t firstWidth = first.ViewRight - first.ViewLeft;
  const std::int32_t secondWidth = second.ViewRight - second.ViewLeft;
  ASSERT_TRUE(t.Trigger("View", "Zoom In"));
  EXPECT_NEAR(second.ViewRight - second.ViewLeft, secondWidth / 2, 2);
  EXPECT_EQ(first.ViewRight - first.ViewLeft, firstWidth);
  QTabBar& tabs = *t.Form().GetPageControl();
  QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(0).center());
  TScenario::ProcessEvents();
  ASSERT_EQ(&t.Frame(), &first);
  ASSERT_TRUE(t.Trigger("View", "Zoom In"));
  EXPECT_NEAR(first.ViewRight - first.ViewLeft, firstWidth / 2, 2);
  EXPECT_NEAR(second.ViewRight - second.ViewLeft, secondWidth / 2, 2);
}

}  // namespace
}  // namespace schematic::testing
