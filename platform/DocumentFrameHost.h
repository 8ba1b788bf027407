#pragma once
// What an editing frame and the document window that shows it tell each other,
// shared by the library editors: the state of a scroll bar as the frame keeps it,
// and the window side of a frame. No Qt here: the frames run in tests without a
// window.
#include <cstdint>

#include "platform/Canvas.h"

namespace platform {

// What the window shows of a scroll bar.
struct ScrollBarState {
  std::int32_t Min = 0;
  std::int32_t Max = 100;
  std::int32_t Position = 0;
  std::int32_t PageSize = 0;
  std::int32_t LargeChange = 1;
  std::int32_t SmallChange = 1;
  std::uint8_t Enabled = 1;
  bool operator==(const ScrollBarState&) const = default;
};

// The window side of a frame: the document window implements it. Every call has a
// default that does nothing, so tests run a frame without a window. Each editor's
// host adds the calls of its own.
class DocumentFrameHost {
 public:
  virtual ~DocumentFrameHost() = default;
  // A rectangle of the front image changed (pixels).
  virtual void UpdateRect(const CanvasRect& /*rect*/) {}
  // The scroll bars' ranges or positions changed.
  virtual void ScrollBarsChanged() {}
  // The drawing surface's mouse cursor: -1 none (the cross-hair is drawn), 0 the
  // arrow, -12 the drag cursor (each editor shows it in its own way).
  virtual void SetCanvasCursor(std::int32_t /*cursor*/) {}
  // The drawing surface's top-left pixel on the screen: the widget's own mapping.
  virtual CanvasPoint SurfaceOrigin() const { return {0, 0}; }
  // The mouse pointer's position on the screen.
  virtual CanvasPoint PointerPosition() const { return {0, 0}; }
};

}  // namespace platform
