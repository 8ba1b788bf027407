#pragma once
// Scenarios: the footprint editor driven as a user drives it. A scenario opens a
// library file in the real main window (offscreen) through File > Open and then
// works it only through
// - Qt's test events on the drawing surface (mouse press, move, release, click,
//   wheel) at world points turned into pixels through the frame's view, on the
//   library panel's lists and filter box, and key clicks where the focus is;
// - the menu items and toolbar buttons, triggered only while enabled, as a user
//   picks them;
// - the message boxes and file dialogs, answered by scripts, and the modal
//   dialogs, answered by a handler the test gives.
// Reading the library and the picture afterwards (Library(), Frame(), Picture())
// is for the checks; a scenario never calls a frame routine a user cannot reach.
//
//   TFotrelScenario s(sampleLibrary);
//   s.ClickFootprintRow("DIP");
//   s.Trigger("View", "Fit All Objects");
//   EXPECT_TRUE(PadsDrawn(s).empty());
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

namespace fotrel {

class TMainForm;
class TImgFotrelFrame;
class TFotrelDatabase;

namespace testing {

struct TFotrelScenarioOptions {
  // The main window's size; the drawing surface takes what the panels leave.
  int Width = 1280;
  int Height = 900;
  // Each step ends in the screen check (AfterStep); off for a driver that calls
  // CheckScreen itself once its step is over.
  bool CheckScreenAfterSteps = true;
};

// The keys, the menus and the answers (Key, Trigger, Enabled, Boxes, Files,
// OnDialog, UnansweredDialogs, ProcessEvents), Open(), LibraryPath() and
// Pointer() come from the shared scenario base.
class TFotrelScenario : public platform::testing::SurfaceScenario<TPoint> {
 public:
  // Copies `libraryFile` into a program folder of the scenario's own, shows the
  // main window and opens the copy through File > Open. Open() tells whether a
  // document came up. An empty path opens nothing.
  explicit TFotrelScenario(const std::string& libraryFile, TFotrelScenarioOptions options = {});
  ~TFotrelScenario();

  // ---- what the checks read ----
  TMainForm& Form() const { return *MainForm; }
  // The active document's frame and library; nil without a document.
  TImgFotrelFrame* Frame() const;
  TFotrelDatabase* Library() const;
  platform::QtDocumentSurface& Canvas() const;
  // The drawing surface as the user sees it now.
  QImage Picture() const;
  std::string ProgramFolder() const { return Folder; }

  // ---- the view ----
  QPoint ToWidget(TPoint world) const override;

  // ---- mouse on the drawing surface, at world points ----
  // (MoveTo, Click, ClickWith, Release, DragTo, DoubleClick and Wheel come from
  // the shared surface steps.) A press on its own, after a move there.
  void Press(TPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier);

  // ---- the library panel ----
  // A click on the footprint list's row of that name; false when none shows it.
  bool ClickFootprintRow(std::string_view name);
  // The names the footprint list shows, in order.
  std::vector<std::string> ListedFootprints() const;
  // Types the text into the filter box (after selecting what it held).
  void TypeFilter(std::string_view text);
  // A click on the primitives list's row whose first column reads `caption`
  // (a pad's row selects that pad); false when none does.
  bool ClickPadRow(std::string_view caption);
  std::vector<std::string> ListedPads() const;

  // ---- the document window ----
  // A click on the layer tab of that caption below the drawing surface; false
  // when no tab shows it.
  bool ClickLayerTab(std::string_view caption);
  // A double click with keys held, after a move there, as the window system
  // delivers it (the shared DoubleClick sends the double-click press alone).
  void DoubleClickWith(TPoint at, Qt::KeyboardModifiers keys);
  // A click on the item of the drawing surface's popup menu whose caption
  // (without '&') is `caption`, while the popup shows; false, the popup closed,
  // when it does not show or the item is missing or disabled.
  bool PickPopupItem(std::string_view caption);
  // A right click on the document tab at that place, then a click on its popup's
  // item of that caption; false, the popup closed, when either is not there.
  bool PickTabPopupItem(int tab, std::string_view caption);

  // ---- toolbars ----
  // Clicks the toolbar button whose hint is `hint`; false when no enabled button has it.
  bool ToolbarClick(std::string_view hint);

  // ---- the screen ----
  // With nothing in hand (no tool, move, paste, band or held button, no modal
  // dialog), what the drawing surface shows against the frame's own fresh redraw
  // (View > Refresh, the single selection's handles over it) outside the
  // cross-hair: empty when equal or when there is nothing to compare, else what
  // differs; nothing right after a layer tab's click, which draws its layer over
  // the picture. The surface shows the fresh picture afterwards.
  std::string CheckScreen(std::string_view step);

 protected:
  // After each step (unless the options turned it off) the screen check; a
  // difference fails the test.
  void AfterStep(std::string_view step) override;
  QWidget& Surface() const override;

 private:
  TFotrelScenarioOptions Options;
  std::unique_ptr<TMainForm> MainForm;
  // The last step clicked a layer tab; the next screen check knows its picture.
  bool LayerTabClicked = false;
};

}  // namespace testing
}  // namespace fotrel
