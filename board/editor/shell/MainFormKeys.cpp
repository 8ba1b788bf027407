// The main window's keyboard: the window-wide shortcut keys (switched off while
// the library filter box has the focus), the one-key popups at the mouse
// pointer, the arrow-key hook that nudges the board pointer, and the close menu
// of the document tabs.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QTreeWidget>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/shell/MainFormCommands.h"
#include "board/model/document/Filesystem.h"
#include "platform/qt/DocumentMainWindow.h"

namespace board {

namespace {

// The options popup's three groups; only one shows at a time.
const char* const kOtherSelection[] = {"&Inside Area", "&Outside Area",       "&All",
                                       "Show &Net",    "Show &Component Nets", "&Show All",
                                       "Hide Net ",    "Hide Component Nets", "&Hide All"};
const char* const kOtherOptions[] = {"&Rules…",       "Board &Options…",   "Layer Stac&k Manager…",
                                     "Board La&yers and Colors…", "&Classes…", "Re-A&nnotate…",
                                     "&System Preferences…", "&PCB Preferences…"};
const char* const kOtherAlign[] = {"&Align…",     "Align &Left",         "Align &Right",       "Align &Top",
                                   "Align &Bottom", "Center &Horizontal", "C&enter &Vertical"};
// The command-table rows the groups' items run, item for item.
const char* const kOtherSelectionCommands[] = {"SelectInside1",   "SelectOutside1",     "SelectAll2",
                                               "ShowNet1",        "ShowComponentNets1", "ShowAll1",
                                               "HideNet1",        "HideComponentNets1", "HideAll1"};
const char* const kOtherOptionCommands[] = {"Rules1",          "BoardOptions1",      "LayerStackManager1",
                                            "BoardLayersColors1", "Classes1",        "ReAnnotate1",
                                            "SystemPreferences1", "PCBPreferences1"};
const char* const kOtherAlignCommands[] = {"Align3",      "AlignLeft2",        "AlignRight2",    "AlignTop2",
                                           "AlignBottom2", "CenterHorizontal1", "CenterVertical1"};

}  // namespace

TImgBrevanFrame* TMainForm::ActiveFrame() const { return platform::WindowFrameAt(Documents, FindActiveDocument()); }

QMenu* TMainForm::GetKeyPopup(const char* name) const { return findChild<QMenu*>(QString::fromLatin1(name)); }

QAction* TMainForm::AddKeyItem(const char* name, const char* key, std::function<void()> command) {
  auto* action = new QAction(this);
  action->setObjectName(name);
  if (command) connect(action, &QAction::triggered, this, [command] { command(); });
  addAction(action);  // window scope: the key works wherever the focus is in the window
  if (key[0] != '\0') action->setShortcut(QKeySequence(QString::fromLatin1(key)));
  ResolveAmbiguousShortcut(action);
  return action;
}

void TMainForm::BuildKeys() {
  // A key two items carry (the object popup's F2, F3, Del among them) runs the
  // first visible owner.
  for (const TMenuCommand& command : MainMenuCommands())
    if (command.Key[0] != '\0') ResolveAmbiguousShortcut(MenuAction(command.Name));

  // Keys switched off while the library filter box has the focus: the letters
  // and the editing keys reach the box then.
  auto popupKey = [this](QMenu* menu) { return [this, menu] { PopupAtPointer(menu); }; };
  auto item = [this](const char* name) { return MenuAction(name); };
  SwitchedKeys = {
      {item("ToggleUnits1"), "Q"},
      {item("BackUp1"), "Backspace"},
      {item("Refresh1"), "End"},
      {item("Clear1"), "Del"},
      {item("Copy1"), "Ctrl+C"},
      {item("Paste1"), "Ctrl+V"},
      {item("PasteArray1"), "Shift+V"},
      {item("Cut1"), "Ctrl+X"},
      {AddKeyItem("Pan2", "", nullptr), "Home"},
      {AddKeyItem("Redraw1", "", nullptr), "End"},
      {item("ToggleLayer1"), "L"},
      {item("ToggleSnapGrid1"), "G"},
      {item("SpaceRotate1"), "Space"},
      {item("viashortcut1"), "*"},
      {item("ToggleElectricalGrid1"), "Shift+E"},
      {item("DisplaySingleLayer1"), "Shift+S"},
      {AddKeyItem("aShort1", "", [this] { ShowOtherMenuGroup(2); }), "A"},
      {AddKeyItem("DesignShort", "", popupKey(DesignMenu)), "D"},
      {AddKeyItem("editShort1", "", popupKey(editMenu)), "E"},
      {AddKeyItem("fileshort1", "", popupKey(FileMenu)), "F"},
      {AddKeyItem("JumpShort1", "", popupKey(JumpMenu)), "J"},
      {AddKeyItem("Dimension3", "", popupKey(DimensionMenu)), "M"},
      {AddKeyItem("OShort1", "", [this] { ShowOtherMenuGroup(1); }), "O"},
      {AddKeyItem("PlaceShort1", "", [this] {
         TImgBrevanFrame* frame = ActiveFrame();
         if (frame != nullptr && frame->PlaceTool == 0 && frame->EditTool == 0) PopupAtPointer(PlaceMenu);
       }),
       "P"},
      {AddKeyItem("ReportShort1", "", popupKey(ReportMenu)), "R"},
      {AddKeyItem("sShort1", "", [this] { ShowOtherMenuGroup(0); }), "S"},
      {AddKeyItem("toolshort1", "", popupKey(ToolMenu)), "T"},
      {AddKeyItem("UnRouteShort1", "", popupKey(UnRouteMenu)), "U"},
      {AddKeyItem("viewshort1", "", popupKey(ViewMenu)), "V"},
      {AddKeyItem("WindowShort1", "", popupKey(WindowMenu)), "W"},
  };
  for (const auto& entry : SwitchedKeys) ResolveAmbiguousShortcut(entry.first);
  SetShortCutKeys();
}

void TMainForm::BuildKeyPopups(QMenu* file, QMenu* edit, QMenu* view, QMenu* place, QMenu* tools, QMenu* window) {
  // The one-key popups hold the main menu's items of their groups.
  auto popup = [this](const char* name, QMenu* group) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    if (group != nullptr) menu->addActions(group->actions());
    return menu;
  };
  FileMenu = popup("FileMenu", file);
  editMenu = popup("editMenu", edit);
  ViewMenu = popup("ViewMenu", view);
  PlaceMenu = popup("PlaceMenu", place);
  DesignMenu = popup("DesignMenu", CommandMenu(QStringLiteral("Design")));
  ToolMenu = popup("ToolMenu", tools);
  ReportMenu = popup("ReportMenu", CommandMenu(QStringLiteral("Reports")));
  WindowMenu = popup("WindowMenu", window);
  DimensionMenu = popup("DimensionMenu", CommandMenu(QStringLiteral("Dimension")));
  UnRouteMenu = popup("UnRouteMenu", CommandMenu(QStringLiteral("Tools/&UnRoute")));
  JumpMenu = popup("JumpMenu", CommandMenu(QStringLiteral("Edit/&Jump")));
  for (const char* origin : {"OriginSet1", "ResetOrgn", "SetOnMouse"}) {
    // Hidden copies in the jump popup; the Origin menu keeps the shown ones.
    auto* hidden = new QAction(MenuAction(origin)->text(), JumpMenu);
    hidden->setVisible(false);
    const TMenuCommand* row = FindMenuCommand(origin);
    connect(hidden, &QAction::triggered, this, [this, row] { RunMenuCommand(*row); });
    JumpMenu->addAction(hidden);
  }
  OtherMenu = popup("OtherMenu", nullptr);
  // The options popup's items run the table's commands; they are its own items
  // because the popup shows one group at a time.
  auto group = [this](const auto& captions, const auto& names, std::vector<QAction*>& items) {
    for (std::size_t i = 0; i < std::size(captions); ++i) {
      QAction* item = OtherMenu->addAction(QString::fromUtf8(captions[i]));
      const TMenuCommand* row = FindMenuCommand(names[i]);
      if (row != nullptr) connect(item, &QAction::triggered, this, [this, row] { RunMenuCommand(*row); });
      items.push_back(item);
    }
  };
  group(kOtherSelection, kOtherSelectionCommands, OtherSelectionItems);
  OtherMenu->addSeparator();
  group(kOtherOptions, kOtherOptionCommands, OtherOptionItems);
  OtherMenu->addSeparator();
  group(kOtherAlign, kOtherAlignCommands, OtherAlignItems);
  // Before any of the three keys only the align group shows.
  HideOtherMenuItems();
  for (QAction* item : OtherAlignItems) item->setVisible(true);
}

void TMainForm::SetShortCutKeys() {
  for (const auto& [action, key] : SwitchedKeys) action->setShortcut(QKeySequence(QString::fromLatin1(key)));
}

void TMainForm::ClearShortCutKeys() {
  for (const auto& entry : SwitchedKeys) entry.first->setShortcut(QKeySequence());
}

void TMainForm::PopupAtPointer(QMenu* menu) {
  if (menu == nullptr || FindActiveDocument() < 0) return;
  menu->popup(QCursor::pos());
}

void TMainForm::HideOtherMenuItems() {
  for (auto* items : {&OtherSelectionItems, &OtherOptionItems, &OtherAlignItems})
    for (QAction* item : *items) item->setVisible(false);
}

void TMainForm::ShowOtherMenuGroup(int group) {
  if (FindActiveDocument() < 0) return;
  HideOtherMenuItems();
  if (group == 0)
    for (QAction* item : OtherSelectionItems) item->setVisible(true);
  if (group == 1)
    for (std::size_t i = 1; i < OtherOptionItems.size(); ++i) OtherOptionItems[i]->setVisible(true);  // not "&Rules…"
  if (group == 2)
    for (QAction* item : OtherAlignItems) item->setVisible(true);
  PopupAtPointer(OtherMenu);
}

// ---- the tab close menu ----

void TMainForm::NewPageControlMouseDown(Qt::MouseButtons buttons, const QPoint& globalPosition) {
  if ((buttons & Qt::RightButton) == 0) {
    RightClickPopupMenu->hide();
    return;
  }
  ClearMenuItems(*RightClickPopupMenu);
  for (int i = 0; i < NewPageControl->count(); ++i) {
    QAction* item = RightClickPopupMenu->addAction("Close " + NewPageControl->tabText(i));
    connect(item, &QAction::triggered, this, [this, item] { CloseMenuItemClick(item); });
  }
  connect(RightClickPopupMenu->addAction("Cancel"), &QAction::triggered, this, [this] { CloseMenuCancelClick(); });
  RightClickPopupMenu->popup(globalPosition);
}

void TMainForm::CloseMenuItemClick(QAction* item) {
  // The item's place in the menu is the place of its tab, and of its window in
  // the document list: that window closes (and is the one asked about and saved),
  // whichever is active.
  const std::int32_t position = static_cast<std::int32_t>(RightClickPopupMenu->actions().indexOf(item));
  if (TBrevanImgForm* window = Document(position)) window->close();
}

void TMainForm::CloseMenuCancelClick() { ClearMenuItems(*RightClickPopupMenu); }

void TMainForm::ClearMenuItems(QMenu& menu) {
  // An item may be the one whose click runs this: it goes once the click is over.
  for (QAction* item : menu.actions()) {
    menu.removeAction(item);
    item->deleteLater();
  }
}

void TMainForm::ArrowKeyMessage(QObject* target, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return;
  // A key the first widget ignores is delivered again to its parents: only the
  // first delivery counts, and it alone says whether the list was the target.
  const auto* keyEvent = static_cast<const QKeyEvent*>(event);
  if (event == LastArrowEvent && event->type() == LastArrowType && keyEvent->timestamp() == LastArrowStamp) return;
  LastArrowEvent = event;
  LastArrowType = event->type();
  LastArrowStamp = keyEvent->timestamp();
  if (target == LibComListView) return;
  std::int32_t key = 0;
  switch (keyEvent->key()) {
    case Qt::Key_Left: key = 37; break;
    case Qt::Key_Up: key = 38; break;
    case Qt::Key_Right: key = 39; break;
    case Qt::Key_Down: key = 40; break;
    default: return;
  }
  TBrevanImgForm* window = Document(FindActiveDocument());
  if (window == nullptr) return;
  if (event->type() == QEvent::KeyPress) {
    const QPoint pointer = QCursor::pos();
    window->NudgeCursor(key, {pointer.x(), pointer.y()});
  } else {
    window->Frame().SetKeyMovedCursor(1);
    window->Frame().SetHeldArrowKey(0);
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  ArrowKeyMessage(watched, event);
  if (PaneEvent(watched, event)) return true;
  if (watched == MaskComboBox) {
    if (event->type() == QEvent::FocusIn) ClearShortCutKeys();
    if (event->type() == QEvent::FocusOut) SetShortCutKeys();
  } else if (watched == NewPageControl && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    NewPageControlMouseDown(press->buttons(), press->globalPosition().toPoint());
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace board
