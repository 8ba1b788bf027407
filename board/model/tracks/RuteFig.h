#pragma once
// The roots of every board object that carries a net (routing figures): placed
// pads, vias, track segments, flying lines, tracks and nets. Coordinates in
// 1/10000 mil. Setters store a changed value and do nothing else; Assign never
// copies the selected flag, so a copy keeps its own selection.

#include <array>
#include <cstdint>

#include "board/model/ModelHelpers.h"
#include "board/model/display/Layer.h"
#include "geometry/GeoTypes.h"

namespace board {

class TBaseRuteFig {
 public:
  std::int32_t GetNetID() const { return NetID; }
  std::uint8_t GetSelected() const { return Selected; }
  std::uint8_t GetErrorMark() const { return ErrorMark; }
  void GetBox(TRect& box) const { box = Box; }
  const TRect& GetBox() const { return Box; }

  void SetNetID(std::int32_t id) { StoreChanged(NetID, id); }
  void SetSelected(std::uint8_t flag) { StoreChanged(Selected, flag); }
  void SetErrorMark(std::uint8_t flag) { StoreChanged(ErrorMark, flag); }

  // NetID, ErrorMark and Box. Nothing for nil.
  void Assign(const TBaseRuteFig* source) {
    if (source == nullptr) return;
    NetID = source->NetID;
    ErrorMark = source->ErrorMark;
    Box = source->Box;
  }

 protected:
  std::int32_t NetID = 0;      // 0 is "No Net"
  std::uint8_t Selected = 0;
  std::uint8_t ErrorMark = 0;  // part of a design-rule violation
  TRect Box{0, 0, 0, 0};       // kept by the derived classes; Top is the larger y
};

// One piece of a track: segment, via or flying line.
class TBaseAloneRuteFig : public TBaseRuteFig {
 public:
  std::int32_t GetTrackID() const { return TrackID; }
  std::int32_t GetSeqNo() const { return SeqNo; }
  std::int32_t GetApertureCode() const { return ApertureCode; }
  std::uint8_t GetPourMark() const { return PourMark; }

  void SetTrackID(std::int32_t id) { StoreChanged(TrackID, id); }
  void SetSeqNo(std::int32_t n) { StoreChanged(SeqNo, n); }
  void SetApertureCode(std::int32_t code) { StoreChanged(ApertureCode, code); }
  void SetPourMark(std::uint8_t flag) { StoreChanged(PourMark, flag); }

  void Assign(const TBaseAloneRuteFig* source) {
    if (source == nullptr) return;
    TBaseRuteFig::Assign(source);
    TrackID = source->TrackID;
    SeqNo = source->SeqNo;
    ApertureCode = source->ApertureCode;
    PourMark = source->PourMark;
  }

 protected:
  std::int32_t TrackID = 0;
  std::int32_t SeqNo = 0;         // 1-based along the track, shared by all three kinds
  std::int32_t ApertureCode = 0;  // chosen by the Gerber writer
  std::uint8_t PourMark = 0;      // working mark of the copper pour
};

// A figure made of others: a track or a net.
class TBaseComplexRuteFig : public TBaseRuteFig {
 public:
  std::uint8_t GetLocked() const { return Locked; }

  void Assign(const TBaseComplexRuteFig* source) {
    if (source == nullptr) return;
    TBaseRuteFig::Assign(source);
    Locked = source->Locked;
  }

 protected:
  std::uint8_t Locked = 0;
};

// The 48 plane flags of a pad or via, by copper layer code 1..48.
constexpr std::int32_t kPlaneFlagCount = 48;
using TPlaneFlags = std::array<std::uint8_t, kPlaneFlagCount>;

// 1 when some flag is 1 (scanned from layer 1), else the flag of layer 48.
inline std::uint8_t PlaneConnectionOf(const TPlaneFlags& flags) {
  for (std::uint8_t flag : flags)
    if (flag == 1) return 1;
  return flags[kPlaneFlagCount - 1];
}

}  // namespace board
