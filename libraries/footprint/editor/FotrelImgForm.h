#pragma once
// A footprint library's document window (TFotrelImgForm): a child window of the
// main window's document area holding one editing frame, which does all the work.
// The window forwards the drawing widget's mouse, wheel and resize events to the
// frame, mirrors its layer tabs (the shared window base shows the front image and
// mirrors the scroll bars), writes the status-bar texts and moves the pointer for
// the arrow keys.
#include <cstdint>
#include <memory>
#include <string>

#include "libraries/footprint/editor/FotrelImgFormHost.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "platform/qt/QtDocumentWindow.h"

class QTabBar;

namespace fotrel {

class TFotrelImgForm;

// The texts of the status bar's panels 0 to 2 for a cursor position.
struct TFotrelStatusTexts {
  std::string Position;
  std::string Grids;
  std::string Measure;  // empty without a finished measurement
};

// `unitIsMil`: the board option's unit is mil (10000 units, 3 decimals), else mm
// (393700 units, 4 decimals). A snap step of 0 or less leaves its coordinate as it
// is, never divided by.
TFotrelStatusTexts BuildFotrelStatusTexts(bool unitIsMil, std::int32_t snapX, std::int32_t snapY, TPoint cursor,
                                          const std::optional<std::pair<TPoint, TPoint>>& measure);

class TFotrelImgForm : public platform::QtDocumentWindow<TFotrelImgForm, TFotrelFrameHost> {
 public:
  explicit TFotrelImgForm(TFotrelImgFormHost& mainForm);
  ~TFotrelImgForm() override;

  TImgFotrelFrame& Frame() const { return *FImgFotrelFrame; }
  QTabBar* GetLayerPageControl() const { return LayerPageControl; }
  // The position in the main window's document list, which is also the tab's.
  std::int32_t GetPosition() const { return Position; }
  void SetPosition(std::int32_t position) { Position = position; }

  // The status bar's texts for the cursor's world position.
  void ShowCursorPosition(TPoint cursor);
  // An arrow key (37 left, 38 up, 39 right, 40 down) moves the pointer, now at
  // `pointer` on the screen, one snap step from the frame's snapped mouse point,
  // and at least one pixel in the key's direction. Only while the frame's arrow
  // keys are on and no modal dialog is open; false when nothing moved.
  bool KeyMoveCursor(std::int32_t key, platform::CanvasPoint pointer);

  // TFotrelFrameHost (the window base gives the rest)
  void LayerTabsChanged() override;
  void SetCanvasCursor(std::int32_t cursor) override;
  platform::CanvasRect DocumentWindowRect() const override;

 protected:
  // The drawing surface's events (the window base routes them here)
  const QImage& SurfaceImage() const override;
  void SurfaceResized(int width, int height) override;
  void SurfaceMouseMove(platform::CanvasPoint at, Qt::MouseButtons held) override;
  void SurfaceMouseDown(int button, std::uint8_t shift, platform::CanvasPoint at, bool doubleClick) override;
  void SurfaceMouseUp(int button, std::uint8_t shift, platform::CanvasPoint at) override;
  void SurfaceWheel(int delta) override;

  void closeEvent(QCloseEvent* event) override;

 private:
  TFotrelImgFormHost& MainForm;
  std::unique_ptr<TImgFotrelFrame> FImgFotrelFrame;
  QTabBar* LayerPageControl = nullptr;
  std::int32_t Position = 0;
};

}  // namespace fotrel
