#pragma once
// Electrical snapping while objects float: which connection nodes of the sheet
// a placed or moved set would meet, by how much it must shift to meet one, and
// which nodes touch (their hot flag, which draws their electrical mark red).
//
// The instance owns no objects: it refers to connection nodes, wires, buses and
// rubber segments that belong to the sheet or to the floating set. A start
// operation loads the static set from the sheet as it is at that moment; the
// queries look only at what lies near the floating objects, through an index
// of the static points and segments by their boxes, and take the first hit in
// collection order (net labels, power ports, no-ERC marks, junctions, ports,
// bus entries, components, wires, buses, sheet symbols; list order within a
// kind), never the nearest.
//
// Model only: no Qt.
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/GeoTypes.h"

namespace platform {
class Canvas;
}

namespace schematic {

class TToldanDataBase;
class TJunction;
class TWire;
class TBus;
class TBaseSeg;
class TSegmentedLine;
class TSchComponent;
class TPowerPort;
class TPort;
class TNetLabel;
class TBusEntry;
class TSchPCBView;

class TDynamicCheckDoc {
 public:
  // Which sheet objects join the static set.
  static constexpr std::uint8_t kFilterUnselected = 1;  // moving the selection
  static constexpr std::uint8_t kFilterAllPasted = 2;   // moving a pasted set
  static constexpr std::uint8_t kFilterUnselected3 = 3;
  static constexpr std::uint8_t kFilterAll = 4;  // every placement tool

  // Empty, filter 4, segment width 300000, range and step 0.
  TDynamicCheckDoc();
  ~TDynamicCheckDoc();
  TDynamicCheckDoc(const TDynamicCheckDoc&) = delete;
  TDynamicCheckDoc& operator=(const TDynamicCheckDoc&) = delete;

  // Empties every list. The nodes may already be gone with their objects, so the
  // hot flags this instance set are dropped untouched.
  void Clear();
  // Takes back the hot flags this instance set, then empties every list: for use
  // while every node it refers to still lives (before an undo or redo frees some).
  void Release();
  // Nothing for nil. Range from the electrical grid (0 when off), step from the
  // snap grid (0 when off); every list emptied; the sheet collected into the
  // static set by the filter mode; collect-all 0.
  void LoadStatic(TToldanDataBase* sheet);
  // With both given: the filter mode, the static set from the sheet and the
  // floating set into the moving set. Moving the selection (mode 1), what the
  // floating set touches as it starts (a static point on one of its points or
  // lines, a static wire or bus through one of its points) never pulls it back:
  // the queries pass those by, so a set leaves its wires' ends at any step.
  void StartMove(TToldanDataBase* floating, TToldanDataBase* sheet, std::uint8_t mode);
  // With both given: filter 4, the static set from the sheet and the object's
  // nodes as the moving points (a component's: the pins of its shown part).
  void StartComponent(TSchComponent* component, TToldanDataBase* sheet);
  void StartJunction(TJunction* junction, TToldanDataBase* sheet);
  void StartPowerPort(TPowerPort* port, TToldanDataBase* sheet);
  void StartPort(TPort* port, TToldanDataBase* sheet);
  void StartNetLabel(TNetLabel* label, TToldanDataBase* sheet);
  // Filter 4; with both given, the static set and the entry's two end nodes.
  void StartBusEntry(TBusEntry* entry, TToldanDataBase* sheet);
  // Filter 4; the static set loaded when a sheet is given. A given segment joins
  // the rubber segments and sets the segment width; without a sheet its node
  // joins the moving points too (the tool's second rubber segment, whose node is
  // the path's corner). A corner meets only what it lies on: the range would pull
  // the whole path, and the end away from the pointer, onto a wire nearby.
  void StartWireSegment(TBaseSeg* segment, std::int32_t width, TToldanDataBase* sheet);
  void StartBusSegment(TBaseSeg* segment, std::int32_t width, TToldanDataBase* sheet);

  // Would the floating objects, moved by (dx, dy), connect? The extra shift
  // (sx, sy) that makes them meet exactly; (0, 0) and false when nothing does.
  bool FindConnection(std::int32_t dx, std::int32_t dy, std::int32_t& sx, std::int32_t& sy);
  // The marking pass: the moving points' hot flags; with canvas and view, every
  // static point on a moving wire, bus or visible rubber segment is set hot and
  // drawn as a hot spot. The range and step loaded at the start stay in force for
  // the queries that follow.
  void MarkConnections(platform::Canvas* canvas, const TSchPCBView* view);

  // ---- state ----
  std::uint8_t GetFilterMode() const { return FilterMode; }
  void SetFilterMode(std::uint8_t mode) { FilterMode = mode; }
  std::int32_t GetElectricalRange() const { return ElectricalRange; }
  std::int32_t GetSnapStep() const { return SnapStep; }
  std::int32_t GetSegmentWidth() const { return SegmentWidth; }
  std::uint8_t GetCollectAll() const { return CollectAll; }
  const std::vector<TJunction*>& MovingPoints() const { return MovingPointList; }
  const std::vector<TWire*>& MovingWires() const { return MovingWireList; }
  const std::vector<TBus*>& MovingBuses() const { return MovingBusList; }
  const std::vector<TBaseSeg*>& RubberBusSegments() const { return RubberBusList; }
  const std::vector<TBaseSeg*>& RubberWireSegments() const { return RubberWireList; }
  const std::vector<TJunction*>& StaticPoints() const { return StaticPointList; }
  const std::vector<TWire*>& StaticWires() const { return StaticWireList; }
  const std::vector<TBus*>& StaticBuses() const { return StaticBusList; }

 private:
  struct TStaticIndex;

  // The sheet's objects that pass the filter (moving 0) or the floating set's
  // objects (moving 1), in collection order.
  void Collect(TToldanDataBase& database, bool moving);
  void AddPoint(TJunction* node, bool moving);
  void AddLineNodes(TSegmentedLine& line, bool moving);
  void BuildIndex();
  // The static points and lines the moving set touches now, passed by from here.
  void LeaveTouched();
  void StartSegment(TBaseSeg* segment, std::int32_t width, TToldanDataBase* sheet, bool bus);
  void CoolMarked();
  void SetHot(TJunction& node, bool hot);
  // The point test of one moving point at its place plus (dx, dy).
  bool TestPoint(const TPoint& point, std::int32_t range, std::int32_t step, TPoint& shift) const;
  // The query's line test of one moving line (its segments, band, margin, step).
  bool TestLine(const std::vector<const TBaseSeg*>& segments, std::int32_t band, std::int32_t margin,
                std::int32_t step, std::int32_t dx, std::int32_t dy, TPoint& shift);
  // The marking pass's exact test: every static point on the segments into found.
  void MarkOnLine(const std::vector<const TBaseSeg*>& segments, std::vector<TJunction*>& found);

  std::vector<TJunction*> MovingPointList;
  // The moving points that meet only what they lie on (rubber corners).
  std::vector<const TJunction*> ExactPointList;
  std::vector<TWire*> MovingWireList;
  std::vector<TBus*> MovingBusList;
  std::vector<TBaseSeg*> RubberBusList;
  std::vector<TBaseSeg*> RubberWireList;
  std::int32_t SegmentWidth = 300000;
  std::vector<TJunction*> StaticPointList;
  std::vector<TWire*> StaticWireList;
  std::vector<TBus*> StaticBusList;
  std::int32_t ElectricalRange = 0;
  std::int32_t SnapStep = 0;
  std::uint8_t CollectAll = 0;
  std::uint8_t FilterMode = kFilterAll;

  // By static point: 1 when a query passes it by (LeaveTouched); empty for none.
  std::vector<std::uint8_t> LeftPoints;
  // Static wires and buses whose segments no query takes (LeaveTouched), sorted.
  std::vector<const TSegmentedLine*> LeftLines;

  // The static points and the static wire and bus segments by their boxes.
  std::unique_ptr<TStaticIndex> Index;
  // Nodes this instance set hot, cooled before the next pass.
  std::vector<TJunction*> HotNodes;
};

}  // namespace schematic
