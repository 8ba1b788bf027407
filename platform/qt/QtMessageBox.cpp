/*
 * Answers a message request with a modal QMessageBox. The request's buttons, icon and default
 * answer are translated to Qt's values, the box runs, and the clicked button is translated back by
 * trying the answers the request offers. Each of those answers must map to a button that
 * ToQtButtons put in the box, so the two switches have to change together.
 */
#include "platform/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QString>

namespace platform {

QMessageBox::StandardButtons ToQtButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK: return QMessageBox::Ok;
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgButtons::YesNoToAllYesToAll: return QMessageBox::Yes | QMessageBox::NoToAll | QMessageBox::YesToAll;
    // "All" takes the Yes to All button, captioned "All".
    case MsgButtons::YesNoCancelAll:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::YesToAll;
  }
  // Reached only by a value outside the enumeration; the box still gets a button to close it with.
  return QMessageBox::Ok;
}

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

namespace {

QMessageBox::StandardButton ToQtButton(MsgResult answer) {
  switch (answer) {
    case MsgResult::OK: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    case MsgResult::NoToAll: return QMessageBox::NoToAll;
    // Both answers share one Qt button, so the button alone cannot tell them apart; Ask separates
    // them by what the request offers.
    case MsgResult::YesToAll:
    case MsgResult::All: return QMessageBox::YesToAll;
  }
  return QMessageBox::Ok;
}

}  // namespace

MsgResult QtMessageBox::Ask(const MessageRequest& request) {
  QMessageBox box(ToQtIcon(request.Icon), QString::fromStdString(request.Caption),
                  QString::fromStdString(request.Text), ToQtButtons(request.Buttons), parent_);
  box.setDefaultButton(ToQtButton(DefaultAnswer(request)));
  // A moved dialog keeps its place when it is shown.
  if (request.Placed) box.move(request.Left, request.Top);
  // button() gives null for a button the box lacks; ToQtButtons adds Yes to All for this set, so
  // the pointer is valid here.
  if (request.Buttons == MsgButtons::YesNoCancelAll) box.button(QMessageBox::YesToAll)->setText("All");
  box.exec();
  for (const MsgResult answer : {MsgResult::OK, MsgResult::Cancel, MsgResult::Abort, MsgResult::Retry,
                                 MsgResult::Ignore, MsgResult::Yes, MsgResult::No, MsgResult::All,
                                 MsgResult::NoToAll, MsgResult::YesToAll})
    if (Offers(request.Buttons, answer) && box.clickedButton() == box.button(ToQtButton(answer))) return answer;
  // No offered answer matched the clicked button, so Cancel stands in where it is offered, and the
  // default answer elsewhere.
  return Offers(request.Buttons, MsgResult::Cancel) ? MsgResult::Cancel : DefaultAnswer(request);
}

}  // namespace platform
