/*
 * Stores graphic shapes in six lists, one per kind, and lets the template argument decide whether
 * a list owns its entries or only points at them. One macro writes the same access, add, attach,
 * remove, find and delete operations for the six kinds. Copies enter through AddCopy, which
 * advances the kind's counter and picks the id, while attached shapes go into the list untouched.
 * Assign empties the target and then runs the source's shapes through those adders, so the same
 * numbering rules hold there. Operations that create or free shapes exist for the owning form
 * alone.
 */
#include "board/model/shapes/BasePCBPlanarSystem.h"

#include <utility>

#include "geometry/GeoBasic.h"

namespace board {

// The first box is stored as it is: uniting it with the initial all-zero box would pull the origin
// in, so 10,10,20,20 would grow to reach 0,0.
void TBoxUnion::Take(const TRect& box) {
  if (!any_) {
    box_ = box;
    any_ = true;
  } else {
    ConnectRect(&box_, box_.Left, box_.Top, box_.Right, box_.Bottom, box.Left, box.Top, box.Right, box.Bottom, 0);
  }
}

namespace {

// A whole copy from a live shape, the stored fields only from a stored-data one.
template <class Shape, class Source>
void AddCopy(std::vector<std::unique_ptr<Shape>>& list, std::int32_t& counter, const Source* source,
             std::uint8_t keepId) {
  if (source == nullptr) return;
  // The counter advances even when the source's id is kept. From 4, a copy of a shape with id 9
  // gets id 5 with keepId 0, or stays 9 with keepId 1; the counter is 5 either way.
  ++counter;
  auto shape = std::make_unique<Shape>();
  // The pointer's static type decides, not the object behind it: a live shape passed as its
  // stored-data base is copied without its caches.
  if constexpr (std::is_same_v<Source, Shape>) {
    shape->Assign(source);
  } else {
    shape->AssignData(source);
  }
  if (keepId == 0) shape->SetId(counter);
  list.push_back(std::move(shape));
}

}  // namespace

template <TShapeOwnership O>
TBasePCBPlanarSystemOf<O>::~TBasePCBPlanarSystemOf() {
  // The referring form has no FreeObjects to call, so its lists simply drop their pointers and the
  // shapes live on with their owner.
  if constexpr (kOwns) FreeObjects();
}

// Referring containers are not told about this, so sets that still hold these shapes must be
// cleared or dropped first; their raw pointers would dangle.
template <TShapeOwnership O>
void TBasePCBPlanarSystemOf<O>::FreeObjects() requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    FreeEntriesLastToFirst(TextList);
    FreeEntriesLastToFirst(ArcList);
    FreeEntriesLastToFirst(CircleList);
    FreeEntriesLastToFirst(LineList);
    FreeEntriesLastToFirst(RectangleList);
    FreeEntriesLastToFirst(PolygonList);
  }
}

template <TShapeOwnership O>
void TBasePCBPlanarSystemOf<O>::ClearLists() requires(!kOwnsShapes<O>) {
  if constexpr (!kOwnsShapes<O>) {
    TextList.clear();
    ArcList.clear();
    CircleList.clear();
    LineList.clear();
    RectangleList.clear();
    PolygonList.clear();
  }
}

// Reads the flag through each pointer, so the referred shapes must still be alive. The remaining
// entries keep their order: flags 1, 0, 1 leave the first and third.
template <TShapeOwnership O>
void TBasePCBPlanarSystemOf<O>::KeepSelected() requires(!kOwnsShapes<O>) {
  if constexpr (!kOwnsShapes<O>) {
    const auto unselected = [](const auto* shape) { return shape->GetSelected() == 0; };
    std::erase_if(TextList, unselected);
    std::erase_if(ArcList, unselected);
    std::erase_if(CircleList, unselected);
    std::erase_if(LineList, unselected);
    std::erase_if(RectangleList, unselected);
    std::erase_if(PolygonList, unselected);
  }
}

// The eight per-kind operations, the same for the six kinds.
#define PLANAR_KIND_STORAGE(Kind, List, Counter)                                                                          \
  template <TShapeOwnership O>                                                                                            \
  TPCB##Kind* TBasePCBPlanarSystemOf<O>::Get##Kind(std::int32_t index) const {                                            \
    return EntryAt(List, index);                                                                                          \
  }                                                                                                                       \
  template <TShapeOwnership O>                                                                                            \
  std::int32_t TBasePCBPlanarSystemOf<O>::Get##Kind##Count() const {                                                      \
    return static_cast<std::int32_t>(List.size());                                                                        \
  }                                                                                                                       \
  template <TShapeOwnership O>                                                                                            \
  void TBasePCBPlanarSystemOf<O>::Add##Kind(const TPCB##Kind* source, std::uint8_t keepId) requires(kOwnsShapes<O>) {     \
    if constexpr (kOwnsShapes<O>) {                                                                                       \
      AddCopy(List, Counter, source, keepId);                                                                             \
    }                                                                                                                     \
  }                                                                                                                       \
  template <TShapeOwnership O>                                                                                            \
  void TBasePCBPlanarSystemOf<O>::Add##Kind(const TDataPCB##Kind* source, std::uint8_t keepId) requires(kOwnsShapes<O>) { \
    if constexpr (kOwnsShapes<O>) {                                                                                       \
      AddCopy(List, Counter, source, keepId);                                                                             \
    }                                                                                                                     \
  }                                                                                                                       \
  template <TShapeOwnership O>                                                                                            \
  void TBasePCBPlanarSystemOf<O>::Attach##Kind(Entry<TPCB##Kind> shape) {                                                 \
    if (shape != nullptr) List.push_back(std::move(shape));                                                               \
  }                                                                                                                       \
  template <TShapeOwnership O>                                                                                            \
  auto TBasePCBPlanarSystemOf<O>::Remove##Kind##At(std::int32_t index) -> Entry<TPCB##Kind> {                             \
    return TakeEntryAt(List, index);                                                                                      \
  }                                                                                                                       \
  template <TShapeOwnership O>                                                                                            \
  TPCB##Kind* TBasePCBPlanarSystemOf<O>::Find##Kind##ById(std::int32_t id) const {                                        \
    return EntryAt(List, IndexOfEntryId(List, id));                                                                       \
  }                                                                                                                       \
  template <TShapeOwnership O>                                                                                            \
  void TBasePCBPlanarSystemOf<O>::Delete##Kind##ById(std::int32_t id) requires(kOwnsShapes<O>) {                          \
    if constexpr (kOwnsShapes<O>) {                                                                                       \
      TakeEntryAt(List, IndexOfEntryId(List, id));                                                                        \
    }                                                                                                                     \
  }

// Each line ties a kind to its own list and counter; reusing a counter would make two kinds share
// one numbering. Lookups by id lean on the helpers' range checks: IndexOfEntryId gives -1 for no
// match, which EntryAt turns into nil and TakeEntryAt into an empty entry. Delete ignores the
// entry it takes, and the discarded unique_ptr frees the shape.
PLANAR_KIND_STORAGE(Text, TextList, LastTextId)
PLANAR_KIND_STORAGE(Arc, ArcList, LastArcId)
PLANAR_KIND_STORAGE(Circle, CircleList, LastCircleId)
PLANAR_KIND_STORAGE(Line, LineList, LastLineId)
PLANAR_KIND_STORAGE(Rectangle, RectangleList, LastRectangleId)
PLANAR_KIND_STORAGE(Polygon, PolygonList, LastPolygonId)

#undef PLANAR_KIND_STORAGE

template <TShapeOwnership O>
std::int32_t TBasePCBPlanarSystemOf<O>::GetObjectCount() const {
  return GetTextCount() + GetArcCount() + GetCircleCount() + GetLineCount() + GetRectangleCount() + GetPolygonCount();
}

namespace {

// Works for a source of either role, as both offer the same getters. The target's shapes are gone
// before the source is read, so a referring source must hold shapes that another container owns.
template <class Target, class Source>
void AssignPlanar(Target& target, const Source& source, std::uint8_t keepIds) {
  target.FreeObjects();
  // Read through the getters: a container assigned to itself is empty by now.
  for (std::int32_t i = 0; i < source.GetArcCount(); ++i) target.AddArc(source.GetArc(i), keepIds);
  // GetLine returns a live shape, so the whole-copy adder is chosen and the cached outline comes
  // along. With keepIds 0 and a line counter at 7, three lines become 8, 9 and 10.
  for (std::int32_t i = 0; i < source.GetLineCount(); ++i) target.AddLine(source.GetLine(i), keepIds);
  for (std::int32_t i = 0; i < source.GetTextCount(); ++i) target.AddText(source.GetText(i), keepIds);
  for (std::int32_t i = 0; i < source.GetCircleCount(); ++i) target.AddCircle(source.GetCircle(i), keepIds);
  for (std::int32_t i = 0; i < source.GetRectangleCount(); ++i) target.AddRectangle(source.GetRectangle(i), keepIds);
  for (std::int32_t i = 0; i < source.GetPolygonCount(); ++i) target.AddPolygon(source.GetPolygon(i), keepIds);
}

}  // namespace

template <TShapeOwnership O>
void TBasePCBPlanarSystemOf<O>::Assign(const TBasePCBPlanarSystemOf<TShapeOwnership::Owns>& source,
                                       std::uint8_t keepIds) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    AssignPlanar(*this, source, keepIds);
  }
}

// The shapes behind the references are copied, so the result stays valid after the set or their
// owner is gone.
template <TShapeOwnership O>
void TBasePCBPlanarSystemOf<O>::Assign(const TBasePCBPlanarSystemOf<TShapeOwnership::Refers>& source,
                                       std::uint8_t keepIds) requires(kOwnsShapes<O>) {
  if constexpr (kOwnsShapes<O>) {
    AssignPlanar(*this, source, keepIds);
  }
}

// The header declares both forms extern and the member bodies exist only here, so other units link
// against these two instantiations; another role would need its own line in both places.
template class TBasePCBPlanarSystemOf<TShapeOwnership::Owns>;
template class TBasePCBPlanarSystemOf<TShapeOwnership::Refers>;

}  // namespace board
