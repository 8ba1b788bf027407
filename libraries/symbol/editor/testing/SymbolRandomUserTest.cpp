// The symbol editor's random user: seeded steps through the main window on the
// sample library and on a new one, checked after every step (see RandomUser.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "libraries/symbol/editor/testing/SymbolRandomUser.h"

namespace symvar::testing {
namespace {

const std::vector<std::uint64_t> kSeeds = {11, 12, 13, 14};

}  // namespace

SUITE_RANDOM_USER_TESTS(SymbolRandomUser, MakeSymbolRandomUser, kSeeds, 150, SYMBOL_RANDOM_USER_SCRIPTS)

}  // namespace symvar::testing
