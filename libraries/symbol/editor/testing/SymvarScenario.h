#pragma once
// Scenarios: the symbol editor driven as a user drives it. A scenario opens a
// library file in the real main window (offscreen) through File > Open and then
// works it only through
// - Qt's test events on the drawing surface (mouse press, move, release, click,
//   wheel) at world points turned into pixels through the frame's view, on the
//   library panel's lists, buttons and filter box, and key clicks where the focus is;
// - the menu items and toolbar buttons, triggered only while enabled, as a user
//   picks them;
// - the message boxes and file dialogs, answered by scripts, and the modal
//   dialogs, answered by a handler the test gives.
// Reading the library and the picture afterwards (Library(), Frame(), Picture())
// is for the checks; a scenario never calls a frame routine a user cannot reach.
//
//   TSymvarScenario s(sampleLibrary);
//   s.ClickComponentRow("NAND2");
//   s.Trigger("View", "Fit Document");
//
// World points are in library units (1/10000 mil), y upward; the surface's pixels
// have y downward. Test support, not a feature of the editor.

#include <QImage>
#include <QPoint>
#include <Qt>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/qt/testing/MainWindowScenario.h"

namespace platform {
class QtDocumentSurface;
}  // namespace platform

namespace symvar {

class TfrmMain;
class TImgSymvarFrame;
class TSymvarDataBase;

namespace testing {

struct TSymvarScenarioOptions {
  int Width = 1280;
  int Height = 900;
  // The command line the main window gets (its first show reads it).
  std::vector<std::string> Arguments;
};

// The keys, the menus and the answers (Key, Trigger, Enabled, FindItem, Boxes,
// Files, OnDialog, UnansweredDialogs, ProcessEvents), Open(), LibraryPath() and
// Pointer() come from the shared scenario base.
class TSymvarScenario : public platform::testing::SurfaceScenario<TPoint> {
 public:
  // Makes a program folder of the scenario's own (System/ of the build linked in,
  // Files/ empty), shows the main window, copies `libraryFile` into Files/ and
  // opens the copy through File > Open. Open() tells whether a document came up.
  // An empty path opens nothing.
  explicit TSymvarScenario(const std::string& libraryFile = {}, TSymvarScenarioOptions options = {});
  ~TSymvarScenario();

  // ---- what the checks read ----
  TfrmMain& Form() const { return *MainForm; }
  TImgSymvarFrame* Frame() const;
  TSymvarDataBase* Library() const;
  platform::QtDocumentSurface& Canvas() const;
  QImage Picture() const;
  const std::string& ProgramFolder() const { return Folder; }
  std::string FilesFolder() const { return Folder + "Files/"; }
  // The tab captions, in order.
  std::vector<std::string> Tabs() const;

  // ---- mouse on the drawing surface, at world points ----
  // (MoveTo, Click, ClickWith, Release, DragTo, DoubleClick and Wheel come from
  // the shared surface steps.) A press on its own, for drags.
  QPoint ToWidget(TPoint world) const override;
  void Press(TPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier);

  // ---- the library panel ----
  bool ClickComponentRow(std::string_view caption);
  // A click (or a double click) on the pin list's first row whose pin number reads `caption`.
  bool ClickPinRow(std::string_view caption, bool twice = false);
  std::vector<std::string> ListedComponents() const;
  std::vector<std::string> ListedPins() const;
  void TypeFilter(std::string_view text);
  // Clicks a panel button by its object name ("AddComponentButton").
  bool ClickButton(const char* name);

  // ---- toolbars and the tab row ----
  bool ToolbarClick(std::string_view hint);
  // A click on the first document tab whose caption is `caption`.
  bool ClickTab(std::string_view caption);

  // ---- answers ----
  // The paths handed to the desktop's opener and the help files asked for.
  const std::vector<std::string>& DesktopOpened() const { return OpenedFiles; }

  // ==== the canvas popup ====
  // The canvas popup is up (a right click on a selection shows it).
  bool PopupShown() const;
  // Picks an item of the shown popup by its caption ("Rotate (90°)", "Align/Left"),
  // only while it is enabled; the popup closes.
  bool TriggerPopup(std::string_view item);
  bool PopupEnabled(std::string_view item) const;

 protected:
  // After each step with nothing in hand (no tool, move, paste, band or held
  // button), what the drawing surface shows must equal the frame's own fresh
  // redraw of the same view (the single selection's grips over it while the
  // editor has drawn them since its last redraw) outside the cross-hair; a
  // difference fails the test.
  void AfterStep(std::string_view step) override;
  QWidget& Surface() const override;

 private:
  TSymvarScenarioOptions Options;
  std::vector<std::string> OpenedFiles;
  std::unique_ptr<TfrmMain> MainForm;
};

// ==== the whole library, for the checks at a scenario's end ====
// One line per object of every part of every component (component, part, kind, id,
// box), sorted; ids met twice within a kind of a part are counted.
struct TSymvarLibraryPicture {
  std::vector<std::string> Objects;
  int DuplicateIds = 0;
};
TSymvarLibraryPicture PictureOfLibrary(const TSymvarDataBase& library);

// The shipped sample library laid out with pins 1000000 long, the layout that the
// canvas and popup scenarios click on, written once a process into a folder of
// its own (removed at the process's end); its path.
const std::string& ShortPinSampleFile();

}  // namespace testing
}  // namespace symvar
