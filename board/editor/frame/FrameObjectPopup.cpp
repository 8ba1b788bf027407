// The object popup's own commands (widening the selection to the components,
// connections or nets it belongs to, Copy and Cut, Edit FootPrint, Align,
// Remove Connection, UnRoute) and the wiring of every item of the popup to the
// command it runs, with the item's shortcut key.
#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QWidget>

#include <unordered_map>
#include <unordered_set>

#include "board/editor/connectivity/FootprintReplace.h"
#include "board/editor/dialogs/FootprintChooserDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/FigFilter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {

// The owners of the components' designator and comment texts, looked up once
// per command rather than by a walk over the components for each text.
std::unordered_map<const TPCBText*, TPCBComponent*> TextOwners(const TBrevanDatabase& db) {
  // Keys are the addresses of the texts inside the components, so the map holds good just while
  // those components exist and stay in place. A board without the class of all components gives an
  // empty map.
  std::unordered_map<const TPCBText*, TPCBComponent*> owners;
  const TPCBComponentClass* all = db.GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i) {
    TPCBComponent* c = all->GetComponent(i);
    owners.emplace(&c->GetDesignator(), c);
    owners.emplace(&c->GetComment(), c);
  }
  return owners;
}

// Nets are compared by ID, not by address, with a plain walk over the selection.
bool HoldsNet(const TBrevanSelection& s, const TSingleNet* net) {
  for (std::int32_t i = 0; i < s.GetSelectedNetCount(); ++i)
    if (s.GetSelectedNet(i)->GetNetID() == net->GetNetID()) return true;
  return false;
}

// The live track of a segment, via or flying line, when its net (not "No Net"
// for segments) and its track are found.
template <class Figure>
TTrack* TrackOf(const TBrevanDatabase& db, const Figure* figure, TSingleNet** netOut = nullptr) {
  // Net ID 0 is not filtered here; the caller for segments tests it through netOut. That output is
  // set as soon as the net is found, even if the track then is not.
  TSingleNet* net = db.FindNetById(figure->GetNetID());
  if (net == nullptr) return nullptr;
  if (netOut != nullptr) *netOut = net;
  return net->FindTrackByID(figure->GetTrackID());
}

}  // namespace

// ---- widening the selection ----

void TImgBrevanFrame::SelectComponent1Click() {
  // Replaces selected pads, designators and comments with the components that own them, then
  // limits the filter to components. Objects whose owner cannot be found keep their place in the
  // selection.
  if (DocumentReady != 1) return;
  TBrevanSelection& s = *SelectDatabase;
  const TComponentSystem& components = Database->GetComponentSystem();
  // Runs from the end because entries are deleted on the way: removing entry i leaves the lower
  // indexes valid.
  for (std::int32_t i = s.GetSelectedPadCount() - 1; i >= 0; --i) {
    TElecPad* pad = s.GetSelectedPad(i);
    if (pad->GetComponentID() != 0) {
      TPCBComponent* owner = components.FindComponentByID(pad->GetComponentID());
      if (owner == nullptr) continue;  // stays selected
      pad->SetSelected(0);
      owner->SetSelected(1);
      s.DeleteSelectedPad(i);
      s.AddSelectedComponent(owner);
    } else {
      // A pad with component ID 0 belongs to no component, so it is simply dropped from the
      // selection.
      pad->SetSelected(0);
      s.DeleteSelectedPad(i);
    }
  }
  // The owner map walks every component, so it is built just when a text is selected, and then
  // serves both calls of widen.
  if (s.GetSelectedDesignatorCount() > 0 || s.GetSelectedCommentCount() > 0) {
    const auto owners = TextOwners(*Database);
    // One body for designators and comments: get and remove are member functions of the selection
    // and must work on the same list. The count is read before the loop, which stays correct
    // because the walk goes backwards.
    auto widen = [&](std::int32_t count, auto get, auto remove) {
      for (std::int32_t i = count - 1; i >= 0; --i) {
        TPCBText* text = (s.*get)(i);
        const auto found = owners.find(text);
        // A text that belongs to no component is left selected.
        if (found == owners.end()) continue;
        text->SetSelected(0);
        (s.*remove)(i);
        found->second->SetSelected(1);
        s.AddSelectedComponent(found->second);
      }
    };
    widen(s.GetSelectedDesignatorCount(), &TBrevanSelection::GetSelectedDesignator,
          &TBrevanSelection::DeleteSelectedDesignator);
    widen(s.GetSelectedCommentCount(), &TBrevanSelection::GetSelectedComment,
          &TBrevanSelection::DeleteSelectedComment);
  }
  TFigFilter& filter = Database->GetFilter();
  // SelectNothing must come first, or it would switch off the component filter set on the next
  // line.
  filter.SelectNothing();
  filter.SetComponentEn(1);
  RedrawBoard(1);
  // The shortcuts are taken off and installed anew once the selection has reached its final state.
  RemovePopupShortcuts();
  InstallPopupShortcuts();
}

// Adds to the selection each track of the pad's net that has this pad as an end. A null pad, an
// unknown net or net ID 0 adds nothing. The pad itself is not deselected; that is left to the
// caller.
void TImgBrevanFrame::SelectPadConnections(TElecPad* pad) {
  if (pad == nullptr) return;
  TSingleNet* net = Database->FindNetById(pad->GetNetID());
  if (net == nullptr || net->GetNetID() == 0) return;
  TBrevanSelection& s = *SelectDatabase;
  for (std::int32_t i = 0; i < net->GetTrackCount(); ++i) {
    TTrack* track = net->GetTrack(i);
    if (track->GetPadEnd(pad) == 0) continue;
    bool held = false;
    // Checks for the track by address before adding it. A track between two selected pads is met
    // once from each pad but enters the selection a single time.
    for (std::int32_t k = 0; k < s.GetSelectedTrackCount() && !held; ++k) held = s.GetSelectedTrack(k) == track;
    if (held) continue;
    track->SetSelected(1);
    s.AddSelectedTrack(track);
  }
}

// Turns the selection into whole connections. Pads and components give the tracks that end on
// their pads; segments, flying lines and vias give the track they are part of.
void TImgBrevanFrame::SelectPinPair1Click() {
  if (DocumentReady != 1) return;
  TBrevanSelection& s = *SelectDatabase;
  for (std::int32_t i = s.GetSelectedPadCount() - 1; i >= 0; --i) {
    TElecPad* pad = s.GetSelectedPad(i);
    // The tracks are taken before the pad is dropped. The pad leaves the selection even when no
    // track ends on it.
    SelectPadConnections(pad);
    pad->SetSelected(0);
    s.DeleteSelectedPad(i);
  }
  for (std::int32_t i = s.GetSelectedComponentCount() - 1; i >= 0; --i) {
    TPCBComponent* c = s.GetSelectedComponent(i);
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) SelectPadConnections(c->GetPad(p));
    c->SetSelected(0);
    s.DeleteSelectedComponent(i);
  }
  // Filled after the pad and component loops, since those add tracks themselves; an earlier
  // snapshot would miss them and let duplicates in.
  std::unordered_set<const TTrack*> held;
  for (std::int32_t i = 0; i < s.GetSelectedTrackCount(); ++i) held.insert(s.GetSelectedTrack(i));
  auto takeTrack = [&](TTrack* track) {
    // The insertion reports true just for a track not yet held. Three selected segments of one
    // track therefore add it once, while the selected mark is simply set again.
    if (held.insert(track).second) s.AddSelectedTrack(track);
    track->SetSelected(1);
  };
  for (std::int32_t i = s.GetSelectedTrackSegCount() - 1; i >= 0; --i) {
    TTrackSeg* seg = s.GetSelectedTrackSeg(i);
    TSingleNet* net = nullptr;
    TTrack* track = TrackOf(*Database, seg, &net);
    // The null test on track also protects net, which TrackOf fills in before it can return a
    // track. A segment on net ID 0 stays selected as a segment.
    if (track == nullptr || net->GetNetID() == 0) continue;
    seg->SetSelected(0);
    s.DeleteSelectedTrackSeg(i);
    takeTrack(track);
  }
  for (std::int32_t i = s.GetSelectedSigFlyCount() - 1; i >= 0; --i) {
    TSigFly* fly = s.GetSelectedSigFly(i);
    // Unlike segments, flying lines and vias are not tested for net ID 0; finding the net and the
    // track is enough.
    TTrack* track = TrackOf(*Database, fly);
    if (track == nullptr) continue;
    fly->SetSelected(0);
    s.DeleteSelectedSigFly(i);
    takeTrack(track);
  }
  for (std::int32_t i = s.GetSelectedViaCount() - 1; i >= 0; --i) {
    TElecVia* via = s.GetSelectedVia(i);
    TTrack* track = TrackOf(*Database, via);
    if (track == nullptr) continue;
    via->SetSelected(0);
    s.DeleteSelectedVia(i);
    takeTrack(track);
  }
  TFigFilter& filter = Database->GetFilter();
  filter.SelectNothing();
  filter.SetConnectionEn(1);
  RedrawBoard(1);
}

// Adds the pad's net to the selection once. HoldsNet makes repeated calls harmless, which
// SelectNet1Click relies on: a component with four pads on nets 3, 3, 5 and 0 adds nets 3 and 5.
void TImgBrevanFrame::SelectPadNet(TElecPad* pad) {
  if (pad == nullptr || pad->GetNetID() == 0) return;
  TSingleNet* net = Database->FindNetById(pad->GetNetID());
  if (net == nullptr || net->GetNetID() == 0 || HoldsNet(*SelectDatabase, net)) return;
  net->SetSelected(1);
  SelectDatabase->AddSelectedNet(net);
}

// Turns the selection into nets. Pads and components are dropped from it whether or not a net came
// of them, while tracks, segments, flying lines and vias leave it just when their net is newly
// added.
void TImgBrevanFrame::SelectNet1Click() {
  if (DocumentReady != 1) return;
  TBrevanSelection& s = *SelectDatabase;
  for (std::int32_t i = s.GetSelectedPadCount() - 1; i >= 0; --i) {
    TElecPad* pad = s.GetSelectedPad(i);
    SelectPadNet(pad);
    pad->SetSelected(0);
    s.DeleteSelectedPad(i);
  }
  for (std::int32_t i = s.GetSelectedComponentCount() - 1; i >= 0; --i) {
    TPCBComponent* c = s.GetSelectedComponent(i);
    for (std::int32_t p = 0; p < c->GetPadCount(); ++p) SelectPadNet(c->GetPad(p));
    c->SetSelected(0);
    s.DeleteSelectedComponent(i);
  }
  // An object whose net is "No Net", is not found or is selected already stays.
  auto widen = [&](std::int32_t count, auto get, auto remove) {
    // Generic over the figure type: the object needs GetNetID and SetSelected, and both member
    // functions must address the same list.
    for (std::int32_t i = count - 1; i >= 0; --i) {
      auto* object = (s.*get)(i);
      TSingleNet* net = Database->FindNetById(object->GetNetID());
      if (net == nullptr || net->GetNetID() == 0 || HoldsNet(s, net)) continue;
      object->SetSelected(0);
      (s.*remove)(i);
      net->SetSelected(1);
      s.AddSelectedNet(net);
    }
  };
  widen(s.GetSelectedTrackCount(), &TBrevanSelection::GetSelectedTrack, &TBrevanSelection::DeleteSelectedTrack);
  widen(s.GetSelectedTrackSegCount(), &TBrevanSelection::GetSelectedTrackSeg, &TBrevanSelection::DeleteSelectedTrackSeg);
  widen(s.GetSelectedSigFlyCount(), &TBrevanSelection::GetSelectedSigFly, &TBrevanSelection::DeleteSelectedSigFly);
  widen(s.GetSelectedViaCount(), &TBrevanSelection::GetSelectedVia, &TBrevanSelection::DeleteSelectedVia);
  TFigFilter& filter = Database->GetFilter();
  // The filter is emptied before nets are enabled, since the reverse order would leave nets
  // disabled as well.
  filter.SelectNothing();
  filter.SetNetEn(1);
  RedrawBoard(1);
}

// ---- commands run through other parts of the frame or the main window ----

void TImgBrevanFrame::Copy2Click() {
  // Goes through the main window's action, so popup and menu share one implementation. Qt ignores
  // trigger on a disabled action; the popup shortcuts are removed in either case.
  if (Main.MainCopy != nullptr) Main.MainCopy->trigger();
  RemovePopupShortcuts();
}

void TImgBrevanFrame::Cut2Click() {
  if (Main.MainCut != nullptr) Main.MainCut->trigger();
  RemovePopupShortcuts();
}

// Returns null unless the dialog was accepted. The result is used after the dialog is gone, so the
// footprint must belong to something that lives longer than the dialog.
const TFootprint* TImgBrevanFrame::ChooseFootprint() {
  const TFootprint* chosen = nullptr;
  {
    TFrmFootPrintDlg dialog(MainWindowHandle);
    dialog.setWindowTitle("Modify FootPrint");
    dialog.Init(&Database->GetLayerStack(), Filesystem, 0, LanguageName(), 0);
    if (RunDialog(dialog) == QDialog::Accepted) chosen = dialog.GetChosenFootprint();
  }
  // Done after the dialog is destroyed, and on cancel as well as on acceptance.
  BindDrawingContext();
  return chosen;
}

void TImgBrevanFrame::EditFootPrint1Click() {
  if (DocumentReady != 1) return;
  const TFootprint* footprint = ChooseFootprint();
  if (footprint == nullptr) return;
  // Just a result of 1 means the replacement went through. Otherwise the display, the undo log and
  // the popup shortcuts stay untouched.
  if (AskReplaceSelected(Database.get(), SelectDatabase.get(), footprint, EcoLog.get(), AskPadNets) != 1) return;
  RefreshLayerDisplay();
  // The replacement is not recorded: nothing before it can be taken back either.
  UndoLog->Clear();
  RemovePopupShortcuts();
}

void TImgBrevanFrame::Align2Click() { AlignSelectedComponents(0); }

// The shortcuts go after the removal, whether or not a connection was removed.
void TImgBrevanFrame::RemoveConnection1Click() {
  RemoveConnections();
  RemovePopupShortcuts();
}

void TImgBrevanFrame::UnRoute1Click() { UnrouteByKind(3); }

void TImgBrevanFrame::AddViaonSMD1Click() {}

// ---- the popup's items ----

namespace {

struct TObjectPopupEntry {
  const char* Item;
  // Called on the frame itself. Null marks an item that gets its shortcut but no command, as
  // Align1 does.
  void (TImgBrevanFrame::*Command)();
  const char* Key;  // portable text of the shortcut; empty for none
};

// The first column holds the object names of the popup's actions, which ConnectObjectPopup looks
// up. Renaming an action in the menu without changing its row leaves it unconnected, without a
// message.
const TObjectPopupEntry kObjectPopup[] = {
    {"QueryModify1", &TImgBrevanFrame::PopupMenuPropertiesClick, "Ctrl+Q"},
    {"EditFootPrint1", &TImgBrevanFrame::EditFootPrint1Click, ""},
    {"QMTeardrop1", &TImgBrevanFrame::QMTeardrop1Click, ""},
    {"OpenFotrel", &TImgBrevanFrame::OpenFotrelClick, ""},
    {"FindCompInSch1", &TImgBrevanFrame::FindCompInSch1Click, ""},
    {"Delete1", &TImgBrevanFrame::PopupMenuDeleteClick, "Del"},
    {"Copy2", &TImgBrevanFrame::Copy2Click, ""},
    {"Cut2", &TImgBrevanFrame::Cut2Click, ""},
    {"RemoveConnection1", &TImgBrevanFrame::RemoveConnection1Click, ""},
    {"Move1", &TImgBrevanFrame::PopupMenuMoveClick, "Ctrl+E"},
    {"Rotate2", &TImgBrevanFrame::Rotate2Click, "Ctrl+R"},
    {"SpecialLocation1", &TImgBrevanFrame::SpecialLocation1Click, "Shift+R"},
    {"Spin2", &TImgBrevanFrame::Spin2Click, "Ctrl+I"},
    {"FlipSide1", &TImgBrevanFrame::FlipSide1Click, "Ctrl+P"},
    {"Align1", nullptr, "Ctrl+L"},
    {"Align2", &TImgBrevanFrame::Align2Click, ""},
    {"AlignLeft1", &TImgBrevanFrame::PopupMenuLeftClick, ""},
    {"AlignRight1", &TImgBrevanFrame::PopupMenuRightClick, ""},
    {"AlignTop1", &TImgBrevanFrame::PopupMenuTopClick, ""},
    {"AlignBottom1", &TImgBrevanFrame::PopupMenuBottomClick, ""},
    {"Nudge1", &TImgBrevanFrame::Nudge1Click, ""},
    {"Disperse1", &TImgBrevanFrame::Disperse1Click, ""},
    {"ShowRules1", &TImgBrevanFrame::ShowRules1Click, ""},
    {"Route1", &TImgBrevanFrame::Route1Click, "F2"},
    {"DynamicRoute1", &TImgBrevanFrame::DynamicRoute1Click, "F3"},
    {"RouteLoop1", &TImgBrevanFrame::RouteLoop1Click, "Ctrl+J"},
    {"Smooth1", &TImgBrevanFrame::Smooth1Click, ""},
    {"SnakeTrack1", &TImgBrevanFrame::SnakeTrack1Click, ""},
    {"UnRoute1", &TImgBrevanFrame::UnRoute1Click, ""},
    {"Stretch1", &TImgBrevanFrame::Stretch1Click, ""},
    {"Split1", &TImgBrevanFrame::Split1Click, ""},
    {"AddVia2", &TImgBrevanFrame::AddVia2Click, ""},
    {"AddViaonSMD1", &TImgBrevanFrame::AddViaonSMD1Click, ""},
    {"AddTestPoint1", &TImgBrevanFrame::AddTestPoint1Click, ""},
    {"SavetoLibrary1", &TImgBrevanFrame::SavetoLibrary1Click, ""},
    {"SameFootPrint1", &TImgBrevanFrame::SameFootPrint1Click, ""},
    {"SameComment1", &TImgBrevanFrame::SameComment1Click, ""},
    {"SelectComponent1", &TImgBrevanFrame::SelectComponent1Click, ""},
    {"SelectPinPair1", &TImgBrevanFrame::SelectPinPair1Click, "F5"},
    {"SelectNet1", &TImgBrevanFrame::SelectNet1Click, "F6"},
    {"SelecSmartShape", &TImgBrevanFrame::SelecSmartShapeClick, ""},
    {"Turn", &TImgBrevanFrame::TurnClick, ""},
    {"Cancel2", &TImgBrevanFrame::Cancel2Click, "Esc"},
};

// Qt runs none of several actions that share a key; the suite's menus run the
// first one. The filter sits on one action and takes Qt's ambiguous call to it.
class TAmbiguousShortcutFilter : public QObject {
 public:
  // The action is also the parent, so Qt deletes the filter together with it and the stored
  // pointer does not outlive its target.
  explicit TAmbiguousShortcutFilter(QAction* action) : QObject(action), Action(action) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false hands the event on to Qt, so an unambiguous shortcut triggers the action in
    // the usual way.
    if (watched != Action || event->type() != QEvent::Shortcut) return false;
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    if (!shortcut->isAmbiguous()) return false;
    QWidget* window = nullptr;
    // Takes the window of the first widget the action is attached to. With no such widget the
    // window stays null, and RunFirstShortcutOwner is left with the fallback.
    for (QObject* object : Action->associatedObjects())
      if (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr && window == nullptr) window = widget->window();
    RunFirstShortcutOwner(window, shortcut->key(), Action);
    // Consumes the event, so Qt does nothing further with a key already handled here.
    return true;
  }

 private:
  QAction* Action;
};

// Gathers the actions carrying the key, in menu order and depth first: the contents of a submenu
// come before the action that opens it. The list is appended to, so one list can collect from
// several sources.
void CollectKeyOwners(const QList<QAction*>& actions, const QKeySequence& key, QList<QAction*>& owners) {
  for (QAction* action : actions) {
    if (action->menu() != nullptr) CollectKeyOwners(action->menu()->actions(), key, owners);
    // Hidden actions are passed over, though their submenus have been searched by then. An action
    // reachable by two routes is listed once. Disabled ones are kept, because
    // RunFirstShortcutOwner skips them itself.
    if (!action->isVisible() || !action->shortcuts().contains(key) || owners.contains(action)) continue;
    owners.append(action);
  }
}

}  // namespace

// Meant to run once per popup: a second call would connect each command again, and one click would
// then run it twice.
void TImgBrevanFrame::ConnectObjectPopup() {
  if (!Fig2OprateMenu) return;
  for (const TObjectPopupEntry& entry : kObjectPopup) {
    QAction* action = Fig2OprateMenu->findChild<QAction*>(QString::fromLatin1(entry.Item));
    // An entry the popup has no action for is skipped, so the table may name more items than the
    // menu holds.
    if (action == nullptr) continue;
    if (entry.Key[0] != '\0') action->setShortcut(QKeySequence(QString::fromLatin1(entry.Key)));
    if (entry.Command != nullptr) {
      // Copied to a local so that the lambda captures the member pointer by value and not the
      // table entry.
      const auto command = entry.Command;
      // The action is the context object, so the connection ends with it. The frame is captured as
      // a plain pointer and must live as long as the action can fire. The prompt and the screen
      // are brought up to date after the command, when its effects are in place.
      QObject::connect(action, &QAction::triggered, action, [this, command] {
        (this->*command)();
        ShowPickPrompt();
        SettleScreen();
      });
    }
    // Applied to items without a key in the table too, so a shortcut given to them elsewhere is
    // covered.
    ResolveAmbiguousShortcut(action);
  }
}

void ResolveAmbiguousShortcut(QAction* action) {
  if (action == nullptr || action->findChild<TAmbiguousShortcutFilter*>() != nullptr) return;
  // The action owns the filter as its parent, so nobody has to delete it.
  action->installEventFilter(new TAmbiguousShortcutFilter(action));
}

// Finds who answers a shared key. The menu bar's actions come first, then those attached to the
// window itself, and the first enabled one runs. A null window, or one that is no main window,
// just shortens the search.
void RunFirstShortcutOwner(QWidget* window, const QKeySequence& key, QAction* fallback) {
  QList<QAction*> owners;
  if (auto* main = qobject_cast<QMainWindow*>(window); main != nullptr && main->menuWidget() != nullptr)
    CollectKeyOwners(main->menuWidget()->actions(), key, owners);
  if (window != nullptr) CollectKeyOwners(window->actions(), key, owners);
  for (QAction* action : owners) {
    // If a menu item and a window action share Del and the menu item is disabled, the window
    // action runs.
    if (!action->isEnabled()) continue;
    action->trigger();
    return;
  }
  // Reached when no enabled owner was found. The caller's own action then runs, provided it is
  // enabled.
  if (fallback != nullptr && fallback->isEnabled()) fallback->trigger();
}

}  // namespace board
