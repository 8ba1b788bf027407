/*
 * Checks that a cursor move goes to the innermost service in scope, that the end of a scope brings
 * the former service back, and that a recording service holds its last position and its ordered
 * moves until cleared.
 */
#include "platform/CursorService.h"

#include <gtest/gtest.h>

namespace {

using platform::CanvasPoint;

TEST(CursorService, MovesGoToTheCurrentServiceAndNowhereWithoutOne) {
  platform::RecordedCursorService outer;
  platform::RecordedCursorService inner;
  platform::SetCursorPos(5, 6);  // no service: nothing to record, nothing breaks
  {
    platform::ScopedCursorService scopeOuter(&outer);
    platform::SetCursorPos(10, 20);
    {
      platform::ScopedCursorService scopeInner(&inner);
      EXPECT_EQ(platform::CurrentCursorService(), &inner);
      platform::SetCursorPos(-3, 7);
    }
    EXPECT_EQ(platform::CurrentCursorService(), &outer);
    platform::SetCursorPos(30, 40);
  }
  EXPECT_EQ(platform::CurrentCursorService(), nullptr);
  EXPECT_EQ(outer.Pos(), (CanvasPoint{30, 40}));
  EXPECT_EQ(outer.Moves(), (std::vector<CanvasPoint>{{10, 20}, {30, 40}}));
  // The move made in the inner scope went to one service, not both.
  EXPECT_EQ(inner.Moves(), (std::vector<CanvasPoint>{{-3, 7}}));
  outer.Clear();
  EXPECT_EQ(outer.Pos(), (CanvasPoint{0, 0}));
  EXPECT_TRUE(outer.Moves().empty());
}

}  // namespace
