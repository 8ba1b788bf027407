#pragma once
// A board document window: a child window of the main window's document area
// holding one board frame, which does all the editing. The window forwards the
// canvas's mouse, wheel and resize events to the frame, shows the frame's front
// image, mirrors its scroll bars and layer tabs, keeps the main window's three
// status-bar texts up to date and asks the main window whether it may close.
#include <QMdiSubWindow>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "board/editor/frame/ImgBrevanFrame.h"

class QScrollBar;
class QTabBar;

namespace board {

class TMainForm;
class TBrevanImgForm;

// The board canvas: paints the frame's front image and hands its events on.
class TBoardCanvas : public QWidget {
 public:
  explicit TBoardCanvas(TBrevanImgForm& owner);
  // The frame drew on its front image: one repaint of the canvas is asked for
  // until it runs, however many drawing calls come before it.
  void FrontImageDrawn() {
    if (RepaintAsked) return;
    RepaintAsked = true;
    update();
  }
  // Where the mouse pointer stands on the canvas, as its last mouse event over
  // the canvas gave it; false once it left the canvas (or before any event).
  bool PointerAt(QPoint& at) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void NotePointer(QPoint at);

  TBrevanImgForm& Owner;
  bool RepaintAsked = false;
  std::optional<QPoint> Pointer;
};

class TBrevanImgForm : public QMdiSubWindow, public TFrameHost {
 public:
  explicit TBrevanImgForm(TMainForm& mainForm);
  ~TBrevanImgForm() override;

  TImgBrevanFrame& Frame() const { return *FImgBrevanFrame; }
  TBoardCanvas& Canvas() const { return *CanvasWidget; }
  // The index in the main window's document list, which is also the tab's.
  std::int32_t GetPosition() const { return Position; }
  void SetPosition(std::int32_t position) { Position = position; }
  // The window caption (empty for a new or opened board until a Save As gives it
  // one). The window's title bar shows it, or the board's file name while it is
  // empty.
  void SetCaption(const QString& caption);
  const QString& GetCaption() const { return Caption; }

  // Writes the three status-bar texts for the frame's board cursor.
  void UpdateStatusBar();
  // An arrow key (37 left, 38 up, 39 right, 40 down) moves the mouse pointer,
  // now at `pointer` on the screen, by one snap step of the board cursor, and at
  // least one pixel in the key's direction. Only while the frame allows it; false
  // when nothing moved.
  bool NudgeCursor(std::int32_t key, platform::CanvasPoint pointer);

  // TFrameHost
  void UpdateRect(const platform::CanvasRect& rect) override;
  void FrontImageDrawn() override { CanvasWidget->FrontImageDrawn(); }
  void ScrollBarsChanged() override;
  void LayerTabsChanged() override;
  void SetCanvasCursor(std::int32_t cursor) override;
  platform::CanvasRect DocumentWindowRect() const override;
  platform::CanvasPoint CanvasOnDesktop() const override;
  bool PointerOnCanvas(platform::CanvasPoint& at) const override;
  void BoardSettled() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class TBoardCanvas;
  void LayerTabChanged(int index);

  TMainForm& MainForm;
  std::unique_ptr<TImgBrevanFrame> FImgBrevanFrame;
  TBoardCanvas* CanvasWidget = nullptr;
  QScrollBar* sbLeftRight = nullptr;
  QScrollBar* sbUpDown = nullptr;
  QTabBar* LayerPageControl = nullptr;
  std::int32_t Position = 0;
  QString Caption;
  bool Mirroring = false;  // scroll bars and tabs are being set from the frame
};

}  // namespace board
