#include "board/editor/connectivity/ChainSystem.h"

#include <map>
#include <set>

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


}  // namespace

void TChainSystem::FileClosed(std::unique_ptr<TChain> chain) {
  chain->MarkRedundant();
  File(Closed, std::move(chain), csClosed);
}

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
    if (chain->IsClosed()) FileClosed(std::move(chain));
    else File(DoublePass, std::move(chain), csNone);
  } else if ((b == 2 && leafOrBeyond(a)) || (a == 2 && leafOrBeyond(b))) {
    File(Waiting, std::move(chain), csNone);
  } else if ((a > 2 && b > 2) || (a < -2 && b < -2)) {
    if (chain->IsClosed()) FileClosed(std::move(chain));
    else File(Open, std::move(chain), csOpen);
  } else {
    File(Open, std::move(chain), csOpen);
  }
}

namespace {

// The pad through which a chain takes in another (its end, else its start, when
// that is a pass-through pad), as a key; false when it has none.
bool JoinPadOf(const TChain& chain, std::int64_t& key) {
  const TChainEnd& end = chain.GetEnd().Kind == cekPassPad ? chain.GetEnd() : chain.GetStart();
  if (end.Kind != cekPassPad) return false;
  key = KeyOf(end.PartnerA, end.PartnerB);
  return true;
}

// The keys of the pads on which a chain has a pass-through end (another chain
// can take it in there).
std::vector<std::int64_t> PassPadsOf(const TChain& chain) {
  std::vector<std::int64_t> keys;
  for (const TChainEnd* end : {&chain.GetStart(), &chain.GetEnd()})
    if (end->Kind == cekPassPad) keys.push_back(KeyOf(end->PartnerA, end->PartnerB));
  return keys;
}

// Chains by the pads of their pass-through ends, by position in a fixed list.
struct TPassEnds {
  std::unordered_map<std::int64_t, std::set<std::size_t>> ByPad;
  void Add(std::size_t position, const TChain& chain) {
    for (std::int64_t key : PassPadsOf(chain)) ByPad[key].insert(position);
  }
  void Remove(std::size_t position, const TChain& chain) {
    for (std::int64_t key : PassPadsOf(chain)) {
      auto it = ByPad.find(key);
      if (it == ByPad.end()) continue;
      it->second.erase(position);
      if (it->second.empty()) ByPad.erase(it);
    }
  }
  // The greatest position below `limit` at the pad; false when none.
  bool Below(std::int64_t key, std::size_t limit, std::size_t& position) const {
    const auto it = ByPad.find(key);
    if (it == ByPad.end()) return false;
    auto at = it->second.lower_bound(limit);
    if (at == it->second.begin()) return false;
    position = *--at;
    return true;
  }
};

}  // namespace

// The joins below follow the walks of the lists exactly (which chain takes in
// which, in which order), but find the next chain that can join through the
// pads of the chain ends instead of trying every chain, so that a net whose
// tracks are listed in any order joins in n log n.
void TChainSystem::JoinChains() {
  Changed();
  // Double pass-through chains first go into waiting chains that reach them:
  // rounds over the double chains from the last to the first, each taken in by
  // the first waiting chain whose pass-through end meets it, until a round
  // takes in none.
  if (!DoublePass.empty() && !Waiting.empty()) {
    TChainList pool = std::move(DoublePass);
    DoublePass.clear();
    TPassEnds doubles;
    for (std::size_t i = 0; i < pool.size(); ++i) doubles.Add(i, *pool[i]);
    // The waiting chains by the pad through which each takes in.
    std::unordered_map<std::int64_t, std::set<std::size_t>> waitingAt;
    std::vector<std::int64_t> waitingKey(Waiting.size());
    std::vector<bool> waitingKeyed(Waiting.size(), false);
    const auto keyWaiting = [&](std::size_t w) {
      if (waitingKeyed[w]) {
        auto it = waitingAt.find(waitingKey[w]);
        it->second.erase(w);
        if (it->second.empty()) waitingAt.erase(it);
      }
      waitingKeyed[w] = JoinPadOf(*Waiting[w], waitingKey[w]);
      if (waitingKeyed[w]) waitingAt[waitingKey[w]].insert(w);
    };
    for (std::size_t w = 0; w < Waiting.size(); ++w) keyWaiting(w);
    // The double chains that some waiting chain can take in now.
    std::set<std::size_t> joinable;
    const auto recheck = [&](std::size_t d) {
      bool can = false;
      for (std::int64_t key : PassPadsOf(*pool[d])) can = can || waitingAt.count(key) > 0;
      if (can) joinable.insert(d);
      else joinable.erase(d);
    };
    const auto recheckPad = [&](std::int64_t key) {
      const auto it = doubles.ByPad.find(key);
      if (it == doubles.ByPad.end()) return;
      const std::vector<std::size_t> at(it->second.begin(), it->second.end());
      for (std::size_t d : at) recheck(d);
    };
    for (std::size_t d = 0; d < pool.size(); ++d) recheck(d);
    bool taken = true;
    while (taken) {
      taken = false;
      std::size_t limit = pool.size();
      while (true) {
        auto at = joinable.lower_bound(limit);
        if (at == joinable.begin()) break;
        const std::size_t d = *--at;
        // The first waiting chain whose join pad the double chain reaches.
        std::size_t first = Waiting.size();
        for (std::int64_t key : PassPadsOf(*pool[d])) {
          const auto it = waitingAt.find(key);
          if (it != waitingAt.end() && *it->second.begin() < first) first = *it->second.begin();
        }
        const std::int64_t before = waitingKey[first];
        Waiting[first]->JoinThroughPad(*pool[d]);
        joinable.erase(d);
        doubles.Remove(d, *pool[d]);
        pool[d].reset();
        keyWaiting(first);
        recheckPad(before);
        if (waitingKeyed[first]) recheckPad(waitingKey[first]);
        taken = true;
        limit = d;
      }
    }
    for (auto& chain : pool)
      if (chain != nullptr) DoublePass.push_back(std::move(chain));
  }
  // The rest join among themselves: rings of pass-through pads close. The last
  // one left takes in, in rounds from the last to the first, every chain that
  // meets its join pad, until a round takes in none.
  if (!DoublePass.empty()) {
    TChainList pool = std::move(DoublePass);
    DoublePass.clear();
    TPassEnds doubles;
    std::set<std::size_t> alive;
    for (std::size_t i = 0; i < pool.size(); ++i) {
      doubles.Add(i, *pool[i]);
      alive.insert(i);
    }
    const auto take = [&](std::size_t i) {
      doubles.Remove(i, *pool[i]);
      alive.erase(i);
      return std::move(pool[i]);
    };
    while (!alive.empty()) {
      std::unique_ptr<TChain> chain = take(*alive.rbegin());
      bool absorbed = true;
      while (absorbed) {
        absorbed = false;
        std::size_t limit = pool.size();
        std::int64_t key = 0;
        std::size_t i = 0;
        while (JoinPadOf(*chain, key) && doubles.Below(key, limit, i)) {
          std::unique_ptr<TChain> other = take(i);
          chain->JoinThroughPad(*other);
          absorbed = true;
          limit = i;
        }
      }
      if (chain->IsClosed()) {
        FileClosed(std::move(chain));
      } else {
        File(Complete, std::move(chain), csNone);
      }
    }
  }
  // Waiting chains join each other through their pass-through ends: each, from
  // the last, is taken in by the first set-aside chain whose join pad it meets
  // (which is then open), or is set aside itself.
  std::map<std::size_t, std::unique_ptr<TChain>> scratch;  // by order of setting aside
  std::unordered_map<std::int64_t, std::set<std::size_t>> scratchAt;
  std::size_t order = 0;
  while (!Waiting.empty()) {
    std::unique_ptr<TChain> chain = std::move(Waiting.back());
    Waiting.pop_back();
    std::size_t first = 0;
    bool found = false;
    for (std::int64_t key : PassPadsOf(*chain)) {
      const auto it = scratchAt.find(key);
      if (it == scratchAt.end()) continue;
      if (!found || *it->second.begin() < first) first = *it->second.begin();
      found = true;
    }
    if (found) {
      auto it = scratch.find(first);
      std::int64_t key = 0;
      JoinPadOf(*it->second, key);
      it->second->JoinThroughPad(*chain);
      auto at = scratchAt.find(key);
      at->second.erase(first);
      if (at->second.empty()) scratchAt.erase(at);
      File(Open, std::move(it->second), csOpen);
      scratch.erase(it);
      continue;
    }
    std::int64_t key = 0;
    if (JoinPadOf(*chain, key)) scratchAt[key].insert(order);
    scratch.emplace(order++, std::move(chain));
  }
  for (auto it = scratch.rbegin(); it != scratch.rend(); ++it) File(Open, std::move(it->second), csOpen);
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
      case 1:
        if (chain->IsClosed()) FileClosed(std::move(chain));
        else File(Closed, std::move(chain), csClosed);
        break;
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
  // A loop through the new track runs along its whole chain, since every pad
  // inside a chain holds two joined ends. A chain that ends on a leaf pad is a
  // dead end and lies on no loop (the new track reaches a pad of its own), so
  // neither its flying lines nor its copper are redundant.
  if (NewTrackChain != nullptr && NewTrackChain->GetTrackCount() > 1 &&
      NewTrackChain->GetStart().Kind != cekLeafPad && NewTrackChain->GetEnd().Kind != cekLeafPad) {
    if (TTrack* t = NewTrackChain->GetLoopTrack()) {
      out.push_back(t);
    } else if (net.GetFlyCount() == 0) {
      // A net without lines has every pad joined, so the new track closes a
      // loop through the copper of its chain.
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
