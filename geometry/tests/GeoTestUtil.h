#pragma once
// Readable test output for the geometry records.

#include <ostream>

#include "geometry/GeoTypes.h"

inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

// Also for messages that stream a point or a rectangle themselves.
inline std::ostream& operator<<(std::ostream& os, const TPoint& p) {
  PrintTo(p, &os);
  return os;
}
inline std::ostream& operator<<(std::ostream& os, const TRect& r) {
  PrintTo(r, &os);
  return os;
}

// The value an output parameter holds before a call that must leave it alone.
constexpr TPoint kUntouched{-7, -7};
