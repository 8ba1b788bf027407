#include "platform/qt/ToolbarPictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QString>

namespace platform {

QIcon ToolbarPicture(int index) {
  QPixmap picture(16, 16);
  picture.fill(QColor::fromHsv((index * 37) % 360, 90, 235));
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  QFont font = painter.font();
  font.setPixelSize(9);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(index));
  return QIcon(picture);
}

}  // namespace platform
