// The main window's help and the Windows menu's arrangements of the document
// windows.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>

#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMainLayout.h"

namespace schematic {

namespace {

// F1 in an open menu of the main window asks for the highlighted item's topic;
// it is kept from the Contents shortcut.
// Whether the menu is one of the form's (its popups are windows of their own).
bool MenuOf(const QWidget& form, const QMenu* menu) {
  // The walk starts at the menu itself and climbs through its parents, so a submenu is recognised
  // through the menu that owns it. A null menu gives false.
  for (const QWidget* widget = menu; widget != nullptr; widget = widget->parentWidget())
    if (widget == &form) return true;
  return false;
}

// Qt first offers a key as ShortcutOverride; accepting that makes it arrive as an ordinary
// KeyPress instead of firing the F1 shortcut of Contents. The help call is therefore made on
// KeyPress alone, or one press would ask twice. The filter sits on the whole application and sees
// every object's events, so anything other than F1 in one of the form's menus must return false
// and pass through.
class TMenuHelpFilter : public QObject {
 public:
  explicit TMenuHelpFilter(TfrmMain& form) : QObject(&form), Form(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // This test has to come before the cast below, which is valid only because both of these event
    // types are carried by QKeyEvent.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu == nullptr || !MenuOf(Form, menu)) return false;
    event->accept();
    if (event->type() == QEvent::KeyPress) {
      Form.Layout().LastHighlighted = menu->activeAction();
      Form.FormHelp();
    }
    return true;
  }

 private:
  TfrmMain& Form;
};

// A name without a menu item gives a null action, which is skipped. FormHelp reads the number back
// under the same property key.
void SetHelpContext(QAction* action, std::uint32_t context) {
  if (action != nullptr) action->setProperty(kHelpContextProperty, context);
}

}  // namespace

void TfrmMain::BuildLayoutMenus() {
  AddCommand("Windows", "&Tile", "Tile1", {}, [this] { TileClick(); });
  AddCommand("Windows", "Tile &Horizontally", "TileHorizontally1", {}, [this] { TileHorizontallyClick(); });
  AddCommand("Windows", "Tile &Vertically", "TileVertically1", {}, [this] { TileVerticallyClick(); });
  AddCommand("Windows", "Arrang All Windows Hori&zontally", "ArrangAllHorizontally1", {},
             [this] { ArrangAllHorizontally1Click(); });
  AddCommand("Windows", "Arrang All &Windows Vertically", "ArrangAllWindowsVertically1", {},
             [this] { ArrangAllWindowsVertically1Click(); });
  AddCommand("Help", "C&ontents", "Contents1", QKeySequence(Qt::Key_F1), [this] { Contents1Click(); });
  // The help topics of the items.
  static const std::pair<const char*, std::uint32_t> kContexts[] = {
      {"New1", 105},         {"menuOpen", 106},     {"Close1", 102},          {"menuSave", 118},
      {"menuSaveAs", 117},   {"MenuSaveAll", 116},  {"menuExit", 103},        {"PrjNew1", 112},
      {"PrjClose1", 111},    {"PrintPreview1", 109}, {"Print1", 110},         {"TileHorizontally1", 801},
      {"TileVertically1", 802}, {"Tile1", 803},     {"Contents1", 902}};
  // This runs after the AddCommand calls because the table names items they create, such as Tile1
  // and Contents1. An item left out of the table, such as ArrangAllHorizontally1, has no property
  // and so asks for context 0.
  for (const auto& [name, context] : kContexts) SetHelpContext(MenuAction(name), context);
  setProperty(kHelpContextProperty, kMainFormHelpContext);
  // The form is the filter's parent and deletes it; Qt then drops it from the application. Each
  // call of this method would install another filter, so it should run once per form.
  qApp->installEventFilter(new TMenuHelpFilter(*this));
}

void TfrmMain::Contents1Click() {
  // F1 while one of the window's menus is open asks for the highlighted item.
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      menu != nullptr && MenuOf(*this, menu) && menu->activeAction() != nullptr) {
    Layout().LastHighlighted = menu->activeAction();
    FormHelp();
    return;
  }
  // Reached when no popup is open, when the popup isn't one of this window's menus, or when
  // nothing in it is highlighted.
  Layout().Help.HelpCall(GetHelpFile(), kHelpDisplayToc, 0);
}

void TfrmMain::FormHelp() {
  // LastHighlighted is not cleared here, so a later call without a new highlight asks for the same
  // item again. With none recorded the context is 0.
  const QAction* item = Layout().LastHighlighted;
  const std::uint32_t context = item != nullptr ? item->property(kHelpContextProperty).toUInt() : 0;
  Layout().Help.HelpCall(GetHelpFile(), kHelpContext, context);
}

void TfrmMain::TLayoutState::Arrange(TfrmMain& form, TArrangeKind kind) {
  const std::int32_t slotCount = form.DocumentCount();
  if (slotCount < 2) return;
  TToldanForm* first = nullptr;
  std::int32_t visible = 0;
  // Empty slots are passed over, and hidden windows count as open but not as visible. The first
  // window found, hidden or not, becomes the anchor for the position and is activated below.
  for (std::int32_t i = 0; i < slotCount; ++i)
    if (TToldanForm* window = form.DocumentWindow(i)) {
      if (first == nullptr) first = window;
      if (!window->isHidden()) ++visible;
    }
  if (first == nullptr) return;
  if (kind == TArrangeKind::Tile) {
    ArrangeTop = 0;
    ArrangeLeft = 0;
  } else if (kind == TArrangeKind::TileHorizontally || kind == TArrangeKind::TileVertically) {
    // The origin is kept in the layout state between calls. Tiling with the first window at x 40,
    // y 20 stores left 40 and top 20, and a later Arrang All command, which sets no origin of its
    // own, starts from those values.
    ArrangeTop = first->y();
    ArrangeLeft = first->x();
  }
  const TArrangeArea area{form.width(), form.height(), Docking.DockWidth(), ArrangeTop, ArrangeLeft};
  // The sizes come from the main window's; the document area holds the windows.
  const QSize room = form.GetDocumentArea()->viewport()->size();
  const std::vector<TWindowPlace> places =
      platform::FitIntoArea(ArrangeWindows(kind, slotCount, visible, area), room.width(), room.height());
  if (places.empty()) return;
  form.GetDocumentArea()->setActiveSubWindow(first);
  first->raise();
  // Places are indexed by slot, so an empty slot is skipped without shifting the others: with slot
  // 1 empty, slot 2 still takes places[2].
  for (std::int32_t k = 0; k < slotCount; ++k) {
    TToldanForm* window = form.DocumentWindow(k);
    if (window == nullptr) continue;
    const Qt::WindowFlags buttons = Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    if ((window->windowFlags() & buttons) != buttons) {
      // Changing the window flags hides a widget in Qt, so visibility is noted first and restored
      // afterwards. Windows that were hidden stay hidden.
      const bool shown = !window->isHidden();
      window->setWindowFlags(window->windowFlags() | buttons);
      if (shown) window->show();
    }
    // The maximized and minimized states are cleared before the geometry is set, so that the place
    // applies to a normal window.
    window->setWindowState(window->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    const TWindowPlace& place = places[static_cast<std::size_t>(k)];
    window->setGeometry(place.Left, place.Top, place.Width, place.Height);
  }
  first->Frame().WindowHandle = first;
}

void TfrmMain::TileClick() { Layout().Arrange(*this, TArrangeKind::Tile); }
void TfrmMain::TileHorizontallyClick() { Layout().Arrange(*this, TArrangeKind::TileHorizontally); }
void TfrmMain::TileVerticallyClick() { Layout().Arrange(*this, TArrangeKind::TileVertically); }
void TfrmMain::ArrangAllHorizontally1Click() { Layout().Arrange(*this, TArrangeKind::ArrangeHorizontally); }
void TfrmMain::ArrangAllWindowsVertically1Click() { Layout().Arrange(*this, TArrangeKind::ArrangeVertically); }

}  // namespace schematic
