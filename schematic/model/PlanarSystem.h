#pragma once
// The container of the free graphic objects of a sheet, a sheet template, a component
// part or an imported drawing: nine lists, one per kind, each with its own id counter.
// TBaseSchPlanarSystem is the data side (copies, lookups, removal, exchange for undo,
// copying a whole container); TSchPlanarSystem adds drawing, selection, moves and the
// text search on a canvas.
//
// Ownership is fixed when a container is made: an owning container frees what its
// lists hold; a referring one (a selection set) only points at objects that another
// container owns, is filled by Attach and emptied by the Detach operations, and frees
// nothing.

#include <cstdint>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/Arc.h"
#include "schematic/model/Elliptical.h"
#include "schematic/model/EllipticalArc.h"
#include "schematic/model/Line.h"
#include "schematic/model/PieChart.h"
#include "schematic/model/Polygon.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/Text.h"

namespace schematic {

class TSchPCBView;
class TFindTextsys;

enum class TListOwnership : std::uint8_t { Owns, Refers };

// The nine kinds in list order: kind word, class, list.
#define SCH_PLANAR_KINDS(X)                            \
  X(Text, TText, Texts)                                \
  X(Arc, TArc, Arcs)                                   \
  X(EllipticalArc, TEllipticalArc, EllipticalArcs)     \
  X(Elliptical, TElliptical, Ellipticals)              \
  X(PieChart, TPieChart, PieCharts)                    \
  X(Line, TLine, Lines)                                \
  X(Rectangle, TRectangle, Rectangles)                 \
  X(RoundRectangle, TRoundRectangle, RoundRectangles)  \
  X(Polygon, TPolygon, Polygons)

class TBaseSchPlanarSystem {
 public:
  explicit TBaseSchPlanarSystem(TListOwnership ownership = TListOwnership::Owns) : Ownership(ownership) {}
  TBaseSchPlanarSystem(const TBaseSchPlanarSystem&) = delete;
  TBaseSchPlanarSystem& operator=(const TBaseSchPlanarSystem&) = delete;
  ~TBaseSchPlanarSystem();

  TListOwnership GetOwnership() const { return Ownership; }

#define SCH_DECLARE_KIND(Kind, Type, List)                                                        \
  /* A copy under the next id of the kind's counter; the caller keeps its object. */            \
  void Add##Kind(const Type* object);                                                            \
  /* The object itself, with its id. */                                                          \
  void Attach##Kind(Type* object);                                                               \
  Type* Get##Kind(std::int32_t index) const;                                                     \
  std::int32_t Get##Kind##Count() const { return static_cast<std::int32_t>(List.size()); }     \
  std::int32_t GetLast##Kind##Id() const { return List##Counter; }                               \
  Type* Find##Kind##ById(std::int32_t id) const;                                                 \
  /* Removes the first with the id, freed when the container owns it. */                       \
  void Delete##Kind##ById(std::int32_t id);                                                      \
  void Detach##Kind##At(std::int32_t index);                                                     \
  /* Moves the last object to the position; out of range leaves the list as it is. */           \
  void MoveLast##Kind##To(std::int32_t position);                                                \
  void DetachAll##Kind##s() { List.clear(); }                                                    \
  /* Swaps the data of the stored object of the same id with the given one. */                 \
  void Exchange##Kind(Type& object);                                                             \
  /* Copies the given object's data into the stored object of the same id. */                  \
  void Update##Kind(const Type* object);                                                         \
  const std::vector<Type*>& Get##Kind##List() const { return List; }
  SCH_PLANAR_KINDS(SCH_DECLARE_KIND)
#undef SCH_DECLARE_KIND

  std::int32_t GetObjectCount() const;
  // Empties every list without freeing.
  void DetachAll();
  // Frees every object (an owning container) list by list, each last first; the
  // counters keep their values. A referring container only forgets its objects.
  void Clear();
  // Copies of the source's objects with their ids, in their order. Each counter is
  // raised to the highest id it then holds, so later adds never repeat an id.
  void Assign(const TBaseSchPlanarSystem* source);

 protected:
  // Calls f with each list in the order given (kind numbers in list order, 0 texts ..
  // 8 polygons). Defined where it is used.
  template <class F>
  void VisitKinds(const std::uint8_t (&order)[9], F&& f) const;

#define SCH_DECLARE_LIST(Kind, Type, List) \
  std::vector<Type*> List;                 \
  std::int32_t List##Counter = 0;
  SCH_PLANAR_KINDS(SCH_DECLARE_LIST)
#undef SCH_DECLARE_LIST

 private:
  TListOwnership Ownership;
};

class TSchPlanarSystem : public TBaseSchPlanarSystem {
 public:
  explicit TSchPlanarSystem(TListOwnership ownership = TListOwnership::Owns) : TBaseSchPlanarSystem(ownership) {}

  void SetCanvas(platform::Canvas* canvas, const TSchPCBView* view) {
    Canvas = canvas;
    View = view;
  }
  platform::Canvas* GetCanvas() const { return Canvas; }
  const TSchPCBView* GetView() const { return View; }
  std::uint8_t GetDrawMode() const { return DrawMode; }

  // Copies each of other's objects into the own object of its kind and id.
  void UpdateFrom(const TSchPlanarSystem* other);
  // A click at client pixel (x, y): mode 1 deselects (exclusive 1) or selects all;
  // otherwise exclusive 1 keeps only the hit objects, exclusive 0 toggles them.
  // Selected objects are attached to the selection and drawn in mode 2 (draw 0
  // leaves the drawing to a repaint that follows).
  void ClickSelect(TSchPlanarSystem& selection, std::uint8_t mode, std::uint8_t exclusive, std::int32_t x,
                   std::int32_t y, std::uint8_t draw = 1);
  // The first hit object of each kind is selected.
  void PickAt(TSchPlanarSystem& selection, std::int32_t x, std::int32_t y);
  // Objects strictly inside the world area (inside 1) or outside it (inside 0) are
  // selected (select 1) or deselected (select 0).
  void AreaSelect(TSchPlanarSystem& selection, std::int32_t left, std::uint8_t select, std::uint8_t inside,
                  std::int32_t bottom, std::int32_t right, std::int32_t top);
  // Every object in the stored mode, selected ones only with includeSelected 1; texts
  // last, with textFlag choosing their print path.
  void DrawAll(std::uint8_t mode, std::uint8_t includeSelected, std::uint8_t textFlag);
  // Flag 1 clears every selected flag; any other value selects all and draws them in mode 2.
  void SelectAll(std::uint8_t flag);
  // Whether the point lies in the box of an object the container holds.
  bool AnyBoxHolds(const TPoint& point) const;
  void DeselectAll() { SelectAll(1); }
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void Rotate(const TPoint& center, std::int32_t angle);
  void Flip(const TPoint& center, std::uint8_t mode);
  // The union of every object's box (top the larger y); (0, 0, 0, 0) when empty.
  void GetBoundRect(TRect& rect) const;
  // Texts equal to (exact 1) or containing the search, letter case ignored; a record
  // of kind 16 for each.
  void FindText(std::string_view search, std::uint8_t exact, std::int32_t secondaryNo, std::int32_t documentIndex,
                TFindTextsys& results) const;

 private:
  // While some text is selected, only the first selected one stays ready for editing.
  void KeepOneTextEditReady();
  // The selection's list of the same kind as the given list.
#define SCH_DECLARE_LIST_OF(Kind, Type, List) \
  static std::vector<Type*>& ListOf(TSchPlanarSystem& s, const std::vector<Type*>&) { return s.List; }
  SCH_PLANAR_KINDS(SCH_DECLARE_LIST_OF)
#undef SCH_DECLARE_LIST_OF

  platform::Canvas* Canvas = nullptr;  // borrowed
  const TSchPCBView* View = nullptr;   // borrowed
  std::uint8_t DrawMode = 0;
};

}  // namespace schematic
