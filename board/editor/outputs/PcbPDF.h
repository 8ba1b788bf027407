#pragma once
// The board drawn into a PDF document: one page per shown layer, titled with the
// layer's name, with an outline through which a reader jumps to components, pads
// and plane regions. One PDF unit is one pixel of the view the frame hands over.
// It only reads the board: every placed or turned figure is computed on values.

#include <cstdint>
#include <memory>
#include <string>

#include "board/model/shapes/ShapeOwnership.h"

namespace output {
class TPDF;
class TPDFPage;
}  // namespace output

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
class TSchPCBView;

class TPcbPDF {
 public:
  TPcbPDF(const TBrevanDatabase& board, const TSchPCBView& view);
  ~TPcbPDF();
  TPcbPDF(const TPcbPDF&) = delete;
  TPcbPDF& operator=(const TPcbPDF&) = delete;

  // Writes the document; false with `error` (the message to show) when the file
  // cannot be created or written, the old file then left as it was.
  bool WritePDF(const std::string& fileName, std::string* error = nullptr);

  output::TPDF& Writer() { return *PDF; }
  std::int32_t GetPageWidth() const { return PageWidth; }
  std::int32_t GetPageHeight() const { return PageHeight; }

 private:
  class Painter;
  std::int32_t PageHeight;
  std::int32_t PageWidth;
  std::unique_ptr<output::TPDF> PDF;
  output::TPDFPage* CurrentPage = nullptr;
  const TBrevanDatabase& Board;
  const TSchPCBView& View;
};

}  // namespace board
