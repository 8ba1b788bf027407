// Grid-array pad naming: the row letters, the letter-and-column names of a square
// grid and the letters-only names of the staggered ones, and the planning record.

#include "libraries/footprint/wizards/PCBTGAMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fotrel {
namespace {

TEST(GridRowLetter, TwentyLettersWithoutIOQSXZ) {
  std::string all;
  for (std::int32_t i = 1; i <= 20; ++i) all += GridRowLetter(i);
  EXPECT_EQ(all, "ABCDEFGHJKLMNPRTUVWY");
  for (std::int32_t index : {0, -1, 21, INT32_MIN}) EXPECT_EQ(GridRowLetter(index), "") << index;
}

struct TNameRow {
  std::string Name;
  std::int32_t Count;
  std::int32_t Mode;
  std::string Expected;
};

TEST(GridArrayPadName, BothModes) {
  const std::vector<TNameRow> rows = {
      // Letters and column, ten columns.
      {"1", 10, 1, "A1"},
      {"10", 10, 1, "A10"},
      {"11", 10, 1, "B1"},
      {"100", 10, 1, "K10"},
      {"101", 10, 1, "L1"},
      {"161", 10, 1, "U1"},
      {"191", 10, 1, "Y1"},
      {"81", 10, 1, "J1"},   // after H
      {"131", 10, 1, "P1"},  // after N
      {"141", 10, 1, "R1"},  // after P
      {"151", 10, 1, "T1"},  // after R
      {"191", 10, 1, "Y1"},  // after W
      // Names that are not a whole number pass through.
      {"A1", 10, 1, "A1"},
      {"12x", 10, 1, "12x"},
      {"", 10, 1, ""},
      {"7", 0, 1, "7"},
      // One column: the sequence number is the row.
      {"21", 1, 1, "AA1"},
      {"39", 1, 1, "AW1"},
      {"40", 1, 1, "AY1"},
      {"41", 1, 1, "BA1"},
      {"60", 1, 1, "BY1"},
      // Above row 420 the prefix index passes 20 and is dropped.
      {"421", 1, 1, "A1"},
      {"440", 1, 1, "Y1"},
      // Letters only: the count is the row; the old name is ignored.
      {"x", 1, 0, "A"},
      {"", 20, 0, "Y"},
      {"A1", 21, 0, "AA"},
      {"", 39, 2, "AW"},
      {"", 40, 0, "AY"},
      {"", 41, 0, "AAA"},
      {"", 60, 0, "AAY"},
      {"", 0, 0, ""},
  };
  for (const TNameRow& row : rows) {
    std::string name = row.Name;
    GridArrayPadName(name, row.Count, row.Mode);
    EXPECT_EQ(name, row.Expected) << row.Name << " count " << row.Count << " mode " << row.Mode;
  }
}

TEST(GridArrayPadName, ALongRowIndexKeepsAtMost255Characters) {
  std::string name;
  GridArrayPadName(name, INT32_MAX, 0);
  EXPECT_EQ(name.size(), 255u);
  EXPECT_EQ(name.substr(0, 3), "AAA");
}

TEST(TGAMode, StartsEmptyAndKeepsTheCaseOfItsName) {
  TGAMode position;
  EXPECT_EQ(position.GetLocation(), (TPoint{0, 0}));
  EXPECT_EQ(position.GetRemoved(), 0);
  EXPECT_EQ(position.GetName(), "");
  EXPECT_EQ(position.GetNumber(), 0);
  position.SetName("A1");
  position.SetName("a1");
  EXPECT_EQ(position.GetName(), "A1");
  position.SetName(std::string(300, '7'));
  EXPECT_EQ(position.GetName().size(), 255u);
}

}  // namespace
}  // namespace fotrel
