/*
 * Moves the pointer to two different points through the scoped cursor service and reads each back
 * from QCursor, so a stale position fails.
 */
#include "platform/qt/QtCursorService.h"

#include <gtest/gtest.h>

#include <QCursor>

#include "platform/qt/tests/QtTestApp.h"

namespace {

TEST(QtCursorService, MovesThePointer) {
  EnsureQtApp();
  platform::QtCursorService service;
  platform::ScopedCursorService scope(&service);
  for (const QPoint p : {QPoint(12, 34), QPoint(56, 7)}) {
    platform::SetCursorPos(p.x(), p.y());
    EXPECT_EQ(QCursor::pos(), p);
  }
}

}  // namespace
