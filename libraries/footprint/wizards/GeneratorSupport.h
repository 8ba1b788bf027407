#pragma once
// What the footprint generators share: the rounding of real quotients, 64-bit
// coordinate sums, the outline pen (one template line and one template arc whose
// copies the footprint keeps) and the pad setters every kind calls in its order.
// Internal to the wizard library.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "board/model/footprints/Footprint.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "geometry/GeoTypes.h"
#include "platform/Numerics.h"

namespace fotrel {

class TWizardCompParameter;

namespace wizard {

using board::TFootprint;
using board::TPad;

// Round(numerator / denominator) of the real quotient, halves to even, stored in
// 32 bits (held at the ends of the range).
inline std::int32_t RoundQuotient(std::int64_t numerator, std::int64_t denominator) {
  return platform::ClampToInt32(
      platform::Round(static_cast<platform::Extended>(numerator) / static_cast<platform::Extended>(denominator)));
}
inline std::int32_t RoundHalf(std::int64_t value) { return RoundQuotient(value, 2); }
// A coordinate from a sum or product taken in 64 bits.
inline std::int32_t Coord(std::int64_t value) { return platform::ClampToInt32(value); }
inline TPoint At(std::int64_t x, std::int64_t y) { return {Coord(x), Coord(y)}; }

// Draws the outline of one footprint with lines and arcs of one width, each set on
// a template and added to the footprint as a copy. The templates keep the default
// layer; the wizard's finishing step moves the outline to the overlay.
class TOutlinePen {
 public:
  TOutlinePen(TFootprint& footprint, std::int32_t width);

  // The template's end points, its outline rebuilt, and a copy added.
  void Line(const TPoint& from, const TPoint& to);
  // Lines from each point to the next, and back to the first when closed.
  void Path(std::initializer_list<TPoint> points, bool closed);
  // The template arc's centre moved, then (with radiusPointAtCentre) its radius
  // point set to the centre, then its radius, start and end angle (1/10000
  // degree); a copy is added. The template stays set for the caller to read.
  const board::TPCBArc& Arc(const TPoint& centre, std::int32_t radius, std::int32_t startAngle,
                            std::int32_t endAngle, bool radiusPointAtCentre = false);

 private:
  TFootprint& Footprint;
  board::TPCBLine LineTemplate;
  board::TPCBArc ArcTemplate;
};

// The frame every generator shares: nothing without a footprint; otherwise the
// footprint takes the record's name, its first pad is made (where a new pad
// stands, the origin) and `fill` gets both with an outline pen of the record's
// outline width.
using TFill = std::function<void(TFootprint& footprint, TPad& first, TOutlinePen& pen)>;
void FillFootprint(TFootprint* footprint, const TWizardCompParameter& record, const TFill& fill);

// The pad layer codes of a pad stack: the middle layers, the top and the bottom.
inline constexpr std::int32_t kMiddleLayers = 0;
inline constexpr std::int32_t kTopLayer = 1;
inline constexpr std::int32_t kBottomLayer = 48;
// Keeps the shape kind a pad shape has (a new one is round).
inline constexpr std::uint8_t kKeepShape = 0;

// Both hole sizes: every hole a generator gives is a round drill of that size,
// never a slot made of one size and the pad stack's default for the other.
void SetHole(TPad& pad, std::int32_t size);
// The size (and, unless kKeepShape, the kind) of the pad's shape on the layer;
// nothing when the pad stack has no shape there.
void SetPadShape(TPad& pad, std::int32_t layer, std::int32_t xSize, std::int32_t ySize, std::uint8_t kind);
// The top, bottom and middle shapes from the record's three pad sizes.
void SetLayerShapes(TPad& pad, const TWizardCompParameter& record, std::uint8_t kind);
// Designator and number.
void NamePad(TPad& pad, std::string_view designator, std::int32_t number);
// Binds the pad to an equal pad stack of its footprint when there is one (the
// newest pad's own stack is the last of the table, so no other pad is rebound).
inline void ShareEqualPadModule(TPad& pad) { pad.MergeDuplicateStack(1); }

}  // namespace wizard
}  // namespace fotrel
