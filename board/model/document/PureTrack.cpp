/*
 * Fills, copies and empties a plain track made of segments, vias and fly lines, each kind in its
 * own owning list. The add methods store copies, so the source figure stays with its owner, and
 * raise FigCount by one. Assign and FillFromTrack rebuild the lists through them and then
 * overwrite FigCount; TakeFrom swaps the lists across instead.
 */
#include "board/model/document/PureTrack.h"

#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

// Expects a source that is not nil; the add methods test for that before calling.
template <class Figure>
void AppendPlainCopy(std::vector<std::unique_ptr<Figure>>& list, const Figure* source) {
  auto copy = std::make_unique<Figure>();
  copy->Assign(source);
  list.push_back(std::move(copy));
}

template <class Figure>
Figure* PlainAt(const std::vector<std::unique_ptr<Figure>>& list, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

void TPureTrack::AddVia(const TDataElecVia* via) {
  if (via == nullptr) return;
  AppendPlainCopy(Vias, via);
  ++FigCount;
}

void TPureTrack::AddSeg(const TDataTrackSeg* segment) {
  if (segment == nullptr) return;
  AppendPlainCopy(Segs, segment);
  ++FigCount;
}

void TPureTrack::AddFly(const TDataSigFly* fly) {
  if (fly == nullptr) return;
  AppendPlainCopy(Flies, fly);
  ++FigCount;
}

TDataElecVia* TPureTrack::GetVia(std::int32_t index) const { return PlainAt(Vias, index); }
TDataTrackSeg* TPureTrack::GetSeg(std::int32_t index) const { return PlainAt(Segs, index); }
TDataSigFly* TPureTrack::GetFly(std::int32_t index) const { return PlainAt(Flies, index); }

TDataTrackSeg* TPureTrack::FindSegBySeqNo(std::int32_t seqNo) const {
  for (const auto& segment : Segs)
    if (segment->GetSeqNo() == seqNo) return segment.get();
  return nullptr;
}

void TPureTrack::ClearFigures() {
  FreeEntriesLastToFirst(Segs);
  FreeEntriesLastToFirst(Vias);
  FreeEntriesLastToFirst(Flies);
  FigCount = 0;
}

void TPureTrack::Assign(const TPureTrack* other) {
  // Assigning to itself must stop here, since ClearFigures would free the very figures about to be
  // copied.
  if (other == nullptr || other == this) return;
  TDataTrack::Assign(other);
  ClearFigures();
  FirstFlag = other->FirstFlag;
  SecondFlag = other->SecondFlag;
  for (const auto& segment : other->Segs) AddSeg(segment.get());
  for (const auto& via : other->Vias) AddVia(via.get());
  for (const auto& fly : other->Flies) AddFly(fly.get());
  // The adds have counted up from 0; the source's stored total replaces that tally, as it may have
  // come from GetFigTotal in FillFromTrack.
  FigCount = other->FigCount;
}

void TPureTrack::TakeFrom(TPureTrack& other) {
  if (&other == this) return;
  TDataTrack::Assign(&other);
  ClearFigures();
  FirstFlag = other.FirstFlag;
  SecondFlag = other.SecondFlag;
  // Swapping after ClearFigures gives the other empty lists, and its FigCount is read before the
  // last line resets it.
  Segs.swap(other.Segs);
  Vias.swap(other.Vias);
  Flies.swap(other.Flies);
  FigCount = other.FigCount;
  other.ClearFigures();
}

void TPureTrack::FillFromTrack(const TBaseTrack& track) {
  ClearFigures();
  TDataTrack::Assign(&track);
  for (const auto& segment : track.Segments()) AddSeg(segment.get());
  for (const auto& fly : track.FlyLines()) AddFly(fly.get());
  for (const auto& via : track.ViaFigures()) AddVia(via.get());
  // Replaces the tally of one per figure left by the adds.
  FigCount = GetFigTotal();
}

}  // namespace board
