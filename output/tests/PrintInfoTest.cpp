/*
 * Checks the page layout model for printing: reading the page size from a printer, splitting a
 * document into columns and rows of pages, and looking pages up by number. Lengths are whole world
 * units, 10000000 to the inch. ReadPaperSize comes before Layout, which works out columns, rows
 * and rectangles from the stored page size. The layouts are a table of cases, each run through a
 * fresh model.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "output/PrintInfo.h"
#include "platform/Printer.h"

namespace output {

// Stands outside the unnamed namespace because gtest finds it by argument-dependent lookup;
// without it a failed comparison would print raw bytes.
void PrintTo(const TPageRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {

// 8 x 10 inches printable at 600 dots per inch: 80,000,000 x 100,000,000 world units.
platform::FakePrinter Letter() { return platform::FakePrinter(4800, 6000, 600); }

TPrintInfo Model(const platform::FakePrinter& printer, std::string_view mode, TDocumentExtent document) {
  TPrintInfo info;
  EXPECT_TRUE(info.ReadPaperSize(printer));
  info.Layout(mode, document);
  return info;
}

TEST(PrintInfo, PaperSizeFromThePrinterAndItsOrientation) {
  platform::FakePrinter printer = Letter();
  TPrintInfo info;
  ASSERT_TRUE(info.ReadPaperSize(printer));
  EXPECT_EQ(info.PageWidth, 80000000);
  EXPECT_EQ(info.PageHeight, 100000000);
  EXPECT_EQ(info.MarginX, 4000000);
  EXPECT_EQ(info.MarginY, 5000000);
  printer.SetOrientation(platform::PrinterOrientation::Landscape);
  ASSERT_TRUE(info.ReadPaperSize(printer));
  EXPECT_EQ(info.PageWidth, 100000000);
  EXPECT_EQ(info.PageHeight, 80000000);
  // The vertical margin is not a fixed share of the height: 100000000 gave 5000000, but 80000000
  // gives 3200000. Both fit 4000000 times height over width.
  EXPECT_EQ(info.MarginY, 3200000);
  // Different resolutions across and down.
  ASSERT_TRUE(info.ReadPaperSize(4800, 3000, 600, 300));
  // Each axis uses its own resolution: 3000 dots at 300 per inch are still 10 inches.
  EXPECT_EQ(info.PageWidth, 80000000);
  EXPECT_EQ(info.PageHeight, 100000000);
}

// Without a printer there is no page size: the model refuses and keeps what it had,
// so nothing later divides by a page size of 0.
TEST(PrintInfo, NoPrinterGivesNoPageSize) {
  platform::FakePrinter printer = Letter();
  printer.Names.clear();
  TPrintInfo info;
  // 7 plays a size read earlier; a refused read must not overwrite it.
  info.PageWidth = 7;
  EXPECT_FALSE(info.ReadPaperSize(printer));
  EXPECT_EQ(info.PageWidth, 7);
  // A resolution of 0 cannot be divided by, and a page width of 0 would later be a divisor itself,
  // so both are refused.
  EXPECT_FALSE(info.ReadPaperSize(100, 100, 0, 600));
  EXPECT_FALSE(info.ReadPaperSize(0, 100, 600, 600));
  // A model without a page size still lays out one page, without dividing by it.
  TPrintInfo empty;
  empty.Layout(kScaledPrint, {0, 1000, 1000, 0});
  EXPECT_EQ(empty.PageCount(), 1);
  ASSERT_EQ(empty.PageRects.size(), 1u);
}

struct LayoutRow {
  const char* name;
  std::string mode;
  bool landscape;
  TDocumentExtent document;  // left, right, top, bottom
  std::int32_t cols, rows;
  TPageRect extent;              // left, top, right, bottom
  std::vector<TPageRect> pages;  // column-major
};

TEST(PrintInfo, ColumnsRowsExtentAndPageRectangles) {
  // In the row with slack, three columns need 240000000, which leaves 79999999; half, rounded
  // down, moves the left edge to -39999999 and the right to 200000000. A page is 239999999 / 3 =
  // 79999999 wide, so the last one ends at 199999998. In the first fit row, 160000000 across an 8
  // by 10 page needs a height of 200000000, so 50000000 is added above and below.
  const std::vector<LayoutRow> rows = {
      {"scaled, exactly two pages wide: no slack", "Scaled Print", false, {0, 160000000, 100000000, 0}, 2, 1,
       {0, 100000000, 160000000, 0}, {{0, 100000000, 80000000, 0}, {80000000, 100000000, 160000000, 0}}},
      {"scaled, one unit more: three columns, the slack split rounded down", "Scaled Print", false,
       {0, 160000001, 100000000, 0}, 3, 1, {-39999999, 100000000, 200000000, 0},
       {{-39999999, 100000000, 40000000, 0},
        {40000000, 100000000, 119999999, 0},
        {119999999, 100000000, 199999998, 0}}},
      {"scaled, three by two, pages column by column", "Scaled Print", false, {0, 240000000, 200000000, 0}, 3, 2,
       {0, 200000000, 240000000, 0},
       {{0, 200000000, 80000000, 100000000},
        {0, 100000000, 80000000, 0},
        {80000000, 200000000, 160000000, 100000000},
        {80000000, 100000000, 160000000, 0},
        {160000000, 200000000, 240000000, 100000000},
        {160000000, 100000000, 240000000, 0}}},
      {"scaled, the mode's text in lower case", "scaled print", false, {0, 160000000, 100000000, 0}, 2, 1,
       {0, 100000000, 160000000, 0}, {{0, 100000000, 80000000, 0}, {80000000, 100000000, 160000000, 0}}},
      {"fit on an upright page keeps left and right", "Fit Document On Page", false, {0, 160000000, 100000000, 0},
       1, 1, {0, 150000000, 160000000, -50000000}, {{0, 150000000, 160000000, -50000000}}},
      {"fit on a wide page keeps top and bottom", "Fit Document On Page", true, {0, 160000000, 100000000, 0}, 1, 1,
       {-17500000, 100000000, 177500000, 0}, {{-17500000, 100000000, 177500000, 0}}},
      {"fit widens a document taller than the page", "Fit Document On Page", false, {0, 10000000, 100000000, 0}, 1,
       1, {0, 143750000, 10000000, -43750000}, {{0, 143750000, 10000000, -43750000}}},
      // Any text but the scaled mode's fits, in every routine.
      {"another text fits", "Scaled", false, {0, 160000001, 100000000, 0}, 1, 1,
       {0, 150000001, 160000001, -50000001}, {{0, 150000001, 160000001, -50000001}}},
      {"an empty text fits", "", false, {0, 160000001, 100000000, 0}, 1, 1, {0, 150000001, 160000001, -50000001},
       {{0, 150000001, 160000001, -50000001}}},
  };
  for (const LayoutRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new printer for each row, so a landscape setting does not carry over to the next.
    platform::FakePrinter printer = Letter();
    if (row.landscape) printer.SetOrientation(platform::PrinterOrientation::Landscape);
    const TPrintInfo info = Model(printer, row.mode, row.document);
    EXPECT_EQ(info.ColCount, row.cols);
    EXPECT_EQ(info.RowCount, row.rows);
    EXPECT_EQ(info.PrintExtent(), row.extent);
    EXPECT_EQ(info.PageRects, row.pages);
  }
}

TEST(PrintInfo, PagesAreNumberedRowByRowFromTheTop) {
  platform::FakePrinter printer = Letter();
  const TPrintInfo info = Model(printer, kScaledPrint, {0, 240000000, 200000000, 0});
  // Page 5 of a three-column grid is column 2, row 1.
  EXPECT_EQ(info.GetPageRect(5), (TPageRect{160000000, 100000000, 240000000, 0}));
  // Numbers start at 0 and run along the rows, while PageRects is stored by column: page 1 is
  // column 1, row 0, whose index there is 1 * 2 + 0 = 2.
  EXPECT_EQ(info.GetPageRect(1), info.PageRect(1, 0));
  EXPECT_EQ(info.GetPageRect(3), info.PageRect(0, 1));
  // The six pages are 0 to 5; a number outside them gives a default rectangle.
  EXPECT_EQ(info.GetPageRect(6), TPageRect{});
  EXPECT_EQ(info.GetPageRect(-1), TPageRect{});
}

TEST(PrintInfo, OnlyTheScaledModesTextPrintsAtTrueSize) {
  EXPECT_TRUE(IsScaledPrint("Scaled Print"));
  EXPECT_TRUE(IsScaledPrint("SCALED PRINT"));
  // The comparison ignores case but wants the whole text: a shortened text or a trailing space
  // does not count as scaled.
  for (const char* text : {"Fit Document On Page", "", "Scaled", "Scaled Print ", "fit"}) EXPECT_FALSE(IsScaledPrint(text)) << text;
}

}  // namespace
}  // namespace output
