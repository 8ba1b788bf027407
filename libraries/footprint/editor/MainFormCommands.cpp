/*
 * Binds the menu items and keys of the footprint library editor to the code they run, as constant
 * data that holds no window and no state. A row's operation is either a call on the main form or a
 * call on the drawing frame, and whoever runs the row supplies the objects. Ctrl+S, for example,
 * is on the menuSave row, whose operation calls SaveClick; that finds the active document window
 * and goes through SaveDocument, and WriteLibrary does the writing. A second table captions the
 * menus and is tied to the rows only by the text of the menu path. Both tables are private here
 * and are reached through the two accessors at the end.
 */
#include "libraries/footprint/editor/MainFormCommands.h"

#include <QMainWindow>

#include "board/editor/shell/WindowArrangement.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"

namespace fotrel {

namespace {

using F = TMainForm;
using R = TImgFotrelFrame;

// Rows whose operations come with the editing, placing, dialog and report work:
// they need a document and do nothing yet.
#define LATER nullptr, nullptr

// Each row fills exactly one of the two operation slots and leaves the other nullptr: the first
// takes the form alone, the second the form and a frame. Every row that uses the frame has 1 in
// the sixth field. CloseAll1 and SaveAll1 can have 0 there because their loops do nothing when
// DocumentCount() is 0. ComponentProperties1 needs both objects: the frame edits, and the form
// refreshes its list only if the call returned true. Numeric arguments mean something only to the
// method that gets them: 17 is the outside-area selection for StartAreaSelect but the arc for
// StartPlaceTool.
const TFotrelCommand kCommands[] = {
    // ---- File ----
    {"File", "menuNew", "New", "Ctrl+N", 2, 0, [](F& f) { f.NewClick(); }, nullptr, 0},
    {"File", "menuOpen", "Open...", "Ctrl+O", 3, 0, [](F& f) { f.OpenClick(); }, nullptr, 0},
    {"File", "menuClose", "Close", "Ctrl+F4", 10, 1, [](F& f) { f.CloseClick(); }, nullptr, 0},
    {"File", "CloseAll1", "Close All", "", 269, 0, [](F& f) { f.CloseAllClick(); }, nullptr, 0},
    {"File", "menuSave", "Save", "Ctrl+S", 11, 1, [](F& f) { f.SaveClick(); }, nullptr, 0},
    {"File", "menuSaveAs", "Save As", "", 12, 1, [](F& f) { f.SaveAsClick(); }, nullptr, 0},
    {"File", "SaveAll1", "Save All", "", 1610, 0, [](F& f) { f.SaveAllClick(); }, nullptr, 0},
    {"File/Language", "Change1", "Change", "", 29, 0, [](F& f) { f.ChangeLanguageClick(); }, nullptr, 1},
    {"File", "Exit1", "Exit", "Alt+F4", 27, 0, [](F& f) { f.close(); }, nullptr, 0},
    // ---- Edit ----
    {"Edit", "Undo1", "Undo", "Ctrl+Z", 42, 1, nullptr, [](F&, R& r) { r.Undo(); }, 0},
    {"Edit", "Redo1", "Redo", "Ctrl+Y", 43, 1, nullptr, [](F&, R& r) { r.Redo(); }, 0},
    {"Edit", "Cut1", "Cut", "Ctrl+X", 44, 1, nullptr, [](F&, R& r) { r.CutSelection(); }, 0},
    {"Edit", "Copy1", "Copy", "Ctrl+C", 45, 1, nullptr, [](F&, R& r) { r.CopySelection(); }, 0},
    {"Edit", "Paste1", "Paste", "Ctrl+V", 46, 1, nullptr, [](F&, R& r) { r.StartPaste(); }, 0},
    {"Edit", "PasteArray1", "Paste Array...", "Shift+V", 47, 1, nullptr,
     [](F&, R& r) { r.PasteArrayClick(); }, 1},
    {"Edit", "Clear1", "Clear", "Del", 48, 1, nullptr, [](F&, R& r) { r.DeleteSelection(); }, 0},
    {"Edit/Select", "InsideArea1", "Inside Area", "", 50, 1, nullptr, [](F&, R& r) { r.StartAreaSelect(16); }, 0},
    {"Edit/Select", "OutsideArea1", "Outside Aea", "", 51, 1, nullptr, [](F&, R& r) { r.StartAreaSelect(17); }, 0},
    {"Edit/Select", "SelectAll1", "All", "Ctrl+A", 52, 1, nullptr, [](F&, R& r) { r.SelectAllClick(); }, 0},
    {"Edit/Deselect", "InsideArea2", "Inside Area", "", 55, 1, nullptr, [](F&, R& r) { r.StartAreaSelect(24); }, 0},
    {"Edit/Deselect", "OutsideArea2", "Outside Area", "", 56, 1, nullptr, [](F&, R& r) { r.StartAreaSelect(25); }, 0},
    {"Edit/Deselect", "All2", "All", "", 57, 1, nullptr, [](F&, R& r) { r.DeselectAllClick(); }, 0},
    {"Edit", "Delete1", "Delete", "", 59, 1, nullptr, [](F&, R& r) { r.DeleteStateClick(); }, 0},
    {"Edit", "Change2", "Change", "", 60, 1, nullptr, [](F&, R& r) { r.ChangeStateClick(); }, 0},
    {"Edit/Move", "Move2", "Move", "", 62, 1, nullptr, [](F&, R& r) { r.MoveClick(); }, 0},
    {"Edit/Move", "MoveSelected1", "Move Selected", "", 63, 1, nullptr, [](F&, R& r) { r.MoveSelectedClick(); }, 0},
    {"Edit/Move", "RotateSelected1", "Rotate Selected", "", 64, 1, nullptr,
     [](F&, R& r) { r.RotateSelectedClick(); }, 0},
    {"Edit/Align", "Align1", "Align...", "", 1612, 1, nullptr, [](F&, R& r) { r.AlignDialogClick(); }, 1},
    {"Edit/Align", "AlignLeft1", "left", "", 1613, 1, nullptr, [](F&, R& r) { r.AlignSelection(1, 1); }, 0},
    {"Edit/Align", "AlignRight1", "Right", "", 1614, 1, nullptr, [](F&, R& r) { r.AlignSelection(2, 1); }, 0},
    {"Edit/Align", "AlignHorizontalCenter1", "Horizontal Center", "", 1615, 1, nullptr, [](F&, R& r) { r.AlignSelection(3, 1); }, 0},
    {"Edit/Align", "AlignTop1", "Top", "", 1616, 1, nullptr, [](F&, R& r) { r.AlignSelection(4, 1); }, 0},
    {"Edit/Align", "AlignBottom1", "Bottom", "", 1617, 1, nullptr, [](F&, R& r) { r.AlignSelection(5, 1); }, 0},
    {"Edit/Align", "AlignVerticalCenter1", "Vertical Center", "", 1618, 1, nullptr, [](F&, R& r) { r.AlignSelection(6, 1); }, 0},
    {"Edit/Align", "AlignToGrid1", "to Grid", "", 1619, 1, nullptr, [](F&, R& r) { r.AlignSelection(7, 1); }, 0},
    {"Edit/Set Reference", "Pin11", "Pin 1", "", 1621, 1, nullptr, [](F&, R& r) { r.SetReference(1); }, 0},
    {"Edit/Set Reference", "Center1", "Center", "", 1622, 1, nullptr, [](F&, R& r) { r.SetReference(2); }, 0},
    {"Edit/Set Reference", "Location1", "Location", "", 1623, 1, nullptr, [](F&, R& r) { r.SetReference(3); }, 0},
    {"Edit/Jump", "Reference1", "Reference", "", 1624, 1, nullptr, [](F&, R& r) { r.JumpReference(); }, 0},
    {"Edit/Jump", "NewLocation1", "New Location...", "", 72, 1, nullptr, [](F&, R& r) { r.NewLocationClick(); }, 1},
    {"Edit/Jump", "Selection1", "Selection", "", 1625, 1, nullptr, [](F&, R& r) { r.FitSelection(); }, 0},
    // ---- View ----
    {"View", "FitDocument1", "Fit Document", "Alt+V", 92, 1, nullptr, [](F&, R& r) { r.FitDocument(); }, 0},
    {"View", "FitAllObjects1", "Fit All Objects", "Ctrl+PgDown", 1831, 1, nullptr,
     [](F&, R& r) { r.FitAllObjects(); }, 0},
    {"View", "Area1", "Area", "", 94, 1, nullptr, [](F&, R& r) { r.AreaZoomClick(); }, 0},
    {"View", "SelectedObjects1", "Selected Objects", "", 95, 1, nullptr, [](F&, R& r) { r.FitSelection(); }, 0},
    {"View", "ZoomIn1", "Zoom In", "PgUp", 96, 1, [](F& f) { f.ZoomInClick(); }, nullptr, 0},
    {"View", "ZoomOut1", "Zoom Out", "PgDown", 97, 1, [](F& f) { f.ZoomOutClick(); }, nullptr, 0},
    {"View", "Refresh1", "Refresh", "End", 98, 1, nullptr, [](F&, R& r) { r.Redraw(); }, 0},
    {"View", "FullScreen1", "Full Screen", "Alt+F5", 99, 0, [](F& f) { f.FullScreenClick(); }, nullptr, 0},
    {"View/Toolbars", "Standard1", "Standard", "", 1832, 0, [](F& f) { f.StandardToolbarClick(); }, nullptr, 0},
    {"View/Toolbars", "DrawTools1", "Draw Tools", "", 1833, 0, [](F& f) { f.DrawToolbarClick(); }, nullptr, 0},
    {"View/Toolbars", "FotrelBrowse1", "Fotrel Browse", "", 1834, 0, [](F& f) { f.LibraryPanelClick(); }, nullptr, 0},
    {"View", "StatusBar1", "Status Bar", "", 105, 0, [](F& f) { f.StatusBarClick(); }, nullptr, 0},
    {"View/Grids", "ToggleVisibleGridKind1", "Toggle Visible Grid Kind", "Shift+Ctrl+G", 114, 1, nullptr,
     [](F&, R& r) { r.ToggleVisibleGridKind(); }, 0},
    {"View/Grids", "ToggleSnapGrid1", "Toggle Snap Grid", "G", 115, 1, nullptr, [](F&, R& r) { r.CycleSnapGrid(); },
     0},
    {"View/Grids", "SetSnap1", "Set Snap\u2026", "", 116, 1, nullptr, [](F&, R& r) { r.SetSnapClick(); }, 1},
    {"View", "ToggleUnits1", "Toggle Units", "Q", 117, 1, nullptr, [](F&, R& r) { r.ToggleUnits(); }, 0},
    // ---- Place ----
    {"Place", "Pad1", "Pad", "", 133, 1, nullptr, [](F&, R& r) { r.StartPlaceTool(26); }, 0},
    {"Place", "Arc1", "Arc", "", 140, 1, nullptr, [](F&, R& r) { r.StartPlaceTool(17); }, 0},
    {"Place", "Text1", "Text", "", 141, 1, nullptr, [](F&, R& r) { r.StartPlaceTool(24); }, 0},
    {"Place", "Line1", "Line", "", 142, 1, nullptr, [](F&, R& r) { r.StartPlaceTool(20); }, 0},
    {"Place", "FullCircle1", "Full Circle", "", 143, 1, nullptr, [](F&, R& r) { r.StartPlaceTool(25); }, 0},
    {"Place", "Rectangle1", "Rectangle", "", 144, 1, nullptr, [](F&, R& r) { r.StartPlaceTool(22); }, 0},
    {"Place", "Polygon1", "Polygon", "", 145, 1, nullptr, [](F&, R& r) { r.StartPlaceTool(23); }, 0},
    {"Place", "Dimension1", "Dimension", "Ctrl+M", 80, 1, nullptr, [](F&, R& r) { r.StartPlaceTool(68); }, 0},
    // ---- Design ----
    {"Design", "LayerStackManager1", "Layer Stack Manager...", "", 191, 1, nullptr,
     [](F&, R& r) { r.LayerStackManagerClick(); }, 1},
    {"Design", "LayersColors1", "Layers & Colors...", "", 192, 1, nullptr, [](F&, R& r) { r.LayersAndColorsClick(); },
     1},
    {"Design", "LibraryOptions1", "Library Options...", "", 1631, 1, nullptr,
     [](F&, R& r) { r.LibraryOptionsClick(); }, 1},
    {"Design", "PCBPreferences1", "PCB Preferences...", "", 234, 1, nullptr, [](F&, R& r) { r.PCBPreferencesClick(); },
     1},
    {"Design", "SystemPreferences1", "System Preferences...", "", 233, 0, [](F& f) { f.SystemPreferencesClick(); },
     nullptr, 1},
    // ---- Tools ----
    {"Tools", "NewComponet1", "New Componet", "", 1641, 1, [](F& f) { f.NewComponetClick(); }, nullptr, 0},
    {"Tools", "WizardComponent1", "Wizard Component", "", 1642, 1, [](F& f) { f.WizardComponentClick(); }, nullptr,
     1},
    {"Tools", "CopyComponent1", "Copy Component", "", 1643, 1, [](F& f) { f.CopyComponentClick(); }, nullptr, 0},
    {"Tools", "RemoveComponent1", "Remove Component", "", 1644, 1, [](F& f) { f.RemoveComponentClick(); }, nullptr,
     0},
    {"Tools", "ComponentProperties1", "Component Properties...", "", 1645, 1, nullptr,
     [](F& f, R& r) { if (r.ComponentPropertiesClick()) f.RefreshFootprintList(); }, 1},
    {"Tools", "NextComponent1", "Next Component", "Ctrl+Right", 1646, 1, [](F& f) { f.NextComponentClick(); },
     nullptr, 0},
    {"Tools", "PrevComponent1", "Prev Component", "Ctrl+Left", 1647, 1, [](F& f) { f.PrevComponentClick(); },
     nullptr, 0},
    {"Tools", "FirstComponent1", "First Component", "", 1648, 1, [](F& f) { f.FirstComponentClick(); }, nullptr, 0},
    {"Tools", "LastComponent1", "Last Component", "", 1649, 1, [](F& f) { f.LastComponentClick(); }, nullptr, 0},
    {"Tools", "ImportCombine1", "Import Combine Library File", "", 0, 1, [](F& f) { f.ImportCombineClick(); },
     nullptr, 0},
    // ---- Reports ----
    {"Reports", "ComponentReport1", "Component", "", 1661, 1, [](F& f) { f.ComponentReportClick(); }, nullptr, 0},
    {"Reports", "LibraryList1", "Library List", "", 1662, 1, [](F& f) { f.LibraryListClick(); }, nullptr, 0},
    {"Reports", "ComponentRuleCheck1", "Component Rule Check...", "", 1663, 1,
     [](F& f) { f.ComponentRuleCheckClick(); }, nullptr, 0},
    // ---- Window ----
    {"Window", "Tile1", "Tile", "Shift+F4", 262, 0, [](F& f) { f.Arrange(board::TArrangeKind::Tile); }, nullptr, 0},
    {"Window", "TileHorizontally1", "Tile Horizontally", "", 263, 0,
     [](F& f) { f.Arrange(board::TArrangeKind::TileHorizontally); }, nullptr, 0},
    {"Window", "TileVertically1", "TileVertically", "", 264, 0,
     [](F& f) { f.Arrange(board::TArrangeKind::TileVertically); }, nullptr, 0},
    {"Window", "ArrangHorizontally1", "Arrang All Windows Horizontally", "", 265, 0,
     [](F& f) { f.Arrange(board::TArrangeKind::ArrangeHorizontally); }, nullptr, 0},
    {"Window", "ArrangVertically1", "Arrang All Windows Vertically", "", 266, 0,
     [](F& f) { f.Arrange(board::TArrangeKind::ArrangeVertically); }, nullptr, 0},
    // ---- Help ----
    {"Help", "Contents1", "Contents", "F1", 282, 0, [](F& f) { f.HelpContentsClick(); }, nullptr, 0},
    // ---- hidden items that only carry a key ----
    {"", "ModifyFig1", "ModifyFig", "Tab", 0, 1, nullptr, [](F&, R& r) { r.ToolTab(); }, 1},
    {"", "SpaceRotate1", "SpaceRotate", "Space", 0, 1, nullptr, [](F&, R& r) { r.SpaceRotate(); }, 0},
    {"", "ShiftSpace1", "ShiftSpace", "Shift+Space", 0, 1, nullptr,
     [](F&, R& r) { r.ToolShiftSpace(); }, 0},
    {"", "Escape1", "Escape", "Esc", 0, 1, nullptr, [](F&, R& r) { r.Cancel(); }, 0},
    {"", "SingleLayer1", "SingleLayer", "Shift+S", 0, 0, [](F& f) { f.SingleLayerClick(); }, nullptr, 0},
};

#undef LATER

// The path must match the first field of the command rows letter for letter, since that text is
// the only link between the tables. The part before the slash names the parent, so "Edit/Align"
// belongs under "Edit". Every non-empty path used by a row has an entry here, and a row put under
// a new path needs one too. The numbers share one series with the fifth field of the rows: "File"
// is 1 and New is 2, "Edit/Align" is 1611 and its first item 1612. No number here is also used by
// a row, so a new menu should take a free one.
const TMenuCaption kMenuCaptions[] = {
    {"File", 1},       {"Edit", 41},        {"View", 91},           {"Place", 131},        {"Design", 181},
    {"Tools", 211},    {"Reports", 251},    {"Window", 261},        {"Help", 281},         {"Edit/Select", 49},
    {"Edit/Deselect", 54}, {"Edit/Move", 61}, {"Edit/Align", 1611}, {"Edit/Set Reference", 1620},
    {"Edit/Jump", 70}, {"View/Toolbars", 100}, {"View/Grids", 113}, {"File/Language", 28},
};

}  // namespace

// Hands out a view of the table, not a copy. The array lives as long as the program, so the span
// and pointers to its rows stay valid, and its length comes from the array, so an added row needs
// no count changed. The rows with an empty path are part of the view and come last, from
// ModifyFig1 to SingleLayer1, so code that walks it to fill menus meets them too. FindMenuCommand
// searches this same view by name, which is why names must stay unique where captions repeat:
// "Inside Area" appears twice, as InsideArea1 and InsideArea2.
std::span<const TFotrelCommand> MainMenuCommands() { return kCommands; }

// Gives the same kind of lasting view as MainMenuCommands. The nine top-level menus come first and
// the submenus follow, not always in the order of their parents: "File/Language" is last although
// "File" is first. A caller should therefore find an entry by its path and not by its position or
// its neighbours. There is no entry for the empty path, so looking up the path of a key-only row
// finds nothing.
std::span<const TMenuCaption> MenuCaptions() { return kMenuCaptions; }

}  // namespace fotrel
