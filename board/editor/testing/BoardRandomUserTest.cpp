// The random user on the board editor: seeded steps through the main window on
// the sample board, checked after every step; the kept scripts of mended
// findings replayed; a long exploration over all the boards when asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "board/editor/testing/BoardRandomUser.h"
#include "platform/qt/testing/RandomUser.h"

namespace {

std::unique_ptr<platform::testing::RandomUserTarget> MakeBoardRandomUser() {
  return std::make_unique<board::testing::TBoardRandomUser>();
}

const std::vector<std::uint64_t> kSeeds = {1, 2, 3, 4, 5};

}  // namespace

SUITE_RANDOM_USER_TESTS(BoardRandomUser, MakeBoardRandomUser, kSeeds, 100,
                        SUITE_SOURCE_DIR "/board/editor/testing/data/random-user/")
