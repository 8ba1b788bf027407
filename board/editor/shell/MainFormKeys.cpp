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
#include "board/model/document/Filesystem.h"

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

}  // namespace

TImgBrevanFrame* TMainForm::ActiveFrame() const {
  TBrevanImgForm* window = Document(FindActiveDocument());
  return window != nullptr ? &window->Frame() : nullptr;
}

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
  TFrameMainControls& items = *MenuItems;
  auto onFrame = [this](void (TImgBrevanFrame::*command)()) {
    return [this, command] {
      if (TImgBrevanFrame* frame = ActiveFrame()) (frame->*command)();
    };
  };
  // The commands of menu items that run on the active board.
  connect(items.MainCopy, &QAction::triggered, this, [this] {
    if (TImgBrevanFrame* frame = ActiveFrame()) frame->CopySelection(0);
  });
  connect(items.MainCut, &QAction::triggered, this, onFrame(&TImgBrevanFrame::CutSelection));
  connect(items.MainPaste, &QAction::triggered, this, [this] {
    if (TImgBrevanFrame* frame = ActiveFrame()) frame->PasteCommand(frame->ClipboardDatabase);
  });
  connect(items.MainPasteArray, &QAction::triggered, this, onFrame(&TImgBrevanFrame::PasteArray));
  connect(items.MainClear, &QAction::triggered, this, onFrame(&TImgBrevanFrame::DeleteSelection));
  connect(items.MainDelete, &QAction::triggered, this, onFrame(&TImgBrevanFrame::DeleteSelection));
  connect(items.MainSelectAll, &QAction::triggered, this, onFrame(&TImgBrevanFrame::SelectAllCommand));
  connect(items.MainRefresh, &QAction::triggered, this, [this] {
    if (TImgBrevanFrame* frame = ActiveFrame()) frame->RedrawBoard(1);
  });
  connect(items.MainToggleUnit, &QAction::triggered, this, onFrame(&TImgBrevanFrame::ToggleUnit));
  connect(items.MainSpaceRotate, &QAction::triggered, this, onFrame(&TImgBrevanFrame::RotateKey));
  connect(items.MainModifyFig, &QAction::triggered, this, onFrame(&TImgBrevanFrame::EditToolDefaults));
  for (QAction* action : {items.MainCopy, items.MainCut, items.MainPaste, items.MainPasteArray, items.MainClear,
                          items.MainSelectAll, items.MainRefresh, items.MainToggleUnit, items.MainSpaceRotate,
                          items.MainModifyFig})
    ResolveAmbiguousShortcut(action);

  // Keys that stay in force.
  items.MainUndo->setShortcut(QKeySequence("Ctrl+Z"));
  items.MainRedo->setShortcut(QKeySequence("Ctrl+Y"));
  items.MainSelectAll->setShortcut(QKeySequence("Ctrl+A"));
  items.MainZoomIn->setShortcut(QKeySequence("PgUp"));
  items.MainZoomOut->setShortcut(QKeySequence("PgDown"));
  items.MainFullScreen->setShortcut(QKeySequence("Alt+F5"));
  items.MainModifyFig->setShortcut(QKeySequence("Tab"));
  AddKeyItem("New1", "Ctrl+N", [this] { NewClick(); });
  AddKeyItem("menuOpen", "Ctrl+O", [this] { OpenClick(); });
  AddKeyItem("ShiftSpace1", "Shift+Space", onFrame(&TImgBrevanFrame::CornerKey));
  AddKeyItem("EscapeMode1", "Esc", onFrame(&TImgBrevanFrame::EscapeKey));
  AddKeyItem("ManualRouting1", "F2", [this] {
    if (TImgBrevanFrame* frame = ActiveFrame()) frame->StartRouteTool(RouteManual, 0);
  });
  AddKeyItem("DynamicRouting1", "F3", [this] {
    if (TImgBrevanFrame* frame = ActiveFrame()) frame->StartRouteTool(RouteDynamic, 0);
  });

  // Keys switched off while the library filter box has the focus.
  auto popupKey = [this](QMenu* menu) { return [this, menu] { PopupAtPointer(menu); }; };
  SwitchedKeys = {
      {items.MainToggleUnit, "Q"},
      {AddKeyItem("BackUp1", "", onFrame(&TImgBrevanFrame::TakeBackOutlineElement)), "Backspace"},
      {items.MainRefresh, "End"},
      {items.MainClear, "Del"},
      {items.MainCopy, "Ctrl+C"},
      {items.MainPaste, "Ctrl+V"},
      {items.MainPasteArray, "Shift+V"},
      {items.MainCut, "Ctrl+X"},
      {AddKeyItem("Pan2", "", nullptr), "Home"},
      {AddKeyItem("Redraw1", "", nullptr), "End"},
      {AddKeyItem("ToggleLayer1", "", nullptr), "L"},
      {AddKeyItem("ToggleSnapGrid1", "", onFrame(&TImgBrevanFrame::CycleSnapGrid)), "G"},
      {items.MainSpaceRotate, "Space"},
      {AddKeyItem("viashortcut1", "", [this] {
         if (TImgBrevanFrame* frame = ActiveFrame()) frame->StartVia(0);
       }),
       "*"},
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
  SetShortCutKeys();
}

void TMainForm::BuildKeyPopups(QMenu* file, QMenu* edit, QMenu* view, QMenu* place, QMenu* tools, QMenu* window) {
  // The one-key popups hold the main menu's commands of their groups.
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
  DesignMenu = popup("DesignMenu", nullptr);
  ToolMenu = popup("ToolMenu", tools);
  ReportMenu = popup("ReportMenu", nullptr);
  WindowMenu = popup("WindowMenu", window);
  DimensionMenu = popup("DimensionMenu", nullptr);
  UnRouteMenu = popup("UnRouteMenu", nullptr);
  JumpMenu = popup("JumpMenu", nullptr);
  JumpMenu->addAction("&Origin")->setShortcut(QKeySequence("Ctrl+Home"));
  JumpMenu->addAction("New &Location...");
  JumpMenu->addAction("&Component")->setShortcut(QKeySequence("Ctrl+F"));
  for (const char* hidden : {"&Set", "&ResetOrgn", "Set On &Mouse"}) JumpMenu->addAction(hidden)->setVisible(false);
  OtherMenu = popup("OtherMenu", nullptr);
  auto group = [this](const auto& captions, std::vector<QAction*>& items) {
    for (const char* caption : captions) items.push_back(OtherMenu->addAction(QString::fromUtf8(caption)));
  };
  group(kOtherSelection, OtherSelectionItems);
  OtherMenu->addSeparator();
  group(kOtherOptions, OtherOptionItems);
  OtherMenu->addSeparator();
  group(kOtherAlign, OtherAlignItems);
  connect(OtherOptionItems[6], &QAction::triggered, this, [this] { SystemPreferencesClick(); });
  connect(OtherOptionItems[7], &QAction::triggered, this, [this] { PCBPreferencesClick(); });
  const std::int16_t alignCodes[] = {0, 1, 2, 4, 5, 3, 6};
  for (std::size_t i = 0; i < OtherAlignItems.size(); ++i) {
    const std::int16_t code = alignCodes[i];
    connect(OtherAlignItems[i], &QAction::triggered, this, [this, code] {
      if (TImgBrevanFrame* frame = ActiveFrame()) frame->AlignSelectedComponents(code);
    });
  }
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
