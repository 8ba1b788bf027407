#pragma once
// The copper connectivity system of a net (TBasConnSys, TConnSystem): groups the
// net's copper from its tracks (cut at their flying lines), merges the groups that
// an internal plane, a split plane or a poured piece of the net joins, and marks
// plane-connected every flying line whose two sides end in one group. On the way
// it sets the per-layer plane flags of the pads and vias a plane joins. Each
// internal plane layer, each split plane and each set of touching poured pieces
// (of one pour or of several pours of the net on a layer) merges only the groups
// it touches: copper of the net that nothing joins stays apart, and its flying
// lines stay drawn. One system serves one refresh; it may
// run several nets in turn.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/editor/connectivity/ConnectGroup.h"
#include "board/editor/connectivity/PadCellSystem.h"
#include "board/model/display/BoxGrid.h"

namespace board {

class TLayerStack;
class TNetClass;
class TPCBArc;
class TPCBCircle;
class TPCBLine;
class TPCBPolygon;
class TPCBRectangle;
class TSingleNet;
class TSmallCopper;
class TSmartCopper;

using TConnectGroupList = std::vector<std::unique_ptr<TConnectGroup>>;
using TSmartCopperRefs = std::vector<TSmartCopper*>;

class TBasConnSys {
 public:
  TBasConnSys() = default;
  virtual ~TBasConnSys() = default;
  TBasConnSys(const TBasConnSys&) = delete;
  TBasConnSys& operator=(const TBasConnSys&) = delete;

  void ClearGroups();
  std::int32_t GetGroupCount() const { return static_cast<std::int32_t>(Groups.size() - Holes); }
  // Nil outside the range.
  TConnectGroup* GetGroup(std::int32_t index) const;
  const TPadCellSystem& GetPadCells() const { return PadCells; }
  const TMarkedObjects& GetMarked() const { return Marked; }

  // The net's flying lines lose their plane-connected flags, the loose-end index
  // is loaded and searched, and every track is added in order.
  void BuildNetGroups(TSingleNet& net);
  // The track's groups, from the last to the first, go through AddGroup.
  void AddTrack(TTrack* track);
  // One whole-track group when the track has no flying line or all of them are
  // plane-connected; otherwise the pieces between its flying lines.
  void BuildTrackGroups(TConnectGroupList& list, TTrack* track);
  void SplitTrackAtFlies(TConnectGroupList& list, TTrack* track);
  // Merges the group with the groups it touches (shared pads or shapes, junctions
  // either way) and appends the result.
  void AddGroup(std::unique_ptr<TConnectGroup> group);

  // Finding, from the last group to the first; the Take forms remove the group
  // found from the system and hand it over.
  TConnectGroup* FindGroupByPad(const TElecPad* pad) const;
  std::unique_ptr<TConnectGroup> TakeGroupByPad(const TElecPad* pad);
  std::unique_ptr<TConnectGroup> TakeGroupByArc(const TPCBArc* shape);
  std::unique_ptr<TConnectGroup> TakeGroupByCircle(const TPCBCircle* shape);
  std::unique_ptr<TConnectGroup> TakeGroupByLine(const TPCBLine* shape);
  std::unique_ptr<TConnectGroup> TakeGroupByRectangle(const TPCBRectangle* shape);
  std::unique_ptr<TConnectGroup> TakeGroupByPolygon(const TPCBPolygon* shape);
  std::unique_ptr<TConnectGroup> TakeGroupByFigure(TFigurePair pair);
  // From the first group to the last; never removes.
  TConnectGroup* FindGroupBySegment(const TTrackSeg* segment) const;
  TConnectGroup* FindGroupByVia(const TElecVia* via) const;

  // Move groups from the system into the list (walking from the last to the first).
  void TakeGroupsWithJunctionOnTrack(TConnectGroupList& list, std::int32_t trackID);
  void TakeGroupsWithJunctionInRange(TConnectGroupList& list, const TConnectGroup& group);
  // Every group sharing an object with the group: pads in order, then each shape
  // kind from the last to the first, then its junctions from the last to the
  // first; the junctions that found no group stay with the group, in order.
  void TakeTouchingGroups(TConnectGroupList& list, TConnectGroup& group);

  // One group of the list (its last is the target); nil for an empty list.
  std::unique_ptr<TConnectGroup> MergeGroups(TConnectGroupList& list);
  static void MergeInto(TConnectGroup& target, TConnectGroup& source, const std::vector<TFigurePair>& ownPositions);
  static bool IsOwnPosition(TFigurePair pair, const std::vector<TFigurePair>& ownPositions);
  // Every group holding a marked object becomes one group, appended.
  void MergeMarkedGroups();

  // Flying line a of the track joins two pieces of one group.
  bool IsFlyJoined(std::int32_t a, const TTrack& track) const;
  void UpdateTrackFlies(TTrack& track) const;
  void UpdateNetFlies(TSingleNet& net) const;

 protected:
  // The groups of the list filed by what they hold, so that finding the group of
  // an object costs a lookup, not a walk of the net's groups: a group is filed
  // when it joins the list and unfiled when it leaves, and does not change in
  // between. Each group carries the number of its joining, which orders the list.
  class TGroupIndex {
   public:
    void Add(std::uint64_t key, TConnectGroup* group);
    void Remove(std::uint64_t key, const TConnectGroup* group);
    // Add without the assumption that the group files its keys in one go.
    void Put(std::uint64_t key, TConnectGroup* group);
    const std::vector<TConnectGroup*>* Find(std::uint64_t key) const;
    bool Holds(std::uint64_t key, const TConnectGroup* group) const;
    void Clear() { map_.clear(); }

   private:
    std::unordered_map<std::uint64_t, std::vector<TConnectGroup*>> map_;
  };
  enum TFiling { kFile, kUnfile };

  void AppendGroup(std::unique_ptr<TConnectGroup> group);
  std::unique_ptr<TConnectGroup> TakeGroup(const TConnectGroup* group);
  // Closes the holes taken groups left in the list.
  void Compact() const;
  void File(TConnectGroup* group, TFiling filing);
  template <class Visit>
  void ForEachKey(const TConnectGroup& group, const Visit& visit);
  // The keys of `from` filed under `to` instead.
  void Refile(TConnectGroup* from, TConnectGroup* to);
  bool IsListed(const TConnectGroup* group) const { return Stamps.count(group) != 0; }
  // While set (within AddGroup and MergeMarkedGroups), groups taken out of the list
  // stay filed until their merge.
  struct TKeepFiled {
    explicit TKeepFiled(TBasConnSys& system) : System(system), Before(system.KeepFiled) { system.KeepFiled = true; }
    ~TKeepFiled() { System.KeepFiled = Before; }
    TBasConnSys& System;
    bool Before;
  };
  std::uint64_t StampOf(const TConnectGroup* group) const { return Stamps.at(group); }
  // The group of the candidates that comes last (or first) in the list; nil for none.
  TConnectGroup* Latest(std::initializer_list<const std::vector<TConnectGroup*>*> candidates) const;
  TConnectGroup* Earliest(const std::vector<TConnectGroup*>* candidates) const;
  // Every candidate passing the test taken, from the last in the list to the first.
  template <class Test>
  void TakeAllLastFirst(TConnectGroupList& list, const std::vector<TConnectGroup*>* candidates, const Test& test);

  TPadCellSystem PadCells;
  // The list in the order groups joined it, with holes (nil) where groups were
  // taken out, and the stamp of each slot; closed up whenever a reader indexes it.
  mutable TConnectGroupList Groups;
  mutable std::vector<std::uint64_t> SlotStamps;
  mutable std::size_t Holes = 0;
  TMarkedObjects Marked;
  std::unordered_map<const TConnectGroup*, std::uint64_t> Stamps;  // the groups in the list
  std::unordered_set<const TConnectGroup*> Filed;                   // the groups in the index
  bool KeepFiled = false;
  std::uint64_t NextStamp = 0;
  TGroupIndex PadIndex, SegIndex, ViaIndex, ShapeIndex, WholeTrackIndex, JunctionIndex;
};

class TConnSystem : public TBasConnSys {
 public:
  // The layer stack whose plane layers and their net names are read; nil reads
  // no plane layers (pours only).
  explicit TConnSystem(const TLayerStack* layers) : Layers(layers) {}

  // UpdateNet for every net of the class, in order.
  void UpdateNetClass(TNetClass& nets, const TSmartCopperRefs& pours, std::uint8_t clear,
                      const TSplitPlaneRefs& planes);
  // Nothing for nil or "No Net". Rebuild when the net needs the check; otherwise,
  // with clear 1, every plane mark of the net is cleared.
  void UpdateNet(TSingleNet* net, const TSmartCopperRefs& pours, std::uint8_t clear, const TSplitPlaneRefs& planes);
  // An enabled internal plane layer listing the net, an enabled split-plane layer
  // listing the net with a split plane of the net on it, or a pour of the net with
  // poured pieces.
  bool NeedsPlaneCheck(const TSingleNet& net, const TSmartCopperRefs& pours, const TSplitPlaneRefs& planes) const;
  void Rebuild(TSingleNet& net, const TSmartCopperRefs& pours, const TSplitPlaneRefs& planes);
  // The Rebuild runs of every system so far in this process.
  static std::uint64_t RebuildRuns();

  // Groups destroyed, index cleared, marked lists emptied.
  void Reset();
  void ConnectPlaneLayers(TSingleNet& net);
  void ConnectSplitPlanes(TSingleNet& net, const TSplitPlaneRefs& planes);
  // The planes of the layer, each with its polygon rebuilt.
  static void CollectSplitPlanesOfLayer(TSplitPlaneRefs& out, std::int32_t layer, const TSplitPlaneRefs& planes);
  void ConnectSplitPlanesOfLayer(std::int32_t layer, const TSplitPlaneRefs& layerPlanes, const TSingleNet& net);
  void ConnectSplitPlane(const TPCBSplitMixPlane& plane, const TSingleNet& net, const TSplitPlaneRefs& planes);
  static bool HasSplitPlaneOfNet(std::int32_t layer, const TSingleNet& net, const TSplitPlaneRefs& planes);
  // The net's pours with poured pieces, layer by layer (ConnectLayerPours).
  void ConnectPours(TSingleNet& net, const TSmartCopperRefs& pours);
  // The candidates of the net's groups for the pours of one layer: every object a
  // pour may join (pads by the net's connect style; vias, segments and shapes too
  // when some pour of the layer pours over same-net objects), with its outline
  // box filed in a grid so that the pours try only the candidates within their
  // area. Collected before the merges: merging groups moves objects between them
  // but never adds or drops one.
  struct TLayerCandidates {
    std::vector<TPourCandidate> List;
    TBoxGrid Boxes;
    TBoxGrid::TScratch Scratch;
    std::vector<std::int32_t> Found;
  };
  // The pours of the net on one layer, in list order: each set of pieces that
  // touch one another, within a pour or across pours (a piece of relief spokes and
  // the piece it reaches are one copper, and so are pieces of two pours of the net
  // that touch or overlap), merges the groups whose objects it touches, as
  // ConnectPourPiece finds them for one piece; a pour joins vias, segments and
  // shapes only when it pours over same-net objects. Sets apart from each other
  // join nothing together, unless the groups' own copper (a via, a through-hole
  // pad, a track) ties them, on this layer or another.
  void ConnectLayerPours(TSingleNet& net, const TSmartCopperRefs& layerPours);
  // The pieces of the pours (numbered over the pours in order) in sets of
  // touching pieces, each set in piece order, the sets in the order of their
  // first pieces.
  static std::vector<std::vector<std::int32_t>> JoinedPieces(const TSmartCopperRefs& pours);
  static std::vector<std::vector<std::int32_t>> JoinedPieces(TSmartCopper& pour);
  void ConnectPourPiece(TSmallCopper& piece, const TSmartCopper& pour, std::uint8_t includeOthers,
                        std::uint8_t padMode);
  // One group: every flying line is plane-connected; more: each by its sides.
  void Finish(TSingleNet& net);

  // The connect style of the net's polygon-connect rule (0 relief, 1 direct, 2 no
  // connect); 0 for a net with no rule bound.
  static std::uint8_t PadModeOf(const TSingleNet& net);

 private:
  bool IsPlaneLayerOf(std::int32_t code, std::uint8_t type, const TSingleNet& net) const;

  const TLayerStack* Layers;
};

}  // namespace board
