#pragma once
// What the editors' scenario layers share to drive a real main window offscreen:
// the application, quiet about the offscreen platform's notes; the menus found by
// their cleaned captions; and modal dialogs answered once they show. Test
// support, not a feature of the programs.
#include <QObject>
#include <QString>
#include <QStringList>
#include <Qt>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QDialog;
class QFileDialog;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform::testing {

// A QApplication on the offscreen platform (unless QT_QPA_PLATFORM names
// another) when the process has none; it lives until the process ends. The
// offscreen platform's notes on size hints, raising, grabs and the runtime folder
// are silenced.
void EnsureScenarioApplication(const char* name);

// A new folder under the temporary folder named by the prefix, the process and a
// counter, with the subfolder made in it and the built toolbar pictures linked in
// as Images/Toolbar/, as the program folder has them; ends with '/'.
std::string NewScenarioFolder(const std::string& prefix, const std::string& subfolder);

// Makes `folder` the program folder as a running program has its own: without a
// trailing separator, so that a name joined to it without one goes astray here too.
void UseProgramFolder(const std::string& folder);

// A menu caption for comparison: '&' accelerators, a trailing "..." or "…" and
// surrounding blanks removed.
std::string CleanMenuCaption(const QString& caption);

// The menu of a path of cleaned captions ("Place/Keepout") in the menu bar;
// nil when a step is missing or hidden (or, with `enabledOnly`, disabled). A '/'
// after a blank belongs to the caption ("File/Print /Preview").
QMenu* MenuOfCaptionPath(const QMenuBar* bar, std::string_view path, bool enabledOnly = false);

// The item of that menu whose cleaned caption is `item`, not a submenu; nil
// when there is none.
QAction* MenuItemOfCaptionPath(const QMenuBar* bar, std::string_view path, std::string_view item,
                               bool enabledOnly = false);

// Whether the item `item` of the menu at `path` shows a tick as the user sees
// it: the menu is opened (and closed again) first. False when there is no such item.
bool TickedWhenOpened(const QMenuBar* bar, std::string_view path, std::string_view item);

// A menu item that shows or hides a part of the window, and the part.
struct ShownPartItemCase {
  const char* Menu;
  const char* Item;
  const QWidget* Part;
};
// Each item chosen twice through `trigger` (the scenario's menu trigger): the
// item ticked, as the menu shows it when opened, exactly while its part shows,
// before, between and after. The faults found, one a line; empty when none.
std::string ShownPartTickFaults(const QMenuBar* bar, const QWidget& window,
                                const std::function<bool(std::string_view, std::string_view)>& trigger,
                                const std::vector<ShownPartItemCase>& cases);

// A modal dialog handler that answers a message box with Enter, as a hasty user
// does, and keeps its text in `asked`; any other dialog is rejected.
std::function<int(QDialog&)> EnterOnMessageBoxes(std::vector<std::string>& asked);

// A key clicked as the desktop hands it over: the window made active first,
// then the key to the widget that has the focus (`unfocused` when none has).
void KeyClickWhereFocused(QWidget& window, QWidget& unfocused, int key, Qt::KeyboardModifiers keys);

// Answers a modal dialog that shows on its own (exec() called past the
// programs' hooks): once it is up, `answer` sets it and its result closes it.
// Installed as an application event filter.
class ModalDialogAnswerer : public QObject {
 public:
  explicit ModalDialogAnswerer(std::function<int(QDialog&)> answer) : Answer(std::move(answer)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<int(QDialog&)> Answer;
};

// Answers a Qt file dialog (the programs' own, not the platform's native one)
// as a user does: picks the filter entry `filterIndex` (counting from 1; 0
// keeps the one shown) in its file type box with the arrow keys, types `name`
// into its file name box over what is there, and clicks its Save or Open
// button, once the dialog is the active window. False, the dialog left as it
// is, when a control is missing, the entry does not exist, the dialog does not
// take the name or the button is disabled; false too when the dialog stays
// open after the click.
bool ChooseInFileDialog(QFileDialog& dialog, int filterIndex, const QString& name);

// The answers a scenario gives, in turn, to the Qt file dialogs its commands
// open, each through ChooseInFileDialog; keeps the filters each dialog showed.
class FileDialogAnswers {
 public:
  // The next dialog: the entry to pick (counting from 1) and the name to type.
  void Answer(int filterIndex, const std::string& name) { Answers.push_back({filterIndex, name}); }
  // Works the dialog with the next answer; true when the dialog took the
  // choice and closed. False, the dialog left open, without an answer.
  bool Work(QFileDialog& dialog);
  bool Empty() const { return Answers.empty(); }

  // Whether the last dialog worked took the choice; the filters of each.
  bool Chosen = false;
  std::vector<QStringList> Shown;

 private:
  struct TAnswer {
    int FilterIndex = 0;
    std::string Name;
  };
  std::deque<TAnswer> Answers;
};

}  // namespace platform::testing
