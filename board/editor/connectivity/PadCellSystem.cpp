#include "board/editor/connectivity/PadCellSystem.h"

#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

std::uint64_t CellPointKey(TPoint p) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.X)) << 32) | static_cast<std::uint32_t>(p.Y);
}

// A via or segment end of a track at a point: the track's index in the net, the
// kind (0 via, 1 segment) and the figure's index in its list. Ordered this way,
// the smallest candidate that fits is the one the any-end search over the tracks
// in net order (vias before segments, each in list order) meets first.
struct TEndCandidate {
  std::int32_t Track;
  std::int32_t Kind;
  std::int32_t Index;
  bool Before(const TEndCandidate& other) const {
    if (Track != other.Track) return Track < other.Track;
    if (Kind != other.Kind) return Kind < other.Kind;
    return Index < other.Index;
  }
};

}  // namespace

TPadCellSystem::~TPadCellSystem() { Clear(); }

void TPadCellSystem::Clear() {
  Records.clear();
  FirstByID.clear();
  Tracks.clear();
  Net = nullptr;
  Current = nullptr;
}

void TPadCellSystem::Load(const TSingleNet& net, const TTrack* current) {
  Clear();
  const std::int32_t count = net.GetTrackCount();
  Records.reserve(static_cast<std::size_t>(count));
  Tracks.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const TTrack* track = net.GetTrack(i);
    auto record = std::make_unique<TTrackDuanInfo>();
    record->Load(*track);
    FirstByID.emplace(record->GetTrackID(), static_cast<std::int32_t>(Records.size()));
    Records.push_back(std::move(record));
    Tracks.push_back(track);
  }
  Net = &net;
  Current = current;
}

void TPadCellSystem::LoadAndSearch(const TSingleNet& net) {
  Load(net, nullptr);
  // Searching every other track for every loose end walks the net once per end;
  // the vias and segment ends are filed by point once instead, and each end takes
  // the first candidate at its point that the walk would have met.
  std::unordered_map<std::uint64_t, std::vector<TEndCandidate>> at;
  bool anyLoose = false;
  for (const auto& r : Records) anyLoose = anyLoose || r->GetLooseEnds() != 0;
  if (!anyLoose) return;
  for (std::int32_t t = 0; t < static_cast<std::int32_t>(Tracks.size()); ++t) {
    const TTrack& track = *Tracks[static_cast<std::size_t>(t)];
    for (std::int32_t i = 0; i < track.GetViaCount(); ++i)
      at[CellPointKey(track.GetVia(i)->GetPosition())].push_back({t, 0, i});
    for (std::int32_t i = 0; i < track.GetSegCount(); ++i) {
      const TTrackSeg& s = *track.GetSeg(i);
      at[CellPointKey(s.GetStartPoint())].push_back({t, 1, i});
      if (s.GetEndPoint() != s.GetStartPoint()) at[CellPointKey(s.GetEndPoint())].push_back({t, 1, i});
    }
  }
  for (std::int32_t own = 0; own < static_cast<std::int32_t>(Records.size()); ++own) {
    for (TDuanPointInfo* r : {Records[static_cast<std::size_t>(own)]->GetStart(),
                              Records[static_cast<std::size_t>(own)]->GetEnd()}) {
      if (r->Active != 1 || r->FoundTrackID != -1) continue;
      const auto found = at.find(CellPointKey(r->Point));
      if (found == at.end()) continue;
      const TEndCandidate* best = nullptr;
      for (const TEndCandidate& c : found->second) {
        if (c.Track == own || (best != nullptr && !c.Before(*best))) continue;
        const TTrack& track = *Tracks[static_cast<std::size_t>(c.Track)];
        const bool fits = c.Kind == 0 ? r->ViaFits(*track.GetVia(c.Index))
                                      : r->SpansLayer(track.GetSeg(c.Index)->GetLayer());
        if (fits) best = &c;
      }
      if (best == nullptr) continue;
      const TTrack& track = *Tracks[static_cast<std::size_t>(best->Track)];
      r->FoundTrackID = track.GetTrackID();
      r->FoundNumber = best->Kind == 0 ? track.GetVia(best->Index)->GetSeqNo() : track.GetSeg(best->Index)->GetSeqNo();
    }
  }
}

void TPadCellSystem::SearchTrack(const TTrack& track) {
  for (std::size_t i = 0; i < Records.size(); ++i) {
    if (Tracks[i] == &track) continue;
    for (TDuanPointInfo* r : {Records[i]->GetStart(), Records[i]->GetEnd()})
      if (r->Active == 1) r->SearchTrack(&track);
  }
}

TTrackDuanInfo* TPadCellSystem::GetRecord(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Records[static_cast<std::size_t>(index)].get();
}

TDuanPointInfo* TPadCellSystem::FindEnd(std::int32_t trackID, std::int32_t whichEnd) const {
  const auto found = FirstByID.find(trackID);
  if (found == FirstByID.end()) return nullptr;
  const TTrackDuanInfo& record = *Records[static_cast<std::size_t>(found->second)];
  if (whichEnd == 1) return record.GetStart();
  if (whichEnd == 2) return record.GetEnd();
  return nullptr;
}

}  // namespace board
