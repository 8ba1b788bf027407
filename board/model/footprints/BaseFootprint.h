#pragma once
// A footprint: the pattern one component leaves on a board. Its pads (TPad), each
// bound to a pad stack of the footprint's own pad-stack table, and its free
// primitives (texts, arcs, full circles, lines, rectangles, polygons) in a planar
// system. Pads and each primitive kind are numbered from counters that only grow:
// neither a deletion nor Clear lowers one.
//
// As with the planar system, the type says the role:
//   TShapeOwnership::Owns    a library's, a clipboard's or a wizard's footprint: it
//                            owns its pads, pad stacks and primitives;
//   TShapeOwnership::Refers  a selection set: its pad and primitive lists refer to
//                            objects of the edited footprint and are only emptied
//                            (ForgetAll), never freed member by member.
// Either form owns its pad-stack table (a selection set's stays empty).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/shapes/BasePCBPlanarSystem.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModuleSystem.h"
#include "geometry/GeoTypes.h"

namespace board {

class TBasePad;
class TDFontSystem;

template <TShapeOwnership Ownership>
class TBaseFootprintOf {
 public:
  static constexpr bool kOwns = Ownership == TShapeOwnership::Owns;
  using PadList = TShapeList<TPad, Ownership>;
  // How a pad passes in and out of the pad list (AppendPad, RemovePadAt).
  using PadEntry = TShapeEntry<TPad, Ownership>;
  using PlanarSystem = TPCBPlanarSystemOf<Ownership>;

  // Id 0, empty texts, box and counters 0, empty pad list, table and planar system.
  TBaseFootprintOf() = default;
  // The owning form frees everything as Clear does.
  ~TBaseFootprintOf();
  TBaseFootprintOf(const TBaseFootprintOf&) = delete;
  TBaseFootprintOf& operator=(const TBaseFootprintOf&) = delete;

  std::int32_t GetId() const { return Id; }
  const TRect& GetStoredBox() const { return Box; }
  const std::string& GetName() const { return Name; }
  const std::string& GetLibraryPath() const { return LibraryPath; }
  const std::string& GetDescription() const { return Description; }
  const std::string& GetExtraText() const { return ExtraText; }
  std::int32_t GetHeight() const { return Height; }
  std::int32_t GetPadCounter() const { return PadCounter; }
  std::int32_t GetLastLineId() const { return LastLineId; }
  std::int32_t GetLastTextId() const { return LastTextId; }
  std::int32_t GetLastArcId() const { return LastArcId; }
  std::int32_t GetLastCircleId() const { return LastCircleId; }
  std::int32_t GetLastRectangleId() const { return LastRectangleId; }
  std::int32_t GetLastPolygonId() const { return LastPolygonId; }

  // Each stores only a changed value (texts compared case-sensitively).
  void SetId(std::int32_t value);
  void SetName(std::string_view value);
  void SetLibraryPath(std::string_view value);
  void SetDescription(std::string_view value);
  void SetExtraText(std::string_view value);
  void SetHeight(std::int32_t value);
  // The board side's names of the library path and the extra (fourth) text.
  const std::string& GetLibrary() const { return LibraryPath; }
  void SetLibrary(std::string_view value) { SetLibraryPath(value); }
  const std::string& GetDefaultName() const { return ExtraText; }
  void SetDefaultName(std::string_view value) { SetExtraText(value); }

  // Alternative names under which a library lookup also finds the footprint.
  const std::vector<std::string>& GetAlternativeNames() const { return AlternativeNames; }
  void AddAlternativeName(std::string_view name) { AlternativeNames.emplace_back(name); }
  // One of them equals the name ignoring case.
  bool HasAlternativeName(std::string_view name) const;

  // ---- pads ----
  // Nothing for nil. A new pad of this footprint's table takes the stored fields,
  // is bound to their PadStackId, or to the table's last id (its count) when the
  // table has no pad stack of that id, gets the pad counter grown by one as its id
  // and is appended. So pads are numbered 1, 2, 3 whatever ids they had.
  TPad* AddPad(const TBasePad* pad)
    requires(kOwnsShapes<Ownership>);
  // Nothing for nil. A new pad of this footprint's table that takes the source's
  // stored fields and a pad stack equal to the source's (found, or copied in), or a
  // new default one when the source has none; the next pad id; appended.
  TPad* AddPadCopy(const TPad* pad)
    requires(kOwnsShapes<Ownership>);
  // Appends the pad itself: no copy, no new id. Nothing for nil.
  void AppendPad(PadEntry pad);
  // Takes the pad at a position out of the list and hands it back; nil out of range.
  PadEntry RemovePadAt(std::int32_t index);
  // Frees and removes the first pad of that id.
  void DeletePadById(std::int32_t id)
    requires(kOwnsShapes<Ownership>);

  // Lookups; nil when not found or out of range.
  TPad* GetPad(std::int32_t index) const;
  std::int32_t GetPadCount() const { return static_cast<std::int32_t>(Pads.size()); }
  TPad* FindPadById(std::int32_t id) const;
  TPad* FindPadByNumber(std::int32_t number) const;
  // The first pad whose designator equals the text cut to 32 characters, ignoring case.
  TPad* FindPadByDesignator(std::string_view designator) const;
  // The number of pads bound to the pad stack of that id.
  std::int32_t CountPadsOfPadModule(std::int32_t padStackId) const;
  // Every pad bound to a pad stack stores that pad stack's identifier again: after
  // the table was renumbered the pads keep the pad stacks they had.
  void RebindPadModuleIds();
  // The id of a pad stack of the table equal to the given one, or of a copy added
  // to the table (the table's FindOrAdd).
  std::int32_t GetPadModuleId(const TPadModule* padStack);

  // ---- free primitives ----
  // Per kind: Add (owning form; the planar system adds a copy with the kind's next
  // id, which the footprint remembers as its last id of the kind), Append (the
  // object itself), Get by index, the count, FindById, DeleteById (owning form;
  // frees), RemoveAt (hands the entry back). Nil when not found.
#define FOOTPRINT_PRIMITIVE_LIST_OPS(Kind, Shape)                                                   \
  void Add##Kind(const Shape* shape)                                                                \
    requires(kOwnsShapes<Ownership>)                                                                \
  {                                                                                                 \
    if constexpr (kOwnsShapes<Ownership>) {                                                         \
      Planar.Add##Kind(shape, 0);                                                                   \
      Last##Kind##Id = Planar.GetLast##Kind##Id();                                                  \
    }                                                                                               \
  }                                                                                                 \
  void Append##Kind(TShapeEntry<Shape, Ownership> shape) { Planar.Attach##Kind(std::move(shape)); } \
  Shape* Get##Kind(std::int32_t index) const { return Planar.Get##Kind(index); }                    \
  std::int32_t Get##Kind##Count() const { return Planar.Get##Kind##Count(); }                       \
  Shape* Find##Kind##ById(std::int32_t id) const { return Planar.Find##Kind##ById(id); }            \
  void Delete##Kind##ById(std::int32_t id)                                                          \
    requires(kOwnsShapes<Ownership>)                                                                \
  {                                                                                                 \
    if constexpr (kOwnsShapes<Ownership>) {                                                         \
      Planar.Delete##Kind##ById(id);                                                                \
    }                                                                                               \
  }                                                                                                 \
  TShapeEntry<Shape, Ownership> Remove##Kind##At(std::int32_t index) { return Planar.Remove##Kind##At(index); }
  FOOTPRINT_PRIMITIVE_LIST_OPS(Text, TPCBText)
  FOOTPRINT_PRIMITIVE_LIST_OPS(Arc, TPCBArc)
  FOOTPRINT_PRIMITIVE_LIST_OPS(Circle, TPCBCircle)
  FOOTPRINT_PRIMITIVE_LIST_OPS(Line, TPCBLine)
  FOOTPRINT_PRIMITIVE_LIST_OPS(Rectangle, TPCBRectangle)
  FOOTPRINT_PRIMITIVE_LIST_OPS(Polygon, TPCBPolygon)
#undef FOOTPRINT_PRIMITIVE_LIST_OPS

  // ---- the whole footprint ----
  // Frees the free primitives, the pad stacks and the pads (last first). Id, texts,
  // Height, box and every counter are kept.
  void Clear()
    requires(kOwnsShapes<Ownership>);
  // Empties the pad list and the six primitive lists; frees nothing.
  void ForgetAll()
    requires(!kOwnsShapes<Ownership>);
  // Nothing for nil. Otherwise Clear; the id, each text that is not empty in the
  // source, Height, the pad-stack table (AssignTable), then every source pad in list
  // order through AddPad, after its stored pad-stack id has been set to the id of
  // the pad stack it is bound to; then the free primitives with new ids.
  void Assign(TBaseFootprintOf<TShapeOwnership::Owns>* source)
    requires(kOwnsShapes<Ownership>);
  // Clear; the id, all four texts (empty ones too) and Height; a full copy of every
  // pad in list order (AddPadCopy, new pad ids); the source's stored box; the free
  // primitives, keeping their ids when keepIds is 1. The source may be a selection.
  void CopyFrom(const TBaseFootprintOf<TShapeOwnership::Owns>& source, std::uint8_t keepIds)
    requires(kOwnsShapes<Ownership>);
  void CopyFrom(const TBaseFootprintOf<TShapeOwnership::Refers>& source, std::uint8_t keepIds)
    requires(kOwnsShapes<Ownership>);
  // The board side's name for CopyFrom.
  void CopyWithIds(const TBaseFootprintOf<TShapeOwnership::Owns>& source, std::uint8_t keepIds)
    requires(kOwnsShapes<Ownership>)
  {
    if constexpr (kOwnsShapes<Ownership>) {
      CopyFrom(source, keepIds);
    }
  }

  // The selected flag of every pad and every primitive.
  void SetSelected(std::uint8_t flag);
  // Primitives plus pads.
  std::int32_t GetObjectCount() const { return Planar.GetObjectCount() + GetPadCount(); }
  std::int32_t GetElementCount() const { return GetObjectCount(); }

  TPadModuleSystem& GetPadModuleSystem() { return PadModuleSystem; }
  const TPadModuleSystem& GetPadModuleSystem() const { return PadModuleSystem; }
  TPadModuleSystem& GetPadStackTable() { return PadModuleSystem; }
  PlanarSystem& GetPlanarSystem() { return Planar; }
  const PlanarSystem& GetPlanarSystem() const { return Planar; }

  // The free primitives' RegisterFonts with the table.
  void RegisterFonts(TDFontSystem& fonts) { Planar.RegisterFonts(fonts); }

 protected:
  template <TShapeOwnership Source>
  void CopyFromImpl(const TBaseFootprintOf<Source>& source, std::uint8_t keepIds)
    requires(kOwnsShapes<Ownership>);
  static TPad* RawPad(const PadEntry& entry);

  std::int32_t Id = 0;  // given by the library; 0 outside one
  TRect Box{0, 0, 0, 0};  // bounding box, Top the larger y
  std::string Name;
  std::string LibraryPath;  // the library file the footprint was read from
  std::string Description;
  std::string ExtraText;    // a fourth text, carried unchanged
  std::int32_t Height = 0;  // component height; not stored in the library file
  std::int32_t PadCounter = 0;  // last pad id given
  // The id given to the last primitive of each kind added through the footprint.
  std::int32_t LastLineId = 0;
  std::int32_t LastTextId = 0;
  std::int32_t LastArcId = 0;
  std::int32_t LastCircleId = 0;
  std::int32_t LastRectangleId = 0;
  std::int32_t LastPolygonId = 0;
  std::vector<std::string> AlternativeNames;
  TPadModuleSystem PadModuleSystem;  // the pads refer to it: the footprint never moves
  PadList Pads;
  PlanarSystem Planar;
};

using TBaseFootprint = TBaseFootprintOf<TShapeOwnership::Owns>;

extern template class TBaseFootprintOf<TShapeOwnership::Owns>;
extern template class TBaseFootprintOf<TShapeOwnership::Refers>;

}  // namespace board
