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
//   FramePopups.cpp and the input sources: canvas input, selection, popups,
//                        status texts and layer tabs
//
// Keep this header lean: many sources include it.

#include <cstdint>
#include <functional>
#include <memory>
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
class QImage;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
class QTimer;
class QWidget;

namespace platform {
class QtCanvas;
}

namespace board {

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
class TElecVia;
class TErrorSystem;
class TFigFilter;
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
class TTrack;
class TTrackSeg;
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
class TLinearDiameter;
class TRadialDiameter;

// The owning document database and the referring selection set
// (board/model/document/BrevanDatabase.h).
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
using TBrevanSelection = TBrevanDatabaseOf<TShapeOwnership::Refers>;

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
  // The scroll bars' ranges or positions changed.
  virtual void ScrollBarsChanged() {}
  // The layer tabs were rebuilt or another tab became the active one.
  virtual void LayerTabsChanged() {}
  // The canvas's mouse cursor: -1 none (the frame draws its cross-hair), 0 the
  // default pointer, -12 the drag cursor.
  virtual void SetCanvasCursor(std::int32_t /*cursor*/) {}
  // The document window's rectangle on the desktop (pixels).
  virtual platform::CanvasRect DocumentWindowRect() const { return {0, 0, 0, 0}; }
};

// The controls of the main window that a frame enables, checks or fills. The main
// window hands them over after binding; none is owned and any may be nil.
struct TFrameMainControls {
  QMenuBar* MainMenuItems = nullptr;
  QMenu* MainFileMenu = nullptr;
  QAction* MainUndo = nullptr;
  QAction* MainRedo = nullptr;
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
};

// One set for all frames of the program: 1 while a scroll bar's repaint or a pan is
// under way. The layer display redraw and the zooms do nothing while it is set.
extern std::uint8_t FrameScrolling;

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
  // nested event loop, with tracks pushed aside): the timers then skip their work.
  bool TimersMustDefer() const;
  void DragScreenTimerTimer();
  void DrawSmartCopperTimerTimer();
  void TimerofDisplayTimer();
  void TimerofDbClickTimer();

  // ---- copper re-pour (FrameRepour.cpp) ----
  // Prepares the pour against the board and fills it, at once on this thread
  // or, with `background` 1, on a worker. Nothing while a re-pour runs.
  void RepourSmartCopper(TSmartCopper* pour, std::uint8_t background);
  // Hands a prepared pour to a worker that fills a private copy; the window
  // thread keeps drawing (the pour draws nothing meanwhile) and takes the result
  // over on the completion timer's first tick. False, nothing started, for nil
  // or while a re-pour runs.
  bool StartBackgroundRepour(TSmartCopper* pour);
  // True while a re-pour is recorded or its worker exists: the pour commands
  // then do nothing.
  bool RepourBusy() const;
  // Waits for a running worker and drops its result (the pour is shown again as
  // prepared); the frame is idle afterwards. Run before the board or the pour
  // goes away.
  void StopBackgroundRepour();
  // Deletes a pour of the board, waiting first for a worker that fills it.
  void DeleteSmartCopper(std::int32_t id);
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
  void ClearBackBuffer(std::uint8_t show);
  void RestoreArea(const TRect& box);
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
  void ZoomIn(std::uint8_t atCentre);
  void ZoomOut(std::uint8_t atCentre);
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
  void ScrollHorizontally(std::int32_t newLeft, std::uint8_t paint);
  void ScrollVertically(std::int32_t position, std::uint8_t paint);
  void ShiftCanvasImage(std::int32_t pixels, const TRect& strip, std::uint8_t direction);
  void RedrawForScroll();
  void PanStep();
  // Draws the pan buffer (PanBufferImage): the board over twice the visible window
  // about the pan anchor, into an image twice the canvas's size; AuxView is its
  // transform. PanStep copies from it. (FrameStatus.cpp)
  void DrawPanBuffer();
  void DrawSelectionInView(std::uint8_t target, std::uint8_t flag);

  // ---- cursor snapping ----
  // The one grid snap of the cursor: CursorPoint := the board point (wx, wy)
  // carried toward the board origin onto the grid of steps (sx, sy), and
  // CursorFromOrigin := CursorPoint - origin. A step of 0 or less leaves its axis
  // unsnapped (it never divides). Canvas input (UpdateCursorPoint) chooses the
  // steps and calls it.
  void SnapCursorToGrid(std::int32_t wx, std::int32_t wy, std::int32_t sx, std::int32_t sy);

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

  // ---- printing ----
  // The print preview of the board, shown modally over the main window with the
  // frame's print settings. False, with nothing shown, for an unbound frame or
  // without a usable printer (after the printer's message).
  bool PrintPreview();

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

  // Objects being placed: prototypes kept in PCBiniData.
  TPCBArc* NewArc = nullptr;
  TPCBCircle* NewSolidCircle = nullptr;
  TPCBLine* NewFill = nullptr;
  TPCBPolygon* NewPolygon = nullptr;
  TPCBText* NewText = nullptr;
  TPCBLine* NewLine = nullptr;
  TPCBLine* NewLineLeg = nullptr;
  TElecPad* NewPad = nullptr;
  TPCBComponent* NewComponent = nullptr;
  TSmartCopper* NewPour = nullptr;
  TTrack* ConnectionTrack = nullptr;
  TPCBBoardOutLine* OutlineBuilder = nullptr;
  TPCBLine* OutlineLeg1 = nullptr;
  TPCBLine* OutlineLeg2 = nullptr;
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
  TDimension* PlacingDimension = nullptr;

  // State.
  std::uint8_t DocumentReady = 0;
  std::uint8_t PlaceTool = 0;
  std::uint8_t EditTool = 0;
  std::uint8_t EditEnabled = 1;
  std::uint8_t ArrowKeysEnabled = 1;
  std::uint8_t KeyMovedCursor = 0;
  std::uint8_t CornerMode = 1;
  std::uint8_t LegOrderFlip = 0;
  std::uint8_t LayerChangeAllowed = 1;
  std::uint8_t LiftOnDrag = 1;
  std::uint8_t EndEditToolAfterCommit = 1;
  double SpinAngle = 0.0;
  double SpinLastAngle = 0.0;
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
  std::uint8_t MoveStarted = 0;
  std::uint8_t DragMoving = 0;
  std::uint8_t AreaPickActive = 0;
  std::uint8_t DragSelectActive = 0;
  std::uint8_t PanActive = 0;
  std::uint8_t PanAnchorSet = 0;
  std::uint8_t ToolMoved = 0;
  std::uint8_t MoveFollowBusy = 0;
  std::uint8_t PressPointTaken = 0;
  std::uint8_t SplitKind = 0;
  TPoint CursorPoint{0, 0};
  TPoint CursorFromOrigin{0, 0};
  TPoint PanAnchor{0, 0};
  TPoint OutlinePickPoint{0, 0};
  TPoint AreaCorner1{0, 0};
  TPoint AreaCorner2{0, 0};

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
  // CursorPoint from a pixel: snapped to the grid while a tool runs or a drag
  // moves something, then to electrical points while the cross-hair shows.
  void UpdateCursorPoint(std::int32_t x, std::int32_t y);
  void SnapToElectricalPoint();
  // 0 none, 1 a via, pad or segment point, 3 a point of a copper or free line.
  std::uint8_t FindElectricalPoint(TPoint& point, bool anyLayer) const;
  void EditToolMove(std::uint16_t shift);
  // The left click with no placement tool running, by EditTool.
  void EditToolClick(std::uint16_t shift, std::int32_t x, std::int32_t y);
  void IdleClick(std::uint16_t shift, std::int32_t x, std::int32_t y);
  void LeftDragStep();
  void StartPan();
  bool IsTrackUnlisted(const TTrack* track, const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) const;
  // Layer checks of the placement tools; each false after its message.
  void ActivateLayerTab(std::int32_t layer);
  bool CheckTextLayer();
  bool CheckKeepOutLayer();
  bool CheckDimensionLayer();
  bool CheckSplitPlaneLayer();
  void StartSplitPlane();

  // Selection (FrameSelection.cpp).
  void PickAtCursor(std::uint8_t mode, std::uint8_t fresh);
  void BeginDragSelect();
  void TrackDragSelect();
  void EndDragSelect();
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
  void ClearBrowserSelection();
  // The area the pan buffer covers: twice the visible window about PanAnchor.
  void UpdatePanArea();
  void RenderPanBufferIfNeeded();

  // Layer tabs, component search and jumps (FrameLayerTabs.cpp).
  // A click on tab `index`: refused (false) while LayerChangeAllowed is 0.
  bool SelectLayerTab(std::int32_t index);
  void LayerPageControlChange();
  void ApplyCurrentLayerDisplay();
  void UpdateLayerTabs();
  void SearchComponent(const std::string& designator);
  void JumpToPoint(TPoint p);
  // The view keeps its size and is centred on the point, then redrawn.
  void CenterViewOn(TPoint p);

  // State of the canvas input.
  TPoint PressPoint{0, 0};
  TPoint LastPickPoint{0, 0};
  TPoint MoveOffset{0, 0};
  TPoint MoveLastPoint{0, 0};
  TPoint PasteDropPoint{0, 0};
  TPoint ClipboardReference{0, 0};
  std::uint8_t PressOnSelection = 0;
  std::uint8_t MovePrepPending = 0;
  std::uint8_t HandleDragActive = 0;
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

 private:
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
  // The view's window holds the whole board area or the board outline's box.
  bool ViewHoldsBoard() const;
  void ResizeImages(std::int32_t width, std::int32_t height);
  void ShowRepourStatus(const std::string& text);
  // The worker posted: take its texts, and start the completion timer at its end.
  void RepourWorkerPosted();
  // The finishing step of a re-pour, at once or taken over from the worker.
  void FinishRepour();
  void ShowViewWindow();

  TFrameHost* Host = nullptr;
  std::string RepourStatus;
  std::int32_t RepourCommits = 0;
  // ViewLeft..ViewBottom as the drawing context's cull window.
  TRect ViewEdges{0, 0, 0, 0};
  std::uint8_t ViewRedraw = 0;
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
};

}  // namespace board
