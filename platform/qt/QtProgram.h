#pragma once
// What each program's main() sets up around its main window: the Qt message box,
// file dialog and cursor service made current, and termination requests (the
// session ending, kill) turned into the event loop's end, so that the program
// ends as it does when its loop returns: settings written, the link socket and
// the instance lock let go.
#include "platform/CursorService.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtCursorService.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtMessageBox.h"

class QApplication;
class QWidget;

namespace platform {

class QtProgramServices {
 public:
  explicit QtProgramServices(QApplication& application);
  QtProgramServices(const QtProgramServices&) = delete;
  QtProgramServices& operator=(const QtProgramServices&) = delete;

  // The main window the boxes and dialogs are shown over.
  void SetParent(QWidget* window);

 private:
  QtMessageBox Boxes;
  ScopedMessageBoxHandler BoxScope{&Boxes};
  QtFileDialog Files;
  ScopedFileDialogHandler FileScope{&Files};
  QtCursorService Pointer;
  ScopedCursorService PointerScope{&Pointer};
};

}  // namespace platform
