#pragma once
// The NC drill settings of one drill command (TNCDrillSetUp), one drill tool
// (THoleStyle) and a tool with the holes or slots it drills (THoleGroup). The
// settings live for one command; the writer owns the tools. Coordinates and sizes
// are board units (1/10000 mil), angles 1/10000 degree.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "geometry/GeoTypes.h"

namespace board {

class TNCDrillSetUp {
 public:
  // Units: 0 inches, 1 millimetres.
  std::uint8_t GetUnits() const { return Units; }
  // 0, 1, 2: inches 2:3, 2:4, 2:5; millimetres 4:2, 4:3, 4:4.
  std::uint8_t GetNumberFormat() const { return NumberFormat; }
  // 0 keep leading and trailing zeros, 1 suppress leading, 2 suppress trailing.
  std::uint8_t GetZeroSuppression() const { return ZeroSuppression; }
  std::uint8_t GetOptimize() const { return Optimize; }
  // 1 absolute origin, 0 relative to the board's reference origin.
  std::uint8_t GetReference() const { return Reference; }

  void SetUnits(std::uint8_t v) { Store(Units, v); }
  void SetNumberFormat(std::uint8_t v) { Store(NumberFormat, v); }
  void SetZeroSuppression(std::uint8_t v) { Store(ZeroSuppression, v); }
  void SetOptimize(std::uint8_t v) { Store(Optimize, v); }
  void SetReference(std::uint8_t v) { Store(Reference, v); }

  // Digits before and after the decimal point of the chosen unit and format.
  std::uint8_t DigitsBefore() const;
  std::uint8_t DigitsAfter() const;

 private:
  static void Store(std::uint8_t& field, std::uint8_t value) {
    if (field != value) field = value;
  }

  std::uint8_t Units = 0;
  std::uint8_t NumberFormat = 0;
  std::uint8_t ZeroSuppression = 0;
  std::uint8_t Optimize = 0;
  std::uint8_t Reference = 0;
};

enum THoleKind : std::uint8_t { hkRound = 0, hkSquare = 1, hkSlot = 2 };

struct THoleStyle {
  std::int16_t ToolNumber = 0;
  std::int32_t HoleSize = 0;    // diameter, or the width of a slot
  std::int32_t StartLayer = 0;  // copper layer codes drilled (1..48 for pads)
  std::int32_t EndLayer = 0;
  std::uint8_t Kind = hkRound;

  // Every field of the source; nothing for nil.
  void Assign(const THoleStyle* source) {
    if (source != nullptr) *this = *source;
  }
};

struct THoleSlot {
  TPoint Start;
  TPoint End;
};

// A Slot tool keeps only slots, any other tool only hole points.
class THoleGroup {
 public:
  // The style is copied (a new style of zeros for nil).
  explicit THoleGroup(const THoleStyle* style);

  THoleStyle& GetStyle() { return Style; }
  const THoleStyle& GetStyle() const { return Style; }

  // A position is drilled at most once per tool: a point already held is not added.
  void AddHole(TPoint point);
  // A slot of the style's width, `length` long, centred on `centre`, turned by
  // `angle`: its segment joins the centres of the two end circles. Never merged.
  void AddSlot(TPoint centre, std::int32_t length, std::int32_t angle);

  // False, outputs untouched, for an index outside the array.
  bool GetHole(std::int32_t index, TPoint& point) const;
  bool GetSlot(std::int32_t index, TPoint& start, TPoint& end) const;
  // Entries of the array in use.
  std::int32_t GetCount() const;

  const std::vector<TPoint>& Holes() const { return HoleList; }
  const std::vector<THoleSlot>& Slots() const { return SlotList; }

 private:
  THoleStyle Style;
  std::vector<TPoint> HoleList;
  std::vector<THoleSlot> SlotList;
  std::unordered_set<std::uint64_t> HeldPoints;  // (x, y) of HoleList, for the once-per-tool test
};

}  // namespace board
