#pragma once
// What the library editors' scenarios share: a real main window shown offscreen
// in a program folder of the scenario's own, its message boxes and file dialogs
// answered by scripts and its modal dialogs by a handler the test gives, the
// pointer recorded; the menus' items triggered only while a user could pick
// them; key clicks where the focus is; and the mouse on the drawing surface, the
// library panel's lists, the filter box and the toolbars driven by Qt's test
// events. An editor's scenario derives from it, makes its own main window and
// turns its world points into the surface's pixels. Test support, not a feature
// of the programs.
#include <QPoint>
#include <Qt>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CursorService.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/testing/ScenarioSupport.h"

class QAction;
class QDialog;
class QLineEdit;
class QMainWindow;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace platform::testing {

class MainWindowScenario {
 public:
  virtual ~MainWindowScenario();
  MainWindowScenario(const MainWindowScenario&) = delete;
  MainWindowScenario& operator=(const MainWindowScenario&) = delete;

  // Whether File > Open brought a document up.
  bool Open() const { return Opened; }
  // The copy of the library that File > Open was given.
  const std::string& LibraryPath() const { return OpenedPath; }
  // The pointer's last position set through the cursor service.
  CanvasPoint Pointer() const { return Cursor.Pos(); }

  // ---- keyboard ----
  // A key click on the widget that has the focus (the main window when none).
  void Key(int key, Qt::KeyboardModifiers keys = Qt::NoModifier);

  // ---- menus ----
  // The item of the menu ("View" or "View/Grids"; captions without '&' and a
  // trailing "..." or "…"). Trigger fires it and returns true only when the item
  // is there, visible and enabled.
  bool Trigger(std::string_view menu, std::string_view item);
  bool Enabled(std::string_view menu, std::string_view item) const;
  QAction* FindItem(std::string_view menu, std::string_view item) const;

  // ---- answers ----
  ScriptedMessageBox& Boxes() { return MessageBoxes; }
  ScriptedFileDialog& Files() { return FileDialogs; }
  using TDialogHandler = std::function<int(QDialog&)>;
  void OnDialog(TDialogHandler handler) { DialogHandler = std::move(handler); }
  int UnansweredDialogs() const { return Unanswered; }

  static void ProcessEvents();

 protected:
  // Runs after each step the user sees (a key, a menu item; the editor's scenario
  // adds its clicks, list rows and buttons): the editor's scenario checks the
  // screen there. `step` names the step for the failure's message.
  virtual void AfterStep(std::string_view step) { (void)step; }

  // The application (offscreen unless QT_QPA_PLATFORM names another) and a new
  // program folder with an empty Files/ under the temporary folder.
  MainWindowScenario(const char* applicationName, const std::string& folderPrefix);
  // (The destructor clears and removes the program folder; the editor's
  // scenario has closed its main window before.)

  // Sizes, shows and activates the main window; from then on a modal dialog that
  // shows on its own is answered as RunModal's are.
  void ShowWindow(QMainWindow& window, int width, int height);
  // Copies the file into Files/ and opens the copy through File > Open; false
  // when the copy or the menu item failed.
  bool OpenThroughFileMenu(const std::string& libraryFile);
  // The test's answer to a modal dialog; Rejected, counted, without a handler.
  int AnswerDialog(QDialog& dialog);

  // The mouse on the drawing surface at its pixels: a move with the buttons held,
  // a press, a release, a click, a double click and a wheel turn. None moves
  // the mouse before it.
  static void SurfaceMove(QWidget& surface, QPoint pixel, Qt::MouseButtons held = Qt::NoButton);
  static void SurfacePress(QWidget& surface, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers keys);
  static void SurfaceRelease(QWidget& surface, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers keys);
  static void SurfaceClick(QWidget& surface, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers keys);
  static void SurfaceDoubleClick(QWidget& surface, QPoint pixel);
  static void SurfaceWheel(QWidget& surface, QPoint pixel, int delta);

  // A click on the list's first row whose first column reads `caption`; false when none does.
  static bool ClickListRow(QTreeWidget& list, std::string_view caption);
  // The first column of the list's rows, in order.
  static std::vector<std::string> ListRows(const QTreeWidget& list);
  // Types the text into the box after selecting and erasing what it held.
  static void TypeInto(QLineEdit& edit, std::string_view text);
  // Clicks the first enabled button of the toolbars whose hint is `hint`; false
  // when none has it or its button does not show.
  static bool ClickToolbarButton(std::initializer_list<QToolBar*> bars, std::string_view hint);

  std::string Folder;
  std::string OpenedPath;
  bool Opened = false;
  ScriptedMessageBox MessageBoxes;
  ScopedMessageBoxHandler MessageScope{&MessageBoxes};
  ScriptedFileDialog FileDialogs;
  ScopedFileDialogHandler FileScope{&FileDialogs};
  RecordedCursorService Cursor;
  ScopedCursorService CursorScope{&Cursor};
  TDialogHandler DialogHandler;
  int Unanswered = 0;
  std::unique_ptr<ModalDialogAnswerer> Watcher;

 private:
  QMainWindow* Window = nullptr;
};

// The mouse steps on a drawing surface that takes world points of the type
// `Point`: the editor's scenario gives the surface and turns its points into the
// surface's pixels. Each step but a move with buttons held ends in AfterStep;
// the last pixel the pointer went to is kept for the cross-hair.
template <class Point>
class SurfaceScenario : public MainWindowScenario {
 public:
  virtual QPoint ToWidget(Point world) const = 0;

  void MoveTo(Point at) {
    LastPixel = ToWidget(at);
    SurfaceMove(Surface(), LastPixel);
    AfterStep("move");
  }
  void Click(Point at, Qt::MouseButton button = Qt::LeftButton) { ClickWith(at, Qt::NoModifier, button); }
  void ClickWith(Point at, Qt::KeyboardModifiers keys, Qt::MouseButton button = Qt::LeftButton) {
    MoveTo(at);
    SurfaceClick(Surface(), ToWidget(at), button, keys);
    AfterStep("click");
  }
  void Release(Point at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    LastPixel = ToWidget(at);
    SurfaceRelease(Surface(), LastPixel, button, keys);
    AfterStep("release");
  }
  // A move with the buttons held, for drags.
  void DragTo(Point at, Qt::MouseButtons held = Qt::LeftButton) {
    LastPixel = ToWidget(at);
    SurfaceMove(Surface(), LastPixel, held);
  }
  // Press, release, double-click press, release.
  void DoubleClick(Point at) {
    MoveTo(at);
    SurfaceDoubleClick(Surface(), ToWidget(at));
    AfterStep("double click");
  }
  // A wheel turn over the point (120 one notch; positive away from the user).
  void Wheel(Point at, int delta) {
    MoveTo(at);
    SurfaceWheel(Surface(), ToWidget(at), delta);
    AfterStep("wheel");
  }

 protected:
  using MainWindowScenario::MainWindowScenario;
  virtual QWidget& Surface() const = 0;

  QPoint LastPixel{-1, -1};
};

}  // namespace platform::testing
