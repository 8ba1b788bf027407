// The drawing pass: grid thresholds and order, background and board area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/testing/FillShapeTestContext.h"

namespace board {
namespace {

// Searching backwards from position 0 can match only at the very start of a line, so a prefix
// further along does not count.
std::int64_t CountStarting(const platform::RecordingCanvas& canvas, const std::string& prefix) {
  return std::count_if(canvas.Lines().begin(), canvas.Lines().end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// A board of 0..1000000 x 0..500000 in the context's view (10000 units a pixel).
struct DrawBoard {
  // Declared ahead of the database, so it is built first and destroyed last.
  FillShapeTestContext context;
  TBrevanDatabase db;
  DrawBoard() {
    TPCBBoardOption& options = db.GetBoardOption();
    options.SetSheetX(0);
    options.SetSheetY(0);
    options.SetSheetWidth(1000000);
    options.SetSheetHeight(500000);
    options.SetGridMarkers(1);
    // Run after the options are set. The tests repeat it whenever they change a grid step, before
    // they draw.
    db.RefreshBoardExtents();
  }
  platform::RecordingCanvas& Buffer() { return context.buffer_; }
};

TEST(BrevanDatabaseDraw, GridNeedsMoreThanTenPixels) {
  DrawBoard board;
  // 100000 units at 10000 a pixel are exactly 10 pixels, which is still too narrow, so nothing is
  // drawn.
  board.db.DrawGrid(100000, RGB(1, 2, 3), 1);  // 10 pixels
  EXPECT_EQ(CountStarting(board.Buffer(), "LineTo"), 0);

  board.db.GetBoardOption().SetVisibleGrid1(110000);  // 11 pixels
  board.db.RefreshBoardExtents();
  board.db.DrawGrid(110000, RGB(1, 2, 3), 1);
  // Vertical lines at 0, 110000 .. 990000 and horizontal ones at 0 .. 440000.
  EXPECT_EQ(CountStarting(board.Buffer(), "LineTo"), 10 + 5);
}

// The space at the end closes the number, so a longer colour value that begins with the same
// digits does not match.
const std::string FinePen = "Pen " + std::to_string(RGB(0, 0, 1)) + " ";
const std::string CoarsePen = "Pen " + std::to_string(RGB(0, 0, 2)) + " ";

TEST(BrevanDatabaseDraw, FinerGridFirstAndEqualStepsOnlyGridTwo) {
  DrawBoard board;
  TPCBsystemColor& colours = board.db.GetSystemColor();
  colours.SetVisbleGrid1Show(1);
  colours.SetVisbleGrid2Show(1);
  colours.SetVisbleGrid1Color(RGB(0, 0, 1));
  colours.SetVisbleGrid2Color(RGB(0, 0, 2));
  // Steps of 20 and 25 pixels, both above the threshold, so that order alone is tested.
  board.db.GetBoardOption().SetVisibleGrid1(200000);
  board.db.GetBoardOption().SetVisibleGrid2(250000);
  board.db.RefreshBoardExtents();
  board.db.DrawGrids();
  const std::string fineFirst = board.Buffer().Text();
  const auto fine = fineFirst.find(FinePen);
  const auto coarse = fineFirst.find(CoarsePen);
  ASSERT_NE(fine, std::string::npos);
  ASSERT_NE(coarse, std::string::npos);
  EXPECT_LT(fine, coarse);

  // Without this the fine pen of the first pass would still be found in the text.
  board.Buffer().Clear();
  board.db.GetBoardOption().SetVisibleGrid2(200000);
  board.db.RefreshBoardExtents();
  board.db.DrawGrids();
  const std::string equal = board.Buffer().Text();
  EXPECT_EQ(equal.find(FinePen), std::string::npos);
  EXPECT_NE(equal.find(CoarsePen), std::string::npos);
}

TEST(BrevanDatabaseDraw, BackgroundThenBoardArea) {
  DrawBoard board;
  board.db.GetSystemColor().SetBoardAreaColor(RGB(0, 64, 0));
  board.db.DrawBackground();
  const std::vector<std::string> drawn = FillShapeTestContext::Drawn(board.Buffer());
  // The board measures 100 by 50 pixels and rows count downwards, so its area covers rows 50 to
  // 100 at the left of the 200 by 100 canvas. The border is drawn one pixel outside it, and the
  // area is filled after the border.
  const std::vector<std::string> expected = {"FillRect 0 0 200 100", "Rectangle -1 49 101 101",
                                             "FillRect 0 50 100 100"};
  EXPECT_EQ(drawn, expected);
  // Ties the fill to its colour: the board area brush must be the one set directly before that
  // rectangle.
  EXPECT_NE(board.Buffer().Text().find("Brush " + std::to_string(RGB(0, 64, 0)) + " Solid\nFillRect 0 50"),
            std::string::npos);

  board.Buffer().Clear();
  board.db.GetBoardOption().SetDisplaySheet(0);  // no border
  board.db.DrawBackground();
  EXPECT_EQ(CountStarting(board.Buffer(), "Rectangle"), 0);
}

}  // namespace
}  // namespace board
