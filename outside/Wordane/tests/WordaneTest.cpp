#include "outside/Wordane/Wordane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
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

std::array<std::uint8_t, kWordaneCountedTextSize> Counted(std::string_view text) {
  std::array<std::uint8_t, kWordaneCountedTextSize> counted{};
  counted[0] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), counted.begin() + 1);
  return counted;
}

TEST(WordaneTextTest, LengthsAndTrailingSpaces) {
  EXPECT_EQ(GetStrLength("abc"), 3);
  EXPECT_EQ(GetStrLength(""), 0);
  EXPECT_EQ(GetStrLength(nullptr), 0);
  auto text = Counted("a b   ");
  DeleteStringLastAllSpace(text.data());
  EXPECT_EQ(text[0], 3);
  auto blanks = Counted("   ");
  DeleteStringLastAllSpace(blanks.data());
  EXPECT_EQ(blanks[0], 0);
}

TEST(WordaneTextTest, BusNamesAndNetLabelKinds) {
  struct Case {
    const char* name;
    std::int32_t kind, result, first, last;
    const char* base;
  };
  const Case cases[] = {
      {"D[0..7]", 1, 1, 0, 7, "D"},          {"ADDR[15..0]", 1, 1, 15, 0, "ADDR"},
      {"GND", 6, 0, -1, -1, "-"},             {"", 0, 0, -1, -1, "-"},
      {"[0..7]", 0, 0, -1, -1, "-"},          {"D[0.7]", 0, 0, -1, -1, "-"},
      {"D[a..7]", 0, 0, -1, -1, "-"},         {"D[0..7]x", 0, 0, -1, -1, "-"},
      {"D[1234567890..1]", 0, 0, -1, -1, "-"},
  };
  for (const Case& c : cases) {
    std::int32_t first = -1, last = -1;
    char base[8] = "-";
    EXPECT_EQ(DisposeBusName(c.name, &first, &last, base, sizeof base), c.result) << c.name;
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(last, c.last) << c.name;
    EXPECT_STREQ(base, c.base) << c.name;
    EXPECT_EQ(GetNetlabelKind(c.name), c.kind) << c.name;
  }
}

TEST(WordaneTextTest, UnitNamesGiveANonZeroRounding) {
  struct Case {
    std::int32_t value;
    const char* name;
    std::int32_t rounding;
  };
  const Case cases[] = {{10000, "Mils", 1000}, {10000000, "In", 1000000}, {393700, "mm", 10000},
                        {3937000, "cm", 100000}, {393700000, "m", 10000000}, {0, "", 1000}};
  for (const Case& c : cases) {
    char name[3] = "?";  // too short for "Mils": cut, still terminated
    std::int32_t rounding = 0;
    GetUnitName(name, sizeof name, &rounding, c.value);
    EXPECT_EQ(std::string(c.name).substr(0, 2), name);
    EXPECT_EQ(rounding, c.rounding);
  }
}

TEST(WordaneTextTest, DesignatorSplitKeepsTheLetterPart) {
  struct Case {
    const char* designator;
    std::int32_t result;
    const char* letters;
    std::int32_t number;
  };
  const Case cases[] = {{"R12", 1, "R", 12},  {"U", 0, "U", -1},     {"12", 1, "", 12},
                        {"R1A", 0, "R1A", -1}, {"C99999999999", 1, "C", INT32_MAX}};
  for (const Case& c : cases) {
    char buffer[32];
    std::strcpy(buffer, c.designator);
    std::int32_t number = -1;
    EXPECT_EQ(GetNumberAndString(buffer, &number), c.result) << c.designator;
    EXPECT_STREQ(buffer, c.letters);
    EXPECT_EQ(number, c.number);
  }
}

TEST(WordaneTextTest, SheetStyleNamesBothWays) {
  char buffer[14];
  Sch_SetStrByByte(buffer, 13, 0);
  EXPECT_STREQ(buffer, "A4");
  Sch_SetStrByByte(buffer, 13, 17);
  EXPECT_STREQ(buffer, "OrCAD E");
  Sch_SetStrByByte(buffer, 13, 18);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(Sch_StrHashTOInt("orcad e", 13), 17);
  EXPECT_EQ(Sch_StrHashTOInt("Letter", 13), 10);
  EXPECT_EQ(Sch_StrHashTOInt("A9", 13), 0);
  for (std::uint8_t style = 0; style < 18; ++style) {
    Sch_SetStrByByte(buffer, 13, style);
    EXPECT_EQ(Sch_StrHashTOInt(buffer, 13), style);
  }
}

TEST(WordaneTextTest, BracketsAndFileNames) {
  char out[16];
  EXPECT_EQ(Sch_GetStrBeforeBracket(out, sizeof out, "U1(Sheet1)"), 1);
  EXPECT_STREQ(out, "U1");
  EXPECT_EQ(Sch_GetStrBeforeBracket(out, sizeof out, "U1"), 0);
  EXPECT_STREQ(out, "U1");
  EXPECT_EQ(IsLegalFileName("/home/x/Board.PCF", ".PCF"), 1);
  EXPECT_EQ(IsLegalFileName("C:\\x\\board.pcf", ".PCF"), 1);
  EXPECT_EQ(IsLegalFileName("/home/x/.PCF", ".PCF"), 0);
  EXPECT_EQ(IsLegalFileName("/home/x/Board.txt", ".PCF"), 0);
  EXPECT_EQ(IsLegalFileName("/home/x/Bo?rd.PCF", ".PCF"), 0);
}

}  // namespace
