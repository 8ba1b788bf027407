/*
 * Keeps a route's pushes as a stack of groups: BeginGroup adds one and PushTrack fills the newest.
 * Restoring runs from the newest group back, while Commit records from the oldest on. A restored,
 * dropped or committed group leaves the stack, so it cannot be restored twice.
 */
#include "board/editor/router/RouteUndoSystem.h"

#include "board/editor/router/PushRuteTrack.h"
#include "board/editor/router/PushedTracksGroup.h"

namespace board {

TRouteUndoSystem::TRouteUndoSystem() = default;

TRouteUndoSystem::~TRouteUndoSystem() { Clear(); }

TPushedTracksGroup* TRouteUndoSystem::GetGroup(std::int32_t index) const {
  return index >= 0 && index < GetGroupCount() ? Groups[static_cast<std::size_t>(index)].get() : nullptr;
}

// Hands over the Document bound at this moment, so Bind has to come first.
void TRouteUndoSystem::BeginGroup(std::int32_t step, std::uint8_t side1, std::uint8_t side2, std::uint8_t direction1,
                                  std::uint8_t direction2, std::uint8_t selector) {
  auto group = std::make_unique<TPushedTracksGroup>(Document);
  group->SetUp(step, side1, side2, direction1, direction2, selector);
  Groups.push_back(std::move(group));
}

TPushRuteTrack* TRouteUndoSystem::PushTrack(const TTrack* track, std::int32_t firstSeq, std::int32_t lastSeq,
                                            std::uint8_t forward, std::uint8_t cornerKind) {
  // A failed set-up keeps nothing of its own and touches no group: the earlier
  // groups hold pushes that are on the board and must stay undoable and recorded.
  if (Groups.empty() || track == nullptr) return nullptr;
  return Groups.back()->AddPushedTrack(track, firstSeq, lastSeq, forward, cornerKind);
}

void TRouteUndoSystem::RestoreAll(TNetClass* allNets, std::vector<TTrack*>& touched) {
  while (!Groups.empty()) {
    Groups.back()->RestoreAll(allNets, touched);
    Groups.pop_back();
  }
}

void TRouteUndoSystem::RestoreFrom(TNetClass* allNets, std::int32_t step, std::vector<TTrack*>& touched) {
  if (allNets == nullptr) return;
  // With groups of steps 1, 2 and 3 and a step of 2, groups 3 and 2 are restored and 1 stays.
  // Walking down keeps the lower indexes valid after an erase.
  for (std::size_t i = Groups.size(); i-- > 0;) {
    if (Groups[i]->GetStep() < step) continue;
    Groups[i]->RestoreAll(allNets, touched);
    Groups.erase(Groups.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// A closed group has step -1, so RestoreFrom with a step of 0 or more skips it, while RestoreAll
// and Commit still reach it. Stopping at the first closed group relies on the older ones being
// closed already.
void TRouteUndoSystem::CloseGroups() {
  for (auto it = Groups.rbegin(); it != Groups.rend(); ++it) {
    if ((*it)->GetStep() < 0) return;
    (*it)->SetUp(-1, 0, 0, 0, 0, 0);
  }
}

void TRouteUndoSystem::DropLastGroup() {
  if (!Groups.empty()) Groups.pop_back();
}

void TRouteUndoSystem::RestoreLastGroup(TNetClass* allNets, std::vector<TTrack*>& touched) {
  if (Groups.empty()) return;
  Groups.back()->RestoreAll(allNets, touched);
  Groups.pop_back();
}

// With a null log nothing is recorded, yet the groups are still freed and can no longer be
// restored.
void TRouteUndoSystem::Commit(TCommandManger* log) {
  if (log != nullptr)
    for (const auto& group : Groups) group->RecordUndo(log);
  Clear();
}

void TRouteUndoSystem::Clear() {
  while (!Groups.empty()) Groups.pop_back();
}

}  // namespace board
