// Deleting the selected objects that carry a net: vias, track segments, tracks,
// nets and the copper shapes of nets. What is taken out of a track is bridged by
// a flying line, so no two pads of a net lose their connection; a track left as
// one flying line goes only when the net stays connected without it. Every
// change is recorded in PendingLog for the delete command's commit.

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/editor/connectivity/PadCellSystem.h"
#include "board/editor/frame/FrameFlyLines.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackDuanInfo.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {

// Whether the figure still belongs to the track: a repair may have spliced a
// whole dangling track away with figures that were selected too.
template <class List, class Figure>
bool Holds(const List& list, const Figure* figure) {
  return std::any_of(list.begin(), list.end(), [&](const auto& f) { return f.get() == figure; });
}

// Union-find over pads and copper shapes, for the unroute of a whole net.
class TJoinedSets {
 public:
  std::size_t Node(const void* key) {
    auto [it, fresh] = Index.try_emplace(key, Parent.size());
    if (fresh) Parent.push_back(Parent.size());
    return it->second;
  }
  std::size_t Find(std::size_t n) {
    while (Parent[n] != n) n = Parent[n] = Parent[Parent[n]];
    return n;
  }
  // False when the two were joined already.
  bool Join(std::size_t a, std::size_t b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return false;
    Parent[a] = b;
    return true;
  }

 private:
  std::unordered_map<const void*, std::size_t> Index;
  std::vector<std::size_t> Parent;
};

// The copper shape a track ends on, as one key (nil for none).
const void* EndShapeKey(const TTrack& t) {
  if (t.GetEndLine() != nullptr) return t.GetEndLine();
  if (t.GetEndArc() != nullptr) return t.GetEndArc();
  if (t.GetEndCircle() != nullptr) return t.GetEndCircle();
  if (t.GetEndRectangle() != nullptr) return t.GetEndRectangle();
  return t.GetEndPolygon();
}

// Every track of the net becomes one flying line between its ends; then, from
// the last to the first, a pad-to-pad flying line whose pads the other tracks
// still join is deleted. Deleting in that order keeps exactly the lines that
// join something new when they are taken from the first (each track to a shape
// always stays), so one pass of a union-find decides every track.
void UnrouteNet(TSingleNet& net) {
  for (std::int32_t i = net.GetTrackCount() - 1; i >= 0; --i) net.GetTrack(i)->ResetToFly();
  TJoinedSets sets;
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    const TTrack& t = *net.GetTrack(i);
    if (t.GetStartPad() != nullptr && t.GetEndPad() == nullptr && EndShapeKey(t) != nullptr)
      sets.Join(sets.Node(t.GetStartPad()), sets.Node(EndShapeKey(t)));
  }
  std::vector<std::int32_t> dropped;
  for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
    const TTrack& t = *net.GetTrack(i);
    if (t.GetStartPad() == nullptr || t.GetEndPad() == nullptr) continue;
    if (t.GetStartPad()->IsSamePad(t.GetEndPad()) ||
        !sets.Join(sets.Node(t.GetStartPad()), sets.Node(t.GetEndPad())))
      dropped.push_back(t.GetTrackID());
  }
  for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) net.DeleteTrackByID(*it);
}

}  // namespace

bool TImgBrevanFrame::IsTrackIdSelected(std::int32_t trackId) const {
  if (trackId < 0) return false;
  for (std::int32_t i = 0; i < SelectDatabase->GetSelectedTrackCount(); ++i)
    if (SelectDatabase->GetSelectedTrack(i)->GetTrackID() == trackId) return true;
  return false;
}

bool TImgBrevanFrame::GetTrackEndFigure(const TTrack* track, std::uint8_t end, TPoint& point,
                                        std::int32_t& firstLayer, std::int32_t& lastLayer) const {
  TFigureInfo info;
  if (track == nullptr || !track->GetEndFigureInfo(end == 1 ? 1 : 2, info)) return false;
  point = {info.X, info.Y};
  firstLayer = info.FirstLayer;
  lastLayer = info.LastLayer;
  return true;
}

void TImgBrevanFrame::OpenTrackEnd(TTrack* track, std::uint8_t end) {
  if (track == nullptr) return;
  if (end == 1) {
    const TPoint old = track->GetStartPoint();
    track->SetEndsFromLinks(1, 0);
    if (TSigFly* fly = track->FindFlyBySeqNo(1)) {
      fly->SetStartPoint(track->GetStartPoint());
      fly->UpdateOutline();
      return;
    }
    InsertFlyLine(*track, 1, track->GetStartPoint(), old);
  } else {
    const TPoint old = track->GetEndPoint();
    track->SetEndsFromLinks(0, 1);
    if (TSigFly* fly = track->FindFlyBySeqNo(track->GetFigCount())) {
      fly->SetEndPoint(track->GetEndPoint());
      fly->UpdateOutline();
      return;
    }
    InsertFlyLine(*track, track->GetFigCount() + 1, old, track->GetEndPoint());
  }
}

void TImgBrevanFrame::RemoveViaFromTrack(TElecVia* via, std::uint8_t record, std::uint8_t dropRedundant) {
  if (via == nullptr) return;
  TSingleNet* net = Database->FindNetById(via->GetNetID());
  TTrack* track = net != nullptr ? net->FindTrackByID(via->GetTrackID()) : nullptr;
  if (track == nullptr || !Holds(track->ViaFigures(), via)) return;
  if (net->GetTrackCount() > 1) {
    for (std::int32_t i = net->GetTrackCount() - 1; i >= 0; --i) {
      TTrack* other = net->GetTrack(i);
      if (other->GetTrackID() == track->GetTrackID()) continue;
      if (!other->IsEndConnected(2)) {
        if (record == 1) RecordTrackOnce(other);
        BridgeEndAcrossVia(track, other, via);
      }
      if (!other->IsEndConnected(1)) {
        if (record == 1) RecordTrackOnce(other);
        BridgeStartAcrossVia(track, other, via);
      }
    }
  }
  DropViaFromTrack(track, via, record);
  if (dropRedundant == 1 && IsTrackRedundant(track, net)) {
    PendingLog->RecordTrackDeleted(track, 1);
    net->DeleteTrackByID(track->GetTrackID());
    return;
  }
  JoinDanglingTracks(track, net);
}

void TImgBrevanFrame::DeleteSelectedVias() {
  for (std::int32_t i = SelectDatabase->GetSelectedViaCount() - 1; i >= 0; --i) {
    TElecVia* via = SelectDatabase->GetSelectedVia(i);
    TSingleNet* net = Database->FindNetById(via->GetNetID());
    TTrack* track = net != nullptr ? net->FindTrackByID(via->GetTrackID()) : nullptr;
    SelectDatabase->DeleteSelectedVia(i);
    if (track == nullptr || !Holds(track->ViaFigures(), via)) continue;
    RemoveViolationsOf(via);
    if (via->GetNetID() != 0) {
      RemoveViaFromTrack(via, 1, 1);
      continue;
    }
    PendingLog->RecordViaRemoved(via, 1);
    track->DeleteViaBySeqNo(via->GetSeqNo());
    track->SetFigCount(track->GetFigCount());
  }
}

void TImgBrevanFrame::DeleteSelectedTrackSegs() {
  for (std::int32_t i = SelectDatabase->GetSelectedTrackSegCount() - 1; i >= 0; --i) {
    TTrackSeg* seg = SelectDatabase->GetSelectedTrackSeg(i);
    TSingleNet* net = Database->FindNetById(seg->GetNetID());
    TTrack* track = net != nullptr ? net->FindTrackByID(seg->GetTrackID()) : nullptr;
    SelectDatabase->DeleteSelectedTrackSeg(i);
    if (track == nullptr || !Holds(track->Segments(), seg)) continue;
    RemoveViolationsOf(seg);
    RemoveSegment(net, track, 1, 1, seg);
  }
}

void TImgBrevanFrame::DeleteSelectedTracks() {
  for (std::int32_t i = SelectDatabase->GetSelectedTrackCount() - 1; i >= 0; --i) {
    TTrack* track = SelectDatabase->GetSelectedTrack(i);
    TSingleNet* net = Database->FindNetById(track->GetNetID());
    if (net == nullptr || net->FindTrackByID(track->GetTrackID()) != track) continue;
    track->SetSelected(0);
    DeleteTrack(track, net);
  }
  SelectDatabase->ClearSelectedTracks();
}

void TImgBrevanFrame::DeleteTrack(TTrack* track, TSingleNet* net) {
  if (track == nullptr || net == nullptr) return;
  const std::int32_t id = track->GetTrackID();
  {
    // Tracks of the net whose loose ends landed on this one get a flying line
    // back to their pad; a selected one is being deleted as well.
    TPadCellSystem cells;
    cells.LoadAndSearch(*net);
    for (std::int32_t r = cells.GetCount() - 1; r >= 0; --r) {
      const TTrackDuanInfo* info = cells.GetRecord(r);
      for (const TDuanPointInfo* end : {info->GetStart(), info->GetEnd()}) {
        if (end == nullptr || end->Active != 1 || end->FoundTrackID != id) continue;
        const std::int32_t otherId = info->GetTrackID();
        if (otherId <= 0 || otherId == id || IsTrackIdSelected(otherId)) continue;
        TTrack* other = net->FindTrackByID(otherId);
        if (other == nullptr) continue;
        RecordTrackOnce(other);
        OpenTrackEnd(other, end->WhichEnd == 1 ? 1 : 2);
      }
    }
  }
  RecordTrackOnce(track);
  track->ResetToFly();
  if (IsTrackRedundant(track, net)) {
    PendingLog->RecordTrackDeleted(track, 1);
    net->DeleteTrackByID(id);
  }
}

void TImgBrevanFrame::DeleteSelectedNets() {
  for (std::int32_t i = SelectDatabase->GetSelectedNetCount() - 1; i >= 0; --i) {
    TSingleNet* net = SelectDatabase->GetSelectedNet(i);
    SelectDatabase->DeleteSelectedNet(i);
    // The flag goes first, so that an undo does not bring back a net marked
    // selected that the selection does not hold.
    net->SetSelected(0);
    if (net->GetTrackCount() == 0) continue;
    PendingLog->RecordNetChange(net, 1);
    UnrouteNet(*net);
  }
}

namespace {

bool EndsOn(const TTrack& t, const TPCBLine* s) { return t.GetEndLine() == s; }
bool EndsOn(const TTrack& t, const TPCBArc* s) { return t.GetEndArc() == s; }
bool EndsOn(const TTrack& t, const TPCBCircle* s) { return t.GetEndCircle() == s; }
bool EndsOn(const TTrack& t, const TPCBRectangle* s) { return t.GetEndRectangle() == s; }
bool EndsOn(const TTrack& t, const TPCBPolygon* s) { return t.GetEndPolygon() == s; }

// The tracks of the net that end on the shape, taken out of the net in list order.
template <class Shape>
std::vector<std::unique_ptr<TTrack>> TakeTracksEndingOn(TSingleNet& net, const Shape* shape) {
  std::vector<std::unique_ptr<TTrack>> taken;
  for (std::int32_t i = 0; i < net.GetTrackCount();) {
    if (EndsOn(*net.GetTrack(i), shape)) taken.push_back(net.DeleteTrack(i));
    else ++i;
  }
  return taken;
}

}  // namespace

#define BOARD_FRAME_DELETE_NET_SHAPE(Routine, Shape, Word, Record)                    \
  void TImgBrevanFrame::Routine(Shape* shape) {                                        \
    TSingleNet* net = shape != nullptr ? Database->FindNetById(shape->GetNetID()) : nullptr; \
    if (net == nullptr || net->Find##Word##ById(shape->GetId()) != shape) return;    \
    if (net->GetNetID() != 0) {                                                        \
      std::vector<std::unique_ptr<TTrack>> taken = TakeTracksEndingOn(*net, shape);   \
      if (taken.size() == 1) DissolveTrack(taken);                                     \
      else if (taken.size() > 1) JoinTracks(taken);                                    \
    }                                                                                  \
    RemoveViolationsOf(shape);                                                         \
    PendingLog->Record(shape, 1);                                                      \
    net->Delete##Word##ById(shape->GetId());                                           \
  }
BOARD_FRAME_DELETE_NET_SHAPE(DeleteNetLine, TPCBLine, Line, RecordNetLineRemoved)
BOARD_FRAME_DELETE_NET_SHAPE(DeleteNetArc, TPCBArc, Arc, RecordNetArcRemoved)
BOARD_FRAME_DELETE_NET_SHAPE(DeleteNetCircle, TPCBCircle, Circle, RecordNetCircleRemoved)
BOARD_FRAME_DELETE_NET_SHAPE(DeleteNetFill, TPCBRectangle, Rectangle, RecordNetRectangleRemoved)
BOARD_FRAME_DELETE_NET_SHAPE(DeleteNetPolygon, TPCBPolygon, Polygon, RecordNetPolygonRemoved)
#undef BOARD_FRAME_DELETE_NET_SHAPE

}  // namespace board
