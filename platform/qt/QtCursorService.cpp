/*
 * Forwards pointer moves to QCursor::setPos, with global screen coordinates passed through
 * unchanged.
 */
#include "platform/qt/QtCursorService.h"

#include <QCursor>

namespace platform {

void QtCursorService::SetPos(std::int32_t x, std::int32_t y) { QCursor::setPos(x, y); }

}  // namespace platform
