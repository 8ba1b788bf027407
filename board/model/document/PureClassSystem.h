#pragma once
// What the snapshot's net and component systems share: a class whose member list
// either owns its members (class 0, identifier 0) or refers to members of class 0,
// and the system of classes. Identifiers of classes and members are signed 32-bit.
//
// A class keeps a member counter (-1 when created); class 0 gives its new members the
// incremented counter. A system's Clear frees every class last to first and leaves
// none (counter -1); Init adds class 0 under the kind's own name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/ModelHelpers.h"
#include "board/model/nets/ListEntry.h"

namespace board {

template <class T>
class TPureMemberClass {
 public:
  explicit TPureMemberClass(std::int32_t id) : Id(id) {}
  TPureMemberClass(const TPureMemberClass&) = delete;
  TPureMemberClass& operator=(const TPureMemberClass&) = delete;
  ~TPureMemberClass() { ClearMembers(); }

  std::int32_t GetId() const { return Id; }
  const std::string& GetName() const { return Name; }
  // A changed identifier is stored and the name becomes "Class" and the identifier.
  void SetId(std::int32_t id) {
    if (id == Id) return;
    Id = id;
    Name = "Class" + std::to_string(id);
  }
  void SetName(std::string_view name) {
    if (Name != name) Name = name;
  }
  std::int32_t GetCounter() const { return Counter; }

  std::int32_t GetMemberCount() const { return static_cast<std::int32_t>(Members.size()); }
  // Nil outside 0..count-1.
  T* GetMember(std::int32_t index) const {
    return index >= 0 && index < GetMemberCount() ? Members[static_cast<std::size_t>(index)].Get() : nullptr;
  }
  // When the list is not empty: class 0 frees its members last to first and its
  // counter starts again at -1; every class then empties its list.
  void ClearMembers() {
    if (Members.empty()) return;
    while (!Members.empty()) Members.pop_back();
    if (Id == 0) Counter = -1;
  }
  // Appends a member of class 0 without copying it; any class.
  void AddMemberRef(T* member) {
    if (member != nullptr) Members.emplace_back(member, false);
  }
  void ReserveMembers(std::size_t n) { Members.reserve(n); }

 protected:
  // Class 0 only: appends a new member, owned, and gives it the incremented counter
  // through `setId`. Nil for any other class.
  template <class SetId>
  T* AddOwned(std::unique_ptr<T> member, SetId setId) {
    if (Id != 0 || member == nullptr) return nullptr;
    setId(*member, ++Counter);
    T* added = member.release();
    Members.emplace_back(added, true);
    return added;
  }

  std::int32_t Id;
  std::string Name;
  std::int32_t Counter = -1;
  std::vector<TListEntry<T>> Members;
};

// TClass has a constructor from its identifier and kAllName, the name of class 0.
template <class TClass>
class TPureClassSystem {
 public:
  TPureClassSystem() { Init(); }
  TPureClassSystem(const TPureClassSystem&) = delete;
  TPureClassSystem& operator=(const TPureClassSystem&) = delete;
  ~TPureClassSystem() { Clear(); }

  // Frees every class from the last to the first; no class is left.
  void Clear() {
    while (!Classes.empty()) Classes.pop_back();
    Counter = -1;
  }
  // Counter 0 and class 0 under the kind's name.
  void Init() {
    Counter = 0;
    auto first = std::make_unique<TClass>(0);
    first->SetName(TClass::kAllName);
    Classes.push_back(std::move(first));
  }
  // A class with the incremented counter as identifier, named "New Class" and it.
  TClass* NewClass() {
    ++Counter;
    auto added = std::make_unique<TClass>(Counter);
    added->SetName("New Class" + std::to_string(Counter));
    Classes.push_back(std::move(added));
    return Classes.back().get();
  }
  TClass* FindClassById(std::int32_t id) const {
    for (const auto& c : Classes)
      if (c->GetId() == id) return c.get();
    return nullptr;
  }
  // Nil outside 0..count-1.
  TClass* GetClass(std::int32_t index) const {
    return index >= 0 && index < GetClassCount() ? Classes[static_cast<std::size_t>(index)].get() : nullptr;
  }
  std::int32_t GetClassCount() const { return static_cast<std::int32_t>(Classes.size()); }

 private:
  std::vector<std::unique_ptr<TClass>> Classes;
  std::int32_t Counter = 0;
};

}  // namespace board
