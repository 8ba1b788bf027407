#pragma once
// The controller of one open symbol library (TImgSymvarFrame): it owns the library,
// its view transform, the back and front images, the selection, the undo log and the
// templates of the placement tools, and carries out what its document window
// forwards to it. The window's drawing widget keeps no state of its own: it forwards
// mouse, wheel, key and resize events here and shows the front image.
//
// Drawing goes into the back image and is copied into the front image; rubber
// figures and the cross-hair go into the front image only. The pointer moves through
// the cursor service, questions go through the message-box interface. Timers are
// QTimers; the key-held timer runs only while a key is held.
#include <QImage>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "platform/DocumentFrameHost.h"

class QAction;
class QDialog;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QTreeWidget;
class QWidget;

namespace platform {
class QtCanvas;
}

namespace board {
class TCreatDrawFigData;
}

namespace schematic {
class TArc;
class TArraySetup;
class TCursorCross;
class TElliptical;
class TEllipticalArc;
class TFindTextsys;
struct TFoundText;
class TInidata;
class TLine;
class TPart;
class TPieChart;
class TPin;
class TPolygon;
class TRectangle;
class TRoundRectangle;
class TSchComponent;
class TSchiniData;
class TSchPCBView;
class TText;
}  // namespace schematic

namespace symvar {

class TSymvarDataBase;
class TSchfigParameter;
class TSymvarOption;
class TCommandManger;
class TR_Command;
class TUndoRedoOperateObject;

// What the widget shows of a scroll bar.
using TSymvarScrollBar = platform::ScrollBarState;

// The window side of a frame, with the symbol editor's own call.
class TSymvarFrameHost : public platform::DocumentFrameHost {
 public:
  // The cursor's world position for the status bar.
  virtual void ShowCursorPosition(TPoint /*cursor*/) {}
};

// The main window's menu items that the frame strips of their shortcuts while the
// library panel has the focus and gives back when the canvas is pressed.
enum class TSymvarMenuSlot : std::uint8_t {
  New, Open, Close, Save, Exit, ToggleUnits, ZoomOut, ZoomIn, Refresh, ToggleSnapGrid, ToggleUnits2,
  SpaceRotate, TabModify, Copy, Cut, Paste, Undo, Redo, Clear, FindText, ReplaceText, FindNext, SelectAll,
  AlignLeft, AlignRight,
  // handed over, never suspended nor restored
  PasteArray, PopupCut, PopupCopy, PopupPaste, PopupPasteArray, PopupClear, MoveSelected, Align,
  AlignHorizontalCenter, AlignVerticalCenter, AlignToGrid, AlignTop, AlignBottom,
  Count
};
inline constexpr int kSymvarMenuSlotCount = static_cast<int>(TSymvarMenuSlot::Count);

class TImgSymvarFrame {
 public:
  // The visible window of a new document.
  static constexpr std::int32_t kInitialLeft = -6000000;
  static constexpr std::int32_t kInitialTop = 4000000;
  static constexpr std::int32_t kInitialRight = 6000000;
  static constexpr std::int32_t kInitialBottom = -4000000;
  static constexpr int kDoubleClickInterval = 500;
  static constexpr int kDragSrcInterval = 400;
  static constexpr int kDragScreenInterval = 1;
  static constexpr std::int16_t kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

  TImgSymvarFrame();
  ~TImgSymvarFrame();
  TImgSymvarFrame(const TImgSymvarFrame&) = delete;
  TImgSymvarFrame& operator=(const TImgSymvarFrame&) = delete;

  void SetHost(TSymvarFrameHost* host) { Host = host; }

  // ---- lifecycle ----
  void NewDocument(schematic::TInidata* iniData, schematic::TSchiniData* settings);
  // Opens the library file at `path` into the frame; false, after a message, when it
  // could not be read (the frame then holds an empty library).
  bool OpenLibrary(const std::string& path);
  // Writes the library to `path`; false, after a message, when nothing was written.
  bool SaveLibrary(const std::string& path);
  // Adds the components of the library at `path` that this one lacks.
  bool CombineLibrary(const std::string& path);
  std::uint8_t GetDocumentLoaded() const { return DocumentLoaded; }
  TSymvarDataBase* GetLibrary() const { return Library; }

  // ---- current component and part ----
  schematic::TSchComponent* GetCurrentComponent() const { return CurrentComponent; }
  std::int32_t GetCurrentComponentNo() const { return CurrentComponentNo; }
  std::int32_t GetCurrentPartNo() const { return CurrentPartNo; }
  schematic::TPart* GetCurrentPart() const { return CurrentPart; }
  void ReloadCurrentComponent(std::int32_t& number);
  // Makes component `id` with part `part` current and fits the part's objects into
  // view (only refreshes an empty part).
  void ShowComponent(std::int32_t id, std::int32_t part);
  void SyncCurrentPart();
  void BindCurrentPart();
  void AddNewComponent();
  void RemoveCurrentComponent();
  void AddNewPart();

  // ---- switches ----
  std::uint8_t GetKeyMovesEnabled() const { return KeyMovesEnabled; }
  void SetKeyMovesEnabled(std::uint8_t value);
  void SetFirstDragStep(std::uint8_t value) { FirstDragStep = value; }
  void ToggleUnits();
  void ToggleShowHiddenPins();
  void ToggleSnapGrid() {}
  void ToggleVisibleGrid() {}
  void ToggleSelection() {}
  std::int32_t GetUnitFactor() const { return UnitFactor; }

  // ---- menu shortcuts ----
  void SetMenuItem(TSymvarMenuSlot slot, QAction* action) { MenuItems[static_cast<int>(slot)] = action; }
  QAction* GetMenuItem(TSymvarMenuSlot slot) const { return MenuItems[static_cast<int>(slot)]; }
  // Suspend takes away only the keys the library panel uses itself (paging, End,
  // the one-letter keys) while it has the focus; Restore gives every key back.
  void SuspendShortcuts();
  void RestoreShortcuts();

  // ---- shared objects of the main window ----
  void SetPinListView(QTreeWidget* list) { PinListView = list; }
  QTreeWidget* GetPinListView() const { return PinListView; }
  void SetComponentClipboard(schematic::TSchComponent* component) { ComponentClipboard = component; }
  void SetClipboardPart(schematic::TPart* part) { ClipboardPart = part; }
  void SetResultLists(schematic::TFindTextsys* find, schematic::TFindTextsys* replace) {
    FindResults = find;
    ReplaceResults = replace;
  }
  void SetWindowHandle(std::uintptr_t handle) { WindowHandle = handle; }

  // ---- drawing and view ----
  void ClearBackBitmap(std::uint8_t copy);
  void RefreshView();
  void panelSchPCBFrameResize(std::int32_t width, std::int32_t height);
  const QImage& GetFrontImage() const { return FrontImage; }
  TRect GetViewWindow() const { return TRect{ViewLeft, ViewTop, ViewRight, ViewBottom}; }
  void PublishViewWindow();
  TPoint CursorToWorld(platform::CanvasPoint pixel) const;
  platform::CanvasPoint WorldToDesktop(TPoint point) const;
  // A world point as a pixel of the drawing surface (y from the top).
  platform::CanvasPoint WorldToSurface(TPoint point) const;
  void ZoomIn(std::uint8_t atCursor);
  void ZoomOut(std::uint8_t atCursor);
  void FitDocument();
  void sbLeftRightScroll(std::int32_t position);
  void sbUpDownScroll(std::int32_t position);
  const TSymvarScrollBar& GetHorizontalBar() const { return HorizontalBar; }
  const TSymvarScrollBar& GetVerticalBar() const { return VerticalBar; }

  // ---- events the widget forwards ----
  void MouseDown(int button, platform::CanvasPoint pixel, std::uint32_t modifiers);
  void MouseMove(platform::CanvasPoint pixel, std::uint32_t buttons);
  void MouseUp(int button, platform::CanvasPoint pixel);
  void KeyDown(std::int16_t key);
  void KeyUp();

  // ---- reports and the pin list ----
  void FillPinList();
  // The pin list's row commands on the pin `pinId`: 0 zoom to it, 1 its property
  // dialog, 2 delete it (recorded in the undo log).
  void PinListAction(std::uint8_t action, std::int32_t pinId);
  // Place > Pin.
  void PlacePinCommand();

  // ---- component, view, search and undo commands of the menus ----
  void UndoStep();
  void RedoStep();
  void FitAllObjects();
  void FitSelection();
  void ZoomAreaCommand();
  void Refresh();
  void KeepCursorOnSelection();
  void CentreViewOn(TPoint point);
  void SetSnapGrid(std::int32_t step);
  void EscapeCommand();
  void RemoveDuplicateComponents();
  void RenameComponentDialog();
  void CopyComponent();
  void PasteComponent();
  void RemovePart();
  void EditDocumentOptions();
  // The reports into `folder` (ending in a separator); false, after a message, when
  // nothing was written.
  bool WriteComponentPinReport(const std::string& folder);
  bool WriteLibraryReport(const std::string& folder);

  std::int16_t GetReplaceAnswer() const { return ReplaceAnswer; }
  std::uint8_t GetKeyHeld() const { return KeyHeld; }
  std::int16_t GetHeldKey() const { return HeldKey; }
  // Both run the key-held panning timer while a key is held.
  void ClearHeldKey();
  void SetHeldKey(std::int16_t key);
  TPoint GetCursorPoint() const { return CursorPoint; }
  // The ids of the pins in the selection, in the selection's order.
  std::vector<std::int32_t> SelectedPinIds() const;

  // Runs a modal dialog (QDialog::exec); tests give their own.
  std::function<int(QDialog&)> RunDialog;

 private:
  TSymvarFrameHost* Host = nullptr;

  // Timers: double click, auto-pan at the window edge, panning while a key is held.
  std::unique_ptr<QTimer> TimerofDbClick;
  std::unique_ptr<QTimer> TimerDragSrc;
  std::unique_ptr<QTimer> DragScreenTimer;

  TPoint PressPoint{};
  std::uint8_t KeyMovesEnabled = 0;
  std::uint8_t AutoPanMode = 0;
  std::uint8_t LineCornerMode = 0;
  std::uint8_t AutoPanActive = 0;
  // A mouse button is down, as the surface's last mouse event said: the edge pan
  // then follows the pointer beyond the surface's edges.
  std::uint8_t ButtonHeld = 0;
  std::uint8_t LeftPressArmed = 0;
  TPoint HoverPoint{};
  std::uint8_t GripsShown = 0;
  // The grips are in the back image: drawn there since it was last painted afresh.
  // A redraw wipes them while GripsShown stays set (a press may still reshape).
  bool GripsInBackImage = false;
  std::uint8_t GripCode = 0;
  schematic::TRectangle* AreaRectangle = nullptr;  // owned while an area command runs
  std::int32_t UnitFactor = 0;
  QImage BackBitmap;
  QImage FrontImage;
  QImage MaskBitmap;
  std::unique_ptr<platform::QtCanvas> BackCanvas;
  std::unique_ptr<platform::QtCanvas> FrontCanvas;
  std::unique_ptr<platform::QtCanvas> MaskCanvas;
  std::uint8_t DrawMode = 0;
  std::shared_ptr<board::TCreatDrawFigData> LineGeometry;
  TPoint LineStart{};
  TPoint LineEnd{};
  std::uint8_t ClickStage1 = 0;
  std::uint8_t ClickStage2 = 0;
  std::uint8_t ClickStage3 = 0;
  std::uint8_t ClickStage4 = 0;
  std::uint8_t FirstSegmentShown = 0;
  std::uint8_t SecondSegmentShown = 0;
  TPoint DragDelta{};
  // The objects being placed; not owned.
  schematic::TPin* PinTemplate = nullptr;
  schematic::TLine* LineTemplate = nullptr;
  schematic::TLine* LineTemplate2 = nullptr;
  schematic::TText* TextTemplate = nullptr;
  schematic::TElliptical* EllipseTemplate = nullptr;
  schematic::TArc* ArcTemplate = nullptr;
  schematic::TPolygon* PolygonTemplate = nullptr;
  schematic::TEllipticalArc* EllipticalArcTemplate = nullptr;
  schematic::TPieChart* PieTemplate = nullptr;
  schematic::TRectangle* RectangleTemplate = nullptr;
  schematic::TRoundRectangle* RoundRectangleTemplate = nullptr;
  schematic::TRectangle* RubberBand = nullptr;  // owned
  std::uint8_t RubberBandShown = 0;
  TPoint ClipboardAnchor{};
  std::uint8_t LineCornerToggle = 1;
  TPoint DragLast{};
  std::int32_t ViewLeft = 0;
  std::int32_t ViewTop = 0;
  std::int32_t ViewRight = 0;
  std::int32_t ViewBottom = 0;
  // The last fit (1 all objects, 2 the document, 0 none) and the view window it
  // gave: while the view still shows it, a new canvas size fits again, so that a fit
  // made before the window had its final size is not kept at the old one.
  std::uint8_t LastFit = 0;
  TRect FitWindow{};
  TPoint AreaCorner1{};
  TPoint AreaCorner2{};
  std::uint8_t AreaFirstCornerSet = 0;
  schematic::TCursorCross* CursorCross = nullptr;  // owned
  std::int32_t CursorCode = 0;
  std::uint8_t CrossHairShown = 0;
  platform::CanvasPoint ToolPointer{0, 0};  // the surface pixel a tool's press leaves the pointer on
  std::string SearchText;
  std::uint8_t SearchWhole = 0;
  schematic::TFindTextsys* FindResults = nullptr;  // the main window's
  std::string ReplaceSearchText;
  std::string ReplaceText;
  schematic::TFindTextsys* ReplaceResults = nullptr;  // the main window's
  TPoint GripMoveTotal{};
  schematic::TPart* GripSnapshot = nullptr;  // owned
  TPoint PanAnchor{};
  std::uint8_t CarryStarted = 0;
  TPoint MoveOrigin{};
  // By object, how far the pushes back onto the sheet moved it beyond the reference
  // point since MoveOrigin was taken: a selection larger than the sheet is pushed
  // object by object, so one offset no longer puts all of it back.
  std::map<const void*, TPoint> CarryPushes;
  std::int32_t PendingTurns = 0;
  std::uint8_t Panned = 0;
  TSymvarDataBase* Library = nullptr;  // owned
  std::uint8_t ComponentCopied = 0;
  std::uint8_t FirstDragStep = 0;
  schematic::TPart* Selection = nullptr;  // owned, its members are not
  TCommandManger* UndoLog = nullptr;  // owned
  TUndoRedoOperateObject* UndoApplier = nullptr;  // owned
  std::uint8_t CarryActive = 0;
  TPoint CursorPoint{};
  std::uint8_t Tool = 0;
  std::uint8_t State = 0;
  std::uint8_t DocumentLoaded = 0;
  schematic::TInidata* IniData = nullptr;  // not owned
  schematic::TSchiniData* Settings = nullptr;  // not owned
  schematic::TSchPCBView* View = nullptr;  // owned
  schematic::TPart* CurrentPart = nullptr;
  std::int32_t CurrentPartNo = 0;
  schematic::TSchComponent* CurrentComponent = nullptr;
  std::int32_t CurrentComponentNo = 0;
  std::uint8_t GripMoved = 0;
  std::uint8_t PressInSelection = 0;
  std::uint8_t MovePending = 0;
  // The press that dropped a carried selection drew the picture afresh: its
  // release has nothing new to draw.
  std::uint8_t DroppedOnPress = 0;
  schematic::TSchComponent* ComponentClipboard = nullptr;  // the main window's
  schematic::TPart* ClipboardPart = nullptr;  // the main window's
  QAction* MenuItems[kSymvarMenuSlotCount] = {};
  QTreeWidget* PinListView = nullptr;  // not owned
  std::uintptr_t WindowHandle = 0;
  std::int16_t ReplaceAnswer = 0;
  std::int16_t HeldKey = 0;
  std::uint8_t KeyHeld = 0;

  TSymvarScrollBar HorizontalBar;
  TSymvarScrollBar VerticalBar;

  // ==== undo steps in the part of their edits, replacement groups ====
  // (ImgSymvarFrameUndo.cpp)
 public:
  // Around the replacements of one Replace All: those made in one part between the
  // two calls become one undo group.
  void BeginReplaceGroup();
  void EndReplaceGroup();

 private:
  // The part the step's edits were made in made current; false when it is gone.
  bool GoToPlaceOf(const TR_Command* command);
  // One undo or redo step replayed in the part of its edits, or passed by.
  void StepInPlace(bool undo);
  // The parts about to be freed: their commands lose their place.
  void ForgetPlaces(const schematic::TSchComponent& component);
  std::int32_t ReplaceGroupStart = -1;

  // ==== the frame's view, component commands, files, pin list and search ====
  // (ImgSymvarFrameView.cpp, ImgSymvarFrameComponents.cpp, ImgSymvarFrameFiles.cpp,
  // ImgSymvarFrameUndo.cpp)
 public:
  std::int32_t CanvasWidth() const;
  std::int32_t CanvasHeight() const;
  // The sheet, the grid, the axes and the current part into the back image.
  void DrawAll(std::uint8_t mode);
  // The library, and the current part when it is in view (true then), bound to
  // the back image as DrawAll binds them; the sheet, grid and axes drawn unless
  // background is 0 (the sheet's rectangle is brought up to date all the same).
  bool BindBackImage(std::uint8_t background);
  void Redraw(std::uint8_t show, std::uint8_t mode);
  // The visible grid: dots, or lines for the settings' grid style 1; nothing for a
  // step of 0 or less.
  void DrawGrid(platform::Canvas& canvas);
  void UpdateScrollBars();
  void CopyBackToFront(const platform::CanvasRect& rect);
  void RefreshScreenArea(const TRect& box);
  void ClipCursorCrossToArea();
  // The canvas cursor (-1 hides the system cursor behind the drawn crosshair, which
  // then takes the settings' style); every cursor change of the frame goes here.
  void SetCursorCode(std::int32_t code);
  std::int32_t GetCursorCode() const { return CursorCode; }
  // The crosshair over the front image: erased by copying the back image under it.
  void EraseCrossHair();
  void DrawCrossHair();
  std::uint8_t GetCrossHairShown() const { return CrossHairShown; }
  void ZoomBy(double factor);
  void ZoomActual();
  void ViewToPart(const schematic::TPart& part);
  // Shows the world window (fitted to the canvas) with the scroll bars and a redraw.
  void ShowViewWindow(const TRect& window);
  void ZoomAreaClick();
  void TrackAreaRectangle();
  void DragScreenTimerTimer();
  void ZoomToPin(const schematic::TPin& pin);
  std::uint8_t GetState() const { return State; }
  QTimer& GetDragScreenTimer() const { return *DragScreenTimer; }
  std::uint8_t GetAreaFirstCornerSet() const { return AreaFirstCornerSet; }
  // The library file into `target` through the loader plug-in; false after a message
  // when the plug-in or its export is missing, or when it read nothing.
  static bool LoadLibraryInto(TSymvarDataBase& target, const std::string& folder, const std::string& name);
  // Every graphic and pin text of every component, each hit naming its component.
  void CollectFindMatches(const std::string& search, std::uint8_t whole, std::int32_t documentIndex,
                          schematic::TFindTextsys* results);
  // The hit's component and part become current and the view is fitted around it.
  void ShowFindMatch(std::int32_t index);
  // The graphic texts of every part of the current component (the last part stays
  // current), each hit naming the component.
  void CollectReplaceMatches(const std::string& search, const std::string& replacement, std::int32_t documentIndex,
                             schematic::TFindTextsys* results, std::uint8_t whole);
  // Shows the hit as ShowFindMatch does; ask 1 puts "Replace this occurrence <text> ?"
  // at the text's bottom-right corner and replaces on Yes; ask 0 replaces at once.
  // The answer (6 Yes, 7 No, 2 Cancel, 8 All), 0 when nothing was asked or shown.
  std::int16_t ShowReplaceMatch(std::int32_t index, std::uint8_t ask);
  // The placement prototypes the user edits (the settings' own when not given).
  void SetFigParameter(TSchfigParameter* parameters) { FigParameter = parameters; }
  // The rename dialog on a component (true when it renamed it) and the document
  // options dialog on the library's options (1 on OK); each change marks the
  // library modified.
  std::function<bool(schematic::TSchComponent&)> RenameDialog;
  std::function<int(TSymvarOption&)> DocumentOptionsDialog;

 private:
  void ApplyViewWindow();
  TPoint CanvasCentreWorld() const;
  bool ZoomOutFits(TPoint about) const;
  void SetViewWindow(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
  void PanTo(TPoint cursor);
  void MakeComponentCurrent(std::int32_t number);
  TSchfigParameter& FigParameters();
  // Sets the view to the fit's window; `kind` as LastFit.
  void ApplyFit(std::uint8_t kind);
  // The last fit once more, while the view still shows its window.
  void FitAgain();
  void ShowReportError(const std::string& error);
  void BindUndoPart();
  void RecordPinDeleted(const schematic::TPin& pin);
  void AfterUndoStep();
  bool MakeHitCurrent(const schematic::TFoundText& hit);
  void ShowTextBox(const TRect& box);
  TSchfigParameter* FigParameter = nullptr;
  std::unique_ptr<TSchfigParameter> OwnFigParameter;

  // ==== object properties, popup, rotation and alignment ====
  // (ImgSymvarFrameProperties.cpp)
 public:
  // The property dialog of one object, changing it in place; auto-pan is off while
  // the dialog is open and as before afterwards. The undo record and the redraw are
  // the caller's. 1 when the dialog closed with OK.
  std::uint8_t EditTextProperties(schematic::TText& text);
  std::uint8_t EditPinProperties(schematic::TPin& pin);
  std::uint8_t EditArcProperties(schematic::TArc& arc);
  std::uint8_t EditEllipticalArcProperties(schematic::TEllipticalArc& arc);
  std::uint8_t EditEllipseProperties(schematic::TElliptical& ellipse);
  std::uint8_t EditPieProperties(schematic::TPieChart& pie);
  std::uint8_t EditRectangleProperties(schematic::TRectangle& rectangle);
  std::uint8_t EditRoundRectangleProperties(schematic::TRoundRectangle& rectangle);
  std::uint8_t EditPolygonProperties(schematic::TPolygon& polygon);
  // After the dialog the line tool's second segment takes the first one's width,
  // colour and style.
  std::uint8_t EditLineProperties(schematic::TLine& line);
  std::uint8_t GetAutoPanActive() const { return AutoPanActive; }

  // The canvas popup (Move, Rotate, Delete, Align with four directions, Properties),
  // made once for the document window; its captions follow the language each time
  // it opens.
  QMenu* CreatePopupMenu(QWidget* parent);
  QMenu* GetPopupMenu() const { return PopupMenu1; }
  // Enables Properties below two selected objects and Align above one; the popup
  // shows only while something is selected and nothing is carried.
  void UpdatePopupMenu();
  // 1 when a right release here shows the popup (not after a pan).
  std::uint8_t GetPopupAttached() const { return PopupAttached; }
  void PopupMenu1Popup();
  void PopupMenuMoveClick();
  // A quarter turn of the selection. While the selection is dragged or carried the
  // turn waits for the drop, which records it; otherwise before-state records of
  // the selection are written first, as one step.
  void PopupMenuRotateClick();
  void PopupMenuDeleteClick() { DeleteSelection(); }
  void PopupMenuLeftClick() { AlignSelection(1, 1); }
  void PopupMenuRightClick() { AlignSelection(2, 1); }
  void PopupMenuTopClick() { AlignSelection(4, 1); }
  void PopupMenuBottomClick() { AlignSelection(5, 1); }
  // The property dialog of every kind of which exactly one object is selected,
  // each after a before-state record of its object.
  void PopupMenuPropertiesClick();
  // Kind 1 left, 2 right, 3 horizontal centre, 4 top, 5 bottom, 6 vertical centre,
  // 7 to grid (moves nothing); record 1 writes before-state records first.
  void AlignSelection(std::uint8_t kind, std::uint8_t record);
  // Edit > Align...: the align dialog, then its alignments with one set of records.
  void AlignDialog();
  // Edit > Move > Rotate Seleted: turns the selection, or with nothing selected arms
  // the rotate tool (the next presses select and turn).
  void RotateSelectedCommand();
  // Every object of the part turned by 90 degrees about the selection's reference
  // point, taken before any turns.
  void RotateSelectionQuarter(schematic::TPart& part);
  // Space: turns the selection while idle or carried, the floating clipboard of a
  // paste about the point that hangs on the cursor.
  void SpaceKey();
  std::int32_t GetPendingTurns() const { return PendingTurns; }
  // Every object of the part turned by `quarters` quarter turns about the centre.
  static void TurnPart(schematic::TPart& part, TPoint centre, std::int32_t quarters);

 private:
  std::string LanguageName() const;
  std::uint8_t RunPropertyDialog(QDialog& dialog);
  // The in-place text editor the text dialog is told of; nothing shows it.
  QPlainTextEdit* TextMemo = nullptr;
  QMenu* PopupMenu1 = nullptr;  // the document window's
  QAction* PopupMenuMove = nullptr;
  QAction* PopupMenuRotate = nullptr;
  QAction* PopupMenuDelete = nullptr;
  QMenu* PopupMenuAlign = nullptr;
  QAction* PopupMenuLeft = nullptr;
  QAction* PopupMenuRight = nullptr;
  QAction* PopupMenuTop = nullptr;
  QAction* PopupMenuBottom = nullptr;
  QAction* PopupMenuProperties = nullptr;
  std::uint8_t PopupAttached = 0;

  // ==== canvas input, selection and clipboard ====
  // (ImgSymvarFrameInput.cpp, ImgSymvarFrameSelect.cpp)
 public:
  // The right button's cancel and the main window's Esc.
  void CancelCommand();
  // A selection carried on the cursor goes back where it was, as Escape puts it: its
  // move has no undo step until the drop. Whatever lets the carry go calls it first.
  void PutBackCarried();
  // mode 0 at the pixel, 1 everything; replace 1 makes the hit the whole selection.
  // draw 0 when a whole repaint follows: nothing is drawn before it.
  void SelectAt(std::uint8_t mode, std::int32_t x, std::uint8_t replace, std::int32_t y, std::uint8_t draw = 1);
  void ClearSelection();
  void SelectAllCommand();
  void DeselectAllCommand();
  void SelectInsideCommand();
  void SelectOutsideCommand();
  void DeselectInsideCommand();
  void DeselectOutsideCommand();
  void DeleteCommand();
  void ChangeCommand();
  void MoveCommand();
  void MoveSelectedCommand();
  // Copy: the clipboard takes copies of the selection and the next press picks its
  // reference point; Cut deletes the selection after the copy.
  std::uint8_t CopySelection();
  void CutSelection();
  void DeleteSelection();
  void StartPaste();
  void UpdateEditMenus();
  void TimerofDbClickTimer();
  // The edge auto-pan: with the pointer within a few pixels of an edge of the drawing
  // surface, the view steps by a tenth of its size that way (mode 1) or centres on
  // the cursor along that axis (mode 2), never past the sheet.
  void TimerDragSrcTimer();
  // Edit > Paste Array: the dialog on the paste-array settings, then the copies.
  void PasteArrayCommand();
  // hcount x vcount copies of every selected object in rows and columns, the
  // selected object itself being the first; one placed record each, all one step.
  // Nothing for a count below 1.
  void PasteArray(std::int32_t hcount, std::int32_t hstep, std::int32_t vcount, std::int32_t vstep);
  // The settings Paste Array shows; the main window hands every frame its own.
  void SetArraySetup(schematic::TArraySetup* setup) { ArraySetup = setup; }
  std::uint8_t GetTool() const { return Tool; }
  std::int32_t SelectedCount() const;
  const schematic::TPart& GetSelection() const { return *Selection; }
  QTimer& GetDoubleClickTimer() const { return *TimerofDbClick; }
  std::uint8_t GetCarryActive() const { return CarryActive; }
  // The chooser among overlapping selected objects; tests give their own. Without
  // one the selection stays as it is.
  std::function<void(schematic::TPart& selection)> ChooseDialog;
  // The properties of the single selected object; tests give their own.
  std::function<void(schematic::TPart& selection)> PropertiesDialog;

 private:
  void IdlePress(std::int32_t x, std::int32_t y, std::uint32_t shift);
  void PressByState(std::int32_t x, std::int32_t y);
  void IdleDrag();
  void CarryStep();
  bool PressInsideSelection(TPoint point) const;
  TPoint ReferencePoint() const;
  void StartRubberBand();
  void TrackRubberBand();
  void FinishRubberBand();
  void AreaSelectClick(std::uint8_t inside, std::uint8_t select);
  void MoveSelectionBy();
  void RecordDrop();
  void ShowChooser();
  void OpenProperties();
  void PasteClipboardIntoPart();
  void UndoFloatingMove();
  // MoveOrigin from the reference point now, no push counted yet.
  void TakeMoveOrigin();
  // An area command's first corner forgotten: the wait of a command (Copy, Paste)
  // that takes the area's place.
  void EndAreaWait();
  void ArmState(std::uint8_t state);
  schematic::TArraySetup* ArraySetup = nullptr;
  std::unique_ptr<schematic::TArraySetup> OwnArraySetup;

  // ==== grips, the reference point, the sheet's bounds and undo snapshots ====
  // (ImgSymvarFrameGrips.cpp)
 public:
  // The grips of the single selected object into the back image, shown at once.
  void DrawGrips();
  // The grip of the single selected object under canvas pixel (x, y) (y down) into
  // the grip code; a polygon keeps the number of its hit vertex (-1 for none).
  void HitTestGrips(std::int32_t x, std::int32_t y);
  // The drag of the grip hit at the press to the cursor (pixel (x, y)).
  void GripDrag(std::int32_t x, std::int32_t y);
  // At the release: a reshape becomes one undo step from the copy taken at the press.
  void RecordGripEdit();
  // Copies of the single selected object, with its id, before a grip changes it.
  void TakeGripSnapshot();
  // Before-state records of every object of `part`, one step; nothing unless record is 1.
  void RecordPartSnapshot(const schematic::TPart& part, std::uint8_t record);
  bool SelectionInsideSheet() const;
  void KeepSelectionInsideSheet();
  // The point a selection is moved, carried and turned by: by kind (pins, lines,
  // texts, ellipses, polygons, arcs, elliptical arcs, pies, rectangles, round
  // rectangles), the last object of the first kind held.
  TPoint GetReferencePoint() const;
  std::uint8_t GetGripCode() const { return GripCode; }
  std::uint8_t GetGripsShown() const { return GripsShown; }
  bool GetGripsInBackImage() const { return GripsInBackImage; }
  const schematic::TPart& GetGripSnapshot() const { return *GripSnapshot; }
  const TCommandManger& GetUndoLog() const { return *UndoLog; }
  std::uint8_t GetRubberBandShown() const { return RubberBandShown; }
  std::uint8_t GetLeftPressArmed() const { return LeftPressArmed; }

 private:
  void PressOnGrips(std::int32_t x, std::int32_t y);
  void CancelGripEdit();
  // A press on one of the selected object's reshape grips is held: what the
  // object goes through until the release (turns included) is one reshape.
  bool GripReshapeHeld() const;
  // The picture of the back image with the moving selection or clipboard over it.
  void DrawFloating(schematic::TPart* part);
  std::uint8_t GripDragged = 0;  // a reshape happened since the press

  // ==== placement tools ====
  // (ImgSymvarFrameTools.cpp)
 public:
  // The Place commands: each arms its tool on the drawing parameters' prototype of
  // the kind, with the click stages cleared (PlacePinCommand is declared above).
  void PlaceTextCommand();
  void PlaceArcCommand();
  void PlaceEllipticalArcCommand();
  void PlaceEllipseCommand();
  void PlacePieCommand();
  void PlaceLineCommand();
  void PlaceRectangleCommand();
  void PlaceRoundRectangleCommand();
  void PlacePolygonCommand();
  // The running tool's rubber figure at the pixel: the old one is repaired from the
  // back image, the template follows the point and is drawn on the front image.
  void TrackPlacement(std::int32_t x, std::int32_t y);
  // Degrees of the direction from the centre to the point, [0, 360); 0 at the centre.
  static double AngleOfPoint(TPoint point, TPoint centre);
  // Space on a running tool: the prototype turns by 90 degrees about its own
  // reference point, the line tool steps its corner style. 1 when a tool took it.
  std::uint8_t TurnToolPrototype();
  // Tab on a running tool: the property dialog of its prototype.
  void TabKey();
  TSchfigParameter& ToolPrototypes() { return FigParameters(); }
  std::uint8_t GetClickStage(int stage) const;
  const QImage& GetBackImage() const { return BackBitmap; }

 private:
  void ArmTool(std::uint8_t tool);
  void ToolClick(std::int32_t x, std::int32_t y);
  // Puts the pointer on the world point; the press's ToolClick shows the figure there.
  void WarpCursorTo(TPoint world);
  // The running tool's figure and the crosshair at a surface pixel, as a move there
  // draws them; nothing for a pixel off the surface.
  void ShowToolAt(platform::CanvasPoint pixel);
  // The point the running tool takes from the pixel: snapped and kept on the sheet.
  TPoint ToolPoint(std::int32_t x, std::int32_t y) const;
  void DrawToolFigure();
  template <class T>
  void CommitTemplate(T& object);
  void CommitTextClick();
  void CommitPinClick();
  void CommitLineClick();
  void CommitArcClick();
  void CommitEllipticalArcClick();
  void CommitEllipseClick();
  void CommitPieClick();
  void CommitRectangleClick();
  void CommitRoundRectangleClick();
  void AddPolygonVertex();
  void CommitPolygon();
};

}  // namespace symvar
