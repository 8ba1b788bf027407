#pragma once
// Two small records of a watched move: a component's box while components are
// pushed aside, and one pad link (the flying line from a moved pad to the pad at
// the other end of its connection) kept by the move box during a drag.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_set>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TElecPad;
class TNearestPadGrid;
class TSigFly;
class TSingleNet;
class TTrackSeg;

// Push directions.
enum : std::uint8_t { kPushNone = 0, kPushUp = 1, kPushDown = 2, kPushLeft = 3, kPushRight = 4 };

class TBoxExtend {
 public:
  std::int32_t Left = 0;
  std::int32_t Top = 0;  // the larger y
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  std::int32_t ComponentID = 0;
  std::int32_t PusherLeft = 0;
  std::int32_t PusherTop = 0;
  std::int32_t PusherRight = 0;
  std::int32_t PusherBottom = 0;
  std::uint8_t Direction = kPushNone;
  std::int32_t Clearance = 0;

  void SetBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void SetPusherBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void SetComponentID(std::int32_t id) { ComponentID = id; }
  void SetDirection(std::uint8_t direction) { Direction = direction; }
  void SetClearance(std::int32_t clearance) { Clearance = clearance; }
  // Moves the own box by step in the direction; another direction leaves it.
  void Shift(std::uint8_t direction, std::int32_t step);
};

// The pads of one net that a moved pad's flying line may snap to: the net's pads
// that do not move, in the net's order, with a bucket grid over them that finds
// the nearest one without walking a net of thousands of pads at every mouse
// move. The records of one net's moved pads share it. The pads must stay where
// they are while it is used (they are the pads the move leaves).
class TPadCandidates {
 public:
  // The net's pads whose SamePadKey is not in movedPads.
  TPadCandidates(const TSingleNet& net, const std::unordered_set<std::uint64_t>& movedPads);
  ~TPadCandidates();
  TPadCandidates(const TPadCandidates&) = delete;
  TPadCandidates& operator=(const TPadCandidates&) = delete;

  const std::vector<TElecPad*>& GetPads() const { return Pads; }
  // The pad nearest the point by rounded distance, passing over the pads that
  // are the same pad as one of skipped; the earlier one on equal distances; nil
  // when none is left.
  TElecPad* Nearest(TPoint point, std::initializer_list<const TElecPad*> skipped) const;

 private:
  std::vector<TElecPad*> Pads;
  mutable std::unique_ptr<TNearestPadGrid> Grid;  // made at the first question
};

// Pad link modes.
enum : std::uint8_t { kLinkNone = 0, kLinkFollowNearest = 1, kLinkFixed = 2 };

class TPadLocRecord {
 public:
  // Mode 0, flags 0, distance 10 mil, empty lists, a new flying line, no pads,
  // display flag 1.
  TPadLocRecord();
  // The flying line and the segment copies go with the record; the pads stay.
  ~TPadLocRecord();
  TPadLocRecord(const TPadLocRecord&) = delete;
  TPadLocRecord& operator=(const TPadLocRecord&) = delete;

  std::uint8_t GetMode() const { return Mode; }
  std::uint8_t GetSaved() const { return Saved; }
  std::uint8_t GetHandled() const { return Handled; }
  std::uint8_t GetDisplayFlag() const { return DisplayFlag; }
  std::int32_t GetDistance() const { return Distance; }
  TSigFly* GetFly() const { return Fly.get(); }
  TElecPad* GetMovedPad() const { return MovedPad; }
  TElecPad* GetFarPad() const { return FarPad; }
  // The far pad given to AddCandidates, then the shared pads that are neither
  // the moved nor the far pad of that moment.
  std::vector<TElecPad*> GetCandidates() const;
  std::int32_t GetSegCopyCount() const { return static_cast<std::int32_t>(SegCopies.size()); }
  TTrackSeg* GetSegCopy(std::int32_t index) const;

  void SetMode(std::uint8_t mode) { Mode = mode; }
  void SetSaved(std::uint8_t flag) { Saved = flag; }
  void SetHandled(std::uint8_t flag) { Handled = flag; }
  void SetDisplayFlag(std::uint8_t flag) { DisplayFlag = flag; }
  // Nil is ignored.
  void SetMovedPad(TElecPad* pad);
  void SetFarPad(TElecPad* pad);

  // Appends a new copy of the segment. Nothing for nil.
  void AddSegCopy(const TTrackSeg* segment);
  // Frees the copies, last first.
  void FreeSegCopies();

  // The candidate whose centre is nearest the point, skipping the same pad as
  // `excluded`; the earlier one on equal distances; nil when none is left.
  TElecPad* NearestPad(TPoint point, const TElecPad* excluded) const;
  // The far pad, then (for a net of 3 pads or more) every pad of the net in its
  // order that is not among the moved pads (their SamePadKey in movedPads) and
  // is neither the moved nor the far pad.
  void AddCandidates(TElecPad* farPad, const std::unordered_set<std::uint64_t>& movedPads, const TSingleNet* net);
  // The same with the net's unmoved pads already gathered (nil: the far pad alone),
  // so that the records of one net share them.
  void AddCandidates(TElecPad* farPad, std::shared_ptr<const TPadCandidates> others);

 private:
  std::uint8_t Mode = kLinkNone;
  std::uint8_t Saved = 0;
  std::int32_t Distance = 100000;  // 10 mil
  std::vector<std::unique_ptr<TTrackSeg>> SegCopies;
  std::unique_ptr<TSigFly> Fly;    // the displayed link; carries the track's net and track
  TElecPad* MovedPad = nullptr;    // not owned
  TElecPad* FarPad = nullptr;      // not owned
  std::uint8_t Handled = 0;
  std::vector<TElecPad*> Leading;  // the far pad given, not owned
  std::shared_ptr<const TPadCandidates> Others;
  // The moved and the far pad when the shared pads were added: not candidates.
  const TElecPad* OthersSkipMoved = nullptr;
  const TElecPad* OthersSkipFar = nullptr;
  std::uint8_t DisplayFlag = 1;
};

}  // namespace board
