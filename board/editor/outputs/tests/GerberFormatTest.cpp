#include <gtest/gtest.h>

#include "board/editor/outputs/GerberFormat.h"
#include "board/editor/outputs/GerberSetup.h"

namespace board {
namespace {

TGerberNumberFormat Format(std::uint8_t units, std::uint8_t format, std::uint8_t zeros) {
  TGerberSetup setup;
  setup.SetUnits(units);
  setup.SetFormat(format);
  setup.SetZeroSuppression(zeros);
  return TGerberNumberFormat::FromSetup(setup);
}

// Digits written by hand from the board units: 1 inch = 10^7 units, 1 unit =
// 254 / 10^8 mm; the last digit rounded half to even.
TEST(GerberFormatTest, NumbersForEverySplitAndZeroSuppression) {
  struct Case {
    std::uint8_t Units, Format, Zeros;
    std::int64_t Value;
    const char* Digits;
  };
  const Case cases[] = {
      // inches 2:4
      {0, 1, 0, 15000000, "015000"},
      {0, 1, 1, 15000000, "15000"},
      {0, 1, 2, 15000000, "015"},
      {0, 1, 0, 0, "000000"},
      {0, 1, 1, 0, "00000"},
      {0, 1, 2, 0, "00"},
      {0, 1, 0, 12345000, "012345"},  // 1.2345 inch exactly, no binary fraction lost
      {0, 1, 0, 1234500, "001234"},   // 0.12345: half to even
      {0, 1, 0, 1235500, "001236"},   // 0.12355: half to even
      {0, 1, 0, 1234501, "001235"},
      // inches 2:3 and 2:5
      {0, 0, 2, 1250000, "00125"},
      {0, 0, 2, 20000000, "02"},
      {0, 0, 0, 3000000, "00300"},
      {0, 0, 1, 3000000, "0300"},
      {0, 2, 0, 12345678, "0123457"},
      {0, 2, 2, 12340000, "01234"},
      {0, 2, 1, 100, "000001"},
      // millimetres 4:2, 4:3, 4:4
      {1, 2, 1, 15000000, "381000"},
      {1, 2, 1, 20000000, "508000"},
      {1, 2, 0, 393700, "00010000"},  // 0.999998 mm
      {1, 1, 0, 393700, "0001000"},
      {1, 0, 0, 393700, "000100"},
      {1, 0, 2, 393700, "0001"},
      {1, 1, 2, 100000, "0000254"},  // 0.254 mm
      {1, 0, 0, 10000, "000003"},    // 0.0254 mm: 2.54 -> 3
      {1, 0, 0, 9842, "000002"},     // 0.02499868 mm
      {1, 2, 2, 1000000000, "2540"},
      // negative values keep their sign
      {0, 1, 0, -15000000, "-015000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.Units) << "/" << int(c.Format) << "/" << int(c.Zeros) << " "
                                      << c.Value);
    EXPECT_EQ(Format(c.Units, c.Format, c.Zeros).Number(c.Value), c.Digits);
  }
}

TEST(GerberFormatTest, CoordinatesBeyondTheIntegerDigitsAreRefused) {
  EXPECT_THROW(Format(0, 1, 0).Number(1000000000), TGerberError);  // 100 inch in 2:4
  EXPECT_NO_THROW(Format(0, 1, 0).Number(999994999));
  EXPECT_THROW(Format(1, 0, 0).Number(4000000000LL), TGerberError);  // 10160 mm in 4:2
}

// Coordinate lines written by hand from the board units (1 inch = 10^7 units): the
// digit limits, negative values and values that round to zero, halves to even,
// repeated words left out (also when two values round to one word) and a refused
// coordinate that writes nothing.
TEST(GerberFormatTest, CoordinateLinesByteForByte) {
  TGerberSetup setup;  // optimised locations
  const TGerberNumberFormat padded = Format(0, 1, 0);  // inch 2:4, no zero suppression
  std::string out;
  TWords w;
  w.Out = &out;
  WriteCoordinate(setup, padded, w, {0, 0}, "D02*", true);
  WriteCoordinate(setup, padded, w, {-500, 1500}, "D01*", false);  // -0.00005 -> 0 unsigned; 0.00015 -> 0.0002
  WriteCoordinate(setup, padded, w, {-1500, 2500}, "D01*", false);  // -0.00015 -> -0.0002; 0.00025 -> 0.0002
  WriteCoordinate(setup, padded, w, {999999499, -999999499}, "D01*", false);  // the largest that fit
  EXPECT_THROW(WriteCoordinate(setup, padded, w, {999999500, 0}, "D01*", false), TGerberError);  // 100.0000
  WriteCoordinate(setup, padded, w, {999999000, 12345678}, "D01*", false);  // 99.9999 again, another value
  w.Forget();
  WriteCoordinate(setup, padded, w, {999999000, 12345678}, "D01*", false);
  EXPECT_EQ(out,
            "X000000Y000000D02*\r\n"
            "Y000002D01*\r\n"
            "X-000002*\r\n"
            "X999999Y-999999*\r\n"
            "Y012346*\r\n"
            "X999999Y012346D01*\r\n");

  // Without the optimisation every line is whole.
  TGerberSetup plain;
  plain.SetOptimizeChangeLocations(0);
  out.clear();
  TWords v;
  v.Out = &out;
  WriteCoordinate(plain, padded, v, {10000, 10000}, "D02*", true);
  WriteCoordinate(plain, padded, v, {10000, 10000}, "D01*", false);
  EXPECT_EQ(out, "X000010Y000010D02*\r\nX000010Y000010D01*\r\n");

  // Millimetres 4:3 with leading zeros suppressed: 393700 units are 0.999998 mm.
  out.clear();
  TWords m;
  m.Out = &out;
  WriteCoordinate(setup, Format(1, 1, 1), m, {-393700, 9842}, "D02*", true);
  EXPECT_EQ(out, "X-1000Y0025D02*\r\n");

  // A region in the default format (trailing zeros suppressed), closed on its first vertex.
  out.clear();
  TWords r;
  r.Out = &out;
  const std::vector<TPoint> triangle{{0, 0}, {15000000, 0}, {15000000, 12345000}};
  WriteRegion(setup, Format(0, 1, 2), r, triangle);
  EXPECT_EQ(out, "G36*\r\nX00Y00D02*\r\nX015D01*\r\nY012345*\r\nX00Y00*\r\nG37*\r\n");
  // A vertex whose X rounds to the word before (1.500004 inch) leaves it out; the
  // next region's first line is whole again, and without the optimisation every
  // line is whole.
  out.clear();
  const std::vector<TPoint> nudged{{0, 0}, {15000000, 0}, {15000040, 12345000}};
  WriteRegion(setup, Format(0, 1, 2), r, nudged);
  WriteRegion(setup, Format(0, 1, 2), r, nudged);
  const std::string region = "G36*\r\nX00Y00D02*\r\nX015D01*\r\nY012345*\r\nX00Y00*\r\nG37*\r\n";
  EXPECT_EQ(out, region + region);
  out.clear();
  TWords p;
  p.Out = &out;
  WriteRegion(plain, Format(0, 1, 2), p, nudged);
  EXPECT_EQ(out, "G36*\r\nX00Y00D02*\r\nX015Y00D01*\r\nX015Y012345D01*\r\nX00Y00D01*\r\nG37*\r\n");
}

TEST(GerberFormatTest, FormatAndModeStatements) {
  EXPECT_EQ(Format(0, 1, 2).FormatStatement(), "%FSTAX24Y24*%");
  EXPECT_EQ(Format(0, 0, 0).FormatStatement(), "%FSDAX23Y23*%");
  EXPECT_EQ(Format(1, 2, 1).FormatStatement(), "%FSLAX44Y44*%");
  EXPECT_EQ(Format(1, 0, 7).FormatStatement(), "%FSTAX42Y42*%");
  EXPECT_EQ(Format(0, 1, 2).ModeStatement(), "%MOIN*%");
  EXPECT_EQ(Format(1, 1, 2).ModeStatement(), "%MOMM*%");
}

TEST(GerberFormatTest, ExactLengthsAndListLengths) {
  EXPECT_EQ(ExactLengthText(100000, 0), "0.01");
  EXPECT_EQ(ExactLengthText(100000, 1), "0.254");
  EXPECT_EQ(ExactLengthText(393700, 1), "0.999998");
  EXPECT_EQ(ExactLengthText(10000000, 0), "1");
  EXPECT_EQ(ExactLengthText(0, 0), "0");
  EXPECT_EQ(ExactLengthText(1, 1), "0.00000254");
  EXPECT_EQ(ListLengthText(100000), "    10.000");
  EXPECT_EQ(ListLengthText(0), "     0.000");
  EXPECT_EQ(ListLengthText(123456789), " 12345.678");
}

TEST(GerberFormatTest, ApertureDefinitionsAndListLines) {
  TDCode round;
  TDCode rect;
  rect.SetShape('R');
  rect.SetXSize(600000);
  rect.SetYSize(400000);
  rect.SetDCodeNumber(11);
  TDCode oblong;
  oblong.SetShape('O');
  oblong.SetXSize(800000);
  oblong.SetYSize(400000);
  oblong.SetDCodeNumber(13);
  TDCode twoSpokes;
  twoSpokes.SetIsRelief(1);
  twoSpokes.SetReliefSpokes(2);
  twoSpokes.SetDiameter(700000);
  twoSpokes.SetXSize(500000);
  twoSpokes.SetYSize(100000);
  twoSpokes.SetReliefBarLength(1050000);
  twoSpokes.SetDCodeNumber(12);
  TDCode fourSpokes = twoSpokes;
  fourSpokes.SetReliefSpokes(4);
  fourSpokes.SetDCodeNumber(14);
  EXPECT_EQ(ApertureDefinition(round, 0), "%ADD10C,0.01*%\r\n");
  EXPECT_EQ(ApertureDefinition(round, 1), "%ADD10C,0.254*%\r\n");
  EXPECT_EQ(ApertureDefinition(rect, 0), "%ADD11R,0.06X0.04*%\r\n");
  EXPECT_EQ(ApertureDefinition(oblong, 1), "%ADD13O,2.032X1.016*%\r\n");
  EXPECT_EQ(ApertureDefinition(twoSpokes, 0),
            "%AMTHD12*\r\n1,1,0.07,0,0*\r\n1,0,0.05,0,0*\r\n21,0,0.105,0.01,0,0, 45*\r\n%\r\n%ADD12THD12*%\r\n");
  EXPECT_EQ(ApertureDefinition(fourSpokes, 0), "%AMTHD14*\r\n7,0,0,0.07,0.05,0.01,45*\r\n%\r\n%ADD14THD14*%\r\n");
  TDCode unknown;
  unknown.SetShape('X');
  EXPECT_EQ(ApertureDefinition(unknown, 0), "");

  EXPECT_EQ(ApertureListLine(round), "D10   " "ROUNDED       " "    10.000  " "    10.000  " "     0.000  " "MULTI \r\n");
  rect.SetUsage('F');
  rect.SetHoleSize(300000);
  EXPECT_EQ(ApertureListLine(rect), "D11   " "RECTANGULAR   " "    60.000  " "    40.000  " "    30.000  " "FLASH \r\n");
  oblong.SetUsage('D');
  EXPECT_EQ(ApertureListLine(oblong), "D13   " "OCTAGONAL      " "    80.000  " "    40.000  " "     0.000  " "LINE  \r\n");
}

TEST(GerberFormatTest, LayerShortCodes) {
  struct Case {
    std::int32_t Code;
    std::uint8_t Kind;
    const char* Short;
  };
  const Case cases[] = {{1, 1, "tl"},  {48, 1, "bl"}, {65, 0, "tp"}, {66, 0, "bp"},    {67, 0, "ts"},
                        {68, 0, "bs"}, {69, 0, "to"}, {70, 0, "bo"}, {71, 0, "dg"},    {72, 0, "dd"},
                        {73, 0, "ko"}, {2, 2, "1"},   {47, 2, "46"}, {4, 3, "p3"},     {6, 4, "mix5"},
                        {49, 49, "m1"}, {52, 49, "m4"}, {64, 49, "m16"}, {30, 0, ""}};
  for (const Case& c : cases) EXPECT_EQ(LayerShortCode(c.Code, c.Kind), c.Short) << c.Code;
}

TEST(GerberFormatTest, NamesCannotOpenOrEndAStatement) {
  EXPECT_EQ(GerberSafeText("a*b%c"), "a_b_c");
  EXPECT_EQ(GerberSafeText("Top \"[x]\" \xC3\xA9"), "Top \"[x]\" \xC3\xA9");
  EXPECT_EQ(GerberSafeText("line\r\nbreak"), "line  break");
}

}  // namespace
}  // namespace board
