#pragma once
// Roots of every board graphic primitive and of the copper shapes built on
// them: identity, layer, selection and lock state, net, Gerber aperture, two
// marks of other passes and the cached bounding box. Coordinates and widths are
// int32 in 1/10000 mil.

#include <cstdint>

#include "geometry/GeoTypes.h"

namespace board {

// Two shapes of one kind stand for the same shape when NetID and Id are equal.
class TBasePCBShape {
 public:
  TBasePCBShape();

  // Id 0, not selected, layer 1, not locked, no net, aperture 0, both marks 0.
  // The box is kept.
  void Reset();

  // Each stores its argument only when it differs; none checks it.
  void SetId(std::int32_t value);
  void SetSelected(std::uint8_t value);
  void SetLayer(std::int32_t code);
  void SetLocked(std::uint8_t value);
  void SetNetID(std::int32_t value);
  void SetApertureCode(std::int32_t value);
  void SetMarked(std::uint8_t value);
  void SetErrorMark(std::uint8_t value);

  std::int32_t GetId() const { return Id; }
  std::uint8_t GetSelected() const { return Selected; }
  std::int32_t GetLayer() const { return Layer; }
  std::uint8_t GetLocked() const { return Locked; }
  std::int32_t GetNetID() const { return NetID; }
  std::int32_t GetApertureCode() const { return ApertureCode; }
  std::uint8_t GetMarked() const { return Marked; }
  std::uint8_t GetErrorMark() const { return ErrorMark; }
  // The box of the outline as last computed by the shape's kind; Top is the larger y.
  const TRect& GetBox() const { return Box; }

  // Layer code 1..48.
  bool IsOnCopperLayer() const;

  // Copies everything but Selected: a copy keeps its own selection state.
  // Nothing for nil.
  void Assign(const TBasePCBShape* source);

 protected:
  std::int32_t Id = 0;          // per kind within its container; handed out by the container
  std::uint8_t Selected = 0;
  std::int32_t Layer = 1;       // layer code 1..73
  std::uint8_t Locked = 0;
  std::int32_t NetID = 0;       // 0 = no net
  std::int32_t ApertureCode = 0;  // D-code set by the Gerber writer
  std::uint8_t Marked = 0;      // transient mark of passes over many shapes
  std::uint8_t ErrorMark = 0;   // 1 = at fault in a design-rule check
  TRect Box{0, 0, 0, 0};        // recomputed by each kind's outline update
};

// Root of the arc and the line: adds the line width.
class TLinePCBShape : public TBasePCBShape {
 public:
  static constexpr std::int32_t kDefaultWidth = 100000;  // 10 mil

  TLinePCBShape();

  void ResetWidth();
  void SetWidth(std::int32_t value);
  std::int32_t GetWidth() const { return Width; }

  // The base part, then the width. Nothing for nil.
  void Assign(const TLinePCBShape* source);

 protected:
  std::int32_t Width = kDefaultWidth;
};

}  // namespace board
