// Paste of the shared clipboard into the board: the paste start, the drop of a
// floating paste, plain and routed pastes, the matched paste onto components
// already on the board, and a few small commands of the main window.
//
// Every command one paste records carries the same group value (the number of
// commands it records), so a single Undo takes the whole paste back.

#include <QAction>
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/editor/dialogs/BoardOptionsDialog.h"
#include "board/editor/dialogs/NetlistDialogs.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/Layer.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

// Takes the shared clipboard from paste start to finished board objects. PasteCommand stores the
// clipboard, drops the old selection and starts a floating tool; DropPaste notes how the paste was
// moved and hands the clipboard to PasteDatabase. Selected tracks send it to the routed paste,
// which creates new nets on a board with fewer than two nets and otherwise fits the clipboard onto
// components already placed; without tracks, objects are copied into "No Net". The matched paste
// gathers its commands in PendingLog, where they can be counted before they move to UndoLog, while
// the other pastes record in UndoLog directly.
constexpr std::uint8_t kPasteMechanical1 = 49;
// The byte of the shared array set-up that asks for the whole array on the cursor.
constexpr std::size_t kPasteImmediateArrayByte = 3;

// Draws the component in two passes that differ in the sixth argument, first 1 and then 0. The
// drawing goes to the back buffer, so nothing reaches the window until the caller shows that
// buffer.
void DrawComponent(TPCBComponent& component) {
  component.Draw(kOnBackBuffer, 0, 0, 0, 0, 1, 0, 1);
  component.Draw(kOnBackBuffer, 0, 0, 0, 0, 0, 0, 1);
}

}  // namespace

// ---- paste entry ----

void TImgBrevanFrame::PasteDatabase(TBrevanDatabase* src) {
  // An absent or empty clipboard records nothing. The routed branch reads ClipboardDatabase
  // itself, which is what DropPaste passes as src.
  if (src == nullptr) return;
  const std::int32_t n = src->GetObjectCount();
  if (n <= 0) return;
  if (src->GetSelectedTrackCount() > 0) {
    PasteRouted();
    return;
  }
  // The footprints a paste appends to the library join its group.
  const std::int32_t start = UndoLog->GetPosition();
  // The object count n serves as a provisional group value. A paste of 3 objects that also appends
  // 1 footprint records 4 commands, so the grouping is settled afterwards, from the log position
  // taken before the first of them.
  PasteObjects(src, n);
  GroupRecordedCommands(start);
}

// Copies components first, then free pads, dimensions and primitives, recording the board's copy
// of each component and pad. Needs both component class 0 and net 0, and pastes nothing if either
// is absent.
void TImgBrevanFrame::PasteObjects(TBrevanDatabase* src, std::int32_t group) {
  if (src == nullptr) return;
  TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  TSingleNet* noNet = Database->FindNetById(0);
  if (all == nullptr || noNet == nullptr) return;
  bool drew = false;
  for (std::int32_t i = 0; i < src->GetSelectedComponentCount(); ++i) {
    TPCBComponent* component = src->GetSelectedComponent(i);
    const std::string old = component->GetDesignator().GetText();
    std::string designator;
    // Array pastes derive the name from the set-up's text increment; other pastes ask the
    // component class for a name not yet in use. The result is written to the clipboard component,
    // because AddCopy below copies from it.
    if (EditTool == PasteArrayPick)
      ArrayDesignator(old, ArraySetup->TextIncrement, designator);
    else
      designator = all->MakeUniqueDesignator(old);
    component->GetDesignator().SetText(designator);
    // The last footprint id must be read before AddCopy, since comparing it with the id afterwards
    // is how an appended footprint is noticed.
    const std::int32_t lastFootprint = Database->GetFootprintLibrary().GetLastFootprintId();
    TPCBComponent* copy = all->AddCopy(component, 0);
    if (copy == nullptr) continue;
    RecordAppendedFootprint(lastFootprint, *copy, group);
    // The net ids brought from the clipboard mean nothing on this board, so the pads are reset to
    // net 0 and then listed in "No Net".
    copy->SetPadsNetID(0);
    for (std::int32_t p = 0; p < copy->GetPadCount(); ++p) noNet->AddPad(copy->GetPad(p));
    copy->SetSelected(0);
    copy->UpdateOutlines();
    DrawComponent(*copy);
    drew = true;
    UndoLog->RecordComponentAdded(copy, group);
    if (EcoLog)
      EcoLog->WriteComponentAdded(copy->GetDesignator().GetText(), copy->GetComment().GetText(),
                                  copy->GetFootprintName());
  }
  // Free pads belong to the component with id 0. Without that component the loop does not run and
  // the pads are left out.
  TPCBComponent* holder = all->FindComponentByID(0);
  for (std::int32_t i = 0; i < src->GetSelectedPadCount() && holder != nullptr; ++i) {
    Database->AddPad(src->GetSelectedPad(i), 1);
    // AddPad gives back no pointer here, so the new pad is fetched as the holder's last one.
    // Nothing may add another pad to the holder between these two lines.
    TElecPad* pad = holder->GetPad(holder->GetPadCount() - 1);
    if (pad == nullptr) continue;
    noNet->AddPad(pad);
    UndoLog->RecordFreePadAdded(pad, group);
    pad->SetSelected(0);
    drew = true;
  }
  Database->SetModified(1);
  InsertDimensions(src, group);
  InsertPrimitives(src, group);
  if (drew) ShowWholeBackBuffer();
}

// Compares the library's last footprint id from before the copy with the present one: 12 before
// and 13 after means the copy brought its own footprint, while 12 and 12 means an existing one was
// used and nothing is recorded.
void TImgBrevanFrame::RecordAppendedFootprint(std::int32_t lastFootprintBefore, const TPCBComponent& copy,
                                              std::int32_t group) {
  // Recorded before the component: undone after it, when nothing uses it.
  if (Database->GetFootprintLibrary().GetLastFootprintId() != lastFootprintBefore && copy.GetFootprint() != nullptr)
    UndoLog->RecordFootprintAdded(copy.GetFootprint(), group);
}

// Copies the dimension kinds one after another and records the board's copy, not the clipboard's
// object. A clipboard without dimensions returns before the board is marked modified or redrawn.
void TImgBrevanFrame::InsertDimensions(TBrevanDatabase* src, std::int32_t group) {
  if (src == nullptr || src->GetDimensionCount() == 0) return;
  TBrevanDatabase& db = *Database;
// Word is pasted into the method names, so Linear becomes AddLinear, GetLinear, FindLinearById and
// RecordLinearAdded. The copy is found by the last added id, so the record must follow its Add at
// once. A new kind needs this whole set of names.
#define BOARD_PASTE_DIMENSION(Word, Count)                                      \
  for (std::int32_t i = 0; i < (Count); ++i) {                                 \
    db.Add##Word(src->Get##Word(i));                                          \
    UndoLog->Record##Word##Added(db.Find##Word##ById(db.GetLastAdded##Word##Id()), group); \
  }
  // The kind named Dimension takes its count from the dimension system, because GetDimensionCount
  // on the database is the test above that stands for the kinds together.
  BOARD_PASTE_DIMENSION(Coordinate, src->GetCoordinateCount())
  BOARD_PASTE_DIMENSION(Dimension, src->GetDimensionSystem().GetDimensionCount())
  BOARD_PASTE_DIMENSION(Linear, src->GetLinearCount())
  BOARD_PASTE_DIMENSION(Angular, src->GetAngularCount())
  BOARD_PASTE_DIMENSION(Radial, src->GetRadialCount())
  BOARD_PASTE_DIMENSION(Leader, src->GetLeaderCount())
  BOARD_PASTE_DIMENSION(Datum, src->GetDatumCount())
  BOARD_PASTE_DIMENSION(Baseline, src->GetBaselineCount())
  BOARD_PASTE_DIMENSION(Center, src->GetCenterCount())
  BOARD_PASTE_DIMENSION(LinearDiameter, src->GetLinearDiameterCount())
  BOARD_PASTE_DIMENSION(RadialDiameter, src->GetRadialDiameterCount())
#undef BOARD_PASTE_DIMENSION
  db.SetModified(1);
  RedrawBoard(1);
}

// Copies texts and then the shapes, with texts recorded without regard to their layer. Returns
// early when the planar system holds nothing, so an empty clipboard causes no redraw.
void TImgBrevanFrame::InsertPrimitives(TBrevanDatabase* src, std::int32_t group) {
  if (src == nullptr || src->GetPlanarSystem().GetObjectCount() == 0) return;
  TBrevanDatabase& db = *Database;
  TSingleNet* noNet = db.FindNetById(0);
  for (std::int32_t i = 0; i < src->GetTextCount(); ++i) {
    db.AddText(src->GetText(i));
    UndoLog->RecordTextAdded(db.FindTextById(db.GetLastAddedTextId()), group);
  }
  // A copy on a copper layer goes into "No Net" and is recorded as a net's shape;
  // any other becomes a free primitive.
#define BOARD_PASTE_PRIMITIVE(Word)                                                         \
  for (std::int32_t i = 0; i < src->Get##Word##Count(); ++i) {                             \
    auto* shape = src->Get##Word(i);                                                       \
    shape->SetNetID(0);                                                                    \
    db.Add##Word(shape);                                                                   \
    if (shape->IsOnCopperLayer()) {                                                        \
      if (noNet != nullptr)                                                                \
        UndoLog->RecordNet##Word##Added(noNet->Find##Word##ById(noNet->GetLast##Word##Id()), group); \
    } else {                                                                               \
      shape->SetId(db.GetLastAdded##Word##Id());                                           \
      UndoLog->Record##Word##Added(shape, group);                                          \
    }                                                                                      \
  }
  // In the macro, a copper shape is looked up again in net 0 by that net's last id. Another shape
  // is recorded through the clipboard object itself, which first takes the id the board gave its
  // copy so that the record names the right one.
  BOARD_PASTE_PRIMITIVE(Arc)
  BOARD_PASTE_PRIMITIVE(Line)
  BOARD_PASTE_PRIMITIVE(Circle)
  BOARD_PASTE_PRIMITIVE(Rectangle)
  BOARD_PASTE_PRIMITIVE(Polygon)
#undef BOARD_PASTE_PRIMITIVE
  db.SetModified(1);
  RedrawBoard(1);
}

// ---- routed paste ----

void TImgBrevanFrame::PasteRouted() {
  // The net list counts "No Net" as well. A count below 2 therefore means the board has no real
  // nets to match, and the paste brings its own; from 2 upwards the routing goes onto existing
  // components.
  const TNetClass* nets = Database->GetNetSystem().AllNets();
  if (nets == nullptr) return;
  if (nets->GetNetCount() < 2)
    PasteWithNets();
  else
    PasteOntoMatchedComponents();
}

bool TImgBrevanFrame::ListHasNet(std::int32_t netId, const std::vector<TElecPad*>& pads) {
  for (const TElecPad* pad : pads)
    if (pad->GetNetID() == netId) return true;
  return false;
}

// Returns the id of a via style in the group equal to the given one, appending a copy when there
// is none. If several are equal, the last one wins. A missing style or group gives -1, which
// callers must not store as an id.
std::int32_t TImgBrevanFrame::FindOrAddViaStyle(const TVia* style, TViaGroup* group) {
  if (style == nullptr || group == nullptr) return -1;
  std::int32_t id = -1;
  for (std::int32_t i = 0; i < group->GetCount(); ++i)
    if (TViaGroup::IsSameVia(group->GetVia(i), style)) id = group->GetVia(i)->GetID();
  if (id >= 0) return id;
  group->AddCopy(style);
  // AddCopy appends, so the new style is the group's last entry; its id comes from there and may
  // differ from the id it had in the source group.
  return group->GetVia(group->GetCount() - 1)->GetID();
}

void TImgBrevanFrame::RebindTrackVias(TTrack* track) { RebindTrackViasTo(track, &Database->GetViaGroup()); }

// Moves a track's vias to another via group and translates their style ids, since the same number
// can name a different style there. A track without vias returns untouched, its own group pointer
// included.
void TImgBrevanFrame::RebindTrackViasTo(TTrack* track, TViaGroup* target) {
  if (track == nullptr || target == nullptr || track->GetViaCount() == 0) return;
  // The source group is taken from the first via before the loop, because the loop overwrites that
  // via's group. It is used for the track's other vias too.
  TViaGroup* source = track->GetVia(0)->GetViaGroup();
  for (std::int32_t i = 0; i < track->GetViaCount(); ++i) {
    TElecVia* via = track->GetVia(i);
    const TVia* style = source != nullptr ? source->FindViaByID(via->GetStyleID()) : nullptr;
    // A track already bound to the target keeps its ids. This matters on a repeated paste, as the
    // clipboard's tracks stay bound to the board's group after the first one.
    const std::int32_t id = source == target ? via->GetStyleID() : FindOrAddViaStyle(style, target);
    via->SetViaGroup(target);
    if (id >= 0) via->SetViaStyleID(id);
  }
  track->SetViaGroup(target);
}

// Pastes components with their nets and tracks in stages: copy the components, create the nets,
// share out the pads, copy the tracks, then draw and record. Tracks alone paste nothing, since
// their ends need pasted components to attach to.
void TImgBrevanFrame::PasteWithNets() {
  TBrevanDatabase* clip = ClipboardDatabase;
  if (clip == nullptr || clip->GetSelectedComponentCount() == 0) return;
  TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  TNetClass* nets = Database->GetNetSystem().AllNets();
  TSingleNet* noNet = Database->FindNetById(0);
  if (all == nullptr || nets == nullptr || noNet == nullptr) return;

  // The pasted components by the clipboard ids their tracks name. The copies
  // keep the ids the board hands out, so no board component is ever renumbered
  // and older undo records keep naming the right objects.
  std::unordered_map<std::int32_t, TPCBComponent*> copies;
  std::vector<TPCBComponent*> added;
  std::vector<const TFootprint*> appended;  // footprints the copies appended to the library
  std::vector<TElecPad*> firstOfNet;  // one pad per clipboard net id
  std::unordered_set<std::int32_t> netIds;
  for (std::int32_t i = 0; i < clip->GetSelectedComponentCount(); ++i) {
    TPCBComponent* component = clip->GetSelectedComponent(i);
    component->GetDesignator().SetText(all->MakeUniqueDesignator(component->GetDesignator().GetText()));
    const std::int32_t lastFootprint = Database->GetFootprintLibrary().GetLastFootprintId();
    TPCBComponent* copy = all->AddCopy(component, 0);
    if (copy == nullptr) continue;
    if (Database->GetFootprintLibrary().GetLastFootprintId() != lastFootprint) appended.push_back(copy->GetFootprint());
    copies[component->GetID()] = copy;
    added.push_back(copy);
    // Pads start at net 0, so a copied pad that finds no partner in the loop below ends in "No
    // Net".
    copy->SetPadsNetID(0);
    for (std::int32_t p = 0; p < component->GetPadCount(); ++p) {
      const TElecPad* pad = component->GetPad(p);
      // The pad at the same index is tried first and accepted if its id agrees. Otherwise the pad
      // number decides, which allows for a copy whose pads are in another order.
      TElecPad* live = copy->GetPad(p);
      if (live == nullptr || live->GetPadID() != pad->GetPadID())
        live = pad->GetPad() != nullptr ? copy->FindPadByNumber(pad->GetPad()->GetNumber()) : nullptr;
      if (live == nullptr) continue;
      // The copied pad carries the clipboard's net id for now; the later loop uses it to look up
      // the new net. The set lets the first pad of a net into firstOfNet, so three pads on net 5
      // still create one net.
      live->SetNetID(pad->GetNetID());
      live->SetNetName(pad->GetNetName());
      if (pad->GetNetID() != 0 && netIds.insert(pad->GetNetID()).second) firstOfNet.push_back(live);
    }
  }
  // One new net per clipboard net.
  std::unordered_map<std::int32_t, TSingleNet*> netOf;
  std::vector<TSingleNet*> newNets;
  for (const TElecPad* pad : firstOfNet) {
    TSingleNet* net = nets->AddNewNet();
    if (net == nullptr) continue;
    net->SetViaGroup(&Database->GetViaGroup());
    // The new net takes the clipboard name but keeps the id the board assigns. netOf bridges the
    // two numberings for pads and tracks.
    net->SetName(pad->GetNetName());
    netOf[pad->GetNetID()] = net;
    newNets.push_back(net);
  }
  for (TPCBComponent* copy : added)
    for (std::int32_t p = 0; p < copy->GetPadCount(); ++p) {
      TElecPad* pad = copy->GetPad(p);
      // Pads on net 0, and pads whose net could not be created, both fall through to "No Net".
      auto found = pad->GetNetID() != 0 ? netOf.find(pad->GetNetID()) : netOf.end();
      if (found != netOf.end())
        found->second->AddPad(pad);
      else
        noNet->AddPad(pad);
    }
  // The tracks, bound for the copy to the pasted pads.
  const auto livePad = [&copies](const TElecPad* pad) -> TElecPad* {
    if (pad == nullptr) return nullptr;
    auto found = copies.find(pad->GetComponentID());
    if (found == copies.end()) return nullptr;
    // A pad id is tried before the pad number. A pad of a component that was not pasted gives
    // null, leaving that end of the track without a pad.
    TElecPad* live = found->second->FindPadByID(pad->GetPadID());
    return live != nullptr ? live : found->second->FindPadByNumber(pad->GetPad() != nullptr ? pad->GetPad()->GetNumber() : -1);
  };
  for (std::int32_t t = 0; t < clip->GetSelectedTrackCount(); ++t) {
    TTrack* track = clip->GetSelectedTrack(t);
    auto found = netOf.find(track->GetNetID());
    if (found == netOf.end()) continue;
    TElecPad* oldStart = track->GetStartPad();
    TElecPad* oldEnd = track->GetEndPad();
    // The clipboard track is pointed at the board pads just for the copy, because AddTrackCopy
    // copies from it. The old pads are put back below, so that the clipboard can be pasted again.
    track->SetStartPad(livePad(oldStart));
    if (oldEnd != nullptr) track->SetEndPad(livePad(oldEnd));
    RebindTrackVias(track);
    TTrack* copy = found->second->AddTrackCopy(track, 1);
    if (copy != nullptr) {
      // The copy still has the net id and name of the clipboard track, so both are replaced by
      // those of the new net.
      copy->SetNetID(found->second->GetNetID());
      copy->SetNetName(found->second->GetName());
      copy->SetViaGroup(&Database->GetViaGroup());
    }
    track->SetStartPad(oldStart);
    track->SetEndPad(oldEnd);
  }
  // Outlines are brought up to date before drawing, once the pads and tracks are in place.
  for (TSingleNet* net : newNets) net->UpdateOutlines();
  for (TPCBComponent* copy : added) {
    copy->SetSelected(0);
    copy->UpdateOutlines();
    DrawComponent(*copy);
  }
  for (TSingleNet* net : newNets) net->Draw(kOnBackBuffer, 0, 1, 0, 0);

  // The group value must be known before the first command is recorded. With 2 components, 1 net,
  // 1 appended footprint and 3 tracks it is 2 + 1 + 1 + 3 = 7. Anything further recorded below
  // must be added to this sum.
  std::int32_t group = static_cast<std::int32_t>(added.size() + newNets.size() + appended.size());
  for (const TSingleNet* net : newNets) group += net->GetTrackCount();
  // Before the components: undone after them, when no component uses them.
  for (const TFootprint* footprint : appended) UndoLog->RecordFootprintAdded(footprint, group);
  for (const TPCBComponent* copy : added) {
    UndoLog->RecordComponentAdded(copy, group);
    if (EcoLog)
      EcoLog->WriteComponentAdded(copy->GetDesignator().GetText(), copy->GetComment().GetText(),
                                  copy->GetFootprintName());
  }
  for (const TSingleNet* net : newNets) {
    TStackNet snapshot;
    snapshot.FillFromNet(net);
    // A net is recorded before its tracks. Undo runs backwards, so the tracks are taken out while
    // their net still exists.
    UndoLog->RecordNetAdded(&snapshot, group);
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) UndoLog->RecordTrackAdded(net->GetTrack(t), group);
  }
  Database->SetModified(1);
  ShowWholeBackBuffer();
}

// ---- matched paste ----

bool TImgBrevanFrame::RunMatchComponents() {
  TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  if (all == nullptr || ClipboardDatabase == nullptr) return false;
  const std::int32_t n = ClipboardDatabase->GetSelectedComponentCount();
  // The board's count includes the component with id 0, which cannot be matched. For 3 clipboard
  // components the board needs at least 4 entries; with fewer, the matched paste is given up
  // before the dialog opens.
  if (all->GetComponentCount() - 1 < n) return false;
  std::vector<TPCBComponent*> cache;
  std::vector<TPCBComponent*> board;
  for (std::int32_t i = 0; i < n; ++i) cache.push_back(ClipboardDatabase->GetSelectedComponent(i));
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i)
    if (all->GetComponent(i)->GetID() != 0) board.push_back(all->GetComponent(i));
  TMatchCompForm form(DocumentWindowHandle);
  form.Setup(cache, board);
  // A clipboard component with exactly one unpaired board component of its
  // footprint is paired at once.
  for (TPCBComponent* c : cache) {
    // Candidates are asked for anew at each step because a pair made earlier uses up a board
    // component. Two equal clipboard parts facing two equal board parts each see 2 candidates and
    // are left for the user to pair.
    const std::vector<TPCBComponent*> candidates = form.Candidates(c);
    if (candidates.size() != 1) continue;
    // The pairing is written on both sides. The later steps follow it from the clipboard component
    // to the board component.
    c->SetMatchedID(candidates.front()->GetID());
    candidates.front()->SetMatchedID(c->GetID());
  }
  form.FillCacheRows();
  return RunDialog(form) == QDialog::Accepted;
}

// Nothing on the board changes until the dialog is accepted. Placement comes before routing: it
// drags existing tracks along with the moved pads, and routing then replaces those tracks that
// have a copied counterpart.
void TImgBrevanFrame::PasteOntoMatchedComponents() {
  if (!RunMatchComponents()) return;
  PendingLog->Clear();
  ApplyMatchedPlacements();
  ApplyMatchedRouting();
  // The count is read before TakeCommands hands the commands over. They were recorded with size 1;
  // if 5 were gathered, each is set to 5 on its way to UndoLog.
  const std::int32_t count = PendingLog->GetCommandCount();
  for (std::unique_ptr<TR_Command>& command : PendingLog->TakeCommands()) {
    command->SetActionSize(count);
    UndoLog->AppendCommand(std::move(command));
  }
  PendingLog->Clear();
  Database->SetModified(1);
  RedrawBoard(1);
}

// Gives each matched board component the side, position and rotation of its clipboard partner, and
// collects the tracks on its pads so that their ends can follow.
void TImgBrevanFrame::ApplyMatchedPlacements() {
  if (ClipboardDatabase == nullptr || ClipboardDatabase->GetSelectedComponentCount() == 0) return;
  TNetClass* nets = Database->GetNetSystem().AllNets();
  TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  if (nets == nullptr || all == nullptr) return;
  // Marks left from an earlier drag would be taken for ends that move now, so they are cleared
  // first on the tracks of real nets.
  for (std::int32_t i = 0; i < nets->GetNetCount(); ++i) {
    const TSingleNet* net = nets->GetNet(i);
    if (net->GetNetID() == 0) continue;
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) net->GetTrack(t)->SetDragEnds(0);
  }
  std::vector<TTrack*> tracks;
  std::unordered_set<const TTrack*> listed;
  for (std::int32_t i = 0; i < ClipboardDatabase->GetSelectedComponentCount(); ++i) {
    const TPCBComponent* c = ClipboardDatabase->GetSelectedComponent(i);
    TPCBComponent* b = all->FindComponentByID(c->GetMatchedID());
    if (b == nullptr || b->GetID() == 0) continue;
    // A component already in place is skipped, so it adds no undo command and its tracks stay
    // unmarked.
    if (b->GetSide() == c->GetSide() && b->GetPosition() == c->GetPosition() && b->GetRotation() == c->GetRotation())
      continue;
    // Recorded while the component still has its old placement, which is what undo must restore.
    PendingLog->RecordComponentChange(b, 1);
    // The tracks that end on the moved pads, marked by the ends that move.
    for (std::int32_t p = 0; p < b->GetPadCount(); ++p) {
      const TElecPad* pad = b->GetPad(p);
      if (pad->GetNetID() == 0) continue;
      const TSingleNet* net = nets->FindNetByID(pad->GetNetID());
      if (net == nullptr) continue;
      for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
        TTrack* track = net->GetTrack(t);
        // Bit 1 stands for the start and bit 2 for the end. A track between two moved components
        // gets 1 from one and 2 from the other, giving 3, and the set keeps it listed once.
        std::uint8_t mark = track->GetDragEnds();
        if (track->GetStartPad() == pad) mark |= 1;
        if (track->GetEndPad() == pad) mark |= 2;
        if (mark == track->GetDragEnds()) continue;
        track->SetDragEnds(mark);
        if (listed.insert(track).second) tracks.push_back(track);
      }
    }
    const TPoint old = b->GetPosition();
    // Turning about the component's own position leaves that position where it is, so the move
    // afterwards lands exactly. Rotations are stored in ten-thousandths: from 0 to 900000 gives a
    // turn of 90.0.
    b->Rotate(old.X, old.Y, 0, (c->GetRotation() - b->GetRotation()) / 10000.0);
    b->MoveTo(c->GetPosition());
    if (b->GetSide() != c->GetSide()) b->SetSide(c->GetSide());
    b->UpdateOutlines();
  }
  // Done after the last component has moved, because a track may join two of them and both pads
  // must be at their final positions.
  for (TTrack* track : tracks) RehookTrackEnds(track);
}

// Ties the marked ends of a track to their pads with flying lines. A flying line already at that
// end is stretched to the pad; otherwise a new one bridges the gap from the old end point, leaving
// the routed figures where they are.
void TImgBrevanFrame::RehookTrackEnds(TTrack* track) {
  if (track == nullptr) return;
  const std::uint8_t mark = track->GetDragEnds();
  if (mark < 1 || mark > 3) return;
  // With one end moved, the single changes are recorded. With both moved, the whole track is
  // recorded once beforehand and the single records are left out, so the same change is not logged
  // twice.
  const bool each = mark != 3;
  if (mark == 3) PendingLog->RecordTrack(track, 1);
  const auto newFly = [track](TPoint from, TPoint to, std::int32_t seqNo) {
    auto fly = std::make_unique<TSigFly>();
    fly->SetTrackID(track->GetTrackID());
    fly->SetNetID(track->GetNetID());
    fly->SetStartPoint(from);
    fly->SetEndPoint(to);
    fly->SetSeqNo(seqNo);
    fly->UpdateOutline();
    return fly;
  };
  if ((mark & 1) != 0 && track->GetStartPad() != nullptr) {
    const TPoint p = track->GetStartPad()->GetPosition();
    if (TSigFly* fly = track->FindFlyBySeqNo(1)) {
      // The line is recorded as removed with its old start and, once changed, as added with the
      // new one. Together the two records describe the edit, so their order around SetStartPoint
      // matters.
      if (each) PendingLog->RecordFlyRemoved(fly, 1);
      fly->SetStartPoint(p);
      fly->UpdateOutline();
      if (each) {
        PendingLog->RecordFlyAdded(fly, 1);
        PendingLog->RecordTrackEnds(track, 1);
      }
    } else {
      std::unique_ptr<TSigFly> added = newFly(p, track->GetStartPoint(), 1);
      if (each) {
        PendingLog->RecordFlyAdded(added.get(), 1);
        PendingLog->RecordTrackEnds(track, 1);
      }
      // Existing figures move up by one before the new line enters as number 1. Figures 1 to 3
      // become 2 to 4, and the stored count grows from 3 to 4; without the shift two figures would
      // share number 1.
      track->ShiftSeqNos(1, 1);
      track->AddFlyObject(std::move(added));
      track->SetFigCount(track->GetStoredFigCount() + 1);
    }
    // Set last, because the new flying line is built from the old start point and RecordTrackEnds
    // runs before the change.
    track->SetStartPoint(p);
  }
  if ((mark & 2) != 0 && track->GetEndPad() != nullptr) {
    const TPoint p = track->GetEndPad()->GetPosition();
    // Read after the start has been handled, since that may have raised the count. If it went from
    // 3 to 4, the last figure is number 4 and a new line at the end becomes number 5.
    const std::int32_t last = track->GetStoredFigCount();
    if (TSigFly* fly = track->FindFlyBySeqNo(last)) {
      if (each) PendingLog->RecordFlyRemoved(fly, 1);
      fly->SetEndPoint(p);
      fly->UpdateOutline();
      if (each) {
        PendingLog->RecordFlyAdded(fly, 1);
        PendingLog->RecordTrackEnds(track, 1);
      }
    } else {
      std::unique_ptr<TSigFly> added = newFly(track->GetEndPoint(), p, last + 1);
      if (each) {
        PendingLog->RecordFlyAdded(added.get(), 1);
        PendingLog->RecordTrackEnds(track, 1);
      }
      track->AddFlyObject(std::move(added));
      track->SetFigCount(last + 1);
    }
    track->SetEndPoint(p);
  }
}

// Replaces the figures of board tracks with those of the clipboard tracks between the matching
// pads. A clipboard track is passed over when it lacks an end pad, a matched component, a common
// net or a board track to replace.
void TImgBrevanFrame::ApplyMatchedRouting() {
  if (ClipboardDatabase == nullptr) return;
  TPCBComponentClass* all = Database->GetComponentSystem().FindClassByID(0);
  if (all == nullptr) return;
  std::unordered_map<std::int32_t, const TPCBComponent*> clip;
  for (std::int32_t i = 0; i < ClipboardDatabase->GetSelectedComponentCount(); ++i)
    clip[ClipboardDatabase->GetSelectedComponent(i)->GetID()] = ClipboardDatabase->GetSelectedComponent(i);
  // Follows a clipboard pad to its component, on to the matched board component, and there to the
  // pad of the same number. Pad ids are not used, since they belong to different components.
  // Component 0 counts as no match.
  const auto boardPad = [&](const TElecPad* pad) -> TElecPad* {
    if (pad == nullptr || pad->GetPad() == nullptr) return nullptr;
    auto found = clip.find(pad->GetComponentID());
    if (found == clip.end()) return nullptr;
    const TPCBComponent* b = all->FindComponentByID(found->second->GetMatchedID());
    return b != nullptr && b->GetID() != 0 ? b->FindPadByNumber(pad->GetPad()->GetNumber()) : nullptr;
  };
  std::vector<TSingleNet*> changed;
  for (std::int32_t t = 0; t < ClipboardDatabase->GetSelectedTrackCount(); ++t) {
    TTrack* copied = ClipboardDatabase->GetSelectedTrack(t);
    if (copied->GetEndPad() == nullptr) continue;
    TElecPad* start = boardPad(copied->GetStartPad());
    TElecPad* end = boardPad(copied->GetEndPad());
    if (start == nullptr || end == nullptr) continue;
    // Both board pads must lie on the same real net; otherwise the copied routing would join two
    // nets or connect pads that have none.
    if (start->GetNetID() != end->GetNetID() || start->GetNetID() == 0) continue;
    TSingleNet* net = Database->FindNetById(start->GetNetID());
    if (net == nullptr) continue;
    TTrack* live = net->FindTrackBetweenPads(start, end, 0);
    if (live == nullptr) continue;
    // The live track is recorded with its old figures, so this must come before ClearFigures.
    PendingLog->RecordTrack(live, 1);
    RebindTrackVias(copied);
    // The live track takes the copied routing, element by element in order.
    live->ClearFigures();
    live->SetFigCount(0);
    const std::int32_t count = copied->GetStoredFigCount();
    // Sequence numbers start at 1 and run across flying lines, segments and vias together, so each
    // number is looked up in the three kinds in turn. A number found in none of them adds nothing.
    for (std::int32_t n = 1; n <= count; ++n) {
      if (const TSigFly* fly = copied->FindFlyBySeqNo(n))
        live->AddFly(fly);
      else if (const TTrackSeg* seg = copied->FindSegBySeqNo(n))
        live->AddSeg(seg);
      else if (const TElecVia* via = copied->FindViaBySeqNo(n))
        live->AddVia(via);
    }
    live->SetFigCount(count);
    live->SetStartPad(start);
    live->SetEndPad(end);
    live->SetStartPoint(copied->GetStartPoint());
    live->SetEndPoint(copied->GetEndPoint());
    live->SetNetID(net->GetNetID());
    live->SetNetName(net->GetName());
    live->SetViaGroup(&Database->GetViaGroup());
    // The end points are then taken from the first and last figures: a line or segment gives its
    // outer point, a via its position. With a count of 0 neither lookup is expected to find a
    // figure, and the copied points stand.
    if (const TSigFly* fly = live->FindFlyBySeqNo(1))
      live->SetStartPoint(fly->GetStartPoint());
    else if (const TTrackSeg* seg = live->FindSegBySeqNo(1))
      live->SetStartPoint(seg->GetStartPoint());
    else if (const TElecVia* via = live->FindViaBySeqNo(1))
      live->SetStartPoint(via->GetPosition());
    if (const TSigFly* fly = live->FindFlyBySeqNo(count))
      live->SetEndPoint(fly->GetEndPoint());
    else if (const TTrackSeg* seg = live->FindSegBySeqNo(count))
      live->SetEndPoint(seg->GetEndPoint());
    else if (const TElecVia* via = live->FindViaBySeqNo(count))
      live->SetEndPoint(via->GetPosition());
    live->UpdateBox();
    bool listed = false;
    // Nets are compared by id so that several replaced tracks on one net lead to a single outline
    // update after the loop.
    for (const TSingleNet* n : changed) listed = listed || n->GetNetID() == net->GetNetID();
    if (!listed) changed.push_back(net);
  }
  for (TSingleNet* net : changed) net->UpdateOutlines();
}

// ---- paste start and small commands ----

bool TImgBrevanFrame::IsClipboardFromThisDocument() const {
  // Name and folder must both agree, so files of the same name in different folders count as
  // different documents.
  return ClipboardDatabase != nullptr && ClipboardDatabase->GetDocumentName() == Database->GetDocumentName() &&
         ClipboardDatabase->GetDocumentFolder() == Database->GetDocumentFolder();
}

// Starts a floating paste; no clipboard object is added to the board until the drop. The previous
// selection is cleared even if the clipboard then proves empty.
void TImgBrevanFrame::PasteCommand(TBrevanDatabase* clipboard) {
  if (DocumentReady != 1) return;
  ClipboardDatabase = clipboard;
  if (SelectDatabase->GetObjectCount() > 0) {
    // The selection's state is reset and redrawn before ClearLists, as the lists are what tells
    // these calls which objects to treat.
    SelectDatabase->SetSelectionState(0, Database->GetNetSystem().AllNets());
    SelectDatabase->DrawSelection(1);
    SelectDatabase->DrawSelection(0);
    SelectDatabase->ClearLists(1);
  }
  if (ClipboardDatabase == nullptr || ClipboardDatabase->GetObjectCount() == 0) return;
  if (SharedArraySetup != nullptr && SharedArraySetup->WorkBytes[kPasteImmediateArrayByte] == 1) {
    EditTool = PasteArrayFloating;
    TRect box{0, 0, 0, 0};
    ClipboardDatabase->GetBoundRect(box, nullptr, nullptr, nullptr, nullptr);
    if (!ArrayOutline) ArrayOutline = std::make_unique<TPCBRectangle>();
    // The outline is built from the clipboard's bounding box, corners 1 and 2 being opposite each
    // other, as are 3 and 4. Corner 1, the left top, becomes the point that follows the cursor.
    ArrayOutline->MoveFirstCornerTo(TPoint{box.Left, box.Top});
    ArrayOutline->SetCorner(TPoint{box.Left, box.Top}, 1);
    ArrayOutline->SetCorner(TPoint{box.Right, box.Bottom}, 2);
    ArrayOutline->SetCorner(TPoint{box.Left, box.Bottom}, 3);
    ArrayOutline->SetCorner(TPoint{box.Right, box.Top}, 4);
    ArrayFollowPoint = ArrayOutline->GetCorner1();
    ArrayOutline->SetKeepout(1);
    // The outline is placed on this layer, so the layer is switched on for it to be seen.
    if (TLayer* layer = Database->GetLayerStack().GetLayer(kPasteMechanical1)) layer->SetVisible(1);
    ArrayOutline->SetLayer(kPasteMechanical1);
    ArrayOutline->SetNetID(0);
    SetCanvasCursor(-1);
    Database->SetModified(1);
    if (Main.MainPaste != nullptr) Main.MainPaste->setEnabled(false);
    if (Main.MainPasteArray != nullptr) Main.MainPasteArray->setEnabled(false);
  } else {
    EditTool = PasteFloating;
    MoveBox->Load(ClipboardDatabase);
    if (IsClipboardFromThisDocument()) {
      // Within the same document the stored reference point is kept. For a clipboard from
      // elsewhere the centre of its objects is used and becomes the new reference.
      MoveBox->SetCentre(ClipboardReference);
      PasteDropPoint = ClipboardReference;
    } else {
      GetDatabaseCentre(*ClipboardDatabase, PasteDropPoint);
      ClipboardReference = PasteDropPoint;
    }
  }
  SetCanvasCursor(-1);
}

// PasteDropPoint still holds the starting point here. If it was (100, 200) and the box now stands
// at (150, 200), the paste counts as moved; a turn alone counts as well. Both are settled before
// the paste runs.
void TImgBrevanFrame::DropPaste() {
  if (MoveBox->GetCentre() != PasteDropPoint) {
    PasteDropPoint = MoveBox->GetCentre();
    SelectionMoved = 1;
  }
  if (MoveBox->GetAngle() != 0.0) SelectionMoved = 1;
  PasteDatabase(ClipboardDatabase);
}

void TImgBrevanFrame::SetSnapGridCommand() {
  if (DocumentReady != 1) return;
  TPCBBoardOption& option = Database->GetBoardOption();
  // The dialog starts from the X snap, and the accepted value goes to both axes, so a grid with
  // different X and Y steps becomes square. Cancelling returns before either is set here.
  std::int32_t snap = option.GetSnapX();
  TFormSetGridDialog form(DocumentWindowHandle);
  form.InitDialog(snap, &option, LanguageName());
  if (RunDialog(form) != QDialog::Accepted) return;
  option.SetSnapX(snap);
  option.SetSnapY(snap);
  RedrawBoard(1);
}

void TImgBrevanFrame::DeselectAllCommand() {
  if (DocumentReady != 1) return;
  // On a settled window with the layers shown as the last whole redraw drew
  // them, what the deselection changes lies within the selection's box, its
  // flying lines and the pour pieces it lets go: only that is drawn anew (a
  // whole redraw when it covers most of the view), and the window counts as
  // settled. Else the layer display is applied and the whole view drawn.
  std::vector<TRect> changed;
  // AddSelectionArea stands first because the area must be gathered while the selection still
  // exists; PickAtCursor lets it go. The two other tests run just when that call succeeds.
  const bool settled = AddSelectionArea(changed) && BetweenCommands() && WindowShowsSettledBoard();
  if (!settled) {
    PickAtCursor(1, 1);
    RefreshLayerDisplay();
    return;
  }
  PickAtCursor(1, 1, &changed);
  UpdateScrollBars();
  if (!changed.empty()) RedrawChangedArea(changed);
  NoteScreenSettled();
}

void TImgBrevanFrame::SelectAllCommand() {
  if (DocumentReady != 1) return;
  // A route under way selects nothing: its commit rebuilds the tracks it
  // joins, figures and all, which the selection would go on listing. Any
  // other placing tool ends first.
  const bool routing = PlaceTool == RouteManual || PlaceTool == RouteDynamic || PlaceTool == RouteWithTrackMenu;
  // A routing tool without its first point has no track under way, so it does not stop here but is
  // cancelled below like other tools.
  if (routing && FirstPointTaken == 1) return;
  if (PlaceTool != 0) CancelCurrentTool();
  PickAtCursor(1, 0);
  UpdateEditCommands();
}

void TImgBrevanFrame::PickRemoveConnection() { RemoveConnections(); }

}  // namespace board
