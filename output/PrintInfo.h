#pragma once
// The print page model: the printer's printable area and a document's extent laid
// out as a grid of pages, either the whole document fitted onto one page or the
// document at true size over as many pages as it needs. Shared by the board editor,
// the schematic editor and the schematic print library; no Qt.
//
// All quantities are world units of both editors (10000000 to the inch), signed
// 32-bit; products are computed wider and stored.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class PrinterService;
}

namespace output {

// The two scale modes, as the print settings keep them.
inline constexpr std::string_view kFitDocumentOnPage = "Fit Document On Page";
inline constexpr std::string_view kScaledPrint = "Scaled Print";

// Only the scaled mode's text (without regard to case) prints at true size; every
// other text, whatever wrote it, fits the document onto one page.
bool IsScaledPrint(std::string_view scaleMode);

// World units per inch.
inline constexpr std::int32_t kWorldPerInch = 10000000;

// A rectangle in world units, top the larger y.
struct TPageRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const TPageRect&) const = default;
};

// A document's extent: its sheet rectangle, top greater than bottom.
struct TDocumentExtent {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
};

class TPrintInfo {
 public:
  std::int32_t PageWidth = 0;
  std::int32_t PageHeight = 0;
  std::int32_t MarginX = 0;
  std::int32_t MarginY = 0;
  std::int32_t ColCount = 0;
  std::int32_t RowCount = 0;
  std::int32_t ExtentLeft = 0;
  std::int32_t ExtentRight = 0;
  std::int32_t ExtentTop = 0;
  std::int32_t ExtentBottom = 0;
  // ColCount x RowCount rectangles, column-major: page (i, j) at i x RowCount + j.
  std::vector<TPageRect> PageRects;

  // Fills the page size and margins from the printer's printable area and
  // resolution. False, leaving the model as it was, when the printer gives no area
  // or no resolution (no printer): the caller checks the printer first.
  bool ReadPaperSize(const platform::PrinterService& printer);
  // The same from a printable size in pixels and dots per inch across and down.
  bool ReadPaperSize(std::int32_t widthPixels, std::int32_t heightPixels, std::int32_t dpiX, std::int32_t dpiY);
  void CountPages(std::string_view scaleMode, const TDocumentExtent& document);
  void ComputePrintExtent(std::string_view scaleMode, const TDocumentExtent& document);
  void BuildPageRects(std::string_view scaleMode);
  // All three, in that order.
  void Layout(std::string_view scaleMode, const TDocumentExtent& document);

  std::int32_t PageCount() const { return ColCount * RowCount; }
  // Page (column, row); an index outside the grid gives an empty rectangle.
  TPageRect PageRect(std::int32_t column, std::int32_t row) const;
  // Page k, counted from 0 row by row from the top row: column k mod ColCount, row k div ColCount.
  TPageRect GetPageRect(std::int32_t k) const;
  TPageRect PrintExtent() const { return {ExtentLeft, ExtentTop, ExtentRight, ExtentBottom}; }
};

}  // namespace output
