/*
 * Passes a symbol document window's mouse and size events to its editing frame and carries the
 * frame's state out to the main window as status text, pin list rows and the active tab. Events
 * arrive through the Surface methods, while the frame calls back through the host pointer that the
 * constructor sets and the destructor clears. Arrow keys work by moving the pointer itself, one
 * snap step from the frame's cursor point. Closing passes through closeEvent, where the main
 * window may refuse it.
 */
#include "libraries/symbol/editor/SymvarImgForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>

#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "libraries/symbol/model/SymvarOption.h"
#include "platform/CursorService.h"
#include "platform/LinkEndpoint.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"
#include "platform/SharedBlock.h"
#include "platform/qt/QtLinkListener.h"

namespace symvar {

namespace {

constexpr const char* kAnswerBlock = "ToldanMapUpdateLib";
constexpr std::uint32_t kAnswerMessage = 1024 + 3;

// General format, up to 15 significant digits, no trailing zeros.
std::string FormatNumber(long double value) {
  if (value == 0) value = 0;  // no "-0"
  char text[64];
  std::snprintf(text, sizeof text, "%.15Lg", value);
  return text;
}

// round(d * value) / d
long double RoundTo(long double value, long double d) {
  // RoundTo(1.23456, 1000) rounds 1234.56 to 1235 and gives 1.235.
  return static_cast<long double>(platform::Round(value * d)) / d;
}

}  // namespace

std::string BuildSymvarStatusText(const TSymvarOption& option, std::int32_t x, std::int32_t y) {
  // f is the number of world units in one display unit, d the power of ten that sets the decimals
  // kept. In mil, x = 25000 gives 25000 / 10000 = 2.5. An f still at 0 means that no unit was
  // chosen.
  long double f = 0, d = 1;
  const char* unit = "";
  if (option.GetUseImperial() == 1) {
    if (option.GetImperialUnit() == 0) f = 10000, unit = "mil", d = 1000;
    if (option.GetImperialUnit() == 1) f = 10000000, unit = "in", d = 1000000;
  }
  // Tested after the imperial units, so a metric unit wins when both flags are set.
  if (option.GetUseMetric() == 1) {
    if (option.GetMetricUnit() == 0) f = 393700, unit = "mm", d = 10000;
    if (option.GetMetricUnit() == 1) f = 3937000, unit = "cm", d = 100000;
    if (option.GetMetricUnit() == 2) f = 393700000, unit = "m", d = 10000000;
  }
  // Without a unit system the position shows in world units.
  if (f == 0) return "X: " + FormatNumber(x) + " Y: " + FormatNumber(y);
  const long double vx = x / f, vy = y / f;
  const std::string u = unit;
  // A step of 0 would make g zero, and the snapping below divides by g.
  if (option.GetSnapOn() == 1 && option.GetSnapGrid() > 0) {
    const long double g = option.GetSnapGrid() / f;
    // In mil, a grid of 50000 makes g = 5; x = 123000 is 12.3, 12.3 / 5 = 2.46 rounds to 2, and
    // the text shows 10mil.
    const long double sx = g * static_cast<long double>(platform::Round(vx / g));
    const long double sy = g * static_cast<long double>(platform::Round(vy / g));
    return "X: " + FormatNumber(RoundTo(sx, d)) + u + " Y: " + FormatNumber(RoundTo(sy, d)) + u +
           " Grids: " + FormatNumber(RoundTo(g, d)) + u;
  }
  return "X: " + FormatNumber(RoundTo(vx, d)) + u + " Y: " + FormatNumber(RoundTo(vy, d)) + u;
}

// ---- the drawing surface ----

const QImage& TSymvarImgForm::SurfaceImage() const { return Frame().GetFrontImage(); }

void TSymvarImgForm::SurfaceResized(int width, int height) { Frame().panelSchPCBFrameResize(width, height); }

void TSymvarImgForm::SurfaceMouseMove(platform::CanvasPoint at, Qt::MouseButtons held) {
  Frame().MouseMove(at, platform::MouseButtonBits(held));
  ShowCursorPosition(Frame().CursorToWorld(at));
}

void TSymvarImgForm::SurfaceMouseDown(int button, std::uint8_t shift, platform::CanvasPoint at, bool doubleClick) {
  // The menu items' keys come back with a press on the canvas.
  if (!doubleClick) Frame().RestoreShortcuts();
  Frame().MouseDown(button, at, shift);
}

void TSymvarImgForm::SurfaceMouseUp(int button, std::uint8_t /*shift*/, platform::CanvasPoint at) {
  // The frame handles the release first, because the popup test and the pin list below read the
  // selection it leaves behind.
  Frame().MouseUp(button, at);
  // a right click (not a pan) on a selection shows the popup
  if (button == 1 && Frame().GetPopupAttached() == 1 && Frame().SelectedCount() > 0)
    if (QMenu* popup = Frame().GetPopupMenu()) popup->popup(Canvas().mapToGlobal(QPoint(at.X, at.Y)));
  SyncPinListSelection();
  // A click on the image refills the pin list, which forgets the rows' selection:
  // the rows of the selected pins are selected again.
  if (button == 0) {
    Frame().FillPinList();
    SyncPinListSelection();
  }
}

void TSymvarImgForm::SurfaceWheel(int delta) { MainForm.MouseWheelZoom(delta); }

// ---- the window ----

TSymvarImgForm::TSymvarImgForm(TSymvarImgFormHost& mainForm)
    : QtDocumentWindow("TSymvarImgForm", "panelSchPCBFrame"),
      MainForm(mainForm),
      FImgSymvarFrame(std::make_unique<TImgSymvarFrame>()) {
  resize(mainForm.GetDesignWidth(), mainForm.GetDesignHeight());
  PlaceSurface();
  GetVerticalBar()->setFixedWidth(17);
  GetHorizontalBar()->setFixedHeight(20);
  FImgSymvarFrame->CreatePopupMenu(&Canvas());
  // Set once the surface is placed, so that calls back from the frame, such as SetCanvasCursor,
  // find a canvas to work on.
  FImgSymvarFrame->SetHost(this);
  FImgSymvarFrame->SetWindowHandle(reinterpret_cast<std::uintptr_t>(this));
}

TSymvarImgForm::~TSymvarImgForm() {
  // The frame is a member and is destroyed only after this body; without this it could still call
  // a window already being taken apart.
  if (FImgSymvarFrame) FImgSymvarFrame->SetHost(nullptr);
}

bool TSymvarImgForm::CloseDocument() {
  QPointer<TSymvarImgForm> self(this);
  close();
  // close() may delete the window, so the guarded pointer is tested first and the member Closed is
  // read only while the object still exists.
  return self.isNull() || Closed;
}

void TSymvarImgForm::ShowCursorPosition(TPoint cursor) {
  TSymvarDataBase* library = Frame().GetLibrary();
  if (Frame().GetDocumentLoaded() != 1 || library == nullptr) return;
  MainForm.SetStatusText(0, BuildSymvarStatusText(library->GetOption(), cursor.X, cursor.Y));
}

bool TSymvarImgForm::KeyUpMoveMouse(std::int32_t key) {
  TImgSymvarFrame& frame = Frame();
  TSymvarDataBase* library = frame.GetLibrary();
  if (frame.GetKeyMovesEnabled() != 1 || library == nullptr || QApplication::activeModalWidget() != nullptr)
    return false;
  // Cleared before the move and set again only after the pointer is placed, so a key that is no
  // arrow leaves none held.
  frame.ClearHeldKey();
  TPoint at = frame.GetCursorPoint();
  // Kept in 64 bits so that a sum near the int32 limits does not overflow before ClampToInt32
  // brings it into range.
  const std::int64_t step = library->GetOption().GetSnapGrid();
  switch (key) {
    case TImgSymvarFrame::kKeyLeft: at.X = platform::ClampToInt32(at.X - step); break;
    // World Y grows upwards, so Up adds the step and Down subtracts it. The point is not put on
    // the grid first: Y = 120000 with a step of 50000 becomes 170000.
    case TImgSymvarFrame::kKeyUp: at.Y = platform::ClampToInt32(at.Y + step); break;
    case TImgSymvarFrame::kKeyRight: at.X = platform::ClampToInt32(at.X + step); break;
    case TImgSymvarFrame::kKeyDown: at.Y = platform::ClampToInt32(at.Y - step); break;
    default: return false;
  }
  const platform::CanvasPoint target = frame.WorldToDesktop(at);
  platform::SetCursorPos(target.X, target.Y);
  frame.SetHeldKey(static_cast<std::int16_t>(key));
  return true;
}

void TSymvarImgForm::SyncPinListSelection() {
  QTreeWidget* pins = MainForm.GetAliasesListView();
  if (pins == nullptr) return;
  const std::vector<std::int32_t> selected = Frame().SelectedPinIds();
  if (selected.empty()) {
    pins->clearSelection();
    return;
  }
  // This loop only adds to the rows' selection; rows of pins no longer selected lose theirs when
  // the list is refilled, as after a left click.
  for (std::int32_t id : selected) {
    for (int row = 0; row < pins->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = pins->topLevelItem(row);
      bool ok = false;
      const int code = item->data(0, Qt::UserRole).toInt(&ok);
      // A row without a number yields 0 with ok false; without the test on ok it would pass for
      // the pin with id 0.
      if (ok && code >= 0 && code == id) {
        item->setSelected(true);
        break;
      }
    }
  }
}

void TSymvarImgForm::SendRoundTripAnswer(std::uint8_t updated) {
  std::optional<platform::LinkPeer> schematic = platform::LinkPeer::Find(kSchematicClass, kSchematicCaption);
  if (!schematic) return;
  // The byte is written before the message goes out, so that the receiver finds it on arrival. If
  // the block cannot be opened, the message is sent all the same.
  if (std::optional<platform::SharedBlock> answer = platform::SharedBlock::Open(kAnswerBlock, 1))
    answer->Bytes()[0] = updated;
  // Sent and waited for within the link layer's bound; the main window answers its
  // own messages meanwhile.
  if (platform::QtLinkListener* listener = MainForm.GetLinkListener())
    listener->Send(*schematic, kAnswerMessage, 0, 0);
  else
    schematic->Send(kAnswerMessage, 0, 0);
}

void TSymvarImgForm::SetCanvasCursor(std::int32_t cursor) {
  // -1 hides the pointer over the canvas; every other value shows the arrow.
  Canvas().setCursor(cursor == -1 ? Qt::BlankCursor : Qt::ArrowCursor);
}

// Syncs the tab, then hands the event on, since the base class still has to do its own work for
// it.
bool TSymvarImgForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::FocusIn)
    MainForm.SyncTabToWindow(this);
  return QMdiSubWindow::event(event);
}

void TSymvarImgForm::closeEvent(QCloseEvent* event) {
  if (!MainForm.DocumentCloseQuery(*this)) {
    // The ignored event keeps the window open, and Closed stays false, so CloseDocument reports
    // false.
    event->ignore();
    return;
  }
  // Tells CloseDocument of the close even when the window object lives on after it.
  Closed = true;
  QMdiSubWindow::closeEvent(event);
}

}  // namespace symvar
