// The main window's construction, its document windows and tabs, the command
// table's menus and pop-up copies, the toolbars, the layout switches, the window
// arrangements and the keyboard and wheel hooks.

#include "libraries/symbol/editor/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDockWidget>
#include <QFileInfo>
#include <QIcon>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainFormCommands.h"
#include "libraries/symbol/editor/SymvarDialogs.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "libraries/symbol/editor/SymvarImgForm.h"
#include "libraries/symbol/model/CommandManger.h"
#include "platform/ProgramFolder.h"
#include "platform/qt/DocumentMainWindow.h"
#include "platform/qt/QtLinkListener.h"
#include "platform/qt/ShownPartItems.h"
#include "platform/qt/ToolbarPictures.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/SchSettingsFile.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/WindowArrangement.h"
#include "schematic/model/ArraySetup.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"

namespace symvar {

namespace {

// A button's image index is the original's; its picture is its command's
// (platform/qt/ToolbarPictures.h).
struct TSymvarToolButton {
  // One toolbar button. Command ties it to the command table and to its picture, so the button
  // itself holds no action.
  int Image;
  const char* Hint;  // built-in hint; "" none
  // BuildToolbars stores the id and the suffix as properties of the action, next to the built-in
  // hint, so that the hint can be looked up again per language.
  std::uint32_t HintId;
  const char* HintSuffix;  // after the language's text
  const char* Command;
};

// The row order is the order on the toolbar and also numbers the actions' object names, so ZoomIn1
// is ToolbarStandard_3 and inserting a row renames those after it. A command name without an entry
// in the table leaves its button unconnected.
const TSymvarToolButton kStandardButtons[] = {
    {0, "Open Any Document (Ctrl+N)", 1400, "(Ctrl+N)", "New1"},
    {1, "", 1401, "(Ctrl+O)", "Open1"},
    {2, "Save Active Document (Ctrl+S)", 1402, "(Ctrl+S)", "Save1"},
    {6, "Zoom In (PgUp)", 1403, "(PgUp)", "ZoomIn1"},
    {7, "Zoom Out (PgDn)", 1404, "(PgDn)", "ZoomOut1"},
    {8, "Cut(Ctrl+X)", 1405, "(Ctrl+X)", "Cut1"},
    {9, "Copy (Ctrl+C)", 1406, "(Ctrl+C)", "Copy1"},
    {10, "", 1407, "", "Paste1"},
    {12, "Select Object Inside Area", 1410, "", "InsideArea1"},
    {13, "Move Select Object", 1411, "", "MoveSeleted1"},
    {14, "DeSelect All Current Document", 1412, "", "All2"},
    {16, "", 1408, "", "Undo1"},
    {17, "", 1409, "", "Redo1"},
};
const TSymvarToolButton kDrawButtons[] = {
    {32, "Place Elliptical Arcs", 1413, "", "EllipticalArc1"},
    {30, "Place Line", 1414, "", "Line1"},
    {44, "Place Arc", 1438, "", "Arc1"},
    {33, "Place Polygons", 1415, "", "Polygon1"},
    {34, "Place Text String", 1416, "", "TextString1"},
    {37, "Place Rectangle", 1417, "", "Rectangle1"},
    {38, "Place Round Rectangle", 1418, "", "RoundRectangle1"},
    {39, "Place Elliptical", 1419, "", "Elliptical1"},
    {19, "Place Pie Chart", 1730, "", "PieChart1"},
    {42, "Place Pin", 1731, "", "Pin1"},
    {35, "Creat Component", 1732, "", "NewComponent1"},
    {36, "Creat Component Part", 1733, "", "NewPart1"},
    {41, "Setup Place Array", 1420, "", "PasteArray1"},
};

// The menu items handed to every frame, by slot.
struct TFrameSlot {
  // Name is the object name of the menu action, so it has to be spelled exactly as in the command
  // table.
  TSymvarMenuSlot Slot;
  const char* Name;
};
const TFrameSlot kFrameSlots[] = {
    {TSymvarMenuSlot::New, "New1"},
    {TSymvarMenuSlot::Open, "Open1"},
    {TSymvarMenuSlot::Close, "Close1"},
    {TSymvarMenuSlot::Save, "Save1"},
    {TSymvarMenuSlot::Exit, "Exit1"},
    {TSymvarMenuSlot::ToggleUnits, "ToggleUnits1"},
    {TSymvarMenuSlot::ZoomOut, "ZoomOut1"},
    {TSymvarMenuSlot::ZoomIn, "ZoomIn1"},
    {TSymvarMenuSlot::Refresh, "Refresh1"},
    {TSymvarMenuSlot::ToggleSnapGrid, "ToggleSnapGrid1"},
    // the second Toggle Units slot holds the same item
    {TSymvarMenuSlot::ToggleUnits2, "ToggleUnits1"},
    {TSymvarMenuSlot::SpaceRotate, "SpaceRotate1"},
    {TSymvarMenuSlot::TabModify, "TabModify1"},
    {TSymvarMenuSlot::Copy, "Copy1"},
    {TSymvarMenuSlot::Cut, "Cut1"},
    {TSymvarMenuSlot::Paste, "Paste1"},
    {TSymvarMenuSlot::Undo, "Undo1"},
    {TSymvarMenuSlot::Redo, "Redo1"},
    {TSymvarMenuSlot::Clear, "Clear1"},
    {TSymvarMenuSlot::FindText, "FindText1"},
    {TSymvarMenuSlot::ReplaceText, "ReplaceText1"},
    {TSymvarMenuSlot::FindNext, "FindNext1"},
    {TSymvarMenuSlot::SelectAll, "SelectAll1"},
    {TSymvarMenuSlot::AlignLeft, "AlignLeft1"},
    {TSymvarMenuSlot::AlignRight, "AlignRight1"},
    {TSymvarMenuSlot::PasteArray, "PasteArray1"},
    {TSymvarMenuSlot::MoveSelected, "MoveSeleted1"},
    {TSymvarMenuSlot::Align, "Align2"},
    {TSymvarMenuSlot::AlignHorizontalCenter, "AlignHorizontalCenter1"},
    {TSymvarMenuSlot::AlignVerticalCenter, "AlignVerticalCenter1"},
    {TSymvarMenuSlot::AlignToGrid, "AlignToGrid1"},
    {TSymvarMenuSlot::AlignTop, "AlignTop1"},
    {TSymvarMenuSlot::AlignBottom, "AlignBottom1"},
};
// The Edit pop-up's twins handed to the frame.
const TFrameSlot kFramePopupSlots[] = {
    {TSymvarMenuSlot::PopupCut, "Cut1"},
    {TSymvarMenuSlot::PopupCopy, "Copy1"},
    {TSymvarMenuSlot::PopupPaste, "Paste1"},
    {TSymvarMenuSlot::PopupPasteArray, "PasteArray1"},
    {TSymvarMenuSlot::PopupClear, "Clear1"},
};

// The items that start disabled; the frame enables them from the selection.
const char* const kSelectionItems[] = {"Cut1", "Copy1", "Clear1", "MoveSeleted1", "Align2", "AlignLeft1",
                                       "AlignRight1",
                                       "AlignHorizontalCenter1", "AlignTop1", "AlignBottom1",
                                       "AlignVerticalCenter1", "AlignToGrid1"};

// Returns 0 for a key that is not an arrow, which eventFilter takes as nothing to do.
std::int32_t ArrowCode(int key) {
  switch (key) {
    case Qt::Key_Left: return TImgSymvarFrame::kKeyLeft;
    case Qt::Key_Up: return TImgSymvarFrame::kKeyUp;
    case Qt::Key_Right: return TImgSymvarFrame::kKeyRight;
    case Qt::Key_Down: return TImgSymvarFrame::kKeyDown;
    default: return 0;
  }
}

}  // namespace

// Builds the window in a fixed order: the command actions, then the toolbars, whose dock
// BuildPanels needs, and then FollowShownParts, which looks up the actions and the shown parts.
// The shared data objects come before the first document, since NewDocumentWindow hands out
// pointers to them.
TfrmMain::TfrmMain(QStringList arguments, bool listen, const std::string& programFolder, QWidget* parent)
    : QMainWindow(parent), Arguments(std::move(arguments)) {
  setObjectName(kMainFormClass);
  resize(801, 587);
  ProgramFolder = programFolder.empty() ? platform::ProgramFolder() : programFolder;
  // File names are appended to the folder directly, as for the icon in showEvent, so it must end
  // with a slash. An empty folder stays empty and does not turn into the root.
  if (!ProgramFolder.empty() && ProgramFolder.back() != '/') ProgramFolder += '/';
  BuildCommandItems();
  BuildToolbars();
  HelpFile = "Help/Help_EngLish.chm";
  DesignWidth = width();
  DesignHeight = height();
  BuildPanels();
  FollowShownParts();
  SchiniData = std::make_unique<schematic::TSchUserSettings>(schematic::ssmSymvar);
  Inidata = std::make_unique<schematic::TInidata>(1, ProgramFolder);
  ComponentClipboard = std::make_unique<schematic::TSchComponent>();
  ClipboardPart = std::make_unique<schematic::TPart>();
  FindResults = std::make_unique<schematic::TFindTextsys>();
  ReplaceResults = std::make_unique<schematic::TFindTextsys>();
  ArraySetup = std::make_unique<schematic::TArraySetup>();
  // The open and save dialogs start in the Files folder.
  OpenFolder = Inidata->GetDocumentFolder();
  SaveFolder = OpenFolder;
  for (const char* name : kSelectionItems)
    if (QAction* item = MenuAction(name)) item->setEnabled(false);
  // The frames' dialogs reach this through the form each time they run, so replacing it also
  // affects windows that are already open.
  RunModal = [](QDialog& dialog) { return dialog.exec(); };
  UpdateDockWidth();
  SetActiVeLanguage(SchiniData->GetLanguageName());
  setWindowTitle(QString(kProgramName) + kVersionText);
  UpdateUndoItems();
  // Keys reach the active frame from whichever control has the focus.
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
  // Without listen, no listener is bound.
  if (listen) {
    LinkListener = platform::QtLinkListener::Bind(this, &TfrmMain::LinkMessage, kMainFormClass,
                                                  std::string(kProgramName) + kVersionText, kProgramName);
  }
}

// Takes the window apart in an order that keeps late events from reaching it. The filter and the
// connections go first, because destroying the child widgets moves the focus and changes tabs,
// which would call back into a form that is half gone.
TfrmMain::~TfrmMain() {
  qApp->removeEventFilter(this);
  QObject::disconnect(qApp, nullptr, this, nullptr);
  for (QObject* sender : std::initializer_list<QObject*>{DockPanel, NewPageControl, ComponentListView,
                                                        AliasesListView, TopComboBox, DocumentArea})
    QObject::disconnect(sender, nullptr, this, nullptr);
  if (TopComboBox != nullptr && TopComboBox->lineEdit() != nullptr)
    QObject::disconnect(TopComboBox->lineEdit(), nullptr, this, nullptr);
  // The document windows go first: their frames point at the shared objects.
  DocumentWindows.clear();
  // The windows are deleted here by hand. Left to Qt, they would go as children in the base
  // class's destructor, after members such as Inidata and the clipboards had already been
  // destroyed.
  qDeleteAll(DocumentArea->findChildren<TSymvarImgForm*>());
  LinkListener.reset();
}

// ---- building ----

QMenu* TfrmMain::CommandMenu(const QString& path, bool popup) {
  std::map<QString, QMenu*>& menus = popup ? PopupMenus : CommandMenus;
  auto found = menus.find(path);
  if (found != menus.end()) return found->second;
  // The last part of the path serves as the caption unless the table has one. Without a slash,
  // lastIndexOf gives -1 and the whole path is taken.
  QString caption = path.mid(path.lastIndexOf('/') + 1);
  for (const TSymvarMenuCaption& entry : MenuCaptions())
    if (path == entry.Path) caption = QString::fromUtf8(entry.Caption);
  QMenu* menu = nullptr;
  const int slash = path.lastIndexOf('/');
  if (slash >= 0)
    menu = CommandMenu(path.left(slash), popup)->addMenu(caption);
  else if (popup)
    menu = new QMenu(caption, this);
  else
    menu = menuBar()->addMenu(caption);
  // The suffix keeps the two menus of one path apart when they are looked up by name.
  menu->setObjectName(popup ? path + "Popup" : path);
  menus[path] = menu;
  return menu;
}

// Creates an action for each table entry, hangs it in its menu and adds a second action for the
// pop-up where the entry asks for one. Both run the same command through RunCommand.
void TfrmMain::BuildCommandItems() {
  for (const TSymvarCommand& command : MainMenuCommands()) {
    const auto make = [&](bool popup) {
      auto* action = new QAction(QString::fromUtf8(command.Caption), this);
      action->setObjectName(popup ? QString(command.Name) + "Popup" : QString(command.Name));
      if (command.Key[0] != '\0') {
        action->setShortcut(QKeySequence(QString::fromLatin1(command.Key)));
        // The twin shows the key; the main item answers it.
        if (popup) action->setShortcutContext(Qt::WidgetShortcut);
      }
      // The connection keeps a reference to the table's entry, not a copy, so the table has to
      // outlive the actions.
      connect(action, &QAction::triggered, this, [this, &command] { RunCommand(command); });
      return action;
    };
    QAction* action = make(false);
    if (command.Menu[0] != '\0') {
      CommandMenu(QString::fromLatin1(command.Menu), false)->addAction(action);
    } else {
      // A command without a menu has no menu to make its key work, so its action is added to the
      // window itself.
      action->setShortcutContext(Qt::WindowShortcut);
      addAction(action);
    }
    if (command.InPopup == 1 && command.Menu[0] != '\0') {
      // An action of its own is needed because two enabled actions with one key in the same window
      // would make the shortcut ambiguous, and then neither would be triggered.
      QAction* twin = make(true);
      CommandMenu(QString::fromLatin1(command.Menu), true)->addAction(twin);
      // Stored under the plain command name, although the object name has the suffix. PopupAction
      // therefore takes the same name as MenuAction.
      PopupActions[command.Name] = twin;
    }
  }
  // Opening a top menu tells the active frame that a menu click may follow.
  for (const TSymvarMenuCaption& caption : MenuCaptions()) {
    // Submenus are skipped: opening one means that its top menu has been opened already.
    if (QString(caption.Path).contains('/')) continue;
    connect(CommandMenu(caption.Path, false), &QMenu::aboutToShow, this, [this] {
      if (TImgSymvarFrame* frame = ActiveFrame()) frame->SetFirstDragStep(1);
    });
  }
  // The Help menu's hidden items.
  for (const char* name : {"Search", "Smart Search"}) {
    QAction* item = CommandMenu("Help", false)->addAction(name);
    item->setVisible(false);
  }
  // The letter keys that the filter box takes while it has the focus.
  for (const char* name : {"KeyFile", "KeyEdit", "KeyView", "KeyPlace", "KeyTools", "KeyReports", "KeyWindow"})
    if (QAction* action = MenuAction(name)) LetterKeys.emplace_back(action, action->shortcut());
}

// Builds both toolbars from their tables into one grid, a row for each. The dock's widget is kept
// in Dock001, which BuildPanels needs.
void TfrmMain::BuildToolbars() {
  QGridLayout* layout = &platform::NewToolbarDock(*this);
  Dock001 = layout->parentWidget();
  auto make = [&](const char* name, const char* caption, const auto& buttons, int row) {
    auto* bar = new QToolBar(caption, Dock001);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    int index = 0;
    for (const TSymvarToolButton& button : buttons) {
      QAction* action =
          bar->addAction(platform::ToolbarPicture(platform::PictureEditor::Symvar, button.Command), QString());
      action->setToolTip(QString::fromLatin1(button.Hint));
      // The number counts the buttons of this bar from 0, so the name follows from the table's
      // row.
      action->setObjectName(QString("%1_%2").arg(name).arg(index++));
      action->setProperty("hintId", button.HintId);
      action->setProperty("hintSuffix", QString::fromLatin1(button.HintSuffix));
      // The button calls RunCommand directly instead of triggering the menu's action, so the
      // disabled state of the menu item does not carry over to it.
      if (const TSymvarCommand* command = FindMenuCommand(button.Command))
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(*command); });
    }
    layout->addWidget(bar, row, 0, Qt::AlignLeft);
    return bar;
  };
  ToolbarStandard = make("ToolbarStandard", "Standard Toolbar", kStandardButtons, 0);
  ToolbarDraw = make("ToolbarDraw", "DrawToolbar", kDrawButtons, 1);
}

// Lays out the tabs, the document area and the status bar, and connects the tabs and the windows
// in both directions. The handlers hold the two in step, and signal blockers keep one from setting
// off the other endlessly.
void TfrmMain::BuildPanels() {
  const platform::DocumentColumn parts = platform::BuildDocumentColumn(*this, *Dock001);
  parts.TabPanel->setFixedHeight(33);
  NewPageControl = parts.Tabs;
  DocumentArea = parts.Area;
  QVBoxLayout* column = parts.Column;
  StatusBarPanel = new QWidget(centralWidget());
  StatusBarPanel->setObjectName("StatusBarPanel");
  StatusBarPanel->setFixedHeight(30);
  auto* statusRow = new QVBoxLayout(StatusBarPanel);
  statusRow->setContentsMargins(0, 0, 0, 0);
  StatusBar = new QStatusBar(StatusBarPanel);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setSizeGripEnabled(false);
  // The first label keeps a minimum width of 50 and does not stretch; the second takes the rest of
  // the row. SetStatusText finds them by the number in their names.
  for (int i = 0; i < 2; ++i) {
    auto* label = new QLabel(StatusBar);
    label->setObjectName(QString("StatusPanel%1").arg(i));
    if (i == 0) label->setMinimumWidth(50);
    StatusBar->addWidget(label, i == 0 ? 0 : 1);
  }
  statusRow->addWidget(StatusBar);
  column->addWidget(StatusBarPanel);
  connect(NewPageControl, &QTabBar::currentChanged, this, [this](int) { NewPageControlChange(); });
  connect(DocumentArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    auto* form = dynamic_cast<TSymvarImgForm*>(window);
    // The signal also comes with a null window, when the area has no active window any more.
    if (form == nullptr) return;
    SyncTabToWindow(form);
    // The window made active by a click or by the focus moving (a pane hidden)
    // shows its library in the panel, as a click on its tab does.
    if (DocumentCount() > 1) {
      RefreshComponentList();
      form->Frame().FillPinList();
    }
  });
  NewPageControl->installEventFilter(this);
  RightClickPopupMenu = new QMenu(this);
  RightClickPopupMenu->setObjectName("RightClickPopupMenu");
  BuildLibraryPanel();
}

// A panel number other than 0 or 1 finds no label, and the call does nothing.
void TfrmMain::SetStatusText(int panel, const std::string& text) {
  if (auto* label = StatusBar->findChild<QLabel*>(QString("StatusPanel%1").arg(panel)))
    label->setText(QString::fromStdString(text));
}

// Searches the form's children by object name and returns null for an unknown one. The pop-up
// twins have a suffix in their names and are not found here; PopupAction gets them from its map.
QAction* TfrmMain::MenuAction(const char* name) const { return findChild<QAction*>(name); }

QAction* TfrmMain::PopupAction(const char* name) const {
  const auto found = PopupActions.find(name);
  return found == PopupActions.end() ? nullptr : found->second;
}

// Takes the menu's path, not its translated caption, and gives null when no pop-up was built for
// it.
QMenu* TfrmMain::KeyPopup(const char* menu) const {
  const auto found = PopupMenus.find(menu);
  return found == PopupMenus.end() ? nullptr : found->second;
}

QMenu* TfrmMain::TopMenu(const char* menu) const {
  const auto found = CommandMenus.find(menu);
  return found == CommandMenus.end() ? nullptr : found->second;
}

// The one way in for menus, pop-ups and toolbar buttons. A handler on the form wins over one on
// the frame, a command that needs a document does nothing without one, and the Undo and Redo items
// are updated at the end.
void TfrmMain::RunCommand(const TSymvarCommand& command) {
  TImgSymvarFrame* frame = ActiveFrame();
  if (command.NeedsDocument == 1 && frame == nullptr) return;
  const bool guarded = command.Guarded == 1 && frame != nullptr;
  // The arrow keys are switched off on the active frame while a guarded command runs, so that they
  // do not move things in the drawing behind a dialog.
  if (guarded) SetArrowKeysEnabled(0);
  if (command.OnForm != nullptr)
    command.OnForm(*this);
  else if (command.OnFrame != nullptr && frame != nullptr)
    command.OnFrame(*this, *frame);
  // The dialog may have closed the document.
  if (guarded && ActiveFrame() == frame) SetArrowKeysEnabled(1);
  UpdateUndoItems();
}

// Enables Undo and Redo from the active frame's log. Without a document both are disabled.
void TfrmMain::UpdateUndoItems() {
  const TImgSymvarFrame* frame = ActiveFrame();
  const bool undo = frame != nullptr && frame->GetUndoLog().CanUndo() == 1;
  const bool redo = frame != nullptr && frame->GetUndoLog().CanRedo() == 1;
  if (QAction* item = MenuAction("Undo1")) item->setEnabled(undo);
  if (QAction* item = MenuAction("Redo1")) item->setEnabled(redo);
  // The selection's items follow the active library's selection (nothing is
  // selected in one just opened or shown).
  if (TImgSymvarFrame* active = ActiveFrame()) active->UpdateEditMenus();
}

void TfrmMain::PopupMenuAtPointer(const char* menu) {
  if (ActiveDocumentIndex() < 0) return;
  if (QMenu* popup = KeyPopup(menu)) popup->popup(QCursor::pos());
}

void TfrmMain::SetLetterKeys(bool on) {
  // An empty key sequence removes the shortcut, so that the letter is typed into the box instead
  // of opening a menu.
  for (auto& [action, key] : LetterKeys) action->setShortcut(on ? key : QKeySequence());
}

// ---- documents ----

TSymvarImgForm* TfrmMain::Document(std::int32_t index) const { return platform::WindowAt(DocumentWindows, index); }

// Derived from the area's current window on each call and not stored, so it cannot go stale when
// windows are closed or activated. A negative result means no active document.
std::int32_t TfrmMain::ActiveDocumentIndex() const {
  return platform::ActiveWindowIndex(DocumentWindows, DocumentArea->currentSubWindow());
}

TImgSymvarFrame* TfrmMain::ActiveFrame() const {
  return platform::WindowFrameAt(DocumentWindows, ActiveDocumentIndex());
}

// Gives the frame pointers to the form's own actions. The frames share these items, which is why
// UpdateUndoItems has the active frame set their state again.
void TfrmMain::HandFrameMenuItems(TImgSymvarFrame& frame) {
  for (const TFrameSlot& slot : kFrameSlots) frame.SetMenuItem(slot.Slot, MenuAction(slot.Name));
  for (const TFrameSlot& slot : kFramePopupSlots) frame.SetMenuItem(slot.Slot, PopupAction(slot.Name));
}

// Creates a window and its frame, connects the frame to the shared objects and dialogs, opens an
// empty document in it and adds its tab. The window's place in DocumentWindows and its tab's index
// must stay equal, since the tab handlers use one as the other.
TSymvarImgForm* TfrmMain::NewDocumentWindow() {
  auto* window = new TSymvarImgForm(*this);
  DocumentArea->addSubWindow(window);
  window->setWindowTitle(QString());
  DocumentWindows.push_back(window);
  TImgSymvarFrame& frame = window->Frame();
  HandFrameMenuItems(frame);
  frame.SetPinListView(AliasesListView);
  // The frames receive the same clipboard objects, so what is copied in one document can be pasted
  // in another.
  frame.SetComponentClipboard(ComponentClipboard.get());
  frame.SetClipboardPart(ClipboardPart.get());
  frame.SetResultLists(FindResults.get(), ReplaceResults.get());
  frame.RunDialog = [this](QDialog& dialog) { return RunModal(dialog); };
  // the rename and document options dialogs
  frame.RenameDialog = [this](schematic::TSchComponent& component) {
    TRenameComponentForm dialog(this);
    dialog.InitInfo(component);
    RunModal(dialog);
    // True tells the frame that the dialog was confirmed; any other way of closing it gives false.
    return dialog.ModalResult() == schematic::mrOk;
  };
  // the object chooser among overlapping objects, and the properties of the one kept
  frame.ChooseDialog = [this, &frame](schematic::TPart& selection) {
    TFormChooseDialog dialog(this);
    dialog.move(QCursor::pos());
    if (const TSymvarDataBase* library = frame.GetLibrary()) dialog.Fill(selection, library->GetOption());
    RunModal(dialog);
  };
  frame.PropertiesDialog = [&frame](schematic::TPart&) { frame.PopupMenuPropertiesClick(); };
  frame.DocumentOptionsDialog = [this](TSymvarOption& option) {
    TDocumentOptionsDialog dialog(this);
    dialog.InitInfo(option, SchiniData->GetLanguageName());
    RunModal(dialog);
    return static_cast<int>(dialog.ModalResult());
  };
  // The window is already in the list, so its index is the count less one: the third window gets
  // 2.
  window->SetDocumentIndex(DocumentCount() - 1);
  window->showMaximized();
  DocumentArea->setActiveSubWindow(window);
  frame.NewDocument(Inidata.get(), SchiniData.get());
  {
    // Adding the first tab or changing the current one would otherwise call NewPageControlChange,
    // which refreshes the lists in the middle of the construction.
    const QSignalBlocker block(NewPageControl);
    const int tab = NewPageControl->addTab(QString("Symvar%1").arg(NewLibraryCounter));
    NewPageControl->setCurrentIndex(tab);
  }
  frame.SetKeyMovesEnabled(1);
  return window;
}

// Takes a window out of the list together with its tab and makes the first remaining one active.
// The window itself is not deleted here. An index outside the list is ignored.
void TfrmMain::RemoveDocumentWindow(std::int32_t index) {
  if (index < 0 || index >= DocumentCount()) return;
  DocumentWindows.erase(DocumentWindows.begin() + index);
  {
    const QSignalBlocker block(NewPageControl);
    if (index < NewPageControl->count()) NewPageControl->removeTab(index);
  }
  // The windows behind the gap move down by one: after removing 1 from 0, 1 and 2, the former 2
  // becomes 1, in step with its tab.
  for (std::int32_t i = index; i < DocumentCount(); ++i) Document(i)->SetDocumentIndex(i);
  if (DocumentCount() == 0) return;
  TSymvarImgForm* first = Document(0);
  DocumentArea->setActiveSubWindow(first);
  first->showMaximized();
  {
    const QSignalBlocker block(NewPageControl);
    NewPageControl->setCurrentIndex(0);
  }
}

void TfrmMain::SyncTabToWindow(const TSymvarImgForm* window) {
  // With fewer than two documents there is no other tab to change to.
  if (DocumentCount() < 2) return;
  for (std::int32_t i = 0; i < DocumentCount(); ++i)
    if (Document(i) == window && NewPageControl->currentIndex() != i) {
      // The window is active already. Without the blocker the tab change would activate it again
      // and fill the lists a second time.
      const QSignalBlocker block(NewPageControl);
      NewPageControl->setCurrentIndex(i);
    }
}

// Runs when the user changes the tab: brings its window to the front and shows its library in the
// panel. An empty tab bar has index -1, for which no window is found.
void TfrmMain::NewPageControlChange() {
  TSymvarImgForm* window = Document(NewPageControl->currentIndex());
  if (window == nullptr) return;
  DocumentArea->setActiveSubWindow(window);
  window->raise();
  RefreshComponentList();
  window->Frame().FillPinList();
}

std::string TfrmMain::TabCaption(std::int32_t index) const {
  if (index < 0 || index >= NewPageControl->count()) return {};
  return NewPageControl->tabText(index).toStdString();
}

// Closes a tab menu still open and, for the right button, opens a new one at the pointer. The
// window is looked up only when the menu item is chosen, by the tab it was opened on.
void TfrmMain::NewPageControlMouseDown(Qt::MouseButtons buttons, const QPoint& globalPosition) {
  RightClickPopupMenu->hide();
  if (buttons & Qt::RightButton)
    platform::PopupTabCloseMenu(*RightClickPopupMenu, *NewPageControl, globalPosition, [this](int tab) {
      if (TSymvarImgForm* window = Document(tab)) window->CloseDocument();
    });
  DockPanel->setFocus();
}

void TfrmMain::SetArrowKeysEnabled(std::uint8_t on) {
  if (TImgSymvarFrame* frame = ActiveFrame()) frame->SetKeyMovesEnabled(on);
}

// Records the width that the panel takes from the window, for ArrangeWindows to reckon with. A
// hidden or floating panel counts as 1.
void TfrmMain::UpdateDockWidth() {
  // isVisibleTo asks whether the panel would show together with the form, so the answer is also
  // right in the constructor, where nothing is on the screen yet.
  const bool docked = DockPanel != nullptr && DockPanel->isVisibleTo(this) && !DockPanel->isFloating();
  DockWidth = docked ? kDockPanelWidth : 1;
  if (DockPanel != nullptr && docked) resizeDocks({DockPanel}, {DockWidth}, Qt::Horizontal);
}

// ---- layout switches ----

// View > Toolbars and View > Status Bar, and their twins in the one-key
// popup, tick what shows.
void TfrmMain::FollowShownParts() {
  const std::pair<const char*, std::function<bool()>> parts[] = {
      {"Standard1", [this] { return ToolbarStandard->isVisibleTo(this); }},
      {"DrawTools1", [this] { return ToolbarDraw->isVisibleTo(this); }},
      {"SymvarBrowse1", [this] { return DockPanel->isVisibleTo(this); }},
      {"StatusBar1", [this] { return StatusBarPanel->isVisibleTo(this); }}};
  std::vector<platform::ShownPartItem> items;
  for (const auto& [name, shown] : parts) {
    items.push_back({MenuAction(name), shown});
    // Not every command has a twin in a pop-up, so one is added only when the map holds it.
    if (const auto twin = PopupActions.find(name); twin != PopupActions.end()) items.push_back({twin->second, shown});
  }
  platform::FollowShownParts(std::move(items));
}

// isVisibleTo is used so that the switch follows the bar's own setting, even while the form is
// hidden.
void TfrmMain::ToggleStatusBar() { StatusBarPanel->setVisible(!StatusBarPanel->isVisibleTo(this)); }

void TfrmMain::ToggleStandardToolbar() {
  ToolbarStandard->setVisible(!ToolbarStandard->isVisibleTo(this));
  // The frame redraws because the document area gains or loses the bar's space.
  if (TImgSymvarFrame* frame = ActiveFrame()) frame->Refresh();
}

void TfrmMain::ToggleDrawToolbar() {
  ToolbarDraw->setVisible(!ToolbarDraw->isVisibleTo(this));
  if (TImgSymvarFrame* frame = ActiveFrame()) frame->Refresh();
}

void TfrmMain::ToggleLibraryPanel() {
  DockPanel->setVisible(!DockPanel->isVisibleTo(this));
  // Must follow the change, because the width is worked out from whether the panel shows.
  UpdateDockWidth();
}

// Switches between the full-screen layout and the normal one. The first call saves the form's
// place and what is shown; the second restores both and works out the panel's width again.
void TfrmMain::FullScreen1Click() {
  const bool document = ActiveDocumentIndex() >= 0;
  if (FullScreen == 0) {
    FullScreen = 1;
    // Saved before the geometry changes and the bars are hidden, or the full-screen layout would
    // be stored as the one to return to.
    LayoutStatus.SetFormPlace(x(), y(), width(), height());
    LayoutStatus.SetLibPlace(DockPanel->y(), DockPanel->x(), DockPanel->width(), DockPanel->height(),
                             DockPanel->isVisibleTo(this) ? 1 : 0);
    LayoutStatus.SetToolbarsVisible(ToolbarStandard->isVisibleTo(this), ToolbarDraw->isVisibleTo(this));
    if (QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());
    // The bars and the panel are hidden only when a document is open; an empty window grows but
    // keeps them.
    if (document) {
      ToolbarStandard->hide();
      ToolbarDraw->hide();
      DockPanel->hide();
      // The same value that UpdateDockWidth gives for a hidden panel.
      DockWidth = 1;
    }
  } else {
    FullScreen = 0;
    setGeometry(LayoutStatus.FormLeft, LayoutStatus.FormTop, LayoutStatus.FormWidth, LayoutStatus.FormHeight);
    DockPanel->setVisible(LayoutStatus.LibVisible == 1);
    ToolbarStandard->setVisible(LayoutStatus.InitToolbarVisible == 1);
    ToolbarDraw->setVisible(LayoutStatus.DrawToolbarVisible == 1);
    UpdateDockWidth();
  }
  if (TImgSymvarFrame* frame = ActiveFrame()) frame->Refresh();
}

// ---- windows ----

void TfrmMain::ArrangeWindows(int kind) {
  // Without a document there is no first window to take the starting place from.
  if (DocumentCount() < 1) return;
  {
    // The first window is activated and its lists are filled explicitly below, so the tab's own
    // handler would only do that work twice.
    const QSignalBlocker block(NewPageControl);
    NewPageControl->setCurrentIndex(0);
  }
  TSymvarImgForm* first = Document(0);
  // A maximized window has the area's corner as its place, so it goes back to its normal size
  // before x and y are read below.
  first->showNormal();
  DocumentArea->setActiveSubWindow(first);
  // The panel shows the library of the window made active.
  RefreshComponentList();
  first->Frame().FillPinList();
  first->setWindowFlags(Qt::SubWindow | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
  // Kinds 0 to 2 start from the first window's present place. The others use the values left by an
  // earlier call.
  if (kind <= 2) {
    TileTop = first->y();
    TileLeft = first->x();
  }
  std::int32_t visible = 0;
  for (std::int32_t i = 0; i < DocumentCount(); ++i)
    if (!Document(i)->isHidden()) ++visible;
  const schematic::TArrangeArea area{width(), height(), DockWidth, TileTop, TileLeft};
  // The sizes come from the main window's; the document area holds the windows.
  const QSize room = DocumentArea->viewport()->size();
  // The places are reckoned from the main window's size and then fitted to the smaller document
  // area, so that no window is laid out for space that the area lacks.
  const auto places = platform::FitIntoArea(
      schematic::ArrangeWindows(static_cast<schematic::TArrangeKind>(kind), DocumentCount(), visible, area, 1),
      room.width(), room.height());
  for (std::size_t i = 0; i < places.size(); ++i) {
    TSymvarImgForm* window = Document(static_cast<std::int32_t>(i));
    // Gives the maximize button back as well, which the flags set on the first window above leave
    // out.
    window->setWindowFlags(Qt::SubWindow | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint);
    // Changing a window's flags hides it, so it has to be shown again. The geometry comes
    // afterwards, so that returning to the normal size cannot replace it.
    window->showNormal();
    window->setGeometry(places[i].Left, places[i].Top, places[i].Width, places[i].Height);
  }
}

// ---- hooks ----

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window gets this event again when it is hidden and shown, but the start-up work below must
  // happen once.
  if (FirstShown) return;
  // Set before the documents are opened, since opening one may bring up other windows and lead
  // back here.
  FirstShown = true;
  QApplication::setApplicationName(kProgramName);
  const QString icon = QString::fromStdString(ProgramFolder + "Images/SoftWarePic/Symvar.ico");
  // Without the icon file, the application keeps its default icon.
  if (QFileInfo::exists(icon)) QApplication::setWindowIcon(QIcon(icon));
  OpenRequestOrArgument();
  setWindowTitle(QString(kProgramName) + kVersionText);
}

// Installed on the application, so it sees the events of the program's other windows and dialogs
// too, and each branch has to check whom the event is for. It returns true only for Up and Down on
// the component list; the rest goes on to its receiver.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  // Edit > Undo and Redo follow the log: brought up to date before a shortcut
  // (Ctrl+Z) is matched, and once a release of the mouse or of a key, which ends
  // an edit, has been handled.
  if (event->type() == QEvent::ShortcutOverride) UpdateUndoItems();
  if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)
    QMetaObject::invokeMethod(this, [this] { UpdateUndoItems(); }, Qt::QueuedConnection);
  if (watched == NewPageControl && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    NewPageControlMouseDown(mouse->buttons(), mouse->globalPosition().toPoint());
    // The press still goes to the tab bar, which changes the tab by itself.
    return false;
  }
  // Up and Down on the component list choose the row they move to.
  if (watched == ComponentListView && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && ActiveDocumentIndex() >= 0 &&
        !ComponentListView->selectedItems().isEmpty()) {
      QTreeWidgetItem* current = ComponentListView->currentItem();
      const int row = current == nullptr ? -1 : ComponentListView->indexOfTopLevelItem(current);
      const int next = key == Qt::Key_Up ? row - 1 : row + 1;
      // At either end the selection stays: with 5 rows, Down on row 4 would give 5, which is
      // outside. The key is swallowed all the same.
      if (row >= 0 && next >= 0 && next < ComponentListView->topLevelItemCount()) {
        ComponentListView->clearSelection();
        ComponentListView->setCurrentItem(ComponentListView->topLevelItem(next));
        ComponentListView->topLevelItem(next)->setSelected(true);
        ComponentListViewClick();
      }
      // Swallowed so that the list does not move by one more row on its own.
      return true;
    }
    // The list's own moves (Home, End, the page keys, a typed letter) choose the row
    // they move to, once the list has moved.
    if (ActiveDocumentIndex() >= 0) {
      // Kept only to be compared with the later item. It must not be read through in the queued
      // call, since the list may have been filled again by then.
      QTreeWidgetItem* before = ComponentListView->currentItem();
      QMetaObject::invokeMethod(
          this,
          [this, before] {
            QTreeWidgetItem* now = ComponentListView->currentItem();
            if (now != nullptr && now != before && now->isSelected()) ComponentListViewClick();
          },
          Qt::QueuedConnection);
    }
  }
  // While one of the lists has the focus, the arrows move in it and do not scroll the drawing.
  const bool listFocused = (ComponentListView != nullptr && ComponentListView->hasFocus()) ||
                           (AliasesListView != nullptr && AliasesListView->hasFocus());
  if (!listFocused && event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* key = static_cast<QKeyEvent*>(event);
    const std::int32_t code = ArrowCode(key->key());
    // Repeats of a held key are dropped, because the frame's own timer carries on the scrolling
    // until the key is released. The window test leaves the arrows of dialogs and floating panels
    // alone.
    if (code != 0 && !key->isAutoRepeat() && static_cast<QWidget*>(watched)->window() == this)
      if (TSymvarImgForm* window = Document(ActiveDocumentIndex())) window->KeyUpMoveMouse(code);
  } else if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
    // Whatever has the focus by then: an arrow pressed on a panel button may have
    // moved it into a list, and a key left held would keep the view scrolling.
    if (TImgSymvarFrame* frame = ActiveFrame()) frame->ClearHeldKey();
  }
  return QMainWindow::eventFilter(watched, event);
}

// Switches the keys over as the focus enters or leaves the filter box and the two lists. When the
// focus goes to another program, now is null, which counts as leaving.
void TfrmMain::FocusChanged(QWidget* old, QWidget* now) {
  // The focus usually sits in the box's line edit, a child of the box, so children count as the
  // box too.
  const auto inBox = [this](QWidget* widget) {
    return widget != nullptr && TopComboBox != nullptr && (widget == TopComboBox || TopComboBox->isAncestorOf(widget));
  };
  const auto inList = [this](QWidget* widget) {
    return widget != nullptr && (widget == ComponentListView || widget == AliasesListView);
  };
  // The filter box takes the letters while it has the focus; leaving it keeps its
  // text in the drop-down list.
  if (inBox(now) && !inBox(old)) SetLetterKeys(false);
  if (inBox(old) && !inBox(now)) {
    SetLetterKeys(true);
    FilterHistoryAdd();
  }
  // The panel's own keys (paging, End, the letters) are the panel's while it has
  // the focus; the menu commands' keys and the tool keys stay the window's.
  if ((inBox(now) && !inBox(old)) || (inList(now) && now != old))
    if (TImgSymvarFrame* frame = ActiveFrame()) frame->SuspendShortcuts();
  if ((inBox(old) || inList(old)) && !inBox(now) && !inList(now))
    if (TImgSymvarFrame* frame = ActiveFrame()) frame->RestoreShortcuts();
}

// Only the sign of the delta counts: 120 and 240 both zoom in by one step, and 0 or less zooms
// out.
void TfrmMain::MouseWheelZoom(std::int32_t delta) {
  if (delta > 0)
    ZoomInClick();
  else
    ZoomOutClick();
}

// Closes the documents from the last to the first and gives up as soon as one refuses. Those
// closed before that stay closed and the main window stays open.
void TfrmMain::closeEvent(QCloseEvent* event) {
  // Counting down keeps the index valid, because removing a window renumbers only those behind it,
  // and they are already closed.
  for (std::int32_t i = DocumentCount() - 1; i >= 0; --i) {
    TSymvarImgForm* window = Document(i);
    {
      const QSignalBlocker block(NewPageControl);
      // Shows the tab of the document about to be closed, so that a question asked by
      // CloseDocument appears over the right one.
      NewPageControl->setCurrentIndex(i);
    }
    DocumentArea->setActiveSubWindow(window);
    if (!window->CloseDocument()) {
      event->ignore();
      return;
    }
  }
  RightClickPopupMenu->clear();
  event->accept();
}

}  // namespace symvar
