/*
 * Checks the conversions between numbers and text in both directions, largely with tables whose
 * name column labels a failure. Formatting rows compare the exact string. Parsing rows check the
 * success flag and also that a refused text leaves the output variable as it was. The last test
 * repeats a few conversions under a locale with a decimal comma, because the results must not
 * depend on the process settings.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/NumberText.h"

using platform::Extended;

namespace {

struct FloatRow {
  const char* name;
  Extended value;
  const char* text;
};

TEST(NumberText, FloatToStrGeneralFormat) {
  // At most 15 significant digits are kept and trailing zeros dropped. Values from 0.0001 to just
  // under 1E15 are written out, others get an exponent without plus sign or padding. The double
  // 0.1 differs from the decimal 0.1 only beyond the 15th digit, so it prints cleanly.
  // 9.9999999999999999 rounds up at that digit and becomes 10.
  const FloatRow rows[] = {
      {"zero", 0.0L, "0"},
      {"negative zero", -0.0L, "0"},
      {"integer", 1000.0L, "1000"},
      {"no trailing zeros", 12.5L, "12.5"},
      {"negative", -0.25L, "-0.25"},
      {"double tenth at 15 digits", static_cast<Extended>(0.1), "0.1"},
      {"third", 1.0L / 3.0L, "0.333333333333333"},
      {"two thirds rounds up", 2.0L / 3.0L, "0.666666666666667"},
      {"smallest fixed", 0.0001L, "0.0001"},
      {"below fixed", 0.00001L, "1E-5"},
      {"scientific with digits", 1.5e-7L, "1.5E-7"},
      {"largest fixed", 999999999999999.0L, "999999999999999"},
      {"above fixed", 1e15L, "1E15"},
      {"large scientific", 1.5e20L, "1.5E20"},
      {"carry into new digit", 9.9999999999999999L, "10"},
  };
  for (const FloatRow& r : rows) EXPECT_EQ(platform::FloatToStr(r.value), r.text) << r.name;
  EXPECT_EQ(platform::FloatToStr(std::numeric_limits<Extended>::infinity()), "INF");
  EXPECT_EQ(platform::FloatToStr(-std::numeric_limits<Extended>::infinity()), "-INF");
  EXPECT_EQ(platform::FloatToStr(std::numeric_limits<Extended>::quiet_NaN()), "NAN");
}

TEST(NumberText, FormatFixedRoundsHalfAwayFromZero) {
  struct Row {
    const char* name;
    Extended value;
    int decimals;
    const char* text;
  };
  // Ties go away from zero, so 2.5 gives 3 and -2.5 gives -3, unlike platform::Round, which takes
  // 2.5 to 2. 0.0005 has no exact binary value, yet it must round as the decimal tie it was
  // written as. The sign is dropped when nothing but zeros remains, and a negative count of
  // decimals acts as 0.
  const Row rows[] = {
      {"three decimals", 12.3456L, 3, "12.346"},
      {"no decimals", 12.3456L, 0, "12"},
      {"pads zeros", 1000.0L, 3, "1000.000"},
      {"half up", 0.0005L, 3, "0.001"},
      {"half up decimal tie", 1.5e-3L, 3, "0.002"},
      {"quarter to one decimal", 0.25L, 1, "0.3"},
      {"half to integer", 2.5L, 0, "3"},
      {"negative half away", -2.5L, 0, "-3"},
      {"rounds to zero without sign", -0.0004L, 3, "0.000"},
      {"carry through nines", 9.9996L, 3, "10.000"},
      {"tiny", 1e-30L, 2, "0.00"},
      {"negative count as zero", 7.6L, -1, "8"},
      {"millimetre of 393700 units", 393700.0L / 393700.0L, 2, "1.00"},
      {"mils of 0.1 mm", 39370.0L / 10000.0L, 3, "3.937"},
  };
  for (const Row& r : rows) EXPECT_EQ(platform::FormatFixed(r.value, r.decimals), r.text) << r.name;
}

TEST(NumberText, FormatFloatPictures) {
  struct Row {
    const char* name;
    const char* format;
    Extended value;
    const char* text;
  };
  // A 0 in the picture forces a digit, a # shows one only when it is needed: 0.5 gives 0.50 with
  // #0.00 but .5 with #.##. The integer part is never cut to the picture's width, as 1234.567
  // shows, and letters around the digits are copied.
  const Row rows[] = {
      {"fixed three", "0.000", 1.23456L, "1.235"},
      {"fixed three pads", "0.000", 2.0L, "2.000"},
      {"optional decimals trimmed", "0.####", 2.5L, "2.5"},
      {"optional decimals none left", "0.####", 3.0L, "3"},
      {"optional decimals rounded", "0.####", 0.123456L, "0.1235"},
      {"hash before zero", "#0.00", 0.5L, "0.50"},
      {"hash before zero large", "#0.00", 1234.567L, "1234.57"},
      {"no integer digit required", "#.##", 0.5L, ".5"},
      {"negative", "0.00", -1.005L, "-1.01"},
      {"rounded to zero has no sign", "0.00", -0.001L, "0.00"},
      {"prefix and suffix", "x0.0mm", 1.25L, "x1.3mm"},
      {"integer picture", "0", 2.5L, "3"},
  };
  for (const Row& r : rows) EXPECT_EQ(platform::FormatFloat(r.format, r.value), r.text) << r.name;
}

TEST(NumberText, IntToStr) {
  EXPECT_EQ(platform::IntToStr(0), "0");
  EXPECT_EQ(platform::IntToStr(-2147483648LL), "-2147483648");
  // The argument is 64 bits wide; cut down to its low 32 bits, this value would print as -1.
  EXPECT_EQ(platform::IntToStr(INT64_MAX), "9223372036854775807");
}

TEST(NumberText, StrToFloatTakesOnlyDecimalNumbers) {
  struct Row {
    const char* name;
    const char* text;
    bool ok;
    Extended value;
  };
  // Digits may be missing on one side of the point but not on both. Hex and INF are refused
  // although the C library's strtold takes them, so the INF that FloatToStr writes cannot be read
  // back. An exponent too large for the type is a failure, not infinity.
  const Row rows[] = {
      {"integer", "12", true, 12.0L},
      {"decimals", "12.5", true, 12.5L},
      {"blanks and sign", "  -0.25 ", true, -0.25L},
      {"leading point", ".5", true, 0.5L},
      {"trailing point", "5.", true, 5.0L},
      {"exponent", "1.5E3", true, 1500.0L},
      {"negative exponent", "25e-1", true, 2.5L},
      {"empty", "", false, 0},
      {"only sign", "-", false, 0},
      {"only point", ".", false, 0},
      {"comma separator", "1,5", false, 0},
      {"trailing text", "12mm", false, 0},
      {"exponent without digits", "1e", false, 0},
      {"hex", "0x10", false, 0},
      {"infinity word", "INF", false, 0},
      {"overflow", "1e99999", false, 0},
  };
  for (const Row& r : rows) {
    // No row expects -7, so finding it afterwards proves that a failed call wrote nothing.
    Extended value = -7;
    EXPECT_EQ(platform::TryStrToFloat(r.text, value), r.ok) << r.name;
    EXPECT_EQ(value, r.ok ? r.value : -7) << r.name;
  }
  EXPECT_EQ(platform::StrToFloat("0.125"), 0.125L);
  // Bad text makes this variant throw where TryStrToFloat returns false.
  EXPECT_THROW(platform::StrToFloat("abc"), std::invalid_argument);
}

TEST(NumberText, TryStrToIntTakesWholeNumbersOfThirtyTwoBits) {
  struct Row {
    const char* name;
    const char* text;
    bool ok;
    std::int32_t value;
  };
  // Hex digits fill the 32-bit pattern, so $FF000004 is 4278190084 unsigned and reads as
  // 4278190084 - 4294967296 = -16777212. Decimal text gets no such wrap: 2147483648 fails. Leading
  // blanks are accepted but a trailing one is not, whereas TryStrToFloat takes both.
  const Row rows[] = {
      {"decimal", "258", true, 258},
      {"negative colour", "-16777212", true, -16777212},
      {"leading blanks and plus", "  +7", true, 7},
      {"dollar hex as signed pattern", "$FF000004", true, -16777212},
      {"0x hex", "0x10", true, 16},
      {"largest", "2147483647", true, INT32_MAX},
      {"smallest", "-2147483648", true, INT32_MIN},
      {"empty", "", false, 0},
      {"only sign", "-", false, 0},
      {"trailing blank", "7 ", false, 0},
      {"decimals", "1.5", false, 0},
      {"word", "red", false, 0},
      {"too large", "2147483648", false, 0},
      {"hex too long", "$100000000", false, 0},
  };
  for (const Row& r : rows) {
    std::int32_t value = -9;
    EXPECT_EQ(platform::TryStrToInt(r.text, value), r.ok) << r.name;
    EXPECT_EQ(value, r.ok ? r.value : -9) << r.name;
  }
}

TEST(NumberText, IgnoresTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because a later setlocale call may overwrite the storage the pointer refers
  // to.
  const std::string saved = old != nullptr ? old : "C";
  // A failed setlocale changes nothing, so skipping here leaves no locale to restore.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale installed";
  // These are EXPECT checks so that a mismatch still reaches the line that restores the locale; an
  // ASSERT would return before it.
  EXPECT_EQ(platform::FormatFixed(1.5L, 2), "1.50");
  EXPECT_EQ(platform::FloatToStr(1.5L), "1.5");
  EXPECT_EQ(platform::StrToFloat("1.5"), 1.5L);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
