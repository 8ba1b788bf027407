// Copy and cut of the selection into the program's shared clipboard, with or
// without the connections between copied components, and the turn of a
// floating paste.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/pads/Pad.h"

namespace board {

namespace {

// A pad as (component id, pad id): the identity of a board pad.
std::uint64_t PadKey(const TElecPad* pad) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pad->GetComponentID())) << 32) |
         static_cast<std::uint32_t>(pad->GetPadID());
}

std::uint64_t TrackKey(const TTrack* track) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(track->GetNetID())) << 32) |
         static_cast<std::uint32_t>(track->GetTrackID());
}

// Designators compare without regard to letter case.
std::string FoldCase(const std::string& text) {
  std::string folded = text;
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

constexpr const char* kNothingCopied =
    "Nothing copied: a component's pads go with their component (select the component to copy it)";
constexpr const char* kNothingCopyable =
    "Nothing copied: tracks, vias and flying lines are not copied (select components, free pads, shapes, texts or "
    "dimensions)";

}  // namespace

void TImgBrevanFrame::CopySelection(std::uint8_t withConnections) {
  if (DocumentReady != 1 || ClipboardDatabase == nullptr || SelectDatabase->GetObjectCount() == 0) return;
  // The clipboard copies a component's pads only with their component: it
  // keeps what it held, and no reference click follows.
  if (SelectionIsOnlyComponentPads()) {
    PressNotice = kNothingCopied;
    UpdateHoverText();
    return;
  }
  // A selection the clipboard takes nothing of (routed objects, a component's
  // pads) would empty it and ask for a reference point of nothing.
  if (!SelectionHasCopyable(withConnections)) {
    PressNotice = kNothingCopyable;
    UpdateHoverText();
    return;
  }
  TakeSelectionIntoClipboard(withConnections);
}

void TImgBrevanFrame::TakeSelectionIntoClipboard(std::uint8_t withConnections) {
  if (DocumentReady != 1 || ClipboardDatabase == nullptr || SelectDatabase->GetObjectCount() == 0) return;
  ClipboardDatabase->FreeObjects();
  CopySelectionToClipboard(withConnections);
  Database->SetModified(1);
  if (withConnections == 1) return;
  GetDatabaseCentre(*ClipboardDatabase, ClipboardReference);
  SelectDatabase->DrawSelection(1);
  SelectDatabase->DrawSelection(0);
  SetCanvasCursor(-1);
  EditTool = PickCopyReference;
}

bool TImgBrevanFrame::SelectionHasCopyable(std::uint8_t withConnections) const {
  const TBrevanSelection& sel = *SelectDatabase;
  // With connections only a selection of components alone is copied.
  if (withConnections == 1)
    return sel.GetSelectedComponentCount() > 0 && sel.GetObjectCount() == sel.GetSelectedComponentCount();
  if (sel.GetSelectedComponentCount() > 0 || sel.GetPlanarSystem().GetObjectCount() > 0 ||
      sel.GetDimensionSystem().GetObjectCount() > 0)
    return true;
  for (std::int32_t i = 0; i < sel.GetSelectedPadCount(); ++i)
    if (sel.GetSelectedPad(i)->GetComponentID() == 0) return true;
  return false;
}

void TImgBrevanFrame::CutSelection() {
  if (DocumentReady != 1 || ClipboardDatabase == nullptr) return;
  // Nothing would be cut: the delete says why, and the clipboard stays.
  if (SelectionIsOnlyComponentPads()) {
    DeleteSelection();
    return;
  }
  if (!ConfirmLockedSelection()) return;
  ClipboardDatabase->FreeObjects();
  TakeSelectionIntoClipboard(0);
  DeleteSelection();
}

// The routed objects of the selection leave it (they are never copied) and are
// drawn again in their nets' colours; components, pads, primitives and
// dimensions stay selected.
static void DropRoutedSelection(TBrevanSelection& sel, bool& dropped) {
  for (std::int32_t i = sel.GetSelectedNetCount() - 1; i >= 0; --i) {
    sel.GetSelectedNet(i)->SetSelected(0);
    sel.DeleteSelectedNet(i);
    dropped = true;
  }
  for (std::int32_t i = sel.GetSelectedTrackCount() - 1; i >= 0; --i) {
    sel.GetSelectedTrack(i)->SetSelected(0);
    sel.DeleteSelectedTrack(i);
    dropped = true;
  }
  for (std::int32_t i = sel.GetSelectedTrackSegCount() - 1; i >= 0; --i) {
    sel.GetSelectedTrackSeg(i)->SetSelected(0);
    sel.DeleteSelectedTrackSeg(i);
    dropped = true;
  }
  for (std::int32_t i = sel.GetSelectedViaCount() - 1; i >= 0; --i) {
    sel.GetSelectedVia(i)->SetSelected(0);
    sel.DeleteSelectedVia(i);
    dropped = true;
  }
  for (std::int32_t i = sel.GetSelectedSigFlyCount() - 1; i >= 0; --i) {
    sel.GetSelectedSigFly(i)->SetSelected(0);
    sel.DeleteSelectedSigFly(i);
    dropped = true;
  }
}

// The clipboard's components take footprints of the clipboard's own library, so
// that a paste still finds them after the source board was closed.
static void BindClipboardFootprints(TBrevanDatabase& clipboard) {
  TFotrelDatabase& library = clipboard.GetFootprintLibrary();
  std::unordered_map<const TFootprint*, std::int32_t> ids;
  for (std::int32_t i = 0; i < clipboard.GetSelectedComponentCount(); ++i) {
    TPCBComponent* component = clipboard.GetSelectedComponent(i);
    const TFootprint* footprint = component->GetFootprint();
    if (footprint == nullptr || component->GetLibDatabase() == &library) continue;
    auto found = ids.find(footprint);
    if (found == ids.end()) found = ids.emplace(footprint, library.AddOrFindFootprint(footprint)).first;
    // Pads keep their nets across the rebinding.
    std::vector<std::pair<std::int32_t, std::string>> nets;
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p)
      nets.emplace_back(component->GetPad(p)->GetNetID(), component->GetPad(p)->GetNetName());
    component->SetLibDatabase(&library);
    component->SetFootprintID(found->second);
    for (std::int32_t p = 0; p < component->GetPadCount() && p < static_cast<std::int32_t>(nets.size()); ++p) {
      component->GetPad(p)->SetNetID(nets[static_cast<std::size_t>(p)].first);
      component->GetPad(p)->SetNetName(nets[static_cast<std::size_t>(p)].second);
    }
  }
}

void TImgBrevanFrame::CopySelectionToClipboard(std::uint8_t withConnections) {
  if (ClipboardDatabase == nullptr || SelectDatabase->GetObjectCount() == 0) return;
  ClipboardDatabase->SetDocumentFolder(Database->GetDocumentFolder());
  ClipboardDatabase->SetDocumentName(Database->GetDocumentName());
  if (withConnections == 1) {
    if (SelectDatabase->GetObjectCount() == SelectDatabase->GetSelectedComponentCount())
      CopyComponentsWithConnections();
    return;
  }
  bool dropped = false;
  DropRoutedSelection(*SelectDatabase, dropped);
  if (dropped) RedrawBoard(1);
  ClipboardDatabase->CopySelection(*SelectDatabase);
  BindClipboardFootprints(*ClipboardDatabase);
}

void TImgBrevanFrame::SpinClipboardStep() {
  if (ClipboardDatabase == nullptr || ClipboardDatabase->GetObjectCount() == 0) return;
  const double step = PCBiniData != nullptr ? PCBiniData->GetRotationStep() / 10000.0 : 90.0;
  SpinAngle += step;
  if (SpinAngle >= 360.0) SpinAngle -= 360.0;
  Database->SetModified(1);
  if (MoveBox && MoveBox->GetActive() != 0) MoveBox->RotateBy(step);
  ClipboardDatabase->RotateSelection(ClipboardReference, step, 0);
  // The board's picture is put back whole (the copy turned covers other ground
  // than the copy as it was, its texts reach past its box) and the copy drawn
  // turned where the pointer holds it, as the next move would draw it.
  ShowWholeBackBuffer();
  ClipboardDatabase->DrawSelection(0);
  RedrawPlacingCross();
}

// ---- copy with connections ----

void TImgBrevanFrame::CopyComponentsWithConnections() {
  if (ClipboardDatabase == nullptr) return;
  ClipboardDatabase->FreeObjects();
  CopyComponentSelection();
}

void TImgBrevanFrame::CopyComponentSelection() {
  if (SelectDatabase->GetObjectCount() == 0) return;
  bool dropped = false;
  DropRoutedSelection(*SelectDatabase, dropped);
  if (dropped) RedrawBoard(1);
  CopyComponentsAndTracks();
}

void TImgBrevanFrame::RestoreClipboardComponentIds() {
  const std::int32_t n = SelectDatabase->GetSelectedComponentCount();
  if (ClipboardDatabase->GetSelectedComponentCount() != n) return;
  // The first clipboard component of each designator (letter case aside).
  std::unordered_map<std::string, TPCBComponent*> byDesignator;
  for (std::int32_t i = 0; i < n; ++i) {
    TPCBComponent* copy = ClipboardDatabase->GetSelectedComponent(i);
    byDesignator.emplace(FoldCase(copy->GetDesignator().GetText()), copy);
  }
  for (std::int32_t i = 0; i < n; ++i) {
    const TPCBComponent* board = SelectDatabase->GetSelectedComponent(i);
    auto found = byDesignator.find(FoldCase(board->GetDesignator().GetText()));
    if (found == byDesignator.end()) continue;
    found->second->SetID(board->GetID());
    found->second->SetPadsNetID(0);
  }
}

void TImgBrevanFrame::ListNettedPadsOfSelection(std::vector<TElecPad*>& list) {
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedComponentCount(); ++i) {
    const TPCBComponent* component = SelectDatabase->GetSelectedComponent(i);
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p)
      if (component->GetPad(p)->GetNetID() != 0) list.push_back(component->GetPad(p));
  }
}

void TImgBrevanFrame::AddNetOnce(TSingleNet* net, std::vector<TSingleNet*>& nets) {
  if (net == nullptr) return;
  for (const TSingleNet* held : nets)
    if (held->GetNetID() == net->GetNetID()) return;
  nets.push_back(net);
}

bool TImgBrevanFrame::PadListHolds(const TElecPad* pad, const std::vector<TElecPad*>& pads) {
  if (pad == nullptr) return false;
  for (const TElecPad* held : pads)
    if (held->GetComponentID() == pad->GetComponentID() && held->GetPadID() == pad->GetPadID()) return true;
  return false;
}

void TImgBrevanFrame::ListConnectionsBetweenPads(const std::vector<TElecPad*>& pads,
                                                 std::vector<TTrack*>& connections) {
  // Nets in first-seen order, each once; pad identities hashed so that a large
  // block costs one pass over its nets' tracks.
  std::vector<TSingleNet*> nets;
  std::unordered_set<std::int32_t> seenNets;
  std::unordered_set<std::uint64_t> padKeys;
  for (const TElecPad* pad : pads) {
    padKeys.insert(PadKey(pad));
    if (seenNets.count(pad->GetNetID()) != 0) continue;
    if (TSingleNet* net = Database->FindNetById(pad->GetNetID())) {
      seenNets.insert(pad->GetNetID());
      nets.push_back(net);
    }
  }
  for (const TSingleNet* net : nets)
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      TTrack* track = net->GetTrack(t);
      if (track->GetStartPad() == nullptr || track->GetEndPad() == nullptr) continue;
      if (padKeys.count(PadKey(track->GetStartPad())) != 0 && padKeys.count(PadKey(track->GetEndPad())) != 0)
        connections.push_back(track);
    }
}

TElecPad* TImgBrevanFrame::FindClipboardPad(const TElecPad* pad) const {
  if (pad == nullptr || ClipboardDatabase == nullptr || ClipboardDatabase->GetSelectedComponentCount() == 0)
    return nullptr;
  const TPCBComponent* component = ClipboardDatabase->FindSelectedComponentById(pad->GetComponentID());
  if (component == nullptr || pad->GetPad() == nullptr) return nullptr;
  return component->FindPadByNumber(pad->GetPad()->GetNumber());
}

void TImgBrevanFrame::CopyComponentsAndTracks() {
  const std::int32_t n = SelectDatabase->GetObjectCount();
  if (n == 0 || n != SelectDatabase->GetSelectedComponentCount()) return;
  ClipboardDatabase->CopySelection(*SelectDatabase);
  BindClipboardFootprints(*ClipboardDatabase);
  RestoreClipboardComponentIds();
  std::vector<TElecPad*> pads;
  ListNettedPadsOfSelection(pads);
  if (pads.empty()) return;
  std::vector<TTrack*> connections;
  ListConnectionsBetweenPads(pads, connections);
  // The clipboard components by the board ids they now carry.
  std::unordered_map<std::int32_t, TPCBComponent*> copies;
  for (std::int32_t i = 0; i < ClipboardDatabase->GetSelectedComponentCount(); ++i) {
    TPCBComponent* copy = ClipboardDatabase->GetSelectedComponent(i);
    copies.emplace(copy->GetID(), copy);
  }
  const auto clipboardPad = [&copies](const TElecPad* pad) -> TElecPad* {
    auto found = copies.find(pad->GetComponentID());
    if (found == copies.end() || pad->GetPad() == nullptr) return nullptr;
    return found->second->FindPadByNumber(pad->GetPad()->GetNumber());
  };
  std::unordered_set<std::uint64_t> listed;
  for (const TTrack* connection : connections) {
    TElecPad* start = connection->GetStartPad();
    TElecPad* end = connection->GetEndPad();
    if (start == nullptr || end == nullptr) continue;
    TElecPad* copyStart = clipboardPad(start);
    TElecPad* copyEnd = clipboardPad(end);
    for (auto [board, copy] : {std::pair{start, copyStart}, std::pair{end, copyEnd}}) {
      if (copy == nullptr) continue;
      copy->SetPosition(board->GetPosition());
      copy->SetNetID(board->GetNetID());
      copy->SetNetName(board->GetNetName());
    }
    if (!listed.insert(TrackKey(connection)).second) continue;
    auto track = std::make_unique<TTrack>(kEmptyTrack);
    track->Assign(connection);
    TTrack* held = track.release();
    ClipboardDatabase->AddSelectedTrack(held);
    held->SetStartPad(copyStart);
    held->SetEndPad(copyEnd);
    // The vias take the clipboard's own styles: the source board may be closed
    // before the paste.
    RebindTrackViasTo(held, &ClipboardDatabase->GetViaGroup());
  }
}

}  // namespace board
