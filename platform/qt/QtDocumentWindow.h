#pragma once
// What the library editors' document windows share: a child window of the main
// window's document area whose panel holds the drawing surface with a vertical
// scroll bar at its right and a horizontal one below, more rows below those for
// an editor's own controls. The window mirrors the frame's scroll bars and hands
// their moves back to it, repaints the surface where the frame's front image
// changed and tells the frame where the surface and the pointer are on the
// screen. The editors' windows add their frame's mouse, key and status-bar work.
#include <QMdiSubWindow>
#include <QWidget>
#include <cstdint>

#include "platform/Canvas.h"
#include "platform/DocumentFrameHost.h"

class QGridLayout;
class QImage;
class QMouseEvent;
class QScrollBar;

namespace platform {

// The mouse buttons as the editing frames count them: left 8, right 16, middle 32.
std::uint8_t MouseButtonBits(Qt::MouseButtons buttons);
// A mouse event's shift state as the editing frames read it: shift 1, alt 2,
// ctrl 4 and the button bits of the buttons held and the one that changed, with
// `extra` (64 for a double click) added.
std::uint8_t MouseShiftState(const QMouseEvent& event, std::uint8_t extra);
// 0 left, 1 right, 2 middle; -1 any other button.
int MouseButtonIndex(Qt::MouseButton button);

class QtDocumentWindowBase;

// The drawing surface (imgSchPCBFrame): tracks the mouse, takes the focus,
// paints its window's front image, white while there is none, and hands its
// events on to the window's surface calls: a resize after the widget's own, the
// pointer in surface pixels, the presses and releases of the left (0), right (1)
// and middle (2) buttons with their shift state (MouseShiftState; 64 added on
// the second press of a double click), other buttons' to the widget, and the
// wheel's turn.
class QtDocumentSurface final : public QWidget {
 public:
  explicit QtDocumentSurface(QtDocumentWindowBase& window);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QtDocumentWindowBase& Window;
};

class QtDocumentWindowBase : public QMdiSubWindow {
 public:
  QScrollBar* GetHorizontalBar() const { return sbLeftRight; }
  QScrollBar* GetVerticalBar() const { return sbUpDown; }
  // The drawing surface, once placed.
  QtDocumentSurface& Canvas() const { return *Surface; }

 protected:
  // A window that deletes itself once closed; its panel holds the scroll bars.
  QtDocumentWindowBase(const char* objectName, const char* panelName);
  // Makes the drawing surface and places it in the panel (row 0, column 0); the
  // panel's layout, for rows of the editor's own from row 2 on.
  QGridLayout& PlaceSurface();
  // The bars show the frame's states; their signals meanwhile reach no frame.
  void MirrorScrollBars(const ScrollBarState& horizontal, const ScrollBarState& vertical);
  void RepaintSurface(const CanvasRect& rect);
  CanvasPoint SurfaceOriginOnScreen() const;
  static CanvasPoint PointerOnScreen();
  // A user's move of a bar: the slider's position.
  virtual void ScrollHorizontally(std::int32_t position) = 0;
  virtual void ScrollVertically(std::int32_t position) = 0;
  // The surface's events (see QtDocumentSurface) and the image it shows.
  virtual const QImage& SurfaceImage() const = 0;
  virtual void SurfaceResized(int width, int height) = 0;
  virtual void SurfaceMouseMove(CanvasPoint at, Qt::MouseButtons held) = 0;
  virtual void SurfaceMouseDown(int button, std::uint8_t shift, CanvasPoint at, bool doubleClick) = 0;
  virtual void SurfaceMouseUp(int button, std::uint8_t shift, CanvasPoint at) = 0;
  virtual void SurfaceWheel(int delta) = 0;

  QWidget* Panel = nullptr;
  // True while the window's controls are set from the frame.
  bool Mirroring = false;

 private:
  friend class QtDocumentSurface;

  QGridLayout* Grid = nullptr;
  QtDocumentSurface* Surface = nullptr;
  QScrollBar* sbLeftRight = nullptr;
  QScrollBar* sbUpDown = nullptr;
};

// The frame host's shared calls for a window whose Frame() is an editing frame
// with sbLeftRightScroll, sbUpDownScroll, GetHorizontalBar and GetVerticalBar.
template <class Window, class Host>
class QtDocumentWindow : public QtDocumentWindowBase, public Host {
 public:
  void UpdateRect(const CanvasRect& rect) override { RepaintSurface(rect); }
  void ScrollBarsChanged() override {
    MirrorScrollBars(Self().Frame().GetHorizontalBar(), Self().Frame().GetVerticalBar());
  }
  CanvasPoint SurfaceOrigin() const override { return SurfaceOriginOnScreen(); }
  CanvasPoint PointerPosition() const override { return PointerOnScreen(); }

 protected:
  using QtDocumentWindowBase::QtDocumentWindowBase;
  void ScrollHorizontally(std::int32_t position) override { Self().Frame().sbLeftRightScroll(position); }
  void ScrollVertically(std::int32_t position) override { Self().Frame().sbUpDownScroll(position); }

 private:
  const Window& Self() const { return static_cast<const Window&>(*this); }
};

}  // namespace platform
