/*
 * Checks how a board system numbers, copies, removes and boxes its contours, and how a click
 * changes selection flags and the selection list. The click test runs a table of cases, each on a
 * fresh board with a second system that receives the selected contours. The last test checks the
 * decision rule alone, without geometry, so a failure only in the click test points at hit
 * testing, filtering or listing rather than at the rule.
 */
#include "board/model/pour/BoardSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/model/pour/ClickRule.h"
#include "board/model/pour/tests/ContourFixtures.h"
#include "board/model/testing/FillShapeTestContext.h"

namespace board {
namespace {

using testing::MakeContour;
using testing::Square;

TEST(BoardSystemTest, CopyRaisesTheCutCounter) {
  TBoardSystem source;
  // Each contour is a temporary that dies with the statement, so AddCut has to keep its own copy.
  for (int i = 0; i < 3; ++i) source.AddCut(MakeContour(Square(i * 10, 0, i * 10 + 5, 5)).get());
  // Deletion must not lower the counter, which is why 3 is expected with two cuts left.
  source.DeleteCut(1);
  EXPECT_EQ(source.GetCutCounter(), 3);
  TBoardSystem copy;
  copy.Assign(&source);
  ASSERT_EQ(copy.GetOutLineCutCount(), 2);
  // The copied cuts count afresh from 1, although the source had handed out numbers up to 3.
  EXPECT_EQ(copy.GetOutLineCut(0)->GetOutlineNumber(), 1);
  EXPECT_EQ(copy.GetOutLineCut(1)->GetOutlineNumber(), 2);
  EXPECT_EQ(copy.GetBoardOutLine()->GetOutlineNumber(), 1);
  // A fresh system's counter is 0; the next cut must not repeat number 2.
  copy.AddCut(MakeContour(Square(0, 0, 1, 1)).get());
  EXPECT_EQ(copy.GetOutLineCut(2)->GetOutlineNumber(), 3);
  EXPECT_EQ(copy.FindCut(3), copy.GetOutLineCut(2));
}

TEST(BoardSystemTest, RemovedCutStaysAliveAndBoxesJoin) {
  TBoardSystem system;
  // Starts with ones so that the zeros expected below prove GetBox writes the box even when it
  // returns false.
  TRect box{1, 1, 1, 1};
  EXPECT_FALSE(system.GetBox(box));
  EXPECT_EQ(box, (TRect{0, 0, 0, 0}));
  system.AddCut(MakeContour(Square(100, 100, 200, 300)).get());
  system.AddCut(MakeContour(Square(-50, 0, 0, 10)).get());
  std::vector<std::unique_ptr<TPCBBoardOutLine>> copies;
  ASSERT_TRUE(system.GetBox(box, &copies));  // the empty main outline takes no part
  // The order is left, top, right, bottom, with y growing upwards: left -50 and bottom 0 come from
  // the second cut, right 200 and top 300 from the first.
  EXPECT_EQ(box, (TRect{-50, 300, 200, 0}));
  EXPECT_EQ(copies.size(), 2u);
  std::unique_ptr<TPCBBoardOutLine> removed = system.RemoveCutAt(0);
  ASSERT_NE(removed, nullptr);
  // The contour is read after leaving the list, so the removal must hand it over rather than free
  // it.
  EXPECT_EQ(removed->GetLineCount(), 4);
  EXPECT_EQ(system.GetOutLineCutCount(), 1);
  EXPECT_EQ(system.RemoveCutAt(5), nullptr);
}

// A click into the selection system, on a board whose main outline spans
// 100000..900000 and whose one cut spans 300000..500000. The main outline's
// elements are numbered 1..4 from its left side clockwise, so a click on its
// right side hits element 3.
TEST(BoardSystemTest, ClickSelection) {
  // The last point lies inside the main outline but 100000 from the nearest side, far beyond the
  // tolerance of 1000. It must count as a miss, so being inside a board contour is no hit.
  const TPoint onOutline{900000, 700000}, onCut{300000, 400000}, onNothing{700000, 200000};
  struct Row {
    const char* Name;
    std::int32_t Mode;
    std::uint8_t Toggle;
    TPoint Point;
    std::uint8_t SelectedBefore;  // both contours
    std::uint8_t ShapeEn;
    std::uint8_t MainAfter, CutAfter;
    bool MainListed, CutListed;
  };
  // Both contours start in the same state, so one click can show two outcomes. In the repeated
  // outline click the outline is hit and deselected, while the missed cut stays selected and
  // listed.
  const Row rows[] = {
      {"outline clicked", 0, 0, onOutline, 0, 1, 1, 0, true, false},
      {"cut clicked", 0, 0, onCut, 0, 1, 0, 1, false, true},
      {"nothing clicked", 0, 0, onNothing, 0, 1, 0, 0, false, false},
      {"selected outline clicked again", 0, 0, onOutline, 1, 1, 0, 1, false, true},
      {"toggle click on selected cut", 0, 1, onCut, 1, 1, 0, 1, false, true},
      {"selected contours missed stay listed", 0, 0, onNothing, 1, 1, 1, 1, true, true},
      {"selected contours missed with toggle", 0, 1, onNothing, 1, 1, 0, 0, false, false},
      {"other mode selects the cut hit", 2, 0, onCut, 0, 1, 0, 1, false, true},
      {"mode 1 selects all", 1, 0, onNothing, 0, 1, 1, 1, true, true},
      {"mode 1 leaves the selected unlisted", 1, 0, onNothing, 1, 1, 1, 1, false, false},
      {"mode 1 with toggle deselects all", 1, 1, onOutline, 1, 1, 0, 0, false, false},
      {"mode 1 with toggle, none selected", 1, 1, onOutline, 0, 1, 0, 0, false, false},
      {"outlines filtered out", 0, 0, onOutline, 1, 0, 1, 1, false, false},
  };
  for (const Row& r : rows) {
    // Built anew for each row, so a filter setting cannot leak into the next case.
    FillShapeTestContext context;
    context.filter_.SetShapeEn(r.ShapeEn);
    TBoardSystem board;
    Fill(*board.GetBoardOutLine(), Square(100000, 100000, 900000, 900000));
    board.AddCut(MakeContour(Square(300000, 300000, 500000, 500000)).get());
    TPCBBoardOutLine* main = board.GetBoardOutLine();
    TPCBBoardOutLine* cut = board.GetOutLineCut(0);
    // A selection left over from an earlier click, which every click replaces.
    TBoardSystem selection;
    board.SelectInBox(&selection, TRect{0, 1000000, 1000000, 0}, 1, 1);
    // Set after the box selection, so the row's starting state holds whatever that call did to the
    // flags.
    main->SetSelected(r.SelectedBefore);
    cut->SetSelected(r.SelectedBefore);

    board.SelectAt(r.Mode, r.Point, 1000, &selection, r.Toggle);
    EXPECT_EQ(main->GetSelected(), r.MainAfter) << r.Name;
    EXPECT_EQ(cut->GetSelected(), r.CutAfter) << r.Name;
    TPCBBoardOutLine* listedMain = selection.GetBoardOutLine();
    ASSERT_EQ(listedMain->GetLineCount(), r.MainListed ? 4 : 0) << r.Name;
    for (std::int32_t i = 0; i < listedMain->GetLineCount(); ++i)
      EXPECT_EQ(listedMain->GetLine(i), main->GetLine(i)) << r.Name;
    ASSERT_EQ(selection.GetOutLineCutCount(), r.CutListed ? 1 : 0) << r.Name;
    // Compares pointers: the selection must refer to the board's own cut, not to a copy.
    if (r.CutListed) EXPECT_EQ(selection.GetOutLineCut(0), cut) << r.Name;
    // Among these rows only the plain outline click gets here; the others at that point use mode 1
    // or leave the main outline unlisted.
    if (r.Point == onOutline && r.Mode == 0 && r.MainListed) EXPECT_EQ(listedMain->GetActiveNumber(), 3) << r.Name;
  }
}

TEST(ClickRuleTest, Table) {
  using A = pour::TClickAction;
  struct Row {
    std::int32_t mode;
    std::uint8_t toggle;
    bool hit, selected;
    A action;
  };
  // In mode 1 the hit does not matter: toggle deselects what is selected, no toggle selects what
  // is not. In mode 0 a hit on a selected contour deselects it without toggle and keeps it
  // selected with toggle, while a miss does the reverse.
  const std::vector<Row> rows = {
      {1, 1, false, true, A::kDeselect}, {1, 1, true, false, A::kNothing},   {1, 0, false, false, A::kSelect},
      {1, 0, true, true, A::kNothing},   {0, 0, true, false, A::kSelect},    {0, 0, true, true, A::kDeselect},
      {0, 1, true, true, A::kSelect},    {2, 1, false, false, A::kNothing}, {0, 0, false, true, A::kKeepListed},
      {0, 1, false, true, A::kDeselect},
  };
  for (const Row& r : rows) {
    // The toggle is cast for the message because a stream prints an 8-bit integer as a character.
    EXPECT_EQ(pour::ClickAction(r.mode, r.toggle, r.hit, r.selected), r.action)
        << r.mode << " " << int(r.toggle) << " " << r.hit << " " << r.selected;
  }
}

}  // namespace
}  // namespace board
