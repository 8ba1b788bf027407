#pragma once
// Works the next modal dialog of a kind once it shows, as a user would, for the
// tests whose command opens a dialog with exec(): armed before the command, it
// runs `Act` on the dialog; one still open afterwards is rejected (and counted).

#include <QApplication>
#include <QTimer>

#include <functional>

namespace schematic::testing {

template <class Dialog>
struct TNextModal {
  std::function<void(Dialog&)> Act;
  bool Seen = false;
  bool LeftOpen = false;
  void Arm() {
    QTimer::singleShot(0, [this] {
      auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      Seen = true;
      Act(*dialog);
      if (dialog->isVisible()) {
        LeftOpen = true;
        dialog->reject();
      }
    });
  }
};

}  // namespace schematic::testing
