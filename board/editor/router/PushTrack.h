#pragma once
// A push of one stretch of another net's track: the snapshot of the track before
// the push (so it can be undone), the stretch, the new legs that replace it, the
// models that push it and two working legs.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/document/PureTrack.h"
#include "geometry/GeoTypes.h"

namespace board {

class TTrackSeg;
class TRectModel;

class TPushTrack : public TPureTrack {
 public:
  TPushTrack();
  ~TPushTrack();

  std::int32_t GetLayer() const { return Layer; }
  std::int32_t GetLegCount() const { return static_cast<std::int32_t>(NewLegs.size()); }
  TTrackSeg* GetLeg(std::int32_t index) const;
  // A full copy of the segment carrying this track's id; flag 0 reverses it.
  void AddLegCopy(const TTrackSeg* segment, std::uint8_t keepDirection);
  bool GetLegsBox(TRect& box) const;
  std::int32_t GetObstacleCount() const { return static_cast<std::int32_t>(Obstacles.size()); }
  TRectModel* GetObstacle(std::int32_t index) const;
  void ClearObstacles();
  void ClearObstaclesAndBlocker();
  TRectModel* GetBlocker() const { return Blocker.get(); }
  void ClearWork();

  std::int32_t GetFirstSeq() const { return FirstSeq; }
  std::int32_t GetLastSeq() const { return LastSeq; }
  std::uint8_t GetForward() const { return Forward; }
  TPoint GetStretchStart() const { return StretchStart; }
  TPoint GetStretchEnd() const { return StretchEnd; }
  std::int32_t GetClearance() const { return Clearance; }
  std::int32_t GetOffsetDistance() const { return OffsetDistance; }

 protected:
  std::vector<std::unique_ptr<TTrackSeg>> NewLegs;
  std::vector<std::unique_ptr<TRectModel>> Obstacles;
  std::unique_ptr<TRectModel> Blocker;
  std::unique_ptr<TTrackSeg> LegA;
  std::unique_ptr<TTrackSeg> LegB;
  std::int32_t Clearance = 80000;
  std::uint8_t Direction1 = 0;
  std::uint8_t Direction2 = 0;
  std::uint8_t Direction3 = 0;
  std::uint8_t Side1 = 0;
  std::uint8_t Side2 = 0;
  std::uint8_t Side3 = 0;
  TRect SavedBox{0, 0, 0, 0};
  std::int32_t OffsetDistance = 0;  // clearance + (pushed width + pushing width) div 2
  std::uint8_t CornerKind = 0;
  std::int32_t FirstSeq = 0;  // in push direction
  std::int32_t LastSeq = 0;
  std::uint8_t Forward = 1;
  TPoint StretchStart{0, 0};
  TPoint StretchEnd{0, 0};
  std::int32_t Layer = 0;
};

// The back-off routine on a leg and a model; the leg's end is not changed.
std::uint8_t BackPointOfSegToModel(const TTrackSeg* leg, TPoint reference, const TRectModel* model,
                                   std::int32_t clearance, std::uint8_t flag, TPoint& point, std::uint8_t& code);
// The tangent routine: 0 for a nil leg or model.
std::uint8_t QieLinePointToModel(const TRectModel* model, const TTrackSeg* leg, std::int32_t clearance,
                                 TPoint& point, std::uint8_t& side);

}  // namespace board
