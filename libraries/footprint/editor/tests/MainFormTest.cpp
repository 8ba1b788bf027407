// The main window and the frame, offscreen, through their own APIs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/display/PCBView.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/tests/FrameTestBase.h"
#include "libraries/footprint/editor/MainFormCommands.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

namespace fotrel {
namespace {

const std::string kSampleLibrary = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

// A main window over a program folder of its own, shown offscreen, with the
// message boxes and the pointer scripted.
class MainFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_tests::EnsureEditorTestApp();
    folder_ = std::filesystem::temp_directory_path() /
              ("fotrel_main_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    // The window takes its captions from the English table at its first show.
    std::filesystem::create_directories(folder_ / "System" / "languages");
    std::filesystem::copy_file(std::filesystem::path(SUITE_PROGRAM_DIR) / "System" / "languages" /
                                   "Tessaravonk_English.cap",
                               folder_ / "System" / "languages" / "Tessaravonk_English.cap");
    // The tests run commands that write the open library: they work on a copy.
    sample_ = (folder_ / "Sample.Fotrel").string();
    std::filesystem::copy_file(kSampleLibrary, sample_);
    platform::SetProgramFolder(folder_.string() + "/");
    form_ = std::make_unique<TMainForm>(QStringList{}, false, folder_.string() + "/");
    // Every modal dialog is cancelled at once, and counted.
    form_->RunModal = [this](QDialog&) {
      ++dialogs_;
      return int(QDialog::Rejected);
    };
    form_->resize(1200, 860);
    form_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    form_.reset();
    platform::SetProgramFolder("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A new document whose library holds footprints of these names, listed.
  TImgFotrelFrame& NewLibrary(const std::vector<std::string>& names) {
    form_->NewClick();
    TImgFotrelFrame& frame = *form_->ActiveFrame();
    TFotrelDatabase& library = frame.GetLibrary();
    library.ClearFootprints();
    for (const std::string& name : names) library.FindFootprintByID(library.NewFootprint())->SetName(name);
    frame.SelectFootprintByID(0);
    form_->RefreshFootprintList();
    return frame;
  }

  QAction* Item(const char* name) const { return form_->MenuAction(name); }

  platform::ScriptedMessageBox boxes_;
  platform::ScopedMessageBoxHandler boxScope_{&boxes_};
  platform::RecordedCursorService pointer_;
  platform::ScopedCursorService pointerScope_{&pointer_};
  std::filesystem::path folder_;
  std::string sample_;
  int dialogs_ = 0;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(MainFormFixture, OpensTheSampleLibraryIntoAWindowAndItsList) {
  ASSERT_TRUE(form_->OpenLibrary(sample_));
  ASSERT_EQ(form_->DocumentCount(), 1);
  EXPECT_EQ(form_->ActiveDocumentIndex(), 0);
  EXPECT_EQ(form_->GetFootprintList()->topLevelItemCount(), 12);
  EXPECT_EQ(form_->ActiveFrame()->GetOperateFootPrintCode(), 1);
  EXPECT_EQ(form_->windowTitle(), "Fotrel2.0");
  EXPECT_EQ(form_->TabCaption(0), "Sample.Fotrel");
  // A path that is not a regular file opens nothing.
  EXPECT_FALSE(form_->OpenLibrary(folder_.string()));
  EXPECT_FALSE(form_->OpenLibrary(folder_.string() + "/missing.Fotrel"));
  EXPECT_EQ(form_->DocumentCount(), 1);
}

// Every command of the table, with no document and then with one: those that
// need a document leave everything as it was without one, and none fails with one.
TEST_F(MainFormFixture, CommandsThatNeedADocumentDoNothingWithoutOne) {
  // The window's own commands that open or close documents or the window run elsewhere.
  const std::set<std::string> skipped = {"menuNew", "menuOpen", "Exit1", "menuClose", "CloseAll1"};
  for (const TFotrelCommand& command : MainMenuCommands()) {
    if (command.NeedsDocument != 1) continue;
    SCOPED_TRACE(command.Name);
    ASSERT_NE(Item(command.Name), nullptr);
    Item(command.Name)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form_->DocumentCount(), 0);
    EXPECT_TRUE(boxes_.Asked().empty());
    EXPECT_TRUE(pointer_.Moves().empty());
    EXPECT_EQ(dialogs_, 0);
  }
  // The one-key popups need a document too.
  for (const char* popup : {"FileMenu", "EditMenu", "viewMenu", "PlaceMenu", "DesignMenu", "ToolMenu", "ReportMenu",
                            "WindowMenu"}) {
    ASSERT_NE(form_->KeyPopup(popup), nullptr) << popup;
    Item((std::string(popup) + "Key").c_str())->trigger();
    EXPECT_FALSE(form_->KeyPopup(popup)->isVisible()) << popup;
  }
  ASSERT_TRUE(form_->OpenLibrary(sample_));
  Item("ToolMenuKey")->trigger();
  EXPECT_TRUE(form_->KeyPopup("ToolMenu")->isVisible());
  form_->KeyPopup("ToolMenu")->hide();
  for (const TFotrelCommand& command : MainMenuCommands()) {
    if (skipped.count(command.Name) != 0) continue;
    SCOPED_TRACE(command.Name);
    Item(command.Name)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(form_->DocumentCount(), 1);
    if (form_->GetFullScreen() == 1) form_->FullScreenClick();
  }
  // The frame-shared items follow the frame: nothing selected, an empty clipboard.
  for (const char* name : {"Cut1", "Copy1", "Paste1", "PasteArray1", "Undo1", "Redo1"})
    EXPECT_FALSE(Item(name)->isEnabled()) << name;
  // Shift+S switches the setting without a document too.
  form_->CloseAllClick();
  const std::uint8_t before = form_->GetFilesystem().GetPCBiniData().GetSingleLayerMode();
  Item("SingleLayer1")->trigger();
  EXPECT_NE(form_->GetFilesystem().GetPCBiniData().GetSingleLayerMode(), before);
}

// Next, Prev, First and Last from the state the previous step left: the row they
// reach and the footprint the frame then edits.
TEST_F(MainFormFixture, NextPrevFirstLastMoveThroughTheRows) {
  const struct {
    const char* step;
    int row;  // -1: none current
  } none[] = {{"NextComponent1", -1}, {"PrevComponent1", -1}, {"FirstComponent1", -1}, {"LastComponent1", -1}},
    one[] = {{"NextComponent1", -1}, {"PrevComponent1", 0}, {"FirstComponent1", 0}, {"LastComponent1", 0}},
    several[] = {{"NextComponent1", 0}, {"NextComponent1", 1}, {"NextComponent1", 2}, {"NextComponent1", 0},
                 {"PrevComponent1", 2}, {"PrevComponent1", 1}, {"FirstComponent1", 0}, {"LastComponent1", 2},
                 {"PrevComponent1", 1}};
  const auto walk = [&](const std::vector<std::string>& names, const auto& steps) {
    TImgFotrelFrame& frame = NewLibrary(names);
    for (const auto& s : steps) {
      SCOPED_TRACE(std::to_string(names.size()) + " rows, " + s.step);
      Item(s.step)->trigger();
      EXPECT_EQ(form_->GetCurrentRow(), s.row);
      const std::int32_t code = s.row < 0 ? 0 : s.row + 1;
      EXPECT_EQ(frame.GetOperateFootPrintCode(), code);
      if (s.row >= 0) {
        EXPECT_EQ(frame.GetOperateFootPrint()->GetName(), names[static_cast<std::size_t>(s.row)]);
        EXPECT_TRUE(form_->GetFootprintList()->topLevelItem(s.row)->isSelected());
      }
    }
  };
  walk({}, none);
  walk({"ONLY"}, one);
  walk({"A1", "B2", "C3"}, several);
}

TEST_F(MainFormFixture, FilterListsMatchingRowsAndEnterMakesTheLastCurrent) {
  NewLibrary({"SOIC8", "soic14", "DIP8", "QFP44"});
  form_->FilterFootprintList("so");
  ASSERT_EQ(form_->GetFootprintList()->topLevelItemCount(), 2);
  EXPECT_EQ(form_->GetCurrentRow(), -1);
  form_->FilterEnter();
  EXPECT_EQ(form_->GetCurrentRow(), 1);
  // A rebuild shows every footprint and no row is current.
  form_->RefreshFootprintList();
  EXPECT_EQ(form_->GetFootprintList()->topLevelItemCount(), 4);
  EXPECT_EQ(form_->GetCurrentRow(), -1);
  form_->FilterFootprintList("zz");
  form_->FilterEnter();
  EXPECT_EQ(form_->GetCurrentRow(), -1);
}

// Tabs take the document count at their creation; the tab popup offers one
// "Close " item per tab and "Cancel".
TEST_F(MainFormFixture, TabCaptionsFollowTheDocumentCountAndThePopupClosesATab) {
  form_->NewClick();
  form_->NewClick();
  EXPECT_EQ(form_->TabCaption(0), "FFotrel1.FFotrel");
  EXPECT_EQ(form_->TabCaption(1), "FFotrel2.FFotrel");
  boxes_.Push(platform::MsgResult::No);  // "Do you want to save ": the new library is dropped
  form_->Document(0)->close();
  QApplication::processEvents();
  ASSERT_EQ(form_->DocumentCount(), 1);
  EXPECT_EQ(form_->TabCaption(0), "FFotrel2.FFotrel");
  form_->NewClick();
  EXPECT_EQ(form_->TabCaption(1), "FFotrel2.FFotrel");

  QMenu* popup = form_->GetTabMenu();
  form_->NewPageControlMouseDown(Qt::RightButton, QPoint(10, 10));
  QStringList captions;
  for (QAction* a : popup->actions()) captions << a->text();
  EXPECT_EQ(captions, QStringList({"Close FFotrel2.FFotrel", "Close FFotrel2.FFotrel", "Cancel"}));
  popup->actions().back()->trigger();
  EXPECT_TRUE(popup->actions().isEmpty());
  EXPECT_EQ(form_->DocumentCount(), 2);
  form_->NewPageControlMouseDown(Qt::RightButton, QPoint(10, 10));
  boxes_.Push(platform::MsgResult::No);
  popup->actions().at(1)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(form_->DocumentCount(), 1);
  EXPECT_TRUE(popup->actions().isEmpty());
  form_->NewPageControlMouseDown(Qt::LeftButton, QPoint(10, 10));
  EXPECT_FALSE(popup->isVisible());
}

// Five windows by each arrangement; W 1200, H 860, D 250, origin (0, 0). The
// arithmetic's block (its sizes from the main window) is fitted into the document
// area: every window lies inside it, the tiles side by side without overlap.
TEST_F(MainFormFixture, FiveWindowsArrangeWithinTheDocumentArea) {
  ASSERT_EQ(form_->width(), 1200);
  ASSERT_EQ(form_->height(), 860);
  ASSERT_EQ(form_->GetDockPanelWidth(), 250);
  for (int i = 0; i < 5; ++i) form_->NewClick();
  const QRect area(QPoint(0, 0), form_->GetDocumentArea()->viewport()->size());
  ASSERT_LT(area.height(), 860 - 100) << "the fixture's area leaves the arithmetic's height room";
  const struct {
    const char* item;
    bool tiles;        // no two windows overlap
  } cases[] = {
      {"Tile1", true},           {"TileHorizontally1", true}, {"TileVertically1", true},
      {"ArrangHorizontally1", false}, {"ArrangVertically1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Item(c.item)->trigger();
    QApplication::processEvents();
    QRect block;
    for (int i = 0; i < 5; ++i) {
      const QRect place = form_->Document(i)->geometry();
      EXPECT_TRUE(area.contains(place)) << i << " lies outside the document area";
      block = block.united(place);
      for (int k = 0; k < i && c.tiles; ++k)
        EXPECT_FALSE(place.intersects(form_->Document(k)->geometry())) << i << " overlaps " << k;
    }
    EXPECT_LE(block.bottom(), area.bottom());
    EXPECT_EQ(form_->Document(0)->geometry().left(), 0);
    EXPECT_EQ(form_->GetTileTop(), 0);
    EXPECT_EQ(form_->GetTileLeft(), 0);
  }
}

TEST_F(MainFormFixture, FullScreenOnAndOffRestoresTheLayout) {
  // Without a document only the window's place changes.
  Item("FullScreen1")->trigger();
  EXPECT_EQ(form_->GetFullScreen(), 1);
  EXPECT_TRUE(form_->GetInitToolbar()->isVisible());
  Item("FullScreen1")->trigger();
  EXPECT_EQ(form_->GetFullScreen(), 0);

  form_->NewClick();
  Item("DrawTools1")->trigger();  // the draw toolbar hidden before
  const QRect before = form_->geometry();
  Item("FullScreen1")->trigger();
  EXPECT_EQ(form_->GetFullScreen(), 1);
  EXPECT_FALSE(form_->GetInitToolbar()->isVisible());
  EXPECT_FALSE(form_->GetLibraryPanel()->isVisible());
  Item("FullScreen1")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(form_->GetFullScreen(), 0);
  EXPECT_TRUE(form_->GetInitToolbar()->isVisible());
  EXPECT_FALSE(form_->GetDrawToolbar()->isVisible());
  EXPECT_TRUE(form_->GetLibraryPanel()->isVisible());
  EXPECT_EQ(form_->geometry(), before);
}

TEST(FotrelStatusTexts, PositionSnappedToTheStepsInMilAndMm) {
  const std::optional<std::pair<TPoint, TPoint>> none;
  const struct {
    bool mil;
    std::int32_t sx, sy;
    TPoint at;
    const char* position;
    const char* grids;
  } cases[] = {
      {true, 50000, 50000, {123456, -76543}, "X: 10mil Y: -10mil", " Grids: X:  5mil  Y:  5mil"},
      {true, 10000, 250, {123456, 7}, "X: 12mil Y: 0mil", " Grids: X:  1mil  Y:  0.025mil"},
      {false, 39370, 39370, {485826, -39370}, "X: 1.2mm Y: -0.1mm", " Grids: X:  0.1mm  Y:  0.1mm"},
      // A step of 0 or less is never divided by: the position shows as it is.
      {true, 0, -10, {123456, 7}, "X: 12.346mil Y: 0.001mil", " Grids: X:  0mil  Y:  -0.001mil"},
      {false, 0, 0, {393700, -787400}, "X: 1mm Y: -2mm", " Grids: X:  0mm  Y:  0mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    const TFotrelStatusTexts texts = BuildFotrelStatusTexts(c.mil, c.sx, c.sy, c.at, none);
    EXPECT_EQ(texts.Position, c.position);
    EXPECT_EQ(texts.Grids, c.grids);
    EXPECT_EQ(texts.Measure, "");
  }
  const std::pair<TPoint, TPoint> span{{30000, 40000}, {0, 0}};
  EXPECT_EQ(BuildFotrelStatusTexts(true, 10000, 10000, {0, 0}, span).Measure, " X=3 , Y:4 , l=5");
  EXPECT_EQ(BuildFotrelStatusTexts(false, 10000, 10000, {0, 0}, span).Measure, " X=0.0762 , Y:0.1016 , l=0.127");
}

// A library whose snap steps are 0: the mouse point stays unsnapped and the status
// bar shows it as it is.
TEST_F(MainFormFixture, ASnapStepOfZeroLeavesTheMousePointUnsnapped) {
  ASSERT_TRUE(form_->OpenLibrary(sample_));
  TFotrelImgForm& window = *form_->Document(0);
  TImgFotrelFrame& frame = window.Frame();
  board::TPCBBoardOption& option = frame.GetLibrary().GetBoardOption();
  option.SetUnit(1);
  option.SetSnapX(0);
  option.SetSnapY(-10000);
  const QPoint at(101, 77);
  frame.imgSchPCBFrameMouseMove(at.x(), at.y(), 0);
  const board::TSchPCBView& view = frame.GetView();
  const TPoint expected{static_cast<std::int32_t>(std::llround(view.ToWorldX(at.x()))),
                        static_cast<std::int32_t>(std::llround(view.ToWorldY(frame.SurfaceHeight() - at.y())))};
  EXPECT_NEAR(frame.GetMousePoint().X, expected.X, 1);
  EXPECT_NEAR(frame.GetMousePoint().Y, expected.Y, 1);
  window.ShowCursorPosition(frame.GetMousePoint());
  EXPECT_EQ(form_->GetStatusPanel(1)->text().toStdString(), " Grids: X:  0mil  Y:  -1mil");
  EXPECT_FALSE(form_->GetStatusPanel(0)->text().isEmpty());
  // A positive step snaps to its multiples.
  option.SetSnapX(250000);
  option.SetSnapY(250000);
  frame.imgSchPCBFrameMouseMove(at.x(), at.y(), 0);
  EXPECT_EQ(frame.GetMousePoint().X % 250000, 0);
  EXPECT_EQ(frame.GetMousePoint().Y % 250000, 0);
}

// An arrow key moves the pointer one snap step from the mouse point, at least one
// pixel, and nothing while the frame's arrow keys are off or a modal dialog shows.
TEST_F(MainFormFixture, KeyMoveCursorStepsAtLeastOnePixel) {
  ASSERT_TRUE(form_->OpenLibrary(sample_));
  TFotrelImgForm& window = *form_->Document(0);
  TImgFotrelFrame& frame = window.Frame();
  board::TPCBBoardOption& option = frame.GetLibrary().GetBoardOption();
  frame.imgSchPCBFrameMouseMove(200, 150, 0);
  const struct {
    std::int32_t step;
    std::int32_t key;
  } cases[] = {{1000000, 37}, {1000000, 39}, {1000000, 38}, {1000000, 40}, {1, 37}, {1, 39}, {1, 38}, {1, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.step) + " key " + std::to_string(c.key));
    option.SetSnapX(c.step);
    option.SetSnapY(c.step);
    frame.imgSchPCBFrameMouseMove(200, 150, 0);
    const TPoint m = frame.GetMousePoint();
    // The pointer stands on the mouse point.
    const platform::CanvasPoint pointer = frame.WorldToScreen(m);
    ASSERT_TRUE(window.KeyMoveCursor(c.key, pointer));
    const platform::CanvasPoint at = pointer_.Pos();
    const TPoint target{m.X + (c.key == 37 ? -c.step : c.key == 39 ? c.step : 0),
                        m.Y + (c.key == 38 ? c.step : c.key == 40 ? -c.step : 0)};
    const platform::CanvasPoint screen = frame.WorldToScreen(target);
    switch (c.key) {
      case 37: EXPECT_EQ(at.X, std::min(screen.X, pointer.X - 1)); break;
      case 39: EXPECT_EQ(at.X, std::max(screen.X, pointer.X + 1)); break;
      case 38: EXPECT_EQ(at.Y, std::min(screen.Y, pointer.Y - 1)); break;
      default: EXPECT_EQ(at.Y, std::max(screen.Y, pointer.Y + 1)); break;
    }
    if (c.key == 37 || c.key == 39) {
      EXPECT_EQ(at.Y, pointer.Y);
    }
    if (c.step == 1) {
      EXPECT_EQ(std::abs(at.X - pointer.X) + std::abs(at.Y - pointer.Y), 1);
    }
    EXPECT_EQ(frame.GetHeldArrow(), 1);
    EXPECT_EQ(frame.GetLastArrowKey(), c.key);
  }
  pointer_.Clear();
  const platform::CanvasPoint pointer{400, 300};
  frame.SetCursorKeysEnabled(0);
  EXPECT_FALSE(window.KeyMoveCursor(37, pointer));
  frame.SetCursorKeysEnabled(1);
  QDialog dialog(form_.get());
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  QApplication::processEvents();
  EXPECT_FALSE(window.KeyMoveCursor(37, pointer));
  dialog.hide();
  EXPECT_TRUE(pointer_.Moves().empty());
}

// ---- the frame ----

class FrameFixture : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    frame_ = std::make_unique<TImgFotrelFrame>();
    frame_->FotrelPanelResize(800, 600);
    frame_->InitLibrary(form_->GetFilesystem());
    frame_->BindDrawGlobals();
  }
  void TearDown() override {
    frame_.reset();
    MainFormFixture::TearDown();
  }
  // A footprint of one pad at `at`, made the edited one.
  void OnePadAt(TPoint at) {
    TFotrelDatabase& library = frame_->GetLibrary();
    TFootprint* footprint = library.FindFootprintByID(library.NewFootprint());
    board::TPad* pad = footprint->AddNewPad();
    pad->SetLocation(at);
    frame_->SelectFootprintByID(footprint->GetId());
  }
  std::unique_ptr<TImgFotrelFrame> frame_;
};

TEST_F(FrameFixture, FitToTheSheetFillsItsLongerSideAndCentresTheOther) {
  const TRect sheet = frame_->GetLibrary().GetSheet();
  ASSERT_LT(sheet.Top - sheet.Bottom, sheet.Right - sheet.Left);
  frame_->FitDocument();
  const TRect window = frame_->GetViewWindow();
  EXPECT_NEAR(window.Left, sheet.Left, 2);
  EXPECT_NEAR(window.Right, sheet.Right, 2);
  EXPECT_NEAR((window.Top + std::int64_t{window.Bottom}) / 2, (sheet.Top + std::int64_t{sheet.Bottom}) / 2, 2);
  // 800 by 600 pixels: the height is three quarters of the width.
  EXPECT_NEAR(window.Top - std::int64_t{window.Bottom}, (sheet.Right - std::int64_t{sheet.Left}) * 3 / 4, 4);
}

TEST_F(FrameFixture, FitToTheFootprintAndZoomAboutTheCentreAndTheMousePoint) {
  OnePadAt({2000000, 1000000});
  // Selecting fits the footprint and zooms out once: its box is half the view.
  TRect window = frame_->GetViewWindow();
  EXPECT_NEAR((window.Left + std::int64_t{window.Right}) / 2, 2000000, 2);
  EXPECT_NEAR((window.Top + std::int64_t{window.Bottom}) / 2, 1000000, 2);
  frame_->FitAllObjects();
  const TRect fitted = frame_->GetViewWindow();
  EXPECT_NEAR((fitted.Right - std::int64_t{fitted.Left}) * 2, window.Right - std::int64_t{window.Left}, 4);

  const auto centre = [&] {
    const TRect w = frame_->GetViewWindow();
    return TPoint{static_cast<std::int32_t>((w.Left + std::int64_t{w.Right}) / 2),
                  static_cast<std::int32_t>((w.Top + std::int64_t{w.Bottom}) / 2)};
  };
  const TPoint before = centre();
  const std::int64_t width = fitted.Right - std::int64_t{fitted.Left};
  frame_->ZoomIn(1);
  EXPECT_NEAR(centre().X, before.X, 600);
  EXPECT_NEAR(centre().Y, before.Y, 600);
  EXPECT_NEAR(frame_->GetViewWindow().Right - std::int64_t{frame_->GetViewWindow().Left}, width / 2, 4);
  frame_->imgSchPCBFrameMouseMove(100, 100, 0);
  const TPoint mouse = frame_->GetMousePoint();
  frame_->ZoomOut(0);
  EXPECT_NEAR(centre().X, mouse.X, 2);
  EXPECT_NEAR(centre().Y, mouse.Y, 2);
  EXPECT_NEAR(frame_->GetViewWindow().Right - std::int64_t{frame_->GetViewWindow().Left}, width, 8);
}

TEST_F(FrameFixture, FitToAFootprintWithoutObjectsOrAnEmptySelectionKeepsTheView) {
  TFotrelDatabase& library = frame_->GetLibrary();
  frame_->SelectFootprintByID(library.NewFootprint());
  const TRect before = frame_->GetViewWindow();
  frame_->FitAllObjects();
  EXPECT_EQ(frame_->GetViewWindow(), before);
  frame_->FitSelection();
  EXPECT_EQ(frame_->GetViewWindow(), before);
}

TEST_F(FrameFixture, CycleSnapGridStepsThroughEachListOnItsOwn) {
  board::TPCBBoardOption& option = frame_->GetLibrary().GetBoardOption();
  std::vector<std::int32_t> xs, ys;
  for (std::uint8_t i = 0; option.GetSnapStep(i) != 0 && i < 255; ++i) xs.push_back(option.GetSnapStep(i));
  for (std::uint8_t i = 0; option.GetSnapYStep(i) != 0 && i < 255; ++i) ys.push_back(option.GetSnapYStep(i));
  ASSERT_GE(xs.size(), 3u);
  ASSERT_GE(ys.size(), 3u);
  const struct {
    std::int32_t x, y, nextX, nextY;
  } cases[] = {
      {xs[0], ys[1], xs[1], ys[2]},
      {xs.back(), ys.back(), xs[0], ys[0]},
      // A step not in its list takes the list's first; the other list goes on.
      {777, ys[0], xs[0], ys[1]},
      {xs[1], 0, xs[2], ys[0]},
  };
  for (const auto& c : cases) {
    option.SetSnapX(c.x);
    option.SetSnapY(c.y);
    frame_->CycleSnapGrid();
    EXPECT_EQ(option.GetSnapX(), c.nextX);
    EXPECT_EQ(option.GetSnapY(), c.nextY);
  }
}

// With the single-layer switch on only the current layer's objects are drawn:
// the sample's overlay outline goes, its pads stay.
TEST_F(FrameFixture, SingleLayerDrawingShowsTheCurrentLayerOnly) {
  ASSERT_TRUE(form_->OpenLibrary(sample_));
  TImgFotrelFrame& frame = *form_->ActiveFrame();
  frame.GetLibrary().GetLayerStack().SetCurrentLayer(board::kTopLayer);
  frame.FitAllObjects();
  const auto count = [&](std::int32_t code) {
    const board::TLayer* layer = frame.GetLibrary().GetLayerStack().GetLayer(code);
    const platform::TColor c = board::ToCanvasColor(layer->GetColor());
    const QRgb rgb = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    const QImage& image = frame.BackImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) | 0xFF000000u) == rgb ? 1 : 0;
    return n;
  };
  board::TPCBiniData& settings = form_->GetFilesystem().GetPCBiniData();
  settings.SetSingleLayerMode(0);
  frame.Redraw();
  EXPECT_GT(count(board::kTopOverlay), 0);
  EXPECT_GT(count(board::kTopLayer), 0);
  form_->MenuAction("SingleLayer1")->trigger();
  ASSERT_EQ(settings.GetSingleLayerMode(), 1);
  EXPECT_EQ(count(board::kTopOverlay), 0);
  EXPECT_GT(count(board::kTopLayer), 0);
  settings.SetSingleLayerMode(0);
}

}  // namespace
}  // namespace fotrel
