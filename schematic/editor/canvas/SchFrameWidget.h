#pragma once
// The frame's widget: the canvas, which shows the frame's front image and hands
// the mouse events to the frame, and the two scroll bars, which mirror the
// frame's and hand the user's moves back. It owns the frame. The document window
// embeds it and hooks into what it wants to follow (the status bar, the focus,
// the wheel).
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"

class QMenu;
class QPlainTextEdit;
class QScrollBar;

namespace schematic {

class TSchFrameWidget;

class TSchCanvas : public QWidget {
 public:
  explicit TSchCanvas(TSchFrameWidget& owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  TSchFrameWidget& Owner;
};

class TSchFrameWidget : public QWidget, public TSchFrameHost {
 public:
  explicit TSchFrameWidget(QWidget* parent = nullptr);
  ~TSchFrameWidget() override;

  TSchPCBFrame& Frame() const { return *SchPCBFrame; }
  TSchCanvas& Canvas() const { return *imgSchPCBFrame; }
  QScrollBar& HorizontalScrollBar() const { return *sbLeftRight; }
  QScrollBar& VerticalScrollBar() const { return *sbUpDown; }

  // Hooks of the document window: after a press reached the frame, after a move
  // did, a scroll bar the user moved, and a wheel turn (eighths of a degree,
  // positive away from the user) at a canvas pixel.
  std::function<void()> OnMouseDown;
  std::function<void()> OnMouseMove;
  std::function<void()> OnScrollBarChange;
  std::function<void(int delta, QPoint at)> OnWheel;
  // The window whose screen rectangle the frame's desktop conversions use; this
  // widget's own when nil.
  QWidget* DocumentWindow = nullptr;

  // TSchFrameHost
  void UpdateRect(const platform::CanvasRect& rect) override;
  void ScrollBarsChanged() override;
  void SetCanvasCursor(std::int32_t cursor) override;
  platform::CanvasRect DocumentWindowRect() const override;
  platform::CanvasPoint CanvasOrigin() const override;
  platform::CanvasPoint PointerPosition() const override;
  void TextMemoChanged() override;
  // The popup the frame chose for the right click at a canvas pixel: the edit
  // popup (its items reaching the frame's commands) or the popup of the empty
  // canvas (its items reaching the main window's commands of the same name).
  void ShowCanvasPopup(const platform::CanvasPoint& pixel) override;

  // The in-place text editor over the canvas (hidden until the frame shows it).
  QPlainTextEdit& TextMemo() const { return *TextMemoEdit; }

 private:
  friend class TSchCanvas;
  std::unique_ptr<TSchPCBFrame> SchPCBFrame;
  TSchCanvas* imgSchPCBFrame = nullptr;
  QScrollBar* sbLeftRight = nullptr;
  QScrollBar* sbUpDown = nullptr;
  QPlainTextEdit* TextMemoEdit = nullptr;
  bool Mirroring = false;  // the scroll bars are being set from the frame
};

// The visible items under `parent` into the menu: an item with items of its own as
// a submenu, "-" as a separator, each action and submenu named after its item.
void FillPopupMenu(QMenu& menu, const std::vector<TSchMenuItemState>& items, const std::string& parent);

}  // namespace schematic
