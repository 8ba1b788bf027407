#pragma once
// The clean-up of one net after an import: the copper and flying lines that the
// file gave the net, in whatever order and grouping they came (the pool track,
// identifier 0, first in the list), are rebuilt into tracks that each run from a
// pad and, where possible, end at a pad. Loose copper that joins no pad becomes
// plain copper lines and arcs of the net; flying lines remain only between copper
// groups still apart, and every pad ends up joined to the rest of the net.
//
// The pipeline runs on a copy of the net (CleanUpNet copies in and back), never
// touches the document's own net while it runs, asks nothing, records no undo and
// draws nothing. Its fourteen steps are public so each can be run on its own.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/nets/SingleNet.h"

namespace board {

class TElecPad;
class TLayerStack;
class TElecVia;
class TExtendTrackSegFly;
class TSigFly;
class TTrack;
class TTrackRecord;
class TTrackSeg;

using TOwnedTracks = std::vector<std::unique_ptr<TTrack>>;
using TOwnedGroups = std::vector<std::unique_ptr<TTrackRecord>>;

// Mode of Optimize: 1 for a net bound to an internal plane (one of the layer
// stack's net names), which adds the pairing of via-ended tracks (step 8).
inline constexpr std::uint8_t kCleanupPlaneNet = 1;

class TOptimizeSingleNet_Net : public TSingleNet {
 public:
  TOptimizeSingleNet_Net();
  ~TOptimizeSingleNet_Net();

  // The whole pipeline, steps 1 to 14 in order.
  void Optimize(std::uint8_t mode);

  // ---- the steps, in pipeline order ----
  void SplitPoolSegments();                           // 1
  void SnapPoolArcEnds();                             // 2
  void TracePoolChains(TOwnedTracks& loopList);       // 3
  void RebuildConnectionGroups(TOwnedTracks& loops);  // 4
  void PlacePoolVias();                               // 5
  void MergeAllFlyLines();                            // 6
  void RemoveRedundantFlyTracks();                    // 7
  void JoinPlaneViaTracks();                          // 8 (plane nets only)
  void JoinViaEndedTracks();                          // 9
  void SnapSegmentEndsToVias();                       // 10
  void CloseFlyLinesOntoCopper();                     // 11
  void ResolveViaFlyEnds();                           // 12
  void RebuildRatsnest();                             // 13
  void RenumberAndRechain();                          // 14

  // The complete flag of a track: both end pads in one connected group. A working
  // mark of one run, kept beside the tracks.
  bool IsComplete(const TTrack* track) const;
  void SetComplete(const TTrack* track, bool flag);

  // End-pad search of the tracing: with a layer, the first pad of the list other
  // than startPad whose shape on the layer grown by halfWidth covers the point;
  // with layer 0 the first other pad centred on it. Nil for fewer than two pads.
  TElecPad* FindPadAtPoint(std::int32_t halfWidth, const TElecPad* startPad, std::int32_t layer, TPoint point) const;
  // Both pads have a shape on some copper layer in use.
  bool PadsShareCopperLayer(const TElecPad* a, const TElecPad* b) const;
  // The copper layers in use are the enabled ones of this stack; without one
  // (the default) every copper layer 1..48 counts.
  void SetLayerStack(const TLayerStack* stack);
  // Each segment of the tracks (last track first) becomes a copper line or arc of
  // the net; vias and flying lines are dropped. The tracks are not freed.
  void ConvertTracksToCopper(const std::vector<TTrack*>& tracks);

 private:
  struct TImpl;
  std::unique_ptr<TImpl> Impl;
  friend struct TImpl;
};

// Flying lines from the nearest pad to the anchor of every copper shape of a net:
// rectangles, circles, polygons, arcs, then lines, each list in order.
class TOptimizeNetCopper_Net : public TSingleNet {
 public:
  void AddCopperTracks();
};

// Copies the net into a working net, runs the pipeline and copies it back. The
// working net is reused across calls to save allocations.
void CleanUpNet(TSingleNet& net, std::uint8_t mode, TOptimizeSingleNet_Net& work);

}  // namespace board
