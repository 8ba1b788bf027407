// The main window's command table, offscreen: every item run through its menu
// action without a board and on the second of two boards; the commands with steps
// of their own; the docking rules of the three panes; the language chooser.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "board/editor/dialogs/UpdateFromLibDialog.h"
#include "board/editor/dialogs/tests/DialogShot.h"
#include "board/editor/dialogs/tests/FootprintLibraryFiles.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/LanguageDialog.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/shell/MainFormCommands.h"
#include "board/editor/shell/PaneDocking.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/testing/RecordBytes.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/tests/QtTestApp.h"

namespace board {
namespace {

namespace fs = std::filesystem;
using platform::MsgResult;

// What one command did to a board and around it.
struct TEffect {
  // Both tool numbers are 0 when the frame is idle; Quiet and the checks for an untouched board
  // rely on that.
  std::uint8_t PlaceTool = 0;
  std::uint8_t EditTool = 0;
  std::vector<std::string> Dialogs;  // object names of the modal dialogs shown
  // Filled together with Dialogs by Note, so entry i here belongs to dialog i there. It holds -1
  // where no board was active.
  std::vector<int> NudgeInDialog;    // the board's arrow-key nudge while each showed
  std::size_t Messages = 0;
  bool Modified = false;
  bool ViewMoved = false;
};

// Gives each test a main window of its own on a temporary program folder, with message boxes and
// file dialogs answered by scripts. Modal dialogs are noted in Seen and cancelled. A test usually
// makes a board with NewBoard, brings it to a known state with Reset, and reads what one command
// did from the result of Run.
class CommandTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because Qt widgets cannot be created before the application object exists.
    EnsureQtApp();
    Folder = std::make_unique<testing::TTempFolder>();
    fs::create_directories(Folder->Path / "System" / "languages");
    // Only the English captions are copied. A test that needs another language writes its .cap
    // file into this folder itself.
    fs::copy_file(fs::path(SUITE_PROGRAM_DIR) / "System" / "languages" / "Tessaravonk_English.cap",
                  Folder->Path / "System" / "languages" / "Tessaravonk_English.cap");
    // Set before the window is built, so that the window starts on the temporary folder and not on
    // the real program's.
    platform::SetProgramFolder(Folder->Path.string() + "/");
    Form = std::make_unique<TMainForm>(QStringList{}, false);
    Form->show();
    // Every modal dialog, the window's and the boards', is noted and cancelled.
    Form->RunModal = [this](QDialog& dialog) { return Note(dialog); };
    // Catches a modal dialog that runs its own event loop instead of going through RunModal or
    // ExecDialog. The timer still fires inside that loop, and rejecting the dialog ends it;
    // without this the test would hang there.
    Closer.setInterval(5);
    QObject::connect(&Closer, &QTimer::timeout, [this] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        Note(*dialog);
        dialog->reject();
      }
    });
    Closer.start();
  }
  void TearDown() override {
    // Stopped before the window goes, because a tick may call Note, which asks Form for the active
    // frame.
    Closer.stop();
    // The window is destroyed while the program folder still points to the temporary folder, and
    // the folder name is cleared afterwards.
    Form.reset();
    platform::SetProgramFolder("");
  }
  // Records a dialog under its object name, or under its class name when it has none, together
  // with the arrow-key nudge at that moment. The returned Rejected makes callers that use it as
  // their dialog runner see a cancelled dialog.
  int Note(QDialog& dialog) {
    Seen.Dialogs.push_back(dialog.objectName().isEmpty() ? dialog.metaObject()->className()
                                                        : dialog.objectName().toStdString());
    TImgBrevanFrame* frame = Form->ActiveFrame();
    Seen.NudgeInDialog.push_back(frame != nullptr ? frame->GetArrowKeysEnabled() : -1);
    return QDialog::Rejected;
  }
  TImgBrevanFrame& NewBoard() {
    Form->NewClick();
    // A new document is taken to be the last in the list, so the newest board is fetched by count
    // - 1.
    TImgBrevanFrame& frame = Form->Document(Form->DocumentCount() - 1)->Frame();
    // Set on each board made here, since the frame has a dialog hook of its own beside the
    // window's RunModal.
    frame.ExecDialog = [this](QDialog& dialog) { return Note(dialog); };
    return frame;
  }
  // The frame back to idle, nothing selected, nothing noted.
  void Reset(TImgBrevanFrame& frame) {
    frame.EscapeKey();
    frame.EscapeKey();
    frame.StopTools();
    frame.DeselectAndEmpty();
    // Cleared after the tools are stopped and the selection is emptied, so that a change flagged
    // by those steps is not blamed on the next command.
    frame.GetDatabase()->SetModified(0);
    // The notes go last, which also drops any dialog or message box that the clean-up itself
    // brought up.
    Seen = {};
    Boxes.Clear();
  }
  // Triggers the command's menu action and gathers what it did. Seen and Boxes are copied as they
  // stand, so the caller must call Reset first or the effects of earlier commands are counted too.
  // A missing action is reported as a failure, and the effect is still filled in.
  TEffect Run(const TMenuCommand& command, TImgBrevanFrame& frame) {
    // Taken before the trigger, as the view counts as moved when any one of its four edges differs
    // afterwards.
    const std::int32_t view[] = {frame.ViewLeft, frame.ViewTop, frame.ViewRight, frame.ViewBottom};
    QAction* action = Form->MenuAction(command.Name);
    EXPECT_NE(action, nullptr) << command.Name;
    if (action != nullptr) action->trigger();
    // Lets work that the command queued run before the tools and flags are read.
    QApplication::processEvents();
    TEffect effect = Seen;
    effect.PlaceTool = frame.GetPlaceTool();
    effect.EditTool = frame.GetEditTool();
    effect.Messages = Boxes.Asked().size();
    effect.Modified = frame.GetDatabase()->GetModified() != 0;
    effect.ViewMoved = view[0] != frame.ViewLeft || view[1] != frame.ViewTop || view[2] != frame.ViewRight ||
                       view[3] != frame.ViewBottom;
    return effect;
  }
  // ViewMoved is left out on purpose of the comparison: a command that merely shifts the view
  // still counts as quiet. Tests that care about the view must read that flag themselves.
  static bool Quiet(const TEffect& e) {
    return e.PlaceTool == 0 && e.EditTool == 0 && e.Dialogs.empty() && e.Messages == 0 && !e.Modified;
  }

  std::unique_ptr<testing::TTempFolder> Folder;
  // Each scripted handler is declared before the scope object that holds its address. Members are
  // destroyed in reverse order, so the scope ends while its handler still exists. Keep the pairs
  // in this order.
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler BoxScope{&Boxes};
  platform::ScriptedFileDialog Files;
  platform::ScopedFileDialogHandler FileScope{&Files};
  std::unique_ptr<TMainForm> Form;
  QTimer Closer;
  TEffect Seen;
};

// The window's own commands that need an active board.
const std::set<std::string> kBoardBoundFormCommands = {
    "Clear1", "ZoomIn1", "ZoomOut1", "NewLocation1", "JumpComponentLocation", "DisplaySingleLayer1", "Glimra2",
    "CreatePDF1", "Undo1", "Redo1", "FullScreen1", "menuClose", "menuSave", "menuSaveAs", "Export1"};

// Without a board the board commands change nothing and open no dialog; an
// item of the board's own frame that can be chosen says what to do instead of
// nothing.
TEST_F(CommandTableTest, EveryItemIsBuiltOnceAndWithoutABoardTheBoardCommandsChangeNothing) {
  std::set<std::string> names;
  for (const TMenuCommand& command : MainMenuCommands()) {
    // The insert fails on a repeated name. Names must be unique because MenuAction and
    // findChildren look the actions up by them.
    EXPECT_TRUE(names.insert(command.Name).second) << "two rows named " << command.Name;
    const QList<QAction*> found = Form->findChildren<QAction*>(command.Name);
    EXPECT_EQ(found.size(), 1) << command.Name;
    // A window command that works without a board is checked only for its name and its single
    // action. Running it here could open a document or a dialog, which the checks below forbid.
    if (command.OnForm != nullptr && kBoardBoundFormCommands.count(command.Name) == 0) continue;
    Seen = {};
    Boxes.Clear();
    Form->MenuAction(command.Name)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Form->DocumentCount(), 0) << command.Name;
    EXPECT_TRUE(Seen.Dialogs.empty()) << command.Name;
    // Four conditions pick the items that must answer with a message: the window has no handler,
    // the frame has one, the row names a menu, and the action is enabled. For the others the
    // expected number of boxes is 0.
    const bool frameItem = command.OnForm == nullptr && command.OnFrame != nullptr && command.Menu[0] != '\0' &&
                           Form->MenuAction(command.Name)->isEnabled();
    // An assertion rather than an expectation, because the next line reads the first box and there
    // must be one.
    ASSERT_EQ(Boxes.Asked().size(), frameItem ? 1u : 0u) << command.Name;
    if (frameItem) EXPECT_EQ(Boxes.Asked()[0].Text, kNoBoardText) << command.Name;
  }
  // The menu bar in the order of the caption ids, Design before Dimension.
  QStringList titles;
  for (QAction* entry : Form->menuBar()->actions()) titles << entry->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Place", "&Design", "D&imension", "&Tools", "&Reports",
                                 "&Window", "&Help"}));
  // The File menu's submenus under their whole captions: the print submenu's
  // "/" is part of its caption, not a submenu of its own.
  QStringList fileMenus;
  QStringList printItems;
  for (QAction* entry : Form->menuBar()->actions().front()->menu()->actions()) {
    // Plain items have no menu of their own and are skipped, so the list holds just the submenus
    // in their order.
    if (entry->menu() == nullptr) continue;
    fileMenus << entry->text();
    if (entry->text() == "Print /Preview")
      for (QAction* item : entry->menu()->actions()) printItems << item->text();
  }
  EXPECT_EQ(fileMenus.join('|').toStdString(), "Fabrication Outputs|Print /Preview|&Language");
  EXPECT_EQ(printItems.join('|').toStdString(), "&Final|&Composite Drill Guide|&Drill Drawing|&NC Drill Files|"
                                                "&Assembly Drawings|Mask Sets|Power Plane Set|Test Point Report");
}

// What each board command does to an empty board. A row left out of this table
// fails the test, so a new row must say what it does.
struct TExpected {
  // Place and Edit compare the active tool with Tool, and Dialog wants at least one dialog. View
  // wants the view moved; Modified wants the board flagged as changed with no tool started.
  // Nothing wants a quiet effect as defined by Quiet. Quietly checks nothing about the active
  // board's tools, dialogs or messages, but the other board must still be untouched and the nudge
  // must be on again.
  enum TKind { Place, Edit, Dialog, View, Modified, Nothing, Quietly } Kind;
  // Read for Place and Edit rows; the other kinds leave it at 0.
  std::uint8_t Tool = 0;
};

// Runs each row of the command table that has no window handler on the second of two boards and
// compares the effect with the table below. The first board is the control: after each command it
// must have no tool running and no modification.
TEST_F(CommandTableTest, EveryBoardCommandReachesTheActiveBoardOnly) {
  using K = TExpected;
  // Keyed by the command's name in MainMenuCommands. The values hold for an empty board with
  // default settings, an empty clipboard and no selection, so a change in any of these defaults
  // can move a row to another kind.
  const std::map<std::string, TExpected> expected = {
      {"GerberFiles1", {K::Dialog}},
      {"Final1", {K::Quietly}},  // no printer here: no preview
      {"GeneratepickandplaceFiles1", {K::Quietly}},
      {"NCDrillFiles", {K::Dialog}},
      {"CombineBoard", {K::Edit, CombineBoardPick}},
      {"ModuleCopy", {K::Edit, ModuleCopyPick}},
      {"DesignRuleCheck1", {K::Dialog}},
      {"Teardrops1", {K::Dialog}},
      {"ClearAllTestpoints1", {K::Quietly}},  // asks first; the scripted answer is No
      {"ImportNetListFile1", {K::Quietly}},
      {"ImportProtelNetListFile1", {K::Quietly}},
      {"ExportNetlistFromPcb1", {K::Quietly}},
      {"NetlistFCopper", {K::Quietly}},
      {"CompareNetList1", {K::Quietly}},
      {"MakePCBLibrary1", {K::Quietly}},  // the board library holds no footprint
      {"UpdateFromLiberaries", {K::Quietly}},
      {"BoardInformation1", {K::Dialog}},
      {"BillofMaterials1", {K::Nothing}},  // no report plug-in here
      {"SimpleBOM1", {K::Nothing}},
      {"NetlistStatus1", {K::Nothing}},
      {"Cut1", {K::Quietly}},    // nothing selected
      {"Copy1", {K::Quietly}},
      {"Paste1", {K::Quietly}},  // the clipboard is empty
      {"PasteArray1", {K::Quietly}},
      {"SelectInside1", {K::Edit, SelectInsideArea}},
      {"SelectOutside1", {K::Edit, SelectOutsideArea}},
      {"SelectAll2", {K::Quietly}},
      {"DeselectInside1", {K::Edit, DeselectInsideArea}},
      {"DeselectOutside1", {K::Edit, DeselectOutsideArea}},
      {"DeselectAll1", {K::Quietly}},
      {"Delete2", {K::Edit, DeletePick}},
      {"Change1", {K::Edit, ChangePick}},
      {"ComponentMove1", {K::Edit, MoveSelection}},
      {"menuRotate", {K::Edit, RotateComponentPick}},
      {"ComponentFlip1", {K::Edit, FlipComponentPick}},
      {"Spin1", {K::Edit, SpinSelection}},
      {"OriginSet1", {K::Dialog}},
      {"ResetOrgn", {K::View}},
      {"SetOnMouse", {K::Edit, SetOriginPick}},
      {"JumpOrigin1", {K::Quietly}},  // the origin is in view already
      {"FindCompInSch1", {K::Quietly}},
      {"FitSheet1", {K::Quietly}},
      {"FitBoard1", {K::Quietly}},
      {"Area1", {K::Edit, ZoomArea}},
      {"SelectedObjects1", {K::Quietly}},
      {"Refresh1", {K::Quietly}},
      {"ToggleVisibleGridKind1", {K::Quietly}},
      {"ToggleElectricalGrid1", {K::Quietly}},
      {"ToggleSnapGrid1", {K::Quietly}},
      {"SetSnapGrid1", {K::Dialog}},
      {"ToggleUnits1", {K::Quietly}},
      {"ShowNet1", {K::Edit, ShowNetPick}},
      {"ShowComponentNets1", {K::Edit, ShowComponentNetsPick}},
      {"ShowAll1", {K::Quietly}},
      {"HideNet1", {K::Edit, HideNetPick}},
      {"HideComponentNets1", {K::Edit, HideComponentNetsPick}},
      {"HideAll1", {K::Quietly}},
      {"SetDesignatorShow", {K::Quietly}},
      {"SetDesignatorHide", {K::Quietly}},
      {"SetCommentShow", {K::Quietly}},
      {"SetCommentHide", {K::Quietly}},
      {"CopyToCliboard1", {K::Quietly}},
      {"SpaceRotate1", {K::Quietly}},
      {"ModifyFig1", {K::Quietly}},  // nothing being placed
      {"PlaceComponent1", {K::Dialog}},
      {"Pad1", {K::Place, PlacePad}},
      {"Connection1", {K::Place, PlaceConnection}},
      {"Via1", {K::Place, PlaceVia}},
      {"TestPoint1", {K::Place, PlaceVia}},
      {"ManualRouting1", {K::Place, RouteManual}},
      {"DynamicRouting1", {K::Nothing}},  // the default online check is Off
      {"BusRouting1", {K::Nothing}},  // like Dynamic Routing
      {"Arc1", {K::Place, PlaceArc}},
      {"FullCircle1", {K::Place, PlaceFullCircle}},
      {"String1", {K::Place, PlaceText}},
      {"Line1", {K::Place, PlaceLine}},
      {"SolidCircle1", {K::Place, PlaceSolidCircle}},
      {"Fill1", {K::Place, PlaceFill}},
      {"PolygonRegion1", {K::Place, PlacePolygon}},
      {"KeepoutCircle1", {K::Place, PlaceSolidCircle}},
      {"KeepoutFill1", {K::Place, PlaceFill}},
      {"KeepoutPolygon1", {K::Place, PlacePolygon}},
      {"SmartPolygonCopper1", {K::Dialog}},  // the pour settings first
      {"SliceCopper1", {K::Nothing}},
      {"Rules1", {K::Dialog}},
      {"RemveAllNets1", {K::Quietly}},
      {"RemoveConnection2", {K::Edit, RemoveConnectionPick}},
      {"ExportEcoFile1", {K::Modified}},
      {"ImportEcoFile1", {K::Modified}},
      {"LayerStackManager1", {K::Dialog}},
      {"BoardLayersColors1", {K::Dialog}},
      {"Classes1", {K::Dialog}},
      {"BoardOptions1", {K::Dialog}},
      {"Filter2", {K::Dialog}},
      {"SetupVia1", {K::Dialog}},
      {"SetupTestPoint1", {K::Dialog}},
      {"BoardOutLine1", {K::Place, PlaceBoardOutline}},
      {"BoardOutLineCut1", {K::Place, PlaceBoardOutlineCut}},
      {"MixedPlaneSplit", {K::Quietly}},  // the current layer is no plane
      {"Linear1", {K::Place, PlaceLinearDimension}},
      {"Angular1", {K::Place, PlaceAngularDimension}},
      {"Radial1", {K::Place, PlaceRadialDimension}},
      {"Leader1", {K::Place, PlaceLeaderDimension}},
      {"Datum1", {K::Place, PlaceDatumDimension}},
      {"Baseline1", {K::Place, PlaceBaselineDimension}},
      {"Center1", {K::Place, PlaceCenterDimension}},
      {"LinearDiameter1", {K::Place, PlaceLinearDiameterDimension}},
      {"RadialDiameter1", {K::Place, PlaceRadialDiameterDimension}},
      {"Coordinate1", {K::Place, PlaceCoordinateDimension}},
      {"Dimension1", {K::Place, PlaceStandardDimension}},
      {"ResetErrorMarkers1", {K::Quietly}},
      {"LengthMinimization1", {K::Quietly}},
      {"DisperseComponents1", {K::Quietly}},
      {"Align3", {K::Nothing}},  // disabled while fewer than two objects are selected
      {"AlignLeft2", {K::Quietly}},
      {"AlignRight2", {K::Quietly}},
      {"CenterHorizontal1", {K::Quietly}},
      {"AlignTop2", {K::Quietly}},
      {"AlignBottom2", {K::Quietly}},
      {"CenterVertical1", {K::Quietly}},
      {"UnRouteAll1", {K::Quietly}},
      {"UnRouteNet1", {K::Edit, UnrouteNetPick}},
      {"UnRouteConnection1", {K::Edit, UnrouteConnectionPick}},
      {"UnRouteComponent1", {K::Edit, UnrouteComponentPick}},
      {"ReAnnotate1", {K::Dialog}},
      {"ECO1", {K::Dialog}},
      {"MeasureDistance", {K::Place, MeasureDistance}},
      {"ShiftSpace1", {K::Quietly}},
      {"EscapeMode1", {K::Quietly}},
      {"BackUp1", {K::Quietly}},
      {"viashortcut1", {K::Place, RouteManual}},
      {"ToggleLayer1", {K::Dialog}},  // the layer dialog
      {"DesignatorMove1", {K::Edit, MoveSelection}},
  };
  TImgBrevanFrame& other = NewBoard();
  TImgBrevanFrame& active = NewBoard();
  // The commands act on the active board, so the test makes sense only if the board made last is
  // the active one.
  ASSERT_EQ(Form->ActiveFrame(), &active);
  for (const TMenuCommand& command : MainMenuCommands()) {
    if (command.OnForm != nullptr) continue;
    SCOPED_TRACE(command.Name);
    // Both boards are reset before each command, as a tool or a modified flag left by one command
    // would otherwise show up in the checks of the next.
    Reset(other);
    Reset(active);
    const TEffect effect = Run(command, active);
    EXPECT_TRUE(other.GetPlaceTool() == 0 && other.GetEditTool() == 0 && other.GetDatabase()->GetModified() == 0)
        << "the other board was touched";
    // A row with neither handler is just an entry in the menu, and triggering it must leave the
    // board quiet. It needs no line in the expectation table.
    if (command.OnFrame == nullptr) {
      EXPECT_TRUE(Quiet(effect)) << "an item without an operation did something";
      continue;
    }
    const auto row = expected.find(command.Name);
    if (row == expected.end()) {
      // Reports the missing row and goes on, so one run lists all the commands without an
      // expectation.
      ADD_FAILURE() << "no expectation for " << command.Name;
      continue;
    }
    const TExpected& want = row->second;
    switch (want.Kind) {
      case K::Place:
        EXPECT_EQ(effect.PlaceTool, want.Tool);
        break;
      case K::Edit:
        EXPECT_EQ(effect.EditTool, want.Tool);
        break;
      case K::Dialog:
        EXPECT_FALSE(effect.Dialogs.empty());
        break;
      case K::View:
        EXPECT_TRUE(effect.ViewMoved);
        break;
      case K::Modified:
        EXPECT_TRUE(effect.Modified);
        // Two unsigned tool numbers add up to 0 only when both are 0.
        EXPECT_EQ(effect.PlaceTool + effect.EditTool, 0);
        break;
      case K::Nothing:
        EXPECT_TRUE(Quiet(effect));
        break;
      case K::Quietly:
        break;
    }
    // A guarded command's dialog never sees the nudge on; afterwards it is on again.
    if ((command.Guarded & kCommandGuarded) != 0) {
      for (int nudge : effect.NudgeInDialog) EXPECT_EQ(nudge, 0);
    }
    // Checked after guarded and unguarded commands alike: a guard that does not switch the arrow
    // keys back on would be caught at the command that left them off.
    EXPECT_EQ(active.GetArrowKeysEnabled(), 1);
  }
}

// Commands whose effect shows on a board with two components: each changes the
// value read on the active board and leaves the other board's as it was.
TEST_F(CommandTableTest, CommandsOnTheBoardChangeTheActiveBoardOnly) {
  // Builds a board with two named components at different places. It is called twice per case, so
  // both boards start with the same content and any difference comes from the command.
  auto fill = [this] {
    TImgBrevanFrame& frame = NewBoard();
    TPCBComponent* r1 = frame.GetDatabase()->AddNewComponent();
    r1->GetDesignator().SetText("R1");
    r1->SetPosition(TPoint{100000, 200000});
    TPCBComponent* r2 = frame.GetDatabase()->AddNewComponent();
    r2->GetDesignator().SetText("R2");
    r2->SetPosition(TPoint{900000, 500000});
    return &frame;
  };
  // The component class with id 0 serves as the counter for the cases that remove components.
  auto components = [](TImgBrevanFrame& f) { return f.GetDatabase()->GetComponentSystem().FindClassByID(0); };
  using TValue = std::function<std::int64_t(TImgBrevanFrame&)>;
  const TValue selected = [](TImgBrevanFrame& f) { return f.GetSelectDatabase()->GetObjectCount(); };
  const TValue clipboard = [](TImgBrevanFrame& f) { return f.ClipboardDatabase->GetObjectCount(); };
  // Packs three settings into one number so that a single comparison notices each of the toggles.
  // A unit of 1, an electrical grid of 0 and grid markers of 2 give 1020; switching the electrical
  // grid to 1 gives 1120.
  const TValue option = [](TImgBrevanFrame& f) {
    const TPCBBoardOption& o = f.GetDatabase()->GetBoardOption();
    return std::int64_t{o.GetUnit()} * 1000 + o.GetElectricalGrid() * 100 + o.GetGridMarkers() * 10;
  };
  // SelectFirst asks for everything to be selected on both boards before the command runs. Value
  // is the reading that must change on the active board and, unless Shared is set, must stay the
  // same on the other.
  struct TCase {
    const char* Command;
    bool SelectFirst;
    TValue Value;
    bool Shared = false;  // the program's one clipboard: both boards read it
  };
  const TCase cases[] = {
      {"SelectAll2", false, selected},
      {"DeselectAll1", true, selected},
      {"Copy1", true, clipboard, true},
      {"Cut1", true, [&](TImgBrevanFrame& f) { return components(f)->GetComponentCount(); }},
      {"Clear1", true, [&](TImgBrevanFrame& f) { return components(f)->GetComponentCount(); }},
      {"ToggleUnits1", false, option},
      {"ToggleElectricalGrid1", false, option},
      {"ToggleVisibleGridKind1", false, option},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Command);
    // Each case gets a new window, so boards and selections of the case before cannot leak in. The
    // dialog hook belonged to the old window and has to be installed again.
    Form.reset();
    Form = std::make_unique<TMainForm>(QStringList{}, false);
    Form->show();
    Form->RunModal = [this](QDialog& dialog) { return Note(dialog); };
    TImgBrevanFrame& other = *fill();
    TImgBrevanFrame& active = *fill();
    if (c.SelectFirst) {
      // The other board is selected too. A command that wrongly worked on both would then have
      // something to change there as well.
      other.SelectAllCommand();
      active.SelectAllCommand();
      ASSERT_GT(active.GetSelectDatabase()->GetObjectCount(), 1);
    }
    // Emptied before the first reading. If the clipboard still held as many objects as Copy1 puts
    // there, the count would not change and the case would fail for no reason.
    active.ClipboardDatabase->FreeObjects();
    const std::int64_t otherBefore = c.Value(other);
    const std::int64_t before = c.Value(active);
    Form->MenuAction(c.Command)->trigger();
    QApplication::processEvents();
    // Asks only for a difference and not for its direction, since some commands raise the value
    // and others lower it.
    EXPECT_NE(c.Value(active), before);
    if (!c.Shared) {
      EXPECT_EQ(c.Value(other), otherBefore);
    }
  }
}

// Clear1 is triggered twice with the same objects selected on the board. While a row is chosen in
// the browser's second list the component count must stay; once that row is no longer selected,
// the same command removes components.
TEST_F(CommandTableTest, DeleteLeavesTheBoardToAChosenBrowserRow) {
  TImgBrevanFrame& frame = NewBoard();
  frame.GetDatabase()->AddNewComponent()->GetDesignator().SetText("R1");
  auto count = [&] { return frame.GetDatabase()->GetComponentSystem().FindClassByID(0)->GetComponentCount(); };
  const std::int32_t before = count();
  Form->GetPcbComboBox()->setCurrentIndex(1);
  QTreeWidget* classes = Form->GetFirstClassListView();
  classes->setCurrentItem(classes->topLevelItem(0));
  // Setting the current item in code sends no click, so the handler that fills the second list is
  // called directly.
  Form->FirstClassListViewClick();
  QTreeWidget* second = Form->GetSecListView();
  ASSERT_GT(second->topLevelItemCount(), 0);
  second->setCurrentItem(second->topLevelItem(0));
  // Selected on the board as well, so that the unchanged count below comes from the chosen row and
  // not from an empty selection.
  frame.SelectAllCommand();
  ASSERT_GT(frame.GetSelectDatabase()->GetObjectCount(), 0);
  Form->MenuAction("Clear1")->trigger();
  EXPECT_EQ(count(), before);
  // Removes the row's selection only; the board's selection stays for the second trigger.
  second->clearSelection();
  Form->MenuAction("Clear1")->trigger();
  EXPECT_LT(count(), before);
}

// Mode 1 must leave the place tool at 0, and mode 0 must start RouteDynamic. The setting is
// written directly, so UpdateRoutingItems has to follow each change before the menu action is
// triggered.
TEST_F(CommandTableTest, DynamicRoutingRunsOnlyWhereTheOnlineCheckPreventsErrors) {
  TImgBrevanFrame& frame = NewBoard();
  Form->GetFilesystem().GetPCBiniData().SetOnlineDRCMode(1);
  frame.UpdateRoutingItems();
  Form->MenuAction("DynamicRouting1")->trigger();
  EXPECT_EQ(frame.GetPlaceTool(), 0);
  Form->GetFilesystem().GetPCBiniData().SetOnlineDRCMode(0);
  frame.UpdateRoutingItems();
  Form->MenuAction("DynamicRouting1")->trigger();
  EXPECT_EQ(frame.GetPlaceTool(), RouteDynamic);
}

TEST_F(CommandTableTest, ZoomFromTheMenuTurnsAboutTheCentreNearTheEdgesAndOutside) {
  TImgBrevanFrame& frame = NewBoard();
  const platform::CanvasRect window = frame.GetHost()->DocumentWindowRect();
  // Makes sure the middle lies about 50 pixels from the left and right edges, well away from the
  // points 5 pixels inside them.
  ASSERT_GT(window.Right - window.Left, 100);
  struct TCase {
    int X, Y;
    bool Centre;
  };
  const int midX = (window.Left + window.Right) / 2;
  const int midY = (window.Top + window.Bottom) / 2;
  // The middle zooms about the pointer. Points 5 pixels inside the top, right and bottom edges,
  // and one 50 pixels beyond the right edge, zoom about the centre.
  const TCase cases[] = {{midX, midY, false},
                         {midX, window.Top + 5, true},
                         {window.Right - 5, midY, true},
                         {midX, window.Bottom - 5, true},
                         {window.Left + 5, midY, false},  // the left edge is not one of the three
                         {window.Right + 50, midY, true}};
  for (const TCase& c : cases) {
    QCursor::setPos(c.X, c.Y);
    // Some display platforms ignore setPos. The position is read back first, and the test is
    // skipped instead of failing on a pointer that never moved.
    if (frame.GetHost()->PointerPosition().X != c.X) GTEST_SKIP() << "the pointer cannot be moved here";
    EXPECT_EQ(Form->ZoomAboutCentre(), c.Centre) << c.X << "," << c.Y;
  }
}

TEST_F(CommandTableTest, CreatePdfAsksBeforeReplacingAnExistingFile) {
  NewBoard();
  const std::string path = (Folder->Path / "board.pdf").string();
  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // command looks for the file.
  std::ofstream(path) << "kept";
  // The chosen name ends in .PDF while the file made above ends in .pdf. The question expected
  // below names board.pdf, so the ending must be in lower case by the time the command asks.
  Files.PushSave(platform::SaveFileAnswer{(Folder->Path / "board.PDF").string(), 1});
  // Both answers are queued before the trigger, because the command asks for them while it runs.
  // No means that the old file must survive.
  Boxes.Push(MsgResult::No);
  Form->MenuAction("CreatePDF1")->trigger();
  ASSERT_EQ(Files.SaveAsked().size(), 1u);
  EXPECT_EQ(Files.SaveAsked()[0].Filter, "PDF(*.PDF)|*.PDF|");
  ASSERT_EQ(Boxes.Asked().size(), 1u);
  EXPECT_EQ(Boxes.Asked()[0].Text, "board.pdf already exist. \r\rDo you want to replace them?");
  std::ifstream in(path);
  std::string text;
  in >> text;
  // Reading the old word back shows that the file was not even truncated before the question was
  // answered.
  EXPECT_EQ(text, "kept");
}

// Update From Liberaries reads the installed libraries again before the update: a
// library rewritten since it was loaded is what the pane and the update see, and
// an entry whose file is gone is dropped.
TEST_F(CommandTableTest, UpdateFromLibrariesReadsTheInstalledLibrariesAgainFirst) {
  const fs::path libs = Folder->Path / "libs";
  testing::WriteLibrary(libs / "a.Fotrel", {"R0805"});
  testing::WriteLibrary(libs / "b.Fotrel", {"SO8"});
  TEFotrelStack& installed = Form->GetFilesystem().GetLibraryStack();
  // Library b is added first, so a starts as the second entry. When b is dropped, a must move up
  // to number 1, which is checked further down.
  installed.AddFile(libs.string() + "/", "b.Fotrel");
  installed.AddFile(libs.string() + "/", "a.Fotrel");
  Form->FillLibrarySelector();
  TImgBrevanFrame& frame = NewBoard();
  // Changed behind the window's back after both libraries were loaded: a gains a footprint and b
  // loses its file. Neither change can be seen without reading the files again.
  testing::WriteLibrary(libs / "a.Fotrel", {"R0805", "R1206"});
  fs::remove(libs / "b.Fotrel");

  std::vector<std::string> offered;  // the footprints of the libraries the update reads
  // Replaces the hook set by NewBoard, to look into the dialog's library list while it is open.
  // The cast to a reference throws if a different dialog comes up. Returning Rejected cancels the
  // update, so the checks below see the effect of the reading alone.
  frame.ExecDialog = [&](QDialog& dialog) {
    for (const auto& library : dynamic_cast<TUpdateFromLibDlg&>(dialog).Installed)
      for (std::int32_t i = 0; i < library->GetFootprintCount(); ++i)
        offered.push_back(library->GetFootprint(i)->GetName());
    return static_cast<int>(QDialog::Rejected);
  };
  Form->MenuAction("UpdateFromLiberaries")->trigger();
  // The exact list also shows that the dialog ran once; a second run would append the names again.
  EXPECT_EQ(offered, (std::vector<std::string>{"R0805", "R1206"}));
  ASSERT_EQ(installed.GetLibCount(), 1);
  // Library numbers count from 1, so with one library left this is the only valid number.
  const TEFotrel* left = installed.FindLibByNumber(1);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetFileName(), "a.Fotrel");
  EXPECT_EQ(left->GetFootprintCount(), 2);
  // The selector was filled with two entries before, so a count of 1 proves that the pane was
  // refreshed along with the stack.
  EXPECT_EQ(Form->GetLibrarySelector()->count(), 1);
  EXPECT_EQ(Form->GetLibrarySelector()->itemText(0), "a.Fotrel");
}

// Help > Contents opens the window's help file, the one of its language, from the
// program folder through the desktop's opener. A missing file, or an opener that
// does not start, is said.
TEST_F(CommandTableTest, ContentsOpensTheHelpFileOfTheLanguage) {
  std::vector<std::string> opened;
  bool starts = true;
  // Takes the place of the desktop's opener: it records the path and answers with `starts`, which
  // the test later turns to false to play an opener that fails.
  Form->HelpOpener = [&](const std::string& path) {
    opened.push_back(path);
    return starts;
  };
  // Wants exactly one box and looks for a part of its text, so the boxes must be cleared between
  // two checks that both expect a message.
  const auto said = [this](const char* text) {
    return Boxes.Asked().size() == 1 && Boxes.Asked()[0].Text.find(text) != std::string::npos;
  };
  Form->MenuAction("Contents1")->trigger();
  // With no help folder yet, the missing file has to be noticed before the opener is called.
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(said("PCB_EnglishHelp.chm is missing."));

  fs::create_directories(Folder->Path / "help");
  // Both files exist from here on, so the language decides which one opens and not which one
  // happens to be there.
  for (const char* name : {"PCB_EnglishHelp.chm", "PCB_ChineseHelp.chm"}) std::ofstream(Folder->Path / "help" / name) << "x";
  Boxes.Clear();
  Form->MenuAction("Contents1")->trigger();
  ASSERT_EQ(opened.size(), 1u);
  // Compares the files themselves, so a different spelling of the same path does not matter.
  EXPECT_TRUE(fs::equivalent(opened[0], Folder->Path / "help" / "PCB_EnglishHelp.chm"));
  EXPECT_TRUE(Boxes.Asked().empty());

  // A caption file holds an id, a tab and the text. One line is enough for the language to be
  // applied.
  std::ofstream(Folder->Path / "System" / "languages" / "Tessaravonk_SimpleChinese.cap") << "1\tWenjian\n";
  ASSERT_TRUE(Form->ApplyLanguage("SimpleChinese"));
  starts = false;
  Form->MenuAction("Contents1")->trigger();
  // The opener was called even though it then reported failure, which tells this message apart
  // from the one for a missing file.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(fs::equivalent(opened[1], Folder->Path / "help" / "PCB_ChineseHelp.chm"));
  EXPECT_TRUE(said("could not be opened"));
}

// Copy To Clipboard puts the visible board area, as the canvas shows it, on the
// system clipboard; the window's corner is the picture's corner.
TEST_F(CommandTableTest, CopyToClipboardPutsTheVisibleAreaOnTheClipboard) {
  TImgBrevanFrame& frame = NewBoard();
  // Resized and redrawn first, so that the canvas has a known size and is fully painted before
  // single pixels are set on it.
  frame.FotrelPanelResize(400, 300);
  frame.RedrawBoard(1);
  // Some of the canvas's pixels differ, so a shifted copy shows.
  frame.WindowImage().setPixel(10, 20, qRgb(255, 0, 0));
  frame.WindowImage().setPixel(250, 170, qRgb(0, 255, 0));
  // A deep copy, so the comparison keeps its own pixels if the command paints on the window's
  // image.
  const QImage canvas = frame.WindowImage().copy();
  struct Case {
    const char* name;
    // Board y grows upwards, so the top of the window is fraction 1 and the bottom is 0. The
    // second case takes the right half and the lower half.
    double left, top, right, bottom;  // fractions of the visible window
  } cases[] = {{"the whole window", 0, 1, 1, 0}, {"its lower right part", 0.5, 0.5, 1, 0}};
  const std::int32_t whole[] = {frame.ViewLeft, frame.ViewTop, frame.ViewRight, frame.ViewBottom};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Goes from a to b by the fraction f. With a bottom of 0 and a top of 3000, a fraction of 0.5
    // gives 1500.
    const auto at = [](std::int32_t a, std::int32_t b, double f) { return static_cast<std::int32_t>(a + (b - a) * f); };
    frame.ViewLeft = at(whole[0], whole[2], c.left);
    frame.ViewRight = at(whole[0], whole[2], c.right);
    frame.ViewTop = at(whole[3], whole[1], c.top);
    frame.ViewBottom = at(whole[3], whole[1], c.bottom);
    // Cleared before each case; otherwise a command that copied nothing would be checked against
    // the picture of the case before.
    QGuiApplication::clipboard()->clear();
    Form->MenuAction("CopyToCliboard1")->trigger();
    const QImage picture = QGuiApplication::clipboard()->image();
    // The corner's place on the canvas, used below as the offset between picture and canvas. On a
    // canvas of 400 by 300 the second case starts near 200,150, so the green pixel at 250,170
    // shows up near 50,20 in the picture while the red one lies outside.
    const platform::CanvasPoint topLeft = WorldToPixel(*frame.View, frame.ViewLeft, frame.ViewTop);
    const platform::CanvasPoint bottomRight = WorldToPixel(*frame.View, frame.ViewRight, frame.ViewBottom);
    // Must hold before the pixels are read, since the loops run over the picture's size and index
    // the canvas with it.
    ASSERT_EQ(picture.size(), QSize(bottomRight.X - topLeft.X, bottomRight.Y - topLeft.Y));
    // Two pixels of slack for the truncation in `at` and the rounding from board units to pixels.
    EXPECT_NEAR(picture.width(), canvas.width() * (c.right - c.left), 2);
    EXPECT_NEAR(picture.height(), canvas.height() * (c.top - c.bottom), 2);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) != canvas.pixel(x + topLeft.X, y + topLeft.Y)) {
          ADD_FAILURE() << "pixel " << x << "," << y << " differs";
          // Stops at the first difference; a shifted picture would otherwise report thousands of
          // failures.
          return;
        }
  }
}

TEST_F(CommandTableTest, SingleLayerTwiceRestoresTheLayersAndTheSwitch) {
  // The command belongs to those that need an active board, so one is made although just the
  // settings are read.
  NewBoard();
  TPCBiniData& settings = Form->GetFilesystem().GetPCBiniData();
  // The starting value is read and not assumed: the first trigger has to change it and the second
  // has to bring back exactly this value.
  const std::uint8_t before = settings.GetSingleLayerMode();
  Form->MenuAction("DisplaySingleLayer1")->trigger();
  EXPECT_NE(settings.GetSingleLayerMode(), before);
  Form->MenuAction("DisplaySingleLayer1")->trigger();
  EXPECT_EQ(settings.GetSingleLayerMode(), before);
}

TEST_F(CommandTableTest, TheLayoutToolbarToggleShowsItsTick) {
  QAction* item = Form->MenuAction("PCBLayerOut");
  // Asks whether the toolbar would show inside its window, so the answer does not depend on the
  // window itself being on the screen.
  const bool shown = Form->GetLayoutToolbar()->isVisibleTo(Form.get());
  item->trigger();
  EXPECT_NE(Form->GetLayoutToolbar()->isVisibleTo(Form.get()), shown);
  // The tick must agree with the toolbar's new state, which is the opposite of the one read at the
  // start.
  EXPECT_EQ(item->isChecked(), !shown);
  item->trigger();
  EXPECT_EQ(Form->GetLayoutToolbar()->isVisibleTo(Form.get()), shown);
}

TEST_F(CommandTableTest, TheDisperseQuestionFollowsTheLanguage) {
  // The language name is matched without regard to case, as the two Chinese rows show, and a
  // language without its own text, here German, gets the English question. The English text ends
  // in a full-width question mark, which is part of the comparison.
  EXPECT_EQ(DisperseQuestion("English"), " Do you want to Disperse Component？");
  EXPECT_EQ(DisperseQuestion("simplechinese"), "你要打散元器件吗?");
  EXPECT_EQ(DisperseQuestion("TRADITIONALCHINESE"), "你要打散元器件嗎?");
  EXPECT_EQ(DisperseQuestion("German"), " Do you want to Disperse Component？");
}

// ---- docking ----

TEST(PaneDockingTest, TheRulesOfTabsClosesDragsAndDrops) {
  TDockPanelStatus status;
  TPaneDocking dock(status);
  dock.ChangeTab(kBoardPane);
  // All three panes start visible, so this first tab change is what hides the other two.
  EXPECT_TRUE(dock.View(kBoardPane).Visible);
  EXPECT_FALSE(dock.View(kLibraryPane).Visible);
  EXPECT_FALSE(dock.View(kMessagePane).Visible);

  // Closing the visible board pane shows the library pane, docked and shown.
  dock.ToggleClose(kBoardPane);
  EXPECT_FALSE(dock.Shown(kBoardPane));
  EXPECT_EQ(dock.ActiveTab(), kLibraryPane);
  EXPECT_TRUE(dock.View(kLibraryPane).Visible);
  // ... else the message pane.
  dock.ToggleClose(kLibraryPane);
  EXPECT_EQ(dock.ActiveTab(), kMessagePane);
  EXPECT_TRUE(dock.View(kMessagePane).Visible);
  EXPECT_EQ(dock.Width(), TPaneDocking::kOpenWidth);
  // The last one closed collapses the panel; one reopened brings it back.
  dock.ToggleClose(kMessagePane);
  // No pane is shown any more, so the width drops from 250 to 1. The active tab stays on the
  // message pane, since there is no pane to change to.
  EXPECT_EQ(dock.Width(), TPaneDocking::kClosedWidth);
  EXPECT_FALSE(dock.NavigationChecked());
  dock.ToggleClose(kMessagePane);
  EXPECT_EQ(dock.Width(), TPaneDocking::kOpenWidth);
  EXPECT_TRUE(dock.NavigationChecked());

  // Navigation: one visible hides all three; then all three come back, board tab first.
  dock.Navigation();
  // The message pane was the visible one, which is enough for the command to take the branch that
  // hides all.
  for (TPaneId pane : {kLibraryPane, kBoardPane, kMessagePane}) EXPECT_FALSE(dock.Shown(pane));
  EXPECT_EQ(dock.Width(), TPaneDocking::kClosedWidth);
  dock.Navigation();
  for (TPaneId pane : {kLibraryPane, kBoardPane, kMessagePane}) EXPECT_TRUE(dock.Shown(pane));
  EXPECT_EQ(dock.ActiveTab(), kBoardPane);
  EXPECT_TRUE(dock.View(kBoardPane).Visible);
  // Its shown flag is 1 again, yet the tab rule for the board pane has put it behind.
  EXPECT_FALSE(dock.View(kLibraryPane).Visible);

  // The message pane dragged out by its header: header and sheet hidden, tab off;
  // the library pane takes the top. Dropped back, its header returns.
  dock.StartDrag(kMessagePane, true);
  dock.EndDrag(kMessagePane, false);
  EXPECT_FALSE(dock.View(kMessagePane).HeaderShown);
  EXPECT_FALSE(dock.MessageSheetShown());
  EXPECT_FALSE(dock.View(kMessagePane).TabEnabled);
  // For the message pane the first candidate is the library, which is docked and shown, so the
  // board pane is not tried.
  EXPECT_EQ(dock.TopOrder().front(), kLibraryPane);
  EXPECT_TRUE(dock.View(kLibraryPane).Visible);
  dock.Drop(kMessagePane);
  // Ending the drag as docked raises the library pane once more for a moment, then
  // RestoreDockedPane hides it and puts the message pane on top. That is why the library ends up
  // not visible.
  dock.EndDrag(kMessagePane, true);
  EXPECT_TRUE(dock.View(kMessagePane).HeaderShown);
  EXPECT_TRUE(dock.Docked(kMessagePane));
  EXPECT_EQ(dock.TopOrder().front(), kMessagePane);
  EXPECT_FALSE(dock.View(kLibraryPane).Visible);

  // Browse Components turns the library pane over and leaves the tab.
  const TPaneId tab = dock.ActiveTab();
  // The library pane is behind another tab here: not visible, but its flag is 1. The command goes
  // by the flag, so the first call switches it off and the second brings it back into view.
  dock.BrowseComponents();
  EXPECT_FALSE(dock.Shown(kLibraryPane));
  EXPECT_FALSE(dock.View(kLibraryPane).Visible);
  EXPECT_EQ(dock.ActiveTab(), tab);
  dock.BrowseComponents();
  EXPECT_TRUE(dock.Shown(kLibraryPane));
  EXPECT_TRUE(dock.View(kLibraryPane).Visible);
  EXPECT_EQ(dock.ActiveTab(), tab);
}

// The tab rule acts on docked panes only. A floating pane neither gets hidden when another tab is
// chosen nor hides the others when its own tab is chosen.
TEST(PaneDockingTest, AFloatingPaneIsLeftAloneByTheTabRule) {
  TDockPanelStatus status;
  TPaneDocking dock(status);
  dock.StartDrag(kLibraryPane, false);
  // Leaving the library floating raises the board pane, its first candidate, which is visible
  // anyway.
  dock.EndDrag(kLibraryPane, false);
  ASSERT_FALSE(dock.Docked(kLibraryPane));
  dock.ChangeTab(kBoardPane);
  EXPECT_TRUE(dock.View(kLibraryPane).Visible);
  dock.ChangeTab(kLibraryPane);  // not docked: the tab shows nothing else away
  EXPECT_TRUE(dock.View(kBoardPane).Visible);
  // With only the floating library shown, the panel collapses.
  dock.ToggleClose(kBoardPane);
  dock.ToggleClose(kMessagePane);
  EXPECT_EQ(dock.Width(), TPaneDocking::kClosedWidth);
}

// The same rules seen through the real dock widgets: the menu actions and the header's close must
// reach the rules, and their result must show in the window.
TEST_F(CommandTableTest, TheWindowFollowsTheDockingRules) {
  Form->MenuAction("Navigation1")->trigger();
  for (TPaneId pane : {kLibraryPane, kBoardPane, kMessagePane})
    EXPECT_FALSE(Form->Pane(pane)->isVisibleTo(Form.get()));
  EXPECT_FALSE(Form->MenuAction("Navigation1")->isChecked());
  Form->MenuAction("Navigation1")->trigger();
  // All three widgets count as visible again, although the rules keep only the board pane in
  // front; a dock behind another tab is still part of the window.
  for (TPaneId pane : {kLibraryPane, kBoardPane, kMessagePane})
    EXPECT_TRUE(Form->Pane(pane)->isVisibleTo(Form.get()));
  EXPECT_TRUE(Form->MenuAction("Navigation1")->isChecked());
  Form->MenuAction("BrowseComponents1")->trigger();
  EXPECT_FALSE(Form->GetLibraryPane()->isVisibleTo(Form.get()));
  EXPECT_FALSE(Form->GetPaneDocking().Shown(kLibraryPane));
  // The header's close (of the pane in front) goes through the rules: the
  // pane's flag drops to 0.
  Form->GetPaneDocking().ChangeTab(kMessagePane);
  Form->ApplyPaneDocking();
  Form->GetMessagePane()->close();
  EXPECT_FALSE(Form->GetPaneDocking().Shown(kMessagePane));
  EXPECT_FALSE(Form->GetMessagePane()->isVisibleTo(Form.get()));
}

// ---- language ----

TEST_F(CommandTableTest, TheLanguageChooserOffersTheInstalledLanguagesAndAppliesAStoredOne) {
  // Together with the English captions from SetUp this makes three installed languages, hence the
  // four rows expected below with the prompt.
  std::ofstream(Folder->Path / "System" / "languages" / "Tessaravonk_SimpleChinese.cap") << "1\tWenjian\n";
  std::ofstream(Folder->Path / "System" / "languages" / "Tessaravonk_German.cap") << "1\tDatei\n";
  struct TCase {
    const char* Choice;  // nullptr: the prompt row
    const char* Stored;
    const char* FirstMenu;
  };
  // The cases run one after another in the same window, so the order matters: the first three must
  // leave English in use, and SimpleChinese, which changes the stored language, comes last.
  const TCase cases[] = {{nullptr, "English", "&File"},
                         {"English", "English", "&File"},  // the language in use: Cancel
                         {"German", "English", "&File"},   // not stored: English applied again
                         {"SimpleChinese", "SimpleChinese", "Wenjian"}};
  for (const TCase& c : cases) {
    QStringList offered;
    // Plays the user without an event loop: it notes the rows, picks one, runs the handler of the
    // OK button and hands back the dialog's result. It refers to locals of this turn of the loop,
    // so each turn installs its own.
    Form->RunModal = [&](QDialog& dialog) {
      auto& chooser = static_cast<TLanguageDialog&>(dialog);
      for (int i = 0; i < chooser.LanguageComboBox->count(); ++i) offered << chooser.LanguageComboBox->itemText(i);
      // For the prompt case the chooser stays on the row it opened with.
      if (c.Choice != nullptr) chooser.LanguageComboBox->setCurrentText(c.Choice);
      chooser.OkButtonClick();
      return chooser.result();
    };
    Form->MenuAction("ChangeLanguage")->trigger();
    ASSERT_EQ(offered.size(), 4) << offered.join(",").toStdString();
    EXPECT_EQ(offered.front(), TLanguageDialog::kPrompt);
    EXPECT_TRUE(offered.contains("SimpleChinese") && offered.contains("English") && offered.contains("German"));
    EXPECT_EQ(Form->GetFilesystem().GetLanguageName(), c.Stored) << (c.Choice ? c.Choice : "prompt");
    EXPECT_EQ(Form->menuBar()->actions().first()->text().toStdString(), c.FirstMenu);
  }
}

TEST_F(CommandTableTest, TheProgramsOwnTextsFollowTheLanguage) {
  // The file holds only caption 1. The item texts checked below are not in it, so they must come
  // from the program itself.
  std::ofstream(Folder->Path / "System" / "languages" / "Tessaravonk_TraditionalChinese.cap") << "1\tWenjian\n";
  ASSERT_TRUE(Form->ApplyLanguage("TraditionalChinese"));
  // The name keeps a backslash as its separator, so it has to be converted before it can be used
  // as a path on systems that separate with a slash.
  EXPECT_EQ(Form->GetHelpFileName(), "help\\PCB_ChineseHelp.chm");
  EXPECT_EQ(Form->MenuAction("NetlistFCopper")->text().toStdString(), "根据连接的铜创建网络表...");
  EXPECT_EQ(Form->MenuAction("RemveAllNets1")->text().toStdString(), "清除全部網絡");
  // Switching back shows that the texts are set anew for each language and that English is not
  // just the state at the start.
  ASSERT_TRUE(Form->ApplyLanguage("English"));
  EXPECT_EQ(Form->MenuAction("RemveAllNets1")->text().toStdString(), "&Remve All Nets…");
  EXPECT_EQ(Form->MenuAction("PCBLayerOut")->text().toStdString(), "PCB LayerOut");
  // Buttons are addressed by their place in the toolbar, so a button inserted before them moves
  // these numbers.
  EXPECT_EQ(Form->GetDrawToolbar()->actions()[5]->toolTip(), "Place Arc");
  EXPECT_EQ(Form->GetDrawToolbar()->actions()[1]->toolTip(), "Place Via");
}

TEST_F(CommandTableTest, TheLanguageChooserShot) {
  std::string language = "English";
  TLanguageDialog dialog;
  // The dialog gets the address of `language`, which is declared first and therefore outlives it.
  dialog.Init(&language, {"English", "SimpleChinese"});
  dialog.LanguageComboBox->setCurrentIndex(0);
  EXPECT_EQ(dialog.LanguageComboBox->currentText(), "Choose Your Language....");
  board::testing::TakeDialogShot(dialog, "LanguageDialog");
  // Row 0 is the prompt and no language, so confirming it must end as a cancel and leave the
  // string as it was.
  dialog.OkButtonClick();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(language, "English");
}

}  // namespace
// The layout toolbar's buttons run the commands of their hints; "Bus Routing"
// and the file toolbar's "Help" only show their image and hint.
TEST_F(CommandTableTest, TheLayoutToolbarAndHelpButtonsRunTheirCommands) {
  TImgBrevanFrame& frame = NewBoard();
  // Component Move is enabled only while components alone are selected.
  frame.GetDatabase()->AddNewComponent()->GetDesignator().SetText("R1");
  // Brings the board to the state a button needs. It is called before the button and again before
  // the menu command, so both start from the same state and their effects can be compared.
  const auto prepare = [&](const char* hint) {
    Reset(frame);
    // Refreshes which commands are enabled after the reset; the check that Component Move is
    // disabled depends on it.
    frame.UpdateEditCommands();
    if (std::string(hint) == "Component Move") {
      EXPECT_FALSE(Form->GetLayoutToolbar()->actions().value(0)->isEnabled()) << "enabled with nothing selected";
      frame.SelectAllCommand();
    }
  };
  // Dynamic routing runs only where the online check prevents errors.
  Form->GetFilesystem().GetPCBiniData().SetOnlineDRCMode(0);
  frame.UpdateRoutingItems();
  int helpOpened = 0;
  // Counts the calls and reports success. The count must still be 0 at the end, as no button in
  // the table may open the help.
  Form->HelpOpener = [&](const std::string&) { return ++helpOpened > 0; };
  // Each row ties a button, by its place in the bar, to its hint and to the menu command that it
  // must match.
  const struct {
    QToolBar* Bar;
    int Button;
    const char* Hint;
    const char* Command;  // nullptr: none
  } rows[] = {
      {Form->GetLayoutToolbar(), 0, "Component Move", "ComponentMove1"},
      {Form->GetLayoutToolbar(), 1, "Component Rotate", "menuRotate"},
      {Form->GetLayoutToolbar(), 2, "Component Spin", "Spin1"},
      {Form->GetLayoutToolbar(), 3, "Designator Move", "DesignatorMove1"},
      {Form->GetLayoutToolbar(), 4, "Add Connection", "Connection1"},
      {Form->GetLayoutToolbar(), 5, "Manual Routing", "ManualRouting1"},
      {Form->GetLayoutToolbar(), 6, "Dynamic Routing", "DynamicRouting1"},
      {Form->GetLayoutToolbar(), 7, "Bus Routing", nullptr},
      {Form->GetLayoutToolbar(), 8, "ReSet", "SetOnMouse"},
      {Form->GetInitToolbar(), 13, "Help", nullptr},
  };
  // Nine buttons, matched by the nine layout rows above. A new button makes this fail until it
  // gets a row.
  ASSERT_EQ(Form->GetLayoutToolbar()->actions().size(), 9);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Hint);
    // For a place outside the list, value() gives a null pointer instead of failing, and the next
    // line catches that.
    QAction* button = row.Bar->actions().value(row.Button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip().toStdString(), row.Hint);
    prepare(row.Hint);
    button->trigger();
    QApplication::processEvents();
    // Copied now, because the second call of prepare resets the tools and clears the noted
    // dialogs.
    const std::uint8_t placeTool = frame.GetPlaceTool();
    const std::uint8_t editTool = frame.GetEditTool();
    const std::vector<std::string> dialogs = Seen.Dialogs;
    if (row.Command == nullptr) {
      EXPECT_EQ(placeTool, 0);
      EXPECT_EQ(editTool, 0);
      EXPECT_TRUE(dialogs.empty());
      EXPECT_TRUE(Boxes.Asked().empty()) << "not even a missing help file is reported";
      continue;
    }
    const TMenuCommand* command = FindMenuCommand(row.Command);
    ASSERT_NE(command, nullptr);
    prepare(row.Hint);
    // Runs the menu command from the same starting state. The button is right when it leaves the
    // same place tool, the same edit tool and the same list of dialogs.
    const TEffect menu = Run(*command, frame);
    // With a component selected, Component Move lifts it onto the cursor rather than waiting for a pick.
    if (std::string(row.Hint) != "Component Move")
      EXPECT_FALSE(menu.PlaceTool == 0 && menu.EditTool == 0 && menu.Dialogs.empty()) << "the command shows";
    EXPECT_EQ(placeTool, menu.PlaceTool);
    EXPECT_EQ(editTool, menu.EditTool);
    EXPECT_EQ(dialogs, menu.Dialogs);
  }
  EXPECT_EQ(helpOpened, 0);
  Reset(frame);
}

}  // namespace board
