#include "outside/Wordane/Wordane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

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

namespace {

using Counted = std::array<std::uint8_t, kWordaneCountedTextSize>;

Counted Text(std::string_view value) {
  Counted text{};
  text[0] = static_cast<std::uint8_t>(value.size());
  std::copy(value.begin(), value.end(), text.begin() + 1);
  return text;
}

std::string Value(const Counted& text) { return std::string(text.begin() + 1, text.begin() + 1 + text[0]); }

TEST(WordaneTextTest, TrailingSpacesNumberPartAndNumberText) {
  struct Case {
    const char* typed;
    const char* trimmed;   // after DeleteStringLastAllSpace
    const char* number;    // after GetString and SaveNumber
  };
  const Case cases[] = {
      {"12.5mil  ", "12.5mil", "12.5"},
      {"  -3 mm", "  -3 mm", "-3"},
      {"1.5e3", "1.5e3", "1.5e3"},
      {"2E-1mm", "2E-1mm", "2E-1"},
      {"   ", "", ""},
      {"", "", ""},
      {"abc", "abc", ""},
      {"1 000 ", "1 000", "1000"},
  };
  for (const Case& c : cases) {
    Counted text = Text(c.typed);
    DeleteStringLastAllSpace(text.data());
    EXPECT_EQ(Value(text), c.trimmed) << c.typed;
    GetString(text.data());
    SaveNumber(text.data());
    EXPECT_EQ(Value(text), c.number) << c.typed;
  }
  DeleteStringLastAllSpace(nullptr);
  GetString(nullptr);
  SaveNumber(nullptr);
}

TEST(WordaneTextTest, NumberChecks) {
  struct Case {
    const char* text;
    std::int32_t number;
    std::int32_t whole;
  };
  const Case cases[] = {
      {"12", 1, 1},          {"-7", 1, 1},         {" +3 ", 1, 1},        {"1.5", 1, 0},
      {".5", 1, 0},          {"1e3", 1, 0},        {"", 0, 0},            {"-", 0, 0},
      {"12mil", 0, 0},       {"1,5", 0, 0},        {"2147483647", 1, 1},  {"2147483648", 1, 0},
      {"-2147483648", 1, 1}, {"0x10", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLegitimationNumber(c.text), c.number) << c.text;
    EXPECT_EQ(IsLegitimationIntNumber(c.text), c.whole) << c.text;
  }
  EXPECT_EQ(IsLegitimationNumber(nullptr), 0);
  EXPECT_EQ(IsLegitimationIntNumber(nullptr), 0);
}

TEST(WordaneTextTest, UnitNameAndPrecision) {
  Counted unit = Text("xxxx");
  std::int32_t precision = 0;
  GetUnitName(unit.data(), &precision, kWordaneMetricFactor);
  EXPECT_EQ(Value(unit), "mm");
  EXPECT_EQ(precision, 10000);
  GetUnitName(unit.data(), &precision, kWordaneImperialFactor);
  EXPECT_EQ(Value(unit), "mil");
  EXPECT_EQ(precision, 1000);
  GetUnitName(nullptr, nullptr, kWordaneImperialFactor);
}

TEST(WordaneLengthTest, TypedLengthsInTheCurrentOrTheirOwnUnit) {
  struct Case {
    const char* typed;
    std::int32_t factor;
    std::int32_t length;        // PCB_GetLocationXY, current value 77
    std::int32_t signedLength;  // PCB_GetZhengFuLocationXY
  };
  const Case cases[] = {
      {"10", kWordaneImperialFactor, 100000, 100000},
      {"1", kWordaneMetricFactor, 393700, 393700},
      {"2.5", kWordaneMetricFactor, 984250, 984250},
      {"2.5", 1, 2, 2},  // halves round to even
      {"3.5", 1, 4, 4},
      {"10mil", kWordaneMetricFactor, 100000, 100000},
      {"1 MM", kWordaneImperialFactor, 393700, 393700},
      {"1in", kWordaneMetricFactor, 10000000, 10000000},
      {"-5", kWordaneImperialFactor, 77, -50000},
      {"1km", kWordaneImperialFactor, 77, 77},
      {"abc", kWordaneImperialFactor, 77, 77},
      {"", kWordaneImperialFactor, 77, 77},
      {"1e9", kWordaneImperialFactor, INT32_MAX, INT32_MAX},
      {"-1e9", kWordaneImperialFactor, 77, INT32_MIN},
      {"1e100", kWordaneImperialFactor, INT32_MAX, INT32_MAX},
  };
  for (const Case& c : cases) {
    Counted text = Text(c.typed);
    EXPECT_EQ(PCB_GetLocationXY(text.data(), c.factor, 77), c.length) << c.typed;
    EXPECT_EQ(PCB_GetZhengFuLocationXY(text.data(), c.factor, 77), c.signedLength) << c.typed;
    EXPECT_EQ(Value(text), c.typed);  // the typed text is left alone
  }
  EXPECT_EQ(PCB_GetLocationXY(nullptr, kWordaneImperialFactor, 5), 5);
}

}  // namespace
