// The editing frame's scroll bars, scrolling, panning and drag-screen timer, its
// footprint commands, pad list, layer tabs and popup captions, through its API.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <unistd.h>

#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/tests/FrameTestBase.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace fotrel {

// A running placement tool without the tools themselves.
struct TImgFotrelFrameTestAccess {
  static void SetTool(TImgFotrelFrame& frame, std::uint8_t tool) { frame.Tool = tool; }
};

namespace {

// The document window's side as the timer and the pan read it.
class ViewTestHost : public TFotrelFrameHost {
 public:
  platform::CanvasRect DocumentWindowRect() const override { return Window; }
  platform::CanvasPoint PointerPosition() const override { return Pointer; }
  void SetCanvasCursor(std::int32_t cursor) override { Cursor = cursor; }
  platform::CanvasRect Window{100, 100, 900, 700};
  platform::CanvasPoint Pointer{0, 0};
  std::int32_t Cursor = 0;
};

// A frame of 800 by 600 pixels over a main window's settings holder (the window
// itself stays without documents).
class FrameViewFixture : public frame_tests::TFrameTestBase {
 protected:
  void SetUp() override {
    MakeForm("fotrel_view_");
    MakeFrame(800, 600, &host_);
    // A sheet of 1000 by 800 mil from the origin.
    SetSheet(0, 0, 10000000, 8000000);
  }
  // The view shows the window (5000 units a pixel keeps 800 by 600 exact).
  void ShowWindow(std::int32_t left, std::int32_t bottom, std::int32_t unitsPerPixel = 5000) {
    frame_->GetView().SetViewArea(left, bottom + 600.0 * unitsPerPixel, left + 800.0 * unitsPerPixel, bottom);
    frame_->UpdateScrollBars();
  }
  // The library's footprints: ids 1..n without gaps, and each footprint's pads
  // with ids of their own and a pad stack, as counted by name.
  static std::string LibraryFaults(const TFotrelDatabase& library) {
    std::string faults;
    std::set<std::int32_t> ids;
    for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
      const board::TFootprint* footprint = library.GetFootprint(i);
      ids.insert(footprint->GetId());
      std::set<std::int32_t> padIds;
      for (std::int32_t k = 0; k < footprint->GetPadCount(); ++k) {
        const board::TPad* pad = footprint->GetPad(k);
        if (!padIds.insert(pad->GetId()).second) faults += footprint->GetName() + ": pad id twice; ";
        if (pad->GetPadModule() == nullptr) faults += footprint->GetName() + ": pad without a pad stack; ";
      }
    }
    for (std::int32_t id = 1; id <= library.GetFootprintCount(); ++id)
      if (ids.count(id) == 0) faults += "no footprint " + std::to_string(id) + "; ";
    return faults;
  }

  ViewTestHost host_;
};

// ---- scroll bars ----

TEST_F(FrameViewFixture, ScrollBarsFollowTheSheetAndTheWindow) {
  const struct {
    const char* name;
    TRect sheet;  // left, top, right, bottom
    std::int32_t left, bottom, perPixel;
    TFotrelScrollBar across, down;  // min, max, position, page, large, small, enabled
  } cases[] = {
      // A window of 400 by 300 mil inside the sheet: both bars on, the vertical
      // one counted from the sheet's top.
      {"inside", {0, 8000000, 10000000, 0}, 1000000, 2000000, 5000,
       {0, 1000, 100, 400, 40, 8, 1}, {0, 800, 300, 300, 40, 8, 1}},
      // A sheet narrower than the window and past it on both sides: page 0, off.
      {"narrow sheet", {1000000, 8000000, 3000000, 0}, -1000000, 1000000, 7500,
       {100, 300, 0, 0, 60, 12, 0}, {0, 800, 250, 450, 60, 12, 1}},
      // The window covers the sheet's height: the vertical bar is off.
      {"low sheet", {0, 1000000, 10000000, 0}, 0, -1000000, 5000,
       {0, 1000, 0, 400, 40, 8, 1}, {0, 100, 0, 0, 40, 8, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSheet(c.sheet.Left, c.sheet.Bottom, c.sheet.Right - c.sheet.Left, c.sheet.Top - c.sheet.Bottom);
    ShowWindow(c.left, c.bottom, c.perPixel);
    EXPECT_EQ(frame_->GetViewWindow().Left, c.left);
    EXPECT_EQ(frame_->GetHorizontalBar(), c.across);
    EXPECT_EQ(frame_->GetVerticalBar(), c.down);
  }
}

TEST_F(FrameViewFixture, ScrollBarPositionsAtTheEndsDoNothing) {
  ShowWindow(1000000, 2000000);
  const TFotrelScrollBar across = frame_->GetHorizontalBar();
  const TFotrelScrollBar down = frame_->GetVerticalBar();
  const TRect start = frame_->GetViewWindow();
  // The tests are strict: the minimum, and the maximum less the page.
  for (const std::int32_t at : {across.Min, across.Max - across.PageSize}) frame_->sbLeftRightScroll(at);
  for (const std::int32_t at : {down.Min, down.Max - down.PageSize}) frame_->sbUpDownScroll(at);
  EXPECT_EQ(frame_->GetViewWindow(), start);
  frame_->sbLeftRightScroll(across.Min + 1);
  EXPECT_EQ(frame_->GetViewWindow().Left, 10000);
  EXPECT_EQ(frame_->GetViewWindow().Right, 4010000);
  // Position 1 of the vertical bar is one mil below the sheet's top.
  frame_->sbUpDownScroll(down.Min + 1);
  EXPECT_EQ(frame_->GetViewWindow().Top, 8000000 - 10000);
  EXPECT_EQ(frame_->GetViewWindow().Bottom, 5000000 - 10000);
}

// Scrolling shows the old picture moved at once: a mark drawn into the back image
// moves left by the pixels scrolled, and the new strip on the right is the sheet's.
TEST_F(FrameViewFixture, ScrollingShowsTheOldPictureShifted) {
  ShowWindow(1000000, 2000000);
  frame_->Paint(1);
  const QRgb mark = qRgb(255, 0, 255);
  for (int y = 300; y < 310; ++y)
    for (int x = 780; x < 790; ++x) frame_->BackImage().setPixel(x, y, mark);
  frame_->ScrollToX(1000000 + 50 * 5000, 1);
  EXPECT_EQ(frame_->WindowImage().pixel(735, 305), mark);
  EXPECT_EQ(frame_->BackImage().pixel(735, 305), mark);
  EXPECT_NE(frame_->WindowImage().pixel(785, 305), mark);
  // Up by 20 pixels: the picture moves down.
  frame_->ScrollToY(8000000 - 5000000 - 20 * 5000, 1);
  EXPECT_EQ(frame_->GetViewWindow().Top, 5000000 + 20 * 5000);
  EXPECT_EQ(frame_->WindowImage().pixel(735, 325), mark);
  EXPECT_NE(frame_->WindowImage().pixel(735, 305), mark);
}

// ---- panning ----

TEST_F(FrameViewFixture, PanBitmapIsPreparedOncePerPanAndAgainWhenTheViewLeavesIt) {
  // A sheet large enough to keep both bars on after zooming out.
  SetSheet(0, 0, 100000000, 80000000);
  ShowWindow(30000000, 20000000);
  frame_->imgSchPCBFrameMouseDown(TImgFotrelFrame::mbRight, 400, 300);
  EXPECT_EQ(host_.Cursor, -12);
  ASSERT_EQ(frame_->GetPanPrepareCount(), 1);
  const TPoint anchor = frame_->GetMousePoint();
  // Twice the surface, the anchor plus and minus the view's width and height.
  EXPECT_EQ(TImgFotrelFrame::PanBitmap().size(), QSize(1600, 1200));
  EXPECT_EQ(frame_->GetPanWindow(), (TRect{anchor.X - 4000000, anchor.Y + 3000000, anchor.X + 4000000,
                                           anchor.Y - 3000000}));
  // Dragging 100 pixels left moves the window right by as much; the bitmap stays.
  frame_->imgSchPCBFrameMouseMove(300, 300, 1);
  EXPECT_EQ(frame_->GetRightPanning(), 1);
  EXPECT_NEAR(frame_->GetViewWindow().Left, 30500000, 5000);
  frame_->imgSchPCBFrameMouseDown(TImgFotrelFrame::mbMiddle, 300, 300);
  EXPECT_EQ(frame_->GetPanPrepareCount(), 1);
  frame_->imgSchPCBFrameMouseUp(TImgFotrelFrame::mbRight, 300, 300);
  EXPECT_EQ(frame_->GetRightPanning(), 0);
  EXPECT_EQ(frame_->GetPanPrepared(), 0);
  EXPECT_EQ(host_.Cursor, 0);
  // The next pan prepares its own; a view zoomed out past it prepares it again.
  frame_->imgSchPCBFrameMouseDown(TImgFotrelFrame::mbRight, 400, 300);
  EXPECT_EQ(frame_->GetPanPrepareCount(), 2);
  frame_->imgSchPCBFrameMouseDown(TImgFotrelFrame::mbMiddle, 400, 300);
  EXPECT_EQ(frame_->GetPanPrepareCount(), 2);
  frame_->ZoomOut(1);
  frame_->ZoomOut(1);
  ASSERT_EQ(frame_->GetHorizontalBar().Enabled, 1);
  frame_->imgSchPCBFrameMouseDown(TImgFotrelFrame::mbMiddle, 400, 300);
  EXPECT_EQ(frame_->GetPanPrepareCount(), 3);
  frame_->imgSchPCBFrameMouseUp(TImgFotrelFrame::mbRight, 400, 300);
}

TEST_F(FrameViewFixture, NoPanWithTheCrossHairOrWithBothBarsOff) {
  ShowWindow(3000000, 2000000);
  frame_->SetToolCursor(-1);
  frame_->imgSchPCBFrameMouseDown(TImgFotrelFrame::mbRight, 400, 300);
  frame_->imgSchPCBFrameMouseMove(300, 300, 1);
  EXPECT_EQ(frame_->GetPanPrepareCount(), 0);
  EXPECT_EQ(frame_->GetViewWindow().Left, 3000000);
  frame_->SetToolCursor(0);
  // The whole sheet and more in view: nothing to pan.
  ShowWindow(-1000000, -1000000, 20000);
  ASSERT_EQ(frame_->GetHorizontalBar().Enabled, 0);
  ASSERT_EQ(frame_->GetVerticalBar().Enabled, 0);
  const TRect start = frame_->GetViewWindow();
  frame_->imgSchPCBFrameMouseDown(TImgFotrelFrame::mbRight, 400, 300);
  frame_->imgSchPCBFrameMouseMove(300, 200, 1);
  frame_->imgSchPCBFrameMouseUp(TImgFotrelFrame::mbRight, 300, 200);
  EXPECT_EQ(frame_->GetPanPrepareCount(), 0);
  EXPECT_EQ(frame_->GetViewWindow(), start);
}

// ---- the drag-screen timer ----

TEST_F(FrameViewFixture, DragScreenTimerPansNearTheEdges) {
  board::TPCBiniData& settings = form_->GetFilesystem().GetPCBiniData();
  // Steps of 1 mil: 15, 20 and 30 steps are 30, 40 and 60 pixels at 5000 a pixel.
  Library().GetBoardOption().SetSnapX(10000);
  Library().GetBoardOption().SetSnapY(10000);
  using K = TImgFotrelFrame;
  const struct {
    const char* name;
    std::uint8_t dragScreen, tool, held;
    std::int16_t key;
    platform::CanvasPoint pointer;
    std::int32_t dLeft, dTop;
    bool warped;
    platform::CanvasPoint warpedTo;
  } cases[] = {
      {"placing, left edge", 1, 1, 0, 0, {120, 400}, -400000, 0, false, {}},
      {"placing, right edge", 1, 1, 0, 0, {880, 400}, 400000, 0, false, {}},
      {"placing, top edge", 1, 1, 0, 0, {500, 120}, 0, 150000, false, {}},
      {"placing, bottom edge", 1, 1, 0, 0, {500, 680}, 0, -150000, false, {}},
      {"placing, top-left corner", 1, 1, 0, 0, {120, 120}, -400000, 150000, false, {}},
      {"placing, middle", 1, 1, 0, 0, {500, 400}, 0, 0, false, {}},
      {"switch off", 0, 1, 0, 0, {120, 400}, 0, 0, false, {}},
      {"no tool, no key", 1, 0, 0, 0, {120, 400}, 0, 0, false, {}},
      {"left key", 1, 0, 1, K::kKeyLeft, {140, 400}, -400000, 0, true, {105, 400}},
      {"right key", 1, 0, 1, K::kKeyRight, {850, 400}, 400000, 0, true, {876, 400}},
      {"up key", 1, 0, 1, K::kKeyUp, {500, 150}, 0, 150000, true, {500, 130}},
      {"down key", 1, 0, 1, K::kKeyDown, {500, 650}, 0, -150000, true, {500, 660}},
      {"left key away from the edge", 1, 0, 1, K::kKeyLeft, {500, 400}, 0, 0, false, {}},
      {"left key not held", 1, 0, 0, K::kKeyLeft, {140, 400}, 0, 0, false, {}},
      // A key pressed while a tool places: the key's branch, not the tool's.
      {"key beside a tool", 1, 1, 1, K::kKeyDown, {120, 400}, 0, 0, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowWindow(3000000, 2000000);
    settings.SetDragScreen(c.dragScreen);
    TImgFotrelFrameTestAccess::SetTool(*frame_, c.tool);
    frame_->SetHeldArrow(c.held, c.key);
    host_.Pointer = c.pointer;
    pointer_.Clear();
    frame_->DragScreenTimerTimer();
    const TRect window = frame_->GetViewWindow();
    EXPECT_EQ(window.Left - 3000000, c.dLeft);
    EXPECT_EQ(window.Right - window.Left, 4000000);
    EXPECT_EQ(window.Top - 5000000, c.dTop);
    EXPECT_EQ(window.Top - window.Bottom, 3000000);
    ASSERT_EQ(pointer_.Moves().size(), c.warped ? 1u : 0u);
    if (c.warped) {
      EXPECT_EQ(pointer_.Moves()[0].X, c.warpedTo.X);
      EXPECT_EQ(pointer_.Moves()[0].Y, c.warpedTo.Y);
    }
  }
  // At the sheet's left edge there is nothing further to show.
  ShowWindow(0, 2000000);
  TImgFotrelFrameTestAccess::SetTool(*frame_, 1);
  frame_->SetHeldArrow(0, 0);
  host_.Pointer = {120, 400};
  frame_->DragScreenTimerTimer();
  EXPECT_EQ(frame_->GetViewWindow().Left, 0);
  TImgFotrelFrameTestAccess::SetTool(*frame_, 0);
  settings.SetDragScreen(0);
}

// ---- footprint commands ----

TEST_F(FrameViewFixture, NewCopyAndRemoveFootprints) {
  TFotrelDatabase& library = Library();
  const auto names = [&] {
    std::vector<std::string> all;
    for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) all.push_back(library.GetFootprint(i)->GetName());
    return all;
  };
  // New on three: named by the count, even when the name is taken.
  for (const char* name : {"A", "FootPrint4", "C"}) library.FindFootprintByID(library.NewFootprint())->SetName(name);
  library.SetModified(0);
  frame_->NewFootprint();
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "FootPrint4", "C", "FootPrint4"}));
  EXPECT_EQ(frame_->GetOperateFootPrintCode(), 4);
  EXPECT_EQ(library.GetModified(), 1);

  // Copy on four: identifier 5, "_5", modified.
  frame_->SelectFootprintByID(2);
  library.SetModified(0);
  frame_->CopyFootprint();
  EXPECT_EQ(frame_->GetOperateFootPrintCode(), 5);
  ASSERT_NE(frame_->GetOperateFootPrint(), nullptr);
  EXPECT_EQ(frame_->GetOperateFootPrint()->GetId(), 5);
  EXPECT_EQ(frame_->GetOperateFootPrint()->GetName(), "FootPrint4_5");
  EXPECT_EQ(library.GetModified(), 1);

  // Remove: the last of several lowers the code, the only one leaves none.
  const struct {
    std::int32_t edited, left, code;
  } removals[] = {{5, 4, 4}, {2, 3, 2}, {3, 2, 2}, {1, 1, 1}, {1, 0, 0}};
  for (const auto& r : removals) {
    SCOPED_TRACE(r.edited);
    frame_->SelectFootprintByID(r.edited);
    library.SetModified(0);
    frame_->RemoveFootprint();
    EXPECT_EQ(library.GetFootprintCount(), r.left);
    EXPECT_EQ(frame_->GetOperateFootPrintCode(), r.code);
    EXPECT_EQ(frame_->GetOperateFootPrint(), r.code == 0 ? nullptr : library.FindFootprintByID(r.code));
    EXPECT_EQ(library.GetModified(), 1);
    EXPECT_EQ(LibraryFaults(library), "");
  }
  // Nothing edited: Copy does nothing.
  frame_->CopyFootprint();
  EXPECT_EQ(library.GetFootprintCount(), 0);
}

// The copy keeps every pad of a footprint whose pad ids have a gap.
TEST_F(FrameViewFixture, CopyKeepsEveryPadAfterADeletion) {
  TFotrelDatabase& library = Library();
  board::TFootprint* source = library.FindFootprintByID(library.NewFootprint());
  source->SetName("SOIC");
  for (const char* name : {"1", "2", "3", "4"}) source->AddNewPad()->SetDesignator(name);
  source->DeletePadById(source->GetPad(1)->GetId());
  frame_->SelectFootprintByID(source->GetId());
  frame_->CopyFootprint();
  const board::TFootprint* copy = frame_->GetOperateFootPrint();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetPadCount(), 3);
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(copy->GetPad(i)->GetDesignator(), source->GetPad(i)->GetDesignator());
  EXPECT_EQ(source->GetPadCount(), 3);
  EXPECT_EQ(LibraryFaults(library), "");
}

TEST_F(FrameViewFixture, PadListShowsTheSizesInTheLibrarysUnit) {
  TFotrelDatabase& library = Library();
  board::TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
  const struct {
    const char* designator;
    std::int32_t x, y;
  } padSizes[] = {{"1", 600000, 123456}, {"A2", 590550, 393700}};
  for (const auto& p : padSizes) {
    board::TPad* pad = footprint->AddNewPad();
    pad->SetDesignator(p.designator);
    board::TPan* shape = pad->GetLayerPan(0, 0);
    ASSERT_NE(shape, nullptr);
    shape->SetXSize(p.x);
    shape->SetYSize(p.y);
  }
  const std::int32_t secondId = footprint->GetPad(1)->GetId();
  const struct {
    std::uint8_t unit;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {1, {{"Pad", "1", "60Mils", "12.346Mils", ""}, {"Pad", "A2", "59.055Mils", "39.37Mils", ""}}},
      {0, {{"Pad", "1", "1.524mm", "0.3136mm", ""}, {"Pad", "A2", "1.5mm", "1mm", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.unit));
    library.GetBoardOption().SetUnit(c.unit);
    frame_->SelectFootprintByID(footprint->GetId());
    ASSERT_EQ(padList_->topLevelItemCount(), 2);
    for (int r = 0; r < 2; ++r)
      for (int col = 0; col < 5; ++col)
        EXPECT_EQ(padList_->topLevelItem(r)->text(col).toStdString(), c.rows[r][col]) << r << "," << col;
    EXPECT_EQ(padList_->topLevelItem(1)->data(0, Qt::UserRole).toString().toInt(), secondId);
  }
  // No footprint: an empty list.
  frame_->SelectFootprintByID(0);
  frame_->FillPadList();
  EXPECT_EQ(padList_->topLevelItemCount(), 0);
}

TEST_F(FrameViewFixture, ImportAppendsTheFilesFootprintsAndKeepsTheEditedOne) {
  const std::string file = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";
  TFotrelDatabase sample(0);
  ASSERT_TRUE(sample.LoadFromFile(std::string(SUITE_PROGRAM_DIR) + "/Files/", "Sample.Fotrel"));
  TFotrelDatabase& library = Library();
  library.FindFootprintByID(library.NewFootprint())->SetName("Mine");
  frame_->SelectFootprintByID(1);
  ASSERT_TRUE(frame_->ImportLibrary(file));
  ASSERT_EQ(library.GetFootprintCount(), 1 + sample.GetFootprintCount());
  for (std::int32_t i = 0; i < sample.GetFootprintCount(); ++i) {
    EXPECT_EQ(library.GetFootprint(i + 1)->GetName(), sample.GetFootprint(i)->GetName());
    EXPECT_EQ(library.GetFootprint(i + 1)->GetPadCount(), sample.GetFootprint(i)->GetPadCount());
  }
  EXPECT_EQ(frame_->GetOperateFootPrintCode(), 1);
  EXPECT_EQ(frame_->GetOperateFootPrint()->GetName(), "Mine");
  EXPECT_EQ(LibraryFaults(library), "");
}

// ---- layer tabs ----

TEST_F(FrameViewFixture, LayerTabsAreBuiltChosenAndSelectedByLayer) {
  board::TLayerStack& stack = Library().GetLayerStack();
  stack.GetLayer(board::kTopLayer)->SetEnabled(1);
  stack.GetLayer(board::kTopLayer)->SetVisible(1);
  stack.GetLayer(board::kTopOverlay)->SetEnabled(1);
  stack.GetLayer(board::kTopOverlay)->SetVisible(0);
  frame_->BuildLayerTabs();
  std::vector<std::string> shown;
  for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
    const board::TLayer* layer = stack.GetLayerByIndex(i);
    if (layer->GetEnabled() != 0 && layer->GetVisible() != 0) shown.push_back(layer->GetName());
  }
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(frame_->GetLayerTabs(), shown);
  EXPECT_EQ(frame_->GetActiveLayerTab(), 0);
  EXPECT_EQ(stack.GetCurrentLayer()->GetName(), shown[0]);

  frame_->LayerPageControlChange(1);
  EXPECT_EQ(frame_->GetActiveLayerTab(), 1);
  EXPECT_EQ(stack.GetCurrentLayer()->GetName(), shown[1]);

  // By layer code, the tab's caption compared without regard to case.
  const std::int32_t top = board::kTopLayer;
  const std::size_t topTab = std::find(shown.begin(), shown.end(), stack.GetLayer(top)->GetName()) - shown.begin();
  stack.GetLayer(top)->SetName(QString::fromStdString(shown[topTab]).toLower().toStdString());
  frame_->SelectLayerTab(top);
  EXPECT_EQ(frame_->GetActiveLayerTab(), static_cast<int>(topTab));
  EXPECT_EQ(stack.GetCurrentLayerCode(), top);
  // A layer without a tab changes nothing.
  frame_->SelectLayerTab(board::kTopOverlay);
  EXPECT_EQ(frame_->GetActiveLayerTab(), static_cast<int>(topTab));
  EXPECT_EQ(stack.GetCurrentLayerCode(), top);
}

// ---- popup captions ----

TEST_F(FrameViewFixture, PopupCaptionsAreReadByIdAndAMissingTableIsReported) {
  std::ofstream(folder_ / "System" / "languages" / "Tessaravonk_English.cap")
      << "3158\tBewegen\n3164\tLinks\n472\tEigenschaften\n3549\tEinfuegen\n";
  const auto caption = [&](const char* item) {
    return frame_->GetPopupMenu().findChild<QAction*>(item)->text().toStdString();
  };
  platform::SetProgramFolder(folder_.string() + "/");
  form_->GetFilesystem().SetLanguageName("English");
  frame_->SetPopupCaptions();
  EXPECT_EQ(caption("PopupMenuMove"), "Bewegen");
  EXPECT_EQ(caption("PopupMenuLeft"), "Links");
  EXPECT_EQ(caption("PopupMenuProperties"), "Eigenschaften");
  EXPECT_EQ(caption("Paste1"), "Einfuegen");
  // Ids the table lacks keep their captions.
  EXPECT_EQ(caption("PopupMenuRotate"), "Rotate ");
  EXPECT_EQ(caption("Cut1"), "Cut");
  EXPECT_TRUE(boxes_.Asked().empty());

  form_->GetFilesystem().SetLanguageName("TraditionalChinese");
  frame_->SetPopupCaptions();
  ASSERT_EQ(boxes_.Asked().size(), 1u);
  const std::string& text = boxes_.Asked()[0].Text;
  EXPECT_NE(text.find("Tessaravonk_TraditionalChinese.cap"), std::string::npos) << text;
  const std::string tail = " Not Find! The Dialog will use the default language";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(caption("PopupMenuMove"), "Bewegen");
  form_->GetFilesystem().SetLanguageName("English");
  platform::SetProgramFolder("");
}

}  // namespace
}  // namespace fotrel
