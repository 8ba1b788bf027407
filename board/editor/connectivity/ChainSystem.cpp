#include "board/editor/connectivity/ChainSystem.h"

#include "board/editor/connectivity/ConnFactor.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {

// Frees the chains last first.
void FreeChains(TChainList& list) {
  while (!list.empty()) list.pop_back();
}

std::int64_t KeyOf(std::int32_t a, std::int32_t b) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
                                   static_cast<std::uint32_t>(b));
}

bool IsPadKind(std::uint8_t kind) {
  return kind == cekArrowPassPad || kind == cekArrowJunctionPad || kind == cekPassPad || kind == cekJunctionPad;
}

// The chain once under the key, after the chains listed before it.
void AddOnce(std::unordered_map<std::int64_t, TChainRefs>& index, std::int64_t key, TChain* chain) {
  TChainRefs& list = index[key];
  if (list.empty() || list.back() != chain) list.push_back(chain);
}

std::unique_ptr<TChain> TakeAt(TChainList& list, std::size_t index) {
  std::unique_ptr<TChain> chain = std::move(list[index]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return chain;
}

}  // namespace

void TChainSystem::File(TChainList& list, std::unique_ptr<TChain> chain, std::uint8_t state) {
  if (state != csNone) chain->SetState(state);
  list.push_back(std::move(chain));
}

void TChainSystem::Clear() {
  Changed();
  NewTrackChain = nullptr;
  for (TChainList* list : {&Open, &Partly, &Fly, &Closed, &Complete, &Dangling, &Waiting, &DoublePass})
    FreeChains(*list);
}

void TChainSystem::AddTrack(TTrack* track) {
  Changed();
  if (track == nullptr) return;
  auto chain = std::make_unique<TChain>();
  chain->AddTrack(track);
  const bool startJoined = track->GetStartJoined() == 1 && track->GetStartPad() != nullptr;
  const bool endJoined = track->GetEndJoined() == 1 && track->GetEndPad() != nullptr;
  const std::int32_t a = startJoined ? track->GetStartPad()->GetJoinCount() : 0;
  const std::int32_t b = endJoined ? track->GetEndPad()->GetJoinCount() : 0;
  if (!startJoined && !endJoined) {
    File(Open, std::move(chain), csOpen);
    return;
  }
  if (startJoined != endJoined) {
    const std::int32_t count = endJoined ? b : a;
    (endJoined ? chain->EndEnd() : chain->StartEnd()).Kind = ChainEndKindOfCount(count);
    if (count == 0 || count == -1) return;  // the chain is dropped
    if (count == 1) File(Dangling, std::move(chain), csOpen);
    else if (count == 2) File(Waiting, std::move(chain), csNone);
    else File(Open, std::move(chain), csOpen);
    return;
  }
  chain->StartEnd().Kind = ChainEndKindOfCount(a);
  chain->EndEnd().Kind = ChainEndKindOfCount(b);
  const auto leafOrBeyond = [](std::int32_t c) { return c == 1 || c > 2 || c < -1; };
  if (a == 1 && b == 1) {
    File(Complete, std::move(chain), csNone);
  } else if (a == 2 && b == 2) {
    if (chain->IsClosed()) File(Closed, std::move(chain), csClosed);
    else File(DoublePass, std::move(chain), csNone);
  } else if ((b == 2 && leafOrBeyond(a)) || (a == 2 && leafOrBeyond(b))) {
    File(Waiting, std::move(chain), csNone);
  } else if ((a > 2 && b > 2) || (a < -2 && b < -2)) {
    if (chain->IsClosed()) File(Closed, std::move(chain), csClosed);
    else File(Open, std::move(chain), csOpen);
  } else {
    File(Open, std::move(chain), csOpen);
  }
}

void TChainSystem::JoinChains() {
  Changed();
  // Double pass-through chains first go into waiting chains that reach them.
  bool shrank = true;
  while (!DoublePass.empty() && shrank) {
    const std::size_t before = DoublePass.size();
    for (std::size_t i = DoublePass.size(); i-- > 0;) {
      for (auto& waiting : Waiting) {
        if (!waiting->JoinThroughPad(*DoublePass[i])) continue;
        TakeAt(DoublePass, i);
        break;
      }
    }
    shrank = DoublePass.size() < before;
  }
  // The rest join among themselves: rings of pass-through pads close.
  while (!DoublePass.empty()) {
    std::unique_ptr<TChain> chain = TakeAt(DoublePass, DoublePass.size() - 1);
    bool absorbed = true;
    while (absorbed) {
      absorbed = false;
      for (std::size_t i = DoublePass.size(); i-- > 0;) {
        if (!chain->JoinThroughPad(*DoublePass[i])) continue;
        TakeAt(DoublePass, i);
        absorbed = true;
      }
    }
    if (chain->IsClosed()) {
      chain->MarkRedundant();
      File(Closed, std::move(chain), csClosed);
    } else {
      File(Complete, std::move(chain), csNone);
    }
  }
  // Waiting chains join each other through their pass-through ends.
  TChainList scratch;
  while (!Waiting.empty()) {
    std::unique_ptr<TChain> chain = std::move(Waiting.back());
    Waiting.pop_back();
    bool joined = false;
    for (std::size_t i = 0; i < scratch.size(); ++i) {
      if (!scratch[i]->JoinThroughPad(*chain)) continue;
      File(Open, TakeAt(scratch, i), csOpen);
      joined = true;
      break;
    }
    if (!joined) scratch.push_back(std::move(chain));
  }
  while (!scratch.empty()) {
    std::unique_ptr<TChain> chain = std::move(scratch.back());
    scratch.pop_back();
    File(Open, std::move(chain), csOpen);
  }
  NumberChains();
}

void TChainSystem::NumberChains() {
  Changed();
  Counter = 0;
  NewTrackChain = nullptr;
  for (TChainList* list : {&Open, &Partly, &Fly, &Closed, &Complete}) {
    for (auto& chain : *list) {
      chain->SetId(++Counter);
      if (NewTrackChain == nullptr && chain->GetNewTrack() == 1) NewTrackChain = chain.get();
    }
  }
}

void TChainSystem::ClassifyOpen() {
  Changed();
  // Last first; the chains that stay keep their order.
  TChainList kept;
  for (std::size_t i = Open.size(); i-- > 0;) {
    std::unique_ptr<TChain> chain = std::move(Open[i]);
    switch (chain->Classify()) {
      case 2: File(Complete, std::move(chain), csNone); break;
      case 1: File(Closed, std::move(chain), csClosed); break;
      case 3: File(Dangling, std::move(chain), csNone); break;
      case 4:
        chain->MarkRedundant();
        File(Dangling, std::move(chain), csNone);
        break;
      default: {
        const std::uint8_t kind = chain->GetRouteKind();
        if (kind == crkPartly) File(Partly, std::move(chain), csNone);
        else if (kind == crkFly) File(Fly, std::move(chain), csNone);
        else kept.push_back(std::move(chain));
      }
    }
  }
  Open.clear();
  for (std::size_t i = kept.size(); i-- > 0;) Open.push_back(std::move(kept[i]));
}

void TChainSystem::Build(const std::vector<TTrack*>& tracks) {
  for (TTrack* t : tracks) AddTrack(t);
  JoinChains();
  ClassifyOpen();
}

bool TChainSystem::BuildForLoopSearch(const std::vector<TTrack*>& tracks, const TSingleNet& net,
                                      std::vector<TTrack*>& out) {
  for (TTrack* t : tracks) AddTrack(t);
  JoinChains();
  if (CollectLoopCandidates(net, out)) return true;
  ClassifyOpen();
  return false;
}

bool TChainSystem::CollectLoopCandidates(const TSingleNet& net, std::vector<TTrack*>& out) {
  Changed();
  const std::size_t before = out.size();
  if (NewTrackChain != nullptr && NewTrackChain->GetTrackCount() > 1) {
    if (TTrack* t = NewTrackChain->GetLoopTrack()) {
      out.push_back(t);
    } else if (net.GetFlyCount() == 0) {
      NewTrackChain->CollectNumberedTracks(out);
    }
  }
  return out.size() > before;
}

// Pad-kind ends keep their pad and loose ends their key once the chains are
// built, and the lists do not change while chains are loaded, so the index
// holds every chain a search of the lists could bind.
TChainSystem::TPassIndex& TChainSystem::IndexOf(std::uint8_t pass) {
  TPassIndex& index = Index[pass == 1 ? 1 : 0];
  if (index.Valid) return index;
  index.ByPad.clear();
  index.ByLooseKey.clear();
  const auto add = [&](const TChainList& list) {
    for (const auto& chain : list) {
      for (const TChainEnd* end : {&chain->GetStart(), &chain->GetEnd()}) {
        if (IsPadKind(end->Kind)) AddOnce(index.ByPad, KeyOf(end->PartnerA, end->PartnerB), chain.get());
        if (end->HasLooseKey == 1) AddOnce(index.ByLooseKey, KeyOf(end->LooseTrackID, end->LooseFlag), chain.get());
      }
    }
  };
  if (pass == 1) {
    add(Open);
  } else {
    add(Partly);
    add(Fly);
  }
  index.Valid = true;
  return index;
}

void TChainSystem::FindChainsAtPad(std::int32_t componentID, std::int32_t padNumber, std::uint8_t pass,
                                   TChainRefs& out) {
  const TPassIndex& index = IndexOf(pass);
  const auto it = index.ByPad.find(KeyOf(componentID, padNumber));
  if (it == index.ByPad.end()) return;
  for (TChain* chain : it->second)
    if (chain->MatchPadEnd(componentID, padNumber)) out.push_back(chain);
}

TChain* TChainSystem::FindChainForFactor(const TConnFactor& record, std::uint8_t pass) {
  const TPassIndex& index = IndexOf(pass);
  const auto it = index.ByLooseKey.find(KeyOf(record.Own.TrackID, record.Own.EndFlag));
  if (it == index.ByLooseKey.end()) return nullptr;
  for (TChain* chain : it->second)
    if (chain->AttachFactor(record)) return chain;
  return nullptr;
}

void TChainSystem::CollectRepresentativePads(std::vector<TElecPad*>& pads) const {
  for (const TChainList* list : {&Closed, &Complete})
    for (const auto& chain : *list)
      if (TElecPad* pad = chain->GetFirstJoinedPad()) pads.push_back(pad);
}

void TChainSystem::RemoveRedundant(TSingleNet& net) {
  Changed();
  for (TChainList* list : {&Open, &Partly, &Fly, &Closed, &Dangling})
    for (auto& chain : *list) chain->Reduce(DeleteList);
  // Each id deletes the first track of the net that has it. Deleting them one by
  // one walks the list once per track; here they leave in one pass instead, the
  // other tracks keeping their order (the renumbering below gives the ids).
  std::unordered_map<std::int32_t, std::int32_t> doomed;
  for (std::int32_t id : DeleteList)
    if (id > 0) ++doomed[id];
  if (!doomed.empty()) {
    std::vector<std::unique_ptr<TTrack>> tracks;
    for (std::int32_t i = net.GetTrackCount(); i-- > 0;) tracks.push_back(net.DeleteTrack(i));
    for (auto it = tracks.rbegin(); it != tracks.rend(); ++it) {
      const auto found = doomed.find((*it)->GetTrackID());
      if (found != doomed.end() && found->second > 0) {
        --found->second;
        continue;  // freed with the list
      }
      net.AppendTrack(std::move(*it));
    }
  }
  // Ids given after the renumbering belong to other tracks.
  DeleteList.clear();
  net.Renumber(0);
}

}  // namespace board
