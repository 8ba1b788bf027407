#pragma once
// Two holders the net's connectivity code works with: a group of a net's tracks
// joined through shared pads (TTrackRecord), and a snapshot of a track's end data
// that the undo log keeps (TTrackStartAndEndInfo). Neither owns a track, pad or
// shape; the snapshot holds numbers only, so it stays valid while those objects
// are deleted and made again.

#include <cstdint>
#include <vector>

#include "board/model/ModelHelpers.h"
#include "geometry/GeoTypes.h"

namespace board {

class TTrack;
class TBaseTrack;

class TTrackRecord {
 public:
  // Nil for an index outside the list.
  TTrack* GetTrack(std::int32_t index) const { return At(Tracks, index); }
  TTrack* GetPendingTrack(std::int32_t index) const { return At(PendingTracks, index); }
  std::int32_t GetTrackCount() const { return static_cast<std::int32_t>(Tracks.size()); }
  std::int32_t GetPendingCount() const { return static_cast<std::int32_t>(PendingTracks.size()); }
  void AddTrack(TTrack* track) { Tracks.push_back(track); }
  void AddPendingTrack(TTrack* track) { PendingTracks.push_back(track); }
  // Moves the pending tracks, last first, to the end of the members (nil entries
  // are dropped); the pending list ends empty.
  void MergePendingTracks();
  // Appends the other group's members and pending tracks (nil entries included);
  // the other group is left as it was. Nothing for nil.
  void AppendRecord(const TTrackRecord* other);

 private:
  static TTrack* At(const std::vector<TTrack*>& list, std::int32_t index) {
    return index >= 0 && index < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                                         : nullptr;
  }

  std::vector<TTrack*> Tracks;         // not owned: the tracks belong to their net
  std::vector<TTrack*> PendingTracks;  // made for the group in this pass; not owned
};

class TTrackStartAndEndInfo {
 public:
  std::int32_t GetNetID() const { return NetID; }
  std::int32_t GetTrackID() const { return TrackID; }
  std::int32_t GetStartPadID() const { return StartPadID; }
  std::int32_t GetEndPadID() const { return EndPadID; }
  std::int32_t GetStartComponentID() const { return StartComponentID; }
  std::int32_t GetEndComponentID() const { return EndComponentID; }
  std::uint32_t GetEndShapeID() const { return EndShapeID; }
  std::uint8_t GetEndShapeKind() const { return EndShapeKind; }
  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }

  void SetNetID(std::int32_t v) { StoreChanged(NetID, v); }
  void SetTrackID(std::int32_t v) { StoreChanged(TrackID, v); }
  void SetStartPadID(std::int32_t v) { StoreChanged(StartPadID, v); }
  void SetEndPadID(std::int32_t v) { StoreChanged(EndPadID, v); }
  void SetStartComponentID(std::int32_t v) { StoreChanged(StartComponentID, v); }
  void SetEndComponentID(std::int32_t v) { StoreChanged(EndComponentID, v); }
  void SetEndShapeKind(std::uint8_t v) { StoreChanged(EndShapeKind, v); }
  void SetEndShapeID(std::uint32_t v) { StoreChanged(EndShapeID, v); }
  void SetStartPoint(TPoint p) { StoreChanged(StartPoint, p); }
  void SetEndPoint(TPoint p) { StoreChanged(EndPoint, p); }

  void Assign(const TTrackStartAndEndInfo* source) {
    if (source != nullptr) *this = *source;
  }
  // From a track about to change: ids and points, the live pads' identifiers,
  // and the end shape only when there is no end pad.
  void FillFromLinks(const TBaseTrack& track);
  // Every field from the track's stored fields.
  void FillFromStored(const TBaseTrack& track);

 private:
  std::int32_t NetID = 0;
  std::int32_t TrackID = 0;
  std::int32_t StartPadID = 0;
  std::int32_t EndPadID = 0;
  std::int32_t StartComponentID = 0;
  std::int32_t EndComponentID = 0;
  std::uint32_t EndShapeID = 0;
  std::uint8_t EndShapeKind = 0;
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
};

}  // namespace board
