#pragma once
// Track repair after an edit: the selected elements of each track are grouped
// into runs of consecutive sequence numbers, the neighbours at each side of a
// run are stretched, moved, removed or joined by new flying lines, and track
// ends that no longer reach their pads are joined again. Every change is written
// to the edit's undo log.

#include <cstdint>
#include <memory>
#include <vector>

namespace board {

class TCommandManger;
class TElecVia;
class TNetClass;
class TPCBComponentClass;
class TSigFly;
class TSingleNet;
class TTrack;
class TTrackSeg;

class TFigLoopSys {
 public:
  TFigLoopSys();
  ~TFigLoopSys();
  TFigLoopSys(const TFigLoopSys&) = delete;
  TFigLoopSys& operator=(const TFigLoopSys&) = delete;

  // The classes objects are looked up in ("All Components", "All Nets").
  void SetClasses(TPCBComponentClass* components, TNetClass* nets);
  TPCBComponentClass* GetComponentClass() const { return Components; }
  TNetClass* GetNetClass() const { return Nets; }
  // Frees every loop and dangling-end record.
  void Clear();

  // Filling, in this order: whole tracks, selected elements, then the two passes.
  void AddTrack(TSingleNet* net, TTrack* track);
  void AddSegment(TTrack* track, TTrackSeg* segment);
  void AddVia(TTrack* track, TElecVia* via);
  void AddFly(TTrack* track, TSigFly* fly);
  void ResolveEnds();
  void FindDanglingEnds();
  // Repairs every loop, then joins every dangling end again, last to first,
  // freeing each as it goes.
  void Apply(TCommandManger* log, std::uint8_t mode, std::uint8_t stretch);

 private:
  TPCBComponentClass* Components = nullptr;
  TNetClass* Nets = nullptr;
  TCommandManger* Log = nullptr;
};

}  // namespace board
