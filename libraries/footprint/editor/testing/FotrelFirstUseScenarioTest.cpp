// What a user meets in a first session, each through the window's own events and
// ending in the whole-document check: a placed figure is picked by a click on it,
// a new library offers the layers an opened one does, Select All right after a
// click asks nothing, a menu item shows its caption's ampersand, and Del after a
// layer was hidden takes nothing out of sight, Cancel ends File > Close All, and
// a placement tool's figure shows at the mouse from its start and after a zoom,
// Return in the filter box edits the footprint it makes current, Esc during a
// handle drag puts the shape back, and PgUp after Tools > New Componet zooms.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <functional>
#include <string>
#include <vector>

#include "board/model/footprints/Footprint.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FootprintChecker.h"
#include "libraries/footprint/editor/testing/FootprintState.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/MessageBox.h"

namespace fotrel::testing {
namespace {

const std::string kFirstUseLibrary = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

// The library, the frame's references and the library panel: empty when sound.
std::vector<std::string> DocumentFaults(const TFotrelScenario& s) {
  std::vector<std::string> faults = CheckFootprintLibrary(*s.Library());
  for (const std::string& fault : CheckFrameReferences(*s.Frame())) faults.push_back(fault);
  for (const std::string& fault : CheckFootprintPanel(s.Form())) faults.push_back(fault);
  return faults;
}

constexpr std::int32_t u = 1000000;  // 100 mil

struct TPlacedFigure {
  const char* Item;  // of the Place menu
  std::vector<TPoint> Clicks;
  TPoint OnIt;  // a point on the figure's stroke
  std::function<std::int32_t(const board::TFootprint&)> Count;
  std::function<std::int32_t(const board::TFootprintSelection&)> Selected;
};

TEST(FotrelFirstUseScenario, AFigureJustPlacedIsPickedByAClickOnIt) {
  const std::vector<TPlacedFigure> figures = {
      // Centre, radius, start above, end to the left: the quarter's middle is up left.
      {"Arc", {{0, 0}, {u, 0}, {0, u}, {-u, 0}}, {-707107, 707107},
       [](const board::TFootprint& f) { return f.GetArcCount(); },
       [](const board::TFootprintSelection& s) { return s.GetArcCount(); }},
      {"Full Circle", {{0, 0}, {u, 0}}, {0, -u}, [](const board::TFootprint& f) { return f.GetCircleCount(); },
       [](const board::TFootprintSelection& s) { return s.GetCircleCount(); }},
      {"Line", {{-u, -u}, {u, -u}}, {0, -u}, [](const board::TFootprint& f) { return f.GetLineCount(); },
       [](const board::TFootprintSelection& s) { return s.GetLineCount(); }},
  };
  for (const TPlacedFigure& figure : figures) {
    SCOPED_TRACE(figure.Item);
    TFotrelScenario s(kFirstUseLibrary);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Trigger("Tools", "New Componet"));
    // The view shows the points 100 mil about the origin at a few pixels to the mil.
    s.Click({0, 0});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Trigger("View", "Zoom In"));
    const board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
    ASSERT_TRUE(s.Trigger("Place", figure.Item));
    for (const TPoint at : figure.Clicks) s.Click(at);
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    ASSERT_EQ(s.Frame()->GetTool(), 0);
    ASSERT_EQ(figure.Count(footprint), 1);
    s.Click(figure.OnIt);
    EXPECT_EQ(figure.Selected(s.Frame()->GetSelection()), 1);
    EXPECT_EQ(s.Frame()->GetSelection().GetObjectCount(), 1);
    EXPECT_EQ(DocumentFaults(s), std::vector<std::string>{});
  }
}

// File > New shows the layer tabs of an opened library below its drawing surface,
// and a line placed after a click on Top Overlay's tab lies on that layer.
TEST(FotrelFirstUseScenario, ANewLibraryHasTheLayerTabsOfAnOpenedOne) {
  TFotrelScenario s(kFirstUseLibrary);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> opened = s.Frame()->GetLayerTabs();
  ASSERT_FALSE(opened.empty());
  ASSERT_TRUE(s.Trigger("File", "New"));
  EXPECT_EQ(s.Frame()->GetLayerTabs(), opened);
  ASSERT_TRUE(s.ClickLayerTab("Top Overlay"));
  ASSERT_TRUE(s.Trigger("Place", "Line"));
  s.Click({0, 0});
  s.Click({u, 0});
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  const board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  ASSERT_EQ(footprint.GetLineCount(), 1);
  EXPECT_EQ(footprint.GetLine(0)->GetLayer(), 69);
  EXPECT_EQ(DocumentFaults(s), std::vector<std::string>{});
}

// Ctrl+A within the double-click wait of a click on an empty place selects all
// and asks nothing when the wait is over; the window takes keys again at once.
TEST(FotrelFirstUseScenario, SelectAllRightAfterAClickAsksNothing) {
  TFotrelScenario s(kFirstUseLibrary);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickFootprintRow("DIP"));
  int dialogs = 0;
  s.OnDialog([&](QDialog& dialog) {
    ++dialogs;
    dialog.reject();
    return 0;
  });
  const board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  ASSERT_GT(footprint.GetObjectCount(), 1);
  s.Click({-2000000000, 2000000000});
  s.Key(Qt::Key_A, Qt::ControlModifier);
  QTest::qWait(TImgFotrelFrame::kDoubleClickInterval + 200);
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(s.Frame()->GetSelection().GetObjectCount(), footprint.GetObjectCount());
  EXPECT_EQ(DocumentFaults(s), std::vector<std::string>{});
}

// The text Qt draws for a menu caption: "&&" shows as "&", a single "&" marks the
// letter after it and is not drawn.
std::string Drawn(const QString& caption) {
  QString text;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text.toStdString();
}

// Items by name with the text drawn and the access key; the captions come from
// the caption table of the window's language, applied as it shows.
TEST(FotrelFirstUseScenario, MenuItemsShowTheirCaptionsAsWritten) {
  TFotrelScenario s(kFirstUseLibrary);
  ASSERT_TRUE(s.Open());
  struct TRow {
    const char* Item;
    const char* Drawn;
    const char* Key;
  };
  const QAction* file = s.Form().menuBar()->actions().value(0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Drawn(file->text()), "File");
  EXPECT_EQ(QKeySequence::mnemonic(file->text()), QKeySequence("Alt+F"));
  for (const TRow& row : {TRow{"LayersColors1", "Layers & Colors...", ""}, TRow{"menuNew", "New", ""}}) {
    SCOPED_TRACE(row.Item);
    const QAction* item = s.Form().findChild<QAction*>(row.Item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Drawn(item->text()), row.Drawn);
    EXPECT_EQ(QKeySequence::mnemonic(item->text()), QKeySequence(row.Key));
  }
  EXPECT_EQ(DocumentFaults(s), std::vector<std::string>{});
}

// An overlay line picked, then Top Overlay's Show box cleared in Design > Layers
// & Colors: the line is out of sight and out of the selection, and Del keeps it.
TEST(FotrelFirstUseScenario, DelAfterHidingALayerKeepsItsObjects) {
  TFotrelScenario s(kFirstUseLibrary);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickFootprintRow("DIP"));
  ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
  const board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  const board::TPCBLine* overlay = nullptr;
  for (std::int32_t i = 0; i < footprint.GetLineCount() && overlay == nullptr; ++i)
    if (footprint.GetLine(i)->GetLayer() == 69) overlay = footprint.GetLine(i);
  ASSERT_NE(overlay, nullptr);
  const std::int32_t lines = footprint.GetLineCount();
  s.Click({static_cast<std::int32_t>((std::int64_t{overlay->GetX1()} + overlay->GetX2()) / 2),
           static_cast<std::int32_t>((std::int64_t{overlay->GetY1()} + overlay->GetY2()) / 2)});
  ASSERT_EQ(s.Frame()->GetSelection().GetLineCount(), 1);
  s.OnDialog([](QDialog& dialog) {
    QCheckBox* show = dialog.findChild<QCheckBox*>("SilkscreenTopOverlayCheckBox");
    QPushButton* ok = dialog.findChild<QPushButton*>("OkButton");
    if (show == nullptr || ok == nullptr) return static_cast<int>(QDialog::Rejected);
    show->setChecked(false);
    ok->click();
    return dialog.result();
  });
  ASSERT_TRUE(s.Trigger("Design", "Layers  Colors"));
  ASSERT_FALSE(s.Library()->GetLayerStack().IsLayerShown(69));
  EXPECT_EQ(s.Frame()->GetSelection().GetObjectCount(), 0);
  s.Key(Qt::Key_Delete);
  EXPECT_EQ(footprint.GetLineCount(), lines);
  EXPECT_EQ(DocumentFaults(s), std::vector<std::string>{});
}

// Two libraries open; Cancel to Close All's first question keeps both, and asks
// nothing more.
TEST(FotrelFirstUseScenario, CancelEndsCloseAll) {
  TFotrelScenario s(kFirstUseLibrary);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_EQ(s.Form().DocumentCount(), 2);
  s.Boxes().Clear();
  s.Boxes().Push(platform::MsgResult::Cancel);
  s.Boxes().Push(platform::MsgResult::No);
  ASSERT_TRUE(s.Trigger("File", "Close All"));
  EXPECT_EQ(s.Boxes().Asked().size(), 1u);
  EXPECT_EQ(s.Form().DocumentCount(), 2);
  EXPECT_EQ(DocumentFaults(s), std::vector<std::string>{});
}

// The pixels that differ between two pictures of one size.
int DifferingPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

// Place > Pad with the mouse resting on the surface draws the pad there before
// any move, and View > Zoom In keeps it drawn; the click places it at that point.
TEST(FotrelFirstUseScenario, APlacementToolShowsItsFigureAtTheMouseAtOnce) {
  TFotrelScenario s(kFirstUseLibrary);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.Trigger("Tools", "New Componet"));
  const TPoint at{u, u};
  s.MoveTo(at);
  const QImage empty = s.Picture();
  ASSERT_TRUE(s.Trigger("Place", "Pad"));
  EXPECT_GT(DifferingPixels(s.Picture(), empty), 0) << "no pad drawn at the tool's start";
  ASSERT_TRUE(s.Trigger("View", "Zoom In"));
  const QImage zoomed = s.Picture();
  ASSERT_TRUE(s.Trigger("View", "Refresh"));
  EXPECT_GT(DifferingPixels(zoomed, s.Picture()), 0) << "no pad drawn after the zoom";
  s.Click(at);
  s.Key(Qt::Key_Escape);
  const board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  ASSERT_EQ(footprint.GetPadCount(), 1);
  EXPECT_EQ(footprint.GetPad(0)->GetLocation(), at);
  EXPECT_EQ(DocumentFaults(s), std::vector<std::string>{});
}

// DIP edited, then S* and Return in the filter box: the row made current is the
// footprint the window edits.
TEST(FotrelFirstUseScenario, ReturnInTheFilterBoxEditsTheCurrentRow) {
  TFotrelScenario s(kFirstUseLibrary);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickFootprintRow("DIP"));
  s.TypeFilter("S*");
  s.Key(Qt::Key_Return);
  const std::vector<std::string> listed = s.ListedFootprints();
  ASSERT_FALSE(listed.empty());
  const QTreeWidgetItem* current = s.Form().GetFootprintList()->currentItem();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text(0).toStdString(), listed.back());
  EXPECT_EQ(s.Frame()->GetOperateFootPrint()->GetName(), listed.back());
  EXPECT_EQ(DocumentFaults(s), std::vector<std::string>{});
}

// A line picked, its end handle pressed and dragged, Esc with the button held,
// then the release: the footprint is as it was, with no record to undo.
TEST(FotrelFirstUseScenario, EscDuringAHandleDragPutsTheShapeBack) {
  TFotrelScenario s(kFirstUseLibrary);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.Trigger("Tools", "New Componet"));
  s.Click({0, 0});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Trigger("View", "Zoom In"));
  ASSERT_TRUE(s.Trigger("Place", "Line"));
  s.Click({-u, 0});
  s.Click({u, 0});
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  const board::TFootprint& footprint = *s.Frame()->GetOperateFootPrint();
  ASSERT_EQ(footprint.GetLineCount(), 1);
  s.Click({0, 0});
  ASSERT_EQ(s.Frame()->GetSelection().GetLineCount(), 1);
  const std::vector<std::string> placed = FootprintState(footprint);
  const std::int32_t records = s.Frame()->GetUndoLog().GetCommandCount();
  s.Press({u, 0});
  s.DragTo({u, u / 2});
  s.DragTo({u, u});
  ASSERT_NE(FootprintState(footprint), placed) << "the handle did not follow the drag";
  s.Key(Qt::Key_Escape);
  s.Release({u, u});
  EXPECT_EQ(FootprintState(footprint), placed);
  EXPECT_EQ(s.Frame()->GetUndoLog().GetCommandCount(), records);
  EXPECT_EQ(DocumentFaults(s), std::vector<std::string>{});
}

// Tools > New Componet, the mouse on the surface, PgUp: the view zooms in on the
// new footprint, which stays the one shown.
TEST(FotrelFirstUseScenario, PgUpAfterANewComponentZoomsTheView) {
  TFotrelScenario s(kFirstUseLibrary);
  ASSERT_TRUE(s.Open());
  s.Click({0, 0});
  ASSERT_TRUE(s.Trigger("Tools", "New Componet"));
  const board::TFootprint* made = s.Frame()->GetOperateFootPrint();
  ASSERT_NE(made, nullptr);
  s.MoveTo({0, 0});
  const TPoint left = s.Frame()->SurfaceToWorld(0, 0), right = s.Frame()->SurfaceToWorld(100, 0);
  s.Key(Qt::Key_PageUp);
  EXPECT_EQ(s.Frame()->GetOperateFootPrint(), made);
  const TPoint zoomedLeft = s.Frame()->SurfaceToWorld(0, 0), zoomedRight = s.Frame()->SurfaceToWorld(100, 0);
  EXPECT_LT(std::int64_t{zoomedRight.X} - zoomedLeft.X, std::int64_t{right.X} - left.X);
  EXPECT_EQ(DocumentFaults(s), std::vector<std::string>{});
}

}  // namespace
}  // namespace fotrel::testing
