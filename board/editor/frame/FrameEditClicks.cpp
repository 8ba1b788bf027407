// The click steps of the pick tools that have no command file of their own:
// the pick with its chooser, change, show and hide flying lines, unroute, set
// origin and rotate about a point.

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/CursorCross.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

std::int32_t PickedOfKind(const TBrevanSelection& sel, TImgBrevanFrame::TPickKind kind) {
  switch (kind) {
    case TImgBrevanFrame::PickNets: return sel.GetSelectedNetCount();
    case TImgBrevanFrame::PickComponents: return sel.GetSelectedComponentCount();
    case TImgBrevanFrame::PickTracks: return sel.GetSelectedTrackCount();
    default: return sel.GetObjectCount();
  }
}

}  // namespace

std::int32_t TImgBrevanFrame::PickWithChooser(TPickKind kind) {
  PickAtCursor(0, 1);
  if (PickedOfKind(*SelectDatabase, kind) > 1) ChooseAmongPicked(0);
  return PickedOfKind(*SelectDatabase, kind);
}

void TImgBrevanFrame::DeselectAndEmpty() {
  SelectDatabase->SetSelectionState(0, Database->GetNetSystem().AllNets());
  SelectDatabase->ClearLists(0);
}

void TImgBrevanFrame::ChangeClick() {
  PickAtCursor(0, 1);
  const std::int32_t count = SelectDatabase->GetObjectCount();
  if (count == 0) return;
  if (count > 1) ChooseAmongPicked(0);
  PopupMenuPropertiesClick();
  DeselectAndEmpty();
  // The tool stays armed for the next click, and the pointer stays hidden: the
  // cross-hair shows again where it was, or nothing on the canvas would show it.
  if (Cursor) {
    Cursor->Erase();
    if (EditTool == ChangePick && GetCanvasCursor() == kCursorNone) Cursor->Draw(&WindowCanvas(), View.get());
  }
}

void TImgBrevanFrame::ShowHideFlyLines(std::uint8_t nets, std::uint8_t show) {
  TBrevanSelection& sel = *SelectDatabase;
  if (nets == 1) {
    for (std::int32_t i = 0; i < sel.GetSelectedNetCount(); ++i)
      if (TSingleNet* net = sel.GetSelectedNet(i); net != nullptr && net->GetNetID() != 0)
        net->SetFlyLinesVisible(show, 1);
  } else {
    for (std::int32_t i = 0; i < sel.GetSelectedComponentCount(); ++i) {
      const TPCBComponent* c = sel.GetSelectedComponent(i);
      for (std::int32_t p = 0; p < c->GetPadCount(); ++p) {
        const TElecPad* pad = c->GetPad(p);
        if (pad == nullptr || pad->GetNetID() == 0) continue;
        if (TSingleNet* net = Database->FindNetById(pad->GetNetID())) net->SetFlyLinesVisible(show, 1);
      }
    }
  }
  sel.SetSelectionState(0, Database->GetNetSystem().AllNets());
  RedrawBoard(1);
  sel.ClearLists(0);
}

void TImgBrevanFrame::UnrouteByKind(std::uint8_t kind) {
  // The document's filter stays as the pick mode set it: the mode keeps
  // running, and its next click picks by the same filter.
  TBrevanSelection& sel = *SelectDatabase;
  if (kind == 1) {
    DeselectAndEmpty();
    if (const TNetClass* all = Database->GetNetSystem().AllNets())
      for (std::int32_t i = 0; i < all->GetNetCount(); ++i)
        if (TSingleNet* net = all->GetNet(i); net != nullptr && net->GetNetID() != 0) sel.AddSelectedNet(net);
  } else if (kind == 3) {
    for (std::int32_t i = sel.GetSelectedComponentCount() - 1; i >= 0; --i) {
      TPCBComponent* c = sel.GetSelectedComponent(i);
      for (std::int32_t p = 0; p < c->GetPadCount(); ++p) {
        const TElecPad* pad = c->GetPad(p);
        if (pad == nullptr || pad->GetNetID() == 0) continue;
        TSingleNet* net = Database->FindNetById(pad->GetNetID());
        if (net == nullptr) continue;
        // A track is listed once, by its net and track id.
        for (std::int32_t t = 0; t < net->GetTrackCount(); ++t)
          if (TTrack* track = net->GetTrack(t); track != nullptr && track->GetPadEnd(pad) != 0)
            sel.AddSelectedTrack(track);
      }
      c->SetSelected(0);
      sel.DeleteSelectedComponent(i);
    }
  }
  DeleteSelection();
  DeselectAndEmpty();
  RedrawBoard(1);
}

void TImgBrevanFrame::SetOriginClick() {
  TPoint p = CursorPoint;
  // On a pad the origin goes to the pad's centre.
  if (const TNetClass* all = Database->GetNetSystem().AllNets()) {
    bool found = false;
    for (std::int32_t i = 0; i < all->GetNetCount() && !found; ++i) {
      const TSingleNet* net = all->GetNet(i);
      for (std::int32_t k = 0; net != nullptr && k < net->GetPadCount(); ++k) {
        const TElecPad* pad = net->GetPad(k);
        if (pad != nullptr && pad->HitTest(p, 0)) {
          p = pad->GetPosition();
          found = true;
          break;
        }
      }
    }
  }
  SetOrigin(p);
  RemovePopupShortcuts();
  if (Cursor) Cursor->Erase();
  SetCanvasCursor(0);
  EditTool = 0;
}

void TImgBrevanFrame::RotateAboutPointClick() {
  const TBrevanSelection& sel = *SelectDatabase;
  const std::int32_t count = sel.GetObjectCount();
  if (count == 0 || count != sel.GetSelectedComponentCount()) return;
  // The commit of the turn ends the tool.
  EndEditToolAfterCommit = 1;
  EraseSelectionImage(0);
  // The turn prepares the online check itself.
  RotateComponentsByStep(1, CursorPoint.X, CursorPoint.Y);
}

}  // namespace board
