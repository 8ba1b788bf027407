/*
 * Checks how TMoveMacroBox carries a selection while it is being moved: Load makes outline copies
 * from the selection set, MoveBy and RotateBy change those copies and the moving ends of the
 * flying lines, and Drop or Clear ends the move. The first test uses the frame's own box and a
 * line added to the board, then reads the line back to show that the board data stays put. The
 * other two build a box of their own and hand it flying-line records directly, so no component has
 * to be selected.
 */
#include <gtest/gtest.h>

#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/check/PushRecords.h"
#include "board/model/document/tests/DatabaseFixtures.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"

namespace board {
namespace {

using testing::FrameTest;

TEST_F(FrameTest, MoveBoxLoadsMovesAndTurnsOutlineCopiesOnly) {
  TMoveMacroBox& box = *Frame->MoveBox;
  // An empty set: active, no copies, the centre as it was.
  box.SetCentre({7, 9});
  box.Load(Frame->GetSelectDatabase());
  EXPECT_EQ(box.GetActive(), 1);
  EXPECT_EQ(box.GetCentre(), (TPoint{7, 9}));
  EXPECT_EQ(box.GetPolygonCount() + box.GetContourCount() + box.GetPadOutlineCount() + box.GetTextCount(), 0);

  const TPCBLine line = LineOn(57, {20000000, 20000000}, {30000001, 26000000});
  Db().AddLine(&line);
  Frame->GetSelectDatabase()->AddLineRef(Db().GetLine(0));
  box.Load(Frame->GetSelectDatabase());
  const TRect bounds = Db().GetLine(0)->GetBox();
  // The centre is the midpoint of the loaded line's box, summed in 64 bits so that two large
  // coordinates cannot overflow, and truncated to a whole unit.
  EXPECT_EQ(box.GetCentre(), (TPoint{static_cast<std::int32_t>((std::int64_t{bounds.Left} + bounds.Right) / 2),
                                     static_cast<std::int32_t>((std::int64_t{bounds.Bottom} + bounds.Top) / 2)}));
  ASSERT_GT(box.GetPolygonCount(), 0);
  const TPoint centre = box.GetCentre();
  box.MoveBy(1000, -2000);
  EXPECT_EQ(box.GetCentre(), (TPoint{centre.X + 1000, centre.Y - 2000}));
  EXPECT_EQ(box.GetMoving(), 0);
  const TRect moved = box.GetDrawBox();
  EXPECT_EQ(moved.Left, bounds.Left + 1000);
  EXPECT_EQ(moved.Bottom, bounds.Bottom - 2000);
  // The board did not move.
  EXPECT_EQ(Db().GetLine(0)->GetStartPoint(), (TPoint{20000000, 20000000}));

  // The angle wraps at a full turn: four quarter turns read 0 again, and 350 + 20 = 370 reads 10.
  for (int i = 0; i < 4; ++i) box.RotateBy(90);
  EXPECT_DOUBLE_EQ(box.GetAngle(), 0.0);
  box.RotateBy(350);
  box.RotateBy(20);
  EXPECT_DOUBLE_EQ(box.GetAngle(), 10.0);
  box.Clear();
  EXPECT_EQ(box.GetActive(), 0);
  EXPECT_DOUBLE_EQ(box.GetAngle(), 0.0);
  EXPECT_EQ(box.GetPolygonCount(), 0);
}

TEST_F(FrameTest, MoveBoxDropReanchorsAtMost99FlyingLines) {
  // Both pads are declared outside the loop, so they outlive every box whose records refer to
  // them.
  TElecPad moved;
  moved.SetPosition({1000000, 1000000});
  TElecPad far;
  far.SetPosition({5000000, 2000000});
  // The limit lies between these two counts: with 99 records Drop puts each line's start on the
  // moved pad and its end on the far pad, with 100 the ends stay at {0, 0}.
  for (const std::size_t count : {std::size_t{99}, std::size_t{100}}) {
    TMoveMacroBox box(&Db(), Frame->GetSelectDatabase());
    for (std::size_t i = 0; i < count; ++i) {
      auto record = std::make_unique<TPadLocRecord>();
      record->SetMode(kLinkFixed);
      record->SetMovedPad(&moved);
      record->SetFarPad(&far);
      record->GetFly()->SetStartPoint({0, 0});
      record->GetFly()->SetEndPoint({0, 0});
      box.GetFlyRecords().push_back(std::move(record));
    }
    box.Load(Frame->GetSelectDatabase());
    box.Drop();
    EXPECT_EQ(box.GetActive(), 0);
    const bool anchored = count < 100;
    for (const auto& record : box.GetFlyRecords()) {
      const TPoint start = anchored ? moved.GetPosition() : TPoint{0, 0};
      const TPoint end = anchored ? far.GetPosition() : TPoint{0, 0};
      EXPECT_EQ(record->GetFly()->GetStartPoint(), start) << count;
      EXPECT_EQ(record->GetFly()->GetEndPoint(), end) << count;
    }
    // No component selected: no flying-line box, records or not.
    TRect flies{0, 0, 0, 0};
    EXPECT_FALSE(box.GetFlyBox(flies));
    box.ClearFlyRecords();
    EXPECT_TRUE(box.GetFlyRecords().empty());
  }
}

TEST_F(FrameTest, MoveBoxFlyingLinesFollowTheMovingPad) {
  TElecPad moved;
  moved.SetPosition({1000000, 1000000});
  TElecPad far;
  far.SetPosition({9000000, 1000000});
  TMoveMacroBox box(&Db(), Frame->GetSelectDatabase());
  auto record = std::make_unique<TPadLocRecord>();
  record->SetMode(kLinkFixed);
  record->SetMovedPad(&moved);
  record->SetFarPad(&far);
  record->GetFly()->SetStartPoint(moved.GetPosition());
  record->GetFly()->SetEndPoint(far.GetPosition());
  box.GetFlyRecords().push_back(std::move(record));
  box.SetCentre({0, 0});
  box.MoveBy(500, 700);
  EXPECT_EQ(box.GetFlyRecords()[0]->GetFly()->GetStartPoint(), (TPoint{1000500, 1000700}));
  EXPECT_EQ(box.GetFlyRecords()[0]->GetFly()->GetEndPoint(), far.GetPosition());
  // MoveBy shifts the centre along with the copies, so it is set back here to turn about the
  // origin; a quarter turn maps (x, y) to (-y, x), hence {1000500, 1000700} becomes {-1000700,
  // 1000500}.
  box.SetCentre({0, 0});
  box.RotateBy(90);
  EXPECT_EQ(box.GetFlyRecords()[0]->GetFly()->GetStartPoint(), (TPoint{-1000700, 1000500}));
}

}  // namespace
}  // namespace board
