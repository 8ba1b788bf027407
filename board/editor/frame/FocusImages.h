#pragma once
// The route focus's kept images for a frame: QImages of the window's size beside
// the frame's window and back images (board/editor/router/PCBRouteModule.h).
#include <QImage>

#include <memory>
#include <vector>

#include "board/editor/router/PCBRouteModule.h"
#include "platform/qt/QtCanvas.h"

namespace board {

class TQtFocusImages : public TFocusImages {
 public:
  // The frame's canvases, made anew when the frame's images are: read through
  // these at each call.
  TQtFocusImages(const std::unique_ptr<platform::QtCanvas>& back, const std::unique_ptr<platform::QtCanvas>& window)
      : Back(back), Window(window) {}

  platform::Canvas* Kept() override;
  platform::Canvas* Scratch() override;
  void NoteBack() override;
  bool BackAsNoted() override;
  std::vector<platform::CanvasRect> WindowChanges() override;
  void Ready() override { static_cast<void>(Fit()); }
  platform::Canvas* Shown() override;

 private:
  // Makes the images again when the window's size or format changed; false
  // without the frame's images.
  bool Fit();

  const std::unique_ptr<platform::QtCanvas>& Back;
  const std::unique_ptr<platform::QtCanvas>& Window;
  // The canvases go before their images (each keeps a painter open on its image).
  QImage KeptImage, ScratchImage, Noted, ShownImage;
  std::unique_ptr<platform::QtCanvas> KeptCanvas, ScratchCanvas, ShownCanvas;
  bool NotedSet = false;
};

}  // namespace board
