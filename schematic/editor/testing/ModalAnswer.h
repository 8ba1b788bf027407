#pragma once
// Answers the popup menus and modal dialogs that open while it lives, the way a
// user would: each one, once shown, goes to the action (which picks an item,
// fills fields, presses a button or Esc). The test keeps the titles it saw.
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

namespace schematic::testing {

// Chooses the menu's item of the caption as a user does by the keyboard: made
// the active item, then Return. False when there is no such item enabled (the
// menu is closed then).
inline bool ChooseMenuItem(QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions()) {
    if (action->text() != caption || !action->isEnabled()) continue;
    menu.setActiveAction(action);
    QTest::keyClick(&menu, Qt::Key_Return);
    return true;
  }
  menu.close();
  return false;
}

class TModalAnswer {
 public:
  using TDialogAction = std::function<void(QDialog&)>;
  using TMenuAction = std::function<void(QMenu&)>;

  explicit TModalAnswer(TDialogAction dialog, TMenuAction menu = {})
      : Dialog(std::move(dialog)), Menu(std::move(menu)) {
    Timer.setInterval(20);
    QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
    Timer.start();
  }
  ~TModalAnswer() { Timer.stop(); }
  TModalAnswer(const TModalAnswer&) = delete;
  TModalAnswer& operator=(const TModalAnswer&) = delete;

  // The window titles of the dialogs answered, in turn.
  QStringList Titles;
  int Menus = 0;

 private:
  void Poll() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      if (menu == LastMenu || !menu->isVisible()) return;
      LastMenu = menu;
      ++Menus;
      if (Menu) Menu(*menu);
      return;
    }
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog == LastDialog || !dialog->isVisible()) return;
    LastDialog = dialog;
    Titles << dialog->windowTitle();
    if (Dialog) Dialog(*dialog);
  }

  TDialogAction Dialog;
  TMenuAction Menu;
  QTimer Timer;
  QPointer<QMenu> LastMenu;
  QPointer<QDialog> LastDialog;
};

}  // namespace schematic::testing
