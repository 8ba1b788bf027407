/*
 * Decides what happens to the existing copper when a new track closes a loop in its net. Run
 * splits the segments landed on, Process collects the candidate stretches in Chains, and
 * ChooseAndCut picks one and removes it, or has the new track added with the loop left in. The
 * context, the landings and the log must be set before each Run, since Run ends in Reset, which
 * clears them. The commit flag carries the decision back: 1 means that Run adds the new track
 * unchanged.
 */
#include "board/editor/router/LoopSystem.h"

#include <memory>
#include <vector>

#include "board/editor/connectivity/LoopCut.h"
#include "board/editor/connectivity/NetComb.h"
#include "board/editor/connectivity/PadCellSystem.h"
#include "board/editor/router/LoopChooser.h"
#include "board/model/document/CommandManger.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

namespace {

// True for a track that consists of one flying line and nothing else. Such a track is handled
// apart throughout: it is neither searched for landings nor merged away.
bool IsSingleFlyTrack(const TTrack& t) { return t.GetFigCount() == 1 && t.GetFlyCount() == 1; }

// The end track's end at a chain end: 1 when its start meets the chain there.
std::uint8_t FlagOf(const TDuanPointInfo& r) { return r.WhichEnd == 1 ? 1 : 0; }

// B meets A's start pad, else its end pad, at one of its own ends, or ends on the
// same copper shape.
bool Meets(const TTrack& a, const TTrack& b) {
  // The same track can stand on both the start and the end list, but it does not form a pair with
  // itself.
  if (&a == &b) return false;
  if (a.GetStartPad() != nullptr && b.GetPadEnd(a.GetStartPad()) != 0) return true;
  if (a.GetEndPad() != nullptr && b.GetPadEnd(a.GetEndPad()) != 0) return true;
  return a.GetEndShapeKind() != 0 && a.SharesEndShape(&b);
}

}  // namespace

TLoopSystem::~TLoopSystem() { Reset(); }

void TLoopSystem::SetContext(TBrevanDatabase* database, TSingleNet* net, TTrack* newTrack) {
  Database = database;
  Net = net;
  NewTrack = newTrack;
}

// Mind the order of the arguments: the segments come start first, the vias end first.
void TLoopSystem::SetLandings(TTrackSeg* startSegment, TTrackSeg* endSegment, TElecVia* endVia, TElecVia* startVia) {
  StartSegment = startSegment;
  EndSegment = endSegment;
  EndVia = endVia;
  StartVia = startVia;
}

// Frees the chains but only forgets the other objects, which belong to the caller. The Chooser is
// left in place and serves later runs.
void TLoopSystem::Reset() {
  FreeLoopChains(Chains);
  ResultTrackID = -1;
  Database = nullptr;
  Net = nullptr;
  NewTrack = nullptr;
  Log = nullptr;
  StartSegment = EndSegment = nullptr;
  StartVia = EndVia = nullptr;
  SkipSearch = 0;
  StartID = StartNumber = EndID = EndNumber = 0;
}

// Returns the id of the track that carries the new connection, or -1 when the context is
// incomplete, the question was cancelled or no track came about.
std::int32_t TLoopSystem::Run(std::string_view language) {
  if (Net == nullptr || NewTrack == nullptr || Log == nullptr) {
    Reset();
    return -1;
  }
  language = language.substr(0, 32);
  SplitSegmentsAtTrackEnds(*Net, *NewTrack, StartSegment, *Log, EndSegment);
  // The segments landed on were split: their pieces carry on under new numbers,
  // so the landing objects are read again by id in Prepare, never by reference.
  std::uint8_t commit = 0;
  std::int32_t result = 0;
  // With SkipSearch set the run stops after the split: commit stays 0, no track is added and the
  // answer is -1.
  if (SkipSearch == 0) result = Process(language, commit);
  // This block overwrites the result of Process, so after a commit only the success of
  // DuplicateTrack counts. Without a commit a result of 1 relies on the id that ClearLoopChain was
  // given to fill.
  if (commit == 1) {
    const std::int32_t id = DuplicateTrack(*NewTrack, *Net, *Log);
    if (id >= 0) {
      ResultTrackID = id;
      result = 1;
    } else {
      result = 0;
    }
  }
  // Read out before Reset, which sets ResultTrackID back to -1.
  const std::int32_t answer = result == 1 ? ResultTrackID : -1;
  Reset();
  return answer;
}

void TLoopSystem::Prepare() {
  // A segment takes precedence over a via at the same end; 0 stands for an end that landed on
  // neither.
  StartID = StartSegment != nullptr ? StartSegment->GetTrackID() : StartVia != nullptr ? StartVia->GetTrackID() : 0;
  EndID = EndSegment != nullptr ? EndSegment->GetTrackID() : EndVia != nullptr ? EndVia->GetTrackID() : 0;
  Ends.Load(*NewTrack);
  // The number of the landed track's figure that an end of the new track meets,
  // searched in that track alone (an end marked found beforehand is never
  // searched, and its number stayed 0: the landing was lost, and the whole
  // landed connection taken for a loop the new track closes).
  const auto numberOn = [&](TDuanPointInfo& end, std::int32_t id) {
    const TTrack* landed = end.Active == 1 && id > 0 ? Net->FindTrackByID(id) : nullptr;
    return landed != nullptr && end.SearchTrack(landed) ? end.FoundNumber : 0;
  };
  StartNumber = numberOn(*Ends.GetStart(), StartID);
  EndNumber = numberOn(*Ends.GetEnd(), EndID);
  // An end without a figure number is no longer treated as a landing, so FindLoopCandidates looks
  // it up by its pad or end shape instead.
  if (EndNumber == 0) EndID = 0;
}

// Acts on the kind that FindLoopCandidates reports: 0 is no loop, 1 means that Chains holds
// candidates still to be refined, and 2 sends the search through the whole net with TNetComb.
// Whenever no candidate is left, the new track closes no loop to remove and is committed.
std::int32_t TLoopSystem::Process(std::string_view language, std::uint8_t& commit) {
  Prepare();
  const std::int32_t kind = FindLoopCandidates();
  if (kind == 0) {
    commit = 1;
    return 1;
  }
  if (kind == 1) {
    RefineCandidates();
    if (Chains.empty()) {
      commit = 1;
      return 1;
    }
  } else {
    bool found = false;
    {
      TNetComb comb;
      found = comb.FindLoops(Chains, Net, NewTrack);
    }
    if (!found || Chains.empty()) {
      commit = 1;
      return 1;
    }
  }
  return ChooseAndCut(language, commit);
}

// Looks for a track that already joins what the new one joins; an id of 0 admits every track of
// the net. With two pads they must sit at different ends of the track. With a start pad only, both
// tracks must end on the same shape. A new track without a start pad finds nothing.
const TTrack* TLoopSystem::FindSameConnection(std::int32_t id) const {
  const TElecPad* p = NewTrack->GetStartPad();
  const TElecPad* q = NewTrack->GetEndPad();
  for (std::int32_t i = 0; i < Net->GetTrackCount(); ++i) {
    const TTrack* x = Net->GetTrack(i);
    if (id != 0 && x->GetTrackID() != id) continue;
    if (p == nullptr) continue;
    if (q != nullptr) {
      if (x->GetPadEnd(p) != 0 && x->GetPadEnd(q) != 0 && x->GetPadEnd(p) != x->GetPadEnd(q)) return x;
    } else if (x->GetPadEnd(p) != 0 && x->GetEndPad() == nullptr && NewTrack->GetEndShapeKind() != 0 &&
               x->GetEndShapeKind() == NewTrack->GetEndShapeKind() && x->GetEndShapeID() == NewTrack->GetEndShapeID()) {
      return x;
    }
  }
  return nullptr;
}

std::int32_t TLoopSystem::FindLoopCandidates() {
  if (StartID > 0 && EndID > 0) {
    if (StartID == EndID) {
      // Both ends lie on the same figure, so there is no stretch of other figures between them.
      if (StartNumber == EndNumber) return 0;
      const TTrack* x = Net->FindTrackByID(StartID);
      return x != nullptr ? AddStretchBetweenEnds(*x) : 0;
    }
    const TTrack* x = Net->FindTrackByID(StartID);
    const TTrack* y = Net->FindTrackByID(EndID);
    if (x == nullptr || y == nullptr) return 0;
    return PairCandidates(*x, *y);
  }
  const std::int32_t a = StartID > 0 ? StartID : EndID > 0 ? EndID : 0;
  if (const TTrack* x = FindSameConnection(a)) {
    if (a == 0) {
      auto chain = std::make_unique<TLoopChain>();
      // Figures are numbered from 1, so 0 and the count plus 1 are the places before the first and
      // after the last one. For a track of 3 figures the bounds are 0 and 4, which takes in the
      // whole track.
      chain->Setup(*x, nullptr, 0, x->GetFigCount() + 1);
      Chains.push_back(std::move(chain));
      return 1;
    }
    // The end that did not land on a segment or via, to be matched with an end of the track found.
    const TPoint point = StartID > 0 ? NewTrack->GetEndPoint() : NewTrack->GetStartPoint();
    const bool atStart = point == x->GetStartPoint();
    const bool atEnd = point == x->GetEndPoint();
    if (atStart || atEnd) {
      const std::int32_t number = atStart ? 0 : x->GetFigCount() + 1;
      // Only a number still at 0 is filled in, so the one found for the landing stays. With 5
      // figures in x, a point at its end gives 6.
      if (StartNumber == 0) StartNumber = number;
      if (EndNumber == 0) EndNumber = number;
      return AddStretchBetweenEnds(*x);
    }
  }
  // The tracks that the new one touches at each end: the landed track alone, or else all tracks on
  // the same pad. The end side can also be matched by a common end shape.
  std::vector<const TTrack*> startSide;
  std::vector<const TTrack*> endSide;
  const TElecPad* p = NewTrack->GetStartPad();
  const TElecPad* q = NewTrack->GetEndPad();
  if (StartID > 0) {
    if (const TTrack* t = Net->FindTrackByID(StartID)) startSide.push_back(t);
  } else if (p != nullptr) {
    for (std::int32_t i = 0; i < Net->GetTrackCount(); ++i)
      if (Net->GetTrack(i)->GetPadEnd(p) != 0) startSide.push_back(Net->GetTrack(i));
  }
  if (EndID > 0) {
    if (const TTrack* t = Net->FindTrackByID(EndID)) endSide.push_back(t);
  } else if (q != nullptr) {
    for (std::int32_t i = 0; i < Net->GetTrackCount(); ++i)
      if (Net->GetTrack(i)->GetPadEnd(q) != 0) endSide.push_back(Net->GetTrack(i));
  } else if (NewTrack->GetEndShapeKind() != 0) {
    for (std::int32_t i = 0; i < Net->GetTrackCount(); ++i) {
      const TTrack* t = Net->GetTrack(i);
      if (t->GetEndPad() == nullptr && t->GetEndShapeKind() == NewTrack->GetEndShapeKind() &&
          t->GetEndShapeID() == NewTrack->GetEndShapeID())
        endSide.push_back(t);
    }
  }
  const TTrack* first = nullptr;
  const TTrack* second = nullptr;
  // The first pair that meets is taken and the search stops there, so the order of the tracks in
  // the net decides between several pairs.
  for (const TTrack* a1 : startSide) {
    for (const TTrack* b1 : endSide) {
      if (Meets(*a1, *b1)) {
        first = a1;
        second = b1;
        break;
      }
    }
    if (first != nullptr) break;
  }
  // No two tracks close the loop directly, but a longer way through more tracks may, and that is
  // left to the net search.
  if (first == nullptr) return 2;
  // If one of the pair is a lone flying line, it alone is offered for removal and the drawn track
  // beside it is spared. If both are, both become candidates.
  if (IsSingleFlyTrack(*first) || IsSingleFlyTrack(*second)) {
    for (const TTrack* t : {first, second}) {
      if (!IsSingleFlyTrack(*t)) continue;
      auto chain = std::make_unique<TLoopChain>();
      chain->Setup(*t, nullptr, 1, 1);
      Chains.push_back(std::move(chain));
    }
    return 1;
  }
  return PairCandidates(*first, *second);
}

std::int32_t TLoopSystem::AddStretchBetweenEnds(const TTrack& x) {
  // Set from the start number to the end number, so that the figures of x
  // before the new track's start go before it and those after its end after it
  // (the two sides swap, and are copied reversed, when the new track runs
  // against x); trimmed to the figures between the two landings.
  auto chain = std::make_unique<TLoopChain>();
  chain->Setup(x, NewTrack, StartNumber, EndNumber);
  if (!chain->Trim(*Net, NewTrack)) return 0;
  Chains.push_back(std::move(chain));
  return 1;
}

// Builds one stretch on each of the two tracks, from the place where they meet to where the new
// track joins. Chains is extended only after both stretches have passed Trim, so a return of 0 or
// 2 adds nothing.
std::int32_t TLoopSystem::PairCandidates(const TTrack& x, const TTrack& y) {
  auto one = std::make_unique<TLoopChain>();
  auto two = std::make_unique<TLoopChain>();
  one->LoadTrack(x);
  one->SetTrackID(x.GetTrackID());
  two->LoadTrack(y);
  two->SetTrackID(y.GetTrackID());
  // The pad sits at the far end of x, so the landing is counted past its last figure: 5 for a
  // track of 4. At the near end the number 0 is already right.
  if (StartNumber == 0 && NewTrack->GetStartPad() != nullptr && x.GetPadEnd(NewTrack->GetStartPad()) == 2)
    StartNumber = x.GetFigCount() + 1;
  if (EndNumber == 0 && NewTrack->GetEndPad() != nullptr && y.GetPadEnd(NewTrack->GetEndPad()) == 2)
    EndNumber = y.GetFigCount() + 1;
  one->Link(*two, *Net, NewTrack);
  two->Link(*one, *Net, NewTrack);
  // Both bounds are taken by the other track, which leaves none for the new track's landing. Both
  // at -1 means that the two tracks were not linked at all.
  if (one->GetLower() >= 0 && one->GetUpper() >= 0) return 0;
  if (one->GetLower() == -1 && one->GetUpper() == -1) return 2;
  one->SetFreeEnd(StartNumber, 1);
  two->SetFreeEnd(EndNumber, 0);
  // A stretch stands when both of its ends are fixed and it fits its track.
  if (!one->Trim(*Net, NewTrack) || !two->Trim(*Net, NewTrack)) return 0;
  Chains.push_back(std::move(one));
  Chains.push_back(std::move(two));
  return 1;
}

// Drops candidates that fail IsFlyFree on tracks of more than one figure, then cuts the others
// wherever further tracks land on them. Removing one piece then does not take away the copper on
// which another track ends.
void TLoopSystem::RefineCandidates() {
  // Running from the back keeps the indices still to be visited valid when an entry is erased.
  for (std::size_t i = Chains.size(); i-- > 0;) {
    const TTrack* t = Chains[i]->GetTrack(*Net, NewTrack);
    if (t != nullptr && t->GetFigCount() > 1 && !Chains[i]->IsFlyFree(*Net, NewTrack))
      Chains.erase(Chains.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (Chains.empty()) return;
  TPadCellSystem index;
  index.Load(*Net, NewTrack);
  const auto searched = [&](const TLoopChain& c) {
    const TTrack* t = c.GetTrack(*Net, NewTrack);
    return t != nullptr && !IsSingleFlyTrack(*t) ? t : nullptr;
  };
  // All searches are finished before the records are read below, because each chain is compared
  // with the records of the whole index.
  for (std::size_t i = Chains.size(); i-- > 0;)
    if (const TTrack* t = searched(*Chains[i])) index.SearchTrack(*t);
  TLoopChainList pieces;
  for (std::size_t i = Chains.size(); i-- > 0;) {
    TLoopChain& chain = *Chains[i];
    if (searched(chain) == nullptr) continue;
    std::vector<TDuanPointInfo*> landed;
    bool drop = false;
    for (std::int32_t r = index.GetCount(); r-- > 0;) {
      const TTrackDuanInfo* record = index.GetRecord(r);
      const std::int32_t id = record->GetTrackID();
      // The chain's own track and the two it is tied to at its bounds are expected to touch it and
      // are no reason to cut.
      if (id == chain.GetTrackID() || id == chain.GetLowerTrackID() || id == chain.GetUpperTrackID()) continue;
      std::uint8_t both = 0;
      chain.CollectLooseEndsOn(*Net, NewTrack, both, landed, *record);
      if (both == 1) {
        drop = true;
        break;
      }
    }
    if (drop) {
      Chains.erase(Chains.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (landed.empty()) continue;
    const TTrack* t = chain.GetTrack(*Net, NewTrack);
    std::int32_t lower = chain.GetLower();
    std::int32_t lowerID = chain.GetLowerTrackID();
    std::uint8_t lowerFlag = chain.GetLowerFlag();
    // Each landing closes one piece and opens the next. A chain from 1 to 9 with landings at 4 and
    // 7 gives 1 to 3, 4 to 6 and 7 to 9. This needs the landings in ascending order of their
    // figure number.
    for (const TDuanPointInfo* r : landed) {
      auto piece = std::make_unique<TLoopChain>();
      piece->LoadTrack(*t);
      piece->SetTrackID(chain.GetTrackID());
      piece->SetLower(lower);
      piece->SetLowerTrackID(lowerID);
      piece->SetLowerFlag(lowerFlag);
      piece->SetUpper(r->FoundNumber - 1);
      piece->SetUpperTrackID(r->OwnerTrackID);
      piece->SetUpperFlag(FlagOf(*r));
      pieces.push_back(std::move(piece));
      // The next piece starts at the figure landed on and is tied to the same track as the upper
      // bound before it.
      lower = r->FoundNumber;
      lowerID = r->OwnerTrackID;
      lowerFlag = FlagOf(*r);
    }
    auto last = std::make_unique<TLoopChain>();
    last->LoadTrack(*t);
    last->SetTrackID(chain.GetTrackID());
    last->SetLower(lower);
    last->SetLowerTrackID(lowerID);
    last->SetLowerFlag(lowerFlag);
    last->SetUpper(chain.GetUpper());
    last->SetUpperTrackID(chain.GetUpperTrackID());
    last->SetUpperFlag(chain.GetUpperFlag());
    pieces.push_back(std::move(last));
    // The pieces replace the chain but are kept apart until the loop is over, so that they are not
    // examined again.
    Chains.erase(Chains.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (auto& piece : pieces) Chains.push_back(std::move(piece));
}

std::int32_t TLoopSystem::ChooseAndCut(std::string_view language, std::uint8_t& commit) {
  TLoopChain* chosen = nullptr;
  if (Chains.size() == 1) {
    chosen = Chains.front().get();
  } else if (Chains.size() > 1) {
    // A candidate that is not fly-free is taken without asking. The search runs from the back, so
    // the last such one wins.
    for (std::size_t i = Chains.size(); i-- > 0;) {
      if (!Chains[i]->IsFlyFree(*Net, NewTrack)) {
        chosen = Chains[i].get();
        break;
      }
    }
    if (chosen == nullptr) {
      std::int32_t current = -1;
      // Without a chooser the answer is cancel. A delete answer with an index outside the list has
      // the same effect, since nothing is chosen.
      const std::int32_t answer =
          Chooser != nullptr ? Chooser->Choose(Chains, *Net, language, current) : std::int32_t{lcCancel};
      if (answer == lcDelete && current >= 0 && current < static_cast<std::int32_t>(Chains.size())) {
        // The chosen chain is moved out first, because FreeLoopChains would otherwise release it
        // with the rest.
        std::unique_ptr<TLoopChain> keep = std::move(Chains[static_cast<std::size_t>(current)]);
        FreeLoopChains(Chains);
        Chains.push_back(std::move(keep));
        chosen = Chains.front().get();
      } else if (answer == lcCreateLoop) {
        commit = 1;
      }
    }
  }
  if (commit == 1) return 1;
  // Cancelled: the log is replayed and commit stays 0, so Run adds no track and returns -1.
  if (chosen == nullptr) {
    ReplayLog(*Log, NewTrack, *Net);
    return 0;
  }
  TTrack* looping = chosen->GetTrack(*Net, NewTrack);
  bool done = false;
  // A lone flying line has no drawn figures to merge, so recording the track in the log is enough
  // before it is cleared.
  if (looping != nullptr && IsSingleFlyTrack(*looping)) {
    RecordTrackOnce(*Log, *looping);
    done = true;
  } else {
    done = MergeLoopChainAway(*chosen, *Log, *Net, NewTrack);
  }
  // If the stretch cannot be merged away the new track is still kept, through the commit in Run;
  // the 0 returned here is overwritten there.
  if (!done) {
    commit = 1;
    return 0;
  }
  ClearLoopChain(*chosen, NewTrack, *Net, ResultTrackID);
  return 1;
}

}  // namespace board
