#pragma once
// Moving the mouse pointer, in place of SetCursorPos. Code asks through SetCursorPos
// below; the process's current service moves the pointer: QCursor::setPos in the
// programs (platform/qt/QtCursorService.h), a recorded position in tests.

#include <cstdint>
#include <vector>

#include "platform/Canvas.h"

namespace platform {

class CursorService {
 public:
  virtual ~CursorService() = default;
  // Moves the pointer to a point of the screen, in pixels (y downward).
  virtual void SetPos(std::int32_t x, std::int32_t y) = 0;
};

// Makes the service current for the whole process (nullptr: none) and returns the
// previous one. The caller keeps ownership and keeps the service alive while current.
CursorService* SetCursorService(CursorService* service);
CursorService* CurrentCursorService();

// Moves the pointer through the current service; without one nothing moves.
void SetCursorPos(std::int32_t x, std::int32_t y);

// Makes a service current for a scope and puts the previous one back.
class ScopedCursorService {
 public:
  explicit ScopedCursorService(CursorService* service) : previous_(SetCursorService(service)) {}
  ~ScopedCursorService() { SetCursorService(previous_); }
  ScopedCursorService(const ScopedCursorService&) = delete;
  ScopedCursorService& operator=(const ScopedCursorService&) = delete;

 private:
  CursorService* previous_;
};

// For tests: keeps the position and every move.
class RecordedCursorService : public CursorService {
 public:
  void SetPos(std::int32_t x, std::int32_t y) override;

  // The last position set; (0, 0) before any move.
  CanvasPoint Pos() const { return pos_; }
  const std::vector<CanvasPoint>& Moves() const { return moves_; }
  void Clear();

 private:
  CanvasPoint pos_{0, 0};
  std::vector<CanvasPoint> moves_;
};

}  // namespace platform
