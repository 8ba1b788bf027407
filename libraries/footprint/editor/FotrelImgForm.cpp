/*
 * Ties one footprint editing frame to its Qt window. Input on the drawing surface goes down to the
 * frame, and the frame calls back through the host set at the end of the constructor and through
 * EditMenuChanged. What concerns the whole application (status bar, menu items, wheel zoom,
 * shortcuts, the question before closing) goes up to MainForm, held by reference, so the main
 * window must outlive this one. The Mirroring flag tells a tab change made by code from one made
 * by the user.
 */
#include "libraries/footprint/editor/FotrelImgForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "board/editor/shell/StatusBarTexts.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "geometry/GeoBasic.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/CursorService.h"

namespace fotrel {

TFotrelStatusTexts BuildFotrelStatusTexts(bool unitIsMil, std::int32_t snapX, std::int32_t snapY, TPoint cursor,
                                          const std::optional<std::pair<TPoint, TPoint>>& measure) {
  // The position and grid texts are the board editor's; the measurement's differ.
  const board::TStatusBarTexts shared = board::BuildStatusBarTexts(unitIsMil, snapX, snapY, cursor, std::nullopt);
  TFotrelStatusTexts texts{shared.Position, shared.Grids, {}};
  if (measure) {
    // The coordinates are divided for display alone: a difference of 393700 units reads 39.37 in
    // mil and 1 in mm.
    const long double scale = unitIsMil ? 10000.0L : 393700.0L;
    const int decimals = unitIsMil ? 3 : 4;
    const auto& [a, b] = *measure;
    // Widened before the subtraction, since two 32-bit coordinates can lie farther apart than 32
    // bits hold: -2000000000 and 2000000000 differ by 4000000000.
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(b.X) - a.X);
    const std::int64_t dy = std::llabs(static_cast<std::int64_t>(b.Y) - a.Y);
    const std::int32_t distance = GetDistance(a.X, a.Y, b.X, b.Y);
    texts.Measure = " X=" + board::FormatStatusNumber(dx / scale, decimals) + " , Y:" +
                    board::FormatStatusNumber(dy / scale, decimals) + " , l=" +
                    board::FormatStatusNumber(distance / scale, decimals);
  }
  return texts;
}

const QImage& TFotrelImgForm::SurfaceImage() const { return Frame().WindowImage(); }

void TFotrelImgForm::SurfaceResized(int width, int height) { Frame().FotrelPanelResize(width, height); }

void TFotrelImgForm::SurfaceMouseMove(platform::CanvasPoint at, Qt::MouseButtons held) {
  TImgFotrelFrame& frame = Frame();
  // Right or middle held gives the frame a 1; a drag with the left button alone gives 0.
  frame.imgSchPCBFrameMouseMove(at.X, at.Y, (held & (Qt::RightButton | Qt::MiddleButton)) ? 1 : 0);
  // Asked after the frame has handled the move, so that the status bar shows the new point and not
  // the one before.
  ShowCursorPosition(frame.GetMousePoint());
}

// Buttons and modifier keys arrive as plain numbers, which are cast or handed on unchanged below.
// These checks stop the build when the frame's values drift from the expected ones; shift 12, for
// instance, must mean Ctrl (4) with the left button (8).
static_assert(TImgFotrelFrame::mbLeft == 0 && TImgFotrelFrame::mbRight == 1 && TImgFotrelFrame::mbMiddle == 2);
static_assert(TImgFotrelFrame::ssShift == 1 && TImgFotrelFrame::ssAlt == 2 && TImgFotrelFrame::ssCtrl == 4 &&
              TImgFotrelFrame::ssLeft == 8 && TImgFotrelFrame::ssRight == 16 && TImgFotrelFrame::ssMiddle == 32 &&
              TImgFotrelFrame::ssDouble == 64);

void TFotrelImgForm::SurfaceMouseDown(int button, std::uint8_t shift, platform::CanvasPoint at, bool /*doubleClick*/) {
  // The frame's keys come back with a press on the surface while a footprint is edited.
  if (Frame().GetOperateFootPrintCode() != 0) MainForm.SetShortcuts();
  Frame().imgSchPCBFrameMouseDown(static_cast<TImgFotrelFrame::TMouseButton>(button), shift, at.X, at.Y);
}

void TFotrelImgForm::SurfaceMouseUp(int button, std::uint8_t shift, platform::CanvasPoint at) {
  Frame().imgSchPCBFrameMouseUp(static_cast<TImgFotrelFrame::TMouseButton>(button), shift, at.X, at.Y);
}

void TFotrelImgForm::SurfaceWheel(int delta) { MainForm.MouseWheelZoom(delta); }

// The frame is made in the initializer list because the body and the callbacks set there reach
// through it.
TFotrelImgForm::TFotrelImgForm(TFotrelImgFormHost& mainForm)
    : QtDocumentWindow("TFotrelImgForm", "FotrelPanel"),
      MainForm(mainForm),
      FImgFotrelFrame(std::make_unique<TImgFotrelFrame>()) {
  QGridLayout& grid = PlaceSurface();
  // The in-place text editor lies over the drawing surface; the Edit items follow
  // the frame's selection and clipboard after each click.
  FImgFotrelFrame->GetTextMemo().setParent(&Canvas());
  FImgFotrelFrame->GetTextMemo().hide();
  FImgFotrelFrame->EditMenuChanged = [this] {
    MainForm.UpdateCommandStates();
    // Align wants two objects at least.
    const bool align = FImgFotrelFrame->GetSelectedCount() >= 2;
    // A name for which MenuAction gives null is passed over.
    for (const char* name : {"Align1", "AlignLeft1", "AlignRight1", "AlignHorizontalCenter1", "AlignTop1",
                             "AlignBottom1", "AlignVerticalCenter1", "AlignToGrid1"})
      if (QAction* item = MainForm.MenuAction(name)) item->setEnabled(align);
  };
  LayerPageControl = new QTabBar(Panel);
  LayerPageControl->setObjectName("LayerPageControl");
  LayerPageControl->setShape(QTabBar::RoundedSouth);
  LayerPageControl->setExpanding(false);
  grid.addWidget(LayerPageControl, 2, 0, 1, 2);
  // Qt emits currentChanged for changes made by code too, so the frame hears of a tab only while
  // LayerTabsChanged is not rebuilding the bar.
  connect(LayerPageControl, &QTabBar::currentChanged, this, [this](int index) {
    if (!Mirroring) Frame().LayerPageControlChange(index);
  });
  // Set last: from here on the frame can call back, for example into LayerTabsChanged, which needs
  // the tab bar made above.
  FImgFotrelFrame->SetHost(this);
}

// The frame is a member and is destroyed after this body has run; with its host cleared first, it
// cannot call into a window that is half gone.
TFotrelImgForm::~TFotrelImgForm() { FImgFotrelFrame->SetHost(nullptr); }

void TFotrelImgForm::ShowCursorPosition(TPoint cursor) {
  const TImgFotrelFrame& frame = Frame();
  if (frame.GetReady() != 1) return;
  board::TPCBBoardOption& option = frame.GetLibrary().GetBoardOption();
  const TFotrelStatusTexts texts =
      BuildFotrelStatusTexts(option.GetUnit() == 1, option.GetSnapX(), option.GetSnapY(), cursor,
                             frame.GetMeasurePoints());
  MainForm.SetStatusText(0, texts.Position);
  MainForm.SetStatusText(1, texts.Grids);
  // An empty measurement leaves panel 2 with the text it had instead of clearing it.
  if (!texts.Measure.empty()) MainForm.SetStatusText(2, texts.Measure);
}

bool TFotrelImgForm::KeyMoveCursor(std::int32_t key, platform::CanvasPoint pointer) {
  TImgFotrelFrame& frame = Frame();
  if (frame.GetReady() != 1 || frame.GetCursorKeysEnabled() != 1 || QApplication::activeModalWidget() != nullptr)
    return false;
  if (key < TImgFotrelFrame::kKeyLeft || key > TImgFotrelFrame::kKeyDown) return false;
  // The held key is cleared before the move and recorded, with a flag of 1, once the pointer has
  // been set.
  frame.SetHeldArrow(frame.GetHeldArrow(), 0);
  board::TPCBBoardOption& option = frame.GetLibrary().GetBoardOption();
  const TPoint at = frame.GetMousePoint();
  // 64-bit steps keep the sums below from overflowing near the edge of the coordinate range; the
  // clamp then brings them back, so -2147483600 less 100 becomes -2147483648.
  const std::int64_t sx = option.GetSnapX(), sy = option.GetSnapY();
  platform::CanvasPoint target = pointer;
  switch (key) {
    case TImgFotrelFrame::kKeyLeft:
      // Zoomed far out, a snap step can land on the pixel the pointer is already on; the min still
      // moves it. With the pointer at 500, a step landing on 500 gives 499, one landing on 480
      // gives 480.
      target.X = std::min(frame.WorldToScreen({platform::ClampToInt32(at.X - sx), at.Y}).X, pointer.X - 1);
      break;
    case TImgFotrelFrame::kKeyRight:
      target.X = std::max(frame.WorldToScreen({platform::ClampToInt32(at.X + sx), at.Y}).X, pointer.X + 1);
      break;
    case TImgFotrelFrame::kKeyUp:  // world y grows upward
      target.Y = std::min(frame.WorldToScreen({at.X, platform::ClampToInt32(at.Y + sy)}).Y, pointer.Y - 1);
      break;
    default:
      target.Y = std::max(frame.WorldToScreen({at.X, platform::ClampToInt32(at.Y - sy)}).Y, pointer.Y + 1);
      break;
  }
  platform::SetCursorPos(target.X, target.Y);
  frame.SetHeldArrow(1, static_cast<std::int16_t>(key));
  return true;
}

void TFotrelImgForm::LayerTabsChanged() {
  // Removing and adding tabs changes the bar's current index; without the flag those changes would
  // reach the frame as the user's choice of layer.
  Mirroring = true;
  while (LayerPageControl->count() > 0) LayerPageControl->removeTab(LayerPageControl->count() - 1);
  for (const std::string& caption : Frame().GetLayerTabs()) LayerPageControl->addTab(QString::fromStdString(caption));
  // A negative index leaves the tab that the bar has picked by itself.
  if (Frame().GetActiveLayerTab() >= 0) LayerPageControl->setCurrentIndex(Frame().GetActiveLayerTab());
  // Filled before its window shows, the bar would keep the no height it had empty.
  LayerPageControl->updateGeometry();
  Mirroring = false;
}

void TFotrelImgForm::SetCanvasCursor(std::int32_t cursor) {
  if (cursor == -1)
    Canvas().setCursor(Qt::BlankCursor);
  else if (cursor == -12)
    Canvas().setCursor(Qt::ClosedHandCursor);
  else
    Canvas().setCursor(Qt::ArrowCursor);
}

// Screen coordinates, with the right and bottom edges one past the last pixel: a left edge of 100
// and a width of 800 give 900.
platform::CanvasRect TFotrelImgForm::DocumentWindowRect() const {
  const QPoint topLeft = mapToGlobal(QPoint(0, 0));
  return {topLeft.x(), topLeft.y(), topLeft.x() + width(), topLeft.y() + height()};
}

void TFotrelImgForm::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the subwindow open; the base class gets it only after the main window
  // has agreed.
  if (!MainForm.DocumentCloseQuery(*this)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

}  // namespace fotrel
