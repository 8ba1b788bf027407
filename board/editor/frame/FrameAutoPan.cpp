// Auto-pan at the window edge: while a placement tool follows the mouse, or the
// arrow keys step the cursor, the view slides toward the edge the pointer is near.

#include <QCursor>

#include <cstdint>
#include <cstdlib>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "platform/CursorService.h"
#include "platform/Numerics.h"

namespace board {
namespace {

// Vertical scroll positions are counted down from this coordinate: position = kPanWorldEdge -
// ViewTop.
constexpr std::int64_t kPanWorldEdge = 1000000000;
// Board units in one scroll bar unit.
constexpr std::int64_t kPanUnitsPerStep = 10000;
constexpr std::int16_t kKeyLeft = 37;
constexpr std::int16_t kKeyUp = 38;
constexpr std::int16_t kKeyRight = 39;
constexpr std::int16_t kKeyDown = 40;

std::int64_t Distance(std::int32_t a, std::int32_t b) { return std::llabs(std::int64_t{a} - b); }

}  // namespace

platform::CanvasPoint TFrameHost::PointerPosition() const {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void TImgBrevanFrame::SetHeldArrowKey(std::int16_t key) { HeldArrowKey = key; }

void TImgBrevanFrame::GetCursorPoint(TPoint& p) const { p = CursorPoint; }

// Pans in one of two modes: the mouse moved a tool with no arrow key held, or a held arrow key
// moved the cursor. ToolMoved and KeyMovedCursor must be set elsewhere for either to apply.
void TImgBrevanFrame::DragScreenTimerTimer() {
  if (DocumentReady != 1 || TimersMustDefer()) return;
  if (PCBiniData == nullptr || PCBiniData->GetDragScreen() == 0) return;
  const bool mouseMode = HeldArrowKey == 0 && ToolMoved == 1;
  const bool keyMode = HeldArrowKey != 0 && KeyMovedCursor == 1;
  if (!mouseMode && !keyMode) return;

  const platform::CanvasRect r = Host != nullptr ? Host->DocumentWindowRect() : platform::CanvasRect{0, 0, 0, 0};
  const platform::CanvasPoint p = Host != nullptr ? Host->PointerPosition() : platform::CanvasPoint{0, 0};
  const double w = View->GetViewWidth();
  const TPCBBoardOption& option = Database->GetBoardOption();
  // In key mode the pointer counts as near an edge within 30 snap steps, converted to screen
  // pixels.
  const std::int64_t kx = View->ToScreenLength(30.0 * option.GetSnapX());
  const std::int64_t ky = View->ToScreenLength(30.0 * option.GetSnapY());
  const std::int64_t areaLeft = option.GetAreaX();
  const std::int64_t areaRight = std::int64_t{option.GetAreaX()} + option.GetAreaWidth();
  const std::int64_t areaBottom = option.GetAreaY();
  const std::int64_t areaTop = std::int64_t{option.GetAreaY()} + option.GetAreaHeight();
  // Both steps come from the view's width: a tenth of it sideways and a twentieth up or down.
  const std::int64_t stepX = platform::Round(w * 0.1);
  const std::int64_t stepY = platform::Round(w * 0.05);

  // A positive dx moves the view left and a positive dy moves it down.
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  bool warp = false;
  platform::CanvasPoint warpAt{0, 0};
  // The mouse uses fixed pixel margins, 40 at the top and 60 elsewhere. A key counts only for its
  // own edge.
  const auto near = [&](bool mouseTest, std::int16_t key, std::int64_t k, std::int64_t distance) {
    return mouseMode ? mouseTest : HeldArrowKey == key && k >= distance;
  };
  // Each edge also needs board area beyond the view on that side, so panning stops once the area's
  // edge is visible.
  if (near(p.X - 60 < r.Left, kKeyLeft, kx, Distance(p.X, r.Left)) && areaLeft < ViewLeft) {
    dx = stepX;
    if (keyMode) warp = true, warpAt = {r.Left + 5, p.Y};
  }
  if (near(p.X + 60 > r.Right, kKeyRight, kx, Distance(p.X, r.Right)) && areaRight > ViewRight) {
    dx = -stepX;
    if (keyMode) warp = true, warpAt = {r.Right - 6, p.Y};
  }
  if (near(p.Y - 40 < r.Top, kKeyUp, ky, Distance(p.Y, r.Top)) && areaTop > ViewTop) {
    dy = -stepY;
    if (keyMode) warp = true, warpAt = {p.X, r.Top + 5};
  }
  if (near(p.Y + 60 > r.Bottom, kKeyDown, ky, Distance(p.Y, r.Bottom)) && areaBottom < ViewBottom) {
    dy = stepY;
    if (keyMode) warp = true, warpAt = {p.X, r.Bottom - 5};
  }

  // One step gates both directions; the frame's scroll bars have no page.
  const std::int64_t step = std::int64_t{sbLeftRight.SmallChange} * kPanUnitsPerStep;
  // The mouse may pan both ways at once, a held key only along its own axis.
  const bool mayScrollX = mouseMode || HeldArrowKey == kKeyLeft || HeldArrowKey == kKeyRight;
  const bool mayScrollY = mouseMode || !mayScrollX;
  bool moved = false;
  if (mayScrollX && dx != 0 && std::llabs(dx) >= step) {
    const std::int64_t newLeft = ViewLeft - dx;
    if (newLeft / kPanUnitsPerStep < sbLeftRight.Max) {
      DrawSelectionInView(1, 1);
      ScrollHorizontally(platform::ClampToInt32(newLeft), 1);
      moved = true;
    }
  }
  if (mayScrollY && dy != 0 && std::llabs(dy) >= step) {
    // With ViewTop at 5000000 and dy at 1000000 the new position is 996000000, or 99600 scroll bar
    // units, which is compared with Max.
    const std::int64_t newPos = kPanWorldEdge - ViewTop + dy;
    if (newPos / kPanUnitsPerStep < sbUpDown.Max) {
      DrawSelectionInView(1, 1);
      ScrollVertically(platform::ClampToInt32(newPos), 1);
      moved = true;
    }
  }
  // The tool is moved after the scroll so that it follows the pointer's new place on the board.
  if (moved) {
    PlaceToolMove();
    UpdateScrollBars();
  }
  // Puts the pointer a few pixels inside the edge it neared in key mode, whether or not the view
  // scrolled.
  if (warp) platform::SetCursorPos(warpAt.X, warpAt.Y);
}

}  // namespace board
