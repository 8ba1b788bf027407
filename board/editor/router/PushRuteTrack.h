#pragma once
// The push algorithms of a pushed track: how the stretch is moved aside from what
// pushes it, and the write of the new legs into the real track.

#include <cstdint>

#include "board/editor/router/PushTrack.h"

namespace board {

class TSingleNet;
class TTrack;
class TLayerStack;

// Push modes.
constexpr std::uint8_t kPushAlongLeg = 2;
constexpr std::uint8_t kPushAroundObstacle = 3;
constexpr std::uint8_t kPushAlongTwoLegs = 4;
constexpr std::uint8_t kPushAlongOneLeg = 5;

class TPushRuteTrack : public TPushTrack {
 public:
  // The layer of the push is the stack's current layer.
  bool SetUp(std::int32_t firstSeq, std::int32_t lastSeq, std::uint8_t forward, std::uint8_t cornerKind,
             std::uint8_t side1, std::uint8_t side2, std::uint8_t side3, std::uint8_t direction1,
             std::uint8_t direction2, std::uint8_t direction3, std::int32_t layer);
  void SetPushMode(std::uint8_t mode) { PushMode = mode; }
  std::uint8_t GetPushMode() const { return PushMode; }
  std::uint8_t GetDetourAtStart() const { return DetourAtStart; }
  std::uint8_t GetDirection2() const { return Direction2; }
  std::uint8_t SetPushingLeg(const TTrackSeg* leg, TSingleNet* owner, std::int32_t clearance, std::int32_t width);
  bool SetPushingLegs(const TTrackSeg* first, const TTrackSeg* second, TSingleNet* owner, std::int32_t clearance,
                      std::int32_t width);
  void SetObstacle(const TRectModel* model, std::int32_t clearance);
  void SetBlocker(const TRectModel* model);
  bool IsPointBlocked(TPoint p, std::int32_t clearance, std::int32_t width) const;
  std::uint8_t Push();
  std::uint8_t ApplyToTrack(TTrack* track);

 private:
  std::uint8_t ResetLeg();
  // A leg of no length joins nothing and is not laid.
  void LayLeg(const TTrackSeg* leg);
  std::uint8_t LayDetourFrom(TPoint p);
  std::uint8_t CommitAndDetour();
  std::uint8_t BackOffFirstLeg();
  bool ReturnToStretch(TPoint p);
  std::uint8_t RejoinLastSeg(TPoint p, TPoint q);
  std::uint8_t ExtendToLastSeg();
  std::uint8_t FinishAtStretchEnd();
  std::uint8_t PrepareSecondLeg();
  void TangentTurn(const TRectModel* model, std::uint8_t side, std::uint8_t direction);
  void SetLeg(TTrackSeg& leg, TPoint a, TPoint b);
  std::uint8_t PushAlongOneLeg();
  // The new legs run joined from the stretch start to its end and keep the
  // clearance from every obstacle model.
  bool NewPathHolds() const;

  std::uint8_t PushMode = 0;
  std::uint8_t DetourAtStart = 0;
};

}  // namespace board
