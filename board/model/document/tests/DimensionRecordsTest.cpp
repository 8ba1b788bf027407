// Dimension records of the board file: a hand-built record of every kind read and
// written back byte for byte, optional long texts, point lists, the nested value
// text, and damaged records.

#include "board/model/document/DimensionRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "board/model/testing/RecordBytes.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

using testing::TRecordBytes;

using testing::kBoardFormatError;

using testing::BoardReaderOf;

// A value text record body (layout of the text record), with an empty extension.
TRecordBytes TextBody(const char* text) {
  // The layer is 21 and differs from the 13 in LinearBody, so a text that took over the layer of
  // its dimension would fail the check on the linear row.
  return TRecordBytes().U8(1).I32(10).I32(20).U8(0).I32(0).I32(21).Short(text).U8(0).I32(30).I32(40).Long("");
}

// A text nested in a dimension is a whole block of its own: opening tag 0x59, the length-prefixed
// body, closing tag 0x5A. It follows the dimension's body and comes before the dimension's closing
// tag.
TRecordBytes Nested(const char* text) { return TRecordBytes().Block(0x59, TextBody(text), 0x5A); }

// The body ends with its short texts, so a caller can add the long texts or leave them out. Most
// fields hold distinct numbers, which ties a getter to one position: the two bytes of layer are
// 13, and the last four-byte value before the flags is 18.
TRecordBytes LinearBody() {
  return TRecordBytes().I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(900000).I32(11).I32(12).U16(13).I32(14)
      .I32(15).I32(16).I32(17).I32(18).U8(1).U8(1).U8(2).Short("F").Short("P").Short("S");
}

// Every kind: a record as the writer stores it (short texts, then their extensions),
// read and checked on a few fields, then written back to the same bytes.
struct TKindRow {
  // Shown through SCOPED_TRACE, so a failure inside the shared loop names its kind.
  const char* name;
  // Opening tag of the kind. The closing tag is not stored in the row because the loop derives it
  // as open + 1, for example 0x23 and 0x24 for the linear dimension.
  std::uint8_t open;
  // Everything inside the length-prefixed part of the record; the tags and the nested text are
  // added by the loop.
  TRecordBytes body;
  // True for the kinds whose value text must survive the round trip. The datum and the centre mark
  // have false, so their blocks are built without a nested text.
  bool withText;
  // Reads the record after its opening tag, checks it, and writes it back.
  std::function<void(platform::RecordReader&, platform::RecordWriter&)> readCheckWrite;
};

// Wraps one kind's reader type, checks and writer function in a common signature, so that kinds
// with unrelated classes can share one table. Reader has to be named by the caller because it
// appears in no parameter; Check and Write are deduced. Both are captured by value, so the
// returned function stays valid after this call ends.
template <class Reader, class Check, class Write>
std::function<void(platform::RecordReader&, platform::RecordWriter&)> Kind(Check check, Write write) {
  return [check, write](platform::RecordReader& reader, platform::RecordWriter& writer) {
    Reader dimension;
    // ASSERT_TRUE returns from this lambda only. A record that cannot be read skips its checks and
    // its write, and the loop over the rows goes on with the byte comparison and the next kind.
    ASSERT_TRUE(dimension.ReadFromStream(reader, 0)) << reader.ErrorDetail();
    check(dimension);
    write(writer, dimension);
  };
}

// The field checks and the byte comparison complement each other. Comparing bytes alone would miss
// two fields swapped in both the reader and the writer, while the getters cover only some of the
// fields.
TEST(DimensionRecords, EveryKindReadsAndWritesItsRecord) {
  const std::vector<TKindRow> rows = {
      {"linear", 0x23, LinearBody().Long("").Long("").Long(""), true,
       Kind<TOpen_Linear>(
           [](const TOpen_Linear& d) {
             // Coordinates are stored as pairs, x first, so the leading values 1 to 6 form three
             // points: (1, 2), (3, 4) and (5, 6). The first and the last are checked here.
             EXPECT_EQ(d.GetPoint1(), (TPoint{1, 2}));
             EXPECT_EQ(d.GetLocation(), (TPoint{5, 6}));
             EXPECT_EQ(d.GetAngle(), 900000);
             EXPECT_EQ(d.GetLayer(), 13);
             EXPECT_EQ(d.GetExtensionOffset(), 18);
             EXPECT_EQ(d.GetUnit(), 1);
             EXPECT_EQ(d.GetPrecision(), 2);
             // The body is followed by three long texts of count zero. Still reading "F" here
             // shows that an empty long text does not wipe out the short one.
             EXPECT_EQ(d.GetTextFormat(), "F");
             EXPECT_EQ(d.GetSuffix(), "S");
             // The text comes from the nested block after the body, so this also proves that
             // reading goes on past the length-prefixed part.
             EXPECT_EQ(d.GetText()->GetText(), "V");
             EXPECT_EQ(d.GetText()->GetLayer(), 21);
           },
           WriteLinearBlock)},
      {"angular", 0x25,
       TRecordBytes().I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(7).I32(8).I32(9).I32(10).U16(11).I32(12).I32(13)
           .I32(14).I32(15).I32(16).I32(17).U8(8).U8(1).U8(1).U8(3).I32(18).I32(2).I32(19).I32(20).Short("P")
           .Short("S").Short("X").Short("F").Long("").Long("").Long("").Long(""),
       true,
       Kind<TOpen_Angular>(
           [](const TOpen_Angular& d) {
             // The ten leading values are five points, so the fourth is (7, 8) and the fifth (9,
             // 10).
             EXPECT_EQ(d.GetRef3(), (TPoint{7, 8}));
             EXPECT_EQ(d.GetLocation(), (TPoint{9, 10}));
             EXPECT_EQ(d.GetTextPosition(), 8);
             // The sector is the second of the four values after the flag bytes (18, 2, 19, 20);
             // the line width and the arrow size checked next are the third and fourth.
             EXPECT_EQ(d.GetSector(), 2);
             EXPECT_EQ(d.GetExtensionLineWidth(), 19);
             EXPECT_EQ(d.GetArrowSize(), 20);
             // The texts of this kind are stored as prefix, suffix, third text and format, whereas
             // the linear dimension stores its format first. A reader shared between the two would
             // mix them up.
             EXPECT_EQ(d.GetText3(), "X");
           },
           WriteAngularBlock)},
      {"radial", 0x27,
       TRecordBytes().I32(5).U8(3).I32(7).I32(1).I32(2).U16(3).I32(450000).I32(4).I32(5).I32(6).I32(7).I32(8).I32(9)
           .I32(10).U8(1).U8(0).U8(2).U8(2).Short("F").Short("P").Short("S").Short("X").Long("").Long("").Long("")
           .Long(""),
       true,
       Kind<TOpen_Radial>(
           [](const TOpen_Radial& d) {
             // The attached shape stays as stored; nothing checks that it exists.
             EXPECT_EQ(d.GetMeasuredId(), 5);
             // The kind is a single byte between two four-byte numbers, the id 5 and the net id 7.
             // Reading it with another width would shift every later field.
             EXPECT_EQ(d.GetMeasuredKind(), 3);
             EXPECT_EQ(d.GetMeasuredNetId(), 7);
             EXPECT_EQ(d.GetAngleStep(), 450000);
             EXPECT_EQ(d.GetPickPoint(), (TPoint{8, 9}));
             EXPECT_EQ(d.GetTextPosition(), 2);
           },
           [](platform::RecordWriter& w, const TOpen_Radial& d) { WriteRadialBlock(w, d); })},
      {"leader with 3 points", 0x29,
       TRecordBytes().U8(1).I32(2).I32(3).I32(4).U16(5).U8(2).I32(6).I32(7).I32(8).U8(1).U16(3).I32(1).I32(2).I32(3)
           .I32(4).I32(5).I32(6),
       true,
       Kind<TOpen_Leader>(
           [](const TOpen_Leader& d) {
             EXPECT_EQ(d.GetShape(), 2);
             EXPECT_EQ(d.GetPickGap(), 8);
             // This has to be an ASSERT: with fewer than three points the lambda returns here
             // instead of indexing past the end of the list below.
             ASSERT_EQ(d.GetPointCount(), 3);
             EXPECT_EQ(d.GetPoints()[2], (TPoint{5, 6}));
           },
           WriteLeaderBlock)},
      {"datum", 0x2B,
       TRecordBytes().I32(1).I32(2).U16(3).I32(4).I32(5).U8(1).I32(6).I32(7).I32(8).U8(1).U8(2).U8(3).U16(1).I32(9)
           .I32(10).Short("P").Short("S").Short("X").Long("").Long("").Long(""),
       false,
       Kind<TOpen_Datum>(
           [](const TOpen_Datum& d) {
             // The base point follows the two bytes of layer, so a layer read as four bytes would
             // spoil it.
             EXPECT_EQ(d.GetBase(), (TPoint{4, 5}));
             EXPECT_EQ(d.GetAutoBase(), 1);
             EXPECT_EQ(d.GetTextLineWidth(), 8);
             // The point list sits between the fixed fields and the texts. With a count of 1 it
             // takes eight bytes, and the prefix "P" is found only if exactly those are consumed.
             EXPECT_EQ(d.GetPoints().at(0), (TPoint{9, 10}));
             EXPECT_EQ(d.GetPrefix(), "P");
           },
           WriteDatumBlock)},
      {"baseline", 0x2D,
       TRecordBytes().I32(1).I32(2).I32(3).U16(4).I32(5).I32(6).I32(7).I32(8).I32(9).U8(1).U8(2).U8(3).U8(1).U16(1)
           .I32(11).I32(12).Short("F").Short("P").Short("S").Short("X").Long("").Long("").Long("").Long(""),
       true,
       Kind<TOpen_Baseline>(
           [](const TOpen_Baseline& d) {
             // The five values after the layer are 5 to 9, and the arrow length is the second of
             // them.
             EXPECT_EQ(d.GetArrowLength(), 6);
             EXPECT_EQ(d.GetArrowPosition(), 1);
             EXPECT_EQ(d.GetPoints().at(0), (TPoint{11, 12}));
             EXPECT_EQ(d.GetText4(), "X");
           },
           WriteBaselineBlock)},
      {"centre mark", 0x2F, TRecordBytes().I32(1).I32(2).I32(3).I32(4).I32(5).U8(1).U16(6), false,
       Kind<TOpen_Center>(
           [](const TOpen_Center& d) {
             // The centre mark is the shortest kind here: it has no texts and no point list, and
             // its layer comes last instead of in the middle.
             EXPECT_EQ(d.GetSize(), 1);
             EXPECT_EQ(d.GetCenter(), (TPoint{3, 4}));
             EXPECT_EQ(d.GetShowCircle(), 1);
             EXPECT_EQ(d.GetLayer(), 6);
           },
           WriteCenterBlock)},
      {"coordinate marker", 0x21, TRecordBytes().I32(1).I32(2).I32(3).I32(4).U16(5).U8(2).Short("mm").Long(""), true,
       Kind<TOpen_Coordinate>(
           [](const TOpen_Coordinate& d) {
             // One short text and one long text follow the fixed fields, so the long text belongs
             // to the unit text "mm" and, being empty, leaves it as it is.
             EXPECT_EQ(d.GetLocation(), (TPoint{1, 2}));
             EXPECT_EQ(d.GetStyle(), 2);
             EXPECT_EQ(d.GetUnitText(), "mm");
           },
           WriteCoordinateBlock)},
      {"plain dimension", 0x1F,
       TRecordBytes().I32(1).I32(2).I32(3).I32(4).U16(5).I32(6).U8(1).I32(7).U8(1).Short("mil").Long(""), true,
       Kind<TOpen_Dimension>(
           [](const TOpen_Dimension& d) {
             // The end point is the second pair, (3, 4). The height 7 comes after a flag byte that
             // separates it from the 6.
             EXPECT_EQ(d.GetEnd(), (TPoint{3, 4}));
             EXPECT_EQ(d.GetHeight(), 7);
             EXPECT_EQ(d.GetShowMarks(), 1);
             EXPECT_EQ(d.GetUnitText(), "mil");
           },
           WriteDimensionBlock)},
      {"linear diameter", 0x33,
       TRecordBytes().I32(4).U8(2).I32(0).I32(1).I32(2).U16(3).I32(4).I32(5).I32(6).I32(7).I32(8).I32(9).I32(10)
           .I32(11).I32(12).I32(13).U8(1).U8(1).U8(2).U8(9).Short("P").Short("S").Short("X").Short("F").Long("")
           .Long("").Long("").Long(""),
       true,
       Kind<TOpen_LinearDiameter>(
           [](const TOpen_LinearDiameter& d) {
             // The record starts with the measured shape as id 4, kind 2 and net id 0, in the same
             // layout as the radial dimension.
             EXPECT_EQ(d.GetMeasuredKind(), 2);
             EXPECT_EQ(d.GetAngle(), 6);
             EXPECT_EQ(d.GetCenter(), (TPoint{7, 8}));
             EXPECT_EQ(d.GetLocation(), (TPoint{9, 10}));
             // The value 9 is the last of the four flag bytes and must be kept exactly as stored
             // for the bytes to match on writing.
             EXPECT_EQ(d.GetTextPosition(), 9);
             EXPECT_EQ(d.GetTextFormat(), "F");
           },
           [](platform::RecordWriter& w, const TOpen_LinearDiameter& d) { WriteLinearDiameterBlock(w, d); })},
      {"radial diameter", 0x35,
       TRecordBytes().I32(4).U8(4).I32(9).I32(1).I32(2).U16(3).I32(4).I32(5).I32(6).I32(7).I32(8).I32(9).I32(10)
           .I32(11).I32(12).U8(1).U8(1).U8(2).U8(1).Short("P").Short("S").Short("X").Short("F").Long("").Long("")
           .Long("").Long(""),
       true,
       Kind<TOpen_RadialDiameter>(
           [](const TOpen_RadialDiameter& d) {
             // The same three leading fields as in the linear diameter, here with a net id other
             // than zero.
             EXPECT_EQ(d.GetMeasuredNetId(), 9);
             EXPECT_EQ(d.GetTextPoint(), (TPoint{5, 6}));
             // The last two of the nine values that follow the layer, which run from 4 to 12.
             EXPECT_EQ(d.GetArrowLength(), 11);
             EXPECT_EQ(d.GetTextGap(), 12);
           },
           [](platform::RecordWriter& w, const TOpen_RadialDiameter& d) { WriteRadialDiameterBlock(w, d); })},
  };
  for (const TKindRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Kinds without a text get an empty byte string, so their closing tag follows the body
    // directly.
    const TRecordBytes nested = row.withText ? Nested("V") : TRecordBytes();
    // The block must be declared before the reader, because the span passed to the reader only
    // refers to these bytes and does not own them.
    const TRecordBytes block = TRecordBytes().Block(row.open, row.body, row.open + 1, nested);
    // The first byte is dropped since ReadFromStream expects the opening tag to have been consumed
    // already. The writer stores that tag itself, so the comparison below uses the complete block.
    platform::RecordReader reader(std::span(block.Data).subspan(1), kBoardFormatError);
    platform::RecordWriter writer;
    row.readCheckWrite(reader, writer);
    // Nothing may be left over: the closing tag is the last byte of the block and has to be
    // consumed by the read.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(writer.Data(), block.Data);
  }
}

// Fixes the size of the stored form: 31 bytes up to and including the point count, then 8 bytes
// for each point, so three points give 31 + 24 = 55.
TEST(DimensionRecords, LeaderWithThreePointsIsFiftyFiveBytes) {
  platform::RecordWriter writer;
  TOpen_Leader leader;
  const TRecordBytes stored = TRecordBytes()
                                  .Record(TRecordBytes().U8(0).I32(0).I32(0).I32(0).U16(1).U8(0).I32(0).I32(0).I32(0)
                                              .U8(0).U16(3).I32(1).I32(1).I32(2).I32(2).I32(3).I32(3))
                                  .U8(0x2A);
  // Two bytes of record length, the 55 bytes of body and one closing tag.
  ASSERT_EQ(stored.Size(), 2u + 55u + 1u);
  platform::RecordReader reader = BoardReaderOf(stored);
  ASSERT_TRUE(leader.ReadFromStream(reader, 0));
  EXPECT_EQ(leader.GetPointCount(), 3);
}

TEST(DimensionRecords, LongTextsAreOptionalAndACountOfZeroKeepsTheShortText) {
  {
    SCOPED_TRACE("linear ends after its short texts");
    // The length-prefixed body stops right after the short texts and the closing tag follows,
    // which must count as a complete record.
    const TRecordBytes stored = TRecordBytes().Record(LinearBody()).U8(0x24);
    platform::RecordReader reader = BoardReaderOf(stored);
    TOpen_Linear linear;
    ASSERT_TRUE(linear.ReadFromStream(reader, 0));
    EXPECT_EQ(linear.GetTextFormat(), "F");
    EXPECT_EQ(linear.GetPrefix(), "P");
    EXPECT_EQ(linear.GetSuffix(), "S");
  }
  {
    SCOPED_TRACE("angular with four long texts, one of count 0");
    TRecordBytes body;
    // The fixed part adds up as 40 bytes for ten values, 2 for the layer, 24 for six values, 4
    // flag bytes and 16 for the last four values, 86 in all.
    for (int i = 0; i < 10; ++i) body.I32(0);
    body.U16(1);
    for (int i = 0; i < 6; ++i) body.I32(0);
    body.U8(0).U8(0).U8(0).U8(0);
    for (int i = 0; i < 4; ++i) body.I32(0);
    ASSERT_EQ(body.Size(), 86u);
    // The short texts are lower case and the long ones are full words, so each getter tells which
    // of the two it returned. Long texts are matched by position: the empty third one must still
    // use up its place, or "Format" would end up in the third text.
    body.Short("p").Short("s").Short("x").Short("f").Long("Prefix").Long("Suffix").Long("").Long("Format");
    const TRecordBytes stored = TRecordBytes().Record(body).U8(0x26);
    platform::RecordReader reader = BoardReaderOf(stored);
    TOpen_Angular angular;
    ASSERT_TRUE(angular.ReadFromStream(reader, 0));
    EXPECT_EQ(angular.GetPrefix(), "Prefix");
    EXPECT_EQ(angular.GetSuffix(), "Suffix");
    EXPECT_EQ(angular.GetText3(), "x");
    EXPECT_EQ(angular.GetTextFormat(), "Format");
  }
  {
    SCOPED_TRACE("baseline with no points: texts at offset 40");
    TRecordBytes body = TRecordBytes().I32(0).I32(0).I32(0).U16(1).I32(0).I32(0).I32(0).I32(0).I32(0).U8(0).U8(0)
                            .U8(0).U8(0).U16(0);
    // The offset is 12 + 2 + 20 + 4 bytes of fixed fields plus 2 for the point count. With no
    // points the texts start right there; one point would move them to 48.
    ASSERT_EQ(body.Size(), 40u);
    body.Short("F").Short("P").Short("S").Short("X");
    const TRecordBytes stored = TRecordBytes().Record(body).U8(0x2E);
    platform::RecordReader reader = BoardReaderOf(stored);
    TOpen_Baseline baseline;
    ASSERT_TRUE(baseline.ReadFromStream(reader, 0));
    EXPECT_EQ(baseline.GetPointCount(), 0);
    EXPECT_EQ(baseline.GetTextFormat(), "F");
    EXPECT_EQ(baseline.GetText4(), "X");
  }
}

TEST(DimensionRecords, NestedTextsInKindsWithAndWithoutOne) {
  {
    SCOPED_TRACE("two texts: the second wins");
    // The byte 0x11 between the two texts is neither the text tag 0x59 nor the closing tag 0x24.
    // Reading has to pass over it and still find the second text.
    const TRecordBytes stored = TRecordBytes().Record(LinearBody()).Append(Nested("A")).U8(0x11).Append(Nested("B"))
                                    .U8(0x24);
    platform::RecordReader reader = BoardReaderOf(stored);
    TOpen_Linear linear;
    ASSERT_TRUE(linear.ReadFromStream(reader, 0));
    EXPECT_EQ(linear.GetText()->GetText(), "B");
  }
  {
    SCOPED_TRACE("a datum skips a text record byte by byte");
    // The body ends after the first of the three short texts, and the prefix is still expected to
    // load.
    const TRecordBytes body = TRecordBytes().I32(0).I32(0).U16(1).I32(0).I32(0).U8(0).I32(0).I32(0).I32(0).U8(0).U8(0)
                                  .U8(0).U16(0).Short("P");
    const TRecordBytes stored = TRecordBytes().Record(body).Append(Nested("T")).U8(0x2C);
    platform::RecordReader reader = BoardReaderOf(stored);
    TOpen_Datum datum;
    ASSERT_TRUE(datum.ReadFromStream(reader, 0));
    EXPECT_EQ(datum.GetPrefix(), "P");
    // The closing tag 0x2C is the last byte, so being at the end shows that the nested text was
    // passed completely and did not end the record early.
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(DimensionRecords, DamagedRecordsFail) {
  // All rows are read as a leader. The first announces 1300 points, which would need 10400 bytes,
  // but stores none; the second has no byte after its body; the third announces 30 bytes of text
  // and holds one.
  struct Row {
    const char* name;
    TRecordBytes bytes;
  } rows[] = {
      {"point count past the body's buffer",
       TRecordBytes().Record(TRecordBytes().U8(0).I32(0).I32(0).I32(0).U16(1).U8(0).I32(0).I32(0).I32(0).U8(0)
                                 .U16(1300))
           .U8(0x2A)},
      {"ends before the closing tag", TRecordBytes().Record(TRecordBytes().U8(0).U16(2))},
      {"ends inside the nested text", TRecordBytes().Record(TRecordBytes().U8(0)).U8(0x59).U16(30).U8(1)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform::RecordReader reader = BoardReaderOf(row.bytes);
    TOpen_Leader leader;
    EXPECT_FALSE(leader.ReadFromStream(reader, 0));
    // Returning false is not enough: the reader must also carry the board format error, which is
    // how a caller learns the reason.
    EXPECT_EQ(reader.Error(), kBoardFormatError);
  }
}

}  // namespace
}  // namespace board
