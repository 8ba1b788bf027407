// The frame's state and lifecycle: what it owns and borrows, attaching a sheet,
// the published drawing window and the undo step limit.
#include "schematic/editor/canvas/SchPCBFrame.h"

#include <QTimer>
#include <cstdlib>

#include "platform/qt/QtCanvas.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/CursorCross.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/UndoRedoOperateObject.h"

namespace schematic {

namespace {
// A new undo log's step limit, before a sheet's preferences give theirs.
constexpr std::int32_t kNewLogLimit = 5000;
}  // namespace

TSchPCBFrame::TSchPCBFrame(std::int32_t width, std::int32_t height) {
  // A QImage without width or height is null: it could not be drawn on, and the pixel read below
  // would not exist.
  width = std::max(1, width);
  height = std::max(1, height);
  BackBuffer = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
  WindowImage = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
  // The canvas draws into BackBuffer, so the image has to exist first.
  BackCanvas = std::make_unique<platform::QtCanvas>(*BackBuffer);
  View.Init(width, height);
  ClearBackBuffer(false);
  // The front image takes the colour of the cleared back image, so both start out alike.
  WindowImage->fill(BackBuffer->pixel(0, 0));
  CornerMode = 1;
  GripCode = 0;
  SelectionSet = std::make_unique<TToldanDataBase>();
  SelectionSet->SetCanvas(BackCanvas.get(), &View);
  DragSet = std::make_unique<TToldanDataBase>();
  EditSnapshot = std::make_unique<TToldanDataBase>();
  HasSelection = 0;
  UndoLog = std::make_unique<TCommandManger>();
  UndoLog->SetUndoLimit(kNewLogLimit);
  UndoPlayer = std::make_unique<TUndoRedoOperateObject>();
  UndoPlayer->Log = UndoLog.get();
  CursorCross = std::make_unique<TCursorCross>();
  FrameAlive = 1;
  TimerofDbClick = std::make_unique<QTimer>();
  // Fires once, 300 ms after a start, while DragScreenTimer below repeats every 200 ms until it is
  // stopped. Neither is started here.
  TimerofDbClick->setInterval(300);
  TimerofDbClick->setSingleShot(true);
  QObject::connect(TimerofDbClick.get(), &QTimer::timeout, [this] { TimerofDbClickTimer(); });
  DragScreenTimer = std::make_unique<QTimer>();
  DragScreenTimer->setInterval(200);
  QObject::connect(DragScreenTimer.get(), &QTimer::timeout, [this] { DragScreenTimerTimer(); });
}

// The sheet is borrowed, and ReleaseSheet still asks it for its canvas. A sheet that is freed
// before the frame must therefore have been released earlier; the second release made here then
// finds no sheet to touch.
TSchPCBFrame::~TSchPCBFrame() {
  ReleaseSheet();
  MessageList = nullptr;
  FrameAlive = 0;
  InputEnabled = 1;
}

void TSchPCBFrame::AttachSheet(TToldanDataBase* sheet, TFilesystem* workspace, TSchPCBView* panView,
                               QImage* panBitmap) {
  // A null sheet leaves the frame as it was, with whatever sheet it already had.
  if (sheet == nullptr) return;
  PanBitmap = panBitmap;
  PanView = panView;
  SheetDatabase = sheet;
  Workspace = workspace;
  // Settings are optional: without them the undo limit, the sheet's own settings and its size stay
  // as they are.
  TSchUserSettings* settings = workspace != nullptr ? workspace->GetSettings() : nullptr;
  if (settings != nullptr) {
    UndoBudget = settings->GetUndoStackSize();
    UndoLog->SetUndoLimit(UndoBudget);
  }
  ClipboardSet = workspace != nullptr ? workspace->GetClipboardSheet() : nullptr;
  PasteAnchor = workspace != nullptr ? &workspace->GetClipboardAnchor() : &OwnPasteAnchor;
  if (settings != nullptr) sheet->SetSettings(settings);
  UndoPlayer->DataBase = sheet;
  sheet->BuildConnectionIndex();
  SheetUnits = sheet->GetUnitFactor();
  sheet->SetCanvas(BackCanvas.get(), &View);
  // A sheet never stored in a file takes the size the preferences name.
  if (sheet->GetSaved() == 0 && settings != nullptr) {
    sheet->GetOption()->SetStandardStyle(settings->GetSheetSize());
    sheet->ComputeSheetBox();
  }
  // Comes after the sheet size is settled, since the four view ints are fitted to the whole sheet.
  // ShowViewWindow then hands them to View.
  ComputeFitWindow(0);
  View.SetClientSize(CanvasWidth(), CanvasHeight());
  ShowViewWindow();
  if (PanView != nullptr) {
    // The sum is formed in 64 bits, as two 32-bit edges could overflow. The pan view shares the
    // window's centre and is twice as wide and high: edges 0 and 1000 give centre 500 and a pan
    // area from -500 to 1500.
    const std::int32_t cx = static_cast<std::int32_t>((std::int64_t{ViewLeft} + ViewRight) / 2);
    const std::int32_t cy = static_cast<std::int32_t>((std::int64_t{ViewTop} + ViewBottom) / 2);
    const std::int64_t w = std::int64_t{ViewRight} - ViewLeft;
    const std::int64_t h = std::int64_t{ViewTop} - ViewBottom;
    PanView->SetClientSize(CanvasWidth(), CanvasHeight());
    PanView->SetViewArea(static_cast<double>(cx - w), static_cast<double>(cy + h), static_cast<double>(cx + w),
                         static_cast<double>(cy - h));
    PanView->SetClientSize(CanvasWidth(), CanvasHeight());
  }
  ToolMode = 0;
  EditState = 0;
  DocumentAttached = 1;
  PublishViewWindow();
  LimitCursorCross();
}

void TSchPCBFrame::ReleaseSheet() {
  // The timers stop first, so that no timeout works on a sheet that is being let go.
  DragScreenTimer->stop();
  TimerofDbClick->stop();
  // The sets refer to the sheet's objects: they are let go, never freed.
  SelectionSet->DetachAll();
  DragSet->DetachAll();
  // The drawing area must not go on referring to this frame's window.
  if (GetDrawAreaRefs().Left == &ViewLeft) ClearDrawWindowRect();
  // Only a sheet that still draws onto this frame loses its canvas; one that has been given
  // another canvas keeps it.
  if (SheetDatabase != nullptr && SheetDatabase->GetCanvas() == BackCanvas.get())
    SheetDatabase->SetCanvas(nullptr, nullptr);
  if (UndoPlayer->DataBase == SheetDatabase) UndoPlayer->DataBase = nullptr;
  SheetDatabase = nullptr;
  DocumentAttached = 0;
}

// Addresses are handed over, not values, so the drawing area follows later changes of the view
// ints without another call. ReleaseSheet has to withdraw them before the frame goes, or they
// would dangle.
void TSchPCBFrame::PublishViewWindow() { SetDrawAreaRefs(&ViewLeft, &ViewRight, &ViewTop, &ViewBottom); }

// Without a workspace or its settings the present limit stays, but the cross-hair's limits are
// renewed in either case.
void TSchPCBFrame::ApplyUndoLimit() {
  if (Workspace != nullptr && Workspace->GetSettings() != nullptr) {
    UndoBudget = Workspace->GetSettings()->GetUndoStackSize();
    UndoLog->SetUndoLimit(UndoBudget);
  }
  LimitCursorCross();
}

void TSchPCBFrame::SetMessageList(const std::vector<std::unique_ptr<TErrorInfo>>* list) {
  if (list != nullptr) MessageList = list;
}

}  // namespace schematic
