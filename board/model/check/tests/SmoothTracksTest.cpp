#include <gtest/gtest.h>

#include "board/model/check/tests/SmoothFixtures.h"

namespace board {
namespace {

TEST(SmoothTracks, Placeholder) {}

}  // namespace
}  // namespace board
