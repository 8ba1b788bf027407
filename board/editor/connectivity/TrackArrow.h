#pragma once
// Arrows: blocks that gather the chains ending at one place. A pad arrow
// (TPadArrow) stands for a junction pad or a joined end pad of a touched track; a
// run arrow (TAloneTrackArrow) for a run of a track's figures between flying
// lines; a track arrow (TTrackArrow) for one piece of a track that a loose end
// touches, with its end pads and run. A track arrow owns its parts.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/editor/connectivity/ChainBlock.h"

namespace board {

class TSigFly;

class TPadArrow : public TChainBlock {
 public:
  // The pad and its component id and pad number. A positive joined count of the
  // pad is negated: the pad is taken into an arrow.
  void SetPad(TElecPad* pad);
  TElecPad* GetPad() const { return Joint.Pad; }
  bool IsPad(const TElecPad* pad) const;
  std::int32_t GetComponentID() const { return ComponentID; }
  std::int32_t GetPadNumber() const { return PadNumber; }
  std::uint8_t GetNewTrack() const { return NewTrack; }
  void SetNewTrack(std::uint8_t flag) { NewTrack = flag; }

 private:
  TPadJoint Joint;
  std::int32_t ComponentID = 0;
  std::int32_t PadNumber = 0;
  std::uint8_t NewTrack = 0;
};

class TAloneTrackArrow : public TChainBlock {
 public:
  void SetRun(TTrack* track, std::uint8_t whole, std::int32_t lowest, std::int32_t highest);
  // The figure just before or just after the run on its track.
  bool IsNextTo(std::int32_t seqNo) const;
  TAloneTrackJoint& GetJoint() { return Joint; }
  const TAloneTrackJoint& GetJoint() const { return Joint; }
  std::uint8_t GetNewTrack() const { return NewTrack; }
  void SetNewTrack(std::uint8_t flag) { NewTrack = flag; }

 private:
  TAloneTrackJoint Joint;
  std::uint8_t NewTrack = 0;
};

class TTrackArrow : public TChainBlock {
 public:
  // One piece: whole 1 the whole track; else the figures strictly between
  // sequence numbers start - 1 and end + 1 of the piece (first piece start 0, last
  // piece end figure count + 1).
  void Setup(TTrack* track, std::uint8_t whole, std::int32_t pieceStart, std::int32_t pieceEnd);
  bool AddFactor(TConnFactor* record);
  // The flying line of this arrow's track lies next to this piece.
  bool TouchesFly(const TSigFly& fly) const;
  bool HasPad(const TElecPad* pad) const;
  TElecPad* GetPad() const;

  void AddLinkedId(std::int32_t id) { LinkedIds.push_back(id); }
  std::int32_t GetLinkedIdCount() const { return static_cast<std::int32_t>(LinkedIds.size()); }
  std::int32_t GetLinkedId(std::int32_t index) const;
  void ClearLinkedId(std::int32_t index);
  bool TakeLinkedId(std::int32_t id);
  // The open chains of the start pad arrow, the end pad arrow, then the run arrow.
  void CollectOpen(std::vector<TChain*>& list) const;

  std::int32_t GetId() const { return Id; }
  void SetId(std::int32_t id) { Id = id; }
  std::int32_t GetTrackID() const { return TrackID; }
  std::int32_t GetFigCount() const { return FigCount; }
  std::uint8_t GetWholeTrack() const { return WholeTrack; }
  std::uint8_t GetNewTrack() const { return NewTrack; }
  void SetNewTrack(std::uint8_t flag) { NewTrack = flag; }
  TPadArrow* GetStartPadArrow() const { return StartPadArrow.get(); }
  TPadArrow* GetEndPadArrow() const { return EndPadArrow.get(); }
  TAloneTrackArrow* GetRunArrow() const { return RunArrow.get(); }

 private:
  std::int32_t Id = 0;
  std::unique_ptr<TPadArrow> StartPadArrow;
  std::unique_ptr<TPadArrow> EndPadArrow;
  std::unique_ptr<TAloneTrackArrow> RunArrow;
  std::int32_t FigCount = 0;
  std::vector<std::int32_t> LinkedIds;  // ids of track arrows this piece reaches; -1 once used
  std::uint8_t WholeTrack = 0;
  std::uint8_t NewTrack = 0;
  std::int32_t TrackID = 0;
};

}  // namespace board
