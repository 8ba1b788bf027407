#include "board/model/pour/BoardSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/model/pour/ClickRule.h"
#include "board/model/pour/tests/ContourFixtures.h"

namespace board {
namespace {

using testing::MakeContour;
using testing::Square;

TEST(BoardSystemTest, CopyRaisesTheCutCounter) {
  TBoardSystem source;
  for (int i = 0; i < 3; ++i) source.AddCut(MakeContour(Square(i * 10, 0, i * 10 + 5, 5)).get());
  source.DeleteCut(1);
  EXPECT_EQ(source.GetCutCounter(), 3);
  TBoardSystem copy;
  copy.Assign(&source);
  ASSERT_EQ(copy.GetOutLineCutCount(), 2);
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
  TRect box{1, 1, 1, 1};
  EXPECT_FALSE(system.GetBox(box));
  EXPECT_EQ(box, (TRect{0, 0, 0, 0}));
  system.AddCut(MakeContour(Square(100, 100, 200, 300)).get());
  system.AddCut(MakeContour(Square(-50, 0, 0, 10)).get());
  std::vector<std::unique_ptr<TPCBBoardOutLine>> copies;
  ASSERT_TRUE(system.GetBox(box, &copies));  // the empty main outline takes no part
  EXPECT_EQ(box, (TRect{-50, 300, 200, 0}));
  EXPECT_EQ(copies.size(), 2u);
  std::unique_ptr<TPCBBoardOutLine> removed = system.RemoveCutAt(0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetLineCount(), 4);
  EXPECT_EQ(system.GetOutLineCutCount(), 1);
  EXPECT_EQ(system.RemoveCutAt(5), nullptr);
}

TEST(ClickRuleTest, Table) {
  using A = pour::TClickAction;
  struct Row {
    std::int32_t mode;
    std::uint8_t toggle;
    bool hit, selected;
    A action;
  };
  const std::vector<Row> rows = {
      {1, 1, false, true, A::kDeselect}, {1, 1, true, false, A::kNothing},   {1, 0, false, false, A::kSelect},
      {1, 0, true, true, A::kNothing},   {0, 0, true, false, A::kSelect},    {0, 0, true, true, A::kDeselect},
      {0, 1, true, true, A::kSelect},    {2, 1, false, false, A::kNothing}, {0, 0, false, true, A::kKeepListed},
      {0, 1, false, true, A::kDeselect},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(pour::ClickAction(r.mode, r.toggle, r.hit, r.selected), r.action)
        << r.mode << " " << int(r.toggle) << " " << r.hit << " " << r.selected;
  }
}

}  // namespace
}  // namespace board
