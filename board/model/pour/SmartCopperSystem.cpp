/*
 * Keeps an ordered list of pours in which each entry carries its own ownership flag, so the same
 * list type serves the owner and the sets that merely point at its pours. Adding a copy runs
 * through adoption, which draws the id from the counter; taking a pour out and putting it back
 * touches neither id nor counter. Drawing and selection read the layer stack from the shared
 * DrawingContext and do nothing without one. Layer remapping depends on per-pour marks that have
 * to be reset between rounds.
 */
#include "board/model/pour/SmartCopperSystem.h"

#include <algorithm>

#include "board/model/ModelHelpers.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "geometry/GeoBasic.h"

namespace board {

TSmartCopperSystem::~TSmartCopperSystem() { FreeEntriesLastToFirst(Pours); }

void TSmartCopperSystem::ClearReferences() {
  // The flag must drop before clear(), which runs each entry's deleter and would free owned pours.
  // Afterwards this list frees none of them, so something else must hold any pour it owned.
  for (TPourEntry& pour : Pours) pour.get_deleter().Owned = false;
  Pours.clear();
}

void TSmartCopperSystem::AddSmartCopper(const TBaseSmartCopper* pour) {
  if (pour == nullptr) return;
  auto copy = std::make_unique<TSmartCopper>();
  copy->Assign(pour);
  // Adoption sets the id, so whatever id Assign left in the copy is replaced.
  AdoptSmartCopper(std::move(copy));
}

void TSmartCopperSystem::AdoptSmartCopper(std::unique_ptr<TSmartCopper> pour) {
  if (pour == nullptr) return;
  // Incremented before use, so the first pour gets id 1. Deletion never lowers it: after ids 1, 2,
  // 3 and the removal of 3, the next pour is 4.
  ++Counter;
  pour->SetId(Counter);
  // The temporary entry owns the pour before the list grows, so a failed growth still frees it.
  Pours.push_back(TPourEntry(pour.release(), TPourRelease{true}));
}

void TSmartCopperSystem::AddReference(TSmartCopper* pour) {
  // The id and counter stay untouched, and a pour already listed is added again. The pour has to
  // outlive this entry, since the other methods dereference it.
  if (pour != nullptr) Pours.push_back(TPourEntry(pour, TPourRelease{false}));
}

void TSmartCopperSystem::DeleteSmartCopper(std::int32_t id) {
  for (auto it = Pours.begin(); it != Pours.end(); ++it) {
    if ((*it)->GetId() == id) {
      // Erasing runs the entry's deleter: an owned pour is freed, a reference merely leaves the
      // list.
      Pours.erase(it);
      return;
    }
  }
}

std::unique_ptr<TSmartCopper> TSmartCopperSystem::ReleaseSmartCopper(std::int32_t id, std::int32_t& place) {
  place = -1;
  for (auto it = Pours.begin(); it != Pours.end(); ++it) {
    // A reference is passed over even when its id matches, because returning it as a unique_ptr
    // would give the pour a second owner.
    if ((*it)->GetId() != id || !it->get_deleter().Owned) continue;
    place = static_cast<std::int32_t>(it - Pours.begin());
    // Releasing empties the entry, so the erase below frees nothing. With ids 4, 7, 9, taking out
    // 7 reports place 1, and inserting at 1 puts it back between 4 and 9.
    std::unique_ptr<TSmartCopper> pour(it->release());
    Pours.erase(it);
    return pour;
  }
  return nullptr;
}

void TSmartCopperSystem::InsertSmartCopper(std::unique_ptr<TSmartCopper> pour, std::int32_t place) {
  if (pour == nullptr) return;
  // A place of -1, or one equal to the size or beyond, appends.
  const auto at = place >= 0 && static_cast<std::size_t>(place) < Pours.size() ? Pours.begin() + place : Pours.end();
  Pours.insert(at, TPourEntry(pour.release(), TPourRelease{true}));
}

TSmartCopper* TSmartCopperSystem::FindSmartCopperById(std::int32_t id) const {
  for (const TPourEntry& pour : Pours) {
    if (pour->GetId() == id) return pour.get();
  }
  return nullptr;
}

TSmartCopper* TSmartCopperSystem::GetSmartCopper(std::int32_t index) const {
  return index >= 0 && index < GetSmartCopperCount() ? Pours[static_cast<std::size_t>(index)].get() : nullptr;
}

void TSmartCopperSystem::CollectByNet(std::vector<TSmartCopper*>& list, std::int32_t netId, std::uint8_t all) const {
  list.clear();
  for (const TPourEntry& pour : Pours) {
    if (all != 0 || pour->GetNetId() == netId) list.push_back(pour.get());
  }
}

void TSmartCopperSystem::RemapLayer(std::int32_t from, std::int32_t to) {
  for (auto it = Pours.rbegin(); it != Pours.rend(); ++it) {
    // The mark stops a pour from moving twice in one round: after 2 to 3, a call for 3 to 4 leaves
    // it on 3. Marks must be 0 beforehand, or the pour is skipped.
    if ((*it)->GetLayer() != from || (*it)->GetRemapMark() != 0) continue;
    (*it)->SetLayer(to);
    (*it)->SetRemapMark(1);
  }
}

void TSmartCopperSystem::SetRemapMarks(std::uint8_t value) {
  for (TPourEntry& pour : Pours) pour->SetRemapMark(value);
}

std::int32_t TSmartCopperSystem::DrawRank(std::int32_t layer) {
  // The bottom layer yields 1, the code just below it 2, and the top layer the highest rank. Codes
  // outside the range yield 0 and so are drawn before the ranked copper.
  return layer >= kTopLayer && layer <= kBottomLayer ? kBottomLayer + 1 - layer : 0;
}

void TSmartCopperSystem::DrawAll(std::uint8_t mode, std::uint8_t skipSelected) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr || stack->GetCurrentLayer() == nullptr) return;
  std::vector<TSmartCopper*> order;
  order.reserve(Pours.size());
  for (TPourEntry& pour : Pours)
    if (pour->GetShown() == 1) order.push_back(pour.get());
  // The sort must be stable to keep list order within a layer. It reorders borrowed pointers, so
  // places in Pours stay valid.
  std::stable_sort(order.begin(), order.end(), [](const TSmartCopper* a, const TSmartCopper* b) {
    return DrawRank(a->GetLayer()) < DrawRank(b->GetLayer());
  });
  for (TSmartCopper* pour : order) pour->Draw(mode, skipSelected);
}

void TSmartCopperSystem::DrawOnCurrentLayer(std::uint8_t mode, std::uint8_t skipSelected) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr) return;
  for (TPourEntry& pour : Pours) {
    if (pour->GetShown() == 1 && pour->GetLayer() == stack->GetCurrentLayerCode()) pour->Draw(mode, skipSelected);
  }
}

void TSmartCopperSystem::SelectAt(std::int32_t mode, TPoint point, std::int32_t tolerance,
                                  std::vector<TPCBBoardOutLine*>& hits, std::vector<TPCBBoardOutLine*>& pieceHits,
                                  std::uint8_t toggle, const TPickScope* scope, bool piecesMissed) {
  const TLayerStack* stack = DrawingContext.CurrentLayerStack;
  if (stack == nullptr) return;
  for (TPourEntry& pour : Pours) {
    const TLayer* layer = stack->GetLayer(pour->GetLayer());
    // A pour rejected here is not visited at all, so the click neither changes its selection nor
    // lists it.
    if (pour->GetShown() != 1 || layer == nullptr || layer->GetEnabled() != 1 || layer->GetVisible() != 1 ||
        layer->GetSelectable() != 1) {
      continue;
    }
    pour->SelectAt(mode, point, tolerance, hits, pieceHits, toggle, scope, piecesMissed);
  }
}

bool TSmartCopperSystem::GetBox(TRect& box) {
  bool found = false;
  TRect result{0, 0, 0, 0};
  for (TPourEntry& pour : Pours) {
    TRect own{};
    if (pour->GetOutLine()->GetLineCount() == 0 || !pour->GetOutLine()->GetBoundRect(own)) continue;
    // The first box is taken as it is; joining it with the initial zeros would stretch a box
    // spanning 100..200 to 0..200.
    if (found) {
      ConnectRect(&result, result.Left, result.Top, result.Right, result.Bottom, own.Left, own.Top, own.Right,
                  own.Bottom, 0);
    } else {
      result = own;
    }
    found = true;
  }
  box = result;
  return found;
}

void TSmartCopperSystem::MoveBy(std::int32_t dx, std::int32_t dy) {
  for (TPourEntry& pour : Pours) pour->MoveBy(dx, dy);
}

}  // namespace board
