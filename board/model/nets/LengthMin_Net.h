#pragma once
// The connection builder: rebuilds the unrouted connections of the net it holds
// (tracks that join two of its pads with one flying line) by the net's routing
// topology ("Shortest", "Horizontal", "Vertical", the three daisy chains,
// "Starburst"; a daisy chain without a topology rule). A net without tracks is
// built from scratch; a net with tracks keeps its routed tracks, re-points its
// bare connections group by group and joins its loose pads. Nets of identifier 0
// are never built. The chains and strips search nearest pads over lists, so they
// cost the square of a net's pad count; a rework indexes its groups (by end pad,
// by pad pair, a grid of the pads for the tree), so re-pointing the connections
// built before costs about what building them did. Nets are built one at a time.

#include <cstdint>
#include <utility>
#include <vector>

#include "board/model/nets/SingleNet.h"

namespace board {

class TConnectionGroup;

using TPadStrips = std::vector<TPadRefs>;

// How many track ends lie at each pad: the (component, pad) keys of the ends in
// one sorted list, so that a net of a few pads costs one small allocation.
class TPadEndCounts {
 public:
  explicit TPadEndCounts(std::vector<std::uint64_t> keys);
  std::int32_t Of(std::uint64_t key) const;

 private:
  std::vector<std::uint64_t> Keys;
};
using TPadPairs = std::vector<std::pair<TElecPad*, TElecPad*>>;

class TLengthMin_Net : public TSingleNet {
 public:
  void ApplyTopology();
  // The net's connections rebuilt by its topology rule: this working net takes the
  // net's shapes and tracks over, applies the rule and hands them back.
  void ApplyTopologyOf(TSingleNet& net);
  void ApplyShortest();
  void ApplyHorizontal();
  void ApplyVertical();
  void ApplyDaisy();
  void ApplyStarburst();

  // ---- shared steps ----
  // Reference 0: the top-left corner of the pads; 4: their centre.
  static void MovePadNearestToFront(TPadRefs& pads, std::uint8_t reference);
  static void ChainOrder(TPadRefs& pads);
  static TElecPad* FindNearestPadIn(const TElecPad* pad, const TPadRefs& pads);
  static void GetPadExtent(const TPadRefs& pads, std::uint8_t axis, std::int32_t& least, std::int32_t& greatest);
  static void TakeStrip(TPadStrips& strips, std::int64_t lower, std::uint8_t mode, TPadRefs& pads, std::int64_t upper);
  // Rows from the bottom up (columns from the left); every pad lands in a strip.
  static void SplitIntoRows(TPadRefs& pads, TPadStrips& strips);
  static void SplitIntoColumns(TPadRefs& pads, TPadStrips& strips);
  static void FindClosestPairBetween(const TPadRefs& a, const TPadRefs& b, TElecPad*& padOfA, TElecPad*& padOfB);
  static TElecPad* FindHubPad(const TPadRefs& pads);
  // Prim's tree over pads (none nil, no two the same pad), grown from the first:
  // the pairs (R, Q) of a remaining pad R and a tree pad Q in the order that
  // repeated TSingleNet::FindClosestPadPair joins them (among equally near pairs
  // the earliest listed R, then the earliest joined Q).
  static void GrowShortestTree(const TPadRefs& pads, TPadPairs& joins);

  // ---- first builds ----
  void FirstBuildShortest();
  void FirstBuildHorizontal();
  void FirstBuildVertical();
  void FirstBuildDaisy();
  void FirstBuildStarburst();

  // ---- rework of a net with tracks ----
  void ReworkShortest();
  void ReworkHorizontal();
  void ReworkVertical();
  void ReworkDaisy();
  void ReworkStarburst();
  void SplitForRework(TTrackRefs& unrouted, TPadRefs& loose) const;
  // The connections joined through shared end pads, each group in the order in
  // which passes over the remaining connections (last to first, repeated until
  // one moves nothing) take them in.
  static void GroupConnected(std::vector<TTrackRefs>& groups, const TTrackRefs& connections);

 private:
  using Connector = void (TLengthMin_Net::*)(TElecPad*, TElecPad*);
  // Chains each strip (or grows a tree in it) and joins each strip to the next.
  void ConnectStrips(TPadStrips& strips, bool tree, Connector connect);
  // How many track ends lie at each pad, by (component, pad).
  TPadEndCounts TrackEndCounts() const;
  // A new single-flying-line track from a to b with the given identifier.
  void Connect(TElecPad* a, TElecPad* b, std::int32_t trackID);
  // First builds number by list position; rework continues the net's numbering.
  void FirstConnect(TElecPad* a, TElecPad* b);
  void NewConnect(TElecPad* a, TElecPad* b);
  static void Relink(TTrack* track, TElecPad* a, TElecPad* b);
  void FirstBuildStrips(bool rows);
  void Regroup(std::uint8_t topology, const TTrackRefs& unrouted);
  void RelinkStrips(TConnectionGroup& group, TPadStrips& strips);
  void JoinLoose(std::uint8_t topology, TPadRefs loose);
  void JoinLooseDaisy(TPadRefs loose);
  void JoinLooseStarburst(const TPadRefs& loose);
  void Rework(std::uint8_t topology);
  TPadRefs ConnectedPads() const;
};

}  // namespace board
