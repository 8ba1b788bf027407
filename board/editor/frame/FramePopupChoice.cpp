// The canvas popups of the board frame: which popup a right click gets, which of
// its items apply to the selection, their captions in the interface language,
// and the hidden copy at the head of the main menu that keeps their shortcut
// keys working.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/PopupCaptions.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"

namespace board {

namespace {

// The menu's actions take the table's items, captions and states; actions are
// made once, named after their items, and submenus hang under their parent item.
void SyncMenu(QMenu& menu, const TPopupMenu& table) {
  for (const TPopupItem& item : table.GetItems()) {
    const QString name = QString::fromStdString(item.Name);
    QAction* action = menu.findChild<QAction*>(name);
    if (action == nullptr) {
      QMenu* owner = &menu;
      if (!item.Parent.empty()) {
        QAction* parent = menu.findChild<QAction*>(QString::fromStdString(item.Parent));
        if (parent != nullptr) {
          if (parent->menu() == nullptr) {
            auto* sub = new QMenu(&menu);
            parent->setMenu(sub);
          }
          owner = parent->menu();
        }
      }
      action = new QAction(&menu);  // owned by the top menu, so findChild finds submenu items too
      action->setSeparator(item.Separator);
      action->setObjectName(name);
      owner->addAction(action);
    }
    if (!item.Separator) action->setText(QString::fromStdString(item.Caption));
    action->setVisible(item.Visible);
    action->setEnabled(item.Enabled);
    if (item.Checked) action->setCheckable(true);
    if (action->isCheckable()) action->setChecked(item.Checked);
  }
}

}  // namespace

void TImgBrevanFrame::SyncPopupMenus() {
  if (TrackMenu) SyncMenu(*TrackMenu, TrackMenuItems);
  if (Fig2OprateMenu) SyncMenu(*Fig2OprateMenu, ObjectMenuItems);
  if (SelFilterMenu) SyncMenu(*SelFilterMenu, SelectMenuItems);
}

void TImgBrevanFrame::ChoosePopupMenu() {
  const std::string language = Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string("English");
  const std::int32_t count = SelectDatabase->GetObjectCount();
  if (PlaceTool == 0) {
    if (count > 0 && EditTool == 0) {
      PressPointTaken = 0;
      UpdatePopupItems();
      CanvasPopup = Fig2OprateMenu.get();
      LoadObjectMenuCaptions(language);
    } else if (count == 0 && EditTool != 0) {
      CanvasPopup = nullptr;
    } else if (count == 0) {
      CanvasPopup = SelFilterMenu.get();
      LoadSelectMenuCaptions(language);
    }
  } else if (PlaceTool == RouteManual || PlaceTool == RouteDynamic) {
    if (FirstPointTaken == 1) {
      board::UpdateTrackMenuChecks(TrackMenuItems, PlaceTool == RouteDynamic,
                            PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : 3);
      CanvasPopup = TrackMenu.get();
      LoadTrackMenuCaptions(language);
    } else {
      LoadSelectMenuCaptions(language);
    }
  }
  SyncPopupMenus();
}

void TImgBrevanFrame::UpdatePopupItems() {
  const std::uint8_t mode = PCBiniData != nullptr ? PCBiniData->GetOnlineDRCMode() : 3;
  const std::int32_t step = PCBiniData != nullptr ? PCBiniData->GetRotationStep() : 900000;
  board::UpdatePopupItems(ObjectMenuItems, CollectObjectMenuFacts(*Database, *SelectDatabase, mode, step));
  SyncPopupMenus();
}

namespace {

// The first entry of the main menu when it is a popup's hidden copy (anything
// before the File menu).
QAction* InsertedPopupEntry(QMenuBar* bar, QMenu* fileMenu) {
  if (bar == nullptr || bar->actions().isEmpty()) return nullptr;
  QAction* first = bar->actions().first();
  if (fileMenu != nullptr) return first != fileMenu->menuAction() ? first : nullptr;
  return nullptr;
}

// A popup's keys are the window's own while its state stands (a route under
// way, objects selected): the hidden copy's entry in the main menu is disabled
// with it, and no key of a disabled entry's items reaches them.
void ShareKeysWithWindow(QMenuBar* bar, QMenu* menu, bool share) {
  QWidget* window = bar != nullptr ? bar->window() : nullptr;
  // A menu bar standing alone is its own window: actions added to it would show as its entries.
  if (window == nullptr || window == bar || menu == nullptr) return;
  for (QAction* action : menu->actions()) {
    if (action->shortcut().isEmpty()) continue;
    if (share) window->addAction(action);
    else window->removeAction(action);
  }
}

}  // namespace

void TImgBrevanFrame::InstallPopupShortcuts() {
  QMenuBar* bar = Main.MainMenuItems;
  if (QAction* previous = InsertedPopupEntry(bar, Main.MainFileMenu)) bar->removeAction(previous);
  ShareKeysWithWindow(bar, TrackMenu.get(), false);
  ShareKeysWithWindow(bar, Fig2OprateMenu.get(), false);
  QMenu* menu = nullptr;
  if (PlaceTool == RouteManual || PlaceTool == RouteDynamic || PlaceTool == RouteWithTrackMenu) {
    if (FirstPointTaken != 1) return;
    menu = TrackMenu.get();
  } else if (PlaceTool != 0) {
    return;
  } else {
    if (SelectDatabase->GetObjectCount() == 0 || EditTool != 0) return;
    menu = Fig2OprateMenu.get();
  }
  if (bar == nullptr || menu == nullptr) return;
  SyncPopupMenus();
  QAction* head = bar->actions().isEmpty() ? nullptr : bar->actions().first();
  bar->insertMenu(head, menu);
  menu->menuAction()->setVisible(false);
  ShareKeysWithWindow(bar, menu, true);
}

void TImgBrevanFrame::RemovePopupShortcuts() {
  QMenuBar* bar = Main.MainMenuItems;
  ShareKeysWithWindow(bar, TrackMenu.get(), false);
  ShareKeysWithWindow(bar, Fig2OprateMenu.get(), false);
  QAction* inserted = InsertedPopupEntry(bar, Main.MainFileMenu);
  if (inserted == nullptr) return;
  bar->removeAction(inserted);
  CanvasPopup = nullptr;
}

void TImgBrevanFrame::LoadTrackMenuCaptions(const std::string& language) {
  board::LoadTrackMenuCaptions(TrackMenuItems, language);
  SyncPopupMenus();
}

void TImgBrevanFrame::LoadObjectMenuCaptions(const std::string& language) {
  board::LoadObjectMenuCaptions(ObjectMenuItems, language);
  SyncPopupMenus();
}

void TImgBrevanFrame::LoadSelectMenuCaptions(const std::string& language) {
  board::LoadSelectMenuCaptions(SelectMenuItems, ObjectMenuItems, language);
  SyncPopupMenus();
}

void TImgBrevanFrame::TrackMenuPopup() {
  LoadTrackMenuCaptions(Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string("English"));
}

void TImgBrevanFrame::Fig2OprateMenuPopup() {
  LoadObjectMenuCaptions(Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string("English"));
}

void TImgBrevanFrame::SelFilterMenuPopup() {
  LoadSelectMenuCaptions(Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string("English"));
}

}  // namespace board
