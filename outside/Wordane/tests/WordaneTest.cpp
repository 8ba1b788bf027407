/*
 * Pins down, with tables of inputs and expected results, how typed text is trimmed, checked,
 * turned into numbers and lengths, and shown again. Texts come in two forms: counted ones, with
 * the length in byte 0 and the characters from byte 1, and zero-terminated ones. Several helpers
 * edit a counted text in place, so a test builds a copy from a literal, runs the helper on it and
 * reads back as many characters as the length byte then gives. Refused input is mostly shown by
 * values set beforehand, such as -1, 77 or "-", that must come back unchanged.
 */
#include "outside/Wordane/Wordane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// One row: the length byte before the call, the count returned, and the length byte after it.
struct CountCase {
  std::uint8_t length;
  std::uint8_t count;
  std::uint8_t lengthAfter;
};

TEST(GetStrLenTest, GivesTheLengthPlusOneAndCutsALongestTextSoItsCountFits) {
  // The count is the length plus one, so 254 gives 255, the largest value a byte holds. A length
  // of 255 would need 256; it is cut to 254 in the text itself and 255 is returned.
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

// The text must have at most 255 characters: the length byte would wrap beyond that, while the
// copy would still write them all. The rest of the array stays zero.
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
  // Six characters with three blanks at the end leave a length of 3: the blank between a and b
  // stays.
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
  // The accepted rows put the limit on the distance between the two ends: 0..65535 and 65536..1
  // are both 65535 apart and pass, while 0..65536 is refused. A range may run downward, and first
  // and last keep the written order. A missing base, a single dot, a letter in the range or text
  // after the bracket makes the name no bus.
  const Case cases[] = {
      {"D[0..7]", 1, 1, 0, 7, "D"},          {"ADDR[15..0]", 1, 1, 15, 0, "ADDR"},
      {"GND", 6, 0, -1, -1, "-"},             {"", 0, 0, -1, -1, "-"},
      {"[0..7]", 0, 0, -1, -1, "-"},          {"D[0.7]", 0, 0, -1, -1, "-"},
      {"D[a..7]", 0, 0, -1, -1, "-"},         {"D[0..7]x", 0, 0, -1, -1, "-"},
      {"D[1234567890..1]", 0, 0, -1, -1, "-"}, {"D[0..65535]", 1, 1, 0, 65535, "D"},
      {"D[65536..1]", 1, 1, 65536, 1, "D"},   {"D[0..65536]", 0, 0, -1, -1, "-"},
      {"D[999999999..0]", 0, 0, -1, -1, "-"},
  };
  for (const Case& c : cases) {
    // Values that no accepted row gives, so a refused name proves that the outputs were not
    // touched.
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
  // The value selects the unit: it is the number of coordinate units in one of it. A value that
  // matches none, here 0, gives an empty name but still a rounding of 1000.
  const Case cases[] = {{10000, "Mils", 1000}, {10000000, "In", 1000000}, {393700, "mm", 10000},
                        {3937000, "cm", 100000}, {393700000, "m", 10000000}, {0, "", 1000}};
  for (const Case& c : cases) {
    char name[3] = "?";  // too short for "Mils": cut, still terminated
    std::int32_t rounding = 0;
    GetUnitName(name, sizeof name, &rounding, c.value);
    // Three bytes hold two characters and the terminator, so "Mils" comes back as "Mi", while "mm"
    // and "m" fit whole.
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
  // Only digits that end the text count as the number: "R1A" ends in a letter, so it stays whole
  // and the number keeps its -1. A number too large for 32 bits is held at INT32_MAX, and "12"
  // leaves an empty letter part.
  const Case cases[] = {{"R12", 1, "R", 12},  {"U", 0, "U", -1},     {"12", 1, "", 12},
                        {"R1A", 0, "R1A", -1}, {"C99999999999", 1, "C", INT32_MAX}};
  for (const Case& c : cases) {
    char buffer[32];
    // The split shortens the text in place, so it needs a writable copy; each designator in the
    // table is far shorter than 32 bytes.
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
  // Styles 0 to 17 have names; 18 is the first without one and must clear what the previous call
  // left in the buffer.
  Sch_SetStrByByte(buffer, 13, 18);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(Sch_StrHashTOInt("orcad e", 13), 17);
  EXPECT_EQ(Sch_StrHashTOInt("Letter", 13), 10);
  // An unknown name gives 0, which is also the index of "A4", so the result alone does not tell
  // the two apart.
  EXPECT_EQ(Sch_StrHashTOInt("A9", 13), 0);
  // The way back works only while the 18 names differ from each other, since a repeated name could
  // give just one index.
  for (std::uint8_t style = 0; style < 18; ++style) {
    Sch_SetStrByByte(buffer, 13, style);
    EXPECT_EQ(Sch_StrHashTOInt(buffer, 13), style);
  }
}

TEST(WordaneTextTest, BracketsAndFileNames) {
  char out[16];
  // The result tells whether a bracket was found; the text is copied in both cases.
  EXPECT_EQ(Sch_GetStrBeforeBracket(out, sizeof out, "U1(Sheet1)"), 1);
  EXPECT_STREQ(out, "U1");
  EXPECT_EQ(Sch_GetStrBeforeBracket(out, sizeof out, "U1"), 0);
  EXPECT_STREQ(out, "U1");
  EXPECT_EQ(IsLegalFileName("/home/x/Board.PCF", ".PCF"), 1);
  // Either kind of slash separates folders, and the extension matches in any case. A name that is
  // nothing but the extension is refused.
  EXPECT_EQ(IsLegalFileName("C:\\x\\board.pcf", ".PCF"), 1);
  EXPECT_EQ(IsLegalFileName("/home/x/.PCF", ".PCF"), 0);
  EXPECT_EQ(IsLegalFileName("/home/x/Board.txt", ".PCF"), 0);
  EXPECT_EQ(IsLegalFileName("/home/x/Bo?rd.PCF", ".PCF"), 0);
}

}  // namespace

namespace typed {

using Counted = std::array<std::uint8_t, kWordaneCountedTextSize>;

Counted Text(std::string_view value) {
  Counted text{};
  text[0] = static_cast<std::uint8_t>(value.size());
  std::copy(value.begin(), value.end(), text.begin() + 1);
  return text;
}

// Goes by the length byte and not by a terminator, so characters left behind a shortened length do
// not show up in the result.
std::string Value(const Counted& text) { return std::string(text.begin() + 1, text.begin() + 1 + text[0]); }

TEST(WordaneTypedTest, TrailingSpacesNumberPartAndNumberText) {
  struct Case {
    const char* typed;
    const char* trimmed;   // after DeleteStringLastAllSpace
    const char* number;    // after GetString and SaveNumber
  };
  // The last column is the result of the whole chain. "2E-1mm" loses its unit and becomes "2E-1",
  // which is written out as "0.2"; "1 000 " loses its last blank in the first step and the inner
  // one later. Leading blanks outlast the trimming, which works on the end only, tabs included.
  const Case cases[] = {
      {"12.5mil  ", "12.5mil", "12.5"},
      {"  -3 mm", "  -3 mm", "-3"},
      {"1.5e3", "1.5e3", "1500"},
      {"2E-1mm", "2E-1mm", "0.2"},
      {"   ", "", "00"},  // no number: the mark the dialogs test for
      {"", "", "00"},
      {"abc", "abc", "00"},
      {"1 000 ", "1 000", "1000"},
      {"12.5Mils\t", "12.5Mils", "12.5"},
      {"-.5 mm", "-.5 mm", "-0.5"},
      {"1e", "1e", "1"},     // the number part ends at a letter that starts no exponent
      {"0x10", "0x10", "0"},
      {"+-1", "+-1", "00"},
      {"007", "007", "7"},
      {"-0.0", "-0.0", "0"},  // every zero is "0"
      {"000", "000", "0"},
      {"+12.500", "+12.500", "12.5"},
      {"1e-300", "1e-300", "1e-300"},  // too long written out: kept
  };
  for (const Case& c : cases) {
    Counted text = Text(c.typed);
    DeleteStringLastAllSpace(text.data());
    EXPECT_EQ(Value(text), c.trimmed) << c.typed;
    // Works on the already trimmed text, and SaveNumber on what this leaves: all three steps share
    // one buffer, so their order is part of the test.
    GetString(text.data());
    SaveNumber(text.data());
    EXPECT_EQ(Value(text), c.number) << c.typed;
  }
  // Null must be accepted by all three without a crash; there is no result to compare.
  DeleteStringLastAllSpace(nullptr);
  GetString(nullptr);
  SaveNumber(nullptr);
}

TEST(WordaneTypedTest, NumberChecks) {
  struct Case {
    const char* text;
    std::int32_t number;
    std::int32_t whole;
  };
  // A whole number must also fit 32 signed bits: 2147483647 passes and 2147483648 is only a
  // number. A point or an exponent rules out a whole number even when the value is one, as in "3."
  // and "1e3". Too large an exponent is no number, but "1e-9999", which is too small, still is.
  const Case cases[] = {
      {"12", 1, 1},          {"-7", 1, 1},         {" +3 ", 1, 1},        {"1.5", 1, 0},
      {".5", 1, 0},          {"1e3", 1, 0},        {"", 0, 0},            {"-", 0, 0},
      {"12mil", 0, 0},       {"1,5", 0, 0},        {"2147483647", 1, 1},  {"2147483648", 1, 0},
      {"-2147483648", 1, 1}, {"-2147483649", 1, 0}, {"0x10", 0, 0},       {"3.", 1, 0},
      {".", 0, 0},           {"1e99999", 0, 0},    {"1e-9999", 1, 0},     {"INF", 0, 0},
      {"00", 1, 1},          {"99999999999999999999", 1, 0},
      {"3.6E9999999999999999999999999999999999999999", 0, 0},  // an exponent too long to count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLegitimationNumber(c.text), c.number) << c.text;
    // The no-number mark "00" is the one number that the dialogs' checks refuse.
    const std::int32_t vector = std::string_view(c.text) == "00" ? 0 : c.number;
    EXPECT_EQ(IsLegitimationVectorNumber(c.text), vector) << c.text;
    EXPECT_EQ(IsLegalRealNumber(c.text), vector) << c.text;
    EXPECT_EQ(IsLegitimationIntNumber(c.text), c.whole) << c.text;
    const std::string_view text(c.text);
    // IsLegitimationNumberInt takes no sign. The check of the second character is for " +3 ",
    // where a blank stands before the plus.
    const bool signless = !text.starts_with('-') && !text.starts_with('+') && !(text.size() > 1 && text[1] == '+');
    EXPECT_EQ(IsLegitimationNumberInt(c.text), signless ? c.whole : 0) << c.text;
  }
  // The list compiles only while the five checks have the same signature.
  for (auto check : {IsLegitimationNumber, IsLegitimationVectorNumber, IsLegalRealNumber, IsLegitimationIntNumber,
                     IsLegitimationNumberInt})
    EXPECT_EQ(check(nullptr), 0);
}

TEST(WordaneTypedTest, TypedLengthsInTheCurrentOrTheirOwnUnit) {
  struct Case {
    const char* typed;
    std::int32_t factor;
    std::int32_t length;        // PCB_GetLocationXY, current value 77
    std::int32_t signedLength;  // PCB_GetZhengFuLocationXY
  };
  // The factor is the number of coordinate units in one typed unit, and a unit in the text
  // overrides it: "10mil" is 10 * 10000 = 100000 even in a metric dialog. Results beyond 32 bits
  // are held at the nearest end. The unsigned reader answers a negative length with the current
  // value, 77, but takes "-0" as 0.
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
      {"1e-100", kWordaneImperialFactor, 0, 0},
      {"-0", kWordaneImperialFactor, 0, 0},
      {"0.00005", kWordaneImperialFactor, 0, 0},  // a half: to even
      {"0.00015", kWordaneImperialFactor, 2, 2},
      {"0.000050000000000000000000001", kWordaneImperialFactor, 1, 1},  // past the half far to the right
      {"2Mils", kWordaneMetricFactor, 20000, 20000},
      {"1In", kWordaneMetricFactor, 10000000, 10000000},
      {"1cm", kWordaneImperialFactor, 3937000, 3937000},
      {"0.1m", kWordaneImperialFactor, 39370000, 39370000},
      {"1 mils", kWordaneImperialFactor, 10000, 10000},
      {"1mm mm", kWordaneImperialFactor, 77, 77},
      {"mm", kWordaneImperialFactor, 77, 77},
      {"12,5", kWordaneImperialFactor, 77, 77},
      {"1", 0, 77, 77},  // no unit to read it in
  };
  for (const Case& c : cases) {
    Counted text = Text(c.typed);
    EXPECT_EQ(PCB_GetLocationXY(text.data(), c.factor, 77), c.length) << c.typed;
    EXPECT_EQ(PCB_GetZhengFuLocationXY(text.data(), c.factor, 77), c.signedLength) << c.typed;
    EXPECT_EQ(Value(text), c.typed);  // the typed text is left alone
  }
  EXPECT_EQ(PCB_GetLocationXY(nullptr, kWordaneImperialFactor, 5), 5);
  EXPECT_EQ(Sch_GetLocationXY(nullptr, kWordaneImperialFactor, 5), 5);
}

// What a dialog shows reads back, whichever unit the dialog reads it in, to the value
// shown; and what that value shows is the same text. One row per shown value in each
// unit that GetUnitName names.
TEST(WordaneTypedTest, EveryShownValueReadsBackToTheValueItShows) {
  struct Case {
    std::int32_t value;
    std::int32_t factor;
    const char* shown;
    std::int32_t readBack;  // the shown number in coordinate units, to the nearest
  };
  // The unit sets the decimals: the rows show up to three for Mils, four for mm, five for cm and
  // seven for m. For example, 12345 / 393700 = 0.03136 is shown as 0.0314mm, and 0.0314 * 393700 =
  // 12362.18 reads back as 12362.
  const Case cases[] = {
      {12345, 10000, "1.234Mils", 12340},  // 1234.5 rounds to even
      {12355, 10000, "1.236Mils", 12360},
      {393700, 393700, "1mm", 393700},
      {12345, 393700, "0.0314mm", 12362},
      {-50000, 10000, "-5Mils", -50000},
      {2147483647, 10000, "214748.365Mils", 2147483647},  // held at the 32-bit end
      {1968, 393700, "0.005mm", 1968},  // 1968.5 exactly: to even
      {1969, 393700, "0.005mm", 1968},
      {10000000, 10000000, "1In", 10000000},
      {15000000, 10000000, "1.5In", 15000000},
      {3937000, 3937000, "1cm", 3937000},
      {5000, 3937000, "0.00127cm", 5000},
      {393700000, 393700000, "1m", 393700000},
      {123456789, 393700000, "0.3135809m", 123456800},
      {0, 10000, "0Mils", 0},
      {-1, 393700, "0mm", 0},  // no "-0"
      {-2147483648, 393700, "-5454.6194mm", -2147483648},
      {254, 10000, "0.025Mils", 250},
  };
  for (const Case& c : cases) {
    char shown[64];
    FormatLocationXY(shown, sizeof shown, c.value, c.factor);
    EXPECT_STREQ(shown, c.shown) << c.value;
    // The shown text carries its own unit, so the unit of the dialog that reads it must make no
    // difference.
    for (std::int32_t dialogUnit : {kWordaneImperialFactor, kWordaneMetricFactor, c.factor}) {
      Counted text = Text(shown);
      EXPECT_EQ(PCB_GetZhengFuLocationXY(text.data(), dialogUnit, 77), c.readBack) << shown << " " << dialogUnit;
      EXPECT_EQ(Sch_GetLocationXY(text.data(), dialogUnit, 77), c.readBack) << shown << " " << dialogUnit;
      EXPECT_EQ(PCB_GetLocationXY(text.data(), dialogUnit, 77), c.readBack < 0 ? 77 : c.readBack) << shown;
    }
    char again[64];
    // Reading back may move the value, as from 12345 to 12340, but the moved value must show the
    // same text, so repeated opening and closing of a dialog does not drift.
    FormatLocationXY(again, sizeof again, c.readBack, c.factor);
    EXPECT_STREQ(again, c.shown) << c.value;
    // The bare number that GetString and SaveNumber leave is a number, in the shown unit.
    Counted bare = Text(shown);
    GetString(bare.data());
    SaveNumber(bare.data());
    EXPECT_EQ(IsLegitimationVectorNumber(Value(bare).c_str()), 1) << shown;
    // The bare number has lost its unit, so it reads back only with the factor it was shown in.
    EXPECT_EQ(PCB_GetZhengFuLocationXY(bare.data(), c.factor, 77), c.readBack) << shown;
  }
  // Four bytes hold three characters and the terminator, so "1.234Mils" is cut to "1.2". A factor
  // of 0 gives an empty text.
  char cut[4] = "xyz";
  FormatLocationXY(cut, sizeof cut, 12345, 10000);
  EXPECT_STREQ(cut, "1.2");
  FormatLocationXY(cut, sizeof cut, 12345, 0);
  EXPECT_STREQ(cut, "");
}

// The texts that the dialogs treat as no number leave the value as it was: every
// row for the length readers; the rows that hold no number part at all also for
// GetString and SaveNumber, which give the mark "00".
TEST(WordaneTypedTest, TextsWithoutANumberLeaveTheValue) {
  // Rows that the length readers refuse as a whole although they begin with a number, which
  // GetString would keep: "1e" gives "1" and "0x10" gives "0". They skip the check for "00" below.
  const std::string_view numberPart[] = {"1e", "12,5", "1km", "0x10", "1 2"};
  for (const char* typed : {"", "   ", "abc", "Mils", "-", ".", "--1", "mm 1", "1e", "12,5", "1km", "0x10", "1 2",
                            "1.2.3"}) {
    for (std::int32_t unit : {kWordaneImperialFactor, kWordaneMetricFactor}) {
      Counted text = Text(typed);
      EXPECT_EQ(PCB_GetLocationXY(text.data(), unit, 4321), 4321) << typed;
      EXPECT_EQ(PCB_GetZhengFuLocationXY(text.data(), unit, -4321), -4321) << typed;
      EXPECT_EQ(Sch_GetLocationXY(text.data(), unit, 4321), 4321) << typed;
    }
    // The elements are string views, so this compares characters; with plain pointers it would
    // compare addresses.
    if (std::find(std::begin(numberPart), std::end(numberPart), typed) != std::end(numberPart)) continue;
    Counted bare = Text(typed);
    GetString(bare.data());
    SaveNumber(bare.data());
    EXPECT_EQ(Value(bare), "00") << typed;
    EXPECT_EQ(IsLegitimationVectorNumber(Value(bare).c_str()), 0) << typed;
  }
}

TEST(WordaneTypedTest, BlanksAndPaths) {
  Counted text = Text(" R 1\t2 ");
  PCBStr_DeleteSpace(text.data());
  EXPECT_EQ(Value(text), "R12");
  struct Case {
    const char* path;
    const char* name;
    const char* file;
    const char* folder;
  };
  // The folder keeps its last separator, of either kind. DeleteFileName gets the name to remove,
  // and a path shorter than that name, as in the last row, stays as it is.
  const Case cases[] = {
      {"/home/u/Board.Brevan", "Board.Brevan", "Board.Brevan", "/home/u/"},
      {"C:\\Lib\\parts.lib", "parts.lib", "parts.lib", "C:\\Lib\\"},
      {"parts.lib", "parts.lib", "parts.lib", ""},
      {"/home/u/xparts.lib", "parts.lib", "xparts.lib", "/home/u/"},  // not after a separator
      {"/home/u/", "", "", "/home/u/"},
      {"", "a", "", ""},
  };
  for (const Case& c : cases) {
    Counted file = Text(c.path);
    GetFileName(file.data());
    EXPECT_EQ(Value(file), c.file) << c.path;
    // GetFileName has already cut the first copy down to the name, so this step starts from the
    // path again.
    Counted folder = Text(c.path);
    const Counted name = Text(c.name);
    DeleteFileName(folder.data(), name.data());
    EXPECT_EQ(Value(folder), c.folder) << c.path;
  }
}

}  // namespace typed

namespace {

TEST(IntegerToStrTest, GivesTheExactQuotientInItsShortestDecimalForm) {
  struct TCase {
    std::int32_t Value, Divisor;
    const char* Text;
  };
  // The digits are exact and trailing zeros are dropped: -20 / 10000 is "-0.002" and 120000 /
  // 10000 is "12". INT_MIN / -1 does not fit 32 bits and must still come out right; a divisor of 0
  // gives an empty text.
  const TCase cases[] = {
      {0, 10000, "0"},           {123456, 10000, "12.3456"},  {5000, 10000, "0.5"},
      {-20, 10000, "-0.002"},    {120000, 10000, "12"},        {-120000, 10000, "-12"},
      {1, 10000, "0.0001"},      {-1, 10000, "-0.0001"},       {INT_MAX, 10000, "214748.3647"},
      {INT_MIN, 10000, "-214748.3648"}, {7, -2, "-3.5"},      {-7, -2, "3.5"},
      {1, 8, "0.125"},           {INT_MIN, -1, "2147483648"}, {5, 0, ""},
  };
  for (const TCase& c : cases) {
    char text[kWordaneCountedTextSize];
    // Leaves no zero byte in the buffer, so the comparison finds an end only where IntegerToStr
    // wrote one.
    std::memset(text, 'x', sizeof text);
    IntegerToStr(c.Value, c.Divisor, text, sizeof text);
    EXPECT_STREQ(text, c.Text) << c.Value << " / " << c.Divisor;
  }
  // A fraction that does not end is cut to 255 characters; a small buffer cuts the text.
  char text[kWordaneCountedTextSize];
  IntegerToStr(1, 3, text, sizeof text);
  EXPECT_EQ(std::string_view(text), "0." + std::string(253, '3'));
  // Room for three characters: "12.3456" is cut straight after the point, which stays.
  char small[4];
  IntegerToStr(123456, 10000, small, sizeof small);
  EXPECT_STREQ(small, "12.");
}

}  // namespace
