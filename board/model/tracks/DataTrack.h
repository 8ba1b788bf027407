#pragma once
// Stored fields of a track, one connection of a net from a start pad to an end pad
// or to a copper shape of the net. Ends are kept as numbers only (a placed pad by
// its pad and component identifiers, a shape by its kind and identifier within
// its kind and net), which is what snapshots and undo records need; the live
// links are TBaseTrack's.

#include <cstdint>

#include "board/model/tracks/RuteFig.h"

namespace board {

// End kinds of a track that ends on a copper shape.
enum TEndShapeKind : std::uint8_t {
  eskNone = 0,
  eskLine = 1,
  eskArc = 2,
  eskCircle = 3,
  eskRectangle = 4,
  eskPolygon = 5,
};

class TDataTrack : public TBaseComplexRuteFig {
 public:
  std::int32_t GetTrackID() const { return TrackID; }
  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  std::uint8_t GetHasStartPad() const { return HasStartPad; }
  std::uint8_t GetHasEndPad() const { return HasEndPad; }
  std::int32_t GetStartPadID() const { return StartPadID; }
  std::int32_t GetEndPadID() const { return EndPadID; }
  std::int32_t GetStartComponentID() const { return StartComponentID; }
  std::int32_t GetEndComponentID() const { return EndComponentID; }
  std::uint32_t GetEndShapeID() const { return EndShapeID; }
  std::uint8_t GetEndShapeKind() const { return EndShapeKind; }

  void SetStartPoint(TPoint p) { StoreChanged(StartPoint, p); }
  void SetEndPoint(TPoint p) { StoreChanged(EndPoint, p); }
  // These store unconditionally and leave HasStartPad and HasEndPad alone.
  void SetStartPadID(std::int32_t id) { StartPadID = id; }
  void SetEndPadID(std::int32_t id) { EndPadID = id; }
  void SetStartComponentID(std::int32_t id) { StartComponentID = id; }
  void SetEndComponentID(std::int32_t id) { EndComponentID = id; }
  void SetEndShapeID(std::uint32_t id) { EndShapeID = id; }
  void SetEndShapeKind(std::uint8_t kind) { EndShapeKind = kind; }

  // Every stored field (not Selected). Nothing for nil.
  void Assign(const TDataTrack* source) {
    if (source == nullptr) return;
    TBaseComplexRuteFig::Assign(source);
    TrackID = source->TrackID;
    StartPoint = source->StartPoint;
    EndPoint = source->EndPoint;
    HasStartPad = source->HasStartPad;
    HasEndPad = source->HasEndPad;
    StartPadID = source->StartPadID;
    EndPadID = source->EndPadID;
    StartComponentID = source->StartComponentID;
    EndComponentID = source->EndComponentID;
    EndShapeID = source->EndShapeID;
    EndShapeKind = source->EndShapeKind;
  }

 protected:
  std::int32_t TrackID = 0;  // within the net
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
  std::uint8_t HasStartPad = 0;
  std::uint8_t HasEndPad = 0;
  std::int32_t StartPadID = 0;
  std::int32_t EndPadID = 0;
  std::int32_t StartComponentID = 0;
  std::int32_t EndComponentID = 0;
  std::uint32_t EndShapeID = 0;  // identifier of the end shape within its kind and net
  std::uint8_t EndShapeKind = eskNone;
};

}  // namespace board
