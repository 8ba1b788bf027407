#include "outside/Wordane/Wordane.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct CountCase {
  std::uint8_t length;
  std::uint8_t count;
  std::uint8_t lengthAfter;
};

TEST(GetStrLenTest, GivesTheLengthPlusOneAndCutsALongestTextSoItsCountFits) {
  const CountCase cases[] = {{0, 1, 0}, {1, 2, 1}, {126, 127, 126}, {254, 255, 254}, {255, 255, 254}};
  for (const CountCase& c : cases) {
    std::array<std::uint8_t, kWordaneCountedTextSize> text{};
    text.fill('x');
    text[0] = c.length;
    EXPECT_EQ(GetStrLen(text.data()), c.count) << int(c.length);
    EXPECT_EQ(text[0], c.lengthAfter) << int(c.length);
    EXPECT_EQ(text[1], 'x');  // the characters are left alone
  }
  EXPECT_EQ(GetStrLen(nullptr), 0);
}

}  // namespace
