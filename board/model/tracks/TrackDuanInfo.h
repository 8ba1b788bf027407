#pragma once
// Loose-end records: one end of a track that does not join its pad
// (TDuanPointInfo) and the pair of them for one track (TTrackDuanInfo). They hold
// identifiers, numbers and points only, never references to figures, so they stay
// valid while the figures of a track are copied or renumbered.

#include <cstdint>
#include <memory>

#include "geometry/GeoTypes.h"

namespace board {

class TBaseTrack;
class TElecVia;
class TSingleNet;

class TDuanPointInfo {
 public:
  // Found ids and numbers at this value mark an end found dangling by the repair.
  static constexpr std::int32_t kDanglingMark = 1000000;

  std::int32_t OwnerTrackID = 0;  // -1 when made by a TTrackDuanInfo, until set
  std::int32_t SeqNo = 0;         // the number of the figure at this end
  TPoint Point{0, 0};
  std::int32_t StartLayer = 0;    // copper span of the figure at this end
  std::int32_t EndLayer = 0;
  std::int32_t FoundTrackID = -1;  // -1 not yet searched
  std::int32_t FoundNumber = 0;    // 0 none
  std::uint8_t Mark = 0;
  std::uint8_t Active = 0;  // 1 when this end is set
  std::int32_t WhichEnd = 0;  // 1 start, 2 end

  void CopyFrom(const TDuanPointInfo& other) { *this = other; }
  bool SpansLayer(std::int32_t layer) const { return layer >= StartLayer && layer <= EndLayer; }
  bool Overlaps(std::int32_t first, std::int32_t last) const { return first <= EndLayer && last >= StartLayer; }
  bool IsDangling() const { return FoundTrackID == kDanglingMark && FoundNumber == kDanglingMark; }
  void MarkDangling() { FoundTrackID = FoundNumber = kDanglingMark; }

  // Sequence search: the lowest number 1..figure count of the track whose figure
  // this end lands on (a via at the point, through or with an overlapping span; a
  // segment starting at the point on a layer of the span; a flying line starting at
  // the point right after a segment ending there on a layer of the span). Nothing
  // once found or without a track. True when found now.
  bool SearchTrack(const TBaseTrack* track);
  // SearchTrack over the net's tracks in order until one fits.
  bool SearchNet(const TSingleNet& net);
  // Any-end search: the first via (list order) at the point, through or with an
  // overlapping span; else the first segment (list order) with either end at the
  // point on a layer of the span. Nothing once found. True when found now.
  bool SearchTrackAnyEnd(const TBaseTrack& track);
  // Whether a via, or a segment end, of the track fits this end (as the searches test).
  bool ViaFits(const TElecVia& via) const;
};

// The copper span of a track's figure numbered n: a segment its layer, a via
// 1..48 when through and its style's span otherwise, a flying line 1..48; false
// (span 0..0) when the track has no figure of that number.
// The copper span of a via: 1..48 when through, its style's span otherwise.
void GetViaSpan(const TElecVia& via, std::int32_t& first, std::int32_t& last);
bool GetFigureSpan(const TBaseTrack& track, std::int32_t n, std::int32_t& first, std::int32_t& last);

class TTrackDuanInfo {
 public:
  TTrackDuanInfo();

  TDuanPointInfo* GetStart() const { return Start.get(); }
  TDuanPointInfo* GetEnd() const { return End.get(); }
  std::int32_t GetNetID() const { return NetID; }
  std::int32_t GetTrackID() const { return TrackID; }
  std::uint8_t GetLooseEnds() const { return LooseEnds; }  // 0 none, 1 start, 2 end, 3 both

  // Records each end of the track that does not join its pad, with the track's
  // point at that end and the span of the figure there.
  void Load(const TBaseTrack& track);
  // As Load, also keeping the net id; an end is recorded only when its figure
  // exists and is not selected.
  void LoadUnselected(const TBaseTrack& track);
  // Searches the active records again, start then end: on the track when one is
  // given, else on the net's track of the found id (when positive and present) or,
  // not yet searched, over the whole net. The result of the last search run.
  bool Refresh(const TBaseTrack* track, const TSingleNet& net);
  // True, with the id, when both records were found on one track.
  bool SameFoundTrack(std::int32_t& id) const;

 private:
  void LoadEnds(const TBaseTrack& track, bool unselectedOnly);

  std::unique_ptr<TDuanPointInfo> Start;
  std::unique_ptr<TDuanPointInfo> End;
  std::int32_t NetID = 0;
  std::int32_t TrackID = -1;
  std::uint8_t LooseEnds = 0;
};

}  // namespace board
