#pragma once
// The message-box handler of the programs: a modal QMessageBox.

#include <QMessageBox>

#include "platform/MessageBox.h"

class QWidget;

namespace platform {

QMessageBox::StandardButtons ToQtButtons(MsgButtons buttons);
QMessageBox::Icon ToQtIcon(MsgIcon icon);

class QtMessageBox : public MessageBoxHandler {
 public:
  // Boxes are shown over `parent` (may be nullptr: no owner window).
  explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  // Shows a modal box; closing it without a button gives Cancel when offered, else the
  // default button's answer.
  MsgResult Ask(const MessageRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace platform
