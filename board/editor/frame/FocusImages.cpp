#include "board/editor/frame/FocusImages.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/LargeBlock.h"

namespace board {

namespace {
// An image of the size and format (32 bits a pixel) over a large block
// (platform/LargeBlock.h): the first route start of a view writes whole images
// into fresh memory, and faulting it in a small page at a time took longer than
// the writing. Its pages are written once here, where the images are made: a
// start faulting them in while the obstacles' threads start up waited for the
// system many times as long.
struct TFocusImageMemory {
  void* Start;
  std::size_t Bytes;
};

QImage FocusImageOfSize(const QSize& size, QImage::Format format) {
  const auto line = static_cast<std::size_t>(size.width()) * 4;
  const std::size_t bytes = line * static_cast<std::size_t>(size.height());
  void* start = platform::AllocateLargeBlock(bytes);
  if (start == nullptr) return QImage(size, format);
  std::memset(start, 0, bytes);
  auto memory = std::make_unique<TFocusImageMemory>(TFocusImageMemory{start, bytes});
  QImage image(
      static_cast<uchar*>(start), size.width(), size.height(), static_cast<qsizetype>(line), format,
      [](void* info) {
        const std::unique_ptr<TFocusImageMemory> owned(static_cast<TFocusImageMemory*>(info));
        platform::FreeLargeBlock(owned->Start, owned->Bytes);
      },
      memory.get());
  if (image.isNull()) {
    // No image took the memory: it goes back here.
    platform::FreeLargeBlock(start, bytes);
    return QImage(size, format);
  }
  static_cast<void>(memory.release());  // the image frees it
  return image;
}
}  // namespace

bool TQtFocusImages::Fit() {
  if (!Back || !Window) return false;
  const QImage& back = Back->Image();
  const QImage& window = Window->Image();
  if (back.size() != window.size() || back.format() != window.format() || back.depth() != 32) return false;
  if (KeptCanvas && KeptImage.size() == back.size() && KeptImage.format() == back.format()) return true;
  KeptCanvas.reset();
  ScratchCanvas.reset();
  ShownCanvas.reset();
  KeptImage = FocusImageOfSize(back.size(), back.format());
  ScratchImage = FocusImageOfSize(back.size(), back.format());
  Noted = FocusImageOfSize(back.size(), back.format());
  ShownImage = FocusImageOfSize(back.size(), back.format());
  NotedSet = false;
  if (KeptImage.isNull() || ScratchImage.isNull() || Noted.isNull() || ShownImage.isNull()) return false;
  KeptCanvas = std::make_unique<platform::QtCanvas>(KeptImage);
  ScratchCanvas = std::make_unique<platform::QtCanvas>(ScratchImage);
  ShownCanvas = std::make_unique<platform::QtCanvas>(ShownImage);
  return true;
}

platform::Canvas* TQtFocusImages::Kept() { return Fit() ? KeptCanvas.get() : nullptr; }

platform::Canvas* TQtFocusImages::Scratch() { return Fit() ? ScratchCanvas.get() : nullptr; }

platform::Canvas* TQtFocusImages::Shown() { return Fit() ? ShownCanvas.get() : nullptr; }

void TQtFocusImages::NoteBack() {
  NotedSet = false;
  if (!Fit()) return;
  const QImage& back = Back->Image();
  // Into the noted image's own pixels: a shared copy would follow the back
  // image's later drawing, which writes into its pixels directly.
  std::memcpy(Noted.bits(), back.constBits(), static_cast<std::size_t>(back.sizeInBytes()));
  NotedSet = true;
}

bool TQtFocusImages::BackAsNoted() {
  if (!NotedSet || !Fit()) return false;
  const QImage& back = Back->Image();
  return back.sizeInBytes() == Noted.sizeInBytes() &&
         std::memcmp(Noted.constBits(), back.constBits(), static_cast<std::size_t>(back.sizeInBytes())) == 0;
}

std::vector<platform::CanvasRect> TQtFocusImages::WindowChanges() {
  std::vector<platform::CanvasRect> changes;
  if (!Back || !Window) return changes;
  const QImage& back = Back->Image();
  const QImage& window = Window->Image();
  const int width = back.width(), height = back.height();
  if (window.size() != back.size() || window.format() != back.format() || back.depth() != 32) {
    changes.push_back({0, 0, width, height});
    return changes;
  }
  // Bands of rows, each the span of columns in which some row of it differs;
  // bands one under the other with the same span are taken as one.
  constexpr int kBand = 16;
  const auto bytes = static_cast<std::size_t>(width) * 4;
  for (int top = 0; top < height; top += kBand) {
    int left = width, right = -1;
    const int bottom = std::min(height, top + kBand);
    for (int y = top; y < bottom; ++y) {
      const auto* a = reinterpret_cast<const std::uint32_t*>(back.constScanLine(y));
      const auto* b = reinterpret_cast<const std::uint32_t*>(window.constScanLine(y));
      if (std::memcmp(a, b, bytes) == 0) continue;
      int first = 0;
      while (a[first] == b[first]) ++first;
      int last = width - 1;
      while (a[last] == b[last]) --last;
      left = std::min(left, first);
      right = std::max(right, last);
    }
    if (right < left) continue;
    if (!changes.empty() && changes.back().Bottom == top && changes.back().Left == left &&
        changes.back().Right == right + 1) {
      changes.back().Bottom = bottom;
    } else {
      changes.push_back({left, top, right + 1, bottom});
    }
  }
  return changes;
}

}  // namespace board
