#pragma once
// The controller of one open board (TImgBrevanFrame): it owns the board's
// databases, undo logs, router, online checker, view transforms, cursor, back
// image and move box, and carries out what its window forwards to it. The Qt
// widget of a document window holds no state of its own: it forwards mouse,
// key, scroll and resize events here, shows the front image (WindowImage) in its
// paint event, mirrors the scroll bars and layer tabs kept here, and is told
// through TFrameHost when to repaint or re-read them.
//
// Drawing goes through the platform canvas: the board is drawn into the back
// image (BackBuffer) and copied, whole or in rectangles, into the front image;
// rubber bands are drawn into the front image with the XOR raster modes. The
// frame moves the mouse pointer through the cursor service and asks through the
// message-box interface.
//
// The methods are spread over several sources by concern:
//   ImgBrevanFrame.cpp   construction, binding to the settings holder, destruction,
//                        resizing, timers
//   FrameView.cpp        the drawing context, whole-board redraw, back-image
//                        restores, cursor colour and limits, display switches,
//                        conversions between board, window and desktop
//   FrameExtents.cpp     view extents, the zoom window, scroll bars, zooms,
//                        scrolling and panning, the grid snap of the cursor
//   FrameDocument.cpp    reading and saving a native board
//   FrameUndo.cpp        committing the pending log, undo and redo
//   FrameProbe.cpp       cross-probing with the schematic editor, ECO hooks
//   FrameViaTool.cpp     the via tool and the via's clearance test
//   FrameRouteTools.cpp  the route and line tools (the router module routes)
//   FrameRoutePopup.cpp  the track popup's items and the object popup's route starts
//   FrameConnectionTool.cpp  the connection tool and the merging of nets
//   FramePopups.cpp and the input sources: canvas input, selection, popups,
//                        status texts and layer tabs
//
// Keep this header lean: many sources include it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/editor/frame/PopupMenus.h"
#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"

class QAbstractItemView;
class QAction;
class QComboBox;
class QDialog;
class QImage;
class QKeySequence;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
class QTimer;
class QTreeWidget;
class QWidget;

namespace platform {
class QtCanvas;
class QtLinkListener;
}

namespace board {

class TPCBfigParameter;
template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
struct TArraySetup;
class TBackgroundPourFill;
class TRun_SmartCopper;
class TCommandManger;
class TCreatDrawFigData;
struct TCreatDrawPolygonData;
class TCursorCross;
class TDrawIndex;
class TQtFocusImages;
class TElecVia;
class TErrorSystem;
class TFigFilter;
class TFotrelDatabase;
class TFilesystem;
class TGerberSetup;
class TInidata;
class TLayerStack;
class TMoveMacroBox;
class TPCBiniData;
class TPCBRectangle;
class TPCBRouteModule;
class TPcbDrawRect;
struct TPrintParameter;
class TSchPCBView;
class TSigFly;
class TSingleNet;
class TPan;
class TVia;
class TViaGroup;
class TTrack;
class TTrackSeg;
class TDataTearDrop;
class TOriginal;
class TWriteEco;
class TPCBArc;
class TPCBCircle;
class TPCBLine;
class TPCBPolygon;
class TPCBText;
class TElecPad;
class TPCBComponent;
class TPCBBoardOutLine;
class TSmartCopper;
class TDimension;
class TCoordinate;
class TLinear;
class TAngular;
class TRadial;
class TLeader;
class TDatum;
class TBaseline;
class TCenter;
class TEFotrel;
class TLinearDiameter;
class TRadialDiameter;
class TR_Command;
class TUndoReplay;
class TNetClass;
class TPCBComponentClass;
class TBasicLine;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;

// The owning document database and the referring selection set
// (board/model/document/BrevanDatabase.h).
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
using TBrevanSelection = TBrevanDatabaseOf<TShapeOwnership::Refers>;
template <TShapeOwnership Ownership>
class TPCBPlanarSystemOf;
using TPCBPlanarSystem = TPCBPlanarSystemOf<TShapeOwnership::Owns>;
struct TDrawingLayer;

// What the widget shows of a scroll bar. Positions count mils.
struct TFrameScrollBar {
  std::int32_t Min = 0;
  std::int32_t Max = 100;
  std::int32_t Position = 0;
  std::int16_t LargeChange = 1;
  std::int16_t SmallChange = 1;
  std::uint8_t Enabled = 1;
};

// The window side of a frame: the document window's widget implements it. Every
// call has a default that does nothing, so tests run a frame without a widget.
class TFrameHost {
 public:
  virtual ~TFrameHost() = default;
  // A rectangle of the front image changed (pixels, GDI convention).
  virtual void UpdateRect(const platform::CanvasRect& /*rect*/) {}
  // Something is being drawn on the front image (a rubber band, a leg, the
  // cross-hair, a copy from the back image): it must reach the screen before
  // the next event.
  virtual void FrontImageDrawn() {}
  // The scroll bars' ranges or positions changed.
  virtual void ScrollBarsChanged() {}
  // The layer tabs were rebuilt or another tab became the active one.
  virtual void LayerTabsChanged() {}
  // The canvas's mouse cursor: -1 none (the frame draws its cross-hair), 0 the
  // default pointer, -12 the drag cursor.
  virtual void SetCanvasCursor(std::int32_t /*cursor*/) {}
  // The document window's rectangle on the desktop (pixels).
  virtual platform::CanvasRect DocumentWindowRect() const { return {0, 0, 0, 0}; }
  // The desktop pixel of the canvas's top-left pixel; by default the document
  // window's corner and a frame and title bar of a common size.
  virtual platform::CanvasPoint CanvasOnDesktop() const {
    const platform::CanvasRect window = DocumentWindowRect();
    return {window.Left + 5, window.Top + 30};
  }
  // The mouse pointer's position on the desktop (pixels); QCursor::pos by default.
  virtual platform::CanvasPoint PointerPosition() const;
  // The mouse pointer's pixel on the board canvas, where the canvas's last
  // mouse event put it; false while it is not over the canvas.
  virtual bool PointerOnCanvas(platform::CanvasPoint& /*at*/) const { return false; }
  // The frame settled between commands (after an input, a command, an undo or
  // a redo): what shows the board outside the canvas may follow it now.
  virtual void BoardSettled() {}
};

// The one selected primitive or dimension as it was when its handle was grabbed:
// the previous state that the drag's undo group records, or what a cancel puts
// back. At most one is held. (FrameHandles.cpp)
struct THandleDragOrigin {
  THandleDragOrigin();
  ~THandleDragOrigin();
  THandleDragOrigin(const THandleDragOrigin&) = delete;
  THandleDragOrigin& operator=(const THandleDragOrigin&) = delete;
  void Reset();
  std::unique_ptr<TPCBLine> Line;
  std::unique_ptr<TPCBArc> Arc;
  std::unique_ptr<TPCBCircle> Circle;
  std::unique_ptr<TPCBPolygon> Polygon;
  std::unique_ptr<TPCBRectangle> Rectangle;
  std::unique_ptr<TLinear> Linear;
  std::unique_ptr<TAngular> Angular;
  std::unique_ptr<TRadial> Radial;
  std::unique_ptr<TLeader> Leader;
  std::unique_ptr<TDatum> Datum;
  std::unique_ptr<TBaseline> Baseline;
  std::unique_ptr<TCenter> Center;
  std::unique_ptr<TLinearDiameter> LinearDiameter;
  std::unique_ptr<TRadialDiameter> RadialDiameter;
  std::unique_ptr<TDimension> Dimension;
};

// The controls of the main window that a frame enables, checks or fills. The main
// window hands them over after binding; none is owned and any may be nil.
struct TFrameMainControls {
  QMenuBar* MainMenuItems = nullptr;
  QMenu* MainFileMenu = nullptr;
  QAction* MainUndo = nullptr;
  QAction* MainRedo = nullptr;
  QAction* MainUndoButton = nullptr;
  QAction* MainRedoButton = nullptr;
  QAction* MainCut = nullptr;
  QAction* MainCopy = nullptr;
  QAction* MainPaste = nullptr;
  QAction* MainPasteArray = nullptr;
  QAction* MainClear = nullptr;
  QAction* MainSelectAll = nullptr;
  QAction* MainRotate = nullptr;
  QAction* MainAlign = nullptr;
  QAction* MainDelete = nullptr;
  QAction* MainCutButton = nullptr;
  QAction* MainCopyButton = nullptr;
  QAction* MainPasteArrayButton = nullptr;
  QAction* MainPasteButton = nullptr;
  QAction* MainFitBoard = nullptr;
  QAction* MainSelectedObjects = nullptr;
  QAction* MainZoomIn = nullptr;
  QAction* MainZoomOut = nullptr;
  QAction* MainRefresh = nullptr;
  QAction* MainFullScreen = nullptr;
  QAction* MainToggleVisibleGrid = nullptr;
  QAction* MainToggleElectricalGrid = nullptr;
  QAction* MainToggleUnit = nullptr;
  QAction* MainModifyFig = nullptr;
  QAction* MainSpaceRotate = nullptr;
  QAction* MainPad = nullptr;
  QAction* MainComponent = nullptr;
  QAction* MainConnection = nullptr;
  QAction* MainDynamicRouting = nullptr;
  QAction* MainBusRouting = nullptr;
  QAction* MainInteractivePlacement = nullptr;
  QAction* MainInteractivePlacementButton = nullptr;
  QComboBox* MainMaskComboBox = nullptr;
  QStatusBar* MainStatusBar = nullptr;
  // What the library mask box does when it loses the focus; every press on the
  // canvas runs it, as if the box had lost the focus to the canvas.
  std::function<void()> MainMaskComboBoxExit;
};

// The cross-probe between the board and the schematic editor: the designator
// block, its size with the terminating zero, the message and the schematic
// editor's main window.
inline constexpr const char* kCrossProbeBlock = "SPFINDCOMP";
inline constexpr std::size_t kCrossProbeBlockSize = 512;
inline constexpr std::uint32_t kCrossProbeMessage = 1024 + 4;
inline constexpr const char* kSchematicMainClass = "TfrmMain";
inline constexpr const char* kSchematicMainCaption = "Toldan2.0";

// The footprint round trip with the footprint editor: the blocks naming the
// footprint and its temporary library (each text with its terminating zero), the
// one-byte flag the editor sets when it saved, the message that wakes the editor
// (its answer, WM_USER+3, reaches the main window), the editor's main window and
// program, and the temporary library's file name beside the program.
inline constexpr const char* kFotrelNameBlock = "FotrelMapName";
inline constexpr const char* kFotrelPathBlock = "FotrelMapFilePath";
inline constexpr const char* kFotrelFlagBlock = "BrevanMapUpdateLib";
inline constexpr std::size_t kFotrelBlockSize = 512;
inline constexpr std::uint32_t kFotrelEditMessage = 1024 + 2;
inline constexpr std::uint32_t kFotrelAnswerMessage = 1024 + 3;
inline constexpr const char* kFotrelMainClass = "TMainForm";
inline constexpr const char* kFotrelMainCaption = "Fotrel2.0";
inline constexpr const char* kFotrelProgramFile = "Fotrel";
inline constexpr const char* kFootprintTripFile = "Temp.Fotrel";

// One set for all frames of the program: 1 while a scroll bar's repaint or a pan is
// under way. The layer display redraw and the zooms do nothing while it is set.
extern std::uint8_t FrameScrolling;

// The program's one set of placement defaults, which every frame's placement
// tools edit in place and copy from.
TPCBfigParameter& BoardPlacementDefaults();

// A key that several visible items of the window carry runs the first of them in
// the order of the menu bar (so a canvas popup put at its head wins), then the
// window's own actions; `fallback` when none is enabled.
void RunFirstShortcutOwner(QWidget* window, const QKeySequence& key, QAction* fallback);
// The action's key, when another item carries it too, resolves as above.
void ResolveAmbiguousShortcut(QAction* action);

class TImgBrevanFrame {
 public:
  // The frame's size before its window lays it out, and the canvas inside it.
  static constexpr std::int32_t kFrameWidth = 736;
  static constexpr std::int32_t kFrameHeight = 497;
  static constexpr std::int32_t kLayerPanelHeight = 27;
  static constexpr std::int32_t kScrollPanelHeight = 22;
  static constexpr std::int32_t kScrollPanelWidth = 19;

  // ---- lifecycle ----
  // Unbound (DocumentReady 0): every command and mouse event is ignored until
  // BindSettings.
  TImgBrevanFrame();
  ~TImgBrevanFrame();
  TImgBrevanFrame(const TImgBrevanFrame&) = delete;
  TImgBrevanFrame& operator=(const TImgBrevanFrame&) = delete;
  // Binds the frame to the program's settings holder and shows the empty board.
  void BindSettings(TFilesystem* filesystem);
  // The canvas took a new size in pixels: the back and front images follow, then
  // the board is redrawn (the panel resize of the window).
  void FotrelPanelResize(std::int32_t canvasWidth, std::int32_t canvasHeight);
  void SetHost(TFrameHost* host) { Host = host; }
  TFrameHost* GetHost() const { return Host; }
  // The main window's controls (not owned).
  TFrameMainControls& MainControls() { return Main; }

  // ---- timers ----
  // True while the router is inside a step (it may be asking a question in a
  // nested event loop, with tracks pushed aside), or while the design-rule check
  // runs (its workers read the board as the window goes on painting): the timers
  // then skip their work.
  bool TimersMustDefer() const;
  void DragScreenTimerTimer();
  void DrawSmartCopperTimerTimer();
  void TimerofDisplayTimer();
  void TimerofDbClickTimer();
  // Stops every timer of the frame. The window calls it once it closes: the
  // frame lives on until the window's deferred deletion, and a timer run in
  // that gap (the double-click wait opening the chooser, whose own event loop
  // then deletes the window under it) would work on a board that is going.
  void StopTimers();

  // ---- copper re-pour (FrameRepour.cpp) ----
  // Prepares the pour against the board and fills it, at once on this thread
  // or, with `background` 1, on a worker. Nothing while a re-pour runs. The
  // pours of other nets that it lies inside of lose their copper in the
  // preparation: each is poured again after it, around it, the same way.
  void RepourSmartCopper(TSmartCopper* pour, std::uint8_t background);
  // Hands a prepared pour to a worker that fills a private copy; the window
  // thread keeps drawing (the pour draws nothing meanwhile) and takes the result
  // over on the completion timer's first tick. False, nothing started, for nil
  // or while a re-pour runs.
  bool StartBackgroundRepour(TSmartCopper* pour);
  // Prepares and fills one pour, queueing the pours its preparation cleared.
  void RepourOneSmartCopper(TSmartCopper* pour);
  // Pours the queued pours one by one while no re-pour runs.
  void RepourQueued();
  // True while a re-pour is recorded or its worker exists: the pour commands
  // then do nothing.
  bool RepourBusy() const;
  // Waits for a running worker and drops its result (the pour is shown again as
  // prepared); the frame is idle afterwards. Run before the board or the pour
  // goes away.
  void StopBackgroundRepour();
  // Waits for a running worker and takes its result over at once, as the
  // completion timer would: what reads the whole board (the save) sees the
  // pour filled, never as prepared. Nothing when no worker runs.
  void CompleteBackgroundRepour();
  // Deletes a pour of the board, waiting first for a worker that fills it.
  void DeleteSmartCopper(std::int32_t id);
  // The same, the pour handed to the caller whole with its place in the
  // board's list (nil and -1 when there is none).
  std::unique_ptr<TSmartCopper> TakeSmartCopper(std::int32_t id, std::int32_t& place);
  // The last text of status panel 3 (also shown in the main window's panel).
  const std::string& GetRepourStatus() const { return RepourStatus; }
  // How many re-pours were taken over into the board (a check for tests).
  std::int32_t GetRepourCommits() const { return RepourCommits; }
  // The fill a background worker runs instead of the engine's (tests make it
  // slow or fail); empty for the engine's.
  std::function<void(TRun_SmartCopper&, const std::function<void(const std::string&)>*)> RepourFillRoutine;

  // ---- view, drawing context and display switches ----
  void BindDrawingContext();
  void RedrawBoard(std::uint8_t show);
  // A lifted selection follows the pointer in MoveBox (a move, or a drag with
  // the button held): a whole redraw leaves it off the board's picture and
  // draws the block over it.
  bool BlockFloating() const;
  // What a whole redraw's picture depends on besides the board and the view: each
  // layer's code, enabled and visible flags and colour, the layer display mode
  // set and kept, the current layer and the single layer switch.
  std::vector<std::int64_t> LayerDisplayState() const;
  void ClearBackBuffer(std::uint8_t show);
  void RestoreArea(const TRect& box);
  // The window rectangle that RestoreArea copies back for a board box.
  platform::CanvasRect WindowAreaOf(const TRect& box) const;
  void DrawViolationMarkers();
  void MeasureText(TPCBText* text);
  void SetCanvasCursor(std::int32_t cursor);
  std::int32_t GetCanvasCursor() const { return CanvasCursor; }
  void UpdateCursorColor();
  void UpdateCursorBounds();
  void ApplyDefaultLayersAndColors();
  void ApplyAngleModeSetting();
  void ApplySingleLayerDisplay();
  void CycleSnapGrid();
  void ToggleVisibleGridKind();
  void ToggleElectricalGrid();
  void RebuildLayerTabs();
  void CurrentLayerFromFirstTab();
  void ShowCurrentLayerTab();
  platform::CanvasPoint WorldToClient(TPoint p) const;
  platform::CanvasPoint ClientToDesktop(platform::CanvasPoint p) const;
  platform::CanvasPoint WorldToDesktop(TPoint p) const;
  TBrevanDatabase* GetDatabase() const { return Database.get(); }
  TBrevanSelection* GetSelectDatabase() const { return SelectDatabase.get(); }
  TPoint GetCursorFromOrigin() const { return CursorFromOrigin; }
  std::uint8_t GetArrowKeysEnabled() const { return ArrowKeysEnabled; }
  void SetArrowKeysEnabled(std::uint8_t value);
  void SetKeyMovedCursor(std::uint8_t value);
  // The main window's arrow-key stepping: the key that moved the pointer (37 to
  // 40, 0 after its release) and the cursor it steps from. (FrameAutoPan.cpp)
  void SetHeldArrowKey(std::int16_t key);
  // The cross-hair (and the snap's octagon) to CursorPoint's pixel.
  void PlaceCrossAtCursorPoint();
  void GetCursorPoint(TPoint& p) const;
  std::uint8_t GetEditEnabled() const { return EditEnabled; }

  // ---- view extents, zoom window and scroll bars ----
  // Kind 0 the document's stored window, 1 the board, 2 the selection.
  void SetViewExtent(std::uint8_t kind);
  void FitExtentToBoard();
  void FitExtentToDatabase(TBrevanSelection* db);
  void UpdateScrollBars();
  void ZoomWindowClick();
  void TrackAreaPick();
  TPoint ScreenToBoard(std::int32_t x, std::int32_t y) const;

  // ---- zoom, scroll and redraw ----
  void ZoomToSheet(std::uint8_t redraw);
  void ZoomToBoard();
  void ZoomToSelection(std::uint8_t zoomOutAfter);
  // About the canvas's centre (atCentre 1) or the board cursor; given the
  // pointer's canvas pixel, about the board point under it, which the zoom
  // leaves under that pixel.
  void ZoomIn(std::uint8_t atCentre, const platform::CanvasPoint* pointer = nullptr);
  void ZoomOut(std::uint8_t atCentre, const platform::CanvasPoint* pointer = nullptr);
  void RedrawAtCursor();
  void RefreshLayerDisplay();
  void SetDocumentReady(std::uint8_t value) { DocumentReady = value; }
  std::uint8_t GetDocumentReady() const { return DocumentReady; }
  // The scroll bars' OnChange: the position is held inside the scrollable range.
  void sbLeftRightChange();
  void sbUpDownChange();
  // The scroll bars' OnScroll: the new position in mils.
  void sbLeftRightScroll(std::int32_t position);
  void sbUpDownScroll(std::int32_t position);
  // After a scroll bar event: the bars brought to the view, and the view drawn
  // whole when it moved.
  void ShowScrolledView(bool moved);
  void ScrollHorizontally(std::int32_t newLeft, std::uint8_t paint);
  void ScrollVertically(std::int32_t position, std::uint8_t paint);
  void ShiftCanvasImage(std::int32_t pixels, const TRect& strip, std::uint8_t direction);
  void RedrawForScroll();
  void PanStep();
  // Draws the pan buffer (PanBufferImage): the board over twice the visible window
  // about the pan anchor, into an image twice the canvas's size; AuxView is its
  // transform. PanStep copies from it. (FrameStatus.cpp)
  void RenderPanBuffer();
  void DrawSelectionInView(std::uint8_t target, std::uint8_t flag);

  // ---- cursor snapping ----
  // The one grid snap of the cursor: CursorPoint := the board point (wx, wy)
  // carried toward the board origin onto the grid of steps (sx, sy), and
  // CursorFromOrigin := CursorPoint - origin. A step of 0 or less leaves its axis
  // unsnapped (it never divides). Canvas input (UpdateCursorPoint) chooses the
  // steps and calls it.
  void SnapCursorToGrid(std::int32_t wx, std::int32_t wy, std::int32_t sx, std::int32_t sy);
  // The board point p carried onto the grid of steps (sx, sy) as SnapCursorToGrid carries the cursor.
  TPoint SnapPointToGrid(TPoint p, std::int32_t sx, std::int32_t sy) const;
  // The grid steps the pointer snaps to while the selection is held: the
  // component grid when it holds components only, else the snap grid.
  void HeldSelectionGrid(std::int32_t& sx, std::int32_t& sy) const;

  // ---- reading and saving a native board ----
  // Reads folder + fileName into the frame's board and post-processes it as after
  // an open. False (after the reader's message) when the file cannot be read; the
  // frame then keeps an empty bound board.
  bool LoadNativeBoard(const std::string& folder, const std::string& fileName);
  // Saves the board to folder + fileName (atomically); on success the board takes
  // that name and folder, saved 1, modified 0, and the undo log is emptied. False,
  // with a message, when nothing was written.
  bool SaveToFile(const std::string& folder, const std::string& fileName);
  bool SaveToOwnFile();
  // True when the board may differ from its file: it is marked modified (a new
  // board is), or its undo log has moved since it was read or saved (an edit
  // recorded or undone, or an edit that empties the log instead of recording).
  // The fix-ups after an open change nothing the file keeps, so a board opened
  // and left alone has no changes.
  bool HasUnsavedChanges() const;

  // ---- adopting an imported board, its fix-ups and pours (FrameImport.cpp) ----
  // Merges `source` into the frame's board through the post-processing of `kind`
  // (0 a Protel/Altium board, 2 a PADS board), then refreshes the display and
  // fits the board option to what the board holds.
  void AdoptLoadedBoard(TBrevanDatabase* source, std::uint8_t kind);
  // A Protel/Altium board: merged, the router bound, the file's folder and name
  // stored as the document's (cut to 255 characters), the view fitted.
  void AdoptAsciiBoard(TBrevanDatabase* source, const std::string& folder, const std::string& fileName);
  // A PADS board: merged and the router bound; the main window stores the name.
  void AdoptPadsBoard(TBrevanDatabase* source);
  // Objects spanning over 5000 mil (and under 100000 mil) each way set the board
  // option's size and corner; smaller ones only widen an option that does not
  // already contain them.
  void FitBoardOptionToObjects();
  // After every open and import: connections rebuilt and the view fitted.
  void PrepareOpenedBoard();
  // The designator and comment of a component whose sized pads all lie on one
  // outer copper layer go to that side's overlay, their mirror flags inverted.
  void PlaceTextsOnPadSide();
  void PlaceComponentTexts(TPCBComponent* component);
  // A top-side surface-mount Top-Middle-Bottom stack with only its top shape
  // becomes a single-layer Simple stack of that shape.
  void RepairSmdPadStacks();
  void RepairComponentPadStacks(TPCBComponent* component);
  // The question which of the imported board's pours to pour, inner pours first;
  // a self-crossing outline is shown instead of poured.
  void CreateImportedPours();
  bool PourNeedsCreation(TSmartCopper* pour) const;
  void SortPoursInnerFirst(std::vector<TSmartCopper*>& list);
  // The pour's outline tested for a crossing of itself; when it has one, the two
  // messages are shown and the view centred on the crossing. True when it crosses.
  bool ShowPourOutlineCrossing(TSmartCopper* pour);
  // An outline that crosses itself is cut at its crossings into closed loops and
  // replaced (with the pour outline, the pieces cleared) by the loop of the
  // largest box; 0 when nothing crossed, 1 otherwise.
  std::uint8_t RepairPourOutline(TSmartCopper* pour);
  // RepairPourOutline for every pour that needs pouring, the last first.
  void RepairPourOutlines();
  // The properties of the single selected pour (its outline or one of its
  // pieces) and, after Yes to the rebuild question, its pour in the background.
  void EditPourAndRebuild();
  // The pour dialog's result; empty: the dialog runs (tests answer through it).
  std::function<int(TSmartCopper& pour)> EditPourDialog;

  // ---- undo log: commit, undo and redo (FrameUndo.cpp) ----
  // Moves every command of `source` into `destination` as one undo group (each
  // stamped with the number moved), erasing the recorded objects from the
  // screen, then empties `source`. An empty `source` empties `destination`: an
  // action that recorded nothing drops the history. The frame always passes
  // PendingLog and UndoLog.
  void CommitPendingLog(TCommandManger& source, TCommandManger& destination);
  // The live track of a via, segment or flying line (by its net and track id in
  // the all-nets class); nil for other kinds or when not found.
  TTrack* FindTrackOfFigure(const TElecVia* figure) const;
  TTrack* FindTrackOfFigure(const TTrackSeg* figure) const;
  TTrack* FindTrackOfFigure(const TSigFly* figure) const;
  // Refreshes the track's plane connection and draws its flying lines; nil: nothing.
  void RedrawTrackFlyLines(TTrack* track);
  // Takes back the last group of UndoLog / applies the next one again, once the
  // running tool is ended; nothing unless the document is ready and no tool runs.
  void Undo();
  void Redo();
  // Ends the running tool (a floating paste among them) as Escape does, for Undo.
  void EndFloatingPaste();
  // Replays one command backwards: 1 on success, other values on failure.
  std::uint8_t UndoCommand(TR_Command& command, TNetClass* allNets, TPCBComponentClass* allComponents);
  // TouchedTracks: a track enters once (by net and track id).
  void AddTouchedTrack(TTrack* track);
  void RemoveTouchedTrack(std::int32_t netId, std::int32_t trackId);
  // The end of an undo or redo: the touched tracks chained again and their
  // flying lines redrawn, the document marked modified and redrawn.
  void FinishReplay(TUndoReplay& replay);
  // As FinishReplay; wholeRedraw 1 redraws the whole board even when the replay
  // tells the area it changed (the selection changed with the step).
  void FinishReplay(TUndoReplay& replay, std::uint8_t wholeRedraw);
  void NoteReplayedTracks(std::int32_t from, std::int32_t to);
  // Redraws only the area of the world boxes as a whole redraw draws it: the
  // objects reaching into it drawn onto the window, that area taken into the back
  // image, the back image shown. A whole redraw when the area covers most of the
  // window.
  void RedrawChangedArea(const std::vector<TRect>& boxes);
  // The drawing of an area redraw, in world units (the area grown by what a
  // figure's pen reaches past its box): the board pass culled to the area, the
  // violation markers, all drawn in strip mode onto the window's picture. Only
  // the nets' tracks and the components whose boxes meet the area are touched,
  // so its cost follows the area, not the board. The caller takes the area's
  // pixels into the back image.
  void DrawAreaPass(const TRect& window);
  // Between commands (no tool armed, nothing held, moving or panning) the
  // window shows what a whole redraw of the view shows. Commands draw over the
  // picture piece by piece (a selection's highlight over the plain object, a
  // rubber image erased in the board's colour); after each input the window
  // takes, SettleScreen draws anew what such steps may have left: the whole view
  // when a command ended since the last settle, else, when the selection
  // changed, the areas of the selection as it was and as it is.
  void SettleScreen();
  // Records the window as settled with the selection as it is now: for a step
  // that ends a command with the picture drawn as a whole redraw would draw it.
  void NoteScreenSettled();
  bool BetweenCommands() const;
  // The cheap half of SettleScreen, for the mouse's moves: notes a command
  // running (one armed from a popup or a drag begun) for the next settle.
  void NoteCommandRunning() {
    if (!BetweenCommands()) SettledBetweenCommands = false;
  }
  // The handle marks of the one selected object, while a press on them drags
  // them, drawn again over a picture shown afresh (they are drawn on the window
  // only).
  void RestoreHeldHandles();

  // ---- deleting the selection (FrameDelete.cpp) ----
  // The Delete command: every selected object goes, recorded in PendingLog, and
  // the whole is committed as one undo group. A selection of component pads
  // alone deletes nothing (a component's pads go with it): the board, its
  // modified mark and the undo history stay, and the status bar says why.
  void DeleteSelection();
  // Whether the selection holds pads of components and nothing else.
  bool SelectionIsOnlyComponentPads() const;
  void PruneSelectionForDelete();
  void DeleteSelectedPrimitives();
  void DeleteSelectedDimensions();
  // The pours of the selected pieces are recorded whole, then the pieces go;
  // a selected pour's outline takes the whole pour into its record. The nets
  // whose connections are to be built again once the delete is done are added
  // to `nets`.
  void DeleteSelectedPourPieces(std::vector<std::int32_t>& nets);
  void DeleteSelectedPours(std::vector<std::int32_t>& nets);
  void DeleteSelectedSplitPlanes();
  void DeleteSelectedBoardOutline();
  // The selected components leave the board; the delete has asked first.
  void DeleteSelectedComponents();
  void DeleteSelectedFreePads();
  void RemoveComponentPadsFromNets(TPCBComponent* component);
  // The pad leaves its net; formerNetId is what its record keeps as the net it
  // came from (0 when it is deleted).
  void RemovePadFromNet(TElecPad* pad, std::int32_t formerNetId);
  // The radial and diameter dimensions measuring an arc or circle are recorded
  // into `log` and unlinked from it.
  void DetachDimensionsFromArc(const TPCBArc* arc, TCommandManger& log);
  void DetachDimensionsFromCircle(const TPCBCircle* circle, TCommandManger& log);
  void DetachDimensionsFromSelectedArcs(TCommandManger& log);
  // The rule violations naming the object leave ErrorSystem.
  void RemoveViolationsOf(const TTrack* object);
  void RemoveViolationsOf(const TElecPad* object);
  void RemoveViolationsOf(const TElecVia* object);
  void RemoveViolationsOf(const TTrackSeg* object);
  void RemoveViolationsOf(const TPCBComponent* object);
  void RemoveViolationsOf(const TPCBLine* object);
  void RemoveViolationsOf(const TPCBArc* object);
  void RemoveViolationsOf(const TPCBCircle* object);
  void RemoveViolationsOf(const TPCBRectangle* object);
  void RemoveViolationsOf(const TPCBPolygon* object);
  void RemoveViolationsOf(const TSingleNet* object);

  // ---- deleting routed copper (FrameDeleteCopper.cpp) ----
  void DeleteSelectedVias();
  void DeleteSelectedTrackSegs();
  void DeleteSelectedTracks();
  void DeleteSelectedNets();
  void DeleteTrack(TTrack* track, TSingleNet* net);
  void DeleteNetLine(TPCBLine* shape);
  void DeleteNetArc(TPCBArc* shape);
  void DeleteNetCircle(TPCBCircle* shape);
  void DeleteNetFill(TPCBRectangle* shape);
  void DeleteNetPolygon(TPCBPolygon* shape);
  // record 1: the track is recorded (code 53) first; dropRedundant 1: a track
  // left as one unneeded flying line is deleted (code 73).
  void RemoveViaFromTrack(TElecVia* via, std::uint8_t record, std::uint8_t dropRedundant);
  // End 1 the start, else the end: the point and the copper span of the figure
  // there; false when the track has no such figure.
  bool GetTrackEndFigure(const TTrack* track, std::uint8_t end, TPoint& point, std::int32_t& firstLayer,
                         std::int32_t& lastLayer) const;
  void OpenTrackEnd(TTrack* track, std::uint8_t end);
  bool IsTrackIdSelected(std::int32_t trackId) const;
  // Code 53 for the track unless PendingLog holds it already.
  void RecordTrackOnce(const TTrack* track);

  // ---- track repair after removals (FrameTrackRepair.cpp) ----
  void RemoveSegment(TSingleNet* net, TTrack* track, std::uint8_t checkRedundant, std::uint8_t record,
                     TTrackSeg* seg);
  void DetachNeighbourTracks(TSingleNet* net, TTrack* track, const TTrackSeg* seg);
  void DetachStartAtSegment(TTrack* track, TTrack* other, const TTrackSeg* seg);
  void DetachEndAtSegment(TTrack* track, TTrack* other, const TTrackSeg* seg);
  void RemoveSegFromTrack(TTrack* track, TTrackSeg* seg, std::uint8_t record);
  void DropViaFromTrack(TTrack* track, TElecVia* via, std::uint8_t record);
  void BridgeStartAcrossVia(TTrack* track, TTrack* other, const TElecVia* via);
  void BridgeEndAcrossVia(TTrack* track, TTrack* other, const TElecVia* via);
  bool IsTrackRedundant(const TTrack* track, const TSingleNet* net) const;
  void JoinDanglingTracks(TTrack* track, TSingleNet* net);
  bool JoinThroughFly(TTrack* track, std::int32_t flySeqNo, TSingleNet* net, std::vector<TTrack*>& candidates);
  void AppendTrackElements(TTrack* track, std::int32_t firstSeq, std::uint8_t forward, const TTrack* other);
  // The tracks were taken out of their net by the caller (owned here).
  void DissolveTrack(std::vector<std::unique_ptr<TTrack>>& tracks);
  void JoinTracks(std::vector<std::unique_ptr<TTrack>>& tracks);

  // ---- net and pin-pair operations on pad removal (FramePadRemoval.cpp) ----
  void DetachPadConnections(TElecPad* pad, TSingleNet* net);
  void RepairConnectionsAroundPad(std::vector<std::unique_ptr<TTrack>>& removed, TElecPad* pad, TSingleNet* net);
  void DeleteConnectionsAtPad(TElecPad* pad, std::vector<std::unique_ptr<TTrack>>& removed,
                              std::vector<TTrack*>& copperEnds, std::vector<TElecPad*>& otherPads, TSingleNet* net);
  void RemoveTrackViolations(const TTrack* track);
  void StripTrackFigures(TTrack* track, TSingleNet* net);
  void CollectOtherEndPad(const TElecPad* pad, const TTrack* track, std::vector<TElecPad*>& otherPads);
  void ReleaseCopperEnd(const TTrack* track, TSingleNet* net, std::vector<TTrack*>& copperEnds);
  void ConnectPadsFromFirst(const std::vector<TElecPad*>& otherPads, TSingleNet* net);
  TElecPad* NearestPad(const std::vector<TElecPad*>& pads, TPoint point) const;
  void ConnectPadToCopperEnd(TSingleNet* net, const TTrack* copperEnd, TElecPad* pad);
  void ConnectCopperEnds(const std::vector<TTrack*>& copperEnds, const std::vector<TElecPad*>& otherPads,
                         TSingleNet* net);
  void RecordPadNet(const TElecPad* pad, std::int32_t formerNetId);
  void DissolveOneTrackNet(TSingleNet* net, TSingleNet* noNet);
  void DissolveEmptyNet(TSingleNet* net, TSingleNet* noNet);
  void RemoveNetFromUserClasses(std::int32_t netId);

  // ---- removing connections (FrameRemoveConnection.cpp) ----
  void RemoveConnections();
  void RemoveSelectedTrackConnections();
  void RemoveSelectedNetConnections();
  // False when the track's net is gone afterwards.
  bool RemoveTrackConnection(TTrack* track);
  void ClearTrack(TTrack* track, TSingleNet* net);
  void SplitNetAtTrack(TTrack* track, TElecPad* a, TSingleNet* net, TElecPad* b);
  void DissolveNet(TSingleNet* net, TSingleNet* noNet);
  void RemoveDanglingEnd(TTrack* track, TSingleNet* net, TElecPad* endNeighbour, TElecPad* startNeighbour,
                         TSingleNet* noNet);
  void CutOffPad(TElecPad* pad, TTrack* track, TSingleNet* net, TSingleNet* noNet);
  void RemoveTrackEndShape(TTrack* track);
  void CommitRemoveConnectionLog();
  // ---- segment bend, split and stretch (FrameSegmentEdit.cpp) ----
  // Whether the segment of that net keeps its clearance from the copper of the
  // other nets and from the net's other tracks (a track on the same end pad is
  // exempt at that pad). False when the board has no nets.
  bool IsSegmentClear(TSingleNet* net, TTrackSeg* segment);
  // Cuts the live segment at the projection of OutlinePickPoint and starts the
  // split tool: SplitSegments and SplitKind (3, 4 or 5) are set. Arcs: nothing.
  void SplitSegment(TTrackSeg* segment);
  // The split tool's mouse move: the pieces follow CursorPoint.
  void DragSplitSegments();
  // The split tool's click: the pieces go into the track as one undo group, or,
  // when they break clearance, come back out and the tool keeps running.
  void CommitSplitSegments();
  // Starts stretching the first selected segment (EditTool StretchTrack).
  void Stretch1Click();
  // The stretch's mouse move: the segment follows CursorPoint sideways, its two
  // neighbours keep their far ends and directions.
  void StretchMove();
  // The stretch's click: commits as one undo group when clear; otherwise the
  // stretch keeps running.
  void StretchFinish();
  // Puts the three segments back as they were; the caller ends the tool.
  void CancelStretch();

  // ---- serpentine, turn and split of contours (FrameSnake.cpp) ----
  void SnakeTrack1Click();
  void TurnClick();
  void Split1Click();
  // 1 when a vertex was inserted into the contour at the element nearest to p.
  std::uint8_t SplitContourAt(TPCBBoardOutLine* contour, TPoint p);
  // Shows the serpentine set-up dialog on the settings (width, height, gap,
  // angle mode, direction); true on OK. Tests replace it.
  std::function<bool(std::int32_t& width, std::int32_t& height, std::int32_t& gap, std::uint8_t& angleMode,
                     std::uint8_t& direction)>
      SnakeSetupDialog;
  // ---- property edits from Query/Modify (FrameProperties.cpp) ----
  // A list of nets whose copper an edit touched (nil: nothing is collected).
  using TNetList = std::vector<TSingleNet*>;
  // Opens the property dialog that fits the selection and binds what it
  // recorded into one undo group.
  void PopupMenuPropertiesClick();
  void EditPrimitiveProperties(std::int32_t count);
  void EditMixedPrimitiveProperties();
  bool AskPrimitiveLayer(std::int32_t& layer);
  void EditDimensionProperties(std::int32_t count);
  bool EditConnectivityProperties(std::int32_t count);
  // The online check of a property edit of the selection (FramePropertyCheck.cpp):
  // prepared before the dialogs; 1 when the edit is kept, its follow-up records
  // then in PendingLog.
  void PreparePropertyCheck();
  std::int32_t CheckPropertyEdit();
  // Every command recorded past `position` gets the group value of their count.
  void GroupRecordedCommands(std::int32_t position);
  // Adds the net with this id (> 0, of the all-nets class) once; nil list: nothing.
  void AddNetToList(TNetList* netList, std::int32_t netId);
  // Layer 0: the kind's dialog on one selected object, its values given to the
  // others; a layer above 0: every selected object of the kind to that layer.
  void EditSelectedLines(std::int32_t layer, TNetList* netList);
  void EditSelectedArcs(std::int32_t layer, TNetList* netList);
  void EditSelectedCircles(std::int32_t layer, TNetList* netList);
  void EditSelectedFills(std::int32_t layer, TNetList* netList);
  void EditSelectedPolygons(std::int32_t layer, TNetList* netList);
  void EditSelectedStrings(std::uint8_t single);
  void EditSelectedText();
  void EditSelectedDesignatorsAndComments();
  // The track's properties dialog; the widths it changed are recorded (one
  // record a segment) as one group.
  void EditTrack(TTrack* track, TNetList* netList);
  // The dialogs: true on OK (the object then changed in place).
  bool LineDialog(TPCBLine* line, std::uint8_t several);
  bool ArcDialog(TPCBArc* arc, std::uint8_t several);
  bool CircleDialog(TPCBCircle* circle, std::uint8_t several);
  bool FillDialog(TPCBRectangle* fill, std::uint8_t several);
  bool PolygonDialog(TPCBPolygon* polygon, std::uint8_t several);
  bool TextDialog(TPCBText* text, std::uint8_t several, std::uint8_t kind, const std::vector<std::string>* designators);
  // Dimensions: the edit of the one selected dimension of the kind, recorded
  // with group value 1, and the dialog on a dimension (false for nil or Cancel).
  void EditLinear();
  void EditCoordinate();
  void EditStandardDimension();
  void EditAngular();
  void EditRadial();
  void EditLeader();
  void EditDatum();
  void EditBaseline();
  void EditCenter();
  void EditLinearDiameter();
  void EditRadialDiameter();
  bool LinearDialog(TLinear* dimension);
  bool CoordinateDialog(TCoordinate* dimension);
  bool StandardDimensionDialog(TDimension* dimension);
  bool AngularDialog(TAngular* dimension);
  bool RadialDialog(TRadial* dimension);
  bool LeaderDialog(TLeader* dimension);
  bool DatumDialog(TDatum* dimension);
  bool BaselineDialog(TBaseline* dimension);
  bool CenterDialog(TCenter* dimension);
  bool LinearDiameterDialog(TLinearDiameter* dimension);
  bool RadialDiameterDialog(TRadialDiameter* dimension);
  // The TOriginal dialog on a dimension; nothing for nil.
  void OriginoalDimensionDialog(TOriginal* dimension);
  // Pours and split planes: the properties edit of the selection's kind; false
  // when nothing ran (a pour is being poured, or the kind has no edit).
  bool EditPourOrPlaneProperties(std::int32_t count);

  // ---- property edits of objects that carry nets (FramePropertyEdits.cpp) ----
  // The commands the online check left in PendingLog go to UndoLog with the
  // group value of their count + extra, which is handed back.
  std::int32_t CommitCheckRecords(std::int32_t extra);
  std::uint8_t OnlineCheckMode() const;
  // Segments with their widths before a dialog, one width record each in
  // PendingLog (same order): the records of changed widths go to UndoLog with
  // the group value of their count + extra, which is handed back.
  using TSegWidths = std::vector<std::pair<TTrackSeg*, std::int32_t>>;
  std::int32_t RecordChangedWidths(const TSegWidths& widths, std::int32_t extra);
  // Every selected component, the first through its dialog, the later ones
  // taking its side, lock, turn and text sizes; each checked and recorded
  // (code 69) as its own group; a refusal stops at that component.
  void EditSelectedComponents(TNetList* netList);
  // The one selected pad / segment / via through its dialog, checked online,
  // recorded with the check's commands as one group (a pad that changed net
  // is moved between the nets afterwards).
  void EditSelectedPad(TNetList* netList);
  void EditSelectedSegment(TNetList* netList);
  void EditSelectedVia(TNetList* netList);
  // The net's dialog: the widths it changed (code 136) and the net's previous
  // properties (code 120) as one group; a rename follows into the plane-net
  // names, the pours and split planes, and the ECO log.
  void EditNet(TSingleNet* net, TNetList* netList);
  void AddComponentNets(const TPCBComponent* component, TNetList* netList);
  // Every pad's rotation: its footprint pad's plus the component's.
  void SyncPadRotations(TPCBComponent* component);
  // The pad leaves the net of oldNetId for its current net id when they differ.
  void MovePadToNet(std::int32_t oldNetId, TElecPad* pad);
  void AddPadToNet(TElecPad* pad, std::int32_t netId);
  // Every routing-via rule allows exactly the board's via styles.
  void RefreshRoutingViaRules();
  // Pours and split planes take the name of their net again (net 0 when
  // theirs is gone).
  void RenamePoursAndPlanes();
  bool ComponentDialog(TPCBComponent* component, std::uint8_t several, const std::vector<std::string>* designators);
  bool PadDialog(TElecPad* pad, TPCBComponent* component);
  bool SegmentDialog(TTrackSeg* segment);
  bool ViaDialog(TElecVia* via);

  // ---- board set-up commands and the layer-stack change (FrameBoardSetup.cpp) ----
  // Where each copper layer went after the layer stack manager (the source).
  struct TLayerMap;
  void SetupViaStyles();
  // Every routing-via rule allows every via style, by id.
  void RefreshRouteViaRules();
  void SetupTestPoints();
  void MinimizeConnectionLengths();
  // The layer stack manager on the board's stack, opened at `page`; on OK the
  // objects follow their renumbered layers, or go with a removed one.
  void EditLayerStack(std::int32_t page);
  void RemapLayers(const TLayerMap& map);
  void RemapNetLayers(TSingleNet* net, const TLayerMap& map);
  // False when the shape the track ends on went (and the track with it).
  bool RemapTrackEndShape(TTrack* track, const TLayerMap& map);
  void DropUnattachedNetShapes(TSingleNet* net);
  void RemapPours(const TLayerMap& map);
  void RemapSplitPlanes(const TLayerMap& map);
  void PrunePlaneNetNames();
  void RelinkSplitPlaneNets();
  void RefreshRouteLayerRules();
  // The plane and pour connections of every net (of one net) brought up to
  // date; flag 1 also clears the marks of a net that touches no plane or pour.
  void RebuildCopperConnections(std::uint8_t flag);
  void RebuildNetConnections(TSingleNet* net, std::uint8_t flag);
  void EditLayersAndColors();
  void ApplyComponentTextFonts();
  void EditBoardOptions();

  // ---- component commands (FrameComponentCommands.cpp) ----
  // The annotate dialog, then every designator renumbered as one undo group and
  // the changes reported to the ECO log.
  void ReAnnotate();

  // ---- cross-probe and ECO hooks (FrameProbe.cpp) ----
  // The popup item: removes the popup shortcuts, then probes.
  void FindCompInSch1Click();
  // Hands the designator of the one selected component to the schematic editor.
  void ProbeInSchematic();
  void SendCrossProbe() { ProbeInSchematic(); }
  // The first component of the board with that designator (case ignored); nil
  // while an edit runs or for an empty designator.
  TPCBComponent* FindProbedComponent(const std::string& designator) const;
  TPCBComponent* FindComponentByDesignator(const std::string& designator) const {
    return FindProbedComponent(designator);
  }
  // Makes the component the only selected object and shows it.
  void SelectProbedComponent(TPCBComponent* component);
  // ADDTRACK / DELETETRACK records of a connection whose both ends are pads.
  void EcoAddConnection(const std::string& netName, const TTrack* track);
  void EcoDeleteConnection(const std::string& netName, const TTrack* track);
  void ShowEcoPreferences();

  // ---- footprint round trip and save to library (FrameFootprintTrip.cpp) ----
  // The popup item: the one selected component's footprint goes to the footprint
  // editor (woken, or started when no window of it answers) and the window's
  // controls are locked until the answer. An editor that cannot be started closes
  // the round trip at once, with a message saying why.
  void OpenFotrelClick();
  // Writes the footprint into the temporary library and names it in the blocks;
  // false (nothing published, no file left) for nil, a name or path the blocks
  // cannot hold whole, or when the file or a block cannot be had.
  bool PublishFootprintForEdit(TFootprint* footprint);
  // The blocks as the editor left them; true when both texts are there and the
  // flag says the footprint was saved.
  bool ReadFootprintReturn(std::string& path, std::string& name, std::uint8_t& flag);
  // The editor's answer (the main window's WM_USER+3 for the active frame). Taken
  // only while this frame's round trip is open and only for the file it
  // published: the edited footprint goes onto the selected components, the file
  // is removed and the controls unlocked. Another answer changes nothing.
  void FootprintReturned();
  // Locks (0) or unlocks (1) the main window's controls and the canvas popups'
  // board items for the round trip.
  void SetEditEnabled(std::uint8_t value);
  void SetToolbarEnabled(QWidget* toolbar, std::uint8_t value);
  // The components of the board with an id that use this very footprint object.
  std::int32_t CountComponentsWithFootprint(const TFootprint* footprint) const;
  // Asks whether every component of the selected one's footprint should take the
  // edit, and on Yes adds them to the selection.
  void OfferSameFootprintComponents();
  // The popup item: the selected component's footprint into an installed library.
  void SavetoLibrary1Click();
  // Folder + file name of each installed footprint library, in list order.
  void ListFootprintLibraries(std::vector<std::string>& list) const;
  // The installed library of that path (letter case ignored), or nil.
  TEFotrel* FindFootprintLibrary(const std::string& path) const;
  // The temporary library's path beside the program.
  std::string FootprintTripPath() const;
  bool StartFootprintEditor(const std::string& libraryText, std::string& why);
  // Removes the published file and forgets it; unlock 1 also unlocks the controls.
  void CloseFootprintTrip(std::uint8_t unlock);
  // The footprint editor's program; empty: "Fotrel" in the program folder.
  std::string FotrelProgram;
  // The temporary library of the open round trip; empty while none is open.
  std::string PublishedFootprintPath;
  // The library choice of Save to Library: true on OK with the chosen path. Empty:
  // the library-choice dialog. Tests replace it.
  std::function<bool(const std::vector<std::string>& paths, std::string& chosen)> LibraryChoiceDialog;
  // Makes the installed library of that number the library panel's current one
  // (the main window sets it).
  std::function<void(std::int32_t number)> SelectLibraryInPanel;

  // ---- printing ----
  // The print preview of the board, shown modally over the main window with the
  // frame's print settings. False, with nothing shown, for an unbound frame or
  // without a usable printer (after the printer's message).
  bool PrintPreview();

  // ---- manufacturing outputs (FrameOutputs.cpp) ----
  // The Gerber set-up dialog over the board, then, on OK, the RS-274X files in
  // the set-up's output folder (by default CamFiles beside the document). True
  // when the files were written; a write error is reported in a message box,
  // and so is a set-up that chose nothing to plot (no file written).
  // The aperture list and the layer pairs are emptied afterwards in every case.
  bool GerberOutput();
  // The manufacturing files' folder: the Gerber set-up's output folder when one
  // is set, else CamFiles beside the document, else Files/CamFiles under the
  // program folder.
  std::string ManufacturingOutputFolder() const;
  // NC drill files after the set-up dialog's OK; pick-and-place file at once.
  // True when the files were written; a write error is reported in a message box.
  bool WriteNCDrillFiles();
  bool WritePickAndPlaceFiles();
  // Both test-point flags of every via to 0 after the user's Yes.
  void ClearAllTestpoints();
  void FindAndSetTestpoints() {}
  // A click on a message-list line: the objects of violation `id` selected (every
  // layer and their kinds made pickable), the view fitted to them and centred on
  // the violation. Nothing for an id that no violation has.
  void LocateViolation(std::int32_t id);
  // The message list view refilled from ErrorSystem; nil: nothing.
  void FillMessageList(QTreeWidget* view) const;
  // This document's violations (by folder and file name, without regard to
  // case) leave ErrorSystem; the list is refilled.
  void DropDocumentViolations(QTreeWidget* view);
  // Design Rule Check: rule marks cleared, the checker dialog, and on its OK
  // the check: the document saved (which empties the undo log), the whole
  // board checked, the list refilled and the report written as the rule set's
  // switches say.
  // While the check runs, the main window's progress bar shows how far it has
  // come and the window goes on painting (no user input is taken); at its end
  // the status bar says how many violations it found.
  void DesignRuleCheck(QTreeWidget* view);
  void RunDesignRuleCheck(QTreeWidget* view);
  // What the last check found, as the status bar said it.
  static std::string RuleCheckSummary(std::int32_t found, std::int32_t limit);
  // A report written where no viewer showed it: the status panel of the rule
  // check's summary says `lead` and the report's file name, its path as tooltip.
  void ShowUnseenReport(const std::string& lead, const std::string& path);
  // The rules dialog on the whole rule set; then the rules bound again to
  // nets and components whichever button closed it.
  void EditDesignRules();
  void OpenDesignRules(std::int32_t focusId, std::uint8_t focusKind);
  void ApplyRuleSet();
  // Object classes (rules bound again on OK) and the selection filter dialog.
  void EditObjectClasses();
  void EditSelectionFilter();
  // The teardrop command; when it changed the board the undo log is emptied.
  void AddTeardrops();
  // ---- Combine Board (FrameCombineBoard.cpp) ----
  // Tools > Combine Board: the pick filter for the area, then CombineBoardPick.
  void StartCombineBoard();
  // After the area pick: component pads and texts leave the selection, the
  // set-up dialog, then the array at once, the mouse steps, or the clipboard.
  void CombineBoardSetup();
  void DropComponentPartsFromSelection();
  // The whole array of plain copies of the selection, recorded as one undo group
  // (copies of pours are not recorded: with them the undo log is emptied); the
  // objects at the cursor are picked afterwards and the view fits the board.
  void CombineBoardArrayNow();
  // The array set-up Combine Board works on: the one all frames share, else the
  // frame's own.
  TArraySetup& CombineSetup();
  // The filled keep-out rectangle on Mechanical1 that shows the picked area
  // while the steps are picked (added unrecorded, selected); its removal.
  void MarkCombineArea(const TRect& box);
  TPCBRectangle* CombineAreaMarker() const;
  void DropCombineAreaMarker();
  // A click of CombineBoardArray: the first gives the reference point (snapped
  // to a picked pad or via centre within the electrical range), later ones the
  // steps; once both are taken the array is placed and the marker goes.
  void CombineBoardArrayClick(TBrevanSelection& picked);
  // One plain copy of `source` into the board, its pours included; sameBoard 0
  // maps the vias' styles into this board's via group.
  void InsertCopies(TBrevanDatabase* source, std::uint8_t sameBoard, std::int32_t index);
  void InsertPlainCopy(TBrevanDatabase* source, std::uint8_t sameBoard);
  // Into a clipboard-like `target`: the selection's primitives, dimensions,
  // components and free pads, its track segments as free lines and arcs (their
  // teardrops filled with lines or arcs), its vias and copies of its pours.
  void CopyAsPlainObjects(TBrevanDatabase& target, const TBrevanSelection& source);
  void SegmentToPrimitives(TBrevanDatabase& target, const TTrackSeg& segment);
  // A teardrop as free strokes of twice the segment's width on its layer:
  // lines for a straight teardrop, arcs for an arc one, nothing for other kinds.
  void TeardropToPrimitives(TPCBPlanarSystem& planar, const TDataTearDrop& drop, std::int32_t layer,
                            std::int32_t width);
  void TeardropLines(TPCBPlanarSystem& planar, const TDataTearDrop& drop, std::int32_t layer, std::int32_t width);
  void TeardropArcs(TPCBPlanarSystem& planar, const TDataTearDrop& drop, std::int32_t layer, std::int32_t width);
  // Tools > Module Copy: the pick filter for components, ModuleCopyPick and an
  // empty clipboard.
  void StartModuleCopy();

  // ---- DXF and PDF exports, reports, board information (FrameDocExports.cpp) ----
  // The board flattened and written to `path` as DXF by the outside exporter
  // (System/Skarvel.so). Without the exporter or its entry nothing happens and
  // nothing is shown; a file the exporter could not write is reported. True when
  // the file was written. The board and its undo history are kept.
  bool ExportDxf(const std::string& path);
  // The view fitted to the document's stored window and redrawn, then the board
  // written to `path` as PDF, one page per shown layer. A file that could not be
  // written is reported (the old one kept). True when written. The board and its
  // undo history are kept.
  bool ExportPdf(const std::string& path);
  // The board as a Protel 2004/Altium, Protel 99 SE or PADS PowerPCB ASCII file
  // at `path`: the first undo log emptied, the identifiers and the pour, plane and
  // dimension links brought up to date, then the whole file written (the old one
  // kept unless the new one is complete). A file that could not be written is
  // reported. True when written.
  bool ExportAltiumAscii(const std::string& path);
  bool ExportProtel99Ascii(const std::string& path);
  bool ExportPadsAscii(const std::string& path);

  // ---- a DXF drawing brought into the board (FrameCadImport.cpp) ----
  // The "Import From Cad Files" dialog over the drawing's layer names; on OK the
  // drawing's primitives take their chosen board layers (each such layer switched
  // on), are scaled (unit factor 1 for imperial, 25.4 for metric, a hundredth of
  // that for a reduced drawing) and moved so that the drawing's lower-left corner
  // lands on the board origin, and are added to the board as copies. The planar
  // system stays the caller's (its primitives are changed). True on OK.
  bool ImportCadDrawing(TPCBPlanarSystem* planar, std::uint8_t reduced, const std::vector<std::string>& layerNames);
  // Every primitive gets the code the dialog chose for its drawing layer (the
  // index its layer field holds; other indices are left).
  void AssignImportedLayers(TPCBPlanarSystem& planar, const std::vector<TDrawingLayer>& layers);
  void PlaceImportedDrawing(TPCBPlanarSystem& planar, std::int32_t width, std::uint8_t reduced, long double factor);
  // The Reports menu: the report plug-in (System/Oblarn.so) loaded, its PCBReport
  // called once with the document's path and the mode (1 bill of materials, 2
  // component list, 3 net status), the plug-in freed. Without the plug-in or its
  // entry nothing happens and nothing is shown.
  void ReportBillOfMaterials();
  void ReportComponentList();
  void ReportNetlistStatus();
  // The board information dialog over the board, modal; it changes nothing.
  void ShowBoardInformation();
  // View > Copy To Clipboard: the visible window (ViewLeft..ViewBottom) as pixels
  // of the canvas, copied from the shown image into a picture of that size (at most
  // the canvas's) and put on the system clipboard.
  void CopyViewToClipboard();

  // ---- reference repair and the footprint library export (FrameFootprintExport.cpp) ----
  // A component whose reference point lies outside its outline box (by more than
  // 10000) has its footprint's geometry moved so that the first pad lies at the
  // footprint's origin; every component of that footprint then takes the place of
  // its own pad of that number as its reference point, so nothing is drawn
  // elsewhere. Footprints without pads are left alone.
  void AlignFootprintsToFirstPad();
  // Asks for a "*.Fotrel" file (and whether to replace one that exists), writes
  // the board's own footprint library there and installs it. Nothing happens for
  // a board library without footprints.
  void MakeFotrelLibrary();
  // Writes the board's own footprint library (its placeholder left out) to
  // folder + fileName through the board saver (System/Tovrin.so, kind 1); the undo
  // history is then emptied. True when the file was written. Without the saver
  // nothing is written or shown; a file the saver could not write is reported.
  bool SaveFootprintLibrary(const std::string& folder, const std::string& fileName);

  // ---- images ----
  QImage& BackImage() const { return *BackImage_; }
  QImage& WindowImage() const { return *WindowImage_; }
  platform::Canvas& BackCanvas() const;
  platform::Canvas& WindowCanvas() const;
  std::int32_t CanvasWidth() const { return CanvasW; }
  std::int32_t CanvasHeight() const { return CanvasH; }
  // Copies a pixel rectangle of the back image onto the front image and asks the
  // host to show it.
  void CopyBackToWindow(const platform::CanvasRect& rect);
  void ShowWholeBackBuffer();

  // Builds the canvas popup menus (FramePopups.cpp).
  void BuildPopupMenus();

  // ======== fields ========

  // Owned objects.
  std::unique_ptr<TBrevanDatabase> Database;
  std::unique_ptr<TBrevanSelection> SelectDatabase;
  // The selection a plain click's pick replaced, with the board and its change
  // count then (its references are that board's objects).
  std::unique_ptr<TBrevanSelection> SelectionBeforePick;
  const TBrevanDatabase* SelectionBeforePickBoard = nullptr;
  std::uint32_t SelectionBeforePickChange = 0;
  std::unique_ptr<TBrevanDatabase> AuxDatabase;
  std::unique_ptr<TCommandManger> UndoLog;
  std::unique_ptr<TCommandManger> PendingLog;
  std::unique_ptr<TSchPCBView> View;
  std::unique_ptr<TSchPCBView> AuxView;
  std::unique_ptr<TCursorCross> Cursor;
  std::unique_ptr<TPcbDrawRect> DrawRect;
  std::unique_ptr<TCreatDrawFigData> LineBuilder;
  std::unique_ptr<TCreatDrawPolygonData> PolygonBuilder;
  std::unique_ptr<TErrorSystem> ErrorSystem;
  std::unique_ptr<TGerberSetup> GerberSetup;
  std::unique_ptr<TPrintParameter> PrintParameter;
  std::unique_ptr<TPCBRouteModule> RouteModule;
  std::unique_ptr<TWriteEco> EcoLog;
  std::unique_ptr<TFigFilter> SelectFilter;
  std::unique_ptr<TLayerStack> FilterLayerStack;
  std::unique_ptr<TElecVia> CurrentVia;
  std::unique_ptr<TSigFly> RubberFly;
  std::unique_ptr<TMoveMacroBox> MoveBox;
  std::unique_ptr<TArraySetup> ArraySetup;
  // The background re-pour's worker while one runs or waits to be taken over;
  // taken over and freed by DrawSmartCopperTimer.
  std::unique_ptr<TBackgroundPourFill> RepourThread;
  std::vector<TTrack*> TouchedTracks;          // references
  std::vector<TTrackSeg*> SplitSegments;       // references
  std::vector<TTrackSeg*> StretchSegments;     // references
  std::unique_ptr<TPCBRectangle> DragSelectRect;
  std::unique_ptr<TPCBRectangle> ArrayOutline;
  // The zoom window's rubber band while a zoom area is dragged out.
  std::unique_ptr<TPCBRectangle> AreaRect;

  // Owned while in use.
  TTrack* ViaTrack = nullptr;                     // owned when set
  void* MapNameHandle = nullptr;
  void* MapPathHandle = nullptr;
  void* MapFlagHandle = nullptr;

  // Held references.
  TFilesystem* Filesystem = nullptr;
  TInidata* Inidata = nullptr;
  TPCBiniData* PCBiniData = nullptr;
  TBrevanDatabase* ClipboardDatabase = nullptr;
  TArraySetup* SharedArraySetup = nullptr;
  QWidget* DocumentWindowHandle = nullptr;
  QWidget* MainWindowHandle = nullptr;
  // The main window's link socket, which answers while a probe is sent (nil:
  // the probe is sent without serving it).
  platform::QtLinkListener* LinkListener = nullptr;

  // Objects being placed: prototypes kept in PCBiniData.
  TPCBArc* NewArc = nullptr;
  TPCBCircle* NewSolidCircle = nullptr;
  TPCBRectangle* NewFill = nullptr;
  TPCBPolygon* NewPolygon = nullptr;
  TPCBText* NewText = nullptr;
  TPCBLine* NewLine = nullptr;
  TPCBLine* NewLineLeg = nullptr;
  TElecPad* NewPad = nullptr;
  TPCBComponent* NewComponent = nullptr;
  // The id of the footprint the component tool appended to the board's
  // library while no placement has recorded it yet; 0 for none.
  std::int32_t UnplacedFootprintId = 0;
  TSmartCopper* NewPour = nullptr;
  TTrack* ConnectionTrack = nullptr;
  TPCBBoardOutLine* OutlineBuilder = nullptr;
  TBasicLine* OutlineLeg1 = nullptr;
  TBasicLine* OutlineLeg2 = nullptr;
  TLinear* PlacingLinear = nullptr;
  TAngular* PlacingAngular = nullptr;
  TRadial* PlacingRadial = nullptr;
  TLeader* PlacingLeader = nullptr;
  TDatum* PlacingDatum = nullptr;
  TBaseline* PlacingBaseline = nullptr;
  TCenter* PlacingCenter = nullptr;
  TLinearDiameter* PlacingLinearDiameter = nullptr;
  TRadialDiameter* PlacingRadialDiameter = nullptr;
  TCoordinate* PlacingCoordinate = nullptr;
  TDimension* PlacingStandardDimension = nullptr;
  // The program's placement defaults the prototypes above live in (not owned).
  TPCBfigParameter* FigParameter = nullptr;

  // State.
  std::uint8_t DocumentReady = 0;
  std::uint8_t PlaceTool = 0;
  std::uint8_t EditTool = 0;
  std::uint8_t EditEnabled = 1;
  std::uint8_t ArrowKeysEnabled = 1;
  std::uint8_t KeyMovedCursor = 0;
  std::int16_t HeldArrowKey = 0;
  std::uint8_t CornerMode = 1;
  std::uint8_t LegOrderFlip = 0;
  std::uint8_t LayerChangeAllowed = 1;
  std::uint8_t LiftOnDrag = 1;
  std::uint8_t EndEditToolAfterCommit = 1;
  double SpinAngle = 0.0;
  double SpinLastAngle = 0.0;
  // The spun components as the spin found them (the points and angles a turn
  // changes): each step of the mouse turns them from there by the whole angle,
  // so that the rounding of many small turns does not pile up, and the undo's
  // one turn back gives them back as they were.
  struct TSpinStart {
    TPCBComponent* Component = nullptr;
    TPoint Position{0, 0};
    std::int32_t Rotation = 0;
    TPoint TextAt[2]{};  // the designator's and the comment's anchors
    std::int32_t TextRotation[2]{};
    std::vector<std::pair<TPoint, std::int32_t>> Pads;  // position and rotation, in pad order
  };
  std::vector<TSpinStart> SpinStarts;
  std::int32_t ViewLeft = 0;
  std::int32_t ViewTop = 0;
  std::int32_t ViewRight = 0;
  std::int32_t ViewBottom = 0;
  std::int32_t PouringId = 0;
  std::int32_t LastPadNumber = 0;
  std::uint8_t GrabHandle = 0;
  std::uint8_t FirstPointTaken = 0;
  std::uint8_t SecondPointTaken = 0;
  std::uint8_t ThirdPointTaken = 0;
  std::uint8_t FourthPointTaken = 0;
  std::uint8_t SelectionLifted = 0;
  // What SettleScreen saw last: whether the frame was between commands, and
  // the selection's count and box then (the box valid when held).
  bool SettledBetweenCommands = true;
  std::int32_t SettledSelectionCount = 0;
  bool SettledSelectionHeld = false;
  TRect SettledSelectionBox{0, 0, 0, 0};
  // Whether the running idle press that picked nothing (the press of a window
  // sweep, or a click on nothing) found the window settled, as a whole redraw
  // draws it, and where the selection then lay: its box and its flying lines'.
  // Its release draws anew only those areas and the new selection's
  // (ShowReplacedSelection).
  bool PressFromSettled = false;
  std::vector<TRect> PressSelectionBoxes;
  // A whole redraw shown during the handler that SettleScreen follows: the
  // state it drew and a copy of the back image it left. SettleScreen shows the
  // back image again instead of drawing the board anew when both still hold.
  struct TWholeDrawStamp {
    const void* Document = nullptr;
    std::uint32_t ChangeCount = 0;
    TRect View{0, 0, 0, 0};
    std::vector<std::int64_t> Layers;
    std::int32_t SelectionCount = 0;
    std::int32_t EditTool = 0;
    std::int32_t PlaceTool = 0;
    bool operator==(const TWholeDrawStamp&) const = default;
  };
  TWholeDrawStamp WholeDrawStamp() const;
  bool WholeDrawKept = false;
  TWholeDrawStamp WholeDrawn;
  std::unique_ptr<QImage> WholeDrawnBack_;
  // The boxes of the selected flying lines, which the selection's box leaves out.
  std::vector<TRect> SelectedFlyBoxes() const;
  // Adds to `boxes` where the selection lies: its box and its flying lines'.
  // False when it holds objects that give no box.
  bool AddSelectionArea(std::vector<TRect>& boxes) const;
  // The window was settled and shows the view as a whole redraw of it would,
  // with the layers shown as the last whole redraw drew them.
  bool WindowShowsSettledBoard() const;
  std::uint8_t MoveStarted = 0;
  std::uint8_t DragMoving = 0;
  std::uint8_t AreaPickActive = 0;
  std::uint8_t DragSelectActive = 0;
  std::uint8_t PanActive = 0;
  std::uint8_t PanAnchorSet = 0;
  std::uint8_t ToolMoved = 0;
  std::uint8_t MoveFollowBusy = 0;
  // 0: the drag's first move records PressPoint; 1: recorded; 2: a plain press
  // set it (unsnapped), and the first move takes it, on the drag's grid, as the
  // point the drag is measured from (DragFrom).
  std::uint8_t PressPointTaken = 0;
  // The locked-object question of the drag was asked for the press held now.
  std::uint8_t LockedDragAsked = 0;
  std::uint8_t SplitKind = 0;
  // The stretch's directions (line quadrant codes), slopes and offsets of the
  // previous segment, the segment and the next one, taken at its start.
  std::uint8_t StretchPrevDir = 0;
  std::uint8_t StretchSegDir = 0;
  std::uint8_t StretchNextDir = 0;
  double StretchPrevSlope = 0.0;
  double StretchSegSlope = 0.0;
  double StretchNextSlope = 0.0;
  std::int32_t StretchPrevOffset = 0;
  std::int32_t StretchSegOffset = 0;
  std::int32_t StretchNextOffset = 0;
  // The new pieces and "as it was" copies that SplitSegments and StretchSegments
  // refer to; the live segments there are the track's.
  std::vector<std::unique_ptr<TTrackSeg>> EditSegCopies;
  TPoint CursorPoint{0, 0};
  TPoint CursorFromOrigin{0, 0};
  TPoint PanAnchor{0, 0};
  TPoint OutlinePickPoint{0, 0};
  TPoint AreaCorner1{0, 0};
  TPoint AreaCorner2{0, 0};
  // The outline tools' pending legs run from LegStart to LegEnd; the dimension
  // tools keep their fixed clicks in LegStart and the three points after it.
  TPoint LegStart{0, 0};
  TPoint LegEnd{0, 0};
  TPoint SecondClickPoint{0, 0};
  TPoint ThirdClickPoint{0, 0};
  TPoint FourthClickPoint{0, 0};
  std::uint8_t Leg1Shown = 0;
  std::uint8_t Leg2Shown = 0;
  // 1 keeps the running tool through a cancel (a crossing polygon, a route or
  // connection under way, a datum's final point).
  std::uint8_t PolygonCrossed = 0;

  // Controls the widget mirrors.
  TFrameScrollBar sbLeftRight{-1000, 100000, 0, 1, 1, 1};
  TFrameScrollBar sbUpDown{0, 100000, 0, 1, 1, 1};
  std::vector<std::string> LayerTabs;  // captions, one tab per shown layer
  std::int32_t ActiveLayerTab = -1;
  std::unique_ptr<QPlainTextEdit> TextMemo;
  std::unique_ptr<QMenu> TrackMenu;
  std::unique_ptr<QMenu> Fig2OprateMenu;
  std::unique_ptr<QMenu> SelFilterMenu;
  QMenu* CanvasPopup = nullptr;  // the popup chosen for the state, one of the three

  // The pan buffer and its canvas, made when a pan starts.
  std::unique_ptr<QImage> PanBufferImage;
  std::unique_ptr<platform::QtCanvas> PanBufferCanvas;

  // Timers: TimerofDbClick 300 ms (disabled), DragScreenTimer 200 ms (running),
  // DrawSmartCopperTimer 200 ms one-shot (disabled), TimerofDisplay 20 ms (never
  // started).
  std::unique_ptr<QTimer> TimerofDbClick;
  std::unique_ptr<QTimer> DragScreenTimer;
  std::unique_ptr<QTimer> DrawSmartCopperTimer;
  std::unique_ptr<QTimer> TimerofDisplay;
  // Zero-interval one-shot: the question whether to pour the moved pours
  // again, asked once the input that dropped them has been handled.
  std::unique_ptr<QTimer> RepourQuestionTimer;

  // ---- canvas input, selection, popups, status texts and layer tabs ----
  // Mouse buttons and the shift state of the canvas events, as the window hands
  // them over (the bits of Delphi's TShiftState).
  enum TMouseButton : std::uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };
  static constexpr std::uint16_t ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                                 ssDouble = 64;
  // Canvas input (FrameInput.cpp). X and Y are canvas pixels, y downward.
  void imgSchPCBFrameMouseDown(TMouseButton button, std::uint16_t shift, std::int32_t x, std::int32_t y);
  void imgSchPCBFrameMouseMove(std::uint16_t shift, std::int32_t x, std::int32_t y);
  void imgSchPCBFrameMouseUp(TMouseButton button, std::uint16_t shift, std::int32_t x, std::int32_t y);
  // The pointer left the canvas (for the menu bar, a toolbar, another window):
  // the cross-hair that stands for it goes, and what the tool draws at the
  // cursor point stays. The next move on the canvas draws the cross-hair again.
  void imgSchPCBFrameMouseLeave();
  // CursorPoint from a pixel: snapped to the grid while a tool runs or a drag
  // moves something, then to electrical points while the cross-hair shows.
  void UpdateCursorPoint(std::int32_t x, std::int32_t y);
  void SnapToElectricalPoint();
  // 0 none, 1 a via, pad or segment point, 3 a point of a copper or free line.
  std::uint8_t FindElectricalPoint(TPoint& point, bool anyLayer) const;
  void EditToolMove(std::uint16_t shift);
  // The window areas of the selected components are taken from the back image
  // (their moving image goes before they are drawn at the next place).
  void RestoreSelectedComponentAreas();
  // The move step of the floating paste array and of the Combine Board array:
  // the array's outline follows the cursor (FramePasteArray.cpp).
  void FollowArrayOutline();
  // The left click with no placement tool running, by EditTool.
  void EditToolClick(std::uint16_t shift, std::int32_t x, std::int32_t y);
  void IdleClick(std::uint16_t shift, std::int32_t x, std::int32_t y);
  void LeftDragStep();
  void StartPan();
  bool IsTrackUnlisted(const TTrack* track, const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) const;
  // Layer checks of the placement tools; each false after its message.
  void ActivateLayerTab(std::int32_t layer);
  // The layer a new string goes on: the current one when it is not copper, else
  // the first open layer after the copper; the current layer stays as it is.
  bool CheckTextLayer(std::int32_t& layer);
  bool CheckKeepOutLayer();
  bool CheckDimensionLayer();
  bool CheckSplitPlaneLayer();
  void StartSplitPlane();
  // The split-plane tool's builder and rubber legs, set up afresh (FrameOutlineTools.cpp).
  void ArmSplitPlaneOutline();

  // Selection (FrameSelection.cpp).
  // With `piecesLeft` given, the boxes of the pour pieces the pick deselects
  // are added to it for the caller to draw anew, not drawn.
  void PickAtCursor(std::uint8_t mode, std::uint8_t fresh, std::vector<TRect>* piecesLeft = nullptr);
  // A click pick draws no pour piece it deselects (drawn alone, a piece would lie
  // over the pads and components a whole redraw draws after it): the pieces
  // flagged before the pick, with the boxes their drawing covers, are taken
  // first, and the area of those that lost the flag is redrawn after it.
  struct TFlaggedPiece {
    const TPCBBoardOutLine* Piece;
    TRect Box;
  };
  std::vector<TFlaggedPiece> FlaggedPourPieces() const;
  void RedrawDeselectedPieces(const std::vector<TFlaggedPiece>& before, std::vector<TRect>* piecesLeft = nullptr);
  // The choose dialog at the mouse pointer over SelectDatabase, with the "All"
  // and "Cancel" lines when asked: the set keeps the chosen object, every
  // object or none (FrameChoose.cpp). False when the list was left with Escape:
  // the set is then empty, and the candidates unselected.
  bool ChooseAmongPicked(std::uint8_t withAllAndCancel);
  // A plain click's pick: the selection it will replace is kept aside first;
  // the choice among several objects picked, with "All" and "Cancel", gives it
  // back when the list is left with Escape (while the board is as it was) and
  // draws the board afresh. False when the list was left so.
  void KeepSelectionBeforePick();
  bool ChooseAmongClickPicked();
  void BeginDragSelect();
  void TrackDragSelect();
  void EndDragSelect();
  // Whether a pour fills on the worker with its outline's box meeting the band.
  bool BandReachesFillingPour(const TRect& band);
  void PickArea(std::uint8_t inside, std::uint8_t select);
  void EraseSelectionImage(std::uint8_t bufferOnly);
  bool SelectionHasLocked() const;
  void FollowMoveBox();
  void GetDatabaseCentre(TBrevanDatabase& db, TPoint& p) const;

  // Popups (FramePopupChoice.cpp).
  void ChoosePopupMenu();
  void UpdatePopupItems();
  void InstallPopupShortcuts();
  void RemovePopupShortcuts();
  void LoadTrackMenuCaptions(const std::string& language);
  void LoadObjectMenuCaptions(const std::string& language);
  void LoadSelectMenuCaptions(const std::string& language);
  void TrackMenuPopup();
  void Fig2OprateMenuPopup();
  void SelFilterMenuPopup();
  // The three QMenus take the items, captions and states of their tables.
  void SyncPopupMenus();

  // Status texts and the pan buffer (FrameStatus.cpp).
  void UpdateHoverText();
  // While a pick command waits for its click, the hover panel says which one
  // and how to end it (when it shows no description of a selection); the
  // prompt goes when the command ends.
  void ShowPickPrompt();
  void ClearBrowserSelection();
  // The area the pan buffer covers: twice the visible window about PanAnchor.
  void UpdatePanArea();
  void RenderPanBufferIfNeeded();

  // Layer tabs, component search and jumps (FrameLayerTabs.cpp).
  // A click on tab `index`: refused (false) while LayerChangeAllowed is 0, but
  // during a route, which takes the tab's layer as the layer keys do.
  bool SelectLayerTab(std::int32_t index);
  bool RouteToLayerTab(std::int32_t index);
  // The code of the layer tab `index` shows; 0 for none.
  std::int32_t LayerOfTab(std::int32_t index) const;
  void LayerPageControlChange();
  void ApplyCurrentLayerDisplay();
  void UpdateLayerTabs();
  void SearchComponent(const std::string& designator);
  void JumpToPoint(TPoint p);
  // The view keeps its size and is centred on the point, then redrawn.
  void CenterViewOn(TPoint p);

  // ---- via placement (FrameViaTool.cpp) ----
  // Arms the via tool: kind 0 a via, 1 a test point. Refused, with a message,
  // while the board has no via style.
  void StartVia(std::uint8_t kind);
  // The PlaceVia click and move steps. A click on a segment or flying line puts
  // the via into it, on copper of a net starts or extends ViaTrack, on nothing
  // places a free via of "No Net".
  void PlaceViaClick();
  void MoveCurrentVia();
  TTrackSeg* FindSegmentForVia();
  TSigFly* FindFlyForVia();
  void InsertViaIntoSegment(TTrackSeg* segment, TPoint point, TSingleNet* net);
  void InsertViaIntoFly(TSigFly* fly, TPoint point, TSingleNet* net);
  void InsertViaAt(TTrack* track, std::int32_t number, std::uint8_t noRecord, std::int32_t group);
  // False when the via replaced the zero-length flying line (the caller stops).
  bool MergeViaWithEmptyFly(TTrack* track, TSigFly* fly, std::uint8_t before, std::uint8_t noRecord,
                            std::int32_t group, std::int32_t number);
  bool StartViaTrack();
  void AddViaToViaTrack(TTrack* track);
  void PlaceFreeVia();
  TSingleNet* GetSelectedCopperNet();
  // True when the via keeps its clearance to every other net's pads, vias and
  // track segments, or when the check mode is neither 0 nor 1.
  bool ViaClearanceOK(TElecVia* via, std::uint8_t mode);
  bool PanConflictsWithBox(const TRect& box, std::int32_t clearance, const TPan& shape, std::int32_t dy,
                           std::int32_t dx, std::int32_t rotation) const;
  static TPoint ProjectOntoSegment(TPoint p, TPoint a, TPoint b);

  // ---- route and line tools (FrameRouteTools.cpp) ----
  // The route's start once the router took it, a route that reached its target
  // (the net's connections rebuilt), and a refused leg backed out with the
  // pointer put back on the last fixed point.
  void RouteStarted();
  void ApplyRouteAngleSetting();
  void SnapCornerToCentre();
  void ShowRouteLayer();
  void RouteFinished(TSingleNet* net);
  void BackToLastFixedPoint();
  // The object popup's route starts: the tool, then the router starts at the
  // point of the last pick.
  void StartRouteAtPick(std::uint8_t tool, std::uint8_t option);
  bool EnsureCopperLayer();
  void StartRouteTool(std::uint8_t tool, std::uint8_t option);
  void RouteClick(bool doubleClick);
  void AddCornerClick();
  void PickRouteStart();
  // What the start's pick showed selected on the window taken back (the route
  // takes it unselected) before the route's focus is drawn: the focus draws over
  // the window as it stands, and its picture, which the pointer's moves put
  // back, has none of it.
  void TakeBackRouteStartPick();
  void PlaceLineClick();
  bool BeginLine();
  void MoveRoute();
  // The cross-hair erased, its areas put back from the picture the route's
  // focus shows while it shows (the back image has no focus).
  void EraseRouteCursor();
  void UpdateTrackMenuChecks();
  // The route under way drawn again over the window as it is now (after a
  // whole redraw): the route focus, its legs for CursorPoint (taken again from
  // the pointer when the view changed and the pointer is not put onto
  // CursorPoint afterwards) and the cross-hair there.
  void RedrawPendingRoute();
  // The route's legs for CursorPoint drawn over the focus as it shows, and the
  // cross-hair there, as the pointer's move draws them.
  void DrawPendingLegs();

  // ---- routing popup commands (FrameRoutePopup.cpp) ----
  void AddVia1Click();
  void Complete1Click();
  void Suspend1Click();
  void Backup1Click();
  void LayerToggle1Click();
  void SuspendNoViaClick();
  void SuspendViaClick();
  void SuspendTestPointClick();
  void Width1Click();
  void Layer1Click();
  void ViaType1Click();
  void IgnoreOnlineDRCClick();
  void Orthogonal1Click();
  void Diagonal1Click();
  void Arc1Click();
  void AnyAngle1Click();
  void IgnoreTeardrop1Click();
  void Cancel1Click();
  void Cancel3Click();
  void Route1Click();
  void DynamicRoute1Click();
  void RouteLoop1Click();
  void Smooth1Click();
  void AddVia2Click();
  void AddTestPoint1Click();
  // The track popup's items trigger their handlers.
  void ConnectTrackMenu();
  platform::CanvasPoint GetScreenLocation(TPoint p) const;
  void ActivateRouteLayerTab();
  // Ends RouteManual or RouteDynamic (the cancel of a routing tool).
  void EndRoutingTool();
  void FindRouteSnapPoint(TPoint& point);
  // The interface language of the dialogs ("English" without a settings holder).
  std::string LanguageName() const;
  // The modal questions of the routing and connection tools. Each is empty for
  // the dialog of board/editor/dialogs; tests answer in its place. The bool
  // answers are OK (true) or Cancel.
  std::function<bool(const TSingleNet* net, std::int32_t& width)> AskRouteWidth;
  std::function<bool(std::int32_t& layerNumber)> AskRouteLayer;
  std::function<void(const std::vector<TVia*>& styles, std::int32_t& currentStyle)> AskViaType;
  // The net dialog on a net the connection tool just made.
  std::function<void(TSingleNet* net)> AskNewNet;
  // The choice of the surviving name of two nets (the end pad's net first).
  std::function<bool(const std::string& firstName, const std::string& secondName, std::string& chosen)>
      AskMergedNetName;

  // ---- connection tool (FrameConnectionTool.cpp) ----
  // Arms the connection tool on an empty ConnectionTrack.
  void StartConnection();
  void ConnectionClick();
  void MoveConnection();
  TElecPad* PickPad();
  void ConnectPads(TElecPad* pad, TElecPad* startPad);
  void MakeConnection(std::uint8_t kind);
  void ConnectNewNet();
  void JoinStartPadToNet();
  void JoinEndPadToNet();
  void ConnectTwoNets();
  void MergeNets(TSingleNet* kept, TSingleNet* absorbed);
  // The connection's copy in the net under the net's next track id, recorded
  // (code 41) with the group value given.
  TTrack* AddConnectionTo(TSingleNet* net, std::int32_t group);
  // After a connection: reported to the ECO log, and the end pad becomes the
  // start of the next connection.
  void ContinueConnectionChain(TSingleNet* net);
  void JoinPadToNetOf(TElecPad* pad, const TElecPad* other);
  // The right click of PlaceConnection: drops a started connection and keeps
  // the tool, or ends the tool when none was started.
  void CancelConnectionTool();
  // ---- placement tools (FramePlaceTools.cpp) ----
  // Arming a tool: the selection is cleared, PlaceTool set, the popup detached,
  // the prototype put on the current layer, the cross-hair cursor shown.
  void StartArc(std::uint8_t fullCircle);
  void StartSolidCircle(std::uint8_t keepOut);
  void StartFill(std::uint8_t keepOut);
  void StartPolygon(std::uint8_t keepOut);
  void StartText();
  void StartLine();
  // StartVia: FrameViaTool.cpp; StartConnection: FrameConnectionTool.cpp.
  void StartPad();
  // Nothing for nil. The footprint is found in the board's library or a copy is
  // appended there; the component prototype takes it and follows the cursor.
  // The first placement of an appended footprint records the append with it,
  // so that its undo takes the footprint out of the library again.
  void StartComponentWithFootprint(const TFootprint* footprint);
  // A footprint the component tool appended and no placement took: out of the
  // library again (the tool ends, or starts with another footprint).
  void DropUnplacedFootprint();
  // The component prototype lets go of a footprint that leaves the library.
  void ReleaseFootprint(const TFootprint& footprint);
  // The Place Component dialog, then StartComponentWithFootprint with its choice.
  void PlaceComponent(std::uint8_t mode);
  void StartPour();
  void StartBoardOutline();
  void StartBoardOutlineCut();
  void ToggleMeasure();
  // Tab during a placement: the prototype's properties dialog.
  void EditToolDefaults();
  // Backspace while an outline is drawn: its last element is taken back.
  void TakeBackOutlineElement();
  // The left click and the mouse move of the running placement tool.
  void PlaceToolClick(bool isDouble);
  void PlaceToolMove();
  void PlaceArcClick();
  void PlaceFullCircleClick();
  void PlaceFillClick();
  void AddPolygonPoint();
  void FinishPolygon();
  void PlaceTextClick();
  void PlaceSolidCircleClick();
  void PlacePadClick(TElecPad* pad);
  void PlaceComponentClick();
  void MeasureClick();
  void MoveNewArc();
  void MoveNewFill();
  void MoveNewPolygon();
  void MoveNewText();
  void MoveNewSolidCircle();
  void MoveNewPad();
  void MoveNewComponent();
  void MoveMeasureLine();
  void ApplyNetRules(TSingleNet* net);
  void ApplyComponentRules(TPCBComponent* component);
  // The board's highest free-pad number (0 without free pads).
  std::int32_t HighestFreePadNumber() const;

  // ---- outline tools (FrameOutlineTools.cpp) ----
  void AddPourOutlineLeg();
  void AddOutlineCutLeg();
  void AddBoardOutlineLeg();
  void AddSplitPlaneLeg();
  void ClosePourOutline();
  void CloseOutlineCut();
  void CloseBoardOutline();
  void CloseSplitPlane();
  void MovePourOutlineLegs();
  void MoveOutlineCutLegs();
  void MoveBoardOutlineLegs();
  void MoveSplitPlaneLegs();
  void SnapPoint(TPoint& point) const;
  void ComputeStraightLegs();
  bool ComputeArcLeg();
  void RebuildSplitPlaneNets();
  // The net's connections and flying lines rebuilt after its copper changed.
  void RebuildNetConnections(TSingleNet* net);
  // True when the point lies inside the board outline (or the board has none).
  bool IsInsideBoard(TPoint point);
  // The split plane dialog's choice of net name for a layer; empty: the "Choose
  // Split Net" dialog is asked.
  std::function<std::string(std::int32_t layer)> ChooseSplitNet;
  // The net name chosen for a split plane on the layer, `current` offered
  // first: ChooseSplitNet when set, else the "Choose Split Net" dialog. Empty
  // when the dialog is not accepted.
  std::string AskSplitNetName(std::int32_t layer, std::string current);
  // Properties of the one selected split plane: its net as chosen in the
  // dialog, when that names another net of the board than the no-net; the
  // connections of both nets are rebuilt. Not recorded for undo.
  void ChangeSplitPlaneNet();
  // The connections of the old net (when another and not the no-net), then of
  // the new one (when not the no-net), rebuilt.
  void RebuildTwoNets(std::int32_t newId, std::int32_t oldId);
  // How the placement tools run a modal dialog (QDialog's result); empty: exec.
  // Tests answer the dialogs through it.
  std::function<int(QDialog& dialog)> ExecDialog;
  int RunDialog(QDialog& dialog);

  // ---- dimension tools (FrameDimensionTools.cpp) ----
  void StartLinearDimension();
  void StartCoordinateDimension();
  void StartStandardDimension();
  void StartAngularDimension();
  void StartRadialDimension();
  void StartLeaderDimension();
  void StartDatumDimension();
  void StartBaselineDimension();
  void StartCenterDimension();
  void StartLinearDiameterDimension();
  void StartRadialDiameterDimension();
  void LinearDimensionClick();
  void CoordinateDimensionClick();
  void StandardDimensionClick();
  void AngularDimensionClick();
  void RadialDimensionClick();
  void LeaderDimensionClick();
  void DatumDimensionClick();
  void BaselineDimensionClick();
  void CenterDimensionClick();
  void LinearDiameterDimensionClick();
  void RadialDiameterDimensionClick();
  void TrackLinearDimension();
  void TrackCoordinateDimension();
  void TrackStandardDimension();
  void TrackAngularDimension();
  void TrackRadialDimension();
  void TrackLeaderDimension();
  void TrackDatumDimension();
  void TrackBaselineDimension();
  void TrackCenterDimension();
  void TrackLinearDiameterDimension();
  void TrackRadialDiameterDimension();
  void FinishLeaderDimension();
  void FinishBaselineDimension();
  void StepBackDatumDimension();
  // Kind 1 radial, 2 radial diameter, 3 linear diameter, 4 center.
  void BindDimensionToSelectedArc(std::uint8_t kind);
  // The click and move steps of the dimension tools, by PlaceTool.
  void DimensionToolClick();
  void DimensionToolMove();
  // Refreshes the window area of the dimension under placement.
  void RefreshPlacingDimension();

  // ---- moving, turning and flipping the selection (FrameMove.cpp) ----
  // Rewrites SelectDatabase so that it holds what moves, each thing once; true
  // when something can move.
  bool PrepareSelectionForMove();
  void ReduceSelectionForMove();
  void PromoteWholeTracks();
  bool SelectionCanMove();
  // True when the text's string equals (case ignored) the designator (flag 1)
  // or comment of a selected component.
  bool IsTextOfSelectedComponent(const TPCBText* text, std::uint8_t designator) const;
  // The locked-object question; true when nothing is locked or the user says Yes.
  bool ConfirmLockedSelection();
  TPoint GetSelectionReferencePoint() const;
  TPoint GetLiftOffset() const;
  void LiftSelectionAtReference();
  void PrepareMoveCheck();
  // The one commit of a move, turn (angle in 1/10000 degree about centre) or
  // flip of `set`, already applied on the board: checked online, then recorded
  // in UndoLog as one group with the checker's edits, or put back when refused.
  void CommitSelectionMove(TBrevanSelection& set, std::uint8_t keepSelected, std::uint8_t flip,
                           std::uint8_t ownCentre, std::int32_t angle, TPoint centre, std::int32_t dy,
                           std::int32_t dx);
  // The checker's edits left in PendingLog, appended to `log` (kept codes only);
  // segments and vias it recorded as deleted go back by the move's offset.
  void CommitPendingMoveRecords(TCommandManger& log, std::int32_t dx, std::int32_t dy);
  void RecordMovedObjects(TBrevanSelection& set, TCommandManger& log, std::uint8_t flip, std::uint8_t ownCentre,
                          std::int32_t angle, TPoint centre, std::int32_t dy, std::int32_t dx);
  // True when the commit ran and drew the board again.
  bool RecordSelectionMove(std::uint8_t keepSelected);
  void ToggleSelectedComponentSides();
  void FlipSelectedComponents();
  void SpinSelectionStep(std::uint8_t turnSelection);
  void StartSpin();
  void SpinStep();
  // SpinStarts taken of the selected components as they are now.
  void TakeSpinStarts();
  // Whether SpinStarts holds the selected components, in selection order.
  bool SpinStartsHoldSelection() const;
  void FinishSpin();
  void EndMoveOrSpin(std::uint8_t ownCentre);
  void CancelMoveSelection();
  // A move under way that carries the selection ends, the objects where they
  // stand, and its tool with it: what holds the selection is about to go.
  void DropMoveOfSelection();
  void ApplyMoveBox();
  void MoveSelectionClick();
  void Rotate2Click();
  void FlipSide1Click();
  void Spin2Click();
  void PopupMenuMoveClick();
  void PopupMenuDeleteClick();
  void PopupMenuLeftClick();
  void PopupMenuRightClick();
  void PopupMenuTopClick();
  void PopupMenuBottomClick();
  // (net id, track id) of the connections the last preparation carried.
  std::vector<std::pair<std::int32_t, std::int32_t>> CarriedConnections;
  // The rest of the preparation (FrameMovePrep.cpp). A flying line moves when
  // the things at both its ends move; its selected flag is set to match and
  // returned (0 for a missing net, track or sequence number).
  std::uint8_t UpdateFlyLineMoveState(TSigFly* fly);
  // The figure's start (end 1) or end point touches a selected via, or an end
  // of a selected segment or of the selected track of the figure's track.
  bool IsPointHeldBySelection(const TSigFly* fly, std::uint8_t end) const;
  // The selected flag of a pad's component, or of the pad when it is free.
  std::uint8_t PadMoves(const TElecPad* pad) const;
  // 0 when the track's end is bound to no copper shape; 1 to an unselected, 2 to a selected one.
  std::uint8_t EndShapeOfTrack(const TTrack* track) const;
  void SelectMovingFlyLines();
  void PromoteWholeNets();
  void SettleTracksAndNets();
  // A track of two figures or more whose first or last figure is a flying line that stays.
  bool HasHeldEndFly(TTrack* track);
  // Selects the track's segments, vias and inner flying lines, and the end
  // flying lines that move.
  void SelectTrackFigures(TTrack* track);
  // Every pad of the net moves and every copper shape of it is selected.
  bool IsNetFullyMoving(const TSingleNet* net) const;
  void PromotePourPiecesToPours();
  void DeselectLinkedDimensions();
  // The move commands (FrameMoveCommands.cpp). Flag 0 Move (components), 1
  // Designator Move (designator and comment texts).
  void BeginEditMove(std::uint8_t designators);
  void RotateCommand();
  bool IsPointOnSelection(TPoint p) const;
  // The left-drag step of a selection with no tool running (not a handle drag).
  void DragSelectionStep();
  void LiftSelectionForMove(std::uint8_t removeShortcuts);
  // Lifts the prepared selection into MoveBox at its reference point and starts MoveSelection.
  void LiftPreparedSelection(std::uint8_t removeShortcuts);
  // The release that ends a left drag of a lifted selection: drop and commit.
  void DropDraggedSelection();
  void Nudge1Click();
  void Disperse1Click();
  void DisperseAllComponents();
  // Lays the selected components out in rows beside the board, each move recorded in `log` (52).
  void DisperseComponents(TCommandManger& log);
  // The moved pours take their new outline (or keep the one they were poured
  // in when it crosses itself); the question whether to pour each again waits
  // for AskPendingRepourQuestions. The caller draws the board again.
  void AskRepourMovedPours();
  // The questions AskRepourMovedPours left, asked now unless a mouse button is
  // still held: a modal question raised within a press does not take the
  // clicks on its buttons, so the drop's press and release are handled first
  // (the canvas's release asks them, or the frame's zero timer when no button
  // is down). Yes pours that pour again (RecordRepourOfMovedPour first).
  void AskPendingRepourQuestions();
  // Owner ids of the moved pours still to be asked about, and whether one pour
  // alone moved (it is then poured in the background).
  std::vector<std::int32_t> PendingRepourQuestions;
  std::uint8_t PendingRepourAlone = 0;
  // The pour's copper and its net's tracks as they are before the pour is
  // filled again, joined to the move's action in UndoLog: one undo takes back
  // the move and the pour together. When UndoLog changed since the move was
  // recorded (MovedPourLog), the history is dropped instead, as after any
  // other pour filled again.
  void RecordRepourOfMovedPour(TSmartCopper& pour);
  // The same for a pour that the moved pour's re-pour clears (it lies inside
  // the pour), or that a pour queued behind it clears in its turn: its earlier
  // copper joins the move's action, so that one undo gives it back too.
  // Nothing outside a recorded move.
  void RecordClearedPour(TSmartCopper& pour);
  // UndoLog is as it was right after it recorded the move of pours.
  bool MovedPourLogOpen() const;
  // Joins the group to the move's action in UndoLog (`first`: ahead of its
  // records); false, with nothing joined, when UndoLog changed since the move
  // was recorded.
  bool JoinMovedPourRecords(TCommandManger& group, bool first = false);
  // UndoLog's generation right after it recorded a move of pours, or joined
  // records to it; kept until the pours it poured again, and those queued
  // behind them, are poured. 0 for none.
  std::uint64_t MovedPourLog = 0;
  // Appends the group to UndoLog, each command with the group's size.
  void CommitMoveGroup(TCommandManger& group);
  // The component moves of `moves`, then the checker's edits, as one group.
  void CommitComponentMoves(TCommandManger& moves);
  // Deselects and empties the selection, the board untouched.
  void DropSelection();
  // DropSelection, then the board drawn anew when anything was held: for the
  // commands that refuse the selection and draw nothing else.
  void DropSelectionShown();
  // The pick filter saved into SelectFilter, then set to components only.
  void SavePickFilterForComponents();

  // ---- component alignment and rotation (FrameAlign.cpp) ----
  // 1 left, 2 right, 3 centre horizontally, 4 top, 5 bottom, 6 centre
  // vertically; other codes move nothing.
  void AlignSelectedComponents(std::int16_t code);
  void AlignComponentsLeft(TCommandManger& log);
  void AlignComponentsRight(TCommandManger& log);
  void AlignComponentsCenterHorizontal(TCommandManger& log);
  void AlignComponentsTop(TCommandManger& log);
  void AlignComponentsBottom(TCommandManger& log);
  void AlignComponentsCenterVertical(TCommandManger& log);
  void CommitAlignMoves(TCommandManger& moves, std::uint8_t mergeMoves);
  void RotateSelectedComponents(std::uint8_t aboutPoint, std::int32_t x, std::int32_t y, double angle);
  void RotateComponentsByStep(std::uint8_t aboutPoint, std::int32_t x, std::int32_t y);

  // ---- clipboard copy and paste (FrameClipboard.cpp, FramePaste.cpp) ----
  // The clipboard (ClipboardDatabase) is the settings holder's one database,
  // shared by every frame of the program, so a copy in one board pastes into
  // another. Every command one paste records carries the same group value.
  //
  // Copy: flag 1 keeps the connections between copied components (no reference
  // click follows); 0 is a plain copy that waits for the reference click.
  // Pads of components alone copy nothing: the clipboard keeps what it held.
  void CopySelection(std::uint8_t withConnections);
  // Whether a copy of the selection (with connections or not) would take
  // anything into the clipboard.
  bool SelectionHasCopyable(std::uint8_t withConnections) const;
  // The copy itself, after the checks of Copy (Cut makes its own): the clipboard
  // emptied and filled, then the reference click awaited (plain copy).
  void TakeSelectionIntoClipboard(std::uint8_t withConnections);
  // The main window's Cut: clipboard emptied, plain copy, then delete, unless
  // the user refuses to touch locked objects.
  void CutSelection();
  // Fills the clipboard from the selection (its objects were freed by the caller).
  void CopySelectionToClipboard(std::uint8_t withConnections);
  // The rotate key during a floating paste: the clipboard turns by one step.
  void SpinClipboardStep();
  // The paste entry: `src` is the clipboard or a transformed copy of it.
  void PasteDatabase(TBrevanDatabase* src);
  void PasteObjects(TBrevanDatabase* src, std::int32_t group);
  // Records the copy's footprint as added when the library's last id moved
  // from the one given (the copy appended it).
  void RecordAppendedFootprint(std::int32_t lastFootprintBefore, const TPCBComponent& copy, std::int32_t group);
  void InsertDimensions(TBrevanDatabase* src, std::int32_t group);
  void InsertPrimitives(TBrevanDatabase* src, std::int32_t group);
  void PasteRouted();
  void PasteWithNets();
  // The id of the last style of `group` equal to `style`, a copy added when none
  // is; -1 for nil arguments.
  std::int32_t FindOrAddViaStyle(const TVia* style, TViaGroup* group);
  // The track's vias take the board's via group and their styles' ids in it.
  void RebindTrackVias(TTrack* track);
  // The same into any via group (the clipboard's own, at a copy).
  void RebindTrackViasTo(TTrack* track, TViaGroup* target);
  static bool ListHasNet(std::int32_t netId, const std::vector<TElecPad*>& pads);

  // Copy of components with the connections between them (FrameClipboard.cpp).
  void CopyComponentsWithConnections();
  void CopyComponentSelection();
  void CopyComponentsAndTracks();
  void RestoreClipboardComponentIds();
  void ListNettedPadsOfSelection(std::vector<TElecPad*>& list);
  void ListConnectionsBetweenPads(const std::vector<TElecPad*>& pads, std::vector<TTrack*>& connections);
  static void AddNetOnce(TSingleNet* net, std::vector<TSingleNet*>& nets);
  static bool PadListHolds(const TElecPad* pad, const std::vector<TElecPad*>& pads);
  TElecPad* FindClipboardPad(const TElecPad* pad) const;

  // Matched paste onto components already on the board (FramePaste.cpp).
  void PasteOntoMatchedComponents();
  bool RunMatchComponents();
  void ApplyMatchedPlacements();
  void ApplyMatchedRouting();
  void RehookTrackEnds(TTrack* track);

  // Paste start, snap grid and small view commands (FramePaste.cpp).
  void PasteCommand(TBrevanDatabase* clipboard);
  bool IsClipboardFromThisDocument() const;
  void SetSnapGridCommand();
  void DeselectAllCommand();
  void SelectAllCommand();
  // The edit-tool click that removes a connection (named apart from the tool value).
  void PickRemoveConnection();

  // The clicks of the paste tools (FramePaste.cpp, FramePasteArray.cpp).
  void DropPaste();
  void PlaceCircularArray(TPoint p);
  void ArrayDesignator(const std::string& designator, std::int32_t increment, std::string& result);
  void DropArrayPaste();

  // Paste array and the align dialog (FramePasteArray.cpp).
  void PasteArray();
  std::unique_ptr<TBrevanDatabase> BuildArrayDatabase(const TArraySetup& setup);
  void MoveArrayCopies(TBrevanDatabase& array, const TArraySetup& setup);
  void CommitArrayCopies(TBrevanDatabase& array, const TArraySetup& setup);
  void AlignObjectsDialog();
  static void MergeMoveRecords(TCommandManger* log);
  // The point a whole floating array follows (its outline's first corner).
  TPoint ArrayFollowPoint{0, 0};
  // The align dialog's two answers (1..3, 0 none); empty: the dialog is shown.
  std::function<bool(std::int32_t& horizontal, std::int32_t& vertical)> AskAlignChoices;

  // ---- cancelling tools (FrameCancel.cpp) ----
  // The right click, Escape and the Cancel item: ends the running tool.
  void CancelCurrentTool();
  // Before a placing tool is armed: the tool or pick mode under way ends as
  // Escape ends it; false when it stays (a polygon that crosses itself).
  bool EndToolUnderWay();
  void Cancel2Click();
  void ClosePolygonTool();
  void ConvertRouteToPrimitives();
  void AddLineFromRoute(TPCBLine* line, std::int32_t group);
  void AddArcFromRoute(TPCBArc* arc, std::int32_t group);
  void FinishViaPlacement(std::uint8_t endTool);
  void RecordViaTrack(TSingleNet* net);
  void RestoreSplit();
  // The end of the board outline or pour tool (a right click, Escape): an
  // outline of two legs or more is closed over its clicked corners as a double
  // click closes it; one leg alone is discarded only when the user says so.
  // False while the tool goes on (the close refused, or the drawing kept).
  bool EndOutlineDrawing();
  void CancelOutlineTool();
  // The object filter admits every kind but nets and connections.
  void ResetFilterAll();

  // State of the canvas input.
  TPoint PressPoint{0, 0};
  // Where a lifted selection is measured from: the point pressed on after a
  // plain press, else the drag's first move (set by that move).
  TPoint DragFrom{0, 0};
  TPoint LastPickPoint{0, 0};
  TPoint MoveOffset{0, 0};
  TPoint MoveLastPoint{0, 0};
  TPoint PasteDropPoint{0, 0};
  TPoint ClipboardReference{0, 0};
  std::uint8_t PressOnSelection = 0;
  std::uint8_t MovePrepPending = 0;
  std::uint8_t HandleDragActive = 0;
  // The handle drag of the one selected object. (FrameHandles.cpp)
  std::int32_t GrabVertexIndex = -1;
  std::int32_t GrabOutlineElement = 0;
  std::int32_t GrabPourElement = 0;
  std::int32_t GrabCutElement = 0;
  THandleDragOrigin HandleOrigin;
  // The handle marks of the one selected object onto the window; HandleDragActive
  // := 1 when a kind drew.
  void ShowGrabHandles();
  // The hit test of a press at a canvas pixel against the handles; sets GrabHandle.
  void FindGrabHandle(std::int32_t x, std::int32_t y);
  // The press that may start a handle drag: the hit test, then the grabbed
  // object's copy kept; without a handle HandleDragActive := 0.
  void StartHandleDrag(std::int32_t x, std::int32_t y);
  // One drag step: the grabbed handle's routine at CursorPoint.
  void DragGrabHandle();
  // The end of the drag: the previous state committed as one undo group.
  void FinishHandleDrag();
  // The grabbed object put back as it was.
  void CancelHandleDrag();
  void DragLineEnd();
  void DragCircleRadius();
  void DragPolygonVertex();
  void DragArcStartAngle();
  void DragArcEndAngle();
  void DragArcRadius();
  void DragRectangleCorner1();
  void DragRectangleCorner2();
  void DragRectangleCorner3();
  void DragRectangleCorner4();
  void DragRectangleRotation();
  // The middle of an arc, and the rotation handle of a fill: halfway between its
  // centre and the middle of its side from corner 2 to corner 4.
  static TPoint ArcMiddlePoint(const TPCBArc& arc);
  static TPoint FillRotationHandle(const TPCBRectangle& fill);
  TPoint SnappedCursor() const;
  bool SingleSelected(std::int32_t kindCount) const;
  // Dimension handles (FrameHandleDims.cpp): the marks (true when a kind drew),
  // the hit test (true when it grabbed), the kept copy and its put-back.
  // A press at (x, y) hits the handle at board point p: inside the open square
  // of 18 pixels about its pixel.
  bool HitsHandle(TPoint p, std::int32_t x, std::int32_t y) const;
  bool ShowDimensionHandles();
  bool FindDimensionHandle(std::int32_t x, std::int32_t y);
  void KeepDimensionOrigin();
  void RestoreDimensionOrigin();
  // The kept dimension recorded into `log` as its previous state.
  void RecordDimensionOrigin(TCommandManger& log);
  void DragCenterDimension();
  void DragStandardDimension();
  void DragAngularDimension();
  void DragLinearDimension();
  void DragBaselineDimension();
  void DragDatumDimension();
  void DragLeaderDimension();
  void DragRadialDimension();
  void DragLinearDiameter();
  void DragRadialDiameter();
  // The first free arc (own hit test), free circle (within its radius), then arc
  // and circle of each net of class 0 under the point; a hit moves the point onto
  // the curve, in the direction from its centre.
  void FindArcOrCircleAt(TPCBArc*& arc, TPCBCircle*& circle, TPoint& point) const;
  // Outline handles (FrameHandleOutlines.cpp): board outline, first cut, the
  // selected pour outline and the selected split plane.
  std::int32_t GrabSplitElement = 0;
  bool ShowOutlineHandles();
  bool FindOutlineHandle(std::int32_t x, std::int32_t y);
  // True when the selection holds a contour: the board outline with elements, a
  // cut, a pour outline or a split plane.
  bool SelectionHoldsContour() const;
  void DragBoardOutline();
  void DragPourOutline();
  void DragSplitPlane();
  void DragOutlineCut();
  // The grabbed element's vertex or bend (by the handle code's place in its
  // group of three) at the snapped cursor.
  void DragContourElement(TPCBBoardOutLine* contour, std::int32_t element, std::uint8_t role);
  // After a pour outline's handle drag: its pour poured again, or left as it was.
  void AskRepourAfterHandleDrag();
  // The mouse of a handle drag: the step of a left drag (true when it took the
  // move) and the release (the re-pour question, the commit, the marks).
  bool HandleDragStep();
  void HandleDragMouseUp(TMouseButton button);
  // A drag of one locked object, by a handle or by its body: not reshaped; the
  // locked-object question is asked once per press, and the object is lifted
  // for a move (Yes) or stays as it is (No).
  void LockedDragStep();
  // The reshaped object onto the window, and the window told of its new area.
  void ShowHandleDragImage();
  std::uint8_t SelectionMoved = 0;
  std::uint8_t PendingPick = 0;
  std::int32_t PanAreaLeft = 0;
  std::int32_t PanAreaRight = 0;
  std::int32_t PanAreaTop = 0;
  std::int32_t PanAreaBottom = 0;
  // The items and states of the three popups; the QMenus above show them.
  TPopupMenu ObjectMenuItems = MakeObjectMenu();
  TPopupMenu SelectMenuItems = MakeSelectMenu();
  TPopupMenu TrackMenuItems = MakeTrackMenu();
  // The main window's board-browser list whose selection a press clears (not owned).
  QAbstractItemView* SecListView = nullptr;

  // ---- click steps of the pick tools (FrameInput.cpp, FrameEditClicks.cpp) ----
  // What a pick tool's click narrows the chooser to.
  enum TPickKind : std::uint8_t { PickAny = 0, PickNets = 1, PickComponents = 2, PickTracks = 3 };
  // The objects at the cursor picked afresh; when more than one of the kind
  // were picked, the chooser keeps one. The number of the kind held after.
  std::int32_t PickWithChooser(TPickKind kind);
  // The selection deselected (drawn in its own colours) and emptied.
  void DeselectAndEmpty();
  // ChangePick: the properties of the object under the cursor; the tool stays.
  void ChangeClick();
  // nets 1: every selected net but "No Net"; else the nets of the selected
  // components' pads. Their flying lines shown (1) or hidden (0).
  void ShowHideFlyLines(std::uint8_t nets, std::uint8_t show);
  // Kind 1 all nets, 2 the picked nets, 3 the connections at the picked
  // components' pads, 4 the picked connections: deleted as one undo group.
  void UnrouteByKind(std::uint8_t kind);
  // The origin at the cursor, or at the centre of the pad under it; ends the tool.
  void SetOriginClick();
  // Selected components only: turned by the rotation step about the cursor.
  void RotateAboutPointClick();
  // ModuleCopyPick: the area and the copy into the clipboard, then its paste.
  void ModuleCopyClick();
  // The handles that detach a radial, radial diameter or linear diameter
  // dimension from what it measures.
  void DetachGrabbedDimension();

  // ---- pick modes, origin and filter commands (FramePickModes.cpp) ----
  void BeginDeletePick();
  void BeginChangePick();
  void BeginZoomArea();
  void BeginSelectInside();
  void BeginSelectOutside();
  void BeginDeselectInside();
  void BeginDeselectOutside();
  // Flips the selected components at once, then flips the component of each click.
  void BeginFlip();
  // Type 0 the origin to (0, 0), 1 to the selected object or a typed point, 3
  // the SetOriginPick mode; other types nothing.
  void OriginCommand(std::uint8_t type);
  void BeginSetOriginPick();
  // The location of the one selected object, else the "Jump To Location"
  // dialog's point; false on Cancel.
  bool AskOriginPoint(TPoint& point);
  // False unless exactly one object of a kind with a location is selected.
  bool GetSingleObjectLocation(TPoint& point) const;
  // The board origin at the point, the board extents refreshed, the view centred on it.
  void SetOrigin(TPoint point);
  // 0 saves the document's filter and its layer stack into SelectFilter and
  // FilterLayerStack; 1 puts them back.
  void SaveOrRestoreFilter(std::uint8_t restore);
  void EnterPickMode(std::uint8_t tool);

  // ---- selection filter popup and flying-line picks (FrameFilterPopup.cpp) ----
  void SelectAnythingClick();
  void SelectComponents1Click();
  void SelectNets1Click();
  void SelectConnectionClick();
  void SelectTracesPadsSigfly1Click();
  void SelectTracesPads1Click();
  void SelectSigfliesPads1Click();
  void SelectPadsViasTraces1Click();
  void SelectDimension1Click();
  void SelectCopper1Click();
  void SelectKeepout1Click();
  void SelAll1Click();
  void SelArc1Click();
  void SelText1Click();
  void Selline1Click();
  void SelCircle1Click();
  void Selfill1Click();
  void SelPolygon1Click();
  void Filter1Click();
  void SelectAll1Click();
  // The filter popup's items trigger their handlers.
  void ConnectSelFilterMenu();
  void BeginFlyLinePick(std::uint8_t tool, void (TFigFilter::*kind)(std::uint8_t));
  void BeginShowNetPick();
  void BeginShowComponentNetsPick();
  void BeginHideNetPick();
  void BeginHideComponentNetsPick();
  // Every net but "No Net" shows (1) or hides (0) the flying lines its rules allow.
  void ShowAllFlyLines(std::uint8_t show);

  // ---- command entries and edit-command states (FrameCommandStates.cpp) ----
  std::uint8_t GetPlaceTool() const { return PlaceTool; }
  std::uint8_t GetEditTool() const { return EditTool; }
  bool IsIdle() const;
  void StopTools();
  // Set All Show (1) or Set All Hide (0), recorded as one undo group; nothing
  // while the colour table does not display the texts.
  void SetAllDesignatorsShown(std::uint8_t show);
  void SetAllCommentsShown(std::uint8_t show);
  void SetAllComponentTextsShown(std::uint8_t show, std::uint8_t designator);
  // Kind 0 both, 1 designators, 2 comments.
  void UpdateComponentTextOutlines(std::uint8_t kind);
  // 1 Remove All Nets (not recorded); other modes the RemoveConnectionPick mode.
  void RemoveNets(std::uint8_t mode);
  void UnrouteAll();
  void StartUnroutePick(std::uint8_t tool, void (TFigFilter::*kind)(std::uint8_t));
  void StartUnrouteNet();
  void StartUnrouteConnection();
  void StartUnrouteComponent();
  // Cut, copy, delete, align, interactive placement by the selection; the
  // paste commands by the clipboard.
  void UpdateEditCommands();
  // Undo and Redo of the main window by what the undo log can take back or
  // apply again; the log calls it whenever that may have changed.
  void UpdateUndoCommands();
  void PickHook();
  // ---- object popup commands (FrameObjectPopup.cpp) ----
  // The selection widened from pads and component texts to their components,
  // from pads, components and track pieces to their connections, and from all
  // of these to their nets; the pick filter then passes that kind only.
  void SelectComponent1Click();
  // Pick filter to pour outlines only; poured pieces of the selection give way
  // to their pours' outlines.
  void SelectShapeClick();
  void SelecSmartShapeClick();
  // Every other component whose comment (footprint name) equals, with case,
  // that of the one selected component joins the selection.
  void SameComment1Click();
  void SameFootPrint1Click();
  void SelectSameComponents(bool byFootprint);
  void QMTeardrop1Click();
  void LayerPageControlChanging(bool& allowChange);
  // The measuring tool's line while it is being drawn; false otherwise.
  bool GetMeasuredLine(TPoint& p1, TPoint& p2) const;
  // Rotate about a point: with a selection (locked objects confirmed) the next
  // click gives the centre.
  void SpecialLocation1Click();
  // One selected object: the rules dialog on its component (kind 4) or net
  // (kind 1); nothing without an id.
  void ShowRules1Click();
  // The text turned about its own reference point by the rotation step,
  // recorded with `code` (118 designator, 119 comment, else a free text).
  void TurnTextByStep(TPCBText* text, std::uint16_t code);
  void RotateSelectedComment();
  // Toggle Layer: the layer dialog, copper numbered as used with the bottom
  // layer after them; nothing while a route has its first point.
  void ChooseCurrentLayer();
  // The tab of the current layer becomes the active one, its display applied.
  void SelectCurrentLayerTab();
  // No tool: the via tool; an open route: a via at the route end.
  void ViaShortcut();
  void SelectPadConnections(TElecPad* pad);
  void SelectPinPair1Click();
  void SelectPadNet(TElecPad* pad);
  void SelectNet1Click();
  // The main window's Copy and Cut.
  void Copy2Click();
  void Cut2Click();
  // "Modify FootPrint": the footprint chosen, or nil.
  const TFootprint* ChooseFootprint();
  // The selected components take the chosen footprint; not undoable, so the
  // undo log is emptied.
  void EditFootPrint1Click();
  void Align2Click();
  void RemoveConnection1Click();
  void UnRoute1Click();
  void AddViaonSMD1Click();
  // Every item of Fig2OprateMenu runs its command; items with a key get it as
  // their shortcut.
  void ConnectObjectPopup();
  // The pad mapping of a footprint swap that cannot map the pads by number:
  // the "Set Pad Net" form, run by RunDialog.
  std::function<bool(TPCBComponent& component, const TFootprint& footprint, std::vector<std::int32_t>& targets)>
      AskPadNets;

  // ---- editing keys and small board commands (FrameKeys.cpp) ----
  // Space: turns what the running tool carries, or spins the selection by one
  // step as one undo group.
  void RotateKey();
  // After Space redrew the object being placed: the cross-hair again at the pointer.
  void RedrawPlacingCross();
  // Shift+Space: the next corner mode of the route or outline being drawn.
  void CornerKey();
  // Escape: ends the running tool, else cancels the selection.
  void EscapeKey();
  // Q: the board's unit between millimetres and mils.
  void ToggleUnit();
  void ResetErrorMarkers();
  // Dynamic and bus routing enabled only in the online check mode "Prevent Errors".
  void UpdateRoutingItems();
  void SliceCopper();

  // ---- netlist import, update from libraries, comparison and export (FrameNetlist.cpp) ----
  // The netlist commands by kind: 4 the built-in import, 6 the import through the
  // netlist plug-in; 0, 2, 3 and 5 only refresh the display; the document is
  // marked modified afterwards in every case. `libraryNumber` is the library
  // pane's current entry (-1: none).
  void RunNetCommand(std::uint8_t kind, std::int32_t libraryNumber);
  // Import NetList File: the board's own footprints are searched first, the
  // questions speak the interface language, and the undo history is cleared.
  // True when a netlist was read and taken into the board.
  bool ImportNetlistFile(std::int32_t libraryNumber);
  // The same import through System/Nodrik; nothing at all when it does not load.
  void ImportNetlistByPlugin(std::uint8_t kind, std::int32_t libraryNumber);
  void ImportNetlistBuiltIn(std::uint8_t kind, std::int32_t libraryNumber);
  // Every net's connections built again from its pads, as after an open (track
  // ends bound to their pads, flying lines between the pads where they are now,
  // plane and pour joins), and the board redrawn.
  void RebuildBoardConnections();
  // Merges the netlist the reader built into `scratch` (kind 4 binary, 6 Protel
  // text; any other kind merges nothing) after asking whether components the
  // netlist lacks are kept.
  void AdoptNetlist(TBrevanDatabase* scratch, std::uint8_t kind);
  // Board components whose footprint the netlist changes (same pad count) take
  // the netlist's footprint; a board component whose designator the netlist lost
  // takes the designator of an unmatched netlist component of its footprint.
  void ReconcileNetlistComponents(TBrevanDatabase* scratch);
  void UpdateFromLibraries();
  void CompareNetlist();
  void ExportNetlist();
  void ExportCopperNetlist();
  // The export's save dialog: false when cancelled (or without a board); `ascii`
  // is 1 for the text form.
  bool ChooseNetlistFile(std::string& path, std::uint8_t& ascii);
  // Shows a written text file in the user's editor; nothing for an empty path.
  void OpenInNotepad(const std::string& path);
  // The footprint libraries an import searches, in order (not owned).
  std::vector<TFotrelDatabase*> NetlistLibraries(bool ownLibraryFirst, std::int32_t libraryNumber) const;

 private:
  // The pick prompt the hover panel shows now, empty when it shows none.
  std::string ShownPickPrompt;
  // Why the press or command just handled did nothing, for the hover panel in
  // place of the selection's description (a route refused on a pad without a
  // net, a linear Paste Array with nothing selected).
  std::string PressNotice;
  // A press is being handled: its end shows PressNotice.
  bool HandlingPress = false;
  // A notice of why an action was refused or did nothing (PressNotice: a move
  // the online check refused, a route step an obstacle blocked) stands on the
  // hover panel until the user does something else. The next press puts the
  // panel's text anew; so does any other input's settle (SettleScreen) that
  // finds an edit recorded, a tool armed or ended or the selection changed
  // since the input that showed the notice ended. A look at the board (a zoom,
  // a fit, a refresh) leaves it.
  struct TActionMark {
    std::uint64_t Generation = 0;
    std::uint8_t PlaceTool = 0;
    std::uint8_t EditTool = 0;
    std::int32_t Selected = 0;
    bool operator==(const TActionMark&) const = default;
  };
  TActionMark MarkAction() const;
  void EndNoticeAfterAction();
  // The panel shows a notice; the state the input that showed it left, once
  // that input has settled.
  bool NoticeStands = false;
  std::optional<TActionMark> NoticeMark;
  // Marks the redraws in its scope as following a change of the view only (a
  // zoom, scroll or pan), so that they may draw through the drawing index.
  class TViewRedrawScope {
   public:
    explicit TViewRedrawScope(TImgBrevanFrame& frame) : Frame(frame), Saved(frame.ViewRedraw) { frame.ViewRedraw = 1; }
    ~TViewRedrawScope() { Frame.ViewRedraw = Saved; }
    TViewRedrawScope(const TViewRedrawScope&) = delete;
    TViewRedrawScope& operator=(const TViewRedrawScope&) = delete;

   private:
    TImgBrevanFrame& Frame;
    std::uint8_t Saved;
  };
  // The board's own drawing pass of a redraw, into the bound target. A view
  // change draws through the drawing index (built again when the board may have
  // changed since); any other redraw walks the whole board and leaves the index
  // to be built again, since whatever asked for it may have changed the board.
  void DrawBoardPass(std::uint8_t singleLayer);
  // The picture after a window sweep (which draws nothing).
  void ShowSweepOutcome(bool hadSelection, std::uint8_t select);
  // The picture after the release of a sweep whose press found the window
  // settled: the areas of the selection as it was at the press and as it is
  // drawn anew, and the window counts as settled.
  void ShowReplacedSelection();
  // The view's window holds the whole board area or the board outline's box.
  bool ViewHoldsBoard() const;
  void ResizeImages(std::int32_t width, std::int32_t height);
  void ShowRepourStatus(const std::string& text);
  // The worker posted: take its texts, and start the completion timer at its end.
  void RepourWorkerPosted();
  // The finishing step of a re-pour, at once or taken over from the worker.
  void FinishRepour();
  // The worker's result taken over once it has ended (its failure reported),
  // then the finishing step; false, nothing done, while it still runs.
  bool TakeOverRepour();
  void ShowViewWindow();
  // Whatever of the frame names objects of the board lets go of them (the move
  // box, the selection, the touched, split and stretched segments, the pending
  // log), a worker filling a pour ending first: before the board is replaced or
  // rebuilt wholesale.
  void ReleaseBoardReferences();

  TFrameHost* Host = nullptr;
  std::string RepourStatus;
  // The undo log's generation when the board was last read or saved.
  std::uint64_t CleanUndoGeneration = 0;
  // The design-rule check is running (RunDesignRuleCheck).
  bool BatchChecking = false;
  std::int32_t RepourCommits = 0;
  // The pours to pour again once the running re-pour is taken over (their
  // copper was cleared by it), first first; those already poured since the
  // command, which are not queued again; whether they run on a worker.
  std::vector<std::int32_t> RepourQueue;
  std::vector<std::int32_t> RepourQueueDone;
  std::uint8_t RepourQueueBackground = 0;
  // Off while an import pours its pours one by one as the user answers for
  // each: a pour cleared by another is then not poured again unasked.
  bool RepourClearedPours = true;
  // ViewLeft..ViewBottom as the drawing context's cull window.
  TRect ViewEdges{0, 0, 0, 0};
  std::uint8_t ViewRedraw = 0;
  // Set by RedrawAtCursor while it redraws: the pointer goes onto CursorPoint
  // afterwards, so a route under way keeps CursorPoint rather than taking it
  // from the pointer's old pixel.
  bool PointerToCursorPoint = false;
  // LayerDisplayState as the last whole redraw drew with it.
  std::vector<std::int64_t> LayerDisplayDrawn;
  std::unique_ptr<TDrawIndex> DrawIndex;
  // The index holds the board as it was at this change count of Database.
  bool IndexCurrent = false;
  std::uint32_t IndexChangeCount = 0;
  TFrameMainControls Main;
  std::int32_t CanvasCursor = 0;
  std::int32_t CanvasW = 0;
  std::int32_t CanvasH = 0;
  std::unique_ptr<QImage> BackImage_;
  std::unique_ptr<QImage> WindowImage_;
  std::unique_ptr<platform::QtCanvas> BackCanvas_;
  std::unique_ptr<platform::QtCanvas> WindowCanvas_;
  // The route focus's kept images beside the two above.
  std::unique_ptr<TQtFocusImages> FocusImages_;
};

}  // namespace board
