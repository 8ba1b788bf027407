/*
 * Builds the widgets the editors' main windows have in common and serves their tab popup and
 * report display. The toolbar dock is made first, because the document column takes it as its top
 * row; the widgets belong to their Qt parents, and callers get plain references or pointers.
 */
#include "platform/qt/DocumentMainWindow.h"

#include <QAction>
#include <QGridLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/MessageBox.h"
#include "platform/ProgramStart.h"

namespace platform {

QGridLayout& NewToolbarDock(QMainWindow& window) {
  auto* dock = new QWidget(&window);
  dock->setObjectName("Dock001");
  dock->setAutoFillBackground(true);
  // Constructed on the dock, so the layout belongs to it and a caller can reach the dock as the
  // layout's parent widget.
  auto* layout = new QGridLayout(dock);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Column 1 takes the spare width, which keeps toolbars in column 0 at the left.
  layout->setColumnStretch(1, 1);
  return *layout;
}

DocumentColumn BuildDocumentColumn(QMainWindow& window, QWidget& toolbarDock) {
  DocumentColumn parts;
  auto* central = new QWidget(&window);
  parts.Column = new QVBoxLayout(central);
  parts.Column->setContentsMargins(0, 0, 0, 0);
  parts.Column->setSpacing(0);
  // Rows stand in the order they are added, and adding the dock moves it from its former parent to
  // the central widget.
  parts.Column->addWidget(&toolbarDock);
  parts.TabPanel = new QWidget(central);
  parts.TabPanel->setObjectName("PageControlPanel");
  auto* tabRow = new QVBoxLayout(parts.TabPanel);
  tabRow->setContentsMargins(0, 0, 0, 0);
  parts.Tabs = new QTabBar(parts.TabPanel);
  parts.Tabs->setObjectName("NewPageControl");
  parts.Tabs->setExpanding(false);
  parts.Tabs->setDocumentMode(true);
  tabRow->addWidget(parts.Tabs);
  parts.Column->addWidget(parts.TabPanel);
  parts.Area = new QMdiArea(central);
  parts.Area->setObjectName("DocumentArea");
  parts.Area->setBackground(Qt::white);
  // The stretch of 1 gives the area the height that the dock and the tab row leave.
  parts.Column->addWidget(parts.Area, 1);
  window.setCentralWidget(central);
  return parts;
}

// The popup returns at once and the choice comes later, so each item holds its own copy of `close`
// and the tab position as it was when the menu was built. Without tabs the menu is left empty and
// is not shown.
void PopupTabCloseMenu(QMenu& menu, const QTabBar& tabs, const QPoint& at, std::function<void(int)> close) {
  menu.clear();
  if (tabs.count() == 0) return;
  for (int i = 0; i < tabs.count(); ++i) {
    QAction* item = menu.addAction("Close " + tabs.tabText(i));
    QObject::connect(item, &QAction::triggered, &menu, [close, i] { close(i); });
  }
  QAction* cancel = menu.addAction("Cancel");
  QObject::connect(cancel, &QAction::triggered, &menu, [&menu] { menu.clear(); });
  menu.popup(at);
}

bool OpenReportFile(const std::string& path, const std::function<bool(const std::string&)>& opener) {
  const bool shown = opener ? opener(path) : ShowWithDesktop(path, kDesktopOpenerAnswerMilliseconds);
  if (!shown)
    ShowMessageBox("The report was written to " + path + ", but no program on this desktop could show it.", "",
                   MsgIcon::Warning, MsgButtons::OK);
  return shown;
}

}  // namespace platform
