/*
 * Pins down TPCBsystemColor: its defaults, Reset, Assign, the exact bytes SaveToFile writes, and
 * what the two loaders make of full, short, extended and damaged records. Distinct() builds an
 * object with recognisable values and State() flattens an object into a vector, so a check can
 * compare two vectors after patching the entries that are not stored or not copied. Record() and
 * DistinctBody() assemble loader input from the expected record. Loading starts after the opening
 * tag, so the caller has to consume that byte first.
 */
#include "board/model/display/PCBsystemColor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Handed to every reader here; a failed load must leave exactly this text in Error().
const std::string kMessage = "The File Format Is Error ";

// The record written by SaveToFile for the colours of Distinct(): opening tag, length
// 63, 14 colours, 7 switches, closing tag.
const Bytes kDistinctRecord = {
    0x05, 0x3F, 0x00,
    0x10, 0x20, 0x30, 0x00,  // SigflyColor
    0x11, 0x21, 0x31, 0x00,  // DRCErrorMarkersColor
    0x12, 0x22, 0x32, 0x00,  // SelectionsColor
    0x13, 0x23, 0x33, 0x00,  // VisbleGrid1Color
    0x14, 0x24, 0x34, 0x00,  // VisbleGrid2Color
    0x15, 0x25, 0x35, 0x00,  // PadHoleColor
    0x16, 0x26, 0x36, 0x00,  // ViaHoleColor
    0x17, 0x27, 0x37, 0x00,  // HightlightColor
    0x18, 0x28, 0x38, 0x00,  // BoardLineColor
    0x19, 0x29, 0x39, 0x00,  // BoardAreaColor
    0x1A, 0x2A, 0x3A, 0x00,  // SheetLineColor
    0x1B, 0x2B, 0x3B, 0x00,  // SheetAreaColor
    0x1C, 0x2C, 0x3C, 0x00,  // WorkspaceStartColor
    0x0C, 0x00, 0x00, 0xFF,  // WorkspaceEndColor: system colour 12
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37,  // DRC marks, grid 1, grid 2, pad holes, via holes, designators, comments
    0x06,
};

// Every stored field different, so that a field out of order shows.
TPCBsystemColor Distinct() {
  TPCBsystemColor c;
  // k runs from 0 to 12 over the 13 setters, so the channels never overlap: red covers 0x10 to
  // 0x1C, green 0x20 to 0x2C, blue 0x30 to 0x3C. The setters must stay in record order, because
  // kDistinctRecord lists the colours that way.
  std::uint8_t k = 0;
  for (auto set : {&TPCBsystemColor::SetSigflyColor, &TPCBsystemColor::SetDRCErrorMarkersColor,
                   &TPCBsystemColor::SetSelectionColor, &TPCBsystemColor::SetVisbleGrid1Color,
                   &TPCBsystemColor::SetVisbleGrid2Color, &TPCBsystemColor::SetPadHoleColor,
                   &TPCBsystemColor::SetViaHoleColor, &TPCBsystemColor::SetHightlightColor,
                   &TPCBsystemColor::SetBoardLineColor, &TPCBsystemColor::SetBoardAreaColor,
                   &TPCBsystemColor::SetSheetLineColor, &TPCBsystemColor::SetSheetAreaColor,
                   &TPCBsystemColor::SetWorkspaceStartColor}) {
    (c.*set)(RGB(0x10 + k, 0x20 + k, 0x30 + k));
    ++k;
  }
  c.SetWorkspaceEndColor(SysColor(12));
  // Switches get 0x31 to 0x37 rather than 0 or 1, so a save or load that squeezed them to a
  // boolean would show.
  std::uint8_t v = 0x31;
  for (auto set : {&TPCBsystemColor::SetDRCErrorMarkersShow, &TPCBsystemColor::SetVisbleGrid1Show,
                   &TPCBsystemColor::SetVisbleGrid2Show, &TPCBsystemColor::SetPadHoleShow,
                   &TPCBsystemColor::SetViaHoleShow, &TPCBsystemColor::SetDesignatorShow,
                   &TPCBsystemColor::SetCommentShow})
    (c.*set)(v++);
  // Not stored in the record.
  c.SetSigflyShow(0);
  // SigflyShow and both copper fields differ from their defaults of 1, RGB(255, 0, 0) and 0, which
  // separates a field carried over from one left alone.
  c.SetCopperColor(RGB(1, 2, 3));
  c.SetCopperColorEnable(1);
  return c;
}

// Every colour and switch, in field order.
std::vector<std::int64_t> State(const TPCBsystemColor& c) {
  // Tests patch this vector by position: 0 to 13 are the stored colours, 14 the copper colour, 15
  // SigflyShow, 16 to 22 the stored switches, 23 the copper switch, 24 and 25 the font flags.
  // Moving an entry means correcting those indexes throughout. The font faces are not included and
  // need their own checks.
  return {c.GetSigflyColor(),         c.GetDRCErrorMarkersColor(), c.GetSelectionsColor(),
          c.GetVisbleGrid1Color(),    c.GetVisbleGrid2Color(),     c.GetPadHoleColor(),
          c.GetViaHoleColor(),        c.GetHightlightColor(),      c.GetBoardLineColor(),
          c.GetBoardAreaColor(),      c.GetSheetLineColor(),       c.GetSheetAreaColor(),
          c.GetWorkspaceStartColor(), c.GetWorkspaceEndColor(),    c.GetCopperColor(),
          c.GetSigflyShow(),          c.GetDRCErrorMarkersShow(),  c.GetVisbleGrid1Show(),
          c.GetVisbleGrid2Show(),     c.GetPadHoleShow(),          c.GetViaHoleShow(),
          c.GetDesignatorShow(),      c.GetCommentShow(),          c.GetCopperColorEnable(),
          c.GetAllCommentFont(),      c.GetAllDesignatorFont()};
}

// A record after its opening tag: the body length given, the body, then the tail.
Bytes Record(std::uint16_t length, const Bytes& body, const Bytes& tail = {0x06}) {
  // Low byte first: 10241 is 0x2801 and becomes 01 28. The length is separate from the body so
  // that a row can promise more bytes than it delivers.
  Bytes r = {static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)};
  r.insert(r.end(), body.begin(), body.end());
  r.insert(r.end(), tail.begin(), tail.end());
  return r;
}

// The 63 stored bytes of Distinct(), followed by `extra`.
Bytes DistinctBody(const Bytes& extra = {}) {
  // Drops the tag and length (3 bytes) and the closing tag: 67 - 3 - 1 = 63.
  Bytes body(kDistinctRecord.begin() + 3, kDistinctRecord.end() - 1);
  body.insert(body.end(), extra.begin(), extra.end());
  return body;
}

TEST(PCBsystemColorTest, Defaults) {
  const TPCBsystemColor c;
  const std::vector<std::int64_t> expected = {
      RGB(0, 128, 128), RGB(0, 128, 0), RGB(255, 255, 255), SysColor(4),  SysColor(3),        RGB(200, 235, 235),
      RGB(255, 255, 176), SysColor(8),  RGB(128, 128, 128), RGB(0, 0, 0), SysColor(30),       SysColor(29),
      RGB(128, 128, 128), SysColor(12), RGB(255, 0, 0),
      1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0};
  EXPECT_EQ(State(c), expected);
  // Fixes the encoding itself, since the list above also goes through SysColor: the index sits in
  // the low byte under a high byte of 0xFF.
  EXPECT_EQ(SysColor(4), static_cast<std::int32_t>(0xFF000004u));
  EXPECT_EQ(c.GetCommentFont().Size(), 3);
  EXPECT_EQ(c.GetDesignatorFont().Size(), 3);
}

TEST(PCBsystemColorTest, ResetRestoresDefaults) {
  TPCBsystemColor c = Distinct();
  // Distinct() leaves the font flags and faces at their defaults, so they are changed here to give
  // Reset something to undo.
  c.SetAllCommentFont(1);
  c.SetAllDesignatorFont(1);
  c.GetCommentFont().SetSize(12);
  c.GetDesignatorFont().SetSize(20);
  c.Reset();
  EXPECT_EQ(State(c), State(TPCBsystemColor()));
  EXPECT_EQ(c.GetCommentFont().Size(), 3);
  EXPECT_EQ(c.GetDesignatorFont().Size(), 3);
}

TEST(PCBsystemColorTest, AssignCopiesAllButSigflyShow) {
  TPCBsystemColor source = Distinct();
  source.SetAllCommentFont(1);
  source.SetAllDesignatorFont(1);
  source.GetCommentFont().Name = "Courier New";
  source.GetCommentFont().SetSize(14);
  source.GetCommentFont().Style = platform::fsBold;
  source.GetDesignatorFont().Name = "Arial Black";
  source.GetDesignatorFont().SetSize(9);
  source.GetDesignatorFont().Style = platform::fsItalic | platform::fsUnderline;

  TPCBsystemColor target;
  target.Assign(&source);
  std::vector<std::int64_t> expected = State(source);
  expected[15] = 1;  // SigflyShow keeps its own value
  EXPECT_EQ(State(target), expected);
  const auto expectFaceCopied = [](const platform::CanvasFont& to, const platform::CanvasFont& from) {
    EXPECT_EQ(to.Name, from.Name);
    EXPECT_EQ(to.Size(), from.Size());
    EXPECT_EQ(to.Style, from.Style);
  };
  expectFaceCopied(target.GetCommentFont(), source.GetCommentFont());
  expectFaceCopied(target.GetDesignatorFont(), source.GetDesignatorFont());

  // A null source must change nothing; a return to the defaults would show, because the target now
  // holds the copied values.
  const std::vector<std::int64_t> before = State(target);
  target.Assign(nullptr);
  EXPECT_EQ(State(target), before);
}

TEST(PCBsystemColorTest, WritesTheRecordByteForByte) {
  platform::RecordWriter writer;
  Distinct().SaveToFile(writer);
  ASSERT_FALSE(writer.Failed()) << writer.ErrorDetail();
  EXPECT_EQ(writer.Data(), kDistinctRecord);
}

TEST(PCBsystemColorTest, WrittenRecordReadsBack) {
  const TPCBsystemColor source = Distinct();
  platform::RecordWriter writer;
  source.SaveToFile(writer);
  for (bool stream : {false, true}) {
    SCOPED_TRACE(stream ? "stream" : "file");
    platform::RecordReader reader(writer.Data(), kMessage);
    // If the tag were left in place, the loader would take 05 3F as the length, 0x3F05 or 16133.
    ASSERT_EQ(reader.U8(), TPCBsystemColor::kOpeningTag);
    TPCBsystemColor target;
    ASSERT_TRUE(stream ? target.LoadFromStream(reader, 0) : target.LoadFromFile(reader)) << reader.ErrorDetail();
    // The load must stop right after the closing tag, or whatever follows the record would be read
    // from the wrong place.
    EXPECT_TRUE(reader.AtEnd());
    std::vector<std::int64_t> expected = State(source);
    // Not in the record: SigflyShow, the copper colour and its switch keep the defaults.
    const std::vector<std::int64_t> defaults = State(TPCBsystemColor());
    for (std::size_t i : {14, 15, 23}) expected[i] = defaults[i];
    EXPECT_EQ(State(target), expected);
  }
}

// The stream loader takes the copper colour when the body is longer than 63 bytes and the copper
// switch when it is longer than 67; the file loader ignores both. At 67 bytes the colour is
// complete (63 + 4) but the switch keeps its default 0. Surplus body bytes are passed over by
// count, so the 0x06 inside the 70-byte body does not end the record, while bytes after the body
// are skipped until a 0x06 turns up.
TEST(PCBsystemColorTest, OptionalCopperFields) {
  const Bytes copper = {0x44, 0x55, 0x66, 0x00};
  struct Row {
    const char* name;
    bool stream;
    Bytes body;
    Bytes tail;
    std::int32_t copperColor;
    std::uint8_t copperEnable;
  } rows[] = {
      {"StreamBody63KeepsBoth", true, DistinctBody(), {0x06}, RGB(255, 0, 0), 0},
      {"StreamBody67TakesTheColour", true, DistinctBody(copper), {0x06}, RGB(0x44, 0x55, 0x66), 0},
      {"StreamBody68TakesBoth", true, DistinctBody({0x44, 0x55, 0x66, 0x00, 0x01}), {0x06}, RGB(0x44, 0x55, 0x66),
       1},
      {"StreamSkipsLaterBodyBytes", true, DistinctBody({0x44, 0x55, 0x66, 0x00, 0x01, 0x06, 0x07}), {0x06},
       RGB(0x44, 0x55, 0x66), 1},
      {"StreamSkipsBytesBeforeTheTag", true, DistinctBody(), {0x00, 0x05, 0x06}, RGB(255, 0, 0), 0},
      {"FileBody68KeepsBoth", false, DistinctBody({0x44, 0x55, 0x66, 0x00, 0x01}), {0x06}, RGB(255, 0, 0), 0},
      {"FileTakesAnyBodyOver63", false, DistinctBody({0x44}), {0x06}, RGB(255, 0, 0), 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Bytes data = Record(static_cast<std::uint16_t>(r.body.size()), r.body, r.tail);
    platform::RecordReader reader(data, kMessage);
    TPCBsystemColor c;
    ASSERT_TRUE(r.stream ? c.LoadFromStream(reader, 1) : c.LoadFromFile(reader)) << reader.ErrorDetail();
    EXPECT_TRUE(reader.AtEnd());
    // A colour near the start and the last switch, at body offsets 8 and 62, show that extra bytes
    // did not shift the regular fields.
    EXPECT_EQ(c.GetSelectionsColor(), RGB(0x12, 0x22, 0x32));
    EXPECT_EQ(c.GetCommentShow(), 0x37);
    EXPECT_EQ(c.GetCopperColor(), r.copperColor);
    EXPECT_EQ(c.GetCopperColorEnable(), r.copperEnable);
  }
}

// Bodies shorter than the writer makes them (other versions of the system) load as if
// read into a zero-filled buffer: the fields past the end read as zero.
TEST(PCBsystemColorTest, ShortBodiesReadZerosPastTheirEnd) {
  const TPCBsystemColor distinct = Distinct();
  const std::vector<std::int64_t> defaults = State(TPCBsystemColor());
  std::vector<std::int64_t> stored = State(distinct);
  for (std::size_t i : {14, 15, 23}) stored[i] = defaults[i];  // not in the record
  Bytes body62 = DistinctBody();
  body62.pop_back();
  const Bytes full = DistinctBody();
  // 40 bytes make ten whole colours, SigflyColor to BoardAreaColor, which are State() entries 0 to
  // 9.
  const Bytes body40(full.begin(), full.begin() + 40);
  struct Row {
    const char* name;
    bool stream;
    Bytes data;
    std::vector<std::int64_t> expected;
  };
  std::vector<Row> rows;
  {
    std::vector<std::int64_t> e = stored;
    e[22] = 0;  // CommentShow, the last switch
    rows.push_back({"SixtyTwoBytesFromAFile", false, Record(62, body62), e});
    rows.push_back({"SixtyTwoBytesFromAStream", true, Record(62, body62), e});
  }
  {
    // Ten colours; the other four and every switch read as zero.
    std::vector<std::int64_t> e = stored;
    for (std::size_t i : {10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22}) e[i] = 0;
    rows.push_back({"FortyBytes", false, Record(40, body40), e});
  }
  {
    // N = 65 > 63: the copper colour is taken, its two missing bytes zero; N <= 67 leaves the switch.
    std::vector<std::int64_t> e = stored;
    e[14] = RGB(0x44, 0x55, 0x00);
    rows.push_back({"CopperColourCutShort", true, Record(65, DistinctBody({0x44, 0x55})), e});
  }
  rows.push_back({"EmptyBody", false, Record(0, {}), std::vector<std::int64_t>(stored.size(), 0)});
  // An empty body still loads, and the stored fields become zero instead of keeping their
  // defaults. Only the five entries outside the 63-byte layout keep theirs. The EmptyBody row must
  // still be the last one here.
  for (std::size_t i : {14, 15, 23, 24, 25}) rows.back().expected[i] = defaults[i];
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    platform::RecordReader reader(r.data, kMessage);
    TPCBsystemColor c;
    ASSERT_TRUE(r.stream ? c.LoadFromStream(reader, 0) : c.LoadFromFile(reader)) << reader.ErrorDetail();
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(State(c), r.expected);
  }
}

// The rows break at different points: a length the loader refuses although body and tag are all
// there, data that stops after 10 of 63 bytes, half a length field, nothing at all, and a full
// body with no 0x06 after it. In the last row the body differs from the defaults, so no field may
// keep a new value unless the closing tag is found.
TEST(PCBsystemColorTest, DamagedRecordFailsAndChangesNothing) {
  struct Row {
    const char* name;
    bool stream;
    Bytes data;
  } rows[] = {
      {"BodyOverTheLimit", false, Record(10241, Bytes(10241, 0))},
      {"DataEndsInsideTheBody", true, Record(63, Bytes(10, 0), {})},
      {"LengthCutShort", false, {0x3F}},
      {"NoData", true, {}},
      {"NoClosingTag", false, Record(63, DistinctBody(), {0x00, 0x01})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    platform::RecordReader reader(r.data, kMessage);
    TPCBsystemColor c;
    EXPECT_FALSE(r.stream ? c.LoadFromStream(reader, 0) : c.LoadFromFile(reader));
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Error(), kMessage);
    EXPECT_EQ(State(c), State(TPCBsystemColor()));
  }
}

}  // namespace
}  // namespace board
