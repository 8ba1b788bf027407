#pragma once
// Scenarios: the board editor driven as a user drives it. A scenario opens a
// board file in the real main window (offscreen) through File > Open and then
// works it only through
// - Qt's test events on the board canvas (mouse press, move, release, click,
//   double click, wheel) at board points turned into canvas pixels through the
//   frame's view, and key clicks on the main window (its shortcuts);
// - the menu items and toolbar buttons, triggered only while enabled, as a user
//   picks them;
// - the message boxes, answered by a scripted message box, and the dialogs,
//   answered by a handler the test gives (the main window's and the frame's
//   modal hooks both lead to it).
// Reading the board afterwards (Board(), Frame()) is for the checks; a scenario
// never calls a frame routine that a user cannot reach.
//
//   TScenario s(boardFile);
//   s.Trigger("Place", "Manual Routing");
//   s.Click(padA); s.Click(corner); s.DoubleClick(padB);
//   s.Key(Qt::Key_Escape);
//   s.Trigger("Edit", "Undo");
//   EXPECT_TRUE(CheckBoard(s.Board()).Clean());
//
// Board points are in board units (1/10000 mil), y upward; the canvas's pixels
// have y downward. Test support, not a feature of the editor.

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"
#include "platform/CursorService.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

class QAbstractButton;
class QAction;
class QWidget;

namespace board {

class TMainForm;
class TImgBrevanFrame;
class TBoardCanvas;
template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;

namespace testing {

struct TObjectFlags;

// The online check setting of the PCB Preferences dialog, by its radio buttons.
enum class TOnlineCheck { Prevent = 0, Warn = 1, Ignore = 2, Off = 3 };

struct TScenarioOptions {
  // The main window's size; the board canvas takes what the panes leave.
  int Width = 1280;
  int Height = 900;
  // Fit the whole board in view after the open (View > Fit Board).
  bool FitBoard = true;
  // Check the screen after every step (CheckScreen); a difference fails the test.
  bool CheckScreen = true;
  // While a moved block follows the pointer, compare the screen with a fresh
  // redraw about the block too (BlockFollowingThePointer).
  bool CheckBlockMove = true;
  // The program folder gets the footprint library a first start installs
  // (Library/ of the built program folder), as a new user's has it.
  bool FirstStartLibrary = false;
  // The main window listens on the link layer, as the program does, for the
  // messages of the suite's other programs (the footprint editor's answer); the
  // test gives the runtime folder (testing_links::ScopedRuntimeFolder).
  bool Listen = false;
};

class TDialogWatcher;

class TScenario {
 public:
  // Copies `boardFile` into a program folder of the scenario's own (the built
  // libraries linked in as its System/), shows the main window and opens the
  // copy through File > Open; an empty name starts a new board through
  // File > New instead. Open() tells whether a board came up.
  explicit TScenario(const std::string& boardFile, TScenarioOptions options = {});
  ~TScenario();
  TScenario(const TScenario&) = delete;
  TScenario& operator=(const TScenario&) = delete;

  bool Open() const { return Opened; }

  // ---- what the checks read ----
  TMainForm& Form() const { return *MainForm; }
  TImgBrevanFrame& Frame() const;
  TBrevanDatabase& Board() const;
  TBoardCanvas& Canvas() const;
  // The program folder (ends in "/") and the path of the opened copy.
  std::string ProgramFolder() const;
  const std::string& BoardPath() const { return OpenedPath; }

  // ---- the view ----
  // The canvas pixel of a board point, through the frame's view as it is now.
  QPoint ToWidget(TPoint board) const;
  // The board point under a canvas pixel (no snapping).
  TPoint ToBoard(QPoint widget) const;
  // Board units one canvas pixel spans now (at least 1).
  std::int32_t UnitsPerPixel() const;
  // Whether the board point shows on the canvas now.
  bool InView(TPoint board) const;
  // View > Area, clicks at the two corners and Escape: the view zooms onto
  // the box and the area tool is left.
  void ZoomArea(TPoint corner1, TPoint corner2);

  // ---- mouse on the board canvas, at board points ----
  void MoveTo(TPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier);
  void Press(TPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier);
  void Release(TPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier);
  // Move there, press and release.
  void Click(TPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier);
  // Move there, then a double click as the window system sends it: press,
  // release, double-click press, release.
  void DoubleClick(TPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier);
  // The user waits that long (the window's timers run), then the screen is checked.
  void Pause(int milliseconds);
  // Press at `from`, move in `steps` even steps with the button held, release at `to`.
  void Drag(TPoint from, TPoint to, int steps = 8, Qt::KeyboardModifiers keys = Qt::NoModifier);
  // A wheel turn over the point, in eighths of a degree (120 one notch; positive
  // away from the user), with the keys held (Ctrl zooms, Shift pans sideways).
  void Wheel(TPoint at, int delta, Qt::KeyboardModifiers keys = Qt::NoModifier);

  // ---- keyboard ----
  // A key click on the main window, where its shortcuts take it.
  void Key(int key, Qt::KeyboardModifiers keys = Qt::NoModifier);

  // ---- menus and toolbars ----
  // The menu bar's item `item` of the menu `menu` ("Place" or "Place/Keepout";
  // captions without their '&' and trailing "..." or "…", e.g. "Undo",
  // "Manual Routing", "PCB Preferences"). Triggers it and returns true only when
  // the item is there, visible and enabled, as a user could pick it.
  bool Trigger(std::string_view menu, std::string_view item);
  // Whether that item is there, visible and enabled now.
  bool Enabled(std::string_view menu, std::string_view item) const;
  // The enabled items of a menu (captions cleaned as above), in menu order.
  std::vector<std::string> EnabledItems(std::string_view menu) const;
  // A right click at the point, then a left click on the item `item` of the
  // popup menu the canvas opens (captions cleaned as above; an item of a
  // submenu is named "Submenu/Item"). False, with the popup closed, when no
  // popup opened or it has no such item visible and enabled.
  bool PopupChoose(TPoint at, std::string_view item);
  // Clicks the toolbar button of the action whose caption or hint is `text`;
  // false when no enabled button shows it.
  bool ToolbarClick(std::string_view text);
  // Clicks the layer tab of that caption under the board ("TopLayer", "Top
  // Overlay"); false when no tab shows it or the click did not make it current.
  bool ClickLayerTab(std::string_view caption);

  // ---- answers ----
  // The message boxes' answers, in the order they are asked.
  platform::ScriptedMessageBox& Boxes() { return MessageBoxes; }
  // The file dialogs' answers.
  platform::ScriptedFileDialog& Files() { return FileDialogs; }
  // The modal dialogs' handler, for every dialog the main window or the frame
  // runs: it sets the dialog up (ClickChild, Child) and returns its result. A
  // dialog with no handler is rejected, and counted in UnansweredDialogs().
  using TDialogHandler = std::function<int(QDialog&)>;
  void OnDialog(TDialogHandler handler) { DialogHandler = std::move(handler); }
  int UnansweredDialogs() const { return Unanswered; }
  std::vector<std::string> DialogsSeen() const { return SeenDialogs; }
  // Clicks the button (push button, radio button, check box) of that object
  // name inside a dialog; false when there is none.
  static bool ClickChild(QDialog& dialog, const char* objectName);

  // Tools > PCB Preferences..., the online check's radio button, OK.
  bool SetOnlineCheck(TOnlineCheck check);
  // The current online check setting as the preferences hold it.
  TOnlineCheck OnlineCheck() const;

  // ---- the undo log ----
  // Edit > Undo while it is enabled (at most `limit` times), then Edit > Redo
  // while it is enabled: the board after the undos must be the board opened,
  // and after the redos the board as it was edited. Each state is written by
  // the native writer and read back, so that the boards compared went the same
  // way. The report's Text() says what differs.
  struct TReplayReport {
    int Undos = 0;
    int Redos = 0;
    bool Written = false;  // every state was written and read back
    std::string ToOpened;  // differences from the opened board, empty when none
    std::string ToEdited;  // differences from the edited board, empty when none
    bool Clean() const { return Written && Undos > 0 && ToOpened.empty() && ToEdited.empty(); }
    std::string Text() const;
  };
  TReplayReport UndoAllThenRedoAll(int limit = 1000);
  // The board as it is now, written and read back as the replay's states are,
  // against the board opened: the differences, empty when none.
  std::string DifferencesFromOpened();
  // The board as it is now, written under `name` to be compared later; false
  // when it was not written.
  bool KeepBoard(const std::string& name);
  // The board as it is now against the one kept under `name`: the
  // differences, empty when none.
  std::string DifferencesFromKept(const std::string& name);
  // The flags no file holds (selection, error and working marks, a track's
  // held ends; ReadObjectFlags) of every object now against the board as
  // opened: the differences, empty when none.
  std::string FlagDifferencesFromOpened() const;

  // ---- the screen ----
  // What the canvas shows on screen, after its paint events have run, must be
  // what the frame drew: its front image, after every step (a drawing never
  // asked onto the screen differs). Between commands (no tool armed, nothing
  // held or moving, no popup or dialog up), while a routing tool waits for
  // its start and while a moved block follows the pointer (outside the block's
  // box; the pictures before the redraw are put back after it, as the move
  // draws over them), it must also equal the same view drawn afresh by View >
  // Refresh, pixel for pixel outside the cross-hair (a ghost, a lagging
  // highlight, a cross-hair or snap marker left behind or another picture
  // after a pan differs). The steps run it themselves, pointer moves included;
  // a difference from either is a test failure that names the step (with
  // SUITE_SCREEN_SHOTS naming a folder, both pictures of a fresh-redraw
  // difference are kept there). `fresh` false skips the fresh redraw. True
  // when the screen was right.
  bool CheckScreen(const std::string& step, bool fresh = true);
  // The same check while a modal window of the frame's (the list of picked
  // objects) is up over the canvas, from the dialog handler: the canvas under it
  // shows what the frame drew, and what View > Refresh draws of the board as it
  // is then (the objects flagged selected drawn so).
  bool CheckScreenUnder(const std::string& step);
  // While a route is under way, after a step that drew the view anew (the
  // route focus, the other nets dimmed, no longer shows): the canvas must show
  // what View > Refresh and the pointer's next move where it stands draw, pixel
  // for pixel, the cross-hair included: the board afresh, the legs the clicks
  // fixed, the legs following the pointer and the cross-hair. A redraw that
  // left the route or the cross-hair off the window until the next move
  // differs. The refresh and the move stay done. True when the screen was right.
  bool CheckPendingRouteScreen(const std::string& step);
  // The canvas must show, pixel for pixel, what a move of the pointer of no
  // length, where it stands (the pixel of the last mouse event sent), draws: a
  // step that drew what follows the pointer at another point (the board point
  // it stood on before a zoom) differs. The move stays done. True when the
  // screen was right.
  bool CheckStillPointerScreen(const std::string& step);
  // The pointer the program put somewhere (a key zoom puts it onto the board
  // cursor): the window system then sends the canvas a move of no length at the
  // warped pixel. The canvas must show, pixel for pixel, what that move draws.
  // The move stays done and the warp is taken (Pointer() cleared); a step that
  // warped nothing fails. True when the screen was right.
  bool CheckWarpedPointerScreen(const std::string& step);
  // The pointer's warps the program asked for (desktop pixels), kept in place
  // of moving the pointer.
  platform::RecordedCursorService& Pointer() { return PointerWarps; }
  // Steps whose screen this scenario checked.
  int ScreenStepsChecked() const { return ScreenSteps; }
  // Whether the frame is between commands, where a fresh redraw shows what the
  // screen must show.
  bool BetweenCommands() const;
  // Whether a routing tool waits for its start: the screen then shows what a
  // fresh redraw shows, outside the cross-hair.
  bool WaitingOnTheCrossHair() const;
  // Whether a block of objects follows the pointer (a move lifted it): the
  // screen then shows what a fresh redraw shows outside the cross-hair and the
  // block's box, which the fresh redraw does not draw.
  bool BlockFollowingThePointer() const;

  // ---- pictures ----
  // The main window grabbed to a PNG file; false when nothing was written.
  bool Screenshot(const std::string& path) const;

  // Lets queued events and timers run once.
  static void ProcessEvents();
  // A pour poured again on a worker is hidden, its pieces gone, until the
  // window takes the result over: waits (the events running) until no re-pour
  // is under way, as a user waits for "Process Over ". False when one still is
  // after `seconds`.
  bool WaitForRepour(double seconds = 60);

 private:
  QAction* FindItem(std::string_view menu, std::string_view item) const;
  void SendMouse(int type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers keys);
  int AnswerDialog(QDialog& dialog);

  TScenarioOptions Options;
  std::string Folder;
  std::string OpenedPath;
  bool Opened = false;
  bool OpenedWritten = false;
  std::unique_ptr<TObjectFlags> OpenedFlags;
  Qt::MouseButtons Held = Qt::NoButton;
  QPoint LastPixel;
  QPoint PressPixel;
  platform::ScriptedMessageBox MessageBoxes;
  platform::ScopedMessageBoxHandler MessageScope{&MessageBoxes};
  platform::ScriptedFileDialog FileDialogs;
  platform::ScopedFileDialogHandler FileScope{&FileDialogs};
  platform::RecordedCursorService PointerWarps;
  platform::ScopedCursorService PointerWarpScope{&PointerWarps};
  TDialogHandler DialogHandler;
  int Unanswered = 0;
  int ScreenSteps = 0;
  bool CheckingScreen = false;
  bool CheckingUnderModal = false;
  // Where a followed block was when it was lifted, in canvas pixels.
  QRect BlockPath;
  std::vector<std::string> SeenDialogs;
  std::unique_ptr<TDialogWatcher> Watcher;
  std::unique_ptr<TMainForm> MainForm;
};

// Cleans a menu caption for comparison: '&' accelerators, a trailing "..." or
// "…" and surrounding blanks removed.
std::string CleanCaption(const QString& caption);

// The board pane as the user works it: the mode box (0 nets, 1 components)
// by its arrow keys, then a click on the one class of all of them.
void ChooseBrowserClass(TMainForm& form, int index);
// The first column of the pane's list of components or nets, in its order.
std::vector<std::string> BrowserRows(TMainForm& form);

}  // namespace testing
}  // namespace board
