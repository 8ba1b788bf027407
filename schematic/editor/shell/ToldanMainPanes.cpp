// The main window's left dock and its four panes with their tab strip, full
// screen and the status bar switch.
#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/MessageDialogForm.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/shell/ToldanMainLayout.h"

namespace schematic {

namespace {

// Drives the left dock's panes, the tab strip, the menu ticks and the stored pane switches from
// one set of pane rules, the Docking member of the layout state. A menu item, a tab, a close
// button or a drag changes Docking first, and ApplyPaneDocking then writes its whole state to the
// widgets. Applying is set during that write, so the signals it raises are not taken for user
// actions. ConnectPanes creates the state and must run before the other pane methods. Full screen
// is built on the same path: save, hide everything, restore.
constexpr TSchPane kPanes[kPaneCount] = {TSchPane::Library, TSchPane::Navigator, TSchPane::Project,
                                         TSchPane::Message};

// A pane's close button toggles it through the pane rules instead of closing it.
class TPaneCloseFilter : public QObject {
 public:
  // The form is also the QObject parent, so the filter is deleted along with it.
  TPaneCloseFilter(TfrmMain& form) : QObject(&form), Form(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close || Form.Layout().Applying) return false;
    for (int pane = 0; pane < kPaneCount; ++pane)
      if (watched == Form.Pane(kPanes[pane])) {
        // A close event starts out accepted and Qt hides the widget if it stays so. Swallowing the
        // event with true is therefore not enough; it has to be ignored as well, which leaves the
        // hiding to the toggle.
        event->ignore();
        switch (pane) {
          case kLibraryPane: Form.SymvarShowOrHide(); break;
          case kNavigatorPane: Form.NavigatorShowOrHide(); break;
          case kProjectPane: Form.ProShowOrHide(); break;
          default: Form.MessageShowOrHide(); break;
        }
        return true;
      }
    return false;
  }

 private:
  TfrmMain& Form;
};

// The pane rules' state on the dock widgets, the tab strip and the menu ticks.
void ApplyPaneDocking(TfrmMain& form) {
  TfrmMain::TLayoutState& layout = form.Layout();
  const TSchPaneDocking& docking = layout.Docking;
  // setFloating, setVisible and setCurrentIndex emit the signals ConnectPanes listens to. Without
  // this flag their handlers would change the pane rules while the loop is still reading them.
  layout.Applying = true;
  QDockWidget* front = nullptr;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    QDockWidget* dock = form.Pane(kPanes[pane]);
    const TPaneState& state = docking.State(pane);
    if (dock->isFloating() != state.Floating) dock->setFloating(state.Floating);
    const std::size_t slot = static_cast<std::size_t>(pane);
    dock->setWindowTitle(state.Floating ? layout.FloatingTitles[slot] : layout.DockedTitles[slot]);
    dock->setVisible(state.Visible);
    form.GetPaneTabs()->setTabVisible(pane, state.TabVisible);
    if (QAction* item = layout.PaneItems[slot]) item->setChecked(docking.Shown(pane));
    // The first docked and visible pane is the fallback, and the rules' top pane replaces it when
    // the loop gets there. With library and project docked and project on top, front is first the
    // library dock and then the project dock.
    if (!state.Floating && state.Visible && (front == nullptr || pane == docking.TopPane())) front = dock;
  }
  if (docking.ActiveTab() >= 0) form.GetPaneTabs()->setCurrentIndex(docking.ActiveTab());
  if (front != nullptr) {
    front->raise();
    // A width of kClosedWidth or less is not forced on the dock, which then keeps the width it
    // has.
    if (docking.DockWidth() > TSchPaneDocking::kClosedWidth)
      form.resizeDocks({front}, {docking.DockWidth()}, Qt::Horizontal);
  }
  layout.Applying = false;
}

// The pane's switch in the user settings: "True" shown, "False" hidden.
void StoreSwitch(TfrmMain& form, int pane, bool shown) {
  TSchUserSettings* settings = form.GetWorkspace().GetSettings();
  // Without settings the pane still toggles; the choice is just not stored.
  if (settings == nullptr) return;
  const std::uint8_t value = shown ? 1 : 0;
  switch (pane) {
    case kLibraryPane: settings->SetLibraryPane(value); break;
    case kNavigatorPane: settings->SetNavigatorPane(value); break;
    case kProjectPane: settings->SetProjectPane(value); break;
    default: settings->SetMessagePane(value); break;
  }
}

// Toggle changes the rules and returns whether the pane is now shown. That result goes to the
// settings before the widgets follow.
void TogglePane(TfrmMain& form, int pane) {
  StoreSwitch(form, pane, form.Layout().Docking.Toggle(pane));
  ApplyPaneDocking(form);
}

}  // namespace

void TfrmMain::ConnectPanes() {
  // Created first because the filter, the signal handlers and the menu items below all work
  // through Layout().
  LayoutState = std::make_shared<TLayoutState>();
  auto* closeFilter = new TPaneCloseFilter(*this);
  for (int i = 0; i < kPaneCount; ++i) {
    QDockWidget* pane = Panes[static_cast<std::size_t>(i)];
    pane->setAllowedAreas(Qt::LeftDockWidgetArea);
    pane->installEventFilter(closeFilter);
    // Copied into the handler, so each dock reports its own pane after the loop has ended.
    const TSchPane which = kPanes[i];
    connect(pane, &QDockWidget::topLevelChanged, this, [this, which](bool floating) {
      if (!Layout().Applying) PaneFloatingChanged(which, floating);
    });
  }
  connect(PageControl2, &QTabBar::currentChanged, this, [this](int tab) {
    if (!Layout().Applying) PageControl2Change(tab);
  });

  // View > Toolbars' pane items, View > Status Bar and Design > Browse Library.
  const std::pair<const char*, const char*> kItems[kPaneCount] = {
      {"Sch Library", "SchLibrary1"}, {"&Navigator", "NavigatorPane1"}, {"&Project", "ProjectPane1"},
      {"Message", "MessagePane1"}};
  // Matched by index with kItems and kPanes: entry 2 is the project pane in all three, so a
  // reordering has to be made in each of them.
  const std::function<void()> kToggles[kPaneCount] = {
      [this] { SymvarShowOrHide(); }, [this] { NavigatorShowOrHide(); }, [this] { ProShowOrHide(); },
      [this] { MessageShowOrHide(); }};
  for (int i = 0; i < kPaneCount; ++i) {
    QAction* item = AddCommand("View/Toolbars", kItems[i].first, kItems[i].second, {}, kToggles[i]);
    item->setCheckable(true);
    Layout().PaneItems[static_cast<std::size_t>(i)] = item;
  }
  QAction* statusItem = AddCommand("View", "&Status Bar", "StatusBar1", {}, [this] { StatusBarClick(); });
  statusItem->setCheckable(true);
  statusItem->setChecked(true);
  AddCommand("Design", "&Browse Library....", "BrowseLibrary1", {}, [this] { SymvarShowOrHide(); });
  BuildLayoutMenus();

  // At start: the library pane shown and docked, the others hidden.
  ApplyPaneDocking(*this);
}

void TfrmMain::ApplyPaneSwitches() {
  const TSchUserSettings* settings = Workspace->GetSettings();
  if (settings == nullptr) return;
  // Only the exact text "False" hides a pane; "false" or "0" would show it.
  const std::array<bool, kPaneCount> switches = {
      settings->GetLibraryPaneText() != "False", settings->GetNavigatorPaneText() != "False",
      settings->GetProjectPaneText() != "False", settings->GetMessagePaneText() != "False"};
  Layout().Docking.ApplySwitches(switches);
  ApplyPaneDocking(*this);
}

void TfrmMain::SymvarShowOrHide() { TogglePane(*this, kLibraryPane); }
void TfrmMain::NavigatorShowOrHide() { TogglePane(*this, kNavigatorPane); }
void TfrmMain::ProShowOrHide() { TogglePane(*this, kProjectPane); }
void TfrmMain::MessageShowOrHide() { TogglePane(*this, kMessagePane); }

// A tab's index is its pane's index, so the project commands also call this with kProjectPane to
// bring their pane forward.
void TfrmMain::PageControl2Change(int tab) {
  Layout().Docking.ChangeTab(tab);
  ApplyPaneDocking(*this);
}

// Qt reports a finished change, while the rules expect the steps of a drag. Floating is replayed
// as StartDrag and EndDrag(index, false), docking as Drop and EndDrag(index, true).
void TfrmMain::PaneFloatingChanged(TSchPane pane, bool floating) {
  TSchPaneDocking& docking = Layout().Docking;
  // Relies on the TSchPane values being the same numbers as the positions in kPanes.
  const int index = static_cast<int>(pane);
  if (floating) {
    docking.StartDrag(index);
  } else {
    docking.Drop(index);
  }
  docking.EndDrag(index, !floating);
  ApplyPaneDocking(*this);
}

void TfrmMain::ArrangeDockedPanes(TSchPane pane) {
  Layout().Docking.ArrangeDockedPanes(static_cast<int>(pane));
  ApplyPaneDocking(*this);
}

void TfrmMain::SaveLayout() {
  TMainFormStatus& saved = Layout().Saved;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    const QDockWidget* dock = Pane(kPanes[pane]);
    TPanePlace& place = saved.Pane(pane);
    place.Width = dock->width();
    place.Shown = Layout().Docking.State(pane).Visible ? 1 : 0;
    place.Top = dock->y();
    place.Left = dock->x();
    place.Height = dock->height();
  }
  saved.StandardFloating = ToolbarStandard->isFloating() ? 1 : 0;
  // isHidden() tells the toolbar's own state; isVisible() would also be false while the main
  // window itself is not shown.
  saved.StandardShown = ToolbarStandard->isHidden() ? 0 : 1;
  // geometry() leaves out the window frame, as setGeometry() in RestoreLayout does, so a save and
  // restore does not shift the window.
  const QRect frame = geometry();
  saved.FormLeft = frame.left();
  saved.FormTop = frame.top();
  saved.FormWidth = frame.width();
  saved.FormHeight = frame.height();
  saved.DrawShown = ToolbarDraw->isHidden() ? 0 : 1;
  saved.DrawFloating = ToolbarDraw->isFloating() ? 1 : 0;
  saved.WiringShown = ToolbarToldanFig->isHidden() ? 0 : 1;
  saved.WiringFloating = ToolbarToldanFig->isFloating() ? 1 : 0;
}

void TfrmMain::RestoreLayout() {
  TLayoutState& layout = Layout();
  TMainFormStatus& saved = layout.Saved;
  setGeometry(saved.FormLeft, saved.FormTop, saved.FormWidth, saved.FormHeight);
  std::array<bool, kPaneCount> visible{};
  std::array<bool, kPaneCount> floating{};
  for (int pane = 0; pane < kPaneCount; ++pane) {
    const TPanePlace& place = saved.Pane(pane);
    QDockWidget* dock = Pane(kPanes[pane]);
    const std::size_t slot = static_cast<std::size_t>(pane);
    visible[slot] = place.Shown != 0;
    // Floating is not among the saved values; it comes from the rules, which keep it over a full
    // screen switch.
    floating[slot] = layout.Docking.State(pane).Floating;
    // A docked pane gets its place from the dock area, so the saved rectangle is used for floating
    // panes alone.
    if (floating[slot]) dock->setGeometry(place.Left, place.Top, place.Width, place.Height);
  }
  ToolbarStandard->setVisible(saved.StandardShown != 0);
  ToolbarDraw->setVisible(saved.DrawShown != 0);
  ToolbarToldanFig->setVisible(saved.WiringShown != 0);
  layout.Docking.Restore(visible, floating);
  ApplyPaneDocking(*this);
}

void TfrmMain::ToggleFullScreen() {
  TSchPCBFrame* frame = ActiveFrame();
  if (frame == nullptr) return;
  QAction* item = MenuAction("FullScreen1");
  if (FullScreen == 0) {
    // Has to come before showFullScreen and the hiding, or the full screen size and the hidden
    // toolbars would be saved as the normal layout.
    SaveLayout();
    showFullScreen();
    ToolbarStandard->hide();
    ToolbarDraw->hide();
    ToolbarToldanFig->hide();
    Layout().Docking.HideAll();
    ApplyPaneDocking(*this);
    if (item != nullptr) item->setText(Layout().FullScreenCaption);
  } else {
    // The window leaves full screen first, so that the saved geometry is applied to a normal
    // window.
    showNormal();
    RestoreLayout();
    if (item != nullptr) item->setText(Layout().NormalScreenCaption);
  }
  frame->Redraw();
  FullScreen = FullScreen == 0 ? 1 : 0;
}

void TfrmMain::StatusBarClick() {
  // Read before the switch: a hidden bar gives true, and the bar and its tick both take that
  // value.
  const bool show = statusBar()->isHidden();
  statusBar()->setVisible(show);
  if (QAction* item = MenuAction("StatusBar1")) item->setChecked(show);
}

void TfrmMain::ShowMessageWindow() {
  auto* window = new TMessageDialogForm(this);
  // The window is not modal and outlives this call, so it deletes itself when the user closes it.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  window->activateWindow();
}

}  // namespace schematic
