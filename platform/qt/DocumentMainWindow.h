#pragma once
// What the editors' main windows share: the toolbar dock at the top, the row of
// document tabs above the document area, the tab row's popup with one "Close "
// item per tab, and a report file handed to the desktop's program (the library
// editors); the lookups in the list of document windows and their frames (all
// four editors).
#include <QPoint>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QGridLayout;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QVBoxLayout;
class QWidget;

namespace platform {

// The toolbar dock (Dock001) of the window: its layout, whose rows take the
// toolbars at the left.
QGridLayout& NewToolbarDock(QMainWindow& window);

// The central column: the toolbar dock, the tab row (NewPageControl in
// PageControlPanel) and the document area (DocumentArea) that takes the height
// left. More rows may follow in the column.
struct DocumentColumn {
  QVBoxLayout* Column = nullptr;
  QWidget* TabPanel = nullptr;
  QTabBar* Tabs = nullptr;
  QMdiArea* Area = nullptr;
};
DocumentColumn BuildDocumentColumn(QMainWindow& window, QWidget& toolbarDock);

// The position of the last window of the list that is `active` (the document
// area's active child); -1 none.
template <class Window>
std::int32_t ActiveWindowIndex(const std::vector<Window*>& windows, const QMdiSubWindow* active) {
  std::int32_t found = -1;
  for (std::size_t i = 0; i < windows.size(); ++i)
    if (windows[i] == active) found = static_cast<std::int32_t>(i);
  return found;
}
// The window at `index` of the list; nil outside it.
template <class Window>
Window* WindowAt(const std::vector<Window*>& windows, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(windows.size())) return nullptr;
  return windows[static_cast<std::size_t>(index)];
}
// The editing frame of the window at `index` of the list; nil outside it.
template <class Window>
auto WindowFrameAt(const std::vector<Window*>& windows, std::int32_t index) -> decltype(&windows.front()->Frame()) {
  Window* window = WindowAt(windows, index);
  return window == nullptr ? nullptr : &window->Frame();
}

// The tab row's popup: emptied, then, when there are tabs, one "Close <caption>"
// item per tab, whose choice calls `close` with the tab's position, and
// "Cancel", which empties it; shown at `at`.
void PopupTabCloseMenu(QMenu& menu, const QTabBar& tabs, const QPoint& at, std::function<void(int)> close);

// Opens a written report with `opener` (tests give their own) or, without one,
// the desktop's program; when nothing shows it, the user is told where it was
// written. True when it was shown.
bool OpenReportFile(const std::string& path, const std::function<bool(const std::string&)>& opener);

}  // namespace platform
