#pragma once
// The life of one of the suite's programs around its main window: the single-
// instance lock (a second start ends at once, silently, without a window and
// without handing its command line on), the application, the Qt message boxes,
// file dialogs and pointer service, and a termination request (the session
// ending, kill) that ends the event loop as the window's close does.
#include <QStringList>
#include <functional>
#include <memory>
#include <string_view>

class QWidget;

namespace platform {

// `makeMainWindow` gets the command line after the program's name. An empty
// `instanceName` takes no single-instance lock (the installer's programs). The window is
// shown maximized when asked. Returns the process's exit code.
int RunProgram(int argc, char** argv, std::string_view instanceName,
               const std::function<std::unique_ptr<QWidget>(const QStringList& arguments)>& makeMainWindow,
               bool maximized);

}  // namespace platform
