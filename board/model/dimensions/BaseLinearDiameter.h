#pragma once
// The parts of the linear diameter dimension and their layout: the ends of the
// diameter across the extension direction are carried by extension lines to the
// dimension line; two arrow heads and the value text. It may be attached to the
// arc or circle it measures (a circle wins over an arc) and then takes that
// object's centre and radius at every Update.

#include <cstdint>

#include "board/model/dimensions/Arrow.h"
#include "board/model/dimensions/BaseLinear.h"
#include "board/model/dimensions/DataLinearDiameter.h"
#include "board/model/shapes/PCBLine.h"
#include "geometry/GeoTypes.h"

namespace board {

class TPCBArc;
class TPCBCircle;

// Attaching the arc (circle) a diameter or radial dimension measures: kind 1
// (2), or 3 (4) on a copper layer with its net; nil forgets it and sets kind, id
// and net id to 0.
void AttachMeasuredArc(TPCBArc* arc, TPCBArc*& measured, std::uint8_t& kind, std::int32_t& id,
                       std::int32_t& netId);
void AttachMeasuredCircle(TPCBCircle* circle, TPCBCircle*& measured, std::uint8_t& kind, std::int32_t& id,
                          std::int32_t& netId);

class TBaseLinearDiameter : public TDataLinearDiameter {
 public:
  TBaseLinearDiameter() = default;  // the parts with their own defaults, nothing attached

  TPCBArc* GetMeasuredArc() const { return MeasuredArc; }
  TPCBCircle* GetMeasuredCircle() const { return MeasuredCircle; }
  // Attach (not owned) or, for nil, detach; MeasuredKind, MeasuredId and
  // MeasuredNetId follow (kinds 3 and 4 on a copper layer). No Update.
  void SetArc(TPCBArc* arc);
  void SetCircle(TPCBCircle* circle);

  void Update();

  // Store, and Update when the value changed.
  void SetCenter(const TPoint& point);
  void SetLocation(const TPoint& point);
  void SetAngle(std::int32_t value);

  // Store and hand to the parts; no Update.
  void SetArrowSize(std::int32_t value);           // both arrows' Size
  void SetExtensionLineWidth(std::int32_t value);  // both lines
  void SetArrowLineWidth(std::int32_t value);      // both arrows' Width
  void SetLayer(std::uint16_t value);              // text, arrows, lines
  void SetLocked(std::uint8_t value);              // when changed: text and lines
  void SetArrowFlag(std::uint8_t value);           // when changed: both arrows
  void SetSelected(std::uint8_t value);            // when changed: text, arrows, lines

  TPoint GetExtensionLine1Start() const { return ExtensionLine1.GetStartPoint(); }
  TPoint GetExtensionLine1End() const { return ExtensionLine1.GetEndPoint(); }
  TPoint GetExtensionLine2Start() const { return ExtensionLine2.GetStartPoint(); }
  TPoint GetExtensionLine2End() const { return ExtensionLine2.GetEndPoint(); }
  const TPCBLine& GetExtensionLine1() const { return ExtensionLine1; }
  const TPCBLine& GetExtensionLine2() const { return ExtensionLine2; }
  const TArrow& GetArrow1() const { return Arrow1; }
  const TArrow& GetArrow2() const { return Arrow2; }

  // Assign, then size, widths, layer, lock and ArrowFlag through the setters,
  // then Update. Nothing for nil.
  void AssignData(const TDataLinearDiameter* source);
  // Assign, both lines and arrows, the attached objects, then Update. Nothing for nil.
  void AssignAll(const TBaseLinearDiameter* source);
  void Swap(TBaseLinearDiameter* other) { SwapDimensions(*this, other); }

 protected:
  friend class TLinearParts;

  TPCBArc* MeasuredArc = nullptr;        // of the board; not owned
  TPCBCircle* MeasuredCircle = nullptr;  // of the board; not owned
  TPCBLine ExtensionLine1;
  TPCBLine ExtensionLine2;
  TArrow Arrow1;
  TArrow Arrow2;
};

}  // namespace board
