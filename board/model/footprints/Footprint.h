#pragma once
// The editable footprint: TBaseFootprintOf (BaseFootprint.h) with new pads, the
// edits that undo replays by id, moves and turns of the whole footprint, its boxes,
// picking into a selection set, drawing, and the duplicate pad name check.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/footprints/BaseFootprint.h"

namespace board {

// One finding of the library component rule check.
struct TCheckRuleError {
  std::string Message;
  std::string FootprintName;
};

template <TShapeOwnership Ownership>
class TFootprintOf : public TBaseFootprintOf<Ownership> {
 public:
  using Base = TBaseFootprintOf<Ownership>;
  using Selection = TFootprintOf<TShapeOwnership::Refers>;
  using Base::kOwns;

  TFootprintOf() = default;

  // A new pad bound to a new default pad stack of the table (the next id, the first
  // free name of "Standard", "Standard1", ...), numbered with the next pad id,
  // appended and returned. Its edit mode is 3.
  TPad* AddNewPad()
    requires(kOwnsShapes<Ownership>);

  // Swaps all stored fields of the footprint's pad of the given pad's id with that
  // pad, then each binds the pad stack of its new pad-stack id in its own table.
  // Nothing for nil or when no pad has the id.
  void ReplacePad(TPad* pad);
  // Moves the pad of that id by (dx, dy), or by (-dx, -dy) when reverse is 1.
  void MovePadById(std::int32_t id, std::int32_t dx, std::uint8_t reverse, std::int32_t dy);
  // Turns the location of the pad of that id about (cx, cy) by the angle in degrees
  // (its negative when reverse is 1).
  void RotatePadById(std::int32_t id, std::int32_t cx, std::uint8_t reverse, double angle, std::int32_t cy);

  // Per primitive kind, forwarded to the planar system: Replace exchanges the whole
  // state of the member of the object's id with the object; MoveById moves the
  // member by (dx, dy), undone when reverse is 1, with the angle and point handed on
  // to the planar system's move; RotateById turns it about (cx, cy) by the angle in
  // degrees, negated when reverse is 1.
#define FOOTPRINT_PRIMITIVE_EDITS(Kind, Shape)                                                         \
  void Replace##Kind(Shape* shape) { this->Planar.Exchange##Kind(shape); }                             \
  void Move##Kind##ById(std::int32_t id, std::int32_t dx, std::uint8_t reverse, double angle,          \
                        const TPoint& point, std::int32_t dy) {                                        \
    this->Planar.MoveRotate##Kind(id, dx, dy, point, angle, reverse);                                  \
  }                                                                                                    \
  void Rotate##Kind##ById(std::int32_t id, std::int32_t cx, std::uint8_t reverse, double angle,        \
                          std::int32_t cy) {                                                           \
    this->Planar.Rotate##Kind##ById(id, cx, cy, angle, reverse);                                       \
  }
  FOOTPRINT_PRIMITIVE_EDITS(Text, TPCBText)
  FOOTPRINT_PRIMITIVE_EDITS(Arc, TPCBArc)
  FOOTPRINT_PRIMITIVE_EDITS(Circle, TPCBCircle)
  FOOTPRINT_PRIMITIVE_EDITS(Line, TPCBLine)
  FOOTPRINT_PRIMITIVE_EDITS(Rectangle, TPCBRectangle)
  FOOTPRINT_PRIMITIVE_EDITS(Polygon, TPCBPolygon)
#undef FOOTPRINT_PRIMITIVE_EDITS

  // All pads and primitives by the offset; the stored box moves with them.
  void MoveBy(std::int32_t dx, std::int32_t dy);
  void MovePads(std::int32_t dx, std::int32_t dy);
  void MovePrimitives(std::int32_t dx, std::int32_t dy);
  // All pads (their locations) and primitives about (cx, cy) by the angle in
  // degrees; the stored box is not changed.
  void RotateBy(std::int32_t cx, std::int32_t cy, double angle);
  void RotatePads(std::int32_t cx, std::int32_t cy, double angle);

  // The stored box becomes the union of the primitives' box (only when there is a
  // primitive other than a text; texts count in it when includeTexts is 1) and the
  // pads' boxes. With neither the stored box is left as it was.
  void UpdateBoundingBox(std::uint8_t includeTexts);
  // The box of the pads and of every primitive, texts included. False for a
  // footprint without pads and primitives.
  bool GetBox(TRect& box);
  // The union of the pads' boxes (all shapes of each pad stack); false when no pad
  // has a box.
  bool GetPadsBox(TRect& box) const;
  // The union of the primitives' box (texts included) and the pads' boxes on
  // padLayer (0: all shapes), moved by (dx, dy); false when there is nothing.
  bool GetShiftedBox(std::int32_t dx, std::int32_t dy, std::int32_t padLayer, TRect& box);

  // Rebuilds the selection set's pad list: every pad that has a box decides by its
  // click selection (TPad::SelectAtPoint with select = all, single = replace and
  // the pick distance as clearance) and is redrawn; then the primitive lists are
  // emptied and the planar system picks into them by the same flags. Pads are
  // taken whatever the object filter says.
  void PickAtPoint(Selection& selection, std::uint8_t all, std::uint8_t replace, const TPoint& point,
                   std::int32_t distance);
  // Rubber-band selection: the region is the inside of the box for insideMode 1,
  // its outside for 0; a pad is inside when its box lies wholly inside. A pad in
  // the region is selected and listed (select 1) or deselected (select 0) and
  // redrawn; a selected pad outside it is listed and redrawn when select is 0.
  // Then the planar system does the same for the primitives.
  void PickInBox(Selection& selection, const TRect& box, std::uint8_t select, std::uint8_t insideMode);

  // The free primitives with the arguments, then the pads relative to the origin.
  void Draw(const TPlanarDrawArgs& args, std::uint8_t noHole, std::uint8_t maskMode);
  // Every pad relative to the origin with its own selection flag and designator.
  void DrawPads(std::uint8_t target, std::uint8_t noHole, std::uint8_t maskMode) const;

  // Appends one finding for every later pad whose designator equals an earlier
  // one's ignoring case (each such pair once, the earlier pad taken first), with
  // both locations in the display unit: x and y divided by unitFactor, rounded to
  // three decimals and followed by unitText. Footprints without pads add nothing;
  // the findings list is never emptied.
  void CheckDuplicatePadNames(std::int32_t unitFactor, std::string_view unitText,
                              std::vector<std::unique_ptr<TCheckRuleError>>& findings) const;
};

// A library's, a clipboard's or a wizard's footprint.
using TFootprint = TFootprintOf<TShapeOwnership::Owns>;
// A selection set of the footprint editor: refers to the edited footprint's objects.
using TFootprintSelection = TFootprintOf<TShapeOwnership::Refers>;

extern template class TFootprintOf<TShapeOwnership::Owns>;
extern template class TFootprintOf<TShapeOwnership::Refers>;

}  // namespace board
