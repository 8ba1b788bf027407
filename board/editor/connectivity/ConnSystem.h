#pragma once
// The copper connectivity system of a net (TBasConnSys, TConnSystem): groups the
// net's copper from its tracks (cut at their flying lines), merges the groups that
// an internal plane, a split plane or a poured piece of the net joins, and marks
// plane-connected every flying line whose two sides end in one group. On the way
// it sets the per-layer plane flags of the pads and vias a plane joins. One system
// serves one refresh; it may run several nets in turn.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/editor/connectivity/ConnectGroup.h"
#include "board/editor/connectivity/PadCellSystem.h"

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

  void ClearGroups() { Groups.clear(); }
  std::int32_t GetGroupCount() const { return static_cast<std::int32_t>(Groups.size()); }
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
  std::unique_ptr<TConnectGroup> TakeAt(std::int32_t index);
  template <class Test>
  std::unique_ptr<TConnectGroup> TakeLast(const Test& test);

  TPadCellSystem PadCells;
  TConnectGroupList Groups;
  TMarkedObjects Marked;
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

  // Groups destroyed, index cleared, marked lists emptied.
  void Reset();
  void ConnectPlaneLayers(TSingleNet& net);
  void ConnectSplitPlanes(TSingleNet& net, const TSplitPlaneRefs& planes);
  // The planes of the layer, each with its polygon rebuilt.
  static void CollectSplitPlanesOfLayer(TSplitPlaneRefs& out, std::int32_t layer, const TSplitPlaneRefs& planes);
  void ConnectSplitPlanesOfLayer(std::int32_t layer, const TSplitPlaneRefs& layerPlanes, const TSingleNet& net);
  void ConnectSplitPlane(const TPCBSplitMixPlane& plane, const TSingleNet& net, const TSplitPlaneRefs& planes);
  static bool HasSplitPlaneOfNet(std::int32_t layer, const TSingleNet& net, const TSplitPlaneRefs& planes);
  void ConnectPours(TSingleNet& net, const TSmartCopperRefs& pours);
  // Each set of the pour's pieces that touch one another (a piece of relief spokes
  // and the piece it reaches are one copper) joins the groups it touches; a set
  // apart from them joins only its own.
  void ConnectPour(TSingleNet& net, TSmartCopper& pour);
  // The pour's pieces in sets of touching pieces, each set in piece order, the
  // sets in the order of their first pieces.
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
