#pragma once
// A symbol library's document window (TSymvarImgForm): a child window of the main
// window's document area holding one editing frame, which does the work. The window
// forwards the drawing widget's mouse, wheel and resize events to the frame (the
// shared window base shows the front image and mirrors the scroll bars), writes
// the status bar's cursor text, moves the pointer for the arrow keys, asks before it closes and gives the
// schematic editor its round-trip answer.
#include <cstdint>
#include <memory>
#include <string>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/SymvarImgFormHost.h"
#include "platform/qt/QtDocumentWindow.h"

namespace symvar {

class TSymvarImgForm;
class TSymvarOption;

// The status bar's cursor text for the world position (x, y), not snapped. Options
// without a unit system show the plain world position; a snap step of 0 or less
// shows the position as with snap off.
std::string BuildSymvarStatusText(const TSymvarOption& option, std::int32_t x, std::int32_t y);

class TSymvarImgForm : public platform::QtDocumentWindow<TSymvarImgForm, TSymvarFrameHost> {
 public:
  explicit TSymvarImgForm(TSymvarImgFormHost& mainForm);
  ~TSymvarImgForm() override;

  TImgSymvarFrame& Frame() const { return *FImgSymvarFrame; }
  // The position in the main window's document list, which is also the tab's.
  std::int32_t GetDocumentIndex() const { return DocumentIndex; }
  void SetDocumentIndex(std::int32_t index) { DocumentIndex = index; }

  // Asks the window to close (its close question included); true when it closed.
  bool CloseDocument();
  // An arrow key (37 left, 38 up, 39 right, 40 down) moves the pointer one snap
  // step from the frame's cursor point, while the frame's key moves are on.
  bool KeyUpMoveMouse(std::int32_t key);
  // Writes the answer byte and sends the schematic editor's window WM_USER+3.
  void SendRoundTripAnswer(std::uint8_t updated);
  // The pin list's rows follow the frame's selected pins.
  void SyncPinListSelection();

  // TSymvarFrameHost (the window base gives the rest)
  void SetCanvasCursor(std::int32_t cursor) override;
  void ShowCursorPosition(TPoint cursor) override;

 protected:
  // The drawing surface's events (the window base routes them here)
  const QImage& SurfaceImage() const override;
  void SurfaceResized(int width, int height) override;
  void SurfaceMouseMove(platform::CanvasPoint at, Qt::MouseButtons held) override;
  void SurfaceMouseDown(int button, std::uint8_t shift, platform::CanvasPoint at, bool doubleClick) override;
  void SurfaceMouseUp(int button, std::uint8_t shift, platform::CanvasPoint at) override;
  void SurfaceWheel(int delta) override;

  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  TSymvarImgFormHost& MainForm;
  std::unique_ptr<TImgSymvarFrame> FImgSymvarFrame;
  std::int32_t DocumentIndex = 0;
  bool Closed = false;
};

}  // namespace symvar
