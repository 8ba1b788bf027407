// The main window's life: what it builds at creation, its first show, its close,
// the toolbars built at run time, the menus, the panes and the status bar.
#include "schematic/editor/shell/ToldanMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDockWidget>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/ProgramFolder.h"
#include "platform/Texts.h"
#include "platform/qt/QtLinkListener.h"
#include "platform/qt/ShownPartItems.h"
#include "platform/qt/ToolbarPictures.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/SchProject.h"
#include "schematic/editor/shell/ToldanForm.h"

namespace schematic {

namespace {

// One toolbar button. MakeToolbar also looks the picture up by Hint, so rewording a hint can
// change the picture the button gets. Command has to match a name under which an action is kept in
// Actions, or the button does nothing.
struct TToolButton {
  int Image;
  const char* Hint;
  const char* Command;  // the object name of the menu action it runs
};

}  // namespace

TfrmMain::TfrmMain(QStringList arguments, bool listen, QWidget* parent)
    : QMainWindow(parent), Arguments(std::move(arguments)) {
  setObjectName(kMainFormClass);
  resize(1100, 760);
  RunModal = [](QDialog& dialog) { return dialog.exec(); };
  FormCreate();
  // Listening starts after FormCreate, so a message finds the menus, panes and workspace in place.
  if (listen) {
    LinkListener = std::make_unique<platform::QtLinkListener>(
        [this](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
          return LinkMessage(message, wParam, lParam);
        },
        this);
    // A socket that cannot be bound only logs a warning; the editor then runs without links to the
    // other programs.
    std::string error;
    if (!LinkListener->Listen(kMainFormClass, std::string(kProgramName) + kVersionText, &error))
      qWarning("Toldan: the link socket is not bound: %s", error.c_str());
  }
}

// Left to Qt, the child windows would be deleted in the base class destructor, after this class's
// members are gone. Deleting them here asks no save question; that belongs to the close, which
// runs earlier.
TfrmMain::~TfrmMain() {
  // The document windows go before the workspace whose sheets their frames draw.
  for (TToldanForm* window : DocumentWindows) delete window;
  DocumentWindows.clear();
  FreeToolbars();
  Workspace.reset();
}

// The order of the steps matters. The toolbars look up the menu actions by name, BuildPanes places
// the dock that BuildToolbars made, and the default folder and the language are read from the
// workspace, so each of these must follow what it uses.
void TfrmMain::FormCreate() {
  VersionText = kVersionText;
  BuildMenus();
  BuildToolbars();
  // View > Toolbars ticks the toolbars that show, full screen's hiding included.
  platform::FollowShownParts({{MenuAction("ToolbarStandard1"), [this] { return ToolbarStandard->isVisibleTo(this); }},
                              {MenuAction("ToolbarDraw1"), [this] { return ToolbarDraw->isVisibleTo(this); }}});
  // The English help is the default; it is replaced below once the workspace can tell that the
  // language is Chinese, compared without regard to letter case.
  HelpFile = kEnglishHelpFile;
  FullScreen = 0;
  CurrentProject = nullptr;
  BuildPanes();
  BuildStatusBar();
  Workspace = std::make_unique<TFilesystem>(1);
  FillLibraryPane();
  ResetCommandState();
  AutoSaveTimer = new QTimer(this);
  AutoSaveTimer->setObjectName("AutoSaveTimer");
  connect(AutoSaveTimer, &QTimer::timeout, this, [this] { AutoSaveTimerTimer(); });
  ApplyAutoSaveSettings();
  BackupNumber = 1;
  DefaultFolder = Workspace->GetIniData()->GetDocumentFolder();
  SaveFolder = DefaultFolder;
  const std::string language = Workspace->GetLanguageName();
  ApplyLanguage(language);
  if (platform::SameText(language, "Chinese")) HelpFile = kChineseHelpFile;
  ShowMainCaption();
  // One pixel instead of a null image, because a QPainter cannot be opened on a null image.
  SharedBitmap = QImage(1, 1, QImage::Format_RGB32);
}

void TfrmMain::ShowMainCaption() { setWindowTitle(QString(kProgramName) + QString::fromStdString(VersionText)); }

// Qt sends a show event each time a hidden window is shown again, so Shown limits FormShow to the
// first one. It is set before the call because a dialog opened in FormShow runs its own event
// loop, in which another show event could arrive.
void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (Shown) return;
  Shown = true;
  FormShow();
}

// Sets the icon, opens the document or project named by the first command line argument, then
// applies the pane switches. Further arguments are not looked at, and an argument that is no
// existing file, or has another extension, is passed over without a message.
void TfrmMain::FormShow() {
  QApplication::setApplicationName(kProgramName);
  // The program's icon; a missing or unreadable picture keeps the default one.
  const std::string images = Workspace->GetIniData()->GetImagesFolder();
  if (const std::optional<std::string> icon = platform::ResolvePath(images + "SoftWarePic\\ProToldan.ico")) {
    const QIcon picture(QString::fromStdString(*icon));
    // A QIcon made from a file name is not null even when the file cannot be read; only the list
    // of sizes shows that a picture was loaded.
    if (!picture.isNull() && !picture.availableSizes().isEmpty()) QApplication::setWindowIcon(picture);
  }
  if (!Arguments.isEmpty()) {
    const QFileInfo argument(Arguments.front());
    if (argument.exists() && argument.isFile()) {
      // The folder gets its closing slash here because folder and name are joined directly below.
      // Started in /work with sub/amp.Toldan, this gives /work/sub/ and amp.Toldan.
      const std::string folder = platform::CutShortText(argument.absolutePath().toStdString() + "/", 255);
      const std::string name = platform::CutShortText(argument.fileName().toStdString(), 255);
      // The suffix is what follows the last dot, so amp.v2.Toldan still counts as .Toldan.
      const QString extension = "." + argument.suffix();
      if (extension.compare(".Toldan", Qt::CaseInsensitive) == 0) {
        // The extension alone does not decide: kind 0 goes through the foreign import, kind 1 is
        // read as the editor's own format, and any other kind opens nothing. The frame is fitted
        // only if a document is active afterwards.
        const std::int32_t kind = GetFileKind(folder + name);
        if (kind == 0)
          OpenForeignFile(folder + name);
        else if (kind == 1)
          OpenNativeFile(folder, name);
        if (TSchPCBFrame* frame = ActiveFrame()) frame->FitDocument();
      } else if (extension.compare(".PCF", Qt::CaseInsensitive) == 0) {
        // As File > Project > Open: the dialogs start beside the project.
        OpenProjectFile(folder, name);
      }
    }
  }
  ApplyPaneSwitches();
  FillLibraryPane();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  if (FormClose())
    event->accept();
  else
    event->ignore();
}

// Closes the projects one call at a time and takes an unchanged count as a refusal, which keeps
// the window open. Projects closed before the refusal stay closed: of three, with the second
// refused, two remain.
bool TfrmMain::FormClose() {
  const std::int32_t count = Workspace->GetProjectCount();
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t before = Workspace->GetProjectCount();
    PrjCloseClick();
    if (Workspace->GetProjectCount() == before) return false;
  }
  // Reached only when no project refused, so a cancelled exit leaves the automatic save running.
  AutoSaveTimer->stop();
  return true;
}

void TfrmMain::menuExitClick() { close(); }

// ---- toolbars ----

void TfrmMain::BuildToolbars() {
  // The dock is an ordinary widget with a grid, not one of the main window's toolbar areas;
  // BuildPanes later puts it at the top of the central column.
  Dock001 = new QWidget(this);
  Dock001->setObjectName("Dock001");
  auto* layout = new QGridLayout(Dock001);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildStandardToolbar();
  BuildWiringToolbar();
  BuildDrawToolbar();
  layout->addWidget(ToolbarStandard, 0, 0);
  layout->addWidget(ToolbarDraw, 0, 1);
  // The wiring bar spans both columns below the other two. The empty third column takes the spare
  // width and so keeps the bars at the left.
  layout->addWidget(ToolbarToldanFig, 1, 0, 1, 2);
  layout->setColumnStretch(2, 1);
}

namespace {

// Builds a bar whose buttons only trigger the menu actions, so a button and its menu item share
// one handler. The buttons do not follow the enabled state: one whose menu action is switched off
// still looks active, but the trigger is ignored.
QToolBar* MakeToolbar(QWidget* dock, const char* name, const char* caption, const TToolButton* buttons,
                      std::size_t count, const std::function<QAction*(const char*)>& action) {
  auto* bar = new QToolBar(caption, dock);
  bar->setObjectName(name);
  bar->setIconSize(QSize(16, 16));
  for (std::size_t i = 0; i < count; ++i) {
    QAction* command = action(buttons[i].Command);
    auto* button = bar->addAction(platform::ToolbarPicture(platform::PictureEditor::Toldan, buttons[i].Hint),
                                  QString::fromUtf8(buttons[i].Hint));
    button->setToolTip(QString::fromUtf8(buttons[i].Hint));
    // The object name comes from the command, so buttons with the same command share a name and a
    // search by name finds just one of them.
    button->setObjectName(QString("Button_") + buttons[i].Command);
    // A command without a menu action leaves the button in place but unconnected. The menu action
    // is the receiver, so the connection ends when either side is deleted.
    if (command != nullptr) QObject::connect(button, &QAction::triggered, command, &QAction::trigger);
  }
  return bar;
}

}  // namespace

void TfrmMain::BuildStandardToolbar() {
  // The order of the entries is the order of the buttons, here and in the other two tables.
  static const TToolButton kButtons[] = {
      {0, "Open Any Document (Ctrl+N)", "New1"},       {1, "Open Any Existing Document (Ctrl+0)", "menuOpen"},
      {2, "Save Active Document (Ctrl+S)", "menuSave"}, {6, "Zoom In (PgUp)", "ZoomIn1"},
      {7, "Zoom Out (PgDn)", "ZoomOut1"},               {8, "Cut(Ctrl+X)", "Cut1"},
      {9, "Copy (Ctrl+C)", "Copy1"},                    {10, "Paste (Ctrl+V)", "Paste1"},
      {12, "Select Object Inside Area", "InsideArea1"}, {13, "Move Select Object", "MoveSelected1"},
      {14, "DeSelect All Current Document", "DeselectAll1"}, {16, "Undo (Ctrl+Z)", "Undo1"},
      {17, "Redo (Ctrl+Y)", "Redo1"},                   {40, "Languge", "LanguageChange1"}};
  ToolbarStandard = MakeToolbar(Dock001, "ToolbarStandard", "Standard Toolbar", kButtons, std::size(kButtons),
                                [this](const char* name) { return MenuAction(name); });
}

void TfrmMain::BuildWiringToolbar() {
  // The power port entries at the end all trigger the same action, PowerPort1; they differ in hint
  // and picture.
  static const TToolButton kButtons[] = {{37, "Place Wire", "PlaceWire1"},
                                         {20, "Place Bus", "PlaceBus1"},
                                         {21, "Place BusEntry", "PlaceBusEntry1"},
                                         {22, "Add Part", "PlacePart1"},
                                         {34, "Place Sheet Symbol", "AddSheetEntry1"},
                                         {35, "Add SheetSymbol", "SheetSymbol1"},
                                         {24, "Place NetLabel", "PlaceNetLabel1"},
                                         {38, "Place Junction", "ManualJunction1"},
                                         {25, "Place NO ERC", "NoERC1"},
                                         {29, "Place Port", "PlacePort1"},
                                         {23, "Place Power Port:Power Ground", "PowerPort1"},
                                         {27, "Place Power Port:Circle", "PowerPort1"},
                                         {28, "Place Power Port:Earth", "PowerPort1"},
                                         {30, "Place Power Port:Arrow", "PowerPort1"},
                                         {31, "Place Power Port:Singal:Ground", "PowerPort1"},
                                         {32, "Place Power Port:Wave", "PowerPort1"},
                                         {36, "Place Power Port:VCC", "PowerPort1"}};
  ToolbarToldanFig = MakeToolbar(Dock001, "ToolbarToldanFig", "Wiring", kButtons, std::size(kButtons),
                                 [this](const char* name) { return MenuAction(name); });
}

void TfrmMain::BuildDrawToolbar() {
  // PasteArray1 is among the actions ResetCommandState switches off, so its button has no effect
  // until that action is enabled again.
  static const TToolButton kButtons[] = {{32, "Place Elliptical Arcs", "EllipticalArc1"},
                                         {30, "Place Line", "Line1"},
                                         {33, "Place Polygons", "Polygon1"},
                                         {34, "Place Text String", "TextString1"},
                                         {37, "Place Rectangle", "Rectangle1"},
                                         {38, "Place Round Rectangle", "RoundRectangle1"},
                                         {39, "Place Elliptical", "Elliptical1"},
                                         {41, "Setup Paste Array", "PasteArray1"}};
  ToolbarDraw = MakeToolbar(Dock001, "ToolbarDraw", "DrawToolbar", kButtons, std::size(kButtons),
                            [this](const char* name) { return MenuAction(name); });
}

// Empties the bars and clears the members through their addresses; the bar widgets stay children
// of the dock. The tick functions given to FollowShownParts use two of these pointers, so this may
// run only when the window is going away.
void TfrmMain::FreeToolbars() {
  for (QToolBar** bar : {&ToolbarDraw, &ToolbarToldanFig, &ToolbarStandard}) {
    if (*bar != nullptr) (*bar)->clear();
    *bar = nullptr;
  }
  // The dock itself goes with the window.
}

void TfrmMain::ResetCommandState() {
  // During creation this is the size set in the constructor, 1100 by 760, as the window has not
  // been shown yet.
  NewDocumentSize = size();
  for (const char* name : {"Cut1", "Copy1", "Clear1", "Paste1", "PasteArray1", "MoveSelected1", "Align1", "AlignDialog1"})
    if (QAction* action = MenuAction(name)) action->setEnabled(false);
  if (QAction* action = MenuAction("SelectedObjects1")) action->setEnabled(true);
}

// ---- menus ----

QAction* TfrmMain::MenuAction(const char* name) const {
  // Gives null for a name that has no entry, so a caller has to test the result before using it.
  const auto found = Actions.find(name);
  return found != Actions.end() ? found->second : nullptr;
}

// Finds or creates the menu for a path and its parents by recursion. For File/Language it first
// gets File, adds Language to it, names the new menu File_Language and keeps it under the full
// path, so the next command with that path lands in the same menu.
QMenu* TfrmMain::CommandMenu(const QString& path) {
  const auto found = Menus.find(path);
  if (found != Menus.end()) return found->second;
  const int slash = path.lastIndexOf('/');
  QMenu* menu = nullptr;
  if (slash < 0) {
    menu = menuBar()->addMenu(path);
  } else {
    menu = CommandMenu(path.left(slash))->addMenu(path.mid(slash + 1));
  }
  menu->setObjectName(QString(path).replace('/', '_').remove(' '));
  Menus[path] = menu;
  return menu;
}

// Registers a command in the menu and under its name in Actions, where toolbars and enabling code
// find it. Adding a name twice leaves both menu items but makes the lookup return the later one.
QAction* TfrmMain::AddCommand(const QString& menu, const QString& caption, const char* name, const QKeySequence& keys,
                              std::function<void()> handler) {
  QAction* action = CommandMenu(menu)->addAction(caption);
  action->setObjectName(name);
  if (!keys.isEmpty()) {
    action->setShortcut(keys);
    // Application wide, so the keys also work while a pane or another window of the program has
    // the focus.
    action->setShortcutContext(Qt::ApplicationShortcut);
  }
  // The active frame is asked for after the handler has run, because the command may have closed
  // or changed the document; with none left, there is nothing to settle.
  connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
    handler();
    // A command may have drawn over the picture piece by piece, or closed the sheet.
    if (TSchPCBFrame* frame = ActiveFrame()) frame->SettleScreen();
  });
  Actions[name] = action;
  return action;
}

// Items appear in the order in which they are added, and a menu takes its place when its first
// command is added, so moving a call here also moves what the user sees.
void TfrmMain::BuildMenus() {
  // File
  AddCommand("File", "&New", "New1", QKeySequence("Ctrl+N"), [this] { New1Click(); });
  AddCommand("File", "&Open...", "menuOpen", QKeySequence("Ctrl+O"), [this] { menuOpenClick(); });
  AddCommand("File", "&Close", "Close1", QKeySequence("Ctrl+F4"), [this] { Close1Click(); });
  AddCommand("File", "&Save", "menuSave", QKeySequence("Ctrl+S"), [this] { menuSaveClick(); });
  AddCommand("File", "Save &As...", "menuSaveAs", {}, [this] { menuSaveAsClick(); });
  AddCommand("File", "Save A&ll", "MenuSaveAll", {}, [this] { MenuSaveAllClick(); });
  AddCommand("File/Language", "Change", "LanguageChange1", {}, [this] { ChangeLanguageClick(); });
  BuildFileCommands();
  BuildPrintCommands();
  AddCommand("File", "E&xit", "menuExit", {}, [this] { menuExitClick(); });
  // Edit, View, Place and Design: the commands of the active sheet.
  BuildRoutedCommands();
  BuildPreferenceCommands();
  BuildProjectCommands();
  AddCommand("View", "Full Screen", "FullScreen1", {}, [this] { ToggleFullScreen(); });
}

// ---- panes and status bar ----

void TfrmMain::BuildPanes() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Adding the dock to this layout makes the central widget its parent, so BuildToolbars must have
  // run before.
  column->addWidget(Dock001);
  auto* topBar = new QWidget(central);
  auto* row = new QHBoxLayout(topBar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  PageControl2 = new QTabBar(topBar);
  PageControl2->setObjectName("PageControl2");
  PageControl2->setFixedWidth(250);
  // The four tabs share the 250 pixels, their captions cut short when need be.
  PageControl2->setUsesScrollButtons(false);
  PageControl2->setExpanding(true);
  PageControl2->setElideMode(Qt::ElideRight);
  // These tabs stand in the same order as the panes in kNames below; keep the two lists in step.
  for (const char* tab : {"Sch Lib", "Navigator", "Project", "Message"}) PageControl2->addTab(tab);
  PageControl1 = new QTabBar(topBar);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setExpanding(false);
  PageControl1->setDocumentMode(true);
  // The document windows hand the keyboard focus to this strip through FocusControlPanel.
  PageControl1->setFocusPolicy(Qt::StrongFocus);
  // This signal comes from mouse clicks only, so setCurrentIndex in code, as when a document
  // closes, does not run PageControl1Change. A click beside the tabs arrives with index -1.
  connect(PageControl1, &QTabBar::tabBarClicked, this, [this](int index) { PageControl1Change(index); });
  row->addWidget(PageControl2);
  row->addWidget(PageControl1, 1);
  column->addWidget(topBar);
  DocumentArea = new QMdiArea(central);
  DocumentArea->setObjectName("DocumentArea");
  // A document window that becomes active selects its tab, and the edit items
  // show its selection: each frame switches them only while it is in front.
  connect(DocumentArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* window) {
    // Qt also sends the signal with a null window when no document is active any more; the cast
    // then gives null and nothing happens.
    if (auto* document = dynamic_cast<TToldanForm*>(window)) {
      document->FormActivate();
      document->Frame().UpdateEditMenus();
    }
  });
  column->addWidget(DocumentArea, 1);
  setCentralWidget(central);

  static const char* const kNames[4] = {"SchLibPane", "NavigatorPane", "ProjectPane", "MessagePane"};
  static const char* const kTitles[4] = {"Sch Library Dialog", "Navigator  Dialog", "Project  Dialog",
                                         "Message  Dialog"};
  for (int i = 0; i < 4; ++i) {
    auto* pane = new QDockWidget(kTitles[i], this);
    pane->setObjectName(kNames[i]);
    pane->setWidget(new QListWidget(pane));
    pane->setMinimumWidth(1);
    addDockWidget(Qt::LeftDockWidgetArea, pane);
    // The first round has already stored Panes[0], so the other three can be stacked on it as
    // tabs.
    if (i > 0) tabifyDockWidget(Panes[0], pane);
    Panes[static_cast<std::size_t>(i)] = pane;
  }
  // Only the library pane shows at first. Its width of 250 matches the fixed width of the tab
  // strip above.
  for (int i = 1; i < 4; ++i) Panes[static_cast<std::size_t>(i)]->hide();
  resizeDocks({Panes[0]}, {250}, Qt::Horizontal);
  BuildProjectPanes();
  ConnectPanes();
  BuildLibraryPane();
}

// The panel order counts: document windows write the cursor position into panel 0. The widths are
// minimums, so a longer text can still widen a panel.
void TfrmMain::BuildStatusBar() {
  static const int kWidths[kStatusPanelCount] = {300, 200, 200};
  for (int i = 0; i < kStatusPanelCount; ++i) {
    auto* label = new QLabel(statusBar());
    label->setObjectName(QString("StatusPanel%1").arg(i));
    label->setMinimumWidth(kWidths[i]);
    statusBar()->addWidget(label);
    StatusPanels[static_cast<std::size_t>(i)] = label;
  }
  ProgressBar1 = new QProgressBar(statusBar());
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->hide();
  // A permanent widget sits at the right end, where temporary status messages do not cover it.
  statusBar()->addPermanentWidget(ProgressBar1);
}

// ---- links ----

std::int64_t TfrmMain::LinkMessage(std::uint32_t message, std::int64_t /*wParam*/, std::int64_t /*lParam*/) {
  // WM_USER+3: the symbol editor ended a round trip.
  if (message == 1024 + 3) WMSymbolEdited();
  // WM_USER+4: the board editor probes a designator.
  if (message == 1024 + 4) WMCrossProbe();
  // The message number alone carries the news: neither parameter is read, and the sender gets 0
  // whether or not the message was known, after any handler has finished.
  return 0;
}

}  // namespace schematic
