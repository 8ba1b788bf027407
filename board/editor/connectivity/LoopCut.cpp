/*
 * Changes the tracks of a net around a loop: it splits segments where another track ends on them,
 * hands the figures outside a loop chain's stretch to the neighbouring tracks, and puts recorded
 * states back. The functions share the net and a command log, and a track is recorded before its
 * figures are altered, since ReplayLog works from those records. A new track with id 0 is not
 * looked up in the net but passed in by the caller. The remaining helpers build, empty and erase
 * loop chains and add a copy of a track to the net.
 */
#include "board/editor/connectivity/LoopCut.h"

#include <cmath>
#include <memory>

#include "board/editor/connectivity/NetComb.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {

constexpr double kPi = 3.14159265357;
constexpr TColorValue kWhite = 0x00FFFFFF;

// Compares ids, not addresses, so that a track held by the log matches the live track it was
// recorded from.
bool IsSameTrack(const TTrack* a, const TTrack& b) {
  return a != nullptr && a->GetNetID() == b.GetNetID() && a->GetTrackID() == b.GetTrackID();
}

// The track that holds the segment, recorded unless the log opens with it.
TTrack* OwnerRecorded(TSingleNet& net, const TTrackSeg& segment, TCommandManger& log) {
  TTrack* track = net.FindTrackByID(segment.GetTrackID());
  if (track == nullptr) return nullptr;
  // Just the first command is looked at, so a second split on the track that opened the log adds
  // no further record. Callers come here before they touch the segment, so the record shows the
  // track unsplit.
  const TR_Command* first = log.GetCommand(0);
  if (first == nullptr || !IsSameTrack(first->GetTrack(), *track)) log.RecordTrack(track, 1);
  return track;
}

// A copy of the segment from `from` to `to`, numbered seqNo, put into the track.
void InsertPiece(TTrack& track, const TTrackSeg& segment, TPoint from, TPoint to, std::int32_t seqNo) {
  TTrackSeg piece;
  piece.TDataTrackSeg::Assign(&segment);
  piece.SetNetID(segment.GetNetID());
  piece.SetTrackID(segment.GetTrackID());
  piece.SetSeqNo(seqNo);
  piece.SetStartPoint(from);
  piece.SetEndPoint(to);
  // The outline depends on the end points, so it is rebuilt after both are set.
  piece.UpdateOutline();
  track.InsertSeg(&piece);
}

bool IsSegmentEnd(const TTrackSeg& segment, TPoint p) {
  return segment.GetStartPoint() == p || segment.GetEndPoint() == p;
}

double AngleAbout(TPoint centre, TPoint p) {
  return std::atan2(static_cast<double>(p.Y) - centre.Y, static_cast<double>(p.X) - centre.X) * 180.0 / kPi;
}

double DistanceSquared(TPoint a, TPoint b) {
  // Working in doubles keeps the squares of large coordinate differences from overflowing an
  // integer.
  const double dx = static_cast<double>(a.X) - b.X;
  const double dy = static_cast<double>(a.Y) - b.Y;
  return dx * dx + dy * dy;
}

// Whether a comes before b along the segment from its start.
bool ComesFirst(const TTrackSeg& segment, TPoint a, TPoint b) {
  // On a straight segment the squared distance from the start gives the order without a square
  // root; a tie puts a first.
  if (segment.GetIsArc() != 1)
    return DistanceSquared(segment.GetStartPoint(), a) <= DistanceSquared(segment.GetStartPoint(), b);
  const TPoint centre = segment.GetArcCenter();
  const double start = AngleAbout(centre, segment.GetStartPoint());
  double angleA = AngleAbout(centre, a);
  double angleB = AngleAbout(centre, b);
  // Angles come as -180 to 180 degrees, so an arc may cross the jump between them. Direction 0
  // runs towards larger angles: from a start of 170, points at -170 and -100 become 190 and 260
  // and compare correctly. The other direction subtracts 360 and compares the other way round.
  if (segment.GetArcDirection() == 0) {
    if (angleA < start) angleA += 360.0;
    if (angleB < start) angleB += 360.0;
    return angleA <= angleB;
  }
  if (angleA > start) angleA -= 360.0;
  if (angleB > start) angleB -= 360.0;
  return angleA >= angleB;
}

}  // namespace

void RecordTrackOnce(TCommandManger& log, const TTrack& track) {
  // The whole log is searched, so the record kept is the one made before the first change.
  if (!log.IsTrackRecorded(&track)) log.RecordTrack(&track, 1);
}

// The given segment keeps its start and number and is shortened to the point; a new piece covers
// the rest. Segment 3 from A to B split at P becomes 3 from A to P and 4 from P to B. A point on
// either end changes nothing, which avoids a piece of zero length. The point is not checked to lie
// on the segment.
void SplitSegmentAt(TSingleNet& net, TTrackSeg& segment, TPoint point, TCommandManger& log) {
  if (net.FindTrackByID(segment.GetTrackID()) == nullptr || IsSegmentEnd(segment, point)) return;
  TTrack* track = OwnerRecorded(net, segment, log);
  const TPoint oldEnd = segment.GetEndPoint();
  segment.SetEndPoint(point);
  segment.UpdateOutline();
  InsertPiece(*track, segment, point, oldEnd, segment.GetSeqNo() + 1);
}

void SplitSegmentTwice(TSingleNet& net, TTrackSeg& segment, TPoint a, TPoint b, TCommandManger& log) {
  TTrack* track = OwnerRecorded(net, segment, log);
  if (track == nullptr) return;
  // Both points are sorted along the segment first, so the pieces follow one another: segment 3
  // becomes 3 up to the first point, 4 between the points and 5 from the second to the old end.
  const TPoint first = ComesFirst(segment, a, b) ? a : b;
  const TPoint second = ComesFirst(segment, a, b) ? b : a;
  const TPoint oldEnd = segment.GetEndPoint();
  const std::int32_t seqNo = segment.GetSeqNo();
  segment.SetEndPoint(first);
  segment.UpdateOutline();
  InsertPiece(*track, segment, first, second, seqNo + 1);
  InsertPiece(*track, segment, second, oldEnd, seqNo + 2);
}

void SplitSegmentsAtTrackEnds(TSingleNet& net, const TTrack& track, TTrackSeg* startSegment, TCommandManger& log,
                              TTrackSeg* endSegment) {
  const TPoint a = track.GetStartPoint();
  const TPoint b = track.GetEndPoint();
  if (startSegment != nullptr && endSegment != nullptr) {
    if (startSegment->GetTrackID() == endSegment->GetTrackID()) {
      // Two inner points on one segment need the double split: after a single split at one of
      // them, the other may lie on the new piece, which this pointer does not reach. If both
      // points are ends already, nothing is cut.
      if (startSegment == endSegment) {
        const bool aEnd = IsSegmentEnd(*startSegment, a);
        const bool bEnd = IsSegmentEnd(*startSegment, b);
        if (aEnd && !bEnd) SplitSegmentAt(net, *startSegment, b, log);
        else if (!aEnd && !bEnd) SplitSegmentTwice(net, *startSegment, a, b, log);
        else if (bEnd && !aEnd) SplitSegmentAt(net, *startSegment, a, log);
        return;
      }
      // Within one track the segment with the lower number is split first. Each split reads its
      // segment's number only when its turn comes.
      if (startSegment->GetSeqNo() <= endSegment->GetSeqNo()) {
        SplitSegmentAt(net, *startSegment, a, log);
        SplitSegmentAt(net, *endSegment, b, log);
      } else {
        SplitSegmentAt(net, *endSegment, b, log);
        SplitSegmentAt(net, *startSegment, a, log);
      }
      return;
    }
    SplitSegmentAt(net, *startSegment, a, log);
    SplitSegmentAt(net, *endSegment, b, log);
    return;
  }
  if (startSegment != nullptr) SplitSegmentAt(net, *startSegment, a, log);
  if (endSegment != nullptr) SplitSegmentAt(net, *endSegment, b, log);
}

// Copies figures 1..lower-1 to the lower track and upper+1..n to the upper track; the looping
// track itself is not removed here. With 6 figures, a stretch 3..4 and one track at both ends
// (lower flag 1, upper flag 0), figures 1 and 2 go in front of that track and 5 and 6 behind it.
bool MergeLoopChainAway(const TLoopChain& chain, TCommandManger& log, TSingleNet& net, TTrack* newTrack) {
  TTrack* looping = chain.GetTrack(net, newTrack);
  if (looping == nullptr) return true;
  TTrack* lowerTrack = chain.GetLowerTrack(net, newTrack);
  TTrack* upperTrack = chain.GetUpperTrack(net, newTrack);
  RecordTrackOnce(log, *looping);
  const std::int32_t n = looping->GetFigCount();
  if (lowerTrack != nullptr) {
    // The new track has id 0 and is not yet part of the net, so it gets no record.
    if (lowerTrack->GetTrackID() != 0) RecordTrackOnce(log, *lowerTrack);
    const std::int32_t lower = chain.GetLower();
    const bool forward = chain.GetLowerFlag() == 1;
    std::int32_t first = 1;
    // Flag 1 means the lower track starts at the stretch, so its numbers move up to make room:
    // with lower 4, its figure 1 becomes 4 and the copies begin at 1. Otherwise the copies are
    // numbered on from its last figure.
    if (forward) lowerTrack->ShiftSeqNos(1, lower - 1);
    else first = lowerTrack->GetFigCount() + 1;
    if (looping->IsEndConnected(1) && looping->GetStartPad() != nullptr) {
      if (forward) lowerTrack->SetStartPad(looping->GetStartPad());
      else lowerTrack->SetEndPad(looping->GetStartPad());
    }
    CopyTrackFigures(*lowerTrack, *looping, 1, forward ? 1 : 0, first, lower - 1);
  }
  if (upperTrack != nullptr) {
    if (upperTrack->GetTrackID() != 0) RecordTrackOnce(log, *upperTrack);
    const std::int32_t upper = chain.GetUpper();
    const bool forward = chain.GetUpperFlag() != 1;
    std::int32_t first = 1;
    // The count is read after the lower part was copied, which matters when both ends meet the
    // same track.
    if (!forward) upperTrack->ShiftSeqNos(1, n - upper);
    else first = upperTrack->GetFigCount() + 1;
    if (looping->IsEndConnected(2)) {
      if (TElecPad* pad = looping->GetEndPad()) {
        if (forward) upperTrack->SetEndPad(pad);
        else upperTrack->SetStartPad(pad);
      } else if (forward && looping->GetEndShapeKind() != 0) {
        // The end pad is cleared so that the copper shape becomes the track's end connection; the
        // relink then works from the new kind and id.
        upperTrack->SetEndPad(nullptr);
        upperTrack->SetEndShapeKind(looping->GetEndShapeKind());
        upperTrack->SetEndShapeID(looping->GetEndShapeID());
        net.RelinkTrack(upperTrack);
      }
    }
    CopyTrackFigures(*upperTrack, *looping, upper + 1, forward ? 1 : 0, first, n);
  }
  return true;
}

// Exchanges the two states, so `ends` finishes with what the live track had before. That state has
// to be read first, and the old pad links are cleared before the relink finds pads for the new
// ids.
void SwapTrackEnds(TTrackStartAndEndInfo& ends, TTrack& live, TSingleNet& net) {
  TTrackStartAndEndInfo now;
  now.FillFromLinks(live);
  live.SetTrackID(ends.GetTrackID());
  live.SetStartPoint(ends.GetStartPoint());
  live.SetEndPoint(ends.GetEndPoint());
  live.SetStartComponentID(ends.GetStartComponentID());
  live.SetStartPadID(ends.GetStartPadID());
  live.SetEndComponentID(ends.GetEndComponentID());
  live.SetEndPadID(ends.GetEndPadID());
  live.SetEndShapeKind(ends.GetEndShapeKind());
  live.SetEndShapeID(ends.GetEndShapeID());
  live.ClearPads();
  net.RelinkTrack(&live);
  ends.Assign(&now);
}

// Runs the commands from first to last: 51 exchanges a track's ends, 53 overwrites the live track
// with the recorded one, and 73 adds the recorded track to the net. Other codes are passed over,
// and so are commands whose track or ends are missing. The log is emptied in the end, so a replay
// cannot be repeated.
void ReplayLog(TCommandManger& log, TTrack* track, TSingleNet& net) {
  const auto trackOf = [&](std::int32_t id) { return id == 0 ? track : net.FindTrackByID(id); };
  for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) {
    TR_Command* command = log.GetCommand(i);
    switch (command->GetOperationCode()) {
      case 51: {
        TTrackStartAndEndInfo* ends = command->GetTrackEnds();
        if (ends == nullptr) break;
        if (TTrack* live = trackOf(ends->GetTrackID())) SwapTrackEnds(*ends, *live, net);
        break;
      }
      case 53: {
        const TTrack* copy = command->GetTrack();
        if (copy == nullptr) break;
        TTrack* live = trackOf(copy->GetTrackID());
        if (live == nullptr) break;
        live->Assign(copy);
        net.RelinkTrack(live);
        break;
      }
      case 73: {
        const TTrack* copy = command->GetTrack();
        if (copy == nullptr) break;
        net.AddTrackCopy(copy, 0);
        // The relink needs the net's own track, found by id, because `copy` belongs to the
        // command.
        net.RelinkTrack(net.FindTrackByID(copy->GetTrackID()));
        break;
      }
      default: break;
    }
  }
  log.Clear();
}

void AddLoopChain(TLoopChainList& list, const TTrack& track, std::int32_t lower, std::int32_t upper,
                  const TTrack* lowerTrack, std::uint8_t lowerFlag, const TTrack* upperTrack, std::uint8_t upperFlag) {
  auto chain = std::make_unique<TLoopChain>();
  // Loading sets both numbers to -1, so it must come before they are set. Its result is ignored: a
  // missing loose-end record does not keep the chain out of the list. Without a lower or upper
  // track, that end keeps id -1.
  chain->LoadTrack(track);
  chain->SetTrackID(track.GetTrackID());
  chain->SetLower(lower);
  chain->SetUpper(upper);
  if (lowerTrack != nullptr) {
    chain->SetLowerTrackID(lowerTrack->GetTrackID());
    chain->SetLowerFlag(lowerFlag);
  }
  if (upperTrack != nullptr) {
    chain->SetUpperTrackID(upperTrack->GetTrackID());
    chain->SetUpperFlag(upperFlag);
  }
  list.push_back(std::move(chain));
}

// Destroys the chains from the last to the first; the tracks are unaffected, as a chain knows them
// by id.
void FreeLoopChains(TLoopChainList& list) {
  while (!list.empty()) list.pop_back();
}

std::int32_t DuplicateTrack(TTrack& track, TSingleNet& net, TCommandManger& log) {
  // The selection is dropped before copying, and the original stays unselected too.
  track.SetSelected(0);
  TTrack* copy = net.CopyTrackIn(&track, 0);
  if (copy == nullptr) return -1;
  for (std::uint8_t target : {0, 1}) copy->Draw(1, kWhite, 1, target, 0, 0, 0);
  log.RecordTrackAdded(copy, 1);
  return copy->GetTrackID();
}

// Erases the stretch by painting it in the board area colour on both targets. This must happen
// before the ids are reset, because Draw finds the track by its id. A chain already cleared
// returns at once and leaves trackID unchanged.
void ClearLoopChain(TLoopChain& chain, TTrack* newTrack, const TSingleNet& net, std::int32_t& trackID) {
  if (chain.GetTrackID() < 0) return;
  const TPCBsystemColor* colours = DrawingContext.CurrentColors;
  const TColorValue background = colours != nullptr ? colours->GetBoardAreaColor() : 0;
  for (std::uint8_t target : {0, 1}) chain.Draw(background, target, newTrack, net);
  trackID = chain.GetTrackID();
  chain.SetTrackID(-1);
  chain.SetLowerTrackID(-1);
  chain.SetUpperTrackID(-1);
}

}  // namespace board
