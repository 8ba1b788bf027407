#pragma once
// A whole picture copied from one image into another, as the editors' frames
// show their back buffer in their window.

#include <QImage>
#include <cstddef>
#include <cstring>

namespace platform {

// `target` becomes a copy of `source` with pixels of its own. When the two are
// laid out alike the pixels go into the ones `target` already has, so that a
// repaint takes no new image; otherwise `target` becomes a new copy.
inline void CopyImageInto(const QImage& source, QImage& target) {
  if (!target.isNull() && !source.isNull() && target.size() == source.size() &&
      target.format() == source.format() && target.bytesPerLine() == source.bytesPerLine()) {
    std::memcpy(target.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
    return;
  }
  target = source.copy();
}

}  // namespace platform
