/*
 * Describes one redundant stretch of a track by sequence numbers and works out where it begins and
 * ends. Loading copies the track's id, joined flags and loose-end records and sets both numbers to
 * -1, the mark of an open end. Link, SetFreeEnd or SetEndsFromTrack then close the ends, while
 * Setup gives them outright. Trim turns the closed numbers into the first and last figure of an
 * inclusive range, the form IsFlyFree and Draw walk. Tracks are looked up again by id on each use,
 * so callers pass the net and the new track every time.
 */
#include "board/editor/connectivity/LoopChain.h"

#include <utility>

#include "board/editor/connectivity/ConnFactor.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/PCBDrawMode.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

// Two missing pads do not count as a shared pad.
bool BothSamePad(const TElecPad* a, const TElecPad* b) {
  return a != nullptr && b != nullptr && a->IsSamePad(b);
}

}  // namespace

TLoopChain::TLoopChain()
    : StartRecord(std::make_unique<TDuanPointInfo>()), EndRecord(std::make_unique<TDuanPointInfo>()) {}

TLoopChain::~TLoopChain() = default;

TTrack* TLoopChain::TrackOf(std::int32_t id, const TSingleNet& net, TTrack* newTrack) const {
  if (id > 0) return net.FindTrackByID(id);
  return id == 0 ? newTrack : nullptr;
}

TTrack* TLoopChain::GetTrack(const TSingleNet& net, TTrack* newTrack) const { return TrackOf(TrackID, net, newTrack); }

TTrack* TLoopChain::GetLowerTrack(const TSingleNet& net, TTrack* newTrack) const {
  return Lower <= 1 ? nullptr : TrackOf(LowerTrackID, net, newTrack);
}

// FigCount is the count taken when the track was loaded, so figures added to the track since then
// do not move this limit.
TTrack* TLoopChain::GetUpperTrack(const TSingleNet& net, TTrack* newTrack) const {
  return Upper >= FigCount ? nullptr : TrackOf(UpperTrackID, net, newTrack);
}

bool TLoopChain::LoadTrackWithRecords(const TTrack& track, const TDuanPointInfo* start, const TDuanPointInfo* end) {
  TrackID = track.GetTrackID();
  Lower = Upper = -1;
  StartJoined = track.IsEndConnected(1) ? 1 : 0;
  EndJoined = track.IsEndConnected(2) ? 1 : 0;
  FigCount = track.GetFigCount();
  // A false return here leaves EndRecord as it was, although the id, the joined flags and the
  // figure count are already set.
  if (start != nullptr) StartRecord->CopyFrom(*start);
  else if (StartJoined == 0) return false;
  if (end != nullptr) EndRecord->CopyFrom(*end);
  else if (EndJoined == 0) return false;
  return true;
}

bool TLoopChain::LoadTrack(const TTrack& track) {
  TTrackDuanInfo info;
  info.Load(track);
  // The records come from a local object, which is why the call copies their contents instead of
  // keeping the pointers.
  return LoadTrackWithRecords(track, info.GetStart(), info.GetEnd());
}

void TLoopChain::Setup(const TTrack& track, const TTrack* other, std::int32_t lower, std::int32_t upper) {
  LoadTrack(track);
  TrackID = track.GetTrackID();
  Lower = lower;
  Upper = upper;
  if (other == nullptr) return;
  LowerFlag = 1;
  UpperFlag = 0;
  LowerTrackID = UpperTrackID = other->GetTrackID();
}

void TLoopChain::OrderEnds() {
  if (Upper >= Lower) return;
  // Number, track id and flag of an end travel together; swapping the numbers alone would tie each
  // end to the wrong track.
  std::swap(Lower, Upper);
  std::swap(LowerTrackID, UpperTrackID);
  std::swap(LowerFlag, UpperFlag);
}

// Works on the live figure count, and changes made to Lower stay even when the upper end then
// fails. With 5 figures, 0..6 becomes 1..5 and 0..3 becomes 1..2. Call it once per stretch: a
// second call would take 1..5 down to 1..4, because an upper end on a figure is moved back each
// time.
bool TLoopChain::Trim(const TSingleNet& net, TTrack* newTrack) {
  const TTrack* track = GetTrack(net, newTrack);
  if (track == nullptr) return false;
  OrderEnds();
  const std::int32_t n = track->GetFigCount();
  if (n < 2) return true;
  if (Lower == 0) {
    Lower = 1;
  } else if (Lower >= 1 && Lower <= n - 1) {
    if (track->FindViaBySeqNo(Lower) != nullptr) ++Lower;
  } else if (Lower == n) {
    if (track->FindViaBySeqNo(Lower) != nullptr) return false;
  } else {
    return false;
  }
  if (Upper == n + 1) {
    Upper = n;
  } else if (Upper <= 1 && Upper < n) {
    return false;
  } else if (Upper >= n + 2) {
    return false;
  } else if (track->FindSegBySeqNo(Upper) != nullptr || track->FindViaBySeqNo(Upper) != nullptr ||
             track->FindFlyBySeqNo(Upper) != nullptr) {
    --Upper;  // the stretch stops before the figure the far end lands on
  } else {
    return false;
  }
  return true;
}

bool TLoopChain::IsFlyFree(const TSingleNet& net, TTrack* newTrack) const {
  const TTrack* track = GetTrack(net, newTrack);
  // Trim can leave an empty stretch: a via at 2 with the upper end at 3 gives 3..2, which holds no
  // flying line.
  if (track == nullptr || track->GetFlyCount() == 0 || Lower > Upper) return true;
  for (const auto& fly : track->FlyLines())
    if (fly->GetSeqNo() >= Lower && fly->GetSeqNo() <= Upper) return false;
  return true;
}

// Numbers are tried in ascending order, so the first match wins. A segment is matched by its start
// point, so a landing on the joint of figures 2 and 3 gives 3, and one on the far end of the last
// segment gives -1. Vias and segments must also fit the record's layers; a flying line is matched
// by position alone.
std::int32_t TLoopChain::FindNumber(const TDuanPointInfo& record, const TTrack& track) {
  const std::int32_t n = track.GetFigCount();
  for (std::int32_t k = 1; k <= n; ++k) {
    if (const TElecVia* via = track.FindViaBySeqNo(k)) {
      if (via->GetPosition() == record.Point && record.ViaFits(*via)) return k;
      continue;
    }
    if (const TTrackSeg* seg = track.FindSegBySeqNo(k)) {
      if (seg->GetStartPoint() == record.Point && record.SpansLayer(seg->GetLayer())) return k;
      continue;
    }
    if (const TSigFly* fly = track.FindFlyBySeqNo(k))
      if (fly->GetStartPoint() == record.Point) return k;
  }
  return -1;
}

bool TLoopChain::Link(TLoopChain& other, const TSingleNet& net, TTrack* newTrack) {
  TTrack* own = GetTrack(net, newTrack);
  TTrack* far = other.GetTrack(net, newTrack);
  if (own == nullptr || far == nullptr) return false;
  const std::int32_t n = own->GetFigCount();
  const std::int32_t m = far->GetFigCount();
  // Both tests read the other chain's numbers when they are called, so an end that the lower half
  // below has just closed is not taken again by the upper half.
  const auto farStartAt = [&](const TElecPad* pad) {
    return other.StartJoined == 1 && other.Lower == -1 && BothSamePad(far->GetStartPad(), pad);
  };
  const auto farEndAt = [&](const TElecPad* pad) {
    return other.EndJoined == 1 && other.Upper == -1 && BothSamePad(far->GetEndPad(), pad);
  };
  if (Lower == -1) {
    if (StartJoined == 1) {
      if (const TElecPad* pad = own->GetStartPad()) {
        // A pad lies outside the figures: 0 stands before the first and count + 1 behind the last.
        // If this track starts on the pad where a far track of 6 figures ends, Lower becomes 0 and
        // the other's Upper 7; Trim later brings such numbers back onto real figures.
        if (farStartAt(pad)) {
          Lower = 0;
          other.Lower = 0;
        } else if (farEndAt(pad)) {
          Lower = 0;
          other.Upper = m + 1;
        }
      }
    } else {
      // A result of -1 means that the loose end does not land on this track. The end then stays
      // open and Link still succeeds, so another track can be tried.
      const std::int32_t a = FindNumber(*StartRecord, *far);
      if (a == 0 || a > m) return false;
      if (a >= 1) {
        Lower = 0;
        other.Lower = a;
        LowerTrackID = far->GetTrackID();
        other.LowerTrackID = own->GetTrackID();
        other.LowerFlag = 1;
      }
    }
  }
  if (Upper == -1) {
    if (EndJoined == 1) {
      if (const TElecPad* pad = own->GetEndPad()) {
        if (farStartAt(pad)) {
          Upper = n + 1;
          other.Lower = 0;
        } else if (farEndAt(pad)) {
          Upper = n + 1;
          other.Upper = m + 1;
        }
      } else if (other.EndJoined == 1 && far->GetEndPad() == nullptr && own->GetEndShapeKind() != 0 &&
                 own->GetEndShapeKind() == far->GetEndShapeKind() && own->GetEndShapeID() == far->GetEndShapeID()) {
        // Neither track has an end pad here, and both end on the same copper shape. Kind 0 is
        // ruled out above so that two ends without a shape do not match.
        Upper = n + 1;
        other.Upper = m + 1;
      }
    } else {
      const std::int32_t a = FindNumber(*EndRecord, *far);
      if (a == 0 || a > m) return false;
      if (a >= 1) {
        Upper = n + 1;
        other.Lower = a;
        UpperTrackID = far->GetTrackID();
        other.LowerTrackID = own->GetTrackID();
        // The flag tells which end of this track lands on the other: 1 for its start, 0 for its
        // end.
        other.LowerFlag = 0;
      }
    }
  }
  return true;
}

void TLoopChain::Draw(TColorValue colour, std::uint8_t target, TTrack* newTrack, const TSingleNet& net) const {
  const TTrack* track = GetTrack(net, newTrack);
  if (track == nullptr) return;
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  const std::uint8_t tracksMode = mode != nullptr ? mode->GetTracksMode() : std::uint8_t{dmFinal};
  for (std::int32_t k = Lower; k <= Upper; ++k) {
    if (const TTrackSeg* seg = track->FindSegBySeqNo(k)) seg->Draw(colour, 1, target, 1, tracksMode);
    else if (const TElecVia* via = track->FindViaBySeqNo(k)) via->Draw(target, 1, 0, 1, colour, 0);
    else if (const TSigFly* fly = track->FindFlyBySeqNo(k)) fly->Draw(colour, 1, target, 1);
  }
}

// Ordering after each call moves a still open -1 to the lower side. From -1..-1, number 4 gives
// -1..4, and a following 2 fills the lower end for 2..4; a following 7 would give 4..7. The id 0
// resolves to the new track the caller passes, if there is one. With both ends closed the number
// is ignored.
void TLoopChain::SetFreeEnd(std::int32_t number, std::uint8_t flag) {
  if (Lower == -1) {
    Lower = number;
    LowerTrackID = 0;
    LowerFlag = flag;
  } else if (Upper == -1) {
    Upper = number;
    UpperTrackID = 0;
    UpperFlag = flag;
  }
  OrderEnds();
}

void TLoopChain::SetEndsFromTrack(std::int32_t trackID, std::int32_t seqNo,
                                  const std::vector<std::unique_ptr<TConnFactor>>& ends,
                                  const std::vector<std::unique_ptr<TConnFactor>>& starts) {
  const TConnFactor* low = nullptr;
  const TConnFactor* high = nullptr;
  for (const auto* list : {&ends, &starts}) {
    for (const auto& record : *list) {
      // Partner is the place landed on and Own the loose end that lands there; a track landing on
      // itself is no end for the stretch.
      if (record->Partner.TrackID != trackID || record->Own.TrackID == trackID) continue;
      const std::int32_t p = record->Partner.SeqNo;
      if (p < seqNo) {
        if (low == nullptr || p > low->Partner.SeqNo || (p == low->Partner.SeqNo && record->Partner.EndFlag == 0))
          low = record.get();
      } else if (p > seqNo) {
        if (high == nullptr || p < high->Partner.SeqNo || (p == high->Partner.SeqNo && record->Partner.EndFlag == 1))
          high = record.get();
      }
    }
  }
  // For number 5 with landings at 2, 3 and 8, where 3 and 8 are vias, the stretch becomes 4..7. A
  // side without a landing keeps its earlier number, id and flag.
  if (low != nullptr) {
    Lower = low->Partner.SeqNo + (low->Partner.Kind == kFactorVia ? 1 : 0);
    LowerTrackID = low->Own.TrackID;
    LowerFlag = low->Own.EndFlag;
  }
  if (high != nullptr) {
    Upper = high->Partner.SeqNo - (high->Partner.Kind == kFactorVia ? 1 : 0);
    UpperTrackID = high->Own.TrackID;
    UpperFlag = high->Own.EndFlag;
  }
}

void TLoopChain::CollectLooseEndsOn(const TSingleNet& net, TTrack* newTrack, std::uint8_t& both,
                                    std::vector<TDuanPointInfo*>& list, const TTrackDuanInfo& record) const {
  both = 0;
  TDuanPointInfo* start = record.GetStart();
  TDuanPointInfo* end = record.GetEnd();
  const auto onThis = [&](const TDuanPointInfo* r) { return r != nullptr && r->FoundTrackID == TrackID; };
  TDuanPointInfo* counted = nullptr;
  switch (record.GetLooseEnds()) {
    case 1: {
      const TTrack* other = TrackOf(record.GetTrackID(), net, newTrack);
      if (other != nullptr && other->GetStartPad() != nullptr && onThis(start)) counted = start;
      break;
    }
    case 2:
      if (onThis(end)) counted = end;
      break;
    case 3: {
      std::int32_t id = 0;
      if (record.SameFoundTrack(id) && id == TrackID) {
        both = 1;
        return;
      }
      counted = onThis(start) ? start : onThis(end) ? end : nullptr;
      break;
    }
    default: break;
  }
  if (counted == nullptr) return;
  const std::int32_t f = counted->FoundNumber;
  // A landing on Lower itself is outside: for a stretch 3..6 the numbers 4, 5 and 6 count.
  if (f <= Lower || f > Upper) return;
  auto at = list.begin();
  // The list must already be in ascending order. Searching from the back for a smaller number puts
  // a new 5 into 2, 5, 8 right after the 2, ahead of the equal entry. The list holds pointers
  // taken from the record, not copies.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i]->FoundNumber < f) {
      at = list.begin() + static_cast<std::ptrdiff_t>(i) + 1;
      break;
    }
  }
  list.insert(at, counted);
}

}  // namespace board
