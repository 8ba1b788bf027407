#include <gtest/gtest.h>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

TEST(FrameLifecycleTest, AFreshFrameIsUnbound) {
  EnsureQtApp();
  TImgBrevanFrame frame;
  EXPECT_EQ(frame.DocumentReady, 0);
  EXPECT_EQ(frame.EditEnabled, 1);
  EXPECT_EQ(frame.CornerMode, 1);
}

}  // namespace
}  // namespace board
