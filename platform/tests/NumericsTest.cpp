/*
 * Pins down the arithmetic helpers at their edges: ties, values beyond the integer range, negative
 * operands and very large angles. The expected values follow the x87 style of long double with a
 * 64-bit mantissa, so the tests need a platform where long double has that format.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Numerics.h"

using platform::Extended;

TEST(Numerics, RoundTakesHalvesToEven) {
  struct Row {
    Extended in;
    std::int64_t out;
  };
  // A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.5001 is no tie and
  // gives 3.
  const Row rows[] = {{2.5L, 2},   {3.5L, 4},   {-2.5L, -2}, {-3.5L, -4}, {0.5L, 0},   {1.5L, 2},
                      {2.4999L, 2}, {2.5001L, 3}, {-0.5L, 0}, {1e15L + 0.5L, 1000000000000000LL}};
  for (const Row& r : rows) EXPECT_EQ(platform::Round(r.in), r.out) << static_cast<double>(r.in);
}

TEST(Numerics, RoundAndTruncOutOfRangeGiveIndefinite) {
  // Too large, too small and NaN share one result, so even a positive overflow comes back
  // negative.
  EXPECT_EQ(platform::Round(1e30L), INT64_MIN);
  EXPECT_EQ(platform::Round(NAN), INT64_MIN);
  EXPECT_EQ(platform::Trunc(-1e30L), INT64_MIN);
}

TEST(Numerics, RoundToIntKeepsLow32Bits) {
  // 2147483648 fits in 64 bits; its low half is 0x80000000, which is INT32_MIN when read as
  // signed.
  EXPECT_EQ(platform::RoundToInt(2147483648.0L), INT32_MIN);
  EXPECT_EQ(platform::RoundToInt(-7.5L), -8);
}

TEST(Numerics, TruncDivModGoTowardZero) {
  EXPECT_EQ(platform::Trunc(2.9L), 2);
  EXPECT_EQ(platform::Trunc(-2.9L), -2);
  EXPECT_EQ(platform::Div(-7, 2), -3);
  EXPECT_EQ(platform::Mod(-7, 2), -1);
  // An arithmetic right shift would give -3 here, since it rounds down.
  EXPECT_EQ(platform::Half(-5), -2);
  EXPECT_EQ(platform::Half(5), 2);
}

TEST(Numerics, ExtendedCarriesSixtyFourBitMantissa) {
  // 2^63 + 1 is exact in the extended real and lost in a double.
  const Extended big = 9223372036854775808.0L + 1.0L;
  EXPECT_NE(big, static_cast<Extended>(static_cast<double>(big)));
}

TEST(Numerics, SineAndCosineOfHugeArgumentsAreZero) {
  // 1e19 lies above 2^63, about 9.22e18, and from there the result is exactly zero for the cosine
  // too.
  EXPECT_EQ(platform::Sin(1e19L), 0.0L);
  EXPECT_EQ(platform::Cos(-1e19L), 0.0L);
  for (const double x : {1.0, -2.5, 3.14159265357, 1000.0}) {
    EXPECT_NEAR(static_cast<double>(platform::Sin(x)), std::sin(x), 1e-15) << x;
    EXPECT_NEAR(static_cast<double>(platform::Cos(x)), std::cos(x), 1e-15) << x;
  }
  // Below 2^63 the processor still reduces the argument (with its own precision).
  EXPECT_LE(std::fabs(static_cast<double>(platform::Cos(1e18L))), 1.0);
  EXPECT_NE(platform::Cos(1e18L), 0.0L);
}
