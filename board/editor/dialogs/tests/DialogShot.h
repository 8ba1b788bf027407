#pragma once
// A picture of a dialog, for a person to look at: shown, grabbed and, when
// SUITE_SHOTS names a folder, saved there as <name>.png.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

namespace board::testing {

inline void TakeDialogShot(QWidget& widget, const char* name) {
  widget.show();
  const QImage image = widget.grab().toImage();
  EXPECT_FALSE(image.isNull()) << name;
  const QByteArray folder = qgetenv("SUITE_SHOTS");
  if (!folder.isEmpty()) image.save(QString::fromUtf8(folder) + "/" + name + ".png");
}

}  // namespace board::testing
