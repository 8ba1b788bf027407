#include "board/model/check/TrackRepair.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "board/model/check/EditCommit.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

constexpr std::uint8_t kStartSide = 1;
constexpr std::uint8_t kEndSide = 2;
// Records go to the edit's scratch log; the controller gives them the action
// size of the whole edit when it copies them into the document's log.
constexpr std::int32_t kScratchActionSize = 1;

// The point of figure n at one side: a segment's or flying line's start (side 1)
// or end (side 2), a via's centre on both.
bool FigurePoint(const TBaseTrack& track, std::int32_t n, std::uint8_t side, TPoint& p) {
  if (const TTrackSeg* seg = track.FindSegBySeqNo(n)) {
    p = side == kStartSide ? seg->GetStartPoint() : seg->GetEndPoint();
  } else if (const TElecVia* via = track.FindViaBySeqNo(n)) {
    p = via->GetPosition();
  } else if (const TSigFly* fly = track.FindFlyBySeqNo(n)) {
    p = side == kStartSide ? fly->GetStartPoint() : fly->GetEndPoint();
  } else {
    return false;
  }
  return true;
}

TDuanPointInfo EndRecord(const TTrack& track, std::int32_t n, TPoint p, std::int32_t first, std::int32_t last,
                         std::uint8_t side) {
  TDuanPointInfo r;
  r.OwnerTrackID = track.GetTrackID();
  r.SeqNo = n;
  r.Point = p;
  r.StartLayer = first;
  r.EndLayer = last;
  r.Active = 1;
  r.WhichEnd = side;
  return r;
}

// The record of track figure n at one side, read from the track.
TDuanPointInfo FigureRecord(const TTrack& track, std::int32_t n, std::uint8_t side) {
  TPoint p{0, 0};
  FigurePoint(track, n, side, p);
  std::int32_t first = 0;
  std::int32_t last = 0;
  GetFigureSpan(track, n, first, last);
  return EndRecord(track, n, p, first, last, side);
}

template <class Copper>
bool HasShapeInSpan(const Copper* copper, const TDuanPointInfo& span) {
  if (copper == nullptr) return false;
  for (std::int32_t layer = std::max(span.StartLayer, kTopLayer); layer <= std::min(span.EndLayer, kBottomLayer);
       ++layer)
    if (copper->HasShapeOn(layer)) return true;
  return false;
}

bool EndShapeInSpan(const TBaseTrack& track, const TDuanPointInfo& span) {
  TPoint ref;
  std::int32_t layer = 0;
  return track.GetEndShapePoint(ref, layer) && span.SpansLayer(layer);
}

// Whether what lies at position n of the track (0 the start pad, count + 1 the
// end pad or end shape) reaches copper on a layer of the span.
bool ReachesSpan(const TTrack& track, std::int32_t n, const TDuanPointInfo& span) {
  if (n == 0) return HasShapeInSpan(track.GetStartPad(), span);
  if (n == track.GetFigCount() + 1)
    return track.GetEndPad() != nullptr ? HasShapeInSpan(track.GetEndPad(), span) : EndShapeInSpan(track, span);
  if (const TTrackSeg* seg = track.FindSegBySeqNo(n)) return span.SpansLayer(seg->GetLayer());
  return HasShapeInSpan(track.FindViaBySeqNo(n), span);
}

bool ViaTouches(const TElecVia& via, const TDuanPointInfo& end) {
  if (via.GetPosition() != end.Point) return false;
  return via.IsThrough() || (via.GetVia() != nullptr && end.Overlaps(via.GetStartLayer(), via.GetEndLayer()));
}

bool SegEndTouches(const TTrackSeg& seg, const TDuanPointInfo& end) {
  return (seg.GetStartPoint() == end.Point || seg.GetEndPoint() == end.Point) && end.SpansLayer(seg.GetLayer());
}

// A segment or via of a track that a loose end or a run end may meet.
struct TCopperRef {
  const TTrack* Track;
  const TTrackSeg* Seg;  // nil for a via
  const TElecVia* Via;
};

// Copper met at the end's point, asked for many ends in one pass. The first few
// questions walk the candidates; past them the candidates are indexed by point
// once, since a walk per end over a large net makes the pass quadratic. Both
// ways give the same answer.
// Walk(keepTrack, visit) calls visit for every candidate of a kept track and
// stops, returning true, as soon as visit does.
template <class Walk>
class TCopperAtPoints {
 public:
  explicit TCopperAtPoints(Walk walk) : walk_(walk) {}

  template <class KeepTrack>
  bool Touches(const TDuanPointInfo& end, KeepTrack keepTrack) {
    const auto touches = [&](const TCopperRef& r) {
      return r.Seg != nullptr ? SegEndTouches(*r.Seg, end) : ViaTouches(*r.Via, end);
    };
    if (++queries_ <= kWalkedQueries) return walk_(keepTrack, touches);
    if (!indexed_) {
      walk_([](const TTrack&) { return true; }, [&](const TCopperRef& r) {
        if (r.Seg != nullptr) {
          Add(r.Seg->GetStartPoint(), r);
          if (r.Seg->GetEndPoint() != r.Seg->GetStartPoint()) Add(r.Seg->GetEndPoint(), r);
        } else {
          Add(r.Via->GetPosition(), r);
        }
        return false;
      });
      indexed_ = true;
    }
    const auto found = at_.find(Key(end.Point));
    if (found == at_.end()) return false;
    for (const TCopperRef& r : found->second)
      if (keepTrack(*r.Track) && touches(r)) return true;
    return false;
  }

 private:
  static constexpr std::int32_t kWalkedQueries = 16;
  struct PointHash {
    std::size_t operator()(std::uint64_t k) const { return static_cast<std::size_t>(k * 0x9E3779B97F4A7C15ull >> 17); }
  };
  static std::uint64_t Key(TPoint p) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) << 32) | static_cast<std::uint32_t>(p.Y);
  }
  void Add(TPoint p, const TCopperRef& r) { at_[Key(p)].push_back(r); }

  Walk walk_;
  std::int32_t queries_ = 0;
  bool indexed_ = false;
  std::unordered_map<std::uint64_t, std::vector<TCopperRef>, PointHash> at_;
};

template <class Walk>
TCopperAtPoints<Walk> CopperAtPoints(Walk walk) {
  return TCopperAtPoints<Walk>(walk);
}

// Whether figure n of a track of `count` figures lies in one of the runs
// (ordered, apart) and is neither the track's first nor its last figure.
bool InInnerRun(const std::vector<std::unique_ptr<TFigGroup>>& runs, std::int32_t n, std::int32_t count) {
  if (n <= 1 || n >= count) return false;
  const auto after = std::upper_bound(runs.begin(), runs.end(), n,
                                      [](std::int32_t k, const auto& run) { return k < run->GetFirst(); });
  return after != runs.begin() && n <= (*std::prev(after))->GetLast();
}

// The segments and vias held in the runs of the loops, as candidates for a run
// end of another track to touch.
auto RunCopper(const std::vector<std::unique_ptr<TFigLoop>>& loops) {
  return CopperAtPoints([&loops](auto keepTrack, auto visit) {
    for (const auto& loop : loops) {
      const TTrack& track = *loop->Track;
      if (!keepTrack(track)) continue;
      const std::int32_t count = track.GetFigCount();
      for (const auto& seg : track.Segments())
        if (InInnerRun(loop->Groups, seg->GetSeqNo(), count) && visit(TCopperRef{&track, seg.get(), nullptr}))
          return true;
      for (const auto& via : track.ViaFigures())
        if (InInnerRun(loop->Groups, via->GetSeqNo(), count) && visit(TCopperRef{&track, nullptr, via.get()}))
          return true;
    }
    return false;
  });
}

// The unselected segments and vias of the unselected tracks of a net, as
// landing places for loose ends.
auto UnselectedCopper(const TSingleNet& net) {
  return CopperAtPoints([&net](auto keepTrack, auto visit) {
    for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
      const TTrack& track = *net.GetTrack(i);
      if (track.GetSelected() == 1 || !keepTrack(track)) continue;
      for (const auto& via : track.ViaFigures())
        if (via->GetSelected() != 1 && visit(TCopperRef{&track, nullptr, via.get()})) return true;
      for (const auto& seg : track.Segments())
        if (seg->GetSelected() != 1 && visit(TCopperRef{&track, seg.get(), nullptr})) return true;
    }
    return false;
  });
}

void SetEndToLink(TTrack& track) {
  TPoint ref;
  std::int32_t layer = 0;
  if (track.GetEndPad() != nullptr)
    track.SetEndPoint(track.GetEndPad()->GetPosition());
  else if (track.GetEndShapePoint(ref, layer))
    track.SetEndPoint(ref);
}

}  // namespace

TFigLoopSys::TFigLoopSys() = default;

TFigLoopSys::~TFigLoopSys() { Clear(); }

void TFigLoopSys::SetClasses(TPCBComponentClass* components, TNetClass* nets) {
  Components = components;
  Nets = nets;
}

void TFigLoopSys::Clear() {
  LoopIndex.clear();
  while (!Loops.empty()) Loops.pop_back();
  while (!Dangling.empty()) Dangling.pop_back();
}

const TFigLoop* TFigLoopSys::GetLoop(std::int32_t index) const {
  return index >= 0 && index < GetLoopCount() ? Loops[static_cast<std::size_t>(index)].get() : nullptr;
}

const TTrackDuanInfo* TFigLoopSys::GetDangling(std::int32_t index) const {
  return index >= 0 && index < GetDanglingCount() ? Dangling[static_cast<std::size_t>(index)].get() : nullptr;
}

bool TFigLoopSys::IsPadSelected(const TElecPad* pad) const {
  if (pad->GetComponentID() == 0) return pad->GetSelected() == 1;
  const TPCBComponent* component =
      Components != nullptr ? Components->FindComponentByID(pad->GetComponentID()) : nullptr;
  return component == nullptr || component->GetSelected() == 1;
}

// Whether what the track's end is joined to moves with the edit.
bool TFigLoopSys::IsEndSelected(const TTrack& track) const {
  if (track.GetEndPad() != nullptr) return IsPadSelected(track.GetEndPad());
  if (const TPCBLine* s = track.GetEndLine()) return s->GetSelected() == 1;
  if (const TPCBArc* s = track.GetEndArc()) return s->GetSelected() == 1;
  if (const TPCBCircle* s = track.GetEndCircle()) return s->GetSelected() == 1;
  if (const TPCBRectangle* s = track.GetEndRectangle()) return s->GetSelected() == 1;
  if (const TPCBPolygon* s = track.GetEndPolygon()) return s->GetSelected() == 1;
  return false;
}

TFigLoop& TFigLoopSys::LoopOf(TSingleNet* net, TTrack* track) {
  auto [entry, added] = LoopIndex.try_emplace(TrackKey(track->GetNetID(), track->GetTrackID()), nullptr);
  if (!added) return *entry->second;
  Loops.push_back(std::make_unique<TFigLoop>());
  TFigLoop& loop = *Loops.back();
  loop.Track = track;
  loop.Net = net != nullptr ? net : (Nets != nullptr ? Nets->FindNetByID(track->GetNetID()) : nullptr);
  entry->second = &loop;
  return loop;
}

void TFigLoopSys::AddTrack(TSingleNet* net, TTrack* track) {
  if (track == nullptr) return;
  const bool startJoined = track->IsEndConnected(1);
  std::uint8_t startOpen = startJoined ? 0 : 1;
  if (startJoined && track->GetStartPad() != nullptr) {
    startOpen = IsPadSelected(track->GetStartPad()) ? 0 : 1;
    track->SetStartHeld(startOpen);
  }
  std::uint8_t endOpen = 1;
  if (track->IsEndConnected(2)) {
    endOpen = IsEndSelected(*track) ? 0 : 1;
    track->SetEndHeld(endOpen);
  }
  const std::int32_t count = track->GetFigCount();
  if ((startOpen == 0 && endOpen == 0) || count < 1) return;
  TFigLoop& loop = LoopOf(net, track);
  loop.Groups.clear();
  auto run = std::make_unique<TFigGroup>();
  run->Start = FigureRecord(*track, 1, kStartSide);
  run->End = FigureRecord(*track, count, kEndSide);
  loop.Groups.push_back(std::move(run));
  loop.StartOpen = startOpen;
  loop.EndOpen = endOpen;
}

void TFigLoopSys::AddSegment(TTrack* track, TTrackSeg* segment) {
  if (track == nullptr || segment == nullptr) return;
  const std::int32_t n = segment->GetSeqNo();
  const std::int32_t layer = segment->GetLayer();
  Offer(track, EndRecord(*track, n, segment->GetStartPoint(), layer, layer, kStartSide),
        EndRecord(*track, n, segment->GetEndPoint(), layer, layer, kEndSide));
}

void TFigLoopSys::AddVia(TTrack* track, TElecVia* via) {
  if (track == nullptr || via == nullptr || via->GetNetID() == 0) return;
  const std::int32_t n = via->GetSeqNo();
  std::int32_t first = 0;
  std::int32_t last = 0;
  GetViaSpan(*via, first, last);
  Offer(track, EndRecord(*track, n, via->GetPosition(), first, last, kStartSide),
        EndRecord(*track, n, via->GetPosition(), first, last, kEndSide));
}

void TFigLoopSys::AddFly(TTrack* track, TSigFly* fly) {
  if (track == nullptr || fly == nullptr) return;
  const std::int32_t n = fly->GetSeqNo();
  Offer(track, EndRecord(*track, n, fly->GetStartPoint(), kTopLayer, kBottomLayer, kStartSide),
        EndRecord(*track, n, fly->GetEndPoint(), kTopLayer, kBottomLayer, kEndSide));
}

void TFigLoopSys::Offer(TTrack* track, const TDuanPointInfo& start, const TDuanPointInfo& end) {
  auto& runs = LoopOf(nullptr, track).Groups;
  const std::int32_t s = start.SeqNo;
  const auto newRun = [&] {
    auto run = std::make_unique<TFigGroup>();
    run->Start = start;
    run->End = end;
    return run;
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    TFigGroup& run = *runs[i];
    if (s < run.GetFirst() - 1) {
      runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i), newRun());
      return;
    }
    if (s == run.GetFirst() - 1) {
      run.Start = start;
      return;
    }
    // An element already inside a run is held; offering it on would give the
    // next run a duplicate of it.
    if (s <= run.GetLast()) return;
    if (s == run.GetLast() + 1) {
      run.End = end;
      if (i + 1 < runs.size() && runs[i + 1]->GetFirst() == s + 1) {
        run.End = runs[i + 1]->End;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i + 1));
      }
      return;
    }
  }
  runs.push_back(newRun());
}

// A run end touches another track's run when an element of that run other than
// its track's first and last lies at the end's point on a layer of its span.
void TFigLoopSys::ResolveEnds() {
  auto runCopper = RunCopper(Loops);
  const auto touchesOtherRun = [&](const TFigLoop& loop, const TDuanPointInfo& end) {
    const TTrack* own = loop.Track;
    return runCopper.Touches(
        end, [own](const TTrack& other) { return &other != own && other.GetNetID() == own->GetNetID(); });
  };
  for (auto& loop : Loops) {
    if (loop->Groups.empty()) continue;
    TTrack& track = *loop->Track;
    const bool selected = track.GetSelected() == 1;
    const TFigGroup& first = *loop->Groups.front();
    if (first.GetFirst() != 1) {
      loop->StartOpen = 1;
    } else if (track.IsEndConnected(1)) {
      loop->StartOpen = IsPadSelected(track.GetStartPad()) ? 0 : 1;
    } else {
      loop->StartOpen = touchesOtherRun(*loop, first.Start) ? 0 : 1;
      if (selected) track.SetStartHeld(loop->StartOpen);
    }
    const TFigGroup& last = *loop->Groups.back();
    if (last.GetLast() < track.GetFigCount()) {
      loop->EndOpen = 1;
    } else if (track.IsEndConnected(2)) {
      loop->EndOpen = IsEndSelected(track) ? 0 : 1;
    } else {
      loop->EndOpen = touchesOtherRun(*loop, last.End) ? 0 : 1;
      if (selected) track.SetEndHeld(loop->EndOpen);
    }
  }
}

void TFigLoopSys::FindDanglingEnds() {
  std::vector<TSingleNet*> nets;
  for (const auto& loop : Loops)
    if (loop->Net != nullptr && std::find(nets.begin(), nets.end(), loop->Net) == nets.end())
      nets.push_back(loop->Net);
  for (TSingleNet* net : nets) {
    auto landings = UnselectedCopper(*net);
    for (std::int32_t i = 0; i < net->GetTrackCount(); ++i) {
      const TTrack* track = net->GetTrack(i);
      if (track->GetSelected() == 1) continue;
      auto info = std::make_unique<TTrackDuanInfo>();
      info->LoadUnselected(*track);
      bool dangling = false;
      const std::int32_t id = track->GetTrackID();
      const auto otherTrack = [id](const TTrack& other) { return other.GetTrackID() != id; };
      for (TDuanPointInfo* end : {info->GetStart(), info->GetEnd()}) {
        if (end->Active != 1 || landings.Touches(*end, otherTrack)) continue;
        end->MarkDangling();
        dangling = true;
      }
      if (dangling) Dangling.push_back(std::move(info));
    }
  }
}

void TFigLoopSys::Apply(TCommandManger* log, std::uint8_t /*mode*/, std::uint8_t stretch) {
  Log = log;
  Stretch = stretch;
  LoopIndex.clear();
  while (!Loops.empty()) {
    RepairLoop(*Loops.back());
    Loops.pop_back();
  }
  // A record names its track by net and identifier. Past a few records the
  // tracks of their nets are indexed once instead of walked per record; the
  // first track of an identifier is the one found either way.
  constexpr std::size_t kWalkedLookups = 16;
  std::unordered_map<std::uint64_t, TTrack*> tracks;
  if (Dangling.size() > kWalkedLookups && Nets != nullptr) {
    std::unordered_set<std::int32_t> indexed;
    for (const auto& info : Dangling) {
      TSingleNet* net = Nets->FindNetByID(info->GetNetID());
      if (net == nullptr || !indexed.insert(info->GetNetID()).second) continue;
      for (std::int32_t i = 0; i < net->GetTrackCount(); ++i)
        tracks.try_emplace(TrackKey(info->GetNetID(), net->GetTrack(i)->GetTrackID()), net->GetTrack(i));
    }
  }
  while (!Dangling.empty()) {
    const TTrackDuanInfo& info = *Dangling.back();
    TTrack* track = nullptr;
    if (!tracks.empty()) {
      const auto found = tracks.find(TrackKey(info.GetNetID(), info.GetTrackID()));
      track = found != tracks.end() ? found->second : nullptr;
    } else if (TSingleNet* net = Nets != nullptr ? Nets->FindNetByID(info.GetNetID()) : nullptr) {
      track = net->FindTrackByID(info.GetTrackID());
    }
    if (track != nullptr) RejoinDanglingEnds(*track, info);
    Dangling.pop_back();
  }
}

void TFigLoopSys::RepairLoop(TFigLoop& loop) {
  auto& runs = loop.Groups;
  if (runs.empty()) return;
  TTrack& track = *loop.Track;
  const bool badStart = loop.StartOpen == 1 && runs.front()->GetFirst() == 1 && !track.IsEndConnected(1);
  const bool badEnd =
      loop.EndOpen == 1 && runs.back()->GetLast() == track.GetFigCount() && !track.IsEndConnected(2);
  if ((badStart || badEnd) && Log != nullptr) Log->RecordTrackEnds(&track, kScratchActionSize);
  if (badStart && track.GetStartPad() != nullptr) track.SetStartPoint(track.GetStartPad()->GetPosition());
  if (badEnd) SetEndToLink(track);

  const auto shiftFrom = [&](std::size_t first, std::int32_t delta) {
    for (std::size_t k = first; delta != 0 && k < runs.size(); ++k) runs[k]->ShiftSeqNos(delta);
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0 || loop.StartOpen == 1) shiftFrom(i, RepairSide(track, *runs[i], kStartSide));
    if (i + 1 < runs.size() || loop.EndOpen == 1) shiftFrom(i + 1, RepairSide(track, *runs[i], kEndSide));
  }
}

// One side of a run: the start side looks at the element before the run, the
// end side at the element after it; the neighbour's facing end is the one that
// met the run (its end point before the run, its start point after it).
// A neighbouring flying line is removed only when it has shrunk to the run's
// point and the element beyond reaches that point's layers: a flying line that
// still bridges a gap is the only trace of that connection and must stay.
std::int32_t TFigLoopSys::RepairSide(TTrack& track, const TFigGroup& run, std::uint8_t side) {
  const bool atStart = side == kStartSide;
  const std::int32_t edge = atStart ? run.GetFirst() : run.GetLast();
  const TDuanPointInfo& span = atStart ? run.Start : run.End;
  const std::uint8_t facing = atStart ? kEndSide : kStartSide;
  const std::int32_t count = track.GetFigCount();
  TPoint p;
  if (!FigurePoint(track, edge, side, p)) return 0;

  if (edge == (atStart ? 1 : count)) {
    // The neighbour is the track's pad or end shape.
    if (TSigFly* fly = track.FindFlyBySeqNo(edge)) {
      TPoint inner = atStart ? fly->GetEndPoint() : fly->GetStartPoint();
      FigurePoint(track, atStart ? 2 : count - 1, side, inner);
      MoveFlyEnd(*fly, facing, inner);
      return 0;
    }
    const TPoint outer = atStart ? track.GetStartPoint() : track.GetEndPoint();
    if (outer == p && ReachesSpan(track, atStart ? 0 : count + 1, span)) return 0;
    if (atStart)
      InsertFly(track, 1, outer, p);
    else
      AppendFly(track, p, outer);
    return 1;
  }

  const std::int32_t n = atStart ? edge - 1 : edge + 1;
  const auto join = [&](TPoint q) {
    if (atStart)
      InsertFly(track, edge, q, p);
    else
      InsertFly(track, n, p, q);
    return 1;
  };
  if (TTrackSeg* seg = track.FindSegBySeqNo(n)) {
    if (seg->GetSelected() == 1) return 0;
    const bool onSpan = span.SpansLayer(seg->GetLayer());
    if (Stretch == 1 && onSpan) {
      if (Log != nullptr) Log->RecordSegChange(seg, kScratchActionSize);
      if (atStart)
        seg->SetEndPoint(p);
      else
        seg->SetStartPoint(p);
      seg->UpdateOutline();
      seg->SetTearDropAtStart(0);
      seg->SetTearDropAtEnd(0);
      return 0;
    }
    if ((atStart ? seg->GetTearDropAtEnd() : seg->GetTearDropAtStart()) != 0) {
      if (Log != nullptr) Log->RecordSegChange(seg, kScratchActionSize);
      if (atStart)
        seg->SetTearDropAtEnd(0);
      else
        seg->SetTearDropAtStart(0);
    }
    const TPoint q = atStart ? seg->GetEndPoint() : seg->GetStartPoint();
    return q == p && onSpan ? 0 : join(q);
  }
  if (TSigFly* fly = track.FindFlyBySeqNo(n)) {
    if (fly->GetSelected() == 1) return 0;
    if (fly->GetStartPoint() == p && fly->GetEndPoint() == p &&
        ReachesSpan(track, atStart ? edge - 2 : edge + 2, span)) {
      RemoveFly(track, n);
      return -1;
    }
    MoveFlyEnd(*fly, facing, p);
    return 0;
  }
  if (TElecVia* via = track.FindViaBySeqNo(n)) {
    if (via->GetSelected() == 1 || (via->GetPosition() == p && HasShapeInSpan(via, span))) return 0;
    return join(via->GetPosition());
  }
  return 0;
}

void TFigLoopSys::RejoinDanglingEnds(TTrack& track, const TTrackDuanInfo& info) {
  if (Log != nullptr) Log->RecordTrackEnds(&track, kScratchActionSize);
  const TDuanPointInfo& start = *info.GetStart();
  if (start.IsDangling() && track.GetStartPad() != nullptr) {
    track.SetStartPoint(track.GetStartPad()->GetPosition());
    if (track.GetStartPoint() != start.Point) {
      if (TSigFly* fly = track.FindFlyBySeqNo(1))
        MoveFlyEnd(*fly, kStartSide, track.GetStartPoint());
      else
        InsertFly(track, 1, track.GetStartPoint(), start.Point);
    }
  }
  const TDuanPointInfo& end = *info.GetEnd();
  if (end.IsDangling()) {
    SetEndToLink(track);
    if (track.GetEndPoint() != end.Point) {
      if (TSigFly* fly = track.FindFlyBySeqNo(track.GetFigCount()))
        MoveFlyEnd(*fly, kEndSide, track.GetEndPoint());
      else
        AppendFly(track, end.Point, track.GetEndPoint());
    }
  }
}

// A flying line inserted at a number raises every number from it first (an
// appended one, after the last figure, has nothing to raise).
void TFigLoopSys::InsertFly(TTrack& track, std::int32_t seqNo, TPoint from, TPoint to, bool shift) {
  if (shift) {
    track.ShiftSeqNos(seqNo, 1);
    if (Log != nullptr) Log->RecordSeqNoShift(&track, seqNo, 1, kScratchActionSize);
  }
  auto fly = std::make_unique<TSigFly>();
  fly->SetNetID(track.GetNetID());
  fly->SetTrackID(track.GetTrackID());
  fly->SetSeqNo(seqNo);
  fly->SetStartPoint(from);
  fly->SetEndPoint(to);
  fly->UpdateOutline();
  const TSigFly* added = fly.get();
  track.AddFlyObjectInOrder(std::move(fly));
  track.SetFigCount(track.GetFigCount());
  if (Log != nullptr) Log->RecordFlyAdded(added, kScratchActionSize);
}

void TFigLoopSys::AppendFly(TTrack& track, TPoint from, TPoint to) {
  InsertFly(track, track.GetFigCount() + 1, from, to, false);
}

void TFigLoopSys::RemoveFly(TTrack& track, std::int32_t seqNo) {
  if (Log != nullptr) Log->RecordFlyRemoved(track.FindFlyBySeqNo(seqNo), kScratchActionSize);
  track.DeleteFlyBySeqNo(seqNo);
  track.SetFigCount(track.GetFigCount());
  track.ShiftSeqNos(seqNo + 1, -1);
  if (Log != nullptr) Log->RecordSeqNoShift(&track, seqNo + 1, -1, kScratchActionSize);
}

void TFigLoopSys::MoveFlyEnd(TSigFly& fly, std::uint8_t side, TPoint p) {
  if (Log != nullptr) Log->RecordFlyChange(&fly, kScratchActionSize);
  if (side == kStartSide)
    fly.SetStartPoint(p);
  else
    fly.SetEndPoint(p);
  fly.UpdateOutline();
}

}  // namespace board
