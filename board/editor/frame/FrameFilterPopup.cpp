// The selection filter popup (shown with nothing selected and no tool running):
// each item sets the document's pick filter in one step. Also the main
// window's flying-line picks and Show All / Hide All of the flying lines.

#include <QAction>
#include <QMenu>

#include <utility>

#include "board/editor/dialogs/SelectionFilterDialog.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/display/FigFilter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"

namespace board {

namespace {

// The filter with every kind off, then the given kinds on.
template <class... Setters>
void OnlyKinds(TFigFilter& filter, Setters... setters) {
  // Clearing comes first so that kinds left on by an earlier choice don't survive. The fold then
  // calls the setters from left to right, each with 1: the traces-and-pads item passes two
  // setters, so exactly those two calls follow the clear.
  filter.SelectNothing();
  (..., (filter.*setters)(1));
}

// The six planar kinds off, then the given one on; the other kinds keep theirs.
void OnlyPlanar(TFigFilter& filter, void (TPlanarFilter::*setter)(std::uint8_t)) {
  // The setter belongs to TPlanarFilter but is applied to a TFigFilter, which works because the
  // latter derives from it. Choices therefore combine: nets picked first and arcs next leaves nets
  // on, with arc as the one planar kind.
  filter.DisableAll();
  (filter.*setter)(1);
}

}  // namespace

// The one-line handlers from here on change only the filter. The prompt and the screen are brought
// up to date by the menu connection below, so a direct call to a handler skips both.
void TImgBrevanFrame::SelectAnythingClick() { Database->GetFilter().SelectAnything(); }
void TImgBrevanFrame::SelectComponents1Click() { OnlyKinds(Database->GetFilter(), &TFigFilter::SetComponentEn); }
void TImgBrevanFrame::SelectNets1Click() { OnlyKinds(Database->GetFilter(), &TFigFilter::SetNetEn); }
void TImgBrevanFrame::SelectConnectionClick() { OnlyKinds(Database->GetFilter(), &TFigFilter::SetConnectionEn); }
void TImgBrevanFrame::SelectTracesPadsSigfly1Click() {
  OnlyKinds(Database->GetFilter(), &TFigFilter::SetPadEn, &TFigFilter::SetTraceEn, &TFigFilter::SetSigFlyEn);
}
void TImgBrevanFrame::SelectTracesPads1Click() {
  OnlyKinds(Database->GetFilter(), &TFigFilter::SetPadEn, &TFigFilter::SetTraceEn);
}
void TImgBrevanFrame::SelectSigfliesPads1Click() {
  OnlyKinds(Database->GetFilter(), &TFigFilter::SetPadEn, &TFigFilter::SetSigFlyEn);
}
void TImgBrevanFrame::SelectPadsViasTraces1Click() {
  OnlyKinds(Database->GetFilter(), &TFigFilter::SetPadEn, &TFigFilter::SetViaEn, &TFigFilter::SetTraceEn);
}
void TImgBrevanFrame::SelectDimension1Click() { OnlyKinds(Database->GetFilter(), &TFigFilter::SetDimensionEn); }
void TImgBrevanFrame::SelectCopper1Click() { OnlyKinds(Database->GetFilter(), &TFigFilter::SetCopperEn); }
void TImgBrevanFrame::SelectKeepout1Click() { OnlyKinds(Database->GetFilter(), &TFigFilter::SetKeepoutEn); }

void TImgBrevanFrame::SelAll1Click() {
  TFigFilter& filter = Database->GetFilter();
  // The order matters: clearing after EnableAll would switch its kinds off again.
  filter.SelectNothing();
  filter.EnableAll();
}
void TImgBrevanFrame::SelArc1Click() { OnlyPlanar(Database->GetFilter(), &TPlanarFilter::SetArc); }
void TImgBrevanFrame::SelText1Click() { OnlyPlanar(Database->GetFilter(), &TPlanarFilter::SetText); }
void TImgBrevanFrame::Selline1Click() { OnlyPlanar(Database->GetFilter(), &TPlanarFilter::SetLine); }
void TImgBrevanFrame::SelCircle1Click() { OnlyPlanar(Database->GetFilter(), &TPlanarFilter::SetCircle); }
void TImgBrevanFrame::Selfill1Click() { OnlyPlanar(Database->GetFilter(), &TPlanarFilter::SetRectangle); }
void TImgBrevanFrame::SelPolygon1Click() { OnlyPlanar(Database->GetFilter(), &TPlanarFilter::SetPolygon); }

void TImgBrevanFrame::Filter1Click() {
  if (DocumentReady != 1) return;
  TFilterDialog dialog(MainWindowHandle);
  // The dialog receives a pointer to the document's own filter, not a copy. It is a local object,
  // so that pointer is gone when the method returns.
  dialog.Init(&Database->GetFilter(), LanguageName());
  RunDialog(dialog);
}

void TImgBrevanFrame::SelectAll1Click() { SelectAllCommand(); }

// Needs the menu and its actions to exist already; without a menu it does nothing. Call it once
// per menu, since a second call would add a second connection and run each handler twice per
// click.
void TImgBrevanFrame::ConnectSelFilterMenu() {
  if (!SelFilterMenu) return;
  using Handler = void (TImgBrevanFrame::*)();
  static const std::pair<const char*, Handler> kItems[] = {
      {"SelectAnything", &TImgBrevanFrame::SelectAnythingClick},
      {"SelectComponents1", &TImgBrevanFrame::SelectComponents1Click},
      {"SelectNets1", &TImgBrevanFrame::SelectNets1Click},
      {"SelectConnection", &TImgBrevanFrame::SelectConnectionClick},
      {"SelectTracesPadsSigfly1", &TImgBrevanFrame::SelectTracesPadsSigfly1Click},
      {"SelectTracesPads1", &TImgBrevanFrame::SelectTracesPads1Click},
      {"SelectSigfliesPads1", &TImgBrevanFrame::SelectSigfliesPads1Click},
      {"SelectPadsViasTraces1", &TImgBrevanFrame::SelectPadsViasTraces1Click},
      {"SelAll1", &TImgBrevanFrame::SelAll1Click},
      {"SelArc1", &TImgBrevanFrame::SelArc1Click},
      {"SelText1", &TImgBrevanFrame::SelText1Click},
      {"Selline1", &TImgBrevanFrame::Selline1Click},
      {"SelCircle1", &TImgBrevanFrame::SelCircle1Click},
      {"Selfill1", &TImgBrevanFrame::Selfill1Click},
      {"SelPolygon1", &TImgBrevanFrame::SelPolygon1Click},
      {"SelectDimension1", &TImgBrevanFrame::SelectDimension1Click},
      {"SelectCopper1", &TImgBrevanFrame::SelectCopper1Click},
      {"SelectKeepout1", &TImgBrevanFrame::SelectKeepout1Click},
      {"Filter1", &TImgBrevanFrame::Filter1Click},
      {"SelectAll1", &TImgBrevanFrame::SelectAll1Click},
      {"Cancel3", &TImgBrevanFrame::Cancel3Click},
  };
  for (const auto& [name, handler] : kItems) {
    // The table's names must equal the actions' object names exactly. The search is recursive, so
    // actions in submenus are found too.
    QAction* action = SelFilterMenu->findChild<QAction*>(QString::fromLatin1(name));
    // A name with no action is passed over silently, so a misspelt entry shows up only as a menu
    // item that does nothing.
    if (action == nullptr) continue;
    // The menu is the connection's context object, so the connection ends with the menu. The frame
    // is captured as a bare pointer and must live as long as the menu can fire. The handler is
    // copied into the lambda because it has to outlast this loop.
    QObject::connect(action, &QAction::triggered, SelFilterMenu.get(), [this, h = handler] {
      (this->*h)();
      ShowPickPrompt();
      SettleScreen();
    });
  }
}

// ---- flying-line picks ----

void TImgBrevanFrame::BeginFlyLinePick(std::uint8_t tool, void (TFigFilter::*kind)(std::uint8_t)) {
  if (DocumentReady != 1) return;
  // A placing tool under way ends first: Escape would step back its stages and leave the pick armed.
  if (PlaceTool != 0) CancelCurrentTool();
  // Set after the cancel, so that ending the old tool cannot overwrite the new pick.
  EditTool = tool;
  TFigFilter& filter = Database->GetFilter();
  // The pick replaces the user's filter choice; the previous one is not saved here.
  filter.SelectNothing();
  (filter.*kind)(1);
  SetCanvasCursor(kCursorNone);
}

// Showing and hiding share a filter kind, so only the EditTool value tells the two picks apart.
void TImgBrevanFrame::BeginShowNetPick() { BeginFlyLinePick(ShowNetPick, &TFigFilter::SetNetEn); }
void TImgBrevanFrame::BeginShowComponentNetsPick() {
  BeginFlyLinePick(ShowComponentNetsPick, &TFigFilter::SetComponentEn);
}
void TImgBrevanFrame::BeginHideNetPick() { BeginFlyLinePick(HideNetPick, &TFigFilter::SetNetEn); }
void TImgBrevanFrame::BeginHideComponentNetsPick() {
  BeginFlyLinePick(HideComponentNetsPick, &TFigFilter::SetComponentEn);
}

void TImgBrevanFrame::ShowAllFlyLines(std::uint8_t show) {
  if (DocumentReady != 1) return;
  const TNetClass* all = Database->GetNetSystem().AllNets();
  if (all == nullptr) return;
  for (std::int32_t i = 0; i < all->GetNetCount(); ++i) {
    TSingleNet* net = all->GetNet(i);
    // Show lets the net's own rules decide again: lines joined through copper stay hidden.
    if (net != nullptr && net->GetNetID() != 0) net->SetFlyLinesVisible(show, 1);
  }
  // One redraw after the loop serves all the nets.
  RedrawBoard(1);
}

}  // namespace board
