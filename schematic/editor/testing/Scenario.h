#pragma once
// Scenarios: the schematic editor driven as a user drives it. A scenario opens a
// sheet file in the real main window (offscreen) through File > Open and then
// works it only through
// - Qt's test events on the sheet canvas (mouse press, move, release, drag,
//   wheel) at sheet points turned into canvas pixels through the frame's view,
//   and key clicks where the main window's shortcuts take them;
// - the menu items and toolbar buttons, triggered only while enabled, as a user
//   picks them;
// - the message boxes, answered by a scripted message box, and the file dialogs,
//   answered by a scripted file dialog.
// Reading the sheet and the frame afterwards is for the checks; a scenario never
// calls a frame routine that a user cannot reach.
//
//   TScenario s(sheetFile);
//   s.Trigger("View", "Zoom In");
//   s.Drag({x1, y1}, {x2, y2}, Qt::RightButton);
//   EXPECT_TRUE(CheckSheet(s.Sheet()).Clean());
//
// Sheet points are in sheet units, y upward; the canvas's pixels have y
// downward. Test support, not a feature of the editor.
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/CursorService.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

class QAction;
class QObject;
class QWidget;

namespace schematic {
class TfrmMain;
class TSchPCBFrame;
class TSchCanvas;
class TToldanDataBase;
}  // namespace schematic

namespace schematic::testing {

struct TScenarioOptions {
  // The main window's size; the canvas takes what the panes and bars leave.
  int Width = 1100;
  int Height = 800;
  // The command line after the program's name, handed to the main window.
  QStringList Arguments;
  // After every step that can change what the canvas shows, the canvas as shown
  // is compared with what the frame drew and, between commands, with the
  // editor's own fresh redraw (View > Refresh), outside the cross-hair. The
  // differences are listed at the end of the scenario and fail the test; a
  // scenario can ask at any step with CheckScreen.
  bool CheckScreen = true;
  // The program folder as an installation leaves it before the first start: the
  // libraries the suite ships (the built program folder's Library/, its settings
  // file left out) in its Library/, and no settings file yet.
  bool ShippedLibraries = false;
};

// The pointer as the desktop moves it: a warp is kept (as the recorded service
// keeps it) and then reaches the window under the pointer as a mouse move, with
// the buttons held, after the code that warped has returned.
class TWarpingCursorService : public platform::RecordedCursorService {
 public:
  void SetPos(std::int32_t x, std::int32_t y) override;
  // The canvas that takes the moves (none: nothing is delivered) and the buttons
  // the scenario holds.
  std::function<QWidget*()> Target;
  Qt::MouseButtons Held = Qt::NoButton;
  // Moves delivered so far.
  int Delivered = 0;
};

// Makes the process's QApplication (offscreen unless a platform is set).
void EnsureApplication();

class TScenario {
 public:
  // Makes a program folder of the scenario's own (the built libraries linked in
  // as its System/), shows the main window and, for a non-empty path, opens a
  // copy of the sheet file through File > Open. Open() tells whether a sheet
  // came up.
  explicit TScenario(const std::string& sheetFile, TScenarioOptions options = {});
  ~TScenario();
  TScenario(const TScenario&) = delete;
  TScenario& operator=(const TScenario&) = delete;

  bool Open() const { return Opened; }
  TfrmMain& Form() const { return *MainForm; }
  // The active document's frame, sheet and canvas (there must be one).
  TSchPCBFrame& Frame() const;
  TToldanDataBase& Sheet() const;
  TSchCanvas& Canvas() const;
  // The program folder (ends in "/") and the path of the opened copy.
  const std::string& ProgramFolder() const { return Folder; }
  const std::string& SheetPath() const { return OpenedPath; }

  // ---- the view ----
  QPoint ToWidget(TPoint sheet) const;
  // The sheet point under a canvas pixel (no snapping).
  TPoint ToSheet(QPoint widget) const;
  // What the canvas shows now (its painted pixels).
  QImage CanvasImage() const;

  // ---- mouse on the canvas, at sheet points ----
  void MoveTo(TPoint at, Qt::MouseButtons held = Qt::NoButton);
  void Press(TPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier);
  // The button let go. When the press opened a modal dialog, the hand let go over
  // the dialog while it was up, and the canvas never sees the release.
  void Release(TPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier);
  // Press and release at one point, with the keys held.
  void Click(TPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton);
  // A right click; the popup it opens, if any, is closed as a user closes it, by
  // Esc, with nothing chosen. Gives the number of popups closed.
  int RightClick(TPoint at);
  // Two left clicks as the window system delivers them: press, release, the
  // double click in place of the second press, release.
  void DoubleClick(TPoint at);
  // Press at `from`, move in `steps` even steps with the button held, release: at
  // `to`, unless the editor warped the pointer on the way, after which the hand's
  // steps go on from where the warp put it (as a mouse moves the pointer).
  void Drag(TPoint from, TPoint to, Qt::MouseButton button = Qt::LeftButton, int steps = 8);
  // The same by canvas pixels.
  void DragPixels(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton, int steps = 8);
  // A wheel turn over a canvas pixel, in eighths of a degree (120 one notch;
  // positive away from the user), with the keys held.
  void Wheel(QPoint at, int delta, Qt::KeyboardModifiers keys = Qt::NoModifier);

  // ---- keyboard ----
  // A key pressed and released: to an open menu, else to the focused widget of the
  // main window.
  void Key(int key, Qt::KeyboardModifiers keys = Qt::NoModifier);

  // ---- menus and toolbars ----
  // The menu bar's item `item` of the menu `menu` ("View" or "Place/Drawing
  // Tools"; captions without '&' and a trailing "..." or "…"). Triggers it and returns
  // true only when it is there, visible and enabled, in menus shown and enabled.
  bool Trigger(std::string_view menu, std::string_view item);
  bool Enabled(std::string_view menu, std::string_view item) const;
  // Clicks the toolbar button whose hint is `text`; false when no enabled button shows it.
  bool ToolbarClick(std::string_view text);
  // Tools > Schematic Perferences: the page of "Optimize Wires  Buses" chosen,
  // the box clicked when it does not show `on`, OK. True when the dialog came
  // and went.
  bool SetWireOptimization(bool on);

  // ---- answers ----
  platform::ScriptedMessageBox& Boxes() { return MessageBoxes; }
  platform::ScriptedFileDialog& Files() { return FileDialogs; }
  platform::RecordedCursorService& Pointer() { return PointerMoves; }
  // Warps delivered as mouse moves so far.
  int WarpMoves() const { return PointerMoves.Delivered; }

  static void ProcessEvents();

  // ---- the screen ----
  // Compares what the canvas shows with a fresh redraw now, outside the
  // cross-hair, and keeps a difference with the step's name. Runs after every
  // step when the options ask for it; true when the two are equal.
  bool CheckScreen(const std::string& step);
  // The differences found so far, one a step; taking them clears them (the
  // scenario then ends without reporting them).
  std::vector<std::string> TakeScreenFaults();
  // Steps compared by this scenario.
  int ScreenSteps() const { return ScreenStepsChecked; }
  // No tool armed, no command under way and no button held: the canvas then
  // shows the sheet alone, as a fresh redraw does.
  bool BetweenCommands() const;

 private:
  QAction* FindItem(std::string_view menu, std::string_view item) const;
  void AfterStep(const char* step);

  TScenarioOptions Options;
  std::string Folder;
  std::string OpenedPath;
  bool Opened = false;
  platform::ScriptedMessageBox MessageBoxes;
  platform::ScopedMessageBoxHandler MessageBoxScope{&MessageBoxes};
  platform::ScriptedFileDialog FileDialogs;
  platform::ScopedFileDialogHandler FileDialogScope{&FileDialogs};
  // Modal dialogs shown so far, and how many were shown when the last press came.
  int ModalsShown = 0;
  int ModalsAtPress = 0;
  std::unique_ptr<QObject> ModalWatch;
  TWarpingCursorService PointerMoves;
  platform::ScopedCursorService PointerScope{&PointerMoves};
  std::vector<std::string> ScreenFaults;
  int ScreenStepsChecked = 0;
  bool InScreenCheck = false;
  std::unique_ptr<TfrmMain> MainForm;
};

}  // namespace schematic::testing
