/*
 * Builds the board editor's main window and steers the open boards from it: commands, timers and
 * link messages end at the frame of one of the document windows. The document list, the tab strip
 * and each window's own position share one index, so adding or removing a board has to change them
 * together. A board that comes to the front has its drawing context bound, the shared menu items
 * set from its state, the panes and status bar moved to it and is then redrawn. Foreign text
 * boards are read into a scratch database before a window is made for them, while native boards
 * and drawings are read into a new window.
 */
#include "board/editor/shell/MainForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "board/editor/dialogs/PreferencesDialog.h"
#include "board/editor/dialogs/SystemPreferencesDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/PCBComponent.h"
#include "board/editor/shell/BoardBackup.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/DocumentFiles.h"
#include "board/editor/shell/MainFormCommands.h"
#include "board/exchange/ImportSequence.h"
#include "board/exchange/PadsReadState.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/Inidata.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/PluginLibrary.h"
#include "platform/SharedBlock.h"
#include "platform/qt/DocumentMainWindow.h"
#include "platform/qt/QtLinkListener.h"
#include "platform/qt/ShownPartItems.h"
#include "platform/qt/ToolbarPictures.h"
#include "plugins/import/dxf/DXFProgress.h"

namespace board {

namespace {

// Undo and Redo with no board to act on.
void DisableUndoItems(const TFrameMainControls& items) {
  // The menu items and the toolbar buttons are separate actions, so both have to be switched off;
  // one left out would stay enabled with no board behind it.
  for (QAction* item : {items.MainUndo, items.MainRedo, items.MainUndoButton, items.MainRedoButton})
    if (item != nullptr) item->setEnabled(false);
}

constexpr std::uint32_t kWmUser = 1024;
constexpr std::int32_t kBoardDocument = 4;
constexpr int kDockPanelWidth = 210;

// One toolbar button. The place of a row in its table is the button's index on the bar, which the
// command names and the MenuItems assignments in BuildToolbars count on.
struct TToolItem {
  int Image;
  const char* Hint;
};

constexpr const char* kDrawingImportLibrary = "System\\Duvessa.dll";

// The export of the drawing-exchange import plug-in: the drawing as board
// primitives (the caller's), the reduced-scale flag and the drawing's layer names.
using TImportAutoCadInfo = TPCBPlanarSystem*(const char* fileName, dxfimport::TDXFProgress* progress,
                                             std::uint8_t* reducedScale, std::vector<std::string>* layerNames);

// The main window's progress bar as the drawing import advances it.
class TProgressBarSteps : public dxfimport::TDXFProgress {
 public:
  explicit TProgressBarSteps(QProgressBar& bar) : Bar(bar) {}
  void SetMaximum(std::int64_t maximum) override {
    // The bar counts in int while the import reports 64-bit numbers: a larger maximum is held at
    // INT32_MAX instead of wrapping to a negative one.
    Bar.setRange(0, static_cast<int>(std::clamp<std::int64_t>(maximum, 0, INT32_MAX)));
  }
  std::int64_t GetStep() const override { return Step; }
  void SetStep(std::int64_t step) override { Step = step; }
  void StepIt() override {
    // QProgressBar ignores a value beyond its maximum, so the step is cut there: at 95 of 100 with
    // a step of 10 the bar goes to 100, where a plain 105 would leave it at 95.
    Bar.setValue(static_cast<int>(std::min<std::int64_t>(Bar.value() + Step, Bar.maximum())));
  }

 private:
  QProgressBar& Bar;
  std::int64_t Step = 10;
};

// The question every writer asks before it replaces a file: true when the file
// is not there or the answer is Yes.
bool MayWrite(const std::string& path) {
  std::error_code error;
  // The error_code form answers false instead of throwing when the path cannot be examined; the
  // writer then meets the trouble itself.
  if (!std::filesystem::exists(path, error)) return true;
  return platform::ConfirmYesNo(SplitDocumentPath(path).Name + " already exist. \r\rDo you want to replace them?") ==
         platform::MsgResult::Yes;
}

}  // namespace

// The order of the steps counts. BuildMenus fills MenuItems, which BuildToolbars and BuildPanes
// add to; BuildToolbars makes Dock001, which BuildPanes puts into the central column. The settings
// holder must exist before the auto-save settings and the rotate caption are read from it, and the
// status panels before StatusFollowDocument writes to them.
TMainForm::TMainForm(QStringList arguments, bool listen, QWidget* parent)
    : QMainWindow(parent), Arguments(std::move(arguments)), MenuItems(std::make_unique<TFrameMainControls>()) {
  setObjectName(kMainFormClass);
  setWindowTitle(QString(kProgramName) + kVersionText);
  resize(1100, 760);
  BuildMenus();
  BuildToolbars();
  BuildPanes();
  BuildKeys();
  // View > Toolbars and View > Status Bar tick what shows.
  platform::FollowShownParts({{menuPCBStandard, [this] { return ToolbarInit->isVisibleTo(this); }},
                              {MenuAction("PCBLayerOut"), [this] { return TooBarLayerOut->isVisibleTo(this); }},
                              {MenuAction("Navigation1"), [this] { return PaneDocking.NavigationChecked(); }},
                              {MenuAction("StatusBar1"), [this] { return statusBar()->isVisibleTo(this); }}});
  Filesystem = std::make_unique<TFilesystem>(fsmBoardEditor);
  DocumentFolder = Filesystem->GetInidata().GetDocumentFolder();
  FillLibrarySelector();
  AutoSaveTimer = new QTimer(this);
  connect(AutoSaveTimer, &QTimer::timeout, this, [this] { AutoSaveTimerTimer(); });
  ApplyAutoSaveSettings();
  BackupNumber = 1;
  DefaultDocumentSize = size();
  UpdateRotateCaption();
  // Both preference commands run their dialogs through this function, so replacing it changes how
  // they are run without touching the commands.
  RunModal = [](QDialog& dialog) { return dialog.exec(); };
  SharedBitmap = QImage(1, 1, QImage::Format_RGB32);
  StatusFollowDocument(nullptr);
  if (listen) {
    // The listener goes by the class name and caption that this window carries, and changeEvent
    // keeps that caption in place. If the socket cannot be bound, only a warning is logged and the
    // editor runs on without link messages.
    LinkListener = std::make_unique<platform::QtLinkListener>(
        [this](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
          return LinkMessage(message, wParam, lParam);
        },
        this);
    std::string error;
    if (!LinkListener->Listen(kMainFormClass, (std::string(kProgramName) + kVersionText), &error))
      qWarning("Brevan: the link socket is not bound: %s", error.c_str());
  }
}

TMainForm::~TMainForm() {
  // The document windows go first, closed ones not yet deleted included: their
  // frames hold the settings holder's objects.
  Documents.clear();
  // The list is emptied before the windows are deleted, because deleting one can activate another,
  // and the subWindowActivated handler walks the list. The search through the area's children also
  // finds windows that RemoveDocument has already taken off the list.
  qDeleteAll(DocumentArea->findChildren<TBrevanImgForm*>());
  Filesystem.reset();
}

void TMainForm::BuildMenus() {
  BuildCommandItems();
  // The items each frame enables, disables or fills.
  TFrameMainControls& items = *MenuItems;
  auto item = [this](const char* name) { return MenuAction(name); };
  items.MainMenuItems = menuBar();
  items.MainFileMenu = CommandMenu(QStringLiteral("File"));
  items.MainUndo = item("Undo1");
  items.MainRedo = item("Redo1");
  items.MainCut = item("Cut1");
  items.MainCopy = item("Copy1");
  items.MainPaste = item("Paste1");
  items.MainPasteArray = item("PasteArray1");
  items.MainClear = item("Clear1");
  // Clear and Delete are the same action, so whatever is set last through either pointer decides
  // the state of the one menu item.
  items.MainDelete = item("Clear1");
  items.MainSelectAll = item("SelectAll2");
  menuRotate = item("menuRotate");
  items.MainRotate = menuRotate;
  items.MainAlign = item("Align3");
  items.MainModifyFig = item("ModifyFig1");
  items.MainSpaceRotate = item("SpaceRotate1");
  items.MainFitBoard = item("FitBoard1");
  items.MainSelectedObjects = item("SelectedObjects1");
  items.MainZoomIn = item("ZoomIn1");
  items.MainZoomOut = item("ZoomOut1");
  items.MainRefresh = item("Refresh1");
  items.MainFullScreen = item("FullScreen1");
  items.MainToggleVisibleGrid = item("ToggleVisibleGridKind1");
  items.MainToggleElectricalGrid = item("ToggleElectricalGrid1");
  items.MainToggleUnit = item("ToggleUnits1");
  items.MainPad = item("Pad1");
  items.MainComponent = item("PlaceComponent1");
  items.MainConnection = item("Connection1");
  items.MainDynamicRouting = item("DynamicRouting1");
  items.MainBusRouting = item("BusRouting1");
  items.MainInteractivePlacement = CommandMenu(QStringLiteral("Tools/Interactive Placement"))->menuAction();
  menuPCBStandard = item("menuPCBStandard");
  BuildKeyPopups(CommandMenu("File"), CommandMenu("Edit"), CommandMenu("View"), CommandMenu("Place"),
                 CommandMenu("Tools"), CommandMenu("Window"));
}

void TMainForm::BuildToolbars() {
  static const TToolItem kInit[] = {{14, "NEW"},
                                    {15, "Open"},
                                    {16, "Save"},
                                    {17, "Print Active Document Directly"},
                                    {18, "Genetate Print Preview of Active Document"},
                                    {20, "Zoom In"},
                                    {21, "Zoom Out"},
                                    {22, "Cut"},
                                    {23, "Copy"},
                                    {24, "Paste"},
                                    {25, "Place High Current Symbol"},
                                    {26, "Un Do"},
                                    {27, "Re Do"},
                                    {28, "Help"}};
  static const TToolItem kDraw[] = {{0, "Place Line"},         {2, "Place Via"},        {1, "Place Pad"},
                                    {13, "Place Smart Copper"}, {3, "Place String"},     {6, "Place Arc"},
                                    {8, "Place Full Circle"},   {9, "Place Polygon"},    {10, "Place Fill"},
                                    {12, "Paste Array"},        {47, "Measure  Distance "}};
  static const TToolItem kLayout[] = {{38, "Component Move"},  {40, "Component Rotate"}, {39, "Component Spin"},
                                      {42, "Designator Move"}, {48, "Add Connection"},   {36, "Manual Routing"},
                                      {41, "Dynamic Routing"}, {37, "Bus Routing"},      {43, "ReSet"}};

  Dock001 = new QWidget(this);
  Dock001->setObjectName("Dock001");
  Dock001->setAutoFillBackground(true);
  auto* layout = new QGridLayout(Dock001);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto make = [&](const char* name, const auto& table, int row, int column) {
    auto* bar = new QToolBar(name, Dock001);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    for (const TToolItem& item : table) {
      // The hint serves twice, as the tool tip and as the key by which the picture is looked up: a
      // change of its wording also changes which picture is asked for.
      QAction* action = bar->addAction(platform::ToolbarPicture(platform::PictureEditor::Brevan, item.Hint), QString());
      action->setToolTip(item.Hint);
    }
    layout->addWidget(bar, row, column, Qt::AlignLeft);
    return bar;
  };
  ToolbarInit = make("ToolbarInit", kInit, 0, 0);
  ToolbarDraw = make("ToolbarDraw", kDraw, 0, 1);
  TooBarLayerOut = make("TooBarLayerOut", kLayout, 1, 0);
  // Column 2 holds no toolbar and takes the spare width, which keeps the bars together at the
  // left.
  layout->setColumnStretch(2, 1);
  // Each button runs the command-table row of the same command; an empty name is
  // a button that only shows its image and hint (Print, High Current Symbol,
  // Help, Bus Routing).
  static const char* const kInitCommands[] = {"menuNew",  "menuOpen", "menuSave", "",      "Glimra2",
                                              "ZoomIn1",  "ZoomOut1", "Cut1",     "Copy1", "Paste1",
                                              "",         "Undo1",    "Redo1",    ""};
  static const char* const kDrawCommands[] = {"Line1",   "Via1",          "Pad1",  "SmartPolygonCopper1",
                                              "String1", "Arc1",          "FullCircle1", "PolygonRegion1",
                                              "Fill1",   "PasteArray1",   "MeasureDistance"};
  static const char* const kLayoutCommands[] = {"ComponentMove1", "menuRotate",      "Spin1",
                                                "DesignatorMove1", "Connection1",    "ManualRouting1",
                                                "DynamicRouting1", "",               "SetOnMouse"};
  // Pairs button i with names[i], so each name table must follow its button table entry by entry:
  // entry 11 of kInit is "Un Do" and entry 11 of kInitCommands is "Undo1". The connection keeps
  // the address of the command row and uses it at each click, so the command table has to live as
  // long as the window.
  auto bind = [this](QToolBar* bar, const auto& names) {
    const QList<QAction*> buttons = bar->actions();
    for (int i = 0; i < buttons.size() && i < static_cast<int>(std::size(names)); ++i)
      if (const TMenuCommand* row = FindMenuCommand(names[i]))
        connect(buttons[i], &QAction::triggered, this, [this, row] { RunMenuCommand(*row); });
  };
  bind(ToolbarInit, kInitCommands);
  bind(ToolbarDraw, kDrawCommands);
  bind(TooBarLayerOut, kLayoutCommands);
  const QList<QAction*> init = ToolbarInit->actions();
  // These indexes are places in kInit: 7 Cut, 8 Copy, 9 Paste, 11 Undo, 12 Redo. A button inserted
  // before them shifts the numbers, and the frames would then enable and disable the wrong ones.
  // The same holds for index 9 of kDraw and index 0 of kLayout below.
  MenuItems->MainCutButton = init[7];
  MenuItems->MainCopyButton = init[8];
  MenuItems->MainPasteButton = init[9];
  MenuItems->MainUndoButton = init[11];
  MenuItems->MainRedoButton = init[12];
  DisableUndoItems(*MenuItems);  // no board yet
  MenuItems->MainPasteArrayButton = ToolbarDraw->actions()[9];
  MenuItems->MainInteractivePlacementButton = TooBarLayerOut->actions()[0];
}

void TMainForm::BuildPanes() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(Dock001);
  NewPageControl = new QTabBar(central);
  NewPageControl->setObjectName("NewPageControl");
  NewPageControl->setExpanding(false);
  NewPageControl->setDocumentMode(true);
  column->addWidget(NewPageControl);
  DocumentArea = new QMdiArea(central);
  DocumentArea->setObjectName("DocumentArea");
  // A board window made active by the mouse shows its own undo and edit states.
  connect(DocumentArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    // Qt also sends this signal with a null window when no window is active any more; the cast
    // then gives null and the menu items stay as they are.
    if (auto* board = dynamic_cast<TBrevanImgForm*>(window)) {
      // The keys of another board's popup leave the shared menu bar: they would
      // act on that board (its Escape item took the active board's Escape).
      for (TBrevanImgForm* other : Documents)
        if (other != board) other->Frame().RemovePopupShortcuts();
      board->Frame().UpdateUndoCommands();
      board->Frame().UpdateEditCommands();
    }
  });
  column->addWidget(DocumentArea, 1);
  setCentralWidget(central);
  // The signal comes for changes made by code as well as for clicks. RemoveTab and ShowDocument
  // therefore silence the strip while they set the tab, whereas CreateDocumentWindow lets the
  // signal through, which activates its new board.
  connect(NewPageControl, &QTabBar::currentChanged, this, [this](int) { NewPageControlChange(); });
  NewPageControl->installEventFilter(this);
  // The arrow keys reach the board from whichever control has the focus.
  qApp->installEventFilter(this);
  RightClickPopupMenu = new QMenu(this);
  RightClickPopupMenu->setObjectName("RightClickPopupMenu");

  auto pane = [&](const char* name, const char* title) {
    auto* dock = new QDockWidget(title, this);
    dock->setObjectName(name);
    dock->setWidget(new QWidget(dock));
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    return dock;
  };
  LibScrollBox = pane("LibScrollBox", "Library");
  MaskComboBox = new QComboBox(LibScrollBox->widget());
  MaskComboBox->setObjectName("MaskComboBox");
  MaskComboBox->setEditable(true);
  MaskComboBox->installEventFilter(this);
  // The line edit inside the box is a widget of its own, and events sent to it do not pass a
  // filter installed on the box alone.
  if (MaskComboBox->lineEdit() != nullptr) MaskComboBox->lineEdit()->installEventFilter(this);
  MenuItems->MainMaskComboBox = MaskComboBox;
  MenuItems->MainMaskComboBoxExit = [this] { SetShortCutKeys(); };
  PcbScrollBox = pane("PcbScrollBox", "PCB");
  MessageScrollBox = pane("MessageScrollBox", "Message");
  tabifyDockWidget(LibScrollBox, PcbScrollBox);
  tabifyDockWidget(PcbScrollBox, MessageScrollBox);
  BuildPaneContents();
  ConnectPaneDocking();
  LibScrollBox->raise();
  resizeDocks({LibScrollBox}, {kDockPanelWidth}, Qt::Horizontal);

  // Panels 0 to 2 show the cursor, the grids and the measure; panel 3, which
  // stretches over the rest of the bar, the active board's selection, a tool's
  // prompt and pour progress (the frame fills it). The measure panel takes its
  // width only while it shows a distance (SetMeasureText).
  for (int i = 0; i < kStatusPanelCount; ++i) {
    auto* panel = new QLabel(statusBar());
    panel->setObjectName(QString("StatusPanel%1").arg(i));
    if (i < 2) panel->setMinimumWidth(200);
    statusBar()->addWidget(panel, i == 3 ? 1 : 0);
    StatusPanels.push_back(panel);
  }
  ProgressBar = new QProgressBar(statusBar());
  ProgressBar->setVisible(false);
  statusBar()->addPermanentWidget(ProgressBar);
  MenuItems->MainStatusBar = statusBar();
}

void TMainForm::ApplyAutoSaveSettings() {
  const TInidata& settings = Filesystem->GetInidata();
  // Minutes become milliseconds in 64 bits: 10 gives 600000, while 36000 would give 2160000000,
  // more than an int holds, and is cut to INT32_MAX. A negative setting becomes 0, which the test
  // below treats like auto-save switched off.
  AutoSaveTimer->setInterval(static_cast<int>(std::min<std::int64_t>(
      std::max<std::int64_t>(static_cast<std::int64_t>(settings.GetAutoSaveInterval()) * 60000, 0), INT32_MAX)));
  // Starting a timer that already runs begins its wait again, so accepting the system preferences
  // puts the next backup a full interval away.
  if (settings.GetAutoSaveOn() != 0 && AutoSaveTimer->interval() > 0)
    AutoSaveTimer->start();
  else
    AutoSaveTimer->stop();
  BackupVersions = settings.GetVersionsKept();
  BackupFolder = settings.GetAutoSaveFolder();
}

// ---------------------------------------------------------------- documents

TBrevanImgForm* TMainForm::Document(std::int32_t position) const { return platform::WindowAt(Documents, position); }

// Callers pass the result straight to Document and test the window they get for null, so having no
// active board needs no separate check of the index.
std::int32_t TMainForm::FindActiveDocument() const {
  return platform::ActiveWindowIndex(Documents, DocumentArea->currentSubWindow());
}

// The boards share one set of menu items and buttons, so this has to run whenever another board
// comes to the front; otherwise Undo and Paste would show the state of the previous one. It does
// not draw: callers that need a fresh picture ask for it afterwards.
void TMainForm::MakeFrameCurrent(TBrevanImgForm& window) {
  window.Frame().BindDrawingContext();
  window.Frame().UpdateUndoCommands();
  // Copy, Cut, Clear and Paste follow this board's selection and the clipboard.
  window.Frame().UpdateEditCommands();
}

// Makes an empty board window with its tab, for NewClick and OpenNativeBoard to fill. Any kind but
// kBoardDocument gives null and changes nothing. The window is entered in the list first and its
// tab appended at the end of the strip, so both have the index DocumentCount() - 1.
TBrevanImgForm* TMainForm::CreateDocumentWindow(std::int32_t kind) {
  if (kind != kBoardDocument) return nullptr;
  auto* window = new TBrevanImgForm(*this);
  Documents.push_back(window);
  UpdateBoardCommands();
  window->resize(DefaultDocumentSize);
  DocumentArea->addSubWindow(window);
  TImgBrevanFrame& frame = window->Frame();
  frame.BindSettings(Filesystem.get());
  frame.RebuildLayerTabs();
  // This caption becomes the first text of the tab. Both callers empty the caption once the board
  // is set up, so the title bar turns to the file name, while the tab keeps this text until a
  // title is set for it.
  window->SetCaption(QString(kProgramName) + QString::number(NewDocumentCounter));
  // The frame receives the item pointers as they stand now; a pointer put into MenuItems later
  // does not reach a frame already made.
  frame.MainControls() = *MenuItems;
  frame.UpdateUndoCommands();
  frame.UpdateEditCommands();
  frame.DocumentWindowHandle = window;
  frame.MainWindowHandle = this;
  frame.LinkListener = LinkListener.get();
  frame.UpdateRoutingItems();
  window->SetPosition(DocumentCount() - 1);
  window->showMaximized();
  DocumentArea->setActiveSubWindow(window);
  const int tab = NewPageControl->addTab(window->GetCaption());
  // The window is stored with the tab before the tab is made current, because
  // NewPageControlChange, run by that change, reads it back for tabs after the first.
  NewPageControl->setTabData(tab, QVariant::fromValue(static_cast<void*>(window)));
  NewPageControl->setCurrentIndex(tab);
  // The window, the tab strip and the canvas take their sizes now, while the
  // board is empty: a board read next is drawn once at its canvas's size, not
  // again by each resize the layout would send later.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  return window;
}

// Takes a board off the list; it neither asks about unsaved changes nor touches the tab strip, so
// callers settle the question before and call RemoveTab with the same position. An index out of
// range is ignored.
void TMainForm::RemoveDocument(std::int32_t position) {
  if (position < 0 || position >= DocumentCount()) return;
  // The board pane's lists are cleared while the window is still in the list, so they do not go on
  // showing a board that is leaving.
  if (Documents[static_cast<std::size_t>(position)] == BrowserDocument) ClearBrowserLists();
  const bool onlyOne = DocumentCount() <= 1 && position == 0;
  // The closed board's popup keys leave the shared menu bar now, not when its
  // window is deleted later: a key pressed meanwhile would act on that board.
  Documents[static_cast<std::size_t>(position)]->Frame().RemovePopupShortcuts();
  Documents.erase(Documents.begin() + position);
  UpdateBoardCommands();
  if (onlyOne) return;
  // Boards behind the gap move down by one: with 0, 1 and 2 open and 1 removed, the old 2 becomes
  // 1, the same index its tab has after RemoveTab.
  for (std::int32_t i = position; i < DocumentCount(); ++i) Documents[static_cast<std::size_t>(i)]->SetPosition(i);
  if (!Documents.empty()) {
    // The first board comes forward, matching tab 0, which RemoveTab selects.
    DocumentArea->setActiveSubWindow(Documents.front());
    Documents.front()->showMaximized();
  }
}

void TMainForm::RemoveTab(std::int32_t position) {
  if (position < 0 || position >= NewPageControl->count()) return;
  // The list still holds the closing board at this point, so a signal from the strip would match
  // the shortened tabs with the old list. The callers run NewPageControlChange themselves once
  // both are in step.
  const QSignalBlocker quiet(NewPageControl);
  NewPageControl->removeTab(position);
  if (NewPageControl->count() > 0) NewPageControl->setCurrentIndex(0);
}

// Brings a window and its tab forward without binding the drawing context, refreshing the menu
// items or redrawing. That is enough before a question or a close; ActivateDocument does the whole
// change.
void TMainForm::ShowDocument(std::int32_t position) {
  TBrevanImgForm* window = Document(position);
  if (!window) return;
  DocumentArea->setActiveSubWindow(window);
  // Without the blocker the new tab index would run NewPageControlChange, and ActivateDocument
  // would then do its work twice.
  const QSignalBlocker quiet(NewPageControl);
  NewPageControl->setCurrentIndex(position);
}

// Used when a file to be opened is open already. The drawing context is bound before the redraw,
// which needs it, and the panes follow in between.
void TMainForm::ActivateDocument(std::int32_t position) {
  TBrevanImgForm* window = Document(position);
  if (!window) return;
  ShowDocument(position);
  MakeFrameCurrent(*window);
  FollowActiveDocument(window);
  window->Frame().RedrawBoard(1);
}

void TMainForm::FollowActiveDocument(TBrevanImgForm* window) {
  BrowserFollowDocument(window);
  StatusFollowDocument(window);
}

void TMainForm::StatusFollowDocument(TBrevanImgForm* window) {
  // The board already followed keeps its texts, so activating it again does not wipe a message.
  // Null is never cut short: the no-board text is written even when no board was followed before.
  if (window != nullptr && window == StatusDocument) return;
  // The rule check's summary, the pour's progress and the hover text belong to
  // the board they were written for.
  for (QLabel* panel : StatusPanels) panel->clear();
  // Clearing the label is not enough for the measure panel, which also has to give back its
  // minimum width.
  SetMeasureText({});
  StatusDocument = window;
  if (window != nullptr)
    window->UpdateStatusBar();
  else
    StatusPanels.back()->setText(kNoBoardText);
}

namespace {

// The index in StatusPanels, as BuildPanes creates them; moving the measure to another panel means
// changing both places.
constexpr std::size_t kMeasurePanel = 2;
constexpr int kMeasurePanelWidth = 260;

}  // namespace

void TMainForm::SetMeasureText(const std::string& text) {
  QLabel* panel = StatusPanels[kMeasurePanel];
  panel->setText(QString::fromStdString(text));
  // Empty, it gives its room to the prompt beside it, which a narrow window
  // would otherwise cut off.
  panel->setMinimumWidth(text.empty() ? 0 : kMeasurePanelWidth);
}

void TMainForm::NewPageControlChange() {
  const int tab = NewPageControl->currentIndex();
  if (tab < 0) {
    DisableUndoItems(*MenuItems);  // no board left
    FollowActiveDocument(nullptr);
    return;
  }
  // On an empty strip addTab makes the new tab current at once, before CreateDocumentWindow has
  // stored the window with it. Tab 0 is therefore looked up in the list, where the window already
  // stands; later tabs become current only after their data is set.
  TBrevanImgForm* window = tab > 0 ? static_cast<TBrevanImgForm*>(NewPageControl->tabData(tab).value<void*>())
                                   : Document(0);
  if (!window) return;
  DocumentArea->setActiveSubWindow(window);
  MakeFrameCurrent(*window);
  FollowActiveDocument(window);
  window->Frame().RedrawBoard(1);
}

std::int32_t TMainForm::FindOpenDocument(const std::string& folder, const std::string& name) const {
  for (std::int32_t i = 0; i < DocumentCount(); ++i) {
    const TBrevanDatabase* db = Documents[static_cast<std::size_t>(i)]->Frame().GetDatabase();
    // The case of letters is ignored, so a file chosen again under another spelling leads to its
    // open window instead of a second copy. The folder must end with its separator, since folder
    // and name are simply joined.
    if (db && SameDocumentPath(db->GetDocumentFolder() + db->GetDocumentName(), folder + name)) return i;
  }
  return -1;
}

// Keeps apart names that differ only in case, which FindOpenDocument takes for one; "/a/B.Pcb"
// does not match "/a/b.Pcb" here. The answer is -1 when no open board matches.
std::int32_t TMainForm::FindOpenDocumentExact(const std::string& folder, const std::string& name) const {
  for (std::int32_t i = 0; i < DocumentCount(); ++i) {
    const TBrevanDatabase* db = Documents[static_cast<std::size_t>(i)]->Frame().GetDatabase();
    if (db && SameDocumentPathExact(db->GetDocumentFolder() + db->GetDocumentName(), folder + name)) return i;
  }
  return -1;
}

// The event filter on the application lets arrow keys reach the board from any control, so the
// preference commands turn this off while their dialog runs and on again after it. With no active
// board nothing happens.
void TMainForm::SetActiveFrameKeyNudge(bool on) {
  if (TBrevanImgForm* window = Document(FindActiveDocument())) window->Frame().SetArrowKeysEnabled(on ? 1 : 0);
}

bool TMainForm::AskToSaveBeforeClose(TBrevanImgForm& window) {
  if (!window.Frame().HasUnsavedChanges()) return true;
  // The question names the board's file, one of several at Exit. Yes saves the
  // board being closed, not the active one, as File > Save would, with no
  // second question.
  const TBrevanDatabase* board = window.Frame().GetDatabase();
  const platform::MsgResult answer =
      platform::ShowMessageBox("Do you want to save " + (board != nullptr ? board->GetDocumentName() : ""), "Confirm",
                               platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
  // Cancel gives false, and so does a Yes whose write fails. A board without a file of its own is
  // led to the Save As dialog by SaveDocument, and cancelling that dialog also keeps the board
  // open.
  return answer == platform::MsgResult::No ||
         (answer == platform::MsgResult::Yes && SaveDocument(window.GetPosition(), 1, false));
}

bool TMainForm::DocumentCloseQuery(TBrevanImgForm& window) {
  // The board stays open unless its question was answered No or its file was written.
  const bool closes = ClosingAnswered || AskToSaveBeforeClose(window);
  if (closes) {
    // Tab and list entry are removed under the same index, the tab first while the strip is
    // silent. Removing only one would make every later tab stand for the wrong board.
    const std::int32_t position = window.GetPosition();
    RemoveTab(position);
    RemoveDocument(position);
  }
  // Runs for both answers: after a removal it activates the board now in front, or disables Undo
  // and clears the panes when no tab is left; after a refusal it refreshes the board that stays.
  NewPageControlChange();
  return closes;
}

// ---------------------------------------------------------------- commands

void TMainForm::ShowMainCaption() { setWindowTitle(QString(kProgramName) + kVersionText); }

void TMainForm::NewClick() {
  // Imports pass through here too, so each uses up a number: after new board 1, an import takes 2
  // and the next New gives 3.
  ++NewDocumentCounter;
  TBrevanImgForm* window = CreateDocumentWindow(kBoardDocument);
  if (!window) return;
  TImgBrevanFrame& frame = window->Frame();
  frame.GetDatabase()->SetDocumentName(std::string(kProgramName) + std::to_string(NewDocumentCounter) + ".Brevan");
  frame.ZoomToSheet(1);
  frame.ZoomToSheet(0);
  frame.ApplyDefaultLayersAndColors();
  frame.UpdateCursorBounds();
  window->SetCaption(QString());
  ShowMainCaption();
}

void TMainForm::CloseClick() {
  // Closing the window leads to DocumentCloseQuery, where the save question and the removal from
  // the list take place; nothing may be removed here beforehand.
  if (TBrevanImgForm* window = Document(FindActiveDocument())) window->close();
}

void TMainForm::OpenClick() {
  const std::optional<std::string> chosen = platform::ChooseOpenFile({{}, kOpenBoardFilter, 1, DocumentFolder});
  if (!chosen || chosen->empty()) return;
  OpenAndPrepareBoard(*chosen);
}

bool TMainForm::OpenAndPrepareBoard(const std::string& path) {
  if (!OpenBoardPath(path, false)) return false;
  // Every successful route leaves its board active, a file that was already open included, so the
  // active document is the one just asked for.
  if (TBrevanImgForm* window = Document(FindActiveDocument())) window->Frame().PrepareOpenedBoard();
  return true;
}

bool TMainForm::OpenBoardPath(const std::string& path, bool draw) {
  const TDocumentPath parts = SplitDocumentPath(path);
  const TBoardFileKind kind = DetectFileKind(path);
  if (kind == bfkNone) return false;
  // Refused before any window is made for it.
  if (const std::string refused = RefusedBoardFile(path, kind); !refused.empty()) {
    platform::ShowMessageBox(refused, "", platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  // Remembered before the file is read, so the next open dialog starts in this folder even when
  // the reader turns the file down.
  DocumentFolder = parts.Folder;
  bool opened = false;
  switch (kind) {
    case bfkForeignAscii: opened = OpenProtelBoard(parts.Folder, parts.Name); break;
    case bfkNative: opened = OpenNativeBoard(parts.Folder, parts.Name, draw); break;
    case bfkDrawing: opened = ImportDrawingBoard(parts.Folder, parts.Name); break;
    case bfkPads: opened = OpenPadsBoard(parts.Folder, parts.Name); break;
    default: return false;
  }
  // The board pane was filled when the window came, before its board was read.
  if (opened) {
    BrowserDocument = nullptr;
    BrowserFollowDocument(Document(FindActiveDocument()));
  }
  return opened;
}

void TMainForm::ImportClick() {
  // The Protel 99 SE entry chosen first.
  const std::optional<std::string> chosen = platform::ChooseOpenFile({{}, kOpenBoardFilter, 4, DocumentFolder});
  if (!chosen || chosen->empty()) return;
  OpenAndPrepareBoard(*chosen);
}

void TMainForm::ShowImportProgress(const std::string& path, bool reading) {
  std::error_code error;
  // On failure file_size returns the largest value of its type, so both branches look at the error
  // first and count 0 bytes instead.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (reading) {
    // 1.2 times the size, so the bar is not full before the reader's last steps.
    ProgressBar->setRange(0, static_cast<int>(std::min<double>(std::nearbyint(error ? 0.0 : size * 1.2), INT32_MAX)));
    ProgressBar->setValue(0);
  } else {
    ProgressBar->setValue(static_cast<int>(std::min<std::uintmax_t>(error ? 0 : size, INT32_MAX)));
  }
  ProgressBar->setEnabled(reading);
  ProgressBar->setVisible(reading);
  // The progress bar and the panels take turns in the status bar. Each call with `reading` true
  // needs a later one with false, or the cursor and grid texts stay hidden.
  for (QLabel* panel : StatusPanels) panel->setVisible(!reading);
}

// Moves a board read from a foreign file into a new window. The scratch database is owned here and
// lent to the frame for the adoption. False means that no window could be found for it.
bool TMainForm::AdoptForeignBoard(std::unique_ptr<TBrevanDatabase> scratch, const std::string& folder,
                                  const std::string& name, bool pads) {
  // NewClick returns nothing; the window it made is the active one, which the next line picks up.
  NewClick();
  TBrevanImgForm* window = Document(FindActiveDocument());
  if (!window) return false;
  TImgBrevanFrame& frame = window->Frame();
  const QString title = QString::fromStdString(NameWithoutExtension(name));
  // The PADS route sets the folder, the name, the view, the layers and the cursor here, because
  // its adoption is given only the database. The ASCII route passes folder and name on to the
  // frame.
  if (pads) {
    frame.AdoptPadsBoard(scratch.get());
    frame.GetDatabase()->SetDocumentFolder(folder);
    frame.GetDatabase()->SetDocumentName(name);
    frame.ZoomToSheet(1);
    frame.GetDatabase()->RefreshBoardExtents();
    frame.ZoomToSheet(0);
    frame.ApplyDefaultLayersAndColors();
    frame.UpdateCursorBounds();
  } else {
    frame.AdoptAsciiBoard(scratch.get(), folder, name);
  }
  // Replaces the new-board text that CreateDocumentWindow gave the tab; a file named "main.asc"
  // shows as "main".
  NewPageControl->setTabText(window->GetPosition(), title);
  window->SetCaption(QString());
  ShowMainCaption();
  // The scratch board ends here, so nothing from this line on may reach into it; the repairs below
  // work on the frame's own board.
  scratch.reset();
  frame.RepairSmdPadStacks();
  frame.PlaceTextsOnPadSide();
  frame.CreateImportedPours();
  // Drawn after the pad, text and pour steps, so the picture shows their result.
  frame.RedrawBoard(1);
  return true;
}

bool TMainForm::OpenProtelBoard(const std::string& folder, const std::string& name) {
  // An open file is brought to the front rather than read again, so that changes not yet saved
  // stay in its window.
  if (const std::int32_t open = FindOpenDocument(folder, name); open >= 0) {
    ActivateDocument(open);
    return true;
  }
  const std::string path = folder + name;
  ShowImportProgress(path, true);
  std::string message;
  std::unique_ptr<TBrevanDatabase> scratch =
      ImportProtelFile(path, Filesystem->GetPCBiniData().GetCreateImportReport() != 0, message);
  // Called before the result is looked at, so that the status texts come back after a failed read
  // as well.
  ShowImportProgress(path, false);
  // No window has been made yet, so a file that cannot be read needs only the message and no
  // cleaning up.
  if (scratch == nullptr) {
    platform::ShowMessageBox(message, "", platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  return AdoptForeignBoard(std::move(scratch), folder, name, false);
}

// Takes the same steps as OpenProtelBoard with the PADS reader; the true at the end selects the
// PADS branch of AdoptForeignBoard.
bool TMainForm::OpenPadsBoard(const std::string& folder, const std::string& name) {
  if (const std::int32_t open = FindOpenDocument(folder, name); open >= 0) {
    ActivateDocument(open);
    return true;
  }
  const std::string path = folder + name;
  ShowImportProgress(path, true);
  std::string message;
  std::unique_ptr<TBrevanDatabase> scratch = ImportPadsFile(path, message);
  ShowImportProgress(path, false);
  if (scratch == nullptr) {
    platform::ShowMessageBox(message, "", platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  return AdoptForeignBoard(std::move(scratch), folder, name, true);
}

bool TMainForm::ImportDrawingBoard(const std::string& folder, const std::string& name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(folder + name, error)) return false;
  if (const std::int32_t open = FindOpenDocument(folder, name); open >= 0) {
    ActivateDocument(open);
    return true;
  }
  // The window comes before the import, because the drawing is put into an existing frame rather
  // than into a scratch board.
  NewClick();
  TBrevanImgForm* window = Document(FindActiveDocument());
  if (!window) return false;
  TImgBrevanFrame& frame = window->Frame();
  // The plug-in is loaded for this one drawing and freed after it; without it (or
  // its export) the new board stays empty, with no message.
  if (std::optional<platform::PluginLibrary> library = platform::PluginLibrary::Load(kDrawingImportLibrary)) {
    if (auto* import = library->Find<TImportAutoCadInfo>("ImportAutoCadInfo")) {
      const std::string path = folder + name;
      TProgressBarSteps progress(*ProgressBar);
      std::uint8_t reduced = 0;
      std::vector<std::string> layerNames;
      // The drawing belongs to this block and is freed at its end, while `library` is still
      // loaded. Holding it longer would run its destructor after the plug-in that created it is
      // gone.
      const std::unique_ptr<TPCBPlanarSystem> drawing(import(path.c_str(), &progress, &reduced, &layerNames));
      frame.ImportCadDrawing(drawing.get(), reduced, layerNames);
    }
  }
  frame.ZoomToSheet(1);
  frame.ZoomToSheet(0);
  frame.ApplyDefaultLayersAndColors();
  frame.UpdateCursorBounds();
  window->SetCaption(QString());
  ShowMainCaption();
  return true;
}

bool TMainForm::OpenNativeBoard(const std::string& folder, const std::string& name, bool draw) {
  const std::int32_t open = FindOpenDocument(folder, name);
  if (open >= 0) {
    ActivateDocument(open);
    return true;
  }
  const QString title = QString::fromStdString(NameWithoutExtension(name));
  // Unlike the foreign routes, the window is made first, because the frame itself reads the file;
  // a failed read therefore has a tab and a list entry to take back.
  TBrevanImgForm* window = CreateDocumentWindow(kBoardDocument);
  if (!window || FindActiveDocument() < 0) return false;
  TImgBrevanFrame& frame = window->Frame();
  frame.SetDocumentReady(0);
  if (!frame.LoadNativeBoard(folder, name)) {
    // The reader has said why; a board that was not read leaves no window, as a
    // foreign file that cannot be read leaves none.
    const std::int32_t position = window->GetPosition();
    RemoveTab(position);
    RemoveDocument(position);
    NewPageControlChange();
    return false;
  }
  frame.ZoomToSheet(draw ? 1 : 0);
  NewPageControl->setTabText(window->GetPosition(), title);
  window->SetCaption(QString());
  ShowMainCaption();
  frame.ZoomToSheet(0);
  frame.ApplyDefaultLayersAndColors();
  frame.UpdateCursorColor();
  frame.UpdateCursorBounds();
  return true;
}

bool TMainForm::SaveActiveDocument(std::int32_t filterIndex, bool forceDialog) {
  return SaveDocument(FindActiveDocument(), filterIndex, forceDialog);
}

bool TMainForm::SaveDocument(std::int32_t position, std::int32_t filterIndex, bool forceDialog) {
  TBrevanImgForm* window = Document(position);
  if (!window || !window->Frame().GetDatabase()) return false;
  // A board whose saved flag is 0 goes to the dialog even when the caller did not force it.
  // `filterIndex` matters only on this route, since saving in place keeps the board's own file.
  if (forceDialog || window->Frame().GetDatabase()->GetSaved() == 0) return ShowSaveAsDialog(filterIndex, position);
  return SaveInPlace(position);
}

bool TMainForm::SaveInPlace(std::int32_t position) {
  TBrevanImgForm* window = Document(position);
  if (!window || !window->Frame().GetDatabase()) return false;
  return window->Frame().SaveToOwnFile();
}

// Tries the board's own folder, then the user's documents folder, then the home folder, so a board
// whose folder has been removed still starts the dialog in a usable place. Qt returns the last two
// without a trailing separator, so one is added to match the form of a document folder.
std::string TMainForm::SaveStartFolder(const TBrevanDatabase& db) {
  std::error_code error;
  if (!db.GetDocumentFolder().empty() && std::filesystem::is_directory(db.GetDocumentFolder(), error))
    return db.GetDocumentFolder();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && std::filesystem::is_directory(documents.toStdString(), error))
    return documents.toStdString() + "/";
  return QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString() + "/";
}

bool TMainForm::ShowSaveAsDialog(std::int32_t filterIndex, std::int32_t position) {
  TBrevanImgForm* window = Document(position);
  if (!window || !window->Frame().GetDatabase()) return false;
  const TBrevanDatabase& db = *window->Frame().GetDatabase();
  // The name is proposed without its extension, which the chosen file type supplies afterwards.
  const std::optional<platform::SaveFileAnswer> answer = platform::ChooseSaveFile(
      {{}, kSaveBoardFilter, filterIndex, SaveStartFolder(db), NameWithoutExtension(db.GetDocumentName())});
  if (!answer || answer->Path.empty()) return false;
  const std::string extension = SaveFilterExtension(answer->FilterIndex);
  // A file type the board cannot be written as writes nothing, and says so.
  if (extension.empty()) {
    platform::ShowMessage("The board was not saved to " + answer->Path + ": the chosen file type is unknown");
    return false;
  }
  // The type picked in the dialog decides, not the one passed in: "/b/main.Pcb" saved as type 1
  // becomes "/b/main.Brevan". The question about replacing a file is asked by the writers, so it
  // concerns this final path.
  const std::string path = ForceExtension(answer->Path, extension);
  // The numbers are those of SaveFilterExtension; a type added to one and not to the other would
  // be written under the wrong extension or not at all.
  switch (answer->FilterIndex) {
    case 1: return WriteNativeFile(path, position);
    case 2:
    case 3: return WriteAltiumAscii(path, position);
    case 4: return WriteProtel99Ascii(path, position);
    case 5: return WriteDrawingFile(path, position);
    case 6: return WritePadsAscii(path, position);
    default: return false;
  }
}

bool TMainForm::WriteNativeFile(const std::string& path, std::int32_t position) {
  TBrevanImgForm* window = Document(position);
  if (!window) return false;
  const TDocumentPath parts = SplitDocumentPath(path);
  if (!MayWrite(path)) return false;
  // The tab and the caption change only after the write has succeeded, so a failed save leaves the
  // board shown under its old name.
  if (!window->Frame().SaveToFile(parts.Folder, parts.Name)) return false;
  NewPageControl->setTabText(position, QString::fromStdString(parts.Name));
  window->SetCaption(QString::fromStdString("Brevan---" + parts.Name));
  return true;
}

// The foreign writers change neither the tab nor the captions, nor the board's
// own folder and name.
bool TMainForm::WriteAltiumAscii(const std::string& path, std::int32_t position) {
  TBrevanImgForm* window = Document(position);
  // Evaluated from left to right: without a window no question is asked, and without a Yes nothing
  // is written. False reaches AskToSaveBeforeClose as a board not saved, which keeps it open.
  return window != nullptr && MayWrite(path) && window->Frame().ExportAltiumAscii(path);
}

bool TMainForm::WriteProtel99Ascii(const std::string& path, std::int32_t position) {
  TBrevanImgForm* window = Document(position);
  return window != nullptr && MayWrite(path) && window->Frame().ExportProtel99Ascii(path);
}

bool TMainForm::WriteDrawingFile(const std::string& path, std::int32_t position) {
  TBrevanImgForm* window = Document(position);
  return window != nullptr && MayWrite(path) && window->Frame().ExportDxf(path);
}

bool TMainForm::WritePadsAscii(const std::string& path, std::int32_t position) {
  TBrevanImgForm* window = Document(position);
  return window != nullptr && MayWrite(path) && window->Frame().ExportPadsAscii(path);
}

// Asks about each board in turn, changed or not. A No goes on to the next board, and the result of
// each save is not looked at, so a cancelled dialog does not stop the round.
void TMainForm::SaveAllDocuments() {
  TBrevanImgForm* active = Document(FindActiveDocument());
  for (std::int32_t i = 0; i < DocumentCount(); ++i) {
    const TBrevanDatabase* db = Document(i)->Frame().GetDatabase();
    if (db == nullptr) continue;
    if (platform::ConfirmYesNo(" Do you want to save  File named " + db->GetDocumentName()) != platform::MsgResult::Yes)
      continue;
    const std::string path = db->GetDocumentFolder() + db->GetDocumentName();
    std::error_code error;
    // Saving in place is offered only while the file is still there; a board that has no folder
    // yet, or whose file has gone, is led to the Save As dialog with the native type chosen.
    if (!db->GetDocumentFolder().empty() && std::filesystem::is_regular_file(path, error)) {
      if (platform::ConfirmYesNo(" Do you wanto replace file (" + path + ")") == platform::MsgResult::Yes)
        SaveInPlace(i);
      else
        ShowSaveAsDialog(1, i);
    } else {
      ShowSaveAsDialog(1, i);
    }
  }
  if (active != nullptr)
    for (std::int32_t i = 0; i < DocumentCount(); ++i)
      if (Document(i) == active) {
        // The board that was active at the start is found again by its pointer and brought back
        // with its tab.
        active->raise();
        ShowDocument(i);
      }
}

void TMainForm::Arrange(TArrangeKind kind) {
  if (Documents.empty()) return;
  TBrevanImgForm* first = Documents.front();
  DocumentArea->setActiveSubWindow(first);
  std::vector<TBrevanImgForm*> arranged;
  // The two tilings take in every open window, hidden ones too; the other arrangements leave
  // hidden windows where they are.
  for (TBrevanImgForm* window : Documents)
    if (kind == TArrangeKind::TileHorizontally || kind == TArrangeKind::TileVertically || window->isVisible())
      arranged.push_back(window);
  // Windows are created maximized, and then their position is that of the filled area. They return
  // to normal size first, so that the first window's x and y can serve as the origin below.
  for (TBrevanImgForm* window : arranged) window->showNormal();
  // The origin is kept in members: an arrangement that does not set it starts from the one stored
  // last.
  if (ArrangeSetsOrigin(kind)) {
    ArrangeTop = first->y();
    ArrangeLeft = first->x();
  }
  const TArrangeArea area{width(), height(), DockPanelWidth(), ArrangeTop, ArrangeLeft};
  // The sizes come from the main window's; the document area holds the windows.
  const QSize room = DocumentArea->viewport()->size();
  const std::vector<TWindowPlace> places = FitIntoArea(
      ArrangeWindows(kind, static_cast<std::int32_t>(arranged.size()), area), room.width(), room.height());
  for (std::size_t i = 0; i < places.size(); ++i) {
    // The resize is passed on to the frame, which may draw, so its drawing context is bound before
    // the geometry changes.
    MakeFrameCurrent(*arranged[i]);
    arranged[i]->setGeometry(places[i].Left, places[i].Top, places[i].Width, places[i].Height);
  }
  // Each resized board was made current in turn: the active one is again, so
  // that the drawing context and the Undo and edit items are its own.
  if (TBrevanImgForm* active = Document(FindActiveDocument())) MakeFrameCurrent(*active);
}

std::int32_t TMainForm::DockPanelWidth() const {
  std::int32_t widest = 0;
  // The widest pane counts, not the sum, because BuildPanes stacks the panes as tabs in one place.
  // Floating and hidden panes take no room from the documents; with none docked the result is 0.
  for (QDockWidget* pane : {LibScrollBox, MessageScrollBox, PcbScrollBox})
    if (pane->isVisible() && !pane->isFloating()) widest = std::max(widest, static_cast<std::int32_t>(pane->width()));
  return widest;
}

void TMainForm::SaveLayout() {
  // The window's own rectangle, without the frame the window system draws.
  const QRect bounds = geometry();
  MainFormStatus.SetFormPlace(bounds.x(), bounds.y(), bounds.width(), bounds.height());
  // A pane's place as x() and y() give it (a floating pane's with the window system's frame).
  const auto keep = [this](const QWidget* pane, auto set) {
    (MainFormStatus.*set)(pane->y(), pane->x(), pane->width(), pane->height(), pane->isVisibleTo(this) ? 1 : 0);
  };
  // keep hands over y before x, the same top and left order in which RestoreLayout reads the
  // values back. isVisibleTo tells whether a pane is set to show even while the main window itself
  // is hidden.
  keep(LibScrollBox, &TMainFormStatus::SetLibPlace);
  keep(MessageScrollBox, &TMainFormStatus::SetMessagePlace);
  keep(PcbScrollBox, &TMainFormStatus::SetPcbPlace);
  MainFormStatus.SetToolbarsVisible(ToolbarInit->isVisibleTo(this), ToolbarDraw->isVisibleTo(this));
}

void TMainForm::RestoreLayout() {
  setGeometry(MainFormStatus.FormLeft, MainFormStatus.FormTop, MainFormStatus.FormWidth, MainFormStatus.FormHeight);
  auto restore = [](QDockWidget* pane, std::int32_t top, std::int32_t left, std::int32_t w, std::int32_t h,
                    std::uint8_t visible) {
    // Only a floating pane has a rectangle of its own to restore; the main window's layout decides
    // the place of a docked one.
    if (pane->isFloating()) pane->setGeometry(left, top, w, h);
    pane->setVisible(visible != 0);
  };
  restore(LibScrollBox, MainFormStatus.LibTop, MainFormStatus.LibLeft, MainFormStatus.LibWidth,
          MainFormStatus.LibHeight, MainFormStatus.LibVisible);
  restore(MessageScrollBox, MainFormStatus.MessageTop, MainFormStatus.MessageLeft, MainFormStatus.MessageWidth,
          MainFormStatus.MessageHeight, MainFormStatus.MessageVisible);
  restore(PcbScrollBox, MainFormStatus.PcbTop, MainFormStatus.PcbLeft, MainFormStatus.PcbWidth,
          MainFormStatus.PcbHeight, MainFormStatus.PcbVisible);
  ToolbarInit->setVisible(MainFormStatus.InitToolbarVisible != 0);
  ToolbarDraw->setVisible(MainFormStatus.DrawToolbarVisible != 0);
}

void TMainForm::FullScreenClick() {
  TBrevanImgForm* active = Document(FindActiveDocument());
  // Without an active board the command does nothing in either direction, so the window stays in
  // its present mode until a board is active again.
  if (!active) return;
  if (FullScreen == 0) {
    // The layout must be stored before anything is hidden; stored later, it would bring the
    // toolbars and panes back as hidden. TooBarLayerOut takes no part in this and stays as it is.
    SaveLayout();
    if (const QScreen* where = screen()) setGeometry(where->availableGeometry());
    ToolbarInit->hide();
    ToolbarDraw->hide();
    for (QDockWidget* pane : {LibScrollBox, MessageScrollBox, PcbScrollBox}) pane->hide();
  } else {
    RestoreLayout();
    const bool anyFloats = LibScrollBox->isFloating() || MessageScrollBox->isFloating() || PcbScrollBox->isFloating();
    if (LibScrollBox->isVisibleTo(this) || MessageScrollBox->isVisibleTo(this) ||
        (PcbScrollBox->isVisibleTo(this) && !anyFloats))
      resizeDocks({LibScrollBox}, {kDockPanelWidth}, Qt::Horizontal);
  }
  active->Frame().RedrawBoard(1);
  FullScreen = FullScreen == 0 ? 1 : 0;
}

void TMainForm::UpdateRotateCaption() {
  // The step is kept in 1/10000 degree: 900000 shows 90.
  const platform::Extended degrees =
      static_cast<platform::Extended>(Filesystem->GetPCBiniData().GetRotationStep()) / 10000;
  menuRotate->setText(QString::fromStdString("Rotate " + platform::FloatToStr(degrees) + " Degree"));
}

void TMainForm::UpdateRoutingMenus() {
  if (TImgBrevanFrame* frame = ActiveFrame()) frame->UpdateRoutingItems();
}

void TMainForm::SystemPreferencesClick() {
  SetActiveFrameKeyNudge(false);
  {
    // The dialog lives in a block of its own, so it is gone before the arrow keys are given back
    // to the board.
    TFrmDesigndialog dialog(this);
    dialog.Init(&Filesystem->GetInidata(), Filesystem->GetLanguageName());
    if (RunModal(dialog) == QDialog::Accepted) ApplyAutoSaveSettings();
  }
  SetActiveFrameKeyNudge(true);
}

void TMainForm::PCBPreferencesClick() {
  SetActiveFrameKeyNudge(false);
  std::uint8_t changed = 1;
  {
    TFrmPreferencesDialog dialog(this);
    dialog.Init(&Filesystem->GetPCBiniData(), &changed, Filesystem->GetLanguageName());
    if (RunModal(dialog) == QDialog::Accepted) {
      // The frames share one settings holder, so accepted values apply to each open board and not
      // just to the active one.
      for (TBrevanImgForm* window : Documents) {
        TImgBrevanFrame& frame = window->Frame();
        frame.UpdateCursorBounds();
        frame.ApplySingleLayerDisplay();
        frame.ApplyAngleModeSetting();
      }
    }
  }
  // The dialog never clears the flag, so this follows Cancel as well.
  if (changed == 1) {
    UpdateRotateCaption();
    // Only the active board is redrawn here; the others are redrawn when they are next activated
    // through their tab.
    if (TBrevanImgForm* window = Document(FindActiveDocument())) {
      window->Frame().GetDatabase()->SetTeardropAttribute(Filesystem->GetPCBiniData().GetDisplayTeardrop());
      UpdateRoutingMenus();
      window->Frame().RedrawBoard(1);
    }
  }
  SetActiveFrameKeyNudge(true);
}

void TMainForm::StatusBarClick() { statusBar()->setVisible(!statusBar()->isVisibleTo(this)); }

void TMainForm::PCBStandardClick() {
  ToolbarInit->setVisible(!ToolbarInit->isVisibleTo(this));
  ToolbarDraw->setVisible(!ToolbarDraw->isVisibleTo(this));
}

void TMainForm::MouseWheelZoom(std::int32_t delta, const platform::CanvasPoint* pointer) {
  TBrevanImgForm* window = Document(FindActiveDocument());
  if (!window) return;
  // Only the sign counts: a delta of 120 and one of 360 each make one zoom step, and 0 zooms out.
  // The pointer is passed on for the frame to use.
  if (delta > 0)
    window->Frame().ZoomIn(0, pointer);
  else
    window->Frame().ZoomOut(0, pointer);
}

void TMainForm::AutoSaveTimerTimer() {
  // With no versions to keep there is no file name to write to, so the tick ends before the disk
  // is touched.
  if (BackupVersions <= 0) return;
  std::error_code error;
  if (!std::filesystem::is_directory(BackupFolder, error)) {
    // create_directory makes only the last level, so a folder whose parent is missing too ends the
    // tick without a backup or a message. A folder made here starts again with number 1.
    if (BackupFolder.empty() || !std::filesystem::create_directory(BackupFolder, error)) return;
    BackupNumber = 1;
  }
  TBrevanImgForm* window = Document(FindActiveDocument());
  if (!window || !window->Frame().GetDatabase()) return;
  // The router may be inside a step, with tracks pushed aside and a question
  // open, or a pour may be filled on a worker, the board holding it without
  // its copper until the result is taken over: the backup waits for the step
  // or the fill to end rather than save that state.
  if (window->Frame().TimersMustDefer() || window->Frame().RepourBusy()) {
    // The later call runs all the checks again, so it takes whichever board is active by then. The
    // number is not raised until a backup has been attempted.
    QTimer::singleShot(1000, this, [this] { AutoSaveTimerTimer(); });
    return;
  }
  std::string folder = BackupFolder;
  // The folder cannot be empty here, since an empty one has returned above, so back() has a
  // character to read.
  if (folder.back() != '/') folder += '/';
  SaveBoardBackup(*window->Frame().GetDatabase(), folder, "BackUp" + std::to_string(BackupNumber) + ".Brevan");
  ++BackupNumber;
  // The numbers run in a ring: with 3 versions the names are BackUp1, BackUp2, BackUp3 and then
  // BackUp1 again. All boards share the ring, because each tick writes the board that is active at
  // that moment.
  if (BackupNumber > BackupVersions) BackupNumber = 1;
}

std::int64_t TMainForm::LinkMessage(std::uint32_t message, std::int64_t /*wParam*/, std::int64_t /*lParam*/) {
  // WM_USER+3: the footprint editor hands an edited footprint back to the active
  // board, whose frame takes it only when its own round trip is open.
  if (message == kFotrelAnswerMessage) {
    if (TBrevanImgForm* window = Document(FindActiveDocument())) window->Frame().FootprintReturned();
    return 0;
  }
  // The probe carries no data in the message itself; the designator waits in a shared block. Both
  // messages and any unknown one are answered with 0, so the sender cannot tell from it whether a
  // part was found.
  if (message == kCrossProbeMessage) CrossProbeMessage();
  return 0;
}

void TMainForm::CrossProbeMessage() {
  if (DocumentCount() == 0) return;
  ShowComponentByDesignator(ReadCrossProbeDesignator());
}

std::string TMainForm::ReadCrossProbeDesignator() {
  std::optional<platform::SharedBlock> block = platform::SharedBlock::Open(kCrossProbeBlock, kCrossProbeBlockSize);
  // A block that cannot be opened gives an empty designator instead of an error.
  return block ? block->ReadText() : std::string();
}

bool TMainForm::ShowComponentByDesignator(const std::string& designator) {
  // Boards are searched in list order and the first match wins: with U3 on boards 0 and 2, board 0
  // is shown even if 2 was active. False means that no open board has the part, and nothing has
  // changed then.
  for (std::int32_t i = 0; i < DocumentCount(); ++i) {
    TPCBComponent* component = Document(i)->Frame().FindProbedComponent(designator);
    if (component == nullptr) continue;
    // Shown before the active document is asked for, so that the frame about to select the
    // component is the one that holds it.
    ShowDocument(i);
    Document(i)->raise();
    TBrevanImgForm* active = Document(FindActiveDocument());
    if (active == nullptr) active = Document(i);
    TImgBrevanFrame& frame = active->Frame();
    frame.SelectProbedComponent(component);
    // Comes after the selection, because the Copy, Cut and Clear items are set from what is
    // selected.
    MakeFrameCurrent(*active);
    UpdateRoutingMenus();
    frame.ChoosePopupMenu();
    frame.RedrawBoard(1);
    return true;
  }
  return false;
}

void TMainForm::UndoClick() {
  if (TBrevanImgForm* window = Document(FindActiveDocument())) window->Frame().Undo();
}

void TMainForm::RedoClick() {
  if (TBrevanImgForm* window = Document(FindActiveDocument())) window->Frame().Redo();
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Qt sends a show event each time the window is shown again, for instance after it was hidden;
  // the board named on the command line is opened only on the first.
  if (FirstShown) return;
  FirstShown = true;
  if (!Arguments.isEmpty()) {
    // Only the first argument is looked at; further ones are ignored.
    const std::string path = Arguments.front().toStdString();
    const TBoardFileKind kind = DetectFileKind(path);
    // A native board, a Protel/Altium text board or a PADS board; a drawing is
    // imported through its command only.
    if (kind == bfkNative || kind == bfkForeignAscii || kind == bfkPads) OpenAndPrepareBoard(path);
  }
  ShowMainCaption();
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The document area would add a maximized board window's title to the
  // caption, by which the suite's other programs find this window.
  if (event->type() == QEvent::WindowTitleChange) {
    const QString caption = QString(kProgramName) + kVersionText;
    // Setting the title sends the same event once more. The comparison ends this on the second
    // pass, where the title is already right.
    if (windowTitle() != caption) setWindowTitle(caption);
  }
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Every question first, from the last board to the first, each board brought
  // to the front for its own: a Cancel, or a save that wrote nothing, keeps the
  // program and every board open as they were. Only then do the boards close.
  for (std::int32_t i = DocumentCount() - 1; i >= 0; --i) {
    TBrevanImgForm* window = Documents[static_cast<std::size_t>(i)];
    // Boards without changes are passed over here, so they are not brought to the front for a
    // question that would not be asked.
    if (!window->Frame().HasUnsavedChanges()) continue;
    ShowDocument(i);
    if (!AskToSaveBeforeClose(*window)) {
      event->ignore();
      return;
    }
  }
  // Tells DocumentCloseQuery that the questions have been answered; without it, each board
  // answered with No would ask again as it closes.
  ClosingAnswered = true;
  // Runs from the end because each close removes its entry from the list: going upwards, closing
  // board 0 would turn board 1 into 0 and the next step would skip it.
  for (std::int32_t i = DocumentCount() - 1; i >= 0; --i) {
    ShowDocument(i);
    Documents[static_cast<std::size_t>(i)]->close();
  }
  ClosingAnswered = false;
  event->accept();
}

}  // namespace board
