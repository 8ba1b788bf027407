#pragma once
// The geometry library's records and calling conventions, shared by every
// exported routine. Coordinates are signed 32-bit integers in the caller's unit
// (1/10000 mil on the board); y grows upward.

#include <cstdint>

#define GEOMIRA_API extern "C" __attribute__((visibility("default")))

// A Boolean result or argument: one byte, 1 for true, 0 for false.
typedef std::uint8_t GBool;

struct TPoint {
  std::int32_t X;
  std::int32_t Y;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// An axis-parallel box; Top is the larger y. No routine normalises a box it is given.
struct TRect {
  std::int32_t Left;
  std::int32_t Top;
  std::int32_t Right;
  std::int32_t Bottom;
  friend bool operator==(const TRect&, const TRect&) = default;
};

static_assert(sizeof(TPoint) == 8 && sizeof(TRect) == 16, "records are packed int32 fields");

// A point list passes as the address of its first point and the index of its
// last point (count - 1). A corner quad is a point list of four corners.
