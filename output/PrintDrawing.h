#pragma once
// What a print preview or a printed page asks of its editor: draw the whole document
// onto a canvas, showing the world window `Area` on a client of Width x Height
// pixels (the window already has the client's aspect ratio). Each editor builds its
// own view from it and runs its print drawing.

#include <cstdint>
#include <functional>

namespace platform {
class Canvas;
}

namespace output {

struct TPrintArea {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

using TPrintDrawing = std::function<void(platform::Canvas&, const TPrintArea&)>;

}  // namespace output
