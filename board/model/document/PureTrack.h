#pragma once
// The plain, stand-alone copy of a track: its stored data and plain copies of its
// segments, vias and flying lines, which it owns. The snapshot, the native reader,
// the undo log and the router keep tracks in this form; it never refers to a live
// object.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/model/tracks/DataElecVia.h"
#include "board/model/tracks/DataTrack.h"
#include "board/model/tracks/DataTrackSeg.h"
#include "board/model/tracks/SigFly.h"

namespace board {

class TBaseTrack;

class TPureTrack : public TDataTrack {
 public:
  TPureTrack() = default;
  TPureTrack(const TPureTrack&) = delete;
  TPureTrack& operator=(const TPureTrack&) = delete;
  ~TPureTrack() { ClearFigures(); }

  // Append a plain copy that keeps every stored field, its sequence number
  // included, and count it in the figure count. Nothing for nil.
  void AddVia(const TDataElecVia* via);
  void AddSeg(const TDataTrackSeg* segment);
  void AddFly(const TDataSigFly* fly);

  // Nil outside the list.
  TDataElecVia* GetVia(std::int32_t index) const;
  TDataTrackSeg* GetSeg(std::int32_t index) const;
  TDataSigFly* GetFly(std::int32_t index) const;
  std::int32_t GetViaCount() const { return static_cast<std::int32_t>(Vias.size()); }
  std::int32_t GetSegCount() const { return static_cast<std::int32_t>(Segs.size()); }
  std::int32_t GetFlyCount() const { return static_cast<std::int32_t>(Flies.size()); }
  std::int32_t GetFigTotal() const { return GetViaCount() + GetSegCount() + GetFlyCount(); }
  // The first segment in list order with the number; nil when none has it.
  TDataTrackSeg* FindSegBySeqNo(std::int32_t seqNo) const;

  void SetTrackID(std::int32_t id) { StoreChanged(TrackID, id); }
  std::int32_t GetFigCount() const { return FigCount; }
  void SetFigCount(std::int32_t count) { FigCount = count; }
  std::uint8_t GetFirstFlag() const { return FirstFlag; }
  std::uint8_t GetSecondFlag() const { return SecondFlag; }
  void SetFirstFlag(std::uint8_t flag) { StoreChanged(FirstFlag, flag); }
  void SetSecondFlag(std::uint8_t flag) { StoreChanged(SecondFlag, flag); }

  // Frees the segments, then the vias, then the flying lines, each last first;
  // figure count 0.
  void ClearFigures();
  // The base data, the two flag bytes, copies of the segments, vias and flying
  // lines, and the other's figure count as it is (it may differ from the number
  // of figures copied). Nothing for nil.
  void Assign(const TPureTrack* other);
  // The same, but the figures are taken from `other`, which is left without any.
  void TakeFrom(TPureTrack& other);
  // From a live track: the base data, copies of its segments, flying lines and
  // vias; figure count the number copied. The flag bytes stay as they are.
  void FillFromTrack(const TBaseTrack& track);

 private:
  std::int32_t FigCount = 0;  // also the highest sequence number in use
  std::uint8_t FirstFlag = 0;
  std::uint8_t SecondFlag = 0;
  std::vector<std::unique_ptr<TDataElecVia>> Vias;
  std::vector<std::unique_ptr<TDataSigFly>> Flies;
  std::vector<std::unique_ptr<TDataTrackSeg>> Segs;
};

}  // namespace board
