/*
 * Passes mouse events on a label to handlers its owner may set, and switches between link look and
 * plain look on request. After construction the look changes only when ShowHovered is called, not
 * by the events themselves.
 */
#include "install/setup/LinkLabel.h"

#include <QMouseEvent>

namespace setup {

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
  // Without tracking, Qt sends move events only while a button is held.
  setMouseTracking(true);
  ShowHovered(false);
}

void TLinkLabel::ShowHovered(bool hovered) {
  IsHovered = hovered;
  QFont font = this->font();
  font.setUnderline(hovered);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, hovered ? Qt::blue : Qt::black);
  setPalette(palette);
  if (hovered)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
  // Calling an empty std::function throws, so an unset handler is skipped.
  if (event->button() == Qt::LeftButton && OnClick) OnClick();
  QLabel::mousePressEvent(event);
}

void TLinkLabel::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove();
  QLabel::mouseMoveEvent(event);
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
  if (OnMouseMove) OnMouseMove();
  QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event) {
  if (OnMouseLeave) OnMouseLeave();
  QLabel::leaveEvent(event);
}

}  // namespace setup
