// The board file's records of single objects: hand-built bytes read field by field,
// the writers' bytes compared with the same fixtures, optional tails and damage.

#include "board/model/document/BoardRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/model/testing/RecordBytes.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

using testing::TRecordBytes;

using testing::kBoardFormatError;
constexpr const char* kFormatError = kBoardFormatError;

using testing::BoardReaderOf;

// The record after its opening tag: length, body, nested bytes, closing tag.
TRecordBytes After(const TRecordBytes& body, std::uint8_t close, const TRecordBytes& nested = {}) {
  // The opening tag is left out because ReadFromStream starts behind it. Comparisons with a
  // writer's output therefore put the tag back in front.
  return TRecordBytes().Record(body).Append(nested).U8(close);
}

// Seven 32-bit numbers and three single bytes, 31 in all. The numbers run from 1 to 7 so that
// swapped fields show up.
TRecordBytes ElementBody() {
  return TRecordBytes().I32(1).I32(2).I32(3).I32(4).U8(1).I32(5).I32(6).U8(0).I32(7).U8(1);
}

TEST(BoardRecords, ContourElementReadsAndWritesItsThirtyOneBytes) {
  const TRecordBytes body = ElementBody();
  ASSERT_EQ(body.Size(), 31u);
  const TRecordBytes stored = After(body, 0x96);
  platform::RecordReader reader = BoardReaderOf(stored);
  TOpen_BasicLine line;
  ASSERT_TRUE(line.ReadFromStream(reader));
  EXPECT_EQ(line.GetStartPoint(), (TPoint{1, 2}));
  EXPECT_EQ(line.GetEndPoint(), (TPoint{3, 4}));
  EXPECT_EQ(line.GetIsArc(), 1);
  EXPECT_EQ(line.GetCenterPoint(), (TPoint{5, 6}));
  // The direction byte in the body is 0, which reads as clockwise.
  EXPECT_EQ(line.GetArcDirection(), TDataBasicLine::kClockwise);
  EXPECT_EQ(line.GetRadius(), 7);
  EXPECT_EQ(line.GetVisible(), 1);
  // The number has no place in the 31 bytes, so reading leaves it at 0.
  EXPECT_EQ(line.GetNumber(), 0);

  platform::RecordWriter writer;
  WriteBasicLineBlock(writer, line);
  EXPECT_EQ(writer.Data(), TRecordBytes().Block(0x95, body, 0x96).Data);
}

// The part each via record has: sequence number, position, lock, style id and one more byte, 4 + 8
// + 1 + 4 + 1 = 18 bytes.
TRecordBytes ViaFixedBody() { return TRecordBytes().I32(3).I32(100).I32(-200).U8(1).I32(2).U8(0); }

TEST(BoardRecords, ViaOptionalTails) {
  {
    SCOPED_TRACE("18 bytes: no layer flags, no test points");
    TRecordBytes body = ViaFixedBody();
    ASSERT_EQ(body.Size(), 18u);
    const TRecordBytes stored = After(body, 0x0C);
    platform::RecordReader reader = BoardReaderOf(stored);
    TOpen_ElecVia via;
    // Set before reading, so that a reader which cleared the missing test points would be caught.
    via.SetTestPointTop(1);
    ASSERT_TRUE(via.ReadFromStream(reader));
    EXPECT_EQ(via.GetSeqNo(), 3);
    EXPECT_EQ(via.GetPosition(), (TPoint{100, -200}));
    EXPECT_EQ(via.GetLocked(), 1);
    EXPECT_EQ(via.GetViaStyleID(), 2);
    EXPECT_EQ(via.HasPlaneConnection(), 0);
    EXPECT_EQ(via.GetTestPointTop(), 1);  // not in the record: the value it had
    EXPECT_EQ(via.GetTestPointBottom(), 0);
  }
  {
    SCOPED_TRACE("whole record, as written");
    TRecordBytes body = ViaFixedBody();
    // The layer flags are a count followed by one byte per layer. With the two test points the
    // body grows to 18 + 4 + 48 + 2 = 72 bytes.
    body.I32(48);
    // Layer 2 has an unset neighbour and layer 48 is the last one, so a shift by one in either
    // direction fails the checks.
    for (int layer = 1; layer <= 48; ++layer) body.U8(layer == 2 || layer == 48 ? 1 : 0);
    body.U8(1).U8(1);
    ASSERT_EQ(body.Size(), 72u);
    const TRecordBytes stored = After(body, 0x0C);
    platform::RecordReader reader = BoardReaderOf(stored);
    TOpen_ElecVia via;
    ASSERT_TRUE(via.ReadFromStream(reader));
    EXPECT_EQ(via.GetPlaneFlag(2), 1);
    EXPECT_EQ(via.GetPlaneFlag(3), 0);
    EXPECT_EQ(via.GetPlaneFlag(48), 1);
    EXPECT_EQ(via.GetTestPointTop(), 1);
    EXPECT_EQ(via.GetTestPointBottom(), 1);

    platform::RecordWriter writer;
    // The style id is an argument of its own. Passing the via's own id is what makes the bytes
    // come out equal to those read.
    WriteElecViaBlock(writer, via, via.GetViaStyleID());
    EXPECT_EQ(writer.Data(), TRecordBytes().U8(0x0B).Append(stored).Data);
  }
}

// The end point (50, 60) is stored ahead of the start point (70, 80). The last two bytes tell
// whether a teardrop sits at the start and at the end.
TRecordBytes SegmentBody(std::uint8_t atStart, std::uint8_t atEnd) {
  return TRecordBytes().I32(10).I32(20).I32(30).U8(1).U8(1).I32(4).I32(2).I32(50).I32(60).I32(70).I32(80).I32(90)
      .U8(1).U8(atStart).U8(atEnd);
}

TRecordBytes TearDropBody() {
  return TRecordBytes().U8(1).I32(11).I32(12).I32(13).U8(2).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6);
}

TEST(BoardRecords, TrackSegmentWithItsStartTearDrop) {
  const TRecordBytes body = SegmentBody(1, 0);
  ASSERT_EQ(body.Size(), 45u);
  ASSERT_EQ(TearDropBody().Size(), 38u);
  // The teardrop block stands between the segment's body and its closing tag, outside the
  // segment's stored length. Tag 0xAB opens the one at the start.
  const TRecordBytes nested = TRecordBytes().Block(0xAB, TearDropBody(), 0xAC);
  const TRecordBytes stored = After(body, 0x0E, nested);
  platform::RecordReader reader = BoardReaderOf(stored);
  TOpen_TrackSeg segment;
  ASSERT_TRUE(segment.ReadFromStream(reader));
  EXPECT_EQ(segment.GetArcCenter(), (TPoint{10, 20}));
  EXPECT_EQ(segment.GetRadius(), 30);
  EXPECT_EQ(segment.GetLocked(), 1);
  EXPECT_EQ(segment.GetIsArc(), 1);
  EXPECT_EQ(segment.GetSeqNo(), 4);
  EXPECT_EQ(segment.GetLayer(), 2);
  EXPECT_EQ(segment.GetEndPoint(), (TPoint{50, 60}));
  EXPECT_EQ(segment.GetStartPoint(), (TPoint{70, 80}));
  EXPECT_EQ(segment.GetWidth(), 90);
  EXPECT_EQ(segment.GetArcDirection(), 1);
  EXPECT_EQ(segment.GetTearDropAtStart(), 1);
  // Teardrops are indexed by a flag and not by order: 1 is the start, 0 is the end.
  const TDataTearDrop& start = *segment.GetTearDrop(1);
  EXPECT_EQ(start.GetVisible(), 1);
  EXPECT_EQ(start.GetSpare(), 11);
  EXPECT_EQ(start.GetLength(), 12);
  EXPECT_EQ(start.GetWidth(), 13);
  EXPECT_EQ(start.GetKind(), 2);
  EXPECT_EQ(start.GetAnchor(), (TPoint{1, 2}));
  EXPECT_EQ(start.GetStartPoint(), (TPoint{3, 4}));
  EXPECT_EQ(start.GetEndPoint(), (TPoint{5, 6}));
  EXPECT_EQ(segment.GetTearDrop(0)->GetLength(), 0);

  // A new end record is not written; the start record is.
  platform::RecordWriter writer;
  WriteTrackSegBlock(writer, segment);
  EXPECT_EQ(writer.Data(), TRecordBytes().U8(0x0D).Append(stored).Data);
}

TEST(BoardRecords, TearDropClosesWithEitherTag) {
  // Tag 0xAD opens the teardrop at the end, and here it closes with 0xAC, the same tag that closes
  // the start one above. The data must land at index 0 and leave index 1 untouched.
  const TRecordBytes nested = TRecordBytes().Block(0xAD, TearDropBody(), 0xAC);
  const TRecordBytes stored = After(SegmentBody(0, 1), 0x0E, nested);
  platform::RecordReader reader = BoardReaderOf(stored);
  TOpen_TrackSeg segment;
  ASSERT_TRUE(segment.ReadFromStream(reader));
  EXPECT_EQ(segment.GetTearDrop(0)->GetLength(), 12);
  EXPECT_EQ(segment.GetTearDrop(1)->GetLength(), 0);
}

TEST(BoardRecords, FlyingLinePlaneConnectedFlagIsOptional) {
  struct Row {
    const char* name;
    bool withFlag;
    std::uint8_t planeConnected;
  } rows[] = {{"21 bytes", false, 0}, {"22 bytes", true, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Five 32-bit numbers and the visible byte make 21 bytes, and the plane mark is the optional
    // 22nd. As in a segment, the end point comes before the start point.
    TRecordBytes body = TRecordBytes().I32(5).I32(1).I32(2).I32(3).I32(4).U8(1);
    if (row.withFlag) body.U8(1);
    const TRecordBytes stored = After(body, 0x10);
    platform::RecordReader reader = BoardReaderOf(stored);
    TOpen_SigFly fly;
    ASSERT_TRUE(fly.ReadFromStream(reader));
    EXPECT_EQ(fly.GetSeqNo(), 5);
    EXPECT_EQ(fly.GetEndPoint(), (TPoint{1, 2}));
    EXPECT_EQ(fly.GetStartPoint(), (TPoint{3, 4}));
    EXPECT_EQ(fly.GetVisible(), 1);
    EXPECT_EQ(fly.GetPlaneConnected(), row.planeConnected);
    if (row.withFlag) {
      platform::RecordWriter writer;
      WriteSigFlyBlock(writer, fly);
      EXPECT_EQ(writer.Data(), TRecordBytes().U8(0x0F).Append(stored).Data);
    }
  }
}

// The 21 bytes ahead of the names: rotation, side, position, electrical type, the paste and solder
// bytes, the net id and one more byte.
TRecordBytes PadFixedBody() {
  return TRecordBytes().I32(900000).U8(0).I32(7).I32(8).U8(2).U8(1).U8(0).I32(3).U8(0);
}

TEST(BoardRecords, PlacedPadKeepsFortyEightLayerFlags) {
  TRecordBytes body = PadFixedBody();
  ASSERT_EQ(body.Size(), 21u);
  // The record claims 50 layers, two more than a pad keeps. The reader has to step over the
  // surplus and still find the closing tag.
  body.Short("A1").Long("").I32(50);
  for (int i = 1; i <= 50; ++i) body.U8(i == 1 || i == 48 || i == 49 ? 1 : 0);
  const TRecordBytes stored = After(body, 0x56);
  platform::RecordReader reader = BoardReaderOf(stored);
  TOpen_ElecPad pad;
  ASSERT_TRUE(pad.ReadFromStream(reader, 0));
  EXPECT_EQ(pad.GetRotation(), 900000);
  EXPECT_EQ(pad.GetSide(), 0);
  EXPECT_EQ(pad.GetPosition(), (TPoint{7, 8}));
  EXPECT_EQ(pad.GetElectricalType(), 2);
  EXPECT_EQ(pad.GetPasteFromRules(), 1);
  EXPECT_EQ(pad.GetSolderFromRules(), 0);
  EXPECT_EQ(pad.GetNetID(), 3);
  EXPECT_EQ(pad.GetName(), "A1");
  EXPECT_EQ(pad.GetPlaneFlags()[0], 1);
  EXPECT_EQ(pad.GetPlaneFlags()[1], 0);
  // This array counts from 0, so index 47 is layer 48, while GetPlaneFlag of a via takes the layer
  // number itself.
  EXPECT_EQ(pad.GetPlaneFlags()[47], 1);

  // The writer stores exactly the 48 flags.
  TRecordBytes written = PadFixedBody();
  // Layer 49 was set in the bytes read but is gone here: the count falls from 50 to 48 and just
  // the flags of layers 1 and 48 remain.
  written.Short("A1").Long("").I32(48);
  for (int i = 1; i <= 48; ++i) written.U8(i == 1 || i == 48 ? 1 : 0);
  platform::RecordWriter writer;
  WriteElecPadBlock(writer, pad, pad.GetNetID());
  EXPECT_EQ(writer.Data(), TRecordBytes().Block(0x55, written, 0x56).Data);
}

TEST(BoardRecords, PlacedPadLongNameReplacesTheShortOne) {
  // Both names are present and the long one wins. The body ends after them without a layer count,
  // which leaves the pad with no plane connection.
  const TRecordBytes body = PadFixedBody().Short("P").Long("PIN_LONG");
  const TRecordBytes stored = After(body, 0x56);
  platform::RecordReader reader = BoardReaderOf(stored);
  TOpen_ElecPad pad;
  ASSERT_TRUE(pad.ReadFromStream(reader, 0));
  EXPECT_EQ(pad.GetName(), "PIN_LONG");
  EXPECT_EQ(pad.HasPlaneConnection(), 0);
}

TEST(BoardRecords, ViaStyleBodyAndOrigin) {
  const TRecordBytes body =
      TRecordBytes().U8(0).I32(250000).I32(1).I32(3).U8(4).U8(5).I32(-6).U8(2).U8(1).U8(0).Short("Blind").Long("");
  {
    // A via style has no closing tag here, just length and body. ReadViaStyleBody reads the fields
    // alone, so the caller opens the record before it and ends the body after it.
    const TRecordBytes stored = TRecordBytes().Record(body);
    platform::RecordReader reader = BoardReaderOf(stored);
    ASSERT_TRUE(reader.OpenRecord("via style"));
    TDataVia style;
    ReadViaStyleBody(reader, style, 0);
    reader.EndBody();
    ASSERT_FALSE(reader.Failed());
    EXPECT_EQ(style.GetThrough(), 0);
    EXPECT_EQ(style.GetHoleSize(), 250000);
    EXPECT_EQ(style.GetStartLayer(), 1);
    EXPECT_EQ(style.GetEndLayer(), 3);
    EXPECT_EQ(style.GetSpareFlag1(), 4);
    EXPECT_EQ(style.GetSpareFlag2(), 5);
    EXPECT_EQ(style.GetSolderMaskExpansion(), -6);
    EXPECT_EQ(style.GetStackMode(), 2);
    EXPECT_EQ(style.GetTentTop(), 1);
    EXPECT_EQ(style.GetTentBottom(), 0);
    EXPECT_EQ(style.GetName(), "Blind");

    platform::RecordWriter writer;
    WriteViaStyleRecord(writer, style);
    EXPECT_EQ(writer.Data(), stored.Data);
  }
  {
    const TRecordBytes stored = After(TRecordBytes().I32(-5).I32(9), 0xCF);
    platform::RecordReader reader = BoardReaderOf(stored);
    // Starts away from the stored values, so that both coordinates are seen to change.
    TPoint origin{1, 1};
    ASSERT_TRUE(ReadOriginRecord(reader, origin));
    EXPECT_EQ(origin, (TPoint{-5, 9}));
    platform::RecordWriter writer;
    WriteOriginBlock(writer, origin);
    EXPECT_EQ(writer.Data(), TRecordBytes().U8(0xCE).Append(stored).Data);
  }
}

// Each damaged record must make the read return false instead of handing over a half-filled object
// as good.
TEST(BoardRecords, DamagedRecordsFailTheReader) {
  struct Row {
    const char* name;
    TRecordBytes bytes;
  } rows[] = {
      {"ends before the closing tag", TRecordBytes().Record(ElementBody())},
      {"length past the data", TRecordBytes().U16(40).Append(ElementBody()).U8(0x96)},
      {"length over the body limit", TRecordBytes().U16(10241).U8(0x96)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform::RecordReader reader = BoardReaderOf(row.bytes);
    TOpen_BasicLine line;
    EXPECT_FALSE(line.ReadFromStream(reader));
    // The three kinds of damage report the same error text, so callers cannot tell them apart by
    // it.
    EXPECT_EQ(reader.Error(), kFormatError);
  }
  {
    SCOPED_TRACE("negative layer-flag count");
    // The body is well formed up to the count, so the refusal comes from the count of -1 itself.
    const TRecordBytes stored = After(ViaFixedBody().I32(-1), 0x0C);
    platform::RecordReader reader = BoardReaderOf(stored);
    TOpen_ElecVia via;
    EXPECT_FALSE(via.ReadFromStream(reader));
  }
  {
    SCOPED_TRACE("layer-flag count past the body");
    // The body ends right after the count, so not one of the 20000 promised flags is there to
    // read.
    const TRecordBytes stored = After(PadFixedBody().Short("A").Long("").I32(20000), 0x56);
    platform::RecordReader reader = BoardReaderOf(stored);
    TOpen_ElecPad pad;
    EXPECT_FALSE(pad.ReadFromStream(reader, 0));
  }
}

}  // namespace
}  // namespace board
