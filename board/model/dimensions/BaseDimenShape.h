#pragma once
// Root of the twelve dimension kinds (`TBaseDimenShape`) and what the kinds
// share: the direction and number rules of their layout, the font kind of a
// value text, the drawing arguments of their parts, box union, the hit test of
// one part outline, rubber-band selection and the swap of two dimensions.
//
// Points are int32 in 1/10000 mil (10000 make a mil, 393700 a millimetre);
// stored angles are int32 in 1/10000 degree. Geometry is carried in Extended
// and turned into radians with the full pi (kShapePi), never the geometry
// library's shorter one.
//
// Every kind is a chain Data -> Base -> plain. The plain class of a kind offers:
//   void Update();
//   template <class List> void SelectInBox(List&, const TRect& box, uint8 inside, uint8 mode);
//   void GetPartOutline(int32 part, std::vector<TPoint>& points) const;  (parts 1..count)
//   bool HitTest(const TPoint& point, int32 distance) const;
//   TRect GetBox();
//   void UpdateOutline(platform::Canvas* canvas, const TSchPCBView* view);
//   void CollectLines(std::vector<std::unique_ptr<TExtendPolygon>>& list) const;
//   void MoveBy(int32 dx, int32 dy);  void Rotate(int32 cx, int32 cy, double degrees);
//   void Draw(uint8 target, uint8 direct);  void RefreshScreenArea(int32 clientHeight);
// and its Base class AssignData, AssignAll and Swap.

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/ModelHelpers.h"
#include "board/model/shapes/PCBShapeProtocol.h"
#include "geometry/GeoTypes.h"
#include "platform/Numerics.h"

namespace platform {
class Canvas;
}

namespace board {

class TPCBText;
class TSchPCBView;

inline constexpr std::int32_t kUnitsPerMil = 10000;
inline constexpr std::int32_t kUnitsPerMillimetre = 393700;

// Unit byte of the length kinds. Only millimetres change the number; inches,
// centimetres and automatic show mils.
enum : std::uint8_t {
  kDimUnitMil = 0,
  kDimUnitMillimetre = 1,
  kDimUnitInch = 2,
  kDimUnitCentimetre = 3,
  kDimUnitAutomatic = 4,
};

// Font kinds of a value text, told apart by the font name (letter case ignored).
inline constexpr const char* kDimensionFontNames[3] = {"Times New Roman", "Ms Sans Serif", "Ms Serif"};

class TBaseDimenShape {
 public:
  TBaseDimenShape() = default;

  std::int32_t GetId() const { return Id; }
  std::uint8_t GetSelected() const { return Selected; }
  std::uint8_t GetLocked() const { return Locked; }
  std::uint16_t GetLayer() const { return Layer; }
  std::uint8_t GetArrowFlag() const { return ArrowFlag; }
  std::uint8_t GetUnit() const { return Unit; }

  // Each stores a changed value and does nothing else; the kinds have setters of
  // the same names that also hand the value to their parts.
  void SetId(std::int32_t value);
  void SetSelected(std::uint8_t value);
  void SetLocked(std::uint8_t value);
  void SetLayer(std::uint16_t value);
  void SetArrowFlag(std::uint8_t value);
  void SetUnit(std::uint8_t value);

  // Id, Layer, ArrowFlag, Unit and Locked from a dimension of any kind; Selected
  // is kept. Nothing for nil.
  void Assign(const TBaseDimenShape* source);

 protected:
  std::int32_t Id = 0;          // within its kind; handed out by the dimension system
  std::uint8_t Selected = 0;
  std::uint8_t Locked = 0;
  std::uint16_t Layer = 1;      // layer code 1..73
  std::uint8_t ArrowFlag = 1;   // copied into every arrow head; click selection takes only 1
  std::uint8_t Unit = 0;        // display unit, or the value text's style (per kind)
};

// Degrees to radians with the full pi.
platform::Extended DimensionDegToRad(platform::Extended degrees);
// P + d·dir(a): (P.x + Round(d·cos a), P.y + Round(d·sin a)), each component
// rounded on its own; a in degrees counter-clockwise from +x.
TPoint DimensionOffsetPoint(const TPoint& p, platform::Extended distance, platform::Extended degrees);

// p turned about (cx, cy) by `degrees` (RotatePoint).
TPoint TurnedDimensionPoint(const TPoint& p, std::int32_t cx, std::int32_t cy, double degrees);
// A point stored as two fields moved in place (OffsetShapePoint) or turned in place.
void MoveDimensionPoint(std::int32_t& x, std::int32_t& y, std::int32_t dx, std::int32_t dy);
void TurnDimensionPoint(std::int32_t& x, std::int32_t& y, std::int32_t cx, std::int32_t cy, double degrees);

// A length in coordinate units as the number shown: divided by 393700 for
// millimetres (Unit 1), by 10000 (mils) for every other unit byte.
platform::Extended DimensionLengthValue(platform::Extended length, std::uint8_t unit);
// The value with `precision` decimals ("%.<precision>f"; precision 0 shows none).
std::string FormatDimensionValue(platform::Extended value, std::uint8_t precision);

// 0 "Times New Roman", 1 "Ms Sans Serif", 2 "Ms Serif" from the text's font name;
// 0 for any other name and for no text.
std::uint8_t GetTextFontKind(const TPCBText* text);
// Gives the text the font name of kind 0..2; nothing when the kind is already
// the text's, for no text, or for any other kind.
void SetTextFontKind(TPCBText* text, std::uint8_t kind);

// Drawing arguments of every part: `target` (1 = back buffer) passed through,
// Force 1, display mode 0, no offset, rotation or flip, not ghosted, AltColour
// red with UseAlt 0 so the layer or selection colour applies.
TShapeDrawArgs DimensionDrawArgs(std::uint8_t target);

// box = union of box and other (ConnectRect mode 0).
void ConnectDimensionBox(TRect& box, const TRect& other);

// The box of what drawing a dimension can cover, for redrawing the area it
// takes or leaves: GetBox, or GetDrawnBox for the kinds whose GetBox leaves a
// drawn part out (the leader's label, the centre mark's line ends).
template <class D>
TRect DimensionDrawnBox(D& dimension) {
  if constexpr (requires { dimension.GetDrawnBox(); })
    return dimension.GetDrawnBox();
  else
    return dimension.GetBox();
}

// The four-corner outline widened by distance holds the point. False for an
// outline of fewer than four points (never built).
bool HitTestDimensionPart(const std::vector<TPoint>& outline, const TPoint& point, std::int32_t distance);

// Parts 1..partCount of a plain dimension in order; the first hit answers true.
template <class Dimension>
bool HitTestDimensionParts(const Dimension& dimension, std::int32_t partCount, const TPoint& point,
                           std::int32_t distance) {
  std::vector<TPoint> outline;
  for (std::int32_t part = 1; part <= partCount; ++part) {
    outline.clear();
    dimension.GetPartOutline(part, outline);
    if (HitTestDimensionPart(outline, point, distance)) return true;
  }
  return false;
}

// Long strings that Assign copies only when the source's is not empty.
inline void AssignNonEmptyText(std::string& destination, const std::string& source) {
  if (!source.empty()) destination = source;
}

// Rubber-band selection of a plain dimension whose box is `dimensionBox`. It
// matches when `box` holds it wholly (edges included) for inside 1, and when it
// does not for any other value. Mode 1: a match is selected (and redrawn when it
// was not) and appended to the list, selected before or not; any other selected
// dimension is deselected. Any other mode: a selected match is deselected.
// Selecting or deselecting redraws into the back buffer and refreshes its area.
bool IsDimensionBoxInside(const TRect& box, const TRect& dimensionBox);
template <class Dimension, class List>
void SelectDimensionInBox(Dimension& dimension, List& list, const TRect& dimensionBox, const TRect& box,
                          std::uint8_t inside, std::uint8_t mode) {
  const bool in = IsDimensionBoxInside(box, dimensionBox);
  const bool matches = inside == 1 ? in : !in;
  auto show = [&dimension](std::uint8_t state) {
    dimension.SetSelected(state);
    dimension.Draw(1, 0);
    dimension.RefreshScreenArea(GetCurrentClientHeight());
  };
  if (mode == 1) {
    if (matches) {
      if (dimension.GetSelected() == 0) show(1);
      list.push_back(&dimension);
    } else if (dimension.GetSelected() != 0) {
      show(0);
    }
  } else if (matches && dimension.GetSelected() != 0) {
    show(0);
  }
}

// Swaps the whole contents of two Base objects of one kind through a temporary
// (AssignAll three times). Nothing for nil.
template <class Base>
void SwapDimensions(Base& dimension, Base* other) {
  if (other == nullptr) return;
  Base temporary;
  temporary.AssignAll(other);
  other->AssignAll(&dimension);
  dimension.AssignAll(&temporary);
}

// Measures the value text on the canvas, lays the dimension out again about the
// measured extents and rebuilds its outlines, so that the text stands where its
// measured size puts it rather than where the previous size did. A kind without
// a layout of its own (datum, baseline) is only measured; the centre mark has
// no text.
template <class D>
void MeasureAndLayOut(D& d, platform::Canvas* canvas, const TSchPCBView* view) {
  if constexpr (requires { d.UpdateOutline(canvas, view); }) {
    d.UpdateOutline(canvas, view);
    if constexpr (requires { d.Update(); }) {
      d.Update();
      d.UpdateOutline(canvas, view);
    }
  } else {
    d.UpdateOutline();
  }
}

}  // namespace board
