#pragma once
// The pictures of the programs' toolbar buttons, by image index: a small square in
// a hue of its own with the index written on it, so that each button shows
// something distinct. The board, footprint and symbol editors draw their buttons
// with it.

#include <QIcon>

namespace platform {

QIcon ToolbarPicture(int index);

}  // namespace platform
