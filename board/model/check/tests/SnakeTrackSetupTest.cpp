// The serpentine settings: their defaults and setters.
#include <gtest/gtest.h>

#include "board/model/check/SnakeTrackSetup.h"

namespace board {
namespace {

// Setters are expected to store what they are given without clamping: a height of -1 and a gap of
// 0 read back unchanged. `kDiagonal` and `kRightDown` both read back as 1, so neither is the
// default of 0.
TEST(SnakeTrackSetup, DefaultsAndSetters) {
  TSnakeTrackSetup setup;
  EXPECT_EQ(setup.GetWidth(), 800000);
  EXPECT_EQ(setup.GetHeight(), 500000);
  EXPECT_EQ(setup.GetGap(), 400000);
  EXPECT_EQ(setup.GetAngleMode(), 0);
  EXPECT_EQ(setup.GetDirection(), 0);
  setup.SetWidth(120000);
  setup.SetHeight(-1);
  setup.SetGap(0);
  setup.SetAngleMode(TSnakeTrackSetup::kDiagonal);
  setup.SetDirection(TSnakeTrackSetup::kRightDown);
  EXPECT_EQ(setup.GetWidth(), 120000);
  EXPECT_EQ(setup.GetHeight(), -1);
  EXPECT_EQ(setup.GetGap(), 0);
  EXPECT_EQ(setup.GetAngleMode(), 1);
  EXPECT_EQ(setup.GetDirection(), 1);
}

}  // namespace
}  // namespace board
