#pragma once
// Two small records of a watched move: a component's box while components are
// pushed aside, and one pad link (the flying line from a moved pad to the pad at
// the other end of its connection) kept by the move box during a drag.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TElecPad;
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
  const std::vector<TElecPad*>& GetCandidates() const { return Candidates; }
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

 private:
  std::uint8_t Mode = kLinkNone;
  std::uint8_t Saved = 0;
  std::int32_t Distance = 100000;  // 10 mil
  std::vector<std::unique_ptr<TTrackSeg>> SegCopies;
  std::unique_ptr<TSigFly> Fly;    // the displayed link; carries the track's net and track
  TElecPad* MovedPad = nullptr;    // not owned
  TElecPad* FarPad = nullptr;      // not owned
  std::uint8_t Handled = 0;
  std::vector<TElecPad*> Candidates;  // not owned
  std::uint8_t DisplayFlag = 1;
};

}  // namespace board
