#pragma once
// Chains of track segments and flying lines that meet end to end, which the net's
// clean-up pass builds from one track. Links never own their figure; a chain
// never frees its links and the system never frees its chains: whoever walks the
// chains takes the links over and frees the chains.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TTrackSeg;
class TSigFly;

class TExtendTrackSegFly {
 public:
  enum : std::int32_t { kNone = 0, kSegment = 1, kFly = 2 };

  std::int32_t GetKind() const { return Kind; }
  // Stores a different kind of at most 2.
  void SetKind(std::int32_t kind) {
    if (kind != Kind && kind <= 2) Kind = kind;
  }
  TTrackSeg* GetSegment() const { return Segment; }
  TSigFly* GetFly() const { return Fly; }
  void SetSegment(TTrackSeg* segment) { Segment = segment; }
  void SetFly(TSigFly* fly) { Fly = fly; }

  // p is left unchanged for kind 0 or a missing figure.
  void GetStartPoint(TPoint& p) const;
  void GetEndPoint(TPoint& p) const;
  void SetStartPoint(TPoint p);
  void SetEndPoint(TPoint p);
  std::int32_t GetSeqNo() const;
  std::int32_t GetLayer() const;
  std::uint8_t GetArcDirection() const;
  void SetArcDirection(std::uint8_t flag);

 private:
  std::int32_t Kind = kNone;
  TTrackSeg* Segment = nullptr;  // not owned
  TSigFly* Fly = nullptr;        // not owned
};

class TExSegFlyChain {
 public:
  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  const std::vector<TExtendTrackSegFly*>& GetLinks() const { return Links; }
  // Hands the links over to the caller, who frees them.
  std::vector<TExtendTrackSegFly*> TakeLinks() { return std::move(Links); }

  // 0: not added (touches neither free end; an empty chain takes it and answers 0),
  // 1: added at the head, 2: at the tail.
  std::int32_t AddSegment(TTrackSeg* segment);
  std::int32_t AddFly(TSigFly* fly);
  // Takes over `other`'s links when the end it just grew at (1 start, 2 end)
  // meets one of this chain's free ends.
  bool Merge(TExSegFlyChain* other, std::int32_t end);

 private:
  std::int32_t Add(TExtendTrackSegFly* link, TPoint start, TPoint end);

  TPoint StartPoint{0, 0};
  TPoint EndPoint{0, 0};
  std::vector<TExtendTrackSegFly*> Links;  // not owned (see above)
};

class TExSegFlyChainSystem {
 public:
  void AddSegment(TTrackSeg* segment);
  void AddFly(TSigFly* fly);
  std::int32_t GetCount() const { return static_cast<std::int32_t>(Chains.size()); }
  TExSegFlyChain* GetChain(std::int32_t index) const {
    return index >= 0 && index < GetCount() ? Chains[static_cast<std::size_t>(index)] : nullptr;
  }
  // Removes the chain from the list without freeing it.
  void DeleteChain(std::int32_t index) {
    if (index >= 0 && index < GetCount()) Chains.erase(Chains.begin() + index);
  }

 private:
  template <class Figure>
  void Add(Figure* figure);

  std::vector<TExSegFlyChain*> Chains;  // not owned (see above)
};

}  // namespace board
