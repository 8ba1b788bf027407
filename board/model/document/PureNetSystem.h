#pragma once
// The snapshot's nets: plain nets with their copper primitives and plain tracks, net
// classes and the net system. Class 0 ("All Nets") owns every net; the other classes
// refer to nets of class 0. The primitive kinds are numbered 1 line, 2 arc, 3 circle,
// 4 rectangle, 5 polygon.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/model/document/PureBoardParts.h"
#include "board/model/document/PureClassSystem.h"
#include "board/model/document/PureTrack.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PurePCBPlanarSystem.h"

namespace board {

// A net's copper: the planar container's lists of the five kinds (no texts), whose
// counters a net copy sets to the source's.
class TPureNetCopper : public TPurePCBPlanarSystem {
 public:
  // Kind 1..5; 0 for any other.
  std::int32_t GetCounter(std::int32_t kind) const;
  void SetCounter(std::int32_t kind, std::int32_t value);
  void ResetCounters();
};

class TPureSingleNet : public TDataSingleNet {
 public:
  TPureSingleNet() = default;
  TPureSingleNet(const TPureSingleNet&) = delete;
  TPureSingleNet& operator=(const TPureSingleNet&) = delete;

  void SetLocked(std::uint8_t value) { StoreChanged(Locked, value); }

  // Frees the tracks; with flag 1 also the primitives. The track counter and the five
  // primitive counters become 0.
  void Clear(std::uint8_t flag);

  // Copies numbered with the kind's incremented counter.
  void AddLineCopy(const TDataPCBLine* line) { Copper.AddLine(line); }
  void AddArcCopy(const TDataPCBArc* arc) { Copper.AddArc(arc); }
  void AddCircleCopy(const TDataPCBCircle* circle) { Copper.AddCircle(circle); }
  void AddRectangleCopy(const TDataPCBRectangle* rectangle) { Copper.AddRectangle(rectangle); }
  void AddPolygonCopy(const TDataPCBPolygon* polygon) { Copper.AddPolygon(polygon); }
  TDataPCBLine* GetLine(std::int32_t index) const { return Copper.GetLine(index); }
  TDataPCBArc* GetArc(std::int32_t index) const { return Copper.GetArc(index); }
  TDataPCBCircle* GetCircle(std::int32_t index) const { return Copper.GetCircle(index); }
  TDataPCBRectangle* GetRectangle(std::int32_t index) const { return Copper.GetRectangle(index); }
  TDataPCBPolygon* GetPolygon(std::int32_t index) const { return Copper.GetPolygon(index); }
  // Kind 1..5: the count of that kind; 0: all five together; else 0.
  std::int32_t GetPrimitiveCount(std::int32_t kind) const;
  // The counter of kind 1..5.
  std::int32_t GetPrimitiveCounter(std::int32_t kind) const { return Copper.GetCounter(kind); }
  void SetPrimitiveCounter(std::int32_t kind, std::int32_t value) { Copper.SetCounter(kind, value); }
  const TPureNetCopper& GetCopper() const { return Copper; }

  // An empty track with the incremented track counter as identifier and the net's
  // identifier, appended.
  TPureTrack* NewTrack();
  // A full copy keeping the source's identifiers; the track counter grows by one.
  TPureTrack* AddTrackCopy(const TPureTrack* track);
  // The same for a track handed over whole (its figures are not copied).
  TPureTrack* AdoptTrack(std::unique_ptr<TPureTrack> track);
  std::int32_t GetTrackCount() const { return Tracks.Count(); }
  TPureTrack* GetTrack(std::int32_t index) const { return Tracks.At(index); }
  std::int32_t GetTrackCounter() const { return TrackCounter; }
  void SetTrackCounter(std::int32_t value) { TrackCounter = value; }
  void ReserveTracks(std::size_t n) { Tracks.Reserve(n); }

  // Clear(1); the stored net fields; copies of the lines, rectangles, arcs, circles
  // and polygons; the five counters set to the other's; copies of its tracks; the
  // track counter the number of tracks. Nothing for nil.
  void Assign(const TPureSingleNet* other);
  // The same, but the tracks are taken from `other`, which is left without any: a net
  // read apart is handed on without copying its tracks again.
  void TakeFrom(TPureSingleNet& other);

 private:
  // Clear(1), the stored net fields, copies of the primitives and their counters.
  void CopyCopperFrom(const TPureSingleNet& other);

  std::int32_t TrackCounter = 0;
  TOwnedList<TPureTrack> Tracks;
  TPureNetCopper Copper;
};

class TPureNetClass : public TPureMemberClass<TPureSingleNet> {
 public:
  static constexpr const char* kAllName = "All Nets";

  explicit TPureNetClass(std::int32_t id) : TPureMemberClass(id) {}

  std::int32_t GetClassValue() const { return ClassValue; }
  std::uint8_t GetFirstFlag() const { return FirstFlag; }
  std::uint8_t GetSecondFlag() const { return SecondFlag; }
  void SetClassValue(std::int32_t value) { StoreChanged(ClassValue, value); }
  void SetFirstFlag(std::uint8_t value) { StoreChanged(FirstFlag, value); }
  void SetSecondFlag(std::uint8_t value) { StoreChanged(SecondFlag, value); }

  std::int32_t GetNetCount() const { return GetMemberCount(); }
  TPureSingleNet* GetNet(std::int32_t index) const { return GetMember(index); }
  void ClearNets() { ClearMembers(); }
  // Class 0 only: a copy by Assign given the incremented counter as identifier.
  TPureSingleNet* AddNetCopy(const TPureSingleNet* net);
  // The same for a net handed over whole.
  TPureSingleNet* AdoptNet(std::unique_ptr<TPureSingleNet> net);
  // Class 0 only: an empty net with the incremented counter as identifier, named
  // "$$$" and the identifier.
  TPureSingleNet* NewNet();
  void AddNetRef(TPureSingleNet* net) { AddMemberRef(net); }
  // The first net of that name, without regard to letter case.
  TPureSingleNet* FindNetByName(std::string_view name) const;
  TPureSingleNet* FindNetById(std::int32_t id) const;

 private:
  std::int32_t ClassValue = 0;
  std::uint8_t FirstFlag = 1;
  std::uint8_t SecondFlag = 0;
};

using TPureNetSystem = TPureClassSystem<TPureNetClass>;

}  // namespace board
