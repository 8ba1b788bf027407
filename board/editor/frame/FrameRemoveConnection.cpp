// Remove Connection: the selected tracks, and every connection of the selected
// nets, leave the netlist. A pad left without a connection goes to "No Net", a
// net left with nothing is deleted, and a net cut in two gives the side of the
// removed connection's start to a new net. Recorded in PendingLog, told to the
// ECO log, and committed as one undo group.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/document/UndoReplay.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {

using TTrackKey = std::pair<std::int32_t, std::int32_t>;  // net id, track id

// Pads are matched with IsSamePad, not by pointer, so two objects that stand for the same pad
// count as one. A null pad is not listed, which lets callers pass a track's missing end directly.
bool Listed(const std::vector<TElecPad*>& pads, const TElecPad* pad) {
  return pad != nullptr && std::any_of(pads.begin(), pads.end(), [&](const TElecPad* p) { return p->IsSamePad(pad); });
}

// An end pad outranks a shape: a track that has an end pad gives false here even when a shape
// pointer is set as well.
bool EndsOnCopper(const TTrack& t) {
  return t.GetEndPad() == nullptr && (t.GetEndLine() != nullptr || t.GetEndArc() != nullptr ||
                                      t.GetEndCircle() != nullptr || t.GetEndRectangle() != nullptr ||
                                      t.GetEndPolygon() != nullptr);
}

}  // namespace

// The log is cleared first, so the commit carries this command's records alone. Both removal steps
// write to PendingLog, and nothing reaches UndoLog before the commit.
void TImgBrevanFrame::RemoveConnections() {
  if (DocumentReady != 1) return;
  PendingLog->Clear();
  RemoveSelectedTrackConnections();
  RemoveSelectedNetConnections();
  CommitRemoveConnectionLog();
}

void TImgBrevanFrame::RemoveSelectedTrackConnections() {
  // Taken by their ids first: a removal may move or delete other selected
  // tracks (a split gives them to a new net), which are then skipped.
  std::vector<TTrackKey> keys;
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedTrackCount(); ++i) {
    TTrack* t = SelectDatabase->GetSelectedTrack(i);
    // The mark is taken off while the pointer is still known to be good; later the track may have
    // been deleted by another track's removal.
    t->SetSelected(0);
    keys.emplace_back(t->GetNetID(), t->GetTrackID());
  }
  // The selection lets go of its pointers before the first removal, as the removals below delete
  // tracks.
  SelectDatabase->ClearSelectedTracks();
  // Both parts of the key are looked up anew. A track that a split moved is no longer found under
  // its old net id, and a dissolved net is not found at all.
  for (const auto& [netId, trackId] : keys) {
    TSingleNet* net = Database->FindNetById(netId);
    if (TTrack* t = net != nullptr ? net->FindTrackByID(trackId) : nullptr) RemoveTrackConnection(t);
  }
}

// Works on net ids as well, since removing connections can delete the net itself. The selection is
// emptied before the first net is touched.
void TImgBrevanFrame::RemoveSelectedNetConnections() {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedNetCount(); ++i) {
    SelectDatabase->GetSelectedNet(i)->SetSelected(0);
    ids.push_back(SelectDatabase->GetSelectedNet(i)->GetNetID());
  }
  while (SelectDatabase->GetSelectedNetCount() > 0) SelectDatabase->DeleteSelectedNet(0);
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    TSingleNet* net = Database->FindNetById(*id);
    if (net == nullptr) continue;
    RemoveViolationsOf(net);
    // The tracks between two pads first, then, pass after pass, those that end
    // where the connection does not go on. A pass that removes nothing, or a
    // net that is gone, ends it.
    auto trackIds = [&](TSingleNet& n) {
      // A list of ids is taken because removals change the net's track list while the loops run.
      // It goes from the last track to the first.
      std::vector<std::int32_t> list;
      for (std::int32_t i = n.GetTrackCount() - 1; i >= 0; --i) list.push_back(n.GetTrack(i)->GetTrackID());
      return list;
    };
    bool netGone = false;
    for (std::int32_t trackId : trackIds(*net)) {
      TTrack* t = net->FindTrackByID(trackId);
      if (t == nullptr || t->GetEndPad() == nullptr) continue;
      // False means that the net was deleted, so the local net pointer must not be used again and
      // both loops for this id end.
      if (!RemoveTrackConnection(t)) {
        netGone = true;
        break;
      }
    }
    // The net is looked up again before each pass, and the count of removed tracks guarantees an
    // end: a pass either takes at least one track or breaks out.
    while (!netGone && (net = Database->FindNetById(*id)) != nullptr && net->GetTrackCount() > 0) {
      std::int32_t removed = 0;
      for (std::int32_t trackId : trackIds(*net)) {
        TTrack* t = net->FindTrackByID(trackId);
        // A track with a further pad at both ends is left for a later pass, when the removal of
        // its neighbours may have freed one end.
        if (t == nullptr || (net->FindOtherEndPad(t, 1) != nullptr && net->FindOtherEndPad(t, 2) != nullptr))
          continue;
        ++removed;
        if (!RemoveTrackConnection(t)) {
          netGone = true;
          break;
        }
      }
      if (removed == 0) break;
    }
  }
}

// Returns whether the track's net still exists afterwards, not whether something was removed. A
// null track, or one whose net is not found, therefore also gives true. Callers that hold a
// pointer to the net must drop it on false.
bool TImgBrevanFrame::RemoveTrackConnection(TTrack* track) {
  if (track == nullptr) return true;
  RemoveTrackViolations(track);
  // Recorded before ClearTrack takes the segments and vias away, so the record is made from the
  // track as it was.
  PendingLog->RecordTrack(track, 1);
  TNetClass* all = Database->GetNetSystem().AllNets();
  TSingleNet* net = all != nullptr ? all->FindNetByID(track->GetNetID()) : nullptr;
  TSingleNet* noNet = all != nullptr ? all->FindNetByID(0) : nullptr;
  if (net == nullptr) return true;
  // Kept as a number because DissolveNet may delete the net, and the last line still has to ask
  // for it.
  const std::int32_t netId = net->GetNetID();
  ClearTrack(track, net);
  // The two results choose the case: a pad on both sides means the net may fall in two, none means
  // nothing else holds it together, and exactly one means that one end hangs free.
  // RemoveDanglingEnd takes the end side first, hence b before a.
  TElecPad* a = net->FindOtherEndPad(track, 1);
  TElecPad* b = net->FindOtherEndPad(track, 2);
  if (a != nullptr && b != nullptr) SplitNetAtTrack(track, a, net, b);
  else if (a == nullptr && b == nullptr) DissolveNet(net, noNet);
  else RemoveDanglingEnd(track, net, b, a, noNet);
  return all->FindNetByID(netId) != nullptr;
}

// Empties the track but leaves the track itself in the net; the three cases of
// RemoveTrackConnection decide what becomes of it. The first element is taken each time because
// the lists shrink.
void TImgBrevanFrame::ClearTrack(TTrack* track, TSingleNet* net) {
  if (track == nullptr || net == nullptr) return;
  while (track->GetSegCount() > 0) RemoveSegment(net, track, 0, 1, track->GetSeg(0));
  while (track->GetViaCount() > 0) {
    const std::int32_t before = track->GetViaCount();
    RemoveViaFromTrack(track->GetVia(0), 1, 0);
    // Without this check a via that stays on the track would keep the loop running for ever.
    if (track->GetViaCount() == before) break;  // the track is no longer its net's
  }
}

// Takes the track out, then tests whether a and b still hang together over the remaining tracks.
// If they do, as in a ring of three pads that loses one side, the net stays whole. Otherwise the
// side of a moves to a new net.
void TImgBrevanFrame::SplitNetAtTrack(TTrack* track, TElecPad* a, TSingleNet* net, TElecPad* b) {
  // Both logs need the track, so they are written before DeleteTrackByID ends its life in the net.
  PendingLog->RecordTrackDeleted(track, 1);
  EcoDeleteConnection(net->GetName(), track);
  net->DeleteTrackByID(track->GetTrackID());
  if (a->IsSamePad(b)) return;
  {
    // Taken after the deletion, so the removed track cannot count as a path between a and b.
    const TTrackRefs rest = net->TrackRefs();
    if (TSingleNet::ArePadsConnected(a, b, &rest)) return;
  }
  TNetClass* all = Database->GetNetSystem().AllNets();
  TSingleNet* net2 = all->AddNewNet();
  if (net2 == nullptr) return;

  // The flood from a: a track is taken when exactly one of its end pads is on
  // the side (the other joins it), or when it ends on copper that a taken track
  // from another pad of the side also ends on.
  std::vector<TElecPad*> pads{a};
  // This is a copy of the net's list, so erasing from it leaves the net unchanged during the
  // flood.
  std::vector<TTrack*> candidates = net->TrackRefs();
  std::vector<TTrack*> taken;
  std::vector<const void*> shapes;
  // The search starts again from the first candidate after each hit, since a new pad can make an
  // earlier track eligible. With a = P1 and candidates P2-P3, P1-P2, the first round takes P1-P2
  // and adds P2, the second takes P2-P3 and adds P3, and the third finds nothing and ends the
  // loop.
  for (bool found = true; found;) {
    found = false;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      TTrack* c = candidates[i];
      const bool s = Listed(pads, c->GetStartPad()), e = Listed(pads, c->GetEndPad());
      bool take = false;
      if (c->GetEndPad() != nullptr) {
        if (s != e) {
          take = true;
          pads.push_back(s ? c->GetEndPad() : c->GetStartPad());
        }
      } else if (c->GetStartPad() != nullptr && EndsOnCopper(*c)) {
        // A start pad on the side is enough here. Without it, the track must share its end shape
        // with a taken track, and its start pad then joins the side.
        take = s || std::any_of(taken.begin(), taken.end(), [&](const TTrack* t) {
                 return EndsOnCopper(*t) && Listed(pads, t->GetStartPad()) &&
                        !t->GetStartPad()->IsSamePad(c->GetStartPad()) && t->SharesEndShape(c);
               });
        if (take && !s) pads.push_back(c->GetStartPad());
      }
      if (!take) continue;
      // Logged as deleted from the old net here, under the old net's name; the track itself stays
      // there until its copy has been made below.
      PendingLog->RecordTrackDeleted(c, 1);
      EcoDeleteConnection(net->GetName(), c);
      taken.push_back(c);
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
      found = true;
      break;
    }
  }
  // No track leads on from a, so there is no side to move and the net just added is taken away
  // again. The pads have not been touched at this point.
  if (taken.empty()) {
    all->DeleteNetByID(net2->GetNetID());
    return;
  }
  // The new net is recorded before its pads are: an undo gives the pads back to
  // the old net while the new one still exists, then deletes it.
  std::vector<std::unique_ptr<TElecPadInfo>> moves;
  for (TElecPad* pad : pads) {
    auto info = std::make_unique<TElecPadInfo>();
    // The record is filled while the pad is still in the old net and names the new net as its
    // destination.
    info->FillFromPad(pad, net2->GetNetID());
    moves.push_back(std::move(info));
    net->RemovePad(pad);
    net2->AddPad(pad);
  }
  TStackNet snapshot;
  snapshot.FillFromNet(net2);
  PendingLog->RecordNetAdded(&snapshot, 1);
  for (const auto& info : moves) PendingLog->RecordPadLeftNet(info.get(), 1);
  EcoLog->WriteNetAdded(net2->GetName());

  // Copper shapes the side's tracks end on move with them.
#define BOARD_FRAME_MOVE_SHAPE(Word)                                                      \
  if (auto* shape = t->GetEnd##Word();                                                    \
      shape != nullptr && std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) { \
    shapes.push_back(shape);                                                              \
    PendingLog->RecordNet##Word##Removed(shape, 1);                                       \
    auto* copy = net2->Add##Word(shape, 0);                                               \
    copy->SetNetID(net2->GetNetID());                                                     \
    PendingLog->RecordNet##Word##Added(copy, 1);                                          \
    for (TTrack* x : taken)                                                               \
      if (x->GetEnd##Word() == shape) x->SetEnd##Word(copy);                              \
    net->Delete##Word##ById(shape->GetId());                                              \
  }
  for (TTrack* t : taken) {
    // Dimensions are detached while the arc or circle still exists in the old net; the macro lines
    // below copy the shape and then delete the original.
    if (t->GetEndArc() != nullptr) DetachDimensionsFromArc(t->GetEndArc(), *PendingLog);
    if (t->GetEndCircle() != nullptr) DetachDimensionsFromCircle(t->GetEndCircle(), *PendingLog);
    BOARD_FRAME_MOVE_SHAPE(Line)
    BOARD_FRAME_MOVE_SHAPE(Arc)
    BOARD_FRAME_MOVE_SHAPE(Circle)
    BOARD_FRAME_MOVE_SHAPE(Rectangle)
    BOARD_FRAME_MOVE_SHAPE(Polygon)
  }
#undef BOARD_FRAME_MOVE_SHAPE

  for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
    TTrack* t = *it;
    RemoveTrackViolations(t);
    // The copy is made before the original is deleted, and its ends are then set by hand. The
    // shape pointers read from t already lead to the new net's shapes, because the macro
    // redirected them.
    TTrack* copy = net2->AddTrackCopy(t, 1);
    copy->SetNetID(net2->GetNetID());
    copy->SetStartPad(t->GetStartPad());
    copy->SetEndPad(t->GetEndPad());
    if (t->GetEndLine() != nullptr) copy->SetEndLine(t->GetEndLine());
    else if (t->GetEndArc() != nullptr) copy->SetEndArc(t->GetEndArc());
    else if (t->GetEndCircle() != nullptr) copy->SetEndCircle(t->GetEndCircle());
    else if (t->GetEndRectangle() != nullptr) copy->SetEndRectangle(t->GetEndRectangle());
    else if (t->GetEndPolygon() != nullptr) copy->SetEndPolygon(t->GetEndPolygon());
    PendingLog->RecordTrackAdded(copy, 1);
    // This completes the pair for the ECO log: deletion under the old net's name during the flood,
    // addition under the new name here.
    EcoAddConnection(net2->GetName(), copy);
    net->DeleteTrackByID(t->GetTrackID());
  }
  net2->BindAllNetsRules(&Database->GetDesignRuleSet());
}

// Records everything the net holds and then deletes the net as a whole. The net pointer is invalid
// for the caller afterwards.
void TImgBrevanFrame::DissolveNet(TSingleNet* net, TSingleNet* noNet) {
  if (net == nullptr) return;
  std::vector<std::int32_t> ids;
  for (std::int32_t i = net->GetTrackCount() - 1; i >= 0; --i) ids.push_back(net->GetTrack(i)->GetTrackID());
  for (std::int32_t id : ids) {
    TTrack* t = net->FindTrackByID(id);
    if (t == nullptr) continue;
    RemoveTrackViolations(t);
    RecordTrackOnce(t);
    // The index is checked again because one removal may take more than one segment: if three
    // shrink to one, index 1 is skipped and index 0 takes the last.
    for (std::int32_t i = t->GetSegCount() - 1; i >= 0; --i)
      if (i < t->GetSegCount()) RemoveSegment(net, t, 0, 1, t->GetSeg(i));
    for (std::int32_t i = t->GetViaCount() - 1; i >= 0; --i)
      if (i < t->GetViaCount()) RemoveViaFromTrack(t->GetVia(i), 1, 0);
    PendingLog->RecordTrackDeleted(t, 1);
    EcoDeleteConnection(net->GetName(), t);
  }
// Records one kind of shape from last to first without removing it; the shapes go with the net.
// When GetShapeCount(0) is 0 the index starts at -1 and the body does not run.
#define BOARD_FRAME_RECORD_NET_SHAPES(Word, Record, Detach)           \
  for (std::int32_t i = net->GetShapeCount(0) > 0 ? net->GetShapeCount(kind##Word) - 1 : -1; i >= 0; --i) { \
    auto* shape = net->Get##Word(i);                                  \
    RemoveViolationsOf(shape);                                        \
    Detach;                                                           \
    PendingLog->Record(shape, 1);                                     \
  }
  // The macro pastes its word onto kind, so these names must match the words used below: Arc reads
  // kindArc and asks for the count of kind 2.
  constexpr std::uint8_t kindLine = 1, kindArc = 2, kindCircle = 3, kindRectangle = 4, kindPolygon = 5;
  BOARD_FRAME_RECORD_NET_SHAPES(Line, RecordNetLineRemoved, (void)0)
  BOARD_FRAME_RECORD_NET_SHAPES(Arc, RecordNetArcRemoved, DetachDimensionsFromArc(shape, *PendingLog))
  BOARD_FRAME_RECORD_NET_SHAPES(Circle, RecordNetCircleRemoved, DetachDimensionsFromCircle(shape, *PendingLog))
  BOARD_FRAME_RECORD_NET_SHAPES(Rectangle, RecordNetRectangleRemoved, (void)0)
  BOARD_FRAME_RECORD_NET_SHAPES(Polygon, RecordNetPolygonRemoved, (void)0)
#undef BOARD_FRAME_RECORD_NET_SHAPES
  DissolveEmptyNet(net, noNet);
  Database->GetNetSystem().AllNets()->DeleteNetByID(net->GetNetID());
}

// Called with exactly one neighbour missing; the missing side is the one cut off.
void TImgBrevanFrame::RemoveDanglingEnd(TTrack* track, TSingleNet* net, TElecPad* endNeighbour,
                                        TElecPad* startNeighbour, TSingleNet* noNet) {
  // The id is read first because deleting the end shape can delete the track too, and the last
  // line must not read it then.
  const std::int32_t id = track->GetTrackID();
  if (endNeighbour == nullptr) {
    if (track->GetEndPad() != nullptr) {
      CutOffPad(track->GetEndPad(), track, net, noNet);
    } else if (EndsOnCopper(*track)) {
      // The shape's deletion dissolves the track with it.
      RemoveTrackEndShape(track);
    } else {
      PendingLog->RecordTrackDeleted(track, 1);
      EcoDeleteConnection(net->GetName(), track);
    }
  } else if (startNeighbour == nullptr) {
    CutOffPad(track->GetStartPad(), track, net, noNet);
  }
  net->DeleteTrackByID(id);
}

// Moves the pad from its net to No Net. The track is logged as deleted here but taken out of the
// net by RemoveDanglingEnd.
void TImgBrevanFrame::CutOffPad(TElecPad* pad, TTrack* track, TSingleNet* net, TSingleNet* noNet) {
  if (pad == nullptr || track == nullptr || net == nullptr) return;
  PendingLog->RecordTrackDeleted(track, 1);
  EcoDeleteConnection(net->GetName(), track);
  std::vector<std::int32_t> ids;
  for (std::int32_t i = net->GetTrackCount() - 1; i >= 0; --i) ids.push_back(net->GetTrack(i)->GetTrackID());
  for (std::int32_t otherId : ids) {
    TTrack* t = net->FindTrackByID(otherId);
    if (t == nullptr) continue;
    RemoveTrackViolations(t);
    // Other tracks that start at this pad and end on copper lose their shape, as the pad they hang
    // on leaves the net.
    if (otherId != track->GetTrackID() && t->IsPadAtEnd(1, pad) && EndsOnCopper(*t)) RemoveTrackEndShape(t);
  }
  TElecPadInfo info;
  // Net id 0 is the destination, the same id by which RemoveTrackConnection looks up No Net.
  info.FillFromPad(pad, 0);
  PendingLog->RecordPadLeftNet(&info, 1);
  net->RemovePad(pad);
  if (noNet != nullptr) noNet->AddPad(pad);
}

// Deletes one shape at most, the first found in the order arc, circle, line, rectangle, polygon.
// Arcs and circles give up their dimensions before they go.
void TImgBrevanFrame::RemoveTrackEndShape(TTrack* track) {
  if (track == nullptr) return;
  if (TPCBArc* s = track->GetEndArc()) {
    DetachDimensionsFromArc(s, *PendingLog);
    DeleteNetArc(s);
  } else if (TPCBCircle* c = track->GetEndCircle()) {
    DetachDimensionsFromCircle(c, *PendingLog);
    DeleteNetCircle(c);
  } else if (TPCBLine* l = track->GetEndLine()) {
    DeleteNetLine(l);
  } else if (TPCBRectangle* r = track->GetEndRectangle()) {
    DeleteNetFill(r);
  } else if (TPCBPolygon* p = track->GetEndPolygon()) {
    DeleteNetPolygon(p);
  }
}

void TImgBrevanFrame::CommitRemoveConnectionLog() {
  if (PendingLog->GetCommandCount() == 0) return;
  // What this commit carries; removed vias of "No Net" and whole-net copies
  // are not made by this command.
  static constexpr std::uint16_t kHandled[] = {1,  2,  4,  6,  10, 11, 12, 14, 16, 17, 19, 20, 41, 43, 46, 47, 48, 50,
                                               51, 53, 54, 55, 57, 58, 60, 61, 63, 64, 66, 67, 71, 73, 78, 83, 84};
  std::vector<std::int32_t> nets;
  // Runs backwards so that deleting a command does not shift those still to be visited. A code of
  // 100 passes by the range, 4 by the table, and 3 is dropped.
  for (std::int32_t i = PendingLog->GetCommandCount() - 1; i >= 0; --i) {
    const TR_Command* c = PendingLog->GetCommand(i);
    const std::uint16_t code = c->GetOperationCode();
    const bool handled = (code >= 99 && code <= 115) ||
                         std::find(std::begin(kHandled), std::end(kHandled), code) != std::end(kHandled);
    if (!handled) {
      PendingLog->DeleteCommand(i);
      continue;
    }
    // Net ids are collected before the commands move to UndoLog, because the records are read
    // through PendingLog here.
    if (const TTrack* t = c->GetTrack()) nets.push_back(t->GetNetID());
  }
  MoveAsOneGroup(*PendingLog, *UndoLog);
  std::sort(nets.begin(), nets.end());
  nets.erase(std::unique(nets.begin(), nets.end()), nets.end());
  // Nets deleted by this command are still named in the records; their lookup gives null and they
  // are skipped.
  for (std::int32_t id : nets)
    if (TSingleNet* net = Database->FindNetById(id)) net->UpdateCopperOutlines();
  if (DocumentReady == 1 && GetHost() != nullptr) RedrawBoard(1);
  Database->SetModified(1);
}

}  // namespace board
