/*
 * Keeps the drawing objects of a sheet or symbol in nine lists, one per kind, and applies editing
 * operations to them. Most operations hand a generic lambda to VisitKinds, which calls it once for
 * each list in an order chosen for that operation. The selecting methods set a flag on the objects
 * and put the same pointers into a second system, so both systems then refer to one set of
 * objects. Ownership decides whether clearing deletes the objects or just forgets them. Clicks and
 * picks need a view to turn screen positions into world points, while a missing canvas merely
 * leaves out the drawing.
 */
#include "schematic/model/PlanarSystem.h"

#include <algorithm>
#include <string>

#include "platform/Numerics.h"
#include "platform/Texts.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/SchDrawing.h"
#include "schematic/model/SchPCBView.h"

namespace schematic {

namespace {

// Kind numbers in list order.
enum : std::uint8_t { kTexts, kArcs, kEllipticalArcs, kEllipticals, kPieCharts, kLines, kRectangles, kRoundRectangles, kPolygons };

// Each order array must name every kind exactly once: VisitKinds would skip a kind left out and
// handle a repeated one twice. This order serves counting and the box search, whose results do not
// depend on it.
constexpr std::uint8_t kListOrder[9] = {kTexts, kArcs, kEllipticalArcs, kEllipticals, kPieCharts,
                                        kLines, kRectangles, kRoundRectangles, kPolygons};
constexpr std::uint8_t kCopyOrder[9] = {kRectangles, kRoundRectangles, kTexts, kArcs, kEllipticalArcs,
                                        kEllipticals, kPieCharts, kPolygons, kLines};
// Later kinds are painted over earlier ones, so lines and then texts come last and stay on top of
// the shapes.
constexpr std::uint8_t kDrawOrder[9] = {kPieCharts, kRectangles, kRoundRectangles, kEllipticals, kPolygons,
                                        kArcs, kEllipticalArcs, kLines, kTexts};
constexpr std::uint8_t kBoxOrder[9] = {kLines, kArcs, kPieCharts, kEllipticalArcs, kRectangles,
                                       kRoundRectangles, kEllipticals, kPolygons, kTexts};
constexpr std::uint8_t kMoveOrder[9] = {kLines, kArcs, kEllipticalArcs, kEllipticals, kPieCharts,
                                        kRectangles, kRoundRectangles, kPolygons, kTexts};
constexpr std::uint8_t kClickOrder[9] = {kTexts, kArcs, kLines, kEllipticals, kPolygons,
                                         kEllipticalArcs, kPieCharts, kRectangles, kRoundRectangles};
// Also used by AreaSelect. The order decides which kind is redrawn first, not which object wins,
// because each kind is searched separately.
constexpr std::uint8_t kPickOrder[9] = {kLines, kTexts, kEllipticals, kPolygons, kArcs,
                                        kEllipticalArcs, kPieCharts, kRectangles, kRoundRectangles};

template <class T>
TRect BoxOf(const T& object) {
  return object.GetBoundRect();
}
// Overload resolution prefers this plain function to the template, so generic code can call BoxOf
// for any kind although the polygon returns its box through a parameter.
TRect BoxOf(const TPolygon& polygon) {
  TRect box{0, 0, 0, 0};
  polygon.GetBoundRect(box);
  return box;
}

// World Y grows upward, so Bottom is the smaller value. The edges count as inside: a box from 0 to
// 10 holds a point at 10.
bool InBox(const TRect& box, const TPoint& p) {
  return p.X >= box.Left && p.X <= box.Right && p.Y >= box.Bottom && p.Y <= box.Top;
}

// The hit of a click: lines by box and line, arcs by arc, polygons inside, the rest by box.
template <class T>
bool ClickHit(const T& object, const TPoint& p) {
  return InBox(BoxOf(object), p);
}
// The cheap box test runs first, and a point outside the box is refused even if the line test
// would accept it. PickHit has no such limit for lines.
bool ClickHit(const TLine& line, const TPoint& p) { return InBox(line.GetBoundRect(), p) && line.HitTest(p, 0); }
bool ClickHit(const TArc& arc, const TPoint& p) { return arc.HitTest(p, 0); }
bool ClickHit(const TPolygon& polygon, const TPoint& p) { return polygon.HitTest(p); }

// The hit of a pick: lines by line, arcs by arc, polygons by box and inside, the rest by box.
template <class T>
bool PickHit(const T& object, const TPoint& p) {
  return InBox(BoxOf(object), p);
}
bool PickHit(const TLine& line, const TPoint& p) { return line.HitTest(p, 0); }
bool PickHit(const TArc& arc, const TPoint& p) { return arc.HitTest(p, 0); }
bool PickHit(const TPolygon& polygon, const TPoint& p) { return InBox(BoxOf(polygon), p) && polygon.HitTest(p); }

// The unnamed last parameter is the text flag, which the other kinds ignore. It is there so that
// one call form fits every kind.
template <class T>
void DrawObject(T& object, platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode, std::uint8_t) {
  object.Draw(canvas, view, mode);
}
void DrawObject(TText& text, platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode,
                std::uint8_t textFlag) {
  text.Draw(canvas, view, 1, textFlag, mode);
}

// Deletes from the back, so each removal is cheap and no remaining pointer has to move.
template <class T>
void FreeAll(std::vector<T*>& list) {
  while (!list.empty()) {
    delete list.back();
    list.pop_back();
  }
}

// A linear search in which the first match wins. Attached objects keep their own ids and are not
// checked for duplicates, so a second object with the same id would stay unreachable here.
template <class T>
T* FindById(const std::vector<T*>& list, std::int32_t id) {
  for (T* object : list)
    if (object->GetId() == id) return object;
  return nullptr;
}

// The id is set after Assign, so the copy bears the new number whatever Assign took over. With the
// counter at 4 the copy gets id 5. A null object leaves both the list and the counter alone.
template <class T>
T* AddCopy(std::vector<T*>& list, std::int32_t& counter, const T* object) {
  if (object == nullptr) return nullptr;
  ++counter;
  T* copy = new T();
  copy->Assign(object);
  copy->SetId(counter);
  list.push_back(copy);
  return copy;
}

}  // namespace

// The lists have different element types, so f must be generic. The method is const for the lists
// themselves but not for the objects they point to, which is why callers may move or select
// objects through it. The default branch takes polygons and would also take any unknown number.
template <class F>
void TBaseSchPlanarSystem::VisitKinds(const std::uint8_t (&order)[9], F&& f) const {
  for (const std::uint8_t kind : order) {
    switch (kind) {
      case kTexts: f(Texts); break;
      case kArcs: f(Arcs); break;
      case kEllipticalArcs: f(EllipticalArcs); break;
      case kEllipticals: f(Ellipticals); break;
      case kPieCharts: f(PieCharts); break;
      case kLines: f(Lines); break;
      case kRectangles: f(Rectangles); break;
      case kRoundRectangles: f(RoundRectangles); break;
      default: f(Polygons); break;
    }
  }
}

TBaseSchPlanarSystem::~TBaseSchPlanarSystem() { Clear(); }

// Generates the list methods for one kind. Add stores a copy under a new id, while Attach stores
// the pointer itself and leaves the id and counter alone. Attach turns null away because the loops
// below use entries without testing them. Delete removes the first match and frees it only in an
// owning system; Detach never frees. MoveLast shifts the objects from the position up by one: {A,
// B, C, D} to position 1 becomes {A, D, B, C}. Its bound also covers an empty list and an object
// already last. Exchange and Update do nothing for an unknown id or the stored object itself.
#define SCH_DEFINE_KIND(Kind, Type, List)                                                     \
  void TBaseSchPlanarSystem::Add##Kind(const Type* object) { AddCopy(List, List##Counter, object); } \
  void TBaseSchPlanarSystem::Attach##Kind(Type* object) {                                     \
    if (object != nullptr) List.push_back(object);                                            \
  }                                                                                           \
  Type* TBaseSchPlanarSystem::Get##Kind(std::int32_t index) const {                           \
    if (index < 0 || index >= Get##Kind##Count()) return nullptr;                             \
    return List[static_cast<std::size_t>(index)];                                             \
  }                                                                                           \
  Type* TBaseSchPlanarSystem::Find##Kind##ById(std::int32_t id) const { return FindById(List, id); } \
  void TBaseSchPlanarSystem::Delete##Kind##ById(std::int32_t id) {                            \
    for (auto it = List.begin(); it != List.end(); ++it) {                                    \
      if ((*it)->GetId() != id) continue;                                                     \
      Type* object = *it;                                                                     \
      List.erase(it);                                                                         \
      if (Ownership == TListOwnership::Owns) delete object;                                   \
      return;                                                                                 \
    }                                                                                         \
  }                                                                                           \
  void TBaseSchPlanarSystem::Detach##Kind##At(std::int32_t index) {                           \
    if (index < 0 || index >= Get##Kind##Count()) return;                                     \
    List.erase(List.begin() + index);                                                         \
  }                                                                                           \
  void TBaseSchPlanarSystem::MoveLast##Kind##To(std::int32_t position) {                      \
    if (position < 0 || position >= Get##Kind##Count() - 1) return;                           \
    std::rotate(List.begin() + position, List.end() - 1, List.end());                         \
  }                                                                                           \
  void TBaseSchPlanarSystem::Exchange##Kind(Type& object) {                                   \
    Type* stored = FindById(List, object.GetId());                                            \
    if (stored != nullptr && stored != &object) stored->Exchange(object);                     \
  }                                                                                           \
  void TBaseSchPlanarSystem::Update##Kind(const Type* object) {                               \
    if (object == nullptr) return;                                                            \
    Type* stored = FindById(List, object->GetId());                                           \
    if (stored != nullptr && stored != object) stored->Assign(object);                        \
  }
SCH_PLANAR_KINDS(SCH_DEFINE_KIND)
#undef SCH_DEFINE_KIND

std::int32_t TBaseSchPlanarSystem::GetObjectCount() const {
  std::size_t count = 0;
  VisitKinds(kListOrder, [&](const auto& list) { count += list.size(); });
  return static_cast<std::int32_t>(count);
}

// Forgets the objects without deleting them, so the caller of an owning system must hold them
// elsewhere. The counters keep their values, and later ids continue from there.
void TBaseSchPlanarSystem::DetachAll() {
#define SCH_DETACH_KIND(Kind, Type, List) List.clear();
  SCH_PLANAR_KINDS(SCH_DETACH_KIND)
#undef SCH_DETACH_KIND
}

// An owning system deletes its objects, so pointers to them in a selection become invalid and must
// be dropped as well.
void TBaseSchPlanarSystem::Clear() {
  if (Ownership == TListOwnership::Refers) {
    DetachAll();
    return;
  }
#define SCH_FREE_KIND(Kind, Type, List) FreeAll(List);
  SCH_PLANAR_KINDS(SCH_FREE_KIND)
#undef SCH_FREE_KIND
}

void TBaseSchPlanarSystem::Assign(const TBaseSchPlanarSystem* source) {
  // This test has to come before Clear, which would otherwise empty the very lists about to be
  // copied. A null source, by contrast, leaves the system empty.
  if (source == this) return;
  // Clear does not reset the counters. With a counter at 5 and source ids 3 and 9, the two copies
  // raise it to 7 and the highest id then lifts it to 9, so the next object added gets 10.
  Clear();
  if (source == nullptr) return;
  // Each counter rises by the objects copied, then to the highest id copied, so that a
  // later add never gives out an id that a copy already bears.
#define SCH_COPY_KIND(Kind, Type, List)                                         \
  {                                                                             \
    std::int32_t highest = List##Counter;                                       \
    for (const Type* object : source->List) {                                   \
      AddCopy(List, List##Counter, object)->SetId(object->GetId());             \
      highest = std::max(highest, object->GetId());                             \
    }                                                                           \
    List##Counter = std::max(List##Counter, highest);                           \
  }
  // The copying order of the kinds is that of the files: rectangles, round rectangles,
  // texts, arcs, elliptical arcs, ellipses, pies, polygons, lines.
  SCH_COPY_KIND(Rectangle, TRectangle, Rectangles)
  SCH_COPY_KIND(RoundRectangle, TRoundRectangle, RoundRectangles)
  SCH_COPY_KIND(Text, TText, Texts)
  SCH_COPY_KIND(Arc, TArc, Arcs)
  SCH_COPY_KIND(EllipticalArc, TEllipticalArc, EllipticalArcs)
  SCH_COPY_KIND(Elliptical, TElliptical, Ellipticals)
  SCH_COPY_KIND(PieChart, TPieChart, PieCharts)
  SCH_COPY_KIND(Polygon, TPolygon, Polygons)
  SCH_COPY_KIND(Line, TLine, Lines)
#undef SCH_COPY_KIND
}

// Matches objects by kind and id. Objects of the other system that are unknown here are skipped,
// not added, and objects found only here stay unchanged.
void TSchPlanarSystem::UpdateFrom(const TSchPlanarSystem* other) {
  if (other == nullptr || other == this) return;
#define SCH_UPDATE_KIND(Kind, Type, List) \
  for (const Type* object : other->List) Update##Kind(object);
  SCH_UPDATE_KIND(Rectangle, TRectangle, Rectangles)
  SCH_UPDATE_KIND(RoundRectangle, TRoundRectangle, RoundRectangles)
  SCH_UPDATE_KIND(Text, TText, Texts)
  SCH_UPDATE_KIND(Arc, TArc, Arcs)
  SCH_UPDATE_KIND(EllipticalArc, TEllipticalArc, EllipticalArcs)
  SCH_UPDATE_KIND(Elliptical, TElliptical, Ellipticals)
  SCH_UPDATE_KIND(PieChart, TPieChart, PieCharts)
  SCH_UPDATE_KIND(Polygon, TPolygon, Polygons)
  SCH_UPDATE_KIND(Line, TLine, Lines)
#undef SCH_UPDATE_KIND
}

// The first selected text in list order keeps its edit flag and all texts with another id lose
// theirs, selected or not. The flag is never set here, and with no text selected nothing changes.
void TSchPlanarSystem::KeepOneTextEditReady() {
  const TText* first = nullptr;
  for (const TText* text : Texts)
    if (text->GetSelected() == 1) {
      first = text;
      break;
    }
  if (first != nullptr)
    for (TText* text : Texts)
      if (text->GetId() != first->GetId()) text->SetEditReady(0);
}

// Handles a click at a screen position and rebuilds the selection from the outcome. With exclusive
// at 1, every object hit becomes selected and all others are deselected. Otherwise the click
// toggles what it hits and keeps the rest: if A is selected, B is not, and both lie under the
// point, only B is selected afterwards.
void TSchPlanarSystem::ClickSelect(TSchPlanarSystem& selection, std::uint8_t mode, std::uint8_t exclusive,
                                   std::int32_t x, std::int32_t y, std::uint8_t draw) {
  // Leaves before any list is cleared, so without a view the former selection stays as it was.
  if (View == nullptr) return;
  const TPoint p = ClickToWorld(*View, x, y);
  VisitKinds(kClickOrder, [&](const auto& list) {
    auto& chosen = ListOf(selection, list);
    // Drops borrowed pointers only; the objects still belong to this system's lists.
    chosen.clear();
    for (auto* object : list) {
      // Sets the flag and adds to the list in one step, so that the two agree. The view needs no
      // test here because the method has already returned without one.
      auto attach = [&] {
        object->SetSelected(1);
        chosen.push_back(object);
        if (draw == 1 && Canvas != nullptr) DrawObject(*object, *Canvas, *View, kModeHatch, 0);
      };
      // Mode 1 ignores the click position: it deselects everything when exclusive is 1 and selects
      // everything otherwise.
      if (mode == 1) {
        if (exclusive == 1)
          object->SetSelected(0);
        else
          attach();
        continue;
      }
      const bool hit = ClickHit(*object, p);
      const bool selected = object->GetSelected() == 1;
      // Objects that stay selected must be attached again, since the list was emptied above;
      // leaving out the last branch would lose them from the selection while their flag remained
      // set.
      if (hit && (exclusive == 1 || !selected))
        attach();
      else if (hit)
        object->SetSelected(0);
      else if (selected && exclusive == 1)
        object->SetSelected(0);
      else if (selected)
        attach();
      // The compile-time test removes the call for the other kinds, so the shared lambda does not
      // require them to have an edit flag.
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*object)>, TText>)
        if (!hit) object->SetEditReady(0);
    }
  });
  // Several texts can lie under one click, so this runs after the visit, when all the selected
  // flags are final.
  KeepOneTextEditReady();
}

// Tests boxes only, so a point beside a slanted line but within its box counts. The visit cannot
// be broken off; once held is set, the remaining objects are passed over without a box test.
bool TSchPlanarSystem::AnyBoxHolds(const TPoint& point) const {
  bool held = false;
  VisitKinds(kListOrder, [&](const auto& list) {
    for (const auto* object : list)
      if (!held && InBox(BoxOf(*object), point)) held = true;
  });
  return held;
}

// Takes at most one object of each kind, the first hit in list order, so one pick can yield up to
// nine objects. The selected flags of all other objects stay as they were, so a caller that wants
// the pick alone must deselect beforehand.
void TSchPlanarSystem::PickAt(TSchPlanarSystem& selection, std::int32_t x, std::int32_t y) {
  if (View == nullptr) return;
  const TPoint p = ClickToWorld(*View, x, y);
  VisitKinds(kPickOrder, [&](const auto& list) {
    auto& chosen = ListOf(selection, list);
    chosen.clear();
    for (auto* object : list) {
      if (!PickHit(*object, p)) continue;
      object->SetSelected(1);
      chosen.push_back(object);
      if (Canvas != nullptr) DrawObject(*object, *Canvas, *View, kModeHatch, 0);
      // Ends the search in this kind's list only; the visit goes on with the next kind.
      break;
    }
  });
  KeepOneTextEditReady();
}

// The corners are in world units, so no view is needed except for drawing. Flags stand between the
// coordinates in the parameter list, and swapped arguments would still compile. Edges must be
// given with left below right and bottom below top, or no box counts as inside.
void TSchPlanarSystem::AreaSelect(TSchPlanarSystem& selection, std::int32_t left, std::uint8_t select,
                                  std::uint8_t inside, std::int32_t bottom, std::int32_t right, std::int32_t top) {
  VisitKinds(kPickOrder, [&](const auto& list) {
    auto& chosen = ListOf(selection, list);
    chosen.clear();
    for (auto* object : list) {
      const TRect b = BoxOf(*object);
      // All comparisons are strict: for an area from 0 to 100, a box from 0 to 50 touches the edge
      // and is not inside.
      const bool in = left < b.Left && b.Left < right && left < b.Right && b.Right < right && bottom < b.Top &&
                      b.Top < top && bottom < b.Bottom && b.Bottom < top;
      // With inside other than 1 the choice is reversed, and an object that merely crosses the
      // border counts as outside. Such a box gives in = false, which equals the false on the
      // right, so it is affected.
      const bool affected = in == (inside == 1);
      const bool canDraw = Canvas != nullptr && View != nullptr;
      if (affected && select == 1) {
        object->SetSelected(1);
        chosen.push_back(object);
        if (canDraw) DrawObject(*object, *Canvas, *View, kModeHatch, 0);
      } else if (affected) {
        object->SetSelected(0);
        // When deselecting, the affected object is redrawn in normal mode to replace its hatched
        // look, and the next branch keeps the other selected objects in the list.
        if (canDraw) DrawObject(*object, *Canvas, *View, kModeNormal, 0);
      } else if (object->GetSelected() == 1 && select == 0) {
        chosen.push_back(object);
        if (canDraw) DrawObject(*object, *Canvas, *View, kModeHatch, 0);
      }
    }
  });
}

// The mode is stored even when there is nothing to draw on.
void TSchPlanarSystem::DrawAll(std::uint8_t mode, std::uint8_t includeSelected, std::uint8_t textFlag) {
  DrawMode = mode;
  if (Canvas == nullptr || View == nullptr) return;
  VisitKinds(kDrawOrder, [&](const auto& list) {
    for (auto* object : list)
      if (object->GetSelected() == 0 || includeSelected == 1) DrawObject(*object, *Canvas, *View, DrawMode, textFlag);
  });
}

// The flag works in reverse: 1 deselects everything, any other value selects. Deselecting draws
// nothing, and no selection list is updated in either case, so the caller has to handle both.
void TSchPlanarSystem::SelectAll(std::uint8_t flag) {
  VisitKinds(kMoveOrder, [&](const auto& list) {
    for (auto* object : list) {
      if (flag == 1) {
        object->SetSelected(0);
        continue;
      }
      object->SetSelected(1);
      if (Canvas != nullptr && View != nullptr) DrawObject(*object, *Canvas, *View, kModeHatch, 0);
    }
  });
}

// A zero step returns at once and leaves the objects untouched.
void TSchPlanarSystem::MoveBy(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return;
  VisitKinds(kMoveOrder, [&](const auto& list) {
    for (auto* object : list) object->MoveBy(dx, dy);
  });
}

// All objects share one centre, so the drawing turns as a whole and not each object about itself.
void TSchPlanarSystem::Rotate(const TPoint& center, std::int32_t angle) {
  VisitKinds(kMoveOrder, [&](const auto& list) {
    for (auto* object : list) object->Rotate(center, angle);
  });
}

void TSchPlanarSystem::Flip(const TPoint& center, std::uint8_t mode) {
  VisitKinds(kMoveOrder, [&](const auto& list) {
    for (auto* object : list) object->Flip(center, mode);
  });
}

// An empty system gives a rectangle of zeros.
void TSchPlanarSystem::GetBoundRect(TRect& rect) const {
  bool any = false;
  TRect box{0, 0, 0, 0};
  VisitKinds(kBoxOrder, [&](const auto& list) {
    for (const auto* object : list) {
      const TRect b = BoxOf(*object);
      // The first box is taken as it is. Uniting it with the initial zeros would stretch the
      // result to the origin: a single box from 100 to 200 would become 0 to 200.
      box = any ? UniteRects(box, b) : b;
      any = true;
    }
  });
  rect = box;
}

// Adds one result per matching text, in list order, after whatever the results already hold.
void TSchPlanarSystem::FindText(std::string_view search, std::uint8_t exact, std::int32_t secondaryNo,
                                std::int32_t documentIndex, TFindTextsys& results) const {
  // Only the first 255 bytes of the search text count; cutting the view copies nothing and accepts
  // shorter texts unchanged.
  const TTextSearch rule{search.substr(0, 255), exact == 1 ? std::uint8_t{1} : std::uint8_t{0}, false};
  // One record serves all matches: the kind, secondary number and document index are set once, and
  // only the object id changes from match to match.
  TFoundText record;
  record.SetKind(16);
  record.SetSecondaryNo(secondaryNo);
  record.SetDocumentIndex(documentIndex);
  for (const TText* text : Texts) {
    if (!rule.Matches(text->GetText())) continue;
    record.SetObjectId(text->GetId());
    results.Add(&record);
  }
}

}  // namespace schematic
