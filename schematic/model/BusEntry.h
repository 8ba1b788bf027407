#pragma once
// The short slanted stub that joins a wire to a bus: a line whose two ends each carry
// a hot-spot mark, a hidden connection node and what the end was attached to when it
// was placed. The editor keeps the offset from start to end so that dragging one end
// carries the other.

#include <cstdint>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/Attachment.h"
#include "schematic/model/BaseShape.h"
#include "schematic/model/Junction.h"

namespace schematic {

class TSchPCBView;

class TBaseBusEntry : public TBaseShape {
 public:
  // No defaults: both points (0, 0), colour 0, width index 0 until Init.
  TBaseBusEntry() = default;
  // Colour $800000, width index 1, from (0, 0) to (1000000, -1000000).
  void Init();

  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  platform::TColor GetColor() const { return Color; }
  std::uint8_t GetLineWidth() const { return LineWidth; }
  void SetStartPoint(const TPoint& point) { StartPoint = point; }
  void SetEndPoint(const TPoint& point) { EndPoint = point; }
  void SetColor(platform::TColor value) { Color = value; }
  void SetLineWidth(std::uint8_t value) { LineWidth = value; }

  // Visible flag, both points, colour and width index. Nothing for nil.
  void Assign(const TBaseBusEntry* source);

 protected:
  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
  platform::TColor Color = 0;
  std::uint8_t LineWidth = 0;  // index into the graphic line widths
};

class TBusEntry : public TBaseBusEntry {
 public:
  // Both nodes owner kind 2 and still visible; no defaults until Init.
  TBusEntry();
  // The base's Init; marks and nodes to their ends, nodes hidden; the offset refreshed.
  void Init();

  // The base point, then that end's node and mark.
  void SetStartPoint(const TPoint& point);
  void SetEndPoint(const TPoint& point);
  std::uint8_t GetStartConnected() const { return StartConnected; }
  std::uint8_t GetEndConnected() const { return EndConnected; }
  // Passed on to that end's mark.
  void SetStartConnected(std::uint8_t value);
  void SetEndConnected(std::uint8_t value);

  std::uint8_t GetStartAttachKind() const { return StartAttach.Kind; }
  std::int32_t GetStartAttachSubId() const { return StartAttach.SubId; }
  std::int32_t GetStartAttachOwnerId() const { return StartAttach.OwnerId; }
  std::uint8_t GetEndAttachKind() const { return EndAttach.Kind; }
  std::int32_t GetEndAttachSubId() const { return EndAttach.SubId; }
  std::int32_t GetEndAttachOwnerId() const { return EndAttach.OwnerId; }
  void SetStartAttachKind(std::uint8_t value) { StartAttach.Kind = value; }
  void SetStartAttachSubId(std::int32_t value) { StartAttach.SubId = value; }
  void SetStartAttachOwnerId(std::int32_t value) { StartAttach.OwnerId = value; }
  void SetEndAttachKind(std::uint8_t value) { EndAttach.Kind = value; }
  void SetEndAttachSubId(std::int32_t value) { EndAttach.SubId = value; }
  void SetEndAttachOwnerId(std::int32_t value) { EndAttach.OwnerId = value; }
  std::uint8_t GetVisited() const { return Visited; }
  void SetVisited(std::uint8_t value) { Visited = value; }
  TPoint GetOffset() const { return OffsetStep; }
  const TElecMark& GetStartMark() const { return StartMark; }
  const TElecMark& GetEndMark() const { return EndMark; }
  const TJunction& GetStartNode() const { return StartNode; }
  TJunction& GetStartNode() { return StartNode; }
  const TJunction& GetEndNode() const { return EndNode; }
  TJunction& GetEndNode() { return EndNode; }

  // Offset := end - start.
  void UpdateOffset();
  // Start := end - offset.
  void MoveStartToOffset();
  // End := start + offset.
  void MoveEndToOffset();

  // The base's fields, then the offset, flags, marks, attachments, visited mark and nodes.
  void Assign(const TBusEntry* source);
  void Exchange(TBusEntry& other) { ExchangeShapes(*this, other); }
  // The two ends' box grown by 600000; the marks are not in it.
  TRect GetBoundRect() const;
  // The band of the line's width grown by the tolerance alone.
  bool HitTest(const TPoint& point, std::int32_t tolerance) const;
  // Kinds 1, 2, 6, 41, 43, 46, 47, 48: the start first, then the end (end number 1 or 2).
  bool Snap(TPoint& point, std::int32_t& endNumber, std::uint8_t kind, std::uint8_t snapFlag,
            std::int32_t distance) const;
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t startConnection,
            std::uint8_t endConnection, std::uint8_t mode) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Both ends through RotatePoint; the offset refreshed.
  void Rotate(const TPoint& center, std::int32_t angle);

 private:
  TPoint OffsetStep{0, 0};  // end minus start
  std::uint8_t StartConnected = 0;
  TElecMark StartMark;
  std::uint8_t EndConnected = 0;
  TElecMark EndMark;
  TAttachment StartAttach;
  TAttachment EndAttach;
  std::uint8_t Visited = 0;
  TJunction StartNode;
  TJunction EndNode;
};

}  // namespace schematic
