#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/DrawIndex.h"

#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "board/editor/dialogs/FrameRecords.h"
#include "board/editor/dialogs/NetlistDialogs.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/frame/PcbDrawRect.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/editor/outputs/GerberSetup.h"
#include "board/editor/router/CreatDrawFigData.h"
#include "board/editor/frame/FocusImages.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/display/CursorCross.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/BackgroundPourFill.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/Inidata.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/QtCanvas.h"

namespace board {

std::uint8_t FrameScrolling = 0;

namespace {

// The canvas inside a frame of its design size: the frame less the layer tabs and
// the scroll bars.
constexpr std::int32_t kInitialCanvasWidth = TImgBrevanFrame::kFrameWidth - TImgBrevanFrame::kScrollPanelWidth;
constexpr std::int32_t kInitialCanvasHeight = TImgBrevanFrame::kFrameHeight - TImgBrevanFrame::kLayerPanelHeight -
                                              TImgBrevanFrame::kScrollPanelHeight;

std::unique_ptr<QTimer> MakeTimer(std::int32_t interval, bool singleShot) {
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(interval);
  timer->setSingleShot(singleShot);
  return timer;
}

}  // namespace

TImgBrevanFrame::TImgBrevanFrame() {
  ResizeImages(kInitialCanvasWidth, kInitialCanvasHeight);
  DrawRect = std::make_unique<TPcbDrawRect>();
  View = std::make_unique<TSchPCBView>(1);
  TextMemo = std::make_unique<QPlainTextEdit>();
  TextMemo->setObjectName("TextMemo");
  TextMemo->resize(33, 33);
  TextMemo->hide();
  LineBuilder = std::make_unique<TCreatDrawFigData>();
  PolygonBuilder = std::make_unique<TCreatDrawPolygonData>();

  Database = std::make_unique<TBrevanDatabase>();
  Database->ApplyRules();
  AuxDatabase = std::make_unique<TBrevanDatabase>();
  SelectDatabase = std::make_unique<TBrevanSelection>();

  UndoLog = std::make_unique<TCommandManger>();
  UndoLog->SetChangeHook([this] { UpdateUndoCommands(); });
  PendingLog = std::make_unique<TCommandManger>();
  GerberSetup = std::make_unique<TGerberSetup>();
  TimerofDbClick = MakeTimer(300, false);
  TimerofDbClick->callOnTimeout([this] { TimerofDbClickTimer(); });

  ErrorSystem = std::make_unique<TErrorSystem>();
  CurrentVia = std::make_unique<TElecVia>();
  CurrentVia->SetViaGroup(&Database->GetViaGroup());

  PrintParameter = std::make_unique<TPrintParameter>();
  RubberFly = std::make_unique<TSigFly>();
  DragSelectRect = std::make_unique<TPCBRectangle>();
  MapNameHandle = MapPathHandle = MapFlagHandle = nullptr;
  EditEnabled = 1;

  Cursor = std::make_unique<TCursorCross>();
  AuxView = std::make_unique<TSchPCBView>(1);
  EcoLog = std::make_unique<TWriteEco>();
  AskPadNets = [this](TPCBComponent& component, const TFootprint& footprint, TPadTargets& targets) {
    return AskSetPadNet(&Database->GetNetSystem(), component, footprint, targets,
                        [this](QDialog& dialog) { return RunDialog(dialog); });
  };
  SelectFilter = std::make_unique<TFigFilter>();
  FilterLayerStack = std::make_unique<TLayerStack>();
  SelectFilter->SetLayerStack(FilterLayerStack.get());

  ViaTrack = nullptr;
  SharedArraySetup = nullptr;
  ArrayOutline = std::make_unique<TPCBRectangle>();

  FrameScrolling = 0;
  CanvasPopup = nullptr;
  DrawSmartCopperTimer = MakeTimer(200, true);
  DrawSmartCopperTimer->callOnTimeout([this] { DrawSmartCopperTimerTimer(); });
  DragScreenTimer = MakeTimer(200, false);
  DragScreenTimer->callOnTimeout([this] { DragScreenTimerTimer(); });
  DragScreenTimer->start();
  TimerofDisplay = MakeTimer(20, false);
  TimerofDisplay->callOnTimeout([this] { TimerofDisplayTimer(); });
  RepourQuestionTimer = MakeTimer(0, true);
  RepourQuestionTimer->callOnTimeout([this] { AskPendingRepourQuestions(); });

  RouteModule = std::make_unique<TPCBRouteModule>();
  FocusImages_ = std::make_unique<TQtFocusImages>(BackCanvas_, WindowCanvas_);
  RouteModule->SetFocusImages(FocusImages_.get());
  MoveBox = std::make_unique<TMoveMacroBox>(Database.get(), SelectDatabase.get());

  // No frame's strip redraw or recording carries over into this one.
  DrawingContext.StripMode = 0;
  DrawingContext.Recording = 0;
  DrawingContext.CurrentList.reset();
  ArraySetup = std::make_unique<TArraySetup>();

  BuildPopupMenus();
}

TImgBrevanFrame::~TImgBrevanFrame() {
  // The timers stop first: none of their handlers may run on a frame half taken down.
  StopTimers();
  // Nor may the log's clean-up set the main window's items: another board may own them by now.
  if (UndoLog) UndoLog->SetChangeHook(nullptr);

  ArraySetup.reset();
  MoveBox.reset();
  // A worker still filling a pour of this board ends before the board goes.
  StopBackgroundRepour();
  RepourThread.reset();
  ArrayOutline.reset();
  SelectFilter.reset();
  FilterLayerStack.reset();
  GerberSetup.reset();
  AuxView.reset();

  StretchSegments.clear();
  SplitSegments.clear();
  PrintParameter.reset();
  RouteModule.reset();
  CurrentVia.reset();

  PendingLog.reset();
  UndoLog.reset();
  TouchedTracks.clear();

  // The selection names objects of the board: it forgets them; the board frees them.
  SelectDatabase->ClearLists(0);
  SelectionBeforePick.reset();
  Database.reset();
  SelectDatabase.reset();

  DrawRect.reset();
  PolygonBuilder.reset();
  View.reset();
  LineBuilder.reset();
  ErrorSystem.reset();
  AuxDatabase.reset();
  RubberFly.reset();
  DragSelectRect.reset();
  AreaRect.reset();

  DragSelectActive = 0;
  ToolMoved = 0;
  ArrowKeysEnabled = 1;
  // The footprint round trip's shared blocks are released by their owner (the
  // round trip); the frame only forgets them here.
  MapNameHandle = MapPathHandle = MapFlagHandle = nullptr;
  EditEnabled = 0;

  EcoLog.reset();
  delete ViaTrack;
  ViaTrack = nullptr;

  // A frame that is drawn no more must not stay the drawing target.
  if (DrawingContext.WindowCanvas == WindowCanvas_.get() || DrawingContext.BufferCanvas == BackCanvas_.get()) {
    DrawingContext.WindowCanvas = nullptr;
    DrawingContext.BufferCanvas = nullptr;
    DrawingContext.CurrentCanvas = nullptr;
    DrawingContext.CurrentView = nullptr;
    DrawingContext.CurrentLayerStack = nullptr;
    DrawingContext.CurrentColors = nullptr;
    DrawingContext.CurrentFilter = nullptr;
    DrawingContext.CurrentDrawMode = nullptr;
    DrawingContext.CurrentBoardOption = nullptr;
    DrawingContext.ViewEdges = nullptr;
  }
}

void TImgBrevanFrame::BindSettings(TFilesystem* filesystem) {
  if (filesystem == nullptr) return;
  SharedArraySetup = &filesystem->GetArraySetup();
  Filesystem = filesystem;
  Inidata = &filesystem->GetInidata();
  PCBiniData = &filesystem->GetPCBiniData();
  FigParameter = &BoardPlacementDefaults();
  ClipboardDatabase = &filesystem->GetClipboardDatabase();

  Database->SetLibraryStack(&filesystem->GetLibraryStack());
  BindDrawingContext();
  SetViewExtent(0);
  View->Init(CanvasW, CanvasH);
  ShowViewWindow();

  PlaceTool = 0;
  EditTool = 0;
  DocumentReady = 1;

  RouteModule->SetLegOrderByte(&LegOrderFlip);
  RouteModule->Bind(Database.get(), Database.get(), UndoLog.get(), PCBiniData);
  RouteModule->SetLanguage(filesystem->GetLanguageName());
  ApplyAngleModeSetting();
  EcoLog->SetEcoFileName(platform::InProgramFolder("brevan.eco"));
}

void TImgBrevanFrame::ShowViewWindow() {
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  UpdateScrollBars();
  RedrawBoard(1);
}

void TImgBrevanFrame::ResizeImages(std::int32_t width, std::int32_t height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  CanvasW = width;
  CanvasH = height;
  // The canvases keep a painter open on their image: they go before the images.
  BackCanvas_.reset();
  WindowCanvas_.reset();
  BackImage_ = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
  WindowImage_ = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
  BackImage_->fill(Qt::black);
  WindowImage_->fill(Qt::black);
  BackCanvas_ = std::make_unique<platform::QtCanvas>(*BackImage_);
  WindowCanvas_ = std::make_unique<platform::QtCanvas>(*WindowImage_);
  // Whatever any routine draws on the front image is asked onto the screen.
  WindowCanvas_->SetDrawNotice([this] {
    if (Host != nullptr) Host->FrontImageDrawn();
  });
}

void TImgBrevanFrame::FotrelPanelResize(std::int32_t canvasWidth, std::int32_t canvasHeight) {
  const bool bound = DrawingContext.BufferCanvas == BackCanvas_.get();
  ResizeImages(canvasWidth, canvasHeight);
  // The images are new: a frame that was the drawing target takes the new ones.
  if (bound || DocumentReady == 1) BindDrawingContext();
  ClearBackBuffer(1);
  RefreshLayerDisplay();
}

platform::Canvas& TImgBrevanFrame::BackCanvas() const { return *BackCanvas_; }
platform::Canvas& TImgBrevanFrame::WindowCanvas() const { return *WindowCanvas_; }

void TImgBrevanFrame::CopyBackToWindow(const platform::CanvasRect& rect) {
  const platform::CanvasRect clipped{std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, CanvasW),
                                     std::min(rect.Bottom, CanvasH)};
  if (clipped.Left >= clipped.Right || clipped.Top >= clipped.Bottom) return;
  WindowCanvas_->CopyRect(clipped, *BackCanvas_, clipped);
  if (Host != nullptr) Host->UpdateRect(clipped);
}

void TImgBrevanFrame::ShowWholeBackBuffer() {
  CopyBackToWindow({0, 0, CanvasW, CanvasH});
  if (RouteModule) RouteModule->FocusHidden();
}

void TImgBrevanFrame::StopTimers() {
  for (QTimer* timer : {TimerofDbClick.get(), DragScreenTimer.get(), DrawSmartCopperTimer.get(), TimerofDisplay.get(),
                        RepourQuestionTimer.get()})
    if (timer != nullptr) timer->stop();
}

bool TImgBrevanFrame::TimersMustDefer() const {
  return BatchChecking || (RouteModule != nullptr && RouteModule->IsInStep());
}

void TImgBrevanFrame::TimerofDbClickTimer() {
  // The double-click window has passed: a single click that picked several
  // objects lets the user keep one of them.
  TimerofDbClick->stop();
  if (DocumentReady != 1 || SelectDatabase->GetObjectCount() < 2) return;
  // A command begun within the double-click time (an area pick from the menu)
  // is the user's now: the click's wait neither ends it nor asks.
  if (EditTool != 0 || PlaceTool != 0 || PressOnSelection == 1) return;
  // With the button still held the list takes the mouse (its release and the
  // click on a line go to the list): the press ends here, and no drag of what
  // it picked stays half begun.
  if (DragMoving == 1) {
    DragMoving = 0;
    MovePrepPending = 0;
    PressPointTaken = 0;
  }
  ChooseAmongClickPicked();
  if (SelectDatabase->GetObjectCount() == 0) {
    if (Cursor) Cursor->Erase();
    SetCanvasCursor(0);
  }
  // The chooser changed the selection outside any mouse or menu step: what
  // it let go and what it kept are drawn as they now are.
  SettleScreen();
}

void TImgBrevanFrame::TimerofDisplayTimer() {
  if (DocumentReady != 1 || TimersMustDefer()) return;
  RedrawAtCursor();
}

}  // namespace board
