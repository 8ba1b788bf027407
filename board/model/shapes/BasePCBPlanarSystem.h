#pragma once
// The container of the free graphic primitives of one board or footprint: texts,
// arcs, circles, lines, rectangles and polygons that belong to no pad, track or
// component. One list per kind in insertion order, one id counter per kind.
//
// Ids are per kind (a text and a line may both be 3). The adders hand them out from
// the kind's counter, which only grows (renumbering aside), so id 0 is never handed
// out and no id is handed out twice; ids a caller asks to keep are taken as they
// are, and lookups then find the first in list order.
//
// The same container serves two roles, and its type says which:
//   TShapeOwnership::Owns    the board's, a footprint's or a clipboard's shapes; it
//                            frees them, kind by kind, each list from its last
//                            entry to its first;
//   TShapeOwnership::Refers  a selection or rule-check set: it refers to shapes
//                            that another container owns and frees nothing.
// Operations that create or free shapes exist only on the owning form. No list
// ever holds a null entry.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/model/ModelHelpers.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/shapes/ShapeOwnership.h"

namespace board {

// A list of one kind: owned entries, or plain references.
template <class Shape, TShapeOwnership Ownership>
using TShapeList =
    std::conditional_t<Ownership == TShapeOwnership::Owns, std::vector<std::unique_ptr<Shape>>, std::vector<Shape*>>;
// How one entry passes in and out of such a list (attach, remove).
template <class Shape, TShapeOwnership Ownership>
using TShapeEntry = typename TShapeList<Shape, Ownership>::value_type;

// Helpers over such lists, shared by the planar and the dimension systems.
// The entry's raw pointer, owned or referred to.
template <class Shape>
Shape* RawEntry(const std::unique_ptr<Shape>& entry) {
  return entry.get();
}
template <class Shape>
Shape* RawEntry(Shape* entry) {
  return entry;
}

// The entry at index, nil outside the list.
template <class List>
auto EntryAt(const List& list, std::int32_t index) -> decltype(RawEntry(list[0])) {
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return nullptr;
  return RawEntry(list[static_cast<std::size_t>(index)]);
}

// Index of the first entry with this Id, -1 for none.
template <class List>
std::int32_t IndexOfEntryId(const List& list, std::int32_t id) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]->GetId() == id) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Removes the entry at index and hands it out (ownership with it); empty
// outside the list.
template <class List>
typename List::value_type TakeEntryAt(List& list, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return {};
  typename List::value_type entry = std::move(list[static_cast<std::size_t>(index)]);
  list.erase(list.begin() + index);
  return entry;
}

// Collects boxes into one (the bound box of a container): the first taken, then
// each united with it.
class TBoxUnion {
 public:
  void Take(const TRect& box);
  // Writes the box only when one was taken.
  bool Result(TRect& box) const {
    if (any_) box = box_;
    return any_;
  }

 private:
  TRect box_{0, 0, 0, 0};
  bool any_ = false;
};

template <TShapeOwnership Ownership>
class TPCBPlanarSystemOf;

template <TShapeOwnership Ownership>
class TBasePCBPlanarSystemOf {
 public:
  static constexpr bool kOwns = Ownership == TShapeOwnership::Owns;
  template <class Shape>
  using List = TShapeList<Shape, Ownership>;
  template <class Shape>
  using Entry = TShapeEntry<Shape, Ownership>;

  // Six empty lists, every counter 0.
  TBasePCBPlanarSystemOf() = default;
  // The owning form frees its shapes as FreeObjects does.
  ~TBasePCBPlanarSystemOf();
  TBasePCBPlanarSystemOf(const TBasePCBPlanarSystemOf&) = delete;
  TBasePCBPlanarSystemOf& operator=(const TBasePCBPlanarSystemOf&) = delete;

  // Frees the texts, arcs, circles, lines, rectangles and polygons, each list from
  // its last entry to its first. The counters keep their values.
  void FreeObjects() requires(kOwnsShapes<Ownership>);
  // Empties the six lists of references. The counters keep their values.
  void ClearLists() requires(!kOwnsShapes<Ownership>);
  // Drops from the six lists of references the shapes that are no longer selected.
  void KeepSelected() requires(!kOwnsShapes<Ownership>);

  // Per kind: Get (nil outside 0..count-1), the count, Add (owning form: appends a
  // copy, see below), Attach (appends the shape itself, id unchanged; nothing for
  // nil), RemoveAt (takes the entry out of the list and hands it back, the owned
  // shape included; nil when out of range), FindById (first in list order), and
  // DeleteById (owning form: frees the first with that id).
  //
  // Add(source, keepId): nothing for nil. Otherwise the kind's counter grows by one,
  // and a new shape takes a copy of the source: the whole shape (outline and point
  // caches included) from a live shape, only the stored fields from a stored-data
  // one (its outline is rebuilt later by the kind's outline update). Its id is the
  // counter's new value when keepId is 0, else the source's. A half-built shape
  // (the Base class) is no source.
  TPCBText* GetText(std::int32_t index) const;
  std::int32_t GetTextCount() const;
  void AddText(const TPCBText* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddText(const TDataPCBText* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddText(const TBasePCBText* source, std::uint8_t keepId) = delete;
  void AttachText(Entry<TPCBText> shape);
  Entry<TPCBText> RemoveTextAt(std::int32_t index);
  TPCBText* FindTextById(std::int32_t id) const;
  void DeleteTextById(std::int32_t id) requires(kOwnsShapes<Ownership>);

  TPCBArc* GetArc(std::int32_t index) const;
  std::int32_t GetArcCount() const;
  void AddArc(const TPCBArc* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddArc(const TDataPCBArc* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddArc(const TBasePCBArc* source, std::uint8_t keepId) = delete;
  void AttachArc(Entry<TPCBArc> shape);
  Entry<TPCBArc> RemoveArcAt(std::int32_t index);
  TPCBArc* FindArcById(std::int32_t id) const;
  void DeleteArcById(std::int32_t id) requires(kOwnsShapes<Ownership>);

  TPCBCircle* GetCircle(std::int32_t index) const;
  std::int32_t GetCircleCount() const;
  void AddCircle(const TPCBCircle* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddCircle(const TDataPCBCircle* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddCircle(const TBasePCBCircle* source, std::uint8_t keepId) = delete;
  void AttachCircle(Entry<TPCBCircle> shape);
  Entry<TPCBCircle> RemoveCircleAt(std::int32_t index);
  TPCBCircle* FindCircleById(std::int32_t id) const;
  void DeleteCircleById(std::int32_t id) requires(kOwnsShapes<Ownership>);

  TPCBLine* GetLine(std::int32_t index) const;
  std::int32_t GetLineCount() const;
  void AddLine(const TPCBLine* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddLine(const TDataPCBLine* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddLine(const TBasePCBLine* source, std::uint8_t keepId) = delete;
  void AttachLine(Entry<TPCBLine> shape);
  Entry<TPCBLine> RemoveLineAt(std::int32_t index);
  TPCBLine* FindLineById(std::int32_t id) const;
  void DeleteLineById(std::int32_t id) requires(kOwnsShapes<Ownership>);

  TPCBRectangle* GetRectangle(std::int32_t index) const;
  std::int32_t GetRectangleCount() const;
  void AddRectangle(const TPCBRectangle* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddRectangle(const TDataPCBRectangle* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddRectangle(const TBasePCBRectangle* source, std::uint8_t keepId) = delete;
  void AttachRectangle(Entry<TPCBRectangle> shape);
  Entry<TPCBRectangle> RemoveRectangleAt(std::int32_t index);
  TPCBRectangle* FindRectangleById(std::int32_t id) const;
  void DeleteRectangleById(std::int32_t id) requires(kOwnsShapes<Ownership>);

  TPCBPolygon* GetPolygon(std::int32_t index) const;
  std::int32_t GetPolygonCount() const;
  void AddPolygon(const TPCBPolygon* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddPolygon(const TDataPCBPolygon* source, std::uint8_t keepId) requires(kOwnsShapes<Ownership>);
  void AddPolygon(const TBasePCBPolygon* source, std::uint8_t keepId) = delete;
  void AttachPolygon(Entry<TPCBPolygon> shape);
  Entry<TPCBPolygon> RemovePolygonAt(std::int32_t index);
  TPCBPolygon* FindPolygonById(std::int32_t id) const;
  void DeletePolygonById(std::int32_t id) requires(kOwnsShapes<Ownership>);

  // The six counts together.
  std::int32_t GetObjectCount() const;

  // FreeObjects, then a copy of every shape of the source (a container of either
  // role; only read) through the adders with keepIds: arcs, lines, texts, circles,
  // rectangles, polygons, each list in order. The counters are not reset first, so
  // copies are numbered onward, and with keepIds 1 each counter still grows by the
  // number of shapes copied.
  void Assign(const TBasePCBPlanarSystemOf<TShapeOwnership::Owns>& source, std::uint8_t keepIds) requires(kOwnsShapes<Ownership>);
  void Assign(const TBasePCBPlanarSystemOf<TShapeOwnership::Refers>& source, std::uint8_t keepIds) requires(kOwnsShapes<Ownership>);

  // The last id handed out per kind.
  std::int32_t GetLastLineId() const { return LastLineId; }
  std::int32_t GetLastTextId() const { return LastTextId; }
  std::int32_t GetLastArcId() const { return LastArcId; }
  std::int32_t GetLastCircleId() const { return LastCircleId; }
  std::int32_t GetLastRectangleId() const { return LastRectangleId; }
  std::int32_t GetLastPolygonId() const { return LastPolygonId; }

 protected:
  // Assign reads a source of the other role; selection fills a set's lists.
  template <TShapeOwnership>
  friend class TBasePCBPlanarSystemOf;
  template <TShapeOwnership>
  friend class TPCBPlanarSystemOf;

  std::int32_t LastLineId = 0;
  std::int32_t LastTextId = 0;
  std::int32_t LastArcId = 0;
  std::int32_t LastCircleId = 0;
  std::int32_t LastRectangleId = 0;
  std::int32_t LastPolygonId = 0;
  List<TPCBText> TextList;
  List<TPCBArc> ArcList;
  List<TPCBCircle> CircleList;  // full circles
  List<TPCBLine> LineList;
  List<TPCBRectangle> RectangleList;
  List<TPCBPolygon> PolygonList;
};

using TBasePCBPlanarSystem = TBasePCBPlanarSystemOf<TShapeOwnership::Owns>;

extern template class TBasePCBPlanarSystemOf<TShapeOwnership::Owns>;
extern template class TBasePCBPlanarSystemOf<TShapeOwnership::Refers>;

}  // namespace board
