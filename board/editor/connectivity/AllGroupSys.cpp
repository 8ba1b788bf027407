/*
 * Builds the arrows of one net and files chains into them in passes. Pad arrows and track arrows
 * are added first, and each track arrow's run takes the loose-end records it accepts out of the
 * caller's list. A load then asks the chain system for the chains at each pad and loose end, files
 * them in the pad parts and the run, and hands open ones on to the track arrow, with the new-track
 * flag following the same way up. In loop-search mode the flagged arrows leave the working lists
 * after pass 1 and return before pass 0 loads.
 */
#include "board/editor/connectivity/AllGroupSys.h"

#include <algorithm>

#include "board/editor/connectivity/ChainSystem.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

// Moves the arrows with the new-track flag, scanned from the last, to the end of
// `aside`; the others keep their order.
template <class Arrow>
void MoveNewAside(std::vector<std::unique_ptr<Arrow>>& list, std::vector<std::unique_ptr<Arrow>>& aside) {
  std::vector<std::unique_ptr<Arrow>> kept;
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i]->GetNewTrack() == 1) aside.push_back(std::move(list[i]));
    else kept.push_back(std::move(list[i]));
  }
  list.clear();
  // `kept` was filled from the back, so a second backward walk restores the order: from A, n1, B,
  // n2 with n1 and n2 flagged, the list becomes A, B and `aside` gains n2, n1.
  for (std::size_t i = kept.size(); i-- > 0;) list.push_back(std::move(kept[i]));
}

// Appends at the end, so arrows that were set aside do not regain their old places. The clear
// drops the emptied pointers left by the moves.
template <class Arrow>
void MoveBack(std::vector<std::unique_ptr<Arrow>>& aside, std::vector<std::unique_ptr<Arrow>>& list) {
  for (auto& arrow : aside) list.push_back(std::move(arrow));
  aside.clear();
}

// The chains found at a pad arrow's pad (`scratch`) are filed there, last
// first; the open ones filed now are handed on to the track arrow. Chains filed
// by an earlier load are not handed on again: they would meet themselves there
// and close.
void FilePadPart(const TChainRefs& scratch, TPadArrow& part, TTrackArrow& arrow) {
  TChainRefs fresh;
  for (std::size_t i = scratch.size(); i-- > 0;) {
    TChain* chain = scratch[i];
    if (!part.FileChain(chain)) continue;
    if (chain->GetNewTrack() == 1) part.SetNewTrack(1);
    if (chain->GetState() == csOpen) fresh.push_back(chain);
  }
  for (TChain* chain : fresh) arrow.AddOpenOrClose(chain);
  if (part.GetNewTrack() == 1) arrow.SetNewTrack(1);
}

}  // namespace

void TAllGroupSys::Clear() {
  SetAsideTracks.clear();
  SetAsidePads.clear();
  TrackArrows.clear();
  PadArrows.clear();
  Counter = 0;
}

TPadArrow* TAllGroupSys::AddPadArrow(TElecPad* pad) {
  auto arrow = std::make_unique<TPadArrow>();
  arrow->SetPad(pad);
  PadArrows.push_back(std::move(arrow));
  // The arrow is held by pointer, so this address survives growth of the list and being set aside,
  // until Clear.
  return PadArrows.back().get();
}

void TAllGroupSys::AddTrackArrow(TTrack* track, std::uint8_t whole, TConnFactorRefs& matched,
                                 std::int32_t pieceStart, std::int32_t pieceEnd) {
  auto arrow = std::make_unique<TTrackArrow>();
  arrow->SetId(++Counter);
  arrow->Setup(track, whole, pieceStart, pieceEnd);
  if (arrow->GetRunArrow() != nullptr) {
    // Walks backward so that an erase shifts only records already tried.
    for (std::size_t i = matched.size(); i-- > 0;)
      if (arrow->AddFactor(matched[i])) matched.erase(matched.begin() + static_cast<std::ptrdiff_t>(i));
  }
  TrackArrows.push_back(std::move(arrow));
}

void TAllGroupSys::AddTrack(TTrack* track, TConnFactorRefs& matched, std::vector<TSigFly*>& flies) {
  if (track == nullptr) return;
  const std::int32_t n = track->GetFigCount();
  if (n == 0) return;
  if (track->GetFlyCount() == 0) {
    AddTrackArrow(track, 1, matched, 1, n);
    return;
  }
  // Figure numbers start at 1, so 0 and n + 1 stand just outside the track. With 5 figures and a
  // flying line at 3, the pieces are 0 to 2 and 4 to 6; flying lines at 3 and 4 also give a piece
  // 4 to 3, whose start is past its end.
  std::int32_t pieceStart = 0;
  for (std::int32_t s = 1; s <= n; ++s) {
    TSigFly* fly = track->FindFlyBySeqNo(s);
    if (fly == nullptr) continue;
    flies.push_back(fly);
    AddTrackArrow(track, 0, matched, pieceStart, s - 1);
    pieceStart = s + 1;
  }
  AddTrackArrow(track, 0, matched, pieceStart, n + 1);
}

void TAllGroupSys::LoadTrackArrow(TChainSystem& chains, std::uint8_t pass, TTrackArrow& arrow) {
  TPadArrow* startPart = arrow.GetStartPadArrow();
  TPadArrow* endPart = arrow.GetEndPadArrow();
  TChainRefs startScratch;
  TChainRefs endScratch;
  if (startPart != nullptr)
    chains.FindChainsAtPad(startPart->GetComponentID(), startPart->GetPadNumber(), pass, startScratch);
  if (endPart != nullptr)
    chains.FindChainsAtPad(endPart->GetComponentID(), endPart->GetPadNumber(), pass, endScratch);
  TChainRefs runScratch;
  TAloneTrackArrow* run = arrow.GetRunArrow();
  if (run != nullptr) {
    for (TConnFactor* record : run->GetJoint().Factors) {
      if (TChain* chain = chains.FindChainForFactor(*record, pass)) {
        runScratch.push_back(chain);
        continue;
      }
      if (pass != 1) continue;
      // The loose end's own track is split into arrows too: link its piece.
      const auto pieces = ArrowsOfTrack.find(record->Own.TrackID);
      if (pieces == ArrowsOfTrack.end()) continue;
      for (TTrackArrow* other : pieces->second) {
        if (other == &arrow || other->GetTrackID() == arrow.GetTrackID()) continue;
        const TAloneTrackArrow* otherRun = other->GetRunArrow();
        if (otherRun == nullptr) continue;
        const TAloneTrackJoint& joint = otherRun->GetJoint();
        // A piece matches if it is a whole track or the loose end's figure is its lowest or
        // highest. The break leaves at most one link per record.
        if (joint.WholeTrack == 1 || joint.Lowest == record->Own.SeqNo || joint.Highest == record->Own.SeqNo) {
          arrow.AddLinkedId(other->GetId());
          break;
        }
      }
    }
  }
  if (startPart != nullptr) FilePadPart(startScratch, *startPart, arrow);
  if (endPart != nullptr) FilePadPart(endScratch, *endPart, arrow);
  if (run == nullptr) return;
  TChainRefs fresh;
  for (std::size_t i = runScratch.size(); i-- > 0;) {
    TChain* chain = runScratch[i];
    if (chain->GetNewTrack() == 1) run->SetNewTrack(1);
    if (chain->GetState() == csOpen) {
      run->AddOpenOrClose(chain);
      fresh.push_back(chain);
    } else if (chain->GetState() == csReduced) {
      run->Add(chain, blReduced);
    }
  }
  // Only the run's open chains of this load go on, in the run's order.
  TChainRefs handOn;
  // A chain the run no longer lists as open is not handed on, nor is one left open by an earlier
  // load.
  for (TChain* chain : run->GetOpen())
    if (std::find(fresh.begin(), fresh.end(), chain) != fresh.end()) handOn.push_back(chain);
  for (TChain* chain : handOn) arrow.AddOpenOrClose(chain);
  if (run->GetNewTrack() == 1) arrow.SetNewTrack(1);
}

void TAllGroupSys::Load(TChainSystem& chains, std::uint8_t pass) {
  for (auto& arrow : PadArrows) {
    TChainRefs found;
    chains.FindChainsAtPad(arrow->GetComponentID(), arrow->GetPadNumber(), pass, found);
    for (std::size_t i = found.size(); i-- > 0;)
      if (arrow->FileChain(found[i]) && found[i]->GetNewTrack() == 1) arrow->SetNewTrack(1);
  }
  // The map holds bare pointers and must be complete before the first track arrow loads, since a
  // loose end may belong to a later track. It is emptied again after the load.
  ArrowsOfTrack.clear();
  for (auto& arrow : TrackArrows) ArrowsOfTrack[arrow->GetTrackID()].push_back(arrow.get());
  for (auto& arrow : TrackArrows) LoadTrackArrow(chains, pass, *arrow);
  ArrowsOfTrack.clear();
}

void TAllGroupSys::LoadChains(TChainSystem& chains, std::uint8_t pass) {
  if (pass == 1) {
    Load(chains, 1);
    if (LoopSearch == 1) SetAsideNew();
    return;
  }
  // Returning here comes before the restore, so arrows set aside in pass 1 stay aside.
  if (chains.GetPartlyCount() == 0 && chains.GetFlyCount() == 0) return;
  if (LoopSearch == 1) RestoreSetAside();
  Load(chains, 0);
}

// Relies on the flags raised during loading, so it has to follow a load.
void TAllGroupSys::SetAsideNew() {
  MoveNewAside(PadArrows, SetAsidePads);
  MoveNewAside(TrackArrows, SetAsideTracks);
}

// The flags are left as they are, so a further SetAsideNew would move the same arrows out again.
void TAllGroupSys::RestoreSetAside() {
  MoveBack(SetAsidePads, PadArrows);
  MoveBack(SetAsideTracks, TrackArrows);
}

}  // namespace board
