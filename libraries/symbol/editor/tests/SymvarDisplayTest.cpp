// The built program under a virtual X display.
#include <gtest/gtest.h>

namespace {

TEST(SymvarDisplay, Placeholder) { SUCCEED(); }

}  // namespace
