// Scenarios of the footprint editor through the user's path.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QDockWidget>
#include <algorithm>
#include <set>
#include <sstream>

#include "board/editor/dialogs/BoardOptionsDialog.h"
#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FootprintChecker.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/qt/testing/ScenarioSupport.h"

namespace fotrel::testing {
namespace {

const std::string kSampleLibrary = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

// The pixel colours a pad may show: the colours of the shown copper layers its
// pad stack's shapes lie on (a shape of layer 0 lies on every copper layer).
std::set<QRgb> PadColours(TFotrelDatabase& library, const board::TPad& pad) {
  std::set<QRgb> colours;
  const board::TPadModule* stack = pad.GetPadModule();
  const board::TLayerStack& layers = library.GetLayerStack();
  const auto add = [&](std::int32_t code) {
    const board::TLayer* layer = layers.GetLayer(code);
    if (layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1) return;
    const platform::TColor c = board::ToCanvasColor(layer->GetColor());
    colours.insert(qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  };
  for (std::int32_t i = 0; stack != nullptr && i < stack->GetPanCount(); ++i) {
    const std::int32_t code = stack->GetPan(i)->GetLayer();
    if (code != 0) {
      add(code);
      continue;
    }
    for (std::int32_t copper = board::kTopLayer; copper <= board::kBottomLayer; ++copper) add(copper);
  }
  return colours;
}

// Each pad's box on the surface from its location and its largest shape, worked
// out here from the pad's own numbers; the pixels inside it (a margin of two
// pixels left out) must mostly show the pad's colours, and no pad colour may
// show outside every box (widened by three pixels). Empty when the picture is
// right, else what is wrong.
std::string CheckPadsDrawn(const TFotrelScenario& s) {
  const TImgFotrelFrame& frame = *s.Frame();
  const board::TFootprint* footprint = frame.GetOperateFootPrint();
  if (footprint == nullptr || footprint->GetPadCount() == 0) return "no footprint with pads is edited";
  const QImage picture = s.Picture();
  std::ostringstream faults;
  std::vector<QRect> boxes;
  std::set<QRgb> all;
  for (std::int32_t i = 0; i < footprint->GetPadCount(); ++i) {
    const board::TPad& pad = *footprint->GetPad(i);
    std::int32_t sx = 0, sy = 0;
    const board::TPadModule* stack = pad.GetPadModule();
    for (std::int32_t k = 0; stack != nullptr && k < stack->GetPanCount(); ++k) {
      sx = std::max(sx, stack->GetPan(k)->GetXSize());
      sy = std::max(sy, stack->GetPan(k)->GetYSize());
    }
    if ((pad.GetRotation() / 900000) % 2 != 0) std::swap(sx, sy);
    const TPoint c = pad.GetLocation();
    const QPoint a = s.ToWidget({c.X - sx / 2, c.Y + sy / 2});
    const QPoint b = s.ToWidget({c.X + sx / 2, c.Y - sy / 2});
    const QRect box = QRect(a, b).normalized();
    boxes.push_back(box);
    const std::set<QRgb> colours = PadColours(*s.Library(), pad);
    all.insert(colours.begin(), colours.end());
    const QRect inner = box.adjusted(2, 2, -2, -2);
    int hits = 0, total = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
      for (int x = inner.left(); x <= inner.right(); ++x) {
        if (!picture.rect().contains(x, y)) continue;
        ++total;
        if (colours.count(picture.pixel(x, y) | 0xFF000000u) != 0) ++hits;
      }
    if (total == 0 || hits * 10 < total * 3)
      faults << "pad " << pad.GetDesignator() << ": " << hits << " of " << total << " pixels in its colour\n";
  }
  int stray = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      if (all.count(picture.pixel(x, y) | 0xFF000000u) == 0) continue;
      const bool inside = std::any_of(boxes.begin(), boxes.end(),
                                      [&](const QRect& box) { return box.adjusted(-3, -3, 3, 3).contains(x, y); });
      if (!inside) ++stray;
    }
  if (stray != 0) faults << stray << " pad-coloured pixels outside every pad\n";
  return faults.str();
}

// Window > Tile and the other arrangements keep every window, its layer tabs at
// its foot included, inside the document area, as the board editor does.
TEST(FotrelScenario, ArrangedWindowsStayInsideTheDocumentArea) {
  TFotrelScenario s(kSampleLibrary);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.Trigger("File", "New"));
  QMdiArea& documents = *s.Form().GetDocumentArea();
  const QRect area(QPoint(0, 0), documents.viewport()->size());
  for (const char* item : {"Tile", "Tile Horizontally", "TileVertically", "Arrang All Windows Horizontally",
                           "Arrang All Windows Vertically"}) {
    SCOPED_TRACE(item);
    if (!s.Trigger("Window", item)) {
      ADD_FAILURE() << "no item";
      continue;
    }
    for (std::int32_t i = 0; i < s.Form().DocumentCount(); ++i)
      EXPECT_TRUE(area.contains(s.Form().Document(i)->geometry()))
          << "window " << i << " at " << s.Form().Document(i)->geometry().bottom() << " past " << area.bottom();
  }
  std::vector<std::string> faults = CheckFootprintLibrary(*s.Library());
  for (const std::string& fault : CheckFrameReferences(*s.Frame())) faults.push_back(fault);
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_EQ(s.CheckScreen("after the arrangements"), "");
}

// The pad list gives each pad the sizes of its top layer's shape, whatever its
// stack mode (a Top-Middle-Bottom stack's middle shape may have none).
TEST(FotrelScenario, ThePadListShowsTheTopShapesSizes) {
  TFotrelScenario s(kSampleLibrary);
  ASSERT_TRUE(s.Open());
  int layered = 0;
  for (const std::string& name : s.ListedFootprints()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(s.ClickFootprintRow(name));
    const board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
    const QTreeWidget& list = *s.Form().GetPrimitivesList();
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
      const QTreeWidgetItem& item = *list.topLevelItem(row);
      const board::TPad* pad = footprint.FindPadById(item.data(0, Qt::UserRole).toString().toInt());
      if (pad == nullptr || pad->GetPadModule() == nullptr) continue;
      const board::TPan* top = pad->GetPadModule()->GetLayerPan(board::kTopLayer, 1);
      ASSERT_NE(top, nullptr);
      if (pad->GetPadModule()->GetStackMode() == board::kStackTopMiddleBottom) ++layered;
      const auto zero = [](const QString& text) { return text.startsWith("0Mils") || text.startsWith("0mm"); };
      EXPECT_EQ(zero(item.text(2)), top->GetXSize() == 0) << pad->GetDesignator() << ": " << item.text(2).toStdString();
      EXPECT_EQ(zero(item.text(3)), top->GetYSize() == 0) << pad->GetDesignator() << ": " << item.text(3).toStdString();
    }
  }
  EXPECT_GT(layered, 0) << "the sample has no Top-Middle-Bottom pad";
}

TEST(FotrelScenario, AFootprintChosenInTheListIsDrawnWithItsPadsWhereTheyLie) {
  TFotrelScenario s(kSampleLibrary);
  ASSERT_TRUE(s.Open());
  EXPECT_EQ(s.ListedFootprints().size(), 12u);
  for (const char* name : {"DIP", "SOP", "QUAD"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(s.ClickFootprintRow(name));
    ASSERT_NE(s.Frame()->GetOperateFootPrint(), nullptr);
    EXPECT_EQ(s.Frame()->GetOperateFootPrint()->GetName(), name);
    ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
    EXPECT_EQ(CheckPadsDrawn(s), "");
  }
}

// The filter box takes the letters typed into it: the one-letter commands (G the
// snap grid, Q the units, V the View popup) stay quiet meanwhile and come back
// when the focus leaves it.
TEST(FotrelScenario, TypingInTheFilterBoxFiltersTheListAndKeepsTheLetterKeys) {
  TFotrelScenario s(kSampleLibrary);
  ASSERT_TRUE(s.Open());
  const board::TPCBBoardOption& option = s.Library()->GetBoardOption();
  const std::int32_t snap = option.GetSnapX();
  const std::uint8_t unit = option.GetUnit();
  s.TypeFilter("*g");
  EXPECT_EQ(s.ListedFootprints(), (std::vector<std::string>{"BGA", "Edge Connector", "PGA", "SBGA", "SPGA"}));
  s.TypeFilter("q");
  EXPECT_EQ(s.ListedFootprints(), (std::vector<std::string>{"QUAD"}));
  s.TypeFilter("s*g*");
  EXPECT_EQ(s.ListedFootprints(), (std::vector<std::string>{"SBGA", "SPGA"}));
  EXPECT_EQ(option.GetSnapX(), snap);
  EXPECT_EQ(option.GetUnit(), unit);
  // A row clicked: the list has the focus, and Q still does nothing; a press on
  // the drawing surface gives the frame's keys back.
  ASSERT_TRUE(s.ClickFootprintRow("SPGA"));
  EXPECT_EQ(s.Frame()->GetOperateFootPrint()->GetName(), "SPGA");
  s.Key(Qt::Key_Q);
  EXPECT_EQ(option.GetUnit(), unit);
  s.Click(s.Frame()->GetOperateFootPrint()->GetPad(0)->GetLocation());
  s.Canvas().setFocus();
  s.Key(Qt::Key_Q);
  EXPECT_NE(option.GetUnit(), unit);
}

// The arrow keys move the pointer one snap step from the drawing surface, and
// move the list's rows when the list has the focus.
TEST(FotrelScenario, ArrowKeysStepThePointerOrTheListRows) {
  TFotrelScenario s(kSampleLibrary);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickFootprintRow("DIP"));
  ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
  const board::TPad& pad = *s.Frame()->GetOperateFootPrint()->GetPad(0);
  s.Click(pad.GetLocation());
  s.Canvas().setFocus();
  const platform::CanvasPoint before = s.Pointer();
  s.Key(Qt::Key_Right);
  const platform::CanvasPoint after = s.Pointer();
  EXPECT_GT(after.X, before.X);
  // The key's release ends the held move.
  EXPECT_EQ(s.Frame()->GetHeldArrow(), 0);
  EXPECT_EQ(s.Frame()->GetLastArrowKey(), 0);

  ASSERT_TRUE(s.ClickFootprintRow("BGA"));
  const platform::CanvasPoint still = s.Pointer();
  s.Key(Qt::Key_Down);
  EXPECT_EQ(s.Frame()->GetOperateFootPrint()->GetName(), "Capacitor");
  EXPECT_EQ(s.Form().GetCurrentRow(), 1);
  EXPECT_EQ(s.Pointer().X, still.X);
  EXPECT_EQ(s.Pointer().Y, still.Y);
}

// View > Grids > Set Snap and Edit > Jump > New Location through their dialogs.
TEST(FotrelScenario, SetSnapAndJumpToANewLocationThroughTheirDialogs) {
  TFotrelScenario s(kSampleLibrary);
  ASSERT_TRUE(s.Open());
  board::TPCBBoardOption& option = s.Library()->GetBoardOption();
  option.SetUnit(1);
  s.OnDialog([](QDialog& dialog) {
    if (auto* grid = dynamic_cast<board::TFormSetGridDialog*>(&dialog)) {
      grid->GridEdit->setText("25");
      grid->OKButtonClick();
      return int(QDialog::Accepted);
    }
    if (auto* jump = dynamic_cast<board::TFrmJumpdialog*>(&dialog)) {
      jump->XEdit->setText("300");
      jump->YEdit->setText("-200");
      jump->StorePoint();
      return int(QDialog::Accepted);
    }
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(s.Trigger("View/Grids", "Set Snap"));
  EXPECT_EQ(option.GetSnapX(), 250000);
  EXPECT_EQ(option.GetSnapY(), 250000);
  ASSERT_TRUE(s.Trigger("Edit/Jump", "New Location"));
  const TRect view = s.Frame()->GetViewWindow();
  EXPECT_NEAR((view.Left + std::int64_t{view.Right}) / 2, 3000000, 2);
  EXPECT_NEAR((view.Top + std::int64_t{view.Bottom}) / 2, -2000000, 2);
  const platform::CanvasPoint at = s.Frame()->WorldToScreen({3000000, -2000000});
  EXPECT_EQ(s.Pointer().X, at.X);
  EXPECT_EQ(s.Pointer().Y, at.Y);
  EXPECT_EQ(s.UnansweredDialogs(), 0);
}

// View > Toolbars ticks each toolbar and the library panel while it shows, and
// View > Status Bar the status bar, as the menu shows them when it opens:
// before and after each is hidden and shown through its item, and in and out
// of full screen, which hides the standard toolbar without its item.
TEST(FotrelScenario, TheToolbarsMenuTicksWhatShows) {
  TFotrelScenario s(kSampleLibrary);
  ASSERT_TRUE(s.Open());
  TMainForm& form = s.Form();
  const auto trigger = [&s](std::string_view menu, std::string_view item) { return s.Trigger(menu, item); };
  EXPECT_EQ(platform::testing::ShownPartTickFaults(form.menuBar(), form, trigger,
                                                   {{"View/Toolbars", "Standard", form.GetInitToolbar()},
                                                    {"View/Toolbars", "Draw Tools", form.GetDrawToolbar()},
                                                    {"View/Toolbars", "Fotrel Browse", form.GetLibraryPanel()},
                                                    {"View", "Status Bar", form.statusBar()}}),
            "");
  for (const bool full : {true, false}) {
    ASSERT_TRUE(s.Trigger("View", "Full Screen"));
    ASSERT_NE(form.GetInitToolbar()->isVisibleTo(&form), full);
    EXPECT_NE(platform::testing::TickedWhenOpened(form.menuBar(), "View/Toolbars", "Standard"), full)
        << (full ? "in" : "out of") << " full screen";
  }
}

}  // namespace
}  // namespace fotrel::testing
