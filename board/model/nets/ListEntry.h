#pragma once
// An entry of a class's member list: class 0 of the net and component systems
// owns its members, the user classes only refer to members of class 0. The entry
// says which, so a list frees exactly what it owns.

namespace board {

template <class T>
class TListEntry {
 public:
  TListEntry(T* member, bool owns) : Member(member), Owns(owns) {}
  TListEntry(TListEntry&& other) noexcept : Member(other.Member), Owns(other.Owns) { other.Owns = false; }
  TListEntry& operator=(TListEntry&& other) noexcept {
    if (this != &other) {
      if (Owns) delete Member;
      Member = other.Member;
      Owns = other.Owns;
      other.Owns = false;
    }
    return *this;
  }
  ~TListEntry() {
    if (Owns) delete Member;
  }
  TListEntry(const TListEntry&) = delete;
  TListEntry& operator=(const TListEntry&) = delete;

  T* Get() const { return Member; }
  // Gives up ownership; the member stays alive.
  T* Release() {
    Owns = false;
    return Member;
  }

 private:
  T* Member;
  bool Owns;
};

}  // namespace board
