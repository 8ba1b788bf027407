#pragma once
// A board frame as the board benchmarks use it: a canvas of a given size, bound
// to the benchmark's settings, with a board file read and fitted.

#include <cstdint>
#include <memory>
#include <string>

#include "board/editor/frame/ImgBrevanFrame.h"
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

}  // namespace bench
