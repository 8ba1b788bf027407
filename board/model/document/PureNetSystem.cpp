/*
 * Builds, copies, hands over and finds nets with their tracks and five kinds of copper primitive.
 * Assign and TakeFrom both start with CopyCopperFrom, which empties the target and copies the
 * primitives; Assign then duplicates the tracks, while TakeFrom swaps them in. The net class
 * passes finished nets to AddOwned, which numbers them from the class counter, separate from the
 * track and primitive counters held in each net.
 */
#include "board/model/document/PureNetSystem.h"

#include "platform/Texts.h"

namespace board {

std::int32_t TPureNetCopper::GetCounter(std::int32_t kind) const {
  switch (kind) {
    case 1: return LastLineId;
    case 2: return LastArcId;
    case 3: return LastCircleId;
    case 4: return LastRectangleId;
    case 5: return LastPolygonId;
    default: return 0;
  }
}

void TPureNetCopper::SetCounter(std::int32_t kind, std::int32_t value) {
  switch (kind) {
    case 1: LastLineId = value; break;
    case 2: LastArcId = value; break;
    case 3: LastCircleId = value; break;
    case 4: LastRectangleId = value; break;
    case 5: LastPolygonId = value; break;
    default: break;
  }
}

void TPureNetCopper::ResetCounters() {
  for (std::int32_t kind = 1; kind <= 5; ++kind) SetCounter(kind, 0);
}

void TPureSingleNet::Clear(std::uint8_t flag) {
  Tracks.Clear();
  if (flag == 1) Copper.FreeObjects();
  TrackCounter = 0;
  Copper.ResetCounters();
}

// Counts the primitives held now, which can differ from the counter of the same kind, since
// SetPrimitiveCounter stores whatever value it is given.
std::int32_t TPureSingleNet::GetPrimitiveCount(std::int32_t kind) const {
  switch (kind) {
    case 0:
      return Copper.GetLineCount() + Copper.GetArcCount() + Copper.GetCircleCount() + Copper.GetRectangleCount() +
             Copper.GetPolygonCount();
    case 1: return Copper.GetLineCount();
    case 2: return Copper.GetArcCount();
    case 3: return Copper.GetCircleCount();
    case 4: return Copper.GetRectangleCount();
    case 5: return Copper.GetPolygonCount();
    default: return 0;
  }
}

TPureTrack* TPureSingleNet::NewTrack() {
  auto track = std::make_unique<TPureTrack>();
  // Incremented before use, so the first track after Clear gets identifier 1.
  track->SetTrackID(++TrackCounter);
  track->SetNetID(NetID);
  return Tracks.Add(std::move(track));
}

TPureTrack* TPureSingleNet::AddTrackCopy(const TPureTrack* track) {
  if (track == nullptr) return nullptr;
  auto copy = std::make_unique<TPureTrack>();
  copy->Assign(track);
  // The counter moves although the copy keeps its own identifier, so here it tallies additions and
  // is not the copy's number.
  ++TrackCounter;
  return Tracks.Add(std::move(copy));
}

TPureTrack* TPureSingleNet::AdoptTrack(std::unique_ptr<TPureTrack> track) {
  if (track == nullptr) return nullptr;
  ++TrackCounter;
  return Tracks.Add(std::move(track));
}

void TPureSingleNet::Assign(const TPureSingleNet* other) {
  if (other == nullptr || other == this) return;
  // Has to come first: its Clear(1) also frees this net's tracks and would drop copies added
  // before it.
  CopyCopperFrom(*other);
  Tracks.Reserve(static_cast<std::size_t>(other->Tracks.Count()));
  for (std::int32_t i = 0; i < other->Tracks.Count(); ++i) AddTrackCopy(other->Tracks.At(i));
  TrackCounter = Tracks.Count();
}

void TPureSingleNet::TakeFrom(TPureSingleNet& other) {
  if (&other == this) return;
  CopyCopperFrom(other);
  // This net's list is already empty after CopyCopperFrom, so the swap leaves the other without
  // tracks.
  Tracks.Swap(other.Tracks);
  TrackCounter = Tracks.Count();
  // Flag 0 because the other's primitives were copied, not moved: they stay with it while its
  // counters return to 0.
  other.Clear(0);
}

void TPureSingleNet::CopyCopperFrom(const TPureSingleNet& other) {
  Clear(1);
  TDataSingleNet::Assign(&other);
  const TPureNetCopper& copper = other.Copper;
  for (std::int32_t i = 0; i < copper.GetLineCount(); ++i) AddLineCopy(copper.GetLine(i));
  for (std::int32_t i = 0; i < copper.GetRectangleCount(); ++i) AddRectangleCopy(copper.GetRectangle(i));
  for (std::int32_t i = 0; i < copper.GetArcCount(); ++i) AddArcCopy(copper.GetArc(i));
  for (std::int32_t i = 0; i < copper.GetCircleCount(); ++i) AddCircleCopy(copper.GetCircle(i));
  for (std::int32_t i = 0; i < copper.GetPolygonCount(); ++i) AddPolygonCopy(copper.GetPolygon(i));
  // Set after the adds, since each add advances its kind's counter: a source with 2 lines and a
  // line counter of 7 ends here at 7, not 2.
  for (std::int32_t kind = 1; kind <= 5; ++kind) Copper.SetCounter(kind, copper.GetCounter(kind));
}

TPureSingleNet* TPureNetClass::AddNetCopy(const TPureSingleNet* net) {
  if (net == nullptr) return nullptr;
  auto copy = std::make_unique<TPureSingleNet>();
  copy->Assign(net);
  return AddOwned(std::move(copy), [](TPureSingleNet& n, std::int32_t id) { n.SetDataNetID(id); });
}

// Outside class 0 the net handed in is destroyed and nil returned, so the caller cannot get it
// back.
TPureSingleNet* TPureNetClass::AdoptNet(std::unique_ptr<TPureSingleNet> net) {
  return AddOwned(std::move(net), [](TPureSingleNet& n, std::int32_t id) { n.SetDataNetID(id); });
}

TPureSingleNet* TPureNetClass::NewNet() {
  TPureSingleNet* net =
      AddOwned(std::make_unique<TPureSingleNet>(), [](TPureSingleNet& n, std::int32_t id) { n.SetDataNetID(id); });
  // The name waits for AddOwned because the identifier is assigned there; the first net of a fresh
  // class 0 becomes "$$$0".
  if (net != nullptr) net->SetDataName("$$$" + std::to_string(net->GetNetID()));
  return net;
}

TPureSingleNet* TPureNetClass::FindNetByName(std::string_view name) const {
  for (std::int32_t i = 0; i < GetMemberCount(); ++i)
    if (platform::SameText(GetMember(i)->GetName(), name)) return GetMember(i);
  return nullptr;
}

TPureSingleNet* TPureNetClass::FindNetById(std::int32_t id) const {
  for (std::int32_t i = 0; i < GetMemberCount(); ++i)
    if (GetMember(i)->GetNetID() == id) return GetMember(i);
  return nullptr;
}

}  // namespace board
