/*
 * Collects the tracks pushed in one step and writes them into the live nets, or puts them back.
 * SetUp must run before AddPushedTrack, because each new track takes the group's side and
 * direction codes at that moment. Each entry is both the planned change and the snapshot from
 * before it: ApplyAll uses the first, RestoreAll and RecordUndo the second. Live tracks are found
 * again by net and track id for each write or restore, so the group holds no pointers to them.
 */
#include "board/editor/router/PushedTracksGroup.h"

#include <algorithm>

#include "board/editor/router/PushRuteTrack.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/tracks/Track.h"

namespace board {

namespace {
// (side 2, direction 2) -> side 3 and direction 3 for selector 1 and 2.
struct DerivedRow {
  std::uint8_t side2;
  std::uint8_t direction2;
  std::uint8_t side3a, direction3a, side3b, direction3b;
};
// Each side 2 has two rows, one per direction 2 that it allows. Side 2 = 1 with direction 2 = 2
// gives side 3 = 4 and direction 3 = 8 for selector 1, but 7 and 9 for selector 2. In the rows for
// 5 to 8 both pairs are equal.
constexpr DerivedRow kDerived[] = {
    {1, 2, 4, 8, 7, 9}, {1, 6, 3, 8, 5, 7}, {2, 2, 4, 4, 6, 3}, {2, 6, 3, 4, 8, 5},
    {3, 8, 2, 2, 8, 9}, {3, 4, 1, 2, 5, 3}, {4, 8, 2, 6, 6, 7}, {4, 4, 1, 6, 7, 5},
    {5, 3, 1, 2, 1, 2}, {5, 7, 3, 8, 3, 8}, {6, 3, 4, 4, 4, 4}, {6, 7, 2, 6, 2, 6},
    {7, 5, 1, 6, 1, 6}, {7, 9, 4, 8, 4, 8}, {8, 5, 3, 4, 3, 4}, {8, 9, 2, 2, 2, 2},
};
}  // namespace

TPushedTracksGroup::TPushedTracksGroup(TBrevanDatabase* document) : Document(document) {}

TPushedTracksGroup::~TPushedTracksGroup() { ClearTracks(); }

void TPushedTracksGroup::SetUp(std::int32_t step, std::uint8_t side1, std::uint8_t side2, std::uint8_t direction1,
                               std::uint8_t direction2, std::uint8_t selector) {
  Step = step;
  Side1 = side1;
  Side2 = side2;
  Direction1 = direction1;
  Direction2 = direction2;
  // The derivation reads the members Side2 and Direction2, so it has to follow their assignment.
  // With side2 at 0 the third codes keep their earlier values.
  if (side2 > 0) DeriveCodes(selector);
}

// A pair that is not in the table, or a selector other than 1 and 2 for types 1 to 4, changes
// nothing: Side3 and Direction3 stay as they were.
void TPushedTracksGroup::DeriveCodes(std::uint8_t selector) {
  for (const DerivedRow& row : kDerived) {
    if (row.side2 != Side2 || row.direction2 != Direction2) continue;
    // Types 5 to 8 take the same codes for either selector.
    if (selector == 1 || Side2 >= 5) {
      Side3 = row.side3a;
      Direction3 = row.direction3a;
    } else if (selector == 2) {
      Side3 = row.side3b;
      Direction3 = row.direction3b;
    }
    return;
  }
}

TPushRuteTrack* TPushedTracksGroup::GetTrack(std::int32_t index) const {
  return index >= 0 && index < GetTrackCount() ? Tracks[static_cast<std::size_t>(index)].get() : nullptr;
}

TPushRuteTrack* TPushedTracksGroup::GetLastTrack() const { return Tracks.empty() ? nullptr : Tracks.back().get(); }

// The snapshot is taken before SetUp, which works on the copy. A refused push is freed here and
// never joins the list. The returned pointer belongs to the group and stays valid while the list
// grows, since only the owning pointers move, until ClearTracks or DropLastTrack.
TPushRuteTrack* TPushedTracksGroup::AddPushedTrack(const TTrack* track, std::int32_t firstSeq, std::int32_t lastSeq,
                                                   std::uint8_t forward, std::uint8_t cornerKind) {
  if (track == nullptr) return nullptr;
  auto pushed = std::make_unique<TPushRuteTrack>();
  pushed->FillFromTrack(*track);
  const std::int32_t layer = Document != nullptr ? Document->GetLayerStack().GetCurrentLayerCode() : 0;
  if (!pushed->SetUp(firstSeq, lastSeq, forward, cornerKind, Side1, Side2, Side3, Direction1, Direction2,
                     Direction3, layer))
    return nullptr;
  Tracks.push_back(std::move(pushed));
  return Tracks.back().get();
}

namespace {
// The caller has to pass a net list that is not null. A null result means that the net or the
// track is no longer found.
TTrack* FindLiveTrack(TNetClass* all, const TPushRuteTrack& pushed) {
  TSingleNet* net = all->FindNetByID(pushed.GetNetID());
  return net != nullptr ? net->FindTrackByID(pushed.GetTrackID()) : nullptr;
}
}  // namespace

// Returns 1 when all went well or there was nothing to do, 0 when stretches overlap, and otherwise
// the first code other than 1 from ApplyToTrack.
std::uint8_t TPushedTracksGroup::ApplyAll(TNetClass* all, std::vector<TTrack*>& touched) {
  if (all == nullptr || Tracks.empty()) return 1;
  // Every stretch of the group is numbered as its track was before the group
  // wrote anything, and a write renumbers the figures after its stretch. A track
  // pushed in several stretches therefore takes them from its highest numbers
  // down, whatever order the chain found them in; stretches that share a
  // segment cannot both be written.
  const auto low = [](const TPushRuteTrack* p) { return std::min(p->GetFirstSeq(), p->GetLastSeq()); };
  const auto high = [](const TPushRuteTrack* p) { return std::max(p->GetFirstSeq(), p->GetLastSeq()); };
  std::vector<TPushRuteTrack*> order;
  for (auto it = Tracks.rbegin(); it != Tracks.rend(); ++it) order.push_back(it->get());
  std::stable_sort(order.begin(), order.end(), [&](const TPushRuteTrack* a, const TPushRuteTrack* b) {
    if (a->GetNetID() != b->GetNetID()) return a->GetNetID() < b->GetNetID();
    if (a->GetTrackID() != b->GetTrackID()) return a->GetTrackID() < b->GetTrackID();
    return low(a) > low(b);
  });
  // Within one track the low ends fall, so comparing neighbours finds any overlap. Stretches 5..8
  // and 2..5 come in that order, and the high end 5 reaches the low end 5, so 0 is returned. This
  // runs before the first write, so a refusal leaves the live tracks unchanged.
  for (std::size_t i = 1; i < order.size(); ++i)
    if (order[i]->GetNetID() == order[i - 1]->GetNetID() && order[i]->GetTrackID() == order[i - 1]->GetTrackID() &&
        high(order[i]) >= low(order[i - 1]))
      return 0;
  std::uint8_t result = 1;
  for (TPushRuteTrack* pushed : order) {
    TTrack* track = FindLiveTrack(all, *pushed);
    if (track == nullptr) continue;
    result = pushed->ApplyToTrack(track);
    // Tracks written before the failure stay written and are already in touched; nothing is rolled
    // back here.
    if (result != 1) return result;
    track->UpdateOutlines();
    // A track pushed in several stretches is listed once.
    if (std::find(touched.begin(), touched.end(), track) == touched.end()) touched.push_back(track);
  }
  return result;
}

void TPushedTracksGroup::RestoreAll(TNetClass* all, std::vector<TTrack*>& touched) {
  if (all == nullptr || Tracks.empty()) return;
  // Going from newest to oldest leaves a track that was pushed more than once with the figures of
  // its earliest snapshot.
  for (auto it = Tracks.rbegin(); it != Tracks.rend(); ++it) {
    TTrack* track = FindLiveTrack(all, **it);
    if (track == nullptr) continue;
    track->ClearFigures();
    AddTrackFiguresFromSnapshot(track, it->get());
    track->UpdateOutlines();
    touched.push_back(track);
  }
}

void TPushedTracksGroup::RecordUndo(TCommandManger* log) const {
  if (log == nullptr) return;
  for (const auto& pushed : Tracks) log->RecordPlainTrack(pushed.get());
}

bool TPushedTracksGroup::IsRangeFree(std::int32_t netID, std::int32_t trackID, std::int32_t seqNo) const {
  if (Tracks.size() < 2) return true;
  // The newest entry is left out, so a track just added is not tested against itself: with three
  // entries i takes 1 and then 0. Fewer than two entries leave nothing to compare.
  for (std::size_t i = Tracks.size() - 1; i-- > 0;) {
    const TPushRuteTrack& p = *Tracks[i];
    if (netID >= 0 && p.GetNetID() == netID && trackID >= 0 && p.GetTrackID() == trackID &&
        p.GetFirstSeq() <= seqNo && seqNo <= p.GetLastSeq())
      return false;
  }
  return true;
}

void TPushedTracksGroup::ClearTracks() {
  while (!Tracks.empty()) Tracks.pop_back();
}

void TPushedTracksGroup::DropLastTrack() {
  if (!Tracks.empty()) Tracks.pop_back();
}

}  // namespace board
