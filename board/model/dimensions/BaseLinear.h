#pragma once
// The parts of the linear dimension and their layout: two extension lines from
// the measured points to the dimension line, two arrow heads and the value text.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/dimensions/Arrow.h"
#include "board/model/dimensions/DataLinear.h"
#include "board/model/shapes/PCBLine.h"
#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace board {

class TExtendPolygon;
class TSchPCBView;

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

// p + (dx, dy), each component wrapping to 32 bits as an Integer store does.
TPoint MovedLinearPoint(const TPoint& p, std::int32_t dx, std::int32_t dy);
// The distance between two points, as GetDistance gives it.
std::int32_t LinearPointDistance(const TPoint& a, const TPoint& b);

// What the two linear kinds (TBaseLinear and TBaseLinearDiameter, each a friend)
// do alike with their five parts ExtensionLine1, ExtensionLine2, ValueText,
// Arrow1 and Arrow2: parts 1 and 2 are the lines, 3 the text, 4..6 and 7..9 the
// arrows' shafts and barbs.
class TLinearParts {
 public:
  template <class Linear>
  static void GetPartOutline(const Linear& d, std::int32_t part, std::vector<TPoint>& points) {
    if (part == 1) {
      d.ExtensionLine1.GetOutlinePoints(points);
    } else if (part == 2) {
      d.ExtensionLine2.GetOutlinePoints(points);
    } else if (part == 3) {
      d.ValueText.GetOutlinePoints(points);
    } else if (part >= 4 && part <= 6) {
      d.Arrow1.GetPartOutline(part - 3, points);
    } else if (part >= 7 && part <= 9) {
      d.Arrow2.GetPartOutline(part - 6, points);
    }
  }

  template <class Linear>
  static TRect GetBox(Linear& d) {
    TRect box = d.ExtensionLine1.GetUpdatedBox();
    ConnectDimensionBox(box, d.ExtensionLine2.GetUpdatedBox());
    ConnectDimensionBox(box, d.ValueText.GetShiftedBox(0, 0));
    ConnectDimensionBox(box, d.Arrow1.GetBox());
    ConnectDimensionBox(box, d.Arrow2.GetBox());
    return box;
  }

  template <class Linear>
  static void UpdateOutline(Linear& d, platform::Canvas* canvas, const TSchPCBView* view) {
    d.ExtensionLine1.UpdateOutline();
    d.ExtensionLine2.UpdateOutline();
    d.ValueText.UpdateOutline(canvas, view, 0, 0);
    d.Arrow1.UpdateOutline();
    d.Arrow2.UpdateOutline();
  }

  template <class Linear>
  static void CollectLines(const Linear& d, std::vector<std::unique_ptr<TExtendPolygon>>& list) {
    d.ExtensionLine1.AddSegmentTo(list);
    d.ExtensionLine2.AddSegmentTo(list);
    d.Arrow1.CollectLines(list);
    d.Arrow2.CollectLines(list);
  }

  // The parts only; the stored points are the kind's own.
  template <class Linear>
  static void MoveBy(Linear& d, std::int32_t dx, std::int32_t dy) {
    d.ExtensionLine1.MoveBy(dx, dy);
    d.ExtensionLine2.MoveBy(dx, dy);
    d.ValueText.MoveBy(dx, dy);
    d.Arrow1.MoveBy(dx, dy);
    d.Arrow2.MoveBy(dx, dy);
  }

  template <class Linear>
  static void Rotate(Linear& d, std::int32_t cx, std::int32_t cy, double degrees) {
    d.ExtensionLine1.Rotate(cx, cy, degrees, 0);
    d.ExtensionLine2.Rotate(cx, cy, degrees, 0);
    d.ValueText.Rotate(cx, cy, degrees, 0);
    d.Arrow1.Rotate(cx, cy, degrees);
    d.Arrow2.Rotate(cx, cy, degrees);
  }

  template <class Linear>
  static void RefreshScreenArea(Linear& d, std::int32_t clientHeight) {
    d.ExtensionLine1.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
    d.ExtensionLine2.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
    d.ValueText.RefreshScreenArea(clientHeight, 0, 0, 0, 0);
    d.Arrow1.RefreshScreenArea(clientHeight);
    d.Arrow2.RefreshScreenArea(clientHeight);
  }

  // Each stores the value and hands it to its parts, changed or not.
  template <class Linear>
  static void SetExtensionLineWidth(Linear& d, std::int32_t value) {
    d.ExtensionLineWidth = value;
    d.ExtensionLine1.SetWidth(value);
    d.ExtensionLine2.SetWidth(value);
  }

  template <class Linear>
  static void SetArrowLineWidth(Linear& d, std::int32_t value) {
    d.ArrowLineWidth = value;
    d.Arrow1.SetWidth(value);
    d.Arrow2.SetWidth(value);
  }

  template <class Linear>
  static void SetArrowSize(Linear& d, std::int32_t value) {
    d.ArrowSize = value;
    d.Arrow1.SetSize(value);
    d.Arrow2.SetSize(value);
  }

  template <class Linear>
  static void SetLayer(Linear& d, std::uint16_t value) {
    d.TBaseDimenShape::SetLayer(value);
    d.ValueText.SetLayer(value);
    d.Arrow1.SetLayer(value);
    d.Arrow2.SetLayer(value);
    d.ExtensionLine1.SetLayer(value);
    d.ExtensionLine2.SetLayer(value);
  }
};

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
  friend class TLinearParts;

  TPCBLine ExtensionLine1;
  TPCBLine ExtensionLine2;
  TArrow Arrow1;
  TArrow Arrow2;

 private:
  void UpdateExtensionLines();
  void UpdateDimensionLine();
};

}  // namespace board
