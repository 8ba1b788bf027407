/*
 * Checks the lowest layer of the DXF import: the reader that turns a file into pairs of group code
 * and value, and the conversions from drawing numbers to database units. The reader tests write a
 * small file, step through it with ReadPair and look at the current pair; a file that cannot be
 * opened is refused by the constructor, a bad number by NumberValue. The conversion tests need no
 * file. Full-scale lengths count 10000000 to the inch, reduced ones 100000, and angles 10000 to
 * the degree.
 */
#include <gtest/gtest.h>

#include "plugins/import/dxf/DXFDrawing.h"
#include "plugins/import/dxf/DXFFileRead.h"
#include "plugins/import/tests/ImportTestSupport.h"

namespace dxfimport {
namespace {

using importtest::TRecordingProgress;
using importtest::WriteScratch;

TEST(DXFFileReadTest, GroupsAreTrimmedAndTheEndGivesEofForEver) {
  const std::string path = WriteScratch("groups.dxf", "  0\r\nSECTION\r\n  2\r\n HEADER \r\n 10\n1.5\n  0\nEOF\n");
  TRecordingProgress progress;
  TDXF_FileRead reader(path, &progress, 20);
  reader.ReadPair();
  EXPECT_EQ(reader.GetCode(), "0");
  EXPECT_EQ(reader.GetValue(), "SECTION");
  reader.ReadPair();
  // The file holds " HEADER ", so Is has to match the trimmed value without regard to case.
  EXPECT_TRUE(reader.Is("2", "header"));
  reader.ReadPair();
  EXPECT_TRUE(reader.IsCode("10"));
  EXPECT_EQ(reader.NumberValue(), 1.5L);
  EXPECT_FALSE(reader.AtEnd());
  // The first pass reads the file's own EOF group. The other two find nothing left and must still
  // report EOF, so a loop waiting for it ends.
  for (int i = 0; i < 3; ++i) {
    reader.ReadPair();
    EXPECT_TRUE(reader.Is("0", "EOF"));
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(DXFFileReadTest, AnEmptyFileGivesEofAtOnceAndAFileWithoutEofLosesItsLastGroup) {
  TDXF_FileRead empty(WriteScratch("empty.dxf", ""), nullptr, 10);
  empty.ReadPair();
  EXPECT_TRUE(empty.Is("0", "EOF"));

  TDXF_FileRead cut(WriteScratch("cut.dxf", "0\nSECTION\n2\nENTITIES"), nullptr, 10);
  cut.ReadPair();
  EXPECT_TRUE(cut.Is("0", "SECTION"));
  cut.ReadPair();
  EXPECT_TRUE(cut.Is("0", "EOF"));
}

TEST(DXFFileReadTest, TheProgressBarTakesTheSizeAndAtMostOneStepPerGroup) {
  struct Case {
    const char* name;
    std::string bytes;
    std::int32_t steps;
    std::int64_t step;  // the bar's step after opening
  };
  const std::string longValue(300, 'x');
  // The 20-byte file is the boundary: 20 / 20 would give 1, but the bar keeps its 10. The long
  // files hold 2 + 300 + 7 = 309 bytes, so the expected steps come out as 15 and 30, remainders
  // dropped.
  const Case cases[] = {
      {"tiny.dxf", "0\nEOF\n", 20, 10},  // 6 bytes: the bar keeps its step
      {"twenty.dxf", std::string(14, ' ') + "0\nEOF\n", 20, 10},
      {"long.dxf", "1\n" + longValue + "\n0\nEOF\n", 20, 306 / 20},
      {"long10.dxf", "1\n" + longValue + "\n0\nEOF\n", 10, 306 / 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRecordingProgress progress;
    TDXF_FileRead reader(WriteScratch(c.name, c.bytes), &progress, c.steps);
    EXPECT_EQ(progress.Maximum, static_cast<std::int64_t>(c.bytes.size()));
    EXPECT_EQ(progress.Step, c.step);
    reader.ReadPair();
    // In long.dxf the first pair alone takes 302 bytes, about twenty steps of 15, yet the bar may
    // move once at most.
    EXPECT_LE(progress.Steps, 1);
  }
}

TEST(DXFFileReadTest, AMissingFileAndANonNumberAreRefusedWithTheirMessages) {
  TRecordingProgress progress;
  try {
    TDXF_FileRead reader("/nonexistent/drawing.dxf", &progress, 20);
    // FAIL returns from the test instead of throwing, so the catch below sees just the reader's
    // own exception.
    FAIL();
  } catch (const TDXFImportError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/drawing.dxf"), std::string::npos);
  }
  EXPECT_EQ(progress.Maximum, 100);  // the bar was never touched

  TDXF_FileRead reader(WriteScratch("nan.dxf", "0\nLINE\n10\n1,5\n0\nEOF\n"), nullptr, 20);
  // Both reads pass, the second one landing on 10/"1,5": the text is converted when NumberValue
  // asks for it, not while reading.
  reader.ReadPair();
  reader.ReadPair();
  try {
    reader.NumberValue();
    FAIL();
  } catch (const TDXFImportError& error) {
    EXPECT_EQ(std::string(error.what()), messages::NotANumber(4, "1,5"));
  }
}

TEST(DXFFileReadTest, ConversionsRoundHalvesToEvenAndBringRadiansIntoOneTurn) {
  TDXFHeaderInfo info;
  EXPECT_EQ(ScaleLength(1, info, false), 10000000.0L);
  EXPECT_EQ(ScaleLength(1, info, true), 100000.0L);
  info.Measurement = 1;
  EXPECT_EQ(platform::Round(ScaleLength(25.4L, info, false)), 10000000);
  std::int32_t value = 0;
  EXPECT_TRUE(FitInt32(2.5L, value));
  EXPECT_EQ(value, 2);
  // The lowest 32-bit value still fits, while 2147483648 is one past the highest and is refused.
  EXPECT_TRUE(FitInt32(-2147483648.0L, value));
  EXPECT_FALSE(FitInt32(2147483648.0L, value));
  EXPECT_FALSE(FitInt32(-3e9L, value));
  EXPECT_EQ(DegreesValue(45.6L), 456000);
  // An exact full turn stays 3600000 and does not become 0. Below, -90 degrees gains a turn to
  // give 270, and 900 degrees loses two to give 180.
  EXPECT_EQ(RadiansValue(2 * 3.14159265358979323846L), 3600000);
  EXPECT_EQ(RadiansValue(-3.14159265357L / 2), 2700000);
  EXPECT_EQ(RadiansValue(5 * 3.14159265357L), 1800000);
  // Old drawings wider than 100 units are millimetre drawings.
  TDXFHeaderInfo old;
  old.ExtMaxX = 150;
  EXPECT_TRUE(old.OldMetricDrawing());
  old.Version = 3;
  EXPECT_FALSE(old.OldMetricDrawing());
}

TEST(DXFFileReadTest, BulgeArcsRunCounterClockwiseAboutTheirCentre) {
  // A half circle from (0,0) to (2,0) with bulge 1 lies below the chord.
  const TBulgeArc half = BulgeToArc({0, 0}, {20000000, 0}, 1.0);
  EXPECT_EQ(half.Centre, (TPoint{10000000, 0}));
  EXPECT_EQ(half.Radius, 10000000);
  // Seen from the centre (1,0), the start vertex lies at 180 degrees and the end vertex at 0, so
  // the counterclockwise run passes through 270, below the chord.
  EXPECT_EQ(half.Start, 1800000);
  EXPECT_EQ(half.End, 0);
  // Bulge 0.5 over the chord (0,0)-(2,0): radius 1.25, centre (1, 0.75).
  const TBulgeArc small = BulgeToArc({0, 0}, {200000, 0}, 0.5);
  // Half the chord is 1, so the arc rises 0.5 * 1 = 0.5 from it; the radius is (1 + 0.25) / (2 *
  // 0.5) = 1.25 and the centre lies 1.25 - 0.5 = 0.75 off the chord.
  EXPECT_EQ(small.Centre, (TPoint{100000, 75000}));
  EXPECT_EQ(small.Radius, 125000);
  // The same bulge negative: the centre mirrors and the angles are exchanged.
  const TBulgeArc negative = BulgeToArc({0, 0}, {200000, 0}, -0.5);
  EXPECT_EQ(negative.Centre, (TPoint{100000, -75000}));
  // Mirroring turns an angle a into -a. The match is exact, with no turn added, so BulgeToArc can
  // return angles below 0.
  EXPECT_EQ(negative.Start, -small.End);
  EXPECT_EQ(negative.End, -small.Start);
  // Coincident vertices: no division by a zero chord.
  const TBulgeArc point = BulgeToArc({5, 5}, {5, 5}, 0.5);
  EXPECT_EQ(point.Radius, 0);
}

}  // namespace
}  // namespace dxfimport
