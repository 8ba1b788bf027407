#pragma once
// Working helpers shared by the steps of the net clean-up: chain items, figure
// insertion by sequence number, point tests on a track, and connection groups
// that keep their pads at hand. Used only by the clean-up's own sources.

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/editor/connectivity/NetCleanup.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SegFlyChain.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"

namespace board::cleanup {

using TItem = TExtendTrackSegFly;
using TItems = std::vector<TItem*>;

inline double Dist(TPoint a, TPoint b) {
  return std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
}

inline TPoint ItemStart(const TItem* item) {
  TPoint p{0, 0};
  item->GetStartPoint(p);
  return p;
}
inline TPoint ItemEnd(const TItem* item) {
  TPoint p{0, 0};
  item->GetEndPoint(p);
  return p;
}
inline std::int32_t ItemWidth(const TItem* item) {
  return item->GetKind() == TItem::kSegment ? item->GetSegment()->GetWidth() : 0;
}
inline bool IsSegItem(const TItem* item) { return item->GetKind() == TItem::kSegment; }

// Swaps the figure's ends; an arc's sense toggles so its copper stays put.
inline void ReverseItem(TItem* item) {
  const TPoint s = ItemStart(item), e = ItemEnd(item);
  item->SetStartPoint(e);
  item->SetEndPoint(s);
  if (IsSegItem(item) && item->GetSegment()->GetIsArc() == 1) item->SetArcDirection(item->GetArcDirection() ^ 1);
}

inline void ReverseSeg(TTrackSeg* s) {
  const TPoint a = s->GetStartPoint();
  s->SetStartPoint(s->GetEndPoint());
  s->SetEndPoint(a);
  if (s->GetIsArc() == 1) s->SetArcDirection(s->GetArcDirection() ^ 1);
}

inline void ReverseFly(TSigFly* f) {
  const TPoint a = f->GetStartPoint();
  f->SetStartPoint(f->GetEndPoint());
  f->SetEndPoint(a);
}

inline std::unique_ptr<TTrack> NewTrack(std::int32_t netID) {
  auto t = std::make_unique<TTrack>(kEmptyTrack);
  t->SetNetID(netID);
  return t;
}

// A flying line numbered n inserted into the track (numbers from n up move on).
inline void InsertFlyAt(TTrack& t, std::int32_t n, TPoint a, TPoint b) {
  TSigFly f;
  f.SetStartPoint(a);
  f.SetEndPoint(b);
  f.SetSeqNo(n);
  f.SetNetID(t.GetNetID());
  f.SetTrackID(t.GetTrackID());
  t.InsertFly(&f);
}
inline void AppendFly(TTrack& t, TPoint a, TPoint b) { InsertFlyAt(t, t.GetStoredFigCount() + 1, a, b); }

// A copy of the item's figure numbered n; zero-length segments are skipped when
// skipEmpty is set.
inline void InsertItemAt(TTrack& t, const TItem* item, std::int32_t n, bool skipEmpty) {
  if (IsSegItem(item)) {
    TTrackSeg copy;
    copy.Assign(static_cast<const TBaseTrackSeg*>(item->GetSegment()));
    copy.SetSeqNo(n);
    copy.SetNetID(t.GetNetID());
    copy.SetTrackID(t.GetTrackID());
    if (copy.GetStartPoint() == copy.GetEndPoint()) {
      if (skipEmpty) return;
      t.ShiftSeqNos(n, 1);
      t.AddSeg(static_cast<const TBaseTrackSeg*>(&copy));
      return;
    }
    t.InsertSeg(&copy);
  } else if (item->GetKind() == TItem::kFly) {
    InsertFlyAt(t, n, ItemStart(item), ItemEnd(item));
  }
}
inline void AppendChainItem(TTrack& t, const TItem* item) { InsertItemAt(t, item, t.GetStoredFigCount() + 1, true); }

inline void RemoveItem(TItems& items, std::size_t i) {
  delete items[i];
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
}

// A track end or a figure end of the track on the layer (segments), any flying
// line end, or the start pad's centre.
inline bool PointOnTrackLayer(const TTrack& t, TPoint p, std::int32_t layer) {
  if (t.GetStartPad() != nullptr && t.GetStartPad()->GetPosition() == p) return true;
  for (const auto& s : t.Segments())
    if (s->GetLayer() == layer && (s->GetStartPoint() == p || s->GetEndPoint() == p)) return true;
  for (const auto& f : t.FlyLines())
    if (f->GetStartPoint() == p || f->GetEndPoint() == p) return true;
  return false;
}

// An end of any segment or flying line, or an end pad's centre that is also
// that track end.
inline bool PointOnTrack(const TTrack& t, TPoint p) {
  for (const auto& s : t.Segments())
    if (s->GetStartPoint() == p || s->GetEndPoint() == p) return true;
  for (const auto& f : t.FlyLines())
    if (f->GetStartPoint() == p || f->GetEndPoint() == p) return true;
  if (t.GetStartPad() != nullptr && t.GetStartPad()->GetPosition() == p && t.GetStartPoint() == p) return true;
  if (t.GetEndPad() != nullptr && t.GetEndPad()->GetPosition() == p && t.GetEndPoint() == p) return true;
  return false;
}

inline bool SamePad(const TElecPad* a, const TElecPad* b) { return a != nullptr && a->IsSamePad(b); }

// The track starts or ends on the pad.
inline bool Reaches(const TTrack& t, const TElecPad* pad) { return SamePad(t.GetStartPad(), pad) || SamePad(t.GetEndPad(), pad); }

inline bool ViaSpans(const TElecVia* v, std::int32_t layer) {
  if (v->GetVia() == nullptr) return false;
  if (v->IsThrough()) return layer >= 1 && layer <= 48;
  const std::int32_t a = v->GetStartLayer(), b = v->GetEndLayer();
  return layer >= std::min(a, b) && layer <= std::max(a, b);
}

inline bool CoversPad(const TElecPad* pad, std::int32_t margin, TPoint p, std::int32_t layer) {
  return pad->HasShapeOn(layer) && pad->IsPointInShape(margin, p, layer);
}

// The group's pads, each once, in the order the tracks give them.
struct TPadSet {
  std::vector<TElecPad*> List;
  std::unordered_set<std::uint64_t> Keys;
  void Add(TElecPad* p) {
    if (p != nullptr && Keys.insert(p->SamePadKey()).second) List.push_back(p);
  }
  bool Has(const TElecPad* p) const { return p != nullptr && Keys.count(p->SamePadKey()) != 0; }
};

// A connection group with the set of its pads kept alongside.
struct TGroup {
  TTrackRecord Record;
  TPadSet Pads;
  void AddMember(TTrack* t) {
    Record.AddTrack(t);
    Pads.Add(t->GetStartPad());
    Pads.Add(t->GetEndPad());
  }
  void AddAdded(TTrack* t) {
    Record.AddPendingTrack(t);
    Pads.Add(t->GetStartPad());
    Pads.Add(t->GetEndPad());
  }
  bool Empty() const { return Record.GetTrackCount() == 0 && Record.GetPendingCount() == 0; }
};

using TGroups = std::vector<std::unique_ptr<TGroup>>;

// A track of one flying line from pad a (start) to pad b (end), on their centres.
inline std::unique_ptr<TTrack> NewFlyTrack(std::int32_t netID, TElecPad* a, TElecPad* b) {
  auto t = NewTrack(netID);
  t->SetStartPad(a);
  t->SetEndPad(b);
  t->SetStartPoint(a->GetPosition());
  t->SetEndPoint(b->GetPosition());
  AppendFly(*t, a->GetPosition(), b->GetPosition());
  return t;
}

// The first group absorbs every other, in order. One that shares no pad with it
// is first bridged by a flying-line track between the closest pair of their
// pads sharing a copper layer in use; the pair of the two groups' first pads is
// the starting best whatever its layers, and only a strictly shorter pair
// replaces it.
template <class Net>
void MergeGroupsIntoFirst(TGroups& groups, const Net& net) {
  if (groups.size() < 2) return;
  TGroup& first = *groups.front();
  for (std::size_t k = 1; k < groups.size(); ++k) {
    TGroup& other = *groups[k];
    bool shared = false;
    for (const TElecPad* p : other.Pads.List)
      if (first.Pads.Has(p)) {
        shared = true;
        break;
      }
    if (!shared && !first.Pads.List.empty() && !other.Pads.List.empty()) {
      TElecPad* bestA = first.Pads.List.front();
      TElecPad* bestB = other.Pads.List.front();
      double bestD = Dist(bestA->GetPosition(), bestB->GetPosition());
      for (TElecPad* a : first.Pads.List)
        for (TElecPad* b : other.Pads.List) {
          const double d = Dist(a->GetPosition(), b->GetPosition());
          if (d < bestD && net.PadsShareCopperLayer(a, b)) {
            bestD = d;
            bestA = a;
            bestB = b;
          }
        }
      first.AddMember(NewFlyTrack(net.GetNetID(), bestA, bestB).release());
    }
    for (std::int32_t i = 0; i < other.Record.GetTrackCount(); ++i) first.AddMember(other.Record.GetTrack(i));
    for (std::int32_t i = 0; i < other.Record.GetPendingCount(); ++i) first.AddAdded(other.Record.GetPendingTrack(i));
  }
  groups.resize(1);
}

}  // namespace board::cleanup

namespace board {

struct TOptimizeSingleNet_Net::TImpl {
  std::unordered_set<const TTrack*> Complete;
  const TLayerStack* Stack = nullptr;
  std::uint64_t UsedLayers = 0;  // bit k-1 for copper layer k
  std::unordered_map<const TElecPad*, std::uint64_t> PadLayers;
};

}  // namespace board
