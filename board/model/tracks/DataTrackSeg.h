#pragma once
// Stored fields of a track segment: a straight or arc piece of copper on one
// copper layer, with a teardrop record for each end that the segment owns for its
// whole life. An arc runs counter-clockwise from StartPoint to EndPoint about
// ArcCenter, or from EndPoint to StartPoint when ArcDirection is 1.

#include <cstdint>

#include "board/model/tracks/RuteFig.h"
#include "board/model/tracks/TearDrop.h"

namespace board {

class TDataTrackSeg : public TBaseAloneRuteFig {
 public:
  std::int32_t GetLayer() const { return Layer; }
  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  std::int32_t GetWidth() const { return Width; }
  std::uint8_t GetLocked() const { return Locked; }
  std::uint8_t GetIsArc() const { return IsArc; }
  TPoint GetArcCenter() const { return ArcCenter; }
  std::uint8_t GetArcDirection() const { return ArcDirection; }
  std::int32_t GetRadius() const { return Radius; }
  std::uint8_t GetTearDropAtStart() const { return TearDropAtStart; }
  std::uint8_t GetTearDropAtEnd() const { return TearDropAtEnd; }

  void SetLayer(std::int32_t code) { StoreChanged(Layer, code); }
  void SetWidth(std::int32_t width) { StoreChanged(Width, width); }
  void SetLocked(std::uint8_t flag) { StoreChanged(Locked, flag); }
  void SetIsArc(std::uint8_t flag) { StoreChanged(IsArc, flag); }
  void SetArcDirection(std::uint8_t flag) { StoreChanged(ArcDirection, flag); }
  void SetRadius(std::int32_t r) { StoreChanged(Radius, r); }
  void SetTearDropAtStart(std::uint8_t flag) { StoreChanged(TearDropAtStart, flag); }
  void SetTearDropAtEnd(std::uint8_t flag) { StoreChanged(TearDropAtEnd, flag); }
  void SetStartPoint(TPoint p) { StoreChanged(StartPoint, p); }
  void SetEndPoint(TPoint p) { StoreChanged(EndPoint, p); }
  void SetArcCenter(TPoint p) { StoreChanged(ArcCenter, p); }

  // 1: the start record; any other value: the end record.
  TDataTearDrop* GetTearDrop(std::uint8_t which) { return which == 1 ? &StartTearDrop : &EndTearDrop; }
  const TDataTearDrop* GetTearDrop(std::uint8_t which) const { return which == 1 ? &StartTearDrop : &EndTearDrop; }

  // The stored fields (not Selected) and the contents of both teardrop records.
  // Nothing for nil.
  void Assign(const TDataTrackSeg* source);

 protected:
  std::int32_t Layer = 1;
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
  std::int32_t Width = 100000;  // 10 mil
  std::uint8_t Locked = 0;
  std::uint8_t IsArc = 0;
  TPoint ArcCenter{0, 0};
  std::uint8_t ArcDirection = 0;  // toggled by whatever exchanges the two ends of an arc
  std::int32_t Radius = 0;
  std::uint8_t TearDropAtStart = 0;
  std::uint8_t TearDropAtEnd = 0;
  TDataTearDrop StartTearDrop;
  TDataTearDrop EndTearDrop;
};

}  // namespace board
