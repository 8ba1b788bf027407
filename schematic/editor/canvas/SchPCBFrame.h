#pragma once
// The editing frame of one open schematic sheet: the controller that its widget
// (TSchFrameWidget) forwards the canvas's mouse, scroll and resize events to.
// It owns the view, the back image (the whole visible sheet, drawn through the
// sheet's own drawing) and the front image (what the widget shows: the back
// image plus whatever follows the mouse), the selection and drag sets, the
// undo log and its player; it borrows the sheet, the workspace and the main
// window's pan image and pan view. The window side is reached through
// TSchFrameHost, whose every call has a default, so tests run a frame alone.
//
// Sheet points are in sheet units (signed 32-bit, y up); canvas pixels count
// y down from the top. Scroll bar positions count units of 10000 sheet units.
#include <QImage>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "platform/SharedBlock.h"
#include "schematic/editor/canvas/DynamicCheckDoc.h"
#include "schematic/editor/print/PrintParameter.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/ShortMark.h"

class QTimer;

namespace platform {
class QtCanvas;
class QtLinkListener;
}
namespace output {
class TPDF;
}
namespace board {
class TCreatDrawFigData;
}
namespace symvar {
class TSchfigParameter;
}

namespace schematic {

class TFindTextsys;

class TToldanDataBase;
class TFilesystem;
class TCommandManger;
class TUndoRedoOperateObject;
class TCursorCross;
class TErrorInfo;
class TSheetEntry;
class TSheetSymbol;
class TSchComponent;
class TWire;
class TBus;
class TSchPlacePartForm;
class TSchUserSettings;
class TBusEntry;
class TJunction;
class TPowerPort;
class TNetLabel;
class TPort;
class TNoERC;
class TText;
class TArc;
class TEllipticalArc;
class TElliptical;
class TPieChart;
class TRectangle;
class TRoundRectangle;
class TPolygon;
class TLine;
class TWireSeg;
class TBusSeg;
class TSegmentedLine;
class TParameterText;
class TArraySetup;
class TArraySetup;
class TSegmentedLine;

// What the widget shows of a scroll bar (units of 10000 sheet units).
struct TSchScrollBar {
  std::int32_t Min = 0;
  std::int32_t Max = 100;
  std::int32_t Position = 0;
  std::int32_t PageSize = 0;
  std::int32_t LargeChange = 1;
  std::int32_t SmallChange = 1;
  std::uint8_t Enabled = 1;
};

// The window side of a frame.
class TSchFrameHost {
 public:
  virtual ~TSchFrameHost() = default;
  // A rectangle of the front image changed (pixels, right and bottom excluded).
  virtual void UpdateRect(const platform::CanvasRect& /*rect*/) {}
  // The scroll bars' ranges, positions or switches changed.
  virtual void ScrollBarsChanged() {}
  // The canvas's mouse cursor: -1 none (the frame draws its cross-hair), 0 the default.
  virtual void SetCanvasCursor(std::int32_t /*cursor*/) {}
  // The document window's rectangle on the desktop (pixels).
  virtual platform::CanvasRect DocumentWindowRect() const { return {0, 0, 0, 0}; }
  // The canvas's top left pixel on the desktop: where the frame's pixel (0, 0) is.
  virtual platform::CanvasPoint CanvasOrigin() const {
    const platform::CanvasRect window = DocumentWindowRect();
    return {window.Left, window.Top};
  }
  // The mouse pointer's position on the desktop (pixels).
  virtual platform::CanvasPoint PointerPosition() const { return {0, 0}; }
  // The in-place text editor (TSchPCBFrame::TextMemo) was placed, filled, shown or hidden.
  virtual void TextMemoChanged() {}
  // A right click that did not pan: the canvas's popup menu at a canvas pixel.
  virtual void ShowCanvasPopup(const platform::CanvasPoint& /*pixel*/) {}
};

// Mouse buttons and shift state as the frame's handlers take them.
enum class TSchButton : std::uint8_t { Left, Right, Middle };
struct TSchShift {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  // The buttons held while the event came, and whether a press is the second of a
  // double click.
  bool LeftHeld = false;
  bool RightHeld = false;
  bool MiddleHeld = false;
  bool Double = false;
};

// The in-place text editor laid over the single selected text: where it stands
// (canvas pixels), what it shows and in which font. The widget mirrors it.
struct TSchTextMemo {
  bool Visible = false;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::string Text;
  // The text's font, in its colour, at the text's size in points.
  platform::CanvasFont Font;
};

// One item of the canvas's popup menus as the frame sets it: its caption as the
// menu shows it, and the form's name of the item and of the menu or submenu
// item it sits in ("-" names a separator).
struct TSchMenuItemState {
  std::string Caption;
  bool Visible = false;
  bool Enabled = false;
  std::string Name;
  std::string Parent;
};

class TSchPCBFrame {
 public:
  // Builds the frame at a first canvas size (the widget resizes it later).
  explicit TSchPCBFrame(std::int32_t width = 640, std::int32_t height = 480);
  ~TSchPCBFrame();
  TSchPCBFrame(const TSchPCBFrame&) = delete;
  TSchPCBFrame& operator=(const TSchPCBFrame&) = delete;

  void SetHost(TSchFrameHost* host) { Host = host ? host : &NoHost; }

  // ---- state and lifecycle ----
  // The main window hands over the sheet, the workspace and its pan view and pan
  // image right after it made the document window; afterwards the sheet shows
  // whole, no tool or edit command runs and the frame's handlers act.
  void AttachSheet(TToldanDataBase* sheet, TFilesystem* workspace, TSchPCBView* panView, QImage* panBitmap);
  // The frame's visible window becomes the drawing area the object model culls by.
  void PublishViewWindow();
  // The undo step limit of the preferences into the undo budget and the log; the
  // cross-hair learns the sheet's canvas rectangle.
  void ApplyUndoLimit();
  // Lets the sheet go before it is freed (its window is closing): the sets are
  // emptied, the sheet no longer draws onto this frame and every handler does
  // nothing from then on.
  void ReleaseSheet();

  // ---- sheet-wide component and hierarchy commands ----
  // The update-from-libraries dialog the main window supplies: it gets every
  // component of the sheet, the workspace and its language name, and answers
  // true when it closed with OK having changed components.
  std::function<bool(std::vector<TSchComponent*>& components, TFilesystem* workspace, const std::string& language)>
      UpdateFromLibDialogHook;
  // Runs that dialog; changes clear the undo log (they cannot be taken back).
  void UpdateFromLibrariesDialog();
  // Every footprint entry equal to oldName (letter case ignored) becomes newName;
  // ReplaceCount tells how many.
  void ReplaceFootprintName(std::string_view oldName, std::string_view newName);
  // Numbered designators lose their number for "?" ("R12" to "R?").
  void ResetDesignators();
  // Numbers the components whose designator holds "?" in the order 0..3, after
  // the ones of `annotated`, which then receives them (last numbered first).
  void AnnotateSheet(std::int32_t order, std::vector<TSchComponent*>& annotated, std::int32_t errorRange,
                     std::int32_t startNumber);
  // Frees the template graphics and goes to the custom sheet size.
  void RemoveTemplate();
  // The main window opens the document named by a sheet symbol (create 1: makes
  // a new sheet from the symbol when the project has none), and goes up one
  // level from a port of this sheet.
  std::function<void(const std::string& fileName, std::uint8_t create, TSheetSymbol* symbol)> OpenSymbolDocumentHook;
  std::function<void()> GoUpHierarchyHook;
  // ---- the main window's complete-net command ----
  // "Find Complete Net": the main window compiles the sheet's project and shows
  // the net of the selection in its Navigator.
  std::function<void(TToldanDataBase& selection)> FindNetHook;
  // The main window shows what a paste changed on its own (designators renumbered).
  std::function<void(const std::string& text)> PasteNoticeHook;
  void FindNetClick() {
    if (FindNetHook) FindNetHook(*SelectionSet);
  }
  // ---- end of the complete-net command ----
  // A nil list is ignored.
  void SetMessageList(const std::vector<std::unique_ptr<TErrorInfo>>* list);

  TToldanDataBase* GetSheet() const { return SheetDatabase; }
  TFilesystem* GetWorkspace() const { return Workspace; }
  TToldanDataBase& GetSelectionSet() const { return *SelectionSet; }
  TToldanDataBase& GetDragSet() const { return *DragSet; }
  TToldanDataBase& GetEditSnapshot() const { return *EditSnapshot; }
  TToldanDataBase* GetClipboardSet() const { return ClipboardSet; }
  TCommandManger& GetUndoLog() const { return *UndoLog; }
  TUndoRedoOperateObject& GetUndoPlayer() const { return *UndoPlayer; }
  TCursorCross& GetCursorCross() const { return *CursorCross; }
  TPrintParameter& GetPrintSettings() { return PrintSettings; }
  const TSchPCBView& GetView() const { return View; }
  TSchPCBView& GetView() { return View; }
  QImage& BackImage() { return *BackBuffer; }
  QImage& FrontImage() { return *WindowImage; }
  const TSchScrollBar& HorizontalBar() const { return sbLeftRight; }
  const TSchScrollBar& VerticalBar() const { return sbUpDown; }
  QTimer* GetDragScreenTimer() const { return DragScreenTimer.get(); }
  QTimer* GetDbClickTimer() const { return TimerofDbClick.get(); }
  std::uint8_t GetInputEnabled() const { return InputEnabled; }
  void SetInputEnabled(std::uint8_t value) { InputEnabled = value; }
  std::uint8_t GetFrameAlive() const { return FrameAlive; }
  void SetFrameAlive(std::uint8_t value) { FrameAlive = value; }
  std::uint8_t GetDocumentAttached() const { return DocumentAttached; }
  std::int32_t GetUndoBudget() const { return UndoBudget; }
  std::int32_t CanvasWidth() const { return BackBuffer->width(); }
  std::int32_t CanvasHeight() const { return BackBuffer->height(); }

  // ---- view (scrolling, zooming, grids, redraw) ----
  // Publish the window; with a sheet, the scroll bars and a repaint copied to the canvas.
  void Redraw();
  // The whole sheet into the back image; copied to the front image when asked.
  void Repaint(bool copyToCanvas);
  void ClearBackBuffer(bool copyToCanvas);
  // The front image repaired from the back image over a sheet rectangle (top the
  // larger y), grown away from the canvas origin (near corner x 0.8, far x 1.2).
  void RefreshScreenRect(const TRect& rect);
  // The back image copied to the front image over a pixel rectangle (clipped).
  void CopyBackToFront(const platform::CanvasRect& rect);
  void UpdateScrollBars();
  // The user moved a scroll bar to a position.
  void sbLeftRightScroll(std::int32_t position);
  void sbUpDownScroll(std::int32_t position);
  // The canvas took a new size (pixels).
  void panelSchPCBFrameResize(std::int32_t width, std::int32_t height);
  // About the canvas centre when aboutCentre, else about the cursor point. Zoom in
  // stops at a visible window of 500000 or less either way. About the cursor, the
  // sheet point under the pointer's canvas pixel (given, else the cursor point's
  // pixel) is under that pixel again afterwards, so that notch after notch zooms
  // into the same place.
  void ZoomIn(bool aboutCentre, const platform::CanvasPoint* pointer = nullptr);
  void ZoomOut(bool aboutCentre, const platform::CanvasPoint* pointer = nullptr);
  // The bounding box of everything the database holds into the four view ints.
  void ViewAllObjects(const TToldanDataBase& database);
  void CycleSnapGrid();
  void CycleVisibleGrid();
  // Pixel (y down) to sheet point, snapped (halves to the even multiple) when
  // the sheet's snapping is on.
  TPoint ClientToSheet(std::int32_t x, std::int32_t y) const;
  platform::CanvasPoint SheetToClient(const TPoint& point) const;
  platform::CanvasPoint SheetToWindow(const TPoint& point) const;
  platform::CanvasPoint WindowToDesktop(const platform::CanvasPoint& pixel) const;
  platform::CanvasPoint SheetToDesktop(const TPoint& point) const;
  // The sheet's canvas rectangle (pixels) handed to the cross-hair as its limits.
  void LimitCursorCross();

  // ---- area selection, zoom to area and fit views ----
  void AreaSelectClick(std::uint8_t inside, std::uint8_t select);
  void ZoomAreaClick();
  void TrackCommandRect();
  // Mode 0 the whole sheet, 1 all objects, 2 the selection: the four view ints.
  void ComputeFitWindow(std::uint8_t mode);
  // Draws the sheet into the back buffer alone, so that its texts take their
  // sizes at the view's new scale before the window is drawn.
  void MeasureAtNewScale();
  void FitDocument();
  void FitAllObjects();
  void FitSelection();

  // ---- sheet attachment, panning, auto-pan ----
  void ScrollToX(std::int32_t left);
  void ScrollToY(std::int32_t position);
  void RenderPanBitmap();
  void PanByDrag();
  void RefreshPanView();
  void CentreViewOn(const TPoint& point);
  void AutoPanStep();
  void AutoPanRecentre();
  void DragScreenTimerTimer();

  // ---- the operations the main window's commands reach ----
  // Edit states 9 (select inside), 10 (select outside), 13 (deselect inside), 14
  // (deselect outside) and 19 (zoom to area): the next two left clicks span the
  // rectangle. Nothing without a sheet.
  void StartAreaSelect(std::uint8_t inside);
  void StartAreaDeselect(std::uint8_t inside);
  void StartZoomArea();
  // Every object deselected and the sheet drawn again.
  void ClearSelection();
  // The arrow keys move the sheet cursor only while this switch is on.
  void SetKeyboardCursorEnabled(bool enabled) { SetInputEnabled(enabled ? 1 : 0); }
  // Centres the view on a sheet point; the point's place on the desktop.
  void CentreOn(const TPoint& point) { CentreViewOn(point); }
  platform::CanvasPoint SheetToScreen(const TPoint& point) const { return SheetToDesktop(point); }
  // Told when the selection or the clipboard changed: the main window enables and
  // disables the items it handed to the frame.
  std::function<void()> CommandStateChanged;
  // The operations below come with the editing, placing, dialog and print parts
  // of the editor; until then each is reached by its command and does nothing.
  void Undo();
  void Redo();
  void CopySelection();
  void DeleteSelection();
  void StartPaste();
  void PasteArray();
  void StartBreakTool();
  void SelectAll();
  void StartMoveSelected();
  void StartDragTool();
  // kind 1 left, 2 right, 3 horizontal centre, 4 top, 5 bottom, 6 vertical centres, 7 to grid.
  void Align(std::uint8_t kind, std::uint8_t value);
  void ShowAlignDialog();
  void ShowAlignMenu();
  void ShowViewMenu();
  void ShowPlaceMenu();
  void mirroredX1Click();
  void mirroredY1Click();
  void RotateGroup1Click();
  void SetSnapGrid(std::int32_t step);
  void SpaceRotate();
  void StepCornerMode();
  void EditPlacementDefaults();
  void CancelTool();
  void RemoveLastSegment();
  void PanToCursor();
  // Tool codes: bus 1, bus entry 2, junction 4, power port 5, wire 6, net label 7,
  // arc 8, elliptical arc 9, ellipse 10, pie 11, line 12, round rectangle 13,
  // rectangle 14, polygon 15, text 16, port 41, sheet symbol 42, sheet entry 43, no-ERC 44.
  void StartPlaceTool(std::uint8_t tool);
  // 0 preview, 1 print.
  void PrintSheet(std::uint8_t mode);
  void CopyImage();

  // ---- print, preview, page set-up and the sheet's picture ----
  // Kind 0 the preview, 1 printing, 2 the page set-up, on the frame's print
  // settings; nothing at all without an installed printer or an attached sheet.
  // Nothing of the sheet is culled meanwhile; afterwards the sheet draws onto this
  // frame again, its picture is redrawn and the drawing area is the one before.
  void RunPrintCommand(std::uint8_t kind);
  // The preview window on the sheet, shown modally.
  void ShowSheetPreview(TPrintParameter& settings, TToldanDataBase& sheet, std::uint8_t letter);
  // The print dialog and the chosen pages, without the preview.
  void PrintSheet(TPrintParameter& settings, TToldanDataBase& sheet, std::uint8_t letter);
  // The page set-up dialog on the frame's print settings.
  void ShowPageSetup();
  // The sheet's outline on the canvas as a picture on the clipboard: the sheet as
  // drawn where it is in view, blank elsewhere. An outline of more than
  // kMaxSheetImagePixels pixels gives its part on the canvas alone.
  void CopySheetImage();
  static constexpr std::int64_t kMaxSheetImagePixels = std::int64_t{1} << 25;
  // ---- end of the print block ----

  // ---- electrical snapping, placement keys and tracking, wire and bus
  // optimization, sheet set-up and import ----
  // The snapping of the floating objects of every placement and move.
  TDynamicCheckDoc& GetDynamicCheck() { return *DynamicCheck; }
  // The set moved by (dx, dy) plus the shift that makes it meet a connection
  // point, then the touching points marked. Gives the step the set made (for an
  // empty set, which nothing moves, the step asked), so that whoever follows the
  // set follows where it is, not where it was asked to be.
  TPoint MoveFloatingSet(TToldanDataBase& set, std::int32_t dx, std::int32_t dy);
  // The keys a running tool receives: Tab, Esc, Space, Shift+Space, Backspace.
  void EditPlacingDefaults();
  void EscapePlacement();
  void RotatePlacing();
  void CycleCornerMode();
  void DeleteLastSegment();
  // The canvas's cursor (-1 none); the cross-hair takes the preferences' style.
  void SetCanvasCursor(std::int32_t cursor);
  // Edit states 16, 17 and 8, the system pointer hidden over the canvas.
  void StartCreateSheetFromSymbol();
  void StartUpDownHierarchy();
  void StartBreakWireBus();
  // Tool 49: a sheet symbol made for a sheet follows the cursor by its top-left corner.
  void StartPlacePreparedSheetSymbol(TSheetSymbol* symbol);
  void TrackPreparedSheetSymbol();
  // Its click: the symbol placed at the cursor as one undo step; the tool ends.
  void PlacePreparedSheetSymbol();
  void PutPreparedSheetSymbol();
  // A single pasted sheet entry slides along the edge of the symbol under the
  // cursor; a moved one along its own symbol's edge only.
  void TrackPastedSheetEntry();
  void TrackMovedSheetEntry();
  // Degrees (0 .. 360) of the direction from the centre to the point.
  static double AngleOfPoint(const TPoint& point, const TPoint& centre);
  // A rectangle's grip 0..7 (corner 1, (c1.x, mid y), (c1.x, c2.y), (mid x, c2.y),
  // corner 2, (c2.x, mid y), (c2.x, c1.y), (mid x, c1.y)) moved to `s`: the corners
  // a and b change as the grip takes them along; another grip changes nothing.
  static void MoveBoxGrip(std::int32_t grip, TPoint& a, TPoint& b, const TPoint& s);
  // The sheet symbol carried by tool 49 (not owned).
  TSheetSymbol* PreparedSheetSymbol = nullptr;

  // Bus optimization (the wire twin is OptimizeWires of WireOptimize.h): the
  // buses that replace the given ones and the sheet buses they touch; the given
  // list gains the touched sheet buses (all to delete); count grows by the
  // records the commit writes.
  std::vector<std::unique_ptr<TBus>> OptimizeBuses(std::vector<TBus*>& buses, std::int32_t& count);
  // The first n of toDelete recorded as added (addMode 1) or moved by the offsets,
  // then every one recorded deleted and deleted from the sheet, then copies of the
  // result added and recorded; every record carries the group value.
  void CommitOptimizedWires(std::vector<TWire*>& toDelete, std::vector<std::unique_ptr<TWire>>& result,
                            std::int32_t dx, std::int32_t dy, std::int32_t group, std::int32_t n,
                            std::uint8_t addMode);
  void CommitOptimizedBuses(std::vector<TBus*>& toDelete, std::vector<std::unique_ptr<TBus>>& result,
                            std::int32_t dx, std::int32_t dy, std::int32_t group, std::int32_t n,
                            std::uint8_t addMode);
  // The component stands at its new place: a wire segment holding exactly two of
  // its shown part's pins (strictly inside, within the visible window) loses the
  // stretch between them; the component is recorded as added (placed 1) or moved.
  void CutWiresUnderComponent(TSchComponent* component, std::int32_t dx, std::uint8_t placed, std::int32_t dy);
  void OptimizeSheetWires();
  void OptimizeSheetBuses();
  // Sheet set-up and import; nothing recorded for undo.
  void ApplyCustomSheetSize();
  bool LoadSheetTemplate(std::uint8_t useSettings);
  void LiftImportedTexts();
  void OptimizeSheetWiring();
  // The characters of line before its first "|" into field, line keeping what
  // follows it; true when the field is not empty.
  static bool TakeField(std::string& line, std::string& field);
  // Appends the components whose designator equals it, letter case ignored.
  void FindComponentsByDesignator(const std::string& designator, std::vector<TSchComponent*>& list) const;

 private:
  std::unique_ptr<TDynamicCheckDoc> DynamicCheck = std::make_unique<TDynamicCheckDoc>();
  // ---- end of the snapping, keys, optimization and set-up block ----

  // ---- engineering changes (ECO) and the symbol editor round trip ----
 public:
  // One change record of an ECO file applied to this sheet: each takes the
  // record's argument line (fields split at "|") and appends at most one line to
  // the report file at reportPath (made when missing). False only when the report
  // could not be written, which ends the reading of the file.
  bool EcoAddComponent(const std::string& arguments, const std::string& reportPath);
  bool EcoDeleteComponent(const std::string& arguments, const std::string& reportPath);
  bool EcoModifyDesignator(const std::string& arguments, const std::string& reportPath);
  bool EcoModifyComment(const std::string& arguments, const std::string& reportPath);
  bool EcoSwapFootprint(const std::string& arguments, const std::string& reportPath);
  bool EcoModifyNetName(const std::string& arguments, const std::string& reportPath);
  // Appends the line and a line break to the file, making it first when missing.
  static bool AppendReportLine(const std::string& reportPath, const std::string& line);
  // The symbol editor round trip. "Open Symvar": the one selected component goes
  // into the temporary library beside the program, the blocks name it, the editor
  // is woken (WM_USER+1) or started, and the main window's controls lock until its
  // answer. Nothing, and nothing locked, for another selection, an empty library
  // reference or a text too long for its block.
  void OpenSymvar1Click();
  bool PrepareSymbolRoundTrip(const TSchComponent& component);
  // 1 unlocks, 0 locks: the main window's toolbars, panes and menus, the edit
  // popup's items, and this canvas's mouse (FrameAlive).
  void SetWorkspaceEnabled(std::uint8_t enabled);
  // The edited part back onto this sheet. activeSheet 1 (the sheet that started
  // the trip): the selection, after offering every component of its library part,
  // replaced only while locked, and unlocked. activeSheet 0: the selection is
  // cleared and the components of the edited component's library and library
  // reference replaced. Location, orientation, designator and comment stay.
  void ReplaceFromSymbolEditor(const TSchComponent* part, const TSchComponent* edited, std::uint8_t activeSheet);
  // The temporary library's path, and the one this frame's open trip wrote (empty
  // while none is open).
  static std::string SymbolTripPath();
  const std::string& GetOpenSymbolTrip() const { return OpenTripPath; }
  // The trip ends: its file removed when asked, the controls unlocked.
  void CloseSymbolTrip(bool removeFile);
  // The symbol editor's program (tests); empty: "Symvar" in the program folder.
  std::string SymvarProgram;
  // Edit Part: the selected components (all of one library reference) replaced
  // by a part chosen in the library browser, keeping place, orientation and
  // mirroring; the undo log is emptied when anything was replaced.
  void EditPart1Click();
  // Add FootPrint: the typed name added to each selected component and made its
  // first footprint; one undo step.
  void AddFootPrintClick();
  // EditComment: the typed comment given to each selected component; one undo step.
  void EditComment1Click();
  // The library browser on the offered component (true for OK, the chosen part
  // in it); the main window supplies it. Unset, no part can be chosen.
  std::function<bool(TSchComponent& part)> BrowseForPartHook;
  // Replace the footprint name and the comment dialogs (tests): true for OK.
  std::function<bool(std::string& name)> AddFootprintDialogHook;
  std::function<bool(std::string& comment)> CommentDialogHook;

 private:
  void ReplaceComponentBody(TSchComponent& target, const TSchComponent& part);
  void ReplaceKeepingPlace(TSchComponent& target, const TSchComponent& chosen);
  std::string OpenTripPath;
  std::optional<platform::SharedBlock> TripNameBlock;
  std::optional<platform::SharedBlock> TripPathBlock;
  std::optional<platform::SharedBlock> TripFlagBlock;

 public:
  // ---- end of the ECO and round trip block ----

  // ---- delete, snapshot, copy, paste and paste array ----
 public:
  // Flag 1: every selected object recorded with a full copy before an in-place change.
  void RecordSelectionSnapshot(std::uint8_t flag);
  // The point a set hangs on the cursor by: of its first kind's first object.
  TPoint GetSetReferencePoint(const TToldanDataBase& set) const;
  // After a paste added copies of the clipboard: the clipboard objects take their
  // ids and are recorded as added, in one undo step.
  void RecordPastedObjects();
  // The paste array with the given settings (the plain command keeps one setup
  // for the whole run); its three steps.
  void PasteArray(TArraySetup& setup);
  static TArraySetup& SharedArraySetup();
  std::unique_ptr<TToldanDataBase> BuildArrayCopies(const TArraySetup& setup);
  void PlaceArrayCopies(TToldanDataBase& copies, const TArraySetup& setup);
  void CommitArrayCopies(TToldanDataBase& copies, const TArraySetup& setup);
  // Replaces the paste array dialog (tests): true for OK, with the setup edited.
  std::function<bool(TArraySetup& setup)> PasteArrayDialogHook;
  // The clipboard's reference point: set by copy, by the click after it, and
  // moved with the cursor while pasting. The workspace's, as the clipboard is,
  // so that a copy pastes at the cursor in every sheet; the frame's own without one.
  TPoint OwnPasteAnchor{0, 0};
  TPoint* PasteAnchor = &OwnPasteAnchor;
  // The edit popup's items set for the selection and the canvas's popup chosen.
  void UpdateEditPopupMenu();
  // The popup the canvas shows on a right click: 0 none, 1 the edit popup, 2 the
  // popup of the empty canvas.
  std::uint8_t CanvasPopup = 0;

 private:
  bool PastedEntry = false;
  // ---- end of the delete, copy and paste block ----

  // ---- break wire or bus, align the selection ----
 public:
  // The first wire (bus) of the sheet with a segment holding the point within the
  // tolerance of its width; its selected segment becomes the hit one. Nil for none.
  TWire* FindWireAt(const TPoint& point);
  TBus* FindBusAt(const TPoint& point);
  // Replaces the line by the part before the break mark and the part after it,
  // one undo step of three records.
  void BreakWire(TWire* wire);
  void BreakBus(TBus* bus);
  // Mode 1 left, 2 right, 3 horizontal centre, 4 top, 5 bottom, 6 vertical
  // centre, 7 to the grid (nothing moves); record 1 snapshots the selection first.
  void AlignSelection(std::int16_t mode, std::uint8_t record);
  // Replaces the align dialog (tests): true for OK, with the two modes (0 no
  // change, 1 left / top, 2 centre, 3 right / bottom) and the grid flag written.
  std::function<bool(std::int32_t& horizontal, std::int32_t& vertical, std::uint8_t& toGrid)> AlignDialogHook;
  const TShortMark& GetBreakMark() const { return BreakMark; }

 private:
  // The clicked point in the sheet: on the snap grid and inside the sheet.
  TPoint BreakPoint(TPoint point) const;
  TShortMark BreakMark;
  bool BreakOnWire = true;  // the first click found a wire (else a bus)
  std::int32_t BreakFirstId = 0;
  std::int32_t BreakFirstSegment = 0;
  std::int32_t BreakSecondId = 0;
  std::int32_t BreakSecondSegment = 0;
  // ---- end of the break and align block ----

  // ---- popup captions, pin display toggles and the main window's edit items ----
 public:
  // The items of the popup of the empty canvas (OtherPopupMenu), the place, view
  // and align popups at the cursor (PlaceMenue, ViewMenu, AlignMenu) and the older
  // PopupMenu1, in form order; Parent names the menu or the submenu item.
  std::vector<TSchMenuItemState> FramePopupItems;
  // An item of any of the frame's popups by its form name (the edit popup's also
  // by its caption); nil when there is none.
  TSchMenuItemState* FindPopupItem(const std::string& name);
  // The captions of every popup item from the interface language's caption table;
  // a missing table is named once in a message and every caption stays.
  void SetActiveLanguage();
  // The edit popup opens: captions, then the two pin toggles offered for the first
  // selected component's first pin.
  void EditPopupMenuPopup();
  // The pin toggles: every pin of every part of each selected component shows (the
  // item offers to show) or hides its designator or name; one undo step.
  void DisplayDesignatorClick();
  void DisplayNameClick();
  // The texts the toggles offer (caption ids 1644, 1634, 1645, 1635).
  std::string ShowDesignatorCaption = "Show Pin Designator";
  std::string HideDesignatorCaption = "Hide Pin Designator";
  std::string ShowNameCaption = "Show Pin Name";
  std::string HideNameCaption = "Hide Pin Name";
  // The main window's edit, align, view and paste items by their action names as
  // UpdateEditMenus last set them; SwitchMenuItem (the main window's) switches one.
  std::map<std::string, bool> EditMenuStates;
  std::function<void(const std::string& name, bool enabled)> SwitchMenuItem;

 private:
  void BuildPopupItems();
  void TogglePinTexts(bool designator);
  // ---- end of the popup captions and pin toggles block ----
 public:

 public:
  // ---- mouse input: the widget forwards the canvas's events (pixels, y down) ----
  void imgSchPCBFrameMouseDown(TSchButton button, TSchShift shift, std::int32_t x, std::int32_t y);
  void imgSchPCBFrameMouseMove(TSchShift shift, std::int32_t x, std::int32_t y);
  void imgSchPCBFrameMouseUp(TSchButton button, TSchShift shift, std::int32_t x, std::int32_t y);
  void TimerofDbClickTimer();
  // A running tool redraws what follows the cursor after the view moved.
  void TrackTool();
  // No tool armed and no command under way (nothing carried, dragged, banded
  // or panned, no button held on the canvas): the window shows the sheet alone.
  // Between commands the window shows what a whole redraw of the view shows:
  // after each input the frame took (a press, a release, a key, a menu command),
  // the whole view is drawn anew when a command ended since the last settle or
  // the selection changed, since commands draw over the picture piece by piece.
  void SettleScreen();
  // Between commands, the selection highlighted over the sheet as drawn, with the
  // grips of a single selected object while they are shown (Redraw's last step).
  void ShowSelection();
  bool BetweenCommands() const {
    return ToolMode == 0 && EditState == 0 && LeftDown == 0 && Carrying == 0 && MovePending == 0 &&
           AreaSelecting == 0 && Panning == 0 && DragPicked == 0 && CommandRectStarted == 0;
  }

  // ---- the mode bytes and flags (named as the later tools read them) ----
  std::uint8_t ToolMode = 0;
  std::uint8_t EditState = 0;
  std::uint8_t GripCode = 0;
  std::uint8_t DrawMode = 0;

  TPoint CursorPoint{0, 0};
  TPoint DownPoint{0, 0};
  TPoint PanAnchor{0, 0};
  std::int32_t ViewLeft = 0;
  std::int32_t ViewTop = 0;
  std::int32_t ViewRight = 0;
  std::int32_t ViewBottom = 0;
  TPoint MoveAnchor{0, 0};
  // The pointer's point that the carried set's place answers to: the set stands
  // where it was picked up plus the pointer's way from here (the snap's shifts
  // included, so that a set pulled onto a point leaves it as the pointer goes on).
  TPoint LastMovePoint{0, 0};
  TPoint MoveStep{0, 0};

  std::uint8_t LeftDown = 0;
  // EndPressTakenByDialog: the press's release is owed, or was run in its place.
  std::uint8_t PressTakenByDialog = 0;
  std::uint8_t ReleaseRunForDialog = 0;
  // 1 from a right press that cancelled a left-button drag until the left release.
  std::uint8_t LeftDragCancelled = 0;
  std::uint8_t PressedOnSelection = 0;
  std::uint8_t HasSelection = 0;
  std::uint8_t Carrying = 0;
  std::uint8_t MovePending = 0;
  std::uint8_t MoveStarted = 0;
  std::uint8_t WarpPending = 0;
  std::uint8_t PendingRotations = 0;
  // The designator and comment places of the carried components before their
  // first pending turn (a turn lays them out anew): what a cancel or an undo
  // of the carry gives back.
  struct TCarriedTextPlaces {
    std::int32_t Id = 0;
    TPoint DesignatorAt{0, 0};
    TPoint CommentAt{0, 0};
  };
  std::vector<TCarriedTextPlaces> CarriedTextPlaces;
  // The carried components as they stood before the carry, kept at the first
  // mirror while carrying (a mirror cannot be replayed by moves and turns): the
  // drop records them as changed, a cancel puts them back.
  std::vector<std::shared_ptr<TSchComponent>> CarriedOriginals;
  void KeepCarriedOriginals();
  void MirrorSelection(std::uint8_t axis);
  // What SettleScreen saw last.
  bool SettledBetweenCommands = true;
  std::int32_t SettledSelectionCount = 0;
  TRect SettledSelectionBox{0, 0, 0, 0};
  void KeepCarriedTextPlaces();
  // The kept places of the component with this id, moved by the offset; false when none are kept.
  bool CarriedTextPlacesOf(std::int32_t id, TPoint offset, TPoint& designator, TPoint& comment) const;
  std::uint8_t GripsShown = 0;
  std::uint8_t DragPicked = 0;
  std::uint8_t AreaSelecting = 0;
  std::uint8_t Panning = 0;
  std::uint8_t PanMoved = 0;
  std::uint8_t ToolWasRunning = 0;
  std::uint8_t AutoPanArmed = 0;
  // A mouse button is down, as the canvas's last mouse event said: the edge pan
  // then follows the pointer beyond the drawing area's edges.
  std::uint8_t ButtonHeld = 0;
  // The pointer has stood inside the drawing area clear of its edge bands since
  // the edge pan was armed (or the arrow keys move it): only then does the pan
  // follow it into a band. A tool armed from a menu item that drops over the
  // canvas's top band leaves the pointer there without the user aiming at it.
  std::uint8_t EdgePanReady = 0;
  std::uint8_t LastArrowKey = 0;
  std::uint8_t AutoPanStyle = 1;

  std::int32_t ReplaceCount = 0;
  std::int32_t SheetUnits = 0;
  std::uint8_t CornerMode = 1;
  std::uint8_t LegOrder = 0;
  std::int32_t SnapGridIndex = 0;
  std::int32_t VisibleGridIndex = 0;

  // The rubber rectangle of the area commands (between the two clicks).
  std::uint8_t CommandRectStarted = 0;
  TPoint CommandRectCorner1{0, 0};
  TPoint CommandRectCorner2{0, 0};

  // The document window's handle (the widget the frame lives in), for the
  // commands that ask about their window.
  void* WindowHandle = nullptr;

  // ---- placement tools: starters, clicks, finish and the feedback of each tool ----
  // Each starter arms its tool on the default object of its kind (the workspace's
  // default primitives), which the tool positions, edits and numbers in place; the
  // sheet receives copies. Nothing without an attached sheet.
  void StartBusTool();
  void StartBusEntryTool();
  void StartPartTool();
  void StartJunctionTool();
  void StartPowerPortTool();
  void StartWireTool();
  void StartNetLabelTool();
  void StartPortTool();
  void StartSheetSymbolTool();
  void StartSheetEntryTool();
  void StartNoERCTool();
  void StartTextTool();
  void StartArcTool();
  void StartEllipticalArcTool();
  void StartEllipseTool();
  void StartPieTool();
  void StartRectangleTool();
  void StartRoundRectangleTool();
  void StartPolygonTool();
  void StartLineTool();
  // A copy of the component becomes the part tool's object; nothing when either is nil.
  void StartPartPlacement(const TSchComponent* component, const TSchPlacePartForm* form);
  // The click steps of the tools (ToolClick calls them; they read CursorPoint).
  void ClickBus();
  void ClickBusEntry();
  void ClickPart();
  void ClickJunction();
  void ClickPowerPort();
  void ClickWire();
  void ClickNetLabel();
  void ClickArc();
  void ClickEllipticalArc();
  void ClickEllipse();
  void ClickPie();
  void ClickLine();
  void ClickRoundRectangle();
  void ClickRectangle();
  void ClickPolygon();
  void ClickText();
  void ClickPort();
  void ClickSheetSymbol();
  void ClickSheetEntry();
  void ClickNoERC();
  void ContinueWire();
  void ContinueBus();
  void FinishPolygon();
  // The mouse-move step of each tool.
  void TrackWire();
  void TrackBus();
  void TrackBusEntry();
  void TrackPart();
  void TrackJunction();
  void TrackPowerPort();
  void TrackNetLabel();
  void TrackArc();
  void TrackEllipticalArc();
  void TrackEllipse();
  void TrackPie();
  void TrackLine();
  void TrackRoundRectangle();
  void TrackRectangle();
  void TrackPolygon();
  void TrackText();
  void TrackPort();
  void TrackSheetSymbol();
  void TrackSheetEntry();
  void TrackNoERC();
  // A net label or power port follows the cursor onto the tool's point near it
  // (else the cursor's snapped point), connected to a point found, and is drawn.
  template <class Symbol, class Draw>
  void TrackAttachedSymbol(Symbol& symbol, std::uint8_t tool, Draw draw);
  // The rubber path's width for the object's width index (nil: the default).
  static std::int32_t GetWireDrawWidth(const TWire* wire);
  static std::int32_t GetBusDrawWidth(const TBus* bus);
  // Rounded to the snap grid when snapping is on, then clamped into the sheet.
  TPoint SnapToGrid(const TPoint& point) const;
  // The far end of the rubber path moved by a shift, both legs rebuilt.
  void ShiftWireEnd(std::int32_t dx, std::int32_t dy);
  void ShiftBusEnd(std::int32_t dx, std::int32_t dy);
  // The front image repaired over the component's part and texts.
  void RefreshComponentArea(const TSchComponent& component);
  // The next name after a placement: the trailing decimal run plus the step, without
  // leading zeros; no trailing digits, or a run that does not fit 32 bits, unchanged.
  static std::string StepName(std::string_view name, std::int32_t step);

  std::uint8_t ToolStarted = 0;
  std::uint8_t ToolStage2 = 0;
  std::uint8_t ToolStage3 = 0;
  std::uint8_t ToolStage4 = 0;
  std::uint8_t BusAdded = 0;
  std::uint8_t WireAdded = 0;
  std::uint8_t LineLegShown = 0;
  TPoint ToolAnchor{0, 0};
  TPoint ToolEnd{0, 0};
  TBus* PlacingBus = nullptr;
  TBusEntry* PlacingBusEntry = nullptr;
  TJunction* PlacingJunction = nullptr;
  TPowerPort* PlacingPowerPort = nullptr;
  TWire* PlacingWire = nullptr;
  TNetLabel* PlacingNetLabel = nullptr;
  TPort* PlacingPort = nullptr;
  TSheetSymbol* PlacingSheetSymbol = nullptr;
  TSheetEntry* PlacingSheetEntry = nullptr;
  TNoERC* PlacingNoERC = nullptr;
  TText* PlacingText = nullptr;
  TArc* PlacingArc = nullptr;
  TEllipticalArc* PlacingEllipticalArc = nullptr;
  TElliptical* PlacingEllipse = nullptr;
  TPieChart* PlacingPie = nullptr;
  TRectangle* PlacingRectangle = nullptr;
  TRoundRectangle* PlacingRoundRectangle = nullptr;
  TPolygon* PlacingPolygon = nullptr;
  TLine* PlacingLine1 = nullptr;
  TLine* PlacingLine2 = nullptr;
  std::shared_ptr<TSchComponent> ScratchComponent;
  const TSchPlacePartForm* PlacePartForm = nullptr;
  TSheetSymbol* EntryHostSymbol = nullptr;
  // The legs of the rubber path of the wire and bus tools.
  std::shared_ptr<TWireSeg> RubberWireSeg1;
  std::shared_ptr<TWireSeg> RubberWireSeg2;
  std::shared_ptr<TBusSeg> RubberBusSeg1;
  std::shared_ptr<TBusSeg> RubberBusSeg2;

 private:
  // The rubber path of the wire and bus tools on either kind.
  void StartRubberTool(std::uint8_t code);
  void TrackRubberPath(std::uint8_t code);
  void ShiftRubberEnd(std::uint8_t code, std::int32_t dx, std::int32_t dy);
  void ClickRubberPath(std::uint8_t code);
  void ContinueRubberPath(std::uint8_t code);
  symvar::TSchfigParameter* BeginTool(std::uint8_t code);
  void ArmTool(std::uint8_t code);
  symvar::TSchfigParameter* DefaultObjects() const;
  TSchUserSettings* UserSettings() const;
  std::int32_t AutoIncrementStep() const;
  // Draws onto the front image (what follows the cursor) and shows it.
  void DrawOnFront(const std::function<void(platform::Canvas&, const TSchPCBView&)>& draw);
  // The electrical point of the sheet near the cursor for an object of the kind, or
  // the cursor on the grid; the owner kind, id and sub-id of a hit.
  bool FindToolPoint(std::uint8_t kind, TPoint& point, std::uint8_t& ownerKind, std::int32_t& ownerId,
                     std::int32_t& subId) const;
  void MoveCrossTo(const TPoint& point);
  // The warped mouse pointer for the handles of the graphic tools.
  void WarpPointerTo(const TPoint& point);
  board::TCreatDrawFigData& PathData();
  // The hot-spot finder: the registration of the kind's object with the sheet, the
  // shift that brings a floating pin onto a connection, the marks, the end.
  void HotSpotsStart(std::uint8_t kind);
  bool HotSpotsShift(TPoint& shift);
  void HotSpotsMark(platform::Canvas* canvas);
  void HotSpotsClear();
  void CommitFinishedWire();
  void EndRunningTool();
  void FinishEditState();
  std::shared_ptr<board::TCreatDrawFigData> Path;

 public:
  // ---- mouse dispatch, click selection, grips, in-place text, selection
  // commands and the undo entry ----
  // The left-press steps: a press with no tool, no edit command and no Shift, and
  // a press by the pending edit command.
  void LeftDownIdle(TSchShift shift, std::int32_t x, std::int32_t y);
  void LeftDownEditState(TSchShift shift, std::int32_t x, std::int32_t y);
  // The move steps without a tool: by the pending edit command, and the idle drag
  // with the left button held.
  void TrackEditState(TSchShift shift, std::int32_t x, std::int32_t y);
  void TrackLeftDrag(TSchShift shift, std::int32_t x, std::int32_t y);
  void TrackAreaRect();
  // Hangs the selection on the cursor after a press (edit state 3).
  void PickUpSelection();
  // The click selection at a sheet point. mode 0 with editText 1 replaces the
  // selection by what lies under the point and updates the in-place editor; mode
  // 0 with editText 0 toggles what lies there and keeps the rest; mode 1 with
  // editText 0 selects every object of the sheet, with editText 1 none.
  void SelectAt(std::uint8_t mode, std::int32_t x, std::uint8_t editText, std::int32_t y);
  // The grip of the single selected object within 38 pixels of a canvas pixel
  // (y down) into GripCode (a polygon's vertex into its selected vertex); GripCode
  // stays when none is.
  void HitTestGrips(std::int32_t x, std::int32_t y);
  // The in-place editor placed over, and filled from, the single selected text.
  void PlaceTextEditor();
  // After a click: the first click on the only selected text arms it, the next
  // shows the editor when in-place editing is on; otherwise the editor hides.
  void UpdateTextEditor();
  // The edit popup menu's items to their default state.
  void ResetEditPopup();
  // 1 when every selected component has the same library reference (case ignored).
  std::uint8_t SelectedComponentsShareLibRef() const;
  void DeselectAll();
  // The area rubber rectangle started at a canvas pixel (y down), and the objects
  // inside it selected when the button comes up.
  void StartAreaRect(std::int32_t x, std::int32_t y);
  void FinishAreaSelection();
  // The properties of the selection (the click of the Change command).
  void OpenSelectionProperties();
  // One user action taken back or done again; every replayed step marks the
  // sheet modified.
  void UndoStep();
  void RedoStep();
  // A step of 0 becomes 100000.
  void SetSnapGridStep(std::int32_t step);
  TToldanDataBase* GetSheetDatabase() const { return SheetDatabase; }
  std::uint8_t IsFrameAlive() const { return FrameAlive; }
  // The Drag command: the next press picks the object to drag.
  void StartDrag();
  // The user picks one of the selected objects (flag 1: the pick stays the
  // selection). Reaches ChooserHook when set.
  void ChooseAmong(std::uint8_t flag);
  // The properties of the selected object. Reaches PropertiesHook when set.
  void ObjPropertiesClick();
  // Replace the chooser and the properties dialogs (tests; the main window until
  // its dialogs are there). The chooser works on GetSelectionSet().
  std::function<void(std::uint8_t flag)> ChooserHook;
  std::function<void()> PropertiesHook;

  // ---- find and replace ----
  // The result list of the running search belongs to the main window, which shares
  // it between the frames of every searched sheet.
  TFindTextsys* FoundTexts = nullptr;
  std::string SearchText;   // at most 255 characters
  std::uint8_t SearchWhole = 0;  // 1: the search matches whole texts
  std::string ReplaceWith;  // at most 255 characters
  // The button of the last question: 6 Yes, 7 No, 2 Cancel, 8 All.
  std::uint16_t ReplaceAnswer = 0;
  // The object drawn highlighted by the last show or replace (kind 0: none).
  std::uint8_t HighlightKind = 0;
  std::int32_t HighlightId = 0;
  // Asks the replace question at a screen position; answers 6, 7, 2 or 8. Unset, a
  // plain Yes/No/Cancel box asks.
  std::function<std::uint16_t(const std::string& question, std::int32_t x, std::int32_t y)> ReplaceQuestionHook;
  void StartFindText(std::string_view text, std::uint8_t wholeText, std::int32_t documentNumber,
                     TFindTextsys* results);
  void StartReplaceText(std::string_view text, std::string_view replacement, std::int32_t documentNumber,
                        TFindTextsys* results, std::uint8_t wholeText);
  void ShowFoundText(std::int32_t index);
  // Shows result `index` and replaces in it, ask 1 asking first, each of the
  // object's searched texts that the search finds, as it finds it.
  void ReplaceFoundText(std::int32_t index, std::uint8_t ask);
  // Every result of the document replaced without asking; one undo takes back all
  // that changed on this sheet. Returns the number of records written.
  std::int32_t ReplaceAllFoundTexts(std::int32_t documentNumber);
  // Each footprint entry equal to `oldName` (letter case ignored) becomes `newName`;
  // the changed components recorded as one step. Returns the number replaced.
  std::int32_t ReplaceFootprintText(std::string_view oldName, std::string_view newName);

  // The in-place text editor's state.
  TSchTextMemo TextMemo;
  // The edit popup menu's items (captions as the menu shows them).
  std::vector<TSchMenuItemState> EditPopupItems;
  TSchMenuItemState* FindEditPopupItem(const std::string& caption);
  // The area rubber rectangle (its first corner fixed at the press).
  TPoint AreaRectCorner1{0, 0};
  TPoint AreaRectCorner2{0, 0};
  // The canvas cursor as last set (-1 hidden, 0 default, -12 drag).
  std::int32_t CanvasCursor = 0;
  void SetCursorCode(std::int32_t cursor);
  // The cross-hair erased from the front image (repaired from the back image),
  // and drawn at its position.
  void EraseCrossHair();
  void DrawCrossHair();
  // The dotted rubber rectangle between two sheet points drawn on the front image.
  void DrawAreaOutline(const TPoint& a, const TPoint& b);
  // A copy of the sheet entry the last click picked (its id kept), for recording its move.
  std::shared_ptr<TSheetEntry> ScratchSheetEntry;

  // ---- hooks of the placement tools (bodies in FrameTools.cpp) ----
  // A left press of the running tool at a canvas pixel (y down).
  void ToolClick(std::int32_t x, std::int32_t y);
  // The running tool or the pending edit ends (the right button, Esc).
  void FinishTool();

  // ---- moving, rotating and dragging the selection, grip editing ----
  // The anchor of the selection set now, minus MoveAnchor.
  TPoint GetAnchorOffset();
  // The floating selection back where its move began (turns, then offset).
  void UndoFloatingMove();
  // The object popup's "Move" and "Rotate (90°)".
  void ObjMoveClick();
  void ObjRotateClick();
  void RotateSelection90();
  // 1: the selection floats over the sheet's other objects; 2: the clipboard.
  void PrepareHotSpots(std::uint8_t kind);
  // The floating selection (or the pasted set) moved by MoveStep and drawn.
  void TrackSelectionMove();
  // The undo step of a finished carry or direct drag.
  void RecordCarriedMove();
  void RecordSelectionMove(std::int32_t dx, std::int32_t dy, std::uint8_t reroute, std::int32_t factor);
  void RecordSelectionRotation(const TPoint& pivot, std::int32_t turns, std::int32_t factor);
  // A picked parameter text's component as it was before the text moved by
  // `offset` and took `turns` quarter turns, recorded as changed (group 1).
  void RecordPickedParameterBefore(const TPoint& offset, std::int32_t turns);
  // The Drag command: the pick at a sheet point and what follows the picked object.
  void PickForDrag(const TPoint& point);
  void CollectDragAttachments();
  // The dragged object's offset against its copy taken at the pick.
  TPoint GetDragOffset();
  void RecordDrag(std::int32_t dx, std::int32_t dy);
  void TrackDrag();
  // The point onto the nearest connection a bus (kind 1) or wire (6) end may join,
  // when the electrical grid is on.
  void SnapToConnection(TPoint& point, std::uint8_t kind);
  // Before an undo or redo: a running drag, grip edit or carry is taken back, so
  // that the replay never meets a set referring to what it frees.
  void SettleBeforeReplay();
  // A drag, grip edit or carry under way taken back, its objects where they were
  // picked up (before a replay, and before another edit command takes the
  // canvas); true when there was one.
  bool PutBackPendingEdit();
  // Before an area command takes the canvas: a paste under way, or a drag, grip
  // edit or carry, ends; the paste lets go of its snapping onto the clipboard's
  // nodes. True when the picture needs drawing afresh.
  bool EndEditBeforeAreaCommand();
  void RearmToolAfterReplay();
  // A right press during a left-button drag: the drag ends, what it moved or
  // reshaped goes back, and nothing more happens until the left release.
  void CancelLeftDrag();
  // The reference point of a set: its first object by kind.
  static TPoint AnchorOfSet(const TToldanDataBase& set);

 private:
  void CollectOnLine(TSegmentedLine& line, bool wire);
  void DrawSetOnFront(TToldanDataBase& set, std::uint8_t letter);
  // What floats in the running state (the carried selection, the dragged set)
  // drawn over a fresh picture, as the tracking draws it.
  void DrawFloating();
  void DragSheetSymbolGrip(TSheetSymbol& symbol, std::uint8_t code, const TPoint& s);

 public:
  // ---- end of the moving, dragging and grip block ----

  // ---- hooks of selection moving, dragging, grip editing, the object chooser
  // and the popup menus (bodies in FrameEditHooks.cpp) ----
  // Whether the point lies inside the box of a selected object.
  bool HitSelection(const TPoint& point);
  // The selection's reference point.
  TPoint GetSelectionAnchor();
  void PrepareHotSpots();
  void MoveSelectionBy(std::int32_t dx, std::int32_t dy);
  // Edit states 3 (move) and 7 (drag): the press and the move step.
  void MoveStatePress(TSchShift shift, std::int32_t x, std::int32_t y);
  void TrackMoveState(TSchShift shift, std::int32_t x, std::int32_t y);
  void DragStatePress(TSchShift shift, std::int32_t x, std::int32_t y);
  void TrackDragState();
  // Edit state 2 (paste): the clipboard follows the cursor; the press commits it.
  void TrackPasteState();
  void DrawFloatingPaste();
  void CommitPaste();
  // Edit state 1 (copy): the press gives the clipboard's reference point.
  void SetClipboardReference(const TPoint& point);
  void FinishSelectionMove();
  void ClearHotSpots();
  // The grips of the single selected object; reshaping by one, recorded at release.
  void DrawGrips();
  void DragGrip();
  void RecordGripEdit();
  void CancelEditState();
  // The edit popup enabled as the selection allows; the main window's edit items.
  void PrepareEditPopup();
  void UpdateEditMenus();
  void DeleteSelectionClick();
  void BreakWireBusClick();
  void TrackBreakMark();
  void CreateSheetFromSymbolClick();
  void HierarchyClick();
  void RotateSelectionAboutPoint(const TPoint& point);
  // The screen area of a set's objects repaired from the back image.
  void RefreshSetArea(TToldanDataBase& set);

  // ---- the frame's menu commands: edit-command starters, document options,
  // templates, the quick component list, the sheet just opened ----
 public:
  // Edit states 3 (move), 5 (delete by click) and 6 (properties by click), armed
  // for the next click; nothing without a sheet. RotateGroup1Click arms 18 (the
  // selection turns about the next click).
  void StartMove();
  void StartDeleteByClick();
  void StartChangeByClick();
  // After a zoom: with a selection and a tool, a pending edit command or the left
  // button held, the pointer goes to the selection's upper left corner.
  void KeepCursorOnSelection();
  // The sheet options dialog. A sheet file (".Toldan") whose orientation or size
  // style changed loads its template again, otherwise its title block only shows
  // the parameter values again; a template document never reloads.
  void DocumentOptions();
  // The template file folder + name onto the sheet (the old one removed first).
  void SetTemplateFile(const std::string& folder, const std::string& name);
  // The sheet written as a template file; the flag goes to the saver.
  void SaveAsTemplate(const std::string& folder, const std::string& name, std::int32_t flag);
  // The sheet's components in the quick component list of the outside library.
  void SimpleBillOfMaterials();
  // The unit system of the sheet switched; SheetUnits follows.
  void ToggleUnits();
  // After a sheet was opened: with components on it, the connection dots of the
  // power ports, ports and sheet entries set again, the bus entries' dots hidden
  // and every pin of a shown part laid out anew. Redraws in any case.
  void PrepareOpenedSheet();
  // The popup "PlaceMenue", "ViewMenu" or "AlignMenu" at the mouse pointer, its
  // captions read again; the chosen item runs after it closed.
  void ShowShortcutMenu(const std::string& name);
  // ---- end of the menu commands block ----

 public:
  // ---- property dialogs of the sheet's objects, the properties, delete and
  // align commands of the object popup (bodies in FrameProperties.cpp) ----
  // One dialog per kind, shown modally on the object itself (OK writes into it);
  // an OK marks the sheet modified. The Properties command records each object
  // before its dialog opens; Tab on a running tool edits the tool's default
  // object and records nothing.
  void EditParameterText(TParameterText& text);
  void EditText(TText& text);
  void EditComponentComment(TText& comment);
  void EditDesignatorText(TText& text);
  void EditArc(TArc& arc);
  bool EditComponent(TSchComponent& component, bool several);
  void EditEllipticalArc(TEllipticalArc& arc);
  void EditEllipse(TElliptical& ellipse);
  void EditPie(TPieChart& pie);
  void EditRectangle(TRectangle& rectangle);
  void EditRoundRectangle(TRoundRectangle& rectangle);
  void EditPolygon(TPolygon& polygon);
  void EditLine(TLine& line);
  void EditBus(TBus& bus);
  void EditBusEntry(TBusEntry& entry);
  void EditJunction(TJunction& junction);
  void EditPowerPort(TPowerPort& port);
  void EditWire(TWire& wire);
  // The dialog works on a copy, copied back on OK; true for OK.
  bool EditNetLabel(TNetLabel& label, bool several);
  void EditSheetSymbol(TSheetSymbol& symbol);
  void EditPort(TPort& port);
  void EditNoERC(TNoERC& mark);
  // The entry put back on the edge of its symbol that its side names.
  void EditSheetEntry(TSheetEntry& entry);
  // Every component whose comment equals the old one (case ignored) takes the
  // edited comment's string; one undo step with the edited comment's record.
  void ReplaceSameComments(const std::string& oldComment, const TText& edited);
  // The target takes the source's comment, footprints and parameters.
  static void CopyComponentProperties(TSchComponent& target, const TSchComponent& source);
  // The first selected component's properties to every other selected one.
  void SpreadComponentProperties();
  // The popup's Delete, the four alignments and the main window's Align Objects.
  void ObjDeleteClick();
  void ObjLeftClick() { Align(1, 1); }
  void ObjRightClick() { Align(2, 1); }
  void ObjTopClick() { Align(4, 1); }
  void ObjBottomClick() { Align(5, 1); }
  void AlignObjectsDialog();

  // The choices of the Align Objects dialog: horizontal 0 no change, 1 left,
  // 2 centre, 3 right; vertical 0 no change, 1 top, 2 centre, 3 bottom.
  struct TAlignChoice {
    std::int32_t Horizontal = 0;
    std::int32_t Vertical = 0;
    bool ToGrid = false;
  };
  // Each dialog's answer: an entry that is set replaces the editor's dialog
  // (tests; the Align Objects choices until their dialog is there); it edits
  // the object and gives true for OK.
  struct TPropertyDialogs {
    std::function<bool(TParameterText&)> ParameterText;
    std::function<bool(TText&)> Text;
    // A component's comment or designator, a sheet symbol's name or file name,
    // with the parameter name ("Comment", "Designator").
    std::function<bool(TText&, const std::string&)> TextParameter;
    std::function<bool(TArc&)> Arc;
    std::function<bool(TSchComponent&, bool)> Component;
    std::function<bool(TEllipticalArc&)> EllipticalArc;
    std::function<bool(TElliptical&)> Ellipse;
    std::function<bool(TPieChart&)> Pie;
    std::function<bool(TRectangle&)> Rectangle;
    std::function<bool(TRoundRectangle&)> RoundRectangle;
    std::function<bool(TPolygon&)> Polygon;
    std::function<bool(TLine&)> Line;
    std::function<bool(TBus&)> Bus;
    std::function<bool(TBusEntry&)> BusEntry;
    std::function<bool(TJunction&)> Junction;
    std::function<bool(TPowerPort&)> PowerPort;
    std::function<bool(TWire&)> Wire;
    std::function<bool(TNetLabel&, bool)> NetLabel;
    std::function<bool(TSheetSymbol&)> SheetSymbol;
    std::function<bool(TPort&)> Port;
    std::function<bool(TNoERC&)> NoERC;
    std::function<bool(TSheetEntry&)> SheetEntry;
    std::function<bool(TAlignChoice&)> Align;
  };
  TPropertyDialogs PropertyDialogs;

  // ---- the sheet as one page of the main window's PDF document ----
  // The view fitted to the whole sheet, a page titled with the sheet's file name
  // without extension drawn through the sheet renderer, then the frame redrawn.
  // Nothing without an attached sheet.
  void DrawSheetToPdf(output::TPDF& pdf);
  // ---- end of the PDF block ----

  // ---- cross-probing with the board editor, the find-all-same commands, the
  // complete-net hand-over and the popup's Cancel ----
  // The block holding the designator (its size counts the closing zero), the
  // message that wakes the other editor, and the board editor's window.
  static constexpr const char* kCrossProbeBlock = "SPFINDCOMP";
  static constexpr std::size_t kCrossProbeBlockSize = 512;
  static constexpr std::uint32_t kCrossProbeMessage = 1024 + 4;
  static constexpr const char* kBoardMainClass = "TMainForm";
  static constexpr const char* kBoardMainCaption = "Brevan2.0";
  // The single selected component's designator to the board editor through the
  // shared block, then the probe message; nothing unless exactly one object, a
  // component, is selected, the board editor runs and the designator fits the
  // block with its closing zero.
  void CrossProbeToBoard();
  void SendCrossProbe() { CrossProbeToBoard(); }
  void FindCompInPcbClick() { CrossProbeToBoard(); }
  // With no edit pending and no tool running, and a designator that is not empty:
  // the list becomes the sheet's components of that designator (letter case
  // ignored) in sheet order. Otherwise the list stays as it is.
  void ListComponentsByDesignator(const std::string& designator, std::vector<TSchComponent*>& list) const;
  // The listed components become the selection (the former one deselected) and
  // the view is fitted to them; nothing for an empty list.
  void SelectComponents(const std::vector<TSchComponent*>& list);
  // The sheet's components of the single selected component's library reference
  // or comment (letter case ignored) become the selection.
  void FindAllCompsSameLibRef1Click();
  void FindAllCompsSameComment1Click();
  // Every selected object deselected, the selection emptied.
  void Cancel1Click();
  // The program window's link socket, whose own incoming sends are answered while
  // the probe waits for the board editor; nil sends without it.
  platform::QtLinkListener* LinkListener = nullptr;
  // ---- end of the cross-probe block ----

 private:
  std::string DialogLanguage() const;
  // The frame's common steps around one dialog: auto-pan off while it is open,
  // the sheet marked modified on OK; gives whether OK was pressed.
  bool RunPropertyDialog(const std::function<bool()>& show);
  // A modal window that opened while the left button was down (a double click's
  // properties, the chooser of a press) took the button's release with it: noted
  // here, and the release run in its place once the press or the timer that
  // opened the window is done (ReleaseTakenPress), so that the sheet is drawn
  // whole, its selection with it. A release that still comes later is passed by.
  void EndPressTakenByDialog();
  void ReleaseTakenPress(std::int32_t x, std::int32_t y);
  bool ShowTextParameter(TText& text, const char* name);
  // The default object of the running tool into its dialog (Tab).
  void EditToolDefaults();

 private:
  void ResizeImages(std::int32_t width, std::int32_t height);
  void ZoomBy(double factor, bool aboutCentre, const platform::CanvasPoint* pointer);
  // The canvas's drawing area on the desktop (pixels, right and bottom excluded).
  platform::CanvasRect DrawingAreaRect() const;
  // EdgePanReady set once a mouse move puts the pointer (canvas pixels) inside the
  // drawing area clear of its edge bands.
  void NoteEdgePanPointer(std::int32_t x, std::int32_t y);
  // The four view ints into View (SetViewArea) at the canvas size.
  void ShowViewWindow();
  // The window of the present size put at a left edge (a top edge) and held
  // inside the sheet, the right (top) edge winning when the sheet is smaller.
  void PlaceWindowX(std::int32_t left);
  void PlaceWindowY(std::int32_t top);
  void NotifyWhole();
  std::int32_t SnapStep() const;

  TSchFrameHost NoHost;
  TSchFrameHost* Host = &NoHost;

  TSchPCBView View;
  std::unique_ptr<QImage> BackBuffer;
  std::unique_ptr<QImage> WindowImage;
  std::unique_ptr<platform::QtCanvas> BackCanvas;
  std::unique_ptr<TToldanDataBase> SelectionSet;
  std::unique_ptr<TToldanDataBase> DragSet;
  std::unique_ptr<TToldanDataBase> EditSnapshot;
  std::unique_ptr<TCommandManger> UndoLog;
  std::unique_ptr<TUndoRedoOperateObject> UndoPlayer;
  std::unique_ptr<TCursorCross> CursorCross;
  TPrintParameter PrintSettings;
  std::unique_ptr<QTimer> TimerofDbClick;
  std::unique_ptr<QTimer> DragScreenTimer;

  TToldanDataBase* SheetDatabase = nullptr;
  TFilesystem* Workspace = nullptr;
  TToldanDataBase* ClipboardSet = nullptr;
  TSchPCBView* PanView = nullptr;
  QImage* PanBitmap = nullptr;
  const std::vector<std::unique_ptr<TErrorInfo>>* MessageList = nullptr;

  std::uint8_t FrameAlive = 0;
  std::uint8_t DocumentAttached = 0;
  std::uint8_t InputEnabled = 1;
  std::int32_t UndoBudget = 5000;

  TSchScrollBar sbLeftRight;
  TSchScrollBar sbUpDown;
};

}  // namespace schematic
