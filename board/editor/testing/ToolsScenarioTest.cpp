// Tools and outputs that must answer the user: File > Fabrication Outputs >
// Gerber Files with nothing chosen to plot; Tools > Measure Distance.
#include <gtest/gtest.h>

#include <QComboBox>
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
#include "board/model/shapes/PCBBoardOption.h"
#include "platform/MessageBox.h"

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

}  // namespace
}  // namespace board::testing
