#pragma once
// The cursor service of the programs: moves the mouse pointer with QCursor::setPos.

#include "platform/CursorService.h"

namespace platform {

class QtCursorService : public CursorService {
 public:
  // (x, y) are global screen coordinates, as QCursor takes them.
  void SetPos(std::int32_t x, std::int32_t y) override;
};

}  // namespace platform
