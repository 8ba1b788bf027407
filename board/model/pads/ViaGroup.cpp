/*
 * Holds via styles in a list whose IDs match position, starting with one default style. Every
 * append ends in Add, which sets the ID, and DeleteByID closes the gap that a removal leaves.
 * AddOrFind and MergeDuplicate avoid repeated styles by comparing through IsSameVia, where names
 * play no part. CurrentID is a bare number that deleting and clearing leave alone, so
 * GetCurrentVia can afterwards give nil or a different style.
 */
#include "board/model/pads/ViaGroup.h"

#include <string>
#include <utility>

#include "platform/Texts.h"

namespace board {

TViaGroup::TViaGroup() { AddNew(); }

TVia* TViaGroup::GetCurrentVia() const { return CurrentID <= 0 ? nullptr : FindViaByID(CurrentID); }

TVia* TViaGroup::GetVia(std::int32_t index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Vias[static_cast<std::size_t>(index)].get();
}

TVia* TViaGroup::FindViaByID(std::int32_t id) const {
  for (const auto& via : Vias) {
    if (via->GetID() == id) return via.get();
  }
  return nullptr;
}

TVia* TViaGroup::FindViaByName(std::string_view name) const {
  for (const auto& via : Vias) {
    if (via->GetName() == name) return via.get();
  }
  return nullptr;
}

bool TViaGroup::NameExists(std::string_view name) const {
  for (const auto& via : Vias) {
    if (platform::SameText(via->GetName(), name)) return true;
  }
  return false;
}

void TViaGroup::Add(std::unique_ptr<TVia> via) {
  if (via == nullptr) return;
  via->SetID(GetCount() + 1);
  Vias.push_back(std::move(via));
}

void TViaGroup::AddCopy(const TVia* via) {
  if (via == nullptr) return;
  auto copy = std::make_unique<TVia>();
  copy->Assign(via);
  Add(std::move(copy));
}

std::int32_t TViaGroup::AddNew() {
  Add(std::make_unique<TVia>());
  return GetCount();
}

void TViaGroup::AddOrFind(const TVia* via, std::int32_t& id) {
  if (via == nullptr) return;
  if (FindSameStyle(via, id)) return;
  // AddCopy is not used because the name must be chosen before the copy joins the list, where
  // FreeName would find it taken by the copy itself.
  auto copy = std::make_unique<TVia>();
  copy->Assign(via);
  copy->SetName(FreeName(via->GetName()));
  TVia* added = copy.get();
  Add(std::move(copy));
  id = added->GetID();
}

std::string TViaGroup::FreeName(std::string_view wanted) const {
  std::string name = platform::CutShortText(wanted, kNameSize);
  std::int32_t counter = 0;
  while (NameExists(name)) {
    // After a taken "Standard1" the loop passes through "Standard" again; the counter is kept, so
    // the next try is "Standard2".
    if (name != "Standard") {
      name = "Standard";
    } else {
      ++counter;
      name = platform::CutShortText("Standard" + std::to_string(counter), kNameSize);
    }
  }
  return name;
}

bool TViaGroup::IsSameVia(const TVia* a, const TVia* b) {
  return a != nullptr && b != nullptr && b->IsSameStyle(a);
}

bool TViaGroup::FindSameStyle(const TVia* via, std::int32_t& id) const {
  for (const auto& own : Vias) {
    if (IsSameVia(own.get(), via)) {
      id = own->GetID();
      return true;
    }
  }
  return false;
}

void TViaGroup::MakeNameUnique(std::int32_t id) {
  TVia* via = FindViaByID(id);
  if (via == nullptr || GetCount() <= 1) return;
  for (const auto& other : Vias) {
    if (other->GetID() != id && platform::SameText(other->GetName(), via->GetName())) {
      // In a table of three styles a repeated "Via" becomes "Via2".
      via->SetName(via->GetName() + std::to_string(GetCount() - 1));
      return;
    }
  }
}

void TViaGroup::MergeDuplicate(std::int32_t& id) {
  const TVia* via = FindViaByID(id);
  if (via == nullptr || GetCount() <= 1) return;
  for (auto it = Vias.rbegin(); it != Vias.rend(); ++it) {
    const TVia* other = it->get();
    if (other->GetID() == id || !IsSameVia(via, other)) continue;
    // This frees the style behind via, while other stays valid because the list holds pointers.
    // Its ID is read only now, after renumbering: merging 2 into 4 gives 3.
    DeleteByID(id);
    id = other->GetID();
    return;
  }
}

void TViaGroup::DeleteByID(std::int32_t id) {
  for (auto it = Vias.begin(); it != Vias.end(); ++it) {
    if ((*it)->GetID() != id) continue;
    // Erasing invalidates the iterator, so the method renumbers and returns without going on with
    // the search.
    Vias.erase(it);
    for (const auto& via : Vias) {
      if (via->GetID() > id) via->SetID(via->GetID() - 1);
    }
    return;
  }
}

// The list is left empty, so the next style added gets ID 1 again.
std::vector<std::unique_ptr<TVia>> TViaGroup::Clear() { return std::exchange(Vias, {}); }

void TViaGroup::FreeAll() {
  while (!Vias.empty()) Vias.pop_back();
}

void TViaGroup::Assign(const TViaGroup* other) {
  if (other == nullptr || other == this) return;
  FreeAll();
  for (std::int32_t i = 1; i <= other->GetCount(); ++i) {
    if (const TVia* via = other->FindViaByID(i)) AddCopy(via);
  }
}

}  // namespace board
