// What happens to a net when one of its pads leaves it: the connections that
// end on the pad are deleted and the pads and copper they joined are joined
// again by new flying-line connections from the first pad found (a star, not a
// chain); a net left with one open connection, or none, is dissolved into "No
// Net". Everything is recorded in PendingLog and told to the ECO log.

#include <memory>
#include <vector>

#include "board/editor/frame/FrameFlyLines.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {

// The copper shape the connection ends on (the first of arc, circle, line,
// fill, polygon) is recorded and deleted from the net.
void DeleteEndShape(TCommandManger& log, TSingleNet& net, const TTrack& track) {
  // The first shape found wins, so one call removes at most one shape. Each branch records before
  // deleting, while the shape the record is made from is still in the net.
  if (const TPCBArc* s = track.GetEndArc()) {
    log.RecordNetArcRemoved(s, 1);
    net.DeleteArcById(s->GetId());
  } else if (const TPCBCircle* c = track.GetEndCircle()) {
    log.RecordNetCircleRemoved(c, 1);
    net.DeleteCircleById(c->GetId());
  } else if (const TPCBLine* l = track.GetEndLine()) {
    log.RecordNetLineRemoved(l, 1);
    net.DeleteLineById(l->GetId());
  } else if (const TPCBRectangle* r = track.GetEndRectangle()) {
    log.RecordNetRectangleRemoved(r, 1);
    net.DeleteRectangleById(r->GetId());
  } else if (const TPCBPolygon* p = track.GetEndPolygon()) {
    log.RecordNetPolygonRemoved(p, 1);
    net.DeletePolygonById(p->GetId());
  }
}

}  // namespace

// Takes the connections with an end on this pad out of the net, holds them in a local list that
// now owns them, and passes them on for repair. The net is left untouched when none ends there.
void TImgBrevanFrame::DetachPadConnections(TElecPad* pad, TSingleNet* net) {
  if (pad == nullptr || net == nullptr) return;
  std::vector<std::unique_ptr<TTrack>> removed;
  // Counting down keeps the indexes still to be visited valid after a removal. With hits at 1 and
  // 3 the list becomes 3, 1.
  for (std::int32_t i = net->GetTrackCount() - 1; i >= 0; --i)
    if (net->GetTrack(i)->GetPadEnd(pad) != 0) removed.push_back(net->DeleteTrack(i));
  if (!removed.empty()) RepairConnectionsAroundPad(removed, pad, net);
}

// Expects the connections in removed to be out of the net already, because the search for copper
// partners looks only at tracks the net still holds. The deletion step fills both lists, which the
// two connecting steps then read, so it has to come first.
void TImgBrevanFrame::RepairConnectionsAroundPad(std::vector<std::unique_ptr<TTrack>>& removed, TElecPad* pad,
                                                 TSingleNet* net) {
  if (pad == nullptr || net == nullptr || removed.empty()) return;
  std::vector<TTrack*> copperEnds;
  std::vector<TElecPad*> otherPads;
  DeleteConnectionsAtPad(pad, removed, copperEnds, otherPads, net);
  ConnectPadsFromFirst(otherPads, net);
  ConnectCopperEnds(copperEnds, otherPads, net);
  net->UpdateCopperOutlines();
}

// Empties removed and sorts what each connection leaves behind: the pad at its other end goes to
// otherPads, while a surviving track on the same copper shape goes to copperEnds.
void TImgBrevanFrame::DeleteConnectionsAtPad(TElecPad* pad, std::vector<std::unique_ptr<TTrack>>& removed,
                                             std::vector<TTrack*>& copperEnds, std::vector<TElecPad*>& otherPads,
                                             TSingleNet* net) {
  // Walking backwards undoes the reversed order of DetachPadConnections, so a list of 3, 1 is
  // handled and recorded as 1, 3.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    TTrack* track = it->get();
    RemoveTrackViolations(track);
    // The undo record and the ECO entry are made while the connection still has its segments and
    // vias, which StripTrackFigures takes off next.
    PendingLog->RecordTrackDeleted(track, 1);
    EcoDeleteConnection(net->GetName(), track);
    StripTrackFigures(track, net);
    // A null end pad marks a connection that ends on copper instead of a pad.
    if (track->GetEndPad() != nullptr) CollectOtherEndPad(pad, track, otherPads);
    else ReleaseCopperEnd(track, net, copperEnds);
    // The track is freed only here, since the steps above still read its ends.
    it->reset();
  }
  removed.clear();
}

void TImgBrevanFrame::RemoveTrackViolations(const TTrack* track) {
  if (track == nullptr) return;
  for (std::int32_t i = 0; i < track->GetSegCount(); ++i) RemoveViolationsOf(track->GetSeg(i));
  for (std::int32_t i = 0; i < track->GetViaCount(); ++i) RemoveViolationsOf(track->GetVia(i));
  // End shapes matter only for a connection without an end pad.
  if (track->GetEndPad() != nullptr) return;
  RemoveViolationsOf(track->GetEndArc());
  RemoveViolationsOf(track->GetEndCircle());
  RemoveViolationsOf(track->GetEndLine());
  RemoveViolationsOf(track->GetEndRectangle());
  RemoveViolationsOf(track->GetEndPolygon());
}

void TImgBrevanFrame::StripTrackFigures(TTrack* track, TSingleNet* net) {
  if (track == nullptr || net == nullptr) return;
  // The connection is out of its net already: the other tracks that landed on
  // its copper are opened, nothing is spliced into it.
  for (std::int32_t i = track->GetSegCount() - 1; i >= 0; --i) {
    TTrackSeg* seg = track->GetSeg(i);
    // Neighbours are opened while the segment is still part of this track, before the next call
    // removes it.
    DetachNeighbourTracks(net, track, seg);
    RemoveSegFromTrack(track, seg, 0);
  }
  for (std::int32_t i = track->GetViaCount() - 1; i >= 0; --i) RemoveViaFromTrack(track->GetVia(i), 0, 0);
}

// Adds the pad at the far end of the connection. If pad sits at end 1 the far one is the end pad,
// otherwise the start pad.
void TImgBrevanFrame::CollectOtherEndPad(const TElecPad* pad, const TTrack* track, std::vector<TElecPad*>& otherPads) {
  if (pad == nullptr || track == nullptr) return;
  TElecPad* other = track->IsPadAtEnd(1, pad) ? track->GetEndPad() : track->GetStartPad();
  if (other == nullptr) return;
  // Two connections leading to the same pad give one entry, so the star gets no double leg to it.
  for (const TElecPad* listed : otherPads)
    if (listed->IsSamePad(other)) return;
  otherPads.push_back(other);
}

// Looks for a remaining connection of the net that ends on the same copper shape. The first one
// found stands for that copper and keeps the shape alive; one is enough to reconnect to.
void TImgBrevanFrame::ReleaseCopperEnd(const TTrack* track, TSingleNet* net, std::vector<TTrack*>& copperEnds) {
  if (track == nullptr || net == nullptr) return;
  for (std::int32_t i = 0; i < net->GetTrackCount(); ++i) {
    TTrack* other = net->GetTrack(i);
    if (other->GetEndPad() != nullptr || other->GetTrackID() == track->GetTrackID()) continue;
    if (!other->SharesEndShape(track)) continue;
    copperEnds.push_back(other);
    return;
  }
  // No one else ends there: the shape goes with the connection.
  DeleteEndShape(*PendingLog, *net, *track);
}

namespace {

// A new connection of the net made of one flying line from `from` to `to`.
TTrack* AddFlyConnection(TSingleNet& net, TPoint from, TPoint to) {
  // The net keeps the new track. Callers set its pads or end shape through the returned pointer
  // and record it only afterwards.
  TTrack* track = net.AddNewTrack();
  InsertFlyLine(*track, 1, from, to);
  track->SetStartPoint(from);
  track->SetEndPoint(to);
  return track;
}

}  // namespace

// Pads A, B and C give the connections A-B and A-C, so n pads need n - 1. With fewer than two
// there is nothing to join.
void TImgBrevanFrame::ConnectPadsFromFirst(const std::vector<TElecPad*>& otherPads, TSingleNet* net) {
  if (net == nullptr || otherPads.size() < 2) return;
  TElecPad* hub = otherPads.front();
  for (std::size_t i = 1; i < otherPads.size(); ++i) {
    TElecPad* pad = otherPads[i];
    TTrack* track = AddFlyConnection(*net, hub->GetPosition(), pad->GetPosition());
    track->SetStartPad(hub);
    track->SetEndPad(pad);
    PendingLog->RecordTrackAdded(track, 1);
    EcoAddConnection(net->GetName(), track);
  }
}

// Compares squared distances, which order the same way as real ones without a root. Equal
// distances keep the earlier pad, and an empty list gives null.
TElecPad* TImgBrevanFrame::NearestPad(const std::vector<TElecPad*>& pads, TPoint point) const {
  TElecPad* best = nullptr;
  double bestDistance = 0;
  for (TElecPad* pad : pads) {
    // Doubles keep the squares from overflowing: a difference of 100000 already squares to
    // 10000000000, more than 32 bits hold.
    const double dx = double(pad->GetPosition().X) - point.X, dy = double(pad->GetPosition().Y) - point.Y;
    const double d = dx * dx + dy * dy;
    if (best == nullptr || d < bestDistance) {
      best = pad;
      bestDistance = d;
    }
  }
  return best;
}

// The new connection runs from the pad to the point where copperEnd meets its shape and ends on
// that same shape, which both then share.
void TImgBrevanFrame::ConnectPadToCopperEnd(TSingleNet* net, const TTrack* copperEnd, TElecPad* pad) {
  if (net == nullptr || copperEnd == nullptr || pad == nullptr) return;
  TTrack* track = AddFlyConnection(*net, pad->GetPosition(), copperEnd->GetEndPoint());
  track->SetStartPad(pad);
  track->SetEndPad(nullptr);
  if (copperEnd->GetEndArc() != nullptr) track->SetEndArc(copperEnd->GetEndArc());
  else if (copperEnd->GetEndCircle() != nullptr) track->SetEndCircle(copperEnd->GetEndCircle());
  else if (copperEnd->GetEndLine() != nullptr) track->SetEndLine(copperEnd->GetEndLine());
  else if (copperEnd->GetEndRectangle() != nullptr) track->SetEndRectangle(copperEnd->GetEndRectangle());
  else if (copperEnd->GetEndPolygon() != nullptr) track->SetEndPolygon(copperEnd->GetEndPolygon());
  PendingLog->RecordTrackAdded(track, 1);
  EcoAddConnection(net->GetName(), track);
}

void TImgBrevanFrame::ConnectCopperEnds(const std::vector<TTrack*>& copperEnds,
                                        const std::vector<TElecPad*>& otherPads, TSingleNet* net) {
  // Without another pad there is nothing to run a flying line from, so the copper ends stay as
  // they are.
  if (copperEnds.empty() || otherPads.empty()) return;
  for (const TTrack* c : copperEnds)
    if (TElecPad* pad = NearestPad(otherPads, c->GetEndPoint())) ConnectPadToCopperEnd(net, c, pad);
}

// The former net is passed in by the caller and stored with the pad's data, not read from the pad
// here.
void TImgBrevanFrame::RecordPadNet(const TElecPad* pad, std::int32_t formerNetId) {
  if (pad == nullptr) return;
  TElecPadInfo info;
  info.FillFromPad(pad, formerNetId);
  PendingLog->RecordPadLeftNet(&info, 1);
}

void TImgBrevanFrame::RemoveNetFromUserClasses(std::int32_t netId) {
  TNetSystem& nets = Database->GetNetSystem();
  if (nets.GetClassCount() < 2) return;
  for (std::int32_t i = 0; i < nets.GetClassCount(); ++i) {
    TNetClass* c = nets.GetClass(i);
    // The removal happens inside this test: class 0 is skipped before it, and a link is recorded
    // only when the call reports that it removed one.
    if (c->GetID() == 0 || !c->RemoveNetRefByID(netId)) continue;
    TDelNeadleInNetClass link;
    link.SetNetClassID(c->GetID());
    link.SetNetID(netId);
    PendingLog->RecordNetClassRemoval(&link, 1);
  }
}

// Acts only if the first connection ends on copper; a net without tracks, or whose first track
// ends on a pad, is left alone. The caller must make sure that this is the only connection, as no
// other is deleted here.
void TImgBrevanFrame::DissolveOneTrackNet(TSingleNet* net, TSingleNet* noNet) {
  if (net == nullptr || net->GetTrackCount() == 0 || net->GetTrack(0)->GetEndPad() != nullptr) return;
  TTrack* track = net->GetTrack(0);
  RemoveTrackViolations(track);
  TStackNet snapshot;
  snapshot.FillFromNet(net);
  PendingLog->RecordTrackDeleted(track, 1);
  // The shape is reached through the track, so it goes before the track does.
  DeleteEndShape(*PendingLog, *net, *track);
  net->DeleteTrackByID(track->GetTrackID());
  DissolveEmptyNet(net, noNet);
  // Comes last because DissolveEmptyNet still reads the net's id and name and does not take the
  // net out of the list itself.
  Database->GetNetSystem().AllNets()->DeleteNetByID(net->GetNetID());
}

void TImgBrevanFrame::DissolveEmptyNet(TSingleNet* net, TSingleNet* noNet) {
  if (net == nullptr) return;
  TStackNet snapshot;
  // Filled before the pads are handed to noNet, so the deletion record describes the net with its
  // pads.
  snapshot.FillFromNet(net);
  if (noNet != nullptr) noNet->TakePadsFrom(net);
  RemoveNetFromUserClasses(net->GetNetID());
  PendingLog->RecordNetDeleted(&snapshot, 1);
  EcoLog->WriteNetDeleted(net->GetName());
  RemoveViolationsOf(net);
}

}  // namespace board
