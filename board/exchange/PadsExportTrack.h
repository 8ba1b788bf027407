#pragma once
// The signals of one net in a PADS *ROUTE* section. A net's tracks are grouped
// around its pad-to-pad tracks (roots): redundant tracks are dropped, tracks that
// hang off a root are attached to it, the gaps at a root's ends are closed on a
// copy of its track, the roots are chained so that neighbours share a pad, and
// each root's points are hung in a tree that a depth-first walk writes as one
// *SIGNAL* block. The net's own tracks are only read.
//
// The searches that compare a track with every collected track or root go through
// indexes by pad and by point, so a large net is ordered in near linear time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TLayer;
class TPCBComponentClass;
class TSingleNet;
class TTrack;
struct TPadsExportNames;

// One point of a root's path tree.
class TPADSExportNode {
 public:
  std::int32_t PosX = 0;
  std::int32_t PosY = 0;
  std::int32_t LayerCode = 0;  // of the copper arriving from the parent; 0 for a flying line
  std::int32_t Width = 0;      // of that copper, when it is a segment
  std::string ViaName;         // style name of a via at this point
  std::uint8_t IsBranchStart = 0;
  std::uint8_t IsEndPad = 0;
  std::uint8_t IsVisited = 0;
  std::vector<TPADSExportNode*> ChildNodes;  // owned by the tree the node belongs to
  TPADSExportNode* ParentNode = nullptr;
  std::size_t NextChild = 0;  // the walk's place among the children
};

// One pad-to-pad connection of the net and the tracks attached to it.
class TPADSTrackRoot {
 public:
  TPADSTrackRoot();
  ~TPADSTrackRoot();
  TPADSTrackRoot(const TPADSTrackRoot&) = delete;
  TPADSTrackRoot& operator=(const TPADSTrackRoot&) = delete;

  // The net's track, or the completed copy made from it (then OwnsTrack is 1).
  const TTrack* RootTrack = nullptr;
  std::uint8_t OwnsTrack = 0;
  std::unique_ptr<TTrack> OwnTrack;
  std::vector<const TTrack*> RootTaps;
  std::vector<const TTrack*> StartTracks;
  std::vector<const TTrack*> StartTaps;
  std::vector<const TTrack*> EndTracks;
  std::vector<const TTrack*> EndTaps;
  // Set where a step found nothing to work on (no segment at the start to bridge
  // from, no point of the tree at the root track's start): the root writes its
  // *SIGNAL* line only.
  bool SignalOnly = false;

  std::size_t AttachedCount() const {
    return RootTaps.size() + StartTracks.size() + StartTaps.size() + EndTracks.size() + EndTaps.size();
  }
};

class TPADSExportTrack {
 public:
  TPADSExportTrack();
  ~TPADSExportTrack();
  TPADSExportTrack(const TPADSExportTrack&) = delete;
  TPADSExportTrack& operator=(const TPADSExportTrack&) = delete;

  // Each argument that is not null replaces its field.
  void Setup(const TPCBComponentClass* componentClass, const std::vector<const TLayer*>* padsLayers,
             const std::string* unitName);
  // The names the file gives the free-pad component (may be null: the board's own).
  void SetNames(const TPadsExportNames* names) { Names = names; }
  // The net's *SIGNAL* blocks, appended to the file text.
  void WriteNet(const TSingleNet& net, std::string& file);

  std::int64_t ToPadsUnits(std::int64_t value) const;
  std::int32_t PadsLevel(std::int32_t code) const;

 private:
  struct TNetIndex;
  class TTree;

  void CollectNetTracks(const TSingleNet& net);
  void BuildRoots();
  void AttachLooseTracks(const std::vector<const TTrack*>& loose);
  void PrepareRoots();
  void ChainRoots();
  void CompleteRootTrack(TPADSTrackRoot& root);
  // Closes the gap at one end (1 start, 2 end) of the root's track on the copy.
  void BridgeGap(TPADSTrackRoot& root, TTrack& copy, std::int32_t end);
  void WriteRoot(TPADSTrackRoot& root, std::string& file);
  void BuildChain(TPADSTrackRoot& root, TTree& tree);
  void BuildTree(TPADSTrackRoot& root, TTree& tree);
  std::string PadName(const TTrack& track, std::int32_t end) const;

  const TPCBComponentClass* ComponentClass = nullptr;
  const std::vector<const TLayer*>* PadsLayerList = nullptr;
  std::string UnitName;
  const TPadsExportNames* Names = nullptr;

  const TSingleNet* Net = nullptr;
  std::vector<const TTrack*> Tracks;  // collected
  std::vector<std::unique_ptr<TPADSTrackRoot>> Roots;
  std::unique_ptr<TNetIndex> NetIndex;
};

}  // namespace board
