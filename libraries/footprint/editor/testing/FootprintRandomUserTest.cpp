// The random user on the footprint editor: the fixed seeds of CI, the mended
// findings' scripts, and the replay and explore cases (RandomUser.h).
#include <gtest/gtest.h>

#include <memory>

#include "libraries/footprint/editor/testing/FootprintRandomUser.h"

namespace fotrel::testing {
namespace {

std::unique_ptr<platform::testing::RandomUserTarget> MakeFootprintRandomUser() {
  return std::make_unique<TFootprintRandomUser>();
}

const std::vector<std::uint64_t> kFixedSeeds = {1, 2, 3};
constexpr int kStepsPerSeed = 150;

SUITE_RANDOM_USER_TESTS(FootprintRandomUser, MakeFootprintRandomUser, kFixedSeeds, kStepsPerSeed,
                        std::string(SUITE_RANDOM_USER_REGRESSIONS))

}  // namespace
}  // namespace fotrel::testing
