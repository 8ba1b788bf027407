// The random user on the schematic editor: the CI share of fixed seeds on the
// user's sheet, the mended findings' scripts replayed, and the replay and
// exploring cases the engine runs on demand.
#include <gtest/gtest.h>

#include <memory>

#include "platform/qt/testing/RandomUser.h"
#include "schematic/editor/testing/SheetRandomUser.h"

namespace schematic::testing {
namespace {

std::unique_ptr<platform::testing::RandomUserTarget> MakeSheetRandomUser() {
  return std::make_unique<TSheetRandomUser>();
}

const std::vector<std::uint64_t> kSeeds = {11, 23, 47};

SUITE_RANDOM_USER_TESTS(SheetRandomUser, MakeSheetRandomUser, kSeeds, 150,
                        RANDOM_USER_REGRESSIONS)

}  // namespace
}  // namespace schematic::testing
