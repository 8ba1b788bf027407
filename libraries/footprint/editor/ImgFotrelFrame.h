#pragma once
// The controller of one open footprint library (TImgFotrelFrame): it owns the
// library, its undo log, the selection container, the view transforms and the
// back and front images, and carries out what its document window forwards to
// it. The window's drawing widget holds no state of its own: it forwards mouse,
// wheel and resize events here, shows the front image in its paint event, and
// mirrors the scroll bars and layer tabs kept here.
//
// Drawing goes through the platform canvas: the library's sheet, grid, origin and
// the edited footprint are drawn into the back image and copied into the front
// image; rubber figures and the cross-hair are drawn into the front image with
// the raster modes and erased by copying from the back image. The frame moves the
// mouse pointer through the cursor service and asks through the message-box
// interface. Before it draws it binds its own objects as the drawing layer's
// current ones (BindDrawGlobals): a frame never draws with another's bound.
//
// The methods are spread over the sources by concern:
//   ImgFotrelFrame.cpp       construction, binding, resizing, drawing, timers
//   FotrelFrameView.cpp      fitting, zooming, centring, scroll bars, panning
//   FotrelFrameFootprints.cpp  the edited footprint, new/copy/remove, opening,
//                            importing and saving, the pad list, layer tabs,
//                            popup captions
//   FotrelFrameEdit.cpp      mouse handlers, edit states, cancel, Space, the
//                            in-place text editor
//   FotrelFrameSelection.cpp selection, handles, move, rotate, delete, the
//                            clipboard, paste array, alignment, reference point
//   FotrelFrameTools.cpp     undo and redo, the placement tools

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/model/shapes/ShapeOwnership.h"
#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "platform/DocumentFrameHost.h"

class QDialog;
class QLineEdit;
class QImage;
class QMenu;
class QTimer;
class QTreeWidget;

namespace platform {
class QtCanvas;
}

namespace board {
class TFilesystem;
class TPCBfigParameter;
class TInidata;
class TPCBiniData;
class TSchPCBView;
class TCursorCross;
template <TShapeOwnership Ownership>
class TFootprintOf;
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
using TFootprintSelection = TFootprintOf<TShapeOwnership::Refers>;
}  // namespace board

namespace fotrel {

class TFotrelDatabase;
class TCommandManger;
class TFotrelDialogs;

// What the widget shows of a scroll bar. Positions count mils.
using TFotrelScrollBar = platform::ScrollBarState;

// The window side of a frame, with the footprint editor's own calls.
class TFotrelFrameHost : public platform::DocumentFrameHost {
 public:
  // The layer tabs were rebuilt or another tab became the active one.
  virtual void LayerTabsChanged() {}
  // The document window's outer rectangle on the screen.
  virtual platform::CanvasRect DocumentWindowRect() const { return {0, 0, 0, 0}; }
};

class TImgFotrelFrame {
 public:
  // The initial view window.
  static constexpr std::int32_t kInitialLeft = -6000000;
  static constexpr std::int32_t kInitialBottom = -4000000;
  static constexpr std::int32_t kInitialRight = 6000000;
  static constexpr std::int32_t kInitialTop = 4000000;
  // The drag-screen timer's and the double-click timer's intervals.
  static constexpr int kDragScreenInterval = 200;
  static constexpr int kDoubleClickInterval = 500;
  // The arrow keys' codes as the held-arrow state keeps them.
  static constexpr std::int16_t kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

  TImgFotrelFrame();
  ~TImgFotrelFrame();
  TImgFotrelFrame(const TImgFotrelFrame&) = delete;
  TImgFotrelFrame& operator=(const TImgFotrelFrame&) = delete;

  void SetHost(TFotrelFrameHost* host) { Host = host; }
  // The main window's primitives list, which FillPadList fills (not owned).
  void SetPadList(QTreeWidget* list) { PadList = list; }

  // ---- lifecycle and binding ----
  // Creates the empty library, binds the settings holder's objects, sets the
  // initial view window, builds the layer tabs; the frame is ready afterwards.
  void InitLibrary(board::TFilesystem& filesystem);
  std::uint8_t GetReady() const { return Ready; }
  // This frame's canvases, view, layer stack, colours, filter, draw mode and view
  // window become the drawing layer's current ones.
  void BindDrawGlobals();
  // The drawing layer's current objects are this frame's.
  bool IsBound() const;

  // ---- drawing ----
  void ClearBackBuffer(std::uint8_t copy);
  // The sheet, grid and origin, then the edited footprint, into the back image.
  void DrawDocument();
  void Paint(std::uint8_t copy);
  // When ready and no right-button pan runs: UpdateScrollBars and Paint(1).
  void Redraw();
  // Copies a world box (widened by a tenth) from the back image to the front image.
  void RefreshWorldBox(const TRect& box);
  // The drawing surface's size changed: both images take it and are redrawn.
  void FotrelPanelResize(std::int32_t width, std::int32_t height);

  // ---- view (FotrelFrameView.cpp) ----
  void UpdateScrollBars();
  // Kind 0 the sheet, 1 the edited footprint, 2 the selection; into the view window
  // fields. False, the fields unchanged, when there is no box of that kind.
  bool ComputeFitWindow(std::uint8_t kind);
  void FitDocument();
  void FitAllObjects();
  void FitSelection();
  void ZoomIn(std::uint8_t atCentre);
  void ZoomOut(std::uint8_t atCentre);
  void CentreOn(TPoint point);
  void ScrollToX(std::int32_t left, std::uint8_t shift);
  void ScrollToY(std::int32_t position, std::uint8_t shift);
  // A world point as a pixel of the screen, through the surface's own mapping.
  platform::CanvasPoint WorldToScreen(TPoint point) const;
  // A world point as a pixel of the drawing surface (y from the top).
  platform::CanvasPoint WorldToSurface(TPoint point) const;
  // After Zoom In and Zoom Out: the pointer to the selection's top-left corner
  // while something is selected and a tool or state runs.
  void PutCursorOnSelection();
  void sbLeftRightScroll(std::int32_t position);
  void sbUpDownScroll(std::int32_t position);
  void DragScreenTimerTimer();
  const TFotrelScrollBar& GetHorizontalBar() const { return HorizontalBar; }
  const TFotrelScrollBar& GetVerticalBar() const { return VerticalBar; }
  TRect GetViewWindow() const { return TRect{ViewLeft, ViewTop, ViewRight, ViewBottom}; }
  board::TSchPCBView& GetView() const { return *View; }

  // ---- view and settings commands ----
  void ToggleVisibleGridKind();
  // Both snap steps to the next entry of their lists (the first after the last,
  // or for a step that is not listed).
  void CycleSnapGrid();
  void SetSnap(std::int32_t step);
  void ToggleUnits();
  void AreaZoomClick();
  void JumpReference();
  void JumpToLocation(TPoint point);
  // The Design menu's dialogs, each modal over the frame with its arrow-key moves off.
  void LayerStackManagerClick();
  void LayersAndColorsClick();
  void LibraryOptionsClick();
  void PCBPreferencesClick();
  // View > Grids > Set Snap: both snap steps become the entered value.
  void SetSnapClick();
  // Edit > Jump > New Location: centres on the entered point and moves the pointer there.
  void NewLocationClick();
  // Runs a modal dialog and gives its result (QDialog::exec); the main window and
  // tests give their own.
  std::function<int(QDialog&)> RunDialog;
  // Shift+S: the single-layer display switch, then Redraw.
  void ToggleSingleLayer();

  // ---- the footprint wizard (wizard/FotrelFrameWizard.cpp) ----
  // Adds a new footprint, shows the wizard's pages one modal page per step
  // (through RunDialog when given) and, on Finish, fills the footprint with the
  // chosen kind's pads and outline, tidied and named; a cancelled run removes the
  // footprint again and makes footprint 1 current. The library is modified either way.
  void RunComponentWizard();

  // ---- footprints and the library (FotrelFrameFootprints.cpp) ----
  void SelectFootprintByID(std::int32_t id);
  void NewFootprint();
  void CopyFootprint();
  void RemoveFootprint();
  // Reads the library file; false when the reader refused it.
  bool OpenLibrary(const std::string& folder, const std::string& name);
  bool ImportLibrary(const std::string& path);
  bool SaveLibrary(const std::string& folder, const std::string& name, std::string* error = nullptr);
  void FillPadList();
  // The pad list's rows of the pads from `first` on, added after the rows it has.
  void AppendPadRows(std::int32_t first);
  void BuildLayerTabs();
  void LayerPageControlChange(int index);
  void SelectLayerTab(std::int32_t layerCode);
  // The layer tabs: captions in stack order, and the active one.
  const std::vector<std::string>& GetLayerTabs() const { return LayerTabs; }
  int GetActiveLayerTab() const { return ActiveLayerTab; }
  void SetPopupCaptions();
  // The drawing surface's popup menu (PopupMenu1): Move, Rotate, Delete, Copy,
  // Paste, Cut, Align with Left, Right, Top and Bottom, and Properties, each item
  // named as the form names it.
  QMenu& GetPopupMenu() const { return *PopupMenu1; }

  // ---- mouse, editing and undo (FotrelFrameEdit.cpp) ----
  enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
  void imgSchPCBFrameMouseDown(TMouseButton button, std::int32_t x, std::int32_t y);
  void imgSchPCBFrameMouseMove(std::int32_t x, std::int32_t y, std::uint8_t rightOrMiddleHeld);
  void imgSchPCBFrameMouseUp(TMouseButton button, std::int32_t x, std::int32_t y);
  void TimeofDubleTimer();
  void Undo();
  void Redo();
  void CancelTool();
  void StartPlaceTool(std::uint8_t tool);
  void SelectObjectByCode(std::int32_t code);

  // ---- cursor ----
  void SetToolCursor(std::int32_t cursor);
  void SetCursorLimits();
  // The snapped mouse point from a pixel of the surface: each axis rounded to a
  // whole multiple of its snap step, an axis whose step is 0 or less left as it is.
  TPoint SnapSurfacePoint(std::int32_t x, std::int32_t y) const;
  TPoint GetMousePoint() const { return MousePoint; }
  // The two points of a finished measurement, else none.
  std::optional<std::pair<TPoint, TPoint>> GetMeasurePoints() const;

  // ---- arrow keys ----
  std::uint8_t GetCursorKeysEnabled() const { return CursorKeysEnabled; }
  void SetCursorKeysEnabled(std::uint8_t on) { CursorKeysEnabled = on; }
  std::uint8_t GetHeldArrow() const { return HeldArrow; }
  std::int16_t GetLastArrowKey() const { return LastArrowKey; }
  void SetHeldArrow(std::uint8_t held, std::int16_t key) {
    HeldArrow = held;
    LastArrowKey = key;
  }

  // ---- state read by the main window ----
  TFotrelDatabase& GetLibrary() const { return *LibDatabase; }
  board::TFilesystem* GetFilesystem() const { return Filesystem; }
  std::int32_t GetOperateFootPrintCode() const { return OperateFootPrintCode; }
  board::TFootprint* GetOperateFootPrint() const { return OperateFootPrint; }
  std::uint8_t BClickMenuEn = 1;
  std::uint8_t GetTool() const { return Tool; }
  std::uint8_t GetEditState() const { return EditState; }
  std::int32_t GetSelectedCount() const;
  QTimer& GetDragScreenTimer() const { return *DragScreenTimer; }
  QTimer& GetDoubleClickTimer() const { return *TimeofDuble; }

  // ---- images ----
  QImage& BackImage() const { return *BackImage_; }
  QImage& WindowImage() const { return *WindowImage_; }
  platform::Canvas& BackCanvas() const;
  platform::Canvas& WindowCanvas() const;
  std::int32_t SurfaceWidth() const { return SurfaceW; }
  std::int32_t SurfaceHeight() const { return SurfaceH; }
  void CopyBackToWindow(const platform::CanvasRect& rect);
  // How many times the footprint pass ran in single-layer form (a check for tests).
  std::int32_t GetSingleLayerPasses() const { return SingleLayerPasses; }

 private:
  void ResizeImages(std::int32_t width, std::int32_t height);
  void BuildPopupMenu();
  void ShowViewWindow();
  void DrawFootprintLayers();
  int RunModalDialog(QDialog& dialog);
  std::string LanguageName() const;
  // The view zoomed by the factor about the centre (1) or the mouse point (0).
  void ZoomBy(std::uint8_t atCentre, double factor);

  // ---- scrolling and panning (FotrelFrameView.cpp) ----
 public:
  // A right- or middle-button press over the surface: without the cross-hair, the
  // drag cursor, the pan anchor taken once, and, with a scroll bar enabled, the pan
  // bitmap prepared (once per pan) or checked against the view.
  void PanButtonDown();
  // A move with the right or middle button held: the view follows the anchor.
  void PanMouseMove();
  // The right or middle button released: the pan ends.
  void PanButtonUp();
  std::uint8_t GetRightPanning() const { return RightPanning; }
  std::uint8_t GetPanPrepared() const { return PanPrepared; }
  // How many times the pan bitmap was prepared (a check for tests).
  std::int32_t GetPanPrepareCount() const { return PanPrepareCount; }
  // The pan bitmap's world window.
  TRect GetPanWindow() const { return PanWindow; }
  // The pan bitmap that every frame shares.
  static QImage& PanBitmap();

 private:
  void PreparePanBitmap();
  // Prepares the pan bitmap again when the view, centred on the anchor, leaves it.
  void CheckPanBitmap();
  // The surface shows the back buffer moved by (dx, dy) pixels over the strip
  // that became visible, then the back buffer takes that picture.
  void ShowShiftedPicture(std::int64_t dx, std::int64_t dy, const TRect& strip);
  // The drag-screen timer's pans of the view window.
  void DragPanLeft();
  void DragPanRight();
  void DragPanUp();
  void DragPanDown();
  void AfterDragPan();
  // The edited footprint's objects of the current layer over the back buffer's
  // picture, then the back buffer onto the surface.
  void DrawLayerOverPicture();
  TPoint PanAnchor{0, 0};
  std::uint8_t PanAnchorTaken = 0;
  TRect PanWindow{0, 0, 0, 0};
  std::int32_t PanPrepareCount = 0;
  std::int32_t CanvasCursor = 0;
  // Tests start a tool's state without the tools.
  friend struct TImgFotrelFrameTestAccess;

  TFotrelFrameHost* Host = nullptr;
  QTreeWidget* PadList = nullptr;
  std::unique_ptr<TFotrelDatabase> LibDatabase;
  board::TFilesystem* Filesystem = nullptr;
  board::TInidata* Inidata = nullptr;
  board::TPCBiniData* PCBiniData = nullptr;
  std::unique_ptr<board::TSchPCBView> View;
  std::unique_ptr<board::TSchPCBView> PanView;
  std::unique_ptr<board::TCursorCross> CursorCross;
  std::unique_ptr<TCommandManger> CommandManger;
  std::unique_ptr<board::TFootprintSelection> SelectFootPrint;
  std::unique_ptr<QMenu> PopupMenu1;
  std::unique_ptr<QTimer> DragScreenTimer;
  std::unique_ptr<QTimer> TimeofDuble;
  board::TFootprint* OperateFootPrint = nullptr;
  std::int32_t OperateFootPrintCode = 0;
  std::uint8_t Tool = 0;
  std::uint8_t EditState = 0;
  std::uint8_t HandleKind = 0;
  TPoint MousePoint{0, 0};
  std::int32_t ViewLeft = kInitialLeft, ViewTop = kInitialTop, ViewRight = kInitialRight,
               ViewBottom = kInitialBottom;
  std::uint8_t CornerMode = 1;
  std::uint8_t LegOrder = 0;
  std::uint8_t CursorKeysEnabled = 1;
  std::uint8_t HeldArrow = 0;
  std::int16_t LastArrowKey = 0;
  std::uint8_t Ready = 0;
  std::uint8_t RightPanning = 0;
  std::uint8_t PanPrepared = 0;
  std::uint8_t MeasureDone = 0;
  TPoint MeasureStart{0, 0};
  TPoint MeasureEnd{0, 0};
  TFotrelScrollBar HorizontalBar;
  TFotrelScrollBar VerticalBar;
  std::vector<std::string> LayerTabs;
  int ActiveLayerTab = -1;
  std::int32_t SingleLayerPasses = 0;
  TRect ViewEdges{0, 0, 0, 0};
  std::int32_t SurfaceW = 0;
  std::int32_t SurfaceH = 0;
  std::unique_ptr<QImage> BackImage_;
  std::unique_ptr<QImage> WindowImage_;
  std::unique_ptr<platform::QtCanvas> BackCanvas_;
  std::unique_ptr<platform::QtCanvas> WindowCanvas_;

  // ---- dialogs and pad properties (FotrelFrameDialogs.cpp) ----
 public:
  // Every dialog the frame opens goes through this object; the default one shows
  // the real dialogs through ShowDialog. Tests put their own in its place.
  TFotrelDialogs& Dialogs();
  void SetDialogs(std::shared_ptr<TFotrelDialogs> dialogs) { Dialogs_ = std::move(dialogs); }
  // Runs a dialog modally with the arrow-key moves off (RunDialog when set, else exec).
  int ShowDialog(QDialog& dialog) { return RunModalDialog(dialog); }
  // The pad dialog on a working copy of the pad of `padId` in the edited footprint,
  // and what its answer asks: one modified record and the edit for this pad, or
  // for "change all" a modified record and the edit for every pad that shared the
  // pad's pad stack, in one group whose value is the number of records written.
  // Marks the library modified on OK. The number of records written (0 on cancel).
  std::int32_t EditPad(std::int32_t padId);
  // Tools > Component Properties: the footprint form on the edited footprint;
  // whatever its result the library is marked modified. False without an edited
  // footprint (nothing opened).
  bool ComponentPropertiesClick();
  // The undo log, read by tests.
  TCommandManger& GetUndoLog() const { return *CommandManger; }

 private:
  std::shared_ptr<TFotrelDialogs> Dialogs_;

  // ==== edit states, selection and editing ====
  // FotrelFrameEdit.cpp (mouse handlers, edit states, cancel, Space, in-place text
  // editor) and FotrelFrameSelection.cpp (selection, handles, move, rotate,
  // delete, clipboard, paste array, alignment, reference point, properties).
 public:
  // The shift state that comes with a mouse event.
  enum TShiftBits : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
  // The mouse handlers with the shift state (ssDouble on the second press of a
  // double click). The handlers above without it pass an empty shift state.
  void imgSchPCBFrameMouseDown(TMouseButton button, std::uint8_t shift, std::int32_t x, std::int32_t y);
  void imgSchPCBFrameMouseUp(TMouseButton button, std::uint8_t shift, std::int32_t x, std::int32_t y);
  // Esc and the right button: ends what runs (the tool, or the edit state's work).
  void Cancel();
  // Space: rotates the selection (also during a move) or the clipboard in paste;
  // with a tool, the tool's own Space.
  void SpaceRotate();

  // Selection. SelectAtPoint(all, x, replace, y) at a pixel of the surface.
  void SelectAtPoint(std::uint8_t all, std::int32_t x, std::uint8_t replace, std::int32_t y);
  void SelectAllClick();
  void DeselectAllClick();
  // States 16, 17, 24, 25: select / deselect inside / outside an area.
  void StartAreaSelect(std::uint8_t state);
  // True when the world point lies in the box of a selected object.
  bool HitSelection(TPoint point) const;
  // The choose dialog narrows `container` to what the user picks.
  void ChooseObject(board::TFootprintSelection& container, std::uint8_t flag);
  const board::TFootprintSelection& GetSelection() const { return *SelectFootPrint; }
  void UpdateEditMenu();
  void UpdatePopupMenu();

  // Handles of the single selected object.
  void DrawHandles();
  // DrawHandles while the single selection's handles take a press.
  void ShowHandlesInUse();
  void FindHandle(std::int32_t x, std::int32_t y);
  void DragHandle(std::int32_t x, std::int32_t y);
  void EndHandleDrag();
  // Esc during a handle drag: the shape is put back as it was at the grab, and no record is written.
  void CancelHandleDrag();
  std::uint8_t GetHandleKind() const { return HandleKind; }
  std::uint8_t GetHandleEdit() const { return HandleEdit; }

  // Edit menu states and commands.
  void DeleteStateClick();   // state 8
  void ChangeStateClick();   // state 9
  void MoveClick();          // Edit > Move
  void MoveSelectedClick();  // Edit > Move Selected
  void PopupMoveClick();
  void RotateSelectedClick();
  void PopupRotateClick();
  TPoint SelectionAnchor() const;
  void FinishMove();
  void CancelMove();
  // A command that starts other work while a move follows the mouse (Edit > Move,
  // Move Selected, a drag of several objects) first ends the move where it is, as
  // a click would: its records are written, so Undo takes it back.
  void EndRunningMove();
  double GetRotateAngle() const { return RotateAngle; }
  void DeleteSelection();
  void CopySelection();
  void CutSelection();
  void StartPaste();
  void PasteClipboard();
  void PasteArrayClick();
  void AlignSelection(std::uint8_t code, std::uint8_t record);
  void AlignDialogClick();
  // 1 pin 1, 2 centre, 3 location.
  void SetReference(std::uint8_t kind);
  void ShowProperties();

  // The in-place text editor (a child of the drawing surface once the document
  // window takes it).
  QLineEdit& GetTextMemo();
  void TextMemoKeyDown(int key);
  void TextMemoEnter();
  bool GetTextClickFlag(std::int32_t textId) const;

  // Step fields of the moves and areas, read by tests.
  std::uint8_t GetMoveRunning() const { return MoveRunning; }
  std::uint8_t GetLeftButtonDown() const { return LeftButtonDown; }
  std::uint8_t GetFirstCornerTaken() const { return FirstCornerTaken; }
  std::uint8_t GetBandRunning() const { return BandRunning; }
  // -1 while the cross-hair stands for the system cursor.
  std::int32_t GetCanvasCursor() const { return CanvasCursor; }
  TPoint GetPasteReference() const { return PasteReference; }
  TCommandManger& GetCommandLog() const { return *CommandManger; }
  // After every mouse-down and mouse-up: the main window updates its Edit items.
  std::function<void()> EditMenuChanged;
  // After objects were added to or taken from the edited footprint (the pad list
  // was refilled): the main window brings the footprint's counts in its list up to date.
  std::function<void()> ObjectsChanged;
  // A world point of a surface pixel, not snapped.
  TPoint SurfaceToWorld(std::int32_t x, std::int32_t y) const;
  // A handle of the single selected object: its code, place and (polygons) the
  // vertex's 1-based index.
  struct THandle {
    std::uint8_t Kind;
    TPoint At;
    std::int32_t Vertex;
  };
  std::vector<THandle> Handles() const;

  // ==== hooks of the placement tools (FotrelFrameTools.cpp) ====
  // The left-button click of the running tool at MousePoint.
  void ToolMouseDown(std::uint8_t shift);
  // The running tool's rubber figure at the pixel position.
  void ToolMouseMove(std::int32_t x, std::int32_t y);
  // Esc or the right button with a tool running: the tool ends.
  void ToolCancel();
  // Space, Shift+Space and Tab while a tool runs.
  void ToolSpace();
  void ToolShiftSpace();
  void ToolTab();

 private:
  // Mouse-down state click, state move and area click (FotrelFrameEdit.cpp).
  void StateClick(std::uint8_t shift, std::int32_t x, std::int32_t y);
  void StateMove(std::int32_t x, std::int32_t y);
  void AreaClick(std::uint8_t select, std::uint8_t inside);
  void MatchSelectionToMarks(std::uint8_t select);
  void AreaRubber();
  void StartSeveralObjectMove();
  void TextEditorStep();
  void ClearTextClickFlags();
  void ClearSelection();
  // After a layer dialog: the selection and its handles go, since the layers may hide them.
  void ForgetHiddenSelection();
  // The selection (clipboard 0) or the clipboard moved by the step and drawn; the
  // step taken, held where an object would pass the coordinate range.
  TPoint MoveStep(std::uint8_t clipboard, std::int32_t dx, std::int32_t dy);
  void DrawClipboard();
  // Whether a rotation step of the selection or the clipboard keeps its shapes
  // inside the coordinate range.
  bool TurnFits(std::uint8_t clipboard) const;
  void RotateObjects(std::uint8_t clipboard);
  // The selection or the clipboard turned about its anchor, pads keeping their places.
  void TurnContainer(std::uint8_t clipboard, double degrees);
  template <class Container>
  static TPoint AnchorOf(const Container& container);
  void WarpCursorTo(TPoint world);
  void ShowCrossHair(bool on);
  // The footprint moved by -r, the origin at r; the undo log cleared when it moved.
  void MoveReference(TPoint r);
  void ReferenceClick(std::int32_t x, std::int32_t y);
  void ConnectEditActions();
  // The band or area rectangle drawn onto the surface over the back image.
  void DrawRubberBox(TPoint a, TPoint b);
  void ShowPopupMenu();

  std::uint8_t HandleEdit = 0;
  std::int32_t HandleVertex = 0;
  std::unique_ptr<board::TFootprint> BeforeEditFootPrint;
  std::uint8_t LeftButtonDown = 0;
  std::uint8_t ClickOnSelection = 0;
  std::uint8_t FirstCornerTaken = 0;
  TPoint AreaFirst{0, 0};
  TPoint AreaSecond{0, 0};
  std::uint8_t BandRunning = 0;
  TPoint BandFirst{0, 0};
  TPoint BandSecond{0, 0};
  std::uint8_t MoveFirstStep = 0;
  std::uint8_t MoveRunning = 0;
  std::uint8_t CursorWarped = 0;
  TPoint DownPoint{0, 0};
  TPoint LastMovePoint{0, 0};
  TPoint LastFreePoint{0, 0};
  TPoint MoveAnchor{0, 0};
  TPoint PasteReference{0, 0};
  double RotateAngle = 0;
  std::uint8_t CrossHairShown = 0;
  // (footprint, text) identifiers of the texts whose click flag is set.
  std::vector<std::pair<std::int32_t, std::int32_t>> ClickedTexts;
  std::unique_ptr<QLineEdit> TextMemo;
  std::int32_t TextMemoTextId = 0;
  std::int32_t TextMemoFootprintCode = 0;

  // ==== placement tools (FotrelFrameTools.cpp) ====
 public:
  // The program's figure parameters: the templates the tools place from.
  static board::TPCBfigParameter& FigParameters();
  // Tab: the running tool's template in its property dialog; never an undo record.
  void EditToolTemplate();
  // The pad template takes the smallest number no pad of the edited footprint
  // carries (the pad counter + 1 when all are taken) and, as its designator, that
  // number, raised while a pad already carries it as its designator.
  void NextPadNumber();
  // The click steps taken by the running tool (0 to 3).
  std::uint8_t GetToolSteps() const { return ToolStep1 + ToolStep2 + ToolStep3; }
  TPoint GetLineStart() const { return LineStart; }
  TPoint GetLineEnd() const { return LineEnd; }
  std::uint8_t GetCornerMode() const { return CornerMode; }
  std::uint8_t GetLegOrder() const { return LegOrder; }
  std::uint8_t GetPlacementRunning() const { return PlacementRunning; }

 private:
  // The running tool's template follows the snapped point P.
  void ToolFollow(TPoint point);
  // The running tool's template(s) onto the surface over the back buffer's picture.
  void DrawToolRubber();
  // A copy of the running tool's template into the edited footprint with its add
  // record (group 1); the template takes the copy's identifier.
  void CommitTemplate();
  void FinishPolygon();
  void ToggleMeasure();
  void PrepareTemplate();
  std::uint8_t ToolStep1 = 0;
  std::uint8_t ToolStep2 = 0;
  std::uint8_t ToolStep3 = 0;
  std::uint8_t PlacementRunning = 0;
  std::uint8_t MeasureFirst = 0;
  TPoint LineStart{0, 0};
  TPoint LineEnd{0, 0};
  // The corner of the line tool's two-leg path; the second leg runs on from it.
  TPoint LineCorner{0, 0};
  std::uint8_t LineHasCorner = 0;
  std::int32_t ToolPixelX = 0;
  std::int32_t ToolPixelY = 0;
};

}  // namespace fotrel
