// Tools and outputs that must answer the user: File > Fabrication Outputs >
// Gerber Files with nothing chosen to plot; Tools > Measure Distance; the right
// click that ends Design > Board OutLine; the Component dialog's Mirror boxes;
// the print menu without a printer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDialog>
#include <QLabel>
#include <cmath>
#include <filesystem>
#include <string>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/shell/StatusBarTexts.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"

namespace board::testing {
namespace {

namespace fs = std::filesystem;

// The Gerber files written under the board's folder.
int GerberFilesUnder(const std::string& folder) {
  int count = 0;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    if (entry.path().extension() == ".gtl" || entry.path().extension() == ".gbl") ++count;
  return count;
}

// The set-up dialog answered with OK: as it opens (every layer off, "All off"),
// or with "All on" chosen under Plot Layers. Nothing to plot is said in the
// window, never passed over as a success; with layers chosen the files come.
TEST(ToolsScenario, GerberFilesWithNothingChosenSaySoAndWriteNothing) {
  const struct {
    const char* name;
    int plotLayers;  // the item chosen under Plot Layers, -1 none
    bool told;
  } rows[] = {{"as the dialog opens", -1, true}, {"all layers on", 0, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TBoardFile file("gerber.Brevan", kRouteFieldBoard);
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    s.OnDialog([&](QDialog& dialog) {
      if (row.plotLayers >= 0)
        if (auto* plot = dialog.findChild<QComboBox*>(QStringLiteral("PlotlayersComboBox"))) {
          // As a pick from the list: the index, then its activation.
          plot->setCurrentIndex(row.plotLayers);
          emit plot->activated(row.plotLayers);
        }
      return TScenario::ClickChild(dialog, "OkButton") ? QDialog::Accepted : QDialog::Rejected;
    });
    ASSERT_TRUE(s.Trigger("File/Fabrication Outputs", "Gerber Files"));
    EXPECT_EQ(s.DialogsSeen().size(), 1u);
    const std::string folder = fs::path(s.BoardPath()).parent_path().string();
    if (row.told) {
      ASSERT_EQ(s.Boxes().Asked().size(), 1u);
      EXPECT_NE(s.Boxes().Asked()[0].Text.find("no layer is chosen to plot"), std::string::npos);
      EXPECT_EQ(GerberFilesUnder(folder), 0);
    } else {
      EXPECT_TRUE(s.Boxes().Asked().empty());
      EXPECT_GT(GerberFilesUnder(folder), 0);
    }
    EXPECT_TRUE(s.CheckScreen("after the Gerber command"));
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
  }
}

// Two clicks some 150 by 200 board steps apart: the status bar's measure panel
// shows both spans and the distance between the points the tool took (the
// snapped cursor at each click), in the board's unit, while the line is there;
// a right click ends the tool and empties the panel.
TEST(ToolsScenario, MeasureDistanceShowsTheDistanceInTheStatusBar) {
  TBoardFile file("measure.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const TPCBBoardOption& options = s.Board().GetBoardOption();
  const auto panel = [&s] { return s.Form().GetStatusPanel(2)->text().toStdString(); };
  const bool mil = options.GetUnit() != 0;
  const long double scale = mil ? 10000.0L : 393700.0L;
  const int decimals = mil ? 3 : 4;
  const auto shown = [&](long double units) { return FormatStatusNumber(units / scale, decimals); };
  const auto expected = [&](TPoint p, TPoint q) {
    const double dx = std::abs(double(q.X) - p.X), dy = std::abs(double(q.Y) - p.Y);
    return "  X=" + shown(dx) + " , Y=" + shown(dy) + " , T=" + shown(std::nearbyint(std::hypot(dx, dy)));
  };
  ASSERT_TRUE(s.Trigger("Tools", "Measure Distance"));
  EXPECT_EQ(panel(), "");
  s.Click(MmPoint(5, 5));
  const TPoint first = s.Frame().CursorPoint;
  s.MoveTo(MmPoint(9, 10));
  const TPoint second = s.Frame().CursorPoint;
  ASSERT_NE(first.X, second.X);
  ASSERT_NE(first.Y, second.Y);
  EXPECT_EQ(panel(), expected(first, second)) << "while the line follows the pointer";
  s.Click(MmPoint(9, 10));
  EXPECT_EQ(panel(), expected(first, second)) << "once the second point is taken";
  s.Click(MmPoint(12, 12), Qt::RightButton);
  EXPECT_EQ(panel(), "");
  EXPECT_TRUE(s.CheckScreen("after the measuring"));
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

// Design > Board OutLine on a new board, corners clicked, then a right click:
// an outline of enough corners closes as a double click closes it and the tool
// ends; one leg alone is discarded only when the user says so, and No goes on
// drawing it (a third corner, then a right click, closes it). Undo takes the
// outline back and Redo brings it again.
TEST(ToolsScenario, ARightClickFinishesTheBoardOutlineAndNeverDropsItUnasked) {
  constexpr std::int32_t kMil = 10000;
  const TPoint corners[] = {{2000 * kMil, 2000 * kMil}, {4000 * kMil, 2000 * kMil}, {4000 * kMil, 3500 * kMil},
                            {2000 * kMil, 3500 * kMil}};
  const struct {
    const char* name;
    int clicked;                 // corners clicked before the right click
    const char* answer;          // the answer to the discard question, "" when none is asked
    int clickedAfter;            // corners clicked after a No, then a right click
    std::int32_t outlineLines;  // the board outline's elements at the end
  } rows[] = {{"four corners", 4, "", 0, 4}, {"one leg, Yes", 2, "Yes", 0, 0}, {"one leg, No", 2, "No", 1, 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TScenarioOptions options;
    options.FitBoard = false;
    TScenario s("", options);
    ASSERT_TRUE(s.Open());
    ASSERT_EQ(s.Board().GetBoardSystem().GetBoardOutLine()->GetLineCount(), 0);
    ASSERT_TRUE(s.Trigger("Design", "Board OutLine"));
    int next = 0;
    for (; next < row.clicked; ++next) s.Click(corners[next]);
    const std::string answer = row.answer;
    if (!answer.empty()) s.Boxes().Push(answer == "Yes" ? platform::MsgResult::Yes : platform::MsgResult::No);
    s.Click(corners[next - 1], Qt::RightButton);
    EXPECT_EQ(s.Boxes().Asked().size(), answer.empty() ? 0u : 1u);
    if (answer == "No") {
      EXPECT_NE(s.Frame().GetPlaceTool(), 0) << "the tool goes on";
      for (int k = 0; k < row.clickedAfter; ++k, ++next) s.Click(corners[next]);
      s.Click(corners[next - 1], Qt::RightButton);
      EXPECT_EQ(s.Boxes().Asked().size(), 1u);
    }
    EXPECT_EQ(s.Frame().GetPlaceTool(), 0);
    const TPCBBoardOutLine& outline = *s.Board().GetBoardSystem().GetBoardOutLine();
    ASSERT_EQ(outline.GetLineCount(), row.outlineLines);
    // Each element from its corner to the next, within a snap step and a pixel
    // of the point clicked; the last one back to the first corner.
    const std::int64_t near = std::int64_t{s.Board().GetBoardOption().GetSnapX()} + s.UnitsPerPixel();
    const auto at = [near](TPoint p, TPoint q) {
      return std::abs(std::int64_t{p.X} - q.X) <= near && std::abs(std::int64_t{p.Y} - q.Y) <= near;
    };
    for (std::int32_t i = 0; i < outline.GetLineCount(); ++i) {
      const std::int32_t following = (i + 1) % outline.GetLineCount();
      EXPECT_TRUE(at(outline.GetLine(i)->GetStartPoint(), corners[i])) << i;
      EXPECT_EQ(outline.GetLine(i)->GetEndPoint(), outline.GetLine(following)->GetStartPoint()) << i;
    }
    EXPECT_TRUE(s.CheckScreen("after the right click"));
    const TBoardCheckReport r = CheckBoard(s.Board());
    EXPECT_TRUE(r.Clean()) << r.Text();
    if (row.outlineLines > 0) {
      const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
      EXPECT_TRUE(replay.Clean()) << replay.Text();
    }
  }
}

// A double click on a part opens its Component dialog: each text group shows
// its Mirror box (owned by the group, so freed with the dialog), not editable,
// unchecked for a part on the top side and checked once Bottom Layer is chosen.
// Cancel leaves the board as it was.
TEST(ToolsScenario, TheComponentDialogShowsTheTextsMirrorBoxes) {
  TBoardFile file("component.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  int checked = 0, opened = 0;
  s.OnDialog([&](QDialog& dialog) {
    if (dialog.findChild<QGroupBox*>(QStringLiteral("DesignatorGroupBox")) == nullptr) return int(QDialog::Rejected);
    ++opened;
    for (const auto& [group, box] : {std::pair{"DesignatorGroupBox", "DeMirrorCheckBox"},
                                     std::pair{"CommentGroupBox", "ComMirrorCheckBox"}}) {
      auto* owner = dialog.findChild<QGroupBox*>(QString::fromLatin1(group));
      auto* mirror = dialog.findChild<QCheckBox*>(QString::fromLatin1(box));
      EXPECT_NE(owner, nullptr) << group;
      EXPECT_NE(mirror, nullptr) << box;
      if (owner == nullptr || mirror == nullptr) continue;
      EXPECT_TRUE(owner->isAncestorOf(mirror)) << box;
      EXPECT_TRUE(mirror->isVisibleTo(&dialog)) << box;
      EXPECT_FALSE(mirror->isEnabled()) << box;
      EXPECT_FALSE(mirror->isChecked()) << box;
    }
    if (auto* side = dialog.findChild<QComboBox*>(QStringLiteral("LayerComboBox"))) {
      side->setCurrentIndex(1);
      emit side->activated(1);
    }
    for (const char* box : {"DeMirrorCheckBox", "ComMirrorCheckBox"})
      if (auto* mirror = dialog.findChild<QCheckBox*>(QString::fromLatin1(box)); mirror && mirror->isChecked())
        ++checked;
    return int(QDialog::Rejected);
  });
  s.DoubleClick(MmPoint(5, 15));
  ASSERT_EQ(s.DialogsSeen().size(), 1u);
  ASSERT_EQ(opened, 1) << "the Component dialog";
  EXPECT_EQ(checked, 2) << "both texts mirrored on the bottom side";
  EXPECT_TRUE(s.CheckScreen("after the dialog"));
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

// On a system without a printer, File > Print/Preview says why it cannot show
// a preview, as Print > Preview > Final does; the print items that have nothing
// behind them (the other previews, Page Setup) are shown disabled.
TEST(ToolsScenario, ThePrintMenuAnswersWithoutAPrinter) {
  platform::FakePrinter printer(8500, 11000, 1000);
  printer.Names.clear();
  platform::ScopedPrinterService scope(&printer);
  TBoardFile file("print.Brevan", kRouteFieldBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const struct {
    const char* menu;
    const char* item;
  } rows[] = {{"File/Print/Preview", "Final"}, {"File", "Print/Preview"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    s.Boxes().Clear();
    ASSERT_TRUE(s.Trigger(row.menu, row.item));
    ASSERT_EQ(s.Boxes().Asked().size(), 1u);
    EXPECT_EQ(s.Boxes().Asked()[0].Text, "Please InStall Printer");
  }
  EXPECT_EQ(s.EnabledItems("File/Print/Preview"), std::vector<std::string>{"Final"});
  EXPECT_FALSE(s.Enabled("File", "Page Setup"));
  EXPECT_TRUE(s.CheckScreen("after the print menu"));
  const TBoardCheckReport r = CheckBoard(s.Board());
  EXPECT_TRUE(r.Clean()) << r.Text();
}

}  // namespace
}  // namespace board::testing
