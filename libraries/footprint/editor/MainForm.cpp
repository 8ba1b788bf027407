// The main window's construction, its document windows and tabs, the command
// table's menus, toolbars and enabling, the layout switches, the window
// arrangements and the keyboard hooks.

#include "libraries/footprint/editor/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDockWidget>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "board/editor/dialogs/SystemPreferencesDialog.h"
#include "board/editor/shell/MainForm.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/Inidata.h"
#include "board/model/document/PCBiniData.h"
#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainFormCommands.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/qt/DocumentMainWindow.h"
#include "platform/qt/QtLinkListener.h"
#include "platform/qt/ShownPartItems.h"
#include "platform/qt/ToolbarPictures.h"

namespace fotrel {

namespace {

// Smallest width the library panel may take, set once in BuildPanels.
constexpr int kLayoutDockWidth = 241;
// Nominal width that UpdateDockWidth records for a docked, visible panel. Arrange passes it on as
// the room the panel takes, whatever width the user has dragged it to.
constexpr int kDockedWidth = 250;
// Width asked for when full screen ends with a document open and the panel docked.
constexpr int kRestoredDockWidth = 210;

// One toolbar button. Command ties it to the rest of the window: the picture, the object name and
// the command row to run are looked up by that string, so it has to match a name in the command
// table.
struct TFotrelToolButton {
  int Image;
  const char* Hint;
  // Kept on the button as its kHintIdProperty property, beside the English hint.
  std::uint32_t HintId;
  const char* Command;
};

// Rows appear on the bar in this order. The commands that UpdateCommandStates mirrors (Cut1 to
// Redo1) are on this bar, which is why it walks ToolbarInit alone.
const TFotrelToolButton kInitButtons[] = {
    {0, "New", 3550, "menuNew"},          {1, "Open", 3551, "menuOpen"},       {2, "Save", 3546, "menuSave"},
    {5, "Zoom In", 3555, "ZoomIn1"},      {6, "Zoom Out", 3556, "ZoomOut1"},   {7, "Cut", 3156, "Cut1"},
    {8, "Copy", 3548, "Copy1"},           {9, "Paste", 3549, "Paste1"},        {10, "Paste Array", 3572, "PasteArray1"},
    {11, "Undo", 3561, "Undo1"},          {12, "Redo", 3562, "Redo1"},         {13, "Help", 3563, "Contents1"},
    {23, "Area", 3582, "Area1"},
};
const TFotrelToolButton kDrawButtons[] = {
    {15, "Place Line", 3564, "Line1"},           {18, "Place Pad", 3565, "Pad1"},
    {21, "Place String", 3567, "Text1"},         {16, "Place Arc by Center", 3568, "Arc1"},
    {17, "Place Full Circle Arc", 3569, "FullCircle1"}, {20, "Place Polygon", 3570, "Polygon1"},
    {19, "Place Fill", 3571, "Rectangle1"},      {24, "Measure Distance", 3573, "Dimension1"},
};

// The one-key popups: their key and the menu they repeat.
struct TKeyPopup {
  // Object name of the popup and its key in KeyPopups; the action that opens it gets the same name
  // with "Key" added.
  const char* Name;
  const char* Key;
  // Menu path handed to CommandMenu, which makes a new, empty menu if the path is unknown, so it
  // has to equal a path used in the command table.
  const char* Menu;
};
const TKeyPopup kKeyPopups[] = {
    {"FileMenu", "Alt+F", "File"},     {"EditMenu", "E", "Edit"},      {"viewMenu", "V", "View"},
    {"PlaceMenu", "P", "Place"},       {"DesignMenu", "D", "Design"},  {"ToolMenu", "T", "Tools"},
    {"ReportMenu", "Alt+R", "Reports"}, {"WindowMenu", "W", "Window"},
};

bool IsArrowKey(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }

// Callers must test IsArrowKey first, because whatever is not left, up or right comes out as down.
std::int32_t ArrowCode(int key) {
  switch (key) {
    case Qt::Key_Left: return TImgFotrelFrame::kKeyLeft;
    case Qt::Key_Up: return TImgFotrelFrame::kKeyUp;
    case Qt::Key_Right: return TImgFotrelFrame::kKeyRight;
    default: return TImgFotrelFrame::kKeyDown;
  }
}

}  // namespace

// The build order matters. Commands come first because BuildPanels fetches their actions for the
// list's context menu; toolbars precede panels because the document column is built on Dock001;
// and the application-wide event filter goes in after the controls it compares against exist.
TMainForm::TMainForm(QStringList arguments, bool listen, const std::string& programFolder, QWidget* parent)
    : QMainWindow(parent), Arguments(std::move(arguments)) {
  setObjectName(kMainFormClass);
  setWindowTitle(QString(kProgramName) + kVersionText);
  resize(1100, 760);
  BuildCommandItems();
  BuildReportItems();
  BuildToolbars();
  BuildPanels();
  BuildStatusBar();
  // Taken right after the fixed resize, so new document windows start from this size even if the
  // user later resizes the main window.
  InitialSize = size();
  Filesystem = std::make_unique<board::TFilesystem>(board::fsmFootprintEditor, programFolder);
  DocumentFolder = Filesystem->GetInidata().GetDocumentFolder();
  ScratchBitmap = QImage(1, 1, QImage::Format_RGB32);
  // Dialogs of the window and of its frames go through this function object, so replacing it
  // changes how they are run in one place.
  RunModal = [](QDialog& dialog) { return dialog.exec(); };
  // Needs DockPanel, and the call after it needs the toolbars and command actions, so both wait
  // until everything is built.
  UpdateDockWidth();
  UpdateCommandStates();
  // View > Toolbars and View > Status Bar tick what shows.
  platform::FollowShownParts({{MenuAction("StatusBar1"), [this] { return statusBar()->isVisibleTo(this); }},
                              {MenuAction("Standard1"), [this] { return ToolbarInit->isVisibleTo(this); }},
                              {MenuAction("DrawTools1"), [this] { return ToolbarDraw->isVisibleTo(this); }},
                              {MenuAction("FotrelBrowse1"), [this] { return DockPanel->isVisibleTo(this); }}});
  // The arrow keys reach the active frame from whichever control has the focus.
  qApp->installEventFilter(this);
  // Without this flag the window takes no link messages; with it, they arrive at LinkMessage under
  // the class name, caption and program name given here.
  if (listen) {
    LinkListener = platform::QtLinkListener::Bind(this, &TMainForm::LinkMessage, kMainFormClass,
                                                  std::string(kProgramName) + kVersionText, kProgramName);
  }
}

TMainForm::~TMainForm() {
  // Taken off first, since eventFilter reads controls and documents that are about to go away.
  qApp->removeEventFilter(this);
  // The controls outlive this part of the window while the base class tears down:
  // their signals must not reach it any more.
  for (QObject* sender : std::initializer_list<QObject*>{DockPanel, NewPageControl, ComponentsListView, ComboBox1,
                                                        ComboBox1->lineEdit(), CompPrimitivesListView, DocumentArea})
    QObject::disconnect(sender, nullptr, this, nullptr);
  // The document windows go first: their frames hold the settings holder's objects.
  Documents.clear();
  // Clearing the vector dropped just the pointers; the windows themselves are found as children of
  // the area and deleted here. With the vector already empty, a lookup made during their
  // destruction finds no document.
  qDeleteAll(DocumentArea->findChildren<TFotrelImgForm*>());
  // Has to stay after the deletion above, because the frames were given this object in
  // InitLibrary.
  Filesystem.reset();
}

// ---- building ----

QMenu* TMainForm::CommandMenu(const QString& path) {
  // Menus are made on first request and kept by full path, so commands naming the same path share
  // one menu, and the order of first use sets the order on the menu bar.
  auto found = CommandMenus.find(path);
  if (found != CommandMenus.end()) return found->second;
  QMenu* menu = nullptr;
  const int slash = path.lastIndexOf('/');
  if (slash < 0) {
    menu = menuBar()->addMenu(path);
  } else {
    // The parent is obtained by recursion, which creates missing levels from the top. For
    // "Edit/Align" the slash is at 4, so the parent is "Edit" and the new submenu's title is
    // "Align".
    menu = CommandMenu(path.left(slash))->addMenu(path.mid(slash + 1));
  }
  menu->setObjectName(path);
  CommandMenus[path] = menu;
  for (const TMenuCaption& caption : MenuCaptions())
    if (path == caption.Path) CaptionIds.emplace_back(menu->menuAction(), caption.CaptionId);
  return menu;
}

// Makes one action per command row, then the one-key popups that reuse those actions, then the
// list of letter shortcuts. The later steps read what the earlier ones produced, so their order is
// fixed.
void TMainForm::BuildCommandItems() {
  for (const TFotrelCommand& command : MainMenuCommands()) {
    auto* action = new QAction(ItemCaption(QString::fromUtf8(command.Caption)), this);
    action->setObjectName(command.Name);
    if (command.Key[0] != '\0') action->setShortcut(QKeySequence(QString::fromLatin1(command.Key)));
    // The row is captured by reference, so the table returned by MainMenuCommands has to outlive
    // the actions.
    connect(action, &QAction::triggered, this, [this, &command] { RunCommand(command); });
    if (command.Menu[0] != '\0') {
      CommandMenu(QString::fromLatin1(command.Menu))->addAction(action);
    } else {
      // Hidden items answer their keys anywhere in the window.
      action->setShortcutContext(Qt::WindowShortcut);
      // Qt fires a shortcut only for an action that belongs to a widget; without a menu, the main
      // window is that widget.
      addAction(action);
    }
    if (command.CaptionId != 0) CaptionIds.emplace_back(action, command.CaptionId);
  }
  // The one-key popups repeat the menus' items.
  for (const TKeyPopup& popup : kKeyPopups) {
    auto* menu = new QMenu(this);
    menu->setObjectName(popup.Name);
    // The popup holds the same QAction objects as the menu, so enabling, captions and handlers
    // stay in step. The list is copied as it stands now: an action added to the menu afterwards
    // does not show up in the popup.
    menu->addActions(CommandMenu(popup.Menu)->actions());
    KeyPopups[popup.Name] = menu;
    auto* key = new QAction(this);
    key->setObjectName(QString(popup.Name) + "Key");
    key->setShortcut(QKeySequence(QString::fromLatin1(popup.Key)));
    connect(key, &QAction::triggered, this, [this, menu] {
      // A document is needed for every one-key popup.
      if (ActiveDocumentIndex() < 0) return;
      menu->popup(QCursor::pos());
    });
    addAction(key);
  }
  // Opening the Edit menu tells the active frame that a menu click may follow.
  connect(CommandMenu("Edit"), &QMenu::aboutToShow, this, [this] {
    // Without an open document there is no frame to tell, and the menu opens as usual.
    if (TImgFotrelFrame* frame = ActiveFrame()) frame->BClickMenuEn = 1;
  });
  // The one-letter keys the filter box takes while it has the focus.
  for (QAction* action : findChildren<QAction*>()) {
    // Runs last so that the popup keys made above are found too. "E" has one stroke and no
    // modifier and is collected; "Alt+F" has a modifier and is passed over, as are empty and
    // multi-stroke shortcuts.
    const QKeySequence key = action->shortcut();
    if (key.count() != 1) continue;
    const int code = key[0].key();
    if (key[0].keyboardModifiers() == Qt::NoModifier &&
        (code == Qt::Key_D || code == Qt::Key_E || code == Qt::Key_F || code == Qt::Key_G || code == Qt::Key_Q ||
         code == Qt::Key_P || code == Qt::Key_T || code == Qt::Key_V || code == Qt::Key_W))
      LetterKeys.emplace_back(action, key);
  }
}

void TMainForm::BuildToolbars() {
  // The grid has one bar per row. Its parent widget becomes Dock001, under which BuildPanels
  // places the document column.
  QGridLayout* layout = &platform::NewToolbarDock(*this);
  Dock001 = layout->parentWidget();
  // Generic in the button array because the two tables differ in length and therefore in type.
  auto make = [&](const char* name, const auto& buttons, int row) {
    auto* bar = new QToolBar(name, Dock001);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    for (const TFotrelToolButton& button : buttons) {
      QAction* action =
          bar->addAction(platform::ToolbarPicture(platform::PictureEditor::Fotrel, button.Command), QString());
      action->setToolTip(button.Hint);
      action->setProperty(kHintIdProperty, button.HintId);
      // Gives names such as "ToolbarInit_Cut1". UpdateCommandStates matches on the "_Cut1" ending,
      // and the prefix keeps MenuAction("Cut1") from finding the button instead of the menu item.
      action->setObjectName(QString(name) + "_" + button.Command);
      // This row is the command, hiding the grid row number just within the if. A button whose
      // command is not in the table is still drawn but does nothing. The pointer is captured, so
      // the table must outlive the button.
      if (const TFotrelCommand* row = FindMenuCommand(button.Command))
        connect(action, &QAction::triggered, this, [this, row] { RunCommand(*row); });
    }
    layout->addWidget(bar, row, 0, Qt::AlignLeft);
    return bar;
  };
  ToolbarInit = make("ToolbarInit", kInitButtons, 0);
  ToolbarDraw = make("ToolbarDraw", kDrawButtons, 1);
}

void TMainForm::BuildPanels() {
  // Takes the main window and Dock001, so BuildToolbars must have run.
  const platform::DocumentColumn column = platform::BuildDocumentColumn(*this, *Dock001);
  NewPageControl = column.Tabs;
  DocumentArea = column.Area;
  // Runs for user clicks and for setCurrentIndex calls in code alike; places that change tabs
  // without wanting this handler block the tab row's signals.
  connect(NewPageControl, &QTabBar::currentChanged, this, [this](int) { NewPageControlChange(); });
  // A document window made active by the mouse is the tab row's choice too, so
  // that the list shows its library and its frame is the drawing frame.
  connect(DocumentArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    // The index test ends the ping-pong between tabs and windows: changing the tab activates the
    // window, which signals back here, and by then the tab already matches. A null window, sent
    // when no window is active, equals no entry and changes nothing.
    for (std::int32_t i = 0; i < DocumentCount(); ++i)
      if (Documents[static_cast<std::size_t>(i)] == window && NewPageControl->currentIndex() != i)
        NewPageControl->setCurrentIndex(i);
  });
  NewPageControl->installEventFilter(this);
  RightClickPopupMenu = new QMenu(this);
  RightClickPopupMenu->setObjectName("RightClickPopupMenu");

  DockPanel = new QDockWidget("PCB Library", this);
  DockPanel->setObjectName("DockPanel");
  auto* content = new QWidget(DockPanel);
  auto* rows = new QVBoxLayout(content);
  rows->setContentsMargins(2, 2, 2, 2);
  ComboBox1 = new QComboBox(content);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  // Pressing Enter would otherwise add the typed filter to the drop-down list.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // Set before editTextChanged is connected, so the initial star starts no filtering.
  ComboBox1->setEditText("*");
  ComboBox1->lineEdit()->installEventFilter(this);
  connect(ComboBox1, &QComboBox::editTextChanged, this,
          [this](const QString& text) { FilterFootprintList(text.toStdString()); });
  connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, [this] { FilterEnter(); });
  rows->addWidget(ComboBox1);

  CompPrimitivesListView = new QTreeWidget(content);
  CompPrimitivesListView->setObjectName("CompPrimitivesListView");
  CompPrimitivesListView->setRootIsDecorated(false);
  CompPrimitivesListView->setHeaderLabels({"Type", "Name", "X-Size", "Y-Size", "Layer"});
  connect(CompPrimitivesListView, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int) { CompPrimitivesListViewClick(item); });
  rows->addWidget(CompPrimitivesListView, 1);

  ComponentsListView = new QTreeWidget(content);
  ComponentsListView->setObjectName("ComponentsListView");
  ComponentsListView->setRootIsDecorated(false);
  ComponentsListView->setHeaderLabels({"Name", "Pads", "Primitives"});
  ComponentsListView->installEventFilter(this);
  // Covers moves by keyboard as well as by mouse. The item is null when the list loses its current
  // row, and ChoosingRow silences both this handler and the next.
  connect(ComponentsListView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
    if (!ChoosingRow && item != nullptr) ComponentsListViewClick(item);
  });
  // Needed beside the handler above because clicking the row that is already current raises no
  // currentItemChanged. Clicking a different row runs ComponentsListViewClick through both
  // signals.
  connect(ComponentsListView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    if (!ChoosingRow) ComponentsListViewClick(item);
  });
  connect(ComponentsListView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) {
    if (const TFotrelCommand* row = FindMenuCommand("ComponentProperties1")) RunCommand(*row);
  });
  ComponentLVMenu = new QMenu(ComponentsListView);
  ComponentLVMenu->setObjectName("ComponentLVMenu");
  // The same actions as in the main menus, so their enabling and handlers carry over.
  ComponentLVMenu->addAction(MenuAction("NewComponet1"));
  ComponentLVMenu->addAction(MenuAction("CopyComponent1"));
  ComponentLVMenu->addAction(MenuAction("RemoveComponent1"));
  ComponentsListView->setContextMenuPolicy(Qt::CustomContextMenu);
  // Qt reports the point in the viewport's coordinates for a scrolling view, so it is the viewport
  // and not the list, with its header, that maps it.
  connect(ComponentsListView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ComponentLVMenu->popup(ComponentsListView->viewport()->mapToGlobal(at)); });
  // Stretch 2 against 1 above gives the footprint list twice the share of spare height; the filter
  // box has no stretch and keeps its own height.
  rows->addWidget(ComponentsListView, 2);
  DockPanel->setWidget(content);
  DockPanel->setMinimumWidth(kLayoutDockWidth);
  addDockWidget(Qt::LeftDockWidgetArea, DockPanel);
  // Floating and hiding both free the space the panel took, so either one refreshes the width that
  // Arrange uses.
  connect(DockPanel, &QDockWidget::topLevelChanged, this, [this](bool) { UpdateDockWidth(); });
  connect(DockPanel, &QDockWidget::visibilityChanged, this, [this](bool) { UpdateDockWidth(); });
}

void TMainForm::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  // Labels are stored in creation order, which makes the panel number of SetStatusText the index
  // into StatusPanels.
  for (int i = 0; i < kStatusPanelCount; ++i) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(QString("StatusPanel%1").arg(i));
    panel->setFixedWidth(kStatusPanelWidths[i]);
    bar->addWidget(panel);
    StatusPanels.push_back(panel);
  }
}

// A panel number outside 0 to kStatusPanelCount - 1 is ignored.
void TMainForm::SetStatusText(int panel, const std::string& text) {
  if (panel >= 0 && panel < kStatusPanelCount) StatusPanels[static_cast<std::size_t>(panel)]->setText(QString::fromStdString(text));
}

// Finds the action by object name anywhere below the window, and gives null for an unknown name.
// Renaming a row in the command table therefore breaks the lookups by literal name in this file.
QAction* TMainForm::MenuAction(const char* name) const { return findChild<QAction*>(name); }

// Null for a name that is not in kKeyPopups.
QMenu* TMainForm::KeyPopup(const char* name) const {
  const auto found = KeyPopups.find(name);
  return found == KeyPopups.end() ? nullptr : found->second;
}

// Common path for menu items, toolbar buttons and the list's double click. A form handler takes
// precedence over a frame handler, and the latter runs only when a document is active.
void TMainForm::RunCommand(const TFotrelCommand& command) {
  const bool guarded = command.Guarded == 1;
  TImgFotrelFrame* frame = ActiveFrame();
  // Leaves before the cursor keys are switched off, so nothing has to be undone.
  if (command.NeedsDocument == 1 && frame == nullptr) return;
  if (guarded) SetCursorKeysEnabled(0);
  if (command.OnForm != nullptr) {
    command.OnForm(*this);
  } else if (command.OnFrame != nullptr && frame != nullptr) {
    command.OnFrame(*this, *frame);
  }
  if (guarded) SetCursorKeysEnabled(1);
  // The handler may have changed the selection, the clipboard, the undo log or the active
  // document, all of which decide what is enabled.
  UpdateCommandStates();
}

// Works out enabling afresh from the active frame and the clipboard. With no document open, the
// items handled here are all disabled.
void TMainForm::UpdateCommandStates() {
  TImgFotrelFrame* frame = ActiveFrame();
  const bool selection = frame != nullptr && frame->GetSelectedCount() > 0;
  for (const char* name : {"Cut1", "Copy1", "Clear1"})
    if (QAction* item = MenuAction(name)) item->setEnabled(selection);
  // The clipboard belongs to Filesystem and not to a frame, so a footprint copied in one document
  // can be pasted in another.
  const bool clipboard = frame != nullptr && Filesystem->GetClipboardFootprint().GetObjectCount() > 0;
  for (const char* name : {"Paste1", "PasteArray1"})
    if (QAction* item = MenuAction(name)) item->setEnabled(clipboard);
  // Undo and redo follow the active frame's log (the frame asks again after every
  // mouse press and release).
  if (QAction* item = MenuAction("Undo1")) item->setEnabled(frame != nullptr && frame->GetUndoLog().GetCanUndo() == 1);
  if (QAction* item = MenuAction("Redo1")) item->setEnabled(frame != nullptr && frame->GetUndoLog().GetCanRedo() == 1);
  // The reports read the open library: offered only with one.
  for (const char* name : {"ComponentReport1", "LibraryList1", "ComponentRuleCheck1"})
    if (QAction* item = MenuAction(name)) item->setEnabled(frame != nullptr);
  // Toolbar buttons are separate actions and do not follow the menu items by themselves; their
  // state is copied after the menu items have been settled above. The underscore keeps "Paste1"
  // and "PasteArray1" apart.
  for (QAction* button : ToolbarInit->actions()) {
    const QString name = button->objectName();
    for (const char* shared : {"Cut1", "Copy1", "Paste1", "PasteArray1", "Undo1", "Redo1"})
      if (name.endsWith(QString("_") + shared)) button->setEnabled(MenuAction(shared)->isEnabled());
  }
}

// ---- documents ----

TFotrelImgForm* TMainForm::Document(std::int32_t position) const { return platform::WindowAt(Documents, position); }

// Uses currentSubWindow, which still names a window while another top-level window, such as a
// dialog, is active. A result below 0 means that no document is active.
std::int32_t TMainForm::ActiveDocumentIndex() const {
  return platform::ActiveWindowIndex(Documents, DocumentArea->currentSubWindow());
}

TImgFotrelFrame* TMainForm::ActiveFrame() const { return platform::WindowFrameAt(Documents, ActiveDocumentIndex()); }

// Position in Documents, the window's own position number and the tab index have to agree; this
// method extends all three together and RemoveDocumentWindow shrinks them together.
TFotrelImgForm* TMainForm::AddDocumentWindow() {
  auto* window = new TFotrelImgForm(*this);
  window->resize(InitialSize);
  DocumentArea->addSubWindow(window);
  window->setWindowTitle(QString());
  Documents.push_back(window);
  // Follows the push_back because it counts the new window: the third window gets position 2.
  window->SetPosition(DocumentCount() - 1);
  window->Frame().SetPadList(CompPrimitivesListView);
  // A change in a background document must not overwrite the counts of the library on show, hence
  // the test against the active frame.
  window->Frame().ObjectsChanged = [this, frame = &window->Frame()] {
    if (frame == ActiveFrame()) RefreshFootprintCounts(*frame);
  };
  window->Frame().RunDialog = [this](QDialog& dialog) { return RunModal(dialog); };
  window->Frame().InitLibrary(*Filesystem);
  // Showing and activating can raise subWindowActivated before the tab exists. QTabBar ignores an
  // index past its end, so that handler then has no effect.
  window->showMaximized();
  DocumentArea->setActiveSubWindow(window);
  window->Frame().BindDrawGlobals();
  {
    // Adding the first tab, or selecting a new one, would run NewPageControlChange; the window has
    // already been activated and bound by hand above.
    const QSignalBlocker block(NewPageControl);
    const int tab = NewPageControl->addTab(QString("FFotrel%1.FFotrel").arg(DocumentCount()));
    NewPageControl->setCurrentIndex(tab);
  }
  ShowMainCaption();
  return window;
}

// Takes the window out of the list and the tab row but does not delete it. A position outside the
// list is ignored.
void TMainForm::RemoveDocumentWindow(std::int32_t position) {
  if (position < 0 || position >= DocumentCount()) return;
  Documents.erase(Documents.begin() + position);
  // Windows behind the gap move down by one: after removing 1 of 0, 1, 2, the former 2 becomes 1.
  for (std::int32_t i = position; i < DocumentCount(); ++i) Documents[static_cast<std::size_t>(i)]->SetPosition(i);
  {
    // Removing a tab can change the current one and run NewPageControlChange halfway through; with
    // signals blocked, the steps below do that work once. The first document becomes current,
    // whichever was closed.
    const QSignalBlocker block(NewPageControl);
    NewPageControl->removeTab(position);
    if (!Documents.empty()) NewPageControl->setCurrentIndex(0);
  }
  if (!Documents.empty()) {
    TFotrelImgForm* first = Documents.front();
    DocumentArea->setActiveSubWindow(first);
    first->Frame().BindDrawGlobals();
    first->Frame().UpdateScrollBars();
    first->Frame().Paint(1);
  }
  // Runs with no document left as well, so that the list does not go on showing the closed
  // library.
  RefreshFootprintList();
  if (TImgFotrelFrame* frame = ActiveFrame()) frame->FillPadList();
  UpdateCommandStates();
}

// Binds the drawing globals to this frame before it fills the list or redraws, the same order that
// Arrange keeps.
void TMainForm::MakeFrameCurrent(TFotrelImgForm& window) {
  TImgFotrelFrame& frame = window.Frame();
  frame.BindDrawGlobals();
  frame.FillPadList();
  frame.Redraw();
}

void TMainForm::NewPageControlChange() {
  const int tab = NewPageControl->currentIndex();
  ComponentsListView->clear();
  // Activating the window signals back to the handler in BuildPanels, which finds the tab already
  // matching and stops.
  if (TFotrelImgForm* window = Document(tab)) DocumentArea->setActiveSubWindow(window);
  RefreshFootprintList();
  if (TFotrelImgForm* window = Document(ActiveDocumentIndex())) MakeFrameCurrent(*window);
  UpdateCommandStates();
}

// Returns an empty string for a position without a tab.
std::string TMainForm::TabCaption(std::int32_t position) const {
  if (position < 0 || position >= NewPageControl->count()) return {};
  return NewPageControl->tabText(position).toStdString();
}

void TMainForm::ShowMainCaption() { setWindowTitle(QString(kProgramName) + kVersionText); }

// ---- tabs ----

void TMainForm::ClearTabMenu() { RightClickPopupMenu->clear(); }

// Takes the set of buttons held down, not the one just pressed, so with left and right both held
// the left one wins and the menu is hidden.
void TMainForm::NewPageControlMouseDown(Qt::MouseButtons buttons, const QPoint& globalPosition) {
  if (buttons & Qt::LeftButton) {
    RightClickPopupMenu->hide();
    return;
  }
  if (!(buttons & Qt::RightButton)) return;
  // The callback is given the tab to close. The window is closed through close(), so it can still
  // refuse.
  platform::PopupTabCloseMenu(*RightClickPopupMenu, *NewPageControl, globalPosition, [this](int tab) {
    ClearTabMenu();
    if (TFotrelImgForm* window = Document(tab)) window->close();
  });
}

// ---- view and window commands ----

void TMainForm::ZoomInClick() {
  TFotrelImgForm* window = Document(ActiveDocumentIndex());
  if (window == nullptr) return;
  // About the mouse point while the pointer is inside the document window, kept
  // 25 pixels from its top, right and bottom edges; else about the centre.
  const platform::CanvasRect r = window->DocumentWindowRect();
  const platform::CanvasPoint p = window->PointerPosition();
  // For a window rectangle of 0 to 800 by 0 to 600, the pointer counts as inside for X 0 to 774
  // and Y 25 to 574. ZoomIn takes 0 for the mouse point and 1 for the centre.
  const bool inside = p.X >= r.Left && p.X < r.Right - 25 && p.Y >= r.Top + 25 && p.Y < r.Bottom - 25;
  window->Frame().ZoomIn(inside ? 0 : 1);
  window->Frame().PutCursorOnSelection();
}

void TMainForm::ZoomOutClick() {
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  frame->ZoomOut(1);
  frame->PutCursorOnSelection();
}

// Only the sign of delta matters: one zoom step per call about the centre, however far the wheel
// turned.
void TMainForm::MouseWheelZoom(std::int32_t delta) {
  TImgFotrelFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  if (delta > 0)
    frame->ZoomIn(1);
  else
    frame->ZoomOut(1);
  frame->PutCursorOnSelection();
}

void TMainForm::SaveLayout() {
  board::TMainFormStatus& s = MainFormStatus;
  const QRect g = geometry();
  s.SetFormPlace(g.left(), g.top(), g.width(), g.height());
  // The panel's place is passed as y, then x, while the form's goes left, then top; keep the two
  // orders apart when editing.
  s.SetLibPlace(DockPanel->y(), DockPanel->x(), DockPanel->width(), DockPanel->height(), DockPanel->isVisible() ? 1 : 0);
  s.SetToolbarsVisible(ToolbarInit->isVisible(), ToolbarDraw->isVisible());
}

// Reads what SaveLayout stored, so a save has to come first. The panel is shown before it is
// resized, and a hidden panel is not resized.
void TMainForm::RestoreLayout() {
  const board::TMainFormStatus& s = MainFormStatus;
  setGeometry(s.FormLeft, s.FormTop, s.FormWidth, s.FormHeight);
  DockPanel->setVisible(s.LibVisible == 1);
  ToolbarInit->setVisible(s.InitToolbarVisible == 1);
  ToolbarDraw->setVisible(s.DrawToolbarVisible == 1);
  if (s.LibVisible == 1) resizeDocks({DockPanel}, {s.LibWidth}, Qt::Horizontal);
}

void TMainForm::FullScreenClick() {
  const bool document = ActiveDocumentIndex() >= 0;
  if (FullScreen == 0) {
    // Must come before the window or its parts change, since leaving full screen restores exactly
    // this state.
    SaveLayout();
    // An embedded window is not a top-level one and cannot go full screen itself, so it fills its
    // parent instead.
    if (QWidget* screen = parentWidget())
      setGeometry(screen->rect());
    else
      showFullScreen();
    if (document) {
      ToolbarInit->hide();
      DockPanelWidth = 1;
      DockPanel->hide();
    }
  } else {
    // False for the embedded case, where RestoreLayout alone brings the old geometry back.
    if (isFullScreen()) showNormal();
    RestoreLayout();
    if (document && DockPanel->isVisible() && !DockPanel->isFloating()) {
      // After RestoreLayout on purpose: it replaces the saved panel width. Showing the panel may
      // also have run UpdateDockWidth and recorded 250, which the next line overrides with 210.
      resizeDocks({DockPanel}, {kRestoredDockWidth}, Qt::Horizontal);
      DockPanelWidth = kRestoredDockWidth;
    }
  }
  FullScreen = FullScreen == 0 ? 1 : 0;
  if (TImgFotrelFrame* frame = ActiveFrame()) frame->Redraw();
}

// A floating or hidden panel takes no room and counts as 1. isVisibleTo is used because it gives
// the right answer even before the main window is on screen, as in the constructor.
void TMainForm::UpdateDockWidth() {
  DockPanelWidth = (DockPanel->isVisibleTo(this) && !DockPanel->isFloating()) ? kDockedWidth : 1;
}

void TMainForm::StatusBarClick() {
  statusBar()->setVisible(!statusBar()->isVisibleTo(this));
}

void TMainForm::StandardToolbarClick() {
  ToolbarInit->setVisible(!ToolbarInit->isVisibleTo(this));
}

void TMainForm::DrawToolbarClick() {
  ToolbarDraw->setVisible(!ToolbarDraw->isVisibleTo(this));
}

void TMainForm::LibraryPanelClick() {
  DockPanel->setVisible(!DockPanel->isVisibleTo(this));
  UpdateDockWidth();
}

// Places the document windows in order, from sizes worked out on the main window and then fitted
// to the document area. With no documents nothing changes.
void TMainForm::Arrange(board::TArrangeKind kind) {
  if (Documents.empty()) return;
  // Other arrangements reuse the origin left by the last one that set it.
  if (board::ArrangeSetsOrigin(kind)) {
    // A maximized first window fills the area from its corner; a window pushed
    // past the area's top or left edge counts from the edge.
    TFotrelImgForm* first = Documents.front();
    // An empty QRect has its corner at 0, 0. A first window at left -12, top 40 gives TileLeft 0
    // and TileTop 40.
    const QRect place = first->isMaximized() ? QRect() : first->geometry();
    TileTop = std::max(place.top(), 0);
    TileLeft = std::max(place.left(), 0);
  }
  std::int32_t visible = 0;
  for (TFotrelImgForm* window : Documents)
    if (!window->isHidden()) ++visible;
  // The two tilings count every document, the other kinds just those not hidden: with three
  // documents and one hidden, that is 3 against 2.
  const bool byAll = kind == board::TArrangeKind::TileHorizontally || kind == board::TArrangeKind::TileVertically;
  const std::int32_t count = byAll ? DocumentCount() : visible;
  const board::TArrangeArea area{width(), height(), DockPanelWidth, TileTop, TileLeft};
  // The sizes come from the main window's; the document area holds the windows.
  const QSize room = DocumentArea->viewport()->size();
  const std::vector<board::TWindowPlace> places =
      board::FitIntoArea(board::ArrangeWindows(kind, count, area), room.width(), room.height());
  // Stops at the shorter list, since there can be fewer places than documents.
  for (std::size_t i = 0; i < Documents.size() && i < places.size(); ++i) {
    TFotrelImgForm* window = Documents[i];
    // A maximized window has to return to its normal state before a geometry can place it.
    if (window->isMaximized()) window->showNormal();
    window->setGeometry(places[i].Left, places[i].Top, places[i].Width, places[i].Height);
  }
  // Binding each window for its redraw leaves the last one bound, so the line after the loop binds
  // the active document again.
  for (TFotrelImgForm* window : Documents) {
    window->Frame().BindDrawGlobals();
    window->Frame().Redraw();
  }
  if (TFotrelImgForm* active = Document(ActiveDocumentIndex())) active->Frame().BindDrawGlobals();
}

// Acts on whichever frame is active at the moment of the call, and does nothing without one.
void TMainForm::SetCursorKeysEnabled(std::uint8_t on) {
  if (TImgFotrelFrame* frame = ActiveFrame()) frame->SetCursorKeysEnabled(on);
}

void TMainForm::SystemPreferencesClick() {
  board::TFrmDesigndialog dialog(this);
  // The dialog is handed a pointer to the live settings, not a copy, and must have them before it
  // runs.
  dialog.Init(&Filesystem->GetInidata(), Filesystem->GetLanguageName());
  RunModal(dialog);
}

void TMainForm::SingleLayerClick() {
  board::TPCBiniData& settings = Filesystem->GetPCBiniData();
  // Any value other than 1 turns into 1. The setting belongs to Filesystem, not to the frame,
  // which is why a redraw has to be asked for.
  settings.SetSingleLayerMode(settings.GetSingleLayerMode() == 1 ? 0 : 1);
  if (TImgFotrelFrame* frame = ActiveFrame()) frame->Redraw();
}

// ---- keyboard and first show ----

namespace {

// The items whose keys the library panel's list and filter box use themselves.
constexpr const char* kPanelKeyItems[] = {"ZoomOut1", "ZoomIn1", "Refresh1", "ToggleUnits1", "ToggleSnapGrid1"};

}  // namespace

// Puts back what ClearShortcuts removed, reading the keys from the command table, so a shortcut
// changed at run time would return to its table value.
void TMainForm::SetShortcuts() {
  for (const char* name : kPanelKeyItems)
    if (const TFotrelCommand* command = FindMenuCommand(name))
      MenuAction(name)->setShortcut(QKeySequence(QString::fromLatin1(command->Key)));
}

void TMainForm::ClearShortcuts() {
  for (const char* name : kPanelKeyItems) MenuAction(name)->setShortcut(QKeySequence());
}

// While the filter box has the focus these letters are text to type, so the actions lose their
// shortcuts; the stored sequences bring them back when it leaves.
void TMainForm::SetFilterKeys(bool filterHasFocus) {
  for (auto& [action, key] : LetterKeys) action->setShortcut(filterHasFocus ? QKeySequence() : key);
}

// Called for every event that passes eventFilter, so the cheap tests on type and key come first.
// It returns nothing: the key still goes on to its receiver.
void TMainForm::ArrowKeyEvent(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!IsArrowKey(key->key()) || key->modifiers() != Qt::NoModifier) return;
  // Keys aimed at the footprint list move its rows instead.
  if (watched == ComponentsListView || watched == ComponentsListView->viewport()) return;
  // Each key reaches the filter once per receiver up the parent chain; only the
  // first delivery counts.
  QWidget* focus = QApplication::focusWidget();
  // With no focus widget, the main window counts as the receiver. The widget test also drops
  // deliveries to native window objects, which are not widgets.
  if (!watched->isWidgetType() || watched != (focus != nullptr ? focus : static_cast<QWidget*>(this))) return;
  TFotrelImgForm* window = Document(ActiveDocumentIndex());
  if (window == nullptr) return;
  if (event->type() == QEvent::KeyPress) {
    // Auto-repeated presses come through here too, so holding a key keeps the cursor moving.
    window->KeyMoveCursor(ArrowCode(key->key()), window->PointerPosition());
  } else if (!key->isAutoRepeat()) {
    // Auto-repeat may send a release between presses; just the real one clears the held arrow.
    window->Frame().SetHeldArrow(0, 0);
  }
}

// Sees events of the entire application as well as those of the controls it was installed on. It
// acts on the side and hands the event to the base class, so nothing is swallowed here.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == NewPageControl && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    NewPageControlMouseDown(mouse->buttons(), mouse->globalPosition().toPoint());
  }
  if (watched == ComboBox1->lineEdit()) {
    // Typing in the box conflicts with both groups of keys, the letters and the panel keys, so
    // both are cleared on entry and restored on exit.
    if (event->type() == QEvent::FocusIn) {
      SetFilterKeys(true);
      ClearShortcuts();
    }
    if (event->type() == QEvent::FocusOut) {
      SetFilterKeys(false);
      SetShortcuts();
    }
  }
  // The footprint list gives up just the panel keys; the one-letter shortcuts keep working while
  // it has the focus.
  if (watched == ComponentsListView && event->type() == QEvent::FocusIn) ClearShortcuts();
  if (watched == ComponentsListView && event->type() == QEvent::FocusOut) SetShortcuts();
  ArrowKeyEvent(watched, event);
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Language and start-up file are handled on the first show; hiding and showing the window again
  // must not reopen the library.
  if (FirstShown) return;
  FirstShown = true;
  ApplyLanguage(Filesystem->GetLanguageName());
  std::string path, footprint;
  // A round-trip request takes precedence over the command line, of which just the first argument
  // is used.
  const bool request = ReadRoundTripRequest(path, footprint);
  if (!request && !Arguments.isEmpty()) path = Arguments.front().toStdString();
  // The footprint is selected only if the library opened and a request named it; a plain argument
  // opens the library and leaves the selection alone.
  if (!path.empty() && OpenLibrary(path, request ? 1 : 0) && request) SelectFootprintByName(footprint);
  ShowMainCaption();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // From the last document to the first; a window that stays open keeps the program.
  for (std::int32_t i = DocumentCount() - 1; i >= 0; --i) {
    // Brings each document to the front before it is asked to close. Counting down keeps the
    // remaining positions valid as windows drop out of the list.
    NewPageControl->setCurrentIndex(i);
    TFotrelImgForm* window = Document(i);
    if (window != nullptr && !window->close()) {
      // One refusal cancels closing the program; documents closed before it stay closed.
      event->ignore();
      return;
    }
  }
  // Reached only when no document refused to close.
  ClosingDocument = 0;
  ClearTabMenu();
  QMainWindow::closeEvent(event);
}

}  // namespace fotrel
