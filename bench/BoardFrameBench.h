#pragma once
// A board frame as the board benchmarks use it: a canvas of a given size, bound
// to the benchmark's settings, with a board file read and fitted.

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/SynthBoard.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/display/KeptDrawing.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/Filesystem.h"

namespace bench {

inline std::unique_ptr<board::TImgBrevanFrame> NewBoardFrame(board::TFilesystem& settings, std::int32_t width,
                                                             std::int32_t height) {
  auto frame = std::make_unique<board::TImgBrevanFrame>();
  frame->FotrelPanelResize(width, height);
  frame->BindSettings(&settings);
  return frame;
}

// The frame with `folder`/`file` read and fitted to the board; null when the file
// cannot be read.
inline std::unique_ptr<board::TImgBrevanFrame> OpenFittedBoardFrame(board::TFilesystem& settings, std::int32_t width,
                                                                    std::int32_t height, const std::string& folder,
                                                                    const std::string& file) {
  auto frame = NewBoardFrame(settings, width, height);
  if (!frame->LoadNativeBoard(folder, file)) return nullptr;
  frame->ZoomToBoard();
  return frame;
}

// The frame with the synthetic board of `parts` parts and `tiles` x `tiles` pour
// tiles, made, connected, poured and saved into the scratch folder `scratch`,
// then read and fitted on a canvas of `width` x `height` pixels; kept in `slot`
// (freed by the benchmark's main before the application ends). Null when the
// board could not be made or read.
inline board::TImgBrevanFrame* OpenPouredSynthFrame(std::unique_ptr<board::TImgBrevanFrame>& slot,
                                                    const std::string& scratch, std::int32_t parts,
                                                    std::int32_t tiles, std::int32_t width, std::int32_t height) {
  const std::string& folder = ScratchFolder(scratch);
  const std::string file = "synth" + std::to_string(parts) + ".Brevan";
  if (!SavePouredSynthBoard(parts, tiles, folder + file)) return nullptr;
  // The frame reads its settings to its end: they live as long as the process.
  static board::TFilesystem* settings = new board::TFilesystem(board::fsmBoardEditor, folder);
  slot = OpenFittedBoardFrame(*settings, width, height, folder, file);
  return slot.get();
}

// A pixel of the frame's canvas, counted from its top left corner.
struct TPixel {
  std::int32_t X = 0, Y = 0;
};

// The pixel a board point stands on in the frame's view.
inline TPixel PixelOf(board::TImgBrevanFrame& frame, TPoint p) {
  return {static_cast<std::int32_t>(frame.View->ToScreenX(p.X)),
          frame.CanvasHeight() - static_cast<std::int32_t>(frame.View->ToScreenY(p.Y))};
}

// Pixels of the frame's window image that differ from a fresh redraw of the same
// view (View > Refresh: nothing kept from earlier redraws is replayed); -1 when
// the two images differ in size. The window is left showing the fresh redraw.
inline std::int64_t PixelsUnlikeAFreshRedraw(board::TImgBrevanFrame& frame) {
  const QImage shown = frame.WindowImage().copy();
  {
    const board::TFreshDrawing fresh;
    frame.RedrawBoard(1);
  }
  const QImage fresh = frame.WindowImage();
  if (shown.size() != fresh.size()) return -1;
  std::int64_t differ = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != fresh.pixel(x, y)) ++differ;
  return differ;
}

}  // namespace bench
