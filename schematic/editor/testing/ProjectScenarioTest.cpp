// The project, compile and annotation commands through the user's path.
#include <gtest/gtest.h>

namespace schematic::testing {
namespace {}  // namespace
}  // namespace schematic::testing
