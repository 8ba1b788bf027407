/*
 * Keeps the ticks of check items equal to what their Shown functions report, by setting all of
 * them again on each trigger and menu opening.
 */
#include "platform/qt/ShownPartItems.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>

namespace platform {

void FollowShownParts(std::vector<ShownPartItem> items) {
  // The connections outlive this call, so they share ownership of the list.
  const auto shared = std::make_shared<const std::vector<ShownPartItem>>(std::move(items));
  const auto tick = [shared] {
    for (const ShownPartItem& item : *shared) {
      const QSignalBlocker quiet(item.Item);
      item.Item->setChecked(item.Shown());
    }
  };
  std::vector<QMenu*> menus;
  for (const ShownPartItem& item : *shared) {
    item.Item->setIcon(QIcon());
    item.Item->setCheckable(true);
    QObject::connect(item.Item, &QAction::triggered, item.Item, tick);
    for (QObject* owner : item.Item->associatedObjects()) {
      auto* menu = qobject_cast<QMenu*>(owner);
      // A menu holding several items is listed once, so its opening runs tick once.
      if (menu != nullptr && std::find(menus.begin(), menus.end(), menu) == menus.end()) menus.push_back(menu);
    }
  }
  for (QMenu* menu : menus) QObject::connect(menu, &QMenu::aboutToShow, menu, tick);
  tick();
}

}  // namespace platform
