#pragma once
// The menu items that show or hide a part of a main window (a toolbar, a pane,
// the status bar): each a check item, ticked while its part shows.
#include <functional>
#include <vector>

class QAction;

namespace platform {

struct ShownPartItem {
  QAction* Item;
  // Whether the part shows now.
  std::function<bool()> Shown;
};

// Makes the items check items (without a picture, which would hide the tick)
// and ticks each while its part shows: read at once, after the item is chosen
// and each time a menu holding it opens, so the ticks follow the parts however
// they were shown or hidden (the item, full screen, a toolbar's own close).
// Setting a tick sends no signal of the item.
void FollowShownParts(std::vector<ShownPartItem> items);

}  // namespace platform
