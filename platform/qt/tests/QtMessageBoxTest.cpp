#include "platform/qt/QtMessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <functional>

#include "platform/qt/tests/QtTestApp.h"

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// Runs `act` on the modal box once it is shown.
void WhenShown(std::function<void(QMessageBox&)> act) {
  QTimer::singleShot(0, [act] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      act(*box);
      return;
    }
    WhenShown(act);
  });
}

TEST(QtMessageBox, ShowsTheRequestAndReturnsThePressedButton) {
  EnsureQtApp();
  struct Row {
    const char* name;
    MsgButtons buttons;
    MsgIcon icon;
    QMessageBox::Icon qtIcon;
    QMessageBox::StandardButton press;  // NoButton: the box is closed with Escape
    MsgResult result;
  };
  const Row rows[] = {
      {"yes/no/cancel, No", MsgButtons::YesNoCancel, MsgIcon::Information, QMessageBox::Information, QMessageBox::No,
       MsgResult::No},
      {"OK", MsgButtons::OK, MsgIcon::Error, QMessageBox::Critical, QMessageBox::Ok, MsgResult::OK},
      {"abort/retry/ignore, Ignore", MsgButtons::AbortRetryIgnore, MsgIcon::Warning, QMessageBox::Warning,
       QMessageBox::Ignore, MsgResult::Ignore},
      {"OK/cancel closed", MsgButtons::OKCancel, MsgIcon::Question, QMessageBox::Question, QMessageBox::NoButton,
       MsgResult::Cancel},
      {"yes/no to all/yes to all, Yes to All", MsgButtons::YesNoToAllYesToAll, MsgIcon::Question,
       QMessageBox::Question, QMessageBox::YesToAll, MsgResult::YesToAll},
      {"yes/no to all/yes to all, No to All", MsgButtons::YesNoToAllYesToAll, MsgIcon::Question,
       QMessageBox::Question, QMessageBox::NoToAll, MsgResult::NoToAll},
  };
  for (const Row& row : rows) {
    platform::QtMessageBox handler;
    platform::ScopedMessageBoxHandler scope(&handler);
    QString text, caption;
    QMessageBox::StandardButtons shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenShown([&](QMessageBox& box) {
      text = box.text();
      caption = box.windowTitle();
      shown = box.standardButtons();
      icon = box.icon();
      if (row.press == QMessageBox::NoButton)
        box.reject();
      else
        box.button(row.press)->click();
    });
    EXPECT_EQ(platform::ShowMessageBox("Do you Want to Replace All Or New PadModule Or Cancel ", "Caption",
                                       row.icon, row.buttons),
              row.result)
        << row.name;
    EXPECT_EQ(text.toStdString(), "Do you Want to Replace All Or New PadModule Or Cancel ") << row.name;
    EXPECT_EQ(caption.toStdString(), "Caption") << row.name;
    EXPECT_EQ(shown, platform::ToQtButtons(row.buttons)) << row.name;
    EXPECT_EQ(icon, row.qtIcon) << row.name;
  }
}

}  // namespace
