#pragma once
// The teardrop record a track segment keeps for each of its ends, and the flank
// outlines the rule checker measures. A record counts only while Present is 1 and
// the segment's flag for that end is set. Coordinates in 1/10000 mil.

#include <cstdint>
#include <vector>

#include "geometry/GeoTypes.h"

namespace platform {
class RecordReader;
}

namespace board {

// Outline kinds of a teardrop.
constexpr std::uint8_t kTearDropStraight = 1;
constexpr std::uint8_t kTearDropArc = 2;

class TDataTearDrop {
 public:
  // Tags around a stored teardrop inside a segment record.
  static constexpr std::uint8_t kStartOpenTag = 0xAB;
  static constexpr std::uint8_t kStartCloseTag = 0xAC;
  static constexpr std::uint8_t kEndOpenTag = 0xAD;
  static constexpr std::uint8_t kEndCloseTag = 0xAE;
  static constexpr std::size_t kBodySize = 38;

  std::int32_t GetSpare() const { return Spare; }
  std::int32_t GetLength() const { return Length; }
  std::int32_t GetWidth() const { return Width; }
  std::uint8_t GetPresent() const { return Present; }
  TPoint GetAnchor() const { return Anchor; }
  std::uint8_t GetKind() const { return Kind; }
  TPoint GetStartPoint() const { return StartPoint; }
  TPoint GetEndPoint() const { return EndPoint; }
  std::uint8_t GetVisible() const { return Visible; }

  void SetPresent(std::uint8_t flag);
  void SetLength(std::int32_t value);
  void SetWidth(std::int32_t value);
  void SetKind(std::uint8_t kind);
  void SetVisible(std::uint8_t flag);
  void SetStartPoint(TPoint p);
  void SetEndPoint(TPoint p);
  void SetAnchor(TPoint p);

  // Every field. The source must exist.
  void Assign(const TDataTearDrop& source);
  // StartPoint, EndPoint and Anchor; nothing for (0, 0).
  void MoveBy(std::int32_t dx, std::int32_t dy);
  // StartPoint, EndPoint and Anchor turned about (cx, cy) by degrees, rounded.
  void Rotate(std::int32_t cx, std::int32_t cy, double angle);
  // The box of one flank (1 or 2) drawn with half width a; `box` is left alone for
  // another flank or kind.
  void GetFlankBox(std::int32_t a, std::uint8_t flank, TRect& box) const;
  // Reads one stored record after its opening tag (0xAB or 0xAD, already read):
  // the 2-byte length, the body (a short body leaves the missing fields 0) and the
  // bytes up to the first 0xAC or 0xAE. Present is not stored and stays as it was.
  // False, with the record unchanged, when the reader failed.
  bool ReadFromStream(platform::RecordReader& reader);

 protected:
  // The two base points of the flanks, and for arc flanks the centres of the flank
  // arcs; false when an arc teardrop has no flanks.
  bool FlankPoints(std::int32_t a, TPoint& p1, TPoint& p2, TPoint& c1, TPoint& c2) const;

  std::int32_t Spare = 0;    // stored and copied only
  std::int32_t Length = 0;
  std::int32_t Width = 0;    // full width at the base
  std::uint8_t Present = 0;
  TPoint Anchor{0, 0};       // the pad point the axis runs from
  std::uint8_t Kind = kTearDropStraight;
  TPoint StartPoint{0, 0};   // base point on the axis, at the pad
  TPoint EndPoint{0, 0};     // tip on the segment
  std::uint8_t Visible = 1;
};

// A teardrop whose flank outline the rule checker asks for; filled by Assign.
class TTearDrop : public TDataTearDrop {
 public:
  TTearDrop() { Visible = 0; }

  // Fills Outline with one flank (1 or 2) drawn with half width a. An arc flank whose
  // first base point lies less than a off the axis leaves Outline as it was.
  void BuildFlankOutline(std::int32_t a, std::uint8_t flank);
  const std::vector<TPoint>& GetOutline() const { return Outline; }

 private:
  std::vector<TPoint> Outline;
};

}  // namespace board
