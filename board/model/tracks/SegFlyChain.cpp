/*
 * Joins segments and flying lines into chains by comparing end points for exact equality. A figure
 * given to the system is offered to the chains in turn, each time in a freshly allocated link. The
 * first chain with a free end on it grows there, and a later chain that meets the new free end
 * then takes over its links. When every chain refuses, the figure starts a new one.
 */
#include "board/model/tracks/SegFlyChain.h"

#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {

void TExtendTrackSegFly::GetStartPoint(TPoint& p) const {
  if (Kind == kSegment && Segment != nullptr) p = Segment->GetStartPoint();
  if (Kind == kFly && Fly != nullptr) p = Fly->GetStartPoint();
}

void TExtendTrackSegFly::GetEndPoint(TPoint& p) const {
  if (Kind == kSegment && Segment != nullptr) p = Segment->GetEndPoint();
  if (Kind == kFly && Fly != nullptr) p = Fly->GetEndPoint();
}

void TExtendTrackSegFly::SetStartPoint(TPoint p) {
  if (Kind == kSegment && Segment != nullptr) Segment->SetStartPoint(p);
  if (Kind == kFly && Fly != nullptr) Fly->SetStartPoint(p);
}

void TExtendTrackSegFly::SetEndPoint(TPoint p) {
  if (Kind == kSegment && Segment != nullptr) Segment->SetEndPoint(p);
  if (Kind == kFly && Fly != nullptr) Fly->SetEndPoint(p);
}

// Kind is not consulted: a segment that is set wins over a flying line.
std::int32_t TExtendTrackSegFly::GetSeqNo() const {
  if (Segment != nullptr) return Segment->GetSeqNo();
  return Fly != nullptr ? Fly->GetSeqNo() : 0;
}

std::int32_t TExtendTrackSegFly::GetLayer() const {
  return Kind == kSegment && Segment != nullptr ? Segment->GetLayer() : 0;
}

std::uint8_t TExtendTrackSegFly::GetArcDirection() const {
  return Segment != nullptr ? Segment->GetArcDirection() : 0;
}

void TExtendTrackSegFly::SetArcDirection(std::uint8_t flag) {
  if (Segment != nullptr) Segment->SetArcDirection(flag);
}

// The head is tried before the tail, so a closed chain grows at its head. A chain from (0,0) to
// (10,0) given a link from (10,0) to (10,5) moves EndPoint to (10,5) and answers 2.
std::int32_t TExSegFlyChain::Add(TExtendTrackSegFly* link, TPoint start, TPoint end) {
  if (Links.empty()) {
    Links.push_back(link);
    StartPoint = start;
    EndPoint = end;
    return 0;
  }
  std::int32_t result = 0;
  if (start == StartPoint) {
    StartPoint = end;
    result = 1;
  } else if (end == StartPoint) {
    StartPoint = start;
    result = 1;
  } else if (start == EndPoint) {
    EndPoint = end;
    result = 2;
  } else if (end == EndPoint) {
    EndPoint = start;
    result = 2;
  }
  if (result == 1) Links.insert(Links.begin(), link);
  if (result == 2) Links.push_back(link);
  // A refused link is freed here because AddSegment and AddFly keep no pointer to it.
  if (result == 0) delete link;
  return result;
}

std::int32_t TExSegFlyChain::AddSegment(TTrackSeg* segment) {
  auto* link = new TExtendTrackSegFly;
  link->SetKind(TExtendTrackSegFly::kSegment);
  link->SetSegment(segment);
  return Add(link, segment->GetStartPoint(), segment->GetEndPoint());
}

std::int32_t TExSegFlyChain::AddFly(TSigFly* fly) {
  auto* link = new TExtendTrackSegFly;
  link->SetKind(TExtendTrackSegFly::kFly);
  link->SetFly(fly);
  return Add(link, fly->GetStartPoint(), fly->GetEndPoint());
}

bool TExSegFlyChain::Merge(TExSegFlyChain* other, std::int32_t end) {
  if (other == nullptr) return false;
  // p is the end that just grew, q the far one that becomes this chain's free end. With EndPoint
  // (10,0) here, a chain from (20,5) grown at its tail to (10,0) moves EndPoint to (20,5).
  const TPoint p = end == 1 ? other->StartPoint : other->EndPoint;
  const TPoint q = end == 1 ? other->EndPoint : other->StartPoint;
  if (p == StartPoint) {
    StartPoint = q;
  } else if (p == EndPoint) {
    EndPoint = q;
  } else {
    return false;
  }
  for (auto it = other->Links.rbegin(); it != other->Links.rend(); ++it) Links.push_back(*it);
  other->Links.clear();
  return true;
}

template <class Figure>
void TExSegFlyChainSystem::Add(Figure* figure) {
  auto add = [figure](TExSegFlyChain* chain) {
    if constexpr (std::is_same_v<Figure, TTrackSeg>) {
      return chain->AddSegment(figure);
    } else {
      return chain->AddFly(figure);
    }
  };
  for (std::size_t a = 0; a < Chains.size(); ++a) {
    const std::int32_t r = add(Chains[a]);
    if (r != 1 && r != 2) continue;
    // Earlier chains need no test: each has refused this figure, so the new free end, which is one
    // of the figure's ends, cannot lie on theirs.
    for (std::size_t b = a + 1; b < Chains.size(); ++b) {
      if (Chains[b]->Merge(Chains[a], r)) {
        delete Chains[a];
        Chains.erase(Chains.begin() + static_cast<std::ptrdiff_t>(a));
        break;
      }
    }
    return;
  }
  // The answer is ignored because an empty chain keeps the link yet returns 0.
  auto* chain = new TExSegFlyChain;
  add(chain);
  Chains.push_back(chain);
}

void TExSegFlyChainSystem::AddSegment(TTrackSeg* segment) {
  if (segment != nullptr) Add(segment);
}

void TExSegFlyChainSystem::AddFly(TSigFly* fly) {
  if (fly != nullptr) Add(fly);
}

}  // namespace board
