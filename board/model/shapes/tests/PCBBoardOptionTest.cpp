/*
 * Checks the board options: their defaults by kind, the values derived from the sheet, the step
 * lists and the binary block they are stored as. kBoardKindBlock is what writing kind 4 must give
 * and, without its opening tag, what reading starts from. Edited() supplies values unlike the
 * defaults, and ExpectSameFields judges copying, writing and reading by the same getters. A
 * refused record must leave its target as it was.
 */
#include "board/model/shapes/PCBBoardOption.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "geometry/tests/GeoTestUtil.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace board {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Readers are built with this text, and Error() must return exactly it after a refused record,
// including the space at its end.
const char* const kBoardOptionFormatError = "The File Format Is Error ";

// The block of a board option of kind 4 with its defaults: tag, length 49, body, tag.
const Bytes kBoardKindBlock = {
    0x03, 0x31, 0x00,                                  // tag, length 49
    0x01,                                              // unit: mil
    0x50, 0xC3, 0x00, 0x00, 0x50, 0xC3, 0x00, 0x00,    // snap 50000, 50000
    0x40, 0x0D, 0x03, 0x00, 0x40, 0x0D, 0x03, 0x00,    // component grid 200000, 200000
    0x01, 0x80, 0x38, 0x01, 0x00,                      // electrical grid on, range 80000
    0x00, 0x01,                                        // snap to outline off, grid lines
    0x40, 0x0D, 0x03, 0x00, 0x40, 0x42, 0x0F, 0x00,    // visible grids 200000, 1000000
    0x80, 0x96, 0x98, 0x00, 0x80, 0x96, 0x98, 0x00,    // area corner (10000000, 10000000)
    0x00, 0xE1, 0xF5, 0x05, 0x00, 0xB4, 0xC4, 0x04,    // area 100000000 x 80000000
    0x01,                                              // display sheet
    0x04};

// EXPECT instead of ASSERT lets one run list all the differing fields. The kind is not compared,
// so options read into a kind 4 object can equal a source built with kind 0.
void ExpectSameFields(const TPCBBoardOption& a, const TPCBBoardOption& b) {
  EXPECT_EQ(a.GetUnit(), b.GetUnit());
  EXPECT_EQ(a.GetSnapX(), b.GetSnapX());
  EXPECT_EQ(a.GetSnapY(), b.GetSnapY());
  EXPECT_EQ(a.GetComponentX(), b.GetComponentX());
  EXPECT_EQ(a.GetComponentY(), b.GetComponentY());
  EXPECT_EQ(a.GetElectricalGrid(), b.GetElectricalGrid());
  EXPECT_EQ(a.GetElectricalRange(), b.GetElectricalRange());
  EXPECT_EQ(a.GetSnapToOutline(), b.GetSnapToOutline());
  EXPECT_EQ(a.GetGridMarkers(), b.GetGridMarkers());
  EXPECT_EQ(a.GetVisibleGrid1(), b.GetVisibleGrid1());
  EXPECT_EQ(a.GetVisibleGrid2(), b.GetVisibleGrid2());
  EXPECT_EQ(a.GetAreaX(), b.GetAreaX());
  EXPECT_EQ(a.GetAreaY(), b.GetAreaY());
  EXPECT_EQ(a.GetAreaWidth(), b.GetAreaWidth());
  EXPECT_EQ(a.GetAreaHeight(), b.GetAreaHeight());
  EXPECT_EQ(a.GetDisplaySheet(), b.GetDisplaySheet());
}

// Options with every field away from its default.
TPCBBoardOption Edited() {
  // Coordinates and sizes get different numbers, two of them negative, so a swapped field or a
  // lost sign shows. The sheet setters write what the area getters return: SetSheetX(-8) comes
  // back from GetAreaX().
  TPCBBoardOption o(0);
  o.SetUnit(0);
  o.SetSnapX(1);
  o.SetSnapY(2);
  o.SetComponentX(3);
  o.SetComponentY(4);
  o.SetElectricalGrid(0);
  o.SetElectricalRange(5);
  o.SetSnapToOutline(1);
  o.SetGridMarkers(0);
  o.SetVisibleGrid1(6);
  o.SetVisibleGrid2(7);
  o.SetSheetX(-8);
  o.SetSheetY(-9);
  o.SetSheetWidth(10);
  o.SetSheetHeight(11);
  o.SetDisplaySheet(0);
  return o;
}

// In these rows only the corner depends on the kind. Kind 3 starts at minus half of each size,
// (-50000000, -40000000), which puts the origin in the middle of the area.
TEST(PCBBoardOptionTest, DefaultsPlaceTheAreaByKind) {
  struct Row {
    const char* name;
    std::int32_t kind;
    TPoint corner;
  };
  const Row rows[] = {
      {"library kind 3 centres the area on the origin", 3, {-50000000, -40000000}},
      {"board kind 4", 4, {10000000, 10000000}},
      {"any other kind", 0, {0, 0}},
      {"kind 5", 5, {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TPCBBoardOption o(row.kind);
    EXPECT_EQ((TPoint{o.GetAreaX(), o.GetAreaY()}), row.corner);
    EXPECT_EQ(o.GetAreaWidth(), 100000000);
    EXPECT_EQ(o.GetAreaHeight(), 80000000);
    EXPECT_EQ(o.GetUnit(), 1);
    EXPECT_EQ(o.GetUnitName(), "mil");
    EXPECT_EQ(o.GetSnapX(), 50000);
    EXPECT_EQ(o.GetSnapY(), 50000);
    EXPECT_EQ(o.GetComponentX(), 200000);
    EXPECT_EQ(o.GetComponentY(), 200000);
    EXPECT_EQ(o.GetElectricalGrid(), 1);
    EXPECT_EQ(o.GetElectricalRange(), 80000);
    EXPECT_EQ(o.GetSnapToOutline(), 0);
    EXPECT_EQ(o.GetGridMarkers(), 1);
    EXPECT_EQ(o.GetVisibleGrid1(), 200000);
    EXPECT_EQ(o.GetVisibleGrid2(), 1000000);
    EXPECT_EQ(o.GetDisplaySheet(), 1);
  }
}

// Options of kind 0 with the sheet at (x, y), width by height.
TPCBBoardOption SheetOption(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  TPCBBoardOption o(0);
  o.SetSheetX(x);
  o.SetSheetY(y);
  o.SetSheetWidth(width);
  o.SetSheetHeight(height);
  return o;
}

// The centre is the corner plus half the size, halved toward zero: width -3 gives -1, where
// rounding down would give -2. In the last row kMax + kMax / 2 no longer fits 32 bits and stops at
// kMax.
TEST(PCBBoardOptionTest, MirrorCentreHalvesTowardZero) {
  struct Row {
    const char* name;
    std::int32_t x, y, width, height;
    TPoint centre;
  };
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const Row rows[] = {
      {"library area", -50000000, -40000000, 100000000, 80000000, {0, 0}},
      {"board area", 10000000, 10000000, 100000000, 80000000, {60000000, 50000000}},
      {"odd sizes drop the half", 0, 0, 3, 5, {1, 2}},
      {"negative sizes halve toward zero", 0, 0, -3, -5, {-1, -2}},
      {"a sum past the range is held at its end", kMax, kMin, kMax, -kMax, {kMax, kMin}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SheetOption(row.x, row.y, row.width, row.height).GetMirrorCenter(), row.centre);
  }
}

// TRect values run left, top, right, bottom, and top is y plus height: 10000000 + 80000000 =
// 90000000. Edges are held at the 32-bit ends but not sorted, so y -10 with height -10 gives top
// -20 and bottom -10.
TEST(PCBBoardOptionTest, SheetRectHoldsEdgesPastTheRangeAtTheirEnds) {
  struct Row {
    const char* name;
    std::int32_t x, y, width, height;
    TRect sheet;
  };
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const Row rows[] = {
      {"board area", 10000000, 10000000, 100000000, 80000000, {10000000, 90000000, 110000000, 10000000}},
      {"the widest sheet off the origin", 7874016, 10000000, kMax, kMax, {7874016, kMax, kMax, 10000000}},
      {"negative sizes below the range", kMin, -10, -10, -10, {kMin, -20, kMin, -10}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SheetOption(row.x, row.y, row.width, row.height).GetSheetRect(), row.sheet);
  }
}

// An index past the last step gives 0. Snap has seven steps, so 6 still gives 1000000 and 7 gives
// 0; the visible grid has five.
TEST(PCBBoardOptionTest, StepListsEndAtTheirCounts) {
  const TPCBBoardOption o(3);
  EXPECT_EQ(o.GetSnapStep(0), 10000);
  EXPECT_EQ(o.GetSnapStep(6), 1000000);
  EXPECT_EQ(o.GetSnapStep(7), 0);
  EXPECT_EQ(o.GetSnapYStep(4), 250000);
  EXPECT_EQ(o.GetComponentXStep(1), 50000);
  EXPECT_EQ(o.GetComponentYStep(7), 0);
  EXPECT_EQ(o.GetRangeStep(5), 500000);
  EXPECT_EQ(o.GetVisibleGridStep(0), 100000);
  EXPECT_EQ(o.GetVisibleGridStep(4), 1000000);
  EXPECT_EQ(o.GetVisibleGridStep(5), 0);
  EXPECT_EQ(o.GetVisibleGridStep(255), 0);
}

TEST(PCBBoardOptionTest, UnitNames) {
  TPCBBoardOption o(4);
  o.SetUnit(0);
  EXPECT_EQ(o.GetUnitName(), "mm");
  o.SetUnit(2);
  EXPECT_EQ(o.GetUnitName(), "");
}

// The target's kind 4 defaults differ from Edited() in each compared field, so a field left out of
// the copy would show. Null must keep the earlier copy.
TEST(PCBBoardOptionTest, AssignCopiesEveryStoredField) {
  const TPCBBoardOption source = Edited();
  TPCBBoardOption target(4);
  target.Assign(&source);
  ExpectSameFields(target, source);
  target.Assign(nullptr);
  ExpectSameFields(target, source);
}

TEST(PCBBoardOptionTest, WritesTheBlockByteForByte) {
  platform::RecordWriter writer;
  TPCBBoardOption(4).WriteRecord(writer);
  ASSERT_FALSE(writer.Failed());
  EXPECT_EQ(writer.Data(), kBoardKindBlock);
}

TEST(PCBBoardOptionTest, RecordRoundTrip) {
  const TPCBBoardOption source = Edited();
  platform::RecordWriter writer;
  source.WriteRecord(writer);
  platform::RecordReader reader(writer.Data(), kBoardOptionFormatError);
  // WriteRecord puts out the opening tag but LoadFromFile starts after it, so the caller takes
  // that byte first. AtEnd() below shows that loading also took the closing tag.
  ASSERT_EQ(reader.U8(), TPCBBoardOption::kOpenTag);
  TPCBBoardOption read(4);
  ASSERT_TRUE(read.LoadFromFile(reader));
  ExpectSameFields(read, source);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(PCBBoardOptionTest, ReadingTakesOrRefusesWholeRecords) {
  // The fixture after its opening tag, edited per row.
  const Bytes record(kBoardKindBlock.begin() + 1, kBoardKindBlock.end());
  // Length and body size are given separately so that they can disagree: withLength(49, 30)
  // promises 49 bytes and holds 30. The body is copied from record[2] on, past the fixture's own
  // length, and is filled with 0xAA beyond 49. No closing tag is added.
  const auto withLength = [&](std::uint16_t length, std::size_t bodyBytes) {
    Bytes bytes = {static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8)};
    for (std::size_t i = 0; i < bodyBytes; ++i) bytes.push_back(i < 49 ? record[2 + i] : 0xAA);
    return bytes;
  };
  struct Row {
    const char* name;
    Bytes bytes;
    bool loads;
  };
  // Three bytes more than the fields take must be skipped by length. The stray bytes include 0x03,
  // the value of the opening tag, which must not stop the search for 0x04.
  Bytes longer = withLength(52, 52);
  longer.insert(longer.end(), {0x01, 0x03, 0x04});  // stray bytes before the closing tag
  Bytes noTag = record;
  noTag.pop_back();
  Bytes shortBody = withLength(48, 48);
  shortBody.push_back(0x04);
  Bytes truncated = withLength(49, 30);
  const Row rows[] = {
      {"the fixture", record, true},
      {"longer body and stray bytes", longer, true},
      {"no closing tag", noTag, false},
      {"body shorter than its fields", shortBody, true},
      {"data ends inside the body", truncated, false},
      {"no length", {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starting from edited values makes both outcomes visible: a load replaces them, and a refusal
    // keeps them even in the row without a closing tag, where the whole body could be read.
    TPCBBoardOption o = Edited();
    platform::RecordReader reader(row.bytes, kBoardOptionFormatError);
    EXPECT_EQ(o.ReadRecord(reader), row.loads);
    TPCBBoardOption expected(4);
    // A short body reads as a zero-filled buffer: the missing last field is 0.
    if (row.bytes == shortBody) expected.SetDisplaySheet(0);
    ExpectSameFields(o, row.loads ? expected : Edited());
    if (!row.loads) {
      EXPECT_EQ(reader.Error(), kBoardOptionFormatError);
    }
  }
}

}  // namespace
}  // namespace board
