/*
 * Lays a document out on printer pages, in world units. Each step reads fields that the one before
 * it stored: ReadPaperSize sets the page size, CountPages the grid, ComputePrintExtent the area
 * the grid covers, and BuildPageRects cuts that area into one rectangle per page. Layout runs the
 * last three, so the paper size has to be read before it; with a page size still 0, the scaled
 * mode counts a single page.
 */
#include "output/PrintInfo.h"

#include <cstdlib>

#include "platform/Numerics.h"
#include "platform/Printer.h"
#include "platform/Texts.h"

namespace output {

namespace {


// Pages of `page` units that cover `length`: the quotient, plus one for a remainder.
std::int32_t PagesFor(std::int64_t length, std::int32_t page) {
  // Guards the division below. With a page of 10, a length of 20 gives 2 pages, 25 gives 3, and 0
  // is raised to 1.
  if (page <= 0) return 1;
  const std::int64_t count = length / page + (length % page != 0 ? 1 : 0);
  return count < 1 ? 1 : platform::ClampToInt32(count);
}

}  // namespace

bool IsScaledPrint(std::string_view scaleMode) { return platform::SameText(scaleMode, kScaledPrint); }

bool TPrintInfo::ReadPaperSize(const platform::PrinterService& printer) {
  return ReadPaperSize(printer.PageWidth(), printer.PageHeight(), printer.DpiX(), printer.DpiY());
}

bool TPrintInfo::ReadPaperSize(std::int32_t widthPixels, std::int32_t heightPixels, std::int32_t dpiX,
                               std::int32_t dpiY) {
  if (widthPixels <= 0 || heightPixels <= 0 || dpiX <= 0 || dpiY <= 0) return false;
  // Dividing as Extended keeps the fraction of an inch: 4800 pixels at 600 dpi are 8 inches, or
  // 80000000 units.
  const std::int64_t width =
      platform::Round(static_cast<platform::Extended>(widthPixels) / dpiX * kWorldPerInch);
  const std::int64_t height =
      platform::Round(static_cast<platform::Extended>(heightPixels) / dpiY * kWorldPerInch);
  // A tiny area at a huge resolution can round to 0, which would make the margin's division below
  // fail.
  if (width <= 0 || height <= 0) return false;
  PageWidth = platform::ClampToInt32(width);
  PageHeight = platform::ClampToInt32(height);
  MarginX = 4000000;
  // The vertical margin keeps the page's proportions: a page 80000000 wide and 105000000 high gets
  // 5250000.
  MarginY = platform::ClampToInt32(platform::Round(static_cast<platform::Extended>(PageHeight) / PageWidth * 4000000));
  return true;
}

void TPrintInfo::CountPages(std::string_view scaleMode, const TDocumentExtent& document) {
  if (!IsScaledPrint(scaleMode)) {
    ColCount = RowCount = 1;
    return;
  }
  // Widened to 64 bits first, as the difference of two 32-bit edges can overflow 32 bits.
  const std::int64_t w = std::llabs(static_cast<std::int64_t>(document.Right) - document.Left);
  const std::int64_t h = std::llabs(static_cast<std::int64_t>(document.Top) - document.Bottom);
  ColCount = PagesFor(w, PageWidth);
  RowCount = PagesFor(h, PageHeight);
}

void TPrintInfo::ComputePrintExtent(std::string_view scaleMode, const TDocumentExtent& document) {
  const std::int64_t w = static_cast<std::int64_t>(document.Right) - document.Left;
  const std::int64_t h = static_cast<std::int64_t>(document.Top) - document.Bottom;
  if (IsScaledPrint(scaleMode)) {
    // Half of the paper left over goes on each side, which centres the document: two pages of
    // 80000000 for a width of 100000000 leave 30000000 left and right.
    const std::int64_t sx = std::llabs(static_cast<std::int64_t>(PageWidth) * ColCount - w) / 2;
    const std::int64_t sy = std::llabs(static_cast<std::int64_t>(PageHeight) * RowCount - h) / 2;
    ExtentLeft = platform::ClampToInt32(document.Left - sx);
    ExtentRight = platform::ClampToInt32(document.Right + sx);
    ExtentTop = platform::ClampToInt32(document.Top + sy);
    ExtentBottom = platform::ClampToInt32(document.Bottom - sy);
    return;
  }
  ExtentLeft = document.Left;
  ExtentRight = document.Right;
  ExtentTop = document.Top;
  ExtentBottom = document.Bottom;
  // Without a page size there is no ratio to divide by, and the extent stays the document's own.
  if (PageWidth <= 0 || PageHeight <= 0) return;
  if (PageWidth < PageHeight) {
    const std::int64_t d = platform::Round(
        std::abs(static_cast<platform::Extended>(PageHeight) / PageWidth * w - h) / 2);
    ExtentTop = platform::ClampToInt32(document.Top + d);
    ExtentBottom = platform::ClampToInt32(document.Bottom - d);
  } else {
    const std::int64_t d = platform::Round(
        std::abs(static_cast<platform::Extended>(PageWidth) / PageHeight * h - w) / 2);
    ExtentLeft = platform::ClampToInt32(document.Left - d);
    ExtentRight = platform::ClampToInt32(document.Right + d);
  }
}

void TPrintInfo::BuildPageRects(std::string_view scaleMode) {
  PageRects.clear();
  if (!IsScaledPrint(scaleMode) || ColCount <= 0 || RowCount <= 0) {
    // The counts are reset along with the list, so that PageCount and PageRect agree with its
    // single entry.
    ColCount = RowCount = 1;
    PageRects.push_back(PrintExtent());
    return;
  }
  const std::int64_t a = std::llabs(static_cast<std::int64_t>(ExtentRight) - ExtentLeft) / ColCount;
  const std::int64_t b = std::llabs(static_cast<std::int64_t>(ExtentTop) - ExtentBottom) / RowCount;
  PageRects.reserve(static_cast<std::size_t>(ColCount) * RowCount);
  // Columns form the outer loop because PageRect finds a page at column * RowCount + row; top
  // falls by b per row, as y grows upward.
  for (std::int32_t i = 0; i < ColCount; ++i)
    for (std::int32_t j = 0; j < RowCount; ++j) {
      const std::int64_t left = ExtentLeft + a * i;
      const std::int64_t top = ExtentTop - b * j;
      PageRects.push_back({platform::ClampToInt32(left), platform::ClampToInt32(top), platform::ClampToInt32(left + a), platform::ClampToInt32(top - b)});
    }
}

void TPrintInfo::Layout(std::string_view scaleMode, const TDocumentExtent& document) {
  CountPages(scaleMode, document);
  ComputePrintExtent(scaleMode, document);
  BuildPageRects(scaleMode);
}

TPageRect TPrintInfo::PageRect(std::int32_t column, std::int32_t row) const {
  if (column < 0 || row < 0 || column >= ColCount || row >= RowCount) return {};
  const std::size_t index = static_cast<std::size_t>(column) * RowCount + row;
  // The size test covers counts that were changed by CountPages before BuildPageRects has rebuilt
  // the list.
  return index < PageRects.size() ? PageRects[index] : TPageRect{};
}

TPageRect TPrintInfo::GetPageRect(std::int32_t k) const {
  if (ColCount <= 0 || k < 0) return {};
  // Converts from row order to the column order of the list: with 2 columns and 3 rows, k = 3 is
  // column 1, row 1, stored at index 4. A k past the last page gives a row outside the grid, hence
  // an empty rectangle.
  return PageRect(k % ColCount, k / ColCount);
}

}  // namespace output
