/*
 * Joins the track lists of one group into another and fills a snapshot of a track's ends, either
 * from the pads it is linked to or from its stored fields.
 */
#include "board/model/tracks/TrackRecord.h"

#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board {

void TTrackRecord::MergePendingTracks() {
  // Pending tracks A, nil, B are added as B, then A.
  for (auto it = PendingTracks.rbegin(); it != PendingTracks.rend(); ++it)
    if (*it != nullptr) Tracks.push_back(*it);
  PendingTracks.clear();
}

void TTrackRecord::AppendRecord(const TTrackRecord* other) {
  // Appending a group to itself must stop here, because inserting a vector's own range into itself
  // is not allowed.
  if (other == nullptr || other == this) return;
  Tracks.insert(Tracks.end(), other->Tracks.begin(), other->Tracks.end());
  PendingTracks.insert(PendingTracks.end(), other->PendingTracks.begin(), other->PendingTracks.end());
}

void TTrackStartAndEndInfo::FillFromLinks(const TBaseTrack& track) {
  SetNetID(track.GetNetID());
  SetTrackID(track.GetTrackID());
  SetStartPoint(track.GetStartPoint());
  SetEndPoint(track.GetEndPoint());
  // With no start pad the start component and pad IDs keep their earlier values, which are 0 in a
  // new snapshot.
  if (const TElecPad* pad = track.GetStartPad()) {
    SetStartComponentID(pad->GetComponentID());
    SetStartPadID(pad->GetPadID());
  }
  if (const TElecPad* pad = track.GetEndPad()) {
    SetEndComponentID(pad->GetComponentID());
    SetEndPadID(pad->GetPadID());
  } else {
    SetEndShapeKind(track.GetEndShapeKind());
    SetEndShapeID(track.GetEndShapeID());
  }
}

void TTrackStartAndEndInfo::FillFromStored(const TBaseTrack& track) {
  NetID = track.GetNetID();
  TrackID = track.GetTrackID();
  StartPadID = track.GetStartPadID();
  EndPadID = track.GetEndPadID();
  StartComponentID = track.GetStartComponentID();
  EndComponentID = track.GetEndComponentID();
  EndShapeID = track.GetEndShapeID();
  EndShapeKind = track.GetEndShapeKind();
  StartPoint = track.GetStartPoint();
  EndPoint = track.GetEndPoint();
}

}  // namespace board
