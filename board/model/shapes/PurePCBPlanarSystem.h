#pragma once
// The plain-data twin of the planar system: the six kinds of free primitives as
// stored-data shapes, without outlines, drawing or selection. Board snapshots and
// footprint libraries carry their free primitives in this form while files are
// read or written. It owns its shapes, frees them kind by kind from each list's
// last entry to its first, and is filled, read and freed as a whole.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/shapes/DataPCBArc.h"
#include "board/model/shapes/DataPCBCircle.h"
#include "board/model/shapes/DataPCBLine.h"
#include "board/model/shapes/DataPCBPolygon.h"
#include "board/model/shapes/DataPCBRectangle.h"
#include "board/model/shapes/DataPCBText.h"

namespace board {

class TPurePCBPlanarSystem {
 public:
  // Six empty lists, every counter 0.
  TPurePCBPlanarSystem() = default;
  ~TPurePCBPlanarSystem() { FreeObjects(); }
  TPurePCBPlanarSystem(const TPurePCBPlanarSystem&) = delete;
  TPurePCBPlanarSystem& operator=(const TPurePCBPlanarSystem&) = delete;

  // Texts, arcs, circles, lines, rectangles, polygons, each list from its last
  // entry to its first. The counters keep their values.
  void FreeObjects();

  // Nil outside 0..count-1.
  TDataPCBText* GetText(std::int32_t index) const;
  TDataPCBArc* GetArc(std::int32_t index) const;
  TDataPCBCircle* GetCircle(std::int32_t index) const;
  TDataPCBLine* GetLine(std::int32_t index) const;
  TDataPCBRectangle* GetRectangle(std::int32_t index) const;
  TDataPCBPolygon* GetPolygon(std::int32_t index) const;
  std::int32_t GetTextCount() const { return static_cast<std::int32_t>(TextList.size()); }
  std::int32_t GetArcCount() const { return static_cast<std::int32_t>(ArcList.size()); }
  std::int32_t GetCircleCount() const { return static_cast<std::int32_t>(CircleList.size()); }
  std::int32_t GetLineCount() const { return static_cast<std::int32_t>(LineList.size()); }
  std::int32_t GetRectangleCount() const { return static_cast<std::int32_t>(RectangleList.size()); }
  std::int32_t GetPolygonCount() const { return static_cast<std::int32_t>(PolygonList.size()); }

  // Nothing for nil. Otherwise appends a stored-data copy of the source (a live
  // shape or a stored-data one alike) numbered with the kind's counter, grown by
  // one: the shapes of a kind are numbered 1, 2, 3 ... in the order they came,
  // whatever ids their sources carried.
  void AddText(const TDataPCBText* source);
  void AddArc(const TDataPCBArc* source);
  void AddCircle(const TDataPCBCircle* source);
  void AddLine(const TDataPCBLine* source);
  void AddRectangle(const TDataPCBRectangle* source);
  void AddPolygon(const TDataPCBPolygon* source);

  // FreeObjects, then copies of the source's arcs, lines, texts, circles,
  // rectangles and polygons through the adders, each list in order. The counters
  // are not reset first, so copies are numbered onward.
  void Assign(const TPurePCBPlanarSystem& source);

  std::int32_t GetLastLineId() const { return LastLineId; }
  std::int32_t GetLastTextId() const { return LastTextId; }
  std::int32_t GetLastArcId() const { return LastArcId; }
  std::int32_t GetLastCircleId() const { return LastCircleId; }
  std::int32_t GetLastRectangleId() const { return LastRectangleId; }
  std::int32_t GetLastPolygonId() const { return LastPolygonId; }

 protected:
  std::int32_t LastLineId = 0;
  std::int32_t LastTextId = 0;
  std::int32_t LastArcId = 0;
  std::int32_t LastCircleId = 0;
  std::int32_t LastRectangleId = 0;
  std::int32_t LastPolygonId = 0;
  std::vector<std::unique_ptr<TDataPCBText>> TextList;
  std::vector<std::unique_ptr<TDataPCBArc>> ArcList;
  std::vector<std::unique_ptr<TDataPCBCircle>> CircleList;
  std::vector<std::unique_ptr<TDataPCBLine>> LineList;
  std::vector<std::unique_ptr<TDataPCBRectangle>> RectangleList;
  std::vector<std::unique_ptr<TDataPCBPolygon>> PolygonList;
};

}  // namespace board
