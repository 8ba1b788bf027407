// The main window's command table. The Edit entries that edit the drawing without a
// routine yet carry their keys and captions and do nothing.
#include "libraries/symbol/editor/MainFormCommands.h"

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"

namespace symvar {
namespace {

using F = TfrmMain;
using R = TImgSymvarFrame;

// Holds the main window's commands and menu captions as two constant tables and hands them out as
// read-only spans. A command row joins a menu path, a lookup name, a caption, a key text and a
// caption id to a small lambda, which calls either the main form or the drawing frame. The path
// ties the tables together: each non-empty path used by a command also stands in the caption
// table, and the one-key rows pass such a path to the form to pop up that menu. No state lives
// here; a command's effect lies wholly in the form or frame method its lambda calls.
const TSymvarCommand kCommands[] = {
    // ---- File ----
    {"File", "New1", "&New", "Ctrl+N", 2, 0, [](F& f) { f.NewClick(); }, nullptr, 0, 1},
    {"File", "Open1", "&Open...", "Ctrl+O", 3, 0, [](F& f) { f.OpenClick(); }, nullptr, 0, 1},
    {"File", "Close1", "&Close", "Ctrl+F4", 4, 1, [](F& f) { f.CloseClick(); }, nullptr, 0, 1},
    {"File", "CloseAll1", "&Close All", "", 5, 0, [](F& f) { f.CloseAllClick(); }, nullptr, 0, 1},
    {"File", "Save1", "&Save", "Ctrl+S", 6, 1, [](F& f) { f.SaveClick(); }, nullptr, 0, 1},
    {"File", "SaveAs1", "Save &As", "", 7, 1, [](F& f) { f.SaveAsClick(); }, nullptr, 0, 1},
    {"File", "SaveAll1", "&Save All", "", 8, 1, [](F& f) { f.SaveAllClick(); }, nullptr, 0, 1},
    {"File/Language", "Change2", "Change", "", 20, 0, [](F& f) { f.Change2Click(); }, nullptr, 1, 1},
    {"File", "Exit1", "E&xit", "Alt+F4", 24, 0, [](F& f) { f.ExitClick(); }, nullptr, 0, 1},
    // ---- Edit ----
    {"Edit", "Undo1", "Undo", "Ctrl+Z", 32, 1, nullptr, [](F& f, R& r) { r.UndoStep(); f.FollowFrameComponent(r); }, 0, 1},
    {"Edit", "Redo1", "Redo", "Ctrl+Y", 33, 1, nullptr, [](F& f, R& r) { r.RedoStep(); f.FollowFrameComponent(r); }, 0, 1},
    {"Edit", "Cut1", "Cu&t", "Ctrl+X", 34, 1, nullptr, [](F&, R& r) { r.CutSelection(); }, 0, 1},
    {"Edit", "Copy1", "&Copy", "Ctrl+C", 35, 1, nullptr, [](F&, R& r) { r.CopySelection(); }, 0, 1},
    {"Edit", "Paste1", "&Paste", "Ctrl+V", 36, 1, nullptr, [](F&, R& r) { r.StartPaste(); }, 0, 1},
    {"Edit", "PasteArray1", "Paste Arra&y...", "", 37, 1, nullptr, [](F&, R& r) { r.PasteArrayCommand(); }, 1, 1},
    {"Edit", "Clear1", "Clear", "Del", 39, 1, nullptr, [](F&, R& r) { r.DeleteSelection(); }, 0, 1},
    {"Edit", "FindText1", "&Find Text...", "Ctrl+F", 41, 1, [](F& f) { f.FindTextClick(); }, nullptr, 1, 1},
    {"Edit", "ReplaceText1", "Repl&ace Text...", "Ctrl+R", 42, 1, [](F& f) { f.ReplaceTextClick(); }, nullptr, 1, 1},
    {"Edit", "FindNext1", "Find Ne&xt", "F3", 43, 1, [](F& f) { f.FindNextClick(); }, nullptr, 0, 1},
    {"Edit/Select", "InsideArea1", "&Inside Area", "", 45, 1, nullptr, [](F&, R& r) { r.SelectInsideCommand(); }, 0, 1},
    {"Edit/Select", "OutsideArea1", "&Outside Area", "", 46, 1, nullptr, [](F&, R& r) { r.SelectOutsideCommand(); }, 0, 1},
    {"Edit/Select", "SelectAll1", "&All", "Ctrl+A", 47, 1, nullptr, [](F&, R& r) { r.SelectAllCommand(); }, 0, 1},
    {"Edit/Select", "ToggleSelection1", "&Toggle Selection", "", 70, 1, nullptr,
     [](F&, R& r) { r.ToggleSelection(); }, 0, 1},
    {"Edit/Deselect", "InsideArea2", "&Inside Area", "", 49, 1, nullptr, [](F&, R& r) { r.DeselectInsideCommand(); }, 0, 1},
    {"Edit/Deselect", "OutsideArea2", "&Outside Area", "", 50, 1, nullptr, [](F&, R& r) { r.DeselectOutsideCommand(); }, 0, 1},
    {"Edit/Deselect", "All2", "All", "", 51, 1, nullptr, [](F&, R& r) { r.DeselectAllCommand(); }, 0, 1},
    {"Edit/Deselect", "ToggleSelection2", "&Toggle Selection", "", 70, 1, nullptr, nullptr, 0, 1},
    {"Edit", "Delete1", "&Delete", "", 52, 1, nullptr, [](F&, R& r) { r.DeleteCommand(); }, 0, 1},
    {"Edit", "Change1", "C&hange", "", 53, 1, nullptr, [](F&, R& r) { r.ChangeCommand(); }, 0, 1},
    {"Edit/Move", "Move2", "&Move", "", 55, 1, nullptr, [](F&, R& r) { r.MoveCommand(); }, 0, 1},
    {"Edit/Move", "MoveSeleted1", "&Move Seleted", "", 56, 1, nullptr, [](F&, R& r) { r.MoveSelectedCommand(); }, 0, 1},
    {"Edit/Move", "RotateSeleted1", "Rotate Seleted", "", 71, 1, nullptr, [](F&, R& r) { r.RotateSelectedCommand(); }, 0, 1},
    {"Edit/Align", "Align2", "&Align...", "", 59, 1, nullptr, [](F&, R& r) { r.AlignDialog(); }, 1, 1},
    {"Edit/Align", "AlignLeft1", "Align &Left", "Ctrl+Shift+L", 60, 1, nullptr, [](F&, R& r) { r.AlignSelection(1, 1); }, 0, 1},
    {"Edit/Align", "AlignRight1", "Align &Right", "Ctrl+Shift+R", 61, 1, nullptr, [](F&, R& r) { r.AlignSelection(2, 1); }, 0, 1},
    {"Edit/Align", "AlignHorizontalCenter1", "Align Horizontal &Center  ", "", 62, 1, nullptr, [](F&, R& r) { r.AlignSelection(3, 1); }, 0, 1},
    {"Edit/Align", "AlignTop1", "Align &Top", "", 63, 1, nullptr, [](F&, R& r) { r.AlignSelection(4, 1); }, 0, 1},
    {"Edit/Align", "AlignBottom1", "Align &Bottom", "", 64, 1, nullptr, [](F&, R& r) { r.AlignSelection(5, 1); }, 0, 1},
    {"Edit/Align", "AlignVerticalCenter1", "Align &Vertical Centers", "", 65, 1, nullptr, [](F&, R& r) { r.AlignSelection(6, 1); }, 0, 1},
    {"Edit/Align", "AlignToGrid1", "Align To &Grid", "", 66, 1, nullptr, [](F&, R& r) { r.AlignSelection(7, 1); }, 0, 1},
    {"Edit/Jump", "Origin1", "&Origin", "", 68, 1, [](F& f) { f.JumpOriginClick(); }, nullptr, 0, 1},
    {"Edit/Jump", "NewLocation1", "New Location...", "", 69, 1, [](F& f) { f.NewLocationClick(); }, nullptr, 1, 1},
    // ---- View ----
    {"View", "FitDocument1", "Fit &Document", "Alt+V", 82, 1, nullptr, [](F&, R& r) { r.FitDocument(); }, 0, 1},
    {"View", "FitAllObjects1", "&Fit All Objects", "", 83, 1, nullptr, [](F&, R& r) { r.FitAllObjects(); }, 0, 1},
    {"View", "Area1", "&Area", "", 84, 1, nullptr, [](F&, R& r) { r.ZoomAreaCommand(); }, 0, 1},
    {"View", "SelectedObjects1", "S&elected Objects", "", 85, 1, nullptr, [](F&, R& r) { r.FitSelection(); }, 0, 1},
    {"View", "ZoomIn1", "Zoom &In", "PgUp", 86, 1, [](F& f) { f.ZoomInClick(); }, nullptr, 0, 1},
    {"View", "ZoomOut1", "Zoom &Out", "PgDown", 87, 1, [](F& f) { f.ZoomOutClick(); }, nullptr, 0, 1},
    {"View", "Refresh1", "&Refresh", "End", 88, 1, nullptr, [](F&, R& r) { r.Refresh(); }, 0, 1},
    {"View", "FullScreen1", "Full Screen", "", 89, 0, [](F& f) { f.FullScreen1Click(); }, nullptr, 0, 1},
    {"View/Toolbars", "Standard1", "Standard", "", 91, 1, [](F& f) { f.ToggleStandardToolbar(); }, nullptr, 0, 1},
    {"View/Toolbars", "DrawTools1", "Draw Tools", "", 92, 1, [](F& f) { f.ToggleDrawToolbar(); }, nullptr, 0, 1},
    {"View/Toolbars", "SymvarBrowse1", "Symvar Browse", "", 111, 0, [](F& f) { f.ToggleLibraryPanel(); }, nullptr, 0, 1},
    {"View", "StatusBar1", "&Status Bar", "", 100, 0, [](F& f) { f.ToggleStatusBar(); }, nullptr, 0, 1},
    {"View/Grids", "ToggleSnapGrid1", "Toggle Snap &Grid", "G", 102, 1, nullptr,
     [](F&, R& r) { r.ToggleSnapGrid(); }, 0, 1},
    {"View/Grids", "ToggleVisibleGrid1", "Toggle &Visible Grid", "Shift+G", 103, 1, nullptr,
     [](F&, R& r) { r.ToggleVisibleGrid(); }, 0, 1},
    {"View/Grids", "SetSnap1", "Set &Snap…", "", 104, 1, [](F& f) { f.SetSnapClick(); }, nullptr, 1, 1},
    {"View", "ToggleUnits1", "Toggle &Units", "Q", 105, 1, nullptr, [](F&, R& r) { r.ToggleUnits(); }, 0, 1},
    {"View", "ShowHiddenPins1", "Show Hidden Pins", "", 110, 1, nullptr,
     [](F&, R& r) { r.ToggleShowHiddenPins(); }, 0, 1},
    // ---- Place ----
    {"Place", "Pin1", "&Pin", "", 144, 1, nullptr, [](F&, R& r) { r.PlacePinCommand(); }, 0, 1},
    {"Place", "Arc1", "&Arc", "", 136, 1, nullptr, [](F&, R& r) { r.PlaceArcCommand(); }, 0, 1},
    {"Place", "EllipticalArc1", "Ell&iptical Arc", "", 137, 1, nullptr, [](F&, R& r) { r.PlaceEllipticalArcCommand(); }, 0, 1},
    {"Place", "Elliptical1", "&Elliptical", "", 138, 1, nullptr, [](F&, R& r) { r.PlaceEllipseCommand(); }, 0, 1},
    {"Place", "PieChart1", "Pie &Chart", "", 139, 1, nullptr, [](F&, R& r) { r.PlacePieCommand(); }, 0, 1},
    {"Place", "Line1", "&Line", "", 140, 1, nullptr, [](F&, R& r) { r.PlaceLineCommand(); }, 0, 1},
    {"Place", "Rectangle1", "&Rectangle", "", 141, 1, nullptr, [](F&, R& r) { r.PlaceRectangleCommand(); }, 0, 1},
    {"Place", "RoundRectangle1", "R&ound Rectangle", "", 142, 1, nullptr, [](F&, R& r) { r.PlaceRoundRectangleCommand(); }, 0, 1},
    {"Place", "Polygon1", "Pol&ygon", "", 143, 1, nullptr, [](F&, R& r) { r.PlacePolygonCommand(); }, 0, 1},
    {"Place", "TextString1", "&Text String", "", 134, 1, nullptr, [](F&, R& r) { r.PlaceTextCommand(); }, 0, 1},
    // ---- Tools ----
    {"Tools", "NewComponent1", "New &Component…", "", 180, 1, [](F& f) { f.NewComponentClick(); }, nullptr, 0, 1},
    {"Tools", "RemoveComponent1", "&Remove Component", "", 181, 1, [](F& f) { f.RemoveComponentClick(); }, nullptr,
     0, 1},
    {"Tools", "RemoveDuplicates1", "Remove Duplicate&s", "", 182, 1, [](F& f) { f.RemoveDuplicatesClick(); },
     nullptr, 0, 1},
    {"Tools", "RenameComponent1", "R&ename Component", "", 183, 1, [](F& f) { f.RenameComponentClick(); }, nullptr,
     1, 1},
    {"Tools", "CopyComponent1", "Cop&y Component", "", 189, 1, [](F& f) { f.CopyComponentClick(); }, nullptr, 0, 1},
    {"Tools", "PasteComponent1", "Paste Component", "", 184, 1, [](F& f) { f.PasteComponentClick(); }, nullptr, 0,
     1},
    {"Tools", "NewPart1", "Ne&w Part", "", 185, 1, [](F& f) { f.NewPartClick(); }, nullptr, 0, 1},
    {"Tools", "RemovePart1", "Remove Par&t", "", 186, 1, [](F& f) { f.RemovePartClick(); }, nullptr, 0, 1},
    {"Tools", "ComponentProperties1", "Component Propert&ies", "", 187, 1,
     [](F& f) { f.ComponentPropertiesClick(); }, nullptr, 1, 1},
    {"Tools", "ImportCombine1", "Import Combine Library File", "", 0, 1, [](F& f) { f.ImportCombineClick(); },
     nullptr, 0, 0},
    {"Tools", "DocumentOption1", "&Document Option", "", 188, 1, nullptr, [](F&, R& r) { r.EditDocumentOptions(); },
     1, 1},
    {"Tools", "SchematicPreferences1", "Schematic &Preferences…", "", 177, 0,
     [](F& f) { f.SchematicPreferencesClick(); }, nullptr, 1, 1},
    // ---- Reports ----
    {"Reports", "Component1", "&Component", "", 193, 1, [](F& f) { f.ComponentReportClick(); }, nullptr, 0, 1},
    {"Reports", "LibraryList1", "&Library List", "", 194, 1, [](F& f) { f.LibraryListClick(); }, nullptr, 0, 1},
    {"Reports", "ComponentRuleCheck1", "Component &Rule Check", "", 195, 1, nullptr, [](F&, R&) {}, 0, 1},
    // ---- Windows ----
    {"Windows", "Tile1", "&Tile", "", 202, 0, [](F& f) { f.ArrangeWindows(0); }, nullptr, 0, 1},
    {"Windows", "TileHorizontally1", "Tile &Horizontally", "", 203, 0, [](F& f) { f.ArrangeWindows(1); }, nullptr,
     0, 1},
    // Its own caption id, so that the two Tile items read differently.
    {"Windows", "TileVertically1", "Tile &Vertically", "", 204, 0, [](F& f) { f.ArrangeWindows(2); }, nullptr, 0,
     1},
    {"Windows", "ArrangHorizontally1", "Arrang All Windows Hori&zontally", "", 205, 0,
     [](F& f) { f.ArrangeWindows(3); }, nullptr, 0, 1},
    {"Windows", "ArrangVertically1", "Arrang All &Windows Vertically", "", 206, 0,
     [](F& f) { f.ArrangeWindows(4); }, nullptr, 0, 1},
    // ---- Help ----
    {"Help", "Contents1", "C&ontents", "F1", 222, 0, [](F& f) { f.HelpContentsClick(); }, nullptr, 0, 0},
    // ---- hidden single-key items ----
    {"", "KeyFile", "", "F", 0, 1, [](F& f) { f.PopupMenuAtPointer("File"); }, nullptr, 0, 0},
    {"", "KeyEdit", "", "E", 0, 1, [](F& f) { f.PopupMenuAtPointer("Edit"); }, nullptr, 0, 0},
    {"", "KeyView", "", "V", 0, 1, [](F& f) { f.PopupMenuAtPointer("View"); }, nullptr, 0, 0},
    {"", "KeyPlace", "", "P", 0, 1, [](F& f) { f.PopupMenuAtPointer("Place"); }, nullptr, 0, 0},
    {"", "KeyTools", "", "T", 0, 1, [](F& f) { f.PopupMenuAtPointer("Tools"); }, nullptr, 0, 0},
    {"", "KeyReports", "", "R", 0, 1, [](F& f) { f.PopupMenuAtPointer("Reports"); }, nullptr, 0, 0},
    {"", "KeyWindow", "", "W", 0, 1, [](F& f) { f.PopupMenuAtPointer("Windows"); }, nullptr, 0, 0},
    {"", "SpaceRotate1", "", "Space", 0, 1, nullptr,
     [](F&, R& r) {
       // The order matters because the first call both acts and decides. TurnToolPrototype runs on
       // every press of Space, and its result tells whether the key has been used up: on 0 the
       // press goes on to SpaceKey, on any other value, say 1, it ends here. Calling SpaceKey
       // first, or without the test, would let one press act twice.
       if (r.TurnToolPrototype() == 0) r.SpaceKey();
     },
     0, 0},
    {"", "TabModify1", "", "Tab", 0, 1, nullptr, [](F&, R& r) { r.TabKey(); }, 1, 0},
    {"", "Escape1", "", "Esc", 0, 1, nullptr, [](F&, R& r) { r.EscapeCommand(); }, 0, 0},
};

// One row for each menu path the command table uses, with a slash separating a submenu from its
// parent: "Edit/Align" is the submenu Align inside Edit. A command row with a new path needs a row
// here too, spelled exactly the same, since the path is the only link between the tables. The last
// field has to agree with the hidden rows above: "File" carries "F", and the row KeyFile with key
// "F" pops up the menu "File". The same pairing holds for E, V, P, T, R and W, so changing a
// letter means changing it in both tables. Submenus and Help have nullptr there, which a reader
// must test before treating the field as text.
const TSymvarMenuCaption kMenuCaptions[] = {
    {"File", "&File", 1, "F"},
    {"File/Language", "Language", 19, nullptr},
    {"Edit", "&Edit", 31, "E"},
    {"Edit/Select", "S&elect", 44, nullptr},
    {"Edit/Deselect", "D&eselect", 48, nullptr},
    {"Edit/Move", "&Move", 54, nullptr},
    {"Edit/Align", "Ali&gn", 58, nullptr},
    {"Edit/Jump", "&Jump", 67, nullptr},
    {"View", "&View", 81, "V"},
    {"View/Toolbars", "&Toolbars", 90, nullptr},
    {"View/Grids", "&Grids", 101, nullptr},
    {"Place", "&Place", 121, "P"},
    {"Tools", "&Tools", 171, "T"},
    {"Reports", "&Reports", 191, "R"},
    {"Windows", "&Windows", 201, "W"},
    {"Help", "&Help", 221, nullptr},
};

}  // namespace

// The span refers to the array itself and copies nothing. The array has static storage, so the
// span and pointers to its rows stay valid while the program runs, and callers may keep them
// without owning anything. The length comes from the array's type, so a row added to the table is
// included with no count to update. The table is local to this source file, which makes this
// function the way in for other code, including the inline FindMenuCommand, which calls it on
// every lookup.
std::span<const TSymvarCommand> MainMenuCommands() { return kCommands; }

// Works as MainMenuCommands does, over the caption table: a view of 16 rows in the order written,
// each parent menu ahead of its submenus, for example "View" before "View/Toolbars" and
// "View/Grids". Keep that order when adding a row, so that code walking the span from the front
// meets a parent before its children. The texts inside the rows are string literals and live as
// long as the program, so their pointers can be kept as well and must not be freed.
std::span<const TSymvarMenuCaption> MenuCaptions() { return kMenuCaptions; }

}  // namespace symvar
