// Small operations the main window and the tools call: the tool bytes, showing
// or hiding every designator or comment (one undo group), Remove All Nets, the
// unroute and remove-connection pick modes, dropping the selection before a
// tool starts, and the main window's edit commands kept in step with the
// selection and the clipboard.

#include <QAction>

#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"

namespace board {

namespace {

// A null action is skipped, so callers can pass their whole list of commands without testing each
// one.
void Enable(QAction* action, bool enabled) {
  if (action != nullptr) action->setEnabled(enabled);
}

}  // namespace

bool TImgBrevanFrame::IsIdle() const { return PlaceTool == 0 && EditTool == 0; }

// Afterwards IsIdle() holds. Only the two tool bytes and the cursor shape are reset: the pick
// filter, the selection and ConnectionTrack stay as they were, so a tool that changed those needs
// its own way out, as CancelConnectionTool has.
void TImgBrevanFrame::StopTools() {
  PlaceTool = 0;
  EditTool = 0;
  SetCanvasCursor(0);
}

// The components with an id whose flag (designator 1, comment 0) equals `show`
// turn it over, each recorded with the number of them as its group.
void TImgBrevanFrame::SetAllComponentTextsShown(std::uint8_t show, std::uint8_t designator) {
  if (Database == nullptr) return;
  const TPCBsystemColor& colours = Database->GetSystemColor();
  // While the board's colour settings do not show this kind of text, the flags of the single
  // components are left alone and nothing is redrawn.
  if ((designator == 1 ? colours.GetDesignatorShow() : colours.GetCommentShow()) != 1) return;
  const TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  // The components are collected first and changed in a second pass, because each undo record
  // carries the size of the whole group, which is known only when the count is complete.
  std::vector<TPCBComponent*> turned;
  for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i) {
    TPCBComponent* c = all->GetComponent(i);
    if (c == nullptr || c->GetID() == 0) continue;
    const std::uint8_t hidden = designator == 1 ? c->GetDesignatorHidden() : c->GetCommentHidden();
    // The flag says hidden while `show` says shown, so equal values mean the component is in the
    // wrong state. With show 1, a flag of 1 is turned to 0 and a flag of 0 is left alone; if 3 of
    // 10 components are hidden, 3 records with group 3 are made.
    if (hidden == show) turned.push_back(c);
  }
  const auto group = static_cast<std::int32_t>(turned.size());
  for (TPCBComponent* c : turned) {
    if (designator == 1) {
      // The record takes the old flag, so it has to come before the setter.
      UndoLog->RecordDesignatorHidden(c->GetID(), c->GetDesignatorHidden(), group);
      c->SetDesignatorHidden(c->GetDesignatorHidden() == 0 ? 1 : 0);
    } else {
      UndoLog->RecordCommentHidden(c->GetID(), c->GetCommentHidden(), group);
      c->SetCommentHidden(c->GetCommentHidden() == 0 ? 1 : 0);
    }
  }
  // When no component had to change, the board is not marked modified, but it is still redrawn and
  // the texts are measured again.
  if (group > 0) Database->SetModified(1);
  RefreshLayerDisplay();
  UpdateComponentTextOutlines(designator == 1 ? 1 : 2);
}

void TImgBrevanFrame::SetAllDesignatorsShown(std::uint8_t show) { SetAllComponentTextsShown(show, 1); }

void TImgBrevanFrame::SetAllCommentsShown(std::uint8_t show) { SetAllComponentTextsShown(show, 0); }

// Kind 1 measures the designators, 2 the comments and 0 both. Hidden texts are skipped, so a text
// just turned visible must have its flag changed before this call, as SetAllComponentTextsShown
// does. Free pads are updated whatever the kind.
void TImgBrevanFrame::UpdateComponentTextOutlines(std::uint8_t kind) {
  if (Database == nullptr) return;
  const TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; all != nullptr && i < all->GetComponentCount(); ++i) {
    TPCBComponent* c = all->GetComponent(i);
    if (c == nullptr) continue;
    if (c->GetID() == 0) {
      // The holder of the free pads has no texts of its own.
      for (std::int32_t p = 0; p < c->GetPadCount(); ++p)
        if (TElecPad* pad = c->GetPad(p)) pad->UpdateOutline();
      continue;
    }
    if ((kind == 0 || kind == 1) && c->GetDesignatorHidden() == 0) MeasureText(&c->GetDesignator());
    if ((kind == 0 || kind == 2) && c->GetCommentHidden() == 0) MeasureText(&c->GetComment());
  }
}

// Mode 1 clears the nets at once; any other value only arms the tool that removes the connection
// picked next.
void TImgBrevanFrame::RemoveNets(std::uint8_t mode) {
  if (DocumentReady != 1) return;
  if (mode != 1) {
    EditTool = RemoveConnectionPick;
    TFigFilter& filter = Database->GetFilter();
    filter.SelectNothing();
    filter.SetConnectionEn(1);
    SetCanvasCursor(kCursorNone);
    return;
  }
  TNetSystem& nets = Database->GetNetSystem();
  // The user's net classes let go of their nets before the nets themselves are deleted below, so
  // no class is left listing an id that is gone. Class 0 is passed over here.
  for (std::int32_t i = 0; i < nets.GetClassCount(); ++i)
    if (TNetClass* c = nets.GetClass(i); c != nullptr && c->GetID() != 0) c->ClearNetList();
  if (TNetClass* all = nets.AllNets()) {
    // Counted down because each deletion shortens the list. Net 0, "No Net", stays: the connection
    // tool looks it up as the net that unconnected pads belong to.
    for (std::int32_t i = all->GetNetCount() - 1; i >= 0; --i) {
      const TSingleNet* net = all->GetNet(i);
      if (net != nullptr && net->GetNetID() >= 1) all->DeleteNetByID(net->GetNetID());
    }
  }
  Database->SetModified(1);
  RefreshLayerDisplay();
}

void TImgBrevanFrame::UnrouteAll() {
  if (DocumentReady == 1) UnrouteByKind(1);
}

// `kind` is the filter setter for the one sort of object this tool may pick. Everything is
// switched off before it is called, so a click cannot pick anything else.
void TImgBrevanFrame::StartUnroutePick(std::uint8_t tool, void (TFigFilter::*kind)(std::uint8_t)) {
  if (DocumentReady != 1) return;
  PlaceTool = 0;
  EditTool = tool;
  GrabHandle = 0;
  SetCanvasCursor(kCursorNone);
  TFigFilter& filter = Database->GetFilter();
  filter.SelectNothing();
  (filter.*kind)(1);
}

void TImgBrevanFrame::StartUnrouteNet() { StartUnroutePick(UnrouteNetPick, &TFigFilter::SetNetEn); }
void TImgBrevanFrame::StartUnrouteConnection() {
  StartUnroutePick(UnrouteConnectionPick, &TFigFilter::SetConnectionEn);
}
void TImgBrevanFrame::StartUnrouteComponent() {
  StartUnroutePick(UnrouteComponentPick, &TFigFilter::SetComponentEn);
}

void TImgBrevanFrame::UpdateEditCommands() {
  const TBrevanSelection& sel = *SelectDatabase;
  const std::int32_t count = sel.GetObjectCount();
  const bool any = count > 0;
  // Equal counts mean that nothing but components is selected: 3 components give 3 == 3, while 3
  // components and a track give 4 against 3 and turn interactive placement off.
  const bool componentsOnly = any && count == sel.GetSelectedComponentCount();
  for (QAction* a : {Main.MainCopy, Main.MainCut, Main.MainDelete, Main.MainCutButton, Main.MainCopyButton,
                     Main.MainPasteArrayButton})
    Enable(a, any);
  // Aligning needs at least two objects.
  Enable(Main.MainAlign, count > 1);
  Enable(Main.MainInteractivePlacement, componentsOnly);
  Enable(Main.MainInteractivePlacementButton, componentsOnly);
  const bool clipboard = ClipboardDatabase != nullptr && ClipboardDatabase->GetObjectCount() > 0;
  for (QAction* a : {Main.MainPaste, Main.MainPasteArray, Main.MainPasteButton}) Enable(a, clipboard);
}

void TImgBrevanFrame::UpdateUndoCommands() {
  // Without an undo log both directions are disabled.
  const bool undo = UndoLog != nullptr && UndoLog->GetCanUndo();
  const bool redo = UndoLog != nullptr && UndoLog->GetCanRedo();
  Enable(Main.MainUndo, undo);
  Enable(Main.MainUndoButton, undo);
  Enable(Main.MainRedo, redo);
  Enable(Main.MainRedoButton, redo);
}

void TImgBrevanFrame::PickHook() {}

}  // namespace board
