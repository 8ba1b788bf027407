/*
 * Splits a track into the parts a chain can end on and answers what each piece reaches. Setup
 * decides which of the two pad arrows and the run a piece gets; adding records, testing a flying
 * line and finding a pad then work on those parts, and a missing part simply gives no match.
 * Building a pad arrow also flips the pad's joined count, so Setup changes the pads as well as the
 * arrow.
 */
#include "board/editor/connectivity/TrackArrow.h"

#include "board/editor/connectivity/ConnFactor.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board {

// A count of 2 becomes -2 and stays so when a second arrow takes the same pad, because only
// positive counts are flipped. A null pad leaves the ids as they were.
void TPadArrow::SetPad(TElecPad* pad) {
  Joint.Pad = pad;
  if (pad == nullptr) return;
  ComponentID = pad->GetComponentID();
  PadNumber = pad->GetPadID();
  if (pad->GetJoinCount() > 0) pad->SetJoinCount(-pad->GetJoinCount());
}

bool TPadArrow::IsPad(const TElecPad* pad) const { return Joint.Pad != nullptr && Joint.Pad->IsSamePad(pad); }

void TAloneTrackArrow::SetRun(TTrack* track, std::uint8_t whole, std::int32_t lowest, std::int32_t highest) {
  Joint.Track = track;
  Joint.WholeTrack = whole;
  Joint.Lowest = lowest;
  Joint.Highest = highest;
}

bool TAloneTrackArrow::IsNextTo(std::int32_t seqNo) const {
  const std::int32_t n = Joint.Track != nullptr ? Joint.Track->GetFigCount() : 0;
  return (Joint.Lowest > 1 && seqNo == Joint.Lowest - 1) || (Joint.Highest < n && seqNo == Joint.Highest + 1);
}

// For six figures SSFFSS the pieces are (0, 2), (4, 3) and (5, 7), giving runs [1..2], [4..3] and
// [5..6]. A track that begins with a flying line has first piece (0, 0), which gets no run, only
// its pad arrow if joined.
void TTrackArrow::Setup(TTrack* track, std::uint8_t whole, std::int32_t pieceStart, std::int32_t pieceEnd) {
  if (track == nullptr) return;
  const std::int32_t n = track->GetFigCount();
  WholeTrack = whole;
  FigCount = n;
  TrackID = track->GetTrackID();
  const auto padArrow = [](TElecPad* pad) {
    auto arrow = std::make_unique<TPadArrow>();
    arrow->SetPad(pad);
    return arrow;
  };
  const auto run = [&](std::int32_t lowest, std::int32_t highest) {
    RunArrow = std::make_unique<TAloneTrackArrow>();
    RunArrow->SetRun(track, whole, lowest, highest);
  };
  const bool startJoined = track->GetStartJoined() == 1 && track->GetStartPad() != nullptr;
  const bool endJoined = track->GetEndJoined() == 1 && track->GetEndPad() != nullptr;
  if (whole == 1) {
    run(1, n);
    if (startJoined) StartPadArrow = padArrow(track->GetStartPad());
    if (endJoined) EndPadArrow = padArrow(track->GetEndPad());
  } else if (pieceStart == 0) {
    if (startJoined) StartPadArrow = padArrow(track->GetStartPad());
    if (pieceEnd > 0) run(1, pieceEnd);
  } else if (pieceEnd == n + 1) {
    if (pieceStart <= n) run(pieceStart, n);
    if (endJoined) EndPadArrow = padArrow(track->GetEndPad());
  } else if (pieceStart > 0 && pieceEnd < n + 1) {
    run(pieceStart, pieceEnd);  // empty between two flying lines in a row
  }
}

bool TTrackArrow::AddFactor(TConnFactor* record) {
  return RunArrow != nullptr && RunArrow->GetJoint().AddFactor(record);
}

// A pad arrow touches a flying line only when that line is the track's first or last figure;
// otherwise the run's neighbours decide.
bool TTrackArrow::TouchesFly(const TSigFly& fly) const {
  if (WholeTrack == 1 || TrackID < 0 || fly.GetTrackID() != TrackID) return false;
  const std::int32_t seq = fly.GetSeqNo();
  if (StartPadArrow != nullptr && seq == 1) return true;
  if (RunArrow != nullptr && RunArrow->IsNextTo(seq)) return true;
  return EndPadArrow != nullptr && seq == FigCount;
}

bool TTrackArrow::HasPad(const TElecPad* pad) const {
  if (StartPadArrow != nullptr && StartPadArrow->IsPad(pad)) return true;
  return EndPadArrow != nullptr && EndPadArrow->IsPad(pad);
}

TElecPad* TTrackArrow::GetPad() const {
  if (StartPadArrow != nullptr && StartPadArrow->GetPad() != nullptr) return StartPadArrow->GetPad();
  return EndPadArrow != nullptr ? EndPadArrow->GetPad() : nullptr;
}

std::int32_t TTrackArrow::GetLinkedId(std::int32_t index) const {
  return index >= 0 && index < GetLinkedIdCount() ? LinkedIds[static_cast<std::size_t>(index)] : -1;
}

void TTrackArrow::ClearLinkedId(std::int32_t index) {
  if (index >= 0 && index < GetLinkedIdCount()) LinkedIds[static_cast<std::size_t>(index)] = -1;
}

// The entry is overwritten, not erased, so the indexes of the other ids hold. An id listed twice
// can be taken twice.
bool TTrackArrow::TakeLinkedId(std::int32_t id) {
  for (std::int32_t& entry : LinkedIds) {
    if (entry > 0 && entry == id) {
      entry = -1;
      return true;
    }
  }
  return false;
}

// Appends without clearing the list or filtering it, so a chain open in two parts is listed twice.
void TTrackArrow::CollectOpen(std::vector<TChain*>& list) const {
  for (const TChainBlock* part : {static_cast<const TChainBlock*>(StartPadArrow.get()),
                                  static_cast<const TChainBlock*>(EndPadArrow.get()),
                                  static_cast<const TChainBlock*>(RunArrow.get())})
    if (part != nullptr) list.insert(list.end(), part->GetOpen().begin(), part->GetOpen().end());
}

}  // namespace board
