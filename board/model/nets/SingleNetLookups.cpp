// TSingleNet: which tracks meet a pad, a shape or a point, the pad at the far end
// of a connection, and where a new route can attach.

#include <algorithm>

#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

// 0 accepts any track, a positive identifier only that track, a negative none.
bool PassesID(const TTrack* t, std::int32_t id) { return id == 0 || (id > 0 && t->GetTrackID() == id); }

// GetPadEnd gives 0 when the pad is at neither end, 1 for the start and 2 for the end.
bool HasPadAtEnd(const TTrack* t, const TElecPad* pad) { return t->GetPadEnd(pad) != 0; }

// Compares identifiers without the net. Two nulls do not match, otherwise tracks that both lack
// this kind of shape would pass as twins.
bool SameShapeId(const auto* a, const auto* b) { return a != nullptr && b != nullptr && a->GetId() == b->GetId(); }

// Marks the end of the track that is connected to the pad and lists the track once. A pad that is
// merely at an end, without a connection there, changes nothing.
void CollectMarked(TTrackRefs* list, TTrack* t, const TElecPad* pad) {
  const std::uint8_t end = t->GetPadEnd(pad);
  if (end == 0 || !t->IsEndConnected(end)) return;
  const std::uint8_t mark = end == 1 ? 1 : 2;
  // The mark is 1 for the start, 2 for the end and 3 for both. A mark that is already non-zero
  // becomes 3: a track marked 1 through its start pad gets 3 when its end pad is handled next.
  // Marks left from an earlier operation would count as well.
  t->SetDragEnds(t->GetDragEnds() != 0 ? 3 : mark);
  // Duplicates are told by net and track identifier, so a track reached through both of its pads
  // appears once.
  const bool listed = std::any_of(list->begin(), list->end(), [t](const TTrack* o) {
    return o->GetNetID() == t->GetNetID() && o->GetTrackID() == t->GetTrackID();
  });
  if (!listed) list->push_back(t);
}

}  // namespace

// Takes tracks by position in the track alone; CollectConnectedTracksAtPad also asks whether that
// end is connected. The list is appended to, and the net keeps ownership of the tracks.
void TSingleNet::CollectTracksAtPad(TTrackRefs* list, const TElecPad* pad) const {
  if (list == nullptr || pad == nullptr) return;
  for (const auto& t : TrackList)
    if (HasPadAtEnd(t.get(), pad)) list->push_back(t.get());
}

// Sorts the tracks by which of their ends is connected to the pad. Either list may be null when
// the caller needs just the other one.
void TSingleNet::CollectConnectedTracksAtPad(TTrackRefs* startList, TTrackRefs* endList, const TElecPad* pad) const {
  if (pad == nullptr) return;
  for (const auto& t : TrackList) {
    const std::uint8_t end = t->GetPadEnd(pad);
    if (end == 1 && t->IsEndConnected(1) && startList != nullptr) startList->push_back(t.get());
    if (end == 2 && t->IsEndConnected(2) && endList != nullptr) endList->push_back(t.get());
  }
}

// A track that has an end pad is passed over, whatever its stored shape kind and identifier say.
void TSingleNet::CollectTracksEndingOnShape(TTrackRefs* list, std::uint8_t kind, std::int32_t id) const {
  if (list == nullptr) return;
  // The stored identifier is unsigned: compared as 64-bit numbers a negative id
  // matches nothing, and neither does a stored value of 2^31 or more.
  for (const auto& t : TrackList)
    if (t->GetEndPad() == nullptr && t->GetEndShapeKind() == kind &&
        static_cast<std::int64_t>(t->GetEndShapeID()) == static_cast<std::int64_t>(id))
      list->push_back(t.get());
}

// Calls for several pads may share one list: CollectMarked merges the end marks and keeps a track
// from being listed twice.
void TSingleNet::MarkTracksAtPad(TTrackRefs* list, const TElecPad* pad) const {
  if (list == nullptr || pad == nullptr) return;
  for (const auto& t : TrackList) CollectMarked(list, t.get(), pad);
}

// The order of the two pads does not matter, and the first match in TrackList order is returned.
// An id of 0 accepts any track, while a negative one finds nothing.
TTrack* TSingleNet::FindTrackBetweenPads(const TElecPad* pad1, const TElecPad* pad2, std::int32_t id) const {
  if (pad1 == nullptr || pad2 == nullptr) return nullptr;
  for (const auto& t : TrackList) {
    if (t->GetEndPad() == nullptr || !PassesID(t.get(), id)) continue;
    const bool forward = pad1->IsSamePad(t->GetStartPad()) && pad2->IsSamePad(t->GetEndPad());
    const bool backward = pad2->IsSamePad(t->GetStartPad()) && pad1->IsSamePad(t->GetEndPad());
    if (forward || backward) return t.get();
  }
  return nullptr;
}

// Finds a track with the same two ends: the same pads, or the same start pad and the same end
// shape. With id 0 the given track itself is not excluded, so it can be the one returned if this
// net holds it.
TTrack* TSingleNet::FindTwinTrack(const TTrack* track, std::int32_t id) const {
  if (track == nullptr || TrackList.empty()) return nullptr;
  if (track->GetEndPad() != nullptr) return FindTrackBetweenPads(track->GetStartPad(), track->GetEndPad(), id);
  for (const auto& t : TrackList) {
    if (t->GetEndPad() != nullptr || !PassesID(t.get(), id) || !HasPadAtEnd(t.get(), track->GetStartPad())) continue;
    // An identifier that turns negative as a signed number is refused: a stored 4294967295 reads
    // as -1, so two tracks that both carry it are not twins.
    if (t->GetEndShapeKind() == track->GetEndShapeKind() && t->GetEndShapeID() == track->GetEndShapeID() &&
        static_cast<std::int32_t>(track->GetEndShapeID()) >= 0)
      return t.get();
  }
  return nullptr;
}

// Looks for another track ending on the same shape, comparing net and identifier within one shape
// kind. RemovePadAndTracks relies on it to decide whether a shape is still needed.
TTrack* TSingleNet::FindTrackSharingEndShape(const TTrack* track) const {
  if (track == nullptr) return nullptr;
  for (const auto& t : TrackList) {
    if (t->GetEndPad() != nullptr || t->GetTrackID() == track->GetTrackID()) continue;
    const auto same = [](const auto* a, const auto* b) {
      return a != nullptr && b != nullptr && a->GetNetID() == b->GetNetID() && a->GetId() == b->GetId();
    };
    if (same(track->GetEndLine(), t->GetEndLine()) || same(track->GetEndArc(), t->GetEndArc()) ||
        same(track->GetEndCircle(), t->GetEndCircle()) || same(track->GetEndRectangle(), t->GetEndRectangle()) ||
        same(track->GetEndPolygon(), t->GetEndPolygon()))
      return t.get();
  }
  return nullptr;
}

// Steps across a shared end shape to the start pad of another track that ends on it. A negative
// excludedID excludes nothing extra; the given track is skipped in either case.
TElecPad* TSingleNet::FindStartPadOfShapeTwin(std::int32_t excludedID, const TTrack* track) const {
  if (track == nullptr) return nullptr;
  for (const auto& t : TrackList) {
    if (t->GetEndPad() != nullptr) continue;
    if ((excludedID >= 0 && t->GetTrackID() == excludedID) || t->GetTrackID() == track->GetTrackID()) continue;
    if (SameShapeId(t->GetEndArc(), track->GetEndArc()) || SameShapeId(t->GetEndCircle(), track->GetEndCircle()) ||
        SameShapeId(t->GetEndLine(), track->GetEndLine()) ||
        SameShapeId(t->GetEndRectangle(), track->GetEndRectangle()) ||
        SameShapeId(t->GetEndPolygon(), track->GetEndPolygon()))
      return t->GetStartPad();
  }
  return nullptr;
}

// Finds the pad one track further on from the given end. If track 5 joins A to B and track 7 joins
// B to C, then asking for end 2 of track 5 gives C.
TElecPad* TSingleNet::FindPadBeyond(const TTrack* track, std::uint8_t end) const {
  if (track == nullptr) return nullptr;
  const TElecPad* pad = end == 1 ? track->GetStartPad() : end == 2 ? track->GetEndPad() : nullptr;
  if (pad == nullptr) return nullptr;
  for (const auto& t : TrackList) {
    if (t->GetTrackID() == track->GetTrackID()) continue;
    TElecPad* candidate = nullptr;
    // When the neighbour ends on a shape, the search goes on across that shape. Passing the
    // identifier of the original track keeps it from being taken as the way onward.
    if (pad->IsSamePad(t->GetStartPad()))
      candidate = t->GetEndPad() != nullptr ? t->GetEndPad() : FindStartPadOfShapeTwin(track->GetTrackID(), t.get());
    else if (pad->IsSamePad(t->GetEndPad()))
      candidate = t->GetStartPad();
    // A neighbour that leads to no pad does not end the search; the next track is tried.
    if (candidate != nullptr) return candidate;
  }
  return nullptr;
}

// An end 2 without a pad lies on a shape, so the pad is sought across that shape, with -1 for no
// further exclusion.
TElecPad* TSingleNet::FindOtherEndPad(const TTrack* track, std::uint8_t end) const {
  if (track == nullptr) return nullptr;
  if (end == 1) return FindPadBeyond(track, 1);
  if (end == 2)
    return track->GetEndPad() != nullptr ? FindPadBeyond(track, 2) : FindStartPadOfShapeTwin(-1, track);
  return nullptr;
}

// The pad is still compared with the track ends after RemovePad, so it must stay alive until this
// method returns.
void TSingleNet::RemovePadAndTracks(TElecPad* pad) {
  if (pad == nullptr) return;
  RemovePad(pad);
  // Runs backwards so that an erase shifts just the entries already visited. The test before the
  // decrement also ends the unsigned count properly at 0 and for an empty list.
  for (std::size_t i = TrackList.size(); i-- > 0;) {
    TTrack* t = TrackList[i].get();
    if (!pad->IsSamePad(t->GetStartPad()) && !pad->IsSamePad(t->GetEndPad())) continue;
    // The track is moved out before the erase, which keeps it alive while its end shape is
    // examined below.
    std::unique_ptr<TTrack> taken = std::move(TrackList[i]);
    TrackList.erase(TrackList.begin() + static_cast<std::ptrdiff_t>(i));
    // The shape goes with the last track that ends on it. If two removed tracks share a line, the
    // first one still finds the other in the list and leaves the line; the second finds none and
    // deletes it.
    if (taken->GetEndPad() == nullptr && FindTrackSharingEndShape(taken.get()) == nullptr) {
      if (taken->GetEndArc()) DeleteArcById(taken->GetEndArc()->GetId());
      if (taken->GetEndCircle()) DeleteCircleById(taken->GetEndCircle()->GetId());
      if (taken->GetEndLine()) DeleteLineById(taken->GetEndLine()->GetId());
      if (taken->GetEndRectangle()) DeleteRectangleById(taken->GetEndRectangle()->GetId());
      if (taken->GetEndPolygon()) DeletePolygonById(taken->GetEndPolygon()->GetId());
    }
  }
}

// Points are compared exactly, with no tolerance. Layer 0 means that the layer does not matter.
bool TSingleNet::IsOnTrackEnds(TPoint point, const TTrack* track, std::int32_t layer) {
  if (track == nullptr) return false;
  // A pad counts when its centre, the track's end and the point all coincide.
  const auto padEnd = [&](const TElecPad* pad, TPoint end) {
    return pad != nullptr && pad->GetPosition() == end && end == point &&
           (layer == 0 || pad->GetLayerPan(layer) != nullptr);
  };
  if (padEnd(track->GetStartPad(), track->GetStartPoint()) || padEnd(track->GetEndPad(), track->GetEndPoint()))
    return true;
  // Vias are looked at for a definite layer alone; with layer 0 a point on a via is found through
  // the segment or fly ends that meet there.
  if (layer != 0)
    for (const auto& v : track->ViaFigures())
      if (v->GetPosition() == point && v->GetLayerPan(layer) != nullptr) return true;
  for (const auto& s : track->Segments())
    if ((s->GetStartPoint() == point || s->GetEndPoint() == point) && (layer == 0 || s->GetLayer() == layer))
      return true;
  // Fly ends match whatever layer was asked for.
  for (const auto& f : track->FlyLines())
    if (f->GetStartPoint() == point || f->GetEndPoint() == point) return true;
  return false;
}

bool TSingleNet::IsPointFree(TPoint point, const std::vector<TPoint>& excluded) {
  return std::none_of(excluded.begin(), excluded.end(), [point](const TPoint& p) { return p == point; });
}

// On entry point is the place to measure from, on success it becomes the chosen end, and on
// failure it is unchanged. The nearer free end wins and a tie goes to the start: from (0,0), ends
// (3,4) and (6,8) give (3,4).
bool TSingleNet::PickFlyEnd(TPoint& point, const TSigFly* fly, const std::vector<TPoint>& excluded) {
  if (fly == nullptr) return false;
  const TPoint a = fly->GetStartPoint();
  const TPoint b = fly->GetEndPoint();
  const bool useA = IsPointFree(a, excluded);
  const bool useB = IsPointFree(b, excluded);
  if (useA && useB) {
    point = GetSqrDistance(a.X, a.Y, point.X, point.Y) > GetSqrDistance(b.X, b.Y, point.X, point.Y) ? b : a;
  } else if (useA) {
    point = a;
  } else if (useB) {
    point = b;
  } else {
    return false;
  }
  return true;
}

// Steps by sequence number to the segment or via beside the fly. For a fly numbered 3, its start
// leads to figure 2 and its end to figure 4. endPad receives the track's pad on that side even
// when a figure lies in between.
TBaseAloneRuteFig* TSingleNet::GetFigureNextToFlyEnd(TPoint point, const TSigFly* fly, TElecPad*& endPad) const {
  endPad = nullptr;
  if (fly == nullptr) return nullptr;
  const TTrack* t = FindTrackByID(fly->GetTrackID());
  if (t == nullptr || fly->GetStartPoint() == fly->GetEndPoint()) return nullptr;
  std::int32_t d = 0;
  if (point == fly->GetStartPoint()) {
    d = fly->GetSeqNo() - 1;
    endPad = t->GetStartPad();
  } else if (point == fly->GetEndPoint()) {
    d = fly->GetSeqNo() + 1;
    endPad = t->GetEndPad();
  }
  // Covers a fly at either extreme of the track as well as a point that is neither of its ends,
  // where d is still 0.
  if (d <= 0 || d > t->GetFigCount()) return nullptr;
  if (TTrackSeg* seg = t->FindSegBySeqNo(d)) return seg;
  return t->FindViaBySeqNo(d);
}

// Tries fly ends first, then free pads, then the pad at the first excluded point. point carries
// the query in and the answer out. The result is a pad or a shape, and its type is not reported.
const void* TSingleNet::FindNearestConnectPoint(TPoint& point, const std::vector<TPoint>& excluded, TElecPad* pad,
                                                TBaseAloneRuteFig** figure) const {
  if (TrackList.empty()) return nullptr;
  const TPoint q = point;
  bool found = false;
  TPoint best{0, 0};
  double bestDistance = 0;
  TElecPad* result = nullptr;
  const void* shape = nullptr;
  const TSigFly* bestFly = nullptr;
  const auto consider = [&](TPoint c) {
    const double d = GetSqrDistance(c.X, c.Y, q.X, q.Y);
    // The strict comparison keeps the earlier candidate on equal distance, so the outcome follows
    // list order.
    if (!found || d < bestDistance) {
      found = true;
      best = c;
      bestDistance = d;
      return true;
    }
    return false;
  };
  if (GetFlyCount() > 0) {
    for (const auto& t : TrackList)
      for (const auto& f : t->FlyLines()) {
        // PickFlyEnd overwrites its argument, so each fly starts from a fresh copy of the query.
        TPoint c = q;
        if (PickFlyEnd(c, f.get(), excluded) && consider(c)) bestFly = f.get();
      }
    if (bestFly != nullptr) {
      TBaseAloneRuteFig* next = GetFigureNextToFlyEnd(best, bestFly, result);
      // Written just when a fly end was chosen; in other cases the caller's value stays as it was.
      if (figure != nullptr) *figure = next;
      // No pad on that side: the track may end on a shape, which is then looked up by its stored
      // kind and identifier.
      if (result == nullptr) {
        const TTrack* t = FindTrackByID(bestFly->GetTrackID());
        if (t != nullptr && t->GetEndPad() == nullptr) {
          const auto id = static_cast<std::int32_t>(t->GetEndShapeID());
          switch (t->GetEndShapeKind()) {
            case eskLine: shape = FindLineById(id); break;
            case eskArc: shape = FindArcById(id); break;
            case eskCircle: shape = FindCircleById(id); break;
            case eskRectangle: shape = FindRectangleById(id); break;
            case eskPolygon: shape = FindPolygonById(id); break;
            default: break;
          }
        }
        // Falls back on the caller's pad, which may be null.
        if (shape == nullptr) result = pad;
      }
    }
  }
  if (!found)
    for (TElecPad* p : PadList)
      if (IsPointFree(p->GetPosition(), excluded) && consider(p->GetPosition())) result = p;
  // Reached when no candidate was free, so the starting point itself may be offered again.
  if (!found && !excluded.empty())
    for (TElecPad* p : PadList)
      if (p->GetPosition() == excluded.front()) {
        found = true;
        best = p->GetPosition();
        result = p;
        break;
      }
  if (!found) return nullptr;
  point = best;
  // Can be null although point has already been changed, when neither a pad nor a shape was found
  // for the chosen fly end.
  return result != nullptr ? static_cast<const void*>(result) : shape;
}

}  // namespace board
