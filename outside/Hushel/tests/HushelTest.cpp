/*
 * Checks both text routines through tables of named cases, each run by one parameterised test.
 * Every test fills its destination with a marker byte, calls the routine, and compares the whole
 * buffer with an expected one built the same way. A stray write therefore fails the test just as a
 * wrong character does.
 */
#include "outside/Hushel/Hushel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ShortCase {
  const char* name;
  std::string source;
  std::string expected;
};

// GoogleTest finds this by argument type and prints the case name in place of the struct's
// contents.
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class DecryptMessTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(DecryptMessTest, GivesTheStoredBytesAsAShortText) {
  const ShortCase& c = GetParam();
  std::vector<std::uint8_t> destination(kHushelShortBufferSize, 0xAA);
  DecryptMess(c.source.c_str(), destination.data());
  std::vector<std::uint8_t> expected(kHushelShortBufferSize, 0xAA);
  // The longest text kept is 255 bytes, which is also the largest count one byte can hold.
  expected[0] = static_cast<std::uint8_t>(c.expected.size());
  std::copy(c.expected.begin(), c.expected.end(), expected.begin() + 1);
  EXPECT_EQ(destination, expected);  // nothing written past the characters
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecryptMessTest,
    ::testing::Values(ShortCase{"Empty", "", ""},
                      ShortCase{"PlainName", "TopLayer", "TopLayer"},
                      ShortCase{"GbkBytes", "\xB5\xD8\xCF\xDF", "\xB5\xD8\xCF\xDF"},
                      ShortCase{"Longest", std::string(255, 'n'), std::string(255, 'n')},
                      ShortCase{"CutAt255", std::string(300, 'x'), std::string(255, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

struct LongCase {
  const char* name;
  std::string source;
  std::int32_t size;
  std::string expected;  // the bytes written before any terminator
};

// Keeps texts of up to 200000 characters out of the test's messages.
void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

class DecryptMessByArrayCharTest : public ::testing::TestWithParam<LongCase> {};

TEST_P(DecryptMessByArrayCharTest, GivesTheStoredBytesUpToSize) {
  const LongCase& c = GetParam();
  // A size of zero or less becomes 0 here, leaving a one-byte buffer that must keep its marker.
  const std::size_t size = c.size > 0 ? static_cast<std::size_t>(c.size) : 0;
  // One byte beyond `size` shows that nothing is written past it.
  std::string destination(size + 1, 'Z');
  DecryptMessByArrayChar(c.source.c_str(), destination.data(), c.size);
  std::string expected(size + 1, 'Z');
  expected.replace(0, c.expected.size(), c.expected);
  // A terminator is expected only when the text is shorter than `size`, so "ABCD" with size 4
  // leaves the marker byte intact.
  if (c.expected.size() < size) expected[c.expected.size()] = '\0';
  EXPECT_EQ(destination, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecryptMessByArrayCharTest,
    ::testing::Values(LongCase{"Empty", "", 16, ""},
                      LongCase{"PlainNet", "GND_DIGITAL", 16, "GND_DIGITAL"},
                      LongCase{"LongText", std::string(200000, 'L'), kHushelLongTextSize,
                               std::string(kHushelLongTextSize, 'L')},
                      LongCase{"ExactlySize", "ABCD", 4, "ABCD"},
                      LongCase{"ZeroSizeWritesNothing", "ABCD", 0, ""},
                      LongCase{"NegativeSizeWritesNothing", "ABCD", -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
