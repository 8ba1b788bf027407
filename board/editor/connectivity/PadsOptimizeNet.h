#pragma once
// The clean-up of one net of a board imported from a PADS PowerPCB ASCII file:
// tracks whose ends the reader left unbound are ended on the net's copper shapes or
// pads, dangling routes from two pads are joined into one track, every shape that no
// track reaches gets a flying line, redundant flying-line tracks go and the tracks
// are numbered 1..n. The caller copies a net in, runs Optimize and copies it back.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "board/model/nets/SingleNet.h"

namespace board {

class TBasePCBShape;

// A copper shape of the net: its kind (1 line .. 5 polygon) and the shape.
struct TNetShapeRef {
  std::uint8_t Kind = 0;
  TBasePCBShape* Shape = nullptr;
  explicit operator bool() const { return Shape != nullptr; }
};

// Where the last figure of a track probes for a shape, and on which layers.
struct TFigureProbe {
  TPoint Point{0, 0};
  std::uint8_t Kind = 0;  // 'S' segment, 'F' flying line, 'V' via, 0 none
  std::int32_t FirstLayer = 0;
  std::int32_t LastLayer = 0;
  bool Accepts(std::int32_t layer) const;
};

class TPADS_OptimizeSingleNet_Net : public TSingleNet {
 public:
  void Optimize();

  static TFigureProbe ProbeOfLastFigure(const TTrack& track);
  TNetShapeRef FindEndShape(const TTrack& track) const;
  TNetShapeRef FindShapeForFigure(const TFigureProbe& probe) const;
  TNetShapeRef FindShapeAtAnchor(const TFigureProbe& probe) const;
  TNetShapeRef FindShapeContaining(const TFigureProbe& probe) const;
  TNetShapeRef FindNearestShape(const TFigureProbe& probe) const;
  bool IsShapeClaimed(const TNetShapeRef& shape) const;
  // False for a polygon without vertices.
  static bool GetAnchor(const TNetShapeRef& shape, TPoint& anchor);
  void AttachEndToShape(TTrack& track, const TNetShapeRef& shape);
  bool AttachHalfOpenTrack(TTrack& track);
  bool AttachOpenTrack(TTrack& track);
  void AttachHalfOpenTracks(std::vector<std::unique_ptr<TTrack>>& list);
  void AttachOpenTracks(std::vector<std::unique_ptr<TTrack>>& list);
  void AddUnclaimedShapeTracks();
  void RemoveRedundantFlyTracks();

  // ---- end repairs and joining ----
  void JoinHalfOpenTracks(std::vector<std::unique_ptr<TTrack>>& list);
  static std::unique_ptr<TTrack> FindPartner(std::vector<std::unique_ptr<TTrack>>& list, const TTrack& track);
  static void JoinTracks(TTrack& first, TTrack& second);
  void RepairEnd(TTrack& track);
  void RepairStart(TTrack& track);
  void RepairOpenTracks(std::vector<std::unique_ptr<TTrack>>& list);
  void RepairBothEnds(TTrack& track);

 private:
  // The end pad a track at the probe offers a track starting at `start` (nil none).
  TElecPad* BorrowEndPad(const TFigureProbe& probe, const TElecPad* start) const;
  // Step 3 of the start repair: a new first flying line from the nearest pad.
  void StartFromNearestPad(TTrack& track);
  void EndOnNearestPad(TTrack& track, TPoint from, TPoint searchFrom, bool newFly);
  void AppendFly(TTrack& track, TPoint from, TPoint to) const;
  bool PassesThrough(const TTrack& track, const TFigureProbe& probe) const;
  std::unordered_set<std::uint64_t> ClaimedShapes() const;
};

}  // namespace board
