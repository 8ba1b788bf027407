#pragma once
// The area split of the obstacle models: each layer's working area cut into an
// n x n grid whose areas list the models reaching into them, grown by the
// clearance the routed net keeps from each model's net. Areas only refer to
// models; the obstacle database owns them.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/editor/router/RectModelDataBase.h"
#include "board/model/document/BrevanDatabase.h"
#include "geometry/GeoTypes.h"

namespace board {

class TSplitAreaModel {
 public:
  TSplitAreaModel() = default;
  ~TSplitAreaModel() { Models.ClearRefs(); }
  void ClearRefs() { Models.ClearRefs(); }
  TLayerRectModel& GetModels() { return Models; }
  void SetRow(std::int32_t row) { Row = row; }
  std::int32_t GetRow() const { return Row; }
  void SetColumn(std::int32_t column) { Column = column; }
  std::int32_t GetColumn() const { return Column; }
  void SetBox(const TRect& box) { Box = box; }
  const TRect& GetBox() const { return Box; }

 private:
  std::int32_t Row = 0;     // 0 at the top
  std::int32_t Column = 0;  // 0 at the left
  TRect Box{0, 0, 0, 0};
  TLayerRectModel Models;   // references only
};

class TLayerSplitAreaModel {
 public:
  TLayerSplitAreaModel() = default;
  ~TLayerSplitAreaModel() { Clear(); }
  void Clear();
  void Build(const TBrevanDatabase* document, const TLayerRectModel* layer, const TSingleNet* net,
             const TRect& workArea);
  void ChooseDivisions(const TLayerRectModel* layer);
  void BuildGrid(const TLayerRectModel* layer, const TRect& workArea);
  void Distribute(const TBrevanDatabase* document, TRectModel* model, const TSingleNet* net);
  static void AddRotatedModel(TLayerRectModel& area, TRectModel* model, const TRect& areaBox,
                              std::int32_t clearance);
  void ExtractTrack(std::int32_t netID, std::int32_t trackID);
  // ExtractTrack over only the areas that the model, grown as Distribute grows
  // it, can reach: a refresh of one track costs its size, not the board's.
  void ExtractTrackNear(const TBrevanDatabase* document, const TRectModel* model, const TSingleNet* net,
                       std::int32_t netID, std::int32_t trackID);
  TSplitAreaModel* FindArea(std::int32_t row, std::int32_t column) const;
  bool FindAreaAt(TPoint p, std::int32_t& row, std::int32_t& column) const;
  // The point moved onto the grid's nearest edge when it lies beyond it; false
  // without a grid.
  bool ClampToGrid(TPoint& p) const;
  // The rows and columns of the areas a box (left, top, right, bottom) covers. A
  // box reaching beyond the grid is cut to it: the rim areas also list what lies
  // beyond the working area. False without a grid.
  bool AreaRange(const TRect& box, std::int32_t& r1, std::int32_t& c1, std::int32_t& r2, std::int32_t& c2) const;
  std::uint8_t GetDivisions() const { return Divisions; }
  std::int32_t GetLayer() const { return Layer; }
  std::int32_t GetAreaCount() const { return static_cast<std::int32_t>(Areas.size()); }
  TSplitAreaModel* GetArea(std::int32_t index) const;

 private:
  std::uint8_t Divisions = 0;
  std::int32_t Layer = 0;
  std::vector<std::unique_ptr<TSplitAreaModel>> Areas;  // row by row from the top
};

class TFullAreaModel {
 public:
  ~TFullAreaModel() { Clear(); }
  void Clear();
  void Build(const TBrevanDatabase* document, const TRectModelDataBase* database, const TSingleNet* net,
             const TRect& workArea);
  void ExtractTrack(std::int32_t netID, std::int32_t trackID);
  // Adds one model to the grids of its layer as they stand.
  void Distribute(const TBrevanDatabase* document, TRectModel* model, const TSingleNet* net, std::int32_t layer);
  std::uint8_t GetDivisions(std::int32_t layer) const;
  void ExtractTrackNear(const TBrevanDatabase* document, const TRectModel* model, const TSingleNet* net,
                        std::int32_t layer, std::int32_t netID, std::int32_t trackID);
  bool FindAreaAt(TPoint p, std::int32_t layer, std::int32_t& row, std::int32_t& column) const;
  bool AreaRange(const TRect& box, std::int32_t layer, std::int32_t& r1, std::int32_t& c1, std::int32_t& r2,
                 std::int32_t& c2) const;
  TSplitAreaModel* FindArea(std::int32_t row, std::int32_t column, std::int32_t layer) const;
  std::int32_t GetGridCount() const { return static_cast<std::int32_t>(Grids.size()); }

 private:
  std::vector<std::unique_ptr<TLayerSplitAreaModel>> Grids;
};

}  // namespace board
