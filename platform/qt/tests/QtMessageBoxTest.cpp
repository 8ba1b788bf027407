#include "platform/qt/QtMessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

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

// A canvas that asks its question within the press of a mouse button, as a
// pick command does, or leaves it to a zero timer, as a drop does.
class AskingCanvas : public QWidget {
 public:
  explicit AskingCanvas(bool withinThePress) : WithinThePress(withinThePress) {}
  void mousePressEvent(QMouseEvent*) override {
    if (WithinThePress)
      Ask();
    else
      QTimer::singleShot(0, this, [this] { Ask(); });
  }
  MsgResult Answer = MsgResult::Cancel;

 private:
  void Ask() {
    Answer = platform::ShowMessageBox("Do you Wanto Rebuild 0 Polygon", "", MsgIcon::Question, MsgButtons::YesNo);
  }
  bool WithinThePress;
};

// A question of the programs' main window comes up as its modal dialog: the
// window system is told the box belongs over the main window (its transient
// parent), and the box takes the activation and the keyboard focus, whether it
// is asked within a press on the canvas or after it. The desktop keeps such a
// box above its window; a box without them could come up under it and leave
// the program looking frozen.
TEST(QtMessageBox, AQuestionIsAModalDialogOverTheMainWindowAndTakesTheFocus) {
  EnsureQtApp();
  for (const bool withinThePress : {true, false}) {
    SCOPED_TRACE(withinThePress ? "asked within the press" : "asked after the press");
    QMainWindow main;
    auto* canvas = new AskingCanvas(withinThePress);
    main.setCentralWidget(canvas);
    main.resize(400, 300);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    platform::QtMessageBox handler(&main);
    platform::ScopedMessageBoxHandler scope(&handler);
    bool shown = false;
    WhenShown([&](QMessageBox& box) {
      shown = true;
      EXPECT_NE(box.windowModality(), Qt::NonModal);
      EXPECT_TRUE(box.windowHandle() != nullptr && box.windowHandle()->transientParent() == main.windowHandle());
      // The focus moves to the box (the main window stays active as its owner).
      for (int i = 0; i < 200 && QGuiApplication::focusWindow() != box.windowHandle(); ++i) QTest::qWait(10);
      EXPECT_EQ(QGuiApplication::focusWindow(), box.windowHandle());
      EXPECT_TRUE(box.focusWidget() != nullptr && box.isAncestorOf(box.focusWidget()));
      box.button(QMessageBox::No)->click();
    });
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, {20, 20});
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, {20, 20});
    for (int i = 0; i < 200 && canvas->Answer != MsgResult::No; ++i) QTest::qWait(10);
    EXPECT_TRUE(shown);
    EXPECT_EQ(canvas->Answer, MsgResult::No);
  }
}

}  // namespace
