// The main window's command table and the commands with steps of their own.
//
// A row names a command of the window (OnForm) or of the active board (OnFrame).
// A board command finds the active document first and does nothing without one;
// a guarded one switches that board's arrow-key nudge off while it runs. A row
// with neither is shown disabled: its command is not part of this program, or
// its operation is not in the frame yet.
#include "board/editor/shell/MainFormCommands.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "board/editor/dialogs/JumpPasteArrayDialogs.h"
#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/rules/DesignRuleDialog.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/DocumentFiles.h"
#include "board/editor/shell/LanguageDialog.h"
#include "board/editor/shell/MainForm.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/display/KeptDrawing.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

using F = TImgBrevanFrame;
using W = TMainForm;

// Both names are bits of the one Guarded byte in a row, joined with | and tested with &, so a row
// can carry either, both or neither. kGuarded is acted on in RunMenuCommand, and only for OnFrame
// handlers.
constexpr std::uint8_t kGuarded = kCommandGuarded;
// This bit does two jobs: UpdateBoardCommands greys the row's item while no document is open, and
// RunMenuCommand shows the no-board message if the row is run anyway. Board rows without it, such
// as Copy1, keep their item enabled and rely on the message alone.
constexpr std::uint8_t kBoard = kCommandNeedsBoard;

// The netlist command's ECO kinds: the board is only redrawn and marked modified.
void EcoNetlistKind(W&, F& frame) {
  frame.RedrawBoard(1);
  // The frame is asked for its board and the answer tested, so a frame without one is redrawn and
  // nothing is marked.
  if (TBrevanDatabase* board = frame.GetDatabase()) board->SetModified(1);
}

// Import NetList File with the library pane's current library, then, when a
// netlist was taken in, the question whether the components are dispersed (none
// after a cancelled file choice or a netlist of which nothing could be imported).
void ImportNetlistAndDisperse(W& w, F& f) {
  // A false result ends the command here: no question is asked, the connections are not rebuilt
  // and the browser is not refreshed.
  if (!f.ImportNetlistFile(w.GetCurrentLibrary())) return;
  // Any answer other than Yes, including a closed message box, takes the other branch, so after a
  // successful import exactly one of dispersing or rebuilding the connections runs.
  if (platform::ConfirmYesNo(DisperseQuestion(w.GetFilesystem().GetLanguageName())) == platform::MsgResult::Yes)
    f.DisperseAllComponents();
  else
    f.RebuildBoardConnections();
  // Runs after either answer, once the dispersing or rebuilding is finished, because the import
  // has already gone through by then.
  w.RefreshBrowserAfterImport();
}

// The cast keeps only the low eight bits, so just the numbers 0 to 255 come through unchanged; 256
// would arrive as 0. Only Place Component uses this form. The netlist imports pass
// GetCurrentLibrary on as it is.
std::uint8_t LibraryNumber(const W& form) { return static_cast<std::uint8_t>(form.GetCurrentLibrary()); }

// clang-format off
const TMenuCommand kCommands[] = {
  // ---- File ----
  {"File", "menuNew", "&New", "Ctrl+N", [](W& w) { w.NewClick(); }, nullptr, 0},
  {"File", "menuOpen", "&Open...", "Ctrl+O", [](W& w) { w.OpenClick(); }, nullptr, 0},
  {"File", "menuClose", "&Close", "", [](W& w) { w.CloseClick(); }, nullptr, kBoard},
  {"File", "menuSave", "&Save", "Ctrl+S", [](W& w) { w.SaveClick(); }, nullptr, kBoard},
  {"File", "menuSaveAs", "Save &As...", "", [](W& w) { w.SaveAsClick(); }, nullptr, kBoard},
  {"File", "MenuSaveAll", "Save A&ll", "", [](W& w) { w.SaveAllDocuments(); }, nullptr, kBoard},
  {"File", "menuImport", "&Import...", "", [](W& w) { w.ImportClick(); }, nullptr, 0},
  {"File", "Export1", "&Export...", "", [](W& w) { w.ExportClick(); }, nullptr, kBoard},
  {"File/Fabrication Outputs", "GerberFiles1", "&Gerber Files", "", nullptr,
   [](W&, F& f) { f.GerberOutput(); }, kGuarded | kBoard},
  {"File/Fabrication Outputs", "GeneratepickandplaceFiles1", "&Generate pick and place Files", "", nullptr,
   [](W&, F& f) { f.WritePickAndPlaceFiles(); }, kGuarded | kBoard},
  {"File/Fabrication Outputs", "NCDrillFiles", "NC Drill Files", "", nullptr,
   [](W&, F& f) { f.WriteNCDrillFiles(); }, kGuarded | kBoard},
  {"File/Print /Preview", "Final1", "&Final", "", nullptr, [](W&, F& f) { f.PrintPreview(); }, kBoard},
  {"File/Print /Preview", "CompositeDrillGuide1", "&Composite Drill Guide", "", nullptr, nullptr, 0},
  {"File/Print /Preview", "DrillDrawing1", "&Drill Drawing", "", nullptr, nullptr, 0},
  {"File/Print /Preview", "NCDrillFiles1", "&NC Drill Files", "", nullptr, nullptr, 0},
  {"File/Print /Preview", "AssemblyDrawings1", "&Assembly Drawings", "", nullptr, nullptr, 0},
  {"File/Print /Preview", "MaskSets1", "Mask Sets", "", nullptr, nullptr, 0},
  {"File/Print /Preview", "PowerPlaneSet1", "Power Plane Set", "", nullptr, nullptr, 0},
  {"File/Print /Preview", "estPointReport1", "Test Point Report", "", nullptr, nullptr, 0},
  {"File", "PageSetup1", "Page Set&up", "", nullptr, nullptr, 0},
  {"File", "Glimra2", "Print/Pre&view", "", [](W& w) { w.Glimra2Click(); }, nullptr, kBoard},
  {"File", "CreatePDF1", "Create &PDF", "", [](W& w) { w.CreatePDF1Click(); }, nullptr, kBoard},
  {"File/&Language", "ChangeLanguage", "&Change", "", [](W& w) { w.ChangeLanguageClick(); }, nullptr, 0},
  {"File", "menuExit", "E&xit", "", [](W& w) { w.close(); }, nullptr, 0},

  // ---- Edit ----
  {"Edit", "Undo1", "&Undo", "Ctrl+Z", [](W& w) { w.UndoClick(); }, nullptr, 0},
  {"Edit", "Redo1", "&Redo", "Ctrl+Y", [](W& w) { w.RedoClick(); }, nullptr, 0},
  {"Edit", "Cut1", "Cu&t", "", nullptr, [](W&, F& f) { f.CutSelection(); }, 0},
  {"Edit", "Copy1", "&Copy", "", nullptr, [](W&, F& f) { f.CopySelection(0); }, 0},
  {"Edit", "Paste1", "&Paste", "", nullptr, [](W&, F& f) { f.PasteCommand(f.ClipboardDatabase); }, 0},
  {"Edit", "PasteArray1", "Paste &Array", "", nullptr, [](W&, F& f) { f.PasteArray(); }, kGuarded},
  {"Edit", "Clear1", "C&lear", "", [](W& w) { w.ClearClick(); }, nullptr, 0},
  {"Edit/&Select", "SelectInside1", "&Inside Area", "", nullptr, [](W&, F& f) { f.BeginSelectInside(); }, 0},
  {"Edit/&Select", "SelectOutside1", "&Outside Area", "", nullptr, [](W&, F& f) { f.BeginSelectOutside(); }, 0},
  {"Edit/&Select", "SelectAll2", "&All", "Ctrl+A", nullptr, [](W&, F& f) { f.SelectAllCommand(); }, 0},
  {"Edit/&Deselect", "DeselectInside1", "&Inside Area", "", nullptr, [](W&, F& f) { f.BeginDeselectInside(); }, 0},
  {"Edit/&Deselect", "DeselectOutside1", "&Outside Area", "", nullptr, [](W&, F& f) { f.BeginDeselectOutside(); },
   0},
  {"Edit/&Deselect", "DeselectAll1", "&All", "", nullptr, [](W&, F& f) { f.DeselectAllCommand(); }, 0},
  {"Edit", "Delete2", "&Delete", "", nullptr, [](W&, F& f) { f.BeginDeletePick(); }, 0},
  {"Edit", "Change1", "C&hange", "", nullptr, [](W&, F& f) { f.BeginChangePick(); }, 0},
  {"Edit/Co&mponent", "ComponentMove1", "&Move", "", nullptr, [](W&, F& f) { f.BeginEditMove(0); }, 0},
  {"Edit/Co&mponent", "menuRotate", "&Rotate", "", nullptr, [](W&, F& f) { f.RotateCommand(); }, 0},
  {"Edit/Co&mponent", "ComponentFlip1", "&Flip", "", nullptr, [](W&, F& f) { f.BeginFlip(); }, 0},
  {"Edit/Co&mponent", "Spin1", "&Spin", "", nullptr, [](W&, F& f) { f.StartSpin(); }, 0},
  {"Edit/&Origin", "OriginSet1", "&Set", "", nullptr, [](W&, F& f) { f.OriginCommand(1); }, kGuarded},
  {"Edit/&Origin", "ResetOrgn", "&Reset", "", nullptr, [](W&, F& f) { f.OriginCommand(0); }, 0},
  {"Edit/&Origin", "SetOnMouse", "Set On &Mouse", "", nullptr, [](W&, F& f) { f.OriginCommand(3); }, 0},
  {"Edit/&Jump", "JumpOrigin1", "&Origin", "Ctrl+Home", nullptr,
   [](W&, F& f) { if (f.GetDatabase() != nullptr) f.JumpToPoint(f.GetDatabase()->GetOrigin()); }, 0},
  {"Edit/&Jump", "NewLocation1", "New &Location...", "", [](W& w) { w.NewLocation1Click(); }, nullptr, 0},
  {"Edit/&Jump", "JumpComponentLocation", "&Component", "Ctrl+F", [](W& w) { w.JumpComponentLocationClick(); },
   nullptr, 0},
  {"Edit", "FindCompInSch1", "Find Comp In Sch", "", nullptr, [](W&, F& f) { f.SendCrossProbe(); }, 0},

  // ---- View ----
  {"View", "FitSheet1", "Fit &Sheet", "Alt+V", nullptr, [](W&, F& f) { f.ZoomToSheet(1); }, 0},
  {"View", "FitBoard1", "Fit &Board", "Alt+B", nullptr, [](W&, F& f) { f.ZoomToBoard(); }, 0},
  {"View", "Area1", "&Area", "", nullptr, [](W&, F& f) { f.BeginZoomArea(); }, 0},
  {"View", "SelectedObjects1", "Selected &Objects", "", nullptr,
   [](W&, F& f) { if (f.GetSelectDatabase()->GetObjectCount() > 0) f.ZoomToSelection(0); }, 0},
  {"View", "ZoomIn1", "Zoom &In", "PgUp", [](W& w) { w.ZoomInClick(); }, nullptr, 0},
  {"View", "ZoomOut1", "Zoom &Out", "PgDown", [](W& w) { w.ZoomOutClick(); }, nullptr, 0},
  {"View", "Refresh1", "&Refresh", "", nullptr, [](W&, F& f) {
     // The board as it is: every object drawn afresh, nothing kept from earlier redraws replayed.
     const TFreshDrawing fresh;
     // The redraw has to happen while fresh is still in scope. It is a named local for that
     // reason: an unnamed temporary would be destroyed at the end of its own statement, before
     // this call.
     f.RedrawBoard(1);
   }, 0},
  {"View", "FullScreen1", "Full Screen", "Alt+F5", [](W& w) { w.FullScreenClick(); }, nullptr, 0},
  {"View/&Toolbars", "menuPCBStandard", "PCB Standard", "", [](W& w) { w.PCBStandardClick(); }, nullptr, 0},
  {"View/&Toolbars", "Navigation1", "&Navigation", "", [](W& w) { w.NavigationClick(); }, nullptr, 0},
  {"View/&Toolbars", "PCBLayerOut", "PCB LayOut", "", [](W& w) { w.PCBLayerOutClick(); }, nullptr, 0},
  {"View", "StatusBar1", "Status Bar", "", [](W& w) { w.StatusBarClick(); }, nullptr, 0},
  {"View/&Grids", "ToggleVisibleGridKind1", "Toggle Visible Grid Kind", "", nullptr,
   [](W&, F& f) { f.ToggleVisibleGridKind(); }, 0},
  {"View/&Grids", "ToggleElectricalGrid1", "Toggle Electrical Grid", "", nullptr,
   [](W&, F& f) { f.ToggleElectricalGrid(); }, 0},
  {"View/&Grids", "ToggleSnapGrid1", "Toggle Snap Grid", "", nullptr, [](W&, F& f) { f.CycleSnapGrid(); }, 0},
  {"View/&Grids", "SetSnapGrid1", "Set Snap Grid...", "Ctrl+G", nullptr, [](W&, F& f) { f.SetSnapGridCommand(); },
   kGuarded},
  {"View", "ToggleUnits1", "Toggle &Units", "", nullptr, [](W&, F& f) { f.ToggleUnit(); }, 0},
  {"View/&Connections", "ShowNet1", "Show &Net", "", nullptr, [](W&, F& f) { f.BeginShowNetPick(); }, 0},
  {"View/&Connections", "ShowComponentNets1", "Show &Component Nets", "", nullptr,
   [](W&, F& f) { f.BeginShowComponentNetsPick(); }, 0},
  {"View/&Connections", "ShowAll1", "&Show All", "", nullptr, [](W&, F& f) { f.ShowAllFlyLines(1); }, 0},
  {"View/&Connections", "HideNet1", "Hide Net ", "", nullptr, [](W&, F& f) { f.BeginHideNetPick(); }, 0},
  {"View/&Connections", "HideComponentNets1", "Hide Component Nets", "", nullptr,
   [](W&, F& f) { f.BeginHideComponentNetsPick(); }, 0},
  {"View/&Connections", "HideAll1", "&Hide All", "", nullptr, [](W&, F& f) { f.ShowAllFlyLines(0); }, 0},
  {"View/Component Designator", "SetDesignatorShow", "Set All Show", "", nullptr,
   [](W&, F& f) { f.SetAllDesignatorsShown(1); }, 0},
  {"View/Component Designator", "SetDesignatorHide", "Set All Hide", "", nullptr,
   [](W&, F& f) { f.SetAllDesignatorsShown(0); }, 0},
  {"View/Component  Comment", "SetCommentShow", "Set All Show", "", nullptr,
   [](W&, F& f) { f.SetAllCommentsShown(1); }, 0},
  {"View/Component  Comment", "SetCommentHide", "Set All Hide", "", nullptr,
   [](W&, F& f) { f.SetAllCommentsShown(0); }, 0},
  {"View", "DisplaySingleLayer1", "Display Single Layer", "", [](W& w) { w.DisplaySingleLayer1Click(); }, nullptr,
   0},
  {"View", "CopyToCliboard1", "Copy To Clipboard", "", nullptr,
   [](W&, F& f) { f.CopyViewToClipboard(); }, 0},
  {"View", "SpaceRotate1", "Space Rotate", "", nullptr, [](W&, F& f) { f.RotateKey(); }, 0},
  {"View", "ModifyFig1", "Modify Fig", "Tab", nullptr, [](W&, F& f) { f.EditToolDefaults(); }, kGuarded},

  // ---- Place ----
  {"Place", "PlaceComponent1", "&Component", "", nullptr,
   [](W& w, F& f) { f.PlaceComponent(LibraryNumber(w)); }, 0},
  {"Place", "Pad1", "&Pad", "", nullptr, [](W&, F& f) { f.StartPad(); }, 0},
  {"Place", "Connection1", "Co&nnection", "", nullptr, [](W&, F& f) { f.StartConnection(); }, 0},
  {"Place", "Via1", "&Via", "", nullptr, [](W&, F& f) { f.StartVia(0); }, 0},
  {"Place", "TestPoint1", "&Test Point", "", nullptr, [](W&, F& f) { f.StartVia(1); }, 0},
  {"Place", "ManualRouting1", "&Manual Routing", "F2", nullptr,
   [](W&, F& f) {
     // This step is what separates the row from Bus Routing, which starts the same tool with the
     // same arguments but without emptying first. It must come before the tool is started.
     f.DeselectAndEmpty();
     f.StartRouteTool(RouteManual, 0);
   }, 0},
  // Only while the frame leaves the item enabled (online check "Prevent Errors").
  {"Place", "DynamicRouting1", "&Dynamic Routing", "F3", nullptr,
   [](W& w, F& f) {
     // The enabled state is asked for here because RunMenuCommand does not look at it: a toolbar
     // button runs its row even while the menu item is disabled. The text is the row's own Name,
     // so renaming the row means changing it here too, or the lookup gives null and the command
     // does nothing.
     const QAction* item = w.MenuAction("DynamicRouting1");
     if (item != nullptr && item->isEnabled()) f.StartRouteTool(RouteDynamic, 0);
   }, 0},
  {"Place", "BusRouting1", "&Bus Routing", "", nullptr, [](W&, F& f) { f.StartRouteTool(RouteManual, 0); }, 0},
  {"Place", "Arc1", "&Arc", "", nullptr, [](W&, F& f) { f.StartArc(0); }, 0},
  {"Place", "FullCircle1", "&Full Circle", "", nullptr, [](W&, F& f) { f.StartArc(1); }, 0},
  {"Place", "String1", "&String", "", nullptr, [](W&, F& f) { f.StartText(); }, 0},
  {"Place", "Line1", "&Line", "", nullptr, [](W&, F& f) { f.StartLine(); }, 0},
  {"Place", "SolidCircle1", "Solid C&ircle", "", nullptr, [](W&, F& f) { f.StartSolidCircle(0); }, 0},
  {"Place", "Fill1", "F&ill", "", nullptr, [](W&, F& f) { f.StartFill(0); }, 0},
  {"Place", "PolygonRegion1", "Polygon &Region", "", nullptr, [](W&, F& f) { f.StartPolygon(0); }, 0},
  {"Place/&Keepout", "KeepoutCircle1", "&Full Circle", "", nullptr, [](W&, F& f) { f.StartSolidCircle(1); }, 0},
  {"Place/&Keepout", "KeepoutFill1", "F&ill", "", nullptr, [](W&, F& f) { f.StartFill(1); }, 0},
  {"Place/&Keepout", "KeepoutPolygon1", "Polygon &Region", "", nullptr, [](W&, F& f) { f.StartPolygon(1); }, 0},
  {"Place", "SmartPolygonCopper1", "Smart Polygon C&opper", "", nullptr, [](W&, F& f) { f.StartPour(); }, kGuarded},
  {"Place", "SliceCopper1", "Slice Copper", "", nullptr, [](W&, F& f) { f.SliceCopper(); }, 0},
  {"Place", "ModuleCopy", "Module Copy", "", nullptr, [](W&, F& f) { f.StartModuleCopy(); }, 0},
  {"Place", "CombineBoard", "Combine Board", "", nullptr, [](W&, F& f) { f.StartCombineBoard(); }, 0},

  // ---- Design ----
  {"Design", "Rules1", "&Rules…", "", nullptr,
   [](W&, F& f) { RunDesignRuleDialog(f.MainWindowHandle, *f.GetDatabase(), 0, f.LanguageName(), kFocusNone); },
   kGuarded},
  {"Design/&Netlist", "RemveAllNets1", "&Remve All Nets…", "", nullptr, [](W&, F& f) { f.RemoveNets(1); }, 0},
  {"Design/&Netlist", "RemoveConnection2", "Remove &Connection", "", nullptr, [](W&, F& f) { f.RemoveNets(0); }, 0},
  {"Design/&Netlist", "ImportNetListFile1", "Import NetList  File", "", nullptr, ImportNetlistAndDisperse, 0},
  {"Design/&Netlist", "ExportNetlistFromPcb1", "Export Netlist From Pcb File", "", nullptr,
   [](W&, F& f) { f.ExportNetlist(); }, 0},
  {"Design/&Netlist", "NetlistFCopper", "Create Netlist From Connected Copper...", "", nullptr,
   [](W&, F& f) { f.ExportCopperNetlist(); }, 0},
  {"Design/&Netlist", "ExportEcoFile1", "Export ECO File", "", nullptr, EcoNetlistKind, 0},
  {"Design/&Netlist", "ImportEcoFile1", "Import ECO File", "", nullptr, EcoNetlistKind, 0},
  {"Design/&Netlist", "CompareNetList1", "Compare NetList...", "", nullptr, [](W&, F& f) { f.CompareNetlist(); },
   kGuarded},
  {"Design", "LayerStackManager1", "Layer Stac&k Manager…", "", nullptr, [](W&, F& f) { f.EditLayerStack(0); },
   kGuarded},
  {"Design", "BoardLayersColors1", "Board La&yers and Colors…", "", nullptr, [](W&, F& f) { f.EditLayersAndColors(); },
   kGuarded},
  {"Design", "Classes1", "&Classes…", "", nullptr, [](W&, F& f) { f.EditObjectClasses(); }, kGuarded},
  {"Design", "BrowseComponents1", "&Browse Components…", "", [](W& w) { w.BrowseComponentsClick(); }, nullptr, 0},
  {"Design", "AddRemoveLibraries1", "&Add/Remove Libraries…", "", [](W& w) { w.LibrariesButtonClick(); }, nullptr,
   0},
  // The frame's footprint library export joins here.
  {"Design", "MakePCBLibrary1", "&Make PCB Library", "", nullptr, [](W&, F& f) { f.MakeFotrelLibrary(); }, 0},
  {"Design", "UpdateFromLiberaries", "Update From Liberaries", "", nullptr,
   [](W& w, F& f) { w.UpdateFromLiberariesClick(f); }, kGuarded},
  {"Design", "BoardOptions1", "Board &Options…", "", nullptr, [](W&, F& f) { f.EditBoardOptions(); }, kGuarded},
  {"Design", "Filter2", "&Filter", "", nullptr, [](W&, F& f) { f.Filter1Click(); }, kGuarded},
  {"Design", "SetupVia1", "Setup &Via", "", nullptr, [](W&, F& f) { f.SetupViaStyles(); }, kGuarded},
  {"Design", "SetupTestPoint1", "Setup &TestPoint", "", nullptr, [](W&, F& f) { f.SetupTestPoints(); }, kGuarded},
  {"Design", "BoardOutLine1", "Board Out&Line", "", nullptr, [](W&, F& f) { f.StartBoardOutline(); }, 0},
  {"Design", "BoardOutLineCut1", "Board OutLine C&ut", "", nullptr, [](W&, F& f) { f.StartBoardOutlineCut(); }, 0},
  {"Design", "MixedPlaneSplit", "Mixed Plane Split", "", nullptr, [](W&, F& f) { f.StartSplitPlane(); }, 0},

  // ---- Dimension ----
  {"Dimension", "Linear1", "&Linear", "", nullptr, [](W&, F& f) { f.StartLinearDimension(); }, 0},
  {"Dimension", "Angular1", "&Angular", "", nullptr, [](W&, F& f) { f.StartAngularDimension(); }, 0},
  {"Dimension", "Radial1", "&Radial", "", nullptr, [](W&, F& f) { f.StartRadialDimension(); }, 0},
  {"Dimension", "Leader1", "L&eader", "", nullptr, [](W&, F& f) { f.StartLeaderDimension(); }, 0},
  {"Dimension", "Datum1", "&Datum", "", nullptr, [](W&, F& f) { f.StartDatumDimension(); }, 0},
  {"Dimension", "Baseline1", "&Baseline", "", nullptr, [](W&, F& f) { f.StartBaselineDimension(); }, 0},
  {"Dimension", "Center1", "&Center", "", nullptr, [](W&, F& f) { f.StartCenterDimension(); }, 0},
  {"Dimension", "LinearDiameter1", "Linear D&iameter", "", nullptr, [](W&, F& f) { f.StartLinearDiameterDimension(); },
   0},
  {"Dimension", "RadialDiameter1", "Radial Dia&meter", "", nullptr, [](W&, F& f) { f.StartRadialDiameterDimension(); },
   0},
  {"Dimension", "Coordinate1", "C&oordinate", "", nullptr, [](W&, F& f) { f.StartCoordinateDimension(); }, 0},
  {"Dimension", "Dimension1", "Dime&nsion", "", nullptr, [](W&, F& f) { f.StartStandardDimension(); }, 0},

  // ---- Tools ----
  // The frame's batch rule check, reporting into the message list, joins here.
  {"Tools", "DesignRuleCheck1", "&Design Rule Check…", "", nullptr,
   [](W& w, F& f) { f.DesignRuleCheck(w.GetMessageListView()); }, kGuarded},
  {"Tools", "ResetErrorMarkers1", "Clear Error &Markers", "", nullptr,
   [](W& w, F& f) {
     // Markers and messages are cleared together, since the list emptied next is the one Design
     // Rule Check reports into; clearing only one would leave messages without markers or markers
     // without messages.
     f.ResetErrorMarkers();
     w.GetMessageListView()->clear();
   }, 0},
  {"Tools", "LengthMinimization1", "&Length Minimization", "", nullptr,
   [](W&, F& f) { f.MinimizeConnectionLengths(); }, 0},
  {"Tools", "DisperseComponents1", "Disperse C&omponents", "", nullptr, [](W&, F& f) { f.DisperseAllComponents(); },
   0},
  {"Tools/Interactive Placement", "Align3", "&Align…", "", nullptr, [](W&, F& f) { f.AlignObjectsDialog(); },
   kGuarded},
  {"Tools/Interactive Placement", "AlignLeft2", "Align &Left", "", nullptr,
   [](W&, F& f) { f.AlignSelectedComponents(1); }, 0},
  {"Tools/Interactive Placement", "AlignRight2", "Align &Right", "", nullptr,
   [](W&, F& f) { f.AlignSelectedComponents(2); }, 0},
  {"Tools/Interactive Placement", "CenterHorizontal1", "Center &Horizontal", "", nullptr,
   [](W&, F& f) { f.AlignSelectedComponents(3); }, 0},
  {"Tools/Interactive Placement", "AlignTop2", "Align &Top", "", nullptr,
   [](W&, F& f) { f.AlignSelectedComponents(4); }, 0},
  {"Tools/Interactive Placement", "AlignBottom2", "Align &Bottom", "", nullptr,
   [](W&, F& f) { f.AlignSelectedComponents(5); }, 0},
  {"Tools/Interactive Placement", "CenterVertical1", "C&enter Vertical", "", nullptr,
   [](W&, F& f) { f.AlignSelectedComponents(6); }, 0},
  {"Tools/&UnRoute", "UnRouteAll1", "&All", "", nullptr, [](W&, F& f) { f.UnrouteAll(); }, 0},
  {"Tools/&UnRoute", "UnRouteNet1", "&Net", "", nullptr, [](W&, F& f) { f.StartUnrouteNet(); }, 0},
  {"Tools/&UnRoute", "UnRouteConnection1", "&Connection", "", nullptr, [](W&, F& f) { f.StartUnrouteConnection(); },
   0},
  {"Tools/&UnRoute", "UnRouteComponent1", "C&omponent", "", nullptr, [](W&, F& f) { f.StartUnrouteComponent(); }, 0},
  {"Tools", "ReAnnotate1", "Re-A&nnotate…", "", nullptr, [](W&, F& f) { f.ReAnnotate(); }, 0},
  {"Tools", "ECO1", "&ECO", "", nullptr, [](W&, F& f) { f.ShowEcoPreferences(); }, 0},
  // The frame's teardrop dialog joins here.
  {"Tools", "Teardrops1", "&Teardrops…", "", nullptr, [](W&, F& f) { f.AddTeardrops(); }, kGuarded},
  {"Tools", "FindandSetTestpoints1", "Find and Set Testpoints", "", nullptr, nullptr, 0},
  // The frame's "Clear All Testpoints" question and clearing join here.
  {"Tools", "ClearAllTestpoints1", "Clear All Testpoints", "", nullptr, [](W&, F& f) { f.ClearAllTestpoints(); },
   0},
  {"Tools", "MeasureDistance", "&Measure Distance", "Ctrl+M", nullptr, [](W&, F& f) { f.ToggleMeasure(); }, 0},
  {"Tools", "SystemPreferences1", "&System Preferences…", "", [](W& w) { w.SystemPreferencesClick(); }, nullptr, 0},
  {"Tools", "PCBPreferences1", "&PCB Preferences…", "", [](W& w) { w.PCBPreferencesClick(); }, nullptr, 0},

  // ---- Reports: the board information dialog and the report plug-in's three
  // reports join here.
  {"Reports", "BoardInformation1", "Board &Information…", "", nullptr, [](W&, F& f) { f.ShowBoardInformation(); },
   kGuarded},
  {"Reports", "BillofMaterials1", "&Bill of Materials", "", nullptr, [](W&, F& f) { f.ReportBillOfMaterials(); }, 0},
  {"Reports", "SimpleBOM1", "&Simple BOM", "", nullptr, [](W&, F& f) { f.ReportComponentList(); }, 0},
  {"Reports", "NetlistStatus1", "&Netlist Status", "", nullptr, [](W&, F& f) { f.ReportNetlistStatus(); }, 0},

  // ---- Window ----
  {"Window", "Tile1", "&Tile", "Shift+F4", [](W& w) { w.Arrange(TArrangeKind::Tile); }, nullptr, 0},
  {"Window", "TileHorizontally1", "Tile &Horizontally", "", [](W& w) { w.Arrange(TArrangeKind::TileHorizontally); },
   nullptr, 0},
  {"Window", "TileVertically1", "Tile &Vertically", "", [](W& w) { w.Arrange(TArrangeKind::TileVertically); }, nullptr,
   0},
  {"Window", "ArrangeHorizontally1", "Arrange All Windows Horizontally", "",
   [](W& w) { w.Arrange(TArrangeKind::ArrangeHorizontally); }, nullptr, 0},
  {"Window", "ArrangeVertically1", "Arrange All Windows Vertically", "",
   [](W& w) { w.Arrange(TArrangeKind::ArrangeVertically); }, nullptr, 0},

  // ---- Help ----
  // The window's help file (it follows the language), from the program folder.
  {"Help", "Contents1", "&Contents", "F1", [](W& w) { OpenHelpFile(w.GetHelpFileName(), w.HelpOpener); }, nullptr,
   0},
  {"Help", "Search1", "&Search", "", nullptr, nullptr, 0},
  {"Help", "SmartSearch1", "&Smart Search", "", nullptr, nullptr, 0},
  {"Help", "About1", "&About…", "", nullptr, nullptr, 0},

  // ---- hidden items: keys only ----
  {"", "ShiftSpace1", "Shift Space", "Shift+Space", nullptr, [](W&, F& f) { f.CornerKey(); }, 0},
  {"", "EscapeMode1", "Escape Mode", "Esc", nullptr, [](W&, F& f) { f.EscapeKey(); }, 0},
  {"", "BackUp1", "Back Up", "", nullptr, [](W&, F& f) { f.TakeBackOutlineElement(); }, 0},
  {"", "ToggleLayer1", "Toggle Layer", "", nullptr, [](W&, F& f) { f.ChooseCurrentLayer(); }, kGuarded},
  {"", "viashortcut1", "via shortcut", "", nullptr,
   [](W&, F& f) {
     // One key with three outcomes. With no tool running it starts manual routing; during manual
     // or dynamic routing it adds a via to the track being laid; during any other tool, such as
     // placing text, it does nothing.
     if (f.IsIdle())
       f.StartRouteTool(RouteManual, 0);
     else if (f.GetPlaceTool() == RouteManual || f.GetPlaceTool() == RouteDynamic)
       f.AddVia1Click();
   }, 0},
  {"", "DesignatorMove1", "Designator Move", "", nullptr, [](W&, F& f) { f.BeginEditMove(1); }, 0},
  // The frame's Protel netlist import (kind 6) joins here.
  {"", "ImportProtelNetListFile1", "Import Protel NetList File", "", nullptr,
   [](W& w, F& f) { f.RunNetCommand(6, w.GetCurrentLibrary()); }, 0},
  {"", "CopyNet", "Copy Net", "", nullptr, nullptr, 0},
  {"", "FindComponent", "Find Component", "", nullptr, nullptr, 0},
  {"", "AutoRoute3", "Auto Route", "", nullptr, nullptr, 0},
  {"", "AutoRoute2", "Auto Route", "", [](W& w) { w.AutoRoute2Click(); }, nullptr, 0},
};
// clang-format on

}  // namespace

// The span looks straight at the static table, so it stays valid for the whole run and the caller
// owns nothing. The rows come in table order, which is also the order of the items in the menus.
std::span<const TMenuCommand> MainMenuCommands() { return kCommands; }

// Looks a row up by its Name, not its caption, with an exact, case-sensitive comparison:
// "menuSave" is found, "MenuSave" is not. The result points into the static table and may be kept;
// it is null for an unknown name, so callers have to test it.
const TMenuCommand* FindMenuCommand(const std::string& name) {
  // The scan stops at the first match, so a second row with the same Name could not be reached
  // from here. Names have to stay unique for MenuAction as well, which searches for the actions by
  // the same text.
  for (const TMenuCommand& command : kCommands)
    if (name == command.Name) return &command;
  return nullptr;
}

// Gives the text of the yes/no question asked after a netlist import. The two Chinese names are
// matched whatever their case, so "simplechinese" counts too; every other name, an empty one
// included, gets the English text.
std::string DisperseQuestion(const std::string& language) {
  // Converted to QString for its case-insensitive compare, which returns 0 when the names are
  // equal.
  const QString name = QString::fromStdString(language);
  if (name.compare(QLatin1String("SimpleChinese"), Qt::CaseInsensitive) == 0) return "你要打散元器件吗?";
  if (name.compare(QLatin1String("TraditionalChinese"), Qt::CaseInsensitive) == 0) return "你要打散元器件嗎?";
  return " Do you want to Disperse Component？";
}

// ---------------------------------------------------------------- TMainForm

void TMainForm::RunMenuCommand(const TMenuCommand& command) {
  // The toolbar's buttons run their rows even while the menu item is disabled;
  // an item of the board's frame, chosen in a window without a board, says what
  // to do rather than nothing (a hidden key row stays quiet).
  const bool needsBoard = (command.Guarded & kBoard) != 0 ||
                          (command.OnForm == nullptr && command.OnFrame != nullptr && command.Menu[0] != '\0');
  // Three kinds of row pass through here without a board. Save carries kBoard and Copy is a board
  // command with a menu, so both get the message. Undo has a window handler and no kBoard, so it
  // goes on to its handler. Escape Mode has an empty Menu, so it skips the message and ends
  // quietly at the null frame test further down.
  if (needsBoard && ActiveFrame() == nullptr) {
    platform::ShowMessage(kNoBoardText);
    return;
  }
  // A window handler wins over a board handler if a row had both, and it returns before the nudge
  // switching and the prompt and status updates below. A window command that opens a dialog over
  // the board must therefore switch the nudge itself, as NewLocation1Click and ChangeLanguageClick
  // do.
  if (command.OnForm != nullptr) {
    command.OnForm(*this);
    return;
  }
  TImgBrevanFrame* frame = ActiveFrame();
  // A null frame gets this far only for a row whose Menu is empty or that has no handler at all;
  // the latter also stops here when a board is open.
  if (frame == nullptr || command.OnFrame == nullptr) return;
  // Switched off before the handler, because guarded rows mostly open a dialog, and arrow keys
  // meant for it should not move things on the board.
  if ((command.Guarded & kGuarded) != 0) SetActiveFrameKeyNudge(false);
  // After this call the frame pointer may be stale, since the command can close the frame's
  // window. Below it is only compared with a newly fetched active frame and used if the two are
  // equal; new steps added after the handler must do the same.
  command.OnFrame(*this, *frame);
  // Undone through the window rather than through frame, for the same reason: the command may have
  // closed it.
  if ((command.Guarded & kGuarded) != 0) SetActiveFrameKeyNudge(true);
  // The command may have armed or ended a pick, or closed the frame's window.
  if (TImgBrevanFrame* active = ActiveFrame()) active->ShowPickPrompt();
  // The active frame is fetched again, not remembered from the prompt step. If another board has
  // become active, or none is left, the old one is not touched.
  if (ActiveFrame() == frame) frame->SettleScreen();
  // Or started or ended a tool that the status bar shows (the measured distance).
  if (StatusDocument != nullptr) StatusDocument->UpdateStatusBar();
}

// Finds an action by the Name of its row. The search goes through all descendants of the window,
// and BuildCommandItems makes the window the parent of each action, so hidden key rows are found
// as well as menu items. Null means no such action exists, for instance before the items are
// built.
QAction* TMainForm::MenuAction(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

// Returns the menu for a path such as "Edit/&Select", creating it and any missing parent on the
// way. The path is split at its last separator, the left part is resolved by a recursive call and
// the right part becomes the caption. The first part must be one of the ten names in kTop, without
// an ampersand.
QMenu* TMainForm::CommandMenu(const QString& path) {
  // Top-level menus in the menu bar's order; submenus made on first use.
  static const char* const kTop[][2] = {{"File", "&File"},     {"Edit", "&Edit"},     {"View", "&View"},
                                        {"Place", "&Place"},   {"Design", "&Design"}, {"Dimension", "D&imension"},
                                        {"Tools", "&Tools"},   {"Reports", "&Reports"}, {"Window", "&Window"},
                                        {"Help", "&Help"}};
  // Rows share a menu because their paths are the same key here. The comparison is literal, so a
  // missing ampersand or a differing number of blanks, as in "Component  Comment" with its two,
  // would produce a second menu beside the first.
  const auto found = CommandMenus.find(path);
  if (found != CommandMenus.end()) return found->second;
  QMenu* menu = nullptr;
  // The last '/' that parts two captions; one after a blank is a caption's own.
  int cut = path.lastIndexOf('/');
  while (cut > 0 && path[cut - 1] == QLatin1Char(' ')) cut = path.lastIndexOf('/', cut - 1);
  // Worked through for "File/Print /Preview": the last slash is at 11 with a blank before it, so
  // the search moves back to the slash at 4. The parent is "File" and the caption "Print
  // /Preview". Plain "File" has no slash, leaves cut at -1 and takes the top-level branch.
  if (cut < 0) {
    // The path is compared with the bare name in the first column, while the second column
    // supplies the caption with its mnemonic. addMenu appends, so the order of the first requests
    // decides the order in the menu bar.
    for (const auto& top : kTop)
      if (path == QLatin1String(top[0])) menu = menuBar()->addMenu(QString::fromLatin1(top[1]));
  } else {
    QString caption = path.mid(cut + 1);
    // The parent is used without a null test, which holds as long as a row's path starts with a
    // name from kTop. A submenu is appended when the first row naming it is reached, so that row's
    // place in the table fixes where the submenu stands among its neighbours.
    menu = CommandMenu(path.left(cut))->addMenu(caption);
  }
  // The object name is the full path plus "Menu", ampersands and blanks included, for example
  // "Edit/&SelectMenu". It is not the caption shown.
  if (menu != nullptr) menu->setObjectName(path + QStringLiteral("Menu"));
  // A null result is stored as well, so an unknown top-level name is answered from the map the
  // next time.
  CommandMenus[path] = menu;
  return menu;
}

// Builds the menus, the actions and their shortcuts from the table. Call it once per window: each
// call creates a full new set of actions, and Qt triggers neither of two enabled actions that
// share a shortcut in the same window.
void TMainForm::BuildCommandItems() {
  // The top-level menus first, so the menu bar keeps its order.
  for (const char* top : {"File", "Edit", "View", "Place", "Design", "Dimension", "Tools", "Reports", "Window",
                          "Help"})
    CommandMenu(QString::fromLatin1(top));
  // Items are appended in table order, so moving a row in the table moves its item in the menu.
  for (const TMenuCommand& command : kCommands) {
    // Captions are read as UTF-8 because several contain the "…" character, which Latin-1 decoding
    // would garble; names and keys are plain ASCII. The window owns the action.
    auto* action = new QAction(QString::fromUtf8(command.Caption), this);
    // This name is what MenuAction searches for, so UpdateBoardCommands and the Dynamic Routing
    // row depend on it.
    action->setObjectName(QString::fromLatin1(command.Name));
    if (command.Menu[0] == '\0') {
      addAction(action);  // window scope: the key works wherever the focus is in the window
    } else {
      // The path is decoded the same way as the caption, since its last part becomes a submenu's
      // caption.
      CommandMenu(QString::fromUtf8(command.Menu))->addAction(action);
    }
    // An empty Key leaves the action without a shortcut from this table. A disabled action does
    // not answer its shortcut either, so Ctrl+S is dead while the Save item is greyed.
    if (command.Key[0] != '\0') action->setShortcut(QKeySequence(QString::fromLatin1(command.Key)));
    // A row without a handler has nothing to do: its item is shown disabled
    // rather than picked in silence.
    if (command.OnForm == nullptr && command.OnFrame == nullptr) action->setEnabled(false);
    // The address is that of the table row, not of a copy in the loop, so the lambda can use it
    // long after the loop has ended.
    const TMenuCommand* row = &command;
    // Passing this as the context object ties the connection to the window: it is dropped when the
    // window is destroyed, and the captured pointer is not used afterwards.
    connect(action, &QAction::triggered, this, [this, row] { RunMenuCommand(*row); });
  }
  // Has to follow the loop, because it finds the actions by name and skips those not created yet.
  // It gives the kBoard items their starting state.
  UpdateBoardCommands();
}

// Enables or greys the kBoard items by the number of open documents: with none Save is grey, with
// one or more it is enabled. It must run again whenever that count changes between none and one.
void TMainForm::UpdateBoardCommands() {
  const bool open = DocumentCount() > 0;
  // Only flagged rows are touched, so the enabled state of Dynamic Routing, which the frame
  // controls, survives. The rows without a handler carry no kBoard; with it, opening a document
  // would enable an item that has nothing to run.
  for (const TMenuCommand& command : kCommands)
    if ((command.Guarded & kBoard) != 0)
      if (QAction* action = MenuAction(command.Name)) action->setEnabled(open);
}

void TMainForm::ClearClick() {
  // With a row chosen in the browser's second list, Delete belongs to that list.
  if (!GetSecListView()->selectedItems().isEmpty()) return;
  // Reached only when nothing is selected in that list; without an active board the key then has
  // no effect.
  if (TImgBrevanFrame* frame = ActiveFrame()) frame->DeleteSelection();
}

// Tells the zoom commands whether to leave the pointer out of account. It is true without a frame
// or host, with the pointer outside the document window, or with it in a narrow strip along the
// top, right or bottom edge; otherwise it is false.
bool TMainForm::ZoomAboutCentre() const {
  TImgBrevanFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetHost() == nullptr) return true;
  const platform::CanvasRect window = frame->GetHost()->DocumentWindowRect();
  const platform::CanvasPoint pointer = frame->GetHost()->PointerPosition();
  constexpr std::int32_t kEdge = 25;
  // Left and top belong to the window, right and bottom do not. In a window from 0 to 800 across,
  // x = 799 is inside and x = 800 is outside.
  const bool inside = pointer.X >= window.Left && pointer.X < window.Right && pointer.Y >= window.Top &&
                      pointer.Y < window.Bottom;
  if (!inside) return true;
  // For a window of 800 by 600 at 0,0 the strips are y below 25, x from 775 and y from 575. A
  // pointer at (400, 10) or (790, 300) gives true, while (400, 300) and (10, 300) give false.
  return pointer.Y < window.Top + kEdge || pointer.X >= window.Right - kEdge || pointer.Y >= window.Bottom - kEdge;
}

void TMainForm::ZoomInClick() {
  // The pointer is judged at the moment of the command, so the same key can zoom differently from
  // one press to the next. The answer is handed over as 1 or 0.
  if (TImgBrevanFrame* frame = ActiveFrame()) frame->ZoomIn(ZoomAboutCentre() ? 1 : 0);
}

void TMainForm::ZoomOutClick() {
  if (TImgBrevanFrame* frame = ActiveFrame()) frame->ZoomOut(ZoomAboutCentre() ? 1 : 0);
}

void TMainForm::NewLocation1Click() {
  TImgBrevanFrame* frame = ActiveFrame();
  // Leaves before the nudge is switched off, so each path that switches it off also reaches the
  // line that switches it on again.
  if (frame == nullptr || frame->GetDatabase() == nullptr) return;
  SetActiveFrameKeyNudge(false);
  {
    // Declared before the dialog and therefore destroyed after it, so the point handed to Init
    // outlives the dialog.
    TPoint point{0, 0};
    TFrmJumpdialog dialog(this);
    dialog.Init(point, &frame->GetDatabase()->GetBoardOption(), Filesystem->GetLanguageName());
    if (RunModal(dialog) == QDialog::Accepted) {
      const TPoint origin = frame->GetDatabase()->GetOrigin();
      // The entered position counts from the board's origin, while JumpToPoint takes absolute
      // board coordinates, as the Jump Origin row shows by passing the origin itself. With the
      // origin at (1000, 2000), an entry of (50, -20) jumps to (1050, 1980).
      frame->JumpToPoint(TPoint{point.X + origin.X, point.Y + origin.Y});
    }
  }
  // The inner block has ended by now, so the dialog is already destroyed when the arrow keys act
  // on the board again.
  SetActiveFrameKeyNudge(true);
}

void TMainForm::JumpComponentLocationClick() {
  TImgBrevanFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  SetActiveFrameKeyNudge(false);
  // Kept outside the block so that it outlives the dialog, which is given its address and fills it
  // in.
  std::string designator;
  {
    TJumpComponentDlg dialog(this);
    dialog.Init(&designator, Filesystem->GetLanguageName());
    // The search runs only after OK and while the nudge is still off. The text is passed on as
    // entered, with no test for an empty one.
    if (RunModal(dialog) == QDialog::Accepted) frame->SearchComponent(designator);
  }
  SetActiveFrameKeyNudge(true);
}

void TMainForm::UpdateFromLiberariesClick(TImgBrevanFrame& frame) {
  // The installed libraries are read again first, so the update uses the files as
  // they are now and the pane no longer offers a library whose file is gone.
  Filesystem->GetLibraryStack().ReloadLibraries();
  // The selector is refilled between the reload and the update: earlier it would still list the
  // old set, and after the update the pane would be out of date while that runs. The nudge is not
  // handled here because the row is guarded and RunMenuCommand does it.
  FillLibrarySelector();
  frame.UpdateFromLibraries();
}

void TMainForm::DisplaySingleLayer1Click() {
  TImgBrevanFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  TPCBiniData& settings = Filesystem->GetPCBiniData();
  // A mode of 1 becomes 0 and any other value becomes 1. The mode is kept in the settings held by
  // Filesystem and not in the frame, so it is not a property of this one board.
  settings.SetSingleLayerMode(settings.GetSingleLayerMode() == 1 ? 0 : 1);
  // The new mode is applied before the redraw; the other way round the screen would still show the
  // previous one.
  frame->ApplySingleLayerDisplay();
  frame->RedrawBoard(1);
}

void TMainForm::Glimra2Click() {
  // Without a printer the preview says so, as Print /Preview > Final does.
  TImgBrevanFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  // This row has a window handler, so RunMenuCommand does not switch the nudge for it and the
  // method does so around the preview.
  SetActiveFrameKeyNudge(false);
  frame->PrintPreview();
  SetActiveFrameKeyNudge(true);
}

void TMainForm::CreatePDF1Click() {
  TImgBrevanFrame* frame = ActiveFrame();
  if (frame == nullptr || frame->GetDatabase() == nullptr) return;
  // The dialog starts in a folder derived from the board and suggests the document's name without
  // its extension, so that "main" rather than the board file's own name is offered for a PDF.
  const std::optional<platform::SaveFileAnswer> answer = platform::ChooseSaveFile(
      {{}, "PDF(*.PDF)|*.PDF|", 1, SaveStartFolder(*frame->GetDatabase()),
       NameWithoutExtension(frame->GetDatabase()->GetDocumentName())});
  // An empty optional is a cancelled dialog; an empty path is treated the same way, so nothing is
  // written in either case.
  if (!answer || answer->Path.empty()) return;
  // Done before the existence test, so that the test, the question and the export all concern the
  // same final path. Testing the typed name "main" would miss an existing "main.pdf".
  const std::string path = ForceExtension(answer->Path, ".pdf");
  std::error_code error;
  // The overload with an error code returns false instead of throwing when the path cannot be
  // examined, and the export then goes ahead without a question. The question names only the file,
  // not its folder, and any answer but Yes gives up the export.
  if (std::filesystem::exists(path, error) &&
      platform::ConfirmYesNo(SplitDocumentPath(path).Name + " already exist. \r\rDo you want to replace them?") !=
          platform::MsgResult::Yes)
    return;
  frame->ExportPdf(path);
}

void TMainForm::PCBLayerOutClick() {
  // isVisibleTo tells whether the toolbar would show once the window does. isVisible would be
  // false whenever the main window itself is hidden, and the toggle would then show the bar each
  // time instead of hiding it.
  TooBarLayerOut->setVisible(!TooBarLayerOut->isVisibleTo(this));
}

void TMainForm::AutoRoute2Click() {
  ProgressBar->setVisible(true);
  ProgressBar->setVisible(false);
}

void TMainForm::ExportClick() {
  // The save dialog with the Protel 99 SE entry chosen.
  SaveActiveDocument(4, true);
}

void TMainForm::ChangeLanguageClick() {
  SetActiveFrameKeyNudge(false);
  const QStringList names = ListLanguages();
  // A working copy for the dialog to change; on Cancel it is simply dropped and the settings keep
  // their language.
  std::string language = Filesystem->GetLanguageName();
  {
    TLanguageDialog dialog(this);
    dialog.Init(&language, names);
    if (RunModal(dialog) == QDialog::Accepted) {
      // The settings keep only the languages they know: another name applies
      // the language in use again.
      Filesystem->SetLanguageName(language);
      // The name is read back from the settings rather than taken from the dialog's copy, so the
      // window's texts and the stored name cannot differ.
      ApplyLanguage(Filesystem->GetLanguageName());
    }
  }
  // Reached after OK and Cancel alike, once the dialog is gone and a new language, if chosen, has
  // been applied.
  SetActiveFrameKeyNudge(true);
}

}  // namespace board
