// TSingleNet: tracks, boxes, identifiers and layers, and the connectivity of the
// net's pads through its tracks (groups, flying lines, clean-up).

#include <algorithm>
#include <unordered_set>

#include "board/model/nets/NearestPadGrid.h"
#include "board/model/nets/NetPadFinder.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/TrackGeometry.h"
#include "board/model/tracks/TrackRecord.h"
#include "geometry/GeoBasic.h"

namespace board {

namespace {

std::int32_t Distance(TPoint a, TPoint b) { return GetDistance(a.X, a.Y, b.X, b.Y); }

// Track lists from this long on collect their pads through a set of keys.
constexpr std::size_t kHashedTrackPads = 16;

// Keeps the order of first sight. The duplicate check walks the list, so the cost of building a
// list grows with the square of its length.
void AppendNewPad(TPadRefs& list, TElecPad* pad) {
  if (pad != nullptr && !TBaseSingleNet::IsPadInList(&list, pad)) list.push_back(pad);
}

void AppendTrackPads(TPadRefs& list, const TTrack* track) {
  if (track == nullptr) return;
  AppendNewPad(list, track->GetStartPad());
  AppendNewPad(list, track->GetEndPad());
}

// Both tracks end on the same copper shape: same kind, same net and identifier.
bool SameEndShape(const TTrack& a, const TTrack& b) {
  // A null on either side never matches, so two tracks that both lack an end shape of some kind
  // are not taken as joined by it.
  const auto same = [](const auto* x, const auto* y) {
    return x != nullptr && y != nullptr && x->GetNetID() == y->GetNetID() && x->GetId() == y->GetId();
  };
  return same(a.GetEndLine(), b.GetEndLine()) || same(a.GetEndArc(), b.GetEndArc()) ||
         same(a.GetEndCircle(), b.GetEndCircle()) || same(a.GetEndRectangle(), b.GetEndRectangle()) ||
         same(a.GetEndPolygon(), b.GetEndPolygon());
}

// The layer range of a track's figure of that number: a flying line (or none) any
// layer, a segment its layer, a via its span.
void FigureLayers(const TTrack& track, std::int32_t seqNo, std::int32_t& lo, std::int32_t& hi) {
  // The 0..0 range makes TouchesInRange ask once, with layer 0, which is how "any layer" is passed
  // on.
  lo = hi = 0;
  if (track.FindFlyBySeqNo(seqNo) != nullptr) return;
  if (const TTrackSeg* seg = track.FindSegBySeqNo(seqNo)) {
    lo = hi = seg->GetLayer();
  } else if (const TElecVia* via = track.FindViaBySeqNo(seqNo)) {
    // A via from layer 1 to 4 makes TouchesInRange test layers 1, 2, 3 and 4.
    lo = via->GetStartLayer();
    hi = via->GetEndLayer();
  }
}

// Both bounds are inclusive and lo must not exceed hi; otherwise the loop does not run and the
// answer is false.
bool TouchesInRange(const TTrack& entry, TPoint p, std::int32_t lo, std::int32_t hi) {
  for (std::int32_t layer = lo; layer <= hi; ++layer)
    if (entry.IsPointOnTrack(p, layer)) return true;
  return false;
}

// Tells whether another track already meets the given end (1 for the start, otherwise the end).
// The first pass takes tracks connected at both ends, for which touching the point is enough. The
// second takes the rest, which must also have this track's pad at the end tested, so a loose track
// merely crossing the point does not count.
bool IsShared(const TTrack* track, const TTrackRefs* tracks, std::int32_t ownIndex, std::int32_t end) {
  if (track == nullptr || tracks == nullptr) return false;
  const TPoint p = end == 1 ? track->GetStartPoint() : track->GetEndPoint();
  const TElecPad* pad = end == 1 ? track->GetStartPad() : track->GetEndPad();
  std::int32_t lo = 0;
  std::int32_t hi = 0;
  // Figures are numbered from 1 along the track, so the start belongs to figure 1 and the end to
  // the figure whose number equals the count.
  FigureLayers(*track, end == 1 ? 1 : track->GetFigCount(), lo, hi);
  for (std::size_t i = 0; i < tracks->size(); ++i) {
    const TTrack* entry = (*tracks)[i];
    // The track would meet its own end point, so its own entry is left out. ownIndex is a position
    // in tracks, not a track identifier.
    if (entry == nullptr || static_cast<std::int32_t>(i) == ownIndex) continue;
    if (entry->IsEndConnected(1) && entry->IsEndConnected(2) && TouchesInRange(*entry, p, lo, hi)) return true;
  }
  for (std::size_t i = 0; i < tracks->size(); ++i) {
    const TTrack* entry = (*tracks)[i];
    if (entry == nullptr || static_cast<std::int32_t>(i) == ownIndex) continue;
    if (entry->IsEndConnected(1) && entry->IsEndConnected(2)) continue;
    // At most one end is connected here, so this picks the connected one; a track open at both
    // ends is tested with 2.
    const std::uint8_t at = entry->IsEndConnected(1) ? 1 : 2;
    if (entry->GetPadEnd(pad) == at && TouchesInRange(*entry, p, lo, hi)) return true;
  }
  return false;
}

}  // namespace

// ---- tracks and boxes ----

TElecPad* TSingleNet::FindPad(std::int32_t componentID, std::int32_t padID) const {
  if (componentID < 0 || padID < 0) return nullptr;
  // Searching from the back lets the pad added last win when two carry the same pair of
  // identifiers.
  for (auto it = PadList.rbegin(); it != PadList.rend(); ++it)
    if (*it != nullptr && (*it)->GetComponentID() == componentID && (*it)->GetPadID() == padID) return *it;
  return nullptr;
}

// The list stores unique pointers, so the returned pointer stays good while the list grows and
// ends only with the track's removal. The caller fills in ends and figures, as ConnectGroups does.
TTrack* TSingleNet::AddNewTrack() {
  ++LastTrackID;
  auto track = std::make_unique<TTrack>(kEmptyTrack);
  track->SetTrackID(LastTrackID);
  track->SetNetID(NetID);
  TrackList.push_back(std::move(track));
  return TrackList.back().get();
}

// A nonzero refuse yields null and adds nothing, so callers have to check the result.
TTrack* TSingleNet::CopyTrackIn(const TTrack* track, std::uint8_t refuse) {
  if (track == nullptr || refuse != 0) return nullptr;
  return AddTrackCopy(track, 1);
}

std::int32_t TSingleNet::GetFlyCount() const {
  std::int32_t n = 0;
  for (const auto& t : TrackList) n += t->GetFlyCount();
  return n;
}

// A net without tracks counts as fully selected, since all_of is true for an empty range.
bool TSingleNet::AreAllTracksSelected() const {
  return std::all_of(TrackList.begin(), TrackList.end(), [](const auto& t) { return t->GetSelected() != 0; });
}

// Unites the boxes of the shapes and, for a nonzero NetID, of the tracks. With nothing to unite it
// returns false and leaves a zero box.
bool TSingleNet::GetBox(TRect& box) const {
  box = TRect{0, 0, 0, 0};
  bool any = false;
  const auto take = [&](const TRect& b) {
    // The first box replaces the zero box instead of being united with it; otherwise the origin
    // would be drawn into every result.
    box = any ? UniteBoxes(box, b) : b;
    any = true;
  };
  const auto kind = [&](const auto& shapes) {
    if (shapes.List.empty()) return;
    TRect k = shapes.List.front()->GetBox();
    for (const auto& s : shapes.List) k = UniteBoxes(k, s->GetBox());
    take(k);
  };
  kind(Circles);
  kind(Lines);
  kind(Rectangles);
  kind(Arcs);
  kind(Polygons);
  if (NetID != 0 && !TrackList.empty()) {
    TRect t = TrackList.front()->GetBox();
    for (const auto& track : TrackList) t = UniteBoxes(t, track->GetBox());
    take(t);
  }
  return any;
}

// Leaves box as the caller passed it when neither pads nor tracks supply one, so it needs a
// sensible value beforehand.
void TSingleNet::GetPadsAndTracksBox(TRect& box) const {
  bool havePads = false;
  TRect pads{0, 0, 0, 0};
  if (!PadList.empty() && PadList.front() != nullptr) {
    pads = PadList.front()->GetBox();
    havePads = true;
    for (const TElecPad* pad : PadList)
      if (pad != nullptr) pads = UniteBoxes(pads, pad->GetBox());
  }
  TRect tracks{0, 0, 0, 0};
  bool haveTracks = false;
  for (const auto& t : TrackList) {
    if (!haveTracks) {
      // A track without figures must not start the union, so the first one with a figure does.
      if (t->GetFigCount() <= 0) continue;
      tracks = t->GetBox();
      haveTracks = true;
    } else {
      tracks = UniteBoxes(tracks, t->GetBox());
    }
  }
  if (havePads && haveTracks)
    box = UniteBoxes(pads, tracks);
  else if (haveTracks)
    box = tracks;
  else if (havePads)
    box = pads;
}

// Compares addresses, so a copy with the same identifier is not found and gives -1.
std::int32_t TSingleNet::TrackIndex(const TTrack* track) const {
  for (std::size_t i = 0; i < TrackList.size(); ++i)
    if (TrackList[i].get() == track) return static_cast<std::int32_t>(i);
  return -1;
}

// ---- identifiers and layers ----

#define BOARD_NET_DEFINE_RENUMBER(Word, Live, Data, Code)                    \
  void TSingleNet::Renumber##Word##s() {                                     \
    for (std::size_t i = 0; i < Word##s.List.size(); ++i)                    \
      Word##s.List[i]->SetId(static_cast<std::int32_t>(i) + 1);              \
    Word##s.LastId = static_cast<std::int32_t>(Word##s.List.size());         \
  }                                                                          \
  void TSingleNet::Change##Word##Layer(std::int32_t from, std::int32_t to) { \
    for (auto& s : Word##s.List) {                                           \
      if (s->GetLayer() != from || s->GetMarked() != 0) continue;            \
      s->SetLayer(to);                                                       \
      s->SetMarked(1);                                                       \
    }                                                                        \
  }
// Gives each shape kind a renumbering to 1..n in list order and a layer change that marks what it
// moves. Marked shapes are skipped, so changing 1 to 2 and then 2 to 3 leaves a shape from layer 1
// on layer 2 instead of carrying it on to 3. The marks have to be cleared before an independent
// round of changes.
BOARD_NET_SHAPE_KINDS(BOARD_NET_DEFINE_RENUMBER)
#undef BOARD_NET_DEFINE_RENUMBER

void TSingleNet::RenumberShapes() {
  RenumberLines();
  RenumberPolygons();
  RenumberRectangles();
  RenumberArcs();
  RenumberCircles();
}

void TSingleNet::RenumberTracks() {
  // An empty net keeps its LastTrackID: if the last identifier given was 7, the next new track
  // gets 8, not 1.
  if (TrackList.empty()) return;
  for (std::size_t i = 0; i < TrackList.size(); ++i) {
    TTrack& t = *TrackList[i];
    t.SetTrackID(static_cast<std::int32_t>(i) + 1);
    if (t.GetStartPad() != nullptr) t.SetStartPad(t.GetStartPad());
    if (t.GetEndPad() != nullptr) {
      t.SetEndPad(t.GetEndPad());
      // An end on a pad needs no shape identifier, so the part below is for tracks without an end
      // pad.
      continue;
    }
    // Renumbered shapes start at 1, so 0 is free to mean that the track has no end shape.
    std::int32_t id = 0;
    switch (t.GetEndShapeKind()) {
      case eskLine: id = t.GetEndLine() ? t.GetEndLine()->GetId() : 0; break;
      case eskArc: id = t.GetEndArc() ? t.GetEndArc()->GetId() : 0; break;
      case eskCircle: id = t.GetEndCircle() ? t.GetEndCircle()->GetId() : 0; break;
      case eskRectangle: id = t.GetEndRectangle() ? t.GetEndRectangle()->GetId() : 0; break;
      case eskPolygon: id = t.GetEndPolygon() ? t.GetEndPolygon()->GetId() : 0; break;
      default: break;
    }
    t.SetEndShapeID(static_cast<std::uint32_t>(id));
  }
  LastTrackID = GetTrackCount();
}

void TSingleNet::Renumber(std::uint8_t shapesOnly) {
  // Runs after the components were renumbered: the pads' pairs have changed.
  PadLookup.Reset();
  // Shapes go first because RenumberTracks copies their new identifiers into the tracks that end
  // on them.
  RenumberShapes();
  if (shapesOnly == 0) RenumberTracks();
}

void TSingleNet::ChangeShapeLayers(std::int32_t from, std::int32_t to) {
  ChangeLineLayer(from, to);
  ChangeCircleLayer(from, to);
  ChangeArcLayer(from, to);
  ChangeRectangleLayer(from, to);
  ChangePolygonLayer(from, to);
}

void TSingleNet::ChangeLayer(std::int32_t from, std::int32_t to) {
  ChangeShapeLayers(from, to);
  for (auto& t : TrackList) t->RenumberLayer(from, to);
}

// ---- nearest pads ----

TElecPad* TSingleNet::FindNearestOtherPad(TPoint point, const TElecPad* pad) const {
  if (PadList.empty()) return nullptr;
  TElecPad* best = nullptr;
  std::int32_t bestDistance = 0;
  std::size_t from = 0;
  // With no pad to leave out, the first entry is the starting candidate, and a null there ends the
  // search without a result.
  if (pad == nullptr) {
    best = PadList.front();
    if (best == nullptr) return nullptr;
    bestDistance = Distance(point, best->GetPosition());
    from = 1;
  }
  for (std::size_t i = from; i < PadList.size(); ++i) {
    TElecPad* p = PadList[i];
    // The comparison is by IsSamePad rather than by address, so another object standing for the
    // same pad is left out too.
    if (p == nullptr || (pad != nullptr && pad->IsSamePad(p))) continue;
    const std::int32_t d = Distance(point, p->GetPosition());
    // The strict comparison keeps the earlier pad when two are equally near.
    if (best == nullptr || d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

// Tries every pad of a against every pad of b, so neither list may hold a null. With move 1 the
// chosen pad passes from a to b: if P is 50 and Q is 30 away from T, then a = {P, Q} and b = {T}
// become {P} and {T, Q}. The outputs stay null when either list is missing or empty.
void TSingleNet::FindNearestPadPair(TPadRefs* a, TPadRefs* b, TElecPad*& padOfA, TElecPad*& padOfB,
                                    std::uint8_t move) {
  padOfA = padOfB = nullptr;
  if (a == nullptr || b == nullptr || a->empty() || b->empty()) return;
  std::int32_t best = 0;
  std::size_t bestIndex = 0;
  for (std::size_t i = 0; i < a->size(); ++i) {
    const TPoint pa = (*a)[i]->GetPosition();
    for (TElecPad* pb : *b) {
      const std::int32_t d = Distance(pa, pb->GetPosition());
      if (padOfA == nullptr || d < best) {
        best = d;
        padOfA = (*a)[i];
        padOfB = pb;
        bestIndex = i;
      }
    }
  }
  if (move == 1) {
    // Done after both loops, because bestIndex and the loops rely on the lists staying unchanged.
    a->erase(a->begin() + static_cast<std::ptrdiff_t>(bestIndex));
    b->push_back(padOfA);
  }
}

// With move 1 each call takes the remaining pad nearest to the tree into it. Started with one pad
// in the tree and repeated until none remain, this is Prim's algorithm, with n - 1 links for n
// pads.
void TSingleNet::FindClosestPadPair(TPadRefs* remaining, TPadRefs* tree, std::uint8_t move, TElecPad*& treePad,
                                    TElecPad*& remainingPad) {
  FindNearestPadPair(remaining, tree, remainingPad, treePad, move);
}

// ---- reachability ----

void TSingleNet::CollectTrackPads(TPadRefs* list, const TTrackRefs* tracks) {
  if (list == nullptr || tracks == nullptr) return;
  list->clear();
  // Below the limit there are at most 15 tracks and so 30 pads, few enough for a plain search.
  if (tracks->size() < kHashedTrackPads) {
    for (const TTrack* t : *tracks) AppendTrackPads(*list, t);
    return;
  }
  // The same list, the pads seen so far kept by key rather than searched.
  std::unordered_set<std::uint64_t> seen;
  seen.reserve(2 * tracks->size());
  const auto append = [&](TElecPad* pad) {
    // insert reports false in its second member for a key already seen. SamePadKey has to agree
    // with the comparison in IsPadInList, or short and long track lists would give different pads.
    if (pad != nullptr && seen.insert(pad->SamePadKey()).second) list->push_back(pad);
  };
  for (const TTrack* t : *tracks) {
    if (t == nullptr) continue;
    append(t->GetStartPad());
    append(t->GetEndPad());
  }
}

// Pending tracks count here, whereas IsPadReachableInRecord follows just the record's track list.
void TSingleNet::CollectRecordPads(TPadRefs* list, const TTrackRecord* record) {
  if (list == nullptr || record == nullptr) return;
  list->clear();
  for (std::int32_t i = 0; i < record->GetTrackCount(); ++i) AppendTrackPads(*list, record->GetTrack(i));
  for (std::int32_t i = 0; i < record->GetPendingCount(); ++i) AppendTrackPads(*list, record->GetPendingTrack(i));
}

bool TSingleNet::ExtendByTrack(const TTrack* track, TPadRefs* reached) {
  if (track == nullptr || reached == nullptr) return false;
  const bool start = IsPadInList(reached, track->GetStartPad());
  const bool end = IsPadInList(reached, track->GetEndPad());
  // Equal flags mean that both ends are reached already, so nothing is gained, or that neither is,
  // so the track cannot be used yet.
  if (start == end) return false;
  TElecPad* other = start ? track->GetEndPad() : track->GetStartPad();
  if (other == nullptr) return false;
  reached->push_back(other);
  return true;
}

// Lets copper shapes join pads. The track must run from a pad to a shape, and a track from a
// reached pad must end on the same shape: with P reached, P to polygon 3 and Q to polygon 3 add Q.
bool TSingleNet::ExtendByShapeTrack(const TTrack* track, const TTrackRefs* tracks, TPadRefs* reached) {
  if (track == nullptr || track->GetStartPad() == nullptr || track->GetEndPad() != nullptr) return false;
  if (reached == nullptr || reached->empty() || tracks == nullptr) return false;
  for (const TElecPad* pad : *reached) {
    for (const TTrack* t : *tracks) {
      if (t == nullptr || t->GetPadEnd(pad) == 0 || t->GetEndPad() != nullptr) continue;
      if (t->GetStartPad() == nullptr || t->GetStartPad()->IsSamePad(track->GetStartPad())) continue;
      if (!SameEndShape(*t, *track)) continue;
      reached->push_back(track->GetStartPad());
      return true;
    }
  }
  return false;
}

// Grows the reached pads from pad1 until pad2 is among them or no track helps any more. Each
// success removes a track from the working copy and each failure moves on, so the loop ends. An
// empty track list gives false even when both pads are the same.
bool TSingleNet::ArePadsConnected(TElecPad* pad1, TElecPad* pad2, const TTrackRefs* tracks) {
  if (pad1 == nullptr || pad2 == nullptr || tracks == nullptr || tracks->empty()) return false;
  TPadRefs reached{pad1};
  if (IsPadInList(&reached, pad2)) return true;
  TTrackRefs pending = *tracks;
  std::size_t i = 0;
  while (i < pending.size()) {
    // The shape test gets the full list as well, because the partner track may already have been
    // used and erased from pending.
    if (ExtendByTrack(pending[i], &reached) || ExtendByShapeTrack(pending[i], tracks, &reached)) {
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
      // A new pad can make a track usable that was passed over before. Going from A to C with the
      // tracks B-C, A-B, the first fails, the second adds B, and only the restart lets B-C add C.
      i = 0;
      if (IsPadInList(&reached, pad2)) return true;
    } else {
      ++i;
    }
  }
  return false;
}

// Follows tracks from pad to pad only; unlike ArePadsConnected, it does not join two tracks
// through a common end shape.
bool TSingleNet::IsPadReachableInRecord(TElecPad* start, TElecPad* pad, const TTrackRecord* record) {
  if (start == nullptr || pad == nullptr || record == nullptr) return false;
  TPadRefs reached{start};
  if (IsPadInList(&reached, pad)) return true;
  TTrackRefs pending;
  for (std::int32_t i = 0; i < record->GetTrackCount(); ++i) pending.push_back(record->GetTrack(i));
  std::size_t i = 0;
  while (i < pending.size()) {
    if (ExtendByTrack(pending[i], &reached)) {
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
      if (IsPadInList(&reached, pad)) return true;
    } else {
      ++i;
    }
  }
  return false;
}

// Candidates are the pads at the ends of the record's tracks, so a pad without a track there is
// never returned. The result is null if no pad other than the given one is found.
TElecPad* TSingleNet::FindNearestRecordPad(const TTrackRecord* record, TPoint point, const TElecPad* pad) {
  if (record == nullptr || pad == nullptr) return nullptr;
  TPadRefs pads;
  CollectRecordPads(&pads, record);
  TElecPad* best = nullptr;
  std::int32_t bestDistance = 0;
  for (TElecPad* p : pads) {
    if (pad->IsSamePad(p) || (best != nullptr && best->IsSamePad(p))) continue;
    const std::int32_t d = Distance(point, p->GetPosition());
    if (best == nullptr || d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

// ---- open ends and groups ----

bool TSingleNet::IsStartShared(const TTrack* track, const TTrackRefs* tracks, std::int32_t ownIndex) {
  return IsShared(track, tracks, ownIndex, 1);
}

bool TSingleNet::IsEndShared(const TTrack* track, const TTrackRefs* tracks, std::int32_t ownIndex) {
  return IsShared(track, tracks, ownIndex, 2);
}

// Sorts the tracks into groups that share pads, then links each group to the one before it, so k
// groups with pads get k - 1 new tracks. The links follow the order in which groups were found,
// not the shortest way over all of them.
void TSingleNet::ConnectGroups() {
  if (TrackList.size() < 2) return;
  std::vector<TTrackRefs> groups;
  TTrackRefs pending = TrackRefs();
  TPadRefs pads;
  while (!pending.empty()) {
    TTrackRefs group{pending.front()};
    pending.erase(pending.begin());
    CollectTrackPads(&pads, &group);
    for (;;) {
      // The search starts afresh after each hit, since the pads just added may tie in a track
      // rejected earlier.
      auto it = std::find_if(pending.begin(), pending.end(), [&pads](const TTrack* t) {
        return IsPadInList(&pads, t->GetStartPad()) || IsPadInList(&pads, t->GetEndPad());
      });
      if (it == pending.end()) break;
      group.push_back(*it);
      AppendTrackPads(pads, *it);
      pending.erase(it);
    }
    groups.push_back(std::move(group));
  }
  // Runs from the last group down to index 1: three groups give the links 2-1 and 1-0, and a
  // single group gives none.
  for (std::size_t b = groups.size(); b-- > 1;) {
    TPadRefs a;
    TPadRefs e;
    CollectTrackPads(&a, &groups[b]);
    CollectTrackPads(&e, &groups[b - 1]);
    TElecPad* from = nullptr;
    TElecPad* to = nullptr;
    FindNearestPadPair(&a, &e, from, to, 0);
    // A group whose tracks have no pads offers nothing to link to.
    if (from == nullptr || to == nullptr) continue;
    TTrack* track = AddNewTrack();
    track->SetStartPoint(from->GetPosition());
    track->SetEndPoint(to->GetPosition());
    track->SetStartPad(from);
    track->SetEndPad(to);
    TSigFly* fly = track->AppendNewFly();
    fly->SetStartPoint(from->GetPosition());
    fly->SetEndPoint(to->GetPosition());
    // The flying line is the track's sole figure, so its number and the figure count set below are
    // both 1.
    fly->SetSeqNo(1);
    fly->SetTrackID(track->GetTrackID());
    fly->SetNetID(NetID);
    fly->UpdateOutline();
    track->SetFigCount(1);
    track->SetNetName(Name);
  }
}

// First leads every loose end back to its pad by a flying line, then joins the groups still apart.
// Ends that are connected, or met by another track, are left alone.
void TSingleNet::RebuildFlyLines() {
  if (TrackList.empty()) return;
  // These point at the live tracks, so ends moved for one track are seen when later ones are
  // tested. The loop adds and removes no tracks, which keeps the list valid.
  const TTrackRefs tracks = TrackRefs();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    TTrack& t = *tracks[i];
    const auto index = static_cast<std::int32_t>(i);
    // An end without a pad (a shape end, or no start pad) stays as it is.
    if (TElecPad* pad = t.GetStartPad(); pad != nullptr && !t.IsEndConnected(1) && !IsStartShared(&t, &tracks, index)) {
      // A flying line already in first place is stretched to the pad; otherwise a new one is put
      // before the first figure.
      if (TSigFly* first = t.FindFlyBySeqNo(1)) {
        first->SetStartPoint(pad->GetPosition());
      } else {
        TSigFly fly;
        fly.SetStartPoint(pad->GetPosition());
        // The old start point has to be read before it is overwritten below. With the track
        // starting at (10, 10) and the pad at (0, 0), the line runs from (0, 0) to (10, 10) and
        // the track then starts at (0, 0).
        fly.SetEndPoint(t.GetStartPoint());
        fly.SetSeqNo(1);
        fly.SetNetID(NetID);
        fly.SetTrackID(t.GetTrackID());
        fly.UpdateOutline();
        // Number 1 must be freed before the new line is added, or two figures would carry it.
        t.ShiftSeqNos(1, 1);
        t.AddFly(&fly);
      }
      t.SetStartPoint(pad->GetPosition());
    }
    if (TElecPad* pad = t.GetEndPad(); pad != nullptr && !t.IsEndConnected(2) && !IsEndShared(&t, &tracks, index)) {
      // Read after the start has been handled, as that may have put in another figure.
      const std::int32_t count = t.GetFigCount();
      if (TSigFly* last = t.FindFlyBySeqNo(count)) {
        last->SetEndPoint(pad->GetPosition());
      } else {
        TSigFly fly;
        fly.SetStartPoint(t.GetEndPoint());
        fly.SetEndPoint(pad->GetPosition());
        fly.SetSeqNo(count + 1);
        fly.SetNetID(NetID);
        fly.SetTrackID(t.GetTrackID());
        fly.UpdateOutline();
        t.AddFly(&fly);
      }
      t.SetEndPoint(pad->GetPosition());
    }
    t.SetFigCount(t.GetFigCount());
  }
  ConnectGroups();
}

void TSingleNet::AddPadAndConnect(TElecPad* pad, TNearestPadGrid* grid) {
  if (pad == nullptr) return;
  pad->SetNetID(NetID);
  pad->SetNetName(Name);
  PadList.push_back(pad);
  // The lookup is told after the pad is in PadList, so that the two stay in step.
  PadLookup.Appended(PadList, pad);
  TElecPad* other = nullptr;
  // The full scan covers both a missing grid and a grid that gives no answer.
  if (grid == nullptr || !grid->FindNearestOther(PadList, pad, other))
    other = FindNearestOtherPad(pad->GetPosition(), pad);
  // The first pad of a net has no partner, so it joins the list without a track.
  if (other == nullptr) return;
  ++LastTrackID;
  auto track = std::make_unique<TTrack>();
  track->SetTrackID(LastTrackID);
  track->SetStartPad(pad);
  track->SetEndPad(other);
  track->SetNetID(NetID);
  track->SetStartPoint(pad->GetPosition());
  track->SetEndPoint(other->GetPosition());
  if (TSigFly* fly = track->GetFly(0)) {
    fly->SetNetID(NetID);
    fly->SetTrackID(LastTrackID);
    fly->SetStartPoint(pad->GetPosition());
    fly->SetEndPoint(other->GetPosition());
    fly->UpdateOutline();
  }
  TrackList.push_back(std::move(track));
}

// Tests tracks made of one flying line, one at a time against those still present. Other flying
// lines count as connections, so of a ring A-B, B-C, C-A the first goes and the other two stay. A
// track lacking a pad at either end is kept.
void TSingleNet::RemoveRedundantFlyTracks() {
  std::size_t i = 0;
  while (i < TrackList.size()) {
    TTrack* t = TrackList[i].get();
    if (t->GetFigCount() == 1 && t->GetFlyCount() == 1) {
      // Taken out of the list so that it cannot prove its own pads connected, yet kept alive until
      // the outcome is known.
      std::unique_ptr<TTrack> taken = std::move(TrackList[i]);
      TrackList.erase(TrackList.begin() + static_cast<std::ptrdiff_t>(i));
      const TTrackRefs rest = TrackRefs();
      if (ArePadsConnected(taken->GetStartPad(), taken->GetEndPad(), &rest)) continue;  // freed; i stays
      // Put back at the same index, so the track order is unchanged and the step below moves past
      // it.
      TrackList.insert(TrackList.begin() + static_cast<std::ptrdiff_t>(i), std::move(taken));
    }
    ++i;
  }
}

void TSingleNet::Unroute() {
  // Every track is reset before the clean-up, which looks only at tracks that are a single flying
  // line and could otherwise miss duplicates.
  for (auto it = TrackList.rbegin(); it != TrackList.rend(); ++it) (*it)->ResetToFly();
  RemoveRedundantFlyTracks();
}

void TSingleNet::NormalizeTracks() {
  if (TrackList.empty()) return;
  for (std::size_t i = 0; i < TrackList.size(); ++i) {
    TTrack& t = *TrackList[i];
    t.SetTrackID(static_cast<std::int32_t>(i) + 1);
    t.SetNetID(NetID);
    // The count is rebuilt from the figures themselves: two segments, one via and one flying line
    // give 4.
    t.SetFigCount(t.GetViaCount() + t.GetFlyCount() + t.GetSegCount());
    t.Orient(1);
    t.Reorder(1);
  }
  LastTrackID = GetTrackCount();
}

void TSingleNet::RelinkTrack(TTrack* track) { RelinkTrackEnds(*this, track, nullptr); }

// Turns the identifiers stored in a track back into pointers to this net's pads and shapes. A
// start pad that is not found leaves the start as it was, while an end pad that is not found makes
// the end shape the next choice.
void RelinkTrackEnds(TSingleNet& net, TTrack* track, const TNetPadFinder* pads) {
  if (track == nullptr) return;
  // A finder built for another net would hand out that net's pads, so it is dropped in favour of
  // FindPad.
  if (pads != nullptr && &pads->GetNet() != &net) pads = nullptr;
  const auto find = [&net, pads](std::int32_t componentID, std::int32_t padID) {
    return pads != nullptr ? pads->Find(componentID, padID) : net.FindPad(componentID, padID);
  };
  if (TElecPad* start = find(track->GetStartComponentID(), track->GetStartPadID())) track->SetStartPad(start);
  if (TElecPad* end = find(track->GetEndComponentID(), track->GetEndPadID())) {
    track->SetEndPad(end);
    return;
  }
  // A leftover end pad would make RenumberTracks and ExtendByShapeTrack treat the track as ending
  // on a pad.
  track->SetEndPad(nullptr);
  const auto id = static_cast<std::int32_t>(track->GetEndShapeID());
  // The stored identifier must still match the numbering of the net's shapes, so relinking between
  // renumbering shapes and tracks would pick wrong ones.
  switch (track->GetEndShapeKind()) {
    case eskLine: track->SetEndLine(net.FindLineById(id)); break;
    case eskArc: track->SetEndArc(net.FindArcById(id)); break;
    case eskCircle: track->SetEndCircle(net.FindCircleById(id)); break;
    case eskRectangle: track->SetEndRectangle(net.FindRectangleById(id)); break;
    case eskPolygon: track->SetEndPolygon(net.FindPolygonById(id)); break;
    default: break;
  }
}

// Works without a finder, so each end costs a walk through PadList.
void TSingleNet::RelinkTracks() {
  for (auto it = TrackList.rbegin(); it != TrackList.rend(); ++it) RelinkTrack(it->get());
}

}  // namespace board
