#pragma once
// Wires and buses: polylines of straight segments that join electrical points. Every
// segment owns a hidden connection node at its start point and the polyline one more
// at its far end, so a polyline of n segments has n + 1 nodes for the sheet's
// connection index. Wires and buses differ only in their width table, their default
// width index and the owner kind of their nodes; TSegmentedLine holds what they share.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/GeoTypes.h"
#include "platform/Canvas.h"
#include "schematic/model/BaseShape.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"

namespace schematic {

class TSchPCBView;

// Mode 3 of a wire or bus: the segments dotted.
constexpr std::uint8_t kModeDotted = 3;

// World width of a wire's width index: 10000, 100000, 300000, 500000; 0 beyond 3.
std::int32_t WireWidthValue(std::uint8_t index);
// World width of a bus's width index: 200000, 300000, 500000, 700000; 0 beyond 3.
std::int32_t BusWidthValue(std::uint8_t index);

class TBaseSeg : public TBaseLine {
 public:
  // Both points (0, 0); the node red (255) with the owner kind given.
  explicit TBaseSeg(std::uint8_t ownerKind = TJunction::kOwnerWire);

  const TJunction& GetNode() const { return Node; }
  TJunction& GetNode() { return Node; }
  // The start point; the node follows it.
  void SetStartPoint(const TPoint& point);

  // Visible flag, both points and the node's data. Nothing for nil.
  void Assign(const TBaseSeg* source);
  // The segment's extent joined with the node's box and mark.
  TRect GetBoundRect() const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Both points through RotatePoint (any angle).
  void Rotate(const TPoint& center, std::int32_t angle);
  // Culled. Mode 0 the colour (one more when selected), 1 black and width + extra,
  // 2 aqua, 3 dotted in one more than the pen's present colour; modes 2 and 0 while
  // selected hatch both ends.
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, platform::TColor color, std::int32_t width,
            std::uint8_t mode, std::int32_t extra) const;

 private:
  TJunction Node;  // at the start point
};

class TWireSeg : public TBaseSeg {
 public:
  TWireSeg() : TBaseSeg(TJunction::kOwnerWire) {}
};

class TBusSeg : public TBaseSeg {
 public:
  TBusSeg() : TBaseSeg(TJunction::kOwnerBus) {}
};

// Inside the band of half-width Round(w / 2) along the segment (as far beyond each
// end), grown by w: so round(w / 2) + w from the axis and from the ends.
bool IsPointNearSegment(const TBaseSeg& segment, const TPoint& point, std::int32_t w);
// Snap flag 1: CheckPointInLineOfWidth (moves the point onto an orthogonal segment,
// rounded to the grid). Flag 0: a net label (kind 7) within 300000 of an orthogonal
// segment, other kinds exactly on it; the point is kept. Other flags: false.
bool SnapToSegment(const TBaseSeg& segment, TPoint& point, std::uint8_t kind, std::uint8_t snapFlag,
                   std::int32_t penWidth, std::int32_t grid, std::int32_t distance);

class TSegmentedLine : public TBaseShape {
 public:
  TSegmentedLine(const TSegmentedLine&) = delete;
  TSegmentedLine& operator=(const TSegmentedLine&) = delete;
  ~TSegmentedLine();

  std::uint8_t GetWidth() const { return Width; }
  void SetWidth(std::uint8_t value) { Width = value; }
  platform::TColor GetColor() const { return Color; }
  void SetColor(platform::TColor value) { Color = value; }
  const std::string& GetNetName() const { return NetName; }
  // Kept up to its first NUL; empty clears.
  void SetNetName(std::string_view value);
  std::uint8_t GetNameFixed() const { return NameFixed; }
  void SetNameFixed(std::uint8_t value) { NameFixed = value; }
  std::int32_t GetSelectedSegment() const { return SelectedSegment; }
  void SetSelectedSegment(std::int32_t value) { SelectedSegment = value; }
  std::uint8_t GetVisited() const { return Visited; }
  void SetVisited(std::uint8_t value) { Visited = value; }
  std::int32_t GetSegmentCount() const { return static_cast<std::int32_t>(Segments.size()); }
  const TJunction& GetEndNode() const { return EndNode; }
  TJunction& GetEndNode() { return EndNode; }
  std::uint8_t GetNodeOwnerKind() const { return NodeOwnerKind; }
  // The world width of the width index in this kind's table.
  std::int32_t GetWorldWidth() const;

  // Selected 0, visible 1, end node red, colour $800000, the kind's default width.
  // Segments, name and marks are kept.
  void Init();

  // Ownership passes. Position 1..count (before) inserts with id p and renumbers the
  // segments behind; an empty list takes only p = 1, appended with its id as it is.
  void InsertSegment(std::unique_ptr<TBaseSeg> segment, std::int32_t position);
  // A new segment of this kind copied from the source, with id count + 1.
  void AppendSegmentCopy(const TBaseSeg* source);
  // Ownership passes; the id is kept.
  void AddSegment(std::unique_ptr<TBaseSeg> segment);
  TBaseSeg* FindSegment(std::int32_t id) const;
  // 0-based; nil outside the list.
  TBaseSeg* GetSegment(std::int32_t index) const;
  // Frees the first segment with the id, renumbers 1..n and puts the end node at the
  // last segment's end (where it stays when no segment is left).
  void DeleteSegment(std::int32_t id);
  // Takes the segment out, the caller owning it; nil outside the list.
  std::unique_ptr<TBaseSeg> RemoveSegmentAt(std::int32_t index);
  void ClearSegments();
  // Moves one end of the segment at the index; the line's end node follows the last
  // segment's end. Nothing outside the list.
  void SetSegmentStart(std::int32_t index, const TPoint& point);
  void SetSegmentEnd(std::int32_t index, const TPoint& point);
  // The first segment that holds the point between its ends (not at one) is cut
  // there in two, so that the line gets a vertex at the point. False when none does.
  bool SplitAtInnerPoint(const TPoint& point);
  // The index of that segment; -1 when none.
  std::int32_t FindInnerSegment(const TPoint& point) const;

  // Everything but id and selected flag; the segments copied with ids 1..n. Nothing for nil.
  void Assign(const TSegmentedLine* source);

  // (0, 0, 0, 0) without segments; else every segment's box and the end node's with its mark.
  TRect GetBoundRect() const;
  // w = tolerance + the world width; true at the first segment near the point.
  bool HitTest(const TPoint& point, std::int32_t tolerance) const;
  // The segment that SnapToSegment accepts writes its id: with snap flag 1 the one
  // that puts the point nearest to where it was (the first of equally near ones),
  // otherwise the first.
  bool Snap(TPoint& point, std::int32_t& segmentId, std::uint8_t kind, std::uint8_t snapFlag, std::int32_t grid,
            std::int32_t distance) const;
  // Culled. While visible, each segment and its node; the end node always.
  void Draw(platform::Canvas& canvas, const TSchPCBView& view, std::uint8_t mode, std::uint8_t connection,
            std::int32_t extra) const;
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // Any angle, through RotatePoint.
  void Rotate(const TPoint& center, std::int32_t angle);

 protected:
  TSegmentedLine(std::uint8_t nodeOwnerKind, std::uint8_t defaultWidth);

  std::unique_ptr<TBaseSeg> NewSegment() const { return std::make_unique<TBaseSeg>(NodeOwnerKind); }
  void EndNodeToLastSegment();

  std::uint8_t Width = 0;  // width index 0..3
  platform::TColor Color = 0;
  std::vector<std::unique_ptr<TBaseSeg>> Segments;  // ids equal positions after renumbering
  TJunction EndNode;       // at the last segment's end point
  std::string NetName;     // the netlist compiler's
  std::uint8_t NameFixed = 0;
  std::int32_t SelectedSegment = 0;
  std::uint8_t Visited = 0;

 private:
  std::uint8_t NodeOwnerKind;  // 6 wire, 1 bus
  std::uint8_t DefaultWidth;
};

class TBaseWire : public TSegmentedLine {
 public:
  TBaseWire() : TSegmentedLine(TJunction::kOwnerWire, 1) {}
};

class TWire : public TBaseWire {
 public:
  void Exchange(TWire& other) { ExchangeShapes(*this, other); }
  // The wire's flag and every segment's.
  void SetSelected(std::uint8_t value);
  void SetNetNameFixed(std::string_view name, std::uint8_t fixed) {
    SetNetName(name);
    SetNameFixed(fixed);
  }
};

class TBaseBus : public TSegmentedLine {
 public:
  TBaseBus() : TSegmentedLine(TJunction::kOwnerBus, 2) {}
};

// A bus's segments keep their own selected flags.
class TBus : public TBaseBus {
 public:
  void Exchange(TBus& other) { ExchangeShapes(*this, other); }
  void SetNetNameFixed(std::string_view name, std::uint8_t fixed) {
    SetNetName(name);
    SetNameFixed(fixed);
  }
};

}  // namespace schematic
