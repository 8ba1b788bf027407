#pragma once
// The seven kinds of object of a footprint as the frame's edits walk them: a pad
// list and six primitive lists, visited in the order an edit asks for, with the
// undo record, box, copy and delete of each kind. Internal to the frame's sources.

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "geometry/GeoBasic.h"
#include "libraries/footprint/model/CommandManger.h"

namespace fotrel::frame_kinds {

enum class TKind : std::uint8_t { Pad, Line, Arc, Rectangle, Polygon, Text, Circle };

template <class Container>
std::int32_t CountOf(const Container& c, TKind kind) {
  switch (kind) {
    case TKind::Pad: return c.GetPadCount();
    case TKind::Line: return c.GetLineCount();
    case TKind::Arc: return c.GetArcCount();
    case TKind::Rectangle: return c.GetRectangleCount();
    case TKind::Polygon: return c.GetPolygonCount();
    case TKind::Text: return c.GetTextCount();
    case TKind::Circle: return c.GetCircleCount();
  }
  return 0;
}

// The object at a position of the kind's list, given to f.
template <class Container, class F>
void VisitOne(Container& c, TKind kind, std::int32_t i, F&& f) {
  switch (kind) {
    case TKind::Pad: f(c.GetPad(i)); break;
    case TKind::Line: f(c.GetLine(i)); break;
    case TKind::Arc: f(c.GetArc(i)); break;
    case TKind::Rectangle: f(c.GetRectangle(i)); break;
    case TKind::Polygon: f(c.GetPolygon(i)); break;
    case TKind::Text: f(c.GetText(i)); break;
    case TKind::Circle: f(c.GetCircle(i)); break;
  }
}

// Every object of the kind, first to last.
template <class Container, class F>
void VisitKind(Container& c, TKind kind, F&& f) {
  const std::int32_t count = CountOf(c, kind);
  for (std::int32_t i = 0; i < count; ++i) VisitOne(c, kind, i, f);
}

template <class Container>
void RemoveAt(Container& c, TKind kind, std::int32_t i) {
  switch (kind) {
    case TKind::Pad: c.RemovePadAt(i); break;
    case TKind::Line: c.RemoveLineAt(i); break;
    case TKind::Arc: c.RemoveArcAt(i); break;
    case TKind::Rectangle: c.RemoveRectangleAt(i); break;
    case TKind::Polygon: c.RemovePolygonAt(i); break;
    case TKind::Text: c.RemoveTextAt(i); break;
    case TKind::Circle: c.RemoveCircleAt(i); break;
  }
}

// The box of an object in world units as the frame's edits see it: a pad's pad
// box, an arc's extent widened by half its width, a text's four corners, the
// stored box of the other kinds. Sides in any order; false without one.
inline bool ObjectBox(const board::TPad& pad, TRect& box) { return pad.GetBox(0, 0, 0, 0, box); }
inline bool ObjectBox(const board::TPCBArc& arc, TRect& box) {
  box = arc.GetBoundRect();
  return true;
}
inline bool ObjectBox(const board::TPCBText& text, TRect& box) {
  const auto corners = text.GetCorners();
  box = {corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
  for (const TPoint& p : corners)
    box = {std::min(box.Left, p.X), std::max(box.Top, p.Y), std::max(box.Right, p.X), std::min(box.Bottom, p.Y)};
  return true;
}
template <class Shape>
bool ObjectBox(const Shape& shape, TRect& box) {
  box = shape.GetBox();
  return true;
}

// How far a pad reaches about its location in any direction: its pad stack's
// offset and half its largest shape or hole.
inline std::int64_t PadReach(const board::TPad& pad) {
  const board::TPadModule* stack = pad.GetPadModule();
  if (stack == nullptr) return 0;
  std::int64_t largest = std::max(stack->GetHoleSize(), stack->GetHoleYSize());
  for (std::int32_t k = 0; k < stack->GetPanCount(); ++k)
    if (const board::TPan* pan = stack->GetPan(k))
      largest = std::max<std::int64_t>(largest, std::max(pan->GetXSize(), pan->GetYSize()));
  return std::abs(std::int64_t{stack->GetOffsetX()}) + std::abs(std::int64_t{stack->GetOffsetY()}) + (largest + 1) / 2;
}

// The radius from `centre` through `point`, held where the figure, reaching `beyond`
// farther out, would pass the coordinate range (a point far in the margin).
inline std::int32_t RadiusInWorld(TPoint centre, TPoint point, std::int64_t beyond) {
  const std::int64_t room = std::max<std::int64_t>(
      0, std::int64_t{std::numeric_limits<std::int32_t>::max()} - beyond -
             std::max(std::abs(std::int64_t{centre.X}), std::abs(std::int64_t{centre.Y})));
  const double d = std::hypot(static_cast<double>(std::int64_t{point.X} - centre.X),
                              static_cast<double>(std::int64_t{point.Y} - centre.Y));
  return d <= static_cast<double>(room) ? GetDistance(centre.X, centre.Y, point.X, point.Y) : static_cast<std::int32_t>(room);
}

// The point held `reach` inside the coordinate range on each axis.
inline TPoint PointInWorld(TPoint p, std::int64_t reach) {
  const std::int64_t edge = std::max<std::int64_t>(0, std::int64_t{std::numeric_limits<std::int32_t>::max()} - reach);
  return {static_cast<std::int32_t>(std::clamp<std::int64_t>(p.X, -edge, edge)),
          static_cast<std::int32_t>(std::clamp<std::int64_t>(p.Y, -edge, edge))};
}

// Left <= Right, Bottom <= Top (world y grows upward).
inline TRect Normalized(const TRect& r) {
  return {std::min(r.Left, r.Right), std::max(r.Top, r.Bottom), std::max(r.Left, r.Right), std::min(r.Top, r.Bottom)};
}

// The undo records by the object's class.
#define FOTREL_FRAME_RECORDS(Kind, Class, Code)                                                              \
  inline void RecordAdded(TCommandManger& log, const Class* o, std::int32_t group) {                         \
    log.Record##Kind##Added(o, group);                                                                       \
  }                                                                                                          \
  inline void RecordDeleted(TCommandManger& log, const Class* o, std::int32_t group) {                       \
    log.Record##Kind##Deleted(o, group);                                                                     \
  }                                                                                                          \
  inline void RecordModified(TCommandManger& log, const Class* o, std::int32_t group) {                      \
    log.Record##Kind##Modified(o, group);                                                                    \
  }                                                                                                          \
  inline void RecordMoved(TCommandManger& log, const Class* o, std::int32_t dx, std::int32_t dy,             \
                          std::int32_t group) {                                                              \
    log.Record##Kind##Moved(o, dx, group, dy);                                                               \
  }                                                                                                          \
  inline void RecordRotated(TCommandManger& log, const Class* o, TPoint centre, double angle,                \
                            std::int32_t group) {                                                            \
    log.Record##Kind##Rotated(o, centre.X, group, angle, centre.Y);                                          \
  }
FOTREL_COMMAND_KINDS(FOTREL_FRAME_RECORDS)
#undef FOTREL_FRAME_RECORDS

// Deleting from the footprint by identifier.
inline void DeleteById(board::TFootprint& f, const board::TPad*, std::int32_t id) { f.DeletePadById(id); }
inline void DeleteById(board::TFootprint& f, const board::TPCBLine*, std::int32_t id) { f.DeleteLineById(id); }
inline void DeleteById(board::TFootprint& f, const board::TPCBArc*, std::int32_t id) { f.DeleteArcById(id); }
inline void DeleteById(board::TFootprint& f, const board::TPCBRectangle*, std::int32_t id) {
  f.DeleteRectangleById(id);
}
inline void DeleteById(board::TFootprint& f, const board::TPCBPolygon*, std::int32_t id) { f.DeletePolygonById(id); }
inline void DeleteById(board::TFootprint& f, const board::TPCBText*, std::int32_t id) { f.DeleteTextById(id); }
inline void DeleteById(board::TFootprint& f, const board::TPCBCircle*, std::int32_t id) { f.DeleteCircleById(id); }

// A copy added to the footprint with the kind's next identifier; the copy
// itself. A pad from another footprint (otherTable 1) brings its pad stack into
// this footprint's table; a pad of this footprint shares its pad stack.
inline board::TPad* AddCopy(board::TFootprint& f, const board::TPad* pad, std::uint8_t otherTable) {
  return otherTable == 1 ? f.AddPadCopy(pad) : f.AddPad(pad);
}
#define FOTREL_FRAME_ADD_COPY(Kind, Class)                                                      \
  inline board::Class* AddCopy(board::TFootprint& f, const board::Class* shape, std::uint8_t) { \
    f.Add##Kind(shape);                                                                         \
    return f.Find##Kind##ById(f.GetLast##Kind##Id());                                           \
  }
FOTREL_FRAME_ADD_COPY(Line, TPCBLine)
FOTREL_FRAME_ADD_COPY(Arc, TPCBArc)
FOTREL_FRAME_ADD_COPY(Rectangle, TPCBRectangle)
FOTREL_FRAME_ADD_COPY(Polygon, TPCBPolygon)
FOTREL_FRAME_ADD_COPY(Text, TPCBText)
FOTREL_FRAME_ADD_COPY(Circle, TPCBCircle)
#undef FOTREL_FRAME_ADD_COPY

}  // namespace fotrel::frame_kinds
