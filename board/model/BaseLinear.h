#pragma once
// The parts of the linear dimension and their layout: two extension lines from
// the measured points to the dimension line, two arrow heads and the value text.

#include <cstdint>

#include "board/model/Arrow.h"
#include "board/model/DataLinear.h"
#include "board/model/PCBLine.h"
#include "geometry/GeoTypes.h"

namespace board {

// Where the line through p in the direction whose tangent is t meets the line
// through `location` perpendicular to it, worked out in whole mils (p and the
// location rounded to mils first) and given back in coordinate units.
TPoint GetLinearFootOnMilGrid(const TPoint& p, const TPoint& location, double t);
// The tangent of `degrees`, held as a double.
double GetLinearFootTangent(platform::Extended degrees);
// The text anchor moved back by the diagonal of a text box of width w and height
// h (w > 0): by g = h / sin θ, θ = arctan(h / w), in the direction φ = `degrees`
// (in radians) − θ. A box of no height moves back by its width, the diagonal's
// length, where h / sin θ has no value.
TPoint MoveAnchorBackByDiagonal(const TPoint& anchor, std::int32_t w, std::int32_t h, platform::Extended degrees);

class TBaseLinear : public TDataLinear {
 public:
  TBaseLinear() = default;  // the parts keep their own defaults until AssignData or the setters

  // Extension lines from the stored points and angle, then the dimension line,
  // the value and the arrows.
  void Update();

  // Store, and Update when the value changed.
  void SetArrowLength(std::int32_t value);
  void SetAngle(std::int32_t value);
  void SetLocation(const TPoint& point);
  void SetPoint1(const TPoint& point);
  void SetPoint2(const TPoint& point);

  // Store and hand to the parts; no Update.
  void SetExtensionLineWidth(std::int32_t value);  // both extension lines
  void SetArrowLineWidth(std::int32_t value);      // both arrows' Width
  void SetArrowSize(std::int32_t value);           // both arrows' Size (which redoes the heads)
  void SetLayer(std::uint16_t value);              // text, arrows, lines
  void SetLocked(std::uint8_t value);              // text and lines; the arrows have no lock
  void SetArrowFlag(std::uint8_t value);           // both arrows
  void SetSelected(std::uint8_t value);            // when changed: text, lines, arrows

  TPoint GetArrow1Tip() const { return Arrow1.GetTip(); }
  TPoint GetArrow2Tip() const { return Arrow2.GetTip(); }
  const TPCBLine& GetExtensionLine1() const { return ExtensionLine1; }
  const TPCBLine& GetExtensionLine2() const { return ExtensionLine2; }
  const TArrow& GetArrow1() const { return Arrow1; }
  const TArrow& GetArrow2() const { return Arrow2; }

  // Assign, then the widths, size, layer, lock and ArrowFlag through the setters
  // so the parts follow, then Update. Nothing for nil.
  void AssignData(const TDataLinear* source);
  // Assign, both arrows and both lines, then Update. Nothing for nil.
  void AssignAll(const TBaseLinear* source);
  void Swap(TBaseLinear* other) { SwapDimensions(*this, other); }

 protected:
  TPCBLine ExtensionLine1;
  TPCBLine ExtensionLine2;
  TArrow Arrow1;
  TArrow Arrow2;

 private:
  void UpdateExtensionLines();
  void UpdateDimensionLine();
};

}  // namespace board
