#pragma once
// The via-style table of a board: its styles in ID order, IDs 1..n by list
// position (adding gives n + 1, deleting renumbers the later styles down by one),
// and the style that new vias take. Placed vias keep the ID, so whoever deletes a
// style updates the vias of the later ones.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/pads/Via.h"

namespace board {

class TViaGroup {
 public:
  // Name lengths that AddOrFind keeps, in bytes of the stored form.
  static constexpr std::size_t kNameSize = 64;

  // CurrentID 1 and one default style "Standard" with ID 1.
  TViaGroup();
  // Frees the styles, last first.
  ~TViaGroup() { FreeAll(); }
  TViaGroup(const TViaGroup&) = delete;
  TViaGroup& operator=(const TViaGroup&) = delete;

  std::int32_t GetCurrentID() const { return CurrentID; }
  // Stores the ID, even an unused one.
  void SetCurrentID(std::int32_t id) { CurrentID = id; }
  // The style of CurrentID; nil when CurrentID is 0 or less or names no style.
  TVia* GetCurrentVia() const;

  std::int32_t GetCount() const { return static_cast<std::int32_t>(Vias.size()); }
  // Nil outside 0..count-1.
  TVia* GetVia(std::int32_t index) const;
  // The first style of that ID; nil when none.
  TVia* FindViaByID(std::int32_t id) const;
  // The first style of exactly that name (letter case counts); nil when none.
  TVia* FindViaByName(std::string_view name) const;
  // Some style has the name, ignoring letter case.
  bool NameExists(std::string_view name) const;

  // Appends the style itself with the ID count + 1. Nothing for nil.
  void Add(std::unique_ptr<TVia> via);
  // Appends a copy (TBaseVia::Assign) with the ID count + 1. Nothing for nil.
  void AddCopy(const TVia* via);
  // Appends a new default style and returns its ID, the new count.
  std::int32_t AddNew();
  // The ID of the first style that is the same style as `via`; else a copy of it
  // is appended under the FreeName of its own. Nothing for nil.
  void AddOrFind(const TVia* via, std::int32_t& id);
  // The name, cut to 64 bytes, when no style has it (ignoring case); else
  // "Standard", else "Standard1", "Standard2" and so on, the first free one.
  std::string FreeName(std::string_view wanted) const;
  // TVia::IsSameStyle of b against a; false when either is nil.
  static bool IsSameVia(const TVia* a, const TVia* b);
  // The ID of the first style in list order that is the same style as `via`; false,
  // with id untouched, when none.
  bool FindSameStyle(const TVia* via, std::int32_t& id) const;
  // When another style has the same name ignoring case (and there is more than
  // one), appends count - 1 to this style's name, once, without checking again.
  void MakeNameUnique(std::int32_t id);
  // When another style, searched from the last, is the same style as the style of
  // `id`, deletes the style of `id` and sets id to the other's ID after the
  // renumbering.
  void MergeDuplicate(std::int32_t& id);
  // Frees the first style of that ID and gives every style of a greater ID one less.
  void DeleteByID(std::int32_t id);

  // Takes every style out of the table and hands them to the caller, who owns them.
  std::vector<std::unique_ptr<TVia>> Clear();
  // Frees every style, last first.
  void FreeAll();
  // FreeAll, then copies of the other table's styles of IDs 1..count, in that order.
  // Nothing for nil. CurrentID is kept.
  void Assign(const TViaGroup* other);

 private:
  std::int32_t CurrentID = 1;              // the style new vias take
  std::vector<std::unique_ptr<TVia>> Vias;  // owned, in ID order; never holds nil
};

}  // namespace board
